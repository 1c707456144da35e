/*
 * Builds the tourist bus from smoke, wheel, body and completion-effect sprites and moves it along
 * the road with timed actions. setStartDriving and setEndDriving act only while busActive allows
 * it, and a drive is an action sequence whose last step, EndAnimation or EndAnimation2, settles
 * the state. A drive sets the order board's isPossible flag to false at its start and to true at
 * its end; UpgradeTouristbus reads that flag back to decide whether the new sprites start
 * animated. Update copies the moving position into the object's record.
 */
#include "cafe/CSNGCatInnerTourBusObj.h"

#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "trade/TradeApi.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The looks of the bus levels: body and wheel scripts.
struct Look {
    const char* body;
    const char* wheel;
};
// Indexed by bus level without a check here; UpgradeTouristbus tests the range before it reads a
// row.
constexpr Look kLooks[CSNGCatInnerTourBusObj::kLevels] = {
    {"touristbus01_body.spr", "touristbus01_wheel.spr"},
    {"touristbus_body.spr", "touristbus_wheel.spr"},
};
// The bus time of a record that lets the bus drive.
constexpr int kBusRunning = 1;

// Takes null because a sprite that could not be created stays null, and the bus carries on with
// the parts it has.
void animate(CZQBaseSprite* sprite, bool on)
{
    if (!sprite)
        return;
    if (on)
        sprite->StartAnimation();
    else
        sprite->StopAnimation();
}

} // namespace

CSNGCatInnerTourBusObj::CSNGCatInnerTourBusObj() = default;

CSNGCatInnerTourBusObj::~CSNGCatInnerTourBusObj()
{
    if (m_updateScheduled)
        unschedule(engine::schedule_selector(&CSNGCatInnerTourBusObj::Update));
}

void CSNGCatInnerTourBusObj::Create()
{
    auto put = [this](CZQBaseSprite* sprite, engine::Point at, bool shown) {
        if (!sprite)
            return;
        sprite->setPosition(at);
        sprite->setAnchorPoint({0.5f, 0});
        // The z-order is the number of children so far, so later parts lie in front: starting
        // without children, smoke gets 0, wheel 1, body 2 and the effect 3.
        addChild(sprite, static_cast<int>(getChildren().size()), 0);
        sprite->setFlipX(true);
        sprite->setVisible(shown);
    };
    m_smoke = CZQBaseSprite::create(kSmokeScript);
    if (m_smoke)
        m_smoke->setAniScale(2);
    put(m_smoke.get(), {235, 80}, true);
    m_wheel = CZQBaseSprite::create(kLooks[0].wheel);
    put(m_wheel.get(), {150, 0}, true);
    m_body = CZQBaseSprite::create(kLooks[0].body);
    put(m_body.get(), {150, 0}, true);
    animate(m_body.get(), true);
    m_complete = CZQBaseSprite::create(kCompleteScript);
    if (m_complete)
        m_complete->setAniScale(3);
    put(m_complete.get(), {75, 0}, false);
    // Keeps a repeated Create from scheduling Update twice; the destructor unschedules by the same
    // flag.
    if (!m_updateScheduled) {
        schedule(engine::schedule_selector(&CSNGCatInnerTourBusObj::Update));
        m_updateScheduled = true;
    }
}

void CSNGCatInnerTourBusObj::Update(float)
{
    // A hidden bus is not tracked, so after it has gone its record keeps the last tile written.
    if (!Updata_User_Info::loadingEnded() || !isVisible())
        return;
    if (const VAZPanZoomLayer* view = VAZPanZoomLayer::current(); view && getObjInfo())
        getObjInfo()->setMapPos(view->getTilePosFromLocation(getPosition(), true));
}

bool CSNGCatInnerTourBusObj::busActive()
{
    // Tested first, so callers that get true may use the current view without testing it again.
    if (!VAZPanZoomLayer::current())
        return false;
    if (!appApi().CZQGameLayer.getisFriendMap()) {
        const UserData* r = cafereq::playerRecord();
        return r && r->getBusTime() == kBusRunning;
    }
    // A visit: the friend's record decides when it is at hand; without it the bus still drives.
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    const CSNGFriend* visited = friends ? friends->getVisitFriend() : nullptr;
    const FriendInfo* record = visited ? visited->getFriendInfo() : nullptr;
    return !record || record->getBusTime() == kBusRunning;
}

void CSNGCatInnerTourBusObj::setWheelAndSmoke(bool running)
{
    animate(m_wheel.get(), running);
    animate(m_smoke.get(), running);
    if (m_smoke)
        m_smoke->setVisible(running);
}

// Needs a current world view and does not test for one. The record is written at once instead of
// waiting for the next Update.
void CSNGCatInnerTourBusObj::placeAtStop()
{
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    setPosition(view->getLocationFromTilePos(kStopTile, false));
    if (getObjInfo())
        getObjInfo()->setMapPos(view->getTilePosFromLocation(getPosition(), true));
}

void CSNGCatInnerTourBusObj::setStartDriving(bool atStop)
{
    if (!busActive())
        return;
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    setVisible(true);
    // Drops a drive still under way together with its closing callback; a late EndAnimation2 would
    // otherwise hide a bus that has just been called back.
    stopAllActions();
    if (atStop) {
        placeAtStop();
        setWheelAndSmoke(false);
        m_drive = Drive::AtStop;
        tradeApi().CSNGTouristBusWnd.setisPossible(true);
        return;
    }
    setPosition(view->getLocationFromTilePos(kArriveFromTile, false));
    setWheelAndSmoke(true);
    m_drive = Drive::Arriving;
    tradeApi().CSNGTouristBusWnd.setisPossible(false);
    playEffect(kDriveSound);
    // Tile x stays at -15 while y runs from -50 to -7, so 43 tiles take 5 seconds, and then
    // EndAnimation follows.
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kArriveSeconds, view->getLocationFromTilePos(kStopTile, false)),
        engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerTourBusObj::EndAnimation), nullptr)));
}

void CSNGCatInnerTourBusObj::EndAnimation(engine::Node*, void*)
{
    // The view may have gone during the drive, and placeAtStop needs one. The state below is
    // settled either way, so the board's flag does not stay false.
    if (Updata_User_Info::loadingEnded() && VAZPanZoomLayer::current())
        placeAtStop();
    setWheelAndSmoke(false);
    m_drive = Drive::AtStop;
    tradeApi().CSNGTouristBusWnd.setisPossible(true);
    playEffect(kStopSound);
}

void CSNGCatInnerTourBusObj::setEndDriving()
{
    if (!busActive())
        return;
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    setVisible(true);
    stopAllActions();
    // Leaving starts at the stop wherever the bus was, so an arrival cut short jumps there first.
    placeAtStop();
    setWheelAndSmoke(true);
    m_drive = Drive::Leaving;
    tradeApi().CSNGTouristBusWnd.setisPossible(false);
    playEffect(kDriveSound);
    // Wheels and smoke already run during the 1 second pause; the 7 second move follows, so
    // EndAnimation2 comes about 8 seconds after the start.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kLeavePause), engine::MoveTo::create(kLeaveSeconds, view->getLocationFromTilePos(kLeaveToTile, false)),
        engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerTourBusObj::EndAnimation2), nullptr)));
}

void CSNGCatInnerTourBusObj::EndAnimation2(engine::Node*, void*)
{
    stopAllActions();
    setWheelAndSmoke(false);
    m_drive = Drive::Gone;
    tradeApi().CSNGTouristBusWnd.setisPossible(true);
    setVisible(false);
}

void CSNGCatInnerTourBusObj::StartCompleteAni()
{
    if (!m_complete)
        return;
    m_complete->setVisible(true);
    // A restart drops the earlier run with its EndCompleteAni, which would hide the effect in the
    // middle of the new run.
    m_complete->stopAllActions();
    // Without an animation no sequence would reach EndCompleteAni, so the effect is hidden here.
    if (!m_complete->getAnimation()) {
        m_complete->setVisible(false);
        return;
    }
    m_complete->ChangeFrame(0);
    m_complete->runAction(engine::Sequence::create(
        m_complete->getAnimation(),
        engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerTourBusObj::EndCompleteAni), nullptr)));
}

void CSNGCatInnerTourBusObj::EndCompleteAni(engine::Node*, void*)
{
    if (m_complete)
        m_complete->setVisible(false);
}

void CSNGCatInnerTourBusObj::UpgradeTouristbus(int level)
{
    // Only the levels with a look change it.
    if (level == m_level || level < 0 || level >= kLevels)
        return;
    // Only the wheel and body depend on the level; smoke and completion effect stay. The old
    // sprites go first, so a script that fails to load leaves its part null.
    for (auto* held : {&m_wheel, &m_body}) {
        if (*held) {
            (*held)->StopAnimation();
            if ((*held)->getParent())
                (*held)->removeFromParentAndCleanup(true);
        }
        held->reset();
    }
    // Only an explicit false, as set for the length of a drive, counts as driving; no answer from
    // the board counts as standing.
    const auto board = tradeApi().CSNGTouristBusWnd.getisPossible();
    const bool driving = board.has_value() && !*board;
    const engine::Point at{getContentSize().width / 2 * getScaleX(), 0};
    const Look& look = kLooks[level];
    for (auto [held, script] : {std::pair{&m_wheel, look.wheel}, std::pair{&m_body, look.body}}) {
        CZQBaseSprite* sprite = CZQBaseSprite::create(script);
        if (!sprite)
            continue;
        sprite->setPosition(at);
        addChild(sprite, static_cast<int>(getChildren().size()), 0);
        sprite->setFlipX(true);
        sprite->setVisible(true);
        if (driving)
            sprite->StartAnimation();
        *held = sprite;
    }
    m_level = level;
}

void CSNGCatInnerTourBusObj::describe(std::string& out) const
{
    CSNGCatInnerObj::describe(out);
    // Follows the order of enum Drive, whose value is the index, so a state added there needs its
    // name at the same place here.
    static constexpr const char* kDrives[] = {"parked", "arriving", "at-stop", "leaving", "gone"};
    char line[64];
    std::snprintf(line, sizeof line, " bus level=%d %s %s", m_level, kDrives[static_cast<int>(m_drive)],
                  isVisible() ? "shown" : "hidden");
    out += line;
}
