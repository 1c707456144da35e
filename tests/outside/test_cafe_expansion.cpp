// The cafe expansion popup over the outside ground, with the sample expansion table (a 20 x 20 cafe
// is at step 4: level 5, 2000 gold, 2 bricks and 1 timber (9/34/0-1, 3 and 4 ribbons each), or 10
// ribbons; a 18 x 20 cafe is at step 3, which takes nothing) and the local game server for the
// storage manager's expansion requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "app/CZQGameLayer.h"
#include "data/CZQObjectData.h"
#include "guests/GuestWindowGround.h"
#include "net/SettingsKeys.h"
#include "outside/CSNGPopUp_Extend.h"
#include "outside/VAZNewCafeExtendWnd.h"
#include "quests/QuestsApi.h"
#include "player/CSNGStorageMgr.h"
#include "server/LocalGameServer.h"
#include "ui/CSNGMessageBox.h"

namespace {

using W = VAZNewCafeExtendWnd;
// The keys under which the local server records requests and takes faults or prepared answers. The
// first pays for a strip with gold and materials, the second pays for it with ribbons, and the
// third buys a missing material with ribbons.
constexpr const char* kExpand = "cafe/expand_cafe_map";
constexpr const char* kWithCash = "cafe/expand_cafe_map_with_cash";
constexpr const char* kWithRibbon = "cafe/expand_cafe_map_with_ribbon";

// Drives the expansion window against both sides of the game: the client's record, storage manager
// and map layer, and the local server's state of the same cafe. A test sets the holdings, opens
// the window, presses a control and confirms the message box; only then does a request go out, and
// its answer changes the client. The two sides keep separate stocks, so a test that expects the
// server to accept must set both. The countdown and the layer's expand flag decide whether the
// window opens at all, which is why tests that start an expansion or loop over cases put them
// back.
class CafeExpansionTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        if (HasFatalFailure())
            return;
        // Drops the storage manager, so a test starts with no materials and adds just what it
        // needs.
        CSNGStorageMgr::deleteDelivery();
        showCafe();
        // With 0 here the last expansion would count as unfinished and the window would refuse to
        // open.
        map->getMapLayer(0)->getMapInfo()->setisExpand(1);
        view->setMapSize(20, 20);
        ASSERT_EQ(windowground::installRows(ctrl, {WndSlot::NewCafeExtendWnd}, 30), 1);
        // Level, gold and ribbons all exceed what step 4 asks (5, 2000 and 10), so at first only
        // the materials are short.
        record()->setLevel(14);
        record()->setGold(12500);
        record()->setCash(100);
        server.seedCafe(outsidetest::kCafe);
    }
    void TearDown() override
    {
        // The storage manager is shared by the whole process; dropping it keeps one test's
        // materials out of the next.
        CSNGStorageMgr::deleteDelivery();
        OutsideTest::TearDown();
    }

    static W* window() { return W::shared(); }
    static ObjData* material(int frame) { return CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 34, frame); }
    // Changes the client's storage only. Frame 0 is the brick and frame 1 the timber.
    static void store(int frame, int count) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(material(frame), count, true); }
    // The server's storage holds the same.
    void serverHolds(int bricks, int timber)
    {
        // The state is read, changed and set back as a whole, so gold and the other values stay as
        // they were. It needs a seeded cafe, and a failed assertion here leaves only this helper,
        // not the test that called it.
        auto state = server.cafeState(outsidetest::kCafe);
        ASSERT_TRUE(state);
        state->products[{9, 34, 0}] = bricks;
        state->products[{9, 34, 1}] = timber;
        server.setCafeState(outsidetest::kCafe, *state);
    }
    static bool shown(int index) { return windowground::shownIn(window(), index); }
    static bool grey(int index)
    {
        // A missing control or sprite counts as not grey.
        CZQBaseSpriteWnd* c = window()->WndAtIndex(index);
        return c && c->getWndSprite() && c->getWndSprite()->isGray();
    }
    static std::string labelText(int index) { return windowground::labelOf(window(), index); }
    static bool red(int index)
    {
        // Only pure red counts, and a missing label counts as not red.
        CZQLabelTTFWnd* l = window()->label(index);
        return l && l->getLabelTTF() && l->getLabelTTF()->getColor() == engine::Color3B{255, 0, 0};
    }
    // The direction and buy buttons only open a question; the request follows from this Yes. The
    // open box is asserted first, so a press that asked nothing is reported here.
    void pressYes()
    {
        ASSERT_TRUE(windowground::boxOpen(ctrl)) << "no confirmation";
        box()->EventPro(windowground::ended(CSNGMessageBox::kYes));
        // The box answers through an action, on the next frame.
        frames(2);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(0.025f);
    }
    // Hands the event straight to the window's handler without a touch on the screen, so the look
    // of a control does not keep the press from arriving.
    void press(int index) { window()->EventPro(windowground::ended(index)); }
};

// W and H are half the map size: 30 by 40 gives W 15 and H 20. The left button goes once H reaches
// 21 and the right one once W reaches 16. In these rows the left label reads H X (W - 1) and the
// right one (H - 1) X W, so W 15 and H 20 give "20 X 14" and "19 X 15".
TEST_F(CafeExpansionTest, TheDirectionButtonsFollowTheMapTerms)
{
    window()->fnNewCafeExtendShow(true);
    ASSERT_TRUE(window()->isVisible());
    // The places are read while the 20 x 20 map still offers both directions, before a lone button
    // is moved.
    const engine::Point single = window()->WndAtIndex(W::kSingle)->getPosition();
    const engine::Point leftPlace = window()->WndAtIndex(W::kLeft)->getPosition();
    const engine::Point rightPlace = window()->WndAtIndex(W::kRight)->getPosition();
    struct Case {
        const char* what;
        int w, h;
        bool left, right;
        const char* leftSize;
        const char* rightSize;
        int direction; // -1: left as it was
    } cases[] = {
        {.what = "W 15, H 20: both", .w = 30, .h = 40, .left = true, .right = true, .leftSize = "20 X 14",
         .rightSize = "19 X 15", .direction = -1},
        {.what = "W 16, H 20: only 72", .w = 32, .h = 40, .left = true, .right = false, .leftSize = "20 X 15",
         .rightSize = nullptr, .direction = 1},
        {.what = "W 15, H 21: only 74", .w = 30, .h = 42, .left = false, .right = true, .leftSize = nullptr,
         .rightSize = "20 X 15", .direction = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 7 is neither direction, so it shows whether the call wrote one. With both buttons shown
        // it must survive; with one left the call picks 1 for left or 0 for right.
        map->getMapLayer(0)->getMapInfo()->setExpandDirection(7);
        view->setMapSize(c.w, c.h);
        window()->fnBtnSetting();
        EXPECT_FALSE(shown(W::kSingle));
        EXPECT_EQ(shown(W::kLeft), c.left);
        EXPECT_EQ(shown(W::kRight), c.right);
        // A hidden direction has no expected size, so its label is not looked at.
        if (c.leftSize) {
            EXPECT_EQ(labelText(W::kLeftSize), c.leftSize);
        }
        if (c.rightSize) {
            EXPECT_EQ(labelText(W::kRightSize), c.rightSize);
        }
        EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getExpandDirection(), c.direction == -1 ? 7 : c.direction);
        if (c.left && c.right) {
            EXPECT_EQ(window()->WndAtIndex(W::kLeft)->getPosition(), leftPlace);
            EXPECT_EQ(window()->WndAtIndex(W::kRight)->getPosition(), rightPlace);
        } else {
            EXPECT_EQ(window()->WndAtIndex(c.left ? W::kLeft : W::kRight)->getPosition(), single)
                << "the one direction takes the single button's place";
        }
    }
}

// Three separate reasons to refuse: no direction left to grow, a countdown above 0, and a
// countdown at 0 whose strip has not been finished yet. The last two show the same box, so each is
// set up without the other.
TEST_F(CafeExpansionTest, AFullRunningOrUnfinishedMapKeepsTheWindowClosed)
{
    struct Case {
        const char* what;
        int w, h;
        int countdown;
        int expanded;
        int title, body;
    } cases[] = {
        {.what = "full: W 16 and H 21", .w = 32, .h = 42, .countdown = 0, .expanded = 1, .title = 0, .body = 12040},
        {.what = "a countdown runs", .w = 20, .h = 20, .countdown = 30, .expanded = 1, .title = 106, .body = 12019},
        {.what = "the last one waits to be finished", .w = 20, .h = 20, .countdown = 0, .expanded = 0, .title = 106,
         .body = 12019},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A box left from the case before would satisfy the check for an open one.
        windowground::closeBox(ctrl);
        // All three conditions are set in each round, so the refusal comes from this row's cause
        // and not from the row before.
        view->setMapSize(c.w, c.h);
        layer->setCountDownExpentTime(c.countdown);
        map->getMapLayer(0)->getMapInfo()->setisExpand(static_cast<uint8_t>(c.expanded));
        window()->fnNewCafeExtendShow(true);
        EXPECT_FALSE(window()->isVisible());
        EXPECT_TRUE(windowground::boxOpen(ctrl));
        // A title of 0 stands for a box with an empty title.
        EXPECT_TRUE(windowground::boxShowsText(ctrl, c.title ? windowground::text(c.title) : "",
                                               windowground::text(c.body)));
    }
    layer->setCountDownExpentTime(0);
}

// Having just enough is enough: 2000 gold meets a price of 2000 and 1999 does not. After the first
// row each one takes away a single thing, so a red label or a missing check mark can be traced to
// its own condition.
TEST_F(CafeExpansionTest, TheMaterialSideIsMetExactlyAndEachShortRowTurnsRed)
{
    struct Case {
        const char* what;
        int level, gold, bricks, timber;
        bool levelShort, goldShort, brickShort, timberShort;
        const char* timberPrice;
    } cases[] = {
        {.what = "exactly the level, the gold and both materials", .level = 5, .gold = 2000, .bricks = 2, .timber = 1,
         .levelShort = false, .goldShort = false, .brickShort = false, .timberShort = false, .timberPrice = nullptr},
        {.what = "a level short", .level = 4, .gold = 2000, .bricks = 2, .timber = 1, .levelShort = true,
         .goldShort = false, .brickShort = false, .timberShort = false, .timberPrice = nullptr},
        {.what = "a gold coin short", .level = 5, .gold = 1999, .bricks = 2, .timber = 1, .levelShort = false,
         .goldShort = true, .brickShort = false, .timberShort = false, .timberPrice = nullptr},
        {.what = "no timber: 1 missing at 4 ribbons", .level = 5, .gold = 2000, .bricks = 2, .timber = 0,
         .levelShort = false, .goldShort = false, .brickShort = false, .timberShort = true, .timberPrice = "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty storage makes the counts stored below the exact holdings of this
        // row.
        CSNGStorageMgr::deleteDelivery();
        record()->setLevel(static_cast<uint16_t>(c.level));
        record()->setGold(c.gold);
        store(0, c.bricks);
        store(1, c.timber);
        window()->fnNewCafeExtendShow(true);
        ASSERT_TRUE(window()->isVisible());
        EXPECT_EQ(labelText(W::kLevelText), "Lv. 5");
        EXPECT_EQ(labelText(W::kGoldNeed), "/ 2000");
        EXPECT_EQ(labelText(W::kMaterial1Need), "2");
        EXPECT_EQ(labelText(W::kMaterial2Need), "1");
        EXPECT_EQ(red(W::kLevelText), c.levelShort);
        EXPECT_EQ(shown(W::kLevelCheck), !c.levelShort);
        EXPECT_EQ(red(W::kGoldOwned), c.goldShort);
        EXPECT_EQ(shown(W::kGoldCheck), !c.goldShort);
        EXPECT_EQ(red(W::kMaterial1Owned), c.brickShort);
        EXPECT_EQ(red(W::kMaterial2Owned), c.timberShort);
        EXPECT_EQ(shown(W::kMaterial2Buy), c.timberShort);
        EXPECT_EQ(shown(W::kMaterial2Check), !c.timberShort);
        // The price covers the missing pieces only: 1 timber needed, 0 held, at 4 ribbons makes 4.
        if (c.timberPrice) {
            EXPECT_EQ(labelText(W::kMaterial2Price), c.timberPrice);
        }
        // One short condition is enough to set the flag and to grey both directions.
        const bool isShort = c.levelShort || c.goldShort || c.brickShort || c.timberShort;
        EXPECT_EQ(window()->getMaterialShort(), isShort);
        EXPECT_EQ(grey(W::kLeft), isShort);
        EXPECT_EQ(grey(W::kRight), isShort);
        window()->fnNewCafeExtendShow(false);
    }
}

TEST_F(CafeExpansionTest, HiddenMaterialRowsMoveThePanelFrame45PointsEach)
{
    // Reads the X of the window's layout row rather than the current position, which opening the
    // window may already have shifted.
    const float layoutX = [this] {
        window()->fnNewCafeExtendShow(true);
        return window()->WndAtIndex(W::kFrame)->getWindInfo()->PosX;
    }();
    struct Case {
        const char* what;
        int w;
        float shift;
    } cases[] = {
        {.what = "step 4 shows both materials", .w = 20, .shift = 0.0f},
        {.what = "step 3 takes no materials", .w = 18, .shift = 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setMapSize(c.w, 20);
        window()->fnNewCafeExtendShow(true);
        ASSERT_TRUE(window()->isVisible());
        // Measured from the layout place, so a shift that piled up over repeated openings would
        // fail here.
        EXPECT_FLOAT_EQ(window()->WndAtIndex(W::kFrame)->getPositionX(), layoutX + c.shift);
        EXPECT_EQ(shown(W::kMaterial1Row), c.shift == 0.0f);
        EXPECT_EQ(shown(W::kMaterial2Row), c.shift == 0.0f);
    }
}

// The two sides are set to opposite results, materials met and ribbons short, so the grey of the
// direction buttons tells which side's flag is in use.
TEST_F(CafeExpansionTest, TheTabsSwitchTheirPicturesAndTheShortFlagThatGreys)
{
    record()->setCash(5); // the cash side is short of 10; the material side is met
    store(0, 2);
    store(1, 1);
    window()->fnNewCafeExtendShow(true);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_TRUE(shown(W::kTabMaterialOn));
    EXPECT_FALSE(shown(W::kTabCashOn));
    // Frame 1 is the picture of the chosen tab and frame 0 that of the other; they swap with the
    // press below.
    EXPECT_EQ(windowground::frameOf(window()->WndAtIndex(W::kTabMaterial)), 1u);
    EXPECT_EQ(windowground::frameOf(window()->WndAtIndex(W::kTabCash)), 0u);
    EXPECT_FALSE(grey(W::kLeft));
    press(W::kCashTabHit);
    EXPECT_FALSE(window()->getMaterialTab());
    EXPECT_TRUE(shown(W::kTabCashOn));
    EXPECT_TRUE(shown(W::kCashPanel));
    EXPECT_FALSE(shown(W::kLevelRow));
    EXPECT_EQ(windowground::frameOf(window()->WndAtIndex(W::kTabMaterial)), 0u);
    EXPECT_EQ(windowground::frameOf(window()->WndAtIndex(W::kTabCash)), 1u);
    EXPECT_EQ(labelText(W::kCashNeed), "10");
    EXPECT_TRUE(red(W::kCashOwned));
    // The same buttons turn grey without a reopening: 5 ribbons are held and 10 needed.
    EXPECT_TRUE(grey(W::kLeft));
    EXPECT_TRUE(grey(W::kRight));
    // Going back must clear the grey again, since the material side is still met.
    press(W::kTabMaterial);
    EXPECT_TRUE(window()->getMaterialTab());
    EXPECT_FALSE(grey(W::kLeft));
}

TEST_F(CafeExpansionTest, YesHandsTheExpansionToTheStorageManagerAndItsAnswerStartsTheCountdown)
{
    layer->setExpansionOff(false); // as the login's countdown start leaves it
    store(0, 2);
    store(1, 1);
    // The server pays from its own record, so it needs the same 2 bricks and 1 timber as the
    // client.
    serverHolds(2, 1);
    // Taken just before the request, so the gold can be compared as a difference whatever amount
    // the cafe was seeded with.
    const auto before = server.cafeState(outsidetest::kCafe);
    ASSERT_TRUE(before);
    window()->fnNewCafeExtendShow(true);
    ASSERT_TRUE(window()->isVisible());
    press(W::kLeft);
    EXPECT_TRUE(windowground::boxShows(ctrl, 133, 105));
    pressYes();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getExpandDirection(), 1);
    ASSERT_TRUE(answered(kExpand, 1));
    // The parameters are the cafe and the direction; left is 1.
    EXPECT_EQ(lastP(kExpand), "1001,1");
    EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getisExpand(), 0) << "the new strip waits for its end";
    // Step 3 of the table (the cafe's current one) takes 120 s.
    EXPECT_EQ(layer->getCountDownExpentTime(), 120);
    const auto state = server.cafeState(outsidetest::kCafe);
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->expansion);
    EXPECT_EQ(state->expansion->direction, 1);
    // Both materials and the 2000 gold must be gone from the server's record as well, not only
    // from the client's view.
    EXPECT_EQ(state->stored({9, 34, 0}), 0);
    EXPECT_EQ(state->stored({9, 34, 1}), 0);
    EXPECT_EQ(state->player.number("G"), before->player.number("G") - 2000);
    // A running expansion: the next touch of the sign only tells so.
    window()->fnNewCafeExtendShow(true);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(windowground::boxShows(ctrl, 106, 12019));
    layer->setCountDownExpentTime(0);
}

// The expansion's answer moves the tutorial on: the guide pointer on the expansion popup's child
// 17 goes to the scenario, and demand 24 is checked while the tutorial's line 5 has a quest.
TEST_F(CafeExpansionTest, TheAnsweredExpansionMovesTheTutorialOnFromThePopupsGuidePointer)
{
    // Without this row the popup has no shared window to hang the pointer on.
    ASSERT_EQ(windowground::installRows(ctrl, {WndSlot::PopUp_Extend}, 30), 1);
    ASSERT_NE(CSNGPopUp_Extend::shared(), nullptr);
    engine::Node* holder = engine::Node::create();
    engine::Node* pointer = engine::Node::create();
    // The pointer is child 1 of the holder, and the holder child 17 of the popup. The scenario
    // must receive the inner node, not the holder.
    holder->addChild(pointer, 0, 1);
    CSNGPopUp_Extend::shared()->addChild(holder, 0, 17);
    std::vector<engine::Node*> advanced;
    std::vector<int> demands;
    bool lineFiveRuns = true;
    QuestsApi& quests = questsApi();
    quests.CSNGNew_QuestMgr.setNextScenario.link([&](engine::Node* node) { advanced.push_back(node); });
    quests.CSNGNew_QuestMgr.getCurrentQuest.link([&](int line) { return line == 5 && lineFiveRuns; });
    quests.CSNGNew_QuestMgr.checkCompletQuest.link([&](int demand) { demands.push_back(demand); });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "line 5 runs" : "no quest on line 5");
        lineFiveRuns = round == 0;
        advanced.clear();
        demands.clear();
        // The round before left a running expansion on both sides.
        layer->setCountDownExpentTime(0);
        map->getMapLayer(0)->getMapInfo()->setisExpand(1);
        auto state = server.cafeState(outsidetest::kCafe);
        ASSERT_TRUE(state);
        // The server keeps the expansion the first round started, so it is cleared here along with
        // the client's countdown and flag.
        state->expansion.reset();
        server.setCafeState(outsidetest::kCafe, *state);
        store(0, 2);
        store(1, 1);
        serverHolds(2, 1);
        window()->fnNewCafeExtendShow(true);
        ASSERT_TRUE(window()->isVisible());
        press(W::kLeft);
        pressYes();
        // Requests are not cleared between the rounds, so the second one waits for a total of 2.
        ASSERT_TRUE(answered(kExpand, static_cast<std::size_t>(round) + 1));
        EXPECT_EQ(advanced, std::vector<engine::Node*>{pointer});
        EXPECT_EQ(std::count(demands.begin(), demands.end(), 24), lineFiveRuns ? 1 : 0);
    }
    layer->setCountDownExpentTime(0);
}

TEST_F(CafeExpansionTest, ARefusedStartGivesTheHandedInMaterialsBackAndStartsNoCountdown)
{
    layer->setExpansionOff(false);
    store(0, 2);
    store(1, 1);
    serverHolds(2, 1);
    {
        // The server's record has no gold: it refuses what the client thought paid.
        auto state = server.cafeState(outsidetest::kCafe);
        ASSERT_TRUE(state);
        // The client still shows 12500 gold and lets the player confirm, so the refusal can come
        // only from the server.
        state->player.set("G", 0);
        server.setCafeState(outsidetest::kCafe, *state);
    }
    window()->fnNewCafeExtendShow(true);
    press(W::kLeft);
    pressYes();
    ASSERT_TRUE(answered(kExpand, 1));
    // The materials come back with this second read, so the counts below may be checked only after
    // it was answered.
    ASSERT_TRUE(answered("order/get_product_storage", 1)) << "the storage is read again";
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(material(0)), 2);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(material(1)), 1);
    EXPECT_EQ(layer->getCountDownExpentTime(), 0);
    // The flag stays 1, so the window can be opened for another try.
    EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getisExpand(), 1);
    const auto state = server.cafeState(outsidetest::kCafe);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->expansion);
}

TEST_F(CafeExpansionTest, AGreyDirectionStillAsksAndTheCashTabSendsTheCashCommand)
{
    record()->setCash(100);
    CSNGStorageMgr::deleteDelivery(); // no materials held: the material side is short
    window()->fnNewCafeExtendShow(true);
    ASSERT_TRUE(window()->isVisible());
    press(W::kCashTabHit);
    press(W::kRight);
    EXPECT_TRUE(windowground::boxShows(ctrl, 133, 105));
    pressYes();
    ASSERT_TRUE(answered(kWithCash, 1));
    // Right is direction 0. The missing materials do not hold back a payment in ribbons.
    EXPECT_EQ(lastP(kWithCash), "1001,0");
    EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getExpandDirection(), 0);
    // The open tab chooses the command, so the material one must not have gone out too.
    EXPECT_EQ(sent(kExpand), 0u);
    layer->setCountDownExpentTime(0);
}

TEST_F(CafeExpansionTest, BuyingTheSecondMaterialChargesItsOwnShortage)
{
    // Bricks are complete and timber is missing, on the client and on the server alike, so only
    // the second row has something to buy.
    store(0, 2);
    serverHolds(2, 0);
    const auto before = server.cafeState(outsidetest::kCafe);
    ASSERT_TRUE(before);
    window()->fnNewCafeExtendShow(true);
    ASSERT_TRUE(window()->isVisible());
    ASSERT_TRUE(shown(W::kMaterial2Buy));
    press(W::kMaterial1Buy); // nothing missing: nothing asked
    EXPECT_FALSE(windowground::boxOpen(ctrl));
    press(W::kMaterial2Buy);
    EXPECT_TRUE(windowground::boxShows(ctrl, 2888, 114));
    pressYes();
    ASSERT_TRUE(answered(kWithRibbon, 1));
    // After the cafe come the type, subtype and frame of the timber, which show that the second
    // row's own material was asked for.
    EXPECT_EQ(lastP(kWithRibbon), "1001,9,34,1");
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(material(1)), 1);
    const auto state = server.cafeState(outsidetest::kCafe);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->player.number("C"), before->player.number("C") - 4) << "one timber at 4 ribbons";
    // The answer reopens the window, now met.
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(window()->getMaterialShort());
}

// Every expansion command, refused or dropped, reaches its sender: the failure box (text 14), the
// handed-in materials back, no countdown, the strip still open; the next try is sent and takes.
TEST_F(CafeExpansionTest, AFailedExpansionRequestPutsTheClientBackAndTheNextOneTakes)
{
    layer->setExpansionOff(false);
    const struct {
        const char* key;
        bool cashTab;
        int press;  // the control that asks
    } commands[] = {
        {kExpand, false, W::kLeft},
        {kWithCash, true, W::kLeft},
        {kWithRibbon, false, W::kMaterial2Buy},
    };
    for (const auto& command : commands) {
        // Brings both sides to the same start and then asks once. For the ribbon command the
        // timber is left at 0, since a met row would ask nothing; the other two need it at 1 to be
        // complete.
        const auto attempt = [&] {
            CSNGStorageMgr::deleteDelivery();
            store(0, 2);
            store(1, command.key == kWithRibbon ? 0 : 1);
            server.seedCafe(outsidetest::kCafe);
            serverHolds(2, command.key == kWithRibbon ? 0 : 1);
            window()->fnNewCafeExtendShow(true);
            ASSERT_TRUE(window()->isVisible());
            if (command.cashTab)
                press(W::kCashTabHit);
            press(command.press);
            pressYes();
        };
        for (const auto& c : windowground::kFailedAnswers) {
            SCOPED_TRACE(std::string(command.key) + ": " + c.what);
            const std::size_t before = sent(command.key);
            // The failure must be in place before the attempt sends its request: either the
            // connection closes without an answer, or a prepared answer carries the failing
            // Result.
            if (c.drop)
                server.setFault(command.key, testserver::Fault::closedWithoutAnswer());
            else
                server.queueAnswer(command.key, outsidetest::rslt(c.result));
            attempt();
            ASSERT_TRUE(answered(command.key, before + 1));
            // The box and any follow-up request come after the failed answer, so they are given
            // time before the faults are lifted and the client is checked.
            settle();
            server.clearFaults();
            EXPECT_TRUE(windowground::boxShows(ctrl, 0, 14)) << "the sender heard of it";
            windowground::closeBox(ctrl);
            // Only the expansions hand materials in, so only they have something to read back; a
            // failed purchase leaves the storage as it was.
            if (command.key != kWithRibbon) {
                ASSERT_TRUE(answered("order/get_product_storage", 1)) << "the storage is read again";
            }
            settle();
            EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(material(0)), 2);
            EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(material(1)),
                      command.key == kWithRibbon ? 0 : 1);
            EXPECT_LE(layer->getCountDownExpentTime(), 0) << "no countdown runs";
            EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getisExpand(), 1);
            // No ribbons may be lost, whichever command failed.
            EXPECT_EQ(record()->getCash(), 100);
            const auto state = server.cafeState(outsidetest::kCafe);
            ASSERT_TRUE(state);
            EXPECT_FALSE(state->expansion);
            // Empties the request record, so the storage read awaited in the next round is a new
            // one and not this round's.
            server.clearRequests();
        }
        SCOPED_TRACE(std::string(command.key) + ": the next try");
        // Same start and same press, now with no fault set: a sender still waiting for its failed
        // request would send nothing here.
        attempt();
        ASSERT_TRUE(answered(command.key, 1)) << "the gate let the next one through";
        settle();
        EXPECT_FALSE(windowground::boxShows(ctrl, 0, 14));
        if (command.key == kWithRibbon) {
            EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(material(1)), 1);
        } else {
            EXPECT_GT(layer->getCountDownExpentTime(), 0);
            const auto state = server.cafeState(outsidetest::kCafe);
            ASSERT_TRUE(state);
            EXPECT_TRUE(state->expansion);
        }
        // The successful try leaves a box, an open window, a countdown or fewer ribbons behind.
        // All are put back, as the next command must open the window and still find 100 ribbons.
        windowground::closeBox(ctrl);
        window()->fnNewCafeExtendShow(false);
        layer->setCountDownExpentTime(0);
        map->getMapLayer(0)->getMapInfo()->setisExpand(1);
        record()->setCash(100);
        server.clearRequests();
    }
}

TEST_F(CafeExpansionTest, EveryCallStoresThePlayersLevelForTheMinimap)
{
    // 3 differs from the player's level of 14, so the value read back shows that the call wrote
    // it.
    writeSetting(settings_keys::keMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL, 3);
    // Even a call that hides the window stores the level.
    window()->fnNewCafeExtendShow(false);
    EXPECT_EQ(readSetting(settings_keys::keMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL), 14);
    // A map of 32 by 42 has no direction left, so the next call ends in the refusal. The level
    // changes to 15 as well, to tell this write from the one before.
    view->setMapSize(32, 42);
    record()->setLevel(15);
    window()->fnNewCafeExtendShow(true);
    EXPECT_EQ(readSetting(settings_keys::keMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL), 15) << "also when it stays closed";
}

} // namespace
