// Guests in the host's run against the local game server over real HTTP: the timetable lets them
// in, each asks the server for its order, walks in through the door to the counter and on to a
// chair; paid orders send their guests out of the cafe and off the map; a refused order turns its
// guest into a walker. The timeline and the server's recorded requests are what is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostGuestsTest : public hostplay::HostPlayTest {
protected:
    // The lines of one timeline observer ("guest" unless said) with their frames.
    static std::vector<Timeline::Entry> guestLines(const GameRun& run, const char* observer = "guest")
    {
        return observerLines(run, observer);
    }
    // The first guest line starting with `head`; nullopt when none.
    static std::optional<Timeline::Entry> first(const std::vector<Timeline::Entry>& lines, const std::string& head)
    {
        for (const auto& e : lines)
            if (e.text.rfind(head, 0) == 0)
                return e;
        return std::nullopt;
    }
};

// The guest index a line names ("guest 4 comes in ..."); 0 for another line.
int guestOf(const std::string& text)
{
    int guest = 0;
    return std::sscanf(text.c_str(), "guest %d", &guest) == 1 ? guest : 0;
}

TEST_F(HostGuestsTest, AGuestAsksForItsOrderEntersAtTheDoorOrdersAtTheCounterAndSitsDown)
{
    GameRun run(options(kToPlay, 1600));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto lines = guestLines(run);

    // The guest of the open order in the login's list sits from the start.
    const auto seated = first(lines, "guest 3 sits at (");
    ASSERT_TRUE(seated);

    // The first guest of the timetable comes within the first minute of play.
    const auto comes = first(lines, "guest ");
    ASSERT_TRUE(comes);
    const auto visitor = std::find_if(lines.begin(), lines.end(),
                                      [](const auto& e) { return e.text.find(" comes in: its order is asked for") != std::string::npos; });
    ASSERT_NE(visitor, lines.end());
    EXPECT_LT(visitor->seconds, 60.0);
    const int guest = guestOf(visitor->text);
    ASSERT_GT(guest, 0);
    const std::string g = "guest " + std::to_string(guest);

    // Its order request: the player's cafe, the guest, no tutorial, the pets' kinds.
    const auto creates = server.requestsFor("order/create_cafe_order");
    ASSERT_FALSE(creates.empty());
    ASSERT_EQ(creates[0].pFields.size(), 4u);
    EXPECT_EQ(creates[0].pFields[0], "1001");
    EXPECT_EQ(creates[0].pFields[1], std::to_string(guest));
    EXPECT_EQ(creates[0].pFields[2], "0");
    EXPECT_FALSE(creates[0].pFields[3].empty());

    // Door, counter, chair, in that order; the open order holds slot 1, so this one takes slot 2.
    const auto door = first(lines, g + " enters at the door with the order of slot 2");
    const auto counter = first(lines, g + " orders at the counter");
    const auto chair = first(lines, g + " sits at (");
    ASSERT_TRUE(door);
    ASSERT_TRUE(counter);
    ASSERT_TRUE(chair);
    EXPECT_LE(visitor->frame, door->frame);
    EXPECT_LT(door->frame, counter->frame);
    EXPECT_LT(counter->frame, chair->frame);
    // A pet welcomes it at the door tile as it comes in; the 4 s welcome holds it there first.
    const auto welcome = first(guestLines(run, "pet-welcome"), "pet ");
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->frame, door->frame);
    EXPECT_NE(welcome->text.find(" welcomes the guest at (1, 8)"), std::string::npos) << welcome->text;
    EXPECT_GE(counter->seconds - welcome->seconds, 4.0);
    // Greeting, order and two closing lines: the counter takes the guest 11 s.
    EXPECT_GE(chair->seconds - counter->seconds, 11.0);
    // It sat on a chair other than the first guest's.
    EXPECT_NE(chair->text.substr(chair->text.find('(')), seated->text.substr(seated->text.find('(')));
}

TEST_F(HostGuestsTest, APaidOrderSendsItsGuestOutThroughTheDoorAndOffTheMap)
{
    // The longest way off the map, round the far corner of the street, takes about 75 s.
    // The bread is collected from the bakery first: paying serves from storage.
    GameRun run(options(std::string(kToPlay) + "at 250 press product-icon\nat 400 pay 3\nat 480 press bill\n", 4000));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto lines = guestLines(run);

    const auto completes = server.requestsFor("order/complete_cafe_order");
    ASSERT_EQ(completes.size(), 1u);
    // Cafe, slot 1, guest 3, no pet part, served plainly.
    EXPECT_EQ(completes[0].pFields, (std::vector<std::string>{"1001", "1", "3", "0", "0"}));
    const auto paid = first(lines, "guest 3 paid the order of slot 1 (satisfaction ");
    const auto out = first(lines, "guest 3 leaves by the door");
    const auto gone = first(lines, "guest 3 has gone");
    ASSERT_TRUE(paid);
    ASSERT_TRUE(out);
    ASSERT_TRUE(gone);
    EXPECT_LT(paid->frame, out->frame);
    EXPECT_LT(out->frame, gone->frame);
    // The payment opens the bill; the guest keeps its seat until a tap on the bill pays it out,
    // when the manager's avatar steps beside it.
    const auto bills = guestLines(run, "bill");
    const auto opens = first(bills, "bill of guest 3 opens: exp 4, gold 30, grade ");
    const auto paidOut = first(bills, "bill of guest 3 is paid out");
    const auto served = first(guestLines(run, "avatar"), "avatar serves guest 3 at (");
    ASSERT_TRUE(opens);
    ASSERT_TRUE(paidOut);
    ASSERT_TRUE(served);
    EXPECT_LE(paid->frame, opens->frame);
    EXPECT_EQ(paidOut->frame, 480);
    EXPECT_EQ(served->frame, 480);
    EXPECT_LT(paidOut->frame, out->frame);
    // The list is read again after the payment: the server's slot is free.
    EXPECT_FALSE(server.requestsFor("order/get_cafe_order").empty());
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    ASSERT_NE(cafe->guestOrder(1), nullptr);
    EXPECT_NE(cafe->guestOrder(1)->guest, 3);
}

TEST_F(HostGuestsTest, ARefusedOrderTurnsItsGuestIntoAWalkerAndTheNextGuestStillComes)
{
    server.queueAnswer("order/create_cafe_order", "<RSLT Result=\"0\"> </RSLT>");
    GameRun run(options(kToPlay, 1100));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto lines = guestLines(run);

    const auto asked = std::find_if(lines.begin(), lines.end(),
                                    [](const auto& e) { return e.text.find(" comes in: its order is asked for") != std::string::npos; });
    ASSERT_NE(asked, lines.end());
    const std::string g = "guest " + std::to_string(guestOf(asked->text));
    const auto turned = first(lines, g + " turns away: no order for it");
    ASSERT_TRUE(turned);
    EXPECT_FALSE(first(lines, g + " enters at the door"));
    // The next request (the next guest's, or the walker's own when it passes the cafe again)
    // gets its order.
    EXPECT_GE(server.requestsFor("order/create_cafe_order").size(), 2u);
    const auto next = std::find_if(lines.begin(), lines.end(),
                                   [](const auto& e) { return e.text.find(" enters at the door with the order of slot 2") != std::string::npos; });
    ASSERT_NE(next, lines.end());
    EXPECT_GT(next->frame, turned->frame);
}

// Half a minute in: the guest of the open order eats at its chair, the first visitor leaves the
// counter's tile for its chair under its order balloon (a product and its count), and the second,
// just in at the door, is welcomed by a pet on the tile below it (motion 13), facing it.
TEST_F(HostGuestsTest, TheSceneDumpShowsGuestsAtTheCounterAndTheChairsWithTheirOrderBalloons)
{
    GameRunOptions o = options(kToPlay, 1150);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const std::vector<std::string> lines = printedLines();
    std::vector<std::string> guests;
    bool balloon = false, icon = false, count = false;
    for (const std::string& line : lines) {
        if (line.find("CZQGuest ") != std::string::npos && line.find(" hidden") == std::string::npos)
            guests.push_back(line);
        balloon = balloon || line.find("texture=\"Data/images/effect/order_balloon_big.png\"") != std::string::npos;
        icon = icon || line.find("texture=\"Data/Object/goods_product.png\"") != std::string::npos;
        count = count || (line.find("LabelTTF") != std::string::npos && line.find("color=(0,200,200)") != std::string::npos);
    }
    // A shown guest whose line holds every part.
    auto any = [&](std::initializer_list<const char*> parts) {
        return std::any_of(guests.begin(), guests.end(), [&](const std::string& l) {
            return std::all_of(parts.begin(), parts.end(), [&](const char* p) { return l.find(p) != std::string::npos; });
        });
    };
    EXPECT_TRUE(any({"guest=3 ", "errand=5 state=5"})) << "the guest of the open order eats";
    EXPECT_TRUE(any({"errand=2 state=2", "tile=(5,6)"})) << "a visitor leaves the counter's tile for its chair";
    EXPECT_TRUE(any({"errand=1 state=0", "motion=21", "tile=(1,8)"})) << "a visitor held at the door";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("CZQPet ") != std::string::npos && l.find("tile=(1,9) state=2 motion=13 direction=1") != std::string::npos;
    })) << "a pet welcomes it";
    EXPECT_TRUE(balloon && icon && count) << "an order balloon with its product and count";
}

} // namespace
