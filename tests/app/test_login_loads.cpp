// The loads after the login answer: which failures stop the login and which are passed over, the
// friend list's retry, the player object across logins, damaged answer nodes and the hand-over.
#include "LoginFixture.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "hud/CSNGOptionWnd.h"
#include "social/SocialApi.h"

namespace logintest {
namespace {

// A successful answer without any data node. It separates "the request worked" from "the answer
// holds what the reader needs".
const std::string kMinimal = "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>";

// Same shape as the minimal answer but with a chosen result code, so a stop can be blamed on the
// code alone.
std::string resultOnly(int result)
{
    return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>";
}

// --- rows that stop the login ----------------------------------------------------------------

struct StopRow {
    // The request that is made to fail. It must also be the last one the server sees, which is how
    // the test proves that the sequence ended there.
    const char* key;
    std::optional<std::string> answer;  // nullopt: the transfer fails
    bool markCleared;                   // a load stop clears the settings window's mark
};

class LoadStops : public LoginTest, public ::testing::WithParamInterface<StopRow> {};

TEST_P(LoadStops, StopAtTheRowWithTheStartButtonBack)
{
    const StopRow c = GetParam();
    if (c.answer)
        server.setAnswer(c.key, *c.answer);
    else
        server.setFault(c.key, testserver::Fault::httpStatus(500));
    // The settings window keeps the logged-in mark the stop clears.
    CSNGOptionWnd* option = CSNGOptionWnd::shared();
    ASSERT_NE(option, nullptr);
    // Set before the login, so that a cleared mark can be told from one that was not set in the
    // first place.
    option->setIsLogin(true);

    EXPECT_FALSE(start()->Login("111"));
    // A normal login hands over on the next frame. Running two frames gives a wrongly scheduled
    // hand-over the chance to happen before the count is checked.
    frames(2);
    const auto sent = keys();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), c.key) << "nothing is sent after the failing row";
    EXPECT_EQ(handOvers(), 0);
    EXPECT_TRUE(start()->isVisible());
    EXPECT_FALSE(spinnerOn());
    // Rows with markCleared false expect the mark to survive: the start button comes back, but the
    // settings window still holds true.
    EXPECT_EQ(option->getIsLogin(), !c.markCleared);
}

// The cafe record shows the three ways to stop. A failed transfer or a negative result clears the
// mark; result 1 with no usable record stops the login but leaves the mark; result -1 stops it
// even though a record is present. For the storage request a positive result, 2, is a stop as
// well.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadStops,
    ::testing::Values(StopRow{"cafe/get_cafe", std::nullopt, true}, StopRow{"cafe/get_cafe", resultOnly(-3), true},
                      StopRow{"cafe/get_cafe_map", std::nullopt, true}, StopRow{"pet/get_pets", std::nullopt, true},
                      StopRow{"incafe_objs/get_incafe_objs_with_compress", std::nullopt, true},
                      StopRow{"incafe_objs/get_landmark_objs", std::nullopt, true},
                      StopRow{"outcafe_objs/get_outcafe_objs", std::nullopt, true},
                      StopRow{"cafe/get_tile_wall", std::nullopt, true},
                      StopRow{"system_objs/get_sys_objs_order_for_login", std::nullopt, true},
                      StopRow{"order/delievery_truck_order_for_login", std::nullopt, true},
                      StopRow{"order/delievery_truck_order_for_login", resultOnly(-2), true},
                      StopRow{"order/get_storage_for_login", resultOnly(2), true},
                      StopRow{"order/get_truck_order_for_login", std::nullopt, true},
                      StopRow{"order/get_truck_order_for_login", resultOnly(-1), true},
                      // A record answer without its record is no player: the start button again.
                      StopRow{"cafe/get_cafe", kMinimal, false},
                      StopRow{"cafe/get_cafe", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><User/></RSLT>", false},
                      StopRow{"cafe/get_cafe", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"><User><UD CID=\"1001\"/></User></RSLT>", true}));

// --- rows whose failure is passed over ---------------------------------------------------------

class LoadGoesOn : public LoginTest, public ::testing::WithParamInterface<const char*> {};

// The fault hits one request, so for the follower lists, which are asked twice, the first fails
// and the second is answered. Either way the full command list has to follow.
TEST_P(LoadGoesOn, FailedRowIsPassedOverAndTheLoginEnds)
{
    server.setFault(GetParam(), testserver::Fault::httpStatus(500));
    EXPECT_TRUE(start()->Login("111"));
    frames(1);
    EXPECT_EQ(handOvers(), 1);
    const auto sent = keys();
    // After the frame the hand-over has added its own requests, so only the leading part, as long
    // as the login's own list, is compared.
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(deviceLoginKeys().size())),
              deviceLoginKeys());
}

INSTANTIATE_TEST_SUITE_P(Rows, LoadGoesOn,
                         ::testing::Values("bill/set_push_event_gift", "friend/get_followers", "post/get_posts_for_login",
                                           "gift/get_gifts", "bill/get_cash_gifts", "collection/get_collections",
                                           "board/get_notice_list"));

TEST_F(LoginTest, FailedPushGiftSwitchTellsThePlayerAndTurnsThePushAlarmOff)
{
    // Switched on first, otherwise the check for false below would pass without the failure having
    // done anything.
    CZQConfig::instance().setPushAlram(true);
    server.setFault("bill/set_push_event_gift", testserver::Fault::httpStatus(500));
    start()->Login("111");
    frames(2);
    EXPECT_FALSE(CZQConfig::instance().getPushAlram());
    EXPECT_TRUE(boxShows(text(134)));
}

TEST_F(LoginTest, MapTextsAreKeptWhateverTheirResult)
{
    // The timestamp is a fixed number here, not the placeholder, so the kept text can be compared
    // character by character with what was set. Result -1 on this request does not stop the login,
    // while a failed transfer of the same request does.
    const std::string refused = "<RSLT Result=\"-1\" timestamp=\"1700000000\"> </RSLT>";
    server.setAnswer("pet/get_pets", refused);
    EXPECT_TRUE(start()->Login("111"));
    ASSERT_NE(keptLoginAnswers().getServerPet(), nullptr);
    EXPECT_EQ(std::string(keptLoginAnswers().getServerPet()), refused);
}

TEST_F(LoginTest, SocialProfileAddsItsRequestAndTheFavourListsAreAskedForThePlayersCafe)
{
    std::vector<std::pair<long, int>> favours;
    // The linked function takes the place of the real read: it records the cafe and the mode and
    // returns 1 without sending a request, which is why the last expected key is dropped below.
    socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer.link([&](long cafe, int mode) {
        favours.emplace_back(cafe, mode);
        return 1;
    });
    // Must be set before the login, since this id is what makes the extra profile request appear
    // in the sequence.
    layer->getFacebookUserData()->setFacebookId("fb-8812");
    ASSERT_TRUE(start()->Login("111"));
    std::vector<std::string> expected = deviceLoginKeys();
    // The favour lists' read is linked away above.
    expected.pop_back();
    // Inserted before the last remaining key. If the list ends in A, B, F, dropping F leaves A, B,
    // and the insert gives A, auth/login_facebook, B.
    expected.insert(expected.end() - 1, "auth/login_facebook");
    EXPECT_EQ(keys(), expected);
    EXPECT_EQ(fields("auth/login_facebook"), (std::vector<std::string>{"1001", "fb-8812"}));
    EXPECT_EQ(favours, (std::vector<std::pair<long, int>>{{1001, 0}}));
}

TEST_F(LoginTest, RequestAndFollowerListsReachTheFriendManager)
{
    ASSERT_TRUE(start()->Login("111"));
    CSNGFriendMgr* friends = layer->getUser()->getFriendMgr();
    ASSERT_NE(friends, nullptr);
    // The two follower requests differ in their second field, 0 or 1, and their answers must land
    // in two separate lists. One entry in each shows that neither answer was added to the other's
    // list.
    EXPECT_EQ(friends->getFriendReqList().size(), 1u);
    EXPECT_EQ(friends->getFriendFollowList().size(), 1u);
}

// --- the friend list's retry -------------------------------------------------------------------

TEST_F(LoginTest, FriendListIsSentOnceMoreAndTheRetriedAnswerIsRead)
{
    // Without makeSticky the fault is used up by the first request, so the second gets the sample
    // answer. The ids 1002 and 1003 then prove that the repeated answer was read, not merely
    // received.
    server.setFault("friend/get_friends_for_login", testserver::Fault::httpStatus(502));
    EXPECT_TRUE(start()->Login("111"));
    EXPECT_EQ(server.requestsFor("friend/get_friends_for_login").size(), 2u);
    ASSERT_NE(layer->getUser(), nullptr);
    ASSERT_NE(layer->getUser()->getFriendMgr(), nullptr);
    EXPECT_EQ(layer->getUser()->getFriendMgr()->getFriendCafeIds(), (std::vector<int32_t>{1002, 1003}));
}

TEST_F(LoginTest, FriendListFailingTwiceStopsTheLogin)
{
    // The sticky fault also hits the repeated request. A count of exactly two shows that there is
    // one retry and no third attempt.
    server.setFault("friend/get_friends_for_login", testserver::Fault::httpStatus(502).makeSticky());
    EXPECT_FALSE(start()->Login("111"));
    EXPECT_EQ(server.requestsFor("friend/get_friends_for_login").size(), 2u);
    ASSERT_FALSE(keys().empty());
    EXPECT_EQ(keys().back(), "friend/get_friends_for_login");
    EXPECT_TRUE(start()->isVisible());
    EXPECT_FALSE(spinnerOn());
}

// --- the notice reader's three days ----------------------------------------------------------

TEST_F(LoginTest, NoticeIsNewUpToOneSecondBeforeThreeDays)
{
    // Three days are 3 * 86400 = 259200 seconds. An age of 259199 still counts as new and 259200
    // does not, so the limit itself is already outside.
    struct Case {
        long long age;  // seconds before the answer's timestamp
        bool isNew;
    };
    for (const Case c : {Case{259199, true}, Case{259200, false}, Case{0, true}}) {
        SCOPED_TRACE(c.age);
        // Reset in each round, because the flag may still be true from the round before and would
        // hide a reader that does nothing.
        layer->setNoty(false);
        // The first notice, with time 1, is far too old. Only the second can raise the flag, so
        // the reader has to look past the first node.
        server.setAnswer("board/get_notice_list", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><NT R=\"1\"/><NT R=\"" +
                                                      std::to_string(kNow - c.age) + "\"/></RSLT>");
        start()->Login("111");
        EXPECT_EQ(layer->getNoty(), c.isNew);
    }
}

// --- damaged answer nodes ----------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    const char* key;
    std::string answer;
    // Gets the game layer and the number of hand-overs, so a case can check a value that was read
    // or whether the login reached its end.
    std::function<void(CZQGameLayer*, int handOvers)> check;
};

class DamagedNodes : public LoginTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedNodes, ReadAsMissingValuesWithoutACrash)
{
    const DamagedCase& c = GetParam();
    server.setAnswer(c.key, c.answer);
    // The return value is left unchecked on purpose of the table: some damage stops the login and
    // some does not, and each case's check decides which is expected.
    start()->Login("111");
    frames(1);
    c.check(layer, handOvers());
}

// Repeated nodes are not treated alike: the last account wins, but the first Posts node counts, so
// NC 3 on the second is ignored. An unreadable friend list ends the login with 0 hand-overs, while
// missing storage nodes or half a truck row still give 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, DamagedNodes,
    ::testing::Values(
        DamagedCase{"login without account", "auth/login", kMinimal,
                    [](CZQGameLayer* l, int) {
                        EXPECT_EQ(readSetting(settings_keys::kLoginAccoutId), 0);
                        EXPECT_EQ(l->getCafeId(), 0);
                    }},
        DamagedCase{"two accounts: the last wins", "auth/login",
                    "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ACCOUNTID CafeId=\"7\" token=\"t1\">1</ACCOUNTID>"
                    "<ACCOUNTID CafeId=\"1001\" token=\"t2\">5001</ACCOUNTID></RSLT>",
                    [](CZQGameLayer* l, int) {
                        // Id, account and key must all come from the second node. A mix such as
                        // cafe 1001 with key t1 would mean that the first node's values survived.
                        EXPECT_EQ(l->getCafeId(), 1001);
                        EXPECT_EQ(readSetting(settings_keys::kLoginAccoutId), 5001);
                        EXPECT_EQ(CurlApi::getLoginKey(), "t2");
                    }},
        DamagedCase{"account of the wrong type", "auth/login",
                    "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ACCOUNTID CafeId=\"cafe\" RT=\"\">x</ACCOUNTID></RSLT>",
                    [](CZQGameLayer* l, int) {
                        // Text that is not a number reads as 0, and a missing token gives an empty
                        // key rather than one left from before.
                        EXPECT_EQ(l->getCafeId(), 0);
                        EXPECT_EQ(readSetting(settings_keys::kLoginAccoutId), 0);
                        EXPECT_EQ(CurlApi::getLoginKey(), "");
                    }},
        DamagedCase{"posts twice: the first counts", "post/get_posts_for_login",
                    "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Posts/><Posts NC=\"3\"/></RSLT>",
                    [](CZQGameLayer* l, int) { EXPECT_FALSE(l->getisMail()); }},
        DamagedCase{"posts count not a number", "post/get_posts_for_login",
                    "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Posts NC=\"many\"/></RSLT>",
                    [](CZQGameLayer* l, int) { EXPECT_FALSE(l->getisMail()); }},
        DamagedCase{"gift box empty", "gift/get_gifts", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><InvenMgr/></RSLT>",
                    [](CZQGameLayer* l, int) { EXPECT_FALSE(l->getisPresent()); }},
        DamagedCase{"gift of a refused answer", "gift/get_gifts",
                    "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"><InvenMgr><GiftInfo/></InvenMgr></RSLT>",
                    [](CZQGameLayer* l, int) { EXPECT_FALSE(l->getisPresent()); }},
        DamagedCase{"notice without time", "board/get_notice_list",
                    "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><NT/></RSLT>",
                    [](CZQGameLayer* l, int) { EXPECT_FALSE(l->getNoty()); }},
        DamagedCase{"friend list not XML", "friend/get_friends_for_login", "Fatal error <b>",
                    [](CZQGameLayer*, int inits) { EXPECT_EQ(inits, 0); }},
        DamagedCase{"storage without its nodes", "order/get_storage_for_login", kMinimal,
                    [](CZQGameLayer*, int inits) { EXPECT_EQ(inits, 1); }},
        DamagedCase{"trucks with half a row", "order/get_truck_order_for_login",
                    "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><TruckOrder Cid=\"1001\" UT=\"-5\"/></RSLT>",
                    [](CZQGameLayer*, int inits) { EXPECT_EQ(inits, 1); }}));

// --- the player object across logins ---------------------------------------------------------

TEST_F(LoginTest, SecondLoginOfTheSameCafeKeepsThePlayerObjectAndReadsTheNewRecord)
{
    ASSERT_TRUE(start()->Login("111"));
    CSNGUser* first = layer->getUser();
    ASSERT_NE(first, nullptr);
    // These starting values all differ from the second answer below, so each later check shows a
    // field that was really read again.
    ASSERT_EQ(first->getUserData()->getGold(), 12500u);
    ASSERT_EQ(first->getUserData()->getLevel(), 14);
    ASSERT_EQ(first->getUserData()->getUserHp(), 40);

    // The cafe played on elsewhere meanwhile; the app logs out and in again.
    server.setAnswer("cafe/get_cafe", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><User><UD AID=\"5001\" "
                                      "CID=\"1001\" CL=\"15\" G=\"900\" C=\"7\" HP=\"12\" "
                                      "HPLT=\"{{timestamp}}\"/></User></RSLT>");
    // Marks the next login as one that follows a logout.
    layer->setGameLogoutandAccountout(true);
    ASSERT_TRUE(start()->Login("111"));
    // Compares the address, not the content: the record is renewed inside the existing player
    // object, so pointers taken after the first login stay usable.
    ASSERT_EQ(layer->getUser(), first) << "the object stays; callers may hold it";
    const UserData* record = layer->getUser()->getUserData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getGold(), 900u);
    // The single G value has to reach both gold getters; if one were skipped, it would still show
    // 12500 or another old amount.
    EXPECT_EQ(record->getRealGold(), 900u);
    EXPECT_EQ(record->getCash(), 7u);
    EXPECT_EQ(record->getLevel(), 15);
    EXPECT_EQ(record->getUserHp(), 12);
}

TEST_F(LoginTest, LoginWithAnotherCafeDoesNotKeepThePreviousCafesRecord)
{
    ASSERT_TRUE(start()->Login("111"));
    ASSERT_EQ(layer->getUser()->getUserData()->getCafeId(), 1001);
    ASSERT_TRUE(server.setAccount("google"));
    // The kind stays 111 and no logout is marked; the changed account on the server alone brings
    // cafe 2001.
    ASSERT_TRUE(start()->Login("111"));
    ASSERT_NE(layer->getUser(), nullptr);
    // The player is fetched again instead of through a pointer kept from the first login, as this
    // test does not promise that the object survives a change of cafe.
    EXPECT_EQ(layer->getUser()->getUserData()->getCafeId(), 2001);
    EXPECT_EQ(layer->getUser()->getUserData()->getName(), "Poppy");
    // The loads after it ask for the new cafe.
    ASSERT_FALSE(server.requestsFor("cafe/get_cafe_map").empty());
    // The first login asked for the map of cafe 1001 too, so the latest request is the one to look
    // at.
    EXPECT_EQ(server.requestsFor("cafe/get_cafe_map").back().pFields, std::vector<std::string>{"2001"});
}

TEST_F(LoginTest, AfterALogoutTheHandOverRunsAtOnceWithoutTheLoadingTip)
{
    layer->setGameLogoutandAccountout(true);
    ASSERT_TRUE(start()->Login("111"));
    // Checked before any frame has run, so the hand-over must have happened inside Login itself.
    // The request list is the same as on the delayed road.
    EXPECT_EQ(handOvers(), 1) << "no frame needed";
    EXPECT_EQ(keys(), deviceLoginAndHandOverKeys());
    EXPECT_FALSE(loadingTipShown());
    // Two more frames would run a hand-over that had been scheduled as well; the count staying at
    // 1 rules out a second one.
    frames(2);
    EXPECT_EQ(handOvers(), 1);
}

} // namespace
} // namespace logintest
