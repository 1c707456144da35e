#pragma once
// Where a bubble over a map object goes: kept on screen, the map moved by what it had to give up.
#include "engine/core/Geometry.h"

class CZQBaseSpriteWnd;

struct BubbleSpot {
    engine::Point at;        // the bubble's top-left corner on screen
    engine::Point overflow;  // how far it had to come back; the map moves the other way
};

// Clamps a top-left corner `p` of a bubble whose visible part is `visible` to a screen of `win`,
// keeping `sideMargin` points from its left and right edges.
BubbleSpot clampBubble(engine::Point p, engine::Size visible, engine::Size win, float sideMargin = 0);

// Places `bubble` at `p` clamped to the screen; the world view moves the map by the overflow
// over 0.5 s.
void placeBubbleOnScreen(CZQBaseSpriteWnd* bubble, engine::Point p, float sideMargin = 0);

// Places `bubble` over a map object at tile `tile` whose content is `objectHeight` high: above
// its middle by the bubble's own height plus `lift`, centred, then clamped as above. Without a
// world view the bubble stays where it was.
void placeBubbleOverTile(CZQBaseSpriteWnd* bubble, engine::Point tile, float objectHeight, float lift);

// Places a trade window over a map object: centred on its tile, its top `rise` points plus the
// zoom times half the object's height above it, then clamped as above.
void placeWindowOverTile(CZQBaseSpriteWnd* wnd, engine::Point tile, float objectHeight, float rise, float sideMargin);
