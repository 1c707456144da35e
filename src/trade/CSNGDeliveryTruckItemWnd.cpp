/*
 * Shows one truck on the road as a list row and counts down its remaining time. Binding a row
 * copies the order id from the market window's entry, draws the product and starts a per-frame
 * tick. The tick looks the delivery up again by that id and stops itself once the delivery is
 * gone. An id of 0 means the row is unbound, which silences both the countdown and the touch. The
 * selection belongs to the market window; the row only mirrors it in its marker.
 */
#include "trade/CSNGDeliveryTruckItemWnd.h"

#include <algorithm>

#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "net/ServerTime.h"
#include "player/CSNGDeliveryMgr.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/CZQWndControler.h"

// A truck due 10 seconds ago gives 0, not -10, and the upper bound keeps the cast to int in range.
int CSNGDeliveryTruckItemWnd::secondsLeft(uint32_t arrival)
{
    const int64_t left = server_time::remaining(server_time::serverNow(), arrival);
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

CZQBaseSpriteWnd* CSNGDeliveryTruckItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void CSNGDeliveryTruckItemWnd::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared();
    const auto* entries = window ? &window->getProducts() : nullptr;
    const MarketInfo* entry =
        entries && row >= 0 && static_cast<std::size_t>(row) < entries->size() ? &(*entries)[static_cast<std::size_t>(row)]
                                                                              : nullptr;
    if (!entry || entry->market != CSNGMarket_OrderWnd::kTrucks) {
        // The id is cleared along with the tick, so a reused row cannot count or select the truck
        // it showed before.
        m_orderId = 0;
        stopTick();
        setVisible(false);
        return;
    }
    m_orderId = entry->orderId;
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture); picture && entry->product && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file =
            CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(entry->product->getType(), entry->product->getSubtype());
        if (!file.empty())
            picture->setWndImage(file.c_str(), entry->product->getSpriteframe(), true);
    }
    SelectWnd(window->getSelectedOrder() == m_orderId);
    // Scheduled afresh at each binding: the list unschedules the rows it hides.
    stopTick();
    schedule(engine::schedule_selector(&CSNGDeliveryTruckItemWnd::tick));
    // Called once by hand so the time label is right immediately, not one frame later.
    tick(0);
}

void CSNGDeliveryTruckItemWnd::stopTick() { unschedule(engine::schedule_selector(&CSNGDeliveryTruckItemWnd::tick)); }

void CSNGDeliveryTruckItemWnd::tick(float)
{
    // The manager is asked for only if it already exists, so a tick does not create it.
    const DeliveryInfo* delivery =
        m_orderId && CSNGDeliveryMgr::exists() ? CSNGDeliveryMgr::getDeleiveryMgr()->getDeliveryInfo(m_orderId) : nullptr;
    // The delivery arrived or was collected: the row has nothing left to count.
    if (!delivery) {
        stopTick();
        return;
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        setLabel(kTime, c->getTimeText(secondsLeft(delivery->getEndTime())));
}

void CSNGDeliveryTruckItemWnd::SelectWnd(bool selected) { setShown(kMarker, selected); }

bool CSNGDeliveryTruckItemWnd::isSelected()
{
    const CZQBaseSpriteWnd* marker = WndAtIndex(kMarker);
    return marker && marker->isVisible();
}

int CSNGDeliveryTruckItemWnd::EventPro(stWndEventPrc event)
{
    // Kept here: the window reads indices 1 to 3 as its locked market tabs.
    if (event.message == WND_MSG_ENDED && event.index == kPicture && m_orderId)
        if (CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared())
            window->selectTruck(m_orderId);
    return 1;
}
