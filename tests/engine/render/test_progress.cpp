// Progress timers: the clamp, the shown part of a bar and its piece of the texture, and the
// actions that move the percentage.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/ProgressFromTo.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ProgressTo.h"
#include "engine/render/TextureCache.h"

using engine::Point;
using engine::ProgressTimer;
using engine::Rect;

namespace {

class ProgressTest : public rendertest::RenderTest {
protected:
    // A 100 x 50 gauge cut from (10, 20) of a larger image.
    ProgressTimer* gauge()
    {
        writePng("gauge.png", 200, 100);
        engine::Sprite* sprite = engine::Sprite::create("gauge.png", {10, 20, 100, 50});
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setType(ProgressTimer::Type::Bar);
        timer->setAnchorPoint({0, 0});
        return timer;
    }
};

TEST_F(ProgressTest, PercentageIsClampedToTheRange)
{
    ProgressTimer* timer = gauge();
    for (auto [in, out] : {std::pair{-5.0f, 0.0f}, {0.0f, 0.0f}, {42.5f, 42.5f}, {100.0f, 100.0f}, {150.0f, 100.0f}}) {
        timer->setPercentage(in);
        EXPECT_EQ(timer->getPercentage(), out) << in;
    }
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTest, BarShowsTheRectGrownFromTheMidpoint)
{
    struct Case {
        const char* name;
        Point midpoint, rate;
        float percent;
        bool reverse;
        Rect shown;    // node space
        Rect texture;  // pixels; rows counted from the top of the image
    };
    const Case cases[] = {
        {"from the left", {0, 0}, {1, 0}, 25, false, {0, 0, 25, 50}, {10, 20, 25, 50}},
        {"from the right", {1, 0}, {1, 0}, 25, false, {75, 0, 25, 50}, {85, 20, 25, 50}},
        {"reversed left is right", {0, 0}, {1, 0}, 25, true, {75, 0, 25, 50}, {85, 20, 25, 50}},
        {"from the bottom", {0, 0}, {0, 1}, 40, false, {0, 0, 100, 20}, {10, 50, 100, 20}},
        {"from the top", {0, 1}, {0, 1}, 40, false, {0, 30, 100, 20}, {10, 20, 100, 20}},
        {"from the centre", {0.5f, 0.5f}, {1, 1}, 50, false, {25, 12.5f, 50, 25}, {35, 32.5f, 50, 25}},
        {"full", {0, 0}, {1, 0}, 100, false, {0, 0, 100, 50}, {10, 20, 100, 50}},
    };
    engine::Scene* scene = runScene();
    ProgressTimer* timer = gauge();
    scene->addChild(timer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        rendertest::expectNear(timer->visibleBarRect(), c.shown);
        frames(1);
        const auto cmds = commandsOf(timer);
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, engine::DrawCommand::Kind::Quad);
        rendertest::expectNear(Rect{rendertest::quadOrigin(cmds[0]), cmds[0].size}, c.shown);
        rendertest::expectNear(cmds[0].textureRect, c.texture);
        EXPECT_EQ(cmds[0].texture, timer->getSprite()->getTexture());
    }

    timer->setPercentage(0);
    frames(1);
    EXPECT_TRUE(commandsOf(timer).empty());

    timer->setType(ProgressTimer::Type::Radial);
    timer->setPercentage(30);
    frames(1);
    const auto radial = commandsOf(timer);
    ASSERT_EQ(radial.size(), 1u);
    EXPECT_EQ(radial[0].kind, engine::DrawCommand::Kind::Custom);
    EXPECT_EQ(radial[0].size, (engine::Size{100, 50}));
}

TEST_F(ProgressTest, ProgressActionsMoveThePercentageOverTime)
{
    engine::Scene* scene = runScene();
    ProgressTimer* timer = gauge();
    scene->addChild(timer);
    timer->setPercentage(20);

    // 1 s at 0.025 s a frame: the first step is at 0 and the 21st at half time. The ends are
    // checked a few frames late, since float sums of dt land a hair short of the duration.
    timer->runAction(engine::ProgressTo::create(1.0f, 80));
    frames(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
    frames(20);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    frames(25);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);

    timer->runAction(engine::ProgressFromTo::create(1.0f, 90, 10));
    frames(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 90);
    frames(45);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 10);
    timer->runAction(engine::ProgressFromTo::create(1.0f, 90, 10)->reverse());
    frames(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 10);
    frames(45);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 90);
}

} // namespace
