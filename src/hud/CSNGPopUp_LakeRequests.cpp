// The shortage popup's ribbon completions: each request with its answer below it. State changes on
// Result 1 only; a failed answer puts back what the sending set (the bill, the order flag).
#include "hud/CSNGPopUp_Lake.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "events/EventsApi.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "guests/VAZReceiptWnd.h"
#include "data/CZQObjectData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kOrderCategory = "order";
constexpr const char* kCompleteCommand = "complete_cafe_order_with_ribbon";
// Gate names go to cafereq::passGate before a request is built, except the clearing one, which is
// handed to cafereq::post.
constexpr const char* kCompleteGate = "CSNGPopUp_Lake:1627";
constexpr const char* kPetCategory = "pet";
constexpr const char* kFeedCommand = "feed_pet_with_ribbon";
constexpr const char* kFeedGate = "CSNGPopUp_Lake:1778";
constexpr const char* kClearingCategory = "outcafe_objs";
constexpr const char* kClearingCommand = "update_clearing_obj_with_ribbon";
constexpr const char* kClearingGate = "CSNGPopUp_Lake:1950";

constexpr const char* kFriendCommand = "complete_friend_order_with_ribbon";
constexpr const char* kFriendGate = "CSNGPopUp_Lake:682";

// The material storage is read again after a failed completion; the product storage too after a
// failed friend order of a later visitor.
constexpr int kMaterialStorage = 2;
constexpr int kProductStorage = 3;
// The mission counters a friend order moves: the monthly mission kind and type-2 type, the daily
// mission; and the village quest event.
constexpr int kMonthlyFriendOrder = 13;
constexpr int kDailyFriendOrder = 20;
constexpr int kVillageFriendOrder = 109;
// The tutorial demand of feeding, and the village quest events of a feeding and of its kind.
constexpr int kDemandFeed = 10;
constexpr int kVillageFeed = 14;
constexpr int kVillageFeedKind = 58;

// Accepts null, so the answer handler can pass on the result of VAZReceiptWnd::shared() unchecked.
void stopBill(VAZReceiptWnd* bill)
{
    if (!bill)
        return;
    bill->fnStopAction();
    bill->stopAllActions();
    bill->setVisible(false);
}

} // namespace

// --- order/complete_cafe_order_with_ribbon ----------------------------------------------------

void CSNGPopUp_Lake::CompleteOrder_WithRibon(int guestIndex)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // Slot 0 means the guest has none, and also stands for a missing guest manager. Either way
    // nothing is sent and the order flag below stays untouched.
    const int slot = guests ? guests->getSlotIndex_At_GuestIndex(guestIndex) : 0;
    if (slot == 0 || !cafereq::passGate(kCompleteGate))
        return;
    // Raised only after both checks have passed, because the answer is what lowers it again. A
    // return added between here and the send would leave it raised.
    appApi().CZQGameLayer.setCompleteCafeOrder(true);
    if (VAZReceiptWnd* bill = VAZReceiptWnd::shared()) {
        bill->fnBillInit();
        bill->setVisible(true);
    }
    RequestParams p(cafereq::playerCafeId());
    // The values go out as slot, guest index and pet flag; the flag was set by
    // CheckLake_GuestOrder when the popup opened.
    p.add(slot).add(guestIndex).add(static_cast<int>(m_petOrder));
    // Kept apart from m_id, which begin resets if the popup is opened for something else while the
    // request runs.
    m_guestAsked = guestIndex;
    cafereq::send(kOrderCategory, kCompleteCommand, p, this,
                  httpresponse_selector(&CSNGPopUp_Lake::recive_CompleteOrder_WithRibon), "CSNGPopUp_Lake::CompleteOrder_WithRibon");
}

void CSNGPopUp_Lake::recive_CompleteOrder_WithRibon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = std::move(m_guestAsked);
    // Moving from an optional does not empty it, so the reset is needed; a second answer then
    // finds nothing asked.
    m_guestAsked.reset();
    VAZReceiptWnd* bill = VAZReceiptWnd::shared();
    // The bill's order flag is up only while the answer is applied. The function has no early
    // return, so both flags are lowered at the end on each path.
    if (bill)
        bill->setisOrder(true);
    const CurlAnswer reply(response);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (reply.succeeded() && asked && guests) {
        // An accepted answer that cannot be applied to the order list only stops the bill. The
        // storage is read again in the other branch, which also takes an accepted answer with no
        // guest asked or no guest manager.
        if (!guests->ComplateOrderList_AtGuestIndex(reply.text().c_str(), *asked, kOrderCategory, kCompleteCommand))
            stopBill(bill);
    } else {
        stopBill(bill);
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
            storage->setEach_Storage(kMaterialStorage, nullptr);
    }
    if (bill)
        bill->setisOrder(false);
    appApi().CZQGameLayer.setCompleteCafeOrder(false);
}

// --- pet/feed_pet_with_ribbon -------------------------------------------------------------------

void CSNGPopUp_Lake::feed_pet_WithRibon()
{
    CZQPet* fed = pet();
    const PetInfo* info = fed ? fed->getPetInfo() : nullptr;
    // The pet is found again by id, and one that is gone or has no record ends the call before the
    // gate is asked.
    if (!info || !cafereq::passGate(kFeedGate))
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(info->getIndex())
        .add(static_cast<int>(info->getMapPos().x))
        .add(static_cast<int>(info->getMapPos().y))
        .add(static_cast<int>(info->getKind()));
    // A separate copy of the index, because a new entry may overwrite m_petId before the answer
    // arrives.
    m_petAsked = info->getIndex();
    cafereq::send(kPetCategory, kFeedCommand, p, this, httpresponse_selector(&CSNGPopUp_Lake::recive_feed_pet_WithRibon),
                  "CSNGPopUp_Lake::feed_pet_WithRibon");
}

void CSNGPopUp_Lake::recive_feed_pet_WithRibon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = std::move(m_petAsked);
    m_petAsked.reset();
    const CurlAnswer reply(response);
    // Nothing needs undoing on failure: the sending changed neither the pet nor any flag outside
    // this popup.
    if (!reply.succeeded() || !asked)
        return;
    // The pet may have left the map while the request ran.
    CZQPetMgr* pets = CZQPetMgr::shown();
    CZQPet* fed = pets ? pets->getSearchPetAtIndex(*asked) : nullptr;
    PetInfo* info = fed ? fed->getPetInfo() : nullptr;
    if (!info)
        return;
    // Read before the answer is applied, since the log below wants the gain and not the total: 30
    // before and 45 after are logged as 15.
    const int hpBefore = info->getHP_Current();
    AnswerDocument doc;
    doc.parseFromFirstTag(reply.text().c_str());
    // Without a usable document or a Feed node, errand time and state keep their values, while the
    // animation, the log and the quest calls below still run.
    if (AnswerDocument::Node* root = doc.top(); root && doc.result(0) != -1)
        if (AnswerDocument::Node* feed = root->first_node("Feed")) {
            info->setErrandTime(attributeAs<uint32_t>(feed, "utime"));
            info->setPetState(attributeAs<uint8_t>(feed, "State"));
        }
    fed->StartFoodAnimation();
    pets->fnPetHpLvLog(static_cast<unsigned>(info->getIndex()), info->getHP_Current() - hpBefore, 0);
    CZQOrvaneLog::instance().SendLog(kPetCategory, kFeedCommand, "");
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandFeed);
    pets->fnAllPetsErrandTimeCompleted();
    auto& village = questsApi().CSNGVillageQuestMgr;
    village.CheckVillageQuest(kVillageFeed, 0, 0, 0, 0, 0, 0, 0);
    // This event carries the pet's subspecies, so it needs the pet data; the general feeding event
    // above is reported without it.
    if (const PetData* kind = fed->getPetData())
        village.CheckVillageQuest(kVillageFeedKind, kind->getSubSpecies(), 0, 0, 0, 0, 0, 0);
}

// --- outcafe_objs/update_clearing_obj_with_ribbon -------------------------------------------

void CSNGPopUp_Lake::fnUpdateClearingObjWithRibbon()
{
    UserData* record = cafereq::playerRecord();
    // Level 10 is the lowest that passes. A missing player record gets the same message, and in
    // both cases no request is sent.
    if (!record || record->getLevel() <= kMinClearingLevel) {
        CZQWndControler::messageBox(kTextLowLevelTitle, kTextLowLevelBody);
        return;
    }
    CSNGCatOut_DummyObj* o = obstacle();
    if (!o || !o->getDummy_Info())
        return;
    RequestParams p(cafereq::playerCafeId());
    // Only the obstacle's clearing index is sent. As the answer goes to the obstacle, the popup
    // keeps no note of what it asked, unlike in its other three requests.
    p.add(o->getDummy_Info()->clearingIndex);
    // The obstacle takes the answer; the request holds it until then.
    cafereq::post(kClearingGate, kClearingCategory, kClearingCommand, p, o,
                  httpresponse_selector(&CSNGCatOut_DummyObj::Recive_update_clearing_obj_with_ribbon),
                  "CSNGPopUp_Lake::fnUpdateClearingObjWithRibbon");
}

// --- order/complete_friend_order_with_ribbon ------------------------------------------------

void CSNGPopUp_Lake::fnComplete_Friend_Order()
{
    // What is sent comes from the friend manager's record of this visitor, not from the popup's
    // lists. An avatar that has left, or one without a record, ends the call without a request.
    CZQAvata* avatar = friendAvatar(m_friendCafe);
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    const tagRANDOMFRIENDINFO* record =
        avatar && friends ? friends->getRandomFriendInfoAtCafeID(static_cast<int32_t>(avatar->getRandomFriendCafeID())) : nullptr;
    if (!record || !cafereq::passGate(kFriendGate))
        return;
    // The order is copied by value, so the answer can take the goods from storage and write its
    // log without reading the friend's record again.
    FriendAsked asked;
    asked.cafeId = avatar->getRandomFriendCafeID();
    asked.type = record->orderValues[tagRANDOMFRIENDINFO::kOrderType];
    asked.subtype = record->orderValues[tagRANDOMFRIENDINFO::kOrderSubtype];
    asked.frame = record->orderValues[tagRANDOMFRIENDINFO::kOrderFrame];
    asked.count = record->orderValues[tagRANDOMFRIENDINFO::kOrderCount];
    RequestParams p(cafereq::playerCafeId());
    p.add(asked.type).add(asked.subtype).add(asked.frame).add(asked.count);
    m_friendAsked = asked;
    cafereq::send(kOrderCategory, kFriendCommand, p, this,
                  httpresponse_selector(&CSNGPopUp_Lake::fnComplete_Friend_Order_FromServer),
                  "CSNGPopUp_Lake::fnComplete_Friend_Order");
}

void CSNGPopUp_Lake::fnComplete_Friend_Order_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = std::move(m_friendAsked);
    m_friendAsked.reset();
    // The real gold and experience before the answer: the HUD's gold may still be rolling.
    UserData* record = cafereq::playerRecord();
    // These two readings are the base for the reward shown over the visitor: 1000 gold here and
    // 1250 after the answer give 250. Without a player record both start at 0.
    const int64_t goldBefore = record ? record->getRealGold() : 0;
    const int64_t expBefore = record ? record->getREXP() : 0;
    // Must stay below the two readings above, so that a change made while the answer is processed
    // falls between them and the later ones.
    const CurlAnswer reply(response);
    // Found by the cafe id stored with the request, as m_friendCafe may belong to another visitor
    // by now. Null when the visitor has left in the meantime.
    CZQAvata* avatar = asked ? friendAvatar(asked->cafeId) : nullptr;
    if (reply.succeeded()) {
        // The monthly and daily counters here and the village event further down move on any
        // accepted answer. The rewards, the storage change and the log between them need the
        // visitor to be present still.
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthlyFriendOrder, 1, 0, 0, 0, 0, 0);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyFriendOrder, 1);
        if (avatar && asked) {
            // Fetched anew, so the second reading does not rest on a pointer taken before the
            // answer.
            record = cafereq::playerRecord();
            avatar->setRewardRandomFriendExp(static_cast<int32_t>((record ? record->getREXP() : 0) - expBefore));
            avatar->setRewardRandomFriendGold(static_cast<int32_t>((record ? record->getRealGold() : 0) - goldBefore));
            CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
            ObjData* item = table ? table->FindObjData(asked->type, asked->subtype, asked->frame) : nullptr;
            if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr(); storage && item)
                storage->SubStorage_Obj(item, asked->count);
            const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
            // Used for the log only; without the buff data the name is empty and the line is still
            // sent.
            const std::string name =
                buffs ? buffs->setWndLBGtype(0, asked->type, asked->subtype, asked->frame, true) : std::string();
            CZQOrvaneLog::instance().SendLog(
                kOrderCategory, kFriendCommand,
                "T:" + std::to_string(asked->type) + "; S:" + std::to_string(asked->subtype) +
                    "; F:" + std::to_string(asked->frame) + " C:" + std::to_string(asked->count) +
                    " ID:" + std::to_string(asked->cafeId) + " Name:" + name);
            eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthlyFriendOrder, 1, 0);
            avatar->fnBalloonAction();
        }
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageFriendOrder, 0, 0, 0, 0, 0, 0, 0);
    } else if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr()) {
        // Refused or lost: the storage shown is read again; nothing else had changed.
        const bool first = avatar ? avatar->getRandomFriendFirst() : false;
        storage->setEach_Storage(first ? kMaterialStorage : kProductStorage, nullptr);
    }
    // Cleared after success and failure alike. From here friendAvatar finds nobody for the popup,
    // and in friend mode the next fnRandomFriendCheck hides it.
    m_friendCafe.reset();
}
