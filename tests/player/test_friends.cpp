/*
 * Drives the friend manager with hand-built XML answers and checks the lists, queries and visits
 * that follow from them. FriendTest feeds texts straight into the reading methods; VisitTest also
 * sets up server answers, because a visit sends its own requests. Both rest on the shared fixture,
 * in which the player's own cafe is 70, and on links that let a lambda supply a value or record a
 * call to the UI or game layer. Reading a friend list replaces the one before, so several tests
 * load a list first and then watch what the next answer does to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "social/SocialApi.h"
#include "net/KeptLoginAnswers.h"
#include "player/CSNGFriendMgr.h"
#include "player/UserData.h"

namespace {

using playertest::ManagerTest;

class FriendTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        friends = user->getFriendMgr();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a null manager.
        ASSERT_NE(friends, nullptr);
    }
    // One FI row; `extra` carries further attributes.
    static std::string fi(int cid, int ft, int level, const std::string& name, const std::string& extra = "")
    {
        // Names travel as Base64 in FN; callers pass plain text and compare with the decoded name.
        return "<FI CID=\"" + std::to_string(cid) + "\" FT=\"" + std::to_string(ft) + "\" CL=\"" +
               std::to_string(level) + "\" FN=\"" + CurlApi::base64_encode(name) + "\" " + extra + "/>";
    }
    // The timestamp 400000 is the answer's clock, from which the days since a login are counted.
    // `head` goes in front of the Friend node, which is where a test puts the FF element for the
    // NPC friend.
    static std::string list(const std::string& rows, const std::string& head = "")
    {
        return "<RSLT Result=\"1\" timestamp=\"400000\">" + head + "<Friend>" + rows + "</Friend></RSLT>";
    }
    // Ids come out in list order, so a single comparison covers membership, order and duplicates.
    static std::vector<int> ids(const engine::RefArray<CSNGFriend>& nodes)
    {
        std::vector<int> out;
        for (CSNGFriend* n : nodes)
            out.push_back(n->getFriendInfo()->getCafeId());
        return out;
    }
    // Friends at the given levels, cafe ids 101, 102, ...
    void friendsAtLevels(const std::vector<int>& levels)
    {
        std::string rows;
        for (std::size_t i = 0; i < levels.size(); ++i)
            rows += fi(101 + static_cast<int>(i), 1, levels[i], "f" + std::to_string(i));
        // The read replaces the previous list, so a loop can call this helper once for each case.
        // An ASSERT in a helper ends only the helper, not the test that called it.
        ASSERT_TRUE(friends->ReadSeverScriptInfo(list(rows).c_str()));
    }

    // Borrowed from the player object and fetched again in SetUp for each test; it is not deleted
    // here.
    CSNGFriendMgr* friends = nullptr;
};

// Login days are whole days: 400000 - 122800 = 277200 seconds, and 277200 / 86400 gives 3, with
// the 5 hours dropped. In AI, 1005 sets kind 20 to 5 and 3012 sets kind 22 to 12, while 9001 would
// be kind 28, outside the parts 20 to 26.
TEST_F(FriendTest, FriendListRecordFields)
{
    // 3 days and 5 hours since the last login; a favour of the current day and one of an earlier day.
    ASSERT_TRUE(friends->ReadSeverScriptInfo(
        list(fi(101, 1, 8, "Mina", "LLT=\"122800\" FVC=\"3\" FVT=\"50000\" CMT=\"17\" FVRC=\"4\" CT=\"77\" HC=\"2\" "
                                   "AI=\"1005^3012^9001\" FB=\"sid-1\"") +
             fi(102, 1, 9, "Ode", "LLT=\"400000\" FVC=\"5\" FVT=\"5000\""))
            .c_str()));
    ASSERT_EQ(friends->getFriendList().size(), 2u);
    const FriendInfo* a = friends->getFriendList().at(0)->getFriendInfo();
    EXPECT_EQ(a->getName(), "Mina");
    EXPECT_EQ(a->getLevel(), 8);
    EXPECT_EQ(a->getLoginTime(), 3);
    EXPECT_EQ(a->getFVC(), 3);
    EXPECT_EQ(a->getFriendTitleIndex(), 17);
    EXPECT_EQ(a->getFavorCount(), 4);
    EXPECT_EQ(a->getFriendTime(), 77);
    EXPECT_EQ(a->getBusHelpCount(), 2);
    EXPECT_EQ(a->getLookValueOfKind(20), 5);
    EXPECT_EQ(a->getLookValueOfKind(22), 12);
    EXPECT_EQ(a->getLookValueOfKind(21), 2) << "untouched slots keep their value";
    EXPECT_EQ(a->getFacebookId(), "sid-1");
    // The row gives an id in FB but no picture, so the default picture is expected.
    EXPECT_EQ(a->getFacebookUrl(), CSNGFriendMgr::kDefaultPicture);
    EXPECT_EQ(a->getIndex(), 0);
    const FriendInfo* b = friends->getFriendList().at(1)->getFriendInfo();
    EXPECT_EQ(b->getFVC(), 0) << "a favour of an earlier day does not count";
    EXPECT_EQ(b->getFacebookId(), "no_Id");
    EXPECT_EQ(b->getLoginTime(), 0);
    // Only the first record adds to the total: the second was read as 0, so the sum is 3 and not
    // 8.
    EXPECT_EQ(friends->getTotalFVC(), 3);
    EXPECT_EQ(friends->getTotalFriends(), 2);
    EXPECT_EQ(friends->getFriendCafeIds(), (std::vector<int32_t>{101, 102}));
}

// Values out of range stop at the nearest end of int32_t and nan reads as 0. The day count must be
// limited after the subtraction and division: cutting LLT="-inf" to 32 bits first would give
// (400000 + 2147483648) / 86400, about 24859 days, not INT32_MAX. A login time of nan counts as 0,
// so 400000 / 86400 gives 4 days.
TEST_F(FriendTest, RecordNumbersPastTheirRangeSaturate)
{
    struct Case {
        const char* timestamp;
        const char* attributes;  // of one FI row with FT 1
        int32_t cafeId, level, loginDays, friendTime;
    };
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    const Case cases[] = {
        {"400000", R"(CID="1e30" CL="inf" LLT="-inf" CT="-5e300")", kMax, kMax, kMax, kMin},
        {"400000", R"(CID="-inf" CL="nan" LLT="1e30" CT="1e400")", kMin, 0, kMin, kMax},
        {"400000", R"(CID="7" CL="2" LLT="nan")", 7, 2, 4, 0},
        // A clock below 0 reads 0: the last login a day later is a day ahead.
        {"-5e300", R"(CID="8" CL="3" LLT="86400")", 8, 3, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Built by hand because `list` fixes the timestamp and `fi` takes its numbers as int,
        // which cannot carry inf, nan or 1e400.
        const std::string text = std::string("<RSLT Result=\"1\" timestamp=\"") + c.timestamp + "\"><Friend><FI FT=\"1\" FN=\"" +
                                 CurlApi::base64_encode("f") + "\" " + c.attributes + "/></Friend></RSLT>";
        ASSERT_TRUE(friends->ReadSeverScriptInfo(text.c_str()));
        ASSERT_EQ(friends->getFriendList().size(), 1u);
        const FriendInfo* f = friends->getFriendList().at(0)->getFriendInfo();
        EXPECT_EQ(f->getCafeId(), c.cafeId);
        EXPECT_EQ(f->getLevel(), c.level);
        EXPECT_EQ(f->getLoginTime(), c.loginDays);
        EXPECT_EQ(f->getFriendTime(), c.friendTime);
    }
}

// With the window hidden or on tab 1 only rows with FT 1 stay. Tab 0 also puts the NPC friend,
// cafe id 1, in front; tabs 2 and 3 keep every row and tab 4 keeps none. The friend total counts
// just the FT 1 row and the id list takes all three rows, so both are the same on each tab and
// neither includes the NPC.
TEST_F(FriendTest, FriendsWindowTabDecidesWhichRecordsStay)
{
    const std::string rows = fi(101, 1, 5, "a") + fi(102, 0, 5, "b") + fi(103, 2, 5, "c");
    const struct {
        int tab;  // -1: the window is hidden
        std::vector<int> kept;
    } cases[] = {
        {-1, {101}}, {0, {1, 101}}, {1, {101}}, {2, {101, 102, 103}}, {3, {101, 102, 103}}, {4, {}},
    };
    for (const auto& c : cases) {
        // The tab matters while the answer is being read, so the link has to be in place before
        // the read.
        socialApi().CSNGNewFriendWnd.getCurrentTab.link([&] { return c.tab; });
        ASSERT_TRUE(friends->ReadSeverScriptInfo(list(rows, "<FF CT=\"321\" C=\"4\"/>").c_str())) << c.tab;
        EXPECT_EQ(ids(friends->getFriendList()), c.kept) << "tab " << c.tab;
        EXPECT_EQ(friends->getTotalFriends(), 1) << "tab " << c.tab;
        EXPECT_EQ(friends->getFriendCafeIds().size(), 3u) << "tab " << c.tab;
    }
}

// The answer has no row for the NPC friend; the reader adds it with its own level, title and
// picture. It takes index 0, which moves the first real friend to index 1.
TEST_F(FriendTest, NpcFriendComesFirstOnTheFirstTab)
{
    socialApi().CSNGNewFriendWnd.getCurrentTab.link([] { return 0; });
    ASSERT_TRUE(friends->ReadSeverScriptInfo(list(fi(101, 1, 5, "a")).c_str()));
    const FriendInfo* npc = friends->getFriendList().at(0)->getFriendInfo();
    EXPECT_EQ(npc->getCafeId(), 1);
    EXPECT_EQ(npc->getLevel(), 60);
    EXPECT_EQ(npc->getFVT(), 400000) << "without FF the answer's time";
    EXPECT_EQ(npc->getFVC(), 5) << "without FF five favours";
    EXPECT_EQ(npc->getFriendTitleIndex(), 220);
    EXPECT_EQ(npc->getFacebookUrl(), CSNGFriendMgr::kNpcPicture);
    EXPECT_EQ(friends->getFriendList().at(1)->getFriendInfo()->getIndex(), 1);
}

// An answer without friends is valid and returns true, while text that is not XML or has another
// root returns false. In both cases the old list goes.
TEST_F(FriendTest, BrokenOrEmptyFriendAnswerEmptiesTheList)
{
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"no Friend node", "<RSLT Result=\"1\" timestamp=\"5\"/>", true},
        {"empty Friend node", list(""), true},
        {"rows of another name", list("<RF CID=\"5\"/>"), true},
        {"not xml", "<<<", false},
        {"other root", "<FOO><Friend>" + fi(101, 1, 1, "x") + "</Friend></FOO>", false},
    };
    for (const auto& c : cases) {
        // Refilled for each case, since otherwise a case could pass on the empty list left by the
        // one before.
        friendsAtLevels({1, 2});
        EXPECT_EQ(friends->ReadSeverScriptInfo(c.text.c_str()), c.read) << c.name;
        EXPECT_EQ(friends->getFriendList().size(), 0u) << c.name;
        EXPECT_EQ(friends->getTotalFriends(), 0) << c.name;
    }
}

// The FT filter of the friend list does not apply to these two lists: rows with FT 0, 2 and 5 all
// stay. The player's own cafe 70 answers true to all three queries without standing in any of the
// lists.
TEST_F(FriendTest, RequestAndFollowListsKeepEveryRecord)
{
    ASSERT_TRUE(friends->ReadSeverScriptInfo_for_req(list(fi(201, 0, 3, "r1") + fi(202, 2, 4, "r2")).c_str()));
    ASSERT_TRUE(friends->ReadSeverScriptInfo_for_follow(list(fi(301, 5, 3, "f1")).c_str()));
    friendsAtLevels({4});
    EXPECT_EQ(ids(friends->getFriendReqList()), (std::vector<int>{201, 202}));
    EXPECT_EQ(ids(friends->getFriendFollowList()), (std::vector<int>{301}));
    const struct {
        int id;
        bool my, req, follow;
    } cases[] = {{70, true, true, true}, {101, true, false, false}, {202, false, true, false},
                 {301, false, false, true}, {999, false, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(friends->isMyFriend(c.id), c.my) << c.id;
        EXPECT_EQ(friends->isReqFriend(c.id), c.req) << c.id;
        EXPECT_EQ(friends->isFriendFollow(c.id), c.follow) << c.id;
    }
    // 202 is already listed and is not added twice; 203 is new and goes to the end.
    friends->fnFriendReqAdd_Array(202);
    friends->fnFriendReqAdd_Array(203);
    EXPECT_EQ(ids(friends->getFriendReqList()), (std::vector<int>{201, 202, 203}));
    // A failed read clears the request list too, including the entry that was added by hand.
    EXPECT_FALSE(friends->ReadSeverScriptInfo_for_req("nonsense"));
    EXPECT_TRUE(friends->getFriendReqList().size() == 0);
}

// Cafe 1, the NPC friend, passes the login query although the list holds only 101. A title comes
// from the friend's CMT, or from the player's own record for cafe 70; cafes without a record give
// 0.
TEST_F(FriendTest, LoginAndTitleQueries)
{
    friendsAtLevels({4});
    record().setTitleIndex(12);
    ASSERT_TRUE(friends->ReadSeverScriptInfo(list(fi(101, 1, 4, "a", "CMT=\"33\"")).c_str()));
    const struct {
        int id;
        bool forLogin;
        int title;
    } cases[] = {{0, false, 0}, {1, true, 0}, {101, true, 33}, {70, false, 12}, {555, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(friends->fnGetFriendForLogin(c.id), c.forLogin) << c.id;
        EXPECT_EQ(friends->getFriendTitle_At_CafeId(c.id), c.title) << c.id;
    }
    EXPECT_EQ(friends->getFriend(555), nullptr);
}

// The expected left and right are indices into the friend list, and they wrap: of three friends,
// the first has index 2 on its left and the last has index 0 on its right. From the player's own
// cafe the arrows lead to the first two entries. A single friend is on both sides, and -1 on both
// sides means there is nobody to visit.
TEST_F(FriendTest, VisitArrowsAroundACafe)
{
    const struct {
        const char* name;
        std::vector<int> levels;
        int cafe;
        int left, right;
    } cases[] = {
        {"own cafe", {5, 10, 20}, 70, 0, 1},
        {"first of the list", {5, 10, 20}, 101, 2, 1},
        {"middle of the list", {5, 10, 20}, 102, 0, 2},
        {"last of the list", {5, 10, 20}, 103, 1, 0},
        {"unlisted cafe by the player's level", {5, 10, 20}, 999, 2, 0},
        {"unlisted, everyone below the player", {5, 6}, 999, 1, 0},
        {"single friend", {30}, 101, 0, 0},
        {"no friends", {}, 101, -1, -1},
    };
    for (const auto& c : cases) {
        friendsAtLevels(c.levels);
        CSNGFriend* before = nullptr;
        CSNGFriend* after = nullptr;
        // Linked again in each pass, because the lambda writes to variables that live only for
        // that pass.
        socialApi().CSNGFriendvisit.setBeforeAfterFriend.link([&](CSNGFriend* b, CSNGFriend* a) {
            before = b;
            after = a;
        });
        const CSNGFriendMgr::SideFriends side = friends->getSideFriends(c.cafe);
        EXPECT_EQ(side.left, c.left) << c.name;
        EXPECT_EQ(side.right, c.right) << c.name;
        if (c.left >= 0) {
            // The two records handed to the visit window must be the ones that the returned
            // indices name.
            EXPECT_EQ(before, friends->getFriendList().at(static_cast<std::size_t>(c.left))) << c.name;
            EXPECT_EQ(after, friends->getFriendList().at(static_cast<std::size_t>(c.right))) << c.name;
        } else {
            EXPECT_EQ(before, nullptr) << c.name;
        }
    }
}

// A person found by the search who is already a friend is still passed to the window, but is left
// out of the stored results: 101 and 401 are shown and only 401 is kept.
TEST_F(FriendTest, SearchResultsLeaveOutFriends)
{
    friendsAtLevels({4});
    std::vector<int> shown;
    socialApi().CSNGNewFriendWnd.set_serch_friend.link([&](FriendInfo* r) { shown.push_back(r->getCafeId()); });
    ASSERT_TRUE(friends->AddFriendScript(list(fi(101, 0, 4, "known") + fi(401, 0, 7, "new")).c_str(), 1));
    EXPECT_EQ(shown, (std::vector<int>{101, 401}));
    EXPECT_EQ(ids(friends->getAddFriendList()), (std::vector<int>{401}));
    EXPECT_EQ(friends->getAddFriendList().at(0)->getFriendInfo()->getName(), "new");
}

// AV uses the same look codes as AI: 2007 sets slot 1 to 7 and 7003 sets slot 6 to 3. The row with
// nothing but a CID still gives a visitor.
TEST_F(FriendTest, RandomVisitorsFromAnswersAndSavedTexts)
{
    ASSERT_TRUE(friends->fnFind_Random_Friend_XML(
        ("<RSLT Result=\"1\"><Friend><RF CID=\"9\" CN=\"" + CurlApi::base64_encode("Rae") +
         "\" SX=\"1\" CL=\"14\" AV=\"2007^7003\"/><RF CID=\"10\"/></Friend></RSLT>")
            .c_str()));
    ASSERT_EQ(friends->getRandomFriends().size(), 2u);
    const tagRANDOMFRIENDINFO* rae = friends->getRandomFriendInfoAtCafeID(9);
    ASSERT_NE(rae, nullptr);
    EXPECT_EQ(rae->name, "Rae");
    EXPECT_EQ(rae->level, 14);
    EXPECT_EQ(rae->lookValues[1], 7);
    EXPECT_EQ(rae->lookValues[6], 3);
    // Marking cafe 9 as used makes the next pick pass over it and return cafe 10. The lookup is
    // repeated because `rae` points to a const record.
    friends->getRandomFriendInfoAtCafeID(9)->used = 1;
    EXPECT_EQ(friends->getRandomFriendInfo()->cafeId, 10);

    // Saved texts: cafe, level, sex, 7 kinds, 7 values, 5 orders, expiry, name. The clock is at 100000.
    const std::string kinds = "20^21^22^23^24^25^26^";
    // A full text has 3 + 7 + 7 + 5 + 2 = 24 fields, while the last case stops after 10. The
    // expiry must lie after the clock: 100001 is restored, and 100000, equal to the clock, is
    // already expired.
    const struct {
        const char* name;
        std::string text;
        bool restored;
    } cases[] = {
        {"live", "11^3^0^" + kinds + "0^2^3^4^5^6^7^" + "1^2^3^4^5^100001^Sol", true},
        {"expired", "12^3^0^" + kinds + "1^2^3^4^5^6^7^" + "1^2^3^4^5^100000^Old", false},
        {"too few fields", "13^3^0^" + kinds, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(friends->fnRandomFriendSaveFile(c.text.c_str()), c.restored) << c.name;
    const tagRANDOMFRIENDINFO* sol = friends->getRandomFriendInfoAtCafeID(11);
    ASSERT_NE(sol, nullptr);
    EXPECT_EQ(sol->lookValues[0], 1) << "a saved look value of 0 becomes 1";
    EXPECT_EQ(sol->orderValues[4], 5);
    EXPECT_EQ(sol->name, "Sol");
    EXPECT_EQ(friends->getRandomFriendInfoAtCafeID(12), nullptr);

    // With false only the visitor with that cafe id goes, which leaves 9 and 11. With true the
    // whole list is emptied, although no visitor has the id 0.
    friends->fnDestroyRandomFriendInfo(10, false);
    EXPECT_EQ(friends->getRandomFriendInfoAtCafeID(10), nullptr);
    EXPECT_EQ(friends->getRandomFriends().size(), 2u);
    friends->fnDestroyRandomFriendInfo(0, true);
    EXPECT_TRUE(friends->getRandomFriends().empty());
}

// The Friend node may stand directly under the root or inside FR2. A valid answer replaces the
// visitors: the second one leaves 32 and 33, where appending would give three.
TEST_F(FriendTest, GameLayerAnswersOfBothFormsGiveTheRandomFriends)
{
    friends->fnFind_Random_Friend_Answer("<RSLT Result=\"1\"><FR2><Friend><RF CID=\"31\"/></Friend></FR2></RSLT>");
    ASSERT_EQ(friends->getRandomFriends().size(), 1u);
    EXPECT_EQ(friends->getRandomFriends()[0]->cafeId, 31);
    friends->fnFind_Random_Friend_Answer("<RSLT Result=\"1\"><Friend><RF CID=\"32\"/><RF CID=\"33\"/></Friend></RSLT>");
    EXPECT_EQ(friends->getRandomFriends().size(), 2u);
    friends->fnFind_Random_Friend_Answer("not an answer");
    EXPECT_EQ(friends->getRandomFriends().size(), 2u) << "text that is no answer changes nothing";
}

// Adds what a visit needs: a store for the received texts, a mark for the start of the friend's
// map, and a good answer for each of the seven requests. A test then only changes the answers that
// it wants to fail.
class VisitTest : public FriendTest {
protected:
    void SetUp() override
    {
        FriendTest::SetUp();
        // The visit stores its received texts in `kept`, which lets a test see how far the chain
        // of reads came.
        hudApi().CSNGOptionWnd.getKeptAnswers.link([this] { return &kept; });
        appApi().CZQGameLayer.FriendLoding.link([this] { calls.push_back("friendLoading"); });
        server.setAnswer("friend/get_friend_info",
                         "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><FI CID=\"{{P0}}\" FN=\"" +
                             CurlApi::base64_encode("Pia") + "\" CL=\"21\" SX=\"1\" SSSL=\"4\" CMT=\"9\"/></RSLT>");
        // Each answer carries its own key in `k`, so a test can tell which text ended up in which
        // slot of `kept`.
        for (const char* key : {"cafe/get_cafe_map", "pet/get_pets", "incafe_objs/get_incafe_objs",
                                "incafe_objs/get_landmark_objs", "outcafe_objs/get_outcafe_objs", "cafe/get_tile_wall"})
            server.setAnswer(key, std::string("<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Of cafe=\"{{P0}}\" k=\"") +
                                      key + "\"/></RSLT>");
    }
    KeptLoginAnswers kept;
    // Plays the game layer's friend-map flag, but only in the test that links it.
    bool friendMap = false;
};

// The server's friend record has neither FVC nor CT, so the expected 2 and 88 can only come from
// the list record of cafe 101. Neither source has FB, which leaves the id at no_Id.
TEST_F(VisitTest, SevenBlockingReadsInOrderThenTheMapBuild)
{
    friendsAtLevels({4});
    ASSERT_TRUE(friends->ReadSeverScriptInfo(list(fi(101, 1, 4, "a", "FVC=\"2\" FVT=\"50000\" CT=\"88\"")).c_str()));
    ASSERT_TRUE(friends->move_FriendCafe(101, true));
    EXPECT_EQ(commands(), (std::vector<std::string>{"friend/get_friend_info", "cafe/get_cafe_map", "pet/get_pets",
                                                    "incafe_objs/get_incafe_objs", "incafe_objs/get_landmark_objs",
                                                    "outcafe_objs/get_outcafe_objs", "cafe/get_tile_wall"}));
    for (const auto& r : server.requests())
        EXPECT_EQ(r.P, "101") << r.key;
    ASSERT_NE(kept.getServerPet(), nullptr);
    EXPECT_NE(std::string(kept.getServerPet()).find("pet/get_pets"), std::string::npos);
    // The light-object slot receives the answer to the tile and wall request, the last of the
    // seven.
    EXPECT_NE(std::string(kept.getServerLightObject()).find("cafe/get_tile_wall"), std::string::npos);
    const FriendInfo* visited = friends->getVisitFriend()->getFriendInfo();
    EXPECT_EQ(visited->getName(), "Pia");
    EXPECT_EQ(visited->getSellStandSlot(), 4);
    EXPECT_EQ(visited->getFVC(), 2) << "copied from the friend list";
    EXPECT_EQ(visited->getFriendTime(), 88);
    EXPECT_EQ(visited->getFacebookId(), "no_Id");
    EXPECT_TRUE(called("friendLoading"));
}

// 70 is the player's own cafe, so the visit is turned down before the first request goes out.
TEST_F(VisitTest, OwnCafeSendsNothing)
{
    EXPECT_FALSE(friends->move_FriendCafe(70, true));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(friends->getVisitFriend(), nullptr);
}

// Without a friend record there is nobody to visit, so a refusal ends the visit here. An accepted
// answer that has no FI element counts the same, and both show the message box.
TEST_F(VisitTest, FailedFriendReadStopsBeforeTheMap)
{
    const struct {
        const char* name;
        std::string answer;
    } cases[] = {
        {"refused", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>"},
        {"no record", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Other/></RSLT>"},
    };
    for (const auto& c : cases) {
        calls.clear();
        server.clearRequests();
        server.setAnswer("friend/get_friend_info", c.answer);
        EXPECT_FALSE(friends->move_FriendCafe(101, true)) << c.name;
        EXPECT_EQ(commands(), (std::vector<std::string>{"friend/get_friend_info"})) << c.name;
        EXPECT_TRUE(boxShown(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(133),
                             CZQLocalizaion::getShareLocalizaion()->getLocalizationText(182)))
            << c.name;
        EXPECT_FALSE(called("friendLoading")) << c.name;
        EXPECT_EQ(friends->getVisitFriend(), nullptr) << c.name;
    }
}

// Result -4 is still a delivered answer, so the pet text is kept and the chain goes on. The status
// 500 on the fifth request ends it: that slot and the later ones stay null, while the texts stored
// before are not taken back.
TEST_F(VisitTest, TransportFailureMidwayKeepsEarlierTextsAndStops)
{
    server.setAnswer("pet/get_pets", "<RSLT Result=\"-4\" timestamp=\"{{timestamp}}\"> </RSLT>");
    server.setFault("incafe_objs/get_landmark_objs", testserver::Fault::httpStatus(500));
    EXPECT_FALSE(friends->move_FriendCafe(101, true));
    const std::vector<std::string> sent = commands();
    ASSERT_EQ(sent.size(), 5u) << "a refused answer does not stop the chain; a failed transfer does";
    EXPECT_EQ(sent.back(), "incafe_objs/get_landmark_objs");
    EXPECT_NE(kept.getServerMap(), nullptr);
    EXPECT_NE(kept.getServerPet(), nullptr);
    EXPECT_EQ(kept.getServerLandmarkInfo(), nullptr);
    EXPECT_EQ(kept.getServerOutObject(), nullptr);
    EXPECT_FALSE(called("friendLoading"));
    EXPECT_EQ(friends->getVisitFriend(), nullptr) << "a failed visit leaves no visited friend behind";
}

// Each case lets one visit fail and then repeats it, to show that the failure leaves no state
// behind that would refuse or shorten the next visit. Text that is cut short or is not XML stops
// the chain just like a failed transfer.
TEST_F(VisitTest, EveryFailedVisitLeavesTheNextOneWorking)
{
    using testserver::Fault;
    const std::string minimal = "<RSLT Result=\"{{R}}\" timestamp=\"{{timestamp}}\"> </RSLT>";
    auto refused = [&](int result) {
        std::string text = minimal;
        // 5 is the length of the {{R}} mark; {{timestamp}} stays in the text for the server to
        // fill in.
        text.replace(text.find("{{R}}"), 5, std::to_string(result));
        return text;
    };
    const struct {
        const char* name;
        const char* key;
        std::optional<Fault> fault; // else the answer below, once
        std::string answer;
    } cases[] = {
        {"friend read transfer", "friend/get_friend_info", Fault::httpStatus(500), ""},
        {"friend read Result 0", "friend/get_friend_info", std::nullopt, refused(0)},
        {"friend read negative Result", "friend/get_friend_info", std::nullopt, refused(-7)},
        {"friend read not XML", "friend/get_friend_info", Fault::nonXml(), ""},
        {"map read transfer", "cafe/get_cafe_map", Fault::closedWithoutAnswer(), ""},
        {"map read cut short", "incafe_objs/get_incafe_objs", Fault::truncated(20), ""},
        {"last map read not XML", "cafe/get_tile_wall", Fault::nonXml(), ""},
    };
    for (const auto& c : cases) {
        calls.clear();
        server.clearRequests();
        // Both branches affect one request only, after which the standing answer from SetUp
        // applies again. Using setAnswer here would make the repeated visit fail as well.
        if (c.fault)
            server.setFault(c.key, *c.fault);
        else
            server.queueAnswer(c.key, c.answer);
        EXPECT_FALSE(friends->move_FriendCafe(101, true)) << c.name;
        EXPECT_FALSE(called("friendLoading")) << c.name;
        EXPECT_EQ(friends->getVisitFriend(), nullptr) << c.name;

        // The faults are one-shot: the same visit now goes through.
        server.clearRequests();
        EXPECT_TRUE(friends->move_FriendCafe(101, true)) << c.name;
        // The repeat sends all seven requests again; texts kept from the failed attempt are not
        // reused.
        EXPECT_EQ(server.requests().size(), 7u) << c.name;
        EXPECT_TRUE(called("friendLoading")) << c.name;
        ASSERT_NE(friends->getVisitFriend(), nullptr) << c.name;
        EXPECT_EQ(friends->getVisitFriend()->getFriendInfo()->getCafeId(), 101) << c.name;
        // The friend-map flag is not wired here; leaving the friend's map drops the visited friend.
        friends->setVisitFriend(nullptr);
    }
}

// By the time the pet request fails, the friend record of 102 has already been read. It must not
// take the place of the shown friend until the whole chain has gone through.
TEST_F(VisitTest, FailedVisitFromAFriendsMapKeepsTheShownFriend)
{
    // With both links in place the first visit turns the flag on, and the second one starts from a
    // friend's map.
    appApi().CZQGameLayer.getisFriendMap.link([this] { return friendMap; });
    appApi().CZQGameLayer.setisFriendMap.link([this](bool on) { friendMap = on; });
    friendsAtLevels({4, 6});
    ASSERT_TRUE(friends->move_FriendCafe(101, true));
    ASSERT_TRUE(friendMap);
    CSNGFriend* shown = friends->getVisitFriend();
    ASSERT_NE(shown, nullptr);

    server.setFault("pet/get_pets", testserver::Fault::httpStatus(503));
    EXPECT_FALSE(friends->move_FriendCafe(102, true));
    EXPECT_EQ(friends->getVisitFriend(), shown) << "the map still shows the first friend";

    server.clearRequests();
    EXPECT_TRUE(friends->move_FriendCafe(102, true)) << "the visit is not refused as if already there";
    EXPECT_EQ(server.requests().size(), 7u);
    ASSERT_NE(friends->getVisitFriend(), nullptr);
    EXPECT_EQ(friends->getVisitFriend()->getFriendInfo()->getCafeId(), 102);
}

} // namespace
