// The pet matching house's reward scene: the skip button waits 1 s, the scene turns at 4.9 s (or on
// the skip), closes there when no collection picture is due, otherwise spins the picture in and
// closes 4 s after it settles (or on the skip); closing hands the picture to the collection book
// and flies the reward, each once. The picture is a plain loadable sprite; the house orders
// kind 101, whose sub-species 8 is staged.
#include "PetInfoFixture.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQSprPacker.h"
#include "petcare/VAZPetMatchingEffectWnd.h"
#include "ui/UiApi.h"

namespace petinfotest {
namespace {

using W = VAZPetMatchingEffectWnd;

int framesFor(float seconds) { return static_cast<int>(seconds / logintest::kDt + 0.5f); }

void pressSkip(CZQBaseSpriteWnd* w)
{
    stWndEventPrc e;
    e.kind = 1;
    e.message = WND_MSG_ENDED;
    e.index = VAZPetMatchingEffectWnd::kSkip;
    w->EventPro(e);
}

// The coins leave 0.3 s after the close.
constexpr float kCoinDelay = 0.5f;

constexpr const char* kPicture = "icon_bus_a.spr";
constexpr int kKind = 101;  // sub-species 8
constexpr int kGoldKind = 2;

class MatchingSceneTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        if (HasFatalFailure())
            return;
        // The effect sprites: the scene's and the collection slot's.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        flights = engine::Node::create();
        // What the effects put over the HUD: the collection slot and the flying coins.
        uiApi().CZQWndControler.addChild.link([this](engine::Node* node, int z, int tag) {
            if (auto* s = dynamic_cast<CZQBaseSprite*>(node); s && s->getSpriteInfo()) {
                const std::string& name = s->getSpriteInfo()->scriptName;
                if (name == "pet_collect_slot_a.spr")
                    ++slots;
                if (name == "drop_icon.spr" && s->getCurFrame() == 0)
                    ++coins;
            }
            flights->addChild(node, z, tag);
            return true;
        });
        ASSERT_NE(scene(), nullptr);
    }
    void TearDown() override
    {
        flights.reset();
        PetInfoTest::TearDown();
    }

    static W* scene() { return W::shared(); }
    bool skipShown() const
    {
        CZQBaseSpriteWnd* c = scene()->WndAtIndex(W::kSkip);
        return c && c->isVisible();
    }
    void open(bool picture, int count)
    {
        if (picture) {
            petcareApi().VAZPetMatchingEffectWnd.setPetImgFileName(kPicture);
            petcareApi().VAZPetMatchingEffectWnd.setPetImgFrame(0);
            petcareApi().VAZPetMatchingEffectWnd.setPetImgText(3742);
        }
        ASSERT_TRUE(petcareApi().VAZPetMatchingEffectWnd.fnPetMatchingEffectShow(
            true, 3, kKind, PetMatchingReward{.kind = kGoldKind, .type = 0, .subtype = 0, .frame = 0, .count = count}));
        frames(1);
    }

    engine::RefPtr<engine::Node> flights;
    int slots = 0;
    int coins = 0;  // coin icons in flight
};

// The skip button stays hidden for the first second; the NPC scene runs to 4.9 s and an order
// whose pet advanced no slot closes there, flying the reward alone.
TEST_F(MatchingSceneTest, WithoutAPictureTheSceneClosesAtTheTurnAndOnlyTheRewardFlies)
{
    open(false, 300);
    EXPECT_TRUE(scene()->isVisible());
    EXPECT_EQ(scene()->getPhase(), 0);
    ASSERT_NE(scene()->getPet(), nullptr) << "the pet of sub-species 8 is staged";
    EXPECT_EQ(scene()->getPet()->getParent(), scene()->WndAtIndex(W::kPetStage));
    EXPECT_FALSE(skipShown());
    frames(framesFor(0.9f));
    EXPECT_FALSE(skipShown()) << "still hidden at 0.9 s";
    frames(framesFor(0.2f));
    EXPECT_TRUE(skipShown()) << "shown at 1.1 s";
    frames(framesFor(4.8f - 1.1f));
    EXPECT_TRUE(scene()->isVisible()) << "the NPC scene runs to 4.9 s";
    EXPECT_EQ(coins, 0) << "nothing flies before the close";
    frames(framesFor(0.2f));
    EXPECT_FALSE(scene()->isVisible());
    EXPECT_EQ(scene()->getPet(), nullptr);
    frames(framesFor(kCoinDelay));
    EXPECT_EQ(slots, 0);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(scene()->getReward().count, 0);
}

// With a picture: the turn at 4.9 s starts the collection part, the picture enters under control 8
// 0.4 s later, settles after 2.5 s more with the pet's balloon and the skip button, and the scene
// closes 4 s after that. Picture and reward are handed over at the close, and a second close
// hands over nothing; a reward of 0 flies nothing.
TEST_F(MatchingSceneTest, TheCollectionPartRunsItsTimeAndHandsOverOnce)
{
    const struct {
        const char* what;
        int count;
        bool flies;
    } cases[] = {{"gold 300", 300, true}, {"reward 0", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slots = coins = 0;
        open(true, c.count);
        frames(framesFor(4.8f));
        EXPECT_EQ(scene()->getPhase(), 0);
        EXPECT_NE(scene()->getNpcText(), nullptr);
        frames(framesFor(0.2f));
        EXPECT_EQ(scene()->getPhase(), 1);
        EXPECT_TRUE(scene()->isVisible());
        EXPECT_EQ(scene()->getNpcText(), nullptr) << "the NPC's balloon goes at the turn";
        EXPECT_FALSE(skipShown());
        EXPECT_EQ(scene()->getPicture(), nullptr) << "the picture waits 0.4 s";
        frames(framesFor(0.4f));
        ASSERT_NE(scene()->getPicture(), nullptr);
        EXPECT_EQ(scene()->getPicture()->getParent(), scene()->WndAtIndex(W::kPictureStage));
        EXPECT_EQ(scene()->getPicture()->getTag(), W::kPictureTag);
        frames(framesFor(2.2f));
        EXPECT_FALSE(skipShown()) << "the picture is still entering at 7.6 s";
        frames(framesFor(0.3f));
        EXPECT_TRUE(skipShown()) << "settled at 7.8 s";
        EXPECT_NE(scene()->getPetBalloon(), nullptr);
        EXPECT_EQ(slots, 0);
        frames(framesFor(3.7f));
        EXPECT_TRUE(scene()->isVisible()) << "4 s after the picture settles";
        frames(framesFor(0.3f));
        EXPECT_FALSE(scene()->isVisible());
        frames(framesFor(kCoinDelay));
        EXPECT_EQ(slots, 1) << "the picture goes to the collection book";
        EXPECT_EQ(coins > 0, c.flies);
        EXPECT_TRUE(scene()->getPetImgFileName().empty());
        const int flown = coins;
        petcareApi().VAZPetMatchingEffectWnd.fnPetMatchingEffectShow(false, 0, 0, PetMatchingReward{});
        frames(framesFor(kCoinDelay));
        EXPECT_EQ(slots, 1) << "handed over once";
        EXPECT_EQ(coins, flown);
    }
}

// The skip in the NPC scene jumps to the turn at once; in the collection part it closes at once,
// still handing over the picture and the reward.
TEST_F(MatchingSceneTest, TheSkipTurnsTheSceneThenClosesIt)
{
    open(true, 300);
    frames(framesFor(1.5f));
    ASSERT_TRUE(skipShown());
    pressSkip(scene());
    EXPECT_EQ(scene()->getPhase(), 1) << "turned at 1.5 s";
    EXPECT_TRUE(scene()->isVisible());
    frames(framesFor(3.2f));
    ASSERT_TRUE(skipShown()) << "the picture settled";
    // Past 4.9 s: the skipped turn does not come again (it would hide the skip button).
    frames(framesFor(0.5f));
    EXPECT_TRUE(skipShown());
    EXPECT_EQ(scene()->getPhase(), 1);
    EXPECT_TRUE(scene()->isVisible());
    pressSkip(scene());
    EXPECT_FALSE(scene()->isVisible());
    frames(framesFor(kCoinDelay));
    EXPECT_EQ(slots, 1);
    EXPECT_GT(coins, 0);
    const int flown = coins;
    frames(framesFor(5.0f));
    EXPECT_FALSE(scene()->isVisible()) << "no step of the closed scene reopens it";
    EXPECT_EQ(slots, 1);
    EXPECT_EQ(coins, flown);
}

} // namespace
} // namespace petinfotest
