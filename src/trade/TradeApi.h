#pragma once
// What other subsystems may call on production, orders and trade (order, machine, market, truck,
// bus, speedy-delivery and sell-stand windows). Each call names the class and method that answer it
// and the absent default: what the game does before this subsystem holds state.
#include <optional>
#include <string>

#include "engine/core/Link.h"

class CZQLabelTTFWnd;
class FriendInfo;
class SellStandItemInfo;
struct ODER_INFO;

namespace engine {
class Node;
class Ref;
}

struct TradeApi : engine::LinkTable {
    TradeApi() : LinkTable("trade") {}

    // CSNGTouristBusWnd: the tourist bus window.
    struct CSNGTouristBusWndLinks : engine::LinkGroup {
        // Hides the order board and applies the kept bus orders of the login. Absent: nothing
        // happens.
        engine::Link<void()> get_bus_order_for_login{this, "get_bus_order_for_login"};
        // Whether the board may be used now (the bus is not driving); nullopt while there is no
        // board. Absent: nullopt.
        engine::Link<std::optional<bool>()> getisPossible{this, "getisPossible"};
        // The bus tells the board it drives (false) or stands (true). Absent: nothing happens.
        engine::Link<void(bool possible)> setisPossible{this, "setisPossible"};
        // Loads the bus orders from the server (after the bus stop was repaired, after a visit):
        // quiet, the board stays as it is; blocking, on the blocking road. Absent: nothing is sent.
        engine::Link<void(bool quiet, bool blocking)> get_bus_order{this, "get_bus_order"};
        // Opens or closes the bus order board. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_BusOrderBoard{this, "setShow_BusOrderBoard"};
        // Whether the bus window is open. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // (called by CSNGPopUp_Lake) The shortage popup paid the missing goods of the bus order in
        // this many ribbons: the order goes on with them. Absent: nothing is sent.
        engine::Link<void(int price)> End_CheckLake_OK{this, "End_CheckLake_OK"};
    } CSNGTouristBusWnd{{this, "CSNGTouristBusWnd"}};

    // CSNGSpeedyTalkWnd: the speedy-delivery window.
    struct CSNGSpeedyTalkWndLinks : engine::LinkGroup {
        // Finishes the express-delivery quest of a returning pet. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> complete_quest_speedy{this, "complete_quest_speedy"};
        // Applies the kept speedy quests of the login. Absent: nothing happens.
        engine::Link<void()> get_quest_speedy_for_login{this, "get_quest_speedy_for_login"};
        // Opens or closes the window. Absent: nothing opens.
        engine::Link<void(bool show)> setshow_SpeedyTalk{this, "setshow_SpeedyTalk"};
    } CSNGSpeedyTalkWnd{{this, "CSNGSpeedyTalkWnd"}};

    // CSNGSellStandWnd: the sell-stand window.
    struct CSNGSellStandWndLinks : engine::LinkGroup {
        // The stand's gold and diamond labels follow the HUD's roll-up. Absent: nothing happens.
        engine::Link<void()> setGoldAndDiaUpDataAction{this, "setGoldAndDiaUpDataAction"};
        // The stand's items of a cafe, and its NPC objects of the login. Absent: nothing happens.
        engine::Link<void(long cafeId, int mode)> setItemInfos{this, "setItemInfos"};
        engine::Link<void()> fnGetSellStandNpcObjForLogin{this, "fnGetSellStandNpcObjForLogin"};
        // The visited friend's neighbours in the friend list. Absent: nothing happens.
        engine::Link<void(FriendInfo* left, FriendInfo* right)> setNeighbourFriends{this, "setNeighbourFriends"};
        // The window returns to the sell stand after a visit. Absent: nothing happens.
        engine::Link<void(bool on)> setSellStandReturn{this, "setSellStandReturn"};
        // (called by CSNGUser) The stand object the window shows, to open it again after a slot
        // was bought. Absent: null (nothing reopens).
        engine::Link<engine::Node*()> getShownStand{this, "getShownStand"};
    } CSNGSellStandWnd{{this, "CSNGSellStandWnd"}};

    // CSNGMachineWnd: the production machine window.
    struct CSNGMachineWndLinks : engine::LinkGroup {
        // Refreshes the production view of a machine. Absent: nothing happens.
        engine::Link<void(engine::Node* machine)> Updata_Production{this, "Updata_Production"};
        // Refreshes the machine's durability gauge. Absent: nothing happens.
        engine::Link<void(engine::Node* machine)> fnUpdateDurability{this, "fnUpdateDurability"};
        // Shows whether the manager's stamina is short for collecting. Absent: nothing happens.
        engine::Link<void(bool lacking)> setLackAvataHP{this, "setLackAvataHP"};
        // Lays out that many queue slots. Absent: nothing happens.
        engine::Link<void(int slots, bool animate)> setSlots{this, "setSlots"};
        // Whether the window shows the manager's stamina as short; nullopt while there is no
        // window. Absent: nullopt.
        engine::Link<std::optional<bool>()> getLackAvataHP{this, "getLackAvataHP"};
        // Opens the window on a machine. Absent: nothing opens.
        engine::Link<void(engine::Node* machine)> setShow{this, "setShow"};
        // Whether the window is open, and its hide. Absent: false; nothing happens.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<void()> hide{this, "hide"};
    } CSNGMachineWnd{{this, "CSNGMachineWnd"}};

    // CSNGStandPopBuffMgr: the sell stand's popularity buffs.
    struct CSNGStandPopBuffMgrLinks : engine::LinkGroup {
        // Makes the manager. Absent: nothing happens.
        engine::Link<void()> getInstance{this, "getInstance"};
    } CSNGStandPopBuffMgr{{this, "CSNGStandPopBuffMgr"}};

    // CSNGMarket_OrderWnd: the truck order window.
    struct CSNGMarket_OrderWndLinks : engine::LinkGroup {
        // The not-enough-gold and no-truck effects. Absent: nothing happens.
        engine::Link<void()> NoGoldEffect{this, "NoGoldEffect"};
        engine::Link<void()> NoTruckEffect{this, "NoTruckEffect"};
        // Refreshes the truck states. Absent: nothing happens.
        engine::Link<void()> Updata_Truck_State{this, "Updata_Truck_State"};
        // Hides the window when visible. Absent: nothing happens.
        engine::Link<void()> hide{this, "hide"};
        // Leaves the friend-map mode and refreshes the delivery objects. Absent: nothing happens.
        engine::Link<void()> refresh{this, "refresh"};
        // Opens the window for an object (may be null). Absent: nothing happens.
        engine::Link<void(engine::Ref* obj)> setShow_Market_OrderWnd{this, "setShow_Market_OrderWnd"};
    } CSNGMarket_OrderWnd{{this, "CSNGMarket_OrderWnd"}};

    // CSNGMarket_Delivery: the delivery arrival window.
    struct CSNGMarket_DeliveryLinks : engine::LinkGroup {
        // Hides, opens and refreshes its rows. Absent: nothing happens.
        engine::Link<void()> hide{this, "hide"};
        engine::Link<void()> show{this, "show"};
        engine::Link<void()> refresh{this, "refresh"};
        // Hides while the recovery popup is visible. Absent: nothing happens.
        engine::Link<void()> hideUnderRecovery{this, "hideUnderRecovery"};
        // The window is shown; trucks then wait before their return leg. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
    } CSNGMarket_Delivery{{this, "CSNGMarket_Delivery"}};

    // CSNGCustomerOrderWnd: the order window of one seated guest.
    struct CSNGCustomerOrderWndLinks : engine::LinkGroup {
        // The window is shown. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Opens for a guest (sealed: the tape covers the special order; openPetList: the VIP pet
        // list opens at once), or closes. Absent: nothing opens.
        engine::Link<void(bool show, int guestIndex, bool sealed, bool openPetList)> ShowCustomerOrder{
            this, "ShowCustomerOrder"};
        // The window keeps a copy of the order being paid. Absent: nothing is kept.
        engine::Link<void(const ODER_INFO& order)> setCustomerOrder{this, "setCustomerOrder"};
        // The answer of complete_cafe_order sent from the window, passed or failed (`passed`: the
        // central check took it); true when the window took it. Absent: false (no window: the
        // guest manager applies the answer itself).
        engine::Link<bool(const std::string& answer, int guestIndex, bool passed)> recive_complete_cafe_order{
            this, "recive_complete_cafe_order"};
        // An ad was watched for the shown order: its buttons change. Absent: nothing happens.
        engine::Link<void()> fnADWatched{this, "fnADWatched"};
        // The answer of complete_cafe_ad sent from the window, passed or failed. Absent: false
        // (the manager applies it).
        engine::Link<bool(const std::string& answer, int guestIndex, bool passed)> recive_complete_cafe_ad{
            this, "recive_complete_cafe_ad"};
        // Refills the VIP pet list (after a pet's HP was restored). Absent: nothing happens.
        engine::Link<void()> setPetSpecial_ScrollItem{this, "setPetSpecial_ScrollItem"};
    } CSNGCustomerOrderWnd{{this, "CSNGCustomerOrderWnd"}};

    // VAZSpiceWnd: the spice popup that serves an order spiced.
    struct VAZSpiceWndLinks : engine::LinkGroup {
        // Opens for an order. Absent: nothing opens.
        engine::Link<void(bool show, const ODER_INFO& order)> fnSpiceView{this, "fnSpiceView"};
        // (called by CSNGStorageMgr) The storage was read again: the shown slots are refilled.
        // Absent: nothing happens.
        engine::Link<void()> fnSetSlot{this, "fnSetSlot"};
    } VAZSpiceWnd{{this, "VAZSpiceWnd"}};

    // CSNGOrderBoardWnd: the board of all the cafe's orders.
    struct CSNGOrderBoardWndLinks : engine::LinkGroup {
        // The board is shown. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Opens the board (after an order refresh). Absent: nothing opens.
        engine::Link<void()> setShow_OrderBoard{this, "setShow_OrderBoard"};
        // Rebuilds its pages. Absent: nothing happens.
        engine::Link<void(bool flag)> settingMenuPage{this, "settingMenuPage"};
        // Its buttons reset. Absent: nothing happens.
        engine::Link<void()> RBoardVisible_Allcontrol_false{this, "RBoardVisible_Allcontrol_false"};
        // The board reloads its orders when next shown. Absent: nothing is kept.
        engine::Link<void()> setReload{this, "setReload"};
        // The selected order of a guest was paid double for a watched ad: the board shows the gold.
        // Absent: nothing happens.
        engine::Link<void(int guestIndex, int gold)> fnADWatched{this, "fnADWatched"};
        // The answer of complete_cafe_order or complete_cafe_ad sent from the board, passed or
        // failed; true when the board took it. Absent: false (the guest manager applies the answer itself).
        engine::Link<bool(const std::string& answer, int guestIndex, bool passed)> recive_complete_cafe_order{
            this, "recive_complete_cafe_order"};
        engine::Link<bool(const std::string& answer, int guestIndex, bool passed)> recive_complete_cafe_ad{
            this, "recive_complete_cafe_ad"};
    } CSNGOrderBoardWnd{{this, "CSNGOrderBoardWnd"}};

    // CZQWndControler: the window controller's ways into the trade windows.
    struct CZQWndControlerLinks : engine::LinkGroup {
        // The sell stand of the tapped stand object (own or a friend's). Absent: nothing opens.
        engine::Link<void(engine::Node* stand)> setShow_SellStandWnd{this, "setShow_SellStandWnd"};
        // The sell-stand catalogue. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_CatalogueWnd{this, "setShow_CatalogueWnd"};
        // The add-item popup for an empty slot position of the own stand. Absent: nothing opens.
        engine::Link<void(bool show, int position)> setShow_AddSellStandWnd{this, "setShow_AddSellStandWnd"};
        // The popup of one listed slot, with the cell's price label to show a new price in.
        // Absent: nothing opens.
        engine::Link<void(SellStandItemInfo* listing, CZQLabelTTFWnd** priceLabel)> setShow_Popup_SellStand{
            this, "setShow_Popup_SellStand"};
        // The advertisement wait shown in the add-item popup's sell page and in the listing
        // popup, whichever is visible (0 once the wait was paid off). Absent: nothing changes.
        engine::Link<void(float seconds)> setAdTime{this, "setAdTime"};
    } CZQWndControler{{this, "CZQWndControler"}};
};

TradeApi& tradeApi();
// Links the production machine window and makes it one of the game's windows.
void installTradeProductionApi();

// Links the order windows and adds their window rows (TradeApiInstall.cpp).
void installTradeApi();
