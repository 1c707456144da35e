// Sprites built from ".spr" scripts: anchors, frame timing, grid cells, frame changes, the
// animation's start forms, refused patterns and culling against the world view.
#include <gtest/gtest.h>

#include <string>

#include "data/BinaryFrameList.h"
#include "data/CZQBaseSprite.h"
#include "app/SubsystemWiring.h"
#include "engine/actions/Actions.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"
#include "support/DeepXml.h"
#include "support/EngineFixture.h"
#include "test_spr_fixture.h"

namespace {

class SprScriptTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        writePng("Data/img/one.png", 40, 20);
        writePng("Data/img/grid.png", 64, 32);  // 4 x 2 cells of 16 x 16
    }
    void TearDown() override
    {
        unwireSubsystems();
        SpriteTest::TearDown();
    }

    CZQBaseSprite* build(const std::string& name, const std::string& xml)
    {
        writeResource(name, xml);
        return CZQBaseSprite::create(name.c_str());
    }
    static std::string gridScript(const std::string& info, const std::string& frames)
    {
        return "<Sprite><Info MakeType=\"1\" SpriteName=\"Data/img/grid.png\" WidthCount=\"4\" TotalCount=\"8\" "
               "FrameWidth=\"16\" FrameHeight=\"16\" " + info + "/></Sprite><Frames>" + frames + "</Frames>";
    }
    // A 40 x 20 sprite with its lower left corner at (x, 100) of the parent.
    CZQBaseSprite* make(engine::Node* parent, float x, int z = 0)
    {
        writeResource("m.spr", "<Sprite><I MakeType=\"0\" SpriteName=\"Data/img/one.png\" FrameWidth=\"40\" "
                               "FrameHeight=\"20\" AnchorType=\"0\"/></Sprite><Frames/>");
        CZQBaseSprite* s = CZQBaseSprite::create("m.spr");
        s->setPosition(x, 100);
        parent->addChild(s, z);
        return s;
    }
    // The node was drawn in the last frame.
    static bool drawn(const engine::Node* n)
    {
        for (const auto& c : engine::Director::instance().getRenderer().commands())
            if (c.node == n)
                return true;
        return false;
    }
    static std::string frame(int no, const char* delay, const std::string& extra = "")
    {
        return "<F FrameNo=\"" + std::to_string(no) + "\" FrameDelay=\"" + delay + "\" ScaleX=\"1\" ScaleY=\"1\" " + extra + "/>";
    }
};

TEST_F(SprScriptTest, AnchorComesFromTheTypeUnlessGivenExplicitly)
{
    struct Case {
        const char* attrs;
        engine::Point anchor;
    };
    const Case cases[] = {
        {"AnchorType=\"4\"", {0.5f, 0.5f}},
        {"AnchorType=\"4\" AnchorX=\"0.3\" AnchorY=\"0\"", {0.3f, 0}},
        {"AnchorType=\"0\"", {0, 0}},
        {"AnchorType=\"1\"", {0, 1}},
        {"AnchorType=\"2\"", {1, 1}},
        {"AnchorType=\"3\"", {1, 0}},
        {"AnchorType=\"5\"", {0.5f, 0}},
        {"AnchorType=\"9\"", {0, 0}},  // unknown type: the header's default stays
        {"AnchorType=\"2\" AnchorY=\"0.25\"", {0, 0.25f}},
    };
    for (const Case& c : cases) {
        CZQBaseSprite* s = build("a.spr", std::string("<Sprite><I MakeType=\"0\" SpriteName=\"Data/img/one.png\" ") +
                                              c.attrs + "/></Sprite><Frames/>");
        ASSERT_NE(s, nullptr) << c.attrs;
        EXPECT_EQ(s->getAnchorPoint(), c.anchor) << c.attrs;
    }
}

TEST_F(SprScriptTest, DelaysAndTotalTime)
{
    struct Case {
        const char* aniTime;
        const char* d1;
        const char* d2;
        int totalMs;
        float delay1, delay2;
    };
    const Case cases[] = {
        {"0.1", "0.2", "0.3", 500, 0.1f, 0.1f},         // frame time replaces delays, not the total
        {"0", "0.0333", "0.0333", 66, 0.0333f, 0.0333f}, // truncated at every frame, not 66.6
        {"0", "0.25", "0.5", 750, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        CZQBaseSprite* s = build("t.spr", gridScript(std::string("AniTime=\"") + c.aniTime + "\"",
                                                     frame(0, c.d1) + frame(1, c.d2)));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->getAniFrames().size(), 2u);
        EXPECT_EQ(s->getAniTime(), c.totalMs) << c.d1;
        EXPECT_FLOAT_EQ(s->getAniFrames()[0]->getDelay(), c.delay1);
        EXPECT_FLOAT_EQ(s->getAniFrames()[1]->getDelay(), c.delay2);
        EXPECT_FLOAT_EQ(s->getAniFrameTotalTime(), c.delay1 + c.delay2);
        EXPECT_NEAR(s->getAnimation()->getDuration(), c.delay1 + c.delay2, 1e-6);
    }
}

TEST_F(SprScriptTest, GridFramesRectanglesAndFrameChanges)
{
    CZQBaseSprite* s = build("g.spr", gridScript("AnchorType=\"4\" ScreenEffect=\"1\"",
                                                 frame(3, "0.1") +
                                                 "<F FrameNo=\"5\" FrameDelay=\"0.1\" ScaleX=\"2\" ScaleY=\"3\" Rotate=\"45\" "
                                                 "Alpha=\"300\" OffsetX=\"2\" OffsetY=\"-1\">"
                                                 "<CrashRectInfo Left=\"10\" Top=\"10\" Width=\"-4\" Height=\"6\" Type=\"258\"/>"
                                                 "<Other Left=\"1\" Top=\"2\" Width=\"3\" Height=\"4\" Type=\"1\"/></F>" +
                                                 frame(9, "0.1")));  // no cell 9: left out
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getBaseFrames().size(), 8u);
    EXPECT_EQ(s->getBaseFrames()[5]->getRect(), (engine::Rect{16, 16, 16, 16}));
    ASSERT_EQ(s->getAniFrames().size(), 2u);
    EXPECT_EQ(s->getBlendFunc(), CZQBaseSprite::kScreenBlend);

    // The first frame names cell 3; the build ends on animation frame 0, which is that cell.
    EXPECT_EQ(s->getCurFrame(), 0);
    EXPECT_EQ(s->getTextureRect(), (engine::Rect{48, 0, 16, 16}));

    const SpriteFrameEx* f1 = s->getAniFrames()[1];
    EXPECT_EQ(f1->getFrameNo(), 5);
    EXPECT_EQ(f1->getAlpha(), 44);
    EXPECT_FLOAT_EQ(f1->getRotate(), 45.0f);  // kept on the XML road
    EXPECT_EQ(f1->getOffsetInPixels(), (engine::Point{2, -1}));
    ASSERT_EQ(f1->hitRects().size(), 2u);
    EXPECT_EQ(f1->hitRects()[0], (engine::Rect{10, 10, -4, 6}));  // as written
    EXPECT_EQ(f1->hitRectTypes(), (std::vector<uint8_t>{2, 1}));

    s->ChangeFrame(1);
    EXPECT_EQ(s->getCurFrame(), 1);
    EXPECT_EQ(s->getTextureRect(), (engine::Rect{16, 16, 16, 16}));
    s->ChangeFrame(2);  // the number of frames: nothing changes
    EXPECT_EQ(s->getCurFrame(), 1);
    EXPECT_EQ(s->getTextureRect(), (engine::Rect{16, 16, 16, 16}));
}

TEST_F(SprScriptTest, NumbersPastTheirRangeSaturate)
{
    // A frame time past the int range of milliseconds, an alpha and offsets past the int range.
    CZQBaseSprite* s = build("h.spr", gridScript("AniTime=\"0\"",
                                                 frame(0, "1e30", "Alpha=\"1e30\" OffsetX=\"-1e30\" OffsetY=\"nan\"") +
                                                 frame(1, "0.1")));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getAniFrames().size(), 2u);
    EXPECT_EQ(s->getAniTime(), 2147483647);
    const SpriteFrameEx* f0 = s->getAniFrames()[0];
    EXPECT_EQ(f0->getAlpha(), 255);  // the int range's top, low byte kept
    EXPECT_EQ(f0->getOffsetInPixels(), (engine::Point{-2147483648.0f, 0}));
}

TEST_F(SprScriptTest, AMissingScriptFailsAndLeavesNothingBuilt)
{
    setSearchBuildTree(false);
    auto* s = new CZQBaseSprite(true);
    EXPECT_EQ(s->AddSpriteScriptInfo("missing.spr"), 0);
    ASSERT_NE(s->getSpriteInfo(), nullptr);
    EXPECT_TRUE(s->getSpriteInfo()->fileName.empty());
    EXPECT_TRUE(s->getAniFrames().empty());
    EXPECT_EQ(s->getAnimation(), nullptr);
    EXPECT_TRUE(s->isKept());
    s->StartAnimation();  // no animation: nothing runs
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
    s->release();
    EXPECT_EQ(CZQBaseSprite::create("missing.spr"), nullptr);
    EXPECT_EQ(build("bad.spr", "<Sprite><I MakeType=\"0\""), nullptr);  // not XML
    EXPECT_EQ(build("deep.spr", "<Sprite>" + testsupport::nestedXml(testsupport::kHostileDepth) + "</Sprite>"), nullptr);
}

TEST_F(SprScriptTest, RebuildingReplacesTheFrames)
{
    auto* s = new CZQBaseSprite(false);
    writeResource("a.spr", gridScript("", frame(0, "0.1") + frame(1, "0.1") + frame(2, "0.1")));
    writeResource("b.spr", gridScript("", frame(6, "0.2")));
    ASSERT_EQ(s->AddSpriteScriptInfo("a.spr"), 1);
    s->retain();  // ours, beside the pool's
    ASSERT_EQ(s->AddSpriteScriptInfo("b.spr"), 1);
    EXPECT_EQ(s->getAniFrames().size(), 1u);
    EXPECT_EQ(s->getAniTime(), 200);
    tick(1);  // drains the pool once: our reference survives a second build
    EXPECT_EQ(s->referenceCount(), 1u);
    s->release();
}

TEST_F(SprScriptTest, FrameCachePatternsAreCheckedAndTheFrameListFolderFixed)
{
    // A layout-0 frame list of two frames beside its image, in the capitalised object folder.
    std::string list;
    auto u32 = [&](uint32_t v) { list.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { list.append(reinterpret_cast<const char*>(&v), 2); };
    auto f32 = [&](float v) { list.append(reinterpret_cast<const char*>(&v), 4); };
    u32(0); u32(64); u32(32); u16(2);
    for (int i = 1; i <= 2; ++i) {
        std::string name = "eff_000" + std::to_string(i) + ".png";
        u16(static_cast<uint16_t>(name.size()));
        list += name;
        for (float v : {static_cast<float>(32 * (i - 1)), 0.f, 32.f, 32.f, 0.f, 0.f, 32.f, 32.f})
            f32(v);
    }
    writeResource("Data/Object/eff.bplist", list);
    writePng("Data/Object/eff.png", 64, 32);

    const std::string frames = "<F FrameNo=\"0\" FrameDelay=\"0.1\" ScaleX=\"1.5\" ScaleY=\"1.5\"/>" + frame(1, "0.1");
    struct Case {
        const char* pattern;
        bool builds;
    };
    const Case cases[] = {{"eff_%04d.png", true}, {"eff_%s.png", false}, {"eff_%04d_%d.png", false}, {"eff.png", false}};
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        CZQBaseSprite* s = build("c.spr", std::string("<Sprite><I MakeType=\"2\" SpriteName=\"Data/object/eff.png\" "
                                                      "SpriteRealName=\"") + c.pattern + "\"/></Sprite><Frames>" + frames + "</Frames>");
        EXPECT_EQ(s != nullptr, c.builds) << c.pattern;
        EXPECT_EQ(log.contains("refused"), !c.builds) << c.pattern;
        if (!s)
            continue;
        EXPECT_TRUE(BinaryFrameList::isLoaded("Data/Object/eff.bplist"));
        ASSERT_EQ(s->getAniFrames().size(), 2u);
        EXPECT_EQ(s->getTextureRect(), (engine::Rect{0, 0, 32, 32}));
        EXPECT_FLOAT_EQ(s->getScaleX(), 1.5f);  // make type 2 takes the frame's scale
        s->ChangeFrame(1);
        EXPECT_EQ(s->getTextureRect(), (engine::Rect{32, 0, 32, 32}));
        EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
    }
}

TEST_F(SprScriptTest, StartFormsRepeatTintAndDelayedStart)
{
    engine::Scene* scene = runScene();
    CZQBaseSprite* once = build("o.spr", gridScript("", frame(0, "0.1") + frame(1, "0.1")));
    CZQBaseSprite* loop = build("l.spr", gridScript("AniRepeat=\"1\"", frame(0, "0.1") + frame(1, "0.1")));
    ASSERT_TRUE(once && loop);
    scene->addChild(once);
    scene->addChild(loop);
    loop->setAniColor({255, 255, 255});
    once->StartAnimation();
    loop->StartAnimation();
    tick(6);  // elapsed 125 ms: frame 1
    EXPECT_EQ(loop->getColor(), (engine::Color3B{0, 0, 0}));  // stored white: shows black
    EXPECT_EQ(once->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(once->getTextureRect(), (engine::Rect{16, 0, 16, 16}));
    tick(10);
    EXPECT_EQ(once->numberOfRunningActions(), 0u);
    EXPECT_EQ(once->getTextureRect(), (engine::Rect{0, 0, 16, 16}));  // restored on its stop
    EXPECT_EQ(loop->numberOfRunningActions(), 1u);
    loop->StopAnimation();
    EXPECT_EQ(loop->numberOfRunningActions(), 0u);
    EXPECT_EQ(loop->getTextureRect(), (engine::Rect{0, 0, 16, 16}));

    once->fnDelayStartAnimetion(0.1f, 0.5f, 1.0f, 0.2f);
    tick(4);
    EXPECT_EQ(once->getAnimation()->getTarget(), nullptr);  // still waiting
    tick(2);
    EXPECT_EQ(once->getAnimation()->getTarget(), once);
    tick(10);
    EXPECT_NEAR(once->getScaleX(), 1.5f, 1e-5);
}

TEST_F(SprScriptTest, ScaleWithFramesTouchesTheFramesOnlyForCachedRecords)
{
    CZQBaseSprite* s = build("s.spr", gridScript("", frame(0, "0.1") + frame(1, "0.1")));
    ASSERT_NE(s, nullptr);
    s->setScale(2.0f, true);
    EXPECT_FLOAT_EQ(s->getScaleX(), 2.0f);
    ASSERT_FALSE(s->getAniFrames().empty());
    EXPECT_FLOAT_EQ(s->getAniFrames()[0]->getScale().x, 1.0f);
    s->setOpacity(100, true);
    EXPECT_EQ(s->getOpacity(), 100);
    ASSERT_FALSE(s->getAniFrames().empty());
    EXPECT_EQ(s->getAniFrames()[0]->getAlpha(), 0);
}

TEST_F(SprScriptTest, ChildrenActionRunsACopyOnEveryChildSprite)
{
    CZQBaseSprite* root = build("r.spr", gridScript("", frame(0, "0.1")));
    ASSERT_NE(root, nullptr);
    engine::RefPtr<engine::ActionInterval> fade(engine::FadeTo::create(1.0f, 10));
    root->fnChilerenAction(fade.get());
    EXPECT_EQ(root->numberOfRunningActions(), 0u);
    CZQBaseSprite* child = CZQBaseSprite::create("r.spr");
    CZQBaseSprite* grandchild = CZQBaseSprite::create("r.spr");
    child->addChild(grandchild);
    root->addChild(child);
    root->fnChilerenAction(fade.get());
    EXPECT_EQ(root->numberOfRunningActions(), 0u);  // never the sprite itself
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    EXPECT_EQ(grandchild->numberOfRunningActions(), 1u);
    EXPECT_EQ(fade->getTarget(), nullptr);  // copies run, not the action given
}

TEST_F(SprScriptTest, SpritesOutsideTheVisibleWorldAreNotDrawn)
{
    engine::Scene* scene = runScene();
    engine::Node* world = engine::Node::create();
    scene->addChild(world);
    engine::Node* window = engine::Node::create();
    scene->addChild(window);
    worldApi().VAZPanZoomLayer.current.link([world] { return world; });
    uiApi().CZQBaseSpriteWnd.isWindow.link([window](const engine::Node* n) { return n == window; });
    bool stroking = false;
    worldApi().VAZPanZoomLayer.getbObjectStroking.link([&stroking] { return stroking; });

    // 40 wide: ending 160 left of the screen is past the 150 margin, ending 100 left is not.
    CZQBaseSprite* far = make(world, -200);
    CZQBaseSprite* near = make(world, -140);
    CZQBaseSprite* inWindow = make(window, -2000);
    CZQBaseSprite* kept = make(world, -2000);
    kept->setNotCurling(true);
    // A part of a map object: the object's (parent's) rectangle decides.
    engine::Node* object = engine::Node::create();
    object->setContentSize({50, 50});
    object->setPosition(2000, 0);
    world->addChild(object);
    CZQBaseSprite* part = make(object, 0);

    tick(1);
    EXPECT_FALSE(drawn(far));
    EXPECT_TRUE(drawn(near));
    EXPECT_TRUE(drawn(inWindow));
    EXPECT_TRUE(drawn(kept));
    EXPECT_FALSE(drawn(part));

    world->setPosition(-1900, 0);  // the view scrolled: the object is on screen now
    stroking = true;               // and sprites right on the world view are drawn as they are
    tick(1);
    EXPECT_TRUE(drawn(part));
    EXPECT_TRUE(drawn(far));
    worldApi().VAZPanZoomLayer.current.unlink();  // no world view: nothing is culled
    world->setPosition(0, 0);
    stroking = false;
    tick(1);
    EXPECT_TRUE(drawn(far));
}

// Off the screen, a part of a window is still drawn. The window test's answer is kept per sprite,
// but only for the parent it was asked about and the link as it stood: a sprite moved to another
// parent, or a link changed, asks again.
TEST_F(SprScriptTest, TheWindowAnswerFollowsTheParentAndTheLink)
{
    engine::Scene* scene = runScene();
    engine::Node* world = engine::Node::create();
    scene->addChild(world);
    worldApi().VAZPanZoomLayer.current.link([world] { return world; });
    const auto farObject = [world] {
        engine::Node* object = engine::Node::create();
        object->setContentSize({50, 50});
        object->setPosition(2000, 0);
        world->addChild(object);
        return object;
    };
    engine::Node* pane = farObject();
    engine::Node* other = farObject();
    uiApi().CZQBaseSpriteWnd.isWindow.link([pane](const engine::Node* n) { return n == pane; });
    CZQBaseSprite* part = make(pane, 0);
    const engine::RefPtr<CZQBaseSprite> held(part);

    tick(1);
    EXPECT_TRUE(drawn(part));
    part->removeFromParentAndCleanup(false);
    other->addChild(part);
    tick(1);
    EXPECT_FALSE(drawn(part));
    part->removeFromParentAndCleanup(false);
    pane->addChild(part);
    tick(1);
    EXPECT_TRUE(drawn(part));
    uiApi().CZQBaseSpriteWnd.isWindow.link([](const engine::Node*) { return false; });
    tick(1);
    EXPECT_FALSE(drawn(part));
    uiApi().CZQBaseSpriteWnd.isWindow.unlink();
    tick(1);
    EXPECT_FALSE(drawn(part));
    uiApi().CZQBaseSpriteWnd.isWindow.link([](const engine::Node*) { return true; });
    tick(1);
    EXPECT_TRUE(drawn(part));
    worldApi().VAZPanZoomLayer.current.unlink();
    uiApi().CZQBaseSpriteWnd.isWindow.unlink();
}

// A node whose drawing scrolls the world view once, as a camera move between two sprites' draws.
class ScrollWhileDrawn : public engine::Node {
public:
    engine::Node* view = nullptr;
    engine::Point to;
    bool done = false;
    void draw(engine::Renderer&, const engine::AffineTransform&) override
    {
        if (!done)
            view->setPosition(to);
        done = true;
    }
};

TEST_F(SprScriptTest, CullingFollowsTheViewsScaleItsParentsAndAMoveWithinAFrame)
{
    engine::Scene* scene = runScene();
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    engine::Node* world = engine::Node::create();
    holder->addChild(world);
    worldApi().VAZPanZoomLayer.current.link([world] { return world; });

    // Zoomed in twice, the screen shows world x 0 to 400: with the margin, up to 550.
    holder->setScale(2);
    CZQBaseSprite* inside = make(world, 520);
    CZQBaseSprite* beyond = make(world, 560);
    // A map object's own scale and turn do not count: its position and size decide.
    engine::Node* object = engine::Node::create();
    object->setContentSize({50, 50});
    object->setPosition(540, 100);
    object->setScale(4);
    object->setRotation(90);
    world->addChild(object);
    CZQBaseSprite* part = make(object, 0);
    engine::Node* farObject = engine::Node::create();
    farObject->setContentSize({50, 50});
    farObject->setPosition(560, 100);
    farObject->setScale(4);
    world->addChild(farObject);
    CZQBaseSprite* farPart = make(farObject, 0);
    tick(1);
    EXPECT_TRUE(drawn(inside));
    EXPECT_FALSE(drawn(beyond));
    EXPECT_TRUE(drawn(part));
    EXPECT_FALSE(drawn(farPart));

    // Zoomed back out in the next frame, the screen reaches world x 950.
    holder->setScale(1);
    tick(1);
    EXPECT_TRUE(drawn(beyond));
    EXPECT_TRUE(drawn(farPart));

    // The view scrolls 100 to the right between two draws of one frame: 40 wide at -200 ends
    // 160 left of the screen before, 60 after.
    CZQBaseSprite* before = make(world, -200, 1);
    auto* scroll = new ScrollWhileDrawn();
    scroll->view = world;
    scroll->to = {100, 0};
    world->addChild(scroll, 2);
    scroll->release();
    CZQBaseSprite* after = make(world, -200, 3);
    tick(1);
    EXPECT_FALSE(drawn(before));
    EXPECT_TRUE(drawn(after));
    tick(1);
    EXPECT_TRUE(drawn(before));
}

} // namespace
