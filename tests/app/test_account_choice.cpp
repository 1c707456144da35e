// The account choice as the Google account with two cafes opens it: what it shows, logging in
// with either cafe by touch, a failed login from it, and deleting a cafe after a confirmation.
#include "LoginFixture.h"

namespace logintest {
namespace {

// Drives the window that offers two cafes after a Google start, by tapping its controls and
// reading back what the game showed, stored and sent. SetUp opens the window through the start
// button and then clears the request record, so a test sees just the requests its own taps cause.
// The parameterised suites run one body over both login buttons and one over the outcomes of a
// delete. The last test uses the plain login fixture instead and feeds entries to the window
// directly.
class AccountChoiceTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        ASSERT_TRUE(server.setAccount("google"));
        // This key and the Google id below come back in AccountPick's cases as the expected login
        // ids, each with one blank added.
        writeSetting(settings_keys::kSaveUKey, std::string("dev-0f3a9c5e21"));
        layer->setGoogleId("g-110022334455");
        layer->setIsGoogleLogin(true);
        pressStart();
        frames(10);
        // A fatal failure in SetUp keeps the test body from running, so no test taps a window that
        // never opened.
        ASSERT_TRUE(choice()->isVisible());
        server.clearRequests();
    }
    // How often a label shows exactly this text.
    static int labelsShowing(const std::string& text)
    {
        const std::string dump = engine::SceneDump::running();
        // The quotes on both sides make the match exact: "31" counts neither a label showing "310"
        // nor one showing "131".
        const std::string needle = "text=\"" + text + "\"";
        int n = 0;
        // Searching on from at + 1 steps past the hit just counted; from at itself the loop would
        // find the same one forever.
        for (std::size_t at = dump.find(needle); at != std::string::npos; at = dump.find(needle, at + 1))
            ++n;
        return n;
    }
};

TEST_F(AccountChoiceTest, ShowsBothCafesWithTheirNumberTwiceAndTheirTitle)
{
    EXPECT_EQ(choice()->getEntries().size(), 2u);
    EXPECT_EQ(choice()->getKind(), "101");
    EXPECT_EQ(labelsShowing("Blue Whisker Cafe"), 1);
    EXPECT_EQ(labelsShowing("Corner Cat Cafe"), 1);
    EXPECT_EQ(labelsShowing("31"), 2);
    EXPECT_EQ(labelsShowing("14"), 2);
    EXPECT_FALSE(spinnerOn());
}

struct PickCase {
    int button;
    const char* loginId;
};

// The parameter interface is mixed in as a second base because AccountChoiceTest is an ordinary
// fixture without a parameter.
class AccountPick : public AccountChoiceTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(AccountPick, LoginButtonLogsInWithThatCafesIdAndClosesTheWindow)
{
    const PickCase c = GetParam();
    tapControl(choice(), c.button);
    const auto login = fields("auth/login");
    // Fatal, because the indexes below would read past the end of a shorter list.
    ASSERT_EQ(login.size(), 7u);
    EXPECT_EQ(login[0], c.loginId) << "one blank, as the choice holds it";
    EXPECT_EQ(login[3], "101");
    EXPECT_EQ(readSetting(settings_keys::kTestLoginID), c.loginId);
    EXPECT_EQ(start()->getLoginId(), c.loginId);
    EXPECT_FALSE(choice()->isVisible());
    EXPECT_TRUE(choice()->getEntries().empty());
    // The same chain as the start window's, and the hand-over on the next frame.
    EXPECT_EQ(keys(), deviceLoginAndHandOverKeys());
    EXPECT_EQ(handOvers(), 1);
    EXPECT_TRUE(loadingTipShown());
}

INSTANTIATE_TEST_SUITE_P(Cafes, AccountPick,
                         ::testing::Values(PickCase{VAZAccountChoice::kGoogleLogin, "g-110022334455 "},
                                           PickCase{VAZAccountChoice::kDeviceLogin, "dev-0f3a9c5e21 "}));

TEST_F(AccountChoiceTest, FailedLoginFromTheChoiceEndsAtTheStartButton)
{
    server.setFault("auth/login", testserver::Fault::httpStatus(500));
    tapControl(choice(), VAZAccountChoice::kGoogleLogin);
    EXPECT_FALSE(choice()->isVisible());
    EXPECT_TRUE(choice()->getEntries().empty());
    EXPECT_TRUE(start()->isVisible());
    EXPECT_FALSE(spinnerOn());
    EXPECT_EQ(handOvers(), 0);
}

TEST_F(AccountChoiceTest, DeleteAsksFirstAndNoKeepsEverything)
{
    tapControl(choice(), VAZAccountChoice::kGoogleDelete);
    ASSERT_TRUE(boxShows(text(VAZAccountChoice::kTextDeleteBody)));
    answerBox(false);
    // SetUp cleared the record, so an empty list shows that neither the delete button nor the No
    // answer sent a request.
    EXPECT_TRUE(keys().empty());
    EXPECT_TRUE(choice()->isVisible());
    EXPECT_EQ(choice()->getEntries().size(), 2u);
}

struct DeleteCase {
    const char* name;
    int button;
    std::optional<std::string> answer;  // nullopt: the transfer fails; "": the sample answer (deleted)
    // Sent in all four cases, so the refused and the failed one name it too.
    const char* cafeId;
    bool restart;
};

class AccountDelete : public AccountChoiceTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(AccountDelete, YesDeletesThatCafeAndRestartsOnlyWhenTheServerDidIt)
{
    const DeleteCase& c = GetParam();
    // The optional is tested before it is dereferenced, since reading a nullopt is undefined.
    if (!c.answer)
        server.setFault("auth/delete_cafe", testserver::Fault::httpStatus(500));
    else if (!c.answer->empty())
        server.setAnswer("auth/delete_cafe", *c.answer);
    tapControl(choice(), c.button);
    answerBox(true);
    EXPECT_EQ(fields("auth/delete_cafe"), std::vector<std::string>{c.cafeId});
    EXPECT_EQ(java->callCount(kEngineHelperClass, "RestartApp"), c.restart ? 1u : 0u);
    EXPECT_FALSE(choice()->isVisible());
    EXPECT_TRUE(choice()->getEntries().empty());
    EXPECT_TRUE(start()->isVisible());
    EXPECT_TRUE(server.requestsFor("auth/login").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cafes, AccountDelete,
    ::testing::Values(DeleteCase{"google cafe", VAZAccountChoice::kGoogleDelete, std::string(), "2001", true},
                      DeleteCase{"device cafe", VAZAccountChoice::kDeviceDelete, std::string(), "1001", true},
                      DeleteCase{"refused", VAZAccountChoice::kGoogleDelete,
                                 std::string("<RSLT Result=\"-2\" timestamp=\"{{timestamp}}\"> </RSLT>"), "2001", false},
                      DeleteCase{"failed transfer", VAZAccountChoice::kDeviceDelete, std::nullopt, "1001", false}));

TEST_F(LoginTest, ChoiceKeepsOnlyEntriesWithALoginIdAndOpensOnlyWithTwo)
{
    VAZAccountChoice* w = choice();
    w->fnSetAccount(ACCOUNT_TYPE_GOOGLE, 2001, 1, "A", "");
    w->fnSetAccount(ACCOUNT_TYPE_DEVICE, 1001, 2, nullptr, nullptr);
    EXPECT_TRUE(w->getEntries().empty());
    // One usable entry: the login id is what counts, and the null name does not matter. With "g-1
    // " alone there is nothing to choose between, so setShow(true) must leave the window closed.
    w->fnSetAccount(ACCOUNT_TYPE_GOOGLE, 2001, 1, nullptr, "g-1 ");
    w->setShow(true, "101");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->getEntries().empty()) << "a single entry is dropped";
}

} // namespace
} // namespace logintest
