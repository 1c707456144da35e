// NPC cards bought for cash on the local game server: the items' price leaves the player's ribbons
// and the counts join the mystery store's answer; a card outside 0 to 8, a malformed item or too
// few ribbons changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kBuy = "bill/buy_card_with_cash";
const std::string kStore = "mystery_store/get_mystery_store_info";
const std::string kRead = "cafe/get_cafe";
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" AID="5001" G="500" C="60" CL="9" /></User></RSLT>)";
const std::string kStoreFile =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><MysStore MS1_4="3" MS5_4="0" MSJ="2" /></RSLT>)";

class CafeCardsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/mystery_store/get_mystery_store_info_for_login.xml", kStoreFile}},
                    kClock);
    }
    XmlRecord player() { return element(body(kRead, "1001"), "UD"); }
    XmlRecord store() { return element(body(kStore, "1001,0"), "MysStore"); }
};

TEST_F(CafeCardsTest, TheItemsArePaidAndCountedInTheStoresAnswer)
{
    const std::string bought = body(kBuy, "1001,1#2^5#3^0#1");
    ASSERT_EQ(resultOf(bought), "1");
    EXPECT_EQ(element(bought, "UD").number("C"), 60 - (2 * 9 + 3 * 2 + 10)) << "the answer's record";
    EXPECT_EQ(player().number("C"), 26);
    const XmlRecord counts = store();
    EXPECT_EQ(counts.number("MS1_4"), 5);
    EXPECT_EQ(counts.number("MS5_4"), 3);
    EXPECT_EQ(counts.number("MSJ"), 3);

    // Ten of card 4 cost 70: more than the 26 left.
    EXPECT_EQ(resultOf(body(kBuy, "1001,4#10")), "-100");
    EXPECT_EQ(player().number("C"), 26);
    EXPECT_EQ(store().number("MS4_4"), 0);
}

TEST_F(CafeCardsTest, AnItemOutsideTheCardsChangesNothing)
{
    for (const char* p : {"1001,9#1", "1001,-1#1", "1001,2#1^9#1", "1001,4", "1001,4#x", "1001,4#-2", "1001,"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(resultOf(body(kBuy, p)), "-1");
    }
    EXPECT_EQ(player().number("C"), 60);
    EXPECT_EQ(store().number("MS2_4"), 0);
}

} // namespace
