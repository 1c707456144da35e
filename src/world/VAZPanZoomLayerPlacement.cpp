// Whether an interior object may stand where the player puts it, and taking objects off the map.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cafe/CafeApi.h"
#include "data/ObjData.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGObjectInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/EditObjects.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kTypePetToy = 2;
constexpr int kTypeAttraction = 73;
// The redesign mode that hides and brings back the pets and guests.
constexpr int kRedesignPetMode = 1;
// How far from the back wall a wall-mounted anchor may stand: a wall piece on the wall itself,
// the other kinds one tile in front of it.
constexpr float kWallPieceDepth = 1;
constexpr float kWallHungDepth = 2;
// The tile column (or row) the hung objects and doors are anchored on, and the first tile along
// the wall a hung object may cover: the two corner tiles stay bare.
constexpr float kWallLine = 2;
constexpr float kFirstHungTile = 2;
constexpr uint8_t kOpaque = 255;
// The wall piece of (13, 1) stands at z 4 among the view's children; a put-back restores it.
constexpr engine::Point kFixedZWallTile{13, 1};
constexpr int kFixedWallZ = 4;

using edit_mode::placeable;
using edit_mode::isHung;
using edit_mode::isWallMounted;

// An interior object with its record and row; the rules judge nothing else.
struct Judged {
    engine::Node* node = nullptr;
    PlaceableObject* object = nullptr;
    CSNGObjectInfo* info = nullptr;
    ObjData* row = nullptr;

    explicit operator bool() const { return node && object && info && row; }
    bool mirrored() const { return info->getMirror() == 1; }
    engine::Point anchor() const { return info->getMapPos(); }
    int type() const { return info->getObjType(); }
    int id() const { return static_cast<int>(info->getObjsId()); }
};

Judged judged(engine::Node* node)
{
    Judged j;
    j.node = node;
    j.object = placeable(node);
    j.info = j.object ? j.object->getObjInfo() : nullptr;
    j.row = j.object ? j.object->getObjData() : nullptr;
    return j;
}

// How a rule ended: refused, accepted without touching the movable flag, or passed (the flag set).
enum class Verdict { kRefused, kAccepted, kPassed };

bool takesSpecialRules(int type)
{
    return isWallMounted(type) || type == VAZPanZoomLayer::kTypeFloor || type == VAZPanZoomLayer::kTypeRug;
}

bool odd(float coordinate) { return (static_cast<int>(coordinate) & 1) != 0; }

// The footprint in tiles, its sides exchanged when mirrored.
std::pair<int, int> footprint(const ObjData& row, bool mirrored)
{
    const int w = row.getWorkspaceX(), d = row.getWorkspaceY();
    return mirrored ? std::pair{d, w} : std::pair{w, d};
}
bool maskCell(const ObjData& row, int i, int j, bool mirrored)
{
    return (mirrored ? row.getWorkspaceCell(j, i) : row.getWorkspaceCell(i, j)) != 0;
}
engine::Point tilePoint(stPOINT tile) { return {static_cast<float>(tile.x), static_cast<float>(tile.y)}; }

// What a wall or floor piece looks like: an interior object's record, or the record of a piece
// the map layer generated from its looks.
struct Look {
    int type = 0, subtype = 0, frame = 0, mirror = 0;
    bool sameAs(const CSNGObjectInfo& info, bool withMirror) const
    {
        return type == info.getObjType() && subtype == info.getObjSubType() && frame == info.getObjSpriteFrame() &&
               (!withMirror || mirror == info.getMirror());
    }
};
std::optional<Look> lookOf(const VAZPanZoomLayer& view, engine::Node* node)
{
    if (PlaceableObject* object = placeable(node)) {
        const CSNGObjectInfo* info = object->getObjInfo();
        if (!info)
            return std::nullopt;
        return Look{info->getObjType(), info->getObjSubType(), info->getObjSpriteFrame(), info->getMirror()};
    }
    if (const CSNGBaseMapMgr* maps = view.getMapMgr()) {
        for (const auto& [key, layer] : maps->getLayers()) {
            (void)key;
            for (const MapTileManager::Piece& piece : layer->getTileManager().pieces())
                if (piece.record.node == node)
                    return Look{piece.record.type, piece.record.subtype, piece.record.frame, piece.record.mirror};
        }
    }
    return std::nullopt;
}

// The object's middle stays within the map along its wall.
bool wallRunFits(const VAZPanZoomLayer& view, const Judged& o)
{
    const int half = (o.row->getWorkspaceY() - 1) / 2;
    if (o.mirrored())
        return o.anchor().x + static_cast<float>(half) <= static_cast<float>(view.getMapWidth());
    return o.anchor().y + static_cast<float>(half) <= static_cast<float>(view.getMapHeight());
}

Verdict footprintRule(const VAZPanZoomLayer& view, const Judged& o)
{
    const bool mirrored = o.mirrored();
    const auto [w, d] = footprint(*o.row, mirrored);
    const engine::Point anchor = o.anchor();
    const engine::Point origin = anchor - engine::Point(static_cast<float>(w - 1), static_cast<float>(d - 1));
    const stPOINT own = stPOINT::of(anchor);
    // A stacking object may stand on another one of its kind.
    const bool stacks = o.row->getType() == VAZPanZoomLayer::kTypeStacking && o.row->getBasicQueue() == 1;
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < d; ++j) {
            if (!maskCell(*o.row, i, j, mirrored))
                continue;
            const stPOINT tile = stPOINT::of(origin + engine::Point(static_cast<float>(i), static_cast<float>(j)));
            if (grid->getTileState(tile) == CZQPathFinder::kBlocked) {
                if (!stacks)
                    return Verdict::kRefused;
                // The base is another piece: the judged one, anchored on its own first cell, must
                // not count as what it stands on.
                PlaceableObject* base = placeable(
                    view.getObjectAtPosition(tilePoint(tile), VAZPanZoomLayer::kTypeStacking, true, o.node));
                const bool stackable = base && base->getObjData() && base->getObjData()->getBasicQueue() == 1;
                return stackable ? Verdict::kAccepted : Verdict::kRefused;
            }
            sObject owner;
            if (grid->getTileState(tile, &owner) == CZQPathFinder::kFree)
                continue;
            if (owner.putType == 0 || owner.putType != o.row->getPuttype())
                return Verdict::kRefused;
            if (owner.x == own.x && owner.y == own.y && owner.mirror == o.info->getMirror()) {
                const bool onStack =
                    stacks && view.getObjectAtPosition(anchor, VAZPanZoomLayer::kTypeStacking, true, o.node);
                return onStack ? Verdict::kAccepted : Verdict::kRefused;
            }
        }
    }
    return Verdict::kPassed;
}

// The kinds whose run along the wall a door or hung object may not overlap; some count only
// when they hang on the same wall.
struct Refuser {
    int kind;
    bool sameMirrorOnly;
};
std::vector<Refuser> refusersOf(int type, bool mirrored)
{
    constexpr int door = VAZPanZoomLayer::kTypeDoor, hung = VAZPanZoomLayer::kTypeWallHung,
                  menu = VAZPanZoomLayer::kTypeMenuBoard, ranking = VAZPanZoomLayer::kTypeRankingBoard;
    switch (type) {
    case door:
        return {{door, false}, {hung, false}, {menu, false}, {ranking, false}};
    case hung:
        return {{door, false}, {menu, false}, {ranking, false}, {hung, true}};
    case menu:
        return {{door, false}, {hung, !mirrored}, {ranking, !mirrored}};
    case ranking:
        return {{door, false}, {hung, !mirrored}, {menu, !mirrored}};
    default:
        return {};
    }
}

Verdict wallRule(const VAZPanZoomLayer& view, const Judged& o)
{
    const int type = o.type();
    const bool mirrored = o.mirrored();
    const engine::Point anchor = o.anchor();
    const float along = mirrored ? anchor.x : anchor.y;
    const float across = mirrored ? anchor.y : anchor.x;
    if (type == VAZPanZoomLayer::kTypeWall && !odd(along))
        return Verdict::kRefused;
    if (!wallRunFits(view, o))
        return Verdict::kRefused;
    if (across > (type == VAZPanZoomLayer::kTypeWall ? kWallPieceDepth : kWallHungDepth))
        return Verdict::kRefused;
    if (type == VAZPanZoomLayer::kTypeWall) {
        // Unlike a floor piece, a wall piece's mirror does not make it another look.
        const std::optional<Look> there =
            lookOf(view, view.getObjectAtPosition(anchor, VAZPanZoomLayer::kTypeWall, true, o.node));
        return there && there->sameAs(*o.info, false) ? Verdict::kRefused : Verdict::kPassed;
    }

    const float start = along - static_cast<float>(o.row->getWorkspaceY() - 1);
    const std::vector<Refuser> refusers = refusersOf(type, mirrored);
    const int length = mirrored ? view.getMapWidth() : view.getMapHeight();
    // The walk below asks for every tile of the wall: one index of the layer under the object's
    // own place on it answers them (other layers' tiles still scan).
    const engine::Point onWall = mirrored ? engine::Point(along, kWallLine) : engine::Point(kWallLine, along);
    CSNGBaseMapLayer* wallLayer = view.getMapMgr() ? view.getMapMgr()->getChoiceMapLayer(onWall) : nullptr;
    const std::shared_ptr<void> pass =
        wallLayer && !refusers.empty() ? cafeApi().CSNGCatInnerObjMgr.openTilePass(wallLayer) : nullptr;
    for (int k = 0; k < length; ++k) {
        const engine::Point tile = mirrored ? engine::Point(static_cast<float>(k), kWallLine)
                                            : engine::Point(kWallLine, static_cast<float>(k));
        for (const Refuser& refuser : refusers) {
            PlaceableObject* found = placeable(view.getObjectAtPosition(tile, refuser.kind, true, o.node));
            if (!found || !found->getObjInfo() || !found->getObjData())
                continue;
            if (refuser.sameMirrorOnly && found->getObjInfo()->getMirror() != o.info->getMirror())
                continue;
            const float b = static_cast<float>(k);
            const float foundStart = b - static_cast<float>(found->getObjData()->getWorkspaceY() - 1);
            if (b >= start && foundStart <= along)
                return Verdict::kRefused;
        }
    }
    if (isHung(type) && start < kFirstHungTile)
        return Verdict::kRefused;
    return Verdict::kPassed;
}

Verdict rugRule(const VAZPanZoomLayer& view, const Judged& o)
{
    const auto [w, d] = footprint(*o.row, o.mirrored());
    const engine::Point origin = o.anchor() - engine::Point(static_cast<float>(w - 1), static_cast<float>(d - 1));
    // The whole rectangle counts: rugs may not lie on each other anywhere.
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < d; ++j) {
            const stPOINT tile = stPOINT::of(origin + engine::Point(static_cast<float>(i), static_cast<float>(j)));
            PlaceableObject* rug = placeable(view.getRugObjectAtPosition(tilePoint(tile), o.id()));
            if (rug && rug->getObjData() && rug->getObjData()->getType() == VAZPanZoomLayer::kTypeRug)
                return Verdict::kRefused;
        }
    }
    return Verdict::kPassed;
}

// Pieces laid on the two-tile grid: odd anchors, and not the same look again over a piece there.
Verdict pieceRule(const VAZPanZoomLayer& view, const Judged& o, int kind)
{
    const engine::Point anchor = o.anchor();
    if (!odd(anchor.y) || !odd(anchor.x))
        return Verdict::kRefused;
    engine::Node* there = view.getObjectAtPosition(anchor, kind, true, o.node);
    if (!there)
        return Verdict::kPassed;
    // A piece not fully opaque is a preview or the strip of a running expansion.
    if (there->getOpacity() < kOpaque)
        return Verdict::kRefused;
    const std::optional<Look> look = lookOf(view, there);
    return look && look->sameAs(*o.info, true) ? Verdict::kRefused : Verdict::kPassed;
}

// The rules of one object; the automatic spot search judges a rug as a piece.
bool judge(const VAZPanZoomLayer& view, const Judged& o, bool automatic)
{
    if (!o)
        return false;
    const int type = o.type();
    Verdict verdict = Verdict::kRefused;
    if (!takesSpecialRules(type))
        verdict = footprintRule(view, o);
    else if (view.getPutType() == VAZPanZoomLayer::kPutMove && o.anchor() == view.getSelectObjPos())
        verdict = Verdict::kAccepted;  // put back on its own tile
    else if (isWallMounted(type))
        verdict = wallRule(view, o);
    else if (type == VAZPanZoomLayer::kTypeRug)
        verdict = automatic ? pieceRule(view, o, VAZPanZoomLayer::kTypeRug) : rugRule(view, o);
    else
        verdict = pieceRule(view, o, VAZPanZoomLayer::kTypeFloor);
    if (verdict == Verdict::kPassed)
        o.object->setMoveAble(true);
    return verdict != Verdict::kRefused;
}

} // namespace

bool VAZPanZoomLayer::CheckPutObject(bool a, bool b)
{
    (void)a;
    if (m_inputLock && !b)
        return true;
    return judge(*this, judged(m_selectObject.get()), false);
}

bool VAZPanZoomLayer::CheckPutObject_for_Auto(engine::Node* object, bool a, bool b)
{
    (void)a;
    (void)b;
    return judge(*this, judged(object), true);
}

bool VAZPanZoomLayer::CheckPutObject(engine::Point tile, engine::Node* object)
{
    // The new object gives the size; the object of its kind placed just before (still the pick)
    // gives mask, kind and anchor. Its mask reads clear wherever the new size reaches past it.
    const Judged sized = judged(object);
    const Judged picked = judged(m_selectObject.get());
    if (!sized || !picked)
        return true;
    const auto [w, d] = footprint(*sized.row, sized.mirrored());
    const int type = picked.type();
    const engine::Point anchor = picked.anchor();
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < d; ++j) {
            if (!maskCell(*picked.row, i, j, picked.mirrored()))
                continue;
            if (anchor.y > static_cast<float>(m_mapHeight) || anchor.x < picked.row->getWorkspaceX() ||
                anchor.y < picked.row->getWorkspaceY() || anchor.x > static_cast<float>(m_mapWidth))
                return false;
            const stPOINT at = stPOINT::of(tile - engine::Point(static_cast<float>(i), static_cast<float>(j)));
            const engine::Point cell = tilePoint(at);
            // Wall pieces stand on the back rows, which the grid always reads blocked; doors and
            // hung objects leave out the line they hang on.
            if (type == kTypeWall && (cell.x <= kWallPieceDepth || cell.y <= kWallPieceDepth))
                continue;
            if ((type == kTypeDoor || isHung(type)) && (cell.x == kWallLine || cell.y == kWallLine))
                continue;
            if (type == kTypeRug) {
                PlaceableObject* rug = placeable(getRugObjectAtPosition(cell, picked.id()));
                if (rug && rug->getObjData() && rug->getObjData()->getType() == kTypeRug)
                    return false;
            } else if (grid->getTileState(at) != CZQPathFinder::kFree) {
                return false;
            }
        }
    }
    return true;
}

bool VAZPanZoomLayer::CheckPutDoor()
{
    const Judged picked = judged(m_selectObject.get());
    return picked && wallRunFits(*this, picked);
}

bool VAZPanZoomLayer::DeleteObject(engine::Node* object)
{
    if (!object)
        return false;

    // Exchange mode: the object stays; the picked one goes back where it was picked up.
    const Judged picked = judged(m_selectObject.get());
    if (m_putType == kPutMove && m_insideMapMode == kModeExchange && picked && picked.row->getType() != kTypeRug) {
        if (const Judged exchange = judged(m_exchangeObject.get()))
            exchange.node->setPosition(getLocationFromTilePos(exchange.anchor()));
        const engine::Point home = m_SelectObjPos;
        picked.info->setMapPos(home);
        picked.node->setPosition(getLocationFromTilePos(home));
        m_SelectObjDisablePos = engine::Point();
        m_SelectObjPos = engine::Point();
        // A mirror never recorded (-1) would toggle the look.
        if (m_SelectObjMirror >= 0)
            picked.object->setMirrorEffrct(m_SelectObjMirror);
        m_SelectObjMirror = -1;
        if (picked.row->getType() == kTypeWall && home == kFixedZWallTile && picked.node->getParent() == this)
            reorderChild(picked.node, kFixedWallZ);
        hudApi().CSNGPutObjectWnd.setCheckBtn(true);
        return false;
    }

    engine::RefPtr<engine::Node> keep(object);
    const Judged gone = judged(object);
    CSNGBaseMapLayer* layer = gone && m_mapMgr ? m_mapMgr->getMapLayer(gone.object->getLayerIndex()) : nullptr;
    if (layer) {
        // The attraction list lets the pet on the object go first: once the object has left the
        // manager, nothing finds that pet any more.
        if (gone.type() == kTypePetToy || gone.type() == kTypeAttraction)
            cafeApi().CSNGCatInnerObjMgr.RemoveAttrObj(layer, gone.id());
        layer->DeleteInnerObject(gone.id());
    }
    forgetPicks(object);
    removeChild(object, true);
    if (m_mapMgr)
        m_mapMgr->CheckPossbleObject(true);
    return true;
}

void VAZPanZoomLayer::AllPetStateChange(bool show, int mode)
{
    auto& petMgr = petsApi().CZQPetMgr;
    if (mode != kRedesignPetMode) {
        petMgr.AllPetStateChange(this, show);
        return;
    }
    auto& pets = petsApi().CZQPet;
    auto& guests = guestsApi().CZQGuestMgr;
    CSNGBaseMapLayer* main = m_mapMgr ? m_mapMgr->getMapLayer(0) : nullptr;
    if (!show) {
        for (engine::Node* pet : petMgr.getPets(this))
            pet->setVisible(false);
        if (main)
            cafeApi().CSNGCatInnerObjMgr.All_pettoy_stop_by_Redsign(main, true);
        if (m_mapMgr)
            m_mapMgr->updateObject(false);
        guests.reset(false);
        petMgr.AllPetStateChange(this, false);
        return;
    }
    // The express-delivery pet (kind 0) belongs to the grandfather and shows only beside him.
    const engine::Node* grandFar = guests.getGrandFar();
    const bool grandFarShown = grandFar && grandFar->isVisible();
    for (engine::Node* pet : petMgr.getPets(this)) {
        if (pets.getDataKind(pet) != 0) {
            pet->setVisible(true);
        } else if (grandFarShown) {
            pet->setVisible(true);
            pets.setSellLock(pet, true);
            pets.ChangeMotion(pet, pets.getCurMotion(pet));
        }
    }
    if (main)
        cafeApi().CSNGCatInnerObjMgr.All_pettoy_stop_by_Redsign(main, false);
    if (m_mapMgr)
        m_mapMgr->updateObject(true);
    guests.reset(true);
    guests.CreateDefaultGuests();
    petMgr.AllPetStateChange(this, true);
}

void VAZPanZoomLayer::forgetPicks(engine::Node* object)
{
    if (!object)
        return;
    const bool picked = m_selectObject == object;
    // The outline is drawn of the pick or of the object under the long press.
    if (picked || m_longPressObject == object)
        RemoveStroke();
    // A long press on an object that is gone lifts nothing.
    if (m_longPressObject == object || m_longPressOutObject == object)
        clearLongPress();
    if (m_selectObjectCopy && (picked || m_selectObjectCopy == object)) {
        if (m_selectObjectCopy->getParent())
            m_selectObjectCopy->removeFromParentAndCleanup(true);
        m_selectObjectCopy = nullptr;
    }
    for (engine::RefPtr<engine::Node>* held : {&m_selectObject, &m_exchangeObject, &m_beforeInstallObject}) {
        if (*held == object)
            *held = nullptr;
    }
    std::erase_if(m_selectObjs, [object](const engine::RefPtr<engine::Node>& o) { return o == object; });
}
