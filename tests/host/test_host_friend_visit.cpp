// A visit of Jun's cafe from his row of the friend list in a host run against the local game
// server, the overlay on top: whose cafe, a neighbouring friend and today's favours; a favour on
// Jun's cat is sent, counted and kept by the server; the next arrow visits the next friend's cafe;
// home reloads the own favours; the favour Jun did on the own oven is collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

// The friends button opens the friend list; Jun's row follows the NPC friend's.
constexpr const char* kVisit = "at 240 open friends\n"
                               "at 320 press friends-row-2\n";
constexpr const char* kOnward = "at 500 press visit-next\n"
                                "at 700 home\n"
                                "at 800 touch 7003\n";  // the own oven Jun worked

class HostFriendVisitTest : public hostplay::HostPlayTest {
protected:
    // Whether a dumped line of the overlay shows the text.
    bool overlayShows(const std::string& text) const
    {
        bool inOverlay = false;
        std::size_t indent = 0;
        for (const std::string& l : hostplay::linesOf(printed)) {
            const std::size_t at = l.find_first_not_of(' ');
            if (l.find("CSNGFriendvisit") != std::string::npos) {
                inOverlay = true;
                indent = at;
                continue;
            }
            if (inOverlay && at <= indent)
                inOverlay = false;
            if (inOverlay && l.find("text=\"" + text + "\"") != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> sentP(const std::string& key) const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor(key))
            out.push_back(r.P);
        return out;
    }
};

TEST_F(HostFriendVisitTest, TheOverlayShowsJunAndNoFavourYetToday)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kVisit, 480);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(overlayShows("Jun"));
    EXPECT_TRUE(overlayShows("0/100"));
    EXPECT_TRUE(overlayShows("Hana")) << "the next arrow names the next friend";
}

// The first tap on the friend's map: its loading end let the map take touches.
constexpr const char* kFavour = "at 480 pet 401\n";

TEST_F(HostFriendVisitTest, AFavourOnJunsCatIsSentCountedAndKeptForJunsNextRead)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kVisit + kFavour, 560);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    // Jun's cafe, the pet kind, Jun's cat (sub-species 8), the own cafe, the cat's index.
    EXPECT_EQ(sentP("friend/do_favor_sys_obj"), (std::vector<std::string>{"1002,3,8,1001,401,0,0,0"}));
    EXPECT_TRUE(overlayShows("1/100"));
    const auto jun = server.cafeState(1002);
    ASSERT_TRUE(jun.has_value());
    EXPECT_EQ(jun->favorEntries.number("PC8"), 1001) << "the cat's favour is the player's now";
}

TEST_F(HostFriendVisitTest, TheNextArrowVisitsHanaHomeReloadsTheOwnFavoursAndTheOvensFavourIsCollected)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kVisit + kOnward, 900);
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto maps = sentP("cafe/get_cafe_map");
    EXPECT_NE(std::find(maps.begin(), maps.end(), "1003"), maps.end()) << "the next arrow visited 1003";
    // After Hana's cafe, home: the own favours.
    std::vector<std::string> reads;
    bool hana = false;
    for (const auto& r : server.requests()) {
        hana = hana || (r.key == "cafe/get_cafe_map" && r.P == "1003");
        if (hana && r.key == "friend/get_favors")
            reads.push_back(r.P);
    }
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back(), "1001");
    EXPECT_EQ(sentP("friend/done_favor_sys_obj"), (std::vector<std::string>{"1001,0,8,1002,7003"}));
}

} // namespace
