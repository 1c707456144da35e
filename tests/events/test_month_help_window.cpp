// The monthly event's help pages and its reward effect: paging limits and the forward arrow, a
// record without pages that shows nothing, and the effect that ends itself after 6.8 s.
#include "MonthWindowFixture.h"

#include "events/VAZMonthEventHelpWnd.h"
#include "events/VAZMonthlyEventEffect.h"

namespace {

using namespace monthwnd;
using H = VAZMonthEventHelpWnd;

// Checks the event's paged help window and its timed reward effect against a loaded event. SetUp
// loads a small event first, because the help pages hang on the current event as its presentation
// record. Tests replace or remove that record, show the window and press its buttons, while the
// effect is driven by stepping frames and watching the control's close lock.
class MonthHelpWindow : public MonthWindowTest {
protected:
    void SetUp() override
    {
        MonthWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        load(mm(10, 2, "0", 10) + mp(1, 100), dEvent(1, 0, 0, "M0=\"10\""));
    }
    static H* help() { return H::shared(); }
};

TEST_F(MonthHelpWindow, TheLastPageKeepsItsArrowWhileThePictureHasFramesLeft)
{
    struct Case {
        const char* what;
        std::string sprite;
        bool arrowOnLast;
    } cases[] = {
        {.what = "fourteen frames", .sprite = "event_mileage_tab.spr", .arrowOnLast = true},
        {.what = "three frames", .sprite = "event_rank_medal.spr", .arrowOnLast = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pair is the second text and then the main text, and 0 leaves the second label
        // empty. Page 1 thus shows only 14410, while page 2 shows 14422 as its second text.
        helpRecord({{0, 14410}, {14422, 14421}, {0, 14423}}, c.sprite);
        ASSERT_NE(help(), nullptr);
        help()->setShow(true);
        ASSERT_TRUE(help()->isVisible());
        EXPECT_EQ(label(help(), H::kCounter), "1 / 3");
        EXPECT_EQ(label(help(), H::kMainText), text(14410));
        EXPECT_EQ(label(help(), H::kSecondText), "");
        EXPECT_FALSE(shown(help(), H::kBackArrow));
        press(help(), H::kForward);
        EXPECT_EQ(label(help(), H::kSecondText), text(14422));
        press(help(), H::kForward);
        press(help(), H::kForward);  // past the end: stays on the last page
        // getPage counts from 0, so page 2 matches the counter "3 / 3".
        EXPECT_EQ(help()->getPage(), 2);
        EXPECT_EQ(label(help(), H::kCounter), "3 / 3");
        EXPECT_EQ(label(help(), H::kMainText), text(14423));
        EXPECT_EQ(shown(help(), H::kForwardArrow), c.arrowOnLast);
        press(help(), H::kClose);
        EXPECT_FALSE(help()->isVisible());
    }
}

TEST_F(MonthHelpWindow, ARecordWithoutPagesShowsNothing)
{
    helpRecord({}, "event_banner01.spr");
    ASSERT_NE(help(), nullptr);
    help()->setShow(true);
    EXPECT_FALSE(help()->isVisible());
    // The record itself is now gone, whereas above it was present with an empty page list.
    admin->getCurrentEvent()->presentation.reset();
    help()->setShow(true);
    EXPECT_FALSE(help()->isVisible()) << "without a help record";
}

TEST_F(MonthHelpWindow, TheEffectEndsAfterItsTimeTouchedOrNot)
{
    VAZMonthlyEventEffect* effect = VAZMonthlyEventEffect::shared();
    ASSERT_NE(effect, nullptr);
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched ? "touched" : "left alone");
        effect->setShow(true, 2, 0, 0, 0, 1, "");
        ASSERT_TRUE(effect->isVisible());
        // The lock follows the effect's running time and not its visibility: a touch hides the
        // effect, yet the lock holds until the time is up.
        EXPECT_TRUE(ctrl->getCloseUILock());
        if (touched) {
            press(effect, VAZMonthlyEventEffect::kReward);
            EXPECT_FALSE(effect->isVisible()) << "a touch hides it at once";
        }
        // 67 steps of 0.1 s stop just short of the 6.8 s end. The two steps after that reach 6.9
        // s, which leaves room for rounding in the summed float steps.
        frames(67, 0.1f);
        EXPECT_TRUE(ctrl->getCloseUILock()) << "still running at 6.7 s";
        frames(2, 0.1f);
        EXPECT_FALSE(ctrl->getCloseUILock()) << "ended at 6.8 s";
        EXPECT_FALSE(effect->isVisible());
    }
}

} // namespace
