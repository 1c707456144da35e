/*
 * Supplies the route of a departing visitor to FSA_VisitWalk and, in OnLeave, clears the visit on
 * the avatar and in the stored settings before the guest manager is told to reset.
 */
#include "guests/FSA_OutLandMark.h"

#include "engine/platform/SettingsStore.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "net/SettingsKeys.h"

namespace {

constexpr float kStreetRow = -7;
constexpr engine::Point kStreetEnd{-6, -7};
constexpr engine::Point kMapEdge{-6, 50};

} // namespace

FSA_OutLandMark::FSA_OutLandMark() : FSA_VisitWalk(FSA_OUT_LANDMARK, true) {}

void FSA_OutLandMark::OnEnter(CZQAvata* avatar)
{
    const engine::Point from = avatar->getMapPos();
    // Keeping the avatar's own x makes the first leg run straight along its column, so it meets
    // the street row at 25 or 27, where the table has an entry.
    startAt(avatar, {from.x, kStreetRow});
    avatar->ChangeMotion(CZQAvata::kMotionWalkFront);
    avatar->ChangeDirection(2);
    avatar->fnBalloonDestroy();
}

void FSA_OutLandMark::OnLeave(CZQAvata* avatar)
{
    stopSteps(avatar);
    avatar->ChangeMotion(CZQAvata::kMotionWalkBack);
    avatar->ChangeDirection(3);
    putAway(avatar, kWaitTile);
    avatar->setRandomFriendCafeID(0);
    // The visit must not come back after a restart.
    writeSetting(settings_keys::RandomFriend(avatar->getRandomFriendFirst() ? 0 : 1), std::string());
    engine::SettingsStore::instance().flush();
    if (CZQGuestMgr* manager = CZQGuestMgr::shared())
        manager->fnResetRandomFriend();
}

// The street end turns on arrival, since coming from x -5 is already above -6. The other tiles
// need the standing step: at the map edge a previous y of 49 fails against 50, and the repeated
// step passes.
std::vector<FSA_VisitWalk::Waypoint> FSA_OutLandMark::waypoints(const CZQAvata* /*avatar*/) const
{
    // Either visitor's place column leads onto the street row.
    return {
        {{25, kStreetRow}, Waypoint::kPrevYAtLeast, kStreetRow, kStreetEnd},
        {{27, kStreetRow}, Waypoint::kPrevYAtLeast, kStreetRow, kStreetEnd},
        {kStreetEnd, Waypoint::kPrevXAbove, kStreetEnd.x, kMapEdge},
        {kMapEdge, Waypoint::kPrevYAtLeast, kMapEdge.y, {}, true},
    };
}
