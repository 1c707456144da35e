// Picking the interior objects that stand on a tile of the shown cafe.
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

engine::Node* VAZPanZoomLayer::getObjectAtPosition(engine::Point tile, int type, bool sameType, engine::Node* except) const
{
    return m_mapMgr ? m_mapMgr->getObjectAtPosition(tile, type, sameType, except) : nullptr;
}

engine::Node* VAZPanZoomLayer::getRugObjectAtPosition(engine::Point tile, int exceptId) const
{
    return m_mapMgr ? m_mapMgr->getRugObjectAtPosition(tile, exceptId) : nullptr;
}
