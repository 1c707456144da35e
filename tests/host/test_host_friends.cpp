// The friends window and a visit in a host run of the sample cafe against the local game server:
// the HUD's friends button opens the friend list (friend/get_friends), the received tab loads
// the requests received, and a visit of Jun's cafe (1002) sends its reads in order, loads his
// favours and shows his cafe with his landmark's favour; the way home reloads the own favours;
// back home, tab 0 shows the friend count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

constexpr const char* kScript = "at 240 open friends\n"
                                "at 300 press friends-tab-3\n"
                                "at 360 press friends-close\n"
                                "at 380 visit 1002\n"
                                "at 480 touch -1029\n" // Jun's landmark (74): the day's favour
                                "at 500 home\n"
                                "at 520 open friends\n" // back on the tab it was left on
                                "at 560 press friends-tab-0\n";

const std::vector<std::string> kVisitReads = {
    "cafe/get_cafe_map",     "pet/get_pets",        "incafe_objs/get_incafe_objs", "incafe_objs/get_landmark_objs",
    "cafe/get_tile_wall",    "outcafe_objs/get_outcafe_objs", "friend/get_favors", "friend/get_friend_info",
};

class HostFriendsTest : public hostplay::HostPlayTest {};

TEST_F(HostFriendsTest, TheFriendListTheReceivedTabAndAVisitOfAFriendsCafe)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kScript, 620);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto lists = server.requestsFor("friend/get_friends");
    ASSERT_FALSE(lists.empty()) << "the HUD's button opened the window";
    EXPECT_EQ(lists.front().P, "1001");
    const auto received = server.requestsFor("friend/get_followers");
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().P, "1001,1");

    // The visit's reads, for 1002, in their order.
    std::vector<std::string> visit;
    for (const auto& r : server.requests())
        if (r.P == "1002" && std::find(kVisitReads.begin(), kVisitReads.end(), r.key) != kVisitReads.end())
            visit.push_back(r.key);
    EXPECT_EQ(visit, kVisitReads);
    EXPECT_TRUE(std::find(printed.begin(), printed.end(), "cafe-host: visit 1002: the friend's cafe loads") != printed.end());
    EXPECT_TRUE(std::find(printed.begin(), printed.end(),
                          "cafe-host: home: the friend's view shown, the own view hidden") != printed.end());

    // The landmark favour: sent once, Jun's cafe in the player's done list, which the reload at
    // home reads.
    const auto favour = server.requestsFor("friend/do_favor_landmark");
    ASSERT_EQ(favour.size(), 1u);
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    EXPECT_TRUE(std::any_of(state->favors.asked.begin(), state->favors.asked.end(),
                            [](const auto& r) { return r.number("CID") == 1002; }));
    // After the favour: the own favour lists, then the own landmark favours.
    std::vector<std::string> after;
    bool done = false;
    for (const auto& r : server.requests()) {
        if (done && (r.key == "friend/get_favors" || r.key == "friend/get_favor_landmark"))
            after.push_back(r.key + " " + r.P);
        done = done || r.key == "friend/do_favor_landmark";
    }
    EXPECT_EQ(after, (std::vector<std::string>{"friend/get_favors 1001", "friend/get_favor_landmark 1001"}));

    // At the end, the friend list's page label: Jun and Hana after the NPC friend.
    bool label = false;
    for (const std::string& l : hostplay::linesOf(printed))
        label = label || l.find("text=\"Friends 3\"") != std::string::npos;
    EXPECT_TRUE(label) << "the page label shows the friend count";
}

// Whether the dump's landmark (type 74) carries its heart balloon; none without a landmark.
bool landmarkHeart(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t indent = lines[i].find("CSNGCatInnerLandMarkObj ");
        if (indent == std::string::npos || lines[i].find(" T=74 ") == std::string::npos)
            continue;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].find_first_not_of(' ') > indent; ++j)
            if (lines[j].find("landmark_baloon_heart") != std::string::npos)
                return true;
    }
    return false;
}

// On Jun's map his landmark shows the heart while the day's favour is open; the tap does the
// favour and the heart goes.
TEST_F(HostFriendsTest, TheFriendsLandmarkShowsItsHeartUntilTheFavourIsDone)
{
    struct Case {
        const char* what;
        const char* tap;
        bool heart;
        std::size_t favours;
    } cases[] = {
        {.what = "before the tap", .tap = "", .heart = true, .favours = 0},
        {.what = "after the tap", .tap = "at 330 touch -1029\n", .heart = false, .favours = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printed.clear();
        const std::size_t before = server.requestsFor("friend/do_favor_landmark").size();
        GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 240 visit 1002\n" + c.tap, 420);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_EQ(landmarkHeart(hostplay::linesOf(printed)), c.heart);
        EXPECT_EQ(server.requestsFor("friend/do_favor_landmark").size() - before, c.favours);
    }
}

} // namespace
