#pragma once
// What the edit mode's topic files of the world view ask of a node and of a record type.
#include "cafe/CafeApi.h"
#include "engine/core/Node.h"
#include "world/VAZPanZoomLayer.h"

namespace edit_mode {

// Every outline of the edit mode: white, 4 points wide, half transparent, then tinted.
constexpr int kStrokeWidth = 4;
constexpr engine::Color3B kStrokeWhite{255, 255, 255};
constexpr uint8_t kStrokeOpacity = 130;

// The interior object behind a node; null for anything else.
inline PlaceableObject* placeable(engine::Node* node) { return dynamic_cast<PlaceableObject*>(node); }

// The kinds hung on a wall: pictures, menu boards, ranking boards.
inline bool isHung(int type)
{
    return type == VAZPanZoomLayer::kTypeWallHung || type == VAZPanZoomLayer::kTypeMenuBoard ||
           type == VAZPanZoomLayer::kTypeRankingBoard;
}

// Placed on a back wall: wall pieces, doors and the hung kinds.
inline bool isWallMounted(int type)
{
    return type == VAZPanZoomLayer::kTypeWall || type == VAZPanZoomLayer::kTypeDoor || isHung(type);
}

} // namespace edit_mode
