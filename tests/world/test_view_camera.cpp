// Camera moves as engine actions under fixed-step frames: where they end, what they switch on
// and off, the call-backs they run, and a touch that cuts a zoom-in short.
#include <string>
#include <vector>

#include "WorldViewFixture.h"
#include "engine/actions/Actions.h"
#include "support/EngineFixture.h"
#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "shop/ShopApi.h"
#include "world/WorldApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"

using engine::Point;

namespace worldtest {
namespace {

// Both ends are reached from the same start, (400, 240), so one delta shows how the timed and
// untimed paths clamp differently.
struct MoveCase {
    const char* name;
    Point delta;
    Point timedEnd;    // the timed move reaches its bound exactly
    Point untimedEnd;  // then the clamped position: one point inside where its test is strict
};

class MoveMapTest : public WorldViewTest, public ::testing::WithParamInterface<MoveCase> {};

// At scale 1 the position window is -2200 <= x < 3000 and -1520 < y <= 2000.
TEST_P(MoveMapTest, TimedMovesEndOnTheBoundUntimedOnePointInside)
{
    const MoveCase& c = GetParam();
    view->MoveMap(0.5f, c.delta);
    frames(30);
    EXPECT_EQ(view->getPosition(), c.timedEnd) << c.name;
    // Back to the start, as the timed move has shifted the view. Without this the untimed delta
    // would add to the first end: "inside" would give (600, 140) instead of (500, 190).
    view->setPosition(Point{400, 240});
    view->MoveMap(0, c.delta);
    EXPECT_EQ(view->getPosition(), c.untimedEnd) << c.name;
}

// Each of the 5000-point deltas overshoots one bound: "right" aims at 400 + 5000 = 5400 and stops
// at 3000 when timed, at 2999 when untimed because x must stay below 3000. The left and up bounds
// belong to the window, so there both ends agree.
INSTANTIATE_TEST_SUITE_P(Bounds, MoveMapTest,
                         ::testing::Values(MoveCase{"inside", {100, -50}, {500, 190}, {500, 190}},
                                           MoveCase{"right", {5000, 0}, {3000, 240}, {2999, 240}},
                                           MoveCase{"left", {-5000, 0}, {-2200, 240}, {-2200, 240}},
                                           MoveCase{"up", {0, 5000}, {400, 2000}, {400, 2000}},
                                           MoveCase{"down", {0, -5000}, {400, -1520}, {400, -1519}}));

// The touch lock, the zoom flag and the go-indicate flag are set by the call itself, before a
// frame runs, and are dropped when the move ends. The 0.5 second move is still running after 10
// frames and over by 25.
TEST_F(WorldViewTest, TimedMoveMapHoldsTouchesUntilItsEnd)
{
    testsupport::LogCapture log;
    view->MoveMap(0.5f, {100, 0});
    EXPECT_TRUE(view->getCameraMoved());
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_TRUE(view->getZoomInAction());
    EXPECT_TRUE(view->getisGoIndicate());
    EXPECT_TRUE(log.contains("### MoveMap ptMovePos x : 100.000000 y : 0.000000 ###"));
    frames(10);
    EXPECT_FALSE(view->isTouchEnabled());
    frames(15);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_FALSE(view->getZoomInAction());
    EXPECT_FALSE(view->getisGoIndicate());
}

// The refusal leaves no trace: the position stays and the camera-moved flag is not set. Touches
// remain off for the whole test, so the two later moves show which calls get past the check: 400 +
// 10 = 410, then 410 + 100 = 510.
TEST_F(WorldViewTest, TimedMoveMapIsRefusedWhileTheViewTakesNoTouches)
{
    view->setTouchEnabled(false);
    view->MoveMap(0.5f, {100, 0});
    frames(30);
    EXPECT_EQ(view->getPosition(), (Point{400, 240}));
    EXPECT_FALSE(view->getCameraMoved());
    // The untimed move and the first-production script are not refused.
    view->MoveMap(0, {10, 0});
    EXPECT_EQ(view->getPosition(), (Point{410, 240}));
    view->setFirstProduction(true);
    view->MoveMap(0.5f, {100, 0});
    frames(30);
    EXPECT_EQ(view->getPosition(), (Point{510, 240}));
}

// The garden call-back ends in fnGardenEffect, and the link there samples the view's flags at that
// very moment. Checking them after the frames would not tell whether the move had cleaned up
// before or after the call-back.
TEST_F(WorldViewTest, MoveMapSelectorEndsItsMoveBeforeTheCallerCallBack)
{
    // Both start at the opposite of the expected value, so the test also fails if the call-back
    // never runs.
    bool zoomFlagAtCallBack = true;
    bool touchesAtCallBack = false;
    cafeApi().CSNGCatInnerObj.fnGardenEffect.link([&] {
        zoomFlagAtCallBack = view->getZoomInAction();
        touchesAtCallBack = view->isTouchEnabled();
    });
    view->setTouchEnabled(false);  // not refused, and touches are not its business
    view->MoveMap_Selector(0.5f, {0, 100}, engine::callfuncND_selector(&VAZPanZoomLayer::recive_Moving_Garden));
    EXPECT_FALSE(view->getCameraMoved());
    EXPECT_TRUE(view->getisGoIndicate());
    frames(30);
    EXPECT_EQ(view->getPosition(), (Point{400, 340}));
    EXPECT_FALSE(zoomFlagAtCallBack);
    EXPECT_TRUE(touchesAtCallBack);
}

TEST_F(WorldViewTest, ZoomInGoesToAFixedScaleAndComesBack)
{
    struct Case {
        float startScale;
        float zoomScale;
    };
    for (const Case c : {Case{1.0f, 1.2f}, Case{1.3f, 1.5f}}) {
        // The actions of the case before must be gone before scale and position are set, or they
        // could go on changing both.
        view->stopAllActions();
        view->setScale(c.startScale);
        view->setPosition(Point{400, 240});
        // Where the last touch-down left it: a drag that began there has moved the view since.
        view->setptOrgPos({420, 250});
        view->MapMoveAction({3000, 2000}, nullptr);
        EXPECT_TRUE(view->getZoomInAction());
        EXPECT_EQ(view->getptOrgPos(), (Point{400, 240})) << "the view's position when the zoom began";
        frames(30);
        EXPECT_FLOAT_EQ(view->getScale(), c.zoomScale);
        // (3000, 2000) ends 100 * s below the window's centre: y = 2000 s + 240 - s (2000 + 100).
        EXPECT_TRUE(view->getPosition().fuzzyEquals({400, 240 - 100 * c.zoomScale}, 1e-3f));
        // With the 30 frames above this makes 130, enough for the way in, the stay and the way
        // back.
        frames(100);
        EXPECT_FLOAT_EQ(view->getScale(), c.startScale);
        EXPECT_EQ(view->getPosition(), (Point{400, 240}));
        EXPECT_TRUE(view->getZoomInAction()) << "only a touch clears it";
    }
}

TEST_F(WorldViewTest, ZoomInBoundsThePointAlongX)
{
    // Below 200 s the point becomes 200 s; s = 1.2 here.
    view->MapMoveAction({10, 2000}, nullptr);
    frames(30);
    // The point's x of 10 is raised to 200 * 1.2 = 240, so the view ends at 4000 - 288 = 3712.
    EXPECT_NEAR(view->getPosition().x, 3600 + 400 - 1.2 * 240, 1e-3);
    view->stopAllActions();
    // The next zoom takes its target from the current scale, so it must start at 1 to reach 1.2
    // again. The position needs no reset, as the expected end depends only on the point and the
    // scale.
    view->setScale(1);
    // Above cw - winW / 2 it becomes cw - winW / 2 + 80 s.
    view->MapMoveAction({5900, 2000}, nullptr);
    frames(30);
    // Here 5900 is above 5600 and becomes 5600 + 80 * 1.2 = 5696, which puts the view at 4000 -
    // 6835.2 = -2835.2.
    EXPECT_NEAR(view->getPosition().x, 3600 + 400 - 1.2 * (5600 + 96), 1e-2);
}

// Two ways out of a zoom-in that differ in the follow-up: the option skips the camera work but
// still runs it, a loading care scene drops it as well. A caller that waits for its follow-up gets
// none in the second case.
TEST_F(WorldViewTest, ZoomInRunsOnlyItsFollowUpWhenZoomIsSwitchedOff)
{
    // An answer of true from getZoom means that the zoom is switched off.
    hudApi().CSNGOptionWnd.getZoom.link([] { return true; });
    bool followed = false;
    view->MapMoveAction({3000, 2000}, engine::CallFunc::create([&] { followed = true; }));
    frames(2);
    EXPECT_TRUE(followed);
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    EXPECT_FALSE(view->getZoomInAction());
    EXPECT_EQ(view->getActionZoomIn(), nullptr);
    // Nothing at all while a pet care scene loads.
    petsApi().CZQPetMgr.CheckCareLoading.link([] { return true; });
    followed = false;
    view->MapMoveAction({3000, 2000}, engine::CallFunc::create([&] { followed = true; }));
    frames(2);
    EXPECT_FALSE(followed);
}

// The point (100, 100) is too near the corner to be centred at scale 0.7, so it is pulled in to
// about (571.4, 342.9). The follow-up waits for the end of the move: not run after 60 frames, run
// by 130.
TEST_F(WorldViewTest, FocusZoomsOutAndCentresTheBoundedPoint)
{
    bool followed = false;
    view->MapMoveAction_Focus({100, 100}, engine::CallFunc::create([&] { followed = true; }));
    frames(60);
    EXPECT_FALSE(followed);
    frames(70);
    EXPECT_TRUE(followed);
    EXPECT_FLOAT_EQ(view->getScale(), 0.7f);
    // The point is pulled in to (400 / 0.7, 240 / 0.7), which lands on the window's centre.
    EXPECT_TRUE(view->getPosition().fuzzyEquals({2100, 1400}, 1e-2f));
    EXPECT_TRUE(view->convertToWorldSpace({400 / 0.7f, 240 / 0.7f}).fuzzyEquals({400, 240}, 1e-2f));
    // The stored fScale keeps its value of 1 although the node's own scale is now 0.7.
    EXPECT_FLOAT_EQ(view->getfScale(), 1.0f);
}

// The x target 400 + 5000 = 5400 is cut to 3000, the right-hand bound at scale 1, even though the
// view finishes at 0.8. The scale is still on its way after 20 frames and there by 45.
TEST_F(WorldViewTest, PetCareFramingDefaultsToScaleEightTenthsOverOneSecond)
{
    view->MapMoveAction_SubCare({5000, 0}, 0, 5);
    frames(20);
    EXPECT_GT(view->getScale(), 0.8f);
    frames(25);
    EXPECT_FLOAT_EQ(view->getScale(), 0.8f);
    // The offset was bounded at the scale it started from.
    EXPECT_EQ(view->getPosition(), (Point{3000, 240}));
}

struct FlightCase {
    const char* name;
    int place;    // 0 garden, 1 magic shop, 2 costume shop
    float scale;  // the shop flights ask for 0.6, which the minimum scale pulls up to 0.7
    Point end;
};

// The places' windows and effects, recorded.
class FlightFixture : public WorldViewTest {
protected:
    // The base set-up comes first because it makes the view these links serve. A time of 1 in the
    // record counts as open for both shops.
    void SetUp() override
    {
        WorldViewTest::SetUp();
        cafeApi().CSNGCatInnerObj.fnGardenEffect.link([this] { calls.push_back("garden"); });
        // The player's record opens both shops.
        player = CSNGUser::create();
        player->retain();
        player->setUserData(UserData::create());
        player->getUserData()->setMagicTime(1);
        player->getUserData()->setDressShopTime(1);
        appApi().CZQGameLayer.getUser.link([this] { return player; });
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop.link([this](bool show) { calls.push_back(show ? "magic shop" : "magic shop closed"); });
        shopApi().CSNGAvataCosShopWnd.setshow_AvataCosShopWnd.link([this] { calls.push_back("costume shop"); });
    }
    // The getUser link hands out the player, so it is cut before the release that balances the
    // retain in SetUp; the base tear-down runs last.
    void TearDown() override
    {
        appApi().CZQGameLayer.getUser.unlink();
        player->release();
        WorldViewTest::TearDown();
    }
    std::vector<std::string> calls;
    CSNGUser* player = nullptr;
};

class FlightTest : public FlightFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, FliesWithoutTouchesAndOpensItsPlace)
{
    const FlightCase& c = GetParam();
    // Switched on beforehand so that the check below proves the flight stops a running flick.
    view->setFlickActive(true);
    switch (c.place) {
    case 0: view->Moving_Garden(); break;
    case 1: view->Moving_MagicCafe(); break;
    default: view->Moving_AvataCosShop(); break;
    }
    EXPECT_FALSE(view->getFlickActive());
    // Read before any frame has run: the flight sets its scale at once and animates only the
    // position.
    EXPECT_FLOAT_EQ(view->getScale(), c.scale);
    EXPECT_FALSE(view->isTouchEnabled());
    // The place must open on arrival, not on departure: nothing is recorded after 20 frames,
    // exactly one call by 45, and touches are back by then.
    frames(20);
    EXPECT_TRUE(calls.empty());
    frames(25);
    EXPECT_EQ(calls.size(), 1u) << c.name;
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(view->getPosition().fuzzyEquals(c.end, 1e-2f)) << c.name;
}

// A target ends at 400 - s (x - 3000), 240 - 130 - s (y - 2000) unless a bound stops it: the
// garden's x at -3400 stops at -2200, the magic shop's x at -1406 at -1300 (scale 0.7).
INSTANTIATE_TEST_SUITE_P(Places, FlightTest,
                         ::testing::Values(FlightCase{"garden", 0, 1.0f, {-2200, -640}},
                                           FlightCase{"magic shop", 1, 0.7f, {-1300, -128}},
                                           FlightCase{"costume shop", 2, 0.7f, {-1084, -338}}));

// Built on FlightFixture rather than FlightTest, so it runs once without a parameter. A closed
// shop still gives the touches back after the flight; otherwise the player would be stuck.
TEST_F(FlightFixture, ShopsStayClosedWhenTheRecordSaysSo)
{
    player->getUserData()->setMagicTime(0);
    // A value of 2 is closed as well, so the check for an open shop is not simply "not zero".
    player->getUserData()->setDressShopTime(2);
    view->Moving_MagicCafe();
    frames(45);
    view->Moving_AvataCosShop();
    frames(45);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(view->isTouchEnabled());
}

// The first call comes before the pet manager is linked and finds no pet, so it must neither start
// an action nor take the touches away.
TEST_F(WorldViewTest, PetFlightShowsTheStrongestPetOrDoesNothing)
{
    view->Moving_Pet();
    EXPECT_EQ(view->numberOfRunningActions(), 0u);
    EXPECT_TRUE(view->isTouchEnabled());

    engine::Node* pet = engine::Node::create();
    pet->setPosition(engine::Point{3100, 2000});
    view->addChild(pet);
    int askedLevel = 0;
    engine::Node* shown = nullptr;
    petsApi().CZQPetMgr.fnFindPetMaxLevel.link([&](int level) { askedLevel = level; return pet; });
    std::vector<bool> pulses;
    petcareApi().CSNGNew_PetInfo.setShow.link([&](engine::Node* p) { shown = p; });
    petcareApi().CSNGNew_PetInfo.fnRatingBtnAction.link([&](bool pulse) { pulses.push_back(pulse); });
    view->Moving_Pet();
    EXPECT_EQ(askedLevel, 10);
    // The pet is remembered only while the flight is under way and forgotten once its info window
    // has opened.
    EXPECT_EQ(view->getLastMovedPet(), pet);
    frames(45);
    // The info window shows the pet and pulses its class-up button.
    EXPECT_EQ(shown, pet);
    EXPECT_EQ(pulses, std::vector<bool>{true});
    EXPECT_EQ(view->getLastMovedPet(), nullptr);
    // The pet at (3100, 2000) gives 400 - 100 = 300 and 240 - 130 - 0 = 110 at scale 1.
    EXPECT_TRUE(view->getPosition().fuzzyEquals({300, 110}, 1e-2f));
}

// The height at which the object is framed depends on its id. From window (500, 340) both moves
// bring x to 400, while y goes to 140 for -1012 and to 40 for -1003.
TEST_F(WorldViewTest, FirstProductionFocusFramesTheObject)
{
    engine::Node* stand = engine::Node::create();
    stand->setPosition(engine::Point{3100, 2100});  // window (500, 340)
    view->addChild(stand);
    std::vector<Point> deltas;
    cafeApi().CSNGCatInnerObjMgr.getInnerObj_atId.link([stand](int id) { return id == -1012 || id == -1003 ? stand : nullptr; });
    // The link records the delta in place of the move, so the view stays where it is and both
    // deltas are measured from the same window position.
    worldApi().VAZPanZoomLayer.fnFirstProdutionMoveMap.link([&](float, Point d) { deltas.push_back(d); });
    view->LoginAction_At_ForcusIndex(1.0f, 77);
    EXPECT_TRUE(deltas.empty()) << "no object with that id";
    view->LoginAction_At_ForcusIndex(1.0f, -1012);
    view->LoginAction_At_ForcusIndex(1.0f, -1003);
    EXPECT_EQ(deltas, (std::vector<Point>{{-100, -200}, {-100, -300}}));
}

// A zoom-in runs without holding touches; the next touch puts the view back where it was.
TEST_F(WorldViewTest, ATouchCutsAZoomInShort)
{
    // Differs from the usual (400, 240), so the check after the touch shows a return to where this
    // zoom began and not to a fixed place.
    view->setPosition(Point{420, 250});
    view->MapMoveAction({3000, 2000}, nullptr);
    frames(10);
    ASSERT_GT(view->getScale(), 1.0f);
    fingersDown({1}, {{200, 200}});
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    EXPECT_EQ(view->getPosition(), (Point{420, 250}));
    EXPECT_FALSE(view->getZoomInAction());
    EXPECT_EQ(view->getActionZoomIn(), nullptr);
    // Longer than a whole zoom-in and return, so any part of the sequence left running would show
    // up as a changed scale or position.
    frames(150);
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    EXPECT_EQ(view->getPosition(), (Point{420, 250}));
}

TEST_F(WorldViewTest, ATouchClearsTheFlick)
{
    view->setFlickActive(true);
    view->setFlickSpeed(30);
    view->setUIHideTick(12);
    fingersDown({1}, {{200, 200}});
    EXPECT_FALSE(view->getFlickActive());
    EXPECT_FLOAT_EQ(view->getFlickSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(view->getUIHideTick(), 0.0f);
}

// Stands a plain node in for the avatar and keeps what the view tells it in the fields below.
// getMotion answers with the motion last set, so code that reads the motion back sees its own
// change.
class AvatarEntranceTest : public WorldViewTest {
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        engine::TMXTiledMap* map = writeTileMap(64, 32, 42);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its tile map.
        ASSERT_NE(map, nullptr);
        view->setTileMap(map);
        avatar = engine::Node::create();
        avatar->setVisible(false);
        view->addChild(avatar);
        // The avatar needs a depth entry, here on tile (0, 0), for the entrance to move to its new
        // tile.
        view->InsertZNode(avatar, {0, 0}, {1, 1}, false, 0, ZSortData::kGuest, false);
            guestsApi().CZQGuestMgr.getAvata.link([this] { return avatar; });
        guestsApi().CZQAvata.setMapPos.link([this](Point t) { mapPos = t; });
        guestsApi().CZQAvata.getMotion.link([this] { return motion; });
        guestsApi().CZQAvata.ChangeMotion.link([this](int m) { motion = m; });
        guestsApi().CZQAvata.ChangeDirection.link([this](int d) { direction = d; });
        // The sum holds both count and argument: 1 means a single call with true, while a call
        // with false would add 100.
        guestsApi().CZQGuestMgr.reset.link([this](bool keep) { resets += keep ? 1 : 100; });
    }
    engine::Node* avatar = nullptr;
    Point mapPos;
    int motion = 0;
    int direction = -1;
    int resets = 0;
};

// Kind 0 walks three tiles along x, from (10, 4) to (13, 4), always drawn 20 points below the
// tile's location. The depth entry takes the starting tile at once; motion 48 lasts while it walks
// and 46 follows on arrival.
TEST_F(AvatarEntranceTest, WalksInAndStopsWalking)
{
    view->Avata_setPosition_And_Move(0, 0.5f, {10, 4});
    EXPECT_TRUE(avatar->isVisible());
    EXPECT_EQ(mapPos, (Point{10, 4}));
    EXPECT_EQ(view->getDepthList().front().tilePos, (Point{10, 4}));
    EXPECT_EQ(avatar->getPosition(), (view->getLocationFromTilePos({10, 4}) - Point{0, 20}));
    EXPECT_EQ(motion, 48);
    EXPECT_EQ(direction, 1);
    frames(30);
    EXPECT_EQ(avatar->getPosition(), (view->getLocationFromTilePos({13, 4}) - Point{0, 20}));
    EXPECT_EQ(motion, 46);
}

TEST_F(AvatarEntranceTest, KindsThatStandStill)
{
    struct Case {
        int kind;
        int motion;
        int direction;
        int resets;
    };
    for (const Case c : {Case{2, 0, 1, 0}, Case{3, 45, 0, 1}, Case{4, 46, 1, 0}}) {
        // The direction is not reset, yet a stale one cannot pass: it starts at -1 and the
        // expected values 1, 0, 1 change from case to case. For kind 2 a motion still at 0 shows
        // that none was set.
        motion = 0;
        resets = 0;
        view->Avata_setPosition_And_Move(c.kind, 0.5f, {6, 6});
        frames(30);
        EXPECT_EQ(motion, c.motion) << c.kind;
        EXPECT_EQ(direction, c.direction) << c.kind;
        EXPECT_EQ(resets, c.resets) << c.kind;
        EXPECT_EQ(avatar->getPosition(), (view->getLocationFromTilePos({6, 6}) - Point{0, 20})) << c.kind;
    }
}

TEST_F(AvatarEntranceTest, WithoutAnAvatarNothingHappens)
{
    // Takes the place of the link made in SetUp, so the avatar node exists but the view is told
    // there is none.
    guestsApi().CZQGuestMgr.getAvata.link([] { return nullptr; });
    view->Avata_setPosition_And_Move(1, 0.5f, {6, 6});
    EXPECT_FALSE(avatar->isVisible());
    EXPECT_EQ(motion, 0);
}

// Both call-backs take their node off the view at once. fnMapScalePlus also goes on to the
// landmark, but only after a delay: not yet after 5 frames, done by 15.
TEST_F(WorldViewTest, SpriteCallBacksRemoveTheirNode)
{
    engine::Node* spr = engine::Node::create();
    view->addChild(spr);
    bool landmark = false;
    appApi().CZQGameLayer.fnToLandMark.link([&] { landmark = true; });
    view->fnMapScalePlus(spr, nullptr);
    EXPECT_EQ(spr->getParent(), nullptr);
    frames(5);
    EXPECT_FALSE(landmark);
    frames(10);
    EXPECT_TRUE(landmark);
    engine::Node* other = engine::Node::create();
    view->addChild(other);
    view->fnDeleteSpr(other, nullptr);
    EXPECT_EQ(other->getParent(), nullptr);
}

} // namespace
} // namespace worldtest
