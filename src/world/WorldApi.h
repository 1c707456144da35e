#pragma once
// What other subsystems may call on the world view and the map layers (pan and zoom, tile maths,
// depth lists, map layers, path finder). Each call names the class and method that answer it and
// the absent default: what the game does before this subsystem holds state.
#include <cstdint>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"

class CSNGObjectInfo;
class CSNGOutObjectInfo;
class CZQBaseSprite;
namespace engine {
class Node;
}

// The record of map layer 0 of the own cafe, as far as the expansion countdown reads it.
struct MapExpandInfo {
    uint32_t serverTime = 0;        // getServerTime: the server second the record was read at
    uint32_t expansionTime = 0;     // getExpansionTime: the server second the expansion started
    bool isExpand = false;          // getisExpand: an expansion is done
    bool expansionBlocked = false;  // the map's expansion-blocked state: no countdown is set
};

struct WorldApi : engine::LinkTable {
    WorldApi() : LinkTable("world") {}

    // VAZPanZoomLayer: the shown world view (the last one that entered the running scene).
    struct VAZPanZoomLayerLinks : engine::LinkGroup {
        // The shown world view as a node. Absent: null, no world view.
        engine::Link<engine::Node*()> current{this, "current"};
        // The shown cafe's size in tiles. Absent: 0 x 0.
        engine::Link<engine::Size()> getCurMapSize{this, "getCurMapSize"};
        // The view is drawing an object outline into a texture. Absent: false.
        engine::Link<bool()> getbObjectStroking{this, "getbObjectStroking"};
        // Locks the view's own touch handling (a list took the touch). Absent: nothing happens.
        engine::Link<void(bool locked)> setInputLock{this, "setInputLock"};
        // The server's new cafe size in tiles. Absent: nothing happens.
        engine::Link<void(int width, int height)> SetMapResize{this, "SetMapResize"};
        // Shows or hides the own cafe's expansion marker by the player's level and the map size.
        // Absent: nothing happens.
        engine::Link<void()> ExtendObj_CheckItem{this, "ExtendObj_CheckItem"};
        // The pets' loading step of a world view (the map is built, then the pets read), then
        // the cafe's first view once its pets stand. Absent: nothing happens.
        engine::Link<void(engine::Node* view)> initLoadinPet{this, "initLoadinPet"};
        engine::Link<void(engine::Node* view)> initPetSetting{this, "initPetSetting"};
        // A pet checked against the attraction objects under it (mode 1 a drop, 2 the end of a
        // play); true when one takes it over; not built. Absent: false, none does.
        engine::Link<bool(engine::Node* pet, int mode)> CheckCollisionAttObj{this, "CheckCollisionAttObj"};
        // The end of the first zoom-in of a view: touches on again, the HUD shown. Absent:
        // nothing happens.
        engine::Link<void(engine::Node* view)> fnFirstProductionEnd{this, "fnFirstProductionEnd"};
        // Schedules (true) or unschedules the stock tick of the shown view. Absent: nothing.
        engine::Link<void(bool on)> tick_for_Stock{this, "tick_for_Stock"};
        // The first-production camera move by a delta: a curve to the delta, then the script's
        // end. Absent: nothing happens.
        engine::Link<void(float duration, engine::Point delta)> fnFirstProdutionMoveMap{this, "fnFirstProdutionMoveMap"};
        // (called by CSNGAttendanceResultWnd when it closes) The day's first-entry camera script
        // of the shown view, from a white screen when asked. Absent: nothing happens.
        engine::Link<void(bool withWhite)> fnFirstProductionStart{this, "fnFirstProductionStart"};
        // Pets and guests come back from the redesign state (true, 1), as after an expansion or an
        // object stored from the map. Absent: nothing happens.
        engine::Link<void()> AllPetStateChange{this, "AllPetStateChange"};
        // The view position of a tile of the shown cafe. Absent: the tile itself.
        engine::Link<engine::Point(engine::Point tile)> getLocationFromTilePos{this, "getLocationFromTilePos",
                                                                                [](engine::Point tile) { return tile; }};
        // The view's map mode (3 and 4 redesign); not wired to the path finder yet. Absent: 0.
        engine::Link<int()> getCurrent_MapMode{this, "getCurrent_MapMode"};
        // The redesign flag (edit mode, or an object picked up). Absent: false.
        engine::Link<bool()> getReDesign{this, "getReDesign"};
        // (called by CZQWndControler when it hides every window) Ends edit mode. Absent: nothing
        // happens.
        engine::Link<void()> EndRedesignMode{this, "EndRedesignMode"};
        // The object information flag the order taps toggle. Absent: false, and setting it does
        // nothing.
        engine::Link<bool()> getSystemObjInfo{this, "getSystemObjInfo"};
        engine::Link<void(bool on)> setSystemObjInfo{this, "setSystemObjInfo"};
        // The interior object anchored on a tile of the layer holding it: type 0 any, else that
        // type (sameType) or any other, never `except`. Absent: null.
        engine::Link<engine::Node*(engine::Point tile, int type, bool sameType, engine::Node* except)>
            getObjectAtPosition{this, "getObjectAtPosition"};
        // The rug whose footprint covers the tile, other than the one with that id. Absent: null.
        engine::Link<engine::Node*(engine::Point tile, int exceptId)> getRugObjectAtPosition{this, "getRugObjectAtPosition"};
        // The object picked for moving in edit mode. Absent: null.
        engine::Link<engine::Node*()> getSelectObject{this, "getSelectObject"};
        // Puts a pointer sprite (the caller's, autoreleased) on the system object of that kind and
        // frame; true when placed. Absent: false, the pointer is dropped.
        engine::Link<bool(int type, int subtype, CZQBaseSprite* pointer, int frame)> setSystemNavi{this, "setSystemNavi"};
        // The outside object picked for moving or placing. Absent: null.
        engine::Link<engine::Node*()> getSelectOutObject{this, "getSelectOutObject"};
        // Zooms to a scale and moves so that the map point lies 130 points below the screen
        // centre. Absent: the view stays.
        engine::Link<void(float zoom, engine::Point point)> MoveMap{this, "MoveMap"};
        // After the picked object changed its look: the selection outline, when one is shown, is
        // drawn again and tinted by whether the object may stand where it is. Absent:
        // the old outline stays.
        engine::Link<void()> createSelectStroke{this, "createSelectStroke"};
        // Placing in edit mode. Removes the object from its layer's manager and the view; false
        // (nothing removed) without an object. Absent: false, the object stays.
        engine::Link<bool(engine::Node* object)> DeleteObject{this, "DeleteObject"};
        // Takes the object as placed on the map. Absent: nothing happens.
        engine::Link<void(engine::Node* object)> SetPutObjectPanLayer{this, "SetPutObjectPanLayer"};
        // Enters a node in the depth list once. Absent: the node is not depth sorted.
        engine::Link<void(engine::Node* node, engine::Point tile, engine::Size size, bool fixedLow, uint8_t mirror,
                          int kind, bool top)>
            InsertZNode{this, "InsertZNode"};
        // The edit-mode put type and map mode. Absent: nothing happens.
        engine::Link<void(uint8_t type)> setPutType{this, "setPutType"};
        engine::Link<void(int mode)> setMapMode{this, "setMapMode"};
        // Picks the object for moving, and holds the pick (placementActive) as a take-out from the
        // inventory does. Absent: nothing is picked.
        engine::Link<void(engine::Node* object)> SetSelectObject{this, "SetSelectObject"};
        engine::Link<void(bool held)> setSelectObjectHeld{this, "setSelectObjectHeld"};
        // Takes the next copy of an inventory item out for placing. Absent: nothing comes out.
        engine::Link<void(CSNGObjectInfo* record, uint8_t putType, bool held)> TakeOutInvenObject{
            this, "TakeOutInvenObject"};
        // Takes an outside record out of the inventory or a shop for placing (the flag is not
        // read). Absent: nothing comes out.
        engine::Link<void(CSNGOutObjectInfo* record, uint8_t putType, bool flag)> TakeOut_OutObject{
            this, "TakeOut_OutObject"};
        // A new pet of the kind on the map to be carried (mode 0 new, 1 from the inventory, 2 from a
        // collection or social view). Absent: false, no pet comes.
        engine::Link<bool(int kind, int mode, const std::string& looks)> CreatePet{this, "CreatePet"};
        // The placed object of the record's kind makes way for the record's look, sent at once or
        // after the server-wait gauge. Absent: nothing changes.
        engine::Link<void(CSNGObjectInfo* record, bool withLoadingBar)> ChangeObjectLook{this, "ChangeObjectLook"};
        // Lays a bought floor or wall piece over the whole map. Absent: nothing changes.
        engine::Link<void()> AllBuyObjs{this, "AllBuyObjs"};
        // The cafe lacks chairs for another table. Absent: false.
        engine::Link<bool()> CheckChairCnt{this, "CheckChairCnt"};
        // Rebuilds the path grid. Absent: nothing happens.
        engine::Link<void()> SetPathFinderAll{this, "SetPathFinderAll"};
        // Takes an outside object off the map; false without an object. Absent: false, the
        // object stays.
        engine::Link<bool(engine::Node* object)> DeleteOutObject{this, "DeleteOutObject"};
        // Ends a placement command of the picked outside object with the server's result.
        // Absent: nothing happens.
        engine::Link<void(int result)> OutObjectBuyResult{this, "OutObjectBuyResult"};
        // Commits the placement of the picked outside object. Absent: nothing happens.
        engine::Link<void()> SetPutOutObjectPanLayer{this, "SetPutOutObjectPanLayer"};
        // --- bulk store or sale, look change ---
        // The confirm-items window stores, or sells, the multi-selection in one request; false
        // when the server did not take it (the selection is cleared). Absent: false, nothing sent.
        engine::Link<bool()> ServerSend_SelectAllObjs_inInven{this, "ServerSend_SelectAllObjs_inInven"};
        engine::Link<bool()> ServerSend_SelectAllObjs_Sell{this, "ServerSend_SelectAllObjs_Sell"};
        // Sends the pending look change of a chair, table or landmark piece. Absent: nothing is
        // sent, the old look stays.
        engine::Link<void()> change_incafe_chair_table{this, "change_incafe_chair_table"};
        // --- end of bulk store or sale ---
    } VAZPanZoomLayer{{this, "VAZPanZoomLayer"}};

    // CSNGBaseMapMgr: the map layers of the shown cafe.
    struct CSNGBaseMapMgrLinks : engine::LinkGroup {
        // The pet toys paid with ribbons refresh after a pet left the map; not built. Absent:
        // nothing happens.
        engine::Link<void()> setRibbonPetToy{this, "setRibbonPetToy"};
        // Objects of (type, subtype, frame) placed in the shown cafe. Absent: 0.
        engine::Link<int(int type, int subtype, int frame)> getObjectCount{this, "getObjectCount"};
        // Every layer re-checks which chairs, counters and tables guests can use (chairs first,
        // tables last), showing the refusal texts when asked. Absent: nothing happens.
        engine::Link<void(bool showText)> CheckPossbleObject{this, "CheckPossbleObject"};
        // Files the object again under its current id on the layer that holds it. Absent: nothing.
        engine::Link<void(engine::Node* object)> setReObjectKey{this, "setReObjectKey"};
        // Files an outside object again under its current id on every layer. Absent: nothing.
        engine::Link<void(engine::Node* object)> setReOutObjectKey{this, "setReOutObjectKey"};
        // The fridge (kind 2) or snack booth (kind 3) stands on the shown map. Absent: false.
        engine::Link<bool(int kind)> hasStorageObject{this, "hasStorageObject"};
        // Refreshes the map menu. Absent: nothing happens.
        engine::Link<void()> setMenu{this, "setMenu"};
        // Every map layer's opacity. Absent: nothing happens.
        engine::Link<void(int opacity)> SetMapLayerOpacity{this, "SetMapLayerOpacity"};
        // Every layer resets the attraction icons tied to that pet record index. Absent: nothing
        // happens.
        engine::Link<void(int petIndex)> AttrIconReset{this, "AttrIconReset"};
    } CSNGBaseMapMgr{{this, "CSNGBaseMapMgr"}};

    // CBaseMapInfo: one map layer of the shown cafe.
    struct CBaseMapInfoLinks : engine::LinkGroup {
        // Map layer 0 of the shown cafe is expanded. Absent: true.
        engine::Link<bool()> getisExpand{this, "getisExpand", [] { return true; }};
        // The expansion record of map layer 0 of the shown cafe. Absent: none, no such layer.
        engine::Link<std::optional<MapExpandInfo>()> getMapInfo{this, "getMapInfo"};
        // The landmark grade of the shown cafe's layer 0. Absent: 0.
        engine::Link<int()> getLandMarkGrade{this, "getLandMarkGrade"};
    } CBaseMapInfo{{this, "CBaseMapInfo"}};
};

WorldApi& worldApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installWorldApi();
