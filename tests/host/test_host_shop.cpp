// The item shop in the host's run against the local game server over real HTTP: `open shop`
// reads the inventory and the shop shows.
#include <gtest/gtest.h>

#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostShopTest : public hostplay::HostPlayTest {};

TEST_F(HostShopTest, OpenShopReadsTheInventoryAndShowsTheShop)
{
    GameRunOptions o = options(std::string(kToPlay) + "at 200 open shop\n", 240);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_EQ(server.requestsFor("inven_objs/get_inven_objs").size(), 1u);
    EXPECT_TRUE(printedLine("recive_get_inven_objs 200")) << "the answer reached the shop";
    bool shown = false;
    for (const std::string& line : printedLines())
        shown = shown || (line.find("CSNGShopWnd ") != std::string::npos && line.find(" hidden") == std::string::npos);
    EXPECT_TRUE(shown) << "the shop in the scene dump, visible";
}

} // namespace
