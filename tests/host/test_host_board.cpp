// The board, the guest books and the rankings in a host run of the sample cafe against the local
// game server: the notice board opens the board on the notices; the guest-book tab reads the own
// book; a post is typed and sent and the reloaded book shows it; in Jun's cafe a secret post goes
// into Jun's book; the board tab lists the board; the ranking board opens the rankings, and two
// taps on a row visit that cafe.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

constexpr const char* kBoardScript = "at 240 touch -1026\n"        // the notice board
                                     "at 300 press board-tab-guest\n"
                                     "at 340 press board-write\n"
                                     "at 350 press post-text\n"
                                     "at 355 type hello\n"
                                     "at 360 press post-send\n"
                                     "at 420 press board-tab-board\n"
                                     "at 460 press board-close\n"
                                     "at 480 visit 1002\n"
                                     "at 580 touch -1026\n"        // Jun's notice board: his guest book
                                     "at 640 press board-write\n"
                                     "at 650 press post-secret\n"
                                     "at 655 press post-text\n"
                                     "at 660 type psst\n"
                                     "at 665 press post-send\n";

class HostBoardTest : public hostplay::HostPlayTest {};

TEST_F(HostBoardTest, TheNoticeBoardOpensOnTheNoticesWithTheirDates)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 240 touch -1026\n", 300);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    ASSERT_EQ(server.requestsFor("board/get_notice_list").size(), 2u) << "the login's read, then the board's";
    std::vector<std::string> rows;
    for (const std::string& l : hostplay::linesOf(printed))
        if (l.find("Winter event") != std::string::npos || l.find("Server maintenance") != std::string::npos ||
            l.find("2023-11-") != std::string::npos)
            rows.push_back(l);
    ASSERT_EQ(rows.size(), 4u) << "two titles and two dates";
    EXPECT_NE(rows[0].find("Winter event"), std::string::npos) << "newest first";
    EXPECT_NE(rows[2].find("Server maintenance"), std::string::npos);
}

TEST_F(HostBoardTest, NoticesTheOwnBookAPostTheBoardAndASecretPostInAFriendsBook)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kBoardScript, 740);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    ASSERT_FALSE(server.requestsFor("board/get_notice_list").empty()) << "opened on the notices";
    const auto reads = server.requestsFor("post/get_posts");
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(reads.front().P, "1001,1");
    const auto posts = server.requestsFor("post/create_post");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].P, "1001,1001,hello,0");
    const auto own = server.cafeState(1001);
    ASSERT_TRUE(own);
    ASSERT_FALSE(own->guestPosts.empty());
    EXPECT_EQ(own->guestPosts.front().text("TX"), "aGVsbG8=");
    // The book read again after the post, before the board tab.
    std::vector<std::string> order;
    for (const auto& r : server.requests())
        if (r.key == "post/create_post" || r.key == "post/get_posts" || r.key == "board/get_board_list")
            order.push_back(r.key + " " + r.P);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "post/get_posts 1001,1");
    EXPECT_EQ(order[1], "post/create_post 1001,1001,hello,0");
    EXPECT_EQ(order[2], "post/get_posts 1001,1");
    EXPECT_EQ(order[3], "board/get_board_list 1001,0,1");

    // The secret post in Jun's book.
    EXPECT_EQ(posts[1].P, "1002,1001,psst,1");
    const auto jun = server.cafeState(1002);
    ASSERT_TRUE(jun);
    ASSERT_FALSE(jun->guestPosts.empty());
    EXPECT_EQ(jun->guestPosts.front().number("SCID"), 1001);
    EXPECT_EQ(jun->guestPosts.front().number("SE"), 1);
    EXPECT_EQ(reads.back().P, "1002,0");
}

TEST_F(HostBoardTest, TheRankingBoardOpensTheRankingsAndTwoTapsOnARowVisit)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 240 touch 6990\n"
                                                                 "at 300 press rank-row-2\n"
                                                                 "at 320 press rank-row-2\n",
                               460);
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto ranks = server.requestsFor("ranking/get_weekly_rank_cafe_exp");
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].P, "1001,0,0,0");
    // Row 2 of the sample is Jun's cafe.
    const auto infos = server.requestsFor("friend/get_friend_info");
    ASSERT_FALSE(infos.empty()) << "the second tap visits";
    EXPECT_EQ(infos.front().P, "1002");
    const auto maps = server.requestsFor("cafe/get_cafe_map");
    EXPECT_TRUE(std::any_of(maps.begin(), maps.end(), [](const auto& r) { return r.P == "1002"; }));
}

} // namespace
