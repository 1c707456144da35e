// The HUD's touches: which control does what when it is released.
#include "hud/CZQHudInfoLayer.h"

#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/GuestsApi.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/HudApi.h"
#include "net/JavaCalls.h"
#include "net/SettingsKeys.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"
#include "world/VAZMiniMapWnd.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Premium-shop tabs.
constexpr int kTabGold = 1;
constexpr int kTabCash = 2;
constexpr int kTabPackage = 4;
// Package components above this reward kind make a package worth the shortcut.
constexpr int kShortcutKindAbove = 9;
// The tutorial notice.
constexpr int kNoticeSize = 20;
constexpr engine::Color3B kNoticeColour{0, 255, 255};
// The recovery popup opens at these quest indices only, with these arguments.
constexpr int kRecoveryQuest = 35;
constexpr int kRecoveryKind = 9;
// The monthly event opens above this level.
constexpr int kMonthlyLevel = 6;
// Picture message box kinds.
constexpr int kPictureBoxPlain = 0;
constexpr int kPictureBoxHotel = 6;
// Where the map brings the pet hotel.
constexpr float kHotelMoveSeconds = 1.0f;
constexpr float kHotelLift = 130.0f;
constexpr std::size_t kTextBuffer = 256;
// The edit-mode icon bar's pulse.
constexpr float kEditPulseDuration = 3.0f;
constexpr float kMapModePulse = 3.0f;
constexpr const char* kEventPictureFile = "Data/eventimage.png";
constexpr int kEventPictureZ = 1000;

// Only a put type of kPutInventory counts; with any other type the answer is false, whatever is
// selected. With pet set, the selected pet alone decides; otherwise either kind of selected object
// is enough. The shop asks twice to pick its message, and edit mode asks twice to refuse.
bool placingFromInventory(const VAZPanZoomLayer& view, bool pet)
{
    if (view.getPutType() != VAZPanZoomLayer::kPutInventory)
        return false;
    return pet ? view.getSelectPet() != nullptr : view.getSelectObject() != nullptr || view.getSelectOutObject() != nullptr;
}

} // namespace

// --- touches ---------------------------------------------------------------------------------

int CZQHudInfoLayer::EventPro(stWndEventPrc event)
{
    // The three closings below run on a release before m_bTouchBegan is looked at, so even a touch
    // that began elsewhere closes them. Each leaves out one control.
    const bool ended = event.message == WND_MSG_ENDED;
    if (ended && event.index != kMapMode)
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            if (view->getCurrent_MapMode() == VAZPanZoomLayer::kModeDimmedKind)
                view->setMapMode(VAZPanZoomLayer::kModeNormal);
    // kMenu is left out because its release toggles the panel. If the panel were hidden here
    // first, the toggle would find it hidden at each tap and could not close it.
    if (ended && event.index != kMenu)
        setShown(kMenuPanel, false);
    if (ended && event.index != kEventTip)
        setShown(kEventTip, false);
    // A touch on the layer itself rather than on one of its controls answers 0, after the closings
    // above have run.
    if (event.index == getIndex())
        return 0;
    if (event.message == WND_MSG_BEGAN) {
        m_bTouchBegan = true;
        return 1;
    }
    if (!ended)
        return 1;
    // A release whose touch began elsewhere is not the HUD's.
    if (!m_bTouchBegan)
        return 1;
    // Cleared before the dispatch, so one began message allows one dispatch; a second release
    // without a new touch is ignored.
    m_bTouchBegan = false;
    engine::logf("###  CZQHudInfoLayer::EventPro Msg.nIndex : %d ###", event.index);
    return dispatchRelease(event.index);
}

// Quest slot 0 holds the tutorial: an index above 0 means it is running. The result is true even
// when there is no controller to show the notice, so callers stay blocked without it. Zero and
// negative indices both pass.
bool CZQHudInfoLayer::tutorialGate()
{
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) <= 0)
        return false;
    if (CZQWndControler* controller = CZQWndControler::sharedUIController())
        controller->setActionLabel_Fade(kNoticeSize, text(kTextTutorial).c_str(), kNoticeColour);
    return true;
}

// The result goes straight back out of EventPro: 1 for a handled or unknown control, 0 where a
// case refuses the tap early. Edit mode is the exception and answers 1 when the tutorial blocks
// it.
int CZQHudInfoLayer::dispatchRelease(int control)
{
    auto& shop = shopApi();
    switch (control) {
    case 3:
    case 101: shop.VAZInAppUINew.fnShowInApp(true, kTabGold, false); break;
    case 4:
    case 102:
    case kOnePlusOne: shop.VAZInAppUINew.fnShowInApp(true, kTabCash, false); break;
    case kSystemInfo:
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setSystemObjInfo(!view->getSystemObjInfo());
        break;
    case kFriends: {
        // The index has three outcomes here: above 0 shows the tutorial notice, below 0 shows the
        // locked message, and exactly 0 opens the window. tutorialGate alone would let the
        // negative case through.
        const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0);
        if (quest > 0) {
            tutorialGate();
            return 0;
        }
        if (quest < 0) {
            CZQWndControler::messageBox(kTextFriendsTitle, kTextFriendsLocked);
            return 0;
        }
        socialApi().CSNGNewFriendWnd.setshow_Friends(true);
        break;
    }
    case kShop: {
        // An open mailbox is closed first, even if the shop is then refused because an inventory
        // item is still being placed. The pet test comes before the object test, so with both
        // selected the pet message wins.
        if (socialApi().CSNGMailBoxWnd.isVisible().value_or(false))
            socialApi().CSNGMailBoxWnd.setShowMail(false);
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        if (view && placingFromInventory(*view, true))
            CZQWndControler::messageBox(kTextPlacingTitle, kTextPlacingPet);
        else if (view && placingFromInventory(*view, false))
            CZQWndControler::messageBox(kTextPlacingTitle, kTextPlacingObject);
        else
            shop.CSNGShopWnd.SetShow(true);
        break;
    }
    case kAvatar:
        if (tutorialGate())
            return 0;
        if (CSNGAvataWnd* avatar = CSNGAvataWnd::shared())
            avatar->setshow_AvataWnd(true, 0, 0);
        break;
    case kEventBtn: toggleEventPicture(); break;
    case kMapMode: cycleMapMode(); break;
    case kAchieve:
        if (tutorialGate())
            return 0;
        questsApi().VAZExpertWnd.fnExpertView(true);
        break;
    case kRecovery:
    case kRecovery2: {
        // This case can't use tutorialGate, which would also block quest 35, the one tutorial step
        // where the popup must open.
        const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0);
        if (quest == 0 || quest == kRecoveryQuest)
            petcareApi().VAZPopupRecovery.fnSetShow_RecoveryAvata(true, kRecoveryKind, kRecoveryQuest,
                                                                   guestsApi().CZQGuestMgr.getAvata(), false);
        break;
    }
    case kGarden:
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->Moving_Garden();
        break;
    case kPendant:
        if (tutorialGate())
            return 0;
        landmarkBuff();
        break;
    case kPackage: shop.VAZInAppUINew.fnShowInApp(true, kTabPackage, false); break;
    case kDailyMission: questsApi().VAZDailyMissionWnd.fnSetShow(true); break;
    case kTodo:
        if (!questsApi().CSNGTodoMgr.isTodoListVisible())
            questsApi().CSNGTodoMgr.Check_Todo_List(true, 0);
        break;
    case kMagicCard: shop.VAZMagicCard.fnSetShow(true); break;
    case kOptions:
        if (CSNGOptionWnd* options = CSNGOptionWnd::shared())
            options->SetShow(true);
        break;
    case kEdit:
        if (tutorialGate())
            return 1;
        enterEditMode();
        break;
    case kMenu:
        if (CZQBaseSpriteWnd* panel = WndAtIndex(kMenuPanel))
            panel->setVisible(!panel->isVisible());
        break;
    case kAchievements: googlePlay(false); break;
    case kLeaderboard: googlePlay(true); break;
    case kAttendance: {
        // Any attendance kind other than 2 or 3 makes the tap do nothing.
        const int kind = appApi().CZQGameLayer.getAttendanceKind();
        if (kind == 2 || kind == 3)
            questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, true, false);
        break;
    }
    case kMonthly: monthlyEvent(); break;
    // EventPro has already hidden the tip during this same release, so a repeated tap shows it
    // again rather than toggling it.
    case kEventIcon:
    case kEventTip2: setShown(kEventTip, true); break;
    case kPetHotel:
    case kPetGachaSale: petHotel(control); break;
    case kInAppBonus: shop.CSNGInAppBonusWnd.setShow_InAppBonus(true, true); break;
    case kTimeSale: shop.VAZTimeSaleWnd.fnTimeSaleShow(true, false); break;
    case kMiniMap2:
    case kMiniMap:
        if (VAZMiniMapWnd* map = VAZMiniMapWnd::shared())
            map->fnShowMiniMap(true);
        break;
    case kLabGroup: outsideApi().VAZLabPopupWnd.fnLabPopupShow(true); break;
    case kCollectionImg1:
    case kNextPet:
        if (tutorialGate())
            return 0;
        petcareApi().VAZNextPetInfo.setShow_NextPet(true);
        break;
    case kPackageShortcut: packageShortcut(); break;
    default: break;
    }
    return 1;
}

// The picture is created at the first tap and kept in m_EventPicture; later taps only flip its
// visibility.
void CZQHudInfoLayer::toggleEventPicture()
{
    appApi().CZQGameLayer.setSleepModeTimeCal(true);
    if (m_EventPicture) {
        m_EventPicture->setVisible(!m_EventPicture->isVisible());
        return;
    }
    engine::Sprite* picture = engine::Sprite::create(kEventPictureFile);
    if (!picture)
        return;
    addChild(picture, kEventPictureZ);
    picture->setPosition(0, 0);
    picture->setVisible(true);
    picture->setScale(1.0f);
    picture->setAnchorPoint({0, 0});
    // Stored last: if the sprite can't be created the member stays null, and the next tap tries
    // again.
    m_EventPicture = picture;
}

// Steps normal, dimmed, no HUD and back to normal. The button is asked to pulse only in the dimmed
// mode, and with no map view the pulse is switched off.
void CZQHudInfoLayer::cycleMapMode()
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CZQBaseSpriteWnd* button = WndAtIndex(kMapMode);
    if (!view) {
        Action_ScaleBtn(button, false, kMapModePulse);
        return;
    }
    // A mode outside the three in the cycle matches no branch and is set again unchanged. EventPro
    // skips its own reset for this control, so the mode read here is the one before the tap.
    int mode = view->getCurrent_MapMode();
    if (mode == VAZPanZoomLayer::kModeNormal)
        mode = VAZPanZoomLayer::kModeDimmed;
    else if (mode == VAZPanZoomLayer::kModeDimmed)
        mode = VAZPanZoomLayer::kModeNoHud;
    else if (mode == VAZPanZoomLayer::kModeNoHud)
        mode = VAZPanZoomLayer::kModeNormal;
    view->setMapMode(mode);
    Action_ScaleBtn(button, mode == VAZPanZoomLayer::kModeDimmed, kMapModePulse);
}

// Does nothing without a map view or while a pet or object from the inventory is being placed. The
// redesign flag set here is also read by Autoset_QuestScroll_State, which then allows the quest
// completion to play while the HUD is hidden.
void CZQHudInfoLayer::enterEditMode()
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view || placingFromInventory(*view, true) || placingFromInventory(*view, false))
        return;
    view->setReDesign(true);
    view->setMapMode(VAZPanZoomLayer::kModeRedesign);
    auto& bar = hudApi().CSNGRedsignIconsWnd;
    if (bar.isVisible())
        bar.Action_ScaleBtn(true, kEditPulseDuration);
    if (auto* pets = static_cast<CZQPetMgr*>(view->getPetMgr()))
        pets->fnRedesignReturnPetSofa();
}

// Chooses one of three windows. An index of 0 opens the package window and ends the button's
// action; with any other index, fnBuffEndTimeCheck decides between the components window, when it
// is false, and the upgrade window, when it is true.
void CZQHudInfoLayer::landmarkBuff()
{
    UserData* record = playerRecord();
    if (!record)
        return;
    auto& shop = shopApi();
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const int lmi = record->getLMI();
    if (lmi == 0) {
        shop.VAZPackagePandentBWnd.fnPackagePandentB_Show(true, true);
        fnLandMarkBuffShopAction(false);
    } else if (!buffs->fnBuffEndTimeCheck()) {
        shop.VAZComponentsWnd.setShow(true, buffs->fnGetBuffData_At_Index(lmi), nullptr, nullptr);
    } else {
        shop.VAZPendantUpgradeWnd.fnPendantUpgradeShow(true, false);
    }
}

// Shared by the hotel button and the gacha sale banner. The checks run in order: the hotel must be
// on the map, the player's level must suffice, and then either its windows open or the map moves
// to it.
void CZQHudInfoLayer::petHotel(int control)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CSNGBaseMapMgr* map = view ? view->getMapMgr() : nullptr;
    const std::optional<MapObjectView> hotel = map ? map->getObject(kHotelType, kHotelSubtype, kHotelFrame)
                                                   : std::nullopt;
    if (!hotel)
        return;
    if (control == kPetHotel)
        fnPetHotelBtnAction(false);
    // Without object data the required level is 0.
    const int required = hotel->data ? hotel->data->getReqLevel() : 0;
    if (playerLevel() < required) {
        // If the text can't be formatted the level becomes an empty string, and the message ends
        // in a bare pair of brackets.
        const std::string level =
            formatChecked(text(kTextRequiredLevel), kTextBuffer, "hud hotel level", required).value_or(std::string());
        const std::string message = text(kTextHotelLevel) + "\n\n(" + level + ")";
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->VAZImageMessageBox(kPictureBoxHotel, message.c_str(), nullptr, nullptr);
        return;
    }
    // Only a build time of exactly 1 opens the windows. Any other value, or a missing info, falls
    // through to the map move. The gacha window opens after the hotel window, so both are
    // requested for the sale banner.
    if (hotel->info && hotel->info->getBuildTime() == 1) {
        petcareApi().CSNGPetHotelWnd.setShow_PetHotelWnd(true);
        if (control == kPetGachaSale)
            petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd(true, false);
        return;
    }
    if (!hotel->node || !hotel->node->getParent())
        return;
    // A node's position is in its parent's space, so the parent converts it. The offset brings a
    // point 130 above the hotel to the screen centre: on a 960 by 640 screen with the hotel at
    // (700, 200) it is 480 - 700 = -220 and 320 - 330 = -10.
    const engine::Point at = hotel->node->getParent()->convertToWorldSpace(hotel->node->getPosition());
    const engine::Size design = engine::Director::instance().getWinSize();
    view->MoveMap(kHotelMoveSeconds, {design.width * 0.5f - at.x, design.height * 0.5f - (at.y + kHotelLift)});
}

// The mark set by fnEventBannerImgChange is switched off at any level, before the level test.
// Level 7 is the first that opens the event; level 6 still gets the message.
void CZQHudInfoLayer::monthlyEvent()
{
    fnCompleteMonthlyMission(false);
    if (playerLevel() > kMonthlyLevel) {
        eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent(false, 0);
        return;
    }
    if (CZQWndControler* controller = CZQWndControler::sharedUIController())
        controller->VAZImageMessageBox(kPictureBoxPlain, text(kTextMonthlyLevel).c_str(), nullptr, nullptr);
}

// Signed in, it shows the leaderboard or the achievements at once. Otherwise it asks first, and
// the choice isn't passed on: googleLoginAnswer signs in but opens neither list.
void CZQHudInfoLayer::googlePlay(bool leaderboard)
{
    auto& game = appApi().CZQGameLayer;
    if (game.getIsGoogleLogin()) {
        game.setSleepModeTimeCal(true);
        if (leaderboard)
            setShowGoogleLeaderboard();
        else
            setShowGoogleAchive();
        return;
    }
    if (CZQWndControler* controller = CZQWndControler::sharedUIController())
        controller->VAZMessageBox(text(kTextGoogleTitle).c_str(), text(kTextGoogleAsk).c_str(), MSGBOX_YESNO, this,
                                  engine::callfuncND_selector(&CZQHudInfoLayer::googleLoginAnswer), 0, 0, nullptr,
                                  nullptr, nullptr);
}

void CZQHudInfoLayer::googleLoginAnswer(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    auto& game = appApi().CZQGameLayer;
    // The setting is written and flushed before either path below, because RestartApp would
    // otherwise run with the change still pending.
    game.setIsGoogleLogin(true);
    writeSetting(settings_keys::kIsLogin_GooglePlay, true);
    engine::SettingsStore::flushAllPending();
    // Without an account id the platform signs in at the next start.
    if (game.getGoogleId().empty()) {
        RestartApp();
        return;
    }
    engine::logLine("Option GoogleLogin _1");
    GooglesignIn();
    engine::logLine("Option GoogleLogin _2");
}

// Opens the shop at the first package that isn't bought and has at least one component of kind 10
// or higher; kind 9 is not enough. When none qualifies, nothing opens.
void CZQHudInfoLayer::packageShortcut()
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const int count = buffs->fnAvailabilityPackage(kTabPackage);
    for (int i = 0; i < count; ++i) {
        const tagPACKAGEINFO* package = buffs->fnGetPackage_to_Index(i, kTabPackage);
        if (!package)
            continue;
        if (package->bought != 0)
            continue;
        const bool worth = std::any_of(package->cells.begin(), package->cells.end(),
                                       [](const tagPACKAGECELL& cell) { return cell.kind > kShortcutKindAbove; });
        if (!worth)
            continue;
        shopApi().VAZInAppUINew.fnShowInApp(true, kTabPackage, true);
        // Package pages come after the buff pages, so the index is shifted by their count: package
        // 2 with 3 buff entries is page 5.
        shopApi().VAZInAppUINew.fnMovePackagePage(i + buffs->fnGetBuffDataCount());
        return;
    }
}
