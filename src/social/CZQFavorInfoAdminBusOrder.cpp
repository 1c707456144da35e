// The friend bus-order help exchanges: finding a friend who asks for help with a tourist-bus order
// (order/get_bus_order_for_help_count), loading that order (order/get_bus_order_for_help) and
// sending the help (order/help_bus_order, or …_with_ribbon when the missing goods were paid).
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/ServerTime.h"
#include "cafe/CafeRequest.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"

namespace {

constexpr const char* kCategory = "order";
constexpr const char* kCmdCount = "get_bus_order_for_help_count";
constexpr const char* kCmdOrder = "get_bus_order_for_help";
constexpr const char* kCmdHelp = "help_bus_order";
constexpr const char* kCmdHelpRibbon = "help_bus_order_with_ribbon";
constexpr const char* kGateCount = "CZQFavorInfoAdmin:2869";
constexpr const char* kGateOrder = "CZQFavorInfoAdmin:2699";
constexpr const char* kGateHelp = "CZQFavorInfoAdmin:2513";
// The help answer goes under this tag whether or not ribbons were paid.
constexpr const char* kTagHelp = "complete_bus_order_with_ribbon";

// Only a player above this level is asked for help.
constexpr int kHelpLevel = 28;
constexpr int32_t kNoRequester = 1;
// Slots are numbered 1 to 12; slot 0 in the record means that no order is chosen.
constexpr int kSlots = 12;
// A help is possible for seven hours after the friend's bus came back.
constexpr int32_t kHelpHours = 25200;
constexpr float kRetrySeconds = 1800.0f;

constexpr int kDailyFriendHelp = 19;
constexpr int kMonthlyFavour = 6;
constexpr int kMonthlyType2Favour = 12;
constexpr int kPointsAction = 8;
constexpr int kEffectExp = 13;
constexpr int kEffectGold = 0;
constexpr int kEffectStamp = 21;
constexpr float kFlyStep = 0.3f;
constexpr float kFlyEventDelay = 0.6f;
constexpr int kMaterialStorage = 2;

// Builds the attribute name from the base and the slot number, so "gold" with slot 3 reads
// "gold_3".
int slotNumber(AnswerDocument::Node* order, const char* name, int slot)
{
    return attributeAs<int>(order, (std::string(name) + "_" + std::to_string(slot)).c_str());
}

// One slot of the answer. The fields are filled by position from a braced list in
// get_bus_order_for_help_XML, so their order here must match the one there.
struct SlotOrder {
    int item = 0, experience = 0, gold = 0, count = 0, completed = 0;
};

// Null when there is no guest manager or no help avatar, so callers check the result before using
// it.
CZQAvata* helpAvatar()
{
    CZQGuestMgr* manager = CZQGuestMgr::shared();
    return manager ? manager->getBusOrderHelpFriendAvata() : nullptr;
}

} // namespace

// Guards both loading and helping; once it returns true the record exists, and callers use it
// without a further check. A stay end of 0 passes because a freshly drawn requester has none yet,
// and a remaining time of exactly 0 still counts as open. Level 28 itself is refused, level 29 is
// the first that passes.
bool CZQFavorInfoAdmin::busHelpOpen() const
{
    if (!m_busHelp || m_busHelp->requester <= kNoRequester || m_busHelp->requester == playersvc::cafeId() ||
        playersvc::playerLevel() <= kHelpLevel)
        return false;
    // Signed: a stay end behind the clock by any amount has passed.
    return m_busHelp->stayEnd == 0 ||
           server_time::remaining(server_time::serverNow(), static_cast<uint32_t>(m_busHelp->stayEnd)) >= 0;
}

void CZQFavorInfoAdmin::retryBusHelpSearch()
{
    CZQGuestMgr* manager = CZQGuestMgr::shared();
    CZQAvata* avatar = manager ? manager->getBusOrderHelpFriendAvata() : nullptr;
    // The wait runs as an action on the avatar, so without one nothing can be scheduled. The flag
    // means a wait or its search is already under way; a second failure then adds no second timer.
    if (!avatar || manager->getBusOrderInfoAction())
        return;
    // Clears requester and slot now, since the later search is sent only with slot 0 and its
    // answer is used only with requester 0.
    fnVisitFriendBusOrderHelpInfoInit();
    manager->setBusOrderInfoAction(true);
    // The callback fetches the manager again when it fires instead of holding this one, so it
    // doesn't depend on this object living through the half hour.
    avatar->runAction(engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(kRetrySeconds),
        engine::CallFunc::create([] { CZQFavorInfoAdmin::getShareLocalizaion()->get_bus_order_for_help_count(); })));
}

// --- order/get_bus_order_for_help_count ----------------------------------------------------------

void CZQFavorInfoAdmin::get_bus_order_for_help_count()
{
    // A slot other than 0 means an order is already chosen, and then no other friend is looked
    // for.
    if (!cafereq::passGate(kGateCount) || !m_busHelp || m_busHelp->slot != 0)
        return;
    cafereq::send(kCategory, kCmdCount, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CZQFavorInfoAdmin::get_bus_order_for_help_count_from_server), kCmdCount);
}

void CZQFavorInfoAdmin::get_bus_order_for_help_count_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Lowered before the outcome is looked at: retryBusHelpSearch returns at once while the flag
    // is up, so a failed search could otherwise never schedule the next one.
    if (CZQGuestMgr* manager = CZQGuestMgr::shared())
        manager->setBusOrderInfoAction(false);
    const CurlAnswer reply(response);
    // Result -1 changes nothing (the parse leaves it); any other refusal counts as a failure.
    if (!reply.passed() || (reply.result() != 1 && reply.result() != -1)) {
        retryBusHelpSearch();
        return;
    }
    get_bus_order_for_help_count_XML(reply.text().c_str());
}

void CZQFavorInfoAdmin::get_bus_order_for_help_count_XML(const char* text)
{
    AnswerDocument doc;
    AnswerDocument::Node* top = doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    if (!top || doc.result() == -1)
        return;
    // Keeps the cafe id of each entry whose HC is above 0. Three entries with HC 0, 2 and 1 leave
    // two candidates.
    std::vector<int32_t> candidates;
    for (auto* asking = top->first_node("BHC"); asking; asking = asking->next_sibling("BHC"))
        if (attributeAs<int>(asking, "HC") > 0)
            candidates.push_back(attributeAs<int32_t>(asking, "CID"));
    // Tested when the answer arrives, because a requester may have been set while the request was
    // out; that one is kept and the answer is dropped.
    if (!m_busHelp || m_busHelp->requester != 0 || playersvc::playerLevel() <= kHelpLevel)
        return;
    if (candidates.empty()) {
        retryBusHelpSearch();
        return;
    }
    // The empty list has returned above, so the remainder never divides by 0. With 5 candidates a
    // draw of 17 picks index 2.
    const int32_t drawn = candidates[static_cast<std::size_t>(lrand48()) % candidates.size()];
    // The reset replaces the whole record, so it must come before the drawn requester is written.
    // The friend's name and looks are copied after that, since they are found by the requester's
    // id.
    fnVisitFriendBusOrderHelpInfoInit();
    m_busHelp->requester = drawn;
    fnFriendBusOrderHelpSetFriend();
    // Asked quietly, so no popup opens for a friend the player has not chosen. The slot is 0 here,
    // so the answer draws one.
    get_bus_order_for_help(true, false);
}

// --- order/get_bus_order_for_help ----------------------------------------------------------------

void CZQFavorInfoAdmin::get_bus_order_for_help(bool quiet, bool blocking)
{
    if (!busHelpOpen())
        return;
    // Kept in a member because the answer handler gets only the client and the response.
    m_busHelpQuiet = quiet;
    const RequestParams params(static_cast<long>(m_busHelp->requester));
    if (!blocking) {
        // A request that did not go out brings no answer that could start the retry, so a quiet
        // load starts it here.
        if (!cafereq::post(kGateOrder, kCategory, kCmdOrder, params, this,
                           httpresponse_selector(&CZQFavorInfoAdmin::get_bus_order_for_help_from_server), kCmdOrder) &&
            quiet)
            retryBusHelpSearch();
        return;
    }
    // On this road the answer is handled before the method returns. A failed post or a result
    // other than 1 leaves the record as it was and starts no retry.
    CurlApi api;
    api.setClass(kCategory);
    api.setMethod(kCmdOrder);
    api.setParams(params);
    if (!api.easyCmdCurlByPost() || api.getResult() != 1)
        return;
    get_bus_order_for_help_XML(api.getResponseXml().c_str());
    // Saved after the parse so that the stored copy holds the slot just drawn. If the parse found
    // no open order it has reset the record, and the save then writes nothing.
    fnFriendBusOrderHelpSave();
    if (!quiet)
        socialApi().VAZBusOrderHelpFriendWnd.fnSettingUI();
}

void CZQFavorInfoAdmin::get_bus_order_for_help_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const bool quiet = m_busHelpQuiet;
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // A drawn requester whose order never came would block every later search.
        if (quiet && m_busHelp && m_busHelp->slot == 0)
            retryBusHelpSearch();
        return;
    }
    get_bus_order_for_help_XML(reply.text().c_str());
    fnFriendBusOrderHelpSave();
    if (!quiet)
        socialApi().VAZBusOrderHelpFriendWnd.fnSettingUI();
}

// Fills the record from the answer: it refreshes the slot already chosen, or draws one of the open
// slots, or resets the record when none is open. A result of -1 or an unreadable text changes
// nothing.
void CZQFavorInfoAdmin::get_bus_order_for_help_XML(const char* text)
{
    AnswerDocument doc;
    AnswerDocument::Node* top = doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    if (!top || doc.result() == -1 || !m_busHelp)
        return;
    if (AnswerDocument::Node* order = top->first_node("BusOrder")) {
        // The added value is in seconds, 7 * 3600 = 25200: a restart_time of 1000000 gives a
        // deadline of 1025200.
        m_busHelp->helpDeadline = attributeAs<int32_t>(order, "restart_time") + kHelpHours;
        // Each attribute is read once: the reader takes it as it reads it.
        std::array<SlotOrder, kSlots> slots{};
        // Slot n is kept at index n - 1, so slot 12 lands at index 11.
        for (int n = 1; n <= kSlots; ++n)
            slots[static_cast<std::size_t>(n - 1)] = {slotNumber(order, "idx", n), slotNumber(order, "exp", n),
                                                      slotNumber(order, "gold", n), slotNumber(order, "cnt", n),
                                                      slotNumber(order, "compl", n)};
        // Copies the order's values but not the slot number, which the drawing branch sets itself.
        auto copySlot = [&](int n) {
            const SlotOrder& o = slots[static_cast<std::size_t>(n - 1)];
            m_busHelp->orderItem = o.item;
            m_busHelp->experience = o.experience;
            m_busHelp->gold = o.gold;
            m_busHelp->neededCount = o.count;
            m_busHelp->completed = o.completed;
        };
        // A slot chosen earlier or loaded from the stored copy is kept, so the player goes on
        // seeing the same order, even if it has been completed since.
        if (m_busHelp->slot >= 1 && m_busHelp->slot <= kSlots) {
            copySlot(m_busHelp->slot);
        } else {
            // Open means an item above 0 and not yet completed. With items in slots 2, 5 and 9 and
            // slot 5 completed the list is 2 and 9; a draw of 7 gives index 1, slot 9.
            std::vector<int> open;
            for (int n = 1; n <= kSlots; ++n)
                if (slots[static_cast<std::size_t>(n - 1)].item > 0 && slots[static_cast<std::size_t>(n - 1)].completed == 0)
                    open.push_back(n);
            if (open.empty()) {
                CZQGuestMgr* manager = CZQGuestMgr::shared();
                const bool retry = manager && manager->getBusOrderHelpFriendAvata() && !manager->getBusOrderInfoAction();
                // Reset here as well as in the retry, because the retry returns before its own
                // reset when there is no avatar or a wait is already running.
                fnVisitFriendBusOrderHelpInfoInit();
                if (retry)
                    retryBusHelpSearch();
            } else {
                const int n = open[static_cast<std::size_t>(lrand48()) % open.size()];
                copySlot(n);
                // From now on later loads refresh this slot, and the search for another friend
                // stays off.
                m_busHelp->slot = n;
            }
        }
    }
    // Called last, when the record is final, and also when the answer held no BusOrder.
    if (CZQGuestMgr* manager = CZQGuestMgr::shared())
        manager->fnBusOrderHelpAvataFriendSetting();
}

// --- order/help_bus_order ------------------------------------------------------------------------

void CZQFavorInfoAdmin::fnVisitFriend_help_bus_order(bool withRibbon)
{
    if (!busHelpOpen())
        return;
    RequestParams params(cafereq::playerCafeId());
    // The parameters follow the player's own cafe id by position: slot, item, then the requester's
    // cafe id.
    params.add(m_busHelp->slot).add(m_busHelp->orderItem).add(static_cast<long>(m_busHelp->requester));
    if (!cafereq::passGate(kGateHelp))
        return;
    // Remembered for the log line, since both commands share one request tag and the answer
    // handler could not tell them apart. It is set only after the gate has let the request
    // through.
    m_busHelpWithRibbon = withRibbon;
    cafereq::send(kCategory, withRibbon ? kCmdHelpRibbon : kCmdHelp, params, this,
                  httpresponse_selector(&CZQFavorInfoAdmin::fnVisitFriend_help_bus_order_with_server), kTagHelp);
}

void CZQFavorInfoAdmin::fnVisitFriend_help_bus_order_with_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // The popup closed on the press: a failed help gives it back, with the order read anew.
        socialApi().VAZBusOrderHelpFriendWnd.fnBusOrderHelpFriendShow(true);
        return;
    }
    // The daily mission and both monthly counts move only after a successful answer, never on the
    // press.
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyFriendHelp, 1);
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthlyFavour, 1, 0, 0, 0, 0, 0);
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthlyType2Favour, 1, 0);
    // Parsed before the log is sent because the log carries the points: 250 points are logged as
    // "MP:250".
    const int points = fnVisitFriend_help_bus_order_XML(reply.text().c_str());
    CZQOrvaneLog::instance().SendLog(kCategory, m_busHelpWithRibbon ? kCmdHelpRibbon : "complete_bus_order",
                                     "MP:" + std::to_string(points));
    if (CZQAvata* avatar = helpAvatar())
        avatar->fnBalloonAction();
    // Only the completed mark is set, and only in memory. The slot stays, so no new search starts
    // from this help.
    if (m_busHelp)
        m_busHelp->completed = 1;
}

// Starts the reward effects, passes on the event points and returns them. The result is 0 for an
// unreadable text, a result of -1 or an answer without ME.
int CZQFavorInfoAdmin::fnVisitFriend_help_bus_order_XML(const char* text)
{
    AnswerDocument doc;
    AnswerDocument::Node* top = doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    if (!top || doc.result() == -1)
        return 0;
    CZQAvata* avatar = helpAvatar();
    // The rewards fly out from the avatar's origin in world coordinates; without an avatar a
    // default point takes its place.
    const engine::Point from = avatar ? avatar->convertToWorldSpace({0, 0}) : engine::Point{};
    if (AnswerDocument::Node* pay = top->first_node("BusOrder")) {
        CZQEffectAction* fx = CZQEffectAction::GetInstance();
        fx->SetEffectActionUI(from, kEffectExp, kFlyStep, kFlyStep, attributeAs<int>(pay, "UExp"));
        fx->SetEffectActionUI(from, kEffectGold, kFlyStep, kFlyStep, attributeAs<int>(pay, "Gold"));
        // The event reward uses the same effect kind as the gold, with 0.6 instead of 0.3 as its
        // last time value. The single stamp after it is fixed and not read from the answer.
        fx->SetEffectActionUI(from, kEffectGold, kFlyStep, kFlyEventDelay, attributeAs<int>(pay, "EventReward"));
        fx->SetEffectActionUI(from, kEffectStamp, kFlyStep, kFlyStep, 1);
    }
    if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
        storage->setEach_Storage(kMaterialStorage, nullptr);
    AnswerDocument::Node* event = top->first_node("ME");
    const int points = event ? attributeAs<int>(event, "P") : 0;
    eventsApi().CZQMonthEventAdmin.fnPointFromAction(kPointsAction, from, points, 0, false);
    return points;
}
