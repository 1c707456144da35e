/*
 * Builds the list of goods that can be picked from one storage and empties the sell pane whenever
 * that list is rebuilt. Opening the pane and pressing a tab both lead to ChangeStroage, which
 * filters and sorts the goods, then updates name, fill, gauge and scroll list. Closing drops the
 * entries but keeps m_kind, so the next opening returns to the storage last shown.
 */
#include "trade/CSNGAddWnd_Stroage.h"

#include <algorithm>
#include <cmath>

#include "data/ObjData.h"
#include "player/CSNGStorageMgr.h"
#include "trade/CAddItemsWnd.h"
#include "trade/CSNGAddSellStandWnd.h"
#include "trade/CSNGAddWnd_Sell.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

CSNGAddWnd_Sell* sellPane()
{
    CSNGAddSellStandWnd* popup = CSNGAddSellStandWnd::shared();
    return popup ? popup->getSellPane() : nullptr;
}

} // namespace

CZQBaseSpriteWnd* CSNGAddWnd_Stroage::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? new CAddItemsWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    // ChangeStroage fills the list through this pointer and skips that step while it is null.
    if (kind == WND_KIND_SCROLL_OPT && index == kList)
        m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    return w;
}

void CSNGAddWnd_Stroage::setWnd(bool show)
{
    if (!show) {
        m_entries.clear();
        return;
    }
    // Kind 0 means no storage has been shown yet: the tabs appear and the fridge is tried first.
    if (m_kind == 0)
        setShown(kTabs, true);
    ChangeStroage(m_kind == 0 ? kFridge : m_kind);
}

AddObjInfo* CSNGAddWnd_Stroage::getAddOjbInfoAtIndex(int index) const
{
    // The index is raised to 0 before the cast, as a negative number would turn into a huge
    // unsigned one.
    const std::size_t at = static_cast<std::size_t>(std::max(index, 0));
    return at < m_entries.size() ? m_entries[at].get() : nullptr;
}

void CSNGAddWnd_Stroage::ChangeStroage(unsigned char kind)
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto building = !map ? std::nullopt : kind == kFridge ? map->getFridge() : kind == kSnackBooth ? map->getSnackBooth() : std::nullopt;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // Without the building or the storage manager only the sell pane is cleared; m_kind and the
    // entries stay as they were.
    if (!building || !storage) {
        if (CSNGAddWnd_Sell* sell = sellPane())
            sell->setReadyObj(nullptr);
        return;
    }
    m_kind = kind;
    if (building->data)
        setLabel(kName, building->data->getTitleName());
    m_entries.clear();
    for (StorageInfo* s : storage->getStorageList()) {
        ObjData* item = s ? s->getItem() : nullptr;
        // Goods whose getMaxObjCount() is not 0 are left out, as are those with none held.
        if (item && item->getInven() == kind && s->getCount() > 0 && item->getMaxObjCount() == 0)
            m_entries.emplace_back(AddObjInfo::create(item, s->getCount()));
    }
    // The stable sort keeps the storage's own order among goods held in equal number.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) { return a->held > b->held; });
    // The fill sets the gauge too: 30 of 120 gives a turn of 45, and an overfilled storage stops
    // at 180.
    const int held = storage->getStorageCount(kind);
    const int most = storage->getStorageMaxCount(kind);
    setLabel(kFill, std::to_string(held) + "/" + std::to_string(most));
    // A storage without capacity shows full rather than dividing by nothing.
    m_turn = most > 0 ? std::min(kFullTurn, static_cast<float>(held) / static_cast<float>(most) * kFullTurn) : kFullTurn;
    if (CZQBaseSpriteWnd* gauge = WndAtIndex(kGauge))
        gauge->setRotation(m_turn);
    if (m_list) {
        m_list->setVisible(!m_entries.empty());
        // Two goods share a row, rounded up: 5 goods need 3 rows.
        m_list->settotalItemCount(static_cast<unsigned>((m_entries.size() + 1) / 2));
        if (!m_entries.empty())
            m_list->updateScrollWnd(true, 0);
    }
    // The pick belonged to the list just replaced, so the sell pane starts again without one.
    if (CSNGAddWnd_Sell* sell = sellPane())
        sell->setReadyObj(nullptr);
}

// Pressing the tab already shown rebuilds its list and clears the pick as well.
int CSNGAddWnd_Stroage::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kFridgeTab)
        ChangeStroage(kFridge);
    else if (event.index == kBoothTab)
        ChangeStroage(kSnackBooth);
    return 1;
}
