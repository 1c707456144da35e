// A real-money purchase driven as the Java side reports its steps, against the local game server
// over real HTTP: the registration hands the store the server's transaction id, the verification
// books the ribbon pack once and the purchase is consumed, also when the store asks twice; the
// timeline shows each store call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using HostPurchaseTest = hostplay::HostPlayTest;

TEST_F(HostPurchaseTest, ARegisteredPurchaseIsVerifiedConsumedAndItsRibbonsBookedOnce)
{
    // The sample player holds 140 ribbons; the local store's pack dia_02 is 55.
    const std::string script = std::string(hostplay::kToPlay) +
                               "at 300 java bill-regist ORDER dia_02 GPA PRICE KRW DATA\n"
                               "at 340 java bill-verify ORDER P2 P3 TOKEN P5 RECEIPT SIGNATURE\n"
                               "at 380 java bill-verify ORDER P2 P3 TOKEN P5 RECEIPT SIGNATURE\n";
    GameRun run(options(script, 420));
    ASSERT_EQ(run.run(), HostExit::Playing);

    std::vector<std::string> calls;
    for (const auto& e : observerLines(run, "store-call"))
        calls.push_back(e.text);
    // The store asks again (a repeated verification): the booked purchase is still "Y" and is
    // consumed again, without a second booking.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].rfind("store: SendTID T1001-", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find(" dia_02"), std::string::npos) << calls[0];
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()),
              (std::vector<std::string>{"store: SendVerify Y", "store: SendConsume Y", "store: SendVerify Y",
                                        "store: SendConsume Y"}));

    EXPECT_EQ(server.requestsFor("bill/regist_bill").size(), 1u);
    EXPECT_EQ(server.requestsFor("bill/verify_bill").size(), 2u);
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->player.number("C"), 140 + 55) << "booked once";
}

} // namespace
