/*
 * Walks the pet one tile at a time, with a move action for each step. OnUpdate starts a step, and
 * the action's end calls stepEnd, which stores the reached tile and asks nextWaypoint where to go.
 * m_current is the tile being walked to and m_previous the one before it, which tells the way out
 * from the way back. Reaching home hands over to PET_FS_STANDBY.
 */
#include "pets/FS_WalkingMove.h"

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/PetData.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "pets/CZQPet.h"
#include "pets/PetWalk.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr engine::Point kGate{12, -7};      // just outside the door
constexpr engine::Point kCorner{-6, -7};    // where a young cafe's errand turns back
constexpr engine::Point kRoad{-6, -27};
constexpr engine::Point kCrossing{4, -27};
constexpr engine::Point kTown{4, -29};      // the pet walks out of sight here
constexpr engine::Point kShop{4, -50};
constexpr engine::Point kFar{29, -70};
constexpr int kTutorialDoorQuest = 24;

std::optional<MapObjectView> door()
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getDoor() : std::nullopt;
}

void closeDoor(const std::optional<MapObjectView>& d)
{
    if (auto* object = d ? dynamic_cast<CSNGCatInnerObj*>(d->node) : nullptr) {
        object->setCloseDoorTime(1.0f);
        object->ChangeFrame(1);
    }
}

void showErrand(CZQPet* pet)
{
    if (CZQBaseSprite* bubble = pet->getEffErrand())
        bubble->setVisible(true);
    if (CZQBaseSprite* item = pet->getEffErrandItem())
        item->setVisible(true);
}

}  // namespace

// A pure rule table: the same waypoint leads outward or homeward depending on the previous tile.
// On tiles between waypoints no rule matches and the waypoint stays as it was.
FS_WalkingMove::Turn FS_WalkingMove::nextWaypoint(engine::Point current, engine::Point previous,
                                                  engine::Point waypoint, int playerLevel, engine::Point doorTile)
{
    const engine::Point home{doorTile.x, doorTile.y + 2};
    Turn t;
    t.waypoint = waypoint;
    t.matched = true;
    if (current == kGate) {
        // Coming down from y -6 means the pet is leaving; coming along y -7 from the corner means
        // it is returning.
        t.waypoint = previous.y > kGate.y ? kCorner : home;
    } else if (current == kCorner) {
        // At level 5 the walk goes on to the road; at level 4 it turns back here with the bubble
        // shown.
        if (playerLevel > 4) {
            t.waypoint = previous.x > kCorner.x ? kRoad : kGate;
        } else {
            t.errandBubble = true;
            t.waypoint = kGate;
        }
    } else if (current == kRoad) {
        t.waypoint = previous.y > kRoad.y ? kCrossing : kCorner;
    } else if (current == kCrossing) {
        t.waypoint = previous.x < kCrossing.x ? kTown : kRoad;
    } else if (current == kTown) {
        if (previous.y > kTown.y) {
            // Steps go y first, so the way from (4, -29) to (29, -70) runs through (4, -50), where
            // the kShop rule turns the pet back.
            t.waypoint = kFar;
            t.hide = true;
        } else {
            t.waypoint = kCrossing;
            t.show = true;
        }
    } else if (current == kShop) {
        t.errandBubble = true;
        t.waypoint = kTown;
    } else if (current == kFar) {
        t.errandBubble = true;
        t.waypoint = kRoad;
    } else if (current == engine::Point(home.x - 1, home.y - 5) && waypoint.y == home.y) {
        t.doorCloses = true;
    } else if (current == home) {
        t.home = true;
    } else {
        t.matched = false;
    }
    return t;
}

void FS_WalkingMove::OnEnter(CZQPet* pet)
{
    m_pet = pet;
    PetInfo* info = pet->getPetInfo();
    if (!info || onStage(pet))
        return;
    pet->setDirection(0);
    pet->ChangeMotion(41);
    closeDoor(door());
    // Equal to the stored tile, so the first update starts a step at once.
    m_previous = m_current = info->getMapPos();
    m_waypoint = kGate;
    pet->setSellLock(true);
}

void FS_WalkingMove::OnUpdate(CZQPet* pet)
{
    m_pet = pet;
    PetInfo* info = pet->getPetInfo();
    if (!info || onStage(pet))
        return;
    // The stored tile lags behind m_current while a step runs and equals it again after stepEnd,
    // so this keeps a second action from starting.
    if (info->getMapPos() == m_current) {
        if (info->getMapPos() != m_waypoint) {
            // One tile toward the waypoint, y first.
            if (m_waypoint.y > m_current.y) {
                m_current.y += 1;
                pet->ChangeDirection(2);
            } else if (m_waypoint.y < m_current.y) {
                m_current.y -= 1;
                pet->ChangeDirection(0);
            } else if (m_waypoint.x > m_current.x) {
                m_current.x += 1;
                pet->ChangeDirection(1);
            } else {
                m_current.x -= 1;
                pet->ChangeDirection(3);
            }
        }
        const PetData* data = pet->getPetData();
        // The action holds the state while it runs.
        engine::RefPtr<engine::Node> self(this);
        // Seconds per tile are a fifth of the pet's speed value, so 2 gives 0.4 and a larger value
        // walks slower.
        pet->runAction(engine::Sequence::create(
            engine::MoveTo::create((data ? data->getConstSpeed() : 0.0f) * 0.2f, petPosition(pet, m_current)),
            engine::CallFunc::create([self, this] { stepEnd(); })));
    }
    VAZPanZoomLayer* view = petView(pet);
    const auto d = door();
    if (!view || !d)
        return;
    const engine::Point under = view->getTilePosFromLocation(pet->getPosition());
    const engine::Point tile = info->getMapPos();
    const engine::Point dt = d->mapPos;
    // The four tiles of the doorway column get order argument 1; elsewhere the pet is reordered
    // only while its sprite is over a tile other than the stored one.
    if (tile.x == dt.x - 1 && tile.y >= dt.y - 6 && tile.y <= dt.y - 3)
        view->ReorderZNode(pet, under, 1);
    else if (under != tile)
        view->ReorderZNode(pet, under, 0);
}

void FS_WalkingMove::stepEnd()
{
    // The action may finish after the pet has changed state, and then its tile and waypoint must
    // stay untouched.
    const auto* machine = m_pet ? m_pet->getStateMachine() : nullptr;
    if (!machine || machine->getCurrentId() != PET_FS_WALKINGMOVE)
        return;
    PetInfo* info = m_pet->getPetInfo();
    const auto d = door();
    if (!info || !d)
        return;
    info->setMapPos(m_current);
    const UserData* player = cafereq::playerRecord();
    const Turn turn = nextWaypoint(m_current, m_previous, m_waypoint, player ? player->getLevel() : 0, d->mapPos);
    m_waypoint = turn.waypoint;
    if (turn.errandBubble)
        showErrand(m_pet);
    if (turn.hide)
        m_pet->setVisible(false);
    if (turn.show)
        m_pet->setVisible(true);
    if (turn.doorCloses) {
        closeDoor(d);
        playEffect("Data/Sound/yarro_win_SE_Sys01.mp3");
    }
    if (turn.home) {
        CZQPet* pet = m_pet;
        // One tile left of the home waypoint. It is stored before the state change, because
        // OnLeave snaps the pet to its tile.
        info->setMapPos(d->mapPos + engine::Point(-1, 2));
        changePetState(pet, PET_FS_STANDBY);
        info->setPetState(4);
        if (pet->getComeBackPetSofa())
            pet->fnComeBackPetSofaPlay();
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kTutorialDoorQuest && d->node) {
            if (VAZPanZoomLayer* view = petView(pet)) {
                const engine::Point at = d->node->convertToWorldSpace(engine::Point());
                const engine::Size win = engine::Director::instance().getWinSize();
                // Moves the map by the door's distance from a point 130 below the window's centre:
                // in a 1136 by 640 window, a door at (800, 300) gives (-232, -110).
                view->MoveMap(0.8f, engine::Point(win.width / 2 - at.x, win.height / 2 - (at.y + 130)));
            }
        }
        return;
    }
    // Must come after nextWaypoint, which needs the tile before this one to know the direction.
    m_previous = m_current;
}

void FS_WalkingMove::OnLeave(CZQPet* pet)
{
    m_pet = pet;
    if (onStage(pet))
        return;
    snapPetToTile(pet);
    pet->setSellLock(false);
    // Ends a step still under way, so it cannot pull the pet off the tile it was just snapped to.
    pet->stopAllActions();
    switch (pet->getCurMotion()) {
    case 40: pet->ChangeMotion(1); break;
    case 41: pet->ChangeMotion(0); break;
    case 5: pet->ChangeMotion(3); break;
    case 4: pet->ChangeMotion(2); break;
    default: break;
    }
}
