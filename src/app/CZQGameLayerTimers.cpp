// The game layer's two timers for features: the pet talk, retried until a pet talks, and the
// cafe-expansion countdown, which keeps the expansion strip blocked while it runs.
#include <cmath>

#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "data/CZQObjectTables.h"
#include "world/WorldApi.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "player/CSNGUser.h"
#include "pets/PetsApi.h"
#include "player/UserData.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// The tick takes one off m_CountDownExpentTime each time, so this period makes that field a count
// of seconds.
constexpr float kExpentTickSeconds = 1.0f;

struct MapTiles {
    int w = 0;
    int h = 0;
};

MapTiles ownMapTiles()
{
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    const engine::Size size = view ? view->getCurMapSize() : engine::Size();
    return {static_cast<int>(size.width), static_cast<int>(size.height)};
}

void mapDisable(const MapTiles& tiles, int mode)
{
    CZQPathFinder::getInstance()->fnsetMapDisable(tiles.w, tiles.h, mode);
}

} // namespace

// --- pet talk ------------------------------------------------------------------------------

void CZQGameLayer::fnPetTalkAction()
{
    // Found by its tag, so a delay that has ended is never touched.
    if (engine::Action* running = getActionByTag(kPetTalkActionTag))
        stopAction(running);
    engine::Action* talk = engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(static_cast<float>(m_PetTalkCoolTime)),
        engine::CallFunc::create(this, engine::callfunc_selector(&CZQGameLayer::fnPetTalk)));
    talk->setTag(kPetTalkActionTag);
    m_PetTalkAction = runAction(talk);
}

// Runs when the delay set by fnPetTalkAction ends. Only a true answer from fnPetTalkSetting ends
// the chain; on a friend's map, before the cool time is over or after a false answer, a new delay
// starts.
void CZQGameLayer::fnPetTalk()
{
    m_PetTalkAction = nullptr;  // the delay that called this is ending
    if (!m_isFriendMap) {
        const UserData* record = m_User ? m_User->getUserData() : nullptr;
        const double serverTime = CZQTimer::getShareLocalizaion()->ServerTime;
        // With a last time of 100 and a cool time of 30, pets are asked from server time 130 on.
        // Without a user record the cool time counts as over.
        const bool coolTimeOver = !record || record->getLastLuckyTime() + m_PetTalkCoolTime <= serverTime;
        if (coolTimeOver && petsApi().CZQPetMgr.fnPetTalkSetting())
            return;
    }
    fnPetTalkAction();
}

// --- cafe expansion ------------------------------------------------------------------------

void CZQGameLayer::fnExpentTimeStart(bool fromLogin)
{
    // A login lifts m_ExpansionOff; for other callers the flag still stops the start.
    if (fromLogin)
        m_ExpansionOff = false;
    if (m_ExpansionOff)
        return;

    const MapTiles tiles = ownMapTiles();
    // Half the width less one, fraction cut: 20 tiles give step 9, and so do 21.
    const int step = static_cast<int>(tiles.w * 0.5 - 1.0);
    const int time = CZQObjectTables::getObjTables()->getCafeExpend_NeedTime(step);
    const std::optional<MapExpandInfo> record = worldApi().CBaseMapInfo.getMapInfo();

    // Without a record, or with a blocked one, both time fields keep their earlier values and the
    // test below works on those.
    if (record && !record->expansionBlocked) {
        if (fromLogin) {
            // Start plus duration less the server's time: 1000 + 600 - 1300 leaves 300 seconds. A
            // result of zero or less means the time is already up.
            const long left = static_cast<long>(record->expansionTime) + time - static_cast<long>(record->serverTime);
            m_CountDownExpentTime = static_cast<int>(left);
        } else {
            m_CountDownExpentTime = time;
        }
        m_NeedExpentTime = time;
    }

    if (m_CountDownExpentTime < 1) {
        if (record && record->isExpand) {
            m_CountDownExpentTime = 0;
        } else if (fromLogin) {
            mapDisable(tiles, 1);
            mapDisable(tiles, 0);
        }
        return;
    }
    // Mode 1 stays set until the last tick sets mode 0.
    mapDisable(tiles, 1);
    schedule(engine::schedule_selector(&CZQGameLayer::fnExpentTimeTick), kExpentTickSeconds);
}

// A count of 3 goes to 2, 1, then 0; the third tick stops the schedule and lifts the block.
void CZQGameLayer::fnExpentTimeTick(float dt)
{
    (void)dt;
    --m_CountDownExpentTime;
    if (m_CountDownExpentTime > 0)
        return;
    unschedule(engine::schedule_selector(&CZQGameLayer::fnExpentTimeTick));
    mapDisable(ownMapTiles(), 0);
}

void CZQGameLayer::fnExpentComplateEffect()
{
    CZQPathFinder::getInstance()->fnExpentComplateEffect();
}
