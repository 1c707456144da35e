#pragma once
#include <cstdint>
#include <functional>
// What other subsystems may call on pet care, the pet hotel and the secret garden. Each call names
// the class and method that answer it and the absent default: what the game does before this
// subsystem holds state.
#include <string>
#include <vector>

#include "engine/core/Link.h"
#include "engine/core/Selectors.h"

class CZQLabelTTFWnd;
class HotelPetInfo;
class ObjData;
class PetData;
namespace engine {
class Node;
class Ref;
}

// What the item shop's pet-toy purchase popup shows of a shop entry: the item, its price and the
// price kind (0 gold, 1 cash).
struct PetToyShopOffer {
    int type = 0;
    int subtype = 0;
    int frame = 0;
    uint32_t price = 0;
    int priceKind = 0;
};

// The reward of a successful pet matching: a reward component kind, the item triple and the count.
struct PetMatchingReward {
    int kind = 0;
    int type = 0;
    int subtype = 0;
    int frame = 0;
    int count = 0;
};

struct PetcareApi : engine::LinkTable {
    PetcareApi() : LinkTable("petcare") {}

    // CSNGPetHotelWnd: the pet hotel window.
    struct CSNGPetHotelWndLinks : engine::LinkGroup {
        // While shown, the window refreshes its sale marks. Absent: nothing happens.
        engine::Link<void()> fnPetGachaSale{this, "fnPetGachaSale"};
        // The hotel's lodgers: from the kept login read (fromLogin) or from the server. Absent:
        // nothing is read or sent.
        engine::Link<void(bool fromLogin)> sendserver_hotel_pet{this, "sendserver_hotel_pet"};
        // Opens or closes the hotel. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_PetHotelWnd{this, "setShow_PetHotelWnd"};
        // A control of the window by tag (219: the collection book's dot). Absent: null (no
        // window).
        engine::Link<engine::Node*(int tag)> getChildByTag{this, "getChildByTag"};
        // The pet kinds of the lodgers (HotelPetInfo), in lodger order. Absent: none.
        engine::Link<std::vector<int>()> getHotelPetKinds{this, "getHotelPetKinds"};
        // The guidance asks for the help page at the window's next opening. Absent: not kept.
        engine::Link<void(bool on)> setShowHelpAtNextOpen{this, "setShowHelpAtNextOpen"};
        // (called by the mailbox) After the next list read the last page shows with the newest
        // lodger marked. Absent: not kept.
        engine::Link<void(bool on)> setIsNewPet{this, "setIsNewPet"};
        // (called by the monthly mission tips) The currency gacha opens when the list arrives.
        // Absent: not kept.
        engine::Link<void(bool on)> setMonthlyHelp{this, "setMonthlyHelp"};
        // (called by the pet matching house) A lodger is of that sub-species. Absent: false.
        engine::Link<bool(int subSpecies)> fnSearchPetKind{this, "fnSearchPetKind"};
    } CSNGPetHotelWnd{{this, "CSNGPetHotelWnd"}};

    // CSNGachaEffectWnd: the reveal of an event gacha's drawn goods.
    struct CSNGachaEffectWndLinks : engine::LinkGroup {
        // (called by the mailbox) Queues one drawn good, at most 12. Absent: nothing is kept.
        engine::Link<void(int kind, int type, int subtype, int frame, int count)> setGachaItemInfo{this, "setGachaItemInfo"};
        // Reveals the queued goods over the event gacha of that kind, or closes, flying them to the
        // HUD. Absent: nothing shows.
        engine::Link<void(bool show, int gachaType)> setShow_GachaEffectWnd{this, "setShow_GachaEffectWnd"};
    } CSNGachaEffectWnd{{this, "CSNGachaEffectWnd"}};

    // CSNGPetHotelAddSlotWnd: the hotel's room pack purchase.
    struct CSNGPetHotelAddSlotWndLinks : engine::LinkGroup {
        // (called by the mailbox) Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_HotelAddSlotWnd{this, "setShow_HotelAddSlotWnd"};
        // (called by the mailbox) Its closing reopens the mailbox on its first tab. Absent: not
        // kept.
        engine::Link<void(bool on)> setIsGoMailUI{this, "setIsGoMailUI"};
    } CSNGPetHotelAddSlotWnd{{this, "CSNGPetHotelAddSlotWnd"}};

    // CSNGPetHotelPetCardWnd: the hotel's pet card shop.
    struct CSNGPetHotelPetCardWndLinks : engine::LinkGroup {
        // Opens or closes the shop. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_HotelPetCardBuyWnd{this, "setShow_HotelPetCardBuyWnd"};
    } CSNGPetHotelPetCardWnd{{this, "CSNGPetHotelPetCardWnd"}};

    // CSNGPetHotelPetSelectWnd: the hotel's list popup (lineup 0, cafe pets to swap 1, the swap's
    // result 2).
    struct CSNGPetHotelPetSelectWndLinks : engine::LinkGroup {
        // Opens it in a mode with a gacha type (mode 0) or the lodger's and the cafe pet's actors
        // (mode 2), or closes it. Absent: nothing opens.
        engine::Link<void(bool show, int mode, int gachaType, engine::Node* first, engine::Node* second)>
            setShow_HotelPetSelectWnd{this, "setShow_HotelPetSelectWnd"};
    } CSNGPetHotelPetSelectWnd{{this, "CSNGPetHotelPetSelectWnd"}};

    // VAZPetMatchingEffectWnd: the pet matching reward effect window.
    struct VAZPetMatchingEffectWndLinks : engine::LinkGroup {
        // (called by VAZCatOut_PetMatchingHouse) Plays a successful matching with the NPC of a
        // guest-list index who brings a pet of the order's kind (the scene stages that kind's
        // sub-species), keeping the reward, which flies to the HUD when the scene closes; true
        // when it plays. Absent: false, nothing plays (the house flies the reward itself).
        engine::Link<bool(bool show, int npc, int petKind, const PetMatchingReward& reward)>
            fnPetMatchingEffectShow{this, "fnPetMatchingEffectShow"};
        // (called by CSNGPetCollectionMgr::fnPetColsAdd) The collection picture the next scene
        // spins in and hands to the collection book: sprite file, frame and balloon text id.
        // Absent: nothing is kept.
        engine::Link<void(const std::string& file)> setPetImgFileName{this, "setPetImgFileName"};
        engine::Link<void(int frame)> setPetImgFrame{this, "setPetImgFrame"};
        engine::Link<void(int textId)> setPetImgText{this, "setPetImgText"};
    } VAZPetMatchingEffectWnd{{this, "VAZPetMatchingEffectWnd"}};

    // CSNGSecretGardenWnd: the secret garden's dig window (held by the window controller).
    struct CSNGSecretGardenWndLinks : engine::LinkGroup {
        // Auto-explore is running (it sends its own requests; the gate refuses every other), and
        // its end. Absent: false, no window.
        engine::Link<bool()> getIsAutoAble{this, "getIsAutoAble"};
        engine::Link<void(bool on)> setIsAutoAble{this, "setIsAutoAble"};
        // Today's cells broken, distance and items taken, as the last garden read gave them.
        // Absent: 0 each.
        engine::Link<int()> getNowCrashBlock{this, "getNowCrashBlock"};
        engine::Link<int()> getNowMeter{this, "getNowMeter"};
        engine::Link<int()> getNowItemGetCount{this, "getNowItemGetCount"};
        // The window is shown, and its fading notice replayed. Absent: false; nothing plays.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<void()> fnTextAction{this, "fnTextAction"};
        // (called by VAZPopupRecovery) A pet's HP changed: the pet list is rebuilt. Absent:
        // nothing is rebuilt.
        engine::Link<void()> setting_FirstPage{this, "setting_FirstPage"};
    } CSNGSecretGardenWnd{{this, "CSNGSecretGardenWnd"}};

    // VAZPetWithPlay: the pet care mini-game window.
    struct VAZPetWithPlayLinks : engine::LinkGroup {
        // The window is shown, its current game kind (-1 before the first game), and its walk
        // tick scheduled again. Absent: false, -1; nothing happens.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<int()> getGameKind{this, "getGameKind", [] { return -1; }};
        engine::Link<void()> fnPetWalkTick{this, "fnPetWalkTick"};
        // A play was reported to the server since the window opened. Absent: false.
        engine::Link<bool()> getNetworkCheck{this, "getNetworkCheck"};
        // (called by CSNGPetMenuWnd) The tutorial walk counts as reported. Absent: not kept.
        engine::Link<void(bool on)> setNetworkCheck{this, "setNetworkCheck"};
        // (called by CSNGPetMenuWnd) Opens a game of a kind for a pet (0 walk, 1 to 4 the care
        // games, 99 the tutorial walk), or closes it. Absent: nothing opens.
        engine::Link<void(bool show, int kind, engine::Node* pet)> fnShow{this, "fnShow"};
    } VAZPetWithPlay{{this, "VAZPetWithPlay"}};

    // CSNGPetHotelGachaWnd: the pet hotel's card gacha window.
    struct CSNGPetHotelGachaWndLinks : engine::LinkGroup {
        // (called by VAZCatOut_PetMatchingHouse) Opens the gacha in matching-fail mode. Absent:
        // nothing opens.
        engine::Link<void(bool show)> fnPetMatchingFailShow{this, "fnPetMatchingFailShow"};
        // Opens or closes the hotel's gacha. Absent: nothing opens.
        engine::Link<void(bool show, bool fromShop)> setShow_HotelGachaWnd{this, "setShow_HotelGachaWnd"};
        // While shown, the window refreshes its sale marks. Absent: nothing happens.
        engine::Link<void()> fnPetGachaSale{this, "fnPetGachaSale"};
        // The player holds the cards for a card gacha. Absent: false.
        engine::Link<bool()> fnBuyCardGachaCheck{this, "fnBuyCardGachaCheck"};
        // (called by CSNGMedalWnd) While shown, the gacha shows the store's fresh card counts.
        // Absent: nothing happens.
        engine::Link<void()> fnBuyCardPetGachaUpdate{this, "fnBuyCardPetGachaUpdate"};
    } CSNGPetHotelGachaWnd{{this, "CSNGPetHotelGachaWnd"}};

    // CSNGPetColorChangeWnd: the dye salon.
    struct CSNGPetColorChangeWndLinks : engine::LinkGroup {
        // Opens or closes the salon, on a pet or none. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* pet)> SetShow_PetColorChangeWnd{this, "SetShow_PetColorChangeWnd"};
    } CSNGPetColorChangeWnd{{this, "CSNGPetColorChangeWnd"}};

    // CSNGPetMenuWnd: the action menu of a pet.
    struct CSNGPetMenuWndLinks : engine::LinkGroup {
        // Opens or closes the menu for a pet. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* pet, bool fromList)> setShow_PetMenu{this, "setShow_PetMenu"};
        // The pet the menu is open for. Absent: null, no menu is open.
        engine::Link<engine::Node*()> getShownPet{this, "getShownPet"};
    } CSNGPetMenuWnd{{this, "CSNGPetMenuWnd"}};

    // CSNGPetNameingWnd: the naming window of a cafe pet or a hotel lodger.
    struct CSNGPetNameingWndLinks : engine::LinkGroup {
        // Opens the window for a pet (the name text is not used); from the info window it returns
        // there after the rename; a hotel lodger's name goes to the hotel. Absent: nothing opens,
        // the pet keeps the name it came with.
        engine::Link<void(engine::Node* pet, const std::string& name, bool fromPetInfo, HotelPetInfo* hotelPet)> setShow{
            this, "setShow"};
    } CSNGPetNameingWnd{{this, "CSNGPetNameingWnd"}};

    // CSNGPetHotelPetInfoWnd: the pet info window of a hotel lodger.
    struct CSNGPetHotelPetInfoWndLinks : engine::LinkGroup {
        // (called by the naming window) Renames the lodger shown on the server. Absent: nothing
        // is sent, the lodger keeps its name.
        engine::Link<void(const std::string& name)> send_change_pet_name_at_hotel{this,
                                                                                 "send_change_pet_name_at_hotel"};
    } CSNGPetHotelPetInfoWnd{{this, "CSNGPetHotelPetInfoWnd"}};

    // CSNGNew_PetInfo: the pet info and stat window.
    struct CSNGNew_PetInfoLinks : engine::LinkGroup {
        // Opens the window for a pet, or closes it for null. Absent: nothing opens.
        engine::Link<void(engine::Node* pet)> setShow{this, "setShow"};
        // Shows the class-up button, pulsing or still. Absent: nothing happens.
        engine::Link<void(bool pulse)> fnRatingBtnAction{this, "fnRatingBtnAction"};
        // The class-up window's confirmation: checks and sends the salon upgrade of the pet
        // shown. Absent: nothing is sent.
        engine::Link<void()> upgrade_pet_at_salon{this, "upgrade_pet_at_salon"};
    } CSNGNew_PetInfo{{this, "CSNGNew_PetInfo"}};

    // CSNGGradeUpWnd: the result popup of a salon grade upgrade.
    struct CSNGGradeUpWndLinks : engine::LinkGroup {
        // Shows (after a delay) the grades before and after with the new kind record, or hides
        // it. Absent: nothing shows.
        engine::Link<void(bool show, float delay, int beforeGrade, int nowGrade, int subSpecies, PetData* data)>
            setshow_PopUpGrade{this, "setshow_PopUpGrade"};
    } CSNGGradeUpWnd{{this, "CSNGGradeUpWnd"}};

    // VAZPetClassUp: the class-up offer.
    struct VAZPetClassUpLinks : engine::LinkGroup {
        // Shows the offer for a pet; the target's callback runs on the next frame when the player
        // accepts. Absent: nothing opens and nothing is confirmed.
        engine::Link<void(bool show, engine::Node* pet, engine::Ref* target, engine::SEL_CallFunc callback)>
            fnPetClassUpShow{this, "fnPetClassUpShow"};
        // The rating text of a record for rating g (its rarity + 1). Absent: empty (the callers
        // show the grade's rarity name).
        engine::Link<std::string(PetData* data, int rating)> fnPetRatingText{this, "fnPetRatingText"};
    } VAZPetClassUp{{this, "VAZPetClassUp"}};

    // CSNGPetSalong_EffectWnd: the celebration over a pet after its dye at the salon.
    struct CSNGPetSalong_EffectWndLinks : engine::LinkGroup {
        // (called through the window controller by the dye answer) Plays or hides the effect over
        // a pet. Absent: nothing plays.
        engine::Link<void(engine::Node* pet, bool show)> setShow_Salong_EffectWnd{this, "setShow_Salong_EffectWnd"};
    } CSNGPetSalong_EffectWnd{{this, "CSNGPetSalong_EffectWnd"}};

    // VAZPetErrandEffectWnd: the scenario tutorial's staged pet scenes (errand, hunger, next pet).
    struct VAZPetErrandEffectWndLinks : engine::LinkGroup {
        // Prepares the hunger scene with a copy of the pet (or closes it). Absent: nothing shows.
        engine::Link<void(bool show, engine::Node* pet)> fnHungryEffectShow{this, "fnHungryEffectShow"};
        // Plays the errand scene with a copy of the pet, or closes it (the pet's lock is lifted
        // and the scenario goes on). Absent: nothing happens.
        engine::Link<void(bool show, engine::Node* pet)> fnErrandEffectShow{this, "fnErrandEffectShow"};
        // The window is shown, the scene it shows (0 none, 1 errand, 2 hunger, 3 eat, 4 next pet),
        // and hiding it. Absent: false, 0, nothing.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<int()> getState{this, "getState"};
        engine::Link<void()> hide{this, "hide"};
        // The window was made. Absent: false, no window.
        engine::Link<bool()> exists{this, "exists"};
        // Plays the prepared hunger scene; it closes itself after 4 s. Absent: nothing shows.
        engine::Link<void()> fnDummyPetHungryEffectStart{this, "fnDummyPetHungryEffectStart"};
        // Plays a new pet of a kind walking in (the same kind again closes it); the third
        // argument has no effect. Absent: nothing shows.
        engine::Link<void(bool show, int kind, bool withEffect)> fnNextPetShow{this, "fnNextPetShow"};
    } VAZPetErrandEffectWnd{{this, "VAZPetErrandEffectWnd"}};

    // CZQWndControler: the pet care windows the controller opens.
    struct CZQWndControlerLinks : engine::LinkGroup {
        // Opens (or closes) the baby-care window of a pet. Absent: nothing opens.
        engine::Link<void(engine::Node* pet, bool show, bool flag)> setShow_PetBabyCareWnd{this,
                                                                                           "setShow_PetBabyCareWnd"};
    } CZQWndControler{{this, "CZQWndControler"}};

    // VAZPopupRecovery: the health recovery popups.
    struct VAZPopupRecoveryLinks : engine::LinkGroup {
        // The avatar's health recovery. Absent: nothing opens.
        engine::Link<void(bool show, int kind, int quest, engine::Node* avatar, bool fromPet)> fnSetShow_RecoveryAvata{
            this, "fnSetShow_RecoveryAvata"};
        // (called by CSNGMachineWnd) The repair of a worn machine, a kind and a quest. Absent:
        // nothing opens.
        engine::Link<void(bool show, int kind, int quest, engine::Node* machine)> fnSetShow_Durability{
            this, "fnSetShow_Durability"};
        // (called by CSNGOutFactoryWnd) The repair of a worn outside building. Absent: nothing
        // opens.
        engine::Link<void(bool show, int kind, int quest, engine::Node* building)> fnSetShow_DurabilityOutObj{
            this, "fnSetShow_DurabilityOutObj"};
        // (called by the order window's pet list) The HP recovery of a pet. Absent: nothing opens.
        engine::Link<void(bool show, int kind, int quest, engine::Node* pet, bool board, int guestIndex, bool flag)>
            fnSetShow_RecoveryPet{this, "fnSetShow_RecoveryPet"};
        // The item a quest guide hands the popup, the quest item it moves to and its quest type.
        // Absent: not kept.
        engine::Link<void(const ObjData* item)> setTargetObjData{this, "setTargetObjData"};
        engine::Link<void(const ObjData* item)> setQuestMove{this, "setQuestMove"};
        engine::Link<void(int type)> setQuestType{this, "setQuestType"};
        // The popup holds the tutorial pet's HP. Absent: false.
        engine::Link<bool()> getTutorialPetHP{this, "getTutorialPetHP"};
        // (called by CZQWndControler) The popup's title label, which a shortage of HP retitles.
        // Absent: null.
        engine::Link<CZQLabelTTFWnd*()> getTitle{this, "getTitle"};
        // (called by CSNGStorageMgr) Storage contents arrived: the shown popup renews its counts.
        // Absent: nothing to renew.
        engine::Link<void()> fnUpdateSlot{this, "fnUpdateSlot"};
        // (called by CSNGMessageBG) A recovery is on its way or its gauge still climbs: the
        // backdrop ignores touches. Absent: false.
        engine::Link<bool()> getisGageAni{this, "getisGageAni"};
        // (called by CSNGPetMenuWnd) A recovery popup is shown: the pet menu refuses to open.
        // Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
    } VAZPopupRecovery{{this, "VAZPopupRecovery"}};

    // CSNGUpgradeObjectEffect: the effect window of an upgraded object.
    struct CSNGUpgradeObjectEffectLinks : engine::LinkGroup {
        // (called by VAZUpgradeNewWnd) Plays the effect with the object's icon file. Absent:
        // nothing plays.
        engine::Link<void(bool show, const std::string& icon)> fnUpgradeEffect{this, "fnUpgradeEffect"};
        // Whether it plays. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
    } CSNGUpgradeObjectEffect{{this, "CSNGUpgradeObjectEffect"}};

    // CSNGSpecialResultWnd: the cute-pet special order of a VIP guest.
    struct CSNGSpecialResultWndLinks : engine::LinkGroup {
        // (called by the order window) Starts the special order with a pet for a guest's order
        // number; on close it reopens the order window. Absent: nothing opens, no order starts.
        engine::Link<void(bool show, int guestIndex, engine::Node* pet, int orderNumber)> setShow_SpecialResultWnd{
            this, "setShow_SpecialResultWnd"};
    } CSNGSpecialResultWnd{{this, "CSNGSpecialResultWnd"}};

    // VAZNextPetInfo: the information of the next pet to collect.
    struct VAZNextPetInfoLinks : engine::LinkGroup {
        // Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_NextPet{this, "setShow_NextPet"};
    } VAZNextPetInfo{{this, "VAZNextPetInfo"}};

    // VAZPopupPetSelect: the chooser of the pet sent to a pet toy.
    struct VAZPopupPetSelectLinks : engine::LinkGroup {
        // Opens or closes the chooser for a toy. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* toy)> fnSetShow{this, "fnSetShow"};
    } VAZPopupPetSelect{{this, "VAZPopupPetSelect"}};

    // CSNGSecretGardenEnterWnd: the entry popup of the secret garden.
    struct CSNGSecretGardenEnterWndLinks : engine::LinkGroup {
        // Opens or closes the entry. Absent: nothing opens.
        engine::Link<void(bool show)> setShow{this, "setShow"};
        // (called by CSNGPetMenuWnd) The pet that enters the garden on a free pass. Absent: not
        // kept.
        engine::Link<void(engine::Node* pet)> setFreePassPet{this, "setFreePassPet"};
        // The garden's state: from the server, or (fromLogin) from the kept login read; update
        // refreshes only the counters for the dig window's panel. Absent: nothing is read.
        engine::Link<void(bool update, bool fromLogin)> SendServer_get_secret_garden_info{
            this, "SendServer_get_secret_garden_info"};
        // Today's rewards already paid: bit 0 reward 1, bit 1 reward 2, bit 2 reward 3. Absent: 0.
        engine::Link<int()> getRewardCount{this, "getRewardCount"};
    } CSNGSecretGardenEnterWnd{{this, "CSNGSecretGardenEnterWnd"}};

    // CSNGCarepopupWnd: the touch-care popup (held by the window controller).
    struct CSNGCarepopupWndLinks : engine::LinkGroup {
        // Shown, and the pet it is open for. Absent: false and null, no popup.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<engine::Node*()> getSelPet{this, "getSelPet"};
        // Its rubbing gauge (1000 fills it). Absent: nothing happens.
        engine::Link<void(float progress)> setChargeProgress{this, "setChargeProgress"};
        // Opens or closes the touch care for a pet. Absent: nothing happens.
        engine::Link<void(bool show, engine::Node* pet)> setShowTouchCare{this, "setShowTouchCare"};
    } CSNGCarepopupWnd{{this, "CSNGCarepopupWnd"}};

    // VAZNew_PetCollectionWnd: the pet image album (held by the window controller).
    struct VAZNew_PetCollectionWndLinks : engine::LinkGroup {
        // Removes the album's dummy pet and claims a due image reward. Absent: nothing happens.
        engine::Link<void()> fnPetAnimationStop{this, "fnPetAnimationStop"};
        // The sub-species the album shows, and selecting one (refresh: redraw it). Absent: 0, and
        // nothing is selected.
        engine::Link<int()> getPetSubSpecies{this, "getPetSubSpecies"};
        engine::Link<void(int subSpecies, bool refresh)> fnPetSelect{this, "fnPetSelect"};
        // (called by the pet hotel and the help window) Opens the album at a sub-species (0 the
        // first shown one) or closes it. Absent: nothing opens.
        engine::Link<void(bool show, int subSpecies)> fnPetImgCollectionShow{this, "fnPetImgCollectionShow"};
    } VAZNew_PetCollectionWnd{{this, "VAZNew_PetCollectionWnd"}};

    // VAZNewPettoyPopupWnd: the popup that announces new pet toys.
    struct VAZNewPettoyPopupWndLinks : engine::LinkGroup {
        // (called by the world view at the end of the day's first entry) Shows or hides it.
        // Absent: nothing opens.
        engine::Link<void(bool show)> fnShow{this, "fnShow"};
    } VAZNewPettoyPopupWnd{{this, "VAZNewPettoyPopupWnd"}};

    // VAZBuyShopPettoyPopup: the item shop's pet-toy purchase popup.
    struct VAZBuyShopPettoyPopupLinks : engine::LinkGroup {
        // Shows the toy of a shop entry; its buy runs `buy`. Absent: `buy` runs at once.
        engine::Link<void(bool show, const PetToyShopOffer* entry, const std::function<void()>& buy)> fnSetShow{
            this, "fnSetShow", [](bool, const PetToyShopOffer*, const std::function<void()>& buy) {
                if (buy)
                    buy();
            }};
    } VAZBuyShopPettoyPopup{{this, "VAZBuyShopPettoyPopup"}};
};

PetcareApi& petcareApi();
// Links the built pet care windows' calls and adds their window rows.
void installPetcareApi();
