// The expert collection's tables and progress: masks read whole into points, group totals from
// their items, the points per kind, the pets with progress, the claim scan and its placement, and
// the login road.
#include "ExpertFixture.h"

#include "app/AppApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/NpcInfo.h"

namespace experttest {
namespace {

// An entry is named by three types, and third type 0 is the group itself. The group lists its
// items and each item points back to it, so both directions are checked.
TEST_F(ExpertTest, TheTablesLinkItemsToTheirGroupInFileOrder)
{
    const MeisterInfo* bakery = entry(0, 29, 0);
    ASSERT_NE(bakery, nullptr);
    ASSERT_EQ(bakery->children.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Items 1 to 5 must stand in the order of their numbers.
        EXPECT_EQ(bakery->children[i]->thirdType, i + 1);
        EXPECT_EQ(bakery->children[i]->parent, bakery);
    }
    const MeisterInfo* bread = entry(0, 29, 4);
    ASSERT_NE(bread, nullptr);
    // A rating from 0 to 3 picks its own hurdle, so bread needs 3 for the first step and 60 for
    // the last. The top rating, 4, has no hurdle left.
    EXPECT_EQ(bread->hurdle, (std::array<uint16_t, 4>{3, 10, 30, 60}));
    EXPECT_EQ(bread->reward, (std::array<uint16_t, 4>{1, 2, 3, 9}));
    EXPECT_EQ(entry(2, 1, 0)->children.size(), 2u);
    EXPECT_EQ(entry(3, 8, 0)->children.size(), 3u);
    ASSERT_EQ(window()->getRewards().size(), 4u);
    // The search goes by the reward's own index. The flour reward has type 9, yet asking for 9
    // finds nothing.
    const MeisterRewardInfo* flour = window()->fnFindRewardData(2);
    ASSERT_NE(flour, nullptr);
    EXPECT_EQ(flour->Kind, 1);
    EXPECT_EQ(flour->Type, 9);
    EXPECT_EQ(flour->Subtype, 1);
    EXPECT_EQ(flour->rewardcount, 5);
    EXPECT_EQ(window()->fnFindRewardData(9), nullptr);
    EXPECT_EQ(window()->fnRatingNumber(bread), 0) << "no progress yet";
    EXPECT_EQ(window()->fnGetAllCount(0), 0);
}

// A failed read empties the lists and does not keep the tables loaded before. Applying progress
// and scanning for claims must then cope with having no entries at all.
TEST_F(ExpertTest, AMissingTableLeavesTheListsEmpty)
{
    window()->fnReadCSVData("Data/NoSuchMeister.csv");
    window()->fnReadRewardCSVData("Data/NoSuchMeisterReward.csv");
    EXPECT_TRUE(window()->getEntries().empty());
    EXPECT_TRUE(window()->getRewards().empty());
    apply("SMR1=\"47\"");
    EXPECT_EQ(window()->fnGetAllCount(0), 0);
    EXPECT_FALSE(window()->fnGetRewardComplate());
}

// The five valid masks are 32 with the low bits filled from the bottom: 33 is 32 + 1, 35 adds 2,
// 39 adds 4 and 47 adds 8. They stand for ratings 0 to 4, worth 0, 1, 3, 6 and 10 points. A mask
// is compared as a whole, so 37, which is 32 + 4 + 1, counts as rating 0.
TEST_F(ExpertTest, MasksAreReadWholeIntoRatingsAndPoints)
{
    const struct {
        const char* mask;
        int rating;
        int points;
    } cases[] = {{"32", 0, 0}, {"33", 1, 1}, {"35", 2, 3}, {"39", 3, 6}, {"47", 4, 10},
                 // Values outside the five, some of them sharing bits with a valid one.
                 {"0", 0, 0}, {"34", 0, 0}, {"37", 0, 0}, {"63", 0, 0}, {"1", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mask ") + c.mask);
        apply(std::string("SMR1=\"") + c.mask + "\"");
        EXPECT_EQ(window()->fnRatingNumber(entry(0, 29, 1)), c.rating);
        EXPECT_EQ(window()->fnGetAllCount(0), c.points);
        // The item is the only one of its group with a rating, so the group's total must equal
        // that item's points.
        EXPECT_EQ(countOf(entry(0, 29, 0)), static_cast<uint32_t>(c.points)) << "the group's total";
    }
}

// The two numbers of a group come from different places: its mask from the answer, its count from
// the points of its items. Item 4 is sent a count of 70, which stays with the item and does not
// enter the total.
TEST_F(ExpertTest, AGroupTotalsItsItemsPointsAndKeepsItsOwnMask)
{
    apply("SSR29=\"35\" SMR1=\"33\" SMR2=\"35\" SMR3=\"39\" SMR4=\"47\" SMR5=\"32\" SMC4=\"70\"");
    const MeisterInfo* bakery = entry(0, 29, 0);
    EXPECT_EQ(countOf(bakery), 20u) << "1 + 3 + 6 + 10 + 0";
    EXPECT_EQ(maskOf(bakery), 35u) << "the group's mask is the one the server sent";
    EXPECT_EQ(window()->fnGetAllCount(0), 20) << "the group's own rating counts nothing";
    EXPECT_EQ(countOf(entry(0, 29, 4)), 70u);
}

// The argument is not the entry's first type. 0 stands for machines, 1 takes in first types 1 and
// 2 together, and 2 stands for pets, whose first type is 3; other values give 0.
TEST_F(ExpertTest, PointsAreSummedPerKindOverItemsOnly)
{
    // Outside item 6 at 3 points, NPC items at 1 and 6, pet items at 10 and 1; the groups at the
    // top rating must add nothing.
    apply("SMR6=\"35\" NKR1=\"33\" NOR1=\"39\" PLR8=\"47\" PGR8=\"33\" SSR70=\"47\" NTR1=\"47\" PTR8=\"47\"");
    EXPECT_EQ(window()->fnGetAllCount(0), 0);
    EXPECT_EQ(window()->fnGetAllCount(1), 3 + 1 + 6) << "outside buildings and NPCs together";
    // Mask 47 gives 10 points and mask 33 gives 1; the pet group's own 47 is left out.
    EXPECT_EQ(window()->fnGetAllCount(2), 10 + 1);
    EXPECT_EQ(window()->fnGetAllCount(3), 0);
    EXPECT_EQ(window()->fnGetAllCount(-1), 0);
    EXPECT_EQ(questsApi().VAZExpertWnd.fnGetAllCount(1), 10) << "the link answers the same";
}

// Each kind has its own attribute names for the same two values, mask and count. The one exception
// is the NPC's first item, whose count is taken from the NPC's friendship level.
TEST_F(ExpertTest, EachKindReadsItsOwnKeys)
{
    CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
    ASSERT_NE(avatar, nullptr);
    // The NPC has to be known and its level set before the progress is applied, because that is
    // when the level is read into the entry.
    avatar->setting_NpcInfo();
    avatar->ReadServerData_NpcData("<RSLT Result=\"1\"><NpcInfo NE1=\"0\" NO1=\"1\" /></RSLT>");
    NpcInfo* npc = avatar->getVector_NpcInfo_AtVipIndex(1);
    ASSERT_NE(npc, nullptr);
    npc->friendlyLevel = 3;
    // Every key of every kind, with the keys of the unknown kind 4 spelled as a machine's.
    apply("SSR70=\"33\" SMR6=\"35\" SMC6=\"7\" NTR1=\"33\" NKR1=\"35\" NOR1=\"39\" NOC1=\"12\" "
          "PTR8=\"33\" PLR8=\"35\" PLC8=\"4\" PGR8=\"39\" PGC8=\"9\" PQR8=\"47\" PQC8=\"11\" SSR1=\"47\" SMR1=\"47\" SMC1=\"5\"");
    // Third type 0 is a group and the others are items. The kind 4 entries must stay at zero
    // although SSR1, SMR1 and SMC1 are in the answer.
    const struct {
        int first, second, third;
        uint32_t mask, count;
    } cases[] = {
        {.first = 1, .second = 70, .third = 6, .mask = 35, .count = 7},
        // The NPC's friendship level, not a count of the answer.
        {.first = 2, .second = 1, .third = 1, .mask = 35, .count = 3},
        {.first = 2, .second = 1, .third = 2, .mask = 39, .count = 12},
        {.first = 3, .second = 8, .third = 1, .mask = 35, .count = 4},
        {.first = 3, .second = 8, .third = 2, .mask = 39, .count = 9},
        {.first = 3, .second = 8, .third = 3, .mask = 47, .count = 11},
        {.first = 4, .second = 1, .third = 0, .mask = 0, .count = 0},
        {.first = 4, .second = 1, .third = 1, .mask = 0, .count = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.second << "/" << c.third);
        const MeisterInfo* e = entry(c.first, c.second, c.third);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->progress.has_value()) << "every entry gets a fresh record";
        EXPECT_EQ(e->progress->ratingMask, c.mask);
        EXPECT_EQ(e->progress->count, c.count);
    }
    EXPECT_EQ(maskOf(entry(1, 70, 0)), 33u);
    EXPECT_EQ(countOf(entry(1, 70, 0)), 3u) << "the group total of its one item";
    // Mask 35 is worth 3 points and mask 39 is worth 6.
    EXPECT_EQ(countOf(entry(2, 1, 0)), 3u + 6u);
    EXPECT_EQ(countOf(entry(3, 8, 0)), 3u + 6u + 10u);
    EXPECT_EQ(maskOf(entry(0, 29, 1)), 47u) << "machine item 1 is SMR1";
}

// What counts is a count above zero on an item. The first answer has top ratings and no counts, so
// it says no; the second has one count and no ratings, and says yes.
TEST_F(ExpertTest, APetSpeciesHasProgressOnlyWithACountedItem)
{
    apply("PTR8=\"47\" PLR8=\"47\"");
    EXPECT_FALSE(window()->fnCheckPetData(8)) << "ratings without counts";
    apply("PGC8=\"1\"");
    EXPECT_TRUE(window()->fnCheckPetData(8));
    EXPECT_FALSE(window()->fnCheckPetData(2));
    EXPECT_TRUE(questsApi().VAZExpertWnd.fnCheckPetData(8));
}

// An entry is claimable when its count has reached the hurdle of its present rating. Bread at
// rating 0 with a count of 3 just meets its hurdle of 3. The scan also moves the window to the
// tab, sub tab and group of the entry it found.
TEST_F(ExpertTest, TheClaimScanFindsTheFirstClaimableEntryAndPlacesTheWindowThere)
{
    struct Case {
        const char* what;
        const char* attributes;
        bool claimable;
        int tab, sub, group;
    } cases[] = {
        {.what = "nothing reached", .attributes = "SMR1=\"32\" SMC1=\"2\"", .claimable = false, .tab = -1, .sub = -1, .group = -1},
        {.what = "the top rating is never claimable",
         .attributes = "SMR4=\"47\" SMC4=\"999\"", .claimable = false, .tab = -1, .sub = -1, .group = -1},
        {.what = "a mask outside the five is never claimable",
         .attributes = "SMR4=\"34\" SMC4=\"999\"", .claimable = false, .tab = -1, .sub = -1, .group = -1},
        {.what = "bread at its first hurdle", .attributes = "SMR4=\"32\" SMC4=\"3\" SMR5=\"32\" SMC5=\"9\"",
         .claimable = true, .tab = 0, .sub = 0, .group = 0},
        {.what = "an NPC's orders", .attributes = "NTR1=\"32\" NOR1=\"33\" NOC1=\"10\"", .claimable = true, .tab = 1,
         .sub = 1, .group = 0},
        {.what = "a pet's level-ups at rating 3", .attributes = "PTR8=\"32\" PLR8=\"39\" PLC8=\"8\"", .claimable = true,
         .tab = 2, .sub = 1, .group = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same tab and sub tab, so a place left by the case before
        // cannot pass for one the scan chose.
        window()->fnFristTapChoice(VAZExpertWnd::kTabMachines);
        window()->fnCategoryChoise(2);
        apply(c.attributes);
        EXPECT_EQ(window()->fnGetRewardComplate(), c.claimable);
        // The badge has to go off again as well as on, so it is checked in the cases without a
        // claim too.
        EXPECT_EQ(badgeOn(), c.claimable);
        if (!c.claimable)
            continue;
        EXPECT_EQ(window()->getFirstTab(), c.tab);
        EXPECT_EQ(window()->getSubTab(), c.sub);
        EXPECT_EQ(window()->getSelectedIndex(), c.group);
    }
}

// The login road takes its progress from the answer kept by the game layer and sends no request.
// An answer that is empty or has no CF2 section leaves the entries without a progress record, not
// with a zero one.
TEST_F(ExpertTest, TheLoginRoadReadsTheKeptAnswersSection)
{
    std::string kept;
    // The link reads the local string by reference, so assigning to kept changes what the next
    // call sees.
    appApi().CZQGameLayer.getget_cafe_login_info.link([&kept] { return kept; });
    questsApi().VAZExpertWnd.fnGetRewardExperts(true);
    EXPECT_FALSE(entry(0, 29, 4)->progress.has_value()) << "an empty answer changes nothing";

    kept = "<RSLT Result=\"1\"><CF4><Quest Q1=\"1\" /></CF4></RSLT>";
    questsApi().VAZExpertWnd.fnGetRewardExperts(true);
    EXPECT_FALSE(entry(0, 29, 4)->progress.has_value()) << "no CF2: nothing applied";

    kept = "<RSLT Result=\"1\"><CF2><Expert SMR4=\"33\" SMC4=\"12\" /></CF2></RSLT>";
    questsApi().VAZExpertWnd.fnGetRewardExperts(true);
    EXPECT_EQ(maskOf(entry(0, 29, 4)), 33u);
    EXPECT_EQ(countOf(entry(0, 29, 4)), 12u);
    // Mask 33 is worth 1 point, and bread is the only rated item of the group.
    EXPECT_EQ(countOf(entry(0, 29, 0)), 1u);
    EXPECT_TRUE(badgeOn()) << "12 reaches bread's second hurdle, 10";
    EXPECT_TRUE(server.requestsFor("cafe/get_experts").empty()) << "nothing is sent";
    // The link refers to a local of this test, so it must be gone before the test returns.
    appApi().CZQGameLayer.getget_cafe_login_info.unlink();
}

// The titles get a reduced copy of each entry. Of bread's hurdles 3, 10, 30 and 60 only the last
// two are passed on, and the rating code is the raw mask 39, not rating 3.
TEST_F(ExpertTest, TheTitlesReadTheEntriesWithTheirLastTwoHurdles)
{
    apply("SMR4=\"39\" SMC4=\"61\"");
    const auto entries = questsApi().VAZExpertWnd.getExpertEntries();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 17u);
    // Entries keep the order of the file, groups included: the bakery group comes first, so its
    // item 4 stands at place 4.
    const ExpertTitleEntry& bread = (*entries)[4];
    ASSERT_TRUE(bread.record.has_value());
    EXPECT_EQ(bread.record->firstType, 0);
    EXPECT_EQ(bread.record->secondType, 29);
    EXPECT_EQ(bread.record->thirdType, 4);
    EXPECT_EQ(bread.record->countA, 30);
    EXPECT_EQ(bread.record->countB, 60);
    ASSERT_TRUE(bread.progress.has_value());
    EXPECT_EQ(bread.progress->count, 61);
    EXPECT_EQ(bread.progress->ratingCode, 39);
}

} // namespace
} // namespace experttest
