// Picking objects up in redesign: the moving copy, the placeholder, the outline, multi-select.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQOutLine.h"
#include "data/ObjData.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "player/CSNGObjectInfo.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"
#include "world/EditObjects.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

using edit_mode::kStrokeOpacity;
using edit_mode::kStrokeWhite;
using edit_mode::kStrokeWidth;
// The tints of a pick outline by the spot.
constexpr engine::Color3B kFreeTint{0, 255, 0};
constexpr engine::Color3B kBlockedTint{255, 0, 0};
// The map dims while an object is lifted; the copy that follows the finger is half transparent.
constexpr int kDimmedLayers = 150;
constexpr int kFullLayers = 255;
constexpr uint8_t kCopyOpacity = 150;

// Record and object-data types the pickers tell apart.
constexpr int kTypePetToy = 2;
constexpr int kTypeSnackBooth = 7;
constexpr int kTypeLandmarkSide = 76;
constexpr int kTypeObstacle = 57;
constexpr int kTypePetHouse = 79;
// Object-data types that are never picked up: snack booth, door, mailbox, system building,
// construction site, flower bed, secret garden, landmark.
constexpr std::initializer_list<int> kNeverPicked = {7, 14, 20, 42, 53, 55, 56, 74};
// Record types a multi-selection refuses: the kitchen, the door, the mailbox, the album.
constexpr std::initializer_list<int> kNotMultiSelected = {4, 5, 6, 7, 8, 14, 20, 52};
// The pet matching house's own looks; other frames wear a skin.
constexpr int kPetHouseLooks = 2;

// Texts of the multi-selection refusals.
constexpr int kTextSelectTitle = 12119;
constexpr int kTextSelectKind = 12120;
constexpr int kTextSelectFull = 12121;

bool oneOf(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

using edit_mode::placeable;

// A landmark piece gets no moving copy: pickForMove returns before making one, and SetSelectObject
// skips the call.
bool isLandmarkPiece(int type)
{
    return type == VAZPanZoomLayer::kTypeLandmarkBack || type == VAZPanZoomLayer::kTypeLandmarkBase ||
           type == kTypeLandmarkSide;
}

// Lifting one of these leaves a look behind in its place, since placeholderZ gives a z to these
// two types alone.
bool isPiece(int type) { return type == VAZPanZoomLayer::kTypeFloor || type == VAZPanZoomLayer::kTypeWall; }

// These share z 7 in liftedZ and placingZ, in front of the door at 6, and SetSelectObject keeps
// them out of the depth sort.
bool isHung(int type)
{
    return type == VAZPanZoomLayer::kTypeWallHung || type == VAZPanZoomLayer::kTypeMenuBoard ||
           type == VAZPanZoomLayer::kTypeRankingBoard;
}

// The z a lifted piece takes in the view; -1 for objects the depth sort places.
int liftedZ(int type)
{
    // The order from back to front is floor 4, wall 5, door 6, hung pieces 7. raiseForMove reads
    // -1 in two ways: an object that enters the view gets z 0, and one already in the view keeps
    // the z it has.
    switch (type) {
    case VAZPanZoomLayer::kTypeFloor: return 4;
    case VAZPanZoomLayer::kTypeWall: return 5;
    case VAZPanZoomLayer::kTypeDoor: return 6;
    default: return isHung(type) ? 7 : -1;
    }
}

// The z of the look left where a floor or wall piece was lifted: just below the piece.
int placeholderZ(int type)
{
    // A lifted floor at 4 has its look at 3, and a lifted wall at 5 has its look at 4. On -1,
    // raiseForMove makes no placeholder.
    switch (type) {
    case VAZPanZoomLayer::kTypeFloor: return 3;
    case VAZPanZoomLayer::kTypeWall: return 4;
    default: return -1;
    }
}

// The z of a new piece being placed.
int placingZ(int type)
{
    // This differs from liftedZ in the rug, which has a fixed z of 5 while it is being placed but
    // is left to the depth sort when an existing one is lifted.
    switch (type) {
    case VAZPanZoomLayer::kTypeFloor: return 4;
    case VAZPanZoomLayer::kTypeRug:
    case VAZPanZoomLayer::kTypeWall: return 5;
    case VAZPanZoomLayer::kTypeDoor: return 6;
    default: return isHung(type) ? 7 : -1;
    }
}

// The offset of the frame a sprite shows; none for a plain sprite.
engine::Point frameOffset(const engine::Node* node)
{
    // A null node fails the cast as well, so callers may pass one. The frame number is checked
    // against the list before at(), which also covers a sprite with an empty frame list.
    const auto* sprite = dynamic_cast<const CZQBaseSprite*>(node);
    if (!sprite || sprite->getCurFrame() >= sprite->getAniFrames().size())
        return {};
    return sprite->getAniFrames().at(sprite->getCurFrame())->getOffset();
}

// An object whose placement request is in flight carries the three pieces of the wait gauge.
bool carriesGauge(const engine::Node* node)
{
    // One missing piece is enough for false, so a gauge that is only partly attached does not
    // count.
    for (int tag : VAZPanZoomLayer::kTagGaugePieces)
        if (!node->getChildByTag(tag))
            return false;
    return true;
}

void setLayersOpacity(int opacity) { worldApi().CSNGBaseMapMgr.SetMapLayerOpacity(opacity); }

void showBox(int title, int body) { uiApi().CZQWndControler.VAZMessageBox(text(title), text(body), 0, nullptr, nullptr); }

} // namespace

// --- outlines --------------------------------------------------------------------------------

engine::RenderTexture* VAZPanZoomLayer::createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour,
                                                     uint8_t opacity)
{
    // One outline at a time, wherever the last one was put.
    RemoveStroke();
    // RemoveStroke knows only the outline in m_currentStroke. The removals by tag also take out
    // one that this layer or the sprite's parent still holds.
    removeChildByTag(kTagPickOutline, true);
    if (sprite && sprite->getParent() && sprite->getParent() != this)
        sprite->getParent()->removeChildByTag(kTagPickOutline, true);
    // The old outline is already gone at this point, so a call with a null sprite, no texture or a
    // negative width clears the outline and makes none.
    if (!sprite || !sprite->getTexture() || width < 0)
        return nullptr;

    // A chair facing away shows its back half: that half is outlined where the chair stands.
    engine::Sprite* drawn = sprite;
    if (PlaceableObject* object = placeable(sprite))
        if (engine::Sprite* companion = object->getStrokeCompanion(); companion && companion->getTexture())
            drawn = companion;
    // The companion supplies the shape, size, frame offset and flip. The parent, position and z
    // order still come from the picked sprite.
    engine::Node* holder = sprite->getParent();

    const engine::Size size = drawn->getContentSize();
    const engine::Point offset = frameOffset(drawn);
    // The stroke needs its width on both sides, hence twice the width. For a 100 by 80 sprite,
    // width 3 and offset (-10, 5), the pad is 6 and the texture is 116 by 91. The x offset counts
    // by its size whatever its direction, while the y offset keeps its sign and can shrink the
    // texture.
    const float pad = 2.0f * static_cast<float>(width);
    const int textureWidth = static_cast<int>(size.width + pad + std::fabs(offset.x));
    int textureHeight = static_cast<int>(size.height + pad + offset.y);
    // A frame drawn far below its box would leave no height: the offset is left out instead.
    if (textureHeight < 1)
        textureHeight = static_cast<int>(size.height + pad);
    if (textureWidth < 1 || textureHeight < 1)
        return nullptr;
    engine::RenderTexture* stroke = engine::RenderTexture::create(textureWidth, textureHeight);
    if (!stroke)
        return nullptr;

    // The copies stand where the frame is drawn: beside the box on the side its flip puts it.
    const bool flipped = drawn->isFlipX();
    // The shift is needed when the frame, after flipping, lies to the negative side of its box. An
    // offset of -10 gives a shift of 10 unflipped and 0 flipped; an offset of 10 gives 0 unflipped
    // and 10 flipped.
    float shiftX = 0;
    if (offset.x >= 0 ? flipped : !flipped)
        shiftX = std::fabs(offset.x);
    // While drawing, the sprite stands in the texture's corner: the culling must not drop it,
    // nor a part whose holder stands off screen.
    auto* script = dynamic_cast<CZQBaseSprite*>(drawn);
    // True only for a sprite that is culled at the moment, so one whose culling was already off is
    // not switched on again after the drawing.
    const bool culls = script && !script->getNotCurling();
    if (culls)
        script->setNotCurling(true);
    m_bObjectStroking = true;
    CZQOutLine::drawCopies(stroke, drawn, size, width, colour, opacity, true, shiftX);
    m_bObjectStroking = false;
    if (culls)
        script->setNotCurling(false);
    stroke->getTexture()->setAntiAliasTexParameters();

    // The texture is widened on one side only, so its centre moves by half the offset. With the
    // sprite at (200, 50), height 80, offset (-10, 5) and no flip, the outline stands at (195,
    // 92.5).
    const engine::Point base = sprite->getPosition();
    const engine::Point at(base.x + (flipped ? -offset.x : offset.x) * 0.5f, base.y + (size.height + offset.y) * 0.5f);
    // One z below the sprite puts the outline behind it under the same parent. For a sprite
    // without a parent the outline is still made and returned, but createSelectStroke will not
    // count it as on show.
    if (holder)
        holder->addChild(stroke, sprite->getZOrder() - 1, kTagPickOutline);
    stroke->setPosition(at);
    m_currentStroke = stroke;
    return stroke;
}

void VAZPanZoomLayer::RemoveStroke()
{
    // The outline may have lost its parent already. The pointer is cleared in either case, so that
    // tintStroke and createSelectStroke do not work on an old outline.
    if (m_currentStroke && m_currentStroke->getParent())
        m_currentStroke->removeFromParentAndCleanup(true);
    m_currentStroke = nullptr;
}

void VAZPanZoomLayer::tintStroke(bool free)
{
    // The outline is drawn white and coloured here, so going from free to blocked recolours the
    // finished picture without drawing it again. With no outline this does nothing.
    if (engine::Sprite* picture = m_currentStroke ? m_currentStroke->getSprite() : nullptr)
        picture->setColor(free ? kFreeTint : kBlockedTint);
}

void VAZPanZoomLayer::createSelectStroke()
{
    // Only an outline on show is drawn again: a look changed while none shows gets none.
    if (!m_currentStroke || !m_currentStroke->getParent())
        return;
    auto* sprite = dynamic_cast<engine::Sprite*>(m_selectObject.get());
    if (!sprite || !placeable(sprite))
        return;
    createStroke(sprite, kStrokeWidth, kStrokeWhite, kStrokeOpacity);
    // createStroke makes a new picture that has no tint yet, so the tint must be set after each
    // redraw.
    tintStroke(CheckPutObject(false, false));
}

// --- the interior picker ---------------------------------------------------------------------

bool VAZPanZoomLayer::SetSelectTouchObject(engine::Touch* touch)
{
    // The lock is tested before the touch itself, so while it holds even a null touch gets true
    // and the selection stays as it was.
    if (m_inputLock)
        return true;
    if (!touch)
        return false;
    // The touched layer, and the touch point in the layer that the object search reads.
    SetSelectMapLayer(touch);
    // Without a map manager this is null, and in redesign a null result runs on to the branch
    // below that clears the selection.
    engine::Node* touched = m_mapMgr ? m_mapMgr->getChoiceObject(gettouchPositionInLayer()) : nullptr;
    if (!m_reDesign) {
        startLongPress(touched, nullptr, touch);
        return false;
    }
    // Exchange mode skips the multi-selection even when it is switched on and picks single objects
    // instead.
    if (m_AllObjsStroke && getCurrent_MapMode() != kModeExchange)
        return pickIntoSelection(touched);

    PlaceableObject* object = placeable(touched);
    CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
    // A piece the layer drew itself is no object of its own.
    if (touched && !object)
        return false;
    if (const ObjData* row = object ? object->getObjData() : nullptr) {
        const int dataType = row->getType();
        if (oneOf(dataType, kNeverPicked)) {
            if (dataType == kTypeSnackBooth)
                m_reDesign = false;
            return false;
        }
        // Two different types are tested: the list above is compared with the object data's type,
        // this check with the type in the object's own record.
        if (info && isPickType(info->getObjType()))
            return false;
        // A floor or wall piece that is still held by another node is refused. One that is already
        // a child of this layer may be picked.
        if (isPiece(dataType) && touched->getParent() != this)
            return false;
    }
    setPutType(kPutMove);
    // While a placement is active, a touch does not replace the selection, its copy or its
    // outline.
    if (m_placementActive)
        return true;

    // An object that has a record but cannot be lifted still becomes the selection, without a copy
    // or outline. A touch that finds no record clears the selection, and the mirror is then -1.
    if (!info || !object->getObjData() || !object->getMoveAble()) {
        if (PlaceableObject* previous = placeable(m_selectObject.get()))
            previous->setPutSelectOpacity();
        m_selectObject = info ? touched : nullptr;
        m_SelectObjPos = info ? info->getMapPos() : engine::Point();
        m_SelectObjMirror = info ? info->getMirror() : -1;
        return false;
    }
    return pickForMove(touched, true);
}

bool VAZPanZoomLayer::pickIntoSelection(engine::Node* touched)
{
    setPutType(kPutMove);
    PlaceableObject* object = placeable(touched);
    CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
    const ObjData* row = object ? object->getObjData() : nullptr;
    if (!info || !row || !object->getMoveAble() || isPickType(info->getObjType()))
        return false;
    const int type = info->getObjType();
    // Types in the list are refused outright. Type 2 is refused only when its data has a reward
    // cash other than 0.
    if (oneOf(type, kNotMultiSelected) || (type == kTypePetToy && row->getRewardCash() != 0)) {
        showBox(kTextSelectTitle, kTextSelectKind);
        return false;
    }
    // At the limit a new object is turned away with a message, while one that is already selected
    // goes on to be taken out.
    if (getSelectObjs().size() >= kMaxSelectObjs) {
        bool selected = false;
        for (const auto& s : getSelectObjs()) {
            const PlaceableObject* other = placeable(s.get());
            // The comparison is by object id and not by node.
            if (other && other->getObjInfo() && other->getObjInfo()->getObjsId() == info->getObjsId())
                selected = true;
        }
        if (!selected) {
            showBox(kTextSelectTitle, kTextSelectFull);
            return false;
        }
        // A full selection still lets an object go: the insert takes a selected one out.
        object->RemoveStroke();
        SelectObjsArrayInsert(touched);
        return true;
    }
    // Objects in a multi-selection get no moving copy. The insert below runs whatever pickForMove
    // returns; that result is only passed on to the caller.
    const bool movable = pickForMove(touched, false);
    SelectObjsArrayInsert(touched);
    return movable;
}

// Both interior pickers lift through here. It records where the object stood, brings it into this
// layer, frees its tiles and outlines it, and leaves m_placementActive set, which makes
// SetSelectTouchObject ignore further single picks.
bool VAZPanZoomLayer::pickForMove(engine::Node* touched, bool withCopy)
{
    PlaceableObject* object = placeable(touched);
    CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
    if (!info)
        return false;
    // This returns before any state changes: an object waiting for its request is reported as
    // handled but is neither selected nor lifted.
    if (carriesGauge(touched))
        return true;
    if (m_selectObject && m_selectObject.get() != touched)
        if (PlaceableObject* previous = placeable(m_selectObject.get()))
            previous->setPutSelectOpacity();
    // The layers go back to full first and are dimmed further down. A landmark piece returns in
    // between, so the map is not dimmed for it.
    setLayersOpacity(kFullLayers);
    m_selectObject = touched;
    m_SelectObjPos = info->getMapPos();
    m_SelectObjMirror = info->getMirror();
    m_SelectObjbegan = true;
    removeChildByTag(kTagPiecePlaceholder, true);

    const int type = info->getObjType();
    // This has to come before createStroke, which hangs the outline on the object's current parent
    // at one z below it. Raised afterwards, the object would leave its outline behind in the
    // batch.
    raiseForMove(touched, type);
    if (isLandmarkPiece(type)) {
        // The landmark's pieces move as one set: no copy, no outline of their own.
        m_placementActive = true;
        m_objectDragging = true;
        return true;
    }
    if (withCopy)
        attachMoveCopy(touched);

    setLayersOpacity(kDimmedLayers);
    object->setPutSelectOpacity();
    m_placementActive = true;
    m_objectDragging = true;
    freePickedTiles(touched);
    m_nMirror = info->getMirror();
    createStroke(dynamic_cast<engine::Sprite*>(touched), kStrokeWidth, kStrokeWhite, kStrokeOpacity);
    // No check is made for the tint: the object still stands on the tiles just freed for it.
    tintStroke(true);
    return object->getMoveAble();
}

void VAZPanZoomLayer::raiseForMove(engine::Node* object, int type)
{
    const int z = liftedZ(type);
    if (object->getParent() != this) {
        // Out of its batch into the view, where it can be dragged above the other pieces.
        engine::RefPtr<engine::Node> keep(object);
        engine::Node* batch = object->getParent();
        // The position goes through world space into this layer's space so that the object does
        // not jump when its parent changes. It must be read while the batch is still the parent.
        // The reference held in keep carries the object over the gap between removal and addChild.
        const engine::Point at = batch ? convertToNodeSpace(batch->convertToWorldSpace(object->getPosition()))
                                       : object->getPosition();
        if (batch)
            object->removeFromParentAndCleanup(false);
        object->setPosition(at);
        addChild(object, z < 0 ? 0 : z, kTagPickedUnbatched);
    } else if (z >= 0) {
        reorderChild(object, z);
    }
    // pickForMove has removed the previous placeholder by its tag before this runs, so looks do
    // not pile up from one pick to the next.
    if (const int below = placeholderZ(type); below >= 0)
        if (PlaceableObject* piece = placeable(object))
            if (engine::Node* look = piece->CreatePlaceholder())
                addChild(look, below, kTagPiecePlaceholder);
}

void VAZPanZoomLayer::attachMoveCopy(engine::Node* object)
{
    removeChildByTag(kTagMovingCopy, true);
    if (m_selectObjectCopy && m_selectObjectCopy->getParent())
        m_selectObjectCopy->removeFromParentAndCleanup(true);
    // Cleared before the new copy is tried: if the object gives none, no pointer to the last
    // object's copy remains.
    m_selectObjectCopy = nullptr;
    PlaceableObject* picked = placeable(object);
    if (engine::Node* copy = picked ? picked->CreateMoveCopy() : nullptr) {
        addChild(copy, kTopZ, kTagMovingCopy);
        m_selectObjectCopy = copy;
    }
}

void VAZPanZoomLayer::freePickedTiles(engine::Node* object)
{
    PlaceableObject* picked = placeable(object);
    const CSNGObjectInfo* info = picked ? picked->getObjInfo() : nullptr;
    const ObjData* row = picked ? picked->getObjData() : nullptr;
    if (!info || !row)
        return;
    int w = row->getWorkspaceX();
    int h = row->getWorkspaceY();
    // A mirrored object covers its footprint turned round. The tiles run from the map position
    // towards lower x and y: at (10, 8) with a 2 by 3 workspace and a mirror, w is 3 and h is 2,
    // so x 10 to 8 and y 8 to 7 are freed, six tiles in all.
    if (info->getMirror() != 0)
        std::swap(w, h);
    const int x = static_cast<int>(info->getMapPos().x);
    const int y = static_cast<int>(info->getMapPos().y);
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            finder->setENABLETile(stPOINT::of(engine::Point(static_cast<float>(x - i), static_cast<float>(y - j))));
}

// --- placing a new interior object -----------------------------------------------------------

void VAZPanZoomLayer::showPutBarAt(engine::Node* object, engine::Point tile, bool outside)
{
    CZQWndControler* windows = CZQWndControler::sharedUIController();
    if (!windows)
        return;
    engine::Point offset = frameOffset(object);
    // A flipped sprite shows its frame on the other side of its box, so the x offset changes sign.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(object); sprite && sprite->isFlipX())
        offset.x = -offset.x;
    // The tile point is already in world space while the offset is in the layer's own units, hence
    // the scaling. At scale 0.5 a flipped offset of (20, 10) adds (-10, 5).
    const engine::Point at = convertToWorldSpace(getLocationFromTilePos(tile)) + offset * getScale();
    windows->SetPutObjectWnd(true, at, object, m_putType, outside);
}

void VAZPanZoomLayer::reorderForPlacing(engine::Node* object, int type)
{
    // The fixed z is applied only to a direct child of this layer; reorderChild is not called for
    // an object held by another node.
    const int z = placingZ(type);
    if (z >= 0 && object->getParent() == this)
        reorderChild(object, z);
    if (type == kTypeDoor)
        hudApi().CSNGPutObjectWnd.setRotateBuyBtn(false);
}

void VAZPanZoomLayer::SetSelectObject(engine::Node* object)
{
    PlaceableObject* placing = placeable(object);
    CSNGObjectInfo* info = placing ? placing->getObjInfo() : nullptr;
    // An object without a record is only remembered as the selection: no copy, bar or outline is
    // made for it.
    if (!info) {
        m_selectObject = object;
        return;
    }
    const ObjData* row = placing->getObjData();
    const int type = info->getObjType();
    // Floor, wall, hung pieces and the door have fixed z values and stay out of the depth sort.
    // Everything else enters it with its workspace as footprint, or 1 by 1 when it has no data.
    if (!isPiece(type) && !isHung(type) && type != kTypeDoor) {
        const engine::Size footprint = row ? engine::Size(row->getWorkspaceX(), row->getWorkspaceY()) : engine::Size(1, 1);
        InsertZNode(object, info->getMapPos(), footprint, false, info->getMirror(), ZSortData::kObject, false);
        ZOrderSorting(true);
    }
    m_selectObject = object;
    m_SelectObjPos = info->getMapPos();
    m_SelectObjMirror = info->getMirror();
    m_SelectObjbegan = true;

    if (row && row->getType() == kTypeFloor) {
        // A floor look for the whole cafe: the floor shows it at once, there is nothing to drag.
        if (CSNGBaseMapLayer* main = m_mapMgr ? m_mapMgr->getMapLayer(0) : nullptr)
            main->ChangeTileReview(kTypeFloor, info->getObjSubType(), info->getObjSpriteFrame(), true);
        showPutBarAt(object, info->getMapPos(), false);
        if (m_putType == kPutBought)
            m_inputLock = false;
        reorderForPlacing(object, type);
        // The button is enabled without CheckPutObject, and the return below skips the copy, the
        // dimming and the outline.
        hudApi().CSNGPutObjectWnd.setCheckBtn(true);
        return;
    }
    if (!isLandmarkPiece(type))
        attachMoveCopy(object);
    if (placing->getMoveAble()) {
        setLayersOpacity(kDimmedLayers);
        placing->setPutSelectOpacity();
    }
    if (m_reDesign) {
        showPutBarAt(object, info->getMapPos(), false);
        reorderForPlacing(object, type);
        createStroke(dynamic_cast<engine::Sprite*>(object), kStrokeWidth, kStrokeWhite, kStrokeOpacity);
        // One result drives both the tint and the confirm button, so the two cannot disagree.
        const bool free = CheckPutObject(false, false);
        tintStroke(free);
        hudApi().CSNGPutObjectWnd.setCheckBtn(free);
    }
    // The button for buying all is offered only for a bought floor or wall in exchange mode, and
    // only if the map counts at least one differing piece.
    if (getCurrent_MapMode() == kModeExchange && m_putType == kPutBought && isPiece(type) && m_mapMgr &&
        m_mapMgr->getDifferentObjectCount(type, info->getObjSubType(), info->getObjSpriteFrame()) > 0)
        hudApi().CSNGPutObjectWnd.setAllBuyBtn(true);
}

// --- outside objects -------------------------------------------------------------------------

void VAZPanZoomLayer::attachOutCopy(engine::Node* object, int mirror)
{
    if (m_selectOutObjectCopy && m_selectOutObjectCopy->getParent())
        m_selectOutObjectCopy->removeFromParentAndCleanup(true);
    m_selectOutObjectCopy = nullptr;
    // The old copy is gone by now, so an object of another sprite class ends up with no copy at
    // all.
    const auto* source = dynamic_cast<const CZQBaseSprite*>(object);
    if (!source)
        return;
    auto* made = new CZQBaseSprite();
    made->handCreatorReferenceToPool();
    engine::RefPtr<CZQBaseSprite> copy(made);
    if (!copy->CopySprite(source))
        return;
    copy->setAnchorPoint(object->getAnchorPoint());
    copy->setPosition(object->getPosition());
    copy->setFlipX(mirror != 0);
    // The qualified name calls the base class version directly and passes over any override in
    // CZQBaseSprite.
    copy->engine::Sprite::setOpacity(kCopyOpacity);
    // The copy starts hidden on the same spot as the object.
    copy->setVisible(false);
    addChild(copy.get(), kTopZ, kTagMovingCopy);
    m_selectOutObjectCopy = copy.get();
}

void VAZPanZoomLayer::outlineOutObject(engine::Node* object, int rowType, int frame)
{
    // Frames 0 and 1 of a matching house are its own looks and outline the object itself. Frame 2
    // and above, or a negative frame, outline the skin; if no skin sprite is found, the target
    // stays the object.
    auto* target = dynamic_cast<engine::Sprite*>(object);
    // A matching house in a skin is outlined by the skin, unless a new skin waits to go on.
    if (rowType == kTypePetHouse && (frame < 0 || frame >= kPetHouseLooks) &&
        !outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo())
        if (auto* skin = dynamic_cast<engine::Sprite*>(outsideApi().VAZCatOut_PetMatchingHouse.getSkinSprite(object)))
            target = skin;
    createStroke(target, kStrokeWidth, kStrokeWhite, kStrokeOpacity);
}

bool VAZPanZoomLayer::SetSelectTouchOutObject(engine::Touch* touch)
{
    if (m_inputLock)
        return true;
    if (!touch)
        return false;
    SetSelectMapLayer(touch);
    engine::Node* touched = outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj(gettouchPositionInLayer());
    if (!m_reDesign) {
        // The outdoor object goes in the second argument, where the interior picker passes null.
        startLongPress(nullptr, touched, touch);
        return false;
    }
    if (m_placementActive)
        return true;
    MapObjectView picked;
    if (!touched || !outsideApi().CSNGCatOutObj.getMapObjectView(touched, picked)) {
        m_selectOutObject = nullptr;
        return false;
    }
    // The type comes from the object data when there is some, otherwise from the view. An obstacle
    // is refused before anything is stored, so the earlier selection stays.
    const int rowType = picked.data ? picked.data->getType() : picked.type;
    if (rowType == kTypeObstacle)
        return false;

    m_selectOutObject = touched;
    m_SelectObjPos = picked.mapPos;
    m_SelectObjMirror = picked.mirror;
    m_SelectObjbegan = true;
    removeChildByTag(kTagPiecePlaceholder, true);
    if (touched->getParent() != this) {
        engine::RefPtr<engine::Node> keep(touched);
        engine::Node* holder = touched->getParent();
        // As in raiseForMove, the position is converted while the old parent is still attached.
        // Outdoor objects all enter at z 0.
        const engine::Point at = holder ? convertToNodeSpace(holder->convertToWorldSpace(touched->getPosition()))
                                        : touched->getPosition();
        if (holder)
            touched->removeFromParentAndCleanup(false);
        touched->setPosition(at);
        addChild(touched, 0, kTagPickedUnbatched);
    }
    // The copy takes over the object's position and is added to this layer, so the object must
    // already be in this layer's space.
    attachOutCopy(touched, picked.mirror);
    m_placementActive = true;
    m_objectDragging = true;
    m_nMirror = static_cast<uint8_t>(picked.mirror);

    outlineOutObject(touched, rowType, picked.frame);
    tintStroke(true);
    // Width and height are passed unswapped together with the mirror, unlike in freePickedTiles,
    // which swaps them itself. An object without data counts as 1 by 1.
    const int w = picked.data ? picked.data->getWorkspaceX() : 1;
    const int h = picked.data ? picked.data->getWorkspaceY() : 1;
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    finder->setMapDisAble_OutMap(static_cast<int>(picked.mapPos.x), static_cast<int>(picked.mapPos.y), w, h,
                                 picked.mirror, 0, rowType);
    finder->setting_Map_Area(true);
    return true;
}

void VAZPanZoomLayer::SetSelect_OutObject(engine::Node* object)
{
    MapObjectView placing;
    // Without a readable view the object is only remembered, and the placement flags are left
    // alone.
    if (!object || !outsideApi().CSNGCatOutObj.getMapObjectView(object, placing)) {
        m_selectOutObject = object;
        return;
    }
    m_objectDragging = true;
    m_placementActive = true;
    m_selectOutObject = object;
    m_SelectObjPos = placing.mapPos;
    m_SelectObjMirror = placing.mirror;
    attachOutCopy(object, placing.mirror);
    showPutBarAt(object, placing.mapPos, true);
    // Showing a bought object's bar ends the input lock, so touches are handled again from here
    // on.
    if (m_putType == kPutBought)
        m_inputLock = false;
    const int rowType = placing.data ? placing.data->getType() : placing.type;
    outlineOutObject(object, rowType, placing.frame);
    const int w = placing.data ? placing.data->getWorkspaceX() : 1;
    const int h = placing.data ? placing.data->getWorkspaceY() : 1;
    // The tile is tested at the object's starting position, and the result sets both the tint and
    // the confirm button. The outline has to exist by then, or the tint would have nothing to
    // colour.
    const bool free = CZQPathFinder::getInstance()->getIsOutMap_Enable(
        static_cast<int>(placing.mapPos.x), static_cast<int>(placing.mapPos.y), w, h, placing.mirror, rowType);
    tintStroke(free);
    hudApi().CSNGPutObjectWnd.setCheckBtn(free);
}
