// The rule of each event kind against one sub-quest: the counter a report leaves, from a counter
// the case starts with, with the game state the state-based kinds read stubbed per case.
#include "QuestFixture.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/CZQAvataCosData.h"
#include "guests/NpcInfo.h"

namespace questtest {
namespace {

// What the stubbed game holds for a case.
struct World {
    int gold = 0;
    int truckMax = 0;
    int materials = 0;
    std::optional<int> petLevel = std::nullopt;  // none: the player has no pet of the subspecies
    int houses = 0;
    std::optional<int> built = std::nullopt;  // none: no such object on the map
    std::optional<int> worn = std::nullopt;   // the look the avatar wears on every part; none: no avatar
    std::vector<std::pair<int, int>> owned{};  // the avatar window's owned costumes (part, look)
};

// Members a case leaves out keep their defaults, so a row names just what its rule reads; a
// missing start or expected means 0.
struct KindCase {
    const char* what;
    int kind;
    int type = 0, subtype = 0, frame = 0;  // the sub-quest's item
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0;    // the report's arguments
    int start = 0;                         // the counter before
    int expected = 0;                      // the counter after
    World world{};
};

class VillageQuestKindsTest : public QuestTest {
protected:
    void SetUp() override
    {
        QuestTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the set-up here would go on over a half-built fixture.
        if (HasFatalFailure())
            return;
        // Part 21 in shop order: look 9 (sort 10), then look 4 (sort 20); look 6 is not in the shop.
        writeEnciphered("Data/AvataDress.csv", "Parts,Looks,IsShopVisible,SortIndex\n21,4,1,20\n21,9,1,10\n21,6,0,5\n");
        ASSERT_TRUE(costumes.ReadScriptInfo("Data/AvataDress.csv"));
        // The shared pointer is swapped for this table and the old one kept, so the costume rules
        // look up the shop order written above.
        sharedCostumes = std::exchange(CZQAvataCosData::_sm_SharedGameAvataCosData, &costumes);
    }
    void TearDown() override
    {
        // The pointer goes back before costumes dies with the fixture. The test on the address
        // covers a SetUp that stopped early: the swap never happened then, and sharedCostumes is
        // still null and must not be written.
        if (CZQAvataCosData::_sm_SharedGameAvataCosData == &costumes)
            CZQAvataCosData::_sm_SharedGameAvataCosData = sharedCostumes;
        QuestTest::TearDown();
    }
    void stub(const World& w)
    {
        // Starting from live keeps the readers that are not replaced here, such as npc. The
        // functions capture the case's world by value, so they do not depend on how long the
        // argument lives.
        VillageQuestState s = VillageQuestState::live();
        s.gold = [w] { return w.gold; };
        s.truckMax = [w] { return w.truckMax; };
        s.storageCount = [w](int) { return w.materials; };
        // petStat and hasPet answer from the same optional, so they agree. Without a pet, kind 64
        // leaves the counter at 3, while kind 65 writes 0.
        s.petStat = [w](int, int) { return w.petLevel; };
        s.hasPet = [w](int) { return w.petLevel.has_value(); };
        s.housesHeld = [w](int, int) { return w.houses; };
        // Three answers for kind 100: 1 for built, 0 for in work, which writes 0 over the counter,
        // and none for no such object, which leaves it.
        s.constructionDone = [w](int, int, int) { return w.built; };
        s.avatarLook = [w](int) { return w.worn; };
        // For an owned costume, kind 80 takes SubType as a position, counted from 0, among the
        // shop's looks of the part. Here position 0 is look 9 and position 1 is look 4, so owning
        // {21, 4} meets SubType 1 and owning {21, 1} does not. Look 6 is hidden from the shop,
        // which leaves nothing at position 2.
        s.ownsCostume = [w](int part, int look) {
            return std::find(w.owned.begin(), w.owned.end(), std::pair{part, look}) != w.owned.end();
        };
        mgr()->setState(std::move(s));
    }

    CZQAvataCosData costumes;
    CZQAvataCosData* sharedCostumes = nullptr;
};

TEST_F(VillageQuestKindsTest, EachRuleFamilyMovesTheCounterAsItsKindSays)
{
    // Most rules add, set or recount. Adding moves on from start: 1 + 4 = 5 for kind 2. Setting
    // gives 1 even from 4. Recounting drops start: 9 becomes the 12 materials stored. Kind 94
    // mixes them: from 0 it takes the maximum 3, but from 2 it adds p4, giving 3 and not the
    // maximum 5. Kinds 10 and 11 count when Type is at most p1.
    const KindCase cases[] = {
        {.what = "add count: truck items", .kind = 2, .p1 = 9, .p4 = 4, .start = 1, .expected = 5},
        {.what = "add one: a gift taken", .kind = 4, .p4 = 7, .start = 2, .expected = 3},
        {.what = "add first argument: HP gained", .kind = 17, .p1 = 12, .p4 = 1, .expected = 12},
        {.what = "match item, add count", .kind = 90, .type = 9, .subtype = 4, .frame = 0, .p1 = 9, .p2 = 4, .p3 = 0, .p4 = 2, .expected = 2},
        {.what = "match item, another frame", .kind = 90, .type = 9, .subtype = 4, .frame = 0, .p1 = 9, .p2 = 4, .p3 = 1, .p4 = 2, .expected = 0},
        {.what = "match item, add one", .kind = 95, .type = 9, .subtype = 4, .frame = 1, .p1 = 9, .p2 = 4, .p3 = 1, .p4 = 5, .expected = 1},
        {.what = "match type, add one", .kind = 54, .type = 3, .p1 = 3, .expected = 1},
        {.what = "match type, another VIP", .kind = 54, .type = 3, .p1 = 4, .start = 1, .expected = 1},
        {.what = "match type, add count", .kind = 61, .type = 101, .p1 = 101, .p4 = 15, .expected = 15},
        {.what = "type at most: CNT 2 counts Type 2", .kind = 10, .type = 2, .p1 = 2, .expected = 1},
        {.what = "type at most: CNT 0 counts Type 0", .kind = 11, .type = 0, .p1 = 0, .expected = 1},
        {.what = "type at most: CNT 0 misses Type 1", .kind = 10, .type = 1, .p1 = 0, .expected = 0},
        {.what = "set one from any counter", .kind = 75, .start = 4, .expected = 1},
        {.what = "match type, set one", .kind = 9, .type = 5, .p1 = 5, .expected = 1},
        {.what = "match type, set one: another guest", .kind = 9, .type = 5, .p1 = 6, .expected = 0},
        {.what = "recount: gold held", .kind = 71, .p4 = 99, .start = 3, .expected = 1234, .world = {.gold = 1234}},
        {.what = "recount: materials stored", .kind = 27, .start = 9, .expected = 12, .world = {.materials = 12}},
        {.what = "recount: no pet of the subspecies gives 0", .kind = 65, .type = 7, .start = 1, .expected = 0},
        {.what = "recount: a pet's level, none leaves it", .kind = 64, .type = 7, .start = 3, .expected = 3},
        {.what = "recount: a pet's level", .kind = 64, .type = 7, .start = 3, .expected = 6, .world = {.petLevel = 6}},
        {.what = "truck maximum: counter 0 takes the maximum", .kind = 94, .p4 = 1, .expected = 3, .world = {.truckMax = 3}},
        {.what = "truck maximum: counter above 0 adds p4", .kind = 94, .p4 = 1, .start = 2, .expected = 3, .world = {.truckMax = 5}},
        {.what = "truck maximum: an order item adds 0", .kind = 94, .p4 = 0, .start = 2, .expected = 2, .world = {.truckMax = 5}},
        {.what = "construction: a chair is no building", .kind = 100, .type = 11, .subtype = 1, .frame = 0, .start = 1, .expected = 0},
        {.what = "construction: a built table", .kind = 100, .type = 10, .subtype = 1, .frame = 0, .expected = 1, .world = {.built = 1}},
        {.what = "construction: a table in work", .kind = 100, .type = 10, .subtype = 1, .frame = 0, .start = 1, .expected = 0, .world = {.built = 0}},
        {.what = "construction: no such table leaves it", .kind = 100, .type = 10, .subtype = 1, .frame = 0, .start = 1, .expected = 1},
        {.what = "construction: no object record leaves it", .kind = 100, .type = 77, .subtype = 7, .frame = 7, .start = 1, .expected = 1},
        {.what = "houses held, however often reported", .kind = 117, .type = 79, .subtype = 1, .p1 = 79, .p2 = 1, .p4 = 1, .start = 5, .expected = 1, .world = {.houses = 1}},
        {.what = "costume worn", .kind = 80, .type = 21, .subtype = 1, .expected = 1, .world = {.worn = 1}},
        {.what = "costume owned: the shop's second look of the part", .kind = 80, .type = 21, .subtype = 1, .start = 3, .expected = 1, .world = {.worn = 2, .owned = {{21, 4}}}},
        {.what = "costume owned: the shop's first look", .kind = 80, .type = 21, .subtype = 0, .expected = 1, .world = {.owned = {{21, 9}}}},
        {.what = "costume owned: a look named like the position is not it", .kind = 80, .type = 21, .subtype = 1, .start = 3, .expected = 3, .world = {.owned = {{21, 1}}}},
        {.what = "costume owned: the look on another part", .kind = 80, .type = 21, .subtype = 1, .start = 3, .expected = 3, .world = {.owned = {{22, 4}}}},
        {.what = "costume owned: past the part's shop pieces", .kind = 80, .type = 21, .subtype = 2, .start = 3, .expected = 3, .world = {.owned = {{21, 6}}}},
        {.what = "costume just bought and worn", .kind = 80, .type = 21, .subtype = 1, .p1 = 21, .p2 = 1, .start = 3, .expected = 1},
        {.what = "costume: another piece reported", .kind = 80, .type = 21, .subtype = 1, .p1 = 21, .p2 = 2, .start = 3, .expected = 3},
        {.what = "avatar items: the look worn", .kind = 81, .type = 21, .subtype = 4, .expected = 1, .world = {.worn = 4}},
        {.what = "avatar items: an owned look does not count", .kind = 81, .type = 21, .subtype = 1, .start = 3, .expected = 3, .world = {.worn = 2, .owned = {{21, 4}}}},
        {.what = "kind 0 changes nothing", .kind = 0, .p1 = 1, .p4 = 1, .start = 2, .expected = 2},
        {.what = "kinds above 117 change nothing", .kind = 118, .p1 = 1, .p4 = 1, .start = 2, .expected = 2},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        stub(c.world);
        // AddQuestCount adds, so the counter is emptied first; otherwise the value of the case
        // before would be part of start.
        mgr()->ResetQuestCount(1);
        mgr()->AddQuestCount(1, 0, c.start);
        VQuestData sub;
        sub.QuestMainType = 1;
        sub.QuestSubType = 1;
        sub.Kind = static_cast<uint8_t>(c.kind);
        sub.Type = static_cast<uint16_t>(c.type);
        sub.SubType = static_cast<uint8_t>(c.subtype);
        sub.Frame = static_cast<uint8_t>(c.frame);
        // Count does not cap the counter: the gold case ends at 1234 with 50 here.
        sub.Count = 50;
        // The rule is called directly on a sub-quest built here, so the case and not a quest table
        // row decides kind and item. The kind goes in twice, once as what the sub-quest wants and
        // once as what is reported.
        mgr()->CheckVillageQuest_Detail(sub, 0, c.kind, c.p1, c.p2, c.p3, c.p4, 0, 0, 0);
        EXPECT_EQ(mgr()->getQuestCount(1, 0), c.expected);
    }
}

// A line has three counters, at index 0 to 2. A report for a row past them must show the box and
// leave the counters as they are, not write beyond them.
TEST_F(VillageQuestKindsTest, AFourthSubQuestIsNotCountedAndSaysSo)
{
    // Line 1's quest 1 has two kind-4 rows, the second the fourth row: it has no counter.
    mgr()->CheckVillageQuest(4, 0, 0, 0, 1, 0, 0, 0);
    // Exactly 1: the fourth row's count was not added to the third's.
    EXPECT_EQ(mgr()->getQuestCount(1, 2), 1) << "the third row counts";
    EXPECT_TRUE(boxShows("VILLAGE_SUB_QUEST_COUNT Over Index !!"));
    for (int sub = 0; sub < 2; ++sub)
        EXPECT_EQ(mgr()->getQuestCount(1, sub), 0) << "rows of other kinds: " << sub;
}

// Kind 29 turns a missing NPC into 0, while 31 and 32 leave the counter as it was, so that a
// missing NPC is not taken for a closed one or one without friendliness.
TEST_F(VillageQuestKindsTest, NpcRecountsTellANoNpcFromAClosedOne)
{
    NpcInfo open;
    open.opened = 1;
    open.friendlyLevel = 4;
    open.billboard = std::make_unique<tagNPCBILLBOARDINFO>();
    open.billboard->state = 2;
    const struct {
        const char* what;
        int kind;
        const NpcInfo* npc;
        int expected;
    } cases[] = {
        {"29 billboard hung", 29, &open, 1},
        {"29 no NPC gives 0", 29, nullptr, 0},
        {"31 friendliness", 31, &open, 4},
        {"31 no NPC leaves it", 31, nullptr, 7},
        {"32 opened", 32, &open, 1},
        {"32 no NPC leaves it", 32, nullptr, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VillageQuestState s = VillageQuestState::live();
        s.npc = [npc = c.npc](int) { return npc; };
        mgr()->setState(std::move(s));
        mgr()->ResetQuestCount(1);
        // 7 is none of the values a rule writes here (0, 1 or 4), so a counter left alone cannot
        // be mistaken for one written.
        mgr()->AddQuestCount(1, 0, 7);
        VQuestData sub;
        sub.QuestMainType = 1;
        sub.Kind = static_cast<uint8_t>(c.kind);
        sub.Type = 3;
        sub.Count = 10;
        mgr()->CheckVillageQuest_Detail(sub, 0, c.kind, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(mgr()->getQuestCount(1, 0), c.expected);
    }
}

} // namespace
} // namespace questtest
