// The drop of a pet the finger carried. The pets' own put-down on a tile (the tile checks, the
// move to the nearest free tile, the guest match and the new tile sent to the server) comes with
// the pets on the map; until then an attraction object under the pet may take it, and the carry
// ends with every drop, as it does in the game.
#include "engine/input/Touch.h"
#include "pets/PetsApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The attraction objects' test of a pet let go by the finger (2 is a pet walking into one).
constexpr int kDroppedByFinger = 1;

} // namespace

void VAZPanZoomLayer::CheckPutPet(engine::Touch* touch, bool tap)
{
    // The pet info that a tap opens belongs to the put-down on a tile.
    (void)tap;
    engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(m_touchedPetIndex);
    if (pet) {
        if (touch)
            SetSelectMapLayer(touch);
        // The toy takes over the pet: it leaves the top of the depth list it was carried on.
        if (CheckCollisionAttObj(pet, kDroppedByFinger))
            setZNodeTop(pet, false);
    }
    m_touchedPetIndex = 0;
}

// PLACEHOLDER: the new pet's placement comes with the pets on the map.
bool VAZPanZoomLayer::CreatePet(int kind, int mode, const std::string& looks)
{
    (void)kind;
    (void)mode;
    (void)looks;
    return false;
}

// PLACEHOLDER
int VAZPanZoomLayer::ReadPetId(const std::string& answer)
{
    (void)answer;
    return 0;
}
