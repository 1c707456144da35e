// Tile maths of the world view on a 42 x 42 map of 64 x 32 tiles, and the tap handlers that
// decide what a finished tap on the map means.
#include <string>
#include <vector>

#include "WorldViewFixture.h"
#include "engine/input/Touch.h"
#include "world/CPanZoomInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "cafe/CafeApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "quests/QuestsApi.h"
#include "world/WorldApi.h"

using engine::Point;

namespace worldtest {
namespace {

// Gives the fixture's view a tile map, which the conversions between tiles and layer points need
// for their sizes.
class TileTest : public WorldViewTest {
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        engine::TMXTiledMap* map = writeTileMap(64, 32, 42);
        ASSERT_NE(map, nullptr);
        view->setTileMap(map);
    }

    // A finger at a point of the layer, as the view shows it at scale 1 from (400, 240).
    static engine::Touch* touchAtLayer(Point layer)
    {
        // At the start position the window's lower left corner shows the layer point (2600, 1760).
        // Touches count y from the top, so it is flipped: the layer point (2700, 1840) is (100,
        // 80) in the window and (100, 400) in the touch. This holds only while the view has not
        // been moved or scaled.
        const Point window = layer - Point{2600, 1760};
        auto* touch = new engine::Touch(1, Point{window.x, 480 - window.y});
        // The pool owns the touch, so tests use it within the same test and never delete it.
        touch->autorelease();
        return touch;
    }
};

TEST_F(TileTest, TheMapStandsAtItsOriginAndKeepsTheOffsetNegated)
{
    EXPECT_EQ(view->getTileMap()->getPosition(), VAZPanZoomLayer::kMapOrigin);
    EXPECT_EQ(view->getTileMap()->getParent(), view);
    // The offset is the map's origin with both signs turned; code that adds it to a layer point
    // gets a point relative to the map.
    EXPECT_EQ(view->getMapOffset(), (Point{-1530, -665}));
}

struct ForwardCase {
    Point tile;
    Point location;
};

class TileToLocationTest : public TileTest, public ::testing::WithParamInterface<ForwardCase> {};

// px = 32 (42 + x - y - 1), py = 16 (84 - x - y - 2); the bottom corner is (px + 32 + 1530, py + 665).
TEST_P(TileToLocationTest, BottomCornerOfTheDiamond)
{
    EXPECT_EQ(view->getLocationFromTilePos(GetParam().tile), GetParam().location);
}

// For tile (5, 9), px = 32 * 37 = 1184 and py = 16 * 68 = 1088, which gives (1184 + 1562, 1088 +
// 665) = (2746, 1753). One step in x adds 32 and takes 16 off the height; one step in y takes 32
// off and also 16 off the height. Negative tiles follow the same line without a clamp.
INSTANTIATE_TEST_SUITE_P(Tiles, TileToLocationTest,
                         ::testing::Values(ForwardCase{{0, 0}, {2874, 1977}},
                                           ForwardCase{{5, 9}, {2746, 1753}},
                                           ForwardCase{{-3, 2}, {2714, 1993}},
                                           ForwardCase{{41, 41}, {2874, 665}},
                                           ForwardCase{{1, 0}, {2906, 1961}}));

struct InverseCase {
    Point location;
    Point tile;  // getTilePosFromLocation; the touched tile is one more on both axes
};

class LocationToTileTest : public TileTest, public ::testing::WithParamInterface<InverseCase> {};

// a = v/32 - u/64, b = v/32 + u/64 with u = 2800 - X, v = 1940 - Y; floored, minus one.
TEST_P(LocationToTileTest, InverseAboutTheFixedPointAndTheTouchedTileOneFurther)
{
    const InverseCase& c = GetParam();
    EXPECT_EQ(view->getTilePosFromLocation(c.location), c.tile);
    engine::Touch* touch = touchAtLayer(c.location);
    // The same point is sent once directly and once as a touch, so the flip of y and the extra one
    // on both axes are covered together. The call also stores the layer point as the last touch
    // position.
    EXPECT_EQ(view->GetTouchedTile(touch), (c.tile + Point{1, 1}));
    EXPECT_EQ(view->gettouchPositionInLayer(), c.location);
}

// For (2700, 1840), u and v are both 100: a = 3.125 - 1.5625 = 1.56 and b = 4.69, floored to 1 and
// 4, so the tile is (0, 3). For (2900, 2000), a = -0.31 and b = -3.44 floor to -1 and -4 and give
// (-2, -5); cutting off the fraction would give (-1, -4).
INSTANTIATE_TEST_SUITE_P(Points, LocationToTileTest,
                         ::testing::Values(InverseCase{{2800, 1940}, {-1, -1}},
                                           // The location of tile (0, 0) does not lead back to it.
                                           InverseCase{{2874, 1977}, {-1, -4}},
                                           InverseCase{{2700, 1840}, {0, 3}},
                                           // Negative values floor away from zero.
                                           InverseCase{{2900, 2000}, {-2, -5}}));

// This runs on the plain fixture, whose view has no tile map. Both directions answer (0, 0) for
// whatever they are asked, so that result does not prove a real tile.
TEST_F(WorldViewTest, WithoutATileMapEveryTileIsAtTheOrigin)
{
    EXPECT_EQ(view->getLocationFromTilePos({5, 9}), (Point{0, 0}));
    EXPECT_EQ(view->getLocationFromTilePos({-3, 2}), (Point{0, 0}));
    // Nothing to divide by: no tile either.
    EXPECT_EQ(view->getTilePosFromLocation({2700, 1840}), (Point{0, 0}));
}

struct ZorderCase {
    Point tile;
    int z;
};

class PanzoomZorderTest : public WorldViewTest, public ::testing::WithParamInterface<ZorderCase> {};

TEST_P(PanzoomZorderTest, DependsOnXAlone)
{
    EXPECT_EQ(view->getPanzoomZorder(GetParam().tile), GetParam().z);
}

// The value is x + 3 where x + y is zero or more: both tiles with x = 5 give 8. The two rows whose
// sum is -1 come out one lower, x + 2. A fraction is dropped, so 2.5 gives 5.
INSTANTIATE_TEST_SUITE_P(Tiles, PanzoomZorderTest,
                         ::testing::Values(ZorderCase{{0, 0}, 3}, ZorderCase{{5, 9}, 8}, ZorderCase{{5, 0}, 8},
                                           ZorderCase{{0, -1}, 2},  // x + y = -1
                                           ZorderCase{{-2, 1}, 0}, ZorderCase{{2.5f, 0}, 5}));

// The tap handlers, with the objects, pets and guests under the finger told by the hooks.
class TapTest : public TileTest {
protected:
    void SetUp() override
    {
        TileTest::SetUp();
        // A locked view refuses object and guest taps, so the lock is opened here and closed again
        // only by the tests about it.
        view->setInputLock(false);
        object = engine::Node::create();
        outside = engine::Node::create();
        machine = engine::Node::create();
        pet = engine::Node::create();
            // The hooks read the flags at the time of the call, so a test can change a flag
            // between two taps without linking again. Most of them also write their name to calls,
            // which shows both who was asked and in which order.
            cafeApi().CSNGCatInnerObjMgr.getChoiceObject.link([this](Point) { calls.push_back("inner"); return innerHit ? object : nullptr; });
        cafeApi().CSNGCatInnerObj.IsTouchedEvent.link([this](engine::Node*, Point) { calls.push_back("inner event"); return eventTakes; });
        cafeApi().CSNGCatInnerObjMgr.getObject.link([this](int type, int subtype, int frame) -> engine::Node* {
            calls.push_back("machine " + std::to_string(type) + "," + std::to_string(subtype) + "," + std::to_string(frame));
            // One machine kind exists and the others answer null, so the icon hook must be called
            // exactly once in a full search.
            return type == 29 ? machine : nullptr;
        });
        cafeApi().CSNGCatInnerObj.fnProductIconTouch.link([this](engine::Node*, Point) { calls.push_back("icon"); return iconResult; });
        outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj.link([this](Point) { calls.push_back("outside"); return outsideHit ? outside : nullptr; });
        outsideApi().CSNGCatOutObj.IsTouchedEvent.link([this](engine::Node*, Point) { calls.push_back("outside event"); return eventTakes; });
        guestsApi().CZQGuestMgr.getSearchGuestAtTouch.link([this](Point) { calls.push_back("guest"); return guestHit; });
        guestsApi().CZQGuestMgr.isAvataTouch.link([this](Point) { calls.push_back("avatar"); return avatarHit; });
        petsApi().CZQPetMgr.getSearchPetAtIndex.link([this](int index) { return index == 7 ? pet : nullptr; });
        petsApi().CZQPet.IsTouchedEvent.link([this](engine::Node*) { calls.push_back("pet event"); });
        hudApi().CZQWndControler.ChangeStatePetinfoWnd.link([this](engine::Node*, Point) { calls.push_back("pet info"); });
        questsApi().CSNGNew_QuestMgr.setNextScenario.link([this](engine::Node*) { calls.push_back("scenario"); });
        // This one leaves no trace in calls, so the guard test can expect an empty list.
        hudApi().CZQWndControler.getPutObjectWnd.link([this] { return barShown; });
        touch = touchAtLayer({2700, 1840});
    }

    engine::Node* object = nullptr;
    engine::Node* outside = nullptr;
    engine::Node* machine = nullptr;
    engine::Node* pet = nullptr;
    engine::Touch* touch = nullptr;
    bool innerHit = false, outsideHit = false, guestHit = false, avatarHit = false, barShown = false;
    // Shared by inner and outside objects: whether the object did something with the tap.
    bool eventTakes = true;
    // Zero means that no icon was under the finger; any test that sets 1 makes the icon take the
    // tap.
    int iconResult = 0;
    std::vector<std::string> calls;
};

TEST_F(TapTest, ObjectTapGoesToTheObjectThenTheProductIconsThenOutside)
{
    innerHit = true;
    EXPECT_TRUE(view->SetSelectTouchEndedObject(touch));
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "inner event"}));

    calls.clear();
    innerHit = false;
    outsideHit = true;
    view->setSystemObjInfo(true);
    eventTakes = false;
    // The tap counts as used even though the outside object did nothing, because an object was
    // hit.
    EXPECT_TRUE(view->SetSelectTouchEndedObject(touch));
    // Every machine kind is asked in turn; the one found has no icon under the finger.
    ASSERT_EQ(calls.size(), 1u + 14u + 1u + 2u);
    EXPECT_EQ(calls[1], "machine 6,1,0");
    EXPECT_EQ(calls[3], "machine 29,1,0");
    EXPECT_EQ(calls[4], "icon");
    EXPECT_EQ(calls[15], "machine 48,1,0");
    EXPECT_EQ(calls[16], "outside");
    EXPECT_EQ(calls[17], "outside event");
    EXPECT_FALSE(view->getSystemObjInfo()) << "an object that did nothing closes the object info";
}

TEST_F(TapTest, AProductIconThatTakesTheTapEndsIt)
{
    iconResult = 1;
    // An outside object is under the finger as well, so the icon being the last call shows that
    // the search stopped there.
    outsideHit = true;
    EXPECT_TRUE(view->SetSelectTouchEndedObject(touch));
    EXPECT_EQ(calls.back(), "icon");
}

TEST_F(TapTest, ALoadingObjectTakesTheTapWithNothingDone)
{
    innerHit = true;
    // Children with these three tags mark an object that is still loading. The tap is used up, so
    // neither the object's own event nor anything behind it gets it.
    for (int tag : {101, 102, 103})
        object->addChild(engine::Node::create(), 0, tag);
    EXPECT_TRUE(view->SetSelectTouchEndedObject(touch));
    EXPECT_EQ(calls, (std::vector<std::string>{"inner"}));
}

// The object's tap advances the arrow's quest itself: the view must not advance it a second time.
TEST_F(TapTest, AScenarioTargetIsLeftToTheObjectsTap)
{
    innerHit = true;
    // A child with tag 201 marks the scenario target. The scenario hook is linked and would show
    // in the list if the view called it.
    object->addChild(engine::Node::create(), 0, 201);
    EXPECT_TRUE(view->SetSelectTouchEndedObject(touch));
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "inner event"}));
}

TEST_F(TapTest, GuardsRefuseObjectAndGuestTaps)
{
    // Both an object and a guest are under the finger, so without the guard each tap would be
    // taken.
    innerHit = guestHit = true;
    struct Guard {
        const char* name;
        std::function<void()> set;
    };
    const Guard guards[] = {
        {"input lock", [this] { view->setInputLock(true); }},
        {"redesign", [this] { view->setReDesignFlag(true); }},
        {"placement bar", [this] { barShown = true; }},
        {"icon touched", [this] { view->setIconTouched(true); }},
    };
    for (const Guard& g : guards) {
        // All guards are opened before one is set, so each round proves that a single guard is
        // enough.
        view->setInputLock(false);
        view->setReDesignFlag(false);
        view->setIconTouched(false);
        barShown = false;
        g.set();
        calls.clear();
        EXPECT_FALSE(view->SetSelectTouchEndedObject(touch)) << g.name;
        EXPECT_FALSE(view->SetSelectTouchEndedNPC(touch)) << g.name;
        // The refusal comes before any search; not even the question what lies under the finger is
        // asked.
        EXPECT_TRUE(calls.empty()) << g.name;
    }
}

TEST_F(TapTest, GuestTapBeforeTheAvatar)
{
    guestHit = true;
    EXPECT_TRUE(view->SetSelectTouchEndedNPC(touch));
    EXPECT_EQ(calls, (std::vector<std::string>{"guest"}));
    calls.clear();
    guestHit = false;
    EXPECT_FALSE(view->SetSelectTouchEndedNPC(touch));
    avatarHit = true;
    EXPECT_TRUE(view->SetSelectTouchEndedNPC(touch));
    // The list holds two taps, since it is not cleared between them: the avatar is asked only
    // after the guest search found nothing, and the refused tap asked both.
    EXPECT_EQ(calls, (std::vector<std::string>{"guest", "avatar", "guest", "avatar"}));
}

TEST_F(TapTest, PetTapTogglesThePetInfo)
{
    // Index 0 stands for no pet, so the tap is left for other handlers.
    EXPECT_FALSE(view->SetSelectTouchEndedPet(touch)) << "no pet held by the finger";
    view->setTouchedPetIndex(7);
    EXPECT_TRUE(view->SetSelectTouchEndedPet(touch));
    EXPECT_EQ(calls, (std::vector<std::string>{"pet event", "pet info"}));
    EXPECT_TRUE(view->getPetInfoShown());
    // The index is used up by the tap, so each further tap has to set it again.
    EXPECT_EQ(view->getTouchedPetIndex(), 0);
    // A second tap on the pet closes what the first opened.
    calls.clear();
    view->setTouchedPetIndex(7);
    EXPECT_TRUE(view->SetSelectTouchEndedPet(touch));
    EXPECT_EQ(calls, (std::vector<std::string>{"pet event"}));
    EXPECT_FALSE(view->getPetInfoShown());
    // A pet that is gone clears the flag.
    view->setPetInfoShown(true);
    // The hook knows only index 7, so 3 stands for a pet that has gone since the finger went down.
    // The tap is still answered with true.
    view->setTouchedPetIndex(3);
    EXPECT_TRUE(view->SetSelectTouchEndedPet(touch));
    EXPECT_FALSE(view->getPetInfoShown());
    // While input is locked the answer is the lock itself, and nothing happens.
    view->setInputLock(true);
    view->setTouchedPetIndex(7);
    calls.clear();
    // Unlike the object and guest taps, which answer false under the lock, this one answers true.
    // The pet index stays, so the held pet is not forgotten.
    EXPECT_TRUE(view->SetSelectTouchEndedPet(touch));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(view->getTouchedPetIndex(), 7);
}

// Layer 0 covers tiles 0 to 19 on both axes and layer 1 covers x 30 to 34 and y 0 to 4, which
// leaves a gap between them for the fallback.
TEST_F(TapTest, TheTouchedLayerFallsBackToTheMainLayer)
{
    auto info = engine::RefPtr<CPanZoomInfo>(CPanZoomInfo::create());
    view->InitBaseMapMgr("<RSLT Result=\"1\"><BaseMap>"
                         "<BaseMapInfo Index=\"0\" Type=\"1\" Width=\"20\" Height=\"20\"/>"
                         "<BaseMapInfo Index=\"1\" Type=\"2\" X=\"30\" Y=\"0\" Width=\"5\" Height=\"5\"/>"
                         "</BaseMap></RSLT>",
                         info.get());
    CSNGBaseMapLayer* main = view->getMainMapLayer();
    CSNGBaseMapLayer* side = view->getMapMgr()->getMapLayer(1);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(side, nullptr);
    ASSERT_NE(main, side);
    // The touched tile, without the minus one, picks the layer: (31, 2) lies in the side layer,
    // (25, 2) in none.
    view->SetSelectMapLayer(touchAtLayer({3728, 1396}));
    EXPECT_EQ(view->getTouchedMapLayer(), side);
    view->SetSelectMapLayer(touchAtLayer({3536, 1492}));
    EXPECT_EQ(view->getTouchedMapLayer(), main);
    // The shared touch lies on tile (1, 4), inside the main layer itself, so here the layer is
    // found and not fallen back to.
    view->SetSelectMapLayer(touch);
    EXPECT_EQ(view->getTouchedMapLayer(), main);
}

struct OpacityCase {
    bool redesign;
    int outsideMode;
    int redesignMode;
    int layers;  // -1: left as they are
    int guests;
};

class MapOpacityTest : public WorldViewTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(MapOpacityTest, FollowsTheMapMode)
{
    const OpacityCase& c = GetParam();
    // -1 is no value that the rows expect from a call, so it shows that a hook was not called.
    int layers = -1, guests = -1;
    worldApi().CSNGBaseMapMgr.SetMapLayerOpacity.link([&](int o) { layers = o; });
    guestsApi().CZQGuestMgr.setGuestOpacity.link([&](int o) { guests = o; });
    view->setReDesignFlag(c.redesign);
    view->setOutsideMapMode(c.outsideMode);
    view->setRedesignMapMode(c.redesignMode);
    // The argument 12 turns up in no row: the opacity comes from the mode alone.
    view->SetMapOpacity(12);
    EXPECT_EQ(layers, c.layers);
    EXPECT_EQ(guests, c.guests);
}

// Outside redesign, mode 0 shows layers and guests fully, mode 1 dims both to 75 and the other
// modes leave them alone. In redesign the outside mode no longer counts: the row with outside mode
// 1 gets 255 for the layers, the guests are not touched, and redesign mode 4 changes nothing.
INSTANTIATE_TEST_SUITE_P(Modes, MapOpacityTest,
                         ::testing::Values(OpacityCase{false, 0, 3, 255, 255}, OpacityCase{false, 1, 3, 75, 75},
                                           OpacityCase{false, 2, 3, -1, -1}, OpacityCase{false, 5, 3, -1, -1},
                                           OpacityCase{true, 1, 3, 255, -1}, OpacityCase{true, 0, 4, -1, -1}));

} // namespace
} // namespace worldtest
