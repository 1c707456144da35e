// The salon and object-upgrade effects: a play closes itself at R + M - 1.2 s (R = the burst's
// animation + 0.5 s, M = 5.6 s), touches of the controller are off while it plays, a tap ends it at
// once, and a play started after a tap runs its full time.
#include "PetInfoFixture.h"

#include "data/CZQBaseSprite.h"
#include "petcare/CSNGPetSalong_EffectWnd.h"
#include "petcare/CSNGUpgradeObjectEffect.h"

namespace petinfotest {
namespace {

int framesFor(float seconds) { return static_cast<int>(seconds / logintest::kDt + 0.5f); }

// R: the burst's (image 3's) animation and 0.5 s.
float firstLayerEnd(CZQBaseSpriteWnd* effect)
{
    CZQBaseSpriteWnd* burst = effect->WndAtIndex(3);
    const CZQBaseSprite* sprite = burst ? burst->getWndSprite() : nullptr;
    return (sprite ? static_cast<float>(sprite->getAniTime()) / 1000.0f : 0.0f) + 0.5f;
}

void release(CZQBaseSpriteWnd* w)
{
    stWndEventPrc e;
    e.message = WND_MSG_ENDED;
    w->EventPro(e);
}

TEST_F(PetInfoTest, TheSalonEffectEndsItselfAndATapEndsItAtOnce)
{
    CSNGPetSalong_EffectWnd* salon = CSNGPetSalong_EffectWnd::shared();
    ASSERT_NE(salon, nullptr);
    petcareApi().CSNGPetSalong_EffectWnd.setShow_Salong_EffectWnd(kitten.get(), true);
    // The end at R + 5.6 - 1.2 s, the pet copy at R + 5.6 - 4.2 s.
    const float endAt = firstLayerEnd(salon) + 5.6f - 1.2f;
    const float petAt = firstLayerEnd(salon) + 5.6f - 4.2f;
    EXPECT_TRUE(salon->isVisible());
    EXPECT_FALSE(ctrl->isTouchEnabled());
    ASSERT_NE(salon->getDummyPet(), nullptr);
    EXPECT_FALSE(salon->getDummyPet()->isVisible()) << "the copy comes in later";
    frames(framesFor(petAt) + 2);
    EXPECT_TRUE(salon->getDummyPet()->isVisible());
    frames(framesFor(endAt - petAt));
    EXPECT_FALSE(salon->isVisible());
    EXPECT_TRUE(ctrl->isTouchEnabled());

    // A tap one second in; the next play, a second later, runs to its own end.
    petcareApi().CSNGPetSalong_EffectWnd.setShow_Salong_EffectWnd(kitten.get(), true);
    frames(framesFor(1.0f));
    release(salon);
    EXPECT_FALSE(salon->isVisible());
    EXPECT_TRUE(ctrl->isTouchEnabled());
    frames(framesFor(1.0f));
    petcareApi().CSNGPetSalong_EffectWnd.setShow_Salong_EffectWnd(kitten.get(), true);
    frames(framesFor(endAt - 2.0f) + 4);
    EXPECT_TRUE(salon->isVisible()) << "the closed play's end does not end this one";
    frames(framesFor(2.0f));
    EXPECT_FALSE(salon->isVisible());
}

TEST_F(PetInfoTest, TheUpgradeEffectPulsesThePictureAndATapEndsIt)
{
    CSNGUpgradeObjectEffect* upgrade = CSNGUpgradeObjectEffect::shared();
    ASSERT_NE(upgrade, nullptr);
    petcareApi().CSNGUpgradeObjectEffect.fnUpgradeEffect(true, "");
    const float endAt = firstLayerEnd(upgrade) + 5.6f - 1.2f;
    EXPECT_TRUE(petcareApi().CSNGUpgradeObjectEffect.isVisible());
    CZQBaseSpriteWnd* picture = upgrade->WndAtIndex(13);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isVisible());
    // An empty file keeps the layout's picture.
    EXPECT_EQ(picture->getSprFileName(), "ScoreGray.spr");
    frames(framesFor(1.2f));
    EXPECT_TRUE(picture->isVisible());
    release(upgrade);
    EXPECT_FALSE(upgrade->isVisible());
    EXPECT_TRUE(ctrl->isTouchEnabled());
    petcareApi().CSNGUpgradeObjectEffect.fnUpgradeEffect(true, "");
    frames(framesFor(endAt) + 2);
    EXPECT_FALSE(upgrade->isVisible());
}

} // namespace
} // namespace petinfotest
