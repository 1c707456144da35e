// The board window and the write-post popup against the local game server: the notices of the
// first opening, the guest book at home and on a visit, writing with its refusals, the board tab,
// refresh, the chained opening during a time sale, notice links, and friend requests to writers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LoginFixture.h"

#include "app/AppApi.h"
#include "engine/input/TextField.h"
#include "guests/CZQAvataPhoto.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "social/VAZBoardWnd.h"
#include "social/VAZCreatePostWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// The player's cafe id. The tests expect it both as the book's cafe and as the writer's id in sent
// posts, while the account number 5001 serves only the login.
constexpr long kCafe = 1001;
using B = VAZBoardWnd;
using P = VAZCreatePostWnd;

// Logs in as cafe 1001 at level 10, builds the game windows and drives them by taps against the
// local server. Two links record what the board hands to other parts of the game: pushes for the
// messages sent to other cafes, chainSteps for the chained opening that moves on to the next
// window.
class BoardWindowTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here. Without this the code below would use a login that did not come about.
        if (HasFatalFailure())
            return;
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10});
        makeGameWindows();
        ASSERT_NE(board(), nullptr);
        ASSERT_NE(popup(), nullptr);
        // Keeps each push as cafe, kind and text id in the order sent, so a test can compare the
        // whole list and also notice one push too many.
        appApi().CZQGameLayer.fnGetRID.link([this](unsigned cafe, int kind, int textId) {
            pushes.push_back({static_cast<int>(cafe), kind, textId});
        });
        // Only a showing that is part of the chain counts. A hide, or a plain opening of that
        // window, leaves chainSteps alone.
        shopApi().VAZPendantUpgradeWnd.fnPendantUpgradeShow.link([this](bool show, bool chained) {
            if (show && chained)
                ++chainSteps;
        });
    }
    // The layer was given the bare pointer behind visited, so it lets go of the friend first. Then
    // the two references are dropped, while the login session they were made in still stands, and
    // the base class clears up last.
    void TearDown() override
    {
        layer->setFriend(nullptr);
        layer->setisFriendMap(false);
        visited = engine::RefPtr<CSNGFriend>();
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
    }

    static B* board() { return B::shared(); }
    static P* popup() { return P::shared(); }
    // Opens the board as a touch on the notice board does and waits for its first read.
    void open(const std::string& key)
    {
        // Counts the requests already made, so the wait is for a new one. When a test opens the
        // board a second time, before is 1 and the wait is for answer 2; answer 1 cannot satisfy
        // it.
        const std::size_t before = server.requestsFor(key).size();
        board()->setShow(true, false);
        ASSERT_TRUE(answered(key, before + 1)) << key;
    }
    // Taps any control of the board that should cause a request, the refresh button included, and
    // waits for one answer more than before. The ASSERT leaves only this helper, so after a
    // timeout the calling test still runs on with its own checks.
    void toTab(int radio, const std::string& key)
    {
        const std::size_t before = server.requestsFor(key).size();
        tapControl(board(), radio);
        ASSERT_TRUE(answered(key, before + 1)) << key;
    }
    // Counts list rows and not posts, so the notice row of a book is included. Gives 0 while the
    // page or its list has not been made.
    unsigned guestRows() const
    {
        VAZGuestBoardWnd* page = board()->guestPage();
        return page && page->list() ? page->list()->gettotalItemCount() : 0;
    }
    // Visits Jun's cafe as the game layer shows it.
    void visitJun()
    {
        // Call this before open: which page the board starts on and which cafe it asks for follow
        // from the friend set on the layer.
        auto* record = new FriendInfo();
        record->setCafeId(1002);
        record->setName("Jun");
        visited = engine::RefPtr<CSNGFriend>(CSNGFriend::Create(record));
        layer->setFriend(visited.get());
        layer->setisFriendMap(true);
    }
    // Writes a text in the popup and presses post.
    void write(const std::string& text)
    {
        // The popup must be closed on entry, since the text is entered through a fresh tap on the
        // write button. The tap on the text area is what gives the field the focus that
        // typeIntoFocused needs.
        tapControl(board(), B::kWrite);
        ASSERT_TRUE(popup()->isVisible());
        tapControl(popup(), P::kTextArea);
        ASSERT_TRUE(engine::TextField::typeIntoFocused(text));
        tapControl(popup(), P::kPost);
        // Two frames let the press take effect. No answer is awaited here because refused texts
        // send nothing; a test that expects a request waits for it itself.
        frames(2);
    }
    // Empty when no box is up. Otherwise it is a dump that is not narrowed to the box, so callers
    // look for a phrase in it and do not compare the whole string.
    std::string boxText() const { return box()->isVisible() ? engine::SceneDump::running() : std::string(); }
    // The count runs from the start of the recorded Java calls, so a test with several rounds
    // takes the difference before and after a tap.
    int urlOpenings() const
    {
        int n = 0;
        for (const auto& c : java->calls())
            n += c.method.name == "goUrlPage" ? 1 : 0;
        return n;
    }

    struct Push {
        int cafe, kind, text;
        // Lets whole vectors of pushes be compared in one EXPECT_EQ.
        bool operator==(const Push&) const = default;
    };
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<CSNGFriend> visited;
    std::vector<Push> pushes;
    int chainSteps = 0;
};

// --- opening and tabs -----------------------------------------------------------------------

TEST_F(BoardWindowTest, TheFirstOpeningAtHomeShowsTheNoticesNewestFirst)
{
    open("board/get_notice_list");
    // The request carries a single field, unlike the guest book, which also names the cafe.
    EXPECT_EQ(fields("board/get_notice_list"), std::vector<std::string>{"1"});
    EXPECT_TRUE(board()->isVisible());
    EXPECT_EQ(board()->getBoardTap(), BOARD_TAP_NOTICE);
    // The size is asserted before the elements are read, because an index past the end of a vector
    // is undefined.
    ASSERT_EQ(board()->notices().size(), 2u);
    EXPECT_EQ(board()->notices()[0].title, "Winter event");
    EXPECT_EQ(board()->notices()[1].title, "Server maintenance");
    ASSERT_NE(board()->noticePage(), nullptr);
    EXPECT_TRUE(board()->noticePage()->isVisible());
    // The winter notice is 50000 s old at the server's clock.
    ASSERT_NE(board()->WndAtIndex(B::kNoticeMark), nullptr);
    EXPECT_TRUE(board()->WndAtIndex(B::kNoticeMark)->isVisible());
    EXPECT_FALSE(board()->WndAtIndex(B::kRefresh)->isVisible()) << "no refresh on the notices";
    EXPECT_FALSE(board()->WndAtIndex(B::kWrite)->isVisible());
}

TEST_F(BoardWindowTest, TheOwnGuestBookListsEveryPostAndANoticeRow)
{
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    // First the cafe whose book is read, then 1 for the own book. On a visit the second field is
    // 0, as the test at Jun's cafe shows.
    EXPECT_EQ(fields("post/get_posts"), (std::vector<std::string>{"1001", "1"}));
    const auto& book = board()->guestBook();
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book[0].text, "Welcome to our cafe");
    EXPECT_EQ(book[2].name, "Hana");
    // The owner gets to read Hana's secret post. The same kind of post is left out when a visitor
    // asks.
    EXPECT_TRUE(book[2].secret);
    EXPECT_EQ(board()->getGuestBoardNotice(), "Welcome to our cafe");
    // Three posts and one row for the notice make four rows.
    EXPECT_EQ(guestRows(), 4u);
    EXPECT_TRUE(board()->guestPage()->noticeBoxShown());
}

// The avatar portraits a frame holds (each fill must reuse the one it made).
std::vector<const CZQAvataPhoto*> portraitsIn(CZQBaseSpriteWnd* frame)
{
    // A null frame gives an empty list, so a missing frame shows up as a wrong count and not as a
    // crash.
    std::vector<const CZQAvataPhoto*> out;
    if (frame)
        for (engine::Node* child : frame->getChildren())
            if (const auto* photo = dynamic_cast<const CZQAvataPhoto*>(child))
                out.push_back(photo);
    return out;
}

TEST_F(BoardWindowTest, EachPostShowsItsWritersPortraitAndTheNoticeBoxTheOwners)
{
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    VAZGuestBoardWnd* page = board()->guestPage();
    ASSERT_NE(page, nullptr);
    // The second pass looks at the same page after it was filled again. A fill that added a
    // portrait without reusing the old one would then give 2 per frame.
    for (int fill = 0; fill < 2; ++fill) {
        SCOPED_TRACE(fill == 0 ? "first fill" : "filled again");
        std::size_t drawn = 0;
        for (CZQBaseSpriteWnd* slot : page->list()->getSlots()) {
            auto* row = dynamic_cast<VAZGuestBoardItemWnd*>(slot);
            // Slots that are no guest book row, or carry post id 0, show no post and so have no
            // writer to draw.
            if (!row || !row->postId())
                continue;
            // A row has two layouts, each with its own portrait frame. Looking in the frame of the
            // other layout would miss the portrait.
            const auto photos = portraitsIn(row->WndAtIndex(row->layoutA() ? VAZGuestBoardItemWnd::kPortraitA
                                                                            : VAZGuestBoardItemWnd::kPortraitB));
            EXPECT_EQ(photos.size(), 1u);
            ++drawn;
        }
        // Guards the loop itself: if the skip above passed over too many slots, the portrait
        // checks would hold without having looked at a post.
        EXPECT_EQ(drawn, board()->guestBook().size());
        ASSERT_TRUE(page->noticeBoxShown());
        EXPECT_EQ(portraitsIn(page->WndAtIndex(VAZGuestBoardWnd::kOwnerFrame)).size(), 1u);
        page->fnGuestBoardAction(true);
    }
}

TEST_F(BoardWindowTest, OnAFriendsCafeOnlyTheGuestBookOpensWithoutOthersSecrets)
{
    // The visit has to be in place before the opening, which is why the wait below is for the
    // guest book and not for the notices.
    visitJun();
    open("post/get_posts");
    EXPECT_EQ(fields("post/get_posts"), (std::vector<std::string>{"1002", "0"}));
    EXPECT_EQ(board()->getBoardTap(), BOARD_TAP_GUEST);
    EXPECT_FALSE(board()->WndAtIndex(B::kTabBoard)->isVisible());
    EXPECT_FALSE(board()->WndAtIndex(B::kTabNotice)->isVisible());
    // Jun's own post; Hana's secret one is not the visitor's to read.
    ASSERT_EQ(board()->guestBook().size(), 1u);
    EXPECT_EQ(board()->guestBook()[0].writer, 1002u);
    EXPECT_EQ(guestRows(), 1u);
}

TEST_F(BoardWindowTest, TheBoardTabListsItsPagesAndAPostReloadsIt)
{
    open("board/get_notice_list");
    toTab(B::kTabBoard, "board/get_board_list");
    EXPECT_EQ(fields("board/get_board_list"), (std::vector<std::string>{"1001", "0", "1"}));
    EXPECT_TRUE(board()->boardPosts().empty());
    EXPECT_TRUE(board()->paging().end) << "Result 0: nothing after";
    write("hi there");
    // Answer 1 came from choosing the tab, answer 2 is the reload that the accepted post sets off.
    // Only after it may the list be read.
    ASSERT_TRUE(answered("board/get_board_list", 2));
    EXPECT_EQ(fields("board/create_board"), (std::vector<std::string>{"1001", "hi there"}));
    ASSERT_EQ(board()->boardPosts().size(), 1u);
    EXPECT_EQ(board()->boardPosts()[0].text, "hi there");
    EXPECT_EQ(board()->boardPosts()[0].writer, 1001u);
    EXPECT_TRUE(board()->boardPage()->isVisible());
    EXPECT_TRUE(server.requestsFor("board/get_bs_board_list").empty()) << "the forum is another tab";
}

TEST_F(BoardWindowTest, RefreshReloadsEvenWhileGreyAndTurnsBackAfterTenSeconds)
{
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    // The grey button still takes presses: toTab waits for a further request each time, so one
    // load by the tab and two by refresh make the 3 counted below.
    toTab(B::kRefresh, "post/get_posts");
    EXPECT_TRUE(board()->refreshGrey());
    toTab(B::kRefresh, "post/get_posts");
    EXPECT_EQ(server.requestsFor("post/get_posts").size(), 3u);
    // The test counts 40 frames to a second. 360 frames are 9 s, and the 90 that follow bring it
    // to 11.25 s, past the ten seconds. The time starts anew with the second press, otherwise the
    // button could already be back at the first check.
    frames(9 * 40);
    EXPECT_TRUE(board()->refreshGrey()) << "9 s after the last press";
    frames(2 * 40 + 10);
    EXPECT_FALSE(board()->refreshGrey());
}

TEST_F(BoardWindowTest, AChainedOpeningDuringATimeSaleGoesStraightOn)
{
    CZQTimer::getShareLocalizaion()->setisFront(true);
    board()->setShow(true, true);
    frames(5);
    // The flag sits on a shared object, so it is put back before the checks and does not outlast
    // this test.
    CZQTimer::getShareLocalizaion()->setisFront(false);
    EXPECT_FALSE(board()->isVisible());
    EXPECT_EQ(chainSteps, 1);
    // The board steps aside before it asks for anything, so the sale costs no notice request.
    EXPECT_TRUE(server.requestsFor("board/get_notice_list").empty());
}

// --- notices --------------------------------------------------------------------------------

TEST_F(BoardWindowTest, NoticeRowsOpenOnlyWebAddresses)
{
    struct Case {
        const char* link;
        int opened;
    };
    const Case cases[] = {{"https://example.org/n", 1}, {"javascript:alert(1)", 0}, {"file:///sdcard/x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        server.setAnswer("board/get_notice_list", std::string("<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">"
                                                              "<NT C=\"1\" R=\"1699000000\" T=\"t\" L=\"") +
                                                      c.link + "\"/></RSLT>");
        // The board is still showing from the round before. Hiding it makes the next open a real
        // opening that reads the newly set answer.
        board()->setShow(false, false);
        const int before = urlOpenings();
        open("board/get_notice_list");
        VAZNotipyBBSWnd* page = board()->noticePage();
        ASSERT_NE(page, nullptr);
        // front() on an empty list is undefined, so the test stops here if the notice made no row.
        ASSERT_FALSE(page->list()->getSlots().empty());
        tap(page->list()->getSlots().front());
        EXPECT_EQ(urlOpenings() - before, c.opened);
    }
}

// The title colour of notice row k, as its label draws it.
engine::Color3B titleColour(VAZNotipyBBSWnd* page, int k)
{
    // Rows are found by their own index because a slot's place in the list need not match it. The
    // colour is read from the label's drawn child, which is what the player sees. If no row fits,
    // the test is marked as failed and a default colour returned, so the other rows are still
    // checked.
    for (CZQBaseSpriteWnd* slot : page->list()->getSlots())
        if (auto* row = dynamic_cast<VAZNotyBBSItemWnd*>(slot); row && row->getCurrentIndex() == k)
            if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(row->WndAtIndex(VAZNotyBBSItemWnd::kTitle)))
                if (engine::Node* drawn = l->getChildByTag(WND_TAG_IMAGE))
                    return drawn->getColor();
    ADD_FAILURE() << "no notice row " << k;
    return {};
}

TEST_F(BoardWindowTest, NoticeTitlesTakeTheirCategorysColourOrTheLayouts)
{
    // Newest first: categories 2, 3, 1, 4.
    server.setAnswer("board/get_notice_list", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">"
                                              "<NT C=\"4\" R=\"1699000000\" T=\"d\"/><NT C=\"1\" R=\"1699100000\" T=\"c\"/>"
                                              "<NT C=\"3\" R=\"1699200000\" T=\"b\"/><NT C=\"2\" R=\"1699300000\" T=\"a\"/></RSLT>");
    open("board/get_notice_list");
    VAZNotipyBBSWnd* page = board()->noticePage();
    ASSERT_NE(page, nullptr);
    // The colour the layout gives the title. Category 4 has none of its own and must show this
    // one.
    const engine::Color3B layout{90, 70, 50};
    EXPECT_EQ(titleColour(page, 0), (engine::Color3B{160, 240, 75}));
    EXPECT_EQ(titleColour(page, 1), (engine::Color3B{247, 204, 101}));
    EXPECT_EQ(titleColour(page, 2), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(titleColour(page, 3), layout);
    // A category-4 notice on the row that showed a green one.
    server.setAnswer("board/get_notice_list", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">"
                                              "<NT C=\"4\" R=\"1699300000\" T=\"e\"/></RSLT>");
    board()->setShow(false, false);
    open("board/get_notice_list");
    // Row 0 was green for category 2 before. The layout's colour has to be set again on a refill,
    // or the reused row would stay green.
    EXPECT_EQ(titleColour(page, 0), layout);
}

// --- writing --------------------------------------------------------------------------------

TEST_F(BoardWindowTest, APostInTheOwnBookIsSentAndTheReloadedBookShowsIt)
{
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    tapControl(board(), B::kWrite);
    EXPECT_FALSE(popup()->WndAtIndex(P::kSecret)->isVisible()) << "no secret in the own book";
    // write() presses the write button itself, so the popup opened for the look at the secret box
    // is closed first.
    tapControl(popup(), P::kClose);
    write("hello");
    ASSERT_TRUE(answered("post/get_posts", 2));
    // The book's cafe, the writer's cafe, the text and the secret mark. In the own book the first
    // two are equal.
    EXPECT_EQ(fields("post/create_post"), (std::vector<std::string>{"1001", "1001", "hello", "0"}));
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_FALSE(board()->guestBook().empty());
    EXPECT_EQ(board()->guestBook()[0].text, "hello");
    // Writing in the own book tells nobody; the visit test below shows the push that goes to
    // another owner.
    EXPECT_TRUE(pushes.empty());
}

TEST_F(BoardWindowTest, ALostOrRefusedPostKeepsThePopupAndTheRetryGoesThrough)
{
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    struct Case {
        const char* what;
        std::function<void()> fail;
    } cases[] = {
        {.what = "lost", .fail = [this] { server.setFault("post/create_post", testserver::Fault::closedWithoutAnswer()); }},
        {.what = "Result 0", .fail = [this] { answerWith("post/create_post", 0); }},
        {.what = "Result -1", .fail = [this] { answerWith("post/create_post", -1); }},
    };
    // Total of create_post requests over all rounds. It rises by exactly one per round, so a
    // client that sent a failed post again by itself would be noticed.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t books = server.requestsFor("post/get_posts").size();
        c.fail();
        write("hello");
        EXPECT_EQ(server.requestsFor("post/create_post").size(), ++sent);
        EXPECT_TRUE(popup()->isVisible()) << "the text waits for another try";
        EXPECT_EQ(server.requestsFor("post/get_posts").size(), books) << "no reload after a failed post";
        EXPECT_TRUE(board()->guestBook().empty() || board()->guestBook()[0].text != "hello");
        // The failure set for this round must be gone before the next one, or the last write could
        // not succeed.
        server.clearFaults();
        server.clearAnswers();
        tapControl(popup(), P::kClose);
        frames(2);
    }
    // The fourth request, after three failed ones. The book must then show exactly "hello", so
    // text left over from the earlier tries would show as well.
    write("hello");
    ASSERT_TRUE(answered("post/create_post", sent + 1));
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_FALSE(board()->guestBook().empty());
    EXPECT_EQ(board()->guestBook()[0].text, "hello");
}

TEST_F(BoardWindowTest, ASecretPostInAFriendsBookReachesItsOwner)
{
    visitJun();
    open("post/get_posts");
    // The steps of write() are spelled out here because the secret box has to be tapped while the
    // popup is open, before post is pressed.
    tapControl(board(), B::kWrite);
    ASSERT_TRUE(popup()->WndAtIndex(P::kSecret)->isVisible());
    tapControl(popup(), P::kSecret);
    EXPECT_TRUE(popup()->getSecret());
    tapControl(popup(), P::kTextArea);
    ASSERT_TRUE(engine::TextField::typeIntoFocused("psst"));
    tapControl(popup(), P::kPost);
    ASSERT_TRUE(answered("post/get_posts", 2));
    EXPECT_EQ(fields("post/create_post"), (std::vector<std::string>{"1002", "1001", "psst", "1"}));
    // One push to Jun, the owner of the book. It is compared as a whole list, so a second push
    // would fail.
    EXPECT_EQ(pushes, (std::vector<Push>{{1002, 11, 9141}}));
    // Looks at what the server stored for Jun, not only at what the client shows: the writer is
    // 1001 and the secret mark is set.
    auto jun = server.cafeState(1002);
    ASSERT_TRUE(jun.has_value());
    ASSERT_FALSE(jun->guestPosts.empty());
    EXPECT_EQ(jun->guestPosts[0].number("SCID"), 1001);
    EXPECT_EQ(jun->guestPosts[0].number("SE"), 1);
    // The writer reads the own secret post back, marked.
    ASSERT_FALSE(board()->guestBook().empty());
    EXPECT_TRUE(board()->guestBook()[0].secret);
}

TEST_F(BoardWindowTest, RefusedTextsSendNothing)
{
    std::string hangul101;
    // One Hangul syllable takes three bytes in UTF-8, so this text has 101 characters in 303
    // bytes.
    for (int i = 0; i < 101; ++i)
        hangul101 += "\xEA\xB0\x80";
    struct Case {
        const char* what;
        std::string text;
        int textId;
    };
    const Case cases[] = {
        {.what = "a comma", .text = "hi, you", .textId = 12073},
        {.what = "< before &", .text = "a<b&c", .textId = 12074},
        {.what = "101 Hangul syllables", .text = hangul101, .textId = 12079},
    };
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.text);
        EXPECT_TRUE(boxShows(text(c.textId)));
        // The message box has to be answered before the popup or the board can be tapped for the
        // next text.
        answerBox(false);
        if (popup()->isVisible())
            tapControl(popup(), P::kClose);
    }
    // Checked once after all three texts, so a request from any of the rounds fails it.
    EXPECT_TRUE(server.requestsFor("post/create_post").empty());
}

TEST_F(BoardWindowTest, TextsAtTheLimitAndSpacesArePosted)
{
    std::string hangul100;
    for (int i = 0; i < 100; ++i)
        hangul100 += "\xEA\xB0\x80";
    // The first text has 300 bytes and the second 100, yet both pass: the limit is on characters,
    // not bytes. Spaces alone count as a text.
    const std::string cases[] = {hangul100, std::string(100, 'a'), "   "};
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    std::size_t sent = 0;
    for (const std::string& c : cases) {
        SCOPED_TRACE(c.size());
        write(c);
        ASSERT_TRUE(answered("post/create_post", ++sent));
        // Requests are counted from 0, so the answer numbered sent belongs to request sent - 1.
        // Field 2 is the text, which must arrive unchanged.
        EXPECT_EQ(fields("post/create_post", sent - 1).at(2), c);
    }
}

// --- friend requests ------------------------------------------------------------------------

TEST_F(BoardWindowTest, ARefusedFriendRequestHidesTheWritersButton)
{
    open("board/get_notice_list");
    for (const int result : {-2, -3}) {
        SCOPED_TRACE(result);
        // Filled anew, the row shows the button again.
        if (result == -3)
            toTab(B::kTabBoard, "board/get_board_list");
        toTab(B::kTabGuest, "post/get_posts");
        VAZGuestBoardItemWnd* hanasRow = nullptr;
        for (CZQBaseSpriteWnd* slot : board()->guestPage()->list()->getSlots())
            if (auto* row = dynamic_cast<VAZGuestBoardItemWnd*>(slot); row && row->shownPost() && row->shownPost()->writer == 1003)
                hanasRow = row;
        ASSERT_NE(hanasRow, nullptr);
        CZQBaseSpriteWnd* button = hanasRow->WndAtIndex(VAZGuestBoardItemWnd::kFriendB);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        const std::size_t asked = server.requestsFor("friend/reqeust_friend").size();
        server.setAnswer("friend/reqeust_friend",
                         "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"{{timestamp}}\"><Friend/></RSLT>");
        board()->fnRequestFriend(hanasRow->shownPost(), "test");
        ASSERT_TRUE(answered("friend/reqeust_friend", asked + 1));
        frames(2);
        EXPECT_FALSE(button->isVisible()) << "the refused writer's button stays hidden";
        // Each refusal has its own message: -2 speaks of too many requests, -3 of the 99 friends.
        EXPECT_NE(boxText().find(result == -2 ? "too many friend requests" : "99 friends"), std::string::npos) << boxText();
        EXPECT_TRUE(pushes.empty());
        // Takes the first message away, so boxText() in the second round can only find the new
        // one.
        box()->setVisible(false);
    }
}

TEST_F(BoardWindowTest, NoFriendRequestWithNinetyNineFriends)
{
    open("board/get_notice_list");
    toTab(B::kTabGuest, "post/get_posts");
    const tagBOARDMESSAGE* hana = nullptr;
    for (const tagBOARDMESSAGE& p : board()->guestBook())
        if (p.writer == 1003)
            hana = &p;
    ASSERT_NE(hana, nullptr);
    CSNGFriendMgr* friends = user->getFriendMgr();
    ASSERT_NE(friends, nullptr);
    // 99 is the first count that blocks a request and 98 the last that lets one through; both
    // sides of the limit are tried with the same writer.
    friends->setTotalFriends(99);
    board()->fnRequestFriend(hana, "test");
    // Gives a request that should not be there ten frames to reach the server before its absence
    // is checked.
    frames(10);
    EXPECT_TRUE(server.requestsFor("friend/reqeust_friend").empty());
    friends->setTotalFriends(98);
    // The server holds Hana as a friend already; this test is about the client's count.
    server.setAnswer("friend/reqeust_friend", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Friend/></RSLT>");
    board()->fnRequestFriend(hana, "test");
    ASSERT_TRUE(answered("friend/reqeust_friend"));
    EXPECT_EQ(fields("friend/reqeust_friend"), (std::vector<std::string>{"1001", "1003"}));
    // Only an accepted request pushes to the writer; the refused ones above leave the list empty.
    EXPECT_EQ(pushes, (std::vector<Push>{{1003, 20, 9161}}));
    EXPECT_TRUE(friends->isReqFriend(1003));
}

} // namespace
