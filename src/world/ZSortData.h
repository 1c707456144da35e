#pragma once
// One entry of the world view's depth lists: a map actor's node with its front tile and
// footprint, sorted back to front to give the node its z order. Copied by value.
#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

struct ZSortData {
    // Kinds of actor.
    enum Kind : int {
        kObject = 1,  // interior or outside object
        kPet = 2,
        kGuest = 3,   // guests and the avatar
    };

    engine::Node* node = nullptr;  // not owned
    engine::Point tilePos;         // front tile: an object's map position, a walker's tile
    engine::Size size;             // footprint in tiles, width along x before mirroring
    bool fixedLow = false;         // always z 14 (z 4 in the outside list)
    int kind = kObject;
    uint8_t mirror = 0;            // objects: footprint swapped; walkers: 1 puts the node at z 1
    bool top = false;              // always z 10000

    // The main layer's size in tiles, set by the world view.
    static int _mapWidth;
    static int _mapHeight;

    bool isWalker() const { return kind == kPet || kind == kGuest; }
    // The back corner of the footprint; a mirrored footprint swaps its width and height.
    engine::Point backCorner() const
    {
        if (mirror)
            return {tilePos.x - (size.height - 1), tilePos.y - (size.width - 1)};
        return {tilePos.x - (size.width - 1), tilePos.y - (size.height - 1)};
    }
};
