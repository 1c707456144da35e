// The mystery store in a run of the "magiccafe" account (the magic cafe in service): a touch of
// the magic cafe reads the store and opens its shop page, a gacha box is drawn against the server,
// its reveal keeps the back key from closing the store, the result shows at its end, and a second
// touch reads the store again with the draw's use counted.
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

} // namespace
