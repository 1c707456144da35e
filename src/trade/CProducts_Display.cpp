/*
 * Pages through the order window's products and turns a drag on a button into loading goods. A
 * press in EventPro notes the button and the start point, dragMove adds up the movement and, past
 * the fire distance, loads once through fniConInTruck, and holdTick repeats the load. resetDrag is
 * the common way out and puts the button back. initIcons has to run after the layout has placed
 * the buttons and before the first drag or page change, because both use the kept places.
 */
#include "trade/CProducts_Display.h"

#include <cmath>

#include "data/ObjData.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/PlayerServices.h"
#include "trade/CProduct_Icon.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/CZQWndControler.h"

CZQBaseSpriteWnd* CProducts_Display::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BUTTON && index >= kProductFirst && index <= kProductLast) {
        auto* icon = new CProduct_Icon();
        icon->setWindType(WND_KIND_BUTTON);
        m_icons[static_cast<std::size_t>(index - 1)] = icon;
        return icon;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

CProduct_Icon* CProducts_Display::icon(int k) const
{
    return k >= kProductFirst && k <= kProductLast ? m_icons[static_cast<std::size_t>(k - 1)] : nullptr;
}

void CProducts_Display::initIcons()
{
    for (CProduct_Icon* i : m_icons)
        if (i)
            i->keepPlace();
}

const MarketInfo* CProducts_Display::entryAt(int k) const
{
    CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared();
    if (!window)
        return nullptr;
    // Button 3 on page 1 is entry 3 - 1 + 7 = 9; pages count from 0. Past the end of the list the
    // result is null.
    const std::size_t at = static_cast<std::size_t>(k - 1 + kPerPage * m_page);
    return at < window->getProducts().size() ? &window->getProducts()[at] : nullptr;
}

void CProducts_Display::changePage(int page)
{
    CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared();
    const int n = window ? static_cast<int>(window->getProducts().size()) : 0;
    // Rounds up: 14 products make 2 pages and 15 make 3. An empty list makes 0 pages, so the page
    // falls back to 0 and all its buttons are hidden.
    const int pages = (n + kPerPage - 1) / kPerPage;
    setShown(kNextPage, pages > 1);
    if (page < 0 || page >= pages)
        page = 0;
    m_page = static_cast<uint8_t>(page);
    for (int k = kProductFirst; k <= kProductLast; ++k)
        if (CProduct_Icon* i = icon(k))
            i->setProduct_Icon(entryAt(k));
}

void CProducts_Display::resetDrag()
{
    // Must run before m_dragIndex is cleared, as that names the button to put back. Index 0
    // matches no button, so a reset without a drag is harmless.
    if (CProduct_Icon* i = icon(m_dragIndex))
        i->setPosition(i->getPlace());
    m_dragIndex = 0;
    m_fired = false;
    m_offset = {};
    m_holding = false;
    m_holdTimer = 0;
    m_holdDelay = 0;
    unschedule(engine::schedule_selector(&CProducts_Display::holdTick));
}

bool CProducts_Display::fniConInTruck()
{
    const MarketInfo* entry = entryAt(m_dragIndex);
    CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared();
    if (!entry || !entry->product || !window || entry->product->getReqLevel() > playersvc::playerLevel())
        return false;
    // The page is disabled while the window takes the product, and enabled again before the result
    // is looked at, so neither outcome leaves it disabled.
    setIsEnable(false);
    const bool full = window->AddDeliveryObj(entry->product);
    setIsEnable(true);
    if (full)
        return false;
    return CSNGDeliveryMgr::getDeleiveryMgr()->getUseTruck() >= 1;
}

void CProducts_Display::holdTick(float dt)
{
    if (!m_holding)
        return;
    m_holdTimer += dt;
    // The first wait is 0.5 + 0.2 = 0.7 s. The delay then drops to 0, so later loads follow every
    // 0.2 s.
    if (m_holdTimer + 1e-4f < m_holdDelay + kHoldStep)
        return;
    m_holdTimer = 0;
    m_holdDelay = 0;
    if (!fniConInTruck())
        resetDrag();
}

void CProducts_Display::dragMove(const engine::Point& point)
{
    // Once a truck's cargo has been listed, drags are ignored until setTruckMoveLock(false) is
    // called.
    if (m_dragIndex == 0 || m_cargoShown)
        return;
    CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared();
    const MarketInfo* entry = entryAt(m_dragIndex);
    if (!window || !entry)
        return;
    const engine::Point delta{point.x - m_last.x, point.y - m_last.y};
    m_last = point;
    m_offset = {m_offset.x + delta.x, m_offset.y + delta.y};
    const bool inside = window->containsWorldPoint(point);
    const bool trucks = entry->market == CSNGMarket_OrderWnd::kTrucks;
    // Each axis is tested alone: 29 points across and 29 up still just move the button, while 30
    // on one axis fires. Truck buttons stay where they are.
    if (std::fabs(m_offset.x) < kFireDistance && std::fabs(m_offset.y) < kFireDistance && inside) {
        if (!trucks)
            if (CProduct_Icon* i = icon(m_dragIndex))
                i->setPosition(i->getPositionX() + delta.x, i->getPositionY() + delta.y);
        return;
    }
    // The step that broke the limit is taken out again, so the sum stays under 30 and a later
    // small step can make the button follow the finger once more.
    m_offset = {m_offset.x - delta.x, m_offset.y - delta.y};
    if (!inside) {
        resetDrag();
        return;
    }
    // One drag fires once; further loads come from holdTick. Truck entries cannot be loaded at
    // all.
    if (m_fired || trucks)
        return;
    // The hold is armed before the first load is tried, so that a failed load can undo everything
    // with one resetDrag.
    m_fired = true;
    m_holdDelay = kFirstHoldDelay;
    m_holdTimer = 0;
    m_holding = true;
    schedule(engine::schedule_selector(&CProducts_Display::holdTick));
    if (!fniConInTruck())
        resetDrag();
}

int CProducts_Display::EventPro(stWndEventPrc event)
{
    const bool productButton =
        event.kind == WND_KIND_BUTTON && event.index >= kProductFirst && event.index <= kProductLast;
    if (productButton && event.message == WND_MSG_BEGAN) {
        // Clears what an earlier touch left behind, such as a running hold or a button out of
        // place.
        resetDrag();
        const MarketInfo* entry = entryAt(event.index);
        if (!entry || !entry->product || entry->market == CSNGMarket_OrderWnd::kTrucks) {
            m_dragIndex = entry ? event.index : 0;
            m_last = event.point;
            return 1;
        }
        m_dragIndex = event.index;
        m_last = event.point;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(entry->product, event.point, false);
        // A product above the player's level still shows its detail, but the drag is dropped so it
        // cannot be loaded.
        if (entry->product->getReqLevel() > playersvc::playerLevel())
            resetDrag();
        return 1;
    }
    // Moves are just swallowed here; the dragging itself happens in dragMove, which gets the point
    // directly.
    if (productButton && event.message == WND_MSG_MOVED)
        return 1;
    if (productButton && event.message == WND_MSG_ENDED) {
        const MarketInfo* entry = entryAt(event.index);
        resetDrag();
        // Releasing a truck button passes that truck's items and order id to the window. An order
        // the delivery manager does not know changes nothing.
        if (entry && entry->market == CSNGMarket_OrderWnd::kTrucks)
            if (CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared())
                if (DeliveryInfo* d = CSNGDeliveryMgr::getDeleiveryMgr()->getDeliveryInfo(entry->orderId)) {
                    window->AddDeliveryObjs(d->getItems(), entry->orderId);
                    m_cargoShown = true;
                }
        return 1;
    }
    if (event.kind == WND_KIND_BUTTON && event.index == kNextPage) {
        if (event.message == WND_MSG_ENDED)
            changePage(m_page + 1);
        return 1;
    }
    return CZQBaseSpriteWnd::EventPro(event);
}
