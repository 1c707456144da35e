// The action manager's bookkeeping: targets step in the order they got their first action, a
// target whose actions are all removed is let go at once, and removals while stepping (of the
// running action's own target or another one) leave every other target as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

// Logs its name on every step and runs an optional hook first; never ends by itself.
class Tick : public engine::ActionInterval {
public:
    static Tick* create(std::string name, std::vector<std::string>* log, std::function<void()> hook = {})
    {
        return engine::create<Tick>(std::move(name), log, std::move(hook));
    }
    bool init(std::string name, std::vector<std::string>* log, std::function<void()> hook)
    {
        m_name = std::move(name);
        m_log = log;
        m_hook = std::move(hook);
        return initWithDuration(1000.0f);
    }
    void update(float) override
    {
        if (m_hook)
            m_hook();
        m_log->push_back(m_name);
    }
    Tick* clone() const override { return create(m_name, m_log, m_hook); }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
    std::function<void()> m_hook;
};

class ActionManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
    }
    engine::Node* node()
    {
        engine::Node* n = engine::Node::create();
        scene->addChild(n);
        return n;
    }
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(ActionManagerTest, RemovingOneTargetsActionsKeepsTheOthersInTheirOrder)
{
    engine::Node* a = node();
    engine::Node* b = node();
    engine::Node* c = node();
    engine::Node* d = node();
    a->runAction(Tick::create("a", &log));
    b->runAction(Tick::create("b", &log));
    c->runAction(Tick::create("c", &log));
    d->runAction(Tick::create("d", &log));
    b->stopAllActions();
    engine::Action* second = Tick::create("d2", &log);
    d->runAction(second);
    d->stopAction(second);
    b->runAction(Tick::create("b", &log));  // b comes back last
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(d->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ATargetWithoutActionsIsLetGoAtOnce)
{
    engine::Node* n = engine::Node::create();
    n->retain();
    const unsigned held = n->referenceCount();
    n->runAction(Tick::create("n", &log));
    EXPECT_GT(n->referenceCount(), held);
    n->stopAllActions();
    EXPECT_EQ(n->referenceCount(), held);
    n->release();
}

TEST_F(ActionManagerTest, RemovalsWhileSteppingLeaveTheRestStepping)
{
    engine::Node* a = node();
    engine::Node* b = node();
    engine::Node* c = node();
    engine::Node* late = node();
    // a's step stops c (later in the order) and gives a new target its first action.
    a->runAction(Tick::create("a", &log, [&] {
        c->stopAllActions();
        if (late->numberOfRunningActions() == 0)
            late->runAction(Tick::create("late", &log));
    }));
    // b's step stops its own actions.
    b->runAction(Tick::create("b", &log, [&] { b->stopAllActions(); }));
    c->runAction(Tick::create("c", &log));
    frames(1);
    // The new target steps in the frame it was given its action, after those before it.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    EXPECT_EQ(c->numberOfRunningActions(), 0u);
}

// A node may have actions in a manager of its own beside the director's: each steps, pauses and
// drops only its own, and a manager that goes leaves the node to the others.
TEST_F(ActionManagerTest, ANodeInTwoManagersKeepsTheirActionsApart)
{
    auto& director = engine::Director::instance().getActionManager();
    engine::Node* n = node();
    {
        engine::ActionManager second;
        n->runAction(Tick::create("director", &log));
        second.addAction(Tick::create("second", &log), n, false);
        second.update(testsupport::kFrameDt);
        EXPECT_EQ(log, (std::vector<std::string>{"second"}));
        second.pauseTarget(n);
        log.clear();
        second.update(testsupport::kFrameDt);
        frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"director"}));
        second.resumeTarget(n);
        director.pauseTarget(n);
        log.clear();
        second.update(testsupport::kFrameDt);
        frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"second"}));
        director.resumeTarget(n);

        second.removeAllActionsFromTarget(n);
        EXPECT_EQ(second.numberOfRunningActionsInTarget(n), 0u);
        EXPECT_EQ(director.numberOfRunningActionsInTarget(n), 1u);
        n->stopAllActions();
        second.addAction(Tick::create("second again", &log), n, false);
        EXPECT_EQ(director.numberOfRunningActionsInTarget(n), 0u);
        EXPECT_EQ(second.numberOfRunningActionsInTarget(n), 1u);
    }
    // The second manager went with its action; the director's takes the node again.
    n->runAction(Tick::create("after", &log));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}
