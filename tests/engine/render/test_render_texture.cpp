// Render targets: what is rendered between begin and end is captured (and only then), clear
// empties the capture, the target shows through its sprite, and saving writes a real PNG.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

using engine::Point;
using engine::RenderTexture;

namespace {

class RenderTextureTest : public rendertest::RenderTest {};

TEST_F(RenderTextureTest, CapturesWhatIsRenderedBetweenBeginAndEnd)
{
    writePng("dot.png", 4, 4);
    engine::Scene* scene = runScene();
    RenderTexture* target = RenderTexture::create(64, 32);
    ASSERT_NE(target, nullptr);
    target->setPosition(200, 100);
    scene->addChild(target);
    engine::Sprite* pen = engine::Sprite::create("dot.png");
    pen->setColor({0, 255, 0});

    testsupport::LogCapture log;
    target->render(pen);
    EXPECT_TRUE(target->commands().empty());
    EXPECT_EQ(log.lines().size(), 1u);

    // Placed relative to the target's bottom left, whatever the target's own position.
    target->beginWithClear({0, 0, 0, 0});
    for (float x : {10.0f, 20.0f}) {
        pen->setPosition(x, 8);
        target->render(pen);
    }
    target->end();
    target->begin();
    pen->setPosition(30, 8);
    target->render(pen);
    target->end();

    ASSERT_EQ(target->commands().size(), 3u);
    const float xs[] = {8, 18, 28};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rendertest::quadOrigin(target->commands()[i]), (Point{xs[i], 6})) << i;
        EXPECT_EQ(target->commands()[i].color, (engine::Color3B{0, 255, 0}));
    }

    // The frame shows the target through its sprite, centred on its position, and nothing of
    // what was captured.
    frames(1);
    const auto& cmds = engine::Director::instance().getRenderer().commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].node, target->getSprite());
    EXPECT_EQ(cmds[0].texture, target->getTexture());
    EXPECT_TRUE(cmds[0].flipY);
    EXPECT_EQ(rendertest::quadOrigin(cmds[0]), (Point{168, 84}));

    target->clear({255, 0, 0, 128});
    EXPECT_TRUE(target->commands().empty());
    EXPECT_EQ(target->getClearColor(), (engine::Color4B{255, 0, 0, 128}));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, SaveWritesAPngOfTheTargetsSizeInItsClearColour)
{
    engine::Director::instance().setContentScaleFactor(2);
    RenderTexture* target = RenderTexture::create(10, 6);
    ASSERT_NE(target, nullptr);
    target->clear({1, 2, 3, 255});

    ASSERT_TRUE(target->saveToFile("shot.png"));
    const auto picture = rendertest::readPng(folder() + "shot.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 20);
    EXPECT_EQ(picture->height, 12);
    EXPECT_EQ(picture->firstPixel, (engine::Color4B{1, 2, 3, 255}));
    EXPECT_TRUE(picture->allPixelsEqual);

    EXPECT_TRUE(target->saveToFile(folder() + "absolute.png"));
    EXPECT_TRUE(rendertest::readPng(folder() + "absolute.png").has_value());

    for (const char* name : {"../escape.png", "sub/../../escape.png", "", "no-such-folder/x.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(target->saveToFile(name));
    }
    engine::FileUtils::instance().setWritablePath("");
    EXPECT_FALSE(target->saveToFile("shot2.png"));
}

} // namespace
