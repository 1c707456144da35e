// Taking the player's inventory copy out onto the map through the item shop in the host's run
// against the local game server: the held panel's take-out button of tab 21's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "HostScript.h"

namespace {

// The shop's take-out button replaced the host's own verb for it.
TEST(HostTakeOutLines, TakeOutIsNoLongerAVerb)
{
    for (const char* line : {"at 300 take-out 15 2 0", "at 300 take-out"}) {
        SCOPED_TRACE(line);
        HostScript script;
        EXPECT_FALSE(script.parse(line, "s"));
        ASSERT_TRUE(script.error().has_value());
        EXPECT_NE(script.error()->text().find("unknown command \"take-out\""), std::string::npos) << script.error()->text();
    }
}

using HostTakeOutTest = hostplay::HostPlayTest;

TEST_F(HostTakeOutTest, AnInventoryCopyComesOutPickedOnTheMapAndAMissingOneIsSaidSo)
{
    // Tab 21 (category 3/1) lists the held wall clock (15, 2, 0) first. The first opening: row 2 holds nothing, so it has no held panel to take out of; the back
    // key closes the shop. The second opening takes the clock out.
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 200 open shop\n"
                                   "at 215 press shop-tab-21\n"
                                   "at 225 press shop-row-2-take-out\n"
                                   "at 232 back\n"
                                   "at 240 open shop\n"
                                   "at 255 press shop-tab-21\n"
                                   "at 262 press shop-row-1\n"
                                   "at 270 press shop-row-1-take-out\n",
                               320);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_TRUE(printedLine("press shop-row-2-take-out: not on screen, nothing tapped"));
    EXPECT_TRUE(printedLine("> press shop-row-1-take-out (tap"));
    std::size_t reads = 0;
    for (const auto& r : server.requests())
        reads += r.key == "inven_objs/get_inven_objs" ? 1 : 0;
    EXPECT_EQ(reads, 2u) << "each opening reads the inventory anew";
    // The scene dump: the clock in the view at its wall's first free spot (2, 3), picked with its
    // moving copy; nothing is sent before the placement is confirmed.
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
                                   "at 190 put\n"  // nothing picked yet
                                   "at 200 open shop\n"
                                   "at 230 press shop-tab-21\n"
                                   "at 240 press shop-row-1\n"
                                   "at 250 press shop-row-1-take-out\n"
                                   "at 270 put\n",
                               330);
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
