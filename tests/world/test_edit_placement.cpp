// The placement checks of edit mode on the 20 x 20 sample cafe (floor pieces generated on the odd
// tiles 3 to 19, wall pieces at (1, odd y) and (odd x, 1)): whether a picked object may stand at
// its record's anchor, the automatic spot search's variant, the short test of a continued
// take-out, taking one object off the map, and hiding the pets for redesign.
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "EditFixture.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "data/PetData.h"
#include "guests/GuestsApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"

namespace edittest {
namespace {

// Sample looks (type, subtype, frame) the cases stand up.
struct Look {
    int type, subtype, frame;
};
constexpr Look kTable{10, 1, 0};   // 2 x 2
constexpr Look kChair{11, 1, 0};   // 1 x 1
constexpr Look kSofa{3, 1, 0};     // 2 x 2, cell [0][1] clear
constexpr Look kDoor{14, 1, 0};    // run 2
constexpr Look kWall{12, 3, 0};
constexpr Look kWallDark{12, 3, 1};
constexpr Look kWallBrick{12, 1, 0};  // the look the map generates its walls in
constexpr Look kFloor{13, 4, 0};
constexpr Look kFloorDark{13, 4, 1};
constexpr Look kFloorWood{13, 1, 0};  // the look the map generates its floor in
constexpr Look kClock{15, 2, 0};   // run 2
constexpr Look kBanner{15, 3, 0};  // run 3
constexpr Look kMenu{44, 1, 0};    // run 1
constexpr Look kRanking{51, 1, 0}; // run 1
constexpr Look kShelf{16, 1, 0};   // 1 x 1, stacks
constexpr Look kBench{16, 2, 0};   // 2 x 1, stacks
constexpr Look kCrate{16, 3, 0};   // 1 x 1, does not stack
constexpr Look kRug{78, 1, 0};     // 2 x 2
constexpr Look kRugBlue{78, 1, 1};
constexpr Look kRugCorner{78, 2, 0};  // 2 x 2, the sofa's mask
constexpr Look kToy{2, 22, 0};     // pet toy, 1 x 1

struct Piece {
    Look look;
    engine::Point tile;
    uint8_t mirror = 0;
};

// What a check answered, and whether it set the judged object's movable flag (a refusal never may).
enum class Outcome { Refused, Accepted, Passed, FlaggedRefusal };

const char* nameOf(Outcome o)
{
    switch (o) {
    case Outcome::Refused: return "refused";
    case Outcome::Accepted: return "accepted";
    case Outcome::Passed: return "passed";
    case Outcome::FlaggedRefusal: return "refused with the flag set";
    }
    return "?";
}

// Where a judged object is made before its record takes the tile under test: making a wall piece
// on a tile would take the generated piece there away.
constexpr engine::Point kParking{0, 0};

class EditPlacementTest : public EditTest {
protected:
    CSNGCatInnerObj* place(const Piece& p)
    {
        CSNGCatInnerObj* o = put(p.look.type, p.look.subtype, p.look.frame, p.tile, m_nextId++, p.mirror);
        EXPECT_NE(o, nullptr) << p.look.type << "/" << p.look.subtype << "/" << p.look.frame;
        return o;
    }

    // The surroundings stand and feed the path grid; the judged object is filed afterwards, as an
    // object lifted off the map or taken out of the inventory is absent from the grid, its record
    // anchored on the tile, and picked with its movable flag cleared.
    CSNGCatInnerObj* stage(const std::vector<Piece>& around, const Piece& judged)
    {
        for (const Piece& p : around)
            place(p);
        settle();
        CSNGCatInnerObj* o = place({judged.look, kParking, judged.mirror});
        if (o) {
            o->getObjInfo()->setMapPos(judged.tile);
            o->setMoveAble(false);
            cafe->setSelectObject(o);
        }
        return o;
    }

    static Outcome outcome(bool answer, const CSNGCatInnerObj* o)
    {
        if (!answer)
            return o->getMoveAble() ? Outcome::FlaggedRefusal : Outcome::Refused;
        return o->getMoveAble() ? Outcome::Passed : Outcome::Accepted;
    }
    Outcome checkPicked(CSNGCatInnerObj* o) { return outcome(cafe->CheckPutObject(false, false), o); }
    Outcome checkAuto(CSNGCatInnerObj* o) { return outcome(cafe->CheckPutObject_for_Auto(o, false, false), o); }

    unsigned m_nextId = 7101;
};

// --- the rules of the picked object -------------------------------------------------------------

struct RuleCase {
    const char* name;
    std::vector<Piece> around;
    Piece judged;
    Outcome picked;  // CheckPutObject(false, false)
    Outcome automatic;  // CheckPutObject_for_Auto
};

class EditPlacementRules : public EditPlacementTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(EditPlacementRules, JudgeTheObjectAtItsAnchor)
{
    const RuleCase& c = GetParam();
    CSNGCatInnerObj* o = stage(c.around, c.judged);
    ASSERT_NE(o, nullptr);
    const Outcome picked = checkPicked(o);
    EXPECT_EQ(picked, c.picked) << nameOf(picked) << ", expected " << nameOf(c.picked);
    o->setMoveAble(false);
    const Outcome automatic = checkAuto(o);
    EXPECT_EQ(automatic, c.automatic) << nameOf(automatic) << ", expected " << nameOf(c.automatic);
}

std::string caseName(const ::testing::TestParamInfo<RuleCase>& param) { return param.param.name; }

constexpr Outcome R = Outcome::Refused;
constexpr Outcome A = Outcome::Accepted;
constexpr Outcome P = Outcome::Passed;

// Objects on the floor: every set cell of the footprint must be free.
const RuleCase kFootprintCases[] = {
    {"FreeFloor", {}, {kTable, {10, 10}}, P, P},
    {"OverAnotherTable", {{kTable, {10, 10}}}, {kTable, {11, 11}}, R, R},
    {"BesideAnotherTable", {{kTable, {10, 10}}}, {kTable, {12, 10}}, P, P},
    {"IntoTheBackWall", {}, {kChair, {1, 10}}, R, R},
    // The sofa's clear cell is (x - 1, y) unmirrored and (x, y - 1) mirrored.
    {"SofaClearCellOverAChair", {{kChair, {9, 10}}}, {kSofa, {10, 10}}, P, P},
    {"MirroredSofaOverThatChair", {{kChair, {9, 10}}}, {kSofa, {10, 10}, 1}, R, R},
    {"MirroredSofaClearCellOverAChair", {{kChair, {10, 9}}}, {kSofa, {10, 10}, 1}, P, P},
    {"SofaOverThatChair", {{kChair, {10, 9}}}, {kSofa, {10, 10}}, R, R},
    // A door's tiles stay walkable but have no owner.
    {"BesideTheWall", {}, {kChair, {2, 10}}, P, P},
    {"OnADoorTile", {{kDoor, {2, 10}}}, {kChair, {2, 10}}, R, R},
    // Stacking pieces stand on one anchored exactly under their first blocked cell, whatever the
    // other cells meet.
    {"BenchOnAShelf", {{kShelf, {10, 10}}, {kChair, {11, 10}}}, {kBench, {11, 10}}, A, A},
    {"ShelfOnABenchAnchor", {{kBench, {10, 10}}}, {kShelf, {10, 10}}, A, A},
    {"ShelfOnABenchBackCell", {{kBench, {10, 10}}}, {kShelf, {9, 10}}, R, R},
    // A one-tile piece is anchored on its only cell: it must not stand on itself.
    {"ShelfOnATable", {{kTable, {10, 10}}}, {kShelf, {10, 10}}, R, R},
    {"BenchOnACrate", {{kCrate, {10, 10}}}, {kBench, {11, 10}}, R, R},
    {"CrateOnAShelf", {{kShelf, {10, 10}}}, {kCrate, {10, 10}}, R, R},
    {"BenchOnATable", {{kTable, {10, 10}}}, {kBench, {11, 10}}, R, R},
};
INSTANTIATE_TEST_SUITE_P(Footprint, EditPlacementRules, ::testing::ValuesIn(kFootprintCases), caseName);

// Wall pieces on the back walls at odd tiles; doors and hung objects one tile in front, their runs
// along the wall kept apart.
const RuleCase kWallCases[] = {
    {"WallPieceOnTheWall", {}, {kWall, {1, 5}}, P, P},
    {"WallPieceAtAnEvenY", {}, {kWall, {1, 4}}, R, R},
    {"WallPieceOffTheWall", {}, {kWall, {2, 5}}, R, R},
    {"MirroredWallPiece", {}, {kWall, {5, 1}, 1}, P, P},
    {"MirroredWallPieceAtAnEvenX", {}, {kWall, {4, 1}, 1}, R, R},
    {"MirroredWallPieceOffTheWall", {}, {kWall, {5, 2}, 1}, R, R},
    {"WallPieceOverTheSameLook", {{kWall, {1, 5}}}, {kWall, {1, 5}}, R, R},
    {"WallPieceOverTheSameLookMirrored", {{kWall, {1, 5}, 1}}, {kWall, {1, 5}}, R, R},
    {"WallPieceOverAnotherFrame", {{kWallDark, {1, 5}}}, {kWall, {1, 5}}, P, P},
    {"WallPieceOverTheGeneratedLook", {}, {kWallBrick, {1, 5}}, R, R},
    {"DoorOnTheWall", {}, {kDoor, {2, 10}}, P, P},
    {"DoorOffTheWall", {}, {kDoor, {3, 10}}, R, R},
    {"DoorOverAnotherDoor", {{kDoor, {2, 11}}}, {kDoor, {2, 10}}, R, R},
    {"DoorBesideAnotherDoor", {{kDoor, {2, 12}}}, {kDoor, {2, 10}}, P, P},
    {"DoorOverAMirroredMenuBoard", {{kMenu, {2, 2}, 1}}, {kDoor, {2, 3}}, R, R},
    {"DoorPastAMirroredMenuBoard", {{kMenu, {2, 2}, 1}}, {kDoor, {2, 4}}, P, P},
    {"ClockOnTheWall", {}, {kClock, {2, 6}}, P, P},
    {"ClockTooFarFromTheWall", {}, {kClock, {3, 6}}, R, R},
    {"BannerReachingTheCorner", {}, {kBanner, {2, 3}}, R, R},
    {"BannerClearOfTheCorner", {}, {kBanner, {2, 4}}, P, P},
    {"MirroredBannerReachingTheCorner", {}, {kBanner, {3, 2}, 1}, R, R},
    {"MirroredBannerClearOfTheCorner", {}, {kBanner, {4, 2}, 1}, P, P},
    {"BannerMiddlePastTheMapEnd", {}, {kBanner, {2, 20}}, R, R},
    {"ClockOverAClock", {{kClock, {2, 7}}}, {kClock, {2, 6}}, R, R},
    {"ClockBesideAClock", {{kClock, {2, 8}}}, {kClock, {2, 6}}, P, P},
    {"ClockOverAMirroredClock", {{kClock, {2, 2}, 1}}, {kClock, {2, 3}}, P, P},
    {"ClockOverADoor", {{kDoor, {2, 7}}}, {kClock, {2, 6}}, R, R},
    {"MenuBoardOverAClock", {{kClock, {2, 6}}}, {kMenu, {2, 5}}, R, R},
    {"MenuBoardBesideAMirroredRankingBoard", {{kRanking, {2, 2}, 1}}, {kMenu, {2, 2}}, P, P},
    {"MirroredMenuBoardBesideARankingBoard", {{kRanking, {2, 2}}}, {kMenu, {2, 2}, 1}, R, R},
    {"RankingBoardOverAMenuBoard", {{kMenu, {2, 5}}}, {kRanking, {2, 5}}, R, R},
};
INSTANTIATE_TEST_SUITE_P(Wall, EditPlacementRules, ::testing::ValuesIn(kWallCases), caseName);

// Rugs keep off each other's rectangles; the spot search lays them like floor pieces instead.
const RuleCase kRugCases[] = {
    {"RugOnFreeFloor", {}, {kRug, {10, 10}}, P, R},
    {"RugOnOddTiles", {}, {kRug, {11, 11}}, P, P},
    {"RugOverARug", {{kRug, {12, 12}}}, {kRug, {11, 11}}, R, P},
    {"RugBesideARug", {{kRug, {13, 13}}}, {kRug, {11, 11}}, P, P},
    {"RugOverTheSameRug", {{kRug, {11, 11}}}, {kRug, {11, 11}}, R, R},
    {"RugOverAnotherFrame", {{kRugBlue, {11, 11}}}, {kRug, {11, 11}}, R, P},
    {"CornerRugClearCellOverARug", {{kRug, {10, 12}}}, {kRugCorner, {11, 11}}, R, P},
    {"RugUnderATable", {{kTable, {11, 11}}}, {kRug, {11, 11}}, P, P},
};
INSTANTIATE_TEST_SUITE_P(Rug, EditPlacementRules, ::testing::ValuesIn(kRugCases), caseName);

// Floor pieces on odd tiles, never the look already there.
const RuleCase kFloorCases[] = {
    {"FloorPieceOverTheGeneratedFloor", {}, {kFloor, {5, 5}}, P, P},
    {"FloorPieceAtAnEvenX", {}, {kFloor, {4, 5}}, R, R},
    {"FloorPieceAtAnEvenY", {}, {kFloor, {5, 4}}, R, R},
    {"FloorPieceOfTheGeneratedLook", {}, {kFloorWood, {5, 5}}, R, R},
    {"FloorPieceOverTheSameLook", {{kFloor, {5, 5}}}, {kFloor, {5, 5}}, R, R},
    {"FloorPieceOverAnotherFrame", {{kFloorDark, {5, 5}}}, {kFloor, {5, 5}}, P, P},
    {"FloorPieceOverTheSameLookMirrored", {{kFloor, {5, 5}, 1}}, {kFloor, {5, 5}}, P, P},
};
INSTANTIATE_TEST_SUITE_P(Floor, EditPlacementRules, ::testing::ValuesIn(kFloorCases), caseName);

TEST_F(EditPlacementTest, APieceThatIsNotFullyOpaqueRefusesTheOneLaidOverIt)
{
    for (const auto& [floor, upper] : {std::pair{kFloorDark, kFloor}, std::pair{kRugBlue, kRug}}) {
        SCOPED_TRACE(floor.type);
        CSNGCatInnerObj* there = place({floor, {7, 7}});
        ASSERT_NE(there, nullptr);
        there->setOpacity(128);
        CSNGCatInnerObj* o = stage({}, {upper, {7, 7}});
        ASSERT_NE(o, nullptr);
        // The rug's own rule is the overlap; only the spot search lays it like a floor piece.
        EXPECT_EQ(floor.type == kFloor.type ? checkPicked(o) : checkAuto(o), Outcome::Refused);
        there->setOpacity(255);
        o->setMoveAble(false);
        EXPECT_EQ(checkAuto(o), Outcome::Passed);
    }
    // A generated piece of the expansion strip is not fully opaque either.
    engine::Node* generated = cafe->getObjectAtPosition({9, 9}, kFloor.type, true, nullptr);
    ASSERT_NE(generated, nullptr);
    generated->setOpacity(128);
    CSNGCatInnerObj* o = stage({}, {kFloor, {9, 9}});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(checkPicked(o), Outcome::Refused);
}

TEST_F(EditPlacementTest, APieceMovedBackOnItsPickUpTileIsAcceptedAtOnce)
{
    // Each piece stands where its own rule refuses it.
    const struct {
        const char* what;
        std::vector<Piece> around;
        Piece piece;
    } cases[] = {
        {"wall piece at an even y", {}, {kWall, {1, 4}}},
        {"floor piece at an even tile", {}, {kFloor, {4, 4}}},
        {"door off the wall", {}, {kDoor, {3, 10}}},
        {"clock off the wall", {}, {kClock, {3, 6}}},
        {"rug over a rug", {{kRug, {12, 12}}}, {kRug, {11, 11}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* o = stage(c.around, c.piece);
        ASSERT_NE(o, nullptr);
        cafe->setSelectObjPos(c.piece.tile);
        cafe->setPutType(VAZPanZoomLayer::kPutMove);
        EXPECT_EQ(checkPicked(o), Outcome::Accepted);
        // A new piece there (not moved) takes the rule.
        cafe->setPutType(VAZPanZoomLayer::kPutBought);
        EXPECT_EQ(checkPicked(o), Outcome::Refused);
        // So does a moved piece put anywhere else.
        cafe->setPutType(VAZPanZoomLayer::kPutMove);
        cafe->setSelectObjPos(c.piece.tile + engine::Point(2, 2));
        EXPECT_EQ(checkPicked(o), Outcome::Refused);
        cafe->setPutType(VAZPanZoomLayer::kPutNone);
    }

    // Any other object takes the footprint rule on its pick-up tile: only its freed tiles let it pass.
    CSNGCatInnerObj* desk = place({kTable, {10, 10}});
    settle();
    ASSERT_NE(desk, nullptr);
    desk->setMoveAble(false);
    cafe->setSelectObject(desk);
    cafe->setSelectObjPos({10, 10});
    cafe->setPutType(VAZPanZoomLayer::kPutMove);
    EXPECT_EQ(checkPicked(desk), Outcome::Refused);
    for (auto [x, y] : {std::pair{9, 9}, {9, 10}, {10, 9}, {10, 10}})
        CZQPathFinder::getInstance()->setENABLETile({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    EXPECT_EQ(checkPicked(desk), Outcome::Passed);
}

TEST_F(EditPlacementTest, TheInputLockAnswersYesUnlessTheCheckIsForced)
{
    CSNGCatInnerObj* o = stage({{kTable, {10, 10}}}, {kTable, {10, 10}});
    ASSERT_NE(o, nullptr);
    cafe->setInputLock(true);
    EXPECT_EQ(checkPicked(o), Outcome::Accepted);
    EXPECT_FALSE(cafe->CheckPutObject(false, true));
    // The spot search never consults the lock.
    EXPECT_EQ(checkAuto(o), Outcome::Refused);
    cafe->setInputLock(false);
    EXPECT_EQ(checkPicked(o), Outcome::Refused);

    // Nothing picked: nothing may stand.
    cafe->setSelectObject(nullptr);
    EXPECT_FALSE(cafe->CheckPutObject(false, false));
}

TEST_F(EditPlacementTest, TheSpotSearchJudgesItsOwnObjectNotThePick)
{
    CSNGCatInnerObj* picked = stage({{kTable, {10, 10}}}, {kTable, {10, 10}});
    ASSERT_NE(picked, nullptr);
    CSNGCatInnerObj* candidate = place({kChair, {14, 14}});
    ASSERT_NE(candidate, nullptr);
    candidate->setMoveAble(false);
    EXPECT_TRUE(cafe->CheckPutObject_for_Auto(candidate, false, false));
    EXPECT_TRUE(candidate->getMoveAble());
    EXPECT_FALSE(picked->getMoveAble());
    EXPECT_EQ(checkPicked(picked), Outcome::Refused);
}

TEST_F(EditPlacementTest, TheWallRunMustNotReachPastTheMapAlongItsWall)
{
    // The middle of a three-tile run may lie on the last row, not past it.
    for (const auto& [tile, mirror, fits] : {std::tuple{engine::Point(2, 19), 0, true}, {engine::Point(2, 20), 0, false},
                                             {engine::Point(19, 2), 1, true}, {engine::Point(20, 2), 1, false}}) {
        CSNGCatInnerObj* o = stage({}, {kBanner, tile, static_cast<uint8_t>(mirror)});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(cafe->CheckPutDoor(), fits) << tile.x << "," << tile.y;
    }
    cafe->setSelectObject(nullptr);
    EXPECT_FALSE(cafe->CheckPutDoor());
}

// --- the continued take-out's short test ----------------------------------------------------------

TEST_F(EditPlacementTest, TheTakeOutTestReadsThePickedMaskOverTheNewSize)
{
    const struct {
        const char* what;
        std::vector<Piece> around;
        Piece picked;  // the object of the kind placed just before
        Piece added;   // the next one taken out: its size only
        engine::Point at;
        bool free;
    } cases[] = {
        // The picked chair's mask has one cell: the rest of the desk's 2 x 2 reads clear.
        {"desk over a chair's mask, blocked behind", {{kChair, {14, 14}}}, {kChair, {10, 10}}, {kTable, {}}, {15, 15}, true},
        {"desk over a chair's mask, blocked on it", {{kChair, {15, 15}}}, {kChair, {10, 10}}, {kTable, {}}, {15, 15}, false},
        // The chair's one cell reads the desk's first mask cell only.
        {"chair over a desk's mask, blocked behind", {{kChair, {14, 14}}}, {kTable, {10, 10}}, {kChair, {}}, {15, 15}, true},
        // The mask runs back from the tile: the sofa leaves (x, y - 1) unread.
        {"sofa over its clear cell", {{kChair, {15, 14}}}, {kSofa, {10, 10}}, {kSofa, {}}, {15, 15}, true},
        {"sofa over a set cell", {{kChair, {14, 15}}}, {kSofa, {10, 10}}, {kSofa, {}}, {15, 15}, false},
        {"mirrored sofa over the other cell", {{kChair, {14, 15}}}, {kSofa, {10, 10}, 1}, {kSofa, {}, 1}, {15, 15}, true},
        // Doors skip the line they hang on.
        {"door on its line", {}, {kDoor, {2, 10}}, {kDoor, {}}, {2, 12}, true},
        {"door in front of a chair", {{kChair, {3, 12}}}, {kDoor, {2, 10}}, {kDoor, {}}, {3, 12}, false},
        // Rugs only mind rugs.
        {"rug over a desk", {{kTable, {15, 15}}}, {kRug, {10, 10}}, {kRug, {}}, {15, 15}, true},
        {"rug over a rug", {{kRug, {14, 14}}}, {kRug, {10, 10}}, {kRug, {}}, {15, 15}, false},
        // The picked anchor lies outside the map.
        {"pick past the map", {}, {kChair, {21, 10}}, {kChair, {}}, {15, 15}, false},
        {"pick in front of its own size", {}, {kTable, {1, 10}}, {kTable, {}}, {15, 15}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* picked = stage(c.around, c.picked);
        ASSERT_NE(picked, nullptr);
        CSNGCatInnerObj* added = place({c.added.look, {12, 12}, c.added.mirror});
        ASSERT_NE(added, nullptr);
        picked->setMoveAble(false);
        EXPECT_EQ(cafe->CheckPutObject(c.at, added), c.free);
        EXPECT_FALSE(picked->getMoveAble());
        for (CSNGCatInnerObj* o : {picked, added})
            cafe->DeleteObject(o);
        for (const Piece& p : c.around)
            cafe->DeleteObject(cafe->getObjectAtPosition(p.tile, p.look.type, true, nullptr));
    }
    // Without a pick nothing is read.
    CSNGCatInnerObj* added = stage({{kTable, {15, 15}}}, {kTable, {12, 12}});
    ASSERT_NE(added, nullptr);
    cafe->setSelectObject(nullptr);
    EXPECT_TRUE(cafe->CheckPutObject(engine::Point(15, 15), added));
}

// --- taking objects off the map -------------------------------------------------------------------

bool inDepthList(const VAZPanZoomLayer* view, const engine::Node* node)
{
    for (const ZSortData& entry : view->getDepthList())
        if (entry.node == node)
            return true;
    return false;
}

TEST_F(EditPlacementTest, DeletingAnObjectTakesItOffTheMapAndOutOfEveryPick)
{
    CSNGCatInnerObj* desk = place({kTable, {10, 10}});
    CSNGCatInnerObj* chair = place({kChair, {14, 14}});
    settle();
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(chair, nullptr);
    engine::RefPtr<CSNGCatInnerObj> keep(desk);
    ASSERT_TRUE(inDepthList(cafe, desk));
    // The desk is held by every pick of the edit mode at once: picked with its outline, under a
    // finger's long press, in the multi-selection beside the chair, the last one placed.
    engine::RefPtr<engine::Touch> finger(new engine::Touch(1, {400, 240}));
    finger->release();
    cafe->startLongPress(desk, nullptr, finger.get());
    ASSERT_EQ(cafe->getLongPressObject(), desk);
    cafe->setSelectObject(desk);
    ASSERT_NE(cafe->createStroke(desk, 4, {255, 255, 255}, 255), nullptr);
    ASSERT_NE(cafe->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);
    cafe->SelectObjsArrayInsert(desk);
    cafe->SelectObjsArrayInsert(chair);
    ASSERT_EQ(cafe->getSelectObjs().size(), 2u);
    cafe->setBeforeInstallObject(desk);

    EXPECT_TRUE(cafe->DeleteObject(desk));
    EXPECT_EQ(desk->getParent(), nullptr);
    EXPECT_FALSE(inDepthList(cafe, desk));
    EXPECT_EQ(objects->getInnerObj_atId(static_cast<int>(desk->getObjInfo()->getObjsId())), nullptr);
    EXPECT_EQ(cafe->getObjectAtPosition({10, 10}, kTable.type, true, nullptr), nullptr);
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(cafe->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);
    EXPECT_EQ(cafe->getLongPressObject(), nullptr);
    EXPECT_FALSE(cafe->isScheduled(engine::schedule_selector(&VAZPanZoomLayer::fnReDesignTick)));
    ASSERT_EQ(cafe->getSelectObjs().size(), 1u);
    EXPECT_EQ(cafe->getSelectObjs()[0], chair);
    EXPECT_EQ(cafe->getBeforeInstallObject(), nullptr);
    // Another object's picks and outline stay.
    cafe->setSelectObject(chair);
    ASSERT_NE(cafe->createStroke(chair, 4, {255, 255, 255}, 255), nullptr);
    cafe->forgetPicks(desk);
    EXPECT_EQ(cafe->getSelectObject(), chair);
    EXPECT_NE(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(cafe->getSelectObjs().size(), 1u);

    EXPECT_FALSE(cafe->DeleteObject(nullptr));
    EXPECT_EQ(chair->getParent(), cafe);

    // An object of a layer the map does not have still leaves the view.
    chair->setLayerIndex(5);
    EXPECT_TRUE(cafe->DeleteObject(chair));
    EXPECT_EQ(chair->getParent(), nullptr);
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
}

TEST_F(EditPlacementTest, DeletingAPetToyLetsThePetOnItGo)
{
    auto manager = std::make_shared<CZQPetMgr>(cafe);
    cafe->setPetMgr(manager);
    engine::RefPtr<PetData> row(new PetData());
    row->release();
    row->setKind(101);
    engine::RefPtr<PetInfo> info(new PetInfo());
    info->release();
    info->setIndex(42);
    info->setKind(101);
    info->setLevel(3);
    engine::RefPtr<CZQPet> pet(new CZQPet(false));
    pet->release();
    pet->setPetData(row.get());
    pet->setPetInfo(info.get());
    manager->AddObject(pet.get());
    pet->setSellLock(true);

    CSNGCatInnerObj* toy = place({kToy, {8, 8}});
    ASSERT_NE(toy, nullptr);
    engine::RefPtr<CSNGCatInnerObj> keep(toy);
    toy->getObjInfo()->setCropObjId(42);
    settle();

    EXPECT_TRUE(cafe->DeleteObject(toy));
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), -1);
    EXPECT_FALSE(pet->getSellLock());
    EXPECT_EQ(toy->getParent(), nullptr);
    cafe->setPetMgr(nullptr);
}

TEST_F(EditPlacementTest, InExchangeModeDeletingPutsThePickBackInstead)
{
    std::vector<bool> checkButton;
    hudApi().CSNGPutObjectWnd.setCheckBtn.link([&](bool on) { checkButton.push_back(on); });
    CSNGCatInnerObj* sofa = place({kSofa, {10, 10}});
    CSNGCatInnerObj* desk = place({kTable, {14, 14}});
    CSNGCatInnerObj* wall = place({kWall, {13, 1}, 1});
    settle();
    ASSERT_NE(sofa, nullptr);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(wall, nullptr);
    cafe->setRedesignMapMode(VAZPanZoomLayer::kModeExchange);
    cafe->setPutType(VAZPanZoomLayer::kPutMove);

    // The sofa was dragged from (10, 10) to (16, 6) and its mirror turned.
    const auto lift = [&](CSNGCatInnerObj* o, engine::Point from, int mirror, engine::Point to) {
        cafe->setSelectObject(o);
        cafe->setSelectObjPos(from);
        cafe->setSelectObjDisablePos(from);
        cafe->setSelectObjMirror(mirror);
        o->getObjInfo()->setMapPos(to);
        o->setPosition(cafe->getLocationFromTilePos(to));
    };
    lift(sofa, {10, 10}, 0, {16, 6});
    sofa->setMirrorEffrct(1);
    EXPECT_FALSE(cafe->DeleteObject(desk));
    EXPECT_EQ(desk->getParent(), cafe);
    EXPECT_EQ(objects->getInnerObj_atId(static_cast<int>(desk->getObjInfo()->getObjsId())), desk);
    EXPECT_EQ(sofa->getObjInfo()->getMapPos(), engine::Point(10, 10));
    EXPECT_EQ(sofa->getPosition(), cafe->getLocationFromTilePos({10, 10}));
    EXPECT_EQ(sofa->getObjInfo()->getMirror(), 0);
    EXPECT_EQ(cafe->getSelectObjPos(), engine::Point());
    EXPECT_EQ(cafe->getSelectObjDisablePos(), engine::Point());
    EXPECT_EQ(cafe->getSelectObjMirror(), -1);
    EXPECT_EQ(cafe->getSelectObject(), sofa);
    EXPECT_EQ(checkButton, std::vector<bool>{true});

    // A mirror never recorded leaves the look as it is.
    lift(sofa, {10, 10}, -1, {16, 6});
    sofa->setMirrorEffrct(1);
    EXPECT_FALSE(cafe->DeleteObject(desk));
    EXPECT_EQ(sofa->getObjInfo()->getMirror(), 1);

    // The wall piece of (13, 1) takes its z of 4 again.
    lift(wall, {13, 1}, 1, {15, 1});
    wall->setZOrder(300);
    EXPECT_FALSE(cafe->DeleteObject(desk));
    EXPECT_EQ(wall->getZOrder(), 4);
    EXPECT_EQ(wall->getObjInfo()->getMapPos(), engine::Point(13, 1));

    // A picked rug is no exchange: the object is deleted.
    CSNGCatInnerObj* rug = place({kRug, {5, 5}});
    ASSERT_NE(rug, nullptr);
    cafe->setSelectObject(rug);
    EXPECT_TRUE(cafe->DeleteObject(desk));
    EXPECT_EQ(desk->getParent(), nullptr);
    // Outside exchange mode as well.
    cafe->setSelectObject(sofa);
    cafe->setRedesignMapMode(VAZPanZoomLayer::kModeRedesign);
    EXPECT_TRUE(cafe->DeleteObject(wall));
    EXPECT_EQ(wall->getParent(), nullptr);
}

// --- pets and guests around redesign --------------------------------------------------------------

class EditPetsTest : public EditPlacementTest {
protected:
    void SetUp() override
    {
        EditPlacementTest::SetUp();
        if (HasFatalFailure())
            return;
        manager = std::make_shared<CZQPetMgr>(cafe);
        cafe->setPetMgr(manager);
    }
    void TearDown() override
    {
        if (cafe)
            cafe->setPetMgr(nullptr);
        manager.reset();
        pets.clear();
        rows.clear();
        records.clear();
        EditPlacementTest::TearDown();
    }

    // A map pet of a data kind (0: the grandfather's express-delivery pet), shown.
    CZQPet* addPet(int index, int kind)
    {
        // The pet reads its row without holding it, as the pet table holds the rows.
        auto* row = rows.emplace_back(new PetData()).get();
        row->release();
        row->setKind(static_cast<int16_t>(kind));
        auto* info = records.emplace_back(new PetInfo()).get();
        info->release();
        info->setIndex(index);
        info->setKind(static_cast<int16_t>(kind));
        info->setLevel(3);
        auto* pet = pets.emplace_back(new CZQPet(false)).get();
        pet->release();
        pet->setPetData(row);
        pet->setPetInfo(info);
        cafe->addChild(pet);
        manager->AddObject(pet);
        return pet;
    }

    std::shared_ptr<CZQPetMgr> manager;
    std::vector<engine::RefPtr<CZQPet>> pets;
    std::vector<engine::RefPtr<PetData>> rows;
    std::vector<engine::RefPtr<PetInfo>> records;
};

TEST_F(EditPetsTest, RedesignHidesThePetsAndBringsThemBack)
{
    CZQPet* cat = addPet(1, 101);
    CZQPet* courier = addPet(2, 0);
    CSNGCatInnerObj* chair = place({kChair, {6, 6}});
    settle();
    auto* seat = dynamic_cast<CSNGCatInnerChairObj*>(chair);
    ASSERT_NE(seat, nullptr);
    seat->setUsed(true);
    cat->setWaitNPC(true);

    cafe->AllPetStateChange(false, 1);
    EXPECT_FALSE(cat->isVisible());
    EXPECT_FALSE(courier->isVisible());
    EXPECT_FALSE(seat->getUsed());  // the chairs are free for the guests that come back
    EXPECT_FALSE(cat->getWaitNPC());  // the pet manager dropped its match waits

    // Without the grandfather on the map the courier stays away.
    cafe->AllPetStateChange(true, 1);
    EXPECT_TRUE(cat->isVisible());
    EXPECT_FALSE(courier->isVisible());

    engine::RefPtr<engine::Node> grandFar(engine::Node::create());
    guestsApi().CZQGuestMgr.getGrandFar.link([&]() -> engine::Node* { return grandFar.get(); });
    cafe->AllPetStateChange(false, 1);
    courier->setSellLock(false);
    grandFar->setVisible(false);
    cafe->AllPetStateChange(true, 1);
    EXPECT_FALSE(courier->isVisible());
    EXPECT_FALSE(courier->getSellLock());
    cafe->AllPetStateChange(false, 1);
    grandFar->setVisible(true);
    cafe->AllPetStateChange(true, 1);
    EXPECT_TRUE(courier->isVisible());
    EXPECT_TRUE(courier->getSellLock());
    EXPECT_TRUE(cat->isVisible());
}

TEST_F(EditPetsTest, OtherModesOnlyForwardToThePetManager)
{
    CZQPet* cat = addPet(1, 101);
    cat->setWaitNPC(true);
    cat->setSellLock(true);
    for (bool show : {false, true}) {
        cafe->AllPetStateChange(show, 0);
        EXPECT_TRUE(cat->isVisible());
        EXPECT_FALSE(cat->getWaitNPC());
        EXPECT_FALSE(cat->getSellLock());
        cat->setWaitNPC(true);
        cat->setSellLock(true);
    }
}

} // namespace
} // namespace edittest
