// The host's stand-ins for the item shop's buy button and the edit bar's close: the `buy` and
// `edit-close` lines, and a run against the local game server that buys a counter that must be
// built, lets its build time pass in virtual time and taps it open.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "HostScript.h"

namespace {

TEST(HostBuyLines, BuyTakesAnItemAndEditCloseNothing)
{
    struct Case {
        const char* line;
        bool good;
        HostCommand::Kind kind;
        int item[3];
    };
    const Case cases[] = {
        {"at 300 buy 4 2 0", true, HostCommand::Kind::Buy, {4, 2, 0}},
        {"at 300 buy 10 1 1", true, HostCommand::Kind::Buy, {10, 1, 1}},
        {"at 300 buy", false, {}, {}},
        {"at 300 buy 4 2", false, {}, {}},
        {"at 300 buy 4 2 0 1", false, {}, {}},
        {"at 300 buy 0 2 0", false, {}, {}},
        {"at 300 buy 4 -2 0", false, {}, {}},
        {"at 300 buy 4 two 0", false, {}, {}},
        {"at 300 buy 4 999999999 0", false, {}, {}},
        {"at 300 edit-close", true, HostCommand::Kind::EditClose, {0, 0, 0}},
        {"at 300 edit-close now", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto command = hostplay::parsedLine(c.line, c.good);
        if (!command)
            continue;
        EXPECT_EQ(command->kind, c.kind);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(command->item[i], c.item[i]) << i;
    }
}

using HostBuyTest = hostplay::HostPlayTest;

// The sample table's counter look 2 (4, 2, 0) is built on the spot in 30 s. The run talks to its
// embedded server, whose clock runs on with the frames as the game's does; the server numbers the
// new object after the sample cafe's highest id, 7028 (the album stand).
TEST_F(HostBuyTest, ABoughtCounterIsBuiltInVirtualTimeAndTappedOpen)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 230 buy 99 1 0\n"  // no such item
                                   "at 240 buy 4 2 0\n"
                                   "at 250 put\n"
                                   "at 300 edit-close\n"
                                   "at 600 touch 7029\n"   // 8 s after the purchase: still building
                                   // 32 s after it: built, waiting to be opened (the game's clock
                                   // counts whole seconds from each answer's, so a second is kept)
                                   "at 1540 touch 7029\n"
                                   "at 1580 edit-close\n",
                               1600);
    o.serverUrl.clear();
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_TRUE(printedLine("cafe-host: buy 99 1 0: the shop has no such item"));
    // The sample map's last expansion is finished: its strip is free, and the first free place lies on it.
    EXPECT_TRUE(printedLine("cafe-host: buy 4 2 0: on the map at (18, 19), picked"));
    EXPECT_TRUE(printedLine("[frame   251  t=   6.275 s] > incafe_objs/create_incafe_obj 200 Result=1"));
    EXPECT_TRUE(printedLine("cafe-host: edit-close: edit mode ended"));
    EXPECT_TRUE(printedLine("cafe-host: edit-close: not in edit mode"));

    // One completion, sent by the second tap only, and the server took it.
    const auto completions = std::count_if(printed.begin(), printed.end(), [](const std::string& l) {
        return l.find("> incafe_objs/complete_system_obj ") != std::string::npos;
    });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(printedLine("[frame  1541  t=  38.525 s] > incafe_objs/complete_system_obj 200 Result=1"));
    // The scene dump: the counter under the server's id shows itself, its build box hidden.
    const std::vector<std::string> lines = printedLines();
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("id=7029 T=4 S=2 F=0") != std::string::npos; });
    ASSERT_NE(line, lines.end());
    EXPECT_NE(line->find("opacity=255"), std::string::npos) << *line;
    const auto box = std::next(line);
    ASSERT_NE(box, lines.end());
    EXPECT_NE(box->find("hidden texture=\"Data/Effect/delivery_box21.png\""), std::string::npos) << *box;
}

} // namespace
