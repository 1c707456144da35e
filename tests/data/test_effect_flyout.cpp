// The reward fly-outs on fixed-step frames: icons burst out, bounce and curve into the HUD counter
// of their kind, the number sign shows there, and every node is gone when the effect ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "app/SubsystemWiring.h"
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "data/TableFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SceneDump.h"
#include "quests/QuestsApi.h"
#include "test_spr_fixture.h"

namespace {

using effecttest::EffectStage;

// Plays effects of the one CZQEffectAction instance on an EffectStage and checks the nodes they
// leave on the controller's layer. A test first places the controls or links the calls an effect
// will look up, then starts it, steps whole frames and compares positions, opacity and the
// recorded calls with times worked out by hand. Random input is predicted rather than fixed: the
// tests copy the shared CWellRandom before an effect draws from it, and reseed lrand48 right
// before the call. Nodes that must be read after they leave the layer have to be held in a RefPtr.
class FlyOutTest : public spritetest::SpriteTest {
protected:
    // The base class goes first because the stage is built on the scene that runScene() returns.
    void SetUp() override
    {
        SpriteTest::SetUp();
        stage = std::make_unique<EffectStage>(runScene());
        CWellRandom::getInstance();  // its start index is drawn before a test seeds lrand48
    }
    void TearDown() override
    {
        // The stage goes before the base class tears down, the reverse of SetUp, because it was
        // built on the base's scene.
        stage.reset();
        unwireSubsystems();  // the links a test made on its own
        SpriteTest::TearDown();
    }
    CZQEffectAction* fx() { return CZQEffectAction::GetInstance(); }
    // Rounds to the nearest frame, so a quotient that comes out as 59.999 still gives 60 ticks.
    // The time really played can differ from the request by up to half a frame, which is why the
    // checks keep a margin around each event.
    void advance(float seconds) { tick(static_cast<int>(std::lround(seconds / spritetest::kFrameDt))); }
    // Frames until nothing is left on the controller's layer; false when something stays.
    bool runsOut(float limit = 12)
    {
        // The limit counts played seconds, not real ones. The layer is looked at before each tick,
        // so an empty one costs no frame, and once more after the loop to cover the last tick.
        for (float t = 0; t < limit; t += spritetest::kFrameDt) {
            if (stage->nodes().empty())
                return true;
            tick(1);
        }
        return stage->nodes().empty();
    }
    // An action's first step only starts its clock, so a node shows within two frames after its
    // delay.
    static void expectShownAt(float shown, float delay, int icon)
    {
        // The millisecond on both sides absorbs the error that builds up when the caller sums
        // frame times in a float.
        EXPECT_GE(shown, delay - 1e-3f) << "icon " << icon;
        EXPECT_LE(shown, delay + 2 * spritetest::kFrameDt + 1e-3f) << "icon " << icon;
    }
    // Returns the first LabelAtlas among the sign's direct children, or null when there is none,
    // so callers assert the result before they read its text.
    static engine::LabelAtlas* labelOf(engine::Node* sign)
    {
        for (engine::Node* child : sign->getChildren())
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(child))
                return label;
        return nullptr;
    }
    // The jitter the effect draws from lrand48 after srand48(seed), icon by icon.
    static std::vector<engine::Point> jitters(long seed, int n)
    {
        // Reseeds the global generator and then uses up two numbers per icon. A caller must call
        // srand48 with the same seed again before it starts the effect, or the effect draws the
        // numbers that follow these.
        srand48(seed);
        std::vector<engine::Point> out;
        for (int i = 0; i < n; ++i) {
            // The mask keeps 15 bits, so the quotient runs from 0 to 1 and the offset from -10 to
            // 10, both ends included: 0 gives -10 and 32767 gives 10. x is drawn before y, and
            // swapping the two lines would swap the offsets.
            const float x = static_cast<float>(lrand48() & 0x7FFF) / 32767.0f * 20.0f - 10.0f;
            const float y = static_cast<float>(lrand48() & 0x7FFF) / 32767.0f * 20.0f - 10.0f;
            out.push_back({x, y});
        }
        return out;
    }

    std::unique_ptr<EffectStage> stage;
};

TEST_F(FlyOutTest, DropIconBurstsBouncesAndCurvesIntoItsCounter)
{
    engine::Node* ribbons = stage->hudControl(4, {100, 460}, {60, 30});
    const engine::Point target = EffectStage::centre(ribbons);
    // A copy, not a reference: drawing from it leaves the shared generator where it is, so the
    // effect then draws the same values.
    CWellRandom well = *CWellRandom::getInstance();  // the draws the effect will make
    // The order of the draws matters. Declarators in one declaration are evaluated left to right,
    // so e, f and g are the first three draws. They range over 0 to 29, 0 to 9 and 0 to 4.
    const uint32_t e = well.WELLRNG512a() % 30, f = well.WELLRNG512a() % 10, g = well.WELLRNG512a() % 5;
    const uint32_t h = well.WELLRNG512a(), fifth = well.WELLRNG512a();
    const engine::Point jitter = jitters(11, 1)[0];
    // Rewinds the sequence that jitters() has just used up, so the effect's first two numbers are
    // the ones predicted.
    srand48(11);

    fx()->SetEffectActionUI({400, 240}, 8, 0.3f, 0.3f, 5, false);
    const std::vector<engine::Node*> made = stage->nodes();
    ASSERT_EQ(made.size(), 2u) << "one icon and the sign";
    // The references keep both nodes alive after the effect takes them off the layer, so their
    // last position and missing parent can be read at the end.
    engine::RefPtr<engine::Node> icon(made[0]), sign(made[1]);
    for (engine::Node* n : made) {
        EXPECT_EQ(n->getZOrder(), CZQEffectAction::kEffectZOrder);
        EXPECT_EQ(n->getTag(), CZQEffectAction::kEffectTag);
    }
    // The icon starts 10 above the point passed in, 250 for 240, before the jitter is added.
    const engine::Point start{400 + jitter.x, 250 + jitter.y};
    EXPECT_NEAR(icon->getPosition().x, start.x, 1e-3);
    EXPECT_NEAR(icon->getPosition().y, start.y, 1e-3);
    EXPECT_FALSE(icon->isVisible()) << "hidden until its delay ran out";
    EXPECT_EQ(static_cast<CZQBaseSprite*>(icon.get())->getCurFrame(), 8) << "the kind is the icon's frame";

    // Each hop moves the icon by dx, from -15 to 14. With e = 20 it is 5, and after two hops the
    // icon rests 10 to the right of its start.
    const float dx = static_cast<float>(e) - 15;
    // The lowest bit of the fifth draw picks a first hop of 0.4 s or 0.5 s.
    const float firstJump = 0.4f + static_cast<float>(fifth & 1) / 10.0f;
    // The delay, the first hop, the second hop of 0.3 s and a rest of 0.5 s add up to the start of
    // the curve: 0.3 + 0.4 + 0.3 + 0.5 = 1.5 s for an even fifth draw and 1.6 s for an odd one.
    const float curveStart = 0.3f + firstJump + 0.3f + 0.5f;
    const float secondHop = 0.3f + firstJump;
    float t = 0, peak = -1e9f, peak2 = -1e9f, lowest = 1e9f, leftmost = 1e9f, pauseX = 0;
    bool shownEarly = false;
    // The curve takes 1 s, and sampling stops 0.05 s before its end, while the icon is still on
    // its way. The windows inside keep up to 0.03 s away from most phase borders, so that a frame
    // landing late is not counted in the wrong phase.
    while (t < curveStart + 1.0f - 0.05f) {
        tick(1);
        t += spritetest::kFrameDt;
        const engine::Point p = icon->getPosition();
        if (t < 0.3f - 0.03f)
            shownEarly |= icon->isVisible();
        if (t > 0.3f && t < secondHop)
            peak = std::max(peak, p.y - start.y);
        if (t > secondHop + 0.03f && t < secondHop + 0.3f)
            peak2 = std::max(peak2, p.y - start.y);
        // Keeps the last sample of the rest between the hops and the curve. Both hops are over by
        // then and x stands still, so any frame of the window gives the same value.
        if (t > secondHop + 0.33f && t < curveStart - 0.03f)
            pauseX = p.x;
        if (t > curveStart + 0.03f) {
            lowest = std::min(lowest, p.y);
            leftmost = std::min(leftmost, p.x);
        }
    }
    EXPECT_FALSE(shownEarly);
    EXPECT_TRUE(icon->isVisible());
    // The first hop rises by its height (f + 15) above the line; the curve dips below the start and
    // swings in past the target from the far side.
    EXPECT_NEAR(peak, static_cast<float>(f) + 15, 1.5f) << "jumps " << (h & 1) + 1;
    // The second hop is lower, g + 5 or 5 to 9, and is measured from the same line as the first,
    // so it would also fail if the first hop landed at another height.
    EXPECT_NEAR(peak2, static_cast<float>(g) + 5, 1.5f);
    EXPECT_NEAR(pauseX, start.x + 2 * dx, 1e-3) << "the two hops move along x only";
    EXPECT_LT(lowest, start.y - 40);
    EXPECT_LT(leftmost, target.x) << "the curve comes in from beyond the target's side";

    ASSERT_TRUE(runsOut());
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_NEAR(icon->getPosition().x, target.x, 1e-3);
    EXPECT_NEAR(icon->getPosition().y, target.y, 1e-3);
    EXPECT_EQ(sign->getParent(), nullptr);
}

TEST_F(FlyOutTest, SignShowsAtTheCounterOnlyAfterTheLastIcon)
{
    engine::Node* gold = stage->hudControl(3, {300, 470}, {60, 30});
    CWellRandom well = *CWellRandom::getInstance();
    float lastEnd = 0;
    const int icons = 3;
    // Each icon takes five draws and only the fifth affects its timing, so four are thrown away to
    // stay in step. lastEnd is overwritten on each pass and ends up with the third icon's value.
    // That is the latest end, since the 0.2 s between icons outweighs the 0.1 s a first hop can
    // vary: with an even draw it is 0.5 + 0.4 + 0.4 + 0.3 + 0.5 + 1.0 = 3.1 s.
    for (int i = 0; i < icons; ++i) {
        for (int d = 0; d < 4; ++d)
            well.WELLRNG512a();
        const uint32_t fifth = well.WELLRNG512a();
        const float firstJump = 0.4f + static_cast<float>(fifth & 1) / 10.0f;
        lastEnd = 0.5f + 0.2f * static_cast<float>(i) + firstJump + 0.3f + 0.5f + 1.0f;
    }
    fx()->SetEffectActionUI({400, 200}, 0, 0, 0.5f, 60, false);
    std::vector<engine::Node*> made = stage->nodes();
    ASSERT_EQ(made.size(), static_cast<std::size_t>(icons + 1));
    // The loops below use the plain pointers in made while the first icons may already have left
    // the layer; these references keep them valid.
    std::vector<engine::RefPtr<engine::Node>> kept(made.begin(), made.end());
    // The sign is added after the icons, so it is the last node.
    engine::Node* sign = made.back();
    engine::LabelAtlas* label = labelOf(sign);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+60");
    const engine::Point target = EffectStage::centre(gold);
    EXPECT_NEAR(sign->getPosition().x, target.x, 1e-3);
    EXPECT_NEAR(sign->getPosition().y, target.y, 1e-3);

    // Icon i shows 0.2 x i s after the delay.
    std::vector<float> shownAt(icons, -1);
    float t = 0;
    int signOpaqueBefore = 0;
    while (t < lastEnd - 0.05f) {
        tick(1);
        t += spritetest::kFrameDt;
        for (int i = 0; i < icons; ++i)
            if (shownAt[i] < 0 && made[i]->isVisible())
                shownAt[i] = t;
        // Adds 1 for each frame on which the sign is not fully transparent. The sum has to stay 0
        // for the whole wait, not only at its end.
        signOpaqueBefore += sign->getOpacity() > 0;
    }
    for (int i = 0; i < icons; ++i)
        expectShownAt(shownAt[i], 0.5f + 0.2f * static_cast<float>(i), i);
    EXPECT_EQ(signOpaqueBefore, 0) << "the sign waits for the last icon's whole flight";
    // The loop stopped 0.05 s short of lastEnd, so this lands about 0.05 s after it.
    advance(0.1f);
    EXPECT_EQ(sign->getOpacity(), 255);
    EXPECT_GT(label->getOpacity(), 200);
    EXPECT_NE(engine::SceneDump::running().find("text=\"+60\""), std::string::npos);
    advance(0.5f);
    EXPECT_NEAR(sign->getPosition().y, target.y - 50, 1e-3) << "the sign drifts down in the own cafe";
    ASSERT_TRUE(runsOut());
    EXPECT_EQ(engine::SceneDump::running().find("text=\"+60\""), std::string::npos);
}

TEST_F(FlyOutTest, IconCountFollowsTheAmount)
{
    // An amount gives one icon per full 20, at least one and at most ten: 39 / 20 is 1, 199 / 20
    // is 9, and 5000 is cut to 10. Zero and negative amounts give nothing, not even a sign, except
    // that kind 21 still sends one icon for 0. Kind 24 depends on the level as well: 40 gives two
    // icons at level 7 and none at level 6.
    const struct {
        int kind, amount, level;
        int icons;
    } cases[] = {
        {0, 1, 30, 1},    {0, 20, 30, 1},   {0, 21, 30, 1},  {0, 39, 30, 1}, {0, 40, 30, 2},
        {0, 199, 30, 9},  {0, 200, 30, 10}, {0, 5000, 30, 10}, {0, 0, 30, 0}, {0, -5, 30, 0},
        {21, 0, 30, 1},   {21, 100, 30, 5}, {24, 40, 7, 2},   {24, 40, 6, 0}, {13, 60, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " amount " << c.amount << " level " << c.level);
        stage->level = c.level;
        fx()->SetEffectActionUI({300, 200}, c.kind, 0, 0, c.amount, false);
        const std::vector<engine::Node*> made = stage->nodes();
        // No frame has been played yet, so even icons without a delay are still hidden, while the
        // sign is visible as a node and only transparent. Counting the hidden nodes therefore
        // counts the icons alone.
        const auto hidden = static_cast<std::size_t>(
            std::count_if(made.begin(), made.end(), [](engine::Node* n) { return !n->isVisible(); }));
        EXPECT_EQ(hidden, static_cast<std::size_t>(c.icons));
        EXPECT_EQ(made.size(), c.icons ? static_cast<std::size_t>(c.icons + 1) : 0u) << "icons and one sign";
        // The layer must be empty before the next row, or that row would count this one's nodes
        // too.
        EXPECT_TRUE(runsOut()) << "every node leaves the layer";
    }
}

TEST_F(FlyOutTest, KindPicksItsCounterInTheOwnAndTheFriendsCafe)
{
    const engine::Point hud3{100, 470}, hud4{160, 470}, hud6{220, 470}, hud41{280, 470}, hud35{340, 470},
        hud100{400, 470}, hud139{460, 470}, hud16{520, 470}, hud147{580, 470}, shop22{640, 300}, visit2{700, 100};
    for (auto [index, at] : std::vector<std::pair<int, engine::Point>>{{3, hud3}, {4, hud4}, {6, hud6}, {41, hud41},
                                                                     {35, hud35}, {100, hud100}, {139, hud139},
                                                                     {16, hud16}, {147, hud147}})
        stage->hudControl(index, at, {40, 20});
    stage->shopControl(22, shop22, {40, 20});
    stage->friendVisitControl(2, visit2, {40, 20});
    // The expected landing point is the centre of a 40 x 20 control whose position is its top left
    // corner: {100, 470} gives {120, 460}. dx covers the row that lands beside its control: 340 -
    // 50 + 20 = 310.
    const auto c = [](engine::Point p, float dx = 0) { return engine::Point{p.x + dx + 20, p.y - 10}; };
    int indicatorChecks = 0;
    // Counts the calls for type 6 only, so a check for another type would not raise the number
    // compared at the end.
    questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType.link([&](int type) {
        indicatorChecks += type == 6;
        return false;
    });

    // With the premium shop visible, kinds 0 and 18 leave their own counters for shop control 22.
    // In a friend's cafe the rows go to visit control 2, apart from kind 10, which lands 50 left
    // of control 35. Kind 28 has a fixed point in the own cafe, and kinds that no table lists end
    // at the origin.
    const struct {
        int kind;
        bool friendMap, shopVisible;
        engine::Point target;
        const char* script;
    } cases[] = {
        {0, false, false, c(hud3), "drop_icon.spr"},
        {0, false, true, c(shop22), "drop_icon.spr"},
        {2, false, false, c(hud6), "drop_icon.spr"},
        {5, false, false, c(hud6), "drop_icon.spr"},
        {8, false, false, c(hud4), "drop_icon.spr"},
        {11, false, false, c(hud41), "drop_icon.spr"},
        {13, false, false, c(hud100), "drop_icon.spr"},
        {19, false, false, c(hud100), "drop_icon.spr"},
        {18, false, false, c(hud139), "drop_icon.spr"},
        {18, false, true, c(shop22), "drop_icon.spr"},
        {21, false, false, c(hud16), "icon_stamp_a.spr"},
        {24, false, false, c(hud147), "drop_icon.spr"},
        {28, false, false, {200, 480}, "hotel_icon_petcard_c.spr"},
        {7, false, false, {0, 0}, "drop_icon.spr"},  // a kind no table lists
        {99, false, false, {0, 0}, "drop_icon.spr"}, // past the icons: frame 0 stays
        {-3, false, false, {0, 0}, "drop_icon.spr"},
        {0, true, false, c(visit2), "drop_icon.spr"},
        {28, true, false, c(visit2), "drop_icon.spr"},
        {24, true, false, c(visit2), "drop_icon.spr"},
        {10, true, false, c(hud35, -50), "drop_icon.spr"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << k.kind << (k.friendMap ? " in a friend's cafe" : "")
                                          << (k.shopVisible ? " with the premium shop" : ""));
        stage->friendMap = k.friendMap;
        stage->shopVisible = k.shopVisible;
        fx()->SetEffectActionUI({400, 200}, k.kind, 0, 0, 5, false);
        const std::vector<engine::Node*> made = stage->nodes();
        ASSERT_EQ(made.size(), 2u);
        engine::RefPtr<engine::Node> icon(made[0]);
        auto* sprite = static_cast<CZQBaseSprite*>(icon.get());
        EXPECT_EQ(sprite->getSpriteInfo()->scriptName, k.script);
        // The drop icon shows the kind's frame (24 uses 20); other scripts and kinds past the
        // icons keep frame 0.
        const bool dropIcon = std::string(k.script) == "drop_icon.spr";
        // The conditions nest to the right and && binds tighter than ?:, so 24 is settled first.
        // After that 21 gives 0 because of its script, 99 and -3 give 0 because they are out of
        // range, and 28 gives 28 in the friend's cafe, where it uses the drop icon, but 0 in the
        // own cafe.
        const int frame = k.kind == 24 ? 20 : dropIcon && k.kind >= 0 && k.kind < 32 ? k.kind : 0;
        EXPECT_EQ(sprite->getCurFrame(), frame);
        ASSERT_TRUE(runsOut());
        EXPECT_NEAR(icon->getPosition().x, k.target.x, 1e-3);
        EXPECT_NEAR(icon->getPosition().y, k.target.y, 1e-3);
    }
    // The table holds two kinds from that range, 11 in the own cafe and 10 in a friend's. Only the
    // first may call the check, so a row added for kinds 9 to 12 in the own cafe changes this
    // number.
    EXPECT_EQ(indicatorChecks, 1) << "only a drop of kinds 9 to 12 in the own cafe checks the indicators";
}

// No control is placed on this stage, so the lookup has nothing to aim at in either cafe. The icon
// must still fly, end at the origin and leave the layer.
TEST_F(FlyOutTest, WithoutTheWindowsIconsFlyToTheCorner)
{
    for (bool friendMap : {false, true}) {
        stage->friendMap = friendMap;
        fx()->SetEffectActionUI({400, 200}, 0, 0, 0, 5, false);
        engine::RefPtr<engine::Node> icon(stage->nodes().at(0));
        ASSERT_TRUE(runsOut());
        EXPECT_NEAR(icon->getPosition().x, 0, 1e-3);
        EXPECT_NEAR(icon->getPosition().y, 0, 1e-3);
    }
}

// The sign normally stands at its control's centre, but its whole width has to fit on a screen 800
// wide. A control at 780 has its centre at 800, so the sign moves left by its own width; one at
// -80 has its centre at -60, so the sign moves to 0. It drifts 50 down, or 50 up in a friend's
// cafe and for kind 21.
TEST_F(FlyOutTest, SignStaysOnTheScreenAndDriftsByCafe)
{
    const struct {
        float controlX;
        bool friendMap;
        int kind;
        bool clampedRight, clampedLeft, up;
    } cases[] = {
        {400, false, 0, false, false, false},
        {780, false, 0, true, false, false},
        {-80, false, 0, false, true, false},
        {400, true, 0, false, false, true},
        {400, false, 21, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "control at " << c.controlX << " kind " << c.kind
                                          << (c.friendMap ? " friend" : ""));
        stage->friendMap = c.friendMap;
        // Each row places the control its kind will look up: visit control 2 in a friend's cafe,
        // HUD control 16 for kind 21 and HUD control 3 otherwise.
        engine::Node* control = c.friendMap ? stage->friendVisitControl(2, {c.controlX, 300}, {40, 20})
                                 : c.kind == 21 ? stage->hudControl(16, {c.controlX, 300}, {40, 20})
                                                : stage->hudControl(3, {c.controlX, 300}, {40, 20});
        const engine::Point target = EffectStage::centre(control);
        fx()->SetEffectActionUI({400, 200}, c.kind, 0, 0, 5, false);
        ASSERT_FALSE(stage->nodes().empty());
        engine::RefPtr<engine::Node> sign(stage->nodes().back());
        engine::LabelAtlas* label = labelOf(sign.get());
        ASSERT_NE(label, nullptr);
        // The number hangs beside the sign's icon, so the width to keep on the screen is the sum
        // of both boxes.
        const float w = sign->boundingBox().size.width + label->boundingBox().size.width;
        const float x = sign->getPosition().x;
        if (c.clampedRight)
            EXPECT_NEAR(x, 800 - w, 1e-3);
        else if (c.clampedLeft)
            EXPECT_NEAR(x, 0, 1e-3);
        else
            EXPECT_NEAR(x, target.x, 1e-3);
        EXPECT_LE(x + w, 800 + 1e-3);
        EXPECT_GE(x, 0);
        ASSERT_TRUE(runsOut());
        // Read after the sign has left the layer, so this is where the drift ended; the reference
        // taken above keeps the node alive.
        EXPECT_NEAR(sign->getPosition().y, target.y + (c.up ? 50 : -50), 1e-3);
    }
}

// An errand sends one icon per unit, unlike the one per 20 of SetEffectActionUI, and stops at 20:
// 25 units give 20 icons, while the gauge still adds the full 25.
TEST_F(FlyOutTest, ErrandFliesOneIconPerUnitUpToTwenty)
{
    engine::Node* gageWnd = engine::Node::create();
    gageWnd->setAnchorPoint({0.5f, 0.5f});
    gageWnd->setPosition(600, 100);
    gageWnd->setContentSize({80, 40});
    // The gauge window sits on the same layer as the effects, so nodes() returns it too. The test
    // has to filter it out and cannot wait with runsOut(), which needs an empty layer.
    stage->controller()->addChild(gageWnd, 0, 5);
    // One list for all the gauge calls, so that their order is checked as well as their values.
    std::vector<std::string> gage;
    auto& g = hudApi().CSNGStorageGageWnd;
    g.getWnd.link([&] { return gageWnd; });
    g.getPreLoad.link([] { return true; });
    g.initGage.link([&](int cap, int count) {
        gage.push_back("init " + std::to_string(cap) + " " + std::to_string(count));
    });
    g.setShow.link([&](bool on) { gage.push_back(on ? "show" : "hide"); });
    g.addShownCount.link([&](float n) { gage.push_back("add " + std::to_string(static_cast<int>(n))); });
    g.NeedleMoveAction.link([&] { gage.push_back("needle"); });
    // Only storage kind 2 has values. If another kind were asked for, the first entry would read
    // "init 0" and the comparison would fail.
    playerApi().CSNGStorageMgr.getStorageMaxCount.link([](int kind) { return kind == 2 ? 100 : 0; });
    playerApi().CSNGStorageMgr.getStorageCount.link([](int kind) { return kind == 2 ? 40 : 0; });

    fx()->SetEffectActionUI_withErrand(nullptr, {300, 200}, 16, 0, 0, 25, 2);
    std::vector<engine::Node*> made;
    for (engine::Node* n : stage->nodes())
        if (n != gageWnd)
            made.push_back(n);
    ASSERT_EQ(made.size(), 21u) << "20 icons and the sign";
    std::vector<engine::RefPtr<engine::Node>> kept(made.begin(), made.end());
    ASSERT_GE(gage.size(), 3u);
    // The storage count of 40 already includes the 25 units gained, so the gauge starts at 40 - 25
    // = 15 and the add call brings it back to 40.
    EXPECT_EQ(gage[0], "init 100 15") << "the gauge shows the count before the gain";
    EXPECT_EQ(gage[1], "show");
    EXPECT_EQ(gage[2], "add 25");
    EXPECT_EQ(gageWnd->getZOrder(), 10000);
    gage.clear();

    std::vector<float> shownAt(20, -1);
    float t = 0;
    // The first icon shows 0.2 s after the call and the twentieth 19 x 0.1 = 1.9 s later; the sign
    // follows 3.4 s after that, at 5.5 s.
    const float signAt = 0.2f + 1.9f + 3.4f;
    while (t < signAt - 0.05f) {
        tick(1);
        t += spritetest::kFrameDt;
        for (int i = 0; i < 20; ++i)
            if (shownAt[i] < 0 && made[i]->isVisible())
                shownAt[i] = t;
    }
    for (int i = 0; i < 20; ++i)
        expectShownAt(shownAt[i], 0.2f + 0.1f * static_cast<float>(i), i);
    EXPECT_TRUE(gage.empty()) << "the needle waits for the sign";
    advance(0.1f);
    EXPECT_EQ(gage, std::vector<std::string>{"needle"});
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(made[i]->getPosition().x, 600, 1e-3) << "into the gauge, anchored at its centre";
    advance(3);
    EXPECT_EQ(stage->nodes(), std::vector<engine::Node*>{gageWnd}) << "only the gauge window stays";
    EXPECT_EQ(fx()->getisEffectIng(), false);
}

// Where the icon flies depends on the storage. Normally it goes to the gauge window, which is
// initialised and shown for it. If the storage window is open it goes to that window's own gauge,
// and the gauge window gets no init or show call, though the needle still moves. Storage kind 0
// has no gauge, so the icon ends at the origin and the needle stays still.
TEST_F(FlyOutTest, StorageFlightShowsTheGaugeAndCarriesItsCaption)
{
    engine::Node* gageWnd = engine::Node::create();
    // Anchored at its top left corner, so its centre is {500 + 40, 200 - 20} = {540, 180}, the
    // target in the table. Aiming at the plain position would miss it.
    gageWnd->setAnchorPoint({0, 1});
    gageWnd->setPosition(500, 200);
    gageWnd->setContentSize({80, 40});
    stage->controller()->addChild(gageWnd, 0, 5);
    engine::Node* storageGage = engine::Node::create();
    storageGage->setAnchorPoint({0.5f, 0.5f});
    storageGage->setPosition(250, 260);
    stage->controller()->addChild(storageGage, 0, 6);
    bool storageWindowShown = false;
    std::vector<std::string> gage;
    auto& g = hudApi().CSNGStorageGageWnd;
    g.getWnd.link([&] { return gageWnd; });
    g.getPreLoad.link([] { return false; });
    g.initGage.link([&](int cap, int count) {
        gage.push_back("init " + std::to_string(cap) + " " + std::to_string(count));
    });
    g.setShow.link([&](bool on) { gage.push_back(on ? "show" : "hide"); });
    g.addShownCount.link([&](float n) { gage.push_back("add " + std::to_string(static_cast<int>(n))); });
    g.NeedleMoveAction.link([&] { gage.push_back("needle"); });
    hudApi().CSNGStroageWnd.isVisible.link([&] { return storageWindowShown; });
    hudApi().CSNGStroageWnd.getGage.link([&] { return storageGage; });
    // Both values depend on the kind, so the init entry shows which kind was asked for: kind 3
    // gives 300 and 30. The count is passed on as it is here, without taking off the amount as the
    // errand does.
    playerApi().CSNGStorageMgr.getStorageMaxCount.link([](int kind) { return kind * 100; });
    playerApi().CSNGStorageMgr.getStorageCount.link([](int kind) { return kind * 10; });
    // Leaves out the two windows, which share the layer with the effects and stay there after the
    // flight.
    const auto effects = [&] {
        std::vector<engine::Node*> out;
        for (engine::Node* n : stage->nodes())
            if (n != gageWnd && n != storageGage)
                out.push_back(n);
        return out;
    };

    const struct {
        int kind, storageKind;
        bool storageWindow;
        std::vector<std::string> gage;
        engine::Point target;
    } cases[] = {
        {16, 3, false, {"init 300 30", "show", "add 4"}, {540, 180}},
        {26, 2, false, {"init 200 20", "show"}, {540, 180}},
        {16, 2, true, {}, {250, 260}},
        {16, 0, false, {}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " storage " << c.storageKind
                                          << (c.storageWindow ? " storage window shown" : ""));
        storageWindowShown = c.storageWindow;
        gage.clear();
        // The previous row may have left the window hidden, so it is shown again; otherwise the
        // check that the effect hides it would prove nothing.
        gageWnd->setVisible(true);
        fx()->SetEffectActionUI_withStorage(nullptr, {300, 200}, c.kind, 0.3f, 0.3f, 4, c.storageKind, false, 1.0f,
                                            "100% %s%n", 71, 200, 62);
        EXPECT_EQ(gage, c.gage);
        if (!c.gage.empty()) {
            EXPECT_FALSE(gageWnd->isVisible()) << "a gauge that was not preloaded is hidden first";
        }
        const std::vector<engine::Node*> made = effects();
        ASSERT_EQ(made.size(), 2u);
        engine::RefPtr<engine::Node> icon(made[0]);
        const engine::LabelTTF* caption = nullptr;
        for (engine::Node* child : icon->getChildren())
            caption = caption ? caption : dynamic_cast<engine::LabelTTF*>(child);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), "100% %s%n") << "a caption is text, never a format";
        EXPECT_EQ(caption->getTag(), CZQEffectAction::kEffectTag);
        EXPECT_EQ(caption->getColor(), (engine::Color3B{71, 200, 62}));
        EXPECT_EQ(caption->getFontName(), "Data/Font/NotoSans-Bold.ttf");
        EXPECT_TRUE(caption->isStrokeEnabled());
        // The init, show and add entries were made during the call itself. Clearing them leaves
        // only what happens in the air.
        gage.clear();
        advance(3.4f + 0.1f);
        EXPECT_EQ(std::count(gage.begin(), gage.end(), "needle"), c.storageKind != 0 ? 1 : 0)
            << "the needle moves when the sign fades in";
        // Waits at most 200 frames. The two windows stay on the layer, so runsOut() would never
        // see it empty.
        for (int i = 0; i < 200 && !effects().empty(); ++i)
            tick(1);
        EXPECT_TRUE(effects().empty());
        EXPECT_NEAR(icon->getPosition().x, c.target.x, 1e-3);
        EXPECT_NEAR(icon->getPosition().y, c.target.y, 1e-3);
    }
}

// Covers what changes the sign. A buff adds two children to the icon, starts it 1 s later and
// moves the number from x 70 to 100. Kind 22 shows the number without the sign's own icon, kind 25
// has no sign at all, and an amount of 0 makes nothing.
TEST_F(FlyOutTest, StorageFlightVariants)
{
    stage->hudControl(124, {600, 460}, {40, 20});
    const struct {
        int kind, storageKind, amount;
        bool buff;
        std::size_t made;   // icon and sign, or only the icon
        float showAt;       // when the icon shows
        bool signIconShows; // the icon copy of the sign becomes opaque
        float labelX;
    } cases[] = {
        {13, 0, 3, false, 2, 0.0f, true, 70},
        {13, 2, 3, true, 2, 1.0f, true, 100},
        {22, 0, 3, false, 2, 0.0f, false, 70},
        {25, 0, 3, false, 1, 0.0f, false, 0},
        {13, 0, 0, false, 0, 0.0f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " storage " << c.storageKind << " amount "
                                          << c.amount << (c.buff ? " buff" : ""));
        fx()->SetEffectActionUI_withStorage(nullptr, {300, 200}, c.kind, 0, 0, c.amount, c.storageKind, c.buff, 1.0f,
                                            nullptr, 255, 255, 255);
        const std::vector<engine::Node*> made = stage->nodes();
        ASSERT_EQ(made.size(), c.made);
        if (c.made == 0)
            continue;
        std::vector<engine::RefPtr<engine::Node>> kept(made.begin(), made.end());
        engine::Node* icon = made[0];
        EXPECT_EQ(icon->getChildrenCount(), c.buff ? 2u : 0u) << "the buff's circle and plus";
        float shown = -1;
        // t is still the time before the tick when it is stored, so an icon that shows on the
        // first frame counts as 0. If it never shows, shown stays -1 and the comparison below
        // fails.
        for (float t = 0; t < 1.5f && shown < 0; t += spritetest::kFrameDt) {
            tick(1);
            if (icon->isVisible())
                shown = t;
        }
        EXPECT_NEAR(shown, c.showAt, spritetest::kFrameDt + 1e-3);
        if (c.made == 2) {
            engine::Node* sign = made[1];
            engine::LabelAtlas* label = labelOf(sign);
            ASSERT_NE(label, nullptr);
            EXPECT_NEAR(label->getPosition().x, c.labelX, 1e-3);
            // Taking off the time already played brings the clock to 0.1 s after the sign is due,
            // at 3.4 s plus the icon's delay. For the buff row that is 4.4 s.
            advance(3.4f + c.showAt - shown + 0.1f);
            EXPECT_EQ(sign->getOpacity() > 0, c.signIconShows);
            EXPECT_GT(label->getOpacity(), 0);
            advance(0.8f);
            EXPECT_EQ(sign->getOpacity() > 0, c.signIconShows) << "a transparent copy stays transparent";
        }
        EXPECT_TRUE(runsOut());
    }
}

// Every way to send a single icon goes through one loop, so the rows show where they differ: the
// target, whether a sign follows and whether the start is jittered. Most targets are centres of
// the four controls above, such as {720, 460} for control 7; {550, 300}, {400, 380} and {750, 450}
// are fixed points, and the origin stands for a kind without a target.
TEST_F(FlyOutTest, OneIconVariantsFlyToTheirTargets)
{
    stage->hudControl(7, {700, 470}, {40, 20});
    stage->hudControl(100, {100, 470}, {40, 20});
    stage->hudControl(16, {200, 470}, {40, 20});
    stage->hudControl(3, {300, 470}, {40, 20});
    const struct {
        const char* name;
        // Only stored here and run inside the loop, so that the seeding comes directly before the
        // effect's own draws.
        std::function<void()> play;
        const char* script;
        engine::Point target;
        bool sign;
        bool jittered;
    } cases[] = {
        {"tour bus", [this] { fx()->SetEffectActionUI_TourBusPoint(nullptr, {300, 200}, 0, 0, 0, 3); },
         "icon_bus_a.spr",
         {550, 300}, true, false},
        {"object 13", [this] { fx()->SetEffectActionUI_Object(nullptr, {300, 200}, 13, 0, 0, 3, 0, 0, 0); },
         "drop_icon.spr", {120, 460}, true, false},
        {"object 15", [this] { fx()->SetEffectActionUI_Object(nullptr, {300, 200}, 15, 0, 0, 3, 0, 0, 0); },
         "drop_icon.spr", {220, 460}, true, false},
        {"object 2", [this] { fx()->SetEffectActionUI_Object(nullptr, {300, 200}, 2, 0, 0, 3, 0, 0, 0); },
         "drop_icon.spr", {0, 0}, true, false},
        {"stamp", [this] { fx()->SetEffectActionUI_Stamp({300, 200}, 0, 0); }, "icon_stamp_a.spr", {720, 460}, false,
         false},
        {"file name",
         [this] { fx()->SetEffectActionUI_withStorage_ForFileName("icon_bus_a.spr", 0, {300, 200}, 27, 0, 0, 0, 0); },
         "icon_bus_a.spr", {400, 380}, true, true},
        {"text icon", [this] { fx()->SetEffect_TextIcon_Ani(nullptr, {300, 200}, 0, 0, 0.2f, "Gold %d", 9, 1, 2, 3); },
         "drop_icon.spr", {320, 460}, true, true},
        // The two storage flights differ in kinds 25 to 27.
        {"storage 25",
         [this] { fx()->SetEffectActionUI_withStorage(nullptr, {300, 200}, 25, 0, 0, 3, 0, false, 1.0f, nullptr, 0, 0, 0); },
         "drop_icon.spr", {750, 450}, false, true},
        {"storage 26",
         [this] { fx()->SetEffectActionUI_withStorage(nullptr, {300, 200}, 26, 0, 0, 3, 0, false, 1.0f, nullptr, 0, 0, 0); },
         "drop_icon.spr", {220, 460}, true, true},
        {"storage 27",
         [this] { fx()->SetEffectActionUI_withStorage(nullptr, {300, 200}, 27, 0, 0, 3, 0, false, 1.0f, nullptr, 0, 0, 0); },
         "drop_icon.spr", {0, 0}, true, true},
        {"file name 25",
         [this] { fx()->SetEffectActionUI_withStorage_ForFileName("icon_bus_a.spr", 0, {300, 200}, 25, 0, 0, 3, 0); },
         "icon_bus_a.spr", {0, 0}, true, true},
        {"file name 26",
         [this] { fx()->SetEffectActionUI_withStorage_ForFileName("icon_bus_a.spr", 0, {300, 200}, 26, 0, 0, 3, 0); },
         "icon_bus_a.spr", {0, 0}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        srand48(3);
        const engine::Point jitter = jitters(3, 1)[0];
        // jitters() has moved the generator on by two numbers; this rewinds it for the effect.
        srand48(3);
        c.play();
        std::vector<engine::Node*> made;
        // Picks sprites by script, which drops extras such as the stamp's spark. The sign is a
        // sprite with the icon's script too, so a flight with a sign gives two matches, the icon
        // first.
        for (engine::Node* n : stage->nodes())
            if (auto* s = dynamic_cast<CZQBaseSprite*>(n); s && s->getSpriteInfo()->scriptName == c.script)
                made.push_back(n);
        ASSERT_EQ(made.size(), c.sign ? 2u : 1u);
        engine::RefPtr<engine::Node> icon(made[0]);
        const engine::Point start{300 + (c.jittered ? jitter.x : 0), 210 + (c.jittered ? jitter.y : 0)};
        EXPECT_NEAR(icon->getPosition().x, start.x, 1e-3);
        EXPECT_NEAR(icon->getPosition().y, start.y, 1e-3);
        ASSERT_TRUE(runsOut());
        EXPECT_NEAR(icon->getPosition().x, c.target.x, 1e-3);
        EXPECT_NEAR(icon->getPosition().y, c.target.y, 1e-3);
    }
}

// The casts to CZQBaseSprite are unchecked and rely on this effect putting nothing but sprites on
// the layer.
TEST_F(FlyOutTest, StampSparksAtItsStartAndEndsWithASparkle)
{
    fx()->SetEffectActionUI_Stamp({300, 200}, 0, 0);
    std::vector<std::string> scripts;
    for (engine::Node* n : stage->nodes())
        scripts.push_back(static_cast<CZQBaseSprite*>(n)->getSpriteInfo()->scriptName);
    EXPECT_EQ(scripts, (std::vector<std::string>{"icon_stamp_a.spr", "acquire_eff.spr"}));
    bool sparkled = false;
    // Looks at the layer after every frame instead of calling runsOut(), because the landing
    // sparkle comes and goes before the layer is empty.
    for (float t = 0; t < 8 && !stage->nodes().empty(); t += spritetest::kFrameDt) {
        tick(1);
        for (engine::Node* n : stage->nodes())
            sparkled |= static_cast<CZQBaseSprite*>(n)->getSpriteInfo()->scriptName == "light_enter_a.spr";
    }
    EXPECT_TRUE(sparkled) << "the landing sparkle";
    EXPECT_TRUE(stage->nodes().empty());
}

TEST_F(FlyOutTest, NumberDownShowsOnlyANegativeSign)
{
    engine::Node* gold = stage->hudControl(3, {300, 470}, {40, 20});
    // Only losses are shown: zero and a gain must leave the layer untouched.
    for (int amount : {0, 5})
        fx()->SetEffect_Number_Down_Action({100, 100}, 0, 0, amount);
    EXPECT_TRUE(stage->nodes().empty());

    for (bool friendMap : {false, true}) {
        stage->friendMap = friendMap;
        fx()->SetEffect_Number_Down_Action({100, 100}, 0, 0, -30);
        ASSERT_EQ(stage->nodes().size(), 1u);
        engine::RefPtr<engine::Node> sign(stage->nodes()[0]);
        ASSERT_NE(labelOf(sign.get()), nullptr);
        EXPECT_EQ(labelOf(sign.get())->getString(), "-30");
        advance(1.4f);
        // Checked 0.1 s before the wait ends, when the sign is already on the layer but still
        // transparent.
        EXPECT_EQ(sign->getOpacity(), 0) << "waits 1.5 s";
        ASSERT_TRUE(runsOut());
        // The sign belongs to control 3, not to the point passed in: the centre is at y = 460, so
        // the drift ends at 410. In a friend's cafe it goes down as well, where the sign of
        // SetEffectActionUI goes up.
        EXPECT_NEAR(sign->getPosition().y, EffectStage::centre(gold).y - 50, 1e-3) << "always downwards";
    }
}

TEST_F(FlyOutTest, SparkPlaysOnceAndGoes)
{
    // A script that cannot be found adds no node, while a null name picks the default sparkle.
    fx()->SetSparkEffect({120, 80}, "no_such_script.spr");
    EXPECT_TRUE(stage->nodes().empty());
    fx()->SetSparkEffect({120, 80}, nullptr);
    ASSERT_EQ(stage->nodes().size(), 1u);
    auto* spark = static_cast<CZQBaseSprite*>(stage->nodes()[0]);
    EXPECT_EQ(spark->getSpriteInfo()->scriptName, "light_enter_a.spr");
    EXPECT_EQ(spark->getPosition(), (engine::Point{120, 80}));
    // Four frames of 0.08 s last 0.32 s, so the spark must still be there after 0.25 s and be gone
    // after 0.40 s.
    advance(0.25f);
    EXPECT_EQ(stage->nodes().size(), 1u) << "four frames of 0.08 s";
    advance(0.15f);
    EXPECT_TRUE(stage->nodes().empty());
}

// An infinite delay would keep its nodes on the layer for good. NaN is tried as well because every
// ordered comparison with it is false, so a plain upper limit would let it through.
TEST_F(FlyOutTest, DelaysThatCouldNeverEndCountAsNone)
{
    engine::Node* parent = engine::Node::create();
    // This node is outside the controller's layer, so runsOut() does not see what the two upward
    // effects add to it. The child count at the end checks them separately.
    stage->controller()->getParent()->addChild(parent);  // a map node beside the controller
    const float never = std::numeric_limits<float>::infinity();
    fx()->SetEffectActionUI({300, 200}, 0, 0, never, 50, false);
    fx()->SetEffect_TextIcon_Ani(nullptr, {300, 200}, 0, 0, never, "x", 3, 0, 0, 0);
    fx()->SetDelayStarEffect({10, 10}, 1, never);
    fx()->SetEffectAction_UpAni(parent, 14, 0, never, 3, nullptr, 0);
    fx()->SetEffectAction_UpAni(parent, {0, 0}, 14, 0, std::nanf(""), 3, nullptr, 5);
    EXPECT_TRUE(runsOut()) << "every effect ends";
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(FlyOutTest, NoControllerMeansNoEffectAndNothingKept)
{
    // Without this link an effect can still create its sprites but has no layer to put them on.
    // The calls must neither crash nor keep a reference to those sprites.
    uiApi().CZQWndControler.addChild.unlink();
    fx()->SetEffectActionUI({300, 200}, 0, 0, 0, 100, false);
    fx()->SetEffectActionUI_withErrand(nullptr, {300, 200}, 0, 0, 0, 5, 0);
    fx()->SetSparkEffect({0, 0}, nullptr);
    EXPECT_TRUE(stage->nodes().empty());
    advance(1);  // the pool takes the sprites that were never added (ASan counts any kept)
}

TEST_F(FlyOutTest, RemovingTheLayerEarlyFreesEverything)
{
    engine::Node* gageWnd = engine::Node::create();
    // Leaves with the rest of the layer below, while the link keeps returning its pointer. A
    // callback that ran late would therefore reach a node that is no longer on the stage.
    stage->controller()->addChild(gageWnd);
    hudApi().CSNGStorageGageWnd.getWnd.link([&] { return gageWnd; });
    fx()->SetEffectActionUI({300, 200}, 0, 0, 0, 100, false);
    fx()->SetEffectActionUI_withStorage(nullptr, {300, 200}, 16, 0, 0, 3, 2, true, 1.0f, "x", 1, 1, 1);
    // Half a second in, icons are still flying and the signs, gauge and needle are still to come,
    // so the removal cuts off pending actions of each sort.
    advance(0.5f);
    // The window controller goes while everything is in the air: no callback may run later.
    stage->controller()->removeAllChildrenWithCleanup(true);
    advance(8);
    EXPECT_TRUE(stage->nodes().empty());
    // The lambda refers to a local variable, so the link is cut before the function returns.
    hudApi().CSNGStorageGageWnd.getWnd.unlink();
}

} // namespace

namespace {

// The item waits 1 s before it shows with a spark and a sound, and the gauge opens at 3.4 s, once
// it has grown. The sign and the needle follow at 4.4 s. The checks stand shortly before and after
// these times.
TEST_F(FlyOutTest, RareItemGrowsIntoTheGaugeWithItsSoundAndSparkle)
{
    // Without an item nothing is made.
    fx()->SetEffectActionUI_RareItem(nullptr, {100, 100});
    EXPECT_TRUE(stage->nodes().empty());

    // The sprite is found in two steps: type 9 leads to the second file, and index 1 there, the
    // item's subtype, names drop_icon.spr. Both files must be written before the categories are
    // read.
    writeResource("Data/Object.xml", tabletest::encipher("<Object><Object_Info Index=\"4\" Type=\"9\" "
                                                         "ObJectFile=\"Data/Obj_M.xml\"/></Object>"));
    writeResource("Data/Obj_M.xml",
                  tabletest::encipher("<Object><Object_Info Index=\"1\" ObJectFile=\"drop_icon.spr\"/></Object>"));
    CZQObjectInfo categories;
    ASSERT_TRUE(categories.ReadScriptInfo("Data/Object.xml"));
    engine::RefPtr<ObjData> item(new ObjData());
    // The RefPtr took its own reference, so the one from new is given back here and the RefPtr is
    // left as sole owner. Without it the item would never be freed.
    item->release();
    item->setType(9);
    item->setSubtype(1);
    item->setSpriteframe(5);
    // The item's inven value is the storage kind: 2 gives the 200 and 20 in the init entry below.
    item->setInven(2);

    engine::Node* gageWnd = engine::Node::create();
    gageWnd->setAnchorPoint({0.5f, 0.5f});
    gageWnd->setPosition(600, 100);
    stage->controller()->addChild(gageWnd, 0, 5);
    std::vector<std::string> gage;
    auto& g = hudApi().CSNGStorageGageWnd;
    g.getWnd.link([&] { return gageWnd; });
    g.getPreLoad.link([] { return true; });
    g.initGage.link([&](int cap, int count) {
        gage.push_back("init " + std::to_string(cap) + " " + std::to_string(count));
    });
    g.setShow.link([&](bool on) { gage.push_back(on ? "show" : "hide"); });
    g.addShownCount.link([&](float n) { gage.push_back("add " + std::to_string(static_cast<int>(n))); });
    g.NeedleMoveAction.link([&] { gage.push_back("needle"); });
    playerApi().CSNGStorageMgr.getStorageMaxCount.link([](int kind) { return kind * 100; });
    playerApi().CSNGStorageMgr.getStorageCount.link([](int kind) { return kind * 10; });
    // Clears the recorded calls, so the count below covers this effect alone.
    engine::AudioEngine::instance().reset();
    const auto effects = [&] {
        std::vector<CZQBaseSprite*> out;
        for (engine::Node* n : stage->nodes())
            if (n != gageWnd)
                out.push_back(static_cast<CZQBaseSprite*>(n));
        return out;
    };

    fx()->SetEffectActionUI_RareItem(item.get(), {100, 100});
    EXPECT_EQ(gage, std::vector<std::string>{"init 200 20"}) << "initialised, not shown yet";
    ASSERT_EQ(effects().size(), 2u);
    engine::RefPtr<CZQBaseSprite> icon(effects()[0]);
    EXPECT_EQ(icon->getSpriteInfo()->scriptName, "drop_icon.spr");
    EXPECT_EQ(icon->getCurFrame(), 5);
    EXPECT_EQ(icon->getPosition(), (engine::Point{100, 100})) << "no jitter";
    EXPECT_EQ(labelOf(effects()[1])->getString(), "+1");

    advance(1.1f);
    EXPECT_TRUE(icon->isVisible());
    bool sparkAtThePoint = false;
    for (CZQBaseSprite* n : effects())
        sparkAtThePoint |=
            n->getSpriteInfo()->scriptName == "acquire_eff.spr" && n->getPosition() == engine::Point{100, 100};
    EXPECT_TRUE(sparkAtThePoint);
    int sounds = 0;
    for (const auto& call : engine::AudioEngine::instance().calls())
        sounds += call.file.find("yarro_win_SE_Sys02.mp3") != std::string::npos;
    EXPECT_EQ(sounds, 1);

    // 1.1 + 2.25 = 3.35 s since the start, just before the gauge is due at 3.4 s. The next step
    // goes to 3.45 s, just past it.
    advance(1.4f + 1.0f - 0.15f);
    EXPECT_EQ(gage.size(), 1u) << "the gauge shows once the item has grown";
    EXPECT_GT(icon->getScaleX(), 1.2f);
    advance(0.1f);
    EXPECT_EQ(gage, (std::vector<std::string>{"init 200 20", "show", "add 1"}));
    advance(1.0f);
    ASSERT_FALSE(gage.empty());
    EXPECT_EQ(gage.back(), "needle") << "with the sign at 4.4 s";
    advance(3);
    EXPECT_TRUE(effects().empty());
    EXPECT_NEAR(icon->getPosition().x, 600, 1e-3);
    EXPECT_NEAR(icon->getPosition().y, 100, 1e-3);

    // Taken off before its sound and sparkle were due: the record they would have used goes with
    // the action (ASan reports it otherwise), and nothing plays later.
    engine::AudioEngine::instance().reset();
    fx()->SetEffectActionUI_RareItem(item.get(), {100, 100});
    advance(0.5f);
    // effects() returns its own list, so taking nodes off the layer does not disturb the loop. At
    // 0.5 s the sound, due at 1 s, has not played yet.
    for (CZQBaseSprite* n : effects())
        n->removeFromParent();
    advance(2);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(engine::AudioEngine::instance().calls().empty());
}

} // namespace

namespace {

// The object is looked up by type, subtype and frame, and its index then decides about the effect.
// 71,1,0 is index 5, which the magic table lists with star_eff01.spr; 71,1,1 is index 6, which it
// does not list; type 0 matches no object. Only the first gets an effect riding on its icon and a
// second copy at the target.
TEST_F(FlyOutTest, MagicObjectEffectRidesAlongAndShowsAgainAtTheSign)
{
    stage->hudControl(100, {100, 470}, {40, 20});
    writeResource("Data/MagicCafeObject.csv",
                  tabletest::encipher(tabletest::crlf("IsAni,IsEffect,ObjectIndex,EffectName\n"
                                                      "0,1,5,star_eff01.spr\n")));
    writeResource("Data/ObjectData.csv",
                  tabletest::encipher(tabletest::crlf("groupname,type,index,subtype,spriteframe,inven,NameIndex,name\n"
                                                      "G,71,5,1,0,0,7003,magic_box\nG,71,6,1,1,0,7004,plain_box\n")));
    CZQObjectTables::DeleteObjTables();
    CZQObjectData objects;
    ASSERT_TRUE(objects.ReadScriptInfo("Data/ObjectData.csv"));
    // The shared pointer now leads to a local variable, so objects has to stay alive while the
    // effects below are played.
    ASSERT_EQ(CZQObjectData::_sm_SharedGameObjData, &objects);

    const struct {
        int type, subtype, frame;
        bool magic;
    } cases[] = {{71, 1, 0, true}, {71, 1, 1, false}, {0, 1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "," << c.subtype << "," << c.frame);
        fx()->SetEffectActionUI_Object(nullptr, {300, 200}, 13, 0, 0, 3, c.type, c.subtype, c.frame);
        const std::vector<engine::Node*> made = stage->nodes();
        ASSERT_EQ(made.size(), c.magic ? 3u : 2u) << "icon, sign and the effect's copy";
        engine::Node* icon = made[0];
        ASSERT_EQ(icon->getChildrenCount(), c.magic ? 1u : 0u);
        if (c.magic) {
            auto* riding = static_cast<CZQBaseSprite*>(icon->getChildren().at(0));
            EXPECT_EQ(riding->getSpriteInfo()->scriptName, "star_eff01.spr");
            EXPECT_EQ(riding->getPosition(), (engine::Point{icon->getContentSize().width / 2, 0}));
            EXPECT_EQ(riding->getZOrder(), 1);
            // Held by reference because its missing parent is checked after the effect has removed
            // it.
            engine::RefPtr<engine::Node> copy(made[2]);
            EXPECT_EQ(static_cast<CZQBaseSprite*>(copy.get())->getSpriteInfo()->scriptName, "star_eff01.spr");
            EXPECT_EQ(copy->getPosition(), (engine::Point{120, 460}));
            // The copy is due at 3.4 s, so it is checked at 3.3 s and 3.5 s. After 5.5 s it must
            // be gone.
            advance(3.3f);
            EXPECT_FALSE(copy->isVisible()) << "waits 3.4 s";
            advance(0.2f);
            EXPECT_TRUE(copy->isVisible());
            EXPECT_GT(copy->getOpacity(), 200);
            advance(2.0f);
            EXPECT_EQ(copy->getParent(), nullptr);
        }
        EXPECT_TRUE(runsOut());
    }
    CZQObjectTables::DeleteObjTables();
}

} // namespace
