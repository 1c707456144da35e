/*
 * Walks an avatar along a fixed two-point path while one guest state lasts. OnEnter sets the
 * walking motion and starts the steps at the first point, waypoints supplies the legs, and OnLeave
 * stops the steps before the standing motion is set.
 */
#include "guests/FSA_InBusOrderHelp.h"

#include "guests/CZQAvata.h"

namespace {

constexpr engine::Point kStreetTurn{36, -7};
constexpr engine::Point kPlace{36, -12};

} // namespace

FSA_InBusOrderHelp::FSA_InBusOrderHelp() : FSA_VisitWalk(FSA_IN_BUS_ORDER_HELP, false) {}

void FSA_InBusOrderHelp::OnEnter(CZQAvata* avatar)
{
    avatar->setCurMotion(CZQAvata::kMotionWalkBack);
    avatar->ChangeMotion(CZQAvata::kMotionWalkBack);
    avatar->ChangeDirection(3);
    startAt(avatar, kStreetTurn);
}

void FSA_InBusOrderHelp::OnLeave(CZQAvata* avatar)
{
    stopSteps(avatar);
    avatar->ChangeMotion(CZQAvata::kMotionStandFront);
    avatar->ChangeDirection(2);
}

std::vector<FSA_VisitWalk::Waypoint> FSA_InBusOrderHelp::waypoints(const CZQAvata* /*avatar*/) const
{
    // Both points have x 36, so the second leg changes only y, from -7 to -12.
    return {
        {kStreetTurn, Waypoint::kPrevXAbove, kStreetTurn.x, kPlace},
        {kPlace, Waypoint::kPrevYAtMost, kPlace.y, {}, true},
    };
}
