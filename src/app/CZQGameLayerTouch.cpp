// The game layer as the world's touch target: it decides whether a touch belongs to the windows
// or to the map, splits taps from drags at the end, keeps the placement bar over the object
// being placed while the finger moves, and answers the bar's turn and put-down.
#include <cmath>
#include <cstddef>

#include "app/CZQGameLayer.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

using engine::Point;

namespace {

// setMirrorEffrct's toggle.
constexpr int kToggleMirror = -1;

VAZPanZoomLayer* shownView(engine::Node* map) { return dynamic_cast<VAZPanZoomLayer*>(map); }

// Only touches strictly inside the design area reach the world; the edges do not.
bool insideTouchArea(const engine::Touch* touch)
{
    const Point p = touch->getLocationInDesign();
    return p.x > 0 && p.x < CZQGameLayer::kTouchAreaWidth && p.y > 0 && p.y < CZQGameLayer::kTouchAreaHeight;
}

bool wndVisible(const CZQWndControler* ui, WndSlot slot)
{
    const CZQBaseSpriteWnd* wnd = ui ? ui->getWnd(slot) : nullptr;
    return wnd && wnd->isVisible();
}

// The offset of a frame of the object's sprite. The index comes from the object's record, which
// the server wrote: a frame the sprite does not have gives no offset.
Point frameOffsetAt(const engine::Node* object, long index)
{
    const auto* sprite = dynamic_cast<const CZQBaseSprite*>(object);
    if (!sprite || index < 0 || static_cast<std::size_t>(index) >= sprite->getAniFrames().size())
        return {};
    return sprite->getAniFrames().at(static_cast<std::size_t>(index))->getOffset();
}

// Where the placement bar stands for an object: the object's world position shifted by a frame's
// offset at the view's scale, its x the other way round when the object is mirrored.
Point barPointOf(const VAZPanZoomLayer& view, const engine::Node* object, long frame, bool mirrored)
{
    Point at = object->getParent() ? object->getParent()->convertToWorldSpace(object->getPosition())
                                   : object->getPosition();
    const Point offset = frameOffsetAt(object, frame);
    at.x += (mirrored ? -offset.x : offset.x) * view.getScale();
    at.y += offset.y * view.getScale();
    return at;
}

// The pet matching house draws every look on its first frame.
long outsideFrameOf(const CSNGOutObjectInfo& record)
{
    return record.getObjType() == CSNGCatOutObj::kTypePetHouse ? 0 : record.getObjSpriteFrame();
}

// The placement bar follows the object being placed, interior or outside.
void keepBarAtPlacedObject(const VAZPanZoomLayer& view, CZQWndControler* ui)
{
    if (!ui)
        return;
    if (engine::Node* object = view.getSelectObject()) {
        auto* placed = dynamic_cast<PlaceableObject*>(object);
        const CSNGObjectInfo* record = placed ? placed->getObjInfo() : nullptr;
        if (!record)
            return;
        ui->SetPutObjectWndMove(barPointOf(view, object, record->getObjSpriteFrame(), record->getMirror() != 0),
                                object, false);
        return;
    }
    auto* outside = dynamic_cast<CSNGCatOutObj*>(view.getSelectOutObject());
    const CSNGOutObjectInfo* record = outside ? outside->getVazObjInfo() : nullptr;
    if (!record)
        return;
    ui->SetPutObjectWndMove(barPointOf(view, outside, outsideFrameOf(*record), record->getMirror() != 0), outside,
                            true);
}

// A node shown in an object's mirror: the object's copies take it through the object's own
// setter, plain pictures by their flip.
void mirrorLike(engine::Node* node, int mirror)
{
    if (auto* object = dynamic_cast<PlaceableObject*>(node))
        object->setMirrorEffrct(mirror);
    else if (auto* picture = dynamic_cast<engine::Sprite*>(node))
        picture->setFlipX(mirror != 0);
}

} // namespace

void CZQGameLayer::registerWithTouchDispatcher()
{
    engine::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false);
}

bool CZQGameLayer::touchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)event;
    if (!touch || !insideTouchArea(touch) || !m_NetworkWatchOn)
        return false;
    m_TouchPoint = touch->getLocationInDesign();
    if (!m_CurrentMap)
        return true;
    VAZPanZoomLayer* view = shownView(m_CurrentMap);
    if (!view || !view->isTouchEnabled())
        return false;
    questsApi().CSNGIndicatorMgr.Clear_Indicator();

    // While the bar of a single placement shows, the map keeps the touches the windows claim: the
    // finger drags the object under the bar.
    const bool barKeepsMap = wndVisible(m_WndControler, WndSlot::PutObjectWnd) && !view->getAllObjsStroke();
    if (m_WndControler && m_WndControler->getUITouch() && !barKeepsMap) {
        engine::logf("### getUITouch : true _pWndController::ccTouchBegan ###");
        view->setInputLock(true);
        return true;
    }

    CZQBaseSpriteWnd* hud = m_WndControler ? m_WndControler->getWnd(WndSlot::HudInfoLayer) : nullptr;
    const int mode = view->getCurrent_MapMode();
    if (hud && !hud->isVisible() && mode != VAZPanZoomLayer::kModeRedesign && mode != VAZPanZoomLayer::kModeExchange) {
        if (mode == VAZPanZoomLayer::kModeNoHud)
            view->setMapMode(VAZPanZoomLayer::kModeNormal);
        hud->setVisible(true);
    }
    return true;
}

void CZQGameLayer::touchMoved(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)event;
    if (!touch || !insideTouchArea(touch) || !m_NetworkWatchOn)
        return;
    if (const VAZPanZoomLayer* view = shownView(m_CurrentMap))
        keepBarAtPlacedObject(*view, m_WndControler);
}

void CZQGameLayer::touchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)event;
    if (!touch || !insideTouchArea(touch) || !m_NetworkWatchOn)
        return;
    VAZPanZoomLayer* view = shownView(m_CurrentMap);
    if (!view)
        return;
    if (view->getObjectBtnMove())
        view->setObjectBtnMove(false);
    if (m_WndControler && m_WndControler->getUITouch()) {
        engine::logf("### getUITouch : true _pWndController::ccTouchEnded ###");
        return;
    }
    questsApi().CSNGIndicatorMgr.Clear_Indicator();

    const Point end = touch->getLocationInDesign();
    const bool tap = std::hypot(end.x - m_TouchPoint.x, end.y - m_TouchPoint.y) < kTapDistance;
    if (view->getTouchedPetIndex() != 0 && view->SetSelectTouchMovedPet()) {
        view->CheckPutPet(touch, tap);
    } else if (tap) {
        // Pets first, then the guests and the avatar, then the objects: the first that takes it.
        if (!view->SetSelectTouchEndedPet(touch)) {
            if (!wndVisible(m_WndControler, WndSlot::PetMenuWnd) && !wndVisible(m_WndControler, WndSlot::CarepopupWnd))
                view->setPetInfoShown(false);
            if (!view->SetSelectTouchEndedNPC(touch))
                view->SetSelectTouchEndedObject(touch);
        }
    }
    if (!tap)
        view->setTouchedPetIndex(0);
    view->setInputLock(false);
}

void CZQGameLayer::touchCancelled(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)touch;
    (void)event;
}

void CZQGameLayer::SetObjectRotate()
{
    VAZPanZoomLayer* view = shownView(m_CurrentMap);
    if (!view)
        return;
    if (engine::Node* object = view->getSelectObject()) {
        auto* placed = dynamic_cast<PlaceableObject*>(object);
        const CSNGObjectInfo* record = placed ? placed->getObjInfo() : nullptr;
        if (!record)
            return;
        placed->setMirrorEffrct(kToggleMirror);
        const int mirror = record->getMirror();
        // The copy that follows the finger, the look left at the pick-up tile and the outline
        // turn with the object.
        mirrorLike(view->getSelectObjectCopy(), mirror);
        mirrorLike(view->getChildByTag(VAZPanZoomLayer::kTagPiecePlaceholder), mirror);
        view->createSelectStroke();
        hudApi().CSNGPutObjectWnd.setBtnType(view->getPutType());
        hudApi().CSNGPutObjectWnd.setCheckBtn(view->CheckPutObject(false, false));
        keepBarAtPlacedObject(*view, m_WndControler);
        return;
    }
    auto* outside = dynamic_cast<CSNGCatOutObj*>(view->getSelectOutObject());
    const CSNGOutObjectInfo* record = outside ? outside->getVazObjInfo() : nullptr;
    if (!record)
        return;
    outside->setMirrorEffrct(kToggleMirror);
    mirrorLike(view->getSelectOutObjectCopy(), record->getMirror());
    // The footprint test the drag uses, so that turning in place and dragging agree.
    const ObjData* row = outside->getVazObjData();
    const bool free = row && CZQPathFinder::getInstance()->getIsOutMap_Enable(
                                 outside->tileX(), outside->tileY(), row->getWorkspaceX(), row->getWorkspaceY(),
                                 record->getMirror(), row->getType());
    hudApi().CSNGPutObjectWnd.setCheckBtn(free);
    keepBarAtPlacedObject(*view, m_WndControler);
}

void CZQGameLayer::SetObjectPut()
{
    VAZPanZoomLayer* view = shownView(m_CurrentMap);
    if (!view)
        return;
    if (view->getSelectObject())
        view->SetPutObjectPanLayer();
    else if (view->getSelectOutObject())
        view->SetPutOutObjectPanLayer();
}
