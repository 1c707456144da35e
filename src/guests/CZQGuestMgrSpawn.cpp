// The spawn cycle: the timetable tick, letting a guest in (visitor or walker), the pick of who
// comes and the room rule; seating the guests of open orders at map load, one guest at the door,
// leaving, and the bulk reset, resume and opacity of the pool.
#include "guests/CZQGuestMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "net/ServerTime.h"
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Selectors.h"
#include "engine/platform/Log.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuest.h"
#include "guests/GuestStates.h"
#include "net/SettingsKeys.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

constexpr int kChairType = 11;
constexpr int kGuestZ = 100;
constexpr int kEnterSoundCycle = 10;
// A reserved VIP comes once its last call lies more than this many seconds back.
constexpr int64_t kReservedCallGap = 299;
// The street ends a walker starts from.
constexpr engine::Point kStreetEast{44, -7};
constexpr engine::Point kStreetWest{-7, 50};
// While this tutorial quest is current, a guest let in at the door is the focus NPC...
constexpr int kFocusQuest = 33;
// ...except this guest.
constexpr int kFocusQuestExcept = 20;

int playerLevel()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    UserData* data = user ? user->getUserData() : nullptr;
    return data ? static_cast<int>(data->getLevel()) : 0;
}

int currentQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0); }

int chairCount(const CSNGBaseMapMgr* map) { return map ? map->getObjectCount(kChairType, 0, -1) : 0; }

CSNGCatInnerChairObj* freeChair(const CSNGBaseMapMgr* map)
{
    return map ? dynamic_cast<CSNGCatInnerChairObj*>(map->getEnableChair()) : nullptr;
}

// A guest is passing through the door while it shows its open frame (frames of a frame-cache
// sprite count from 1).
bool doorStandsOpen(engine::Node* node)
{
    const auto* sprite = dynamic_cast<const CZQBaseSprite*>(node);
    if (!sprite)
        return false;
    int frame = sprite->getCurFrame();
    if (sprite->getSpriteInfo() && sprite->getSpriteInfo()->makeType == 2)
        frame -= 1;
    return frame == 1;
}

// On the shown world view at the guests' z, in its depth list as a guest.
void putOnView(CZQGuest* guest)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view)
        return;
    // Not cleaned up: the actor's own tick and state stay as they are.
    if (guest->getParent())
        guest->removeFromParentAndCleanup(false);
    view->addChild(guest, kGuestZ);
    const engine::Point tile = guest->getMapPos();
    view->InsertZNode(guest, tile, engine::Size(1, 1), false, 0, ZSortData::kGuest, false);
    view->ReorderZNode(guest, tile, 0);
}

void hideOrderComplete(CZQGuest* guest)
{
    if (CZQBaseSprite* effect = guest->getOrderCompleteEff())
        effect->setVisible(false);
}

uint8_t nextEnterSound(uint8_t n) { return static_cast<uint8_t>(n % kEnterSoundCycle + 1); }

} // namespace

// --- the timetable -----------------------------------------------------------------------------------

void CZQGuestMgr::tick(float dt)
{
    // A guest sent back to the pool by anyone is held here no longer.
    std::erase_if(m_cafeGuests, [](CZQGuest* g) { return !g->getUsed(); });
    if (m_creatingGuest && !m_creatingGuest->getUsed())
        m_creatingGuest = nullptr;
    if (m_matchGuest && !m_matchGuest->getUsed())
        m_matchGuest = nullptr;

    m_enterTimer += dt;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (view && view->getReDesign())
        return;
    // No timetable read: nobody comes.
    if (m_enterSeconds.empty())
        return;
    if (m_enterIndex >= m_enterSeconds.size())
        setGuestEnterOrder();
    if (m_enterTimer > static_cast<float>(m_enterSeconds[m_enterIndex]) && !m_enterCounterGuest && CreateGuest()) {
        ++m_enterIndex;
        if (m_enterIndex >= m_enterSeconds.size())
            setGuestEnterOrder();
        m_enterTimer = 0;
    }
}

void CZQGuestMgr::setGuestEnterOrder()
{
    if (m_enterOrderShuffled) {
        for (std::size_t i = 1; i < m_enterSeconds.size(); ++i) {
            const std::size_t j = static_cast<std::size_t>(lrand48()) % (i + 1);
            std::swap(m_enterSeconds[i], m_enterSeconds[j]);
        }
    }
    m_enterOrderShuffled = true;
    m_enterIndex = 0;
}

// --- letting a guest in --------------------------------------------------------------------------------

bool CZQGuestMgr::CreateGuest()
{
    if (currentQuest() != 0)
        return false;
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (!map)
        return false;
    CSNGCatInnerChairObj* chair = freeChair(map);
    // With every chair taken only a walker can come, and only where memory allows one more figure.
    if (!chair && !appApi().CZQGameLayer.getMemorySizeCheck())
        return false;
    std::optional<MapObjectView> door = map->getDoor();
    if (!door || !door->node || doorStandsOpen(door->node))
        return false;
    CZQGuest* guest = getAbleGuestFromArray();
    if (!guest)
        return false;
    engine::RefPtr<CZQGuest> hold(guest);

    putOnView(guest);
    guest->setType(GUEST_KIND_NORMAL);
    hideOrderComplete(guest);
    guest->setVisible(true);
    // Out of the pool from here on, so no other pick takes it while its order is asked for.
    guest->setUsed(true);

    const int index = guest->getGuestIndex();
    bool visitor = false;
    if (chair && SerchGuest_InCafeAble(index) && !appApi().CZQGameLayer.getisFriendMap() &&
        SerchOrderList_enAble(chairCount(map))) {
        m_creatingGuest = guest;
        if (create_cafe_order(index)) {
            // The chair is taken only for a request that went out; a failed answer frees it.
            chair->setUsed(true);
            guest->setSitChair(chair);
            visitor = true;
        } else {
            m_creatingGuest = nullptr;
        }
    }
    // A refused request may already have sent it down the street.
    if (!visitor && guest->getState() != GUEST_STREET)
        startWalkBy(guest);
    if (visitor)
        engine::logf("CZQGuestMgr: guest %d comes in: its order is asked for", index);
    else
        engine::logf("CZQGuestMgr: guest %d walks by in the street", index);

    if (std::find(m_cafeGuests.begin(), m_cafeGuests.end(), guest) == m_cafeGuests.end())
        m_cafeGuests.push_back(guest);
    m_enterCntSnd = nextEnterSound(m_enterCntSnd);
    m_enterCounterGuest = true;
    return true;
}

void CZQGuestMgr::startWalkBy(CZQGuest* guest)
{
    if (!guest)
        return;
    const bool east = (CWellRandom::getInstance()->WELLRNG512a() & 1u) != 0;
    const engine::Point tile = east ? kStreetEast : kStreetWest;
    guest_states::placeAt(guest, tile);
    if (!east)
        guest->setDirection(0);
    guest->MoveCafe();
}

// --- the pick --------------------------------------------------------------------------------------------

CZQGuest* CZQGuestMgr::getAbleGuestFromArray()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const bool chairFree = map && map->getEnableChair() != nullptr;

    // A VIP reserved by a billboard call, once its last call is far enough back. The server clock
    // is compared signed: a call time ahead of it has not passed.
    if (m_calledVips.empty() && m_ReservationVipNpc > 0) {
        for (const auto& guest : m_guestPool) {
            if (guest->getSitChair() || guest->getUsed() || guest->getVipNumber() != m_ReservationVipNpc)
                continue;
            if (!chairFree || !SerchGuest_InCafeAble(guest->getGuestIndex()))
                continue;
            const auto called = static_cast<uint32_t>(readSetting(settings_keys::NpcCallTime(guest->getVipNumber())));
            if (server_time::elapsed(server_time::serverNow(), called) <= kReservedCallGap)
                continue;
            guest->setIsCall(true);
            guest->setVisible(true);
            return guest.get();
        }
    }

    // A VIP the player called, last in first.
    if (!m_calledVips.empty() && m_calledVips.back() > 0) {
        const int32_t vip = m_calledVips.back();
        for (const auto& guest : m_guestPool) {
            if (guest->getSitChair() || guest->getUsed() || guest->getVipNumber() != vip || !chairFree)
                continue;
            guest->setIsCall(true);
            guest->setVisible(true);
            m_calledVips.pop_back();
            return guest.get();
        }
    }

    const int level = playerLevel();
    auto pickable = [this, level](const CZQGuest* guest) {
        if (guest->getUsed() || guest->getReqLv() > level)
            return false;
        if (guest->getVipNumber() != 0 && !CSNGAvataWnd::sharedNpcOpen(guest->getVipNumber()))
            return false;
        return std::find(m_recentLeavers.begin(), m_recentLeavers.end(), guest->getGuestIndex()) ==
               m_recentLeavers.end();
    };

    // From the rotating position on...
    int i = 0;
    for (const auto& guest : m_guestPool) {
        if (m_poolIndex == m_guestCount)
            m_poolIndex = 0;
        if (i >= m_poolIndex && pickable(guest.get())) {
            ++m_poolIndex;
            guest->setVisible(true);
            return guest.get();
        }
        ++i;
    }
    // ...then anywhere, the position left where it is.
    for (const auto& guest : m_guestPool) {
        if (pickable(guest.get())) {
            guest->setVisible(true);
            return guest.get();
        }
    }
    return nullptr;
}

CZQGuest* CZQGuestMgr::getAbleStaticGuestFromArray(int index)
{
    for (const auto& guest : m_guestPool)
        if (guest->getGuestIndex() == index && !guest->getUsed())
            return guest.get();
    return nullptr;
}

bool CZQGuestMgr::SerchGuest_InCafeAble(int index)
{
    int vips = 0;
    int ordinary = 0;
    bool pooled = false;
    for (const auto& guest : m_guestPool) {
        if (guest->getGuestIndex() == index)
            pooled = true;
        if (!guest->getSitChair())
            continue;
        const GUEST_LIST* row = getGuest_List(guest->getGuestIndex());
        if (row && row->IsVip != 0)
            ++vips;
        else
            ++ordinary;
    }
    if (!pooled)
        return false;
    const int chairs = chairCount(CSNGBaseMapMgr::getShown());
    const GUEST_LIST* row = getGuest_List(index);
    if (row && row->IsVip != 0)
        return vips < static_cast<int>(std::floor(chairs * 0.5)) && vips < 4;
    const int heldBack = std::min(static_cast<int>(std::floor(chairs * 0.25 + 0.5)), 2);
    return ordinary < chairs - heldBack;
}

// --- seating at map load ------------------------------------------------------------------------------------

void CZQGuestMgr::CreateDefaultGuests()
{
    // A copy: a seated guest's state may touch the slots while we walk them.
    const std::vector<ODER_INFO> slots = m_orderSlots;
    for (const ODER_INFO& slot : slots) {
        const int guest = slot.guestIndex;
        const int first = slot.items[0];
        if ((guest != 0 && first > 0) || (guest > 0 && first == 0))
            CreateGuestSit(guest);
    }
}

void CZQGuestMgr::CreateGuestSit(int index)
{
    CSNGCatInnerChairObj* chair = freeChair(CSNGBaseMapMgr::getShown());
    if (!chair || !chair->getObjInfo())
        return;
    CZQGuest* guest = index == 100 ? getAbleGuestFromArray() : getAbleStaticGuestFromArray(index);
    if (!guest)
        return;
    engine::RefPtr<CZQGuest> hold(guest);
    const engine::Point tile = chair->getObjInfo()->getMapPos();
    guest_states::placeAt(guest, tile);
    guest->setMapPos(tile);
    putOnView(guest);
    guest->setVisible(true);
    guest->setType(GUEST_KIND_NORMAL);
    guest->setUsed(true);
    guest->EnterCafe(false);
    guest->setSitChair(chair);
    if (guest->getStateMachine())
        guest->changeState(FSG_SIT);
    chair->setUsed(true);
    if (std::find(m_cafeGuests.begin(), m_cafeGuests.end(), guest) == m_cafeGuests.end())
        m_cafeGuests.push_back(guest);
}

// --- one guest at the door ------------------------------------------------------------------------------------

CZQGuest* CZQGuestMgr::CreateGuest_AtIndex(int index, bool /*flag*/)
{
    CZQGuest* guest = getAbleStaticGuestFromArray(index);
    if (!guest)
        return nullptr;
    std::optional<guest_states::DoorPlace> door = guest_states::door();
    if (!door || !door->node || doorStandsOpen(door->node))
        return nullptr;
    const engine::Point tile = guest_states::doorFrontTile(*door);
    guest_states::placeAt(guest, tile);
    guest->setMapPos(tile);
    putOnView(guest);
    guest->setType(GUEST_KIND_NORMAL);
    hideOrderComplete(guest);
    if (currentQuest() == kFocusQuest && index != kFocusQuestExcept)
        guest->setFocus_NPC(true);
    guest->schedule(engine::schedule_selector(&CZQGuest::tick));
    guest->setState(GUEST_ENTERED);
    guest->setUsed(true);
    guest->MoveCafe_End();
    guest->setVisible(true);
    if (std::find(m_cafeGuests.begin(), m_cafeGuests.end(), guest) == m_cafeGuests.end())
        m_cafeGuests.push_back(guest);
    m_enterCntSnd = nextEnterSound(m_enterCntSnd);
    m_enterCounterGuest = true;
    return guest;
}

CZQGuest* CZQGuestMgr::fnCreateGuest(int index)
{
    const GUEST_LIST* row = getGuest_List(index);
    if (!row)
        return nullptr;
    auto* guest = new CZQGuest();
    guest->autorelease();
    guest->setGuestIndex(row->Index);
    guest->setVipNumber(row->IsVip);
    guest->setSex(row->Sex != 0);
    guest->setReqLv(row->ReqLv);
    for (std::size_t i = 0; i < row->looks.size(); ++i)
        if (row->looks[i] > 0)
            guest->SetLooks(GUEST_LIST::kLookParts[i], static_cast<uint16_t>(row->looks[i]));
    guest->setCurMotion(CZQGuest::kMotionStandFront);
    guest->Create(false);
    guest->ChangeMotion(CZQGuest::kMotionServedFront);
    return guest;
}

// --- leaving and the bulk operations -----------------------------------------------------------------------------

void CZQGuestMgr::DeleteGuest(CZQGuest* guest)
{
    if (!guest)
        return;
    engine::RefPtr<CZQGuest> hold(guest);
    engine::logf("CZQGuestMgr: guest %d has gone", guest->getGuestIndex());
    if (m_recentLeavers.size() >= static_cast<std::size_t>(kRecentLeavers))
        m_recentLeavers.pop_front();
    m_recentLeavers.push_back(guest->getGuestIndex());
    std::erase(m_cafeGuests, guest);
    if (guest->HaveIndicate())
        m_AlreadyIndicate = false;
    guest->LeaveCafe();
    if (m_creatingGuest == guest)
        m_creatingGuest = nullptr;
    if (m_matchGuest == guest)
        m_matchGuest = nullptr;
}

void CZQGuestMgr::reset(bool show)
{
    for (const auto& guest : m_guestPool) {
        guest->stopAllActions();
        guest->LeaveCafe();
    }
    m_cafeGuests.clear();
    m_matchGuest = nullptr;
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setPetMatchMode(false, 0);
    m_enterCntSnd = 0;
    resetStaff(show);
    m_enterCounterGuest = false;
    m_creatingGuest = nullptr;
}

void CZQGuestMgr::ResumeGuest()
{
    for (const auto& guest : m_guestPool) {
        guest->unschedule(engine::schedule_selector(&CZQGuest::tick));
        guest->stopAllActions();
        guest->LeaveCafe();
    }
    m_cafeGuests.clear();
    m_creatingGuest = nullptr;
    m_matchGuest = nullptr;
}

void CZQGuestMgr::setGuestOpacity(uint8_t opacity)
{
    if (m_managerNpc)
        m_managerNpc->setOpacity(opacity);
    for (const auto& guest : m_guestPool)
        guest->setOpacity(opacity);
}
