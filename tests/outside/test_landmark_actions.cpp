// One cycle of the lamp themes' gift boxes, the cape and lamps, and the sweets, played frame by
// frame. The loading flag stays down, so the tick leaves the clock alone and each test starts the
// cycles itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LandmarkGround.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSpriteReadMgr.h"

namespace {

using engine::Point;
using landmarktest::kDt;

// One tolerance serves scales, degrees and positions alike. It absorbs float error from stepping
// frames and is far smaller than the distances and turns checked below.
constexpr float kNear = 0.01f;

// Time in these tests is absolute within a cycle: startCycle sets the frame count to zero and
// until moves forward to a moment measured from there. A test may therefore list its moments
// straight from the timeline, as long as they ascend until the next startCycle.
class LandmarkActions : public landmarktest::LandmarkTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the flag is cleared after it so that its own
        // set-up cannot leave the flag raised.
        LandmarkTest::SetUp();
        loaded = false;
    }

    // Starts a cycle now and counts its time from here.
    void startCycle(CSNGCatInnerLandMarkObj* l)
    {
        l->Make_LandMark_Action();
        frames = 0;
    }

    // Steps frames until `t` seconds of the cycle have gone.
    void until(float t)
    {
        // The target is worked out from the cycle's start and not from the previous moment, so
        // rounding errors do not add up over a long list. Rounding to the nearest frame also keeps
        // a quotient such as 59.9999 from losing a frame.
        const int target = static_cast<int>(std::lround(t / kDt));
        // Asking for the current moment again is allowed and steps zero frames. An earlier moment
        // is refused, because a negative step cannot rewind the actions.
        ASSERT_GE(target, frames) << "moments must come in order";
        step(target - frames);
        frames = target;
    }

    // Registers every packed script again except `missing`, which then fail to load as a script
    // missing from the pack would.
    void withoutScripts(const std::set<std::string>& missing)
    {
        // Pack and script names are copied into strings first, so that the second loop does not
        // walk the pack table while the registry is being replaced and filled again.
        std::vector<std::pair<std::string, std::string>> kept;
        for (const auto& [pack, records] : CZQSpriteReadMgr::SpriteReadMgr()->packs())
            for (const auto& [name, record] : records)
                if (!missing.contains(std::string(name)))
                    kept.emplace_back(pack, name);
        // The old registry is let go before the new one is constructed, so the two are not both
        // held by the fixture. The assertion below then confirms that the shared instance is the
        // new one.
        registry.reset();
        registry = new CZQLoadingSpriteMemMgr();
        // The registry is used after this release, so it gives up just the reference that came
        // with new; the fixture's holder keeps the object alive.
        registry->release();
        ASSERT_EQ(CZQLoadingSpriteMemMgr::getInstance(), registry.get());
        for (const auto& [pack, name] : kept)
            registry->AddPackerMem(pack, name);
    }

    // The frame a part shows, as the scene dump names it.
    static std::string frameOf(const CZQBaseSprite* part)
    {
        // The frame is read out of the sprite's text description, so the tests see the same name
        // as a dump does. A part without a frame attribute gives an empty string.
        std::string text;
        part->describe(text);
        const std::size_t from = text.find("frame=\"");
        if (from == std::string::npos)
            return {};
        // Seven is the length of the searched text, frame=" with its opening quote. For
        // frame="event03_cape0001.png" the cut starts at the e of event03 and ends before the
        // closing quote.
        const std::size_t begin = from + 7;
        return text.substr(begin, text.find('"', begin) - begin);
    }

    // Frames stepped since the cycle's start. Whatever starts a cycle must set it to zero, or
    // until would aim at the wrong frame.
    int frames = 0;
};

// ---------------------------------------------------------------------------------------------
// Gift boxes of the lamp themes

struct Box {
    const char* name;
    // The four pieces sit in consecutive slots from here, so checkBox finds them at first + 0 to
    // first + 3.
    int first;  // base, gift, front, lid
    // Seconds from the cycle's start to this box's own start; the moments in kBoxMoments are added
    // to it.
    float start;
    // Horizontal offset of the opened lid from the home of the base, not from the lid's own home.
    float side;
    // Final lid rotation in degrees. Its sign gives the direction of opening, which checkBox uses
    // to test all boxes with one set of bounds.
    float lidTurn;
};
// The middle box holds slots 19 to 22 and opens first, although the left box has the lower slots
// 15 to 18. The right box takes 23 to 26, and the starts lie four seconds apart.
constexpr Box kMiddle{"middle", 19, 0, -10, -90};
constexpr Box kLeft{"left", 15, 4, -10, -90};
constexpr Box kRight{"right", 23, 8, 10, 90};

// Closed and ClosedAgain are kept apart because the second also demands that the gift is back at
// its starting pose and that no piece has an action running.
enum class BoxPhase { Closed, Jiggling, GiftRising, LidAside, ClosedAgain };
struct BoxMoment {
    // A negative value looks at a box before its turn. The left box at 4 s is checked as closed at
    // 3.8 s; for the middle box the same entry would fall at -0.2 s, so playBoxes drops it.
    float after;  // seconds after the box's start
    BoxPhase phase;
    const char* name;
};
constexpr BoxMoment kBoxMoments[] = {
    {-0.2f, BoxPhase::Closed, "closed"},
    {0.15f, BoxPhase::Jiggling, "jiggling"},
    {2.6f, BoxPhase::GiftRising, "gift rising"},
    {3.6f, BoxPhase::LidAside, "lid aside"},
    {5.1f, BoxPhase::ClosedAgain, "closed again"},
};

// Position and rotation are left out on purpose of this helper's scope: it covers the scale, skew
// and visibility that the jiggle and the opening could leave altered.
void expectAtRest(const CZQBaseSprite* piece)
{
    EXPECT_NEAR(piece->getScaleX(), 1, kNear);
    EXPECT_NEAR(piece->getScaleY(), 1, kNear);
    EXPECT_NEAR(piece->getSkewX(), 0, kNear);
    EXPECT_TRUE(piece->isVisible());
}

// Checks one box in one phase against the parts' homes, so the same expectations hold wherever a
// theme places its boxes. A missing piece ends the check before any pointer is used.
void checkBox(const CSNGCatInnerLandMarkObj* l, const Box& box, BoxPhase phase)
{
    const CZQBaseSprite* base = l->getPart(box.first);
    const CZQBaseSprite* gift = l->getPart(box.first + 1);
    const CZQBaseSprite* front = l->getPart(box.first + 2);
    const CZQBaseSprite* lid = l->getPart(box.first + 3);
    ASSERT_TRUE(base && gift && front && lid);
    const Point giftHome = l->getPartHome(box.first + 1);
    const Point lidHome = l->getPartHome(box.first + 3);
    // The opened lid is placed relative to the base: for the left box that is 10 to the left of
    // the base's home and 60 along y.
    const Point side = l->getPartHome(box.first) + Point(box.side, 60);
    // Multiplying a rotation by this sign makes it positive in the opening direction. A left lid
    // at -45 degrees becomes 45 and passes the same 0 to 90 bounds as a right lid at 45.
    const float turn = box.lidTurn > 0 ? 1.0f : -1.0f;
    switch (phase) {
    case BoxPhase::Closed:
        expectAtRest(base);
        expectAtRest(front);
        EXPECT_FALSE(gift->isVisible());
        EXPECT_TRUE(lid->getPosition().fuzzyEquals(lidHome, kNear));
        EXPECT_NEAR(lid->getRotation(), 0, kNear);
        break;
    case BoxPhase::Jiggling:
        // Base and front must deform together, narrower, taller and skewed, or the box would come
        // apart while it jiggles.
        for (const CZQBaseSprite* piece : {base, front}) {
            EXPECT_LT(piece->getScaleX(), 1);
            EXPECT_GT(piece->getScaleY(), 1);
            EXPECT_GT(piece->getSkewX(), 0);
        }
        EXPECT_LT(lid->getScaleX(), 1);
        // The lid tilts by rotation where the other two pieces skew. The tilt is positive for all
        // three boxes, so the opening sign plays no part here.
        EXPECT_GT(lid->getRotation(), 0);
        EXPECT_NEAR(lid->getSkewX(), 0, kNear);
        EXPECT_FALSE(gift->isVisible());
        break;
    case BoxPhase::GiftRising:
        expectAtRest(base);
        expectAtRest(front);
        EXPECT_TRUE(gift->isVisible());
        // The gift grows from a vertical scale of 0.7 to 1, so a value strictly between the two
        // shows that it is caught in mid-rise.
        EXPECT_GT(gift->getScaleY(), 0.7f);
        EXPECT_LT(gift->getScaleY(), 1);
        EXPECT_GT(lid->getRotation() * turn, 0);
        EXPECT_LT(lid->getRotation() * turn, 90);
        break;
    case BoxPhase::LidAside:
        EXPECT_TRUE(lid->getPosition().fuzzyEquals(side, kNear))
            << lid->getPosition().x << "," << lid->getPosition().y;
        EXPECT_NEAR(lid->getRotation(), box.lidTurn, kNear);
        EXPECT_TRUE(gift->isVisible());
        EXPECT_NEAR(gift->getScaleY(), 1, kNear);
        EXPECT_TRUE(gift->getPosition().fuzzyEquals(giftHome + Point(0, 10), kNear));
        break;
    case BoxPhase::ClosedAgain:
        expectAtRest(base);
        expectAtRest(front);
        EXPECT_FALSE(gift->isVisible());
        EXPECT_TRUE(gift->getPosition().fuzzyEquals(giftHome, kNear));
        // The gift is hidden again at its starting scale of 0.7, not at full size, so the next
        // cycle can grow it from there.
        EXPECT_NEAR(gift->getScaleY(), 0.7f, kNear);
        EXPECT_TRUE(lid->isVisible());
        EXPECT_TRUE(lid->getPosition().fuzzyEquals(lidHome, kNear));
        EXPECT_NEAR(lid->getRotation(), 0, kNear);
        for (const CZQBaseSprite* piece : {base, gift, front, lid})
            EXPECT_EQ(piece->numberOfRunningActions(), 0u);
        break;
    }
}

// The parameter is the subtype handed to landmark(), so both themes run through the same timeline
// and slot numbers.
class LandmarkGiftBoxes : public LandmarkActions, public ::testing::WithParamInterface<int> {
protected:
    // Plays one cycle and looks at each box at its own moments.
    void playBoxes(CSNGCatInnerLandMarkObj* l, const std::vector<Box>& boxes)
    {
        // A check holds pointers into the caller's box list and the constant moment table; both
        // outlive the playback.
        struct Check {
            float at;
            const Box* box;
            const BoxMoment* moment;
        };
        std::vector<Check> checks;
        // The boxes are walked by reference because their addresses are kept in the checks. A copy
        // made for each pass would leave those pointers dangling.
        for (const Box& box : boxes)
            for (const BoxMoment& m : kBoxMoments)
                if (box.start + m.after >= 0)
                    checks.push_back({box.start + m.after, &box, &m});
        // The boxes overlap in time, so their moments must be merged. The middle box closes at 5.1
        // s, after the left one is checked at 3.8 s and 4.15 s, and until refuses to go back.
        std::sort(checks.begin(), checks.end(), [](const Check& a, const Check& b) { return a.at < b.at; });
        startCycle(l);
        for (const Check& c : checks) {
            until(c.at);
            SCOPED_TRACE(std::string(c.box->name) + " box " + c.moment->name);
            checkBox(l, *c.box, c.moment->phase);
        }
    }
};

TEST_P(LandmarkGiftBoxes, OpenOneAfterAnotherAndCloseAgain)
{
    CSNGCatInnerLandMarkObj* l = landmark(GetParam());
    ASSERT_NE(l, nullptr);
    // The three boxes take slots 15 to 26, twelve in all; the other fifteen slots must be filled
    // too before the cycle is played.
    ASSERT_EQ(filledSlots(l).size(), 27u);
    playBoxes(l, {kMiddle, kLeft, kRight});
}

TEST_P(LandmarkGiftBoxes, OpenTheOtherBoxesWhenTheMiddleOneIsMissing)
{
    // Without these scripts the middle box has no parts in either theme. The scripts must be
    // withheld before the landmark is made, since its parts are built from them.
    withoutScripts({"event_giftbox_aa_steel.spr", "event_gift_a.spr", "event_gift_d.spr", "event_giftbox_ad_steel.spr",
                    "event_giftbox_ab_steel.spr"});
    CSNGCatInnerLandMarkObj* l = landmark(GetParam());
    ASSERT_NE(l, nullptr);
    std::vector<int> expected;
    for (int s = 0; s < CSNGCatInnerLandMarkObj::kPartCount; ++s)
        if (s < kMiddle.first || s > kMiddle.first + 3)
            expected.push_back(s);
    // Exactly slots 19 to 22 may be empty. The comparison of whole lists also catches a later part
    // that moved up into the gap.
    ASSERT_EQ(filledSlots(l), expected);
    // The left and right boxes keep their starts at 4 s and 8 s; the missing box does not bring
    // them forward.
    playBoxes(l, {kLeft, kRight});
}

INSTANTIATE_TEST_SUITE_P(LandmarkLampThemes, LandmarkGiftBoxes, ::testing::Values(2, 9));

// ---------------------------------------------------------------------------------------------
// Cape and lamps

constexpr int kFirstSmallLamp = 12;
// Slots 12 to 23 hold twelve small lamps, split into two sets of six that blink in turn.
constexpr int kLastSmallLamp = 23;

// Visibility of the small lamps that light first (slots 12, 14, ...) and of the others.
struct ChaseMoment {
    float at;
    // Odd counts the lamps from one, not by slot number: slot 12 is the first lamp and therefore
    // odd.
    bool oddLit;
    bool evenLit;
};
// The stagger lights every lamp, the waves blink the two sets against each other, the stagger
// puts them out from 6.7 s on.
constexpr ChaseMoment kFirstChase[] = {
    {1.0f, true, true},   {1.9f, true, false}, {2.6f, false, true}, {3.35f, true, false},
    {4.1f, false, true},  {4.85f, true, false}, {5.6f, true, true}, {6.5f, true, true},
};
// The first call back (7.45 s) lights them all again; the restarted wave ends on both lit at
// once, and the shorter stagger puts them out for the rest of the cycle.
constexpr ChaseMoment kRestartedChase[] = {
    {8.6f, true, true},   {9.3f, true, false},  {10.05f, false, true}, {10.8f, true, false},
    {11.55f, false, true}, {12.3f, true, true}, {13.6f, false, false}, {19.5f, false, false},
};

class LandmarkCapeAndLamps : public LandmarkActions {
protected:
    // The array length is deduced from the argument, so both moment tables can be passed without a
    // separate count.
    template <std::size_t N>
    void playChase(const CSNGCatInnerLandMarkObj* l, const ChaseMoment (&moments)[N])
    {
        for (const ChaseMoment& m : moments) {
            until(m.at);
            for (int slot = kFirstSmallLamp; slot <= kLastSmallLamp; ++slot) {
                // Slot 12 gives 0 % 2 and slot 14 gives 2 % 2, both odd lamps; slot 13 gives 1 and
                // takes evenLit.
                const bool odd = (slot - kFirstSmallLamp) % 2 == 0;
                EXPECT_EQ(l->getPart(slot)->isVisible(), odd ? m.oddLit : m.evenLit) << "slot " << slot << " at " << m.at;
            }
        }
    }
};

TEST_F(LandmarkCapeAndLamps, SmallLampsChaseAndRestartOncePerCycle)
{
    CSNGCatInnerLandMarkObj* l = landmark(3);
    ASSERT_NE(l, nullptr);
    for (int slot = kFirstSmallLamp; slot <= kLastSmallLamp; ++slot)
        ASSERT_NE(l->getPart(slot), nullptr);

    // The second pass shows that the guard against repeated restarts is cleared by a new cycle:
    // the chase has to restart once there as well.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        startCycle(l);
        playChase(l, kFirstChase);
        until(kRestartedChase[0].at);
        // Another lamp reaching the call back late restarts nothing: a restart would put every
        // lamp out at once.
        CZQBaseSprite* late = l->getPart(kFirstSmallLamp);
        // The action count is taken before the extra call back, because a restart could also show
        // up as added or replaced actions while the lamps still look lit.
        const std::size_t running = late->numberOfRunningActions();
        l->CBAction(late, late);
        for (int slot = kFirstSmallLamp; slot <= kLastSmallLamp; ++slot)
            EXPECT_TRUE(l->getPart(slot)->isVisible()) << "slot " << slot;
        EXPECT_EQ(late->numberOfRunningActions(), running);
        // The first entry is the moment already reached, so it steps no frames and checks the
        // lamps' state once more after the extra call back.
        playChase(l, kRestartedChase);
        // Nothing is left to call back before the next cycle.
        for (int slot = kFirstSmallLamp; slot <= kLastSmallLamp; ++slot)
            EXPECT_EQ(l->getPart(slot)->numberOfRunningActions(), 0u) << "slot " << slot;
    }
}

// Two cycles are played because several failures show up just on the second start, such as an
// endless blink that piles up or a lamp left at zero scale.
TEST_F(LandmarkCapeAndLamps, CapeTallAndBlinkingLampsPlayAndTheNextCycleStopsThem)
{
    CSNGCatInnerLandMarkObj* l = landmark(3);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* cape = l->getPart(0);
    ASSERT_NE(cape, nullptr);
    for (int slot = 1; slot <= 11; ++slot)
        ASSERT_NE(l->getPart(slot), nullptr) << slot;
    const std::string capeFirst = frameOf(cape);
    ASSERT_EQ(capeFirst, "event03_cape0001.png");

    // Blinking lamps 4, 6, 8 and 5, 7, 9 take turns.
    const auto expectBlink = [&](bool evenLit) {
        // Even slots follow the argument and odd slots show its opposite, so a single call checks
        // that the two groups are never lit together at that moment.
        for (int slot = 4; slot <= 9; ++slot)
            EXPECT_EQ(l->getPart(slot)->isVisible(), slot % 2 == 0 ? evenLit : !evenLit) << "slot " << slot;
    };

    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        startCycle(l);
        // The old cycle's forever blinking is gone: one blink and one fade per lamp.
        for (int slot = 4; slot <= 9; ++slot)
            EXPECT_EQ(l->getPart(slot)->numberOfRunningActions(), 2u) << "slot " << slot;

        // This moment lies inside the cape's single run, so a frame other than the first proves
        // that the animation is moving.
        until(0.45f);
        EXPECT_NE(frameOf(cape), capeFirst);
        until(1.2f);
        // The cape played once and shows its first frame again.
        EXPECT_EQ(frameOf(cape), capeFirst);
        EXPECT_EQ(cape->numberOfRunningActions(), 0u);
        expectBlink(false);
        for (int slot : {10, 11})
            EXPECT_FALSE(l->getPart(slot)->isVisible());
        until(1.7f);
        expectBlink(true);

        until(2.0f);
        // The tall lamps have popped up; the middle one only stretches.
        EXPECT_NEAR(l->getPart(1)->getScale(), 1.3f, kNear);
        EXPECT_NEAR(l->getPart(2)->getScaleX(), 1, kNear);
        EXPECT_NEAR(l->getPart(2)->getScaleY(), 0.9f, kNear);
        EXPECT_NEAR(l->getPart(3)->getScale(), 1.3f, kNear);
        until(3.0f);
        // The outer two lean away from each other.
        EXPECT_GT(l->getPart(1)->getRotation(), 0);
        EXPECT_LT(l->getPart(3)->getRotation(), 0);

        // The blinking lamps stay lit for the chase's span (11.9 s from 0.9 s), then fade away.
        until(12.5f);
        // Opacity is checked and not visibility, because the blink goes on toggling visibility
        // during the fade. The fade is due at 0.9 + 11.9 = 12.8 s, so the lamps are still at full
        // opacity here.
        for (int slot = 4; slot <= 9; ++slot)
            EXPECT_EQ(l->getPart(slot)->getOpacity(), 255) << "slot " << slot;
        until(13.6f);
        for (int slot = 4; slot <= 9; ++slot) {
            EXPECT_EQ(l->getPart(slot)->getOpacity(), 0) << "slot " << slot;
            // The fade has finished and the endless blink is what remains. The next start must
            // stop it, or the count of two at the top of the loop would become three.
            EXPECT_EQ(l->getPart(slot)->numberOfRunningActions(), 1u) << "slot " << slot;
        }
        // The tall lamps shrank away upright.
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_NEAR(l->getPart(slot)->getScaleX(), 0, kNear) << "slot " << slot;
            EXPECT_NEAR(l->getPart(slot)->getRotation(), 0, kNear) << "slot " << slot;
            EXPECT_EQ(l->getPart(slot)->numberOfRunningActions(), 0u) << "slot " << slot;
        }
        // The next cycle starts mid-blink.
        until(15.25f);
    }
}

// ---------------------------------------------------------------------------------------------
// Sweets

constexpr int kPet = 14;

class LandmarkSweets : public LandmarkActions {
protected:
    // A subtype 4 landmark plays its first cycle from creation: the clock starts here.
    CSNGCatInnerLandMarkObj* sweets()
    {
        // Creation already starts the first cycle, so calling startCycle here would restart it;
        // resetting the frame count is enough.
        CSNGCatInnerLandMarkObj* l = landmark(4);
        frames = 0;
        return l;
    }

    static int childrenTagged(const engine::Node* node, int tag)
    {
        // Counting finds duplicates, which a lookup by tag would hide by returning a single child.
        return static_cast<int>(std::count_if(node->getChildren().begin(), node->getChildren().end(),
                                              [tag](const engine::Node* c) { return c->getTag() == tag; }));
    }
};

TEST_F(LandmarkSweets, LampsLightOneByOneBreatheRippleAndGoOut)
{
    CSNGCatInnerLandMarkObj* l = sweets();
    ASSERT_NE(l, nullptr);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(l->getPart(i), nullptr) << i;
    // A lamp listed in neither group is not checked at that moment. At 1.0 s lamp 4 is left out,
    // between the lit lamps 0 to 3 and the dark lamps 5 to 9.
    struct Moment {
        float at;
        std::vector<int> lit;
        std::vector<int> dark;
    };
    const Moment moments[] = {
        {0.0f, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1.0f, {0, 1, 2, 3}, {5, 6, 7, 8, 9}},
        {2.8f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        // The ripple runs from lamp 0 to lamp 9.
        {12.5f, {5, 6, 7, 8, 9}, {0, 1, 2}},
        {13.75f, {0, 1}, {5, 6, 7, 8, 9}},
        {22.8f, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Moment& m : moments) {
        until(m.at);
        for (int i : m.lit)
            EXPECT_EQ(l->getPart(i)->getOpacity(), 255) << "lamp " << i << " at " << m.at;
        for (int i : m.dark)
            EXPECT_EQ(l->getPart(i)->getOpacity(), 0) << "lamp " << i << " at " << m.at;
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(l->getPart(i)->numberOfRunningActions(), 0u) << "lamp " << i;
}

TEST_F(LandmarkSweets, PetSlidesOffItsPerchAndComesBack)
{
    CSNGCatInnerLandMarkObj* l = sweets();
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* pet = l->getPart(kPet);
    ASSERT_NE(pet, nullptr);
    const Point perch = l->getPartHome(kPet);
    const Point landed = perch + Point(-200, -200);
    struct Moment {
        float at;
        Point where;
        // The range 1 to 254 accepts any point strictly inside a fade without fixing the exact
        // value; 255 to 255 demands full opacity.
        int minOpacity, maxOpacity;
    };
    const Moment moments[] = {
        {3.0f, perch, 255, 255},
        {9.5f, landed, 255, 255},
        {10.5f, landed, 1, 254},  // fading out where it landed
        {11.5f, perch, 1, 254},   // back on the perch, fading in
        {12.5f, perch, 255, 255},
        {21.8f, perch, 255, 255},
    };
    for (const Moment& m : moments) {
        until(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_TRUE(pet->getPosition().fuzzyEquals(m.where, kNear)) << pet->getPosition().x << "," << pet->getPosition().y;
        EXPECT_GE(pet->getOpacity(), m.minOpacity);
        EXPECT_LE(pet->getOpacity(), m.maxOpacity);
        // The pet disappears through opacity alone, so its visible flag has to stay set even
        // during the fades.
        EXPECT_TRUE(pet->isVisible());
    }
    EXPECT_NEAR(pet->getRotation(), 0, kNear);
    EXPECT_EQ(pet->numberOfRunningActions(), 0u);

    // A cycle that starts while the pet is away puts it straight back.
    startCycle(l);
    // The new cycle set the clock back to zero, so 9.5 s again finds the pet at its landing place,
    // away from the perch.
    until(9.5f);
    ASSERT_TRUE(pet->getPosition().fuzzyEquals(landed, kNear));
    // No frame is stepped after this start, so the expectations below prove that starting itself
    // resets the pose.
    startCycle(l);
    EXPECT_TRUE(pet->getPosition().fuzzyEquals(perch, kNear));
    EXPECT_NEAR(pet->getRotation(), 0, kNear);
    // One running action means that the interrupted sequence was stopped; otherwise the old and
    // new ones would both be moving the pet.
    EXPECT_EQ(pet->numberOfRunningActions(), 1u);
}

TEST_F(LandmarkSweets, PetEyeAndMouthAreMadeOnceAndReused)
{
    CSNGCatInnerLandMarkObj* l = sweets();
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* pet = l->getPart(kPet);
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(childrenTagged(pet, CSNGCatInnerLandMarkObj::kTagPetEye), 1);
    ASSERT_EQ(childrenTagged(pet, CSNGCatInnerLandMarkObj::kTagPetMouth), 1);
    engine::Node* eye = pet->getChildByTag(CSNGCatInnerLandMarkObj::kTagPetEye);
    engine::Node* mouth = pet->getChildByTag(CSNGCatInnerLandMarkObj::kTagPetMouth);
    // The mouth has the higher order and is drawn over the eye where the two overlap.
    EXPECT_EQ(eye->getZOrder(), 2);
    EXPECT_EQ(mouth->getZOrder(), 3);
    for (const engine::Node* feature : {eye, mouth}) {
        EXPECT_TRUE(feature->getPosition().fuzzyEquals({260, 0}, kNear));
        EXPECT_TRUE(feature->getAnchorPoint().fuzzyEquals({0.87f, 0}, kNear));
    }
    // The lookup by tag returns a plain node, while frameOf needs a sprite, hence the cast.
    EXPECT_EQ(frameOf(dynamic_cast<CZQBaseSprite*>(eye)), "event04_pet_lorp_eye0001.png");
    EXPECT_EQ(frameOf(dynamic_cast<CZQBaseSprite*>(mouth)), "event04_pet_lorp_mouse0001.png");

    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // The first pass uses the cycle that began with creation; later passes have to start one
        // themselves.
        if (cycle > 0)
            startCycle(l);
        EXPECT_FALSE(eye->isVisible());
        until(7.0f);
        // The pet looks round as it leaves the perch.
        EXPECT_TRUE(eye->isVisible());
        EXPECT_TRUE(mouth->isVisible());
        until(9.5f);
        EXPECT_FALSE(eye->isVisible());
        EXPECT_FALSE(mouth->isVisible());
    }
    EXPECT_EQ(childrenTagged(pet, CSNGCatInnerLandMarkObj::kTagPetEye), 1);
    EXPECT_EQ(childrenTagged(pet, CSNGCatInnerLandMarkObj::kTagPetMouth), 1);
    // A count of one would also hold if the child were removed and made anew. Comparing pointers
    // shows that it is the same object.
    EXPECT_EQ(pet->getChildByTag(CSNGCatInnerLandMarkObj::kTagPetEye), eye);
    EXPECT_EQ(pet->getChildByTag(CSNGCatInnerLandMarkObj::kTagPetMouth), mouth);
}

TEST_F(LandmarkSweets, ChocolatesAreThrownAndPutBackNextCycle)
{
    CSNGCatInnerLandMarkObj* l = sweets();
    ASSERT_NE(l, nullptr);
    struct Chocolate {
        int slot;
        // Starting rotation and the signed amount added during the throw: slot 10 goes from 150 to
        // 55 degrees, slot 12 from 220 to 315.
        float turn, spin;
        // Offset from the part's home at which the throw ends, negative x for slots 10 and 11 and
        // positive for 12 and 13.
        Point hop;
    };
    const Chocolate chocolates[] = {
        {10, 150, -95, {-250, 10}},
        {11, 150, -95, {-270, -40}},
        {12, 220, 95, {200, 30}},
        {13, 220, 95, {220, -40}},
    };
    const auto expectWaiting = [&] {
        for (const Chocolate& c : chocolates) {
            const CZQBaseSprite* part = l->getPart(c.slot);
            EXPECT_FALSE(part->isVisible()) << c.slot;
            EXPECT_TRUE(part->getPosition().fuzzyEquals(l->getPartHome(c.slot), kNear)) << c.slot;
            EXPECT_NEAR(part->getRotation(), c.turn, kNear) << c.slot;
        }
    };
    for (const Chocolate& c : chocolates)
        ASSERT_NE(l->getPart(c.slot), nullptr) << c.slot;
    expectWaiting();
    until(7.3f);
    expectWaiting();
    until(8.0f);
    for (const Chocolate& c : chocolates) {
        const CZQBaseSprite* part = l->getPart(c.slot);
        EXPECT_TRUE(part->isVisible()) << c.slot;
        // Dividing by the signed spin gives the completed share of the turn in either direction. A
        // slot 10 chocolate at 100 degrees has turned -50 / -95, about 0.53.
        const float turned = (part->getRotation() - c.turn) / c.spin;
        EXPECT_GT(turned, 0) << c.slot;
        EXPECT_LT(turned, 1) << c.slot;
    }
    until(8.6f);
    for (const Chocolate& c : chocolates) {
        const CZQBaseSprite* part = l->getPart(c.slot);
        EXPECT_FALSE(part->isVisible()) << c.slot;
        EXPECT_TRUE(part->getPosition().fuzzyEquals(l->getPartHome(c.slot) + c.hop, kNear)) << c.slot;
        EXPECT_NEAR(part->getRotation(), c.turn + c.spin, kNear) << c.slot;
    }
    // The chocolates are left hidden at the end of their throw. The start must put them back at
    // once, since no frame passes before the check.
    startCycle(l);
    expectWaiting();
}

TEST_F(LandmarkSweets, RegenPlaysOnceLateInTheCycle)
{
    CSNGCatInnerLandMarkObj* l = sweets();
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* regen = l->getPart(15);
    ASSERT_NE(regen, nullptr);
    // The hidden sprite's frame is remembered, so that a different one at 10.75 s shows the
    // animation running and not merely the sprite being visible.
    const std::string first = frameOf(regen);
    EXPECT_FALSE(regen->isVisible());
    until(10.3f);
    EXPECT_FALSE(regen->isVisible());
    until(10.75f);
    EXPECT_TRUE(regen->isVisible());
    EXPECT_NEAR(regen->getScale(), 2.5f, kNear);
    EXPECT_NE(frameOf(regen), first);
    until(11.3f);
    EXPECT_FALSE(regen->isVisible());
    EXPECT_EQ(regen->numberOfRunningActions(), 0u);
}

} // namespace
