// The world view's own touch handlers, on top of the pan-and-zoom base.
#include "world/VAZPanZoomLayer.h"

void VAZPanZoomLayer::touchesMoved(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    LayerPanZoom::touchesMoved(touches, event);  // PLACEHOLDER
}
void VAZPanZoomLayer::touchesCancelled(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    LayerPanZoom::touchesCancelled(touches, event);  // PLACEHOLDER
}
void VAZPanZoomLayer::fnObjTouchTypeRead() { /* PLACEHOLDER */ }
bool VAZPanZoomLayer::isPickType(int type) const
{
    for (int t : m_pickTypeList)
        if (t == type)
            return true;
    return false;
}
