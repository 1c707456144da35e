// The pet's talk bubble over the local game server: it shows, a tap asks for the talk reward (or
// offers a video for an advertisement bubble), the next tap pops it and the game layer schedules
// the next talk; a refused gate keeps the bubble for another tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PetServerFixture.h"
#include "engine/actions/InstantActions.h"
#include "engine/render/LabelTTF.h"
#include "pets/PetsApi.h"
#include "shop/ShopApi.h"

namespace {

using pettest::PetServerTest;
using pettest::rslt;

constexpr const char* kReward = "pet/reward_bubble_for_pet";
constexpr const char* kRewardAd = "pet/reward_bubble_for_pet_with_ad";

// The hooks record what the bubble asks of the game layer and the advertisement code, and no video
// is played: a test decides when one starts and ends.
class PetTalkBubbleTest : public PetServerTest {
protected:
    void SetUp() override
    {
        PetServerTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        // The call by which the pet asks for its next talk. It is only counted, so no new bubble
        // appears during a test.
        appApi().CZQGameLayer.fnPetTalkAction.link([this] { ++nextTalks; });
        appApi().CZQGameLayer.setNetworkCheckAD.link([this](bool on) { adMarks.push_back(on); });
        shopApi().ZQAd.fnADCheck.link([this](bool) { return adOffered; });
        // Keeps the target and the callback instead of showing anything; running them later stands
        // for the end of the video.
        shopApi().ZQAd.fnADShow.link([this](engine::Ref* target, engine::SEL_CallFunc done) {
            adTarget = target;
            adDone = done;
        });
        // The paid answer is the default. Tests that need a refusal queue one or set a fault over
        // it.
        server.setAnswer(kReward, rslt("1", "<RBFP RT=\"G\" CNT=\"50\" CT=\"90\" PE=\"0\" PL=\"0\" BS=\"0\" PR=\"0\"/>"));
        pet = placePet(pettest::kCatA, {6, 9});
        ASSERT_NE(pet, nullptr);
    }

    static std::string bubbleScript(const CZQPet* pet)
    {
        const CZQBaseSprite* bubble = pet->getTalkBubble();
        return bubble && bubble->getSpriteInfo() ? bubble->getSpriteInfo()->realFileName : std::string();
    }

    CZQPet* pet = nullptr;
    int nextTalks = 0;
    std::vector<bool> adMarks;
    bool adOffered = false;
    engine::Ref* adTarget = nullptr;
    engine::SEL_CallFunc adDone = nullptr;
};

TEST_F(PetTalkBubbleTest, ABubbleShowsThenPaysThenPopsAndTheNextTalkIsScheduled)
{
    pet->fnPetTalkSetting("Welcome!", 2);
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_SHOWN);
    ASSERT_NE(pet->getTalkBubble(), nullptr);
    EXPECT_EQ(pet->getTalkBubble()->getTag(), CZQPet::kTagTalkBubble);
    EXPECT_EQ(pet->getTalkBubble()->getParent(), pet);
    ASSERT_NE(pet->getTalkIcon(), nullptr);
    EXPECT_EQ(pet->getTalkIcon()->getCurFrame(), 2u) << "the icon shows the line's frame";
    EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION) << "the pet plays its talk motion";

    // The tap: the line on the second bubble and the reward asked for.
    pet->fnPetTalkEffectSetting();
    // Each tap is the same call, and the talk state decides what it does: from PET_TALK_SHOWN it
    // asks for the reward, from PET_TALK_REWARD it pops the bubble.
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_REWARD);
    ASSERT_NE(pet->getTalkLabel(), nullptr);
    EXPECT_EQ(pet->getTalkLabel()->getString(), "Welcome!");
    EXPECT_EQ(pet->getTalkIcon(), nullptr) << "the wobbling icon went with the first bubble";
    ASSERT_TRUE(answeredNext(kReward));
    EXPECT_EQ(lastP(kReward), "1001,0");

    // The next tap pops the bubble, shown at scale 2: it shrinks to 1.05 in 0.1 s and on to 0.7
    // in the next 0.1 s as it fades out; once the dust has played the talk is over.
    pet->fnPetTalkEffectSetting();
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_ENDING);
    ASSERT_NE(pet->getTalkBubble(), nullptr);
    // The pet drops the bubble when the talk ends; this reference keeps the sprite valid for the
    // checks on its scale and opacity.
    engine::RefPtr<CZQBaseSprite> popping(pet->getTalkBubble());
    EXPECT_FLOAT_EQ(popping->getScale(), 2.0f);
    std::vector<float> scales;
    for (int frame = 0; frame < 12; ++frame) {
        frames(1);
        scales.push_back(popping->getScale());
    }
    // The small allowance at the lower end is for float rounding at the final 0.7.
    EXPECT_TRUE(std::all_of(scales.begin(), scales.end(), [](float s) { return s >= 0.7f - 1e-4f && s <= 2.0f; }))
        << "it only shrinks";
    // The scale is read only once per frame, so a reading close to 1.05 is accepted instead of the
    // exact value.
    EXPECT_TRUE(std::any_of(scales.begin(), scales.end(), [](float s) { return std::abs(s - 1.05f) < 0.02f; }))
        << "it passes through 1.05";
    EXPECT_NEAR(scales.back(), 0.7f, 1e-4f);
    EXPECT_EQ(popping->getOpacity(), 0);
    seconds(1.2);
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_NONE);
    EXPECT_EQ(pet->getTalkBubble(), nullptr);
    EXPECT_EQ(pet->getTalkLabel(), nullptr);
    EXPECT_EQ(pet->getChildByTag(CZQPet::kTagTalkBubble), nullptr);
    // Counted only after the bubble is gone: the end of the talk asks for the next one, not the
    // tap.
    EXPECT_EQ(nextTalks, 1);
}

TEST_F(PetTalkBubbleTest, ARefusedRewardStillPopsTheBubbleAndTheNextTalkPays)
{
    using testserver::Fault;
    struct Road {
        const char* name;
        const char* result;  // null: the transfer is dropped
    };
    // The failures come first and the paid road last, so the last one also shows that nothing left
    // by a refusal or a dropped transfer blocks a later reward.
    const Road roads[] = {{"Result 0", "0"}, {"Result -1", "-1"}, {"dropped transfer", nullptr}, {"paid", "1"}};
    int talks = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Nothing is reset between the roads, so the fault and a queued answer must each serve one
        // request only. The paid road sets nothing and gets the default answer.
        if (!road.result)
            server.setFault(kReward, Fault::closedWithoutAnswer());
        else if (std::string(road.result) != "1")
            server.queueAnswer(kReward, rslt(road.result));
        // Read before the tap, because only a change of this time tells a paid reward from a
        // refused one; the talk state is the same for both.
        const uint32_t lastLucky = record()->getLastLuckyTime();
        pet->fnPetTalkSetting("Welcome!", 1);
        pet->fnPetTalkEffectSetting();
        ASSERT_TRUE(answeredNext(kReward));
        // The null of the dropped transfer is replaced first, as a std::string must not be built
        // from a null pointer.
        const bool paid = std::string(road.result ? road.result : "") == "1";
        EXPECT_EQ(record()->getLastLuckyTime() != lastLucky, paid) << "only a paid reward starts the cool time";
        EXPECT_EQ(pet->getPetTalkState(), PET_TALK_REWARD);
        // The player's next tap pops the bubble whatever the server said; the talks go on.
        pet->fnPetTalkEffectSetting();
        seconds(1.5);
        EXPECT_EQ(pet->getPetTalkState(), PET_TALK_NONE);
        EXPECT_EQ(pet->getTalkBubble(), nullptr);
        EXPECT_EQ(nextTalks, ++talks);
    }
}

TEST_F(PetTalkBubbleTest, ARefusedGateKeepsTheBubbleForAnotherTap)
{
    pet->fnPetTalkSetting("Welcome!", 1);
    // Kept to show that the refused tap leaves this same sprite in place and does not build a new
    // one.
    CZQBaseSprite* first = pet->getTalkBubble();
    ASSERT_NE(first, nullptr);
    gateOpen = false;
    pet->fnPetTalkEffectSetting();
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_SHOWN);
    EXPECT_EQ(pet->getTalkBubble(), first);
    EXPECT_EQ(first->getParent(), pet) << "the bubble the player taps again is still there";
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CZQPet:10116");
    // A request sent late would show up within these frames; the state alone would not reveal it.
    frames(10);
    EXPECT_EQ(sent(kReward), 0u);

    gateOpen = true;
    pet->fnPetTalkEffectSetting();
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_REWARD);
    EXPECT_TRUE(answeredNext(kReward));
}

TEST_F(PetTalkBubbleTest, AnAdvertisementBubbleOffersAVideoWhoseEndSendsTheAdReward)
{
    // A frame of -1 marks the line as an advertisement, and the icon then takes frame 7.
    pet->fnPetTalkSetting("Watch?", -1);
    ASSERT_NE(pet->getTalkIcon(), nullptr);
    EXPECT_EQ(pet->getTalkIcon()->getCurFrame(), 7u) << "an advertisement bubble shows the video icon";

    // No video can be offered: nothing is marked (a mark would hold every request back), no box
    // opens and the bubble stays.
    pet->fnPetTalkEffectSetting();
    EXPECT_TRUE(adMarks.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_SHOWN);

    adOffered = true;
    pet->fnPetTalkEffectSetting();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back(), box(133, 3684));
    EXPECT_TRUE(adMarks.empty()) << "the player may still decline";
    ASSERT_EQ(boxTarget, static_cast<engine::Ref*>(pet));
    ASSERT_NE(boxButton, nullptr);
    // Runs the box's button callback on its target, as a press on the button would. Only now may
    // the mark be set.
    engine::CallFuncND::create(boxTarget, boxButton, nullptr)->execute();
    EXPECT_EQ(adMarks, std::vector<bool>({true})) << "the video starts";
    ASSERT_EQ(adTarget, static_cast<engine::Ref*>(pet));
    ASSERT_NE(adDone, nullptr);
    // Must be in place before the callback below runs, since the end of the video sends the
    // request.
    server.setAnswer(kRewardAd, rslt("1", "<RBFP CT=\"60\" PE=\"0\" PL=\"0\" BS=\"0\" PR=\"0\"/>"));
    engine::CallFunc::create(adTarget, adDone)->execute();
    ASSERT_TRUE(answeredNext(kRewardAd));
    EXPECT_EQ(lastP(kRewardAd), "1001,301");
    // The order matters: set when the video starts, cleared by the answer. A mark left on would
    // hold back later requests.
    EXPECT_EQ(adMarks, std::vector<bool>({true, false})) << "the answer clears the mark";
}

TEST_F(PetTalkBubbleTest, ALineWithoutTextAndAPositiveFrameShowsNothing)
{
    // Frame 0 is neither a positive icon frame nor the -1 of an advertisement, so with an empty
    // text there is nothing to show and the talk never starts.
    pet->fnPetTalkSetting("", 0);
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_NONE);
    EXPECT_EQ(pet->getTalkBubble(), nullptr);
}

} // namespace
