// The village quests in the played game: a bread collected and one ordered count for line 1's
// first quest; its window pulses, completes with the server, the reward popup lists experience
// and both rewards, and its confirm opens the next quest; a restart on the same device and server
// starts the line at that next quest, from the login's CF4.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "HostPlayGround.h"

namespace {

class HostVillageQuestTest : public hostplay::HostPlayTest {
protected:
    // The dump's line of the village quest window.
    std::string questWindowLine() const
    {
        for (const std::string& line : printedLines())
            if (line.find("CSNGVillageQuestWnd") != std::string::npos && line.find("hidden") == std::string::npos)
                return line;
        return {};
    }
    std::size_t count(const std::string& text) const
    {
        std::size_t n = 0;
        for (const std::string& line : printedLines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(HostVillageQuestTest, BreadCompletesTheFirstQuestAndTheNextStartMeetsTheSecond)
{
    const std::filesystem::path device = std::filesystem::temp_directory_path() / ("cafe-host-village-quests-" + std::to_string(::getpid()));
    std::filesystem::remove_all(device);
    // The bread finished before the login is collected, a bread is ordered; then the window.
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                       "at 250 press product-icon\n"
                                       "at 300 machine order 4\n"
                                       "at 420 open quest 1\n",
                                   440);
        o.writableDir = device.string();
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_FALSE(server.requestsFor("system_objs/create_sys_objs_order").empty());
        const std::string window = questWindowLine();
        ASSERT_FALSE(window.empty()) << "the window is in the dump";
        EXPECT_NE(window.find("popup_quest quest=1-1 progress=1/1,1/1 complete=pulsing"), std::string::npos) << window;
    }
    printed.clear();
    // A restart: the counters come back from the device; the quest completes with the server.
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                       "at 200 open quest 1\n"
                                       "at 220 press quest-complete\n"
                                       "at 300 press reward-ok\n",
                                   330);
        o.writableDir = device.string();
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_TRUE(printedLine("village quest window: index=267 popup_quest quest=1-1 progress=1/1,1/1 complete=pulsing"));
        EXPECT_TRUE(printedLine("> press quest-complete (tap"));
        // Experience 40, then 150 gold and three flour.
        EXPECT_TRUE(printedLine("reward popup: index=268 popup_reward mode=1 items=40,150,3"));
        EXPECT_TRUE(printedLine("> press reward-ok (tap"));
        EXPECT_TRUE(printedLine("village quest window: index=267 popup_quest quest=1-2 progress="));
    }
    EXPECT_EQ(server.requestsFor("cafe/complete_quest").size(), 1u);
    ASSERT_FALSE(server.requestsFor("cafe/complete_quest").empty());
    EXPECT_EQ(server.requestsFor("cafe/complete_quest")[0].P, "1001,1,1");
    printed.clear();
    // The next start reads line 1 at quest 2 from the login record.
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 200 open quest 1\n", 220);
        o.writableDir = device.string();
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_TRUE(printedLine("village quest window: index=267 popup_quest quest=1-2 progress="));
        EXPECT_EQ(count("quest=1-1"), 0u);
    }
    std::filesystem::remove_all(device);
}

} // namespace
