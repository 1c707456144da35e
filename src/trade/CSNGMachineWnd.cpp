#include "trade/CSNGMachineWnd.h"

#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CProductInfo.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudBubblePlace.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "trade/CSNGIconBack.h"
#include "trade/CSNGSlot.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// The slots' layout indices, in order.
constexpr int kSlotIndices[CSNGMachineWnd::kSlotCount] = {40, 42, 44, 45, 46, 47, 48, 49, 50};
// The recipe layouts by recipe count 1 to 5 or more.
constexpr int kLayoutIndices[] = {CSNGMachineWnd::kLayoutOne, CSNGMachineWnd::kLayoutTwo,
                                  CSNGMachineWnd::kLayoutThree, CSNGMachineWnd::kLayoutFour,
                                  CSNGMachineWnd::kLayoutMany};
// Tutorial quests during which the window refreshes instead of refusing.
constexpr int kQuestsAllowedOpen[] = {7, 8};
// Tutorial quests during which nothing is ordered.
constexpr int kQuestsRefusingOrders[] = {1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 33, 34};
// The worn-out notice waits until the player knows repairs.
constexpr int kWornOutNoticeLevel = 12;
// A timer at or under the product's own time is cyan-green; longer is a worn machine's double.
constexpr engine::Color3B kTimerOnTime{125, 240, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kCyan{0, 255, 255};
// Notice floats: 120 points up over 2.5 s; the second starts higher by its offset.
constexpr float kNoticeRise = 120.0f;
constexpr float kNoticeTime = 2.5f;
constexpr float kOneLineOffset = 25.0f;
constexpr float kTwoLineOffset = 45.0f;
// Time-coupon payment kind of the charge prompt and the currency check.
constexpr int kTimeCoupons = 72;
constexpr int kChargeFinishNow = 7;
// The repair popup of a machine.
constexpr int kRepairKind = 9;
constexpr int kRepairQuest = 27;
// The upgrade building.
constexpr int kUpgradeType = 42, kUpgradeSubtype = 16;
// The drag hint shows to beginners only.
constexpr int kHintLevel = 12;
constexpr float kHintSingleX = 50.0f, kHintSingleY = 14.0f;
constexpr int kFloatFont = 22;
// The landmark buff's component that spares machines, and its end condition by level.
constexpr int kBuffSparesWear = 4;
constexpr int kBuffEndLevel = 1;
constexpr int kBuffNoticeTag = 11101;

template <std::size_t N>
bool among(int v, const int (&list)[N])
{
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }

void fade(int textId)
{
    if (CZQWndControler* c = controller())
        c->setActionLabel_Fade(20, text(textId).c_str(), kCyan);
}

} // namespace

CSNGMachineWnd::CSNGMachineWnd() = default;
CSNGMachineWnd::~CSNGMachineWnd() = default;

CSNGMachineWnd* CSNGMachineWnd::shared()
{
    CZQWndControler* c = controller();
    return c ? c->getWndAs<CSNGMachineWnd>(WndSlot::MachineWnd) : nullptr;
}

void CSNGMachineWnd::sortByLevel(std::vector<ObjData*>& recipes)
{
    // A stable sort: the recipes of one level stay in the order the table lists them.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const ObjData* a, const ObjData* b) { return a->getReqLevel() < b->getReqLevel(); });
}

void CSNGMachineWnd::collectRecipes(int facility, int maxLevel, engine::RefArray<ObjData>& out)
{
    out.clear();
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    if (!table || facility <= 0)
        return;
    engine::RefArray<ObjData> found;
    table->fnCollectIf([&](const ObjData& r) { return r.getReqFacil() == facility && r.getReqLevel() <= maxLevel; },
                       found);
    std::vector<ObjData*> sorted(found.begin(), found.end());
    sortByLevel(sorted);
    for (ObjData* r : sorted)
        out.push_back(r);
}

// --- layout ---

CZQBaseSpriteWnd* CSNGMachineWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BASE && among(index, kLayoutIndices)) {
        auto* layout = new CSNGIconBack();
        layout->setWindType(WND_KIND_BASE);
        m_iconBacks.push_back(layout);
        return layout;
    }
    if (kind == WND_KIND_IMAGE && among(index, kSlotIndices)) {
        auto* slot = new CSNGSlot();
        slot->setWindType(WND_KIND_IMAGE);
        m_slots.push_back(slot);
        return slot;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
}

bool CSNGMachineWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_NORMAL);
    for (CSNGSlot* slot : m_slots)
        slot->initSlot();
    for (CSNGIconBack* layout : m_iconBacks) {
        layout->initIcons();
        layout->setVisible(false);
    }
    setShown(kHiddenLabel, false);
    for (CZQBaseSpriteWnd* w : childWindows()) {
        if (w->getIndex() == kBuffPanel)
            m_buffPanel = w;
        else if (w->getIndex() == kBuffIcon)
            m_buffIcon = w;
    }
    return true;
}

bool CSNGMachineWnd::containsWorldPoint(const engine::Point& point) const { return DragOrderPage::covers(this, point); }

CSNGIconBack* CSNGMachineWnd::activeIconBack() const
{
    for (CSNGIconBack* layout : m_iconBacks)
        if (layout->isVisible())
            return layout;
    return nullptr;
}

void CSNGMachineWnd::resetActiveLayout()
{
    if (CSNGIconBack* layout = activeIconBack())
        layout->resetDrag();
}

// --- opening ---

void CSNGMachineWnd::close()
{
    resetActiveLayout();
    m_selectObj.reset();
    unschedule(engine::schedule_selector(&CSNGMachineWnd::UpdateTime));
    m_timerRunning = false;
    setVisible(false);
}

void CSNGMachineWnd::setShow(CSNGCatInnerObj* machine)
{
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    const int quest = playersvc::tutorialQuestIndex(0);
    if (!machine || (machine == m_selectObj.get() && isVisible() && quest <= 0)) {
        close();
        return;
    }
    setShown(kUpgrade, outsideApi().ZQUpgradeObjectData.fnAllObjUpgradeCheck());
    m_notice.clear();
    m_secondNotice.clear();
    for (int tag : {kNoticeTag, kSecondNoticeTag, kBuffNoticeTag})
        if (engine::Node* n = getChildByTag(tag))
            n->removeFromParent();
    if (const ObjData* shown = machine->getObjData())
        if (const auto level = outsideApi().ZQUpgradeObjectData.fnShownLevel(shown->getType()))
            setLabel(kLevel, std::to_string(*level));
    if (quest > 0 && !among(quest, kQuestsAllowedOpen)) {
        fade(kTextTutorial);
        return;
    }
    m_selectObj = machine;
    ObjData* row = machine->getObjData();
    const int facility = row ? row->getType() : 0;
    fnCheckMCBuff();
    fnUpdateDurability();
    if (row)
        setLabel(kName, row->getName());
    collectRecipes(facility, playersvc::playerLevel() + kLevelsAhead, m_recipes);
    setIconBack(static_cast<int>(m_recipes.size()));
    setSlots(machine->getObjInfo() ? machine->getObjInfo()->getCurrent_Slot() : 0, true);
    fnHandDragViewCheck();
    placeOverMachine(machine);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    setVisible(true);
    if (CZQWndControler* c = controller())
        c->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    Updata_Production(machine);
    fnFavorCheck();

    // Notices: a full fridge and a manager short of energy share the first, red line.
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    int lines = 0;
    if (storage && storage->getStorageCount(CSNGStorageMgr::kMaterial) >=
                       storage->getStorageMaxCount(CSNGStorageMgr::kMaterial)) {
        appendNotice(m_notice, text(kTextStorageFull));
        ++lines;
    }
    if (m_lackAvataHP) {
        appendNotice(m_notice, text(kTextLackEnergy));
        m_lackAvataHP = false;
        ++lines;
    }
    m_secondNoticeOffset = lines == 2 ? kTwoLineOffset : lines == 1 ? kOneLineOffset : 0;
    if (!m_notice.empty())
        floatNotice(m_notice, kNoticeTag, kRed, 0);
    if (!m_secondNotice.empty())
        floatNotice(m_secondNotice, kSecondNoticeTag, kCyan, m_secondNoticeOffset + 3);

    // The landmark buff that spares this machine's wear names the level it lasts to.
    const UserData* record = playersvc::record();
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const int buff = record ? record->getLMI() : 0;
    if (buffs && buff > 0 && buffs->fnCheckBuffAndRetunValue(buff, kBuffSparesWear) > 0) {
        const int until = buffs->fnEndConditionIndexToValue(buff, kBuffEndLevel);
        if (until >= playersvc::playerLevel())
            if (const auto line = formatChecked(text(kTextBuffLevel), 256, "machine buff line", until))
                floatNotice(*line, kBuffNoticeTag, kCyan, getContentSize().height * 0.43f - getContentSize().height / 2);
    }
}

void CSNGMachineWnd::placeOverMachine(CSNGCatInnerObj* machine)
{
    const CSNGObjectInfo* info = machine ? machine->getObjInfo() : nullptr;
    if (!info)
        return;
    const float layout = m_iconBacks.empty() ? 0.0f : m_iconBacks.front()->getContentSize().height;
    placeWindowOverTile(this, info->getMapPos(), machine->getContentSize().height, layout - kPlacementTuck, 0);
}

void CSNGMachineWnd::fnCheckMCBuff()
{
    const ObjData* row = m_selectObj ? m_selectObj->getObjData() : nullptr;
    CZQMagicCafeBuffData* data = CZQMagicCafeBuffData::getShareGameMagicShopBuff();
    CZQMagicCafeBuffData::BuffList buffs;
    if (row && data)
        data->fnGetBuffObjInfo(row->getType(), row->getSubtype(), row->getSpriteframe(), buffs);
    if (buffs.empty()) {
        if (m_buffPanel)
            m_buffPanel->setVisible(false);
        return;
    }
    if (m_buffPanel)
        m_buffPanel->setVisible(playersvc::tutorialQuestIndex(0) <= 0);
    const int total =
        data->fnGetTotalBuffValue(MAGIC_CAFE_OBJ_BUFF_PERCENT, row->getType(), row->getSubtype(), row->getSpriteframe());
    setLabel(kLevel, std::to_string(total) + "%");
    CZQBaseSpriteWnd* icon = m_buffIcon;
    if (!icon || !CZQObjectInfo::_sm_SharedGameObjInfo)
        return;
    std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(row->getType(), row->getSubtype());
    // The panel wants the small icon of a map picture.
    if (file.find("_icon") == std::string::npos)
        if (const std::size_t dot = file.find(".spr"); dot != std::string::npos)
            file = file.substr(0, dot) + "_sicon.spr";
    if (!file.empty())
        icon->setWndImage(file.c_str(), row->getSpriteframe(), true);
}

void CSNGMachineWnd::appendNotice(std::string& notice, const std::string& line)
{
    if (line.empty() || notice.find(line) != std::string::npos)
        return;
    if (!notice.empty())
        notice += '\n';
    notice += line;
}

void CSNGMachineWnd::floatNotice(const std::string& shown, int tag, const engine::Color3B& colour, float raise)
{
    if (getChildByTag(tag))
        return;
    const bool chinese = CZQLocalizaion::getCurrentLanguageName() == "Language_zh";
    engine::LabelTTF* label =
        engine::LabelTTF::create(shown, chinese ? std::string("Data/Font/NotoSans-Bold.ttf") : std::string(), kFloatFont,
                                 {400, 80}, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label)
        return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(colour);
    const engine::Size size = getContentSize();
    label->setPosition(size.width / 2, size.height / 2 + raise);
    addChild(label, 10000, tag);
    using namespace engine;
    label->runAction(Sequence::create(Show::create(), MoveBy::create(kNoticeTime, {0, kNoticeRise}), Hide::create(),
                                      RemoveSelf::create()));
}

void CSNGMachineWnd::setIconBack(int count)
{
    const int pick = count <= 0 ? -1 : std::min(count, 5) - 1;
    for (std::size_t i = 0; i < m_iconBacks.size(); ++i) {
        CSNGIconBack* layout = m_iconBacks[i];
        const bool shown = static_cast<int>(i) == pick;
        layout->resetDrag();
        layout->setVisible(shown);
        if (shown)
            layout->setIcon(0);
    }
}

void CSNGMachineWnd::setSlots(int count, bool clear)
{
    count = std::clamp(count, 0, kSlotCount);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (clear)
            m_slots[i]->setSlot(nullptr, 0);
        m_slots[i]->setVisible(static_cast<int>(i) < count);
    }
    CZQBaseSpriteWnd* add = WndAtIndex(kAddSlot);
    const ObjData* row = m_selectObj ? m_selectObj->getObjData() : nullptr;
    if (!add || !row)
        return;
    if (count >= row->getMaxQueue() || count >= static_cast<int>(m_slots.size())) {
        add->setVisible(false);
        return;
    }
    add->setVisible(true);
    add->setGray(playersvc::tutorialQuestIndex(0) > 0, true);
    add->setPosition(m_slots[static_cast<std::size_t>(count)]->getPosition());
    const int bought = count - row->getBasicQueue() + 1;
    setLabel(kSlotPrice, std::to_string(CZQObjectTables::getObjTables()->getNeedRibbonAtAddQueue(bought)));
}

void CSNGMachineWnd::Updata_Production(CSNGCatInnerObj* machine)
{
    if (!isVisible() || !machine || machine != m_selectObj.get())
        return;
    for (int c : {kSecondWaiting, kTimeLeft, kTimerBack, kFinishNow})
        setShown(c, false);
    const auto& queue = machine->getMakingProducts();
    const int slots = machine->getObjInfo() ? machine->getObjInfo()->getCurrent_Slot() : 0;
    const uint32_t now = server_time::serverNow();
    for (std::size_t i = 0; i < m_slots.size() && static_cast<int>(i) < slots; ++i) {
        CSNGSlot* slot = m_slots[i];
        if (!slot->isVisible())
            continue;
        slot->setSlot(nullptr, 0);
        if (i >= queue.size() || !queue[i] || !queue[i]->getProduct_ObjData())
            continue;
        const int64_t left = server_time::remaining(now, static_cast<uint32_t>(queue[i]->getOrderTime()));
        if (!slot->setSlot(queue[i]->getProduct_ObjData(), static_cast<int>(std::clamp<int64_t>(left, -1, 1 << 30))))
            continue;
        if (i == 0) {
            slot->setItemScale();
            setShown(kFinishNow, true);
            if (!m_timerRunning) {
                schedule(engine::schedule_selector(&CSNGMachineWnd::UpdateTime));
                m_timerRunning = true;
            }
            UpdateTime(0);
        } else {
            setShown(kSecondWaiting, true);
        }
    }
    fnUpdateDurability();
}

int CSNGMachineWnd::remainingDurability(int& maximum) const
{
    maximum = 0;
    if (!m_selectObj || !m_selectObj->getObjData())
        return 0;
    maximum = outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax(m_selectObj->getObjData()->getType());
    const int used = outsideApi().ZQUpgradeObjectData.fnDurabilityValue(m_selectObj.get(), 0);
    return std::max(0, maximum - used);
}

void CSNGMachineWnd::fnUpdateDurability()
{
    int maximum = 0;
    const int remaining = remainingDurability(maximum);
    char line[32];
    std::snprintf(line, sizeof line, "%d/%d", remaining, maximum);
    setLabel(kDurability, line);
    if (auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kDurabilityGauge)))
        // A machine whose maximum is 0 has nothing to wear: the gauge shows empty.
        gauge->setProgressPercent(maximum > 0 ? 100.0f * static_cast<float>(remaining) / static_cast<float>(maximum) : 0.0f);
    if (remaining <= 0 && m_secondNotice.empty() && playersvc::playerLevel() > kWornOutNoticeLevel)
        m_secondNotice = text(kTextWornOut);
    const bool worn = remaining <= 0;
    for (int c : {kRepair, kRepairPulse}) {
        if (CZQBaseSpriteWnd* w = WndAtIndex(c)) {
            w->ChangeFrame(worn ? 1 : 0);
            CZQWndControler::Action_ScaleBtn(w, worn, 0, 0);
        }
    }
    fnFavorCheck();
}

void CSNGMachineWnd::fnFavorCheck()
{
    if (!m_selectObj || !m_selectObj->getObjInfo())
        return;
    const int state = socialApi().CZQFavorInfoAdmin.fnFavorCheck(
        0, static_cast<int>(m_selectObj->getObjInfo()->getObjsId()), m_selectObj.get(), nullptr, 0);
    const int used = m_selectObj->getObjInfo()->getDRB();
    m_favourMode = state == 0 && used > 0 ? 1 : state == 1 && used == 0 ? 0 : -1;
    for (int c : {kFavour, kFavourMate}) {
        if (CZQBaseSpriteWnd* w = WndAtIndex(c)) {
            w->setGray(m_favourMode < 0, true);
            w->ChangeFrame(m_favourMode == 0 ? 1 : 0);
        }
    }
}

void CSNGMachineWnd::fnHandDragViewCheck()
{
    CZQBaseSpriteWnd* hint = WndAtIndex(kHandDrag);
    if (!hint)
        return;
    const int level = playersvc::playerLevel();
    bool shown = false;
    if (m_selectObj && playersvc::tutorialQuestIndex(0) <= 0 && level <= kHintLevel &&
        m_selectObj->getMakingProducts().empty()) {
        if (m_recipes.size() == 1)
            shown = true;
        else if (m_recipes.size() >= 2)
            shown = level >= m_recipes[0]->getReqLevel() && level < m_recipes[1]->getReqLevel();
    }
    hint->setVisible(shown);
    if (shown && m_recipes.size() == 1)
        if (const stWndInfo* info = hint->getWindInfo())
            hint->setPosition(info->PosX + kHintSingleX, info->PosY + kHintSingleY);
}

bool CSNGMachineWnd::Production(int recipe)
{
    if (among(playersvc::tutorialQuestIndex(0), kQuestsRefusingOrders)) {
        CZQWndControler::messageBox(kTextTutorialTitle, kTextTutorial);
        return false;
    }
    if (!m_selectObj || recipe < 0 || recipe >= static_cast<int>(m_recipes.size()))
        return false;
    ObjData* row = m_recipes[static_cast<std::size_t>(recipe)];
    if (row->getReqLevel() > playersvc::playerLevel())
        return false;
    return m_selectObj->Making_Production(row->getIndex(), false);
}

void CSNGMachineWnd::UpdateTime(float)
{
    const auto* queue = m_selectObj ? &m_selectObj->getMakingProducts() : nullptr;
    if (!queue || queue->empty() || !(*queue)[0] || !(*queue)[0]->getProduct_ObjData()) {
        unschedule(engine::schedule_selector(&CSNGMachineWnd::UpdateTime));
        m_timerRunning = false;
        return;
    }
    const CProductInfo* running = (*queue)[0].get();
    const int64_t left64 =
        server_time::remaining(server_time::serverNow(), static_cast<uint32_t>(running->getOrderTime()));
    const int left = static_cast<int>(std::clamp<int64_t>(left64, 0, 1 << 30));
    if (CZQWndControler* c = controller())
        setLabel(kTimeLeft, c->getTimeText(left));
    setShown(kTimeLeft, true);
    setShown(kTimerBack, true);
    if (CZQLabelTTFWnd* l = label(kTimeLeft)) {
        if (left > running->getProduct_ObjData()->getBuildTime()) {
            const stWndInfo* info = l->getWindInfo();
            if (info)
                l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
        } else {
            l->setLableColor(kTimerOnTime.r, kTimerOnTime.g, kTimerOnTime.b, false);
        }
    }
    m_finishPrice = CZQObjectTables::getObjTables()->getNeedRibbonAtOrderTime(left);
    setLabel(kFinishPrice, std::to_string(m_finishPrice));
    fnHandDragViewCheck();
}

// --- touches ---

int CSNGMachineWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_MOVED) {
        if (CSNGIconBack* layout = activeIconBack())
            layout->dragMove(event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    resetActiveLayout();
    // A machine without recipes takes no release at all.
    if (m_recipes.size() == 0 || !m_selectObj)
        return 1;
    switch (event.index) {
    case kAddSlot:
        CZQWndControler::messageBox(kTextAddSlotTitle, kTextAddSlotBody, this,
                                    engine::callfuncND_selector(&CSNGMachineWnd::fnSlotAddPopUpResult), MSGBOX_YESNO);
        break;
    case kFinishNow:
        if (CZQWndControler* c = controller(); c && c->fnCheckCashGold(kTimeCoupons, m_finishPrice))
            shopApi().VAZCharge.fnChargeShow(true, kChargeFinishNow, m_finishPrice, this,
                                             engine::callfuncND_selector(&CSNGMachineWnd::fnCompletedSoon), nullptr);
        break;
    case kRepair: {
        engine::RefPtr<CSNGCatInnerObj> machine = m_selectObj;
        close();
        petcareApi().VAZPopupRecovery.fnSetShow_Durability(true, kRepairKind, kRepairQuest, machine.get());
        break;
    }
    case kFavour: socialApi().CZQFavorInfoAdmin.fnReq_favor_sys_obj_ToServer(0, m_selectObj.get(), m_favourMode); break;
    case kUpgrade: {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const auto building = map ? map->getObject(kUpgradeType, kUpgradeSubtype, 0) : std::nullopt;
        engine::RefPtr<CSNGCatInnerObj> machine = m_selectObj;
        close();
        if (!building)
            break;
        const ObjData* row = CZQObjectData::_sm_SharedGameObjData
                                 ? CZQObjectData::_sm_SharedGameObjData->FindObjData(kUpgradeType, kUpgradeSubtype, 0)
                                 : nullptr;
        if (row && row->getReqLevel() > playersvc::playerLevel())
            CZQWndControler::messageBox(kTextUpgradeLevelTitle, kTextUpgradeTitle);
        else if (building->info && building->info->getBuildTime() == 1)
            outsideApi().VAZUpgradeNewPopupWnd.fnInObjUpgradePopupShow(true, machine.get());
        else
            CZQWndControler::messageBox(kTextUpgradeTitle, kTextGoUpgrade, this,
                                        engine::callfuncND_selector(&CSNGMachineWnd::fnGoUpgradeSystem), MSGBOX_YESNO);
        break;
    }
    default: break;
    }
    return 1;
}

void CSNGMachineWnd::fnSlotAddPopUpResult(engine::Node*, void*)
{
    if (m_selectObj && m_selectObj->AddSlot() && m_selectObj->getObjInfo())
        setSlots(m_selectObj->getObjInfo()->getCurrent_Slot(), false);
}

void CSNGMachineWnd::fnCompletedSoon(engine::Node*, void*)
{
    if (m_selectObj)
        m_selectObj->Commit_Production();
}

void CSNGMachineWnd::fnGoUpgradeSystem(engine::Node*, void*)
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (const auto building = map ? map->getObject(kUpgradeType, kUpgradeSubtype, 0) : std::nullopt)
        questsApi().CSNGIndicatorMgr.Serch_Object(building->node);
}
