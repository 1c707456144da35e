// The obstacles as the local game server keeps them per cafe: seeded from the clearing read's
// answer file, marked by both clearing commands, and read back over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

// Sends clearing commands for single obstacles and compares the whole obstacle text afterwards,
// one character per obstacle, '1' for cleared. Each test first starts the server through start(),
// with or without a seed file, because the fixture does not start it by itself. The commands
// number obstacles from 1 while the text counts from 0, so obstacle n is character n - 1. Expected
// texts come from cleared(), and the held text is checked both through the read and in the
// server's state.
constexpr std::int64_t kClock = 1700000000;
constexpr const char* kList = "outcafe_objs/get_clearing_objs";
constexpr const char* kClear = "outcafe_objs/update_clearing_obj";
constexpr const char* kRibbon = "outcafe_objs/update_clearing_obj_with_ribbon";

// Obstacles 2 and 4 cleared; the text stops after 10 characters.
const std::string kShortSeed = R"(<RSLT Result="1" timestamp="{{timestamp}}"><ClearingInfo OBJS="0101000000" /></RSLT>)";

// Builds the expected text of 320 characters. The indexes must lie between 1 and 320: {2, 4} sets
// characters 1 and 3, while a 0 would point outside the string.
std::string cleared(const std::vector<int>& indexes)
{
    std::string objs(320, '0');
    for (int i : indexes)
        objs[static_cast<std::size_t>(i - 1)] = '1';
    return objs;
}

class CafeClearingTest : public servertest::ServerRepliesTest {
protected:
    void start(const std::string& seed)
    {
        std::vector<std::pair<std::string, std::string>> files = {{"ObjectData.csv", "type,subtype,spriteframe\n"}};
        // An empty seed means that no file is written at all, which is not the same as a file with
        // an empty text.
        if (!seed.empty())
            files.emplace_back("answers/outcafe_objs/get_clearing_objs.xml", seed);
        startServer(files, kClock);
    }
    std::string objs(const std::string& cafe = "1001")
    {
        const std::string answer = body(kList, cafe);
        // The helper returns a value, so a fatal ASSERT cannot be used here and a bad result is
        // only recorded.
        EXPECT_EQ(resultOf(answer), "1") << answer;
        return element(answer, "ClearingInfo").text("OBJS");
    }
};

TEST_F(CafeClearingTest, TheReadGivesTheHeldTextAtItsFullLength)
{
    start(kShortSeed);
    EXPECT_EQ(objs(), cleared({2, 4})) << "a short seed counts the rest as standing";
    // The held text itself is filled up to 320 characters, not just the answer made from it.
    EXPECT_EQ(held().clearing, cleared({2, 4}));
}

TEST_F(CafeClearingTest, WithoutASeedEveryObstacleStands)
{
    start("");
    EXPECT_EQ(objs(), cleared({}));
}

TEST_F(CafeClearingTest, BothCommandsClearAStandingObstacleOnce)
{
    start(kShortSeed);
    struct Step {
        const char* key;
        std::string p;
        std::string result;
    };
    // The steps run in order on one state: the second is refused only because the first cleared
    // obstacle 1. Both ends are tried, 1 and 320 accepted, 0 and 321 refused.
    const std::vector<Step> steps = {
        {kClear, "1001,1", "1"},
        {kClear, "1001,1", "-1"},   // cleared already
        {kRibbon, "1001,2", "-1"},  // cleared in the seed
        {kRibbon, "1001,320", "1"}, // the last index
        {kClear, "1001,0", "-1"},
        {kClear, "1001,321", "-1"},
        {kRibbon, "1001,-3", "-1"},
        {kClear, "1001", "-1"},     // no index
        {kClear, "1001,x", "-1"},
    };
    for (const Step& s : steps)
        EXPECT_EQ(resultOf(body(s.key, s.p)), s.result) << s.key << " [" << s.p << "]";
    // The seed's 2 and 4 plus the two accepted steps; no refused step left a mark.
    EXPECT_EQ(objs(), cleared({1, 2, 4, 320}));
    EXPECT_EQ(objs("2002"), cleared({2, 4})) << "another cafe starts from the seed file";
}

TEST_F(CafeClearingTest, ASuccessfulClearingAnswersItsReward)
{
    start(kShortSeed);
    const std::string answer = body(kClear, "1001,7");
    ASSERT_EQ(resultOf(answer), "1");
    EXPECT_EQ(element(answer, "ClearingReward").number("Index"), 7);
    const std::string ribbon = body(kRibbon, "1001,8");
    ASSERT_EQ(resultOf(ribbon), "1");
    EXPECT_EQ(element(ribbon, "ClearingReward").number("Index"), 8);
    // Obstacle 7 sits at character 6.
    EXPECT_TRUE(server->cafeState(1001)->clearing[6] == '1');
}

TEST_F(CafeClearingTest, ThePinnedAnswerWinsOverTheHeldText)
{
    start(kShortSeed);
    // The pinned answer is returned in place of running the command, so obstacle 9, character 8,
    // stays standing.
    server->setAnswer(kClear, R"(<RSLT Result="-6" timestamp="1"> </RSLT>)");
    EXPECT_EQ(resultOf(body(kClear, "1001,9")), "-6");
    EXPECT_EQ(objs()[8], '0') << "a pinned answer leaves the state alone";
}

} // namespace
