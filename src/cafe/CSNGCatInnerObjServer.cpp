// The service requests of one interior object and their answers, side by side: clearing a
// machine's seed order, litter, a friend's favour, the paid pet-toy start, finishing a
// construction, repairing and unlocking the system buildings, and finishing a map expansion.
// Every answer passes the central check first; every road out of a request that the wait gauge
// started takes the gauge down.
#include "cafe/CSNGCatInnerObj.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeApiInstall.h"
#include "cafe/CafeFlyOut.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/render/ProgressTimer.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kTypePetToy = 2;
constexpr int kTypeSystemBuilding = 42;
constexpr int kTypeSecretGarden = 56;
constexpr int kSecretGardenKind = 6;

// Status effects the answers leave: idle, and littered after a collected mixer or oven order.
constexpr int kEffectIdle = 2;
constexpr int kEffectLittered = 10;
// Working directions: stopped, and the littered look while the litter goes.
constexpr int kDirectStop = 0;
constexpr int kDirectClearing = 1;
// Fly-out kinds beyond the common ones.
constexpr int kFlyRibbon = 8;

// Repair steps of cafe/unlock_cafe_system.
constexpr int kStepNone = 0;
constexpr int kStepStart = 1;
constexpr int kStepFinish = 2;
// Record build times of a system building: needs a repair, works.
constexpr uint32_t kNeedsRepair = 0;
// Both 0 and 1 are markers in a field that otherwise holds a start time on the server clock. Code
// has to test for them before it measures elapsed time from the field, as repairSeconds does.
constexpr uint32_t kWorks = 1;
// A construction finished with ribbons starts long ago, so its timer ends at the next tick.
constexpr uint32_t kLongPast = 100;
// Seconds the litter takes to go from an object that is not a table.
constexpr float kClearSeconds = 2.0f;
// The world point the view pans to once the bus stop works again.
constexpr engine::Point kBusStopFocus{300, 60};

// Texts the answers show.
constexpr int kTextOrderFailTitle = 342;
constexpr int kTextOrderFailBody = 343;
constexpr int kTextFavorFailTitle = 372;
constexpr int kTextFavorFailBody = 373;
constexpr int kTextFailed = 14;
// The notice of an answer the game cannot follow; it ends the game.
constexpr const char* kQuitTitle = "안내";
constexpr const char* kQuitBody = "연결이 원활치 않아 게임을 종료 합니다.";

// Tutorial demands and village quest events of these answers.
constexpr int kDemandSystemBuilt = 19;
constexpr int kDemandRepair = 18;
constexpr int kVillageRepair = 26;
constexpr int kVillageExpansion = 52;
constexpr int kVillagePetToy = 86;
constexpr int kVillageBuilt = 100;

// The player timer of each system kind, written once the server has taken a repair.
void setPlayerTimer(UserData& record, int kind, uint32_t value)
{
    // Kind 3 and the -1 that getSystemKind gives for other objects have no timer here; they reach
    // the default and leave the record untouched.
    switch (kind) {
    case 0: record.setBusTime(value); break;
    case 1: record.setSalonTime(value); break;
    case 2: record.setMagicTime(value); break;
    case 4: record.setFlowerTime(value); break;
    case 5: record.setHotelTime(value); break;
    case 6: record.setSecretGardenTime(value); break;
    case 7: record.setDressShopTime(value); break;
    case 8: record.setUpgradeObjTime(value); break;
    default: break;
    }
}

void logRecord(const char* category, const char* action, const std::string& detail = std::string())
{
    CZQOrvaneLog::instance().SendLog(category, action, detail);
}

void objectText(const ObjData* row)
{
    // A missing row is skipped, so callers may hand over getObjData() unchecked.
    if (row)
        CZQOrvaneLog::instance().fnObjLogSetting(row->getType(), row->getSubtype(), row->getSpriteframe(), 1);
}

void village(int kind, int type = 0, int subtype = 0, int frame = 0, int count = 0)
{
    // The zero defaults serve events that concern no particular object, such as a repair; a
    // finished construction names its type, subtype, frame and a count of 1.
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, type, subtype, frame, count, 0, 0, 0);
}

void tutorial(int demand) { questsApi().CSNGNew_QuestMgr.checkCompletQuest(demand); }

// The detail of the repair records: the row and the object's display name.
std::string repairDetail(const ObjData* row)
{
    // Without a row the whole detail is empty, while without the buff data only the name is: type
    // 42, subtype 2 and frame 0 then give "T:42,S:2,F:0 Name:".
    if (!row)
        return std::string();
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const std::string name =
        buffs ? buffs->setWndLBGtype(0, row->getType(), row->getSubtype(), row->getSpriteframe(), true) : std::string();
    return "T:" + std::to_string(row->getType()) + ",S:" + std::to_string(row->getSubtype()) +
           ",F:" + std::to_string(row->getSpriteframe()) + " Name:" + name;
}

int clampedInt(int64_t value)
{
    // Saturates instead of wrapping. Callers do their sums in 64 bits, so a product of 3000000000
    // comes out as 2147483647 and not as a negative number.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Once the bus stop works again, the bus window loads its orders.
void busStopRepaired(const ObjData* row)
{
    // Subtype 2 is the one getSystemKind maps to kind 0, whose player timer is the bus time. Only
    // a bus time of exactly 1 loads the orders; after a start step the field holds the server
    // clock, and nothing is loaded.
    const UserData* record = cafereq::playerRecord();
    if (row && row->getSubtype() == 2 && record && record->getBusTime() == kWorks)
        tradeApi().CSNGTouristBusWnd.get_bus_order(true, false);
}

} // namespace

// --- shared steps -------------------------------------------------------------------------

void CSNGCatInnerObj::endServerGauge()
{
    // Answers call this before they look at their result, and requests that could not go out call
    // it too, so it may run with no gauge up. The fill is then null and only the removal of the
    // two other pieces is tried.
    engine::Node* fill = getChildByTag(ZQSeverLodingBar::kTagFill);
    if (auto* bar = dynamic_cast<engine::ProgressTimer*>(fill))
        bar->setPercentage(100);
    // Taking the gauge down depends on the node alone: a fill that is no progress timer skips the
    // jump to 100 but is still ended here.
    if (fill) {
        ZQSeverLodingBar::getSeverLodingBar()->EndLodingBar(fill);
        return;
    }
    // A gauge whose fill did not load still has its other pieces to take down.
    for (int tag : {ZQSeverLodingBar::kTagFrame, ZQSeverLodingBar::kTagCaption})
        removeChildByTag(tag, true);
}

void CSNGCatInnerObj::showStatusEffect()
{
    // Undoes the hiding done in startOrderClear. Each road that leaves the order in the machine
    // has to come through here, or the machine would go on without its effect.
    if (CZQBaseSprite* effect = getEffect())
        effect->setVisible(true);
}

// Callback of the notices that resetTime and getServerMsg open; when the box calls back, the game
// ends.
void CSNGCatInnerObj::CBQuitGame(engine::Node*, void*) { appApi().CZQGameLayer.QuitApp_MustOut(); }

// --- order of a kitchen machine -----------------------------------------------------------

void CSNGCatInnerObj::startOrderClear(int gaugeKind, bool complete)
{
    // First half of a clear. As long as the gauge has its fill, no request has gone out when this
    // returns: the gauge calls ServerPostOrderComplet or ServerPostOrderCancel through its
    // callback.
    if (CZQBaseSprite* effect = getEffect())
        effect->setVisible(false);
    // The order is hidden and not removed, because postSeedClear still reads its row when the
    // gauge calls back, and the answers look it up again by its tag.
    if (engine::Node* order = getChildByTag(kTagOrderChild))
        order->setVisible(false);
    // The full gauge stays until the answer takes it down.
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
        static_cast<uint8_t>(gaugeKind), this,
        complete ? engine::callfunc_selector(&CSNGCatInnerObj::ServerPostOrderComplet)
                 : engine::callfunc_selector(&CSNGCatInnerObj::ServerPostOrderCancel),
        false);
    // Without its fill the gauge never calls back: the request goes at once, or the machine
    // would wait with its effect hidden for good.
    if (!getChildByTag(ZQSeverLodingBar::kTagFill)) {
        if (complete)
            ServerPostOrderComplet();
        else
            ServerPostOrderCancel();
    }
}

namespace {

// The clear request of a machine's order; false when nothing was sent.
bool postSeedClear(CSNGCatInnerObj& machine, const char* trace, int collect, SEL_HttpResponse callback,
                   const char* requestTag)
{
    // Each early return happens before anything is sent. No answer will arrive then, so the caller
    // has to take down the gauge and restore the effect itself.
    if (!cafereq::passGate(trace))
        return false;
    auto* order = dynamic_cast<CSNGCatInnerObj*>(machine.getChildByTag(CSNGCatInnerObj::kTagOrderChild));
    const ObjData* row = order ? order->getObjData() : nullptr;
    if (!row)
        return false;
    // The id belongs to the machine, while type, subtype and frame describe the order lying in it.
    // The last value tells a collection, 1, from a cancel, 0.
    RequestParams p;
    p.add(static_cast<long long>(machine.getObjInfo()->getObjsId()))
        .add(cafereq::playerCafeId())
        .add(row->getType())
        .add(row->getSubtype())
        .add(row->getSpriteframe())
        .add(collect);
    cafereq::send("incafe_objs", "clear_incafe_obj_seed", p, &machine, callback, requestTag);
    return true;
}

} // namespace

void CSNGCatInnerObj::ServerPostOrderComplet()
{
    // On true the cleanup passes to the answer: the gauge stays up until OrderComplet takes it
    // down. On false OrderComplet will not run, so both steps are done here.
    if (!postSeedClear(*this, "CSNGCatInnerObj:5609", 1, httpresponse_selector(&CSNGCatInnerObj::OrderComplet),
                       "CSNGCatInnerObj::OrderComplet")) {
        endServerGauge();
        showStatusEffect();
    }
}

// Settles a collection. A result of 1 pays the rewards and removes the order, -4 brings a time
// from the server and goes to resetTime, and other results leave the order in the machine. The
// order is looked up afresh, since it may have gone between request and answer.
void CSNGCatInnerObj::OrderComplet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    endServerGauge();
    const CurlAnswer reply(response);
    auto* order = dynamic_cast<CSNGCatInnerOrderObj*>(getChildByTag(kTagOrderChild));
    if (!order || !order->getObjData()) {
        showStatusEffect();
        return;
    }
    // passed() covers the central check only, so the result code still has to be told apart below.
    // OrderCancel has no codes of its own to distinguish and asks succeeded() instead.
    if (!reply.passed()) {
        cafereq::messageBox(kTextOrderFailTitle, kTextOrderFailBody);
        showStatusEffect();
        return;
    }
    if (reply.result() == -4) {
        resetTime(reply.text().c_str());
        showStatusEffect();
        return;
    }
    if (reply.result() != 1) {
        // The order stays: its machine must show that it is still there to collect.
        showStatusEffect();
        return;
    }
    // A reference of its own keeps the order alive until the function returns, although the
    // removal at the end drops the machine's hold on it.
    engine::RefPtr<CSNGCatInnerOrderObj> keep(order);
    const engine::Point at = cafe_fly::worldPosition(*this);
    // The second fly-out starts 50 points further along x, so it does not begin on top of the
    // experience. Without a parent there is no space to convert from, and the plain position
    // serves.
    const engine::Point beside = getParent() ? getParent()->convertToWorldSpace(getPosition() + engine::Point(50, 0))
                                             : getPosition() + engine::Point(50, 0);
    // The order's subtype decides, not the machine's type. Subtypes 1 and 3 pay experience and the
    // feed itself and leave the machine idle; 2 and 4 pay experience and gold and leave it
    // littered, with a litter status of 1 that EndClear sets back to 0.
    switch (order->getObjData()->getSubtype()) {
    case 1:
    case 3:
        cafe_fly::reward(at, cafe_fly::kExp, order->getRewardExp());
        cafe_fly::reward(beside, order->getObjData()->getSubtype() == 1 ? cafe_fly::kKind3 : cafe_fly::kKind2,
                         order->getFeed());
        SetObjEffect(kEffectIdle);
        setObjDirect(kDirectStop);
        break;
    case 2:
    case 4:
        order->UpgradeOrderObj();
        cafe_fly::reward(at, cafe_fly::kExp, order->getRewardExp());
        // Gold is paid per unit of feed and multiplied in 64 bits: 500 gold with a feed of 20
        // shows 10000, and a product beyond the range of int stops at its limit.
        cafe_fly::reward(beside, cafe_fly::kGold,
                         clampedInt(static_cast<int64_t>(order->getRewardGold()) * order->getFeed()));
        SetObjEffect(kEffectLittered);
        getObjInfo()->setLitterStatus(1);
        break;
    default: break;
    }
    // Reached for every subtype, so an order outside 1 to 4 is dropped as well, without a reward
    // and without a change of effect.
    getObjInfo()->setCropObjId(-1);
    order->removeFromParentAndCleanup(true);
}

void CSNGCatInnerObj::ServerPostOrderCancel()
{
    // A cancel differs from a collection in the 0 it sends and in the answer it names; a request
    // that was not sent is undone in the same way.
    if (!postSeedClear(*this, "CSNGCatInnerObj:5779", 0, httpresponse_selector(&CSNGCatInnerObj::OrderCancel),
                       "CSNGCatInnerObj::OrderCancel")) {
        endServerGauge();
        showStatusEffect();
    }
}

void CSNGCatInnerObj::OrderCancel(AsyncHttpClient*, AsyncHttpResponse* response)
{
    endServerGauge();
    const CurlAnswer reply(response);
    // A plain node is enough here, because nothing is read from the order before it is removed.
    engine::Node* order = getChildByTag(kTagOrderChild);
    if (!order) {
        showStatusEffect();
        return;
    }
    if (!reply.succeeded()) {
        cafereq::messageBox(kTextOrderFailTitle, kTextOrderFailBody);
        showStatusEffect();
        return;
    }
    // Cancelling pays nothing and leaves no litter, so the machine returns to idle and stopped
    // whatever the order's subtype was.
    getObjInfo()->setCropObjId(-1);
    order->removeFromParentAndCleanup(true);
    SetObjEffect(kEffectIdle);
    setObjDirect(kDirectStop);
}

// Handles a collection the server answered with -4: the order's clock is set from the answer, its
// complete flag is withdrawn, and then the notice that ends the game is shown.
void CSNGCatInnerObj::resetTime(const char* xml)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* timer = root ? root->first_node("TimerInfo") : nullptr;
    // Each level of the document is tested before the next is read. An answer without TimerInfo
    // gives a rest of 0, which sets the elapsed time equal to the finish time.
    const double rest = timer ? first_attributeVal(timer, "RestTime") : 0.0;
    auto* order = dynamic_cast<CSNGCatInnerOrderObj*>(getChildByTag(kTagOrderChild));
    const int type = getObjInfo()->getObjType();
    if (order && (type == kTypeFridge || type == kTypeSnackBooth || type == kTypeMixer || type == kTypeOven)) {
        order->setCompleteFlag(false);
        // RestTime is added, not subtracted, so only a negative one puts the elapsed time below
        // the finish: 600 and -45 give 555. For a mixer or oven the feed is then derived from that
        // value in whole steps, so 555 with a StepCount of 50 gives a feed of 11.
        order->ElapsedTime = clampedInt(static_cast<int64_t>(static_cast<double>(order->FinishTime) + rest));
        // An order without feeding steps keeps its feed: there is nothing to divide it by.
        if ((type == kTypeMixer || type == kTypeOven) && order->StepCount > 0)
            order->setFeed(static_cast<int32_t>(static_cast<int64_t>(order->ElapsedTime) / order->StepCount));
        setObjDirect(kDirectStop);
    }
    // The notice comes whether or not an order was found and reset above; it is left out only when
    // the window controller does not exist.
    if (uiApi().CZQWndControler.exists())
        uiApi().CZQWndControler.VAZMessageBox(kQuitTitle, kQuitBody, 0, this,
                                              engine::callfuncND_selector(&CSNGCatInnerObj::CBQuitGame));
}

// --- litter -------------------------------------------------------------------------------

void CSNGCatInnerObj::ServerPostClearTrash()
{
    // Litter is a state of the object itself, so unlike in postSeedClear the type, subtype and
    // frame sent are the object's own and not those of a child.
    const CSNGObjectInfo* info = getObjInfo();
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long long>(info->getObjsId()))
        .add(info->getObjType())
        .add(info->getObjSubType())
        .add(info->getObjSpriteFrame());
    // When post reports false, clearTrash will not be called, so the gauge and the effect are put
    // right on the spot.
    if (!cafereq::post("CSNGCatInnerObj:6536", "incafe_objs", "clear_incafe_obj_litter", p, this,
                       httpresponse_selector(&CSNGCatInnerObj::clearTrash), "CSNGCatInnerObj::clearTrash")) {
        endServerGauge();
        showStatusEffect();
    }
}

void CSNGCatInnerObj::clearTrash(AsyncHttpClient*, AsyncHttpResponse* response)
{
    endServerGauge();
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        showStatusEffect();
        return;
    }
    // A table clears its litter in its own class and takes over from here. An object whose type
    // says table but whose class does not falls through to the common way below.
    if (getObjInfo()->getObjType() == kTypeTable) {
        if (auto* table = dynamic_cast<CSNGCatInnerTableObj*>(this)) {
            table->clearTrashToTabel();
            return;
        }
    }
    // The server has already agreed; the two seconds only give the clearing look time to show. The
    // litter status stays set meanwhile, until the sequence calls EndClear.
    setObjDirect(kDirectClearing);
    runAction(engine::Sequence::create(engine::DelayTime::create(kClearSeconds),
                                       engine::CallFunc::create(this, engine::callfunc_selector(&CSNGCatInnerObj::EndClear))));
}

// Takes back the effect and the litter status that OrderComplet left after an order of subtype 2
// or 4, together with the clearing look from clearTrash.
void CSNGCatInnerObj::EndClear()
{
    setObjDirect(kDirectStop);
    getObjInfo()->setLitterStatus(0);
    SetObjEffect(kEffectIdle);
}

// --- a friend's favour on a pet toy ---------------------------------------------------------

void CSNGCatInnerObj::ServerPostHaveFavor()
{
    const long cafe = cafereq::playerCafeId();
    RequestParams p(cafe);
    p.add(cafe).add(static_cast<long long>(getObjInfo()->getObjsId())).add(1);
    if (!cafereq::post("CSNGCatInnerObj:6013", "friend", "go_friend_pettoy_favor", p, this,
                       httpresponse_selector(&CSNGCatInnerObj::HaveFavor), "CSNGCatInnerObj::HaveFavor"))
        endServerGauge();
}

void CSNGCatInnerObj::HaveFavor(AsyncHttpClient*, AsyncHttpResponse* response)
{
    endServerGauge();
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        cafereq::messageBox(kTextFavorFailTitle, kTextFavorFailBody);
        return;
    }
    // The log reads the favour's id, so it has to come before the reset to 0; the other way round
    // it would record "To:0;".
    logRecord("friend", "go_friend_pettoy_favor", "To:" + std::to_string(getObjInfo()->getFavorId()) + ";");
    getObjInfo()->setFavorId(0);
    CZQEffectAction::GetInstance()->SetEffectActionUI_Stamp(cafe_fly::worldPosition(*this), cafe_fly::kScale,
                                                           cafe_fly::kScale);
}

// --- pets at attraction objects and on beds -------------------------------------------------

namespace {

constexpr int kTypeAttraction = 73;
constexpr int kSecondsPerDay = 86400;
// The notice of an attraction answer the game cannot follow.
constexpr const char* kAttractionQuitTitle = "알림";
constexpr const char* kAttractionQuitBody = "연결이 원횔치 않아 게임을 종료 합니다.";
// The pet's health gauge, the hint of the pet info window and the common errand.
constexpr int kGaugeHealth = 2;
constexpr int kHintPetInfo = 7;
constexpr int kCommonErrand = 19;
constexpr int kMaxLoyal = 100;

// Both 0 and -1 mean that nobody is there: releasePet leaves a 0, a refused start in
// SendServerMsg_StageObj leaves a -1. Neither reaches the pet manager.
engine::Node* petOfIndex(int index) { return index > 0 ? petsApi().CZQPetMgr.getSearchPetAtIndex(index) : nullptr; }

// Cuts toward zero: 14 gives 2, and amounts from 1 to 4 give 0, which is why the caller tests the
// fifth and not the reward itself.
int fifth(int amount) { return static_cast<int>(amount * 0.2); }

} // namespace

// Works in two modes. With a pet given, the flag sent is 1. With null, the view moves to the
// object, the pet is taken from the object's own crop id and the flag is 0; if no pet is found
// there, nothing is sent, though the view has already moved.
void CSNGCatInnerObj::SendServerMsg(engine::Node* pet)
{
    int flag = 1;
    if (!pet) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->MapMoveAction(getPosition(), nullptr);
        pet = petOfIndex(getObjInfo()->getCropObjId());
        if (!pet)
            return;
        flag = 0;
    }
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long long>(getObjInfo()->getObjsId())).add(petsApi().CZQPet.getKind(pet)).add(flag);
    // A request that could not go out is treated like a refused answer, since getServerMsg will
    // not be called to clean up.
    if (!cafereq::post("CSNGCatInnerObj:6283", "incafe_objs", "go_attraction_objs", p, this,
                       httpresponse_selector(&CSNGCatInnerObj::getServerMsg), "CSNGCatInnerObj::getServerMsg"))
        undoAttraction();
}

void CSNGCatInnerObj::undoAttraction()
{
    // Common retreat for an unsent request and for an answer getServerMsg cannot place.
    // CheckTimeChangeState comes last, so that it judges the object after the animation has
    // stopped and the pet has been freed.
    endServerGauge();
    StopAnimation();
    if (engine::Node* pet = petOfIndex(getObjInfo()->getCropObjId())) {
        petsApi().CZQPet.setPettoyUse(pet, false);
        if (engine::Node* match = petsApi().CZQPet.getEffAttrMatch(pet))
            match->setVisible(false);
    }
    CheckTimeChangeState();
}

void CSNGCatInnerObj::getServerMsg(AsyncHttpClient*, AsyncHttpResponse* response)
{
    endServerGauge();
    const CurlAnswer reply(response);
    const ObjData* row = getObjData();
    // An answer that fails the central check counts as 0. No branch below takes that value, so it
    // ends in undoAttraction just like an unlisted code.
    const int result = reply.passed() ? static_cast<int>(reply.result()) : 0;
    const engine::Point at = cafe_fly::worldPosition(*this);
    if (result == 1) {
        // At most one reward flies: ribbons if there are any, otherwise experience, otherwise
        // gold. A duration of 500 against a charge time of 600 shows none. The comparison has to
        // come before ReadServerAttrScript, which sets the duration back to 0.
        if (getObjInfo()->getDurationTime() >= static_cast<double>(row->getChargeTime())) {
            if (row->getRewardCash() != 0)
                cafe_fly::reward(at, kFlyRibbon, row->getRewardCash());
            else if (row->getRewardExp() != 0)
                cafe_fly::reward(at, cafe_fly::kExp, row->getRewardExp());
            else if (row->getRewardGold() != 0)
                cafe_fly::reward(at, cafe_fly::kGold, row->getRewardGold());
        }
        ReadServerAttrScript(reply.text().c_str());
        return;
    }
    // Result 2 needs no more than the removal of the gauge; the pet and the object's state stay as
    // they are.
    if (result == 2)
        return;
    // Unlike the full payment above, both rewards are tried here: 40 experience and 12 gold fly
    // out as 8 and 2.
    if (result == 3) {
        // A fifth of the reward, in whole numbers; nothing flies for a fifth of nothing.
        if (fifth(row->getRewardExp()) != 0)
            cafe_fly::reward(at, cafe_fly::kExp, fifth(row->getRewardExp()));
        if (fifth(row->getRewardGold()) != 0)
            cafe_fly::reward(at, cafe_fly::kGold, fifth(row->getRewardGold()));
        return;
    }
    // Nothing is undone on this road, because the callback of the notice ends the game.
    if (result == -6) {
        if (uiApi().CZQWndControler.exists())
            uiApi().CZQWndControler.VAZMessageBox(kAttractionQuitTitle, kAttractionQuitBody, 0, this,
                                                  engine::callfuncND_selector(&CSNGCatInnerObj::CBQuitGame));
        return;
    }
    undoAttraction();
}

void CSNGCatInnerObj::ReadServerAttrScript(const char* xml)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    // Only the presence of a top element counts. Without one the duration and the action state
    // stay as they were; with one both become 0, whatever the document holds.
    if (!doc.top())
        return;
    getObjInfo()->setDurationTime(0);
    getObjInfo()->setActionState(0);
}

// Value 1 lays a pet down, 0 gets it up. The call blocks, and it returns true only after the
// server has agreed and the pet's local state has been changed, which releasePet relies on.
bool CSNGCatInnerObj::SendServerMsg_StageObj(engine::Node* pet, int value)
{
    CSNGObjectInfo* info = getObjInfo();
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // The row is looked up with frame 0, whatever frame the object shows, so the lifetime and the
    // bed value below come from that row and not from getObjData().
    const ObjData* row = table ? table->FindObjData(info->getObjType(), info->getObjSubType(), 0) : nullptr;
    if (!row || !pet)
        return false;
    auto& pets = petsApi().CZQPet;
    // Only lying down is checked; a pet may get up in any case. A refusal resets the crop id to
    // -1, so the object does not keep the refused pet as its occupant.
    if (value == 1 && !fnCheckPetToyPlayPet(pet, true)) {
        info->setCropObjId(-1);
        return false;
    }
    // getMaxQueue is used as a lifetime in days here and is widened before the multiplication,
    // since more than 24855 days in seconds would overflow a 32-bit int. A value of 0 means that
    // the object does not expire.
    const int64_t lifetime = static_cast<int64_t>(row->getMaxQueue()) * kSecondsPerDay;
    // An expired object turns away a new pet but not its occupant: as long as a pet is found under
    // the crop id the request goes on, so that pet can still get up.
    if (row->getMaxQueue() > 0 &&
        server_time::remaining(server_time::serverNow(), info->getBuildTime()) + lifetime < 0 &&
        !petOfIndex(info->getCropObjId())) {
        fnPetToyAndSofaDeletePopup();
        pets.setNotOpenPetMenu(pet, true);
        return false;
    }
    int bed = 0;
    // A pet getting up sends where it lay: the row's index for a pet toy, 2 for an attraction and
    // 0 for other types. For a pet lying down the value stays 0.
    if (value == 0)
        bed = info->getObjType() == kTypePetToy ? row->getIndex() : info->getObjType() == kTypeAttraction ? 2 : 0;
    const int petIndex = pets.getIndex(pet);
    RequestParams p(cafereq::playerCafeId());
    p.add(petIndex).add(bed).add(static_cast<long long>(info->getObjsId()));
    CurlApi api;
    // Blocking: the caller goes on with the server's word.
    if (!api.easyCmdCurlByPost("pet", "go_sleeping_pet", p.text(), false) || api.getResult() != 1) {
        // A failed transfer and a refusal end alike. No pet state has been touched up to this
        // point, so the caller can leave the pet where it is.
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
        return false;
    }
    if (value == 1) {
        if (row->getType() == kTypePetToy)
            pets.EffectPetSleep(pet);
        // The sell lock and the sleeping flag belong together: both are set in this branch and
        // both are lifted when the pet gets up.
        pets.setSellLock(pet, true);
        pets.setPetToyPlayStartTime(pet, server_time::serverNow());
        petsApi().CZQPetMgr.fnPetHpLvLog(petIndex, 0, 0);
        if (engine::Node* arrow = getChildByTag(kTagGuideArrow))
            questsApi().CSNGNew_QuestMgr.setNextScenario(arrow);
        appApi().CZQGameLayer.fnPetSleepCompleteTime();
        pets.setSleeping(pet, true);
    } else {
        AnswerDocument doc;
        doc.parseFromFirstTag(api.getResponseXml());
        AnswerDocument::Node* root = doc.top();
        // Without a Sleeping element the pet still gets up. It earns nothing and shows no wake-up
        // effect, but the sell lock and the sleeping flag are lifted below all the same.
        if (AnswerDocument::Node* woke = root ? root->first_node("Sleeping") : nullptr) {
            // The level is read before the experience is added, so the comparison with the
            // server's PLV further down uses the level the pet had before this answer.
            const int level = pets.getLevel(pet);
            const int exp = clampTo<int>(first_attributeVal(woke, "PUPEXP"));
            const int newLevel = clampTo<int>(first_attributeVal(woke, "PLV"));
            const int bonus = clampTo<int>(first_attributeVal(woke, "PUPBS"));
            const int health = clampTo<int>(first_attributeVal(woke, "PRT"));
            // A health of 0 in the answer means no change, and only a pet toy sets the gauge; at
            // an attraction the value is ignored.
            if (health != 0 && info->getObjType() == kTypePetToy)
                pets.SetGage_At_Type(pet, kGaugeHealth, health);
            if (exp > 0)
                pets.AddExp_and_Action(pet, exp, 0);
            if (bonus > 0)
                pets.setBonusStat(pet, pets.getBonusStat(pet) + bonus);
            // Loyalty grows by one per answer and not per level gained: a pet going from level 3
            // to 5 with a loyalty of 99 ends at 100, and further level-ups keep it there.
            if (level < newLevel) {
                // A pet of level 0 gains no loyalty from its first level.
                if (level != 0)
                    pets.setLoyal(pet, std::min(pets.getLoyal(pet) + 1, kMaxLoyal));
                pets.StartLevelUpAni(pet, false);
                pets.setLevel(pet, newLevel);
                pets.setHP_Max(pet, false);
            }
            pets.EffectPetWakeUp(pet);
            StopAnimation();
        }
        pets.setSellLock(pet, false);
        pets.setSleeping(pet, false);
        petsApi().CZQPetMgr.fnPetHpLvLog(petIndex, 0, 0);
    }
    logRecord("pet", "go_sleeping_pet");
    return true;
}

bool CSNGCatInnerObj::releasePet(engine::Node* pet)
{
    // The pet gets up only once the server has agreed; refused, it stays where it lies.
    if (!SendServerMsg_StageObj(pet, 0))
        return false;
    petsApi().CZQPet.fnReleaseFromObject(pet);
    // From here on petOfIndex finds no occupant. Clearing this before the server's answer would
    // hide the pet from the expiry exception in SendServerMsg_StageObj.
    getObjInfo()->setCropObjId(0);
    setPossibleAttr(true);
    return true;
}

// Settles a tap by the first case that fits: expired object, no pet, pet coming back, up status,
// errand, talk, favour, and last the pet menu. The cases before the favour return, so their order
// is their priority, and a case moved up takes taps from those after it.
void CSNGCatInnerObj::fnPetSofaTouch()
{
    CSNGObjectInfo* info = getObjInfo();
    const ObjData* row = getObjData();
    if (!row)
        return;
    engine::Node* pet = petOfIndex(info->getCropObjId());
    // Days become seconds in 64 bits: a MaxQueue of 30 gives 2592000, and the object expires once
    // more than that has passed since its build time. With 0 it does not expire.
    const int64_t lifetime = static_cast<int64_t>(row->getMaxQueue()) * kSecondsPerDay;
    // Signed: a sofa bought ahead of the clock has not expired.
    if (row->getMaxQueue() > 0 && server_time::elapsed(server_time::serverNow(), info->getBuildTime()) > lifetime) {
        // The occupant is asked to get up first, and the popup appears whether or not the server
        // agreed. The expiry test in SendServerMsg_StageObj does not stop this, because the pet is
        // still found under the crop id.
        if (pet)
            releasePet(pet);
        fnPetToyAndSofaDeletePopup();
        return;
    }
    auto& pets = petsApi().CZQPet;
    if (!pet) {
        hudApi().VAZPetToyStatus.fnSetShow(true, this);
        return;
    }
    if (pets.getComeBackPetSofa(pet))
        return;
    pets.IsTouchedEvent(pet);
    engine::Node* upStatus = pets.getEffUpStatus(pet);
    // On a friend's map this case is passed over even if the status is visible, and the tap goes
    // on to the errand and the cases after it.
    if (upStatus && upStatus->isVisible() && !appApi().CZQGameLayer.getisFriendMap()) {
        petcareApi().CSNGNew_PetInfo.setShow(pet);
        upStatus->setVisible(false);
        if (questsApi().CSNGCheckQuestMgr.getCheckQuest_State(kHintPetInfo) <= 1)
            questsApi().CSNGCheckQuestMgr.startTutorial(kHintPetInfo);
        return;
    }
    engine::Node* errand = pets.getEffErrand(pet);
    if (errand && errand->isVisible()) {
        // All three pieces together mean that a gauge is already up on this object, so another tap
        // must not send the errand a second time.
        if (getChildByTag(ZQSeverLodingBar::kTagFrame) && getChildByTag(ZQSeverLodingBar::kTagFill) &&
            getChildByTag(ZQSeverLodingBar::kTagCaption))
            return;
        // Errand kind 0 has no subtype of its own and is looked up as kCommonErrand; other kinds
        // serve directly as the subtype of a type 9 row.
        const int kind = pets.getErrand(pet);
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* reward = table ? table->FindObjData(9, kind == 0 ? kCommonErrand : kind) : nullptr;
        const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // The errand is finished only if its reward has room. With a capacity of 50 and 50 stored,
        // the storage counts as full and the popup for extending it opens instead. If the row or
        // the storage is missing, the test is skipped and the errand is sent.
        if (reward && storage && storage->getStorageMaxCount(reward->getInven()) <= storage->getStorageCount(reward->getInven()))
            outsideApi().CSNGPopUp_Extend.setShow_Lake(reward->getInven(), nullptr, nullptr, true);
        else
            pets.send_complete_errand_pet(pet);
        return;
    }
    if (pets.getPetTalkState(pet)) {
        pets.fnPetTalkEffectSetting(pet);
        return;
    }
    // A favour check of 2 or more carries out the favour for this pet; a lower value opens the
    // pet's menu.
    if (socialApi().CZQFavorInfoAdmin.fnFavorCheck(3, pets.getIndex(pet), nullptr, nullptr, 0) >= 2)
        socialApi().CZQFavorInfoAdmin.fnDone_favor_sys_obj(3, pet);
    else
        petcareApi().CSNGPetMenuWnd.setShow_PetMenu(true, pet, false);
}

// --- paid pet toy -------------------------------------------------------------------------

void CSNGCatInnerObj::go_pettoy_objs_with_ribbon()
{
    // Nothing changes locally here. The toy's start time is written only by the answer, so a
    // request that does not go out leaves no trace to undo.
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long long>(getObjInfo()->getObjsId()));
    cafereq::post("CSNGCatInnerObj:12255", "pettoy", "go_pettoy_objs_with_ribbon", p, this,
                  httpresponse_selector(&CSNGCatInnerObj::go_pettoy_objs_with_ribbon_FromServer),
                  "CSNGCatInnerObj::go_pettoy_objs_with_ribbon_FromServer");
}

void CSNGCatInnerObj::go_pettoy_objs_with_ribbon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        getObjInfo()->setGoAttrTime(static_cast<int32_t>(server_time::serverNow()));
        village(kVillagePetToy);
        logRecord("pettoy", "go_pettoy_objs_with_ribbon");
        return;
    }
    // succeeded() has already said no, but it does not tell a failed central check from a result
    // code. Asking passed() again makes sure that the -4 comes from an accepted answer.
    if (reply.passed() && reply.result() == -4) {
        // The toy already runs: the server's start time is taken silently.
        AnswerDocument doc;
        doc.parseFromFirstTag(reply.text());
        AnswerDocument::Node* root = doc.top();
        // An answer without a PTOY element leaves the start time as it was.
        if (AnswerDocument::Node* toy = root ? root->first_node("PTOY") : nullptr)
            getObjInfo()->setGoAttrTime(clampTo<int32_t>(first_attributeVal(toy, "CGT")));
        return;
    }
    cafereq::messageBox(0, kTextFailed);
}

// --- construction of a system object --------------------------------------------------------

void CSNGCatInnerObj::complete_system_obj()
{
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long long>(getObjInfo()->getObjsId()));
    cafereq::post("CSNGCatInnerObj:9662", "incafe_objs", "complete_system_obj", p, this,
                  httpresponse_selector(&CSNGCatInnerObj::recive_complete_system_obj),
                  "CSNGCatInnerObj::recive_complete_system_obj");
}

void CSNGCatInnerObj::recive_complete_system_obj(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A refusal changes nothing and shows nothing. The built state, the effect, the quests and the
    // log all wait for the server's success.
    if (!reply.succeeded())
        return;
    setBuildState(BuildState::Built);
    setOpacity(255);
    // The effect is placed in the parent at this object's position, so an object without a parent
    // skips it but still counts as built.
    if (engine::Node* parent = getParent())
        CZQEffectAction::GetInstance()->SetEffect_BuildComplete(parent, this, getPosition());
    getObjInfo()->setBuildCnk(1);
    const ObjData* row = getObjData();
    village(kVillageBuilt, row->getType(), row->getSubtype(), row->getSpriteframe(), 1);
    tutorial(kDemandSystemBuilt);
    outsideApi().ZQUpgradeObjectData.fnAddCreateObjInfo(row->getType());
    objectText(row);
    logRecord("incafe_objs", "complete_system_obj");
}

void CSNGCatInnerObj::complete_system_obj_with_ribbon()
{
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long long>(getObjInfo()->getObjsId()));
    cafereq::post("CSNGCatInnerObj:9756", "incafe_objs", "complete_system_obj_with_ribbon", p, this,
                  httpresponse_selector(&CSNGCatInnerObj::recive_complete_system_obj_with_ribbon),
                  "CSNGCatInnerObj::recive_complete_system_obj_with_ribbon");
}

void CSNGCatInnerObj::recive_complete_system_obj_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A refusal leaves the build time alone, so the construction keeps running on its ordinary
    // timer.
    if (!reply.succeeded())
        return;
    // Long past: the construction timer ends at its next tick and the ordinary completion follows.
    getObjInfo()->setBuildTime(kLongPast);
    objectText(getObjData());
    logRecord("incafe_objs", "complete_system_obj_with_ribbon");
}

// --- repair and unlock of system buildings --------------------------------------------------

int CSNGCatInnerObj::getSystemKind() const
{
    // The kind is the number the unlock requests send and the case setPlayerTimer picks; -1 means
    // that the object is no system building. Type 56 gives kind 6 whatever its subtype, while type
    // 42 is split by subtype: 2 gives 0, 16 gives 8. Kind 3 is not returned, and a new kind needs
    // its case in setPlayerTimer as well.
    const ObjData* row = getObjData();
    if (!row)
        return -1;
    if (row->getType() == kTypeSecretGarden)
        return kSecretGardenKind;
    if (row->getType() != kTypeSystemBuilding)
        return -1;
    switch (row->getSubtype()) {
    case 2: return 0;
    case 7: return 1;
    case 5: return 2;
    case 3: return 4;
    case 6: return 5;
    case 13: return 7;
    case 16: return 8;
    default: return -1;
    }
}

double CSNGCatInnerObj::repairSeconds() const
{
    // The markers 0 and 1 are no times. Measured as start times they would look like a repair
    // begun long ago, so both answer 0.
    const uint32_t start = getObjInfo()->getBuildTime();
    if (start == kNeedsRepair || start == kWorks || !getObjData())
        return 0;
    const int64_t since = server_time::elapsed(server_time::serverNow(), start);
    // Held at both ends: a start slightly ahead of the clock counts as 0, and 5000 seconds into a
    // build time of 3600 count as 3600. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    return static_cast<double>(std::clamp<int64_t>(since, 0, std::max(getObjData()->getBuildTime(), 0)));
}

void CSNGCatInnerObj::StartRepair()
{
    // The guide arrow goes with the tap itself, even when nothing is sent afterwards.
    if (engine::Node* arrow = getChildByTag(kTagGuideArrow))
        arrow->removeFromParentAndCleanup(true);
    const ObjData* row = getObjData();
    const int kind = getSystemKind();
    if (!row || kind < 0)
        return;
    const uint32_t buildTime = getObjInfo()->getBuildTime();
    // A working building and a repair still running have nothing to send.
    int step = kStepNone;
    // The step follows from the record alone: a build time of 0 asks for the start, and a real
    // start time whose construction is over asks for the finish.
    if (buildTime == kNeedsRepair)
        step = kStepStart;
    else if (buildTime != kWorks && !isUnderConstruction())
        step = kStepFinish;
    if (step == kStepNone)
        return;
    if (step == kStepStart) {
        // Only the start is checked against the player's gold; the finish goes out without a
        // price. With 900 gold against a price of 1000 the controller is called with that price
        // and nothing is sent. The gold is only compared here, not deducted.
        const int price = std::max(row->getGold(), 0);
        const UserData* record = cafereq::playerRecord();
        if (!record || static_cast<int64_t>(record->getGold()) < price) {
            if (CZQWndControler* controller = CZQWndControler::sharedUIController())
                controller->fnCheckCashGold(19, price);
            return;
        }
    }
    RequestParams p(cafereq::playerCafeId());
    p.add(kind).add(step).add(row->getType()).add(row->getSubtype()).add(row->getSpriteframe()).add(0);
    const char* trace = row->getType() == kTypeSystemBuilding ? "CSNGCatInnerObj:10663" : "CSNGCatInnerObj:10791";
    // The step is remembered only once the request is on its way. recive_StartReair does not read
    // it from the answer, so it depends on this field to tell a start from a finish.
    if (cafereq::post(trace, "cafe", "unlock_cafe_system", p, this, httpresponse_selector(&CSNGCatInnerObj::recive_StartReair),
                      "CSNGCatInnerObj::recive_StartReair"))
        m_repairStep = step;
}

void CSNGCatInnerObj::recive_StartReair(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Taken and cleared before the result is looked at, so a failed answer leaves no step behind
    // for a later one.
    const int step = m_repairStep;
    m_repairStep = kStepNone;
    const ObjData* row = getObjData();
    if (reply.succeeded()) {
        // The player's timer starts only once the server has taken the repair.
        UserData* record = cafereq::playerRecord();
        // Only a start writes the player's timer. After a finish the step is 2 and the timer stays
        // as it is.
        if (step == kStepStart && record)
            setPlayerTimer(*record, getSystemKind(), server_time::serverNow());
        // Follows the timer on purpose, since it reads the bus time that the start step may just
        // have overwritten.
        busStopRepaired(row);
        village(kVillageRepair);
        logRecord("cafe", "unlock_cafe_system", repairDetail(row));
        setRepair_Effect(true);
    } else {
        cafereq::messageBox(0, kTextFailed);
    }
    // The tutorial is checked after a failure as well as after a success.
    tutorial(kDemandRepair);
}

void CSNGCatInnerObj::unlock_cafe_system_with_ribbon()
{
    const ObjData* row = getObjData();
    const int kind = getSystemKind();
    // A building that still waits for its repair, or one that already works, has no running time
    // to shorten, so only a repair in progress goes on.
    if (!row || kind < 0 || !isUnderConstruction())
        return;
    // A build time of 3600 with 3000 seconds gone leaves 600, and getFacility_NeedCount turns
    // those into the price. With less than one whole second left, there is nothing to pay for and
    // nothing is sent.
    const int remaining = static_cast<int>(row->getBuildTime() - repairSeconds());
    if (remaining < 1)
        return;
    const int price = std::max(CZQObjectTables::getObjTables()->getFacility_NeedCount(static_cast<unsigned>(remaining)), 0);
    const UserData* record = cafereq::playerRecord();
    // The price is compared with the player's time coupons, not with gold as in StartRepair. Too
    // few of them, or no player record, ends the request here.
    if (!record || record->getTimeCoupon() < price) {
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->fnCheckCashGold(72, price);
        return;
    }
    RequestParams p(cafereq::playerCafeId());
    p.add(kind).add(row->getType()).add(row->getSubtype()).add(row->getSpriteframe());
    cafereq::post("CSNGCatInnerObj:10954", "cafe", "unlock_cafe_system_with_ribbon", p, this,
                  httpresponse_selector(&CSNGCatInnerObj::recive_unlock_cafe_system_with_ribbon),
                  "CSNGCatInnerObj::recive_unlock_cafe_system_with_ribbon");
}

void CSNGCatInnerObj::recive_unlock_cafe_system_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const ObjData* row = getObjData();
    if (reply.succeeded()) {
        const UserData* record = cafereq::playerRecord();
        // Tests the same condition as busStopRepaired, but here the view also moves to the bus
        // stop once its orders are being loaded.
        if (row && row->getSubtype() == 2 && record && record->getBusTime() == kWorks) {
            tradeApi().CSNGTouristBusWnd.get_bus_order(true, false);
            if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
                view->MapMoveAction_Focus(kBusStopFocus, nullptr);
        }
        logRecord("cafe", "unlock_cafe_system_with_ribbon", repairDetail(row));
    }
    setRepair_Effect(false);
}

// --- map expansion ------------------------------------------------------------------------

void CSNGCatInnerObj::complete_expand_cafe_map()
{
    // A refused request leaves the site free for the next tap.
    if (!cafereq::post("CSNGCatInnerObj:11630", "cafe", "complete_expand_cafe_map", RequestParams(cafereq::playerCafeId()),
                       this, httpresponse_selector(&CSNGCatInnerObj::CB_complete_expand_cafe_map),
                       "CSNGCatInnerObj::CB_complete_expand_cafe_map"))
        setCompleteExpandCafeMapLock(false);
}

void CSNGCatInnerObj::CB_complete_expand_cafe_map(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // The lock is lifted before the result is tested, so a refused expansion can be tapped again.
    setCompleteExpandCafeMapLock(false);
    if (!reply.succeeded())
        return;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // The limits for tables, 0, and chairs, 1, are read before the map is marked as expanded and
    // once more afterwards. Moved below that step, both readings would agree and no unlock would
    // be noticed.
    const int tables0 = tables->getCafeExpend_MaxCount(0, 0);
    const int chairs0 = tables->getCafeExpend_MaxCount(0, 1);
    if (const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
        if (CSNGBaseMapLayer* layer = map->getMapLayer(0))
            if (CBaseMapInfo* info = layer->getMapInfo())
                info->setisExpand(1);
    appApi().CZQGameLayer.fnExpentComplateEffect();
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->OutObject_controller(true);
    logRecord("cafe", "complete_expand_cafe_map");

    const int tables1 = tables->getCafeExpend_MaxCount(0, 0);
    const int chairs1 = tables->getCafeExpend_MaxCount(0, 1);
    const CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    // Counts kinds, not pieces: if the table limit goes from 8 to 10 while the chair limit stays,
    // this ends at 1.
    int unlocked = 0;
    // The expansion's own list: the level-up popup's entries stay as they are.
    std::vector<engine::RefPtr<engine::Ref>> unlocks;
    if (chairs1 > chairs0) {
        hudApi().CSNGCongratulationWnd_LevelUp.addUnlockListObj(data ? data->FindObjData(kTypeChair, 1, 0) : nullptr,
                                                                unlocks);
        ++unlocked;
    }
    if (tables1 > tables0) {
        hudApi().CSNGCongratulationWnd_LevelUp.addUnlockListObj(data ? data->FindObjData(kTypeTable, 1, 1) : nullptr,
                                                                unlocks);
        ++unlocked;
    }
    if (unlocked > 0) {
        if (engine::Node* badge = hudApi().CZQHudInfoLayer.getShopNewBtn())
            badge->setVisible(true);
        // Adds to the number the badge already shows, so 3 on display and 2 unlocked kinds give 5.
        if (CZQLabelTTFWnd* count = hudApi().CZQHudInfoLayer.getShopNewBtnCount())
            count->setInt(count->getSignInt() + unlocked);
    }
    village(kVillageExpansion);
}

void CSNGCatInnerObj::complete_expand_cafe_map_with_ribbon()
{
    cafereq::post("CSNGCatInnerObj:9703", "cafe", "complete_expand_cafe_map_with_ribbon",
                  RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGCatInnerObj::fnCB_complete_expand_cafe_map_with_ribbon),
                  "CSNGCatInnerObj::fnCB_complete_expand_cafe_map_with_ribbon");
}

void CSNGCatInnerObj::fnCB_complete_expand_cafe_map_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    logRecord("cafe", "complete_expand_cafe_map_with_ribbon");
    // The map is not marked as expanded here. The answer only sets the countdown to 1 and hides
    // the build gauge; the expansion itself is recorded in CB_complete_expand_cafe_map.
    appApi().CZQGameLayer.setCountDownExpentTime(1);
    hudApi().CSNGBuildGageWnd.ShowBuildGage(nullptr, std::string(), false);
}

// --- links ----------------------------------------------------------------------------------

void installServerLinks(CafeApi& api)
{
    // Callers hold plain nodes, so each link casts first, and a null or a node of another class
    // does nothing. The two order links lead to startOrderClear and not to the methods of the same
    // name, so that the gauge runs before the request goes out.
    auto& objects = api.CSNGCatInnerObj;
    objects.ServerPostOrderComplet.link([](engine::Node* node, int gaugeKind) {
        if (auto* machine = dynamic_cast<CSNGCatInnerObj*>(node))
            machine->startOrderClear(gaugeKind, true);
    });
    objects.ServerPostOrderCancel.link([](engine::Node* node, int gaugeKind) {
        if (auto* machine = dynamic_cast<CSNGCatInnerObj*>(node))
            machine->startOrderClear(gaugeKind, false);
    });
    // This link goes straight to the request and starts no gauge of its own, unlike the two order
    // links above.
    objects.ServerPostClearTrash.link([](engine::Node* node) {
        if (auto* object = dynamic_cast<CSNGCatInnerObj*>(node))
            object->ServerPostClearTrash();
    });
    objects.StartRepair.link([](engine::Node* node) {
        if (auto* object = dynamic_cast<CSNGCatInnerObj*>(node))
            object->StartRepair();
    });
    objects.unlock_cafe_system_with_ribbon.link([](engine::Node* node) {
        if (auto* object = dynamic_cast<CSNGCatInnerObj*>(node))
            object->unlock_cafe_system_with_ribbon();
    });
    objects.describeRepairObject.link([](engine::Node* node, RepairObjectInfo& out) {
        const auto* object = dynamic_cast<const CSNGCatInnerObj*>(node);
        const ObjData* row = object ? object->getObjData() : nullptr;
        // On false the caller's struct has not been touched, so its fields must not be read as a
        // description of this object.
        if (!row || object->getSystemKind() < 0)
            return false;
        const uint32_t buildTime = object->getObjInfo()->getBuildTime();
        // The window's states: 0 needs a repair, 1 a repair runs, 2 the building works.
        out.state = buildTime == kNeedsRepair ? 0 : buildTime == kWorks ? 2 : 1;
        // State 1 also covers a repair whose time is up but whose finish has not been sent yet.
        // This flag tells the two apart, being true only while the construction still runs.
        out.repairing = object->isUnderConstruction();
        const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        out.name = buffs ? buffs->setWndLBGtype(0, row->getType(), row->getSubtype(), row->getSpriteframe(), true)
                         : std::string();
        out.titleName = out.name;
        // Uses the same floor of 0 as StartRepair, so the price described here is the one checked
        // against the player's gold.
        out.gold = std::max(row->getGold(), 0);
        out.buildTime = row->getBuildTime();
        out.elapsed = object->repairSeconds();
        return true;
    });
}
