// The daily missions' server steps: the day's missions read with cafe/get_cafe_daily_event (or
// from the kept login answer), a mission claimed with cafe/reward_cafe_daily_event. A claim
// changes the missions only on Result 1, and every claim ends in a fresh read.
#include "quests/VAZDailyMissionWnd.h"

#include "app/AppApi.h"
#include <algorithm>
#include <utility>

#include "cafe/CafeRequest.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "cafe";
constexpr const char* kReadCommand = "get_cafe_daily_event";
constexpr const char* kReadGate = "VAZDailyMissionWnd:655";
constexpr const char* kClaimCommand = "reward_cafe_daily_event";
constexpr const char* kClaimGate = "VAZDailyMissionWnd:1057";
// The claim's mission number of the total mission (the day's three are 1 to 3).
constexpr int kTotalMissionNumber = 4;
// The day ended on the server before the claim arrived.
constexpr int kDayOver = -10;

} // namespace

// --- cafe/get_cafe_daily_event ---------------------------------------------------------------

void VAZDailyMissionWnd::get_cafe_daily_evnet(bool fromLogin)
{
    // The login path reads the kept answer without a request. An empty text changes nothing, not
    // even the badge, while a text without the event nodes passes null on, so the earlier missions
    // stay and are only redrawn.
    if (fromLogin) {
        const std::string kept = appApi().CZQGameLayer.getget_event_login_info();
        if (kept.empty())
            return;
        AnswerDocument answer;
        answer.parseFromFirstTag(kept);
        AnswerDocument::Node* root = answer.top();
        AnswerDocument::Node* events = root ? root->first_node("EV1") : nullptr;
        readDailyEvent(events ? events->first_node("DEvent") : nullptr);
        refresh();
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    cafereq::post(kReadGate, kCategory, kReadCommand, params, this,
                  httpresponse_selector(&VAZDailyMissionWnd::CB_get_cafe_daily_event),
                  "VAZDailyMissionWnd::CB_get_cafe_daily_event");
}

// A failed read returns before refresh, so the missions, the badge and a waiting claim effect stay
// as they are.
void VAZDailyMissionWnd::CB_get_cafe_daily_event(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    AnswerDocument answer;
    answer.parseFromFirstTag(reply.text());
    AnswerDocument::Node* root = answer.top();
    readDailyEvent(root ? root->first_node("DEvent") : nullptr);
    refresh();
}

// --- cafe/reward_cafe_daily_event ------------------------------------------------------------

void VAZDailyMissionWnd::reward_cafe_daily_event(engine::Ref* target, int nIndex, engine::SEL_CallFunc selector,
                                                 int flags)
{
    // One argument is enough to make it a mission claim: a target, a selector or flag bit 0. Only
    // when all three are absent is the total's number sent.
    const bool total = !target && !selector && !(flags & 1);
    int number = kTotalMissionNumber;
    if (!total) {
        const auto found = std::find_if(m_missions.begin(), m_missions.end(),
                                        [nIndex](const auto& m) { return m.data && m.data->nIndex == nIndex; });
        // A row whose index is none of the day's would claim another mission's reward.
        if (found == m_missions.end())
            return;
        // The server is sent the mission's place in the day, not its table index: a match in the
        // second entry gives number 2.
        number = static_cast<int>(found - m_missions.begin()) + 1;
    }
    // Nothing is stored before the gate lets the claim through, so a refused one leaves an earlier
    // waiting callback intact.
    if (!cafereq::passGate(kClaimGate))
        return;
    if (target && (selector || (flags & 1))) {
        // The window holds a reference to the row, because refresh deletes the list's rows before
        // it runs the callback.
        m_claimTarget.reset(target);
        m_claimSelector = selector;
        m_claimFlags = flags;
    }
    m_claimInFlight = nIndex;
    RequestParams params(cafereq::playerCafeId());
    params.add(number);
    cafereq::send(kCategory, kClaimCommand, params, this,
                  httpresponse_selector(&VAZDailyMissionWnd::CB_reward_cafe_daily_event),
                  "VAZDailyMissionWnd::CB_reward_cafe_daily_event");
}

void VAZDailyMissionWnd::CB_reward_cafe_daily_event(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken and emptied in one step, so each outcome below, failure included, leaves no claim
    // marked as in flight.
    const std::optional<int> claimed = std::exchange(m_claimInFlight, std::nullopt);
    const CurlAnswer reply(response);
    if (reply.succeeded() && claimed) {
        std::string detail;
        for (tagDAILYMISSIONINFO& m : m_missions)
            if (m.data && m.data->nIndex == *claimed) {
                // Marked at once, so the badge check at the end no longer counts this mission
                // while the fresh read is still on its way.
                m.rewarded = true;
                detail = engine::formatString("MI:%d MC:%d", m.nIndex, m.target);
            }
        if (m_total && m_total->count >= m_total->target && m_total->rewarded) {
            fnMarkEffect(WndAtIndex(kTotalTaken));
            detail = engine::formatString("MI:%d MC:%d", m_total->nIndex, m_total->target);
        }
        CZQOrvaneLog::instance().SendLog(kCategory, kClaimCommand, detail);
        appApi().CZQGameLayer.setisPresent(true);
    } else if (reply.passed() && static_cast<int>(reply.result()) == kDayOver) {
        fnSetShow(false);
        CZQWndControler::messageBox(kTextDayOverTitle, kTextDayOverBody);
    }
    fnCompleteDailyMissionCheck();
    // Sent after failures too, so the counters return to the server's state. Its answer runs
    // refresh, which starts the claim effect if the window is still visible. After a day-over
    // result the window is closed, and the read then brings the missions and badge up to date; the
    // waiting callback is dropped at the next opening.
    get_cafe_daily_evnet(false);
}
