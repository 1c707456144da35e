// The login answer's branches (success aside): the leaving account's popup and its leave cancel,
// the busy and refused boxes, unknown codes and a failed transfer. Each stops before the loads and
// leaves the start window usable.
#include "LoginFixture.h"
#include "hud/CSNGOptionWnd.h"

namespace logintest {
namespace {

struct StopCase {
    const char* name;
    std::string answer;           // the scripted auth/login answer; empty: a failed transfer
    int titleText;                // the box that shows, 0 for none
    std::string bodyFragment;     // a piece of its body
    bool markCleared;             // the settings window's logged-in mark is cleared
};

class LoginAnswerStops : public LoginTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LoginAnswerStops, StopBeforeTheLoadsWithTheStartWindowBackAndTheSpinnerOff)
{
    const StopCase c = GetParam();
    if (c.answer.empty())
        server.setFault("auth/login", testserver::Fault::httpStatus(503));
    else
        server.setAnswer("auth/login", c.answer);
    // The settings window keeps the logged-in mark the stop clears.
    CSNGOptionWnd* option = CSNGOptionWnd::shared();
    ASSERT_NE(option, nullptr);
    option->setIsLogin(true);

    EXPECT_FALSE(start()->Login("111"));
    EXPECT_EQ(keys(), std::vector<std::string>{"auth/login"});
    EXPECT_TRUE(start()->isVisible());
    EXPECT_FALSE(spinnerOn());
    EXPECT_EQ(handOvers(), 0);
    EXPECT_EQ(option->getIsLogin(), !c.markCleared);
    EXPECT_FALSE(readSetting(settings_keys::kIsLogin));
    frames(2);
    if (c.titleText == 0) {
        EXPECT_FALSE(box()->isVisible());
    } else {
        EXPECT_TRUE(boxShows(text(c.titleText)));
        EXPECT_TRUE(boxShows(c.bodyFragment)) << engine::SceneDump::running();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, LoginAnswerStops,
    ::testing::Values(
        StopCase{"busy", "<RSLT Result=\"-200\" timestamp=\"{{timestamp}}\"> </RSLT>", 132, "The server is busy", false},
        StopCase{"refused with the server's reason",
                 "<RSLT Result=\"-201\" timestamp=\"{{timestamp}}\">blocked until May</RSLT>", 132,
                 "Login failed: blocked until May", true},
        // A reason that itself looks like a pattern is shown, never used as one.
        StopCase{"refused reason with conversions",
                 "<RSLT Result=\"-201\" timestamp=\"{{timestamp}}\">%s%n%x</RSLT>", 132, "Login failed: %s%n%x", true},
        StopCase{"unknown code", "<RSLT Result=\"-7\" timestamp=\"{{timestamp}}\"> </RSLT>", 0, "", false},
        // Past the int range: an unknown code, not the 1 its low bits would make.
        StopCase{"code past the int range", "<RSLT Result=\"4294967297\" timestamp=\"{{timestamp}}\"> </RSLT>", 0, "", false},
        StopCase{"not an answer", "<html>maintenance</html>", 0, "", false},
        StopCase{"failed transfer", "", 0, "", false}));

// --- the leaving account -----------------------------------------------------------------------

std::string leavingAnswer(long long requestedAt)
{
    return "<RSLT Result=\"-4\" timestamp=\"{{timestamp}}\"><ACCOUNTID LRTS=\"" + std::to_string(requestedAt) +
           "\" /></RSLT>";
}

struct LeaveCase {
    const char* name;
    long long requestedAt;  // LRTS, the clock being kNow
    const char* language;
    std::string body;
};

class LeavePopup : public LoginTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavePopup, CountsDownTheFifteenDaysInTheLargestUnits)
{
    const LeaveCase c = GetParam();
    layer->setLanguage(c.language);
    // The Persian order of the arguments, with texts that show it.
    writeEnciphered("Data/Language_fa.csv",
                  "Index,Text\n204,%d h %d d\n205,%d m %d h\n206,%d s %d m\n210,%d s\n226,%s / %d\n227,Confirm\n");
    writeSetting(settings_keys::kInGameLanguage, std::string(c.language));
    CZQLocalizaion::DeleteShareLocalizaion();
    server.setAnswer("auth/login", leavingAnswer(c.requestedAt));
    start()->Login("111");
    frames(2);
    ASSERT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->getMakeType(), MSGBOX_YES128);
    EXPECT_TRUE(boxShows(c.body)) << engine::SceneDump::running();
}

INSTANTIATE_TEST_SUITE_P(
    Remaining, LeavePopup,
    ::testing::Values(
        LeaveCase{"asked just now", kNow, "Language_en",
                  "Your cafe will be deleted in 16 days (15 days 0 hours left)"},
        LeaveCase{"a day and a bit left", kNow - 13 * 86400 + 3600 * 5, "Language_en",
                  "deleted in 3 days (2 days 5 hours left)"},
        LeaveCase{"hours left", kNow - 1296000 + 7200 + 120, "Language_en", "deleted in 1 days (2 hours 2 minutes left)"},
        LeaveCase{"minutes left", kNow - 1296000 + 61, "Language_en", "(1 minutes 1 seconds left)"},
        LeaveCase{"seconds left", kNow - 1296000 + 59, "Language_en", "(59 seconds left)"},
        // Shown with Persian digits: 5 h 2 d / 3.
        LeaveCase{"persian swaps every pair", kNow - 13 * 86400 + 3600 * 5, "Language_fa",
                  "\xDB\xB5 h \xDB\xB2 d / \xDB\xB3"}));

TEST_F(LoginTest, LeavePopupYesSendsTheCancelWithTheLoginIdAndShowsSuccessOnlyOnResultOne)
{
    struct Case {
        const char* name;
        std::optional<std::string> cancelAnswer;  // nullopt: the transfer fails
        int body;
    };
    const Case cases[] = {
        {"cancelled", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>", CZQHudLoginBtnWnd::kTextCancelDone},
        {"refused", "<RSLT Result=\"-3\" timestamp=\"{{timestamp}}\"> </RSLT>", CZQHudLoginBtnWnd::kTextCancelFailed},
        {"failed transfer", std::nullopt, CZQHudLoginBtnWnd::kTextCancelFailed},
    };
    writeSetting(settings_keys::kTestLoginID, std::string("dev-0f3a9c5e21"));
    server.setAnswer("auth/login", leavingAnswer(kNow));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        if (c.cancelAnswer)
            server.setAnswer("auth/leave_cancel_cafe", *c.cancelAnswer);
        else
            server.setFault("auth/leave_cancel_cafe", testserver::Fault::httpStatus(500));
        start()->Login("111");
        frames(2);
        start()->setVisible(false);
        answerBox(true);
        EXPECT_EQ(fields("auth/leave_cancel_cafe"), std::vector<std::string>{"dev-0f3a9c5e21"});
        EXPECT_TRUE(boxShows(text(CZQHudLoginBtnWnd::kTextCancelTitle)));
        // The first line of the body (the label breaks lines at "%n").
        EXPECT_TRUE(boxShows(text(c.body).substr(0, 20)));
        EXPECT_TRUE(start()->isVisible());
        answerBox(true);
    }
}

TEST_F(LoginTest, LeavePopupNoSendsNothingAndTheStartWindowStays)
{
    server.setAnswer("auth/login", leavingAnswer(kNow));
    start()->Login("111");
    frames(2);
    answerBox(false);
    EXPECT_EQ(keys(), std::vector<std::string>{"auth/login"});
    EXPECT_TRUE(start()->isVisible());
}

TEST_F(LoginTest, LeavingAnswerWithoutItsAccountNodeOpensNoPopupAndAMissingTimeShowsNoTimeLeft)
{
    server.setAnswer("auth/login", "<RSLT Result=\"-4\" timestamp=\"{{timestamp}}\"> </RSLT>");
    start()->Login("111");
    frames(2);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_TRUE(start()->isVisible());

    // LRTS missing reads 0: the leave lies long past, which must not wrap round to years.
    server.setAnswer("auth/login", "<RSLT Result=\"-4\" timestamp=\"{{timestamp}}\"><ACCOUNTID/></RSLT>");
    start()->Login("111");
    frames(2);
    EXPECT_TRUE(boxShows("deleted in 1 days (0 seconds left)")) << engine::SceneDump::running();
}

} // namespace
} // namespace logintest
