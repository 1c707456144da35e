// The friends window's search tab and SNS rows against the local game server: typing a name,
// the found cafes, the friendship request from a result with its silent rules and the server's
// refusals, and linking an SNS friend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/LoginFixture.h"

#include "app/AppApi.h"
#include "engine/input/TextField.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserFacebookData.h"
#include "social/CSNGNewFriendFacebookWnd.h"
#include "social/CSNGNewFriendSearch.h"
#include "social/CSNGNewFriendWnd.h"
#include "social/CZQFavorInfoAdmin.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// The player's own cafe, expected as the first field of the requests checked here.
constexpr long kCafe = 1001;
using W = CSNGNewFriendWnd;
using S = CSNGNewFriendSearch;
using Row = CSNGNewFriendSearch_Slot;

// One FI row of a search answer.
std::string row(int cafe, const std::string& base64Name)
{
    // Only the cafe and the name vary; level and the other attributes are fixed. The name must
    // already be base64, as it goes into the attribute unescaped.
    return "<FI CID=\"" + std::to_string(cafe) + "\" FN=\"" + base64Name + "\" CL=\"7\" AI=\"1001\" FB=\"no_Id\" />";
}
// A language text with its one "%s" replaced.
std::string withName(std::string pattern, const std::string& name)
{
    const std::size_t at = pattern.find("%s");
    // A text without "%s" comes back unchanged, since replace() at npos would throw.
    return at == std::string::npos ? pattern : pattern.replace(at, 2, name);
}
// Wraps rows in a successful answer, for tests that must decide exactly which cafes a search
// returns.
std::string searchAnswer(const std::string& rows)
{
    return "<RSLT Result=\"1\" timestamp=\"1700000000\"><Friend>" + rows + "</Friend></RSLT>";
}

// Fixture that leaves the search tab open with the friend list already loaded. Helpers come in
// pairs: search() waits for the server, while typeAndSearch() and ask() don't, because several
// tests expect that nothing is sent.
class FriendSearchTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQFavorInfoAdmin::destroyShared();
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10});
        makeGameWindows();
        ASSERT_NE(window(), nullptr);
        // Stands in for the push call and keeps its arguments in order, for example {1005, 20,
        // 9161}: the cafe addressed, the kind and the text id.
        appApi().CZQGameLayer.fnGetRID.link([this](unsigned cafe, int kind, int textId) {
            pushes.emplace_back(static_cast<int>(cafe), kind, textId);
        });
        window()->setshow_Friends(true);
        // Waits for the friends before the search tab is used, since one of the request rules
        // depends on knowing who is a friend already.
        ASSERT_TRUE(answered("friend/get_friends"));
        tapControl(window(), W::kTabSearch);
        ASSERT_NE(panel(), nullptr);
        ASSERT_TRUE(panel()->isVisible());
    }
    void TearDown() override
    {
        // The SNS tests below put entries into the layer's list; it is emptied here while the
        // layer still exists, before the base class tears down.
        layer->getFacebookFriendInfo().clear();
        CZQFavorInfoAdmin::destroyShared();
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
    }

    static W* window() { return W::shared(); }
    // Null when the window is missing, so SetUp can assert on the panel without a crash.
    static S* panel() { return window() ? window()->getSearchPanel() : nullptr; }
    CSNGFriendMgr* friends() const { return user->getFriendMgr(); }
    // Cafe ids in the order the panel holds them, so comparisons also check the order.
    std::vector<int> results() const
    {
        std::vector<int> out;
        for (const auto& r : panel()->getResults())
            out.push_back(r->getCafeId());
        return out;
    }
    std::vector<int> sentList() const
    {
        std::vector<int> out;
        // An entry without info is reported as 0, which fails the comparison with a readable value
        // where a dereference would crash.
        for (const CSNGFriend* f : friends()->getFriendReqList())
            out.push_back(f->getFriendInfo() ? f->getFriendInfo()->getCafeId() : 0);
        return out;
    }
    // Types a name into the box and presses search.
    void typeAndSearch(const std::string& name)
    {
        // The tap has to come first: it gives the box the focus, and typeIntoFocused() writes to
        // the field that has it.
        tapControl(panel(), S::kInputBox);
        ASSERT_TRUE(engine::TextField::typeIntoFocused(name));
        tapControl(panel(), S::kSearch);
    }
    // For names that do reach the server. With a name the client holds back, the wait for one more
    // request would fail.
    void search(const std::string& name)
    {
        const std::size_t before = server.requestsFor("friend/search_friend").size();
        typeAndSearch(name);
        ASSERT_TRUE(answered("friend/search_friend", before + 1));
    }
    // Looks for the row that shows result k. The index is read from the row, because a slot's
    // place in the list need not equal the result it currently displays.
    Row* resultRow(int k) const
    {
        for (CZQBaseSpriteWnd* slot : panel()->getScrollWnd()->getSlots())
            if (auto* r = dynamic_cast<Row*>(slot); r && r->isVisible() && r->getShownIndex() == k)
                return r;
        return nullptr;
    }
    void ask(int k)
    {
        Row* r = resultRow(k);
        ASSERT_NE(r, nullptr) << "no row shows result " << k;
        tapControl(r, Row::kRequest);
    }
    // The key must keep this spelling, "reqeust"; with another one the count would stay at zero
    // and the checks for unsent requests would pass for the wrong reason.
    std::size_t requestsSent() const { return server.requestsFor("friend/reqeust_friend").size(); }

    engine::RefPtr<CSNGUser> user;
    std::vector<std::tuple<int, int, int>> pushes;
};

// --- searching ---------------------------------------------------------------------------------

TEST_F(FriendSearchTest, ANameFindsTheCafesThatHoldItAndShowsThemInsteadOfTheGuide)
{
    // Before the first search the guide picture is up, so its absence further down is an effect of
    // the search.
    EXPECT_TRUE(panel()->WndAtIndex(S::kNpcPicture)->isVisible());
    search("Min");
    EXPECT_EQ(fields("friend/search_friend"), (std::vector<std::string>{"1001", "Min"}));
    // Mina of the sample directory, no friend yet.
    EXPECT_EQ(results(), std::vector<int>{1005});
    EXPECT_TRUE(panel()->getScrollWnd()->isVisible());
    EXPECT_FALSE(panel()->WndAtIndex(S::kNpcPicture)->isVisible());
    EXPECT_FALSE(panel()->WndAtIndex(S::kEmpty)->isVisible());
    ASSERT_NE(resultRow(0), nullptr);
    EXPECT_EQ(resultRow(0)->label(Row::kName)->getString(), "Mina");
    EXPECT_EQ(resultRow(0)->label(Row::kLevel)->getString(), "14");
}

TEST_F(FriendSearchTest, ANameNoCafeHoldsShowsTheEmptyLabelAndTheGuide)
{
    search("Zed");
    EXPECT_TRUE(results().empty());
    EXPECT_FALSE(panel()->getScrollWnd()->isVisible());
    EXPECT_TRUE(panel()->WndAtIndex(S::kEmpty)->isVisible());
    EXPECT_TRUE(panel()->WndAtIndex(S::kNpcPicture)->isVisible());
    EXPECT_EQ(panel()->label(S::kNpcText)->getString(), text(245));
}

TEST_F(FriendSearchTest, EachTapOnTheBoxEmptiesItAndOpensTheKeyboard)
{
    tapControl(panel(), S::kInputBox);
    ASSERT_TRUE(engine::TextField::typeIntoFocused("Mi"));
    // The second tap comes with "Mi" already typed, so an empty box afterwards shows that the tap
    // cleared it.
    tapControl(panel(), S::kInputBox);
    ASSERT_NE(panel()->getSearch(), nullptr);
    EXPECT_EQ(panel()->getSearch()->getString(), "");
    EXPECT_TRUE(panel()->getSearch()->isAttachedWithIME());
}

TEST_F(FriendSearchTest, FormCharactersStayInsideTheTypedName)
{
    // In form encoding, "&" ends a field, "=" splits name from value, "+" reads as a space and "%"
    // starts an escape. The name arrives whole only if the client escapes these.
    search("a&b=c+d%");
    EXPECT_EQ(fields("friend/search_friend"), (std::vector<std::string>{"1001", "a&b=c+d%"}));
}

TEST_F(FriendSearchTest, ANameWithACommaSendsNothingAndShowsTheBox)
{
    // Payload fields are separated by commas, so "Mi,na" would arrive as two fields.
    // typeAndSearch() is used because there is no request to wait for.
    typeAndSearch("Mi,na");
    frames(5);
    EXPECT_TRUE(server.requestsFor("friend/search_friend").empty());
    EXPECT_TRUE(boxShows(text(12073)));
}

TEST_F(FriendSearchTest, ACafeListedTwiceGivesOneResult)
{
    // Cafe 1005 comes first and last. The repeat is dropped and the first place kept, so three
    // rows give 1005, 1006 and an item count of 2.
    server.setAnswer("friend/search_friend", searchAnswer(row(1005, "TWluYQ==") + row(1006, "QmVu") + row(1005, "TWluYQ==")));
    search("x");
    EXPECT_EQ(results(), (std::vector<int>{1005, 1006}));
    EXPECT_EQ(panel()->getScrollWnd()->gettotalItemCount(), 2u);
}

TEST_F(FriendSearchTest, ARefusedSearchLeavesTheListHiddenAndEmpty)
{
    // The first search fills the list, so the refused one has a result to remove.
    search("Min");
    answerWith("friend/search_friend", -1);
    search("Min");
    EXPECT_TRUE(results().empty());
    EXPECT_FALSE(panel()->getScrollWnd()->isVisible());
}

// --- asking from a result ----------------------------------------------------------------------

TEST_F(FriendSearchTest, AnAcceptedRequestMovesTheResultToTheSentTab)
{
    search("Min");
    ask(0);
    ASSERT_TRUE(answered("friend/reqeust_friend"));
    EXPECT_EQ(fields("friend/reqeust_friend"), (std::vector<std::string>{"1001", "1005"}));
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(sentList(), std::vector<int>{1005});
    EXPECT_EQ(pushes, (std::vector<std::tuple<int, int, int>>{{1005, 20, 9161}}));
    EXPECT_TRUE(window()->getFriendADDView());
    // The server lists the request on the sent tab.
    const std::size_t before = server.requestsFor("friend/get_followers").size();
    tapControl(window(), W::kTabSent);
    ASSERT_TRUE(answered("friend/get_followers", before + 1));
    std::vector<int> shown;
    for (const CSNGFriend* f : window()->getSelectArray())
        shown.push_back(f->getFriendInfo()->getCafeId());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 1005), shown.end());
}

// These refusals are silent: no request goes out and the result stays, unlike the friend limit,
// which shows a box and removes the result.
TEST_F(FriendSearchTest, TheRequestRulesSendNothingAndKeepTheResult)
{
    struct Case {
        const char* what;
        int cafe;
        // Puts the manager into the state the rule needs. A plain function pointer is enough since
        // the lambdas capture nothing.
        void (*prepare)(CSNGFriendMgr&);
    };
    const Case cases[] = {
        {.what = "the NPC friend", .cafe = 1, .prepare = [](CSNGFriendMgr&) {}},
        {.what = "a friend", .cafe = 1002, .prepare = [](CSNGFriendMgr&) {}},
        {.what = "already asked", .cafe = 1007, .prepare = [](CSNGFriendMgr& m) { m.fnFriendReqAdd_Array(1007); }},
        {.what = "asking the player",
         .cafe = 1008,
         .prepare =
             [](CSNGFriendMgr& m) {
                 auto* record = new FriendInfo();
                 record->setCafeId(1008);
                 engine::RefArray<CSNGFriend> follow;
                 follow.push_back(CSNGFriend::Create(record));
                 m.setFriendFollowList(follow);
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier preparations stay in force, as the manager is shared by the rounds; they don't
        // interfere because each case has its own cafe id.
        c.prepare(*friends());
        // The canned answer makes the case's cafe the single result, whatever the sample directory
        // holds, so the typed name doesn't matter.
        server.setAnswer("friend/search_friend", searchAnswer(row(c.cafe, "UGVw")));
        search("Pep");
        ask(0);
        frames(10);
        // The count covers the whole test, so it must still be zero in the last round.
        EXPECT_EQ(requestsSent(), 0u);
        EXPECT_EQ(results(), std::vector<int>{c.cafe});
    }
}

// The client applies the limit itself: at 99 no request leaves, but the box appears and the result
// goes as if the server had refused.
TEST_F(FriendSearchTest, At99FriendsTheBoxShowsAndTheResultLeavesWithoutASentEntry)
{
    search("Min");
    friends()->setTotalFriends(99);
    ask(0);
    frames(5);
    EXPECT_EQ(requestsSent(), 0u);
    EXPECT_TRUE(boxShows(text(248)));
    EXPECT_TRUE(boxShows(text(264)));
    EXPECT_TRUE(results().empty());
    EXPECT_TRUE(sentList().empty());
}

TEST_F(FriendSearchTest, ARefusedRequestShowsItsBoxAndLeavesThePanelWithoutASentEntry)
{
    struct Case {
        int result;
        std::string body; // what the box says besides its title
    };
    // Result -1 names the cafe asked, so its text is filled in with "Mina"; the others are fixed.
    // Result -3 uses text 264, the one also shown when the client stops at 99 friends.
    const Case cases[] = {
        {-1, withName(text(247), "Mina")},
        {-2, text(263)},
        {-3, text(264)},
        {-5, text(379)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Closes the previous round's box. Left open, it would still show the title, text 248, and
        // that check could pass without a new box.
        if (box()->isVisible())
            answerBox(true);
        // The refusal of the round before removed the result, so it has to be searched for again.
        search("Min");
        ASSERT_EQ(results(), std::vector<int>{1005});
        const std::size_t before = requestsSent();
        answerWith("friend/reqeust_friend", c.result);
        ask(0);
        ASSERT_TRUE(answered("friend/reqeust_friend", before + 1));
        EXPECT_TRUE(boxShows(text(248)));
        EXPECT_TRUE(boxShows(c.body));
        EXPECT_TRUE(results().empty());
        EXPECT_TRUE(sentList().empty());
        EXPECT_TRUE(pushes.empty());
    }
}

TEST_F(FriendSearchTest, ALostRequestKeepsTheResultToAskAgain)
{
    search("Min");
    // An HTTP 500 carries no verdict from the game. The result therefore stays, where a refusal
    // with a negative Result would remove it.
    server.setFault("friend/reqeust_friend", testserver::Fault::httpStatus(500));
    ask(0);
    ASSERT_TRUE(answered("friend/reqeust_friend"));
    EXPECT_EQ(results(), std::vector<int>{1005});
    EXPECT_TRUE(sentList().empty());
}

// --- SNS friends -------------------------------------------------------------------------------

class SnsFriendsTest : public FriendSearchTest {
protected:
    // The SNS tab with one SNS friend of a social id.
    void showSnsFriend(const std::string& id)
    {
        auto* entry = new UserFacebookData();
        entry->setFacebookId(id);
        entry->setFacebookName("Mina S");
        layer->getFacebookFriendInfo().push_back(entry);
        // Drops the reference that came from new, and must follow push_back: released earlier, the
        // entry could be freed before the list holds it.
        entry->release();
        layer->setisFacebookLogin(true);
        tapControl(window(), W::kSubSns);
    }
    CSNGNewFriendFacebookWnd* snsRow() const
    {
        // The helper above adds a single entry, so its row is the visible one with index 0.
        for (CZQBaseSpriteWnd* slot : window()->getSnsList()->getSlots())
            if (auto* r = dynamic_cast<CSNGNewFriendFacebookWnd*>(slot); r && r->isVisible() && r->getCurrentIndex() == 0)
                return r;
        return nullptr;
    }
};

TEST_F(SnsFriendsTest, LinkingSendsTheSocialIdAndThePushGoesToTheCafeTheServerNames)
{
    struct Case {
        const char* id;
        std::vector<std::tuple<int, int, int>> pushes;
    };
    const Case cases[] = {
        {"sns-1005", {{1005, 20, 9110}}},
        {"sns-nobody", {}}, // an answer without SNS
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both lists start empty in each round; a leftover entry would occupy index 0, and a
        // leftover push would spoil the second case, which expects none.
        layer->getFacebookFriendInfo().clear();
        pushes.clear();
        showSnsFriend(c.id);
        CSNGNewFriendFacebookWnd* r = snsRow();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->label(CSNGNewFriendFacebookWnd::kName)->getString(), "Mina S");
        ASSERT_TRUE(r->WndAtIndex(CSNGNewFriendFacebookWnd::kLink)->isVisible());
        const std::size_t before = server.requestsFor("friend/create_sns_friend").size();
        tapControl(r, CSNGNewFriendFacebookWnd::kLink);
        ASSERT_TRUE(answered("friend/create_sns_friend", before + 1));
        // The second argument is the request's zero-based index. before is 0 in the first round
        // and 1 in the second, which is the request just sent.
        EXPECT_EQ(fields("friend/create_sns_friend", before), (std::vector<std::string>{"1001", c.id}));
        EXPECT_EQ(pushes, c.pushes);
        // The button goes in both cases, even when the answer names no cafe and no push follows.
        EXPECT_FALSE(r->WndAtIndex(CSNGNewFriendFacebookWnd::kLink)->isVisible());
        // Leaves the SNS tab, so the next round's tap on it is a real change of tab.
        tapControl(window(), W::kSubSearch);
    }
}

TEST_F(SnsFriendsTest, AnIdWithACommaSendsNothingAndShowsTheBox)
{
    // The id is a payload field like a searched name, so a comma in it would split it in two.
    showSnsFriend("sns-1,2");
    CSNGNewFriendFacebookWnd* r = snsRow();
    ASSERT_NE(r, nullptr);
    tapControl(r, CSNGNewFriendFacebookWnd::kLink);
    frames(5);
    EXPECT_TRUE(server.requestsFor("friend/create_sns_friend").empty());
    EXPECT_TRUE(boxShows(text(12073)));
}

} // namespace
