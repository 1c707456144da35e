/*
 * Draws one pet row and passes its touches on to the dig window. The dig window owns the pet list
 * and the selection; a row keeps a reference to the pet at its index and copies that pet's state
 * into its controls whenever setItemWnd runs. Nothing here follows later changes of HP or
 * selection, so the dig window refills its rows through refreshPetRows.
 */
#include "petcare/CSNGSecretGardenItemWnd.h"

#include <cstdio>

#include "data/CZQBaseSprite.h"
#include "data/PetData.h"
#include "petcare/CSNGSecretGardenWnd.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"

namespace {

// Faces of one-digit sub-species carry one more zero.
constexpr int kLastOneDigit = 9;

// The tests run upward, so each needs just an upper bound: rarity 8 fails the first three and
// lands in the 7 to 11 band. A row without pet data is tinted as rarity 0.
engine::Color3B gradeTint(int rare)
{
    if (rare <= 0)
        return {255, 205, 0};
    if (rare <= 5)
        return {0, 255, 12};
    if (rare == 6)
        return {0, 245, 255};
    if (rare <= 11)
        return {255, 55, 255};
    return {255, 102, 0};
}

} // namespace

CZQBaseSpriteWnd* CSNGSecretGardenItemWnd::getReadChildWnd(int kind, int index)
{
    // A control of an unexpected class leaves its pointer null after the cast, so each later use
    // tests the pointer first.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF,
                                               WND_KIND_PROGRESS});
    switch (index) {
    case kPetImg: m_petImg = dynamic_cast<CZQImageWnd*>(w); break;
    case kPetGradeImg: m_gradeImg = dynamic_cast<CZQImageWnd*>(w); break;
    case kPetSelectImg:
        m_selectImg = w;
        if (w)
            w->setVisible(false);
        break;
    case kPetHpLB: m_hpLB = dynamic_cast<CZQLabelTTFWnd*>(w); break;
    case kAddHpLB: m_addHpLB = dynamic_cast<CZQLabelTTFWnd*>(w); break;
    case kHpProgress: m_hpProgress = dynamic_cast<CZQProgressWnd*>(w); break;
    default: break;
    }
    return w;
}

void CSNGSecretGardenItemWnd::setItemWnd(int index)
{
    CSNGSecretGardenWnd* garden = CSNGSecretGardenWnd::shared();
    const auto& pets = garden ? garden->getPets() : std::vector<engine::RefPtr<CZQPet>>{};
    // Dropped before the range check, so an index past the list leaves the row empty instead of
    // showing its former pet.
    m_pet.reset();
    if (index >= 0 && static_cast<std::size_t>(index) < pets.size())
        m_pet = pets[static_cast<std::size_t>(index)];
    const PetInfo* info = m_pet ? m_pet->getPetInfo() : nullptr;
    const PetData* kind = m_pet ? m_pet->getPetData() : nullptr;
    if (kind && m_petImg) {
        char file[32];
        const int sub = kind->getSubSpecies();
        // Sub-species 7 gives petface0007.spr and 23 gives petface0023.spr.
        std::snprintf(file, sizeof file, sub <= kLastOneDigit ? "petface000%d.spr" : "petface00%d.spr", sub);
        m_petImg->setWndImage(file, static_cast<unsigned>(kind->getFrameNumber()), false);
    }
    if (m_gradeImg && m_gradeImg->getWndSprite())
        m_gradeImg->getWndSprite()->setColor(gradeTint(kind ? kind->getRare() : 0));
    const int hp = info ? info->getHP_Current() : 0;
    const int maxHp = m_pet ? m_pet->nPetMaxHpCalculation() : 0;
    if (m_hpLB) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", hp, maxHp);
        m_hpLB->setString(text);
    }
    // A pet without a maximum shows an empty bar.
    if (m_hpProgress)
        m_hpProgress->setProgressPercent(maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) * 100.0f : 0.0f);
    // Compares pointers, so the window's selected pet must be set before its rows are filled.
    setSelected(garden && m_pet && garden->getSelectedPet() == m_pet.get());
    CZQScrollItemWnd::setItemWnd(index);
}

void CSNGSecretGardenItemWnd::setSelected(bool on)
{
    if (m_selectImg)
        m_selectImg->setVisible(on);
}

bool CSNGSecretGardenItemWnd::isSelected() const { return m_selectImg && m_selectImg->isVisible(); }

int CSNGSecretGardenItemWnd::EventPro(stWndEventPrc event)
{
    // Presses, moves and rows without a pet are swallowed.
    if (event.message != WND_MSG_ENDED || !m_pet)
        return 1;
    if (CSNGSecretGardenWnd* garden = CSNGSecretGardenWnd::shared())
        garden->fnPetRowReleased(this, event.index == kRecover);
    return 1;
}
