/*
 * Positions popups over map objects so that they stay on screen. The two tile functions turn a map
 * tile into a top-left corner in screen points, placeBubbleOnScreen measures the popup, and
 * clampBubble works out the corrected corner and the overflow. The map is then moved by the
 * opposite of that overflow, so the object stays under the popup that was pushed back. Heights
 * grow upwards, so a popup covers the range from its corner's y down to y minus its height.
 */
#include "hud/HudBubblePlace.h"

#include <cmath>

#include "engine/core/Director.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "world/VAZPanZoomLayer.h"

namespace {
constexpr float kMoveSeconds = 0.5f;
}

// Pure arithmetic without side effects. With a 960 wide screen, a margin of 10 and a bubble 200
// wide at x 800, the right edge 1000 passes 950: overflow.x is 50 and the bubble goes to x 750. At
// x -30 overflow.x is -40 and the bubble goes to 10.
BubbleSpot clampBubble(engine::Point p, engine::Size visible, engine::Size win, float sideMargin)
{
    BubbleSpot spot{p, {0, 0}};
    const float w = visible.width, h = visible.height;
    if (p.x < sideMargin) {
        spot.overflow.x = p.x - sideMargin;
        spot.at.x = sideMargin;
    } else if (p.x + w > win.width - sideMargin) {
        spot.overflow.x = p.x + w - (win.width - sideMargin);
        spot.at.x = win.width - sideMargin - w;
    }
    // Both vertical tests compare whole points, so an overhang that stays within the same whole
    // point is let through: a top at 640.5 on a 640 high screen is not corrected and does not move
    // the map.
    if (std::trunc(p.y) > std::trunc(win.height)) {
        spot.overflow.y = p.y - win.height;
        spot.at.y = win.height;
    } else if (std::trunc(p.y - h) < 0) {
        // The bottom edge is p.y - h. A top at 50 with a height of 80 gives an overflow of -30 and
        // a new top at 80, which puts the bottom edge on 0.
        spot.overflow.y = p.y - h;
        spot.at.y = h;
    }
    return spot;
}

void placeBubbleOnScreen(CZQBaseSpriteWnd* bubble, engine::Point p, float sideMargin)
{
    if (!bubble)
        return;
    engine::Size visible = bubble->getVisibleRect(bubble).size;
    // A bubble not shown yet has no visible part: its own size stands in.
    if (visible.width <= 0 || visible.height <= 0)
        visible = bubble->getContentSize();
    const BubbleSpot spot = clampBubble(p, visible, engine::Director::instance().getWinSize(), sideMargin);
    // An unclamped bubble leaves the map alone. Without a world view the bubble is still clamped
    // and placed, only the map does not follow.
    if (spot.overflow.x != 0 || spot.overflow.y != 0)
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->MoveMap(kMoveSeconds, {-spot.overflow.x, -spot.overflow.y});
    bubble->setPosition(spot.at);
}

void placeBubbleOverTile(CZQBaseSpriteWnd* bubble, engine::Point tile, float objectHeight, float lift)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!bubble || !view)
        return;
    // The tile's point is in map coordinates and is converted to screen points first. Everything
    // added afterwards is in screen points, so the object's height has to be multiplied by the
    // zoom by hand.
    engine::Point p = view->convertToWorldSpace(view->getLocationFromTilePos(tile, true));
    const engine::Size own = bubble->getContentSize();
    // The bubble's own height is added because the position is its top edge. With zoom 2, an
    // object 100 high, a bubble 80 high and a lift of 10, the top lies 100 + 80 + 10 = 190 above
    // the tile's point.
    p.y += view->getScale() * (objectHeight * 0.5f) + own.height + lift;
    p.x -= own.width * 0.5f;
    placeBubbleOnScreen(bubble, p);
}

void placeWindowOverTile(CZQBaseSpriteWnd* wnd, engine::Point tile, float objectHeight, float rise, float sideMargin)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!wnd || !view)
        return;
    engine::Point top = view->convertToWorldSpace(view->getLocationFromTilePos(tile, true));
    // Unlike the bubble, the window's own height is not added, so it hangs down over the object
    // from this edge. Zoom 2, height 100 and rise 30 put the top 130 above the tile's point.
    top.y += view->getScale() * objectHeight * 0.5f + rise;
    top.x -= wnd->getContentSize().width * 0.5f;
    placeBubbleOnScreen(wnd, top, sideMargin);
}
