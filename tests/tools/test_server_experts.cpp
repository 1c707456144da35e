// The expert collection as the local game server keeps it per cafe: seeded from the login
// record's CF2, read with cafe/get_experts, stepped and paid by cafe/reward_cafe_expert, and read
// back by the next login, all over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using servertest::element;
using servertest::resultOf;
using testserver::CafeSnapshot;
using testserver::XmlRecord;

namespace {

// Fills the {{timestamp}} marks, so a reply can be compared whole with its answer file.
constexpr std::int64_t kClock = 1700000000;

// Bread (4) at rating 0 with 5 made, cake (5) at rating 1 with 4, the bakery group at 0; NPC 1's
// friendliness item at 0 and its orders item at rating 3 with 25 served; pet 8's level item at
// the top.
const std::string kLogin = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <CF2><Expert SSR29="32" SMR4="32" SMC4="5" SMR5="33" SMC5="4" NTR1="32" NKR1="32" NOR1="39" NOC1="25" PTR8="32" PLR8="47" PLC8="9" /></CF2>
  <CF4><Quest Q1="1" /></CF4>
</RSLT>
)";
const std::string kPlayer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD AID="5001" CID="1001" G="1000" CL="10" /></User></RSLT>)";
// 300 experience lies between the 250 of level 2 and the 500 of level 3, so this NPC counts as
// level 2.
const std::string kNpcs = R"(<RSLT Result="1" timestamp="{{timestamp}}"><NpcInfo NE1="300" NO1="1" /></RSLT>)";
// Friendliness levels: 100 is level 1, 250 level 2.
const std::string kUserInfo = "Level,IntimateExp\n1,100\n2,250\n3,500\n";
// A row is found by its first three columns, which are the second to fourth fields of a claim. The
// current rating picks the column: bread at rating 0 is judged by hurdle0, 3, and pays reward0,
// while cake at rating 1 is judged by hurdle1, 8, and pays reward1.
const std::string kTable =
    "firstType,secondType,thirdType,category,hurdle0,hurdle1,hurdle2,hurdle3,reward0,reward1,reward2,reward3\n"
    "0,29,0,0,3,6,10,20,1,2,3,4\n"
    "0,29,4,0,3,10,30,60,1,2,3,4\n"
    "0,29,5,0,2,8,20,40,2,2,3,4\n"
    "2,1,0,1,3,6,10,20,1,2,3,4\n"
    "2,1,1,1,2,3,4,5,1,2,3,4\n"
    "2,1,2,1,5,10,20,40,1,2,3,4\n"
    "3,8,0,1,3,6,10,20,1,2,3,4\n"
    "3,8,1,1,2,4,6,8,1,2,3,4\n";
// Reward 1 pays 100 gold, reward 2 five flour (9/1/0).
const std::string kRewards = "index,Kind,Type,Subtype,Frame,rewardcount\n1,2,0,0,0,100\n2,1,9,1,0,5\n3,3,0,0,0,0\n";

// Runs the server on small answer files and tables of its own, so the hurdles and counts in the
// cases below follow from the constants above.
class ServerExpertsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe_login_info.xml", kLogin},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/npc/get_npc.xml", kNpcs},
                     {"ObjectData.csv", "type,subtype,spriteframe\n"},
                     {"UserInfo.csv", kUserInfo},
                     {"Meister.csv", kTable},
                     {"MeisterReward.csv", kRewards}},
                    kClock);
        // Claims are judged by these tables: levels from the first, hurdles from the second,
        // payment from the third.
        for (const char* table : {"UserInfo.csv", "Meister.csv", "MeisterReward.csv"})
            server->setDataTable(table, m_root / table);
    }
    XmlRecord experts() { return element(body("cafe/get_experts", "1001"), "Expert"); }
};

// The login answer has two sources: the file as it stands before a claim, and afterwards the same
// record with the held Expert attributes put in.
TEST_F(ServerExpertsTest, TheProgressIsTheLoginRecordsUntilAClaimSteppedAMask)
{
    const XmlRecord seeded = experts();
    EXPECT_EQ(seeded.number("SMR4"), 32);
    EXPECT_EQ(seeded.number("NOC1"), 25);
    EXPECT_EQ(seeded.attributes.size(), 12u) << "every attribute kept";
    // Compared as whole text, so having read the experts just before must not alter the login
    // answer.
    EXPECT_EQ(body("cafe/get_cafe_login_info", "1001"), servertest::filled(kLogin, kClock)) << "the file until a claim";

    // Bread has 5 made against a first hurdle of 3, so the claim passes, pays 100 gold on top of
    // 1000 and moves the mask from 32 to 33.
    const std::string reply = body("cafe/reward_cafe_expert", "1001,0,29,4,0");
    ASSERT_EQ(resultOf(reply), "1") << reply;
    EXPECT_EQ(element(reply, "UD").number("G"), 1100) << "reward 1: 100 gold";
    EXPECT_EQ(experts().number("SMR4"), 33);
    EXPECT_EQ(held().player.number("G"), 1100);

    const std::string login = body("cafe/get_cafe_login_info", "1001");
    EXPECT_EQ(element(login, "Expert").number("SMR4"), 33) << login;
    // Quest belongs to CF4, outside the part that the claim changed.
    EXPECT_EQ(element(login, "Quest").number("Q1"), 1) << "the rest of the record as it stood";
}

// The rating is read from the low bits of the mask: 32 is rating 0, 33 is 1, 35 is 2, 39 is 3 and
// 47 is 4, the top, where no hurdle is left to reach.
TEST_F(ServerExpertsTest, AClaimStepsOneRatingOnceItsHurdleIsReached)
{
    // The rows run in order against one held cafe, so their order matters. The bakery group's
    // points are the ratings of its items: cake gives 1 at first, and the bread claim between the
    // two group rows raises the sum to 2. Likewise, the second friendliness claim meets hurdle 3
    // only because the first one stepped the mask.
    const struct {
        const char* what;
        const char* p;
        const char* result;
        const char* maskKey;
        std::int64_t maskAfter;
    } cases[] = {
        {.what = "cake at rating 1, 4 of 8", .p = "1001,0,29,5,0", .result = "-1", .maskKey = "SMR5", .maskAfter = 33},
        {.what = "the bakery group, 1 point of 3", .p = "1001,0,29,0,0", .result = "-1", .maskKey = "SSR29", .maskAfter = 32},
        {.what = "bread, 5 of 3", .p = "1001,0,29,4,0", .result = "1", .maskKey = "SMR4", .maskAfter = 33},
        {.what = "the bakery group, 2 points of 3", .p = "1001,0,29,0,0", .result = "-1", .maskKey = "SSR29", .maskAfter = 32},
        {.what = "NPC 1's orders at rating 3, 25 of 40", .p = "1001,2,1,2,0", .result = "-1", .maskKey = "NOR1", .maskAfter = 39},
        // The count of the friendliness item is the NPC's level, 2 of 2.
        {.what = "NPC 1's friendliness", .p = "1001,2,1,1,0", .result = "1", .maskKey = "NKR1", .maskAfter = 33},
        {.what = "NPC 1's friendliness again, 2 of 3", .p = "1001,2,1,1,0", .result = "-1", .maskKey = "NKR1", .maskAfter = 33},
        {.what = "the pet's level item at the top", .p = "1001,3,8,1,301", .result = "-1", .maskKey = "PLR8", .maskAfter = 47},
        {.what = "an entry the table lacks", .p = "1001,0,29,6,0", .result = "-1", .maskKey = "SMR6", .maskAfter = 0},
        {.what = "a kind with no keys", .p = "1001,4,1,1,0", .result = "-1", .maskKey = "SMR1", .maskAfter = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body("cafe/reward_cafe_expert", c.p)), c.result);
        // The mask is read back after refusals too, which must leave it alone. An attribute that
        // the record lacks reads as 0, so the last two rows also show that a refused claim adds no
        // mask.
        EXPECT_EQ(experts().number(c.maskKey), c.maskAfter);
    }
}

TEST_F(ServerExpertsTest, AnObjectRewardGoesToTheInventory)
{
    // Cake at rating 1 with 8 made pays reward 2 of its table row.
    server->seedCafe(1001);
    // The snapshot is edited locally and takes effect only once setCafeState hands it back.
    CafeSnapshot s = held();
    s.experts.set("SMC5", std::int64_t{8});
    server->setCafeState(1001, s);
    ASSERT_EQ(resultOf(body("cafe/reward_cafe_expert", "1001,0,29,5,0")), "1");
    // Reward 2 is an object, so five of 9/1/0 arrive and the gold stays at 1000.
    EXPECT_EQ(held().count({9, 1, 0}), 5);
    EXPECT_EQ(held().player.number("G"), 1000);
    // A step sets the next low bit instead of adding one, so rating 1 to 2 takes the mask from 33
    // to 35.
    EXPECT_EQ(experts().number("SMR5"), 35);
}

} // namespace
