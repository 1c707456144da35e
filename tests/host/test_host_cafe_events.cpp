// The cafe events in a host run of the sample cafe against the local game server: the login
// knows the running delivery event (flour and milk toward 10, 30 and 50, 8 delivered); a touch
// on the event hall (-1013) opens its gauge page; flour dragged down into the delivery twice is
// sent as 2, leaves storage once the request went, reaches tier 1 (its pie flies and the first
// mark plays), and the next reload carries 10; a touch on the delivery event object (-1025)
// opens the delivery window on the second event's milk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using HostCafeEventsTest = hostplay::HostPlayTest;

// Box 1 of the event window is pulled 60 points down: the drag selects it.
constexpr const char* kScript = "at 300 touch -1013\n"
                                "at 380 drag event-box-1 325 194 6\n"
                                "at 420 drag event-box-1 325 194 6\n"
                                "at 460 press event-deliver\n"
                                "at 560 press event-close\n"
                                "at 600 touch -1013\n"
                                "at 700 press event-close\n"
                                "at 720 touch -1025\n";

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

bool holds(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(HostCafeEventsTest, TheDeliveryEventTakesFlourTowardItsFirstTierAndTheDeliveryWindowOpens)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kScript, 820);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    const auto page = observerTexts(run, "cafe-event");
    ASSERT_FALSE(page.empty()) << "touch -1013 opened no cafe event window";
    // The gauge page: tiers, flour and milk with their storage counts, the arrow at 8 of 50.
    EXPECT_TRUE(holds(page, "type 3 tiers 10:1 30:2 50:1 boxes 1:12 3:5 arrow 8.34 105.27 progress 8/50 selected 0:0 marks 0 0 0"))
        << joined(page);
    EXPECT_TRUE(holds(page, "selected 1:2")) << "two drags select two flour\n" << joined(page);

    const auto sent = server.requestsFor("cafe/reward_cafe_event");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,9,1,0,2");
    // Storage drops only after the request went; tier 1 is reached and its mark shows.
    EXPECT_TRUE(holds(page, "boxes 1:10 3:5")) << joined(page);
    EXPECT_TRUE(holds(page, "progress 10/50 selected 0:0 marks 1 0 0")) << joined(page);
    // The pie of tier 1 went into the server's storage (three in the sample).
    EXPECT_EQ(server.cafeState(1001)->stored({9, 4, 2}), 4);

    const auto reloads = server.requestsFor("cafe/get_cafe_event");
    ASSERT_GE(reloads.size(), 2u) << "each opening reloads the events";
    EXPECT_EQ(server.cafeState(1001)->player.number("ECT"), 10);
    // The second opening shows the server's count.
    const auto second = std::find_if(page.begin(), page.end(), [](const std::string& l) {
        return l.find("progress 10/50") != std::string::npos && l.find("selected 0:0") != std::string::npos;
    });
    EXPECT_NE(second, page.end()) << joined(page);

    const auto delivery = observerTexts(run, "delivery-event");
    ASSERT_FALSE(delivery.empty()) << "touch -1025 opened no delivery window";
    // The second event asks for milk alone: the middle box.
    EXPECT_TRUE(holds(delivery, "type 5 tiers 10:1 20:1 40:1 boxes 2:5")) << joined(delivery);
}

} // namespace
