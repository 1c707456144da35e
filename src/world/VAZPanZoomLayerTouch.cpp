// The world view's own touch handlers, on top of the pan-and-zoom base: the pan of the map and
// its flick, the picked object's drag in redesign with its edge scroll, the taps that remember
// or commit a move, and the tap that walks the manager's avatar. Also the list of object types
// that redesign refuses to lift by hand.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "outside/OutsideApi.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"
#include "world/EditObjects.h"
#include "world/VAZPanZoomLayer.h"

using engine::Point;

namespace {

constexpr const char* kPickTypeFile = "Data/touchObjRedesign.xml";

// Record types the handlers treat apart (the others are the view's ObjType names).
constexpr int kTypeTable = 10;
constexpr int kTypeChair = 11;
constexpr int kTypeLandmarkTile = 76;
constexpr int kTypePetHouse = 79;
constexpr int kTypePetHouseSkin = 80;
// While a zoom-in runs, the finger may move the map only in this tutorial quest.
constexpr int kZoomTutorialQuest = 29;
// The layer moved further than this from the touch's start: the touch panned.
constexpr float kPanSlop = 5;
// Depths of the dragged wall-bound kinds.
constexpr int kDragZWall = 5;
constexpr int kDragZWallHung = 7;
// Wall-mounted drag: the x of the map's centre line in layer points, and the width of one tile
// column along a wall.
constexpr float kWallCentreX = VAZPanZoomLayer::kTileReference.x;
constexpr int kWallColumn = 32;
// Chairs turn to the first table two tiles away, tried in this order.
struct TableSide {
    // Added to the dragged chair's tile to find the tile probed for a table. The matching facing
    // is written into the chair's record as its mirror value, so for chairs that field runs from 0
    // to 3 and is not a plain yes or no.
    Point offset;
    int facing;
};
// The first side with a table wins, so the order decides when a chair stands between two. For a
// chair on (5, 5), a table on (5, 7) gives facing 0 even if another stands on (3, 5), which alone
// would give 1.
constexpr TableSide kTableSides[] = {{{0, 2}, 0}, {{-2, 0}, 1}, {{0, -2}, 2}, {{2, 0}, 3}};
constexpr engine::Color3B kOutlineFree{0, 255, 0};
constexpr engine::Color3B kOutlineBlocked{255, 0, 0};
// Pet-toy popups: just opened, and closing at the next touch end.
constexpr int kPopupOpened = 1;
constexpr int kPopupClosing = 2;

CZQWndControler* windows() { return CZQWndControler::sharedUIController(); }
// Answers false when there is no window controller. The touch handlers combine it with a test for
// redesign, where the map goes on taking touches even while a window claims them.
bool windowHoldsTouch()
{
    CZQWndControler* w = windows();
    return w && w->getUITouch();
}

using edit_mode::placeable;
CSNGObjectInfo* recordOf(engine::Node* node)
{
    PlaceableObject* o = placeable(node);
    return o ? o->getObjInfo() : nullptr;
}
// Yields 0 for a node without a record, so callers can compare the result at once without a null
// test of their own.
int recordType(engine::Node* node)
{
    const CSNGObjectInfo* info = recordOf(node);
    return info ? info->getObjType() : 0;
}
bool isLandmarkPiece(int type)
{
    return type == VAZPanZoomLayer::kTypeLandmarkBack || type == VAZPanZoomLayer::kTypeLandmarkBase ||
           type == kTypeLandmarkTile;
}
// The kinds a drag slides along the back walls (a picked door never follows the finger).
bool slidesAlongTheWall(int type)
{
    return type == VAZPanZoomLayer::kTypeWall || type == VAZPanZoomLayer::kTypeWallHung ||
           type == VAZPanZoomLayer::kTypeMenuBoard || type == VAZPanZoomLayer::kTypeRankingBoard;
}

// The offset of the animation frame a sprite shows; none for other nodes.
Point frameOffset(engine::Node* node)
{
    auto* sprite = dynamic_cast<CZQBaseSprite*>(node);
    if (!sprite)
        return {};
    const auto& frames = sprite->getAniFrames();
    const unsigned shown = sprite->getCurFrame();
    // Without this test at() would throw for an empty frame list or an index past its end. The
    // zero offset returned instead leaves the placement bar and the outline at the object's plain
    // position.
    if (shown >= frames.size())
        return {};
    return frames.at(shown)->getOffset();
}

bool isFlipped(engine::Node* node)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->isFlipX();
}

void hidePutBar()
{
    if (CZQWndControler* w = windows())
        w->SetPutObjectWnd(false, {}, nullptr, 0, false);
}

bool tutorialCurrent() { return questsApi().CSNGNew_QuestMgr.isTutorialQuest(); }

// What the world view reads of an outside object: its record and row, as the manager of its
// map layer lists it.
std::optional<MapObjectView> outsideView(const CSNGBaseMapMgr* maps, engine::Node* object)
{
    if (!object || !maps)
        return std::nullopt;
    // The result is a copy of the listed entry. Changing its mapPos or mirror does not reach the
    // list, so a caller that moves the object must also store the new tile through the outside
    // API, as dragOutObject does.
    for (const auto& [index, layer] : maps->getLayers()) {
        (void)index;
        for (const MapObjectView& v : layer->outObjects())
            if (v.node == object)
                return v;
    }
    return std::nullopt;
}
// Cuts toward zero and does not round: (4.9, 7.2) becomes (4, 7).
Point wholeTile(Point tile) { return {std::trunc(tile.x), std::trunc(tile.y)}; }
bool outsideFootprintFree(const MapObjectView& v)
{
    // An object without a data row has no known footprint and counts as blocked.
    if (!v.data)
        return false;
    const Point t = wholeTile(v.mapPos);
    return CZQPathFinder::getInstance()->getIsOutMap_Enable(static_cast<int>(t.x), static_cast<int>(t.y),
                                                            v.data->getWorkspaceX(), v.data->getWorkspaceY(),
                                                            v.mirror, v.data->getType());
}

bool isFloorTileOrDoor(int type) { return type == VAZPanZoomLayer::kTypeFloor || type == VAZPanZoomLayer::kTypeDoor; }

// The edge band a point of the design screen (origin top left) lies in; nullopt between the band
// and the inner rectangle, where the direction is kept.
std::optional<uint8_t> edgeBandAt(Point p)
{
    const engine::Size win = engine::Director::instance().getWinSize();
    const float band = VAZPanZoomLayer::kEdgeBand;
    // The sides are tested before top and bottom, so a corner belongs to the left or right band: a
    // point with both x and y below the band gives kEdgeLeft, not kEdgeTop.
    if (p.x < band)
        return VAZPanZoomLayer::kEdgeLeft;
    if (p.x > win.width - band)
        return VAZPanZoomLayer::kEdgeRight;
    if (p.y < band)
        return VAZPanZoomLayer::kEdgeTop;
    if (p.y > win.height - band)
        return VAZPanZoomLayer::kEdgeBottom;
    if (engine::Rect(band, band, win.width - 2 * band, win.height - 2 * band).containsPoint(p))
        return VAZPanZoomLayer::kEdgeNone;
    return std::nullopt;
}

// The pet-toy popups close on the second touch end after they opened.
struct PetToyPopup {
    // The links are references into the HUD API and are not owned here. The list is built anew at
    // each touch end and must not outlive that call.
    engine::Link<bool()>& shown;
    engine::Link<int()>& openCheck;
    engine::Link<void(int)>& setOpenCheck;
    std::function<void()> hide;
};
void advancePetToyPopups()
{
    HudApi& hud = hudApi();
    PetToyPopup popups[] = {
        {hud.CSNGPettoyInfoWnd.isVisible, hud.CSNGPettoyInfoWnd.getOpenCheck, hud.CSNGPettoyInfoWnd.setOpenCheck,
         [&hud] { hud.CSNGPettoyInfoWnd.setShow_PettoyInfo(false, nullptr); }},
        {hud.VAZPetToyTip.isVisible, hud.VAZPetToyTip.getOpenCheck, hud.VAZPetToyTip.setOpenCheck,
         [&hud] { hud.VAZPetToyTip.fnSetShow(false, nullptr); }},
        {hud.VAZPetToyStatus.isVisible, hud.VAZPetToyStatus.getOpenCheck, hud.VAZPetToyStatus.setOpenCheck,
         [&hud] { hud.VAZPetToyStatus.fnSetShow(false, nullptr); }},
    };
    for (PetToyPopup& p : popups) {
        if (!p.shown())
            continue;
        // The counter moves one step per touch end: a popup at 1 goes to 2 and stays open, the
        // next touch end finds 2 and hides it. A popup opened while a finger is down therefore
        // survives the lift of that finger. Other values leave the popup as it is.
        const int check = p.openCheck();
        if (check == kPopupOpened)
            p.setOpenCheck(kPopupClosing);
        else if (check == kPopupClosing)
            p.hide();
    }
}

// One whole decimal number of a list item, blanks around it allowed.
std::optional<int> listNumber(std::string_view item)
{
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
        item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
        item.remove_suffix(1);
    if (item.empty())
        return std::nullopt;
    // strtol needs a terminated text, while the item is a slice of the whole list and ends at a
    // comma, so it is copied first.
    const std::string text(item);
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so a stale value
    // from an earlier call would make a good number look bad.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end test refuses trailing text, so "12a" gives nothing and not 12. The range test
    // matters where long is wider than int: 3000000000 fits a 64-bit long but would not survive
    // the cast.
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

// --- touch began ---------------------------------------------------------------------------

void VAZPanZoomLayer::cutCameraMoveShort()
{
    // Settles a zoom-in against the new touch in one of three ways: a running one is stopped and
    // jumps to its resting position and scale, a flag left without an action stops all the layer's
    // actions outside the tutorial, and a finished action whose flag is already down glides back
    // over two steps of 0.1 seconds. It reads m_ptOrgPos, so touchesBegan must call it before
    // storing the new touch's start there.
    engine::Action* zoomIn = getActionZoomIn();
    if (m_ZoomInAction && zoomIn && zoomIn->getTarget() && !zoomIn->isDone()) {
        // The count of camera actions cut short with it.
        engine::logf("### _pActionZoomIn : %d ###", static_cast<int>(numberOfRunningActions()));
        stopAction(zoomIn);
        setClampedPosition(m_ptOrgPos);
        setScale(m_fScale);
        setActionZoomIn(nullptr);
        m_ZoomInAction = false;
    } else if (m_ZoomInAction && !zoomIn && !tutorialCurrent()) {
        stopAllActions();
        m_ZoomInAction = false;
    } else if (!m_ZoomInAction && zoomIn && zoomIn->getTarget() && zoomIn->isDone()) {
        runAction(engine::Sequence::create(engine::MoveTo::create(0.1f, m_ptOrgPos),
                                           engine::ScaleTo::create(0.1f, m_fScale)));
        setActionZoomIn(nullptr);
    }
}

void VAZPanZoomLayer::touchesBegan(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    if (windowHoldsTouch() && !m_reDesign) {
        engine::logf("### getUITouch : true VAZPanZoomLayer::ccTouchesBegan ###");
        return;
    }
    // The base keeps the set of fingers that gettouches() returns, so it has to run before the
    // count below is taken.
    LayerPanZoom::touchesBegan(touches, event);
    // The touch's end clears m_inputLock before it decides what the touch meant, so the state of
    // the lock at the start is kept apart. A touch that began under the lock then ends without a
    // tap or a flick.
    m_touchBeganLocked = m_inputLock;
    if (gettouches().size() > 1 && !m_reDesign)
        return;
    if (appApi().CZQGameLayer.getbFriendLoding())
        return;

    // A new finger stops a running flick. The speed must go back to 0 as well, because startFlick
    // refuses to start while it is not 0.
    m_mapMoved = false;
    m_flickActive = false;
    m_flickTime = 0;
    m_lastMoveTime = 0;
    m_flickSpeed = 0;
    m_UIHideTick = 0;
    if (CZQWndControler* w = windows(); w && w->getHide()) {
        w->Wnd_All_VisibleControll(nullptr, false);
        w->setHide(false);
    }

    cutCameraMoveShort();

    engine::Touch* touch = touches.empty() ? nullptr : touches[0];
    if (touch)
        m_touchBeganInView = touch->getLocationInView();
    // The lock is tested only here, so even a refused touch has already stopped the flick and
    // settled the camera.
    if (m_inputLock || !touch)
        return;
    const Point layerPoint = toLayer(touch->getLocation());

    bool petHit = false;
    // Pets can be hit only while nothing is picked or carried; otherwise a pet standing in front
    // of a picked object would steal its drag.
    if (m_touchedPetIndex == 0 && !m_selectObject && !m_selectOutObject) {
        petHit = SetSelectTouchPet(touch);
        // The icon test stands on the left of the or so that it runs even after the pet itself was
        // hit. The other way round it would be skipped in that case, together with whatever it
        // selects.
        petHit = SetSelectTouchPetIcon(touch) || petHit;
        if (m_SystemObjInfo)
            uiApi().CZQWndControler.ChangeStateObjectInfoWnd(nullptr, 0);
        if (m_petInfoShown)
            hudApi().CZQWndControler.ChangeStatePetinfoWnd(nullptr, Point());
    }
    m_iconTouched = false;
    if (guestsApi().CZQGuestMgr.GetGuestTouchedIcon(layerPoint) || petHit) {
        m_iconTouched = true;
        return;
    }

    if (m_touchedPetIndex == 0 && !m_selectObject && !m_selectOutObject && !m_petInfoShown) {
        if (!SetSelectTouchObject(touch)) {
            SetSelectTouchOutObject(touch);
        } else if (m_AllObjsStroke && !SetSelectTouchObject(touch)) {
            // In multi-select the interior picker has the touch once more; when that picks
            // nothing, the outside picker has it.
            SetSelectTouchOutObject(touch);
        }
    }

    // An inner pick is served before an outer one. Without an active placement nothing can be
    // dragged, even if an object was picked by this very touch.
    if (m_placementActive && m_selectObject) {
        beganOnPickedObject(layerPoint);
    } else if (m_placementActive && m_selectOutObject) {
        beganOnPickedOutObject(layerPoint);
    } else {
        m_objectDragging = false;
    }
    // This is the reference for the whole touch: touchesMoved measures the pan slop from it and
    // touchesEnded decides from it whether the touch was a tap. It is taken last, after the camera
    // move has been settled.
    m_ptOrgPos = getPosition();
}

// Lets go of an inner and an outer pick alike, so callers need not know which is held. It places
// nothing and leaves the object's record alone.
void VAZPanZoomLayer::dropPick()
{
    m_selectObject = nullptr;
    m_selectOutObject = nullptr;
    m_placementActive = false;
    RemoveStroke();
}

void VAZPanZoomLayer::beganOnPickedObject(Point layerPoint)
{
    engine::Node* object = m_selectObject.get();
    PlaceableObject* picked = placeable(object);
    CSNGObjectInfo* record = picked ? picked->getObjInfo() : nullptr;
    if (!record)
        return;
    // Look changes inside and outside exclude picks of the other side: a pending outside change
    // drops an inner pick here, and beganOnPickedOutObject does the same for a pending inner
    // change.
    if (outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo()) {
        dropPick();
        return;
    }
    if (cafeApi().CSNGCatInnerObjMgr.getChangeObjInfo()) {
        // A pending look change of a chair, table or landmark tile is applied by its own road
        // (the look-change request and its shortage confirm); any pick meanwhile is let go.
        const int type = record->getObjType();
        if (type == kTypeChair || type == kTypeTable || type == kTypeLandmarkTile)
            startLookChange(object);
        dropPick();
        return;
    }

    // The placement bar stands at the object's screen position, shifted by its frame's offset.
    Point at = object->getParent() ? object->getParent()->convertToWorldSpace(object->getPosition())
                                   : object->getPosition();
    const Point offset = frameOffset(object);
    // The frame's offset is in layer units while the position is already in world points, so it is
    // scaled by the layer, and its x is turned round for a mirrored object. With an offset of (10,
    // 4) and scale 1.5, a mirrored object shifts the bar by (-15, 6).
    at.x += (record->getMirror() != 0 ? -offset.x : offset.x) * getScale();
    at.y += offset.y * getScale();
    const bool fits = CheckPutObject(false, false);
    if (CZQWndControler* w = windows())
        w->SetPutObjectWnd(true, at, object, m_putType, false);
    const ObjData* row = picked->getObjData();
    // Landmark tiles keep the confirm button lit even where CheckPutObject says they do not fit.
    // For other kinds the button follows that check.
    hudApi().CSNGPutObjectWnd.setCheckBtn(fits || (row && row->getType() == kTypeLandmarkTile));
    if (m_AllObjsStroke)
        hudApi().CSNGPutObjectWnd.setRotateBuyBtn(false);

    const Point tile = record->getMapPos();
    // With m_ObjectBtnMove set, the drag starts even when the finger misses the object.
    if (picked->IsTouch(layerPoint) || m_ObjectBtnMove) {
        m_objectDragging = true;
        m_SelectObjbegan = true;
        if (m_selectObjectCopy) {
            m_selectObjectCopy->setPosition(getLocationFromTilePos(tile));
            m_selectObjectCopy->setVisible(true);
            const int type = record->getObjType();
            if (type == kTypeChair || type == kTypeTable)
                picked->setDisableLock(false);
        }
    } else {
        m_objectDragging = false;
    }
    // The distance from the finger to the tile's point is kept so that the object does not jump
    // under the finger. touchesMoved subtracts it again: while the finger rests, the result is the
    // tile's own point and the object stays where it was.
    m_dragOffset = layerPoint - getLocationFromTilePos(tile);
    m_pickStartTile = tile;
}

void VAZPanZoomLayer::beganOnPickedOutObject(Point layerPoint)
{
    engine::Node* object = m_selectOutObject.get();
    if (cafeApi().CSNGCatInnerObjMgr.getChangeObjInfo()) {
        dropPick();
        return;
    }
    const std::optional<MapObjectView> view = outsideView(m_mapMgr.get(), object);
    if (!view)
        return;
    // Worked out before the pending change is looked at, but used only when there is none, to
    // light or dim the confirm button.
    const bool free = outsideFootprintFree(*view);
    // With a skin pending, the pick survives only for a pet house whose data type differs from the
    // change's subtype; a house that already has that type is let go like the other kinds. A kept
    // house gets no placement bar here, since touchesEnded hands the skin on when the finger
    // lifts.
    if (const CSNGObjectInfo* change = outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo()) {
        // A pet house may take a pending skin of another kind than its own.
        const bool keep = view->type == kTypePetHouse && view->data && view->data->getType() != change->getObjSubType();
        if (!keep) {
            dropPick();
            return;
        }
    } else {
        const Point at = object->getParent() ? object->getParent()->convertToWorldSpace(object->getPosition())
                                             : object->getPosition();
        if (CZQWndControler* w = windows())
            w->SetPutObjectWnd(true, at, object, m_putType, true);
        hudApi().CSNGPutObjectWnd.setCheckBtn(free);
    }

    auto* sprite = dynamic_cast<CZQBaseSprite*>(object);
    if ((sprite && sprite->IsTouch(layerPoint)) || m_ObjectBtnMove) {
        m_objectDragging = true;
        m_SelectObjbegan = true;
        if (m_selectOutObjectCopy)
            m_selectOutObjectCopy->setVisible(true);
        m_dragOffset = layerPoint - getLocationFromTilePos(view->mapPos);
    } else {
        m_objectDragging = false;
    }
}

// --- touch moved ---------------------------------------------------------------------------

void VAZPanZoomLayer::touchesMoved(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    if (windowHoldsTouch() && !m_reDesign) {
        engine::logf("### getUITouch : true VAZPanZoomLayer::ccTouchesMoved ###");
        return;
    }
    LayerPanZoom::touchesMoved(touches, event);
    if (m_inputLock || (m_BreedResult && m_BreedResult->isVisible()))
        return;
    // Outside the tutorial a running zoom-in does not block the moves. Within it, quest 29 is the
    // one exception.
    if (m_ZoomInAction && tutorialCurrent() &&
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) != kZoomTutorialQuest)
        return;
    if (gettouches().size() > 1 && !m_reDesign)
        return;
    engine::Touch* touch = touches.empty() ? nullptr : touches[0];
    if (!touch)
        return;

    // Can be true only in redesign, since two fingers have left the method above in other modes.
    // It keeps a second finger from panning the map through the plain pan below.
    m_multiTouch = gettouches().size() > 1;
    // While an object is being held for a long press, each move runs the interior picker again
    // with the finger's present place.
    if (m_longPressObject)
        SetSelectTouchObject(touch);

    const int pickedType = recordType(m_selectObject.get());
    if (m_objectDragging && isLandmarkPiece(pickedType))
        return;
    // A door or a floor tile never follows the finger, and the finger does not pan the map.
    if (m_selectObject && isFloorTileOrDoor(pickedType))
        return;

    const Point inDesign = touch->getLocationInDesign();
    m_prevTouchInView = touch->getPreviousLocationInView();

    if (m_objectDragging && m_selectObject) {
        // Between the band and the inner rectangle there is no answer and the last direction
        // stays, so the edge scroll does not flicker when the finger trembles on the border.
        if (const std::optional<uint8_t> dir = edgeBandAt(inDesign))
            m_edgeScrollDir = *dir;
    } else if (m_touchedPetIndex != 0 && !tutorialCurrent()) {
        if (const std::optional<uint8_t> dir = edgeBandAt(inDesign))
            m_edgeScrollDir = *dir;
    }

    const Point delta = touch->getLocation() - touch->getPreviousLocation();
    // The layer's position may lie up to half the scaled world from zero on each axis, the limits
    // themselves excluded. A step that would leave this range on one axis is dropped whole, not
    // cut to the limit, so the other axis does not move either.
    const float boundX = getScale() * kWorldWidth / 2;
    const float boundY = getScale() * kWorldHeight / 2;
    const auto insidePanBounds = [boundX, boundY](Point p) {
        return p.x > -boundX && p.x < boundX && p.y > -boundY && p.y < boundY;
    };
    // This pan does not set m_mapMoved, so it ends without a flick. It also does not return, so
    // the checks below still run.
    if ((m_selectObject || m_selectOutObject) && !m_objectDragging) {
        // Panning around a picked object keeps to the plain pan's bounds.
        const Point to = getPosition() + delta;
        if (insidePanBounds(to))
            setPosition(to);
    } else if (!m_selectObject && !m_selectOutObject && m_touchedPetIndex == 0 && !m_multiTouch) {
        const Point to = getPosition() + delta;
        const Point now = touch->getLocation();
        const Point before = touch->getPreviousLocation();
        engine::logf("### move map fx = %f, fy = %f, touchLocation.x = %f, prevLocation.x = %f, touchLocation.y = %f, "
                     "prevLocation.y = %f",
                     static_cast<double>(to.x), static_cast<double>(to.y), static_cast<double>(now.x),
                     static_cast<double>(before.x), static_cast<double>(now.y), static_cast<double>(before.y));
        // Panned: the layer left the touch's start by more than the slop.
        if (std::fabs(to.x - m_ptOrgPos.x) > kPanSlop || std::fabs(to.y - m_ptOrgPos.y) > kPanSlop)
            m_mapMoved = true;
        m_lastMoveTime = static_cast<int>(CZQTimer::getShareLocalizaion()->ServerTime);
        // During a pan this field holds the layer's position before the latest step, not a
        // direction. It must be stored before setPosition, because startFlick subtracts it from
        // the final position to get the length of that last step.
        m_flickDirection = getPosition();
        if (insidePanBounds(to))
            setPosition(to);
        return;
    }

    // A pending outside look change forbids dragging: the first move that gets here ends the
    // placement, removes the outline and lets a carried pet go. The picks themselves stay, and
    // touchesEnded still needs the outer one to hand a skin to a pet house.
    if (outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo()) {
        m_placementActive = false;
        RemoveStroke();
        m_touchedPetIndex = 0;
        return;
    }

    const Point layerPoint = toLayer(touch->getLocation());
    // The tile comes from the finger's place less the grip offset taken at the start, so it is the
    // object's tile and not the one under the finger.
    const Point dragTile = getTilePosFromLocation(layerPoint - m_dragOffset);

    if (m_objectDragging && m_selectOutObjectCopy && m_selectOutObject) {
        dragOutObject(dragTile);
        return;
    }
    if (m_touchedPetIndex != 0)
        carryPet(touch);
    if (m_objectDragging && m_selectObject && m_selectObjectCopy)
        dragInnerObject(layerPoint, dragTile);
}

void VAZPanZoomLayer::dragOutObject(Point dragTile)
{
    engine::Node* object = m_selectOutObject.get();
    // The depth grows with the sum of the tile's coordinates, so an object on (6, 5) is drawn over
    // one on (4, 5). It is renewed on each move because the sum changes along the way.
    if (engine::Node* parent = object->getParent())
        parent->reorderChild(object, static_cast<int>(dragTile.x + dragTile.y) + kOutZBase);
    const Point at = getLocationFromTilePos(dragTile);
    object->setPosition(at);
    m_selectOutObjectCopy->setPosition(at);
    std::optional<MapObjectView> view = outsideView(m_mapMgr.get(), object);
    // The sprite has already moved; the steps below cost more and are needed only when the tile
    // changes.
    if (!view || view->mapPos == dragTile)
        return;
    outsideApi().CSNGCatOutObj.setMapPos(object, dragTile);
    // The view is a copy taken before the move, so it gets the new tile by hand. Otherwise the
    // footprint check below would judge the old place.
    view->mapPos = dragTile;
    const bool free = outsideFootprintFree(*view);
    hudApi().CSNGPutObjectWnd.setBtnType(m_putType);
    hudApi().CSNGPutObjectWnd.setCheckBtn(free);
    followOutline(object, view->mirror != 0, free);
}

void VAZPanZoomLayer::dragInnerObject(Point layerPoint, Point dragTile)
{
    engine::Node* object = m_selectObject.get();
    PlaceableObject* picked = placeable(object);
    CSNGObjectInfo* record = picked ? picked->getObjInfo() : nullptr;
    const ObjData* row = picked ? picked->getObjData() : nullptr;
    if (!record || !row)
        return;
    const int type = record->getObjType();
    const int wsX = row->getWorkspaceX();
    const int wsY = row->getWorkspaceY();
    Point tile = dragTile;
    // Reduced to 0 or 1 because a chair's record can hold facings up to 3; any of 1 to 3 counts as
    // turned for the footprint tests below.
    int mirror = record->getMirror() != 0 ? 1 : 0;

    if (slidesAlongTheWall(type)) {
        const bool wallPiece = type == kTypeWall;
        // The row across the wall is fixed, 1 for wall pieces and 2 for what hangs or stands on
        // the wall, so the drag changes only the column along it.
        const int fixed = wallPiece ? 1 : 2;
        const float d = kWallCentreX - (layerPoint.x - m_dragOffset.x);
        // One column is 32 points wide and the count starts at 2. A board held 100 points left of
        // the centre line has d = 100 and run = 100 / 32 + 1 = 4, which gives tile (2, 4); 100
        // points to the right gives (4, 2).
        const int run = std::max(2, static_cast<int>(std::fabs(d)) / kWallColumn + 1);
        tile = d <= 0 ? Point(static_cast<float>(run), static_cast<float>(fixed))
                      : Point(static_cast<float>(fixed), static_cast<float>(run));
        if (auto* copy = dynamic_cast<engine::Sprite*>(m_selectObjectCopy.get()))
            copy->setAnchorPoint(mirror == 0 ? Point(0, 0) : Point(1, 0));
        const int x = static_cast<int>(tile.x), y = static_cast<int>(tile.y);
        // Across the centre line the object goes over to the other wall.
        const bool toggle = mirror == 0 ? (y < x && x % 2 == 1 && x > wsY) : (x < y && y % 2 == 1 && y > wsY);
        if (toggle) {
            mirror = 1 - mirror;
            picked->setMirrorEffrct(mirror);
            if (PlaceableObject* copy = placeable(m_selectObjectCopy.get()))
                copy->setMirrorEffrct(mirror);
            if (auto* copy = dynamic_cast<engine::Sprite*>(m_selectObjectCopy.get()))
                copy->setAnchorPoint(mirror == 0 ? Point(0, 0) : Point(1, 0));
        } else {
            // The coordinate that runs along the object's present wall must exceed wsY, and wall
            // pieces stop only on odd columns. With wsY = 2 a wall piece is accepted on column 3
            // or 5 and ignored on 4, where it keeps its last tile.
            const int along = mirror == 0 ? y : x;
            if (along <= wsY || (wallPiece && along % 2 == 0))
                return;
        }
    } else {
        // The footprint needs room toward the lower coordinates, and a mirrored object swaps its
        // two sides. For a 2 by 1 object the first whole tile allowed is (3, 2), or (2, 3) when
        // mirrored.
        const bool inside = mirror == 0 ? (tile.x > wsX && tile.y > wsY) : (tile.x > wsY && tile.y > wsX);
        if (!inside)
            return;
    }
    if (tile.x >= m_mapWidth || tile.y >= m_mapHeight)
        return;

    // Hung pieces get the higher depth, so they are drawn over the wall pieces and rugs while
    // being dragged.
    if (engine::Node* parent = object->getParent()) {
        if (type == kTypeRug || type == kTypeWall)
            parent->reorderChild(object, kDragZWall);
        else if (type == kTypeWallHung || type == kTypeMenuBoard || type == kTypeRankingBoard)
            parent->reorderChild(object, kDragZWallHung);
    }
    // The copy follows the finger smoothly while the object itself jumps from tile to tile, so
    // this runs before the test for an unchanged tile.
    m_selectObjectCopy->setPosition(layerPoint - m_dragOffset);
    if (record->getMapPos() == tile)
        return;
    object->setPosition(getLocationFromTilePos(tile));
    record->setMapPos(tile);

    if (type == kTypeChair) {
        // When no side has a table the loop changes nothing and the chair keeps the facing it had.
        for (const TableSide& side : kTableSides) {
            if (!getObjectAtPosition(tile + side.offset, kTypeTable, true, nullptr))
                continue;
            record->setMirror(static_cast<uint8_t>(side.facing));
            picked->setMirrorEffrct(side.facing);
            // The copy holds a record of its own; a chair's turn shows the direction, not stores it.
            if (PlaceableObject* copy = placeable(m_selectObjectCopy.get())) {
                if (CSNGObjectInfo* copyRecord = copy->getObjInfo())
                    copyRecord->setMirror(static_cast<uint8_t>(side.facing));
                copy->setMirrorEffrct(side.facing);
            }
            break;
        }
    }

    // Asked after the tile and the facing are stored, so that the button and the outline's colour
    // speak of the new place and not the last one.
    const bool fits = CheckPutObject(false, false);
    hudApi().CSNGPutObjectWnd.setBtnType(m_putType);
    hudApi().CSNGPutObjectWnd.setCheckBtn(fits);
    // The mirror is read again from the record, because a chair may just have been turned.
    followOutline(object, record->getMirror() != 0, fits);
}

void VAZPanZoomLayer::followOutline(engine::Node* object, bool mirrored, bool free)
{
    engine::RenderTexture* outline = m_currentStroke.get();
    if (!outline)
        return;
    const Point offset = frameOffset(object);
    // The outline is centred on the sprite, so it takes half the height and half the frame offset.
    // An object at (200, 100), 80 high and with an offset of (10, 6), gets its outline at (205,
    // 143), or (195, 143) when mirrored.
    outline->setPosition({object->getPositionX() + (mirrored ? -offset.x : offset.x) / 2,
                          object->getPositionY() + object->getContentSize().height / 2 + offset.y / 2});
    tintStroke(free);
    // Only a sibling can be put directly beneath the object, since depths count within one parent
    // and reorderChild expects a child of its own.
    if (engine::Node* parent = outline->getParent(); parent && parent == object->getParent())
        parent->reorderChild(outline, object->getZOrder() - 1);
}

// --- touch ended and cancelled -----------------------------------------------------------------

void VAZPanZoomLayer::touchesEnded(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    // Counted before the base lets the fingers go; afterwards the last finger of a pinch would
    // look like a single touch.
    const std::size_t fingersDown = gettouches().size();
    if (windowHoldsTouch() && !m_reDesign) {
        engine::logf("### getUITouch : true VAZPanZoomLayer::ccTouchesEnded ###");
        // The base still lets the fingers go, or a touch taken over by a window would count as
        // a finger down for good.
        LayerPanZoom::touchesEnded(touches, event);
        m_inputLock = false;
        if (touches.size() == 1)
            windows()->setUITouch(false);
        endTouchState();
        return;
    }
    if (fingersDown > 1 && !m_reDesign) {
        LayerPanZoom::touchesEnded(touches, event);
        return;
    }
    LayerPanZoom::touchesEnded(touches, event);
    advancePetToyPopups();
    clearLongPress();
    m_inputLock = false;
    engine::Touch* touch = touches.empty() ? nullptr : touches[0];
    if (m_touchBeganLocked || !touch) {
        // A touch the lock refused is no touch of the map.
        endTouchState();
        return;
    }
    if (m_objectDragging && isLandmarkPiece(recordType(m_selectObject.get())))
        return;

    m_edgeScrollDir = kEdgeNone;
    const Point layerPoint = toLayer(touch->getLocation());
    // The drag state outlives the lift only when the finger comes off on the object itself. With
    // nothing picked it ends here as false.
    bool dragging = false;
    if (PlaceableObject* picked = placeable(m_selectObject.get())) {
        dragging = picked->IsTouch(layerPoint);
        if (m_selectObjectCopy)
            m_selectObjectCopy->setVisible(false);
        engine::logf("_bDoubleTouchDuring false 44444444444444444");
    }
    if (auto* outside = dynamic_cast<CZQBaseSprite*>(m_selectOutObject.get())) {
        dragging = outside->IsTouch(layerPoint);
        if (m_selectOutObjectCopy)
            m_selectOutObjectCopy->setVisible(false);
    }
    m_objectDragging = dragging;

    // This measures the layer, not the finger. Dragging an object over a resting map therefore
    // counts as a tap too, and tapPickInRedesign uses m_SelectObjbegan to tell the two apart.
    const bool tap = getPosition().distance(m_ptOrgPos) < kTapSlop;
    // Read once, because the steps below may open or close windows and the tail of the method must
    // act on the state the tap was judged by.
    const bool windowHolds = windowHoldsTouch();
    if (tap && m_reDesign && !windowHolds)
        tapPickInRedesign();

    if (m_selectObject && m_putType == kPutMove && m_SelectObjbegan && getCurrent_MapMode() == kModeExchange &&
        CheckPutObject(false, false))
        exchangeInMode4();

    if (m_selectOutObject && m_putType == kPutMove) {
        const CSNGObjectInfo* change = outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo();
        const std::optional<MapObjectView> view = outsideView(m_mapMgr.get(), m_selectOutObject.get());
        if (change && change->getObjType() == kTypePetHouseSkin && view && view->type == kTypePetHouse)
            outsideApi().CSNGCatOutObj.IsTouchedEvent(m_selectOutObject.get(), Point());
    }

    // Cleared only now, since both the tap handling and the exchange above ask whether this touch
    // began on the object.
    m_SelectObjbegan = false;
    if (!windowHolds) {
        m_inputLock = false;
        if (tap)
            fnMasterManagerMove(GetTouchedTile(touch), gettouchPositionInLayer());
    } else if (CZQWndControler* w = windows()) {
        w->setUITouch(false);
    }
    startFlick();
}

void VAZPanZoomLayer::tapPickInRedesign()
{
    // An object being moved is placed by two taps beside it while it stays on one tile. On (6, 4)
    // the first tap stores that tile in m_SelectObjDisablePos, the second finds it equal, resets
    // it and places the object. If the object has moved in between, the tiles differ and the count
    // starts again.
    if (PlaceableObject* picked = placeable(m_selectObject.get()); picked && m_putType == kPutMove) {
        CSNGObjectInfo* record = picked->getObjInfo();
        if (!record)
            return;
        const Point tile = record->getMapPos();
        if (!m_SelectObjbegan) {
            if (m_SelectObjDisablePos == tile) {
                // The second tap on the same spot places the object.
                m_SelectObjDisablePos = Point();
                SetPutObjectPanLayer();
                SelectObjsArrayDelete_all();
                hidePutBar();
            } else {
                m_SelectObjDisablePos = tile;
            }
        } else if (!(CheckPutObject(false, false) && getCurrent_MapMode() == kModeExchange)) {
            m_SelectObjDisablePos = tile;
        }
    } else if (m_selectOutObject && !m_SelectObjbegan) {
        if (std::optional<MapObjectView> view = outsideView(m_mapMgr.get(), m_selectOutObject.get())) {
            // A free spot outside needs just one tap, unlike inner objects, which need their tile
            // remembered first.
            if (outsideFootprintFree(*view)) {
                SetPutOutObjectPanLayer();
                hidePutBar();
            } else if (m_SelectObjDisablePos == view->mapPos) {
                // A blocked spot is placed only when the player insists with a second tap.
                m_SelectObjDisablePos = Point();
                SetPutOutObjectPanLayer();
                hidePutBar();
            } else {
                m_SelectObjDisablePos = view->mapPos;
            }
        }
    }
    engine::logf("_bDoubleTouchDuring false 3333333333333");
}

void VAZPanZoomLayer::exchangeInMode4()
{
    PlaceableObject* picked = placeable(m_selectObject.get());
    CSNGObjectInfo* record = picked ? picked->getObjInfo() : nullptr;
    if (!record)
        return;
    const Point tile = record->getMapPos();
    engine::Node* other = getObjectAtPosition(tile, record->getObjType(), true, m_selectObject.get());
    engine::Node* placeholder = getChildByTag(kTagPiecePlaceholder);
    // Without both a piece to trade with and the placeholder nothing is swapped, and only the tile
    // is remembered below.
    if (other && placeholder) {
        CSNGObjectInfo* placeholderRecord = recordOf(placeholder);
        const Point placeholderTile = placeholderRecord ? placeholderRecord->getMapPos() : m_SelectObjPos;
        // A piece shown as exchanged earlier is moved to the placeholder's present position. This
        // has to come before the placeholder itself moves on, and before m_exchangeObject is given
        // to the new partner.
        if (m_exchangeObject)
            m_exchangeObject->setPosition(placeholder->getPosition());
        other->setPosition(getLocationFromTilePos(placeholderTile));
        m_exchangeObject = other;
        CSNGObjectInfo* otherRecord = recordOf(other);
        // Only the other piece's sprite has been moved so far, not its record, so its old tile can
        // still be read here. With the placeholder on (3, 5) and the other piece on (7, 5), the
        // piece is now drawn on (3, 5) and the placeholder goes to (7, 5).
        const Point otherTile = otherRecord ? otherRecord->getMapPos() : tile;
        placeholder->setPosition(getLocationFromTilePos(otherTile));
        if (placeholderRecord)
            placeholderRecord->setMapPos(otherTile);
        const bool placeholderMirror = placeholderRecord ? placeholderRecord->getMirror() != 0 : isFlipped(placeholder);
        if ((record->getMirror() != 0) != placeholderMirror) {
            // Read before the other piece is turned, since the two mirrors are swapped and the
            // placeholder needs the old one. A node without a record is judged by its sprite's
            // flip.
            const bool otherMirror = otherRecord ? otherRecord->getMirror() != 0 : isFlipped(other);
            if (PlaceableObject* o = placeable(other))
                o->setMirrorEffrct(placeholderMirror ? 1 : 0);
            if (PlaceableObject* p = placeable(placeholder))
                p->setMirrorEffrct(otherMirror ? 1 : 0);
            else if (auto* sprite = dynamic_cast<engine::Sprite*>(placeholder))
                sprite->setFlipX(otherMirror);
        }
        // What the placement bar's OK does with the picked piece.
        SetPutObjectPanLayer();
        // The placement may still be active after the call above, and then the bar must stay for
        // the piece in hand.
        if (!m_placementActive)
            hidePutBar();
    }
    m_SelectObjDisablePos = tile;
}

void VAZPanZoomLayer::startFlick()
{
    // A camera move during the touch cancels the flick once: the flag is used up here and the next
    // pan can flick again.
    if (m_cameraMoved) {
        m_cameraMoved = false;
        m_mapMoved = false;
        m_flickSpeed = 0;
        return;
    }
    if (!m_mapMoved || m_flickSpeed != 0)
        return;
    // The difference is the last step of the pan alone, so the flick takes its speed from how fast
    // the finger was going at the end, not from the length of the whole pan.
    const Point d = getPosition() - m_flickDirection;
    const int ix = static_cast<int>(d.x), iy = static_cast<int>(d.y);
    const int speed = std::abs(ix) + std::abs(iy);
    if (speed < 1)
        return;
    engine::logf("### movemap check ###");
    // The larger component becomes one step; ties go to y.
    const Point direction = std::abs(ix) > std::abs(iy) ? Point(d.x > 0 ? 1.0f : -1.0f, d.y / std::fabs(d.x))
                                                        : Point(d.x / std::fabs(d.y), d.y > 0 ? 1.0f : -1.0f);
    // From here on the field holds a true direction and no longer a position; the next pan step
    // overwrites it with a position again.
    m_flickDirection = direction;
    m_flickSpeed = static_cast<float>(speed);
    m_flickActive = true;
    m_mapMoved = false;
}

// Ends a touch that must not act on the map. The picks and the placement stay as they are, so the
// player can go on with the same object on the next touch.
void VAZPanZoomLayer::endTouchState()
{
    clearLongPress();
    m_edgeScrollDir = kEdgeNone;
    m_objectDragging = false;
    m_SelectObjbegan = false;
    m_touchBeganLocked = false;
    if (m_selectObjectCopy)
        m_selectObjectCopy->setVisible(false);
    if (m_selectOutObjectCopy)
        m_selectOutObjectCopy->setVisible(false);
}

void VAZPanZoomLayer::touchesCancelled(const engine::TouchSet& touches, engine::TouchEvent* event)
{
    // The system took the touch: it ends as a touch that is no tap, so neither the edge scroll
    // nor the long press outlives it.
    LayerPanZoom::touchesCancelled(touches, event);
    m_inputLock = false;
    // startFlick demands this flag, so clearing it keeps a broken-off pan from turning into a
    // flick at a later touch end.
    m_mapMoved = false;
    endTouchState();
}

// --- pick types ----------------------------------------------------------------------------

void VAZPanZoomLayer::fnObjTouchTypeRead()
{
    // Emptied first, so reading again replaces the list and does not double it. If the file, its
    // root or the list is missing, it stays empty and isPickType answers false for every type.
    m_pickTypeList.clear();
    // The nodes reached below belong to the document this pointer owns, so it has to live until
    // the list has been read to its end.
    std::unique_ptr<XmlTable> table = XmlTable::read(kPickTypeFile, false);
    rapidxml::xml_node<char>* root = table ? table->root("touchObjRedesign") : nullptr;
    if (!root) {
        engine::logf("Script Size = 0 FileName %s", kPickTypeFile);
        return;
    }
    rapidxml::xml_node<char>* types = root->first_node("TYPE");
    const char* list = types ? first_attributeChar(types, "SubList") : nullptr;
    if (!list)
        return;
    std::string_view rest(list);
    while (true) {
        const std::size_t comma = rest.find(',');
        // With no comma left, find gives npos and substr takes the whole rest as the last item.
        // "10, 11,x" stores 10 and 11 and logs x: one bad item is skipped without losing the
        // others.
        const std::string_view item = rest.substr(0, comma);
        if (const std::optional<int> type = listNumber(item))
            m_pickTypeList.push_back(*type);
        else
            engine::logf("%s: \"%.*s\" is no object type; skipped", kPickTypeFile, static_cast<int>(item.size()), item.data());
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
}

bool VAZPanZoomLayer::isPickType(int type) const
{
    for (int t : m_pickTypeList)
        if (t == type)
            return true;
    return false;
}
