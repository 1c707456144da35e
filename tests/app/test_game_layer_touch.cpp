// The game layer as the world's touch target, on a cafe built as the game builds it: which
// touches it takes, how it splits a tap from a drag and hands the tap to the pets, the guests and
// the objects in turn, what the windows' claim on a touch does, the placement bar kept over the
// object being placed, and the bar's turn and put-down.
#include <cmath>
#include <optional>
#include <vector>

#include "world/EditFixture.h"

#include "app/AppApi.h"
#include "app/CZQGameLayer.h"
#include "cafe/CafeApi.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/CSNGCatOutObj.h"
#include "pets/PetsApi.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"

namespace {

using engine::Point;

// The placement bar of the controller's slot, which keeps nothing but its place.
class StandInBar : public CZQBaseSpriteWnd, public IPutObjectBar {
public:
    // The bar's calls are accepted and dropped. Only its place and visibility matter to the tests
    // that use it; the tests of the turn listen to the bar's calls through the HUD interface
    // instead.
    void setMoveBtnPos(int, float) override {}
    void setBtnState(unsigned char) override {}
    void setBtnType(unsigned char) override {}
    void setRotateBuyBtn(bool) override {}
    void setVisible_MoveIcon(bool) override {}
};

// A real game layer and its window controller stand over the cafe of the base fixture. Fingers
// sent with fingersDown and its companions pass through the dispatcher and reach the layer, the
// windows and the world view; a touch from touchAt is handed to one method directly, which leaves
// the others out.
class EditGameLayerTouch : public edittest::EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the cafe and the scene are used.
        if (HasFatalFailure())
            return;
        game = CZQGameLayer::create();
        ASSERT_NE(game, nullptr);
        // The fixture's own reference keeps the layer alive after it leaves the scene in TearDown,
        // which gives the reference back.
        game->retain();
        // As the login stage and the end of loading do: the layer first, its controller after it.
        game->setTouchEnabled(true);
        scene->addChild(game, 1);
        ASSERT_TRUE(game->fnCreateWndControler());
        ui = game->getWndControler();
        // The game layer reads what the controller decided about a touch, so the controller has to
        // be asked first; the claim tests below depend on that.
        ui->setTouchEnabled(true);
        game->setCurrentMap(cafe);

        // Answers for every interior object that it took the tap, and notes which one it was. An
        // empty list therefore means that the tap reached no object.
        cafeApi().CSNGCatInnerObj.IsTouchedEvent.link([this](engine::Node* object, Point) {
            tapped.push_back(object);
            return true;
        });
        desk = put(10, 1, 0, {10, 5}, 7001);
        ASSERT_NE(desk, nullptr);
        settle();
        // From the centre of the window a drag of 60 points stays far from the edges, so an edge
        // cannot decide a case by accident.
        centreOn(desk);
    }

    void TearDown() override
    {
        // SetUp may have stopped before the layer was made. Otherwise the layer leaves the scene
        // before the base fixture takes that down.
        if (game) {
            game->removeFromParentAndCleanup(true);
            game->release();
            game = nullptr;
        }
        EditTest::TearDown();
    }

    // The view moved so that the node's middle stands at the window's centre.
    void centreOn(const engine::Node* node)
    {
        cafe->setPosition(cafe->getPosition() + (Point(400, 240) - windowPointOf(node)));
    }

    // A plain window of the controller that takes every touch inside it, centred on a window point.
    template <class Wnd = CZQBaseSpriteWnd>
    Wnd* addBox(Point centre, float w, float h, std::optional<WndSlot> slot = std::nullopt, bool visible = true)
    {
        auto* box = new Wnd();
        stWndInfo info;
        // The window record takes the upper left corner, with y pointing up: a box of 60 x 60
        // around (400, 240) starts at (370, 270).
        info.PosX = centre.x - w / 2;
        info.PosY = centre.y + h / 2;
        info.RectW = w;
        info.RectH = h;
        box->CreateWnd(nullptr, info);
        box->setVisible(visible);
        ui->addChild(box, 0);
        // The controller holds the box as its parent, so the reference from `new` is given back;
        // the returned pointer is good only until the box is removed.
        box->release();
        // The slot is how the game layer finds a particular window. A box without one does nothing
        // but claim the touches on it.
        if (slot)
            ui->setWnd(*slot, box);
        return box;
    }

    // Window points count y from the bottom, design points from the top: the window point (400, 0)
    // becomes (400, 480).
    static Point designPointOf(Point window) { return {window.x, 480 - window.y}; }
    // A touch at a point of the 800 x 480 design area, y down.
    static engine::RefPtr<engine::Touch> touchAt(Point design, int id = 1)
    {
        // A touch carries view coordinates, so the design point is first turned to y up and then
        // converted by the director. The layer thus gets it in the form a real touch has.
        const Point view = engine::Director::instance().convertToUI({design.x, 480 - design.y});
        engine::RefPtr<engine::Touch> touch(new engine::Touch(id, view));
        // The smart pointer has taken its own reference, so the one from `new` goes.
        touch->release();
        return touch;
    }

    // One finger down at a window point, moved by (dx, dy) design points, and lifted there.
    void drag(Point from, float dx, float dy)
    {
        // A positive dy moves the finger down the screen, hence the minus in window points.
        // Without any distance no move is sent at all, so a still tap is a down and an up alone.
        fingersDown({1}, {from});
        if (dx != 0 || dy != 0)
            fingersMove({1}, {{from.x + dx, from.y - dy}});
        fingersUp({1}, {{from.x + dx, from.y - dy}});
    }

    CZQGameLayer* game = nullptr;
    CZQWndControler* ui = nullptr;
    CSNGCatInnerObj* desk = nullptr;
    std::vector<engine::Node*> tapped;
};

// --- which touches reach the world ---------------------------------------------------------

TEST_F(EditGameLayerTouch, TakesOnlyTouchesInsideTheOpenAreaWhileTheWatchIsOnAndTheMapTakesTouches)
{
    enum class Map { Shown, TouchesOff, None };
    struct Case {
        const char* name;
        Point at;
        bool watchOn;
        Map map;
        bool taken;
        bool pointKept;  // where the tap distance is measured from
    };
    // The area is open on all four sides: 0 and 800 across or 0 and 480 down are refused, half a
    // point further in is taken. The last row shows the order of the checks: the point is stored
    // once the watch and the area allow it, and only then does the map's own switch refuse the
    // touch.
    const Case cases[] = {
        {"inside", {400, 240}, true, Map::Shown, true, true},
        {"on the left edge", {0, 240}, true, Map::Shown, false, false},
        {"just right of the left edge", {0.5f, 240}, true, Map::Shown, true, true},
        {"on the right edge", {800, 240}, true, Map::Shown, false, false},
        {"on the top edge", {400, 0}, true, Map::Shown, false, false},
        {"on the bottom edge", {400, 480}, true, Map::Shown, false, false},
        {"just above the bottom edge", {400, 479.5f}, true, Map::Shown, true, true},
        {"while a friend's map builds", {400, 240}, false, Map::Shown, false, false},
        {"before there is a map", {400, 240}, true, Map::None, true, true},
        {"while the map takes no touches", {400, 240}, true, Map::TouchesOff, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->setNetworkWatchOn(c.watchOn);
        game->setCurrentMap(c.map == Map::None ? nullptr : cafe);
        cafe->setTouchEnabled(c.map != Map::TouchesOff);
        // No row touches (-1, -1), so a point that was not stored cannot look like a stored one.
        game->setTouchPoint({-1, -1});
        const auto touch = touchAt(c.at);
        EXPECT_EQ(game->touchBegan(touch.get(), nullptr), c.taken);
        EXPECT_EQ(game->getTouchPoint() == c.at, c.pointKept);
    }
}

TEST_F(EditGameLayerTouch, AnEndOnTheAreaEdgeIsNoTap)
{
    // The desk stands across the bottom edge of the screen.
    cafe->setPosition(cafe->getPosition() + (Point(400, 0) - windowPointOf(desk)));
    // Both fingers go down at 470 and travel 9 or 10 points, far too little for a drag. The edge
    // alone makes the difference: 479 lies inside the area and 480 on its border.
    for (auto [endY, taps] : {std::pair{479.0f, true}, {480.0f, false}}) {
        SCOPED_TRACE(endY);
        tapped.clear();
        const auto down = touchAt({400, 470});
        ASSERT_TRUE(game->touchBegan(down.get(), nullptr));
        const auto up = touchAt({400, endY});
        game->touchEnded(up.get(), nullptr);
        EXPECT_EQ(tapped, taps ? std::vector<engine::Node*>{desk} : std::vector<engine::Node*>{});
    }
}

TEST_F(EditGameLayerTouch, AClaimedTouchStillReachesTheWorldViewsOwnHandlers)
{
    EXPECT_TRUE(engine::TouchDispatcher::instance().isRegistered(static_cast<engine::TargetedTouchDelegate*>(game)));
    // A mark that the view's position replaces as soon as its own handler gets the touch.
    cafe->setptOrgPos({-1, -1});
    fingersDown({1}, {windowPointOf(desk)});
    // The world view's touch began keeps the layer's position: the game layer did not swallow.
    EXPECT_EQ(cafe->getptOrgPos(), cafe->getPosition());
    fingersUp({1}, {windowPointOf(desk)});
    EXPECT_EQ(tapped, std::vector<engine::Node*>{desk});

    // The loading chain's heavy steps switch the layer's touches off.
    game->setTouchEnabled(false);
    // Switching the touches off takes the layer out of the dispatcher, so the same tap on the desk
    // now goes past it.
    EXPECT_FALSE(engine::TouchDispatcher::instance().isRegistered(static_cast<engine::TargetedTouchDelegate*>(game)));
    tapped.clear();
    fingersDown({1}, {windowPointOf(desk)});
    fingersUp({1}, {windowPointOf(desk)});
    EXPECT_TRUE(tapped.empty());
}

// --- the tap split -------------------------------------------------------------------------

TEST_F(EditGameLayerTouch, AFingerThatMovedLessThanFortyPointsTaps)
{
    struct Case {
        float dx, dy;
        bool taps;
    };
    // The limit itself is already a drag, in each direction. On the slant the squares decide: 576
    // + 1024 is 1600, exactly 40 squared, while 576 + 961 is 1537 and stays below.
    const Case cases[] = {
        {0, 0, true}, {39, 0, true}, {40, 0, false}, {0, -39, true}, {0, -40, false},
        // The straight distance: 24 and 32 are 40 apart, 24 and 31 less.
        {24, 32, false}, {24, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        tapped.clear();
        // A drag may have moved the view along with the desk, so each row begins from the centre
        // again.
        centreOn(desk);
        drag(windowPointOf(desk), c.dx, c.dy);
        EXPECT_EQ(tapped, c.taps ? std::vector<engine::Node*>{desk} : std::vector<engine::Node*>{});
        // Tap or drag, the end of the touch leaves the map unlocked.
        EXPECT_FALSE(cafe->getInputLock());
    }
}

TEST_F(EditGameLayerTouch, ATapGoesToThePetsThenTheGuestsThenTheObjects)
{
    bool guestTakes = false;
    // An answer of true means that a guest took the tap, and the objects are not asked after that.
    guestsApi().CZQGuestMgr.getSearchGuestAtTouch.link([&guestTakes](Point) { return guestTakes; });
    // The pet menu and the care popup stand in a corner, away from the finger.
    CZQBaseSpriteWnd* petMenu = addBox({30, 30}, 20, 20, WndSlot::PetMenuWnd, false);
    CZQBaseSpriteWnd* care = addBox({60, 30}, 20, 20, WndSlot::CarepopupWnd, false);
    struct Case {
        const char* name;
        int carriedPet;
        bool guest;
        bool petMenuShown;
        bool careShown;
        bool objectTapped;
        bool markAfter;  // the view's pet-selection mark
    };
    // A tap takes the pet-selection mark away unless the pet menu or the care popup is open. A
    // guest or a held pet ends the search before the objects, so the desk hears nothing in the
    // last two rows.
    const Case cases[] = {
        {"nobody before the objects", 0, false, false, false, true, false},
        {"the pet menu keeps the selection mark", 0, false, true, false, true, true},
        {"the care popup keeps it too", 0, false, false, true, true, true},
        {"a guest under the finger", 0, true, false, false, false, false},
        // The held pet's own tap finds no such pet on this map, which lets the mark go too.
        {"the pet the finger holds", 7, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapped.clear();
        guestTakes = c.guest;
        petMenu->setVisible(c.petMenuShown);
        care->setVisible(c.careShown);
        // The end of each touch resets the held pet, and may reset the mark, so both are set anew
        // for every row.
        cafe->setTouchedPetIndex(c.carriedPet);
        cafe->setPetInfoShown(true);
        drag(windowPointOf(desk), 0, 0);
        EXPECT_EQ(tapped.size(), c.objectTapped ? 1u : 0u);
        EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
        EXPECT_EQ(cafe->getPetInfoShown(), c.markAfter);
    }
}

TEST_F(EditGameLayerTouch, ALiftedPetIsDroppedInsteadOfTapped)
{
    engine::RefPtr<engine::Node> pet(engine::Node::create());
    cafe->addChild(pet.get());
    bool lifted = false;
    int petTaps = 0;
    // Index 7 alone leads to a pet, the one the rows let the finger hold.
    petsApi().CZQPetMgr.getSearchPetAtIndex.link([&pet](int index) { return index == 7 ? pet.get() : nullptr; });
    petsApi().CZQPet.getPickup.link([&lifted](engine::Node*) { return lifted; });
    petsApi().CZQPet.IsTouchedEvent.link([&petTaps](engine::Node*) { ++petTaps; });
    struct Case {
        const char* name;
        bool lifted;
        float moved;
        int petTaps;
    };
    // For a lifted pet the distance is irrelevant: it is dropped at 0 as well as at 60 points. A
    // pet not yet lifted follows the rule of forty points, so it is tapped at 0 and not at 60.
    const Case cases[] = {
        {"a lifted pet let go where it was picked", true, 0, 0},
        {"a lifted pet carried away", true, 60, 0},
        {"a pet not lifted yet, tapped", false, 0, 1},
        {"a pet not lifted yet, the finger dragged", false, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapped.clear();
        petTaps = 0;
        lifted = c.lifted;
        cafe->setTouchedPetIndex(7);
        drag(windowPointOf(desk), c.moved, 0);
        EXPECT_EQ(petTaps, c.petTaps);
        EXPECT_TRUE(tapped.empty()) << "the pet's touch is no object's";
        EXPECT_EQ(cafe->getTouchedPetIndex(), 0) << "every drop and every drag ends the carry";
    }
}

// --- the windows' claim ----------------------------------------------------------------------

TEST_F(EditGameLayerTouch, ATouchAWindowTookReachesNoObject)
{
    const Point middle = windowPointOf(desk);
    struct Case {
        const char* name;
        bool window;
        float boxSide;
        float endDx;
        bool objectTapped;
    };
    // In the last row the box reaches 5 points to each side, so the end 20 points away lies
    // outside it. Twenty points would still count as a tap; only the claim made at the start keeps
    // it from the desk.
    const Case cases[] = {
        {"no window", false, 0, 0, true},
        {"a window under the whole tap", true, 200, 0, false},
        // The window lets go of the end, but it took the start.
        {"a window under its start only", true, 10, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapped.clear();
        CZQBaseSpriteWnd* box = c.window ? addBox(middle, c.boxSide, c.boxSide) : nullptr;
        drag(middle, c.endDx, 0);
        EXPECT_EQ(tapped.size(), c.objectTapped ? 1u : 0u);
        EXPECT_FALSE(cafe->getInputLock()) << "every end lets go of the lock";
        // A box left in place would claim the touches of the next row.
        if (box)
            box->removeFromParentAndCleanup(true);
    }
}

TEST_F(EditGameLayerTouch, TheSinglePlacementBarLeavesTheClaimedTouchToTheMap)
{
    const Point middle = windowPointOf(desk);
    addBox(middle, 60, 60);  // a window under the finger claims the touch
    // The bar covers the heights 20 to 60 around x = 400, away from the finger at the centre, so
    // the claim comes from the other window alone.
    CZQBaseSpriteWnd* bar = addBox<StandInBar>({400, 40}, 100, 40, WndSlot::PutObjectWnd, false);
    struct Case {
        const char* name;
        bool barShown;
        bool multiSelect;
        bool locked;
    };
    // A claimed touch normally locks the map. The visible bar of a single object lifts that, so
    // the map can still be moved under the bar; a multi-selection keeps the lock.
    const Case cases[] = {
        {"no bar", false, false, true},
        {"the bar of one object", true, false, false},
        {"the bar of a multi-selection", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setVisible(c.barShown);
        cafe->setAllObjsStroke(c.multiSelect);
        fingersDown({1}, {middle});
        // Read between down and up, because the end of the touch lets go of the lock.
        EXPECT_EQ(cafe->getInputLock(), c.locked);
        fingersUp({1}, {middle});
    }
}

// The day's first entry turns every touch off and on again; the window controller must still be
// asked before the game layer, or the game layer reads its verdict on the touch before.
TEST_F(EditGameLayerTouch, AfterTheDaysFirstEntryAWindowsClaimStillLocksTheMapAndKeepsTheHudHidden)
{
    // The world view switches the layer's touches through the interface, so the call has to be led
    // to this test's layer.
    appApi().CZQGameLayer.setTouchEnabled.link([this](bool on) { game->setTouchEnabled(on); });
    CZQBaseSpriteWnd* hud = addBox({400, 460}, 300, 40, WndSlot::HudInfoLayer);
    hudApi().CZQHudInfoLayer.setVisible.link([hud](bool on) { hud->setVisible(on); });
    // All three are switched off first, so the call below has to register them again, which is
    // where their order could be lost.
    game->setTouchEnabled(false);
    ui->setTouchEnabled(false);
    cafe->setTouchEnabled(false);
    cafe->fnFirstProductionEnd();
    ASSERT_TRUE(game->isTouchEnabled());
    ASSERT_TRUE(ui->isTouchEnabled());

    const Point middle = windowPointOf(desk);
    CZQBaseSpriteWnd* box = addBox(middle, 60, 60);
    // Hidden by hand, so that a touch wrongly taken for the map's would show it again.
    hud->setVisible(false);
    fingersDown({1}, {middle});
    // The lock is the proof of the order: asked too late, the controller would still hold its
    // answer to an earlier touch, and the map would stay unlocked.
    EXPECT_TRUE(cafe->getInputLock()) << "the window took the touch";
    EXPECT_FALSE(hud->isVisible()) << "a touch on a window is no touch of the map";
    fingersUp({1}, {middle});
    EXPECT_TRUE(tapped.empty());

    // And a touch of the map after it is the map's.
    box->removeFromParentAndCleanup(true);
    drag(middle, 0, 0);
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_TRUE(hud->isVisible());
}

TEST_F(EditGameLayerTouch, ATouchOnTheMapBringsTheHiddenHudBackOutsideRedesign)
{
    CZQBaseSpriteWnd* hud = addBox({400, 460}, 300, 40, WndSlot::HudInfoLayer, false);
    struct Case {
        const char* name;
        bool redesign;
        int mode;
        bool shown;
        int modeAfter;
    };
    // Outside redesign both rows show the HUD again, but only the mode without a HUD changes back
    // to normal; the dimmed map stays dimmed. In redesign a touch changes neither the HUD nor the
    // mode.
    const Case cases[] = {
        {"the map without the HUD", false, VAZPanZoomLayer::kModeNoHud, true, VAZPanZoomLayer::kModeNormal},
        {"the dimmed map", false, VAZPanZoomLayer::kModeDimmed, true, VAZPanZoomLayer::kModeDimmed},
        {"redesign", true, VAZPanZoomLayer::kModeRedesign, false, VAZPanZoomLayer::kModeRedesign},
        {"the exchange of pieces", true, VAZPanZoomLayer::kModeExchange, false, VAZPanZoomLayer::kModeExchange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->setVisible(false);
        cafe->setReDesignFlag(c.redesign);
        // The modes of redesign and those outside it are set through different calls, matching the
        // flag set just before.
        if (c.redesign)
            cafe->setRedesignMapMode(c.mode);
        else
            cafe->setOutsideMapMode(c.mode);
        // The touch only begins and is not ended, so the HUD has to come back at the finger's
        // first contact.
        const auto touch = touchAt({400, 240});
        EXPECT_TRUE(game->touchBegan(touch.get(), nullptr));
        EXPECT_EQ(hud->isVisible(), c.shown);
        EXPECT_EQ(cafe->getCurrent_MapMode(), c.modeAfter);
    }
}

// --- the placement bar over the object being placed -------------------------------------------

TEST_F(EditGameLayerTouch, TheBarFollowsTheFrameOfTheRecordOnlyWhenTheSpriteHasIt)
{
    auto* bar = addBox<StandInBar>({400, 40}, 100, 40, WndSlot::PutObjectWnd);
    // A scale other than 1 shows whether a frame's offset is enlarged with the view. Centring
    // comes after it, because scaling may shift the desk on the screen.
    cafe->setScale(1.5f);
    centreOn(desk);
    cafe->setSelectObject(desk);
    const auto& frames = desk->getAniFrames();
    ASSERT_GT(frames.size(), 0u);
    // The finger is at the same place each time, so any difference in the bar's position comes
    // from the selected object's frame and mirror.
    const auto moveFinger = [&] {
        const auto touch = touchAt({200, 200});
        game->touchMoved(touch.get(), nullptr);
        return bar->getPosition();
    };
    // All offsets are cleared for the reference position `plain`; after that only frame 0 gets
    // one, so a shift means that frame 0 was read.
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames.at(i)->setOffset({});
    const Point plain = moveFinger();
    const Point offset(6, 4);
    frames.at(0)->setOffset(offset);

    struct Case {
        const char* name;
        long frame;
        uint8_t mirror;
        Point shift;  // in frame offsets at the view's scale
    };
    // The offset (6, 4) at scale 1.5 moves the bar by (9, 6), and by (-9, 6) when the desk is
    // mirrored, since the mirror turns x only. A frame number below 0 or equal to the number of
    // frames lies outside the list and must count as no offset.
    const Case cases[] = {
        {"the record's frame", 0, 0, {1, 1}},
        {"the record's frame, mirrored", 0, 1, {-1, 1}},
        {"a frame past the sprite's", static_cast<long>(frames.size()), 0, {0, 0}},
        {"a negative frame", -1, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desk->getObjInfo()->setObjSpriteFrame(static_cast<int32_t>(c.frame));
        desk->getObjInfo()->setMirror(c.mirror);
        const Point at = moveFinger();
        EXPECT_FLOAT_EQ(at.x - plain.x, c.shift.x * offset.x * 1.5f);
        EXPECT_FLOAT_EQ(at.y - plain.y, c.shift.y * offset.y * 1.5f);
    }
}

TEST_F(EditGameLayerTouch, TheBarOverAnOutsideObjectReadsItsFrameAndThePetHousesFirst)
{
    auto* bar = addBox<StandInBar>({400, 40}, 100, 40, WndSlot::PutObjectWnd);
    engine::RefPtr<CSNGCatOutObj> smithy(new CSNGCatOutObj());
    // The smart pointer keeps the building alive, and the creator's reference goes to the pool.
    smithy->handCreatorReferenceToPool();
    ASSERT_TRUE(smithy->CreateOutObj("out_smithy.spr", 62, 1, 0, 0, true));
    cafe->addChild(smithy.get());
    smithy->setPosition(desk->getPosition());
    // An outside object has its own selection, apart from the one for interior objects; the bar
    // has to follow whichever is set.
    cafe->setSelectOutObject(smithy.get());
    const auto& frames = smithy->getAniFrames();
    ASSERT_GT(frames.size(), 0u);
    const auto moveFinger = [&] {
        const auto touch = touchAt({200, 200});
        game->touchMoved(touch.get(), nullptr);
        return bar->getPosition();
    };
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames.at(i)->setOffset({});
    const Point plain = moveFinger();
    const Point offset(8, 2);
    frames.at(0)->setOffset(offset);

    CSNGOutObjectInfo* record = smithy->getVazObjInfo();
    const int32_t pastTheFrames = static_cast<int32_t>(frames.size());
    struct Case {
        const char* name;
        int32_t type;
        int32_t frame;
        uint8_t mirror;
        float shiftX;
        bool shifted;
    };
    // The same frame number past the end gives no shift for type 62 but the full shift for the pet
    // house, whose offset is taken from frame 0 without looking at the record's number. The mirror
    // again turns x only: 8 becomes -8 before scaling.
    const Case cases[] = {
        {"its own frame", 62, 0, 0, 1, true},
        {"its own frame, mirrored", 62, 0, 1, -1, true},
        {"a frame past the sprite's", 62, pastTheFrames, 0, 0, false},
        {"the pet matching house, whatever its frame", CSNGCatOutObj::kTypePetHouse, pastTheFrames, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the record changes its type. The sprite stays the same, so every row is measured
        // with the same frames.
        record->setObjType(c.type);
        record->setObjSpriteFrame(c.frame);
        record->setMirror(c.mirror);
        const Point at = moveFinger();
        EXPECT_FLOAT_EQ(at.x - plain.x, c.shiftX * offset.x * cafe->getScale());
        EXPECT_FLOAT_EQ(at.y - plain.y, c.shifted ? offset.y * cafe->getScale() : 0.0f);
    }
}

// --- the bar's turn and put-down ---------------------------------------------------------------

class EditPlacementBarActions : public EditGameLayerTouch {
protected:
    void SetUp() override
    {
        EditGameLayerTouch::SetUp();
        if (HasFatalFailure())
            return;
        // The two bar calls the turn makes are caught here, so the tests can read what the bar was
        // told without a bar on the screen.
        hudApi().CSNGPutObjectWnd.setCheckBtn.link([this](bool on) { okButton = on; });
        hudApi().CSNGPutObjectWnd.setBtnType.link([this](uint8_t type) { barType = type; });
    }
    // Empty means that the bar was told nothing, which is different from being told that the spot
    // does not fit.
    std::optional<bool> okButton;
    std::optional<int> barType;
};

TEST_F(EditPlacementBarActions, TurningAnInteriorObjectTurnsItsCopyAndPlaceholderAndRechecksTheSpot)
{
    // A 2 x 1 counter at (12, 8): turned, it would reach (12, 7), where a desk's corner stands.
    put(10, 1, 0, {13, 7}, 7002);
    CSNGCatInnerObj* counter = put(4, 1, 0, {12, 8}, 7003);
    ASSERT_NE(counter, nullptr);
    settle();
    // Picked up in redesign as a touch on it picks it.
    cafe->setReDesign(true);
    // The picking takes design points with y down, so the counter's window point is flipped first.
    const auto touch = touchAt(designPointOf(windowPointOf(counter)));
    ASSERT_TRUE(cafe->SetSelectTouchObject(touch.get()));
    ASSERT_EQ(cafe->getSelectObject(), counter);
    engine::Node* placeholder = counter->CreatePlaceholder();
    ASSERT_NE(placeholder, nullptr);
    // The turn finds the placeholder by this tag among the view's children.
    cafe->addChild(placeholder, 0, VAZPanZoomLayer::kTagPiecePlaceholder);
    auto* copy = dynamic_cast<CSNGCatInnerObj*>(cafe->getSelectObjectCopy());
    ASSERT_NE(copy, nullptr);

    // The first turn lands on the desk's corner and is still carried out, only with the OK button
    // off. The second turns back to where the counter fitted, and the button comes on again.
    for (auto [mirror, fits] : {std::pair{1, false}, {0, true}}) {
        SCOPED_TRACE(mirror);
        // Emptied before each turn, so an answer to the first cannot stand in for a missing answer
        // to the second.
        okButton.reset();
        barType.reset();
        game->SetObjectRotate();
        EXPECT_EQ(counter->getObjInfo()->getMirror(), mirror);
        EXPECT_EQ(counter->isFlipX(), mirror != 0);
        EXPECT_EQ(copy->getObjInfo()->getMirror(), mirror);
        EXPECT_EQ(copy->isFlipX(), mirror != 0);
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(placeholder)->isFlipX(), mirror != 0);
        EXPECT_EQ(barType, VAZPanZoomLayer::kPutMove);
        EXPECT_EQ(okButton, fits);
    }
}

TEST_F(EditPlacementBarActions, TurningAnOutsideObjectChecksTheTurnedFootprintAsTheDragDoes)
{
    const Point tile(-30, 3);
    // Cells at (x - dx, y - dy) of the footprint.
    struct Cell {
        int dx, dy;
        uint8_t state;
    };
    struct Case {
        const char* name;
        uint8_t rowType;
        uint8_t w, h;
        uint8_t mirrorBefore;
        std::vector<Cell> cells;
        bool fits;
    };
    // A 3 x 1 building at (-30, 3) covers x from -32 to -30; turned, it covers y from 1 to 3 at x
    // = -30. The blocked cell at (-32, 3) is thus left by the turn in the fourth row and entered
    // by it in the fifth. Passable cells suit the enterable type 60 and refuse type 62.
    const Case cases[] = {
        {"an enterable building over passable cells", 60, 2, 2, 0,
         {{0, 0, CZQPathFinder::kPassable}, {1, 1, CZQPathFinder::kPassable}}, true},
        {"another kind over the same cells", 62, 2, 2, 0, {{0, 0, CZQPathFinder::kPassable}}, false},
        {"an enterable building over a blocked cell", 60, 2, 2, 0, {{1, 0, CZQPathFinder::kBlocked}}, false},
        {"a long building turned away from a blocked cell", 62, 3, 1, 0, {{2, 0, CZQPathFinder::kBlocked}}, true},
        {"a long building turned onto a blocked cell", 62, 3, 1, 1, {{2, 0, CZQPathFinder::kBlocked}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQPathFinder* grid = CZQPathFinder::getInstance();
        // The grid is shared, so cells of an earlier row would block or open the wrong spots.
        grid->clear();
        for (const Cell& cell : c.cells)
            grid->setMapDisAble_OutMap(static_cast<int>(tile.x) - cell.dx, static_cast<int>(tile.y) - cell.dy, 1, 1, 0,
                                       cell.state, 0);
        engine::RefPtr<ObjData> row(new ObjData());
        row->release();
        // Every building is created as 62; the kind and the size under test come from this data
        // row.
        row->setType(c.rowType);
        row->setWorkspaceX(c.w);
        row->setWorkspaceY(c.h);
        engine::RefPtr<CSNGCatOutObj> building(new CSNGCatOutObj());
        building->handCreatorReferenceToPool();
        ASSERT_TRUE(building->CreateOutObj("out_smithy.spr", 62, 1, 0, c.mirrorBefore, true));
        building->getVazObjInfo()->setMapPos(tile);
        building->setVazObjData(row.get());
        cafe->addChild(building.get());
        cafe->SetSelect_OutObject(building.get());
        okButton.reset();

        game->SetObjectRotate();
        // One turn flips the mirror either way, whether or not the new footprint fits.
        EXPECT_EQ(building->getVazObjInfo()->getMirror(), c.mirrorBefore ? 0 : 1);
        EXPECT_EQ(building->isFlipX(), c.mirrorBefore == 0);
        // The copy the drag shows turns with it.
        auto* copy = dynamic_cast<engine::Sprite*>(cafe->getSelectOutObjectCopy());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->isFlipX(), c.mirrorBefore == 0);
        EXPECT_EQ(okButton, c.fits);

        // The selection is dropped before the building leaves the map, so the view does not go on
        // pointing at it.
        cafe->setSelectOutObject(nullptr);
        building->removeFromParentAndCleanup(true);
    }
}

TEST_F(EditPlacementBarActions, PuttingDownCommitsTheObjectBeingPlacedAndNothingWithoutOne)
{
    startServer();
    // Through the calls the bar and the world view's exchange make.
    appApi().CZQGameLayer.SetObjectPut();
    // With nothing selected, both calls must pass without effect: no request, no turned desk and
    // no word to the bar.
    appApi().CZQGameLayer.SetObjectRotate();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(desk->getObjInfo()->getMirror(), 0);
    EXPECT_FALSE(okButton.has_value()) << "no bar button changes";

    cafe->setReDesign(true);
    const auto touch = touchAt(designPointOf(windowPointOf(desk)));
    ASSERT_TRUE(cafe->SetSelectTouchObject(touch.get()));
    ASSERT_EQ(cafe->getSelectObject(), desk);
    const Point spot(15, 12);
    // The record's tile and the sprite's place are moved together, as if the finger had dragged
    // the desk there.
    desk->getObjInfo()->setMapPos(spot);
    desk->setPosition(cafe->getLocationFromTilePos(spot));
    appApi().CZQGameLayer.SetObjectPut();
    // Exactly one update reaches the server for one put-down.
    EXPECT_EQ(server.requestsFor("incafe_objs/update_incafe_obj").size(), 1u);
    EXPECT_EQ(cafe->getSelectObject(), nullptr) << "the move is done";
    // The new tile remains after the selection has ended, so finishing the move does not send the
    // desk back to (10, 5).
    EXPECT_EQ(desk->getObjInfo()->getMapPos(), spot);
}

} // namespace
