// The part sprites a landmark theme builds: which slots, from which script, on which parent, with
// which tag, z-order, anchor and first state; and what is left out when scripts do not load.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "outside/LandmarkGround.h"

namespace {

using engine::Point;

// Slots count from 0, so -1 can never be one. The theme test turns it into the landmark itself and
// passes every other parent value to getPart.
constexpr int kOnLandmark = -1;
constexpr Point kCentre{0.5f, 0.5f};
// Anchors are fractions of the sprite's size, so this is the middle of the bottom edge: a part
// anchored here stands on its position, and grows upwards when scaled.
constexpr Point kBottom{0.5f, 0};

// A run of slots made alike, from `first` to `last`.
struct Parts {
    // Both ends are included; a single part has first equal to last.
    int first;
    int last;
    // The theme test appends "0001.png" to this and compares it with the displayed frame, so
    // "event_lamp_a" stands for "event_lamp_a0001.png". MissingCase::script differs: it is the
    // whole file name with ".spr".
    std::string script;  // stem of the frame names
    // The parent is a slot number of the same theme. A part whose parent slot stays empty is not
    // made either, which the missing-script cases rely on.
    int parent = kOnLandmark;
    // A given value is the final z-order and is not added to the base. In theme 7 slot 1 has z -1,
    // while slot 2, with none given, is expected at 13000 + 2 = 13002. The tag stays base + slot
    // in both cases.
    std::optional<int> z{};  // base + slot when not given
    Point anchor = kCentre;
    // This is separate from opacity: a part with opacity 0 and hidden false is expected to be
    // visible but fully transparent.
    bool hidden = false;
    int opacity = 255;
    Point scale{1, 1};
    // In degrees. It is checked twice, as the sprite's rotation and as the home rotation the
    // landmark stores for the slot.
    float rotation = 0;
    // Not checked for a wanderer, whose flip follows its direction of travel.
    bool mirrored = false;
    float frameScale = 1;  // the scale every animation frame carries
    // True means an animation exists and already has this part as its target, not just that the
    // frames are loaded.
    bool animated = false;
    // A wanderer sets off at once and faces the way it goes.
    bool wanders = false;
};

// The full expected layout of one subtype. The runs must stay in ascending slot order, because the
// tests unroll them into a list and compare it as a whole with the filled slots.
struct Theme {
    int subtype;
    // Added to the slot to give the tag. It does not identify a theme: subtypes 2 and 9 share
    // 10700.
    int base;
    std::vector<Parts> parts;
};

// Builds the layout shared by subtypes 2 and 9: fifteen lamps in slots 0 to 14, then three boxes
// of four parts each in slots 15 to 26, 27 parts in all. Only the gift scripts vary between
// callers.
std::vector<Parts> lampsAndGifts(const char* left, const char* middle, const char* right)
{
    // Designated initialisers must follow the order in which Parts declares its fields, here and
    // in every row below; moving a field in the struct stops the rows that use it from compiling.
    std::vector<Parts> parts{{.first = 0, .last = 14, .script = "event_lamp_a"}};
    // Read in step with boxes: the left gift goes with box "b", the middle one with "a", the right
    // one with "c". Reordering one array alone would pair gifts with the wrong boxes.
    const char* const gifts[] = {left, middle, right};
    const char* const boxes[] = {"b", "a", "c"};
    for (int box = 0; box < 3; ++box) {
        // Four slots per box: box 0 starts at 15, box 1 at 19, box 2 at 23, whose last part is
        // then slot 26.
        const int slot = 15 + 4 * box;
        const std::string steel = std::string("event_giftbox_") + boxes[box];
        parts.push_back({.first = slot, .last = slot, .script = steel + "a_steel", .anchor = kBottom});
        // The gift's slot lies between the box's "a" piece and its "d" piece, and with no z of its
        // own its z-order does too. It starts hidden, unlike the box pieces.
        parts.push_back({.first = slot + 1, .last = slot + 1, .script = gifts[box], .anchor = kBottom, .hidden = true});
        parts.push_back({.first = slot + 2, .last = slot + 2, .script = steel + "d_steel", .anchor = kBottom});
        parts.push_back({.first = slot + 3, .last = slot + 3, .script = steel + "b_steel", .anchor = kBottom});
    }
    return parts;
}

std::vector<Parts> sweets()
{
    std::vector<Parts> parts;
    // Ten lamps with a script each, "event04_lamp_a" in slot 0 up to "event04_lamp_j" in slot 9.
    // The cast is needed because 'a' + k is an int, which cannot be appended to a string.
    for (int k = 0; k < 10; ++k)
        parts.push_back({.first = k, .last = k, .script = std::string("event04_lamp_") + static_cast<char>('a' + k), .opacity = 0});
    parts.push_back({.first = 10, .last = 11, .script = "event04_choco_b", .hidden = true});
    parts.push_back({.first = 12, .last = 13, .script = "event04_choco_a", .hidden = true});
    parts.push_back({.first = 14, .last = 14, .script = "event04_pet_lorp", .anchor = {0.87f, 0}});
    parts.push_back({.first = 15, .last = 15, .script = "event04_pet_regen", .anchor = {0.87f, 0}});
    return parts;
}

// The table serves both the per-theme test and the missing-script test, so a changed row moves the
// expectations of both. Each subtype may appear once only: the missing-script test collects slots
// from every row that matches, and the generated test names are made from the subtype.
std::vector<Theme> themes()
{
    return {
        {2, 10700, lampsAndGifts("event_gift_b", "event_gift_a", "event_gift_c")},
        {9, 10700, lampsAndGifts("event_gift_e", "event_gift_d", "event_gift_f")},
        {3, 10800,
         {
             {.first = 0, .last = 0, .script = "event03_cape", .animated = true},
             {.first = 1, .last = 3, .script = "event03_lamp_b", .anchor = {0.5f, 0.05f}, .scale = {0, 0}},
             {.first = 4, .last = 11, .script = "event03_lamp_c", .anchor = kBottom, .hidden = true},
             {.first = 12, .last = 17, .script = "event03_lamp_a", .hidden = true},
             {.first = 18, .last = 23, .script = "event03_lamp_a", .hidden = true, .mirrored = true},
         }},
        {4, 10900, sweets()},
        {5, 11000,
         {
             {.first = 0, .last = 0, .script = "eff_egg_broken_back", .anchor = kBottom},
             {.first = 1, .last = 1, .script = "eff_egg_rabbit_a", .anchor = kBottom},
             {.first = 2, .last = 2, .script = "eff_egg_broken_front", .anchor = kBottom},
             {.first = 3, .last = 3, .script = "eff_egg_close", .anchor = kBottom},
             {.first = 4, .last = 4, .script = "eff_egg_zb", .anchor = kBottom, .rotation = -20},
             {.first = 5, .last = 5, .script = "eff_egg_za", .anchor = kBottom, .rotation = 9},
             {.first = 6, .last = 6, .script = "eff_egg_zd", .anchor = kBottom, .rotation = 30},
             {.first = 7, .last = 7, .script = "eff_egg_zc", .anchor = kBottom, .rotation = 15},
             {.first = 8, .last = 8, .script = "eff_egg_zb", .anchor = kBottom, .rotation = -13},
             {.first = 9, .last = 9, .script = "eff_egg_crack_a", .parent = 3, .opacity = 0},
             {.first = 10, .last = 10, .script = "eff_egg_crack_a", .parent = 3, .opacity = 0, .mirrored = true},
             {.first = 11, .last = 11, .script = "eff_egg_broken_cap"},
         }},
        {6, 12000,
         {
             {.first = 0, .last = 0, .script = "tebear0101_stay04f_a"},
             {.first = 1, .last = 1, .script = "tebear0101_stone"},
             // Its frames carry the doubled scale, and the frame it shows sets the sprite's.
             {.first = 2, .last = 2, .script = "care_rest_ani", .parent = 0, .scale = {2, 2}, .frameScale = 2, .animated = true},
             {.first = 3, .last = 3, .script = "tebear0101_arm_a", .parent = 0, .anchor = {0.5f, 1}, .hidden = true},
             {.first = 4, .last = 4, .script = "tebear0101_head_a", .parent = 0, .anchor = {0.71f, 0.23f}, .hidden = true},
             {.first = 5, .last = 5, .script = "tebear0101_arm_c", .parent = 0, .anchor = {0.66f, 0.39f}, .hidden = true},
             {.first = 6, .last = 6, .script = "tebear0101_flower_a", .parent = 5, .z = -1, .hidden = true},
             {.first = 7, .last = 7, .script = "tebear0101_flower_b", .parent = 5, .z = -2, .hidden = true},
             {.first = 8, .last = 9, .script = "eff_petgacha_heart", .parent = 0, .opacity = 0, .scale = {1.5f, 1.5f}},
             {.first = 10, .last = 10, .script = "eff_butterfly_a", .animated = true, .wanders = true},
             {.first = 11, .last = 11, .script = "eff_butterfly_b", .animated = true, .wanders = true},
             {.first = 12, .last = 12, .script = "eff_butterfly_c", .animated = true, .wanders = true},
             {.first = 13, .last = 19, .script = "tebear0101_flower_lt", .parent = 7, .opacity = 0, .scale = {0.5f, 0.5f}},
         }},
        {7, 13000,
         {
             {.first = 0, .last = 0, .script = "eff_event08_object_a"},
             {.first = 1, .last = 1, .script = "eff_event08_planetglow", .parent = 0, .z = -1, .opacity = 150, .scale = {2, 2}},
             {.first = 2, .last = 2, .script = "eff_event08_telescope_a", .parent = 0},
             {.first = 3, .last = 3, .script = "eff_event08_prince_a", .parent = 0},
             {.first = 4, .last = 4, .script = "eff_event08_prince_head", .parent = 0, .anchor = {0.5f, 0.086f}},
             {.first = 5, .last = 5, .script = "eff_event08_prince_eye", .parent = 4},
             {.first = 6, .last = 6, .script = "eff_event08_prince_arm_lefta", .parent = 0, .anchor = {0.41f, 0.625f}},
             {.first = 7, .last = 7, .script = "eff_event08_prince_arm_leftb", .parent = 6, .anchor = {0.73f, 0.54f}},
             {.first = 8, .last = 8, .script = "eff_event08_fenfox_a", .parent = 0, .animated = true},
             {.first = 9, .last = 9, .script = "eff_event08__baloon_a", .parent = 0, .anchor = {0, 0}, .opacity = 0, .scale = {0, 0}},
             {.first = 10, .last = 10, .script = "eff_event08_telescope_b", .parent = 0, .anchor = {0.626f, 0.374f}},
             {.first = 11, .last = 22, .script = "eff_event08_lt", .opacity = 0},
         }},
        {8, 14000,
         {
             {.first = 0, .last = 0, .script = "eff_event09_pumpkin_down", .anchor = {0.5f, 0.3f}},
             {.first = 1, .last = 1, .script = "eff_event09_pumpkin_body", .z = 14501, .anchor = {0.5f, 0.15f}},
             {.first = 2, .last = 2, .script = "eff_event09_pumpkin_eye_a", .parent = 1, .scale = {2.5f, 2.5f}, .frameScale = 2.5f},
             {.first = 3, .last = 3, .script = "eff_event09_pumpkin_wing_flyb", .parent = 1, .z = -2, .scale = {2, 2}, .frameScale = 2},
             {.first = 4, .last = 4, .script = "eff_event09_pumpkin_wing_flyf", .parent = 1, .scale = {2, 2}, .frameScale = 2},
             {.first = 5, .last = 5, .script = "eff_event09_breath", .parent = 1, .hidden = true, .scale = {2.5f, 2.5f}, .frameScale = 2.5f},
             {.first = 6, .last = 6, .script = "eff_event09_bubble", .parent = 1, .hidden = true, .scale = {2.5f, 2.5f}, .frameScale = 2.5f},
             {.first = 7, .last = 7, .script = "eff_event09_sweat", .parent = 1, .scale = {2.5f, 2.5f}, .frameScale = 2.5f},
             {.first = 8, .last = 8, .script = "eff_event09_obj_a", .z = -2, .anchor = {0.5f, 0.25f}},
             {.first = 9, .last = 9, .script = "eff_event09_obj_a", .anchor = {0.5f, 0.25f}, .scale = {0.8f, 0.8f}},
             {.first = 10, .last = 10, .script = "eff_event09_obj_b", .anchor = {0.5f, 0.3f}},
             {.first = 11, .last = 11, .script = "eff_event09_obj_d", .anchor = {0.5f, 0.25f}},
             {.first = 12, .last = 12, .script = "eff_event09_obj_c", .anchor = {0.5f, 0.25f}},
             {.first = 13, .last = 13, .script = "eff_event09_obj_c", .anchor = {0.5f, 0.3f}, .mirrored = true},
             {.first = 14, .last = 14, .script = "eff_event09_obj_a", .anchor = {0.5f, 0.3f}, .mirrored = true},
             {.first = 15, .last = 15, .script = "eff_event09_obj_f", .z = 14515, .wanders = true},
             {.first = 16, .last = 16, .script = "eff_event09_obj_f", .z = 14516, .wanders = true},
             {.first = 17, .last = 17, .script = "eff_event09_obj_d", .anchor = {0.5f, 0.25f}, .mirrored = true},
         }},
    };
}

// Adds two tools to the landmark fixture: partsOnly shows a theme as it is first built, and
// withoutScripts decides which scripts can load. The second has to run before the landmark is
// built, since the parts read their scripts while they are being made.
class LandmarkPartsTest : public landmarktest::LandmarkTest {
protected:
    // A landmark of a table subtype with only its parts built, as its Create builds them: no
    // cycle started and no tick, so what the test sees is the first state.
    engine::RefPtr<CSNGCatInnerLandMarkObj> partsOnly(int subtype)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // The RefPtr holds its own reference, so the one from new is dropped here and info remains
        // the owner.
        info->release();
        info->setObjsId(static_cast<uint32_t>(CSNGCatInnerLandMarkObj::kPlotId));
        info->setObjType(74);
        info->setObjSubType(subtype);
        info->setFileName("landmark_stage.spr");
        auto* made = new CSNGCatInnerLandMarkObj();
        // The creator's reference goes to the pool and the RefPtr below takes one of its own, so
        // the landmark lives as long as the test holds it and an early return leaks nothing.
        made->handCreatorReferenceToPool();
        engine::RefPtr<CSNGCatInnerLandMarkObj> l(made);
        // The order matters: init comes first, and CreateInnerObj brings in the subtype that the
        // parts are chosen by. A failure of either gives an empty pointer, which callers assert
        // on.
        if (!l->init() || !l->CreateInnerObj(info.get()))
            return {};
        l->Create_LandMarkEffect();
        return l;
    }

    // The sprite registry and read cache anew, with these scripts filed under a pack that is not
    // there (so they do not load) and, unless told otherwise, the Effect pack read again.
    void withoutScripts(const std::vector<std::string>& missing, bool readEffectPack = true)
    {
        // The old registry is let go before the new one is made, and the assert below confirms
        // that the new one is what getInstance hands out. Otherwise the names would be filed where
        // no sprite looks them up.
        registry.reset();
        // Without this, a script read by an earlier test could still come from the cache and the
        // part would appear although its pack is absent.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        registry->release();
        ASSERT_EQ(CZQLoadingSpriteMemMgr::getInstance(), registry.get());
        // These names are filed before the Effect pack is read, so that the pack finds them
        // already taken; the test depends on the earlier entry holding.
        for (const std::string& name : missing)
            registry->AddPackerMem("Data/Pack/NotShipped.Pack", name);
        // When this is skipped, none of the Effect pack's scripts is registered, which is how the
        // bare-landmark test does without all of them at once.
        if (readEffectPack)
            CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    }
};

// GoogleTest finds this by the argument's type and uses it to describe the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Theme& theme, std::ostream* os) { *os << "subtype " << theme.subtype; }

class LandmarkThemeParts : public LandmarkPartsTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(LandmarkThemeParts, EachSlotHoldsItsPartAsTheArtLayoutWants)
{
    const Theme& theme = GetParam();
    engine::RefPtr<CSNGCatInnerLandMarkObj> l = partsOnly(theme.subtype);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getThemeSubtype(), theme.subtype);

    std::vector<int> expected;
    for (const Parts& run : theme.parts)
        for (int slot = run.first; slot <= run.last; ++slot)
            expected.push_back(slot);
    // Comparing the whole list catches an extra part as well as a missing one; the loop below
    // looks only at slots the table names.
    EXPECT_EQ(filledSlots(l.get()), expected);

    for (const Parts& run : theme.parts)
        for (int slot = run.first; slot <= run.last; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " " + run.script);
            CZQBaseSprite* part = l->getPart(slot);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->getDisplayFrameName(), run.script + "0001.png") << "its script, at its first frame";
            // The parent is looked up by slot in the same landmark, so a part attached to the
            // right kind of sprite on the wrong slot still fails.
            const engine::Node* parent = run.parent == kOnLandmark ? l.get() : l->getPart(run.parent);
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(part->getParent(), parent);
            EXPECT_EQ(part->getTag(), theme.base + slot);
            // For example, the pumpkin body in slot 1 has tag 14001 but z-order 14501, while its
            // eye in slot 2 has 14002 for both.
            EXPECT_EQ(part->getZOrder(), run.z.value_or(theme.base + slot));
            EXPECT_FLOAT_EQ(part->getAnchorPoint().x, run.anchor.x);
            EXPECT_FLOAT_EQ(part->getAnchorPoint().y, run.anchor.y);
            EXPECT_EQ(part->isVisible(), !run.hidden);
            EXPECT_EQ(part->getOpacity(), run.opacity);
            EXPECT_FLOAT_EQ(part->getScaleX(), run.scale.x);
            EXPECT_FLOAT_EQ(part->getScaleY(), run.scale.y);
            EXPECT_FLOAT_EQ(part->getRotation(), run.rotation);
            // The direction of a wanderer's first move is random, so its flip has no fixed
            // expected value.
            if (!run.wanders) {
                EXPECT_EQ(part->isFlipX(), run.mirrored);
            }
            for (const SpriteFrameEx* frame : part->getAniFrames()) {
                EXPECT_FLOAT_EQ(frame->getScale().x, run.frameScale);
                EXPECT_FLOAT_EQ(frame->getScale().y, run.frameScale);
            }
            // The null check comes first, so a part without an animation counts as not animated.
            const AnimateEx* animation = part->getAnimation();
            EXPECT_EQ(animation && animation->getTarget() == part, run.animated) << "frame animation started";
            // The choreography puts parts back where and as they were made.
            EXPECT_EQ(l->getPartHome(slot), part->getPosition());
            EXPECT_FLOAT_EQ(l->getPartHomeRotation(slot), run.rotation);
        }
}

INSTANTIATE_TEST_SUITE_P(Themes, LandmarkThemeParts, ::testing::ValuesIn(themes()),
                         [](const ::testing::TestParamInfo<Theme>& p) { return "Subtype" + std::to_string(p.param.subtype); });

// Compares text dumps of both landmarks after rewriting subtype 9's gift names to those of subtype
// 2, so any other difference, in whatever the dump covers, shows up as an unequal line.
TEST_F(LandmarkPartsTest, TheGiftThemesDifferOnlyInTheirThreeGifts)
{
    engine::RefPtr<CSNGCatInnerLandMarkObj> two = partsOnly(2);
    engine::RefPtr<CSNGCatInnerLandMarkObj> nine = partsOnly(9);
    ASSERT_TRUE(two && nine);
    std::vector<std::string> twoLines = dumpOf(two.get());
    std::vector<std::string> nineLines = dumpOf(nine.get());
    ASSERT_EQ(twoLines.size(), 28u) << "the landmark and its 27 parts";
    ASSERT_EQ(nineLines.size(), twoLines.size());
    int swapped = 0;
    // The first line is the landmark itself, whose record differs.
    for (std::size_t i = 1; i < nineLines.size(); ++i) {
        // The replacements a, b and c are never search names themselves, so no pair can rewrite
        // another's result.
        for (const auto& [mine, theirs] : {std::pair{"event_gift_d", "event_gift_a"}, std::pair{"event_gift_e", "event_gift_b"},
                                           std::pair{"event_gift_f", "event_gift_c"}})
            if (const std::size_t at = nineLines[i].find(mine); at != std::string::npos) {
                nineLines[i].replace(at, std::string(mine).size(), theirs);
                ++swapped;
            }
        EXPECT_EQ(nineLines[i], twoLines[i]);
    }
    // Guards against an empty success: if both themes used the same gifts, every line would match
    // with nothing swapped.
    EXPECT_EQ(swapped, 3);
}

TEST_F(LandmarkPartsTest, TheCapeThemeStartsItsClockPastItsCycle)
{
    engine::RefPtr<CSNGCatInnerLandMarkObj> cape = partsOnly(3);
    ASSERT_TRUE(cape);
    // No tick has run, so the 60 is set while the parts are built. The sweets theme below is the
    // contrast, starting at 0.
    EXPECT_FLOAT_EQ(cape->getChangeTime(), 60);
    engine::RefPtr<CSNGCatInnerLandMarkObj> sweets = partsOnly(4);
    ASSERT_TRUE(sweets);
    EXPECT_FLOAT_EQ(sweets->getChangeTime(), 0);
}

TEST_F(LandmarkPartsTest, ThePrinceGlowStartsRising)
{
    engine::RefPtr<CSNGCatInnerLandMarkObj> prince = partsOnly(7);
    ASSERT_TRUE(prince);
    EXPECT_TRUE(prince->getGlowRising());
}

TEST_F(LandmarkPartsTest, SubtypesWithoutAThemeMakeNoParts)
{
    // Supplies object rows for subtypes 0 and 10, which the loop builds along with 1.
    addRows(74, {0, 10}, "Data/Object_LandMark.xml");
    // A fatal assertion inside a helper ends only that helper, so the test has to stop itself.
    if (HasFatalFailure())
        return;
    for (int subtype : {0, 1, 10}) {
        SCOPED_TRACE("subtype " + std::to_string(subtype));
        engine::RefPtr<CSNGCatInnerLandMarkObj> l = partsOnly(subtype);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->getThemeSubtype(), subtype);
        EXPECT_TRUE(filledSlots(l.get()).empty());
        EXPECT_TRUE(l->getChildren().empty());
        EXPECT_FLOAT_EQ(l->getChangeTime(), 0);
    }
}

// The animations some parts are made with.
TEST_F(LandmarkPartsTest, TheFlyersSquashAndThePlanetBobs)
{
    engine::RefPtr<CSNGCatInnerLandMarkObj> pumpkin = partsOnly(8);
    engine::RefPtr<CSNGCatInnerLandMarkObj> prince = partsOnly(7);
    ASSERT_TRUE(pumpkin && prince);
    // partsOnly leaves both without a parent; they join the scene so that stepping it advances the
    // animations of their parts.
    scene->addChild(pumpkin.get());
    scene->addChild(prince.get());
    // Taken before any time passes, as the fixed point that the bob is measured from.
    const Point planetHome = prince->getPartHome(0);
    // Their first frame sees no time pass.
    step(1);
    constexpr float kScaleTolerance = 1e-3f;
    constexpr float kMoveTolerance = 1e-2f;

    const auto squash = [&](float x, float y) {
        for (int slot : {15, 16}) {
            EXPECT_NEAR(pumpkin->getPart(slot)->getScaleX(), x, kScaleTolerance) << slot;
            EXPECT_NEAR(pumpkin->getPart(slot)->getScaleY(), y, kScaleTolerance) << slot;
        }
    };
    // The squash takes 0.3 s each way: narrow and tall at 0.3 s, back to normal at 0.6 s, narrow
    // again at 0.9 s, which shows that it repeats.
    run(0.3f);
    squash(0.9f, 1.1f);
    run(0.3f);
    squash(1, 1);
    run(0.3f);
    squash(0.9f, 1.1f);

    // The squash checks have used 0.9 s, so this brings the clock to 2.5 s, the top of the
    // planet's rise of 50. It is home again at 5 s, and at 6.25 s, half way through the next rise,
    // it stands at 25.
    run(2.5f - 0.9f);
    EXPECT_NEAR(prince->getPart(0)->getPosition().y, planetHome.y + 50, kMoveTolerance);
    EXPECT_NEAR(prince->getPart(0)->getPosition().x, planetHome.x, 1e-3f);
    run(2.5f);
    EXPECT_NEAR(prince->getPart(0)->getPosition().y, planetHome.y, kMoveTolerance);
    run(1.25f);
    EXPECT_NEAR(prince->getPart(0)->getPosition().y, planetHome.y + 25, kMoveTolerance) << "and up again";
}

// A script that does not load leaves its slot empty, and the parts that hang on it are not made;
// the others keep their own slots and tags.
struct MissingCase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits only.
    const char* name;
    int subtype;
    // Repeats the theme's base from the table and has to agree with it.
    int base;
    std::string script;
    // Lists the script's own slots and those of every part below them, however deep.
    std::vector<int> empty;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.script; }

class LandmarkMissingScript : public LandmarkPartsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LandmarkMissingScript, LeavesItsSlotAndItsChildrenEmpty)
{
    const MissingCase& c = GetParam();
    withoutScripts({c.script});
    engine::RefPtr<CSNGCatInnerLandMarkObj> l = partsOnly(c.subtype);
    ASSERT_TRUE(l);
    std::vector<int> expected;
    // Expected is the theme's full layout less the slots listed as empty. The order of the listed
    // slots does not matter, as they are searched one by one.
    for (const Theme& theme : themes())
        if (theme.subtype == c.subtype)
            for (const Parts& run : theme.parts)
                for (int slot = run.first; slot <= run.last; ++slot)
                    if (std::find(c.empty.begin(), c.empty.end(), slot) == c.empty.end())
                        expected.push_back(slot);
    // Catches a case whose subtype is not in the table; an empty expectation would otherwise match
    // a landmark that built nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(filledSlots(l.get()), expected);
    // Later parts do not close up over a gap: with the egg's slot 3 empty, slot 4 still has tag
    // 11004.
    for (int slot : expected)
        EXPECT_EQ(l->getPart(slot)->getTag(), c.base + slot) << slot;
}

// Adds first to last, both included, to the slots in more and sorts the result, so calls can be
// nested: slots(2, 9, slots(13, 19, {0})) gives 0, 2 to 9 and 13 to 19. Duplicates are kept.
std::vector<int> slots(int first, int last, std::vector<int> more = {})
{
    for (int s = first; s <= last; ++s)
        more.push_back(s);
    std::sort(more.begin(), more.end());
    return more;
}

// The lists follow the parent links in the table. Without the bear's body, slots 2 to 5, 8 and 9
// go with slot 0, then 6 and 7 with slot 5, then 13 to 19 with slot 7; only the stone in slot 1
// and the butterflies in 10 to 12 remain. Without the planet, only the sparkles in 11 to 22 are
// left.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LandmarkMissingScript,
    ::testing::Values(MissingCase{"Lamps", 2, 10700, "event_lamp_a.spr", slots(0, 14)},
                      MissingCase{"Egg", 5, 11000, "eff_egg_close.spr", {3, 9, 10}},
                      MissingCase{"BearBody", 6, 12000, "tebear0101_stay04f_a.spr", slots(2, 9, slots(13, 19, {0}))},
                      MissingCase{"BearFlowerB", 6, 12000, "tebear0101_flower_b.spr", slots(13, 19, {7})},
                      MissingCase{"PrinceHead", 7, 13000, "eff_event08_prince_head.spr", {4, 5}},
                      MissingCase{"Planet", 7, 13000, "eff_event08_object_a.spr", slots(0, 10)},
                      MissingCase{"PumpkinBody", 8, 14000, "eff_event09_pumpkin_body.spr", slots(1, 7)}),
    [](const ::testing::TestParamInfo<MissingCase>& p) { return std::string(p.param.name); });

// Uses a landmark in play rather than partsOnly, because the point is that the running
// choreography copes with a theme that has no parts.
TEST_F(LandmarkPartsTest, WithNoScriptTheLandmarkStandsBareAndPlays)
{
    withoutScripts({}, false);
    for (int subtype = CSNGCatInnerLandMarkObj::kFirstTheme; subtype <= CSNGCatInnerLandMarkObj::kLastTheme; ++subtype) {
        SCOPED_TRACE("subtype " + std::to_string(subtype));
        CSNGCatInnerLandMarkObj* l = landmark(subtype);
        ASSERT_NE(l, nullptr) << "the landmark's own sprite comes from the object pack";
        EXPECT_GT(l->getContentSize().width, 0);
        EXPECT_TRUE(filledSlots(l).empty());
        l->fnLandMarkFavorBalloon(true);
        // The balloon is requested outright, so a null result means that it could not be made, not
        // that nobody asked for it.
        EXPECT_EQ(l->getFavorBalloon(), nullptr);
        // Every step of the choreography skips the empty slots.
        run(30);
        EXPECT_TRUE(filledSlots(l).empty());
        EXPECT_EQ(l->getParent(), ownLayer);
        // Every subtype is created under the same plot id, so this one must go before the next is
        // made. The pointer l is not used after this.
        mgr->removeObject(CSNGCatInnerLandMarkObj::kPlotId);
    }
}

} // namespace
