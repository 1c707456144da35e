// The Google road: when the pre-login is asked, what its answer makes of the login id, and when
// it ends the sequence (the account choice, or a stop).
#include "LoginFixture.h"

namespace logintest {
namespace {

// The two ids differ and neither is empty. Both conditions are needed for the pre-login to be
// asked at all, as the last test of this group shows.
constexpr const char* kGoogleId = "g-110022334455";
constexpr const char* kDeviceKey = "dev-0f3a9c5e21";

std::string preLogin(int result, const std::string& cafes)
{
    // An empty cafes text becomes one blank, so a result without cafes still has content between
    // its tags. The server fills the timestamp placeholder.
    return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"{{timestamp}}\">" + (cafes.empty() ? " " : cafes) +
           "</RSLT>";
}

struct PreLoginCase {
    const char* name;
    std::optional<std::string> answer;     // nullopt: the transfer fails; "": the google account's file
    std::optional<std::string> sentId;     // the login id sent; nullopt: no login is sent
    bool choiceShown;
};

class PreLogin : public LoginTest, public ::testing::WithParamInterface<PreLoginCase> {};

TEST_P(PreLogin, AnswerDecidesTheLoginIdOrEndsTheSequence)
{
    const PreLoginCase& c = GetParam();
    ASSERT_TRUE(server.setAccount("google"));
    // The optional has three states: nullopt makes the request fail with HTTP 500, a text replaces
    // the answer, and an empty string takes neither branch, so the Google account's own file
    // answers.
    if (!c.answer)
        server.setFault("auth/pre_login", testserver::Fault::httpStatus(500));
    else if (!c.answer->empty())
        server.setAnswer("auth/pre_login", *c.answer);
    writeSetting(settings_keys::kSaveUKey, std::string(kDeviceKey));
    layer->setGoogleId(kGoogleId);
    layer->setIsGoogleLogin(true);

    // The start button goes straight to the Google road: no guest box.
    pressStart();
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(fields("auth/pre_login"), (std::vector<std::string>{kGoogleId, kDeviceKey}));
    const auto login = fields("auth/login");
    // The id is compared with its trailing blanks, both as sent and as remembered. For "google
    // cafe only" the answer's g-9 goes out as g-9 plus two blanks, and the same text is stored.
    if (c.sentId) {
        ASSERT_EQ(login.size(), 7u);
        EXPECT_EQ(login[0], *c.sentId);
        EXPECT_EQ(login[3], "101");
        EXPECT_EQ(readSetting(settings_keys::kTestLoginID), *c.sentId);
    } else {
        EXPECT_TRUE(login.empty());
        EXPECT_FALSE(spinnerOn());
        EXPECT_EQ(readSetting(settings_keys::kTestLoginID), "") << "an ended sequence remembers nothing";
        // The two must be opposites: with the choice shown the start button has to stay hidden,
        // and with a plain stop it has to be back so the player can try again.
        EXPECT_NE(start()->isVisible(), c.choiceShown) << "either the choice or the start button shows";
    }
    EXPECT_EQ(choice()->isVisible(), c.choiceShown);
}

// Two different cafes open the choice; 1001 named twice does not, and the first login id, g-9, is
// used. Results 0 and 2 name no cafe, so the Google id goes out with a single blank, the one the
// pre-login adds.
INSTANTIATE_TEST_SUITE_P(
    Answers, PreLogin,
    ::testing::Values(
        PreLoginCase{"two cafes open the choice", "", std::nullopt, true},
        // A cafe's login id carries one blank from the reading and one from the pre-login.
        PreLoginCase{"google cafe only",
                     preLogin(1, "<PRELOGIN CID=\"2001\" CN=\"3\" CL=\"\" LID=\"g-9\" CID2=\"0\" LID2=\"\"/>"),
                     std::string("g-9  "), false},
        PreLoginCase{"device cafe only", preLogin(1, "<PRELOGIN CID=\"0\" CID2=\"1001\" CN2=\"4\" LID2=\"dev-1\"/>"),
                     std::string("dev-1  "), false},
        PreLoginCase{"the same cafe twice", preLogin(1, "<PRELOGIN CID=\"1001\" LID=\"g-9\" CID2=\"1001\" LID2=\"dev-1\"/>"),
                     std::string("g-9  "), false},
        PreLoginCase{"no cafe", preLogin(1, "<PRELOGIN CID=\"0\" CID2=\"0\"/>"), std::nullopt, false},
        PreLoginCase{"a cafe without its login id", preLogin(1, "<PRELOGIN CID=\"2001\" CID2=\"0\"/>"), std::nullopt,
                     false},
        PreLoginCase{"no cafe node", preLogin(1, ""), std::nullopt, false},
        PreLoginCase{"new google account", preLogin(0, ""), std::string(kGoogleId) + " ", false},
        PreLoginCase{"linked elsewhere", preLogin(2, ""), std::string(kGoogleId) + " ", false},
        PreLoginCase{"refused", preLogin(-5, ""), std::nullopt, false},
        PreLoginCase{"failed transfer", std::nullopt, std::nullopt, false}));

// The queued answer serves the first attempt and the account's file the second. A g-old entry left
// over from the first would show up as a wrong entry count or a wrong id sent.
TEST_F(LoginTest, ChoiceOffersOnlyTheCafesOfTheLatestPreLogin)
{
    ASSERT_TRUE(server.setAccount("google"));
    writeSetting(settings_keys::kSaveUKey, std::string(kDeviceKey));
    layer->setGoogleId(kGoogleId);
    // An earlier attempt whose pre-login named one cafe, under another login id.
    server.queueAnswer("auth/pre_login", preLogin(1, "<PRELOGIN CID=\"2001\" LID=\"g-old\" CID2=\"0\"/>"));
    start()->Login("101");
    // The first login goes out as g-old plus two blanks, seven characters, a length at which the
    // login answer's device key replaces the stored one. Writing the key again gives the second
    // attempt the same starting point.
    writeSetting(settings_keys::kSaveUKey, std::string(kDeviceKey));
    start()->Login("101");
    ASSERT_TRUE(choice()->isVisible());
    ASSERT_EQ(choice()->getEntries().size(), 2u);
    server.clearRequests();
    tapControl(choice(), VAZAccountChoice::kGoogleLogin);
    ASSERT_EQ(fields("auth/login").size(), 7u);
    EXPECT_EQ(fields("auth/login")[0], "g-110022334455 ");
}

TEST_F(LoginTest, PreLoginIsSkippedWithoutADeviceKeyOrWhenItIsTheGoogleId)
{
    layer->setGoogleId(kGoogleId);
    // The key is written in each round because the login before it may have stored another.
    // Clearing the requests keeps the first round's login from being read as the second's.
    for (const char* key : {"", kGoogleId}) {
        SCOPED_TRACE(key);
        writeSetting(settings_keys::kSaveUKey, std::string(key));
        server.clearRequests();
        start()->Login("101");
        EXPECT_TRUE(server.requestsFor("auth/pre_login").empty());
        ASSERT_EQ(fields("auth/login").size(), 7u);
        EXPECT_EQ(fields("auth/login")[0], kGoogleId) << "sent unchanged, without blanks";
    }
}

} // namespace
} // namespace logintest
