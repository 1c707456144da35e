// The baby care window with a baby of the sample cafe: only a baby opens it, one icon per care
// of its kind with the leading done ones stamped, the gauge filling to the new loyalty after a
// care, and the milk care without milk offering it.
#include "PetMenuFixture.h"

#include "engine/render/LabelTTF.h"

#include "petcare/CSNGPetBabyCareWnd.h"

namespace petcaretest {
namespace {

using B = CSNGPetBabyCareWnd;

constexpr int kBabyPet = 302;

class BabyCareTest : public PetMenuTest {
protected:
    void SetUp() override
    {
        PetMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        window = new CSNGPetBabyCareWnd();
        window->SetIndex(B::kIndex);
        controller->setWnd(WndSlot::PetBabyCareWnd, window);
        controller->addChild(window);
        window->release();
        ASSERT_TRUE(window->ReadScriptInfo(B::kLayout));
        pet = placePet(kDogA, {12, 8}, kBabyPet);
        ASSERT_NE(pet, nullptr);
        pet->getPetInfo()->setLevel(0);
        pet->getPetInfo()->setPetState(M::kBaby);
        petMgr->AddObject(pet);
    }
    float gauge()
    {
        auto* bar = dynamic_cast<CZQProgressWnd*>(window->panelControl(B::kGauge));
        return bar && bar->getProgressTimer() ? bar->getProgressTimer()->getPercentage() : -1;
    }
    std::string panelText(int index)
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(window->panelControl(index));
        return l ? l->getString() : std::string("<no label>");
    }
    void tapIcon(int k)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_IMAGE;
        e.message = WND_MSG_ENDED;
        e.index = B::kIconFirst + k;
        window->EventPro(e);
    }

    CSNGPetBabyCareWnd* window = nullptr;  // owned by the controller
    CZQPet* pet = nullptr;
};

TEST_F(BabyCareTest, AGrownPetOpensNothing)
{
    pet->getPetInfo()->setLevel(1);
    window->setShow(pet, false, false);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BabyCareTest, DoneCaresAreTheLeadingFlags)
{
    pet->getPetData()->setNumber(5);
    pet->getPetInfo()->setIsCares({true, true, false, true, false});
    window->setShow(pet, false, false);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->getDone(), 2);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        CareIcon* icon = window->icon(k);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->isVisible(), k < 5);
        if (k >= 5)
            continue;
        EXPECT_EQ(icon->isGrey(), k >= 2);
        ASSERT_NE(icon->stamp(), nullptr);
        EXPECT_EQ(icon->stamp()->isVisible(), k < 2) << "stamped";
    }
    EXPECT_TRUE(window->WndAtIndex(B::kCountdown)->isVisible()) << "cares are left";
    // The opening's lookup of 68 to 72 hides 68; the panel's gauge and labels stay shown.
    EXPECT_FALSE(window->WndAtIndex(B::kHidden)->isVisible());
    EXPECT_TRUE(window->panelControl(B::kGauge)->isVisible());
    EXPECT_TRUE(window->panelControl(B::kPercent)->isVisible());
}

TEST_F(BabyCareTest, AfterACareTheGaugeFillsFromThirtyToFortyInTwoSeconds)
{
    pet->getPetData()->setAddLoyal(10);
    pet->getPetInfo()->setLoyal(40);
    pet->getPetInfo()->setIsCares({true, false, false});
    window->setShow(pet, true, false);
    EXPECT_FLOAT_EQ(window->getGaugeValue(), 30);
    EXPECT_EQ(panelText(B::kAdded), "( 10% )");
    EXPECT_EQ(panelText(B::kPercent), "30%");
    EXPECT_EQ(pet->getPetInfo()->getLoyal(), 40) << "the record keeps its loyalty";
    seconds(1);
    EXPECT_NEAR(window->getGaugeValue(), 35, 0.2);
    // A wording that no longer fits fades out at the fill's end and the new one fades in.
    auto* wording = dynamic_cast<CZQLabelTTFWnd*>(window->panelControl(B::kLoyalText));
    ASSERT_NE(wording, nullptr);
    wording->setString("stale");
    seconds(1.1);
    EXPECT_FLOAT_EQ(window->getGaugeValue(), 40);
    EXPECT_FLOAT_EQ(gauge(), 40);
    EXPECT_EQ(panelText(B::kPercent), "40%");
    EXPECT_EQ(panelText(B::kLoyalText), "stale") << "fading out first";
    seconds(0.6);
    EXPECT_EQ(panelText(B::kLoyalText), pet->getTextAtLoyal());
    seconds(0.6);
    ASSERT_NE(wording->getLabelTTF(), nullptr);
    EXPECT_EQ(wording->getLabelTTF()->getOpacity(), 255) << "faded back in";
}

TEST_F(BabyCareTest, TheMilkCareWithoutMilkOffersItAndCloses)
{
    pet->getPetInfo()->setSubCareState(1);
    pet->getPetInfo()->setIsCares({false, false, false});
    window->setShow(pet, false, false);
    tapIcon(0);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind("shortage 2 x1 mode 2", 0), 0u) << calls.back();
    EXPECT_FALSE(window->isVisible());
    frames(4);
    EXPECT_EQ(sent("pet/care_baby_pet"), 0u);
}

TEST_F(BabyCareTest, TheMilkCareTakesItsMilkWhenTheCareSucceeds)
{
    ObjData* milk = table->FindObjData(9, 2);
    ASSERT_NE(milk, nullptr);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(milk, 2, false);
    pet->getPetInfo()->setSubCareState(1);
    pet->getPetInfo()->setIsCares({true, false, false});
    window->setShow(pet, false, false);
    tapIcon(1);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(milk), 2) << "not before the answer";
    ASSERT_TRUE(answeredNext("pet/care_baby_pet"));
    EXPECT_EQ(lastP("pet/care_baby_pet").rfind("1001,302,", 0), 0u) << lastP("pet/care_baby_pet");
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(milk), 1);
}

TEST_F(BabyCareTest, WithoutACareIntervalTheCountdownsShowNothingLeft)
{
    // Placed grown and turned baby afterwards, the pet has no care interval (0 s): the window and
    // the menu count from it without a division by zero.
    ASSERT_EQ(pet->getBabyCareStep(), 0.0f);
    pet->getPetInfo()->setDuration_BabyTime(1234);
    pet->getPetInfo()->setIsCares({false, false, false});
    window->setShow(pet, false, false);
    frames(2);
    auto* countdown = dynamic_cast<CZQLabelTTFWnd*>(window->WndAtIndex(B::kCountdown));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), text(B::kTextNext));
    window->setShow(nullptr, false, false);
    open(pet);
    frames(2);
    // The menu's baby gauge shows its frame and waits: no time, no fill.
    EXPECT_TRUE(shown(M::kGaugeFrame));
    EXPECT_TRUE(labelOf(M::kTime).empty()) << labelOf(M::kTime);
    EXPECT_FLOAT_EQ(percentOf(M::kGauge), 0);
}

} // namespace
} // namespace petcaretest
