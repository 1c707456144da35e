// The NPC cards in a host run of the sample cafe against the local game server, on the account
// whose mystery store is in service: the HUD's card button opens the list, card 4's buy (its NPC is open) the purchase popup, ten plus presses show
// 70, and buy with yes sends one bill/buy_card_with_cash; after its answer the list shows ten
// more of card 4 and the HUD the ribbons spent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostNpcCardsTest : public hostplay::HostPlayTest {
protected:
    void SetUp() override
    {
        HostPlayTest::SetUp();
        ASSERT_TRUE(server.setAccount("cards"));
    }
};

TEST_F(HostNpcCardsTest, TenOfCard4AreBoughtForSeventyRibbons)
{
    std::string script = std::string(hostplay::kToPlay) + "at 400 press hud-cards\nat 420 press card-4-buy\n";
    for (int k = 0; k < 9; ++k)
        script += "at " + std::to_string(440 + 4 * k) + " press card-plus\n";
    script += "at 500 press card-buy\nat 510 press box-yes\n";
    GameRunOptions o = options(script, 900);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto sent = server.requestsFor("bill/buy_card_with_cash");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().P, "1001,4#10");

    const auto purchase = observerTexts(run, "card-purchase");
    EXPECT_NE(std::find(purchase.begin(), purchase.end(), "card purchase: card 4, 10 for 70"), purchase.end());
    EXPECT_EQ(purchase.empty() ? "" : purchase.back(), "card purchase closed");

    const auto cards = observerTexts(run, "cards");
    ASSERT_GE(cards.size(), 2u) << "the list opened and changed";
    EXPECT_NE(cards.front().find(" 4:0 "), std::string::npos) << cards.front();
    EXPECT_NE(cards.back().find(" 4:10 "), std::string::npos) << cards.back();

    const auto hud = observerTexts(run, "hud");
    ASSERT_FALSE(hud.empty());
    EXPECT_NE(hud.back().find("ribbons 70"), std::string::npos) << hud.back();

    // The dump: the list is on screen and card 4's slot counts 10.
    bool inList = false, counted = false;
    for (const std::string& l : printedLines()) {
        if (l.find("VAZMagicCard ") != std::string::npos || l.find("VAZMagicCard\"") != std::string::npos) {
            inList = l.find("hidden") == std::string::npos;
            continue;
        }
        if (inList && l.find("VAZMagicCardScrollItemWnd") != std::string::npos)
            continue;
        if (inList && l.find("text=\"10\"") != std::string::npos)
            counted = true;
    }
    EXPECT_TRUE(counted) << "the list's count of card 4 reads 10 in the scene dump";
}

} // namespace
