#pragma once
// Where reward effects fly: the centres of the HUD's counters and of the other windows' controls,
// found through their interfaces on every call. A control that does not exist gives (0,0).
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace effecttargets {

// (x + width / 2, y - height / 2) of a top-left-anchored control, x moved by dx first; (0,0)
// for none.
engine::Point centreOf(const engine::Node* control, float dx = 0);
// A window's world position, centred unless it is anchored at (0.5, 0.5).
engine::Point windowCentre(const engine::Node* window);

engine::Point hud(int index, float dx = 0);
engine::Point friendVisit(int index);
// Control 22 of the premium shop while it is visible; `otherwise` when it is hidden or gone.
engine::Point premiumShopOr(engine::Point otherwise);
// The storage gauge window.
engine::Point storageGage();
// The gauge inside the storage window while that window shows, else the gauge window.
engine::Point storageGageOfWindow();

bool friendMap();
// Targets in a friend's cafe: kinds 9 to 12 the HUD's control 35 moved 50 left, every other
// kind control 2 of the friend-visit overlay.
engine::Point inFriendCafe(int kind);

} // namespace effecttargets
