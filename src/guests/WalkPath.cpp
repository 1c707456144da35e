/*
 * Keeps a walk's step index and its path in agreement with the tile the figure stands on, and
 * looks one step ahead for depth order and facing.
 */
#include "guests/WalkPath.h"

#include <algorithm>

namespace walk_path {

engine::Point tileOf(const Step& step) { return {static_cast<float>(step.x), static_cast<float>(step.y)}; }

stPOINT asTile(engine::Point point) { return stPOINT::of(point); }

void resync(std::vector<Step>& path, int& step, engine::Point tile)
{
    if (path.empty())
        return;
    // The first match wins, so on a path crossing a tile twice the index goes to the earlier step.
    const auto found = std::find_if(path.begin(), path.end(), [&](const Step& s) { return tileOf(s) == tile; });
    if (found != path.end()) {
        step = static_cast<int>(found - path.begin());
        return;
    }
    step = std::clamp(step, 0, static_cast<int>(path.size()) - 1);
    path[static_cast<std::size_t>(step)].x = static_cast<uint16_t>(static_cast<int>(tile.x));
    path[static_cast<std::size_t>(step)].y = static_cast<uint16_t>(static_cast<int>(tile.y));
}

engine::Point reorderTile(const std::vector<Step>& path, int step)
{
    const int last = static_cast<int>(path.size()) - 1;
    // The path must not be empty. With four steps, index 1 gives step 2, and index 3 stays at 3.
    return tileOf(path[static_cast<std::size_t>(std::min(std::max(step, 0) + 1, last))]);
}

uint8_t facingAfter(const std::vector<Step>& path, int at)
{
    const int last = static_cast<int>(path.size()) - 1;
    return path[static_cast<std::size_t>(std::min(at + 1, last))].direction;
}

bool onStep(const std::vector<Step>& path, int& step, engine::Point tile)
{
    // The caller's index is corrected too; the path needs at least one step.
    step = std::clamp(step, 0, static_cast<int>(path.size()) - 1);
    return tileOf(path[static_cast<std::size_t>(step)]) == tile;
}

} // namespace walk_path
