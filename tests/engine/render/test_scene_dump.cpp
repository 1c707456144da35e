// The scene dump shows what a player would see: visible nodes only, world rectangles, cascaded
// opacity, frame or texture, label text and the clip.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/ClippingRect.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SceneDump.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using engine::SceneDump;

namespace {

// The tests compare whole dump strings, so a change to the field order, the number format or the
// indent of two spaces a level shows up here.
class SceneDumpTest : public rendertest::RenderTest {};

TEST_F(SceneDumpTest, SmallTreeAsThePlayerSeesIt)
{
    writePng("dot.png", 4, 4);
    // The frame covers the whole image. A sprite made from it is dumped with its frame name, while
    // one made from the file is dumped with the texture name.
    engine::SpriteFrameCache::instance().addSpriteFrames({{"idle", {0, 0, 4, 4}}}, engine::TextureCache::instance().addImage("dot.png"));
    // With no scene running the dump is an empty string.
    EXPECT_EQ(SceneDump::running(), "");
    engine::Scene* scene = runScene();

    engine::Sprite* idle = engine::Sprite::createWithSpriteFrameName("idle");
    idle->setPosition(100, 100);
    scene->addChild(idle, 0, 1);

    engine::Node* hidden = engine::Node::create();
    hidden->setVisible(false);
    // The label is visible itself, so its absence from both dumps shows that the walk stops at the
    // hidden parent.
    hidden->addChild(engine::LabelTTF::create("secret", "Sans", 10));
    scene->addChild(hidden, 0, 2);

    engine::Node* faded = engine::Node::create();
    // The label below keeps its own full opacity, so the 128 on its line can only come from this
    // node.
    faded->setCascadeOpacityEnabled(true);
    faded->setOpacity(128);
    scene->addChild(faded, 1, 6);
    engine::LabelTTF* label = engine::LabelTTF::create("Hi\nthere", "Sans", 10);
    // The text is 5 x 6 = 30 wide and 2 x 12 = 24 high and centred here, so its rectangle starts
    // at (385, 228). The newline is written as a backslash and an n, which keeps each node on one
    // line.
    label->setPosition(400, 240);
    faded->addChild(label, 0, 3);

    // The clip rectangle is in the node's own space, so moving the node to (10, 10) moves the clip
    // there too. The node's content size stays zero.
    auto* clip = engine::ClippingRect::create({0, 0, 50, 50});
    clip->setPosition(10, 10);
    scene->addChild(clip, 2, 4);
    engine::Sprite* dot = engine::Sprite::create("dot.png");
    dot->setPosition(20, 20);
    // The dot lands at 10 + 20 - 2 = 28 on both axes. Its line carries the clip of its parent in a
    // full dump, but not when the dump starts at the dot itself.
    clip->addChild(dot, 0, 5);

    EXPECT_EQ(SceneDump::running(),
              "Scene tag=-1 rect=(0.00,0.00,800.00,480.00) z=0 opacity=255\n"
              "  Sprite tag=1 rect=(98.00,98.00,4.00,4.00) z=0 opacity=255 frame=\"idle\"\n"
              "  Node tag=6 rect=(0.00,0.00,0.00,0.00) z=1 opacity=128\n"
              "    LabelTTF tag=3 rect=(385.00,228.00,30.00,24.00) z=0 opacity=128 text=\"Hi\\nthere\"\n"
              "  ClippingRect tag=4 rect=(10.00,10.00,0.00,0.00) z=2 opacity=255 clip=(10.00,10.00,50.00,50.00)\n"
              "    Sprite tag=5 rect=(28.00,28.00,4.00,4.00) z=0 opacity=255 texture=\"dot.png\" clip=(10.00,10.00,50.00,50.00)\n");
    // With the hidden nodes: the hidden one stands as one line, its label under it stays out.
    EXPECT_EQ(SceneDump::running(true),
              "Scene tag=-1 rect=(0.00,0.00,800.00,480.00) z=0 opacity=255\n"
              "  Sprite tag=1 rect=(98.00,98.00,4.00,4.00) z=0 opacity=255 frame=\"idle\"\n"
              "  Node tag=2 hidden\n"
              "  Node tag=6 rect=(0.00,0.00,0.00,0.00) z=1 opacity=128\n"
              "    LabelTTF tag=3 rect=(385.00,228.00,30.00,24.00) z=0 opacity=128 text=\"Hi\\nthere\"\n"
              "  ClippingRect tag=4 rect=(10.00,10.00,0.00,0.00) z=2 opacity=255 clip=(10.00,10.00,50.00,50.00)\n"
              "    Sprite tag=5 rect=(28.00,28.00,4.00,4.00) z=0 opacity=255 texture=\"dot.png\" clip=(10.00,10.00,50.00,50.00)\n");

    // A subtree dumps in world space too.
    EXPECT_EQ(SceneDump::of(dot),
              "Sprite tag=5 rect=(28.00,28.00,4.00,4.00) z=0 opacity=255 texture=\"dot.png\"\n");
}

} // namespace
