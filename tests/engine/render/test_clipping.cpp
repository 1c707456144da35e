// Clipping nodes: what inside them draws carries the world clip, nested clips intersect, and
// nothing outside the subtree is clipped.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/ClippingRect.h"
#include "engine/render/Sprite.h"

using engine::ClippingRect;
using engine::Rect;
using engine::Sprite;

namespace {

// Draws small sprites inside and around clipping nodes and checks the clip rectangle carried by
// each sprite's draw command. The sprites share one image, which a test has to write before it
// creates any. Scene positions are chosen so that the expected world rectangles can be worked out
// by hand. One test covers nesting and the order of siblings, the other scaling and switching the
// clip off.
class ClippingTest : public rendertest::RenderTest {
protected:
    Sprite* sprite(engine::Node* parent)
    {
        Sprite* s = Sprite::create("dot.png");
        parent->addChild(s);
        return s;
    }
};

TEST_F(ClippingTest, NestedClipsIntersectAndOnlyTheSubtreeIsClipped)
{
    writePng("dot.png", 4, 4);
    engine::Scene* scene = runScene();
    Sprite* before = sprite(scene);
    auto* outer = ClippingRect::create({0, 0, 200, 100});
    outer->setPosition(100, 100);
    scene->addChild(outer);
    Sprite* inOuter = sprite(outer);
    auto* inner = ClippingRect::create({0, 0, 100, 100});
    // In world space the inner clip starts at (100 + 150, 100 + 50) = (250, 150). The outer one
    // ends at (300, 200), so 50 x 50 is left of it.
    inner->setPosition(150, 50);
    outer->addChild(inner);
    Sprite* inInner = sprite(inner);
    // Added after the inner clip, so it shows that the outer rectangle is back in force once the
    // inner subtree is done.
    Sprite* afterInner = sprite(outer);
    Sprite* after = sprite(scene);
    frames(1);

    struct Case {
        const char* name;
        const Sprite* sprite;
        bool clipped;
        Rect clip;
    };
    const Case cases[] = {
        {"sibling before", before, false, {}},
        {"in the outer clip", inOuter, true, {100, 100, 200, 100}},
        // The inner clip (250, 150, 100, 100) cut by the outer one.
        {"in both", inInner, true, {250, 150, 50, 50}},
        {"after the inner clip ended", afterInner, true, {100, 100, 200, 100}},
        {"sibling after", after, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cmds = commandsOf(c.sprite);
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].clipped, c.clipped);
        // The rectangle is compared just for clipped commands; the empty one in the other rows is
        // filler.
        if (c.clipped) {
            EXPECT_EQ(cmds[0].clip, c.clip);
        }
    }
}

TEST_F(ClippingTest, ClipFollowsTheNodesTransformAndCanBeSwitchedOff)
{
    writePng("dot.png", 4, 4);
    engine::Scene* scene = runScene();
    auto* holder = engine::Node::create();
    holder->setScale(2);
    holder->setPosition(10, 20);
    scene->addChild(holder);
    auto* clip = ClippingRect::create({5, 5, 30, 10});
    holder->addChild(clip);
    Sprite* s = sprite(clip);
    frames(1);
    auto cmds = commandsOf(s);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(cmds[0].clipped);
    // The holder doubles and then shifts: x is 5 * 2 + 10 = 20, y is 5 * 2 + 20 = 30, and 30 x 10
    // becomes 60 x 20.
    EXPECT_EQ(cmds[0].clip, (Rect{20, 30, 60, 20}));

    clip->setClippingEnabled(false);
    frames(1);
    cmds = commandsOf(s);
    // Switching the clip off still leaves the sprite drawn, with one command as before.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FALSE(cmds[0].clipped);
}

} // namespace
