/*
 * Waits on two clocks: m_enterTime limits the wait for the snack, and a non-zero m_matchTime means
 * it was given. Event 0 moves the guest from the first to the second, and OnUpdate tests the
 * second first, so a served guest cannot time out. The entry flag of the guest manager then
 * decides between leaving and staying.
 */
#include "guests/FSG_SnackMatch.h"

#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "pets/CZQPet.h"
#include "pets/FS_ChangeMotion.h"

void FSG_SnackMatch::OnEnter(CZQGuest* guest)
{
    // Reset here as well as in OnLeave, because a walk leaves the state without callbacks.
    m_matched = false;
    m_enterTime = guest_states::nowMs();
    m_matchTime = 0;
    guest->ChangeDirection(2);
    if (CZQBaseSprite* icon = guest->getMatchCompleteIcon2())
        icon->setVisible(true);
    if (engine::Node* indicator = guest->getChildByTag(CZQGuest::kTagIndicator))
        indicator->setVisible(true);
}

void FSG_SnackMatch::OnLeave(CZQGuest* /*guest*/)
{
    m_enterTime = 0;
    m_matchTime = 0;
    m_matched = false;
}

void FSG_SnackMatch::OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg)
{
    if (msg.code != 0)
        return;
    m_matched = true;
    m_matchTime = guest_states::nowMs();
    if (CZQGuestMgr* mgr = guest_states::manager())
        mgr->addBalloonToGuest(guest, BALLOON_TABLE_MATCH_SUCCESS, -1, 0);
    guest->ChangeMotion(CZQGuest::kMotionPleased);
    guest_states::cheerMatchPet(guest->getmatchPet(), FS_ChangeMotion::kPlayOnce);
}

void FSG_SnackMatch::OnUpdate(CZQGuest* guest)
{
    CZQGuestMgr* mgr = guest_states::manager();
    if (!mgr)
        return;
    if (m_matchTime != 0) {
        // The door is checked before the pet is released, so without one the guest keeps its pet
        // and waits.
        if (!guest_states::passed(m_matchTime, guest->getAniTime()) || !guest_states::door())
            return;
        if (mgr->getenterCounterGuest()) {
            guest_states::releaseMatchPet(guest, true);
            guest_states::leaveByDoor(guest);
            return;
        }
        // No one else is coming in: the guest stays on as an ordinary visitor.
        guest_states::stayAsVisitor(guest, mgr);
        return;
    }
    // Compares whole seconds: a wait of 30 runs out at 31000 ms.
    if (m_enterTime == 0 || (guest_states::nowMs() - m_enterTime) / 1000 <= mgr->getsnackWait())
        return;
    // A tutorial guest with its indicator keeps waiting.
    if (guest->getChildByTag(CZQGuest::kTagIndicator))
        return;
    if (CZQBaseSprite* icon = guest->getMatchCompleteIcon2())
        icon->setVisible(false);
    if (guest_states::door()) {
        guest_states::releaseMatchPet(guest, true);
        guest_states::leaveByDoor(guest);
    }
}
