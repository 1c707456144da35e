/*
 * Builds the HUD from its layout, keeps pointers to the controls it changes later and fills them
 * from the player's record. The child factory stores those pointers by control index, and
 * ReadScriptInfo uses them once the base class has read the layout, so nothing may touch them
 * earlier. A control can be absent, which is why each use tests its pointer first. Touches are
 * handed to the children from last to first, and small per-line arrays remember which quests have
 * been seen.
 */
#include "hud/CZQHudInfoLayer.h"

#include <algorithm>
#include <climits>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "guests/CZQAvataPhoto.h"
#include "hud/CSNGQuestIconItem.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// The HUD's tick: the overview's 0.5 s, not every frame.
constexpr float kTickSeconds = 0.5f;
// Gold labels shrink from a million, ribbon labels from a hundred.
constexpr int kGoldFontStep = 1000000;
constexpr int kCashFontStep = 100;
// A frame whose ratio to the design size differs by less than this keeps the HUD's scale.
constexpr float kAspectTolerance = 0.9f;
// Favour requests are shown out of this many.
constexpr int kFavourRequests = 5;
// The daily-mission button shows above this level, the attendance button above the second.
constexpr int kDailyLevel = 12;
constexpr int kAttendanceLevel = 2;
constexpr int kTwinkleZ = 1000;
constexpr const char* kTwinkle = "twinkle_icon_yellow.spr";
constexpr const char* kDefaultPortrait = "Data/images/aUI/profile_default_pic.png";

// Indices kept in fields by the child factory, per element kind.
constexpr int kKeptImages[] = {24, 25, 27, 32, 40, 66, 107, 110, 127, 152, 188, 207, 209, 230};
// An index needs both an entry here and a case in getReadChildWnd to reach its field; with only
// one of the two the control is made but not kept.
constexpr int kKeptLabels[] = {11, 12, 28, 51, 52, 56, 70, 73, 104, 121, 122, 129, 130, 192, 208, 210, 211};
constexpr int kKeptProgress[] = {49, 67, 126};

// The array's length is deduced, so the lists can grow without a count to maintain.
template <std::size_t N>
bool listed(const int (&list)[N], int index)
{
    return std::find(std::begin(list), std::end(list), index) != std::end(list);
}

// The record's values are unsigned but the labels take an int: 3000000000 becomes 2147483647
// instead of turning negative.
int clampedInt(uint32_t value) { return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value); }

} // namespace

// Null when the game layer has no user, so callers have to test the result.
UserData* CZQHudInfoLayer::playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// Without a record the level is 0, which lies below the thresholds that show the level-bound
// buttons.
int CZQHudInfoLayer::playerLevel()
{
    UserData* record = playerRecord();
    return record ? record->getLevel() : 0;
}

// Null and controls that are not labels are ignored, because the cast yields null for both.
void CZQHudInfoLayer::setLabelText(CZQBaseSpriteWnd* control, const std::string& text)
{
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(control))
        label->setString(text.c_str());
}

CZQHudInfoLayer::CZQHudInfoLayer() = default;
CZQHudInfoLayer::~CZQHudInfoLayer() = default;

CZQHudInfoLayer* CZQHudInfoLayer::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CZQHudInfoLayer>(WndSlot::HudInfoLayer) : nullptr;
}

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CZQHudInfoLayer::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = nullptr;
    switch (kind) {
    case WND_KIND_BUTTON: w = makeControl(kind); break;
    case WND_KIND_IMAGE: {
        if (index == kDropped)
            return nullptr;
        w = makeControl(kind);
        // Images off the list are still created and returned; they only get no field. The cast
        // below relies on makeControl building a CZQImageWnd for this kind.
        if (!listed(kKeptImages, index))
            break;
        auto* image = static_cast<CZQImageWnd*>(w);
        switch (index) {
        case kAvataBg: m_AvataImg = image; break;
        case kUserImg: m_UserImg = image; break;
        case kFavorImg: m_FavorImg = image; break;
        case kEventBtn: m_EventBtn = image; break;
        case kShopNew: m_ShopNewBtn = image; break;
        case kChatting: m_ChattingImg = image; break;
        case kDailyMission: m_DailyMissionBtn = image; break;
        case kAvataGrade: m_AvataUpGradeImg = image; break;
        case kMissionComplete: m_MissionCompleteImg = image; break;
        case kEventIcon: m_EventImage = image; break;
        case kLabGroup: m_LabGroupImg = image; break;
        case kPetGachaSale: m_PetGachaSale = image; break;
        case kPetGachaSaleMiniMap: m_PetGachaSaleMiniMap = image; break;
        case kEventTip: m_EventTipImage = image; break;
        default: break;
        }
        break;
    }
    case WND_KIND_LABELTTF: {
        w = makeControl(kind);
        if (!listed(kKeptLabels, index))
            break;
        auto* label = static_cast<CZQLabelTTFWnd*>(w);
        switch (index) {
        case kLabelGold: m_LabelGold = label; break;
        case kLabelCash: m_LabelCash = label; break;
        case kFavorText: m_FavorText = label; break;
        case kShopNewCount: m_ShopNewBtnCount = label; break;
        case kCafeName: m_Text_CafeName = label; break;
        case kLabelExp: m_LabelEXP = label; break;
        case kHpText: m_AvataHPText = label; break;
        case kHelpCount: m_EnableHelpCountLB = label; break;
        case kHpText2: m_AvataHPText2 = label; break;
        case kLabelLv: m_LabelLV = label; break;
        case kLabelLv2: m_LabelLV2 = label; break;
        case kMissionCount: m_MissionCountLB = label; break;
        case kMissionCount2: m_MissionCountLB2 = label; break;
        case kLabTimer: m_LabTimerLB = label; break;
        case kPetGachaSaleTime: m_PetGachaSaleTime = label; break;
        case kPetGachaRate: m_PetGachaDisCountRate = label; break;
        case kPetGachaRateBG: m_PetGachaDisCountRateBG = label; break;
        default: break;
        }
        break;
    }
    case WND_KIND_PROGRESS: {
        // Unlike images and labels, a progress bar that is not listed is not created at all.
        if (!listed(kKeptProgress, index))
            return nullptr;
        w = makeControl(kind);
        auto* bar = static_cast<CZQProgressWnd*>(w);
        // The last branch takes whatever listed index is left, so a fourth entry in kKeptProgress
        // would overwrite m_MissionProgress unless it gets a branch of its own.
        if (index == kProgressExp)
            m_ProgressExp = bar;
        else if (index == kHpProgress)
            m_AvataHPProgress = bar;
        else
            m_MissionProgress = bar;
        break;
    }
    case WND_KIND_SCROLLITEM:
        if (index != kQuestRow)
            return nullptr;
        w = new CSNGQuestIconItem();
        break;
    case WND_KIND_SCROLL_OPT:
        // Only the quest list and its row type are built here; other scroll elements of the layout
        // yield no control.
        if (index != kQuestList)
            return nullptr;
        w = makeControl(kind);
        m_QuestScrollWnd = static_cast<CZQScrollWnd_Optimization*>(w);
        break;
    default: return nullptr;
    }
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// Compares how much each axis was stretched, so a screen that is merely larger in the same
// proportions keeps scale 1. Only the axis stretched more is reduced. A 960 by 640 design on a
// 1920 by 1080 frame stretches by 2 and 1.6875, a ratio of 0.84375; that is 0.05625 under the
// tolerance, so x becomes 0.94375 and y stays 1.
engine::Point CZQHudInfoLayer::aspectScale(const engine::Size& design, const engine::Size& frame)
{
    engine::Point scale{1.0f, 1.0f};
    // Guards the divisions below; an unknown size leaves the HUD unscaled.
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0)
        return scale;
    const float a = frame.width / design.width;
    const float b = frame.height / design.height;
    if (a > b) {
        const float v = b / a;
        if (v < kAspectTolerance)
            scale.x = 1.0f - (kAspectTolerance - v);
    } else if (b > a) {
        const float v = a / b;
        if (v < kAspectTolerance)
            scale.y = 1.0f - (kAspectTolerance - v);
    }
    return scale;
}

bool CZQHudInfoLayer::ReadScriptInfo(const char* path)
{
    // Everything after this needs the controls, and a failed read also leaves the tick
    // unscheduled.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    UserData* record = playerRecord();
    // The record may be null here. setUserdata then does nothing, and the later uses in this
    // method test it themselves.
    setUserdata(record);

    engine::Director& director = engine::Director::instance();
    const engine::Size frame = director.getFrameSize();
    engine::logf("Screen Size Check = %f , %f", frame.width, frame.height);
    const engine::Point scale = aspectScale(director.getDesignResolutionSize(), frame);
    // 1 is the untouched starting value, so the exact comparison just skips an axis that needs no
    // change.
    if (scale.x != 1.0f)
        setScaleX(scale.x);
    if (scale.y != 1.0f)
        setScaleY(scale.y);

    if (CZQBaseSpriteWnd* achieve = WndAtIndex(kAchieve)) {
        if (CZQBaseSprite* twinkle = CZQBaseSprite::create(kTwinkle)) {
            twinkle->setAnchorPoint({0.5f, 0.5f});
            const engine::Size size = achieve->getContentSize();
            // The position is relative to the button: for an 80 by 60 button the twinkle's centre
            // lands on (40, 30). It starts hidden, and m_AchieveTwinkle keeps it reachable
            // afterwards.
            twinkle->setPosition(size.width / 2, size.height / 2);
            twinkle->setVisible(false);
            achieve->addChild(twinkle, kTwinkleZ);
            m_AchieveTwinkle = twinkle;
        }
    }

    schedule(engine::schedule_selector(&CZQHudInfoLayer::tick), kTickSeconds);

    if (m_UserImg)
        m_UserImg->setWndImagePNG(kDefaultPortrait, false);
    for (int hidden : {int{kAvataBg}, int{kShopNew}, int{kHidden59}, int{kChatting}})
        setShown(hidden, false);
    if (m_Text_CafeName && record)
        m_Text_CafeName->setString(record->getName().c_str());

    const int level = record ? record->getLevel() : 0;
    // The comparison is strict: at level 12 the button is still hidden, at 13 it shows.
    setShown(kDailyMission, level > kDailyLevel);
    setShown(kMagicCard, record && record->getMagicTime() == 1);
    setShown(kAvataGrade, false);
    setShown(kMenu, true);
    setShown(kMenuPanel, false);

    const int attendance = appApi().CZQGameLayer.getAttendanceKind();
    // This only ever hides the button; when the condition holds, its visibility stays as the
    // layout set it. Kind 2 at level 3 leaves it alone, while kind 2 at level 2 or kind 1 at any
    // level hides it.
    if (!((attendance == 2 || attendance == 3) && level > kAttendanceLevel))
        setShown(kAttendance, false);
    setShown(kPetHotel, questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == 0);
    setShown(kQuestList, false);

    setting_Package_Effect(true);
    fnLevelFiveBeforVisible(true);
    setShown(kEventTip, false);
    setShown(kHidden136, false);
    setScaleAction_OnOff(false);
    return true;
}

bool CZQHudInfoLayer::MessageProc(int message, const engine::Point& point)
{
    // A touch outside the layer is left unclaimed, so the caller can offer it elsewhere.
    if (!IsTouch(point))
        return false;
    // Works on a copy that holds a reference to each child: a handler may add or remove windows,
    // which must neither disturb the loop nor destroy a child still waiting its turn.
    std::vector<engine::RefPtr<CZQBaseSpriteWnd>> children;
    for (CZQBaseSpriteWnd* c : childWindows())
        children.emplace_back(c);
    // The last child is asked first, and the first one to accept the message ends the search.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CZQBaseSpriteWnd* c = it->get();
        // A hidden or disabled child does not swallow the touch; it passes on to the children
        // before it.
        if (c->isVisible() && c->getIsEnable() && c->MessageProc(message, point))
            return true;
    }
    return false;
}

// --- player values ---------------------------------------------------------------------------

void CZQHudInfoLayer::setUserdata(UserData* record)
{
    // Without a record the labels keep what they showed before.
    if (!record)
        return;
    if (m_LabelLV)
        m_LabelLV->setInt(record->getLevel());
    if (m_LabelLV2)
        m_LabelLV2->setInt(record->getLevel());
    if (m_LabelEXP)
        m_LabelEXP->setString(engine::formatString("%d", clampedInt(record->getEXP())).c_str());
    if (m_ProgressExp)
        m_ProgressExp->setProgressPercent(static_cast<float>(record->getEXP()));
    // Clamped once up front, so the font size and the printed number are derived from the same
    // value.
    const int gold = clampedInt(record->getGold());
    const int cash = clampedInt(record->getCash());
    if (m_LabelGold) {
        // The font is fitted to the number first, then the number is written.
        m_LabelGold->fnResizeFontSize(gold, kGoldFontStep);
        m_LabelGold->setInt(gold);
    }
    if (m_LabelCash) {
        m_LabelCash->fnResizeFontSize(cash, kCashFontStep);
        m_LabelCash->setInt(cash);
    }
    if (m_EnableHelpCountLB)
        m_EnableHelpCountLB->setString(
            engine::formatString("%d/%d", socialApi().CZQFavorInfoAdmin.fnFavorReqCount(), kFavourRequests).c_str());
}

// --- quest bookkeeping -----------------------------------------------------------------------

int CZQHudInfoLayer::getSeenQuestIndex(int line) const
{
    // A line out of range reads as 0, which a caller cannot tell from a stored 0.
    return line >= 0 && line < kVillageLines ? m_SeenQuestIndex[static_cast<std::size_t>(line)] : 0;
}

void CZQHudInfoLayer::setSeenQuestIndex(int line, int index)
{
    // Writes outside the village lines are dropped silently, matching the bounds of the getter.
    if (line >= 0 && line < kVillageLines)
        m_SeenQuestIndex[static_cast<std::size_t>(line)] = index;
}

bool CZQHudInfoLayer::getSeenSubComplete(int line, int sub) const
{
    // Both indices are checked before the nested array is touched; anything outside counts as not
    // seen.
    if (line < 0 || line >= kVillageLines || sub < 0 || sub >= kSubQuests)
        return false;
    return m_SeenSubComplete[static_cast<std::size_t>(line)][static_cast<std::size_t>(sub)];
}

void CZQHudInfoLayer::setSeenSubComplete(int line, int sub, bool seen)
{
    // Also takes false, so a mark can be withdrawn. A pair out of range is ignored, and reading it
    // back still gives false.
    if (line >= 0 && line < kVillageLines && sub >= 0 && sub < kSubQuests)
        m_SeenSubComplete[static_cast<std::size_t>(line)][static_cast<std::size_t>(sub)] = seen;
}
