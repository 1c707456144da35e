/*
 * Draws the cafe event window and handles its touches. setShow_Event asks the event manager for
 * the records and shows the window; the answer comes back through CSNGEventMgr::refresh to
 * setting_Page, which checks the event's dates and lets drawTypePage pick the page. On the gauge
 * page setting_Box fills the item boxes, EventPro turns drags and buttons into select_Item and
 * setting_ItemCount, and MoveArrow writes the delivered total back to the manager. The selection
 * is shared through nSelectBox, where 0 means no box, and nSelectCount.
 */
#include "events/CSNGEventWnd.h"

#include <algorithm>
#include <cmath>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "events/CSNGEventMgr.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "shop/OfferCountdown.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Opening the window counts as this village quest step.
constexpr int kVillageQuestKind = 70;
// A box dragged this far from its rest centre: up or aside puts it back, down selects it.
constexpr float kDragLimit = 50;
constexpr float kDetailDelay = 0.5f;
// Held after a downward drag: one more item every 0.1 s, starting 0.3 s later.
constexpr float kHoldDelay = 0.3f;
constexpr float kHoldStep = 0.1f;
// The gauge: three equal thirds, the arrow travelling along the frame.
constexpr double kThird = 33.3;
// The thirds add up to 99.9, so a full gauge stands at 99.9 percent and not at 100.
constexpr double kTwoThirds = 66.6;
constexpr float kArrowX = 15, kArrowXPerPercent = 0.25f;
constexpr float kArrowY = 40, kArrowYPerPercent = 2.45f;
// The bonus value label, tilted on the corner of its picture.
constexpr float kValueFont = 30;
constexpr float kValueWidth = 100, kValueHeight = 80;
constexpr float kValueX = 0.84f, kValueY = 0.64f, kValueLift = 3;
constexpr float kValueRotation = -20;
constexpr const char* kValueFontFile = "Data/Font/NotoSans-Bold.ttf";
constexpr float kMarkScale = 0.8f;
constexpr int kMarkZ = 100;

bool isBonus(int type) { return type == 1 || type == 2 || type == 10; }

} // namespace

// The flag is kept beside the drawn state because EventPro reads it through getGray to decide
// whether a press may start a drag.
void CEventItemBtn::setBoxGray(bool gray)
{
    m_gray = gray;
    setGray(gray, true);
}

CSNGEventWnd::CSNGEventWnd() = default;
CSNGEventWnd::~CSNGEventWnd() = default;

CSNGEventWnd* CSNGEventWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGEventWnd>(WndSlot::EvnetWnd) : nullptr;
}

const EventDataItem* CSNGEventWnd::eventData() const { return CSNGEventMgr::getInstance()->getEventData(); }
int CSNGEventWnd::eventType() const { return CSNGEventMgr::getInstance()->getnEventType(); }

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGEventWnd::getReadChildWnd(int kind, int index)
{
    // The three boxes must be CEventItemBtn objects: box() finds them by dynamic_cast and would
    // return null for a plain button. The ranking row template gets the row class in the same way,
    // although its kind is WND_KIND_BASE.
    CZQBaseSpriteWnd* w = nullptr;
    if (kind == WND_KIND_BUTTON && (index == kBox1 || index == kBox2 || index == kBox3))
        w = new CEventItemBtn();
    else if (kind == WND_KIND_SCROLLITEM || (kind == WND_KIND_BASE && index == kRankRow))
        w = new CSNGEventItemWnd();
    else
        w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_PROGRESS,
                                 WND_KIND_SCROLL_OPT});
    if (kind == WND_KIND_SCROLL_OPT && index == kRankList)
        m_rankList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGEventWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Comes after the base call because the marks are placed on the tier icons, which that call
    // has to create first.
    createCompleteImgs();
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGEventWnd::createCompleteImgs()
{
    const std::pair<engine::RefPtr<CZQBaseSprite>*, int> marks[] = {
        {&pClearMark1, kTier1Icon}, {&pClearMark2, kTier2Icon}, {&pClearMark3, kTier3Icon}};
    for (const auto& [mark, icon] : marks) {
        CZQBaseSpriteWnd* target = WndAtIndex(icon);
        // The mark becomes a sibling of the icon, not its child, because boundingBox is in the
        // coordinates of the icon's parent. An icon without a parent, or a sprite that can't be
        // created, leaves that mark null, so users of the marks test for null.
        CZQBaseSprite* sprite = target && target->getParent() ? CZQBaseSprite::create(kClearMark) : nullptr;
        if (!sprite)
            continue;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setScale(kMarkScale);
        const engine::Rect box = target->boundingBox();
        sprite->setPosition({box.midX(), box.midY()});
        target->getParent()->addChild(sprite, kMarkZ);
        sprite->setVisible(false);
        *mark = sprite;
    }
}

// --- opening ---------------------------------------------------------------------------------

void CSNGEventWnd::setShow_Event(bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        unschedule(engine::schedule_selector(&CSNGEventWnd::tick_for_Time));
        setVisible(false);
        return;
    }
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageQuestKind, 0, 0, 0, 0, 0, 0, 0);
    // The reply is drawn by refresh, which skips hidden windows, so the page appears only if the
    // window is visible when the reply arrives.
    CSNGEventMgr::getInstance()->get_cafe_event(false);
    // Drops what was selected in an earlier opening. The deliver button starts gray to match and
    // is lit again by select_Item.
    clearSelection();
    setShown(kAdjusterPanel, false);
    setShown(kMinus, false);
    setShown(kPlus, false);
    if (CZQBaseSpriteWnd* deliver = WndAtIndex(kDeliver))
        deliver->setGray(true, true);
    setVisible(true);
}

void CSNGEventWnd::clearSelection()
{
    nSelectBox = 0;
    nSelectCount = 0;
    setLabel(kSelectedCount, "0");
    setShown(kSelectedIcon, false);
    setShown(kSelectedCount, false);
}

// --- pages -----------------------------------------------------------------------------------

std::string CSNGEventWnd::timeLeftText(int64_t seconds)
{
    return offerCountdownText(seconds, {.days = kTextDays, .hours = kTextHours, .minutes = kTextMinutes,
                                        .seconds = kTextSeconds});
}

void CSNGEventWnd::hideHeaders()
{
    setShown(kHeader4, false);
    // Relies on the four header indices being consecutive, 61 to 64.
    for (int h = kHeader6; h <= kHeader9; ++h)
        setShown(h, false);
    setShown(kValueHolder10, false);
}

void CSNGEventWnd::hideRankingParts()
{
    hideHeaders();
    setShown(kOwnRow, false);
    if (m_rankList)
        m_rankList->setVisible(false);
}

void CSNGEventWnd::setting_Page()
{
    // The page can be drawn again while the window is open, so the tick is scheduled only if it
    // isn't running yet.
    const auto tick = engine::schedule_selector(&CSNGEventWnd::tick_for_Time);
    if (!isScheduled(tick))
        schedule(tick);
    const EventDataItem* item = eventData();
    const int type = eventType();
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    if (type == 0 || !item) {
        if (controller)
            controller->VAZImageMessageBox(0, text(kTextNoEvent).c_str(), nullptr, nullptr);
        setShow_Event(false);
        return;
    }
    const int64_t now = server_time::serverNow();
    // End is widened to 64 bits before the subtraction, and an event with less than one second
    // left counts as over. Here the window is only hidden; the tick scheduled above finds it
    // hidden and unschedules itself.
    if (static_cast<int64_t>(item->End) - now < 1) {
        setVisible(false);
        if (controller)
            controller->VAZImageMessageBox(0, text(kTextNoEvent).c_str(), nullptr, nullptr);
        return;
    }
    // An event that has not begun hides the window without a message, unlike one that is over.
    if (now < item->Start) {
        setVisible(false);
        return;
    }
    setLabel(kTime, timeLeftText(static_cast<int64_t>(item->End) - now));
    drawTypePage(type, *item);
    setLabel(kFixedText2, text(kTextFixed2));
    if (CZQBaseSpriteWnd* npc = WndAtIndex(kNpc); npc && !item->Npc.empty())
        npc->setWndImage(item->Npc.c_str(), 0, true);
    setLabel(kFixedText, text(kTextFixed));
}

void CSNGEventWnd::drawTypePage(int type, const EventDataItem& item)
{
    // Types 1, 2 and 10 share the bonus page and differ only in the control that holds the value
    // label. Types 6 to 9 pick their header by offset: type 8 gives 61 + 2 = 63. A type outside
    // these branches, such as 5, leaves the page controls as they were.
    if (isBonus(type))
        drawBonusPage(item, type == 10 ? kValueHolder10 : kBonusImage);
    else if (type == 3)
        drawGaugePage(item);
    else if (type == 4)
        drawRankingPage(kHeader4);
    else if (type >= 6 && type <= 9)
        drawRankingPage(kHeader6 + (type - 6));
}

void CSNGEventWnd::drawBonusPage(const EventDataItem& item, int holder)
{
    for (int hidden : {kGaugeFrame, kBoxPanel, kGaugeTitle, kGaugeExplain, kGaugeImage, kGauge})
        setShown(hidden, false);
    setShown(kTitle, true);
    setShown(kExplain, true);
    setLabel(kTitle, item.Title);
    setLabel(kExplain, item.Explain);
    // Must come before the holder is chosen: it also hides kValueHolder10, which the type 10
    // branch shows again below.
    hideRankingParts();
    if (holder == kBonusImage) {
        setShown(kBonusImage, true);
        if (CZQBaseSpriteWnd* image = WndAtIndex(kBonusImage); image && !item.Image.empty())
            image->setWndImage(item.Image.c_str(), 0, true);
    } else {
        setShown(kBonusImage, false);
        setShown(kValueHolder10, true);
    }
    CZQBaseSpriteWnd* parent = WndAtIndex(holder);
    // The label is created on the first draw only; without this check each redraw would add
    // another one on top. The parent holds it as a child.
    if (pValueLabel || !parent)
        return;
    const double value = item.fCompare;
    // Tenths decide the format: 2.5 becomes 25, leaves 5 and prints "x2.5", while 3 becomes 30,
    // leaves 0 and prints "x3".
    const bool whole = static_cast<int>(std::lround(value * 10)) % 10 == 0;
    std::string shown = whole ? engine::formatString("x%d", static_cast<int>(value))
                              : engine::formatString("x%1.1f", value);
    // In Chinese the text skips fnPersianNumberChange and the label is created with an empty font
    // file name instead of the bundled font.
    const bool chinese = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
    if (!chinese)
        shown = appApi().CZQGameLayer.fnPersianNumberChange(shown);
    pValueLabel = engine::LabelTTF::create(shown, chinese ? std::string() : std::string(kValueFontFile), kValueFont,
                                           {kValueWidth, kValueHeight}, engine::TextHAlignment::Center,
                                           engine::TextVAlignment::Center);
    if (!pValueLabel)
        return;
    const engine::Size size = parent->getContentSize();
    // Anchored at the middle of its bottom edge, so the position is where that edge sits on the
    // picture: 84 percent across, and 64 percent up plus 3.
    pValueLabel->setAnchorPoint({0.5f, 0});
    pValueLabel->setPosition({size.width * kValueX, size.height * kValueY + kValueLift});
    pValueLabel->setRotation(kValueRotation);
    parent->addChild(pValueLabel, 1);
}

void CSNGEventWnd::drawGaugePage(const EventDataItem& item)
{
    setShown(kTitle, false);
    setShown(kExplain, false);
    setShown(kBonusImage, false);
    for (int shown : {kBoxPanel, kGaugeFrame, kGauge, kGaugeTitle, kGaugeExplain, kGaugeImage})
        setShown(shown, true);
    setLabel(kGaugeTitle, item.Title);
    setLabel(kGaugeExplain, item.Explain);
    if (CZQBaseSpriteWnd* image = WndAtIndex(kGaugeImage); image && !item.Image.empty())
        image->setWndImage(item.Image.c_str(), 0, true);
    setting_Gage(&item);
    setting_Box(&item);
    // Adding 0 places the arrow, the bar and the progress text for the count already delivered.
    MoveArrow(0);
    hideRankingParts();
}

void CSNGEventWnd::drawRankingPage(int header)
{
    // The ranking is asked for on each draw of this page, so a repeated setting_Page asks again.
    get_rank();
    for (int hidden : {kGaugeFrame, kBoxPanel, kGaugeTitle, kGaugeExplain, kGaugeImage, kGauge, kBonusImage})
        setShown(hidden, false);
    setShown(kTitle, true);
    setShown(kExplain, true);
    if (const EventDataItem* item = eventData()) {
        setLabel(kTitle, item->Title);
        setLabel(kExplain, item->Explain);
    }
    // Clears the other headers first; called after the next line it would hide the one just shown.
    hideHeaders();
    setShown(header, true);
    setShown(kOwnRow, true);
}

// --- gauge -----------------------------------------------------------------------------------

int CSNGEventWnd::finalGoal() const
{
    // With no event the goal is 0, which makes setting_ItemCount treat the goal as reached and
    // return.
    const EventDataItem* item = eventData();
    return item ? item->tier(3).goal : 0;
}

void CSNGEventWnd::setting_Gage(const EventDataItem* item)
{
    if (!item)
        return;
    const std::pair<int, int> controls[] = {{kTier1Icon, kTier1Count}, {kTier2Icon, kTier2Count}, {kTier3Icon, kTier3Count}};
    for (int n = 1; n <= 3; ++n) {
        const RewardTier& t = item->tier(n);
        CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        ObjData* reward = objects ? objects->FindObjData(t.item.type, t.item.subtype, t.item.frame) : nullptr;
        const std::string file = reward && CZQObjectInfo::_sm_SharedGameObjInfo
                                     ? CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(reward->getType(), reward->getSubtype())
                                     : std::string();
        // A reward whose object or picture can't be found is skipped whole, so its icon and its
        // count both keep what they showed before.
        if (file.empty())
            continue;
        if (CZQBaseSpriteWnd* icon = WndAtIndex(controls[n - 1].first))
            icon->setWndImage(file.c_str(), reward->getSpriteframe(), true);
        setLabel(controls[n - 1].second, std::to_string(t.count));
    }
    // The marks are cumulative: a tier is marked only if the tiers below it are reached too. With
    // goals 10, 30 and 60, a count of 45 shows the first two marks.
    const int count = CSNGEventMgr::getInstance()->getnEventCount();
    const bool first = count >= item->tier(1).goal;
    if (pClearMark1)
        pClearMark1->setVisible(first);
    if (pClearMark2)
        pClearMark2->setVisible(first && count >= item->tier(2).goal);
    if (pClearMark3)
        pClearMark3->setVisible(first && count >= item->tier(2).goal && count >= item->tier(3).goal);
}

// Adds to the delivered count, caps the result at the final goal, redraws the gauge and stores the
// capped count in the manager. A call with 0 therefore also writes the count back. The sum is made
// in 64 bits so that a large addition can't overflow.
void CSNGEventWnd::MoveArrow(int add)
{
    const EventDataItem* item = eventData();
    if (!item)
        return;
    CSNGEventMgr* mgr = CSNGEventMgr::getInstance();
    const int64_t g1 = item->tier(1).goal, g2 = item->tier(2).goal, g3 = item->tier(3).goal;
    const int64_t sum = static_cast<int64_t>(mgr->getnEventCount()) + add;
    // Only an addition that reaches the final goal grays the deliver button; a plain redraw with 0
    // leaves it alone.
    if (add != 0 && sum >= g3)
        if (CZQBaseSpriteWnd* deliver = WndAtIndex(kDeliver))
            deliver->setGray(true, true);
    const int64_t n = std::min(g3, sum);
    // A span of no items (equal goals, a first goal of 0) counts as filled: no division by it.
    const auto share = [](int64_t part, int64_t span) { return span > 0 ? static_cast<double>(part) / span : 1.0; };
    // Each tier fills one third of the gauge however many items it spans. With goals 10, 30 and
    // 60, a count of 5 gives 16.65, a count of 20 gives 33.3 + 10/20 * 33.3 = 49.95, and a count
    // of 45 gives 66.6 + 15/30 * 33.3 = 83.25. A count equal to a goal falls in the lower branch,
    // where its share is 1.
    double percent = 0;
    if (n > g2)
        percent = kTwoThirds + share(n - g2, g3 - g2) * kThird;
    else if (n > g1)
        percent = kThird + share(n - g1, g2 - g1) * kThird;
    else
        percent = share(n, g1) * kThird;
    percent = std::min(percent, 100.0);
    m_percent = static_cast<float>(percent);
    // The x value shrinks as y grows, so the arrow leans left on its way up: 83.25 percent puts it
    // at about x -5.81, y 243.96.
    if (CZQBaseSpriteWnd* arrow = WndAtIndex(kArrow))
        arrow->setPosition({kArrowX - kArrowXPerPercent * m_percent, kArrowY + kArrowYPerPercent * m_percent});
    if (auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kGauge)))
        gauge->setProgressPercent(m_percent);
    setLabel(kProgressText, engine::formatString("%d/%d", static_cast<int>(n), static_cast<int>(g3)));
    mgr->setnEventCount(static_cast<int>(n));
}

// --- boxes -----------------------------------------------------------------------------------

int CSNGEventWnd::boxControl(int n) const { return n == 1 ? kBox1 : n == 2 ? kBox2 : kBox3; }
int CSNGEventWnd::countControl(int n) const { return n == 1 ? kBox1Count : n == 2 ? kBox2Count : kBox3Count; }

int CSNGEventWnd::boxIndexOf(int control) const
{
    return control == kBox1 ? 1 : control == kBox2 ? 2 : control == kBox3 ? 3 : 0;
}

// Box numbers run from 1 to 3. Null comes back for another number, including the 0 that boxIndexOf
// gives for a control that is not a box, and callers test for it.
CEventItemBtn* CSNGEventWnd::box(int n) const
{
    if (n < 1 || n > 3)
        return nullptr;
    return dynamic_cast<CEventItemBtn*>(const_cast<CSNGEventWnd*>(this)->WndAtIndex(boxControl(n)));
}

CZQBaseSprite* CSNGEventWnd::clearMark(int tier) const
{
    return tier == 1 ? pClearMark1.get() : tier == 2 ? pClearMark2.get() : tier == 3 ? pClearMark3.get() : nullptr;
}

// Counts the item held by the box itself, so setpObjData must come first. An empty box counts as
// 0, and so does a negative storage count.
int CSNGEventWnd::stockOf(int n) const
{
    CEventItemBtn* b = box(n);
    ObjData* item = b ? b->getpObjData() : nullptr;
    return item ? std::max(0, CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item)) : 0;
}

void CSNGEventWnd::setting_Box(const EventDataItem* item)
{
    if (!item)
        return;
    const int required = item->itemCount();
    if (required == 0) {
        setShown(kBoxPanel, false);
        return;
    }
    // One item sits in the middle box; two take the outer boxes.
    std::vector<int> boxes = required == 1 ? std::vector<int>{2} : required == 2 ? std::vector<int>{1, 3}
                                                                                  : std::vector<int>{1, 2, 3};
    // Unused boxes are emptied as well as hidden, because the touch and gray checks go by whether
    // a box holds an item.
    for (int n = 1; n <= 3; ++n) {
        const bool used = std::find(boxes.begin(), boxes.end(), n) != boxes.end();
        setShown(boxControl(n), used);
        setShown(countControl(n), used);
        if (CEventItemBtn* b = box(n); b && !used)
            b->setpObjData(nullptr);
    }
    std::size_t next = 0;
    // Entries of type 0 are empty slots and use up no box. With items in the first and third slots
    // only, two are required, so the first goes to box 1 and the third to box 3.
    for (const EventItemId& id : item->CompareItems) {
        if (id.type == 0 || next >= boxes.size())
            continue;
        const int n = boxes[next++];
        CEventItemBtn* b = box(n);
        CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        ObjData* data = objects ? objects->FindObjData(id.type, id.subtype, id.frame) : nullptr;
        if (!b)
            continue;
        // Stored even when the lookup gave null: the box then loses its earlier item, stockOf
        // gives 0, and the box turns gray with "0" below it.
        b->setpObjData(data);
        if (data && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(data->getType(), data->getSubtype());
            if (!file.empty())
                b->setWndImage(file.c_str(), data->getSpriteframe(), true);
        }
        const int stock = stockOf(n);
        b->setBoxGray(stock == 0);
        setLabel(countControl(n), std::to_string(stock));
    }
    setShown(kSelectedIcon, false);
    setShown(kSelectedCount, false);
}

void CSNGEventWnd::CheckItemCount_AndGray()
{
    const EventDataItem* item = eventData();
    if (!item)
        return;
    // A single item is always in box 2, so no selected box is compared. With nothing selected, 0
    // >= stock holds only for an empty stock.
    if (item->itemCount() == 1) {
        if (CEventItemBtn* b = box(2))
            b->setBoxGray(nSelectCount >= stockOf(2));
        return;
    }
    for (int n = 1; n <= 3; ++n) {
        CEventItemBtn* b = box(n);
        if (!b || !b->getpObjData())
            continue;
        const int stock = stockOf(n);
        // The selection counts only against its own box: with 3 in stock and 3 selected that box
        // is gray, while another box with 3 stays lit. Gray boxes can't be dragged, which stops
        // further selecting by touch.
        b->setBoxGray(stock == 0 || (n == nSelectBox && nSelectCount >= stock));
    }
}

void CSNGEventWnd::select_Item(int n)
{
    // Choosing the selected box again adds one more, which is how both a second drag and the hold
    // tick raise the count. Another box starts over at 1.
    if (n == nSelectBox) {
        setting_ItemCount(1);
        return;
    }
    nSelectCount = 1;
    nSelectBox = n;
    setLabel(kSelectedCount, "1");
    setShown(kSelectedIcon, true);
    setShown(kSelectedCount, true);
    if (CZQBaseSpriteWnd* deliver = WndAtIndex(kDeliver))
        deliver->setGray(false, true);
    // Needs the new box and count set above: the box left behind gets its colour back, and a new
    // box with a single item in stock turns gray at once.
    CheckItemCount_AndGray();
    CEventItemBtn* b = box(n);
    ObjData* data = b ? b->getpObjData() : nullptr;
    CZQBaseSpriteWnd* icon = WndAtIndex(kSelectedIcon);
    if (data && icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(data->getType(), data->getSubtype());
        if (!file.empty())
            icon->setWndImage(file.c_str(), data->getSpriteframe(), true);
    }
}

// Changes the selected count by delta within the stock. With 5 in stock and 5 selected, a plus
// does nothing; if the stock has dropped to 3 meanwhile, a plus pulls the count down to 3. It has
// no effect without a selected box or once the final goal is delivered.
void CSNGEventWnd::setting_ItemCount(int delta)
{
    if (nSelectBox == 0 || CSNGEventMgr::getInstance()->getnEventCount() >= finalGoal())
        return;
    const int stock = stockOf(nSelectBox);
    const int c = nSelectCount;
    if (stock > c && c < 0) {
        clearSelection();
        return;
    }
    // Going below zero gives up the selection. From a count of 1, the first minus shows "0" with
    // the box still selected, and the second one deselects it and hides the icon and count.
    if (stock > c && c == 0 && delta < 0) {
        nSelectBox = 0;
        setShown(kSelectedIcon, false);
        setShown(kSelectedCount, false);
        return;
    }
    if (stock == c && delta > 0)
        return;
    if (stock < c && delta > 0)
        nSelectCount = stock;
    else
        nSelectCount = c + delta;
    setLabel(kSelectedCount, std::to_string(nSelectCount));
    CheckItemCount_AndGray();
}

// --- time ------------------------------------------------------------------------------------

void CSNGEventWnd::tick_for_Time(float)
{
    // The tick ends itself here, which covers the paths that hide the window without going through
    // setShow_Event(false).
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGEventWnd::tick_for_Time));
        return;
    }
    const EventDataItem* item = eventData();
    if (eventType() == 0 || !item)
        return;
    const int64_t now = server_time::serverNow();
    const int64_t left = static_cast<int64_t>(item->End) - now;
    // When the time is up the label keeps its last text; the message about an ended event comes
    // from setting_Page.
    if (left < 1)
        return;
    if (now < item->Start) {
        setVisible(false);
        return;
    }
    setLabel(kTime, timeLeftText(left));
}

// --- touches ---------------------------------------------------------------------------------

void CSNGEventWnd::Start_Straight(float)
{
    // Runs once after the hold delay and starts the repeating tick, which gives the pause before
    // the count begins to climb.
    schedule(engine::schedule_selector(&CSNGEventWnd::tick_forStraight), kHoldStep);
}

void CSNGEventWnd::tick_forStraight(float)
{
    // The held box is read from pDragBox on each tick, so the hold stops by itself when the drag
    // is cleared, the window is hidden or isStraight is reset. Otherwise the box is already
    // selected and select_Item adds one, until setting_ItemCount stops at the stock.
    const int n = pDragBox ? boxIndexOf(pDragBox->getIndex()) : 0;
    if (!isStraight || !isVisible() || n == 0) {
        unschedule(engine::schedule_selector(&CSNGEventWnd::tick_forStraight));
        return;
    }
    select_Item(n);
}

int CSNGEventWnd::EventPro(stWndEventPrc event)
{
    engine::logf("%s::enumMSGType %d", debugName(), static_cast<int>(event.message));
    const int n = boxIndexOf(event.index);
    CEventItemBtn* b = n ? box(n) : nullptr;
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    switch (event.message) {
    case WND_MSG_BEGAN:
        if (b && b->getpObjData()) {
            // A gray box shows its item's details at once and can't be dragged. A lit one shows
            // them after half a second and becomes the drag box.
            if (b->getGray()) {
                if (controller)
                    controller->PopUp_Detail(b->getpObjData(), event.point);
            } else {
                if (controller)
                    controller->PopUp_Detail_Delay(b, kDetailDelay, b->getpObjData(), event.point);
                pDragBox = b;
            }
        }
        break;
    case WND_MSG_MOVED: {
        // After a downward drag has selected the item, further moves are ignored until the finger
        // lifts, so one drag can't select twice.
        if (!pDragBox || isStraight || !pDragBox->getParent() || !pDragBox->getWindInfo())
            break;
        const stWndInfo* info = pDragBox->getWindInfo();
        // PosX and PosY are used as the left and top edges, with y growing upward: a box at 100,
        // 200 that is 80 wide and 60 high rests with its centre at 140, 170.
        const engine::Point rest(info->PosX + info->RectW / 2, info->PosY - info->RectH / 2);
        const engine::Point at = pDragBox->getParent()->convertToNodeSpace(event.point);
        pDragBox->setAnchorPoint({0.5f, 0.5f});
        const float dx = at.x - rest.x, dy = at.y - rest.y;
        // Tested before the downward case, so a drag 60 aside and 60 down is dropped, while 10
        // aside and 60 down selects. With pDragBox cleared, later moves of this touch do nothing.
        if (dy > kDragLimit || std::fabs(dx) > kDragLimit) {
            pDragBox->setPosition(rest);
            pDragBox = nullptr;
        } else if (dy < -kDragLimit) {
            // The box goes back to rest but pDragBox stays set, because tick_forStraight needs it
            // to know which item to add.
            pDragBox->setPosition(rest);
            select_Item(boxIndexOf(pDragBox->getIndex()));
            isStraight = true;
            setIsBegan(true);
            scheduleOnce(engine::schedule_selector(&CSNGEventWnd::Start_Straight), kHoldDelay);
        } else {
            pDragBox->setPosition(at);
        }
        break;
    }
    case WND_MSG_ENDED:
        // A touch that held a box only puts it back and never reaches the buttons below, even if
        // the finger lifts over one. Lifting before the downward limit therefore selects nothing.
        if (pDragBox) {
            if (const stWndInfo* info = pDragBox->getWindInfo()) {
                pDragBox->setAnchorPoint({0.5f, 0.5f});
                pDragBox->setPosition({info->PosX + info->RectW / 2, info->PosY - info->RectH / 2});
            }
            pDragBox = nullptr;
        } else {
            switch (event.index) {
            case kClose: setShow_Event(false); break;
            case kMinus: setting_ItemCount(-1); break;
            case kPlus: setting_ItemCount(1); break;
            case kDeliver: set_Delivery(nullptr, nullptr); break;
            case kAdjusters:
                setShown(kAdjusterPanel, true);
                setShown(kMinus, true);
                setShown(kPlus, true);
                break;
            case kRewardList: openRewardList(); break;
            default: break;
            }
        }
        // The hold ends with the finger, also a hold still waiting to start.
        isStraight = false;
        unschedule(engine::schedule_selector(&CSNGEventWnd::Start_Straight));
        unschedule(engine::schedule_selector(&CSNGEventWnd::tick_forStraight));
        break;
    default: break;
    }
    return 1;
}

// Builds one line of text from the controls as they stand, for example "type 3 tiers 10:1 30:2
// 60:3 boxes 2:7 arrow -5.81 243.96 progress 45/60 selected 2:1 marks 1 1 0". A missing label
// gives "?", and without an event only the type is written.
std::string CSNGEventWnd::sceneLine() const
{
    auto* self = const_cast<CSNGEventWnd*>(this);
    const auto labelText = [self](int index) {
        auto* l = self->label(index);
        return l ? l->getString() : std::string("?");
    };
    const EventDataItem* item = eventData();
    std::string line = engine::formatString("type %d", eventType());
    if (!item)
        return line;
    line += engine::formatString(" tiers %d:%d %d:%d %d:%d", item->tier(1).goal, item->tier(1).count, item->tier(2).goal,
                                 item->tier(2).count, item->tier(3).goal, item->tier(3).count);
    line += " boxes";
    for (int n = 1; n <= 3; ++n) {
        CEventItemBtn* b = box(n);
        // Hidden or empty boxes are left out, so the number before the colon is needed to tell
        // which box a count belongs to.
        if (b && b->isVisible() && b->getpObjData())
            line += " " + std::to_string(n) + ":" + labelText(countControl(n));
    }
    if (CZQBaseSpriteWnd* arrow = self->WndAtIndex(kArrow))
        line += engine::formatString(" arrow %.2f %.2f", static_cast<double>(arrow->getPositionX()),
                                     static_cast<double>(arrow->getPositionY()));
    line += " progress " + labelText(kProgressText);
    line += engine::formatString(" selected %d:%d marks", nSelectBox, nSelectCount);
    for (int tier = 1; tier <= 3; ++tier) {
        CZQBaseSprite* mark = clearMark(tier);
        line += mark && mark->isVisible() ? " 1" : " 0";
    }
    return line;
}

void CSNGEventWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " " + sceneLine();
}
