// The effects played in place: text pops, rising icons, the build-complete burst, delayed stars and
// the collected pet picture, each gone when its sequence ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "app/SubsystemWiring.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "test_spr_fixture.h"

namespace {

using effecttest::EffectStage;

// Each test starts an effect through the CZQEffectAction singleton, finds the new node among the
// stage's nodes or a parent's children, and steps frames past its end. The node is held in a
// RefPtr wherever it is read after the effect has removed it. SetUp needs the scene before the
// stage, which is built on it; TearDown lets go of the stage first, then unwires the subsystems,
// and leaves the base class for last.
class InPlaceTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        scene = runScene();
        stage = std::make_unique<EffectStage>(scene);
    }
    void TearDown() override
    {
        stage.reset();
        unwireSubsystems();
        SpriteTest::TearDown();
    }
    CZQEffectAction* fx() { return CZQEffectAction::GetInstance(); }
    // Rounds to the nearest whole frame: a quotient of 5.9999 from float division gives 6 ticks,
    // where a plain cast would give 5 and end a wait one frame early.
    void advance(float seconds) { tick(static_cast<int>(std::lround(seconds / spritetest::kFrameDt))); }
    // The caller gets a borrowed pointer. Nothing here takes the node out again, so parents made
    // by earlier cases stay in the scene while later ones run.
    engine::Node* mapNode(engine::Point at)
    {
        engine::Node* n = engine::Node::create();
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<EffectStage> stage;
};

TEST_F(InPlaceTest, TextsRiseOrStayAndGo)
{
    struct Case {
        const char* name;
        std::function<void()> play;
        engine::Point from, to;
        float size;
        float life;
        bool flag;  // the effect-in-progress flag while it shows
    };
    // The first call passes {10, 10}, yet its label starts at {400, 243} and climbs 40 to 283, so
    // that argument does not show in the place. The second label stands 3 above the y it was
    // given, 300 becoming 303, and does not move.
    const Case cases[] = {
        {"up", [this] { fx()->SetEffect_Text_Up({10, 10}, "Level %s up %n", {255, 0, 0}); }, {400, 243}, {400, 283}, 22,
         1.0f, false},
        {"no move", [this] { fx()->SetEffect_Text_NoMove({120, 300}, "Level %s up %n", 0, 255, 0); }, {120, 303},
         {120, 303}, 22, 1.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        ASSERT_EQ(stage->nodes().size(), 1u);
        // The extra reference keeps the label readable after the effect has taken it off the
        // stage; the end position below is read at that point.
        engine::RefPtr<engine::Node> node(stage->nodes()[0]);
        auto* label = dynamic_cast<engine::LabelTTF*>(node.get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Level %s up %n") << "shown as it stands, never as a format";
        EXPECT_EQ(label->getFontSize(), c.size);
        EXPECT_EQ(label->getPosition(), c.from);
        EXPECT_EQ(label->getZOrder(), CZQEffectAction::kEffectZOrder);
        EXPECT_EQ(label->getTag(), CZQEffectAction::kEffectTag);
        EXPECT_FLOAT_EQ(label->getShadowBlur(), 1.0f);
        EXPECT_EQ(fx()->getisEffectIng(), c.flag);
        // The two steps bracket the end: for a life of 1.0 s the flag is looked at after 0.9 s,
        // and the label must be gone by 1.1 s.
        advance(c.life - 0.1f);
        EXPECT_EQ(fx()->getisEffectIng(), c.flag);
        advance(0.2f);
        EXPECT_NEAR(label->getPosition().x, c.to.x, 1e-3);
        EXPECT_NEAR(label->getPosition().y, c.to.y, 1e-3);
        EXPECT_TRUE(stage->nodes().empty());
        EXPECT_FALSE(fx()->getisEffectIng()) << "every ending effect clears the flag";
    }
}

TEST_F(InPlaceTest, TextToATargetRisesInsideIt)
{
    engine::Node* target = mapNode({300, 300});
    fx()->SetEffect_Text_Up_ToTarget(target, {10, 20}, "+3", 18, 0.5f, {1, 2, 3});
    ASSERT_EQ(target->getChildrenCount(), 1u);
    engine::RefPtr<engine::Node> node(target->getChildren().at(0));
    auto* label = static_cast<engine::LabelTTF*>(node.get());
    EXPECT_EQ(label->getFontSize(), 18);
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f);
    // The position is local to the target: {10, 20} is raised by 3 to {10, 23}, and the target's
    // own {300, 300} is not added.
    EXPECT_EQ(label->getPosition(), (engine::Point{10, 23}));
    EXPECT_EQ(label->getTag(), CZQEffectAction::kEffectTag);
    // By 1.8 s the label has climbed 60, from 23 to 83, and has left the target.
    advance(1.8f);
    EXPECT_EQ(target->getChildrenCount(), 0u);
    EXPECT_NEAR(label->getPosition().y, 83, 1e-3);
    // A null target makes no label at all; the text does not fall back to the stage.
    fx()->SetEffect_Text_Up_ToTarget(nullptr, {10, 20}, "+3", 18, 1, {1, 2, 3});
    EXPECT_TRUE(stage->nodes().empty());
}

TEST_F(InPlaceTest, ChineseCaptionsUseThePlatformFontAndTheTextAsGiven)
{
    std::vector<std::string> converted;
    // The angle brackets make a converted text visible in the label, and the list shows which
    // texts went through the conversion. Both are needed to tell a skipped conversion from one
    // whose result was dropped.
    appApi().CZQGameLayer.fnPersianNumberChange.link([&](const std::string& t) {
        converted.push_back(t);
        return "<" + t + ">";
    });
    // No time passes between the two rounds, so the first label is still up when the second is
    // made. That is why the newest one is taken with back() and the count is not checked.
    for (const char* language : {"Language_zh", "Language_ar"}) {
        appApi().CZQGameLayer.getLanguage.link([language] { return std::string(language); });
        fx()->SetEffect_Text_Up({0, 0}, "12", {0, 0, 0});
        ASSERT_FALSE(stage->nodes().empty());
        auto* label = static_cast<engine::LabelTTF*>(stage->nodes().back());
        const bool chinese = std::string(language) == "Language_zh";
        EXPECT_EQ(label->getFontName(), chinese ? "" : "Data/Font/NotoSans-Bold.ttf") << language;
        EXPECT_EQ(label->getString(), chinese ? "12" : "<12>") << language;
    }
    // A single entry for two captions: the Chinese one never reached the converter.
    EXPECT_EQ(converted, std::vector<std::string>{"12"});
    advance(1.2f);
    EXPECT_TRUE(stage->nodes().empty());
}

TEST_F(InPlaceTest, RisingIconSitsByKindAndGoes)
{
    // Over a node the icon starts at y 100 and rises 130 to 230. At a point it starts 50 left of
    // the given x, 200 giving 150, and rises 230 from the given y, 40 to 270. Without a file the
    // frame follows the kind, but not always by the same number: 14 shows frame 14, while 23 shows
    // frame 17.
    const struct {
        bool pointForm;
        int kind;
        const char* file;
        unsigned frame;
        engine::Point placed, end;
        int z;
    } cases[] = {
        {false, 14, nullptr, 14, {-20, 100}, {-20, 230}, 0},
        {false, 23, nullptr, 17, {25, 100}, {25, 230}, 0},
        {false, 5, "icon_bus_a.spr", 0, {-50, 100}, {-50, 230}, 2000},
        {true, 8, nullptr, 8, {150, 40}, {150, 270}, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.pointForm ? " at a point" : " over a node"));
        engine::Node* parent = mapNode({300, 300});
        if (c.pointForm)
            fx()->SetEffectAction_UpAni(parent, {200, 40}, c.kind, 0, 0.5f, -12, c.file, 77);
        else
            fx()->SetEffectAction_UpAni(parent, c.kind, 0, 0.5f, -12, c.file, 0);
        ASSERT_EQ(parent->getChildrenCount(), 1u);
        engine::RefPtr<engine::Node> node(parent->getChildren().at(0));
        auto* icon = static_cast<CZQBaseSprite*>(node.get());
        EXPECT_EQ(icon->getCurFrame(), c.frame);
        EXPECT_EQ(icon->getPosition(), c.placed);
        EXPECT_EQ(icon->getZOrder(), c.z);
        // Only the form over a node tags its icon 20200; the 77 passed last in the point form does
        // not turn up as the tag.
        EXPECT_EQ(icon->getTag(), c.pointForm ? 0 : 20200);
        EXPECT_FALSE(icon->isVisible());
        engine::LabelAtlas* label = nullptr;
        // The number is found by type and not by index, so the test does not depend on the order
        // of the icon's children; the first match is kept.
        for (engine::Node* child : icon->getChildren())
            label = label ? label : dynamic_cast<engine::LabelAtlas*>(child);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "-12");
        // The delay is 0.5 s, so the icon is still hidden at 0.45 s. At 2.3 s it has reached the
        // top but is still attached, and at 2.8 s it is gone.
        advance(0.45f);
        EXPECT_FALSE(icon->isVisible()) << "waits its delay";
        advance(1.85f);
        EXPECT_NEAR(icon->getPosition().x, c.end.x, 1e-3);
        EXPECT_NEAR(icon->getPosition().y, c.end.y, 1e-3);
        EXPECT_EQ(parent->getChildrenCount(), 1u) << "it lingers 0.5 s at the top";
        advance(0.5f);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
    }
    fx()->SetEffectAction_UpAni(nullptr, 14, 0, 0, 1, nullptr, 0);
    EXPECT_TRUE(stage->nodes().empty());
}

TEST_F(InPlaceTest, BuildCompleteEndsTheBuildAndSquashesTheObject)
{
    engine::Node* map = mapNode({0, 0});
    engine::Node* object = engine::Node::create();
    object->setPosition(200, 150);
    map->addChild(object);
    std::vector<float> endBuildAt;
    float t = 0;
    // The callback reads t by reference, so it notes the time at the start of the tick that ended
    // the build. A call made straight from SetEffect_BuildComplete would note 0.
    cafeApi().CSNGCatInnerObj.EndBuild_Ani.link([&](engine::Node* built) {
        EXPECT_EQ(built, object);
        endBuildAt.push_back(t);
    });
    fx()->SetEffect_BuildComplete(map, object, {210, 160});
    ASSERT_EQ(map->getChildrenCount(), 2u);
    // The object was added first and is child 0, which leaves index 1 for the burst.
    engine::RefPtr<engine::Node> burst(map->getChildren().at(1));
    EXPECT_EQ(burst->getZOrder(), 10000);
    // The burst takes its place from the object, 15 below its y of 150, and not from the {210,
    // 160} passed in.
    EXPECT_EQ(burst->getPosition(), (engine::Point{200, 135}));
    // Three frames of 0.15 s: shorter than 1 s, so the build ends at once and the jump follows
    // 0.5 s later.
    for (; t < 0.45f - 0.05f; t += spritetest::kFrameDt)
        tick(1);
    ASSERT_EQ(endBuildAt.size(), 1u);
    EXPECT_LE(endBuildAt[0], 2 * spritetest::kFrameDt);
    EXPECT_EQ(object->getPosition(), (engine::Point{200, 150})) << "no jump before 0.5 s";
    EXPECT_EQ(burst->getParent(), map);
    advance(0.1f);
    EXPECT_EQ(burst->getParent(), nullptr) << "the burst goes after its animation";
    advance(0.6f);
    // The jump ends at the point passed in, and the squash must leave both scales at exactly 1 or
    // the object would stay deformed.
    EXPECT_EQ(object->getPosition(), (engine::Point{210, 160}));
    EXPECT_FLOAT_EQ(object->getScaleX(), 1);
    EXPECT_FLOAT_EQ(object->getScaleY(), 1);
    // Checked again after the jump, so that a second end of the build later in the sequence would
    // show up.
    EXPECT_EQ(endBuildAt.size(), 1u);
}

TEST_F(InPlaceTest, DelayedStarsPlayOnceByType)
{
    // Types 1 to 3 each have their own script; the values on either side, 0 and 4, must create
    // nothing.
    const struct {
        int type;
        const char* script;
    } cases[] = {{1, "star_eff01.spr"}, {2, "star_eff02.spr"}, {3, "eff_garden_a.spr"}, {0, nullptr}, {4, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        fx()->SetDelayStarEffect({50, 60}, c.type, 0.5f);
        if (!c.script) {
            EXPECT_TRUE(stage->nodes().empty());
            continue;
        }
        ASSERT_EQ(stage->nodes().size(), 1u);
        engine::RefPtr<engine::Node> node(stage->nodes()[0]);
        auto* star = static_cast<CZQBaseSprite*>(node.get());
        EXPECT_EQ(star->getSpriteInfo()->scriptName, c.script);
        EXPECT_EQ(star->getAnchorPoint(), (engine::Point{0, 1}));
        EXPECT_EQ(star->getPosition(), (engine::Point{50, 60}));
        // With a delay of 0.5 s the star is hidden at 0.45 s, visible at 0.55 s and removed by
        // 1.15 s.
        advance(0.45f);
        EXPECT_FALSE(star->isVisible());
        advance(0.1f);
        EXPECT_TRUE(star->isVisible());
        advance(0.6f);
        EXPECT_TRUE(stage->nodes().empty()) << "gone after one run";
    }
}

TEST_F(InPlaceTest, PetPictureSlidesInAndOpensTheHelpOnce)
{
    // The picture flies to this control: from {700, 450} the slot ends 15 to the right and 15
    // below, at {715, 435}.
    stage->hudControl(186, {700, 450});
    std::vector<int> pages;
    eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData.link([&](bool show, int page) {
        if (show)
            pages.push_back(page);
    });
    // Clears the recorded calls, so the count at the end holds only the sounds of this test.
    engine::AudioEngine::instance().reset();
    // The second run repeats the whole path with the help already shown, which is what proves that
    // it opens only once.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        fx()->fnSetEffect_Get_PetImg("icon_bus_a.spr", 0);
        ASSERT_EQ(stage->nodes().size(), 1u);
        engine::RefPtr<engine::Node> slot(stage->nodes()[0]);
        EXPECT_EQ(static_cast<CZQBaseSprite*>(slot.get())->getSpriteInfo()->scriptName, "pet_collect_slot_a.spr");
        EXPECT_EQ(slot->getPosition(), (engine::Point{400, -100}));
        EXPECT_EQ(slot->getChildrenCount(), 1u) << "the picture inside the slot";
        EXPECT_FLOAT_EQ(slot->getScaleX(), 1.6f);
        // Up to 250, back to 240 turning to 4 degrees, down to 230, up to 240 (one frame of
        // slack: an action's first step only starts its clock).
        advance(1.125f);
        EXPECT_NEAR(slot->getPosition().y, 230, 1.0);
        EXPECT_NEAR(slot->getRotation(), 4, 1e-3);
        advance(0.5f);
        EXPECT_NEAR(slot->getPosition().y, 240, 1.0);
        // At 1.975 s in all the slot has been removed; its last position is still readable through
        // the RefPtr.
        advance(0.35f);
        EXPECT_EQ(slot->getParent(), nullptr);
        EXPECT_NEAR(slot->getPosition().x, 715, 1e-3);
        EXPECT_NEAR(slot->getPosition().y, 435, 1e-3);
        advance(0.5f);
        EXPECT_TRUE(stage->nodes().empty()) << "the landing sparkle goes too";
    }
    EXPECT_EQ(pages, std::vector<int>{11});
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(engine::SettingsStore::instance().getBool("FirstPetColloectItem", false));

    // A picture that does not load takes its slot away at once.
    fx()->fnSetEffect_Get_PetImg("no_such_pet.spr", 0);
    EXPECT_TRUE(stage->nodes().empty());
    int plays = 0;
    for (const auto& call : engine::AudioEngine::instance().calls())
        plays += call.op == "playEffect" && call.file.find("gain_exp.mp3") != std::string::npos;
    // One play for each of the three calls, the one whose picture did not load included.
    EXPECT_EQ(plays, 3);
}

} // namespace
