// The world view's side of an outside object's placement commands: taking a half-placed or sold
// object off the map, and ending a placement with the server's result.
#include "world/VAZPanZoomLayer.h"

#include "data/CZQLocalizaion.h"
#include "outside/OutsideApi.h"
#include "ui/UiApi.h"
#include "world/CZQPathFinder.h"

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
    m_outDepthList.remove_if([object](const ZSortData& e) { return e.node == object; });
    if (object->getParent())
        object->removeFromParentAndCleanup(true);
    SetPathFinderAll();
    dropPicksAndCopies();
    return true;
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
    // The object stays where it was put; the pick and its moving copy end.
    m_edgeScrollDir = kEdgeNone;
    removeChildByTag(kTagPickedUnbatched, true);
    dropPicksAndCopies();
}
