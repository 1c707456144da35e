/*
 * Fills and shows the popup for one finished stat upgrade, then refreshes the upgrade window when
 * the player confirms. fnUpgradeResultShow keeps the entry and the stat number, and EventPro reads
 * both again on OK to work out whether that stat can go further. The entry is a borrowed pointer
 * and must stay valid while the popup is open. The entry's stat level must already be raised when
 * the popup is shown, since the value before is read one level lower.
 */
#include "outside/CSNGUpgradeResultWnd.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "outside/ZQUpgradeObjectData.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"

namespace {

// The stat picture's frame: time and EX are drawn in the other order.
constexpr int kStatFrame[4] = {0, 1, 3, 2};

} // namespace

CSNGUpgradeResultWnd* CSNGUpgradeResultWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGUpgradeResultWnd>(WndSlot::UpgradeResultWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGUpgradeResultWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGUpgradeResultWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGUpgradeResultWnd::fnUpgradeResultShow(bool show, tagUPGRADEITEMINFO* entry, int stat)
{
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    // The range check protects both the kStatFrame lookup and the entry's level array, which are
    // indexed by stat below. Anything invalid just hides the popup and keeps the earlier entry.
    if (!show || !entry || stat < 0 || stat > 3) {
        setVisible(false);
        return;
    }
    m_entry = entry;
    m_stat = stat;
    const ZQUpgradeObjectData* u = ZQUpgradeObjectData::getShareUpgradeObjectData();
    const int sum = VAZUpgradeNewWnd::levelSum(*entry);
    const int level = entry->level[static_cast<std::size_t>(stat)];
    if (const ObjData* row = VAZUpgradeNewWnd::rowOf(*entry); row && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const ObjCategory* kind = CZQObjectInfo::_sm_SharedGameObjInfo->getObjInfo(row->getType(), row->getSubtype());
        const std::string icon = kind ? VAZUpgradeNewWnd::iconFileOf(kind->getFileName()) : std::string();
        if (CZQBaseSpriteWnd* image = WndAtIndex(kIcon); image && !icon.empty())
            image->setWndImage(icon.c_str(), row->getSpriteframe(), true);
    }
    setLabel(kNewLevel, std::to_string(sum + 1));
    if (CZQBaseSpriteWnd* w = WndAtIndex(kStatIcon))
        w->ChangeFrame(static_cast<unsigned>(kStatFrame[stat]));
    setLabel(kStatName, text(VAZUpgradeNewWnd::statTextId(stat)));
    // The shown level is one above the level sum, so a sum of 3 after the upgrade reads as 3
    // before and 4 now.
    setLabel(kLevelBefore, std::to_string(sum));
    setLabel(kLevelNow, std::to_string(sum + 1));
    setLabel(kValueBefore, VAZUpgradeNewWnd::statValueText(stat, u ? u->fnUpgradeavilityAddValue(stat, level - 1) : 0));
    setLabel(kValueNow, VAZUpgradeNewWnd::statValueText(stat, u ? u->fnUpgradeavilityAddValue(stat, level) : 0));
    setVisible(true);
}

int CSNGUpgradeResultWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kOk)
        return 1;
    VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared();
    if (window && window->isVisible() && m_entry) {
        window->fnNeedMatInfoSetting();
        window->fnSettingUI();
        window->fnNeedMatSettingUI();
        const ZQUpgradeObjectData* u = ZQUpgradeObjectData::getShareUpgradeObjectData();
        const int level = m_entry->level[static_cast<std::size_t>(m_stat)];
        // The stat is at its end when its level reaches the number of upgrade rows, for example
        // level 10 with 10 rows. Missing upgrade data counts as the end too.
        const bool last = !u || level >= static_cast<int>(u->getUpgradeData().size());
        // Locked means that the level sum is still below the limit for the stat's next level.
        // Testing last first keeps level + 1 from being asked for beyond the table.
        const bool locked = !last && VAZUpgradeNewWnd::levelSum(*m_entry) < u->fnUpgradeAvilityLimitLevel(m_stat, level + 1);
        window->fnAvilitySettingUI(last || locked);
        window->fnGoldCashUpdate();
        window->fnScrollInfoUpdate();
    }
    setVisible(false);
    return 1;
}
