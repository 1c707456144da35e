// The visitors' walks on the outside tiles: a random friend's way in to its place and out off the
// map, a bus-order helper's way in and out, what the leaving walks leave behind (the hidden
// visitor, its cleared visit, the next random friend, the next look for help requests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AvatarWalkFixture.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "guests/FSA_OutBusOrderHelp.h"
#include "guests/FSA_VisitWalk.h"
#include "net/SettingsKeys.h"
#include "social/CZQFavorInfoAdmin.h"

namespace {

using avatarwalk::AvatarWalkTest;

// The tile where the ways in begin and where a visitor that has left is parked, hidden.
constexpr engine::Point kWait{44, -7};

// Every tile from the first corner to the last, one step at a time (y or x changes by one).
std::vector<engine::Point> expand(const std::vector<engine::Point>& corners)
{
    // Needs at least one corner. The start tile is part of the result: (44, -7), (25, -7), (25,
    // -12) gives 1 + 19 + 5 = 25 tiles.
    std::vector<engine::Point> tiles{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        engine::Point at = tiles.back();
        // The coordinates are compared exactly and move by whole ones, so corners must be whole
        // numbers or the loop would not end. Where two corners differ in both axes x would be
        // walked out first; the routes below change one axis at a time.
        while (at != corners[i]) {
            if (at.x != corners[i].x)
                at.x += at.x < corners[i].x ? 1 : -1;
            else
                at.y += at.y < corners[i].y ? 1 : -1;
            tiles.push_back(at);
        }
    }
    return tiles;
}

// The facing a step takes: down 2, up 0, right 1, left 3.
uint8_t facingOf(engine::Point from, engine::Point to)
{
    // Expects two neighbouring tiles. y is looked at first, and two equal tiles would come out as
    // 3.
    if (to.y > from.y)
        return 2;
    if (to.y < from.y)
        return 0;
    return to.x > from.x ? 1 : 3;
}

FSA_VisitWalk* visitWalk(const CZQAvata* avatar, uint16_t id)
{
    // Gives null when the state under this id is not a visit walk, so callers check the result
    // before using it.
    return dynamic_cast<FSA_VisitWalk*>(avatar->getStateMachine()->getState(id));
}

TEST_F(AvatarWalkTest, VisitorsWalkTheirRoutesTileByTileAndStandOrVanishAtTheEnd)
{
    struct Case {
        const char* name;
        uint8_t type;
        uint16_t state;
        bool first;  // RandomFriendFirst
        std::vector<engine::Point> corners;  // the start, the turns, the last tile
        bool leaves;  // hidden on (44, -7) afterwards
    };
    const std::vector<Case> cases = {
        {"random friend, first place: in", AVATA_RANDOM_FRIEND, FSA_IN_LANDMARK, true,
         {kWait, {25, -7}, {25, -12}}, false},
        {"random friend, second place: in", AVATA_RANDOM_FRIEND, FSA_IN_LANDMARK, false,
         {kWait, {27, -7}, {27, -12}}, false},
        {"random friend, first place: out", AVATA_RANDOM_FRIEND, FSA_OUT_LANDMARK, true,
         {{25, -12}, {25, -7}, {-6, -7}, {-6, 50}}, true},
        {"random friend, second place: out", AVATA_RANDOM_FRIEND, FSA_OUT_LANDMARK, false,
         {{27, -12}, {27, -7}, {-6, -7}, {-6, 50}}, true},
        {"bus-order helper: in", AVATA_BUS_HELP, FSA_IN_BUS_ORDER_HELP, false, {kWait, {36, -7}, {36, -12}}, false},
        {"bus-order helper: out", AVATA_BUS_HELP, FSA_OUT_BUS_ORDER_HELP, false,
         {{36, -12}, {36, -7}, kWait}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an avatar of its own, already standing on the first corner, because the
        // walk starts from the tile the avatar is on.
        CZQAvata* avatar = placeAvatar(c.type, c.corners.front());
        avatar->setRandomFriendFirst(c.first);
        avatar->setVisible(true);
        avatar->changeState(c.state);
        ASSERT_EQ(stateOf(avatar), c.state);
        const FSA_VisitWalk* walk = visitWalk(avatar, c.state);
        ASSERT_NE(walk, nullptr);
        // Read before any frame has run, so the change of state itself must set the motion. The
        // ways in set out towards smaller x and show the back, the ways out towards greater y and
        // show the front.
        EXPECT_EQ(avatar->getCurMotion(), c.leaves ? CZQAvata::kMotionWalkFront : CZQAvata::kMotionWalkBack);

        // The tiles reached, the facing of each step as it starts, and when the last tile came.
        std::vector<engine::Point> reached{avatar->getMapPos()};
        std::vector<uint8_t> facings;
        // The step tile starts out as the tile the avatar stands on, so a route of 25 tiles gives
        // 24 changes and as many facings.
        engine::Point step = walk->stepTile();
        int frame = 0;
        int lastReachedAt = -1;
        const engine::Point last = c.corners.back();
        ASSERT_TRUE(until([&] { return stateOf(avatar) == FSA_STANDBY; }, 60, [&] {
            ++frame;
            // A tile is noted when it differs from the one before, so the many frames spent on one
            // tile leave a single entry and a skipped or repeated tile shows in the comparison.
            if (reached.back() != avatar->getMapPos()) {
                reached.push_back(avatar->getMapPos());
                // Keeps the first frame on the last tile; the frames spent standing there must not
                // move it.
                if (avatar->getMapPos() == last && lastReachedAt < 0)
                    lastReachedAt = frame;
            }
            // The step tile changes as a step begins and the map tile once it is reached, which is
            // why the two are followed separately. Steps count while the walk state is running,
            // not after the change to standby.
            if (stateOf(avatar) == c.state && walk->stepTile() != step) {
                EXPECT_EQ(avatar->getDirection(), facingOf(step, walk->stepTile())) << frame;
                facings.push_back(avatar->getDirection());
                step = walk->stepTile();
            }
        }));
        std::vector<engine::Point> expected = expand(c.corners);
        // A random friend's way out ends on (-6, 50), and the jump from there to the waiting tile
        // is seen as one more tile. The helper's route already ends on the waiting tile, so
        // parking it there adds nothing.
        if (c.leaves && last != kWait)
            expected.push_back(kWait);
        EXPECT_EQ(reached, expected);
        EXPECT_EQ(facings.size(), expand(c.corners).size() - 1);
        // On the last tile it runs the standing step once more before it stands.
        ASSERT_GT(lastReachedAt, 0);
        // Standby may not come in the same frame as the last tile: at least 13 frames must lie
        // between them.
        EXPECT_GE(frame - lastReachedAt, 13);
        EXPECT_EQ(avatar->numberOfRunningActions(), 0u);
        if (c.leaves) {
            EXPECT_FALSE(avatar->isVisible());
            EXPECT_EQ(avatar->getMapPos(), kWait);
            EXPECT_TRUE(avatar->getPosition().fuzzyEquals(view->getLocationFromTilePos(kWait, true), 0.01f));
            // Parked, the visitor already has the motion and facing with which a way in begins,
            // since the first step from (44, -7) goes towards smaller x, facing 3.
            EXPECT_EQ(avatar->getCurMotion(), CZQAvata::kMotionWalkBack);
            EXPECT_EQ(avatar->getDirection(), 3);
        } else {
            EXPECT_TRUE(avatar->isVisible());
            EXPECT_EQ(avatar->getMapPos(), last);
            EXPECT_TRUE(avatar->getPosition().fuzzyEquals(view->getLocationFromTilePos(last, false), 0.01f));
            EXPECT_EQ(avatar->getCurMotion(), CZQAvata::kMotionStandFront);
            EXPECT_EQ(avatar->getDirection(), 2);
            // The depth entry went along, to the tile under the avatar.
            EXPECT_NE(depthTile(avatar), c.corners.front());
            EXPECT_EQ(depthTile(avatar), view->getTilePosFromLocation(avatar->getPosition(), false));
        }
        // Standing, it goes nowhere.
        frames(20);
        EXPECT_EQ(avatar->getMapPos(), c.leaves ? kWait : last);
        avatar->removeFromParentAndCleanup(true);
    }
}

TEST_F(AvatarWalkTest, ARandomFriendThatHasLeftLosesItsVisitAndTheManagerLooksForTheNext)
{
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first place" : "second place");
        // The first place goes with setting 0 and the second with setting 1. Both are filled so
        // that clearing the wrong one is noticed.
        const int slot = first ? 0 : 1;
        writeSetting(settings_keys::RandomFriend(0), "visit 0");
        writeSetting(settings_keys::RandomFriend(1), "visit 1");
        // The round before leaves this callback scheduled, which would make the check made during
        // the walk fail.
        mgr->unschedule(engine::schedule_selector(&CZQGuestMgr::fnResetRandomFriendDelayed));
        CZQAvata* avatar = placeAvatar(AVATA_RANDOM_FRIEND, {first ? 25.0f : 27.0f, -12});
        avatar->setRandomFriendFirst(first);
        avatar->setRandomFriendCafeID(4242);
        avatar->setVisible(true);
        avatar->changeState(FSA_OUT_LANDMARK);
        // On its way it is still the friend's visit.
        frames(40);
        EXPECT_EQ(avatar->getRandomFriendCafeID(), 4242u);
        EXPECT_FALSE(mgr->isScheduled(engine::schedule_selector(&CZQGuestMgr::fnResetRandomFriendDelayed)));

        ASSERT_TRUE(until([&] { return stateOf(avatar) == FSA_STANDBY; }, 60));
        EXPECT_EQ(avatar->getRandomFriendCafeID(), 0u);
        EXPECT_EQ(readSetting(settings_keys::RandomFriend(slot)), "");
        // 1 - slot is the other place, whose visit must outlive this friend's departure.
        EXPECT_EQ(readSetting(settings_keys::RandomFriend(1 - slot)), "visit " + std::to_string(1 - slot));
        EXPECT_TRUE(mgr->isScheduled(engine::schedule_selector(&CZQGuestMgr::fnResetRandomFriendDelayed)));
        EXPECT_FALSE(avatar->isVisible());
        EXPECT_EQ(avatar->getMapPos(), kWait);
        avatar->removeFromParentAndCleanup(true);
    }
    // Takes back what the last round scheduled, so it cannot fire later.
    mgr->unschedule(engine::schedule_selector(&CZQGuestMgr::fnResetRandomFriendDelayed));
}

TEST_F(AvatarWalkTest, ABusOrderHelperThatHasLeftSchedulesTheNextLookForHelpRequests)
{
    mgr->fnBusOrderHelpAvataFriendCreate();
    CZQAvata* helper = mgr->getBusOrderHelpFriendAvata();
    ASSERT_NE(helper, nullptr);

    // Stands for the favour record: the links below read and clear it, so the test sees in which
    // order the leaving state uses them.
    long helping = 0;  // the record's helping friend
    int cleared = 0;
    int asked = 0;
    SocialApi& social = socialApi();
    social.CZQFavorInfoAdmin.getBusOrderHelpFriend.link([&] { return helping; });
    social.CZQFavorInfoAdmin.fnVisitFriendBusOrderHelpInfoInit.link([&] {
        ++cleared;
        // Clearing the record also loses who was being helped. The first case gets its one-minute
        // delay only if the leaving state reads the friend before it clears; read afterwards, 5150
        // would already be 0 and look like a timeout.
        helping = 0;
    });
    social.CZQFavorInfoAdmin.get_bus_order_for_help_count.link([&] { ++asked; });

    struct Case {
        const char* name;
        long helpingWhenLeaving;  // 0: the tick cleared it, the time ran out
        bool alreadyScheduled;
        float delay;  // 0: none scheduled
    };
    const std::vector<Case> cases = {
        {"after the help: a minute", 5150, false, FSA_OutBusOrderHelp::kRecountAfterHelp},
        {"the time ran out: half an hour", 0, false, FSA_OutBusOrderHelp::kRecountAfterTimeout},
        {"a look already scheduled: no second one", 5150, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one helper, and the half-hour wait of the second case is still pending
        // when the third begins. Left running, it would be found by its tag where no action is
        // expected.
        helper->stopAllActions();
        mgr->setBusOrderInfoAction(c.alreadyScheduled);
        helping = c.helpingWhenLeaving;
        cleared = 0;
        asked = 0;
        helper->setMapPos({36, -12});
        helper->setPosition(view->getLocationFromTilePos({36, -12}, false));
        helper->setVisible(true);
        helper->changeState(FSA_OUT_BUS_ORDER_HELP);
        ASSERT_TRUE(until([&] { return stateOf(helper) == FSA_STANDBY; }, 20));
        EXPECT_EQ(cleared, 1);
        EXPECT_FALSE(helper->isVisible());
        EXPECT_EQ(helper->getMapPos(), kWait);
        // Holds in each case, whether the flag was set beforehand or by the leaving state, and it
        // is what keeps a second look from being scheduled.
        EXPECT_TRUE(mgr->getBusOrderInfoAction());

        engine::Action* recount = helper->getActionByTag(FSA_OutBusOrderHelp::kRecountActionTag);
        if (c.delay == 0) {
            EXPECT_EQ(recount, nullptr);
            // Longer than the one-minute delay, so a look wrongly scheduled after the help would
            // have asked by now.
            seconds(61);
            EXPECT_EQ(asked, 0);
            continue;
        }
        ASSERT_NE(recount, nullptr);
        // The duration belongs to the finite-time type, not to the plain action found by its tag.
        const auto* timed = dynamic_cast<engine::FiniteTimeAction*>(recount);
        ASSERT_NE(timed, nullptr);
        EXPECT_FLOAT_EQ(timed->getDuration(), c.delay);
        // The two waits add up to 60.5 seconds and so straddle the minute: nothing is asked at
        // 59.5, one request has been made after the second wait, and the half-hour delay has still
        // not run out.
        seconds(59.5);
        EXPECT_EQ(asked, 0);
        seconds(1);
        EXPECT_EQ(asked, c.delay == FSA_OutBusOrderHelp::kRecountAfterHelp ? 1 : 0);
    }
    mgr->setBusOrderInfoAction(false);
}

TEST_F(AvatarWalkTest, AnEmptyBusHelpSearchOrOrderResetsTheRecordAndAsksAgainAfterHalfAnHour)
{
    mgr->fnBusOrderHelpAvataFriendCreate();
    CZQAvata* helper = mgr->getBusOrderHelpFriendAvata();
    ASSERT_NE(helper, nullptr);
    // A fresh instance keeps loads or records from earlier tests out of these cases.
    CZQFavorInfoAdmin::destroyShared();
    CZQFavorInfoAdmin* favours = CZQFavorInfoAdmin::getShareLocalizaion();
    std::vector<std::string> gates;
    // Returning false refuses the request at the gate, so nothing goes out and the noted tag is
    // the trace of an attempt to ask.
    appApi().CZQGameLayer.fnNetworkCountCheck.link([&](const std::string& tag, bool, bool, bool) {
        gates.push_back(tag);
        return false;
    });
    std::string filled = "<RSLT Result=\"1\" timestamp=\"1\"><BusOrder restart_time=\"1699990000\"";
    // Fills slots 1 to 12, each with its compl value at 1, so the order leaves nothing to help
    // with.
    for (int n = 1; n <= 12; ++n)
        filled += " idx_" + std::to_string(n) + "=\"4\" compl_" + std::to_string(n) + "=\"1\"";
    filled += "/></RSLT>";

    // The answer is copied into the returned closure because that runs later, in the loop, when
    // the argument given here no longer exists. The other names are captured by reference and
    // outlive the cases.
    const auto order = [&](const std::string& answer) { return [&, answer] { favours->get_bus_order_for_help_XML(answer.c_str()); }; };
    const auto search = [&](const std::string& answer) {
        return [&, answer] { favours->get_bus_order_for_help_count_XML(answer.c_str()); };
    };
    struct Case {
        const char* name;
        // Not 0 where a friend has been drawn and its order is awaited, 0 where the search itself
        // is being answered. It must be 0 afterwards in both situations.
        int32_t requester;
        std::function<void()> answer;
        bool scheduledBefore;
        bool retried;
    };
    const std::vector<Case> cases = {
        {"every slot of the order filled", 1002, order(filled), false, true},
        {"no friend asks", 0, search("<RSLT Result=\"1\" timestamp=\"1\"><BHC CID=\"1002\" HC=\"0\"/></RSLT>"), false, true},
        {"a search already scheduled", 0, search("<RSLT Result=\"1\" timestamp=\"1\"><BusHelp/></RSLT>"), true, false},
        {"the search lost", 0, [&] { favours->get_bus_order_for_help_count_from_server(nullptr, nullptr); }, false, true},
        // A drawn friend whose order never came would block every later search.
        {"the drawn friend's order refused at the gate", 1002, [&] { favours->get_bus_order_for_help(true, false); }, false, true},
        // (its load was noted quiet by the case above)
        {"the drawn friend's order lost", 1002, [&] { favours->get_bus_order_for_help_from_server(nullptr, nullptr); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the helper with no actions, so that the count after the answer shows just what
        // this case added.
        helper->stopAllActions();
        gates.clear();
        mgr->setBusOrderInfoAction(c.scheduledBefore);
        *favours->busHelpRecord() = tagFRIENDBUSHELPINFO{};
        favours->busHelpRecord()->requester = c.requester;
        // A marker: it disappears when the record is reset and survives when a search was already
        // scheduled. The requester cannot show that, being 0 from the start in that case.
        favours->busHelpRecord()->name = "Jun";
        c.answer();
        // Requests made under this tag belong to the answer being tried, not to the retry, and
        // would spoil the comparisons below.
        gates.erase(std::remove(gates.begin(), gates.end(), "CZQFavorInfoAdmin:2699"), gates.end());
        EXPECT_EQ(favours->getBusHelpRecord()->requester, 0);
        EXPECT_EQ(favours->getBusHelpRecord()->name, c.retried ? "" : "Jun") << "the retry resets the record";
        EXPECT_TRUE(mgr->getBusOrderInfoAction());
        EXPECT_EQ(helper->numberOfRunningActions(), c.retried ? 1u : 0u);
        // The action manager is driven directly, which passes half an hour in two updates without
        // running the frames between.
        auto& actions = engine::Director::instance().getActionManager();
        actions.update(0.0f);  // an action's first step starts its clock
        // Just short of the 1800 seconds; the next update brings the total to 1801 and sets the
        // retry off.
        actions.update(1799.0f);
        EXPECT_TRUE(gates.empty());
        actions.update(2.0f);
        // One request and no more: the retry asks for the search again, under a tag different from
        // the one removed above.
        EXPECT_EQ(gates, c.retried ? std::vector<std::string>{"CZQFavorInfoAdmin:2869"} : std::vector<std::string>{});
    }
    mgr->setBusOrderInfoAction(false);
    // The linked function refers to the local list of gates, so it has to be unlinked before the
    // test returns.
    appApi().CZQGameLayer.fnNetworkCountCheck.unlink();
    CZQFavorInfoAdmin::destroyShared();
}

} // namespace
