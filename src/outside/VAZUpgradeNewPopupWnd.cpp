/*
 * Shows the upgrade state of one machine or outside building. Both public show methods look up the
 * object's entry in the shared upgrade data and pass it to showEntry, which fills the labels, or
 * hides the popup when there is no entry. The entry stays in m_entry, and EventPro uses it to show
 * details of a touched stat or to open the upgrade window at the same object.
 */
#include "outside/VAZUpgradeNewPopupWnd.h"

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "outside/ZQUpgradeObjectData.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"

namespace {

// The position in this array and the next is the stat number, which also indexes the entry's
// levels. Both must keep that order, or a touch would explain another stat than the one displayed.
constexpr int kValueLabels[4] = {VAZUpgradeNewPopupWnd::kDurability, VAZUpgradeNewPopupWnd::kTime,
                                 VAZUpgradeNewPopupWnd::kEnergy, VAZUpgradeNewPopupWnd::kOutput};
constexpr int kInfoControls[4] = {VAZUpgradeNewPopupWnd::kDurabilityInfo, VAZUpgradeNewPopupWnd::kTimeInfo,
                                  VAZUpgradeNewPopupWnd::kEnergyInfo, VAZUpgradeNewPopupWnd::kOutputInfo};

ZQUpgradeObjectData* upgrades() { return ZQUpgradeObjectData::getShareUpgradeObjectData(); }

} // namespace

VAZUpgradeNewPopupWnd* VAZUpgradeNewPopupWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZUpgradeNewPopupWnd>(WndSlot::UpgradePopupWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZUpgradeNewPopupWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZUpgradeNewPopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call runs the plain node version and skips any window override, because the
    // layout may be read from within a setVisible(true) that is still running.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZUpgradeNewPopupWnd::fnInObjUpgradePopupShow(bool show, CSNGCatInnerObj* machine)
{
    ZQUpgradeObjectData* u = upgrades();
    const ObjData* row = machine ? machine->getObjData() : nullptr;
    // A machine is looked up with time order 0, while a building passes its own, so buildings of
    // one type can have separate entries.
    showEntry(show && u && row ? u->fnGetObjFindTypeTimeOrder(row->getType(), 0) : nullptr);
}

void VAZUpgradeNewPopupWnd::fnOutObjUpgradePopupShow(bool show, CSNGSlotOutObj* building)
{
    ZQUpgradeObjectData* u = upgrades();
    const ObjData* row = building ? building->getVazObjData() : nullptr;
    showEntry(show && u && row ? u->fnGetObjFindTypeTimeOrder(row->getType(), building->getTimeOrdering()) : nullptr);
}

void VAZUpgradeNewPopupWnd::showEntry(tagUPGRADEITEMINFO* entry)
{
    // Showing and hiding once gets the layout read, so that the controls exist before they are
    // filled below.
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    // Stored before the test, so a failed lookup also clears the former entry and touches cannot
    // act on the previous object.
    m_entry = entry;
    ZQUpgradeObjectData* u = upgrades();
    if (!entry || !u) {
        setVisible(false);
        return;
    }
    for (int s = 0; s < 4; ++s)
        setLabel(kValueLabels[s], VAZUpgradeNewWnd::statValueText(
                                      s, u->fnUpgradeavilityAddValue(s, entry->level[static_cast<std::size_t>(s)])));
    const ObjData* row = VAZUpgradeNewWnd::rowOf(*entry);
    setLabel(kName, row ? row->getName() : std::string());
    if (row && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const ObjCategory* kind = CZQObjectInfo::_sm_SharedGameObjInfo->getObjInfo(row->getType(), row->getSubtype());
        const std::string icon = kind ? VAZUpgradeNewWnd::iconFileOf(kind->getFileName()) : std::string();
        if (CZQBaseSpriteWnd* image = WndAtIndex(kIcon); image && !icon.empty())
            image->setWndImage(icon.c_str(), row->getSpriteframe(), true);
    }
    const int time = entry->level[kStatTime];
    // The time stat has a next level while time + 1 is inside the upgrade list: with 10 levels,
    // level 8 has one and level 9 does not. At the last level need stays 0 and the lock is hidden.
    const bool hasNext = time + 1 < static_cast<int>(u->getUpgradeData().size());
    const int need = hasNext ? u->fnUpgradeAvilityLimitLevel(kStatTime, time + 1) : 0;
    // With a limit of 12, a level sum of 11 is locked and the label shows 13; a sum of 12 is
    // enough and hides both controls.
    const bool locked = hasNext && VAZUpgradeNewWnd::levelSum(*entry) < need;
    setShown(kTimeLock, locked);
    setShown(kTimeNeed, locked);
    if (locked)
        setLabel(kTimeNeed, std::to_string(need + 1));
    setVisible(true);
}

int VAZUpgradeNewPopupWnd::EventPro(stWndEventPrc event)
{
    // Stat details appear on the press, at the touched point, and are drawn by the upgrade window,
    // so nothing happens if that window does not exist.
    if (event.message == WND_MSG_BEGAN) {
        for (int s = 0; s < 4; ++s)
            if (event.index == kInfoControls[s] && m_entry)
                if (VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared())
                    window->showStatInfo(*m_entry, s, WndAtIndex(event.index), event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kToUpgrade) {
        // The popup hides first, even if the upgrade window or the data is missing. The entry is
        // turned into the form that window expects by the lookup in the upgrade data.
        tagUPGRADEITEMINFO* entry = m_entry;
        setVisible(false);
        ZQUpgradeObjectData* u = upgrades();
        if (VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared(); window && u && entry)
            window->fnUpgradeAndLabUIShow(true, kUpgradeTab, u->fnUpgradeItemInfoFindData(entry));
    } else if (event.index == kClose) {
        setVisible(false);
    }
    return 1;
}
