/*
 * Walks a pet step by step along a found path while keeping its record tile, its position and its
 * depth order in agreement. pathStart stores the path and launches the first step as two timed
 * actions on the pet. Their callbacks do the rest: halfStep re-sorts the pet early, and stepEnd
 * writes the reached tile to the record. advanceStep compares that record with the path and moves
 * the shared index on, after which continueWalk launches the next step or hands over to another
 * state. leaveWalk ends it all and needs the pet's actions stopped last.
 */
#include "pets/PetWalk.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "pets/CZQPet.h"
#include "quests/QuestsApi.h"
#include "world/VAZPanZoomLayer.h"

VAZPanZoomLayer* petView(const CZQPet* pet)
{
    if (auto* view = dynamic_cast<VAZPanZoomLayer*>(pet->getParent()))
        return view;
    return VAZPanZoomLayer::current();
}

stPOINT petTile(const CZQPet* pet)
{
    const PetInfo* info = pet->getPetInfo();
    // A pet without a record reads as tile (0, 0), the same value that stands for no target.
    if (!info)
        return {};
    const engine::Point tile = info->getMapPos();
    return stPOINT::of(tile);
}

int petKind(const CZQPet* pet)
{
    if (const PetData* data = pet->getPetData())
        return data->getKind();
    const PetInfo* info = pet->getPetInfo();
    return info ? info->getKind() : 0;
}

bool onStage(const CZQPet* pet)
{
    const PetInfo* info = pet->getPetInfo();
    return info && info->getStageObjId() >= 1;
}

void changePetState(CZQPet* pet, uint16_t id)
{
    if (auto* machine = pet->getStateMachine())
        machine->changeState(id);
}

engine::Point petPosition(const CZQPet* pet, engine::Point tile)
{
    const VAZPanZoomLayer* view = petView(pet);
    engine::Point at = view ? view->getLocationFromTilePos(tile) : engine::Point();
    // With a level scale of 1.2, a pet of kind 3 has 60 subtracted from the tile's y, while kind 0
    // stands exactly on the location. Without a view the base is (0, 0).
    if (petKind(pet) > 0)
        at.y -= 50.0f * pet->getLevelScale();
    return at;
}

void reorderPet(CZQPet* pet, engine::Point tile, uint8_t flag)
{
    if (VAZPanZoomLayer* view = petView(pet))
        view->ReorderZNode(pet, tile, flag);
}

void snapPetToTile(CZQPet* pet)
{
    const PetInfo* info = pet->getPetInfo();
    // The parent itself is tested instead of calling petView, whose fallback to the shown view
    // could place and sort the pet in a view it is not a child of.
    auto* view = dynamic_cast<VAZPanZoomLayer*>(pet->getParent());
    if (!info || !view || info->getStageObjId() >= 1 || pet->getPetToyFreePlay() || pet->getPettoyUse())
        return;
    pet->setPosition(petPosition(pet, info->getMapPos()));
    view->ReorderZNode(pet, info->getMapPos(), 0);
}

bool tutorialRunning()
{
    return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0;
}

namespace {

engine::Point asPoint(stPOINT tile)
{
    return {static_cast<float>(tile.x), static_cast<float>(tile.y)};
}

engine::Point asPoint(const CZQPathFinder::node& step)
{
    return {static_cast<float>(step.x), static_cast<float>(step.y)};
}

float petSpeed(const CZQPet* pet)
{
    const PetData* data = pet->getPetData();
    return data ? data->getSpeed() : 0.0f;
}

}  // namespace

void PetWalk::OnMsg(CZQPet* pet, fsm::stFSMEventMsg msg)
{
    m_pet = pet;
    if (msg.code == 0) {
        // For code 0 the parameter is the address of a Point, read only during this call; a null
        // one starts nothing.
        const auto* goal = reinterpret_cast<const engine::Point*>(msg.param);
        if (!goal)
            return;
        ::srand48(static_cast<long>(engine::Clock::nowMillis()));
        // The cast goes through int because converting a negative float straight to an unsigned
        // byte is undefined; this way it wraps.
        m_target = {static_cast<uint8_t>(static_cast<int>(goal->x)), static_cast<uint8_t>(static_cast<int>(goal->y))};
        pathStart(pet, petTile(pet), m_target);
        walkMotion(pet);
    } else if (msg.code == 1) {
        // The request is only noted here. continueWalk acts on it between two steps, so the pet
        // does not change state halfway between tiles.
        m_stop = true;
        m_next = static_cast<uint16_t>(msg.param);
    }
}

bool PetWalk::wayCheck(CZQPet* pet, stPOINT tile, stPOINT& target) const
{
    if (target == tile) {
        target = {};
        return false;
    }
    const VAZPanZoomLayer* view = petView(pet);
    if (!view)
        return false;
    const engine::Size size = view->getCurMapSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    // On a 20 by 20 map the last tile accepted is (19, 19).
    return CZQPathFinder::getInstance()->getTileState(target) != CZQPathFinder::kBlocked &&
           target.x < CZQPathFinder::kGrid && target.y < CZQPathFinder::kGrid && target.x <= width - 1 &&
           target.y <= height - 1;
}

stPOINT PetWalk::nearestFree(stPOINT start) const
{
    const VAZPanZoomLayer* view = petView(m_pet);
    const engine::Size size = view ? view->getCurMapSize() : engine::Size();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    // From (25, 25) on a 20 by 20 map no straight search could bring both coordinates inside, so
    // the far corner (19, 19) is returned directly.
    if (start.x == start.y && start.x >= width && start.y >= height && width > 0 && height > 0)
        return {static_cast<uint8_t>(width - 1), static_cast<uint8_t>(height - 1)};
    struct Found {
        stPOINT tile{};
        int steps = 0;
        bool found = false;
    };
    const CZQPathFinder* finder = CZQPathFinder::getInstance();
    // One direction: walk from the start until a free tile or the edge.
    auto search = [&](int dx, int dy) {
        Found result;
        int x = start.x;
        int y = start.y;
        // Counting starts at 1 because the start tile itself is not tested. Each direction runs
        // towards an edge checked below, which ends the loop.
        for (int steps = 1;; ++steps) {
            x += dx;
            y += dy;
            if (x < 0 || y < 0 || (dx > 0 && x >= width) || (dy > 0 && y >= height))
                return result;
            const stPOINT tile{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
            if (finder->getTileState(tile) != CZQPathFinder::kBlocked)
                return Found{tile, steps, true};
        }
    };
    std::array<Found, 4> found = {search(0, -1), search(1, 0), search(0, 1), search(-1, 0)};
    // The sort must be stable: when +x and -x both find a free tile after 2 steps, the order of
    // the array decides and +x wins. Misses go last, so the first entry is a miss only if all four
    // searches failed.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.found != b.found)
            return a.found;
        return a.found && a.steps < b.steps;
    });
    return found[0].found ? found[0].tile : stPOINT{};
}

bool PetWalk::pathStart(CZQPet* pet, stPOINT start, stPOINT goal)
{
    m_pet = pet;
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    // Record and actor are both moved before the search, so the path begins where the pet really
    // stands.
    if (finder->getTileState(start) == CZQPathFinder::kBlocked) {
        start = nearestFree(start);
        if (PetInfo* info = pet->getPetInfo())
            info->setMapPos(asPoint(start));
        pet->setPosition(petPosition(pet, asPoint(start)));
    }
    // Compared after the shift, so a blocked pet whose nearest free tile is the goal also ends
    // here without a walk.
    if (start == goal) {
        m_target = {};
        return false;
    }
    std::vector<Step> path = finder->PathFind(start, goal, false, false);
    if (path.empty())
        return false;
    // The finder lists the steps from the goal back; the walk reads them from the start.
    std::reverse(path.begin(), path.end());
    // The old path and index are replaced only once a new path exists.
    m_path = std::move(path);
    m_index = 0;
    const PetInfo* info = pet->getPetInfo();
    engine::logf("CZQPet: pet %d walks (%d, %d) -> (%d, %d)", info ? info->getIndex() : 0, start.x, start.y, goal.x,
                 goal.y);
    runStep(pet, m_path.front(), m_tuning.firstDelayFactor);
    pet->ChangeDirection(m_path.front().direction);
    startMotion(pet, m_path.front().direction);
    return true;
}

void PetWalk::runStep(CZQPet* pet, const Step& step, float delayFactor)
{
    // The table's speed works as a duration, so a larger value walks slower: speed 2 with a move
    // factor of 0.5 takes 1 second per step. Without a table row it is 0. Both sequences run side
    // by side, and their callbacks read m_index when they fire, not the step passed in here.
    const float speed = petSpeed(pet);
    // The actions hold the state while they run.
    engine::RefPtr<engine::Node> self(this);
    pet->runAction(engine::Sequence::create(
        engine::MoveTo::create(speed * m_tuning.moveFactor, petPosition(pet, asPoint(step))),
        engine::CallFunc::create([self, this] { stepEnd(); })));
    pet->runAction(engine::Sequence::create(engine::DelayTime::create(speed * delayFactor),
                                            engine::CallFunc::create([self, this] { halfStep(); })));
}

bool PetWalk::current() const
{
    const auto* machine = m_pet ? m_pet->getStateMachine() : nullptr;
    // Step actions can fire after the machine has changed state or the path was cleared; the
    // callbacks ask this first and then do nothing.
    return machine && machine->getCurrentId() == m_tuning.stateId && !m_path.empty();
}

void PetWalk::clearPath()
{
    m_path.clear();
    m_index = 0;
}

bool PetWalk::advanceStep(CZQPet* pet)
{
    m_pet = pet;
    if (m_path.empty())
        return false;
    m_index = std::clamp<int32_t>(m_index, 0, static_cast<int32_t>(m_path.size()) - 1);
    const PetInfo* info = pet->getPetInfo();
    // Exact float comparison works because stepEnd writes the record through the same asPoint
    // conversion. Until it has run, the step counts as unfinished and the index stays.
    if (!info || info->getMapPos() != asPoint(m_path[static_cast<std::size_t>(m_index)]))
        return false;
    // After the last of 3 steps the index becomes 3, one past the end, and continueWalk launches
    // nothing more. A further call clamps it back to 2.
    ++m_index;
    return true;
}

void PetWalk::continueWalk(CZQPet* pet)
{
    if (m_stop) {
        // Cleared before the change because leaveWalk returns early for a pet on a stage object
        // and would leave the flag set.
        m_stop = false;
        changePetState(pet, m_next);
        return;
    }
    if (m_index >= 0 && m_index < static_cast<int32_t>(m_path.size()))
        runStep(pet, m_path[static_cast<std::size_t>(m_index)], m_tuning.delayFactor);
}

void PetWalk::stepEnd()
{
    if (!current())
        return;
    // current() has ruled out an empty path, so the subtraction cannot wrap.
    const std::size_t last = m_path.size() - 1;
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max<int32_t>(m_index, 0)), last);
    PetInfo* info = m_pet->getPetInfo();
    if (!info)
        return;
    // This write is what lets advanceStep succeed.
    info->setMapPos(asPoint(m_path[at]));
    // The pet already turns towards the following step; in a path of 5, step 4 is the last and
    // keeps its own direction.
    const std::size_t next = std::min(at + 1, last);
    if (m_tuning.inGuest) {
        reorderPet(m_pet, info->getMapPos());
        m_pet->ChangeDirection(m_path[next].direction);
        return;
    }
    m_pet->ChangeDirection(m_path[next].direction);
    if (auto* view = dynamic_cast<VAZPanZoomLayer*>(m_pet->getParent())) {
        m_pet->setPosition(petPosition(m_pet, info->getMapPos()));
        view->ReorderZNode(m_pet, info->getMapPos(), 0);
    }
}

void PetWalk::halfStep()
{
    if (!current())
        return;
    // Sorted ahead at the next step's tile (the last at the end), as the step end faces it.
    const std::size_t last = m_path.size() - 1;
    // The record tile stays untouched here, since advanceStep would otherwise take the step as
    // finished at its half.
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max<int32_t>(m_index, 0)), last);
    reorderPet(m_pet, asPoint(m_path[std::min(at + 1, last)]));
}

void PetWalk::startMotion(CZQPet* pet, uint8_t direction) const
{
    const bool front = direction == 1 || direction == 2;
    if (petKind(pet) > 0)
        pet->ChangeMotion(front ? m_tuning.frontWalk : m_tuning.backWalk);
    else
        pet->ChangeMotion(front ? 5 : 4);
}

void PetWalk::walkMotion(CZQPet* pet) const
{
    // A pet already in walking motion 4 or 5 matches no case and keeps it, so the call after
    // pathStart does not disturb what startMotion chose.
    switch (pet->getCurMotion()) {
    case 1: pet->ChangeMotion(m_tuning.frontWalk); break;
    case 0: pet->ChangeMotion(m_tuning.backWalk); break;
    case 3: pet->ChangeMotion(5); break;
    case 2: pet->ChangeMotion(4); break;
    default: break;
    }
}

bool PetWalk::leaveWalk(CZQPet* pet)
{
    m_pet = pet;
    if (onStage(pet))
        return false;
    snapPetToTile(pet);
    clearPath();
    m_stop = false;
    m_deadline.reset();
    // Stopping comes after the snap, and without it a running MoveTo would pull the pet off its
    // tile again. It ends every action on the pet, not just the step actions, and drops the
    // references their callbacks hold on this state.
    pet->stopAllActions();
    return true;
}
