/*
 * Runs a walk as a loop between OnUpdate and moveEnd. OnUpdate moves m_step one tile towards
 * m_target and starts the action; moveEnd records the tile on the avatar and lets the waypoint
 * table choose the next target or end the walk. A derived state has to call startAt on entering,
 * because the loop continues from the tiles set there.
 */
#include "guests/FSA_VisitWalk.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "guests/AvatarStates.h"
#include "guests/CZQAvata.h"
#include "world/VAZPanZoomLayer.h"

bool FSA_VisitWalk::current(const CZQAvata* avatar) const { return avatar && avatar->getStateId() == m_id; }

// Setting the step tile to the avatar's own tile is what lets the first update start a step. Steps
// are whole tiles, so start and target must differ by whole numbers: from 0.5 towards 1 the walk
// would swing between 1.5 and 0.5.
void FSA_VisitWalk::startAt(CZQAvata* avatar, engine::Point target)
{
    m_avatar = avatar;
    m_prev = avatar->getMapPos();
    m_step = m_prev;
    m_target = target;
    m_stepping = false;
}

void FSA_VisitWalk::stopSteps(CZQAvata* avatar)
{
    avatar->stopAllActions();
    m_stepping = false;
}

void FSA_VisitWalk::putAway(CZQAvata* avatar, engine::Point tile)
{
    if (const VAZPanZoomLayer* view = avatar_states::view(avatar))
        avatar->setPosition(view->getLocationFromTilePos(tile, true));
    avatar->setMapPos(tile);
    avatar->setVisible(false);
}

void FSA_VisitWalk::OnUpdate(CZQAvata* avatar)
{
    m_avatar = avatar;
    if (!current(avatar))
        return;
    // With this flag the depth update below waits for the step's end too; without it the depth
    // follows the avatar during the step.
    if (m_stepping && m_skipsUpdateWhileStepping)
        return;
    VAZPanZoomLayer* view = avatar_states::view(avatar);
    // A step never starts over one that runs, so the standing step at a waypoint runs once.
    if (!m_stepping && avatar->getMapPos() == m_step) {
        if (m_step.y != m_target.y) {
            const bool down = m_step.y < m_target.y;
            m_step.y += down ? 1 : -1;
            avatar->ChangeDirection(down ? 2 : 0);
        } else if (m_step.x != m_target.x) {
            const bool right = m_step.x < m_target.x;
            m_step.x += right ? 1 : -1;
            avatar->ChangeDirection(right ? 1 : 3);
        }
        const engine::Point at = view ? view->getLocationFromTilePos(m_step, false) : engine::Point();
        // The action holds the state while it runs.
        engine::RefPtr<engine::Node> self(this);
        engine::Action* move = engine::Sequence::create(
            engine::MoveTo::create(avatar->getVelocity() * 0.5f, at),
            engine::CallFuncN::create([self, this](engine::Node* node) { moveEnd(node); }));
        move->setTag(kStepActionTag);
        avatar->runAction(move);
        m_stepping = true;
    }
    if (view)
        view->ReorderZNode(avatar, view->getTilePosFromLocation(avatar->getPosition(), false), 0);
}

void FSA_VisitWalk::moveEnd(engine::Node* /*node*/)
{
    if (!current(m_avatar))
        return;
    m_stepping = false;
    m_avatar->setMapPos(m_step);
    CZQAvata* avatar = m_avatar;
    // The first entry that matches the tile and passes its test decides. A failed test goes on to
    // later entries, so one tile can have several.
    for (const Waypoint& w : waypoints(avatar)) {
        if (w.at != m_step)
            continue;
        bool passes = false;
        switch (w.test) {
        case Waypoint::kPrevXAbove: passes = m_prev.x > w.bound; break;
        case Waypoint::kPrevXAtLeast: passes = m_prev.x >= w.bound; break;
        case Waypoint::kPrevYAtLeast: passes = m_prev.y >= w.bound; break;
        case Waypoint::kPrevYAtMost: passes = m_prev.y <= w.bound; break;
        }
        if (!passes)
            continue;
        // The return skips the assignment at the end of the method, so the previous tile is stored
        // before the state changes.
        if (w.stands) {
            m_prev = m_step;
            avatar->changeState(FSA_STANDBY);
            return;
        }
        m_target = w.next;
        break;
    }
    // Must follow the waypoint tests: set earlier, an arrival would already look like standing on
    // the tile.
    m_prev = m_step;
}
