// The server's side of the item shop: selling one held copy (paid in the player record, refused
// for what is not held) and buying a delivery truck (the fleet grows, the map does not; -100 when
// the player is short). A later read sees each change.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"

namespace {

using servertest::resultOf;

constexpr std::int64_t kClock = 1700000000;
// The expected sums start from 1000 gold, 10 ribbons and a fleet count TC of 1.
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD AID="5" CID="1001" G="1000" C="10" TC="1" /></User></RSLT>
)";
// A ribbon-priced clock, a gold-priced table (50 more for each standing), a ribbon-priced pet toy,
// a gold and a ribbon truck.
const std::string kTable = "name,type,subtype,spriteframe,sellable,gold,cash,BuildTime,BasicQueue,MaxQueue,IngIndex1\n"
                           "clock,15,2,0,1,0,30,0,0,0,0\n"
                           "table,10,1,0,1,95,0,0,0,0,50\n"
                           "toy,2,4,0,1,0,7,0,0,0,0\n"
                           "truck,39,1,0,1,900,0,0,0,0,0\n"
                           "truck_b,39,2,0,1,0,8,0,0,0,0\n";

class CafeShopCommandsTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe.xml", kPlayer}, {"ObjectData.csv", kTable}}, kClock);
    }
    std::string body(const std::string& key, const std::string& p) { return send(key, p).body; }
    // Puts one copy of an item, given as type, subtype and frame, into the inventory. A failed
    // ASSERT here leaves only this helper, and the calling test carries on.
    void stock(const std::string& item)
    {
        ASSERT_EQ(resultOf(body("inven_objs/create_inven_obj", "1001,0," + item)), "1");
    }
    std::string player() { return body("cafe/get_cafe", "1001"); }
    bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(CafeShopCommandsTest, ASaleTakesOneCopyAndPaysItsValue)
{
    struct Case {
        const char* what;
        const char* item;
        const char* id;
        int paid;
    };
    // A ribbon-priced item sells for 20 gold per ribbon (30 * 20 = 600) and a gold-priced one for
    // a tenth, rounded down (95 gives 9); the pet toy pays nothing. The ids are a 1 followed by
    // two digits each for type, subtype and frame, so 15/2/0 is 1150200.
    const Case cases[] = {
        {"ribbon price 30", "15,2,0", "1150200", 600},
        {"gold price 95", "10,1,0", "1100100", 9},
        {"ribbon-priced pet toy", "2,4,0", "1020400", 0},
    };
    // This running total spans all cases, since the cafe is not reset between them: 1000 + 2 * 600
    // + 2 * 9 + 0 = 2218 at the end.
    int gold = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two copies are needed to see both outcomes: the first sale leaves a count of 1, the
        // second removes the entry from the list.
        stock(c.item);
        stock(c.item);
        const std::string answer = body("inven_objs/sell_inven_obj", std::string("1001,") + c.id + ",1");
        ASSERT_EQ(resultOf(answer), "1");
        gold += c.paid;
        EXPECT_TRUE(has(answer, "G=\"" + std::to_string(gold) + "\"")) << answer;
        EXPECT_TRUE(has(body("inven_objs/get_inven_objs", "1001"), std::string("OID=\"") + c.id + "\" C=\"1\""));
        // The last copy sold leaves the list.
        ASSERT_EQ(resultOf(body("inven_objs/sell_inven_obj", std::string("1001,") + c.id + ",1")), "1");
        gold += c.paid;
        EXPECT_FALSE(has(body("inven_objs/get_inven_objs", "1001"), std::string("OID=\"") + c.id + "\""));
    }
    EXPECT_TRUE(has(player(), "G=\"" + std::to_string(gold) + "\""));
}

TEST_F(CafeShopCommandsTest, ASaleOfWhatIsNotHeldIsRefusedAndPaysNothing)
{
    stock("15,2,0");
    // The three requests name an item of the table that is not held, an id that fits no item here,
    // and two copies where one is held.
    for (const char* p : {"1001,1100100,1", "1001,999,1", "1001,1150200,2"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(resultOf(body("inven_objs/sell_inven_obj", p)), "-1");
    }
    EXPECT_TRUE(has(body("inven_objs/get_inven_objs", "1001"), R"(OID="1150200" C="1")"));
    EXPECT_TRUE(has(player(), R"(G="1000")"));
}

TEST_F(CafeShopCommandsTest, ATruckBoughtAtTheOriginJoinsTheFleetInsteadOfTheMap)
{
    const std::string gold = body("incafe_objs/create_incafe_obj", "1001,0.000000,0.000000,39,1,0,0,0");
    ASSERT_EQ(resultOf(gold), "1");
    // The gold truck costs 900, leaving 100, and TC goes from 1 to 2. The ribbon truck below costs
    // 8 of the 10 ribbons and brings TC to 3.
    EXPECT_TRUE(has(gold, R"(G="100")")) << gold;
    EXPECT_TRUE(has(gold, R"(TC="2")")) << gold;
    const std::string cash = body("incafe_objs/create_incafe_obj", "1001,0.000000,0.000000,39,2,0,0,0");
    ASSERT_EQ(resultOf(cash), "1");
    EXPECT_TRUE(has(cash, R"(C="2")")) << "the ribbon truck is paid in ribbons: " << cash;
    EXPECT_TRUE(has(player(), R"(TC="3")"));
    EXPECT_FALSE(has(body("incafe_objs/get_incafe_objs_with_compress", "1001"), R"(T="39")"))
        << "no truck stands on the map";
    // 100 gold left: the 900-gold truck is short; nothing changes.
    EXPECT_EQ(resultOf(body("incafe_objs/create_incafe_obj", "1001,0.000000,0.000000,39,1,0,0,0")), "-100");
    // The player is read again after the refusal, to see that neither the fleet count nor the gold
    // moved.
    const std::string after = player();
    EXPECT_TRUE(has(after, R"(TC="3")"));
    EXPECT_TRUE(has(after, R"(G="100")"));
}

TEST_F(CafeShopCommandsTest, ABoughtObjectIsChargedItsShopPriceAndEachStandingTableAddsItsStep)
{
    // Counts the tables in the object list by their type attribute. The search resumes one
    // character past each hit; without that step it would find the same one forever.
    const auto tablesStanding = [this] {
        const std::string objects = body("incafe_objs/get_incafe_objs_with_compress", "1001");
        std::size_t n = 0;
        for (std::size_t at = objects.find(R"(T="10")"); at != std::string::npos; at = objects.find(R"(T="10")", at + 1))
            ++n;
        return n;
    };
    // 95 gold for the first table, 95 + 50 for the second: 1000 - 95 - 145 = 760.
    const std::string first = body("incafe_objs/create_incafe_obj", "1001,3.000000,3.000000,10,1,0,0,0");
    ASSERT_EQ(resultOf(first), "1");
    EXPECT_TRUE(has(first, R"(G="905")")) << first;
    ASSERT_EQ(resultOf(body("incafe_objs/create_incafe_obj", "1001,5.000000,5.000000,10,1,0,0,0")), "1");
    EXPECT_TRUE(has(player(), R"(G="760")"));
    EXPECT_EQ(tablesStanding(), 2u);
    // The clock costs 30 ribbons, 10 held: refused, nothing placed, nothing taken.
    EXPECT_EQ(resultOf(body("incafe_objs/create_incafe_obj", "1001,7.000000,7.000000,15,2,0,0,0")), "-100");
    // With the price unpaid, the clock is absent from the map and both balances stay as they were,
    // so the price is checked before anything is placed.
    EXPECT_FALSE(has(body("incafe_objs/get_incafe_objs_with_compress", "1001"), R"(T="15")"));
    EXPECT_TRUE(has(player(), R"(C="10")"));
    EXPECT_TRUE(has(player(), R"(G="760")"));
}

} // namespace
