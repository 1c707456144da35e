/*
 * Fills one row of the dye list from the material the salon window holds at the row's index, and
 * turns releases on the row into calls on that window. setItemWnd looks the material up and keeps
 * a plain pointer to it, which EventPro then uses to select the dye, open the purchase
 * confirmation or lead to the pet salon. The salon window keeps the selection; the row just
 * compares its material with it.
 */
#include "petcare/CSNGDyeScrollItemWnd.h"

#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "petcare/CSNGPetColorConfirmWnd.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

CZQBaseSpriteWnd* CSNGDyeScrollItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void CSNGDyeScrollItemWnd::showSelection(bool on) { setShown(kSelection, on); }

void CSNGDyeScrollItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    // Without a salon window the list is an empty vector, kept alive by the reference until the
    // method ends, so every index falls outside it and the row hides.
    const auto& list = salon ? salon->getMaterials() : std::vector<ObjData*>{};
    m_material = index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                              : nullptr;
    if (!m_material) {
        // A listed frame the object table lacks: the developer log names it.
        engine::logf("dye salon: no object row for dye material row %d", index);
        setVisible(false);
        return;
    }
    showSelection(salon && m_material == salon->getSelectDye());
    const int frame = m_material->getSpriteframe();
    const bool free = frame == CSNGPetColorChangeWnd::kFreeDyeFrame;
    const bool salonDye = frame == 1;
    // Frame 1 shows the two salon controls, the free dye's frame shows its mark, and another frame
    // such as 2 shows the three buy controls.
    for (int c : {kBuy, kBuyBack, kBuyPrice})
        setShown(c, !free && !salonDye);
    for (int c : {kSalonBack, kSalon})
        setShown(c, salonDye);
    setShown(kFreeMark, free);
    const UserData* record = cafereq::playerRecord();
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // Free dyes are counted in the player's record, the others in storage; when the source is
    // absent the label reads x0.
    const int held = free ? (record ? record->getFreeDyeCount() : 0)
                          : (storage ? storage->getStorage_Obj_Count(m_material) : 0);
    setLabel(kCount, "x" + std::to_string(held));
    if (CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = info->getFilename(m_material->getType(), m_material->getSubtype());
        if (!file.empty())
            if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon))
                icon->setWndImage(file.c_str(), m_material->getSpriteframe(), true);
    }
    setLabel(kName, m_material->getName());
    setLabel(kPrice, std::to_string(m_material->getGold()));
}

int CSNGDyeScrollItemWnd::EventPro(stWndEventPrc event)
{
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    if (event.message != WND_MSG_ENDED || !salon || !m_material)
        return 1;
    // Selecting comes before the button test, so a release that hits a button also makes this the
    // salon's current dye.
    salon->select_DyeObject(m_material);
    if (event.index == kBuy) {
        if (CSNGPetColorConfirmWnd* confirm = CSNGPetColorConfirmWnd::shared())
            confirm->setShow_PetColorConfirm_Buy(true, m_material);
    } else if (event.index == kSalon) {
        questsApi().CSNGIndicatorMgr.Make_BookMark_for_PetSalon();
        salon->SetShow_PetColorChangeWnd(false, nullptr);
    }
    return 1;
}
