/*
 * Shows one pet of the CSNGPetColorChangeWnd list as a scroll cell, and on a tap makes that pet
 * the window's selected one.
 */
#include "petcare/CSNGDyePetSelectScrollItemWnd.h"

#include "data/PetData.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "pets/CZQPet.h"

CZQBaseSpriteWnd* CSNGDyePetSelectScrollItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void CSNGDyePetSelectScrollItemWnd::showSelection(bool on) { setShown(kSelection, on); }

void CSNGDyePetSelectScrollItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    // With no window the list is empty, so the index test below also guards the later use of
    // salon.
    const auto& pets = salon ? salon->getPets() : std::vector<CZQPet*>{};
    if (index < 0 || static_cast<std::size_t>(index) >= pets.size()) {
        setPet(nullptr);
        return;
    }
    CZQPet* pet = pets[static_cast<std::size_t>(index)];
    setPet(pet);
    setIsEnable(true);
    // A worn skin's picture goes before the pet's own, and a negative frame number is shown as
    // frame 0.
    const PetData* worn = pet->getSkinPetData() ? pet->getSkinPetData() : pet->getPetData();
    if (worn && !worn->getPetImage_FileName().empty())
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
            picture->setWndImage(worn->getPetImage_FileName().c_str(),
                                 static_cast<unsigned>(std::max(0, int{worn->getFrameNumber()})), true);
    // Set for both outcomes, so a cell filled anew for another pet loses the old mark.
    showSelection(pet == salon->getSelectPet());
}

int CSNGDyePetSelectScrollItemWnd::EventPro(stWndEventPrc event)
{
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    if (event.message != WND_MSG_ENDED || !salon || !m_pet)
        return 1;
    salon->selectPet(m_pet.get());
    salon->Type_Change_Controll(0);
    showSelection(true);
    return 1;
}
