/*
 * Shows an item's details, a plain caption or a landmark buff in one shared popup, at once or
 * after a held touch. setDelayPopUp stores the arguments and starts a tagged action; DelayPopUp
 * then checks that the source is still touched and goes through PopUp_Detail to setShow and place.
 * setShow resets the shared controls and picks a view: caption, explanation, or ingredients with
 * times and prices. The buff variant swaps the item part for the buff part and refreshes its
 * remaining time on a timer, which setShow stops before it draws an item.
 */
#include "hud/CSNGPopUp_Detail.h"

#include <algorithm>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/actions/Actions.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "cafe/CafeRequest.h"
#include "player/PlayerApi.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "data/FormatCheck.h"
#include "net/ServerTime.h"

namespace {

// The text "Level %d needed".
constexpr int kTextReqLevel = 2;
constexpr std::size_t kTextBuffer = 256;
// Items of this type take their ingredients from the second ingredient group.
constexpr int kSecondGroupType = 69;
constexpr int kIngredientGroup = 8;
constexpr int kSecondIngredientGroup = 65;
// Outside production buildings: their products take the upgrade cut and the wear.
constexpr int kOutsideFacilities[] = {62, 68, 69};
// Above this level a facility with durability left makes at the normal time.
constexpr int kWearFreeLevel = 12;
// The normal time beside a longer one, and an owned count short of the need.
constexpr uint8_t kGreen[] = {0, 165, 30};
constexpr uint8_t kRed[] = {255, 0, 0};
// The landmark buff's bonus kind that spares the ribbon price up to its level.
constexpr int kBuffUpToLevel = 1;
// Image 24 overlaps image 21 by this much.
constexpr float kNormalImageOverlap = 6;

bool isOutsideFacility(int facility)
{
    return std::find(std::begin(kOutsideFacilities), std::end(kOutsideFacilities), facility) !=
           std::end(kOutsideFacilities);
}

// The active landmark buff holds a bonus of kind 1 (up to a level) that covers the player.
bool buffMakesFree()
{
    // Without a player record or a matching buff row the price stays. The bonus value is
    // inclusive: a value of 10 covers a level 10 player but not a level 11 one.
    const UserData* record = cafereq::playerRecord();
    const tagBUFFITEMDATA* buff =
        record ? ZQBuffData::getShareGameBuffData()->fnGetBuffData_At_Index(record->getLMI()) : nullptr;
    if (!buff)
        return false;
    const int level = playerApi().UserData.getLevel();
    return std::any_of(buff->buffs.begin(), buff->buffs.end(),
                       [level](const tagBUFFCELL& c) { return c.type == kBuffUpToLevel && c.value >= level; });
}

int ribbonsFor(int seconds)
{
    // Missing tables give 0. showTimes raises that to a price of 1, and facilityTimes reads a need
    // of 0 as no stretch.
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return tables ? tables->getNeedRibbonAtOrderTime(seconds) : 0;
}

int energyFor(int seconds)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return tables ? tables->getNeedAvataHPAtOrderTime(seconds) : 0;
}

std::string timeText(int seconds)
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getTimeText(seconds) : std::string();
}

// A label in its layout colour, or red.
void colourShort(CZQLabelTTFWnd* label, bool isShort)
{
    if (!label)
        return;
    // The layout's own colour comes from the window info, so a label turned red earlier returns to
    // it once the count suffices. Without that info the current colour stays.
    const stWndInfo* info = label->getWindInfo();
    if (isShort)
        label->setLableColor(kRed[0], kRed[1], kRed[2], false);
    else if (info)
        label->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
}

} // namespace

CSNGPopUp_Detail::CSNGPopUp_Detail() = default;
CSNGPopUp_Detail::~CSNGPopUp_Detail() = default;

CSNGPopUp_Detail* CSNGPopUp_Detail::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPopUp_Detail>(WndSlot::PopupDetail) : nullptr;
}

CZQBaseSpriteWnd* CSNGPopUp_Detail::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPopUp_Detail::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Remembered while the panel still stands where the layout put it; hideAll puts it back there
    // after a time comparison.
    if (CZQBaseSpriteWnd* panel = WndAtIndex(kTimePanel))
        m_panelPos = panel->getPosition();
    engine::Node::setVisible(false);
    return true;
}

// --- placement and times ------------------------------------------------------------------

void CSNGPopUp_Detail::placement(engine::Point point, engine::Size screen, engine::Point& position, engine::Point& anchor)
{
    // The popup opens away from the touch, towards the middle of the screen. On a screen 960 wide,
    // a touch at x 600 gives x 490 with the right edge as anchor, while x 480, exactly the middle,
    // counts as left and gives x 590 with the left edge. The vertical anchor follows the same
    // rule, but y itself is not shifted.
    const bool right = point.x > screen.width / 2;
    position = {right ? point.x - kOffset : point.x + kOffset, point.y};
    anchor = {right ? 1.0f : 0.0f, point.y > screen.height / 2 ? 1.0f : 0.0f};
}

void CSNGPopUp_Detail::buffPlacement(engine::Point point, engine::Size screen, engine::Point& position,
                                     engine::Point& anchor)
{
    // Only the left half differs from placement: a touch at (200, 100) gives (250, 120) instead of
    // (310, 100). The anchor is kept. The exact float comparison holds because placement writes
    // the literal 0 or 1.
    placement(point, screen, position, anchor);
    if (anchor.x == 0.0f)
        position = {point.x + kBuffRightOffset, point.y + kBuffLift};
}

void CSNGPopUp_Detail::place(engine::Point point)
{
    engine::Point position, anchor;
    placement(point, engine::Director::instance().getWinSize(), position, anchor);
    setAnchorPoint(anchor);
    setPosition(position);
}

CSNGPopUp_Detail::Times CSNGPopUp_Detail::facilityTimes(int buildTime, int reductionPercent, int level, int left, int need)
{
    // The product is widened to 64 bits so that a long build time cannot overflow, and the cut
    // rounds down. A build time of 600 with 10 per cent off becomes 540, so both times start at
    // 1080. At level 13 with 3 durability left and a need of 4, normal becomes 540 * 1.25 = 675.
    // As left is at least 1 here, the stretch stays below the doubled time, which is reached only
    // when nothing is left.
    const int reduced = buildTime - static_cast<int>(static_cast<long long>(buildTime) * reductionPercent / 100);
    Times t{2 * reduced, 2 * reduced};
    if (level > kWearFreeLevel && left > 0) {
        t.normal = reduced;
        // Durability short of one order's need stretches the time in proportion.
        if (need > 0 && left < need)
            t.normal = static_cast<int>(reduced * (1.0 + static_cast<double>(need - left) / need));
    }
    return t;
}

// --- opening ------------------------------------------------------------------------------

void CSNGPopUp_Detail::clearDelayed()
{
    // Dropping the source does two things: it gives up the counted reference, and it makes a
    // delayed action that still fires show nothing, since DelayPopUp requires a source.
    m_source = nullptr;
    m_item = nullptr;
    m_caption.clear();
    m_text.clear();
    m_explain = false;
    m_usedDurability = 0;
    m_order = 0;
}

void CSNGPopUp_Detail::PopUp_Detail(ObjData* item, engine::Point point, bool explain, const std::string& caption,
                                    const std::string& text, int runningTime, int usedDurability, short order)
{
    setShow(item, explain, caption.c_str(), text.c_str(), runningTime, usedDurability, order);
    place(point);
}

void CSNGPopUp_Detail::setDelayPopUp(CZQBaseSpriteWnd* source, float delay, ObjData* item, engine::Point point,
                                     bool explain, const std::string& caption, const std::string& text,
                                     int usedDurability, short order)
{
    // At most one delayed opening is pending. The old action must stop before the fields are
    // overwritten, or it would fire early with the new item's data.
    stopActionByTag(kDelayTag);
    if (delay <= 0) {
        clearDelayed();
        PopUp_Detail(item, point, explain, caption, text, 0, usedDurability, order);
        return;
    }
    m_point = point;
    m_source = source;
    // A raw pointer, unlike the counted source, so the record has to outlive the delay.
    m_item = item;
    m_explain = explain;
    m_caption = caption;
    m_text = text;
    m_usedDurability = usedDurability;
    m_order = order;
    engine::Action* step = engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create(this, engine::callfunc_selector(&CSNGPopUp_Detail::DelayPopUp)));
    step->setTag(kDelayTag);
    runAction(step);
}

void CSNGPopUp_Detail::DelayPopUp()
{
    // A hold released before the delay shows nothing.
    if (m_source && m_source->isTouched())
        PopUp_Detail(m_item, m_point, m_explain, m_caption, m_text, 0, m_usedDurability, m_order);
    // Runs whether or not the popup opened, so the source isn't held longer than needed.
    clearDelayed();
}

// --- the show -----------------------------------------------------------------------------

void CSNGPopUp_Detail::hideAll()
{
    for (int k = 0; k < kIngredients; ++k)
        setShown(kIngFirst + 4 * k, false);
    setShown(kKindFrame, false);
    setShown(kTimePanel, false);
    setShown(kLevelText, false);
    // The panel position and the extra image need restoring only if showTimes put a second time
    // beside the first.
    if (m_comparison) {
        if (CZQBaseSpriteWnd* panel = WndAtIndex(kTimePanel))
            panel->setPosition(m_panelPos);
        setShown(kNormalImage, false);
        m_comparison = false;
    }
    m_shown = nullptr;
    m_buff = nullptr;
    setVisible(false);
}

ObjData* CSNGPopUp_Detail::ingredient(const ObjData& item, int k)
{
    // Zero or a negative index marks an empty ingredient slot. The group depends on the item being
    // made, not on the ingredient: type 69 looks in group 65, every other type in group 8.
    const int index = item.getIngIndex(k);
    if (index <= 0 || !CZQObjectData::_sm_SharedGameObjData)
        return nullptr;
    const int group = item.getType() == kSecondGroupType ? kSecondIngredientGroup : kIngredientGroup;
    return CZQObjectData::_sm_SharedGameObjData->getObjData(group, index);
}

int CSNGPopUp_Detail::owned(const ObjData& item)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage ? storage->getStorage_Obj_Count(&item) : 0;
}

bool CSNGPopUp_Detail::showIngredients(const ObjData& item)
{
    bool any = false;
    for (int k = 0; k < kIngredients; ++k) {
        // Each ingredient takes a stride of four control numbers: for k = 2 the picture is 12, the
        // owned count 13 and the needed count 14.
        const int picture = kIngFirst + 4 * k;
        // An index the data does not hold draws nothing.
        ObjData* ing = ingredient(item, k);
        setShown(picture, ing != nullptr);
        setShown(picture + 1, ing != nullptr);
        setShown(picture + 2, ing != nullptr);
        if (!ing)
            continue;
        any = true;
        if (CZQBaseSpriteWnd* image = WndAtIndex(picture); image && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(ing->getType(), ing->getSubtype());
            if (!file.empty())
                image->setWndImage(file.c_str(), ing->getSpriteframe(), true);
        }
        // Items of type 69 count as having none of their ingredients in storage, so any need above
        // zero shows red.
        const int have = item.getType() == kSecondGroupType ? 0 : owned(*ing);
        const int need = item.getAmount(k);
        setLabel(picture + 1, std::to_string(have));
        colourShort(label(picture + 1), have < need);
        setLabel(picture + 2, std::to_string(need));
    }
    // False tells setShow that nothing is needed to make the item, and it then shows the
    // explanation instead of times and prices.
    return any;
}

void CSNGPopUp_Detail::showTimes(const ObjData& item, int runningTime, int usedDurability)
{
    const int build = item.getBuildTime();
    setShown(kTimePanel, true);
    // A value of -1 means no facility time was worked out, which is the case for a running order
    // and for items made elsewhere. The item's own build time then stands in.
    int normal = -1, worn = -1;
    if (runningTime > 0) {
        setLabel(kTime, timeText(runningTime));
        setShown(kNormalImage, false);
    } else {
        const int facility = item.getReqFacil();
        if (isOutsideFacility(facility)) {
            const OutsideApi::ZQUpgradeObjectDataLinks& up = outsideApi().ZQUpgradeObjectData;
            // Subtracted in 64 bits and clamped to at least 0, so wear beyond the maximum counts
            // as fully worn. The need passed along is the ribbon count of the uncut build time,
            // the measure of durability one order uses.
            const long long left = static_cast<long long>(up.fnDurabilityValueMax(facility)) - usedDurability;
            const Times t = facilityTimes(build, up.fnObjUpgradeTimeReduction(facility), playerApi().UserData.getLevel(),
                                          static_cast<int>(std::clamp<long long>(left, 0, INT32_MAX)), ribbonsFor(build));
            normal = t.normal;
            worn = t.worn;
        }
        // Other items keep the item's own time (-1).
        const int shownNormal = normal < 0 ? build : normal;
        const int shownWorn = worn < 0 ? build : worn;
        setShown(kLabBonus, outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(1));
        setLabel(kTime, timeText(std::max(shownNormal, shownWorn)));
        CZQBaseSpriteWnd* panel = WndAtIndex(kTimePanel);
        CZQBaseSpriteWnd* beside = WndAtIndex(kNormalImage);
        // The two times differ only for an outside facility with durability left and a player
        // above level 12. Otherwise they are equal and a single time is shown.
        if (shownWorn > shownNormal) {
            setLabel(kNormalTime, timeText(shownNormal));
            if (CZQLabelTTFWnd* l = label(kNormalTime))
                l->setLableColor(kGreen[0], kGreen[1], kGreen[2], false);
            if (beside && panel) {
                beside->setVisible(true);
                // Set to the left of the panel, overlapping by 6: a panel at x 100 and an image 60
                // wide give x 46.
                beside->setPosition({panel->getPositionX() - beside->getContentSize().width + kNormalImageOverlap,
                                     beside->getPositionY()});
            }
            m_comparison = true;
        } else {
            setShown(kNormalImage, false);
        }
    }
    // Prices follow the normal time, not the worn one, so a worn-out facility's longer display
    // doesn't raise them by itself. For a running order they follow the full build time, not the
    // time left.
    const int base = normal < 0 ? build : normal;
    const int ribbons = std::max(1, ribbonsFor(base));
    // The upgrade's saving is taken off before the floor of 1: an energy of 4 with a saving of 6
    // still costs 1 and is shown as -1.
    const int energy =
        std::max(1, energyFor(base) - outsideApi().ZQUpgradeObjectData.fnObjUpgradeAvataHP(item.getReqFacil()));
    setShown(kEnergyImage, true);
    setLabel(kEnergy, std::to_string(-energy));
    setLabel(kEnergyShadow, std::to_string(-energy));
    setShown(kRibbonImage, !buffMakesFree());
    setLabel(kRibbon, std::to_string(-ribbons));
    setLabel(kRibbonShadow, std::to_string(-ribbons));
    setShown(kKindFrame, false);
}

void CSNGPopUp_Detail::setShow(ObjData* item, bool explain, const char* caption, const char* text, int runningTime,
                               int usedDurability, short)
{
    const std::string cap = caption ? caption : "";
    const std::string line = text ? text : "";
    // The layout loads on the first showing, so the controls exist only after it.
    if (item || (explain && !cap.empty()))
        setVisible(true);
    // One popup serves every view, so leftovers from the last one are switched off first and each
    // path below turns on only what it needs.
    setShown(kEnergyImage, false);
    setShown(kRibbonImage, false);
    setShown(kKindFrame, true);
    setShown(kBuffPart, false);
    setShown(kItemPart, true);
    // Also forgets the buff; a tick still running would go on writing the buff's time after the
    // item has replaced it.
    stopBuffTick();
    setShown(kLabBonus, false);
    if (!item) {
        if (explain && !cap.empty()) {
            setLabel(kLevelText, cap);
            setShown(kLevelText, true);
            setLabel(kName, line);
            setShown(kEnergyImage, false);
            setShown(kRibbonImage, false);
            setShown(kKindFrame, false);
            for (int k = 0; k < kIngredients; ++k)
                setShown(kIngFirst + 4 * k, false);
            setShown(kTimePanel, false);
            m_shown = nullptr;
            return;
        }
        // A popup never shown has nothing to hide (hiding would load its layout).
        if (isVisible())
            hideAll();
        // This cancels a pending delayed opening: the action may still fire, but it finds no
        // source. With explain set, the stored arguments are kept.
        if (!explain)
            clearDelayed();
        return;
    }
    m_shown = item;
    setLabel(kName, item->getName());
    setShown(kLevelText, true);
    // Emptied first, since the label may still hold a former explanation and is written below only
    // in some cases.
    setLabel(kLevelText, std::string());
    setShown(kTimePanel, false);
    auto frameAndCount = [&] {
        // The layout's own image file is reloaded with another frame: 1 for inventory kind 3, 0
        // for all others.
        if (CZQBaseSpriteWnd* frame = WndAtIndex(kKindFrame); frame && !frame->getWindInfo()->FileName.empty())
            frame->setWndImage(frame->getWindInfo()->FileName.c_str(), item->getInven() == 3 ? 1 : 0, false);
        setLabel(kOwned, std::to_string(owned(*item)));
    };
    // An item without an explanation falls through to the ingredients view even when explain was
    // asked for.
    if (explain && !item->getExplain().empty()) {
        setLabel(kLevelText, item->getExplain());
        for (int k = 0; k < kIngredients; ++k)
            setShown(kIngFirst + 4 * k, false);
        frameAndCount();
        return;
    }
    if (item->getReqLevel() > playerApi().UserData.getLevel())
        setLabel(kLevelText, formatChecked(::text(kTextReqLevel), kTextBuffer, "detail level", int{item->getReqLevel()})
                                 .value_or(std::string()));
    frameAndCount();
    if (!showIngredients(*item)) {
        setLabel(kLevelText, item->getExplain());
        return;
    }
    if (item->getBuildTime() > 0) {
        showTimes(*item, runningTime, usedDurability);
        return;
    }
    const bool ordered =
        server_time::remaining(server_time::serverNow(), static_cast<uint32_t>(item->getOrderTime())) > 0;
    setShown(kTimePanel, ordered);
    if (ordered)
        setLabel(kTime, timeText(item->getBuildTime()));
    setShown(kKindFrame, false);
}

void CSNGPopUp_Detail::fnDetailPopupCount(ObjData* item)
{
    // Updates counts in an open popup without rebuilding it, so times, prices and needed counts
    // stay as they are.
    if (!isVisible() || !item)
        return;
    setLabel(kOwned, std::to_string(owned(*item)));
    for (int k = 0; k < kIngredients; ++k) {
        const int index = item->getIngIndex(k);
        ObjData* ing = index > 0 && CZQObjectData::_sm_SharedGameObjData
                           ? CZQObjectData::_sm_SharedGameObjData->getObjData(kIngredientGroup, index)
                           : nullptr;
        if (!ing)
            continue;
        const int have = owned(*ing);
        setLabel(kIngFirst + 4 * k + 1, std::to_string(have));
        colourShort(label(kIngFirst + 4 * k + 1), have < item->getAmount(k));
    }
}

// --- the landmark buff's variant ----------------------------------------------------------------

void CSNGPopUp_Detail::stopBuffTick()
{
    unschedule(engine::schedule_selector(&CSNGPopUp_Detail::fnBuffTick));
    m_buff = nullptr;
}

void CSNGPopUp_Detail::fnDeyailPupupBuff(tagBUFFITEMDATA* buff, engine::Point point)
{
    if (!buff) {
        // The tick stops even when the popup is already hidden, so no timer is left holding the
        // buff row.
        stopBuffTick();
        if (isVisible())
            hideAll();
        return;
    }
    setVisible(true);
    setShown(kBuffPart, true);
    setShown(kItemPart, false);
    m_shown = nullptr;
    // Must be set before the first fnBuffTick call below, which returns at once without a buff.
    m_buff = buff;
    setLabel(kBuffName, buff->Name);
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    // All three labels are written each time: a buff with one component fills label 33 and empties
    // 34 and 35, clearing an earlier buff's lines. Components past the third are not shown.
    for (int k = 0; k < kBuffTexts; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        setLabel(kBuffFirst + k,
                 i < buff->buffs.size() ? buffs->fnGetBuffComponentsText(buff->buffs[i].type, buff->buffs[i].value)
                                        : std::string());
    }
    engine::Point position, anchor;
    buffPlacement(point, engine::Director::instance().getWinSize(), position, anchor);
    setAnchorPoint(anchor);
    setPosition(position);
    // The time left shows at once, then follows the clock.
    fnBuffTick(0);
    // Unscheduled first so that showing buffs one after another leaves a single timer running.
    unschedule(engine::schedule_selector(&CSNGPopUp_Detail::fnBuffTick));
    schedule(engine::schedule_selector(&CSNGPopUp_Detail::fnBuffTick), kBuffTickSeconds);
}

void CSNGPopUp_Detail::fnBuffTick(float)
{
    if (!m_buff)
        return;
    setLabel(kBuffTime, ZQBuffData::getShareGameBuffData()->fnGetEndConditionText(m_buff, 0, true, true));
}
