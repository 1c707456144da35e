// The title screen's start window: what it shows, which kind a press starts, and the start checks
// of the remote configuration that end the sequence before anything is sent.
#include "LoginFixture.h"

#include "hud/VAZPopupUpdateWnd.h"

namespace logintest {
namespace {

TEST_F(LoginTest, StartWindowIsCreatedHiddenAndTheApplicationShowsItWithItsButton)
{
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(start()->isVisible());
    ASSERT_NE(start()->getStartBtn(), nullptr);
    EXPECT_EQ(start()->getStartBtn()->getIndex(), CZQHudLoginBtnWnd::kStartBtn);
    EXPECT_EQ(start()->getContentSize(), (engine::Size{800, 480}));

    // The platform asks for the login buttons.
    GameApplication app;
    app.ShowLoginBtn();
    frames(1);
    EXPECT_TRUE(start()->isVisible());
    const std::string dump = engine::SceneDump::running();
    EXPECT_NE(dump.find("CZQHudLoginBtnWnd"), std::string::npos);
    EXPECT_NE(dump.find("StartBtn"), std::string::npos) << dump;
}

TEST_F(LoginTest, PressWithTheGoogleFlagStartsTheGoogleKindWithoutAsking)
{
    layer->setIsGoogleLogin(true);
    pressStart();
    EXPECT_FALSE(box()->isVisible());
    ASSERT_EQ(fields("auth/login").size(), 7u);
    EXPECT_EQ(fields("auth/login")[3], "101");
}

TEST_F(LoginTest, TapAnywhereOnTheTitleScreenStartsLikeTheButton)
{
    start()->setVisible(true);
    frames(1);
    engine::TouchDispatcher::instance().tap({700, 40});
    frames(2);
    EXPECT_FALSE(start()->isVisible());
    EXPECT_TRUE(boxShows(text(CZQHudLoginBtnWnd::kTextGuestTitle)));
}

// --- start checks of the remote configuration ----------------------------------------------

struct CheckCase {
    const char* name;
    int inspectType;
    bool update;
    bool emergency;
    std::vector<int> updatePages;  // pages the update notice popup was opened on
    bool startShown;
    std::string boxText;           // a text of the box that shows, empty for none
};

class StartChecks : public LoginTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StartChecks, EndTheSequenceBeforeAnyRequest)
{
    const CheckCase& c = GetParam();
    CZQConfig& config = CZQConfig::instance();
    config.setInspectType(c.inspectType);
    config.setInspectText("Back at six.");
    config.setUpdate(c.update);
    config.setAndroidEmergency(c.emergency);
    config.setRealConnect(true);
    config.setAndroidConfigTitle("Notice " + std::string(200, 'T'));
    config.setAndroidConfigText("Servers are moving.");

    // A press with an inspection set goes straight to the sequence; otherwise past the guest box.
    pressStart();
    if (c.inspectType == 0)
        answerBox(true);
    frames(2);
    EXPECT_TRUE(keys().empty());
    // The update popup, on the page the sequence opened.
    std::vector<int> pages;
    if (VAZPopupUpdateWnd* popup = VAZPopupUpdateWnd::shared(); popup && popup->isVisible())
        pages.push_back(VAZPopupUpdateWnd::shows(popup->getNoticeLabel()) ? VAZPopupUpdateWnd::kPageNotice
                                                                         : VAZPopupUpdateWnd::kPageUpdate);
    EXPECT_EQ(pages, c.updatePages);
    EXPECT_EQ(start()->isVisible(), c.startShown);
    if (c.boxText.empty())
        EXPECT_FALSE(box()->isVisible());
    else
        EXPECT_TRUE(boxShows(c.boxText)) << engine::SceneDump::running();
    EXPECT_FALSE(layer->getIsLoging());
}

INSTANTIATE_TEST_SUITE_P(
    Config, StartChecks,
    ::testing::Values(CheckCase{"maintenance", 1, false, false, {0}, false, ""},
                      CheckCase{"notice then start", 2, false, false, {}, false, "Back at six."},
                      CheckCase{"notice page", 3, false, false, {1}, true, ""},
                      CheckCase{"update required", 0, true, false, {0}, false, ""},
                      CheckCase{"emergency", 0, false, true, {}, true, "Servers are moving."}));

TEST_F(LoginTest, InspectionNoticeIsShownOnceAndItsOkRunsTheSignInChoiceAgain)
{
    CZQConfig::instance().setInspectType(2);
    CZQConfig::instance().setInspectText("Back at six.");
    pressStart();
    EXPECT_EQ(CZQConfig::instance().getInspectType(), 0);
    java->clearCalls();
    answerBox(true);
    // Not logged in before: the choice shows the platform's sign-in buttons.
    EXPECT_EQ(java->callCount(kEngineHelperClass, "FaceBookLoginButtonShow"), 1u);
    EXPECT_TRUE(layer->getIsGoogleLogin());
}

TEST_F(LoginTest, EmergencyTitleIsCutTo127Characters)
{
    CZQConfig& config = CZQConfig::instance();
    config.setAndroidEmergency(true);
    config.setRealConnect(true);
    config.setAndroidConfigTitle(std::string(127, 'a') + "bbb");
    config.setAndroidConfigText("x");
    start()->Login("111");
    frames(2);
    const std::string dump = engine::SceneDump::running();
    EXPECT_NE(dump.find("text=\"" + std::string(127, 'a') + "\""), std::string::npos);
    EXPECT_EQ(dump.find("abbb"), std::string::npos);
}

} // namespace
} // namespace logintest
