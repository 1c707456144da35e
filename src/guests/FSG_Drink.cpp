/*
 * Keeps a seated guest busy at its table and sends it to the door when a timer runs out. The
 * timers are millisecond stamps, with 0 for one that is not running, and their lengths are mostly
 * multiples of the guest's animation time. OnEnter starts the no-order timer, OnMsg the serving
 * reaction, and setLeaveTime the departure after payment. OnUpdate checks them in turn, and both
 * ways of leaving end in standUpAndLeave.
 */
#include "guests/FSG_Drink.h"

#include <cstdlib>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeFlyOut.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int64_t kItemShowMs = 1000;
constexpr uint8_t kSeatFacing[4] = {2, 3, 0, 1};
// Where the tutorial's small NPC and dummy pet stand.
constexpr engine::Point kTutorialTile{12, 10};

CSNGCatInnerTableObj* tableOf(const CZQGuest* guest)
{
    CSNGCatInnerChairObj* chair = guest->getSitChair();
    return chair ? chair->getdependencyTable() : nullptr;
}

void stopEffect(CZQBaseSprite* effect)
{
    if (!effect)
        return;
    effect->StopAnimation();
    effect->setVisible(false);
}

// The tutorial's small NPC or pet shown facing front on its tile.
void showTutorialFigure(engine::Node* figure, VAZPanZoomLayer* view)
{
    if (!figure)
        return;
    figure->setVisible(true);
    if (view)
        figure->setPosition(view->getLocationFromTilePos(kTutorialTile));
    // A guest holds its map tile itself, while a pet's tile is kept in its info record, which may
    // be absent.
    if (auto* npc = dynamic_cast<CZQGuest*>(figure)) {
        npc->ChangeDirection(0);
        npc->setMapPos(kTutorialTile);
    } else if (auto* pet = dynamic_cast<CZQPet*>(figure)) {
        pet->ChangeDirection(0);
        if (PetInfo* record = pet->getPetInfo())
            record->setMapPos(kTutorialTile);
    }
    if (view)
        view->ReorderZNode(figure, kTutorialTile, 0);
}

} // namespace

void FSG_Drink::OnEnter(CZQGuest* guest)
{
    if (engine::Node* marker = guest->getChildByTag(CZQGuest::kTagTutorialMarker)) {
        marker->setVisible(true);
        if (auto* sprite = dynamic_cast<CZQBaseSprite*>(marker))
            sprite->StartAnimation();
        VAZPanZoomLayer* view = guest_states::view(guest);
        auto& quests = questsApi().CSNGNew_QuestMgr;
        showTutorialFigure(quests.getSDNpc(0, 0), view);
        showTutorialFigure(quests.getSDPet(0, 0), view);
    }

    m_enterTime = guest_states::nowMs();
    m_reactionTime = 0;
    m_leaveTime = 0;
    m_noOrderTime = 0;
    m_itemShown = false;

    CSNGCatInnerChairObj* chair = guest->getSitChair();
    // Without a chair record the guest keeps its state, motion and direction, but the timers still
    // run.
    if (CSNGObjectInfo* record = chair ? chair->getObjInfo() : nullptr) {
        const int r = record->getMirror() & 3;
        // Mirror 1 gives a back view with facing 3, flipped because 3 is odd; mirror 0 gives a
        // front view with facing 2, not flipped.
        const bool back = r == 1 || r == 2;
        guest->setState(GUEST_EATING);
        guest->setFocus_NPC(false);
        if (lrand48() & 1)
            guest->ChangeMotion(back ? CZQGuest::kMotionSitBack : CZQGuest::kMotionSitFront);
        else
            guest->ChangeMotion(back ? CZQGuest::kMotionEatBack : CZQGuest::kMotionEatFront);
        const uint8_t facing = kSeatFacing[r];
        guest->ChangeDirection(facing);
        guest->setFlipX((facing & 1) != 0);
    }

    CZQGuestMgr* mgr = guest_states::manager();
    // A missing manager counts as no order, so the guest then leaves after three animation
    // lengths.
    if (!mgr || !mgr->isOrder_At_GuestIndex(guest->getGuestIndex()))
        m_noOrderTime = guest_states::nowMs();
}

void FSG_Drink::OnLeave(CZQGuest* guest)
{
    m_enterTime = 0;
    m_reactionTime = 0;
    m_leaveTime = 0;
    m_noOrderTime = 0;
    m_itemShown = false;
    guest->Sit(0, true);
    guest->setNamePos_Sit(false);
}

void FSG_Drink::OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg)
{
    if (msg.code != 1)
        return;
    switch (guest->getCurMotion()) {
    case CZQGuest::kMotionSitFront:
    case CZQGuest::kMotionEatFront:
        guest->ChangeMotion(CZQGuest::kMotionServedFront);
        break;
    case CZQGuest::kMotionSitBack:
    case CZQGuest::kMotionEatBack:
        guest->ChangeMotion(CZQGuest::kMotionServedBack);
        break;
    default:
        break;
    }
    // Starts the reaction time even when the motion was not one of the four above, so the
    // order-complete effect is still stopped later.
    m_reactionTime = guest_states::nowMs();
}

void FSG_Drink::OnUpdate(CZQGuest* guest)
{
    if (!m_itemShown && guest_states::passed(m_enterTime, kItemShowMs)) {
        if (CSNGCatInnerTableObj* table = tableOf(guest))
            table->showNpcObject(true, 0);
        // Set even when no table was found, so the item is tried once per visit.
        m_itemShown = true;
    }

    const int64_t length = guest->getAniTime();
    // Drawn anew on each update, so the switch falls at a random moment. With a length of 600 ms,
    // an update after 1200 ms has an even chance to switch, and one after 1800 ms switches for
    // certain.
    const int64_t turns = (lrand48() & 1) ? 3 : 2;
    if (guest_states::passed(m_enterTime, turns * length)) {
        switch (guest->getCurMotion()) {
        case CZQGuest::kMotionEatFront: guest->ChangeMotion(CZQGuest::kMotionSitFront); break;
        case CZQGuest::kMotionEatBack: guest->ChangeMotion(CZQGuest::kMotionSitBack); break;
        case CZQGuest::kMotionSitFront: guest->ChangeMotion(CZQGuest::kMotionEatFront); break;
        case CZQGuest::kMotionSitBack: guest->ChangeMotion(CZQGuest::kMotionEatBack); break;
        default: break;
        }
        // From the first switch on, this stamp tells when the current motion period began, not
        // when the guest sat down. A served motion is left as it is, but its period restarts as
        // well.
        m_enterTime = guest_states::nowMs();
    }

    // After two lengths the served guest goes back to sitting, not eating; the switch above brings
    // eating back later.
    if (guest_states::passed(m_reactionTime, 2 * length)) {
        m_reactionTime = 0;
        if (guest->getCurMotion() == CZQGuest::kMotionServedFront)
            guest->ChangeMotion(CZQGuest::kMotionSitFront);
        else if (guest->getCurMotion() == CZQGuest::kMotionServedBack)
            guest->ChangeMotion(CZQGuest::kMotionSitBack);
        stopEffect(guest->getOrderCompleteEff());
    }

    // Payment is checked first and returns, so a guest with both timers due leaves as paid and
    // does not run the exit twice.
    if (guest_states::passed(m_leaveTime, 3 * length)) {
        standUpAndLeave(guest, true);
        return;
    }
    if (guest_states::passed(m_noOrderTime, 3 * length))
        standUpAndLeave(guest, false);
}

void FSG_Drink::standUpAndLeave(CZQGuest* guest, bool paid)
{
    // The table is reached through the guest's chair, so its item is hidden before the guest
    // stands up.
    if (CSNGCatInnerTableObj* table = tableOf(guest))
        table->showNpcObject(false, 0);
    guest->Sit(0, true);
    stopEffect(guest->getOrderCompleteEff());
    if (!paid) {
        if (CZQBaseSprite* special = guest->getSpecialOrderEff())
            special->setVisible(false);
    }
    // Cleared before the door check, so the exit does not repeat on the next update when there is
    // no door.
    m_leaveTime = 0;
    m_noOrderTime = 0;
    if (!guest_states::door())
        return;

    // Off the chair onto the first open tile beside it.
    guest_states::placeAt(guest, guest_states::freeTileAround(guest->getMapPos()));
    const int vip = guest->getVipNumber();
    const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
    // The guest has already been moved off the chair, so the present starts from the tile beside
    // it. The story update does not depend on a view being there.
    if (paid && vip > 0 && npcs && npcs->Check_Inspect(vip)) {
        if (VAZPanZoomLayer* view = guest_states::view(guest))
            // The present flies on the screen layer, so it starts at the guest's screen point.
            view->Create_Friendliness_Present(cafe_fly::worldPosition(*guest), vip);
        questsApi().CSNGStoryMgr.updateStory();
    }
    guest_states::leaveByDoor(guest);
}
