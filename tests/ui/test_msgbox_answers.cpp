// The message box reached through the controller's service: buttons and captions by make type,
// answers on the next frame, the back key, a second message while one waits, the content
// panels, and the backdrop's tap-outside rule.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/DataFile.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "test_popups_fixture.h"
#include "ui/CSNGMessageBG.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQButtonWnd.h"

namespace {

using Box = CSNGMessageBox;

// A feature that asked a question: keeps every answer it got, in order.
class Asker : public engine::Node {
public:
    // Tag and value are joined, so one string such as "yes:1" checks both which callback ran and
    // what it was given.
    void onYes(engine::Node*, void* data) { answers.push_back("yes:" + std::to_string(reinterpret_cast<intptr_t>(data))); }
    void onNo(engine::Node*, void* data) { answers.push_back("no:" + std::to_string(reinterpret_cast<intptr_t>(data))); }
    // A callback of its own for the second message, so its answer can't be confused with that of
    // the first.
    void onSecond(engine::Node*, void* data) { answers.push_back("second:" + std::to_string(reinterpret_cast<intptr_t>(data))); }
    std::vector<std::string> answers;
};

// Valid only with an Asker as target, which ask() supplies.
constexpr engine::SEL_CallFuncND kYes = static_cast<engine::SEL_CallFuncND>(&Asker::onYes);
constexpr engine::SEL_CallFuncND kNo = static_cast<engine::SEL_CallFuncND>(&Asker::onNo);

// Button centres of "Data/UI/Popup01.UI" on the screen.
constexpr engine::Point kYesAt{330, 140};
constexpr engine::Point kNoAt{470, 140};
constexpr engine::Point kOkAt{400, 140};

// The <Frames> list of a sprite script with n plain frames.
std::string frameList(int n)
{
    // Frame numbers run from 0 to n - 1, matching the count declared by the sprite that uses the
    // list.
    std::string s = "<Frames>";
    for (int i = 0; i < n; ++i)
        s += "<Frame FrameNo=\"" + std::to_string(i) +
             "\" FrameDelay=\"0.1\" OffsetX=\"0\" OffsetY=\"0\" ScaleX=\"1\" ScaleY=\"1\" Rotate=\"0\" Alpha=\"0\" />";
    return s + "</Frames>";
}

// Puts a box and a backdrop into the controller's slots by hand, with a changed layout. Questions
// then go through the controller, as they would from a feature.
class MsgBoxTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // Each row's text is "t" plus its own index, so a caption on screen tells which row was
        // chosen.
        std::string csv = "Index,Text\n";
        for (int id : {3191, 57, 564, 12036, 128, 767, 3629, 3628, 2716, 2687, 3655, 1030, 988, 603, 517, 3681})
            csv += std::to_string(id) + ",t" + std::to_string(id) + "\n";
        writeEnciphered("Data/Language_en.csv", csv);
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        CZQLocalizaion::DeleteShareLocalizaion();

        // The shipped icons have one frame; give the box's icons a sheet of eight so that the
        // chosen frame shows.
        writeResource("icons_test.spr",
                      std::string("<Sprite><Info MakeType=\"1\" SpriteName=\"Data/UI/guagebar_frame.png\" WidthCount=\"8\" "
                      "TotalCount=\"8\" AnchorType=\"0\" FrameWidth=\"15\" FrameHeight=\"40\" /></Sprite>") +
                          frameList(8));
        // The layout is read through the data reader, changed as plain text and written back
        // enciphered, all before the box loads it.
        std::optional<DataText> shipped = ReadDataFile(Box::kLayout, true);
        ASSERT_TRUE(shipped);
        // Matches controls whose name ends in "icon" with at most one digit and which use the
        // one-frame sheet. The name part is captured and put back by $1, so only the file name
        // changes.
        const std::regex icon("(Name=\"[a-z_]*icon[0-9]?\" FileName=\")search_board_a\\.spr\"");
        writeEnciphered(Box::kLayout, std::regex_replace(std::string(shipped->text()), icon, "$1icons_test.spr\""));

        box = new Box();
        ASSERT_TRUE(box->ReadScriptInfo(Box::kLayout));
        controller()->addChild(box, 3);
        controller()->setWnd(WndSlot::MessageBox, box);
        // Drops the reference from new once the controller holds the box as a child; the release
        // before that would destroy it.
        box->release();
        // The backdrop is made the same way and is handed to the controller before its first
        // reference is released.
        bg = new CSNGMessageBG();
        bg->CreateWnd(nullptr, CSNGMessageBG::kSprite);
        controller()->addChild(bg, 3);
        controller()->setWnd(WndSlot::MessageBG, bg);
        bg->release();
        asker = engine::create<Asker>();
        scene()->addChild(asker);
    }
    void TearDown() override
    {
        CZQLocalizaion::DeleteShareLocalizaion();
        PopupTest::TearDown();
    }
    void ask(int makeType, const char* title = "title", int kind = 0, int number = 0)
    {
        // The order matters: the yes callback comes before kind and number, the no callback after
        // them, and both share the asker as target.
        controller()->VAZMessageBox(title, "message", makeType, asker, kYes, kind, number, kNo, nullptr, nullptr);
    }
    void tap(engine::Point p)
    {
        touchDown(p);
        touchUp(p);
    }
    bool shown(int index) const
    {
        // Reads the control's own flag only. A hidden box may still have shown buttons, so tests
        // check the box separately.
        CZQBaseSpriteWnd* w = box->WndAtIndex(index);
        return w && w->isVisible();
    }
    std::string textOf(int index) const
    {
        // Collects what the label's children say about themselves, which may be more than the
        // caption. Tests therefore search in it instead of comparing the whole.
        auto* label = dynamic_cast<CZQBaseSpriteWnd*>(box->WndAtIndex(index));
        std::string d;
        if (label)
            for (engine::Node* child : label->getChildren())
                child->describe(d);
        return d;
    }
    unsigned frameOf(int index) const
    {
        CZQBaseSpriteWnd* w = box->WndAtIndex(index);
        // 999 stands for a missing control or sprite; the test sheet has only frames 0 to 7.
        return w && w->getWndSprite() ? w->getWndSprite()->getCurFrame() : 999;
    }
    int closeControl() const
    {
        const auto stack = controller()->getCloseStack();
        // -100 means no record at all or a newer one from another window.
        return stack.empty() || stack.back().wnd != box ? -100 : stack.back().index;
    }
    CZQWndControler* controller() { return PopupTest::controller(); }
    // Lets the const helpers reach the controller, since the base class offers it only to
    // non-const callers.
    CZQWndControler* controller() const { return const_cast<MsgBoxTest*>(this)->PopupTest::controller(); }

    Box* box = nullptr;
    CSNGMessageBG* bg = nullptr;
    Asker* asker = nullptr;
};

// Type 0 is the plain OK box; the other types listed show yes and no. Each names its caption rows,
// and 13 and 14 add the extra close control.
TEST_F(MsgBoxTest, MakeTypeChoosesButtonsCaptionsAndTheCloseControl)
{
    struct Case {
        int makeType;
        bool yesNo;             // yes and no shown (else OK only)
        const char* yesCaption; // empty: the script's caption is kept
        const char* noCaption;
        bool extraClose;
    } cases[] = {
        {0, false, "", "", false},
        {1, true, "t3191", "t57", false},
        {4, true, "t564", "", false},
        {8, true, "t3629", "t3628", false},
        {11, true, "t3655", "t1030", false},
        {13, true, "t603", "t517", true},
        {14, true, "t3681", "t57", true},
    };
    for (const Case& c : cases) {
        ask(c.makeType);
        ASSERT_TRUE(box->isVisible()) << c.makeType;
        EXPECT_EQ(shown(Box::kOk), !c.yesNo) << c.makeType;
        EXPECT_EQ(shown(Box::kYes), c.yesNo) << c.makeType;
        EXPECT_EQ(shown(Box::kNo), c.yesNo) << c.makeType;
        EXPECT_EQ(shown(Box::kExtraClose), c.extraClose) << c.makeType;
        // An empty expectation means that the caption isn't checked for this type, as with the
        // "no" of type 4.
        if (*c.yesCaption) {
            EXPECT_NE(textOf(Box::kYesCaption).find(c.yesCaption), std::string::npos) << c.makeType;
        }
        if (*c.noCaption) {
            EXPECT_NE(textOf(Box::kNoCaption).find(c.noCaption), std::string::npos) << c.makeType;
        }
        // The back key presses the registered control, so this decides its answer: No where there
        // is one, otherwise OK.
        EXPECT_EQ(closeControl(), c.yesNo ? Box::kNo : Box::kOk) << c.makeType;
        // A visible box with a waiting callback would queue the next question, and the next case
        // would then look at old buttons.
        box->setVisible(false);
    }
    // 2, 3 and types past the table leave the buttons as they were (here: yes/no of type 14).
    for (int keep : {2, 3, 15}) {
        // Type 14 first brings the buttons into a known state, different from the OK box, so that
        // leaving them alone can be told from a reset.
        ask(14);
        box->setVisible(false);
        ask(keep);
        EXPECT_TRUE(shown(Box::kYes)) << keep;
        EXPECT_FALSE(shown(Box::kOk)) << keep;
        EXPECT_EQ(closeControl(), Box::kNo) << keep;
        box->setVisible(false);
    }
}

TEST_F(MsgBoxTest, AnswersRunOnTheNextFrameWithOneForYesAndZeroForNo)
{
    struct Case {
        int makeType;
        engine::Point at;
        const char* answer;
    } cases[] = {{1, kYesAt, "yes:1"}, {1, kNoAt, "no:0"}, {0, kOkAt, "yes:1"}};
    // OK shares the yes callback and its value, so an OK box answers "yes:1".
    for (const Case& c : cases) {
        asker->answers.clear();
        ask(c.makeType);
        tap(c.at);
        EXPECT_FALSE(box->isVisible()) << c.answer;
        // The touch hides the box and only notes the answer; the callback runs in the next frame.
        EXPECT_TRUE(asker->answers.empty()) << c.answer;  // not within the touch
        frames(1);
        EXPECT_EQ(asker->answers, (std::vector<std::string>{c.answer}));
        // Further frames show that the noted answer was used up by its single call.
        frames(3);
        EXPECT_EQ(asker->answers.size(), 1u) << c.answer;
    }
}

TEST_F(MsgBoxTest, BoxWithoutCallbacksClosesOnEitherButtonAndCallsNothing)
{
    for (engine::Point at : {kYesAt, kNoAt}) {
        // Null target and callbacks are allowed: the buttons just close the box, and the frames
        // afterwards must find nothing to call.
        controller()->VAZMessageBox("t", "m", 1, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
        tap(at);
        frames(2);
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(asker->answers.empty());
    }
}

TEST_F(MsgBoxTest, BackKeyAnswersOkOnAnOkBoxAndNoOtherwise)
{
    struct Case {
        int makeType;
        const char* answer;
    } cases[] = {{0, "yes:1"}, {1, "no:0"}, {8, "no:0"}};
    // Type 0 registers OK as its close control and so answers "yes:1"; types 1 and 8 register No.
    for (const Case& c : cases) {
        asker->answers.clear();
        ask(c.makeType);
        controller()->fnDeleteCloseUIInfo_ForBackSpace();
        EXPECT_FALSE(box->isVisible()) << c.makeType;
        // The back key follows the same delay as a tap, so one frame is needed before the answer
        // arrives.
        frames(1);
        EXPECT_EQ(asker->answers, (std::vector<std::string>{c.answer})) << c.makeType;
        EXPECT_EQ(closeControl(), -100) << c.makeType;  // the record went with the box
    }
}

TEST_F(MsgBoxTest, SecondMessageWaitsUntilTheFirstIsAnswered)
{
    ask(1, "first");
    controller()->VAZMessageBox("second", "m", 0, asker, static_cast<engine::SEL_CallFuncND>(&Asker::onSecond), 0, 0,
                                nullptr, nullptr, nullptr);
    // Counts the waiting messages only, not the one on screen, which keeps its title and buttons.
    EXPECT_EQ(box->getQueuedCount(), 1u);
    EXPECT_NE(textOf(Box::kTitle).find("first"), std::string::npos);
    EXPECT_TRUE(shown(Box::kYes));

    // Closing the first message brings up the second within the same touch, before the first
    // answer has run. Both have to be kept apart until the frame comes.
    tap(kYesAt);
    // The second message shows at once with its own buttons; the first answer comes next frame.
    EXPECT_TRUE(box->isVisible());
    EXPECT_NE(textOf(Box::kTitle).find("second"), std::string::npos);
    EXPECT_TRUE(shown(Box::kOk));
    frames(1);
    EXPECT_EQ(asker->answers, (std::vector<std::string>{"yes:1"}));

    // The second message is an OK box, so the tap moves to the OK button.
    tap(kOkAt);
    frames(1);
    EXPECT_EQ(asker->answers, (std::vector<std::string>{"yes:1", "second:1"}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getQueuedCount(), 0u);
}

// A box whose asker holds it (the game layer holds the controller that holds the box) would keep
// both alive for ever once the scene ends with a question open.
TEST_F(MsgBoxTest, LeavingTheSceneDropsTheWaitingQuestionsAndTheirAsker)
{
    // Taken before any question, when the scene already holds the asker, so later differences come
    // from the box.
    const unsigned before = asker->referenceCount();
    ask(1, "first");
    controller()->VAZMessageBox("second", "m", 0, asker, static_cast<engine::SEL_CallFuncND>(&Asker::onSecond), 0, 0,
                                nullptr, nullptr, nullptr);
    ASSERT_EQ(box->getQueuedCount(), 1u);
    // A waiting question keeps its target alive, as the answer runs later and needs it.
    EXPECT_GT(asker->referenceCount(), before);

    // Called directly in place of a scene change. It must give back the references of both the
    // shown and the queued question.
    box->cleanup();
    EXPECT_EQ(asker->referenceCount(), before);
    EXPECT_EQ(box->getQueuedCount(), 0u);
    // A frame after the cleanup shows that no dropped question still answers.
    frames(1);
    EXPECT_TRUE(asker->answers.empty());
}

TEST_F(MsgBoxTest, MessageWithoutPendingAnswerIsReplaced)
{
    // A notice without callbacks has no answer to lose, so the next message takes its place at
    // once instead of waiting.
    controller()->VAZMessageBox("notice", "m", 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
    ask(1, "question");
    EXPECT_EQ(box->getQueuedCount(), 0u);
    EXPECT_NE(textOf(Box::kTitle).find("question"), std::string::npos);
}

// Tab 1 lists cash, gold and token, tab 2 stamp and coupon. In the first tab 2 case the cash of 5
// is ignored, leaving one icon. With nothing to list, or on tab 3, the box hides itself.
TEST_F(MsgBoxTest, MailPanelShowsTheRewardsThatArePositive)
{
    struct Case {
        int tab, cash, gold, stamp, token, coupon;
        int panel;  // 0: the box hides itself
        // Expected frame for each icon: gold 1, cash 2, stamp 3, token 6, coupon 7. The icons fill
        // the panel from the left in the order of the amounts, not of the frames.
        std::vector<std::pair<int, unsigned>> icons;
    } cases[] = {
        {1, 0, 0, 0, 0, 0, 0, {}},
        {1, 5, 0, 0, 3, 0, Box::kMailTwo, {{Box::kMailTwoIcon1, 2}, {Box::kMailTwoIcon2, 6}}},
        {1, 5, 7, 0, 3, 0, Box::kMailThree, {{Box::kMailThreeIcon1, 2}, {Box::kMailThreeIcon2, 1}, {Box::kMailThreeIcon3, 6}}},
        {1, 0, 7, 0, 0, 0, Box::kMailOne, {{Box::kMailOneIcon, 1}}},
        {2, 5, 0, 4, 0, 0, Box::kMailOne, {{Box::kMailOneIcon, 3}}},
        {2, 0, 0, 4, 0, 2, Box::kMailTwo, {{Box::kMailTwoIcon1, 3}, {Box::kMailTwoIcon2, 7}}},
        {3, 5, 5, 5, 5, 5, 0, {}},
    };
    for (const Case& c : cases) {
        // The amounts must be set before the question, because opening the mail kind picks the
        // panel from them. The tab goes last here, though it comes first in the case.
        controller()->fnSetPresent(c.cash, c.gold, c.stamp, c.token, c.coupon, c.tab);
        ask(0, "mail", 2);
        const std::string name = "tab " + std::to_string(c.tab) + " panel " + std::to_string(c.panel);
        EXPECT_EQ(box->isVisible(), c.panel != 0) << name;
        if (c.panel) {
            // The number of positive amounts picks one of three panels, and the other two have to
            // be hidden again after an earlier case.
            for (int p : {Box::kMailOne, Box::kMailTwo, Box::kMailThree})
                EXPECT_EQ(shown(p), p == c.panel) << name << " " << p;
            for (const auto& [icon, frame] : c.icons)
                EXPECT_EQ(frameOf(icon), frame) << name << " icon " << icon;
            EXPECT_FALSE(shown(Box::kPanelText)) << name;
        }
        // The mail was not answered, so the box is hidden here to keep the next case from
        // queueing.
        box->setVisible(false);
    }
}

TEST_F(MsgBoxTest, OkClearsTheMailAmountsAndCountPanelShowsTheNumber)
{
    controller()->fnSetPresent(5, 0, 0, 0, 0, 1);
    ask(0, "mail", 2);
    tap(kOkAt);
    // OK resets the amounts but leaves the tab, which still reads 1.
    EXPECT_EQ(box->getMailCash(), 0);
    EXPECT_EQ(box->getMailTap(), 1);

    // Kind 1 takes its number from the call itself, so no amounts need to be set beforehand.
    ask(1, "price", 1, 250);
    EXPECT_TRUE(shown(Box::kPanelCount));
    EXPECT_FALSE(shown(Box::kPanelText));
    EXPECT_EQ(frameOf(Box::kCountIcon), 2u);
    EXPECT_NE(textOf(Box::kCountNumber).find("250"), std::string::npos);
}

// A plain popup of the popup type, at the top left of the screen.
class TestPopup : public popuptest::RecordingWnd {};

TEST_F(MsgBoxTest, BackdropTapClosesTheTopPopupButNotWhileTheBoxIsUp)
{
    auto* popup = openWindow<TestPopup>("Data/UI/test_popup.UI",
                                        "<UI><BASEWND Index=\"30\" PosX=\"0\" PosY=\"480\" RectW=\"200\" RectH=\"100\" "
                                        "ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"0\"/></UI>");
    // The type is set while the popup is still hidden, so that showing it counts as opening a
    // popup and brings the backdrop along.
    popup->setType(WND_TYPE_POPUP);
    popup->setVisible(true);
    EXPECT_TRUE(bg->isVisible());

    ask(1);
    // The popup covers x from 0 to 200 at the top, so this point hits neither window. While the
    // box is up such a tap must close nothing, not even the popup beneath.
    tap({700, 50});  // the backdrop, beside both
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(box->isVisible());

    box->setVisible(false);
    // The same point again: with the box gone the tap closes the popup, and the backdrop leaves
    // with the last popup.
    tap({700, 50});
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(bg->isVisible());
}

} // namespace
