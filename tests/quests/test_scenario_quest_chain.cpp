// The scenario quest manager against the local game server: loading the saved indexes, skipping
// met quests, the steps of a quest (repeats, rollback, the talk callback), the end of a chain,
// the hooks' guards, and cafe/reset_tutorial with its waiting saves.
#include "ScenarioQuestFixture.h"

#include <gmock/gmock.h>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "net/JavaCalls.h"
#include "petcare/PetcareApi.h"
#include "quests/QuestsApi.h"

namespace scenariotest {
namespace {

// Plays scenario quests through the manager with the outside world replaced by hooks: a talk
// window that only records its text and callback, and a network gate that can refuse a set number
// of asks. A test starts a player with saved indexes, moves the quest on by touches, pressNext()
// or checkCompletQuest(), and lets time pass with frames(). It then compares the manager's index
// with the saves that reached the server. The two can differ, because a save may wait for a level,
// an answer or the gate.
class ScenarioQuestChainTest : public ScenarioQuestTest {
protected:
    // The install-attribution events sent so far, "type text".
    std::vector<std::string> partyTrack() const
    {
        // An event of type 2 with text 35 becomes "2 35". A missing argument, or one of another
        // type, throws here instead of giving a wrong entry.
        std::vector<std::string> track;
        for (const auto& call : java->callsTo(kEngineHelperClass, "sendPartyTrack"))
            track.push_back(std::to_string(std::get<int>(call.args.at(0))) + " " + std::get<std::string>(call.args.at(1)));
        return track;
    }

    void SetUp() override
    {
        ScenarioQuestTest::SetUp();
        if (HasFatalFailure())
            return;
        // The talk window as a player who reads and presses "next".
        questsApi().CZQWndControler.setShow_NewQuestTalkWnd.link(
            [this](const std::string&, int, const std::string&, const std::string& text, const std::string&,
                   engine::Ref* target, engine::SEL_CallFunc callback, int, int) {
                // Nothing is shown or called back here, so a talk step stays open until
                // pressNext(). The target is kept as a plain pointer, so press only while its
                // owner is alive.
                talks.push_back(text);
                talkTarget = target;
                talkNext = callback;
            });
    }
    void pressNext()
    {
        ASSERT_NE(talkTarget, nullptr);
        ASSERT_NE(talkNext, nullptr);
        // Both members are cleared before the callback runs. The callback may open the next talk,
        // which stores a new pair, and clearing afterwards would wipe it. A second press without a
        // new talk fails the asserts above.
        engine::Ref* target = std::exchange(talkTarget, nullptr);
        (target->*std::exchange(talkNext, nullptr))();
    }
    // The gate shut for the next `n` asks.
    void shutGate(int n)
    {
        // The counter is compared before it drops: with n = 1 the first ask sees 1 and is refused,
        // the second sees 0 and passes, as do those after it. An ask from any caller uses up a
        // refusal, and refused asks leave their tag too.
        shut = n;
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gateTags.push_back(tag);
            return shut-- <= 0;
        });
    }

    std::vector<std::string> talks;
    engine::Ref* talkTarget = nullptr;
    engine::SEL_CallFunc talkNext = nullptr;
    int shut = 0;
    std::vector<std::string> gateTags;
};

TEST_F(ScenarioQuestChainTest, LoadingSkipsMetQuestsAndDropsTypesWithoutARow)
{
    struct Case {
        const char* what;
        int savedTutorial;
        int savedBus;
        int tutorial;  // the tutorial's index after loading
        bool busKept;
    };
    // Bus index 0 is kept because it starts at 1, as a saved 0 does for the tutorial. Index 7 has
    // no row in the table, so there the whole record goes and getCurrentQuestInfo(3) gives null.
    const Case cases[] = {
        {"quest 1 is met on entry: the chain moves to 2", 1, 0, 2, true},
        {"a saved 0 starts at 1, which is met", 0, 1, 2, true},
        {"36 restarts the 35-37 block", 36, 1, 35, true},
        {"37 too", 37, 1, 35, true},
        {"a bus index without a row drops the bus", 2, 7, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGNew_QuestMgr* m = start(3, {.tutorial = c.savedTutorial, .bus = c.savedBus});
        EXPECT_EQ(m->getCurrentQuestIndex(0), c.tutorial);
        EXPECT_EQ(m->getCurrentQuestInfo(3) != nullptr, c.busKept);
        // Type 9 keeps no index and always starts at 1.
        EXPECT_EQ(m->getCurrentQuestIndex(9), 1);
        saves(1);
        // The saved indexes are read when a manager starts, so each case needs a new one.
        CSNGNew_QuestMgr::destroyInstance();
    }
}

TEST_F(ScenarioQuestChainTest, TheSampleTutorialIsBehindAPlayerSavedAt14)
{
    // The fixture's own table has to go, and the parsed rows with it, or the sample's quests would
    // not be read.
    CSNGNew_QuestData::destroyInstance();
    removeResource(CSNGNew_QuestData::kFile);
    CSNGNew_QuestMgr* m = start(14, {.tutorial = 14, .bus = 1});
    EXPECT_EQ(m->getCurrentQuestIndex(0), 0) << "no row at 14";
    EXPECT_EQ(m->getCurrentQuestIndex(3), 1);
    // Level 14 is under the row's 20. The index is still known, and only the quest itself is
    // withheld.
    EXPECT_EQ(m->getCurrentQuest(3), nullptr) << "the bus chain waits for level 20";
    EXPECT_TRUE(talks.empty());

    CSNGNew_QuestMgr::destroyInstance();
    m = start(1, {.tutorial = 1, .bus = 1});
    EXPECT_EQ(m->getCurrentQuestIndex(0), 1) << "a new player starts the tutorial";
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0], text(13600));
    CSNGQuestData* first = m->getCurrentQuest(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDemand(), nullptr) << "the opening talk asks for nothing";
    // The bakery's quest is 7, one of the two tutorial quests the machine window opens in.
    ASSERT_EQ(first->getNextQuestIndex(), 7);
    CSNGQuestData* bakery = CSNGNew_QuestData::getInstance()->getQuestData(0, 7);
    ASSERT_NE(bakery, nullptr);
    ASSERT_NE(bakery->getDemand(), nullptr);
    EXPECT_EQ(bakery->getDemand()->getDemandType(), 8);
}

TEST_F(ScenarioQuestChainTest, ALevelGatedQuestIsKnownButNotCurrent)
{
    CSNGNew_QuestMgr* m = start(3, {.tutorial = 2, .bus = 1});
    EXPECT_EQ(m->getCurrentQuestIndex(3), 1) << "the index whatever the level";
    EXPECT_EQ(m->getCurrentQuest(3), nullptr) << "level 3 is below the bus's 5";
    EXPECT_FALSE(questsApi().CSNGNew_QuestMgr.getCurrentQuest(3));
    // Only the record changes, with no reload or update in between, so the level is compared at
    // each ask and not stored at loading.
    record()->setLevel(5);
    EXPECT_NE(m->getCurrentQuest(3), nullptr);
    EXPECT_EQ(questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0), 2) << "the linked gate answers the same";
}

TEST_F(ScenarioQuestChainTest, ACycleOfMetQuestsEnds)
{
    CSNGNew_QuestData::destroyInstance();
    writeResource(CSNGNew_QuestData::kFile,
                  "<QuestData>"
                  "<QuestInfo QuestType=\"0\" QuestIndex=\"1\" ReqLevel=\"1\" NextQuestIndex=\"2\"><Demand DMType=\"22\"/></QuestInfo>"
                  "<QuestInfo QuestType=\"0\" QuestIndex=\"2\" ReqLevel=\"1\" NextQuestIndex=\"1\"><Demand DMType=\"22\"/></QuestInfo>"
                  "</QuestData>");
    // Both demands are met, so skipping goes from 1 to 2 and back to 1. Without a stop at an index
    // already visited, loading would never return.
    CSNGNew_QuestMgr* m = start(3, {.tutorial = 1});
    EXPECT_EQ(m->getCurrentQuestIndex(0), 1) << "it stops where the chain comes back";
}

TEST_F(ScenarioQuestChainTest, ARepeatedPointerStepWaitsForItsFourthTouch)
{
    start(3, {.tutorial = 2});
    ASSERT_EQ(stepNumber(), 1);
    ASSERT_NE(mgr()->getIndicator(0), nullptr);
    for (int touch = 1; touch <= 3; ++touch) {
        touchMarked();
        EXPECT_EQ(stepNumber(), 1) << "touch " << touch << " only counts";
    }
    touchMarked();
    EXPECT_EQ(stepNumber(), 2);

    // A marker no record owns, or none, does nothing.
    engine::RefPtr<CZQBaseSprite> stranger(CZQBaseSprite::create("Indicator.spr"));
    // The stranger uses an indicator sprite but belongs to no quest record. The manager must match
    // the marker itself, not its look.
    mgr()->setNextScenario(stranger.get());
    mgr()->setNextScenario(nullptr);
    EXPECT_EQ(stepNumber(), 2);
}

TEST_F(ScenarioQuestChainTest, RollbackReturnsToItsStepOrReRunsTheCurrentOne)
{
    struct Case {
        const char* what;
        int rollbackTo;
        int step;  // where the rollback from step 5 lands
    };
    const Case cases[] = {
        {"back to step 2", 2, 2},
        {"below 1: this step again", 0, 5},
        {"at the current step: this step again", 5, 5},
        {"past the steps: this step again", 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rollback target is part of the table, so both the manager and the parsed rows are
        // dropped before the new table is written.
        CSNGNew_QuestMgr::destroyInstance();
        CSNGNew_QuestData::destroyInstance();
        writeResource(CSNGNew_QuestData::kFile, questTable(c.rollbackTo));
        start(3, {.tutorial = 2});
        // Four touches pass the repeated step 1, and one each passes steps 2, 3 and 4, which
        // leaves step 5 current.
        for (int touch = 0; touch < 4 + 3; ++touch)
            touchMarked();
        ASSERT_EQ(stepNumber(), 5);
        const auto& steps = tutorial()->getCurrentQuest()->getSteps();
        mgr()->rollbackScenario(mgr()->getIndicator(0));
        EXPECT_EQ(stepNumber(), c.step);
        EXPECT_TRUE(steps[0]->getDone()) << "step 1 stays passed";
        // Index i is step i + 1. Landing on step 2 leaves steps 2 to 4 open again, while staying
        // on step 5 keeps all three done.
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(steps[static_cast<std::size_t>(i)]->getDone(), i + 1 < c.step) << "step " << i + 1;
    }
}

TEST_F(ScenarioQuestChainTest, ADemandMetPausesThenTheChainEndsOnce)
{
    start(3, {.tutorial = 1, .bus = 1});
    EXPECT_EQ(tutorialSaves(1), (std::vector<std::string>{save(0, 2)}));
    EXPECT_EQ(server.cafeState(kCafe)->player.number("TQI"), 2);

    // Before the end of loading, and for an event of another demand, nothing moves.
    world.outsideObjects = 2;
    // The demand is already met by the two outside objects, so only the unfinished loading holds
    // the first check back, and only the demand type the second.
    layer->setbInitEnd(false);
    mgr()->checkCompletQuest(28);
    layer->setbInitEnd(true);
    mgr()->checkCompletQuest(8);
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 2);

    mgr()->checkCompletQuest(28);
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 2) << "the 2.5 s pause first";
    EXPECT_FALSE(ctrl->isTouchEnabled()) << "touches wait with it";
    // 40 frames of 0.05 s make 2 s, short of the pause. The next 20 bring it to 3 s, past the 2.5.
    frames(40, 0.05f);
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 2) << "2 s in";
    frames(20, 0.05f);
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 35);
    EXPECT_TRUE(ctrl->isTouchEnabled());
    ASSERT_EQ(talks.size(), 1u) << "quest 35 speaks";
    // Its save may wait for the gate (a retry a second on); it is on the server before the next.
    EXPECT_EQ(tutorialSaves(2), (std::vector<std::string>{save(0, 2), save(0, 35)}));

    pressNext();
    // The manager reports 0 for an ended chain, yet the index saved is 40. The server thus keeps
    // the place where the chain stopped.
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 0) << "40 has no row: the chain has ended";
    EXPECT_EQ(tutorialSaves(3), (std::vector<std::string>{save(0, 2), save(0, 35), save(0, 40)}));
    EXPECT_EQ(server.cafeState(kCafe)->player.number("TQI"), 40);
    mgr()->updateQuest();
    // A fourth save is asked for and three are found, so the update did not send 40 again.
    EXPECT_EQ(tutorialSaves(4).size(), 3u) << "the row-less index is told once";

    // Each saved step is an attribution event with its index.
    EXPECT_THAT(partyTrack(), ::testing::Contains("2 35"));
}

TEST_F(ScenarioQuestChainTest, TheTutorialsEndAsksTheErrandWindowForItsNextPetAndTellsTheAttribution)
{
    std::vector<std::string> errand;
    bool errandShown = true;
    petcareApi().VAZPetErrandEffectWnd.exists.link([] { return true; });
    petcareApi().VAZPetErrandEffectWnd.isVisible.link([&] { return errandShown; });
    petcareApi().VAZPetErrandEffectWnd.fnNextPetShow.link([&](bool show, int kind, bool effect) {
        // The flags print as 1 or 0, so "1,13,1" means show, kind 13, with effect.
        errand.push_back(std::to_string(show) + "," + std::to_string(kind) + "," + std::to_string(effect));
    });
    start(3, {.tutorial = 1, .bus = 1});
    mgr()->tutorialEnded();
    EXPECT_EQ(errand, (std::vector<std::string>{"1,13,1"}));
    EXPECT_THAT(partyTrack(), ::testing::Contains("3 NoData")) << "level 3 is still told";

    setLevel(4);
    mgr()->tutorialEnded();
    // The errand window is asked at level 4 as well. Only the attribution event depends on the
    // level.
    EXPECT_EQ(errand.size(), 2u);
    const std::vector<std::string> track = partyTrack();
    EXPECT_EQ(std::count(track.begin(), track.end(), "3 NoData"), 1) << "not above level 3";
}

TEST_F(ScenarioQuestChainTest, LowLevelSavesWaitForTheNextAnswer)
{
    // Level 2: the bus and type 9 wait; the tutorial goes out.
    start(2, {.tutorial = 1, .bus = 0});
    EXPECT_EQ(saves(1), (std::vector<std::string>{save(0, 2)}));
    // Raising the level sends nothing by itself. The waiting saves need an answer that arrives at
    // level 3, here the one to the save of 35.
    setLevel(3);
    // The next tutorial answer lets the waiting ones out, one answer after the other.
    world.outsideObjects = 2;
    // This meets quest 2's demand. The 60 frames after it make 3 s, enough for the 2.5 s pause
    // before quest 35 is saved.
    mgr()->checkCompletQuest(28);
    frames(60, 0.05f);
    const std::vector<std::string> sent = saves(4);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], save(0, 2));
    EXPECT_EQ(sent[1], save(0, 35)) << "nothing else went out at level 2";
    EXPECT_THAT(std::vector<std::string>(sent.begin() + 2, sent.end()), ::testing::UnorderedElementsAre(save(3, 1), save(9, 1)));
}

TEST_F(ScenarioQuestChainTest, ARefusedAnswerStillLetsTheWaitingSavesOut)
{
    server.setAnswer(kSave, "<RSLT Result=\"-1\" timestamp=\"1700000000\"> </RSLT>");
    start(2, {.tutorial = 1, .bus = 0});
    // The level rises before the answer to the first save is handled, so that one refused answer
    // is what releases the other two.
    setLevel(3);
    const std::vector<std::string> sent = saves(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], save(0, 2));
    EXPECT_THAT(std::vector<std::string>(sent.begin() + 1, sent.end()), ::testing::UnorderedElementsAre(save(3, 1), save(9, 1)));
    // The refused save leaves the player's record at 1, although the manager has already moved on
    // to 2.
    EXPECT_EQ(record()->getQIdx_Tuto(), 1) << "nothing was saved";
}

TEST_F(ScenarioQuestChainTest, ASaveTheGateRefusedIsTriedAgain)
{
    // The gate must be shut before start(), because loading already sends the first save. The bus
    // is saved at 1 and has nothing to send, so only types 0 and 9 are involved.
    shutGate(1);
    start(3, {.tutorial = 1, .bus = 1});
    ASSERT_FALSE(gateTags.empty());
    EXPECT_EQ(gateTags.front(), "CSNGNew_QuestMgr:157");
    // The queue holds quest types, not indexes: 0 is the tutorial. Type 9 asked after the single
    // refusal and got through.
    EXPECT_EQ(mgr()->getPendingSaves(), std::deque<int>{0}) << "the refused save waits";
    frames(30, 0.05f);
    // The order is left open because the retried tutorial save can arrive behind that of type 9.
    EXPECT_THAT(saves(2), ::testing::UnorderedElementsAre(save(9, 1), save(0, 2))) << "tried again";
    EXPECT_TRUE(mgr()->getPendingSaves().empty());
    EXPECT_EQ(server.cafeState(kCafe)->player.number("TQI"), 2);
}

} // namespace
} // namespace scenariotest
