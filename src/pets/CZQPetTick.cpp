// The per-frame ticks of map, window and speedy pets, and the welcome of an entering guest.
#include "pets/CZQPet.h"
#include "pets/PetChildren.h"

#include <algorithm>
#include <cstdlib>

#include "data/CLoadData.h"
#include "data/CWellRandom.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/PetData.h"
#include "app/AppApi.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "guests/GuestsApi.h"
#include "petcare/PetcareApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "net/ServerTime.h"
#include "ui/Updata_User_Info.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using petchild::hideIfShown;

constexpr float kWelcomeInterval = 0.5f;
constexpr float kWelcomeSeconds = 4;
constexpr float kSpeedyIdleSeconds = 7;
constexpr uint32_t kSpeedyUseSeconds = 7200;
constexpr float kStageMotionSeconds = 20;
constexpr float kTalkBubbleSeconds = 25;
constexpr float kCameraLift = 130;
constexpr int kMaxCareLevel = 99;
constexpr uint16_t kStageMotion = 35;
constexpr uint8_t kBabyPetState = 5;
constexpr int kMatchWaitGauge = 21;
constexpr int kLevelUpDepth = 39;
constexpr int kErrandWndContinueState = 3;

// A pet on an errand normally skips its ticks; a row of kind 255 or -255 is the exception. A
// missing row counts as kind 0, so such a pet pauses while its errand runs.
bool errandKeepsTicking(const PetData* row)
{
    const int kind = row ? row->getKind() : 0;
    return kind == 255 || kind == -255;
}

// Prefers the view the pet is attached to and falls back to the current one when its parent is
// something else, such as a window. Either way the result can be null, so callers must check it.
VAZPanZoomLayer* viewOf(engine::Node* pet)
{
    if (auto* parent = dynamic_cast<VAZPanZoomLayer*>(pet->getParent()))
        return parent;
    return VAZPanZoomLayer::current();
}

// The map manager of the shown cafe, else the view's own.
CSNGBaseMapMgr* mapOf(VAZPanZoomLayer* view)
{
    if (CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown())
        return shown;
    return view ? view->getMapMgr() : nullptr;
}

} // namespace

// One static value serves all pets. Each staged pet's tick adds its own frame time, so with three
// of them on the map 25 counted seconds pass in about 8 real ones, and a reset by one pet restarts
// the wait for the others.
float& CZQPet::talkBubbleTimer()
{
    static float shared = 0;
    return shared;
}

// The checks at the top end the whole tick, so a pet that is on an errand or a picnic advances
// neither its state machine nor its effects. The rest runs in a fixed order: motion choice, part
// order, state machine, effects.
void CZQPet::tick(float dt)
{
    (void)dt;
    if (!Updata_User_Info::loadingEnded())
        return;
    PetInfo* info = m_PetInfo.get();
    if (info && info->getRunErrand() && !errandKeepsTicking(m_PetData))
        return;
    if (info && info->getPicnicIndex() != 0)
        return;
    if (info && info->getStageObjId() > 0 && info->getPetState() != 0) {
        m_stageMotionTimer += dt;
        if (m_stageMotionTimer > kStageMotionSeconds) {
            // Motion 35 in this table is kStageMotion, the one tickEffects waits for before it
            // switches to the photo motion. The modulus below must equal the number of entries.
            static constexpr uint16_t kStageMotions[] = {13, 14, 15, 35, 24};
            m_stageMotionTimer = 0;
            ChangeMotion(kStageMotions[CWellRandom::getInstance()->WELLRNG512a() % 5]);
        }
    }

    // The flag remembers that a quest was current, so the return to standby happens once, on the
    // first tick after the index drops to 0 or below, and not on every frame.
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0) {
        m_tutorialFlag = true;
    } else if (m_tutorialFlag) {
        m_tutorialFlag = false;
        m_stateMachine->changeState(PET_FS_STANDBY);
    }

    reorderPartsForFrame();
    m_stateMachine->update();
    tickEffects(dt);
}

// Runs after the state machine, so it works with the motion of this frame. Two of its branches
// return early and thereby skip everything beneath them, which makes the order of the blocks part
// of the behaviour.
void CZQPet::tickEffects(float dt)
{
    PetInfo* info = m_PetInfo.get();
    VAZPanZoomLayer* view = viewOf(this);
    const bool friendMap = playersvc::onFriendMap();
    const engine::Size win = engine::Director::instance().getWinSize();

    if (m_Focus_Pet && view) {
        // Computes the shift that brings a point 130 above the pet to the middle of the window. In
        // a 960 by 640 window a pet at world (300, 200) gives (480 - 300, 320 - 330), that is
        // (180, -10).
        const engine::Point world = view->convertToWorldSpace(getPosition());
        view->MoveMap(0, {win.width / 2 - world.x, win.height / 2 - (world.y + kCameraLift)});
    }
    if (m_PetMatchEffect) {
        // Level 1 has a fixed scale of 1.4 for the match icon; other levels, and a pet without
        // info, use getLevelScale(). The favor effect follows the same value.
        const float scale = info && info->getLevel() == 1 ? 1.4f : getLevelScale();
        m_PetMatchEffect->setScale(scale);
        if (m_EffFavor)
            m_EffFavor->setScale(scale, false);
    }
    if (m_BabyEffect && m_BabyEffect->isVisible())
        m_BabyEffect->setPosition(getHeadPos());
    if (friendMap && m_EffCare)
        m_EffCare->setVisible(false);
    if (info && info->getLevel() > kMaxCareLevel)
        hideIfShown(m_EffCare);

    if (m_PettoyUsing) {
        hideIfShown(m_EffCare);
        hideIfShown(m_EffAttrMatch);
        if (m_PetNameLabel && m_PetNameLabel->isVisible())
            setNameVisible(false);
        if (info) {
            // Signed: a start stamp behind the clock ends the play instead of wrapping.
            const int64_t left = server_time::remaining(server_time::serverNow(), static_cast<uint32_t>(info->getStart_PetToy()));
            m_PetToyPlayTime_During = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
        }
    } else if (m_PetNameLabel) {
        // Outside toy play the label is shown again here, which undoes the hiding done during
        // play. On a friend's map with the favor toggle off it stays hidden instead.
        if (friendMap && !appApi().CZQGameLayer.getFavorToggle())
            hideIfShown(m_PetNameLabel);
        else if (!m_PetNameLabel->isVisible())
            m_PetNameLabel->setVisible(true);
    }

    if (info && info->getStageObjId() != 0 && !m_PettoyUsing) {
        float& timer = talkBubbleTimer();
        timer += dt;
        // Drawn anew on each frame, so the limit is not fixed for one wait. At 26.5 counted
        // seconds only the draws 0 and 1 pass, two chances in ten; beyond 34 seconds every draw
        // passes.
        const long n = lrand48() % 10;
        if (timer > kTalkBubbleSeconds + static_cast<float>(n)) {
            // While the wait gauge is up the timer keeps its value and the test repeats on the
            // next frame. The return also skips the sell lock, StateController, the balloons and
            // the effect scaling below.
            if (getChildByTag(kTagWaitGauge1) && getChildByTag(kTagWaitGauge2) && getChildByTag(kTagWaitGauge3))
                return;
            // The timer is reset only inside this branch. In another motion it keeps growing, so
            // the photo motion starts soon after the pet next takes up motion 35.
            if (m_CurMotion == kStageMotion) {
                const auto photo = static_cast<uint16_t>(m_PetData ? m_PetData->getPotoMotion() : 0);
                m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{photo, 5});
                m_stateMachine->changeState(PET_FS_CHANGEMOTION);
                timer = 0;
            }
        }
    }
    // Set again on each frame that gets here, so clearing the lock elsewhere does not last for a
    // staged pet. A negative stage id runs the timer above but does not lock.
    if (info && info->getStageObjId() > 0 && !m_PettoyUsing)
        m_SellLock = true;
    // Depends on m_PetToyPlayTime, which is a different field from the m_PetToyPlayTime_During
    // computed above.
    if (m_PetToyPlayTime <= 0)
        StateController(dt);

    if (!friendMap && m_PetData && m_PetData->getKind() != 0) {
        Ballon_Controller(dt);
        if (info && (info->getLevel() == 0 || info->getPetState() == kBabyPetState)) {
            // Baby care is not updated while a toy is in use or one of these two bubbles shows.
            // The return leaves the effect scales below untouched as well.
            if (m_PettoyUsing || (m_EffAttrMatch && m_EffAttrMatch->isVisible()) || (m_EffCare && m_EffCare->isVisible()))
                return;
            if (info->getStart_BabyTime() > 0) {
                // Signed: a start stamp ahead of the clock counts as no time passed.
                const int64_t since = server_time::elapsed(server_time::serverNow(), static_cast<uint32_t>(info->getStart_BabyTime()));
                setBaby_Care(static_cast<unsigned>(std::clamp<int64_t>(since, 0, UINT32_MAX)));
            }
        }
    }
    if (!m_PetData || m_PetData->getSubSpecies() == 0)
        return;
    const float zoom = view ? view->getScale() : 1.0f;
    // Enlarges the bubbles when the map is zoomed out, so they stay readable. At view scale 0.5
    // the factor is 3 * 0.5 = 1.5; at 0.8 the product is 0.6 and the lower bound of 1 applies.
    // Growth starts below a view scale of two thirds.
    const float s = std::max(1.0f, 3 * (1 - zoom));
    for (CZQBaseSprite* effect : {m_EffErrand, m_EffUpStatus, m_EffAttrMatch})
        if (effect && effect->isVisible())
            effect->setScale(s, false);
}

void CZQPet::tick_for_Ani(float dt)
{
    if (m_PetInfo && m_PetInfo->getRunErrand() && !errandKeepsTicking(m_PetData))
        return;
    if (!isVisible() || (getParent() && !getParent()->isVisible()))
        return;
    reorderPartsForFrame();
    m_stateMachine->update();
    // Part order and state machine run for any visible pet; the random idle motions from here on
    // are only for pets with this flag set and no sell lock.
    if (!m_TickForAniZOrder || m_SellLock)
        return;
    m_idleTimer += dt;
    if (m_CurMotion == 1) {
        // Gives 7 to 26, drawn again on each frame. The pet therefore stays in motion 1 for more
        // than 7 seconds and usually leaves it long before 26, since one low draw is enough.
        const uint32_t limit = CWellRandom::getInstance()->WELLRNG512a() % 20 + 7;
        if (m_idleTimer > static_cast<float>(limit)) {
            const int motion = RandomMotion();
            // A result outside the 16-bit range would change its value in the cast, so it is
            // dropped. The timer restarts all the same, and the pet rests for another round.
            if (motion >= 0 && motion <= 0xFFFF)
                ChangeMotion(static_cast<unsigned short>(motion));
            m_idleTimer = 0;
        }
    } else if (m_idleTimer > 2 * 0.001f * static_cast<float>(getAniTime())) {
        // Any other motion returns to 1 after two run-throughs. The factor 0.001 treats
        // getAniTime() as milliseconds, so 1500 gives a limit of 3 seconds.
        ChangeMotion(1);
        m_idleTimer = 0;
    }
}

void CZQPet::tick_for_Ani_Speedy(float dt)
{
    if (playersvc::onFriendMap())
        return;
    if (m_PetInfo && m_PetInfo->getRunErrand() && !errandKeepsTicking(m_PetData))
        return;
    reorderPartsForFrame();
    m_stateMachine->update();
    m_idleTimer += dt;
    // Switches between motions 14 and 1 about every 7 seconds. Motions 44 and 43 belong to the
    // delivery run in goSpeedyMovingAction and must not be replaced midway; 24 is left alone too.
    if (m_idleTimer > kSpeedyIdleSeconds && m_CurMotion != 43 && m_CurMotion != 44 && m_CurMotion != 24) {
        ChangeMotion(m_CurMotion == 14 ? 1 : 14);
        m_idleTimer = 0;
    }
    VAZPanZoomLayer* view = viewOf(this);
    if (!view || !m_PetInfo)
        return;
    const engine::Point tile = view->getTilePosFromLocation(getPosition());
    const engine::Point kept = m_PetInfo->getMapPos();
    // The run moves the node by actions, so the stored tile is brought up to date here. Comparing
    // first limits the reordering in the view to frames in which the pet has entered another tile.
    if (tile.x != kept.x || tile.y != kept.y) {
        m_PetInfo->setMapPos(tile);
        view->ReorderZNode(this, tile, 0);
    }
}

// Gives each body part the depth that the draw order table lists for the current motion and frame.
// The frame last handled is remembered per part, so a part is looked up again only when its
// animation has moved on.
void CZQPet::reorderPartsForFrame()
{
    const unsigned short motion = m_CurMotion;
    if (motion >= m_partSprites.size())
        return;
    const CLoadData& data = *CLoadData::getInstance();
    const auto table = data.m_mapDrawOrder.find(motion);
    const int frames = motion < data.m_vtMotionFrame.size() ? data.m_vtMotionFrame[motion] : 0;
    // Only grows, and new entries start at -1 so that frame 0 also counts as a change the first
    // time.
    if (m_orderedFrame.size() < m_partSprites[motion].size())
        m_orderedFrame.resize(m_partSprites[motion].size(), -1);
    for (unsigned short part = 0; part < m_partSprites[motion].size(); ++part) {
        CZQBaseSprite* sprite = m_partSprites[motion][part].get();
        if (!sprite || getLook(part) == 0 || sprite->getParent() != this)
            continue;
        const int frame = sprite->getAnimation() ? sprite->getAnimation()->getIndex() : sprite->getCurFrame();
        if (frame == m_orderedFrame[part])
            continue;
        // A motion without a table keeps the depths it has. The frame is still marked, so the part
        // is passed over until its frame changes.
        if (table == data.m_mapDrawOrder.end()) {
            m_orderedFrame[part] = frame;
            continue;
        }
        // A frame past the motion's frames keeps its mark until one inside comes.
        if (frame >= frames || static_cast<std::size_t>(frame) >= table->second.size())
            continue;
        const std::vector<uint16_t>& slots = table->second[static_cast<std::size_t>(frame)];
        // The position in the list becomes the depth. With the list {2, 0, 1}, part 2 gets depth
        // 0, part 0 gets depth 1 and part 1 gets depth 2. A part that is not listed keeps its
        // depth.
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot] != part)
                continue;
            if (sprite->getZOrder() != static_cast<int>(slot))
                reorderChild(sprite, static_cast<int>(slot));
        }
        m_orderedFrame[part] = frame;
    }
}

void CZQPet::tick_for_Use_Speedy(float dt)
{
    (void)dt;
    m_speedyInUse = true;
    UserData* user = playersvc::record();
    if (!user)
        return;
    // The end is derived from the stored start on each tick, two hours later, so no countdown has
    // to be kept here. Without a user record the method has already returned, with the in-use flag
    // set.
    const uint32_t end = user->getSpeedyUseTime() + kSpeedyUseSeconds;
    if (server_time::remaining(server_time::serverNow(), end) <= 0) {
        ChangeMotion(1);
        m_speedyInUse = false;
        unschedule(engine::schedule_selector(&CZQPet::tick_for_Use_Speedy));
    }
}

void CZQPet::EndEffect(engine::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

// ---- the welcome of an entering guest ----

bool CZQPet::fnPetWelcome(engine::Node* guest)
{
    // A pet that is already welcoming refuses a second guest; m_Welcome stays set until
    // fnCB_StopWelcome clears it.
    if (m_Welcome || !m_PetInfo || m_PetInfo->getKind() == 0 || !guest)
        return false;
    m_SellLock = true;
    const engine::Point guestTile = guestsApi().CZQGuest.getMapPos(guest);
    // The pet stands one tile further along y than the guest, so a guest at (5, 8) is met from (5,
    // 9).
    const engine::Point tile{guestTile.x, guestTile.y + 1};
    VAZPanZoomLayer* view = viewOf(this);
    if (view) {
        engine::Point at = view->getLocationFromTilePos(tile);
        at.y -= 50;
        setPosition(at);
    }
    m_PetInfo->setMapPos(tile);
    ChangeDirection(1);
    m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{13, 7});
    m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    SetMatchEffect(0);
    if (view) {
        view->ReorderZNode(this, tile, 0);
        view->MapMoveAction(view->getLocationFromTilePos(tile), nullptr);
    }
    // With the focus left on, tickEffects would move the map on each frame and work against the
    // MapMoveAction just started.
    m_Focus_Pet = false;

    m_WelcomNPC = guest;
    m_welcomeGuest = guest;
    guestsApi().CZQGuest.ChangeDirection(guest, 2);
    guestsApi().CZQGuest.ChangeMotion(guest, 21);
    guestsApi().CZQGuest.setOrderCompleteEffect(guest, true);

    m_Welcome = true;
    m_welcomeTimer = 0;
    schedule(engine::schedule_selector(&CZQPet::fnWelcomeTick), kWelcomeInterval);
    engine::logf("CZQPet: pet %d welcomes the guest at (%d, %d)", m_PetInfo->getIndex(), static_cast<int>(guestTile.x),
                 static_cast<int>(guestTile.y));
    return true;
}

// The comparison is strict. With exact half-second steps the eighth call reaches 4.0 and still
// waits, and the ninth, at 4.5, ends the welcome.
void CZQPet::fnWelcomeTick(float dt)
{
    m_welcomeTimer += dt;
    if (m_welcomeTimer <= kWelcomeSeconds)
        return;
    m_welcomeTimer = 0;
    fnCB_StopWelcome(this, nullptr);
    unschedule(engine::schedule_selector(&CZQPet::fnWelcomeTick));
}

// Undoes what fnPetWelcome set up. It may also run with no guest held, in which case only the
// flags and the lock are reset.
void CZQPet::fnCB_StopWelcome(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (engine::Node* guest = m_WelcomNPC) {
        // A guest that left the map while welcomed is only let go.
        const bool onMap = guest->getParent() != nullptr;
        // An interrupted welcome does not send the guest to the counter, but its order effect is
        // still switched off below. The same holds when no map or counter is found.
        if (onMap && !m_InterruptWelcome) {
            VAZPanZoomLayer* view = viewOf(this);
            CSNGBaseMapMgr* map = mapOf(view);
            if (auto counter = map ? map->getCounter() : std::nullopt) {
                // The guest's walk takes a tile: the counter's, as its own walk to the counter.
                guestsApi().CZQGuest.setCurrentState(guest, 2);
                guestsApi().CZQGuest.setState(guest, 3);
                guestsApi().CZQGuest.sendMsgPoint(guest, 2, 0, counter->mapPos);
            }
        }
        guestsApi().CZQGuest.setOrderCompleteEffect(guest, false);
        m_WelcomNPC = nullptr;
    }
    m_welcomeGuest = nullptr;
    m_InterruptWelcome = false;
    m_Welcome = false;
    // A pet of kind 0 keeps its lock, as does one without info.
    if (m_PetInfo && m_PetInfo->getKind() != 0)
        m_SellLock = false;
}

// ---- the speedy-delivery run ----

void CZQPet::goSpeedyMovingAction(int itemSubtype, int count)
{
    VAZPanZoomLayer* view = viewOf(this);
    if (!view)
        return;
    // Without the shared object table the item is null, and the run still takes place.
    m_SpeedyObj = CZQObjectData::_sm_SharedGameObjData ? CZQObjectData::_sm_SharedGameObjData->FindObjData(9, itemSubtype)
                                                        : nullptr;
    m_SpeedyCnt = count;
    m_Direction = 2;
    ChangeMotion(44);
    if (m_EffSubCare) {
        m_EffSubCare->StartAnimation();
        m_EffSubCare->setFlipX(!m_EffSubCare->isFlipX());
        m_EffSubCare->setVisible(true);
    }
    if (m_EffCare) {
        m_EffCare->setVisible(true);
        m_EffCare->StartAnimation();
        m_EffCare->ChangeFrame(4);
    }
    // Taken before any movement starts, because the last leg of the run brings the pet back to
    // this point.
    const engine::Point start = getPosition();
    const engine::Point near = view->getLocationFromTilePos({7, -6});
    const engine::Point far = view->getLocationFromTilePos({50, -6});
    // Builds a step that runs later, inside the sequence. Its arguments are copied into the inner
    // closure, since the outer call has long returned by then.
    const auto turn = [this](uint8_t direction, uint16_t motion, bool mirrorDust) {
        return engine::CallFunc::create([this, direction, motion, mirrorDust] {
            m_Direction = direction;
            if (mirrorDust && m_EffSubCare)
                m_EffSubCare->setFlipX(!m_EffSubCare->isFlipX());
            ChangeMotion(motion);
        });
    };
    // The run takes 21 seconds: 0.5 to the near point, 10 out, 10 back and 0.5 home. Motion 44 is
    // used on the way out and 43 on the way back, and the item effect is attached at the far end.
    runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, near), turn(1, 44, true), engine::MoveTo::create(10, far),
        turn(3, 43, false), engine::CallFunc::create([this] { SetPetEffect(PET_EFFECT_SPEEDY_ITEM); }),
        engine::MoveTo::create(10, near), turn(0, 43, true), engine::MoveTo::create(0.5f, start),
        engine::CallFunc::create([this] {
            m_Direction = 2;
            ChangeMotion(1);
            if (m_EffSubCare)
                m_EffSubCare->setVisible(false);
            if (m_EffCare)
                m_EffCare->setVisible(false);
            if (VAZPanZoomLayer* v = viewOf(this); v && m_PetInfo)
                v->ReorderZNode(this, m_PetInfo->getMapPos(), 0);
        })));
}

// ---- pet matching with a guest ----

void CZQPet::IconSelected()
{
    if (playersvc::onFriendMap())
        return;
    if (!m_PetMatchEffect || !m_PetMatchEffect->isVisible() || !m_PetInfo || m_PetInfo->getCareState() == 3)
        return;
    // Hiding the icon first makes a second tap stop at the visibility check above, so only one
    // gauge is started.
    m_PetMatchEffect->setVisible(false);
    // Holds the pet until the gauge calls gotoGuest, which releases it only if the pet cannot be
    // placed.
    m_SellLock = true;
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(kMatchWaitGauge, this,
                                                        engine::callfunc_selector(&CZQPet::gotoGuest), true);
    if (VAZPanZoomLayer* view = viewOf(this))
        view->setPetMatchMode(false, 0);
    if (engine::Node* guest = guestsApi().CZQGuestMgr.getmatchGuest())
        guestsApi().CZQGuest.sendMsg(guest, 6, 1, 0);
}

void CZQPet::gotoGuest()
{
    engine::Node* guest = guestsApi().CZQGuestMgr.getmatchGuest();
    VAZPanZoomLayer* view = viewOf(this);
    CSNGBaseMapMgr* map = mapOf(view);
    const auto counter = map ? map->getCounter() : std::nullopt;
    if (!guest || !counter || !m_PetInfo || !view) {
        // The icon's tap locked the pet for the walk; with no guest to walk to it is let go,
        // or it could never be tapped again.
        m_SellLock = false;
        return;
    }
    const engine::Point at = guestsApi().CZQGuest.getMapPos(guest);
    const bool mirrored = counter->mirror != 0;
    // The side depends on the counter's mirroring. For a guest at (5, 8) the pet stands at (6, 8)
    // and faces direction 2 when mirrored, otherwise at (5, 9) facing direction 1.
    const engine::Point tile = mirrored ? engine::Point{at.x + 1, at.y} : engine::Point{at.x, at.y + 1};
    m_stateMachine->changeState(PET_FS_MATCH);
    ChangeDirection(mirrored ? 2 : 1);
    engine::Point place = view->getLocationFromTilePos(tile);
    // The offset grows with the pet, so a level scale of 1.2 lowers it by 60.
    place.y -= 50 * getLevelScale();
    setPosition(place);
    m_PetInfo->setMapPos(tile);
    view->ReorderZNode(this, tile, 0);
    view->ZOrderSorting(true);
}

// ---- growth and the rare change ----

void CZQPet::GrowupEffect()
{
    m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{1, 1});
    m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    // Read after the state change, so the tint goes to the parts of whichever motion is current by
    // then.
    const unsigned short motion = m_CurMotion;
    if (motion < m_partSprites.size()) {
        for (const auto& sprite : m_partSprites[motion]) {
            if (!sprite || sprite->getParent() != this || !sprite->isVisible())
                continue;
            // Starts from black, and the tint to white then restores the normal colours within a
            // second. The follow-up is scheduled at 1.1 seconds, just after that.
            sprite->setColor({0, 0, 0});
            sprite->runAction(engine::TintTo::create(1.0f, 255, 255, 255));
        }
    }
    scheduleOnce(engine::schedule_selector(&CZQPet::scheduleGrowup), 1.1f);
}

void CZQPet::scheduleGrowup(float dt)
{
    (void)dt;
    unschedule(engine::schedule_selector(&CZQPet::scheduleGrowup));
    // ChangeRarePet replaces m_PetData right after GrowupEffect returns, so by the time this runs
    // the test sees the new row.
    if (m_PetData && m_PetData->getSubSpecies() == 2 && m_PetData->getKind() == 13) {
        const CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        // The grown pet's talk: no step waits on it, so nothing is called back.
        questsApi().CZQWndControler.setShow_NewQuestTalkWnd("NPC050.spr", 1, texts->getLocalizationText(3136),
                                                           texts->getLocalizationText(3137), "tuto_j01.spr", nullptr,
                                                           nullptr, 0, 0);
    }
}

void CZQPet::ChangeRarePet(PetData* kind)
{
    if (!kind || !m_PetData)
        return;
    // A row of another subspecies, or of the kind the pet already has, changes nothing except that
    // the remembered kind is forgotten.
    if (kind->getSubSpecies() != m_PetData->getSubSpecies() || kind->getKind() == m_PetData->getKind()) {
        m_PreKind = 0;
        return;
    }
    // m_PreKind holds the kind the pet came from. Going from kind 4 to 9 stores 4 and plays the
    // effects; a later change to 4 matches it, clears it and only swaps the looks.
    if (m_PreKind == kind->getKind()) {
        // Changing back: the looks only.
        m_PreKind = 0;
    } else {
        m_PreKind = m_PetData->getKind();
        VAZPanZoomLayer* view = viewOf(this);
        if (m_PetInfo && m_PetInfo->getPetState() == 3) {
            CSNGBaseMapMgr* map = mapOf(view);
            if (const auto door = map && view ? map->getDoor() : std::nullopt) {
                // A door at (10, 4) puts the pet at (9, 6). This must come before the camera move
                // below, which reads the pet's new position.
                const engine::Point tile{door->mapPos.x - 1, door->mapPos.y + 2};
                m_PetInfo->setMapPos(tile);
                setPosition(view->getLocationFromTilePos(tile));
                m_stateMachine->changeState(PET_FS_STANDBY);
                m_PetInfo->setPetState(2);
            }
        }
        if (view) {
            const engine::Size win = engine::Director::instance().getWinSize();
            const engine::Point world = view->convertToWorldSpace(getPosition());
            view->MoveMap(0.5f, {win.width / 2 - world.x, win.height / 2 - (world.y + 50)});
        }
        GrowupEffect();
        if (CZQBaseSprite* levelUp = CZQBaseSprite::create("lvup_eff.spr")) {
            addChild(levelUp, kLevelUpDepth);
            levelUp->StartAnimation();
            levelUp->runAction(engine::Sequence::create(
                engine::DelayTime::create(levelUp->getAniFrameTotalTime()),
                engine::CallFuncN::create([this](engine::Node* node) { EndEffect(node); })));
        }
    }
    // Replaced only now, because the checks and m_PreKind above need the old row. The pointer
    // itself is kept, so the row has to live as long as the pet uses it.
    m_PetData = kind;
    RemoveAllParts();
    // The old parts are removed first, then the new looks are put on one by one. Entries outside
    // the 16-bit range are skipped, since the cast would turn them into other numbers.
    for (const PetData::LOOK& look : kind->getLooks())
        if (look.part >= 0 && look.part <= 0xFFFF && look.look >= 0 && look.look <= 0xFFFF)
            ChangeLooksCurrentMoiton(static_cast<unsigned short>(look.part), static_cast<unsigned short>(look.look));
}

void CZQPet::EndEffect_forFeedAni(engine::Node* node)
{
    EndEffect(node);
    // EndEffect may already have destroyed the node, so only the pointer value is compared and
    // nothing is read through it.
    if (node == m_food_effect)
        m_food_effect = nullptr;
    auto& errandWnd = petcareApi().VAZPetErrandEffectWnd;
    if (errandWnd.isVisible() && errandWnd.getState() == kErrandWndContinueState)
        errandWnd.fnErrandEffectShow(false, nullptr);
}

void CZQPet::BabyCareUI_Action() { petcareApi().CZQWndControler.setShow_PetBabyCareWnd(this, true, false); }
