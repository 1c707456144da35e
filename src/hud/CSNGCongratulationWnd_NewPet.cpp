/*
 * Shows one pet's picture and name, and starts the star effect along with them. setShow is the
 * single way in and out: a record fills the controls, while null goes through clear, which is also
 * how the close button ends the popup.
 */
#include "hud/CSNGCongratulationWnd_NewPet.h"

#include "data/PetData.h"
#include "hud/CSNGCongratulationEffect.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// What the close button hands over with no pet.
constexpr const char* kNoText = "0000";

} // namespace

CSNGCongratulationWnd_NewPet* CSNGCongratulationWnd_NewPet::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGCongratulationWnd_NewPet>(WndSlot::CongratulationWnd_NewPet) : nullptr;
}

CZQBaseSpriteWnd* CSNGCongratulationWnd_NewPet::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGCongratulationWnd_NewPet::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    engine::Node::setVisible(false);
    return true;
}

// Hides the window and resets picture and name, so the next opening does not start with the
// previous pet.
void CSNGCongratulationWnd_NewPet::clear()
{
    setVisible(false);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
        picture->ChangeFrame(0);
    setLabel(kName, std::string());
}

void CSNGCongratulationWnd_NewPet::setShow(PetData* pet, const std::string& text)
{
    // Stored before the null test, so getPet returns null once the popup is closed.
    m_pet = pet;
    if (!pet) {
        clear();
        return;
    }
    // Kept on opening alone; the text passed with a null pet is not stored.
    m_text = text;
    setVisible(true);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture)) {
        picture->setWndImage(pet->getPetImage_FileName().c_str(), static_cast<unsigned>(pet->getFrameNumber()), true);
        picture->fnImgSort(0);
    }
    setLabel(kName, pet->getName());
    if (CSNGCongratulationEffect* stars = CSNGCongratulationEffect::shared())
        stars->setShow();
}

int CSNGCongratulationWnd_NewPet::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kClose)
        setShow(nullptr, kNoText);
    return 1;
}
