// The shortage popup, the item detail and the timer gauge in the host's run against the local
// game server over real HTTP: the bakery is asked for a cake while the sample storage holds no
// sugar; the popup lists the sugar with its ribbon price, a finger held on it shows its detail,
// and its OK orders the cake with ribbons, which the machine's queue takes; then the unbuilt
// alchemy works shows its gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// Recipe 5 is the cake: 3 flour, 2 milk and 1 sugar (3 ribbons a sugar). The held sugar slot
// shows its detail until the finger lifts; the sample player's 140 ribbons pay the 3.
constexpr const char* kCakeShort = "at 440 machine order 5\n"
                                   "at 460 hold shortage-item-1 30\n"
                                   "at 500 press shortage-ok\n"
                                   "at 540 outside 8002\n";

using HostShortageTest = hostplay::HostPlayTest;

// The lines under the first shown node of a kind in a scene dump (deeper than it), the node's
// own line first; empty when no such node shows.
std::vector<std::string> shownNode(const std::vector<std::string>& lines, const std::string& kind)
{
    const auto indent = [](const std::string& l) { return l.find_first_not_of(' '); };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = indent(lines[i]);
        if (at == std::string::npos || lines[i].compare(at, kind.size() + 1, kind + " ") != 0 ||
            lines[i].find(" hidden") != std::string::npos)
            continue;
        out.push_back(lines[i]);
        for (std::size_t j = i + 1; j < lines.size() && indent(lines[j]) != std::string::npos && indent(lines[j]) > at; ++j)
            out.push_back(lines[j]);
        break;
    }
    return out;
}

bool holds(const std::vector<std::string>& lines, const std::string& a, const std::string& b)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    });
}

TEST_F(HostShortageTest, ACakeWithoutSugarIsOrderedWithRibbonsFromThePopupAndTheAlchemyWorksShowsItsGauge)
{
    // The server's clock stands still, so the game's clock at the gauge's tap is the last
    // answer's second plus the virtual time since, whatever the machine's load.
    server.setClock(server.now());
    GameRun run(options(std::string(kToPlay) + kCakeShort, 580));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    EXPECT_EQ(observerTexts(run, "shortage"), (std::vector<std::string>{
                                          "shortage popup shown: Sugar held 0 of 1, price 3",
                                          "shortage popup closed",
                                      }));
    // The finger goes down on the sugar's picture at frame 460 and lifts 30 frames later: the
    // detail shows from the touch to the release, nothing longer.
    const auto detail = observerLines(run, "detail");
    ASSERT_EQ(detail.size(), 2u);
    EXPECT_EQ(detail[0].text, "item detail shown: \"Sugar\", owned 0");
    EXPECT_EQ(detail[0].frame, 460);
    EXPECT_EQ(detail[1].text, "item detail closed");
    EXPECT_EQ(detail[1].frame, 490);

    EXPECT_TRUE(server.requestsFor("system_objs/create_sys_objs_order").empty()) << "short: not ordered plainly";
    const auto ordered = server.requestsFor("system_objs/create_sys_objs_order_with_ribbon");
    ASSERT_EQ(ordered.size(), 1u);
    ASSERT_GE(ordered[0].pFields.size(), 3u);
    EXPECT_EQ(ordered[0].pFields[0], "1001");
    // The plain order was held back; the ribbon order joins the queue. (How many are in work by
    // then follows the fixture server's wall clock, so the count is not pinned here.)
    EXPECT_TRUE(printedLine("cafe-host: machine 7022: order of recipe 5 refused; "));
    const auto onBakery = [](const testserver::CafeSnapshot& c) {
        return std::count_if(c.orders.begin(), c.orders.end(),
                             [](const testserver::CafeOrder& o) { return o.machineId() == 7022; });
    };
    testserver::LocalGameServer seed{HostDefaults::answers()};
    seed.seedCafe(1001);
    const auto before = seed.cafeState(1001);
    const auto after = server.cafeState(1001);
    ASSERT_TRUE(before && after);
    // The order's touch on the machine collects the bread done before the login; the ribbon
    // order takes its place in the list.
    EXPECT_EQ(onBakery(*after), onBakery(*before));

    // The alchemy works (8002) stands unbuilt in the sample grounds: its tap shows the timer
    // gauge with its name, the time its construction has left and the ribbons that finish it
    // now. Built 600 s before the grounds were read, of 7200 s: on the still server clock, 1 h 50
    // min left at the tap (the last answer came under a second before), which the ribbon table
    // prices at 0 (it asks ribbons only for the last minutes).
    EXPECT_TRUE(printedLine("cafe-host: outside 8002: the tap answered"));
    EXPECT_EQ(observerTexts(run, "gauge"),
              (std::vector<std::string>{"timer gauge shown: name \"Alchemy works\", time \"1 h 50 min\", price 0"}));
}

// Halfway through the hold the scene shows the detail with the sugar's name over the popup.
TEST_F(HostShortageTest, TheSceneDumpShowsTheHeldItemsDetailOverTheShortagePopup)
{
    // A still server clock, as above: what the machine holds at the touch does not follow the load.
    server.setClock(server.now());
    GameRunOptions o = options(std::string(kToPlay) + "at 440 machine order 5\nat 460 hold shortage-item-1 30\n", 475);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const std::vector<std::string> lines = printedLines();
    const auto detail = shownNode(lines, "CSNGPopUp_Detail");
    ASSERT_FALSE(detail.empty()) << "the detail popup is not shown";
    EXPECT_TRUE(holds(detail, "LabelTTF", "text=\"Sugar\""));
    EXPECT_FALSE(shownNode(lines, "CSNGPopUp_Lake").empty()) << "the popup stays under it";
}

} // namespace
