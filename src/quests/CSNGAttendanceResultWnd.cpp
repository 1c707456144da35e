/*
 * Shows the page of daily gifts with the current day stamped, and on closing brings back the HUD
 * and continues the login flow as the opener asked. setshow_AttendanceResultWnd takes kind and day
 * from the game layer, lets setting_Page fill each day through setting_ItemImage, and then sets
 * stamps and frames. The close button goes through EventPro back into setshow_AttendanceResultWnd
 * and on to runCloseSteps. That step reads m_keepHud and m_resumeFlow, which the opening call has
 * to store first; a player at the lowest level reaches it without seeing the page.
 */
#include "quests/CSNGAttendanceResultWnd.h"

#include <iterator>

#include "app/AppApi.h"
#include "data/CLoadData.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/WorldApi.h"

namespace {

constexpr int kLastDay = 7;
// A player of this level or lower never sees the page: its close steps run at once.
constexpr int kNoPageLevel = 1;
// The package offer greets a resumed login at this level.
constexpr int kPackageLevel = 8;
// The review prompt's levels: 7, and above 10.
constexpr int kReviewLevel = 7;
// Up to this level the quest and story updates run on closing, with level 7 as the exception;
// above it the review prompt may take their place.
constexpr int kQuestLevelMax = 10;
constexpr float kStampScale = 4.0f;
constexpr float kStampDelay = 1.0f;

// Gift kinds (ePACKAGE_COMPONENTS_TYPE) by their icon.
constexpr uint32_t kGiftObject = 0;
constexpr uint32_t kGiftBillboardFirst = 201;
constexpr uint32_t kGiftBillboardLast = 208;
constexpr uint32_t kGiftDecorFirst = 300;
constexpr uint32_t kGiftDecorLast = 399;
constexpr uint32_t kGiftPetLook = 400;
// One gift kind's icon: the kind is compared with GiftType, and the frame is picked from the named
// sprite.
struct DropFrame {
    uint32_t kind;
    const char* file;
    unsigned frame;
};
constexpr DropFrame kDropFrames[] = {{1, "drop_icon.spr", 8}, {2, "drop_icon.spr", 0}, {3, "icon_stamp_a.spr", 0},
                                     {4, "drop_icon.spr", 18}, {5, "drop_icon.spr", 19}};
// The decor gifts' frames are of this object's sprite.
constexpr int kDecorType = 71;
constexpr int kDecorSubtype = 1;
// Goods keep their own picture; other objects have an icon form of their sprite.
constexpr int kGoodsType = 9;
// A pet look names its part as species + this.
constexpr int kPetLookPartBase = 19;
constexpr int kPetLookFrame = 1;
constexpr const char* kNoObject = "Type%d subType%d Frame%d \nObjectData.xml no data";
constexpr const char* kNoSprite = "Type%d subType%d Frame%d \nObjectData.xml no data  ";
constexpr const char* kNoDecorSprite = "Type%d subType%d Frame%d 에 해당하는 \nObjectData.xml에 데이타가 없습니다.  ";

// Days count from 1, so day 1 already lies one full step past the base; the base is not itself a
// day's control.
int dayIndex(int base, int day) { return base + CSNGAttendanceResultWnd::kDayStep * day; }

void missing(const char* pattern, const DAILYGIFEINFO& g)
{
    // If the text cannot be formatted the box still opens, with an empty body.
    const std::string body = formatChecked(pattern, 256, "gift icon message", int{g.Type}, int{g.SubType}, int{g.Frame})
                                 .value_or(std::string());
    CZQWndControler::messageBoxText(text(CSNGAttendanceResultWnd::kTextMissingTitle), body);
}

// Puts "_icon" before the extension, so "sofa.spr" becomes "sofa_icon.spr". Goods, names that
// already contain "_icon" and names without ".spr" come back unchanged.
std::string iconFormOf(std::string file, int type)
{
    if (file.empty() || type == kGoodsType || file.find("_icon") != std::string::npos)
        return file;
    if (const std::size_t dot = file.rfind(".spr"); dot != std::string::npos)
        file.replace(dot, 4, "_icon.spr");
    return file;
}

void frameOf(CZQBaseSpriteWnd* w, unsigned frame)
{
    if (w)
        w->ChangeFrame(frame);
}

} // namespace

CSNGAttendanceResultWnd::CSNGAttendanceResultWnd() = default;
CSNGAttendanceResultWnd::~CSNGAttendanceResultWnd() = default;

CSNGAttendanceResultWnd* CSNGAttendanceResultWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAttendanceResultWnd>(WndSlot::AttendanceResultWnd) : nullptr;
}

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGAttendanceResultWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGAttendanceResultWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Calls the node's own version directly, so hiding the fresh layout runs no override of
    // setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening ---------------------------------------------------------------------------------

void CSNGAttendanceResultWnd::setshow_AttendanceResultWnd(bool show, int, bool keepHud, bool resumeFlow)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // At this level both opening and closing calls end here. The flags are stored first because
    // runCloseSteps reads them from the members, not from the arguments.
    if (playersvc::playerLevel() <= kNoPageLevel) {
        m_keepHud = keepHud;
        m_resumeFlow = resumeFlow;
        runCloseSteps();
        return;
    }
    if (!show) {
        setVisible(false);
        // Closing uses the flags saved at opening; the keepHud and resumeFlow passed with show
        // false are ignored on this path.
        runCloseSteps();
        return;
    }
    m_keepHud = keepHud;
    m_resumeFlow = resumeFlow;
    setVisible(true);
    m_kind = appApi().CZQGameLayer.getAttendanceKind();
    m_day = appApi().CZQGameLayer.getAttendanceIndex();
    // The gifts are filled in before the stamps and frames below are set for the current day.
    for (int day = 1; day <= kDays; ++day)
        setting_Page(m_kind, day);
    // On day 3, days 1 and 2 are stamped, the stamp of day 3 drops in, 4 to 6 have none, and only
    // day 3's background gets frame 1. A day outside 1 to 7 leaves stamps and frames untouched.
    if (m_day >= 1 && m_day < kLastDay) {
        for (int d = 1; d < kLastDay; ++d) {
            CZQBaseSpriteWnd* stamp = WndAtIndex(dayIndex(kDayStamp, d));
            if (d < m_day)
                setShown(dayIndex(kDayStamp, d), true);
            else if (d == m_day)
                stampLands(stamp);
            else
                setShown(dayIndex(kDayStamp, d), false);
            frameOf(WndAtIndex(dayIndex(kDayBack, d)), d == m_day ? 1 : 0);
        }
        frameOf(WndAtIndex(kLastBox), 0);
        // The page may have been open on day 7 before, so the last stamp is hidden explicitly.
        setShown(kLastStamp, false);
    } else if (m_day == kLastDay) {
        // Day 7 has its own box and stamp instead of a place in the row, so the loop below covers
        // days 1 to 6, all of them past.
        frameOf(WndAtIndex(kLastBox), 1);
        for (int d = 1; d < kLastDay; ++d) {
            setShown(dayIndex(kDayStamp, d), true);
            frameOf(WndAtIndex(dayIndex(kDayBack, d)), 0);
        }
        stampLands(WndAtIndex(kLastStamp));
    }
    const bool newPlayer = m_kind == kNewPlayerKind;
    setShown(kNewPlayerMark, newPlayer);
    setLabel(kCaption, newPlayer ? kTextNewPlayerCaption : kTextCaption);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController()) {
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        // The dimmed backdrop goes back beneath the page.
        ctrl->isMessageType_Visible();
    }
}

// Plays the drop of today's stamp. It stays hidden for a second, appears at four times its size,
// shrinks to 0.8 in 0.4 seconds and settles at 1.0 after three 0.2 second steps, 2 seconds in all.
void CSNGAttendanceResultWnd::stampLands(CZQBaseSpriteWnd* stamp)
{
    if (!stamp)
        return;
    // Stops a drop still running from an earlier opening, which would otherwise compete with the
    // new one over scale and visibility.
    stamp->stopAllActions();
    stamp->setVisible(false);
    // Anchored at its centre where the layout put it.
    const engine::Size size = stamp->getContentSize();
    // Read before the anchor changes, since the shift below needs the old value. On a repeated
    // opening it is already 0.5, the shift is 0, and the stamp does not wander.
    const engine::Point anchor = stamp->getAnchorPoint();
    stamp->setAnchorPoint({0.5f, 0.5f});
    // Makes up for the new anchor: a stamp 40 wide at scale 1 with anchor x 0 moves right by 40 *
    // 0.5 = 20 and so stays in place on screen.
    stamp->setPosition(stamp->getPositionX() + size.width * (0.5f - anchor.x) * stamp->getScaleX(),
                       stamp->getPositionY() + size.height * (0.5f - anchor.y) * stamp->getScaleY());
    // Set after the position, whose calculation reads the current scale; at four times the size
    // the shift would be four times too large.
    stamp->setScale(kStampScale);
    using namespace engine;
    stamp->runAction(Sequence::create(DelayTime::create(kStampDelay), Show::create(), ScaleTo::create(0.4f, 0.8f),
                                      ScaleTo::create(0.2f, 1.0f), ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f)));
}

// Fills one day's controls with the gifts of the given kind. Days 1 to 6 have one icon each, day 7
// has a single or a double layout, and other days are ignored.
void CSNGAttendanceResultWnd::setting_Page(int kind, int day)
{
    // Without the mascot window the list from an earlier call is kept.
    if (CSNGAttendanceWnd* mascot = CSNGAttendanceWnd::shared())
        m_gifts = mascot->getGifts();
    if (day >= 1 && day < kLastDay) {
        for (const DAILYGIFEINFO& g : m_gifts) {
            // If several gifts match the same day, each overwrites the icon and count before it,
            // so the last one in the list is seen.
            if (g.GiftDaytIndex != day || g.GiftKind != kind)
                continue;
            setShown(dayIndex(kDayBack, day), true);
            setting_ItemImage(WndAtIndex(dayIndex(kDayIcon, day)), g);
            setLabel(dayIndex(kDayCount, day), engine::formatString("x%u", g.Amount));
        }
        return;
    }
    if (day != kLastDay)
        return;
    // The number of gifts has to be known first, because it decides between the two layouts.
    int n = 0;
    for (const DAILYGIFEINFO& g : m_gifts)
        if (g.GiftDaytIndex == day && g.GiftKind == kind)
            ++n;
    // Both layouts are hidden first, so a change from two gifts to one leaves nothing of the
    // double layout behind.
    for (int index : {kLastDoubleFrame, kLastIcon1, kLastIcon2, kLastCount1, kLastCount2, kLastSingleFrame, kLastSingleIcon,
                      kLastSingleCount})
        setShown(index, false);
    setShown(kLastBox, true);
    if (n > 1) {
        setShown(kLastDoubleFrame, true);
        // Counts down to fill the slots from the end: with 3 gifts the first is skipped, the
        // second goes to icon 2 and the third to icon 1.
        int remaining = n;
        for (const DAILYGIFEINFO& g : m_gifts) {
            if (g.GiftDaytIndex != day || g.GiftKind != kind)
                continue;
            // Only the last two have a slot; the ones before them are not shown.
            const int icon = remaining == 2 ? kLastIcon2 : remaining == 1 ? kLastIcon1 : 0;
            const int count = remaining == 2 ? kLastCount2 : remaining == 1 ? kLastCount1 : 0;
            --remaining;
            if (!icon)
                continue;
            setShown(icon, true);
            setShown(count, true);
            setting_ItemImage(WndAtIndex(icon), g);
            setLabel(count, engine::formatString("x%u", g.Amount));
        }
    } else if (n == 1) {
        for (const DAILYGIFEINFO& g : m_gifts) {
            if (g.GiftDaytIndex != day || g.GiftKind != kind)
                continue;
            for (int index : {kLastSingleFrame, kLastSingleIcon, kLastSingleCount})
                setShown(index, true);
            setting_ItemImage(WndAtIndex(kLastSingleIcon), g);
            setLabel(kLastSingleCount, engine::formatString("x%u", g.Amount));
        }
    }
}

// Chooses sprite file and frame by the gift's kind and puts them on the control. Returns false and
// leaves the image as it was when there is no control or no picture can be found.
bool CSNGAttendanceResultWnd::setting_ItemImage(CZQBaseSpriteWnd* image, const DAILYGIFEINFO& g)
{
    if (!image)
        return false;
    std::string file;
    unsigned frame = 0;
    // Zero means that the control keeps its present scale; only the pet look sets another value.
    float scale = 0;
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    if (g.GiftType == kGiftObject) {
        const ObjData* object = objects ? objects->FindObjData(g.Type, g.SubType, g.Frame) : nullptr;
        // A gift object without data brings up a message box naming its type, subtype and frame,
        // and the icon is not changed.
        if (!object) {
            missing(kNoObject, g);
            return false;
        }
        const std::string sprite = categories ? categories->getFilename(g.Type, g.SubType) : std::string();
        if (sprite.empty()) {
            missing(kNoSprite, g);
            return false;
        }
        file = iconFormOf(sprite, g.Type);
        frame = g.Frame;
    } else if (g.GiftType >= kGiftBillboardFirst && g.GiftType <= kGiftBillboardLast) {
        // The file number is the kind less 200, padded to four digits: 203 gives
        // "npc_billboard0003.spr". Frames in the gift data count from 1 here, so 3 becomes 2, and
        // 0 stays 0 instead of wrapping.
        file = engine::formatString("npc_billboard%04u.spr", g.GiftType - 200);
        frame = g.Frame > 0 ? g.Frame - 1u : 0u;
    } else if (g.GiftType >= kGiftDecorFirst && g.GiftType <= kGiftDecorLast) {
        if (!objects || !objects->FindObjData(kDecorType, kDecorSubtype, 0))
            return false;
        const std::string sprite = categories ? categories->getFilename(kDecorType, kDecorSubtype) : std::string();
        if (sprite.empty()) {
            missing(kNoDecorSprite, g);
            return false;
        }
        file = iconFormOf(sprite, kDecorType);
        // The kind itself carries the frame: 305 shows frame 5 of the decor object's sprite.
        frame = g.GiftType - kGiftDecorFirst;
    } else if (g.GiftType == kGiftPetLook) {
        const CLoadData* motions = CLoadData::getInstance();
        // Type packs two numbers: 3002 is species 3 and look 2. The search then starts at key 3 +
        // 19 = 22 and goes one record further; look 1 takes the record found.
        const int species = g.Type / 1000;
        const int look = g.Type % 1000;
        auto record = motions->m_mmLookSpr.find(static_cast<uint16_t>(species + kPetLookPartBase));
        // Each look steps one record on; a look past the table's end has no icon.
        for (int step = 1; step < look && record != motions->m_mmLookSpr.end(); ++step)
            ++record;
        if (record == motions->m_mmLookSpr.end())
            return false;
        std::string stem = record->second.spr;
        // Removes ".spr" only at the very end of the name, so that "_icon.spr" can be appended to
        // the bare stem.
        if (const std::size_t dot = stem.rfind(".spr"); dot != std::string::npos && dot + 4 == stem.size())
            stem.erase(dot);
        file = stem + "_icon.spr";
        frame = kPetLookFrame;
        scale = 1.0f;
    } else {
        for (const DropFrame& d : kDropFrames)
            if (d.kind == g.GiftType) {
                file = d.file;
                frame = d.frame;
            }
    }
    // A kind that no branch or table row knows ends here with the image untouched.
    if (file.empty())
        return false;
    image->setWndImage(file.c_str(), frame, true);
    if (scale > 0)
        image->setScale(scale);
    return true;
}

// --- closing ---------------------------------------------------------------------------------

int CSNGAttendanceResultWnd::EventPro(stWndEventPrc event)
{
    // Only a finished touch on the close button has an effect; other events are answered with 1
    // and dropped.
    if (event.message != WND_MSG_ENDED || event.index != kClose)
        return 1;
    // Tested before closing, for exactly this level, and only when the page was opened as part of
    // the resumed login.
    if (m_resumeFlow && playersvc::playerLevel() == kPackageLevel)
        shopApi().VAZPackageWnd.fnPackageShow(true, ZQBuffData::getShareGameBuffData()->fnGetPackageInfo(nullptr), false);
    setshow_AttendanceResultWnd(false, 0, false, false);
    CZQOrvaneLog::instance().SendLog("cafe", "get_attention", appApi().CZQGameLayer.getAttendanceLog());
    return 1;
}

// Runs after the page closes, or in its place at the lowest level. Restoring the HUD and resuming
// the login are separate choices: either can happen without the other.
void CSNGAttendanceResultWnd::runCloseSteps()
{
    if (!m_keepHud) {
        hudApi().CZQHudInfoLayer.setVisible(true);
        worldApi().VAZPanZoomLayer.fnFirstProductionStart(false);
    }
    if (!m_resumeFlow)
        return;
    const int level = playersvc::playerLevel();
    const UserData* record = playersvc::record();
    // Without a player record the count is taken as zero, so the prompt can still appear.
    const bool reviewed = record && record->getReviewCount() != 0;
    // At level 9, or at level 7 with a review counted, the updates run. At level 7 or 11 without
    // one, the review popup opens and this call runs no updates.
    if ((level != kReviewLevel && level <= kQuestLevelMax) || reviewed) {
        questsApi().CSNGNew_QuestMgr.updateQuest();
        questsApi().CSNGStoryMgr.updateStory();
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
    } else if (CZQWndControler* ctrl = CZQWndControler::sharedUIController()) {
        ctrl->fnReviePopup(true);
    }
}

void CSNGAttendanceResultWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " attendance_check kind=" + std::to_string(m_kind) + " day=" + std::to_string(m_day);
}
