// One-step actions: what each does to its node, callbacks and what they keep alive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::playAt;

namespace {

// Runs one-step actions on nodes and looks at the effect, the callbacks and the reference counts.
// Most actions go through runAction and a frame, which also removes the finished action and drains
// the autorelease pool; objects read after a frame therefore need a reference held by the test.
// Reverses and copies are mostly played by hand with playAt at progress 1, which needs no frame.
class InstantActionTest : public ActionTest {};

// Counts the callbacks it receives and what they carried.
class Receiver : public Ref {
public:
    bool init() { return true; }
    // The three callbacks have the signatures the three selector macros expect: nothing, a node,
    // or a node and a data pointer.
    void plain() { ++calls; }
    void withNode(Node* n)
    {
        ++calls;
        lastNode = n;
    }
    void withData(Node* n, void* d)
    {
        ++calls;
        lastNode = n;
        lastData = d;
    }
    int calls = 0;
    // Plain pointers for comparison; the receiver does not keep the node or the data alive.
    Node* lastNode = nullptr;
    void* lastData = nullptr;
};

} // namespace

TEST_F(InstantActionTest, EachInstantChangesItsNodeAndReversesToItsCounterpart)
{
    struct Case {
        const char* name;
        // A function and not a ready action: an action built with the table could be gone after
        // the pool drain in an earlier row's frame.
        std::function<ActionInstant*()> make;
        // Puts the node in a state the action has to change, so an action that does nothing fails
        // the check.
        std::function<void(Node*)> before;
        std::function<void(const Node*)> check;
        std::string reverseKind;  // empty: no reverse
    };
    const Case cases[] = {
        {"show", [] { return Show::create(); }, [](Node* n) { n->setVisible(false); },
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); }, "hide"},
        {"hide", [] { return Hide::create(); }, [](Node* n) { n->setVisible(true); },
         [](const Node* n) { EXPECT_FALSE(n->isVisible()); }, "show"},
        {"toggle from shown", [] { return ToggleVisibility::create(); }, [](Node* n) { n->setVisible(true); },
         [](const Node* n) { EXPECT_FALSE(n->isVisible()); }, "toggle"},
        {"toggle from hidden", [] { return ToggleVisibility::create(); }, [](Node* n) { n->setVisible(false); },
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); }, "toggle"},
        {"place", [] { return Place::create(Point{30, 40}); }, [](Node* n) { n->setPosition(1, 2); },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), (Point{30, 40})); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        c.before(n);
        ActionInstant* a = c.make();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getDuration(), 0);
        RefPtr<ActionInstant> back = a->reverse();  // held across the frame's pool drain
        n->runAction(a);
        // A zero-length action runs and is removed within its first frame, which the count below
        // confirms.
        frames(1);
        c.check(n);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);

        if (c.reverseKind.empty()) {
            EXPECT_FALSE(back);
        } else {
            ASSERT_TRUE(back);
            // Read before the reverse is played, because a toggle has no fixed result: it just has
            // to differ from this.
            const bool was = n->isVisible();
            playAt(back.get(), n, 1);
            if (c.reverseKind == "show")
                EXPECT_TRUE(n->isVisible());
            else if (c.reverseKind == "hide")
                EXPECT_FALSE(n->isVisible());
            else
                EXPECT_NE(n->isVisible(), was);
        }
    }
}

TEST_F(InstantActionTest, SelectorCallbacksReachTheirTargetWithNodeAndData)
{
    // Held here: the finished sequence, and with it the last other reference, goes in the frame.
    engine::RefPtr<Receiver> r = engine::create<Receiver>();
    // Passed by address and read back as the same pointer, so it has to live until the callback
    // has run.
    int payload = 7;
    node->runAction(Sequence::create(CallFunc::create(r.get(), callfunc_selector(&Receiver::plain)),
                                     CallFuncN::create(r.get(), callfuncN_selector(&Receiver::withNode)),
                                     CallFuncND::create(r.get(), callfuncND_selector(&Receiver::withData), &payload)));
    frames(1);
    // Three instants in a sequence take no time, so one frame runs them all.
    EXPECT_EQ(r->calls, 3);
    EXPECT_EQ(r->lastNode, node);
    EXPECT_EQ(r->lastData, &payload);
}

TEST_F(InstantActionTest, FunctionCallbacksGetTheNodeTheyRunOn)
{
    Node* seenN = nullptr;
    Node* seenND = nullptr;
    void* seenData = nullptr;
    int plain = 0;
    int payload = 3;
    node->runAction(Spawn::create(CallFunc::create([&] { ++plain; }), CallFuncN::create([&](Node* n) { seenN = n; }),
                                  CallFuncND::create([&](Node* n, void* d) {
                                      seenND = n;
                                      seenData = d;
                                  }, &payload)));
    // The second frame would raise the plain count to 2 if the finished spawn were run again.
    frames(2);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seenN, node);
    EXPECT_EQ(seenND, node);
    EXPECT_EQ(seenData, &payload);
}

TEST_F(InstantActionTest, CallbackKeepsItsTargetAliveUntilTheActionGoes)
{
    Receiver* r = engine::create<Receiver>();
    // Taken before the drain, which gives up the pool's reference; the other order would destroy
    // the receiver. The count of 1 is then the test's own.
    r->retain();
    AutoreleasePool::instance().drain();
    ASSERT_EQ(r->referenceCount(), 1u);

    CallFunc* call = CallFunc::create(r, callfunc_selector(&Receiver::plain));
    // The action holds its target: 1 from the test plus 1 from the callback. A clone takes a
    // reference of its own, which makes 3.
    EXPECT_EQ(r->referenceCount(), 2u);
    CallFunc* copy = call->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTargetCallback(), r);
    EXPECT_EQ(r->referenceCount(), 3u);

    node->runAction(call);
    frames(1);  // runs, is removed, and the pool lets the copy go
    EXPECT_EQ(r->calls, 1);
    EXPECT_EQ(r->referenceCount(), 1u);
    // Gives back the test's reference, the last one left, so the receiver goes here.
    r->release();
}

TEST_F(InstantActionTest, CallbackCopiesAndReversesCallTheSameThing)
{
    int calls = 0;
    CallFunc* call = CallFunc::create([&] { ++calls; });
    Node* seen = nullptr;
    CallFuncN* callN = CallFuncN::create([&](Node* n) { seen = n; });
    // A braced list in a range-for needs a single element type, hence the casts to the shared
    // base. The original is not played, so the count of 2 comes from the copy and the reverse.
    for (ActionInstant* a : {static_cast<ActionInstant*>(call->clone()), static_cast<ActionInstant*>(call->reverse())})
        playAt(a, node, 1);
    playAt(callN->reverse(), node, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, node);
}

TEST_F(InstantActionTest, CallbacksWithoutSomethingToCallAreNotCreated)
{
    Receiver* r = engine::create<Receiver>();
    EXPECT_EQ(CallFunc::create(nullptr, callfunc_selector(&Receiver::plain)), nullptr);
    // The typed null picks the selector form of create: a valid receiver with no method to call is
    // refused too.
    EXPECT_EQ(CallFunc::create(r, SEL_CallFunc{nullptr}), nullptr);
    // Calling an empty std::function throws std::bad_function_call, so it is turned down at
    // creation and not in the middle of a frame.
    EXPECT_EQ(CallFunc::create(std::function<void()>{}), nullptr);
    EXPECT_EQ(CallFuncN::create(std::function<void(Node*)>{}), nullptr);
    EXPECT_EQ(CallFuncND::create(nullptr, callfuncND_selector(&Receiver::withData), nullptr), nullptr);
    // A failed create upstream makes the sequence fail too, instead of a hole in it.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), CallFunc::create(std::function<void()>{})), nullptr);
}

TEST_F(InstantActionTest, RemoveSelfWithAndWithoutCleanup)
{
    struct Case {
        bool cleanup;
        bool otherActionsSurvive;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.cleanup ? "cleanup" : "no cleanup");
        Node* n = Node::create();
        // Removal takes away the parent's reference; this one keeps the node readable afterwards.
        n->retain();
        scene->addChild(n);
        // At 10 s it cannot finish within the one frame, so if it is gone, the cleanup took it.
        n->runAction(MoveBy::create(10, Point{1, 0}));
        n->runAction(RemoveSelf::create(c.cleanup));
        frames(1);
        EXPECT_EQ(n->getParent(), nullptr);
        EXPECT_FALSE(n->isRunning());
        // RemoveSelf itself is finished in both cases. The 1 left without cleanup is the long
        // move, still registered for a node that is out of the scene.
        EXPECT_EQ(n->numberOfRunningActions(), c.otherActionsSurvive ? 1u : 0u);
        // Without cleanup the move is still attached, so it is dropped before the test gives up
        // its reference to the node.
        n->stopAllActions();
        n->release();
    }
}
