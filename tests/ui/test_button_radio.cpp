// Buttons (press animation) and radio groups built from the sample layout script.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_basewnd_fixture.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQRadioButtonWnd.h"

using namespace wndtest;

namespace {

// Controls of the sample script used here.
enum RadioIndex {
    kTabs = 7,   // radio container
    kTab1 = 8,   // heads the group
    kTab2 = 9,
    kTab3 = 10,
};

using Events = std::vector<std::pair<int, int>>;

// Follows the group from its head through getNext, so the result is in group order: {0, 0, 1}
// means the third member shows frame 1. A null head gives an empty list; each member must have a
// sprite.
std::vector<unsigned> framesOf(CZQRadioButtonWnd* head)
{
    std::vector<unsigned> out;
    for (CZQRadioButtonWnd* m = head; m; m = m->getNext()) out.push_back(m->getWndSprite()->getCurFrame());
    return out;
}

} // namespace

class RadioTest : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        w = build("Data/UI/Test_Controls.UI");
        ASSERT_TRUE(m_ok);
        head = dynamic_cast<CZQRadioButtonWnd*>(w->WndAtIndex(kTab1));
        // A missing control or one of another type makes the cast null, and stopping here keeps
        // the tests from running on a null head.
        ASSERT_NE(head, nullptr);
    }
    // The group as a feature window finds it: its container shown.
    void showTabs() { w->WndAtIndex(kTabs)->setVisible(true); }
    // Null when the script has no such control or when it is not a radio button.
    CZQRadioButtonWnd* radio(int index) { return dynamic_cast<CZQRadioButtonWnd*>(w->WndAtIndex(index)); }
    RecordingWnd* w = nullptr;
    CZQRadioButtonWnd* head = nullptr;
};

TEST_F(RadioTest, ScriptGroupsFollowDocumentOrderAndShowChecksTheFirst)
{
    EXPECT_EQ(radio(kTab2)->getHead(), head);
    EXPECT_EQ(radio(kTab3)->getHead(), head);
    EXPECT_EQ(radio(kTab2)->getNumber(), 2);
    EXPECT_EQ(radio(kTab3)->getNumber(), 3);
    // Numbers count from 1 with the head as number 1, so 3 finds kTab3, and 4, one past the end,
    // gives null.
    EXPECT_EQ(head->GetRidio(3), radio(kTab3));
    EXPECT_EQ(head->GetRidio(4), nullptr);
    // Nothing is checked until the container is shown.
    EXPECT_EQ(head->getCheckedNumber(), 0);
    EXPECT_EQ(framesOf(head), (std::vector<unsigned>{0, 0, 0}));
    w->WndAtIndex(kTabs)->setVisible(true);
    EXPECT_EQ(framesOf(head), (std::vector<unsigned>{1, 0, 0}));
    // Number 0 stands for no member and clears the group.
    head->SetAllCheck(0);
    EXPECT_EQ(framesOf(head), (std::vector<unsigned>{0, 0, 0}));
    // The container is already visible here, so it is the call itself that checks the first
    // member, not a change from hidden to shown.
    w->WndAtIndex(kTabs)->setVisible(true);
    EXPECT_EQ(framesOf(head), (std::vector<unsigned>{1, 0, 0}));
}

TEST_F(RadioTest, TappingAMemberChecksItForTheWholeGroupAndReportsToTheScriptWindow)
{
    showTabs();
    tapOn(radio(kTab3));
    EXPECT_EQ(framesOf(head), (std::vector<unsigned>{0, 0, 1}));
    // Each member answers for the group, so the number must be 3 whichever one is asked.
    for (CZQRadioButtonWnd* m = head; m; m = m->getNext()) EXPECT_EQ(m->getCheckedNumber(), 3);
    // A radio member reports with the plain button kind; its index is what tells it apart.
    EXPECT_EQ(w->of(WND_MSG_BEGAN), (Events{{WND_KIND_BUTTON, kTab3}}));
    EXPECT_EQ(w->of(WND_MSG_ENDED), (Events{{WND_KIND_BUTTON, kTab3}}));
    // Tapping the checked one again still reports and keeps it checked.
    tapOn(radio(kTab3));
    EXPECT_EQ(w->of(WND_MSG_ENDED).size(), 2u);
    EXPECT_EQ(head->getCheckedNumber(), 3);
}

TEST_F(RadioTest, TouchThatLeavesShowsPressedButChecksNothing)
{
    showTabs();
    const engine::Point c = centre(radio(kTab2));
    down(c.x, c.y);
    up(c.x, c.y - 300);
    // Frame and checked number part ways here: kTab2 keeps the pressed frame 1 while the group
    // still counts member 1 as checked. The release is what moves the check, and it happened 300
    // units away.
    EXPECT_EQ(radio(kTab2)->getWndSprite()->getCurFrame(), 1u);
    EXPECT_EQ(head->getCheckedNumber(), 1);
    EXPECT_TRUE(w->of(WND_MSG_ENDED).empty());
}

TEST_F(RadioTest, AddingAMemberTwiceDoesNotLoopTheList)
{
    // kTab3 is already the tail. Linking it behind itself would make its next member itself, and a
    // walk along the list would not end.
    head->AddRadioButton(radio(kTab3));
    int n = 0;
    // The limit of 10 turns a looped list into a failed count instead of a hang.
    for (CZQRadioButtonWnd* m = head; m && n < 10; m = m->getNext()) ++n;
    EXPECT_EQ(n, 3);
}

class ButtonTest : public WndTest {};

TEST_F(ButtonTest, PressAnimationUsesTheSignOfTheScriptScaleAndReturnsToIt)
{
    RecordingWnd* w = buildText(
        "<UI><BASEWND FullSize=\"1\" RectW=\"800\" RectH=\"480\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">"
        "<BUTTON Index=\"1\" FileName=\"guagebar_text.spr\" PosX=\"100\" PosY=\"300\" IsEnable=\"1\" Show=\"1\" "
        "ScaleX=\"0.5\" ScaleY=\"-0.5\"/></BASEWND></UI>");
    ASSERT_TRUE(m_ok);
    auto* b = static_cast<CZQButtonWnd*>(w->WndAtIndex(1));
    // Taken before the press, since pressing moves the anchor and the check below needs the old
    // centre.
    const engine::Point before = centre(b);
    down(before.x, before.y);
    EXPECT_TRUE(b->isPressing());
    // The anchor moved to the centre without moving the button.
    EXPECT_TRUE(centre(b).fuzzyEquals(before, 0.01f));
    // The vertical scale is negative, so its peak is the lowest value and is gathered with min.
    // With 0 as the start, a wrong sign would leave the peak at 0 and fail the check.
    float peakX = 0, peakY = 0;
    for (int i = 0; i < 15; ++i) {  // 0.375 s, longer than the four steps
        frames(1);
        peakX = std::max(peakX, b->getScaleX());
        peakY = std::min(peakY, b->getScaleY());
    }
    // The peak is about 1.2 on both axes although the script says 0.5 and -0.5: the size is not
    // taken from the script, only the sign.
    EXPECT_NEAR(peakX, 1.2f, 0.05f);
    EXPECT_NEAR(peakY, -1.2f, 0.05f);
    EXPECT_FALSE(b->isPressing());
    // The end is compared without the wide tolerance of the peaks, so repeated presses cannot make
    // the scale drift.
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(b->getScaleY(), -0.5f);
}
