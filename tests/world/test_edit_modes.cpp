// The world view's map modes, entering and leaving redesign, the long press that lifts an object,
// the multi-selection, the placement reset, the door rule and the price and change of the whole
// floor or every wall.
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "EditFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSprPacker.h"
#include "data/CZQXMLEncryptHelper.h"
#include "data/ObjData.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/JavaCalls.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "support/PercentDecoded.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/CBaseMapInfo.h"

namespace edittest {
namespace {

using engine::Point;

// Runs the shown cafe view through its edit states and checks two sides of each step: the state
// the view keeps, and what it told the windows, guests, pets and events. Those subsystems are
// replaced by links that write into one Told record, so a test usually puts objects, settles,
// clears the record, acts and compares. Actions go either straight to the view or through
// worldApi(), the way other subsystems reach it. Rules with many combinations are written as
// tables of cases with the expected outcome beside the input, and timed behaviour is driven by
// fixed frames instead of the clock.
constexpr int kTextRefusedMode = 12128;

// What the edit mode told the windows, the guests, the pets and the events, as last set (-1: not
// told since the last clear).
struct Told {
    // Appended to, never overwritten, so comparing the whole vector also catches a second box that
    // a test did not expect.
    std::vector<std::string> boxes;  // "title|text"
    // An int although the link passes a bool: false is stored as 0 and true as 1, which leaves -1
    // free to mean that the call never came.
    int hudShown = -1;
    int viewIcon = -1;
    int redesignIcon = -1;
    int redesignBar = -1;
    int guestOpacity = -1;
    int petGauges = -1;
    int checkBtn = -1;
    int rotateBtn = -1;
    // A counter, unlike the fields above, so that a check run twice on one leave shows up as 2.
    int completeChecks = 0;
};

// Base of the suites below. Its links capture this fixture, so they may be called only while it is
// alive, and a test that reads told after a set-up step of its own has to clear it first.
class EditModes : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only. Without this
        // test the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // The refusal's text comes from the language table.
        const std::string language = "Index,Text\n" + std::to_string(kTextRefusedMode) + ",mode refused\n";
        // The table is written in encoded form, and the ASSERT before the write keeps a failed
        // encoding from being dereferenced.
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(language.data()),
                                                            language.size());
        ASSERT_TRUE(packed.has_value());
        writeResource("Data/Language_en.csv", std::string(packed->begin(), packed->end()));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // Dropped once the file and the language setting are in place, so that the text() below is
        // answered from the new table and not from one loaded earlier. The assertion on the next
        // line proves that the order worked.
        CZQLocalizaion::DeleteShareLocalizaion();
        ASSERT_EQ(text(kTextRefusedMode), "mode refused");
        // The objects' status marks.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);

        // Title and body are joined by a bar. The refusal box has a single space as its title,
        // which is why the expected entry reads \" |mode refused\".
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                told.boxes.push_back(title + "|" + body);
            });
        hudApi().CZQHudInfoLayer.setVisible.link([this](bool on) { told.hudShown = on; });
        hudApi().CZQHudInfoLayer.setViewIcon.link([this](int icon, bool) { told.viewIcon = icon; });
        hudApi().CSNGRedsignIconsWnd.setRedisignModeIcon.link([this](int mode) { told.redesignIcon = mode; });
        hudApi().CSNGRedsignIconsWnd.setVisible.link([this](bool on) { told.redesignBar = on; });
        hudApi().CSNGPutObjectWnd.setCheckBtn.link([this](bool on) { told.checkBtn = on; });
        hudApi().CSNGPutObjectWnd.setRotateBuyBtn.link([this](bool on) { told.rotateBtn = on; });
        guestsApi().CZQGuestMgr.setGuestOpacity.link([this](int opacity) { told.guestOpacity = opacity; });
        petsApi().CZQPetMgr.AllPetGageVisible.link([this](bool on) { told.petGauges = on; });
        eventsApi().CZQMonthEventAdmin.fnCompleteCheck.link([this] { ++told.completeChecks; });
    }

    void TearDown() override
    {
        // The one-row table must not outlive the test, or the next user of the shared localization
        // would find a single text in it.
        CZQLocalizaion::DeleteShareLocalizaion();
        EditTest::TearDown();
    }

    // A finger of the view's touch at the window point over an object.
    static engine::Touch* touchOver(Point window)
    {
        // The touch takes its y from the opposite edge of the 480-high view: a window y of 100
        // becomes 380, while 240 in the middle stays 240.
        auto* touch = new engine::Touch(1, Point{window.x, 480 - window.y});
        touch->autorelease();
        return touch;
    }
    bool tickScheduled() const
    {
        // Asks for the timer itself. A cleared object pointer alone would not show that an
        // abandoned press has also stopped ticking.
        return cafe->isScheduled(engine::schedule_selector(&VAZPanZoomLayer::fnReDesignTick));
    }
    // Seconds of fixed frames.
    void seconds(float s) { frames(static_cast<int>(s / worldtest::kDt + 0.5f)); }

    Told told;
};

// --- map modes -------------------------------------------------------------------------------

struct ModeCase {
    // Used as the suffix of the test's name by the lambda at the instantiation, so it must be
    // unique in its table and hold only characters that fit an identifier.
    const char* name;
    bool redesign;
    int startInside;     // the redesign mode before the switch
    int mode;
    bool refused;
    // The mode kept for normal play and the one kept for redesign are stored apart. A switch
    // changes at most one of them, and a refused switch changes neither.
    int outsideAfter;
    int insideAfter;
    int tableOpacity;    // the table stood at 100 before the switch
    int guestOpacity;    // -1: guests not told
    int hudShown;
    int viewIcon;
    int redesignIcon;
    int petGauges;
};
// Found by GoogleTest through the argument's namespace. A failing case is then reported by its
// name instead of as a dump of the struct's bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }


class EditMapModes : public EditModes, public ::testing::WithParamInterface<ModeCase> {};

// Sets up the state before the switch by hand, makes one switch through the world link and
// compares everything it may touch with the row, including the things that must stay as they were.
TEST_P(EditMapModes, ModeSwitchSetsTheLooksOrIsRefused)
{
    const ModeCase c = GetParam();
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    // 100 is a marker: the looks applied by a mode are 255 or 75, so a table still at 100
    // afterwards shows that the switch left the objects alone.
    desk->setObjOpacity(100, false);
    // Raises the flag alone. Entering by setReDesign() would already tell the HUD and the redesign
    // bar, and the rows that expect -1 could not hold.
    cafe->setReDesignFlag(c.redesign);
    cafe->setRedesignMapMode(c.startInside);

    worldApi().VAZPanZoomLayer.setMapMode(c.mode);

    // The streamed front() is evaluated only when the expectation fails, that is when there is a
    // box, so an empty vector is not read.
    if (c.refused)
        EXPECT_EQ(told.boxes, std::vector<std::string>{" |mode refused"});
    else
        EXPECT_TRUE(told.boxes.empty()) << told.boxes.front();
    EXPECT_EQ(cafe->getOutsideMapMode(), c.outsideAfter);
    EXPECT_EQ(cafe->getRedesignMapMode(), c.insideAfter);
    // The link reports whichever stored mode the redesign flag selects. In the Exchange row the
    // stored modes are 0 and 4 and the flag is up, so the answer is 4.
    EXPECT_EQ(worldApi().VAZPanZoomLayer.getCurrent_MapMode(), c.redesign ? c.insideAfter : c.outsideAfter);
    EXPECT_EQ(desk->getOpacity(), c.tableOpacity);
    EXPECT_EQ(told.guestOpacity, c.guestOpacity);
    EXPECT_EQ(told.hudShown, c.hudShown);
    EXPECT_EQ(told.viewIcon, c.viewIcon);
    EXPECT_EQ(told.redesignIcon, c.redesignIcon);
    EXPECT_EQ(told.petGauges, c.petGauges);
    EXPECT_EQ(cafe->getReDesign(), c.redesign) << "a mode never enters or leaves redesign";
}

// Modes 0, 1, 2 and 5 are accepted only outside redesign, 3 and 4 only inside it.
// DimmedInRedesign, for example, starts at 4 and asks for 1: the box appears, the stored modes
// stay 0 and 4, and the table keeps its 100. DimmedKind is accepted, yet this table also stays at
// 100 because it is not of the kind which that mode dims or restores.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditMapModes,
    ::testing::Values(
        //       name          redesign start mode refused out in  table guests hud icon rIcon gauges
        ModeCase{"Plain",         false, 3, 0, false, 0, 3, 255, 255, 1, 0, -1, 0},
        ModeCase{"Dimmed",        false, 3, 1, false, 1, 3, 75, 75, 1, 2, -1, -1},
        ModeCase{"DimmedKind",    false, 3, 2, false, 2, 3, 100, -1, -1, -1, -1, -1},
        ModeCase{"NoHud",         false, 3, 5, false, 5, 3, 255, 255, 0, 1, -1, 0},
        ModeCase{"RedesignOutside", false, 3, 3, true, 0, 3, 100, -1, -1, -1, -1, -1},
        ModeCase{"ExchangeOutside", false, 3, 4, true, 0, 3, 100, -1, -1, -1, -1, -1},
        ModeCase{"Redesign",      true, 4, 3, false, 0, 3, 255, -1, -1, -1, 0, -1},
        ModeCase{"Exchange",      true, 3, 4, false, 0, 4, 75, -1, -1, -1, 1, -1},
        ModeCase{"PlainInRedesign", true, 4, 0, true, 0, 4, 100, -1, -1, -1, -1, -1},
        ModeCase{"DimmedInRedesign", true, 4, 1, true, 0, 4, 100, -1, -1, -1, -1, -1},
        ModeCase{"DimmedKindInRedesign", true, 4, 2, true, 0, 4, 100, -1, -1, -1, -1, -1},
        ModeCase{"NoHudInRedesign", true, 4, 5, true, 0, 4, 100, -1, -1, -1, -1, -1}),
    [](const ::testing::TestParamInfo<ModeCase>& p) { return std::string(p.param.name); });

// Mode 3 is stored although redesign is off, so a first entry has a mode to apply. Until then the
// current mode comes from the normal side and is 0.
TEST_F(EditModes, TheViewStartsPlainWithTheRedesignModeReady)
{
    EXPECT_FALSE(cafe->getReDesign());
    EXPECT_EQ(cafe->getOutsideMapMode(), 0);
    EXPECT_EQ(cafe->getRedesignMapMode(), 3);
    EXPECT_EQ(worldApi().VAZPanZoomLayer.getCurrent_MapMode(), 0);
}

// The opacity arrives at the object without a mode switch, through the map manager's link and the
// shown cafe.
TEST_F(EditModes, TheWorldLinkSetsTheShownCafesObjectOpacity)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    worldApi().CSNGBaseMapMgr.SetMapLayerOpacity(75);
    EXPECT_EQ(desk->getOpacity(), 75);
}

// --- entering and leaving redesign -----------------------------------------------------------

TEST_F(EditModes, EnteringHidesStatusMarksAndTheHudAndDimsByTheRedesignMode)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    desk->SetObjEffect(20);
    ASSERT_NE(desk->getEffect(), nullptr);
    // Makes sure the mark is showing beforehand, so that the hidden mark inside the loop is a
    // change made by entering.
    ASSERT_TRUE(desk->getEffect()->isVisible());

    // Mode 3 brings the table from 100 to 255 and mode 4 brings it to 75. The second round enters
    // again after a leave, so it also covers a repeated entry.
    for (auto [inside, opacity] : {std::pair{3, 255}, {4, 75}}) {
        SCOPED_TRACE(inside);
        // Clears the counter too: the single event check expected at the end of the round is then
        // the one made by this round's leave.
        told = Told{};
        desk->setObjOpacity(100, false);
        cafe->setRedesignMapMode(inside);
        cafe->setReDesign(true);
        EXPECT_TRUE(cafe->getReDesign());
        EXPECT_FALSE(desk->getEffect()->isVisible());
        EXPECT_EQ(told.hudShown, 0);
        EXPECT_EQ(told.redesignBar, 1);
        EXPECT_EQ(desk->getOpacity(), opacity);
        EXPECT_EQ(told.completeChecks, 0) << "the event check runs on leaving only";

        cafe->setReDesign(false);
        EXPECT_FALSE(cafe->getReDesign());
        EXPECT_TRUE(desk->getEffect()->isVisible());
        EXPECT_EQ(told.completeChecks, 1);
    }
}

// One leave from redesign: the normal mode to return to, and the opacities expected from it. The
// two objects are there because one of the modes treats them differently.
struct LeaveCase {
    const char* name;
    int outside;
    int desk;      // both stood at 150 in redesign
    int toy;        // a timed pet toy
    int guests;     // -1: not told
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }


class EditLeaveRedesign : public EditModes, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving has no mode argument. It has to take the looks from the normal mode stored before
// redesign was entered, which this test sets for each row.
TEST_P(EditLeaveRedesign, LeavingGivesTheLooksOfTheLastNormalMode)
{
    const LeaveCase c = GetParam();
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    CSNGCatInnerObj* toy = put(2, 21, 0, {14, 8}, 7002);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(toy, nullptr);
    // A charge time above zero is what this test relies on to tell the toy from the table. Were
    // the data row to lose it, the DimmedKind case would no longer test two kinds.
    ASSERT_GT(toy->getObjData()->getChargeTime(), 0);
    settle();
    // Stored directly and before entering, as a switch to a normal mode from inside redesign would
    // be refused.
    cafe->setOutsideMapMode(c.outside);
    cafe->setReDesign(true);
    // 150 is neither of the opacities that the modes set, so a value of 150 after leaving means
    // untouched.
    desk->setObjOpacity(150, false);
    toy->setObjOpacity(150, false);
    // Cleared after entering, so that the guest opacity and the event check below can only come
    // from the leave.
    told = Told{};

    cafe->setReDesign(false);

    EXPECT_EQ(desk->getOpacity(), c.desk);
    EXPECT_EQ(toy->getOpacity(), c.toy);
    EXPECT_EQ(told.guestOpacity, c.guests);
    EXPECT_EQ(told.completeChecks, 1);
}

// DimmedKind dims the table to 75 but brings the timed toy back to 255. NoHud leaves both at 150
// and tells the guests nothing, although switching to mode 5 by setMapMode sets 255: leaving does
// not simply repeat the switch.
INSTANTIATE_TEST_SUITE_P(Modes, EditLeaveRedesign,
                         ::testing::Values(LeaveCase{"Plain", 0, 255, 255, 255}, LeaveCase{"Dimmed", 1, 75, 75, 75},
                                           LeaveCase{"DimmedKind", 2, 75, 255, 75},
                                           LeaveCase{"NoHud", 5, 150, 150, -1}),
                         [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

// Storing a put type doubles as the way into redesign. The HUD field still at -1 after kPutNone
// shows that no entry was begun, not merely that the flag ended up down.
TEST_F(EditModes, APutTypeEntersRedesignUnlessItIsNone)
{
    worldApi().VAZPanZoomLayer.setPutType(VAZPanZoomLayer::kPutNone);
    EXPECT_FALSE(cafe->getReDesign());
    EXPECT_EQ(told.hudShown, -1);

    worldApi().VAZPanZoomLayer.setPutType(VAZPanZoomLayer::kPutBought);
    EXPECT_TRUE(cafe->getReDesign());
    EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutBought);
    EXPECT_EQ(told.redesignBar, 1);

    // Already in redesign: the type is only stored.
    told = Told{};
    worldApi().VAZPanZoomLayer.setPutType(VAZPanZoomLayer::kPutInventory);
    EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutInventory);
    EXPECT_EQ(told.redesignBar, -1);
}

// --- long press ------------------------------------------------------------------------------

TEST_F(EditModes, AFingerRestingOnATableLiftsItAtTheSecondTick)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    // Taken after settle(), when the table stands where the finger will look for it.
    const Point over = windowPointOf(desk);

    fingersDown({1}, {over});
    EXPECT_EQ(cafe->getLongPressObject(), desk);
    EXPECT_TRUE(tickScheduled());
    // An interior object is timed by ticks of 1.0 s. After 1.5 s one tick has counted 1.0, below
    // the 1.6 s needed.
    seconds(1.5f);
    EXPECT_FALSE(cafe->getReDesign()) << "the first tick at 1.0 s is short of 1.6 s";
    EXPECT_EQ(cafe->getLongPressObject(), desk);
    // Brings the total to 2.1 s, just past the second tick. The press has then counted 2.0 s,
    // which exceeds 1.6, so the lift comes at about 2.0 s and not at 1.6.
    seconds(0.6f);

    EXPECT_TRUE(cafe->getReDesign());
    EXPECT_EQ(cafe->getSelectObject(), desk);
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_EQ(told.checkBtn, 1) << "the placement bar's confirm button follows the check";
    EXPECT_EQ(told.redesignBar, 1);
    ASSERT_NE(cafe->getSelectObjectCopy(), nullptr);
    EXPECT_TRUE(cafe->getSelectObjectCopy()->isVisible());
    // The copy starts on the tile of the object it stands for, so a lift without any move leaves
    // the place unchanged.
    EXPECT_EQ(cafe->getSelectObjectCopy()->getPosition(), cafe->getLocationFromTilePos({10, 5}));
    // The press has ended by itself at the lift while the finger is still down. Otherwise the
    // timer would go on during the placement.
    EXPECT_EQ(cafe->getLongPressObject(), nullptr);
    EXPECT_FALSE(tickScheduled());
    fingersUp({1}, {over});
}

TEST_F(EditModes, AFingerThatEndsOrIsCancelledNeverLiftsTheObject)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    const Point over = windowPointOf(desk);
    // Both ways a finger can go must give up the press. The second round also shows that the first
    // left the view ready to follow the same object again.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ended");
        fingersDown({1}, {over});
        ASSERT_EQ(cafe->getLongPressObject(), desk);
        // Long enough for one tick, so there is counted time to throw away. The two seconds after
        // the finger has gone would bring further ticks if the timer had survived.
        seconds(1.2f);
        if (cancelled)
            engine::TouchDispatcher::instance().handleTouchesCancelled({1}, toView({over}));
        else
            fingersUp({1}, {over});
        EXPECT_EQ(cafe->getLongPressObject(), nullptr);
        EXPECT_FALSE(tickScheduled());
        seconds(2);
        EXPECT_FALSE(cafe->getReDesign());
        EXPECT_EQ(cafe->getSelectObject(), nullptr);
    }
}

// The piece is accepted as the followed object when the press starts. It is the tick that declines
// to count, so the time stays 0 through all five seconds.
TEST_F(EditModes, ALongPressOnALandmarkPieceNeverOpensRedesign)
{
    CSNGCatInnerObj* piece = put(76, 1, 0, {12, 12}, 7003);
    ASSERT_NE(piece, nullptr);
    settle();
    cafe->startLongPress(piece, nullptr, touchOver(windowPointOf(piece)));
    ASSERT_EQ(cafe->getLongPressObject(), piece);
    seconds(5);
    EXPECT_FALSE(cafe->getReDesign());
    EXPECT_FLOAT_EQ(cafe->getLongPressTime(), 0) << "the tick does not count on a landmark piece";
}

TEST_F(EditModes, TheLongPressFollowsOneObjectOnly)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    CSNGCatInnerObj* chair = put(11, 1, 0, {10, 8}, 7002);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(chair, nullptr);
    settle();
    engine::Touch* touch = touchOver(windowPointOf(desk));

    cafe->startLongPress(desk, nullptr, touch);
    // Just past the tick at 1.0 s, so the held time is above zero and a restart would be visible.
    seconds(1.1f);
    const float held = cafe->getLongPressTime();
    EXPECT_GT(held, 0);
    // The same object again (the finger moved on it) keeps the time running.
    cafe->startLongPress(desk, nullptr, touch);
    // Exact equality is right here: no frame runs between the two reads, so the value may differ
    // only if the second call reset it.
    EXPECT_EQ(cafe->getLongPressTime(), held);
    EXPECT_TRUE(tickScheduled());
    // Nothing under the finger changes nothing either.
    cafe->startLongPress(nullptr, nullptr, touch);
    EXPECT_EQ(cafe->getLongPressObject(), desk);

    // A different object ends the press instead of taking it over: this call drops the table and
    // its timer, and the chair does not become the followed object.
    cafe->startLongPress(chair, nullptr, touch);
    EXPECT_EQ(cafe->getLongPressObject(), nullptr);
    EXPECT_EQ(cafe->getLongPressTime(), 0);
    EXPECT_FALSE(tickScheduled());
}

TEST_F(EditModes, TheLongPressIsNotTrackedWhereItMayNotStart)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    engine::Touch* touch = touchOver(windowPointOf(desk));

    cafe->setReDesignFlag(true);
    cafe->startLongPress(desk, nullptr, touch);
    EXPECT_EQ(cafe->getLongPressObject(), nullptr) << "in redesign";
    // Lowered again before the next check, or the refusal on a friend's map could be owed to
    // redesign.
    cafe->setReDesignFlag(false);

    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    cafe->startLongPress(desk, nullptr, touch);
    EXPECT_EQ(cafe->getLongPressObject(), nullptr) << "on a friend's map";
    EXPECT_FALSE(tickScheduled());
}

TEST_F(EditModes, AnOutsideObjectIsTimedEveryTenthButAnObstacleNotAtAll)
{
    // Stand-ins for two outside objects: a building and an obstacle.
    engine::Node* building = engine::Node::create();
    engine::Node* obstacle = engine::Node::create();
    // The view learns what an outside node is through this link, so plain nodes are enough. The
    // obstacle is described as type 57 and any other node as 62.
    outsideApi().CSNGCatOutObj.describePutObject.link([obstacle](engine::Node* node, PutObjectSelection& out) {
        out.dataType = node == obstacle ? 57 : 62;
        return true;
    });
    engine::Touch* touch = touchOver({400, 240});

    cafe->startLongPress(nullptr, obstacle, touch);
    EXPECT_EQ(cafe->getLongPressOutObject(), nullptr);
    EXPECT_FALSE(tickScheduled());

    cafe->startLongPress(nullptr, building, touch);
    EXPECT_EQ(cafe->getLongPressOutObject(), building);
    // Ticks of a tenth count about 0.5 by now. The tolerance of 0.11 allows the last tick to fall
    // on either side of the final frame.
    seconds(0.5f);
    EXPECT_NEAR(cafe->getLongPressTime(), 0.5f, 0.11f) << "an interior object would not have ticked yet";
    // Has to drop the outside object and stop its timer together, since a timer left behind would
    // tick without an object.
    cafe->clearLongPress();
    EXPECT_EQ(cafe->getLongPressOutObject(), nullptr);
    EXPECT_FALSE(tickScheduled());
}

// --- multi-selection -------------------------------------------------------------------------

TEST_F(EditModes, SelectingTwiceUnselectsAndClearingDropsEveryOutline)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    CSNGCatInnerObj* chair = put(11, 1, 0, {10, 8}, 7002);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(chair, nullptr);
    settle();

    cafe->SelectObjsArrayInsert(desk);
    cafe->SelectObjsArrayInsert(chair);
    ASSERT_EQ(cafe->getSelectObjs().size(), 2u);
    EXPECT_NE(desk->getStroke(), nullptr);
    EXPECT_NE(chair->getStroke(), nullptr);

    // The insert works as a toggle: a second call with the same object removes it and its outline,
    // and the chair's place in the selection is kept.
    cafe->SelectObjsArrayInsert(desk);
    // An ASSERT because the next line indexes the vector and would read past its end if it were
    // empty.
    ASSERT_EQ(cafe->getSelectObjs().size(), 1u);
    EXPECT_EQ(cafe->getSelectObjs()[0].get(), chair);
    EXPECT_EQ(desk->getStroke(), nullptr);

    cafe->SelectObjsArrayDelete_all();
    EXPECT_TRUE(cafe->getSelectObjs().empty());
    EXPECT_EQ(chair->getStroke(), nullptr);
}

TEST_F(EditModes, DeletingTheSelectionTakesEveryObjectOffTheMap)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    CSNGCatInnerObj* chair = put(11, 1, 0, {10, 8}, 7002);
    CSNGCatInnerObj* toy = put(2, 22, 0, {14, 8}, 7003);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(toy, nullptr);
    settle();
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    // Proves that the table blocked its tile before, so the free tile at the end is the result of
    // the deletion.
    ASSERT_EQ(grid->getTileState({10, 5}), CZQPathFinder::kBlocked);
    // Deleting may let go of the last reference held by the map. These references keep the three
    // objects alive for the checks that follow.
    const engine::RefPtr<CSNGCatInnerObj> keep[] = {engine::RefPtr<CSNGCatInnerObj>(desk),
                                                    engine::RefPtr<CSNGCatInnerObj>(chair),
                                                    engine::RefPtr<CSNGCatInnerObj>(toy)};
    for (const auto& object : keep)
        cafe->SelectObjsArrayInsert(object.get());

    cafe->DeleteObject_SelectAll();

    EXPECT_TRUE(cafe->getSelectObjs().empty());
    for (const auto& object : keep) {
        SCOPED_TRACE(object->getObjInfo()->getObjsId());
        EXPECT_EQ(objects->getInnerObj_atId(static_cast<int>(object->getObjInfo()->getObjsId())), nullptr);
        EXPECT_EQ(object->getParent(), nullptr);
        EXPECT_EQ(object->getStroke(), nullptr);
        // The depth list holds bare node pointers to compare, so an entry left for a deleted
        // object would point at something no longer on the map.
        for (const ZSortData& entry : cafe->getDepthList())
            EXPECT_NE(entry.node, object.get());
    }
    EXPECT_EQ(objects->getAttractionObjects().get(7003), nullptr) << "the pet toy left the attraction list";
    EXPECT_EQ(grid->getTileState({10, 5}), CZQPathFinder::kFree) << "the path grid was fed again";
}

// --- placement reset and the door rule -------------------------------------------------------

TEST_F(EditModes, ThePlacementResetForgetsEveryPickAndItsHelpers)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    for (int tag : {VAZPanZoomLayer::kTagMovingCopy, VAZPanZoomLayer::kTagPickedUnbatched,
                    VAZPanZoomLayer::kTagPiecePlaceholder})
        cafe->addChild(engine::Node::create(), 0, tag);
    // A second child with the same tag. getChildByTag() gives one match at a time, so it returns
    // null below only if the reset removed both placeholders and did not stop at the first.
    cafe->addChild(engine::Node::create(), 0, VAZPanZoomLayer::kTagPiecePlaceholder);
    cafe->setSelectObject(desk);
    cafe->setSelectOutObject(engine::Node::create());
    cafe->setBeforeInstallObject(desk);
    cafe->setBeforeInstallOutObject(engine::Node::create());
    cafe->setSelectObjPos({10, 5});
    cafe->setPlacementActive(true);

    // Despite its name this resets the placement: picks, helpers, position and flag go, while the
    // table that was picked remains a child of the cafe.
    EXPECT_TRUE(cafe->DeleteObject());

    for (int tag : {VAZPanZoomLayer::kTagMovingCopy, VAZPanZoomLayer::kTagPickedUnbatched,
                    VAZPanZoomLayer::kTagPiecePlaceholder})
        EXPECT_EQ(cafe->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_EQ(cafe->getSelectOutObject(), nullptr);
    EXPECT_EQ(cafe->getBeforeInstallObject(), nullptr);
    EXPECT_EQ(cafe->getBeforeInstallOutObject(), nullptr);
    EXPECT_EQ(cafe->getSelectObjPos(), Point());
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getSelectObjectCopy(), nullptr);
    EXPECT_EQ(desk->getParent(), cafe) << "the picked object itself stays";
}

// Shared by the placement and the purchase suites. The door count is the one after the placement,
// so the purchase suite starts from one less.
struct DoorCase {
    const char* name;
    int type;
    int doors;  // the player's doors after the placement
    bool removed;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }


class EditDoorRule : public EditModes, public ::testing::WithParamInterface<DoorCase> {};

// Calls the rule directly with the count already set, leaving the purchase and its server answer
// to the suite after it.
TEST_P(EditDoorRule, ASecondDoorLeavesTheMapAtOnce)
{
    const DoorCase c = GetParam();
    CSNGCatInnerObj* placed = c.type == 14 ? put(14, 1, 0, {1, 9}, 7001) : put(c.type, 1, 0, {10, 5}, 7001);
    ASSERT_NE(placed, nullptr);
    settle();
    // The object may have left the map when its parent is read below, so the test holds a
    // reference of its own.
    const engine::RefPtr<CSNGCatInnerObj> keep(placed);
    user->setDoorCount(static_cast<uint8_t>(c.doors));
    cafe->setSelectObject(placed);
    cafe->setPlacementActive(true);

    worldApi().VAZPanZoomLayer.SetPutObjectPanLayer(placed);

    // Comparing \"is gone\" with the expected outcome lets the same four lines check a kept and a
    // removed object.
    EXPECT_EQ(objects->getInnerObj_atId(7001) == nullptr, c.removed);
    EXPECT_EQ(placed->getParent() == nullptr, c.removed);
    EXPECT_EQ(cafe->getSelectObject() == nullptr, c.removed);
    EXPECT_EQ(cafe->getPlacementActive(), !c.removed);
}

// The third row has two doors but places a table, which stays: the count alone does not remove
// anything, the placed object must be a door as well.
INSTANTIATE_TEST_SUITE_P(Placed, EditDoorRule,
                         ::testing::Values(DoorCase{"FirstDoor", 14, 1, false}, DoorCase{"SecondDoor", 14, 2, true},
                                           DoorCase{"TableWithTwoDoors", 10, 2, false}),
                         [](const ::testing::TestParamInfo<DoorCase>& p) { return std::string(p.param.name); });

// The purchase of a door, answered by the local game server, ends in the door rule.
class EditDoorPurchase : public EditModes, public ::testing::WithParamInterface<DoorCase> {
protected:
    void TearDown() override
    {
        // The shared client goes first, while the fixture that its answers act on still stands.
        AsyncHttpClient::destroyInstance();
        EditModes::TearDown();
    }
};

TEST_P(EditDoorPurchase, TheAnsweredPurchaseCountsTheDoorAndKeepsOnlyTheFirst)
{
    const DoorCase c = GetParam();
    startServer();
    // One less than expected at the end, because the answer adds the new door. SecondDoor begins
    // with 1 and must reach 2.
    user->setDoorCount(static_cast<uint8_t>(c.doors - 1));
    // Put under a temporary id, as the server has not named the object yet. The answer has to
    // replace this id, which is checked below.
    CSNGCatInnerObj* door = put(14, 1, 0, {1, 9}, CSNGCatInnerObjMgr::kFirstTempId);
    ASSERT_NE(door, nullptr);
    settle();
    const engine::RefPtr<CSNGCatInnerObj> keep(door);
    cafe->setSelectObject(door);

    ASSERT_TRUE(door->ServerPostBuyObject());
    // This only shows that the request reached the server. The answer is still to be taken in by
    // frames on this thread.
    ASSERT_TRUE(server.waitForRequests("incafe_objs/create_incafe_obj", 1, std::chrono::seconds(3)));
    // Each round runs a frame and then sleeps 5 ms to give the network side time. The limit of 40
    // rounds makes a lost answer fail the expectations instead of hanging the test.
    for (int i = 0; i < 40 && AsyncHttpClient::getInstance()->getRequestsInFlight() > 0; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Leaves room for work still due after the number of requests in flight has dropped to zero.
    frames(2);

    // Holds for the removed door too: in the SecondDoor row the count is 2 although that door has
    // left the view.
    EXPECT_EQ(user->getDoorCount(), c.doors);
    EXPECT_NE(door->getObjInfo()->getObjsId(), static_cast<uint32_t>(CSNGCatInnerObjMgr::kFirstTempId))
        << "the server named the door";
    EXPECT_EQ(door->getParent() == nullptr, c.removed);
    EXPECT_EQ(cafe->getSelectObject() == nullptr, c.removed);
}

INSTANTIATE_TEST_SUITE_P(Bought, EditDoorPurchase,
                         ::testing::Values(DoorCase{"FirstDoor", 14, 1, false}, DoorCase{"SecondDoor", 14, 2, true}),
                         [](const ::testing::TestParamInfo<DoorCase>& p) { return std::string(p.param.name); });

// --- whole floor or walls --------------------------------------------------------------------

struct PriceCase {
    const char* name;
    int width, height;
    int type, subtype;   // the bought look (the cafe's own is wall 1 and floor 1)
    int cash, gold;      // its row's prices
    int mode;            // the redesign mode
    int putType;
    int price;
    // The currency is an output of its own beside the price, since a price of 0 can come with
    // either value.
    bool isCash;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }


class EditWholeLookPrice : public EditModes, public ::testing::WithParamInterface<PriceCase> {
protected:
    void SetUp() override
    {
        // The size must be known before the base SetUp, which makes the cafe. Set afterwards it
        // would come too late for the wall pieces to be counted.
        mapWidth = GetParam().width;
        mapHeight = GetParam().height;
        EditModes::SetUp();
    }
};

TEST_P(EditWholeLookPrice, PricesTheDifferingPiecesOrTheWholeFloor)
{
    const PriceCase c = GetParam();
    // Off the walls, so that no piece of the cafe's own gives way to it.
    CSNGCatInnerObj* bought = put(c.type, c.subtype, 0, {5, 5}, 7001);
    ASSERT_NE(bought, nullptr);
    // Bought and in the hand, not filed on the layer: only the cafe's own pieces count.
    const engine::RefPtr<CSNGCatInnerObj> keep(bought);
    objects->removeObject(7001);
    ObjData* row = bought->getObjData();
    ASSERT_NE(row, nullptr);
    // Kept to be put back at the end. Only EXPECTs may stand between the change and the restoring
    // lines, as a failing ASSERT would return early and leave the altered prices to later tests.
    const uint16_t cash = row->getCash();
    const int32_t gold = row->getGold();
    row->setCash(static_cast<uint16_t>(c.cash));
    row->setGold(c.gold);
    cafe->setReDesignFlag(true);
    cafe->setRedesignMapMode(c.mode);
    cafe->setPutType(static_cast<uint8_t>(c.putType));
    cafe->setSelectObject(bought);

    // Starts as the opposite of the expected value, so a call that never writes its output fails
    // the check.
    bool isCash = !c.isCash;
    EXPECT_EQ(cafe->getAllbuy_Price(isCash), c.price);
    EXPECT_EQ(isCash, c.isCash);
    // The table is shared by the tests of this binary.
    row->setCash(cash);
    row->setGold(gold);
}

// Walls are priced per piece and floors once: 18 pieces at 50 gold give 900, a floor at 300 stays
// 300. With the cap, 20 / 2 - 1 is 9, twice that is 18, and 18 x 2 ribbons give 36 instead of 46
// for 23 pieces. The cafe's own look costs 0 but still reports cash from its row, while the cases
// that do not qualify report 0 and false.
INSTANTIATE_TEST_SUITE_P(
    Looks, EditWholeLookPrice,
    ::testing::Values(
        // 18 differing wall pieces on a 20 x 20 cafe, at 2 ribbons each.
        PriceCase{"WallsForCash", 20, 20, 12, 2, 2, 0, 4, 2, 36, true},
        // 23 differ on a 20 x 30 cafe; the price counts 2 x (20 / 2 - 1) of them.
        PriceCase{"WallsCappedByTheWidth", 20, 30, 12, 2, 2, 0, 4, 2, 36, true},
        PriceCase{"WallsForGold", 20, 20, 12, 2, 0, 50, 4, 2, 900, false},
        PriceCase{"WallsOfTheCafesOwnLook", 20, 20, 12, 1, 2, 0, 4, 2, 0, true},
        PriceCase{"FloorOnceForCash", 20, 20, 13, 2, 7, 0, 4, 2, 7, true},
        PriceCase{"FloorOnceForGold", 20, 20, 13, 2, 0, 300, 4, 2, 300, false},
        PriceCase{"NotInTheExchangeMode", 20, 20, 12, 2, 2, 0, 3, 2, 0, false},
        PriceCase{"NotABoughtObject", 20, 20, 12, 2, 2, 0, 4, 1, 0, false},
        PriceCase{"OtherKindsAreFree", 20, 20, 10, 1, 2, 300, 4, 2, 0, false}),
    [](const ::testing::TestParamInfo<PriceCase>& p) { return std::string(p.param.name); });

TEST_F(EditModes, NoPickNoPrice)
{
    cafe->setReDesignFlag(true);
    cafe->setRedesignMapMode(4);
    cafe->setPutType(VAZPanZoomLayer::kPutBought);
    // Starts true so that the false below must have been written by the call, even with nothing
    // picked.
    bool isCash = true;
    EXPECT_EQ(cafe->getAllbuy_Price(isCash), 0);
    EXPECT_FALSE(isCash);
}

TEST_F(EditModes, BuyingTheLookForAllWallsRestylesThemAndEndsThePlacement)
{
    // Receives the Java side that was installed before. It is handed back at the end, so later
    // tests do not talk to the recorder.
    std::unique_ptr<engine::JavaSide> previous;
    engine::RecordingJavaSide* java = testsupport::installConnectedJavaSide(previous);
    CZQOrvaneLog::instance().reset();
    CSNGCatInnerObj* bought = put(12, 2, 0, {1, 5}, 7001);
    ASSERT_NE(bought, nullptr);
    settle();
    const engine::RefPtr<CSNGCatInnerObj> keep(bought);
    CSNGBaseMapMgr* map = cafe->getMapMgr();
    // There must be differing pieces beforehand, or the count of 0 after the purchase would prove
    // nothing.
    ASSERT_GT(map->getDifferentObjectCount(12, 2, 0), 0);
    cafe->setReDesignFlag(true);
    cafe->setRedesignMapMode(4);
    cafe->setPutType(VAZPanZoomLayer::kPutBought);
    cafe->setSelectObject(bought);
    cafe->setPlacementActive(true);

    worldApi().VAZPanZoomLayer.AllBuyObjs();

    EXPECT_EQ(layer->getMapInfo()->getWallSubType(), 2);
    EXPECT_EQ(map->getDifferentObjectCount(12, 2, 0), 0) << "every wall piece has the new look";
    // The bought piece only carried the look. Once the walls have taken it over, the piece leaves
    // both the view and the object list.
    EXPECT_EQ(bought->getParent(), nullptr);
    EXPECT_EQ(objects->getInnerObj_atId(7001), nullptr);
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutNone);
    int records = 0;
    // Looks through every string argument of the recorded calls, percent-decoded first because the
    // record is sent encoded. Arguments of another type make get_if return null and are skipped.
    // The text searched for carries the bought type 12, subtype 2 and the 0 passed to put().
    for (const auto& call : java->callsTo(kEngineHelperClass, "SendPetLog"))
        for (const engine::JavaValue& v : call.args)
            if (const auto* text = std::get_if<std::string>(&v)) {
                const std::string record = testsupport::percentDecoded(*text, true);
                if (record.find("T:12 S:2 F:0 Name:") != std::string::npos)
                    ++records;
            }
    EXPECT_EQ(records, 1) << "one analytics record of the change";
    engine::setJavaSide(std::move(previous));
}

// What other subsystems ask of the shown view and its map through the world's links.
TEST_F(EditModes, TheWorldLinksReachTheShownViewAndItsMap)
{
    // The pick is held as a take-out holds it, and let go.
    auto& shownView = worldApi().VAZPanZoomLayer;
    // Holding the pick is visible as the placement flag, which the link sets and clears without
    // any object being picked.
    shownView.setSelectObjectHeld(true);
    EXPECT_TRUE(cafe->getPlacementActive());
    shownView.setSelectObjectHeld(false);
    EXPECT_FALSE(cafe->getPlacementActive());

    // Pets and guests come back from redesign, not go into it.
    std::vector<bool> resets;
    int defaults = 0;
    guestsApi().CZQGuestMgr.reset.link([&resets](bool on) { resets.push_back(on); });
    guestsApi().CZQGuestMgr.CreateDefaultGuests.link([&defaults] { ++defaults; });
    // A vector of the arguments is compared, so the reset must come exactly once and with true,
    // followed or preceded by one creation of the default guests.
    shownView.AllPetStateChange();
    EXPECT_EQ(resets, std::vector<bool>{true});
    EXPECT_EQ(defaults, 1);

    // The expansion record of the shown cafe's layer 0.
    CBaseMapInfo* record = cafe->getMainMapLayer()->getMapInfo();
    ASSERT_NE(record, nullptr);
    // The two times differ, so a link that mixed up the fields would be caught. The expand flag is
    // set as a number and comes back as a bool.
    record->setServerTime(1700000000);
    record->setExpansionTime(1699996400);
    record->setisExpand(1);
    const std::optional<MapExpandInfo> info = worldApi().CBaseMapInfo.getMapInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->serverTime, 1700000000u);
    EXPECT_EQ(info->expansionTime, 1699996400u);
    EXPECT_TRUE(info->isExpand);
    // Kept for last, since the link finds the record through the shown map. The record itself
    // still exists, but without a shown cafe it cannot be reached.
    CSNGBaseMapMgr::setShown(nullptr);
    EXPECT_FALSE(worldApi().CBaseMapInfo.getMapInfo().has_value()) << "no shown cafe, no record";
}

// The guidance arrow goes through the view and its map to the first placed object of the asked
// type; an absent type leaves it with its caller.
TEST_F(EditModes, TheGuidanceArrowLandsOnTheAskedSystemObject)
{
    put(10, 1, 0, {10, 5}, 7001);
    CSNGCatInnerObj* counter = put(4, 1, 0, {12, 5}, 7002);
    ASSERT_NE(counter, nullptr);
    engine::RefPtr<CZQBaseSprite> arrow(new CZQBaseSprite());
    // Gives up the reference that came with new, leaving the RefPtr as the arrow's holder. The
    // arrow thus survives the failed call, after which it has no parent.
    arrow->release();
    EXPECT_FALSE(worldApi().VAZPanZoomLayer.setSystemNavi(5, 0, arrow.get(), 0)) << "no fridge on the map";
    EXPECT_EQ(arrow->getParent(), nullptr);
    // Type 4 is the counter, put after a table, so the search must go by type and not take the
    // first object on the map. The arrow becomes a child of the found object under the guide tag.
    EXPECT_TRUE(worldApi().VAZPanZoomLayer.setSystemNavi(4, 0, arrow.get(), 0));
    EXPECT_EQ(counter->getChildByTag(CSNGCatInnerObj::kTagGuideArrow), arrow.get());
}

TEST_F(EditModes, TheFirstLayersObjectsAreFoundByTheirId)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    CSNGCatInnerObj* chair = put(11, 1, 0, {10, 8}, 7002);
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(cafe->getInnerObj_atKey(7001), desk);
    EXPECT_EQ(cafe->getInnerObj_atKey(7002), chair);
    // An id that was never put gives null, so callers can use the result as a test for presence.
    EXPECT_EQ(cafe->getInnerObj_atKey(7003), nullptr);
}

} // namespace
} // namespace edittest
