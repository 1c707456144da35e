/*
 * Builds one map layer: it makes floor and wall sprites from the looks in the layer's record and
 * answers questions about what stands on its tiles. Two sources are kept side by side, the objects
 * held by the interior and outside managers and the pieces filed in m_tiles. CreateBaseMap comes
 * first, because the record it stores supplies the index, size and looks the other methods read. A
 * new look or size drops the old pieces and their batch, updates the record and generates again.
 * The world view has to be set before walls are generated and before SetInnerObject runs, or their
 * nodes are not attached to it.
 */
#include "world/CSNGBaseMapLayer.h"

#include <algorithm>
#include <cstdlib>

#include "data/CZQObjectInfo.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/ClampedInt.h"
#include "world/CZQPathFinder.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "guests/GuestsApi.h"
#include "outside/OutsideApi.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// Identity match in the modes of the counts: subtype < 1 the type only, frame < 0 type and subtype.
bool matches(const MapObjectView& o, int type, int subtype, int frame)
{
    if (o.type != type)
        return false;
    // A subtype below 1 ends the test before the frame is looked at, so type 12, subtype 0, frame
    // 3 matches walls of any look.
    if (subtype < 1)
        return true;
    if (o.subtype != subtype)
        return false;
    return frame < 0 || o.frame == frame;
}

// A footprint side of 0 in the category counts as 2.
int tileStep(float side) { return side >= 1 ? clampedInt(side, 1, 256) : 2; }

// The two walls differ only in tint: 240 darkens the left one slightly, while 255 leaves the right
// one's picture unchanged. The strip opacity of 150 out of 255 is about 59 percent.
constexpr engine::Color3B kLeftWallColour{240, 240, 240};
constexpr engine::Color3B kRightWallColour{255, 255, 255};
constexpr uint8_t kNewStripOpacity = 150;
// No tile map is larger; an answer naming a larger layer would make pieces without end.
constexpr int kMaxLayerSide = 256;
// Bounds the layer's origin at about a million tiles either way. Origin plus a side of at most 256
// then stays far from int overflow, and the tile coordinates remain exact when stored as floats.
constexpr int kMaxOrigin = 1 << 20;

bool sizeFits(const CBaseMapInfo& r)
{
    // Only the upper bound is tested. A zero or negative side passes and simply gives loops that
    // never run, so no pieces are made.
    if (r.getWidth() <= kMaxLayerSide && r.getHeight() <= kMaxLayerSide)
        return true;
    engine::logf("map layer %d: %d x %d is larger than any map; no floor or walls", r.getIndex(), r.getWidth(),
                 r.getHeight());
    return false;
}

} // namespace

CSNGBaseMapLayer::~CSNGBaseMapLayer()
{
    m_tiles.clear();
    // The wall batch is a child of the world view, not of this layer, so it would stay on show
    // after the layer is gone if it were not detached here.
    if (m_wallBatch)
        m_wallBatch->removeFromParent();
    if (m_floorBatch)
        m_floorBatch->removeFromParent();
    cafeApi().CSNGCatInnerObjMgr.release(this);
    outsideApi().CSNGCatOutObjMgr.release(this);
}

bool CSNGBaseMapLayer::init() { return CZQBaseLayer::init(); }

void CSNGBaseMapLayer::CreateBaseMap(CBaseMapInfo* record)
{
    // Stored before the managers are called: they are handed this layer, and its index is read
    // from the record. The record is kept even when its object file name is empty, but then none
    // of the four sources is read, lights and landmarks included.
    m_record = record;
    if (!record || record->getMapObjFile().empty())
        return;
    auto& inner = cafeApi().CSNGCatInnerObjMgr;
    inner.ReadSeverScriptInfo_Light(this, record->getMapLightObjFile());
    inner.ReadSeverScriptInfo(this, record->getMapObjFile());
    outsideApi().CSNGCatOutObjMgr.ReadSeverScriptInfo(this, record->getMapOutObjFile());
    inner.ReadServerScriptInfo_Landmark(this, record->getLandMarkFile());
}

// Returns a vector of its own, so callers may remove objects from the manager while looping over
// it. Without a record the question is asked under index 0, the fallback of getIndex.
std::vector<MapObjectView> CSNGBaseMapLayer::innerObjects() const
{
    return cafeApi().CSNGCatInnerObjMgr.getObjects(getIndex());
}

std::vector<MapObjectView> CSNGBaseMapLayer::outObjects() const
{
    return outsideApi().CSNGCatOutObjMgr.getObjects(getIndex());
}

// A table set on the layer wins over the shared one. The result is null when there is no table or
// the table has no entry, so callers test it before use.
ObjCategory* CSNGBaseMapLayer::category(int type, int subtype) const
{
    const CZQObjectInfo* info = m_objectInfo ? m_objectInfo : CZQObjectInfo::_sm_SharedGameObjInfo;
    return info ? info->getObjInfo(type, subtype) : nullptr;
}

// The one route from tile to view coordinates here. It asks the world subsystem rather than
// m_worldView, so pieces can be positioned even while no view is set.
engine::Point CSNGBaseMapLayer::viewPos(engine::Point tile) const
{
    return worldApi().VAZPanZoomLayer.getLocationFromTilePos(tile);
}

// Emptying the reference matters as much as detaching the node: the generators create a new batch
// only when the field is null. The records in m_tiles are not touched, so callers remove those
// themselves.
void CSNGBaseMapLayer::dropBatch(engine::RefPtr<engine::Node>& batch)
{
    if (batch)
        batch->removeFromParent();
    batch.reset();
}

// Lays pieces in steps of the category's tile size and files a record for each. The look comes
// from the arguments, not the record, which lets a preview show a look that is not stored.
// markDirection 1 fades the last strip along y, 0 the last along x, and -1 none.
void CSNGBaseMapLayer::generateFloor(int subtype, int frame, int firstTile, int markDirection)
{
    ObjCategory* entry = category(kTypeFloor, subtype);
    if (!entry || !m_record || !sizeFits(*m_record))
        return;
    // tileStep never returns less than 1, which keeps both loops advancing.
    const int sx = tileStep(entry->getTileSize().width);
    const int sy = tileStep(entry->getTileSize().height);
    const int x0 = clampedInt(m_record->getMapPos().x, -kMaxOrigin, kMaxOrigin);
    const int y0 = clampedInt(m_record->getMapPos().y, -kMaxOrigin, kMaxOrigin);
    const int width = m_record->getWidth();
    const int height = m_record->getHeight();
    // With firstTile 0 just coordinate 0 is left out, and negative coordinates are kept; otherwise
    // everything below firstTile is. At origin 0, width 10 and step 2, both 0 and 2 give x = 2, 4,
    // 6, 8, leaving the first strip to the walls.
    const auto skipped = [firstTile](int v) { return firstTile == 0 ? v == 0 : v < firstTile; };

    for (int x = x0; x < x0 + width; x += sx) {
        if (skipped(x))
            continue;
        for (int y = y0; y < y0 + height; y += sy) {
            if (skipped(y))
                continue;
            // Created with the first piece, so a layer whose tiles are all skipped gets no empty
            // batch.
            if (!m_floorBatch) {
                m_floorBatch = engine::Node::create();
                addChild(m_floorBatch.get(), kFloorBatchZ);
            }
            // Pieces are filed one tile further on both axes than the loop position: x = 2, y = 4
            // becomes tile (3, 5). Lookups by tile must use the shifted value.
            const engine::Point tile(static_cast<float>(x + 1), static_cast<float>(y + 1));
            engine::Sprite* sprite = engine::Sprite::create();
            sprite->setPosition(viewPos(tile));
            // For height 20 and step 2 at origin 0, direction 1 fades the pieces at y = 18.
            if (markDirection == 1 ? y >= height - sy : markDirection == 0 && x >= width - sx)
                sprite->setOpacity(kNewStripOpacity);
            m_floorBatch->addChild(sprite);
            MapObjectView record;
            record.type = entry->getType();
            record.subtype = subtype;
            record.frame = frame;
            record.mapPos = tile;
            record.node = sprite;
            m_tiles.add(record, entry->getFileName(), sprite);
            // Keeps the loop position without the shift of one, so on a 10 by 10 layer at origin 0
            // with step 2 it ends as (8, 8), while that piece is filed at (9, 9).
            m_lastFloor = engine::Point(static_cast<float>(x), static_cast<float>(y));
        }
    }
}

// Builds the left wall along x = 1 and the right wall along y = 1, one piece every two tiles from
// 3 on. Look and size both come from the record, so they must be stored there before the call.
void CSNGBaseMapLayer::generateWalls()
{
    if (!m_record || !sizeFits(*m_record))
        return;
    ObjCategory* entry = category(kTypeWall, m_record->getWallSubType());
    if (!entry)
        return;
    // Fetched once for both walls. A tile where a wall object already stands gets no generated
    // piece.
    const std::vector<MapObjectView> placed = innerObjects();
    const auto hasPlacedWall = [&](engine::Point tile) {
        return std::any_of(placed.begin(), placed.end(),
                           [&](const MapObjectView& o) { return o.type == kTypeWall && o.mapPos == tile; });
    };
    const auto addPiece = [&](engine::Point tile, bool right, int tag) {
        if (hasPlacedWall(tile))
            return;
        if (!m_wallBatch) {
            m_wallBatch = engine::Node::create();
            // This class attaches the batch only here. setWorldView merely stores the pointer, so
            // a view set later does not take in a batch that already exists.
            if (m_worldView)
                m_worldView->addChild(m_wallBatch.get(), kWallBatchZ);
        }
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setPosition(viewPos(tile));
        sprite->setColor(right ? kRightWallColour : kLeftWallColour);
        sprite->setFlipX(right);
        m_wallBatch->addChild(sprite, 0, tag);
        MapObjectView record;
        record.type = entry->getType();
        record.subtype = m_record->getWallSubType();
        record.frame = m_record->getWallFrameIndex();
        record.mirror = right ? 1 : 0;
        record.mapPos = tile;
        record.node = sprite;
        m_tiles.add(record, entry->getFileName(), sprite);
    };
    // A height of 10 gives i = 3, 5, 7, 9, four pieces. Since i is odd, left tags are even (4, 6,
    // 8, 10) and right tags odd (5, 7, 9, 11), so the two walls never share a tag in the batch.
    for (int i = 3; i < m_record->getHeight(); i += 2)
        addPiece(engine::Point(1, static_cast<float>(i)), false, 1 + i);
    for (int i = 3; i < m_record->getWidth(); i += 2)
        addPiece(engine::Point(static_cast<float>(i), 1), true, i + 2);
}

void CSNGBaseMapLayer::CreateFloor()
{
    if (!m_record)
        return;
    generateFloor(m_record->getFloorType(), m_record->getFloorSpriteFrame(), 0, -1);
    generateWalls();
}

// Old records and placed objects go first, because generateWalls skips tiles that still hold a
// placed wall and would leave gaps there. For a type other than floor or wall, the objects of that
// type are removed and nothing is generated.
void CSNGBaseMapLayer::ChangeFloor(int type, int subtype, int frame)
{
    if (!m_record)
        return;
    m_tiles.removeIf([type](const MapTileManager::Piece& p) { return p.record.type == type; });
    for (const MapObjectView& o : innerObjects())
        if (o.type == type)
            cafeApi().CSNGCatInnerObjMgr.removeObject(getIndex(), o.id);
    if (type == kTypeFloor) {
        dropBatch(m_floorBatch);
        m_record->setFloorType(subtype);
        m_record->setFloorSpriteFrame(frame);
        generateFloor(subtype, frame, 0, -1);
    } else if (type == kTypeWall) {
        dropBatch(m_wallBatch);
        // Written before generateWalls, which takes the look from the record and not from
        // arguments as generateFloor does.
        m_record->setWallSubType(subtype);
        m_record->setWallFrameIndex(frame);
        generateWalls();
    }
}

// Never writes the look to the record, which is why a later call with useGiven false can bring the
// stored floor back. A wall type gets no generated preview: its placed objects are removed and the
// method returns.
void CSNGBaseMapLayer::ChangeTileReview(int type, int subtype, int frame, bool useGiven)
{
    if (!m_record)
        return;
    for (const MapObjectView& o : innerObjects())
        if (o.type == type)
            cafeApi().CSNGCatInnerObjMgr.removeObject(getIndex(), o.id);
    if (type != kTypeFloor)
        return;
    // The dropped batch takes the generated pieces with it; their records go too, or every
    // preview would add a second floor to the counts.
    m_tiles.removeIf([](const MapTileManager::Piece& p) { return p.record.type == kTypeFloor; });
    dropBatch(m_floorBatch);
    if (!useGiven) {
        subtype = m_record->getFloorType();
        frame = m_record->getFloorSpriteFrame();
    }
    generateFloor(subtype, frame, 0, -1);
}

int CSNGBaseMapLayer::ChangeFloor_getSubType() const { return m_record ? m_record->getFloorType() : 0; }
int CSNGBaseMapLayer::ChangeFloor_getFrame() const { return m_record ? m_record->getFloorSpriteFrame() : 0; }

void CSNGBaseMapLayer::CreateResizeFloor(int width, int height)
{
    if (!m_record)
        return;
    m_tiles.clear();
    dropBatch(m_floorBatch);
    dropBatch(m_wallBatch);
    if (!category(kTypeFloor, m_record->getFloorType()))
        return;
    // Both generators read the size from the record, so it has to be stored before they run.
    m_record->setWidth(width);
    m_record->setHeight(height);
    CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown();
    CSNGBaseMapLayer* layer0 = shown ? shown->getMapLayer(0) : nullptr;
    // The direction is taken from layer 0 of the shown map, so other layers fade the same side as
    // the main one. This layer's own record serves when there is no such layer. Values other than
    // 1 count as 0.
    const CBaseMapInfo* record0 = layer0 ? layer0->getMapInfo() : m_record.get();
    const int direction = record0 && record0->getExpandDirection() == 1 ? 1 : 0;
    generateFloor(m_record->getFloorType(), m_record->getFloorSpriteFrame(), 2, direction);
    generateWalls();
    SetRePosObjectAll();
}

// Keeps the existing sprites and recomputes their positions from the filed tiles; no piece is
// added or removed and the record's size stays as it is.
void CSNGBaseMapLayer::CreateInnerResizeFloor()
{
    for (const MapTileManager::Piece& p : m_tiles.pieces()) {
        // The sprite can be null, since SetAddObject files whatever its cast to a sprite yields.
        if (p.record.type == kTypeFloor && p.sprite)
            p.sprite->setPosition(viewPos(p.record.mapPos));
    }
    SetRePosObjectAll();
}

void CSNGBaseMapLayer::SetRePosObjectAll()
{
    for (const MapObjectView& o : innerObjects())
        if (o.node)
            o.node->setPosition(viewPos(o.mapPos));
}

// Gives fixed layers from the floor upwards: 3 floor, 4 rugs and walls, 5 doors, 6 things hung on
// walls. Other types start at 0 and get their order from the depth entries made in SetInnerObject.
int CSNGBaseMapLayer::innerZ(int type)
{
    switch (type) {
    case kTypeFloor: return 3;
    case kTypeRug:
    case kTypeWall: return 4;
    case kTypeDoor: return 5;
    case kTypeWallHung:
    case kTypeMenuBoard:
    case kTypeRankingBoard: return 6;
    default: return 0;
    }
}

namespace {

// Types whose depth never changes: they take no depth entry.
bool fixedDepth(int type)
{
    // The rug is not listed, so it receives a depth entry although innerZ gives it a z of its own.
    return type == CSNGBaseMapLayer::kTypeFloor || type == CSNGBaseMapLayer::kTypeWall ||
           type == CSNGBaseMapLayer::kTypeWallHung || type == CSNGBaseMapLayer::kTypeMenuBoard ||
           type == CSNGBaseMapLayer::kTypeRankingBoard || type == CSNGBaseMapLayer::kTypeDoor;
}

engine::Size footprint(const MapObjectView& o)
{
    // An object without data counts as one tile, so it can still be given a depth entry.
    return o.data ? engine::Size(o.data->getWorkspaceX(), o.data->getWorkspaceY()) : engine::Size(1, 1);
}

// Moves a node into the view at a z, unless it already stands there or draws through a batch.
bool intoView(engine::Node* node, engine::Node* view, int z)
{
    // A false result makes SetInnerObject skip the depth entry as well, because a node drawn
    // through a batch stays with that batch.
    if (dynamic_cast<engine::SpriteBatchNode*>(node->getParent()))
        return false;
    if (node->getParent() == view) {
        node->setZOrder(z);
        return true;
    }
    // Holds a reference across the move: the old parent may be the last owner, and removing the
    // node would then destroy it before it is added to the view.
    engine::RefPtr<engine::Node> keep(node);
    if (node->getParent())
        node->removeFromParentAndCleanup(false);
    view->addChild(node, z);
    return true;
}

} // namespace

// Without a pan-and-zoom view the nodes are still positioned and anchored, but not added or
// sorted.
void CSNGBaseMapLayer::SetInnerObject()
{
    auto* view = dynamic_cast<VAZPanZoomLayer*>(m_worldView);
    constexpr int kAnimatedDecoration = 77;
    for (const MapObjectView& o : innerObjects()) {
        if (!o.node)
            continue;
        const int z = innerZ(o.type);
        o.node->setPosition(viewPos(o.mapPos));
        // The anchor at the bottom centre makes the picture stand on its tile point instead of
        // being centred on it.
        o.node->setAnchorPoint({0.5f, 0});
        cafeApi().CSNGCatInnerObj.setLayerIndex(o.node, getIndex());
        if (o.data && o.data->getType() == kAnimatedDecoration)
            if (auto* animated = dynamic_cast<CZQBaseSprite*>(o.node))
                animated->StartAnimation();
        if (!view || !intoView(o.node, view, z))
            continue;
        if (!fixedDepth(o.type))
            view->InsertZNode(o.node, o.mapPos, footprint(o), false, static_cast<uint8_t>(o.mirror), ZSortData::kObject,
                              false);
    }
    for (const MapObjectView& o : outObjects()) {
        if (!o.node)
            continue;
        o.node->setAnchorPoint({0.5f, 0});
        o.node->setPosition(viewPos(o.mapPos));
        if (!view || !intoView(o.node, view, 0))
            continue;
        if (!fixedDepth(o.type)) {
            // The depth of an outside object is taken one tile back along an axis chosen by its
            // mirroring: tile (5, 7) sorts as (4, 7) unmirrored and as (5, 6) mirrored. The node
            // itself stays at its real tile.
            const engine::Point p = o.mirror == 0 ? engine::Point(o.mapPos.x - 1, o.mapPos.y)
                                                  : engine::Point(o.mapPos.x, o.mapPos.y - 1);
            view->InsertZNode_Out(o.node, p, footprint(o), false, static_cast<uint8_t>(o.mirror), ZSortData::kObject,
                                  false);
        }
    }
    // Sorted once after both loops, when interior and outside entries are all in, instead of after
    // each insertion.
    if (view)
        view->ZOrderSorting(true);
}

engine::Node* CSNGBaseMapLayer::getSearchObject(engine::Point point) const
{
    if (engine::Node* object = cafeApi().CSNGCatInnerObjMgr.getInnerObj(const_cast<CSNGBaseMapLayer*>(this), point))
        return object;
    // The pieces are picked only while walls are edited, as the placed walls are.
    constexpr int kEditFloorAndWallMode = 4;
    const auto* view = dynamic_cast<const VAZPanZoomLayer*>(m_worldView);
    if (!view || !view->getReDesign() || view->getRedesignMapMode() != kEditFloorAndWallMode)
        return nullptr;
    // Only walls are tested, and where boxes overlap the piece filed first wins.
    for (const MapTileManager::Piece& p : m_tiles.pieces())
        if (p.record.type == kTypeWall && p.sprite && p.sprite->boundingBox().containsPoint(point))
            return p.sprite.get();
    return nullptr;
}

engine::Node* CSNGBaseMapLayer::getSearchTileObject(engine::Point tile, int type, bool sameType, engine::Node* except) const
{
    if (engine::Node* object = cafeApi().CSNGCatInnerObjMgr.getInnerPosTileObj(const_cast<CSNGBaseMapLayer*>(this), tile,
                                                                              type, sameType, except))
        return object;
    for (const MapTileManager::Piece& p : m_tiles.pieces()) {
        // Compares the anchor tile exactly; a piece is not found through other tiles it covers.
        if (!(p.record.mapPos == tile) || (except && p.record.node == except))
            continue;
        // Type 0 accepts any piece whatever sameType says. Type 12 with sameType false finds a
        // floor piece but no wall.
        if (type == 0 || (sameType ? p.record.type == type : p.record.type != type))
            return p.record.node;
    }
    return nullptr;
}

engine::Node* CSNGBaseMapLayer::getSearchTileRugObject(engine::Point tile, int exceptId) const
{
    return cafeApi().CSNGCatInnerObjMgr.getInnerPosTileRugObj(const_cast<CSNGBaseMapLayer*>(this), tile, exceptId);
}

void CSNGBaseMapLayer::SetAddObject(engine::Node* object)
{
    if (!object)
        return;
    cafeApi().CSNGCatInnerObjMgr.AddObject(this, object);
    // The manager's view of the object supplies its type and id, so the object must be added first
    // and then found again by its node. If the manager does not list it, no piece is filed.
    for (const MapObjectView& o : innerObjects()) {
        if (o.node != object)
            continue;
        if (o.type == kTypeFloor || o.type == kTypeWall) {
            auto* sprite = dynamic_cast<engine::Sprite*>(object);
            // Filed under its own id, so that removing the object by id removes the piece too.
            MapTileManager::Piece& piece = m_tiles.add(o, std::string(), sprite);
            piece.record.id = o.id;
        }
        break;
    }
}

void CSNGBaseMapLayer::DeleteInnerObject(int id)
{
    cafeApi().CSNGCatInnerObjMgr.removeObjectOf(this, id);
    m_tiles.removeIf([id](const MapTileManager::Piece& p) { return p.record.id == id; });
}

void CSNGBaseMapLayer::DeleteInnerObject_atAllSelect(int id)
{
    cafeApi().CSNGCatInnerObjMgr.removeObjectOf(this, id);
}

void CSNGBaseMapLayer::setReObjectKey(engine::Node* object)
{
    cafeApi().CSNGCatInnerObjMgr.setReObjectKey(this, object);
}

void CSNGBaseMapLayer::SetAddOutObject(engine::Node* object)
{
    outsideApi().CSNGCatOutObjMgr.AddObject(this, object);
}

void CSNGBaseMapLayer::setReOutObjectKey(engine::Node* object)
{
    outsideApi().CSNGCatOutObjMgr.setReOutObjectKey(this, object);
}

void CSNGBaseMapLayer::CheckPossbleObject(bool showText)
{
    cafeApi().CSNGCatInnerObjMgr.CheckPossbleObject(this, showText);
}

// --- attraction objects ---
int CSNGBaseMapLayer::getAttractionObj(engine::Node* pet, int mode)
{
    return cafeApi().CSNGCatInnerObjMgr.getAttractionObjOf(this, pet, mode);
}

void CSNGBaseMapLayer::OutOfAttrPet(engine::Node* pet) { cafeApi().CSNGCatInnerObjMgr.OutOfAttrPet(this, pet); }

void CSNGBaseMapLayer::AttrIconReset(int petIndex) { cafeApi().CSNGCatInnerObjMgr.AttrIconReset(this, petIndex); }

// Generated floor and wall pieces carry no arrow: only the interior manager's objects are asked.
bool CSNGBaseMapLayer::setSystemNavi(int type, int subtype, CZQBaseSprite* arrow, int /*frame*/)
{
    // The frame plays no part in the choice; type and subtype alone are passed on.
    return cafeApi().CSNGCatInnerObjMgr.setSystemNavi(this, type, subtype, arrow);
}

engine::Node* CSNGBaseMapLayer::getEmptyAttr() const
{
    return cafeApi().CSNGCatInnerObjMgr.getEmptyAttr(const_cast<CSNGBaseMapLayer*>(this));
}
// --- end of attraction objects ---

void CSNGBaseMapLayer::updateObject(bool flag)
{
    cafeApi().CSNGCatInnerObjMgr.updateObject(this, flag);
}

// Passes over one free chair per cancelled slot and draws among the rest. With 5 free chairs and 2
// cancelled, skip is 2 and left is 3, so the index drawn is 2, 3 or 4.
engine::Node* CSNGBaseMapLayer::getEnableChair() const
{
    const std::vector<engine::Node*> free = cafeApi().CSNGCatInnerObjMgr.getFreeChairs(const_cast<CSNGBaseMapLayer*>(this));
    const int cancelled = guestsApi().CZQGuestMgr.Serch_Cancel_Count();
    // A negative count becomes 0, since casting it to size_t would give a huge number and leave no
    // chair.
    const std::size_t skip = cancelled > 0 ? static_cast<std::size_t>(cancelled) : 0;
    // Nothing left past the skipped chairs: no draw, which would divide by zero.
    if (skip >= free.size())
        return nullptr;
    const std::size_t left = free.size() - skip;
    return free[skip + static_cast<std::size_t>(lrand48()) % left];
}

// Both edges are inclusive: origin 0 and width 10 accept x from 0 to 9. Without a record no tile
// belongs to the layer.
bool CSNGBaseMapLayer::IsCheckMyRect(engine::Point tile) const
{
    if (!m_record)
        return false;
    const engine::Point o = m_record->getMapPos();
    return o.x <= tile.x && tile.x <= o.x + static_cast<float>(m_record->getWidth() - 1) && o.y <= tile.y &&
           tile.y <= o.y + static_cast<float>(m_record->getHeight() - 1);
}

void CSNGBaseMapLayer::setPathFinder(unsigned mapWidth, unsigned mapHeight, unsigned tileWidth, unsigned tileHeight)
{
    // The finder is one shared instance, so a layer outside a world view leaves the data it holds
    // alone.
    if (!m_worldView)
        return;
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    finder->SetMapData(innerObjects(), mapWidth, mapHeight, tileWidth, tileHeight);
    finder->SetMapData_OutObject(outObjects(), 0, 0);
}

std::optional<MapObjectView> CSNGBaseMapLayer::getTile(int excludeId, engine::Point tile) const
{
    for (const MapObjectView& o : innerObjects())
        if (o.type == kTypeFloor && o.mapPos == tile && o.id != excludeId)
            return o;
    for (const MapTileManager::Piece& p : m_tiles.pieces())
        if (p.record.type == kTypeFloor && p.record.mapPos == tile && p.record.id != excludeId)
            return p.record;
    return std::nullopt;
}

// A placed wall is returned at once and leaves the generated pieces as they are. An empty result
// does not tell whether a generated piece was removed.
std::optional<MapObjectView> CSNGBaseMapLayer::getWall(int excludeId, engine::Point tile, bool removeGenerated)
{
    for (const MapObjectView& o : innerObjects())
        if (o.type == kTypeWall && o.mapPos == tile && o.id != excludeId)
            return o;
    if (removeGenerated)
        m_tiles.removeIf([&](const MapTileManager::Piece& p) { return p.record.type == kTypeWall && p.record.mapPos == tile; });
    return std::nullopt;
}

int CSNGBaseMapLayer::getObjectCount(int type, int subtype, int frame) const
{
    int count = 0;
    for (const MapObjectView& o : innerObjects())
        count += matches(o, type, subtype, frame) ? 1 : 0;
    for (const MapObjectView& o : outObjects())
        count += matches(o, type, subtype, frame) ? 1 : 0;
    // Pieces are asked for these two types only; other types are counted from the two managers
    // alone.
    if (type == kTypeWall || type == kTypeFloor) {
        for (const MapTileManager::Piece& p : m_tiles.pieces())
            count += matches(p.record, type, subtype, frame) ? 1 : 0;
    }
    return count;
}

// Searches interior objects only, unlike getObjectCount, so a look with a count above zero may
// still yield nothing here.
std::optional<MapObjectView> CSNGBaseMapLayer::getObject(int type, int subtype, int frame) const
{
    for (const MapObjectView& o : innerObjects())
        if (matches(o, type, subtype, frame))
            return o;
    return std::nullopt;
}

// Counts what does not yet have the given look. For most types that is the placed interior objects
// differing in subtype or frame; floors and walls also take in the pieces and are held to what the
// layer has room for.
int CSNGBaseMapLayer::getDifferentObjectCount(int type, int subtype, int frame) const
{
    int different = 0;
    int same = 0;
    for (const MapObjectView& o : innerObjects()) {
        if (o.type != type)
            continue;
        if (o.subtype != subtype || o.frame != frame)
            ++different;
        else
            ++same;
    }
    if (type != kTypeWall && type != kTypeFloor)
        return different;
    for (const MapTileManager::Piece& p : m_tiles.pieces())
        if (p.record.type == type && (p.record.subtype != subtype || p.record.frame != frame))
            ++different;
    // Matches the generators at a step of 2, origin 0 and even sides: 10 by 10 gives 4 and 4, so
    // the cap is 16 floor pieces or 8 wall pieces.
    const int halfW = m_record ? m_record->getWidth() / 2 - 1 : 0;
    const int halfH = m_record ? m_record->getHeight() / 2 - 1 : 0;
    const int cap = type == kTypeFloor ? halfW * halfH : halfW + halfH;
    different = std::min(different, cap);
    // With a cap of 16, 16 differing pieces and 3 placed floors of the asked look give 16 - 3 =
    // 13. With 13 differing and 3 matching the sum already equals the cap, and 13 stays.
    if (different + same != cap)
        different -= same;
    return different;
}

float CSNGBaseMapLayer::getInnerObjQscoreSum() const
{
    float sum = 0;
    // Objects with id 0 or without data add nothing, and outside objects are not part of the sum.
    for (const MapObjectView& o : innerObjects())
        if (o.id != 0 && o.data && o.data->getQScore() != 0)
            sum += static_cast<float>(o.data->getQScore());
    return sum;
}

// Takes the first match in the manager's order and skips objects in the inventory, a test
// getObject does not make.
std::optional<MapObjectView> CSNGBaseMapLayer::firstOfType(int type) const
{
    for (const MapObjectView& o : innerObjects())
        if (o.type == type && !o.inInventory)
            return o;
    return std::nullopt;
}
