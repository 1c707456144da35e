// The friends window against the local game server: the friend list of tab 0 with its best
// friend, the request tabs, the help-me list of the login read, the tutorial's hold on tab 0,
// and the visit of a friend's cafe through its seven blocking reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LoginFixture.h"

#include "app/AppApi.h"

#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/KeptLoginAnswers.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/CSNGNewFriendWnd.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// The player's own cafe: playAs logs in with it, holdFriends writes to it, and the list requests
// carry it as their first field.
constexpr long kCafe = 1001;
using W = CSNGNewFriendWnd;

// Runs the shared friends window against the local server. The hooks linked in SetUp write into
// the members at the bottom, so a test reads what a visit caused from mapBuilds, npcReads,
// neighbours and kept instead of drawing a map.
class FriendsWindowTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // The favour admin is shared, so an instance left by an earlier test would bring its
        // favours along. It is dropped here and again in TearDown.
        CZQFavorInfoAdmin::destroyShared();
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10});
        makeGameWindows();
        ASSERT_NE(window(), nullptr);
        auto& game = appApi().CZQGameLayer;
        // Counts how often a visit gets as far as building the friend's map; a visit that stops on
        // the way leaves the count as it was.
        game.FriendLoding.link([this] { ++mapBuilds; });
        // The visit stores the map answer in this object, which belongs to the fixture, so a test
        // can read it back.
        hudApi().CSNGOptionWnd.getKeptAnswers.link([this] { return &kept; });
        guestsApi().CSNGAvataWnd.fnGetFriendNpcInfo.link([this](int cafe) { npcReads.push_back(cafe); });
        // Keeps only the cafe ids of the two neighbours. A missing neighbour is recorded as 0,
        // through idOf.
        socialApi().CSNGFriendvisit.setBeforeAfterFriend.link([this](CSNGFriend* before, CSNGFriend* after) {
            neighbours = {idOf(before), idOf(after)};
        });
        // Reads the member at each call, so a test can begin the tutorial after the window is
        // already open.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return tutorialQuest; });
    }
    void TearDown() override
    {
        // After a visit the layer still points to a friend, and for the NPC cafe that is the
        // friend manager's own entry. It is cleared while the user, who leads to that manager, is
        // still held.
        layer->setFriend(nullptr);
        CZQFavorInfoAdmin::destroyShared();
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
    }

    static W* window() { return W::shared(); }
    CSNGFriendMgr* friends() const { return user->getFriendMgr(); }
    // Gives 0 for a null friend and for one without a record, so lists and neighbours can be
    // compared as plain numbers.
    static int idOf(const CSNGFriend* f) { return f && f->getFriendInfo() ? f->getFriendInfo()->getCafeId() : 0; }
    static std::vector<int> ids(const engine::RefArray<CSNGFriend>& list)
    {
        std::vector<int> out;
        for (const CSNGFriend* f : list)
            out.push_back(idOf(f));
        return out;
    }
    // A missing or differently typed control gives a text of its own, so the comparison fails
    // readably instead of reading through null.
    std::string pageLabel() const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(window()->WndAtIndex(W::kPageLabel));
        return l ? l->getString() : std::string("<no label>");
    }
    // Opens the window and waits for the answer of its list.
    void open(const std::string& key = "friend/get_friends")
    {
        // The server keeps the requests of earlier openings, so the wait is for one more than
        // before. In a third opening before is 2 and the wait ends with the third answer.
        const std::size_t before = server.requestsFor(key).size();
        window()->setshow_Friends(true);
        // A fatal assertion leaves only this helper; the calling test goes on and its own checks
        // then fail too.
        ASSERT_TRUE(answered(key, before + 1)) << key;
    }
    // The friend list the server holds for the cafe, as FI rows.
    void holdFriends(const std::vector<int>& cafes)
    {
        // Reads the whole state, replaces just the friends and writes it back, so the rest of the
        // cafe stays. It must run before the window opens, since the opening is what fetches the
        // list.
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->friends.clear();
        for (int id : cafes) {
            testserver::XmlRecord r;
            r.set("CID", std::int64_t{id});
            r.set("FT", std::int64_t{1});
            r.set("CL", std::int64_t{5});
            // Every row gets the same name and level, so a test using these rows can tell friends
            // apart by id only.
            r.set("FN", std::string("SnVu"));
            state->friends.push_back(r);
        }
        server.setCafeState(kCafe, *state);
    }
    // The keys of the visit's requests, in the order sent.
    std::vector<std::string> visitKeys() const
    {
        // Leaves out the list read of the window, which is not a step of the visit.
        std::vector<std::string> out;
        for (const std::string& k : keys())
            if (k != "friend/get_friends")
                out.push_back(k);
        return out;
    }
    // The cafe of each favour read in the order sent; the last one tells whose favours are loaded
    // at the end.
    std::vector<std::string> favourReads() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor("friend/get_favors"))
            out.push_back(r.P);
        return out;
    }

    engine::RefPtr<CSNGUser> user;
    KeptLoginAnswers kept;
    int mapBuilds = 0;
    int tutorialQuest = 0;
    std::vector<int> npcReads;
    std::vector<int> neighbours;
};

// --- the lists ---------------------------------------------------------------------------------

TEST_F(FriendsWindowTest, OpeningShowsTheFriendListWithItsCountAfterTheNpcFriend)
{
    open();
    EXPECT_EQ(fields("friend/get_friends"), std::vector<std::string>{"1001"});
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getCurrentTab(), 0);
    // The sample cafe's friends Jun and Hana after the NPC friend.
    EXPECT_EQ(ids(window()->getSelectArray()), (std::vector<int>{1, 1002, 1003}));
    // The number counts the NPC friend too: 1 NPC and 2 friends give 3.
    EXPECT_EQ(pageLabel(), text(608) + " 3");
    ASSERT_NE(window()->getFriendList(), nullptr);
    EXPECT_TRUE(window()->getFriendList()->isVisible());
    EXPECT_EQ(window()->getFriendList()->gettotalItemCount(), 3u);
}

TEST_F(FriendsWindowTest, TheBestFriendTakesTheSecondPlace)
{
    // The best friend changes places with the second entry; the others are not shifted. From 1,
    // 1002, 1003, 1004 with best friend 1004 comes 1, 1004, 1003, 1002, where an insertion would
    // give 1, 1004, 1002, 1003. In the last case the best friend is not in the list at all, and
    // nothing moves.
    struct Case {
        const char* what;
        std::vector<int> held;
        uint32_t best;
        std::vector<int> shown;
    } cases[] = {
        {.what = "moved up", .held = {1002, 1003, 1004}, .best = 1004, .shown = {1, 1004, 1003, 1002}},
        {.what = "already second", .held = {1002, 1003}, .best = 1002, .shown = {1, 1002, 1003}},
        {.what = "no best friend", .held = {1002, 1003}, .best = 0, .shown = {1, 1002, 1003}},
        {.what = "one entry", .held = {}, .best = 1002, .shown = {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the server's list and the best friend are set before the opening, because the order
        // is made from the answer it brings.
        holdFriends(c.held);
        user->getUserData()->setBFCafeID(c.best);
        open();
        EXPECT_EQ(ids(window()->getSelectArray()), c.shown);
        // Closed so that the next case opens the window anew and asks for its own list.
        window()->setshow_Friends(false);
    }
}

TEST_F(FriendsWindowTest, AReceivedRequestOpensTheReceivedTabWhicheverWasShown)
{
    // Moves to the sent tab first, so the later opening on tab 3 cannot come from the tab shown
    // last.
    open();
    tapControl(window(), W::kTabSent);
    ASSERT_TRUE(answered("friend/get_followers"));
    // Both request tabs use the same command; the second field tells them apart, 0 for the sent
    // and 1 for the received requests.
    EXPECT_EQ(fields("friend/get_followers"), (std::vector<std::string>{"1001", "0"}));
    EXPECT_EQ(window()->getCurrentTab(), 2);
    window()->setshow_Friends(false);

    // Set while the window is closed: the next opening reads it, asks for the followers in place
    // of the friends and goes to tab 3.
    layer->setFriendFollow(true);
    open("friend/get_followers");
    // Index 1 is the second followers request; index 0 was the sent tab's.
    EXPECT_EQ(fields("friend/get_followers", 1), (std::vector<std::string>{"1001", "1"}));
    EXPECT_EQ(window()->getCurrentTab(), 3);
    EXPECT_EQ(ids(window()->getSelectArray()), std::vector<int>{1004});
    EXPECT_EQ(pageLabel(), text(611) + " 1");
    EXPECT_FALSE(layer->getFriendFollow()) << "the tab was seen";
}

TEST_F(FriendsWindowTest, ARefusedListClosesTheWindowAndDropsItsBadge)
{
    // With this flag the opening asks for the followers, so that is the command to refuse. The
    // flag must be gone even though no list was shown.
    layer->setFriendFollow(true);
    answerWith("friend/get_followers", -1);
    window()->setshow_Friends(true);
    ASSERT_TRUE(answered("friend/get_followers"));
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(layer->getFriendFollow());
}

TEST_F(FriendsWindowTest, DuringTheFriendsTutorialEveryTabLeadsToTheFriendList)
{
    open();
    // Set after the opening, so the hold is tested on the taps alone.
    tutorialQuest = 35;
    for (int tab : {W::kTabSent, W::kTabReceived, W::kTabHelpMe}) {
        // Counted anew for each tab, as each tap adds one more friend list read.
        const std::size_t lists = server.requestsFor("friend/get_friends").size();
        tapControl(window(), tab);
        ASSERT_TRUE(answered("friend/get_friends", lists + 1)) << tab;
        EXPECT_EQ(window()->getCurrentTab(), 0);
    }
    // None of the held taps may send the request of the tab it was aimed at.
    EXPECT_TRUE(server.requestsFor("friend/get_followers").empty());
}

TEST_F(FriendsWindowTest, TheHelpMeListTakesEachListedFriendOnce)
{
    // The ids keep the order of the answer, as 1003, 1002 shows. An id outside the friend list
    // (1005) is dropped, and a second 1002 adds nothing.
    struct Case {
        const char* what;
        std::string kept;
        std::vector<int> helpMe;
    } cases[] = {
        {.what = "a stranger and a repeat", .kept = "1002,1005,1002", .helpMe = {1002}},
        {.what = "two friends", .kept = "1003,1002", .helpMe = {1003, 1002}},
        {.what = "none", .kept = "", .helpMe = {}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case starts with an empty help-me list, so no helper of the case
        // before can remain. The RefPtr holds a reference of its own, and the one from new is
        // given back at once.
        engine::RefPtr<W> fresh(new W());
        fresh->release();
        layer->setget_friend_login_info(
            "<RSLT Result=\"1\" timestamp=\"1700000000\"><FR1><RH CIDS=\"" + c.kept + "\"/></FR1></RSLT>");
        fresh->get_favored_history();
        EXPECT_EQ(ids(fresh->getHelpMeArray()), c.helpMe);
        // The layer is shared by the cases: the second leaves the flag set, so the empty third has
        // to clear it.
        EXPECT_EQ(layer->getFriendHelpMe(), !c.helpMe.empty());
    }
}

TEST_F(FriendsWindowTest, TheHelpMeTabShowsTheHelpersWithTheirListedNames)
{
    // The kept answer names the helper by id alone. The name Jun checked below can therefore only
    // come from the friend list.
    layer->setget_friend_login_info(
        "<RSLT Result=\"1\" timestamp=\"1700000000\"><FR1><RH CIDS=\"1002\"/></FR1></RSLT>");
    open();
    window()->get_favored_history();
    tapControl(window(), W::kTabHelpMe);
    // The opening sent the first list read; the help-me tab sends a second one before it shows.
    ASSERT_TRUE(answered("friend/get_friends", 2));
    EXPECT_EQ(window()->getCurrentTab(), 1);
    ASSERT_EQ(ids(window()->getSelectArray()), std::vector<int>{1002});
    EXPECT_EQ(window()->getSelectArray()[0]->getFriendInfo()->getName(), "Jun");
    EXPECT_EQ(pageLabel(), text(609) + " 1");
    EXPECT_FALSE(layer->getFriendHelpMe());
}

// --- the visit ---------------------------------------------------------------------------------

TEST_F(FriendsWindowTest, AVisitReadsTheMapThenTheFriendsFavoursThenTheFriend)
{
    open();
    // Drops the list read of the opening, so the loop below sees requests of the visit only.
    server.clearRequests();
    // The reads block, so everything below can be checked as soon as the call returns, without
    // waiting for answers.
    window()->MoveFriendMap(1002);
    EXPECT_EQ(visitKeys(), (std::vector<std::string>{"cafe/get_cafe_map", "pet/get_pets", "incafe_objs/get_incafe_objs",
                                                     "incafe_objs/get_landmark_objs", "cafe/get_tile_wall",
                                                     "outcafe_objs/get_outcafe_objs", "friend/get_favors",
                                                     "friend/get_friend_info"}));
    // Every step must name the visited cafe and not the player's own. Log uploads can fall between
    // the steps and are passed over.
    for (const auto& r : server.requests()) {
        if (r.key != testserver::kLogUploadKey) {
            EXPECT_EQ(r.P, "1002") << r.key;
        }
    }
    EXPECT_EQ(mapBuilds, 1);
    EXPECT_TRUE(layer->getisFriendMap());
    EXPECT_EQ(npcReads, std::vector<int>{1002});
    // The map answer is kept as raw text; finding its root element is enough to show that it was
    // stored.
    ASSERT_NE(kept.getServerMap(), nullptr);
    EXPECT_NE(std::string(kept.getServerMap()).find("RSLT"), std::string::npos);
    const auto* visited = dynamic_cast<CSNGFriend*>(layer->getFriend());
    ASSERT_NE(visited, nullptr);
    const FriendInfo* r = visited->getFriendInfo();
    EXPECT_EQ(r->getCafeId(), 1002);
    EXPECT_EQ(r->getName(), "Jun");
    // From the friend list, not the visit's answer: FVC 1 and the looks "1001^2003^3001".
    EXPECT_EQ(r->getFVC(), 1);
    // Index 1 is the second part of the looks, 2003, which is read as 3.
    EXPECT_EQ(r->getLookValue(1), 3);
    // Jun is second of the list (after the NPC friend), Hana third.
    EXPECT_EQ(neighbours, (std::vector<int>{1, 1003}));
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(FriendsWindowTest, TheNpcCafeIsTheFriendManagersEntryAndNeedsNoFriendRead)
{
    open();
    server.clearRequests();
    window()->MoveFriendMap(1);
    // Six requests against the eight of a visit to 1002; the friend read, checked by name below,
    // is one of the two left out.
    EXPECT_EQ(visitKeys().size(), 6u);
    EXPECT_TRUE(server.requestsFor("friend/get_friend_info").empty());
    // Compares pointers: the layer holds the manager's own entry and not a copy, which is why
    // TearDown clears it early.
    EXPECT_EQ(layer->getFriend(), friends()->getFriend(1));
    EXPECT_EQ(mapBuilds, 1);
}

TEST_F(FriendsWindowTest, TheCafeShownOrNoneAsksNothing)
{
    open();
    window()->MoveFriendMap(1002);
    ASSERT_EQ(mapBuilds, 1);
    server.clearRequests();
    // 1002 is the cafe on show and 0 stands for no cafe; both return before the first read.
    window()->MoveFriendMap(1002);
    window()->MoveFriendMap(0);
    EXPECT_TRUE(visitKeys().empty());
    // Another friend from a friend's cafe goes on.
    window()->MoveFriendMap(1003);
    EXPECT_EQ(mapBuilds, 2);
    EXPECT_EQ(idOf(dynamic_cast<CSNGFriend*>(layer->getFriend())), 1003);
}

TEST_F(FriendsWindowTest, AFailingStepStopsTheVisitAndKeepsTheOwnCafe)
{
    // The favours column shows how far the visit came. A refused map read comes before any favour
    // read, so there is nothing to restore; a refused friend read comes after it, so the own
    // favours are read again.
    struct Case {
        const char* what;
        const char* refused;
        std::vector<std::string> favours;
    } cases[] = {
        {.what = "a map read", .refused = "incafe_objs/get_incafe_objs", .favours = {}},
        // The friend's favours were loaded already: the own ones come back.
        {.what = "the friend read", .refused = "friend/get_friend_info", .favours = {"1002", "1001"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        // Answers set for one case stay until cleared, so the refused map read would otherwise
        // stop the second case too early.
        server.clearAnswers();
        answerWith(c.refused, -1);
        window()->MoveFriendMap(1002);
        EXPECT_EQ(mapBuilds, 0);
        EXPECT_FALSE(layer->getisFriendMap());
        EXPECT_EQ(layer->getFriend(), nullptr);
        EXPECT_EQ(favourReads(), c.favours);
        const std::string body = text(182);
        // The box's first line (the dump writes the line break as an escape).
        EXPECT_TRUE(boxShows(body.substr(0, body.find('\n'))));
        // Closes the box, so that the next case has to bring up its own.
        answerBox(true);
    }
}

// A friend read lost on the way, answered 0 or refused keeps the own cafe; the next visit goes through.
TEST_F(FriendsWindowTest, AVisitAfterALostOrRefusedFriendReadGoesThrough)
{
    open();
    struct Case {
        const char* what;
        bool lost;
        int result;
    } cases[] = {
        {"lost", true, 0},
        {"Result 0", false, 0},
        {"Result -1", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the refusal of the case before, so each case fails in its own way only.
        server.clearAnswers();
        if (c.lost)
            server.setFault("friend/get_friend_info", testserver::Fault::closedWithoutAnswer());
        else
            answerWith("friend/get_friend_info", c.result);
        window()->MoveFriendMap(1002);
        EXPECT_EQ(mapBuilds, 0);
        EXPECT_FALSE(layer->getisFriendMap());
        EXPECT_EQ(layer->getFriend(), nullptr);
        // Whether a box appears is left open here; if one does, it is closed before the next
        // visit.
        if (box()->isVisible())
            answerBox(true);
    }
    server.clearAnswers();
    // The same cafe was asked for three times without success. None of those attempts may count as
    // the cafe shown, or this visit would be ignored.
    window()->MoveFriendMap(1002);
    EXPECT_EQ(mapBuilds, 1);
    EXPECT_TRUE(layer->getisFriendMap());
}

// A friend list lost on the way or refused closes the window; opening it again shows the list.
TEST_F(FriendsWindowTest, TheFriendListOpensAgainAfterALostOrRefusedRead)
{
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost ? "lost" : "refused");
        server.clearAnswers();
        // Both rounds send the same command, so each waits for one request more than it found.
        const std::size_t before = server.requestsFor("friend/get_friends").size();
        if (lost)
            server.setFault("friend/get_friends", testserver::Fault::closedWithoutAnswer());
        else
            answerWith("friend/get_friends", -1);
        window()->setshow_Friends(true);
        ASSERT_TRUE(answered("friend/get_friends", before + 1));
        EXPECT_FALSE(window()->isVisible());
        if (box()->isVisible())
            answerBox(true);
    }
    server.clearAnswers();
    open();
    EXPECT_TRUE(window()->isVisible());
    // The full list is back, the NPC friend included; nothing of the failed rounds is left in the
    // count.
    EXPECT_EQ(pageLabel(), text(608) + " 3");
}

TEST_F(FriendsWindowTest, TheFriendReadFillsGapsWithTheRequestedCafeAndNoSocialId)
{
    // The missing parts fall back one by one: an absent or zero CID becomes the requested cafe, an
    // absent FB becomes no_Id, an absent CMT gives title 0. CMT 65539 is 65536 + 3, and the title
    // read from it is 3.
    struct Case {
        const char* what;
        std::string fi;
        int cafe;
        std::string social;
        int title;
    } cases[] = {
        {.what = "no CID", .fi = "FN=\"SGFuYQ==\" CL=\"22\" FB=\"fb7\" CMT=\"65539\"", .cafe = 1003, .social = "fb7", .title = 3},
        {.what = "no FB", .fi = "CID=\"1003\" FN=\"SGFuYQ==\" CL=\"22\"", .cafe = 1003, .social = "no_Id", .title = 0},
        {.what = "CID 0", .fi = "CID=\"0\" CL=\"22\"", .cafe = 1003, .social = "no_Id", .title = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<W> reader(new W());
        reader->release();
        // The returned friend comes with a reference for the caller. The RefPtr adds its own, and
        // the release below gives the returned one back.
        engine::RefPtr<CSNGFriend> got(reader->ReadServerScriptInfo_get_friend(
            ("<RSLT Result=\"1\" timestamp=\"1\"><FI " + c.fi + "/></RSLT>").c_str(), 1003));
        ASSERT_TRUE(got);
        got->release();
        EXPECT_EQ(got->getFriendInfo()->getCafeId(), c.cafe);
        EXPECT_EQ(got->getFriendInfo()->getFacebookId(), c.social);
        EXPECT_EQ(got->getFriendInfo()->getLevel(), 22);
        EXPECT_EQ(got->getFriendInfo()->getFriendTitleIndex(), c.title);
    }
    engine::RefPtr<W> reader(new W());
    reader->release();
    // An accepted answer without an FI row gives no friend at all, not one filled with the
    // fallbacks.
    EXPECT_EQ(reader->ReadServerScriptInfo_get_friend("<RSLT Result=\"1\" timestamp=\"1\"></RSLT>", 1003), nullptr);
}

} // namespace
