/*
 * Fills the call tables through which other subsystems reach the guests code, so callers hold
 * engine::Node pointers and plain ints rather than guest classes. installGuestsApi() is the entry
 * point: it installs the window rows, links the window calls, then hands the tables to the install
 * functions here and in the avatar's source. The lambdas look up their manager or window when
 * called, not when linked, so linking can come before those objects exist. A call that finds no
 * target does nothing or returns a neutral value such as null, 0 or false.
 */
#include "guests/GuestsApi.h"

#include <algorithm>

#include "cafe/CSNGCatInnerChairObj.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/CSNGAvataNameWnd.h"
#include "guests/CSNGAvataTitleWnd.h"
#include "guests/CZQAvataPhoto.h"
#include "guests/VAZStandPopStatusWnd.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "guests/GuestsApiInstallAvatar.h"
#include "guests/GuestsWindowRows.h"
#include "guests/VAZReceiptWnd.h"
#include "pets/CZQPet.h"
#include "shop/ShopApi.h"

namespace {

// The manager of the game layer, found on every call.
CZQGuestMgr* mgr() { return CZQGuestMgr::shared(); }

// A guest handed over as a node by another subsystem; null for anything else.
CZQGuest* guestOf(engine::Node* node) { return dynamic_cast<CZQGuest*>(node); }

// linkMember gets the function mgr itself, not its result, so no manager is needed while linking.
// A lambda stands in where arguments or results need converting, or where a call takes more than
// one step.
void installManagerLinks(GuestsApi::CZQGuestMgrLinks& links)
{
    // The manager is handed back autoreleased: a caller that wants to keep it must retain it, for
    // instance by adding it to a parent node, before the pool is drained.
    links.create.link([](const char* file) -> engine::Node* {
        auto* manager = new CZQGuestMgr();
        manager->Create(file);
        manager->autorelease();
        return manager;
    });
    links.get_cafe_order_for_login.linkMember(mgr, &CZQGuestMgr::get_cafe_order_for_login);
    links.getNpcName_At_GuestIndex.linkMember(mgr, &CZQGuestMgr::getNpcName_At_GuestIndex);
    // The guests of open orders sit down and the timetable starts ticking.
    links.CreateDefaultGuests.link([] {
        CZQGuestMgr* m = mgr();
        if (!m)
            return;
        m->CreateDefaultGuests();
        engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
        const auto tick = engine::schedule_selector(&CZQGuestMgr::tick);
        // CreateDefaultGuests runs on each call, but the tick is scheduled only once; without this
        // check a repeated call would schedule the same selector again.
        if (!scheduler.isScheduled(tick, m))
            m->schedule(tick);
    });
    // Clamping comes before the cast because a bare cast to uint8_t wraps: 300 would turn into 44,
    // while here it becomes 255, and -5 becomes 0.
    links.setGuestOpacity.link([](int opacity) {
        if (CZQGuestMgr* m = mgr())
            m->setGuestOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    });
    links.reset.linkMember(mgr, &CZQGuestMgr::reset);
    links.getGrandFar.link([]() -> engine::Node* {
        CZQGuestMgr* m = mgr();
        return m ? m->getGrandFar() : nullptr;
    });
    links.Serch_Cancel_Count.linkMember(mgr, &CZQGuestMgr::Serch_Cancel_Count);
    links.getOrderList.linkMember(mgr, &CZQGuestMgr::getOrderList);
    links.fnTemporaryStorageCheck.linkMember(mgr, &CZQGuestMgr::fnTemporaryStorageCheck);
    links.fnTeporaryStorageAllDelete.linkMember(mgr, &CZQGuestMgr::fnTeporaryStorageAllDelete);
    links.multy_get_cafe_order.linkMember(mgr, &CZQGuestMgr::multy_get_cafe_order);
    links.getmatchGuest.link([]() -> engine::Node* {
        CZQGuestMgr* m = mgr();
        return m ? m->getmatchGuest() : nullptr;
    });
    // A null node or one that is not a guest still reaches the manager, as null, so this link can
    // also clear the match guest. The balloon links below drop such a call instead.
    links.setmatchGuest.link([](engine::Node* guest) {
        if (CZQGuestMgr* m = mgr())
            m->setmatchGuest(guestOf(guest));
    });
    links.SerchGuest_atGuestIndex.link([](int index) -> engine::Node* {
        CZQGuestMgr* m = mgr();
        return m ? m->SerchGuest_atGuestIndex(index) : nullptr;
    });
    links.addBalloonToGuest.link([](engine::Node* guest, int type, int index, int seconds) {
        CZQGuestMgr* m = mgr();
        if (CZQGuest* g = guestOf(guest); m && g)
            m->addBalloonToGuest(g, type, index, seconds);
    });
    // The guest is the fourth argument here, not the first as in addBalloonToGuest.
    links.addTalkBalloonToGuest.link([](int talk, int speaker, int seconds, engine::Node* guest, int index) {
        CZQGuestMgr* m = mgr();
        if (CZQGuest* g = guestOf(guest); m && g)
            m->addTalkBalloonToGuest(talk, speaker, seconds, g, index);
    });
    // A node that is not a pet is passed on as null; the call is not dropped.
    links.createSpeacialOrder.link([](int guestIndex, engine::Node* pet) {
        if (CZQGuestMgr* m = mgr())
            m->createSpeacialOrder(guestIndex, dynamic_cast<CZQPet*>(pet));
    });
}

// Calls on one guest: every call checks that the node is a guest.
void installGuestLinks(GuestsApi::CZQGuestLinks& links)
{
    // The braces in int{...} refuse a narrowing conversion at compile time, should the getter's
    // type ever grow wider than int. The 0 for a node that is no guest cannot be told from a real
    // 0.
    links.getReqPetMatchSpecies.link([](engine::Node* n) {
        CZQGuest* g = guestOf(n);
        return g ? int{g->getReqPetMatchSpecies()} : 0;
    });
    links.getReqPetMatchSubspecies.link([](engine::Node* n) {
        CZQGuest* g = guestOf(n);
        return g ? int{g->getReqPetMatchSubspecies()} : 0;
    });
    links.getReqPetMatchGrade.link([](engine::Node* n) {
        CZQGuest* g = guestOf(n);
        return g ? int{g->getReqPetMatchGrade()} : 0;
    });
    links.getpetMatchVIP.link([](engine::Node* n) {
        CZQGuest* g = guestOf(n);
        return g && g->getpetMatchVIP();
    });
    // A node that is no guest yields a default-constructed point, whereas the avatar's getMapPos
    // link answers {-1, -1}.
    links.getMapPos.link([](engine::Node* n) {
        CZQGuest* g = guestOf(n);
        return g ? g->getMapPos() : engine::Point{};
    });
    links.getVipNumber.link([](engine::Node* n) {
        CZQGuest* g = guestOf(n);
        return g ? int{g->getVipNumber()} : 0;
    });
    links.getChair.link([](engine::Node* n) -> engine::Node* {
        CZQGuest* g = guestOf(n);
        return g ? g->getSitChair() : nullptr;
    });
    // Negative numbers are dropped before the casts, since -1 would otherwise arrive as state or
    // code 65535.
    links.sendMsg.link([](engine::Node* n, int state, int code, int param) {
        if (CZQGuest* g = guestOf(n); g && state >= 0 && code >= 0)
            g->sendMsg(static_cast<uint16_t>(state), {static_cast<uint16_t>(code), param});
    });
    // The point travels as the address of the lambda's own parameter, packed into the message's
    // integer. That address is valid only until this call returns, so a receiver has to copy the
    // point while handling the message.
    links.sendMsgPoint.link([](engine::Node* n, int state, int code, engine::Point target) {
        if (CZQGuest* g = guestOf(n); g && state >= 0 && code >= 0)
            g->sendMsg(static_cast<uint16_t>(state), {static_cast<uint16_t>(code), reinterpret_cast<intptr_t>(&target)});
    });
    // Values outside a byte are ignored, not clamped: 256 would wrap to direction 0 if it were
    // cast.
    links.ChangeDirection.link([](engine::Node* n, int direction) {
        if (CZQGuest* g = guestOf(n); g && direction >= 0 && direction <= 255)
            g->ChangeDirection(static_cast<uint8_t>(direction));
    });
    // The same rule with 16 bits: 65535 is the last motion let through, and 65536 would wrap to 0.
    links.ChangeMotion.link([](engine::Node* n, int motion) {
        if (CZQGuest* g = guestOf(n); g && motion >= 0 && motion <= 0xffff)
            g->ChangeMotion(static_cast<uint16_t>(motion));
    });
    links.setOrderCompleteEffect.link([](engine::Node* n, bool show) {
        CZQGuest* g = guestOf(n);
        // Null both for a node that is no guest and for a guest without the effect sprite, so one
        // test covers both cases.
        CZQBaseSprite* effect = g ? g->getOrderCompleteEff() : nullptr;
        if (!effect)
            return;
        effect->setVisible(show);
        if (show)
            effect->StartAnimation();
        else
            effect->StopAnimation();
    });
    // Goes to the guest's state machine, while setState below writes a byte-sized value on the
    // guest itself; the two are separate settings.
    links.setCurrentState.link([](engine::Node* n, int state) {
        if (CZQGuest* g = guestOf(n); g && state >= 0)
            g->getStateMachine()->setCurrentState(static_cast<uint16_t>(state));
    });
    links.setState.link([](engine::Node* n, int value) {
        if (CZQGuest* g = guestOf(n); g && value >= 0 && value <= 255)
            g->setState(static_cast<uint8_t>(value));
    });
}

} // namespace

void installGuestsApi()
{
    GuestsApi& api = guestsApi();
    installGuestsWindowRows();
    // The name window is found through the window controller on every call.
    api.CSNGAvataNameWnd.setShow_AvataNameWnd.link([](bool show, int mode, int attendance) {
        if (CSNGAvataNameWnd* window = CSNGAvataNameWnd::shared())
            window->setShow_AvataNameWnd(show, mode, attendance != 0);
    });
    // The costume shop is a guests window that the world view opens through the shop's table.
    shopApi().CSNGAvataCosShopWnd.setshow_AvataCosShopWnd.link([] {
        if (CSNGAvataCosShopWnd* window = CSNGAvataCosShopWnd::shared())
            window->setshow_AvataCosShopWnd(true, 0);
    });
    api.CSNGAvataTitleWnd.setting_TitleList.link([] {
        if (CSNGAvataTitleWnd* window = CSNGAvataTitleWnd::shared())
            window->setting_TitleList();
    });
    // A missing window reads as no order, so callers need not ask first whether the window exists.
    api.VAZReceiptWnd.getisOrder.link([] {
        const VAZReceiptWnd* window = VAZReceiptWnd::shared();
        return window && window->getisOrder();
    });
    api.VAZReceiptWnd.isVisible.link([] {
        const VAZReceiptWnd* window = VAZReceiptWnd::shared();
        return window && window->isVisible();
    });
    api.VAZReceiptWnd.setisLevelUp.link([](bool on) {
        if (VAZReceiptWnd* window = VAZReceiptWnd::shared())
            window->setisLevelUp(on);
    });
    // Any node that is not a stand opens nothing.
    api.VAZStandPopStatusWnd.setShow_StandPopStatusWnd.link([](bool show, engine::Node* stand) {
        if (VAZStandPopStatusWnd* window = VAZStandPopStatusWnd::shared())
            window->setShow_StandPopStatusWnd(show, dynamic_cast<CSNGCatInnerObj*>(stand));
    });
    api.VAZStandPopStatusWnd.CheckFavor.link([] {
        if (VAZStandPopStatusWnd* window = VAZStandPopStatusWnd::shared())
            window->CheckFavor();
    });
    // Every call makes a new photo, clipped before it is returned. Like the manager, it is
    // autoreleased, so the caller must retain it to keep it.
    api.CZQAvataPhoto.create.link([](int x, int y, int width, int height) -> engine::Node* {
        auto* photo = new CZQAvataPhoto();
        photo->autorelease();
        photo->fnSetClipping(x, y, width, height);
        return photo;
    });
    // This function and installStaffLinks fill different entries of the same manager table; both
    // are needed for it to be complete.
    installManagerLinks(api.CZQGuestMgr);
    installStaffLinks(api.CZQGuestMgr);
    installAvatarLinks(api.CZQAvata);
    installNpcRecordLinks(api.CSNGAvataWnd);
    installGuestLinks(api.CZQGuest);
}
