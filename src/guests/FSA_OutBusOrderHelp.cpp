/*
 * Supplies the route and the ending of a departing helper's walk, while FSA_VisitWalk runs the
 * steps between OnEnter and the last waypoint, and OnLeave then hides the avatar and queues a
 * delayed recount of help requests.
 */
#include "guests/FSA_OutBusOrderHelp.h"

#include "engine/actions/Actions.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "social/SocialApi.h"

namespace {

constexpr engine::Point kStreetTurn{36, -7};
// A helping-friend value above this names the friend's cafe.
constexpr long kNoHelper = 1;

} // namespace

FSA_OutBusOrderHelp::FSA_OutBusOrderHelp() : FSA_VisitWalk(FSA_OUT_BUS_ORDER_HELP, true) {}

void FSA_OutBusOrderHelp::OnEnter(CZQAvata* avatar)
{
    startAt(avatar, kStreetTurn);
    avatar->ChangeMotion(CZQAvata::kMotionWalkFront);
    avatar->ChangeDirection(2);
}

void FSA_OutBusOrderHelp::OnLeave(CZQAvata* avatar)
{
    stopSteps(avatar);
    avatar->ChangeMotion(CZQAvata::kMotionWalkBack);
    avatar->ChangeDirection(3);
    putAway(avatar, kWaitTile);

    SocialApi& social = socialApi();
    // Read before the record is cleared: the avatar's tick clears the helper when time ran out.
    const bool helped = social.CZQFavorInfoAdmin.getBusOrderHelpFriend() > kNoHelper;
    social.CZQFavorInfoAdmin.fnVisitFriendBusOrderHelpInfoInit();
    CZQGuestMgr* manager = CZQGuestMgr::shared();
    CZQAvata* helper = manager ? manager->getBusOrderHelpFriendAvata() : nullptr;
    // The flag marks a recount as already queued, so leaving again does not add a second one.
    if (!helper || manager->getBusOrderInfoAction())
        return;
    manager->setBusOrderInfoAction(true);
    engine::Action* recount = engine::Sequence::create(
        engine::DelayTime::create(helped ? kRecountAfterHelp : kRecountAfterTimeout),
        engine::CallFunc::create([] { socialApi().CZQFavorInfoAdmin.get_bus_order_for_help_count(); }));
    recount->setTag(kRecountActionTag);
    // Started after stopSteps, which would drop the delay if the helper is this same avatar.
    helper->runAction(recount);
}

// Arriving at (36, -7) from y -8 fails the test, as -8 is below -7; the repeated step on the tile
// has previous y -7, passes and turns the walk along the street. The end works alike: 43 fails
// against 44, then 44 passes.
std::vector<FSA_VisitWalk::Waypoint> FSA_OutBusOrderHelp::waypoints(const CZQAvata* /*avatar*/) const
{
    return {
        {kStreetTurn, Waypoint::kPrevYAtLeast, kStreetTurn.y, kWaitTile},
        {kWaitTile, Waypoint::kPrevXAtLeast, kWaitTile.x, {}, true},
    };
}
