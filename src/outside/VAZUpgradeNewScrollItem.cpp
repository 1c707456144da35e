/*
 * Fills one row of the upgrade list from the owned entry at the row's index and passes a release
 * on it to the window. setItemWnd draws the icon and level and ends with fnFocus, which the window
 * also calls alone when its selection changes. The row keeps only its index and looks the entry up
 * again on each use, so an index past a shortened list gives null and not a stale pointer.
 */
#include "outside/VAZUpgradeNewScrollItem.h"

#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "outside/ZQUpgradeObjectData.h"

namespace {

const tagUPGRADEITEMINFO* entryAt(int index)
{
    const ZQUpgradeObjectData* u = ZQUpgradeObjectData::getShareUpgradeObjectData();
    if (!u || index < 0 || index >= static_cast<int>(u->getOwnItems().size()))
        return nullptr;
    return u->getOwnItems()[static_cast<std::size_t>(index)].get();
}

} // namespace

CZQBaseSpriteWnd* VAZUpgradeNewScrollItem::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void VAZUpgradeNewScrollItem::setItemWnd(int index)
{
    const tagUPGRADEITEMINFO* entry = entryAt(index);
    if (!entry) {
        // The index is stored even without an entry, so that a later fnFocus looks up this index,
        // finds nothing and clears both marks.
        setCurrentIndex(index);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    if (const ObjData* row = VAZUpgradeNewWnd::rowOf(*entry); row && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const ObjCategory* kind = CZQObjectInfo::_sm_SharedGameObjInfo->getObjInfo(row->getType(), row->getSubtype());
        const std::string icon = kind ? VAZUpgradeNewWnd::iconFileOf(kind->getFileName()) : std::string();
        if (CZQBaseSpriteWnd* image = WndAtIndex(kIcon); image && !icon.empty())
            image->setWndImage(icon.c_str(), row->getSpriteframe(), true);
    }
    // Stat levels 2, 1, 0 and 0 sum to 3 and show as level 4.
    setLabel(kLevel, std::to_string(VAZUpgradeNewWnd::levelSum(*entry) + 1));
    fnFocus();
}

void VAZUpgradeNewScrollItem::fnFocus()
{
    const tagUPGRADEITEMINFO* entry = entryAt(getCurrentIndex());
    const VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared();
    // The match is by address, so the window has to point at the list's own entry and not at a
    // copy.
    setShown(kFocus, entry && window && window->getUpgradeInfo() == entry);
    const ZQUpgradeObjectData* u = ZQUpgradeObjectData::getShareUpgradeObjectData();
    setShown(kAffordable, entry && u && u->fnObjUpgradeCheck(entry));
}

int VAZUpgradeNewScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        if (VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared())
            window->fnChooseEntry(getCurrentIndex());
    return 1;
}
