// The request gate, the Java progress spinner and the per-frame update of the game layer.
#include "app/CZQGameLayer.h"

#include "net/JavaCalls.h"
#include "engine/platform/Log.h"
#include "net/AsyncHttpClient.h"
#include "petcare/PetcareApi.h"

// Decides whether a server request may start, drives the Java progress spinner and counts time
// towards the next reconnect. The gate refuses while requests are in flight or one of its busy
// flags is set, and notes the reason in m_NetworkLog. It shares m_NetworkTimer between calls: an
// admitted request stamps it, and a refusal more than one second later clears the flags and may
// raise the spinner. The spinner then checks itself through a scheduled callback and goes down
// when nothing is in flight. Callers must send only when the gate returned true.
bool CZQGameLayer::fnNetworkCountCheck(std::string tag, bool ignoreTruckOrder, bool ignoreSysObjOrder, bool quiet)
{
    engine::logf("### fnNetworkCountCheck start : %s ###", tag.c_str());
    // Auto-exploring sends its own requests; nothing else may go out meanwhile.
    if (petcareApi().CSNGSecretGardenWnd.getIsAutoAble())
        return false;

    const int inFlight = requestsInFlight();
    // The log restarts only when nothing is in flight, so tags tried during one busy spell pile up
    // behind each other and show what collided.
    if (inFlight == 0)
        m_NetworkLog.clear();
    m_NetworkLog += "@" + tag + " ";

    bool refused = true;
    if (inFlight > 0) {
        engine::logf("### fnNetworkCountCheck 1 ###");
        // The client may not exist yet; the log then gets an empty address instead of a null
        // access.
        AsyncHttpClient* client = AsyncHttpClient::existingInstance();
        m_NetworkLog += "error:1#";
        m_NetworkLog += "before:" + (client ? client->getLastUrl() : std::string());
    } else if (!ignoreSysObjOrder && m_Stock_sys_obj_order) {
        engine::logf("### fnNetworkCountCheck 2 ###");
        m_NetworkLog += "error:2";
    } else if (!ignoreTruckOrder && m_Stock_truck_order_Check) {
        engine::logf("### fnNetworkCountCheck 3 ###");
        m_NetworkLog += "error:3";
    } else if (m_NetworkCheckAD) {
        engine::logf("### fnNetworkCountCheck 5 ###");
        m_NetworkLog += "error:5";
    } else if (m_CreateSpecialOrderCheck) {
        engine::logf("### fnNetworkCountCheck 6 ###");
        m_NetworkLog += "error:6";
    } else {
        refused = false;
    }

    // The unsigned difference is read as signed, so a server clock that steps back gives a
    // negative age and does not count as a timeout. Admitted at 100, a refusal at 101 keeps the
    // flags and one at 102 clears them.
    const uint32_t now = serverNow();
    if (refused) {
        // A busy flag whose answer never came must not block the gate for good.
        if (m_NetworkTimer != 0 && static_cast<int32_t>(now - m_NetworkTimer) > 1) {
            m_Stock_sys_obj_order = false;
            m_Stock_sys_obj_order_obj_type = 0;
            m_Stock_truck_order_Check = false;
            petcareApi().CSNGSecretGardenWnd.setIsAutoAble(false);
            m_NetworkCheckAD = false;
            m_CreateSpecialOrderCheck = false;
            if (!quiet)
                fnShowProgress_On();
        }
        // The first refusal with no stamp starts the count, otherwise later refusals would have
        // nothing to measure against.
        if (m_NetworkTimer == 0)
            m_NetworkTimer = now;
        // Even the call that cleared the flags is refused; the next one sees them down and can
        // pass if nothing is in flight.
        return false;
    }

    engine::logf("### fnNetworkCountCheck 7 ###");
    m_NetworkTimer = now;
    m_NetworkLog += "true";
    return true;
}

// Repeated requests for the same state are dropped only once the network watch is on and loading
// has ended; before that each call reaches Java.
void CZQGameLayer::fnShowProgress(bool show)
{
    engine::logf("### fnShowProgress Start ###");
    if (m_NetworkWatchOn && m_bInitEnd) {
        engine::logf("### check progress show ###");
        if (show == m_ProgressShown)
            return;
    }
    m_ProgressShown = show;
    fnShowProgressJNI(show);
}

void CZQGameLayer::fnShowProgress_On()
{
    // During loading the spinner is not raised here; the flag is only put back to false.
    if (!m_bInitEnd) {
        m_ProgressShown = false;
        return;
    }
    m_ProgressShown = true;
    fnShowProgressJNI(true);
    // No caller has to hide this spinner: the scheduled check does so when the in-flight count
    // reaches zero.
    schedule(engine::schedule_selector(&CZQGameLayer::fnShowProgress_Auto_Cancel));
}

void CZQGameLayer::fnShowProgress_Auto_Cancel(float dt)
{
    (void)dt;
    if (!m_bInitEnd) {
        m_ProgressShown = false;
        unschedule(engine::schedule_selector(&CZQGameLayer::fnShowProgress_Auto_Cancel));
        return;
    }
    if (requestsInFlight() > 0)
        return;
    // The check stops itself before hiding, or it would send the hide call to Java again on its
    // next run.
    unschedule(engine::schedule_selector(&CZQGameLayer::fnShowProgress_Auto_Cancel));
    m_ProgressShown = false;
    fnShowProgressJNI(false);
}

void CZQGameLayer::Update(float dt)
{
    // Sums the frame times until they pass kReconnectEvery. Restarting from zero drops the
    // overshoot, so one long frame leads to a single reconnect call and no catching up.
    _dt_GrowStartTime += dt;
    if (_dt_GrowStartTime > kReconnectEvery) {
        _dt_GrowStartTime = 0;
        ReconnectWifi();
    }
}
