/*
 * Ties a list row to an entry of the collection book and keeps two pointers: the entry itself, and
 * what the book returns for its sub-species, which is null while that is locked. setItemWnd fills
 * both, fnFocus then refreshes the frame and news mark alone, and EventPro uses them to choose
 * between selecting the page and offering the gacha.
 */
#include "petcare/VAZPetSelectScrollItem.h"

#include "data/CZQLocalizaion.h"
#include "data/PetData.h"
#include "petcare/PetcareApi.h"
#include "petcare/VAZNew_PetCollectionWnd.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "ui/CZQWndControler.h"

namespace {

CSNGPetCollectionMgr* book() { return CSNGPetCollectionMgr::getShareLocalizaion(); }

} // namespace

VAZPetSelectScrollItem::~VAZPetSelectScrollItem() = default;

// Kinds outside the four listed fall back to the general factory.
CZQBaseSpriteWnd* VAZPetSelectScrollItem::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    return w ? w : makeControl(kind);
}

void VAZPetSelectScrollItem::setItemWnd(int row)
{
    // Cleared first, so a row bound again cannot keep its former entry when none matches.
    m_entry = nullptr;
    m_shown = nullptr;
    CSNGPetCollectionMgr* b = book();
    if (b)
        for (const auto& e : b->getBook())
            if (e && e->SortIndex == row + 1) {
                m_entry = e.get();
                break;
            }
    if (!m_entry) {
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_shown = b->fnGetPetImgCollectionDataSS(m_entry->SubSpecies);
    const bool locked = m_shown == nullptr;
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture)) {
        if (const PetData* kind = m_entry->petData)
            picture->setWndImage(kind->getPetImage_FileName().c_str(), static_cast<unsigned>(kind->getFrameNumber()), true);
        picture->setGray(locked, false);
    }
    setShown(kLocked, locked);
    setShown(kLockedCopy, locked);
    if (locked) {
        setLabel(kLocked, kTextLocked);
        setLabel(kLockedCopy, kTextLocked);
    }
    const VAZNew_PetCollectionWnd* album = VAZNew_PetCollectionWnd::shared();
    fnFocus(album ? album->getPetSubSpecies() : 0);
}

void VAZPetSelectScrollItem::fnFocus(int subSpecies)
{
    if (!m_entry)
        return;
    setShown(kFocus, m_entry->SubSpecies == subSpecies);
    CSNGPetCollectionMgr* b = book();
    setShown(kNews, b && b->fnCheckImgPetImgCollectData(m_entry));
}

int VAZPetSelectScrollItem::EventPro(stWndEventPrc event)
{
    VAZNew_PetCollectionWnd* album = VAZNew_PetCollectionWnd::shared();
    // Taps are ignored while the album has a dummy pet.
    if (event.message != WND_MSG_ENDED || !m_entry || !album || album->getDummyPet())
        return 1;
    if (m_shown) {
        album->fnPetSelect(m_entry->SubSpecies, true);
        return 1;
    }
    CZQWndControler::messageBox(kTextLocked, kTextGachaOffer, this,
                                engine::callfuncND_selector(&VAZPetSelectScrollItem::fnPetGachaGo), kGachaBoxKind);
    return 1;
}

// The album is closed before the gacha window opens; both node arguments are unused.
void VAZPetSelectScrollItem::fnPetGachaGo(engine::Node*, void*)
{
    if (VAZNew_PetCollectionWnd* album = VAZNew_PetCollectionWnd::shared())
        album->fnPetImgCollectionShow(false, 0);
    petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd(true, false);
}
