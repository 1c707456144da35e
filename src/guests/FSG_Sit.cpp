/*
 * Seats the guest in OnEnter and decides in OnUpdate whether it goes on or gives up. The chair's
 * object record supplies the facing, the depth order and the sprite frame, while the chair node
 * supplies the position. m_enterTime is stamped before the record is looked up, so the wait also
 * runs for a guest that could not be seated.
 */
#include "guests/FSG_Sit.h"

#include "cafe/CSNGCatInnerChairObj.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "player/CSNGObjectInfo.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Facing of a seated guest by its chair's mirror value.
constexpr uint8_t kSeatFacing[4] = {2, 3, 0, 1};

} // namespace

void FSG_Sit::OnEnter(CZQGuest* guest)
{
    m_enterTime = guest_states::nowMs();
    CSNGCatInnerChairObj* chair = guest->getSitChair();
    CSNGObjectInfo* record = chair ? chair->getObjInfo() : nullptr;
    if (!record)
        return;
    // The mask keeps the index inside the four facings; mirror 1, for example, gives the back
    // motion and direction 3.
    const int r = record->getMirror() & 3;
    guest->setState(GUEST_SEATED);
    guest->ChangeMotion(r == 1 || r == 2 ? CZQGuest::kMotionSitBack : CZQGuest::kMotionSitFront);
    guest->ChangeDirection(kSeatFacing[r]);
    if (VAZPanZoomLayer* view = guest_states::view(guest))
        view->ReorderZNode(guest, record->getMapPos(), 0);
    guest->setPosition(chair->getPosition());
    guest->Sit(record->getObjSpriteFrame(), false);
    guest->setNamePos_Sit(true);
    engine::logf("CZQGuest: guest %d sits at (%d, %d)", guest->getGuestIndex(), static_cast<int>(record->getMapPos().x),
                 static_cast<int>(record->getMapPos().y));
}

void FSG_Sit::OnLeave(CZQGuest* /*guest*/)
{
    m_enterTime = 0;
}

void FSG_Sit::OnUpdate(CZQGuest* guest)
{
    if (guest->getSitChair()) {
        guest->changeState(FSG_DRINK);
        return;
    }
    // Seated without a chair (it was taken away while the guest walked): it gives up.
    CZQGuestMgr* mgr = guest_states::manager();
    // Whole seconds are compared, so a wait of 10 ends at 11000 ms, not 10000.
    if (!mgr || m_enterTime == 0 || (guest_states::nowMs() - m_enterTime) / 1000 <= mgr->getdrinkWait())
        return;
    guest->Sit(0, true);
    // Without a door the guest stays in this state and tries again on the next update.
    guest_states::leaveByDoor(guest);
}
