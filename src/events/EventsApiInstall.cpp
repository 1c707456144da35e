// Links the monthly event manager's calls.
#include "events/EventsApi.h"

#include "events/CZQMonthEventAdmin.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "ui/CZQWndTable.h"

namespace {

// Publishes the monthly event manager and its help popup through the shared eventsApi() table, so
// other subsystems call links instead of these classes. installEventsApi drops the old manager,
// fills the manager's links, registers the popup in the window table, links the popup's calls and
// ends with installMonthlyWindows. The links are given accessor functions such as admin rather
// than objects, because the manager has just been deleted and the popup is not built yet. Links
// that hand out event data copy fields into small records, and an empty optional tells the caller
// there is nothing to show.
CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

// The presentation row of the current event; null without one.
const tagMONTHEVENTHELPDATA* presentation()
{
    // Null covers two cases, no running event and an event without a presentation row. The pointer
    // is borrowed from the event record, so the links below copy what they need out of it at once
    // and do not store it.
    const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
    return e ? e->presentation.get() : nullptr;
}

// Plain calls go straight to the manager's method. A lambda stands where the result must be
// converted, copied into a record or replaced by a default when no event runs. These lambdas
// dereference admin() without a test, so it must return an instance even after an earlier one was
// deleted.
void installMonthEventLinks(EventsApi::CZQMonthEventAdminLinks& m)
{
    m.fnReadCsvFiles.linkMember(admin, &CZQMonthEventAdmin::fnReadCsvFiles);
    m.fnMonthlyRankRewardShow.linkMember(admin, &CZQMonthEventAdmin::fnMonthlyRankRewardShow);
    m.fnGetCafeMonthlyEvent.linkMember(admin, &CZQMonthEventAdmin::fnGetCafeMonthlyEvent);
    m.fnCurrentMissionCountUp.linkMember(admin, &CZQMonthEventAdmin::fnCurrentMissionCountUp);
    m.fnType2CurrentMissionCountUp.linkMember(admin, &CZQMonthEventAdmin::fnType2CurrentMissionCountUp);
    m.fnCompleteCheck.linkMember(admin, &CZQMonthEventAdmin::fnCompleteCheck);
    m.fnSettingLandMarkBuffData.linkMember(admin, &CZQMonthEventAdmin::fnSettingLandMarkBuffData);
    m.fnLandBuffTimer.linkMember(admin, &CZQMonthEventAdmin::fnLandBuffTimer);
    m.fnLandMarkBuffObjectCheck.linkMember(admin, &CZQMonthEventAdmin::fnLandMarkBuffObjectCheck);
    m.fnShowMissionCount.linkMember(admin, &CZQMonthEventAdmin::fnShowMissionCount);
    m.fnPointFromAction.link([](int action, engine::Point at, int points, int a, bool flag) {
        admin()->fnPointFromAction(action, at, points, a, flag);
    });
    m.getCurrentEvent.link([]() -> const tagMONTHEVENTDATA* { return admin()->getCurrentEvent(); });
    m.fnCurrentEventTimer.link([] { return static_cast<long>(admin()->fnCurrentEventTimer()); });
    m.fnCurrentEventaggregationTime.link([] { return static_cast<long>(admin()->fnCurrentEventaggregationTime()); });
    // Type 0 means that no event runs, so callers can compare the number without handling a null
    // event. The countdown link in installMonthlyWindows acts on types 1 and 2.
    m.getCurrentEventType.link([] {
        const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
        return e ? e->type : 0;
    });
    m.getMissionReward.link([](int index) -> std::optional<MonthMissionReward> {
        // The index goes to the manager unchecked, and its null answer is what marks an index
        // without a mission.
        const tagMONTHEVENTMISSION* mission = admin()->fnGetMissionData(index);
        if (!mission)
            return std::nullopt;
        // The goods amount and the event points are separate rewards of one mission: amount
        // becomes the item's count, rewardPoint stays outside the item.
        return MonthMissionReward{.item = {.kind = mission->rewardKind, .type = mission->rewardType,
                                           .subtype = mission->rewardSubtype, .frame = mission->rewardFrame,
                                           .count = mission->amount},
                                  .points = mission->rewardPoint};
    });
    m.getPointReward.link([](int index) -> std::optional<MonthRewardItem> {
        const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
        // The range is tested before the cast, since -1 would turn into a huge std::size_t. With
        // three point rewards, indexes 0 to 2 give an item, while -1 and 3 give nothing.
        if (!e || index < 0 || index >= static_cast<int>(e->pointRewards.size()))
            return std::nullopt;
        const auto& r = *e->pointRewards[static_cast<std::size_t>(index)];
        return MonthRewardItem{.kind = r.rewardKind, .type = r.rewardType, .subtype = r.rewardSubtype,
                               .frame = r.rewardFrame, .count = r.count};
    });
    m.getHelpStartTime.link([]() -> std::optional<uint32_t> {
        const tagMONTHEVENTHELPDATA* help = presentation();
        // The optional keeps a stored start time of 0 apart from having no presentation row at
        // all.
        return help ? std::optional<uint32_t>(help->start_time) : std::nullopt;
    });
    // The HUD's button shows the event icon and its banner the event picture with the two titles.
    m.getCurrentEventBanner.link([]() -> std::optional<MonthEventBanner> {
        const tagMONTHEVENTHELPDATA* help = presentation();
        if (!help)
            return std::nullopt;
        return MonthEventBanner{.buttonSprite = help->event_icon, .buttonFrame = help->icon_frame,
                                .bannerSprite = help->event_img_name, .bannerFrame = help->event_img_frame,
                                .text1 = help->title, .text2 = help->title_text};
    });
    // The record's text ids, as the offers read them: joined with "^".
    const auto joined = [](const std::vector<int>& ids) {
        // The ids 12 and 7 become "12^7", a single id has no separator and an empty list gives an
        // empty string. The lambdas below capture this helper by value because they are called
        // after this function has returned.
        std::string texts;
        for (std::size_t i = 0; i < ids.size(); ++i)
            texts += (i ? "^" : "") + std::to_string(ids[i]);
        return texts;
    };
    m.getLandMarkBuffOffer.link([joined]() -> std::optional<MonthLandMarkBuffOffer> {
        const tagMONTHEVENTHELPDATA* help = presentation();
        // A missing row and a switched-off offer look the same to the caller: both give an empty
        // optional.
        if (!help || !help->package_landmarkbuff)
            return std::nullopt;
        return MonthLandMarkBuffOffer{.sprite = help->package_landmarkbuff_sprite,
                                      .texts = joined(help->package_landmarkbuff_text)};
    });
    // The pet-toy announcement: flag 1 shows it with the two pictures and the texts.
    m.getPackageUpdate.link([joined]() -> std::optional<MonthPackageUpdate> {
        const tagMONTHEVENTHELPDATA* help = presentation();
        if (!help)
            return std::nullopt;
        // Unlike the landmark offer, a switched-off announcement still returns a record, with flag
        // 0 and its pictures and texts filled in. Callers must therefore test the flag as well as
        // the optional.
        return MonthPackageUpdate{.flag = help->package_update ? 1 : 0,
                                  .leftSprite = help->package_update_sprite_left,
                                  .rightSprite = help->package_update_sprite_right,
                                  .texts = joined(help->package_update_text)};
    });
}

} // namespace

void installEventsApi()
{
    // A new wiring is a new run: nothing of an earlier run's events stays known.
    CZQMonthEventAdmin::DeleteShareLocalizaion();
    installMonthEventLinks(eventsApi().CZQMonthEventAdmin);
    // The help popup is built hidden with the game batch and read at its first show.
    CZQWndTable::install({.slot = WndSlot::MonthlyEventMissionHelp, .layout = VAZMonthlyEventMissionHelp::kLayout,
                          .index = VAZMonthlyEventMissionHelp::kIndex, .batch = WndBatch::Game, .step = 90,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZMonthlyEventMissionHelp()); },
                          .afterCreate = nullptr});
    // The popup's links take the function shared, not its result, because at this point the window
    // table holds only the recipe for the popup.
    auto& help = eventsApi().VAZMonthlyEventMissionHelp;
    help.setShow_HelpData.linkMember(&VAZMonthlyEventMissionHelp::shared, &VAZMonthlyEventMissionHelp::setShow_HelpData);
    help.setShow_BillboardShow.linkMember(&VAZMonthlyEventMissionHelp::shared,
                                          &VAZMonthlyEventMissionHelp::setShow_BillboardShow);
    help.setShow_SecretGarden_AutoPlay.linkMember(&VAZMonthlyEventMissionHelp::shared,
                                                  &VAZMonthlyEventMissionHelp::setShow_SecretGarden_AutoPlay);
    // This also sets the manager's fnEventTimtUpdata link, which installMonthEventLinks leaves out
    // because it forwards to the windows registered there.
    installMonthlyWindows();
}
