// Links the village quests' calls and adds their windows to the window table.
#include "quests/QuestsApi.h"

#include "quests/CSNGAttendanceResultWnd.h"
#include "quests/CSNGAttendanceWnd.h"
#include "quests/CSNGVillageQuestData.h"
#include "quests/CSNGVillageQuestMgr.h"
#include "quests/CSNGVillageQuestRewardPopupWnd.h"
#include "quests/CSNGVillageQuestWnd.h"
#include "quests/ExpertApiInstall.h"
#include "quests/GuidanceApiInstall.h"
#include "quests/ScenarioQuestLinks.h"
#include "quests/StoryLinks.h"
#include "quests/VAZDailyMissionWnd.h"
#include "ui/CZQWndTable.h"

namespace {

// Adds table rows only: no window is built here. Each row carries a make function that does the
// new when it is called, and the cast gives the lambda the base pointer as its return type, since
// a row knows nothing of the concrete class.
void installVillageQuestRows()
{
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::VillageQuestWnd, .layout = CSNGVillageQuestWnd::kLayout,
                          .index = CSNGVillageQuestWnd::kIndex, .batch = WndBatch::Game, .step = 40,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGVillageQuestWnd()); },
                          .afterCreate = nullptr});
    // The reward popup has its own slot and its own step, 41, right after the quest window's 40.
    // Steps 40 to 44 are each used once in this file, so a new row needs a number of its own.
    CZQWndTable::install({.slot = WndSlot::VillageQuestRewardWnd, .layout = CSNGVillageQuestRewardPopupWnd::kLayout,
                          .index = CSNGVillageQuestRewardPopupWnd::kIndex, .batch = WndBatch::Game, .step = 41,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGVillageQuestRewardPopupWnd()); },
                          .afterCreate = nullptr});
}

// Registers both attendance windows and links the call that shows each one. The first row is the
// only one here that sets WND_ROW_PRELOAD; without the flag its layout would not be asked for
// during loading.
void installAttendance()
{
    // The scene is read during loading: it plays on the first frames of the day's first entry.
    CZQWndTable::install({.slot = WndSlot::AttendanceWnd, .layout = CSNGAttendanceWnd::kLayout,
                          .index = CSNGAttendanceWnd::kIndex, .batch = WndBatch::Game, .step = 43,
                          .flags = WND_ROW_PRELOAD,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAttendanceWnd()); },
                          .afterCreate = nullptr});
    // No flags are given, so this row keeps the default and is not marked for preloading as the
    // attendance window is.
    CZQWndTable::install({.slot = WndSlot::AttendanceResultWnd, .layout = CSNGAttendanceResultWnd::kLayout,
                          .index = CSNGAttendanceResultWnd::kIndex, .batch = WndBatch::Game, .step = 44,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAttendanceResultWnd()); },
                          .afterCreate = nullptr});
    // The finder is passed as a function address and is not called here, so the window need not
    // exist yet when the link is made.
    questsApi().CSNGAttendanceWnd.setshow_AttendanceWnd.linkMember(&CSNGAttendanceWnd::shared,
                                                                   &CSNGAttendanceWnd::setshow_AttendanceWnd);
    questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd.linkMember(
        &CSNGAttendanceResultWnd::shared, &CSNGAttendanceResultWnd::setshow_AttendanceResultWnd);
}

// Adds the row at step 42 and fills the daily mission links. Five of them forward straight to a
// member of the window; the total needs a lambda because its result is converted on the way out.
void installDailyMissions()
{
    // Read on its first show; the day's missions live in it from the login read on.
    CZQWndTable::install({.slot = WndSlot::DailyMission, .layout = VAZDailyMissionWnd::kLayout,
                          .index = VAZDailyMissionWnd::kIndex, .batch = WndBatch::Game, .step = 42,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZDailyMissionWnd()); },
                          .afterCreate = nullptr});
    // This must be a reference: with a plain auto the links would be set on a local copy and lost
    // when the function returns.
    auto& daily = questsApi().VAZDailyMissionWnd;
    // Holds the address of the static finder, not a window, so the five links below share one way
    // of reaching the instance.
    const auto find = &VAZDailyMissionWnd::shared;
    daily.fnSetShow.linkMember(find, &VAZDailyMissionWnd::fnSetShow);
    daily.fnDailyMissionUpdate.linkMember(find, &VAZDailyMissionWnd::fnDailyMissionUpdate);
    daily.getUpdateCountTmp.linkMember(find, &VAZDailyMissionWnd::getUpdateCountTmp);
    daily.setUpdateCountTmp.linkMember(find, &VAZDailyMissionWnd::setUpdateCountTmp);
    daily.get_cafe_daily_evnet.linkMember(find, &VAZDailyMissionWnd::get_cafe_daily_evnet);
    // Turns the window's own record into a DailyMissionTotal, so callers get plain values and need
    // not know tagDAILYMISSIONINFO or keep a pointer into the window.
    daily.getTotalDailyMission.link([]() -> std::optional<DailyMissionTotal> {
        VAZDailyMissionWnd* w = VAZDailyMissionWnd::shared();
        // The window is tested before its record, as the second test calls through the first
        // pointer. If either is missing, the answer is the link's own absent() value, which keeps
        // the fallback defined in one place rather than repeated here.
        if (!w || !w->getTotalDailyMission())
            return questsApi().VAZDailyMissionWnd.getTotalDailyMission.absent();
        const tagDAILYMISSIONINFO& t = *w->getTotalDailyMission();
        // Copies three fields by value; the record's rewarded becomes rewardTaken. A record with
        // count 3 and target 5 gives a total with count 3 and target 5, and later changes to the
        // record do not reach it.
        return DailyMissionTotal{.count = t.count, .target = t.target, .rewardTaken = t.rewarded};
    });
}

// Finder for the manager links below. Its address is what gets passed, so getInstance() runs when
// the finder is called and not while linking.
CSNGVillageQuestMgr* manager() { return CSNGVillageQuestMgr::getInstance(); }
// The same kind of finder for the quest tables, kept apart because a member link needs a finder
// that returns the class owning the member.
CSNGVillageQuestData* tables() { return CSNGVillageQuestData::getInstance(); }

} // namespace

// Entry point that fills the quest links and then adds the window rows. It hands the scenario,
// story, guidance and expert parts to their own install functions, so a new group of links should
// be called from here as well.
void installQuestsApi()
{
    installScenarioQuestLinks();
    installStoryLinks();
    auto& village = questsApi().CSNGVillageQuestMgr;
    village.sendserver_get_quests.linkMember(&manager, &CSNGVillageQuestMgr::sendserver_get_quests);
    village.CheckVillageQuest.linkMember(&manager, &CSNGVillageQuestMgr::CheckVillageQuest);
    village.fnQuestCountInit.linkMember(&manager, &CSNGVillageQuestMgr::fnQuestCountInit);
    village.init_Clear_QuestData.linkMember(&manager, &CSNGVillageQuestMgr::init_Clear_QuestData);
    village.getCurrentQuestIndex.linkMember(&manager, &CSNGVillageQuestMgr::getCurrentQuestIndex);
    // This one is called on the class, without an instance, so it takes a plain lambda instead of
    // a finder and a member pointer. The line number is passed on unchanged.
    village.getUserQuestIndex.link([](int line) { return CSNGVillageQuestMgr::getUserQuestIndex(line); });
    village.getQuestCount.linkMember(&manager, &CSNGVillageQuestMgr::getQuestCount);

    // The two data getters go through tables(), not manager(): they read the quest data object,
    // which is separate from the manager that tracks progress.
    auto& data = questsApi().CSNGVillageQuestData;
    data.getQuestMainData.linkMember(&tables, &CSNGVillageQuestData::getQuestMainData);
    data.getVectorQuestSubData.linkMember(&tables, &CSNGVillageQuestData::getVectorQuestSubData);

    // These links reach the quest window through its own shared() finder. The save data getter and
    // setter are both members of that window, so the value they handle is reached through it and
    // not through the manager.
    auto& window = questsApi().CSNGVillageQuestWnd;
    const auto findWindow = &CSNGVillageQuestWnd::shared;
    window.Play_CompleteQuest.linkMember(findWindow, &CSNGVillageQuestWnd::Play_CompleteQuest);
    window.setShow_VillageQuestWnd.linkMember(findWindow, &CSNGVillageQuestWnd::setShow_VillageQuestWnd);
    window.getQuestCompleteSaveData.linkMember(findWindow, &CSNGVillageQuestWnd::getQuestCompleteSaveData);
    window.setQuestCompleteSaveData.linkMember(findWindow, &CSNGVillageQuestWnd::setQuestCompleteSaveData);

    // One popup object serves all six reward displays below, and each link picks a different
    // member of it. A further kind of reward needs a link here but no new table row.
    auto& popup = questsApi().CSNGVillageQuestRewardPopupWnd;
    const auto findPopup = &CSNGVillageQuestRewardPopupWnd::shared;
    popup.setShow_ADViewReward.linkMember(findPopup, &CSNGVillageQuestRewardPopupWnd::setShow_ADViewReward);
    popup.setShow_MonthlyEventMissionRewardWnd.linkMember(findPopup,
                                                         &CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventMissionRewardWnd);
    popup.setShow_MonthlyEventPointRewardWnd.linkMember(findPopup,
                                                       &CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventPointRewardWnd);
    popup.setShow_MonthlyEventType2MissionRewardWnd.linkMember(
        findPopup, &CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventType2MissionRewardWnd);
    popup.setShow_MonthlyEventRankRewardWnd.linkMember(findPopup,
                                                      &CSNGVillageQuestRewardPopupWnd::setShow_MonthlyEventRankRewardWnd);
    popup.setShow_send_gifts_to_inven.linkMember(findPopup, &CSNGVillageQuestRewardPopupWnd::setShow_send_gifts_to_inven);

    // The three calls add their rows in rising step order: 40 and 41, then 42, then 43 and 44.
    installVillageQuestRows();
    installDailyMissions();
    installAttendance();
    installGuidanceApi();
    installExpertApi();
}
