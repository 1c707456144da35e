// The pendant list and the payment bonus in the host's run against the local game server over
// real HTTP: the HUD's landmark-buff button opens the list, a row's buy hands its product to the
// store, the close is refused while it is pending, and the billing response ends it and closes
// the list; the HUD's bonus banner loads the payment history, a tier-1 claim shows its mark once
// the server took it, and the next opening reads the tier as taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// data/Language_en.csv: 3149 the refused close, 12028 the billing success, 3177 the claim.
const std::string kPendingBox = "message box: Purchase in progress";
const std::string kSuccessBox = "message box: Purchase";
const std::string kClaimedBox = "message box: Payment bonus";

class HostOffersTest : public hostplay::HostPlayTest {
protected:
    static std::vector<std::string> texts(const GameRun& run, const char* observer) { return observerTexts(run, observer); }
    static bool has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static void allOnScreen(const GameRun& run)
    {
        expectEveryPressFound(run);
    }
};

TEST_F(HostOffersTest, APendantBoughtFromTheHudListIsPendingUntilTheBillingResponseClosesTheList)
{
    // The sample player runs no pendant; the first on sale is buff_week ("Week pendant").
    const std::string script = std::string(kToPlay) +
                               "at 300 press hud-pendant\n"
                               "at 330 press pendant-row-1-buy\n"
                               "at 350 press pendant-close\n"
                               "at 370 press box-ok\n"
                               "at 390 java billing 1\n";
    GameRun run(options(script, 430));
    ASSERT_EQ(run.run(), HostExit::Playing);
    allOnScreen(run);

    const std::vector<std::string> calls = texts(run, "store-call");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "store: SendShopCode buff_week");

    const std::vector<std::string> pendant = texts(run, "pendant");
    ASSERT_EQ(pendant.size(), 3u);
    EXPECT_EQ(pendant[0], "pendant offer shown: list");
    EXPECT_EQ(pendant[1].rfind("pendant offer shown: list, buying ", 0), 0u) << pendant[1];
    EXPECT_EQ(pendant[2], "pendant offer closed") << "the success closes the list, the purchase cleared";

    const std::vector<std::string> boxes = texts(run, "message-box");
    const auto pending = std::find(boxes.begin(), boxes.end(), kPendingBox);
    ASSERT_NE(pending, boxes.end()) << "the close was refused while the purchase was pending";
    EXPECT_NE(std::find(pending, boxes.end(), kSuccessBox), boxes.end());
}

TEST_F(HostOffersTest, ATierOneClaimShowsItsMarkAfterTheServerTookItAndTheNextOpeningReadsItTaken)
{
    // The "bonus" account's cafe has paid 2,000; tier 1 needs 1,000, nothing is claimed.
    ASSERT_TRUE(server.setAccount("bonus"));
    const std::string script = std::string(kToPlay) +
                               "at 300 press hud-bonus\n"
                               "at 340 press bonus-claim-1\n"
                               "at 380 press box-ok\n"
                               "at 400 press bonus-close\n"
                               "at 420 press hud-bonus\n";
    GameRun run(options(script, 470));
    ASSERT_EQ(run.run(), HostExit::Playing);
    allOnScreen(run);

    // The login's kept read, then one read per opening.
    EXPECT_EQ(server.requestsFor("bill/get_payment_history").size(), 3u);
    const auto claims = server.requestsFor("bill/reward_gift_for_payment");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].pFields, (std::vector<std::string>{"1001", "1"}));

    const std::vector<std::string> bonus = texts(run, "bonus");
    ASSERT_FALSE(bonus.empty());
    EXPECT_EQ(bonus.front(), "payment bonus shown: paid 2000, flags 0 0 0, marks");
    const auto claimed = std::find(bonus.begin(), bonus.end(), "payment bonus shown: paid 2000, flags 1 0 0, marks 1");
    ASSERT_NE(claimed, bonus.end()) << "the mark shows once the claim was answered";
    const auto closed = std::find(claimed, bonus.end(), "payment bonus closed");
    ASSERT_NE(closed, bonus.end());
    EXPECT_EQ(bonus.back(), "payment bonus shown: paid 2000, flags 1 0 0, marks 1") << "the reopening reads R1 taken";
    EXPECT_TRUE(has(texts(run, "message-box"), kClaimedBox));
}

} // namespace
