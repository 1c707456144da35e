// The world view's own touch handling through the real touch dispatcher: the pan of the map with
// its bounds and its flick, the fingers a window or the input lock holds, the drag of a picked
// object in redesign (bounds, edge scroll, a chair turning to its desk, a wall hanging going over
// to the other wall), a cancelled touch, the taps that place a pick, and the pick-type list.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "EditFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "engine/render/RenderTexture.h"
#include "ui/CZQWndControler.h"

namespace edittest {
namespace {

using engine::Point;

constexpr Point kCentre{400, 240};
const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kRed{255, 0, 0};

class EditTouch : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        if (HasFatalFailure())
            return;
        hudApi().CSNGPutObjectWnd.setCheckBtn.link([this](bool on) { checkBtn = on; });
    }

    void TearDown() override
    {
        if (controller) {
            controller->release();
            controller = nullptr;
        }
        EditTest::TearDown();
    }

    // One finger down, along the points, and up at the last one.
    void stroke(const std::vector<Point>& points)
    {
        fingersDown({1}, {points.front()});
        for (std::size_t i = 1; i < points.size(); ++i)
            fingersMove({1}, {points[i]});
        fingersUp({1}, {points.back()});
    }

    // Moves the view so that the object stands in the middle of the window.
    void centreOn(const engine::Node* object) { cafe->setPosition(cafe->getPosition() + kCentre - windowPointOf(object)); }

    // The layer point whose drag tile is `tile`: the middle of the diamond of the tile one further
    // on both axes (the inverse tile maths subtracts one on both).
    Point dropPointFor(Point tile) const
    {
        const float halfTile = cafe->getTileMap()->getTileSize().height / 2;
        return cafe->getLocationFromTilePos(tile + Point{1, 1}) + Point{0, halfTile};
    }

    // In redesign, a finger down on the object picks it; the window point that drops it on `tile`.
    Point pickAndAim(CSNGCatInnerObj* object, Point tile)
    {
        centreOn(object);
        cafe->setReDesign(true);
        fingersDown({1}, {kCentre});
        EXPECT_EQ(cafe->getSelectObject(), object);
        EXPECT_TRUE(cafe->getObjectDragging());
        return kCentre + dropPointFor(tile) - cafe->getLocationFromTilePos(object->getObjInfo()->getMapPos());
    }

    // A window controller that holds no windows, only its touch flag.
    void makeController()
    {
        ASSERT_EQ(CZQWndControler::sharedUIController(), nullptr);
        controller = new CZQWndControler();
        ASSERT_EQ(CZQWndControler::sharedUIController(), controller);
    }

    std::optional<bool> checkBtn;
    CZQWndControler* controller = nullptr;
};

// --- panning ---------------------------------------------------------------------------------

TEST_F(EditTouch, APanMovesTheMapAndCountsOnlyPastFivePointsFromWhereTheTouchBegan)
{
    // The view stands away from the origin: the count is of the movement, not of the position.
    ASSERT_GT(cafe->getPosition().x, 5.0f);
    fingersDown({1}, {kCentre});
    fingersMove({1}, {kCentre + Point{3, -2}});
    EXPECT_EQ(cafe->getPosition(), kCentre + Point(3, -2));
    EXPECT_FALSE(cafe->getMapMoved());
    fingersMove({1}, {kCentre + Point{6, -2}});
    EXPECT_EQ(cafe->getPosition(), kCentre + Point(6, -2));
    EXPECT_TRUE(cafe->getMapMoved());
    fingersUp({1}, {kCentre + Point{6, -2}});
}

struct PanBoundCase {
    const char* name;
    float scale;
    Point from;  // the view's position
    Point step;  // the finger's move
    Point to;    // where the view ends
};

class EditTouchPanBounds : public EditTouch, public ::testing::WithParamInterface<PanBoundCase> {};

// The layer stays strictly inside +-3000 x +-2000 times the scale.
TEST_P(EditTouchPanBounds, APanThatWouldLeaveTheWorldDoesNotMove)
{
    const PanBoundCase& c = GetParam();
    cafe->setScale(c.scale);
    cafe->setPosition(c.from);
    stroke({kCentre, kCentre + c.step});
    EXPECT_EQ(cafe->getPosition(), c.to) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pans, EditTouchPanBounds,
    ::testing::Values(PanBoundCase{"inside", 1, {2970, 0}, {20, 0}, {2990, 0}},
                      PanBoundCase{"onto the right bound", 1, {2980, 0}, {20, 0}, {2980, 0}},
                      PanBoundCase{"below the bottom bound", 1, {0, -1990}, {0, -20}, {0, -1990}},
                      PanBoundCase{"a smaller scale, a smaller world", 0.8f, {2390, 0}, {20, 0}, {2390, 0}},
                      PanBoundCase{"a smaller scale, inside", 0.8f, {2370, 0}, {20, 0}, {2390, 0}}));

TEST_F(EditTouch, TwoFingersOutsideRedesignLeaveTheMapToThePinch)
{
    // Both fingers slide 50 up: the pan-and-zoom base moves the layer by the fingers' centre, and
    // the world view adds nothing.
    fingersDown({1, 2}, {{300, 200}, {500, 200}});
    fingersMove({1, 2}, {{300, 250}, {500, 250}});
    EXPECT_EQ(cafe->getPosition(), kCentre + Point(0, 50));
    EXPECT_FALSE(cafe->getMapMoved());
    fingersUp({1, 2}, {{300, 250}, {500, 250}});
    EXPECT_FALSE(cafe->getFlickActive());
    EXPECT_EQ(cafe->gettouches().size(), 0u);
}

struct FlickCase {
    const char* name;
    std::vector<Point> moves;     // finger points after the first at the window's centre
    std::optional<float> speed;   // none: no flick
    Point direction;
};

class EditTouchFlick : public EditTouch, public ::testing::WithParamInterface<FlickCase> {};

// The flick takes the last pan step: its length in whole points is the speed, its larger part
// one step per frame.
TEST_P(EditTouchFlick, ReleasingAPanStartsAFlickOfItsLastStep)
{
    const FlickCase& c = GetParam();
    std::vector<Point> points{kCentre};
    for (const Point& p : c.moves)
        points.push_back(kCentre + p);
    stroke(points);
    EXPECT_EQ(cafe->getFlickActive(), c.speed.has_value()) << c.name;
    if (!c.speed)
        return;
    EXPECT_FLOAT_EQ(cafe->getFlickSpeed(), *c.speed) << c.name;
    EXPECT_NEAR(cafe->getFlickDirection().x, c.direction.x, 1e-4) << c.name;
    EXPECT_NEAR(cafe->getFlickDirection().y, c.direction.y, 1e-4) << c.name;
    EXPECT_FALSE(cafe->getMapMoved());
}

INSTANTIATE_TEST_SUITE_P(
    Flicks, EditTouchFlick,
    ::testing::Values(FlickCase{"one fast step", {{30, 10}}, 40, {1, 1.0f / 3}},
                      FlickCase{"the last of two steps", {{10, 0}, {2, 24}}, 32, {-1.0f / 3, 1}},
                      FlickCase{"a pan of three points", {{3, 0}}, std::nullopt, {}},
                      FlickCase{"a pan that came back to rest", {{30, 0}, {30, 0}}, std::nullopt, {}}));

TEST_F(EditTouch, ACameraMoveDuringTheTouchCancelsTheFlick)
{
    fingersDown({1}, {kCentre});
    fingersMove({1}, {kCentre + Point{30, 10}});
    cafe->MoveMap(0, {5, 0});
    fingersUp({1}, {kCentre + Point{30, 10}});
    EXPECT_FALSE(cafe->getFlickActive());
    EXPECT_FALSE(cafe->getCameraMoved());
    EXPECT_FALSE(cafe->getMapMoved());
    EXPECT_FLOAT_EQ(cafe->getFlickSpeed(), 0.0f);
}

// --- touches the map does not own -----------------------------------------------------------

TEST_F(EditTouch, ATouchAWindowHoldsNeverPansAndItsEndOnlyClearsTheFlags)
{
    makeController();
    controller->setUITouch(true);
    cafe->setInputLock(true);
    stroke({kCentre, kCentre + Point{40, 0}});
    EXPECT_EQ(cafe->getPosition(), kCentre);
    EXPECT_FALSE(cafe->getInputLock());
    EXPECT_FALSE(controller->getUITouch());
    EXPECT_FALSE(cafe->getFlickActive());
}

TEST_F(EditTouch, AFingerAWindowTookAtItsEndIsNoLongerCountedDown)
{
    makeController();
    fingersDown({1}, {kCentre});
    fingersMove({1}, {kCentre + Point{40, 0}});
    EXPECT_EQ(cafe->getPosition(), kCentre + Point(40, 0));
    // The finger lifts over a window.
    controller->setUITouch(true);
    fingersUp({1}, {kCentre + Point{40, 0}});
    EXPECT_EQ(cafe->gettouches().size(), 0u);
    EXPECT_FALSE(controller->getUITouch());
    // So the next finger alone pans again.
    stroke({kCentre, kCentre + Point{0, 30}});
    EXPECT_EQ(cafe->getPosition(), kCentre + Point(40, 30));
}

// A finger resting on an object that a window takes at its end leaves no long press behind.
TEST_F(EditTouch, AFingerAWindowTookAtItsEndLiftsNothingLater)
{
    makeController();
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 8}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    const Point over = windowPointOf(desk);
    fingersDown({1}, {over});
    ASSERT_EQ(cafe->getLongPressObject(), desk);
    controller->setUITouch(true);
    fingersUp({1}, {over});
    EXPECT_EQ(cafe->getLongPressObject(), nullptr);
    frames(100);
    EXPECT_FALSE(cafe->getReDesign());
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
}

TEST_F(EditTouch, ATouchThatBeganLockedIsIgnoredToItsEnd)
{
    cafe->setInputLock(true);
    stroke({kCentre, kCentre + Point{40, 0}});
    EXPECT_EQ(cafe->getPosition(), kCentre);
    EXPECT_FALSE(cafe->getInputLock()) << "every touch end clears the lock";
    EXPECT_FALSE(cafe->getFlickActive());
    stroke({kCentre, kCentre + Point{40, 0}});
    EXPECT_EQ(cafe->getPosition(), kCentre + Point(40, 0));

    // Nor is its release a tap: a picked object whose tile a tap remembered stays picked.
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 8}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    centreOn(desk);
    cafe->setReDesign(true);
    stroke({kCentre});
    ASSERT_EQ(cafe->getSelectObjDisablePos(), Point(10, 8));
    cafe->setInputLock(true);
    stroke({kCentre + Point{0, 150}});
    EXPECT_EQ(cafe->getSelectObject(), desk);
    EXPECT_TRUE(cafe->getPlacementActive());
}

// --- dragging a picked object ------------------------------------------------------------------

struct DragCase {
    const char* name;
    int type, subtype;
    uint8_t mirror;
    Point start;
    Point target;                  // the drag tile the finger is taken to
    std::optional<Point> landed;   // none: the move is refused and the object stays
    std::optional<Point> blocker;  // a chair standing there
};

class EditTouchDrag : public EditTouch, public ::testing::WithParamInterface<DragCase> {};

TEST_P(EditTouchDrag, ThePickedObjectFollowsTheFingerWithinItsFootprintsBounds)
{
    const DragCase& c = GetParam();
    CSNGCatInnerObj* object = put(c.type, c.subtype, 0, c.start, 7001, c.mirror);
    ASSERT_NE(object, nullptr);
    if (c.blocker) {
        ASSERT_NE(put(11, 1, 0, *c.blocker, 7002), nullptr);
    }
    settle();
    const Point aim = pickAndAim(object, c.target);
    checkBtn.reset();
    fingersMove({1}, {aim});

    const Point tile = object->getObjInfo()->getMapPos();
    EXPECT_EQ(tile, c.landed.value_or(c.start)) << c.name;
    EXPECT_EQ(object->getPosition(), cafe->getLocationFromTilePos(tile)) << c.name;
    engine::Node* copy = cafe->getSelectObjectCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isVisible());
    if (!c.landed) {
        EXPECT_EQ(copy->getPosition(), cafe->getLocationFromTilePos(c.start)) << c.name << ": the copy stays too";
        EXPECT_FALSE(checkBtn.has_value()) << c.name;
    } else {
        EXPECT_TRUE(copy->getPosition().fuzzyEquals(dropPointFor(c.target), 0.01f)) << c.name;
        // The confirm button and the outline tell whether the object may stand there.
        const bool free = !c.blocker;
        ASSERT_TRUE(checkBtn.has_value()) << c.name;
        EXPECT_EQ(*checkBtn, free) << c.name;
        ASSERT_NE(cafe->getCurrentStroke(), nullptr);
        EXPECT_EQ(cafe->getCurrentStroke()->getSprite()->getColor(), free ? kGreen : kRed) << c.name;
    }
    fingersUp({1}, {aim});
    EXPECT_FALSE(copy->isVisible()) << "the copy hides when the finger lifts";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, EditTouchDrag,
    ::testing::Values(
        DragCase{"a table onto free floor", 10, 1, 0, {10, 5}, {11, 8}, Point{11, 8}, std::nullopt},
        DragCase{"a table onto a chair", 10, 1, 0, {10, 5}, {12, 8}, Point{12, 8}, Point{12, 8}},
        // A 2 x 2 footprint needs x and y above 2, and the map ends at 19.
        DragCase{"a table against the left wall", 10, 1, 0, {10, 5}, {2, 7}, std::nullopt, std::nullopt},
        DragCase{"a table against the back wall", 10, 1, 0, {10, 5}, {12, 2}, std::nullopt, std::nullopt},
        DragCase{"a table off the map", 10, 1, 0, {17, 9}, {20, 9}, std::nullopt, std::nullopt},
        // A 2 x 1 counter: unmirrored it reaches 2 back in x, mirrored 2 back in y.
        DragCase{"a counter by the left wall", 4, 1, 0, {6, 6}, {2, 6}, std::nullopt, std::nullopt},
        DragCase{"a mirrored counter by the left wall", 4, 1, 1, {6, 6}, {2, 6}, Point{2, 6}, std::nullopt}));

struct EdgeCase {
    Point at;  // window point, origin bottom left
    uint8_t dir;
};

// Near a screen edge a dragged object scrolls the map that way; back inside it stops.
TEST_F(EditTouch, ADraggedObjectScrollsTheMapFromAScreenEdge)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 8}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    pickAndAim(desk, {10, 8});
    const EdgeCase cases[] = {
        {{30, 240}, VAZPanZoomLayer::kEdgeLeft},   {{400, 240}, VAZPanZoomLayer::kEdgeNone},
        {{775, 240}, VAZPanZoomLayer::kEdgeRight}, {{400, 460}, VAZPanZoomLayer::kEdgeTop},
        {{400, 20}, VAZPanZoomLayer::kEdgeBottom}, {{60, 240}, VAZPanZoomLayer::kEdgeNone},
    };
    for (const EdgeCase& c : cases) {
        fingersMove({1}, {c.at});
        EXPECT_EQ(cafe->getEdgeScrollDir(), c.dir) << c.at.x << "," << c.at.y;
    }
    fingersMove({1}, {{775, 240}});
    const Point before = cafe->getPosition();
    frames(2);
    EXPECT_EQ(cafe->getPosition(), before - Point(2 * VAZPanZoomLayer::kEdgeScrollStep, 0));
    fingersUp({1}, {{775, 240}});
    EXPECT_EQ(cafe->getEdgeScrollDir(), VAZPanZoomLayer::kEdgeNone);
}

// The system may take a finger: its drag ends as a touch end that is no tap.
TEST_F(EditTouch, ACancelledDragLeavesNoEdgeScrollNorDragBehind)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 8}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    pickAndAim(desk, {10, 8});
    fingersMove({1}, {{30, 240}});
    ASSERT_EQ(cafe->getEdgeScrollDir(), VAZPanZoomLayer::kEdgeLeft);
    cafe->setInputLock(true);
    engine::TouchDispatcher::instance().handleTouchesCancelled({1}, toView({{30, 240}}));

    EXPECT_EQ(cafe->getEdgeScrollDir(), VAZPanZoomLayer::kEdgeNone);
    EXPECT_FALSE(cafe->getObjectDragging());
    EXPECT_FALSE(cafe->getSelectObjbegan());
    EXPECT_FALSE(cafe->getInputLock());
    EXPECT_FALSE(cafe->getSelectObjectCopy()->isVisible());
    EXPECT_EQ(cafe->gettouches().size(), 0u);
    const Point still = cafe->getPosition();
    frames(5);
    EXPECT_EQ(cafe->getPosition(), still);
    // The pick itself stays for the next touch.
    EXPECT_EQ(cafe->getSelectObject(), desk);
}

TEST_F(EditTouch, ADoorOrAFloorPieceNeitherFollowsTheFingerNorPansTheMap)
{
    struct Case {
        const char* name;
        int type;
        Point tile;
        bool onIt;  // the finger goes down on the object, or beside it
    } cases[] = {
        {"on a door", 14, {1, 8}, true},
        {"beside a door", 14, {1, 8}, false},
        {"beside a floor piece", 13, {8, 8}, false},
    };
    unsigned id = 7001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSNGCatInnerObj* object = put(c.type, 1, 0, c.tile, id++);
        ASSERT_NE(object, nullptr);
        settle();
        centreOn(object);
        cafe->setReDesign(true);
        cafe->SetSelectObject(object);
        cafe->setPlacementActive(true);
        const Point down = c.onIt ? kCentre : kCentre + Point{0, 120};
        const Point viewAt = cafe->getPosition();
        stroke({down, down + Point{96, -48}});
        EXPECT_EQ(cafe->getPosition(), viewAt);
        EXPECT_EQ(object->getObjInfo()->getMapPos(), c.tile);
        cafe->DeleteObject();
        cafe->setReDesign(false);
    }
}

// A finger beside the picked object pans the map, within the plain pan's bounds.
TEST_F(EditTouch, PanningBesideAPickedObjectKeepsToThePanBounds)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 8}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    cafe->setReDesign(true);
    cafe->setSelectObject(desk);
    cafe->setPlacementActive(true);
    const Point beside = windowPointOf(desk) + Point{0, 150};
    stroke({beside, beside + Point{20, 0}});
    EXPECT_EQ(cafe->getPosition(), kCentre + Point(20, 0));
    EXPECT_EQ(desk->getObjInfo()->getMapPos(), Point(10, 8));
    cafe->setPosition(Point{2990, 0});
    stroke({beside, beside + Point{20, 0}});
    EXPECT_EQ(cafe->getPosition(), Point(2990, 0));
}

struct ChairCase {
    const char* name;
    std::vector<Point> tables;
    std::optional<int> facing;  // none: the chair keeps its direction
};

class EditTouchChair : public EditTouch, public ::testing::WithParamInterface<ChairCase> {};

// Dropped on (10, 10), a chair faces the first table two tiles away: (10, 12), (8, 10), (10, 8),
// then (12, 10).
TEST_P(EditTouchChair, ADroppedChairTurnsToFaceATable)
{
    const ChairCase& c = GetParam();
    const uint8_t before = static_cast<uint8_t>(c.facing ? (*c.facing + 1) % 4 : 2);
    CSNGCatInnerObj* chair = put(11, 1, 0, {5, 15}, 7001, before);
    ASSERT_NE(chair, nullptr);
    unsigned id = 7100;
    for (const Point& t : c.tables)
        ASSERT_NE(put(10, 1, 0, t, id++), nullptr);
    settle();
    fingersMove({1}, {pickAndAim(chair, {10, 10})});
    ASSERT_EQ(chair->getObjInfo()->getMapPos(), Point(10, 10)) << c.name;
    const int expected = c.facing.value_or(before);
    EXPECT_EQ(chair->getObjInfo()->getMirror(), expected) << c.name;
    auto* copy = dynamic_cast<PlaceableObject*>(cafe->getSelectObjectCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getObjInfo()->getMirror(), expected) << c.name << ": the copy turns with it";
    fingersUp({1}, {kCentre});
}

INSTANTIATE_TEST_SUITE_P(
    Chairs, EditTouchChair,
    ::testing::Values(ChairCase{"tables ahead and to the right", {{10, 12}, {12, 10}}, 0},
                      ChairCase{"a table back in x", {{8, 10}}, 1},
                      ChairCase{"tables back in y and to the right", {{10, 8}, {12, 10}}, 2},
                      ChairCase{"a table to the right", {{12, 10}}, 3},
                      ChairCase{"a table three tiles away", {{10, 13}}, std::nullopt},
                      ChairCase{"no table", {}, std::nullopt}));

struct WallCase {
    const char* name;
    float dragX;  // the drag point's x in the view; the map's centre line is at 2800
    Point tile;
    uint8_t mirror;
};

class EditTouchWall : public EditTouch, public ::testing::WithParamInterface<WallCase> {};

// A clock (1 x 2) on the left wall at (2, 8) slides along its wall, and across the centre line
// goes over to the back wall, flipped, at an odd column beyond its width.
TEST_P(EditTouchWall, AWallHangingKeepsToTheWalls)
{
    const WallCase& c = GetParam();
    CSNGCatInnerObj* clock = put(15, 2, 0, {2, 8}, 7001, 0);
    ASSERT_NE(clock, nullptr);
    settle();
    pickAndAim(clock, {2, 8});
    const Point start = cafe->getLocationFromTilePos({2, 8});
    fingersMove({1}, {kCentre + Point{c.dragX - start.x, 0}});
    EXPECT_EQ(clock->getObjInfo()->getMapPos(), c.tile) << c.name;
    EXPECT_EQ(clock->getObjInfo()->getMirror(), c.mirror) << c.name;
    EXPECT_EQ(clock->isFlipX(), c.mirror != 0) << c.name;
    fingersUp({1}, {kCentre});
}

INSTANTIATE_TEST_SUITE_P(
    Walls, EditTouchWall,
    ::testing::Values(WallCase{"along its wall", 2800 - 200, {2, 7}, 0},
                      WallCase{"across the centre line to an odd column", 2800 + 140, {5, 2}, 1},
                      WallCase{"across the centre line to an even column", 2800 + 100, {2, 8}, 0},
                      WallCase{"into the corner", 2800 - 40, {2, 8}, 0}));

// --- taps on a pick ------------------------------------------------------------------------

TEST_F(EditTouch, ATapOnAPickRemembersItsTileAndATapBesideItPlacesIt)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 8}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    centreOn(desk);
    cafe->setReDesign(true);
    stroke({kCentre});
    ASSERT_EQ(cafe->getSelectObject(), desk);
    EXPECT_EQ(cafe->getSelectObjDisablePos(), Point(10, 8));
    // A tap on the object begins a drag of it: it stays picked.
    stroke({kCentre});
    EXPECT_EQ(cafe->getSelectObject(), desk);
    // A pan is no tap.
    const Point beside = kCentre + Point{0, 150};
    stroke({beside, beside + Point{40, 0}});
    EXPECT_EQ(cafe->getSelectObject(), desk);
    stroke({beside + Point{40, 0}});
    EXPECT_EQ(cafe->getSelectObject(), nullptr) << "placed where it stood";
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getSelectObjDisablePos(), Point());
    EXPECT_EQ(desk->getObjInfo()->getMapPos(), Point(10, 8));
}

// --- the pick types --------------------------------------------------------------------------

struct PickTypeCase {
    const char* name;
    std::optional<std::string> file;  // none: the file is missing
    std::vector<int> types;
    bool sizeZeroLogged;
};

class EditPickTypes : public worldtest::WorldViewTest, public ::testing::WithParamInterface<PickTypeCase> {};

TEST_P(EditPickTypes, AreReadInFileOrder)
{
    const PickTypeCase& c = GetParam();
    setSearchBuildTree(false);
    if (c.file)
        writeResource("Data/touchObjRedesign.xml", *c.file);
    std::vector<std::string> log;
    engine::LogSink previous = engine::setLogSink([&log](std::string_view line) { log.emplace_back(line); });
    view->fnObjTouchTypeRead();
    view->fnObjTouchTypeRead();  // read again, nothing doubles
    engine::setLogSink(std::move(previous));
    EXPECT_EQ(view->getPickTypeList(), c.types) << c.name;
    const bool logged =
        std::find(log.begin(), log.end(), "Script Size = 0 FileName Data/touchObjRedesign.xml") != log.end();
    EXPECT_EQ(logged, c.sizeZeroLogged) << c.name;
    for (int t : c.types)
        EXPECT_TRUE(view->isPickType(t)) << c.name;
    EXPECT_FALSE(view->isPickType(10)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, EditPickTypes,
    ::testing::Values(
        PickTypeCase{"a list", "<touchObjRedesign><TYPE SubList=\"45,39,81\"/></touchObjRedesign>", {45, 39, 81}, false},
        PickTypeCase{"blanks and a word", "<touchObjRedesign><TYPE SubList=\" 43 , x,,70\"/></touchObjRedesign>",
                     {43, 70}, false},
        PickTypeCase{"no list", "<touchObjRedesign><TYPE/></touchObjRedesign>", {}, false},
        PickTypeCase{"an empty file", "", {}, true},
        PickTypeCase{"no file", std::nullopt, {}, true}));

// The pets' loading step reads the sample list once the map is built.
TEST_F(EditTouch, LoadingThePetsReadsTheSamplePickTypes)
{
    ASSERT_TRUE(cafe->getPickTypeList().empty());
    ASSERT_TRUE(cafe->initLoadinPet());
    EXPECT_EQ(cafe->getPickTypeList(), (std::vector<int>{39, 43, 45, 70, 81}));
}

} // namespace
} // namespace edittest
