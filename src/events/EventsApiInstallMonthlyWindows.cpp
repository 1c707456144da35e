// Builds the monthly event windows with the game batch and links the calls other subsystems make
// into them.
#include "events/EventsApi.h"

#include "events/VAZMonthEventHelpWnd.h"
#include "events/VAZMonthEventType2Wnd.h"
#include "events/VAZMonthEventWnd.h"
#include "events/VAZMonthlyEventEffect.h"
#include "ui/CZQWndTable.h"

// Registers the four monthly event windows in the window table and then links the calls that reach
// them through eventsApi(). The type-1 and type-2 windows offer nearly the same set of links, so a
// caller picks the window by event type. The HUD's countdown takes a second hop: the manager's
// fnEventTimtUpdata link looks at the type and calls the matching window's own link. Window links
// resolve the shared window through an accessor, as the windows are built after this function has
// registered them.
void installMonthlyWindows()
{
    CZQWndTable::install({.slot = WndSlot::MonthEventWnd, .layout = VAZMonthEventWnd::kLayout,
                          .index = VAZMonthEventWnd::kIndex, .batch = WndBatch::Game, .step = 91,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZMonthEventWnd()); },
                          .afterCreate = nullptr});
    // The steps do not follow the order of these calls: they read 91, 94, 92 and 93, after the
    // help popup's 90. A window added here needs its step chosen on purpose and not by its place
    // in the list.
    CZQWndTable::install({.slot = WndSlot::MonthEventType2Wnd, .layout = VAZMonthEventType2Wnd::kLayout,
                          .index = VAZMonthEventType2Wnd::kIndex, .batch = WndBatch::Game, .step = 94,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZMonthEventType2Wnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::MonthEventHelpWnd, .layout = VAZMonthEventHelpWnd::kLayout,
                          .index = VAZMonthEventHelpWnd::kIndex, .batch = WndBatch::Game, .step = 92,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZMonthEventHelpWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::MonthlyEventEffect, .layout = VAZMonthlyEventEffect::kLayout,
                          .index = VAZMonthlyEventEffect::kIndex, .batch = WndBatch::Game, .step = 93,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZMonthlyEventEffect()); },
                          .afterCreate = nullptr});

    auto& events = eventsApi();
    auto& w = events.VAZMonthEventWnd;
    // A window that has not been built answers false, so callers can ask at any moment without
    // knowing whether the game batch has run.
    w.isVisible.link([] {
        const VAZMonthEventWnd* wnd = VAZMonthEventWnd::shared();
        return wnd && wnd->isVisible();
    });
    w.setShow_MonthlyEvent.linkMember(&VAZMonthEventWnd::shared, &VAZMonthEventWnd::setShow_MonthlyEvent);
    w.fnSettingBanner.linkMember(&VAZMonthEventWnd::shared, &VAZMonthEventWnd::fnSettingBanner);
    w.fnGetMonthlyEventRank_XML.linkMember(&VAZMonthEventWnd::shared, &VAZMonthEventWnd::fnGetMonthlyEventRank_XML);
    w.fnResetMileagePoint.linkMember(&VAZMonthEventWnd::shared, &VAZMonthEventWnd::fnResetMileagePoint);
    w.fnStopAction.linkMember(&VAZMonthEventWnd::shared, &VAZMonthEventWnd::fnStopAction);
    w.fnEventTimtUpdata.linkMember(&VAZMonthEventWnd::shared, &VAZMonthEventWnd::fnEventTimtUpdata);
    w.fnMileageShopScrollReset.linkMember(&VAZMonthEventWnd::shared, &VAZMonthEventWnd::fnMileageShopScrollReset);

    // The type-2 links mirror the type-1 block above, apart from the name of the show call. A call
    // added to one window usually needs its twin here, or callers that choose by event type reach
    // only one of them.
    auto& w2 = events.VAZMonthEventType2Wnd;
    w2.isVisible.link([] {
        const VAZMonthEventType2Wnd* wnd = VAZMonthEventType2Wnd::shared();
        return wnd && wnd->isVisible();
    });
    w2.setShow_MonthlyEventType2.linkMember(&VAZMonthEventType2Wnd::shared, &VAZMonthEventType2Wnd::setShow_MonthlyEventType2);
    w2.fnSettingBanner.linkMember(&VAZMonthEventType2Wnd::shared, &VAZMonthEventType2Wnd::fnSettingBanner);
    w2.fnGetMonthlyEventRank_XML.linkMember(&VAZMonthEventType2Wnd::shared, &VAZMonthEventType2Wnd::fnGetMonthlyEventRank_XML);
    w2.fnResetMileagePoint.linkMember(&VAZMonthEventType2Wnd::shared, &VAZMonthEventType2Wnd::fnResetMileagePoint);
    w2.fnStopAction.linkMember(&VAZMonthEventType2Wnd::shared, &VAZMonthEventType2Wnd::fnStopAction);
    w2.fnEventTimtUpdata.linkMember(&VAZMonthEventType2Wnd::shared, &VAZMonthEventType2Wnd::fnEventTimtUpdata);
    w2.fnMileageShopScrollReset.linkMember(&VAZMonthEventType2Wnd::shared, &VAZMonthEventType2Wnd::fnMileageShopScrollReset);

    // The HUD's countdown goes to the window of the running event's type.
    events.CZQMonthEventAdmin.fnEventTimtUpdata.link([](int type, const std::string& text) {
        if (type == 2)
            eventsApi().VAZMonthEventType2Wnd.fnEventTimtUpdata(text);
        else if (type == 1)
            eventsApi().VAZMonthEventWnd.fnEventTimtUpdata(text);
    });
    events.VAZMonthlyEventEffect.setShow.link(
        [](bool show, int kind, int type, int subtype, int frame, bool last, const std::string& image) {
            // A request that arrives while the effect window does not exist is dropped and not
            // kept for later. The bool last is passed on as 1 or 0 because the window takes a
            // number there.
            if (VAZMonthlyEventEffect* effect = VAZMonthlyEventEffect::shared())
                effect->setShow(show, kind, type, subtype, frame, last ? 1 : 0, image);
        });
}
