// Edit mode's bars and the level-up popup in a run against the local game server: a paid order
// whose answer raises the level opens the popup after the bill, its next button turns to the
// reward page, and level 15's news page follows it; a held table dragged away goes back to its
// tile with the back key; the HUD's edit button shows the icon bar instead of the HUD, its mode
// toggle gives mode 4 and its end leaves edit mode; an inventory copy taken out in the shop is
// placed with the placement bar's OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The window points of the sample cafe's first frame (see test_host_edit.cpp): the middle of
// table 7001 on (10, 5) and three tiles on in y.
constexpr const char* kTable = "288 138";
constexpr const char* kThreeTilesOn = "249.6 119.2";
constexpr std::int64_t kCafe = 1001;

// The back key comes from the Java side, as the device reports it.
const std::string kScript = std::string("at 250 press product-icon\n"
                                        "at 300 pay seated\n"
                                        "at 380 press bill\n"
                                        "at 440 press levelup-next\n"
                                        "at 520 press levelup-close\n"
                                        "at 545 press news-close\n") +
                            "at 560 hold " + kTable + " 100\n" +
                            "at 690 drag " + kTable + " " + kThreeTilesOn + " 12\n" +
                            "at 740 back\n"
                            "at 800 press hud-edit\n"
                            "at 840 press edit-mode\n"
                            "at 880 press edit-end\n"
                            "at 920 press hud-edit\n"
                            "at 930 open shop\n"
                            "at 950 press shop-tab-21\n"
                            "at 960 press shop-row-1\n"
                            "at 970 press shop-row-1-take-out\n"
                            "at 985 put\n"
                            "at 1020 back\n";

class HostEditBarsTest : public hostplay::HostPlayTest {
protected:
    static std::vector<std::string> texts(const std::vector<Timeline::Entry>& lines)
    {
        std::vector<std::string> out;
        for (const auto& e : lines)
            out.push_back(e.text);
        return out;
    }
    // The observer's last line before a frame.
    static std::string before(const std::vector<Timeline::Entry>& lines, int frame)
    {
        std::string last;
        for (const auto& e : lines)
            if (e.frame < frame)
                last = e.text;
        return last;
    }
    std::string tableLine() const
    {
        for (const std::string& text : printed)
            for (std::size_t at = text.find(" id=7001 "); at != std::string::npos; at = text.find(" id=7001 ", at + 1)) {
                const std::size_t begin = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
                const std::string line = text.substr(begin, text.find('\n', at) - begin);
                if (line.find("CSNGCatInnerTableObj") != std::string::npos)
                    return line;
            }
        return {};
    }
};

TEST_F(HostEditBarsTest, TheBarsPlaceAndReturnObjectsAndALevelUpShowsItsRewardPage)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kScript, 1060);
    o.dump = true;
    o.print = [this](const std::string& line) {
        printed.push_back(line);
        // The order's payment brings the player record back with the level raised from 14 to 15
        // (a reviewed game: no review prompt after the popup).
        if (line.find("> pay seated") != std::string::npos) {
            auto state = server.cafeState(kCafe);
            if (state) {
                state->player.set("CL", std::int64_t{15});
                state->player.set("RC", std::int64_t{1});
                server.setCafeState(kCafe, *state);
            }
        }
        if (line.find("playing: cafe") == std::string::npos)
            return;
        // The pets walk where chance takes them; hidden, none stands under the finger.
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            for (engine::Node* child : view->getChildren())
                if (child && child->kindName() == "CZQPet")
                    child->setVisible(false);
    };
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    // The level-up popup opens when the bill closes, on its unlock page; the next button hides
    // the list and 0.8 s on the reward page shows level 15's three rewards.
    const auto levelUp = observerLines(run, "level-up");
    ASSERT_FALSE(levelUp.empty());
    EXPECT_GE(levelUp.front().frame, 380);
    EXPECT_EQ(levelUp.front().text.rfind("level-up popup: page 0", 0), 0u) << levelUp.front().text;
    EXPECT_EQ(before(levelUp, 520), "level-up popup: page 2, 3 rows");
    EXPECT_EQ(before(levelUp, 560), "level-up popup closed");
    // Level 15 has a news page; it shows when the popup closes and its close button hides it.
    const auto news = observerLines(run, "news");
    EXPECT_EQ(before(news, 520), "");
    EXPECT_EQ(before(news, 545), "news page: Level 15: the pet hotel");
    EXPECT_EQ(before(news, 560), "news page closed");

    // The hold lifts the table into edit mode; the back key puts it back on (10, 5) and ends
    // edit mode.
    const auto redesign = observerLines(run, "redesign");
    EXPECT_EQ(before(redesign, 740), "redesign on");
    EXPECT_EQ(before(redesign, 800), "redesign off");
    EXPECT_NE(tableLine().find("tile=(10,5)"), std::string::npos) << tableLine();

    // The edit button: the icon bar instead of the HUD, mode 3 on frame 0; the toggle gives mode
    // 4 on frame 1; the end leaves edit mode and brings the HUD back.
    const auto bars = observerLines(run, "edit-bars");
    EXPECT_EQ(before(bars, 840), "edit bars: icon bar shown (mode frame 0), placement bar hidden, hud hidden");
    EXPECT_EQ(before(bars, 880), "edit bars: icon bar shown (mode frame 1), placement bar hidden, hud hidden");
    EXPECT_EQ(before(bars, 920), "edit bars: icon bar hidden, placement bar hidden, hud shown");
    const auto modes = observerLines(run, "map-mode");
    EXPECT_EQ(before(modes, 880), "map mode 4");
    EXPECT_EQ(before(redesign, 920), "redesign off");

    // The taken-out clock is placed by the bar's OK: the inventory gives it up.
    // The shop's tab 21 lists it first; its take-out brings it out at (2, 3).
    EXPECT_TRUE(printedLine("> press shop-row-1-take-out (tap"));
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->count({15, 2, 0}), 0) << "placed out of the inventory";
    const auto clock = std::find_if(held->objects.begin(), held->objects.end(), [](const testserver::XmlRecord& r) {
        return r.number("T") == 15 && r.number("S") == 2;
    });
    ASSERT_NE(clock, held->objects.end());
    EXPECT_EQ(clock->number("X"), 2);
    EXPECT_EQ(clock->number("Y"), 3);
    EXPECT_EQ(before(redesign, 1060), "redesign off") << "the back key removed the next copy and ended edit mode";
}

} // namespace
