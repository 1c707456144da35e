// The map modes, entering and leaving redesign, the long press, multi-selection, the placement
// reset and the whole-floor or all-walls look.
#include <optional>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/ZQBuffData.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/EditObjects.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Runs the view's two worlds, watching the cafe and redesigning it, each with its own remembered
// map mode and object opacity. m_reDesign decides which mode setMapMode may change, and
// setReDesign applies the look of the side being entered. A long press leads from one to the
// other: startLongPress stores the candidate, fnReDesignTick sums the time and then calls the
// pickers, which fill the selection members. The remaining code works on those members: it
// collects several objects, removes them, clears a placement, or prices and applies one look to a
// whole floor or wall. Anything that removes an object must also drop it from the picks.
constexpr int kOpaque = 255;
// 75 of 255 leaves an object about 29 percent opaque.
constexpr int kDimmed = 75;
// Timed objects of this kind (pet toys at play) stay opaque in the dimmed view of one kind.
constexpr int kKeepAllKinds = 0;
// Used just when redesign is left for kModeDimmedKind; the other opacity changes pass
// kKeepAllKinds.
constexpr int kKeepPetToys = 2;
// The message box of a map mode that the current state refuses.
constexpr const char* kRefusedModeTitle = " ";
constexpr int kTextRefusedMode = 12128;
// The HUD's map-mode button frames and the redesign bar's icons.
constexpr int kViewIconPlain = 0;
constexpr int kViewIconNoHud = 1;
constexpr int kViewIconDimmed = 2;
constexpr int kRedesignIconPlain = 0;
constexpr int kRedesignIconExchange = 1;
// Object-data types.
constexpr int kTypeObstacle = 57;
// The landmark numbers are matched against ObjData::getType, not against the object type in the
// player's record, so they can't be swapped for a value read from getObjType.
constexpr int kTypeLandmarkSide = 76;
constexpr int kTypeLandmarkTile = 75;
constexpr int kTypeLandmarkBack = 74;
// A freed outside footprint.
constexpr uint8_t kOutTileFree = 0;
// The map layer whose decorations the plain redesign stops.
constexpr int kFirstLayer = 0;

// Holds for 74, 75 and 76; fnReDesignTick uses it to keep such pieces from being lifted by a long
// press.
bool isLandmarkPiece(int dataType)
{
    return dataType == kTypeLandmarkBack || dataType == kTypeLandmarkTile || dataType == kTypeLandmarkSide;
}

// Every layer's interior objects take the opacity; timed objects of keepType stay opaque.
void layersOpacity(const CSNGBaseMapMgr* map, int opacity, int keepType)
{
    if (!map)
        return;
    for (const auto& [index, layer] : map->getLayers())
        cafeApi().CSNGCatInnerObjMgr.SetObjectAllOpacity(layer, opacity, keepType);
}

void refuseMode() { uiApi().CZQWndControler.VAZMessageBox(kRefusedModeTitle, text(kTextRefusedMode), 0, nullptr, nullptr); }

// Gives null for a null node, for a node that is no PlaceableObject and for an object without a
// record, so callers need one test for all three.
CSNGObjectInfo* recordOf(engine::Node* node)
{
    auto* object = dynamic_cast<PlaceableObject*>(node);
    return object ? object->getObjInfo() : nullptr;
}

} // namespace

// Two modes are remembered apart: m_insideMapMode for redesign and m_outsideMapMode for the normal
// view. A mode that belongs to the other side shows the message box and changes neither, so
// setReDesign can later bring back the mode of the side it enters.
void VAZPanZoomLayer::setMapMode(int mode)
{
    if (m_reDesign) {
        switch (mode) {
        case kModeRedesign:
            m_insideMapMode = mode;
            layersOpacity(m_mapMgr.get(), kOpaque, kKeepAllKinds);
            hudApi().CSNGRedsignIconsWnd.setRedisignModeIcon(kRedesignIconPlain);
            cafeApi().CSNGCatInnerObjMgr.Control_AnimationObj_Action(kFirstLayer, false);
            break;
        case kModeExchange:
            m_insideMapMode = mode;
            layersOpacity(m_mapMgr.get(), kDimmed, kKeepAllKinds);
            hudApi().CSNGRedsignIconsWnd.setRedisignModeIcon(kRedesignIconExchange);
            break;
        case kModeNormal:
        case kModeDimmed:
        case kModeDimmedKind:
        case kModeNoHud: refuseMode(); break;
        default: break;
        }
        return;
    }
    switch (mode) {
    case kModeNormal:
        m_outsideMapMode = mode;
        layersOpacity(m_mapMgr.get(), kOpaque, kKeepAllKinds);
        guestsApi().CZQGuestMgr.setGuestOpacity(kOpaque);
        petsApi().CZQPetMgr.AllPetGageVisible(false);
        hudApi().CZQHudInfoLayer.setVisible(true);
        hudApi().CZQHudInfoLayer.setViewIcon(kViewIconPlain, false);
        break;
    case kModeDimmed:
        m_outsideMapMode = mode;
        layersOpacity(m_mapMgr.get(), kDimmed, kKeepAllKinds);
        guestsApi().CZQGuestMgr.setGuestOpacity(kDimmed);
        hudApi().CZQHudInfoLayer.setViewIcon(kViewIconDimmed, false);
        hudApi().CZQHudInfoLayer.setVisible(true);
        break;
    case kModeNoHud:
        m_outsideMapMode = mode;
        layersOpacity(m_mapMgr.get(), kOpaque, kKeepAllKinds);
        guestsApi().CZQGuestMgr.setGuestOpacity(kOpaque);
        petsApi().CZQPetMgr.AllPetGageVisible(false);
        hudApi().CZQHudInfoLayer.setVisible(false);
        hudApi().CZQHudInfoLayer.setViewIcon(kViewIconNoHud, false);
        break;
    // The mode is just recorded here, with no opacity change; setReDesign(false) is where it gets
    // its look, dimmed with the pet toys kept opaque.
    case kModeDimmedKind: m_outsideMapMode = mode; break;
    case kModeRedesign:
    case kModeExchange: refuseMode(); break;
    default: break;
    }
}

// Sets the flag and applies the side's look from its remembered mode. Callers that merely need the
// flag for a moment, such as fnReDesignTick, write m_reDesign directly to avoid the pet, guest and
// HUD changes made here.
void VAZPanZoomLayer::setReDesign(bool on)
{
    m_reDesign = on;
    if (m_mapMgr)
        for (const auto& [index, layer] : m_mapMgr->getLayers())
            cafeApi().CSNGCatInnerObjMgr.setObj_IconVisible(layer, !on);
    if (on) {
        // Mode 1 is the one that hides the pets one by one, stops the pet toys and resets the
        // guests; another mode would just forward the call to the pet manager.
        AllPetStateChange(false, 1);
        if (m_mapMgr)
            m_mapMgr->CheckPossbleObject(false);
        hudApi().CZQHudInfoLayer.setVisible(false);
        hudApi().CSNGRedsignIconsWnd.setVisible(true);
        if (m_insideMapMode == kModeRedesign)
            layersOpacity(m_mapMgr.get(), kOpaque, kKeepAllKinds);
        else if (m_insideMapMode == kModeExchange)
            layersOpacity(m_mapMgr.get(), kDimmed, kKeepAllKinds);
        // Entering ends here, so the opacity of the normal view and the month event's completion
        // check below belong to leaving alone.
        return;
    }
    // setMapMode doesn't write m_outsideMapMode during redesign, so this is still the mode the
    // player had before entering.
    switch (m_outsideMapMode) {
    case kModeNormal:
        layersOpacity(m_mapMgr.get(), kOpaque, kKeepAllKinds);
        guestsApi().CZQGuestMgr.setGuestOpacity(kOpaque);
        break;
    case kModeDimmed:
        layersOpacity(m_mapMgr.get(), kDimmed, kKeepAllKinds);
        guestsApi().CZQGuestMgr.setGuestOpacity(kDimmed);
        break;
    case kModeDimmedKind:
        layersOpacity(m_mapMgr.get(), kDimmed, kKeepPetToys);
        guestsApi().CZQGuestMgr.setGuestOpacity(kDimmed);
        break;
    default: break;
    }
    eventsApi().CZQMonthEventAdmin.fnCompleteCheck();
}

// Every put type but kPutNone needs redesign and enters it if necessary. Setting kPutNone does not
// leave it: ending a placement keeps the player in redesign. The guard avoids repeating the side
// effects of setReDesign when it is already on.
void VAZPanZoomLayer::setPutType(uint8_t type)
{
    m_putType = type;
    if (type != kPutNone && !m_reDesign)
        setReDesign(true);
}

// --- long press ------------------------------------------------------------------------------

void VAZPanZoomLayer::startLongPress(engine::Node* object, engine::Node* outObject, engine::Touch* touch)
{
    // Redesign has its own way of picking, and a friend's map may not be rearranged, so neither
    // starts a press.
    if (m_reDesign || !touch || appApi().CZQGameLayer.getisFriendMap())
        return;
    engine::Node* candidate = nullptr;
    float interval = kLongPressTick;
    if (object) {
        const CSNGObjectInfo* info = recordOf(object);
        if (!info || isPickType(info->getObjType()))
            return;
        // An interior object wins over an outside one when both are given, and just one of the two
        // members is ever filled; fnReDesignTick relies on that to choose the picker.
        candidate = object;
    } else if (outObject) {
        // An outside object is refused only when it can be described and is an obstacle; one that
        // can't be described still starts a press.
        PutObjectSelection sel;
        if (outsideApi().CSNGCatOutObj.describePutObject(outObject, sel) && sel.dataType == kTypeObstacle)
            return;
        candidate = outObject;
        interval = kLongPressOutTick;
    } else {
        return;
    }
    // Repeated calls for the same object must leave the running time alone, or the press would
    // never reach its limit. When the object differs, the press is cancelled and this call starts
    // no new one; the next call may.
    engine::Node* held = m_longPressObject ? m_longPressObject.get() : m_longPressOutObject.get();
    if (held) {
        // A finger that reached another object is no long press.
        if (held != candidate)
            clearLongPress();
        return;
    }
    if (object)
        m_longPressObject = object;
    else
        m_longPressOutObject = outObject;
    m_longPressTouch = touch;
    m_longPressTime = 0;
    const auto tick = engine::schedule_selector(&VAZPanZoomLayer::fnReDesignTick);
    // An earlier schedule is dropped first, so the tick runs with the interval of this candidate.
    unschedule(tick);
    schedule(tick, interval);
}

// Also called by forgetPicks when the held object is removed, so the timer can't lift an object
// that is gone. The references released here may be the last ones, so a caller that still needs
// them must copy them first, as fnReDesignTick does.
void VAZPanZoomLayer::clearLongPress()
{
    m_longPressTime = 0;
    m_longPressObject = nullptr;
    m_longPressOutObject = nullptr;
    m_longPressTouch = nullptr;
    unschedule(engine::schedule_selector(&VAZPanZoomLayer::fnReDesignTick));
}

// Counts the press and, once it is long enough, turns it into a pick. An interior pick and an
// outside pick then open the same window, but check and prepare the grid in different ways.
void VAZPanZoomLayer::fnReDesignTick(float dt)
{
    // Returning before the time is added keeps a landmark piece at zero however long the finger
    // stays.
    if (auto* held = dynamic_cast<PlaceableObject*>(m_longPressObject.get())) {
        const ObjData* row = held->getObjData();
        if (row && isLandmarkPiece(row->getType()))
            return;
    }
    // The limit is in summed dt, not in ticks, so interior and outside objects need the same time
    // although their ticks differ; the limit is noticed at the first tick that reaches it.
    m_longPressTime += dt;
    if (m_longPressTime < kLongPressSeconds)
        return;
    // The tracking ends here whatever the pick gives; what it held is kept for the pick.
    const engine::RefPtr<engine::Touch> touch = m_longPressTouch;
    const engine::RefPtr<engine::Node> object = m_longPressObject;
    const engine::RefPtr<engine::Node> outObject = m_longPressOutObject;
    clearLongPress();
    if (!touch || (!object && !outObject))
        return;

    // The pickers take the touch as in redesign; the flag stays only when one took it.
    m_reDesign = true;
    m_reDesign = object ? SetSelectTouchObject(touch.get()) : SetSelectTouchOutObject(touch.get());
    CZQWndControler* windows = CZQWndControler::sharedUIController();
    const engine::Point at = touch->getLocation();

    if (object && m_reDesign && m_selectObject) {
        // Until here only the raw flag was set; this makes the full entry, hiding pets, guests and
        // the HUD, now that an object is really picked.
        setReDesign(true);
        if (windows)
            windows->SetPutObjectWnd(m_placementActive, at, m_selectObject.get(), m_putType, false);
        // The button shows whether the pick may stand where it is. With the second argument false,
        // a locked input answers true without judging the object.
        hudApi().CSNGPutObjectWnd.setCheckBtn(CheckPutObject(false, false));
        if (getAllObjsStroke())
            hudApi().CSNGPutObjectWnd.setRotateBuyBtn(false);
        auto* picked = dynamic_cast<PlaceableObject*>(m_selectObject.get());
        if (m_selectObjectCopy && picked && picked->getObjInfo()) {
            m_selectObjectCopy->setPosition(getLocationFromTilePos(picked->getObjInfo()->getMapPos()));
            m_selectObjectCopy->setVisible(true);
        }
        if (picked)
            picked->setDisableLock(false);
        CZQPathFinder::getInstance()->setting_Map_Area(true);
        return;
    }
    if (!outObject || !m_reDesign || !m_selectOutObject)
        return;
    // The picker worked from the touch, not from the node that startLongPress tested, so the
    // obstacle rule is applied again to what was actually picked.
    PutObjectSelection sel;
    if (outsideApi().CSNGCatOutObj.describePutObject(m_selectOutObject.get(), sel) && sel.dataType == kTypeObstacle)
        return;
    // setPutType(kPutNone) does not enter redesign by itself, so the entry is made explicitly. The
    // type is set before the window opens because the window is given m_putType.
    setReDesign(true);
    setPutType(kPutNone);
    if (windows)
        windows->SetPutObjectWnd(m_placementActive, at, m_selectOutObject.get(), m_putType, true);
    // The footprint of the picked outside object, from the layer that files it.
    std::optional<MapObjectView> placed;
    if (m_mapMgr)
        for (const auto& [index, layer] : m_mapMgr->getLayers()) {
            for (const MapObjectView& v : layer->outObjects())
                if (v.node == m_selectOutObject.get())
                    placed = v;
            // The view was copied into placed, so the search can stop at the first layer that
            // files the object.
            if (placed)
                break;
        }
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    if (placed && placed->data) {
        const int x = static_cast<int>(placed->mapPos.x);
        const int y = static_cast<int>(placed->mapPos.y);
        const int w = placed->data->getWorkspaceX();
        const int h = placed->data->getWorkspaceY();
        const int type = placed->data->getType();
        // The grid is asked before setMapDisAble_OutMap frees the footprint below; swapping the
        // two would make the button answer for an already changed grid.
        hudApi().CSNGPutObjectWnd.setCheckBtn(grid->getIsOutMap_Enable(x, y, w, h, placed->mirror, type));
        if (getAllObjsStroke())
            hudApi().CSNGPutObjectWnd.setRotateBuyBtn(false);
        if (m_selectOutObjectCopy) {
            m_selectOutObjectCopy->setPosition(getLocationFromTilePos(placed->mapPos));
            m_selectOutObjectCopy->setVisible(true);
        }
        grid->setMapDisAble_OutMap(x, y, w, h, placed->mirror, kOutTileFree, type);
    }
    grid->setting_Map_Area(true);
}

// --- multi-selection -------------------------------------------------------------------------

void VAZPanZoomLayer::SelectObjsArrayInsert(engine::Node* object)
{
    auto* placeable = dynamic_cast<PlaceableObject*>(object);
    if (!placeable || !placeable->getObjInfo())
        return;
    // Objects are matched by record id, not by node. Inserting id 40 outlines and adds it;
    // inserting id 40 again removes the outline and the entry. The method returns right after the
    // erase, which has invalidated the iterator.
    const uint32_t id = placeable->getObjInfo()->getObjsId();
    for (auto it = m_selectObjs.begin(); it != m_selectObjs.end(); ++it) {
        auto* selected = dynamic_cast<PlaceableObject*>(it->get());
        if (selected && selected->getObjInfo() && selected->getObjInfo()->getObjsId() == id) {
            selected->RemoveStroke();
            m_selectObjs.erase(it);
            return;
        }
    }
    placeable->createStroke(edit_mode::kStrokeWidth, edit_mode::kStrokeWhite, edit_mode::kStrokeOpacity);
    m_selectObjs.emplace_back(object);
}

void VAZPanZoomLayer::SelectObjsArrayDelete_all()
{
    // Taken out first: removing an outline must not reach a selection being emptied.
    const std::vector<engine::RefPtr<engine::Node>> selected = std::move(m_selectObjs);
    m_selectObjs.clear();
    for (const auto& node : selected)
        if (auto* object = dynamic_cast<PlaceableObject*>(node.get()))
            object->RemoveStroke();
}

// Removes one object of a larger selection. Unlike DeleteObject(object), it has no exchange-mode
// branch that puts the pick back, and it rebuilds the path grid itself.
void VAZPanZoomLayer::DeleteObject_at_Manyobject(engine::Node* object)
{
    auto* placeable = dynamic_cast<PlaceableObject*>(object);
    if (!placeable || !placeable->getObjInfo())
        return;
    // The layer, the parent and the picks each let go of the object below, and it is still used in
    // between, so this reference keeps it alive to the end.
    const engine::RefPtr<engine::Node> keep(object);
    // The manager's removal also takes a pet toy out of the attraction list.
    if (CSNGBaseMapLayer* owner = m_mapMgr ? m_mapMgr->getMapLayer(placeable->getLayerIndex()) : nullptr)
        owner->DeleteInnerObject_atAllSelect(static_cast<int>(placeable->getObjInfo()->getObjsId()));
    if (object->getParent())
        object->removeFromParentAndCleanup(true);
    forgetPicks(object);
    // The grid is rebuilt after the object has left its layer and before the map's objects are
    // checked again.
    SetPathFinderAll();
    if (m_mapMgr)
        m_mapMgr->CheckPossbleObject(true);
}

void VAZPanZoomLayer::DeleteObject_SelectAll()
{
    // A removed object leaves the picks (forgetPicks), so the walk goes over a copy.
    const std::vector<engine::RefPtr<engine::Node>> selected = m_selectObjs;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        engine::Node* node = selected[i].get();
        if (auto* object = dynamic_cast<PlaceableObject*>(node))
            object->RemoveStroke();
        // With three objects selected, the first two take the short removal and the third goes
        // through DeleteObject.
        if (i + 1 < selected.size())
            DeleteObject_at_Manyobject(node);
        else
            DeleteObject(node);
    }
    // Entries can survive the walk: objects without a record are skipped, and DeleteObject in
    // exchange mode may put the pick back without reaching forgetPicks.
    m_selectObjs.clear();
}

// --- placement reset and the door rule -------------------------------------------------------

void VAZPanZoomLayer::dropPicksAndCopies()
{
    m_beforeInstallObject = nullptr;
    m_beforeInstallOutObject = nullptr;
    m_selectObject = nullptr;
    m_selectOutObject = nullptr;
    // While moving, judge accepts an anchor equal to this position without further rules, so it
    // must not outlive the pick it belongs to.
    m_SelectObjPos = engine::Point();
    // The copies are taken off the view, whereas the picks above are just released and stay where
    // they are attached.
    for (engine::RefPtr<engine::Node>* copy : {&m_selectObjectCopy, &m_selectOutObjectCopy}) {
        if (*copy && (*copy)->getParent())
            (*copy)->removeFromParentAndCleanup(true);
        *copy = nullptr;
    }
}

// Ends a placement without taking an object out of its map layer; that is the work of the overload
// with a node. It always returns true.
bool VAZPanZoomLayer::DeleteObject()
{
    // Several children may carry the same tag and each call removes one, hence the inner loop.
    for (int tag : {kTagMovingCopy, kTagPickedUnbatched, kTagPiecePlaceholder})
        while (getChildByTag(tag))
            removeChildByTag(tag, true);
    dropPicksAndCopies();
    m_placementActive = false;
    RemoveStroke();
    return true;
}

// Acts on doors alone, and removes the given one only while the user has more than one: with a
// count of 2 it goes, with 1 it stays.
void VAZPanZoomLayer::SetPutObjectPanLayer(engine::Node* object)
{
    const CSNGObjectInfo* info = recordOf(object);
    if (!info || info->getObjType() != kTypeDoor)
        return;
    const CSNGUser* user = appApi().CZQGameLayer.getUser();
    if (!user || user->getDoorCount() <= 1)
        return;
    const engine::RefPtr<engine::Node> keep(object);
    DeleteObject(object);
    DeleteObject();
}

// --- whole floor or walls --------------------------------------------------------------------

int VAZPanZoomLayer::getAllbuy_Price(bool& isCash)
{
    isCash = false;
    auto* picked = dynamic_cast<PlaceableObject*>(m_selectObject.get());
    if (!picked || getCurrent_MapMode() != kModeExchange || m_putType != kPutBought)
        return 0;
    const CSNGObjectInfo* info = picked->getObjInfo();
    const ObjData* row = picked->getObjData();
    if (!info || !row)
        return 0;
    // A row with a cash price is sold for cash even if it also has a gold price.
    isCash = row->getCash() != 0;
    const int unit = isCash ? static_cast<int>(row->getCash()) : static_cast<int>(row->getGold());
    if (info->getObjType() == kTypeWall) {
        int pieces = m_mapMgr ? m_mapMgr->getDifferentObjectCount(kTypeWall, info->getObjSubType(),
                                                                  info->getObjSpriteFrame())
                              : 0;
        // Both walls together hold no more pieces than twice the width's run.
        const int most = 2 * (m_mapWidth / 2 - 1);
        // For a map width of 20 the cap is 2 * (10 - 1) = 18, so 25 counted pieces at 100 each
        // cost 1800, not 2500.
        if (pieces > most)
            pieces = most;
        return pieces * unit;
    }
    // A floor is sold as a whole: one unit price, whatever the number of tiles.
    if (info->getObjType() == kTypeFloor)
        return unit;
    isCash = false;
    return 0;
}

// Applies the look of the pick to the layer under it, then removes the pick, which served as the
// sample, and closes the window. It does not call getAllbuy_Price, so the price has to be handled
// by the caller.
void VAZPanZoomLayer::AllBuyObjs()
{
    const CSNGObjectInfo* info = recordOf(m_selectObject.get());
    if (!info)
        return;
    // The look change takes the layer's pieces of that type, perhaps the picked object too.
    const engine::RefPtr<engine::Node> picked = m_selectObject;
    // The look is copied out before ChangeFloor runs, so the log line below does not depend on the
    // record any more.
    const int type = info->getObjType();
    const int subtype = info->getObjSubType();
    const int frame = info->getObjSpriteFrame();
    CSNGBaseMapLayer* target = m_mapMgr ? m_mapMgr->getChoiceMapLayer(info->getMapPos()) : nullptr;
    // A pick on a tile without a layer falls back to the main layer. If that is null too, the look
    // change is skipped but the placement still ends.
    if (!target)
        target = m_mainMapLayer;
    if (target)
        target->ChangeFloor(type, subtype, frame);

    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const std::string name = buffs ? buffs->setWndLBGtype(0, type, subtype, frame, true) : std::string();
    CZQOrvaneLog::instance().SendLog("incafe_objs", "change_all_incafe_objs",
                                     engine::formatString("T:%d S:%d F:%d Name:%s", type, subtype, frame, name.c_str()));

    RemoveStroke();
    // This runs before the put type is reset, because DeleteObject reads m_putType to choose
    // between putting the pick back and removing it.
    DeleteObject(picked.get());
    DeleteObject();
    setPutType(kPutNone);
    if (CZQWndControler* windows = CZQWndControler::sharedUIController())
        windows->SetPutObjectWnd(false, engine::Point(), nullptr, kPutNone, false);
}

// Searches the first layer alone, one object after another; an id on another layer gives null, as
// an unknown id does.
engine::Node* VAZPanZoomLayer::getInnerObj_atKey(int id)
{
    CSNGBaseMapLayer* first = m_mapMgr ? m_mapMgr->getMapLayer(kFirstLayer) : nullptr;
    if (!first)
        return nullptr;
    for (const MapObjectView& v : first->innerObjects())
        if (v.id == id)
            return v.node;
    return nullptr;
}
