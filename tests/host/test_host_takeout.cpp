// The host's stand-in for the shop's inventory page: the `take-out` line, and a run against the
// local game server that takes the player's inventory copy out onto the map for placing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "HostScript.h"

namespace {

TEST(HostTakeOutLines, TakeOutTakesTheTypeSubtypeAndFrameOfAnItem)
{
    struct Case {
        const char* line;
        bool good;
        int item[3];
    };
    const Case cases[] = {
        {"at 300 take-out 15 2 0", true, {15, 2, 0}},
        {"at 300 take-out 16 1 3", true, {16, 1, 3}},
        {"at 300 take-out", false, {}},
        {"at 300 take-out 15 2", false, {}},
        {"at 300 take-out 15 2 0 1", false, {}},
        {"at 300 take-out 0 1 0", false, {}},
        {"at 300 take-out 15 -1 0", false, {}},
        {"at 300 take-out 15 2 x", false, {}},
        {"at 300 take-out 999999999 1 0", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto command = hostplay::parsedLine(c.line, c.good);
        if (!command)
            continue;
        EXPECT_EQ(command->kind, HostCommand::Kind::TakeOut);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(command->item[i], c.item[i]) << i;
    }
}

using HostTakeOutTest = hostplay::HostPlayTest;

TEST_F(HostTakeOutTest, AnInventoryCopyComesOutPickedOnTheMapAndAMissingOneIsSaidSo)
{
    // The sample inventory holds one wall clock (15, 2, 0).
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 240 take-out 16 3 0\n"  // nothing of it in the inventory
                                   "at 250 take-out 15 2 0\n",
                               300);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_TRUE(printedLine("cafe-host: take-out 16 3 0: none in the inventory"));
    // The wall clock goes on its wall's first free spot, the camera centred on it.
    EXPECT_TRUE(printedLine("cafe-host: take-out 15 2 0: out at (2, 3), picked"));
    std::size_t reads = 0;
    for (const auto& r : server.requests())
        reads += r.key == "inven_objs/get_inven_objs" ? 1 : 0;
    EXPECT_EQ(reads, 2u) << "each take-out reads the inventory anew";
    // The scene dump: the clock in the view at its tile, with its moving copy; nothing is sent
    // before the placement is confirmed.
    EXPECT_TRUE(printedLine("CSNGCatInnerObj tag=-1 rect=(400.00,240.00,32.00,48.00) z=7 opacity=255 id=0 T=15 S=2 F=0 "
                            "tile=(2,3) mirror=0"));
    EXPECT_TRUE(printedLine("CSNGCatInnerObj tag=3000 hidden id=0 T=15 S=2 F=0 tile=(2,3)"));
    for (const auto& r : server.requests())
        EXPECT_NE(r.key, "inven_objs/delete_inven_obj");
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->count({15, 2, 0}), 1) << "the copy stays in the inventory until it is placed";
}

// The placement bar's OK (`put`) commits the copy where it came out: the inventory gives it up and
// the cafe holds it at that tile. The inventory placement stays open for the next copy (the clock
// stays picked with its moving copy); its outline goes.
TEST_F(HostTakeOutTest, ThePutCommitsTheCopyAtItsTileAndTheServerHoldsItThere)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 230 put\n"  // nothing picked yet
                                   "at 250 take-out 15 2 0\n"
                                   "at 260 put\n",
                               320);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_TRUE(printedLine("cafe-host: put: nothing is picked"));
    const auto commits = server.requestsFor("inven_objs/delete_inven_obj");
    ASSERT_EQ(commits.size(), 1u);
    // Cafe, the object's look, its tile and mirror.
    ASSERT_GE(commits[0].pFields.size(), 6u);
    EXPECT_EQ(commits[0].pFields[0], "1001");
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->count({15, 2, 0}), 0) << "the inventory gave its copy up";
    const auto placed = std::find_if(held->objects.begin(), held->objects.end(), [](const testserver::XmlRecord& r) {
        return r.number("T") == 15 && r.number("S") == 2;
    });
    ASSERT_NE(placed, held->objects.end()) << "the cafe holds the clock";
    EXPECT_EQ(placed->number("X"), 2);
    EXPECT_EQ(placed->number("Y"), 3);
    EXPECT_TRUE(printedLine("T=15 S=2 F=0 tile=(2,3) mirror=0"));
    for (const std::string& line : printed)
        EXPECT_EQ(line.find("tag=1050"), std::string::npos) << "no outline is left";
}

} // namespace
