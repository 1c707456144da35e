/*
 * Shows one storage good and reacts to touches on it: setSlot keeps the entry and draws it, and
 * SelectSlot later acts on that kept entry, opening its detail on a press and passing it to the
 * price pane on a release.
 */
#include "trade/CAddSlot.h"

#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "trade/CSNGAddSellStandWnd.h"
#include "trade/CSNGAddWnd_Sell.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

void CAddSlot::setSlot(AddObjInfo* entry)
{
    // The entry is stored before the checks, so a cell hidden for a count of 0 still holds it.
    // SelectSlot returns early for a null entry alone.
    m_entry.reset(entry);
    if (!entry || entry->held < 1 || !entry->item) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (CZQBaseSpriteWnd* icon = WndAtName("icon")) {
        icon->setIsEnable(false);
        if (CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file = info->getFilename(entry->item->getType(), entry->item->getSubtype());
            if (!file.empty())
                icon->setWndImage(file.c_str(), entry->item->getSpriteframe(), true);
        }
    }
    if (auto* num = dynamic_cast<CZQLabelTTFWnd*>(WndAtName("num")))
        num->setInt(entry->held);
}

void CAddSlot::SelectSlot(stWndEventPrc event, bool press)
{
    if (!m_entry)
        return;
    if (press) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(m_entry->item, event.point);
        return;
    }
    CSNGAddSellStandWnd* popup = CSNGAddSellStandWnd::shared();
    if (CSNGAddWnd_Sell* sell = popup ? popup->getSellPane() : nullptr)
        sell->setReadyObj(m_entry.get());
}
