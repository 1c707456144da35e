// Links the cafe event manager and the two event windows.
#include "events/EventsApi.h"
#include <algorithm>

#include "events/CSNGEvent2Wnd.h"
#include "events/CSNGEventMgr.h"
#include "events/CSNGEventWnd.h"
#include "ui/CZQWndTable.h"

namespace {

// Publishes the cafe event manager and its two event windows through eventsApi(). The manager
// keeps two events side by side, and the links hand them out as CafeEventRecord copies or as an
// empty optional when the event's type is 0. installCafeEventsApi deletes the old manager before
// linking, then registers both windows for the game batch and links their show calls by accessor,
// since the windows do not exist yet.
CSNGEventMgr* mgr() { return CSNGEventMgr::getInstance(); }

// A record as the HUD and the order windows read it.
CafeEventRecord recordOf(const EventDataItem& e)
{
    // A negative end time is raised to 0 before the unsigned cast. Without that, -5 would become
    // 4294967291, an end far in the future.
    return CafeEventRecord{.type = e.EventType, .end = static_cast<uint32_t>(std::max(0, e.End)), .value = e.fCompare,
                           .text1 = e.Title, .text2 = e.Explain};
}

void installManagerLinks(EventsApi::CSNGEventMgrLinks& m)
{
    m.get_cafe_event.linkMember(mgr, &CSNGEventMgr::get_cafe_event);
    m.getisEventCheck.linkMember(mgr, &CSNGEventMgr::getisEventCheck);
    m.getisEventCheck2.linkMember(mgr, &CSNGEventMgr::getisEventCheck2);
    m.fnPetHotelGachaSaleEventCheck.linkMember(mgr, &CSNGEventMgr::fnPetHotelGachaSaleEventCheck);
    m.fnPetMatchingEventCheck.link([] { return static_cast<float>(mgr()->fnPetMatchingEventCheck()); });
    m.fnPetMatchingEventTimer.link([] { return static_cast<long>(mgr()->fnPetMatchingEventTimer()); });
    m.getPetKind.link([] { return mgr()->getnPetMatchingKind(); });
    // The HUD's icon shows the second event.
    m.getCurrentEvent.link([]() -> std::optional<CafeEventRecord> {
        const EventDataItem* e = mgr()->getEventData2();
        // A record with type 0 counts as no event, so both the pointer and the type are tested
        // before copying.
        if (!e || mgr()->getnEventType2() == 0)
            return std::nullopt;
        return recordOf(*e);
    });
    m.getCafeEvent.link([](int which) -> std::optional<CafeEventRecord> {
        // 0 picks the first event and 1 the second. Another number leaves the pointer null and
        // gives an empty optional, even though the type lookup on the next line then reads the
        // second event.
        const EventDataItem* e = which == 0 ? mgr()->getEventData() : which == 1 ? mgr()->getEventData2() : nullptr;
        const int type = which == 0 ? mgr()->getnEventType() : mgr()->getnEventType2();
        if (!e || type == 0)
            return std::nullopt;
        return recordOf(*e);
    });
    // The receipt's bonus: a running customer-order bonus (type 2) of the cafe event, else of the
    // second event.
    m.fnRunningCafeEventRate.link([]() -> std::optional<float> {
        constexpr int kOrderBonus = 2;
        // The first event wins when both run an order bonus: with rates 1.5 and 2.0 the caller
        // gets 1.5, and the two are not added or multiplied. The pointer, the running check and
        // the type must agree before fCompare is taken as a rate.
        if (const EventDataItem* e = mgr()->getEventData();
            e && mgr()->getisEventCheck() && mgr()->getnEventType() == kOrderBonus)
            return e->fCompare;
        if (const EventDataItem* e = mgr()->getEventData2();
            e && mgr()->getisEventCheck2() && mgr()->getnEventType2() == kOrderBonus)
            return e->fCompare;
        // Empty means no bonus is running, which the caller can tell apart from a rate of 0.
        return std::nullopt;
    });
}

} // namespace

void installCafeEventsApi()
{
    // A new wiring is a new run: no event of an earlier run stays known.
    CSNGEventMgr::deleteInstance();
    installManagerLinks(eventsApi().CSNGEventMgr);
    // make only describes how to create the window. The cast gives the lambda the base pointer as
    // its return type, so recipes of different window classes fit the same field.
    CZQWndTable::install({.slot = WndSlot::EvnetWnd, .layout = CSNGEventWnd::kLayout, .index = CSNGEventWnd::kIndex,
                          .batch = WndBatch::Game, .step = 91,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGEventWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::Evnet2Wnd, .layout = CSNGEvent2Wnd::kLayout, .index = CSNGEvent2Wnd::kIndex,
                          .batch = WndBatch::Game, .step = 92,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGEvent2Wnd()); },
                          .afterCreate = nullptr});
    eventsApi().CSNGEventWnd.setShow_Event.linkMember(&CSNGEventWnd::shared, &CSNGEventWnd::setShow_Event);
    eventsApi().CSNGEvent2Wnd.setShow_Event.linkMember(&CSNGEvent2Wnd::shared, &CSNGEvent2Wnd::setShow_Event);
}
