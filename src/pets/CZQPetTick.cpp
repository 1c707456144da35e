// The per-frame ticks of map, window and speedy pets, and the welcome of an entering guest.
#include "pets/CZQPet.h"

#include "data/CLoadData.h"
#include "data/CWellRandom.h"
#include "data/PetData.h"
#include "guests/GuestsApi.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "cafe/CafeTime.h"
#include "ui/Updata_User_Info.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr float kWelcomeInterval = 0.5f;
constexpr float kWelcomeSeconds = 4;
constexpr float kSpeedyIdleSeconds = 7;
constexpr uint32_t kSpeedyUseSeconds = 7200;

bool errandKeepsTicking(const PetData* row)
{
    const int kind = row ? row->getKind() : 0;
    return kind == 255 || kind == -255;
}

VAZPanZoomLayer* viewOf(engine::Node* pet)
{
    if (auto* parent = dynamic_cast<VAZPanZoomLayer*>(pet->getParent()))
        return parent;
    return VAZPanZoomLayer::current();
}

} // namespace

float& CZQPet::talkBubbleTimer()
{
    static float shared = 0;
    return shared;
}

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
    // The stage motions of a pet on a stage object come with the stage objects.

    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0) {
        m_tutorialFlag = true;
    } else if (m_tutorialFlag) {
        m_tutorialFlag = false;
        m_stateMachine->changeState(PET_FS_STANDBY);
    }

    reorderPartsForFrame();
    m_stateMachine->update();
    // The camera follow, effect scales, label, talk bubble, state controller and baby care come
    // with the effects and care of the map pets.
}

void CZQPet::tick_for_Ani(float dt)
{
    if (m_PetInfo && m_PetInfo->getRunErrand() && !errandKeepsTicking(m_PetData))
        return;
    if (!isVisible() || (getParent() && !getParent()->isVisible()))
        return;
    reorderPartsForFrame();
    m_stateMachine->update();
    if (!m_TickForAniZOrder || m_SellLock)
        return;
    m_idleTimer += dt;
    if (m_CurMotion == 1) {
        const uint32_t limit = CWellRandom::getInstance()->WELLRNG512a() % 20 + 7;
        if (m_idleTimer > static_cast<float>(limit)) {
            const int motion = RandomMotion();
            if (motion >= 0 && motion <= 0xFFFF)
                ChangeMotion(static_cast<unsigned short>(motion));
            m_idleTimer = 0;
        }
    } else if (m_idleTimer > 2 * 0.001f * static_cast<float>(getAniTime())) {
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
    if (m_idleTimer > kSpeedyIdleSeconds && m_CurMotion != 43 && m_CurMotion != 44 && m_CurMotion != 24) {
        ChangeMotion(m_CurMotion == 14 ? 1 : 14);
        m_idleTimer = 0;
    }
    VAZPanZoomLayer* view = viewOf(this);
    if (!view || !m_PetInfo)
        return;
    const engine::Point tile = view->getTilePosFromLocation(getPosition());
    const engine::Point kept = m_PetInfo->getMapPos();
    if (tile.x != kept.x || tile.y != kept.y) {
        m_PetInfo->setMapPos(tile);
        view->ReorderZNode(this, tile, 0);
    }
}

void CZQPet::reorderPartsForFrame()
{
    const unsigned short motion = m_CurMotion;
    if (motion >= m_partSprites.size())
        return;
    const CLoadData& data = *CLoadData::getInstance();
    const auto table = data.m_mapDrawOrder.find(motion);
    const int frames = motion < data.m_vtMotionFrame.size() ? data.m_vtMotionFrame[motion] : 0;
    if (m_orderedFrame.size() < m_partSprites[motion].size())
        m_orderedFrame.resize(m_partSprites[motion].size(), -1);
    for (unsigned short part = 0; part < m_partSprites[motion].size(); ++part) {
        CZQBaseSprite* sprite = m_partSprites[motion][part].get();
        if (!sprite || getLook(part) == 0 || sprite->getParent() != this)
            continue;
        const int frame = sprite->getAnimation() ? sprite->getAnimation()->getIndex() : sprite->getCurFrame();
        if (frame == m_orderedFrame[part])
            continue;
        if (table == data.m_mapDrawOrder.end()) {
            m_orderedFrame[part] = frame;
            continue;
        }
        // A frame past the motion's frames keeps its mark until one inside comes.
        if (frame >= frames || static_cast<std::size_t>(frame) >= table->second.size())
            continue;
        const std::vector<uint16_t>& slots = table->second[static_cast<std::size_t>(frame)];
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
    const uint32_t end = user->getSpeedyUseTime() + kSpeedyUseSeconds;
    if (cafe_time::remaining(cafe_time::serverNow(), end) <= 0) {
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
    if (m_Welcome || !m_PetInfo || m_PetInfo->getKind() == 0 || !guest)
        return false;
    m_SellLock = true;
    const engine::Point guestTile = guestsApi().CZQGuest.getMapPos(guest);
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
    m_Focus_Pet = false;

    m_WelcomNPC = guest;
    guestsApi().CZQGuest.ChangeDirection(guest, 2);
    guestsApi().CZQGuest.ChangeMotion(guest, 21);
    guestsApi().CZQGuest.setOrderCompleteEffect(guest, true);

    m_Welcome = true;
    m_welcomeTimer = 0;
    schedule(engine::schedule_selector(&CZQPet::fnWelcomeTick), kWelcomeInterval);
    return true;
}

void CZQPet::fnWelcomeTick(float dt)
{
    m_welcomeTimer += dt;
    if (m_welcomeTimer <= kWelcomeSeconds)
        return;
    m_welcomeTimer = 0;
    fnCB_StopWelcome(this, nullptr);
    unschedule(engine::schedule_selector(&CZQPet::fnWelcomeTick));
}

void CZQPet::fnCB_StopWelcome(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (engine::Node* guest = m_WelcomNPC) {
        if (!m_InterruptWelcome) {
            VAZPanZoomLayer* view = viewOf(this);
            CSNGBaseMapMgr* map = view ? view->getMapMgr() : nullptr;
            if (auto counter = map ? map->getCounter() : std::nullopt) {
                const engine::Point at = counter->node ? counter->node->getPosition() : engine::Point();
                guestsApi().CZQGuest.setCurrentState(guest, 2);
                guestsApi().CZQGuest.setState(guest, 3);
                guestsApi().CZQGuest.sendMsgPoint(guest, 2, 0, at);
            }
        }
        guestsApi().CZQGuest.setOrderCompleteEffect(guest, false);
        m_WelcomNPC = nullptr;
    }
    m_InterruptWelcome = false;
    m_Welcome = false;
    if (m_PetInfo && m_PetInfo->getKind() != 0)
        m_SellLock = false;
}
