/*
 * Cheers together with the match pet for one animation, then acts on the guest's state field,
 * which tells the two cases apart. A guest that came to watch needs a door and either leaves or
 * stays, depending on the manager's entry flag. One that watched from its seat goes back to it.
 */
#include "guests/FSG_Spectator.h"

#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "pets/CZQPet.h"
#include "pets/FS_ChangeMotion.h"

void FSG_Spectator::OnEnter(CZQGuest* guest)
{
    m_startTime = guest_states::nowMs();
    guest->ChangeDirection(2);
    guest->ChangeMotion(CZQGuest::kMotionPleased);
    if (CZQGuestMgr* mgr = guest_states::manager())
        mgr->addBalloonToGuest(guest, BALLOON_TABLE_MATCH_SUCCESS, -1, 0);
    guest_states::cheerMatchPet(guest->getmatchPet(), FS_ChangeMotion::kPlayOnce);
}

void FSG_Spectator::OnLeave(CZQGuest* /*guest*/)
{
    m_startTime = 0;
}

void FSG_Spectator::OnUpdate(CZQGuest* guest)
{
    if (!guest_states::passed(m_startTime, guest->getAniTime()))
        return;
    CZQGuestMgr* mgr = guest_states::manager();
    // Any other value leaves the guest in this state with nothing done.
    switch (guest->getState()) {
    case GUEST_TO_WATCH:
        if (!mgr || !guest_states::door())
            return;
        if (mgr->getenterCounterGuest()) {
            guest_states::releaseMatchPet(guest, true);
            guest_states::leaveByDoor(guest);
            return;
        }
        guest_states::stayAsVisitor(guest, mgr);
        return;
    case GUEST_LEAVING_STREET:
        // Watched from its seat: back to the chair; with the chair gone, out.
        guest_states::releaseMatchPet(guest, true);
        // walkToChair has already started the walk when it returns true, so only a false result
        // may lead to the door.
        if (!guest_states::walkToChair(guest))
            guest_states::leaveByDoor(guest);
        return;
    default:
        return;
    }
}
