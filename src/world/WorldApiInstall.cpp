/*
 * Fills the world link table with lambdas that find their target at call time and forward to it.
 * Calls about the view go to the current pan-zoom view, while calls about map layers mostly go to
 * the shown map manager, which can exist before a view does. A missing target is a normal state:
 * commands then do nothing, and queries return the default described in the table. Calls that take
 * a view as argument act on that view instead of the current one.
 */
#include "world/WorldApi.h"

#include "cafe/CafeApi.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZMiniMapWnd.h"
#include "world/VAZPanZoomLayer.h"

// The lambdas are only stored here and look nothing up until they are called, so linking needs
// neither a view nor a loaded map. They capture nothing, so a link added here should find its
// target inside the lambda in the same way; a view pointer fetched once at this point would go
// stale when another view is shown.
void installWorldApi()
{
    WorldApi& api = worldApi();
    installMiniMapWndRow();

    // Each call finds the shown world view anew, so none follows a view that has gone.
    api.VAZPanZoomLayer.current.link([]() -> engine::Node* { return VAZPanZoomLayer::current(); });
    // The fallback asks the link for its own default, so the value stays defined in one place. It
    // goes through worldApi() again because the local reference is not captured by the lambda.
    api.VAZPanZoomLayer.getCurMapSize.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view ? view->getCurMapSize() : worldApi().VAZPanZoomLayer.getCurMapSize.absent();
    });
    // The null test comes first in the expression, so without a view the answer is false and the
    // view is never touched. The other yes-or-no calls on the view use the same form.
    api.VAZPanZoomLayer.getbObjectStroking.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->getbObjectStroking();
    });
    api.VAZPanZoomLayer.setInputLock.link([](bool locked) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setInputLock(locked);
    });
    // The target is the variant that applies the offset below the screen centre, so callers pass
    // the plain map point and must not add the offset themselves.
    api.VAZPanZoomLayer.MoveMap.link([](float zoom, engine::Point point) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->MoveMapBelowCentre(zoom, point);
    });
    // Uses the view handed in rather than the current one, since a view still loading need not be
    // the one shown. The cast yields null for a null argument or for a node of another class, and
    // the call then does nothing.
    api.VAZPanZoomLayer.initLoadinPet.link([](engine::Node* view) {
        if (auto* world = dynamic_cast<VAZPanZoomLayer*>(view))
            world->initLoadinPet();
    });
    api.VAZPanZoomLayer.fnFirstProductionEnd.link([](engine::Node* view) {
        if (auto* world = dynamic_cast<VAZPanZoomLayer*>(view))
            world->fnFirstProductionEnd();
    });
    // --- first-production camera script ---
    api.VAZPanZoomLayer.fnFirstProductionStart.link([](bool withWhite) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->fnFirstProductionStart(withWhite);
    });
    // The focus moves glide on a curve and end the script there.
    api.VAZPanZoomLayer.fnFirstProdutionMoveMap.link([](float duration, engine::Point delta) {
        // The end-of-script method is passed as the callback of the move, so the same method runs
        // here as through the fnFirstProductionEnd link. Calling that link as well after this move
        // would run the end step twice.
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->fnFirstProdutionMoveMap(duration, delta, 2,
                                          engine::callfuncND_selector(&VAZPanZoomLayer::fnFirstProductionEnd), false);
    });
    // --- end of first-production camera script ---
    api.VAZPanZoomLayer.initPetSetting.link([](engine::Node* view) {
        if (auto* world = dynamic_cast<VAZPanZoomLayer*>(view))
            world->initPetSetting();
    });
    // The third argument is fixed to false, so callers of the link choose only the two dimensions.
    api.VAZPanZoomLayer.SetMapResize.link([](int width, int height) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->SetMapResize(width, height, false);
    });

    // --- attraction objects ---
    api.VAZPanZoomLayer.CheckCollisionAttObj.link([](engine::Node* pet, int mode) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->CheckCollisionAttObj(pet, mode);
    });
    // --- end of attraction objects ---

    // The shown cafe's map manager answers for the map layers.
    api.CSNGBaseMapMgr.getObjectCount.link([](int type, int subtype, int frame) {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        return shown ? shown->getObjectCount(type, subtype, frame) : 0;
    });
    api.CBaseMapInfo.getisExpand.link([] {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        CSNGBaseMapLayer* layer = shown ? shown->getMapLayer(0) : nullptr;
        // Any missing step, whether manager, layer 0 or its record, leads to the link's default,
        // which is true. Before the map is read, callers therefore see the cafe as expanded; a
        // caller that must tell the two cases apart can use the getMapInfo link, which returns no
        // value then.
        return layer && layer->getMapInfo() ? layer->getMapInfo()->getisExpand() != 0
                                            : worldApi().CBaseMapInfo.getisExpand.absent();
    });

    // The stock tick, the tile maths, the storage objects and the landmark grade of the shown cafe.
    api.VAZPanZoomLayer.tick_for_Stock.link([](bool on) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        if (!view)
            return;
        const auto tick = engine::schedule_selector(&VAZPanZoomLayer::tick_for_Stock);
        // Turning the tick on twice leaves the running one alone: with on true and the tick
        // already scheduled, the first test fails, the second fails too, and nothing changes.
        // Turning it off needs no such check here.
        if (on && !view->isScheduled(tick))
            view->schedule(tick);
        else if (!on)
            view->unschedule(tick);
    });
    api.VAZPanZoomLayer.getReDesign.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->getReDesign();
    });
    api.VAZPanZoomLayer.EndRedesignMode.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->EndRedesignMode();
    });
    api.VAZPanZoomLayer.getSystemObjInfo.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->getSystemObjInfo();
    });
    // Without a view the value is dropped, not kept for later, so a view shown afterwards starts
    // with its own flag.
    api.VAZPanZoomLayer.setSystemObjInfo.link([](bool on) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setSystemObjInfo(on);
    });
    // Without a view the default hands the tile back unchanged, so tile (3, 4) gives the point (3,
    // 4). The result is then still in tile units, not a view position.
    api.VAZPanZoomLayer.getLocationFromTilePos.link([](engine::Point tile) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view ? view->getLocationFromTilePos(tile) : worldApi().VAZPanZoomLayer.getLocationFromTilePos.absent(tile);
    });
    // Only kinds 2 and 3 are known here; any other kind, such as 1, gives false even when a map is
    // shown.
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
    // Without a world view (a map read but not shown yet) the shown map manager answers.
    api.VAZPanZoomLayer.getObjectAtPosition.link(
        [](engine::Point tile, int type, bool sameType, engine::Node* except) -> engine::Node* {
            // The view must also have its map manager, otherwise the shown manager is asked. Once
            // the view qualifies, its answer is final: a null result means nothing matched, and no
            // second search follows.
            if (VAZPanZoomLayer* view = VAZPanZoomLayer::current(); view && view->getMapMgr())
                return view->getObjectAtPosition(tile, type, sameType, except);
            CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
            return shown ? shown->getObjectAtPosition(tile, type, sameType, except) : nullptr;
        });
    // Follows the same order as the object lookup above, so both calls agree on which map they
    // search.
    api.VAZPanZoomLayer.getRugObjectAtPosition.link([](engine::Point tile, int exceptId) -> engine::Node* {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current(); view && view->getMapMgr())
            return view->getRugObjectAtPosition(tile, exceptId);
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        return shown ? shown->getRugObjectAtPosition(tile, exceptId) : nullptr;
    });
    api.VAZPanZoomLayer.getSelectObject.link([]() -> engine::Node* {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view ? view->getSelectObject() : nullptr;
    });
    api.VAZPanZoomLayer.getSelectOutObject.link([]() -> engine::Node* {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view ? view->getSelectOutObject() : nullptr;
    });
    // The menu board is an interior object of the shown cafe.
    api.CSNGBaseMapMgr.setMenu.link([] { cafeApi().CSNGCatInnerMenuObj.setting_MenuPage(true); });
    api.CSNGBaseMapMgr.CheckPossbleObject.link([](bool showText) {
        if (CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown())
            shown->CheckPossbleObject(showText);
    });
    // The object must already carry its new id when this is called, because the call passes no id
    // of its own.
    api.CSNGBaseMapMgr.setReObjectKey.link([](engine::Node* object) {
        if (CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown())
            shown->setReObjectKey(object);
    });
    api.CBaseMapInfo.getLandMarkGrade.link([] {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        CSNGBaseMapLayer* layer = shown ? shown->getMapLayer(0) : nullptr;
        CBaseMapInfo* info = layer ? layer->getMapInfo() : nullptr;
        // Each step to the record is checked before the next, so a missing manager, layer or
        // record gives grade 0. A caller cannot tell that from a stored grade of 0.
        return info ? static_cast<int>(info->getLandMarkGrade()) : 0;
    });

    // What the placing of interior objects asks of the shown view that it already answers.
    api.VAZPanZoomLayer.InsertZNode.link([](engine::Node* node, engine::Point tile, engine::Size size, bool fixedLow,
                                            uint8_t mirror, int kind, bool top) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->InsertZNode(node, tile, size, fixedLow, mirror, kind, top);
    });
    api.VAZPanZoomLayer.CheckChairCnt.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->CheckChairCnt();
    });
    api.VAZPanZoomLayer.SetPathFinderAll.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->SetPathFinderAll();
    });
    api.VAZPanZoomLayer.SetSelectObject.link([](engine::Node* object) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->SetSelectObject(object);
    });
    api.VAZPanZoomLayer.createSelectStroke.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->createSelectStroke();
    });
    // False covers both a missing view and a view that removed nothing, so callers should treat
    // the object as still placed unless the answer is true.
    api.VAZPanZoomLayer.DeleteObject.link([](engine::Node* object) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->DeleteObject(object);
    });
    // --- outside objects being placed ---
    api.VAZPanZoomLayer.DeleteOutObject.link([](engine::Node* object) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->DeleteOutObject(object);
    });
    api.VAZPanZoomLayer.AllPetStateChange.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->AllPetStateChange(true, 1);
    });
    // Sets only the hold flag and names no object. Picking is the separate SetSelectObject call,
    // so a caller wanting both has to make both calls.
    api.VAZPanZoomLayer.setSelectObjectHeld.link([](bool held) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setPlacementActive(held);
    });
    api.VAZPanZoomLayer.setSystemNavi.link([](int type, int subtype, CZQBaseSprite* arrow, int frame) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        // Takes the manager from the view itself and does not fall back to the shown manager,
        // unlike the tile lookups. A pointer is therefore placed only when a view with a map is on
        // screen.
        CSNGBaseMapMgr* map = view ? view->getMapMgr() : nullptr;
        return map && map->setSystemNavi(type, subtype, arrow, frame);
    });
    api.CSNGBaseMapMgr.AttrIconReset.link([](int petIndex) {
        if (CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown())
            shown->AttrIconReset(petIndex);
    });
    api.CBaseMapInfo.getMapInfo.link([]() -> std::optional<MapExpandInfo> {
        CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
        CSNGBaseMapLayer* layer = shown ? shown->getMapLayer(0) : nullptr;
        const CBaseMapInfo* info = layer ? layer->getMapInfo() : nullptr;
        // No value means there is no record to read, which keeps that case apart from a record
        // whose times are 0.
        if (!info)
            return std::nullopt;
        // The values are copied into a plain struct, so the caller holds no pointer into the
        // layer. The times are a snapshot and have to be asked for again to see later changes.
        MapExpandInfo out;
        out.serverTime = info->getServerTime();
        out.expansionTime = info->getExpansionTime();
        out.isExpand = info->getisExpand() != 0;
        return out;
    });
    api.VAZPanZoomLayer.OutObjectBuyResult.link([](int result) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->OutObjectBuyResult(result);
    });
    // The outside object's take-out answer commits the placement it was sent for.
    api.VAZPanZoomLayer.SetPutOutObjectPanLayer.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->SetPutOutObjectPanLayer();
    });
    api.CSNGBaseMapMgr.setReOutObjectKey.link([](engine::Node* object) {
        if (CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown())
            shown->setReOutObjectKey(object);
    });
    // --- end of outside objects being placed ---

    // --- edit and redesign modes ---
    api.VAZPanZoomLayer.setPutType.link([](uint8_t type) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setPutType(type);
    });
    api.VAZPanZoomLayer.setMapMode.link([](int mode) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setMapMode(mode);
    });
    api.VAZPanZoomLayer.getCurrent_MapMode.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view ? view->getCurrent_MapMode() : worldApi().VAZPanZoomLayer.getCurrent_MapMode.absent();
    });
    api.VAZPanZoomLayer.AllBuyObjs.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->AllBuyObjs();
    });
    // The cafe's placement answers hand over the placed object: the door rule.
    api.VAZPanZoomLayer.SetPutObjectPanLayer.link([](engine::Node* object) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->SetPutObjectPanLayer(object);
    });
    // The layers come from the shown manager, but the change is made by the cafe's object manager,
    // once for each layer. Nothing happens without a shown manager or when it has no layers.
    api.CSNGBaseMapMgr.SetMapLayerOpacity.link([](int opacity) {
        if (CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown())
            for (const auto& [index, layer] : shown->getLayers())
                cafeApi().CSNGCatInnerObjMgr.SetObjectAllOpacity(layer, opacity, /*keepType: none*/ 0);
    });
    // --- end of edit and redesign modes ---

    // --- taking objects out ---
    // The inventory and shop windows, the put commit's next copy and the cafe's placement answers.
    api.VAZPanZoomLayer.TakeOutInvenObject.link([](CSNGObjectInfo* record, uint8_t putType, bool continuePlacing) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->TakeOutInvenObject(record, putType, continuePlacing);
    });
    api.VAZPanZoomLayer.TakeOut_OutObject.link([](CSNGOutObjectInfo* record, uint8_t putType, bool flag) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->TakeOut_OutObject(record, putType, flag);
    });
    // A false answer can mean that no view was there to take the pet or that the view itself
    // refused it; the caller gets no further reason.
    api.VAZPanZoomLayer.CreatePet.link([](int kind, int mode, const std::string& looks) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->CreatePet(kind, mode, looks);
    });
    api.VAZPanZoomLayer.ChangeObjectLook.link([](CSNGObjectInfo* record, bool withLoadingBar) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->ChangeObjectLook(record, withLoadingBar);
    });
    api.VAZPanZoomLayer.ExtendObj_CheckItem.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->ExtendObj_CheckItem();
    });
    // --- end of taking objects out ---

    // --- bulk store or sale, look change ---
    api.VAZPanZoomLayer.ServerSend_SelectAllObjs_inInven.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->ServerSend_SelectAllObjs_inInven();
    });
    api.VAZPanZoomLayer.ServerSend_SelectAllObjs_Sell.link([] {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        return view && view->ServerSend_SelectAllObjs_Sell();
    });
    // Gives no result back, so the caller cannot learn from this call whether a look change was
    // pending or sent.
    api.VAZPanZoomLayer.change_incafe_chair_table.link([] {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->change_incafe_chair_table();
    });
    // --- end of bulk store or sale ---
}
