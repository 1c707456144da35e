/*
 * Runs the truck order window in two modes: a market view, where products are gathered into a
 * load, priced and sent, and a trucks view, which lists deliveries on the road and can finish one
 * early for a charge. Opening goes through setShow, which clears the load, stores the view in
 * m_view and then has UpDataDeliveryObj refresh the figures and setProducts_Display rebuild
 * m_products. Changes to m_cargo end in UpDataDeliveryObj, so slots, price, time and buttons
 * follow the load. In the trucks view m_cargo holds the selected delivery's goods, and
 * m_selectedOrder drives a ticking countdown. EventPro turns touches into these calls.
 */
#include "trade/CSNGMarket_OrderWnd.h"

#include <algorithm>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "hud/HudBubblePlace.h"
#include "outside/OutsideApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/CProduct_Icon.h"
#include "trade/CProducts_Display.h"
#include "trade/CSNGDeliveryTruckItemWnd.h"
#include "trade/CSNGMachineWnd.h"
#include "trade/CTruck_Slot.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"

namespace {

constexpr int kPageIndices[] = {4, 5, 10, 17, 26, 72};
// Sized by kCargoMax, so too many entries fail to compile, while too few would leave zeros that
// match control index 0.
constexpr int kSlotIndices[CSNGMarket_OrderWnd::kCargoMax] = {42, 44, 45, 47, 48, 49};
// Tutorial quests during which the window opens.
constexpr int kQuestsAllowedOpen[] = {4, 5, 6, 51, 52, 53};
// Tutorial quests during which a full truck may be sent.
constexpr int kQuestsSending[] = {4, 51, 56};
constexpr engine::Color3B kCyan{0, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kTimeCoupons = 72;
constexpr int kChargeFinishNow = 7;
// The laboratory buff that shortens truck trips.
constexpr int kLabTruckTime = 2;
// A trucks-view truck arrives a second after its own clock says.
constexpr float kArrivalSlack = 1.0f;

// Taking the array by reference lets the compiler deduce its length; a plain pointer would not
// bind.
template <std::size_t N>
bool among(int v, const int (&list)[N])
{
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

bool inTutorial() { return playersvc::tutorialQuestIndex(0) > 0; }

CSNGDeliveryMgr* trucks() { return CSNGDeliveryMgr::getDeleiveryMgr(); }

} // namespace

CSNGMarket_OrderWnd::CSNGMarket_OrderWnd() = default;
CSNGMarket_OrderWnd::~CSNGMarket_OrderWnd() = default;

CSNGMarket_OrderWnd* CSNGMarket_OrderWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGMarket_OrderWnd>(WndSlot::Market_OrderWnd) : nullptr;
}

int CSNGMarket_OrderWnd::cargoPrice(int market, const std::vector<ObjData*>& cargo)
{
    const float discount = CZQObjectTables::getObjTables()->getDiscount(market);
    int price = 0;
    for (const ObjData* product : cargo) {
        if (!product)
            continue;
        price = static_cast<int>(static_cast<float>(price) + static_cast<float>(product->getGold()) * discount + 0.5f);
        // A truck never earns nothing.
        price = std::max(price, 1);
    }
    return price;
}

// Starts from the market's move time and adds a sixth of what each slower product needs beyond it;
// quicker products add nothing. With a move time of 60, goods of 120, 30 and 90 give 60 + 10 + 0 +
// 5 = 75. Six goods of 120 reach exactly 120.
int CSNGMarket_OrderWnd::cargoTime(int market, const std::vector<ObjData*>& cargo)
{
    const float move = CZQObjectTables::getObjTables()->getMoveTime(market);
    int time = static_cast<int>(move);
    for (const ObjData* product : cargo)
        if (product && product->getOrderTime() > move)
            time = static_cast<int>(static_cast<float>(time) + (product->getOrderTime() - move) / 6.0f);
    return time;
}

// --- layout ---

CZQBaseSpriteWnd* CSNGMarket_OrderWnd::getReadChildWnd(int kind, int index)
{
    // The control kind is checked together with the index, so a control of another kind that
    // carries a listed index still goes to the generic path below.
    if (kind == WND_KIND_BASE && among(index, kPageIndices)) {
        auto* page = new CProducts_Display();
        page->setWindType(WND_KIND_BASE);
        // Pages are stored in the order they are requested, not in the order of kPageIndices.
        // setProducts_Display picks a page by its position here, so the page at position n has to
        // suit n + 1 products.
        m_displays.push_back(page);
        return page;
    }
    if (kind == WND_KIND_IMAGE && among(index, kSlotIndices)) {
        auto* slot = new CTruck_Slot();
        slot->setWindType(WND_KIND_IMAGE);
        m_slots.push_back(slot);
        return slot;
    }
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kTruckRow ? new CSNGDeliveryTruckItemWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    // The cast leaves m_truckList null if the created control is of another type, which is why its
    // users test it first.
    if (kind == WND_KIND_SCROLL_OPT && index == kTruckList)
        m_truckList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    return w;
}

bool CSNGMarket_OrderWnd::ReadScriptInfo(const char* path)
{
    // The base read has to come first: the loops below work on the pages and slots that
    // getReadChildWnd gathers.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call runs the Node version directly and bypasses any override of setVisible.
    engine::Node::setVisible(false);
    for (CProducts_Display* page : m_displays) {
        page->initIcons();
        page->setVisible(false);
    }
    for (CTruck_Slot* slot : m_slots)
        slot->initSlot();
    if (m_truckList)
        m_truckList->setVisible(false);
    return true;
}

// Tests in the window's own coordinates, so its position and scale are accounted for. Points
// exactly on an edge count as inside.
bool CSNGMarket_OrderWnd::containsWorldPoint(const engine::Point& point) const
{
    const engine::Point local = convertToNodeSpace(point);
    const engine::Size size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Returns just the rows that are visible and carry a nonzero order id. They are sorted by list
// index because the slot order need not match the order on screen.
std::vector<CSNGDeliveryTruckItemWnd*> CSNGMarket_OrderWnd::truckRows() const
{
    std::vector<CSNGDeliveryTruckItemWnd*> rows;
    if (!m_truckList)
        return rows;
    for (CZQBaseSpriteWnd* slot : m_truckList->getSlots())
        if (auto* r = dynamic_cast<CSNGDeliveryTruckItemWnd*>(slot); r && r->isVisible() && r->getOrderId())
            rows.push_back(r);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->getCurrentIndex() < b->getCurrentIndex(); });
    return rows;
}

// At most one page is shown at a time, as setProducts_Display hides them all before showing one.
// The trucks view shows none, so the result is null there.
CProducts_Display* CSNGMarket_OrderWnd::activeDisplay() const
{
    for (CProducts_Display* page : m_displays)
        if (page->isVisible())
            return page;
    return nullptr;
}

void CSNGMarket_OrderWnd::floatText(int textId)
{
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->setActionLabel_Fade(20, text(textId).c_str(), kCyan);
}

// --- views ---

void CSNGMarket_OrderWnd::close()
{
    // Drags and the countdown are ended before the load and view they depend on are reset.
    fnSlotInit();
    stopSelectedTick();
    m_cargo.clear();
    m_view = kClosed;
    if (m_truckList)
        m_truckList->setVisible(false);
    for (CProducts_Display* page : m_displays)
        page->setVisible(false);
    setVisible(false);
    // Market views blank these three labels, so closing puts their texts back.
    setLabel(kTrucksText1, kTextTrucksA);
    setLabel(kTrucksText1 + 1, kTextTrucksB);
    setLabel(kTrucksText3, kTextTrucksC);
}

void CSNGMarket_OrderWnd::setShow(engine::Node* object, int view)
{
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    if (view <= kClosed) {
        close();
        return;
    }
    // Set when the finish-now button led to an offer instead of a purchase. It swallows one call,
    // so the refresh that follows keeps the view, load and selected truck; the call after that
    // works normally.
    if (m_closeLock) {
        m_closeLock = false;
        return;
    }
    const int quest = playersvc::tutorialQuestIndex(0);
    // During a tutorial quest, opening through an object leads to the trucks view whatever view
    // was asked for.
    if (object && quest > 0)
        view = kTrucks;
    m_selectedOrder = 0;
    setShown(kTrucksBack, false);
    if (quest > 0 && !among(quest, kQuestsAllowedOpen)) {
        floatText(kTextTutorial);
        return;
    }
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const int level = playersvc::playerLevel();
    // The tabs of the three markets need consecutive control indices: market 2 is found at kTab1 +
    // 1.
    for (int m = kMarket1; m <= kMarket3; ++m)
        if (CZQBaseSpriteWnd* tab = WndAtIndex(kTab1 + m - 1))
            tab->setGray(level < tables->getReqLevel(m), false);
    // A load belongs to one market, since send() passes m_view along with it. Changing or
    // reopening the view therefore starts from an empty load.
    m_cargo.clear();
    m_view = view;
    if (view == kTrucks) {
        setLabel(kTrucksText1, kTextTrucksA);
        setLabel(kTrucksText1 + 1, kTextTrucksB);
        setLabel(kTrucksText3, kTextTrucksC);
    } else {
        for (int c = kTrucksText1; c <= kTrucksText3; ++c)
            setLabel(c, std::string());
    }
    // The order matters. UpDataDeliveryObj(0) keeps the view just stored, setProducts_Display may
    // change that view or set m_noTruck, and the drag hint needs the freshly built product list.
    ButtonClick_Controll(m_view);
    UpDataDeliveryObj(0);
    setProducts_Display();
    fnHandDrageViewCheck();
    if (object)
        placeOverTruckStand(object);
    // With m_noTruck set, setProducts_Display has already hidden the window, and showing it here
    // would undo that.
    if (!m_noTruck) {
        setVisible(true);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    }
    startDueHints();
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
}

// Starts both hints when the marked object still has its mark and at least one hint is in state 1.
// The mark is removed first, so the next opening does not start them again unless it has been put
// back.
void CSNGMarket_OrderWnd::startDueHints()
{
    engine::Node* marked = cafeApi().CSNGCatInnerObjMgr.getInnerObj_atId(kHintObjectId);
    auto& hints = questsApi().CSNGCheckQuestMgr;
    if (!marked || !marked->getChildByTag(kHintMarkTag) ||
        (hints.getCheckQuest_State(kFirstHint) != 1 && hints.getCheckQuest_State(kSecondHint) != 1))
        return;
    marked->removeChildByTag(kHintMarkTag, true);
    hints.startTutorial(kFirstHint);
    hints.startTutorial(kSecondHint);
}

void CSNGMarket_OrderWnd::placeOverTruckStand(engine::Node* touched)
{
    // The object found by type takes precedence; the touched one is used when the lookup returns
    // nothing. If the chosen object is not a CSNGCatInnerObj or has no info, the window stays
    // where it is.
    engine::Node* found = cafeApi().CSNGCatInnerObjMgr.getObject(kTruckStandType, 0, 0);
    auto* stand = dynamic_cast<CSNGCatInnerObj*>(found ? found : touched);
    const CSNGObjectInfo* info = stand ? stand->getObjInfo() : nullptr;
    if (!info)
        return;
    const CZQBaseSpriteWnd* page = WndAtIndex(kPageMany);
    const float layout = page ? page->getContentSize().height : 0.0f;
    placeWindowOverTile(this, info->getMapPos(), stand->getContentSize().height, layout - kPlacementTuck, kSideMargin);
}

// Reopens the current view, so a refresh also drops the load and the selected truck, unless
// m_closeLock absorbs the call.
void CSNGMarket_OrderWnd::UpdataWnd()
{
    if (isVisible())
        setShow(nullptr, m_view);
}

void CSNGMarket_OrderWnd::setProducts_Display()
{
    m_products.clear();
    for (int c : {kHintMarket, kHintWhite, kHintTrucksBlack, kHintTrucksWhite})
        setShown(c, false);
    if (m_truckList)
        m_truckList->setVisible(false);
    CSNGDeliveryMgr* manager = trucks();
    // Counts deliveries with at least one second left. A truck that has already arrived does not
    // count as on the road.
    int onRoad = 0;
    for (DeliveryInfo* d : manager->getDeliveryList())
        onRoad += d->getRemainingTime() >= 1;
    // Despite its name, getUseTruck is treated throughout as the number of free trucks.
    const int free = manager->getUseTruck();
    m_noTruck = false;
    // With nothing on the road and no truck free there is neither a list to show nor a truck to
    // load, so the window hides itself and m_noTruck tells setShow to leave it hidden.
    if (onRoad == 0 && free == 0) {
        floatText(kTextNoTruck);
        stopAllActions();
        setVisible(false);
        m_noTruck = true;
        return;
    }
    // Without a free truck a market view would be useless, so the view falls back to the trucks on
    // the road.
    if (free == 0)
        m_view = kTrucks;
    for (CProducts_Display* page : m_displays)
        page->setVisible(false);
    if (m_view == kTrucks) {
        for (DeliveryInfo* d : manager->getDeliveryList()) {
            // Deliveries whose time is up are left out, so m_products can end up empty even though
            // the manager still lists some.
            const int left = CSNGDeliveryTruckItemWnd::secondsLeft(d->getEndTime());
            if (left <= 0)
                continue;
            int count = 0;
            ObjData* most = d->getMaxObjData(count);
            m_products.push_back({.product = most, .count = count, .timeLeft = left, .orderId = d->getOrderId(),
                                  .market = kTrucks});
        }
        // Must follow the loop above, because the list takes its length from m_products and hides
        // itself when that is empty.
        refreshTruckList();
        if (!m_products.empty()) {
            setShown(kTrucksBack, true);
            setShown(kHintTrucksBlack, true);
            setShown(kHintTrucksWhite, true);
            setLabel(kHintTrucksBlack, kTextTrucksHint);
            setLabel(kHintTrucksWhite, kTextTrucksHint);
            if (CZQLabelTTFWnd* l = label(kHintTrucksBlack))
                l->setLableColor(kBlack.r, kBlack.g, kBlack.b, false);
            if (CZQLabelTTFWnd* l = label(kHintTrucksWhite))
                l->setLableColor(kWhite.r, kWhite.g, kWhite.b, false);
        }
        return;
    }
    setShown(kHintWhite, true);
    setShown(kHintMarket, true);
    setLabel(kHintWhite, kTextMarketHint);
    setLabel(kHintMarket, kTextMarketHint);
    engine::RefArray<ObjData> found;
    if (const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData) {
        const int maxLevel = playersvc::playerLevel() + kLevelsAhead;
        const int market = m_view;
        table->fnCollectIf(
            [&](const ObjData& r) {
                // For goods rows the max queue field is compared with the market number. Products
                // up to kLevelsAhead levels above the player's are listed too.
                return r.getSubtype() == kGoodsSubtype && r.getMaxQueue() == market && r.getReqLevel() <= maxLevel;
            },
            found);
    }
    std::vector<ObjData*> sorted(found.begin(), found.end());
    // The order is also relied on by fnHandDrageViewCheck, which looks at the levels of the first
    // two entries.
    CSNGMachineWnd::sortByLevel(sorted);
    for (ObjData* r : sorted)
        m_products.push_back({.product = r, .market = m_view});
    if (m_products.empty() || m_displays.empty())
        return;
    // Picks the page by product count: with six pages, 3 products use position 2, while 9 use the
    // last one, position 5. The return above keeps this unsigned subtraction from wrapping at
    // zero.
    const std::size_t pick = std::min(m_products.size(), m_displays.size()) - 1;
    m_displays[pick]->setVisible(true);
    m_displays[pick]->changePage(0);
}

// A positive argument switches the view; 0 refreshes the current one.
void CSNGMarket_OrderWnd::UpDataDeliveryObj(int view)
{
    if (view > 0)
        m_view = view;
    const bool trucksView = m_view == kTrucks;
    setShown(kSend, !trucksView);
    setShown(kFinishNow, trucksView);
    CSNGDeliveryMgr* manager = trucks();
    const UserData* record = playersvc::record();
    const int owned = record ? record->getMaxTruckCount() : 0;
    // Trucks in use are the owned ones less the free ones: 5 owned with 2 free shows 3 in use.
    // Persian text gets the two numbers in swapped order.
    const int inUse = owned - manager->getUseTruck();
    const bool persian = CZQLocalizaion::getCurrentLanguageName() == "Language_fa";
    if (const auto line = formatChecked(text(kTextTruckCount), 128, "market truck count", persian ? owned : inUse,
                                        persian ? inUse : owned))
        setLabel(kTruckCount, *line);
    // The trucks view belongs to no single market, so it looks up prices and times under 0.
    const int market = trucksView ? 0 : m_view;
    // An empty load resets the figures to the market's bare travel time, clears each slot and
    // stops the countdown, since there is no truck to follow.
    if (m_cargo.empty()) {
        if (CZQBaseSpriteWnd* send = WndAtIndex(kSend))
            CZQWndControler::Action_ScaleBtn(send, false, 0, 0);
        setLabel(kPrice, std::string());
        setLabel(kFinishPrice, std::string());
        m_price = 0;
        m_time = outsideApi().CZQLaboratoryData.fnCreateTruckOrderTimeCheck(
            static_cast<int>(CZQObjectTables::getObjTables()->getMoveTime(market)));
        setLabel(kTime, std::to_string(m_time));
        for (CTruck_Slot* slot : m_slots)
            slot->setSlot(nullptr, trucksView);
        if (CZQBaseSpriteWnd* finish = WndAtIndex(kFinishNow))
            finish->setGray(true, false);
        stopSelectedTick();
        return;
    }
    // The countdown runs only for a selected truck in the trucks view. The flag keeps repeated
    // refreshes from scheduling it again.
    if (trucksView && m_selectedOrder) {
        if (!m_selectedTicking) {
            schedule(engine::schedule_selector(&CSNGMarket_OrderWnd::tick_SelectedTruck));
            m_selectedTicking = true;
        }
    } else {
        stopSelectedTick();
    }
    m_price = cargoPrice(market, m_cargo);
    m_time = outsideApi().CZQLaboratoryData.fnCreateTruckOrderTimeCheck(cargoTime(market, m_cargo));
    // Goods fill the slots from the front and the remaining slots are emptied, so removing one
    // product closes the gap.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setSlot(i < m_cargo.size() ? m_cargo[i] : nullptr, trucksView);
    setLabel(kPrice, trucksView ? std::string() : std::to_string(m_price));
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        setLabel(kTime, c->getTimeText(m_time));
    // The time is cyan while the laboratory buff for truck trips applies, and otherwise returns to
    // the colour given in the layout.
    if (CZQLabelTTFWnd* l = label(kTime)) {
        if (outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(kLabTruckTime))
            l->setLableColor(kCyan.r, kCyan.g, kCyan.b, false);
        else if (const stWndInfo* info = l->getWindInfo())
            l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
    if (CZQBaseSpriteWnd* send = WndAtIndex(kSend))
        CZQWndControler::Action_ScaleBtn(send, static_cast<int>(m_cargo.size()) >= kCargoMax, 0, 0);
    // Runs one tick at once, replacing the full trip time written above with the time left, so the
    // wrong figure does not linger until the next tick.
    if (m_selectedTicking)
        tick_SelectedTruck(0);
}

void CSNGMarket_OrderWnd::stopSelectedTick()
{
    if (!m_selectedTicking)
        return;
    unschedule(engine::schedule_selector(&CSNGMarket_OrderWnd::tick_SelectedTruck));
    m_selectedTicking = false;
}

// Unschedules itself as soon as the window is hidden, the view changes or the order is gone, so
// callers need not stop it in those cases.
void CSNGMarket_OrderWnd::tick_SelectedTruck(float)
{
    const DeliveryInfo* d = m_selectedOrder ? trucks()->getDeliveryInfo(m_selectedOrder) : nullptr;
    if (!isVisible() || m_view != kTrucks || !d) {
        stopSelectedTick();
        return;
    }
    const int left = CSNGDeliveryTruckItemWnd::secondsLeft(d->getEndTime());
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        setLabel(kTime, c->getTimeText(left));
    // Recomputed from the time left on each tick; kFinishNow charges the value stored here.
    m_finishPrice = CZQObjectTables::getObjTables()->getNeedRibbonAtOrderTime(left);
    setLabel(kFinishPrice, std::to_string(m_finishPrice));
}

void CSNGMarket_OrderWnd::refreshTruckList()
{
    if (!m_truckList)
        return;
    const bool shown = m_view == kTrucks && !m_products.empty();
    m_truckList->setVisible(shown);
    m_truckList->settotalItemCount(shown ? static_cast<unsigned>(m_products.size()) : 0u);
    m_truckList->updateScrollWnd(false, 0);
}

// Loads the delivery's goods into the slots, then updates each shown row, so the previous
// selection is cleared in the same pass.
void CSNGMarket_OrderWnd::selectTruck(int orderId)
{
    DeliveryInfo* d = trucks()->getDeliveryInfo(orderId);
    if (!d || m_view != kTrucks)
        return;
    AddDeliveryObjs(d->getItems(), orderId);
    for (CSNGDeliveryTruckItemWnd* row : truckRows())
        row->SelectWnd(row->getOrderId() == orderId);
}

// Returns true only when the load was already full and nothing changed. False covers both an added
// product and a refusal for lack of a free truck, so it does not prove the product went in.
bool CSNGMarket_OrderWnd::AddDeliveryObj(ObjData* product)
{
    if (static_cast<int>(m_cargo.size()) >= kCargoMax)
        return true;
    if (trucks()->getUseTruck() >= 1) {
        m_cargo.push_back(product);
        fnHandDrageViewCheck();
    } else {
        NoTruckEffect();
    }
    UpDataDeliveryObj(0);
    return false;
}

// Removes a single matching entry, the first one. A load of A, A, B becomes A, B.
void CSNGMarket_OrderWnd::SubDeliveryObj(ObjData* product)
{
    const auto it = std::find(m_cargo.begin(), m_cargo.end(), product);
    if (it == m_cargo.end())
        return;
    m_cargo.erase(it);
    UpDataDeliveryObj(0);
    fnHandDrageViewCheck();
}

void CSNGMarket_OrderWnd::AddDeliveryObjs(const std::vector<engine::RefPtr<ObjData>>& cargo, int orderId)
{
    m_cargo.clear();
    for (const auto& p : cargo)
        m_cargo.push_back(p.get());
    // Has to be set before the refresh, which decides from it whether the countdown runs.
    m_selectedOrder = orderId;
    UpDataDeliveryObj(0);
    // The refresh greys the finish button for an empty load but never lights it, so it is enabled
    // here, and only for a delivery that exists.
    if (trucks()->getDeliveryInfo(orderId))
        if (CZQBaseSpriteWnd* finish = WndAtIndex(kFinishNow))
            finish->setGray(false, false);
}

void CSNGMarket_OrderWnd::Updata_Truck_State()
{
    if (!isVisible() || m_view != kTrucks)
        return;
    // Rebuilds the list before choosing, so the selection moves to the first truck still on the
    // road.
    setProducts_Display();
    if (m_products.empty()) {
        floatText(kTextTrucksEmpty);
        return;
    }
    selectTruck(m_products.front().orderId);
}

void CSNGMarket_OrderWnd::NoTruckEffect()
{
    if (isVisible())
        floatText(kTextNoTruck);
}

void CSNGMarket_OrderWnd::NoGoldEffect()
{
    if (isVisible())
        floatText(kTextNoGold);
}

// Marker positions map to views by offset: kMarker1 + 1 lights for view 2. The trucks view has its
// own marker.
void CSNGMarket_OrderWnd::ButtonClick_Controll(int view)
{
    for (int c = kMarker1; c <= kMarker3; ++c)
        setShown(c, c - kMarker1 + 1 == view);
    setShown(kMarkerTrucks, view == kTrucks);
    setShown(kMarkerSpare, false);
}

// Shows the drag hint to players up to level 12 with an empty load, and only when a single product
// is in question: either one is listed, or the player's level reaches the first but not the
// second. With requirements 1 and 5 it shows at level 3 but not at level 5. The size test comes
// first, so entry 1 is read only if it exists.
void CSNGMarket_OrderWnd::fnHandDrageViewCheck()
{
    CZQBaseSpriteWnd* hint = WndAtIndex(kHandDrag);
    if (!hint)
        return;
    const int level = playersvc::playerLevel();
    bool shown = false;
    if (m_view >= kMarket1 && m_view <= kMarket3 && !inTutorial() && !m_products.empty() && level <= 12 &&
        m_cargo.empty()) {
        shown = m_products.size() == 1 ||
                (level >= m_products[0].product->getReqLevel() && level < m_products[1].product->getReqLevel());
    }
    hint->setVisible(shown);
}

void CSNGMarket_OrderWnd::fnSlotInit()
{
    for (CProducts_Display* page : m_displays)
        page->resetDrag();
}

void CSNGMarket_OrderWnd::send()
{
    if (m_cargo.empty())
        return;
    CSNGDeliveryMgr* manager = trucks();
    // Read before the delivery is added, since adding it can change the count. The window closes
    // only when the last free truck was sent successfully; otherwise it stays open for another
    // load or a retry.
    const bool last = manager->getUseTruck() <= 1;
    if (manager->AddDelivery(m_view, m_cargo) && last)
        setVisible(false);
}

// Looks up the quest's demanded item by type, subtype and frame and names it in a message box.
// Nothing appears if there is no such item or its text fails the format check.
void CSNGMarket_OrderWnd::tellQuestGoods()
{
    const auto item = questsApi().CSNGNew_QuestMgr.getCurrentQuestDemandItem(0);
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* goods = item && table ? table->FindObjData(item->type, item->subtype, item->frame) : nullptr;
    if (!goods)
        return;
    if (const auto body = formatChecked(text(kTextQuestGoodsName), 256, "market quest goods", goods->getName().c_str()))
        CZQWndControler::messageBoxText(text(kTextQuestGoods), *body);
}

void CSNGMarket_OrderWnd::CBCompleteSoon(engine::Node*, void*)
{
    // The order is taken and cleared first, so a repeated callback does nothing. It is then looked
    // up again, because the delivery may be gone by the time the player confirms.
    const int order = m_confirmOrder;
    m_confirmOrder = 0;
    if (order && trucks()->getDeliveryInfo(order))
        trucks()->Go_Delivery_with_Ribbon(order);
}

// --- touches ---

int CSNGMarket_OrderWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_MOVED) {
        if (CProducts_Display* page = activeDisplay())
            page->dragMove(event.point);
        return 1;
    }
    if (event.message == WND_MSG_BEGAN) {
        // These area indices double as market numbers: they go straight into the level lookup and
        // the tab offset, so they must stay equal to the markets they cover.
        if (event.index >= kLockedArea1 && event.index <= kLockedArea3) {
            CZQBaseSpriteWnd* tab = WndAtIndex(kTab1 + event.index - 1);
            const int unlock = CZQObjectTables::getObjTables()->getReqLevel(event.index);
            if (tab && playersvc::playerLevel() < unlock)
                if (const auto caption = formatChecked(text(kTextUnlockLevel), 128, "market unlock level", unlock))
                    if (CZQWndControler* c = CZQWndControler::sharedUIController())
                        c->PopUp_Detail(nullptr, event.point, true, *caption);
        }
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Any release ends a drag before its button is handled, so no page keeps a half-finished one.
    fnSlotInit();
    const int quest = playersvc::tutorialQuestIndex(0);
    switch (event.index) {
    case kOpenMarket1:
    case kTab2:
    case kTab3: {
        const int market = event.index == kOpenMarket1 ? kMarket1 : event.index == kTab2 ? kMarket2 : kMarket3;
        // Checked here so that a tap on a market without a free truck gives a message; setShow
        // would switch to the trucks view instead.
        if (trucks()->getUseTruck() >= 1)
            setShow(nullptr, market);
        else
            NoTruckEffect();
        break;
    }
    case kTrucksView:
        if (quest > 0)
            floatText(kTextTutorial);
        else
            setShow(nullptr, kTrucks);
        break;
    case kCollect:
        // Collecting and the trucks view are both blocked during tutorial quests.
        if (quest > 0) {
            floatText(kTextTutorial);
        } else if (trucks()->getCompletDelrivery_Count() > 0) {
            trucks()->Delivery_Truck_Order(true);
            setVisible(false);
        } else {
            floatText(kTextNothingArrived);
        }
        break;
    case kSend:
        // Outside the tutorial any load that is not empty may go. In the quests that allow sending
        // the truck must be full, and a partial load brings up the name of the goods wanted; other
        // quests refuse.
        if (quest <= 0)
            send();
        else if (!among(quest, kQuestsSending))
            CZQWndControler::messageBox(kTextTutorialTitle, kTextTutorial);
        else if (static_cast<int>(m_cargo.size()) >= kCargoMax)
            send();
        else
            tellQuestGoods();
        break;
    case kFinishNow: {
        if (m_view != kTrucks || !trucks()->getDeliveryInfo(m_selectedOrder))
            break;
        CZQWndControler* c = CZQWndControler::sharedUIController();
        if (c && c->fnCheckCashGold(kTimeCoupons, m_finishPrice)) {
            // The order is remembered separately because a refresh during the confirmation resets
            // m_selectedOrder to 0.
            m_confirmOrder = m_selectedOrder;
            shopApi().VAZCharge.fnChargeShow(true, kChargeFinishNow, m_finishPrice, this,
                                             engine::callfuncND_selector(&CSNGMarket_OrderWnd::CBCompleteSoon), nullptr);
        } else {
            // The time-coupon offer opened instead: the next refresh leaves the window as it is.
            m_closeLock = true;
        }
        break;
    }
    default: break;
    }
    return 1;
}
