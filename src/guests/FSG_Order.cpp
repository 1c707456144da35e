/*
 * Plays the counter talk as a series of timed steps, then sends the guest on by its kind. OnEnter
 * stamps the clock and greets, OnUpdate advances one step at a time, and finish picks the next
 * place. m_talkTime stays 0 until the first step has run, and an m_talkIndex of 0 or more means
 * talk lines are still to come. Event 0 only raises a flag, which the next update acts on.
 */
#include "guests/FSG_Order.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/WorldApi.h"

namespace {

constexpr int kTutorialQuickTalkQuest = 33;
constexpr int kTalkSeconds = 2;

std::optional<MapObjectView> counter()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getCounter() : std::nullopt;
}

} // namespace

void FSG_Order::OnEnter(CZQGuest* guest)
{
    m_enterTime = guest_states::nowMs();
    engine::logf("CZQGuest: guest %d orders at the counter", guest->getGuestIndex());
    CZQGuestMgr* mgr = guest_states::manager();
    // A skip flag raised before the state is entered suppresses the greeting, and m_talkIndex then
    // keeps its old value.
    if (const auto desk = counter(); desk && !m_skipTalk) {
        guest->ChangeDirection(desk->mirror != 0 ? 1 : 0);
        if (mgr)
            m_talkIndex = mgr->addTalkBalloonToGuest(TALK_ORDER1, CZQGuestMgr::kManagerSpeaker, kTalkSeconds, guest, -1);
    }
    m_talkDelay = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kTutorialQuickTalkQuest
                      ? kTutorialTalkDelayMs
                      : kTalkDelayMs;
    m_secondTalkDone = false;
}

void FSG_Order::OnLeave(CZQGuest* /*guest*/)
{
    clear();
}

void FSG_Order::OnMsg(CZQGuest* /*guest*/, fsm::stFSMEventMsg msg)
{
    if (msg.code == 0)
        m_skipTalk = true;
}

void FSG_Order::clear()
{
    m_enterTime = 0;
    m_talkTime = 0;
    m_noSeat = false;
    m_skipTalk = false;
    m_talkIndex = -1;
    m_secondTalkDone = false;
    m_talkDelay = kTalkDelayMs;
}

void FSG_Order::OnUpdate(CZQGuest* guest)
{
    CZQGuestMgr* mgr = guest_states::manager();
    if (!mgr)
        return;

    if ((m_talkTime == 0 && guest_states::passed(m_enterTime, kFirstTalkMs)) || m_skipTalk) {
        m_talkTime = guest_states::nowMs();
        // Cleared at once, so that one event runs this step only once.
        m_skipTalk = false;
        switch (guest->getType()) {
        case GUEST_KIND_COUNTER:
            // This balloon's index is not kept, so an index left by the greeting still leads
            // through both talk lines before finish.
            mgr->addBalloonToGuest(guest, BALLOON_RATING, -1, 0);
            break;
        case GUEST_KIND_SNACK:
            m_talkIndex = mgr->addBalloonToGuest(guest, BALLOON_C_SNACK_BAD, -1, 0);
            m_noSeat = true;
            break;
        default:
            if (guest->getSitChair()) {
                if (appApi().CZQGameLayer.getisFriendMap())
                    m_talkIndex = mgr->addBalloonToGuest(guest, BALLOON_C_ORDER, -1, 0);
                else
                    m_talkIndex = mgr->addTalkBalloonToGuest(TALK_ORDER1, guest->getVipNumber(), kTalkSeconds, guest,
                                                             m_talkIndex);
            } else {
                mgr->addBalloonToGuest(guest, BALLOON_GUEST_MAX_BAD, -1, 0);
                m_noSeat = true;
            }
            break;
        }
        return;
    }

    // Also holds while m_talkTime is 0, so nothing below runs before the first step.
    if (!guest_states::passed(m_talkTime, m_talkDelay))
        return;
    if (m_talkIndex >= 0 && !m_secondTalkDone) {
        m_talkTime = guest_states::nowMs();
        m_talkIndex = mgr->addTalkBalloonToGuest(TALK_ORDER2, CZQGuestMgr::kManagerSpeaker, kTalkSeconds, guest, m_talkIndex);
        m_secondTalkDone = true;
    } else if (m_talkIndex >= 0) {
        m_talkTime = guest_states::nowMs();
        mgr->addTalkBalloonToGuest(TALK_ORDER2, guest->getVipNumber(), kTalkSeconds, guest, m_talkIndex);
        // With no index left, the next elapsed delay leads to finish.
        m_talkIndex = -1;
    } else {
        finish(guest);
    }
}

void FSG_Order::finish(CZQGuest* guest)
{
    CZQGuestMgr* mgr = guest_states::manager();
    switch (guest->getType()) {
    case GUEST_KIND_COUNTER:
        guest->changeState(FSG_MATCHWAIT);
        return;
    case GUEST_KIND_SNACK: {
        CZQPet* pet = guest->getmatchPet();
        PetInfo* record = pet ? pet->getPetInfo() : nullptr;
        if (!m_noSeat && record)
            guest_states::walkTo(guest, GUEST_TO_SNACK_PET, GUEST_WALK_TO, record->getMapPos());
        else
            guest_states::leaveByDoor(guest);
        break;
    }
    default:
        if (m_noSeat) {
            guest_states::leaveByDoor(guest);
            break;
        }
        ODER_INFO order;
        const bool found = mgr && mgr->findOrderInfo_AtIndex(guest->getGuestIndex(), order);
        // An ad order has no first item but names its guest.
        const bool hasOrder = found && (order.items[0] != 0 || order.guestIndex > 0);
        // The order must be tested first, because walkToChair starts the walk as a side effect.
        if (hasOrder && guest_states::walkToChair(guest)) {
            guest->setOrderBalloon(order);
            worldApi().CSNGBaseMapMgr.setMenu();
            break;
        }
        // No order to wait for (or the chair is gone): the seat is given up and the guest goes.
        if (CSNGCatInnerChairObj* chair = guest->getSitChair())
            if (CSNGCatInnerTableObj* table = chair->getdependencyTable())
                table->showNpcObject(false, 0);
        guest->Sit(0, true);
        if (CZQBaseSprite* effect = guest->getOrderCompleteEff()) {
            effect->StopAnimation();
            effect->setVisible(false);
        }
        guest_states::leaveByDoor(guest);
        break;
    }
    // The walk helpers switch state without callbacks, so OnLeave does not run and the reset is
    // made here. A leftover m_talkTime would block the timed first step of the next visit, since
    // OnEnter does not reset it.
    clear();
    if (mgr)
        mgr->setenterCounterGuest(false);
}
