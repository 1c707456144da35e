// The game layer's watchdog of hanging requests.
#include "app/CSNGNetworkDelayWnd.h"
#include "app/CZQGameLayer.h"
#include "ui/CZQWndControler.h"

void CZQGameLayer::fnStartNetworkWatch()
{
    schedule(engine::schedule_selector(&CZQGameLayer::tick_for_Network_Connect));
}

void CZQGameLayer::tick_for_Network_Connect(float dt)
{
    if (!m_NetworkWatchOn || !m_bInitEnd)
        return;
    // The first seconds after loading bring a burst of requests; they are not watched.
    if (m_NetworkGrace > 0) {
        m_NetworkGrace -= dt;
        return;
    }
    auto* window = m_WndControler ? m_WndControler->getWndAs<CSNGNetworkDelayWnd>(WndSlot::NetworkDelayWnd) : nullptr;
    if (window && window->isVisible()) {
        m_NetworkWaitTime = 0;
        return;
    }
    if (requestsInFlight() > 0)
        m_NetworkWaitTime += dt;
    else
        m_NetworkWaitTime = 0;
    if (m_NetworkWaitTime > kNetworkWaitLimit) {
        if (window)
            window->setShow(true);
        m_NetworkWaitTime = 0;
    }
}
