// The avatar portrait: parts built once per look, the cape of the top, the own avatar's colours on
// five parts, the guarded numbers and the clip that hides a portrait off the screen.
#include "AvatarFixture.h"

#include "events/EventsApi.h"
#include "guests/CZQAvataPhoto.h"
#include "guests/CZQGuestMgr.h"

using namespace avatartest;

namespace {

using AvatarPhoto = AvatarTest;

// Owns the portraits a test makes and takes them off the scene when it goes out of scope, so a
// test that stops at a failed ASSERT leaves no portrait behind either. The pointers from make are
// borrowed and are meant to be used while this object lives.
class Portraits {
public:
    CZQAvataPhoto* make(engine::Node* parent)
    {
        // The RefPtr takes its own reference and the release then gives back the one from new, so
        // the portrait ends up owned by m_made and its parent.
        engine::RefPtr<CZQAvataPhoto> made(new CZQAvataPhoto());
        made->release();
        parent->addChild(made.get());
        m_made.push_back(made);
        return made.get();
    }
    ~Portraits()
    {
        // m_made still holds its references here, so removal from the parent cannot destroy a
        // portrait in the middle of the call; the references go when the vector itself is
        // destroyed.
        for (auto& p : m_made)
            p->removeFromParentAndCleanup(true);
    }

private:
    std::vector<engine::RefPtr<CZQAvataPhoto>> m_made;
};

TEST_F(AvatarPhoto, ALookIsBuiltOnceUnlessForced)
{
    Portraits portraits;
    CZQAvataPhoto* p = portraits.make(scene);
    p->ChangeLooks(kHair, 2, false);
    CZQBaseSprite* hair = p->getPartSprite(kHair);
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->getParent(), p);
    EXPECT_TRUE(hair->isFlipX()) << "a portrait is always mirrored";
    EXPECT_EQ(hair->getSpriteInfo()->realFileName, "av_b_av_stand_f_cos_head%04d.png");
    // The same look without force has to keep the sprite, so the check compares pointers and not
    // just looks.
    p->ChangeLooks(kHair, 2, false);
    EXPECT_EQ(p->getPartSprite(kHair), hair);
    p->ChangeLooks(kHair, 2, true);
    ASSERT_NE(p->getPartSprite(kHair), nullptr);
    EXPECT_NE(p->getPartSprite(kHair), hair);
    EXPECT_EQ(hair->getParent(), nullptr) << "the old sprite is taken off";
}

TEST_F(AvatarPhoto, TheCapeFollowsTheTopAndBadNumbersAreIgnored)
{
    Portraits portraits;
    CZQAvataPhoto* p = portraits.make(scene);
    // Top 33 brings cape look 2 with it, while top 32 has no cape. The sprite and the recorded
    // look are separate state: the change to 32 takes the cape's sprite away but leaves the 2 in
    // getLooks.
    p->ChangeLooks(kTop, 33, false);
    ASSERT_NE(p->getPartSprite(kCape), nullptr);
    EXPECT_EQ(p->getLooks(kCape), 2);
    p->ChangeLooks(kTop, 32, false);
    EXPECT_EQ(p->getPartSprite(kCape), nullptr);
    EXPECT_EQ(p->getLooks(kCape), 2) << "the cape's look stays recorded";
    EXPECT_NE(p->getPartSprite(kTop), nullptr);

    struct Case {
        const char* name;
        uint16_t part, look;
        uint16_t recorded;
        bool built;
    };
    const uint16_t partCount = static_cast<uint16_t>(parts().m_vtPartName.size());
    // Hair look 3 is refused before it is recorded, so getLooks stays 0. Top 5 passes the number
    // check and is recorded, yet has nothing to build from. partCount is one more than the last
    // valid index, and both getters have to cope with it. Face look 0 takes off what was there.
    for (const Case& c : {Case{"past the last look", kHair, 3, 0, false}, Case{"no script", kTop, 5, 5, false},
                          Case{"past the parts", partCount, 1, 0, false}, Case{"look 0", kFace, 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        CZQAvataPhoto* q = portraits.make(scene);
        // Matters for the "look 0" case, which needs a face already built: without it, the missing
        // sprite at the end would prove nothing.
        q->ChangeLooks(kFace, 1, false);
        if (c.part == kFace) {
            ASSERT_NE(q->getPartSprite(kFace), nullptr);
        }
        q->ChangeLooks(c.part, c.look, false);
        EXPECT_EQ(q->getLooks(c.part), c.recorded);
        EXPECT_EQ(q->getPartSprite(c.part) != nullptr, c.built);
    }
}

TEST_F(AvatarPhoto, ALookNoPackHoldsCountsTheMonthlyMission)
{
    std::vector<int> counted;
    // Kind and count are folded into one number, so 1401 below stands for kind 14 with count 1 (14
    // * 100 + 1).
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
        [&counted](int kind, int count, int, int, int, int, int) { counted.push_back(kind * 100 + count); });
    Portraits portraits;
    CZQAvataPhoto* p = portraits.make(scene);
    // Part 6's looks are the pets', whose packs are not loaded here.
    ASSERT_GT(parts().m_mmLookSpr.count(6), 0u);
    p->ChangeLooks(6, 1, false);
    EXPECT_EQ(p->getLooks(6), 1);
    EXPECT_EQ(p->getPartSprite(6), nullptr);
    EXPECT_EQ(counted, std::vector<int>{1401});
    // A look that does get built adds no count, so the list keeps its single entry.
    p->ChangeLooks(kHair, 1, false);
    EXPECT_EQ(counted.size(), 1u);
}

TEST_F(AvatarPhoto, FivePartsTakeTheOwnAvatarsColours)
{
    const Looks looks{{kTop, 1}, {kHair, 1}, {kHand, 1}, {kTail, 1}, {kFace, 1}, {kNeck, 1}, {kExtra, 1}};
    const auto build = [&looks](Portraits& portraits, engine::Node* parent) {
        CZQAvataPhoto* p = portraits.make(parent);
        for (const auto& [part, look] : looks)
            p->ChangeLooks(part, look, false);
        p->fnZSort();
        return p;
    };

    // Without a guest manager (no own avatar) nothing is tinted, and nothing breaks.
    {
        Portraits portraits;
        // The first build depends on there being no shared manager; one left over from another
        // test would supply an own avatar and its colours.
        ASSERT_EQ(CZQGuestMgr::shared(), nullptr);
        CZQAvataPhoto* p = build(portraits, scene);
        for (const auto& [part, look] : looks) {
            ASSERT_NE(p->getPartSprite(part), nullptr) << part;
            EXPECT_EQ(p->getPartSprite(part)->getColor(), (engine::Color3B{255, 255, 255})) << part;
        }
    }

    engine::RefPtr<CZQGuestMgr> manager(new CZQGuestMgr());
    manager->release();
    CZQAvata* own = manager->getAvata();
    ASSERT_NE(own, nullptr);
    // The part number serves as the red value, so a colour taken from the wrong part shows up as a
    // mismatch.
    for (uint16_t part = kTop; part <= 26; ++part)
        own->setPartColour(part, {static_cast<uint8_t>(part), 100, 200});
    {
        Portraits portraits;
        CZQAvataPhoto* p = build(portraits, scene);
        for (const auto& [part, look] : looks) {
            SCOPED_TRACE(part);
            const CZQBaseSprite* s = p->getPartSprite(part);
            ASSERT_NE(s, nullptr);
            // Seven parts are built and the hand and the tail stay untinted, which leaves the
            // five. A tinted sprite carries the complement of the avatar's colour: from (part,
            // 100, 200) comes (255 - part, 155, 55). The frame keeps the red value itself, and 0
            // where there is no tint.
            const bool tinted = part != kHand && part != kTail;
            EXPECT_EQ(s->getColor(), tinted ? (engine::Color3B{static_cast<uint8_t>(255 - part), 155, 55})
                                            : (engine::Color3B{255, 255, 255}));
            ASSERT_FALSE(s->getAniFrames().empty());
            EXPECT_EQ(s->getAniFrames()[0]->getRGB_R(), tinted ? part : 0);
            EXPECT_TRUE(s->isFlipX());
        }
        // Sorted into the front stand's order: the hair over the top.
        EXPECT_LT(p->getPartSprite(kTop)->getZOrder(), p->getPartSprite(kHair)->getZOrder());
    }
    // The inner block has ended by now, so the tinted portraits are off the scene before the
    // manager is let go.
    manager = nullptr;
}

TEST_F(AvatarPhoto, AClippedPortraitOffTheScreenIsHidden)
{
    Portraits portraits;
    CZQAvataPhoto* p = portraits.make(scene);
    p->ChangeLooks(kTop, 1, false);
    p->fnSetClipping(0, 0, 100, 100);
    EXPECT_TRUE(p->getClipping());
    struct Case {
        const char* name;
        float y;
        bool visible;
    };
    // With no world view the scale is 1 and the clip's bottom edge is y + 100.
    for (const Case& c : {Case{"on screen", 100, true}, Case{"bottom edge at the top", 380, false},
                          Case{"just under the top", 379, true}, Case{"below the screen", -200, false},
                          Case{"partly below", -199, true}, Case{"back in view", 50, true}}) {
        SCOPED_TRACE(c.name);
        p->setPosition(60, c.y);
        // The new position takes effect on visibility and on the draw commands through a frame, so
        // one has to run before the checks.
        frames(1);
        EXPECT_EQ(p->isVisible(), c.visible);
        // Stays false when the frame has no draw command for the top's sprite, which is the
        // expected result for a hidden portrait.
        bool clipped = false;
        for (const engine::DrawCommand& cmd : engine::Director::instance().getRenderer().commands())
            if (cmd.node == p->getPartSprite(kTop)) {
                clipped = cmd.clipped;
                // The clip is centred on the portrait in x: 60 less half of the width 100 gives
                // 10.
                EXPECT_EQ(cmd.clip, (engine::Rect{10, c.y + 100, 100, 100}));
            }
        EXPECT_EQ(clipped, c.visible);
    }
    p->fnCloseClipping();
    // With the clip still set, y 400 would put its bottom edge at 500 and hide the portrait, so
    // being visible here shows that closing the clip ended the check.
    p->setPosition(60, 400);
    frames(1);
    EXPECT_TRUE(p->isVisible()) << "unclipped, the portrait keeps its own visibility";
}

} // namespace
