#pragma once
// One obstacle cell of the outside layout: its clearing index (the position in the server's
// presence text and the row of the clearing table), what stands there and how it is cleared.
// Owned by the outside manager of its layer.
#include <cstdint>

#include "engine/core/Geometry.h"

struct DummyObj_Info {
    int32_t clearingIndex = 0;  // 1 to 320
    uint8_t hurdleSubtype = 0;  // the obstacle's subtype; 0: not an obstacle
    uint8_t toolSubtype = 0;    // the tool (9, 31, tool subtype) that clears it
    uint8_t needToolAmount = 0; // tools one clearing takes
    uint8_t present = 1;        // 1 while the obstacle stands on the map
    engine::Point tile;         // tile on the outside grid
};
