// A new player in the host's run: the account without a cafe gets the creation window, a typed
// name and the confirm create the cafe, and the start button pressed again logs in to the new
// record (level 1). The day's first entry ends in the intro, whose last page starts the tutorial:
// its talk shows, and its next puts the arrow on the bakery and brings the bakery into view; the bakery's bread order meets the
// quest there and saves the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

// The creation, the second start, the attendance mascot whose scene starts the first entry's camera
// tour at level 1, and the intro's three pages.
constexpr const char* kNewPlayer = "at 40 press language-ok\n"
                                   "at 60 press start-button\n"
                                   "at 80 press box-ok\n"
                                   "at 100 press create-name\n"
                                   "at 105 java insert-text \"Sunny Paws\"\n"
                                   "at 110 press create-confirm\n"
                                   "at 130 press start-button\n"
                                   "at 150 press box-ok\n"
                                   // The new cafe's first day: its mascot, and no gift page at level 1.
                                   "at 230 press attendance-mascot\n"
                                   "at 240 press attendance-mascot\n"
                                   "at 250 press attendance-mascot\n"
                                   "at 260 press attendance-mascot\n"
                                   "at 700 press intro-page\n"
                                   "at 710 press intro-page\n"
                                   "at 720 press intro-page\n";

class HostNewPlayerTest : public hostplay::HostPlayTest {
protected:
    void SetUp() override
    {
        HostPlayTest::SetUp();
        ASSERT_TRUE(server.setAccount("nocafe"));
    }

    // The scene dump's line of the first node whose line holds `text`, and the line after it.
    std::pair<std::string, std::string> dumpLine(const std::string& text) const
    {
        const std::vector<std::string> lines = printedLines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return {lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string()};
        return {};
    }
};

TEST_F(HostNewPlayerTest, ACreatedCafeIsLoggedInAgainAndItsTutorialTalks)
{
    GameRunOptions o = options(kNewPlayer, 740);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("> press create-name (tap"));
    // Read before the creation (no record) and after it.
    EXPECT_EQ(server.requestsFor("cafe/get_cafe").size(), 2u);
    EXPECT_TRUE(printedLine("hud: level 1, gold"));
    EXPECT_TRUE(printedLine("playing: cafe 3001 is the player's"));
    const auto sent = server.requestsFor("cafe/create_cafe");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].P.find("Sunny Paws"), std::string::npos) << sent[0].P;
    EXPECT_TRUE(printedLine("> press intro-page (tap"));
    EXPECT_FALSE(printedLine("> press intro-page: not on screen")) << "each of the three pages was up";
    const std::string intro = dumpLine("CSNGIntroWnd ").first;
    EXPECT_NE(intro.find(" hidden"), std::string::npos) << "the third page closed it: " << intro;
    const std::string talk = dumpLine("CSNGNew_QuestNpcTalkWnd ").first;
    ASSERT_FALSE(talk.empty());
    EXPECT_EQ(talk.find(" hidden"), std::string::npos) << talk;
}

TEST_F(HostNewPlayerTest, TheTalksNextPutsTheArrowOnTheBakery)
{
    GameRunOptions o = options(std::string(kNewPlayer) + "at 760 press talk-next\n", 810);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("> press talk-next (tap"));
    EXPECT_FALSE(printedLine("> press talk-next: not on screen"));
    // The bakery is object 7022, type 29; the arrow is its first child.
    const auto [bakery, child] = dumpLine("id=7022 T=29");
    ASSERT_FALSE(bakery.empty());
    EXPECT_NE(child.find("Data/UI/Indicator.png"), std::string::npos) << child;
    EXPECT_EQ(child.find(" hidden"), std::string::npos) << child;
    // The step's focus brings the bakery 130 points below the screen's middle.
    EXPECT_TRUE(printedLine("view: object 7022 rests 130 points below the middle"));
    EXPECT_NE(dumpLine("CSNGNew_QuestNpcTalkWnd ").first.find(" hidden"), std::string::npos) << "the talk is over";
}

TEST_F(HostNewPlayerTest, TheBakerysBreadOrderMeetsTheQuestAndSavesTheNext)
{
    // The new player holds no flour nor milk: the shortage popup's OK orders with ribbons.
    const std::string script = std::string(kNewPlayer) + "at 760 press talk-next\n"
                                                         "at 800 touch 7022\n"
                                                         "at 840 machine order 4\n"
                                                         "at 880 press shortage-ok\n";
    GameRun run(options(script, 920));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: touch 7022: taken"));
    EXPECT_TRUE(printedLine("> press shortage-ok (tap"));
    EXPECT_EQ(server.requestsFor("system_objs/create_sys_objs_order_with_ribbon").size(), 1u);
    // The talk's end saves tutorial quest 7 (the bakery's), the bread order quest 5.
    const auto saves = server.requestsFor("cafe/reset_tutorial");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].P, "3001,0,7");
    EXPECT_EQ(saves[1].P, "3001,0,5");
}

} // namespace
