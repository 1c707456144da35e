/*
 * Lists the goods of one storage kind and passes the touched one to the picker. ChangeStroage
 * rebuilds m_entries from the goods table, filtered by kind and player level, sorts them, and sets
 * the used-places text, the gauge and the list's row count. A row fetches its two entries from the
 * browser by index in setItemWnd, and a cell keeps a plain pointer to its entry until a touch
 * hands it to setSelectObj. m_entries owns the entries, so clearing it ends the life of what those
 * pointers refer to.
 */
#include "trade/CSNGSpeedy_Stroage.h"

#include <algorithm>
#include <cstdio>

#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "trade/CSNGSpeedyWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"

namespace {

constexpr int kGoodsType = 9;
// Storage upgrade and expansion materials are not fetched.
constexpr int kNotFetched[] = {32, 33, 34};
constexpr float kHalfCircle = 180.0f;

} // namespace

// Turns the filled share into a rotation from 0 to 180 degrees: 30 of 120 gives 45, and 150 of 100
// is held at 180.
float CSNGSpeedy_Stroage::gaugeDegrees(int total, int capacity)
{
    // A storage without places has no share to show.
    if (capacity <= 0)
        return 0.0f;
    return std::min(kHalfCircle, static_cast<float>(total) / static_cast<float>(capacity) * kHalfCircle);
}

CZQBaseSpriteWnd* CSNGSpeedy_Stroage::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        // Only the row template with index kRow gets the class that fills cells; other scroll
        // items are plain windows.
        CZQBaseSpriteWnd* row = index == kRow ? new CSpeedyItemsWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    if (kind == WND_KIND_BASE || kind == WND_KIND_RADIOWND) {
        CZQBaseSpriteWnd* group = makeControl(WND_KIND_BUTTON);
        group->setWindType(WND_KIND_BUTTON);
        return group;
    }
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_RADIO, WND_KIND_SCROLL_OPT});
    // m_list stays null if the control is of another class, and ChangeStroage then stops before
    // the list part.
    if (kind == WND_KIND_SCROLL_OPT && index == kList)
        m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    return w;
}

int CSNGSpeedy_Stroage::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kMaterials)
        ChangeStroage(kMaterialKind);
    else if (event.index == kProducts)
        ChangeStroage(kProductKind);
    return 1;
}

void CSNGSpeedy_Stroage::ChangeStroage(unsigned char kind)
{
    // Kind 0 stands for opening without a choice: the tabs are shown and materials are taken.
    if (kind == 0) {
        setShown(kTabs, true);
        kind = kMaterialKind;
    }
    m_kind = kind;
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    std::optional<MapObjectView> building;
    if (map && kind == kMaterialKind)
        building = map->getFridge();
    else if (map && kind == kProductKind)
        building = map->getSnackBooth();
    // The building supplies the title. If the shown map lacks the one for this kind, nothing below
    // is refreshed.
    if (!building)
        return;
    if (building->data)
        setLabel(kName, building->data->getTitleName());
    m_entries.clear();
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const UserData* record = cafereq::playerRecord();
    const int level = record ? static_cast<int>(record->getLevel()) : 0;
    if (const CZQObjectData::Group* goods = table ? table->FindObjDataDictionary(kGoodsType) : nullptr)
        for (const auto& [key, row] : *goods) {
            ObjData* r = row;
            // Goods pass only if they belong to this storage, the player's level reaches theirs,
            // and their subtype is not excluded. Without a player record the level is 0.
            if (!r || r->getInven() != kind || r->getReqLevel() > level ||
                std::find(std::begin(kNotFetched), std::end(kNotFetched), r->getSubtype()) != std::end(kNotFetched))
                continue;
            auto entry = std::make_unique<SpeedyObjInfo>();
            entry->objData = r;
            entry->count = storage ? storage->getStorage_Obj_Count(r) : 0;
            m_entries.push_back(std::move(entry));
        }
    if (m_entries.size() >= 2)
        SortingObj();
    const int total = storage ? storage->getStorageCount(kind) : 0;
    const int capacity = storage ? storage->getStorageMaxCount(kind) : 0;
    char used[32];
    std::snprintf(used, sizeof used, "%d/%d", total, capacity);
    setLabel(kUsed, std::string(used));
    if (CZQBaseSpriteWnd* gauge = WndAtIndex(kGauge)) {
        // Rotation turns about the anchor, so the anchor moves to the middle and the position
        // shifts by half the size to match. This is done once, as a repeat would shift the gauge
        // again at each refresh.
        if (!m_gaugeCentred) {
            const engine::Size size = gauge->getContentSize();
            gauge->setAnchorPoint({0.5f, 0.5f});
            gauge->setPosition({gauge->getPositionX() + size.width / 2, gauge->getPositionY() - size.height / 2});
            m_gaugeCentred = true;
        }
        gauge->setRotation(gaugeDegrees(total, capacity));
    }
    if (!m_list)
        return;
    m_list->setVisible(!m_entries.empty());
    // Two goods share a row, rounded up: 5 entries give 3 rows, and the last row's second cell
    // stays hidden.
    m_list->settotalItemCount(static_cast<unsigned>((m_entries.size() + 1) / 2));
    m_list->updateScrollWnd(true, 0);
}

// Opening rebuilds the list for the kind last shown, with fresh counts; closing frees the entries.
void CSNGSpeedy_Stroage::setWnd(bool show)
{
    if (show)
        ChangeStroage(m_kind);
    else
        m_entries.clear();
}

// Puts the goods the player holds fewest of first: counts 5, 2, 0 become 2, 5, 0, then 0, 5, 2,
// and finally 0, 2, 5. Only the owning pointers are swapped, so each entry keeps its address.
void CSNGSpeedy_Stroage::SortingObj()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        for (std::size_t j = i + 1; j < m_entries.size(); ++j)
            if (m_entries[i]->count > m_entries[j]->count)
                std::swap(m_entries[i], m_entries[j]);
}

// A negative index is read as 0 and one past the end gives null, which a cell takes as a sign to
// hide. The entry remains owned by m_entries.
SpeedyObjInfo* CSNGSpeedy_Stroage::getAddOjbInfoAtIndex(int i)
{
    const std::size_t at = static_cast<std::size_t>(std::max(i, 0));
    return at < m_entries.size() ? m_entries[at].get() : nullptr;
}

// --- rows and cells -------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSpeedyItemsWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BUTTON && (index == kFirstCell || index == kSecondCell)) {
        // A cell answers touches as a button and names its children by the row's scope.
        auto* cell = new CSpeedySlot();
        cell->setWindType(WND_KIND_BUTTON);
        return cell;
    }
    // Has to come after the cell test, since cells are buttons too and would otherwise be made as
    // images.
    if (kind == WND_KIND_BUTTON)
        return makeControl(WND_KIND_IMAGE);
    if (kind == WND_KIND_IMAGE || kind == WND_KIND_BASE)
        return makeControl(WND_KIND_BUTTON);
    return makeControlOf(kind, {WND_KIND_LABELTTF});
}

// Row 2 shows entries 4 and 5. The browser is reached through the shared picker, and without it
// both cells get null and hide.
void CSpeedyItemsWnd::setItemWnd(int row)
{
    CSNGSpeedyWnd* picker = CSNGSpeedyWnd::shared();
    CSNGSpeedy_Stroage* browser = picker ? picker->getStorage() : nullptr;
    for (int cell : {kFirstCell, kSecondCell})
        if (auto* slot = dynamic_cast<CSpeedySlot*>(WndAtIndex(cell)))
            slot->setSlot(browser ? browser->getAddOjbInfoAtIndex(2 * row + (cell == kFirstCell ? 0 : 1)) : nullptr);
    CZQScrollItemWnd::setItemWnd(row);
}

// The row receives the touches of its cells and passes them on, using the index to find the cell.
int CSpeedyItemsWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.kind == WND_KIND_BUTTON &&
        (event.index == kFirstCell || event.index == kSecondCell))
        if (auto* slot = dynamic_cast<CSpeedySlot*>(WndAtIndex(event.index)))
            slot->SelectSlot();
    return 1;
}

CZQBaseSpriteWnd* CSpeedySlot::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Looks the children up by name and keeps them. One that is not found is looked for again on the
// next setSlot.
void CSpeedySlot::initWnd()
{
    if (!m_icon) {
        m_icon = WndAtName("icon");
        if (m_icon)
            m_icon->setIsEnable(false);
    }
    if (!m_num)
        m_num = WndAtName("num");
}

void CSpeedySlot::setSlot(SpeedyObjInfo* entry)
{
    initWnd();
    // Clearing m_entry along with hiding keeps the cell from holding on to the goods it showed
    // before.
    if (!entry) {
        m_entry = nullptr;
        setVisible(false);
        return;
    }
    if (!entry->objData)
        return;
    m_entry = entry;
    setVisible(true);
    const ObjData* goods = entry->objData;
    if (m_icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(goods->getType(), goods->getSubtype());
        if (!file.empty())
            m_icon->setWndImage(file.c_str(), goods->getSpriteframe(), true);
    }
    if (auto* num = dynamic_cast<CZQLabelTTFWnd*>(m_num))
        num->setInt(entry->count);
}

void CSpeedySlot::SelectSlot()
{
    if (CSNGSpeedyWnd* picker = CSNGSpeedyWnd::shared())
        picker->setSelectObj(m_entry);
}
