// The stories in the played game: a login whose CF3 leaves a cafe story and a pet story due. The
// cafe story opens after the first entry and is cleared with the server; paging it to its end plays
// the pet story that fell due meanwhile; the mailbox then plays the pet story and brings its pet;
// the album stand opens the album, whose replay plays a seen story again. A restart on the same
// server reads the states back from CF3.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostStoriesTest : public hostplay::HostPlayTest {
protected:
    void SetUp() override
    {
        HostPlayTest::SetUp();
        // Stories 1, 4, 5, 6 and 7 seen: the cafe story 2 (its prerequisite 1 seen) and the pet
        // story 3 are due at the sample's level 14.
        server.seedCafe(1001);
        auto state = server.cafeState(1001);
        ASSERT_TRUE(state.has_value());
        state->stories.set("C1", std::int64_t{0b1111001});
        server.setCafeState(1001, *state);
    }
};

TEST_F(HostStoriesTest, DueStoriesPlayThePetComesAndTheAlbumReplaysAndARestartReadsTheStates)
{
    const std::filesystem::path device = std::filesystem::temp_directory_path() / ("cafe-host-stories-" + std::to_string(::getpid()));
    std::filesystem::remove_all(device);
    // Guest 21's entry at frame 343 looks for a due story.
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                       "at 420 press story-next\n"
                                       "at 440 press story-text\n"
                                       "at 480 press story-text\n"
                                       "at 520 touch 7023\n"
                                       "at 560 press story-next\n"
                                       "at 570 press story-next\n"
                                       "at 580 press story-next\n"
                                       "at 590 press story-next\n"
                                       "at 600 press story-text\n"
                                       "at 700 touch 7028\n"
                                       "at 740 press album-replay-2\n",
                                   800);
        o.writableDir = device.string();
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        const std::vector<std::string> story = observerTexts(run, "story");
        const std::vector<std::string> expected = {
            // The cafe story, two pages, the boy's portrait with his face.
            "story window: index=9858 NPC story=2 page=1/2 portraits=NPC_boy+face",
            "story window: index=9858 NPC story=2 page=2/2 portraits=NPC_boy+face",
            // Its end: the pet story, due once story 2 was cleared, arrives by the mailbox.
            "story window: index=9858 NPC story=3 page=1/1 portraits=story_mailbox_a",
            "story window closed",
            // The mailbox: the pet story's five pages.
            "story window: index=9858 NPC story=3 page=1/5 portraits=story_pet_rabbit_a",
            "story window: index=9858 NPC story=3 page=2/5 portraits=story_pet_rabbit_a,NPC_grandma+face",
            "story window: index=9858 NPC story=3 page=3/5 portraits=story_pet_rabbit_a",
            "story window: index=9858 NPC story=3 page=4/5 portraits=story_pet_rabbit_a,NPC_grandma+face",
            "story window: index=9858 NPC story=3 page=5/5 portraits=story_pet_rabbit_a",
            "story window closed",
            // The replay from the album.
            "story window: index=9858 NPC story=2 page=1/2 portraits=NPC_boy+face",
        };
        EXPECT_EQ(story, expected);
        const auto sets = server.requestsFor("cafe/set_story");
        std::vector<std::string> sent;
        for (const auto& r : sets)
            sent.push_back(r.P);
        EXPECT_EQ(sent, (std::vector<std::string>{"1001,2,1", "1001,3,0", "1001,3,1"})) << "the replay clears nothing";
        EXPECT_TRUE(printedLine("> CSNGNpcStoryWnd::recive_set_story 200"));
        // The album opened on the story it was given, the cafe story's tab.
        const std::vector<std::string> album = observerTexts(run, "album");
        ASSERT_FALSE(album.empty());
        EXPECT_EQ(album.front(), "album: index=9859 Album_new tab=0 spread=1/1 slots=3");
        // Level 8's pet, the rabbit, stands at the mailbox to be carried in.
        EXPECT_TRUE(printedLine("pet=1 kind=301 tile=(18,18)"));
        EXPECT_TRUE(printedLine("texture=\"Data/Effect/eff_album.png\"")) << "the stand's new-story mark";
    }
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->stories.number("C1"), 0b1111111);
    EXPECT_EQ(held->stories.number("R1"), 0b100);
    printed.clear();
    server.clearRequests();
    // A restart reads every story as seen: the guest's entry plays none; the stand opens tab 1.
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 450 touch 7028\n", 480);
        o.writableDir = device.string();
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        const std::vector<std::string> story = observerTexts(run, "story");
        EXPECT_TRUE(story.empty()) << story.front();
        EXPECT_TRUE(server.requestsFor("cafe/set_story").empty());
        EXPECT_EQ(observerTexts(run, "album"), (std::vector<std::string>{"album: index=9859 Album_new tab=1 spread=1/1 slots=3"}));
    }
    std::filesystem::remove_all(device);
}

} // namespace
