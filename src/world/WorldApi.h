#pragma once
// What other subsystems may call on the world view and the map layers (pan and zoom, tile maths,
// depth lists, map layers, path finder). Each call names the class and method that answer it and
// the absent default: what the game does before this subsystem holds state.
#include <cstdint>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"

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
        // Re-checks the expansion objects against storage; not built. Absent: nothing happens.
        engine::Link<void()> ExtendObj_CheckItem{this, "ExtendObj_CheckItem"};
        // The pets of a world view being loaded, then their settings; not built. Absent: nothing
        // happens.
        engine::Link<void(engine::Node* view)> initLoadinPet{this, "initLoadinPet"};
        engine::Link<void(engine::Node* view)> initPetSetting{this, "initPetSetting"};
        // The end of the first zoom-in of a view; not built. Absent: nothing happens.
        engine::Link<void(engine::Node* view)> fnFirstProductionEnd{this, "fnFirstProductionEnd"};
        // Schedules (true) or unschedules the stock tick of the shown view. Absent: nothing.
        engine::Link<void(bool on)> tick_for_Stock{this, "tick_for_Stock"};
        // The first-production camera move by a delta. Absent: nothing happens.
        engine::Link<void(float duration, engine::Point delta)> fnFirstProdutionMoveMap{this, "fnFirstProdutionMoveMap"};
        // Every pet changes its state after an expansion. Absent: nothing happens.
        engine::Link<void()> AllPetStateChange{this, "AllPetStateChange"};
        // The view position of a tile of the shown cafe. Absent: the tile itself.
        engine::Link<engine::Point(engine::Point tile)> getLocationFromTilePos{this, "getLocationFromTilePos",
                                                                                [](engine::Point tile) { return tile; }};
        // The view's map mode (3 and 4 redesign); not wired to the path finder yet. Absent: 0.
        engine::Link<int()> getCurrent_MapMode{this, "getCurrent_MapMode"};
    } VAZPanZoomLayer{{this, "VAZPanZoomLayer"}};

    // CSNGBaseMapMgr: the map layers of the shown cafe.
    struct CSNGBaseMapMgrLinks : engine::LinkGroup {
        // Objects of (type, subtype, frame) placed in the shown cafe. Absent: 0.
        engine::Link<int(int type, int subtype, int frame)> getObjectCount{this, "getObjectCount"};
        // Marks which placed objects are possible; not built. Absent: nothing happens.
        engine::Link<void(bool flag)> CheckPossbleObject{this, "CheckPossbleObject"};
        // The fridge (kind 2) or snack booth (kind 3) stands on the shown map. Absent: false.
        engine::Link<bool(int kind)> hasStorageObject{this, "hasStorageObject"};
        // Refreshes the map menu. Absent: nothing happens.
        engine::Link<void()> setMenu{this, "setMenu"};
        // Every map layer's opacity. Absent: nothing happens.
        engine::Link<void(int opacity)> SetMapLayerOpacity{this, "SetMapLayerOpacity"};
    } CSNGBaseMapMgr{{this, "CSNGBaseMapMgr"}};

    // CBaseMapInfo: one map layer of the shown cafe.
    struct CBaseMapInfoLinks : engine::LinkGroup {
        // Map layer 0 of the shown cafe is expanded. Absent: true.
        engine::Link<bool()> getisExpand{this, "getisExpand", [] { return true; }};
        // The expansion record of map layer 0 of the own cafe; not wired to the game layer's
        // countdown yet. Absent: none, no such layer.
        engine::Link<std::optional<MapExpandInfo>()> getMapInfo{this, "getMapInfo"};
        // The landmark grade of the shown cafe's layer 0. Absent: 0.
        engine::Link<int()> getLandMarkGrade{this, "getLandMarkGrade"};
    } CBaseMapInfo{{this, "CBaseMapInfo"}};
};

WorldApi& worldApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installWorldApi();
