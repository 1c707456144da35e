// The NPC records as the local game server keeps them per cafe: seeded from npc/get_npc, changed
// by opening an NPC, taking its friendliness rewards and mounting, merging and selling its
// billboards, and read back over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using testserver::CafeSnapshot;
using testserver::Fault;
using servertest::element;
using servertest::resultOf;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;

// VIP 1 opened at friendliness level 3 with one reward taken and a grade-1 billboard on the
// stand at (3, 2); VIP 5 closed but owning a grade-2 billboard; VIP 6 opened at level 1.
const std::string kNpcs = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <NpcInfo NE1="500" NO1="1" NR1="1" NBS1="1" NBX1="3" NBY1="2" NB1_1="6" NB1_2="4" NB1_10="1"
           NE2="0" NO2="0" NR2="0" NBS2="0" NE3="0" NO3="0" NE4="0" NO4="0"
           NE5="0" NO5="0" NBS5="0" NB5_2="1" NE6="100" NO6="1" NR6="0" NE7="0" NO7="0" />
</RSLT>
)";

const std::string kPlayer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD AID="5001" CID="1001" G="1000" CL="10" APL="36.5" /></User></RSLT>)";

// Friendliness levels: below 100 is 0, 100 to 249 level 1, ... 900 to 1499 level 4.
const std::string kUserInfo = "Level,IntimateExp\n1,100\n2,250\n3,500\n4,900\n5,1500\n";

// VIP 2 asks VIP 1 for level 2 and 30 appeal; VIP 3 asks VIP 1 for level 4; VIP 4 asks for 50
// appeal; VIP 5 asks for what nobody has; VIP 7 has no row.
const std::string kNpcTable = "VipIndex,LimiteFriendliness_1,Lock_T,Lock_ST,Lock_F,NeedQScore,Frame1,Frame2,Frame10\n"
                              "1,0,60,1,0,10,100,200,1000\n"
                              "2,250,60,1,1,30,0,0,0\n"
                              "3,900,60,2,0,0,0,0,0\n"
                              "4,0,60,2,1,50,0,0,0\n"
                              "5,1400,60,3,0,999,0,250,0\n"
                              "6,0,60,3,1,0,0,0,0\n";

std::string filled(const std::string& text) { return servertest::filled(text, kClock); }

struct Step {
    std::string key;
    std::string p;
    std::string result;
};

class ServerNpcsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/npc/get_npc.xml", kNpcs},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"ObjectData.csv", "type,subtype,spriteframe\n"},
                     {"UserInfo.csv", kUserInfo},
                     {"NpcFriendlinessData.csv", kNpcTable}},
                    kClock);
        for (const char* table : {"UserInfo.csv", "NpcFriendlinessData.csv"})
            server->setDataTable(table, m_root / table);
    }
    // The NPC records as npc/get_npc answers them.
    XmlRecord npcs() { return element(body("npc/get_npc", "1001"), "NpcInfo"); }
    void run(const std::vector<Step>& steps)
    {
        for (const Step& s : steps)
            EXPECT_EQ(resultOf(body(s.key, s.p)), s.result) << s.key << " [" << s.p << "]";
    }
    // The cafe as seeded, with these NPC attributes written over.
    void hold(const std::vector<std::pair<std::string, std::string>>& npcAttributes)
    {
        server->seedCafe(1001);
        CafeSnapshot s = held();
        for (const auto& [name, value] : npcAttributes)
            s.npcs.set(name, value);
        server->setCafeState(1001, s);
    }
};

TEST_F(ServerNpcsTest, TheListIsItsFileUntilACommandChangesAnNpc)
{
    EXPECT_EQ(body("npc/get_npc", "1001"), filled(kNpcs));
    EXPECT_FALSE(server->cafeState(1001).has_value()) << "reading meets no cafe";
    server->seedCafe(1001);
    EXPECT_EQ(held().npcs.number("NB1_10"), 1);
    EXPECT_EQ(body("npc/get_npc", "1001"), filled(kNpcs));

    ASSERT_EQ(resultOf(body("npc/open_npc", "1001,60,1,1,2")), "1");
    const std::string list = body("npc/get_npc", "1001");
    EXPECT_NE(list.find(R"(<RSLT Result="1" timestamp="1700000000"><NpcInfo NE1="500" NO1="1")"), std::string::npos) << list;
    EXPECT_EQ(element(list, "NpcInfo").number("NO2"), 1);
    EXPECT_EQ(element(list, "NpcInfo").attributes.size(), 26u) << "every attribute kept";
    EXPECT_EQ(body("npc/get_npc", "2002"), filled(kNpcs)) << "another cafe keeps the file";
}

TEST_F(ServerNpcsTest, AnNpcOpensWhenItsLockMatchesAndItsRequirementsAreMet)
{
    run({
        {"npc/open_npc", "1001,60,1,0,2", "-1"},  // VIP 1's lock
        {"npc/open_npc", "1001,60,1,1,2", "1"},   // VIP 1 at level 3 of the 2 asked, 36.5 appeal of 30
        {"npc/open_npc", "1001,60,2,0,3", "-1"},  // VIP 1 short of level 4
        {"npc/open_npc", "1001,60,2,1,4", "-1"},  // appeal short of 50
        {"npc/open_npc", "1001,60,3,0,5", "1"},   // owns a billboard: nothing else asked
        {"npc/open_npc", "1001,60,1,0,1", "-1"},  // opened already
        {"npc/open_npc", "1001,60,3,1,7", "-1"},  // no row
        {"npc/open_npc", "1001,60,1,1,9", "-1"},
        {"npc/open_npc", "1001,60,1,1", "-1"},
        {"npc/open_npc", "1001,60,1,x,2", "-1"},
    });
    const XmlRecord after = npcs();
    for (const auto& [vip, opened] : {std::pair{"NO2", 1}, std::pair{"NO3", 0}, std::pair{"NO4", 0}, std::pair{"NO5", 1}, std::pair{"NO7", 0}})
        EXPECT_EQ(after.number(vip), opened) << vip;

    // 50 appeal is enough for VIP 4.
    server->seedCafe(1001);
    CafeSnapshot s = held();
    s.player.set("APL", "50.0");
    server->setCafeState(1001, s);
    EXPECT_EQ(resultOf(body("npc/open_npc", "1001,60,2,1,4")), "1");
}

TEST_F(ServerNpcsTest, ARewardWaitsWhileFewerWereTakenThanTheLevelLessOne)
{
    // VIP 1 at level 3 has taken one of its two.
    const std::string reward = body("npc/reward_npc", "1001,1");
    ASSERT_EQ(resultOf(reward), "1") << reward;
    EXPECT_EQ(element(reward, "NPCRWD").text("D"), "2,0,0,0,200");
    EXPECT_EQ(element(reward, "UD").number("G"), 1200);
    EXPECT_EQ(npcs().number("NR1"), 2);
    EXPECT_EQ(element(body("cafe/get_cafe", "1001"), "UD").number("G"), 1200);

    run({
        {"npc/reward_npc", "1001,1", "-1"},  // both taken
        {"npc/reward_npc", "1001,6", "-1"},  // level 1 brings none
        {"npc/reward_npc", "1001,2", "-1"},  // not opened
        {"npc/reward_npc", "1001,0", "-1"},
        {"npc/reward_npc", "1001", "-1"},
    });
    EXPECT_EQ(npcs().number("NR6"), 0);

    // Past the table's last experience the level reads 1 again, as the client reads it.
    hold({{"NE1", "5000"}, {"NR1", "0"}});
    EXPECT_EQ(resultOf(body("npc/reward_npc", "1001,1")), "-1");
    hold({{"NE1", "1499"}, {"NR1", "2"}});
    EXPECT_EQ(resultOf(body("npc/reward_npc", "1001,1")), "1");
}

TEST_F(ServerNpcsTest, AStandShowsOneBillboardThatItsNpcOwns)
{
    run({
        {"npc/change_npc_billboard", "1001,5,2,3,2", "-1"},  // VIP 1's hangs there
        {"npc/change_npc_billboard", "1001,5,1,7,7", "-1"},  // no grade 1 owned
        {"npc/change_npc_billboard", "1001,3,0,0,0", "-1"},  // nothing of VIP 3 hangs
        {"npc/change_npc_billboard", "1001,1,11,3,2", "-1"},
        {"npc/change_npc_billboard", "1001,1,2,3", "-1"},
        {"npc/change_npc_billboard", "1001,1,0,0,0", "1"},   // taken down
        {"npc/change_npc_billboard", "1001,5,2,3,2", "1"},
        {"npc/change_npc_billboard", "1001,1,2,3,2", "-1"},  // VIP 5's hangs there now
        {"npc/change_npc_billboard", "1001,1,2,8,1", "1"},   // another stand
    });
    const XmlRecord after = npcs();
    EXPECT_EQ(after.number("NBS5"), 2);
    EXPECT_EQ(after.number("NBX5"), 3);
    EXPECT_EQ(after.number("NBY5"), 2);
    EXPECT_EQ(after.number("NBS1"), 2);
    EXPECT_EQ(after.number("NBX1"), 8);
    EXPECT_EQ(after.number("NB1_2"), 4) << "mounting keeps the count";
}

TEST_F(ServerNpcsTest, FiveBillboardsMakeOneOfTheNextGradeAndTheMountedOneStays)
{
    const struct {
        const char* count;
        const char* mounted;
        const char* result;
        std::int64_t left;
    } cases[] = {{"4", "0", "-1", 4}, {"5", "0", "1", 0}, {"5", "1", "-1", 5}, {"6", "1", "1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " mounted " + c.mounted);
        hold({{"NB1_1", c.count}, {"NBS1", c.mounted}, {"NB1_2", "2"}});
        EXPECT_EQ(resultOf(body("npc/upgrade_npc_billboard", "1001,1,1")), c.result);
        const XmlRecord after = npcs();
        EXPECT_EQ(after.number("NB1_1"), c.left);
        EXPECT_EQ(after.number("NB1_2"), std::string(c.result) == "1" ? 3 : 2);
    }
    // The top grade goes no higher; a grade never held has no attribute until it is made.
    server->resetCafes();
    run({{"npc/upgrade_npc_billboard", "1001,1,10", "-1"},
         {"npc/upgrade_npc_billboard", "1001,1,0", "-1"},
         {"npc/upgrade_npc_billboard", "1001,9,1", "-1"},
         {"npc/upgrade_npc_billboard", "1001,1", "-1"}});
    hold({{"NB1_9", "5"}});
    ASSERT_EQ(resultOf(body("npc/upgrade_npc_billboard", "1001,1,9")), "1");
    EXPECT_EQ(npcs().number("NB1_10"), 2);
}

TEST_F(ServerNpcsTest, SellingPaysTheGradesPriceButKeepsTheMountedOne)
{
    const std::string sold = body("npc/sell_npc_billboard", "1001,1,10");
    ASSERT_EQ(resultOf(sold), "1") << sold;
    EXPECT_EQ(element(sold, "UD").number("G"), 2000);
    EXPECT_EQ(npcs().number("NB1_10"), 0);
    EXPECT_EQ(resultOf(body("npc/sell_npc_billboard", "1001,5,2")), "1");
    EXPECT_EQ(element(body("cafe/get_cafe", "1001"), "UD").number("G"), 2250);

    run({
        {"npc/sell_npc_billboard", "1001,1,10", "-1"},  // none left
        {"npc/sell_npc_billboard", "1001,1,11", "-1"},
        {"npc/sell_npc_billboard", "1001,1", "-1"},
    });
    // The mounted grade keeps its last one.
    hold({{"NB1_1", "2"}});
    ASSERT_EQ(resultOf(body("npc/sell_npc_billboard", "1001,1,1")), "1");
    EXPECT_EQ(resultOf(body("npc/sell_npc_billboard", "1001,1,1")), "-1");
    EXPECT_EQ(npcs().number("NB1_1"), 1);
    EXPECT_EQ(held().player.number("G"), 1100);
}

TEST_F(ServerNpcsTest, FaultsAndScriptedAnswersLeaveTheNpcsAsTheyWereAndTheNextRequestGoesThrough)
{
    server->setFault("npc/open_npc", Fault::closedWithoutAnswer());
    EXPECT_NE(send("npc/open_npc", "1001,60,1,1,2").code, CURLE_OK);
    server->queueAnswer("npc/reward_npc", R"(<RSLT Result="-5" timestamp="{{timestamp}}"> </RSLT>)");
    EXPECT_EQ(resultOf(body("npc/reward_npc", "1001,1")), "-5");
    server->setFault("npc/sell_npc_billboard", Fault::httpStatus(500));
    EXPECT_EQ(send("npc/sell_npc_billboard", "1001,1,10").status, 500);
    EXPECT_EQ(body("npc/get_npc", "1001"), filled(kNpcs));

    run({{"npc/open_npc", "1001,60,1,1,2", "1"}, {"npc/reward_npc", "1001,1", "1"}, {"npc/sell_npc_billboard", "1001,1,10", "1"}});
    const XmlRecord after = npcs();
    EXPECT_EQ(after.number("NO2"), 1);
    EXPECT_EQ(after.number("NR1"), 2);
    EXPECT_EQ(after.number("NB1_10"), 0);
}

} // namespace
