#pragma once
// What other subsystems may call on shops and purchases. Each call names the class and method that answer it and the absent default: what the
// game does before this subsystem holds state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Link.h"
#include "engine/core/Selectors.h"

class ObjData;
struct HotelGachaItemInfo;
struct HotelPetBuyInfo;
struct tagPACKAGECELL;
struct tagPACKAGEINFO;
struct tagBUFFITEMDATA;
struct tagEVENTGACHALIST;
struct MagicShopItemData;
struct tagMAGICGACHADATA;
struct MagicShopData;

namespace engine {
class Node;
}

namespace rapidxml {
template <class Ch>
class xml_node;
}

struct ShopApi : engine::LinkTable {
    ShopApi() : LinkTable("shop") {}

    // CSNGNewMagicShopWnd: the mystery store.
    struct CSNGNewMagicShopWndLinks : engine::LinkGroup {
        // How often (type, subtype, frame) was bought there. Absent: 0.
        engine::Link<int(int type, int subtype, int frame)> fnGetHistoyBuyCount{this, "fnGetHistoyBuyCount"};
        // NPC cards: the held count of NPC index 0..7 and kind index 0..3 (3 the common card), and
        // a signed change after a caller's own answer (kept within 0..65535). Absent: 0; nothing
        // is counted.
        engine::Link<void(int vipIndex, int kind, int delta)> fnCalculCardCount{this, "fnCalculCardCount"};
        engine::Link<int(int vipIndex, int kind)> fnGetCardCount{this, "fnGetCardCount"};
        // The icon file of a good (goods type 0..5 with type, subtype, frame; the caller picks
        // the sprite frame). Absent: empty (no picture).
        engine::Link<std::string(int goodsType, int type, int subtype, int frame)> fnGachaObjImgFileName{
            this, "fnGachaObjImgFileName"};
        // Opens (show true) or closes the store. Absent: nothing happens.
        engine::Link<void(bool show)> setshow_MagicShop{this, "setshow_MagicShop"};
        // The store's shown tab. Absent: 0, no tab.
        engine::Link<int()> getCurrentTap{this, "getCurrentTap"};
        // The shown name of a good by goods type (type, subtype, frame, count). Absent: empty.
        engine::Link<std::string(int goodsType, int type, int subtype, int frame, int count)> fnGachaObjName{
            this, "fnGachaObjName"};
        // The animated effect sprite of an exchange item (type, subtype, frame). Absent: empty,
        // none.
        engine::Link<std::string(int type, int subtype, int frame)> fnExchangeItemEffectFileName{
            this, "fnExchangeItemEffectFileName"};
        // A pet-matching exchange entry can be bought. Absent: false.
        engine::Link<bool()> fnPetMatchingObjBuyCheck{this, "fnPetMatchingObjBuyCheck"};
        // (called by CSNGTouristBusWnd) The store's held card count, and its new value after a bus
        // send-off paid cards. Absent: 0; nothing is kept.
        engine::Link<int()> getHansCardCount{this, "getHansCardCount"};
        engine::Link<void(int count)> setHansCardCount{this, "setHansCardCount"};
        // The item the store jumps to when it opens next (key -1 and zeros: none) and the page it
        // opens on. Absent: nothing is kept.
        engine::Link<void(int key, int type, int subtype, int frame)> setJumpItem{this, "setJumpItem"};
        engine::Link<void(int page)> setShowPage{this, "setShowPage"};
        // The store tab that sells a good (goods type, type, subtype, frame). Absent: 0.
        engine::Link<int(int gtype, int type, int subtype, int frame)> fnFindObjectTap{this, "fnFindObjectTap"};
        // (called by CSNGOutFactoryWnd) The outside building whose missing materials the store
        // sells next. Absent: nothing is kept.
        engine::Link<void(engine::Node* building)> setOutSlot{this, "setOutSlot"};
        // (called by the mailbox) Reveals a coupon draw's good (goods type, type, subtype, frame,
        // count) in the store, which closes when the reveal ends. Absent: nothing is revealed.
        engine::Link<void(int goodsType, int type, int subtype, int frame, int count)> fnGachaAniStartAtGachaBox{
            this, "fnGachaAniStartAtGachaBox"};
        // The store's goods of a shop kind (1: placed in the premium shop's special tab), in table
        // order. Absent: none.
        engine::Link<std::vector<const MagicShopItemData*>(int shopKind)> fnMagicShopDataWhere{
            this, "fnMagicShopDataWhere"};
        // Rebuilds the exchange list. Absent: nothing happens.
        engine::Link<void()> fnSettingExChangeItem{this, "fnSettingExChangeItem"};
        // The position of the first visible exchange entry whose cards are all held, -1 for none
        // (the to-do list asks). Absent: -1, no store.
        engine::Link<int()> fnMagicCafeCardExchangeItemCheck{this, "fnMagicCafeCardExchangeItemCheck", [] { return -1; }};
    } CSNGNewMagicShopWnd{{this, "CSNGNewMagicShopWnd"}};

    // CSNGMagicGachaItemWnd: a gacha row of the mystery store.
    struct CSNGMagicGachaItemWndLinks : engine::LinkGroup {
        // Every row of the visible store's gacha list shows its price again (a purchase may have
        // made it affordable). Absent: nothing happens (no store).
        engine::Link<void()> fnUpdate{this, "fnUpdate"};
    } CSNGMagicGachaItemWnd{{this, "CSNGMagicGachaItemWnd"}};

    // VAZGachaListWnd: the goods list of a gacha box.
    struct VAZGachaListWndLinks : engine::LinkGroup {
        // (called by CSNGMagicGachaItemWnd) Shows the goods of a mystery store box. Absent:
        // nothing shows.
        engine::Link<void(const tagMAGICGACHADATA* box)> setMagicGachaItemShow{this, "setMagicGachaItemShow"};
    } VAZGachaListWnd{{this, "VAZGachaListWnd"}};

    // VAZTimeSaleWnd: the time-sale offer window.
    struct VAZTimeSaleWndLinks : engine::LinkGroup {
        // Opens or closes the time sale. Absent: nothing opens.
        engine::Link<void(bool show, bool fromLogin)> fnTimeSaleShow{this, "fnTimeSaleShow"};
        // (called by VAZReceiptWnd) Offers the pet-toy package (show true) with its package record
        // (null: none). Absent: nothing is offered (no window).
        engine::Link<void(bool show, tagPACKAGEINFO* package)> fnPetToyPackage{this, "fnPetToyPackage"};
        // As the premium shop's: the pending purchase's name while shown; the end of a store
        // purchase (a success also closes the time sale). Absent: nullopt; nothing.
        engine::Link<std::optional<std::string>()> getPendingPurchase{this, "getPendingPurchase"};
        engine::Link<void(bool success)> fnBillingResult{this, "fnBillingResult"};
    } VAZTimeSaleWnd{{this, "VAZTimeSaleWnd"}};

    // VAZNewMagicShopResultWnd: the result popup of draws and purchases.
    struct VAZNewMagicShopResultWndLinks : engine::LinkGroup {
        // Shows (show true) one reward cell the server has given, as the second step when
        // `second` is set; a tap only closes it. A null cell hides it. Absent: nothing shows.
        engine::Link<void(bool show, const tagPACKAGECELL* cell, bool second)> fnResultShow_GType{
            this, "fnResultShow_GType"};
        // (called by CSNGPetHotelGachaWnd, CSNGPetHotelPetCardWnd) One pet-hotel draw, and a pet
        // bought with a pet coupon. Absent: nothing shows.
        engine::Link<void(bool show, const HotelGachaItemInfo* result)> setShow_HotelGachaResult{
            this, "setShow_HotelGachaResult"};
        engine::Link<void(bool show, const HotelPetBuyInfo* offer)> setShow_HotelCouponBuyResult{
            this, "setShow_HotelCouponBuyResult"};
    } VAZNewMagicShopResultWnd{{this, "VAZNewMagicShopResultWnd"}};

    // VAZPetHotelGachaResult_10: the pet hotel's multi-draw result.
    struct VAZPetHotelGachaResult_10Links : engine::LinkGroup {
        // (called by CSNGPetHotelGachaWnd) The popup kind (0, 1 rooms to buy, 2 no rooms), then
        // the results, one a cell. Absent: nothing is kept, nothing shows.
        engine::Link<void(int kind)> setPopupKind{this, "setPopupKind"};
        engine::Link<void(bool show, const std::vector<const HotelGachaItemInfo*>& results)>
            fnPetHotelGachaResult10_Show{this, "fnPetHotelGachaResult10_Show"};
    } VAZPetHotelGachaResult_10{{this, "VAZPetHotelGachaResult_10"}};

    // VAZInAppUINew: the premium shop window.
    struct VAZInAppUINewLinks : engine::LinkGroup {
        // The window exists and is visible. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // The control of a layout index (22: the counter gold and drop kind 18 fly to while the
        // window shows). Absent: null.
        engine::Link<engine::Node*(int index)> WndAtIndex{this, "WndAtIndex"};
        // Opens (or closes) the premium shop on a tab; with stayOnPackage a package request stays
        // on the package tab while an event runs. Absent: nothing opens.
        engine::Link<void(bool show, int tab, bool stayOnPackage)> fnShowInApp{this, "fnShowInApp"};
        // The tab it shows (1 gold, 2 cash, 3 special, 4 package, 5 event). Absent: 0, none.
        engine::Link<int()> getCurrentTap{this, "getCurrentTap"};
        // The package list scrolls to a page at once. Absent: nothing happens.
        engine::Link<void(int page)> fnMovePackagePage{this, "fnMovePackagePage"};
        // The buff list of its buff tab (an optimised scroll list). Absent: null, no list.
        engine::Link<engine::Node*()> getBuffScroll{this, "getBuffScroll"};
        // The display name of the store purchase it started, while it shows one pending; nullopt
        // otherwise. Absent: nullopt.
        engine::Link<std::optional<std::string>()> getPendingPurchase{this, "getPendingPurchase"};
        // The store purchase ended (success or not): the pending record is cleared; a success
        // also books the pending package or event entry and closes the shop. Absent: nothing.
        engine::Link<void(bool success)> fnBillingResult{this, "fnBillingResult"};
    } VAZInAppUINew{{this, "VAZInAppUINew"}};

    // CSNGInAppBonusWnd: the in-app bonus window.
    struct CSNGInAppBonusWndLinks : engine::LinkGroup {
        // The bonus offer's end in server seconds. Absent: 0 (over).
        engine::Link<uint32_t()> getEndTime{this, "getEndTime"};
        // The bonus offer is to show on the HUD. Absent: false.
        engine::Link<bool()> getUIShow{this, "getUIShow"};
        // Opens or closes the window. Absent: nothing opens.
        engine::Link<void(bool show, bool fromHud)> setShow_InAppBonus{this, "setShow_InAppBonus"};
        // The login mark and the bonus state from the server. Absent: nothing happens.
        engine::Link<void(bool login)> setIsLogin{this, "setIsLogin"};
        engine::Link<void(bool blocking)> sendserver_get_inapp_bonus_info{this, "sendserver_get_inapp_bonus_info"};
    } CSNGInAppBonusWnd{{this, "CSNGInAppBonusWnd"}};

    // ZQAd: the advertisement manager.
    struct ZQAdLinks : engine::LinkGroup {
        // A full-screen ad may show at exit, given the last exit ad's time. Absent: false.
        engine::Link<bool(uint32_t lastExitAdTime)> isAdMobFullscreenView{this, "isAdMobFullscreenView"};
        // The ad start-up lock holds the back key. Absent: false.
        engine::Link<bool()> getGameInitLock{this, "getGameInitLock"};
        // The full-screen ad cool times of an answer's `ADI` node. Absent: nothing is kept.
        engine::Link<void(rapidxml::xml_node<char>* adi, bool atLogin)> fnSettingAdmobFullScreanCoolTime{
            this, "fnSettingAdmobFullScreanCoolTime"};
        // The network of the last rewarded-video show. Absent: 0.
        engine::Link<int()> getLog{this, "getLog"};
        // The server second of the cafe order answer's ad guest ("ADUT"). Absent: 0, no ad guest
        // time kept.
        engine::Link<uint32_t()> getLastOrderAdTime{this, "getLastOrderAdTime"};
        // The ad values of a cafe order answer's CafeOrder element (T, ADCT, ADUT, ADC, LC, LL, SGC,
        // SGT and the text R). Absent: nothing is kept.
        engine::Link<void(rapidxml::xml_node<char>* cafeOrder)> fnApplyCafeOrder{this, "fnApplyCafeOrder"};
        // The order ad's cool time in seconds, views today and the daily limit. Absent: 0 each.
        engine::Link<int()> getCoolTime{this, "getCoolTime"};
        engine::Link<int()> getViewCount{this, "getViewCount"};
        engine::Link<int()> getDailyLimit{this, "getDailyLimit"};
        // The second daily use count and one more use of it. Absent: 0; nothing is kept.
        engine::Link<int()> getSecretGardenCount{this, "getSecretGardenCount"};
        engine::Link<void()> addSecretGardenCount{this, "addSecretGardenCount"};
        // The end second of the secret garden's ad-granted auto-explore period. Absent: 0 (none).
        engine::Link<int()> getSecretGardenTime{this, "getSecretGardenTime"};
        // (called by CSNGSecretGardenWnd) The garden's ad count and the end of its ad-granted
        // period after a watched video. Absent: nothing is kept.
        engine::Link<void(int count, int end)> fnUnityAdsSecretGardenInfoInit{this, "fnUnityAdsSecretGardenInfoInit"};
        // The server second of the last order ad's use. Absent: nothing is kept.
        engine::Link<void(uint32_t seconds)> setLastOrderAdTime{this, "setLastOrderAdTime"};
        // A rewarded video may be offered now (a pet's ad talk). Absent: false, none is offered.
        engine::Link<bool(bool noRefresh)> fnADCheck{this, "fnADCheck"};
        // Shows the offered rewarded video; `callback` runs on `target` once the reward is earned.
        // Absent: no video shows and the callback never runs.
        engine::Link<void(engine::Ref* target, engine::SEL_CallFunc callback)> fnADShow{this, "fnADShow"};
        // The reward count of an ad order's reward kind (1 to 3). Absent: 0.
        engine::Link<int(int kind)> fnUnityAdsCafeOrderRewardCount{this, "fnUnityAdsCafeOrderRewardCount"};
        // The level at which a level-up asks for a balloon ad (the cafe ad information's LL).
        // Absent: 9.
        engine::Link<int()> getMinLevel{this, "getMinLevel", [] { return 9; }};
    } ZQAd{{this, "ZQAd"}};

    // VAZCharge: the charge prompt.
    struct VAZChargeLinks : engine::LinkGroup {
        // Opens (show true) the prompt of a kind for an amount, or closes it; kinds 4 and 5 hand
        // yes or no, kinds 7 to 11 yes, to `target` on the next action step. Absent: nothing
        // opens and no callback runs.
        engine::Link<void(bool show, int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND yes,
                          engine::SEL_CallFuncND no)>
            fnChargeShow{this, "fnChargeShow"};
    } VAZCharge{{this, "VAZCharge"}};

    // ZQBollonAdMgr: the gift balloon.
    struct ZQBollonAdMgrLinks : engine::LinkGroup {
        // The balloon ads shown today (0 when the server's midnight passed). Absent: nothing.
        engine::Link<void(int count)> setDayCount{this, "setDayCount"};
        // The balloon attaches to the cafe's balloon advert object, then takes its place over
        // it. Absent: no balloon on the object.
        engine::Link<void(engine::Node* object)> fnSetBallonObj{this, "fnSetBallonObj"};
        engine::Link<void()> fnSetBallonObjPos{this, "fnSetBallonObjPos"};
        // Asks the server for a new ad balloon, and marks the balloon as shown. Absent: nothing.
        engine::Link<void(bool fromLogin)> create_baloon_ad{this, "create_baloon_ad"};
        engine::Link<void(bool on)> setBallonNowShow{this, "setBallonNowShow"};
    } ZQBollonAdMgr{{this, "ZQBollonAdMgr"}};

    // CSNGAvataCosShopWnd: the avatar costume shop.
    struct CSNGAvataCosShopWndLinks : engine::LinkGroup {
        // Opens the shop. Absent: nothing happens.
        engine::Link<void()> setshow_AvataCosShopWnd{this, "setshow_AvataCosShopWnd"};
    } CSNGAvataCosShopWnd{{this, "CSNGAvataCosShopWnd"}};

    // VAZPackageWnd: the package offer window.
    struct VAZPackageWndLinks : engine::LinkGroup {
        // Shows a package offer, or closes the window. Absent: nothing shows.
        engine::Link<void(bool show, tagPACKAGEINFO* package, bool loginFlag)> fnPackageShow{this, "fnPackageShow"};
        // As the premium shop's: the pending purchase's name while shown; the end of a store
        // purchase (a success updates and closes the offer). Absent: nullopt; nothing.
        engine::Link<std::optional<std::string>()> getPendingPurchase{this, "getPendingPurchase"};
        engine::Link<void(bool success)> fnBillingResult{this, "fnBillingResult"};
    } VAZPackageWnd{{this, "VAZPackageWnd"}};

    // CSNGPackage_CosWnd: the costume package offer.
    struct CSNGPackage_CosWndLinks : engine::LinkGroup {
        // Offers the costume packages (chained: as a step of the offer chain) or closes the
        // offer. Absent: nothing shows.
        engine::Link<void(bool show, bool chained)> fnPackage_CosShow{this, "fnPackage_CosShow"};
        // The pending purchase's name while shown; the end of a store purchase (a success books
        // the package and closes the offer). Absent: nullopt; nothing.
        engine::Link<std::optional<std::string>()> getPendingPurchase{this, "getPendingPurchase"};
        engine::Link<void(bool success)> fnBillingResult{this, "fnBillingResult"};
    } CSNGPackage_CosWnd{{this, "CSNGPackage_CosWnd"}};

    // VAZPackageLandMarkBuffWnd: the monthly event's landmark-buff offer.
    struct VAZPackageLandMarkBuffWndLinks : engine::LinkGroup {
        // Offers it (or closes it); either way the offer chain goes on to the time sale.
        // Absent: nothing shows.
        engine::Link<void(bool show)> fnPackageLandMarkBuffShow{this, "fnPackageLandMarkBuffShow"};
    } VAZPackageLandMarkBuffWnd{{this, "VAZPackageLandMarkBuffWnd"}};

    // VAZMagicCard: the magic cards window.
    struct VAZMagicCardLinks : engine::LinkGroup {
        // Opens or closes the window. Absent: nothing opens.
        engine::Link<void(bool show)> fnSetShow{this, "fnSetShow"};
    } VAZMagicCard{{this, "VAZMagicCard"}};

    // VAZPackagePandentBWnd: the pendant shop of landmark buffs.
    struct VAZPackagePandentBWndLinks : engine::LinkGroup {
        // Opens or closes the shop. Absent: nothing opens.
        engine::Link<void(bool show, bool fromHud)> fnPackagePandentB_Show{this, "fnPackagePandentB_Show"};
        // As the premium shop's: the pending purchase's name while shown; the end of a store
        // purchase (a success clears and closes the offer). Absent: nullopt; nothing.
        engine::Link<std::optional<std::string>()> getPendingPurchase{this, "getPendingPurchase"};
        engine::Link<void(bool success)> fnBillingResult{this, "fnBillingResult"};
    } VAZPackagePandentBWnd{{this, "VAZPackagePandentBWnd"}};

    // VAZPackageComponentsWnd: the goods of a sale package or an event gacha entry.
    struct VAZPackageComponentsWndLinks : engine::LinkGroup {
        // Opens the goods of a package (null: hides it); its buy button runs `buy` on `target`.
        // Absent: nothing opens.
        engine::Link<void(bool show, tagPACKAGEINFO* package, engine::Ref* target, engine::SEL_CallFuncND buy)> setShow{
            this, "setShow"};
        // Opens the goods of an event gacha box (null: hides it); its buy button runs `buy` on
        // `target`. Absent: nothing opens.
        engine::Link<void(bool show, tagEVENTGACHALIST* entry, engine::Ref* target, engine::SEL_CallFuncND buy)>
            setShow_EventGacha{this, "setShow_EventGacha"};
    } VAZPackageComponentsWnd{{this, "VAZPackageComponentsWnd"}};

    // VAZComponentsWnd: the effects of a landmark buff.
    struct VAZComponentsWndLinks : engine::LinkGroup {
        // Opens the effects of a buff (null: leaves the popup as it is); with a callback its buy
        // button runs `buy` on `target`, without one it only shows. Absent: nothing opens.
        engine::Link<void(bool show, tagBUFFITEMDATA* buff, engine::Ref* target, engine::SEL_CallFuncND buy)> setShow{
            this, "setShow"};
    } VAZComponentsWnd{{this, "VAZComponentsWnd"}};

    // VAZPendantUpgradeWnd: the pendant upgrade window.
    struct VAZPendantUpgradeWndLinks : engine::LinkGroup {
        // Opens or closes the window. Absent: nothing opens.
        engine::Link<void(bool show, bool fromShop)> fnPendantUpgradeShow{this, "fnPendantUpgradeShow"};
        // As the pendant shop's: the pending purchase's name while shown; the end of a store
        // purchase (a success closes the window). Absent: nullopt; nothing.
        engine::Link<std::optional<std::string>()> getPendingPurchase{this, "getPendingPurchase"};
        engine::Link<void(bool success)> fnBillingResult{this, "fnBillingResult"};
    } VAZPendantUpgradeWnd{{this, "VAZPendantUpgradeWnd"}};

    // CSNGShopWnd: the item shop.
    struct CSNGShopWndLinks : engine::LinkGroup {
        engine::Link<void()> ServerGetInvenObjs{this, "ServerGetInvenObjs"};  // Reloads the inventory from the server. Absent: nothing is sent.
        // The shop switches to its single-item state after a look change. Absent: nothing happens.
        engine::Link<void()> SetOnly_One_Oject{this, "SetOnly_One_Oject"};
        // The shop shows one of its radio tabs. Absent: nothing happens.
        engine::Link<void(int tab)> ShowRadioBtnWnd{this, "ShowRadioBtnWnd"};
        // The object-data record the shop opens on next and points at (IndicateObjData); cleared
        // after the opening. Absent: not kept.
        engine::Link<void(ObjData* item)> setIndicateObjData{this, "setIndicateObjData"};
        // Whether that opening shows the pointed item's own view. Absent: not kept.
        engine::Link<void(bool on)> setisIndicateView{this, "setisIndicateView"};
        // Opens or closes the shop. Absent: nothing opens.
        engine::Link<void(bool show)> SetShow{this, "SetShow"};
        // The new-item count and new flag of a shop section (0 to 21), which the level-up popup
        // writes. Absent: 0; nothing is kept.
        engine::Link<int(int section)> getNewItemCount{this, "getNewItemCount"};
        engine::Link<void(int section, int count)> setNewItemCount{this, "setNewItemCount"};
        engine::Link<void(int section, bool on)> setNewFlag{this, "setNewFlag"};
        // Hides the new badges of sections 0 to 2, the group badge of 3 to 8 and the badges of 3
        // to 8. Absent: nothing happens.
        engine::Link<void()> hideNewBadges{this, "hideNewBadges"};
        // Flags the row of a shop list (2 interior, 11 exterior, or a category) that the guide
        // pointer marks when the shop opens. Absent: nothing is flagged.
        engine::Link<void(int list, int type, int subtype, int frame)> setShopItemInfo_Indicate{this, "setShopItemInfo_Indicate"};
        // The shop's interior (0) or exterior (7) mode, and applying it. Absent: nothing happens.
        engine::Link<void(int mode)> setExteriorOrInterior{this, "setExteriorOrInterior"};
        engine::Link<void()> fnChangeShop{this, "fnChangeShop"};
        // The item shop is visible (it starts no store purchase of its own). Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
    } CSNGShopWnd{{this, "CSNGShopWnd"}};

    // CSNGMedalWnd: the mystery store's card window.
    struct CSNGMedalWndLinks : engine::LinkGroup {
        // Loads the store state (from the login bundle or the server) and, with show, opens the
        // store. Absent: nothing is sent, nothing opens.
        engine::Link<void(bool fromLogin, bool openStore)> get_card_info{this, "get_card_info"};
    } CSNGMedalWnd{{this, "CSNGMedalWnd"}};

    // VAZNewsWnd: the page of what is new at the reached level.
    struct VAZNewsWndLinks : engine::LinkGroup {
        // Shows the page, or closes it. Absent: nothing shows.
        engine::Link<void(bool show)> setNewsShow{this, "setNewsShow"};
        // The page is shown. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
    } VAZNewsWnd{{this, "VAZNewsWnd"}};

    // SNGADBallonWnd: the gift popup of the balloon stand.
    struct SNGADBallonWndLinks : engine::LinkGroup {
        // Opens the popup on the balloon the server offered (it closes again without one).
        // Absent: nothing opens.
        engine::Link<void(bool show)> fnShowADBallon{this, "fnShowADBallon"};
    } SNGADBallonWnd{{this, "SNGADBallonWnd"}};

    // VAZBuyMagicCardsWnd: the purchase of several NPCs' missing cards.
    struct VAZBuyMagicCardsWndLinks : engine::LinkGroup {
        // (called by VAZUpgradeNewWnd, CSNGPetHotelGachaWnd) Opens or closes it; starts its rows;
        // one row of an NPC's held and needed cards (a card outside 0..8 makes none). Absent:
        // nothing opens.
        engine::Link<void(bool show)> fnBuyPetHotelGachaCardShow{this, "fnBuyPetHotelGachaCardShow"};
        engine::Link<void()> fnBuyPetHotelGachaCardInit{this, "fnBuyPetHotelGachaCardInit"};
        engine::Link<void(int row, int vip, int held, int needed)> fnBuyPetHotelGachaCardSetting{
            this, "fnBuyPetHotelGachaCardSetting"};
        // (called by CSNGNewMagicShopItemExchange) Opens for the missing cards of a mystery store
        // exchange entry. Absent: nothing opens.
        engine::Link<void(bool show, const MagicShopData* entry)> fnBuyMagicCardShow{this, "fnBuyMagicCardShow"};
    } VAZBuyMagicCardsWnd{{this, "VAZBuyMagicCardsWnd"}};

    // VAZMagicCardPurchase: the purchase of one NPC's cards.
    struct VAZMagicCardPurchaseLinks : engine::LinkGroup {
        // (called by VAZUpgradeNewWnd) Opens it for a VIP number. Absent: nothing opens.
        engine::Link<void(bool show, int vip, int mode, int count)> fnSetShow{this, "fnSetShow"};
    } VAZMagicCardPurchase{{this, "VAZMagicCardPurchase"}};
};

ShopApi& shopApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installShopApi();
