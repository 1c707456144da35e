// Mission and quest guidance: a daily mission's, a monthly mission's or a village quest's kind
// turned into finders, HUD pointers, highlights for the next window, or that window opened.
#include "quests/CSNGIndicatorMgr.h"

#include "app/AppApi.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "net/SettingsKeys.h"
#include "cafe/CafeLayers.h"
#include "cafe/CSNGCatInnerObj.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "data/CZQLocalizaion.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// The control numbers in the highlight calls below are indices into the layout passed with them,
// so a number means nothing alone: 77 is used with both kMachine and kOutFactory, and 5 in the pet
// menu is unrelated to any 5 elsewhere.
constexpr const char* kMachine = "Data/UI/Machine.UI";
constexpr const char* kCustomerOrder = "Data/UI/customer_order_new.UI";
constexpr const char* kOutFactory = "Data/UI/outfactory.UI";
constexpr const char* kMailbox = "Data/UI/mailbox_new.UI";
constexpr const char* kExtend = "Data/UI/Popup_extend02.UI";
constexpr const char* kStandPop = "Data/UI/standpop.UI";
constexpr const char* kStandPopStatus = "Data/UI/standpop_status.UI";
constexpr const char* kAvatar = "Data/UI/avata_new02.UI";
constexpr const char* kSpeedy = "Data/UI/Speedy.UI";
constexpr const char* kRecovery = "Data/UI/PopUp_recovery_new02.UI";
constexpr const char* kAlbum = "Data/UI/Album_new.UI";
constexpr const char* kMarket = "Data/UI/market.UI";
constexpr const char* kPetToyStatus = "Data/UI/pettoy_status.UI";
constexpr const char* kPetInfo = "Data/UI/Pet_info_new04.UI";
constexpr const char* kPetHotel = "Data/UI/pethotel.UI";
constexpr const char* kPetMenu = CSNGIndicatorMgr::kPetMenuLayout;

// HUD controls the guidance points at.
enum HudControl { kHudFriends = 7, kHudExperts = 45, kHudHealth = 69, kHudProfile = 100 };
// Texts of the guidance's own messages.
enum Text {
    // Ids looked up by text() in message(). kTitleWalk heads two boxes that have nothing to do
    // with walking a pet: the errand refusal of quest kind 58 and the expansion notice of kind 52.
    kTitleDaily = 2777,
    kTitleQuest = 12041,
    kTitleWalk = 2687,
    kBodyNoStrongPet = 854,
    kBodyOnErrand = 427,
    kBodyExpanding = 718,
};
// The recovery popup's avatar HP item.
constexpr int kRecoveryType = 9;
constexpr int kRecoverySubtype = 35;
// A pet on an errand cannot be fed.
constexpr int kPetOnErrand = 3;
// The monthly missions that open the avatar window.
constexpr int kMonthlyAvatarA = 1, kMonthlyAvatarB = 3;

ObjData* row(int type, int subtype, int frame)
{
    // Null stands both for a table that is not there yet and for a row that does not exist;
    // callers cannot tell the two apart.
    CZQObjectData* t = CZQObjectData::_sm_SharedGameObjData;
    return t ? t->FindObjData(type, subtype, frame) : nullptr;
}

// Both pointer arguments are null because the target is named by layout and control alone; the
// HudControl values therefore have to stay in step with the indices in kHudLayout.
void hudPointer(CSNGIndicatorMgr& m, int control) { m.Create_Indicator(2, nullptr, nullptr, CSNGIndicatorMgr::kHudLayout, control); }

// An OK box; through the controller's link, as the other features' boxes.
void message(int title, int body) { uiApi().CZQWndControler.VAZMessageBox(text(title), text(body), 0, nullptr, nullptr); }

// `Serch_Object` on object (t, s, f) when its row exists.
bool pointAt(CSNGIndicatorMgr& m, int type, int subtype, int frame)
{
    const ObjData* r = row(type, subtype, frame);
    if (!r)
        return false;
    // The result of the search is dropped, so true from pointAt means only that the row exists,
    // not that such an object was found. Quest kinds 6 and 90 need the latter and call
    // Serch_Object themselves.
    m.Serch_Object(r);
    return true;
}

void openMysteryStore(CSNGIndicatorMgr& m, int page)
{
    // The pointer is placed before the check, so a player for whom (42, 5, 0) is not open still
    // gets it, but the store's settings stay untouched and no card info is requested.
    pointAt(m, 42, 5, 0);
    if (!CSNGIndicatorMgr::isOpenForPlayer(42, 5, 0))
        return;
    auto& store = shopApi().CSNGNewMagicShopWnd;
    // The jump item is overwritten on each call, so one set by an earlier caller does not carry
    // over into the page chosen here. Both settings go in before get_card_info.
    store.setJumpItem(-1, 0, 0, 0);
    store.setShowPage(page);
    shopApi().CSNGMedalWnd.get_card_info(false, true);
}

void openAvatar(int page, int vip)
{
    // Callers that want a highlight must set it before calling this, since the highlight belongs
    // to the window opened next. Without a shared window the call does nothing.
    if (CSNGAvataWnd* w = CSNGAvataWnd::shared())
        w->setshow_AvataWnd(true, page, vip);
}

// The pet of a sub-species with a highlight of the pet menu; nothing without that pet.
void petWithHighlight(CSNGIndicatorMgr& m, int subSpecies, int control)
{
    // The quest kinds that come here pass the quest's Type, not its SubType, as the sub-species:
    // kind 61 with Type 12 looks for a pet of sub-species 12 and lights control 4.
    CZQPetMgr* pets = CZQPetMgr::shown();
    CZQPet* pet = pets ? pets->getSearchPetAtSubType(subSpecies) : nullptr;
    if (!pet)
        return;
    m.Serch_Pet(pet);
    m.setting_UI_OpenEffect(kPetMenu, {control});
}

// A stored once-a-device flag: false the first time, then set and flushed.
bool firstTime(const SettingsKey<bool>& key)
{
    // Asking uses up the answer: the flag is written by the same call that returns true. Put this
    // last in a condition, after the tests that may still fail.
    if (readSetting(key))
        return false;
    writeSetting(key, true);
    return true;
}

} // namespace

// --- daily missions ---------------------------------------------------------------------------

void CSNGIndicatorMgr::Create_Daily_Indicator(int kind)
{
    // Where a finder returns a result, the highlight is set only on success; otherwise it would be
    // left waiting for a menu to which the player was not led.
    switch (kind) {
    case 1:
    case 2:
    // Quest kinds 13, 57, 75 and 87 lead to the same row (44, 1, 0), but through pointAt and
    // Serch_Object instead of a direct Create_Indicator.
    case 3: Create_Indicator(0, row(44, 1, 0)); break;
    case 4: Daily_Indicator_for_SpecialOrder(); break;
    case 5: Daily_Indicator_for_TruckOrder(); break;
    case 6: Create_Indicator(8); break;
    case 7:
        // The finders given false here and in kinds 9 and 13 are given true by quest kinds 48, 16,
        // 92 and 17. A change to what that argument does reaches both switches.
        if (Serch_Object_InCafe_SystemObjs_Able_Repair(false))
            setting_UI_OpenEffect(kMachine, {77});
        break;
    case 9:
        if (Serch_Pet_IsAble_Errand(false))
            setting_UI_OpenEffect(kPetMenu, {2});
        break;
    case 10:
        if (Serch_Pet_IsAble_Walking())
            setting_UI_OpenEffect(kPetMenu, {24});
        break;
    case 11:
        // The one daily kind that explains a failed search with a box; the others stay silent.
        // Quest kinds 15, 77 and 78 run the same search with the same limit and body text, under
        // their own title.
        if (Serch_Pet_Limit_HP(10))
            setting_UI_OpenEffect(kPetMenu, {5});
        else
            message(kTitleDaily, kBodyNoStrongPet);
        break;
    case 12:
        if (Daily_Indicator_for_PetMatching())
            setting_UI_OpenEffect(kCustomerOrder, {86});
        break;
    case 13:
        if (Serch_Pet_IsAble_Repair(false))
            setting_UI_OpenEffect(kPetMenu, {4});
        break;
    case 14:
        Create_Indicator(6);
        // No particular pet is searched for, so three pet menu controls are lit together; 5 and 24
        // are the ones kinds 11 and 10 light singly.
        setting_UI_OpenEffect(kPetMenu, {5, 24, 37});
        break;
    case 15: Serch_Guest_IsVip(); break;
    case 16: Create_Indicator(9); break;
    case 17:
        if (Serch_Object_OutCafe_SystemObjs_Able_Repair())
            setting_UI_OpenEffect(kOutFactory, {77});
        break;
    case 18: Create_Indicator(0, row(56, 1, 0)); break;
    case 19: hudPointer(*this, kHudFriends); break;
    case 20:
        if (CZQGuestMgr* g = CZQGuestMgr::shared())
            g->fnRandomFriendMissionHelp();
        break;
    case 21:
        if (Serch_Pet_IsAble_Playing())
            setting_UI_OpenEffect(kPetMenu, {29});
        break;
    default: break;  // 8 and the rest: no guidance
    }
}

// --- monthly missions -------------------------------------------------------------------------

void CSNGIndicatorMgr::Create_Monthly_Indicator(int missionKind)
{
    // The visible event window of the current type is closed whatever the mission is, so that it
    // does not stay up over the guidance. Mission kind 2, for example, closes it and opens
    // nothing, while 1 and 3 go on to the avatar window.
    auto& events = eventsApi();
    const int type = events.CZQMonthEventAdmin.getCurrentEventType();
    if (type == 2 && events.VAZMonthEventType2Wnd.isVisible())
        events.VAZMonthEventType2Wnd.setShow_MonthlyEventType2(false, 0);
    else if (type == 1 && events.VAZMonthEventWnd.isVisible())
        events.VAZMonthEventWnd.setShow_MonthlyEvent(false, 0);
    if (missionKind == kMonthlyAvatarA || missionKind == kMonthlyAvatarB)
        openAvatar(1, 0);
}

// --- village quests ---------------------------------------------------------------------------

void CSNGIndicatorMgr::Create_Quest_Indicator(const VQuestData* quest)
{
    if (!quest)
        return;
    // These fields do not always name an object row. Type is a pet sub-species for kinds such as
    // 22, 58 and 64, and the search target for kinds 54 to 56, so read them by Kind.
    const int type = quest->Type, subtype = quest->SubType, frame = quest->Frame;
    // Looked up for each quest, even when the fields mean something else, so null is an ordinary
    // result here; kinds 1, 26 and 100, among others, test it before use.
    ObjData* item = row(type, subtype, frame);
    auto& petcare = petcareApi();
    switch (quest->Kind) {
    case 1:
    case 5:
    case 94:
        if (item) {
            auto& shop = shopApi().CSNGShopWnd;
            // The item to indicate is handed over before SetShow, so that the shop has it when it
            // opens.
            shop.setIndicateObjData(item);
            shop.setShopItemInfo_Indicate(item->getCategory(), type, subtype, frame);
            shop.SetShow(true);
        }
        break;
    case 2:
    case 3: Daily_Indicator_for_TruckOrder(); break;
    case 4:
    case 39:
    case 96:
        if (const ObjData* mailbox = row(20, 1, 0)) {
            Serch_Object_NoIndicator(mailbox);
            auto& mail = socialApi().CSNGMailBoxWnd;
            // Kind 96 picks tab 2 and kind 4 tab 0; kind 39 leaves the tab alone and lights
            // control 8 instead. All of this has to come before setShowMail, which opens the
            // window it is meant for.
            if (quest->Kind == 96)
                mail.setSelectTap(2);
            else if (quest->Kind == 4)
                mail.setSelectTap(0);
            else
                setting_UI_OpenEffect(kMailbox, {8});
            mail.setShowMail(true);
        }
        break;
    case 6:
    case 90: {
        // The quest's own Type is ignored: the row is always of type 9. Its getReqFacil() then
        // gives the machine's type, so SubType 3, Frame 0 with a required facility of 12 leads
        // from row (9, 3, 0) to a machine row of type 12.
        const ObjData* goods = row(9, subtype, frame);
        CZQObjectData* t = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* machine = goods && t ? t->FindObjData_OnlyType(goods->getReqFacil()) : nullptr;
        // The quest guide always opens the interior shop.
        if (machine && !Serch_Object(machine))
            openShopAt(1, machine->getType(), machine->getSubtype(), machine->getSpriteframe());
        break;
    }
    case 7: Serch_Object_InCafe_SystemObjs(); break;
    case 8: Serch_Object_OutCafe_SystemObjs(); break;
    case 9:
    case 72:
    case 85: Serch_Guest_IsVip_Possible(); break;
    case 10:
    case 11:
    case 12:
    case 68: Serch_Guest_All_possibleOrder(); break;
    case 13:
    case 57:
    case 75:
    case 87: pointAt(*this, 44, 1, 0); break;
    case 14:
        if (Serch_Pet_IsAble_Food())
            setting_UI_OpenEffect(kPetMenu, {1});
        break;
    case 15:
    case 77:
    case 78:
        if (Serch_Pet_Limit_HP(10))
            setting_UI_OpenEffect(kPetMenu, {5});
        else
            message(kTitleQuest, kBodyNoStrongPet);
        break;
    case 16:
    case 92:
        if (Serch_Pet_IsAble_Errand(true))
            setting_UI_OpenEffect(kPetMenu, {2});
        break;
    case 17:
        if (Serch_Pet_IsAble_Repair(true))
            setting_UI_OpenEffect(kPetMenu, {4});
        break;
    case 18:
        if (Serch_Pet_IsAble_Walking())
            setting_UI_OpenEffect(kPetMenu, {24});
        break;
    case 19:
        if (Serch_Pet_IsAble_Playing())
            setting_UI_OpenEffect(kPetMenu, {29});
        break;
    case 22:
    case 64: petWithHighlight(*this, type, 3); break;
    case 23:
    case 66:
    case 86: Serch_Object_InCafe_PettoyObjs(); break;
    case 24:
    case 67:
        // pointAt stands first so that the pointer appears even when the object is not yet open
        // for the player; only the window is withheld. Kinds 46 and 47 depend on the same order.
        if (pointAt(*this, 42, 7, 0) && isOpenForPlayer(42, 7, 0))
            petcare.CSNGPetColorChangeWnd.SetShow_PetColorChangeWnd(true, nullptr);
        break;
    case 26:
        if (item)
            Serch_Object_NoIndicator(item);
        break;
    case 27:
        if (pointAt(*this, 5, 1, 0))
            if (CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
                if (auto stand = map->getObject(42, 8, 0))
                    tradeApi().CZQWndControler.setShow_SellStandWnd(stand->node);
        break;
    case 28:
        if (pointAt(*this, 5, 1, 0))
            setting_UI_OpenEffect(kExtend, {17});
        break;
    case 29:
        // The finder's result is not consulted here, nor in kinds 30, 88, 95, 97, 98, 99 and 111:
        // the highlight is set whatever the search yields.
        Serch_Object_InCafe_StandPopObjs_NonStandPop();
        if (SNGNPCBillBoardWnd* board = SNGNPCBillBoardWnd::shared())
            board->setIsIndicator(true);
        setting_UI_OpenEffect(kStandPop, {8});
        break;
    case 30:
        Serch_Object_InCafe_StandPopObjs(type);
        setting_UI_OpenEffect(kStandPopStatus, {83});
        break;
    case 31:
    case 32:
    case 82:
        hudPointer(*this, kHudProfile);
        // Set before openAvatar, because a highlight is meant for the window opened next. Kinds
        // 42, 102 and 107 keep the same order but open page 0 instead of 1.
        setting_UI_OpenEffect(kAvatar, {7});
        openAvatar(1, 0);
        break;
    case 33:
        if (pointAt(*this, 42, 9, 0))
            tradeApi().CZQWndControler.setShow_CatalogueWnd(true);
        break;
    case 34:
    case 35: pointAt(*this, 42, 8, 0); break;
    case 36:
    case 37:
    case 38:
    case 103:
    case 106:
        hudPointer(*this, kHudFriends);
        socialApi().CSNGNewFriendWnd.setshow_Friends(true);
        break;
    case 40: moveToCentre(kOutsideCentre); break;
    case 41:
        if (pointAt(*this, 42, 11, 0)) {
            setting_UI_OpenEffect(kSpeedy, {22});
            tradeApi().CSNGSpeedyTalkWnd.setshow_SpeedyTalk(true);
        }
        break;
    case 42:
        hudPointer(*this, kHudProfile);
        setting_UI_OpenEffect(kAvatar, {115, 116, 117});
        openAvatar(0, 0);
        break;
    case 43:
    case 44:
    case 45: {
        hudPointer(*this, kHudHealth);
        // Kind 43 just opens the popup. Kinds 44 and 45 first light control 23 and pass on the
        // item and quest type 3, which must be in place before fnSetShow_RecoveryAvata.
        if (quest->Kind != 43) {
            setting_UI_OpenEffect(kRecovery, {23});
            petcare.VAZPopupRecovery.setQuestMove(item);
            petcare.VAZPopupRecovery.setQuestType(3);
        }
        CZQGuestMgr* g = CZQGuestMgr::shared();
        petcare.VAZPopupRecovery.fnSetShow_RecoveryAvata(true, kRecoveryType, kRecoverySubtype,
                                                         g ? g->getAvata() : nullptr, false);
        break;
    }
    case 46:
    case 47:
        if (pointAt(*this, 56, 1, 0) && isOpenForPlayer(56, 1, 0))
            petcare.CSNGSecretGardenEnterWnd.setShow(true);
        break;
    case 48:
        if (Serch_Object_InCafe_SystemObjs_Able_Repair(true))
            setting_UI_OpenEffect(kMachine, {77});
        break;
    case 50:
    case 110: openMysteryStore(*this, 5); break;
    case 51: openMysteryStore(*this, 3); break;
    case 52: {
        // Both conditions must hold for (42, 10, 0): no countdown running and the first layer
        // expanded. With 120 left on the countdown, even an expanded layer leads to (53, 1, 0) and
        // the box, and a missing map or layer counts as not expanded.
        const bool counting = appApi().CZQGameLayer.getCountDownExpentTime() > 0;
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
        const bool expanded = layer && layer->getMapInfo() && layer->getMapInfo()->getisExpand();
        if (!counting && expanded) {
            pointAt(*this, 42, 10, 0);
        } else {
            pointAt(*this, 53, 1, 0);
            message(kTitleWalk, kBodyExpanding);
        }
        break;
    }
    case 54:
    case 55:
    case 56: Serch_Guest_IsVip_Target(type, 1); break;
    case 58: {
        CZQPetMgr* pets = CZQPetMgr::shown();
        CZQPet* pet = pets ? pets->getSearchPetAtSubType(type) : nullptr;
        if (!pet)
            break;
        // This refusal is why the kind does not use petWithHighlight, whose steps it otherwise
        // repeats with control 1. It comes before Serch_Pet, so a pet on an errand gets the box
        // and no pointer.
        if (pet->getPetInfo() && pet->getPetInfo()->getPetState() == kPetOnErrand) {
            message(kTitleWalk, kBodyOnErrand);
            break;
        }
        Serch_Pet(pet);
        setting_UI_OpenEffect(kPetMenu, {1});
        break;
    }
    case 59: petWithHighlight(*this, type, 5); break;
    case 60:
    case 93: petWithHighlight(*this, type, 2); break;
    case 61: petWithHighlight(*this, type, 4); break;
    case 62: petWithHighlight(*this, type, 24); break;
    case 63: petWithHighlight(*this, type, 29); break;
    case 65: pointAt(*this, 20, 1, 0); break;
    case 69:
        if (pointAt(*this, 52, 1, 0)) {
            setting_UI_OpenEffect(kAlbum, {10});
            questsApi().CSNGAlbum.fnAlbumShow(true);
        }
        break;
    case 70: Serch_Object(row(42, 12, 0)); break;
    case 76: Serch_Object(row(51, 1, 0)); break;
    case 79: Serch_Object(row(7, 1, 0)); break;
    case 80: Serch_Object(row(42, 13, 0)); break;
    case 116: Serch_Object(row(42, 5, 0)); break;
    case 73:
    case 91: pointAt(*this, 42, 1, 0); break;
    case 74: {
        // pointAt is evaluated first, so (42, 1, 0) is pointed at even when the quest names no
        // existing item; only the guide item and the highlight are then left out.
        if (!pointAt(*this, 42, 1, 0) || !item)
            break;
        if (CSNGMarket_OrderWnd* market = CSNGMarket_OrderWnd::shared())
            market->setGuideItem(item);
        // A queue maximum of 2 gives control 196 and 3 gives 197. Any other value, such as 1,
        // gives 0, which here means no highlight.
        const int control = item->getMaxQueue() == 2 ? 196 : item->getMaxQueue() == 3 ? 197 : 0;
        if (control)
            setting_UI_OpenEffect(kMarket, {control});
        break;
    }
    case 81: hudPointer(*this, kHudProfile); break;
    case 83: openMysteryStore(*this, 0); break;
    case 84:
        if (pointAt(*this, 42, 15, 0))
            socialApi().VAZBoardWnd.setBoardTap(2);
        break;
    case 88:
        Serch_Object_InCafe_SystemObjs();
        setting_UI_OpenEffect(kMachine, {84});
        break;
    case 95:
        Serch_Object(item);
        setting_UI_OpenEffect(kMachine, {70});
        break;
    case 97:
        Serch_Pet_Baby(type);
        setting_UI_OpenEffect(kPetMenu, {6});
        break;
    case 98:
        Serch_Object_InCafe_PetSofaObjs();
        setting_UI_OpenEffect(kPetToyStatus, {1});
        break;
    case 99:
        Serch_Object_InCafe_PettoyObjs();
        setting_UI_OpenEffect(kPetToyStatus, {1});
        break;
    case 100:
        if (item)
            Serch_Object(item);
        break;
    case 101:
        hudPointer(*this, kHudExperts);
        // The guide flag goes in before fnExpertView, so that the view has it when it opens.
        questsApi().VAZExpertWnd.setIsQuestGuide(true);
        questsApi().VAZExpertWnd.fnExpertView(true);
        break;
    case 102:
    case 107:
        hudPointer(*this, kHudProfile);
        setting_UI_OpenEffect(kAvatar, {26});
        openAvatar(0, 0);
        break;
    case 104:
    case 105: pointAt(*this, 42, 2, 0); break;
    case 108:
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            if (CSNGCatInnerObj* landmark = m->fnGetObjtForType(74, 0, 0); landmark && landmark->getObjData())
                Serch_Object(landmark->getObjData());
        break;
    case 109:
        if (CZQGuestMgr* g = CZQGuestMgr::shared())
            g->fnRandomFriendMissionHelp();
        break;
    case 111:
        Serch_Pet_All();
        setting_UI_OpenEffect(kPetInfo, {184});
        break;
    case 112:
        // firstTime is asked last on purpose: asked first, a missing row (42, 16, 0) would use up
        // the flag with no help shown for it.
        if (pointAt(*this, 42, 16, 0) && firstTime(settings_keys::kIsShowUpgradeWnd))
            if (VAZUpgradeNewWnd* upgrade = VAZUpgradeNewWnd::shared())
                upgrade->setShowHelpAtNextOpen(true);
        break;
    case 113:
        if (pointAt(*this, 42, 6, 0)) {
            // The help is arranged once a device, but control 28 is lit each time this kind is
            // guided.
            if (firstTime(settings_keys::kIsShowPetHotelWnd))
                petcare.CSNGPetHotelWnd.setShowHelpAtNextOpen(true);
            setting_UI_OpenEffect(kPetHotel, {28});
        }
        break;
    case 114:
    case 115:
        Serch_Object(row(42, 6, 0));
        // Kind 114 lights control 12 and kind 115 control 29. Neither touches the first-time flag,
        // so the help is still due when kind 113 comes.
        setting_UI_OpenEffect(kPetHotel, {quest->Kind == 114 ? 12 : 29});
        break;
    case 117: openMysteryStore(*this, 6); break;
    default: break;  // 20, 21, 25, 49, 53, 71, 89 and unknown kinds: no guidance
    }
}
