// The touch-care popup with a baby of the sample cafe: rubbing fills the gauge by 1.2 a move, a
// full gauge rewards the care on the server, giving up within 10 s tells the player, and a care
// state set elsewhere closes the popup.
#include "PetMenuFixture.h"

#include "data/CZQBaseSprite.h"
#include "petcare/CSNGCarepopupWnd.h"

namespace petcaretest {
namespace {

using T = CSNGCarepopupWnd;

// The server's 302 is a baby dog_a.
constexpr int kBabyPet = 302;
// The state that stateOf reports once a close below the full gauge has put the pet back on the
// map.
constexpr uint16_t kChangeMotion = 2;

class TouchCareTest : public PetMenuTest {
protected:
    // The order matters for ownership: addChild takes its own reference, so the release after it
    // drops only the one from new and leaves the controller as owner. Releasing before adding
    // would destroy the popup while the fixture still points at it.
    void SetUp() override
    {
        PetMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        popup = new CSNGCarepopupWnd();
        popup->SetIndex(T::kIndex);
        controller->setWnd(WndSlot::CarepopupWnd, popup);
        controller->addChild(popup);
        popup->release();
        ASSERT_TRUE(popup->ReadScriptInfo(T::kLayout));
    }

    // Puts the pet on tile (12, 8), makes its record a level 0 baby that wants the given care, and
    // only then registers it with petMgr. Returns null when the pet could not be placed.
    CZQPet* baby(uint8_t care)
    {
        CZQPet* pet = placePet(kDogA, {12, 8}, kBabyPet);
        if (!pet)
            return nullptr;
        PetInfo* info = pet->getPetInfo();
        info->setLevel(0);
        info->setPetState(M::kBaby);
        info->setSubCareState(care);
        petMgr->AddObject(pet);
        return pet;
    }
    // Hands the event straight to EventPro, so the index alone decides what was touched. The point
    // never changes, which means the gauge counts move messages and not the distance travelled.
    void send(WND_MSG_TYPE message, int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_IMAGE;
        e.message = message;
        e.index = index;
        e.point = {400, 240};
        popup->EventPro(e);
    }
    // Begins a touch and then moves it, but sends no release, so the touch is still held when the
    // caller looks at the gauge or the touch sprite.
    void rub(int moves)
    {
        send(WND_MSG_BEGAN, T::kTouchImage);
        for (int i = 0; i < moves; ++i)
            send(WND_MSG_MOVED, T::kTouchImage);
    }
    bool touchSpriteShown() const
    {
        CZQBaseSpriteWnd* touch = popup->WndAtIndex(T::kTouchImage);
        return touch && touch->getWndSprite() && touch->getWndSprite()->isVisible();
    }

    CSNGCarepopupWnd* popup = nullptr;  // owned by the controller
};

TEST_F(TouchCareTest, EightyFourMovesCompleteTheCareOnTheNextFrame)
{
    CZQPet* pet = baby(T::kBath);
    ASSERT_NE(pet, nullptr);
    const engine::Point onMap = pet->getPosition();
    popup->setShowTouchCare(true, pet);
    EXPECT_EQ(pet->getParent(), popup);
    EXPECT_TRUE(pet->getSellLock());
    // 84 moves of 1.2 make 100.8, the first total past 100; one move fewer gives 99.6. The gauge
    // is not cut off at 100.
    rub(84);
    EXPECT_NEAR(popup->getChargeProgress(), 100.8, 0.01);
    ASSERT_TRUE(answeredNext("pet/care_baby_pet"));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(pet->getParent(), view);
    EXPECT_EQ(pet->getPosition(), onMap);
    EXPECT_FALSE(pet->getSellLock());
    EXPECT_EQ(popup->getSelPet(), nullptr);
}

TEST_F(TouchCareTest, EightyThreeMovesDoNot)
{
    CZQPet* pet = baby(T::kBath);
    popup->setShowTouchCare(true, pet);
    rub(83);
    // These frames give the popup its chance to send the care; without them the zero count below
    // would prove nothing.
    frames(2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_NEAR(popup->getChargeProgress(), 99.6, 0.01);
    EXPECT_EQ(sent("pet/care_baby_pet"), 0u);
}

TEST_F(TouchCareTest, GivingUpWithinTenSecondsTellsThePlayerAndSendsThePetBack)
{
    CZQPet* pet = baby(T::kBath);
    popup->setShowTouchCare(true, pet);
    rub(10);
    // Ten moves put the gauge at 12, well below the top, and these frames stay inside the ten
    // seconds in which giving up brings the message box.
    frames(40);
    send(WND_MSG_ENDED, T::kBackKey);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), box(0, 12053)), boxes.end());
    EXPECT_EQ(pet->getParent(), view);
    EXPECT_EQ(stateOf(pet), kChangeMotion);
    EXPECT_EQ(tileOf(pet), (engine::Point{12, 8}));
    frames(4);
    EXPECT_EQ(sent("pet/care_baby_pet"), 0u);
}

TEST_F(TouchCareTest, ACloseBelowTheTopAfterTenSecondsOnlySendsThePetBack)
{
    CZQPet* pet = baby(T::kBath);
    popup->setShowTouchCare(true, pet);
    rub(10);
    // Eleven seconds pass the ten-second limit, so the same gauge of 12 now closes without a
    // message box.
    seconds(11);
    popup->setShowTouchCare(false, pet);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(stateOf(pet), kChangeMotion);
    EXPECT_EQ(sent("pet/care_baby_pet"), 0u);
}

TEST_F(TouchCareTest, TheSleepCaresTouchSpriteStaysHidden)
{
    const struct {
        uint8_t care;
        bool shown;
    } cases[] = {{T::kBath, true}, {T::kSleep, false}};
    CZQPet* pet = baby(T::kBath);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.care));
        pet->getPetInfo()->setSubCareState(c.care);
        popup->setShowTouchCare(true, pet);
        EXPECT_FALSE(touchSpriteShown());
        rub(3);
        EXPECT_EQ(touchSpriteShown(), c.shown);
        send(WND_MSG_ENDED, T::kTouchImage);
        EXPECT_FALSE(touchSpriteShown()) << "the release hides it";
        // Waiting out the ten seconds lets the close below go without its message box before the
        // same pet and popup serve the next case.
        seconds(11);
        popup->setShowTouchCare(false, pet);
    }
}

TEST_F(TouchCareTest, ACareStateSetElsewhereClosesThePopup)
{
    CZQPet* pet = baby(T::kSleep);
    popup->setShowTouchCare(true, pet);
    // A frame with the care state untouched shows that the popup stays open by itself, so the
    // close after the next frame comes from the change.
    frames(1);
    ASSERT_TRUE(popup->isVisible());
    pet->getPetInfo()->setCareState(2);
    frames(1);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(pet->getParent(), view);
}

TEST_F(TouchCareTest, TouchesOnTheCloseButtonDoNotRub)
{
    CZQPet* pet = baby(T::kBath);
    popup->setShowTouchCare(true, pet);
    send(WND_MSG_BEGAN, T::kClose);
    send(WND_MSG_MOVED, T::kClose);
    EXPECT_FALSE(popup->getTouchStart());
    EXPECT_EQ(popup->getChargeProgress(), 0);
}

} // namespace
} // namespace petcaretest
