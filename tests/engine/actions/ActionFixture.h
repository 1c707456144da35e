#pragma once
// A running scene with one node on it, and helpers to play actions by hand or by frames.
#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace actiontest {

class ActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
        node = engine::Node::create();
        scene->addChild(node);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;  // held by the scene
};

inline void expectNear(engine::Point actual, engine::Point expected, float eps = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// Starts the action on the target and shows it the normalised time t, as a frame would.
inline void playAt(engine::Action* action, engine::Node* target, float t)
{
    action->startWithTarget(target);
    action->update(t);
}

} // namespace actiontest
