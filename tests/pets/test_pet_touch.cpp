// Whether a touch hits a pet's body or one of its icons, the pet-matching mode and effect, and the
// pet's reaction to a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PetEffectFixture.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "pets/PetWalk.h"
#include "pets/PetsApi.h"
#include "pets/StateMachine.h"

namespace {

using peteffects::PetBodyTest;
using peteffects::PetEffectTest;

using peteffects::kBody;

using PetBodyTouchTest = PetBodyTest;

// The hit box is the first hit rectangle of the body sprite's current frame. The miss is tried
// before the hit, because a hit hides the gauges and would leave the miss nothing to show.
TEST_F(PetBodyTouchTest, BodyHitHidesTheGaugesAndAMissDoesNot)
{
    CZQPet* pet = bodyPet();
    ASSERT_NE(pet, nullptr);
    CZQBaseSprite* body = pet->getPartSprite(pet->getCurMotion(), kBody);
    ASSERT_NE(body, nullptr);
    // An empty list would make `at(0)` below throw, so the test stops here if the frame has no
    // rectangle.
    ASSERT_FALSE(body->getAniFrames()[body->getCurFrame()]->hitRects().empty());
    // The gauges have to be up before the touches; otherwise their being hidden after the hit
    // would prove nothing.
    pet->Create_Gage();
    pet->SetGage_At_Type(3, 0);
    const engine::Point in = insideBody(pet);
    const engine::Rect r = body->getAniFrames()[body->getCurFrame()]->hitRects().at(0);

    // `in` lies halfway across the box, so half a width to the right is the edge itself. For a box
    // 20 wide, 11 to the right misses and 10 still hits.
    EXPECT_FALSE(pet->IsTouch({in.x + r.size.width / 2 + 1, in.y}));
    EXPECT_TRUE(pet->getGageBackImg()->isVisible());
    EXPECT_TRUE(pet->IsTouch({in.x + r.size.width / 2, in.y}));  // the edge counts
    EXPECT_FALSE(pet->getGageBackImg()->isVisible());
    EXPECT_FALSE(pet->getGageHpImg()->isVisible());
    EXPECT_FALSE(pet->getHpLB()->isVisible());

    // The same inside point no longer counts once the pet is invisible, so visibility is part of
    // the hit test.
    pet->setVisible(false);
    EXPECT_FALSE(pet->IsTouch(in));
}

// A touch looks up the pet's toy index among the placed objects: a toy that exists refuses the
// touch and keeps the index, while an index without an object is cleared to 0 and the body test
// goes on.
TEST_F(PetBodyTouchTest, PetToyIndexBlocksTheTouchUntilTheToyIsGone)
{
    // Object 77 has to be served and loaded before the touch, since only an object the manager can
    // find blocks it.
    serveAndRead(R"(<OBI OID="77" T="2" S="1" F="0" X="3" Y="3"/>)");
    loadAll();
    ASSERT_NE(manager()->getInnerObj_atId(77), nullptr);
    CZQPet* pet = bodyPet();
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(pet->getPartSprite(pet->getCurMotion(), kBody), nullptr);
    const engine::Point in = insideBody(pet);

    pet->getPetInfo()->setPetToy_Index(77);
    EXPECT_FALSE(pet->IsTouch(in));
    EXPECT_EQ(pet->getPetInfo()->getPetToy_Index(), 77);

    pet->getPetInfo()->setPetToy_Index(78);  // no such toy any more
    EXPECT_TRUE(pet->IsTouch(in));
    EXPECT_EQ(pet->getPetInfo()->getPetToy_Index(), 0);
}

// Without a record the box has no size and only its origin is left: that exact point hits, and one
// unit to the right misses, as does the point that would lie inside a full-sized body.
TEST_F(PetBodyTouchTest, WithoutARecordTheBoxesShrinkToTheirBottomCentre)
{
    CZQPet* pet = bodyPet(false);
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(pet->getPartSprite(pet->getCurMotion(), kBody), nullptr);
    const engine::Point origin = pet->boundingBox().origin;
    EXPECT_TRUE(pet->IsTouch(origin));
    EXPECT_FALSE(pet->IsTouch({origin.x + 1, origin.y}));
    EXPECT_FALSE(pet->IsTouch(insideBody(pet)));
}

// A pet fresh from `makePet` has no body sprite here, so even a touch at its own position misses.
TEST_F(PetEffectTest, BodyTouchNeedsABodySprite)
{
    CZQPet* pet = makePet();
    EXPECT_FALSE(pet->IsTouch(pet->getPosition()));
}

// --- icons ---------------------------------------------------------------------------------------

TEST_F(PetEffectTest, IconBoxesByAgeScaleAndKind)
{
    // Icons of 16 x 16 at (0, 120) over a pet at (100, 100): the bottom box spans y 220 to 236, the
    // lifted one 188 to 204; the match mark (40 x 20 at (0, 180)) centred spans 270 to 290, lifted
    // 234 to 254.
    enum Icon { Care, AttrMatch, MatchMark, Errand };
    // `level` and `scale` choose between the bottom and the lifted box, `rowKind` decides which
    // icons take part, and `hit` is the answer while only `icon` is shown.
    struct Case {
        const char* what;
        int rowKind;
        int level;
        float scale;
        Icon icon;
        engine::Point point;
        bool hit;
    };
    // Across, a 16-wide icon at x 100 spans 92 to 108, so 107 hits and 109 misses. Up, y 228 lies
    // only in the bottom box (220 to 236) and y 196 only in the lifted one (188 to 204). The
    // errand bubble is lifted by a scale of 0.8 even on a level-5 pet.
    const Case cases[] = {
        {"grown pet, care icon, bottom box", 101, 5, 1.0f, Care, {100, 228}, true},
        {"grown pet, care icon, below it", 101, 5, 1.0f, Care, {100, 196}, false},
        {"baby, care icon, lifted box", 101, 0, 1.0f, Care, {100, 196}, true},
        {"baby, care icon, not the bottom box", 101, 0, 1.0f, Care, {100, 228}, false},
        {"pet-toy icon, bottom box", 101, 0, 1.0f, AttrMatch, {107, 235}, true},
        {"pet-toy icon, beside it", 101, 0, 1.0f, AttrMatch, {109, 228}, false},
        {"grown pet, match mark centred", 101, 5, 1.0f, MatchMark, {100, 280}, true},
        {"baby, match mark lifted", 101, 0, 1.0f, MatchMark, {100, 244}, true},
        {"baby, match mark not centred", 101, 0, 1.0f, MatchMark, {100, 285}, false},
        {"errand bubble at full scale, bottom box", 101, 5, 1.0f, Errand, {100, 228}, true},
        {"errand bubble of a smaller pet, lifted", 101, 5, 0.8f, Errand, {100, 196}, true},
        {"kind-0 row: only the errand bubble counts", 0, 5, 1.0f, Care, {100, 228}, false},
        {"kind-0 row, errand bubble", 0, 5, 1.0f, Errand, {100, 228}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQPet* pet = makePet(c.rowKind, c.level);
        pet->setScale(c.scale);
        pet->setPosition({100, 100});
        for (int kind : {5, 8, 9})
            pet->SetPetEffect(kind);
        // The errand bubble is loaded by its own call; the three kinds above supply the other
        // icons.
        pet->fnPetErrandItemEffectLoad(1, 0);
        // The order must match `enum Icon`, because `c.icon` is used as the index into this array.
        engine::Node* icons[] = {pet->getEffCare(), pet->getEffAttrMatch(), pet->getPetMatchEffect(),
                                 pet->getEffErrand()};
        for (engine::Node* icon : icons)
            ASSERT_NE(icon, nullptr);
        // Only the icon under test may be visible: the care icon and the errand bubble share the
        // bottom box, so another visible icon could answer for it.
        icons[c.icon]->setVisible(true);
        EXPECT_EQ(pet->IsTouchIcon(c.point), c.hit);
        icons[c.icon]->setVisible(false);
        EXPECT_FALSE(pet->IsTouchIcon(c.point));  // a hidden icon is never hit
    }
}

// With all three wait gauge children on the pet, a visible care or errand icon is hit by a touch
// at any point; without such an icon the gauge alone does nothing.
TEST_F(PetEffectTest, WaitGaugeOnThePetMakesItsCareAndErrandIconsHitAnywhere)
{
    CZQPet* pet = makePet();
    pet->SetPetEffect(8);
    pet->fnPetErrandItemEffectLoad(1, 0);
    // This point is far outside every icon box, so a hit can only come from the wait gauge rule.
    const engine::Point far{-500, -500};
    // Empty nodes will do, because the gauge is recognised by the tags of its children.
    pet->addChild(engine::Node::create(), 0, CZQPet::kTagWaitGauge1);
    pet->addChild(engine::Node::create(), 0, CZQPet::kTagWaitGauge2);
    EXPECT_FALSE(pet->IsTouchIcon(far));
    pet->getEffCare()->setVisible(true);
    EXPECT_FALSE(pet->IsTouchIcon(far));  // only two of the wait gauge's three children
    pet->addChild(engine::Node::create(), 0, CZQPet::kTagWaitGauge3);
    EXPECT_TRUE(pet->IsTouchIcon(far));
    // All three gauge children stay on the pet, yet hiding the icon takes the hit away again.
    pet->getEffCare()->setVisible(false);
    EXPECT_FALSE(pet->IsTouchIcon(far));
    pet->getEffErrand()->setVisible(true);
    EXPECT_TRUE(pet->IsTouchIcon(far));
}

// --- matching ------------------------------------------------------------------------------------

TEST_F(PetEffectTest, MatchModeOnAndOff)
{
    // The last five flags are the expected picture after the call. A `matchTick` of 5 or less
    // starts with the match mark hidden, a larger one with the mark shown.
    struct Case {
        const char* what;
        int rowKind;
        bool on;
        int mode;
        int careState;
        int favorId;
        float matchTick;
        bool pettoyUse;
        bool friendMap;
        // Afterwards: care icon, pet-toy icon, match mark, favour icon shown; leftovers kept.
        bool care, attr, match, favor, leftovers;
    };
    // Before each case the care icon, the pet-toy icon and the favour icon are shown and the
    // match mark hidden.
    const Case cases[] = {
        {"on", 101, true, 0, 1, 0, 0, false, false, false, false, true, true, true},
        {"on, another mode", 101, true, 1, 1, 0, 0, false, false, true, true, false, true, true},
        {"on, kind 255", 255, true, 0, 1, 0, 0, false, false, true, true, false, true, true},
        {"on, kind -255", -255, true, 0, 1, 0, 0, false, false, true, true, false, true, true},
        {"off, in care", 101, false, 0, 2, 0, 1, false, false, true, true, false, true, false},
        {"off, shown long enough", 101, false, 0, 2, 0, 6, false, false, true, true, true, true, true},
        {"off, own map, bound for a toy", 101, false, 0, 1, 0, 1, true, false, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is captured by value, so the link keeps this case's answer whatever happens to
        // `c` later.
        appApi().CZQGameLayer.getisFriendMap.link([f = c.friendMap] { return f; });
        CZQPet* pet = makePet(c.rowKind);
        for (int kind : {5, 8, 9})
            pet->SetPetEffect(kind);
        // The favour icon is created and handed over by hand, apart from the icons made through
        // `SetPetEffect`.
        CZQBaseSprite* favor = CZQBaseSprite::create("pettoy_icon.spr");
        pet->addChild(favor);
        pet->setEffFavor(favor);
        pet->getEffCare()->setVisible(true);
        pet->getEffAttrMatch()->setVisible(true);
        favor->setVisible(true);
        // The mark starts visible only for the tick of 6, which lets that case prove that
        // switching off leaves a mark shown long enough alone.
        pet->getPetMatchEffect()->setVisible(c.matchTick > 5);
        // The children tagged 6 and 2000 are the leftovers. Switching off at tick 1 clears them
        // away, while switching on, or switching off at tick 6, keeps both.
        pet->addChild(engine::Node::create(), 0, 6);
        pet->addChild(engine::Node::create(), 0, 2000);
        pet->getPetInfo()->setCareState(static_cast<uint8_t>(c.careState));
        pet->getPetInfo()->setFavorId(c.favorId);
        pet->setmatchTick(c.matchTick);
        pet->setPettoyUse(c.pettoyUse);
        pet->setMatchMode(c.on, c.mode);
        EXPECT_EQ(pet->getEffCare()->isVisible(), c.care);
        EXPECT_EQ(pet->getEffAttrMatch()->isVisible(), c.attr);
        EXPECT_EQ(pet->getPetMatchEffect()->isVisible(), c.match);
        EXPECT_EQ(favor->isVisible(), c.favor);
        EXPECT_EQ(pet->getChildByTag(6) != nullptr && pet->getChildByTag(2000) != nullptr, c.leftovers);
        // Only an early switch-off has to bring the tick back to 0; in the other cases the tick is
        // not checked.
        if (!c.on && c.matchTick < 5) {
            EXPECT_FLOAT_EQ(pet->getmatchTick(), 0.0f);
        }
    }
}

// The icons start hidden here, so each one seen afterwards was shown by switching the mode off.
TEST_F(PetEffectTest, MatchModeOffShowsTheCareOrTheFavourIconAndTheToyIconOnlyAtHome)
{
    struct Case {
        int careState, favorId;
        bool friendMap;
        bool care, favor, attr;
    };
    // A favour id wins over the care state: state 2 with id 0 shows the care icon, but state 2
    // with id 7 shows the favour icon instead. The toy icon follows the map alone and stays hidden
    // on a friend's map.
    const Case cases[] = {
        {2, 0, false, true, false, true},
        {2, 7, false, false, true, true},
        {1, 7, true, false, true, false},
        {1, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("care " + std::to_string(c.careState) + ", favour " + std::to_string(c.favorId) +
                     (c.friendMap ? ", friend's map" : ", own map"));
        appApi().CZQGameLayer.getisFriendMap.link([f = c.friendMap] { return f; });
        CZQPet* pet = makePet();
        for (int kind : {5, 8, 9})
            pet->SetPetEffect(kind);
        CZQBaseSprite* favor = CZQBaseSprite::create("pettoy_icon.spr");
        pet->addChild(favor);
        pet->setEffFavor(favor);
        favor->setVisible(false);
        pet->getPetInfo()->setCareState(static_cast<uint8_t>(c.careState));
        pet->getPetInfo()->setFavorId(c.favorId);
        // Every case has the toy use set, so the toy icon differs only by whose map it is.
        pet->setPettoyUse(true);
        pet->setMatchMode(false, 0);
        EXPECT_EQ(pet->getEffCare()->isVisible(), c.care);
        EXPECT_EQ(favor->isVisible(), c.favor);
        EXPECT_EQ(pet->getEffAttrMatch()->isVisible(), c.attr);
    }
}

// Effects 0 to 4 each add one sprite to the pet, with its own script and height; numbers on either
// side of that range add nothing.
TEST_F(PetEffectTest, MatchEffectTableAndItsEnd)
{
    struct Case {
        int n;
        const char* script;
        float y;
    };
    const Case cases[] = {
        {0, "pet_match_effect03.spr", 130}, {1, "pet_match_effect01.spr", 110}, {2, "pet_match_effect02.spr", 40},
        {3, "pet_match_effect04.spr", 130}, {4, "pet_match_effect05.spr", 130}, {5, nullptr, 0},
        {-1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.n));
        CZQPet* pet = makePet();
        pet->SetPetEffect(5);
        // The mark is shown first so that its disappearance at the end of the effect can be seen.
        pet->getPetMatchEffect()->setVisible(true);
        const std::size_t before = pet->getChildrenCount();
        pet->SetMatchEffect(c.n);
        // For 5 and -1 the child count must stay as it was, and there is no sprite to look at.
        if (!c.script) {
            EXPECT_EQ(pet->getChildrenCount(), before);
            continue;
        }
        ASSERT_EQ(pet->getChildrenCount(), before + 1);
        // The effect was added last and has z order 1000, so it is taken from the end of the child
        // list.
        auto* effect = dynamic_cast<CZQBaseSprite*>(pet->getChildren().back());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getSpriteInfo()->scriptName, c.script);
        EXPECT_EQ(effect->getPosition(), engine::Point(0, c.y));
        EXPECT_EQ(effect->getZOrder(), 1000);
        EXPECT_EQ(effect->getAnchorPoint(), engine::Point(0.5f, 0.5f));
        // Two runs of 0.2 s, then the effect goes and the match mode ends.
        run(0.3f);
        // Two runs of 0.2 s end at 0.4 s: at 0.3 s the sprite is still there, and at 0.5 s it has
        // removed itself and hidden the match mark.
        EXPECT_EQ(pet->getChildrenCount(), before + 1);
        run(0.2f);
        EXPECT_EQ(pet->getChildrenCount(), before);
        EXPECT_FALSE(pet->getPetMatchEffect()->isVisible());
    }
}

// --- the tap reaction ----------------------------------------------------------------------------

TEST_F(PetEffectTest, TapReactionByMotion)
{
    // A tap has three outcomes: a change to standby at once, a request that the walk end after its
    // step, or nothing.
    struct Case {
        uint16_t motion;
        int state;        // the state afterwards
        bool walkStopped; // the walk was told to end after its step
    };
    // Motions 0 and 1 go straight to standby. Motions 10 and 11 leave the state alone and only
    // tell the walk to stop, and the remaining motions change neither.
    const Case cases[] = {
        {0, PET_FS_STANDBY, false}, {1, PET_FS_STANDBY, false}, {10, PET_FS_STOP, true},
        {11, PET_FS_STOP, true},    {4, PET_FS_STOP, false},    {13, PET_FS_STOP, false},
        {42, PET_FS_STOP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("motion " + std::to_string(c.motion));
        CZQPet* pet = makePet();
        // Starting from the stop state makes a change to standby visible. The motion is set
        // afterwards, so it is the one the tap reads.
        pet->getStateMachine()->changeState(PET_FS_STOP);
        pet->setCurMotion(c.motion);
        pet->IsTouchedEvent();
        EXPECT_EQ(pet->getState(), c.state);
        // The walk state object can be asked although the pet is not in that state, so the stop
        // request shows without running a step.
        auto* walk = dynamic_cast<PetWalk*>(pet->getStateMachine()->getState(PET_FS_MOVE));
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(walk->stopRequested(), c.walkStopped);
        if (c.walkStopped) {
            EXPECT_EQ(walk->nextState(), PET_FS_STANDBY);
        }
    }
}

// The link takes a plain node, so it has to find out for itself whether the node is a pet. Motion
// 1 is used because its reaction, standby, shows at once.
TEST_F(PetEffectTest, TapLinkReachesThePet)
{
    installPetsApi();
    CZQPet* pet = makePet();
    pet->getStateMachine()->changeState(PET_FS_STOP);
    pet->setCurMotion(1);
    petsApi().CZQPet.IsTouchedEvent(pet);
    EXPECT_EQ(pet->getState(), PET_FS_STANDBY);
    petsApi().CZQPet.IsTouchedEvent(engine::Node::create());  // not a pet: nothing happens
}

} // namespace
