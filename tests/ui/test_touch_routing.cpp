// Touches from the engine's dispatcher through the controller to the topmost window, the game
// layer still hearing them, z-order on touch and the modal backdrop.
#include <gtest/gtest.h>

#include "engine/input/Layer.h"
#include "test_controller_fixture.h"

namespace ctrltest {
namespace {

// The main game layer's delegate: same priority, registered first, never swallows.
class GameLayerProbe : public engine::Layer {
public:
    // Running total for the whole test; it is not reset between taps.
    int began = 0;
    void registerWithTouchDispatcher() override
    {
        // The last argument turns swallowing off. With true, the touch claimed in touchBegan would
        // stop here and no window would hear it.
        engine::TouchDispatcher::instance().addTargetedDelegate(this, CZQWndControler::kTouchPriority, false);
    }
    bool touchBegan(engine::Touch*, engine::TouchEvent*) override
    {
        ++began;
        return true;
    }
};

// Counts over the window's whole event log, so expected numbers add up across taps unless the test
// clears the log.
int countMessage(const RecordingWnd* w, WND_MSG_TYPE m)
{
    int n = 0;
    for (const auto& e : w->events)
        n += e.message == m;
    return n;
}

// Puts a listening game layer beside the controller and a small HUD window in its slot, so each
// test starts with both and adds only the windows it needs.
class TouchRouting : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        m_game = engine::create<GameLayerProbe>();
        m_game->setTouchEnabled(true);
        m_game->setTouchMode(engine::Layer::TouchMode::OneByOne);
        // The layer is configured and added before makeController runs; the order matters because
        // both listen at the same priority.
        scene()->addChild(m_game, 0);
        makeController();
        // The HUD covers only the 10 x 10 points in the top left corner, so none of the taps below
        // land on it.
        m_ctrl->setWnd(WndSlot::HudInfoLayer, m_hud = addBox(WndSlot::HudInfoLayer, 0, 480, 10, 10, 49));
    }
    GameLayerProbe* m_game = nullptr;
    RecordingWnd* m_hud = nullptr;
};

TEST_F(TouchRouting, TopmostOverlappingWindowTakesTheTouchAndTheGameLayerStillHearsIt)
{
    RecordingWnd* lower = addBox(WndSlot::ShopWnd, 100, 400, 300, 300, 85);
    RecordingWnd* upper = addBox(WndSlot::MailBoxWnd, 200, 400, 300, 300, 140);
    // The boxes span x 100 to 400 and 200 to 500, both y 100 to 400, so this point lies in both.
    tap({250, 300});
    EXPECT_EQ(countMessage(upper, WND_MSG_BEGAN), 1);
    EXPECT_EQ(countMessage(upper, WND_MSG_ENDED), 1);
    EXPECT_TRUE(lower->events.empty());
    EXPECT_TRUE(m_ctrl->getUITouch());
    EXPECT_EQ(m_game->began, 1);

    tap({700, 50});  // beside every window
    // The flag describes the latest touch only: a tap that misses the windows clears what the
    // previous one set.
    EXPECT_FALSE(m_ctrl->getUITouch());
    EXPECT_EQ(m_game->began, 2);
}

TEST_F(TouchRouting, TouchedLowerWindowComesToTheFrontAndTakesTheNextOverlappingTouch)
{
    RecordingWnd* lower = addBox(WndSlot::ShopWnd, 100, 400, 300, 300, 85);
    RecordingWnd* upper = addBox(WndSlot::MailBoxWnd, 200, 400, 300, 300, 140);
    tap({150, 300});  // only the lower one is here
    EXPECT_EQ(countMessage(lower, WND_MSG_ENDED), 1);
    EXPECT_GT(lower->getZOrder(), upper->getZOrder());
    upper->events.clear();
    tap({250, 300});  // the overlap: now the former lower window is on top
    // The lower window's log was not cleared, so 2 means one release from each tap.
    EXPECT_EQ(countMessage(lower, WND_MSG_ENDED), 2);
    EXPECT_TRUE(upper->events.empty());
}

TEST_F(TouchRouting, HiddenDisabledAndOverlayNodesAreNotOfferedButAnOpeningWindowIsEverywhere)
{
    RecordingWnd* below = addBox(WndSlot::ShopWnd, 100, 400, 300, 300, 85);
    RecordingWnd* hidden = addBox(WndSlot::MailBoxWnd, 100, 400, 300, 300, 140);
    hidden->setVisible(false);
    RecordingWnd* disabled = addBox(WndSlot::RankingWnd, 100, 400, 300, 300, 205);
    disabled->setIsEnable(false);
    RecordingWnd* overlay = addBox(WndSlot::AlbumWnd, 100, 400, 300, 300, 206);
    // Being an overlay is decided by the tag alone; this node is otherwise an ordinary window in
    // the same place as the others.
    overlay->setTag(CZQWndControler::kOverlayTag);
    tap({200, 300});
    EXPECT_EQ(countMessage(below, WND_MSG_ENDED), 1);
    for (RecordingWnd* w : {hidden, disabled, overlay})
        EXPECT_TRUE(w->events.empty());
    touchDown({200, 300});
    touchMove({210, 300});
    touchUp({210, 300});
    for (RecordingWnd* w : {hidden, overlay})
        EXPECT_EQ(countMessage(w, WND_MSG_MOVED), 0);
    EXPECT_EQ(countMessage(below, WND_MSG_MOVED), 1);

    // While its open animation plays a window is offered the touch even far outside it.
    RecordingWnd* opening = addBox(WndSlot::NewsWnd, 600, 100, 50, 50, 270);
    // Takes the same tap without an animation, which shows that the offers to the other window
    // come from its animation and not from its position.
    RecordingWnd* still = addBox(WndSlot::MedalWnd, 600, 200, 50, 50, 202);
    opening->setAction(true, true);
    tap({20, 460});
    // One tap is a press and a release, and the window is offered each of them.
    EXPECT_EQ(opening->offers, 2);
    EXPECT_EQ(still->offers, 0);
}

TEST_F(TouchRouting, PopupsRiseAboveTheBackdropAndOverlaysStayOnTop)
{
    RecordingWnd* bg = addBox(WndSlot::MessageBG, 0, 480, 800, 480, 8);
    bg->setType(WND_TYPE_BACKDROP);
    RecordingWnd* popup = addBox(WndSlot::CatalogueWnd, 200, 400, 300, 300, 196);
    popup->setType(WND_TYPE_POPUP);
    RecordingWnd* plain = addBox(WndSlot::ShopWnd, 0, 480, 150, 150, 85);
    auto* notice = engine::Node::create();
    m_ctrl->addChild(notice, 11200, CZQWndControler::kOverlayTag);

    // Raising the popup also moves the backdrop to just beneath it, above the HUD, although only
    // the popup is passed in.
    m_ctrl->reorderChildUI(popup);
    EXPECT_GT(bg->getZOrder(), m_hud->getZOrder());
    EXPECT_GT(popup->getZOrder(), bg->getZOrder());
    EXPECT_TRUE(m_ctrl->isMessageType_Visible());
    EXPECT_EQ(bg->getZOrder(), popup->getZOrder() - 2);  // popup z - 1 - one overlay
    m_ctrl->reorderChildUI(plain);
    EXPECT_LT(plain->getZOrder(), notice->getZOrder());
    // back() needs a non-empty list, hence the assertion first. The last child is the one drawn on
    // top.
    ASSERT_FALSE(m_ctrl->getChildren().empty());
    EXPECT_EQ(m_ctrl->getChildren().back(), notice);

    // Only the popup is hidden, the backdrop is left alone, so the answer depends on the popup.
    popup->setVisible(false);
    EXPECT_FALSE(m_ctrl->isMessageType_Visible());
}

// Before the HUD stands, a popup opened over another still comes to the front and takes the
// touch where the two overlap.
TEST_F(TouchRouting, WithoutTheHudAPopupShownLastIsOnTop)
{
    // The slot is emptied before the node is removed, so the controller does not keep a pointer to
    // a window that is gone.
    m_ctrl->setWnd(WndSlot::HudInfoLayer, nullptr);
    m_hud->removeFromParentAndCleanup(true);
    // Made in the other order, as the window table may make them.
    RecordingWnd* second = addBox(WndSlot::ShopWnd, 100, 400, 300, 300, 85);
    RecordingWnd* first = addBox(WndSlot::CatalogueWnd, 200, 400, 300, 300, 196);
    first->setType(WND_TYPE_POPUP);
    second->setType(WND_TYPE_POPUP);
    second->setVisible(false);
    tap({250, 300});  // the first is the front one, and is touched
    ASSERT_EQ(countMessage(first, WND_MSG_ENDED), 1);
    // Nothing calls reorderChildUI here; becoming visible has to be enough to put this window over
    // the one raised by the first tap.
    second->setVisible(true);
    tap({250, 300});
    EXPECT_EQ(countMessage(second, WND_MSG_ENDED), 1);
    EXPECT_EQ(countMessage(first, WND_MSG_ENDED), 1);
}

TEST_F(TouchRouting, AnOpenLoadedPopupCountsAsAUiTouchOnlyFromScale06)
{
    CZQWndTable::add({WndSlot::CatalogueWnd, "Data/UI/cat.UI", 196, WndBatch::Game, 37, 0, 0, makeRecording, nullptr});
    CZQWndTable::add({WndSlot::StorageGageWnd, "Data/UI/gage.UI", 169, WndBatch::Game, 145, 0, 0, makeRecording, nullptr});
    m_ctrl->GameCreateWnd();
    // Each call does one step of the loading and returns false when nothing is left, so the
    // windows are fetched only after the loop.
    while (m_ctrl->SetLodingUiList()) {
    }
    CZQBaseSpriteWnd* popup = m_ctrl->getWnd(WndSlot::CatalogueWnd);
    CZQBaseSpriteWnd* gauge = m_ctrl->getWnd(WndSlot::StorageGageWnd);
    // The qualified call goes straight to the node's setVisible and skips the window's own
    // override, so the window just becomes visible at the scale it has.
    gauge->Node::setVisible(true);
    tap({700, 50});
    EXPECT_FALSE(m_ctrl->getUITouch()) << "the storage gauge is not a popup";

    struct Case {
        float scale;
        bool uiTouch;
    };
    // The limit is inclusive: 0.59 is still ignored and 0.6 already counts. The same popup is
    // reused, so its scale is set anew in each pass.
    for (Case c : {Case{0.59f, false}, Case{0.6f, true}, Case{1.0f, true}}) {
        popup->Node::setVisible(true);
        popup->setScale(c.scale);
        tap({700, 50});
        EXPECT_EQ(m_ctrl->getUITouch(), c.uiTouch) << c.scale;
    }
}

TEST_F(TouchRouting, AvatarRewardEffectSwallowsExactlyOneTouch)
{
    RecordingWnd* w = addBox(WndSlot::ShopWnd, 100, 400, 300, 300, 85);
    m_ctrl->setNPCReward(true);
    // Press and release are both swallowed, since the window's log stays empty, and the flag is
    // cleared along the way, which lets the next tap through.
    tap({200, 300});
    EXPECT_TRUE(w->events.empty());
    EXPECT_FALSE(m_ctrl->getNPCReward());
    tap({200, 300});
    EXPECT_EQ(countMessage(w, WND_MSG_ENDED), 1);
}

} // namespace
} // namespace ctrltest
