/*
 * Walks the avatar along a searched path with one move action per step. An order message makes
 * OnMsg search through PathFind, which also starts the first step. When a step's action ends,
 * moveEnd writes the reached tile into the avatar's map position; OnUpdate finds it there and
 * starts the following step or ends the walk. The action callbacks work on m_avatar, which the
 * state methods store before anything else.
 */
#include "guests/FSA_Move.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/CWellRandom.h"
#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "guests/AvatarStates.h"
#include "guests/WalkPath.h"
#include "guests/CZQAvata.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The manager stands this far below its tile's location.
constexpr float kStandDrop = 20.0f;
// A drawn coordinate below this is raised to it.
constexpr uint8_t kLowestDrawn = 2;

using walk_path::tileOf;

using walk_path::asTile;

// One coordinate drawn around the start: from 3 below to 4 above, as a byte, never below 2.
uint8_t drawAround(uint8_t from)
{
    // Near zero the byte wraps: from 1 with a draw of 0 gives 254, which passes the lower limit
    // here and is then refused by checkway as off the grid. From 10 the result lies in 7 to 14.
    const uint32_t r = CWellRandom::getInstance()->WELLRNG512a();
    const auto drawn = static_cast<uint8_t>(from - 3 + (r & 7u));
    return std::max(drawn, kLowestDrawn);
}

// The step time of the avatar, in seconds.
float stepSeconds(const CZQAvata* avatar) { return avatar->getVelocity() * 0.5f; }

void startWalking(CZQAvata* avatar)
{
    switch (avatar->getCurMotion()) {
    case CZQAvata::kMotionStandFront: avatar->ChangeMotion(CZQAvata::kMotionWalkFront); break;
    case CZQAvata::kMotionStandBack: avatar->ChangeMotion(CZQAvata::kMotionWalkBack); break;
    default: break;
    }
}

void stopWalking(CZQAvata* avatar)
{
    switch (avatar->getCurMotion()) {
    case CZQAvata::kMotionWalkFront: avatar->ChangeMotion(CZQAvata::kMotionStandFront); break;
    case CZQAvata::kMotionWalkBack: avatar->ChangeMotion(CZQAvata::kMotionStandBack); break;
    default: break;
    }
}

} // namespace

// An empty path counts as not current, so updates and step callbacks do nothing between entering
// the state and the first order, or after OnLeave.
bool FSA_Move::current(const CZQAvata* avatar) const
{
    return avatar && avatar->getStateId() == FSA_MOVE && !m_path.empty();
}

void FSA_Move::OnEnter(CZQAvata* avatar)
{
    m_avatar = avatar;
    startWalking(avatar);
}

// Also serves as the reset when a new order replaces a running path: stopping the actions keeps
// the old step's callbacks from firing against the new path.
void FSA_Move::OnLeave(CZQAvata* avatar)
{
    m_avatar = avatar;
    m_path.clear();
    m_step = 0;
    m_stepDeadline = 0;
    m_lateFrames = 0;
    avatar->stopAllActions();
    stopWalking(avatar);
}

void FSA_Move::OnMsg(CZQAvata* avatar, fsm::stFSMEventMsg msg)
{
    m_avatar = avatar;
    if (msg.code != kMsgWalkToEndPos)
        return;
    const engine::Point target = avatar->getMasterManagerEndPos();
    // The path runs from first step to goal, so back() is its end. With an end at (10, 10) an
    // order to (12, 9) keeps the path, while (13, 10) is 3 tiles off in x and starts a new search.
    const bool keep = !m_path.empty() && std::fabs(tileOf(m_path.back()).x - target.x) <= kKeepPathTiles &&
                      std::fabs(tileOf(m_path.back()).y - target.y) <= kKeepPathTiles;
    if (!keep) {
        if (!m_path.empty())
            OnLeave(avatar);
        srand48(static_cast<long>(avatar_states::nowMs()));
        m_step = 0;
        PathFind(avatar, asTile(avatar->getMapPos()), asTile(target), false);
        engine::logf("FSA_Move: the manager walks to (%d, %d) in %d steps", m_searched.x, m_searched.y,
                     static_cast<int>(m_path.size()));
        startWalking(avatar);
    }
    avatar->setIsMoving(true);
}

// A target equal to the start is refused, so an order onto the avatar's own tile goes on to the
// redraw in PathFind.
bool FSA_Move::checkway(const CZQAvata* avatar, stPOINT start, stPOINT target) const
{
    const VAZPanZoomLayer* view = avatar_states::view(avatar);
    const engine::Size size = view ? view->getCurMapSize() : engine::Size();
    return target.x <= kLastTile && target.y <= kLastTile && target.x <= size.width && target.y <= size.height &&
           target != start;
}

bool FSA_Move::PathFind(CZQAvata* avatar, stPOINT start, stPOINT target, bool flag)
{
    m_avatar = avatar;
    bool acceptable = checkway(avatar, start, target);
    for (int draws = 0; !acceptable && draws < kTargetDraws; ++draws) {
        const uint8_t x = drawAround(start.x);
        const uint8_t y = drawAround(start.y);
        target = {x, y};
        acceptable = checkway(avatar, start, target);
    }
    m_searched = target;

    m_path.clear();
    if (acceptable) {
        m_path = CZQPathFinder::getInstance()->PathFind(start, target, flag, false);
        // The finder lists the steps from the goal back.
        std::reverse(m_path.begin(), m_path.end());
    }
    // Empty after a refused target as well as after a search without result; a deadline of 0 then
    // keeps OnUpdate from counting late frames.
    if (m_path.empty()) {
        m_stepDeadline = 0;
        m_lateFrames = 0;
        return false;
    }

    m_step = 0;
    runStep(avatar);
    const uint8_t direction = avatar->getDirection();
    avatar->ChangeMotion(direction == 1 || direction == 2 ? CZQAvata::kMotionWalkFront : CZQAvata::kMotionWalkBack);
    avatar->ChangeDirection(m_path.front().direction);
    return true;
}

void FSA_Move::runStep(CZQAvata* avatar)
{
    if (m_step < 0 || m_step >= static_cast<int>(m_path.size()))
        return;
    const float seconds = stepSeconds(avatar);
    engine::Point at;
    if (const VAZPanZoomLayer* view = avatar_states::view(avatar))
        at = view->getLocationFromTilePos(tileOf(m_path[static_cast<std::size_t>(m_step)]), true);
    at.y -= kStandDrop;
    // The actions hold the state while they run.
    engine::RefPtr<engine::Node> self(this);
    engine::Action* move = engine::Sequence::create(
        engine::MoveTo::create(seconds, at),
        engine::CallFuncN::create([self, this](engine::Node* node) { moveEnd(node); }));
    engine::Action* reorder = engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFuncN::create([self, this](engine::Node* node) { reorderObject(node); }));
    move->setTag(kStepActionTag);
    reorder->setTag(kStepActionTag);
    avatar->runAction(move);
    avatar->runAction(reorder);
    // With a velocity of 1 the step takes 0.5 s, so the deadline lies 500 + 100 = 600 ms ahead on
    // the wrapping 32-bit clock.
    m_stepDeadline = avatar_states::nowMs() + static_cast<uint32_t>(std::lround(seconds * 1000.0f)) + kStepGraceMs;
    // 0 reads as "no step": a deadline that lands on it after the wrap moves by a millisecond.
    if (m_stepDeadline == 0)
        m_stepDeadline = 1;
    m_lateFrames = 0;
}

void FSA_Move::moveEnd(engine::Node* /*node*/)
{
    if (!current(m_avatar))
        return;
    const int last = static_cast<int>(m_path.size()) - 1;
    const int at = std::max(m_step, 0);
    if (at > last)
        return;
    const Step& reached = m_path[static_cast<std::size_t>(at)];
    // This write is what lets OnUpdate advance; the index itself stays on the reached step until
    // then.
    m_avatar->setMapPos(tileOf(reached));
    m_stepDeadline = 0;
    m_lateFrames = 0;
    engine::logf("FSA_Move: the manager steps on (%d, %d)", static_cast<int>(reached.x), static_cast<int>(reached.y));
    m_avatar->ChangeDirection(walk_path::facingAfter(m_path, at));
}

void FSA_Move::reorderObject(engine::Node* /*node*/)
{
    if (!current(m_avatar))
        return;
    if (VAZPanZoomLayer* view = avatar_states::view(m_avatar))
        view->ReorderZNode(m_avatar, walk_path::reorderTile(m_path, m_step), 0);
}

void FSA_Move::OnUpdate(CZQAvata* avatar)
{
    m_avatar = avatar;
    if (!current(avatar))
        return;
    const int last = static_cast<int>(m_path.size()) - 1;
    const engine::Point tile = avatar->getMapPos();

    // A step whose move was lost: after some frames past its deadline the index follows the
    // avatar's tile again.
    if (m_stepDeadline != 0 && avatar_states::msAfter(avatar_states::nowMs(), m_stepDeadline) > 0) {
        // Ten late updates are tolerated and the eleventh re-synchronises. The count is not reset
        // here, so the repair repeats on later updates until a step ends or a new one starts.
        if (++m_lateFrames > kLateFrames) {
            walk_path::resync(m_path, m_step, tile);
        }
    }

    if (!walk_path::onStep(m_path, m_step, tile))
        return;
    // For a path of 3 steps last is 2: indexes 1 and 2 start a further step, and 3 ends the walk.
    ++m_step;
    if (m_step <= last) {
        runStep(avatar);
        return;
    }
    avatar->setIsMoving(false);
    // An ordered walk also drops its touched object and returns to standing; in another avatar
    // state just the moving flag is cleared here.
    if (avatar->getState() == CZQAvata::kStateOrderedWalk) {
        engine::logf("FSA_Move: the manager stands at (%d, %d)", static_cast<int>(tile.x), static_cast<int>(tile.y));
        avatar->setMasterManagerTouchObj(nullptr);
        avatar->changeState(FSA_STANDBY);
    }
}
