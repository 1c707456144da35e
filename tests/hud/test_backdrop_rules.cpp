// The message backdrop's tap beside a popup as the features shape it: the premium shop and the
// build gauge's lock take the tap first, some windows keep the popup open, the naming window is
// answered as if its done control was released, and closing a watched window plays the village
// quest's completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/HudApi.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBG.h"
#include "ui/WndSlot.h"
#include "ui/test_popups_fixture.h"

namespace {

using popuptest::RecordingWnd;

// Puts a live message backdrop on the popup ground and swaps the quest, shop and board functions
// it may call for lambdas over the fixture's own fields. Links that ask for state read `tutorial`,
// `shopShown` and `boardShown`, so a test sets these before it taps; links that act add a line to
// `calls`. window() and popup() fill controller slots, tapBeside() sends the tap, and the test
// then compares window visibility and `calls`. The popup has to be made after the other windows,
// because the last one opened is the topmost.
class BackdropRulesTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // `new` gives the fixture one reference and addChild takes another. The release below
        // leaves the controller as owner, so the raw `bg` is good for as long as it stays a child
        // there.
        bg = new CSNGMessageBG();
        bg->CreateWnd(nullptr, CSNGMessageBG::kSprite);
        controller()->addChild(bg, 3);
        controller()->setWnd(WndSlot::MessageBG, bg);
        bg->release();
        // Runs ahead of the links below, so the recording lambdas are the last ones set.
        installBackdropLinks();
        QuestsApi& quests = questsApi();
        quests.CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return tutorial; });
        quests.CSNGNew_QuestMgr.updateQuest.link([this] { calls.push_back("updateQuest"); });
        quests.CSNGVillageQuestWnd.Play_CompleteQuest.link([this] { calls.push_back("Play_CompleteQuest"); });
        shopApi().VAZInAppUINew.isVisible.link([this] { return shopShown; });
        // Besides recording, the link stores the new state, so a shop closed by one tap no longer
        // takes the next. A bool prints as 0 or 1, which makes a plain close "fnShowInApp 0 0 0".
        shopApi().VAZInAppUINew.fnShowInApp.link([this](bool show, int tab, bool animate) {
            calls.push_back("fnShowInApp " + std::to_string(show) + " " + std::to_string(tab) + " " +
                            std::to_string(animate));
            shopShown = show;
        });
        socialApi().VAZBoardWnd.isVisible.link([this] { return std::optional<bool>(boardShown); });
        socialApi().VAZBoardWnd.setShow.link([this](bool show, bool) {
            calls.push_back("board " + std::to_string(show));
            boardShown = show;
        });
    }

    // A window in a controller slot; `popup` makes it the kind the backdrop closes.
    RecordingWnd* window(WndSlot slot, bool visible, bool popup = false)
    {
        // The slot number goes into the file name, giving windows of different slots separate
        // layout files.
        auto* w = openWindow<RecordingWnd>("Data/UI/test_backdrop_" + std::to_string(static_cast<int>(slot)) + ".UI",
                                           "<UI><BASEWND Index=\"30\" PosX=\"0\" PosY=\"480\" RectW=\"200\" "
                                           "RectH=\"100\" ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"0\"/></UI>");
        if (popup)
            w->setType(WND_TYPE_POPUP);
        // Visibility is set directly, whatever the layout's Show="0" says, so a window can sit in
        // its slot while hidden.
        w->setVisible(visible);
        controller()->setWnd(slot, w);
        return w;
    }
    // The popup a tap beside it may close: the last one opened, so the topmost.
    RecordingWnd* popup(WndSlot slot = WndSlot::ConfirmItemsWnd) { return window(slot, true, true); }

    // The layouts above are at most 200 wide from x 0, so x 700 falls beside them. Down and up
    // share one point, which makes it a tap and not a drag.
    void tapBeside()
    {
        touchDown({700, 50});
        touchUp({700, 50});
    }

    CSNGMessageBG* bg = nullptr;
    // Returned for whatever argument getCurrentQuestIndex gets; 0 stands for no tutorial.
    int tutorial = 0;
    bool shopShown = false;
    bool boardShown = false;
    std::vector<std::string> calls;
};

TEST_F(BackdropRulesTest, AnOpenWindowOfAnotherFeatureKeepsThePopupOpen)
{
    struct Case {
        const char* name;
        WndSlot open;
        int tutorial;
        bool closes;
    };
    // Rows with a tutorial number pin both sides of a limit: the order window holds the popup in
    // 33 and 34 but not in 35, the recovery popup in 32 but not in 31.
    const Case cases[] = {
        {"nothing else open", WndSlot::CarepopupWnd, 0, true},
        {"the care popup", WndSlot::CarepopupWnd, 0, false},
        {"the pet care game", WndSlot::PetWithPlay, 0, false},
        {"the manager-create window", WndSlot::ManagerCreateWnd, 0, false},
        {"the upgrade window", WndSlot::UpgradeNewWnd, 0, false},
        {"the upgrade result", WndSlot::UpgradeResultWnd, 0, false},
        {"the order window in tutorial 33", WndSlot::CustomerOrderWnd, 33, false},
        {"the order window in tutorial 34", WndSlot::CustomerOrderWnd, 34, false},
        {"the order window in tutorial 35", WndSlot::CustomerOrderWnd, 35, true},
        {"the recovery popup in tutorial 32", WndSlot::PopupRecovery, 32, false},
        {"the recovery popup in tutorial 31", WndSlot::PopupRecovery, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial = c.tutorial;
        // The first row also fills the care popup's slot, but hidden: being in a slot must not
        // count as being open. The choice hangs on the row's name, so that text has to stay equal
        // in both places.
        window(c.open, std::string(c.name) != "nothing else open");
        RecordingWnd* top = popup();
        tapBeside();
        EXPECT_EQ(top->isVisible(), !c.closes);
        // Where the popup was kept open it would still be there for the next row, so both windows
        // are hidden by hand.
        top->setVisible(false);
        controller()->getWnd(c.open)->setVisible(false);
    }
}

TEST_F(BackdropRulesTest, TheNamingWindowIsAnsweredAsItsDoneControlUnlessATutorialRuns)
{
    RecordingWnd* naming = popup(WndSlot::PetNameingWnd);
    tutorial = 3;
    tapBeside();
    // During a tutorial the tap has no effect at all: the window stays and control 5 gets no
    // release.
    EXPECT_TRUE(naming->isVisible());
    EXPECT_EQ(naming->endedOf(5), 0);

    tutorial = 0;
    tapBeside();
    EXPECT_EQ(naming->endedOf(5), 1);
    EXPECT_FALSE(naming->isVisible());
}

TEST_F(BackdropRulesTest, TheLevelUpWindowRechecksTheQuestsAsItCloses)
{
    RecordingWnd* levelUp = popup(WndSlot::CongratulationWnd_LevelUp);
    tapBeside();
    EXPECT_FALSE(levelUp->isVisible());
    // The whole list is compared, so a second recheck or a quest completion played here would fail
    // too.
    EXPECT_EQ(calls, std::vector<std::string>{"updateQuest"});
}

TEST_F(BackdropRulesTest, ThePremiumShopTakesTheTapAndClosesItself)
{
    RecordingWnd* top = popup();
    shopShown = true;
    tapBeside();
    EXPECT_EQ(calls, std::vector<std::string>{"fnShowInApp 0 0 0"});
    EXPECT_TRUE(top->isVisible()) << "the tap went to the shop";
    // The link has set `shopShown` to false by now, so this second tap reaches the popup.
    tapBeside();
    EXPECT_FALSE(top->isVisible());
}

TEST_F(BackdropRulesTest, TheTapeOfASealedOrderKeepsThePopupOpenInTutorialTwelve)
{
    tutorial = 12;
    RecordingWnd* order = window(WndSlot::CustomerOrderWnd, true);
    RecordingWnd* top = popup();
    // Without the tape (no control 115 in this layout) the popup closes.
    tapBeside();
    EXPECT_FALSE(top->isVisible());

    auto* tape = openWindow<RecordingWnd>("Data/UI/test_backdrop_tape.UI",
                                          "<UI><BASEWND Index=\"115\" PosX=\"0\" PosY=\"480\" RectW=\"10\" "
                                          "RectH=\"10\" ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"1\"/></UI>");
    // removeFromParent drops the parent's reference, which could be the last one. The extra
    // reference carries the tape over to the order window and is given back once that holds it.
    tape->retain();
    tape->removeFromParent();
    order->addChild(tape);
    tape->release();
    ASSERT_EQ(order->WndAtIndex(115), tape);
    // The first tap closed this popup, so it is shown again for the case with the tape.
    top->setVisible(true);
    tapBeside();
    EXPECT_TRUE(top->isVisible());
}

TEST_F(BackdropRulesTest, AnOpenBoardClosesWithTheTap)
{
    RecordingWnd* top = popup();
    boardShown = true;
    tapBeside();
    EXPECT_EQ(calls, std::vector<std::string>{"board 0"});
    // Unlike the shop, the board does not use up the tap: one tap closes both.
    EXPECT_FALSE(top->isVisible());
}

TEST_F(BackdropRulesTest, ClosingAWatchedWindowPlaysTheVillageQuestsCompletion)
{
    const WndSlot watched[] = {WndSlot::StroageWnd, WndSlot::PopupRecovery, WndSlot::OrderBoardWnd,
                               WndSlot::AvataWnd, WndSlot::RankingWnd};
    for (WndSlot s : watched) {
        SCOPED_TRACE(static_cast<int>(s));
        // Emptied for each slot, so one entry per closed window is expected and not a growing
        // list.
        calls.clear();
        popup(s);
        tapBeside();
        EXPECT_EQ(calls, std::vector<std::string>{"Play_CompleteQuest"});
    }
    calls.clear();
    popup();
    tapBeside();
    EXPECT_TRUE(calls.empty()) << "another popup plays nothing";
}

} // namespace
