// The order commands of the guest manager, each request beside its answer. Every answer passes
// the central check first and only a Result of 1 changes an order; every road out of a request
// that set state before sending (the door guest, the special-order effect, the ribbon-paid wait)
// puts that state back when the request fails or is never sent.
#include "guests/CZQGuestMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuest.h"
#include "guests/FSG_Drink.h"
#include "guests/GuestStates.h"
#include "guests/VAZReceiptWnd.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpClient.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/SettingsKeys.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGRareItemDrop.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/CSNGFriend.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/TradeApi.h"
#include "world/WorldApi.h"

namespace {

using XmlNode = AnswerDocument::Node;

// Goes out as the category of the order requests in this code, and is also the log category when
// ComplateOrderList_AtGuestIndex is given none.
constexpr const char* kOrder = "order";
constexpr int kGoodsType = 9;
// Tutorial quests during which the customer order window serves in mode 2 (the board: the first two).
constexpr int kServeTutorials[] = {14, 34, 54, 59};
// Quests 54 and 59 are left out on purpose of value: during quest 54 with spicy 0 the customer
// window sends 2, while the board sends 0.
constexpr int kBoardServeTutorials[] = {14, 34};
constexpr int kServeTutorialMode = 2;
constexpr int kTutorialGuest = 2;
constexpr int kSpecialTutorialQuest = 12;
// Up to this level the order board sends no pet part.
constexpr int kBoardPetLevel = 13;
// Friendliness levels at which the bill may offer the package.
constexpr int kPackageLevels[] = {3, 5};
constexpr int kStandPopDailyBuff = 5;
constexpr float kDoorOpenSeconds = 0.5f;
// A ribbon-paid wait is over at once: any time in the past frees the slot.
constexpr int32_t kPaidWaitTime = 100;
// The satisfaction read from a paid answer is clamped to 0..2. A 0 counts neither as good nor as
// best, a 1 counts as good, a 2 counts as both.
constexpr int kMaxSatisfaction = 2;
// The special order's pet experience pops up to this at once, the rest a moment later.
constexpr int kPetExpBase = 10;

// Daily missions and village quests counted by paid orders.
enum DailyMission {
    // These numbers go unchanged to fnDailyMissionUpdate as the mission kind. They are keys, not
    // positions, so renumbering one would count its progress on a different mission.
    kDailyOrder = 1, kDailyGood = 2, kDailyBest = 3, kDailySpecial = 4, kDailyBuff = 8,
    kDailyPetOrder = 12, kDailyPetHp = 14, kDailyFriendliness = 15,
};
enum VillageQuest {
    // Like the daily kinds, these are passed on as they stand, here to CheckVillageQuest. The
    // meaning of its next arguments differs by kind: a satisfaction, a VIP number, a friendliness
    // level or a pet's sub species.
    kVillageOrder = 10, kVillageOrderRated = 11, kVillagePetOrder = 13, kVillageFriendLevel = 31,
    kVillageVipOrder = 54, kVillagePetKind = 57, kVillageSpecialMade = 64, kVillageOrderAny = 68,
    kVillageVip = 72, kVillageSpecial = 85,
};
constexpr int kMonthWatchMission = 14;
constexpr int kMonthWatchKind = 18;

// Slots count from 1 and a slot of 0 means "no order", so the matching entry of m_orderSlots is at
// slot - 1. The list can be shorter than kSlots, which is why callers that take a slot from
// outside also compare it with the list's size.
bool validSlot(int slot) { return slot >= 1 && slot <= CZQGuestMgr::kSlots; }

long cafeId() { return cafereq::playerCafeId(); }

int playerLevel()
{
    // Without a player record the level reads as 0, which is below kBoardPetLevel, so the board
    // then sends no pet part.
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

bool friendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// The cafe shown: the visited friend's on a friend's map.
long shownCafeId()
{
    // The visited cafe counts only when the map's friend really is a CSNGFriend, has its info and
    // carries an id above 0. If one of these fails, the player's own cafe id is used instead.
    if (friendMap())
        if (auto* visited = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend()))
            if (const FriendInfo* info = visited->getFriendInfo(); info && info->getCafeId() > 0)
                return info->getCafeId();
    return cafeId();
}

bool gate(const char* tag, bool quiet = false)
{
    // False means that the request must not go out. A caller that has already set state for it has
    // to undo that state itself; create_cafe_order and create_cafe_ad do so through failCreate.
    return appApi().CZQGameLayer.fnNetworkCountCheck(tag, false, false, quiet);
}

void daily(int kind, int n) { questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kind, n); }
void village(int kind, int a, int b = 0) { questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, a, b, 0, 0, 0, 0, 0); }
void analytics(const std::string& command, const std::string& text)
{
    CZQOrvaneLog::instance().SendLog(kOrder, command, text);
}
void refreshMenu() { worldApi().CSNGBaseMapMgr.setMenu(); }

// The end pointer is exclusive, as with std::end, and doubles as the "not found" answer of
// std::find.
bool inList(int value, const int* first, const int* last) { return std::find(first, last, value) != last; }

// A quest has to exist before its type is asked for. The type that counts as a tutorial here is 0,
// so without the first test a missing quest could not be told from one.
bool tutorialQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuest(0) && questsApi().CSNGNew_QuestMgr.getCurrentQuestType(0) == 0; }

CZQPet* petByIndex(int petIndex)
{
    // An index of 0 or less means no pet. The test also has to come before the cast, because -1
    // turned into unsigned would be a huge index and not an invalid one.
    CZQPetMgr* pets = CZQPetMgr::shown();
    return pets && petIndex > 0 ? pets->fnFindPetForDBIndex(static_cast<unsigned>(petIndex), false) : nullptr;
}

void freeChair(CZQGuest* guest)
{
    // Both sides of the link are undone: the chair's used flag and the guest's pointer to it.
    // Clearing the pointer alone would leave the chair marked as used with nobody holding it. A
    // guest without a chair passes through unchanged.
    if (CSNGCatInnerChairObj* chair = guest->getSitChair())
        chair->setUsed(false);
    guest->setSitChair(nullptr);
}

// A back-facing motion pays facing back.
bool facesBack(uint16_t motion)
{
    return motion == CZQGuest::kMotionStandBack || motion == CZQGuest::kMotionWalkBack ||
           motion == CZQGuest::kMotionSitBack || motion == CZQGuest::kMotionPayBack ||
           motion == CZQGuest::kMotionServedBack || motion == CZQGuest::kMotionEatBack;
}

// A called VIP comes: the mark goes, its call time is kept and its billboard stops calling.
void endVipCall(CZQGuestMgr& mgr, CZQGuest* guest)
{
    // A request to create an order runs this before sending and again on the answer. The second
    // run ends here as long as the call mark has not been set again, so the stored call time is
    // not moved forward to the time of the answer.
    if (!guest || guest->getVipNumber() == 0 || !guest->getIsCall())
        return;
    guest->setIsCall(false);
    writeSetting(settings_keys::NpcCallTime(guest->getVipNumber()), static_cast<int>(server_time::serverNow()));
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        objects->fnDeleteBillboardEffect(guest->getVipNumber());
    mgr.setReservationVipNpc(0);
}

// Takes the answer of a complete command for the window that sent it. The windows are not always
// there; then the manager applies the answer itself as the window would.
class CompleteAnswer : public engine::Ref {
public:
    // Remembers which window sent the request, because the same answer must go back to that window
    // and not to the other one.
    enum class Road { CustomerWindow, Board };
    CompleteAnswer(CZQGuestMgr* mgr, int guest, Road road) : m_mgr(mgr), m_guest(guest), m_road(road) {}

    // The window is offered the answer first. If it takes it, nothing below runs, and neither the
    // bill nor the complete flag is touched here. Otherwise this handler hides the bill on a
    // failure, applies a passed answer through the manager and clears the complete flag on both of
    // its ways out.
    void orderAnswered(AsyncHttpClient*, AsyncHttpResponse* response)
    {
        const CurlAnswer reply(response);
        auto& game = appApi().CZQGameLayer;
        auto& trade = tradeApi();
        // A window takes its answer whatever came back: it puts its own state back on a failure.
        const bool taken =
            m_road == Road::Board
                ? trade.CSNGOrderBoardWnd.recive_complete_cafe_order(reply.text(), m_guest, reply.passed())
                : trade.CSNGCustomerOrderWnd.recive_complete_cafe_order(reply.text(), m_guest, reply.passed());
        if (taken)
            return;
        // Only a paid answer plays the bill shown when the pay went out.
        if (!reply.succeeded())
            if (VAZReceiptWnd* bill = VAZReceiptWnd::shared())
                bill->setVisible(false);
        if (!reply.passed()) {
            game.setCompleteCafeOrder(false);
            return;
        }
        // The returned bool is not looked at: a refused answer changes no order, and the complete
        // flag has to be cleared in either case.
        m_mgr->ComplateOrderList_AtGuestIndex(reply.text().c_str(), m_guest, kOrder, "complete_cafe_order");
        game.setCompleteCafeOrder(false);
    }

    void adAnswered(AsyncHttpClient*, AsyncHttpResponse* response)
    {
        const CurlAnswer reply(response);
        auto& trade = tradeApi();
        const bool taken =
            m_road == Road::Board
                ? trade.CSNGOrderBoardWnd.recive_complete_cafe_ad(reply.text(), m_guest, reply.passed())
                : trade.CSNGCustomerOrderWnd.recive_complete_cafe_ad(reply.text(), m_guest, reply.passed());
        // The fallback for an ad needs a fully succeeded answer. A failed one that no window took
        // leaves the guest seated and the order as it was.
        if (!taken && reply.succeeded())
            m_mgr->complete_cafe_ad_npc_get_out(m_guest);
    }

private:
    // The counted reference keeps the manager alive until the answer has been handled. The guest
    // is kept as an index instead, since it may leave the pool in the meantime; it is looked up
    // again when the answer comes.
    engine::RefPtr<CZQGuestMgr> m_mgr;
    int m_guest;
    Road m_road;
};

// The bill is reset and shown while the pay request is out.
void showFreshBill()
{
    // Resetting comes before showing, so that the figures of the previous payment do not appear
    // while the new request is on its way.
    if (VAZReceiptWnd* bill = VAZReceiptWnd::shared()) {
        bill->fnBillInit();
        bill->setVisible(true);
    }
}

void sendComplete(CZQGuestMgr* mgr, const char* command, const RequestParams& params, int guest,
                  CompleteAnswer::Road road, bool ad)
{
    // The new courier starts with one reference, which belongs to this function and is given up
    // after the send. From then on it lives as long as the request holds it, so it must not be
    // used after the release.
    auto* courier = new CompleteAnswer(mgr, guest, road);
    const SEL_HttpResponse callback = ad ? httpresponse_selector(&CompleteAnswer::adAnswered)
                                         : httpresponse_selector(&CompleteAnswer::orderAnswered);
    cafereq::send(kOrder, command, params, courier, callback, ad ? "create_cafe_order" : "complete_cafe_order");
    courier->release();
}

} // namespace

// --- the order list --------------------------------------------------------------------------

void CZQGuestMgr::multy_get_cafe_order()
{
    // When the request cannot go out, no answer will come to reset the ad-view flag, so it is
    // reset here. Left set, it would keep the next list answer from opening the order board.
    if (!gate("CZQGuestMgr:3443")) {
        setADView(false);
        return;
    }
    RequestParams p(shownCafeId());
    cafereq::send(kOrder, "get_cafe_order", p, this, httpresponse_selector(&CZQGuestMgr::get_cafe_order),
                  "get_cafe_order");
}

void CZQGuestMgr::get_cafe_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Holds the manager for the length of the handler, because the calls below reach into windows
    // and the map and could drop the last other reference to it.
    engine::RefPtr<CZQGuestMgr> keep(this);
    const CurlAnswer reply(response);
    // The flag must be read before the next line clears it. It is used up by this one answer even
    // when that answer failed.
    const bool opensBoard = !getADView();
    setADView(false);
    if (!reply.succeeded())
        return;
    readserverscript_get_cafe_order(reply.text().c_str());
    refreshMenu();
    // A payment asks for a new list while its bill may still be playing. In that case the slots
    // are refreshed but the board is not opened over the bill.
    if (const VAZReceiptWnd* bill = VAZReceiptWnd::shared(); bill && bill->isVisible())
        return;
    if (opensBoard)
        tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard();
}

bool CZQGuestMgr::get_cafe_order_for_BackMyMap()
{
    // The blocking counterpart of multy_get_cafe_order: the answer is read from the same CurlApi
    // object right after the call, so the caller knows from the return value whether the list is
    // loaded.
    CurlApi api;
    RequestParams p(shownCafeId());
    if (!api.easyCmdCurlByPost(kOrder, "get_cafe_order", p.text(), false) || api.getResult() != 1)
        return false;
    // Cleared only after the server has answered with 1, so a failed call leaves the old slots in
    // place.
    m_orderSlots.clear();
    readserverscript_get_cafe_order_for_login(api.getResponseXml().c_str());
    refreshMenu();
    return true;
}

// --- creating an order -----------------------------------------------------------------------

namespace {

// The created order will not come: the guest that waited for it gives its chair back and goes its
// way (a walker of the street walks on as a leaver; any other goes down the street from one of
// its ends), and the next guest may ask. `guest` names the guest asked for.
void failCreate(CZQGuestMgr& mgr, engine::RefPtr<CZQGuest>& creating, int guest)
{
    // `creating` refers to the manager's own m_creatingGuest, so clearing it would drop that
    // reference. Both guests are therefore held in local references first and stay alive while
    // they are sent off. A guest number of 0 names nobody and is not looked up.
    engine::RefPtr<CZQGuest> waiting(guest != 0 ? mgr.SerchGuestEnter_atGuestIndex(guest, true) : nullptr);
    engine::RefPtr<CZQGuest> created(creating.get());
    creating = nullptr;
    // create_cafe_order refuses every request while a door guest is set. Without this reset one
    // failed order would block all later ones.
    mgr.setDoorGuest(0);
    if (CZQGuest* turned = created ? created.get() : waiting.get())
        engine::logf("CZQGuestMgr: guest %d turns away: no order for it", turned->getGuestIndex());
    if (waiting) {
        waiting->setState(GUEST_LEAVING_STREET);
        freeChair(waiting.get());
    }
    if (created) {
        freeChair(created.get());
        mgr.startWalkBy(created.get());
    }
    // If both references name the same guest, the block above has already started its walk and it
    // must not be started twice. A guest in FSG_MOVECAFE is also left alone, as it is already
    // walking and goes on by itself.
    if (waiting && waiting != created && waiting->getStateId() != FSG_MOVECAFE)
        mgr.startWalkBy(waiting.get());
}

// What a created order (goods or an ad) does once its slot is written: the board and the menu
// object show it, and the guest it was asked for stands on the door's front tile and comes in
// while the door stands open.
void letInAtTheDoor(CZQGuestMgr& mgr, engine::RefPtr<CZQGuest>& creating, int guest, int slot)
{
    // The slot must already be written when this runs, because the board's page is rebuilt from
    // the current orders.
    if (tradeApi().CSNGOrderBoardWnd.isVisible())
        tradeApi().CSNGOrderBoardWnd.settingMenuPage(true);
    refreshMenu();
    // The guest is taken over and the door freed before anything can return early. So even without
    // a door, or without a guest held in `creating`, the next order can be asked for.
    engine::RefPtr<CZQGuest> arriving(creating.get());
    creating = nullptr;
    mgr.setDoorGuest(0);
    const auto door = guest_states::door();
    if (!arriving || !door)
        return;
    // The guest is put on the door's front tile before EnterCafe, so that it starts its way in
    // from the door and not from wherever it was held. The door is opened last, for half a second.
    guest_states::placeAt(arriving.get(), guest_states::doorFrontTile(*door));
    arriving->EnterCafe(true);
    guest_states::openDoor(*door, kDoorOpenSeconds);
    engine::logf("CZQGuestMgr: guest %d enters at the door with the order of slot %d", guest, slot);
}

} // namespace

bool CZQGuestMgr::create_cafe_order(int guest)
{
    // The door guest doubles as a lock: while one is set, an answer is still awaited and a second
    // request is turned down without touching the first. A return of true means that a request is
    // out, not that the order exists.
    if (getDoorGuest() != 0)
        return false;
    if (!gate("CZQGuestMgr:3557", true)) {
        failCreate(*this, m_creatingGuest, guest);
        return false;
    }
    // The server is told 2 only when a tutorial quest is current and the guest is number 2; any
    // other case sends 0.
    const int tutorial = tutorialQuest() && guest == kTutorialGuest ? 2 : 0;
    CZQGuest* entering = SerchGuestEnter_atGuestIndex(guest, true);
    endVipCall(*this, entering);
    // Must be set before either request is sent. The answer handlers learn from it which guest the
    // order was for, and failCreate is given it to find the guest to send away.
    setDoorGuest(guest);
    // A guest that is not among the entering ones is judged by the one being created. Once an ad
    // order has failed, getadOrderBlocked steers the guests here to the ordinary order below, for
    // as long as the block stays set.
    if (fnADCheckView(entering ? entering : m_creatingGuest.get()) && !getadOrderBlocked())
        return create_cafe_ad(guest);
    CZQPetMgr* pets = CZQPetMgr::shown();
    RequestParams p(cafeId());
    // The order of the parameters is part of the request: cafe id, guest, tutorial value, pet
    // kinds. Without a pet manager an empty text still takes the last place.
    p.add(guest).add(tutorial).add(pets ? pets->fnAllPetKindString() : std::string());
    cafereq::send(kOrder, "create_cafe_order", p, this, httpresponse_selector(&CZQGuestMgr::recive_create_cafe_order),
                  "create_cafe_order");
    return true;
}

void CZQGuestMgr::recive_create_cafe_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CZQGuestMgr> keep(this);
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    // The tests run from left to right, and the last one writes the slot. On a friend's map it is
    // therefore not reached, and the player's new order is not written among the orders shown
    // there.
    if (!reply.succeeded() || friendMap() || !readserverscript_create_cafe_order(reply.text().c_str())) {
        failCreate(*this, m_creatingGuest, getDoorGuest());
        return;
    }
    // Read here because letInAtTheDoor sets the door guest back to 0; asking for it after that
    // call would find nobody.
    const int guest = getDoorGuest();
    const int slot = getSlotIndex_At_GuestIndex(guest);
    // A new order starts without a pet part, so a choice left over from the slot's previous order
    // is not sent with this one.
    if (slot > 0)
        m_orderSlots[static_cast<std::size_t>(slot - 1)].petOrderPass = 0;
    CZQGuest* entering = SerchGuestEnter_atGuestIndex(guest, true);
    endVipCall(*this, entering);
    // The VIP leaves the list of called ones only now that its order exists. If the request had
    // failed, its entry would have stayed.
    if (entering && entering->getVipNumber() != 0)
        m_calledVips.erase(std::remove(m_calledVips.begin(), m_calledVips.end(), entering->getVipNumber()),
                           m_calledVips.end());
    if (slot > 0)
        analytics("create_cafe_order", fnOrderLog(m_orderSlots[static_cast<std::size_t>(slot - 1)], -1, false));
    letInAtTheDoor(*this, m_creatingGuest, guest, slot);
}

bool CZQGuestMgr::create_cafe_ad(int guest)
{
    if (!gate("CZQGuestMgr:3645")) {
        failCreate(*this, m_creatingGuest, guest);
        return false;
    }
    // The ad answer finds its guest through this field, while the door guest set by
    // create_cafe_order stays in force as the lock and for failCreate.
    setadGuest(guest);
    RequestParams p(cafeId());
    p.add(guest);
    cafereq::send(kOrder, "create_cafe_ad", p, this, httpresponse_selector(&CZQGuestMgr::create_cafe_ad_for_server),
                  "create_cafe_order");
    return true;
}

void CZQGuestMgr::create_cafe_ad_for_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CZQGuestMgr> keep(this);
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || friendMap() || !create_cafe_ad_XML(reply.text().c_str())) {
        // Blocks further ads so that the next guest is sent down the ordinary road in
        // create_cafe_order and does not run into the same failed ad request again.
        setadOrderBlocked(true);
        failCreate(*this, m_creatingGuest, getDoorGuest());
        return;
    }
    CZQGuest* entering = SerchGuestEnter_atGuestIndex(getadGuest(), true);
    if (entering && entering->getVipNumber() != 0)
        m_calledVips.erase(std::remove(m_calledVips.begin(), m_calledVips.end(), entering->getVipNumber()),
                           m_calledVips.end());
    // A slot of 0 makes the condition false, so a guest without a slot is neither logged nor used
    // as index -1.
    if (const int slot = getSlotIndex_At_GuestIndex(getadGuest()))
        analytics("create_cafe_ad", fnOrderLog(m_orderSlots[static_cast<std::size_t>(slot - 1)], -1, false));
    letInAtTheDoor(*this, m_creatingGuest, getadGuest(), getSlotIndex_At_GuestIndex(getadGuest()));
}

// --- paying an order -------------------------------------------------------------------------

void CZQGuestMgr::CompleteOrder_Guest(int guest, int spicy)
{
    const int slot = getSlotIndex_At_GuestIndex(guest);
    // The slot is tested first, so a guest without an order does not reach the network check.
    // Nothing has been set up to this point and nothing needs undoing.
    if (slot == 0 || !gate("CZQGuestMgr:6214"))
        return;
    auto& game = appApi().CZQGameLayer;
    game.setCompleteCafeOrder(true);
    ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(slot - 1)];
    const int petFlag = order.petOrderPass ? 1 : 0;
    // The slot keeps the player's own choice, while the request may carry the tutorial's 2
    // instead. It is stored before the window is handed the order, so that the window sees the new
    // value.
    order.spicy = spicy;
    tradeApi().CSNGCustomerOrderWnd.setCustomerOrder(order);
    showFreshBill();
    const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0);
    const int serve = inList(quest, std::begin(kServeTutorials), std::end(kServeTutorials)) ? kServeTutorialMode : spicy;
    RequestParams p(cafeId());
    p.add(slot).add(guest).add(petFlag).add(serve);
    sendComplete(this, "complete_cafe_order", p, guest, CompleteAnswer::Road::CustomerWindow, false);
}

void CZQGuestMgr::CompleteOrder_Board(int guest, int spicy)
{
    const int slot = getSlotIndex_At_GuestIndex(guest);
    if (slot == 0 || !gate("CZQGuestMgr:6101"))
        return;
    appApi().CZQGameLayer.setCompleteCafeOrder(true);
    ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(slot - 1)];
    // At level 13 the board sends 0 even if the order's pet part is switched on; from level 14 it
    // sends 1 for such an order. The customer window has no such limit.
    const int petFlag = order.petOrderPass && playerLevel() > kBoardPetLevel ? 1 : 0;
    order.spicy = spicy;
    showFreshBill();
    const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0);
    const int serve =
        inList(quest, std::begin(kBoardServeTutorials), std::end(kBoardServeTutorials)) ? kServeTutorialMode : spicy;
    RequestParams p(cafeId());
    p.add(slot).add(guest).add(petFlag).add(serve);
    sendComplete(this, "complete_cafe_order", p, guest, CompleteAnswer::Road::Board, false);
}

bool CZQGuestMgr::ComplateOrderList_AtGuestIndex(const char* answer, int guest, const char* logCategory,
                                                 const char* logCommand)
{
    // Applies a paid answer in a fixed order: read the figures, count the missions, update the
    // guest and its friendliness, update the pet, take the goods, and then ask for a new list.
    // Both checks that can refuse the answer come before the first change, so a false return
    // leaves everything as it was.
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    XmlNode* root = doc.top();
    // Only the server's "done" pays; a guest without a slot has nothing to pay.
    if (!root || doc.result(0) != 1)
        return false;
    const int slot = getSlotIndex_At_GuestIndex(guest);
    if (slot == 0)
        return false;
    XmlNode* cafeOrder = root->first_node("CafeOrder");
    XmlNode* stf = root->first_node("STF");
    XmlNode* me = root->first_node("ME");
    const int cardKind = cafeOrder ? attributeAs<int>(cafeOrder, "CN") : 0;
    const int cardCount = cafeOrder ? std::max(0, attributeAs<int>(cafeOrder, "CC")) : 0;
    // A missing STF node reads as 0 and a count of 5 is cut to 2, so the later steps can rely on
    // the range.
    const int satisfaction = stf ? std::clamp(attributeAs<int>(stf, "CNT"), 0, kMaxSatisfaction) : 0;
    // Kept from going below 0, because this amount is subtracted from the pet's HP and a negative
    // one would raise it.
    const int petHp = stf ? std::max(0, attributeAs<int>(stf, "PHP")) : 0;
    // Presence is tested apart from the value, since a friendliness of 0 is a real value while a
    // missing one must leave the VIP's record alone.
    const bool newFriendliness = stf && stf->first_attribute("NF");
    const int friendliness = newFriendliness ? attributeAs<int>(stf, "NF") : 0;
    const int points = me ? attributeAs<int>(me, "P") : 0;

    daily(kDailyOrder, 1);
    if (satisfaction > 0) {
        daily(kDailyGood, 1);
        if (satisfaction != 1)
            daily(kDailyBest, 1);
    }
    village(kVillageOrder, satisfaction);
    village(kVillageOrderRated, satisfaction);
    village(kVillageOrderAny, satisfaction);

    // A copy, not a reference: the code below calls windows and asks for a new list, and still
    // needs the figures of the order that was paid.
    const ODER_INFO order = m_orderSlots[static_cast<std::size_t>(slot - 1)];
    std::string log = fnOrderLog(order, satisfaction, true);
    CZQGuest* paid = nullptr;
    // The guest may already be gone from the pool. Then the VIP number stays 0 and the steps for
    // guest and bill are skipped, but missions, pet and goods are still settled.
    for (const auto& pooled : m_guestPool)
        if (pooled->getGuestIndex() == guest)
            paid = pooled.get();
    const int vip = paid ? paid->getVipNumber() : 0;
    if (paid) {
        const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
        VAZReceiptWnd* bill = VAZReceiptWnd::shared();
        NpcInfo* record = vip > 0 ? CSNGAvataWnd::sharedNpcRecord(vip) : nullptr;
        // An answer without the new friendliness leaves the record as it is.
        const int gain = record && newFriendliness ? friendliness - static_cast<int>(record->friendlyExp) : 0;
        if (bill) {
            bill->setNPCCardKind(cardKind);
            bill->setNPCCardCount(cardCount);
        }
        char points_text[32];
        std::snprintf(points_text, sizeof points_text, "MP:%d; ", points);
        log += points_text;
        paid->setCompletOrder(true);
        if (vip > 0) {
            // The gain was worked out from the old record: 120 stored and 150 in the answer give
            // 30. That is why the record is overwritten only further down.
            daily(kDailyFriendliness, gain);
            village(kVillageVip, vip);
            village(kVillageVipOrder, vip);
            CZQObjectTables* tables = CZQObjectTables::getObjTables();
            // The level before the payment has to be read here, as the record receives the new one
            // a few lines below.
            const int before = record ? int{record->friendlyLevel} : 0;
            const int level = !newFriendliness ? before
                              : tables        ? tables->getUserInfo_ChangeFriendlyLevel(friendliness)
                                              : 0;
            // The level must both rise and land on 3 or 5. Going from 2 to 3 offers the package;
            // staying at 3, or going from 3 to 4, does not.
            if (bill)
                bill->setOpenPackage(level > before &&
                                     inList(level, std::begin(kPackageLevels), std::end(kPackageLevels)) && npcs &&
                                     npcs->fnHasUngradedBillboard());
            // The record stores unsigned values, the level in a single byte. Both are clamped
            // before the cast so that a negative or oversized number does not wrap round.
            if (record && newFriendliness) {
                record->friendlyExp = static_cast<uint32_t>(std::max(0, friendliness));
                record->friendlyLevel = static_cast<uint8_t>(std::clamp(level, 0, 255));
            }
            hudApi().CZQHudInfoLayer.setScaleAction_OnOff(npcs && npcs->get_Do_OpenNpc());
            village(kVillageFriendLevel, vip, level);
        }
        // The bill receives the address of the local copy, which ends with this function, so it
        // has to read what it needs during the call. If there is no bill, or it declines, the
        // guest is released directly.
        if (!bill || !bill->fnSetShow(true, paid, &order, satisfaction, petHp, gain, points)) {
            // No bill to play: the paid guest gets up at once.
            if (auto* drink = paid->getStateMachine() ? dynamic_cast<FSG_Drink*>(paid->getStateMachine()->getState(FSG_DRINK)) : nullptr)
                drink->setLeaveTime(guest_states::nowMs());
            paid->ChangeMotion(facesBack(paid->getCurMotion()) ? CZQGuest::kMotionPayBack : CZQGuest::kMotionPayFront);
        }
    }
    const CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::getInstance();
    // The mission is given what is left of 5: an active value of 2 counts 3, and without a buff
    // manager the full 5 is counted.
    daily(kDailyBuff, 5 - (buffs ? buffs->getActiveValue(kStandPopDailyBuff) : 0));
    if (order.specialExp > 0)
        daily(kDailySpecial, 1);
    if (order.specialGold > 0 || order.specialExp > 0) {
        village(kVillageSpecial, vip);
        // The shop counts VIPs and card kinds from 0, the answer from 1: VIP 3 with card kind 2
        // becomes 2 and 1. Requiring both to be above 0 keeps -1 from being passed.
        if (vip > 0 && cardKind > 0) {
            shopApi().CSNGNewMagicShopWnd.fnCalculCardCount(vip - 1, cardKind - 1, cardCount);
            char card_text[96];
            std::snprintf(card_text, sizeof card_text, "CardVIP:%d CardKind:%d CardCount:%d", vip, cardKind, cardCount);
            log += card_text;
        }
    }
    if (order.petHpNeed > 0 && order.petOrderPass) {
        if (CZQPet* pet = petByIndex(order.petIndex); pet && pet->getPetInfo()) {
            PetInfo* info = pet->getPetInfo();
            // HP stops at 0: a pet with 3 left that pays 5 ends at 0, not at -2.
            info->setHP_Current(std::max(0, info->getHP_Current() - petHp));
            if (CZQPetMgr* pets = CZQPetMgr::shown())
                pets->fnPetHpLvLog(static_cast<unsigned>(order.petIndex), petHp, 0);
            village(kVillagePetOrder, 0);
            if (const PetData* row = pet->getPetData())
                village(kVillagePetKind, row->getSubSpecies());
            daily(kDailyPetOrder, 1);
            // The mission counts what the order asked for, while the pet's gauge and the log above
            // use the amount the server reported.
            daily(kDailyPetHp, order.petHpNeed);
        }
    }
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // Takes goods out of the storage. Unused item places hold 0 and are skipped, as is an id that
    // the table does not know.
    const auto take = [&](int id, int count) {
        if (id <= 0 || count <= 0 || !table)
            return;
        if (ObjData* row = table->FindObjData(kGoodsType, id))
            storage->SubStorage_Obj(row, count);
    };
    // Every item of the order is taken in the same quantity, order.count; the special item has its
    // own count.
    for (int16_t item : order.items)
        take(item, order.count);
    take(order.specialItem, order.specialCount);
    tradeApi().CSNGOrderBoardWnd.setReload();
    engine::logf("CZQGuestMgr: guest %d paid the order of slot %d (satisfaction %d)", guest, slot, satisfaction);

    // The slot is not emptied here. The list asked for now brings its next state, so everything
    // that needs the old order has to work from the copy.
    multy_get_cafe_order();
    CZQOrvaneLog::instance().SendLog(logCategory ? logCategory : kOrder, logCommand ? logCommand : "", log);
    return true;
}

// --- advertisement orders --------------------------------------------------------------------

void CZQGuestMgr::complete_cafe_ad(int guest, bool fromBoard, bool watched)
{
    setAdviewCheck(watched);
    RequestParams p(cafeId());
    // The last parameter is inverted: 0 stands for a watched ad and 1 for one that was not
    // watched.
    p.add(getSlotIndex_At_GuestIndex(guest)).add(guest).add(watched ? 0 : 1);
    sendComplete(this, "complete_cafe_ad", p, guest,
                 fromBoard ? CompleteAnswer::Road::Board : CompleteAnswer::Road::CustomerWindow, true);
}

void CZQGuestMgr::complete_cafe_ad_npc_get_out(int guest)
{
    if (getSlotIndex_At_GuestIndex(guest) == 0)
        return;
    CZQGuest* done = nullptr;
    for (const auto& pooled : m_guestPool)
        if (pooled->getGuestIndex() == guest)
            done = pooled.get();
    if (done) {
        done->setCompletOrder(true);
        // Only sitting and eating motions turn into the paying one, each keeping its facing. A
        // guest in any other motion, such as walking, is left in it.
        const uint16_t motion = done->getCurMotion();
        if (motion == CZQGuest::kMotionEatFront || motion == CZQGuest::kMotionSitFront)
            done->ChangeMotion(CZQGuest::kMotionPayFront);
        else if (motion == CZQGuest::kMotionEatBack || motion == CZQGuest::kMotionSitBack)
            done->ChangeMotion(CZQGuest::kMotionPayBack);
        // The drink state's clock is the one that lets the guest get up.
        if (auto* machine = done->getStateMachine(); machine && machine->getCurrentId() == FSG_DRINK)
            if (auto* drink = dynamic_cast<FSG_Drink*>(machine->getCurrentState()))
                drink->setLeaveTime(guest_states::nowMs());
        // The table is reached through the chair, so this works while the guest still holds its
        // seat; one without a chair has nothing to hide.
        if (CSNGCatInnerChairObj* chair = done->getSitChair())
            if (CSNGCatInnerTableObj* table = chair->getdependencyTable())
                table->showNpcObject(false, 0);
    }
    multy_get_cafe_order();
    Complete_Order_Avata_serving(guest);
}

void CZQGuestMgr::complete_watch_ad(int guest)
{
    // The answer handler reads the guest from here, as the answer itself is not searched for one.
    setwatchAdGuest(guest);
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const int slot = getSlotIndex_At_GuestIndex(guest);
    if (slot == 0)
        return;
    RequestParams p(cafeId());
    p.add(slot).add(guest);
    cafereq::send(kOrder, "complete_watch_ad", p, this,
                  httpresponse_selector(&CZQGuestMgr::complete_watch_ad_from_server), "complete_watch_ad");
}

void CZQGuestMgr::complete_watch_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CZQGuestMgr> keep(this);
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    analytics("complete_watch_ad", "");
    const int guest = getwatchAdGuest();
    const int slot = getSlotIndex_At_GuestIndex(guest);
    // The slot is looked up again because the order may have gone while the request was out. The
    // event and shop counters below still go up in that case, since the ad was accepted.
    if (slot > 0) {
        ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(slot - 1)];
        order.adWatched = 1;
        auto& trade = tradeApi();
        if (trade.CSNGCustomerOrderWnd.isVisible())
            trade.CSNGCustomerOrderWnd.fnADWatched();
        // The board is given the doubled reward: 100 gold and 20 special gold make 240.
        if (trade.CSNGOrderBoardWnd.isVisible())
            trade.CSNGOrderBoardWnd.fnADWatched(guest, 2 * (order.gold + order.specialGold));
    }
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthWatchMission, 1, 0);
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthWatchKind, 1, 0, 0, 0, 0, 0);
    shopApi().ZQAd.addSecretGardenCount();
}

// --- cancelling ------------------------------------------------------------------------------

bool CZQGuestMgr::DeleteOrderList_AtGuestIndex(int guest)
{
    const int slot = getSlotIndex_At_GuestIndex(guest);
    if (slot == 0)
        return false;
    // An ad order is recognised by its first item being 0. This has to be decided before the items
    // are cleared below, and it selects the command, its parameters and the marker the slot
    // receives.
    const bool adOrder = m_orderSlots[static_cast<std::size_t>(slot - 1)].items[0] == 0;
    CurlApi api;
    RequestParams p(cafeId());
    p.add(slot);
    if (!adOrder)
        p.add(guest);
    const char* command = adOrder ? "cancel_cafe_ad" : "delete_cafe_order";
    // Blocking call. Until the server has answered with 1 nothing local has changed, so a failure
    // simply returns.
    if (!api.easyCmdCurlByPost(kOrder, command, p.text(), false) || api.getResult() != 1)
        return false;
    AnswerDocument doc;
    doc.parseFromFirstTag(api.getResponseXml().c_str());
    XmlNode* root = doc.top();
    XmlNode* dt = root ? root->first_node("DT") : nullptr;
    // The end of the waiting time comes from the server; without a DT node it is 0.
    const int32_t waitEnd = dt ? attributeAs<int32_t>(dt, "T") : 0;

    // The slot is kept and turned into a waiting entry: a marker replaces the guest index, goods
    // and rewards are cleared, and the time becomes the end of the wait.
    ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(slot - 1)];
    if (adOrder) {
        order.guestIndex = ODER_INFO::kAdGuest;
        shopApi().ZQAd.setLastOrderAdTime(server_time::serverNow());
        analytics("cancel_cafe_ad", "");
    } else {
        order.guestIndex = ODER_INFO::kTimedEntry;
        analytics("delete_cafe_order", "");
    }
    order.count = 0;
    std::fill(std::begin(order.items), std::end(order.items), int16_t{0});
    order.exp = order.gold = order.specialCount = order.specialItem = order.specialExp = order.specialGold = 0;
    order.time = waitEnd;
    refreshMenu();

    for (const auto& pooled : m_guestPool) {
        CZQGuest* leaving = pooled.get();
        CSNGCatInnerChairObj* chair = leaving->getSitChair();
        if (leaving->getGuestIndex() != guest || !chair)
            continue;
        // The table is cleared of the guest's things through the chair that was fetched before the
        // guest gets up.
        if (CSNGCatInnerTableObj* table = chair->getdependencyTable())
            table->showNpcObject(false, 0);
        leaving->Sit(0, true);
        const auto door = guest_states::door();
        // Without a door there is nowhere to walk to, so the guest stays where it is; the order
        // has been cancelled all the same.
        if (!door)
            break;
        // The guest is first moved to a free tile beside its seat, so that the walk to the door
        // starts from a tile it can leave.
        guest_states::placeAt(leaving, guest_states::freeTileAround(leaving->getMapPos()));
        guest_states::walkTo(leaving, GUEST_TO_DOOR, GUEST_WALK_TO, guest_states::doorFrontTile(*door));
        break;
    }
    return true;
}

void CZQGuestMgr::delete_cafe_order_with_ribbon(int slot)
{
    // The slot comes from the caller and not from a lookup, so both its range and the current
    // length of the list are checked before it is used as an index.
    if (!validSlot(slot) || static_cast<std::size_t>(slot) > m_orderSlots.size())
        return;
    ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(slot - 1)];
    RequestParams p(cafeId());
    p.add(slot);
    // The answer needs the slot and the wait's end, so that a failed one can put the wait back.
    const RibbonWaitAsked asked{slot, order.time};
    if (!cafereq::post("CZQGuestMgr:4683", kOrder, "delete_cafe_order_with_ribbon", p, this,
                       httpresponse_selector(&CZQGuestMgr::recive_delete_cafe_order_with_ribbon),
                       "delete_cafe_order_with_ribbon"))
        return;
    // Remembered only after the request has really gone out. A refused one returns above with the
    // waiting time unchanged and nothing to put back.
    m_ribbonAsked = asked;
    order.time = kPaidWaitTime;
}

void CZQGuestMgr::recive_delete_cafe_order_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CZQGuestMgr> keep(this);
    // Taking the record out in one step means that it serves a single answer and cannot restore an
    // old wait later on.
    const std::optional<RibbonWaitAsked> asked = std::exchange(m_ribbonAsked, std::nullopt);
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // Put the wait back unless a newer list has replaced the slot meanwhile.
        if (asked && validSlot(asked->slot) && static_cast<std::size_t>(asked->slot) <= m_orderSlots.size()) {
            ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(asked->slot - 1)];
            // Both marks must still stand: a timed entry whose time is exactly 100. Any other
            // content was written after the request and is newer than the remembered wait.
            if (order.guestIndex == ODER_INFO::kTimedEntry && order.time == kPaidWaitTime)
                order.time = asked->waitEnd;
        }
        refreshMenu();
        return;
    }
    tradeApi().CSNGOrderBoardWnd.RBoardVisible_Allcontrol_false();
    refreshMenu();
    analytics("delete_cafe_order_with_ribbon", "");
}

// --- the special order -----------------------------------------------------------------------

void CZQGuestMgr::createSpeacialOrder(int guest, CZQPet* pet)
{
    auto& game = appApi().CZQGameLayer;
    const int slot = getSlotIndex_At_GuestIndex(guest);
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (slot == 0 || !info) {
        game.setCreateSpecialOrderCheck(false);
        return;
    }
    // The request below blocks, and the pet is used again after it, so a reference is held in case
    // the pet is removed in between.
    engine::RefPtr<CZQPet> keepPet(pet);
    const uint8_t before = m_orderSlots[static_cast<std::size_t>(slot - 1)].specialEffect;
    m_orderSlots[static_cast<std::size_t>(slot - 1)].specialEffect = 1;
    auto& quests = questsApi().CSNGNew_QuestMgr;
    // The tutorial counts both when quest 12 is current and when it is the one that follows.
    const bool tutorial = tutorialQuest() && (quests.getCurrentQuestIndex(0) == kSpecialTutorialQuest ||
                                              quests.getCurrentQuestNextIndex(0) == kSpecialTutorialQuest);
    RequestParams p(cafeId());
    p.add(slot).add(guest).add(info->getIndex()).add(static_cast<int>(info->getKind())).add(tutorial ? 1 : 0);
    CurlApi api;
    game.fnShowProgress(true);
    const bool sent = api.easyCmdCurlByPost(kOrder, "create_cafe_order_special", p.text(), false);
    game.fnShowProgress(false);
    game.setCreateSpecialOrderCheck(false);
    // The slot is looked up again because the list may have changed during the request. If the
    // guest has no slot any more, there is no effect flag to put back.
    const int now = getSlotIndex_At_GuestIndex(guest);
    if (!sent || api.getResult() != 1 || !readserverscript_createSpeacialOrder(api.getResponseXml().c_str(), pet)) {
        if (now > 0)
            m_orderSlots[static_cast<std::size_t>(now - 1)].specialEffect = before;
        return;
    }
    refreshMenu();
    // The VIP number from the order serves as a fallback and is replaced by the seated guest's own
    // number if that guest is found.
    int vip = getVipIndex_At_GuestIndex(guest);
    if (CZQGuest* seated = SerchGuest_atGuestIndex(guest)) {
        if (CZQBaseSprite* effect = seated->getSpecialOrderEff())
            effect->setVisible(true);
        CSNGRareItemDrop::getInstance()->RareItemDrop(seated->getPosition(), "Special");
        vip = seated->getVipNumber();
    }
    if (const PetData* row = pet->getPetData())
        village(kVillageSpecialMade, row->getSubSpecies());
    analytics("create_cafe_order_special", "VIP:" + std::to_string(vip));
}

bool CZQGuestMgr::readserverscript_createSpeacialOrder(const char* answer, CZQPet* pet)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    XmlNode* root = doc.top();
    XmlNode* special = root ? root->first_node("CafeOrderSpecial") : nullptr;
    // The return value tells whether the special order was written. From insertSpecialOrder on it
    // is true, even if the pet's part is missing, because the caller switches the effect back on
    // false.
    if (!special)
        return false;
    const int slot = attributeAs<int>(special, "slot_idx");
    if (!validSlot(slot) || static_cast<std::size_t>(slot) > m_orderSlots.size())
        return false;
    // Only the special fields are filled in this temporary order; insertSpecialOrder brings them
    // into the slot that already holds the guest's ordinary order.
    ODER_INFO part;
    part.specialItem = attributeAs<int32_t>(special, "idx_5");
    part.specialExp = attributeAs<int32_t>(special, "order_exp_s");
    part.specialGold = attributeAs<int32_t>(special, "order_gold_s");
    part.specialCount = std::max(0, attributeAs<int32_t>(special, "order_cnt_s"));
    insertSpecialOrder(part, slot);

    XmlNode* order = root->first_node("CafeOrder");
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!order || !info)
        return true;
    const int exp = attributeAs<int>(order, "PExp");
    // A rate that is no number would reach the gauge's byte undefined; no number reads as no rate.
    const double rawRate = first_attributeVal(order, "PRate");
    // The value is clamped while it is still a double, so a huge rate becomes 1000000 before it is
    // narrowed to float.
    const float rate = std::isfinite(rawRate) ? static_cast<float>(std::clamp(rawRate, -1.0e6, 1.0e6)) : 0.0f;
    info->setBonusStat(attributeAs<int32_t>(order, "BS"));
    const int level = attributeAs<int32_t>(order, "PLv");
    // The level only goes up here; an equal, lower or missing one is ignored. The old level is
    // saved before setLevel, as levelRise needs both.
    if (level > info->getLevel()) {
        const int old = info->getLevel();
        info->setLevel(level);
        pet->levelRise(old, level);
    }
    // Below one: a rising 0 with the "no experience" text; above the base: the base, then the rest.
    pet->popExpAgainstBase(exp, kPetExpBase);
    pet->SetGage_At_Type(2, rate);
    return true;
}
