#pragma once
// The outside object managers of the map layers that exist, keyed by the layer node: a friend's
// cafe has its own layer 0, which must not replace or drop the player's.
#include "outside/CSNGCatOutObjMgr.h"

namespace engine {
class Node;
}

namespace outside_layers {

// The manager of a layer node; with `make`, one is made when the layer has none.
CSNGCatOutObjMgr* of(engine::Node* layer, bool make = false);
// The manager of the shown cafe's layer with that index; null when none.
CSNGCatOutObjMgr* shown(int index);
// The manager that holds this object (by its id), searching every layer; null when none.
CSNGCatOutObjMgr* holding(const CSNGCatOutObj* object);
void drop(engine::Node* layer);
void dropAll();

} // namespace outside_layers
