#pragma once
// The step bookkeeping the guests' and the avatar's walks share: a path as the path finder gives
// it (turned to run from the start), the index of the step being walked to, and the watch over a
// step whose move was lost. Each walk keeps its own clock and its own arrival.
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "world/CZQPathFinder.h"

namespace walk_path {

using Step = CZQPathFinder::node;

// A step's tile as a map point.
engine::Point tileOf(const Step& step);
// A map point as the path finder takes it: a byte a coordinate, so a negative one wraps.
stPOINT asTile(engine::Point point);
// After a step's move was lost: the index follows the figure's tile, or, when no step lies on
// it, the step being walked to takes the tile.
void resync(std::vector<Step>& path, int& step, engine::Point tile);
// The tile the depth entry moves to while a step runs: the next step's, the last one's at the end.
engine::Point reorderTile(const std::vector<Step>& path, int step);
// The direction to face on reaching step `at`: the next step's, the last one's at the end.
uint8_t facingAfter(const std::vector<Step>& path, int at);
// The index kept inside the path; true when the figure stands on that step's tile.
bool onStep(const std::vector<Step>& path, int& step, engine::Point tile);

} // namespace walk_path
