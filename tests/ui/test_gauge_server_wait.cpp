// The server wait gauge: placement, one gauge per node, mirroring, and the three ways it ends.
#include <gtest/gtest.h>

#include "engine/render/ProgressTimer.h"
#include "test_popups_fixture.h"
#include "ui/ZQSeverLodingBar.h"

namespace {

// A map object stand-in that counts its callback.
class CountingNode : public engine::Node {
public:
    // Besides counting, notes whether the fill was still on the node at that moment, which tells a
    // callback run during the gauge from one run after its removal.
    void onDone()
    {
        ++calls;
        partsWhenCalled = (getChildByTag(ZQSeverLodingBar::kTagFill) != nullptr);
    }
    int calls = 0;
    bool partsWhenCalled = false;
};

class GaugeTest : public popuptest::PopupTest {
protected:
    // A scaleX of -1 makes a mirrored object. The scene holds the node, and the tests use the
    // returned pointer only for access.
    CountingNode* addTarget(engine::Size size, float scaleX = 1)
    {
        auto* node = engine::create<CountingNode>();
        node->setContentSize(size);
        node->setScaleX(scaleX);
        node->setPosition(300, 200);
        scene()->addChild(node);
        return node;
    }
    // True only when frame, fill and caption are all present, so a partly removed gauge counts as
    // none.
    static bool hasParts(engine::Node* node)
    {
        return node->getChildByTag(ZQSeverLodingBar::kTagFrame) && node->getChildByTag(ZQSeverLodingBar::kTagFill) &&
               node->getChildByTag(ZQSeverLodingBar::kTagCaption);
    }
    // Null when the fill is missing or is not a progress timer.
    static engine::ProgressTimer* fill(engine::Node* node)
    {
        return dynamic_cast<engine::ProgressTimer*>(node->getChildByTag(ZQSeverLodingBar::kTagFill));
    }
    ZQSeverLodingBar& bar() { return *ZQSeverLodingBar::getSeverLodingBar(); }
    // Frames of the 2 s fill, plus a little.
    static constexpr int kFull = 84;
};

// A node of 100 x 60 gets its parts at (100 / 2, 60) = (50, 60). A node of size zero would have
// them at its origin, so they are lifted to y 160.
TEST_F(GaugeTest, PartsSitAtTheTopCentreAndASecondCallAddsNone)
{
    struct Case {
        engine::Size size;
        engine::Point expected;
    } cases[] = {
        {{100, 60}, {50, 60}},
        {{0, 0}, {0, 160}},  // a node without size gets the fixed lift
    };
    for (const Case& c : cases) {
        CountingNode* node = addTarget(c.size);
        bar().setLodingBar(2, node, nullptr, false);
        bar().setLodingBar(2, node, nullptr, false);
        ASSERT_TRUE(hasParts(node));
        // Two calls that each added parts would leave six children.
        EXPECT_EQ(node->getChildrenCount(), 3u);
        // The tags are written as numbers here, so they must agree with the constants of
        // ZQSeverLodingBar that hasParts uses.
        for (int tag : {101, 102, 103}) {
            EXPECT_FLOAT_EQ(node->getChildByTag(tag)->getPositionX(), c.expected.x) << tag;
            EXPECT_FLOAT_EQ(node->getChildByTag(tag)->getPositionY(), c.expected.y) << tag;
        }
        // Each part goes on top of what the node held when it was added.
        EXPECT_LT(node->getChildByTag(101)->getZOrder(), node->getChildByTag(103)->getZOrder());
    }
}

TEST_F(GaugeTest, CaptionReadsTheRightWayOnAMirroredObject)
{
    CountingNode* node = addTarget({100, 60}, -1);
    bar().setLodingBar(1, node, nullptr, false);
    ASSERT_TRUE(hasParts(node));
    engine::Node* caption = node->getChildByTag(ZQSeverLodingBar::kTagCaption);
    // World x axis of the caption points right although its parent is flipped.
    EXPECT_GT(caption->nodeToWorldTransform().a, 0);
    // The frame is flipped itself, and -1 x -1 = 1 cancels the flip it inherits from the node.
    EXPECT_FLOAT_EQ(node->getChildByTag(ZQSeverLodingBar::kTagFrame)->getScaleX(), -1);
}

TEST_F(GaugeTest, WithoutCallbackTheGaugeGoesWhenFull)
{
    CountingNode* node = addTarget({100, 60});
    bar().setLodingBar(0, node, nullptr, false);
    frames(40);
    ASSERT_TRUE(hasParts(node));
    // 40 frames are 1 s of the 2 s fill, about 50 percent. The wide limits leave room for a frame
    // more or less.
    EXPECT_GT(fill(node)->getPercentage(), 30);
    EXPECT_LT(fill(node)->getPercentage(), 70);
    // Brings the total to 84 frames, four past the 80 that the fill takes.
    frames(kFull - 40);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(GaugeTest, CallbackWithRemoveAfterRunsWhenFullAndEndsTheGauge)
{
    CountingNode* node = addTarget({100, 60});
    // The cast turns a pointer to a CountingNode method into the engine's general callback type.
    // This holds only because the node it is called on really is a CountingNode.
    bar().setLodingBar(0, node, static_cast<engine::SEL_CallFunc>(&CountingNode::onDone), true);
    frames(60);
    // At 1.5 s the fill is not complete, so a call here would be too early.
    EXPECT_EQ(node->calls, 0);
    frames(kFull - 60);
    EXPECT_EQ(node->calls, 1);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

// With the last argument false, the callback starts the waiting work instead of marking its end:
// it runs while the parts are up, and the gauge then stays full until EndLodingBar is called.
TEST_F(GaugeTest, CallbackWithoutRemoveAfterRunsAtOnceAndTheGaugeStaysUntilEnded)
{
    CountingNode* node = addTarget({100, 60});
    bar().setLodingBar(0, node, static_cast<engine::SEL_CallFunc>(&CountingNode::onDone), false);
    frames(2);
    EXPECT_EQ(node->calls, 1);
    EXPECT_TRUE(node->partsWhenCalled);
    // 168 more frames are over twice the fill time, enough to show a second callback or an
    // automatic removal.
    frames(kFull * 2);
    EXPECT_EQ(node->calls, 1);
    ASSERT_TRUE(hasParts(node));
    EXPECT_FLOAT_EQ(fill(node)->getPercentage(), 100);
    // Ending takes one of the parts, not the node, and has to find the other two through it.
    bar().EndLodingBar(fill(node));
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(GaugeTest, EndLeavesOtherChildrenOfTheNode)
{
    CountingNode* node = addTarget({100, 60});
    node->addChild(engine::Node::create(), 0, 7);
    bar().setLodingBar(0, node, nullptr, false);
    // Ends through the caption this time, where the test above used the fill. The child with tag 7
    // must survive, so the node's children cannot simply all be removed.
    bar().EndLodingBar(node->getChildByTag(ZQSeverLodingBar::kTagCaption));
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_NE(node->getChildByTag(7), nullptr);
}

} // namespace
