/*
 * Walks a pet to a guest's table or, on an errand, to the tile by the cafe door. OnEnter searches
 * for a reachable tile near the goal and starts a path, or places the pet directly when 51 passes
 * find none. OnUpdate advances the walk and, once the pet's map tile equals m_target, either
 * greets the guest or changes to the walking state. Greeting passes control to the change-motion
 * state, which later releases the table set here as the pet's match table.
 */
#include "pets/FS_InGuestMove.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "guests/GuestsApi.h"
#include "player/CSNGObjectInfo.h"
#include "pets/CZQPet.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kLastAttempt = 51;
constexpr uint8_t kPetErrand = 3;

// The door's tile less (1, 1): where an errand pet leaves the cafe.
std::optional<engine::Point> doorExit()
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto door = map ? map->getDoor() : std::nullopt;
    if (!door)
        return std::nullopt;
    // A door at (12, 9) gives the exit tile (11, 8).
    return door->mapPos - engine::Point(1, 1);
}

stPOINT asTile(engine::Point p) { return stPOINT::of(p); }

// The eight tiles at distance k around a target, in the order they are tried.
std::array<stPOINT, 8> around(stPOINT t, int k)
{
    auto at = [&](int dx, int dy) {
        // Coordinates are narrowed to 8 bits, so 2 - 3 becomes 255 rather than -1.
        return stPOINT{static_cast<uint8_t>(t.x + dx * k), static_cast<uint8_t>(t.y + dy * k)};
    };
    return {at(0, -1), at(0, 1), at(-1, 0), at(1, 0), at(-1, -1), at(1, -1), at(-1, 1), at(1, 1)};
}

// A tile clamped to the last tile of the pet's map (of the path grid without a view).
stPOINT onMap(const CZQPet* pet, stPOINT t)
{
    const VAZPanZoomLayer* view = petView(pet);
    const int width = view && view->getMapWidth() > 0 ? view->getMapWidth() : CZQPathFinder::kGrid;
    const int height = view && view->getMapHeight() > 0 ? view->getMapHeight() : CZQPathFinder::kGrid;
    const auto clamp = [](uint8_t v, int side) {
        // The smaller of map side and path grid sets the limit: with a side of 20, no larger than
        // the grid, 25 becomes 19. Being unsigned, the value needs no lower clamp.
        const int last = std::min(side, CZQPathFinder::kGrid) - 1;
        return static_cast<uint8_t>(std::min<int>(v, last));
    };
    return {clamp(t.x, width), clamp(t.y, height)};
}

}  // namespace

FS_InGuestMove::FS_InGuestMove() : PetWalk(Tuning{PET_FS_INGUESTMOVE, 0.2f, 0.2f, 0.2f, true, 40, 41}) {}

// A set guest index rules out an errand, so the two goals never compete.
bool FS_InGuestMove::onErrand(const CZQPet* pet)
{
    const PetInfo* info = pet->getPetInfo();
    return info && info->getPetState() == kPetErrand && pet->getCuteNpcIndex() == 0;
}

// Null when the pet has no guest index or the lookup finds no guest; callers handle both.
engine::Node* FS_InGuestMove::guest(const CZQPet* pet)
{
    if (pet->getCuteNpcIndex() == 0)
        return nullptr;
    return guestsApi().CZQGuestMgr.SerchGuest_atGuestIndex(pet->getCuteNpcIndex());
}

// Each pass aims at the goal, then tries eight tiles around it at a distance that grows by one per
// pass. For a guest the aim also slides diagonally: from (10, 12), the first pass tries that tile
// and its ring at distance 1, the second (11, 13) and its ring at distance 2. An errand keeps
// aiming at the door exit and only the ring widens.
void FS_InGuestMove::OnEnter(CZQPet* pet)
{
    m_pet = pet;
    PetInfo* info = pet->getPetInfo();
    if (!info)
        return;
    walkMotion(pet);
    reorderPet(pet, info->getMapPos());
    for (int k = 0;;) {
        const stPOINT tile = petTile(pet);
        // A pet standing outside the path grid has no valid start for a search, so it goes to
        // Standby.
        if (tile.x > CZQPathFinder::kGrid - 1 || tile.y > CZQPathFinder::kGrid - 1) {
            changePetState(pet, PET_FS_STANDBY);
            return;
        }
        if (onErrand(pet)) {
            if (const auto exit = doorExit())
                m_target = asTile(*exit);
        } else if (engine::Node* g = guest(pet)) {
            const engine::Point at = guestsApi().CZQGuest.getMapPos(g);
            m_target = asTile(at + engine::Point(static_cast<float>(k), static_cast<float>(k)));
        }
        // Targets are kept at 2 or more on both axes, so a goal at (1, 5) becomes (2, 5).
        if (m_target.x < 2)
            m_target.x = 2;
        if (m_target.y < 2)
            m_target.y = 2;
        if (k == kLastAttempt) {
            // No way there: the pet is put by its guest, or on the target, kept on the map (the
            // guest's tile plus the attempts lies far off the grid).
            if (engine::Node* g = guest(pet))
                m_target = asTile(guestsApi().CZQGuest.getMapPos(g));
            m_target = onMap(pet, m_target);
            pet->ChangeMotion(40);
            const engine::Point target(m_target.x, m_target.y);
            // The map tile is set to exactly m_target, so with an empty path the next OnUpdate
            // treats the pet as arrived.
            info->setMapPos(target);
            const VAZPanZoomLayer* view = petView(pet);
            engine::Point at = view ? view->getLocationFromTilePos(target) : engine::Point();
            at.y -= 50.0f;
            pet->setPosition(at);
            return;
        }
        // Raised before the rings are built, since at distance 0 all eight candidates would be the
        // target itself.
        ++k;
        if (!wayCheck(pet, tile, m_target)) {
            bool found = false;
            for (stPOINT candidate : around(m_target, k)) {
                if (wayCheck(pet, tile, candidate)) {
                    m_target = candidate;
                    found = true;
                    break;
                }
            }
            if (!found) {
                m_target = {};
                continue;
            }
        }
        // A tile that passed wayCheck can still fail to yield a path, so the ring is tried again
        // with pathStart itself before the next pass.
        if (pathStart(pet, tile, m_target))
            return;
        for (stPOINT candidate : around(m_target, k)) {
            if (pathStart(pet, tile, candidate)) {
                m_target = candidate;
                return;
            }
        }
        m_target = {};
    }
}

// Shows a balloon, starts a greeting motion and seats the pet at the guest's table. endedPath is
// true when the pet has just walked up and false when it was already on the target; it only picks
// the balloon.
void FS_InGuestMove::greet(CZQPet* pet, engine::Node* g, bool endedPath)
{
    auto& mgr = guestsApi().CZQGuestMgr;
    auto& guests = guestsApi().CZQGuest;
    if (endedPath)
        mgr.addTalkBalloonToGuest(4, guests.getVipNumber(g), 8, g, -1);
    else
        mgr.addBalloonToGuest(g, 9, -1, 8);
    guests.sendMsg(g, 5, 1, 0);
    // Pairs of motion and change-motion mode; modes 2 and 6 both run the 8-second greeting that
    // ends by releasing the table.
    static constexpr std::array<std::pair<uint16_t, int>, 3> kCute = {{{13, 2}, {14, 6}, {15, 2}}};
    const auto& [motion, mode] = kCute[static_cast<std::size_t>(::lrand48() % 3)];
    if (auto* machine = pet->getStateMachine()) {
        // The message goes first because entering the state plays whatever motion was last stored.
        machine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, mode});
        machine->changeState(PET_FS_CHANGEMOTION);
    }
    pet->SetMatchEffect(0);
    auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(guests.getChair(g));
    CSNGCatInnerTableObj* table = chair ? chair->getdependencyTable() : nullptr;
    PetInfo* info = pet->getPetInfo();
    // Without a table the greeting still plays, but the pet stays where it is and no match table
    // is set.
    if (!table || !info)
        return;
    // Pets below level 2 get the larger offset: with the table at y 200 they are put at 230,
    // others at 210.
    const float lift = info->getLevel() < 2 ? 30.0f : 10.0f;
    pet->setPosition(table->getPosition() + engine::Point(0, lift));
    if (const CSNGObjectInfo* record = table->getObjInfo())
        info->setMapPos(record->getMapPos());
    pet->setMatchTable(table);
    // Runs after the map tile is taken from the table, so the pet is ordered by its new tile.
    reorderPet(pet, info->getMapPos());
}

void FS_InGuestMove::OnUpdate(CZQPet* pet)
{
    m_pet = pet;
    PetInfo* info = pet->getPetInfo();
    if (!info || onStage(pet))
        return;
    const engine::Point target(m_target.x, m_target.y);
    // No path means the pet was placed, was already there, or stopped short. Off the target it
    // simply waits.
    if (m_path.empty()) {
        if (info->getMapPos() != target)
            return;
        if (onErrand(pet)) {
            changePetState(pet, PET_FS_WALKINGMOVE);
        } else if (pet->getCuteNpcIndex() != 0) {
            if (engine::Node* g = guest(pet))
                greet(pet, g, false);
            else
                changePetState(pet, PET_FS_STANDBY);
        }
        return;
    }
    // Arrival is checked only when advanceStep reports true; until then the update ends here.
    if (!advanceStep(pet))
        return;
    if (info->getMapPos() == target) {
        if (onErrand(pet)) {
            const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
            if (const auto door = map ? map->getDoor() : std::nullopt) {
                // The pet is put on the door node itself, while its map tile becomes the exit tile
                // beside the door.
                if (door->node)
                    pet->setPosition(door->node->getPosition());
                info->setMapPos(door->mapPos - engine::Point(1, 1));
            }
            changePetState(pet, PET_FS_WALKINGMOVE);
            return;
        }
        if (pet->getCuteNpcIndex() != 0) {
            if (engine::Node* g = guest(pet)) {
                greet(pet, g, true);
                pet->setFocus_Pet(false);
            } else {
                // The guest can no longer be found, so there is nobody to greet and the pet goes
                // to Standby.
                changePetState(pet, PET_FS_STANDBY);
            }
            return;
        }
    }
    if (m_index >= static_cast<int32_t>(m_path.size()) && !m_stop) {
        // The walk ended off the target: the pet waits there.
        clearPath();
        return;
    }
    continueWalk(pet);
}

void FS_InGuestMove::OnLeave(CZQPet* pet)
{
    leaveWalk(pet);
}
