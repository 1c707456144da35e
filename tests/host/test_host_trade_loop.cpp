// The trade loop of the sample cafe in the host's run against the local game server over real
// HTTP: the bakery's window orders a dragged bread into its queue, the truck stand opens market 1
// where two butters are dragged onto a truck and sent, the trucks view counts the truck down, and
// on its arrival three quick taps unload three butters in one report that the server's storage
// holds; the fridge then lists the storage. A full fridge holding its next level's materials is
// expanded: expand, OK and yes send upgrade_system_obj and the window counts the capacity up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// The bakery's first touch collects the seed's finished bread, the second opens its window with
// the queue; a drag of its first recipe (bread) over the window orders it.
constexpr const char* kMachine = "at 200 touch 7022\n"
                                 "at 240 touch 7022\n"
                                 "at 270 drag machine-recipe 400 300 8\n";
// The stand opens market 1 (butter, 60 s away); two drags load two, the send lets the truck go
// at 9.5 s, the trucks view lists it and a tap selects its row.
constexpr const char* kMarket = "at 300 touch -1004\n"
                                "at 340 drag market-good 400 300 6\n"
                                "at 360 drag market-good 400 300 6\n"
                                "at 380 press market-send\n"
                                "at 420 press market-trucks\n"
                                "at 500 press market-truck\n";
// Back at the stand after the drive: the goods are collected and three taps 0.15 s apart unload.
constexpr const char* kArrival = "at 2900 touch -1004\n"
                                 "at 2960 press arrival-good\n"
                                 "at 2966 press arrival-good\n"
                                 "at 2972 press arrival-good\n"
                                 "at 3100 touch 7027\n"
                                 "at 3130 touch 7027\n";

class HostTradeLoopTest : public hostplay::HostPlayTest {
protected:
    // The dump's lines from the first one holding `head` on, `n` of them at most.
    std::vector<std::string> dumpFrom(const std::string& head, std::size_t n) const
    {
        std::vector<std::string> out;
        for (const std::string& line : printedLines()) {
            if (out.empty() && line.find(head) == std::string::npos)
                continue;
            out.push_back(line);
            if (out.size() == n)
                break;
        }
        return out;
    }
    // The horizontal middle of the dump's first node line holding `head` (its rect's x plus half
    // its width); NaN without one.
    double middleOf(const std::string& head) const
    {
        for (const std::string& line : printedLines()) {
            const std::size_t at = line.find("rect=(");
            if (line.find(head) == std::string::npos || at == std::string::npos)
                continue;
            double x = 0, y = 0, w = 0;
            if (std::sscanf(line.c_str() + at, "rect=(%lf,%lf,%lf", &x, &y, &w) == 3)
                return x + w / 2;
        }
        return std::nan("");
    }
    // The text of the dump's TrueType control of layout index `index` inside a window of kind
    // `window`.
    std::string controlText(const std::string& window, int index) const
    {
        const std::string control = "CZQLabelTTFWnd tag=-1";
        const std::string tail = " index=" + std::to_string(index);
        bool inWindow = false, atControl = false;
        for (const std::string& line : printedLines()) {
            if (line.find(window + " tag=") != std::string::npos)
                inWindow = true;
            if (inWindow && line.find(control) != std::string::npos && line.size() >= tail.size() &&
                line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                atControl = true;
            else if (const std::size_t at = line.find("text=\""); atControl && at != std::string::npos)
                return line.substr(at + 6, line.find('"', at + 6) - at - 6);
        }
        return {};
    }
    // The first text shown at or below the dump's first line holding `head`.
    std::string textBelow(const std::string& head) const
    {
        for (const std::string& line : dumpFrom(head, 12))
            if (const std::size_t at = line.find("text=\""); at != std::string::npos)
                return line.substr(at + 6, line.find('"', at + 6) - at - 6);
        return {};
    }
};

TEST_F(HostTradeLoopTest, TheBakeryOrdersADraggedBreadIntoItsQueue)
{
    GameRunOptions o = options(std::string(kToPlay) + kMachine, 290);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto orders = server.requestsFor("system_objs/create_sys_objs_order");
    ASSERT_EQ(orders.size(), 1u) << "one drag, one order";
    EXPECT_TRUE(printedLine("item detail shown: \"Bread\"")) << "the touch on the recipe shows its detail";
    // The seed's cake runs in slot 0; the bread fills slot 1, whose empty marker (96) hides.
    const auto slot = dumpFrom("CSNGSlot tag=-1 rect=(62.00,195.00", 7);
    ASSERT_EQ(slot.size(), 7u) << "the second slot is shown";
    EXPECT_NE(slot[4].find("index=95"), std::string::npos) << slot[4];
    EXPECT_NE(slot[5].find("goods_product"), std::string::npos) << "the bread's picture: " << slot[5];
    EXPECT_NE(slot[6].find("hidden index=96"), std::string::npos) << slot[6];
    // The window opens centred over the bakery (its layout puts it 160 points further right).
    EXPECT_NEAR(middleOf("CSNGMachineWnd tag=-1 rect="), middleOf("id=7022 T=29"), 1.0);
    // The bakery's upgrade levels 1, 2, 0 and 3 of the seed make it level 7.
    EXPECT_EQ(controlText("CSNGMachineWnd", 88), "7") << "the level label";
}

// The stand's touch opens market 1 over it: centred on the stand (the layout puts the window 90
// points further right) and 50 points or more from either side of the 800-point screen.
TEST_F(HostTradeLoopTest, TheMarketOpensOverTheTruckStand)
{
    GameRunOptions o = options(std::string(kToPlay) + "at 300 touch -1004\n", 330);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const double middle = middleOf("CSNGMarket_OrderWnd tag=-1 rect=");
    EXPECT_NEAR(middle, middleOf("id=-1004 T=43"), 1.0);
    const double halfWidth = 520 / 2.0;
    EXPECT_GE(middle - halfWidth, 50.0);
    EXPECT_LE(middle + halfWidth, 750.0);
}

// The truck left at 9.5 s for 60 s: 3.5 s later its row shows 57 s to go, 5.5 s later 55. The
// login's truck (300 s to go when the server first read the cafe, a moment of real time before
// the client's own count) keeps its own row above it, still some 4 minutes out (one run each: a
// run starts from a fresh game).
struct CountdownCase {
    int frames;
    const char* shown;
};

class HostTruckCountdownTest : public HostTradeLoopTest, public ::testing::WithParamInterface<CountdownCase> {
protected:
    // The first text of each trucks-view row, in dump order.
    std::vector<std::string> rowTexts() const
    {
        std::vector<std::string> out;
        const std::vector<std::string>& lines = printedLines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("CSNGDeliveryTruckItemWnd") == std::string::npos)
                continue;
            for (std::size_t j = i; j < lines.size() && j < i + 12; ++j)
                if (const std::size_t at = lines[j].find("text=\""); at != std::string::npos) {
                    out.push_back(lines[j].substr(at + 6, lines[j].find('"', at + 6) - at - 6));
                    break;
                }
        }
        return out;
    }
};

TEST_P(HostTruckCountdownTest, TheSentTruckCountsDownInTheTrucksView)
{
    GameRunOptions o = options(std::string(kToPlay) + kMachine + kMarket, GetParam().frames);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto sent = server.requestsFor("order/create_truck_order");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,1,22^22") << "market 1, two butters";
    const std::vector<std::string> rows = rowTexts();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rfind("4 min ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Frames, HostTruckCountdownTest,
                         ::testing::Values(CountdownCase{520, "57 s left"}, CountdownCase{600, "55 s left"}));

TEST_F(HostTradeLoopTest, ThreeQuickTapsOnTheArrivalAreOneReportTheStorageKeeps)
{
    GameRun run(options(std::string(kToPlay) + kMachine + kMarket + kArrival, 3200));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto stocked = server.requestsFor("order/stock_truck_order");
    ASSERT_EQ(stocked.size(), 1u);
    EXPECT_EQ(stocked[0].P, "1001,9#5#0#3");
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->stored(testserver::CafeItem{9, 5, 0}), 3) << "the seed fridge held no butter";
    EXPECT_EQ(server.requestsFor("order/get_material_storage").size(), 1u) << "the fridge lists the storage";
}

// The "fullfridge" account: the sample cafe with its level 2 fridge full (75 of 75) and bolt 5,
// hinge 4 and panel 2, what level 3 (100 places, 4000 gold) asks. The yes at 9 s sends the
// upgrade; the window's fill text then counts the capacity from 75 to 100 over 1.3 s (52 frames).
constexpr const char* kExpand = "at 200 touch 7027\n"
                                "at 230 touch 7027\n"
                                "at 270 press storage-expand\n"
                                "at 320 press expand-ok\n"
                                "at 360 press box-yes\n";

struct ExpandCase {
    int frames;
    const char* fill;
};

class HostFullFridgeTest : public HostTradeLoopTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(HostFullFridgeTest, ExpandingCountsTheCapacityUp)
{
    ASSERT_TRUE(server.setAccount("fullfridge"));
    GameRunOptions o = options(std::string(kToPlay) + kExpand, GetParam().frames);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_EQ(server.requestsFor("order/get_material_storage").size(), 1u) << "the fridge lists its storage";
    EXPECT_EQ(textBelow("CStroageItemsWnd"), "59") << "the flour, first of the list";
    const auto sent = server.requestsFor("system_objs/upgrade_system_obj");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,0") << "the fridge";
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->player.number("CIG"), 3);
    EXPECT_EQ(state->stored(testserver::CafeItem{9, 32, 0}), 0) << "the bolts were spent";
    // Flour 59, milk 5 are left of the 75 once the materials are spent.
    EXPECT_EQ(controlText("CSNGStroageWnd", 18), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Frames, HostFullFridgeTest,
                         ::testing::Values(ExpandCase{363, "64/75"}, ExpandCase{390, "64/88"},
                                           ExpandCase{440, "64/100"}));

} // namespace
