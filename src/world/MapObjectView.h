#pragma once
// What the map layers and the path finder read of one placed object of an object manager: its
// record's identity, anchor tile and mirror, and its object-data row. The managers own the objects;
// a view is a copy taken for one pass.
#include "engine/core/Geometry.h"

class CSNGObjectInfo;
class ObjData;
namespace engine {
class Node;
}

struct MapObjectView {
    int id = 0;                 // server id (ObjsId), the manager's key
    int type = 0;               // record type
    int subtype = 0;
    int frame = 0;
    int mirror = 0;
    engine::Point mapPos;       // front corner of the footprint, in tiles
    bool visible = true;
    bool inInventory = false;   // held in the inventory, not standing on the map
    const ObjData* data = nullptr;  // the object-data row; null when the table has none
    engine::Node* node = nullptr;   // the object's actor on the map; null when there is none
    CSNGObjectInfo* info = nullptr; // an interior object's own record; null for other views
};
