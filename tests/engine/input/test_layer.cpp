// Layers join the touch and key dispatch while they are in the running scene, and no longer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/input/Layer.h"
#include "engine/input/LayerColor.h"

using engine::Layer;
using engine::Touch;
using engine::TouchEvent;
using inputtest::Log;

namespace {

// Adds nothing to InputTest, whose clean() resets the touch and key dispatchers around each test,
// so counts such as targetedCount() speak only of the layers a test registers itself.
class LayerTest : public inputtest::InputTest {};

// A layer that writes down what reaches it.
class Recording : public Layer {
public:
    // Borrowed from the test and dereferenced without a check, so it has to be set, as make()
    // does, before a touch or key reaches the layer.
    Log* log = nullptr;
    std::string name;
    // The answer touchBegan gives. A claimed touch comes back through touchEnded and, with
    // swallowing on, goes to no layer behind this one.
    bool claims = true;
    bool removeSelfOnEnd = false;

    bool touchBegan(Touch* t, TouchEvent*) override { note("began", t); return claims; }
    void touchEnded(Touch* t, TouchEvent*) override
    {
        note("ended", t);
        if (removeSelfOnEnd)
            removeFromParent();
    }
    // Of the set callbacks only this one writes to the log, so a tap in AllAtOnce mode leaves one
    // entry, where the number is the size of the set and not a touch id.
    void touchesBegan(const engine::TouchSet& s, TouchEvent*) override { log->push_back(name + " touches " + std::to_string(s.size())); }
    void keyBackClicked() override { log->push_back(name + " back"); }
    void keyMenuClicked() override { log->push_back(name + " menu"); }

    void note(const char* phase, Touch* t) { log->push_back(name + " " + phase + " " + std::to_string(t->getID())); }
};

// Registers its own way, as the game's layers do: targeted, -129, not swallowing.
class GameStyle : public Recording {
public:
    // Takes the place of the registration made from the layer's touch mode, which is why tests
    // with this type never call setTouchMode.
    void registerWithTouchDispatcher() override
    {
        engine::TouchDispatcher::instance().addTargetedDelegate(this, -129, false);
    }
};

// The caller gets no reference of its own, so a test that takes the layer out of the scene and
// goes on using it retains it first.
template <class T = Recording>
T* make(Log& log, const std::string& name)
{
    T* layer = engine::create<T>();
    layer->log = &log;
    layer->name = name;
    return layer;
}

} // namespace

TEST_F(LayerTest, RegistersWhileInTheRunningSceneOnly)
{
    Log log;
    engine::Scene* scene = runScene();
    Recording* layer = make(log, "layer");
    layer->setTouchMode(Layer::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    EXPECT_FALSE(touches().isRegistered(static_cast<engine::TargetedTouchDelegate*>(layer)));

    scene->addChild(layer);
    EXPECT_TRUE(touches().isRegistered(static_cast<engine::TargetedTouchDelegate*>(layer)));
    touches().tap({1, 1});
    EXPECT_EQ(log, (Log{"layer began 0", "layer ended 0"}));

    // Holds the layer while it has no parent; the matching release comes after addChild, when the
    // scene owns it again.
    layer->retain();
    layer->removeFromParent();
    EXPECT_EQ(touches().targetedCount(), 0u);
    touches().tap({1, 1});
    EXPECT_EQ(log.size(), 2u);

    // Back in, switched off and on while running, then in the other mode.
    scene->addChild(layer);
    layer->release();
    layer->setTouchEnabled(false);
    EXPECT_EQ(touches().targetedCount(), 0u);
    layer->setTouchEnabled(true);
    EXPECT_EQ(touches().targetedCount(), 1u);
    // Changing the mode of a running layer moves its registration from the targeted list to the
    // standard one, so the next tap arrives as a set.
    layer->setTouchMode(Layer::TouchMode::AllAtOnce);
    EXPECT_EQ(touches().targetedCount(), 0u);
    log.clear();
    touches().tap({1, 1});
    EXPECT_EQ(log, (Log{"layer touches 1"}));

    // The scene ends: every layer in it leaves the dispatcher.
    engine::Director::instance().end();
    // The layer was left in AllAtOnce mode, so this is the list it must be gone from; the targeted
    // count was 0 already.
    EXPECT_EQ(touches().standardCount(), 0u);
}

TEST_F(LayerTest, TheLayerEnabledLastSeesATouchFirstAtEqualPriority)
{
    Log log;
    engine::Scene* scene = runScene();
    GameStyle* gameLayer = make<GameStyle>(log, "game");
    GameStyle* controller = make<GameStyle>(log, "controller");
    gameLayer->addChild(controller);
    scene->addChild(gameLayer);
    // Loading switches touch handling on: the game layer first, then the window controller.
    gameLayer->setTouchEnabled(true);
    controller->setTouchEnabled(true);
    touches().tap({1, 1});
    // Neither layer swallows, so one touch reaches both, and each phase passes through both layers
    // before the next phase starts.
    EXPECT_EQ(log, (Log{"controller began 0", "game began 0", "controller ended 0", "game ended 0"}));

    // Entering together, a child registers after its parent, so it is offered first as well.
    log.clear();
    // Retaining the parent is enough, since it holds the controller as its child.
    gameLayer->retain();
    gameLayer->removeFromParent();
    controller->setTouchEnabled(false);
    controller->setTouchEnabled(true);  // not running: only the flag changes
    scene->addChild(gameLayer);
    gameLayer->release();
    touches().tap({1, 1});
    EXPECT_EQ(log, (Log{"controller began 0", "game began 0", "controller ended 0", "game ended 0"}));
}

TEST_F(LayerTest, PriorityAndSwallowChangesWhileRunningTakeEffect)
{
    Log log;
    engine::Scene* scene = runScene();
    Recording* a = make(log, "a");
    Recording* b = make(log, "b");
    for (Recording* l : {a, b}) {
        l->setTouchMode(Layer::TouchMode::OneByOne);
        l->setSwallowsTouches(false);
        l->setTouchEnabled(true);
        scene->addChild(l);
    }
    // At equal priority b, added last, would be offered the touch first; the lower number puts a
    // ahead of it.
    a->setTouchPriority(-1);
    touches().tap({1, 1});
    EXPECT_EQ(log, (Log{"a began 0", "b began 0", "a ended 0", "b ended 0"}));
    log.clear();
    // Since a claims the touch, swallowing keeps both phases from b.
    a->setSwallowsTouches(true);
    touches().tap({1, 1});
    EXPECT_EQ(log, (Log{"a began 0", "a ended 0"}));
}

TEST_F(LayerTest, ALayerMayLeaveTheSceneWhileItHandlesATouch)
{
    Log log;
    engine::Scene* scene = runScene();
    Recording* popup = make(log, "popup");
    Recording* below = make(log, "below");
    // The popup is listed last so that it enters last and is offered each touch before the layer
    // below.
    for (Recording* l : {below, popup}) {
        l->setTouchMode(Layer::TouchMode::OneByOne);
        l->setSwallowsTouches(false);
        l->setTouchEnabled(true);
        scene->addChild(l);
    }
    popup->removeSelfOnEnd = true;
    frames(1);  // the pool lets go: the scene is the layers' only owner
    // Two fingers lift in one report. The popup drops out of the scene (its last owner) at the
    // first; the dispatcher keeps it alive, and offering, until the report is over.
    touches().handleTouchesBegan({0, 1}, {{1, 1}, {2, 2}});
    touches().handleTouchesEnded({0, 1}, {{1, 1}, {2, 2}});
    // The report is worked through finger by finger. "popup ended 1" is logged after the popup has
    // left the scene, and its touchEnded then calls removeFromParent a second time, with no parent
    // left.
    EXPECT_EQ(log, (Log{"popup began 0", "below began 0", "popup began 1", "below began 1", "popup ended 0",
                        "below ended 0", "popup ended 1", "below ended 1"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(touches().targetedCount(), 1u);
    log.clear();
    touches().tap({1, 1});
    EXPECT_EQ(log, (Log{"below began 0", "below ended 0"}));
}

TEST_F(LayerTest, KeypadKeysReachEnabledLayersInTheScene)
{
    Log log;
    engine::Scene* scene = runScene();
    Recording* layer = make(log, "layer");
    layer->setKeypadEnabled(true);
    // The result tells whether a layer took the key: false here, because the layer is enabled but
    // not yet in the scene.
    EXPECT_FALSE(engine::KeypadDispatcher::instance().dispatchKeypad(engine::KeypadKey::Back));
    scene->addChild(layer);
    EXPECT_TRUE(engine::KeypadDispatcher::instance().dispatchKeypad(engine::KeypadKey::Back));
    engine::KeypadDispatcher::instance().dispatchKeypad(engine::KeypadKey::Menu);
    layer->setKeypadEnabled(false);
    engine::KeypadDispatcher::instance().dispatchKeypad(engine::KeypadKey::Back);
    layer->setKeypadEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(engine::KeypadDispatcher::instance().dispatchKeypad(engine::KeypadKey::Back));
    // Five keys were sent and two logged: the first came before the layer entered, the fourth
    // while its keypad was off and the fifth after it had left.
    EXPECT_EQ(log, (Log{"layer back", "layer menu"}));
}

TEST_F(LayerTest, CoversTheDesignAreaFromItsPosition)
{
    // Set before the layer is made, because create() takes the content size from the design size.
    engine::Director::instance().setDesignResolutionSize(800, 480, engine::ResolutionPolicy::NoBorder);
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (engine::Size{800, 480}));
    layer->setPosition(100, 50);
    // A box anchored at its centre would start at (100 - 400, 50 - 240) = (-300, -190); the
    // layer's starts at its position.
    EXPECT_EQ(layer->boundingBox(), (engine::Rect{100, 50, 800, 480}));
}

TEST_F(LayerTest, ColourLayerDrawsOneSolidRectangle)
{
    engine::Scene* scene = runScene();
    auto* shade = engine::LayerColor::create({10, 20, 30, 128}, 200, 100);
    shade->setPosition(40, 60);
    scene->addChild(shade, 3);
    frames(1);
    // Bound by reference, so the checks after the second frame read the new list through the same
    // name. The reference c is taken from the first frame's list, which is why those checks index
    // cmds again.
    const auto& cmds = engine::Director::instance().getRenderer().commands();
    ASSERT_EQ(cmds.size(), 1u);
    const engine::DrawCommand& c = cmds[0];
    EXPECT_EQ(c.kind, engine::DrawCommand::Kind::SolidRect);
    EXPECT_EQ(c.node, shade);
    EXPECT_EQ(c.size, (engine::Size{200, 100}));
    // The colour given to create() is split: its first three values arrive here and the fourth,
    // 128, as the opacity.
    EXPECT_EQ(c.color, (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(c.opacity, 128);
    // The z given to addChild comes out as the command's globalZ.
    EXPECT_EQ(c.globalZ, 3);
    EXPECT_EQ(c.transform.apply(engine::Point{0, 0}), (engine::Point{40, 60}));

    shade->changeWidthAndHeight(800, 480);
    shade->setOpacity(0);
    frames(1);
    EXPECT_EQ(cmds.at(0).size, (engine::Size{800, 480}));
    // A fully transparent layer still issues its command; at(0) would throw if the list were
    // empty.
    EXPECT_EQ(cmds.at(0).opacity, 0);
}
