// The close stack: records, re-registering, pruning, the release of a close control, and the back
// key down to the exit request on an empty stack.
#include <gtest/gtest.h>

#include "app/AppApi.h"
#include "shop/ShopApi.h"
#include "test_controller_fixture.h"

namespace ctrltest {
namespace {

class CloseStack : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        makeController();
        // Both boxes are built after the controller that holds them. They stay visible, but
        // neither has a close record until a test registers one.
        a = addBox(WndSlot::ShopWnd, 0, 480, 100, 100, 85);
        b = addBox(WndSlot::MailBoxWnd, 200, 480, 100, 100, 140);
    }
    // Counts the ended events of one control and ignores their kind. Each comparison yields 0 or
    // 1, which is added to n.
    int endedFor(const RecordingWnd* w, int index) const
    {
        int n = 0;
        for (const auto& e : w->events)
            n += e.message == WND_MSG_ENDED && e.index == index;
        return n;
    }
    RecordingWnd* a = nullptr;
    RecordingWnd* b = nullptr;
};

TEST_F(CloseStack, BackKeyClosesTheTopPopupAndSkipsOnesHiddenMeanwhile)
{
    m_ctrl->fnADDCLoseUIInfo(a, 5, WND_MSG_ENDED);
    m_ctrl->fnADDCLoseUIInfo(b, -1, WND_MSG_ENDED);
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    // The last record added is handled first, so b goes before a.
    EXPECT_FALSE(b->isVisible());  // index -1: simply hidden
    EXPECT_TRUE(a->isVisible());
    ASSERT_EQ(m_ctrl->getCloseStack().size(), 1u);

    m_ctrl->fnADDCLoseUIInfo(b, 4, WND_MSG_ENDED);
    // The qualified call goes straight to the Node version and bypasses overrides in the window
    // classes, so the record of b is still there until the touch below.
    b->Node::setVisible(false);  // closed by other means
    tap({700, 20});              // every routed touch prunes
    ASSERT_EQ(m_ctrl->getCloseStack().size(), 1u);
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    // A's close control is released as if touched: an ended event for control 5.
    EXPECT_EQ(endedFor(a, 5), 1);
    // Acting on the release also uses up the record: one back key press, one ended event, one
    // record less.
    EXPECT_TRUE(m_ctrl->getCloseStack().empty());
    // The last press still found a record for a, so it must not turn into an exit request.
    EXPECT_EQ(exitCalls(0), 0u);
}

TEST_F(CloseStack, ReRegisteringChangesOnlyTheIndexAndKeepsThePlace)
{
    m_ctrl->fnADDCLoseUIInfo(a, 5, WND_MSG_ENDED);
    m_ctrl->fnADDCLoseUIInfo(b, 4, WND_MSG_ENDED);
    m_ctrl->fnADDCLoseUIInfo(a, 9, WND_MSG_ENDED);
    // A copy, so it keeps the state before the null call that follows.
    const auto stack = m_ctrl->getCloseStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].wnd, a);
    EXPECT_EQ(stack[0].index, 9);
    EXPECT_EQ(stack[1].wnd, b);
    // A null window is ignored and leaves the stack as it was.
    m_ctrl->fnADDCLoseUIInfo(nullptr, 1, WND_MSG_ENDED);
    EXPECT_EQ(m_ctrl->getCloseStack().size(), 2u);
}

// The stack starts as a, b, c, d with a and c hidden. Deleting b takes c along, because c is
// hidden and above it, but leaves d, which is visible, and a, which is below. What remains is a,
// d.
TEST_F(CloseStack, DeletingARecordAlsoDropsHiddenOnesAboveItButNotBelow)
{
    RecordingWnd* c = addBox(WndSlot::RankingWnd, 400, 480, 100, 100, 205);
    RecordingWnd* d = addBox(WndSlot::AlbumWnd, 600, 480, 100, 100, 206);
    for (RecordingWnd* w : {a, b, c, d})
        m_ctrl->fnADDCLoseUIInfo(w, 3, WND_MSG_ENDED);
    a->Node::setVisible(false);  // below the match: stays
    c->Node::setVisible(false);  // above the match: goes
    m_ctrl->fnDeleteCloseUIInfo(b, 7);  // wrong index: nothing
    // Window and index must both match. Without a match even the hidden records stay, so all four
    // are still there.
    EXPECT_EQ(m_ctrl->getCloseStack().size(), 4u);
    m_ctrl->fnDeleteCloseUIInfo(b, 3);
    const auto stack = m_ctrl->getCloseStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].wnd, a);
    EXPECT_EQ(stack[1].wnd, d);
}

TEST_F(CloseStack, ReleasingThePopupsCloseButtonDropsItsRecord)
{
    CZQWndTable::add({WndSlot::MessageBox, "Data/UI/Popup01.UI", 7, WndBatch::Login, 4, 0, 0, makePlain, nullptr});
    m_ctrl->LoginCreateWnd();
    CZQBaseSpriteWnd* box = m_ctrl->getWnd(WndSlot::MessageBox);
    ASSERT_NE(box, nullptr);
    // Raised to z 50 so that siblings with a lower z do not take the tap first.
    m_ctrl->reorderChild(box, 50);
    m_ctrl->fnADDCLoseUIInfo(box, 5, WND_MSG_ENDED);
    // OK button 5 of the sample box: window top-left (190, 380), button at (160, 60) 100 x 40.
    tap({400, 140});
    EXPECT_TRUE(m_ctrl->getCloseStack().empty());
}

TEST_F(CloseStack, BackKeyWaitsWhileLockedOpeningOrAsleep)
{
    bool asleep = false;
    // Captured by reference, so changing the local variable later changes what the controller is
    // told.
    appApi().CZQGameLayer.getSleepModeTimeCal.link([&] { return asleep; });
    m_ctrl->fnADDCLoseUIInfo(a, -1, WND_MSG_ENDED);

    m_ctrl->setCloseUILock(true);
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_TRUE(a->isVisible());
    m_ctrl->fnADDCLoseUIInfo(b, -1, WND_MSG_ENDED);  // a new record lifts the lock
    EXPECT_FALSE(m_ctrl->getCloseUILock());

    b->setAction(true, true);  // still opening
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    // The opening flag is cleared before the next step, so that sleep is the only thing left to
    // hold the key back.
    b->setAction(false, true);
    EXPECT_TRUE(b->isVisible());

    asleep = true;
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_TRUE(b->isVisible());
    asleep = false;
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_FALSE(b->isVisible());
    // The blocked presses used up nothing: of the two records the last press took b, and a
    // remains.
    EXPECT_EQ(m_ctrl->getCloseStack().size(), 1u);
}

struct ExitCase {
    bool adReady;
    bool friendMap;
    int expectedKind;
};

// Reuses the fixture of the close stack without registering a record, so the back key meets an
// empty stack although two windows are visible.
class EmptyStackExit : public CloseStack, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(EmptyStackExit, AsksTheJavaSideToExit)
{
    const ExitCase c = GetParam();
    shopApi().ZQAd.isAdMobFullscreenView.link([&](uint32_t) { return c.adReady; });
    appApi().CZQGameLayer.getisFriendMap.link([&] { return c.friendMap; });
    m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    // The first check pins the kind of the request, the second the total number of calls, so a
    // second request of another kind would fail too.
    EXPECT_EQ(exitCalls(c.expectedKind), 1u);
    EXPECT_EQ(m_java->callCount(kEngineHelperClass, "fnExitApp"), 1u);
}

// Kind 1 needs a ready ad and no friend map. The friend map wins over the ad, so true with true
// gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyStackExit,
                         ::testing::Values(ExitCase{false, false, 0}, ExitCase{true, false, 1}, ExitCase{true, true, 0},
                                           ExitCase{false, true, 0}));

} // namespace
} // namespace ctrltest
