/*
 * Holds a guest at the counter while clocks run for the wait, the celebration and the exit after a
 * failure. Messages only set those clocks, the chosen flag, icons and motions; OnUpdate compares
 * the clocks with the present time and makes the actual change of state. Entering and leaving both
 * reset the clocks, so one wait never carries over into the next.
 */
#include "guests/FSG_MatchWait.h"

#include "app/AppApi.h"
#include "engine/render/Sprite.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Empty when no map is shown; callers then skip the turn toward the counter and carry on.
std::optional<MapObjectView> counter()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getCounter() : std::nullopt;
}

void hideIcons(CZQGuest* guest)
{
    if (CZQBaseSprite* icon = guest->getMatchGuestIcon())
        icon->setVisible(false);
    if (engine::Sprite* icon = guest->getMatchWaitIcon())
        icon->setVisible(false);
}

} // namespace

void FSG_MatchWait::OnEnter(CZQGuest* guest)
{
    m_petChosen = false;
    m_waitStart = guest_states::nowMs();
    m_endTime = 0;
    m_leaveTime = 0;
    guest->ChangeMotion(CZQGuest::kMotionStandFront);
    if (const auto desk = counter())
        guest->ChangeDirection(desk->mirror == 0 ? 2 : 1);
    if (!appApi().CZQGameLayer.getisFriendMap()) {
        if (CZQBaseSprite* icon = guest->getMatchGuestIcon()) {
            icon->setVisible(true);
            icon->StartAnimation();
        }
    }
}

void FSG_MatchWait::OnLeave(CZQGuest* guest)
{
    m_waitStart = 0;
    m_endTime = 0;
    m_leaveTime = 0;
    hideIcons(guest);
}

void FSG_MatchWait::OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg)
{
    switch (msg.code) {
    case 0:
        m_waitStart = guest_states::nowMs();
        break;
    // From here the wait can no longer run out. A later restart message sets the clock but leaves
    // this flag, which only OnEnter clears.
    case 1:
        m_petChosen = true;
        if (engine::Sprite* icon = guest->getMatchWaitIcon())
            icon->setVisible(false);
        break;
    case 2:
        if (VAZPanZoomLayer* view = guest_states::view(guest))
            view->MapMoveAction(guest->getPosition(), nullptr);
        m_endTime = guest_states::nowMs() + kCelebrateMs;
        guest->ChangeMotion(CZQGuest::kMotionPleased);
        break;
    case 3: {
        CZQGuestMgr* mgr = guest_states::manager();
        if (mgr)
            mgr->addBalloonToGuest(guest, BALLOON_COUNTER_MATCH_FAIL, -1, 0);
        if (const auto desk = counter()) {
            guest->ChangeMotion(CZQGuest::kMotionStandFront);
            if (CZQGuest* staff = mgr ? mgr->getManager() : nullptr)
                staff->ChangeDirection(desk->mirror != 0 ? 3 : 2);
        }
        m_leaveTime = guest_states::nowMs() + kLeaveAfterFailMs;
        break;
    }
    default:
        break;
    }
}

void FSG_MatchWait::OnUpdate(CZQGuest* guest)
{
    CZQGuestMgr* mgr = guest_states::manager();
    if (!mgr)
        return;
    // The division drops the fraction and the comparison is strict: with a limit of 30, a wait of
    // 30999 ms still counts as 30, and the guest gives up at 31000 ms.
    const bool waitOver = m_waitStart != 0 && !m_petChosen &&
                          (guest_states::nowMs() - m_waitStart) / 1000 > mgr->getmatchWait();
    if (waitOver || guest_states::passed(m_endTime, 0)) {
        hideIcons(guest);
        // From here on an ordinary guest, ordering without a second greeting.
        guest->setType(GUEST_KIND_NORMAL);
        guest->sendMsg(FSG_ORDER, {0, 0});
        guest->changeState(FSG_ORDER);
        if (VAZPanZoomLayer* view = guest_states::view(guest))
            view->setPetMatchMode(false, 0);
        return;
    }
    // With no door the leave time stays set, so the exit is tried again on the next update.
    if (guest_states::passed(m_leaveTime, 0) && guest_states::door()) {
        hideIcons(guest);
        guest_states::leaveByDoor(guest);
        mgr->setenterCounterGuest(false);
    }
}
