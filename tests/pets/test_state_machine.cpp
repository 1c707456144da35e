// The actors' state machine: registration, the order of the leave and enter callbacks and of the
// ids around them, a change made inside OnEnter, events to states that are not current, and the
// end of a machine whose states are scene-graph nodes with actions still on them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "pets/StateMachine.h"
#include "support/EngineFixture.h"

namespace {

// Declared ahead because the machine's type names the actor, while the actor in turn keeps a
// pointer to its machine.
struct Actor;
using Machine = fsm::StateMachine<Actor>;

struct Actor {
    std::vector<std::string> log;
    // Not owned. It has to be set before any callback runs, since each log entry reads the current
    // id through it.
    Machine* machine = nullptr;
};

// A state that notes each callback with the machine's ids as they read at that moment.
class Noting : public fsm::IState<Actor> {
public:
    // The counter is optional: states whose end no test counts are made without one.
    explicit Noting(std::string name, int* deaths = nullptr) : m_name(std::move(name)), m_deaths(deaths) {}
    ~Noting() override
    {
        if (m_deaths)
            ++*m_deaths;
    }
    void OnEnter(Actor* a) override
    {
        note(a, "enter");
        // The note is written before the hook runs, so the entries of a change made inside the
        // hook follow the "enter" that caused it.
        if (onEnter)
            onEnter(a);
    }
    void OnLeave(Actor* a) override { note(a, "leave"); }
    void OnUpdate(Actor* a) override { note(a, "update"); }
    void OnMsg(Actor* a, fsm::stFSMEventMsg msg) override
    {
        note(a, "msg " + std::to_string(msg.code));
        lastParam = msg.param;
    }

    // Set by a test to act from inside OnEnter, for example to ask for another change while the
    // first is still under way.
    std::function<void(Actor*)> onEnter;
    intptr_t lastParam = 0;

private:
    // Gives entries such as "enter B (current 1)", where the number is the id at the moment of the
    // callback and not the one the change ends with.
    void note(Actor* a, const std::string& what)
    {
        a->log.push_back(what + " " + m_name + " (current " + std::to_string(a->machine->getCurrentId()) + ")");
    }
    std::string m_name;
    int* m_deaths;
};

// The machine owns the states added to it and deletes them with itself; the fixture's own pointers
// to them are only for comparing and for setting hooks.
class StateMachineTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        fresh();
    }
    void TearDown() override
    {
        // A test that has already deleted the machine must leave null here, or it would be deleted
        // twice.
        delete machine;
        EngineTest::TearDown();
    }
    // A new machine with the states A, B and C under the ids 1 to 3, none current.
    void fresh()
    {
        // Deletes the old machine together with its states, so pointers taken from it earlier are
        // no longer valid. On the first call there is none, and deleting null does nothing.
        delete machine;
        actor.log.clear();
        machine = new Machine(&actor);
        actor.machine = machine;
        for (uint16_t id : {1, 2, 3}) {
            // Id 1 gives 'A' + 1 - 1 = 'A', and so on up to 'C' for 3.
            states[id] = new Noting(std::string(1, static_cast<char>('A' + id - 1)), &deaths);
            ASSERT_TRUE(machine->addState(states[id], id, false));
        }
    }

    Actor actor;
    Machine* machine = nullptr;
    // Indexed by id; place 0 stays null because id 0 stands for no state.
    Noting* states[4] = {};
    // Never reset, so each further fresh() adds the three states of the machine it replaces.
    int deaths = 0;
};

TEST_F(StateMachineTest, RegistrationKeepsTheFirstStateOfAnIdAndMakesCurrentWithoutOnEnter)
{
    // Lives on the stack, so the machine must not take it over when it refuses it: deleting it
    // with the others would be an error.
    Noting spare("spare");
    EXPECT_FALSE(machine->addState(&spare, 2, true)) << "the id is taken; the caller keeps its state";
    EXPECT_EQ(machine->getState(2), states[2]);
    EXPECT_EQ(machine->getCurrentState(), nullptr);

    auto* first = new Noting("first");
    auto* second = new Noting("second");
    EXPECT_TRUE(machine->addState(first, 7, true));
    EXPECT_TRUE(machine->addState(second, 8, true));
    EXPECT_EQ(machine->getCurrentState(), second);
    EXPECT_EQ(machine->getCurrentId(), 8);
    // Making the second state current at registration does not count as leaving the first, so
    // nothing is recorded as previous.
    EXPECT_EQ(machine->getPreviousState(), nullptr);
    EXPECT_EQ(machine->getPreviousId(), 0);
    EXPECT_TRUE(actor.log.empty()) << "no OnEnter for a state made current at registration";
}

TEST_F(StateMachineTest, ChangesRunLeaveThenEnterAndMoveTheIdsAfterwards)
{
    struct Case {
        const char* what;
        int start;  // 0: no current state
        uint16_t to;
        std::vector<std::string> log;
        int current, previousState, currentId, previousId;  // state indices; 0 none
    };
    // The ids in the log are those from before the change: going from 1 to 2, both callbacks still
    // read 1, and on a new machine the first enter reads 0. A change to the same id is carried out
    // in full, and the state becomes its own previous one.
    const Case cases[] = {
        {"a new machine enters only", 0, 2, {"enter B (current 0)"}, 2, 0, 2, 0},
        {"a change leaves and enters", 1, 2, {"leave A (current 1)", "enter B (current 1)"}, 2, 1, 2, 1},
        {"the same id leaves and re-enters", 3, 3, {"leave C (current 3)", "enter C (current 3)"}, 3, 3, 3, 3},
        {"an unknown id does nothing", 1, 9, {}, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A machine built anew for each case, as the previous state of one case would otherwise
        // show in the next.
        fresh();
        if (c.start)
            machine->setCurrentState(static_cast<uint16_t>(c.start));
        actor.log.clear();
        machine->changeState(c.to);
        EXPECT_EQ(actor.log, c.log);
        EXPECT_EQ(machine->getCurrentState(), c.current ? states[c.current] : nullptr);
        // In the case of the unknown id this is still null, which also shows that setCurrentState
        // records no previous state.
        EXPECT_EQ(machine->getPreviousState(), c.previousState ? states[c.previousState] : nullptr);
        EXPECT_EQ(machine->getCurrentId(), c.currentId);
        EXPECT_EQ(machine->getPreviousId(), c.previousId);
    }
}

TEST_F(StateMachineTest, AChangeMadeInsideOnEnterStandsWhenTheOuterChangeEnds)
{
    machine->setCurrentState(1);
    states[2]->onEnter = [this](Actor*) { machine->changeState(3); };
    machine->changeState(2);
    // The inner change leaves B, not A, while the id still reads 1: the current state has moved on
    // before OnEnter runs, but the ids follow only after it.
    EXPECT_EQ(actor.log, (std::vector<std::string>{"leave A (current 1)", "enter B (current 1)", "leave B (current 1)",
                                                   "enter C (current 1)"}));
    EXPECT_EQ(machine->getCurrentState(), states[3]);
    // When the outer change goes on after OnEnter it must not write its own target, 2, over the 3
    // set by the inner one.
    EXPECT_EQ(machine->getCurrentId(), 3) << "the state driven and the id read agree";
    EXPECT_EQ(machine->getPreviousId(), 2) << "the state left last";
    EXPECT_EQ(machine->getPreviousState(), states[2]);

    // A state switched to without callbacks inside OnEnter stands too.
    actor.log.clear();
    // State 2 still has its hook from above, but setCurrentState runs no callbacks, so the hook
    // does not send the machine on to 3.
    states[1]->onEnter = [this](Actor*) { machine->setCurrentState(2); };
    machine->changeState(1);
    EXPECT_EQ(machine->getCurrentState(), states[2]);
    EXPECT_EQ(machine->getCurrentId(), 2);
}

TEST_F(StateMachineTest, EventsReachTheirStateWhetherCurrentOrNot)
{
    machine->update();
    EXPECT_TRUE(actor.log.empty()) << "no current state, nothing to update";

    machine->setCurrentState(1);
    EXPECT_TRUE(actor.log.empty()) << "set without callbacks";
    machine->update();
    // A map point handed by address comes through whole on a 64-bit build.
    engine::Point target(12, 34);
    // State 3 gets the message while 1 stays current; a message does not change the state.
    machine->sendMsg(3, fsm::stFSMEventMsg{5, reinterpret_cast<intptr_t>(&target)});
    // No state has the id 9, so the message is dropped and leaves no entry in the log.
    machine->sendMsg(9, fsm::stFSMEventMsg{6, 1});
    EXPECT_EQ(actor.log, (std::vector<std::string>{"update A (current 1)", "msg 5 C (current 1)"}));
    // Holds only if the parameter is as wide as a pointer all the way through; a 32-bit field on
    // the way would cut the address.
    EXPECT_EQ(reinterpret_cast<engine::Point*>(states[3]->lastParam), &target);
    EXPECT_EQ(machine->getCurrentState(), states[1]);
    EXPECT_EQ(machine->getCurrentId(), 1);
    machine->setCurrentState(9);
    EXPECT_EQ(machine->getCurrentId(), 1) << "an unknown id changes nothing";
}

// A state that drives actions of the scene graph: a node as well as a state.
class Walking : public fsm::IState<Actor>, public engine::Node {
public:
    // The flag belongs to the test and has to outlive the state, whose destructor writes to it.
    explicit Walking(bool* gone) : m_gone(gone) {}
    ~Walking() override { *m_gone = true; }
    void OnUpdate(Actor*) override {}

private:
    bool* m_gone;
};

TEST_F(StateMachineTest, TheEndDestroysEveryStateWithoutOnLeaveAndLetsGoOfStatesActionsHold)
{
    bool walkerGone = false;
    bool stepped = false;
    auto* walker = new Walking(&walkerGone);
    ASSERT_TRUE(machine->addState(walker, 4, false));
    runScene();
    // This is the node's onEnter and not the state's OnEnter; the two differ only in their first
    // letter.
    walker->onEnter();  // running, so its actions step
    walker->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                               engine::CallFunc::create([&stepped] { stepped = true; })));
    // Makes A current, so that an OnLeave run by the machine's end would have a state to log.
    machine->changeState(1);
    actor.log.clear();

    delete machine;
    // Keeps TearDown from deleting the machine a second time.
    machine = nullptr;
    EXPECT_TRUE(actor.log.empty()) << "no OnLeave at the end";
    // The states A, B and C from the single fresh() in SetUp; the walker is not counted here and
    // reports through its own flag.
    EXPECT_EQ(deaths, 3);
    EXPECT_TRUE(walkerGone) << "the action that held it let go with the machine";
    frames(30);  // the action's time passes
    EXPECT_FALSE(stepped) << "its action ended with it";
}

} // namespace
