// The premium shop's commands as the local game server keeps them per cafe: gold and time coupons
// bought with ribbons, the package check that counts the sale packages the store booked, and the
// event gacha boxes bought with gold or ribbons.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/CommandReply.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kBuyGold = "bill/buy_gold_with_cash";
const std::string kCheck = "bill/check_cash_package";
const std::string kRead = "cafe/get_cafe";
// Level 3: the user table's gold packs give 700, 2200 and 7800 gold.
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" AID="5001" G="500" C="600" CP="2" CL="3" /></User></RSLT>)";

// The packs: gold packs for 55, 165 and 550 ribbons, five time coupons for 45, a cash pack (the
// store's), and a table.
const std::string kPacks = "type,subtype,spriteframe,cash,rewardgold\n"
                           "19,2,0,55,0\n19,4,0,165,0\n19,5,0,550,0\n72,2,0,45,5\n18,1,0,0,0\n10,1,0,3,0\n";
const std::string kUsers = "Level,BuyGold55,BuyGold165,BuyGold550\n3,700,2200,7800\n";
// pkg_starter may be bought once; pkg_grower as often as wanted.
const std::string kPackages = "BuyType,ItemType,PriceKey,BuyCount\n1,11,pkg_starter,1\n0,12,pkg_grower,0\n";
const std::string kSales = "index,time,name,salevalue,ImgFrame,reward,bonusReward,pricekey,OriginPricekey\n"
                           "1,86400,56101,50,0,120,0,sale_01,dia_03\n2,172800,56102,40,1,330,50,sale_02,dia_04\n";
// Boxes: 7 for 100 gold, 8 for 30 ribbons, 9 through the store, 10 whose sale is over.
const std::string kBoxes = "Start,End,SellType,Kind,gtype,Amount,Price\n"
                           "1600000000,1800000000,0,7,6,1,100\n1600000000,1800000000,1,8,6,1,30\n"
                           "1600000000,1800000000,2,9,6,1,0\n1600000000,1690000000,0,10,6,1,10\n";

class CafePremiumShopTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe.xml", kPlayer},
                     {"ObjectData.csv", kPacks},
                     {"UserInfo.csv", kUsers},
                     {"BuyPackageInfo.csv", kPackages},
                     {"time_sale_data.csv", kSales},
                     {"EventGachaList.csv", kBoxes}},
                    kClock);
    }
    testserver::XmlRecord player() { return element(body(kRead, "1001"), "UD"); }
    // A store purchase of a product, registered and verified.
    void buyInStore(const std::string& product)
    {
        const std::string registered =
            body("bill/regist_bill", "1001,order,Yarrowin," + product + ",kakao,token,purchase,sig,receipt,ETC,0");
        ASSERT_EQ(resultOf(registered), "1") << product;
        const std::string tid = element(registered, "RegistResult").text("TID");
        ASSERT_EQ(resultOf(body("bill/verify_bill", "1001,v1,5001,v7,purchase," + tid + ",cmVjZWlwdA==")), "1");
    }
};

TEST_F(CafePremiumShopTest, APackPaysItsRibbonsForTheLevelsGoldOrItsCouponsAndALaterReadShowsIt)
{
    struct Case {
        const char* what;
        const char* p;
        std::int64_t ribbons, gold, coupons;
    } cases[] = {
        {.what = "the first gold pack", .p = "1001,19,2,0", .ribbons = 600 - 55, .gold = 500 + 700, .coupons = 2},
        {.what = "the third gold pack", .p = "1001,19,5,0", .ribbons = 545 - 550, .gold = 1200, .coupons = 2},
        {.what = "five time coupons", .p = "1001,72,2,0", .ribbons = 545 - 45, .gold = 1200, .coupons = 2 + 5},
    };
    // The third gold pack costs more than the 545 ribbons left: refused, nothing changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = body(kBuyGold, c.p);
        if (c.ribbons < 0) {
            EXPECT_EQ(resultOf(answer), "-1");
            continue;
        }
        EXPECT_EQ(resultOf(answer), "1");
        EXPECT_EQ(element(answer, "UD").number("C"), c.ribbons) << "the answer carries the record";
        const testserver::XmlRecord later = player();
        EXPECT_EQ(later.number("C"), c.ribbons);
        EXPECT_EQ(later.number("G"), c.gold);
        EXPECT_EQ(later.number("CP"), c.coupons);
    }
    for (const char* p : {"1001,18,1,0", "1001,19,3,0", "1001,10,1,0"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(resultOf(body(kBuyGold, p)), "-1") << "a cash pack, an unknown pack, a table are not sold for ribbons";
    }
    EXPECT_EQ(player().number("C"), 500);
}

TEST_F(CafePremiumShopTest, ThePackageCheckAllowsAPackageUntilItsBuyCountIsBooked)
{
    // pkg_starter (ItemType 11) may be bought once.
    EXPECT_EQ(resultOf(body(kCheck, "1001,11")), "1");
    EXPECT_EQ(resultOf(body(kCheck, "1001,999")), "-1") << "no such package";
    buyInStore("pkg_starter");
    EXPECT_EQ(resultOf(body(kCheck, "1001,11")), "-2") << "bought as often as it may be";
    EXPECT_EQ(resultOf(body(kCheck, "1001,12")), "1") << "another package is its own";
}

TEST_F(CafePremiumShopTest, ATimeSaleProductBooksItsRewardAndItsBonus)
{
    // sale_02 of the time-sale table: 330 ribbons and a bonus of 50.
    buyInStore("sale_02");
    EXPECT_EQ(player().number("C"), 600 + 330 + 50);
    buyInStore("sale_01");
    EXPECT_EQ(player().number("C"), 600 + 380 + 120) << "no bonus";
}

TEST_F(CafePremiumShopTest, AnEventBoxIsPaidInItsOwnCurrencyAndALaterReadShowsIt)
{
    const std::string kBuyBox = "gift/buy_event_gacha_with_cash";
    struct Case {
        const char* what;
        const char* p;
        const char* result;
        std::int64_t gold, ribbons;
    } cases[] = {
        {.what = "a gold box", .p = "1001,0,7", .result = "1", .gold = 400, .ribbons = 600},
        {.what = "a ribbon box", .p = "1001,1,8", .result = "1", .gold = 400, .ribbons = 570},
        {.what = "the wrong currency", .p = "1001,1,7", .result = "-1", .gold = 400, .ribbons = 570},
        {.what = "a store box", .p = "1001,2,9", .result = "-1", .gold = 400, .ribbons = 570},
        {.what = "a sale that is over", .p = "1001,0,10", .result = "-1", .gold = 400, .ribbons = 570},
        {.what = "no such box", .p = "1001,0,99", .result = "-1", .gold = 400, .ribbons = 570},
        {.what = "four more gold boxes", .p = "1001,0,7", .result = "1", .gold = 300, .ribbons = 570},
        {.what = "", .p = "1001,0,7", .result = "1", .gold = 200, .ribbons = 570},
        {.what = "", .p = "1001,0,7", .result = "1", .gold = 100, .ribbons = 570},
        {.what = "", .p = "1001,0,7", .result = "1", .gold = 0, .ribbons = 570},
        {.what = "no gold left", .p = "1001,0,7", .result = "-100", .gold = 0, .ribbons = 570},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body(kBuyBox, c.p)), c.result);
        const testserver::XmlRecord later = player();
        EXPECT_EQ(later.number("G"), c.gold);
        EXPECT_EQ(later.number("C"), c.ribbons);
    }
    const testserver::CafeSnapshot kept = held();
    EXPECT_EQ(kept.eventGachasBought.count(7) ? kept.eventGachasBought.at(7) : 0, 5);
    EXPECT_EQ(kept.eventGachasBought.count(8) ? kept.eventGachasBought.at(8) : 0, 1);
    EXPECT_EQ(kept.eventGachasBought.count(9), 0u);
}

} // namespace
