// Touch offers to windows and controls, and how their events rise to the window that owns the
// layout script.
#include <gtest/gtest.h>

#include "test_basewnd_fixture.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQWndControler.h"

using namespace wndtest;

namespace {

// Controls of the touch scripts.
enum TouchIndex {
    kLeft = 1,     // button at the left
    kPanel = 2,    // panel holding kInner
    kInner = 3,    // button inside the panel
    kUnder = 4,    // button drawn below kOver
    kOver = 5,     // button overlapping kUnder, drawn on top
    kOff = 6,      // disabled button
};

// Button 5 stands before button 4 in the text, yet the overlap test expects 5 on top, so the
// stacking follows the index and not the order of the elements. The two share a sprite and a
// scale, so PosX 20 and 30 put their centres 10 units apart.
const char* const kScript =
    "<UI><BASEWND FullSize=\"1\" RectW=\"800\" RectH=\"480\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">"
    "<BUTTON Index=\"1\" FileName=\"guagebar_text.spr\" PosX=\"10\" PosY=\"470\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "<BASEWND Index=\"2\" PosX=\"200\" PosY=\"470\" RectW=\"200\" RectH=\"100\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">"
    "  <BUTTON Index=\"3\" FileName=\"guagebar_text.spr\" PosX=\"10\" PosY=\"90\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "</BASEWND>"
    "<BUTTON Index=\"5\" FileName=\"guagebar_text.spr\" PosX=\"30\" PosY=\"200\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "<BUTTON Index=\"4\" FileName=\"guagebar_text.spr\" PosX=\"20\" PosY=\"200\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "<BUTTON Index=\"6\" FileName=\"guagebar_text.spr\" PosX=\"500\" PosY=\"200\" IsEnable=\"0\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "</BASEWND></UI>";

using Events = std::vector<std::pair<int, int>>;

} // namespace

class TouchTest : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        w = buildText(kScript);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use w without
        // checking it.
        ASSERT_TRUE(m_ok);
    }
    RecordingWnd* w = nullptr;
};

TEST_F(TouchTest, TapOnEmptyAreaOfTheWindowReportsToItsOwnEventPro)
{
    tap(700, 20);
    // ASSERT rather than EXPECT, because the lines below index events 0 and 1.
    ASSERT_EQ(w->events.size(), 2u);
    EXPECT_EQ(w->events[0].message, WND_MSG_BEGAN);
    EXPECT_EQ(w->events[1].message, WND_MSG_ENDED);
    EXPECT_EQ(w->events[1].kind, WND_KIND_BASE);
    EXPECT_TRUE(w->events[1].point.fuzzyEquals({700, 20}, 0.01f));
}

TEST_F(TouchTest, TapOnAButtonReportsBeganAndEnded)
{
    tapOn(w->WndAtIndex(kLeft));
    // The lists hold kind and index of the events with one message. Comparing the whole list also
    // shows that the root window adds no event of its own for the same tap.
    EXPECT_EQ(w->of(WND_MSG_BEGAN), (Events{{WND_KIND_BUTTON, kLeft}}));
    EXPECT_EQ(w->of(WND_MSG_ENDED), (Events{{WND_KIND_BUTTON, kLeft}}));
}

TEST_F(TouchTest, ControlEventBubblesThroughAPanelToTheScriptWindow)
{
    // The button is reached by way of its panel, but the event arrives at w with the button's own
    // kind and index; the panel does not put its index 2 in their place.
    tapOn(w->WndAtIndex(kPanel)->WndAtIndex(kInner));
    EXPECT_EQ(w->of(WND_MSG_ENDED), (Events{{WND_KIND_BUTTON, kInner}}));
}

TEST_F(TouchTest, BeganOutsideEndedInsideGivesNoEnd)
{
    const engine::Point c = centre(w->WndAtIndex(kLeft));
    down(c.x + 300, c.y - 300);
    up(c.x, c.y);
    // The began fell 300 units away on both axes, so the button did not take this touch and a
    // release over it counts for nothing.
    EXPECT_TRUE(w->of(WND_MSG_ENDED).empty());
    // The next tap is not confused by the stray one.
    tap(c.x, c.y);
    // The events pile up during a test, so this one entry covers both touches: the stray one added
    // none, the tap added one.
    EXPECT_EQ(w->of(WND_MSG_ENDED), (Events{{WND_KIND_BUTTON, kLeft}}));
}

TEST_F(TouchTest, LaterSiblingOnTopGetsTheTouchFirst)
{
    // kUnder (index 4) and kOver (index 5) overlap; the higher z is offered first.
    const engine::Point c = centre(w->WndAtIndex(kUnder));
    const engine::Point o = centre(w->WndAtIndex(kOver));
    // The midpoint is 5 units from each centre, so both buttons are candidates and the stacking
    // decides. The single entry shows that kUnder is not told of the tap as well.
    tap((c.x + o.x) / 2, c.y);
    EXPECT_EQ(w->of(WND_MSG_ENDED), (Events{{WND_KIND_BUTTON, kOver}}));
}

TEST_F(TouchTest, DisabledButtonShowsFrame2AndGetsNothing)
{
    auto* off = static_cast<CZQButtonWnd*>(w->WndAtIndex(kOff));
    ASSERT_NE(off->getWndSprite(), nullptr);
    // IsEnable 0 in the script is enough to select this frame; no touch comes first.
    EXPECT_EQ(off->getWndSprite()->getCurFrame(), BUTTON_FRAME_DISABLED);
    const engine::Point c = centre(off);
    down(c.x, c.y);
    move(c.x + 2, c.y);
    up(c.x, c.y);
    EXPECT_TRUE(w->of(WND_MSG_BEGAN).empty());
    EXPECT_TRUE(w->of(WND_MSG_ENDED).empty());
    EXPECT_TRUE(w->of(WND_MSG_MOVED).empty());
}

TEST_F(TouchTest, HiddenControlGetsNothing)
{
    w->WndAtIndex(kLeft)->setVisible(false);
    tapOn(w->WndAtIndex(kLeft));
    EXPECT_TRUE(w->of(WND_MSG_ENDED).empty());
}

TEST_F(TouchTest, GreyButtonReportsBeganButNeverEnded)
{
    auto* b = w->WndAtIndex(kLeft);
    b->setGray(true, false);
    tapOn(b);
    // Grey is weaker than disabled: the button still takes the touch and reports began, and the
    // release is what gets withheld.
    EXPECT_EQ(w->of(WND_MSG_BEGAN), (Events{{WND_KIND_BUTTON, kLeft}}));
    EXPECT_TRUE(w->of(WND_MSG_ENDED).empty());
}

TEST_F(TouchTest, MovesAreReportedToTheOwner)
{
    const engine::Point c = centre(w->WndAtIndex(kLeft));
    down(c.x, c.y);
    move(c.x + 1, c.y);
    up(c.x + 1, c.y);
    EXPECT_EQ(w->of(WND_MSG_MOVED), (Events{{WND_KIND_BUTTON, kLeft}}));
}

TEST_F(TouchTest, EndedEventDropsTheCloseStackEntryOfItsOwner)
{
    auto* ctrl = new CZQWndControler();  // the shared controller, its windows not built
    ctrl->fnADDCLoseUIInfo(w, kInner, WND_MSG_ENDED);
    tapOn(w->WndAtIndex(kLeft));
    // The sizes are copied to locals because the controller is released before the checks run.
    const std::size_t afterOtherControl = ctrl->getCloseStack().size();
    // Registering w again changes the index in its record from kInner to kLeft, so the same tap
    // that left the record alone now matches and removes it.
    ctrl->fnADDCLoseUIInfo(w, kLeft, WND_MSG_ENDED);
    tapOn(w->WndAtIndex(kLeft));
    const std::size_t afterItsControl = ctrl->getCloseStack().size();
    ctrl->release();
    EXPECT_EQ(afterOtherControl, 1u) << "the entry names another control";
    EXPECT_EQ(afterItsControl, 0u);
}

TEST_F(TouchTest, ButtonsOfAnAnimatingWindowDoNotHit)
{
    w->setAction(true, true);
    tapOn(w->WndAtIndex(kLeft));
    EXPECT_TRUE(w->of(WND_MSG_ENDED).empty());
    // The same tap works once the flag is cleared, so the flag alone blocked the first one.
    w->setAction(false, true);
    tapOn(w->WndAtIndex(kLeft));
    EXPECT_EQ(w->of(WND_MSG_ENDED), (Events{{WND_KIND_BUTTON, kLeft}}));
}
