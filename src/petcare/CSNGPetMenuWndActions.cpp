// What each control of the pet menu does once its tap passed the gating, with the four server
// commands the menu sends itself. Requests hold the pet they are about; only Result 1 changes it,
// and an answer for a pet that left the shown cafe touches nothing.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CWellRandom.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/platform/AlertBox.h"
#include "events/EventsApi.h"
#include "guests/CZQGuestMgr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "pets/PetsApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kPet = "pet";
constexpr const char* kFeedCommand = "feed_pet";
constexpr const char* kFeedGate = "CSNGPetMenuWnd:2159";
constexpr const char* kErrandCommand = "go_errand_pet";
constexpr const char* kErrandGate = "CSNGPetMenuWnd:2281";
constexpr const char* kErrandNowCommand = "go_errand_pet_with_ribbon";
constexpr const char* kCooldownCommand = "play_pet_with_ribbon";
constexpr const char* kCooldownGate = "CSNGPetMenuWnd:2455";

constexpr int kGoodsType = 9;
constexpr int kOneUnit = 1;
constexpr int kShortageForTarget = 2;
constexpr int kTimeCoupons = 72;    // the currency of the wait-ending actions
constexpr int kChargeCoupons = 7;   // the charge prompt's coupon kind

// Quest demands, daily missions, monthly counters and village kinds the answers report.
constexpr int kDemandFeed = 10;
constexpr int kDemandErrand = 9;
constexpr int kDailyErrand = 9;
constexpr int kMonthErrand = 5;
constexpr int kMonthType2Errand = 6;
constexpr int kPointsErrand = 2;
constexpr int kVillageFeed = 14;
constexpr int kVillageFeedKind = 58;
constexpr int kVillageErrand = 16;
constexpr int kVillageErrandKind = 60;

// The pet state machine: standby, and the run to a guest an errand starts with.
constexpr uint16_t kStandby = 0;
constexpr uint16_t kErrandRun = 6;

// A pet leaves its sofa before it goes: the errand is sent once it has stood up.
constexpr float kSofaLeaveSeconds = 0.5f;
// sofa() subtracts this from the pet's y, so a pet seated at y 300 lands at y 240.
constexpr float kSofaDrop = 60;
constexpr float kShadowLift = 30;
constexpr int kSofaNextErrand = 2;

// The walk needs this much HP; the cute order this much less the best friend's title bonus.
constexpr int kWalkHp = 10;
constexpr int kCuteHp = 10;
constexpr int kWalkKind = 0;
// walk() passes this kind in place of kWalkKind while the tutorial quest is kTutorialWalkQuest,
// and skips the HP check with it.
constexpr int kTutorialWalkKind = 99;
constexpr int kTutorialWalkQuest = 40;
constexpr int kLackHpText = 0;
constexpr int kTitleHpBuff = 2;

// The coupon end of the errand wait puts its start this many waits in the past.
constexpr int64_t kErrandNowWaits = 1000;

// The recovery popup's item, the garden's and the salon's rows.
constexpr int kRecoveryType = 9;
constexpr int kRecoverySubtype = 35;
constexpr int kGardenOpen = 1;
constexpr int kTextGardenTitle = 2971;
constexpr int kTextGardenNoPet = 149;
constexpr int kTextSofaTitle = 11409;
constexpr int kTextSofaOffer = 12198;
// The sofa the offer points at in the shop: the photo zone (73, 3, 0).
constexpr int kTypePhotoZone = 73;
constexpr int kOfferedSofa = 3;

// The error text rises this far in this time.
constexpr float kErrorRise = 90;
constexpr float kErrorSeconds = 3.0f;

// screenOf() falls back to this point when there is no pet to take a position from.
constexpr float kScreenCentreX = 400;
constexpr float kScreenCentreY = 240;

UserData* record() { return cafereq::playerRecord(); }
// Zero counts as no tutorial quest running: the errand answer tests for any other value, while
// walk() looks for one particular quest.
int tutorialQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0); }

// Null while the shared object table is not loaded, so callers test the result before using it as
// food.
ObjData* goods(int index)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(kGoodsType, index) : nullptr;
}

// The skin's row wins over the pet's own, so a pet wearing a skin eats the food its skin names.
// The result is null when the pet has neither row.
PetData* skinOf(const CZQPet* pet) { return pet->getSkinPetData() ? pet->getSkinPetData() : pet->getPetData(); }

// Reads the pet's own row, not its skin's, and gives 0 for a null pet or a missing row. The title
// discount below goes by the skin instead.
int subSpecies(const CZQPet* pet)
{
    const PetData* kind = pet ? pet->getPetData() : nullptr;
    return kind ? kind->getSubSpecies() : 0;
}

// The object the pet sits on, looked up by the id in its pet record. An id of 0 means it sits on
// nothing, which is the value sofa() writes when it lifts the pet off. Only the layer that
// cafe_layers::shown(0) returns is searched.
CSNGCatInnerObj* stageObject(const CZQPet* pet)
{
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    return info && layer && info->getStageObjId() > 0 ? layer->getInnerObj_atId(info->getStageObjId()) : nullptr;
}

// Two kinds of row count as a sofa: any of type 73, and a type 2 row whose charge time is 0. A
// type 2 row with charge time 30 is therefore no sofa, and neither is a null object.
bool isSofa(const CSNGCatInnerObj* object)
{
    const ObjData* row = object ? object->getObjData() : nullptr;
    return row && (row->getType() == 73 || (row->getType() == 2 && row->getChargeTime() == 0));
}

engine::Point screenOf(const CZQPet* pet)
{
    if (!pet)
        return {kScreenCentreX, kScreenCentreY};
    // The pet's position is relative to its parent, so the parent converts it to world space.
    // Without a parent the position is taken as it is.
    const engine::Node* parent = pet->getParent();
    return parent ? parent->convertToWorldSpace(pet->getPosition()) : pet->getPosition();
}

// Null covers three cases alike: a failed answer, text that does not parse, and a document without
// the named node. Callers that must tell a failure from a missing node also ask reply.succeeded().
// The caller supplies doc and keeps it alive while it reads the returned node.
AnswerDocument::Node* answerNode(const CurlAnswer& reply, AnswerDocument& doc, const char* name)
{
    AnswerDocument::Node* root = reply.succeeded() && doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    return root ? root->first_node(name) : nullptr;
}

// The HP the best friend's cafe title takes off the cute order, for the pet's skin sub-species.
int titleHpDiscount(const CZQPet* pet)
{
    // Takes the skin's row alone, with no fallback to the pet's own as in skinOf(), so a pet
    // without skin data gets no discount.
    const PetData* skin = pet->getSkinPetData();
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* player = user ? user->getUserData() : nullptr;
    const CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    if (!skin || !player || !friends || !titles)
        return 0;
    const int title = friends->getFriendTitle_At_CafeId(static_cast<int32_t>(player->getBFCafeID()));
    return titles->fnGetPetTitleIndex_for_BuffCount(title, skin->getSubSpecies(), kTitleHpBuff);
}

// Starts the parameter list shared by the menu's commands: the player's cafe id, then the pet's
// index. Callers append their own values after these, so the order matters. The pet must have its
// PetInfo, which callers check first.
RequestParams petParams(const CZQPet& pet) { return RequestParams(cafereq::playerCafeId()).add(pet.getPetInfo()->getIndex()); }

} // namespace

// Reads a price back from the text of its label, so the label must hold plain digits: "12" gives
// 12. A missing label or text that does not start with a number gives 0.
int CSNGPetMenuWnd::priceIn(int index)
{
    CZQLabelTTFWnd* l = label(index);
    return l ? std::atoi(l->getString().c_str()) : 0;
}

// --- feed: pet/feed_pet ---------------------------------------------------------------------

void CSNGPetMenuWnd::feed()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet)
        return;
    const PetData* skin = skinOf(pet);
    // A feed index of 0 means this pet has no food, so there is nothing to ask the server for.
    if (!skin || skin->getFeed() == 0) {
        closeMenu();
        return;
    }
    ObjData* food = goods(skin->getFeed());
    const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // With one unit in storage the request goes out and the menu stays open until
    // recive_feed_pet() closes it. Otherwise the controller's shortage check takes over and the
    // menu closes at once.
    if (food && storage && storage->getStorage_Obj_Count(food) >= kOneUnit) {
        send_feed_pet();
        return;
    }
    uiApi().CZQWndControler.CheckLake_At_OneObj(pet, food, kOneUnit, kShortageForTarget);
    closeMenu();
}

void CSNGPetMenuWnd::send_feed_pet()
{
    CZQPet* pet = m_selectPet.get();
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    RequestParams p = petParams(*pet);
    p.add(static_cast<int>(info->getMapPos().x)).add(static_cast<int>(info->getMapPos().y)).add(info->getKind());
    // The pet is remembered only when the request was accepted, so a refused second tap does not
    // disturb the pet of a request still in flight.
    if (cafereq::post(kFeedGate, kPet, kFeedCommand, p, this, httpresponse_selector(&CSNGPetMenuWnd::recive_feed_pet),
                      kFeedCommand))
        m_feedAsked = pet;
}

void CSNGPetMenuWnd::recive_feed_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Moving the pet out empties the member whatever the answer says, and the local reference
    // keeps the pet alive after closeMenu() below.
    const engine::RefPtr<CZQPet> asked = std::move(m_feedAsked);
    const CurlAnswer reply(response);
    AnswerDocument doc;
    AnswerDocument::Node* node = answerNode(reply, doc, "Feed");
    if (reply.succeeded() && asked && onShownCafe(asked.get())) {
        PetInfo* info = asked->getPetInfo();
        // A successful answer without a Feed node leaves time and state as they are, but the
        // feeding still counts: food, quests and animation follow regardless.
        if (node) {
            info->setErrandTime(attributeAs<uint32_t>(node, "utime"));
            info->setPetState(static_cast<uint8_t>(attributeAs<int>(node, "State") & 0xff));
        }
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandFeed);
        closeMenu();
        // The food leaves the local storage only here, after the server accepted the feeding, so a
        // failed request costs nothing on the client.
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
            if (ObjData* food = goods(skinOf(asked.get())->getFeed()))
                storage->SubStorage_Obj(food, kOneUnit);
        asked->StartFoodAnimation();
        CZQOrvaneLog::instance().SendLog("pet", "feed_pet", "");
        if (CZQPetMgr* pets = CZQPetMgr::shown())
            pets->fnAllPetsErrandTimeCompleted();
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageFeed, 0, 0, 0, 0, 0, 0, 0);
        // The second report carries the pet's sub-species, for quests that ask for a particular
        // kind; the first counts any feeding.
        if (asked->getPetData())
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageFeedKind, subSpecies(asked.get()), 0, 0, 0, 0, 0, 0);
    }
    // Reached on failure too, so a refused feeding also ends with the menu closed. After a success
    // the menu is normally hidden already and is not closed twice.
    if (isVisible())
        closeMenu();
}

// --- errand: pet/go_errand_pet ----------------------------------------------------------------

void CSNGPetMenuWnd::errand()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet)
        return;
    // A seated pet stays in m_selectPet while it stands up; CBPetSofaAction() hands it over to
    // m_errandPet afterwards.
    if (isSofa(stageObject(pet))) {
        m_sofaNextAction = kSofaNextErrand;
        fnPetSofaActionPlay();
        return;
    }
    // The pet changes from m_selectPet to m_errandPet before the request, because go_errand_pet()
    // reads only m_errandPet. A refusal at the gate moves it back.
    m_errandPet = pet;
    m_selectPet = nullptr;
    go_errand_pet();
}

void CSNGPetMenuWnd::fnPetSofaActionPlay()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet || !pet->fnPetSofaActionPlay(true))
        return;
    // The delay runs as an action on the menu itself, and its end calls CBPetSofaAction(), which
    // reads m_sofaNextAction to learn what to do next.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSofaLeaveSeconds),
                                       engine::CallFunc::create(this, engine::callfunc_selector(&CSNGPetMenuWnd::CBPetSofaAction))));
}

void CSNGPetMenuWnd::CBPetSofaAction()
{
    // The pending action is cleared before anything else, so it runs at most once. If no pet is
    // selected any more when the delay ends, no errand is sent.
    const int next = m_sofaNextAction;
    m_sofaNextAction = 0;
    if (next != kSofaNextErrand || !m_selectPet)
        return;
    m_errandPet = std::move(m_selectPet);
    go_errand_pet();
}

void CSNGPetMenuWnd::go_errand_pet()
{
    // Expects the caller to have put the pet into m_errandPet; without a pet or its record the
    // menu just closes.
    CZQPet* pet = m_errandPet.get();
    if (!pet || !pet->getPetInfo()) {
        closeMenu();
        return;
    }
    if (!cafereq::post(kErrandGate, kPet, kErrandCommand, petParams(*pet), this,
                       httpresponse_selector(&CSNGPetMenuWnd::recive_go_errand_pet), kErrandCommand)) {
        // Refused at the gate: the pet goes back to the menu, which stays open.
        m_selectPet = std::move(m_errandPet);
    }
}

void CSNGPetMenuWnd::recive_go_errand_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A pet that left the shown cafe while its errand was asked is never touched.
    CZQPet* pet = m_errandPet && onShownCafe(m_errandPet.get()) ? m_errandPet.get() : nullptr;
    // On failure the pet returns to standby, if it is still in the shown cafe, and its record
    // keeps its state.
    if (!reply.succeeded()) {
        if (pet && pet->getStateMachine())
            pet->getStateMachine()->changeState(kStandby);
        m_errandPet = nullptr;
        closeMenu();
        return;
    }
    // Only the changes to the pet itself depend on it still being here. The mission and quest
    // counters below run either way, because the server has accepted the errand.
    if (pet) {
        // A pet on an errand cannot be sold; sofa() releases the same lock when it lifts a pet
        // off.
        pet->setSellLock(true);
        pet->getPetInfo()->setPetState(kOnErrand);
        // During a tutorial quest the errand effect window plays in place of the usual run to a
        // guest.
        if (tutorialQuest() != 0)
            petcareApi().VAZPetErrandEffectWnd.fnErrandEffectShow(true, pet);
        else if (pet->getStateMachine())
            pet->getStateMachine()->changeState(kErrandRun);
    }
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyErrand, 1);
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandErrand);
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthErrand, 1, 0, 0, 0, 0, 0);
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthType2Errand, 1, 0);
    AnswerDocument doc;
    std::string detail;
    const int kind = pet && pet->getPetInfo() ? pet->getPetInfo()->getKind() : 0;
    if (AnswerDocument::Node* me = answerNode(reply, doc, "ME")) {
        const int points = attributeAs<int>(me, "P");
        // The points appear from the pet's place on screen, or from the screen centre when the pet
        // has left.
        eventsApi().CZQMonthEventAdmin.fnPointFromAction(kPointsErrand, screenOf(pet), points, 0, false);
        // With 5 points and kind 12 the log detail is "MP:5; PK:12"; without a pet it is "MP:5;".
        // An answer that has no ME node logs only "PK:12".
        detail = pet ? "MP:" + std::to_string(points) + "; PK:" + std::to_string(kind) : "MP:" + std::to_string(points) + ";";
    } else if (pet && pet->getPetData()) {
        detail = "PK:" + std::to_string(kind);
    }
    CZQOrvaneLog::instance().SendLog("pet", "go_errand_pet", detail);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageErrand, 0, 0, 0, 0, 0, 0, 0);
    if (pet)
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageErrandKind, subSpecies(pet), 0, 0, 0, 0, 0, 0);
    closeMenu();
}

// --- the waits ended for time coupons ----------------------------------------------------------

void CSNGPetMenuWnd::endWaitForCoupons(int priceControl, engine::SEL_CallFuncND confirm)
{
    // The price shown on the label is used for the balance check and the prompt only; the commands
    // sent after confirmation do not carry it.
    const int price = priceIn(priceControl);
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (!c || !c->fnCheckCashGold(kTimeCoupons, price))
        return;
    // Nothing is sent to the server here: the charge prompt receives the confirm callback, one of
    // the three TimeReset methods below.
    shopApi().VAZCharge.fnChargeShow(true, kChargeCoupons, price, this, confirm, nullptr);
}

void CSNGPetMenuWnd::fnErrandPetTimeReset(engine::Node*, void*) { go_errand_pet_with_ribbon(); }
void CSNGPetMenuWnd::fnWalkingPetTimeReset(engine::Node*, void*) { fnplay_pet_with_ribbon(0); }
void CSNGPetMenuWnd::fnPlayPetTimeReset(engine::Node*, void*) { fnplay_pet_with_ribbon(1); }

// pet/go_errand_pet_with_ribbon, on the blocking road.
void CSNGPetMenuWnd::go_errand_pet_with_ribbon()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet || !pet->getPetInfo())
        return;
    CurlApi api;
    // This call blocks until the answer is in, so the selected pet can be used directly afterwards
    // and no member has to hold it, unlike in the other commands.
    const bool sent = api.easyCmdCurlByPost(kPet, kErrandNowCommand, petParams(*pet).text(), false);
    if (!sent || api.getResult() != 1) {
        engine::AlertBox::show("Error go_errand_pet_with_ribbon.php", "Error");
        return;
    }
    PetInfo* info = pet->getPetInfo();
    const PetData* kind = pet->getPetData();
    // With a charge time of 60 this is 60000, so an errand time of 1700000000 becomes 1699940000
    // and the wait counts as long over. Without pet data it is 0 and the time stays unchanged.
    const int64_t back = kErrandNowWaits * (kind ? kind->getChargeTime() : 0);
    // The subtraction is done in signed 64 bits and stopped at 0, because the field is unsigned
    // 32-bit: 100 minus 60000 would otherwise wrap to a huge time far ahead.
    info->setErrandTime(static_cast<uint32_t>(std::max<int64_t>(0, static_cast<int64_t>(info->getErrandTime()) - back)));
    CZQOrvaneLog::instance().SendLog("pet", "go_errand_pet_with_ribbon", "");
}

// pet/play_pet_with_ribbon: kind 0 ends the walk cooldown, 1 the play cooldown.
void CSNGPetMenuWnd::fnplay_pet_with_ribbon(int kind)
{
    CZQPet* pet = m_selectPet.get();
    if (!pet || !pet->getPetInfo())
        return;
    RequestParams p = petParams(*pet);
    p.add(kind);
    if (cafereq::post(kCooldownGate, kPet, kCooldownCommand, p, this,
                      httpresponse_selector(&CSNGPetMenuWnd::CBplay_pet_with_ribbon), kCooldownCommand)) {
        // Set only after an accepted post; the answer moves the pet out again.
        m_cooldownAsked = pet;
        m_cooldownKind = kind;
    }
}

void CSNGPetMenuWnd::CBplay_pet_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const engine::RefPtr<CZQPet> asked = std::move(m_cooldownAsked);
    const CurlAnswer reply(response);
    AnswerDocument doc;
    AnswerDocument::Node* node = answerNode(reply, doc, "PlayPet");
    if (!reply.succeeded() || !asked || !onShownCafe(asked.get()))
        return;
    if (node) {
        // The cooldown is reckoned from the server's timestamp on the document's top node, not
        // from the device clock.
        const int64_t stamp = attributeAs<int64_t>(doc.top(), "timestamp");
        const CZQPetMgr* pets = CZQPetMgr::shown();
        const tagPETPLAYTIME periods = pets ? pets->getfnPetPlayTime() : tagPETPLAYTIME{};
        const int cmd = attributeAs<int>(node, "CMD");
        PetInfo* info = asked->getPetInfo();
        // The start is put one more than a full period back: with stamp 1000000 and period 3600 it
        // becomes 996399, so 3601 have passed and the cooldown is over. CMD in the answer chooses
        // walk (0) or play (1); another value changes neither.
        if (cmd == 0)
            info->setWT(static_cast<int32_t>(stamp - periods.WT - 1));
        else if (cmd == 1)
            info->setPT(static_cast<int32_t>(stamp - periods.PT - 1));
    }
    CZQOrvaneLog::instance().SendLog("pet", "play_pet_with_ribbon", "");
}

// --- play, walk, cute, heal, care, info ---------------------------------------------------------

void CSNGPetMenuWnd::play()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet) {
        closeMenu();
        return;
    }
    // For a welcome NPC the tap does nothing and the menu stays open; walk() does the same.
    if (pet->getWelcomNPC())
        return;
    // The two lowest random bits give 0 to 3, so the play kind runs evenly from 1 to 4; bits 10,
    // for example, give kind 3.
    const int kind = static_cast<int>(CWellRandom::getInstance()->WELLRNG512a() & 3u) + 1;
    petcareApi().VAZPetWithPlay.fnShow(true, kind, pet);
    // keepState is true because the play window has just taken the pet over, and closing the menu
    // must not change its state machine.
    setShow_PetMenu(false, nullptr, true);
}

void CSNGPetMenuWnd::walk()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet) {
        closeMenu();
        return;
    }
    if (pet->getWelcomNPC())
        return;
    // The tutorial walk comes before the HP check, so a tired pet cannot block the quest.
    if (tutorialQuest() == kTutorialWalkQuest) {
        setShow_PetMenu(false, nullptr, true);
        petcareApi().VAZPetWithPlay.fnShow(true, kTutorialWalkKind, pet);
        return;
    }
    // The limit is inclusive: a pet with 10 HP walks, one with 9 gets the lack of HP prompt.
    if (pet->getPetInfo()->getHP_Current() >= kWalkHp) {
        setShow_PetMenu(false, nullptr, true);
        petcareApi().VAZPetWithPlay.fnShow(true, kWalkKind, pet);
        return;
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnLackPetHP(kLackHpText, pet);
    closeMenu();
}

void CSNGPetMenuWnd::cute()
{
    CZQPet* pet = m_selectPet.get();
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!pet || !guests) {
        closeMenu();
        return;
    }
    // Zero or less means no guest can take the order now; the error text then rises and the menu
    // stays open.
    const int guest = guests->findGuest_AbleVipMatchGuest();
    if (guest <= 0) {
        fnErrerMentAction();
        return;
    }
    const int order = guests->getGoCutePetOrderNumber(guest, pet->getPetInfo()->getIndex());
    const int discount = titleHpDiscount(pet);
    // The title discount lowers the HP needed: with a discount of 3 a pet needs 7, so 7 passes and
    // 6 brings up the lack of HP prompt.
    if (pet->getPetInfo()->getHP_Current() < kCuteHp - discount) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnLackPetHP(kLackHpText, pet);
        closeMenu();
        return;
    }
    petcareApi().CSNGSpecialResultWnd.setShow_SpecialResultWnd(true, guest, pet, order);
    closeMenu();
}

void CSNGPetMenuWnd::heal()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet) {
        closeMenu();
        return;
    }
    petcareApi().VAZPopupRecovery.fnSetShow_RecoveryPet(true, kRecoveryType, kRecoverySubtype, pet, true, 0, false);
    closeMenu();
}

void CSNGPetMenuWnd::babyCare()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet)
        return;
    petcareApi().CZQWndControler.setShow_PetBabyCareWnd(pet, false, false);
    closeMenu();
}

// The pet info window: the one place the menu opens it from.
void CSNGPetMenuWnd::showInfo()
{
    if (CZQPet* pet = m_selectPet.get())
        petcareApi().CSNGNew_PetInfo.setShow(pet);
    closeMenu();
}

void CSNGPetMenuWnd::garden()
{
    CZQPet* pet = m_selectPet.get();
    const UserData* player = record();
    // With the garden open the pet is used as its pass; otherwise the menu closes and the view
    // moves to the garden.
    if (player && player->getSecretGardenTime() == kGardenOpen) {
        const PetData* kind = pet ? pet->getPetData() : nullptr;
        // Only a pet with both a sub-species and a rarity other than 0 serves as a pass. For the
        // rest a message appears and the menu stays open, so the player can still use its other
        // buttons.
        if (!kind || kind->getSubSpecies() == 0 || kind->getRare() == 0) {
            cafereq::messageBox(kTextGardenTitle, kTextGardenNoPet);
            return;
        }
        auto& entry = petcareApi().CSNGSecretGardenEnterWnd;
        entry.setShow(false);
        entry.setFreePassPet(pet);
        petcareApi().CSNGSecretGardenEnterWnd.SendServer_get_secret_garden_info(false, false);
        closeMenu();
        return;
    }
    closeMenu();
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->Moving_Garden();
}

void CSNGPetMenuWnd::sofa()
{
    CZQPet* pet = m_selectPet.get();
    if (!pet) {
        closeMenu();
        return;
    }
    // Frame 1 marks a pet that sits on no object, so the tap offers a sofa from the shop instead
    // of lifting the pet off.
    if (frameOf(kSofa) == 1) {
        CZQWndControler::messageBox(kTextSofaTitle, kTextSofaOffer, this,
                                    engine::callfuncND_selector(&CSNGPetMenuWnd::fnGoBuyPetSofa), MSGBOX_YESNO);
        return;
    }
    // The object must be fetched before the stage id is cleared below, because the lookup goes
    // through that id. A pet on an object that is not a sofa is left where it is.
    CSNGCatInnerObj* object = stageObject(pet);
    if (!isSofa(object))
        return;
    // Lifted off: down from the seat onto its tile, its shadow under it, sorted at its tile again.
    PetInfo* info = pet->getPetInfo();
    pet->setPosition(pet->getPositionX(), pet->getPositionY() - kSofaDrop);
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (CZQBaseSprite* shadow = pet->getShadow(); shadow && view) {
        const engine::Point at = view->getLocationFromTilePos(info->getMapPos());
        // The shadow's position is relative to the pet, so the tile point goes from map space to
        // world space and then into the pet's own space. This has to follow the pet's move above:
        // converted earlier, the shadow would end up 60 points too low once the pet dropped.
        shadow->setPosition(pet->convertToNodeSpace(view->convertToWorldSpace({at.x, at.y + kShadowLift})));
        shadow->setVisible(true);
    }
    if (view) {
        view->ReorderZNode(pet, info->getMapPos(), 0);
        view->setZNodeTop(pet, false);
    }
    pet->setPickup(false);
    if (pet->getStateMachine())
        pet->getStateMachine()->changeState(kStandby);
    // The link between pet and seat is cut on both sides: the pet's stage id here, and the seat's
    // crop id below after the object has sent its server message. These local changes do not wait
    // for an answer.
    info->setStageObjId(0);
    pet->setSellLock(false);
    object->SendServerMsg_StageObj(pet, 0);
    if (CSNGObjectInfo* seat = object->getObjInfo())
        seat->setCropObjId(0);
    object->setPossibleAttr(true);
    closeMenu();
}

void CSNGPetMenuWnd::fnGoBuyPetSofa(engine::Node*, void*)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* sofa = table ? table->FindObjData(kTypePhotoZone, kOfferedSofa, 0) : nullptr;
    // Without the sofa's row the shop is not opened and the menu stays as it is.
    if (!sofa)
        return;
    closeMenu();
    auto& shop = shopApi().CSNGShopWnd;
    // The shop is told which item to point at before it is shown.
    shop.setIndicateObjData(sofa);
    shop.setisIndicateView(false);
    shop.SetShow(true);
}

void CSNGPetMenuWnd::fnGoSalon(engine::Node*, void*)
{
    // The pet is read before the menu closes, since closing passes a null pet; without one the
    // view moves to the pets instead of opening the info window.
    CZQPet* pet = m_selectPet.get();
    closeMenu();
    if (!pet) {
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->Moving_Pet();
        return;
    }
    auto& info = petcareApi().CSNGNew_PetInfo;
    info.setShow(pet);
    const PetInfo* record = pet->getPetInfo();
    const PetData* kind = pet->getPetData();
    // Both values are widened to 64 bits so that differing integer types compare by value. The
    // match is exact: with BasicLoyal 5, level 5 triggers the pulse and levels 4 and 6 do not.
    if (record && kind && static_cast<int64_t>(record->getLevel()) == static_cast<int64_t>(kind->getBasicLoyal()))
        info.fnRatingBtnAction(true);
}

void CSNGPetMenuWnd::dye()
{
    CZQPet* pet = m_selectPet.get();
    petcareApi().CSNGPetColorChangeWnd.SetShow_PetColorChangeWnd(true, pet);
}

void CSNGPetMenuWnd::fnErrerMentAction()
{
    CZQBaseSpriteWnd* error = WndAtIndex(kError);
    // While the text is still rising further calls are ignored, so repeated taps do not stack
    // several moves on it.
    if (!error || error->isVisible())
        return;
    // MoveBy is relative, so the text goes back to its kept position first; without this each
    // showing would start 90 points higher than the last.
    error->setPosition(m_errorPos);
    error->setVisible(true);
    // The closing Hide makes the text invisible again, which also lets the next call past the
    // visibility check above.
    error->runAction(engine::Sequence::create(engine::MoveBy::create(kErrorSeconds, {0, kErrorRise}),
                                              engine::Hide::create()));
}
