// The world view's side of an outside object's placement commands: taking a half-placed or sold
// object off the map, and ending a placement with the server's result, which files and settles it.
#include "world/VAZPanZoomLayer.h"

#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "outside/OutsideApi.h"
#include "ui/UiApi.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"

namespace {

// Texts of the refused purchases.
constexpr int kTextShortTitle = 114;
constexpr int kTextShortBody = 115;
constexpr int kTextLimitTitle = 12126;
constexpr int kTextLimitBody = 12127;

} // namespace

bool VAZPanZoomLayer::DeleteOutObject(engine::Node* object)
{
    CZQPathFinder::getInstance()->setting_Map_Area(false);
    if (!object)
        return false;
    engine::RefPtr<engine::Node> keep(object);
    // The manager frees the footprint and forgets the object; whatever it left is taken down here.
    outsideApi().CSNGCatOutObjMgr.removeObject(object);
    takeOutObjectOff(object);
    return true;
}

void VAZPanZoomLayer::takeOutObjectOff(engine::Node* object)
{
    m_outDepthList.remove_if([object](const ZSortData& e) { return e.node == object; });
    if (object->getParent())
        object->removeFromParentAndCleanup(true);
    SetPathFinderAll();
    endOutPlacement();
}

void VAZPanZoomLayer::endOutPlacement()
{
    dropPicksAndCopies();
    m_longPressOutObject = nullptr;
    m_placementActive = false;
    RemoveStroke();
}

void VAZPanZoomLayer::OutObjectBuyResult(int result)
{
    if (result < 1) {
        if (result == 0)
            uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
        else if (result == -1)
            uiApi().CZQWndControler.VAZMessageBox(text(kTextShortTitle), text(kTextShortBody), 0, nullptr, nullptr);
        else if (result == -2)
            uiApi().CZQWndControler.VAZMessageBox(text(kTextLimitTitle), text(kTextLimitBody), 0, nullptr, nullptr);
        return;
    }
    const engine::RefPtr<engine::Node> object(m_selectOutObject);
    MapObjectView placed;
    if (object && outsideApi().CSNGCatOutObj.getMapObjectView(object.get(), placed))
        settleOutObject(object.get(), placed);
    m_edgeScrollDir = kEdgeNone;
    if (engine::Node* unbatched = getChildByTag(kTagPickedUnbatched)) {
        // The picked object itself stays on the map; only the tag of its pick goes.
        if (unbatched == object.get())
            unbatched->setTag(-1);
        else
            removeChildByTag(kTagPickedUnbatched, true);
    }
    endOutPlacement();
}

void VAZPanZoomLayer::settleOutObject(engine::Node* object, const MapObjectView& placed)
{
    const engine::Point tile = placed.mapPos;
    CSNGBaseMapLayer* layer = m_mapMgr ? m_mapMgr->getChoiceMapLayer(tile) : nullptr;
    if (!layer)
        layer = m_mainMapLayer;
    if (layer)
        layer->SetAddOutObject(object);
    const int w = placed.data ? placed.data->getWorkspaceX() : 1;
    const int h = placed.data ? placed.data->getWorkspaceY() : 1;
    const int type = placed.data ? placed.data->getType() : placed.type;
    // The new footprint is blocked at once, not only at the next refeed of the grid.
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    finder->setMapDisAble_OutMap(static_cast<int>(tile.x), static_cast<int>(tile.y), w, h, placed.mirror, 1, type);
    finder->setting_Map_Area(true);
    object->setPosition(getLocationFromTilePos(tile));
    object->setAnchorPoint({0.5f, 0});
    // Its depth entry goes with it (a bought object gets its first one).
    m_outDepthList.remove_if([object](const ZSortData& e) { return e.node == object; });
    const engine::Point depthAt = placed.mirror == 0 ? engine::Point(tile.x - 1, tile.y) : engine::Point(tile.x, tile.y - 1);
    InsertZNode_Out(object, depthAt, engine::Size(static_cast<float>(w), static_cast<float>(h)), false,
                    static_cast<uint8_t>(placed.mirror), ZSortData::kObject, false);
    object->setZOrder(static_cast<int>(tile.x + tile.y) + kOutZBase);
}
