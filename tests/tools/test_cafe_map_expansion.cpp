// The cafe map expansion as the local game server keeps it per cafe: a 20 x 20 map's next step is
// 4 of its CafeExpand.csv (level 5, 2000 gold, 2 and 1 of the materials 9/34/0-1, or 10 ribbons),
// and the wait is the Time of its current step 3 (600 s), as the client counts it down; the start
// pays and keeps its direction and wait, and the completion agrees with it and grows the map by a
// strip two tiles deep: direction 1 the height, 0 the width.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;
using testserver::CafeItem;

namespace {

// Runs the map expansion from start to completion and checks what each command pays, refuses and
// keeps. Every server start writes a player, a storage and a square map from a Seed, so a test can
// make one requirement fall short. Starting takes gold and materials or ribbons; completing needs
// the wait to be over or the ribbon command, and only then does the map grow. Results are checked
// in the held state and through later reads.
constexpr std::int64_t kClock = 1700000000;
constexpr const char* kExpand = "cafe/expand_cafe_map";
constexpr const char* kWithCash = "cafe/expand_cafe_map_with_cash";
constexpr const char* kWithRibbon = "cafe/expand_cafe_map_with_ribbon";
constexpr const char* kComplete = "cafe/complete_expand_cafe_map";
constexpr const char* kCompleteWithRibbon = "cafe/complete_expand_cafe_map_with_ribbon";

// The last column is the ribbon price of one missing piece: 3 for look 0 (the bricks) and 4 for
// look 1 (the timber).
const std::string kTable = "type,index,subtype,spriteframe,inven,NeedRibon\n"
                           "9,25,34,0,2,3\n"
                           "9,26,34,1,2,4\n";
// Two rows work together for a 20 x 20 map: row 4 gives the level, the price and the materials,
// row 3 the wait of 600 s. Row 4's own Time of 900 is not the wait here. No row follows 4, so a
// map of size 24 finds no step.
const std::string kExpandTable = "Level,IngredientNo_1,IngredientNo_2,IngredientNo_3,CafeLevel,Gold,Time,Table,Chair,Cash\n"
                                 "2,5,5,0,1,100,60,0,0,50\n"
                                 "3,0,0,0,1,0,600,0,0,0\n"
                                 "4,2,1,0,5,2000,900,0,0,10\n";

// The defaults meet step 4, with the materials exactly enough (2 and 1), so a case can spoil one
// value and leave the rest valid. Designated initializers must follow the order of the members, so
// reordering them breaks the tests that name several.
struct Seed {
    int level = 14;
    std::int64_t gold = 2500;
    std::int64_t ribbons = 30;
    int bricks = 2;
    int timber = 1;
    int size = 20;
};

class MapExpansionTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { start(Seed{}); }
    // Replaces the running server with one built from the given seed. SetUp has already started
    // one by the time a test calls this, so the old one is torn down first.
    void start(const Seed& s)
    {
        if (server)
            TearDown();
        // The double-brace marks stay in the text for the server to fill when it answers; the
        // seed's numbers are written in now.
        const std::string player = R"(<RSLT Result="1" timestamp="{{timestamp}}"><UD CID="{{cafe_id}}" CL=")" +
                                   std::to_string(s.level) + R"(" G=")" + std::to_string(s.gold) + R"(" C=")" +
                                   std::to_string(s.ribbons) + R"(" /></RSLT>)";
        const std::string storage =
            R"(<RSLT Result="1" timestamp="{{timestamp}}"><MaterialStorageInfo><MT CID="1001" T="9" S="34" F="0" C=")" +
            std::to_string(s.bricks) + R"(" /><MT CID="1001" T="9" S="34" F="1" C=")" + std::to_string(s.timber) +
            R"(" /></MaterialStorageInfo></RSLT>)";
        const std::string map = R"(<RSLT Result="1" timestamp="{{timestamp}}"><BaseMapInfo Index="0" CafeId="{{cafe_id}}" Width=")" +
                                std::to_string(s.size) + R"(" Height=")" + std::to_string(s.size) +
                                R"(" Expand="1" BExpand="0" TExpand="0" /></RSLT>)";
        startServer({{"answers/order/get_storage_for_login.xml", storage},
                     {"answers/cafe/get_cafe.xml", player},
                     {"answers/cafe/get_cafe_map.xml", map},
                     {"ObjectData.csv", kTable},
                     {"CafeExpand.csv", kExpandTable}},
                    kClock);
        // The expansion table has to be named to the server by its path as well, and this must be
        // repeated for each start. The null check covers a start that left no server.
        if (server)
            server->setDataTable("CafeExpand.csv", m_root / "CafeExpand.csv");
    }
    testserver::XmlRecord user() { return element(body("cafe/get_cafe", "1001"), "UD"); }
    testserver::XmlRecord mainLayer() { return element(body("cafe/get_cafe_map", "1001"), "BaseMapInfo"); }
};

TEST_F(MapExpansionTest, AStartIsRefusedUntilTheLevelTheGoldAndTheMaterialsAreThere)
{
    // Each case misses by the smallest step: level 4 of 5, gold 1999 of 2000, timber 0 of 1. The
    // codes tell the reasons apart: -2 for gold, -3 for materials, -1 for the others.
    const struct {
        const char* what;
        Seed seed;
        const char* p;
        const char* result;
    } cases[] = {
        {"a direction other than 0 or 1", Seed{}, "1001,2", "-1"},
        {"a level short", Seed{.level = 4}, "1001,1", "-1"},
        {"gold short", Seed{.gold = 1999}, "1001,1", "-2"},
        {"timber short", Seed{.timber = 0}, "1001,1", "-3"},
        {"no step in the table", Seed{.size = 24}, "1001,1", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.seed);
        EXPECT_EQ(resultOf(body(kExpand, c.p)), c.result);
        EXPECT_FALSE(held().expansion);
        EXPECT_EQ(user().number("G"), c.seed.gold) << "nothing paid";
        // In the timber case the bricks are sufficient, yet they must still be there: nothing is
        // taken before every need is met.
        EXPECT_EQ(held().stored(CafeItem{9, 34, 0}), c.seed.bricks);
    }
}

TEST_F(MapExpansionTest, AStartPaysKeepsItsDirectionAndTheCompletionWaitsForItsTime)
{
    ASSERT_EQ(resultOf(body(kExpand, "1001,0")), "1");
    ASSERT_TRUE(held().expansion);
    EXPECT_EQ(held().expansion->direction, 0);
    EXPECT_EQ(held().expansion->seconds, 600);
    // 2500 gold less the step's 2000.
    EXPECT_EQ(user().number("G"), 500);
    EXPECT_EQ(held().stored(CafeItem{9, 34, 0}), 0);
    EXPECT_EQ(held().stored(CafeItem{9, 34, 1}), 0);
    // Only 500 gold and no materials are left, yet the answer is -1 and not -2, so a running
    // expansion is refused before the price is looked at.
    EXPECT_EQ(resultOf(body(kExpand, "1001,1")), "-1") << "one expansion at a time";
    EXPECT_EQ(resultOf(body(kWithCash, "1001,1")), "-1");

    server->setClock(kClock + 599);
    EXPECT_EQ(resultOf(body(kComplete, "1001")), "-5") << "a second early";
    EXPECT_TRUE(held().expansion);
    // The wait is over at exactly 600 s, not one second later.
    server->setClock(kClock + 600);
    EXPECT_EQ(resultOf(body(kComplete, "1001")), "1");
    EXPECT_FALSE(held().expansion);
}

TEST_F(MapExpansionTest, CashPaysTheStepsRibbonsAndARibbonPurchaseBuysOnlyWhatIsMissing)
{
    // One ribbon short of the 10 the step costs.
    start(Seed{.ribbons = 9});
    EXPECT_EQ(resultOf(body(kWithCash, "1001,1")), "-4");
    EXPECT_FALSE(held().expansion);

    start(Seed{.ribbons = 30, .bricks = 0, .timber = 1});
    // The seed holds the 1 timber the step needs, so there is nothing to buy; of the bricks both
    // are missing.
    EXPECT_EQ(resultOf(body(kWithRibbon, "1001,9,34,1")), "-1") << "no timber is missing";
    const std::string bought = body(kWithRibbon, "1001,9,34,0");
    ASSERT_EQ(resultOf(bought), "1");
    EXPECT_EQ(element(bought, "ProductStorage").number("CNT"), 2);
    EXPECT_EQ(user().number("C"), 24) << "two bricks at 3 ribbons";
    ASSERT_EQ(resultOf(body(kWithCash, "1001,1")), "1");
    // 24 ribbons less the step's 10.
    EXPECT_EQ(user().number("C"), 14);
    EXPECT_TRUE(held().expansion->withCash);
    EXPECT_EQ(held().stored(CafeItem{9, 34, 0}), 2) << "cash leaves the materials";
    // The clock has not moved since the start, so the ribbon command completes without the wait.
    EXPECT_EQ(resultOf(body(kCompleteWithRibbon, "1001")), "1");
    EXPECT_FALSE(held().expansion);
}

TEST_F(MapExpansionTest, AFinishedExpansionGrowsTheMapInItsDirection)
{
    // Direction 0 adds two tiles to the width and 1 adds two to the height, whichever command
    // completes the expansion.
    const struct {
        const char* what;
        const char* start;
        const char* finish;
        std::int64_t wait;
        std::int64_t width, height;
    } cases[] = {
        {"direction 1 after its wait", "1001,1", kComplete, 600, 20, 22},
        {"direction 0 after its wait", "1001,0", kComplete, 600, 22, 20},
        {"direction 1 for ribbons at once", "1001,1", kCompleteWithRibbon, 0, 20, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server per case brings back the 20 x 20 map, the full purse and the clock at
        // kClock; otherwise the growth of one case would carry into the next.
        start(Seed{});
        ASSERT_EQ(resultOf(body(kExpand, c.start)), "1");
        server->setClock(kClock + c.wait);
        const std::string done = body(c.finish, "1001");
        ASSERT_EQ(resultOf(done), "1");
        // The size is checked twice, in the completion's own answer and in a later map read, since
        // the client can see either.
        const testserver::XmlRecord size = element(done, "CafeMapInfo");
        EXPECT_EQ(size.number("CurrentMapWidth"), c.width);
        EXPECT_EQ(size.number("CurrentMapHeight"), c.height);
        const testserver::XmlRecord layer = mainLayer();
        EXPECT_EQ(layer.number("Width"), c.width) << "a later map read shows the new size";
        EXPECT_EQ(layer.number("Height"), c.height);
        EXPECT_EQ(layer.number("Expand"), 1) << "the rest of the layer as the file holds it";
    }
}

TEST_F(MapExpansionTest, NoExpansionRunningRefusesTheRibbonCompletionAndKeepsTheMap)
{
    EXPECT_EQ(resultOf(body(kCompleteWithRibbon, "1001")), "-1");
    EXPECT_EQ(mainLayer().number("Width"), 20);
    EXPECT_EQ(mainLayer().number("Height"), 20);

    ASSERT_EQ(resultOf(body(kExpand, "1001,1")), "1");
    server->setClock(kClock + 599);
    EXPECT_EQ(resultOf(body(kComplete, "1001")), "-5");
    EXPECT_EQ(mainLayer().number("Height"), 20) << "an early completion grows nothing";
    // The early refusal left the expansion running, so it can still be completed with ribbons at
    // 599 s.
    ASSERT_EQ(resultOf(body(kCompleteWithRibbon, "1001")), "1");
    EXPECT_EQ(resultOf(body(kCompleteWithRibbon, "1001")), "-1") << "the expansion is over";
    // A second growth would have given 24.
    EXPECT_EQ(mainLayer().number("Height"), 22) << "grown once";
}

} // namespace
