// The tourist bus and the express delivery in the host's run against the local game server over
// real HTTP: the bus stop opens the board, an order is delivered from storage, a visit to cafe 1002
// helps its offered order, back home the rest are filled and the bus is sent off (the score
// popup counts, the next tap on the stop shows the waiting popup); a tap on the grandfather buys
// the short period, the picker sends a run of three milk and the speedy pet's bubble collects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostTouristBusTest : public hostplay::HostPlayTest {
protected:
    bool shown(const GameRun& run, const char* observer, const std::string& text) const
    {
        const auto lines = observerTexts(run, observer);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    bool anyStartsWith(const GameRun& run, const char* observer, const std::string& head) const
    {
        for (const std::string& line : observerTexts(run, observer))
            if (line.rfind(head, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(HostTouristBusTest, TheBusIsFilledHelpedAndSentOffAndTheStopThenShowsTheWait)
{
    const std::string script = std::string(kToPlay) +
                               "at 200 touch -1007\n"
                               "at 240 press bus-page-3\n"
                               "at 250 press bus-deliver\n"
                               "at 300 press bus-close\n"
                               "at 320 visit 1002\n"
                               "at 440 touch -1007\n"
                               "at 480 press bus-page-0\n"
                               "at 490 press bus-help\n"
                               "at 560 press bus-close\n"
                               "at 580 home\n"
                               "at 700 touch -1007\n"
                               "at 740 press bus-page-0\n"
                               "at 750 press bus-deliver\n"
                               "at 800 press bus-page-2\n"
                               "at 810 press bus-deliver\n"
                               "at 860 press bus-page-4\n"
                               "at 870 press bus-deliver\n"
                               "at 920 press bus-page-5\n"
                               "at 930 press bus-deliver\n"
                               "at 980 press bus-page-6\n"
                               "at 990 press bus-deliver\n"
                               "at 1040 press bus-page-7\n"
                               "at 1050 press bus-deliver\n"
                               "at 1100 press bus-page-8\n"
                               "at 1110 press bus-deliver\n"
                               "at 1160 press bus-page-9\n"
                               "at 1170 press bus-deliver\n"
                               "at 1220 press bus-page-10\n"
                               "at 1230 press bus-deliver\n"
                               "at 1280 press bus-page-11\n"
                               "at 1290 press bus-deliver\n"
                               "at 1340 press bus-send-off\n"
                               "at 1800 touch -1007\n"
                               "at 1840 press bus-waiting-close\n";
    GameRun run(options(script, 1860));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    // The timeline shows each answer handled by its request tag; the server's state below is
    // what Result 1 did.
    // Slot 4 wants the first tool of the sample storage (9/31/0, 5 held); delivered, it is stamped.
    EXPECT_TRUE(anyStartsWith(run, "answer", "> complete_bus_order 200"));
    EXPECT_TRUE(shown(run, "bus", "bus board: 1 of 12 filled, slot 4 selected"));
    EXPECT_TRUE(shown(run, "bus", "bus board: 2 of 12 filled, nothing selected"));
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->stored(testserver::CafeItem{9, 31, 0}), 5 - 2) << "slots 4 and 12 took one each";

    // On cafe 1002 the offered slot 1 is filled under the visitor's id.
    const auto friendCafe = server.cafeState(1002);
    ASSERT_TRUE(friendCafe);
    EXPECT_EQ(friendCafe->busOrders[0].filled, 1);
    EXPECT_EQ(friendCafe->busOrders[0].help, 1001);
    const auto helped = server.requestsFor("order/help_bus_order");
    ASSERT_EQ(helped.size(), 1u);
    EXPECT_EQ(helped[0].P, "1001,1,1,1002");

    // Every order filled, the bus leaves: a new set waits, the score counts, the stop now shows
    // the waiting popup.
    EXPECT_TRUE(anyStartsWith(run, "answer", "> complete_bus_orders 200"));
    EXPECT_EQ(own->busOrders[5].filled, 0) << "the next set";
    EXPECT_TRUE(anyStartsWith(run, "bus", "bus score "));
    EXPECT_TRUE(anyStartsWith(run, "bus", "bus waiting popup"));
}

// A tap on the grandfather's drawn body opens the express talk; the short period is bought for
// ribbons, the picker sends three milk (its fourth entry: the sample storage holds none of three
// goods, 5 milk and 12 flour, fewest first) for gold, and once the speedy pet is back a tap on its
// bubble collects the milk into storage.
TEST_F(HostTouristBusTest, TheGrandfatherSellsThePeriodAndTheSpeedyPetBringsMilkIntoStorage)
{
    // The sample player holds 140 ribbons and 12500 gold, the sample storage 5 milk.
    const std::string script = std::string(kToPlay) +
                               "at 200 guest grandfather\n"
                               "at 240 press speedy-short\n"
                               "at 260 press box-yes\n"
                               "at 300 press speedy-cell-4\n"
                               "at 310 press speedy-plus\n"
                               "at 320 press speedy-plus\n"
                               "at 330 press speedy-send\n"
                               "at 1300 pet speedy\n";
    GameRun run(options(script, 1360));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    EXPECT_TRUE(printedLine("cafe-host: guest grandfather: tap at (402, 268)"));

    // The period: one day for 10 ribbons.
    EXPECT_TRUE(anyStartsWith(run, "answer", "> set_quest_speedy 200"));
    ASSERT_EQ(server.requestsFor("quest_speedy/set_quest_speedy").size(), 1u);
    EXPECT_EQ(server.requestsFor("quest_speedy/set_quest_speedy")[0].pFields.back(), "0");
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->player.number("C"), 140 - 10);
    EXPECT_GT(own->speedy.end, 0);

    // The run: three milk (9/1/1, 30 gold: whole part of 7.5 + 0.5 is 8 a unit).
    EXPECT_TRUE(anyStartsWith(run, "answer", "> create_quest_speedy 200"));
    const auto runs = server.requestsFor("quest_speedy/create_quest_speedy");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].pFields, (std::vector<std::string>{"1001", "9", "1", "1", "3"}));
    EXPECT_EQ(own->player.number("G"), 12500 - 3 * 8);

    // Back with its bubble, the tap collects: the milk is in storage, the pet rests.
    EXPECT_TRUE(printedLine("cafe-host: pet -1: tap on its bubble taken"));
    EXPECT_TRUE(anyStartsWith(run, "answer", "> complete_quest_speedy 200"));
    ASSERT_EQ(server.requestsFor("quest_speedy/complete_quest_speedy").size(), 1u);
    EXPECT_EQ(own->stored(testserver::CafeItem{9, 1, 1}), 5 + 3);
    EXPECT_EQ(own->speedy.type, 0) << "nothing left to collect";
    EXPECT_GT(own->speedy.used, 0);
}

} // namespace
