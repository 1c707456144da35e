#pragma once
// The reward fly-outs of the interior objects: the drop kinds they show and one call that plays
// a kind from a point, at the objects' small size.
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace cafe_fly {

// Drop kinds (frames of the drop icon) the objects give.
constexpr int kGold = 0;
constexpr int kKind2 = 2;
constexpr int kKind3 = 3;
constexpr int kExp = 13;
constexpr int kStorage = 16;
// The two size arguments every object fly-out passes.
constexpr float kScale = 0.3f;

// Where a node stands in world space: its position in its parent's (its own without a parent).
engine::Point worldPosition(const engine::Node& node);

// `amount` of the drop kind flies out from the world point.
void reward(engine::Point at, int kind, int amount);

}  // namespace cafe_fly
