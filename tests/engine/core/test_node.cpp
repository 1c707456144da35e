// Child order, lifetimes and the transforms between node, parent and world space.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Point;

namespace {

class NodeTest : public testsupport::EngineTest {};

std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* c : parent->getChildren())
        tags.push_back(c->getTag());
    return tags;
}

Node* child(Node* parent, int z, int tag)
{
    Node* n = Node::create();
    parent->addChild(n, z, tag);
    return n;
}

void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(NodeTest, ChildrenOrderByZThenArrivalAndReorderRestamps)
{
    Node* root = Node::create();
    child(root, 1, 1);
    child(root, 0, 2);
    Node* c = child(root, 1, 3);
    child(root, -1, 4);
    child(root, 0, 5);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 2, 5, 1, 3}));

    // Same z again: the child now arrived last among its equals.
    root->reorderChild(root->getChildByTag(2), 0);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 5, 2, 1, 3}));

    c->setZOrder(-5);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{3, 4, 5, 2, 1}));
    EXPECT_GT(root->getChildByTag(2)->getOrderOfArrival(), root->getChildByTag(5)->getOrderOfArrival());
}

// Reordering finds the child by its (z, arrival) or beside the last one reordered, and rotates
// it into place: over random adds, reorders (to new, equal and negative z), sweeps in standing
// order (a child given twice in one batch among them) and removals the order is that of
// erasing the child and inserting it after every sibling of equal z.
TEST_F(NodeTest, ReorderingKeepsTheOrderOfEraseAndInsert)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> z(-3, 6), roll(0, 99);
    Node* root = Node::create();
    Node* other = Node::create();
    Node* elsewhere = child(other, 0, 1);
    Node* loose = Node::create();
    std::vector<Node*> model;
    std::map<Node*, int> modelZ;  // the z each call gives, also before a sweep applies it
    const auto place = [&](Node* n, int zOrder) {
        modelZ[n] = zOrder;
        auto at = std::upper_bound(model.begin(), model.end(), zOrder, [&](int v, Node* m) { return v < modelZ[m]; });
        model.insert(at, n);
    };
    for (int step = 0; step < 4000; ++step) {
        const int r = roll(rng);
        if (model.size() < 3 || r < 15) {
            Node* n = Node::create();
            const int zOrder = z(rng);
            root->addChild(n, zOrder);
            place(n, zOrder);
        } else if (r < 17) {
            // A sweep in standing order, as a depth sort hands out its counter: one call at a
            // time, or all at once (with a node of another parent and one without a parent).
            const bool atOnce = roll(rng) % 2 == 0;
            const std::vector<Node*> standing = model;
            std::vector<std::pair<Node*, int>> zOrders;
            int counter = z(rng);
            for (Node* n : standing) {
                counter += roll(rng) % 3;  // some equal, most rising
                if (roll(rng) % 4 == 0)
                    continue;  // not every child is in the sweep
                model.erase(std::find(model.begin(), model.end(), n));
                if (atOnce)
                    zOrders.emplace_back(n, counter);
                else
                    n->setZOrder(counter);
                place(n, counter);
                if (atOnce && roll(rng) % 10 == 0) {
                    // Given twice: the last z and stamp count.
                    model.erase(std::find(model.begin(), model.end(), n));
                    zOrders.emplace_back(n, counter - 1);
                    place(n, counter - 1);
                }
                if (roll(rng) % 20 == 0) {
                    zOrders.emplace_back(elsewhere, counter);
                    zOrders.emplace_back(loose, counter + 1);
                }
            }
            root->setZOrders(zOrders);
            std::map<Node*, int> last;
            for (const auto& [n, zOrder] : zOrders)
                last[n] = zOrder;
            for (const auto& [n, zOrder] : last)
                ASSERT_EQ(n->getZOrder(), zOrder) << "step " << step;
        } else if (r < 20) {
            Node* n = model[static_cast<std::size_t>(roll(rng)) % model.size()];
            model.erase(std::find(model.begin(), model.end(), n));
            root->removeChild(n, true);
        } else {
            Node* n = model[static_cast<std::size_t>(roll(rng)) % model.size()];
            const int zOrder = r < 40 ? modelZ[n] : z(rng);
            model.erase(std::find(model.begin(), model.end(), n));
            n->setZOrder(zOrder);
            place(n, zOrder);
        }
        ASSERT_EQ(std::vector<Node*>(root->getChildren().begin(), root->getChildren().end()), model) << "step " << step;
    }
}

TEST_F(NodeTest, RemovalByTagAndLifetimeThroughTheParent)
{
    Node* root = Node::create();
    root->retain();
    Node* a = child(root, 0, 7);
    a->retain();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(a->referenceCount(), 2u);

    root->removeChildByTag(7);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->referenceCount(), 1u);
    EXPECT_EQ(root->getChildByTag(7), nullptr);

    // A node can be added only once.
    root->addChild(a, 0, 8);
    Node* other = Node::create();
    other->addChild(a);
    EXPECT_EQ(a->getParent(), root);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    a->release();
    root->release();
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene)
{
    engine::Scene* scene = runScene();
    Node* parent = Node::create();
    Node* kid = child(parent, 0, 1);
    EXPECT_FALSE(kid->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(kid->isRunning());
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(kid->isRunning());
}

struct TransformCase {
    const char* name;
    Point position;
    Point anchor;
    float scaleX, scaleY, rotation;
    Point local;
    Point expectedWorld;
};

class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, ConvertsBetweenNodeAndWorldSpace)
{
    const TransformCase& tc = GetParam();
    // A parent at (100, 50) scaled by 2 stands between the node and the world.
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setPosition(tc.position);
    n->setAnchorPoint(tc.anchor);
    n->setScaleX(tc.scaleX);
    n->setScaleY(tc.scaleY);
    n->setRotation(tc.rotation);
    parent->addChild(n);

    expectNear(n->convertToWorldSpace(tc.local), tc.expectedWorld);
    expectNear(n->convertToNodeSpace(tc.expectedWorld), tc.local);
    // The AR forms measure from the anchor point.
    expectNear(n->convertToNodeSpaceAR(tc.expectedWorld), tc.local - n->getAnchorPointInPoints());
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeTransformTest, ::testing::Values(
    // world = parent(100,50) + 2 * (position + R(scale * (local - anchorPts)))
    TransformCase{"plain", {10, 10}, {0, 0}, 1, 1, 0, {0, 0}, {120, 70}},
    TransformCase{"anchorCentre", {10, 10}, {0.5f, 0.5f}, 1, 1, 0, {20, 10}, {120, 70}},
    TransformCase{"scaledAboutAnchor", {10, 10}, {0.5f, 0.5f}, 3, 0.5f, 0, {0, 0}, {120 - 120, 70 - 10}},
    // 90 degrees clockwise turns +x into -y.
    TransformCase{"rotatedClockwise", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {100, 30}},
    TransformCase{"rotatedAboutAnchor", {0, 0}, {0.5f, 0.5f}, 1, 1, 90, {40, 10}, {100, 10}}),
    [](const ::testing::TestParamInfo<TransformCase>& c) { return std::string(c.param.name); });

TEST_F(NodeTest, BoundingBoxIsInParentSpace)
{
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(2);
    EXPECT_EQ(n->boundingBox(), (engine::Rect{60, 80, 80, 40}));
    n->setRotation(90);
    const engine::Rect r = n->boundingBox();
    EXPECT_NEAR(r.size.width, 40, 1e-3f);
    EXPECT_NEAR(r.size.height, 80, 1e-3f);
    EXPECT_NEAR(r.midX(), 100, 1e-3f);
}

TEST_F(NodeTest, IgnoredAnchorKeepsTheOriginAtThePositionAndScalesAboutTheAnchor)
{
    Node* layer = Node::create();
    layer->setContentSize({800, 480});
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setIgnoreAnchorPointForPosition(true);
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setScale(2);
    // The centre stays where it was.
    expectNear(layer->convertToWorldSpace({400, 240}), {400, 240});
    expectNear(layer->convertToWorldSpace({0, 0}), {-400, -240});
}

TEST_F(NodeTest, VisitDrawsNegativeZChildrenBeforeTheParentAndHiddenSubtreesNot)
{
    struct Recorder : Node {
        void draw(engine::Renderer&, const engine::AffineTransform&) override { order->push_back(getTag()); }
        std::vector<int>* order = nullptr;
    };
    std::vector<int> order;
    auto make = [&](int tag) {
        auto* r = engine::create<Recorder>();
        r->setTag(tag);
        r->order = &order;
        return r;
    };
    Recorder* root = make(0);
    root->addChild(make(1), 1, 1);
    root->addChild(make(-1), -1, -1);
    Recorder* hidden = make(2);
    hidden->addChild(make(3), 0, 3);
    hidden->setVisible(false);
    root->addChild(hidden, 2, 2);

    engine::Renderer renderer;
    root->visit(renderer, engine::VisitState{});
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1}));
}

TEST_F(NodeTest, CascadedOpacityMultipliesDownTheTree)
{
    Node* root = Node::create();
    root->setOpacity(128);
    root->setCascadeOpacityEnabled(true);
    Node* kid = child(root, 0, 1);
    kid->setOpacity(128);
    Node* grandkid = child(kid, 0, 2);  // kid does not cascade

    engine::Renderer renderer;
    root->visit(renderer, engine::VisitState{});
    EXPECT_EQ(kid->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandkid->getDisplayedOpacity(), 255);
}
