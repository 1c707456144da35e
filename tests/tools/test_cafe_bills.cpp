// The store transactions as the local game server keeps them per cafe: a registration gives a
// transaction id, the verification books the pack's ribbons once, the consume closes a booked
// transaction and the cancel drops one that was never booked.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/CommandReply.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kRegist = "bill/regist_bill";
const std::string kVerify = "bill/verify_bill";
const std::string kConsume = "bill/consume_bill";
const std::string kCancel = "bill/cancel_bill";
const std::string kRead = "cafe/get_cafe";
// The starting record for the sums below: 12 in C and 500 in G.
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" AID="5001" G="500" C="12" CL="9" /></User></RSLT>)";

// Drives the bill commands over HTTP against one player file. The helpers return the raw answer,
// so a test can check both the Result and the elements inside it.
class CafeBillsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({{"answers/cafe/get_cafe.xml", kPlayer}}, kClock); }
    // Asks the server again on each call, so it shows what a client would read now; element
    // reports a failure unless there is exactly one UD.
    testserver::XmlRecord player() { return element(body(kRead, "1001"), "UD"); }
    // A registration of a product for the cafe itself; its answer.
    std::string regist(const std::string& product, const std::string& target = "0")
    {
        return body(kRegist, "1001,order,Yarrowin," + product + ",kakao,token,purchase,sig,receipt,ETC," + target);
    }
    std::string verify(const std::string& tid) { return body(kVerify, "1001,v1,5001,v7,purchase," + tid + ",cmVjZWlwdA=="); }
    // The id travels in base64 here, while verify and cancel send it as plain text.
    std::string consume(const std::string& tid) { return body(kConsume, "1001,kakao,purchase," + testserver::base64(tid)); }
    std::string cancel(const std::string& tid) { return body(kCancel, "1001,kakao,purchase," + tid); }
};

TEST_F(CafeBillsTest, AVerifiedPackIsBookedOnceAndALaterReadShowsIt)
{
    const std::string registered = regist("dia_02");
    ASSERT_EQ(resultOf(registered), "1");
    const testserver::XmlRecord ids = element(registered, "RegistResult");
    EXPECT_EQ(ids.text("CafeId"), "1001");
    // The id joins the cafe's number and a running count, so the next registration gives T1001-2.
    EXPECT_EQ(ids.text("TID"), "T1001-1");
    EXPECT_EQ(ids.text("AID"), "5001");
    EXPECT_EQ(element(regist("dia_01"), "RegistResult").text("TID"), "T1001-2") << "each registration its own";

    const std::string verified = verify("T1001-1");
    EXPECT_EQ(resultOf(verified), "1");
    // dia_02 adds 55 to the starting 12, which makes 67; the checks after the repeated verify and
    // the consume expect the same 67, so a second booking would show as 122.
    EXPECT_EQ(element(verified, "UD").number("C"), 12 + 55) << "the answer carries the new record";
    EXPECT_EQ(player().number("C"), 12 + 55);
    EXPECT_EQ(player().number("G"), 500);
    // Asked again, the server says it is booked and books nothing more.
    EXPECT_EQ(resultOf(verify("T1001-1")), "2");
    EXPECT_EQ(player().number("C"), 12 + 55);

    EXPECT_EQ(resultOf(consume("T1001-1")), "1");
    EXPECT_EQ(resultOf(consume("T1001-1")), "3") << "consumed before: still a success";
    EXPECT_EQ(resultOf(cancel("T1001-1")), "-1") << "a booked purchase is the player's";
    // The bill stays in the server's state after it is consumed, which lets the repeated consume
    // answer 3 instead of the -1 an unknown id gets.
    EXPECT_EQ(held().bills.at("T1001-1").step, testserver::CafeBill::Step::Consumed);
    EXPECT_EQ(player().number("C"), 12 + 55);
}

TEST_F(CafeBillsTest, WhatWasNeverRegisteredOrWasCancelledIsRefused)
{
    EXPECT_EQ(resultOf(regist("gem_99")), "-1") << "a product the store does not sell";
    EXPECT_EQ(resultOf(regist("dia_02", "-4")), "-1") << "no cafe to give to";
    EXPECT_EQ(resultOf(body(kRegist, "1001,order,Yarrowin,dia_02,kakao")), "-1") << "too few fields";
    EXPECT_EQ(resultOf(verify("T1001-9")), "-1");
    EXPECT_EQ(resultOf(consume("T1001-9")), "-1");
    EXPECT_EQ(resultOf(cancel("T1001-9")), "-1");

    ASSERT_EQ(resultOf(regist("dia_03")), "1");
    // The id is T1001-1 although three registrations were refused above: a refusal uses up no
    // number.
    EXPECT_EQ(resultOf(consume("T1001-1")), "-1") << "not verified yet";
    EXPECT_EQ(resultOf(cancel("T1001-1")), "1");
    EXPECT_EQ(resultOf(cancel("T1001-1")), "-1") << "cancelled once";
    // A cancelled id is refused just like one that was never given out, and the 12 below shows
    // that nothing was booked.
    EXPECT_EQ(resultOf(verify("T1001-1")), "-1");
    EXPECT_EQ(player().number("C"), 12);
}

TEST_F(CafeBillsTest, RibbonsBoughtForAHeldFriendsCafeGoToThatCafe)
{
    // Any command of the friend's cafe makes the server hold it.
    EXPECT_EQ(resultOf(body(kCancel, "2002,kakao,purchase,none")), "-1");
    ASSERT_EQ(resultOf(regist("dia_01", "2002")), "1");
    // The buyer's cafe 1001 sends the verification, yet the ribbons go to the target named at
    // registration.
    EXPECT_EQ(resultOf(verify("T1001-1")), "1");
    // Read from the server's state because player() asks for cafe 1001; the friend's record starts
    // from the same 12 and ends at 22.
    EXPECT_EQ(held(2002).player.number("C"), 12 + 10);
    EXPECT_EQ(player().number("C"), 12);
}

} // namespace
