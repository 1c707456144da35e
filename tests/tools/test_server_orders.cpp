// The guest order slots the local game server keeps per cafe: seeded for the cafe the seed names,
// filled by the create commands, emptied, blocked and freed by the others, and read back whole
// through the order list, over real HTTP.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "server/XmlRecords.h"
#include "tools/HttpProbe.h"

using testserver::Fault;
using testserver::LocalGameServer;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;

// Slot 1 of cafe 1001 holds guest 3's bread, made 60 s before the cafe is met; a second list names
// cafe 1003, which must not reach any other cafe.
const std::string kSeed = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <CafeOrder CID="1001" npc_idx_1="3" idx_1_1="4" idx_1_2="0" idx_1_3="0" idx_1_4="0" idx_1_5="0" exp_n_1="4" gold_n_1="30" cnt_n_1="1" age_1="60" ad_1="0" />
  <CafeOrder CID="1003" npc_idx_4="6" idx_4_1="6" cnt_n_4="2" utime_4="1600000000" pord_4="11#1#2#10" />
</RSLT>)";

const std::string kAdInfo = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <CafeOrder T="1800" ADCT="0" ADUT="0" ADC="2" SGC="0" SGT="0" LC="45" LL="9" OD="21213" />
</RSLT>)";

const std::string kPets = R"(<RSLT Result="1" timestamp="{{timestamp}}"><CharacterMgr>
<PI PID="11" K="101" L="2" E="97" BS="1" Hp="50" />
</CharacterMgr></RSLT>)";

// Bread pays its gold / 4 per unit; cake and pie are slower to make. Flour is no goods guests order.
const std::string kTable = "name,type,index,subtype,spriteframe,gold,rewardgold,rewardexp,BuildTime\n"
                           "bread,9,4,4,0,120,0,4,10\n"
                           "cake,9,5,4,1,260,0,8,900\n"
                           "pie,9,6,4,2,500,40,12,1800\n"
                           "flour,9,1,1,0,20,0,0,0\n";

std::string resultOf(const std::string& body)
{
    std::smatch m;
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

// The first element `name` of an answer; empty when there is none.
XmlRecord element(const std::string& body, const char* name)
{
    const auto all = testserver::readElements(body, name);
    return all.empty() ? XmlRecord{} : all.front();
}

std::string at(const char* pattern, int slot)
{
    std::string out = pattern;
    out.replace(out.find("%d"), 2, std::to_string(slot));
    return out;
}

class ServerOrdersTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/order/get_cafe_order_for_login.xml", kSeed},
                     {"answers/order/get_cafe_ad_info.xml", kAdInfo},
                     {"answers/pet/get_pets.xml", kPets},
                     {"ObjectData.csv", kTable}},
                    kClock);
    }
    std::string body(const std::string& key, const std::string& p)
    {
        const auto reply = send(key, p);
        EXPECT_EQ(reply.status, 200) << key << " " << p;
        return reply.body;
    }
    std::string create(int guest, std::int64_t cafe = 1001)
    {
        return body("order/create_cafe_order", std::to_string(cafe) + "," + std::to_string(guest) + ",0,101^11");
    }
    // The CafeOrder element of the order list.
    XmlRecord list(std::int64_t cafe = 1001) { return element(body("order/get_cafe_order", std::to_string(cafe)), "CafeOrder"); }
    std::vector<std::int64_t> guests(std::int64_t cafe = 1001)
    {
        const XmlRecord l = list(cafe);
        std::vector<std::int64_t> out;
        for (int n = 1; n <= 12; ++n)
            out.push_back(l.number(at("npc_idx_%d", n)));
        return out;
    }
};

TEST_F(ServerOrdersTest, TheSeededCafeShowsItsOpenOrderAtLoginAndOtherCafesStartEmpty)
{
    const std::string login = body("order/get_cafe_order_for_login", "1001");
    EXPECT_EQ(resultOf(login), "1");
    const XmlRecord l = element(login, "CafeOrder");
    EXPECT_EQ(l.number("npc_idx_1"), 3);
    EXPECT_EQ(l.number("idx_1_1"), 4);
    EXPECT_EQ(l.number("idx_1_2"), 0);
    EXPECT_EQ(l.number("cnt_n_1"), 1);
    EXPECT_EQ(l.number("gold_n_1"), 30);
    EXPECT_EQ(l.number("exp_n_1"), 4);
    EXPECT_EQ(l.number("utime_1"), kClock - 60);
    EXPECT_EQ(l.number("ad_1"), 0);
    EXPECT_FALSE(l.has("pord_1"));
    for (int n = 2; n <= 12; ++n) {
        EXPECT_EQ(l.number(at("npc_idx_%d", n)), 0) << n;
        EXPECT_TRUE(l.has(at("utime_%d", n))) << n;
    }
    // The ad values of the ad settings ride along; what is not an ad value does not.
    EXPECT_EQ(l.text("T"), "1800");
    EXPECT_EQ(l.text("ADC"), "2");
    EXPECT_EQ(l.text("LC"), "45");
    EXPECT_EQ(l.text("LL"), "9");
    EXPECT_TRUE(l.has("ADUT") && l.has("ADCT") && l.has("SGC") && l.has("SGT"));
    EXPECT_FALSE(l.has("OD"));
    // A later read (the clock moved) still shows the order's own second.
    server->setClock(kClock + 500);
    EXPECT_EQ(list().number("utime_1"), kClock - 60);

    // 1002 has no list in the seed; 1003's own list stays its own.
    EXPECT_EQ(guests(1002), std::vector<std::int64_t>(12, 0));
    const XmlRecord other = list(1003);
    EXPECT_EQ(other.number("npc_idx_1"), 0);
    EXPECT_EQ(other.number("npc_idx_4"), 6);
    EXPECT_EQ(other.number("utime_4"), 1600000000);
    EXPECT_EQ(other.text("pord_4"), "11#1#2#10");
}

TEST(ServerOrdersSample, TheStarterFolderSeedsCafe1001WithGuest3sBread)
{
    LocalGameServer served(LocalGameServer::defaultAnswerFolder());
    ASSERT_TRUE(served.start());
    served.setClock(kClock);
    const auto reply =
        probe::post(served.baseUrl() + "order/get_cafe_order_for_login.php", probe::body("1001", "login-key"));
    ASSERT_EQ(reply.status, 200);
    const XmlRecord l = element(reply.body, "CafeOrder");
    EXPECT_EQ(l.number("npc_idx_1"), 3);
    EXPECT_EQ(l.number("idx_1_1"), 4);
    EXPECT_EQ(l.number("cnt_n_1"), 1);
    EXPECT_EQ(l.number("utime_1"), kClock - 60);
    for (int n = 2; n <= 12; ++n)
        EXPECT_EQ(l.number(at("npc_idx_%d", n)), 0) << n;
    EXPECT_EQ(l.text("T"), "1800");
    // The sample's first guests ask for the sample's bread.
    const auto made = probe::post(served.baseUrl() + "order/create_cafe_order.php", probe::body("1001,1,0,101#102^301#302", "k"));
    const XmlRecord order = element(made.body, "CafeOrder");
    EXPECT_EQ(order.number("idx_1"), 4) << made.body;
    EXPECT_EQ(order.number("slot_idx"), 2);
    EXPECT_GT(order.number("order_exp_n"), 0);
}

TEST_F(ServerOrdersTest, CreatesFillTheFreeSlotsInOrderAndTheListShowsThem)
{
    struct Made {
        int guest;
        int slot;
        int item;
        int count;
        int gold;
        int exp;
    };
    // Odd guests ask for two units; every fifth guest index for cake, every seventh for pie (whose
    // reward gold is its own).
    const Made cases[] = {
        {1, 2, 4, 2, 60, 8}, {2, 3, 4, 1, 30, 4}, {5, 4, 5, 2, 130, 16}, {7, 5, 6, 2, 80, 24}, {22, 6, 4, 1, 30, 4},
    };
    for (const Made& c : cases) {
        SCOPED_TRACE(c.guest);
        const std::string made = create(c.guest);
        EXPECT_EQ(resultOf(made), "1") << made;
        EXPECT_NE(made.find(R"(timestamp="1700000000")"), std::string::npos) << made;
        const XmlRecord o = element(made, "CafeOrder");
        EXPECT_EQ(o.number("npc_idx"), c.guest);
        EXPECT_EQ(o.number("slot_idx"), c.slot);
        EXPECT_EQ(o.number("idx_1"), c.item);
        for (const char* none : {"idx_2", "idx_3", "idx_4", "idx_5", "order_exp_s", "order_gold_s"}) {
            EXPECT_TRUE(o.has(none)) << none;
            EXPECT_EQ(o.number(none), 0) << none;
        }
        EXPECT_EQ(o.number("order_cnt_n"), c.count);
        EXPECT_EQ(o.number("order_gold_n"), c.gold);
        EXPECT_EQ(o.number("order_exp_n"), c.exp);
        EXPECT_TRUE(o.has("pord"));
        EXPECT_EQ(o.text("pord"), "");
    }
    const XmlRecord l = list();
    EXPECT_EQ(l.number("npc_idx_1"), 3) << "the seeded order stays";
    for (const Made& c : cases) {
        EXPECT_EQ(l.number(at("npc_idx_%d", c.slot)), c.guest);
        EXPECT_EQ(l.number(at("idx_%d_1", c.slot)), c.item);
        EXPECT_EQ(l.number(at("cnt_n_%d", c.slot)), c.count);
        EXPECT_EQ(l.number(at("gold_n_%d", c.slot)), c.gold);
        EXPECT_EQ(l.number(at("exp_n_%d", c.slot)), c.exp);
        EXPECT_EQ(l.number(at("utime_%d", c.slot)), kClock);
    }
    EXPECT_EQ(l.number("npc_idx_7"), 0);
}

TEST_F(ServerOrdersTest, AFullListRefusesWithMinusThreeAndChangesNothing)
{
    for (int guest = 1; guest <= 11; ++guest)
        ASSERT_EQ(resultOf(create(guest == 3 ? 40 : guest)), "1") << guest;
    const std::string before = body("order/get_cafe_order", "1001");
    EXPECT_EQ(resultOf(create(41)), "-3");
    EXPECT_EQ(resultOf(body("order/create_cafe_ad", "1001,42")), "-3");
    EXPECT_EQ(body("order/get_cafe_order", "1001"), before);
}

TEST_F(ServerOrdersTest, CompleteEmptiesTheSlotAndRatesTheWaitAgainstTheLongestBuildTime)
{
    // The seeded bread waited 60 s: past its 15 s of full satisfaction, within the 600 s after.
    const std::string done = body("order/complete_cafe_order", "1001,1,3,0,0");
    EXPECT_EQ(resultOf(done), "1") << done;
    // The order's gold is the player's, and the answer carries the record.
    const std::int64_t paidGold = element(done, "UD").number("G");
    {
        const auto state = server->cafeState(1001);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->player.number("G"), paidGold);
    }
    EXPECT_EQ(element(done, "STF").number("CNT"), 1);
    EXPECT_EQ(element(done, "STF").text("PHP"), "0");
    EXPECT_EQ(element(done, "STF").text("NF"), "0");
    EXPECT_EQ(element(done, "CafeOrder").text("CN"), "0");
    EXPECT_EQ(element(done, "CafeOrder").text("CC"), "0");
    EXPECT_EQ(element(done, "ME").text("P"), "0");
    const XmlRecord l = list();
    EXPECT_EQ(l.number("npc_idx_1"), 0);
    EXPECT_EQ(l.number("idx_1_1"), 0);
    EXPECT_EQ(l.number("cnt_n_1"), 0);
    // The freed slot is the first one a new guest gets.
    const XmlRecord made = element(create(2), "CafeOrder");
    EXPECT_EQ(made.number("slot_idx"), 1);
    EXPECT_EQ(resultOf(body("order/complete_cafe_order", "1001,1,3,0,0")), "-1") << "paid once";
    const std::string second = body("order/complete_cafe_order", "1001,1,2,0,0");
    ASSERT_EQ(resultOf(second), "1") << second;
    EXPECT_GT(made.number("order_gold_n"), 0);
    EXPECT_EQ(element(second, "UD").number("G"), paidGold + made.number("order_gold_n"));

    // Guest 2's next order completed with ribbons (no serve mode): the same payment, the slot empties.
    ASSERT_EQ(element(create(2), "CafeOrder").number("slot_idx"), 1);
    const std::string ribbon = body("order/complete_cafe_order_with_ribbon", "1001,1,2,1");
    EXPECT_EQ(resultOf(ribbon), "1") << ribbon;
    EXPECT_EQ(element(ribbon, "STF").text("PHP"), "0");
    EXPECT_EQ(element(ribbon, "CafeOrder").text("CN"), "0");
    EXPECT_EQ(list().number("npc_idx_1"), 0);
    EXPECT_EQ(resultOf(body("order/complete_cafe_order_with_ribbon", "1001,1,2,1")), "-1") << "paid once";

    // One bread (10 s): full for 15 s, content for 600 s more. Two cakes (900 s): 2700 s.
    struct Wait {
        int guest;
        std::int64_t seconds;
        int satisfaction;
    };
    const Wait cases[] = {{2, 0, 2}, {2, 15, 2}, {2, 16, 1}, {2, 615, 1}, {2, 616, 0},
                          {5, 2700, 2}, {5, 2701, 1}, {5, -30, 2}};
    for (const Wait& c : cases) {
        SCOPED_TRACE(std::to_string(c.guest) + " after " + std::to_string(c.seconds));
        server->resetCafe(1001);
        server->setClock(kClock);
        ASSERT_EQ(resultOf(body("order/complete_cafe_order", "1001,1,3,1,0")), "1");
        ASSERT_EQ(element(create(c.guest), "CafeOrder").number("slot_idx"), 1);
        server->setClock(kClock + c.seconds);
        const std::string paid = body("order/complete_cafe_order", "1001,1," + std::to_string(c.guest) + ",0,2");
        EXPECT_EQ(element(paid, "STF").number("CNT"), c.satisfaction) << paid;
    }
}

TEST_F(ServerOrdersTest, RequestsThatDoNotMatchTheSlotOrAreMalformedAreRefusedAndChangeNothing)
{
    ASSERT_EQ(resultOf(create(2)), "1"); // slot 2
    ASSERT_EQ(resultOf(body("order/create_cafe_ad", "1001,4")), "1"); // slot 3, an ad order
    const std::string before = body("order/get_cafe_order", "1001");
    struct Refused {
        const char* key;
        const char* p;
    };
    const Refused cases[] = {
        {"order/complete_cafe_order", "1001,1,2,0,0"},   // slot 1 is guest 3's
        {"order/complete_cafe_order", "1001,4,2,0,0"},   // an empty slot
        {"order/complete_cafe_order", "1001,0,3,0,0"},   // no slot 0
        {"order/complete_cafe_order", "1001,13,3,0,0"},  // nor 13
        {"order/complete_cafe_order", "1001,3,4,0,0"},   // an ad order is ended, not paid
        {"order/complete_cafe_order", "1001,1,3,2,0"},   // pet flag 0 or 1
        {"order/complete_cafe_order", "1001,1,3,0,3"},   // serve mode 0 to 2
        {"order/complete_cafe_order", "1001,1,3,0"},     // a field short
        {"order/complete_cafe_order", "1001,1,3,0,0,0"}, // one too many
        {"order/complete_cafe_order", "1001,1x,3,0,0"},  // not a number
        {"order/complete_cafe_order", "1001, 1,3,0,0"},
        {"order/complete_cafe_order", "0,1,3,0,0"},      // no cafe 0
        {"order/complete_cafe_order_with_ribbon", "1001,1,2,0"}, // slot 1 is guest 3's
        {"order/complete_cafe_order_with_ribbon", "1001,4,2,0"},
        {"order/complete_cafe_order_with_ribbon", "1001,3,4,0"}, // an ad order
        {"order/complete_cafe_order_with_ribbon", "1001,1,3,2"},
        {"order/complete_cafe_order_with_ribbon", "1001,1,3,0,0"}, // one too many
        {"order/create_cafe_order", "1001,0,0,^"},       // guest indices are positive
        {"order/create_cafe_order", "1001,-3,0,^"},
        {"order/create_cafe_order", "1001,256,0,^"},     // and one byte
        {"order/create_cafe_order", "1001,x,0,^"},
        {"order/create_cafe_order", "1001,3,0,^"},       // guest 3 holds slot 1 already
        {"order/create_cafe_order", "1001,8,1,^"},       // tutorial flag 0 or 2
        {"order/create_cafe_order", "1001,8,0,101#x^1"}, // pet kinds are numbers
        {"order/create_cafe_order", "1001,8,0,1^2^3"},
        {"order/create_cafe_order", "1001,8,0"},
        {"order/create_cafe_ad", "1001,0"},
        {"order/create_cafe_ad", "1001,2"},              // guest 2 holds slot 2
        {"order/delete_cafe_order", "1001,1,2"},
        {"order/delete_cafe_order", "1001,3,4"},         // ad orders are cancelled as ads
        {"order/delete_cafe_order", "1001,12,0"},
        {"order/delete_cafe_order_with_ribbon", "1001,1"}, // not a cancelled slot
        {"order/delete_cafe_order_with_ribbon", "1001,13"},
        {"order/cancel_cafe_ad", "1001,1"},              // not an ad order
        {"order/cancel_cafe_ad", "1001,-1"},
        {"order/complete_cafe_ad", "1001,1,3,1"},        // not an ad order
        {"order/complete_cafe_ad", "1001,3,5,1"},        // another guest
        {"order/complete_cafe_ad", "1001,0,4,1"},        // the client's slot 0: none held
        {"order/complete_cafe_ad", "1001,3,4,2"},
        {"order/complete_watch_ad", "1001,2,3"},
        {"order/complete_watch_ad", "1001,3,4"},         // an ad order has no payment to double
        {"order/create_cafe_order_special", "1001,1,3,12,101,0"}, // no pet 12
        {"order/create_cafe_order_special", "1001,1,3,11,102,0"}, // pet 11 is kind 101
        {"order/create_cafe_order_special", "1001,1,2,11,101,0"},
        {"order/create_cafe_order_special", "1001,3,4,11,101,0"},
        {"order/create_cafe_order_special", "1001,1,3,11,101,2"},
        {"order/get_cafe_order", "1001,1"},
        {"order/get_cafe_order_for_login", ""},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.p);
        EXPECT_EQ(body(c.key, c.p), R"(<RSLT Result="-1" timestamp="1700000000"> </RSLT>)");
    }
    EXPECT_EQ(body("order/get_cafe_order", "1001"), before);
    EXPECT_EQ(held().pet(11)->number("E"), 97) << "no refused special order fed the pet";
}

TEST_F(ServerOrdersTest, ACancelledSlotWaitsItsTimeUnlessARibbonEndsIt)
{
    const std::string cancelled = body("order/delete_cafe_order", "1001,1,3");
    EXPECT_EQ(cancelled, R"(<RSLT Result="1" timestamp="1700000000"><DT T="1700000600" /></RSLT>)");
    XmlRecord l = list();
    EXPECT_EQ(l.number("npc_idx_1"), -1);
    EXPECT_EQ(l.number("utime_1"), kClock + 600);
    EXPECT_EQ(l.number("idx_1_1"), 0);
    EXPECT_EQ(l.number("cnt_n_1"), 0);
    EXPECT_EQ(l.number("gold_n_1"), 0);

    // While it waits, new guests go past it; when its time comes it is free again.
    EXPECT_EQ(element(create(1), "CafeOrder").number("slot_idx"), 2);
    server->setClock(kClock + 599);
    EXPECT_EQ(element(create(2), "CafeOrder").number("slot_idx"), 3);
    server->setClock(kClock + 600);
    EXPECT_EQ(element(create(4), "CafeOrder").number("slot_idx"), 1);

    // Paid with a ribbon, the wait ends at once.
    server->setClock(kClock + 700);
    ASSERT_EQ(resultOf(body("order/delete_cafe_order", "1001,2,1")), "1");
    EXPECT_EQ(resultOf(body("order/delete_cafe_order_with_ribbon", "1001,2")), "1");
    EXPECT_EQ(list().number("npc_idx_2"), 0);
    EXPECT_EQ(element(create(6), "CafeOrder").number("slot_idx"), 2);
    EXPECT_EQ(resultOf(body("order/delete_cafe_order_with_ribbon", "1001,2")), "-1") << "no wait left";
}

TEST_F(ServerOrdersTest, AdOrdersHoldTheirSlotThroughTheCoolTimeAfterTheyEnd)
{
    EXPECT_EQ(body("order/create_cafe_ad", "1001,2"), R"(<RSLT Result="1" timestamp="1700000000"><CAD S="2" /></RSLT>)");
    XmlRecord l = list();
    EXPECT_EQ(l.number("npc_idx_2"), 2);
    EXPECT_EQ(l.number("idx_2_1"), 0);
    EXPECT_EQ(l.number("utime_2"), kClock);

    // Turned down: blocked until 50 s after ADUT, which is now.
    server->setClock(kClock + 100);
    EXPECT_EQ(body("order/cancel_cafe_ad", "1001,2"), R"(<RSLT Result="1" timestamp="1700000100"><DT T="1700000150" /></RSLT>)");
    l = list();
    EXPECT_EQ(l.number("npc_idx_2"), -2);
    EXPECT_EQ(l.number("ADUT"), kClock + 100);
    EXPECT_EQ(element(create(1), "CafeOrder").number("slot_idx"), 3);
    server->setClock(kClock + 150);
    EXPECT_EQ(element(create(4), "CafeOrder").number("slot_idx"), 2);

    // Watched to its end: the same cool time, and one more ad used today.
    ASSERT_EQ(body("order/create_cafe_ad", "1001,6"), R"(<RSLT Result="1" timestamp="1700000150"><CAD S="4" /></RSLT>)");
    server->setClock(kClock + 200);
    EXPECT_EQ(resultOf(body("order/complete_cafe_ad", "1001,4,6,0")), "1");
    l = list();
    EXPECT_EQ(l.number("npc_idx_4"), -2);
    EXPECT_EQ(l.number("ADUT"), kClock + 200);
    EXPECT_EQ(l.number("ADC"), 3);
    server->setClock(kClock + 249);
    EXPECT_EQ(element(create(8), "CafeOrder").number("slot_idx"), 5);
    server->setClock(kClock + 250);
    EXPECT_EQ(element(create(9), "CafeOrder").number("slot_idx"), 4);
}

TEST_F(ServerOrdersTest, AWatchedAdAndASpecialPartShowInTheListAndThePayment)
{
    EXPECT_EQ(resultOf(body("order/complete_watch_ad", "1001,1,3")), "1");
    XmlRecord l = list();
    EXPECT_EQ(l.number("ad_1"), 1);
    EXPECT_EQ(l.number("SGC"), 1);
    EXPECT_EQ(resultOf(body("order/complete_watch_ad", "1001,1,3")), "-1") << "one ad per order";

    // Pet 11 (97 experience) brought to guest 3: a cake as the special part, and 5 experience,
    // which makes a level.
    const std::string special = body("order/create_cafe_order_special", "1001,1,3,11,101,0");
    EXPECT_EQ(resultOf(special), "1") << special;
    const XmlRecord part = element(special, "CafeOrderSpecial");
    EXPECT_EQ(part.number("idx_5"), 5);
    EXPECT_EQ(part.number("order_cnt_s"), 1);
    EXPECT_EQ(part.number("order_gold_s"), 130);
    EXPECT_EQ(part.number("order_exp_s"), 16);
    EXPECT_EQ(part.number("slot_idx"), 1);
    const XmlRecord pet = element(special, "CafeOrder");
    EXPECT_EQ(pet.number("PExp"), 5);
    EXPECT_EQ(pet.number("PLv"), 3);
    EXPECT_EQ(pet.number("PRate"), 2);
    EXPECT_EQ(pet.number("BS"), 1);
    l = list();
    EXPECT_EQ(l.number("idx_1_1"), 4) << "the order's own part stays";
    EXPECT_EQ(l.number("idx_1_5"), 5);
    EXPECT_EQ(l.number("cnt_s_1"), 1);
    EXPECT_EQ(l.number("gold_s_1"), 130);
    EXPECT_EQ(l.number("exp_s_1"), 16);
    EXPECT_EQ(resultOf(body("order/create_cafe_order_special", "1001,1,3,11,101,0")), "-1") << "one special part";
    const auto pets = body("pet/get_pets", "1001");
    EXPECT_NE(pets.find(R"(L="3" E="2")"), std::string::npos) << pets;

    const std::string paid = body("order/complete_cafe_order", "1001,1,3,1,1");
    EXPECT_EQ(element(paid, "CafeOrder").number("CN"), 1);
    EXPECT_EQ(element(paid, "CafeOrder").number("CC"), 1);
    l = list();
    EXPECT_EQ(l.number("idx_1_5"), 0);
    EXPECT_EQ(l.number("ad_1"), 0);
}

TEST_F(ServerOrdersTest, CafesKeepTheirOwnLists)
{
    EXPECT_EQ(element(create(3, 1002), "CafeOrder").number("slot_idx"), 1) << "guest 3 is free in 1002";
    EXPECT_EQ(element(create(2, 1002), "CafeOrder").number("slot_idx"), 2);
    EXPECT_EQ(guests(1001), (std::vector<std::int64_t>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(resultOf(body("order/complete_cafe_order", "1001,2,2,0,0")), "-1") << "1002's order";
    ASSERT_EQ(resultOf(body("order/complete_cafe_order", "1002,1,3,0,0")), "1");
    EXPECT_EQ(guests(1002), (std::vector<std::int64_t>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(list(1001).number("npc_idx_1"), 3);
    ASSERT_NE(server->cafeState(1002)->guestOrder(2), nullptr);
    EXPECT_EQ(server->cafeState(1002)->guestOrder(2)->guest, 2);
    EXPECT_EQ(server->cafeState(1002)->guestOrder(13), nullptr);
}

TEST_F(ServerOrdersTest, ScriptedAnswersFaultsAndPinnedFilesComeFirstAndLeaveTheSlotsAlone)
{
    const std::string before = body("order/get_cafe_order", "1001");
    server->queueAnswer("order/create_cafe_order", R"(<RSLT Result="-1" timestamp="{{timestamp}}"> </RSLT>)");
    EXPECT_EQ(create(2), R"(<RSLT Result="-1" timestamp="1700000000"> </RSLT>)");
    server->setFault("order/complete_cafe_order", Fault::httpStatus(500));
    EXPECT_EQ(send("order/complete_cafe_order", "1001,1,3,0,0").status, 500);
    server->setFault("order/delete_cafe_order", Fault::closedWithoutAnswer());
    EXPECT_NE(send("order/delete_cafe_order", "1001,1,3").code, CURLE_OK);
    EXPECT_EQ(body("order/get_cafe_order", "1001"), before);

    // A folder's own file of a command is its answer, and the slots stay as they were.
    write("answers/order/complete_cafe_order.xml", R"(<RSLT Result="1" timestamp="{{timestamp}}"><Pinned/></RSLT>)");
    EXPECT_EQ(body("order/complete_cafe_order", "1001,1,3,0,0"), R"(<RSLT Result="1" timestamp="1700000000"><Pinned/></RSLT>)");
    EXPECT_EQ(body("order/get_cafe_order", "1001"), before);
    // The next create and complete go to the state again.
    EXPECT_EQ(element(create(2), "CafeOrder").number("slot_idx"), 2);
}

} // namespace

// A random friend's delivery pays 3/10 of the goods' gold per unit, rounded, and 5 experience into
// the player record; an item without a row or a count outside 1 to 99 is refused.
TEST_F(ServerOrdersTest, AFriendOrderPaysThreeTenthsOfTheGoldPerUnitAndFiveExperience)
{
    server->seedCafe(1001);
    const std::int64_t gold = held().player.number("G");
    const std::int64_t exp = held().player.number("E");
    struct Case {
        const char* key;
        const char* p;
        std::int64_t gold; // gained
    };
    const Case cases[] = {
        {"order/complete_friend_order_with_ribbon", "1001,9,4,0,2", 2 * 36}, // bread 120 x 0.3
        {"order/complete_friend_order", "1001,9,4,1,1", 78},                 // cake 260 x 0.3
        {"order/complete_friend_order", "1001,9,1,0,3", 3 * 6},              // flour 20 x 0.3
    };
    std::int64_t paid = 0, rewarded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.p);
        const std::string reply = body(c.key, c.p);
        ASSERT_EQ(resultOf(reply), "1");
        paid += c.gold;
        rewarded += 5;
        EXPECT_EQ(element(reply, "UD").number("G"), gold + paid) << "the answer carries the record";
        EXPECT_EQ(held().player.number("G"), gold + paid);
        EXPECT_EQ(held().player.number("E"), exp + rewarded);
    }
    for (const char* p : {"1001,9,9,9,1", "1001,9,4,0,0", "1001,9,4,0,100", "1001,9,4,0"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(resultOf(body("order/complete_friend_order_with_ribbon", p)), "-1");
    }
    EXPECT_EQ(held().player.number("G"), gold + paid) << "a refusal pays nothing";
}
