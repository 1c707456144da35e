// The village quests against the local game server: a quest completed with cafe/complete_quest,
// a sub-quest passed for ribbons with cafe/complete_quest_with_ribbon. Only Result 1 changes the
// line, the counters and the popup; every road forgets what waited for its answer.
#include "QuestFixture.h"

namespace questtest {
namespace {

constexpr const char* kComplete = "cafe/complete_quest";
constexpr const char* kRibbon = "cafe/complete_quest_with_ribbon";

class VillageQuestServerTest : public QuestTest {
protected:
    // The gate as the game layer answers it while a request is in flight.
    void closeGate()
    {
        // Replaces the gate's handler for the rest of the test. Returning false is the refusal,
        // and the recorded tag tells which of the manager's senders asked, so a test can also see
        // that the gate was asked exactly once.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gateTags.push_back(tag);
            return false;
        });
    }
    std::vector<std::string> gateTags;
};

TEST_F(VillageQuestServerTest, ACompletedQuestMovesTheLineOnAndShowsItsReward)
{
    mgr()->CheckVillageQuest(95, 9, 4, 0, 1, 0, 0, 0);
    ASSERT_EQ(mgr()->getQuestCount(1, 0), 1);
    mgr()->sendserver_complete_quest(quest(1, 1));
    EXPECT_EQ(mgr()->getCompletingQuest(), quest(1, 1));
    EXPECT_EQ(record()->getVillageQuestIndex(1), 1) << "nothing moves before the answer";
    ASSERT_TRUE(answered(kComplete));
    EXPECT_EQ(server.requestsFor(kComplete)[0].P, "4343,1,1");

    EXPECT_EQ(record()->getVillageQuestIndex(1), 2);
    EXPECT_EQ(mgr()->getCurrentQuestIndex(1), 2);
    // Counters are addressed by line and row, not by quest. Without the reset, the bread counted
    // for quest 1 would show up as progress in row 0 of quest 2.
    EXPECT_EQ(mgr()->getQuestCount(1, 0), 0) << "the line's counters start again";
    EXPECT_EQ(mgr()->getCompletingQuest(), nullptr);
    EXPECT_TRUE(layer->getisPresent()) << "the new-gift mark";
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getMode(), REWARD_VILLAGE_QUEST);
    EXPECT_EQ(popup()->getQuest(), quest(1, 1));
    EXPECT_EQ(server.cafeState(kCafe)->quests.number("Q1"), 2) << "the server moved on too";

    // The same quest again is not the current one on the server: refused, nothing changes.
    popup()->setVisible(false);
    // The first completion left both the popup and the gift mark on. They are switched off by hand
    // so that the checks below can tell a refused answer from leftovers.
    layer->setisPresent(false);
    mgr()->sendserver_complete_quest(quest(1, 1));
    ASSERT_TRUE(answered(kComplete, 2));
    EXPECT_EQ(record()->getVillageQuestIndex(1), 2);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_FALSE(layer->getisPresent());
}

TEST_F(VillageQuestServerTest, ARefusedOrUnsentCompletionChangesNothing)
{
    mgr()->CheckVillageQuest(95, 9, 4, 0, 1, 0, 0, 0);
    // The counter of 1 and the quest number 1 must both survive this answer, while the waiting
    // quest must not: a kept one would outlive the request it belongs to.
    answerWith(kComplete, -1);
    mgr()->sendserver_complete_quest(quest(1, 1));
    ASSERT_TRUE(answered(kComplete));
    EXPECT_EQ(record()->getVillageQuestIndex(1), 1);
    EXPECT_EQ(mgr()->getQuestCount(1, 0), 1);
    EXPECT_EQ(mgr()->getCompletingQuest(), nullptr) << "forgotten on every answer";
    EXPECT_FALSE(popup()->isVisible());

    closeGate();
    mgr()->sendserver_complete_quest(quest(1, 1));
    EXPECT_EQ(gateTags, std::vector<std::string>{"CSNGVillageQuestMgr:1241"});
    frames(5);
    // The one request on record is the refused one from above, so the count stays at 1 rather than
    // 0.
    EXPECT_EQ(server.requestsFor(kComplete).size(), 1u) << "a shut gate sends nothing";
    EXPECT_EQ(mgr()->getCompletingQuest(), nullptr);
}

TEST_F(VillageQuestServerTest, ACompletionWithoutARewardRowStillMovesTheLine)
{
    // Line 2's quest (reached at level 20) has no reward row.
    record()->setLevel(20);
    mgr()->sendserver_complete_quest(quest(2, 1));
    ASSERT_TRUE(answered(kComplete));
    EXPECT_EQ(record()->getVillageQuestIndex(2), 2);
    EXPECT_FALSE(popup()->isVisible()) << "no reward row: the popup stays hidden";
    EXPECT_TRUE(layer->getisPresent());
}

TEST_F(VillageQuestServerTest, ARibbonPassFillsTheCounterExactlyToItsTarget)
{
    // The two starts separate setting from adding or raising. The target is 3: from 1, adding the
    // target would give 4, and from 5, a counter that could only rise would stay at 5. Both must
    // end at 3.
    const struct {
        const char* what;
        int start;
    } cases[] = {{"from below", 1}, {"from above", 5}};
    // Requests pile up on the server over both cases, so the number of answers to wait for grows
    // with the loop: 1 for the first case, 2 for the second.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // AddQuestCount adds to what is there. The first case ends at 3, so without this reset the
        // second would start from 8 instead of 5.
        mgr()->ResetQuestCount(1);
        mgr()->AddQuestCount(1, 2, c.start);  // row 2: take a gift, target 3, pass 5 ribbons
        const VQuestData* row = data()->getVectorQuestSubData(1, 1).at(2);
        const int ribbonsBefore = static_cast<int>(server.cafeState(kCafe)->player.number("C"));
        // The second argument is the row's number counted from one: row index 2 is passed as 3 and
        // comes back as the last field of the request. That it equals the target of 3 is a
        // coincidence of this row.
        mgr()->sendserver_complete_quest_with_ribbon(row, 3, row->PassCash);
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts.back().kind, 10) << "the quest pass prompt";
        EXPECT_EQ(prompts.back().amount, 5);
        ASSERT_TRUE(answered(kRibbon, ++sent));
        EXPECT_EQ(server.requestsFor(kRibbon).back().P, "4343,1,1,3");
        EXPECT_EQ(mgr()->getQuestCount(1, 2), 3);
        EXPECT_EQ(mgr()->getClearQuestData(), nullptr);
        EXPECT_EQ(mgr()->getClearQuestNumber(), 0);
        EXPECT_EQ(server.cafeState(kCafe)->player.number("C"), ribbonsBefore - 5) << "the server took the pass";
        EXPECT_EQ(static_cast<int>(record()->getRealCash()), ribbonsBefore - 5) << "the User node brought it back";
    }
}

TEST_F(VillageQuestServerTest, ARefusedOrUnsentRibbonPassLeavesTheCounter)
{
    const VQuestData* row = data()->getVectorQuestSubData(1, 1).at(0);
    // Row 0 has a target of 2, so at 1 it is still open, and a pass that wrongly went through
    // would show as 2.
    mgr()->AddQuestCount(1, 0, 1);
    answerWith(kRibbon, -1);
    mgr()->sendserver_complete_quest_with_ribbon(row, 1, row->PassCash);
    ASSERT_TRUE(answered(kRibbon));
    EXPECT_EQ(mgr()->getQuestCount(1, 0), 1);
    EXPECT_EQ(mgr()->getClearQuestData(), nullptr);

    closeGate();
    mgr()->sendserver_complete_quest_with_ribbon(row, 1, row->PassCash);
    EXPECT_EQ(gateTags, std::vector<std::string>{"CSNGVillageQuestMgr:1315"});
    frames(5);
    EXPECT_EQ(server.requestsFor(kRibbon).size(), 1u);
    EXPECT_EQ(mgr()->getQuestCount(1, 0), 1);
    EXPECT_EQ(mgr()->getClearQuestData(), nullptr) << "a pass the gate kept back does not block the next";
}

TEST_F(VillageQuestServerTest, OnePassWaitsAtATimeAndACancelForgetsIt)
{
    // The prompt is recorded but not agreed to, so the pass stays waiting and no request leaves.
    // That is the state in which a second pass can be tried.
    confirmPrompt = false;
    const auto rows = data()->getVectorQuestSubData(1, 1);
    mgr()->sendserver_complete_quest_with_ribbon(rows.at(0), 1, 3);
    mgr()->sendserver_complete_quest_with_ribbon(rows.at(1), 2, 4);
    EXPECT_EQ(prompts.size(), 1u) << "the second pass is ignored";
    // The waiting row and its number still belong to the first call, so the ignored one did not
    // overwrite them.
    EXPECT_EQ(mgr()->getClearQuestData(), rows.at(0));
    EXPECT_EQ(mgr()->getClearQuestNumber(), 1);

    // The prompt's cancel.
    questsApi().CSNGVillageQuestMgr.init_Clear_QuestData();
    EXPECT_EQ(mgr()->getClearQuestData(), nullptr);
    // The same call that was ignored above now brings up its prompt, which shows that the cancel
    // released the slot.
    mgr()->sendserver_complete_quest_with_ribbon(rows.at(1), 2, 4);
    EXPECT_EQ(prompts.size(), 2u);
    EXPECT_TRUE(server.requestsFor(kRibbon).empty());
}

} // namespace
} // namespace questtest
