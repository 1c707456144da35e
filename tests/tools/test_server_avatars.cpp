// The manager's avatar, costumes, stats and name as the local game server keeps them per cafe:
// seeded from the login record, the costume list and the player record, changed by the wear,
// buy, coupon, training and rename commands and read back over real HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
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

// The comment names CF5 as a tag, so only the element itself may be taken for it; CF1 stands for
// the other login nodes, which go out as written.
const std::string kLogin = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the looks sit in <CF5>, the owned costumes in <CF6> -->
<RSLT Result="1" timestamp="{{timestamp}}">
  <CF1 Note="kept" />
  <CF5>
    <Avata IDX1="1001" IDX2="2001" IDX3="3001" IDX4="4001" IDX5="5001" IDX6="6001" IDX7="7001" CP1="3" CP2="1" CP3="0" CP4="0" CP5="0" CP6="2" />
  </CF5>
  <CF6>
    <AVI T="1000" L1="1" />
  </CF6>
</RSLT>
)";

// Owns more than the login copy: look 2 of part 20. A look before T is the client's skip too.
const std::string kInventory = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <AVI L9="1" T="1000" L1="1" L2="1" />
  <AVI T="2000" L1="1" />
  <AVI T="3000" L1="1" />
  <AVI T="4000" L1="1" />
  <AVI T="5000" L1="1" />
  <AVI T="6000" L1="1" />
  <AVI T="7000" L1="1" />
</RSLT>
)";

const std::string kFriendAvatar = R"(<RSLT Result="1" timestamp="{{timestamp}}"><Avata IDX1="1031" /></RSLT>)";

const std::string kPlayer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD AID="5001" CID="1001" NM="TWluYQ==" G="1000" C="50" CL="4" HSL="1" SSL="4" KSL="0" /></User></RSLT>)";

const std::string kUserInfo = "Level,IntimateExp,EnduCost,TechCost,SincCost\n"
                              "1,100,10,20,30\n"
                              "2,250,12,24,36\n"
                              "3,500,14,28,42\n"
                              "4,900,16,32,48\n";

// 20/3 for gold, 20/4 and 21/2 for cash; 22/2 above the player's level 4, 23/2 not on sale,
// 24/2 and 25/2 dearer than the gold and cash held.
const std::string kCostumes = "Parts,Looks,ReqLv,IsCash,Price,IsShopVisible\n"
                              "20,3,1,0,300,1\n"
                              "20,4,1,1,20,1\n"
                              "21,2,1,1,30,1\n"
                              "22,2,9,0,100,1\n"
                              "23,2,1,0,100,0\n"
                              "24,2,1,0,2000,1\n"
                              "25,2,1,1,100,1\n";

// Offer 1: top 5 for two of kind 1 and one of kind 6; offer 2 asks two of kind 2 (one held);
// offer 3 is no costume.
const std::string kCoupons =
    "index,Stime,Etime,gType,Type,SubType,Frame,Count,NeedCoupon_1,NeedCoupon_2,NeedCoupon_3,NeedCoupon_4,NeedCoupon_5,NeedCoupon_6\n"
    "1,20260101,20261231,4,1005,0,4,1,2,0,0,0,0,1\n"
    "2,20260101,20261231,4,2003,0,2,1,0,2,0,0,0,0\n"
    "3,20260101,20261231,1,5,0,0,1,1,0,0,0,0,0\n";

std::string filled(const std::string& text) { return servertest::filled(text, kClock); }

class ServerAvatarsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe_login_info.xml", kLogin},
                     {"answers/cafe/get_avata_inven.xml", kInventory},
                     {"answers/cafe/get_avata.xml", kFriendAvatar},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"ObjectData.csv", "type,subtype,spriteframe\n"},
                     {"UserInfo.csv", kUserInfo},
                     {"AvataDress.csv", kCostumes},
                     {"AvataCouponData.csv", kCoupons}},
                    kClock);
        for (const char* table : {"UserInfo.csv", "AvataDress.csv", "AvataCouponData.csv"})
            server->setDataTable(table, m_root / table);
    }
    XmlRecord player() { return element(body("cafe/get_cafe", "1001"), "UD"); }
    // The owned costumes as the costume list answers them, "part/look" each.
    std::vector<std::string> owned()
    {
        std::vector<std::string> out;
        for (const XmlRecord& avi : testserver::readElements(body("cafe/get_avata_inven", "1001"), "AVI"))
            for (const auto& [name, value] : avi.attributes)
                if (name != "T")
                    out.push_back(std::to_string(avi.number("T") / 1000 + 19) + "/" + name.substr(1));
        return out;
    }
};

TEST_F(ServerAvatarsTest, TheReadsAreTheirFilesUntilACommandChangesTheAvatar)
{
    for (const auto& [key, file] : {std::pair{"cafe/get_cafe_login_info", kLogin}, std::pair{"cafe/get_avata_inven", kInventory},
                                    std::pair{"cafe/get_avata", kFriendAvatar}})
        EXPECT_EQ(body(key, "1001"), filled(file)) << key;
    EXPECT_FALSE(server->cafeState(1001).has_value()) << "reading meets no cafe";

    // Met, the cafe holds the login looks and coupons and the costume list's costumes (not the
    // login copy's); its reads stay the files.
    server->seedCafe(1001);
    const CafeSnapshot s = held();
    EXPECT_EQ(s.avatar.number("IDX1"), 1001);
    EXPECT_EQ(s.avatar.number("CP6"), 2);
    EXPECT_EQ(s.costume(20, 2), 1);
    EXPECT_EQ(s.costume(20, 9), 0) << "a look before T has no part";
    EXPECT_EQ(s.costumes.size(), 8u);
    EXPECT_EQ(body("cafe/get_cafe_login_info", "1001"), filled(kLogin));
    EXPECT_EQ(body("cafe/get_avata_inven", "1001"), filled(kInventory));
}

TEST_F(ServerAvatarsTest, WearingAnOwnedCostumeShowsInTheLoginRecordAndToVisitors)
{
    EXPECT_EQ(body("cafe/change_avata_item", "1001,1002"), R"(<RSLT Result="1" timestamp="1700000000"> </RSLT>)");

    const std::string login = body("cafe/get_cafe_login_info", "1001");
    EXPECT_EQ(element(login, "Avata").attributes,
              (std::vector<std::pair<std::string, std::string>>{{"IDX1", "1002"}, {"IDX2", "2001"}, {"IDX3", "3001"},
                                                               {"IDX4", "4001"}, {"IDX5", "5001"}, {"IDX6", "6001"},
                                                               {"IDX7", "7001"}, {"CP1", "3"}, {"CP2", "1"}, {"CP3", "0"},
                                                               {"CP4", "0"}, {"CP5", "0"}, {"CP6", "2"}}));
    EXPECT_EQ(element(login, "CF1").text("Note"), "kept");
    EXPECT_NE(login.find("<!-- the looks sit in <CF5>, the owned costumes in <CF6> -->"), std::string::npos) << login;
    EXPECT_EQ(testserver::readElements(login, "CF5").size(), 1u) << login;
    EXPECT_EQ(testserver::readElements(login, "AVI").size(), 7u) << "CF6 is the held list now";

    // A visitor sees the looks without the coupons; another cafe still gets the file.
    EXPECT_EQ(body("cafe/get_avata", "1001"),
              R"(<RSLT Result="1" timestamp="1700000000"><Avata IDX1="1002" IDX2="2001" IDX3="3001" IDX4="4001" IDX5="5001" IDX6="6001" IDX7="7001" /></RSLT>)");
    EXPECT_EQ(body("cafe/get_avata", "2002"), filled(kFriendAvatar));

    // Hands 1 back on, neck 1 stays.
    ASSERT_EQ(resultOf(body("cafe/change_avata_item", "1001,3001")), "1");
    EXPECT_EQ(held().avatar.number("IDX3"), 3001);
    EXPECT_EQ(held().avatar.number("IDX1"), 1002);
}

TEST_F(ServerAvatarsTest, TrainingRaisesAStatUpToThePlayerLevelForTheTableCost)
{
    // Health 1 to 2 costs EnduCost of level 2; kindness 0 to 1 SincCost of level 1.
    const std::string health = body("cafe/upgrade_skill_level", "1001,1");
    EXPECT_EQ(resultOf(health), "1");
    EXPECT_EQ(element(health, "UD").number("HSL"), 2);
    EXPECT_EQ(element(health, "UD").number("G"), 988);
    ASSERT_EQ(resultOf(body("cafe/upgrade_skill_level", "1001,3")), "1");
    XmlRecord ud = player();
    EXPECT_EQ(ud.number("KSL"), 1);
    EXPECT_EQ(ud.number("G"), 958);
    EXPECT_EQ(ud.number("SSL"), 4);

    // Skill is at the player's level already; health climbs to it and stops there.
    EXPECT_EQ(resultOf(body("cafe/upgrade_skill_level", "1001,2")), "-1");
    for (int level = 3; level <= 4; ++level)
        ASSERT_EQ(resultOf(body("cafe/upgrade_skill_level", "1001,1")), "1") << level;
    EXPECT_EQ(resultOf(body("cafe/upgrade_skill_level", "1001,1")), "-1");
    ud = player();
    EXPECT_EQ(ud.number("HSL"), 4);
    EXPECT_EQ(ud.number("G"), 958 - 14 - 16);
}

TEST_F(ServerAvatarsTest, TrainingNeedsTheWholeCostInGold)
{
    // Kindness 0 to 1 costs 30: exactly 30 will do, 29 will not.
    for (const auto& [gold, result, after] : {std::tuple{29, "-2", 29}, std::tuple{30, "1", 0}}) {
        SCOPED_TRACE(gold);
        server->seedCafe(1001);
        CafeSnapshot s = held();
        s.player.set("G", std::int64_t{gold});
        server->setCafeState(1001, s);
        EXPECT_EQ(resultOf(body("cafe/upgrade_skill_level", "1001,3")), result);
        EXPECT_EQ(held().player.number("G"), after);
    }
}

TEST_F(ServerAvatarsTest, BuyingPaysTheTablePricesAndWearsEveryPart)
{
    // Top 3 for 300 gold, hair 2 for 30 cash, the rest kept as worn.
    const std::string bought = body("cafe/buy_avata_item", "1001,1003,2002,30010,40010,50010,60010,70010");
    ASSERT_EQ(resultOf(bought), "1") << bought;
    EXPECT_EQ(element(bought, "UD").number("G"), 700);
    EXPECT_EQ(element(bought, "UD").number("C"), 20);
    EXPECT_EQ(player().number("G"), 700);

    const std::string login = body("cafe/get_cafe_login_info", "1001");
    const XmlRecord avatar = element(login, "Avata");
    EXPECT_EQ(avatar.number("IDX1"), 1003);
    EXPECT_EQ(avatar.number("IDX2"), 2002);
    EXPECT_EQ(avatar.number("IDX7"), 7001);
    const std::vector<std::string> list = owned();
    for (const char* costume : {"20/3", "21/2", "20/1", "20/2"})
        EXPECT_NE(std::find(list.begin(), list.end(), costume), list.end()) << costume;
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(testserver::readElements(login, "AVI").size(), 7u);

    // Now owned, top 3 can only be kept; a kept owned costume is worn again for nothing.
    EXPECT_EQ(resultOf(body("cafe/buy_avata_item", "1001,1003,20010,30010,40010,50010,60010,70010")), "-1");
    ASSERT_EQ(resultOf(body("cafe/buy_avata_item", "1001,10010,20010,30010,40010,50010,60010,70010")), "1");
    EXPECT_EQ(held().avatar.number("IDX1"), 1001);
    EXPECT_EQ(held().player.number("C"), 20);
}

TEST_F(ServerAvatarsTest, CouponsBuyTheOfferAndTheLoginRecordShowsWhatIsLeft)
{
    EXPECT_EQ(body("cafe/buy_avata_item_with_coupon", "1001,1"),
              R"(<RSLT Result="1" timestamp="1700000000"><AC C1="1" C2="1" C3="0" C4="0" C5="0" C6="1" /></RSLT>)");
    const XmlRecord avatar = element(body("cafe/get_cafe_login_info", "1001"), "Avata");
    EXPECT_EQ(avatar.number("CP1"), 1);
    EXPECT_EQ(avatar.number("CP6"), 1);
    EXPECT_EQ(avatar.number("IDX1"), 1001) << "a traded costume is owned, not worn";
    const std::vector<std::string> list = owned();
    EXPECT_NE(std::find(list.begin(), list.end(), "20/5"), list.end());

    // Offer 2 wants two of kind 2; offer 3 costs a kind 1 coupon and is no costume.
    EXPECT_EQ(resultOf(body("cafe/buy_avata_item_with_coupon", "1001,2")), "-2");
    EXPECT_EQ(body("cafe/buy_avata_item_with_coupon", "1001,3"),
              R"(<RSLT Result="1" timestamp="1700000000"><AC C1="0" C2="1" C3="0" C4="0" C5="0" C6="1" /></RSLT>)");
    EXPECT_EQ(owned().size(), list.size());
    EXPECT_EQ(resultOf(body("cafe/buy_avata_item_with_coupon", "1001,1")), "-2");
}

TEST_F(ServerAvatarsTest, RenamingChangesThePlayerRecordUnlessTheNameIsTaken)
{
    const std::string renamed = body("cafe/update_cafe_name", "1001,Tea Time");
    EXPECT_EQ(resultOf(renamed), "1");
    EXPECT_EQ(element(renamed, "UD").text("NM"), "VGVhIFRpbWU=");
    EXPECT_EQ(player().text("NM"), "VGVhIFRpbWU=");

    // Another cafe may not take it, nor a listed name, nor nothing; the first cafe may keep it.
    server->seedCafe(2002);
    server->setTakenCafeNames({"Owl House"});
    EXPECT_EQ(body("cafe/update_cafe_name", "2002,Tea Time"), R"(<RSLT Result="-3" timestamp="1700000000"> </RSLT>)");
    EXPECT_EQ(resultOf(body("cafe/update_cafe_name", "2002,Owl House")), "-3");
    EXPECT_EQ(resultOf(body("cafe/update_cafe_name", "2002,")), "-3");
    EXPECT_EQ(server->cafeState(2002)->player.text("NM"), "TWluYQ==");
    EXPECT_EQ(resultOf(body("cafe/update_cafe_name", "1001,Tea Time")), "1");

    // A name is the whole text after the cafe id, commas and all.
    ASSERT_EQ(resultOf(body("cafe/update_cafe_name", "2002,Tea, Cake & More")), "1");
    EXPECT_EQ(server->cafeState(2002)->player.text("NM"), "VGVhLCBDYWtlICYgTW9yZQ==");
}

TEST(ServerAvatarsServedFolder, TheStarterCafeTrainsAndDressesByTheSourceTreesTables)
{
    testserver::LocalGameServer served(testserver::LocalGameServer::defaultAnswerFolder());
    ASSERT_TRUE(served.start());
    served.setClock(kClock);
    auto post = [&](const std::string& key, const std::string& p) {
        return probe::post(served.baseUrl() + key + ".php", probe::body(p, "login-key")).body;
    };
    // Health 1 to 2 costs EnduCost 12 of data/UserInfo.csv; top 3 costs 900 gold in
    // data/AvataDress.csv; top 31 was owned already.
    EXPECT_EQ(element(post("cafe/upgrade_skill_level", "1001,1"), "UD").number("G"), 12488);
    EXPECT_EQ(element(post("cafe/buy_avata_item", "1001,1003,20020,30010,40010,50020,60020,70010"), "UD").number("G"),
              12488 - 900);
    EXPECT_EQ(resultOf(post("cafe/change_avata_item", "1001,1031")), "1");
    const XmlRecord avatar = element(post("cafe/get_cafe_login_info", "1001"), "Avata");
    EXPECT_EQ(avatar.number("IDX1"), 1031);
    EXPECT_EQ(avatar.number("IDX5"), 5002);
    EXPECT_EQ(resultOf(post("cafe/change_avata_item", "1001,1003")), "1") << "the bought top is owned";
    EXPECT_EQ(avatar.number("CP3"), 3);
}

struct Refusal {
    std::string key;
    std::string p;
    std::string result;
};

TEST_F(ServerAvatarsTest, RefusedRequestsChangeNothing)
{
    server->seedCafe(1001);
    const CafeSnapshot before = held();
    const Refusal cases[] = {
        {"cafe/change_avata_item", "1001", "-1"},
        {"cafe/change_avata_item", "1001,1002,0", "-1"},
        {"cafe/change_avata_item", "1001,x", "-1"},
        {"cafe/change_avata_item", "0,1002", "-1"},
        {"cafe/change_avata_item", "1001,1003", "-1"},  // not owned
        {"cafe/change_avata_item", "1001,1000", "-1"},  // look 0
        {"cafe/change_avata_item", "1001,8001", "-1"},  // no part 27
        {"cafe/change_avata_item", "1001,0", "-1"},
        {"cafe/upgrade_skill_level", "1001,0", "-1"},
        {"cafe/upgrade_skill_level", "1001,4", "-1"},
        {"cafe/upgrade_skill_level", "1001,2", "-1"},   // at the player's level
        {"cafe/upgrade_skill_level", "1001", "-1"},
        {"cafe/buy_avata_item", "1001,1003,20010,30010,40010,50010,60010", "-1"},
        {"cafe/buy_avata_item", "1001,1001,20010,30010,40010,50010,60010,70010", "-1"},   // owned already
        {"cafe/buy_avata_item", "1001,1007,20010,30010,40010,50010,60010,70010", "-1"},   // not in the table
        {"cafe/buy_avata_item", "1001,10030,20010,30010,40010,50010,60010,70010", "-1"},  // kept but not owned
        {"cafe/buy_avata_item", "1001,10010,20010,3002,40010,50010,60010,70010", "-1"},   // above the level
        {"cafe/buy_avata_item", "1001,10010,20010,30010,4002,50010,60010,70010", "-1"},   // not on sale
        {"cafe/buy_avata_item", "1001,2002,10010,30010,40010,50010,60010,70010", "-1"},   // hair in the top's place
        {"cafe/buy_avata_item", "1001,10010,20010,30010,40010,5002,60010,70010", "-2"},   // 2000 gold
        {"cafe/buy_avata_item", "1001,10010,20010,30010,40010,50010,6002,70010", "-2"},   // 100 cash
        {"cafe/buy_avata_item_with_coupon", "1001,9", "-1"},
        {"cafe/buy_avata_item_with_coupon", "1001,2", "-2"},
        {"cafe/buy_avata_item_with_coupon", "1001", "-1"},
        {"cafe/update_cafe_name", "1001,", "-3"},
        {"cafe/update_cafe_name", "1001", "-1"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.key + " [" + c.p + "]");
        EXPECT_EQ(resultOf(body(c.key, c.p)), c.result);
    }
    const CafeSnapshot after = held();
    EXPECT_EQ(after.avatar.attributes, before.avatar.attributes);
    EXPECT_EQ(after.costumes, before.costumes);
    EXPECT_EQ(after.player.attributes, before.player.attributes);
    for (const auto& [key, file] : {std::pair{"cafe/get_cafe_login_info", kLogin}, std::pair{"cafe/get_avata_inven", kInventory},
                                    std::pair{"cafe/get_cafe", kPlayer}})
        EXPECT_EQ(body(key, "1001"), filled(file)) << key;
}

TEST_F(ServerAvatarsTest, FaultsAndScriptedAnswersLeaveTheAvatarAsItWasAndTheNextRequestGoesThrough)
{
    server->setFault("cafe/change_avata_item", Fault::closedWithoutAnswer());
    EXPECT_NE(send("cafe/change_avata_item", "1001,1002").code, CURLE_OK);
    server->setFault("cafe/buy_avata_item", Fault::httpStatus(500));
    EXPECT_EQ(send("cafe/buy_avata_item", "1001,1003,20010,30010,40010,50010,60010,70010").status, 500);
    server->queueAnswer("cafe/upgrade_skill_level", R"(<RSLT Result="0" timestamp="{{timestamp}}"> </RSLT>)");
    EXPECT_EQ(resultOf(body("cafe/upgrade_skill_level", "1001,1")), "0");
    EXPECT_EQ(body("cafe/get_cafe_login_info", "1001"), filled(kLogin));
    EXPECT_EQ(body("cafe/get_cafe", "1001"), filled(kPlayer));

    EXPECT_EQ(resultOf(body("cafe/change_avata_item", "1001,1002")), "1");
    EXPECT_EQ(resultOf(body("cafe/upgrade_skill_level", "1001,1")), "1");
    EXPECT_EQ(held().avatar.number("IDX1"), 1002);
    EXPECT_EQ(held().player.number("HSL"), 2);
}

} // namespace
