// The guest books the local game server keeps per cafe and the board and trading forum it keeps
// for every cafe: reads, posts, notices, deletes and the pages that end with Result 0.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

// In UTC this is 2023-11-14 22:13:20, which is where the CT text of a new post, cut to the minute,
// comes from.
constexpr std::int64_t kClock = 1700000000;

// Newest post first, with the new-post flag NC raised. The writers differ, 1002 for post 2 and
// 1003 for post 1, because the delete and notice tests turn on who wrote a post.
const std::string kBook = R"(<RSLT Result="1" timestamp="{{timestamp}}"><Posts NC="1">)"
                          R"(<PI ID="2" SCID="1002" SNM="SnVu" TX="TmljZSBwZXRz" SE="0" />)"
                          R"(<PI ID="1" SCID="1003" SNM="SGFuYQ==" TX="c2VjcmV0" SE="1" /></Posts>)"
                          R"(<PN TX="aGk=" /></RSLT>)";
// The cafe_id placeholder lets one answer stand for whichever cafe is asked for, so writer 1002
// gets a record of its own.
const std::string kPlayer = R"(<RSLT Result="1"><UD CID="{{cafe_id}}" NM="TWluYQ==" CL="14" /></RSLT>)";

class PostsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/post/get_posts.xml", kBook}, {"answers/cafe/get_cafe.xml", kPlayer}}, kClock);
    }
    // A visitor's read, which leaves the owner's new-post flag alone.
    std::vector<testserver::XmlRecord> posts(const std::string& cafe, const std::string& own = "0")
    {
        return testserver::readElements(body("post/get_posts", cafe + "," + own), "PI");
    }
    std::vector<std::int64_t> ids(const std::string& key, const std::string& last)
    {
        // Keeps the order of the reply, so at(0) on the result is the first row shown. A `last` of
        // "0" asks for the list from its start; the key chooses between the board and the trading
        // forum.
        std::vector<std::int64_t> out;
        for (const auto& r : testserver::readElements(body(key, "1001," + last + ",1"), "BI"))
            out.push_back(r.number("IDX"));
        return out;
    }
};

TEST_F(PostsTest, TheBookReadsAsSeededAndTheOwnersReadClearsTheNewFlag)
{
    const std::string visitor = body("post/get_posts", "1001,0");
    EXPECT_EQ(resultOf(visitor), "1");
    EXPECT_EQ(element(visitor, "Posts").number("NC"), 0) << "only the owner sees the flag";
    EXPECT_EQ(element(visitor, "PN").text("TX"), "aGk=");
    // These two equal requests must stay in this order: the first owner's read reports the flag
    // and lowers it, the second finds it lowered. The visitor's read before them must not have
    // lowered it.
    EXPECT_EQ(element(body("post/get_posts", "1001,1"), "Posts").number("NC"), 1);
    EXPECT_EQ(element(body("post/get_posts", "1001,1"), "Posts").number("NC"), 0);
    const std::string login = body("post/get_post_login_info", "1001,0");
    EXPECT_EQ(element(login, "PT2").attributes.size(), 0u);
    EXPECT_EQ(testserver::readElements(login, "PI").size(), 2u);
}

TEST_F(PostsTest, APostGoesFirstIntoTheOwnersBookOnly)
{
    body("cafe/get_cafe", "1002");  // the writer's record
    // The fields are the book's owner, the writer, the text and the secret mark, which come back
    // as SCID, TX and SE.
    ASSERT_EQ(resultOf(body("post/create_post", "1001,1002,hello,1")), "1");
    const auto book = posts("1001");
    // Fatal, because indexing an empty vector below would be undefined behaviour.
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book[0].number("SCID"), 1002);
    EXPECT_EQ(book[0].text("TX"), "aGVsbG8=");
    EXPECT_EQ(book[0].number("SE"), 1);
    // The new ID only has to lie above the highest seeded one, 2; its exact value is left open.
    EXPECT_GT(book[0].number("ID"), 2);
    EXPECT_EQ(book[0].text("CT"), "2023-11-14 22:13");
    EXPECT_EQ(posts("1005").size(), 2u) << "another cafe's book is its own seed";
    // Another writer raised the owner's flag.
    EXPECT_EQ(element(body("post/get_posts", "1001,1"), "Posts").number("NC"), 1);
}

TEST_F(PostsTest, RefusedPosts)
{
    // Each case spoils one part of a request that would otherwise be valid, such as
    // "1001,1002,hello,0".
    const struct {
        const char* what;
        const char* p;
    } cases[] = {
        {"secret 2", "1001,1002,hello,2"},
        {"no writer", "1001,0,hello,0"},
        {"empty text", "1001,1002,,0"},
        {"three fields", "1001,1002,hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body("post/create_post", c.p)), "-1");
    }
    EXPECT_EQ(posts("1001").size(), 2u);
}

TEST_F(PostsTest, NoticesAreTheOwnersOwnPostsAndClearWithZero)
{
    ASSERT_EQ(resultOf(body("post/create_post", "1001,1001,mine,0")), "1");
    // The ID is read back from the book, where the newest post stands first. On an empty book at()
    // throws, which fails the test instead of reading past the end.
    const std::int64_t mine = posts("1001").at(0).number("ID");
    EXPECT_EQ(resultOf(body("post/notice_post", "1001,2")), "-1") << "Jun's post";
    ASSERT_EQ(resultOf(body("post/notice_post", "1001," + std::to_string(mine))), "1");
    EXPECT_EQ(element(body("post/get_posts", "1001,1"), "PN").text("TX"), "bWluZQ==");
    ASSERT_EQ(resultOf(body("post/notice_post", "1001,0")), "1");
    // Clearing removes the PN element altogether; an empty one would fail here.
    EXPECT_TRUE(testserver::readElements(body("post/get_posts", "1001,1"), "PN").empty());
}

TEST_F(PostsTest, ADeleteNeedsThePostsWriter)
{
    ASSERT_EQ(posts("1001").size(), 2u);
    // The first field is the one asking for the delete, not the book's cafe: 1003 may not remove
    // post 2, while 1002 may, although the post lies in the book of 1001.
    EXPECT_EQ(resultOf(body("post/delete_post", "1003,2")), "-1");
    EXPECT_EQ(posts("1001").size(), 2u);
    ASSERT_EQ(resultOf(body("post/delete_post", "1002,2")), "1");
    const auto book = posts("1001");
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].number("ID"), 1);
    EXPECT_EQ(resultOf(body("post/delete_post", "1002,2")), "-1") << "gone";
}

TEST_F(PostsTest, BoardPagesFollowTheLastIdAndEndWithResultZero)
{
    EXPECT_EQ(resultOf(body("board/get_board_list", "1001,0,1")), "0") << "an empty board";
    // Twelve posts are one full page of ten and a rest of two. Result 1 on the first page means
    // more follow, and 0 marks the last page even though it has rows.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(resultOf(body("board/create_board", "1001,post" + std::to_string(i))), "1");
    const std::string first = body("board/get_board_list", "1001,0,1");
    EXPECT_EQ(resultOf(first), "1");
    const auto rows = testserver::readElements(first, "BI");
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].number("CID"), 1001);
    EXPECT_EQ(rows[0].text("NM"), "TWluYQ==");
    EXPECT_EQ(rows[0].text("TX"), "cG9zdDEx") << "newest first";
    // The next page starts after the last row shown. With post11 in rows[0], rows[9] is post2,
    // which leaves post1 and post0.
    const std::string after = body("board/get_board_list", "1001," + std::to_string(rows[9].number("IDX")) + ",1");
    EXPECT_EQ(resultOf(after), "0");
    EXPECT_EQ(testserver::readElements(after, "BI").size(), 2u);
    EXPECT_TRUE(ids("board/get_bs_board_list", "0").empty()) << "the forum is its own list";
}

TEST_F(PostsTest, BoardDeletesNameThePostOfTheirOwnList)
{
    ASSERT_EQ(resultOf(body("board/create_board", "1001,a")), "1");
    ASSERT_EQ(resultOf(body("board/create_bs_board", "1002,b")), "1");
    const std::int64_t boardPost = ids("board/get_board_list", "0").at(0);
    const std::int64_t tradePost = ids("board/get_bs_board_list", "0").at(0);
    // The IDs must differ although each post is the first of its list; otherwise the trading
    // post's ID could delete the board post in the next step.
    EXPECT_NE(boardPost, tradePost);
    EXPECT_EQ(resultOf(body("board/delete_board", std::to_string(tradePost))), "-1");
    ASSERT_EQ(resultOf(body("board/delete_bs_board", std::to_string(tradePost))), "1");
    EXPECT_TRUE(ids("board/get_bs_board_list", "0").empty());
    EXPECT_EQ(ids("board/get_board_list", "0").size(), 1u);
}

} // namespace
