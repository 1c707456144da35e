// The mystery store in a run of the "magiccafe" account (the magic cafe in service): a touch of
// the magic cafe reads the store and opens its shop page, a gacha box is drawn against the server,
// its reveal keeps the back key from closing the store, the result shows at its end, and a second
// touch reads the store again with the draw's use counted. A second run buys two billboards on the
// shop page, exchanges an entry for cards and trades cards up, each answered and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

// The first box of the sample table is the star box: 30 ribbons, counted at frame 0.
constexpr const char* kScript = "at 240 touch -1005\n"
                                "at 260 press store-page-3\n"
                                "at 280 press store-box-1\n"
                                "at 290 press box-yes\n"
                                "at 400 back\n"
                                "at 800 press store-page-0\n"
                                "at 820 touch -1005\n";

class HostMysteryStoreTest : public hostplay::HostPlayTest {};

TEST_F(HostMysteryStoreTest, ATouchOpensTheStoreAndADrawIsRevealedAndReadBack)
{
    ASSERT_TRUE(server.setAccount("magiccafe"));
    server.seedCafe(1001);
    GameRun run(options(std::string(hostplay::kToPlay) + kScript, 860));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto answers = observerTexts(run, "answer");
    const auto answered = [&](const char* tag) {
        return std::count_if(answers.begin(), answers.end(), [&](const std::string& a) {
            return a.find(std::string("> ") + tag + " 200") != std::string::npos;
        });
    };
    const auto lines = printedLines();
    const auto printedCount = [&](const char* text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    std::string seen;
    for (const std::string& a : answers)
        seen += a + "\n";
    EXPECT_EQ(answered("CSNGMedalWnd::get_card_info"), 2) << "both touches read the store\n" << seen;
    EXPECT_EQ(answered("CSNGNewMagicShopWnd::recive_gacha_mystery_store_item"), 1);
    EXPECT_EQ(printedCount("> press store-page-3 (tap"), 1) << "the store opened: its gacha radio is on screen";
    EXPECT_EQ(printedCount("> press store-page-0 (tap"), 1) << "the back key during the reveal left the store open";

    const auto draws = server.requestsFor("mystery_store/gacha_mystery_store_item");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].P, "1001,1001,71,1,0,0");
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe.has_value());
    EXPECT_EQ(cafe->player.number("C"), 140 - 30);
    EXPECT_EQ(cafe->lab.number("MSC"), 4 + 1) << "the sample store's 4 uses and the frame-0 draw's";
}

// Page 0's second row is the sample's NPC 4 billboard of grade 2 at 150 gold.
constexpr const char* kTradeScript = "at 240 touch -1005\n"
                                     "at 260 press store-row-2\n"
                                     "at 270 press store-plus\n"
                                     "at 280 press store-buy\n"
                                     "at 330 press store-page-1\n"
                                     "at 350 press store-exchange-1\n"
                                     "at 360 press box-yes\n"
                                     "at 420 tap 400 240\n"
                                     "at 430 press result-close\n"
                                     "at 440 press store-page-2\n"
                                     "at 450 press store-trade-2\n"
                                     "at 500 touch -1005\n";

TEST_F(HostMysteryStoreTest, TwoBillboardsACardExchangeAndATradeAreAnsweredAndReadBack)
{
    ASSERT_TRUE(server.setAccount("magiccafe"));
    server.seedCafe(1001);
    const auto before = server.cafeState(1001);
    ASSERT_TRUE(before.has_value());
    GameRun run(options(std::string(hostplay::kToPlay) + kTradeScript, 540));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto answers = observerTexts(run, "answer");
    const auto answered = [&](const char* tag) {
        return std::count_if(answers.begin(), answers.end(), [&](const std::string& a) {
            return a.find(std::string("> ") + tag + " 200") != std::string::npos;
        });
    };
    const auto after = server.cafeState(1001);
    ASSERT_TRUE(after.has_value());

    const auto buys = server.requestsFor("mystery_store/buy_mystery_store_item");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].P, "1001,4,2,0,2,0,200") << "two of NPC 4's grade-2 billboard, for gold";
    EXPECT_EQ(after->player.number("G"), before->player.number("G") - 2 * 150);
    EXPECT_EQ(after->npcs.number("NB4_2"), before->npcs.number("NB4_2") + 2);

    const auto exchanges = server.requestsFor("mystery_store/buy_mystery_store_item_with_card");
    ASSERT_EQ(exchanges.size(), 1u);
    const auto trades = server.requestsFor("mystery_store/exchange_mystery_store_item");
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(exchanges[0].P, "1001,102") << "the first exchange row is the sample's entry 102";
    EXPECT_EQ(after->lab.number("MS1_4"), before->lab.number("MS1_4") - 1) << "the entry's card is spent";
    EXPECT_EQ(trades[0].P, "1001,3,4,1") << "NPC 3's common cards traded up";
    EXPECT_EQ(after->lab.number("MS3_4"), before->lab.number("MS3_4") - 5) << "an up-trade costs five common cards";
    EXPECT_EQ(answered("CSNGNewMagicShopWnd::recive_buy_mystery_store_item_with_card"), 1);
    EXPECT_EQ(answered("CSNGMedalWnd::get_card_info"), 2) << "both touches read the store";
}

} // namespace
