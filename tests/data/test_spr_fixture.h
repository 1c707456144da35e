#pragma once
// Ground for the sprite tests: the data fixture's private resource folder (scripts, images and
// sounds a test writes itself) with a clean director, caches and audio record around each test.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/DataFixture.h"

namespace spritetest {

constexpr float kFrameDt = 0.025f;

class SpriteTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        cleanEngine();
    }
    void TearDown() override
    {
        cleanEngine();
        DataTest::TearDown();
    }

    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        return scene;
    }
    void tick(int n, float dt = kFrameDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }
    // A plain PNG of the given size under the resource folder.
    void writePng(const std::string& rel, int width, int height)
    {
        writeResource(rel, "");  // makes the folders
        ASSERT_TRUE(engine::png::writePlain((resourceDir() / rel).string(), width, height, {255, 255, 255, 255}));
    }

private:
    static void cleanEngine()
    {
        engine::Director::reset();
        engine::AudioEngine::instance().reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
    }
};

} // namespace spritetest
