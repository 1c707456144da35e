// The timing contract of interval actions that every concrete action inherits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace {

// Records the normalised times it is given.
class Probe : public engine::ActionInterval {
public:
    static Probe* create(float d, std::vector<float>* ts) { return engine::create<Probe>(d, ts); }
    // The vector is borrowed, not owned, and clones write to the same one, so it must outlive
    // every probe that is still stepped.
    bool init(float d, std::vector<float>* ts)
    {
        m_ts = ts;
        return initWithDuration(d);
    }
    void update(float t) override { m_ts->push_back(t); }
    Probe* clone() const override { return create(m_duration, m_ts); }

private:
    std::vector<float>* m_ts = nullptr;
};

class ActionBaseTest : public testsupport::EngineTest {};

} // namespace

// Step n sees (n - 1) / 40 s: the fortieth is at 0.975, still running, and the forty-first reaches
// 1. Index 20 is therefore 20 / 40 = 0.5.
TEST_F(ActionBaseTest, OneSecondActionAtFortyFramesASecondEndsOnItsFortyFirstStep)
{
    std::vector<float> ts;
    engine::Node* n = engine::Node::create();
    runScene()->addChild(n);
    n->runAction(Probe::create(1.0f, &ts));
    frames(40);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    ASSERT_EQ(ts.size(), 41u);
    EXPECT_EQ(ts.front(), 0.0f) << "the first step sees no time passed";
    EXPECT_NEAR(ts[20], 0.5f, 1e-6f);
    EXPECT_EQ(ts.back(), 1.0f);
}

// Elapsed time over a duration of zero has no value, so the action must give 1 directly. The
// second frame shows that it is not stepped again.
TEST_F(ActionBaseTest, ZeroDurationActionCompletesOnItsFirstStepWithTOne)
{
    std::vector<float> ts;
    engine::Node* n = engine::Node::create();
    runScene()->addChild(n);
    n->runAction(Probe::create(0.0f, &ts));
    frames(2);
    EXPECT_EQ(ts, (std::vector<float>{1.0f}));
}
