// The controller's creation: screen fit, the login batch from the sample layout scripts, the game
// batch with its layout registry and lazy loading, and the title-screen clean-up.
#include <gtest/gtest.h>

#include "app/AppApi.h"
#include "app/AppWindowRows.h"
#include "engine/render/SceneDump.h"
#include "ui/CSNGMessageBG.h"
#include "ui/CSNGMessageBox.h"
#include "test_controller_fixture.h"

namespace ctrltest {
namespace {

// A frame size and the controller scale expected for it.
struct FitCase {
    float frameW, frameH;
    float scaleX, scaleY;
};

class ScreenFit : public ControllerTest, public ::testing::WithParamInterface<FitCase> {};

// The scale comes from the ratios of the frame to the 800 x 480 design. For 1280 x 720 they are
// 1.6 and 1.5, so the height is squeezed to 1.5 / 1.6 = 0.9375. For 1024 x 768 they are 1.28 and
// 1.6, so the width is squeezed to 1.28 / 1.6 = 0.8. Equal ratios leave both at 1.
TEST_P(ScreenFit, SqueezesOneAxisSoTheDesignAreaStaysVisible)
{
    const FitCase c = GetParam();
    // Set before the controller is made, which takes its scale from the frame while it is created.
    engine::Director::instance().setFrameSize({c.frameW, c.frameH});
    CZQWndControler* ctrl = makeController();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_FLOAT_EQ(ctrl->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(ctrl->getScaleY(), c.scaleY);
    // The squeeze is in the scale alone; layouts still work in 800 x 480 units.
    EXPECT_EQ(ctrl->getContentSize(), (engine::Size{800, 480}));
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenFit,
                         ::testing::Values(FitCase{1280, 720, 1.0f, 0.9375f}, FitCase{1024, 768, 0.8f, 1.0f},
                                           FitCase{800, 480, 1.0f, 1.0f}));

// The login batch as the sample data builds it: each script with the controls its window uses.
struct LoginScript {
    WndSlot slot;
    const char* layout;
    // The index the window must report after loading.
    int index;
    unsigned flags;
    // Indexes that must be found in the window once its script is read.
    std::vector<int> controls;
};

std::vector<LoginScript> loginScripts()
{
    return {
        {WndSlot::OptionWnd, "Data/UI/Game_option_new.UI", 0, WND_ROW_HIDDEN, {2, 5}},
        {WndSlot::ManagerCreateWnd, "Data/UI/Manager_create.UI", 86, 0, {2, 5}},
        {WndSlot::MessageBox, "Data/UI/Popup01.UI", 7, 0,
         {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 17, 18, 19, 21, 22, 23, 25, 26, 28, 29, 31, 33, 34, 36, 37, 39, 40, 41,
          42, 44, 45, 46}},
        {WndSlot::ImageMessageBox, "Data/UI/PopUp_message01.UI", 4, 0,
         {1, 2, 52, 53, 54, 55, 57, 58, 59, 60, 62, 63, 65, 67, 68, 69, 70, 71, 73, 74}},
        {WndSlot::AccountChoice, "Data/UI/popup_account.UI", 9, WND_ROW_HIDDEN, {2, 5}},
        {WndSlot::AvataNameWnd, "Data/UI/popup_name.UI", 10, WND_ROW_HIDDEN, {3, 4, 5, 7, 8, 10, 11}},
    };
}

// Only the rows a test adds itself: every built-in game row of the table makes nothing, so the
// layout registry holds just the test's windows.
void dropBuiltInGameRows()
{
    // Each game slot is added again with a factory that returns null, so the batch has nothing to
    // create for it. The cast gives the lambda the window pointer as its return type instead of
    // std::nullptr_t. Tests call this before adding their own rows, or those would be emptied too.
    for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
        CZQWndTable::add({row.slot, row.layout, row.index, WndBatch::Game, row.step, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(nullptr); }, nullptr});
}

// Steps are numbered from 1 in list order, so the batch order is the order of the list.
void addLoginRows(const std::vector<LoginScript>& scripts)
{
    int step = 1;
    for (const auto& s : scripts)
        CZQWndTable::add({s.slot, s.layout, s.index, WndBatch::Login, step++, s.flags, 0, makePlain, nullptr});
}

TEST_F(ControllerTest, LoginBatchReadsEachSampleScriptWithTheControlsItsWindowUses)
{
    const auto scripts = loginScripts();
    // The rows must be in the table before makeController, because making the controller already
    // runs the login batch.
    addLoginRows(scripts);
    CZQWndControler* ctrl = makeController();
    ASSERT_NE(ctrl, nullptr);
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.layout);
        CZQBaseSpriteWnd* w = ctrl->getWnd(s.slot);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getParent(), ctrl);
        EXPECT_EQ(w->getIndex(), s.index);
        // In the login batch the script is read at once, without the loading steps that the game
        // batch needs.
        EXPECT_TRUE(w->getPreLoad());
        // The hidden flag of the row decides the visibility: the option window starts hidden, the
        // message box shown.
        EXPECT_EQ(w->isVisible(), !(s.flags & WND_ROW_HIDDEN));
        for (int control : s.controls)
            EXPECT_NE(w->WndAtIndex(control), nullptr) << "control " << control;
    }
    // A second call finds every member set and makes nothing.
    const std::size_t children = ctrl->getChildrenCount();
    ctrl->LoginCreateWnd();
    EXPECT_EQ(ctrl->getChildrenCount(), children);
}

TEST_F(ControllerTest, LoginWindowWhoseScriptIsMissingOrGarbledStaysEmptyAndTheBatchGoesOn)
{
    // The text breaks off inside the BUTTON tag, so the file can be read but not parsed.
    writeEnciphered("Data/UI/garbled.UI", "<UI><BASEWND Index=\"1\"><BUTTON");
    installAppWindowRows();  // the start window and the account choice come from the login subsystem
    CZQWndTable::add({WndSlot::OptionWnd, "Data/UI/absent.UI", 0, WndBatch::Login, 1, 0, 0, makePlain, nullptr});
    CZQWndTable::add({WndSlot::ManagerCreateWnd, "Data/UI/garbled.UI", 86, WndBatch::Login, 2, 0, 0, makePlain, nullptr});
    CZQWndTable::add({WndSlot::AvataNameWnd, "Data/UI/popup_name.UI", 10, WndBatch::Login, 3, 0, 0, makePlain, nullptr});
    // Must exist before the controller is made, since the read failure is logged during creation.
    testsupport::LogCapture log;
    CZQWndControler* ctrl = makeController();
    ASSERT_NE(ctrl, nullptr);
    // A window whose script fails leaves its slot null, so callers have to check the slot. The row
    // after the two bad ones is still built.
    EXPECT_EQ(ctrl->getWnd(WndSlot::OptionWnd), nullptr);
    EXPECT_EQ(ctrl->getWnd(WndSlot::ManagerCreateWnd), nullptr);
    EXPECT_NE(ctrl->getWnd(WndSlot::AvataNameWnd), nullptr);
    EXPECT_TRUE(log.contains("Read fail Data/UI/absent.UI"));
    // The name popup, the login subsystem's start window and account choice, and the
    // framework's own message box, backdrop and image message box.
    EXPECT_EQ(ctrl->getChildrenCount(), 6u);
}

// The steps 73, 92 and 146 order the creation, the file names order the loading. By bytes P comes
// before n and n before p, so the help window, created last, is loaded first.
TEST_F(ControllerTest, GameBatchRegistersByFileAndLoadsInByteOrderPreloadingOnlyMarkedWindows)
{
    dropBuiltInGameRows();
    // Root of network.UI says Show="1" and Index="240"; the controller's hidden state and index win.
    CZQWndTable::add({WndSlot::NetworkDelayWnd, "Data/UI/network.UI", 777, WndBatch::Game, 73, WND_ROW_PRELOAD, 0,
                      makePlain, nullptr});
    CZQWndTable::add({WndSlot::ReviePopupWnd, "Data/UI/popup_review.UI", 259, WndBatch::Game, 92, 0, 0, makePlain, nullptr});
    CZQWndTable::add({WndSlot::HelpWnd, "Data/UI/PopUp_message01.UI", 9800, WndBatch::Game, 146, WND_ROW_PRELOAD, 0,
                      makePlain, nullptr});
    CZQWndControler* ctrl = makeController();
    ASSERT_NE(ctrl, nullptr);
    ctrl->GameCreateWnd();
    // The registry counts all three windows, including the one without the preload flag.
    EXPECT_EQ(ctrl->getLodingUiCount(), 3u);
    for (WndSlot s : {WndSlot::NetworkDelayWnd, WndSlot::ReviePopupWnd, WndSlot::HelpWnd}) {
        ASSERT_NE(ctrl->getWnd(s), nullptr);
        EXPECT_FALSE(ctrl->getWnd(s)->isVisible());
        EXPECT_EQ(ctrl->getWnd(s)->WndAtIndex(8), nullptr) << "no script is read while creating";
    }

    int steps = 0;
    // Each call handles one window and returns 1; a call that finds none left returns 0. The loop
    // therefore makes four calls and counts three, and the call after it shows that 0 is
    // repeatable.
    while (ctrl->SetLodingUiList() == 1)
        ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ctrl->SetLodingUiList(), 0);
    const auto& loaded = ctrl->getLoadedWnds();
    ASSERT_EQ(loaded.size(), 3u);
    // Upper-case letters sort before lower-case ones.
    EXPECT_EQ(loaded[0], ctrl->getWnd(WndSlot::HelpWnd));
    EXPECT_EQ(loaded[1], ctrl->getWnd(WndSlot::NetworkDelayWnd));
    EXPECT_EQ(loaded[2], ctrl->getWnd(WndSlot::ReviePopupWnd));

    CZQBaseSpriteWnd* network = ctrl->getWnd(WndSlot::NetworkDelayWnd);
    EXPECT_NE(network->WndAtIndex(8), nullptr);
    // Reading the script must not bring the window up, even though its root asks to be shown.
    EXPECT_FALSE(network->isVisible());
    EXPECT_EQ(network->getIndex(), 777);

    // Not marked for preloading: only the file name is kept, the script is read on first show.
    CZQBaseSpriteWnd* review = ctrl->getWnd(WndSlot::ReviePopupWnd);
    // The loading step did pass over this window, but all it did was store the name that the first
    // show needs.
    EXPECT_EQ(review->getUILoadingFileName(), "Data/UI/popup_review.UI");
    EXPECT_EQ(review->WndAtIndex(10), nullptr);
    // Showing the window reads the stored script within this call, so its controls can be looked
    // up on the next line.
    review->setVisible(true);
    EXPECT_NE(review->WndAtIndex(10), nullptr);
    EXPECT_NE(review->WndAtIndex(8), nullptr);
}

TEST_F(ControllerTest, PreloadedGameWindowWithoutScriptStaysEmptyAndReadsOnItsFirstShow)
{
    dropBuiltInGameRows();
    CZQWndTable::add({WndSlot::HelpWnd, "Data/UI/help_missing.UI", 9800, WndBatch::Game, 146, WND_ROW_PRELOAD, 0,
                      makePlain, nullptr});
    CZQWndControler* ctrl = makeController();
    ctrl->GameCreateWnd();
    // The step counts as done although the file is missing, so one absent script does not stop the
    // loading loop.
    EXPECT_EQ(ctrl->SetLodingUiList(), 1);
    CZQBaseSpriteWnd* help = ctrl->getWnd(WndSlot::HelpWnd);
    ASSERT_NE(help, nullptr);
    // The flag stays false after the failed read, which leaves the window open to another try when
    // it is shown.
    EXPECT_FALSE(help->getPreLoad());
    // The data arrives (a later install): the first show reads it.
    writeEnciphered("Data/UI/help_missing.UI",
                    "<UI><BASEWND Index=\"1\" RectW=\"100\" RectH=\"100\" ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"1\">"
                    "<BUTTON Index=\"3\" RectW=\"10\" RectH=\"10\" ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"1\"/>"
                    "</BASEWND></UI>");
    // The window object made by the batch is kept and filled now; it is not created again.
    help->setVisible(true);
    EXPECT_NE(help->WndAtIndex(3), nullptr);
}

// The HUD row has step 1 and the visit bar step 6, so the parent exists by the time the child is
// attached. The z of 1000 comes from the row of the level-up window. The loading steps are not
// run, so the layout files play no part.
TEST_F(ControllerTest, FriendVisitBarLivesUnderTheHudAndTheLevelUpWindowAtZ1000)
{
    CZQWndTable::add({WndSlot::HudInfoLayer, "Data/UI/hud.UI", 49, WndBatch::Game, 1, 0, 0, makePlain, nullptr});
    CZQWndTable::add({WndSlot::Friendvisit, "Data/UI/visit.UI", 86, WndBatch::Game, 6, WND_ROW_CHILD_OF_HUD, 0,
                      makePlain, nullptr});
    CZQWndTable::add({WndSlot::CongratulationWnd_LevelUp, "Data/UI/lv.UI", 9799, WndBatch::Game, 147, 0, 1000,
                      makePlain, nullptr});
    CZQWndControler* ctrl = makeController();
    ctrl->GameCreateWnd();
    EXPECT_EQ(ctrl->getWnd(WndSlot::Friendvisit)->getParent(), ctrl->getWnd(WndSlot::HudInfoLayer));
    EXPECT_EQ(ctrl->getWnd(WndSlot::CongratulationWnd_LevelUp)->getZOrder(), 1000);
}

TEST_F(ControllerTest, TitleScreenCleanUpKeepsTheManagerWindowOnlyForTheStartIntro)
{
    // Each pass makes its own controller, as the clean-up changes the slots for good.
    for (bool intro : {false, true}) {
        SCOPED_TRACE(intro);
        appApi().CZQGameLayer.getStartIntro.link([intro] { return intro; });
        CZQWndControler* ctrl = makeController();
        CZQBaseSpriteWnd* start = addBox(WndSlot::LoginBtnWnd, 0, 100, 50, 50, 1);
        // Held: the clean-up may delete it.
        const engine::RefPtr<CZQBaseSpriteWnd> manager(addBox(WndSlot::ManagerCreateWnd, 0, 100, 50, 50, 86));
        (void)start;
        ctrl->DeleteLoginWnd();
        EXPECT_EQ(ctrl->getWnd(WndSlot::LoginBtnWnd), nullptr);
        // The slot and the parent must agree: without the intro the slot is cleared and the window
        // detached, with it both stay.
        EXPECT_EQ(ctrl->getWnd(WndSlot::ManagerCreateWnd) != nullptr, intro);
        EXPECT_EQ(manager->getParent() == ctrl, intro);
        // The controller of this pass is taken down by hand, and the fixture's pointer is cleared
        // so that it does not refer to a removed controller when the next pass begins.
        ctrl->removeFromParentAndCleanup(true);
        m_ctrl = nullptr;
        frames(1);
    }
}

// No rows are added here, so both windows come from the framework itself. The backdrop has to
// start hidden, while the message box is checked for presence and index only.
TEST_F(ControllerTest, LoginBatchBringsTheFrameworksMessageBoxAndBackdrop)
{
    CZQWndControler* ctrl = makeController();
    ASSERT_NE(ctrl->getMessageBox(), nullptr);
    ASSERT_NE(ctrl->getMessageBGWnd(), nullptr);
    EXPECT_EQ(ctrl->getMessageBox()->getIndex(), 7);
    EXPECT_EQ(ctrl->getMessageBGWnd()->getIndex(), 8);
    EXPECT_EQ(ctrl->getMessageBGWnd()->getType(), WND_TYPE_BACKDROP);
    EXPECT_FALSE(ctrl->getMessageBGWnd()->isVisible());
}

TEST_F(ControllerTest, LanguageSettingsDefaultToKoreanWhenNothingIsStored)
{
    std::string country, language;
    // Linked before the controller is made, because the settings are passed on during creation;
    // linked later, both strings would stay empty.
    appApi().CZQGameLayer.setCountry.link([&](const std::string& c) { country = c; });
    appApi().CZQGameLayer.setLanguage.link([&](const std::string& l) { language = l; });
    makeController();
    // The country is the bare code, while the language carries a prefix before the same code.
    EXPECT_EQ(country, "ko");
    EXPECT_EQ(language, "Language_ko");
}

} // namespace
} // namespace ctrltest
