// The fixed system objects around the cafe (negative ids), made once after the layer's objects
// are loaded, and their pixel fine tuning.
#include <array>

#include "cafe/CSNGCatInnerObjMgr.h"
#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "shop/ShopApi.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// One row of the fixed set. The trailing fields have defaults, so most rows give only id, type,
// subtype and tile. The hidden and reorder flags matter only when the object is created here, the
// registered ones only when it already exists.
struct Fixed {
    int id, type, subtype;
    engine::Point tile;
    uint8_t mirror = 0;
    bool hidden = false;              // hidden after creation
    bool reorderOnCreate = false;     // depth entry moved to the tile right after creation
    bool registeredElsewhere = false; // an existing object is moved to `registeredTile`
    engine::Point registeredTile{};
};

// The size must match the rows: one too many does not compile, while one too few leaves an entry
// with id 0. Object -1012 shows the two places: it is created at (3, -12), but moved to (-3, -10)
// if it already exists.
const std::array<Fixed, 20> kFixed{{
    {-1001, 42, 3, {-32, -24}, 0, true, false, true, {-32, 24}},
    {-1002, 42, 4, {5, -30}},
    {-1003, 42, 1, {-8, 11}},
    {-1004, 43, 1, {-12, 16}},
    {-1005, 42, 5, {4, -46}, 0, false, true},
    {-1006, 42, 7, {24, 65}, 0, false, true},
    {-1007, 42, 2, {-17, -4}, 0, false, true},
    {-1008, 45, 1, {-11, -8}, 1, true, true},
    {-1009, 42, 9, {-9, -2}, 0, false, true},
    {-1010, 42, 8, {-8, -6}, 0, false, true},
    {-1011, 42, 10, {34, -1}, 0, false, true},
    {-1012, 42, 11, {3, -12}, 0, false, true, true, {-3, -10}},
    {-1013, 42, 12, {-8, -12}},
    {-1015, 56, 1, {45, -39}, 0, false, true},
    {-1016, 42, 13, {18, -30}},
    // The delivery event object beside the event hall.
    {-1025, 42, 14, {-8, 1}},
    {-1026, 42, 15, {-8, 5}},
    {-1033, 42, 16, {57, -28}},
    {-1043, 42, 6, {9, 75}},
    {-1044, 81, 1, {10, 2}},
}};

constexpr int kBusStop = -1007;
constexpr int kExtension = -1011;
constexpr int kScaledBuilding = -1013;
constexpr int kFirstBillboard = -1017;
constexpr int kBillboards = 8;
constexpr int kTypeBillboard = 70;
constexpr int kTypeSnackBooth = 7;
constexpr int kBusStopZ = 150;
constexpr int kMarkerZ = 1000000;

// A shift added to the object's current position, not a position of its own. Ids that are not in
// the cafe are skipped.
struct Tuning {
    int id;
    float dx, dy;
};
constexpr std::array<Tuning, 12> kTuning{{{-1005, 12, -11},
                                          {-1002, 22, -3},
                                          {-1006, -9, 0},
                                          {-1016, 14, 8},
                                          {-1012, 16, -5},
                                          {-1028, 15, -15},
                                          {-1027, -20, -22},
                                          {-1029, -20, 10},
                                          {-1030, -24, 7},
                                          {-1031, 19, -11},
                                          {-1032, 19, -11},
                                          {-1043, -40, 0}}};

void reorder(CSNGCatInnerObj* object, engine::Point tile)
{
    // Without a current view there is no depth entry to move. The object's record is not changed
    // here; callers set its map position themselves.
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->ReorderZNode(object, tile, 0);
}

// The twinkle or exclamation marker over an object; left out when its script does not load.
engine::RefPtr<CZQBaseSprite> marker(CSNGCatInnerObj* object, const char* script, engine::Point at, float aniScale)
{
    CZQBaseSprite* sprite = CZQBaseSprite::create(script);
    if (!sprite)
        return {};
    // A scale of 0 leaves the sprite's own animation scale alone, as for the extension marker.
    if (aniScale > 0)
        sprite->setAniScale(aniScale);
    if (AnimateEx* animation = sprite->getAnimation())
        sprite->runAction(engine::RepeatForever::create(animation));
    sprite->setPosition(at);
    // The marker starts hidden; setExtend_Show and setTourBusIcon_Show bring it up.
    sprite->setVisible(false);
    object->addChild(sprite, kMarkerZ);
    return engine::RefPtr<CZQBaseSprite>(sprite);
}

} // namespace

bool CSNGCatInnerObjMgr::makeFixed(int id, int type, int subtype, engine::Point tile, uint8_t mirror)
{
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    info->release();
    // The record's id is unsigned, so -1001 is stored as 4294966295 and turns back into -1001 when
    // cast to int.
    info->setObjsId(static_cast<uint32_t>(id));
    info->setObjType(type);
    info->setObjSubType(subtype);
    info->setMapPos(tile);
    info->setMirror(mirror);
    return CreateObject(info.get());
}

// An object already present under its id is only moved; the others are created. This must follow
// the loading of the layer's objects, or the loaded ones would not be found.
void CSNGCatInnerObjMgr::CreateOutMapObjs()
{
    for (const Fixed& f : kFixed) {
        CSNGCatInnerObj* object = getInnerObj_atId(f.id);
        if (!object) {
            // A row that cannot be made is skipped, and the rest of the set still gets created.
            if (!makeFixed(f.id, f.type, f.subtype, f.tile, f.mirror) || !(object = getInnerObj_atId(f.id)))
                continue;
            if (f.hidden)
                object->setVisible(false);
            if (f.reorderOnCreate)
                reorder(object, f.tile);
            if (f.id == kBusStop) {
                object->setZOrder(kBusStopZ);
                // A marker left from an earlier bus stop is taken off its parent before the new
                // one replaces it.
                if (m_tourBusMarker)
                    m_tourBusMarker->removeFromParent();
                m_tourBusMarker = marker(object, "exclam_bus.spr", {285, 255}, 1.7f);
            } else if (f.id == kExtension) {
                if (m_extendMarker)
                    m_extendMarker->removeFromParent();
                m_extendMarker =
                    marker(object, "twinkle_extendobj_a.spr", {object->getContentSize().width * 0.5f, -20}, 0);
            }
        } else {
            const engine::Point tile = f.registeredElsewhere ? f.registeredTile : f.tile;
            object->getObjInfo()->setMapPos(tile);
            reorder(object, tile);
        }
        // Runs for a new and a found bus stop alike, and after any move, because the path finder
        // gets the position from the record.
        if (f.id == kBusStop) {
            const CSNGObjectInfo* info = object->getObjInfo();
            const ObjData* row = object->getObjData();
            CZQPathFinder::getInstance()->setMapDisAble_OutMap(static_cast<int>(info->getMapPos().x),
                                                               static_cast<int>(info->getMapPos().y), row->getWorkspaceX(),
                                                               row->getWorkspaceY(), info->getMirror(), 1, 0);
        }
        // The scale is set, not multiplied, so a second run leaves it at 1.2.
        if (f.id == kScaledBuilding)
            object->setScale(1.2f);
    }

    // The billboards stand in a column beside a cafe wider than ten tiles.
    const engine::Size map = worldApi().VAZPanZoomLayer.getCurMapSize();
    // This is the same rule as billboardColumn, which moves the billboards when the cafe grows;
    // the two must stay in step.
    int column = static_cast<int>(map.width) + 7;
    const bool room = VAZPanZoomLayer::current() && column > 17;
    if (column > 34)
        column = 38;
    for (int k = 0; k < kBillboards; ++k) {
        // Ids run downwards from -1017 to -1024.
        const int id = kFirstBillboard - k;
        if (CSNGCatInnerObj* object = getInnerObj_atId(id)) {
            const engine::Point tile(23, static_cast<float>(2 + 2 * k));
            object->getObjInfo()->setMapPos(tile);
            reorder(object, tile);
        } else if (room) {
            // New billboards stand three rows apart, from row 2 to row 23; those found by id above
            // go to column 23, two rows apart.
            makeFixed(id, kTypeBillboard, 1, engine::Point(static_cast<float>(column), static_cast<float>(2 + 3 * k)), 0);
        }
    }
}

// The shifts add to the current position, so a second run without placing the objects again would
// double them: -1005 would end 24 and -22 away instead of 12 and -11.
void CSNGCatInnerObjMgr::fnFineTuning()
{
    const auto shift = [](CSNGCatInnerObj* object, float dx, float dy) {
        object->setPosition(object->getPosition() + engine::Point(dx, dy));
    };
    for (const auto& [key, object] : m_objects) {
        (void)key;
        // Booths are found by row type, so each one gets the same shift, however many there are.
        if (object->getObjData() && object->getObjData()->getType() == kTypeSnackBooth)
            shift(object, 10, -5);
    }
    for (const Tuning& t : kTuning)
        if (CSNGCatInnerObj* object = getInnerObj_atId(t.id))
            shift(object, t.dx, t.dy);
    // This comes last so that the objects already stand at their shifted places when it runs.
    shopApi().ZQBollonAdMgr.fnSetBallonObjPos();
}
