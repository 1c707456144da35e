// The premium shop in the host's run against the local game server over real HTTP: a gold pack
// bought with ribbons, then a cash pack bought through the store steps as the Java side reports
// them, ending in the success box and the closed shop; and a refused verification ending in the
// cancel, the failure box and a shop that closes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// The sample player: level 14 (its first gold pack gives 1,800 gold for 55 ribbons), 12,500 gold,
// 140 ribbons. The local store's dia_01 is 10 ribbons.
constexpr int kGold = 12500;
constexpr int kRibbons = 140;
constexpr int kLevelGold = 1800;
constexpr int kGoldPackPrice = 55;
constexpr int kCashPack = 10;

// Opens the shop, buys the first gold pack, reports the store's price of dia_01, and asks for
// that cash pack on the cash tab; a close is tried while it is pending.
constexpr const char* kToCashPurchase = "at 300 open premium\n"
                                        "at 330 press premium-row-1\n"
                                        "at 350 press box-yes\n"
                                        "at 400 java product dia_01 $0.99\n"
                                        "at 410 press premium-tab-9\n"
                                        "at 430 press premium-row-1\n"
                                        "at 450 press box-yes\n"
                                        "at 470 press premium-close\n"
                                        "at 480 press box-ok\n"
                                        "at 500 java regist ORDER dia_01 GPA PRICE KRW DATA\n";

// Titles of the boxes (data/Language_en.csv): 3149 the refused close, 12028 the success, 12098 the
// failure.
const std::string kPendingTitle = "Purchase in progress";
const std::string kSuccessTitle = "Purchase";
const std::string kFailureTitle = "Buy";

class HostPremiumShopTest : public hostplay::HostPlayTest {
protected:
    static std::vector<std::string> texts(const GameRun& run, const char* observer) { return observerTexts(run, observer); }
    static bool has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(HostPremiumShopTest, AGoldPackThenACashPackThroughTheStoreStepsCloseTheShopWithTheSuccessBox)
{
    const std::string script = std::string(kToPlay) + kToCashPurchase +
                               "at 530 java verify ORDER P2 P3 TOKEN P5 RECEIPT SIGNATURE\n";
    GameRun run(options(script, 580));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    const auto gold = server.requestsFor("bill/buy_gold_with_cash");
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(gold[0].pFields, (std::vector<std::string>{"1001", "19", "2", "0"}));

    std::vector<std::string> calls = texts(run, "store-call");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "store: SendShopCode dia_01");
    EXPECT_EQ(calls[1].rfind("store: SendTID T1001-", 0), 0u) << calls[1];
    EXPECT_EQ(calls[2], "store: SendVerify Y");
    EXPECT_EQ(calls[3], "store: SendConsume Y");
    EXPECT_EQ(server.requestsFor("bill/consume_bill").size(), 1u);
    EXPECT_TRUE(server.requestsFor("bill/cancel_bill").empty());

    const std::vector<std::string> boxes = texts(run, "message-box");
    const std::string pending = "message box: " + kPendingTitle;
    const std::string success = "message box: " + kSuccessTitle;
    EXPECT_TRUE(has(boxes, pending)) << "the close was refused while the purchase was pending";
    EXPECT_TRUE(has(boxes, success));
    const std::vector<std::string> shop = texts(run, "premium");
    ASSERT_FALSE(shop.empty());
    EXPECT_EQ(shop.front(), "premium shop shown: tab 1");
    EXPECT_TRUE(has(shop, "premium shop shown: tab 2"));
    EXPECT_EQ(shop.back(), "premium shop closed");

    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->player.number("G"), kGold + kLevelGold);
    EXPECT_EQ(cafe->player.number("C"), kRibbons - kGoldPackPrice + kCashPack);
}

TEST_F(HostPremiumShopTest, ARefusedVerificationCancelsShowsTheFailureBoxAndTheShopClosesAgain)
{
    server.setAnswer("bill/verify_bill", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    const std::string script = std::string(kToPlay) + kToCashPurchase +
                               "at 530 java verify ORDER P2 P3 TOKEN P5 RECEIPT SIGNATURE\n"
                               "at 550 press box-ok\n"
                               "at 570 press premium-close\n";
    GameRun run(options(script, 600));
    ASSERT_EQ(run.run(), HostExit::Playing);

    std::vector<std::string> calls = texts(run, "store-call");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], "store: SendVerify N");
    EXPECT_EQ(calls[3], "store: SendCnacel Y");
    ASSERT_EQ(server.requestsFor("bill/cancel_bill").size(), 1u);
    EXPECT_EQ(server.requestsFor("bill/cancel_bill")[0].pFields.back().rfind("T1001-", 0), 0u);
    EXPECT_TRUE(server.requestsFor("bill/consume_bill").empty());
    EXPECT_TRUE(has(texts(run, "message-box"), "message box: " + kFailureTitle));
    EXPECT_EQ(texts(run, "premium").back(), "premium shop closed");
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->player.number("C"), kRibbons - kGoldPackPrice) << "nothing booked";
}

TEST_F(HostPremiumShopTest, ASpecialGoodIsBoughtInItsOwnCurrencyAndReachesTheServersStorage)
{
    // The special tab's second good is flour at 200 gold a piece; two pieces are chosen.
    const std::string script = std::string(kToPlay) +
                               "at 300 open premium\n"
                               "at 320 press premium-tab-6\n"
                               "at 340 press premium-row-2\n"
                               "at 360 press count-plus\n"
                               "at 380 press count-ok\n";
    GameRun run(options(script, 440));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    const auto bought = server.requestsFor("mystery_store/buy_mystery_store_item");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].pFields, (std::vector<std::string>{"1001", "9", "1", "0", "2", "0", "0"}));
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->player.number("G"), kGold - 400);
    EXPECT_EQ(cafe->player.number("C"), kRibbons);
    // The sample cafe's storage holds 12 flour before.
    EXPECT_EQ(cafe->stored({9, 1, 0}), 12 + 2);
}

TEST_F(HostPremiumShopTest, APackageTabBuffShowsItsEffectsAndItsBuyButtonGoesToTheStore)
{
    // The package tab lists the sample's buff 1 (for sale from level 10, product buff_week) first.
    const std::string script = std::string(kToPlay) +
                               "at 300 open premium\n"
                               "at 320 press premium-tab-3\n"
                               "at 340 press premium-row-1\n"
                               "at 360 press buff-buy\n"
                               "at 390 press premium-close\n";
    GameRun run(options(script, 420));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    EXPECT_EQ(texts(run, "store-call"), (std::vector<std::string>{"store: SendShopCode buff_week"}));
    EXPECT_TRUE(has(texts(run, "message-box"), "message box: " + kPendingTitle)) << "the close is refused";
    EXPECT_NE(texts(run, "premium").back(), "premium shop closed");
}

} // namespace
