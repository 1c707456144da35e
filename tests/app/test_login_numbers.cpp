// Numbers of the login answers that lie past their fields' range (a faulty server's 1e30, -5e300,
// inf or nan): each reads as its field's saturated value, or as nothing when it is the Result.
#include <climits>

#include "LoginFixture.h"

namespace logintest {
namespace {

struct AccountCase {
    const char* name;
    std::string answer;  // handed to the account reader as the login answer
    long cafeId;
    int midnight;        // the clock's seconds to midnight
    int accountId;       // the stored account setting
};

TEST_F(LoginTest, AccountNumbersPastTheirRangeSaturate)
{
    const AccountCase cases[] = {
        {"huge cafe, far negative midnight",
         R"(<RSLT Result="1" timestamp="-5e300"><ACCOUNTID CafeId="1e30" RT="-1e300">5001</ACCOUNTID></RSLT>)",
         INT_MAX, INT_MIN, 5001},
        {"negative infinite cafe, infinite midnight",
         R"(<RSLT Result="1"><ACCOUNTID CafeId="-inf" RT="inf">7</ACCOUNTID></RSLT>)", INT_MIN, INT_MAX, 7},
        {"not a number reads 0", R"(<RSLT Result="1"><ACCOUNTID CafeId="nan" RT="nan">8</ACCOUNTID></RSLT>)", 0, 0, 8},
        {"past double's range", R"(<RSLT Result="1"><ACCOUNTID CafeId="1e400" RT="-1e400">9</ACCOUNTID></RSLT>)",
         INT_MAX, INT_MIN, 9},
        // A Result past the int range is no success: nothing of the account is read.
        {"Result past the int range",
         R"(<RSLT Result="4294967297"><ACCOUNTID CafeId="77" RT="500">5002</ACCOUNTID></RSLT>)", 0, 1234, 0},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.name);
        layer->setCafeId(0);
        writeSetting(settings_keys::kLoginAccoutId, 0);
        CZQTimer::getShareLocalizaion()->setMidNightTime(1234);
        EXPECT_TRUE(start()->ReadServerAcountInfo(c.answer.c_str()));
        EXPECT_EQ(layer->getCafeId(), c.cafeId);
        EXPECT_EQ(CZQTimer::getShareLocalizaion()->getMidNightTime(), c.midnight);
        EXPECT_EQ(readSetting(settings_keys::kLoginAccoutId), c.accountId);
    }
}

TEST_F(LoginTest, LeavePopupWithTimesPastTheirRangeCountsFromTimeZero)
{
    // Both times saturate at 0: the leave was asked "now", fifteen days are left.
    server.setAnswer("auth/login", R"(<RSLT Result="-4" timestamp="-5e300"><ACCOUNTID LRTS="-1e300"/></RSLT>)");
    start()->Login("111");
    frames(2);
    EXPECT_TRUE(boxShows("deleted in 16 days (15 days 0 hours left)")) << engine::SceneDump::running();

    // A clock at the end of the range: the leave lies long past.
    answerBox(false);
    server.setAnswer("auth/login", R"(<RSLT Result="-4" timestamp="inf"><ACCOUNTID LRTS="nan"/></RSLT>)");
    start()->Login("111");
    frames(2);
    EXPECT_TRUE(boxShows("deleted in 1 days (0 seconds left)")) << engine::SceneDump::running();
}

TEST_F(LoginTest, NoticeTimesPastTheirRangeCompareWithoutOverflow)
{
    struct Case {
        const char* timestamp;
        const char* posted;
        bool isNew;
    };
    const Case cases[] = {
        {"-5e300", "1e300", true},   // posted after the clock
        {"1e300", "-5e300", false},  // ages apart
        {"inf", "1", false},
        {"nan", "nan", true},        // both 0
        {"-inf", "-inf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timestamp) + " " + c.posted);
        layer->setNoty(false);
        const std::string answer =
            std::string("<RSLT Result=\"1\" timestamp=\"") + c.timestamp + "\"><NT R=\"" + c.posted + "\"/></RSLT>";
        start()->fnGetNoticelist_XML(answer.c_str());
        EXPECT_EQ(layer->getNoty(), c.isNew);
    }
}

} // namespace
} // namespace logintest
