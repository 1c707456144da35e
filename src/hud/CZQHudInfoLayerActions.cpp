// The own-cafe and friend-visit layouts, the attention pulses, the portrait and the banners the
// HUD's owners switch.
#include "hud/CZQHudInfoLayer.h"

#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQAvata.h"
#include "guests/CZQAvataPhoto.h"
#include "guests/GuestsApi.h"
#include "net/ServerTime.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The children setFriendInfo shows on the own map and hides on a friend's.
constexpr int kOwnMapControls[] = {2,   3,   4,   5,   7,   9,   16,  17,  21,  24,  27,  35,  36,  37,  45,  49,  50,
                                   53,  60,  67,  68,  69,  70,  74,  81,  100, 104, 105, 106, 120, 121, 122, 134, 135,
                                   140, 144, 147, 161, 165, 177, 179, 181, 182, 183, 185, 186, 188, 194, 206, 207, 231};
// The buttons shown before level five while no tutorial quest runs.
constexpr int kLevelFiveControls[] = {37, 45, 75, 161, 165, 177};
// Billboard kinds in the order they are checked; a kind that answers this is ready to open.
constexpr int kBillboardKinds[] = {5, 3, 2, 8, 6, 4, 7, 1};
constexpr int kBillboardReady = 4;
constexpr float kBillboardPulseGrow = 0.2f;
// Landmark-buff pulse at exactly this level; daily button above 12; grade badge from 21; the
// monthly event above 6; the attendance button above 2.
constexpr int kLandmarkBuffLevel = 13;
constexpr int kDailyLevel = 12;
constexpr int kGradeLevel = 21;
constexpr int kMagicLevel = 6;
constexpr int kAttendanceLevel = 2;
// The map-mode pulse.
constexpr float kViewPulseScale = 1.1f;
constexpr float kViewPulseSeconds = 0.2f;
// One pulse of the map-mode button lasts 0.7 s: 0.2 s up to 1.1, 0.2 s back to 1.0 and this 0.3 s
// rest.
constexpr float kViewPulseWait = 0.3f;
constexpr float kPulseDuration = 3.0f;
constexpr float kAttentionGrow = 0.2f;
// The portrait: the background's scale, the photo's placement inside control 25.
constexpr const char* kPortraitBg = "Data/images/aUI/avata_bg.png";
constexpr float kPortraitBgScale = 86.0f;
constexpr uint16_t kPortraitParts[] = {24, 25, 20, 26, 23, 22, 21};
constexpr float kPhotoRightOffset = 5.0f;
constexpr float kPhotoY = -85.0f;
constexpr int kClipX = 5;
// The package effect: its place over control 77 and its turn.
constexpr const char* kPackageEffectSprite = "main_package_eff.spr";
constexpr float kPackageEffectDx = -3.0f;
constexpr float kPackageEffectDy = 14.0f;
constexpr float kPackageEffectScale = 0.95f;
// Time for a third of a turn. setting_Package_Effect chains three of these, so a full turn takes
// 1.65 s.
constexpr float kPackageTurnSeconds = 0.55f;
// The cafe-event icon's sprites.
constexpr const char* kDropIcon = "drop_icon.spr";
constexpr const char* kMedalIcon = "icon_medal_a.spr";
constexpr const char* kPetEventIcon = "hud_event_icon_%d.spr";
// setting_EventImage keeps this event type off the cafe-event icon; fnEventPetGachaSale shows it
// on the sale banner instead.
constexpr int kPetGachaSaleType = 13;
constexpr std::size_t kTextBuffer = 256;

bool tutorialRuns() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0; }

} // namespace

// --- own cafe and friend visit ---------------------------------------------------------------

void CZQHudInfoLayer::setFriendInfo(bool friendMap)
{
    // The order of steps matters here. The loop over the children sets a coarse visibility for
    // everything in kOwnMapControls, and the steps after it correct single controls by sale, level
    // or avatar state. Moving one of them above the loop would let the loop overwrite it.
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CZQBaseSpriteWnd* mapMode = WndAtIndex(kMapMode);
    if (friendMap) {
        Action_ScaleBtn(mapMode, false, kPulseDuration);
    } else {
        // Without a map view the mode counts as 0, which stops the pulse. On the own map the
        // button pulses in modes 1 and 2 only.
        const int mode = view ? view->getCurrent_MapMode() : 0;
        Action_ScaleBtn(mapMode, mode == 1 || mode == 2, kPulseDuration);
    }
    for (CZQBaseSpriteWnd* child : childWindows()) {
        // Tag 0 marks pictures rather than layout controls, so such children keep the visibility
        // their owners gave them.
        if (child->getTag() == 0)
            continue;
        if (std::find(std::begin(kOwnMapControls), std::end(kOwnMapControls), child->getIndex()) !=
            std::end(kOwnMapControls))
            child->setVisible(!friendMap);
    }
    // The loop has just shown this banner on the own map, so it is hidden again unless a sale has
    // at least one second left. With a start of 1000 and a time of 600 the end is 1600: at 1599
    // the banner stays, at 1600 it goes. The sum is made in 64 bits so that it cannot overflow.
    if (CZQBaseSpriteWnd* sale = WndAtIndex(kTimeSale)) {
        CZQTimer* clock = CZQTimer::getShareLocalizaion();
        const std::optional<TimeSaleInfo>& current = clock->getCurrentSale();
        const int64_t end = int64_t{clock->getSaleStart()} + (current ? int64_t{current->time} : 0);
        if (!current || end - int64_t{server_time::serverNow()} < 1)
            sale->setVisible(false);
    }
    if (friendMap) {
        // The quest list is not in kOwnMapControls, so both branches have to handle it themselves.
        setShown(kQuestList, false);
        m_bNoneEffectQuest = true;
    } else {
        setting_VillageQuestScroll();
        CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
        // Must follow the loop, which shows the billboard button on the own map whatever the
        // avatar's state. With no avatar window, or none that reports an open NPC, this hides it
        // again.
        setScaleAction_OnOff(avatar && avatar->get_Do_OpenNpc());
    }
    // Of the controls this sets, only kPackage is missing from the loop's list. During a tutorial
    // quest the call changes nothing, so kPackage then keeps its state.
    fnLevelFiveBeforVisible(!friendMap);

    UserData* record = playerRecord();
    const int level = record ? record->getLevel() : 0;
    // Up to level 12 the daily button is left as it is, neither shown nor hidden. The magic-card
    // button below follows the same pattern with its own conditions.
    if (level > kDailyLevel)
        setShown(kDailyMission, !friendMap);
    if (level > kMagicLevel && record && record->getMagicTime() == 1)
        setShown(kMagicCard, !friendMap);
    const int attendance = appApi().CZQGameLayer.getAttendanceKind();
    // Replaces what the loop set for this button: the own map alone is not enough, it also takes
    // attendance kind 2 or 3 and level 3 or higher.
    setShown(kAttendance, (attendance == 2 || attendance == 3) && level > kAttendanceLevel && !friendMap);
    setShown(kHidden136, false);
}

// Sets the map-mode button's frame and restarts or ends its pulse. Each call first returns the
// button to its layout values, because a pulsing call moves its anchor and position; without that
// reset, repeated calls would push the button further away each time.
void CZQHudInfoLayer::setViewIcon(int frame, bool pulse)
{
    CZQBaseSpriteWnd* button = WndAtIndex(kMapMode);
    setShown(kMapModeMark, pulse);
    if (!button)
        return;
    // A negative frame becomes 0 here, since the cast to unsigned would turn -1 into a huge frame
    // number.
    button->ChangeFrame(static_cast<unsigned>(std::max(frame, 0)));
    // The old pulse repeats forever, so it has to stop before the scale is restored or it would
    // overwrite it.
    button->stopAllActions();
    const stWndInfo* info = button->getWindInfo();
    if (info) {
        button->setAnchorPoint({0, 1});
        button->setPosition(info->PosX, info->PosY);
        button->setScaleX(info->ScaleX);
        button->setScaleY(info->ScaleY);
    }
    if (!pulse)
        return;
    // Scaling works around the anchor, so the anchor moves from the top left corner to the centre
    // and the position moves by half the size to keep the button in place. At a HUD scale of 1, an
    // 80 by 60 button shifts 40 to the right and 30 down.
    const engine::Size size = button->getContentSize();
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(button->getPositionX() + size.width * getScaleX() / 2,
                        button->getPositionY() - size.height * getScaleY() / 2);
    using namespace engine;
    button->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kViewPulseSeconds, kViewPulseScale),
                                                             ScaleTo::create(kViewPulseSeconds, 1.0f),
                                                             DelayTime::create(kViewPulseWait))));
}

// --- attention pulses ------------------------------------------------------------------------

void CZQHudInfoLayer::Action_ScaleBtn(CZQBaseSpriteWnd* window, bool on, float unused)
{
    (void)unused;
    // The controller's pulse is this one: stop, back to the layout, then grow by 0.2 and back.
    CZQWndControler::Action_ScaleBtn(window, on, 0, kAttentionGrow);
}

// Pulses the expert-collection button and runs its twinkle with it. The twinkle is hidden as well
// as stopped, so no halted frame stays on the button; until it has been made, only the pulse
// changes.
void CZQHudInfoLayer::setAction_Achieve(bool on)
{
    Action_ScaleBtn(WndAtIndex(kAchieve), on, kPulseDuration);
    if (!m_AchieveTwinkle)
        return;
    if (on)
        m_AchieveTwinkle->StartAnimation();
    else
        m_AchieveTwinkle->StopAnimation();
    m_AchieveTwinkle->setVisible(on);
}

void CZQHudInfoLayer::fnLandMarkBuffShopAction(bool on)
{
    UserData* record = playerRecord();
    if (record && record->getLMI() == 0 && record->getLevel() == kLandmarkBuffLevel)
        Action_ScaleBtn(WndAtIndex(kPendant), on, kPulseDuration);
}

void CZQHudInfoLayer::fnCompleteDailyMission(bool on)
{
    if (m_DailyMissionBtn)
        Action_ScaleBtn(m_DailyMissionBtn, on, kPulseDuration);
}

void CZQHudInfoLayer::fnCompleteMonthlyMission(bool on)
{
    if (CZQBaseSpriteWnd* button = WndAtIndex(kMonthly))
        Action_ScaleBtn(button, on, kPulseDuration);
}

// The level limit comes from the hotel's object data. If that says 10, a level 9 player gets no
// change and a level 10 player does; missing object data also leaves the button alone.
void CZQHudInfoLayer::fnPetHotelBtnAction(bool on)
{
    CZQBaseSpriteWnd* button = WndAtIndex(kPetHotel);
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    ObjData* hotel = objects ? objects->FindObjData(kHotelType, kHotelSubtype, kHotelFrame) : nullptr;
    if (button && hotel && hotel->getReqLevel() <= playerLevel())
        Action_ScaleBtn(button, on, kPulseDuration);
}

// Tests for a tutorial quest and not for a level. While one runs, the call neither shows nor hides
// anything, so the buttons keep their state.
void CZQHudInfoLayer::fnLevelFiveBeforVisible(bool show)
{
    if (tutorialRuns())
        return;
    for (int index : kLevelFiveControls)
        setShown(index, show);
}

// Shows and pulses the NPC billboard button, or hides it with its indicator. Switching on does not
// bring the indicator back; only the button and the frame's picture are set.
void CZQHudInfoLayer::setScaleAction_OnOff(bool on)
{
    CZQBaseSpriteWnd* button = WndAtIndex(kBillboard);
    if (!on) {
        if (m_FriendlnessIndicator)
            m_FriendlnessIndicator->setVisible(false);
        if (button) {
            button->setVisible(false);
            CZQWndControler::Action_ScaleBtn(button, false, 0, kBillboardPulseGrow);
        }
        return;
    }
    if (button) {
        button->setVisible(true);
        CZQWndControler::Action_ScaleBtn(button, true, 0, kBillboardPulseGrow);
    }
    CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
    CZQBaseSpriteWnd* frame = WndAtIndex(kBillboardFrame);
    if (!avatar || !frame)
        return;
    // The loop runs to the end, so the last ready kind in the list decides the picture. With kinds
    // 5 and 7 ready, frame 4 is set first and frame 6 remains. Kinds count from 1 and frames from
    // 0; with none ready the old picture stays.
    for (int kind : kBillboardKinds)
        if (avatar->fnBillBoardMountCheck(kind) == kBillboardReady)
            frame->ChangeFrame(static_cast<unsigned>(kind - 1));
}

void CZQHudInfoLayer::setVisible_DailyBtn(bool show)
{
    // The same limit as in setFriendInfo, written differently: level >= 13 here, level > 12 there.
    // Change both together.
    if (playerLevel() >= kLandmarkBuffLevel)
        setShown(kDailyMission, show);
}

void CZQHudInfoLayer::setVisible_EventBtn(bool show)
{
    // The event button has no place on this HUD: it stays hidden whatever is asked.
    (void)show;
    setShown(kEventButton, false);
}

void CZQHudInfoLayer::setVisible_AvataUpgradeIcon(bool show)
{
    // Below level 21 the badge is left untouched, even when asked to hide.
    if (playerLevel() < kGradeLevel || !m_AvataUpGradeImg)
        return;
    m_AvataUpGradeImg->setVisible(show);
    Action_ScaleBtn(m_AvataUpGradeImg, show, kPulseDuration);
}

void CZQHudInfoLayer::Banner_Controll(bool show)
{
    // A request to hide always takes effect, while a request to show turns into hiding during a
    // tutorial quest.
    setShown(kInAppBonus, show && !tutorialRuns());
}

void CZQHudInfoLayer::fnMinimapDot(bool on) { setShown(kMiniMapDot, on); }

// --- portrait --------------------------------------------------------------------------------

void CZQHudInfoLayer::fnChangeMyPhoto()
{
    if (!m_UserImg)
        return;
    // Clears the frame's picture before the portrait is built again. The photo is attached with
    // the same tag, so this can detach it; m_DumyAvata keeps it alive for the addChild below.
    m_UserImg->removeChildByTag(WND_TAG_IMAGE, true);
    if (m_AvataImg) {
        m_AvataImg->setWndImagePNG(kPortraitBg, false);
        if (CZQBaseSprite* bg = m_AvataImg->getWndSprite())
            bg->setScale(kPortraitBgScale);
        m_AvataImg->setVisible(true);
    }
    // With no avatar, or one of another class, the cast gives null and the photo keeps the looks
    // it already has.
    auto* avatar = dynamic_cast<CZQAvata*>(guestsApi().CZQGuestMgr.getAvata());
    if (!m_DumyAvata)
        m_DumyAvata = engine::create<CZQAvataPhoto>();
    if (avatar)
        for (uint16_t part : kPortraitParts)
            m_DumyAvata->ChangeLooks(part, avatar->getLooks(part), true);
    // Sorting comes after all parts are changed, so that it works on the final set.
    m_DumyAvata->fnZSort();
    // A photo still on the frame has just been refreshed in place. Its position and clipping hold,
    // and adding it a second time must be avoided.
    if (m_DumyAvata->getParent() == m_UserImg)
        return;
    const engine::Size size = m_UserImg->getContentSize();
    // A frame 100 wide puts the photo at x 55. The y is negative, so the photo's origin lies below
    // the frame's lower edge, and the clipping set below confines what is drawn.
    m_DumyAvata->setPosition(size.width / 2 + kPhotoRightOffset, kPhotoY);
    m_DumyAvata->setScale(1.0f);
    m_UserImg->addChild(m_DumyAvata.get(), 0, 0);
    m_UserImg->fnSetClipping(kClipX, 0, static_cast<int>(size.width), static_cast<int>(size.height), false, nullptr,
                             nullptr, nullptr);
}

// --- banners ---------------------------------------------------------------------------------

void CZQHudInfoLayer::setting_Package_Effect(bool on)
{
    // The effect is made on the first call that finds both controls, even a call that switches it
    // off. The member is set only after placement, so a failed attempt leaves it null and the next
    // call tries again.
    if (!m_PackageEffect) {
        CZQBaseSprite* effect = CZQBaseSprite::create(kPackageEffectSprite);
        if (!effect)
            return;
        CZQBaseSpriteWnd* banner = WndAtIndex(kPackageBanner);
        CZQBaseSpriteWnd* holder = WndAtIndex(kPackageEffect);
        if (!banner || !holder)
            return;
        effect->setAnchorPoint({0.5f, 0.5f});
        holder->addChild(effect, static_cast<int>(banner->getChildrenCount()), 0);
        const engine::Size size = banner->getContentSize();
        // The centre comes from the banner, though the effect hangs on the holder. For a banner of
        // 100 by 80 the shift is 47 (50 - 3) and 54 (40 + 14).
        effect->setPosition(effect->getPositionX() + size.width / 2 + kPackageEffectDx,
                            effect->getPositionY() + size.height / 2 + kPackageEffectDy);
        effect->setScale(kPackageEffectScale);
        m_PackageEffect = effect;
    }
    m_PackageEffect->setVisible(on);
    // Stopping first keeps repeated calls with on set from stacking several endless turns on one
    // sprite.
    m_PackageEffect->stopAllActions();
    if (!on)
        return;
    using namespace engine;
    // Three steps of 120 degrees make the direction clear. A single turn to the absolute angle 360
    // could end where it began without visible movement.
    m_PackageEffect->runAction(RepeatForever::create(Sequence::create(RotateTo::create(kPackageTurnSeconds, 120),
                                                                      RotateTo::create(kPackageTurnSeconds, 240),
                                                                      RotateTo::create(kPackageTurnSeconds, 360))));
}

// Fills the cafe-event icon from one of two sources. A running event other than the gacha sale
// wins; otherwise the pet-matching bonus is used, and without one the icon is hidden. Both filled
// cases meet at the end, where the icon is shown.
void CZQHudInfoLayer::setting_EventImage()
{
    auto& events = eventsApi().CSNGEventMgr;
    const std::optional<CafeEventRecord> current = events.getCurrentEvent();
    CZQBaseSpriteWnd* picture = WndAtIndex(kEventPicture);
    if (current && current->type != kPetGachaSaleType) {
        const char* sprite = kDropIcon;
        unsigned frame = 0;
        // Types not listed here, type 2 among them, use frame 0 of the drop icon. Type 11 changes
        // the sprite and keeps frame 0.
        switch (current->type) {
        case 10: frame = 17; break;
        case 11: sprite = kMedalIcon; break;
        case 12: frame = 20; break;
        default: break;
        }
        if (picture)
            picture->setWndImage(sprite, frame, true);
        std::string bonus;
        // Type 2 holds a fraction: 0.5 reads "+50%". Other types are multipliers, and the first
        // decimal decides the format: 1.5 gives 15, whose remainder 5 selects "x1.5", while 2.0
        // gives 20 with remainder 0 and reads "x2".
        if (current->type == 2)
            bonus = engine::formatString("+%d%%", static_cast<int>(current->value * 100));
        else if (static_cast<int>(current->value * 10) % 10 != 0)
            bonus = engine::formatString("x%1.1f", static_cast<double>(current->value));
        else
            bonus = engine::formatString("x%d", static_cast<int>(current->value));
        setLabelText(WndAtIndex(kEventBonus), bonus);
        setLabelText(WndAtIndex(kEventBonus2), bonus);
        setLabelText(WndAtIndex(kEventText1), current->text1);
        setLabelText(WndAtIndex(kEventText2), current->text2);
    } else {
        if (current && current->type == kPetGachaSaleType)
            if (CZQWndControler* controller = CZQWndControler::sharedUIController())
                controller->fnPlumpAction(m_PetGachaSaleMiniMap, true);
        const float bonus = events.fnPetMatchingEventCheck();
        // A bonus of 1 or less means no pet-matching event. The return is needed because the last
        // lines of the method would show the icon again.
        if (bonus <= 1.0f) {
            if (m_EventImage)
                m_EventImage->setVisible(false);
            return;
        }
        const int kind = events.getPetKind();
        if (picture)
            picture->setWndImage(engine::formatString(kPetEventIcon, kind).c_str(), 0, true);
        const std::string rate = engine::formatString("+%d%%", static_cast<int>(bonus * 100));
        setLabelText(WndAtIndex(kEventBonus), rate);
        setLabelText(WndAtIndex(kEventBonus2), rate);
        setLabelText(WndAtIndex(kEventText1), text(kTextPetMatching));
        CZQPetData* pets = CZQPetData::_sm_SharedPetData;
        PetData* pet = pets ? pets->getPetData_SubSpecies(kind) : nullptr;
        // An unknown pet gives an empty name, and a text that fails the format check becomes an
        // empty label. The name has its own variable so that its characters outlive the formatting
        // call.
        const std::string name = pet ? pet->getName() : std::string();
        setLabelText(WndAtIndex(kEventText2),
                formatChecked(text(kTextPetMatchingPet), kTextBuffer, "hud pet-matching text", name.c_str())
                    .value_or(std::string()));
    }
    if (m_EventImage)
        m_EventImage->setVisible(true);
}

// Shows the gacha-sale banner and its minimap mark only when all conditions hold: own map, a
// running event of the sale type, time not yet past the end, and a discount of at least one
// percent. The flag starts false, so any failed condition hides both.
void CZQHudInfoLayer::fnEventPetGachaSale()
{
    bool on = false;
    const std::optional<CafeEventRecord> current = eventsApi().CSNGEventMgr.getCurrentEvent();
    if (!appApi().CZQGameLayer.getisFriendMap() && current && current->type == kPetGachaSaleType) {
        const int64_t left = server_time::remaining(server_time::serverNow(), current->end);
        // The discount is a fraction cut to whole percent: 0.5 becomes 50, and anything under 0.01
        // becomes 0 and keeps the banner hidden.
        const int rate = static_cast<int>(eventsApi().CSNGEventMgr.fnPetHotelGachaSaleEventCheck() * 100);
        if (left >= 0 && rate >= 1) {
            on = true;
            if (m_PetGachaSaleTime)
                m_PetGachaSaleTime->setString(countdownText(left, kCountdownEvent).c_str());
            const std::string shown = engine::formatString("%d%%", rate);
            for (int index : {int{kPetGachaRate}, int{kPetGachaRateBG}, int{kPetGachaRate3}, int{kPetGachaRate4}})
                setLabelText(WndAtIndex(index), shown);
        }
    }
    // Visibility is touched only when it differs, so repeated calls in an unchanged state do not
    // set it again.
    if (m_PetGachaSale && m_PetGachaSale->isVisible() != on)
        m_PetGachaSale->setVisible(on);
    if (m_PetGachaSaleMiniMap && m_PetGachaSaleMiniMap->isVisible() != on)
        m_PetGachaSaleMiniMap->setVisible(on);
    // Both pet-hotel windows are called whether the sale is on or not, so they are also reached
    // once it has ended.
    petcareApi().CSNGPetHotelGachaWnd.fnPetGachaSale();
    petcareApi().CSNGPetHotelWnd.fnPetGachaSale();
}
