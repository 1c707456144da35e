// Depth lists: which entries a sort orders, the back-to-front rule with its ties, the z orders
// it hands out, the entries it drops, and the outside list.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "DepthReference.h"
#include "WorldViewFixture.h"
#include "cafe/CafeApi.h"
#include "outside/OutsideApi.h"

using engine::Point;

namespace worldtest {
namespace {

// Describes one node to place. Test rows fill it by position, so a field added or moved anywhere
// but at the end shifts the meaning of the values that follow it. Fields left out of a row keep
// the defaults given here.
struct Actor {
    std::string name;
    Point tile;
    engine::Size size{1, 1};
    int kind = ZSortData::kObject;
    // Non-zero swaps the footprint's width and height. On a pet it has another effect: the tables
    // below expect the fixed z 1 for a mirrored pet, whatever its tile.
    uint8_t mirror = 0;
    int type = 0;  // object record type
    bool fixedLow = false;
    bool top = false;
    // Picks one of two layer positions in add(): (3000, 2000), the middle of the window, or (100,
    // 100), far outside it. The tile plays no part in visibility.
    bool onScreen = true;
};

// One sort and its outcome. z and kept are checked apart because an entry can be given a z and
// still be dropped from the list, as a rug is.
struct DepthCase {
    std::string name;
    std::vector<Actor> actors;  // in insertion order
    // Passed to ZOrderSorting. False is the plain sort, which drops on-screen entries of types 12
    // to 15; true keeps them in the list.
    bool all;
    std::map<std::string, int> z;  // z after the sort (the nodes start at z 0)
    std::vector<std::string> kept;  // the depth list after the sort
};

// Nodes on the world view; the window shows (2600..3400, 1760..2240) of the layer at scale 1.
class DepthFixture : public WorldViewTest {
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        // The view asks for an object's type through this hook. The lambda reads the live map, so
        // types recorded after SetUp count too, and the count() test makes an unknown node read as
        // 0 without adding it to the map.
        cafeApi().CSNGCatInnerObj.getObjType.link([this](engine::Node* n) { return types.count(n) ? types[n] : 0; });
    }

    // Makes the node a child of the view at z 0 and then enters it in the depth list. An expected
    // z of 0 can therefore mean that the sort left the node alone. Entries keep the order of the
    // add() calls, which decides ties between equal objects.
    engine::Node* add(const Actor& a)
    {
        engine::Node* n = engine::Node::create();
        n->setPosition(a.onScreen ? Point{3000, 2000} : Point{100, 100});
        n->setContentSize({20, 20});
        view->addChild(n, 0);
        types[n] = a.type;
        nodes[a.name] = n;
        names[n] = a.name;
        view->InsertZNode(n, a.tile, a.size, a.fixedLow, a.mirror, a.kind, a.top);
        return n;
    }

    // Reads the list from back to front. names.at() throws for a node that add() did not create,
    // so tests that insert nodes by hand compare node pointers or list sizes instead.
    std::vector<std::string> listNames() const
    {
        std::vector<std::string> out;
        for (const ZSortData& e : view->getDepthList())
            out.push_back(names.at(e.node));
        return out;
    }

    // Record type per node, shared by the hook in SetUp and the reference sorts.
    std::map<engine::Node*, int> types;
    // Names have to be unique within a test, since a second actor of the same name would replace
    // the first one here.
    std::map<std::string, engine::Node*> nodes;
    std::map<engine::Node*, std::string> names;
};

class DepthOrderTest : public DepthFixture, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOrderTest, SortsBackToFront)
{
    const DepthCase& c = GetParam();
    for (const Actor& a : c.actors)
        add(a);
    // Sorts once, straight after the inserts. The z values are read from the nodes rather than
    // from the list, so dropped entries can be checked as well.
    view->ZOrderSorting(c.all);
    for (const auto& [name, z] : c.z)
        EXPECT_EQ(nodes.at(name)->getZOrder(), z) << c.name << ": " << name;
    EXPECT_EQ(listNames(), c.kept) << c.name;
}

constexpr int kPet = ZSortData::kPet;
constexpr int kGuest = ZSortData::kGuest;

// The counter starts at 346 and rises by one for each entry that draws from it. A footprint
// reaches from its tile towards smaller coordinates, so its back corner is tile - size + 1: 2 x 2
// at (6, 6) gives (5, 5). In the row of fixed values four entries get 1, 10000, 14 and 100000, and
// the table still receives 346. Off-screen entries draw first, which is why "near" at (1, 1) comes
// after "far a" at (9, 9).
INSTANTIATE_TEST_SUITE_P(
    Cases, DepthOrderTest,
    ::testing::Values(
        DepthCase{"the object further back is drawn first",
                  {{"front", {5, 6}}, {"back", {5, 5}}},
                  false, {{"back", 346}, {"front", 347}}, {"back", "front"}},
        DepthCase{"a chair before the pet on its tile",
                  {{"pet", {4, 4}, {1, 1}, kPet}, {"chair", {4, 4}, {1, 1}, ZSortData::kObject, 0, 11}},
                  false, {{"chair", 346}, {"pet", 347}}, {"chair", "pet"}},
        DepthCase{"a guest before the pet on its tile",
                  {{"pet", {4, 4}, {1, 1}, kPet}, {"guest", {4, 4}, {1, 1}, kGuest}},
                  false, {{"guest", 346}, {"pet", 347}}, {"guest", "pet"}},
        DepthCase{"a pet after a guest already on its tile",
                  {{"guest", {4, 4}, {1, 1}, kGuest}, {"pet", {4, 4}, {1, 1}, kPet}},
                  false, {{"guest", 346}, {"pet", 347}}, {"guest", "pet"}},
        // Equal tile sums and equal back corners: the later object is passed over, although the
        // back-corner rule alone would put it first.
        DepthCase{"objects sharing a back corner keep their order",
                  {{"tall", {5, 6}, {1, 2}}, {"wide", {6, 5}, {2, 1}}},
                  false, {{"tall", 346}, {"wide", 347}}, {"tall", "wide"}},
        // The sofa's back corner (5, 5) shares the pet's column and lies behind it.
        DepthCase{"a footprint whose back corner is on the walker's column goes first",
                  {{"pet", {5, 7}, {1, 1}, kPet}, {"sofa", {6, 6}, {2, 2}}},
                  false, {{"sofa", 346}, {"pet", 347}}, {"sofa", "pet"}},
        DepthCase{"a back corner beside the walker's column does not",
                  {{"pet", {4, 7}, {1, 1}, kPet}, {"sofa", {6, 6}, {2, 2}}},
                  false, {{"pet", 346}, {"sofa", 347}}, {"pet", "sofa"}},
        // Both back corners are (5, 5), the pet's own tile: only a one-tile-wide footprint wins.
        DepthCase{"on a shared corner a narrow footprint goes first",
                  {{"pet", {5, 5}, {1, 1}, kPet}, {"narrow", {5, 6}, {1, 2}}},
                  false, {{"narrow", 346}, {"pet", 347}}, {"narrow", "pet"}},
        DepthCase{"on a shared corner a wide footprint stays behind",
                  {{"pet", {5, 5}, {1, 1}, kPet}, {"wide", {6, 5}, {2, 1}}},
                  false, {{"pet", 346}, {"wide", 347}}, {"pet", "wide"}},
        // 1 x 3 at (6, 6): back corner (6, 4), or (4, 6) mirrored.
        DepthCase{"a mirrored footprint swaps its sides",
                  {{"pet", {4, 7}, {1, 1}, kPet}, {"shelf", {6, 6}, {1, 3}, ZSortData::kObject, 1}},
                  false, {{"shelf", 346}, {"pet", 347}}, {"shelf", "pet"}},
        DepthCase{"the same footprint unmirrored stays after the pet",
                  {{"pet", {4, 7}, {1, 1}, kPet}, {"shelf", {6, 6}, {1, 3}}},
                  false, {{"pet", 346}, {"shelf", 347}}, {"pet", "shelf"}},
        DepthCase{"fixed values do not use up the counter",
                  {{"mirrored pet", {1, 1}, {1, 1}, kPet, 1},
                   {"top", {2, 2}, {1, 1}, kGuest, 0, 0, false, true},
                   {"low", {3, 3}, {1, 1}, ZSortData::kObject, 0, 0, true},
                   {"balloon stand", {4, 4}, {1, 1}, ZSortData::kObject, 0, 81},
                   {"table", {5, 5}}},
                  false,
                  {{"mirrored pet", 1}, {"top", 10000}, {"low", 14}, {"balloon stand", 100000}, {"table", 346}},
                  {"mirrored pet", "top", "low", "balloon stand", "table"}},
        DepthCase{"off-screen entries take the first counter values in their order",
                  {{"far a", {9, 9}, {1, 1}, kPet, 0, 0, false, false, false},
                   {"near", {1, 1}},
                   {"far b", {0, 0}, {1, 1}, kPet, 0, 0, false, false, false}},
                  false, {{"far a", 346}, {"far b", 347}, {"near", 348}}, {"far a", "far b", "near"}},
        DepthCase{"a rug leaves the list at z x + y",
                  {{"rug", {4, 3}, {2, 2}, ZSortData::kObject, 0, 78}, {"chair", {5, 5}, {1, 1}, ZSortData::kObject, 0, 11}},
                  false, {{"rug", 7}, {"chair", 346}}, {"chair"}},
        DepthCase{"an off-screen rug leaves it too",
                  {{"rug", {2, 9}, {2, 2}, ZSortData::kObject, 0, 78, false, false, false}},
                  false, {{"rug", 11}}, {}},
        DepthCase{"the landmark base lies at z 0 and leaves the list",
                  {{"chair", {5, 5}}, {"base", {9, 9}, {4, 4}, ZSortData::kObject, 0, 75}},
                  false, {{"base", 0}, {"chair", 346}}, {"chair"}},
        DepthCase{"a plain sort drops on-screen walls, floors and doors with their z",
                  {{"wall", {0, 3}, {1, 1}, ZSortData::kObject, 0, 12},
                   {"floor", {1, 1}, {2, 2}, ZSortData::kObject, 0, 13},
                   {"door", {0, 5}, {1, 1}, ZSortData::kObject, 0, 14},
                   {"board", {0, 7}, {1, 1}, ZSortData::kObject, 0, 15},
                   {"far wall", {0, 9}, {1, 1}, ZSortData::kObject, 0, 12, false, false, false},
                   {"pet", {6, 6}, {1, 1}, kPet}},
                  false,
                  {{"wall", 0}, {"floor", 0}, {"door", 0}, {"board", 0}, {"far wall", 346}, {"pet", 347}},
                  {"far wall", "pet"}},
        DepthCase{"a full sort keeps them; a floor keeps its z",
                  {{"wall", {0, 3}, {1, 1}, ZSortData::kObject, 0, 12},
                   {"floor", {1, 1}, {2, 2}, ZSortData::kObject, 0, 13},
                   {"pet", {6, 6}, {1, 1}, kPet}},
                  true, {{"floor", 0}, {"wall", 346}, {"pet", 347}}, {"floor", "wall", "pet"}},
        DepthCase{"entries of the outside area are not ordered",
                  {{"outside", {-18, 4}, {1, 1}, kGuest}, {"inside", {-17, 4}, {1, 1}, kGuest}},
                  false, {{"outside", 0}, {"inside", 346}}, {"inside"}}));

// Entry a goes in while sorting is on, so each call after the switch has something it could
// change: a second entry, a's removal, its tile, its top flag and its z. The checks at the end
// show that none of them did.
TEST_F(DepthFixture, SwitchedOffEveryOperationDoesNothing)
{
    engine::Node* a = add({"a", {5, 6}});
    view->setUpdateZSort(false);
    engine::Node* b = engine::Node::create();
    view->addChild(b);
    view->InsertZNode(b, {5, 5}, {1, 1}, false, 0, ZSortData::kObject, false);
    view->RemoveZNode(a);
    view->ReorderZNode(a, {1, 1}, 1);
    view->setZNodeTop(a, true);
    view->ZOrderSorting(true);
    ASSERT_EQ(view->getDepthList().size(), 1u);
    EXPECT_EQ(view->getDepthList().front().node, a);
    EXPECT_EQ(view->getDepthList().front().tilePos, (Point{5, 6}));
    EXPECT_FALSE(view->getDepthList().front().top);
    EXPECT_EQ(a->getZOrder(), 0);
}

TEST_F(DepthFixture, ANodeHasOneEntryAndLeavesWithTheWorldView)
{
    engine::Node* a = add({"a", {5, 6}});
    // A second insert of a listed node is ignored instead of moving the entry, so the tile stays
    // (5, 6). ReorderZNode is the call that changes a tile.
    view->InsertZNode(a, {1, 1}, {1, 1}, false, 0, ZSortData::kObject, false);
    ASSERT_EQ(view->getDepthList().size(), 1u);
    EXPECT_EQ(view->getDepthList().front().tilePos, (Point{5, 6}));
    // The outside list is separate, so the same node can have an entry in both lists at once, and
    // removal has to clear both.
    view->InsertZNode_Out(a, {-30, 10}, {1, 1}, false, 0, ZSortData::kObject, false);
    // Removing the child drops both entries, even while sorting is switched off: the lists do
    // not own their nodes, and a sort must never reach one that is gone.
    view->setUpdateZSort(false);
    view->removeChild(a);
    EXPECT_TRUE(view->getDepthList().empty());
    EXPECT_TRUE(view->getOutDepthList().empty());
    // With sorting on again, a full sort runs over the emptied list; an entry left behind would
    // make it touch the removed node.
    view->setUpdateZSort(true);
    view->ZOrderSorting(true);
}

TEST_F(DepthFixture, MovingWalkersAreReorderedAtTheNextSort)
{
    add({"chair", {5, 5}, {1, 1}, ZSortData::kObject, 0, 11});
    engine::Node* pet = add({"pet", {3, 3}, {1, 1}, kPet});
    view->ZOrderSorting(false);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"pet", "chair"}));
    // The move changes only the stored tile; the order follows at the next sort. On the shared
    // tile (5, 5) the chair goes before the pet, though the pet comes first in the list by then.
    view->ReorderZNode(pet, {5, 5}, 0);
    view->ZOrderSorting(false);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"chair", "pet"}));
    // The top flag overrides the tile order with the fixed z 10000, and the entry stays in the
    // list until RemoveZNode takes it out.
    view->setZNodeTop(pet, true);
    view->ZOrderSorting(false);
    EXPECT_EQ(pet->getZOrder(), 10000);
    view->RemoveZNode(pet);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"chair"}));
}

TEST_F(DepthFixture, ThePickedObjectsOutlineTakesItsCounterValue)
{
    add({"chair", {1, 1}});
    engine::Node* picked = add({"picked", {5, 5}});
    engine::Node* outline = engine::Node::create();
    // The outline is found by its tag among the view's children and has no depth entry of its own.
    // It shares 347 with the picked node and uses up no counter value; the chair at (1, 1) has
    // taken 346.
    view->addChild(outline, 0, VAZPanZoomLayer::kTagPickOutline);
    view->setSelectObject(picked);
    view->ZOrderSorting(false);
    EXPECT_EQ(picked->getZOrder(), 347);
    EXPECT_EQ(outline->getZOrder(), 347);
}

// Neither tile changes between the two sorts, so the new order can come only from the view's
// position. Off screen, a is numbered ahead of b despite a tile sum of 10 against 2; once in the
// window it falls behind b. A sort that reuses an earlier result must therefore take visibility
// into account.
TEST_F(DepthFixture, TheVisibleAreaFollowsTheView)
{
    engine::Node* a = add({"a", {5, 5}, {1, 1}, kPet, 0, 0, false, false, false});
    engine::Node* b = add({"b", {1, 1}, {1, 1}, kPet});
    view->ZOrderSorting(false);
    EXPECT_EQ(a->getZOrder(), 346) << "(100, 100) is off screen at first";
    EXPECT_EQ(b->getZOrder(), 347);
    // Bring the layer's (100, 100) to the window's centre: now both are on screen and ordered.
    view->setPosition(Point{400 + 2900, 240 + 1900});
    view->ZOrderSorting(false);
    EXPECT_EQ(b->getZOrder(), 346);
    EXPECT_EQ(a->getZOrder(), 347);
}

// The depth order comes from a grid of the placed entries' tiles, and a sort whose input
// matches one of the last two is not done again (lists that stand still swing between two
// orders). Over thousands of random cafes (crowded tiles, shared back corners, walkers on
// objects' tiles, mirrored and odd footprints, half tiles, walls and rugs, entries off screen
// and outside) each sort leaves the list and hands out the z orders of the scan it replaced;
// so do the sorts after walkers step and after nothing moved, once and twice. Some cafes
// spread over more columns than a cafe has, and a few large cafes of scattered tiles take the
// scan itself.
TEST_F(DepthFixture, RandomCafesSortAsTheScanDid)
{
    // The fixed seed repeats the same cafes from run to run with one toolchain. The standard does
    // not fix how the distributions draw, so another library may produce different cafes.
    std::mt19937 rng(1227);
    std::uniform_int_distribution<int> percent(0, 99);
    const std::vector<int> objectTypes = {0, 10, 11, 12, 13, 14, 15, 74, 75, 78, 81};
    // The nodes are created once and used again by each cafe. The pool must be at least as large
    // as the largest count below, which is 300.
    std::vector<engine::Node*> pool;
    for (int i = 0; i < 400; ++i) {
        engine::Node* n = engine::Node::create();
        n->setContentSize({20, 20});
        view->addChild(n, 0);
        pool.push_back(n);
    }
    engine::Node* outline = nullptr;
    // Counts the z values compared, so the test cannot pass by comparing next to nothing.
    std::size_t handedOut = 0;
    // Must give the same answers as the hook linked in SetUp, otherwise the reference and the view
    // would sort different objects.
    const auto typeOf = [this](engine::Node* n) { return types.count(n) ? types[n] : 0; };
    const auto sortAndCompare = [&](bool all, const char* when, int cafe) {
        // The sort rewrites the list in place, so its input is copied first and the reference
        // works on that copy.
        const std::list<ZSortData> before = view->getDepthList();
        const worldtest::ReferenceDepthSort expected = worldtest::referenceDepthSort(*view, before, all, typeOf);
        view->ZOrderSorting(all);
        // If the reference assigns a node more than one z, the last one wins, as it would on the
        // node itself.
        std::map<engine::Node*, int> z;
        for (const auto& [node, value] : expected.z)
            z[node] = value;
        for (const auto& [node, value] : z)
            ASSERT_EQ(node->getZOrder(), value) << "cafe " << cafe << " " << when;
        std::vector<engine::Node*> got, want;
        for (const ZSortData& e : view->getDepthList())
            got.push_back(e.node);
        for (const ZSortData& e : expected.list)
            want.push_back(e.node);
        ASSERT_EQ(got, want) << "cafe " << cafe << " " << when;
        handedOut += expected.z.size();
    };
    int count = 0;
    for (int cafe = 0; cafe < 1500; ++cafe) {
        // count still holds the previous cafe's size here, and 0 on the first pass, so this has to
        // run before count is set again. Some of these nodes were already dropped by a sort, and
        // RemoveZNode has to accept them.
        for (int i = 0; i < count; ++i)
            view->RemoveZNode(pool[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(view->getDepthList().empty());
        // Only objects are given a type below. Without the clear, a walker using a node that was a
        // rug in the last cafe would still read as a rug.
        types.clear();
        const bool large = cafe % 300 == 299;
        // Wider than a cafe: more columns than the grid keeps per row, yet few enough cells.
        const bool wide = cafe % 50 == 24;
        // Of the 1500 cafes 5 are large and 30 are wide, never both: a large cafe's index leaves
        // 49 when divided by 50, a wide one's leaves 24. The others hold 1 to 40 entries.
        count = large ? 300 : wide ? 150 : 1 + percent(rng) % 40;
        // The small spans crowd the tiles: with span 3, up to 40 entries share 9 tiles, which
        // yields many ties and shared back corners.
        const int span = large  ? 100
                         : wide ? 90
                                : std::vector<int>{3, 5, 8, 20, 42}[static_cast<std::size_t>(percent(rng) % 5)];
        std::uniform_int_distribution<int> tile(0, span - 1), side(1, 3);
        std::uniform_real_distribution<float> scatter(0, static_cast<float>(span));
        std::vector<engine::Node*> walkers;
        for (int i = 0; i < count; ++i) {
            engine::Node* n = pool[static_cast<std::size_t>(i)];
            n->setPosition(percent(rng) < 85 ? Point{3000, 2000} : Point{100, 100});
            n->setZOrder(0);
            const int kindRoll = percent(rng);
            const int kind = kindRoll < 60 ? ZSortData::kObject : kindRoll < 80 ? kPet : kGuest;
            Point at{static_cast<float>(tile(rng)), static_cast<float>(tile(rng))};
            // Large cafes use fractional tiles throughout. In the others about 5% of entries are
            // moved half a tile in x, and about 2% of the rest go to x -18, -19 or -20, in the
            // outside area, whose border the cases above put between -17 and -18.
            if (large)
                at = {scatter(rng), scatter(rng)};
            else if (percent(rng) < 5)
                at.x += 0.5f;
            else if (percent(rng) < 2)
                at.x = -18 - static_cast<float>(percent(rng) % 3);
            engine::Size size{1, 1};
            if (kind == ZSortData::kObject) {
                size = {static_cast<float>(side(rng)), static_cast<float>(side(rng))};
                // side() draws whole numbers from 1 to 3, so 0.5 and 4 add a fractional width and
                // one beyond the usual range.
                if (percent(rng) < 3)
                    size.width = percent(rng) < 50 ? 0.5f : 4.0f;
                types[n] = objectTypes[static_cast<std::size_t>(percent(rng)) % objectTypes.size()];
                if (percent(rng) < 60)
                    types[n] = 10 + percent(rng) % 2;  // mostly tables and chairs
            } else {
                walkers.push_back(n);
            }
            const uint8_t mirror = static_cast<uint8_t>(percent(rng) < (kind == ZSortData::kObject ? 30 : 5));
            view->InsertZNode(n, at, size, percent(rng) < 3, mirror, kind, percent(rng) < 3);
        }
        // Nodes an earlier sort dropped (rugs, walls) come back in.
        ASSERT_EQ(view->getDepthList().size(), static_cast<std::size_t>(count));
        if (percent(rng) < 10) {
            // The selection is not cleared when the outline is removed further down, so later
            // cafes also cover a picked node without an outline.
            view->setSelectObject(pool[static_cast<std::size_t>(percent(rng) % count)]);
            if (!outline) {
                outline = engine::Node::create();
                view->addChild(outline, 0, VAZPanZoomLayer::kTagPickOutline);
            }
        } else if (outline) {
            view->removeChild(outline);
            outline = nullptr;
        }
        const bool all = percent(rng) < 50;
        // Each sort starts from the list the previous one left, with its new order and without the
        // dropped entries. The repeats therefore cover both a changed input order and a result
        // that can be reused.
        sortAndCompare(all, "first sort", cafe);
        // A failed ASSERT inside the lambda leaves only the lambda, so the test has to stop itself
        // here, before later cafes report the same fault again.
        ASSERT_FALSE(HasFailure());
        sortAndCompare(all, "nothing moved", cafe);
        ASSERT_FALSE(HasFailure());
        sortAndCompare(all, "nothing moved again", cafe);
        ASSERT_FALSE(HasFailure());
        for (engine::Node* w : walkers)
            if (percent(rng) < 30)
                view->ReorderZNode(w, {static_cast<float>(tile(rng)), static_cast<float>(tile(rng))}, 0);
        sortAndCompare(all, "after steps", cafe);
        ASSERT_FALSE(HasFailure());
        // The tiles are those of the sort before, but the kind of sort differs. Reusing a result
        // by tiles alone would keep or drop the wrong walls.
        sortAndCompare(!all, "nothing moved, the other kind of sort", cafe);
        ASSERT_FALSE(HasFailure());
    }
    // There are 5 sorts in each of 1500 cafes, 7500 in total, so this bound asks for an average of
    // more than 8 assigned values per sort.
    EXPECT_GT(handedOut, 60000u);
}

// Entries that each go to the front of the order use up the room between order labels; the
// labels are then spread again and the grid rebuilt. Entries placed after that must still find
// their places among those already placed.
TEST_F(DepthFixture, ALongRunToTheFrontKeepsTheScansOrder)
{
    std::mt19937 rng(518);
    std::uniform_int_distribution<int> tile(0, 79), side(1, 3), kindRoll(0, 2);
    // The pets are added from the front backwards: tile sums run 158, 156 and so on down to 0, so
    // each pet belongs before those already placed.
    for (int k = 79; k >= 0; --k)
        add({"pet " + std::to_string(k), {static_cast<float>(k), static_cast<float>(k)}, {1, 1}, kPet});
    // These come after the long run in the list, so they are placed last, on tiles scattered among
    // the pets. Every fourth one is mirrored.
    for (int i = 0; i < 60; ++i) {
        const int kind = std::vector<int>{ZSortData::kObject, kPet, kGuest}[static_cast<std::size_t>(kindRoll(rng))];
        const engine::Size size = kind == ZSortData::kObject
                                      ? engine::Size{static_cast<float>(side(rng)), static_cast<float>(side(rng))}
                                      : engine::Size{1, 1};
        add({"late " + std::to_string(i), {static_cast<float>(tile(rng)), static_cast<float>(tile(rng))}, size, kind,
             static_cast<uint8_t>(i % 4 == 0), 11});
    }
    const auto typeOf = [this](engine::Node* n) { return types.count(n) ? types[n] : 0; };
    // The second pass takes the first one's output as its input, so the order must also hold when
    // the list arrives already sorted.
    for (const char* when : {"first sort", "second sort"}) {
        const std::list<ZSortData> before = view->getDepthList();
        const ReferenceDepthSort expected = referenceDepthSort(*view, before, false, typeOf);
        view->ZOrderSorting(false);
        std::vector<std::string> want;
        for (const ZSortData& e : expected.list)
            want.push_back(names.at(e.node));
        ASSERT_EQ(listNames(), want) << when;
        for (const auto& [node, z] : expected.z)
            EXPECT_EQ(node->getZOrder(), z) << names.at(node) << ", " << when;
    }
}

// One entry of the outside list and the z expected for it. These values come from fixed rules and
// the tile sum, not from the counter that starts at 346.
struct OutCase {
    Point tile;
    bool fixedLow;
    bool top;
    int kind;
    uint8_t mirror;
    int z;
};

class OutDepthTest : public DepthFixture, public ::testing::WithParamInterface<OutCase> {};

TEST_P(OutDepthTest, OutsideObjectsTakeTheirTileSumPlus143)
{
    const OutCase& c = GetParam();
    engine::Node* n = engine::Node::create();
    view->addChild(n);
    view->InsertZNode_Out(n, c.tile, {2, 2}, c.fixedLow, c.mirror, c.kind, c.top);
    view->ZOrderSorting_OutObject();
    EXPECT_EQ(n->getZOrder(), c.z);
    // Unlike the main list, the outside list keeps its entry here even when the z is a fixed
    // value.
    EXPECT_EQ(view->getOutDepthList().size(), 1u);
}

// (-30, 10) gives -20 + 143 = 123, and (-40.5, 2) gives 104.5, cut to 104. The second row sets
// both flags and expects 4, so fixedLow wins over top. Mirroring gives z 1 to a pet but leaves an
// object at its tile sum.
INSTANTIATE_TEST_SUITE_P(Entries, OutDepthTest,
                         ::testing::Values(OutCase{{-30, 10}, false, false, ZSortData::kObject, 0, 123},
                                           OutCase{{-30, 10}, true, true, ZSortData::kObject, 0, 4},
                                           OutCase{{-30, 10}, false, true, ZSortData::kObject, 0, 10000},
                                           OutCase{{-30, 10}, false, false, kPet, 1, 1},
                                           OutCase{{-30, 10}, false, false, ZSortData::kObject, 1, 123},
                                           OutCase{{-40.5f, 2}, false, false, ZSortData::kObject, 0, 104}));

TEST_F(DepthFixture, AMovingOutsideObjectUsesItsRecordPosition)
{
    engine::Node* moving = engine::Node::create();
    view->addChild(moving);
    view->InsertZNode_Out(moving, {-30, 10}, {1, 1}, false, 0, ZSortData::kObject, false);
    view->setSelectOutObject(moving);
    // The hook reports a position different from the entry's tile, so the z shows which one was
    // used: (-30, 10) gives 123, (-20, 5) gives -15 + 143 = 128. Being selected is not enough; the
    // record position counts only while a child with the outline tag exists.
    outsideApi().CSNGCatOutObj.getMapPos.link([](engine::Node*) { return std::optional<Point>(Point{-20, 5}); });
    view->ZOrderSorting_OutObject();
    EXPECT_EQ(moving->getZOrder(), 123) << "no outline: the entry's own tile";
    view->addChild(engine::Node::create(), 0, VAZPanZoomLayer::kTagPickOutline);
    view->ZOrderSorting_OutObject();
    EXPECT_EQ(moving->getZOrder(), 128);
}

} // namespace
} // namespace worldtest
