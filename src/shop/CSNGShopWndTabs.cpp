// The item shop's tabs: the two sides and their bars, a tab or a sub-tab choosing the category
// and list, the opening page, the jump to new items, and the buttons.
#include "shop/CSNGShopWnd.h"

#include <initializer_list>
#include <optional>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "outside/OutsideApi.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// The scenario quest line and the guide line.
constexpr int kScenarioLine = 0;
// Quest line number used to ask the quest manager, unrelated to the quest type 5 that InitShopWnd
// compares with on the same line.
constexpr int kGuideLine = 5;
constexpr int kDemandPet = 13;
constexpr int kDemandObject = 4;
constexpr int kDemandTruck = 3;
// The group of a row that keeps the selected category.
constexpr int kKept = -1;
// The info panel of the truck tab moves up this far for its second sub-tab.
constexpr float kInfoRaise = 50.0f;
// The refusal's notice.
constexpr int kFadeSize = 20;
constexpr engine::Color3B kFadeColour{0, 255, 255};
// Scenario quest indexes during which EventPro answers each finished tab or button press with the
// refusal notice and changes nothing.
constexpr int kShopQuests[] = {3, 20};
// Frames of the side switch.
constexpr unsigned kSwitchInterior = 1;
constexpr unsigned kSwitchExterior = 0;

// One tab of the tab bars.
struct TabRow {
    // The position of an id in this list is added to subgroupBase, so reordering the ids changes
    // the sub-group each one selects. Id 138 sits at position 2 of {130, 134, 138, 142}, and with
    // base 1 it selects sub-group 3.
    std::initializer_list<int> ids;
    int group;
    int subgroupBase;  // the first id's sub-group; later ids count on from it
    int page;          // 0: the id itself
    int list;
    std::initializer_list<int> shown;
    std::initializer_list<int> hidden;
    bool exterior;
    bool interior;
    bool truckInfo;  // panel 125 with texts 121 and 860
};

// Looked up by ShowRadioBtnWnd, where the first row holding the id wins, so an id belongs in one
// row only. Ids that are also sub-tabs appear in kSubTabs too, because InitShopWnd passes the same
// page to both lookups; their group and sub-group numbers have to agree. Id 138 gives sub-group 1
// + 2 here and 2 + 1 there.
const TabRow kTabs[] = {
    {.ids = {19}, .group = 1, .subgroupBase = 1, .page = 19, .list = 2, .shown = {18, 128, 129}, .hidden = {68},
     .exterior = false, .interior = true, .truckInfo = false},
    {.ids = {130, 134, 138, 142}, .group = 1, .subgroupBase = 1, .page = 0, .list = 2, .shown = {128, 129}, .hidden = {},
     .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {20}, .group = 2, .subgroupBase = 1, .page = 20, .list = 0, .shown = {}, .hidden = {}, .exterior = false,
     .interior = false, .truckInfo = false},
    {.ids = {21}, .group = 3, .subgroupBase = 1, .page = 21, .list = 1, .shown = {116, 115}, .hidden = {},
     .exterior = false, .interior = false, .truckInfo = true},
    {.ids = {117}, .group = 3, .subgroupBase = 1, .page = 117, .list = 1, .shown = {116, 115}, .hidden = {},
     .exterior = false, .interior = false, .truckInfo = true},
    {.ids = {121}, .group = 3, .subgroupBase = 2, .page = 121, .list = 1, .shown = {116, 115}, .hidden = {},
     .exterior = false, .interior = false, .truckInfo = true},
    {.ids = {22}, .group = 4, .subgroupBase = 1, .page = 22, .list = 5, .shown = {25, 24}, .hidden = {},
     .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {26, 27, 28, 29, 30}, .group = 4, .subgroupBase = 1, .page = 0, .list = 5, .shown = {25, 24}, .hidden = {},
     .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {151}, .group = 4, .subgroupBase = 6, .page = 151, .list = 19, .shown = {25, 24}, .hidden = {},
     .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {69, 157}, .group = 10, .subgroupBase = 1, .page = 69, .list = 11, .shown = {155, 156},
     .hidden = {74, 75, 115}, .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {158}, .group = 10, .subgroupBase = 2, .page = 69, .list = 20, .shown = {155, 156}, .hidden = {74, 75, 115},
     .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {159}, .group = 10, .subgroupBase = 3, .page = 69, .list = 21, .shown = {155, 156}, .hidden = {74, 75, 115},
     .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {71}, .group = 13, .subgroupBase = 1, .page = 71, .list = 12, .shown = {146, 147}, .hidden = {74, 75, 115},
     .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {148, 149, 150}, .group = 13, .subgroupBase = 1, .page = 71, .list = 12, .shown = {146, 147},
     .hidden = {74, 75, 115}, .exterior = false, .interior = false, .truckInfo = false},
    {.ids = {72}, .group = 12, .subgroupBase = 1, .page = 72, .list = 14, .shown = {74, 75}, .hidden = {115},
     .exterior = false, .interior = false, .truckInfo = false},
};
// The list whose unseen flag a tab clears, when it is not the tab's own list.
constexpr int kTab72Unseen = 13;

// One sub-tab.
struct SubTabRow {
    std::initializer_list<int> ids;
    int group;  // kKept: the selected category stays
    int subgroupBase;
    int page;   // 0: the id itself
    // With more than one entry, the entry at the id's position is taken, so the list must then be
    // as long as ids; a shorter one would be read past its end.
    std::initializer_list<int> lists;  // one per id, or one for all
    bool clearsUnseen;
    int truckInfo;  // 0 none, 1 texts 121/860 in place, 2 texts 120/861 raised
};

// Looked up by SetCatergory, first match first. Most rows keep the selected category, so the tab
// has to be opened before its sub-tab. Id 28 is at position 2 of its row, which gives sub-group 3,
// page 28 and list 4.
const SubTabRow kSubTabs[] = {
    {.ids = {19, 130}, .group = kKept, .subgroupBase = 1, .page = 0, .lists = {2}, .clearsUnseen = false, .truckInfo = 0},
    {.ids = {134, 138, 142}, .group = kKept, .subgroupBase = 2, .page = 0, .lists = {2}, .clearsUnseen = false, .truckInfo = 0},
    {.ids = {20}, .group = kKept, .subgroupBase = 1, .page = 20, .lists = {0}, .clearsUnseen = false, .truckInfo = 0},
    {.ids = {21, 117}, .group = kKept, .subgroupBase = 1, .page = 21, .lists = {1}, .clearsUnseen = false, .truckInfo = 1},
    {.ids = {121}, .group = kKept, .subgroupBase = 2, .page = 21, .lists = {1}, .clearsUnseen = false, .truckInfo = 2},
    {.ids = {26, 27, 28, 29, 30}, .group = kKept, .subgroupBase = 1, .page = 0, .lists = {5, 6, 4, 3, 7},
     .clearsUnseen = true, .truckInfo = 0},
    {.ids = {151}, .group = kKept, .subgroupBase = 6, .page = 151, .lists = {19}, .clearsUnseen = true, .truckInfo = 0},
    {.ids = {76, 77, 78}, .group = kKept, .subgroupBase = 1, .page = 0, .lists = {14, 15, 16}, .clearsUnseen = true,
     .truckInfo = 0},
    {.ids = {79}, .group = 12, .subgroupBase = 4, .page = 79, .lists = {17}, .clearsUnseen = true, .truckInfo = 0},
    {.ids = {148, 149, 150}, .group = 13, .subgroupBase = 1, .page = 71, .lists = {18}, .clearsUnseen = false,
     .truckInfo = 0},
    {.ids = {157, 158, 159}, .group = 10, .subgroupBase = 1, .page = 69, .lists = {11, 20, 21}, .clearsUnseen = true,
     .truckInfo = 0},
};

// The position of `id` in `ids`; -1 when it is not there.
int positionOf(std::initializer_list<int> ids, int id)
{
    int k = 0;
    for (int v : ids) {
        if (v == id)
            return k;
        ++k;
    }
    return -1;
}

std::string shopText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

// The page an object-data record's category opens on, and whether that page is outside.
struct Page {
    int page;
    bool exterior;
};

std::optional<Page> pageOf(const ObjData& row)
{
    const int sub = row.getSubCategory();
    // Sub-categories count from 1 while the page list counts from 0. For category 3, sub-category
    // 2 picks page 121; sub-category 5 lies beyond the two pages and falls back to 21.
    auto pick = [sub](std::initializer_list<int> pages, int fallback) {
        return sub >= 1 && sub <= static_cast<int>(pages.size()) ? *(pages.begin() + (sub - 1)) : fallback;
    };
    switch (row.getCategory()) {
    case 1: return Page{pick({130, 134, 138, 142}, 19), false};
    case 3: return Page{pick({117, 121}, 21), false};
    case 4: return Page{pick({26, 27, 28, 29, 30, 151}, 22), false};
    case 10: return Page{pick({157, 158, 159}, 69), true};
    case 13: return Page{pick({148, 149, 150}, 71), true};
    case 12: return Page{pick({76, 77, 78, 79}, 72), true};
    // A category without a page leaves the choice to the caller: InitShopWnd then keeps the page
    // and side it has already settled on.
    default: return std::nullopt;
    }
}

// The tab, and the sub-tab, that a tab selection marks on their bars.
std::vector<int> tabMarks(int id)
{
    // The four ids are sub-tabs of tab 19, so both bars need a mark. The same holds below for 117
    // and 121 under tab 21, and tab 22 opens with its first sub-tab 26 marked.
    if (positionOf({130, 134, 138, 142}, id) >= 0)
        return {19, id};
    if (id == 21 || id == 117)
        return {21, 117};
    if (id == 121)
        return {21, 121};
    if (id == 22)
        return {22, 26};
    if (id >= 26 && id <= 30)
        return {26};
    return {id};
}

std::vector<int> subTabMarks(int id)
{
    // The parent tab is marked along with the sub-tab, so a jump straight to a sub-tab leaves both
    // bars in step. Other ids give an empty list, and markTabs then changes nothing.
    if ((id >= 26 && id <= 30) || id == 151)
        return {22, id};
    if (id >= 76 && id <= 79)
        return {72, id};
    return {};
}

} // namespace

void CSNGShopWnd::markTabs(const std::vector<int>& ids)
{
    // Marking goes through the head of the button's bar, using the button's own number in it. An
    // id that is missing from the window or is not a radio button is skipped.
    for (int id : ids)
        if (auto* button = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(id)))
            button->getHead()->SetAllCheck(button->getNumber());
}

void CSNGShopWnd::fnChangeShop()
{
    // Reads the side but does not choose it: callers set m_exteriorOrInterior first. They call
    // ShowRadioBtnWnd afterwards, because the panels switched here are those of the whole side and
    // the tab's row then corrects them.
    const bool exterior = m_exteriorOrInterior == kExterior;
    for (int c : {24, 18, 25, 115, 128, 129})
        setShown(c, !exterior);
    for (int c : {74, 68, 75})
        setShown(c, exterior);
    if (CZQBaseSpriteWnd* side = WndAtIndex(kSideSwitch))
        side->ChangeFrame(exterior ? kSwitchExterior : kSwitchInterior);
}

void CSNGShopWnd::showTruckInfo(int mode)
{
    CZQBaseSpriteWnd* info = WndAtIndex(kTruckInfo);
    if (!info)
        return;
    // The offset is added to the position in the window's description, not to the current one, so
    // repeated calls do not push the panel further and further. With PosY 100, mode 2 always gives
    // 150 and the other modes bring it back to 100.
    if (const stWndInfo* at = info->getWindInfo())
        info->setPosition(at->PosX, at->PosY + (mode == 2 ? kInfoRaise : 0.0f));
    info->setVisible(mode != 0);
    setLabel(kTruckInfoTitle, mode == 2 ? 120 : 121);
    setLabel(kTruckInfoText, mode == 2 ? 861 : 860);
}

void CSNGShopWnd::ShowRadioBtnWnd(int id)
{
    const TabRow* row = nullptr;
    int k = -1;
    // The assignment inside the condition leaves k as the position in the matching row, which the
    // sub-group needs below. An unknown id leaves row null, and the method returns before it has
    // touched a panel or the selection.
    for (const TabRow& r : kTabs)
        if ((k = positionOf(r.ids, id)) >= 0) {
            row = &r;
            break;
        }
    if (!row)
        return;
    // Panels that belong to single tabs are all hidden first, so nothing of the previous tab
    // stays. The row then brings back its own: for id 21, panels 115 and 116 are hidden here and
    // shown again further down.
    for (int c : {116, 115, 128, 129, 146, 147, 155, 156})
        setShown(c, false);
    showTruckInfo(0);
    // Panels 24 and 25 belong to the rows of group 4. Going from tab 22 to one of these ids has to
    // hide them here, since the rows of these ids do not list them as hidden.
    if (positionOf({19, 20, 21, 117, 121, 130, 134, 138, 142}, id) >= 0) {
        setShown(25, false);
        setShown(24, false);
    }
    if (row->interior)
        m_exteriorOrInterior = kInterior;
    // Hidden panels go before shown ones, so a panel named in both lists would end up visible.
    for (int c : row->hidden)
        setShown(c, false);
    for (int c : row->shown)
        setShown(c, true);
    if (row->interior)
        if (CZQBaseSpriteWnd* side = WndAtIndex(kSideSwitch))
            side->ChangeFrame(kSwitchInterior);
    if (row->truckInfo)
        showTruckInfo(1);
    // The selection is complete before the list is built at the end, so the list methods find the
    // new group, sub-group, page and item type.
    m_categoryGroup = row->group;
    m_categorySubGroup = row->subgroupBase + k;
    // Page 0 in a row means the id is its own page: 138 opens page 138, while 157 opens page 69
    // from its row.
    m_categoryPage = row->page != 0 ? row->page : id;
    m_emItemType = static_cast<ITEM_SUB_TYPE>(row->list);
    // Tab 72 shows list 14 but clears the flag of list 13. The flag of list 14 is cleared when its
    // sub-tab 76 is chosen.
    setNewItemUnseen(id == 72 ? kTab72Unseen : row->list, false);
    markTabs(tabMarks(id));
    m_isAnimateRows = false;
    if (m_emItemType == kListPets)
        SetPet();
    else
        SetObjectInfo();
}

void CSNGShopWnd::SetCatergory(int id)
{
    // Handled before the row lookup and returns at once, so the selected category, page and list
    // are still those from before when the shop is shown again.
    if (id == kExpansion) {
        // The cafe expansion has its own window: no list is built.
        setNewItemUnseen(8, false);
        SetShow(false);
        outsideApi().VAZNewCafeExtendWnd.fnNewCafeExtendShow(true);
        return;
    }
    const SubTabRow* row = nullptr;
    int k = -1;
    for (const SubTabRow& r : kSubTabs)
        if ((k = positionOf(r.ids, id)) >= 0) {
            row = &r;
            break;
        }
    if (!row)
        return;
    showTruckInfo(0);
    if (row->group != kKept)
        m_categoryGroup = row->group;
    m_categorySubGroup = row->subgroupBase + k;
    m_categoryPage = row->page != 0 ? row->page : id;
    // A single entry serves all ids of the row; otherwise the entry at the id's position is taken.
    // Id 29 is at position 3 of {26, 27, 28, 29, 30}, and {5, 6, 4, 3, 7} gives list 3.
    const int list = row->lists.size() == 1 ? *row->lists.begin() : *(row->lists.begin() + k);
    m_emItemType = static_cast<ITEM_SUB_TYPE>(list);
    if (row->clearsUnseen)
        setNewItemUnseen(list, false);
    if (row->truckInfo)
        showTruckInfo(row->truckInfo);
    markTabs(subTabMarks(id));
    m_isAnimateRows = false;
    SetObjectInfo();
}

void CSNGShopWnd::InitShopWnd()
{
    m_itemCounter = 0;
    m_isAnimateRows = false;
    // Empty means that nothing has asked for a page. The scenario quest, the guide quest and the
    // pointed-out object are tried in that order, and a later one overrides an earlier one.
    std::optional<int> page;
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (quests.getCurrentQuestIndex(kScenarioLine) > 0 && quests.getCurrentQuestType(kScenarioLine) == 0) {
        const int demand = quests.getCurrentQuestDemandType(kScenarioLine);
        if (demand == kDemandPet) {
            page = 20;
        } else if (demand == kDemandTruck) {
            page = 19;
            m_exteriorOrInterior = kInterior;
        } else if (demand == kDemandObject) {
            // The quest may name no item, and the object table may not be loaded; named is then
            // null and the tests below do not match. A subtype of 0 is looked up as 1 and a
            // negative frame as 0.
            const auto item = quests.getCurrentQuestDemandItem(kScenarioLine);
            const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
            const ObjData* named = item && table ? table->FindObjData(item->type, item->subtype != 0 ? item->subtype : 1,
                                                                      item->frame >= 0 ? item->frame : 0)
                                                 : nullptr;
            m_exteriorOrInterior = kInterior;
            // This object lives on the second sub-tab of tab 21, so the tab is opened first and
            // the sub-tab chosen after it. The early return skips the guide quest and the
            // pointed-out object, which is why the pointer is cleared here as well.
            if (named && named->getCategory() == 3 && named->getSubCategory() == 2) {
                SetOnly_One_Oject();
                fnChangeShop();
                ShowRadioBtnWnd(21);
                SetCatergory(121);
                m_indicateObjData = nullptr;
                return;
            }
            if (named && named->getCategory() == 1 && named->getSubCategory() == 1)
                page = 19;
            else if (named && named->getCategory() == 4)
                page = 22;
        }
    }
    // Replaces a page the scenario quest has chosen. Guide quest 4 leads to page 138 and guide
    // quest 5 to page 142, both inside.
    if (quests.getCurrentQuestType(kGuideLine) == 5 && quests.getCurrentQuestDemandType(kGuideLine) >= 0) {
        const int index = quests.getCurrentQuestIndex(kGuideLine);
        if (index == 4 || index == 5) {
            page = index == 4 ? 138 : 142;
            m_exteriorOrInterior = kInterior;
        }
    }
    // An object pointed out by the caller beats both quests and also sets the side. The pointer
    // serves one opening only and is cleared at the end.
    if (m_indicateObjData)
        if (const auto chosen = pageOf(*m_indicateObjData)) {
            page = chosen->page;
            m_exteriorOrInterior = chosen->exterior ? kExterior : kInterior;
        }
    // Without a request the shop reopens on the page of the last selection.
    const int shown = page.value_or(m_categoryPage);
    SetOnly_One_Oject();
    fnChangeShop();
    // Both calls get the same page, and each ignores an id its table does not hold. Page 22 is a
    // tab only, so the second call does nothing; page 138 is in both tables, and the second call
    // selects the same sub-group again.
    ShowRadioBtnWnd(shown);
    SetCatergory(shown);
    // New items may move the shop only when no quest or object has asked for a page. It runs last,
    // so the remembered page stays open when there is nothing new.
    if (!page)
        GoNewIcon();
    m_indicateObjData = nullptr;
}

void CSNGShopWnd::GoNewIcon()
{
    struct Jump {
        int list;
        int side;
        int tab;
        int subTab;  // 0: none
    };
    // The order is the priority. With new items in lists 4 and 14, list 4 comes first, so tab 22
    // opens with sub-tab 28 and list 14 waits for a later opening.
    static const Jump kJumps[] = {
        {1, kInterior, 21, 0},  {2, kInterior, 19, 0},  {11, kExterior, 69, 0}, {12, kExterior, 71, 0},
        {3, kInterior, 22, 29}, {4, kInterior, 22, 28}, {5, kInterior, 22, 26}, {6, kInterior, 22, 27},
        {7, kInterior, 22, 30}, {8, kInterior, 22, 0},  {14, kExterior, 72, 76}, {15, kExterior, 72, 77},
        {16, kExterior, 72, 78}, {17, kExterior, 72, 79},
    };
    for (const Jump& j : kJumps) {
        if (getNewItemCount(j.list) < 1)
            continue;
        // The side is set before fnChangeShop reads it, and the tab is opened before the sub-tab,
        // which keeps the category the tab has selected.
        m_exteriorOrInterior = j.side;
        fnChangeShop();
        ShowRadioBtnWnd(j.tab);
        if (j.subTab != 0)
            SetCatergory(j.subTab);
        return;
    }
}

int CSNGShopWnd::EventPro(stWndEventPrc event)
{
    // Tabs are radio buttons: a button kind of their own.
    if (event.message != WND_MSG_ENDED || (event.kind != WND_KIND_BUTTON && event.kind != WND_KIND_RADIO))
        return 1;
    const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kScenarioLine);
    if (quest == kShopQuests[0] || quest == kShopQuests[1]) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->setActionLabel_Fade(kFadeSize, shopText(kTextQuestRefusal).c_str(), kFadeColour);
        return 1;
    }
    const int id = event.index;
    // Main tabs of both sides. Id 70 falls in the range but has no row, so ShowRadioBtnWnd ignores
    // it.
    if ((id >= 19 && id <= 22) || (id >= 69 && id <= 72)) {
        ShowRadioBtnWnd(id);
    } else if (id == kSideSwitch) {
        // Kept in a local because the member is flipped on the next line, while the first tab of
        // the new side, 19 or 69, is still to be chosen.
        const bool toInterior = m_exteriorOrInterior == kExterior;
        m_exteriorOrInterior = toInterior ? kInterior : kExterior;
        fnChangeShop();
        ShowRadioBtnWnd(toInterior ? 19 : 69);
    } else {
        // Remaining buttons are tried as sub-tabs or as the expansion; SetCatergory ignores an id
        // it does not know.
        SetCatergory(id);
    }
    return 1;
}
