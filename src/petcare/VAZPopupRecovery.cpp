/*
 * Opens one popup for four kinds of target (machine, building, pet, manager), lists the items that
 * restore it and animates its gauge. An opening method stores the target, openFor fills the list
 * and picks the first row, and showGauge sets the starting value. The use button leads to an ad or
 * to the charge method of the kind. startAnimation runs fnTick, which moves the gauge, and
 * fnViewEffect, which waits until the popup is hidden. All of this branches on m_type, so it has
 * to be set before the list is filled and kept until the effect has been chosen.
 */
#include "petcare/VAZPopupRecovery.h"

#include <algorithm>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/render/ProgressTimer.h"
#include "data/PetData.h"
#include "app/AppApi.h"
#include "guests/GuestsApi.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/ZQUpgradeObjectData.h"
#include "petcare/PetcareApi.h"
#include "petcare/VAZPopupRecoveryItem.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/CSNGCustomerOrderWnd.h"
#include "trade/CSNGMachineWnd.h"
#include "trade/CSNGMarket_Delivery.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Tutorial steps (scenario quests of type 0) in which the popup does not open.
constexpr int kMachineBlocked[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 33, 34};
// Contains every step of kMachineBlocked and more: step 10 stops the pet popup but not the machine
// one. Step 32 is in neither list, so the popup can open during the step in which kClose leaves it
// open.
constexpr int kPetBlocked[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 16, 17, 18,
                               23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34};
// During this scenario step closing leaves the popup open.
constexpr int kStayOpenQuest = 32;
// Items restoring this much or more are described as a full recovery.
constexpr int kFullAmount = 250;
// The gauge climbs this much a frame.
constexpr int kGaugeStep = 5;
// Compared with the progress timer's percentage, not with HP or durability points.
constexpr float kFull = 100.0f;
// The rest of a pet's gain rises this long after the item's own amount.
constexpr float kSecondRiseDelay = 0.7f;
constexpr int kRiseKind = 14;
constexpr int kTextCapacity = 256;
// The manager has no ObjData or PetData record to take an icon from, so the file is fixed here.
constexpr const char* kManagerIcon = "icon_myinfo_a.spr";
// The key given to cafereq::passGate before an ad. A refusal ends the touch before the use is
// counted or the ad is requested.
constexpr const char* kAdGate = "VAZPopupRecovery:246";

// The fill the gauge shows (its own percent field is not kept by setProgress).
float percentOf(const CZQProgressWnd* gauge)
{
    // A missing gauge or timer counts as 0 percent, so gaugeFull() is then false and does not grey
    // the use button.
    return gauge && gauge->getProgressTimer() ? gauge->getProgressTimer()->getPercentage() : 0.0f;
}

CSNGUser* player() { return appApi().CZQGameLayer.getUser(); }


// A machine's or building's category file, as its icon ("…_icon.spr").
std::string iconFile(const ObjData* record)
{
    CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    if (!record || !info)
        return {};
    // The icon name is derived from the category file: "abc.spr" gives "abc_icon.spr", a name
    // without ".spr" gets the whole ending, and a name already holding "_icon" is returned as it
    // is. An empty result tells the callers to leave the current image alone.
    std::string file = info->getFilename(record->getType(), record->getSubtype());
    if (file.empty() || file.find("_icon") != std::string::npos)
        return file;
    const std::size_t spr = file.find(".spr");
    return (spr == std::string::npos ? file : file.substr(0, spr)) + "_icon.spr";
}

} // namespace

int VAZPopupRecovery::managerHpMaxOf() { return player() ? player()->getUserHpMax() : 0; }

int VAZPopupRecovery::managerHpOf()
{
    // The current HP comes from the player record while the maximum comes from CSNGUser. Both fall
    // back to 0 when their source is missing, which fnSetShow_RecoveryAvata treats as full and
    // does not open.
    const UserData* r = cafereq::playerRecord();
    return r ? r->getUserHp() : 0;
}

VAZPopupRecovery::VAZPopupRecovery() = default;
VAZPopupRecovery::~VAZPopupRecovery() = default;

VAZPopupRecovery* VAZPopupRecovery::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPopupRecovery>(WndSlot::PopupRecovery) : nullptr;
}

// --- layout --------------------------------------------------------------------------------------

bool VAZPopupRecovery::ReadScriptInfo(const char* path)
{
    // The controls exist only after the base class has read the layout, so the lookups follow it.
    // A control that is absent or of another class leaves a null pointer, which is why the other
    // methods test these members before use.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    m_title = label(kTitle);
    m_description = label(kDescription);
    m_value = label(kValue);
    m_note = label(kNote);
    m_objectIcon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kObjectIcon));
    m_gaugeIcon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kGaugeIcon));
    m_durabilityGauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kDurabilityGauge));
    m_hpGauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kHpGauge));
    m_list = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kList));
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* VAZPopupRecovery::getReadChildWnd(int kind, int index)
{
    // The list's row must be created as a VAZPopupRecoveryItem, because filling, refreshing and
    // choosing all find the rows by a dynamic_cast to that class and skip anything else.
    if (kind == WND_KIND_SCROLLITEM && index == kRow) {
        auto* row = new VAZPopupRecoveryItem();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS,
                                WND_KIND_SCROLLITEM, WND_KIND_SCROLL_OPT});
}

// --- opening -------------------------------------------------------------------------------------

bool VAZPopupRecovery::beginOpening(bool show)
{
    // The count is cleared even when the request is turned down below. kClose goes back to the
    // calling window only if at least one use was counted since this point.
    m_uses = 0;
    if (!getPreLoad())
        setVisible(false);
    // A close request during the gauge animation stops here with fnTick still scheduled, so the
    // climb can reach its goal. An opening request passes and cancels the climb instead.
    if (!show && m_gaugeAnimating)
        return false;
    m_gaugeAnimating = false;
    m_choseSlot = 0;
    // Only fnTick is stopped. A scheduled fnViewEffect stays and keeps returning early while the
    // popup is visible.
    unschedule(engine::schedule_selector(&VAZPopupRecovery::fnTick));
    return true;
}

bool VAZPopupRecovery::tutorialBlocked(const int* blocked, std::size_t count) const
{
    // The step numbers have a meaning only for a current quest of type 0. Without a quest, or with
    // one of another type, nothing is blocked.
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (!quests.getCurrentQuest(0) || quests.getCurrentQuestType(0) != 0)
        return false;
    const int index = quests.getCurrentQuestIndex(0);
    return std::find(blocked, blocked + count, index) != blocked + count;
}

void VAZPopupRecovery::openFor(ePOPUPTYPE type, int itemType, int itemSubtype)
{
    // m_type goes first because fnSetObj chooses a row, and that choice picks its description and
    // gauge by m_type. The quest item is also matched against it.
    m_type = type;
    m_animationDone = false;
    fnSetObj(itemType, itemSubtype, false);
    // Kept so that fnUpdateSlot can collect the same items again. These are the type and subtype
    // of the restoring items, not of the target.
    m_itemType = itemType;
    m_itemSubtype = itemSubtype;
}

void VAZPopupRecovery::fnSetShow_Durability(bool show, int type, int subtype, CSNGCatInnerObj* machine)
{
    // Also the closing path for the other kinds: fnTick calls it with show false when a gauge is
    // full, whatever m_type is.
    if (!beginOpening(show))
        return;
    m_managerMode = false;
    if (show && tutorialBlocked(kMachineBlocked, std::size(kMachineBlocked))) {
        setVisible(false);
        return;
    }
    if (!show) {
        m_questItem = nullptr;
        m_questType = 0;
        setVisible(false);
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        return;
    }
    // Without a target the kind is reset to kNone, so that no later step acts on the target of an
    // earlier opening.
    if (!machine) {
        m_type = kNone;
        setVisible(false);
        return;
    }
    // Drops the row chosen in the previous opening, and its focus mark, before the list is
    // rebuilt. fnSetObj then chooses the row with index 0.
    fnChoiseSlot(nullptr);
    setLabel(kValue, std::string());
    setLabel(kDescription, std::string());
    // The reference is held beyond the opening because gaugeMaximum, returnToCaller and
    // fnViewEffect use the machine later, the last of them after the popup is hidden.
    m_machine = engine::RefPtr<CSNGCatInnerObj>(machine);
    openFor(kMachine, type, subtype);
    const ObjData* record = machine->getObjData();
    if (m_objectIcon && record) {
        const std::string file = iconFile(record);
        if (!file.empty())
            m_objectIcon->setWndImage(file.c_str(), record->getSpriteframe(), false);
        m_objectIcon->fnImgSort(0);
    }
    ZQUpgradeObjectData* wear = ZQUpgradeObjectData::getShareUpgradeObjectData();
    const int maximum = wear && record ? wear->fnDurabilityValueMax(record->getType()) : 0;
    const int worn = wear ? wear->fnDurabilityValue(machine, 0) : 0;
    // The table stores wear, while the gauge shows what is left: a maximum of 100 with 30 worn
    // opens at "70 / 100". Wear above the maximum shows as 0.
    showGauge(std::max(0, maximum - worn), maximum);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    showPopup();
}

void VAZPopupRecovery::fnSetShow_DurabilityOutObj(bool show, int type, int subtype, CSNGSlotOutObj* building)
{
    // Follows the machine's opening, but reads wear through the _Out calls and has no tutorial
    // check.
    if (!beginOpening(show))
        return;
    m_managerMode = false;
    if (!show) {
        m_questItem = nullptr;
        m_questType = 0;
        setVisible(false);
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        return;
    }
    fnChoiseSlot(nullptr);
    setLabel(kValue, std::string());
    setLabel(kDescription, std::string());
    if (!building) {
        m_type = kNone;
        setVisible(false);
        return;
    }
    m_building = engine::RefPtr<CSNGSlotOutObj>(building);
    openFor(kBuilding, type, subtype);
    const ObjData* record = building->getVazObjData();
    if (m_objectIcon && record) {
        const std::string file = iconFile(record);
        if (!file.empty())
            m_objectIcon->setWndImage(file.c_str(), record->getSpriteframe(), false);
        m_objectIcon->fnImgSort(0);
    }
    ZQUpgradeObjectData* wear = ZQUpgradeObjectData::getShareUpgradeObjectData();
    const int maximum = wear ? wear->fnDurabilityValueMax_Out(building) : 0;
    const int worn = wear ? wear->fnDurabilityValue_Out(building, 0) : 0;
    showGauge(std::max(0, maximum - worn), maximum);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    showPopup();
}

void VAZPopupRecovery::fnSetShow_RecoveryAvata(bool show, int type, int subtype, engine::Node* avatar,
                                               bool returnToDelivery)
{
    if (!beginOpening(show))
        return;
    // True only for a manager opening; the other three opening methods reset it to false.
    m_managerMode = show;
    m_returnToDelivery = returnToDelivery;
    if (!show) {
        m_questItem = nullptr;
        m_questType = 0;
        setVisible(false);
        return;
    }
    if (!avatar) {
        m_type = kNone;
        setVisible(false);
        return;
    }
    fnChoiseSlot(nullptr);
    setLabel(kValue, std::string());
    setLabel(kDescription, std::string());
    openFor(kManager, type, subtype);
    // The raw HP at opening is kept, and only the value for the gauge is raised to 0 if it is
    // negative.
    m_valueAtOpen = managerHpOf();
    if (m_objectIcon) {
        m_objectIcon->setWndImage(kManagerIcon, 0, false);
        m_objectIcon->fnImgSort(0);
    }
    const int maximum = managerHpMaxOf();
    const int value = std::max(0, m_valueAtOpen);
    // The manager's popup never opens at full HP.
    if (value == maximum) {
        setVisible(false);
        return;
    }
    showGauge(value, maximum);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(getUILoadingFileName());
    showPopup();
}

void VAZPopupRecovery::fnSetShow_RecoveryPet(bool show, int type, int subtype, CZQPet* pet, bool returnToPetMenu,
                                             int customerOrder, bool returnToOrderBoard)
{
    if (!beginOpening(show))
        return;
    m_managerMode = false;
    if (show && tutorialBlocked(kPetBlocked, std::size(kPetBlocked))) {
        setVisible(false);
        // Cleared on a blocked opening as well as on a normal one, so a result from an earlier
        // recovery does not linger. A close leaves it as it is.
        m_petHpRecovered = false;
        return;
    }
    if (show)
        m_petHpRecovered = false;
    if (!show) {
        m_questItem = nullptr;
        m_questType = 0;
        setVisible(false);
        return;
    }
    // The pet's info is required too, since the opening HP is read from it without a further test.
    if (!pet || !pet->getPetInfo()) {
        m_type = kNone;
        setVisible(false);
        return;
    }
    fnChoiseSlot(nullptr);
    setLabel(kValue, std::string());
    setLabel(kDescription, std::string());
    m_pet = engine::RefPtr<CZQPet>(pet);
    openFor(kPet, type, subtype);
    // The starting point for the gain shown after closing. It is set once per opening, so several
    // items used in a row add up to one gain.
    m_valueAtOpen = pet->getPetInfo()->getHP_Current();
    if (m_objectIcon) {
        // The skin's picture is preferred to the pet's own, but the frame number comes from the
        // pet's own data, with negative numbers raised to 0.
        const PetData* skin = pet->getSkinPetData() ? pet->getSkinPetData() : pet->getPetData();
        if (skin && !skin->getPetImage_FileName().empty())
            m_objectIcon->setWndImage(skin->getPetImage_FileName().c_str(),
                                      pet->getPetData() ? std::max(0, int{pet->getPetData()->getFrameNumber()}) : 0,
                                      false);
        m_objectIcon->fnImgSort(0);
    }
    showGauge(std::max(0, m_valueAtOpen), pet->nPetMaxHpCalculation());
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // Remembered for returnToCaller, which tries the pet menu first, then the customer order, then
    // the order board, and clears all three afterwards.
    m_returnToPetMenu = returnToPetMenu;
    m_customerOrder = customerOrder;
    m_returnToOrderBoard = returnToOrderBoard;
    showPopup();
}

void VAZPopupRecovery::showPopup()
{
    setVisible(true);
    // Showing placed the backdrop before it brought the popup to the front: the backdrop goes
    // under the popup where it now stands, or it would take the popup's touches.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->isMessageType_Visible();
}

// Steps 6 to 9 of an opening: title, gauges, value, use button and note by kind.
void VAZPopupRecovery::showGauge(int value, int maximum)
{
    // Machines and buildings share the durability gauge, texts and icon frame 0; pets and the
    // manager share the HP gauge, texts and frame 1.
    const bool durability = m_type == kMachine || m_type == kBuilding;
    if (m_title) {
        if (const stWndInfo* info = m_title->getWindInfo())
            m_title->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
        m_title->setString(text(durability ? kTextDurabilityTitle : kTextHpTitle).c_str());
    }
    if (m_hpGauge)
        m_hpGauge->setVisible(!durability);
    if (m_durabilityGauge)
        m_durabilityGauge->setVisible(durability);
    if (m_gaugeIcon)
        m_gaugeIcon->ChangeFrame(durability ? 0 : 1);
    // fnTick climbs from this value, so it must match what the gauge and label show at opening.
    m_shownValue = value;
    if (CZQProgressWnd* gauge = ownGauge())
        gauge->setProgress(static_cast<float>(value), static_cast<float>(maximum));
    setLabel(kValue, formatChecked("%d / %d", kTextCapacity, "recovery gauge", value, maximum).value_or(""));
    // Comes after setProgress because gaugeFull() reads the fill back from the gauge. Tested
    // earlier, it would judge the fill left by the previous opening.
    if (CZQBaseSpriteWnd* use = WndAtIndex(kUse))
        use->setGray(gaugeFull(), true);
    setLabel(kNote, durability ? kTextDurabilityNote : kTextHpNote);
}

CZQProgressWnd* VAZPopupRecovery::ownGauge() const
{
    return m_type == kMachine || m_type == kBuilding ? m_durabilityGauge : m_hpGauge;
}

bool VAZPopupRecovery::gaugeFull() const { return percentOf(ownGauge()) >= kFull; }

// --- the item list -------------------------------------------------------------------------------

void VAZPopupRecovery::fnSetObj(int type, int subtype, bool refresh)
{
    // With refresh false the list is rebuilt and a row is chosen; with refresh true only the rows
    // are updated, so the row count, scroll position and choice stay.
    m_items.clear();
    if (CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData) {
        engine::RefArray<ObjData> found;
        table->fnCollectObjData(type, subtype, -1, found);
        for (ObjData* r : found)
            m_items.push_back(r);
    }
    // Orders the items by rising getMaxQueue(), the amount an item restores. Writing the bound as
    // i + 1 < size() keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < m_items.size(); ++i)
        for (std::size_t j = i + 1; j < m_items.size(); ++j)
            if (m_items[i]->getMaxQueue() > m_items[j]->getMaxQueue())
                std::swap(m_items[i], m_items[j]);
    if (m_preferred) {
        const auto same = [p = m_preferred](const ObjData* r) {
            return r->getType() == p->getType() && r->getSubtype() == p->getSubtype() &&
                   r->getSpriteframe() == p->getSpriteframe();
        };
        const auto at = std::find_if(m_items.begin(), m_items.end(), same);
        // Moves the preferred item to the front and keeps the order of the rest: A, B, C, D with C
        // preferred becomes C, A, B, D.
        if (at != m_items.end())
            std::rotate(m_items.begin(), at, at + 1);
        // The preference serves one fill only and is dropped even when no item matched.
        m_preferred = nullptr;
    }
    if (!m_list)
        return;
    if (refresh) {
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (auto* row = dynamic_cast<VAZPopupRecoveryItem*>(slot))
                row->fnUpdateUi();
        return;
    }
    for (CZQBaseSpriteWnd* slot : m_list->getSlots())
        if (auto* row = dynamic_cast<VAZPopupRecoveryItem*>(slot))
            row->removeIndicator();
    // An available ad adds one row on top of the items, so the list can have a row even when
    // m_items is empty.
    m_adRow = shopApi().ZQAd.fnADCheck(false);
    m_list->settotalItemCount(static_cast<unsigned>(m_items.size() + (m_adRow ? 1 : 0)));
    m_list->updateScrollWnd(true, 0);
    for (CZQBaseSpriteWnd* slot : m_list->getSlots())
        if (auto* row = dynamic_cast<VAZPopupRecoveryItem*>(slot); row && row->getCurrentIndex() == 0) {
            fnChoiseSlot(row);
            break;
        }
    // The quest's item is only scrolled to, not chosen, and only when the popup was opened for the
    // kind the quest names.
    if (m_questItem && m_questType == m_type)
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]->getType() == m_questItem->getType() && m_items[i]->getSubtype() == m_questItem->getSubtype() &&
                m_items[i]->getSpriteframe() == m_questItem->getSpriteframe()) {
                m_list->MoveToPage(static_cast<int>(i), false, nullptr, nullptr, false);
                break;
            }
}

ObjData* VAZPopupRecovery::fnSearchObjData(int number, bool byFrame) const
{
    // Two lookups share the parameter: a sprite frame, where the first match in list order wins,
    // or a zero-based position in m_items. Both give null when nothing fits.
    if (byFrame) {
        for (ObjData* r : m_items)
            if (r->getSpriteframe() == number)
                return r;
        return nullptr;
    }
    if (number < 0 || static_cast<std::size_t>(number) >= m_items.size())
        return nullptr;
    return m_items[static_cast<std::size_t>(number)];
}

void VAZPopupRecovery::fnChoiseSlot(VAZPopupRecoveryItem* row)
{
    // The old row loses its mark before the new one gets it. Choosing the same row again, as
    // fnUpdateSlot does, therefore leaves it marked.
    if (m_chosen)
        m_chosen->setFocuse(false);
    m_chosen = row;
    if (!row)
        return;
    row->setFocuse(true);
    // The frame number is what the charge methods receive to identify the item. A row without a
    // record leaves the earlier number in place.
    if (const ObjData* record = row->getRecord())
        m_choseFrame = record->getSpriteframe();
    m_choseSlot = row->getSlotNum();
    const bool durability = m_type == kMachine || m_type == kBuilding;
    if (const ObjData* record = row->getRecord()) {
        const int amount = record->getMaxQueue();
        // An amount of 250 gets the full recovery text, while 249 is written out as a number. A
        // row without a record also gets the full text.
        if (amount >= kFullAmount)
            setLabel(kDescription, durability ? kTextDurabilityFull : kTextHpFull);
        else
            setLabel(kDescription, formatChecked(text(durability ? kTextDurabilityAmount : kTextHpAmount),
                                                 kTextCapacity, "recovery amount", amount)
                                       .value_or(""));
    } else {
        setLabel(kDescription, durability ? kTextDurabilityFull : kTextHpFull);
    }
    bool grey = gaugeFull();
    // Stock matters only for item rows, and it is read from the text of the row's count label, so
    // that label has to be current when a row is chosen.
    if (!grey && !row->isAdRow()) {
        const CZQLabelTTFWnd* count = row->getCountLabel();
        grey = !count || count->getString() == "0";
    }
    if (CZQBaseSpriteWnd* use = WndAtIndex(kUse))
        use->setGray(grey, true);
}

void VAZPopupRecovery::fnUpdateSlot()
{
    // No item type has been stored yet, so there is nothing to collect.
    if (m_itemType < 1)
        return;
    fnSetObj(m_itemType, m_itemSubtype, true);
    // Choosing the same row again after the refresh recomputes the description and the grey state
    // of the use button from the updated row.
    fnChoiseSlot(m_chosen);
}

// --- touches -------------------------------------------------------------------------------------

int VAZPopupRecovery::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kUse: {
        if (!m_chosen) {
            CZQWndControler::messageBox(kTextNoChoiceTitle, kTextNoChoice);
            break;
        }
        // The ad row is handled before the stock test because it stands for no stored item.
        if (m_chosen->isAdRow() && m_choseSlot == 0) {
            if (!m_adRow || m_gaugeAnimating || !cafereq::passGate(kAdGate))
                break;
            appApi().CZQGameLayer.setNetworkCheckAD(true);
            ++m_uses;
            // Machines and buildings share the durability callback; pets and the manager have one
            // each.
            engine::SEL_CallFunc callback = m_type == kPet       ? engine::callfunc_selector(&VAZPopupRecovery::charge_pet_hp_with_ad)
                                            : m_type == kManager ? engine::callfunc_selector(&VAZPopupRecovery::charge_cafe_hp_with_ad)
                                                                 : engine::callfunc_selector(&VAZPopupRecovery::raise_sys_obj_durability_with_ad);
            shopApi().ZQAd.fnADShow(this, callback);
            break;
        }
        const ObjData* record = m_chosen->getRecord();
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // Stock is checked before the gauge, so an item that has run out brings up its message
        // even when the gauge is full.
        if (!record || !storage || storage->getStorage_Obj_Count(record) < 1) {
            const bool durability = m_type == kMachine || m_type == kBuilding;
            CZQWndControler::messageBox(kTextNoStockTitle, durability ? kTextNoItem : kTextNoHpItem);
            break;
        }
        // A second use during the climb is ignored, as is one on a full gauge. Neither is counted
        // in m_uses.
        if (gaugeFull() || m_gaugeAnimating)
            break;
        ++m_uses;
        if (m_type == kMachine || m_type == kBuilding)
            raise_sys_obj_durability(m_choseFrame);
        else if (m_type == kPet)
            charge_pet_hp(m_choseFrame);
        else if (m_type == kManager)
            charge_Avata_hp(m_choseFrame);
        break;
    }
    case kClose:
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) != kStayOpenQuest) {
            setVisible(false);
            m_questItem = nullptr;
            m_questType = 0;
        }
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        // The calling window is reopened only after a use; closing the popup untouched just hides
        // it. Clearing the count keeps a second close from reopening it again.
        if (m_uses > 0) {
            returnToCaller();
            m_uses = 0;
        }
        break;
    default: break;
    }
    return 1;
}

void VAZPopupRecovery::returnToCaller()
{
    switch (m_type) {
    case kMachine:
        if (m_machine)
            if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
                w->setShow(m_machine.get());
        break;
    case kPet: {
        CSNGCustomerOrderWnd* orders = CSNGCustomerOrderWnd::shared();
        if (m_pet && m_returnToPetMenu)
            petcareApi().CSNGPetMenuWnd.setShow_PetMenu(true, m_pet.get(), false);
        else if (m_pet && m_customerOrder >= 1 && orders)
            orders->ShowCustomerOrder(true, m_customerOrder, false, false);
        else if (m_pet && m_returnToOrderBoard) {
            // The braces matter: without them the following else would bind to this inner if
            // instead of the chain of callers.
            if (CSNGOrderBoardWnd* board = CSNGOrderBoardWnd::shared())
                board->setShow_OrderBoard(true);
        } else if (orders && orders->isVisible())
            orders->setPetSpecial_ScrollItem();
        // The return targets apply to one return only, so a later one cannot reopen a window from
        // this opening.
        m_returnToPetMenu = false;
        m_customerOrder = 0;
        m_returnToOrderBoard = false;
        break;
    }
    case kManager:
        if (m_returnToDelivery)
            if (CSNGMarket_Delivery* w = CSNGMarket_Delivery::shared())
                w->setShow(true);
        m_returnToDelivery = false;
        break;
    case kBuilding:
        if (m_building)
            if (CSNGOutFactoryWnd* w = CSNGOutFactoryWnd::shared())
                w->fnOutFactoryShow(true, m_building.get());
        break;
    default: break;
    }
}

// --- gauge animation -----------------------------------------------------------------------------

int VAZPopupRecovery::gaugeMaximum() const
{
    // Asked anew on each tick instead of being stored at opening. A missing target or table gives
    // 0.
    ZQUpgradeObjectData* wear = ZQUpgradeObjectData::getShareUpgradeObjectData();
    switch (m_type) {
    case kMachine:
        return m_machine && wear && m_machine->getObjData() ? wear->fnDurabilityValueMax(m_machine->getObjData()->getType())
                                                            : 0;
    case kBuilding: return m_building && wear ? wear->fnDurabilityValueMax_Out(m_building.get()) : 0;
    case kPet: return m_pet ? m_pet->nPetMaxHpCalculation() : 0;
    case kManager: return guestsApi().CZQGuestMgr.getAvata() ? managerHpMaxOf() : 0;
    default: return 0;
    }
}

void VAZPopupRecovery::startAnimation()
{
    schedule(engine::schedule_selector(&VAZPopupRecovery::fnTick));
    schedule(engine::schedule_selector(&VAZPopupRecovery::fnViewEffect));
    // While this is set, further uses are refused and a close request through the opening methods
    // is turned down by beginOpening.
    m_gaugeAnimating = true;
}

void VAZPopupRecovery::fnTick(float)
{
    m_shownValue += kGaugeStep;
    const int maximum = gaugeMaximum();
    const bool durability = m_type == kMachine || m_type == kBuilding;
    // Durability animates to maximum − new wear, HP to the new HP.
    int goal = 0;
    if (durability)
        goal = maximum - m_targetValue;
    else if (m_type == kPet || m_type == kManager)
        goal = m_targetValue;
    // Cuts the last step to the goal: from 70 to a goal of 92 the values are 75, 80, 85, 90 and
    // then 92, not 95.
    m_shownValue = std::min(m_shownValue, goal);
    if (m_shownValue >= goal) {
        unschedule(engine::schedule_selector(&VAZPopupRecovery::fnTick));
        m_animationDone = true;
        // Must be cleared before the closing call below, since beginOpening turns down a close
        // while it is set and the full popup would stay open.
        m_gaugeAnimating = false;
        if (petcareApi().CSNGSecretGardenWnd.isVisible())
            petcareApi().CSNGSecretGardenWnd.setting_FirstPage();
        // Only a full gauge closes the popup by itself. Ending at 92 of 100 leaves it open for
        // another item.
        if (m_shownValue >= maximum) {
            // The kind is put back after the hide because returnToCaller picks the window by it,
            // and fnViewEffect picks the effect by it on a later call.
            const ePOPUPTYPE kind = m_type;
            fnSetShow_Durability(false, 0, 0, nullptr);
            m_type = kind;
            returnToCaller();
        }
    }
    if (CZQProgressWnd* gauge = durability ? m_durabilityGauge : m_hpGauge)
        gauge->setProgress(static_cast<float>(m_shownValue), static_cast<float>(maximum));
    setLabel(kValue, formatChecked("%d / %d", kTextCapacity, "recovery gauge", m_shownValue, maximum).value_or(""));
}

void VAZPopupRecovery::fnViewEffect(float)
{
    // Polls until the popup is hidden, so that the effect on the target is not played behind it.
    // After that it runs once and unschedules itself.
    if (isVisible())
        return;
    unschedule(engine::schedule_selector(&VAZPopupRecovery::fnViewEffect));
    if (m_animationDone) {
        if (m_type == kPet && m_pet && m_pet->getPetInfo()) {
            // The gain covers everything since the opening. Opened at 40 HP and now at 80 with an
            // item amount of 30, it is 40, shown as 30 and then 10 after the delay. An amount of
            // 0, or one not below the gain, gives a single rise.
            const int gain = m_pet->getPetInfo()->getHP_Current() - m_valueAtOpen;
            CZQEffectAction* effects = CZQEffectAction::GetInstance();
            if (gain > 0 && effects) {
                const int amount = m_petItemAmount;
                if (amount > 0 && amount < gain) {
                    effects->SetEffectAction_UpAni(m_pet.get(), kRiseKind, 0, 0, amount, nullptr, 0);
                    effects->SetEffectAction_UpAni(m_pet.get(), kRiseKind, 0, kSecondRiseDelay, gain - amount, nullptr,
                                                   0);
                } else {
                    effects->SetEffectAction_UpAni(m_pet.get(), kRiseKind, 0, 0, gain, nullptr, 0);
                }
            }
        } else if (m_type == kBuilding && m_building) {
            m_building->fnRepairObj();
        } else if (m_type == kMachine && m_machine) {
            m_machine->fnRepairObj();
        }
    }
    // Ends the use of this target: with kNone, returnToCaller and gaugeMaximum no longer act on
    // the references still held.
    m_type = kNone;
}
