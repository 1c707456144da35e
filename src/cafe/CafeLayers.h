#pragma once
// The interior object managers of the map layers that exist, keyed by the layer node itself: a
// friend's cafe has its own layer 0, which must not replace or drop the player's.
#include "cafe/CSNGCatInnerObjMgr.h"

namespace engine {
class Node;
}

namespace cafe_layers {

// The manager of a layer node; with `make`, one is made when the layer has none.
CSNGCatInnerObjMgr* of(engine::Node* layer, bool make = false);
// A new empty manager for the layer, replacing any it had.
CSNGCatInnerObjMgr* fresh(engine::Node* layer);
// The manager of the shown cafe's layer with that index; null when none.
CSNGCatInnerObjMgr* shown(int index);
// The first object of a type standing on the shown cafe's first layer (inventory skipped), as
// the map manager's own lookups (getDoor ...) answer it; null when none.
CSNGCatInnerObj* firstOnMap(int type);
// The first object of that type, subtype and frame (-1 matches any) filed on the shown cafe's
// layer 0, in key order; null when none.
CSNGCatInnerObj* firstOfKind(int type, int subtype, int frame);
void drop(engine::Node* layer);
void dropAll();

} // namespace cafe_layers
