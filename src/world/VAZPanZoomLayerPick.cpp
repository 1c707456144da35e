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

// --- attraction objects ---
bool VAZPanZoomLayer::CheckCollisionAttObj(engine::Node* pet, int flag)
{
    CSNGBaseMapMgr* map = m_mapMgr ? m_mapMgr.get() : CSNGBaseMapMgr::getShown();
    const bool taken = map && map->getChoiceAttObject(pet, flag);
    removeChildByTag(kTagPickOutline, true);
    return taken;
}
// --- end of attraction objects ---
