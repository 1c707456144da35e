// The guest actor: its part sprites per look and motion, facing, the guarded look and motion
// numbers, opacity, the seat and the return to the pool.
#include "GuestActorFixture.h"

#include "engine/render/LabelTTF.h"
#include "pets/PetStates.h"
#include "support/PartSpriteState.h"

using namespace guesttest;

namespace {

using GuestActor = GuestActorTest;

TEST_F(GuestActor, DrawsTheWornPartsOfTheCurrentMotionOnly)
{
    struct Case {
        const char* name;
        Looks looks;
        const char* stem;  // the shirt's look stem
    };
    // The guests differ in their looks and in the stem of their shirt's frame names, so a sprite
    // built from the wrong look fails the name check.
    for (const Case& c : {Case{"guest 1", kGuest1, "guest_a"}, Case{"guest 2", kGuest2, "guest_b"},
                          Case{"vip 21", kVip21, "vip_a"}}) {
        SCOPED_TRACE(c.name);
        CZQGuest* g = guest(c.looks);
        const std::set<uint16_t> worn = partsOf(c.looks);
        // Built for the front stand, its shown parts are the worn ones.
        EXPECT_EQ(g->getCurMotion(), CZQGuest::kMotionStandFront);
        EXPECT_EQ(shownParts(g, CZQGuest::kMotionStandFront), worn);
        // The pattern is made of look stem, motion, part and frame number. For guest 1 it must
        // read guest_a_stand_shirt%04d.png.
        EXPECT_EQ(framesOf(g->getPartSprite(CZQGuest::kMotionStandFront, kShirt)),
                  std::string(c.stem) + "_stand_shirt%04d.png");
        for (uint16_t motion : kGuestMotions) {
            SCOPED_TRACE(motion);
            g->ChangeMotion(motion);
            EXPECT_EQ(g->getCurMotion(), motion);
            EXPECT_EQ(shownParts(g, motion), worn);
            EXPECT_EQ(g->getPartSprite(motion, kEye), nullptr) << "look 0 is never drawn";
            EXPECT_TRUE(otherBuiltMotions(g, motion).empty()) << "the old motion's row is dropped";
        }
    }
}

TEST_F(GuestActor, TheSameMotionKeepsItsSpritesAndAMissingRowDrawsNothing)
{
    CZQGuest* g = guest(kGuest1);
    g->ChangeMotion(CZQGuest::kMotionWalkFront);
    CZQBaseSprite* shirt = g->getPartSprite(CZQGuest::kMotionWalkFront, kShirt);
    ASSERT_NE(shirt, nullptr);
    // Stopped by hand, so that actions found running afterwards show that ChangeMotion started
    // them again.
    shirt->StopAnimation();
    g->ChangeMotion(CZQGuest::kMotionWalkFront);
    EXPECT_EQ(g->getPartSprite(CZQGuest::kMotionWalkFront, kShirt), shirt) << "kept, not rebuilt";
    EXPECT_EQ(shirt->getParent(), g);
    EXPECT_GT(shirt->numberOfRunningActions(), 0u) << "its animation restarts";

    // Motion 0 has no row in the body pack: nothing shows, and nothing breaks.
    g->ChangeMotion(0);
    // Motion 0 is within the valid range, so it becomes the current motion even though it has
    // nothing to draw. The play time is then 0 and the touch test finds no hit.
    EXPECT_EQ(g->getCurMotion(), 0);
    EXPECT_TRUE(shownParts(g, 0).empty());
    EXPECT_TRUE(otherBuiltMotions(g, 0).empty());
    EXPECT_EQ(g->getAniTime(), 0);
    EXPECT_FALSE(g->IsTouch({0, 0}));
    // The looks themselves survive the empty motion, so the guest comes back fully dressed.
    g->ChangeMotion(CZQGuest::kMotionStandFront);
    EXPECT_EQ(shownParts(g, CZQGuest::kMotionStandFront), partsOf(kGuest1));
    EXPECT_GT(g->getAniTime(), 0);
}

TEST_F(GuestActor, ASwitchBackTakesTheLeftSpritesAsIfNewlyBuilt)
{
    CZQGuest* g = guest(kGuest1);
    // This guest is the yardstick: it has the same looks and motion, but its walking sprites were
    // built once and never put away.
    CZQGuest* fresh = guest(kGuest1, 2);
    g->ChangeMotion(CZQGuest::kMotionWalkFront);
    fresh->ChangeMotion(CZQGuest::kMotionWalkFront);
    const std::set<uint16_t> worn = partsOf(kGuest1);
    // Owning references keep the sprites alive whatever the guest does. The address of a freed
    // sprite could be reused for a new one, and the pointer comparison below would then pass by
    // accident.
    std::map<uint16_t, engine::RefPtr<CZQBaseSprite>> left;
    for (uint16_t part : worn) {
        left[part] = g->getPartSprite(CZQGuest::kMotionWalkFront, part);
        ASSERT_TRUE(left[part]) << part;
        // The sprite's state is disturbed while it is in use, so it can match the fresh guest's
        // sprite later only if coming back resets it.
        testsupport::scuffPartSprite(left[part].get());
    }
    g->ChangeMotion(CZQGuest::kMotionStandFront);
    // The sprites of the motion just left are taken off the guest, not merely hidden, so they have
    // no parent.
    for (const auto& [part, s] : left)
        EXPECT_EQ(s->getParent(), nullptr) << part;
    g->ChangeMotion(CZQGuest::kMotionWalkFront);
    EXPECT_EQ(shownParts(g, CZQGuest::kMotionWalkFront), worn);
    for (const auto& [part, s] : left) {
        SCOPED_TRACE(part);
        CZQBaseSprite* back = g->getPartSprite(CZQGuest::kMotionWalkFront, part);
        EXPECT_EQ(back, s.get()) << "taken back, not rebuilt";
        EXPECT_EQ(testsupport::partSpriteState(back),
                  testsupport::partSpriteState(fresh->getPartSprite(CZQGuest::kMotionWalkFront, part)));
    }

    // A look changed while its sprite was kept is built in the new look; the others come back.
    g->ChangeMotion(CZQGuest::kMotionStandFront);
    // The look changes while the guest stands and its walking shirt is put away. That kept sprite
    // still has look 1 and must not be used again, while the pants, whose look is unchanged,
    // return as the same object.
    g->ChangeLooks(kShirt, 2);
    g->ChangeMotion(CZQGuest::kMotionWalkFront);
    CZQBaseSprite* shirt = g->getPartSprite(CZQGuest::kMotionWalkFront, kShirt);
    ASSERT_NE(shirt, nullptr);
    EXPECT_NE(shirt, left[kShirt].get());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name begins with guest_b_.
    EXPECT_EQ(framesOf(shirt).rfind("guest_b_", 0), 0u) << framesOf(shirt);
    EXPECT_EQ(g->getPartSprite(CZQGuest::kMotionWalkFront, kPants), left[kPants].get());
}

TEST_F(GuestActor, OutOfRangePartsLooksAndMotionsAreIgnored)
{
    // The limits come from the loaded part tables. Parts and motions are indexes from 0, so the
    // count itself is the first refused number. Drawable looks count from 1, so a part with 315
    // looks takes 315 and refuses 316.
    const uint16_t partCount = static_cast<uint16_t>(parts().m_vtPartName.size());
    const uint16_t motionCount = static_cast<uint16_t>(parts().m_vtMotionName.size());
    const uint16_t capLooks = static_cast<uint16_t>(parts().m_mmLookSpr.count(kCap));
    const uint16_t headLooks = static_cast<uint16_t>(parts().m_mmLookSpr.count(kHead));
    // The cases below rely on these counts: one part with a single look and one with many. If the
    // data changes, the test stops here with a plain reason instead of failing later in a single
    // case.
    ASSERT_EQ(capLooks, 1);
    ASSERT_EQ(headLooks, 315) << "the grandfather's head is the last look";

    struct Case {
        const char* name;
        uint16_t part, look;
        bool taken;
    };
    const std::vector<Case> looks = {
        {"the last look of a part", kHead, headLooks, true},
        {"a look past the last", kHead, static_cast<uint16_t>(headLooks + 1), false},
        {"the only look", kCap, capLooks, true},
        {"one past the only look", kCap, static_cast<uint16_t>(capLooks + 1), false},
        {"a part with no looks", kEye, 1, false},
        {"the part count", partCount, 1, false},
        {"far past the parts", 0xFFFF, 1, false},
    };
    for (const Case& c : looks) {
        SCOPED_TRACE(c.name);
        // SetLooks is tried on a guest without looks, where a refused number leaves 0. Reading the
        // look of a part past the range must give 0 as well.
        CZQGuest* g = guest({});
        g->SetLooks(c.part, c.look);
        EXPECT_EQ(g->GetLooks(c.part), c.taken ? c.look : 0);

        CZQGuest* dressed = guest(kGuest2);
        // ChangeLooks is tried on a dressed guest, so a refusal has to leave the earlier look in
        // place and not clear it.
        const uint16_t before = dressed->GetLooks(c.part);
        dressed->ChangeLooks(c.part, c.look);
        EXPECT_EQ(dressed->GetLooks(c.part), c.taken ? c.look : before);
        // A sprite is asked for only when the part exists. Whether there is one depends on the
        // look the guest ends up with: after a refused number the old look decides, and with look
        // 0 there is none.
        if (c.part < partCount) {
            const bool drawn = (c.taken ? c.look : before) != 0;
            EXPECT_EQ(dressed->getPartSprite(CZQGuest::kMotionStandFront, c.part) != nullptr, drawn);
        }
    }

    struct MotionCase {
        const char* name;
        uint16_t motion;
        bool taken;
    };
    for (const MotionCase& c : {MotionCase{"the last motion", static_cast<uint16_t>(motionCount - 1), true},
                                MotionCase{"the motion count", motionCount, false},
                                MotionCase{"far past the motions", 0xFFFF, false}}) {
        SCOPED_TRACE(c.name);
        CZQGuest* g = guest(kGuest1);
        g->ChangeMotion(c.motion);
        const uint16_t expected = c.taken ? c.motion : static_cast<uint16_t>(CZQGuest::kMotionStandFront);
        EXPECT_EQ(g->getCurMotion(), expected);
        // A refused motion must leave the front stand and its sprites as they were. An accepted
        // one is checked by number alone, because this test does not establish which parts the
        // pack has for it.
        if (!c.taken) {
            EXPECT_EQ(shownParts(g, CZQGuest::kMotionStandFront), partsOf(kGuest1));
        }
    }
}

TEST_F(GuestActor, ChangeLooksRedressesTheShownMotion)
{
    CZQGuest* g = guest(kGuest1);
    CZQBaseSprite* old = g->getPartSprite(CZQGuest::kMotionStandFront, kShirt);
    // No ChangeMotion follows, so the new sprite shows that ChangeLooks itself replaces the part
    // in the motion on show.
    g->ChangeLooks(kShirt, 2);
    CZQBaseSprite* shirt = g->getPartSprite(CZQGuest::kMotionStandFront, kShirt);
    ASSERT_NE(shirt, nullptr);
    EXPECT_NE(shirt, old);
    EXPECT_EQ(shirt->getParent(), g);
    EXPECT_EQ(framesOf(shirt), "guest_b_stand_shirt%04d.png");
    EXPECT_EQ(g->GetLooks(kShirt), 2);

    // Taking the look off leaves the part undrawn, in this motion and the next.
    g->ChangeLooks(kShirt, 0);
    // Look 0 is accepted by ChangeLooks as a way to undress a part, although looks with sprites
    // start at 1.
    EXPECT_EQ(g->GetLooks(kShirt), 0);
    EXPECT_EQ(g->getPartSprite(CZQGuest::kMotionStandFront, kShirt), nullptr);
    g->ChangeMotion(CZQGuest::kMotionSitFront);
    EXPECT_EQ(shownParts(g, CZQGuest::kMotionSitFront).count(kShirt), 0u);
}

TEST_F(GuestActor, DirectionMirrorsAndSwapsTheFacingMotions)
{
    // Collects the mirror flag of each worn part's sprite in the current motion. A part without a
    // sprite is skipped, which makes the list shorter than the expected ones, so a missing sprite
    // fails the comparison too.
    const auto mirrored = [](const CZQGuest* g) {
        std::vector<bool> flips;
        for (uint16_t part : partsOf(kGuest1))
            if (CZQBaseSprite* s = g->getPartSprite(g->getCurMotion(), part))
                flips.push_back(s->isFlipX());
        return flips;
    };
    const std::vector<bool> none(partsOf(kGuest1).size(), false);
    const std::vector<bool> all(partsOf(kGuest1).size(), true);

    // Directions 1 and 3 are mirrored, 0 and 2 are not. Directions 0 and 3 use the back motions
    // and 1 and 2 the front ones, for walking, being served and eating. Standing and sitting keep
    // the same motion and are only mirrored. Turning from 2 to 3 while served therefore swaps
    // front for back and mirrors the parts as well.
    struct Case {
        uint8_t from, to;
        uint16_t motionBefore, motionAfter;
        bool mirroredAfter;
    };
    for (const Case& c : {
             Case{2, 1, CZQGuest::kMotionStandFront, CZQGuest::kMotionStandFront, true},
             Case{2, 3, CZQGuest::kMotionStandFront, CZQGuest::kMotionStandFront, true},
             Case{1, 0, CZQGuest::kMotionStandFront, CZQGuest::kMotionStandFront, false},
             Case{2, 0, CZQGuest::kMotionWalkFront, CZQGuest::kMotionWalkBack, false},
             Case{0, 1, CZQGuest::kMotionWalkBack, CZQGuest::kMotionWalkFront, true},
             Case{0, 2, CZQGuest::kMotionServedBack, CZQGuest::kMotionServedFront, false},
             Case{3, 1, CZQGuest::kMotionEatBack, CZQGuest::kMotionEatFront, true},
             Case{2, 3, CZQGuest::kMotionServedFront, CZQGuest::kMotionServedBack, true},
             Case{1, 0, CZQGuest::kMotionEatFront, CZQGuest::kMotionEatBack, false},
             Case{2, 3, CZQGuest::kMotionSitFront, CZQGuest::kMotionSitFront, true},
         }) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << int(c.to) << " in " << c.motionBefore);
        CZQGuest* g = guest(kGuest1);
        // The starting direction goes first because turning can swap the motion. Setting the
        // motion afterwards gives exactly the starting pair the case asks for.
        g->ChangeDirection(c.from);
        g->ChangeMotion(c.motionBefore);
        g->ChangeDirection(c.to);
        EXPECT_EQ(g->getDirection(), c.to);
        EXPECT_EQ(g->getCurMotion(), c.motionAfter);
        EXPECT_EQ(shownParts(g, c.motionAfter), partsOf(kGuest1));
        EXPECT_EQ(mirrored(g), c.mirroredAfter ? all : none);
    }

    // 4 and above are only stored; the same direction again changes nothing.
    CZQGuest* g = guest(kGuest1);
    g->ChangeDirection(1);
    g->ChangeMotion(CZQGuest::kMotionWalkFront);
    // Neither the motion nor the mirroring left by direction 1 may change here, although the
    // stored direction does.
    g->ChangeDirection(4);
    EXPECT_EQ(g->getDirection(), 4);
    EXPECT_EQ(g->getCurMotion(), CZQGuest::kMotionWalkFront);
    EXPECT_EQ(mirrored(g), all);
    g->ChangeDirection(3);
    // The mirroring is undone by hand to make the next call visible: if the repeated 3 were
    // applied again, the parts would be mirrored once more.
    g->setFlipX(false);
    g->ChangeDirection(3);
    EXPECT_EQ(mirrored(g), none) << "a repeated direction does not mirror again";
}

TEST_F(GuestActor, OpacityReachesPartsBackRestAndNameOutline)
{
    CZQGuest* g = guest(kVip21, 21);
    g->setName("Rosa", false);
    CSNGCatInnerChairObj* seat = chair();
    // Giving the guest a chair is what creates the back rest. It stays hidden at first, because
    // the guest is not sitting yet.
    g->setSitChair(seat);
    ASSERT_NE(g->getBackRest(), nullptr) << "obj_chair_backRest.spr from the object pack";
    EXPECT_EQ(g->getChildByTag(CZQGuest::kTagBackRest), g->getBackRest());
    EXPECT_FALSE(g->getBackRest()->isVisible());
    engine::Node* outline = g->getChildByTag(CZQGuest::kTagOutline);
    ASSERT_NE(outline, nullptr) << "the name label's stroke";

    g->setOpacity(120);
    for (uint16_t part : partsOf(kVip21))
        EXPECT_EQ(g->getPartSprite(g->getCurMotion(), part)->getOpacity(), 120) << part;
    EXPECT_EQ(g->getBackRest()->getOpacity(), 120);
    EXPECT_EQ(g->getNameLabel()->getOpacity(), 120);
    // The stroke is not faded with the label: it is hidden at 120 and comes back at 255.
    EXPECT_FALSE(outline->isVisible());

    // A part built later, and a sprite child added later, come in at the guest's opacity.
    g->ChangeMotion(CZQGuest::kMotionWalkFront);
    EXPECT_EQ(g->getPartSprite(CZQGuest::kMotionWalkFront, kShirt)->getOpacity(), 120);
    // This sprite is not one of the guest's parts and is created after setOpacity ran, so its
    // opacity of 120 must come from addChild.
    CZQBaseSprite* extra = CZQBaseSprite::create("pet_shadow.spr");
    ASSERT_NE(extra, nullptr);
    g->addChild(extra, 5);
    EXPECT_EQ(extra->getOpacity(), 120);

    g->setOpacity(255);
    EXPECT_EQ(g->getPartSprite(CZQGuest::kMotionWalkFront, kShirt)->getOpacity(), 255);
    EXPECT_TRUE(outline->isVisible());
}

TEST_F(GuestActor, SittingShowsTheBackRestOnlyFacingAway)
{
    // The back rest shows for directions 0 and 3, which face away. Direction 3 is a mirrored one,
    // so its back rest is flipped with a horizontal scale of -1.
    struct Case {
        uint8_t direction;
        bool backRest;
        float scaleX;
    };
    for (const Case& c : {Case{0, true, 1}, Case{3, true, -1}, Case{1, false, 1}, Case{2, false, 1}}) {
        SCOPED_TRACE(int(c.direction));
        CZQGuest* g = guest(kGuest1);
        g->setSitChair(chair());
        // The guest turns before it sits, so that the direction is already settled when Sit
        // decides about the back rest.
        g->ChangeDirection(c.direction);
        g->Sit(0, false);
        ASSERT_NE(g->getBackRest(), nullptr);
        EXPECT_EQ(g->getBackRest()->isVisible(), c.backRest);
        if (c.backRest) {
            EXPECT_EQ(g->getBackRest()->getScaleX(), c.scaleX);
        }
        EXPECT_FALSE(g->getShadow()->isVisible());
        // With true as the second argument, Sit makes the guest stand up: the back rest hides
        // again and the shadow, hidden while seated, returns.
        g->Sit(0, true);
        EXPECT_FALSE(g->getBackRest()->isVisible());
        EXPECT_TRUE(g->getShadow()->isVisible());
    }

    // Standing up lets the matched pet go back to its standby.
    CZQGuest* g = guest(kGuest1);
    CZQPet* p = pet();
    // The pet is locked and moved away from standby first, so the checks below see real changes.
    // This guest was given no chair, so releasing the pet must not depend on having one.
    p->setSellLock(true);
    p->getStateMachine()->changeState(PET_FS_CHANGEMOTION);
    g->setmatchPet(p);
    g->Sit(0, true);
    EXPECT_EQ(g->getmatchPet(), nullptr);
    EXPECT_FALSE(p->getSellLock());
    EXPECT_EQ(p->getStateMachine()->getCurrentId(), PET_FS_STANDBY);
}

TEST_F(GuestActor, LeaveCafeReturnsTheActorToThePoolWithNoReferences)
{
    CZQGuest* g = guest(kGuest1, 3);
    CSNGCatInnerChairObj* seat = chair();
    CSNGCatInnerTableObj* desk = table();
    seat->setdependencyTable(desk);
    seat->setUsed(true);
    CZQPet* p = pet();
    p->setSellLock(true);
    p->setWaitNPC(true);
    // A second table at its own position, kept apart from the seat's table, stands for the touched
    // object.
    CSNGCatInnerTableObj* touched = table({8, 8});
    // The counts are taken before the guest holds any of these objects. Finding the same numbers
    // after LeaveCafe shows that each reference it took was given back exactly once.
    const unsigned seatRefs = seat->referenceCount();
    const unsigned petRefs = p->referenceCount();
    const unsigned touchedRefs = touched->referenceCount();

    g->EnterCafe(false);
    g->setSitChair(seat);
    g->setmatchPet(p);
    g->setMasterManagerTouchObj(touched);
    g->setType(GUEST_KIND_SNACK);
    g->setIsCall(true);
    g->setpetMatchVIP(true);
    // setState and changeState act on separate things: the visit state read by getState, and the
    // state machine's id read by getStateId. Leaving must reset both, to GUEST_LEFT and
    // FSG_STANDBY.
    g->setState(GUEST_EATING);
    g->changeState(FSG_CHANGEMOTION);
    // Without this check, the later standby could pass simply because the machine had never left
    // it.
    ASSERT_EQ(g->getStateId(), FSG_CHANGEMOTION);
    g->setBalloon(true, 5, "hello");
    // The icons and effects are made visible because leaving hides them but keeps the objects. The
    // tagged children added below are removed altogether.
    g->getMatchCompleteIcon()->setVisible(true);
    g->getMatchCompleteIcon2()->setVisible(true);
    g->getOrderCompleteEff()->setVisible(true);
    g->getSpecialOrderEff()->setVisible(true);
    for (int tag : {0, 1, 2, 3, 4, int(CZQGuest::kTagIndicator)})
        g->addChild(engine::Node::create(), 0, tag);
    ASSERT_TRUE(g->HaveIndicate());

    g->LeaveCafe();
    // The actor is reused after this, so whatever stayed set from this visit would carry over to
    // the next guest.
    EXPECT_FALSE(g->isVisible());
    EXPECT_FALSE(g->getUsed());
    EXPECT_EQ(g->getState(), GUEST_LEFT);
    EXPECT_EQ(g->getStateId(), FSG_STANDBY);
    EXPECT_EQ(g->getType(), GUEST_KIND_NORMAL);
    EXPECT_FALSE(g->getIsCall());
    EXPECT_FALSE(g->getpetMatchVIP());
    EXPECT_FALSE(seat->getUsed()) << "the chair is free for the next guest";
    EXPECT_EQ(g->getSitChair(), nullptr);
    EXPECT_EQ(g->getmatchPet(), nullptr);
    EXPECT_EQ(g->getMasterManagerTouchObj(), nullptr);
    EXPECT_EQ(seat->referenceCount(), seatRefs);
    EXPECT_EQ(p->referenceCount(), petRefs);
    EXPECT_EQ(touched->referenceCount(), touchedRefs);
    // Both flags were set before the visit. Left on, they would keep the pet locked and waiting
    // for a guest that has gone.
    EXPECT_FALSE(p->getSellLock());
    EXPECT_FALSE(p->getWaitNPC());
    EXPECT_EQ(g->getTalkBalloon(), nullptr);
    EXPECT_EQ(g->getTalkBalloonTime(), 0);
    EXPECT_FALSE(g->getMatchCompleteIcon()->isVisible());
    EXPECT_FALSE(g->getMatchCompleteIcon2()->isVisible());
    EXPECT_FALSE(g->getOrderCompleteEff()->isVisible());
    EXPECT_FALSE(g->getSpecialOrderEff()->isVisible());
    for (int tag : {0, 1, 2, 3, 4, int(CZQGuest::kTagIndicator)})
        EXPECT_EQ(g->getChildByTag(tag), nullptr) << tag;
    EXPECT_FALSE(g->HaveIndicate());

    // A second leave, with nothing held any more, is harmless.
    g->LeaveCafe();
    EXPECT_EQ(g->getState(), GUEST_LEFT);
}

TEST_F(GuestActor, BuildsAndVisitHooksScheduleTheTickOnlyWhenTheyShould)
{
    const auto ticking = [](const CZQGuest* g) { return g->isScheduled(engine::schedule_selector(&CZQGuest::tick)); };
    // A guest fresh from its build is idle: the icons and stars already exist, but no tick is
    // scheduled until EnterCafe or MoveCafe starts it.
    CZQGuest* pooled = guest(kGuest1);
    EXPECT_FALSE(ticking(pooled));
    EXPECT_FALSE(pooled->getUsed());
    EXPECT_NE(pooled->getMatchGuestIcon(), nullptr);
    EXPECT_NE(pooled->getStars()[4], nullptr);

    CZQGuest* entering = guest(kGuest1);
    entering->EnterCafe(false);
    EXPECT_TRUE(ticking(entering));
    EXPECT_TRUE(entering->getUsed());
    EXPECT_EQ(entering->getState(), GUEST_ENTERED);

    CZQGuest* walker = guest(kGuest1);
    walker->MoveCafe();
    EXPECT_TRUE(ticking(walker));
    EXPECT_EQ(walker->getState(), GUEST_STREET);

    // The manager has no separate entering step: its build marks it used and schedules the tick at
    // once.
    CZQGuest* manager = guest(kGuest2, 0, true);
    EXPECT_TRUE(ticking(manager));
    EXPECT_TRUE(manager->getUsed());
    EXPECT_TRUE(manager->isManager());
    EXPECT_EQ(manager->getMatchGuestIcon(), nullptr) << "the manager NPC has no icons";

    // The grandfather shows the motion it is built for.
    engine::RefPtr<CZQGuest> grandfather(new CZQGuest());
    // The pointer holds its own reference, so the one that came from new is released here and the
    // pointer is left as sole owner.
    grandfather->release();
    for (const auto& [part, look] : kGuest2)
        grandfather->SetLooks(part, look);
    // The looks are stored first because this call builds the sprites from them, for the motion it
    // is given.
    grandfather->CreateGrandFar(CZQGuest::kMotionSitFront);
    EXPECT_TRUE(grandfather->isSpecialNpc());
    EXPECT_FALSE(grandfather->isManager());
    EXPECT_TRUE(ticking(grandfather.get()));
    EXPECT_EQ(shownParts(grandfather.get(), CZQGuest::kMotionSitFront), partsOf(kGuest2));
    EXPECT_EQ(grandfather->getMatchGuestIcon(), nullptr);
    // This actor was created by hand and its tick is still scheduled, so it is cleaned up
    // explicitly before the last reference goes.
    grandfather->cleanup();
}

TEST_F(GuestActor, DescribeNamesTheGuestForTheSceneDump)
{
    CZQGuest* g = guest(kGuest1, 3);
    g->setState(GUEST_SEATED);
    g->setMapPos({5, 7});
    g->ChangeMotion(CZQGuest::kMotionSitFront);
    std::string text;
    g->describe(text);
    // The printed state is the state machine's id and not the GUEST_SEATED set above, so the
    // expected text reads it from the guest. Motion 17 is the front sit, and direction 2 is what
    // the guest has without being turned.
    EXPECT_EQ(text, "guest=3 errand=4 state=" + std::to_string(g->getStateId()) + " motion=17 direction=2 tile=(5,7)");
}

} // namespace
