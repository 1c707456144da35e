// The friend search and a random friend's visit in a host run of the sample cafe against the
// local game server: the search tab finds Mina, a cafe that is no friend yet, by her typed name;
// her row's request is accepted and the sent tab lists her; a name with a comma sends nothing and
// shows the box. A random friend walks in; a tap on it opens its popup, and delivering its order
// pays the player the gold the popup shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

constexpr const char* kSearch = "at 240 open friends\n"
                                "at 280 press friends-tab-4\n"
                                "at 300 press search-box\n"
                                "at 305 type Mina\n"
                                "at 310 press search-button\n"
                                "at 360 press search-row-1-ask\n"
                                "at 400 press search-box\n"
                                "at 405 type Mi,na\n"
                                "at 410 press search-button\n"
                                "at 440 press box-ok\n"
                                "at 470 press friends-tab-2\n";

// The friend login read with a random friend, Sora's cafe 5001, under FR2.
constexpr const char* kLoginWithVisitor =
    "<RSLT Result=\"1\" timestamp=\"1700000000\"><FR1><RH CIDS=\"\" /></FR1>"
    "<FR2><Friend><RF CID=\"5001\" CN=\"U29yYQ==\" SX=\"1\" CL=\"12\" AV=\"20002^21001\" /></Friend></FR2></RSLT>";

class HostFriendSearchTest : public hostplay::HostPlayTest {
protected:
    bool dumpHolds(const std::string& text) const
    {
        for (const std::string& l : hostplay::linesOf(printed))
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(HostFriendSearchTest, ATypedNameFindsMinaWhoseRequestTheSentTabThenLists)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kSearch, 560);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto searches = server.requestsFor("friend/search_friend");
    ASSERT_EQ(searches.size(), 1u) << "the name with a comma is never sent";
    EXPECT_EQ(searches.front().P, "1001,Mina");
    const auto asked = server.requestsFor("friend/reqeust_friend");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().P, "1001,1005");
    // Mina joined the sent requests the sent tab read after the answer.
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    EXPECT_TRUE(std::any_of(state->requestsSent.begin(), state->requestsSent.end(),
                            [](const auto& r) { return r.number("CID") == 1005; }));
    const auto sent = server.requestsFor("friend/get_followers");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().P, "1001,0");
    // Sora, asked before, and Mina.
    EXPECT_TRUE(dumpHolds("text=\"Requests sent 2\"")) << "the sent tab's page label";
    // The comma's box stood until its OK was pressed.
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [](const std::string& l) { return l.find("press box-ok (tap") != std::string::npos; }));
}

TEST_F(HostFriendSearchTest, ARandomFriendsPopupOpensOnATapAndDeliveringPaysItsGold)
{
    server.setAnswer("friend/get_friend_login_info", kLoginWithVisitor);
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 700 visitor random\n", 720);
        o.dump = true;
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
    }
    ASSERT_TRUE(printedLine("cafe-host: visitor random: cafe 5001")) << "the visitor stands in the cafe";
    EXPECT_EQ(labelOf("VAZRandomFriendWnd", 74), "Sora");
    const std::string wanted = labelOf("VAZRandomFriendWnd", 62);
    const std::string owned = labelOf("VAZRandomFriendWnd", 61);
    const std::string gold = labelOf("VAZRandomFriendWnd", 68);
    ASSERT_TRUE(!wanted.empty() && std::isdigit(static_cast<unsigned char>(wanted[0]))) << wanted;
    ASSERT_TRUE(!gold.empty() && std::isdigit(static_cast<unsigned char>(gold[0]))) << gold;
    EXPECT_GE(std::stoi(owned), std::stoi(wanted)) << "the visitor asks for what the storage holds";

    printed.clear();
    const auto before = server.cafeState(1001);
    ASSERT_TRUE(before);
    const std::int64_t goldBefore = before->player.number("G");
    GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 700 visitor random\nat 720 press random-deliver\n", 780);
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto orders = server.requestsFor("order/complete_friend_order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.front().pFields.back(), wanted);
    const auto after = server.cafeState(1001);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->player.number("G") - goldBefore, std::stoll(gold)) << "the server pays what the popup showed";
}

} // namespace
