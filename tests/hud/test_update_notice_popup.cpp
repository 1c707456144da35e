// The update notice popup as the login opens it: the update page before the game has
// loaded (store page), the notice page with and without its button, and the reward claim on the
// asynchronous road once the game runs.
#include "OptionFixture.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelAtlas.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQWndControler.h"
#include "social/SocialApi.h"

namespace optiontest {
namespace {

using U = VAZPopupUpdateWnd;

// Each test drives the popup through open(), which goes through the same static init call as the
// game, and then looks at the shared instance it returns. The layer's init state, set by a test
// before opening, picks the road: untouched it is the store road, and with setbInitEnd(true) it is
// the in-game one.
class UpdateNoticeTest : public OptionTest {
protected:
    U* open(int page)
    {
        // Init hands nothing back, so the popup is read from the shared instance after one frame
        // has run. That pointer can be null, which is why tests assert on it before using it.
        U::fnPopupUpdateInit(page);
        frames(1);
        return U::shared();
    }
    static std::string shown(engine::LabelTTF* label) { return label ? U::textOf(label) : "<none>"; }
    void TearDown() override
    {
        // The configuration is a singleton and outlives the test. A notice type or text left in it
        // would show up in the next test's popup, so both go back to 0 and empty here.
        CZQConfig::instance().setInspectType(0);
        CZQConfig::instance().setInspectText("");
        OptionTest::TearDown();
    }
};

TEST_F(UpdateNoticeTest, UpdatePageBeforeLoadingAsksForTheStoreUpdate)
{
    CZQConfig::instance().setUseGamePage("market://details?id=cafe");
    U* popup = open(U::kPageUpdate);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), ctrl);
    EXPECT_EQ(shown(popup->getMessageLabel()), text(U::kTextUpdateAsk));
    EXPECT_TRUE(popup->getStorePage());
    EXPECT_TRUE(popup->getRewardIcon()->isVisible());
    tap(popup->getButton());
    // The whole argument list is compared, so the configured page must arrive unaltered and as the
    // one text argument. The empty request list after it proves that the store road never claims
    // the reward.
    EXPECT_EQ(textArgs("goUrlUpdatePage"), (std::vector<std::string>{"market://details?id=cafe"}));
    EXPECT_TRUE(server.requestsFor("bill/set_check_reward_gift").empty());
}

TEST_F(UpdateNoticeTest, TheBackKeyActsAsTheButton)
{
    CZQConfig::instance().setUseGamePage("market://details?id=cafe");
    ASSERT_NE(open(U::kPageUpdate), nullptr);
    // No tap happens here: the back key handler alone must lead to the store call, and the count
    // of 1 also rules out the action running twice.
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    frames(2);
    EXPECT_EQ(calls("goUrlUpdatePage"), 1u);
}

TEST_F(UpdateNoticeTest, TheSecondOpenReusesThePopup)
{
    U* first = open(U::kPageUpdate);
    ASSERT_NE(first, nullptr);
    // The popup is hidden but stays a child of the controller, so the second open has to find it
    // and make it visible again.
    first->setVisible(false);
    // Taken after the first open. An equal count later shows that reopening added no second popup
    // under the controller.
    const std::size_t children = ctrl->getChildrenCount();
    U* second = open(U::kPageNotice);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(ctrl->getChildrenCount(), children);
}

TEST_F(UpdateNoticeTest, NoticePageShowsTheConfigurationsNotice)
{
    // Type 2 keeps the button, unlike kNoticeNoButton in the next test. The type is set before
    // opening because the page is laid out during open().
    CZQConfig::instance().setInspectType(2);
    CZQConfig::instance().setInspectText("Maintenance at 3 o'clock");
    U* popup = open(U::kPageNotice);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shown(popup->getMessageLabel()), text(U::kTextNotice));
    EXPECT_EQ(shown(popup->getNoticeLabel()), "Maintenance at 3 o'clock");
    EXPECT_FALSE(popup->getRewardIcon()->isVisible());
    EXPECT_FALSE(U::shows(popup->getRewardCountLabel()));
    EXPECT_TRUE(popup->getButton()->isVisible());

    // Back to the update page: the notice goes, the reward shows again.
    popup->setting_Page(U::kPageUpdate);
    EXPECT_FALSE(U::shows(popup->getNoticeLabel()));
    EXPECT_TRUE(U::shows(popup->getRewardCountLabel()));
    EXPECT_EQ(shown(popup->getRewardCountLabel()), "X 5");
}

TEST_F(UpdateNoticeTest, NoticeOfTypeThreeHasNoButtonAndIgnoresTouches)
{
    CZQConfig::instance().setInspectType(U::kNoticeNoButton);
    // With loading marked as done, a working button would claim the reward instead of opening the
    // store. The test therefore checks both effects, the Java call and the server request, and
    // expects neither.
    layer->setbInitEnd(true);
    U* popup = open(U::kPageNotice);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getButton()->isVisible());
    tap(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(calls("goUrlUpdatePage"), 0u);
    EXPECT_TRUE(server.requestsFor("bill/set_check_reward_gift").empty());
}

TEST_F(UpdateNoticeTest, AnUnknownPageChangesNothing)
{
    U* popup = open(U::kPageUpdate);
    ASSERT_NE(popup, nullptr);
    const std::string before = shown(popup->getMessageLabel());
    // Calls setting_Page directly on the open popup with a number that is no known page. Text and
    // icon must stay as the update page left them.
    popup->setting_Page(2);
    EXPECT_EQ(shown(popup->getMessageLabel()), before);
    // The notice label is still null, so neither the update page nor the unknown page creates it.
    EXPECT_EQ(popup->getNoticeLabel(), nullptr);
    EXPECT_TRUE(popup->getRewardIcon()->isVisible());
}

TEST_F(UpdateNoticeTest, InTheGameTheButtonClaimsTheRewardOnce)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    int boardShows = 0;
    // The board window is replaced by links: it reports itself hidden, and its setShow calls are
    // counted. The claim can then be seen to open it without a real window.
    socialApi().VAZBoardWnd.isVisible.link([] { return std::optional<bool>(false); });
    socialApi().VAZBoardWnd.setShow.link([&](bool, bool) { ++boardShows; });
    // Loading done and reward unclaimed is the state in which the update page offers the reward:
    // the text changes to the reward info and the store flag is off.
    layer->setbInitEnd(true);
    layer->setRewardCheck(false);
    U* popup = open(U::kPageUpdate);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shown(popup->getMessageLabel()), text(U::kTextRewardInfo));
    EXPECT_FALSE(popup->getStorePage());

    tap(popup->getButton());
    // The popup hides on the tap itself, before the answer is back. The reward flag changes later,
    // so frames are run until it does.
    EXPECT_FALSE(popup->isVisible());
    ASSERT_TRUE(framesUntil([&] { return layer->getRewardCheck(); }));
    EXPECT_EQ(fields("bill/set_check_reward_gift"), (std::vector<std::string>{std::to_string(kCafe)}));
    // The reward flies out on the controller's layer: one icon of the reward kind from the screen
    // centre (raised by 10, jittered by at most 10) and its sign with the amount.
    std::vector<CZQBaseSprite*> flights;
    // The controller has other children too, so a flight is picked by both its sprite type and tag
    // 100. Child order matters below: the icon comes first, the sign with the amount second.
    for (engine::Node* n : CZQWndControler::sharedUIController()->getChildren())
        if (auto* sprite = dynamic_cast<CZQBaseSprite*>(n); sprite && n->getTag() == 100)
            flights.push_back(sprite);
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0]->getSpriteInfo()->scriptName, "drop_icon.spr");
    EXPECT_EQ(flights[0]->getCurFrame(), U::kRewardEffect);
    EXPECT_NEAR(flights[0]->getPosition().x, 400, 10);
    // The centre is at 400, 240; raised by 10 that gives y 250, and the jitter allows 240 to 260.
    EXPECT_NEAR(flights[0]->getPosition().y, 250, 10);
    const engine::LabelAtlas* sign = nullptr;
    // Keeps the first LabelAtlas found and ignores later ones; it stays null if the sign has none.
    for (engine::Node* child : flights[1]->getChildren())
        sign = sign ? sign : dynamic_cast<engine::LabelAtlas*>(child);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getString(), "+" + std::to_string(U::kRewardAmount));
    EXPECT_EQ(boardShows, 1);
    ASSERT_TRUE(framesUntil([&] { return !logRecords().empty(); }));
    // The expected upload is rebuilt with the log's own builder, so this checks address, category
    // and action; the record's format is covered by the analytics tests.
    const std::string expected = CZQOrvaneLog::uploadText(
        CZQConfig::instance().getLogServerURL(), CZQOrvaneLog::instance().BuildLog("bill", "set_check_reward_gift", ""));
    EXPECT_EQ(logRecords().back(), expected);
}

TEST_F(UpdateNoticeTest, ARefusedClaimLeavesTheRewardUnclaimed)
{
    // A negative Result refuses the claim. The board links are the same as in the accepted case,
    // so the count of 0 can be compared with the 1 there.
    server.setAnswer("bill/set_check_reward_gift", "<RSLT Result=\"-3\" timestamp=\"1700000000\"> </RSLT>");
    int boardShows = 0;
    socialApi().VAZBoardWnd.isVisible.link([] { return std::optional<bool>(false); });
    socialApi().VAZBoardWnd.setShow.link([&](bool, bool) { ++boardShows; });
    layer->setbInitEnd(true);
    layer->setRewardCheck(false);
    U* popup = open(U::kPageUpdate);
    ASSERT_NE(popup, nullptr);
    tap(popup->getButton());
    ASSERT_TRUE(framesUntilRequest("bill/set_check_reward_gift"));
    // The wait above ends once the request is seen. Nothing visible marks a refusal, so five more
    // frames give the answer time to be handled before the unchanged state is checked.
    frames(5);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(layer->getRewardCheck());
    EXPECT_EQ(boardShows, 0);
}

} // namespace
} // namespace optiontest
