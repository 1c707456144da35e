#pragma once
// The frame the benchmarks time: a root attached to a running scene for one director frame, and
// the engine's reference root of 1,000 moving sprites stepped the same way in the same run.
#include <chrono>

#include "MovingSprites.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace bench {

struct SceneFrames {
    static constexpr float kFrame = 0.025f;

    engine::Scene* scene = nullptr;
    engine::RefPtr<engine::Node> sprites;

    SceneFrames()
    {
        engine::Director::reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().mainLoop(0);
        sprites = engine::RefPtr<engine::Node>(engine::Node::create());
        addMovingSprites(sprites.get(), 1000);
    }
    ~SceneFrames()
    {
        sprites.reset();
        engine::Director::reset();
    }
    SceneFrames(const SceneFrames&) = delete;
    SceneFrames& operator=(const SceneFrames&) = delete;

    // Seconds of one frame of `root`, with `before` run inside the timing.
    template <class Before>
    double frameOf(engine::Node* root, Before&& before)
    {
        scene->addChild(root);
        const auto t0 = std::chrono::steady_clock::now();
        before();
        engine::Director::instance().mainLoop(kFrame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        root->removeFromParentAndCleanup(false);
        return seconds;
    }
    double spriteFrame() { return frameOf(sprites.get(), [] {}); }
};

} // namespace bench
