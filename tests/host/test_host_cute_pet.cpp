// The cute-pet result in runs of the sample cafe: the kitten sent to charm the seated VIP guest 3
// (pet/go_cute_pet), the success picture no earlier than 2 s after the sending, the stamina spent
// on both sides and the special order made; a tired pet (-105) and a guest not charmed after a
// success, which must play the failure picture and not the last success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

constexpr int kSendFrame = 400;
constexpr int kFramesPerSecond = 40;

class HostCutePetTest : public hostplay::HostPlayTest {
protected:
    GameRunOptions sending(const std::string& extra, int frames)
    {
        return options(std::string(hostplay::kToPlay) + "at " + std::to_string(kSendFrame) + " cute-pet 3 306\n" +
                           extra,
                       frames);
    }
    static int frameOf(const GameRun& run, const char* observer, const std::string& text)
    {
        for (const auto& e : observerLines(run, observer))
            if (e.text == text)
                return e.frame;
        return -1;
    }
    // A line of the timeline, as cafe-host prints it.
    static bool seenLine(const GameRun& run, const std::string& line)
    {
        for (const auto& e : run.timeline()->entries())
            if (e.text == line)
                return true;
        return false;
    }
    std::string heldHp() const
    {
        const auto held = server.cafeState(1001);
        const auto* kitten = held ? held->pet(306) : nullptr;
        return kitten ? kitten->text("Hp") : std::string("(none)");
    }
};

TEST_F(HostCutePetTest, TheCharmedGuestShowsTheSuccessPictureAfterTwoSecondsAndGetsItsSpecialOrder)
{
    const std::string hpBefore = [this] {
        GameRun probe(options(std::string(hostplay::kToPlay), 150));
        probe.run();
        return heldHp();
    }();
    server.resetCafes();
    GameRun run(sending("", 700));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(seenLine(run, "> go_cute_pet 200"));
    const auto sent = server.requestsFor("pet/go_cute_pet");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P.rfind("1001,306,3,0,", 0), 0u) << sent[0].P;
    EXPECT_EQ(server.requestsFor("order/create_cafe_order_special").size(), 1u);

    const int waiting = frameOf(run, "cute-pet", "cute pet: waiting");
    const int success = frameOf(run, "cute-pet", "cute pet: success picture");
    ASSERT_GE(waiting, kSendFrame);
    ASSERT_GT(success, 0);
    EXPECT_GE(success - kSendFrame, 2 * kFramesPerSecond) << "no earlier than 2 s after the opening";
    // Four pulses of 1 s and a 1 s wait, then the window closes.
    const int closed = frameOf(run, "cute-pet", "cute pet closed");
    ASSERT_GT(closed, success);
    EXPECT_GE(closed - success, 5 * kFramesPerSecond - 2);
    EXPECT_EQ(frameOf(run, "cute-pet", "cute pet: failure picture"), -1);
    // The server spent 10 of the kitten's stamina.
    ASSERT_NE(hpBefore, "(none)");
    EXPECT_EQ(std::stoll(heldHp()), std::stoll(hpBefore) - 10);
}

TEST_F(HostCutePetTest, ATiredPetAndAGuestNotCharmedPlayTheFailurePicture)
{
    // A success first, then the same pet again: tired (-105, which must not replay the success),
    // then not charmed (Result 0).
    server.queueAnswer("pet/go_cute_pet",
                       "<RSLT Result=\"1\" timestamp=\"1767225600\"><CUTE PHP=\"4\" /></RSLT>");
    server.queueAnswer("pet/go_cute_pet", "<RSLT Result=\"-105\" timestamp=\"1767225600\"> </RSLT>");
    server.queueAnswer("pet/go_cute_pet",
                       "<RSLT Result=\"0\" timestamp=\"1767225600\"><CUTE PHP=\"-3\" /></RSLT>");
    GameRun run(sending("at 700 cute-pet 3 306\nat 1000 cute-pet 3 306\n", 1300));
    ASSERT_EQ(run.run(), HostExit::Playing);
    ASSERT_EQ(server.requestsFor("pet/go_cute_pet").size(), 3u);
    const auto stages = observerTexts(run, "cute-pet");
    const std::vector<std::string> pictures = [&] {
        std::vector<std::string> out;
        for (const std::string& s : stages)
            if (s.find("picture") != std::string::npos)
                out.push_back(s);
        return out;
    }();
    EXPECT_EQ(pictures, (std::vector<std::string>{"cute pet: success picture", "cute pet: failure picture",
                                                  "cute pet: failure picture"}));
    // The tired pet's box (title text 529).
    EXPECT_TRUE(seenLine(run, "message box: Recharge the pet's HP"));
}

TEST_F(HostCutePetTest, ADroppedTransferClearsTheBusyMarkAndTheNextPetGoesThrough)
{
    // The first request's connection closes without an answer: the window plays the failure
    // picture and closes; the special-order mark is cleared, so the second send is answered.
    server.setFault("pet/go_cute_pet", testserver::Fault::closedWithoutAnswer());
    GameRun run(sending("at 700 cute-pet 3 306\n", 1000));
    ASSERT_EQ(run.run(), HostExit::Playing);
    ASSERT_EQ(server.requestsFor("pet/go_cute_pet").size(), 2u);
    std::vector<std::string> pictures;
    for (const std::string& s : observerTexts(run, "cute-pet"))
        if (s.find("picture") != std::string::npos)
            pictures.push_back(s);
    EXPECT_EQ(pictures, (std::vector<std::string>{"cute pet: failure picture", "cute pet: success picture"}));
    EXPECT_EQ(server.requestsFor("order/create_cafe_order_special").size(), 1u) << "the answered send only";
}

} // namespace
