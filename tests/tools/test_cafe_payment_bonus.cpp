// The payment bonus as the local game server keeps it per cafe: the history read from its file,
// and a tier's claim refused when the tier is unknown, too little was paid or it was taken.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kHistory = "bill/get_payment_history";
const std::string kClaim = "bill/reward_gift_for_payment";
// 2,000 paid; tier 1 needs 1,000 (two gifts), tier 2 5,000; tier 3 was claimed.
const std::string kFile = R"(<RSLT Result="1" timestamp="{{timestamp}}">)"
                          R"(<PAYDT DT1="1,2,0,0,0,3000,1000,0,1990000000,a.png,0,0" DT2="1,1,0,0,0,10,1000,0,1990000000,b.png,0,0")"
                          R"( DT3="2,2,0,0,0,6000,5000,0,1990000000,c.png,0,0" DT4="3,2,0,0,0,9000,100,0,1990000000,d.png,0,0"/>)"
                          R"(<PAY R1="0" R2="0" R3="1" R4="0" R5="0" AMT="2000"/></RSLT>)";

class CafePaymentBonusTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({{"answers/bill/get_payment_history.xml", kFile}}, kClock); }
    testserver::XmlRecord pay() { return element(body(kHistory, "1001"), "PAY"); }
};

TEST_F(CafePaymentBonusTest, TheHistoryIsTheFilesUntilAClaimSetsItsTier)
{
    const std::string first = body(kHistory, "1001");
    EXPECT_EQ(resultOf(first), "1");
    EXPECT_EQ(element(first, "PAYDT").text("DT3"), "2,2,0,0,0,6000,5000,0,1990000000,c.png,0,0");
    EXPECT_EQ(pay().number("AMT"), 2000);

    struct Case {
        const char* what;
        const char* p;
        const char* result;
    } cases[] = {
        {.what = "tier 2 below its 5,000", .p = "1001,2", .result = "-2"},
        {.what = "tier 3 taken", .p = "1001,3", .result = "-3"},
        {.what = "tier 4 has no gift line", .p = "1001,4", .result = "-1"},
        {.what = "tier 6", .p = "1001,6", .result = "-1"},
        {.what = "tier 1", .p = "1001,1", .result = "1"},
        {.what = "tier 1 again", .p = "1001,1", .result = "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body(kClaim, c.p)), c.result);
    }
    const testserver::XmlRecord later = pay();
    EXPECT_EQ(later.number("R1"), 1);
    EXPECT_EQ(later.number("R2"), 0);
    EXPECT_EQ(later.number("R3"), 1);
}

} // namespace
