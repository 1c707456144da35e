/*
 * Runs the production window of one outside building: it places the window, lists the products,
 * shows the queue with its timer and sends orders, cancels, early finishes and slot purchases to
 * the server. fnOutFactoryShow stores the building in m_outObj, fills every part and starts tick;
 * close undoes this. Almost everything reads m_outObj, so it has to be set before the helpers run
 * and checked again in each reply, since the window may have closed meanwhile. The prices shown
 * are kept in m_slotPrice and m_finishPrice, and the touch handler checks the balance against
 * those same values.
 */
#include "outside/CSNGOutFactoryWnd.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "outside/CSNGOutFactoryIcons.h"
#include "outside/CSNGOutFactorySlot.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/ZQUpgradeObjectData.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Used both as the request category and as the category of the log entries.
constexpr const char* kCategory = "system_objs";
// The slots' layout indices, in order.
constexpr int kSlotIndices[CSNGOutFactoryWnd::kSlotCount] = {40, 42, 44, 45, 46, 47, 48, 49, 50};
// The product layouts by product count 1 to 5 or more.
constexpr int kLayoutIndices[] = {CSNGOutFactoryWnd::kLayoutOne, CSNGOutFactoryWnd::kLayoutTwo,
                                  CSNGOutFactoryWnd::kLayoutThree, CSNGOutFactoryWnd::kLayoutFour,
                                  CSNGOutFactoryWnd::kLayoutMany};
// Finished products a building may hold before it takes no more orders.
constexpr std::size_t kMaxWaitingProducts = 50;
// The worn-out notice waits until the player knows repairs.
constexpr int kWornOutNoticeLevel = 12;
// At or under this percentage the repair control may pulse.
constexpr float kLowDurabilityPercent = 10.0f;
constexpr engine::Color3B kTimerOnTime{125, 240, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kCyan{0, 255, 255};
// Notice floats: 120 points up over 2.5 s; the second starts 3 points higher, and higher again by
// the first notice's lines.
constexpr float kNoticeRise = 120.0f;
constexpr float kNoticeTime = 2.5f;
constexpr float kSecondNoticeBase = 3.0f;
constexpr float kOneLineOffset = 25.0f;
constexpr float kTwoLineOffset = 45.0f;
constexpr int kFloatFont = 22;
// Payment kinds of the currency check and the charge prompt.
constexpr int kCash = 18;
constexpr int kTimeCoupons = 72;
constexpr int kChargeFinishNow = 7;
// The repair popup of an outside building.
constexpr int kRepairKind = 9;
constexpr int kRepairQuest = 27;
// The upgrade building inside the cafe.
constexpr int kUpgradeType = 42, kUpgradeSubtype = 16;
// The landmark buff's end condition by player level that spares the buildings' wear.
constexpr int kBuffEndLevel = 1;
// The window's x sits this much left of the building's centre past half its width.
constexpr float kPlaceShift = 30.0f;
constexpr float kScrollTime = 0.5f;
constexpr float kDesignWidth = 800.0f, kDesignHeight = 480.0f;

// The array's length is deduced, so an index added to one of the lists above is found without
// touching this.
template <std::size_t N>
bool among(int v, const int (&list)[N])
{
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }

const CZQObjectData* table() { return CZQObjectData::_sm_SharedGameObjData; }

} // namespace

CSNGOutFactoryWnd::CSNGOutFactoryWnd() = default;
CSNGOutFactoryWnd::~CSNGOutFactoryWnd() = default;

// Null while there is no controller, so callers test the result before using it.
CSNGOutFactoryWnd* CSNGOutFactoryWnd::shared()
{
    CZQWndControler* c = controller();
    return c ? c->getWndAs<CSNGOutFactoryWnd>(WndSlot::OutFactoryWnd) : nullptr;
}

// The output is emptied first, so facility 0, which buildingType gives when it knows no type,
// yields no products. The sort is stable: rows with the same sort index keep the order in which
// the table returned them.
void CSNGOutFactoryWnd::collectProducts(int facility, engine::RefArray<ObjData>& out)
{
    out.clear();
    if (!table() || facility <= 0)
        return;
    engine::RefArray<ObjData> found;
    table()->fnSetOutFactoryItem(facility, found);
    std::vector<ObjData*> sorted(found.begin(), found.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ObjData* a, const ObjData* b) { return a->getSortIndex() < b->getSortIndex(); });
    for (ObjData* r : sorted)
        out.push_back(r);
}

// --- layout ---

CZQBaseSpriteWnd* CSNGOutFactoryWnd::getReadChildWnd(int kind, int index)
{
    // Layouts are collected in the order they are read, and fnOutFactoryShow picks one by its
    // place in m_layouts. The layout data must therefore list them from one product up to many.
    if (kind == WND_KIND_BASE && among(index, kLayoutIndices)) {
        auto* layout = new CSNGOutFactoryIcons();
        layout->setWindType(WND_KIND_BASE);
        m_layouts.push_back(layout);
        return layout;
    }
    // The place in m_slots is the place in the queue, so slots too must be read in queue order.
    if (kind == WND_KIND_IMAGE && among(index, kSlotIndices)) {
        auto* slot = new CSNGOutFactorySlot();
        slot->setWindType(WND_KIND_IMAGE);
        m_slots.push_back(slot);
        return slot;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
}

// The base class reads the controls first; the loops below need m_slots and m_layouts filled.
// Layouts start hidden, and activeIcons finds none until the window is opened with products.
bool CSNGOutFactoryWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_NORMAL);
    for (CSNGOutFactorySlot* slot : m_slots)
        slot->initSlot();
    for (CSNGOutFactoryIcons* layout : m_layouts) {
        layout->initIcons();
        layout->setVisible(false);
    }
    return true;
}

bool CSNGOutFactoryWnd::containsWorldPoint(const engine::Point& point) const { return DragOrderPage::covers(this, point); }

// At most one layout is shown by fnOutFactoryShow, so the first visible one is the active one.
// Null when the building has no products.
CSNGOutFactoryIcons* CSNGOutFactoryWnd::activeIcons() const
{
    for (CSNGOutFactoryIcons* layout : m_layouts)
        if (layout->isVisible())
            return layout;
    return nullptr;
}

// The building's table row is preferred and its info is the fallback; 0 means that neither is
// known.
int CSNGOutFactoryWnd::buildingType() const
{
    if (!m_outObj)
        return 0;
    if (const ObjData* row = m_outObj->getVazObjData())
        return row->getType();
    return m_outObj->getVazObjInfo() ? m_outObj->getVazObjInfo()->getObjType() : 0;
}

int CSNGOutFactoryWnd::usedDurability() const
{
    return m_outObj && m_outObj->getVazObjInfo() ? m_outObj->getVazObjInfo()->getDRB() : 0;
}

// --- opening ---

void CSNGOutFactoryWnd::close()
{
    // The drag is ended first, so no button stays away from its place when the window opens again.
    if (CSNGOutFactoryIcons* layout = activeIcons())
        layout->fniConInit();
    unschedule(engine::schedule_selector(&CSNGOutFactoryWnd::tick));
    // Cleared together with the unschedule; left set, the next opening would not start the timer
    // again.
    m_timerRunning = false;
    // Drops the window's hold on the building. Code that needs it after close has to take its own
    // RefPtr first, as the upgrade branch of EventPro does, and replies that arrive later find
    // null and stop.
    m_outObj.reset();
    setVisible(false);
}

// Works out the left edge and the top edge, since the window is positioned by its upper-left
// corner with y growing upwards. Without a view or building info the window stays where it was.
void CSNGOutFactoryWnd::place(CSNGSlotOutObj* building)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    const CSNGOutObjectInfo* info = building->getVazObjInfo();
    if (!view || !info)
        return;
    const engine::Point world = view->convertToWorldSpace(view->getLocationFromTilePos(info->getMapPos()));
    const engine::Size size = getContentSize();
    const float zoom = view->getScale();
    float x = world.x - (size.width / 2 - kPlaceShift);
    float top = world.y + zoom * building->getContentSize().height / 2 + size.height / 2;
    // Kept on the screen; the map scrolls the other way by what the window moved.
    engine::Point moved{0, 0};
    // With a width of 400 and the building at x 100, x is 100 - (200 - 30) = -70; the window moves
    // right by 70 to 0 and the map is moved by -70. The left edge is tested first and wins if both
    // would overflow.
    if (x < 0)
        moved.x = -x;
    else if (x + size.width > kDesignWidth)
        moved.x = kDesignWidth - (x + size.width);
    // A top of 520 gives -40 and ends at 480; a 300 high window with its top at 260 gives 40 and
    // rests on the lower edge.
    if (top > kDesignHeight)
        moved.y = kDesignHeight - top;
    else if (top - size.height < 0)
        moved.y = size.height - top;
    x += moved.x;
    top += moved.y;
    setPosition(x, top);
    if (moved.x != 0 || moved.y != 0)
        view->MoveMap(kScrollTime, {-moved.x, -moved.y});
}

void CSNGOutFactoryWnd::fnOutFactoryShow(bool show, CSNGSlotOutObj* building)
{
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    // Asking to show without a building closes the window as well.
    if (!show || !building) {
        close();
        return;
    }
    m_notice.clear();
    m_secondNotice.clear();
    // The collected batch goes to storage first: the queue is not settled before.
    if (building->getStockTimer() > 0)
        return;
    place(building);
    // Has to come before the calls below: buildingType, fnSetSlot, tick and the durability and
    // favour checks all read the building from here.
    m_outObj = building;
    const ObjData* row = building->getVazObjData();
    setLabel(kName, row ? row->getName() : std::string());

    collectProducts(buildingType(), m_products);
    const int count = static_cast<int>(m_products.size());
    // Picks the layout by product count: 3 products give index 2, 7 give index 4, and none gives
    // -1, which matches no layout and leaves them all hidden.
    const int pick = count <= 0 ? -1 : std::min(count, 5) - 1;
    for (std::size_t i = 0; i < m_layouts.size(); ++i) {
        CSNGOutFactoryIcons* layout = m_layouts[i];
        // Hidden layouts are reset too, so none keeps a half-finished drag or a later page from
        // the building shown before.
        layout->fniConInit();
        layout->setPage(0);
        layout->setVisible(static_cast<int>(i) == pick);
        if (static_cast<int>(i) == pick)
            layout->fnSetIcon(m_products);
    }

    fnSetSlot(building);
    // The window can be shown for another building without being closed in between; the flag keeps
    // tick from being scheduled twice.
    if (!m_timerRunning) {
        schedule(engine::schedule_selector(&CSNGOutFactoryWnd::tick));
        m_timerRunning = true;
    }
    // Fills the timer and the finish price now, without waiting for the first scheduled call.
    tick(0);
    // Must run before the notices are floated, because it may write the worn-out text into
    // m_secondNotice.
    fnSettingDurability(false);
    fnFavorCheck();
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);

    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    // Counts the lines of the first notice, to set how far the second one is raised.
    int lines = 0;
    if (storage && storage->getStorageCount(CSNGStorageMgr::kProduct) >=
                       storage->getStorageMaxCount(CSNGStorageMgr::kProduct)) {
        appendNotice(m_notice, kTextStorageFull);
        ++lines;
    }
    if (m_lackAvataHP) {
        appendNotice(m_notice, kTextLackEnergy);
        // The flag is good for one opening: once shown, the notice does not return until the flag
        // is set again.
        m_lackAvataHP = false;
        ++lines;
    }
    // Notices from a previous opening may still be floating; removing them by tag keeps old and
    // new text from overlapping.
    for (int tag : {kNoticeTag, kSecondNoticeTag})
        if (engine::Node* n = getChildByTag(tag))
            n->removeFromParent();
    if (!m_notice.empty())
        floatNotice(m_notice, kNoticeTag, kRed, 0);
    // Two lines above raise the second notice by 3 + 45 = 48 points, one line by 3 + 25 = 28, and
    // none by 3.
    if (!m_secondNotice.empty())
        floatNotice(m_secondNotice, kSecondNoticeTag, kCyan,
                    kSecondNoticeBase + (lines >= 2 ? kTwoLineOffset : lines == 1 ? kOneLineOffset : 0));

    const ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
    if (const tagUPGRADEITEMINFO* entry =
            upgrades ? upgrades->fnGetObjFindTypeTimeOrder(buildingType(), building->getTimeOrdering()) : nullptr) {
        // The displayed level is the sum of the entry's single levels plus 1, so levels adding up
        // to 3 show as 4 and an entry without upgrades shows 1. Without an entry the label is left
        // alone.
        int sum = 0;
        for (uint8_t l : entry->level)
            sum += l;
        setLabel(kLevel, std::to_string(sum + 1));
    }
    setShown(kUpgrade, upgrades && upgrades->fnUpgradeObjLevelCheck());

    if (CZQWndControler* c = controller())
        c->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    setVisible(true);
}

// A line already contained in the notice is not added again, and the line break goes only between
// lines, never in front of the first.
void CSNGOutFactoryWnd::appendNotice(std::string& notice, int textId)
{
    const std::string line = text(textId);
    if (line.empty() || notice.find(line) != std::string::npos)
        return;
    if (!notice.empty())
        notice += '\n';
    notice += line;
}

// The label starts hidden at the window's middle plus `raise`, is shown when the sequence begins,
// rises, hides and removes itself. The tag lets fnOutFactoryShow find it while it is still
// floating.
void CSNGOutFactoryWnd::floatNotice(const std::string& shown, int tag, const engine::Color3B& colour, float raise)
{
    const bool chinese = CZQLocalizaion::getCurrentLanguageName() == "Language_zh";
    engine::LabelTTF* label =
        engine::LabelTTF::create(shown, chinese ? std::string() : std::string("Data/Font/NotoSans-Bold.ttf"),
                                 kFloatFont, {400, 80}, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label)
        return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(colour);
    const engine::Size size = getContentSize();
    label->setPosition(size.width / 2, size.height / 2 + raise);
    label->setVisible(false);
    addChild(label, 10000, tag);
    using namespace engine;
    label->runAction(Sequence::create(Show::create(), MoveBy::create(kNoticeTime, {0, kNoticeRise}), Hide::create(),
                                      RemoveSelf::create()));
}

// Redraws the queue from the building's orders. A call for a building other than the one shown is
// ignored, so an update for another building cannot overwrite this window.
void CSNGOutFactoryWnd::fnSetSlot(CSNGSlotOutObj* building)
{
    if (!building || building != m_outObj.get() || !building->getVazObjInfo())
        return;
    // The slot count comes from the building's info and is held to 0 to 9, so it can serve as an
    // index limit below.
    const int n = std::clamp(building->getVazObjInfo()->getSlotCount(), 0, kSlotCount);
    const auto& orders = building->getOrders();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        CSNGOutFactorySlot* slot = m_slots[i];
        slot->setVisible(static_cast<int>(i) < n);
        // Places past the end of the queue have no order. An order whose product is not in the
        // table is shown as an empty slot with id 0, and so cannot be cancelled from it.
        const OutObjOrderInfo* order = i < orders.size() ? orders[i].get() : nullptr;
        ObjData* product =
            order && table() ? table()->FindObjData(order->type, order->subType, order->frame) : nullptr;
        slot->setSlot(product, product ? order->orderId : 0);
        // The order at the front is the running one. setSlot has just reset the scale, so
        // enlarging comes after it.
        if (i == 0 && product)
            slot->setItemScale();
    }
    CZQBaseSpriteWnd* add = WndAtIndex(kAddSlot);
    if (add) {
        // With all nine slots open there is nothing left to buy, and the button goes.
        if (n >= kSlotCount) {
            add->setVisible(false);
        } else {
            add->setVisible(true);
            // The open slots are 0 to n - 1, so m_slots[n] is the first closed one; the add button
            // is laid over it.
            CSNGOutFactorySlot* target = m_slots.size() > static_cast<std::size_t>(n) ? m_slots[n] : nullptr;
            if (target) {
                engine::Point at = target->getPosition();
                const engine::Point anchor = add->getAnchorPoint();
                // A slot's position is taken as its upper-left corner. A button anchored at its
                // centre is moved to the slot's middle: a 40 by 40 slot at (100, 200) puts it at
                // (120, 180).
                if (anchor.x == 0.5f && anchor.y == 0.5f)
                    at = {at.x + target->getContentSize().width / 2, at.y - target->getContentSize().height / 2};
                add->setPosition(at);
            }
            // The price of the slot bought next: the index counts from the first bought one.
            m_slotPrice = CZQObjectTables::getObjTables()->getNeedRibbonAtAddQueue(n - 1);
            setLabel(kSlotPrice, std::to_string(m_slotPrice));
        }
    }
    // Centres the open slots in their row. The shift starts from the layout's x, not the current
    // one, so repeated calls do not drift. A 400 wide row with three slots of 50 moves by (400 -
    // 150) / 2 = 125; floor keeps the shift whole.
    if (CZQBaseSpriteWnd* row = WndAtIndex(kRecentred)) {
        if (const stWndInfo* info = row->getWindInfo()) {
            float visible = 0;
            for (CSNGOutFactorySlot* slot : m_slots)
                if (slot->isVisible())
                    visible += slot->getContentSize().width;
            const float width = row->getContentSize().width;
            row->setPositionX(info->PosX + std::floor((width - visible) / 2));
        }
    }
}

// Refreshes the running order's countdown and finish price. With an empty queue it hides all five
// timer controls, so it also cleans up after the last order is gone.
void CSNGOutFactoryWnd::tick(float)
{
    const auto* orders = m_outObj ? &m_outObj->getOrders() : nullptr;
    if (!orders || orders->empty() || !(*orders)[0]) {
        for (int c : {kFinishNow, kFinishPrice, kTimeLeft, kTimerBack, kRunning})
            setShown(c, false);
        return;
    }
    const OutObjOrderInfo& running = *(*orders)[0];
    // Counts against the server's clock rather than the device's. The clamp turns an overdue order
    // into 0 and keeps the value inside an int.
    const int64_t left64 =
        server_time::remaining(server_time::serverNow(), static_cast<uint32_t>(running.completeTime));
    const int left = static_cast<int>(std::clamp<int64_t>(left64, 0, 1 << 30));
    if (CZQWndControler* c = controller())
        setLabel(kTimeLeft, c->getTimeText(left));
    for (int c : {kTimeLeft, kTimerBack, kFinishNow, kFinishPrice, kRunning})
        setShown(c, true);
    // The price follows the remaining time and is stored again on each call, so the touch handler
    // and the request use the latest figure.
    m_finishPrice = CZQObjectTables::getObjTables()->getNeedRibbonAtOrderTime(left);
    setLabel(kFinishPrice, std::to_string(m_finishPrice));
    const ObjData* product =
        table() ? table()->FindObjData(running.type, running.subType, running.frame) : nullptr;
    // For a product that takes 300 seconds, 350 left shows the layout's colour, while 300 or less
    // shows the on-time colour. It is also used when there is no product row or layout info.
    if (CZQLabelTTFWnd* l = label(kTimeLeft)) {
        const stWndInfo* info = l->getWindInfo();
        if (product && left > product->getBuildTime() && info)
            l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
        else
            l->setLableColor(kTimerOnTime.r, kTimerOnTime.g, kTimerOnTime.b, false);
    }
}

// Updates the gauge, the repair controls and the worn-out notice. `flag` set to true suppresses
// the notice. It ends with fnFavorCheck, because the favour button depends on the same wear.
void CSNGOutFactoryWnd::fnSettingDurability(bool flag)
{
    if (!m_outObj)
        return;
    ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
    // The upgrade data gives the maximum and the used part. A maximum of 40 with 38 used leaves 2,
    // or 5 percent: low, but not yet worn out.
    const int maximum = upgrades ? upgrades->fnDurabilityValueMax_Out(m_outObj.get()) : 0;
    const int used = upgrades ? upgrades->fnDurabilityValue_Out(m_outObj.get(), 0) : 0;
    const int remaining = std::max(0, maximum - used);
    // A building whose maximum is 0 has nothing to wear: the gauge shows empty.
    const float percent =
        maximum > 0 ? 100.0f * static_cast<float>(remaining) / static_cast<float>(maximum) : 0.0f;
    if (auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kDurabilityGauge)))
        gauge->setProgressPercent(percent);

    const UserData* record = playersvc::record();
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const int buff = record ? record->getLMI() : 0;
    // Needs a buff index above 0 whose end value is at least the player's level. The repair
    // controls are then hidden, though the gauge still shows the wear.
    const bool spared = buffs && buff > 0 && buffs->fnEndConditionIndexToValue(buff, kBuffEndLevel) >= playersvc::playerLevel();
    setShown(kRepair, !spared);
    setShown(kRepairMate, !spared);

    if (percent <= kLowDurabilityPercent) {
        // The text is only stored here; fnOutFactoryShow floats it. The level test is strict, so
        // the notice starts at level 13.
        if (remaining <= 0 && !flag && m_secondNotice.empty() && playersvc::playerLevel() > kWornOutNoticeLevel)
            m_secondNotice = text(kTextWornOut);
    } else {
        for (int c : {kRepair, kRepairPulse})
            if (CZQBaseSpriteWnd* w = WndAtIndex(c))
                w->stopAllActions();
    }
    // Only nothing remaining counts as worn, which includes a building whose maximum is 0. Both
    // repair controls then switch to frame 1.
    const bool worn = remaining <= 0;
    for (int c : {kRepair, kRepairPulse}) {
        if (CZQBaseSpriteWnd* w = WndAtIndex(c)) {
            w->ChangeFrame(worn ? 1 : 0);
            CZQWndControler::Action_ScaleBtn(w, worn, 0, 0);
        }
    }
    fnFavorCheck();
}

// Derives the favour button's mode from the favour state and the wear. State 0 with wear gives 1,
// state 1 without wear gives 0, and every other pairing gives -1, which greys the button. Mode 0
// uses frame 1, the others frame 0.
void CSNGOutFactoryWnd::fnFavorCheck()
{
    if (!m_outObj || !m_outObj->getVazObjInfo())
        return;
    const int state = socialApi().CZQFavorInfoAdmin.fnFavorCheck(1, m_outObj->getVazObjInfo()->getObjsId(), nullptr, m_outObj.get(), 0);
    const int used = usedDurability();
    m_favourMode = state == 0 && used > 0 ? 1 : state == 1 && used == 0 ? 0 : -1;
    for (int c : {kFavour, kFavourMate}) {
        if (CZQBaseSpriteWnd* w = WndAtIndex(c)) {
            w->ChangeFrame(m_favourMode == 0 ? 1 : 0);
            w->setGray(m_favourMode < 0, true);
        }
    }
}

// --- touches ---

int CSNGOutFactoryWnd::EventPro(stWndEventPrc event)
{
    // Moves go to the layout whatever control they are over, which lets a drag continue after the
    // finger has left its button.
    if (event.message == WND_MSG_MOVED) {
        if (CSNGOutFactoryIcons* layout = activeIcons())
            layout->dragMove(event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (!m_outObj)
        return 1;
    // A release on an index without a case closes the window, so a new control that should keep it
    // open needs its own case here.
    switch (event.index) {
    case kAddSlot:
        // The balance is checked before the question is asked; fnAddSlotAnswer then sends the
        // purchase.
        if (CZQWndControler* c = controller(); c && c->fnCheckCashGold(kCash, m_slotPrice))
            CZQWndControler::messageBox(kTextAddSlotTitle, kTextAddSlotBody, this,
                                        engine::callfuncND_selector(&CSNGOutFactoryWnd::fnAddSlotAnswer), MSGBOX_YESNO);
        break;
    case kFinishNow:
        if (CZQWndControler* c = controller(); c && c->fnCheckCashGold(kTimeCoupons, m_finishPrice))
            shopApi().VAZCharge.fnChargeShow(true, kChargeFinishNow, m_finishPrice, this,
                                             engine::callfuncND_selector(&CSNGOutFactoryWnd::fnFinishNowAnswer), nullptr);
        break;
    case kRepair: {
        engine::RefPtr<CSNGSlotOutObj> building = m_outObj;
        petcareApi().VAZPopupRecovery.fnSetShow_DurabilityOutObj(true, kRepairKind, kRepairQuest, building.get());
        close();
        break;
    }
    case kFavour: socialApi().CZQFavorInfoAdmin.fnReq_favor_sys_obj_ToServer(1, m_outObj.get(), m_favourMode); break;
    case kUpgrade: {
        // close resets m_outObj, so this reference keeps the building available for the upgrade
        // popup opened after it.
        engine::RefPtr<CSNGSlotOutObj> building = m_outObj;
        close();
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const auto upgrade = map ? map->getObject(kUpgradeType, kUpgradeSubtype, 0) : std::nullopt;
        // Without the upgrade building on the map the branch ends here, with this window already
        // closed.
        if (!upgrade)
            break;
        const ObjData* row = table() ? table()->FindObjData(kUpgradeType, kUpgradeSubtype, 0) : nullptr;
        if (row && row->getReqLevel() > playersvc::playerLevel())
            CZQWndControler::messageBox(kTextUpgradeLevelTitle, kTextUpgradeTitle);
        else if (upgrade->info && upgrade->info->getBuildTime() == 1)
            outsideApi().VAZUpgradeNewPopupWnd.fnOutObjUpgradePopupShow(true, building.get());
        else
            CZQWndControler::messageBox(kTextUpgradeTitle, kTextGoUpgrade, this,
                                        engine::callfuncND_selector(&CSNGOutFactoryWnd::fnGoUpgradeAnswer), MSGBOX_YESNO);
        break;
    }
    case kFavourMate:
    case kRecentred:
        break;
    default: close(); break;
    }
    return 1;
}

void CSNGOutFactoryWnd::fnAddSlotAnswer(engine::Node*, void*) { fnSendAddOutFactorySlot(); }

void CSNGOutFactoryWnd::fnFinishNowAnswer(engine::Node*, void*) { stock_sys_obj_order_with_ribbon(); }

// Looks the building up again instead of keeping it from the question, as the map may have changed
// by the time the answer comes.
void CSNGOutFactoryWnd::fnGoUpgradeAnswer(engine::Node*, void*)
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (const auto building = map ? map->getObject(kUpgradeType, kUpgradeSubtype, 0) : std::nullopt)
        questsApi().CSNGIndicatorMgr.Serch_Object(building->node);
}

// --- system_objs/create_sys_objs_order ---

void CSNGOutFactoryWnd::create_sys_objs_order(ObjData* product, bool withRibbon)
{
    if (!m_outObj || !product || !m_outObj->getVazObjInfo())
        return;
    // Exactly 50 waiting products still let an order through; from 51 on the player gets the
    // message and nothing is sent.
    if (m_outObj->getProductItems().size() > kMaxWaitingProducts) {
        CZQWndControler::messageBox(kTextTitle, kTextTooManyProducts);
        return;
    }
    // Passed before anything is recorded, so a refused request leaves m_ordering as it was.
    if (!cafereq::passGate("CSNGOutFactoryWnd:create_sys_objs_order"))
        return;
    // Kept for the reply handler, which needs the product to add the order to the building.
    m_ordering = product;
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(90, product->getType(), product->getSubtype(),
                                                      product->getSpriteframe(), 1, 0, 0, 0);
    RequestParams p(cafereq::playerCafeId());
    // The values are added without names, so their order is part of the request: building id,
    // type, subtype, frame, 1 and the building's time ordering.
    p.add(m_outObj->getVazObjInfo()->getObjsId())
        .add(product->getType())
        .add(product->getSubtype())
        .add(product->getSpriteframe())
        .add(1)
        .add(static_cast<int>(m_outObj->getTimeOrdering()));
    cafereq::send(kCategory, withRibbon ? "create_sys_objs_order_with_ribbon" : "create_sys_objs_order", p, this,
                  httpresponse_selector(&CSNGOutFactoryWnd::Recive_create_sys_objs_order),
                  "CSNGOutFactoryWnd::Recive_create_sys_objs_order");
}

void CSNGOutFactoryWnd::Recive_create_sys_objs_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken and cleared in one step before the reply is judged, so a failed order leaves no
    // product behind for a later reply.
    ObjData* const asked = std::exchange(m_ordering, nullptr);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked || !m_outObj)
        return;
    // The building takes in the new order first; the slots and the timer are then redrawn from its
    // queue.
    m_outObj->fnRecvcreate_sys_objs_order(asked->getIndex(), reply.text().c_str());
    fnSetSlot(m_outObj.get());
    tick(0);
    if (CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr())
        storage->setEach_Storage(CSNGStorageMgr::kProduct, nullptr);
    CZQOrvaneLog::instance().fnObjLogSetting(asked->getType(), asked->getSubtype(), asked->getSpriteframe(), 1);
    CZQOrvaneLog::instance().SendLog(kCategory, "create_sys_objs_order", "");
}

// --- system_objs/stock_sys_obj_order_with_ribbon ---

void CSNGOutFactoryWnd::stock_sys_obj_order_with_ribbon()
{
    if (!m_outObj || m_outObj->getOrders().empty() || !m_outObj->getVazObjInfo())
        return;
    const UserData* record = playersvc::record();
    // Checked again although EventPro did so before the charge prompt, since tick keeps changing
    // the price while the prompt is open. When coupons are short the currency check is called just
    // for what it does, and nothing is sent.
    if (!record || record->getTimeCoupon() < m_finishPrice) {
        if (CZQWndControler* c = controller())
            c->fnCheckCashGold(kTimeCoupons, m_finishPrice);
        return;
    }
    // The front order is the running one, the only one that can be finished early.
    const OutObjOrderInfo& first = *m_outObj->getOrders().front();
    RequestParams p(cafereq::playerCafeId());
    p.add(buildingType()).add(first.orderId).add(m_outObj->getVazObjInfo()->getObjsId());
    if (cafereq::post("CSNGOutFactoryWnd:stock_sys_obj_order_with_ribbon", kCategory, "stock_sys_obj_order_with_ribbon",
                      p, this, httpresponse_selector(&CSNGOutFactoryWnd::Recive_stock_sys_obj_order_with_ribbon),
                      "CSNGOutFactoryWnd::Recive_stock_sys_obj_order_with_ribbon")) {
        // Remembered only if the request went out. The log entry is written when the reply
        // arrives, and by then the order may have left the queue.
        m_lastType = first.type;
        m_lastSubtype = first.subType;
        m_lastFrame = first.frame;
    }
}

void CSNGOutFactoryWnd::Recive_stock_sys_obj_order_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        CZQOrvaneLog::instance().fnObjLogSetting(m_lastType, m_lastSubtype, m_lastFrame, 1);
        CZQOrvaneLog::instance().SendLog(kCategory, "stock_sys_obj_order_with_ribbon", "");
    }
    // Whatever the answer, the server's queue is the one to show.
    if (m_outObj)
        m_outObj->get_sys_objs_order();
}

// --- system_objs/cancel_sys_obj_order ---

void CSNGOutFactoryWnd::cancel_sys_obj_order(uint32_t orderId)
{
    // Id 0 stands for a slot without an order. An id no longer in the queue is dropped as well, so
    // an order that has gone while the question was open causes no request.
    if (!m_outObj || orderId == 0)
        return;
    const auto& orders = m_outObj->getOrders();
    const auto it = std::find_if(orders.begin(), orders.end(), [orderId](const auto& o) { return o->orderId == orderId; });
    if (it == orders.end())
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(buildingType()).add(orderId);
    if (cafereq::post("CSNGOutFactoryWnd:cancel_sys_obj_order", kCategory, "cancel_sys_obj_order", p, this,
                      httpresponse_selector(&CSNGOutFactoryWnd::Recive_cancel_sys_obj_order),
                      "CSNGOutFactoryWnd::Recive_cancel_sys_obj_order")) {
        // These fields are shared with the early finish: the last request sent decides what the
        // next successful reply logs.
        m_lastType = (*it)->type;
        m_lastSubtype = (*it)->subType;
        m_lastFrame = (*it)->frame;
    }
}

void CSNGOutFactoryWnd::Recive_cancel_sys_obj_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        CZQOrvaneLog::instance().fnObjLogSetting(m_lastType, m_lastSubtype, m_lastFrame, 1);
        CZQOrvaneLog::instance().SendLog(kCategory, "cancel_sys_obj_order", "");
    }
    // The building asks for its orders again after a failure too, so the local queue is not edited
    // here.
    if (m_outObj)
        m_outObj->get_sys_objs_order();
}

// --- system_objs/add_system_obj_slot ---

void CSNGOutFactoryWnd::fnSendAddOutFactorySlot()
{
    if (!m_outObj || !m_outObj->getVazObjInfo())
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(m_outObj->getVazObjInfo()->getObjsId()).add(1);
    cafereq::post("CSNGOutFactoryWnd:add_system_obj_slot", kCategory, "add_system_obj_slot", p, this,
                  httpresponse_selector(&CSNGOutFactoryWnd::Recive_add_system_obj_slot),
                  "CSNGOutFactoryWnd::Recive_add_system_obj_slot");
}

// The count is raised locally by one and held at nine, going from 3 to 4 for example. fnSetSlot
// then opens the new slot, moves the add button on and shows the next price, so it has to follow
// the change.
void CSNGOutFactoryWnd::Recive_add_system_obj_slot(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !m_outObj || !m_outObj->getVazObjInfo())
        return;
    CSNGOutObjectInfo* info = m_outObj->getVazObjInfo();
    info->setSlotCount(std::min(info->getSlotCount() + 1, kSlotCount));
    fnSetSlot(m_outObj.get());
    CZQOrvaneLog::instance().fnObjLogSetting(info->getObjType(), info->getObjSubType(), info->getObjSpriteFrame(), 1);
    CZQOrvaneLog::instance().SendLog(kCategory, "add_system_obj_slot", "Slot:" + std::to_string(info->getSlotCount()));
}
