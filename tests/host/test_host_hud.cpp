// The HUD in the host's run against the local game server over real HTTP: it shows the seed
// cafe's level, gold and ribbons, follows a paid order's gold on its ticks, cycles the map modes,
// enters edit mode, and its options button opens the settings window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// The seeded order of guest 3 is paid at frame 300 and its bill tapped; the map-mode button is
// pressed twice (modes 1 and 5: the HUD hides in 5) and a tap on the map brings mode 0 back;
// then the edit button, the edit-mode close, and the settings through the HUD.
// The bread of the seated guest's order is collected from the bakery first: paying serves from storage.
constexpr const char* kHudScript = "at 250 press product-icon\n"
                                   "at 300 pay seated\n"
                                   "at 380 press bill\n"
                                   "at 500 press hud-map-mode\n"
                                   "at 540 press hud-map-mode\n"
                                   "at 580 tap 400 300\n"
                                   "at 620 press hud-edit\n"
                                   "at 680 edit-close\n"
                                   "at 720 open settings\n";

class HostHudTest : public hostplay::HostPlayTest {
protected:
    static std::vector<std::string> texts(const std::vector<Timeline::Entry>& lines)
    {
        std::vector<std::string> out;
        for (const auto& e : lines)
            out.push_back(e.text);
        return out;
    }
    // The gold a "hud: level L, gold G, ribbons R" line shows; -1 for another line.
    static long goldOf(const std::string& text)
    {
        const std::size_t at = text.find("gold ");
        return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + 5, nullptr, 10);
    }
};

TEST_F(HostHudTest, TheHudShowsThePlayerFollowsAPaidOrderAndOpensItsFeatures)
{
    GameRunOptions o = options(std::string(kToPlay) + kHudScript, 780);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    // The seed cafe as the login left it: level 14, 12,500 gold, 140 ribbons.
    const auto hud = observerLines(run, "hud");
    ASSERT_FALSE(hud.empty());
    EXPECT_EQ(hud.front().text, "hud: level 14, gold 12500, ribbons 140");

    // The paid order's gold reaches the label on the ticks after its answer, never before the pay.
    std::vector<Timeline::Entry> after;
    std::copy_if(hud.begin(), hud.end(), std::back_inserter(after), [](const auto& e) { return e.frame >= 300; });
    ASSERT_FALSE(after.empty()) << "the gold label never moved after the payment";
    EXPECT_GT(goldOf(after.back().text), 12500);
    EXPECT_LE(after.front().frame, 300 + 4 * 20 + 40) << "within four 0.5 s ticks of the answer";
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_GE(goldOf(after[i].text), goldOf(after[i - 1].text)) << "a payment only rolls up";

    // 0, 1, 5 by the button; the tap on the map in mode 5 brings the HUD and mode 0 back; edit
    // mode is 3 and its close goes back to 0.
    EXPECT_EQ(texts(observerLines(run, "map-mode")),
              (std::vector<std::string>{"map mode 1", "map mode 5", "map mode 0", "map mode 3", "map mode 0"}));
    const auto redesign = texts(observerLines(run, "redesign"));
    ASSERT_FALSE(redesign.empty());
    EXPECT_EQ(redesign.front(), "redesign on");

    // "open settings" pressed the HUD's options button, control 134.
    EXPECT_TRUE(printedLine("> open settings"));
    const auto settings = observerLines(run, "settings");
    ASSERT_FALSE(settings.empty());
    EXPECT_EQ(settings.front().text.rfind("settings window: music ", 0), 0u) << settings.front().text;
    EXPECT_GE(settings.front().frame, 720);

    // The scene dump holds the HUD with its level and gold labels.
    const auto lines = printedLines();
    const auto layer = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("CZQHudInfoLayer ") != std::string::npos; });
    ASSERT_NE(layer, lines.end());
    EXPECT_EQ(layer->find("hidden"), std::string::npos) << *layer;
    const std::string gold = "text=\"" + std::to_string(goldOf(hud.back().text)) + "\"";
    EXPECT_TRUE(std::any_of(layer, lines.end(), [&](const std::string& l) { return l.find(gold) != std::string::npos; }))
        << gold;
}

// On a friend's map the HUD hides its own-cafe buttons; home brings them back.
TEST_F(HostHudTest, AVisitHidesTheOwnCafesButtonsAndHomeShowsThemAgain)
{
    GameRun run(options(std::string(kToPlay) + "at 320 visit 1002\n"
                                               "at 400 press hud-options\n"
                                               "at 420 home\n"
                                               "at 480 press hud-options\n",
                        520));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("press hud-options: not on screen, nothing tapped"));
    const auto settings = observerLines(run, "settings");
    ASSERT_FALSE(settings.empty());
    EXPECT_EQ(settings.front().frame, 480);
}

// A 4:3 surface (1024 x 768: 1.28 and 1.6 times the design) is far from 800 x 480: the HUD
// keeps 0.9 of its height.
TEST_F(HostHudTest, ASurfaceFarFromTheDesignShapeNarrowsTheHud)
{
    GameRunOptions o = options(kToPlay, 200);
    o.dump = true;
    o.surfaceWidth = 1024;
    o.surfaceHeight = 768;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto lines = printedLines();
    const auto layer = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("CZQHudInfoLayer ") != std::string::npos; });
    ASSERT_NE(layer, lines.end());
    EXPECT_NE(layer->find(",432.00)"), std::string::npos) << *layer;
}

// The package button lies under the HUD's banner and effect images, which take no touch: its tap
// reaches the button and opens the premium shop on its package tab.
TEST_F(HostHudTest, ThePackageButtonOpensThePremiumShopOnItsPackageTab)
{
    GameRun run(options(std::string(kToPlay) + hostplay::kTouchMascot + "at 260 press hud-package\n", 300));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto shop = observerLines(run, "premium");
    ASSERT_FALSE(shop.empty());
    EXPECT_EQ(shop.front().frame, 260);
    EXPECT_EQ(shop.front().text, "premium shop shown: tab 4");
}

} // namespace
