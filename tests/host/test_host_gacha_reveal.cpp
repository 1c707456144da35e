// The event gacha reveal in a run of the sample cafe: an event gacha box (kind 7, "spring_box")
// waits in the mailbox's tab 3; taking it sends gift/send_gift_to_inven, the server opens the box
// into the goods of its content rows and the reveal shows them (the sample login lists no event
// gacha, so there is no picture and no cards); the first touch turns them over, a touch before
// they show keeps the reveal open, the next one flies them away and closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

constexpr const char* kScript = "at 240 touch 7023\n"
                                "at 300 press mail-tab-3\n"
                                "at 310 press mail-row-1-take\n"
                                "at 340 press gacha-reveal\n"
                                "at 350 press gacha-reveal\n"
                                "at 420 press gacha-reveal\n";

class HostGachaRevealTest : public hostplay::HostPlayTest {
protected:
    void boxInTheMailbox()
    {
        server.seedCafe(1001);
        auto cafe = server.cafeState(1001);
        ASSERT_TRUE(cafe.has_value());
        ASSERT_FALSE(cafe->gifts.empty());
        testserver::XmlRecord box = cafe->gifts.front();
        box.set("IDX", std::int64_t{9010});
        box.set("CL", std::int64_t{6});
        box.set("T", std::int64_t{7});
        box.set("CT", std::int64_t{1});
        cafe->gifts.push_back(box);
        server.setCafeState(1001, *cafe);
    }
};

TEST_F(HostGachaRevealTest, AnEventBoxFromTheMailboxIsRevealedAndItsGoodsFly)
{
    boxInTheMailbox();
    if (HasFatalFailure())
        return;
    GameRun run(options(std::string(hostplay::kToPlay) + kScript, 480));
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto taken = server.requestsFor("gift/send_gift_to_inven");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.front().P, "1001,9010");

    const std::vector<std::string> lines = observerTexts(run, "gacha-reveal");
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    ASSERT_FALSE(lines.empty()) << "the reveal never showed";
    // The sample box holds four goods: two elixir stacks, 100 ribbons and a costume.
    EXPECT_EQ(lines.front(), "gacha reveal: goods 4 face up 0 lights") << all;
    const auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text)
                return static_cast<int>(i);
        return -1;
    };
    const int skipped = at("gacha reveal: goods 4 face up 0 laid out");
    const int up = at("gacha reveal: goods 4 face up 4 laid out");
    const int closed = at("gacha reveal closed");
    EXPECT_GE(skipped, 0) << all;
    EXPECT_GT(up, skipped) << "the goods turn over after the touch\n" << all;
    EXPECT_GT(closed, up) << "the touch that came before they showed did not close it\n" << all;
    EXPECT_TRUE(printedLine("> press gacha-reveal (tap")) << "the reveal's screen took the touches";
}

} // namespace
