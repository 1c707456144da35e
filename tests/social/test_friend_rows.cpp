// The friends window's rows against the local game server: what a row shows, and the friendship
// requests behind its buttons (delete, cancel, answer a request, the best friend).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LoginFixture.h"

#include "app/AppApi.h"
#include "engine/render/LabelTTF.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "social/CSNGNewFriendScrollItemWnd.h"
#include "social/CSNGNewFriendWnd.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// The player's own cafe. hold() stages server state under this id, and it is the first field of
// the request payloads checked below, such as "1001,1002".
constexpr long kCafe = 1001;
// A friendship made 23 hours ago.
constexpr long long kYoung = logintest::kNow - 23 * 3600;
// 3 * 86400 = 259200 seconds before kNow. SetUp puts the same kNow into the client's timer, so a
// row's age doesn't depend on the clock of the machine that runs the tests.
constexpr long long kOld = logintest::kNow - 3 * 86400;
using W = CSNGNewFriendWnd;
using R = CSNGNewFriendScrollItemWnd;

// Fixture for one logged-in player and the friends window. A test stages its rows with hold()
// first and then calls open(), because the window fills its list from the server's
// friend/get_friends answer.
class FriendRowsTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal failure inside LoginTest::SetUp() returns from that function only, so it has to
        // be checked here before the code below uses what the login prepared.
        if (HasFatalFailure())
            return;
        // The shared instance is dropped before and after a test, so nothing it holds carries over
        // from one test to the next.
        CZQFavorInfoAdmin::destroyShared();
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10});
        makeGameWindows();
        ASSERT_NE(window(), nullptr);
        if (CZQBaseSpriteWnd* backdrop = ctrl->getWnd(WndSlot::MessageBG))
            backdrop->setVisible(false);
        // The rows' CT times are counted back from this value: by this clock a kYoung row is 82800
        // seconds old and a kOld row 259200.
        CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(logintest::kNow);
        // Records the cafe id of a requested visit, so a test can tell both that a tap asked for
        // one and where it led.
        socialApi().CSNGNewFriendWnd.MoveFriendMap.link([this](long cafe) { visits.push_back(cafe); });
    }
    void TearDown() override
    {
        CZQFavorInfoAdmin::destroyShared();
        // Gives up the fixture's reference to the player before the base class takes the login
        // down, so this member doesn't keep the user alive beyond it.
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
    }

    static W* window() { return W::shared(); }
    CSNGFriendMgr* friends() const { return user->getFriendMgr(); }
    // Builds a friend entry as the server stores it. The name is the same in each row, so tests
    // tell rows apart by cafe id; a title of 0 is the one shown as "No Title".
    static testserver::XmlRecord row(int cafe, long long since, int title = 0)
    {
        testserver::XmlRecord r;
        r.set("CID", std::int64_t{cafe});
        r.set("FT", std::int64_t{1});
        r.set("CL", std::int64_t{5});
        r.set("CT", std::int64_t{since});
        r.set("CMT", std::int64_t{title});
        r.set("FN", std::string("SnVu"));
        return r;
    }
    // Replaces the three lists and leaves the rest of the cafe's state as it was. A list that is
    // left out becomes empty and isn't kept from before, so one call must name everything a test
    // needs.
    void hold(std::vector<testserver::XmlRecord> friendRows, std::vector<testserver::XmlRecord> sent = {},
              std::vector<testserver::XmlRecord> received = {})
    {
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->friends = std::move(friendRows);
        state->requestsSent = std::move(sent);
        state->requestsReceived = std::move(received);
        server.setCafeState(kCafe, *state);
    }
    void open()
    {
        // Counting first and waiting for one more request makes the wait hold for this opening,
        // even if the same key was already asked earlier in the test.
        const std::size_t before = server.requestsFor("friend/get_friends").size();
        window()->setshow_Friends(true);
        ASSERT_TRUE(answered("friend/get_friends", before + 1));
    }
    // The sent and received tabs both load through friend/get_followers, so a second tab change
    // must wait for a second request and not be satisfied by the first.
    void tab(int button)
    {
        const std::size_t before = server.requestsFor("friend/get_followers").size();
        tapControl(window(), button);
        ASSERT_TRUE(answered("friend/get_followers", before + 1));
    }
    // The row bound to a cafe's entry; null when none is.
    static R* rowOf(int cafe)
    {
        CZQScrollWnd_Optimization* list = window()->getFriendList();
        if (!list)
            return nullptr;
        // Slots are filtered by type, by visibility and by having a friend before the cafe id is
        // read; an unbound slot would otherwise be dereferenced as null.
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* r = dynamic_cast<R*>(slot);
                r && r->isVisible() && r->getFriend() && r->getFriend()->getFriendInfo()->getCafeId() == cafe)
                return r;
        return nullptr;
    }
    // A null row or a missing control also counts as not shown. A false result therefore proves
    // little unless the row itself was checked first, as the tests do with ASSERT_NE.
    static bool shown(R* r, int index)
    {
        CZQBaseSpriteWnd* w = r ? r->WndAtIndex(index) : nullptr;
        return w && w->isVisible();
    }
    std::size_t sent(const char* key) const { return server.requestsFor(key).size(); }

    engine::RefPtr<CSNGUser> user;
    std::vector<long> visits;
};

TEST_F(FriendRowsTest, ARowShowsItsFriendAndATapVisitsUnlessDeleteModeIsOn)
{
    hold({row(1002, kOld)});
    open();
    R* jun = rowOf(1002);
    ASSERT_NE(jun, nullptr);
    EXPECT_TRUE(shown(jun, R::kName));
    EXPECT_TRUE(shown(jun, R::kPortraitFrame));
    EXPECT_FALSE(shown(jun, R::kNpcPortrait));
    EXPECT_TRUE(shown(jun, R::kFriendsGroup));
    EXPECT_FALSE(shown(jun, R::kDelete));
    ASSERT_NE(jun->getTitleBadge().label, nullptr);
    EXPECT_EQ(jun->getTitleBadge().label->getString(), "No Title");
    // hold() staged cafe 1002 alone, yet the list also carries cafe 1, the NPC friend.
    R* npc = rowOf(1);
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(shown(npc, R::kNpcPortrait));
    EXPECT_FALSE(shown(npc, R::kLoginLabel));

    tapControl(jun, R::kTouch);
    EXPECT_EQ(visits, (std::vector<long>{1002}));
    tapControl(window(), W::kEditToggle);
    ASSERT_TRUE(window()->isDeleteMode());
    jun = rowOf(1002);
    ASSERT_NE(jun, nullptr);
    // The test calls the row's own switch directly. The same call brings up the delete button on a
    // friend's row and leaves it hidden on the NPC's.
    jun->setting_MinusBtn(true);
    EXPECT_TRUE(shown(jun, R::kDelete));
    npc->setting_MinusBtn(true);
    EXPECT_FALSE(shown(npc, R::kDelete)) << "the NPC friend is never deleted";
    tapControl(jun, R::kTouch);
    EXPECT_EQ(visits.size(), 1u) << "no visit in delete mode";
}

// Cafe 1002 is staged both as a friend and as a sent request, with the same young date, so the two
// ways to friend/delete_friend can be compared: the age stops the first and not the second.
TEST_F(FriendRowsTest, AYoungFriendshipStaysOnTheListButASentRequestIsCancelledAtOnce)
{
    hold({row(1002, kYoung)}, {row(1002, kYoung)});
    open();
    // Set by hand to a number unlike the row count. If the cancel wrongly took off a friend, the
    // last check would read 6.
    friends()->setTotalFriends(7);
    tapControl(window(), W::kEditToggle);
    R* jun = rowOf(1002);
    ASSERT_NE(jun, nullptr);
    jun->setting_MinusBtn(true);
    tapControl(jun, R::kDelete);
    ASSERT_TRUE(boxShows(text(R::kTextAskDelete)));
    answerBox(true);
    EXPECT_TRUE(boxShows(text(R::kTextTooNew)));
    answerBox(true);
    // Gives a wrongly sent request time to reach the server; checked at once, a count of zero
    // would prove nothing.
    frames(5);
    EXPECT_EQ(sent("friend/delete_friend"), 0u);

    tab(W::kTabSent);
    jun = rowOf(1002);
    ASSERT_NE(jun, nullptr);
    tapControl(jun, R::kCancel);
    ASSERT_TRUE(answered("friend/delete_friend"));
    EXPECT_EQ(server.requestsFor("friend/delete_friend")[0].P, "1001,1002");
    EXPECT_TRUE(window()->getSelectArray().empty()) << "the request left the tab";
    EXPECT_EQ(friends()->getTotalFriends(), 7) << "a cancelled request was no friend";
}

TEST_F(FriendRowsTest, NoAcceptingAtNinetyNineFriendsButRefusingGoes)
{
    hold({}, {}, {row(1004, kOld)});
    open();
    // The total is set by hand, with no friends staged, so it is this counter and not the length
    // of the list that blocks accepting.
    friends()->setTotalFriends(99);
    layer->setFriendFollow(true);
    tab(W::kTabReceived);
    R* asker = rowOf(1004);
    ASSERT_NE(asker, nullptr);
    EXPECT_TRUE(shown(asker, R::kReceivedGroup));
    tapControl(asker, R::kAccept);
    EXPECT_TRUE(boxShows(text(R::kTextFull)));
    answerBox(true);
    frames(5);
    EXPECT_EQ(sent("friend/accept_friend"), 0u);

    // The blocked accept left the asker in place, so the same row serves again. Unlike accepting
    // at the limit, refusing asks for confirmation and then sends.
    tapControl(asker, R::kRefuse);
    ASSERT_TRUE(boxShows(text(R::kTextRefuseBody)));
    answerBox(true);
    ASSERT_TRUE(answered("friend/accept_friend"));
    // Player, asker, then 1, which is what a refusal sends.
    EXPECT_EQ(server.requestsFor("friend/accept_friend")[0].P, "1001,1004,1");
    EXPECT_EQ(friends()->getTotalFriends(), 99) << "a refusal makes no friend";
}

TEST_F(FriendRowsTest, TheBestFriendNeedsATitleAndTheBestFriendsButtonClearsTheChoice)
{
    // The two friends differ in cafe id and title only: 1002 has title 0 and is turned down, 1003
    // has title 2 and may be chosen.
    hold({row(1002, kOld), row(1003, kOld, 2)});
    open();
    R* untitled = rowOf(1002);
    ASSERT_NE(untitled, nullptr);
    tapControl(untitled, R::kBestFriend);
    EXPECT_TRUE(boxShows(text(R::kTextNoTitle)));
    answerBox(true);
    frames(5);
    EXPECT_EQ(sent("friend/set_best_friend"), 0u);

    R* titled = rowOf(1003);
    ASSERT_NE(titled, nullptr);
    tapControl(titled, R::kBestFriend);
    ASSERT_TRUE(boxShows(text(R::kTextBestChoose)));
    answerBox(true);
    ASSERT_TRUE(answered("friend/set_best_friend"));
    EXPECT_EQ(server.requestsFor("friend/set_best_friend")[0].P, "1001,1003");
    EXPECT_EQ(user->getUserData()->getBFCafeID(), 1003u) << "the answer's BF";

    // Now that 1003 is the best friend, the same button on the same row offers to clear the
    // choice, and the request carries 0 in place of a cafe id.
    tapControl(titled, R::kBestFriend);
    ASSERT_TRUE(boxShows(text(R::kTextBestClear)));
    answerBox(true);
    ASSERT_TRUE(answered("friend/set_best_friend", 2));
    EXPECT_EQ(server.requestsFor("friend/set_best_friend")[1].P, "1001,0");
    EXPECT_EQ(user->getUserData()->getBFCafeID(), 0u);
}

// A cancel or a refusal whose answer is lost, Result 0 or Result -1 leaves its row and the friend
// count as they were; the next press goes through.
TEST_F(FriendRowsTest, AFailedCancelOrRefusalKeepsItsRowAndTheRetryGoesThrough)
{
    // One way for a request to go wrong. When lost is true no answer is sent, and result is
    // ignored.
    struct Failure {
        const char* what;
        bool lost;
        int result;
    };
    const Failure failures[] = {{"lost", true, 0}, {"Result 0", false, 0}, {"Result -1", false, -1}};
    const auto failWith = [this](const char* key, const Failure& f) {
        // Wipes the previous round's setup first; otherwise the closed connection of the "lost"
        // round would still apply in the "Result 0" round.
        server.clearFaults();
        server.clearAnswers();
        if (f.lost)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(key, "<RSLT Result=\"" + std::to_string(f.result) +
                                      "\" timestamp=\"1700000000\"><Friend/></RSLT>");
    };

    hold({}, {row(1002, kYoung)}, {row(1004, kOld)});
    open();
    friends()->setTotalFriends(7);
    layer->setFriendFollow(true);
    tab(W::kTabSent);
    // Runs on across the rounds: the failures are requests 1 to 3 and the retry is request 4.
    std::size_t n = 0;
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::string("cancel, ") + f.what);
        failWith("friend/delete_friend", f);
        R* jun = rowOf(1002);
        ASSERT_NE(jun, nullptr);
        tapControl(jun, R::kCancel);
        ASSERT_TRUE(answered("friend/delete_friend", ++n));
        frames(5);
        EXPECT_NE(rowOf(1002), nullptr) << "the request stays on the tab";
        EXPECT_EQ(window()->getSelectArray().size(), 1u);
        EXPECT_EQ(friends()->getTotalFriends(), 7);
    }
    // With faults and canned answers gone, the test server handles the retry by its own rules and
    // the request can succeed.
    server.clearFaults();
    server.clearAnswers();
    tapControl(rowOf(1002), R::kCancel);
    ASSERT_TRUE(answered("friend/delete_friend", ++n));
    frames(5);
    EXPECT_TRUE(window()->getSelectArray().empty()) << "the request left the tab";

    tab(W::kTabReceived);
    // Refusals go to another endpoint, whose count starts from zero.
    n = 0;
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::string("refusal, ") + f.what);
        failWith("friend/accept_friend", f);
        R* asker = rowOf(1004);
        ASSERT_NE(asker, nullptr);
        tapControl(asker, R::kRefuse);
        ASSERT_TRUE(boxShows(text(R::kTextRefuseBody)));
        answerBox(true);
        ASSERT_TRUE(answered("friend/accept_friend", ++n));
        frames(5);
        EXPECT_NE(rowOf(1004), nullptr) << "the asker stays on the tab";
        EXPECT_EQ(window()->getSelectArray().size(), 1u);
    }
    server.clearFaults();
    server.clearAnswers();
    tapControl(rowOf(1004), R::kRefuse);
    ASSERT_TRUE(boxShows(text(R::kTextRefuseBody)));
    answerBox(true);
    ASSERT_TRUE(answered("friend/accept_friend", ++n));
    frames(5);
    EXPECT_TRUE(window()->getSelectArray().empty()) << "the asker left the tab";
    EXPECT_EQ(friends()->getTotalFriends(), 7) << "a refusal makes no friend";
}

} // namespace
