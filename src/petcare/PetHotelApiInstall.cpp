// Links the pet hotel's calls and adds the hotel windows' rows to the window table.
#include "petcare/CSNGPetHotelGachaWnd.h"
#include "petcare/CSNGPetHotelPetCardWnd.h"
#include "petcare/CSNGPetHotelPetSelectWnd.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "ui/CZQWndTable.h"

namespace {

// W must derive from CZQBaseSpriteWnd and have a default constructor. The row stores only a
// function that makes the window, so installing a row creates none; each call of make returns a
// new object as a raw pointer.
template <class W>
void row(WndSlot slot, const char* layout, int index, int step)
{
    CZQWndTable::install({.slot = slot, .layout = layout, .index = index, .batch = WndBatch::Game, .step = step,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new W()); }, .afterCreate = nullptr});
}

} // namespace

void installPetHotelApi()
{
    row<CSNGPetHotelWnd>(WndSlot::PetHotelWnd, CSNGPetHotelWnd::kLayout, CSNGPetHotelWnd::kIndex, 140);
    row<CSNGPetHotelPetInfoWnd>(WndSlot::PetHotelPetInfoWnd, CSNGPetHotelPetInfoWnd::kLayout,
                                CSNGPetHotelPetInfoWnd::kIndex, 141);
    row<CSNGPetHotelSellWnd>(WndSlot::PetHotelSellWnd, CSNGPetHotelSellWnd::kLayout, CSNGPetHotelSellWnd::kIndex, 142);
    row<CSNGPetHotelAddSlotWnd>(WndSlot::PetHotelAddSlotWnd, CSNGPetHotelAddSlotWnd::kLayout,
                                CSNGPetHotelAddSlotWnd::kIndex, 143);
    row<CSNGPetHotelPetSelectWnd>(WndSlot::PetHotelPetSelectWnd, CSNGPetHotelPetSelectWnd::kLayout,
                                  CSNGPetHotelPetSelectWnd::kIndex, 144);
    // The step numbers do not follow the order of these calls: this row has 146 and the gacha row
    // after it 145. Each step is used once here, so a new row needs a number of its own.
    row<CSNGPetHotelPetCardWnd>(WndSlot::PetHotelPetCardWnd, CSNGPetHotelPetCardWnd::kLayout,
                                CSNGPetHotelPetCardWnd::kIndex, 146);
    row<CSNGPetHotelGachaWnd>(WndSlot::PetHotelGachaWnd, CSNGPetHotelGachaWnd::kLayout, CSNGPetHotelGachaWnd::kIndex, 145);

    auto& hotel = petcareApi().CSNGPetHotelWnd;
    // The finder itself is passed on, not its result, so this function does not need the window to
    // exist yet.
    const auto find = &CSNGPetHotelWnd::shared;
    // Written out instead of using linkMember because of the extra condition: the call does
    // nothing unless the hotel window exists and is visible.
    hotel.fnPetGachaSale.link([] {
        if (CSNGPetHotelWnd* w = CSNGPetHotelWnd::shared(); w && w->isVisible())
            w->fnPetGachaSale();
    });
    hotel.sendserver_hotel_pet.linkMember(find, &CSNGPetHotelWnd::sendserver_hotel_pet);
    hotel.setShow_PetHotelWnd.linkMember(find, &CSNGPetHotelWnd::setShow_PetHotelWnd);
    // The tag is used as a control index. Without a window the link's own absent answer is
    // returned. The captured reference names the object inside petcareApi(), not a local, so it
    // stays usable after this function returns.
    hotel.getChildByTag.link([&hotel](int tag) -> engine::Node* {
        CSNGPetHotelWnd* w = CSNGPetHotelWnd::shared();
        return w ? w->WndAtIndex(tag) : hotel.getChildByTag.absent(tag);
    });
    hotel.getHotelPetKinds.linkMember(find, &CSNGPetHotelWnd::getHotelPetKinds);
    hotel.setShowHelpAtNextOpen.linkMember(find, &CSNGPetHotelWnd::setShowHelpAtNextOpen);
    hotel.setIsNewPet.linkMember(find, &CSNGPetHotelWnd::setIsNewPet);
    hotel.setMonthlyHelp.linkMember(find, &CSNGPetHotelWnd::setMonthlyHelp);
    hotel.fnSearchPetKind.linkMember(find, &CSNGPetHotelWnd::fnSearchPetKind);

    // Callers pass plain nodes, and the window wants pets: a null node, or one that is not a
    // CZQPet, reaches it as null.
    petcareApi().CSNGPetHotelPetSelectWnd.setShow_HotelPetSelectWnd.link(
        [](bool show, int mode, int gachaType, engine::Node* first, engine::Node* second) {
            if (CSNGPetHotelPetSelectWnd* w = CSNGPetHotelPetSelectWnd::shared())
                w->setShow_HotelPetSelectWnd(show, mode, gachaType, dynamic_cast<CZQPet*>(first),
                                             dynamic_cast<CZQPet*>(second));
        });
    petcareApi().CSNGPetHotelAddSlotWnd.setShow_HotelAddSlotWnd.linkMember(
        &CSNGPetHotelAddSlotWnd::shared, &CSNGPetHotelAddSlotWnd::setShow_HotelAddSlotWnd);
    petcareApi().CSNGPetHotelAddSlotWnd.setIsGoMailUI.linkMember(&CSNGPetHotelAddSlotWnd::shared,
                                                                &CSNGPetHotelAddSlotWnd::setIsGoMailUI);
    petcareApi().CSNGPetHotelPetCardWnd.setShow_HotelPetCardBuyWnd.linkMember(
        &CSNGPetHotelPetCardWnd::shared, &CSNGPetHotelPetCardWnd::setShow_HotelPetCardBuyWnd);
    auto& gacha = petcareApi().CSNGPetHotelGachaWnd;
    const auto findGacha = &CSNGPetHotelGachaWnd::shared;
    gacha.fnPetMatchingFailShow.linkMember(findGacha, &CSNGPetHotelGachaWnd::fnPetMatchingFailShow);
    gacha.setShow_HotelGachaWnd.linkMember(findGacha, &CSNGPetHotelGachaWnd::setShow_HotelGachaWnd);
    // A separate link from the hotel's call of the same name: this one depends on the gacha window
    // being visible, whatever the state of the hotel window.
    gacha.fnPetGachaSale.link([] {
        if (CSNGPetHotelGachaWnd* w = CSNGPetHotelGachaWnd::shared(); w && w->isVisible())
            w->fnPetGachaSale();
    });
    // This call has to return a value, so it asks a hidden window too and uses the absent answer
    // only when there is no window.
    gacha.fnBuyCardGachaCheck.link([&gacha] {
        const CSNGPetHotelGachaWnd* w = CSNGPetHotelGachaWnd::shared();
        return w ? w->fnBuyCardGachaCheck() : gacha.fnBuyCardGachaCheck.absent();
    });
    // Skipped while the window is hidden, so an update that arrives then is not kept for the next
    // opening.
    gacha.fnBuyCardPetGachaUpdate.link([] {
        if (CSNGPetHotelGachaWnd* w = CSNGPetHotelGachaWnd::shared(); w && w->isVisible())
            w->fnBuyCardPetGachaUpdate();
    });
    petcareApi().CSNGPetHotelPetInfoWnd.send_change_pet_name_at_hotel.linkMember(
        &CSNGPetHotelPetInfoWnd::shared, &CSNGPetHotelPetInfoWnd::send_change_pet_name_at_hotel);
}
