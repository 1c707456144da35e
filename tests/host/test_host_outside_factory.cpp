// The smithy's window in a host run of the sample cafe against the local game server: a first tap
// collects its finished iron, the next opens the window over it, and a drag of iron into the
// window orders one, which the queue's second slot then shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostOutsideFactoryTest : public hostplay::HostPlayTest {
protected:
    // The dump lines one step inside the first line holding `what`.
    static std::vector<std::string> childrenOf(const std::vector<std::string>& lines, const std::string& what)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(what) == std::string::npos)
                continue;
            const std::size_t at = lines[i].find_first_not_of(' ');
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const std::size_t in = lines[j].find_first_not_of(' ');
                if (in == std::string::npos || in <= at)
                    break;
                if (in == at + 2)
                    out.push_back(lines[j].substr(in));
            }
            break;
        }
        return out;
    }
    static bool holds(const std::vector<std::string>& lines, const std::string& a, const std::string& b)
    {
        for (const std::string& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(HostOutsideFactoryTest, ATapOpensTheSmithysWindowAndADragOfIronOrdersOne)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 400 outside 8001\n"   // collects the finished iron
                                   "at 460 outside 8001\n"   // opens the window
                                   "at 520 drag factory-product 700 300 10\n",
                               600);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto reloads = server.requestsFor("system_objs/get_sys_objs_order");
    ASSERT_FALSE(reloads.empty());
    EXPECT_EQ(reloads.front().P, "1001,62");
    const auto orders = server.requestsFor("system_objs/create_sys_objs_order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.front().P, "1001,8001,9,24,0,1,0");

    const auto lines = printedLines();
    EXPECT_TRUE(holds(lines, "CSNGOutFactoryWnd", "index=222")) << "the window is on the scene";
    EXPECT_FALSE(holds(lines, "CSNGOutFactoryWnd", "hidden")) << "and shown at the end";
    // Slot 1 holds the order of the sample list still running, slot 2 the new iron.
    for (const char* slot : {"CSNGOutFactorySlot tag=-1 rect=(10.00", "CSNGOutFactorySlot tag=-1 rect=(62.00"}) {
        SCOPED_TRACE(slot);
        const auto inside = childrenOf(lines, slot);
        EXPECT_TRUE(holds(inside, "index=95", "opacity=255")) << "the product's picture shows";
        EXPECT_TRUE(holds(inside, "index=96", "hidden")) << "the empty marker hides";
    }
}

} // namespace
