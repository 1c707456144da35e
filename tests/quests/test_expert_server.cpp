// The expert collection against the local game server: cafe/get_experts brings the held progress
// and opens the window, cafe/reward_cafe_expert steps one mask and pays. Only Result 1 changes a
// mask; every answer forgets the pending claim.
#include "ExpertFixture.h"

#include <algorithm>

#include "app/AppApi.h"
#include "net/CZQConfig.h"
#include "net/CZQOrvaneLog.h"

namespace experttest {
namespace {

constexpr const char* kGet = "cafe/get_experts";
constexpr const char* kReward = "cafe/reward_cafe_expert";

// Adds two recorders to the expert fixture: the events sent to the village quests and the tags
// given to the network gate. The server here keeps progress of its own, so a test has to say what
// each side holds.
class ExpertServerTest : public ExpertTest {
protected:
    void SetUp() override
    {
        ExpertTest::SetUp();
        if (HasFatalFailure())
            return;
        // Of the eight arguments only the first two are kept, the kind of event and its first
        // value. For kind 101 that value is a title's index.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int a, int, int, int, int, int, int) { questEvents.push_back({kind, a}); });
    }
    void TearDown() override
    {
        // The link writes into a member of this fixture, so it is cut before the rest is taken
        // down.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.unlink();
        ExpertTest::TearDown();
    }
    // Makes the gate refuse every request and notes who asked. TearDown does not undo this link,
    // so the test that calls it has to.
    void closeGate()
    {
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gateTags.push_back(tag);
            return false;
        });
    }
    // Both sides hold the same progress.
    void bothHold(const std::string& attributes)
    {
        // The server judges a claim by its own copy, and the window steps the mask it holds
        // itself. If the two differed, an accepted claim would leave them at different ratings.
        serverHolds(attributes);
        apply(attributes);
    }
    // Builds the expected record with the same log class the window uses, so a comparison depends
    // on the detail text alone.
    static std::string expectedLog(const std::string& detail)
    {
        return CZQOrvaneLog::uploadText(CZQConfig::instance().getLogServerURL(),
                                        CZQOrvaneLog::instance().BuildLog("cafe", "reward_cafe_expert", detail));
    }
    std::vector<std::pair<int, int>> questEvents;
    std::vector<std::string> gateTags;
};

// Bread stands at rating 0 with a count of 5, past its first hurdle of 3, so the mask goes from 32
// to 33. Its group then has two items at 1 point each, and its total goes from 1 to 2.
TEST_F(ExpertServerTest, AClaimStepsTheMaskRecountsTheGroupAndShowsThePopup)
{
    bothHold("SSR29=\"32\" SMR4=\"32\" SMC4=\"5\" SMR5=\"33\" SMC5=\"4\"");
    // The gold is read before the claim because the server pays the reward into its own copy of
    // the player.
    const long goldBefore = static_cast<long>(server.cafeState(kCafe)->player.number("G"));
    MeisterInfo* bread = entry(0, 29, 4);
    window()->fnRewardCafeExpert(bread);
    EXPECT_EQ(window()->getPendingClaim(), bread);
    EXPECT_EQ(maskOf(bread), 32u) << "nothing changes before the answer";
    ASSERT_TRUE(answered(kReward));
    // P is the cafe, the entry's three types and a last number, which is 0 here.
    EXPECT_EQ(server.requestsFor(kReward)[0].P, "4343,0,29,4,0");

    EXPECT_EQ(maskOf(bread), 33u);
    EXPECT_EQ(countOf(entry(0, 29, 0)), 2u) << "1 + 1 after the step";
    EXPECT_EQ(window()->getPendingClaim(), nullptr);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getEntry(), bread);
    EXPECT_EQ(labelOf(popup(), VAZExpertReward::kBeforeLit), text(431));
    EXPECT_EQ(labelOf(popup(), VAZExpertReward::kAfterLit), text(432));
    // The popup and the log use different columns of bread's rewards 1, 2, 3, 9: the popup shows
    // the one for the rating left, the log the one for the rating reached.
    EXPECT_EQ(labelOf(popup(), VAZExpertReward::kRewardCount), "x 100") << "reward 1, the one just paid";

    const auto held = server.cafeState(kCafe);
    EXPECT_EQ(held->experts.number("SMR4"), 33) << "the server stepped it too";
    EXPECT_EQ(held->player.number("G"), goldBefore + 100);
    EXPECT_FALSE(badgeOn()) << "5 of 10 and 4 of 10: nothing more to claim";
    EXPECT_EQ(logRecords().back(), expectedLog("EFT:0; EST:29; ETT:4; Reward:33 RewardType:2 sys:2; town:0 pet:0"))
        << "the new rating's reward column, 2";
}

// The window does not judge the claim itself: each of these is sent, and the server refuses it. A
// refusal must leave no trace, so the mask, the pending claim, the popup and the title events are
// all checked.
TEST_F(ExpertServerTest, TheServerRefusesAtTheTopAndBelowTheHurdle)
{
    const struct {
        const char* what;
        const char* attributes;
        int first, second, third;
    } cases[] = {
        {.what = "below bread's first hurdle", .attributes = "SMR4=\"32\" SMC4=\"2\"", .first = 0, .second = 29, .third = 4},
        {.what = "bread at the top", .attributes = "SMR4=\"47\" SMC4=\"999\"", .first = 0, .second = 29, .third = 4},
        {.what = "a group short of its points", .attributes = "SSR29=\"32\" SMR4=\"33\"", .first = 0, .second = 29,
         .third = 0},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bothHold(c.attributes);
        MeisterInfo* e = entry(c.first, c.second, c.third);
        const uint32_t before = maskOf(e);
        // The popup is hidden first, so finding it hidden afterwards says something about this
        // claim.
        popup()->fnExpertRewardView(nullptr, false);
        window()->fnRewardCafeExpert(e);
        ASSERT_TRUE(answered(kReward, ++sent));
        EXPECT_EQ(maskOf(e), before);
        EXPECT_EQ(window()->getPendingClaim(), nullptr);
        EXPECT_FALSE(popup()->isVisible());
        EXPECT_TRUE(std::none_of(questEvents.begin(), questEvents.end(), [](const auto& event) { return event.first == 101; }));
    }
}

// The request names only the group, by third type 0, and carries no count. The server has to add
// up the three masks it holds, 1 + 1 + 1, and find the group's hurdle reached.
TEST_F(ExpertServerTest, AGroupClaimCountsItsItemsPointsOnTheServer)
{
    bothHold("SSR29=\"32\" SMR1=\"33\" SMR2=\"33\" SMR3=\"33\"");
    window()->fnRewardCafeExpert(entry(0, 29, 0));
    ASSERT_TRUE(answered(kReward));
    EXPECT_EQ(server.requestsFor(kReward)[0].P, "4343,0,29,0,0");
    EXPECT_EQ(maskOf(entry(0, 29, 0)), 33u);
    EXPECT_EQ(server.cafeState(kCafe)->experts.number("SSR29"), 33);
}

// There is no step above mask 47, so even an accepted claim leaves it, and the group keeps its 10
// points. The log falls back to the first reward column, where an ordinary claim reports the
// column of the new rating.
TEST_F(ExpertServerTest, AClaimAcceptedAtTheTopLeavesTheMask)
{
    // Only a server that answers 1 here lets the client see it.
    apply("SMR4=\"47\" SMC4=\"99\"");
    answerWith(kReward, 1);
    window()->fnRewardCafeExpert(entry(0, 29, 4));
    ASSERT_TRUE(answered(kReward));
    EXPECT_EQ(maskOf(entry(0, 29, 4)), 47u);
    EXPECT_EQ(countOf(entry(0, 29, 0)), 10u);
    ASSERT_FALSE(logRecords().empty());
    EXPECT_EQ(logRecords().back(), expectedLog("EFT:0; EST:29; ETT:4; Reward:47 RewardType:1 sys:10; town:0 pet:0"))
        << "a mask that stayed reports reward column 0";
}

// A count of 12 is past both hurdles, 3 and 10, so the count cannot tell the titles apart. The
// rating before the step has to choose, and rating 0 has hurdle 3, which is title 51. Title 52
// stands first in the file, so taking the first row for bread would give the wrong one.
TEST_F(ExpertServerTest, TheTitleOfTheRatingLeftIsLookedUpByItsOldHurdle)
{
    // Title 51 is bound to bread's first hurdle (3), title 52 to its second (10).
    writeEnciphered("Data/TitleData.csv",
                    "TitleIndex,SortIndex,FirstType,SecondType,ThirdType,ClaHurdle,Link_Type,Link_Buff_Count1,"
                    "Link_Buff_Count2,Link_Buff_Count3,Favor_Buff_Type,Favor_Buff_Give_Count,Favor_Buff_Recive_Count,"
                    "ExplainIndex1,ExplainIndex2,ExplainIndex3,HaveExplainIndex,TitleNameIndex,TargetIndex\n"
                    "52,2,0,29,4,10,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                    "51,1,0,29,4,3,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
    // The manager is dropped so that the next getInstance builds one from the table just written;
    // the check that follows makes sure the new rows are found.
    CSNGTitleMgr::destroyInstance();
    ASSERT_NE(CSNGTitleMgr::getInstance()->SerchTitleData_At_MeisterTypes(0, 29, 4, 3), nullptr);
    bothHold("SMR4=\"32\" SMC4=\"12\"");
    window()->fnRewardCafeExpert(entry(0, 29, 4));
    ASSERT_TRUE(answered(kReward));
    ASSERT_EQ(maskOf(entry(0, 29, 4)), 33u);
    // Other quest events may come with a claim, so only those of kind 101 are compared.
    std::vector<int> titles;
    for (const auto& [kind, title] : questEvents)
        if (kind == 101)
            titles.push_back(title);
    EXPECT_EQ(titles, std::vector<int>{51}) << "the hurdle of rating 0, not of rating 1";
    // Dropped again, so that no later test gets a manager filled from this table.
    CSNGTitleMgr::destroyInstance();
}

// The pet is addressed by its types alone: first type 3, species 8, item 1. The last number stays
// 0.
TEST_F(ExpertServerTest, APetClaimSendsIndexZeroWithoutThePetOnTheMap)
{
    bothHold("PTR8=\"32\" PLR8=\"32\" PLC8=\"2\"");
    window()->fnRewardCafeExpert(entry(3, 8, 1));
    ASSERT_TRUE(answered(kReward));
    EXPECT_EQ(server.requestsFor(kReward)[0].P, "4343,3,8,1,0");
    EXPECT_EQ(maskOf(entry(3, 8, 1)), 33u);
}

// The same claim is made three times and fails in three ways. If one of them left the claim
// pending or moved the mask, the rounds after it and the final claim would show it.
TEST_F(ExpertServerTest, AFailedClaimKeepsTheMaskAndTheNextClaimGoesThrough)
{
    bothHold("SMR4=\"32\" SMC4=\"5\"");
    const struct {
        const char* label;
        int result;  // 0 below: the transfer fails instead
        bool dropped;
    } failures[] = {{"Result 0", 0, false}, {"Result -1", -1, false}, {"dropped", 0, true}};
    std::size_t sent = 0;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.label);
        // A set answer and a set fault both stay in force until cleared, so each round removes
        // what the last one left.
        server.clearAnswers();
        server.clearFaults();
        if (f.dropped)
            server.setFault(kReward, testserver::Fault::closedWithoutAnswer());
        else
            answerWith(kReward, f.result);
        window()->fnRewardCafeExpert(entry(0, 29, 4));
        ASSERT_TRUE(answered(kReward, ++sent));
        EXPECT_EQ(maskOf(entry(0, 29, 4)), 32u);
        EXPECT_EQ(window()->getPendingClaim(), nullptr) << "the claim does not stay pending";
    }
    // Without a fixed answer the server judges by its own copy again. That copy still holds mask
    // 32, so this claim is accepted.
    server.clearAnswers();
    server.clearFaults();
    window()->fnRewardCafeExpert(entry(0, 29, 4));
    ASSERT_TRUE(answered(kReward, ++sent));
    EXPECT_EQ(maskOf(entry(0, 29, 4)), 33u);
    EXPECT_EQ(server.cafeState(kCafe)->experts.number("SMR4"), 33);
}

// The gate is asked before anything is noted down. A refused claim therefore leaves nothing
// pending and a refused opening leaves nothing waiting, so no later answer can act on them.
TEST_F(ExpertServerTest, ARefusedGateSendsNothing)
{
    bothHold("SMR4=\"32\" SMC4=\"5\"");
    closeGate();
    window()->fnRewardCafeExpert(entry(0, 29, 4));
    window()->fnExpertView(true);
    // The tags come in the order of the two calls, first the claim, then the opening.
    EXPECT_EQ(gateTags, (std::vector<std::string>{"VAZExpertWnd:1106", "VAZExpertWnd:766"}));
    // A few frames give a request that was wrongly queued the time to reach the server.
    frames(5);
    EXPECT_TRUE(server.requestsFor(kReward).empty());
    EXPECT_TRUE(server.requestsFor(kGet).empty());
    EXPECT_EQ(window()->getPendingClaim(), nullptr);
    EXPECT_FALSE(window()->getOpenOnAnswer()) << "nothing waits to open";
    EXPECT_FALSE(window()->isVisible());
    // TearDown leaves this link alone, so it is cut here.
    appApi().CZQGameLayer.fnNetworkCountCheck.unlink();
}

// The progress is held by the server alone, so the window can have mask 33 only from the answer. A
// count of 5 is below the hurdle of 10 for rating 1, so nothing is claimable and the window opens
// at its first tab, sub tab and group.
TEST_F(ExpertServerTest, OpeningReadsTheHeldProgressAndShowsTheFirstTab)
{
    serverHolds("SMR4=\"33\" SMC4=\"5\"");
    questsApi().VAZExpertWnd.fnExpertView(true);
    EXPECT_FALSE(window()->isVisible()) << "shown when the answer comes";
    ASSERT_TRUE(answered(kGet));
    EXPECT_EQ(server.requestsFor(kGet)[0].P, "4343");
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(maskOf(entry(0, 29, 4)), 33u);
    EXPECT_EQ(window()->getFirstTab(), 0);
    EXPECT_EQ(window()->getSubTab(), 0);
    EXPECT_EQ(window()->getSelectedGroup(), entry(0, 29, 0));
    EXPECT_FALSE(window()->getOpenOnAnswer());
    // Bread's mask 33 is the only rating held, worth 1 point.
    EXPECT_EQ(labelOf(window(), VAZExpertWnd::kTitle), "Machine points: 1");
    tapControl(window(), VAZExpertWnd::kClose);
    EXPECT_FALSE(window()->isVisible());
}

// A claimable entry comes before the guide when the opening place is chosen. The guide flag is
// cleared only when it decides the place, so the second opening, which goes to the NPC, leaves it
// set.
TEST_F(ExpertServerTest, AGuidedOpeningShowsThePetsUnlessSomethingIsClaimable)
{
    // A count of 5 does not reach 10, so no claim competes with the guide in this first opening.
    serverHolds("SMR4=\"33\" SMC4=\"5\"");
    window()->setIsQuestGuide(true);
    window()->fnExpertView(true);
    ASSERT_TRUE(answered(kGet));
    EXPECT_EQ(window()->getFirstTab(), 2);
    EXPECT_EQ(window()->getSubTab(), 1);
    EXPECT_EQ(window()->getSelectedGroup(), entry(3, 8, 0));
    EXPECT_FALSE(window()->getIsQuestGuide()) << "used once";

    // A claimable NPC item wins over the guide, which stays for the next opening.
    window()->fnExpertView(false);
    // An NPC item at rating 0 with a count of 6 is now claimable, and its badge and place must
    // win.
    serverHolds("NTR1=\"32\" NOR1=\"32\" NOC1=\"6\"");
    window()->setIsQuestGuide(true);
    window()->fnExpertView(true);
    // The first opening already had its answer, so this one waits for the second.
    ASSERT_TRUE(answered(kGet, 2));
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getFirstTab(), 1);
    EXPECT_EQ(window()->getSubTab(), 1);
    EXPECT_EQ(window()->getSelectedGroup(), entry(2, 1, 0));
    EXPECT_TRUE(window()->getIsQuestGuide());
    EXPECT_TRUE(badgeOn());
}

// Opening does not depend on a good answer. After Result -3 the window still shows, with the
// progress applied earlier; its count of 11 is below the hurdle of 30 for rating 2, so no claim
// draws it elsewhere.
TEST_F(ExpertServerTest, AFailedReadStillOpensOnTheFirstTabWithWhatWasHeld)
{
    apply("SMR4=\"35\" SMC4=\"11\"");
    // The window is moved to the pets first, so ending on tab 0 shows that the opening reset it.
    window()->fnFristTapChoice(VAZExpertWnd::kTabPets);
    answerWith(kGet, -3);
    window()->fnExpertView(true);
    ASSERT_TRUE(answered(kGet));
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getFirstTab(), 0);
    EXPECT_EQ(maskOf(entry(0, 29, 4)), 35u) << "kept";
}

} // namespace
} // namespace experttest
