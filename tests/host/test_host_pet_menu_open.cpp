// The pet menu in the host's run of the sample cafe against the local game server over real
// HTTP: `pet N` opens the menu over the pet, kept on screen; the hungry cat_b 305 is fed from the
// storage the server holds; the cat 301 plays, rubbed by a drag to the win, which the server
// stamps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostPetMenuOpenTest : public hostplay::HostPlayTest {
protected:
    // The dump's rect of the first line holding `head`: x, y, width, height; false without one.
    bool rectOf(const std::string& head, double (&r)[4]) const
    {
        for (const std::string& line : printedLines()) {
            const std::size_t at = line.find("rect=(");
            if (line.find(head) != std::string::npos && at != std::string::npos)
                return std::sscanf(line.c_str() + at, "rect=(%lf,%lf,%lf,%lf", &r[0], &r[1], &r[2], &r[3]) == 4;
        }
        return false;
    }
};

TEST_F(HostPetMenuOpenTest, TheHungryPetsMenuOpensOnScreenAndFeedsItFromStorage)
{
    {
        GameRunOptions o = options(std::string(kToPlay) + "at 240 pet 305\n", 245);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_TRUE(printedLine("cafe-host: pet 305: its menu opens"));
        // The menu's centre stays in the band of x 250 to 550 and y 200 to 250.
        double r[4] = {};
        ASSERT_TRUE(rectOf("CSNGPetMenuWnd tag=", r));
        EXPECT_GE(r[0] + r[2] / 2, 250.0);
        EXPECT_LE(r[0] + r[2] / 2, 550.0);
        EXPECT_GE(r[1] + r[3] / 2, 200.0);
        EXPECT_LE(r[1] + r[3] / 2, 250.0);
    }
    printed.clear();
    GameRun run(options(std::string(kToPlay) + "at 240 pet 305\nat 250 press pet-menu-feed\n", 262));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto feeds = server.requestsFor("pet/feed_pet");
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].P.rfind("1001,305,", 0), 0u) << feeds[0].P;
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    const testserver::XmlRecord* pet = own->pet(305);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->number("S"), 1) << "digesting";
    // Its food, good 12, is the tool 9/31/1 of which the sample stores 5.
    EXPECT_EQ(own->stored(testserver::CafeItem{9, 31, 1}), 4);
}

TEST_F(HostPetMenuOpenTest, AnAdultPlaysARubbingGameToItsWinAndTheServerStampsIt)
{
    // The drawn kind of this run is a rubbing game: a drag over the backdrop rubs for 4 s.
    GameRunOptions o = options(std::string(kToPlay) + "at 300 pet 301\nat 310 press pet-menu-play\n"
                                                      "at 320 drag pet-game-rub 300 260 160\n",
                               600);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto plays = server.requestsFor("pet/play_pet");
    ASSERT_EQ(plays.size(), 1u) << "one report, at the win";
    EXPECT_EQ(plays[0].P.rfind("1001,301,", 0), 0u) << plays[0].P;
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    ASSERT_NE(own->pet(301), nullptr);
    EXPECT_GT(own->pet(301)->number("PT"), 0) << "the play is stamped";
    // The won game closes 2.2 s after its win and puts the pet back on the map.
    EXPECT_TRUE(printedLine("cafe-host: pet 301: its menu opens"));
}

} // namespace
