#include "guests/FSG_Enter.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "player/CSNGObjectInfo.h"
#include "pets/CZQPetMgr.h"
#include "quests/QuestsApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int64_t kNoticeMs = 500;
constexpr float kDoorOpenSeconds = 1.0f;

CSNGCatInnerChairObj* freeChair()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? dynamic_cast<CSNGCatInnerChairObj*>(map->getEnableChair()) : nullptr;
}

CZQPetMgr* petsOf(CZQGuest* guest)
{
    CZQPetMgr* pets = CZQPetMgr::forView(guest_states::view(guest));
    return pets ? pets : CZQPetMgr::shown();
}

// The welcoming pet shows the guest's order-complete effect for the welcome and hides it at the
// end, whether it then sends the guest on or was interrupted.
bool welcomeUnderWay(const CZQGuest* guest)
{
    const CZQBaseSprite* effect = guest->getOrderCompleteEff();
    return effect && effect->isVisible();
}

} // namespace

void FSG_Enter::OnEnter(CZQGuest* guest)
{
    m_enterTime = guest_states::nowMs();
    guest->ChangeMotion(CZQGuest::kMotionEnter);
    m_hasChair = true;
    m_noticed = false;
    m_welcomed = false;

    // Both roads end the same way: a guest keeps the chair it holds (the create request booked
    // it, and on the tutorial road a second booking would leak the first), and a chair it takes
    // is marked used at once, so no other guest can take it, and is the guest's, so leaving frees
    // it.
    if (CSNGCatInnerChairObj* held = guest->getSitChair()) {
        held->setUsed(true);
    } else {
        CSNGCatInnerChairObj* chair = freeChair();
        if (!chair) {
            m_hasChair = false;
            return;
        }
        chair->setUsed(true);
        guest->setSitChair(chair);
    }

    if (guest->getVipNumber() > 0) {
        auto& story = questsApi().CSNGStoryMgr;
        if (!story.updateStory_forFirstIncafeNPC(guest->getVipNumber()))
            story.updateStory();
    }

    // A guest on its way to the counter is offered to the pets first; a pet that takes it sends
    // it on to the counter when the welcome ends.
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (map && map->getCounter()) {
        if (CZQPetMgr* pets = petsOf(guest))
            m_welcomed = pets->fnPetsWelcome(guest);
    }
}

void FSG_Enter::OnLeave(CZQGuest* /*guest*/)
{
    m_enterTime = 0;
    m_hasChair = false;
    m_noticed = false;
    m_welcomed = false;
}

void FSG_Enter::OnUpdate(CZQGuest* guest)
{
    CZQGuestMgr* mgr = guest_states::manager();
    if (m_hasChair) {
        if (m_welcomed && welcomeUnderWay(guest))
            return;
        m_welcomed = false;
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const auto counter = map ? map->getCounter() : std::nullopt;
        if (!counter) {
            m_hasChair = false;
            return;
        }
        guest_states::walkTo(guest, GUEST_TO_COUNTER, GUEST_WALK_TO, counter->mapPos);
        return;
    }

    if (!m_noticed && guest_states::passed(m_enterTime, kNoticeMs)) {
        m_noticed = true;
        if (mgr && !freeChair()) {
            mgr->addBalloonToGuest(guest, BALLOON_GUEST_MAX_BAD, 0, 0);
            if (!appApi().CZQGameLayer.getisFriendMap()) {
                CZQPetMgr* pets = petsOf(guest);
                if (pets && pets->checkNonActPetRatio())
                    mgr->addBalloonToGuest(guest, BALLOON_ACTION_PET_BAD, -1, 0);
            }
        }
    }

    if (m_enterTime == 0 || !mgr)
        return;
    const int64_t seconds = (guest_states::nowMs() - m_enterTime) / 1000;
    if (seconds <= mgr->getratingWait())
        return;

    // Standing right at the door: straight out through it.
    // The shown map's objects are the view's.
    if (CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown()) {
        const engine::Point at = guest->getMapPos();
        for (const engine::Point side : {engine::Point{at.x, at.y + 1}, engine::Point{at.x + 1, at.y}}) {
            auto* doorObj = dynamic_cast<CSNGCatInnerObj*>(map->getObjectAtPosition(side, CSNGCatInnerObj::kTypeDoor, true, nullptr));
            if (!doorObj || !doorObj->getObjInfo())
                continue;
            guest_states::DoorPlace place;
            place.tile = doorObj->getObjInfo()->getMapPos();
            place.mirror = doorObj->getObjInfo()->getMirror();
            place.node = doorObj;
            guest_states::walkTo(guest, GUEST_OUT_DOOR, GUEST_WALK_OUT_DOOR,
                                 {place.tile.x - 1, place.tile.y - 1});
            mgr->setenterCounterGuest(false);
            guest_states::openDoor(place, kDoorOpenSeconds);
            return;
        }
    }
    guest_states::leaveByDoor(guest);
    mgr->setenterCounterGuest(false);
}
