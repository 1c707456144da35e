#include "world/WorldApi.h"

#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

void installWorldApi()
{
    WorldApi& api = worldApi();

    // Each call finds the shown world view anew, so none follows a view that has gone.
    api.VAZPanZoomLayer.current.link([]() -> engine::Node* { return VAZPanZoomLayer::current(); });
    api.VAZPanZoomLayer.getCurMapSize.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view ? view->getCurMapSize() : worldApi().VAZPanZoomLayer.getCurMapSize.absent();
    });
    api.VAZPanZoomLayer.getbObjectStroking.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->getbObjectStroking();
    });
    api.VAZPanZoomLayer.setInputLock.link([](bool locked) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setInputLock(locked);
    });
    api.VAZPanZoomLayer.SetMapResize.link([](int width, int height) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->SetMapResize(width, height, false);
    });

    // The shown cafe's map manager answers for the map layers.
    api.CSNGBaseMapMgr.getObjectCount.link([](int type, int subtype, int frame) {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        return shown ? shown->getObjectCount(type, subtype, frame) : 0;
    });
    api.CBaseMapInfo.getisExpand.link([] {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        CSNGBaseMapLayer* layer = shown ? shown->getMapLayer(0) : nullptr;
        return layer && layer->getMapInfo() ? layer->getMapInfo()->getisExpand() != 0
                                            : worldApi().CBaseMapInfo.getisExpand.absent();
    });

    // The stock tick, the tile maths, the storage objects and the landmark grade of the shown cafe.
    api.VAZPanZoomLayer.tick_for_Stock.link([](bool on) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        if (!view)
            return;
        const auto tick = engine::schedule_selector(&VAZPanZoomLayer::tick_for_Stock);
        if (on && !view->isScheduled(tick))
            view->schedule(tick);
        else if (!on)
            view->unschedule(tick);
    });
    api.VAZPanZoomLayer.getLocationFromTilePos.link([](engine::Point tile) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view ? view->getLocationFromTilePos(tile) : worldApi().VAZPanZoomLayer.getLocationFromTilePos.absent(tile);
    });
    api.CSNGBaseMapMgr.hasStorageObject.link([](int kind) {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        if (!shown)
            return false;
        if (kind == 2)
            return shown->getFridge().has_value();
        if (kind == 3)
            return shown->getSnackBooth().has_value();
        return false;
    });
    api.CBaseMapInfo.getLandMarkGrade.link([] {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        CSNGBaseMapLayer* layer = shown ? shown->getMapLayer(0) : nullptr;
        CBaseMapInfo* info = layer ? layer->getMapInfo() : nullptr;
        return info ? static_cast<int>(info->getLandMarkGrade()) : 0;
    });
}
