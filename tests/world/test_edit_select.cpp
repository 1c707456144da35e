// Picking objects up in redesign: what a touch picks, the copy that follows the finger, the look
// left where a piece stood, the tiles freed, the outline and its tint, the multi-selection's
// refusals, placing new objects and the outside objects.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EditFixture.h"
#include "cafe/CSNGCatInnerKinds.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQXMLEncryptHelper.h"
#include "data/ObjCategory.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderTexture.h"
#include "hud/HudApi.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/OutsideApi.h"
#include "ui/UiApi.h"

namespace edittest {
namespace {

using engine::Point;

// Text ids the multi-selection's refusals are expected to use. SetUp gives each a one-word text,
// so a box can be compared as title|body, for example "select|full" for 12119 with 12121.
constexpr int kTextSelectTitle = 12119;
constexpr int kTextSelectKind = 12120;
constexpr int kTextSelectFull = 12121;
// Green and red are the tints expected for an outline over a free spot and over a taken one. White
// is just a colour handed to createStroke directly, chosen apart from those two.
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

// Adds to the edit fixture what picking needs: a small language table, recorders for message boxes
// and for the two placement buttons, touches aimed at objects, and builders for objects that have
// not gone through put(). Every test here runs on it, directly or through a parameterised
// subclass.
class EditSelect : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // lines below would run on a half-built world.
        if (HasFatalFailure())
            return;
        // Builds a table with a header row and three entries: "Index,Text", "12119,select",
        // "12120,kind", "12121,full".
        const std::string language = "Index,Text\n" + std::to_string(kTextSelectTitle) + ",select\n" +
                                     std::to_string(kTextSelectKind) + ",kind\n" + std::to_string(kTextSelectFull) +
                                     ",full\n";
        // The table is stored in encoded form, and the text() check a few lines down shows that it
        // is read back correctly from that form.
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(language.data()),
                                                            language.size());
        ASSERT_TRUE(packed.has_value());
        writeResource("Data/Language_en.csv", std::string(packed->begin(), packed->end()));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // Drops the shared table so that the next lookup loads the one just written in the
        // language just set. Without it, a table loaded earlier could still answer.
        CZQLocalizaion::DeleteShareLocalizaion();
        ASSERT_EQ(text(kTextSelectFull), "full");

        // Records each message box as one string instead of showing it, so a test can compare
        // title, body and number of boxes in a single assertion.
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                boxes.push_back(title + "|" + body);
            });
        // The recorders capture this fixture, so they may run just as long as it lives. The bool
        // lands in an int that starts at -1, which keeps "switched off" (0) apart from "not called
        // yet".
        hudApi().CSNGPutObjectWnd.setCheckBtn.link([this](bool on) { checkBtn = on; });
        hudApi().CSNGPutObjectWnd.setAllBuyBtn.link([this](bool on) { allBuyBtn = on; });
    }
    void TearDown() override
    {
        // The references to the outside objects go first, before the base class takes its own
        // state down. The shared language table goes too, so that the next test does not read this
        // one's texts.
        outside.clear();
        CZQLocalizaion::DeleteShareLocalizaion();
        EditTest::TearDown();
    }

    // Makes a touch from a point in window coordinates. The touch belongs to the autorelease pool,
    // so use it within the test step and do not store it.
    static engine::Touch* touchAt(Point window)
    {
        // The vertical axis is flipped within a height of 480: a window y of 100 becomes 380, and
        // 480 becomes 0.
        auto* touch = new engine::Touch(1, Point{window.x, 480 - window.y});
        touch->autorelease();
        return touch;
    }
    // Aims at the place where the object is drawn now, so call it after settle() and after any
    // move of the object.
    engine::Touch* touchOn(const engine::Node* object) const { return touchAt(windowPointOf(object)); }
    // The map's own search leaves floors out of every pick: here the finger finds `object`.
    void fingerFinds(engine::Node* object)
    {
        // Replaces the interior search with one that answers the same object for every point. The
        // pointer is held without a reference, so link again before picking another object, and
        // keep this one alive until then.
        cafeApi().CSNGCatInnerObjMgr.getInnerObj.link([object](engine::Node*, Point) { return object; });
    }
    static uint8_t tile(int x, int y)
    {
        // Interior coordinates are narrowed to eight bits, so x and y must lie in 0 to 255.
        // Outside tiles such as {-30, 4} have to be read with outCell instead.
        return CZQPathFinder::getInstance()->getTileState({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }
    // Reads the colour through the current outline without checking that there is one, so the
    // callers assert a non-null outline first.
    engine::Color3B tint() const { return cafe->getCurrentStroke()->getSprite()->getColor(); }

    // An interior object not on the map yet, standing in the view at its tile as a take-out puts it.
    CSNGCatInnerObj* newObject(int type, int subtype, int frame, Point at)
    {
        // An unknown type and subtype give null, as does a failed build further down, so callers
        // assert the result before using it.
        const ObjCategory* entry = categories->getObjInfo(type, subtype);
        if (!entry)
            return nullptr;
        // The new record starts with its creator's reference and the RefPtr adds its own.
        // Releasing the first leaves the RefPtr as the sole owner here, and the record goes on
        // every return path unless the object has retained it.
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setFileName(entry->getFileName());
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setMapPos(at);
        // Tables need their own class: the moving copy is of the object's class, and a table built
        // as the plain class would not stand for the real thing.
        CSNGCatInnerObj* made = type == CSNGCatInnerObj::kTypeTable ? new CSNGCatInnerTableObj() : new CSNGCatInnerObj();
        // The creator's reference goes to the pool and the RefPtr below holds the object
        // meanwhile. An early return therefore leaks nothing, and after addChild the view keeps
        // alive the raw pointer that is returned.
        made->handCreatorReferenceToPool();
        engine::RefPtr<CSNGCatInnerObj> object(made);
        if (!object->init() || !object->CreateInnerObj(info.get()))
            return nullptr;
        object->Create();
        object->setAnchorPoint({0.5f, 0});
        object->setPosition(cafe->getLocationFromTilePos(at));
        // The depth is that of tile {20, 20} whatever `at` is, so do not read anything into this
        // object's starting z.
        cafe->addChild(made, cafe->getPanzoomZorder({20, 20}));
        return made;
    }

    // An outside object standing in the view at its tile, its footprint marked on the outside grid.
    CSNGCatOutObj* outsideObject(int type, int subtype, const char* file, Point at, uint8_t mirror = 0)
    {
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        // Ids follow the number of outside objects made so far: 8001 for the first, 8002 for the
        // second. They stay distinct because the list just grows during a test.
        info->setObjsId(8001 + static_cast<int>(outside.size()));
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setFileName(file);
        info->setMapPos(at);
        info->setMirror(mirror);
        info->setisBuilding(true);
        auto* raw = new CSNGCatOutObj();
        raw->handCreatorReferenceToPool();
        engine::RefPtr<CSNGCatOutObj> object(raw);
        // This step also marks the footprint. A test that wants to judge the spot as if the object
        // were not there yet has to free those tiles again.
        if (!object->CreateOutObj(info.get()))
            return nullptr;
        object->setAnchorPoint({0.5f, 0});
        object->setPosition(cafe->getLocationFromTilePos(at));
        cafe->addChild(object.get(), 0);
        // The extra reference keeps the returned raw pointer valid until TearDown, even if the
        // code under test takes the object off the view.
        outside.push_back(object);
        return raw;
    }

    std::vector<std::string> boxes;  // "title|text"
    // Last state sent to the confirm button: -1 for no call yet, 0 for off, 1 for on. allBuyBtn
    // works the same way.
    int checkBtn = -1;
    int allBuyBtn = -1;
    std::vector<engine::RefPtr<CSNGCatOutObj>> outside;
};

// --- the interior picker ---------------------------------------------------------------------

TEST_F(EditSelect, WhileInputIsLockedBothPickersTakeTheTouchAndChangeNothing)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    CSNGCatOutObj* smithy = outsideObject(62, 1, "out_smithy.spr", {-30, 4});
    ASSERT_NE(smithy, nullptr);
    // The outside search is made to find the smithy, so that if the picker leaves it alone the
    // lock is the reason and not a missed touch.
    outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj.link([smithy](Point) -> engine::Node* { return smithy; });
    cafe->setReDesignFlag(true);
    cafe->setInputLock(true);

    // True means here that the touch was used up, not that something was picked. The checks below
    // show that no selection, copy or outline came of it.
    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(desk)));
    EXPECT_TRUE(cafe->SetSelectTouchOutObject(touchOn(smithy)));

    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_EQ(cafe->getSelectOutObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(cafe->getChildByTag(VAZPanZoomLayer::kTagMovingCopy), nullptr);
    // Picking would free the footprint, so a tile that is still blocked shows that the lock is
    // looked at before the grid is touched.
    EXPECT_EQ(tile(10, 5), CZQPathFinder::kBlocked);
    EXPECT_EQ(CZQPathFinder::getInstance()->outCell(-30, 4), CZQPathFinder::kBlocked);
}

// With the redesign flag off the same call returns false and notes the object for the long press.
// It must neither select the object nor free its tiles.
TEST_F(EditSelect, OutsideRedesignATouchOnlyStartsTheLongPress)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();

    EXPECT_FALSE(cafe->SetSelectTouchObject(touchOn(desk)));

    EXPECT_EQ(cafe->getLongPressObject(), desk);
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(tile(10, 5), CZQPathFinder::kBlocked);
}

// Follows a complete pick of a table: first the state of the view, then the copy that will follow
// the finger, then the grid, then the outline, and last a second touch while the first object is
// still held.
TEST_F(EditSelect, PickingLiftsTheObjectWithAHalfClearCopyFreeTilesAndAGreenOutline)
{
    CSNGCatInnerObj* desk = put(10, 1, 1, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    cafe->setReDesignFlag(true);

    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(desk)));

    EXPECT_EQ(cafe->getSelectObject(), desk);
    EXPECT_EQ(cafe->getSelectObjPos(), (Point{10, 5}));
    EXPECT_EQ(cafe->getSelectObjMirror(), 0);
    EXPECT_TRUE(cafe->getSelectObjbegan());
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_TRUE(cafe->getObjectDragging());
    // A piece that already stood on the map is a move. New objects in the later tests use
    // kPutBought, which has to be set before they are selected.
    EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutMove);

    auto* copy = dynamic_cast<CSNGCatInnerTableObj*>(cafe->getSelectObjectCopy());
    ASSERT_NE(copy, nullptr) << "a table's copy is a table";
    EXPECT_EQ(copy->getParent(), cafe);
    EXPECT_EQ(copy->getTag(), VAZPanZoomLayer::kTagMovingCopy);
    EXPECT_EQ(copy->getZOrder(), VAZPanZoomLayer::kTopZ);
    // The copy exists from the moment of the pick but stays hidden at first, so its half-clear
    // opacity has to be checked separately from its visibility.
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getOpacity(), 150);
    EXPECT_EQ(copy->getCurFrame(), desk->getCurFrame());
    EXPECT_EQ(copy->getAnchorPoint(), desk->getAnchorPoint());
    // With a shared record, turning or moving the copy would change the standing object as well,
    // and its old place could not be restored.
    EXPECT_NE(copy->getObjInfo(), desk->getObjInfo()) << "the copy turns and moves its own record";
    EXPECT_EQ(copy->getObjInfo()->getObjSpriteFrame(), 1);

    // The table covers 2 x 2 tiles counted downwards from its own: from {10, 5} that is x 10 and 9
    // with y 5 and 4. All four must be free, or the table would block its own way back.
    for (auto [x, y] : {std::pair{10, 5}, {9, 5}, {10, 4}, {9, 4}})
        EXPECT_EQ(tile(x, y), CZQPathFinder::kFree) << x << "," << y;

    engine::RenderTexture* outline = cafe->getCurrentStroke();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getParent(), cafe);
    EXPECT_EQ(outline->getTag(), VAZPanZoomLayer::kTagPickOutline);
    // One step below the table, so the table covers the middle of the outline and just the rim
    // shows.
    EXPECT_EQ(outline->getZOrder(), desk->getZOrder() - 1);
    EXPECT_EQ(tint(), kGreen);

    // Picked already: another touch is taken and changes nothing.
    CSNGCatInnerObj* other = put(10, 1, 0, {15, 15}, 7002);
    ASSERT_NE(other, nullptr);
    settle();
    // The result is true although nothing new is picked, and the outline must be the very same
    // object, not one drawn again.
    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(other)));
    EXPECT_EQ(cafe->getSelectObject(), desk);
    EXPECT_EQ(cafe->getCurrentStroke(), outline);
}

// One mirror state of a 2 x 1 object, with the tiles it should free and one neighbouring tile it
// should not.
struct FootprintCase {
    const char* name;
    uint8_t mirror;
    std::vector<Point> freed;
    // The tile the footprint would take in the other mirror state, so a pick that ignores the
    // mirror frees it and fails.
    Point keptBlocked;
};

class EditSelectFootprint : public EditSelect, public ::testing::WithParamInterface<FootprintCase> {};

TEST_P(EditSelectFootprint, APickFreesTheFootprintTheMirrorTurns)
{
    const FootprintCase& c = GetParam();
    // The counter stands on 2 x 1 tiles; a pet toy stays beside it to show what is not freed.
    CSNGCatInnerObj* counter = put(4, 1, 0, {10, 10}, 7001, c.mirror);
    ASSERT_NE(counter, nullptr);
    // The toy makes the neighbouring tile blocked to begin with. On an empty tile the last check
    // could not tell a wrongly freed one from a right one.
    ASSERT_NE(put(2, 22, 0, c.keptBlocked, 7002), nullptr);
    settle();
    // The tiles must be blocked beforehand, otherwise finding them free after the pick would prove
    // nothing.
    for (const Point& p : c.freed)
        ASSERT_EQ(tile(int(p.x), int(p.y)), CZQPathFinder::kBlocked);
    fingerFinds(counter);
    cafe->setReDesignFlag(true);

    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(counter)));

    for (const Point& p : c.freed)
        EXPECT_EQ(tile(int(p.x), int(p.y)), CZQPathFinder::kFree) << p.x << "," << p.y;
    EXPECT_EQ(tile(int(c.keptBlocked.x), int(c.keptBlocked.y)), CZQPathFinder::kBlocked);
    EXPECT_EQ(cafe->getnMirror(), c.mirror);
}

// The footprint runs downwards from {10, 10}. Unmirrored its second tile lies along x, at {9, 10};
// mirrored the two sides swap and it lies along y, at {10, 9}.
INSTANTIATE_TEST_SUITE_P(Mirrors, EditSelectFootprint,
                         ::testing::Values(FootprintCase{"unmirrored", 0, {{10, 10}, {9, 10}}, {10, 9}},
                                           FootprintCase{"mirrored", 1, {{10, 10}, {10, 9}}, {9, 10}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Covers types the picker refuses even when the search hands them over. A refusal must leave no
// selection, no placement and no outline, and the object must remain a child of the view.
TEST_F(EditSelect, ObjectsThatAreNeverPickedStayWhereTheyStand)
{
    struct Case {
        const char* name;
        int type, subtype;
        Point at;
    };
    const Case cases[] = {
        {"door", 14, 1, {1, 9}},
        {"mailbox", 20, 1, {12, 12}},
        {"system building", 42, 2, {12, 12}},
        {"flower bed", 55, 1, {12, 12}},
        {"balloon stand, in the sample's list of types never lifted", 81, 1, {12, 12}},
    };
    // Reads the list of touch types. The balloon stand case depends on it, so it has to run before
    // the first touch.
    cafe->fnObjTouchTypeRead();
    cafe->setReDesignFlag(true);
    unsigned id = 7001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSNGCatInnerObj* object = put(c.type, c.subtype, 0, c.at, id++);
        ASSERT_NE(object, nullptr);
        settle();
        // Linked anew in each round, because the search would otherwise still answer the object
        // removed at the end of the round before.
        fingerFinds(object);

        EXPECT_FALSE(cafe->SetSelectTouchObject(touchOn(object)));

        EXPECT_EQ(cafe->getSelectObject(), nullptr);
        EXPECT_FALSE(cafe->getPlacementActive());
        EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
        EXPECT_EQ(object->getParent(), cafe);
        // The id was raised when the object was put, hence id - 1. Four of the cases share tile
        // {12, 12}, so each object has to go before the next one comes.
        objects->removeObject(static_cast<int>(id - 1));
    }
}

TEST_F(EditSelect, ATouchThatPicksNothingMovableEndsTheLastChoiceButLiftsNothing)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    CSNGCatInnerObj* stuck = put(10, 1, 0, {15, 15}, 7002);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(stuck, nullptr);
    settle();
    stuck->setMoveAble(false);
    cafe->setReDesignFlag(true);
    // Sets up an earlier choice by hand, faded to 100, so that the next touch has something to end
    // and an opacity to restore.
    cafe->setSelectObject(desk);
    desk->setObjOpacity(100, false);

    // An object that may not move is chosen, remembered where it stands, and not lifted.
    EXPECT_FALSE(cafe->SetSelectTouchObject(touchOn(stuck)));
    EXPECT_EQ(cafe->getSelectObject(), stuck);
    EXPECT_EQ(cafe->getSelectObjPos(), (Point{15, 15}));
    EXPECT_EQ(desk->getOpacity(), 255) << "the last choice shows its own opacity again";
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(cafe->getSelectObjectCopy(), nullptr);
    // Being chosen is not being lifted: the footprint must stay blocked while the object cannot
    // move.
    EXPECT_EQ(tile(15, 15), CZQPathFinder::kBlocked);

    // Bare floor ends the choice.
    EXPECT_FALSE(cafe->SetSelectTouchObject(touchAt(windowPointOf(cafe->getLocationFromTilePos({4, 16})))));
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
}

// The picker takes the touch and returns true, yet starts no placement, makes no copy and leaves
// the tile blocked. The return value alone therefore does not tell whether an object was lifted.
TEST_F(EditSelect, AnObjectWaitingForItsPlacementAnswerIsNotLiftedAgain)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    // Empty nodes carrying the gauge tags are enough to mark the table as waiting, since they are
    // put there as plain children without any picture.
    for (int tag : VAZPanZoomLayer::kTagGaugePieces)
        desk->addChild(engine::Node::create(), 0, tag);
    cafe->setReDesignFlag(true);

    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(desk)));

    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getSelectObjectCopy(), nullptr);
    EXPECT_EQ(tile(10, 5), CZQPathFinder::kBlocked);
}

// --- depth of lifted pieces --------------------------------------------------------------------

struct DepthCase {
    const char* name;
    int type, subtype;
    Point at;
    uint8_t mirror;
    // Depth the piece must have after the pick. Where a placeholder is left, this is one more than
    // the placeholder's depth, so the piece draws over it.
    int liftedZ;
    int placeholderZ;  // -1: no placeholder
};

class EditSelectDepth : public EditSelect, public ::testing::WithParamInterface<DepthCase> {};

// Picks one piece of floor, wall or board and checks its new depth, then compares the placeholder
// with the piece property by property, since it has to look the same at the same spot.
TEST_P(EditSelectDepth, ALiftedPieceRisesAboveTheLookItLeaves)
{
    const DepthCase& c = GetParam();
    CSNGCatInnerObj* piece = put(c.type, c.subtype, 0, c.at, 7001, c.mirror);
    ASSERT_NE(piece, nullptr);
    settle();
    fingerFinds(piece);
    cafe->setReDesignFlag(true);

    cafe->SetSelectTouchObject(touchOn(piece));

    EXPECT_EQ(cafe->getSelectObject(), piece);
    EXPECT_EQ(piece->getParent(), cafe);
    EXPECT_EQ(piece->getZOrder(), c.liftedZ);
    auto* look = dynamic_cast<CZQBaseSprite*>(cafe->getChildByTag(VAZPanZoomLayer::kTagPiecePlaceholder));
    // The menu board leaves nothing behind, so for it the missing placeholder is the expected
    // result and the comparison is skipped.
    if (c.placeholderZ < 0) {
        EXPECT_EQ(look, nullptr);
        return;
    }
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getZOrder(), c.placeholderZ);
    EXPECT_EQ(look->getPosition(), piece->getPosition());
    EXPECT_EQ(look->getAnchorPoint(), piece->getAnchorPoint());
    EXPECT_EQ(look->isFlipX(), piece->isFlipX());
    EXPECT_EQ(look->getCurFrame(), piece->getCurFrame());
    EXPECT_EQ(look->getColor(), piece->getColor());
}

// Floor: 4 over a placeholder at 3. Wall: 5 over 4, mirrored so that the placeholder's flip is
// tested too. Menu board: 7 with no placeholder.
INSTANTIATE_TEST_SUITE_P(Pieces, EditSelectDepth,
                         ::testing::Values(DepthCase{"floor", 13, 1, {3, 3}, 0, 4, 3},
                                           DepthCase{"mirrored_wall", 12, 2, {9, 1}, 1, 5, 4},
                                           DepthCase{"menu_board", 44, 1, {2, 8}, 0, 7, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EditSelect, APieceInABatchIsRefusedWhileAnObjectComesOutOfItIntoTheView)
{
    CSNGCatInnerObj* floor = put(13, 1, 0, {3, 3}, 7001);
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7002);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(desk, nullptr);
    settle();
    // Both drawn through a batch that stands off the view's origin.
    engine::Node* batch = engine::Node::create();
    // An offset other than zero is essential: with the batch at the origin, local and view
    // positions would be equal and a missing conversion would go unnoticed.
    batch->setPosition({40, 20});
    cafe->addChild(batch, 1);
    for (CSNGCatInnerObj* o : {floor, desk}) {
        // Holds the object between its two parents. Taking it off the view may drop the last
        // reference before the batch adds its own.
        engine::RefPtr<CSNGCatInnerObj> keep(o);
        o->removeFromParentAndCleanup(false);
        // Makes the position relative to the batch so the object is drawn where it was: {300, 200}
        // in the view becomes {260, 180} under a batch at {40, 20}.
        o->setPosition(o->getPosition() - batch->getPosition());
        batch->addChild(o);
    }
    cafe->setReDesignFlag(true);

    fingerFinds(floor);
    // The floor piece is refused outright: no selection, no placeholder, and it stays a child of
    // the batch.
    EXPECT_FALSE(cafe->SetSelectTouchObject(touchOn(floor)));
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_EQ(floor->getParent(), batch);
    EXPECT_EQ(cafe->getChildByTag(VAZPanZoomLayer::kTagPiecePlaceholder), nullptr);

    // Taken before the pick, while the batch is still the parent. Afterwards the same position has
    // to be converted through the view instead.
    const Point before = batch->convertToWorldSpace(desk->getPosition());
    fingerFinds(desk);
    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(desk)));
    EXPECT_EQ(desk->getParent(), cafe);
    EXPECT_EQ(desk->getTag(), VAZPanZoomLayer::kTagPickedUnbatched);
    EXPECT_EQ(desk->getZOrder(), 0);
    EXPECT_EQ(cafe->convertToWorldSpace(desk->getPosition()), before) << "it stays where it was drawn";
}

// Placement and dragging are on although copy and outline are both null, so code that handles a
// drag has to cope with those two missing.
TEST_F(EditSelect, ALandmarkPieceIsLiftedWithoutCopyOrOutline)
{
    CSNGCatInnerObj* side = put(76, 1, 0, {12, 12}, 7001);
    ASSERT_NE(side, nullptr);
    settle();
    fingerFinds(side);
    cafe->setReDesignFlag(true);

    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(side)));

    EXPECT_EQ(cafe->getSelectObject(), side);
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_TRUE(cafe->getObjectDragging());
    EXPECT_EQ(cafe->getSelectObjectCopy(), nullptr);
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
}

// --- the moving copy -------------------------------------------------------------------------

TEST_F(EditSelect, TheMovingCopyIsOfTheObjectsKindAndKeepsItsMirror)
{
    // One kind of object with the class and opacity its copy should have. Frame and mirror vary
    // between the cases, so a copy that falls back to defaults is caught.
    struct Case {
        const char* name;
        int type, subtype, frame;
        uint8_t mirror;
        const char* kind;
        int opacity;  // of the copy's own picture
    };
    const Case cases[] = {
        {"table", 10, 1, 1, 1, "CSNGCatInnerTableObj", 150},
        {"menu board keeps its opacity", 44, 1, 0, 1, "CSNGCatInnerMenuObj", 255},
        {"magic object", 49, 1, 0, 0, "CSNGCatInnerMagicObj", 150},
        {"animated decoration", 77, 2, 0, 1, "CSNGCatInnerAnimationObj", 150},
        {"counter", 4, 1, 0, 1, "CSNGCatInnerObj", 150},
    };
    unsigned id = 7001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSNGCatInnerObj* object = put(c.type, c.subtype, c.frame, {12, 12}, id, c.mirror);
        ASSERT_NE(object, nullptr);
        settle();
        // Holds the copy, which is not added to the view here, and lets it go at the end of each
        // round.
        engine::RefPtr<engine::Node> made(object->CreateMoveCopy());
        auto* copy = dynamic_cast<CSNGCatInnerObj*>(made.get());
        ASSERT_NE(copy, nullptr);
        // The cast above succeeds for every subclass, so the kind's name is what shows that the
        // copy is of the right class and not merely of the common base.
        EXPECT_EQ(copy->kindName(), c.kind);
        EXPECT_FALSE(copy->isVisible());
        EXPECT_EQ(copy->getOpacity(), c.opacity);
        EXPECT_EQ(copy->isFlipX(), c.mirror != 0);
        EXPECT_EQ(copy->getCurFrame(), object->getCurFrame());
        EXPECT_TRUE(copy->getObjInfo()->sameItem(c.type, c.subtype, c.frame));
        EXPECT_FALSE(copy->isUpdateScheduled());
        // Turning the copy leaves the object as it is.
        copy->setMirrorEffrct(-1);
        EXPECT_EQ(object->getObjInfo()->getMirror(), c.mirror);
        // Clears tile {12, 12} for the next case. The id is raised here, after its last use, so
        // each round has a number of its own.
        objects->removeObject(static_cast<int>(id++));
    }
}

// A chair is drawn in several parts, so the copy must build its own and set the opacity on the
// half that shows: 150 on the back half and 0 on the front.
TEST_F(EditSelect, AChairsCopyBuildsItsOwnHalfClearParts)
{
    // Facing direction 1 the chair shows its back half.
    CSNGCatInnerChairObj* chair = dynamic_cast<CSNGCatInnerChairObj*>(put(11, 1, 0, {12, 12}, 7001, 1));
    ASSERT_NE(chair, nullptr);
    settle();

    engine::RefPtr<engine::Node> made(chair->CreateMoveCopy());
    auto* copy = dynamic_cast<CSNGCatInnerChairObj*>(made.get());

    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isCopy());
    ASSERT_NE(copy->getBackHalf(), nullptr);
    EXPECT_TRUE(copy->getBackHalf()->isVisible());
    EXPECT_EQ(copy->getBackHalf()->getOpacity(), 150);
    EXPECT_EQ(copy->getOpacity(), 0) << "the front half is not drawn while the chair faces away";
    // The parts are checked one by one because the copy as a whole is hidden, which says nothing
    // about how its parts are set.
    EXPECT_FALSE(copy->getLock()->isVisible());
    EXPECT_FALSE(copy->isVisible());
}

// --- the outline -------------------------------------------------------------------------------

struct OutlineCase {
    const char* name;
    int type;
    uint8_t mirror;
    // When set, the sprite to watch is the back half and not the chair node itself, both for the
    // draws and for the state given back.
    bool companion;  // the chair's back half is drawn instead
};

class EditSelectOutline : public EditSelect, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(EditSelectOutline, TheOutlineDrawsThePicture24TimesAroundItsCentreAndGivesItsLookBack)
{
    const OutlineCase& c = GetParam();
    auto* object = put(c.type, 1, 0, {12, 12}, 7001, c.mirror);
    ASSERT_NE(object, nullptr);
    settle();
    // The outline is requested for the object, but its draws are looked up under the sprite that
    // really shows the picture, which for a chair facing away is its back half.
    engine::Sprite* drawn = object;
    if (c.companion) {
        drawn = dynamic_cast<CSNGCatInnerChairObj*>(object)->getBackHalf();
        ASSERT_NE(drawn, nullptr);
        ASSERT_TRUE(drawn->isVisible());
    }
    // Precondition for the position check further down: with a trimmed frame offset, the picture's
    // centre and the centre of the bounding box could differ.
    ASSERT_EQ(object->getAniFrames().at(object->getCurFrame())->getOffset(), Point());
    // Position, colour, opacity, visibility and blending are noted beforehand, because drawing the
    // outline uses the sprite itself with other values and has to put these back.
    const Point position = drawn->getPosition();
    const engine::Color3B colour = drawn->getColor();
    const uint8_t opacity = drawn->getOpacity();
    const bool visible = drawn->isVisible();
    const engine::BlendFunc blend = drawn->getBlendFunc();

    engine::RenderTexture* outline = cafe->createStroke(object, 4, kWhite, 130);

    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(cafe->getCurrentStroke(), outline);
    // A rim of 4 points on both sides adds 8 to each dimension, so a picture 60 wide needs a
    // texture 68 wide. A smaller one would cut the outermost copies off.
    EXPECT_EQ(outline->getWidth(), static_cast<int>(drawn->getContentSize().width) + 8);
    EXPECT_EQ(outline->getHeight(), static_cast<int>(drawn->getContentSize().height) + 8);
    EXPECT_EQ(outline->getParent(), cafe);
    EXPECT_EQ(outline->getZOrder(), object->getZOrder() - 1);
    const engine::Rect box = object->boundingBox();
    EXPECT_EQ(outline->getPosition(), (Point{box.midX(), box.midY()})) << "centred on the picture";

    // Offsets are kept as whole thousandths of a point, so tiny float differences do not count as
    // new places while copies at different angles stay distinct.
    std::set<std::pair<long, long>> origins;
    int copies = 0;
    for (const engine::DrawCommand& cmd : outline->commands()) {
        // Counts just the draws of the watched sprite, so that other recorded commands do not
        // disturb the total of 24.
        if (cmd.node != drawn)
            continue;
        ++copies;
        EXPECT_TRUE(cmd.color == kWhite);
        EXPECT_EQ(cmd.opacity, 130);
        EXPECT_EQ(cmd.blend.src, 770u);
        EXPECT_EQ(cmd.blend.dst, 1u);
        // Around the texture's inner corner, 4 points out.
        const Point from = Point{cmd.transform.tx, cmd.transform.ty} - Point{4, 4};
        // Each copy is shifted by the rim's width. One moved straight to the right has translation
        // {8, 4}; less the inner corner {4, 4} that is {4, 0}, whose length is 4.
        EXPECT_NEAR(std::hypot(from.x, from.y), 4.0, 1e-3);
        origins.insert({std::lround(from.x * 1000), std::lround(from.y * 1000)});
    }
    EXPECT_EQ(copies, 24);
    EXPECT_EQ(origins.size(), 24u) << "every copy at its own angle";

    EXPECT_EQ(drawn->getPosition(), position);
    EXPECT_TRUE(drawn->getColor() == colour);
    EXPECT_EQ(drawn->getOpacity(), opacity);
    EXPECT_EQ(drawn->isVisible(), visible);
    EXPECT_EQ(drawn->getBlendFunc().src, blend.src);
    EXPECT_EQ(drawn->getBlendFunc().dst, blend.dst);
    // The stroking flag must be down again once createStroke returns, since it describes the
    // drawing and not the finished outline.
    EXPECT_FALSE(cafe->getbObjectStroking());

    // One outline at a time.
    engine::RefPtr<engine::RenderTexture> first(outline);
    // The extra reference to the first outline keeps its memory in use, so the two addresses can
    // be compared and its missing parent can be read after it was replaced.
    engine::RenderTexture* second = cafe->createStroke(object, 4, kWhite, 130);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    cafe->RemoveStroke();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(cafe->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sprites, EditSelectOutline,
                         ::testing::Values(OutlineCase{"table", 10, 0, false},
                                           OutlineCase{"chair_facing_the_viewer", 11, 0, false},
                                           OutlineCase{"chair_facing_away", 11, 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Removing the old outline happens even when no new one can be made. Otherwise an outline of the
// former object would stay on the view.
TEST_F(EditSelect, ASpriteWithoutATextureGetsNoOutlineAndTheOldOneGoes)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    // An outline has to exist first, or the checks at the end would pass without anything having
    // been removed.
    ASSERT_NE(cafe->createStroke(desk, 4, kWhite, 130), nullptr);

    engine::Sprite* bare = engine::Sprite::create();
    cafe->addChild(bare);
    EXPECT_EQ(cafe->createStroke(bare, 4, kWhite, 130), nullptr);
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(cafe->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);
}

// --- the outline's tint: placing a new object, and the outline drawn again --------------------

struct TintCase {
    // A tile for a new table and whether its footprint is free there.
    const char* name;
    Point at;
    bool free;
};

class EditSelectTint : public EditSelect, public ::testing::WithParamInterface<TintCase> {};

TEST_P(EditSelectTint, APlacedObjectsOutlineAndConfirmButtonFollowItsSpot)
{
    const TintCase& c = GetParam();
    ASSERT_NE(put(10, 1, 0, {10, 5}, 7001), nullptr);
    settle();
    cafe->setReDesignFlag(true);
    // Says that the object is new and not a move. It is set before the selection, which goes by
    // it.
    cafe->setPutType(VAZPanZoomLayer::kPutBought);
    CSNGCatInnerObj* bought = newObject(10, 1, 1, c.at);
    ASSERT_NE(bought, nullptr);

    // Selects without a touch, the way a new object enters placement. It still yields a copy and
    // an outline, and in addition judges the spot at once.
    cafe->SetSelectObject(bought);

    EXPECT_EQ(cafe->getSelectObject(), bought);
    EXPECT_EQ(cafe->getSelectObjPos(), c.at);
    EXPECT_TRUE(cafe->getSelectObjbegan());
    bool sorted = false;
    // The new table was added straight to the view, so being in the depth list shows that the
    // selection itself entered it there.
    for (const ZSortData& e : cafe->getDepthList())
        sorted = sorted || e.node == bought;
    EXPECT_TRUE(sorted) << "a new object takes a depth entry";
    ASSERT_NE(cafe->getSelectObjectCopy(), nullptr);
    EXPECT_EQ(cafe->getSelectObjectCopy()->getTag(), VAZPanZoomLayer::kTagMovingCopy);
    ASSERT_NE(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(tint(), c.free ? kGreen : kRed);
    // The button goes with the tint: green with 1, red with 0. A value of -1 would mean that the
    // button was not told at all.
    EXPECT_EQ(checkBtn, c.free ? 1 : 0);

    // The look changed where it stands now: the outline is drawn again with the same tint.
    engine::RefPtr<engine::RenderTexture> before(cafe->getCurrentStroke());
    // Draws a new outline for the object already selected. The test holds the old one, so the
    // check for a different address cannot be fooled by reused memory.
    worldApi().VAZPanZoomLayer.createSelectStroke();
    ASSERT_NE(cafe->getCurrentStroke(), nullptr);
    EXPECT_NE(cafe->getCurrentStroke(), before.get());
    EXPECT_EQ(tint(), c.free ? kGreen : kRed);
}

// A table on {15, 15} shares no tile with the one on {10, 5}, while the second case puts it on
// exactly the same four tiles.
INSTANTIATE_TEST_SUITE_P(Spots, EditSelectTint,
                         ::testing::Values(TintCase{"free", {15, 15}, true},
                                           TintCase{"over_another_table", {10, 5}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A selection alone does not bring an outline: the redraw acts where one already shows, so callers
// may use it without checking first.
TEST_F(EditSelect, NoOutlineOnShowNoneIsDrawnAgain)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    cafe->setSelectObject(desk);

    worldApi().VAZPanZoomLayer.createSelectStroke();

    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
}

TEST_F(EditSelect, ABoughtFloorLookShowsOnTheFloorAtOnceWithNothingToDrag)
{
    cafe->setReDesignFlag(true);
    cafe->setPutType(VAZPanZoomLayer::kPutBought);
    // Locked on purpose, so that the check below can see the selection open the input again.
    cafe->setInputLock(true);
    CSNGCatInnerObj* look = newObject(13, 3, 0, {5, 5});
    ASSERT_NE(look, nullptr);

    cafe->SetSelectObject(look);

    const auto piece = cafe->getMapMgr()->getTile(0, {5, 5});
    ASSERT_TRUE(piece.has_value());
    // The map itself must carry subtype 3 already, before any confirmation. Cancelling therefore
    // has a former look to put back.
    EXPECT_EQ(piece->subtype, 3) << "the floor shows the bought look";
    EXPECT_EQ(cafe->getSelectObject(), look);
    // The same depth as a floor piece lifted by touch in the depth cases, so bought and moved
    // floors draw alike.
    EXPECT_EQ(look->getZOrder(), 4);
    EXPECT_FALSE(cafe->getInputLock());
    EXPECT_EQ(checkBtn, 1);
    EXPECT_EQ(cafe->getSelectObjectCopy(), nullptr);
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
}

TEST_F(EditSelect, AWallLookBoughtInExchangeModeOffersToBuyItForAllWalls)
{
    settle();
    cafe->setReDesignFlag(true);
    cafe->setRedesignMapMode(VAZPanZoomLayer::kModeExchange);
    cafe->setPutType(VAZPanZoomLayer::kPutBought);
    // Precondition: at least one wall must differ from the bought look, because the offer to
    // change all walls is expected where there are walls left to change.
    ASSERT_GT(cafe->getMapMgr()->getDifferentObjectCount(12, 2, 0), 0) << "the map's walls are of another look";
    CSNGCatInnerObj* look = newObject(12, 2, 0, {1, 5});
    ASSERT_NE(look, nullptr);

    cafe->SetSelectObject(look);

    EXPECT_EQ(allBuyBtn, 1);
}

// --- multi-selection ---------------------------------------------------------------------------

TEST_F(EditSelect, MultiSelectionRefusesTheKitchenAndAnEleventhObject)
{
    CSNGCatInnerObj* counter = put(4, 1, 0, {18, 18}, 7000);
    ASSERT_NE(counter, nullptr);
    std::vector<CSNGCatInnerObj*> chairs;
    // Spreads eleven chairs over rows of four, 4 tiles apart in x and 5 in y, so none stands on
    // another. Chair 5 lands on {7, 8} and chair 10 on {11, 13}.
    for (int k = 0; k < 11; ++k) {
        chairs.push_back(put(11, 1, 0, {static_cast<float>(3 + 4 * (k % 4)), static_cast<float>(3 + 5 * (k / 4))},
                             7001 + static_cast<unsigned>(k)));
        ASSERT_NE(chairs.back(), nullptr);
    }
    settle();
    cafe->setReDesignFlag(true);
    // Switches to multi-selection, where touches add to or remove from a list instead of lifting
    // one object.
    cafe->setAllObjsStroke(true);

    cafe->SetSelectTouchObject(touchOn(counter));
    // The counter is refused by its kind while the list is still empty, so this box cannot come
    // from the limit.
    EXPECT_EQ(boxes, std::vector<std::string>{"select|kind"});
    EXPECT_TRUE(cafe->getSelectObjs().empty());

    for (int k = 0; k < 10; ++k)
        cafe->SetSelectTouchObject(touchOn(chairs[static_cast<std::size_t>(k)]));
    ASSERT_EQ(cafe->getSelectObjs().size(), 10u);

    // Emptied so that the next comparison sees the boxes of the eleventh touch alone.
    boxes.clear();
    cafe->SetSelectTouchObject(touchOn(chairs[10]));
    EXPECT_EQ(boxes, std::vector<std::string>{"select|full"});
    EXPECT_EQ(cafe->getSelectObjs().size(), 10u);

    // A full selection still lets a selected object go.
    boxes.clear();
    // Unselecting has to be decided before the limit is tested. The other way round, a full list
    // of ten could not be reduced by touch.
    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(chairs[3])));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(cafe->getSelectObjs().size(), 9u);
    EXPECT_EQ(chairs[3]->getStroke(), nullptr);
    for (const auto& s : cafe->getSelectObjs())
        EXPECT_NE(s.get(), chairs[3]);
}

// Touching works as a switch: the first touch adds the object and gives it an outline of its own,
// the second takes both away without any message.
TEST_F(EditSelect, InMultiSelectionASecondTouchUnselects)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, 7001);
    ASSERT_NE(desk, nullptr);
    settle();
    cafe->setReDesignFlag(true);
    cafe->setAllObjsStroke(true);

    EXPECT_TRUE(cafe->SetSelectTouchObject(touchOn(desk)));
    ASSERT_EQ(cafe->getSelectObjs().size(), 1u);
    EXPECT_EQ(cafe->getSelectObject(), desk);
    EXPECT_NE(desk->getStroke(), nullptr);
    EXPECT_EQ(cafe->getSelectObjectCopy(), nullptr) << "a selection has no copy";

    cafe->SetSelectTouchObject(touchOn(desk));
    EXPECT_TRUE(cafe->getSelectObjs().empty());
    EXPECT_EQ(desk->getStroke(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

// --- outside objects ---------------------------------------------------------------------------

TEST_F(EditSelect, PickingAnOutsideObjectFreesItsFootprintAndFollowsWithACopy)
{
    settle();
    CSNGCatOutObj* smithy = outsideObject(62, 1, "out_smithy.spr", {-30, 4}, 1);
    ASSERT_NE(smithy, nullptr);
    // The picker gets its object from this search, so the outside tests decide here what lies
    // under the finger.
    outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj.link([smithy](Point) -> engine::Node* { return smithy; });
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    ASSERT_EQ(finder->outCell(-30, 4), CZQPathFinder::kBlocked);
    cafe->setReDesignFlag(true);

    EXPECT_TRUE(cafe->SetSelectTouchOutObject(touchOn(smithy)));

    EXPECT_EQ(cafe->getSelectOutObject(), smithy);
    EXPECT_EQ(cafe->getSelectObjPos(), (Point{-30, 4}));
    EXPECT_EQ(cafe->getSelectObjMirror(), 1);
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_TRUE(cafe->getObjectDragging());
    EXPECT_EQ(cafe->getnMirror(), 1);
    auto* copy = dynamic_cast<CZQBaseSprite*>(cafe->getSelectOutObjectCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), cafe);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_TRUE(copy->isFlipX());
    EXPECT_EQ(copy->getCurFrame(), smithy->getCurFrame());
    ASSERT_NE(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(tint(), kGreen);
    // The smithy covers 3 x 3 tiles counted downwards from {-30, 4}: x from -30 to -32 and y from
    // 4 to 2.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(finder->outCell(-30 - i, 4 - j), CZQPathFinder::kFree) << i << "," << j;

    // Picked already: the next touch is taken as it is.
    outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj.link([](Point) -> engine::Node* { return nullptr; });
    // The search now finds nothing, which would end the choice if it were asked. The smithy
    // staying selected shows that a held object is decided on before searching.
    EXPECT_TRUE(cafe->SetSelectTouchOutObject(touchOn(smithy)));
    EXPECT_EQ(cafe->getSelectOutObject(), smithy);
}

TEST_F(EditSelect, TheOutsidePickerLeavesObstaclesAndBareGround)
{
    settle();
    CSNGCatOutObj* rock = outsideObject(57, 9, "out_rock_small.spr", {-30, 4});
    ASSERT_NE(rock, nullptr);
    engine::Node* under = rock;
    // The variable is captured by reference, so changing it later in the test changes what the
    // finger finds without linking again.
    outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj.link([&under](Point) { return under; });
    cafe->setReDesignFlag(true);

    EXPECT_FALSE(cafe->SetSelectTouchOutObject(touchOn(rock)));
    EXPECT_EQ(cafe->getSelectOutObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(CZQPathFinder::getInstance()->outCell(-30, 4), CZQPathFinder::kBlocked);

    under = nullptr;
    // Selects the rock by hand, since the picker refuses it, to show that a touch on bare ground
    // clears an existing choice and still returns false.
    cafe->setSelectOutObject(rock);
    EXPECT_FALSE(cafe->SetSelectTouchOutObject(touchOn(rock)));
    EXPECT_EQ(cafe->getSelectOutObject(), nullptr);
}

struct OutsideSpotCase {
    const char* name;
    Point at;
    bool free;
};

// The outside counterpart of the tint test, with the others' footprints on the outside grid
// deciding the colour and the button.
class EditSelectOutsideSpot : public EditSelect, public ::testing::WithParamInterface<OutsideSpotCase> {};

TEST_P(EditSelectOutsideSpot, APlacedOutsideObjectsOutlineAndConfirmButtonFollowItsFootprint)
{
    const OutsideSpotCase& c = GetParam();
    settle();
    // Building the new one marks its own footprint; the spot is judged by the others'.
    CSNGCatOutObj* bought = outsideObject(62, 1, "out_smithy.spr", c.at);
    ASSERT_NE(bought, nullptr);
    // This has to come before the second smithy is built. Done afterwards, it would also free the
    // tiles both share, and the overlapping case would look free.
    CZQPathFinder::getInstance()->setMapDisAble_OutMap(int(c.at.x), int(c.at.y), 3, 3, 0, CZQPathFinder::kFree, 62);
    ASSERT_NE(outsideObject(62, 1, "out_smithy.spr", {-30, 4}), nullptr);
    cafe->setReDesignFlag(true);
    cafe->setPutType(VAZPanZoomLayer::kPutBought);
    // As with the bought floor look, the lock is set so that its release by the selection can be
    // seen.
    cafe->setInputLock(true);

    cafe->SetSelect_OutObject(bought);

    EXPECT_EQ(cafe->getSelectOutObject(), bought);
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_TRUE(cafe->getObjectDragging());
    EXPECT_FALSE(cafe->getInputLock());
    auto* copy = cafe->getSelectOutObjectCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isVisible());
    ASSERT_NE(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(tint(), c.free ? kGreen : kRed);
    EXPECT_EQ(checkBtn, c.free ? 1 : 0);
}

// From {-36, 10} the footprint spans x -36 to -38 and y 10 to 8, clear of the other smithy. From
// {-29, 5} it spans x -29 to -31 and y 5 to 3, so four tiles are shared: x -30 and -31 with y 4
// and 3.
INSTANTIATE_TEST_SUITE_P(Spots, EditSelectOutsideSpot,
                         ::testing::Values(OutsideSpotCase{"free", {-36, 10}, true},
                                           OutsideSpotCase{"overlapping", {-29, 5}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace edittest
