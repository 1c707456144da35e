// The avatar actor: which parts show when, the top's companion cape, colours, the guarded look
// and motion numbers, facing with its motion switch, draw order, opacity, touch and the dump.
#include "AvatarFixture.h"

#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "support/PartSpriteState.h"

using namespace avatartest;

namespace {

using AvatarActor = AvatarTest;
constexpr uint16_t kStandFront = CZQAvata::kMotionStandFront;
constexpr uint16_t kStandBack = CZQAvata::kMotionStandBack;
constexpr uint16_t kWalkFront = CZQAvata::kMotionWalkFront;
constexpr uint16_t kWalkBack = CZQAvata::kMotionWalkBack;

TEST_F(AvatarActor, CreateHoldsTheCostumeBackUntilTheFirstMotionOrLookChange)
{
    struct Case {
        const char* name;
        Looks looks;
        uint8_t type;
    };
    for (const Case& c : {Case{"own, no cape", kDressed, AVATA_MINE}, Case{"own, caped", kCaped, AVATA_MINE},
                          Case{"preview, caped", kCaped, AVATA_PREVIEW}}) {
        SCOPED_TRACE(c.name);
        CZQAvata* a = avatar(c.looks, c.type);
        std::set<uint16_t> worn = partsOf(c.looks);
        // partsOf covers the looks that were passed in, but the cape is derived from top 33 and
        // not listed there, so the expected set has to add it.
        const bool caped = c.looks.at(kTop) == 33;
        if (caped)
            worn.insert(kCape);
        EXPECT_EQ(a->getLooks(kCape), caped ? 2 : 0);
        // Every worn part is built for the front stand; only the cape, outside 14..26, shows.
        EXPECT_EQ(builtParts(a, kStandFront), worn);
        EXPECT_EQ(shownParts(a, kStandFront), caped ? std::set<uint16_t>{kCape} : std::set<uint16_t>{});
        ASSERT_NE(a->getShadow(), nullptr);
        EXPECT_EQ(a->getShadow()->getParent(), a);
        // Create starts the tick for the own avatar but not for a preview, which therefore has no
        // work to do each frame.
        EXPECT_EQ(a->isTickScheduled(), c.type == AVATA_MINE);

        // The avatar is already built for this stand, so asking for the same motion again must not
        // be skipped as no change: it is what releases the held costume.
        a->ChangeMotion(kStandFront);
        EXPECT_EQ(shownParts(a, kStandFront), worn);
        const CZQBaseSprite* top = a->getPartSprite(kStandFront, kTop);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(framesOf(top), caped ? "av_a_av_stand_f_cos_body%04d.png" : "av_b_av_stand_f_cos_body%04d.png");
        EXPECT_EQ(top->getSpriteInfo()->fileName, "Data/images/avata/avata_body.bplist");
    }

    // A look change alone brings the held parts on too.
    CZQAvata* a = avatar(kDressed);
    a->ChangeLooks(kHair, 2);
    // The expected set has the hair alone: a look change shows the part it replaces, while the
    // other parts of the outfit wait for a motion change.
    EXPECT_EQ(shownParts(a, kStandFront), std::set<uint16_t>{kHair});
}

TEST_F(AvatarActor, TheCapeFollowsTheTop)
{
    struct Case {
        uint16_t top;
        uint16_t cape;
    };
    // Tops 31, 33, 35 and 37 bring capes 1 to 4, which is (top - 29) / 2: top 35 gives 3. The even
    // tops between them, a low odd one such as 1 and no top at all must give 0, so that a cape
    // goes when its top does.
    const std::vector<Case> cases = {{31, 1}, {33, 2}, {35, 3}, {37, 4}, {32, 0}, {34, 0}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        // Recorded only.
        CZQAvata* recorded = avatar({});
        recorded->SetLooks(kTop, c.top);
        EXPECT_EQ(recorded->getLooks(kCape), c.cape);

        // Changed on a caped avatar that has walked, so the cape was built in more than one row.
        CZQAvata* a = avatar(kCaped);
        // Walking and then standing leaves the avatar with a past in two motions. A cape cleared
        // from the current row alone could come back when the avatar walks again.
        a->ChangeMotion(kWalkFront);
        a->ChangeMotion(kStandFront);
        a->ChangeLooks(kTop, c.top);
        EXPECT_EQ(a->getLooks(kTop), c.top);
        EXPECT_EQ(a->getLooks(kCape), c.cape);
        if (c.cape == 0) {
            EXPECT_TRUE(rowsHolding(a, kCape).empty()) << "taken off every row";
        } else {
            EXPECT_EQ(rowsHolding(a, kCape), std::set<uint16_t>{kStandFront});
            // Odd capes use the av_a_ frames and even ones av_b_, so the five letters tell whether
            // the sprite was really exchanged: going from top 33 to 31 must turn av_b_ into av_a_.
            EXPECT_EQ(framesOf(a->getPartSprite(kStandFront, kCape)).substr(0, 5), c.cape % 2 ? "av_a_" : "av_b_");
            a->ChangeMotion(kWalkFront);
            EXPECT_EQ(shownParts(a, kWalkFront).count(kCape), 1u) << "and walks with the avatar";
        }
    }
}

TEST_F(AvatarActor, CostumePartsTakeTheInvertedColourAndTheAnimationTheColour)
{
    // Top 31 is chosen because it brings a cape: the check below demands a sprite for the cape
    // too, as the one part that stays uncoloured.
    const Looks looks{{kTop, 31}, {kHair, 1}, {kHand, 1}, {kTail, 1}, {kFace, 1}, {kNeck, 1}, {kExtra, 1}};
    // The colour is kept in two forms. For part 20 painted (20, 100, 200) the animation frame
    // holds those numbers and the sprite shows 255 minus each, (235, 155, 55). An uncoloured part
    // has a white sprite and zeros in its frame, which is the same rule applied to black.
    const auto check = [](const CZQAvata* a, uint16_t motion, bool coloured) {
        for (uint16_t part : {kTop, kHair, kHand, kTail, kFace, kNeck, kExtra, kCape}) {
            SCOPED_TRACE(part);
            const CZQBaseSprite* s = a->getPartSprite(motion, part);
            // Inside a lambda an ASSERT ends just this call of check; the rest of the test goes on
            // with the next motion.
            ASSERT_NE(s, nullptr);
            const bool tinted = coloured && part != kCape;
            const uint8_t r = tinted ? static_cast<uint8_t>(part) : 0;
            const engine::Color3B shown = s->getColor();
            EXPECT_EQ(shown.r, 255 - r);
            EXPECT_EQ(shown.g, tinted ? 255 - 100 : 255);
            EXPECT_EQ(shown.b, tinted ? 255 - 200 : 255);
            ASSERT_FALSE(s->getAniFrames().empty());
            const SpriteFrameEx* frame = s->getAniFrames()[0];
            EXPECT_EQ(frame->getRGB_R(), r);
            EXPECT_EQ(frame->getRGB_G(), tinted ? 100 : 0);
            EXPECT_EQ(frame->getRGB_B(), tinted ? 200 : 0);
        }
    };
    // Paints every number from the top to the cape, more than the avatar keeps, so that the end of
    // the test can tell which ones were stored. The red value is the part number, so a colour that
    // lands on the wrong part is noticed.
    const auto paint = [](CZQAvata* a) {
        for (uint16_t part = kTop; part <= kCape; ++part)
            a->setPartColour(part, {static_cast<uint8_t>(part), 100, 200});
    };

    // The own avatar: coloured at Create, again by a new motion and by a look change.
    engine::RefPtr<CZQAvata> own(new CZQAvata());
    // The RefPtr holds its own reference, so the one that came with new is given back here and the
    // avatar goes when the RefPtr does.
    own->release();
    own->setAvataType(AVATA_MINE);
    for (const auto& [part, look] : looks)
        own->SetLooks(part, look);
    // The colours have to be there before Create, because the first check expects the stand it
    // builds to be tinted already.
    paint(own.get());
    own->Create();
    {
        SCOPED_TRACE("create");
        check(own.get(), kStandFront, true);
    }
    own->ChangeMotion(kWalkFront);
    {
        SCOPED_TRACE("walk");
        check(own.get(), kWalkFront, true);
    }
    // The hair sprite is replaced in the middle of a walk, and the new one must take the stored
    // colour without another setPartColour.
    own->ChangeLooks(kHair, 2);
    {
        SCOPED_TRACE("new hair");
        check(own.get(), kWalkFront, true);
    }
    EXPECT_EQ(own->getPartColour(27), (engine::Color3B{27, 100, 200})) << "the eighth triple is kept";
    // The cape was painted as well but reads back black: the kept range ends at part 27. Part 19
    // lies just before the range and was not painted.
    EXPECT_EQ(own->getPartColour(kCape), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(own->getPartColour(19), (engine::Color3B{0, 0, 0}));

    // A preview is built without colours.
    engine::RefPtr<CZQAvata> preview(new CZQAvata());
    preview->release();
    for (const auto& [part, look] : looks)
        preview->SetLooks(part, look);
    paint(preview.get());
    // The colours were set just as for the own avatar, so white sprites here come from the way a
    // preview is built and not from missing colours.
    preview->Create_Dumy();
    SCOPED_TRACE("preview");
    check(preview.get(), kStandFront, false);
    // These two avatars are made by hand and not through avatar(), so the test cleans them up
    // itself.
    own->cleanup();
    preview->cleanup();
}

TEST_F(AvatarActor, ASwitchBackTakesTheLeftSpritesWithTheColoursOfNow)
{
    const auto paint = [](CZQAvata* a, uint8_t g) {
        for (uint16_t part = kTop; part <= kCape; ++part)
            a->setPartColour(part, {static_cast<uint8_t>(part), g, 200});
    };
    CZQAvata* a = avatar(kDressed);
    paint(a, 100);
    a->ChangeMotion(kWalkFront);
    // The other avatar builds its walk with the colours the first one has when it walks again.
    CZQAvata* fresh = avatar(kDressed);
    // This avatar is the yardstick: it gets its walk in green 40 from the start, which is the
    // state the first avatar's reused sprites have to reach.
    paint(fresh, 40);
    fresh->ChangeMotion(kWalkFront);

    const std::set<uint16_t> worn = builtParts(a, kWalkFront);
    ASSERT_EQ(worn, builtParts(fresh, kWalkFront));
    ASSERT_FALSE(worn.empty());
    // Holding references keeps the sprites alive while the avatar stands. It also makes the
    // pointer comparison below mean something, since a freed sprite's address could be given to a
    // new one.
    std::map<uint16_t, engine::RefPtr<CZQBaseSprite>> left;
    for (uint16_t part : worn) {
        left[part] = a->getPartSprite(kWalkFront, part);
        // The sprites are disturbed on purpose. They must later match the untouched ones of the
        // other avatar, so putting them back on the avatar is not enough; their state has to be
        // restored too.
        testsupport::scuffPartSprite(left[part].get());
    }
    a->ChangeMotion(kStandFront);
    // The colour changes while the walk sprites are out of use. They were built with green 100, so
    // a reuse that skipped the colours would still show 100 in the frames and 155 on the sprite.
    paint(a, 40);
    a->ChangeMotion(kWalkFront);
    for (const auto& [part, s] : left) {
        SCOPED_TRACE(part);
        CZQBaseSprite* back = a->getPartSprite(kWalkFront, part);
        EXPECT_EQ(back, s.get()) << "taken back, not rebuilt";
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getParent(), a);
        EXPECT_EQ(testsupport::partSpriteState(back), testsupport::partSpriteState(fresh->getPartSprite(kWalkFront, part)));
    }
    const CZQBaseSprite* top = a->getPartSprite(kWalkFront, kTop);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getAniFrames()[0]->getRGB_G(), 40);
    EXPECT_EQ(top->getColor().g, 255 - 40);
}

TEST_F(AvatarActor, BadPartAndLookNumbersBuildNothing)
{
    // Part numbers start at 0, so the size of the name list is the first number that is out of
    // range.
    const uint16_t partCount = static_cast<uint16_t>(parts().m_vtPartName.size());
    // The looks of a part are numbered from 1, so the number of entries under the top is also its
    // last valid look, 37, and 38 is the first bad one.
    const uint16_t topLooks = static_cast<uint16_t>(parts().m_mmLookSpr.count(kTop));
    ASSERT_EQ(topLooks, 37);
    struct Case {
        const char* name;
        uint16_t part, look;
        bool recorded;
        bool built;
    };
    // Two outcomes must be kept apart. A number out of range is refused and changes nothing,
    // whereas a valid look without a script, or look 0, is recorded and takes the old sprite away
    // without building a new one.
    const std::vector<Case> cases = {
        {"the last look", kTop, topLooks, true, true},
        {"past the last look", kTop, static_cast<uint16_t>(topLooks + 1), false, false},
        {"a look without a script", kTop, 5, true, false},
        {"look 0 takes the part off", kTop, 0, true, false},
        {"the part count", partCount, 1, false, false},
        {"far past the parts", 0xFFFF, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQAvata* a = avatar(kDressed);
        a->ChangeMotion(kStandFront);
        const uint16_t before = a->getLooks(c.part);
        const std::set<uint16_t> shownBefore = shownParts(a, kStandFront);
        a->ChangeLooks(c.part, c.look);
        EXPECT_EQ(a->getLooks(c.part), c.recorded ? c.look : before);
        if (c.part < partCount) {
            // A refused change leaves the old sprite standing: for look 38 the top had a look
            // before, so a sprite is still expected.
            const bool drawn = c.recorded ? c.built : before != 0;
            EXPECT_EQ(a->getPartSprite(kStandFront, c.part) != nullptr, drawn);
        } else {
            // For a part that does not exist there is no sprite to ask for, so the test compares
            // the whole set of shown parts instead.
            EXPECT_EQ(shownParts(a, kStandFront), shownBefore);
        }

        CZQAvata* fresh = avatar({});
        // SetLooks has to apply the same range checks as ChangeLooks; on an avatar without looks a
        // refusal shows as 0.
        fresh->SetLooks(c.part, c.look);
        EXPECT_EQ(fresh->getLooks(c.part), c.recorded ? c.look : 0);
    }

    // A motion past the table changes nothing.
    CZQAvata* a = avatar(kDressed);
    a->ChangeMotion(kStandFront);
    a->ChangeMotion(static_cast<uint16_t>(parts().m_vtMotionName.size()));
    EXPECT_EQ(a->getCurMotion(), kStandFront);
    EXPECT_EQ(shownParts(a, kStandFront), partsOf(kDressed));
}

TEST_F(AvatarActor, FacingPicksTheMotionAndTheMirror)
{
    struct Step {
        uint8_t direction;
        uint16_t motion;
        bool mirrored;
    };
    struct Case {
        const char* name;
        uint16_t start;
        std::vector<Step> steps;
    };
    // Directions 0 and 3 turn the avatar's back and 1 and 2 its front, with 1 and 3 mirrored.
    // Facing does not change standing into walking or the reverse. Directions 4 and 7 are stored
    // but keep the motion and mirror of the step before, such as the unmirrored front stand of
    // direction 2.
    const std::vector<Case> cases = {
        {"standing", kStandFront,
         {{1, kStandFront, true}, {3, kStandBack, true}, {0, kStandBack, false}, {2, kStandFront, false},
          {4, kStandFront, false}}},
        {"walking", kWalkFront,
         {{0, kWalkBack, false}, {3, kWalkBack, true}, {1, kWalkFront, true}, {2, kWalkFront, false},
          {3, kWalkBack, true}, {7, kWalkBack, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQAvata* a = avatar(kCaped);
        a->ChangeMotion(c.start);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(static_cast<int>(s.direction));
            a->ChangeDirection(s.direction);
            EXPECT_EQ(a->getDirection(), s.direction);
            EXPECT_EQ(a->getCurMotion(), s.motion);
            const std::set<uint16_t> shown = shownParts(a, s.motion);
            // The three parts of the outfit and the cape its top brings. The count also guards the
            // loop below, which would pass without checking anything if the set were empty.
            EXPECT_EQ(shown.size(), 4u);
            for (uint16_t part : shown)
                EXPECT_EQ(a->getPartSprite(s.motion, part)->isFlipX(), s.mirrored) << part;
            for (uint16_t m : {kStandBack, kStandFront, kWalkBack, kWalkFront})
                if (m != s.motion) {
                    // One motion holds sprites at a time; a row left behind would draw a second
                    // figure over the avatar.
                    EXPECT_TRUE(builtParts(a, m).empty()) << "the row of motion " << m << " is dropped";
                }
        }
    }
}

TEST_F(AvatarActor, PartsTakeTheirPlaceInTheDrawOrder)
{
    // From the front the cape lies under the top and the hair over it; from behind the face
    // lies first and the cape last.
    CZQAvata* a = avatar(kCaped);
    a->ChangeMotion(kStandFront);
    // The motion is looked up at each call, so the same lambda reads the front stand first and the
    // back stand after the turn.
    const auto z = [a](uint16_t part) { return a->getPartSprite(a->getCurMotion(), part)->getZOrder(); };
    EXPECT_LT(z(kCape), z(kTop));
    EXPECT_LT(z(kTop), z(kHair));
    a->ChangeDirection(0);
    ASSERT_EQ(a->getCurMotion(), kStandBack);
    EXPECT_LT(z(kFace), z(kTop));
    EXPECT_LT(z(kTop), z(kCape));
    // The z is the part's place in the motion's order for the frame shown.
    const auto& order = parts().m_mapDrawOrder.at(kStandBack).at(a->getPartSprite(kStandBack, kTop)->getCurFrame());
    // Reads the table the other way round: the z of the top, used as an index into the order for
    // its current frame, must lead back to the top.
    EXPECT_EQ(order.at(static_cast<std::size_t>(z(kTop))), kTop);
}

TEST_F(AvatarActor, TouchHitsTheTopsRectangleUnlessTheRewardPlays)
{
    CZQAvata* a = avatar(kDressed, AVATA_RANDOM_FRIEND);
    a->ChangeMotion(kStandFront);
    const CZQBaseSprite* top = a->getPartSprite(kStandFront, kTop);
    ASSERT_NE(top, nullptr);
    ASSERT_FALSE(top->getAniFrames().empty());
    // IsTouch is measured against this one rectangle; with more of them the misses listed below
    // could be hits on another.
    ASSERT_EQ(top->getAniFrames()[0]->hitRects().size(), 1u);
    const float h = top->boundingBox().size.height;
    ASSERT_GT(h, 36.0f);
    // The top's rectangle (4, 4, 32 x 32): centred on x 100, from y 100 + h - 36 up 32.
    const float bottom = 100 + h - 36;
    struct Case {
        const char* name;
        engine::Point at;
        bool hit;
    };
    // The edges belong to the rectangle: x 84 and 116 and a height of 32 still hit, while one unit
    // further out misses.
    for (const Case& c : {Case{"centre", {100, bottom + 16}, true}, Case{"left edge", {84, bottom}, true},
                          Case{"right top corner", {116, bottom + 32}, true}, Case{"left of it", {83, bottom + 5}, false},
                          Case{"below it", {100, bottom - 1}, false}, Case{"above it", {100, bottom + 33}, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a->IsTouch(c.at), c.hit);
    }

    a->fnBalloonSetting(9, 1, 0);
    ASSERT_NE(a->getRewardBalloon(), nullptr);
    // A waiting reward balloon does not block the touch; that starts with fnBalloonAction, when
    // the reward begins to play.
    EXPECT_TRUE(a->IsTouch({100, bottom + 16}));
    a->fnBalloonAction();
    EXPECT_TRUE(a->getBalloonAction());
    EXPECT_FALSE(a->IsTouch({100, bottom + 16}));
}

TEST_F(AvatarActor, OpacityReachesThePartsTheLabelAndNewChildren)
{
    CZQAvata* a = avatar(kCaped);
    a->ChangeMotion(kStandFront);
    a->setName("Mina", false);
    engine::RefPtr<engine::Node> outline(engine::Node::create());
    // The outline is recognised by its tag and does not fade with the rest: it is hidden while the
    // avatar is translucent and shown again at 255.
    a->addChild(outline.get(), 5, CZQAvata::kTagOutline);

    a->setOpacity(120);
    EXPECT_EQ(a->getAppliedOpacity(), 120);
    for (uint16_t part : shownParts(a, kStandFront))
        EXPECT_EQ(a->getPartSprite(kStandFront, part)->getOpacity(), 120) << part;
    ASSERT_NE(a->getNameLabel(), nullptr);
    EXPECT_EQ(a->getNameLabel()->getOpacity(), 120);
    EXPECT_FALSE(outline->isVisible());
    // The opacity was set before this sprite existed, so adding a child has to pass on the current
    // value; otherwise a late part would stand out solid on a faded avatar.
    CZQBaseSprite* later = CZQBaseSprite::create("pet_shadow.spr");
    ASSERT_NE(later, nullptr);
    a->addChild(later, 3);
    EXPECT_EQ(later->getOpacity(), 120) << "a sprite added later takes it too";

    a->setOpacity(255);
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(a->getPartSprite(kStandFront, kTop)->getOpacity(), 255);
}

TEST_F(AvatarActor, TheDumpNamesTypeStateMotionFacingTileAndLooks)
{
    CZQAvata* a = avatar(kCaped, AVATA_FRIEND);
    a->setMapPos({2, 10});
    // Facing 1 from a fresh stand keeps the front stand, so the dump's motion is that of an avatar
    // that has not walked.
    a->ChangeDirection(1);
    std::string dump;
    a->describe(dump);
    // Parts without a look are listed as 0 and not left out, and the cape closes the list with the
    // 2 derived from top 33.
    EXPECT_EQ(dump, "avata type=2 state=1 motion=46 direction=1 tile=(2,10) looks=20:33,21:2,22:0,23:0,24:1,25:0,"
                    "26:0,38:2");
}

TEST_F(AvatarActor, StopMoveStandsStill)
{
    CZQAvata* a = avatar(kDressed);
    // Both delays are far from over and no frame runs in between, so the sequence can end here
    // through stopMove alone.
    a->runAction(engine::Sequence::create(engine::DelayTime::create(5), engine::DelayTime::create(5)));
    a->stopMove();
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(a->getStateId(), FSA_STANDBY);
}

} // namespace
