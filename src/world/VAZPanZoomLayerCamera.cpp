// Camera moves: scrolls by an offset, zooms onto points, flights to fixed places of the outside
// map and the avatar's scripted entrance.
#include <cmath>

#include "data/CZQEffectAction.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "world/VAZPanZoomLayer.h"

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "world/WorldApi.h"

namespace {

// The player record of the game layer's player; null before login.
UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

} // namespace

using engine::Point;

namespace {

// Fixed places of the outside map, in world-view coordinates.
constexpr Point kGardenPlace{6800, 2750};
constexpr Point kMagicShopPlace{5580, 2340};
constexpr Point kCostumeShopPlace{5120, 2640};
// A flight's target ends this far below the window's centre.
constexpr float kFlightDrop = 130;
// Both shop flights set this scale at once, before the flight; the garden and pet flights keep
// whatever scale the camera has.
constexpr float kShopFlightScale = 0.6f;
constexpr float kFlightSeconds = 1.0f;
// Zoom-in on an event.
constexpr float kZoomSeconds = 0.5f;
constexpr float kZoomHoldSeconds = 2.0f;
// Focus zoom-out.
constexpr float kFocusScale = 0.7f;
constexpr float kFocusSeconds = 3.0f;
// Pet care framing when no scale is given.
constexpr float kSubCareScale = 0.8f;
constexpr float kSubCareSeconds = 1.0f;
// The first-production script frames this object higher than the others.
constexpr int kFirstProductionStand = -1012;
// Avatar entrance: its motions and the lift of its feet above the tile's corner.
enum AvatarMotion { kMotionStand = 45, kMotionIdle = 46, kMotionWalkBack = 47, kMotionWalk = 48 };

engine::Size winSize() { return engine::Director::instance().getWinSize(); }

} // namespace

// Shortens a move so that the scaled map still covers the window. The layer's position is the
// map's centre, so x may run from win.width - halfW to halfW. With a window 1000 wide, a map 8000
// wide and scale 0.6, halfW is 2400 and x stays within -1400 to 2400; from x 2300 a delta of 500
// becomes 100. The limits use the current scale, so a caller that changes the scale at once must
// do so first.
Point VAZPanZoomLayer::boundedDelta(Point delta) const
{
    const engine::Size win = winSize();
    const engine::Size content = getContentSize();
    const float halfW = std::trunc(content.width * 0.5f * getScaleX());
    const float halfH = std::trunc(content.height * 0.5f * getScaleY());
    const Point pos = getPosition();
    const Point target = pos + delta;
    if (target.x < win.width - halfW)
        delta.x = win.width - halfW - pos.x;
    else if (target.x >= halfW)
        delta.x = halfW - pos.x;
    // Same limits for y. They form a real range only while the scaled map is at least as large as
    // the window.
    if (target.y > halfH)
        delta.y = halfH - pos.y;
    else if (target.y <= win.height - halfH)
        delta.y = win.height - halfH - pos.y;
    return delta;
}

void VAZPanZoomLayer::restoreTouches(bool on)
{
    gameWorldView()->setTouchEnabled(on);
}

// Moves the camera by delta: over time when duration is positive, otherwise in one jump. A timed
// move keeps touches off until recive_MoveMap ends it.
void VAZPanZoomLayer::MoveMap(float duration, Point delta)
{
    // A timed move is dropped without notice while the shown view has touches off, which is also
    // the state a running flight leaves it in. The first-production script is let through, and
    // jumps are not tested.
    if (duration > 0) {
        VAZPanZoomLayer* shown = gameWorldView();
        if (!shown->getFirstProduction() && !shown->isTouchEnabled())
            return;
    }
    delta = boundedDelta(delta);
    engine::logf("### MoveMap ptMovePos x : %f y : %f ###", static_cast<double>(delta.x), static_cast<double>(delta.y));
    // Cancels any running move or zoom along with its end callback; two MoveBy actions left
    // running together would add their offsets.
    stopAllActions();
    m_cameraMoved = true;
    if (duration > 0) {
        setTouchEnabled(false);
        runAction(engine::Sequence::create(
            engine::MoveBy::create(duration, delta),
            engine::CallFuncND::create(this, engine::callfuncND_selector(&VAZPanZoomLayer::recive_MoveMap), nullptr)));
        m_ZoomInAction = true;
        m_isGoIndicate = true;
    } else {
        // A jump is complete on return: no callback runs, and neither touches nor the two flight
        // flags change.
        setClampedPosition(getPosition() + delta);
    }
}

void VAZPanZoomLayer::MoveMapBelowCentre(float scale, Point point)
{
    constexpr float kBelowCentre = 130;
    // The scale comes first, because both the conversion below and the bounds in MoveMap depend on
    // it.
    setScale(scale);
    const Point at = convertToWorldSpace(point);
    const engine::Size win = engine::Director::instance().getWinSize();
    // In a window 640 high, a point now at y 500 gets a delta of 320 - 630 = -310 and ends at 190,
    // which is 130 below the centre. Near the map's edge the bounds can stop it short.
    MoveMap(1.0f, Point{win.width / 2 - at.x, win.height / 2 - (at.y + kBelowCentre)});
}

// Like MoveMap but with a caller's callback at the end. It neither tests touches nor turns them
// off; flightTo does the latter itself. With a duration of 0 the callback is not run.
void VAZPanZoomLayer::MoveMap_Selector(float duration, Point delta, engine::SEL_CallFuncND callback)
{
    delta = boundedDelta(delta);
    engine::logf("### MoveMap ptMovePos x : %f y : %f ###", static_cast<double>(delta.x), static_cast<double>(delta.y));
    stopAllActions();
    if (duration > 0) {
        engine::FiniteTimeAction* end =
            callback ? engine::CallFuncND::create(this, callback, nullptr) : nullptr;
        engine::FiniteTimeAction* move = engine::MoveBy::create(duration, delta);
        engine::FiniteTimeAction* back =
            engine::CallFuncND::create(this, engine::callfuncND_selector(&VAZPanZoomLayer::recive_MoveMap), nullptr);
        // recive_MoveMap runs before the caller's callback, so touches are already on and the
        // flags cleared when the callback starts.
        runAction(end ? engine::Sequence::create(move, back, end) : engine::Sequence::create(move, back));
        m_ZoomInAction = true;
        m_isGoIndicate = true;
    } else {
        setClampedPosition(getPosition() + delta);
    }
}

// Common end of the timed moves of MoveMap and MoveMap_Selector.
void VAZPanZoomLayer::recive_MoveMap(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    restoreTouches(true);
    m_ZoomInAction = false;
    m_isGoIndicate = false;
}

// Zooms in on a point of the map, runs follow there, holds, and returns to the scale and position
// the camera had at the start. While care is loading nothing happens, and follow is not run
// either.
void VAZPanZoomLayer::MapMoveAction(Point point, engine::FiniteTimeAction* follow)
{
    if (petsApi().CZQPetMgr.CheckCareLoading())
        return;
    // With this option on the camera stays put, but follow must still run, so it goes into a
    // sequence of its own.
    if (hudApi().CSNGOptionWnd.getZoom()) {
        if (follow)
            runAction(engine::Sequence::create(engine::DelayTime::create(0), follow));
        return;
    }
    const engine::Size win = winSize();
    const engine::Size content = getContentSize();
    const float s = getScale() > 1.2f ? 1.5f : 1.2f;
    m_fScale = getScale();
    // Keeps the view off the map's left and right ends; at scale 1.2 the smallest x is 240. dest
    // is then the position of the map's centre that brings the point to mid-window: with a map
    // 4000 wide, a window of 1000, scale 1.2 and x 2500, it is 2400 + 500 - 3000 = -100.
    if (point.x < 200 * s)
        point.x = 200 * s;
    else if (point.x > content.width - win.width / 2)
        point.x = content.width - win.width / 2 + 80 * s;
    // The point ends 100 * s below the window's centre.
    const Point dest{content.width * 0.5f * s + win.width / 2 - s * point.x,
                     content.height * 0.5f * s + win.height / 2 - s * (point.y + 100)};
    engine::FiniteTimeAction* zoom =
        engine::Spawn::create(engine::ScaleTo::create(kZoomSeconds, s), engine::MoveTo::create(kZoomSeconds, dest));
    // follow is placed before the hold, so the hold is counted from its end.
    if (follow)
        zoom = engine::Sequence::create(zoom, follow);
    // It comes back to where the camera is now: the position of the last touch-down is where a
    // drag began, and before any touch there is none.
    m_ptOrgPos = getPosition();
    // Without follow the whole trip takes 0.5 + 2 + 0.5 = 3 seconds.
    engine::Action* zoomIn = engine::Sequence::create(
        zoom, engine::DelayTime::create(kZoomHoldSeconds),
        engine::Spawn::create(engine::ScaleTo::create(kZoomSeconds, m_fScale),
                              engine::MoveTo::create(kZoomSeconds, m_ptOrgPos)));
    setActionZoomIn(zoomIn);
    runAction(zoomIn);
    m_ZoomInAction = true;
}

// Glides to a fixed scale with the point at mid-window and then runs follow. Unlike MapMoveAction
// it does not come back; the earlier scale is only kept in m_fScale.
void VAZPanZoomLayer::MapMoveAction_Focus(Point point, engine::FiniteTimeAction* follow)
{
    const engine::Size win = winSize();
    const engine::Size content = getContentSize();
    engine::FiniteTimeAction* zoom = engine::ScaleTo::create(kFocusSeconds, kFocusScale);
    m_fScale = getScale();
    // Half the window measured in map units at the final scale: a window 980 wide gives 490 / 0.7
    // = 700. Holding the point at least that far from each side keeps the map's edge out of view.
    const float hw = win.width * 0.5f / kFocusScale;
    if (point.x < hw)
        point.x = hw;
    else if (point.x > content.width - hw)
        point.x = content.width - hw;
    const float hh = win.height * 0.5f / kFocusScale;
    if (point.y < hh)
        point.y = hh;
    else if (point.y > content.height - hh)
        point.y = content.height - hh;
    // The point ends at the window's centre.
    const Point dest{content.width * 0.5f * kFocusScale + win.width / 2 - point.x * kFocusScale,
                     content.height * 0.5f * kFocusScale + win.height / 2 - point.y * kFocusScale};
    engine::FiniteTimeAction* act = engine::Spawn::create(zoom, engine::MoveTo::create(kFocusSeconds, dest));
    if (follow)
        act = engine::Sequence::create(act, follow);
    stopAllActions();
    runAction(act);
}

// Scales and moves at the same time, with no end callback and no change to touches.
void VAZPanZoomLayer::MapMoveAction_SubCare(Point delta, float scale, float duration)
{
    // A scale of 0 asks for the default framing, which replaces the passed duration too.
    if (scale == 0) {
        scale = kSubCareScale;
        duration = kSubCareSeconds;
    }
    m_fScale = getScale();
    delta = boundedDelta(delta);
    stopAllActions();
    runAction(engine::Spawn::create(engine::ScaleTo::create(duration, scale), engine::MoveBy::create(duration, delta)));
}

// Flies the camera to a point given in this layer's own coordinates, with touches off on the way.
// The point is converted at the current scale, so callers set theirs beforehand.
void VAZPanZoomLayer::flightTo(Point target, engine::SEL_CallFuncND callback)
{
    const engine::Size win = winSize();
    const Point p = convertToWorldSpace(target);
    const Point delta{win.width / 2 - p.x, win.height / 2 - (p.y + kFlightDrop)};
    MoveMap_Selector(kFlightSeconds, delta, callback);
    restoreTouches(false);
}

void VAZPanZoomLayer::Moving_Garden()
{
    m_flickTime = 0;
    m_flickActive = false;
    flightTo(kGardenPlace, engine::callfuncND_selector(&VAZPanZoomLayer::recive_Moving_Garden));
}

void VAZPanZoomLayer::Moving_MagicCafe()
{
    m_flickTime = 0;
    m_flickActive = false;
    setScale(kShopFlightScale);
    flightTo(kMagicShopPlace, engine::callfuncND_selector(&VAZPanZoomLayer::recive_Moving_MagicCafe));
}

void VAZPanZoomLayer::Moving_AvataCosShop()
{
    m_flickTime = 0;
    m_flickActive = false;
    setScale(kShopFlightScale);
    flightTo(kCostumeShopPlace, engine::callfuncND_selector(&VAZPanZoomLayer::recive_Moving_AvataCosShop));
}

void VAZPanZoomLayer::Moving_Pet()
{
    m_flickTime = 0;
    m_flickActive = false;
    engine::Node* pet = petsApi().CZQPetMgr.fnFindPetMaxLevel(10);
    if (!pet)
        return;
    // Stored before the flight because recive_Moving_Pet gets no data and opens the window for
    // this pet.
    m_lastMovedPet = pet;
    flightTo(pet->getPosition(), engine::callfuncND_selector(&VAZPanZoomLayer::recive_Moving_Pet));
}

void VAZPanZoomLayer::recive_Moving_Garden(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    cafeApi().CSNGCatInnerObj.fnGardenEffect();
    restoreTouches(true);
}

void VAZPanZoomLayer::recive_Moving_MagicCafe(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    // The window opens only when the record's value is 1; without a record the flight simply ends.
    if (UserData* record = playerRecord(); record && record->getMagicTime() == 1)
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(true);
    restoreTouches(true);
}

void VAZPanZoomLayer::recive_Moving_AvataCosShop(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (UserData* record = playerRecord(); record && record->getDressShopTime() == 1)
        shopApi().CSNGAvataCosShopWnd.setshow_AvataCosShopWnd();
    restoreTouches(true);
}

// Touches need no handling here, since recive_MoveMap has run just before.
void VAZPanZoomLayer::recive_Moving_Pet(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (m_lastMovedPet) {
        petcareApi().CSNGNew_PetInfo.setShow(m_lastMovedPet.get());
        petcareApi().CSNGNew_PetInfo.fnRatingBtnAction(true);
    }
    m_lastMovedPet.reset();
}

void VAZPanZoomLayer::LoginAction_At_ForcusIndex(float duration, int objectId)
{
    engine::Node* object = cafeApi().CSNGCatInnerObjMgr.getInnerObj_atId(objectId);
    if (!object)
        return;
    const engine::Size win = winSize();
    // The object's position is relative to its parent, so the parent converts it to window
    // coordinates.
    const Point p = object->getParent() ? object->getParent()->convertToWorldSpace(object->getPosition())
                                        : object->getPosition();
    // In a window 640 high the object ends at y 220 for the first-production stand and at 120 for
    // the others.
    const float drop = objectId == kFirstProductionStand ? 100 : 200;
    const Point delta{win.width / 2 - p.x, win.height / 2 - p.y - drop};
    worldApi().VAZPanZoomLayer.fnFirstProdutionMoveMap(duration, delta);
}

// Shows and places the avatar, then acts by kind: 0 and 1 walk, 3 resets the guests and stands, 4
// idles. Other kinds leave it placed with its motion unchanged.
void VAZPanZoomLayer::Avata_setPosition_And_Move(int kind, float duration, Point tile)
{
    engine::Node* avatar = guestsApi().CZQGuestMgr.getAvata();
    if (!avatar)
        return;
    avatar->setVisible(true);
    placeAvatarAt(tile, kind == 3 ? 0 : 1);
    auto motion = [](int m) { guestsApi().CZQAvata.ChangeMotion(m); };
    switch (kind) {
    case 0:
    case 1: {
        motion(kMotionWalk);
        // From tile (10, 4), kind 0 walks to (13, 4) and kind 1 to (15, 4).
        const Point end = getLocationFromTilePos(tile + Point{kind == 0 ? 3.0f : 5.0f, 0}) - Point{0, kAvatarLift};
        avatar->runAction(engine::Sequence::create(
            engine::MoveTo::create(duration, end),
            engine::CallFuncND::create(this, engine::callfuncND_selector(&VAZPanZoomLayer::Intro_End_Move), nullptr)));
        break;
    }
    case 3:
        guestsApi().CZQGuestMgr.reset(true);
        motion(kMotionStand);
        break;
    case 4:
        motion(kMotionIdle);
        break;
    default:
        break;
    }
}

// Turns a walking motion into its resting one, 48 to 46 and 47 to 45. A motion changed during the
// walk to something else is kept.
void VAZPanZoomLayer::Intro_End_Move(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    auto& avatar = guestsApi().CZQAvata;
    const int m = avatar.getMotion();
    if (m == kMotionWalk)
        avatar.ChangeMotion(kMotionIdle);
    else if (m == kMotionWalkBack)
        avatar.ChangeMotion(kMotionStand);
}

void VAZPanZoomLayer::Create_Friendliness_Present(Point point, int value)
{
    (void)value;
    CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage_ForFileName("luckybox.spr", 0, point, 13, 0.3f, 0.3f,
                                                                              0, 0);
}

void VAZPanZoomLayer::fnMapScalePlus(engine::Node* node, void* data)
{
    (void)data;
    if (node)
        node->removeFromParent();
    // The wait runs on this layer, so removing the node does not cancel it, but a stopAllActions
    // on the layer does.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.25f), engine::CallFunc::create([] {
        appApi().CZQGameLayer.fnToLandMark();
    })));
}

void VAZPanZoomLayer::fnDeleteSpr(engine::Node* node, void* data)
{
    (void)data;
    if (node)
        node->removeFromParent();
}
