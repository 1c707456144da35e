#pragma once
// What the map layers and the path finder ask of subsystems built above or beside them: the
// per-layer interior and outside object managers, the expansion construction site, the settings
// window's kept login texts and the world view's tile maths. Each owner fills its entries when it
// lands; an empty entry is skipped as if the object did not exist.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "world/MapObjectView.h"

class KeptLoginAnswers;

namespace engine {
class Node;
}

class MapLinks {
public:
    static MapLinks& instance();

    // CSNGOptionWnd's kept login answers (the map, object, outside-object, wall and landmark
    // texts). Unlinked: none kept, the layers start without object sources.
    std::function<KeptLoginAnswers*()> keptAnswers;

    // Per-layer interior object manager (CSNGCatInnerObjMgr) of the layer with that Index.
    // ReadSeverScriptInfo_Light: the wall list text; ReadSeverScriptInfo: the interior object
    // list text; ReadServerScriptInfo_Landmark: the landmark plots text.
    std::function<void(int layer, const std::string& text)> innerReadLightList;
    std::function<void(int layer, const std::string& text)> innerReadObjectList;
    std::function<void(int layer, const std::string& text)> innerReadLandmarks;
    // The manager's dictionary in key order. Unlinked: no objects.
    std::function<std::vector<MapObjectView>(int layer)> innerObjects;
    // Removes the object filed under `id` and detaches it from its parent.
    std::function<void(int layer, int id)> innerDeleteObject;
    // Drops the layer's manager (the layer is destroyed).
    std::function<void(int layer)> innerRelease;

    // Per-layer outside object manager (CSNGCatOutObjMgr): ReadSeverScriptInfo and its dictionary.
    std::function<void(int layer, const std::string& text)> outReadObjectList;
    std::function<std::vector<MapObjectView>(int layer)> outObjects;
    std::function<void(int layer)> outRelease;

    // VAZCatInnerConstruction of a map expansion: fnCreate(flag) builds and places a site,
    // fnSetPosition(flag) places it again, fnRemoveChild() fades it out; fnBallonEffeft plays the
    // gather effect (CSNGCatInnerObj). flag is true for the strip that grows the width.
    std::function<engine::Node*(bool flag)> constructionCreate;
    std::function<void(engine::Node* site, bool flag)> constructionSetPosition;
    std::function<void(engine::Node* site)> constructionRemove;
    std::function<void(engine::Node* site)> constructionBalloonEffect;

    // VAZPanZoomLayer::getLocationFromTilePos of the shown cafe. Unlinked: the tile itself.
    std::function<engine::Point(engine::Point tile)> locationFromTilePos;
    // VAZPanZoomLayer::getCurrent_MapMode is a redesign mode (3 or 4). Unlinked: false.
    std::function<bool()> isRedesignMode;
    // The shown world view, parent of the outside-grid overlay. Unlinked: no overlay.
    std::function<engine::Node*()> worldView;

    // Drops every link.
    void reset() { *this = MapLinks(); }
};
