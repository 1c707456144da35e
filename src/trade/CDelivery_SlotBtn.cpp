/*
 * Unloads arrived goods from one button by tap, hold or take-all. A tap or hold lowers m_shown and
 * leaves the entry's count alone; EndClick then reports the difference to the delivery window in
 * one go, while take-all reports each step at once. A hold goes from startHold to tick_Click_in,
 * which calls ClickingBtn step by step until it fails, the count runs out or the touch ends. Rows
 * reuse their buttons, so setEntry resets both the count and the hold.
 */
#include "trade/CDelivery_SlotBtn.h"

#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "engine/actions/Actions.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGMarket_Delivery.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/UiApi.h"

namespace {

constexpr int kQuestHpUsed = 43;
// The fly-outs of an unloaded item: its experience icons and its picture into the storage gauge.
constexpr int kExpIcons = 13;
constexpr int kStorageFlight = 16;

// The result is not clamped at zero here: EventPro of the row and tick_Click_in test hasEnergy()
// before they reach this. Without a player record nothing is charged.
void takeEnergy()
{
    if (UserData* r = playersvc::record())
        r->setUserHp(static_cast<int16_t>(r->getUserHp() - CSNGMarket_Delivery::energyCost()));
}

} // namespace

void CDelivery_SlotBtn::initButton()
{
    // The first image and the first label among the children are kept. The null tests make
    // repeated calls harmless, which matters because the row calls this each time it is set.
    for (CZQBaseSpriteWnd* w : childWindows()) {
        if (!m_picture && w->getWindType() == WND_KIND_IMAGE)
            m_picture = w;
        else if (!m_count && w->getWindType() == WND_KIND_LABELTTF)
            m_count = w;
    }
}

void CDelivery_SlotBtn::setEntry(DeliveryWndInfo* entry)
{
    m_entry = entry;
    // The button may still be in a hold for its former entry; stopping the tick here keeps that
    // hold from unloading the new one.
    m_held = false;
    m_holding = false;
    unschedule(engine::schedule_selector(&CDelivery_SlotBtn::tick_Click_in));
    if (!entry || !entry->product) {
        setVisible(false);
        return;
    }
    setVisible(true);
    setScale(1.0f);
    m_shown = entry->count;
    if (m_picture && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file =
            CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(entry->product->getType(), entry->product->getSubtype());
        if (!file.empty())
            m_picture->setWndImage(file.c_str(), entry->product->getSpriteframe(), true);
    }
    showCount();
}

void CDelivery_SlotBtn::showCount()
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(m_count)) {
        l->setInt(m_shown);
        l->setVisible(m_shown > 0);
    }
}

void CDelivery_SlotBtn::playUnloadEffects(int items)
{
    const engine::Point at = convertToWorldSpace({getContentSize().width / 2, getContentSize().height / 2});
    if (CZQBaseSprite* spark = CZQBaseSprite::create(CSNGMarket_Delivery::kSpark)) {
        spark->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(spark, 100, WND_TAG_NOT_WINDOW + 1);
        // The spark removes itself after half a second, so no pointer to it has to be kept.
        spark->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
    }
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    if (!effects || !m_entry || !m_entry->product)
        return;
    // The icons stand for the experience of the whole step: 3 items worth 5 each give 15.
    effects->SetEffectActionUI(at, kExpIcons, 0.3f, 0.3f, m_entry->product->getExp() * items);
    effects->SetEffectActionUI_withStorage(m_picture ? m_picture->getWndSprite() : nullptr, at, kStorageFlight, 0.3f,
                                           0.3f, 1, m_entry->product->getInven(), false, 1.0f, nullptr, 71, 200, 62);
    effects->setLast_Effect_Pos(at);
}

void CDelivery_SlotBtn::startHold()
{
    m_holdTimer = 0;
    m_held = false;
    m_heldTaken = 0;
    m_holding = true;
    // The timer starts for a plain tap too; tick_Click_in unloads nothing until kHoldDelay has
    // passed.
    schedule(engine::schedule_selector(&CDelivery_SlotBtn::tick_Click_in));
}

void CDelivery_SlotBtn::ClickedBtn()
{
    // With nothing left to unload the touch still has to end through EndClick, or the timer from
    // startHold would keep running.
    if (!m_entry || m_shown <= 0)
        return EndClick();
    CSNGMarket_Delivery* window = CSNGMarket_Delivery::shared();
    // A tap costs energy only when storage has room. At full capacity the count stays as it is and
    // the expansion is opened instead.
    if (CSNGMarket_Delivery::stored() < CSNGMarket_Delivery::capacity()) {
        takeEnergy();
        playUnloadEffects(1);
        --m_shown;
        showCount();
    } else if (window) {
        window->openExpansion(true);
        questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(1);
    }
    EndClick();
}

bool CDelivery_SlotBtn::ClickingBtn()
{
    CSNGMarket_Delivery* window = CSNGMarket_Delivery::shared();
    if (!m_entry || !window || m_shown <= 0)
        return false;
    takeEnergy();
    playersvc::villageQuest(kQuestHpUsed, 0, 0, 0, CSNGMarket_Delivery::energyCost());
    // The hold's items reach storage only when recorded: count them against the capacity.
    if (CSNGMarket_Delivery::stored() + m_heldTaken >= CSNGMarket_Delivery::capacity()) {
        window->openExpansion(true);
        return false;
    }
    playUnloadEffects(1);
    --m_shown;
    ++m_heldTaken;
    showCount();
    // The gauge gets the running total of this hold, not just the last item.
    window->updataGage(m_heldTaken);
    return true;
}

void CDelivery_SlotBtn::EndClick()
{
    m_holding = false;
    m_held = false;
    unschedule(engine::schedule_selector(&CDelivery_SlotBtn::tick_Click_in));
    CSNGMarket_Delivery* window = CSNGMarket_Delivery::shared();
    if (!window || !m_entry)
        return;
    // An entry count of 10 with 7 shown means 3 were taken. This works because the tap and hold
    // steps lower m_shown and not the entry's count.
    const int taken = m_entry->count - m_shown;
    m_heldTaken = 0;
    // Nothing was taken, so this branch reports nothing. It has to release the truck-stock flag
    // itself, or the next tap's check would still find it set.
    if (taken <= 0) {
        appApi().CZQGameLayer.setStock_truck_order_Check(false);
        window->setShow(false);
        return;
    }
    ObjData* product = m_entry->product;
    window->setDropObj(product, taken);
    window->changeDropState(false);
}

int CDelivery_SlotBtn::AllDropBtn_Clicking(int n)
{
    CSNGMarket_Delivery* window = CSNGMarket_Delivery::shared();
    if (!m_entry || !window)
        return 0;
    const int free = CSNGMarket_Delivery::freeCapacity();
    if (free <= 0) {
        window->openExpansion(false);
        questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(1);
        return 0;
    }
    // The smallest limit wins: asked for 5 with 3 shown and 4 free, 3 are moved. A result of 0
    // ends the step before any effect or report.
    const int moved = std::min({n, m_shown, free});
    if (moved <= 0)
        return 0;
    playUnloadEffects(moved);
    m_shown -= moved;
    showCount();
    window->addTaken(moved);
    window->setDropObj(m_entry->product, moved);
    return moved;
}

void CDelivery_SlotBtn::tick_Click_in(float dt)
{
    if (!m_holding)
        return;
    m_holdTimer += dt;
    if (!m_held) {
        // The 1e-4 allows for float rounding: frame times that add up to a hair under the limit
        // still count as reaching it.
        if (m_holdTimer + 1e-4f < kHoldDelay)
            return;
        m_held = true;
        // Loading the timer with a full step lets the first item go in the same tick that ends the
        // delay.
        m_holdTimer = kHoldStep;
    }
    if (m_holdTimer + 1e-4f < kHoldStep)
        return;
    // Set to zero rather than reduced by one step, so a long frame unloads one item and does not
    // catch up with several.
    m_holdTimer = 0;
    if (!CSNGMarket_Delivery::hasEnergy()) {
        uiApi().CZQWndControler.fnLackAvataHP();
        EndClick();
        return;
    }
    // The second test ends the hold in the same tick as the last item, so its items are recorded
    // without waiting for another step.
    if (!ClickingBtn() || m_shown <= 0)
        EndClick();
}
