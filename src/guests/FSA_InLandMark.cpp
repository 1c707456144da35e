/*
 * Walks an avatar up one of two parallel columns, chosen by a flag on the avatar. OnEnter and
 * waypoints each ask placeColumn, so the flag must stay the same between them or the start and the
 * path would lie on different columns.
 */
#include "guests/FSA_InLandMark.h"

#include "guests/CZQAvata.h"

namespace {

constexpr float kFirstColumn = 25;
constexpr float kSecondColumn = 27;
constexpr float kStreetRow = -7;
constexpr float kPlaceRow = -12;

} // namespace

FSA_InLandMark::FSA_InLandMark() : FSA_VisitWalk(FSA_IN_LANDMARK, false) {}

float FSA_InLandMark::placeColumn(const CZQAvata* avatar)
{
    // With the flag set the walk runs from (25, -7) to (25, -12), otherwise from (27, -7) to (27,
    // -12).
    return avatar->getRandomFriendFirst() ? kFirstColumn : kSecondColumn;
}

void FSA_InLandMark::OnEnter(CZQAvata* avatar)
{
    avatar->setCurMotion(CZQAvata::kMotionWalkBack);
    avatar->ChangeMotion(CZQAvata::kMotionWalkBack);
    avatar->ChangeDirection(3);
    startAt(avatar, {placeColumn(avatar), kStreetRow});
}

void FSA_InLandMark::OnLeave(CZQAvata* avatar)
{
    stopSteps(avatar);
    avatar->ChangeMotion(CZQAvata::kMotionStandFront);
    avatar->ChangeDirection(2);
}

std::vector<FSA_VisitWalk::Waypoint> FSA_InLandMark::waypoints(const CZQAvata* avatar) const
{
    const float x = placeColumn(avatar);
    return {
        {{x, kStreetRow}, Waypoint::kPrevXAbove, x, {x, kPlaceRow}},
        {{x, kPlaceRow}, Waypoint::kPrevYAtMost, kPlaceRow, {}, true},
    };
}
