// The guest book, board and notice records as the answers give them: looks, defaults, secret
// posts on a visit, the notice row, paging, repeated posts, the three-day mark, colours, the
// language ids and which notice links open.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "net/AnswerDocument.h"
#include "social/BoardPosts.h"

namespace {

constexpr uint32_t kPlayer = 1001;

struct Parsed {
    AnswerDocument doc;
    AnswerDocument::Node* root = nullptr;
    explicit Parsed(const std::string& xml)
    {
        EXPECT_TRUE(doc.parse(xml)) << xml;
        root = doc.top();
    }
};

// A guest book answer: the given PI elements and, when `notice` is set, a PN with that Base64 text.
std::string guestBook(const std::vector<std::string>& posts, const char* notice = nullptr)
{
    std::string xml = "<RSLT Result=\"1\" timestamp=\"1700000000\"><Posts NC=\"0\">";
    for (const std::string& p : posts)
        xml += p;
    xml += "</Posts>";
    if (notice)
        xml += std::string("<PN TX=\"") + notice + "\"/>";
    return xml + "</RSLT>";
}

TEST(GuestBookRead, ANoticeAddsOneEmptyRowAfterThePosts)
{
    struct Case {
        const char* what;
        int posts;
        const char* notice;
        std::size_t rows;
    };
    const Case cases[] = {
        {.what = "notice and three posts", .posts = 3, .notice = "aGVsbG8=", .rows = 4},
        {.what = "notice alone", .posts = 0, .notice = "aGVsbG8=", .rows = 1},
        {.what = "three posts, no notice", .posts = 3, .notice = nullptr, .rows = 3},
        {.what = "an empty notice text is no notice", .posts = 2, .notice = "", .rows = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> posts;
        for (int i = 1; i <= c.posts; ++i)
            posts.push_back("<PI ID=\"" + std::to_string(i) + "\" SCID=\"1002\" TX=\"aGk=\"/>");
        Parsed p(guestBook(posts, c.notice));
        const board::GuestBookRead read = board::readGuestBook(p.root, false, kPlayer);
        EXPECT_EQ(read.posts.size(), static_cast<std::size_t>(c.posts));
        EXPECT_EQ(board::guestRowCount(read.posts.size(), read.notice), c.rows);
    }
}

TEST(GuestBookRead, FieldsLooksAndDefaults)
{
    // SNM "Jun", TX "hello"; AI 3017 sets kind 22, 8001 names no kind, 1005 sets kind 20.
    Parsed p(guestBook({"<PI ID=\"7\" SCID=\"1002\" SNM=\"SnVu\" TX=\"aGVsbG8=\" CT=\"2023-11-14 10:00\" SE=\"1\" "
                        "AI=\"3017^8001^1005\"/>",
                        "<PI ID=\"8\" SCID=\"1003\"/>"},
                       "bm90aWNl"));
    const board::GuestBookRead read = board::readGuestBook(p.root, false, kPlayer);
    ASSERT_EQ(read.posts.size(), 2u);
    const tagBOARDMESSAGE& first = read.posts[0];
    EXPECT_EQ(first.id, 7u);
    EXPECT_EQ(first.writer, 1002u);
    EXPECT_EQ(first.name, "Jun");
    EXPECT_EQ(first.text, "hello");
    EXPECT_EQ(first.created, "2023-11-14 10:00");
    EXPECT_TRUE(first.secret);
    EXPECT_EQ(first.kinds, (std::array<int, 7>{20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(first.looks, (std::array<int, 7>{5, 2, 17, 2, 2, 2, 2}));
    const tagBOARDMESSAGE& second = read.posts[1];
    EXPECT_EQ(second.name, "No_Name");
    EXPECT_EQ(second.text, "");
    EXPECT_FALSE(second.secret);
    EXPECT_EQ(second.looks, (std::array<int, 7>{4, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(read.notice, "notice");
}

TEST(GuestBookRead, OnAFriendsCafeOnlyThePlayersOwnSecretPostsAreListed)
{
    const std::vector<std::string> posts = {
        "<PI ID=\"1\" SCID=\"1003\" SE=\"1\"/>",       // another visitor's secret
        "<PI ID=\"2\" SCID=\"1001\" SE=\"1\"/>",       // the player's own secret
        "<PI ID=\"3\" SCID=\"1003\" SE=\"0\"/>",
    };
    Parsed p(guestBook(posts));
    const board::GuestBookRead visiting = board::readGuestBook(p.root, true, kPlayer);
    ASSERT_EQ(visiting.posts.size(), 2u);
    EXPECT_EQ(visiting.posts[0].id, 2u);
    EXPECT_TRUE(visiting.posts[0].secret);
    EXPECT_EQ(visiting.posts[1].id, 3u);
    // The own book lists every secret post.
    EXPECT_EQ(board::readGuestBook(p.root, false, kPlayer).posts.size(), 3u);
}

TEST(GuestBookRead, TheNewPostFlagFollowsNcAndNeedsAPostsNode)
{
    Parsed one("<RSLT><Posts NC=\"1\"/></RSLT>");
    EXPECT_EQ(board::readGuestBook(one.root, false, kPlayer).newPosts, std::optional<bool>(true));
    Parsed two("<RSLT><Posts NC=\"2\"/></RSLT>");
    EXPECT_EQ(board::readGuestBook(two.root, false, kPlayer).newPosts, std::optional<bool>(false));
    Parsed none("<RSLT><PN TX=\"aGk=\"/></RSLT>");
    const board::GuestBookRead read = board::readGuestBook(none.root, false, kPlayer);
    EXPECT_FALSE(read.newPosts.has_value());
    EXPECT_TRUE(read.posts.empty());
    EXPECT_EQ(read.notice, "hi");
}

TEST(BoardPaging, PagesFollowTheLastIdUntilTheListHoldsOverAHundred)
{
    struct Case {
        const char* what;
        board::Paging before;
        uint32_t lastId;
        std::size_t listed;
        bool asks;
        board::Paging after;
    };
    const Case cases[] = {
        {.what = "first page resets the end", .before = {.fresh = false, .end = true}, .lastId = 0, .listed = 150,
         .asks = true, .after = {.fresh = true, .end = false}},
        {.what = "100 listed: one more page", .before = {}, .lastId = 55, .listed = 100, .asks = true,
         .after = {.fresh = false, .end = false}},
        {.what = "101 listed: no more", .before = {}, .lastId = 55, .listed = 101, .asks = false,
         .after = {.fresh = false, .end = true}},
        {.what = "the end reached earlier", .before = {.fresh = true, .end = true}, .lastId = 55, .listed = 10,
         .asks = false, .after = {.fresh = false, .end = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board::Paging paging = c.before;
        EXPECT_EQ(board::wantsPage(paging, c.lastId, c.listed), c.asks);
        EXPECT_EQ(paging.fresh, c.after.fresh);
        EXPECT_EQ(paging.end, c.after.end);
    }
}

TEST(BoardPaging, APageAddsOnlyThePostsNotListedYet)
{
    std::vector<tagBOARDMESSAGE> list;
    Parsed first("<RSLT Result=\"1\"><BI IDX=\"30\" CID=\"1002\" NM=\"SnVu\" TX=\"aGk=\"/><BI IDX=\"29\" CID=\"1003\"/></RSLT>");
    EXPECT_EQ(board::appendPage(first.root, list), 2u);
    Parsed again("<RSLT Result=\"0\"><BI IDX=\"29\" CID=\"1003\"/><BI IDX=\"28\" CID=\"1001\"/></RSLT>");
    EXPECT_EQ(board::appendPage(again.root, list), 1u);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 30u);
    EXPECT_EQ(list[0].writer, 1002u);
    EXPECT_EQ(list[0].name, "Jun");
    EXPECT_EQ(list[0].text, "hi");
    EXPECT_EQ(list[1].id, 29u);
    EXPECT_EQ(list[2].id, 28u);
    EXPECT_EQ(list[2].name, "No_Name");
}

TEST(Notices, TheNewMarkCoversLessThanThreeDaysSigned)
{
    constexpr int64_t now = 1700000000;
    struct Case {
        const char* what;
        int64_t registered;
        bool fresh;
    };
    const Case cases[] = {
        {.what = "exactly three days old", .registered = now - 259200, .fresh = false},
        {.what = "one second younger", .registered = now - 259199, .fresh = true},
        {.what = "older", .registered = now - 400000, .fresh = false},
        {.what = "ahead of the clock", .registered = now + 60, .fresh = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board::isNewNotice(now, c.registered), c.fresh);
        Parsed p("<RSLT Result=\"1\" timestamp=\"" + std::to_string(now) + "\"><NT C=\"1\" R=\"" +
                 std::to_string(c.registered) + "\" T=\"t\" L=\"https://x\"/></RSLT>");
        std::vector<tagNOTICEINFO> list;
        EXPECT_EQ(board::readNotices(p.root, list), c.fresh);
        EXPECT_EQ(list.size(), 1u);
    }
}

TEST(Notices, ReadNewestFirstIntoAnEmptyListOnly)
{
    Parsed p("<RSLT Result=\"1\" timestamp=\"1700000000\">"
             "<NT C=\"2\" R=\"1699000000\" T=\"old\" L=\"http://a\"/>"
             "<NT C=\"3\" R=\"1699950000\" T=\"new\" L=\"https://b\"/>"
             "<NT C=\"1\" R=\"1699500000\" T=\"mid\"/></RSLT>");
    std::vector<tagNOTICEINFO> list;
    EXPECT_TRUE(board::readNotices(p.root, list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, "new");
    EXPECT_EQ(list[0].category, 3);
    EXPECT_EQ(list[0].link, "https://b");
    EXPECT_EQ(list[1].title, "mid");
    EXPECT_EQ(list[1].link, "");
    EXPECT_EQ(list[2].title, "old");
    EXPECT_EQ(list[2].registered, 1699000000);
    // A list that holds notices is not read again.
    EXPECT_FALSE(board::readNotices(p.root, list));
    EXPECT_EQ(list.size(), 3u);
}

TEST(Notices, TitleColourByCategory)
{
    EXPECT_EQ(board::titleColour(1), (board::Colour{255, 255, 255}));
    EXPECT_EQ(board::titleColour(2), (board::Colour{160, 240, 75}));
    EXPECT_EQ(board::titleColour(3), (board::Colour{247, 204, 101}));
    EXPECT_FALSE(board::titleColour(4).has_value());
    EXPECT_FALSE(board::titleColour(0).has_value());
}

TEST(Notices, DateIsTheLocalCalendarDay)
{
    std::tm day{};
    day.tm_year = 2023 - 1900;
    day.tm_mon = 10;
    day.tm_mday = 5;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    const std::time_t t = std::mktime(&day);
    EXPECT_EQ(board::noticeDate(static_cast<int64_t>(t)), "2023-11-5");
}

TEST(Notices, OnlyWebAddressesOpen)
{
    struct Case {
        const char* link;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/notice/1", true}, {"http://example.org", true}, {"HTTPS://example.org", true},
        {"javascript:alert(1)", false},         {"file:///data/x", false},    {"intent://x", false},
        {"", false},                             {"https://", false},          {" https://example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(board::openableLink(c.link), c.opens);
    }
}

TEST(BoardLanguage, IdsByLanguageNameAndOneForOthers)
{
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {{"Language_ko", 6}, {"Language_en", 1}, {"Language_zh", 5}, {"Language_tw", 3},
                          {"Language_vi", 4}, {"Language_in", 2}, {"Language_ja", 7}, {"Language_fa", 1},
                          {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board::languageId(c.name), c.id);
    }
}

} // namespace
