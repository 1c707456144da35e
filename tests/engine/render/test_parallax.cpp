// Parallax children: each sits at offset + node position × ratio in the node's parent space,
// recomputed at every visit.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/ParallaxNode.h"

using engine::Point;

namespace {

// Children are registered with a ratio and an offset, the node is moved, and a frame is run before
// any position is read, since the children move only when the node is visited.
class ParallaxTest : public rendertest::RenderTest {};

TEST_F(ParallaxTest, ChildrenMoveByTheirRatioOfTheNodesMovement)
{
    struct Case {
        Point ratio, offset;
    };
    const Case cases[] = {
        {{1, 1}, {0, 0}},
        {{0.5f, 0}, {10, 0}},
        {{0, 0}, {5, 5}},
        {{2, 0.25f}, {-20, 40}},
    };
    engine::Scene* scene = runScene();
    auto* parallax = engine::ParallaxNode::create();
    scene->addChild(parallax);
    std::vector<engine::Node*> children;
    for (const Case& c : cases) {
        engine::Node* child = engine::Node::create();
        parallax->addChild(child, 0, c.ratio, c.offset);
        children.push_back(child);
    }

    // The second position shows that places are worked out afresh, not added up. The child with
    // ratio (0.5, 0) and offset (10, 0) is at x = 10 + 50 = 60 first, then at 10 - 20 = -10.
    for (Point at : {Point{100, 50}, Point{-40, 300}}) {
        parallax->setPosition(at);
        frames(1);
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "child " << i << " at " << at.x << "," << at.y);
            const Case& c = cases[i];
            rendertest::expectNear(children[i]->convertToWorldSpace({0, 0}),
                                   {c.offset.x + at.x * c.ratio.x, c.offset.y + at.y * c.ratio.y});
        }
    }

    // A plain child keeps its place in the node; a removed one is no longer moved.
    engine::Node* plain = engine::Node::create();
    plain->setPosition(7, 8);
    parallax->addChild(plain);
    engine::Node* gone = children[2];
    // Removal drops the parent's reference, so the test holds its own until the last check and
    // releases it at the end.
    gone->retain();
    parallax->removeChild(gone);
    // If the node still placed this child, its offset of (5, 5) at ratio 0 would put it at (-45,
    // -45) inside a node at (50, 50), not at (1, 1).
    gone->setPosition(1, 1);
    parallax->setPosition(50, 50);
    frames(1);
    EXPECT_EQ(plain->getPosition(), (Point{7, 8}));
    EXPECT_EQ(gone->getPosition(), (Point{1, 1}));
    Point ratio, offset;
    EXPECT_FALSE(parallax->parallaxOf(gone, ratio, offset));
    gone->release();
}

} // namespace
