// A cafe's favour entries as the local game server keeps them: an ask marks an entry open, a
// friend's favour names the doer and raises the doer's count of the day, the owner's collection
// clears it; friend requests land in both cafes' lists, an accepted one makes both friends and a
// deletion ends it for both.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

// Sends the favour and friend commands to a local test server and checks both the answer and what
// a later read shows. The fixture starts the server from one favour answer with the clock fixed at
// kClock, so a cafe's entries begin as in that seed. Later steps in a test build on earlier ones:
// an entry must be open before a favour, and done before its collection.
constexpr std::int64_t kClock = 1700000000;
constexpr const char* kRead = "friend/get_favors";
constexpr const char* kAsk = "friend/req_favor_sys_obj";
constexpr const char* kDo = "friend/do_favor_sys_obj";
constexpr const char* kCollect = "friend/done_favor_sys_obj";

// Building type 12's first entry is asked already; the pet of type 8 is open.
const std::string kFavours = R"(<RSLT Result="1" timestamp="{{timestamp}}"><UserIds> </UserIds>)"
                             R"(<FAVOR OC12_1="1" OO12_1="8100" PC8="1" PT8="{{timestamp-60}}" /></RSLT>)";

class FavorEntriesTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({{"answers/friend/get_favors.xml", kFavours}}, kClock); }
    // Reads the cafe again on each call, so an expectation sees what the server kept and not only
    // what a command answered.
    testserver::XmlRecord favours(const std::string& cafe) { return element(body(kRead, cafe), "FAVOR"); }
};

TEST_F(FavorEntriesTest, AnAskTakesTheNextFreeBuildingEntryAndAWithdrawalFreesIt)
{
    // The seed holds entry 1 of type 12 (OC12_1 is 1), so the ask for object 8200 lands in entry 2
    // and IDX answers 2.
    const std::string asked = body(kAsk, "1001,1,12,8200,1");
    ASSERT_EQ(resultOf(asked), "1");
    EXPECT_EQ(element(asked, "REQFV").number("IDX"), 2);
    EXPECT_EQ(favours("1001").number("OC12_2"), 1);
    EXPECT_EQ(favours("1001").number("OO12_2"), 8200);
    // Mode 0 withdraws by object: 8100 is the seeded one, so entry 1 empties and entry 2 keeps its
    // place instead of moving down.
    ASSERT_EQ(resultOf(body(kAsk, "1001,1,12,8100,0")), "1");
    EXPECT_EQ(favours("1001").number("OC12_1"), 0);
    EXPECT_EQ(favours("1001").number("OC12_2"), 1) << "the other request stays";
    EXPECT_EQ(resultOf(body(kAsk, "1001,1,12,8200,2")), "-1") << "no mode 2";
}

TEST_F(FavorEntriesTest, AFavourNamesTheDoerRaisesItsCountAndTheOwnerCollectsIt)
{
    ASSERT_EQ(resultOf(body(kRead, "1002")), "1");
    // The cafe receiving the favour comes first and the doer, 1001, fourth; the collection below
    // uses the same order.
    const std::string done = body(kDo, "1002,3,8,1001,7,0,0,0");
    ASSERT_EQ(resultOf(done), "1");
    const testserver::XmlRecord doer = element(done, "UD");
    EXPECT_EQ(doer.number("FC"), 1);
    EXPECT_EQ(doer.number("LFT"), kClock);
    EXPECT_EQ(element(done, "Stamp").number("CNT"), 1);
    const testserver::XmlRecord held = favours("1002");
    // PC8 carries the whole state of the entry: 1 while open, the doer's id 1001 once done, 0
    // after the collection.
    EXPECT_EQ(held.number("PC8"), 1001);
    // The 5 held here is the number the collection later answers as ODD.
    EXPECT_EQ(held.number("PI8"), 5);
    EXPECT_EQ(favours("1001").number("PC8"), 1) << "the doer's own entries are untouched";
    EXPECT_EQ(resultOf(body(kDo, "1002,3,8,1001,7,0,0,0")), "-1") << "the favour is done already";

    // The wrong doer is tried while the favour still waits; after a good collection the entry
    // would be empty and a refusal would say nothing about the id.
    EXPECT_EQ(resultOf(body(kCollect, "1002,3,8,1003,7")), "-1") << "not the favouring cafe";
    const std::string collected = body(kCollect, "1002,3,8,1001,7");
    ASSERT_EQ(resultOf(collected), "1");
    EXPECT_EQ(element(collected, "Favor").number("ODD"), 5);
    EXPECT_EQ(favours("1002").number("PC8"), 0);
}

TEST_F(FavorEntriesTest, AFriendRequestListsBothCafesOnce)
{
    ASSERT_EQ(resultOf(body("friend/reqeust_friend", "1001,2000")), "1");
    // The second field picks the side: 0 lists the requests the cafe sent, 1 those it received.
    const auto sent = testserver::readElements(body("friend/get_followers", "1001,0"), "FI");
    // back() on an empty vector is undefined, so the test must stop here when nothing is listed.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().number("CID"), 2000);
    const auto received = testserver::readElements(body("friend/get_followers", "2000,1"), "FI");
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().number("CID"), 1001);
    EXPECT_EQ(resultOf(body("friend/reqeust_friend", "1001,2000")), "-1") << "asked already";
}

TEST_F(FavorEntriesTest, AnAcceptedRequestMakesBothFriendsADeletionEndsItForBoth)
{
    // Here 2000 asks and 1001 accepts, so the accepting cafe stands first in the next command.
    ASSERT_EQ(resultOf(body("friend/reqeust_friend", "2000,1001")), "1");
    ASSERT_EQ(resultOf(body("friend/accept_friend", "1001,2000,0")), "1");
    // Fetches the friend list anew and searches all of it, so other friends in the list do not
    // matter.
    auto has = [this](const std::string& cafe, std::int64_t other) {
        for (const auto& r : testserver::readElements(body("friend/get_friends", cafe), "FI"))
            if (r.number("CID") == other)
                return true;
        return false;
    };
    EXPECT_TRUE(has("1001", 2000));
    EXPECT_TRUE(has("2000", 1001));
    EXPECT_EQ(resultOf(body("friend/accept_friend", "1001,2000,0")), "-2") << "answered already";

    ASSERT_EQ(resultOf(body("friend/delete_friend", "1001,2000")), "1");
    EXPECT_FALSE(has("1001", 2000));
    EXPECT_FALSE(has("2000", 1001));
    EXPECT_EQ(resultOf(body("friend/delete_friend", "1001,2000")), "-1");

    const std::string best = body("friend/set_best_friend", "1001,1002");
    ASSERT_EQ(resultOf(best), "1");
    EXPECT_EQ(element(best, "UD").number("BF"), 1002);
}

} // namespace
