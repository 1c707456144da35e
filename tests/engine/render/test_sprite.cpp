// Sprites: the quad they submit with all their state, trimmed frames, frame changes, and the
// batch node's one-texture rule.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using engine::DrawCommand;
using engine::Point;
using engine::Rect;
using engine::Sprite;

namespace {

// Each test starts with two images on disk and three named frames cut from the first. Sprites are
// built from those, and the tests read either the sprite's own state or, after a frame has run,
// the commands it submitted.
class SpriteTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because an override replaces it and the files and caches
        // below are used on top of it.
        RenderTest::SetUp();
        writePng("atlas.png", 128, 64);
        writePng("other.png", 16, 16);
        texture = engine::TextureCache::instance().addImage("atlas.png");
        engine::SpriteFrameCache::instance().addSpriteFrames(
            {
                {"idle", {0, 0, 32, 32}},
                {"walk", {32, 0, 32, 32}},
                // 20 x 10 of a 40 x 30 original, its centre 4 right and 2 down of the original's.
                {"trimmed", {64, 0, 20, 10}, false, {4, -2}, {40, 30}},
            },
            texture);
    }
    // The test holds no reference of its own to the texture; the pointer serves to check which
    // texture a command carries.
    engine::Texture2D* texture = nullptr;
};

TEST_F(SpriteTest, QuadCarriesEveryPieceOfState)
{
    // The scale is changed before the frame is registered. The frames from SetUp were added under
    // the earlier scale, so this one gets a name of its own for the same pixels as "walk".
    engine::Director::instance().setContentScaleFactor(2);
    engine::SpriteFrameCache::instance().addSpriteFrames({{"walk@2x", {32, 0, 32, 32}}}, texture);
    engine::Scene* scene = runScene();
    Sprite* s = Sprite::createWithSpriteFrameName("walk@2x");
    ASSERT_NE(s, nullptr);
    auto* grey = engine::ShaderProgram::create("vertex", "fragment");
    // The position is that of the anchor at the sprite's centre. Half of 16 points is 8, so the
    // quad starts at (92, 42).
    s->setPosition(100, 50);
    s->setFlipX(true);
    s->setColor({10, 20, 30});
    s->setOpacity(128);
    s->setBlendFunc(engine::BlendFunc::additive());
    s->setShaderProgram(grey);
    scene->addChild(s, 7);
    frames(1);

    const auto cmds = commandsOf(s);
    ASSERT_EQ(cmds.size(), 1u);
    const DrawCommand& c = cmds[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(c.texture, texture);
    // The frame is 32 pixels square, so 16 points at content scale 2.
    EXPECT_EQ(c.textureRect, (Rect{32, 0, 32, 32}));
    EXPECT_EQ(c.size, (engine::Size{16, 16}));
    // The flip travels as a flag, and the texture rectangle above stays unmirrored.
    EXPECT_TRUE(c.flipX);
    EXPECT_FALSE(c.flipY);
    EXPECT_EQ(c.color, (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(c.opacity, 128);
    EXPECT_EQ(c.blend, engine::BlendFunc::additive());
    EXPECT_EQ(c.shader, grey);
    // The z given to addChild arrives in the command, the scene above it adding nothing.
    EXPECT_EQ(c.globalZ, 7);
    EXPECT_FALSE(c.clipped);
    // Anchored at its centre.
    EXPECT_EQ(rendertest::quadOrigin(c), (Point{92, 42}));
}

TEST_F(SpriteTest, NewSpritesUseTheBuiltInProgramAndCentreAnchor)
{
    Sprite* s = Sprite::create("other.png");
    ASSERT_NE(s, nullptr);
    // The same object as in the cache, not a copy, so a reload of the built-in programs reaches
    // this sprite as well.
    EXPECT_EQ(s->getShaderProgram(), engine::ShaderCache::instance().programForKey(engine::ShaderCache::kPositionTextureColor));
    EXPECT_EQ(s->getAnchorPoint(), (Point{0.5f, 0.5f}));
    EXPECT_EQ(s->getContentSize(), (engine::Size{16, 16}));
    EXPECT_EQ(s->getTextureRect(), (Rect{0, 0, 16, 16}));
}

TEST_F(SpriteTest, TrimmedFrameSitsInsideItsOriginalAndFlipsMirrorTheOffset)
{
    struct Case {
        bool flipX, flipY;
        // A flip mirrors the quad inside the 40 x 30 original. Flipped in x it starts at 40 - 20 -
        // 14 = 6, and in y at 30 - 10 - 8 = 12.
        Point quadStart;  // in node space
    };
    // Centred: (40 - 20) / 2 = 10 and (30 - 10) / 2 = 10, then moved by the (4, -2) offset.
    const Case cases[] = {
        {false, false, {14, 8}},
        {true, false, {6, 8}},
        {false, true, {14, 12}},
        {true, true, {6, 12}},
    };
    engine::Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flipX << c.flipY);
        Sprite* s = Sprite::createWithSpriteFrameName("trimmed");
        ASSERT_NE(s, nullptr);
        // With the corner as anchor and the sprite at the origin, world coordinates equal node
        // space.
        s->setAnchorPoint({0, 0});
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        scene->addChild(s);
        frames(1);
        // Layout sees the untrimmed size, though only 20 x 10 is drawn.
        EXPECT_EQ(s->getContentSize(), (engine::Size{40, 30}));
        const auto cmds = commandsOf(s);
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(rendertest::quadOrigin(cmds[0]), c.quadStart);
        EXPECT_EQ(cmds[0].size, (engine::Size{20, 10}));
        // Takes the sprite out again, so each case has the scene to itself.
        s->removeFromParent();
    }
}

TEST_F(SpriteTest, CreationFailsWithoutSomethingToShow)
{
    // A missing file, an unknown frame name and a null frame or texture each give null, so callers
    // have to check the result before using it.
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png", {0, 0, 4, 4}), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);

    // An empty sprite exists but draws nothing until it has a rectangle.
    engine::Scene* scene = runScene();
    // Without arguments creation succeeds, unlike the calls above, and the missing rectangle shows
    // only as an absence of commands.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    scene->addChild(empty);
    frames(1);
    EXPECT_TRUE(commandsOf(empty).empty());
}

TEST_F(SpriteTest, DisplayFrameRoundTripsThroughASnapshot)
{
    // This local name hides the fixture's frames() for the rest of the test. No frame is run here,
    // and the sprite's state is read directly.
    auto& frames = engine::SpriteFrameCache::instance();
    Sprite* s = Sprite::createWithSpriteFrameName("idle");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFrameDisplayed(frames.spriteFrameByName("idle")));
    EXPECT_FALSE(s->isFrameDisplayed(frames.spriteFrameByName("walk")));
    EXPECT_EQ(s->getDisplayFrameName(), "idle");

    // Has to be taken before the change, as it records what the sprite shows at this moment.
    engine::SpriteFrame* before = s->displayFrame();
    // The trimmed frame differs from "idle" in rectangle, offset and original size, so going back
    // has to restore all three: the size from 40 x 30 to 32 x 32 and the offset from (4, -2) to
    // (0, 0).
    s->setDisplayFrame(frames.spriteFrameByName("trimmed"));
    EXPECT_EQ(s->getDisplayFrameName(), "trimmed");
    EXPECT_FALSE(s->isFrameDisplayed(frames.spriteFrameByName("idle")));

    s->setDisplayFrame(before);
    EXPECT_TRUE(s->isFrameDisplayed(frames.spriteFrameByName("idle")));
    EXPECT_EQ(s->getDisplayFrameName(), "idle");
    EXPECT_EQ(s->getContentSize(), (engine::Size{32, 32}));
    EXPECT_EQ(s->getOffsetPosition(), (Point{0, 0}));

    // A rectangle set by hand is no longer a named frame.
    s->setTextureRect({0, 0, 8, 8});
    EXPECT_TRUE(s->getDisplayFrameName().empty());
    // An unknown name returns false and leaves the rectangle set just before as it was.
    EXPECT_FALSE(s->setDisplayFrameName("unknown"));
    EXPECT_EQ(s->getTextureRect(), (Rect{0, 0, 8, 8}));
}

TEST_F(SpriteTest, BatchTakesOnlySpritesOfItsTextureAndDrawsThemInZOrder)
{
    engine::Scene* scene = runScene();
    auto* batch = engine::SpriteBatchNode::createWithTexture(texture);
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);

    Sprite* back = Sprite::createWithSpriteFrameName("idle");
    Sprite* front = Sprite::createWithSpriteFrameName("walk");
    // The sprite with the higher z is added first, so drawing in the order of adding would fail
    // the checks below.
    batch->addChild(front, 2);
    batch->addChild(back, 1);

    // Capturing starts after the two accepted children, so the count covers just the refusals, one
    // line each.
    testsupport::LogCapture log;
    Sprite* stranger = Sprite::create("other.png");
    batch->addChild(stranger);
    // A plain node is refused too, since the batch takes sprites only.
    batch->addChild(engine::Node::create(), 0, 5);
    // A refused sprite gets no parent, so the caller may still add it elsewhere.
    EXPECT_EQ(stranger->getParent(), nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(batch->accepts(nullptr));

    frames(1);
    // Reads the renderer's whole list and not one node's commands, which shows that the batch adds
    // no command of its own.
    const auto& cmds = engine::Director::instance().getRenderer().commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].node, back);
    EXPECT_EQ(cmds[1].node, front);
    EXPECT_EQ(cmds[0].texture, texture);
    EXPECT_EQ(cmds[1].texture, texture);

    // Without its image there is no texture to tie the batch to, so none is made.
    EXPECT_EQ(engine::SpriteBatchNode::create("missing.png"), nullptr);
}

} // namespace
