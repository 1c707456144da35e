// The hotel's pet chooser in its swap mode on the shown cafe's pets: a pet of pet state 3 is not
// listed and the first listed one is selected; a pet at a toy is listed but refused with text
// 1034 and nothing is sent; a free pet's swap names its index and the info popup's lodger.
#include "PetMenuFixture.h"

#include "petcare/CSNGPetHotelPetSelectWnd.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/PetHotelRecords.h"
#include "ui/CSNGMessageBox.h"

namespace petcaretest {
namespace {

using S = CSNGPetHotelPetSelectWnd;

class HotelSwapTest : public PetMenuTest {
protected:
    void SetUp() override
    {
        PetMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        chooser = add<S>(WndSlot::PetHotelPetSelectWnd, S::kIndex, S::kLayout);
        info = add<CSNGPetHotelPetInfoWnd>(WndSlot::PetHotelPetInfoWnd, CSNGPetHotelPetInfoWnd::kIndex,
                                           CSNGPetHotelPetInfoWnd::kLayout);
        ASSERT_NE(chooser, nullptr);
        ASSERT_NE(info, nullptr);
        lodger.id = 77;
        lodger.kind = 201;
        lodger.name = "Rex";
    }
    template <class W>
    W* add(WndSlot slot, int index, const char* layout)
    {
        W* w = new W();
        w->SetIndex(index);
        controller->setWnd(slot, w);
        controller->addChild(w);
        w->release();
        return w->ReadScriptInfo(layout) ? w : nullptr;
    }
    // The info popup shown for a room actor and closed by its swap button: it keeps the lodger.
    void keepLodger(CZQPet* actor)
    {
        info->setShow_HotelPetInfoWnd(true, actor, &lodger);
        info->setShow_HotelPetInfoWnd(false, nullptr, &lodger);
    }
    S* chooser = nullptr;
    CSNGPetHotelPetInfoWnd* info = nullptr;
    HotelPetInfo lodger;
};

TEST_F(HotelSwapTest, PetState3IsNotListedAndTheFirstListedIsSelected)
{
    CZQPet* a = cat(401, 2, {6, 9});
    CZQPet* out = cat(402, 3, {7, 9});
    CZQPet* c = cat(403, 2, {8, 9});
    ASSERT_TRUE(a && out && c);
    EXPECT_EQ(S::swappablePets(), (std::vector<CZQPet*>{a, c}));
    chooser->setShow_HotelPetSelectWnd(true, S::kSwapList, 0, nullptr, nullptr);
    EXPECT_EQ(chooser->getSelectPet(), a);
    EXPECT_TRUE(chooser->isVisible());
    chooser->SelectPet(c);
    EXPECT_EQ(chooser->getSelectPet(), c);
    chooser->setShow_HotelPetSelectWnd(false, S::kSwapList, 0, nullptr, nullptr);
    EXPECT_EQ(chooser->getSelectPet(), nullptr) << "closing clears the choice";
}

TEST_F(HotelSwapTest, APetAtAToyIsRefusedAndAFreeOneIsSent)
{
    CZQPet* busy = cat(401, 2, {6, 9});
    CZQPet* free = cat(403, 2, {8, 9});
    ASSERT_TRUE(busy && free);
    busy->getPetInfo()->setPetToy_Index(5);
    keepLodger(free);
    ASSERT_EQ(info->getLodger(), &lodger);
    chooser->setShow_HotelPetSelectWnd(true, S::kSwapList, 0, nullptr, nullptr);
    ASSERT_EQ(chooser->getSelectPet(), busy) << "a toy does not keep a pet off the list";
    CSNGMessageBox* box = controller->getMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isVisible());
    chooser->send_change_pet_at_hotel();
    frames(5);
    EXPECT_TRUE(server.requestsFor("pet_hotel/change_pet_at_hotel").empty());
    EXPECT_TRUE(box->isVisible()) << "the refusal (1007 / 1034)";
    box->setVisible(false);

    const int skin = free->getPetInfo()->getSkinKindIndex();
    const std::string name = free->getPetInfo()->getUserName();
    chooser->SelectPet(free);
    chooser->send_change_pet_at_hotel();
    ASSERT_TRUE(answered("pet_hotel/change_pet_at_hotel", 1));
    EXPECT_EQ(server.requestsFor("pet_hotel/change_pet_at_hotel")[0].P, "1001,403,77");
    // The server holds no lodger 77: the refusal changes nothing.
    EXPECT_EQ(free->getPetInfo()->getSkinKindIndex(), skin);
    EXPECT_EQ(free->getPetInfo()->getUserName(), name);
    EXPECT_EQ(lodger.name, "Rex");
    EXPECT_TRUE(village.empty());
}

} // namespace
} // namespace petcaretest
