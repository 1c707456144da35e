// Tile maths and the world view's tap handlers.
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/TMXLayer.h"
#include "engine/render/TMXTiledMap.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"
#include "cafe/CafeApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "quests/QuestsApi.h"

using engine::Point;

namespace {

// The tile layer every geometry question reads.
constexpr const char* kTileLayerName = "Layer 0";

// Children a loading object carries while its server-wait gauge runs; a tap on it does nothing.
constexpr int kGaugeTags[] = {101, 102, 103};
// A child of a pet that marks it as the running scenario's target.
constexpr int kPetScenarioMarkerTag = 1;

// Counts as running only when all three tags are there; with one missing the tap goes through.
bool hasGauge(const engine::Node* node)
{
    for (int tag : kGaugeTags)
        if (!node->getChildByTag(tag))
            return false;
    return true;
}

// Machines whose product icons take taps, in the order they are asked.
struct MachineKind {
    int type;
    int subtype;
};
constexpr MachineKind kProductMachines[] = {
    {6, 1},  {8, 1},  {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 1},
    {34, 1}, {35, 1}, {36, 1}, {37, 2}, {38, 2}, {47, 1}, {48, 1},
};

} // namespace

void VAZPanZoomLayer::setTileMap(engine::TMXTiledMap* map)
{
    // The old map leaves the view before its pointer is overwritten. A null map stops after that:
    // the view then has no tile geometry, and the conversions below return (0, 0).
    if (m_mapTmx)
        engine::Node::removeChild(m_mapTmx.get(), true);
    m_mapTmx = map;
    if (!map)
        return;
    map->setPosition(kMapOrigin);
    addChild(map, 2);
    m_mapOffset = -kMapOrigin;
}

Point VAZPanZoomLayer::getLocationFromTilePos(Point tile, bool flag) const
{
    (void)flag;
    if (!m_mapTmx)
        return {};
    const engine::TMXLayer* layer = m_mapTmx->layerNamed(kTileLayerName);
    if (!layer)
        return {};
    const engine::Size t = m_mapTmx->getTileSize();
    const engine::Size l = layer->getLayerSize();
    // One step in x moves half a tile right and half a tile down, one step in y half a tile left
    // and down. With 100 by 50 tiles and a 10 by 10 layer, tile (0, 0) gives px 450 and py 450,
    // and (1, 0) gives 500 and 425.
    const float px = t.width / 2 * (l.width + tile.x - tile.y - 1);
    const float py = t.height / 2 * (2 * l.height - tile.x - tile.y - 2);
    // The bottom corner of the tile's diamond.
    return {px + t.width / 2 - m_mapOffset.x, py - m_mapOffset.y};
}

namespace {

// The inverse isometric transform about the fixed reference point, before flooring.
Point inverseTile(const engine::Size& t, Point point)
{
    // With 100 by 50 tiles, a point 50 right of the reference and 25 below it has u -50 and v 25,
    // which gives (1, 0): one step along x.
    const float u = VAZPanZoomLayer::kTileReference.x - point.x;
    const float v = VAZPanZoomLayer::kTileReference.y - point.y;
    return {v / t.height - u / t.width, v / t.height + u / t.width};
}

bool hasTileSize(const engine::TMXTiledMap* map)
{
    if (!map)
        return false;
    const engine::Size t = map->getTileSize();
    return t.width > 0 && t.height > 0;
}

} // namespace

Point VAZPanZoomLayer::getTilePosFromLocation(Point point, bool flag) const
{
    (void)flag;
    // Without a tile geometry there is nothing to divide by.
    if (!hasTileSize(m_mapTmx.get()))
        return {};
    const Point ab = inverseTile(m_mapTmx->getTileSize(), point);
    // The floor keeps negative tiles right: -0.3 goes to -1, where a cast would give 0. Both axes
    // are then lowered by one, which GetTouchedTile does not do: 5.4 and 7.9 become (4, 6) here
    // and (5, 7) there.
    return {std::floor(ab.x) - 1, std::floor(ab.y) - 1};
}

Point VAZPanZoomLayer::GetTouchedTile(engine::Touch* touch)
{
    const Point inLayer = toLayer(touch->getLocation());
    // Stored before the geometry check, since the tap handlers read this position back after
    // SetSelectMapLayer even when no tile could be worked out.
    settouchPositionInLayer(inLayer);
    if (!hasTileSize(m_mapTmx.get()))
        return {};
    const Point ab = inverseTile(m_mapTmx->getTileSize(), inLayer);
    return {std::floor(ab.x), std::floor(ab.y)};
}

int VAZPanZoomLayer::getPanzoomZorder(Point tile) const
{
    // For whole tiles the result is x + 3: tile (5, 7) gives 5 + 3 + 1 - 1 = 8. The y counts only
    // when the sum is -1, where d is 0: (0, -1) gives 2.
    const int s = static_cast<int>(tile.x + tile.y);
    const int n = s + 1;
    // (n(n+1)/2 - s(s+1)/2) / n is 1 for every n but 0.
    const int d = n == 0 ? 0 : 1;
    return static_cast<int>(tile.x + 3 + static_cast<float>(d)) - 1;
}

void VAZPanZoomLayer::SetSelectMapLayer(engine::Touch* touch)
{
    const Point tile = GetTouchedTile(touch);
    CSNGBaseMapLayer* layer = m_mapMgr ? m_mapMgr->getChoiceMapLayer(tile) : nullptr;
    m_touchedMapLayer = layer ? layer : m_mainMapLayer;
}

void VAZPanZoomLayer::SetMapOpacity(int value)
{
    (void)value;
    int opacity = -1;
    // The opacity comes from the view's modes, not from the argument. Redesign restores 255 in
    // inside mode 3 and leaves the guests alone; otherwise outside mode 0 gives 255, mode 1 gives
    // 75, and other modes change nothing.
    if (m_reDesign) {
        if (m_insideMapMode == 3)
            worldApi().CSNGBaseMapMgr.SetMapLayerOpacity(255);
        return;
    }
    if (m_outsideMapMode == 0)
        opacity = 255;
    else if (m_outsideMapMode == 1)
        opacity = 75;
    if (opacity < 0)
        return;
    worldApi().CSNGBaseMapMgr.SetMapLayerOpacity(opacity);
    guestsApi().CZQGuestMgr.setGuestOpacity(opacity);
}

bool VAZPanZoomLayer::SetSelectTouchPetIcon(engine::Touch* touch)
{
    // A locked view answers true here and in SetSelectTouchEndedPet, while the object and guest
    // handlers answer false.
    if (m_inputLock)
        return m_inputLock;
    SetSelectMapLayer(touch);
    return petsApi().CZQPetMgr.getSearchPetIconAtTouch(gettouchPositionInLayer());
}

bool VAZPanZoomLayer::SetSelectTouchEndedPet(engine::Touch* touch)
{
    if (m_inputLock)
        return m_inputLock;
    SetSelectMapLayer(touch);
    // Index 0 means that no pet is waiting for this tap. Any other index is used up by it: it is
    // cleared below even in redesign or when the pet is gone.
    if (m_touchedPetIndex == 0)
        return false;
    if (!m_reDesign) {
        engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(m_touchedPetIndex);
        if (pet) {
            petsApi().CZQPet.IsTouchedEvent(pet);
            if (m_petInfoShown) {
                m_petInfoShown = false;
            } else {
                hudApi().CZQWndControler.ChangeStatePetinfoWnd(pet, touch->getLocation());
                m_petInfoShown = true;
            }
            if (engine::Node* marker = pet->getChildByTag(kPetScenarioMarkerTag))
                questsApi().CSNGNew_QuestMgr.setNextScenario(marker);
        } else {
            m_petInfoShown = false;
        }
    }
    m_touchedPetIndex = 0;
    return true;
}

bool VAZPanZoomLayer::SetSelectTouchMovedPet()
{
    engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(m_touchedPetIndex);
    return pet && petsApi().CZQPet.getPickup(pet);
}

bool VAZPanZoomLayer::SetSelectTouchEndedObject(engine::Touch* touch)
{
    if (m_inputLock || m_reDesign || hudApi().CZQWndControler.getPutObjectWnd() || m_iconTouched)
        return false;
    // Must run before the position is read, because GetTouchedTile inside it stores that position.
    // The order of the questions then decides overlaps: cafe objects, product icons, outside
    // objects. A tap that meets nothing still returns true.
    SetSelectMapLayer(touch);
    const Point point = gettouchPositionInLayer();

    if (engine::Node* object = cafeApi().CSNGCatInnerObjMgr.getChoiceObject(point)) {
        if (hasGauge(object))
            return true;
        // The object's own tap advances the quest of the arrow it followed, once.
        if (!cafeApi().CSNGCatInnerObj.IsTouchedEvent(object, point))
            setSystemObjInfo(false);
        return true;
    }
    if (Check_ProductTouch(point))
        return true;
    if (engine::Node* outside = outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj(point)) {
        if (hasGauge(outside))
            return true;
        if (!outsideApi().CSNGCatOutObj.IsTouchedEvent(outside, point))
            setSystemObjInfo(false);
        return true;
    }
    setSystemObjInfo(false);
    return true;
}

bool VAZPanZoomLayer::SetSelectTouchEndedNPC(engine::Touch* touch)
{
    if (m_inputLock || m_reDesign || hudApi().CZQWndControler.getPutObjectWnd() || m_iconTouched)
        return false;
    SetSelectMapLayer(touch);
    const Point point = gettouchPositionInLayer();
    if (guestsApi().CZQGuestMgr.getSearchGuestAtTouch(point))
        return true;
    return guestsApi().CZQGuestMgr.isAvataTouch(point);
}

bool VAZPanZoomLayer::Check_ProductTouch(Point point)
{
    // The first kind whose icon takes the tap ends the search. A kind for which getObject finds no
    // machine is skipped.
    for (const MachineKind& m : kProductMachines)
        if (engine::Node* machine = cafeApi().CSNGCatInnerObjMgr.getObject(m.type, m.subtype, 0);
            machine && Serch_ProductTouch(machine, point))
            return true;
    return false;
}

int VAZPanZoomLayer::Serch_ProductTouch(engine::Node* machine, Point point)
{
    return machine ? cafeApi().CSNGCatInnerObj.fnProductIconTouch(machine, point) : 0;
}
