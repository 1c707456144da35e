// The game layer's pet talk timer and cafe-expansion countdown, driven by fixed-step frames.
#include "GameLayerFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "data/CZQObjectTables.h"
#include "app/AppApi.h"
#include "world/WorldApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "pets/PetsApi.h"
#include "world/WorldApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"
#include "cafe/CafeApi.h"

namespace gltest {
namespace {

// Has to match the fixed step that frames() drives, 1/40 of a second; otherwise every wait in
// these tests shifts against the timers it measures.
constexpr int kFramesPerSecond = 40;

// The pet manager's talk call is replaced by a counter. `talks` counts the attempts that reach the
// manager, and `talkStarts` is the answer the layer gets: false makes it wait another cool time,
// true ends the timer.
class TimersTest : public GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        ASSERT_NE(makeLayer(), nullptr);
        petsApi().CZQPetMgr.fnPetTalkSetting.link([this] {
            ++talks;
            return talkStarts;
        });
    }
    // The added half rounds to the nearest frame. A product such as 1.9 x 40 may come out a hair
    // below 76, and plain truncation would lose a frame.
    void seconds(float s) { frames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

    int talks = 0;
    bool talkStarts = false;
};

TEST_F(TimersTest, PetTalkIsTriedAfterTheCoolTimeUntilAPetTalks)
{
    // With a cool time of 2 seconds the attempts fall at about 2, 4 and 6 seconds. The checks
    // stand at 1.9, 2.1, 4.1 and 6.1, a little to the side of each, so a frame more or less does
    // not matter.
    layer->setPetTalkCoolTime(2);
    layer->fnPetTalkAction();
    seconds(1.9f);
    EXPECT_EQ(talks, 0);
    seconds(0.2f);
    EXPECT_EQ(talks, 1) << "no pet talked: the timer starts again";
    seconds(2.0f);
    EXPECT_EQ(talks, 2);
    talkStarts = true;
    seconds(2.0f);
    EXPECT_EQ(talks, 3);
    // Three more cool times pass, enough for a timer that was still running to be noticed.
    seconds(6.0f);
    EXPECT_EQ(talks, 3) << "a pet talks: the timer stops";
    EXPECT_EQ(layer->getActionByTag(CZQGameLayer::kPetTalkActionTag), nullptr);
}

TEST_F(TimersTest, APetTalkEndedByItsTimeLimitStartsTheNextWaitThroughTheLink)
{
    // The pets ask for the next talk through the interface, not through the layer itself.
    layer->setPetTalkCoolTime(2);
    // Nothing in this test links the call, so it works only if the layer has put itself behind the
    // interface.
    appApi().CZQGameLayer.fnPetTalkAction();
    seconds(1.9f);
    EXPECT_EQ(talks, 0);
    seconds(0.2f);
    EXPECT_EQ(talks, 1);
}

TEST_F(TimersTest, StartingThePetTalkAgainReplacesTheWaitingDelay)
{
    // The pet talks at the first attempt, so no retry follows, and a second count could come only
    // from a leftover delay.
    talkStarts = true;
    layer->setPetTalkCoolTime(2);
    layer->fnPetTalkAction();
    seconds(1.5f);
    // The first delay was due at 2.0 seconds. Starting again at 1.5 moves the talk to 3.5, so
    // there is none at 2.5 and one at 3.6.
    layer->fnPetTalkAction();
    seconds(1.0f);
    EXPECT_EQ(talks, 0) << "the first delay was stopped";
    seconds(1.1f);
    EXPECT_EQ(talks, 1);
    seconds(4.0f);
    EXPECT_EQ(talks, 1) << "one delay only, not two";
}

TEST_F(TimersTest, PetTalkWaitsOnAFriendsMapAndDuringTheLuckyCoolTime)
{
    layer->setPetTalkCoolTime(1);
    talkStarts = true;
    // The attempts at 1 and 2 seconds find a friend's map and do not reach the pet manager, but
    // the timer goes on. The flag is cleared at 2.5, so the attempt at 3 seconds succeeds.
    layer->setisFriendMap(true);
    layer->fnPetTalkAction();
    seconds(2.5f);
    EXPECT_EQ(talks, 0) << "no talk on a friend's map";
    layer->setisFriendMap(false);
    seconds(1.0f);
    EXPECT_EQ(talks, 1) << "the retry finds the own map";

    // A record whose last lucky time is recent holds the talk back.
    CSNGUser* user = CSNGUser::create();
    UserData* record = new UserData();
    user->setUserData(record);
    record->release();
    layer->setUser(user);
    CZQTimer::getShareLocalizaion()->ServerTime = 5000;
    record->setLastLuckyTime(1000000.0);
    talks = 0;
    // The talk before ended the timer, so it has to be started again.
    layer->fnPetTalkAction();
    seconds(3.5f);
    EXPECT_EQ(talks, 0);
    // The record is changed while the timer keeps retrying: the attempts at 1, 2 and 3 seconds
    // fail, and the one at 4 reads the new value and talks, without another start.
    record->setLastLuckyTime(0.0);
    seconds(1.0f);
    EXPECT_EQ(talks, 1);
}

TEST_F(TimersTest, PetTalkWithoutAPetManagerKeepsRetrying)
{
    petsApi().CZQPetMgr.fnPetTalkSetting.unlink();
    layer->setPetTalkCoolTime(1);
    layer->fnPetTalkAction();
    seconds(3.5f);
    // With the link gone nothing can be counted, so the waiting action itself is looked up by its
    // tag, after three cool times have passed.
    EXPECT_NE(layer->getActionByTag(CZQGameLayer::kPetTalkActionTag), nullptr);
}

// Surrounds the countdown with what it touches: the map record in `info`, the step times in the
// tables, and the path finder, whose construction site is one fixed node. Each making or removal
// of the site is written to `sites`, so a test can read the order of events.
class ExpansionTest : public TimersTest {
protected:
    void SetUp() override
    {
        TimersTest::SetUp();
        view->setMapSize(40, 40);  // the shown world view: a 40 x 40 cafe
        // The tables are shared, so they are dropped before the test to be loaded afresh, and
        // dropped again in TearDown.
        CZQObjectTables::DeleteObjTables();
        // Step 23 of the sample expansion table takes an hour.
        ASSERT_EQ(CZQObjectTables::getObjTables()->getCafeExpend_NeedTime(0), 3600);
        // `info` is read at the time of the call, so a test may change the record after SetUp and
        // the next start sees it.
        worldApi().CBaseMapInfo.getMapInfo.link([this] { return info; });
        // The path finder works on the shown cafe's layer 0; its construction site tells the
        // strip being set up (a site is made) from the strip being freed (the site goes).
        CZQPathFinder::getInstance()->clear();
        shown = std::make_unique<CSNGBaseMapMgr>();
        ASSERT_TRUE(shown->ReadServerScriptInfo("<RSLT Result=\"1\" timestamp=\"1700000000\"><BaseMap>"
                                                "<BaseMapInfo Index=\"0\" Type=\"1\" Width=\"40\" Height=\"40\"/>"
                                                "</BaseMap></RSLT>"));
        auto& construction = cafeApi().VAZCatInnerConstruction;
        construction.fnCreate.link([this](bool) {
            sites.push_back("made");
            return site.get();
        });
        construction.fnRemoveChild.link([this](engine::Node*) { sites.push_back("gone"); });
    }
    void TearDown() override
    {
        // The path finder outlives the test and works on the shown cafe's layer, so it is emptied
        // before that cafe is destroyed.
        CZQPathFinder::getInstance()->clear();
        shown.reset();
        CZQObjectTables::DeleteObjTables();
        TimersTest::TearDown();
    }
    // The countdown runs as a scheduled selector and not as an action, unlike the pet talk, so it
    // is looked for in the scheduler.
    bool ticking() const { return layer->isScheduled(engine::schedule_selector(&CZQGameLayer::fnExpentTimeTick)); }

    std::optional<MapExpandInfo> info = MapExpandInfo{};
    std::unique_ptr<CSNGBaseMapMgr> shown;
    engine::RefPtr<VAZPanZoomLayer> view{VAZPanZoomLayer::create()};
    engine::RefPtr<engine::Node> site{engine::Node::create()};
    std::vector<std::string> sites;
};

TEST_F(ExpansionTest, LoginCountdownRunsOutUnderFramesAndFreesTheStrip)
{
    info->serverTime = 100000;
    // The expansion began at 96403, so 3597 of its 3600 seconds have passed at server time 100000
    // and 3 remain.
    info->expansionTime = 100000 - 3600 + 3;  // three seconds are left
    // A start from the login switches the countdown on by itself; a start during play needs the
    // flag cleared beforehand, as the next test shows.
    layer->fnExpentTimeStart(true);
    EXPECT_FALSE(layer->getExpansionOff());
    EXPECT_EQ(layer->getCountDownExpentTime(), 3);
    EXPECT_EQ(layer->getNeedExpentTime(), 3600);
    EXPECT_EQ(sites, std::vector<std::string>{"made"});
    EXPECT_TRUE(ticking());

    // The ticks at 1 and 2 seconds bring 3 down to 1. The third tick reaches 0, frees the strip
    // and ends the schedule.
    seconds(2.1f);
    EXPECT_EQ(layer->getCountDownExpentTime(), 1);
    EXPECT_EQ(sites.size(), 1u);
    seconds(1.0f);
    EXPECT_EQ(layer->getCountDownExpentTime(), 0);
    EXPECT_EQ(sites, (std::vector<std::string>{"made", "gone"}));
    EXPECT_FALSE(ticking());
    seconds(3.0f);
    EXPECT_EQ(layer->getCountDownExpentTime(), 0) << "the tick unscheduled itself";
    EXPECT_EQ(sites.size(), 2u);
}

TEST_F(ExpansionTest, ANewExpansionCountsTheWholeStepTime)
{
    // While the countdown is off, a start during play is dropped entirely: no time, no site and no
    // tick.
    layer->fnExpentTimeStart(false);
    EXPECT_EQ(layer->getCountDownExpentTime(), 0) << "the countdown is off until loading has ended";
    EXPECT_TRUE(sites.empty());
    EXPECT_FALSE(ticking());

    layer->setExpansionOff(false);  // as the end of loading leaves it
    layer->fnExpentTimeStart(false);
    EXPECT_EQ(layer->getCountDownExpentTime(), 3600);
    EXPECT_EQ(layer->getNeedExpentTime(), 3600);
    EXPECT_EQ(sites, std::vector<std::string>{"made"});
    // Two whole seconds have ticked, and 3600 - 2 is 3598; the remaining tenth does not count.
    seconds(2.1f);
    EXPECT_EQ(layer->getCountDownExpentTime(), 3598);
    // The tables read the countdown through the game layer's link.
    EXPECT_EQ(appApi().CZQGameLayer.getCountDownExpentTime(), 3598);
}

TEST_F(ExpansionTest, NoTimeLeftDependsOnTheRecordAndTheStart)
{
    struct Case {
        bool isExpand;
        bool fromLogin;
        int countDown;  // after the start
        std::vector<std::string> sites;
    };
    // For the second row, 200000 - 1000 = 199000 seconds have passed, and 3600 - 199000 = -195400
    // is kept as it is. In the last row the -7 stays too, and no site is touched. When the record
    // says the map is expanded, the countdown is set to 0 in both kinds of start.
    const Case cases[] = {
        {true, true, 0, {}},
        {false, true, -195400, {"made", "gone"}},  // the strip is set up and freed again
        {true, false, 0, {}},
        {false, false, -7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isExpand) + std::to_string(c.fromLogin));
        sites.clear();
        // The rows that do not come from the login would otherwise be dropped, as the countdown is
        // off at first.
        layer->setExpansionOff(false);
        info->isExpand = c.isExpand;
        if (c.fromLogin) {
            info->serverTime = 200000;
            info->expansionTime = 1000;  // long over
        } else {
            // A start that sets no new time finds the countdown that ran out.
            info->expansionBlocked = true;
            layer->setCountDownExpentTime(-7);
        }
        layer->fnExpentTimeStart(c.fromLogin);
        EXPECT_EQ(layer->getCountDownExpentTime(), c.countDown);
        EXPECT_EQ(sites, c.sites);
        EXPECT_FALSE(ticking());
        // A fresh record for the next row, so that neither the times nor the blocked flag carry
        // over.
        info = MapExpandInfo{};
    }
}

TEST_F(ExpansionTest, BlockedMapKeepsTheCountdownAsItWas)
{
    // The block keeps the start from computing a new time, so the needed time stays 0, but a
    // countdown still above zero is ticked on: 2, 1, 0.
    info->expansionBlocked = true;
    layer->setCountDownExpentTime(2);
    layer->fnExpentTimeStart(true);
    EXPECT_EQ(layer->getCountDownExpentTime(), 2);
    EXPECT_EQ(layer->getNeedExpentTime(), 0);
    EXPECT_TRUE(ticking());
    seconds(2.1f);
    EXPECT_EQ(layer->getCountDownExpentTime(), 0);
    EXPECT_FALSE(ticking());
}

TEST_F(ExpansionTest, CompletionEffectGoesToThePathFindersSite)
{
    int effects = 0;
    // Counts the effect only if it is given the very node the construction link handed out; an
    // effect on another node would leave the count unchanged.
    cafeApi().CSNGCatInnerObj.fnBallonEffeft.link([&](engine::Node* lit) { effects += lit == site.get() ? 1 : 0; });
    layer->fnExpentComplateEffect();
    EXPECT_EQ(effects, 0) << "no construction site yet";
    layer->setExpansionOff(false);
    // This start makes the path finder take the site, which the effect then finds there.
    layer->fnExpentTimeStart(false);
    ASSERT_EQ(sites, std::vector<std::string>{"made"});
    layer->fnExpentComplateEffect();
    EXPECT_EQ(effects, 1);
}

} // namespace
} // namespace gltest
