// Who is offered a touch, in which order, and who hears its moves and its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "InputFixture.h"

using engine::Point;
using engine::Touch;
using inputtest::Log;
using inputtest::RecordingStandard;
using inputtest::RecordingTarget;

namespace {

// Feeds finger reports by id and position into the dispatcher and compares the log written by
// recording delegates with the exact calls expected. A touch is offered to targeted delegates by
// priority, and those that claim it hear its moves and its end; standard delegates come afterwards
// and get what was not swallowed as one group. Delegates are registered by raw pointer and share
// one log per test, so the order of log entries is the order of delivery.
class TouchDispatcherTest : public inputtest::InputTest {};

// Compares with a small tolerance, since the view scale of 1.6 has no exact float value.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(TouchDispatcherTest, OfferOrderIsByPriorityThenNewestFirst)
{
    struct Reg {
        std::string name;
        int priority;
    };
    struct Case {
        const char* what;
        std::vector<Reg> registrations;  // in the order of registration
        std::vector<std::string> offered;
    };
    const std::vector<Case> cases = {
        {"lower number first, whatever the order of registration",
         {{"late", 5}, {"early", -5}, {"middle", 0}},
         {"early", "middle", "late"}},
        // The game layer is enabled first, the window controller after it: the controller sees
        // the touch first.
        {"equal priority: the one registered last first",
         {{"gameLayer", -129}, {"windowController", -129}},
         {"windowController", "gameLayer"}},
        {"equal priorities among others",
         {{"a", 0}, {"b", -129}, {"c", 0}, {"d", -129}, {"e", 10}},
         {"d", "b", "c", "a", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case compares the whole log, so no delegate from an earlier pass may still be
        // registered.
        clean();
        Log log;
        // Held by pointer so that each delegate keeps its address while the vector grows; the
        // dispatcher is given that address.
        std::vector<std::unique_ptr<RecordingTarget>> delegates;
        for (const Reg& r : c.registrations) {
            // None of them claims the touch, so it is offered to the whole list and the log shows
            // the full order.
            delegates.push_back(std::make_unique<RecordingTarget>(r.name, log, false));
            touches().addTargetedDelegate(delegates.back().get(), r.priority, false);
        }
        touches().handleTouchesBegan({0}, {{10, 10}});
        std::vector<std::string> expected;
        for (const auto& name : c.offered)
            expected.push_back(name + " began 0");
        EXPECT_EQ(log, expected);
        // Runs while this pass's delegates still exist; they are destroyed at the closing brace.
        clean();
    }
}

TEST_F(TouchDispatcherTest, MovesAndEndsGoOnlyToTheDelegatesThatClaimed)
{
    Log log;
    RecordingTarget claimer("claimer", log, true);
    RecordingTarget passer("passer", log, false);
    // At priority 0 the passer is asked before the claimer at 1, so both log the beginning and
    // only the claimer logs what follows.
    touches().addTargetedDelegate(&passer, 0, false);
    touches().addTargetedDelegate(&claimer, 1, false);

    touches().handleTouchesBegan({7}, {{1, 1}});
    touches().handleTouchesMoved({7}, {{2, 2}});
    touches().handleTouchesEnded({7}, {{3, 3}});
    touches().handleTouchesMoved({7}, {{4, 4}});  // lifted: nobody hears it
    EXPECT_EQ(log, (Log{"passer began 7", "claimer began 7", "claimer moved 7", "claimer ended 7"}));

    // A cancel ends the claim the same way.
    log.clear();
    touches().handleTouchesBegan({1}, {{1, 1}});
    touches().handleTouchesCancelled({1}, {{1, 1}});
    // The cancel already ended touch 1, so this end reaches nobody and leaves no entry.
    touches().handleTouchesEnded({1}, {{1, 1}});
    EXPECT_EQ(log, (Log{"passer began 1", "claimer began 1", "claimer cancelled 1"}));
    EXPECT_EQ(touches().activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, AClaimEndsWithItsTouchEvenWhenTheIdComesBack)
{
    Log log;
    RecordingTarget a("a", log, true);
    touches().addTargetedDelegate(&a, 0, false);
    touches().handleTouchesBegan({0}, {{1, 1}});
    touches().handleTouchesEnded({0}, {{1, 1}});
    // From here `a` is still offered touches but turns them down, so a logged move or end could
    // only come from the old claim.
    a.setClaims(false);
    log.clear();
    // Same id, a new finger that `a` does not claim: its moves are not a's business.
    touches().handleTouchesBegan({0}, {{5, 5}});
    touches().handleTouchesMoved({0}, {{6, 6}});
    touches().handleTouchesEnded({0}, {{6, 6}});
    EXPECT_EQ(log, (Log{"a began 0"}));
}

TEST_F(TouchDispatcherTest, ASwallowingClaimerHidesTheTouchFromLaterDelegates)
{
    struct Case {
        const char* what;
        bool firstClaims;
        bool firstSwallows;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"claims and swallows", true, true,
         {"first began 0", "first moved 0", "first ended 0"}},
        // The game's delegates at -129 claim without swallowing; the world view still hears it.
        {"claims, does not swallow", true, false,
         {"first began 0", "second began 0", "view began 0", "first moved 0", "second moved 0", "view moved 0",
          "first ended 0", "second ended 0", "view ended 0"}},
        {"swallows but does not claim", false, true,
         {"first began 0", "second began 0", "view began 0", "second moved 0", "view moved 0", "second ended 0",
          "view ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clean();
        Log log;
        RecordingTarget first("first", log, c.firstClaims);
        RecordingTarget second("second", log, true);
        RecordingStandard view("view", log);
        touches().addStandardDelegate(&view, -500);  // targeted delegates still come first
        // Registered before `first` but heard after it, because 0 is a higher number than -129.
        touches().addTargetedDelegate(&second, 0, false);
        touches().addTargetedDelegate(&first, -129, c.firstSwallows);
        touches().handleTouchesBegan({0}, {{1, 1}});
        touches().handleTouchesMoved({0}, {{2, 2}});
        touches().handleTouchesEnded({0}, {{2, 2}});
        EXPECT_EQ(log, c.expected);
        clean();
    }
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetEveryUnswallowedTouchOfTheReport)
{
    Log log;
    // Swallows only the touches on the left half.
    struct LeftHalf : engine::TargetedTouchDelegate {
        // Notes how many touches the whole report holds, not just the one offered. Of x = 100, 500
        // and 700 only the first is claimed, and as the delegate is registered as swallowing,
        // finger 0 stays hidden from the view for its whole life.
        bool touchBegan(Touch* t, engine::TouchEvent* e) override
        {
            allSeen = e->allTouches().size();
            return t->getLocationInView().x < 400;
        }
        std::size_t allSeen = 0;
    } left;
    RecordingStandard view("view", log);
    touches().addTargetedDelegate(&left, 0, true);
    touches().addStandardDelegate(&view, 0);

    touches().handleTouchesBegan({0, 1, 2}, {{100, 10}, {500, 10}, {700, 10}});
    EXPECT_EQ(left.allSeen, 3u);
    touches().handleTouchesMoved({0, 1, 2}, {{110, 10}, {510, 10}, {710, 10}});
    touches().handleTouchesEnded({1}, {{510, 10}});
    // One report lifts both fingers, but the view hears only about 2, since 0 was swallowed when
    // it began.
    touches().handleTouchesEnded({0, 2}, {{110, 10}, {710, 10}});
    EXPECT_EQ(log, (Log{"view began 1,2", "view moved 1,2", "view ended 1", "view ended 2"}));
}

TEST_F(TouchDispatcherTest, AtMostTenFingersAreDown)
{
    Log log;
    RecordingStandard view("view", log);
    touches().addStandardDelegate(&view, 0);
    std::vector<int> ids;
    std::vector<Point> points;
    // Eleven ids, one more than the limit, all in one report: the first ten are taken and id 10 is
    // dropped.
    for (int id = 0; id < 11; ++id) {
        ids.push_back(id);
        points.push_back({static_cast<float>(id), 0});
    }
    touches().handleTouchesBegan(ids, points);
    EXPECT_EQ(touches().activeTouchCount(), engine::TouchDispatcher::kMaxTouches);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "view began 0,1,2,3,4,5,6,7,8,9");

    // The eleventh finger never went down; a finger already down does not go down twice.
    touches().handleTouchesEnded({10}, {{0, 0}});
    touches().handleTouchesBegan({3}, {{0, 0}});
    // Still the single entry from the first report, so neither of the two calls above reached the
    // view.
    EXPECT_EQ(log.size(), 1u);

    // Once one lifts, a new one is taken.
    touches().handleTouchesEnded({0}, {{0, 0}});
    // Lifting 0 left nine fingers down, so id 10, turned away before, now fits and brings the
    // count back to ten.
    touches().handleTouchesBegan({10}, {{0, 0}});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "view began 10");
    EXPECT_EQ(touches().activeTouchCount(), engine::TouchDispatcher::kMaxTouches);
}

TEST_F(TouchDispatcherTest, ChangesDuringAReportTakeEffectAfterIt)
{
    Log log;
    RecordingTarget first("first", log, false);
    RecordingTarget second("second", log, false);
    RecordingTarget added("added", log, false);
    RecordingStandard view("view", log);
    touches().addTargetedDelegate(&second, 0, false);
    touches().addTargetedDelegate(&first, -1, false);
    // `first` is asked before `second` (-1 before 0), so these changes are made while the report
    // is still on its way to `second`.
    first.onBegan = [&](Touch*) {
        first.onBegan = nullptr;
        touches().removeDelegate(&second);
        touches().addTargetedDelegate(&added, -10, false);
        touches().addStandardDelegate(&view, 0);
    };
    touches().handleTouchesBegan({0}, {{1, 1}});
    // `second` still hears this touch although it was removed before its turn, and neither `added`
    // nor `view` hears a touch that began before they joined.
    EXPECT_EQ(log, (Log{"first began 0", "second began 0"}));
    EXPECT_TRUE(touches().isRegistered(&added));
    EXPECT_FALSE(touches().isRegistered(&second));

    log.clear();
    touches().handleTouchesBegan({1}, {{1, 1}});
    // The new order holds now: -10, then -1, then the standard delegate.
    EXPECT_EQ(log, (Log{"added began 1", "first began 1", "view began 1"}));
}

TEST_F(TouchDispatcherTest, RemovedThenAddedAgainInOneReportEndsUpNewest)
{
    Log log;
    RecordingTarget a("a", log, false);
    RecordingTarget b("b", log, false);
    touches().addTargetedDelegate(&a, 0, false);
    touches().addTargetedDelegate(&b, 0, false);  // b first
    b.onBegan = [&](Touch*) {
        b.onBegan = nullptr;
        touches().removeDelegate(&a);
        // The removal and the addition must both be applied, in the order they were made. If they
        // cancelled out, `a` would keep its old place behind `b`; if the addition came first, `a`
        // would end up unregistered.
        touches().addTargetedDelegate(&a, 0, false);  // now a is the newest
    };
    touches().handleTouchesBegan({0}, {{1, 1}});
    log.clear();
    touches().handleTouchesBegan({1}, {{1, 1}});
    EXPECT_EQ(log, (Log{"a began 1", "b began 1"}));
}

TEST_F(TouchDispatcherTest, LocationsUnderTheNoBorderPolicy)
{
    engine::Director& d = engine::Director::instance();
    d.setFrameSize({1280, 720});
    // NoBorder takes the larger of 1280/800 = 1.6 and 720/480 = 1.5, so 720/1.6 = 450 of the 480
    // design points are visible in height.
    d.setDesignResolutionSize(800, 480, engine::ResolutionPolicy::NoBorder);
    Touch* seen = nullptr;
    struct Keep : engine::TargetedTouchDelegate {
        Touch** out;
        // Retains the touch so that the test can go on reading it between reports; the release at
        // the end of the test balances this. Claiming it keeps it tracked through the moves.
        bool touchBegan(Touch* t, engine::TouchEvent*) override { t->retain(); *out = t; return true; }
    } keep;
    keep.out = &seen;
    touches().addTargetedDelegate(&keep, 0, true);

    // The frame is 1.6 times the design; 15 design points are cut off at the top and bottom.
    touches().handleTouchesBegan({3}, {{640, 360}});
    ASSERT_NE(seen, nullptr);
    expectNear(seen->getLocation(), {400, 240});
    touches().handleTouchesMoved({3}, {{0, 0}});
    expectNear(seen->getLocationInView(), {0, 0});
    // The view's top edge is 0/1.6 + 15 = 15 design points from the top. getLocation counts from
    // the bottom, so it gives 480 - 15 = 465, while getLocationInDesign gives the 15 itself.
    expectNear(seen->getLocation(), {0, 465});
    expectNear(seen->getLocationInDesign(), {0, 15});
    expectNear(seen->getPreviousLocation(), {400, 240});
    expectNear(seen->getStartLocation(), {400, 240});
    // Location minus previous location: 0 - 400 and 465 - 240, so moving up the screen is
    // positive.
    expectNear(seen->getDelta(), {-400, 225});
    touches().handleTouchesMoved({3}, {{1280, 720}});
    // The bottom right corner: 1280/1.6 = 800 across, and 720/1.6 + 15 = 465 from the top, which
    // is 15 from the bottom.
    expectNear(seen->getLocation(), {800, 15});
    expectNear(seen->getLocationInDesign(), {800, 465});
    // The previous location moves on with each report, while the start stays where the finger went
    // down.
    expectNear(seen->getPreviousLocation(), {0, 465});
    expectNear(seen->getStartLocation(), {400, 240});
    seen->release();
}

TEST_F(TouchDispatcherTest, TapUsesAnIdThatIsNotDown)
{
    Log log;
    RecordingTarget a("a", log, true);
    touches().addTargetedDelegate(&a, 0, true);
    touches().handleTouchesBegan({0}, {{1, 1}});
    // Id 0 is taken by the finger above, so the tap uses 1, and it begins and ends within this one
    // call.
    touches().tap({5, 5});
    EXPECT_EQ(log, (Log{"a began 0", "a began 1", "a ended 1"}));
    EXPECT_EQ(touches().activeTouchCount(), 1u);  // finger 0 is still down
}
