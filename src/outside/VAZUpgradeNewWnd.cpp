/*
 * Runs the upgrade window: it shows one owned entry, lets the player pick a stat, asks before
 * upgrading or buying, and plays the material flight. m_upgradeInfo points into the list held by
 * ZQUpgradeObjectData, and the level sum of that entry picks the cost row kept in
 * m_upgradeNeedMat. Showing an entry sets these two first and then fills labels, materials, stats
 * and row marks, since the fills read them. A tap on upgrade or buy only raises a question; the
 * request leaves from the message-box callback. fnUpgradeEffect locks closing and sets m_flying,
 * and fnFlightDone undoes both.
 */
#include "outside/VAZUpgradeNewWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/ScrollRows.h"
#include "outside/VAZLabScrollItem.h"
#include "outside/VAZUpgradeNewScrollItem.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQMiniMapAdmin.h"

namespace {

constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kCyan{0, 255, 255};
// The upgrade materials are goods 9/24/frame 0 to 3.
constexpr int kMaterialType = 9, kMaterialSubtype = 24;
constexpr int kGold = 19;
// Tab group numbers of the two tabs.
constexpr int kUpgradeRadio = 1;
// Help pages of the two tabs.
constexpr int kHelpUpgrade = 12;
constexpr int kHelpLab = 13;
// The smithy, for the go-to button, and its shop item.
constexpr int kSmithyType = 62;
// Label fitting bounds of the currency labels.
constexpr int kCashFit = 100, kGoldFit = 1000000;
// The material flight: 0.3 s apart, 0.5 s for the first, up 120 points at its second control point.
constexpr float kFlightGap = 0.3f;
constexpr float kFirstFlight = 0.5f;
constexpr float kFlightRise = 120.0f;
// The copies and sparks are children of the window, so they need a high z to be drawn over its
// other controls.
constexpr int kFlightZ = 1000000;
constexpr const char* kSpark = "light_enter_a.spr";
// The shown level is the level sum plus one; so is the cost row.
constexpr int kLevelBase = 1;
// The minimap's entry of the upgrade building, whose new-content mark the tab answers.
constexpr int kMinimapEntry = 4;

CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }
ZQUpgradeObjectData* upgrades() { return ZQUpgradeObjectData::getShareUpgradeObjectData(); }
const CZQObjectData* table() { return CZQObjectData::_sm_SharedGameObjData; }

ObjData* materialRow(int m) { return table() ? table()->FindObjData(kMaterialType, kMaterialSubtype, m) : nullptr; }

int held(const ObjData* row)
{
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    // Without the storage the count is 0, so a needed material shows as short.
    return storage && row ? storage->getStorage_Obj_Count(row) : 0;
}

// A null colour puts back the one from the layout. The labels are reused for every object, so
// without this step the red or cyan of one entry would stay on the next.
void colour(CZQLabelTTFWnd* l, const engine::Color3B* c)
{
    if (!l)
        return;
    if (c)
        l->setLableColor(c->r, c->g, c->b, false);
    else if (const stWndInfo* info = l->getWindInfo())
        l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
}

// The stat has a level above `level`: the level rows (1 to their count) bound every stat.
bool hasNext(int level)
{
    const ZQUpgradeObjectData* u = upgrades();
    // With 10 level rows, level 9 still has a next one and level 10 has none. Without the upgrade
    // data no stat has a next level.
    return u && level < static_cast<int>(u->getUpgradeData().size());
}

} // namespace

VAZUpgradeNewWnd::VAZUpgradeNewWnd() = default;
VAZUpgradeNewWnd::~VAZUpgradeNewWnd() = default;

// The result can be null, so callers test it before use.
VAZUpgradeNewWnd* VAZUpgradeNewWnd::shared()
{
    CZQWndControler* c = controller();
    return c ? c->getWndAs<VAZUpgradeNewWnd>(WndSlot::UpgradeNewWnd) : nullptr;
}

// The value is a magnitude and the stat supplies the sign: 10 becomes "+10" for durability, "-10%"
// for time, "-10" for kStatAvataHP and "+10%" for kStatEX. A zero loses the sign but keeps the
// percent mark, as in "0%".
std::string VAZUpgradeNewWnd::statValueText(int stat, int value)
{
    const std::string n = std::to_string(value);
    const bool plain = value == 0;
    switch (stat) {
    case kStatDurability: return plain ? n : "+" + n;
    case kStatTime: return plain ? n + "%" : "-" + n + "%";
    case kStatAvataHP: return plain ? n : "-" + n;
    case kStatEX: return plain ? n + "%" : "+" + n + "%";
    default: return n;
    }
}

int VAZUpgradeNewWnd::statTextId(int stat)
{
    switch (stat) {
    case kStatDurability: return kTextDurability;
    case kStatTime: return kTextTime;
    case kStatAvataHP: return kTextAvataHP;
    case kStatEX: return kTextEX;
    default: return 0;
    }
}

// "oven.spr" becomes "oven_icon.spr", while "oven_icon.spr" comes back unchanged, so a second pass
// does no harm. A name without ".spr" is also returned as it is.
std::string VAZUpgradeNewWnd::iconFileOf(const std::string& picture)
{
    if (picture.find("_icon") != std::string::npos)
        return picture;
    const std::size_t at = picture.rfind(".spr");
    return at == std::string::npos ? picture : picture.substr(0, at) + "_icon.spr";
}

// An entry refers to an inner or an outer object, and the inner one wins if both are set. With
// neither the result is null; callers then skip the icon.
const ObjData* VAZUpgradeNewWnd::rowOf(const tagUPGRADEITEMINFO& entry)
{
    if (entry.innerObj)
        return entry.innerObj->getObjData();
    return entry.outerObj ? entry.outerObj->getVazObjData() : nullptr;
}

// Levels 3, 2, 0 and 1 give 6. This sum picks the cost row and is compared with the stat limits;
// the player sees it plus one, here 7. The total is an int, so adding the 8-bit levels does not
// wrap.
int VAZUpgradeNewWnd::levelSum(const tagUPGRADEITEMINFO& entry)
{
    int sum = 0;
    for (uint8_t l : entry.level)
        sum += l;
    return sum;
}

// --- layout ---

CZQBaseSpriteWnd* VAZUpgradeNewWnd::getReadChildWnd(int kind, int index)
{
    // The index of the row template decides the class. An upgrade row must be a
    // VAZUpgradeNewScrollItem, because that class fills itself by index and reports its own
    // release; an unknown template gets a plain window.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kListRow  ? static_cast<CZQBaseSpriteWnd*>(new VAZUpgradeNewScrollItem())
                                : index == kLabRow ? static_cast<CZQBaseSpriteWnd*>(new VAZLabScrollItem())
                                                   : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControl(kind);
}

bool VAZUpgradeNewWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call runs the engine's own setVisible and bypasses overrides, so the freshly
    // loaded window is hidden without running the window's show and hide logic.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* VAZUpgradeNewWnd::getScroll() const
{
    // The cast only lets a const method use the lookup; nothing is changed through it here.
    return const_cast<VAZUpgradeNewWnd*>(this)->WndAtIndex(kList);
}

std::vector<VAZUpgradeNewScrollItem*> VAZUpgradeNewWnd::rows() const
{
    return rowsUnder<VAZUpgradeNewScrollItem>(getScroll());
}

// --- opening ---

void VAZUpgradeNewWnd::fnUpgradeAndLabUIShow(bool show, int flag, int index)
{
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        setVisible(false);
        return;
    }
    // Every flag except kLabTab opens the upgrade tab. The index is a list position there, but a
    // sort index for the laboratory. The tab is filled before the window is made visible below, so
    // the contents of the last opening do not show first.
    if (flag == kLabTab)
        fnLabShow(index);
    else
        fnFacilitiesUpgradeShow(index);
    if (CZQWndControler* c = controller())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

// Switches to the upgrade tab and shows the entry at the index. The tab, the panels and the
// minimap mark are handled before the index is checked, so they change even when the player owns
// nothing to upgrade.
void VAZUpgradeNewWnd::fnFacilitiesUpgradeShow(int index)
{
    m_flag = kUpgradeTab;
    if (CZQMiniMapAdmin* minimap = CZQMiniMapAdmin::getShareLocalizaion())
        minimap->fnMinimapConditionSaveFile(minimap->fnGetInfo(kMinimapEntry), eMINIMAP_CONDITION_NEW_BUILDING);
    setShown(kUpgradePanel, true);
    setShown(kLabPanel, false);
    if (auto* tab = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTabs))) {
        // The check is set through the head of the radio group; a button without a head acts as
        // its own.
        CZQRadioButtonWnd* head = tab->getHead() ? tab->getHead() : tab;
        head->SetAllCheck(kUpgradeRadio);
    }
    ZQUpgradeObjectData* u = upgrades();
    const auto* list = u ? &u->getOwnItems() : nullptr;
    // An empty list or an index outside it leaves no shown entry, and the fills below are skipped.
    // The pointer is borrowed from the upgrade data, so it has to be set again if that list is
    // rebuilt.
    m_upgradeInfo = list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[index].get() : nullptr;
    if (!m_upgradeInfo)
        return;
    fnNeedMatInfoSetting();
    if (auto* scroll = dynamic_cast<CZQScrollWnd_Optimization*>(getScroll())) {
        scroll->deleteAll();
        // The row count equals the size of the owned list, so each row index maps straight to an
        // entry.
        scroll->settotalItemCount(static_cast<unsigned>(list->size()));
        scroll->updateScrollWnd(true, 0);
        scroll->MoveToPage(index, false, nullptr, nullptr, true);
    }
    fnSettingUI();
    fnNeedMatSettingUI();
    fnAvilitySettingUI(true);
    fnScrollInfoUpdate();
}

// Has to run after each change of the shown entry or its levels and before fnNeedMatSettingUI,
// which reads the result. The plain level sum is passed, without the one added for display. A null
// row is taken as "no further step".
void VAZUpgradeNewWnd::fnNeedMatInfoSetting()
{
    ZQUpgradeObjectData* u = upgrades();
    m_upgradeNeedMat = u && m_upgradeInfo ? u->fnGetNeedMatInfo(levelSum(*m_upgradeInfo)) : nullptr;
}

void VAZUpgradeNewWnd::fnGoldCashUpdate()
{
    const UserData* record = playersvc::record();
    if (!record)
        return;
    setLabel(kHaveCash, std::to_string(record->getRealCash()));
    setLabel(kHaveGold, std::to_string(record->getRealGold()));
    if (CZQLabelTTFWnd* l = label(kHaveCash))
        l->fnResizeFontSize(kCashFit, 0);
    if (CZQLabelTTFWnd* l = label(kHaveGold))
        l->fnResizeFontSize(kGoldFit, 0);
}

void VAZUpgradeNewWnd::fnSettingUI()
{
    fnGoldCashUpdate();
    if (!m_upgradeInfo)
        return;
    const ObjData* row = rowOf(*m_upgradeInfo);
    setLabel(kName, row ? row->getName() : std::string());
    if (row && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const ObjCategory* entry = CZQObjectInfo::_sm_SharedGameObjInfo->getObjInfo(row->getType(), row->getSubtype());
        // The name is kept in a member because fnFlightDone hands it to the upgrade effect after
        // the flight. An empty name leaves the icon control as it is.
        m_iconFile = entry ? iconFileOf(entry->getFileName()) : std::string();
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon); icon && !m_iconFile.empty())
            icon->setWndImage(m_iconFile.c_str(), row->getSpriteframe(), true);
    }
    setLabel(kLevel, std::to_string(levelSum(*m_upgradeInfo) + kLevelBase));
}

// Draws the cost of the next step from m_upgradeNeedMat, comparing each material with the storage.
// It also decides whether the upgrade button is grey and shifts the container when fewer than four
// materials are needed.
void VAZUpgradeNewWnd::fnNeedMatSettingUI()
{
    CZQBaseSpriteWnd* box = WndAtIndex(kMaterials);
    const stWndInfo* boxInfo = box ? box->getWindInfo() : nullptr;
    // The container goes back to its layout position first. The last-step branch below returns
    // early, and without this reset it would keep the shift of the object shown before.
    if (box && boxInfo)
        box->setPosition(boxInfo->PosX, boxInfo->PosY);
    if (!m_upgradeNeedMat) {
        setShown(kLastStep, true);
        setShown(kGoSmithy, false);
        setShown(kUpgrade, false);
        for (int m = 0; m < 4; ++m) {
            setShown(kMatBuy[m], false);
            setShown(kMatIcon[m], false);
        }
        return;
    }
    setShown(kLastStep, false);
    setShown(kGoSmithy, true);
    setShown(kUpgrade, true);
    bool allHeld = true;
    // Each hidden material moves the container right by an eighth of its width. With a width of
    // 400 and two hidden, that is 2 * 50 = 100 points.
    int hidden = 0;
    for (int m = 0; m < 4; ++m) {
        const int need = m_upgradeNeedMat->material[static_cast<std::size_t>(m)];
        const ObjData* row = materialRow(m);
        // A material the step does not need is hidden and counted for the shift, and has no say in
        // allHeld.
        if (need == 0 || !row) {
            setShown(kMatIcon[m], false);
            setShown(kMatBuy[m], false);
            ++hidden;
            continue;
        }
        setShown(kMatIcon[m], true);
        const int have = held(row);
        setLabel(kMatNeeded[m], std::to_string(need));
        setLabel(kMatHeld[m], std::to_string(have));
        const bool short_ = have < need;
        colour(label(kMatHeld[m]), short_ ? &kRed : nullptr);
        setShown(kMatBuy[m], short_);
        setShown(kMatEnough[m], !short_);
        if (short_) {
            // The price covers just the missing pieces: with 5 needed, 2 held and a unit price of
            // 3 it is (5 - 2) * 3 = 9.
            setLabel(kMatPrice[m], std::to_string((need - have) * row->getNeedRibbon()));
            allHeld = false;
        }
    }
    setLabel(kGoldNeeded, std::to_string(m_upgradeNeedMat->Gold));
    const UserData* record = playersvc::record();
    const bool gold = record && static_cast<int64_t>(record->getRealGold()) >= m_upgradeNeedMat->Gold;
    // Grey follows both conditions, all materials held and enough gold. The tap in EventPro checks
    // both again and does not rely on this state.
    if (CZQBaseSpriteWnd* b = WndAtIndex(kUpgrade))
        b->setGray(!(allHeld && gold), true);
    // A quarter of the container for two hidden rows keeps the shown ones centred.
    if (box && boxInfo)
        box->setPositionX(boxInfo->PosX + static_cast<float>(hidden) * std::floor(box->getContentSize().width * 0.125f));
}

// Draws one stat row. The selected stat previews the value of its next level in cyan, the others
// show their present value in the layout colour. At level 2, for example, a selected stat shows
// the value of level 3.
void VAZUpgradeNewWnd::setStatRow(int stat, bool selected)
{
    const int level = m_upgradeInfo ? m_upgradeInfo->level[static_cast<std::size_t>(stat)] : 0;
    ZQUpgradeObjectData* u = upgrades();
    setShown(kStatMark[stat], selected);
    if (CZQBaseSpriteWnd* row = WndAtIndex(kStatRow[stat]))
        row->ChangeFrame(selected ? 1 : 0);
    const int shown = u ? u->fnUpgradeavilityAddValue(stat, selected ? level + 1 : level) : 0;
    setLabel(kStatValue[stat], statValueText(stat, shown));
    colour(label(kStatValue[stat]), selected ? &kCyan : nullptr);
}

// Sorts the four stats into open, locked and finished. With select true the old choice is dropped
// and the first open stat is taken; with false the choice stays and only the display is renewed.
// If no stat is open, the selection remains -1 and the upgrade tap does nothing.
void VAZUpgradeNewWnd::fnAvilitySettingUI(bool select)
{
    if (!m_upgradeInfo)
        return;
    ZQUpgradeObjectData* u = upgrades();
    const int sum = levelSum(*m_upgradeInfo);
    if (select)
        m_selectedStat = -1;
    for (int s = 0; s < 4; ++s) {
        const int level = m_upgradeInfo->level[static_cast<std::size_t>(s)];
        bool open = false;
        if (hasNext(level) && u) {
            // The limit is a level sum, and the label adds one to match the level shown to the
            // player. With a limit of 4 and a sum of 3 the stat is locked and asks for level 5,
            // while the window shows level 4.
            const int need = u->fnUpgradeAvilityLimitLevel(s, level + 1);
            setLabel(kStatNeed[s], std::to_string(need + 1));
            open = sum >= need;
            setShown(kStatRow[s], open);
            setShown(kStatLock[s], !open);
            setShown(kStatNeed[s], !open);
        } else {
            // A stat at its last level shows neither row nor lock, and it cannot be preselected
            // because open stays false.
            setShown(kStatRow[s], false);
            setShown(kStatLock[s], false);
            setShown(kStatNeed[s], false);
        }
        if (select && open && m_selectedStat < 0)
            m_selectedStat = s;
    }
    // This needs a second loop, since the selection is known only after all four stats have been
    // looked at.
    for (int s = 0; s < 4; ++s)
        setStatRow(s, s == m_selectedStat);
}

// Moves the selection by redrawing all four rows, so the old one loses its mark, frame and colour.
// Locks and limits depend on levels alone and are not touched. A number outside 0 to 3 changes
// nothing.
void VAZUpgradeNewWnd::fnAvilityChange(int stat)
{
    if (stat < 0 || stat > 3)
        return;
    m_selectedStat = stat;
    for (int s = 0; s < 4; ++s)
        setStatRow(s, s == stat);
}

void VAZUpgradeNewWnd::fnScrollInfoUpdate()
{
    for (VAZUpgradeNewScrollItem* row : rows())
        row->fnFocus();
}

// Repeats the fills of fnFacilitiesUpgradeShow without rebuilding the list, so the scroll position
// is not reset. An invalid index keeps the present entry. The row marks come last because they
// compare against the new m_upgradeInfo.
void VAZUpgradeNewWnd::fnChooseEntry(int index)
{
    ZQUpgradeObjectData* u = upgrades();
    if (!u || index < 0 || index >= static_cast<int>(u->getOwnItems().size()))
        return;
    m_upgradeInfo = u->getOwnItems()[static_cast<std::size_t>(index)].get();
    fnNeedMatInfoSetting();
    fnSettingUI();
    fnNeedMatSettingUI();
    fnAvilitySettingUI(true);
    fnScrollInfoUpdate();
}

// --- touches ---

int VAZUpgradeNewWnd::EventPro(stWndEventPrc event)
{
    // The flight owns the window until the last copy lands.
    if (m_flying)
        return 1;
    // On the laboratory tab labEvent gets the touch first. What it does not take goes on to the
    // controls handled below, such as the tabs, close and help.
    if (m_flag == kLabTab && labEvent(event))
        return 1;
    // The stat information opens on press, while all other controls here act on release.
    if (event.message == WND_MSG_BEGAN) {
        for (int s = 0; s < 4; ++s)
            if (event.index == kStatInfo[s] && m_upgradeInfo)
                showStatInfo(*m_upgradeInfo, s, WndAtIndex(event.index), event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    for (int s = 0; s < 4; ++s)
        if (event.index == kStatRow[s]) {
            fnAvilityChange(s);
            return 1;
        }
    for (int m = 0; m < 4; ++m) {
        if (event.index != kMatBuy[m])
            continue;
        const CZQLabelTTFWnd* h = label(kMatHeld[m]);
        const CZQLabelTTFWnd* n = label(kMatNeeded[m]);
        // The counts are read back from the labels, so the purchase matches what the player sees.
        // The labels must hold plain digits: atoi stops at the first other character and would
        // read "1,200" as 1.
        const int have = h ? std::atoi(h->getString().c_str()) : 0;
        const int need = n ? std::atoi(n->getString().c_str()) : 0;
        if (need > have) {
            // Both values must be stored before the box opens, because fnBuyMaterialYes has no
            // other way to learn them. With 5 needed and 2 held, the count is 3.
            m_buyMaterial = m;
            m_buyCount = need - have;
            CZQWndControler::messageBox(kTextConfirmTitle, kTextBuyBody, this,
                                        engine::callfuncND_selector(&VAZUpgradeNewWnd::fnBuyMaterialYes), MSGBOX_YESNO);
        }
        return 1;
    }
    CZQWndControler* c = controller();
    switch (event.index) {
    case kUpgrade: {
        // A null cost row means the last step is done, and a selection of -1 means no stat is
        // open; neither leads to a question.
        if (!m_upgradeInfo || !m_upgradeNeedMat || m_selectedStat < 0 || !c)
            break;
        if (!c->fnCheckCashGold(kGold, m_upgradeNeedMat->Gold))
            break;
        // Materials short too: the step would go without them.
        ZQUpgradeObjectData* u = upgrades();
        if (!u || !u->fnObjUpgradeCheck(m_upgradeInfo))
            break;
        const int level = m_upgradeInfo->level[static_cast<std::size_t>(m_selectedStat)];
        const std::string body =
            formatChecked(text(kTextConfirmBody), 256, "upgrade question", text(statTextId(m_selectedStat)).c_str())
                .value_or(std::string());
        // The box shows the present value and the value after the step, formatted as in the stat
        // rows.
        const std::string now = statValueText(m_selectedStat, u->fnUpgradeavilityAddValue(m_selectedStat, level));
        const std::string next = statValueText(m_selectedStat, u->fnUpgradeavilityAddValue(m_selectedStat, level + 1));
        c->VAZMessageBox(text(kTextConfirmTitle).c_str(), body.c_str(), MSGBOX_YESNO, this,
                         engine::callfuncND_selector(&VAZUpgradeNewWnd::fnUpgradeYes), 0, 0, nullptr, now.c_str(),
                         next.c_str());
        break;
    }
    case kTabs:
    // Coming back to this tab shows the first entry again, not the one chosen before.
    case kUpgradeTabButton: fnFacilitiesUpgradeShow(0); break;
    case kLabTabButton: fnLabShow(1); break;
    case kClose: {
        // Closing is ignored while a message box or the upgrade effect is visible.
        const bool boxOpen = c && c->getMessageBox() && c->getMessageBox()->isVisible();
        if (!boxOpen && !petcareApi().CSNGUpgradeObjectEffect.isVisible())
            fnUpgradeAndLabUIShow(false, m_flag, 0);
        break;
    }
    case kGoSmithy: {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        engine::RefArray<ObjData> smithies;
        if (table())
            table()->fnCollectIf([](const ObjData& r) { return r.getType() == kSmithyType; }, smithies);
        // The first table row of this type stands for the smithy. If one is placed on the shown
        // map, the indicator points at it; otherwise the shop opens with that row marked.
        ObjData* smithy = smithies.empty() ? nullptr : smithies[0];
        const auto placed = map && smithy ? map->getObject(smithy->getType(), smithy->getSubtype(), smithy->getSpriteframe())
                                          : std::nullopt;
        if (placed) {
            questsApi().CSNGIndicatorMgr.Serch_Object(placed->node);
        } else if (smithy) {
            shopApi().CSNGShopWnd.setIndicateObjData(smithy);
            shopApi().CSNGShopWnd.SetShow(true);
        }
        fnUpgradeAndLabUIShow(false, m_flag, 0);
        break;
    }
    case kGoldShop:
        // The window is hidden before the shop is opened, with the present tab flag passed along.
        fnUpgradeAndLabUIShow(false, m_flag, 0);
        if (c)
            c->CB_InAppGoldOpen();
        break;
    case kCashShop:
        fnUpgradeAndLabUIShow(false, m_flag, 0);
        if (c)
            c->CB_InAppCashOpen();
        break;
    case kHelp: eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData(true, m_flag == kLabTab ? kHelpLab : kHelpUpgrade); break;
    default: break;
    }
    return 1;
}

void VAZUpgradeNewWnd::showStatInfo(const tagUPGRADEITEMINFO& entry, int stat, CZQBaseSpriteWnd* control,
                                    engine::Point point)
{
    std::string first, second;
    switch (stat) {
    case kStatDurability: first = text(kTextDurabilityInfo); second = text(kTextDurability); break;
    case kStatAvataHP: first = text(kTextAvataHPInfo); second = text(kTextAvataHP); break;
    case kStatEX: first = text(kTextEXInfo); second = text(kTextEX); break;
    case kStatTime: {
        const int level = entry.level[kStatTime];
        ZQUpgradeObjectData* u = upgrades();
        // At the last level there is no next limit, so 0 is used and the open text is chosen. With
        // a limit of 6 and a level sum of 5 the locked text names level 7, the same number as on
        // the stat row.
        const int need = u && hasNext(level) ? u->fnUpgradeAvilityLimitLevel(kStatTime, level + 1) : 0;
        const bool locked = hasNext(level) && levelSum(entry) < need;
        first = locked ? formatChecked(text(kTextTimeLocked), 256, "upgrade time lock", std::to_string(need + 1).c_str())
                             .value_or(std::string())
                       : text(kTextTimeOpen);
        second = text(kTextTime);
        break;
    }
    default: return;
    }
    if (CZQWndControler* c = controller())
        c->PopUp_Detail_Delay(control, 0, nullptr, point, true, first, second);
}

// Answers the upgrade question. The entry, stat and cost row are read now and not when the
// question was asked, so they are checked again before the request is sent.
void VAZUpgradeNewWnd::fnUpgradeYes(engine::Node*, void*)
{
    if (m_upgradeInfo && m_upgradeNeedMat && m_selectedStat >= 0)
        if (ZQUpgradeObjectData* u = upgrades())
            u->upgrade_sys_obj(m_upgradeInfo, static_cast<eUPGRADE_STAT_KIND>(m_selectedStat), m_upgradeNeedMat);
}

// Answers the buy question with the material and count stored by the tap. They are not cleared
// afterwards; the next buy tap overwrites them before its box opens. The start values -1 and 0
// send nothing.
void VAZUpgradeNewWnd::fnBuyMaterialYes(engine::Node*, void*)
{
    if (m_buyMaterial >= 0 && m_buyCount >= 1)
        if (ZQUpgradeObjectData* u = upgrades())
            u->upgrade_sys_obj_with_ribbon(m_buyMaterial, m_buyCount);
}

// --- the flight ---

float VAZUpgradeNewWnd::flightTime(float targetX, float startX, float firstStartX)
{
    // The time is scaled by the sum of target x and start x against the same sum for the first
    // copy, which therefore takes 0.5 s. With a target at 100 and starts at 300 and 400, the
    // second copy takes 0.5 * 500 / 400 = 0.625 s.
    const float first = targetX + firstStartX;
    // A zero sum has no proportion to keep: the copy flies as long as the first.
    if (first == 0)
        return kFirstFlight;
    return kFirstFlight * (targetX + startX) / first;
}

// Sends a copy of each shown material to the object's icon. The lock and m_flying are set at the
// start, so every path has to end in fnFlightDone or the window would stay blocked. It is reached
// from the last landing, or directly when nothing flies.
void VAZUpgradeNewWnd::fnUpgradeEffect()
{
    if (CZQWndControler* c = controller())
        c->setCloseUILock(true);
    m_flying = true;
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    // The box centre is in the space of the icon's parent. It is taken to world space and then
    // into this window's space, because the copies are added as children of the window.
    const engine::Point target =
        icon ? convertToNodeSpace(icon->getParent()->convertToWorldSpace(
                   {icon->boundingBox().midX(), icon->boundingBox().midY()}))
             : engine::Point{};
    float firstX = 0;
    bool first = true;
    int k = 0;
    m_flightsLeft = 0;
    for (int m = 0; m < 4; ++m) {
        CZQBaseSpriteWnd* shownIcon = WndAtIndex(kMatIcon[m]);
        CZQBaseSpriteWnd* start = WndAtIndex(kMatStart[m]);
        // Visible icons are those of the cost drawn last by fnNeedMatSettingUI, so a material that
        // step did not need sends no copy.
        if (!shownIcon || !shownIcon->isVisible() || !start || !start->getParent())
            continue;
        const engine::Point at = convertToNodeSpace(
            start->getParent()->convertToWorldSpace({start->boundingBox().midX(), start->boundingBox().midY()}));
        const ObjData* row = materialRow(m);
        const std::string file =
            row && CZQObjectInfo::_sm_SharedGameObjInfo
                ? CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(row->getType(), row->getSubtype())
                : std::string();
        CZQBaseSprite* copy = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str());
        if (!copy)
            continue;
        // The materials share one type and subtype and differ only by frame, so without this the
        // copies would not show which material they stand for.
        if (row)
            copy->ChangeFrame(row->getSpriteframe());
        copy->setScale(start->getScale());
        copy->setPosition(at);
        // The copy stays hidden until its delay is over; the Show action in the sequence brings it
        // up as it takes off.
        copy->setVisible(false);
        addChild(copy, kFlightZ);
        // The reference is the first copy that really flies, which is not material 0 if that one
        // was skipped.
        if (first) {
            firstX = at.x;
            first = false;
        }
        using namespace engine;
        const float time = flightTime(target.x, at.x, firstX);
        copy->runAction(Sequence::create(
            DelayTime::create(kFlightGap * static_cast<float>(k)), Show::create(),
            BezierTo::create(time, BezierConfig{at, {at.x, at.y + kFlightRise}, target}),
            CallFuncN::create([this](Node* n) { fnFlightLanded(n); })));
        // Only copies that were really added are counted. Skipped materials thus leave no gap in
        // the delays (the third copy starts at 0.6 s) and no landing to wait for.
        ++k;
        ++m_flightsLeft;
    }
    // No landing will come without a copy, so the flight is ended here to release the lock.
    if (m_flightsLeft == 0)
        fnFlightDone();
}

// Runs at the end of each copy's sequence: it plays a spark, removes the copy and counts it off.
// The last one to land ends the flight.
void VAZUpgradeNewWnd::fnFlightLanded(engine::Node* copy)
{
    CZQBaseSprite* spark = CZQBaseSprite::create(kSpark);
    // The spark is decoration: if it lacks an animation or frames it is left out, and the landing
    // still counts.
    if (spark && spark->getAnimation() && !spark->getAniFrames().empty()) {
        // The position is read before the copy is removed below. Both are children of the window,
        // so it needs no conversion.
        spark->setPosition(copy->getPosition());
        addChild(spark, kFlightZ);
        spark->runAction(engine::Sequence::create(spark->getAnimation(), engine::RemoveSelf::create()));
    }
    copy->removeFromParent();
    if (--m_flightsLeft <= 0)
        fnFlightDone();
}

// Releases the touch block and the close lock, then starts the upgrade effect with the icon file
// stored by fnSettingUI. From then on the close button is held back by the effect's own
// visibility.
void VAZUpgradeNewWnd::fnFlightDone()
{
    m_flying = false;
    if (CZQWndControler* c = controller())
        c->setCloseUILock(false);
    petcareApi().CSNGUpgradeObjectEffect.fnUpgradeEffect(true, m_iconFile);
}
