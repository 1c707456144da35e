// Open animations played by showing a window whose layout names a record: the start state of
// each movement, the rest state at the end, input held off meanwhile, and the first show of a
// lazily loaded window going without animation.
#include <gtest/gtest.h>

#include <string>

#include "test_popups_fixture.h"
#include "ui/CActionInfos.h"
#include "ui/CSNGMessageBG.h"

namespace {

class OpenAnimTest : public popuptest::PopupTest {
protected:
    void TearDown() override
    {
        CActionInfos::DeleteShareGameActionInfo();
        PopupTest::TearDown();
    }
    // A lazily loaded 300 x 200 window resting at (200, 400) that plays record `record`; already
    // shown once (the first show reads the script and does not animate).
    popuptest::RecordingWnd* window(int record)
    {
        const std::string rel = "Data/UI/anim_" + std::to_string(record) + ".UI";
        writeEnciphered(rel, "<UI><BASEWND Index=\"40\" PosX=\"200\" PosY=\"400\" RectW=\"300\" RectH=\"200\" "
                             "ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"1\"/><ActionInfo ActionInfo_Index=\"" +
                                 std::to_string(record) + "\"/></UI>");
        auto* w = new popuptest::RecordingWnd();
        w->setUILoadingFileName(rel);
        w->engine::Node::setVisible(false);
        controller()->addChild(w);
        w->release();
        w->setVisible(true);
        EXPECT_FALSE(w->isAnimating());
        EXPECT_TRUE(w->isVisible());
        EXPECT_FLOAT_EQ(w->getPositionX(), 200);
        w->setVisible(false);
        return w;
    }
    static void expectAtRest(CZQBaseSpriteWnd* w, const std::string& name)
    {
        EXPECT_FALSE(w->isAnimating()) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_TRUE(w->getIsEnable()) << name;
        EXPECT_FLOAT_EQ(w->getPositionX(), 200) << name;
        EXPECT_FLOAT_EQ(w->getPositionY(), 400) << name;
        EXPECT_FLOAT_EQ(w->getScaleX(), 1) << name;
        EXPECT_EQ(w->getAnchorPoint(), (engine::Point{0, 1})) << name;
    }
};

TEST_F(OpenAnimTest, EachMovementStartsOffItsEdgeAndEndsAtRest)
{
    // Records of the shipped "Data/UI/ActionInfo.xml".
    struct Case {
        int record;
        const char* name;
        engine::Point start;  // position when the show returns
        float startScale;
    } cases[] = {
        {2, "from left", {-300, 400}, 1},
        {3, "from right", {800, 400}, 1},
        {4, "from top", {200, 680}, 1},
        {5, "from bottom", {200, 0}, 1},
        {1, "zoom", {350, 300}, 0.01f},
    };
    for (const Case& c : cases) {
        popuptest::RecordingWnd* w = window(c.record);
        w->setVisible(true);
        EXPECT_TRUE(w->isAnimating()) << c.name;
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_FALSE(w->getIsEnable()) << c.name;
        EXPECT_FLOAT_EQ(w->getPositionX(), c.start.x) << c.name;
        EXPECT_FLOAT_EQ(w->getPositionY(), c.start.y) << c.name;
        EXPECT_FLOAT_EQ(w->getScaleX(), c.startScale) << c.name;
        // Shows and hides while it plays are ignored.
        w->setVisible(false);
        EXPECT_TRUE(w->isVisible()) << c.name;
        frames(30);
        expectAtRest(w, c.name);
        w->removeFromParent();
    }
}

TEST_F(OpenAnimTest, UnknownMovementShowsTheWindowAtOnce)
{
    engine::RefPtr<ActionInfoData> odd(new ActionInfoData());
    odd->release();
    odd->setIndex(90);
    odd->setActionType(static_cast<ActionType>(9));
    odd->setActionTime(1);
    CActionInfos::getShareGameActionInfo()->addActionInfo(odd.get());
    popuptest::RecordingWnd* w = window(90);
    w->setVisible(true);
    expectAtRest(w, "unknown");
}

TEST_F(OpenAnimTest, PopupHoldsTheBackdropInputWhileItOpens)
{
    auto* bg = new CSNGMessageBG();
    bg->CreateWnd(nullptr, CSNGMessageBG::kSprite);
    controller()->addChild(bg, 3);
    controller()->setWnd(WndSlot::MessageBG, bg);
    bg->release();
    popuptest::RecordingWnd* w = window(1);
    w->setType(WND_TYPE_POPUP);
    w->setVisible(true);
    EXPECT_TRUE(bg->isVisible());
    EXPECT_FALSE(bg->getIsEnable());
    frames(30);
    EXPECT_TRUE(bg->getIsEnable());
    EXPECT_TRUE(bg->isVisible());
}

} // namespace
