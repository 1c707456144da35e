/*
 * Fills one pet row and reports the releases on it. The controls are caught while the layout is
 * read, setItemWnd fills them for a list position, and EventPro hands that position back to the
 * order window. No pet is kept between calls.
 */
#include "trade/CSNGPetSpecialItemWnd.h"

#include <cstdio>

#include "data/PetData.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "trade/CSNGCustomerOrderWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"

CZQBaseSpriteWnd* CSNGPetSpecialItemWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    // A label or gauge of another kind becomes null through dynamic_cast, and setItemWnd then
    // skips it.
    if (index == kFace && kind == WND_KIND_IMAGE)
        m_petImage = w;
    else if (index == kHp)
        m_petHPLB = dynamic_cast<CZQLabelTTFWnd*>(w);
    else if (index == kGauge)
        m_progress = dynamic_cast<CZQProgressWnd*>(w);
    return w;
}

void CSNGPetSpecialItemWnd::setItemWnd(int index)
{
    CSNGCustomerOrderWnd* window = CSNGCustomerOrderWnd::shared();
    CZQPet* pet = window ? window->petAt(index) : nullptr;
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    // A position beyond the list or a pet gone leaves the row as it was.
    if (!info)
        return;
    m_shown = index;
    if (const PetData* look = pet->getSkinPetData(); look && m_petImage) {
        char file[32];
        // The number is padded to four digits: 12 gives petface0012.spr.
        std::snprintf(file, sizeof file, "petface%04d.spr", look->getSubSpecies());
        m_petImage->setWndImage(file, static_cast<unsigned>(look->getFrameNumber()), false);
    }
    if (m_petHPLB) {
        char hp[32];
        std::snprintf(hp, sizeof hp, "%d/%d", info->getHP_Current(), info->getHP_Max());
        m_petHPLB->setString(hp);
    }
    // A record without a maximum shows an empty gauge.
    if (m_progress)
        m_progress->setPercent(info->getHP_Max() > 0
                                   ? static_cast<float>(info->getHP_Current()) / static_cast<float>(info->getHP_Max()) * 100.0f
                                   : 0.0f);
    CZQScrollItemWnd::setItemWnd(index);
}

int CSNGPetSpecialItemWnd::EventPro(stWndEventPrc event)
{
    // Until a first pet is shown m_shown is -1, and releases are ignored.
    if (event.message != WND_MSG_ENDED || m_shown < 0)
        return 1;
    if (CSNGCustomerOrderWnd* window = CSNGCustomerOrderWnd::shared())
        window->fnPetRowReleased(m_shown, event.index == kRecover);
    return 1;
}
