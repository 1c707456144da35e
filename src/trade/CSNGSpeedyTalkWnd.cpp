/*
 * Runs the talk window where a player buys an errand period, waits out the pet's rest and collects
 * what it brought. setshow_SpeedyTalk collects if the pet's errand effect is visible and otherwise
 * requests the times, which are stored in UserData. makeType turns those times into a state
 * through poseAt, and the answer handler then shows the offer, starts the countdown or opens
 * CSNGSpeedyWnd. A purchase goes from a touch through a question to set_quest_speedy, with the
 * choice held in m_option. The login path updates the pet and the grandfather but leaves the
 * window alone.
 */
#include "trade/CSNGSpeedyTalkWnd.h"

#include <cstdlib>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "outside/OutsideApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGSpeedyWnd.h"
#include "trade/OrderWindowParts.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

constexpr const char* kCategory = "quest_speedy";
constexpr const char* kCmdGet = "get_quest_speedy";
constexpr const char* kCmdSet = "set_quest_speedy";
constexpr const char* kCmdComplete = "complete_quest_speedy";
constexpr const char* kGateGet = "CSNGSpeedyTalkWnd:438";
constexpr const char* kGateSet = "CSNGSpeedyTalkWnd:664";
constexpr const char* kGateComplete = "CSNGSpeedyTalkWnd:785";
constexpr float kTickSeconds = 0.8f;
// The paid periods are checked against this currency; the coupon option is checked by coupon count
// instead.
constexpr int kCashCurrency = 18;
constexpr int kYesNoBox = 1;
constexpr int kMaterialKind = 2;
constexpr int kPetItemEffect = 12;
// The grandfather stands by his stall while no period runs, at his desk while one does.
constexpr int kGrandFarIdle = 3, kGrandFarSelling = 17;
constexpr engine::Point kIdlePoint{3256, 2025}, kSellingPoint{3290, 2040};
constexpr int kQuestBoughtPeriod = 41;
// A collection flies its goods to the storage gauge.
constexpr int kFlyKind = 16;
constexpr float kFlyTime = 0.3f;
constexpr int kLabBuffKind = 5;
constexpr uint8_t kLabColour[] = {0, 255, 255};
// The one failure of a collection that gets a message; other results are passed over silently.
constexpr int kResultCannotCollect = -100;
constexpr std::size_t kTextCapacity = 256;

std::string langText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

std::string two(int id, int a, int b)
{
    // In this language the two numbers change places before formatting, so 2 and 5 reach the text
    // as 5 and 2.
    if (readSetting(settings_keys::kInGameLanguage) == "Language_fa")
        std::swap(a, b);
    // A text that does not pass the format check yields an empty string.
    const auto shown = formatChecked(langText(id), kTextCapacity, "two numbers", a, b);
    return shown ? *shown : std::string();
}

std::string one(int id, int a)
{
    const auto shown = formatChecked(langText(id), kTextCapacity, "one number", a);
    return shown ? *shown : std::string();
}

UserData* record() { return cafereq::playerRecord(); }

void send(const char* command, const RequestParams& params, CSNGSpeedyTalkWnd* target, SEL_HttpResponse callback)
{
    // The command string also serves as the request's tag.
    cafereq::send(kCategory, command, params, target, callback, command);
}

std::string runDetail(int type, int subtype, int frame, int count, const ObjData* goods)
{
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    // Goods that were not found have an empty name, but their type numbers are still logged.
    const std::string name = goods && buffs ? buffs->setWndLBGtype(0, type, subtype, frame, true) : std::string();
    char detail[160];
    std::snprintf(detail, sizeof detail, "T:%d; S:%d; F:%d; C:%d Name:%s", type, subtype, frame, count, name.c_str());
    return detail;
}

} // namespace

CSNGSpeedyTalkWnd* CSNGSpeedyTalkWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGSpeedyTalkWnd>(WndSlot::SpeedyTalkWnd) : nullptr;
}

CZQPet* CSNGSpeedyTalkWnd::speedyPet()
{
    CZQPetMgr* pets = CZQPetMgr::shown();
    return pets ? pets->getSpeedy() : nullptr;
}

// Works out the pet's pose from the stored times alone and changes nothing itself. The tests run
// in order: a period that has ended gives the offer, a recent use gives rest, and what remains is
// ready for a new errand. A rest is therefore reported only while the period still runs.
CSNGSpeedyTalkWnd::Pose CSNGSpeedyTalkWnd::poseAt(uint32_t end, uint32_t used, uint32_t now, bool atLogin)
{
    Pose p;
    // The comparison is strict, so the second in which the period ends still counts as running. An
    // end time of 0, used when there is no record, gives the offer.
    if (server_time::remaining(now, end) < 0) {
        if (!atLogin)
            p.state = kOffer;
        return p;
    }
    if (server_time::elapsed(now, used) < kRestSeconds) {
        // At login the state is -1, which makeType does not store, yet the motion is still set and
        // moves the pet.
        p.state = atLogin ? -1 : kResting;
        p.motion = kMotionRest;
        p.restTimer = true;
        return p;
    }
    p.state = atLogin ? -1 : kPicker;
    p.motion = kMotionIdle;
    return p;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGSpeedyTalkWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGSpeedyTalkWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The window stays hidden after its layout is read, until the server's answer shows it.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void CSNGSpeedyTalkWnd::setshow_SpeedyTalk(bool show)
{
    // The layout is read on the first call and skipped once the window has its info.
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    CZQPet* pet = speedyPet();
    // Waiting goods come first: on the player's own map the call collects them whatever show says,
    // and the talk does not open.
    if (pet && pet->getEffErrand() && pet->getEffErrand()->isVisible() && !appApi().CZQGameLayer.getisFriendMap()) {
        complete_quest_speedy();
        return;
    }
    // While the pet is in this motion the call does nothing, whether it asks to open or to close.
    if (pet && pet->getCurMotion() == kMotionRunB)
        return;
    if (show) {
        // Nothing is shown yet; the window appears when the answer has been read.
        get_quest_speedy();
        return;
    }
    closeTalk();
}

void CSNGSpeedyTalkWnd::closeTalk()
{
    // The countdown has to stop along with the window, or it would go on updating hidden labels.
    unschedule(engine::schedule_selector(&CSNGSpeedyTalkWnd::tick));
    setVisible(false);
}

void CSNGSpeedyTalkWnd::setButtonVisible(bool shown)
{
    for (int i = kOptionFirst; i <= kOptionLast; ++i)
        setShown(i, shown);
    setShown(kBuyCoupons, shown);
}

// Applies the pose to the window and the pet. The stored times must be up to date first, so both
// callers read the answer before calling it.
void CSNGSpeedyTalkWnd::makeType(bool atLogin)
{
    const UserData* r = record();
    const Pose p = poseAt(r ? r->getSpeedyEndTime() : 0, r ? r->getSpeedyUseTime() : 0, server_time::serverNow(), atLogin);
    // Starts from the resting look, with the timer shown and the options hidden; the offer below
    // reverses both.
    if (!atLogin) {
        setShown(kRestTime, true);
        setButtonVisible(false);
    }
    if (p.state == kOffer) {
        setButtonVisible(true);
        setShown(kRestTime, false);
        setLabel(kText, kTextOffer);
        const int coupons = r ? r->getSpeedyCoupon() : 0;
        // The button turns gray below the price of one period, the same limit that EventPro tests
        // before asking.
        if (CZQBaseSpriteWnd* button = WndAtIndex(kBuyCoupons))
            button->setGray(coupons < kCouponsPerPeriod, true);
        if (CZQLabelTTFWnd* held = label(kCouponsHeld))
            held->setInt(coupons);
        setLabel(kCouponsOf, std::string("/ 10"));
    } else if (p.state == kResting) {
        setLabel(kText, kTextResting);
    }
    // A negative state leaves m_state as it was.
    if (p.state >= 0)
        m_state = p.state;
    // Motion 0 means that the pet keeps its present motion and its timer is left alone.
    if (CZQPet* pet = speedyPet(); pet && p.motion != 0) {
        pet->ChangeMotion(static_cast<unsigned short>(p.motion));
        pet->fnStartUseSpeedyTick(p.restTimer);
    }
}

void CSNGSpeedyTalkWnd::NotBuyTalk()
{
    // This state lasts until the next finished touch, where EventPro resets it to the offer and
    // closes the window.
    m_state = kDeclinedState;
    setLabel(kText, kTextDeclined);
}

// Moves the grandfather to match the stored end time, so it has to run after that time is updated.
// Without a record the end is 0 and he takes the idle place.
void CSNGSpeedyTalkWnd::placeGrandFar()
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    CZQGuest* grandFar = guests ? guests->getGrandFar() : nullptr;
    if (!grandFar)
        return;
    const UserData* r = record();
    const bool running = server_time::remaining(server_time::serverNow(), r ? r->getSpeedyEndTime() : 0) > 0;
    grandFar->ChangeMotion(static_cast<uint16_t>(running ? kGrandFarSelling : kGrandFarIdle));
    grandFar->setPosition(running ? kSellingPoint : kIdlePoint);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
        const engine::Point tile = view->getTilePosFromLocation(grandFar->getPosition(), false);
        if (tile.x != grandFar->getMapPos().x || tile.y != grandFar->getMapPos().y) {
            const engine::Point at = view->getTilePosFromLocation(kSellingPoint, false);
            grandFar->setMapPos(at);
            view->ReorderZNode(grandFar, at, 0);
        }
    }
}

// --- touches --------------------------------------------------------------------------------

int CSNGSpeedyTalkWnd::EventPro(stWndEventPrc event)
{
    // Only the end of a touch acts; other messages are reported as handled.
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The old state is remembered before it is reset. The touch that declines finds declined false
    // and leaves the line on screen, and the following touch finds it true and closes the window.
    const bool declined = m_state == kDeclinedState;
    if (declined)
        m_state = kOffer;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    const auto ask = [this, c](int option) {
        // The choice is stored in a member because the box's callback is not given it as an
        // argument.
        m_option = option;
        if (c)
            c->VAZMessageBox(langText(kTextBuyTitle).c_str(), langText(kTextBuy).c_str(), kYesNoBox, this,
                             engine::callfuncND_selector(&CSNGSpeedyTalkWnd::CBset_quest_speedy_Popup), 0, 0, nullptr,
                             nullptr, nullptr);
    };
    switch (event.index) {
    case kBuyShort:
    case kBuyMiddle:
    case kBuyLong: {
        // The price is taken from the label's text, so the check uses the number the player sees:
        // "30" becomes 30.
        const int priceLabel = event.index == kBuyShort ? kShortPrice : event.index == kBuyMiddle ? kMiddlePrice : kLongPrice;
        CZQLabelTTFWnd* l = label(priceLabel);
        const int price = l ? std::atoi(l->getString().c_str()) : 0;
        // The option sent is the distance from kBuyShort, so the short period is 0. The order of
        // the three control indices therefore matters to the server request.
        if (c && c->fnCheckCashGold(kCashCurrency, price))
            ask(event.index - kBuyShort);
        break;
    }
    case kBuyCoupons:
        // With too few coupons a touch on the gray button does nothing.
        if (const UserData* r = record(); r && r->getSpeedyCoupon() >= kCouponsPerPeriod)
            ask(kCoupons);
        break;
    case kDecline:
        NotBuyTalk();
        setButtonVisible(false);
        // The offer was registered with kDecline; after declining, kIndex is used, as during a
        // rest.
        if (c)
            c->fnADDCLoseUIInfo(this, kIndex, WND_MSG_ENDED);
        break;
    default: closeTalk(); break;
    }
    // The decline's line stays only until the next touch.
    if (declined && isVisible())
        closeTalk();
    return 1;
}

void CSNGSpeedyTalkWnd::CBset_quest_speedy_Popup(engine::Node*, void*) { set_quest_speedy(m_option); }

// --- the rest countdown -------------------------------------------------------------------------

std::string CSNGSpeedyTalkWnd::restText(int64_t r)
{
    // The text names the largest unit that is not zero and the next smaller one. For 3725 seconds
    // hours is 1 and minutes 2, so the 5 seconds are dropped; 125 seconds gives 2 minutes and 5
    // seconds. Below a minute one number is enough.
    const int days = static_cast<int>(r / 86400), hours = static_cast<int>(r / 3600),
              minutes = static_cast<int>(r % 3600 / 60), seconds = static_cast<int>(r % 60);
    if (days > 0)
        return two(kTextDays, days, hours);
    if (hours > 0)
        return two(kTextHours, hours, minutes);
    if (minutes > 0)
        return two(kTextMinutes, minutes, seconds);
    return one(kTextSeconds, seconds);
}

void CSNGSpeedyTalkWnd::tick(float)
{
    const UserData* r = record();
    // The use time lies in the past, so remaining is negative and the rest length lifts it. Sixty
    // seconds after the use, left is kRestSeconds - 60.
    const int64_t left = server_time::remaining(server_time::serverNow(), r ? r->getSpeedyUseTime() : 0) + kRestSeconds;
    if (left <= 0) {
        // Closing also unschedules this tick, so the countdown ends itself.
        closeTalk();
        return;
    }
    CZQLabelTTFWnd* time = label(kRestTime);
    if (!time)
        return;
    time->setString(restText(left).c_str());
    // The colour is chosen again on each tick, so the label returns to its layout colour once the
    // laboratory effect is gone.
    if (outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(kLabBuffKind))
        colour(time, kLabColour);
    else
        layoutColour(time);
}

// --- quest_speedy/get_quest_speedy ------------------------------------------------------------

void CSNGSpeedyTalkWnd::get_quest_speedy_for_login()
{
    // The answer is taken from the game layer, so no request is sent here. An empty one leaves pet
    // and times as they are.
    const std::string answer = appApi().CZQGameLayer.getget_quest_speedy();
    if (answer.empty())
        return;
    read_get_quest_speedy(answer.c_str(), true);
    makeType(true);
}

void CSNGSpeedyTalkWnd::get_quest_speedy()
{
    if (!cafereq::passGate(kGateGet))
        return;
    send(kCmdGet, RequestParams(cafereq::playerCafeId()), this,
         httpresponse_selector(&CSNGSpeedyTalkWnd::recive_get_quest_speedy));
}

void CSNGSpeedyTalkWnd::recive_get_quest_speedy(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A Result of 0 is read like a success.
    if (!reply.passed() || (reply.result() != 1 && reply.result() != 0))
        return;
    // Reading must come before makeType, which works from the stored times. If the answer holds no
    // info, the earlier times decide.
    read_get_quest_speedy(reply.text().c_str(), false);
    makeType(false);
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (m_state == kResting) {
        schedule(engine::schedule_selector(&CSNGSpeedyTalkWnd::tick), kTickSeconds);
        if (c)
            c->fnADDCLoseUIInfo(this, kIndex, WND_MSG_ENDED);
    } else if (m_state == kPicker) {
        // A pet that is ready needs the other window. The talk stops its countdown, hides and
        // returns here, because the code below would show it again.
        unschedule(engine::schedule_selector(&CSNGSpeedyTalkWnd::tick));
        setVisible(false);
        if (CSNGSpeedyWnd* picker = CSNGSpeedyWnd::shared())
            picker->setshow_Speedy(true);
        if (c)
            c->fnADDCLoseUIInfo(this, kDecline, WND_MSG_ENDED);
        return;
    } else if (c) {
        c->fnADDCLoseUIInfo(this, kDecline, WND_MSG_ENDED);
    }
    setVisible(true);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
}

void CSNGSpeedyTalkWnd::read_get_quest_speedy(const char* answer, bool atLogin)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    AnswerDocument::Node* info = top ? top->first_node("QuestSpeedyInfo") : nullptr;
    // Leaves the record, the pet and the grandfather untouched when the answer is an error or
    // lacks the info node.
    if (doc.result() == -1 || !info)
        return;
    const uint32_t used = attributeAs<uint32_t>(info, "UT");
    if (UserData* r = record()) {
        r->setSpeedyUseTime(used);
        r->setSpeedyEndTime(attributeAs<uint32_t>(info, "ET"));
    }
    // What the pet carries is restored only at login. A type above 0 means that goods are waiting,
    // and with them the rest motion is not set here.
    if (atLogin)
        if (CZQPet* pet = speedyPet()) {
            const int type = attributeAs<int>(info, "T");
            if (type > 0) {
                CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
                // The pet gets null when the goods are not in the table, and complete_quest_speedy
                // then refuses to collect.
                pet->setSpeedyObj(table ? table->FindObjData(type, attributeAs<int>(info, "ST"), attributeAs<int>(info, "F"))
                                        : nullptr);
                pet->setSpeedyCnt(attributeAs<int32_t>(info, "CNT"));
                pet->SetPetEffect(kPetItemEffect);
            } else if (server_time::elapsed(server_time::serverNow(), used) < kRestSeconds) {
                pet->ChangeMotion(static_cast<unsigned short>(kMotionRest));
            }
        }
    placeGrandFar();
}

// --- quest_speedy/set_quest_speedy ------------------------------------------------------------

void CSNGSpeedyTalkWnd::set_quest_speedy(int option)
{
    if (!cafereq::passGate(kGateSet))
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(option);
    send(kCmdSet, params, this, httpresponse_selector(&CSNGSpeedyTalkWnd::recive_set_quest_speedy));
}

void CSNGSpeedyTalkWnd::recive_set_quest_speedy(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A failed purchase leaves the window open and the stored end time unchanged.
    if (!reply.succeeded())
        return;
    read_set_quest_speedy(reply.text().c_str());
}

void CSNGSpeedyTalkWnd::read_set_quest_speedy(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    // The new end time has to be stored before placeGrandFar, which reads it to choose his place.
    if (AnswerDocument::Node* info = top ? top->first_node("QuestSpeedyInfo") : nullptr)
        if (UserData* r = record())
            r->setSpeedyEndTime(attributeAs<uint32_t>(info, "ET"));
    placeGrandFar();
    // The quest step is reported only when the grandfather exists on the map.
    if (CZQGuestMgr* guests = CZQGuestMgr::shared(); guests && guests->getGrandFar())
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestBoughtPeriod, 0, 0, 0, 0, 0, 0, 0);
    closeTalk();
    // The talk gives way to the errand window, as it also does when an answer finds the pet ready.
    if (CSNGSpeedyWnd* picker = CSNGSpeedyWnd::shared())
        picker->setshow_Speedy(true);
    CZQOrvaneLog::instance().SendLog(kCategory, kCmdSet, "");
}

// --- quest_speedy/complete_quest_speedy ---------------------------------------------------------

void CSNGSpeedyTalkWnd::complete_quest_speedy()
{
    if (!cafereq::passGate(kGateComplete))
        return;
    CZQPet* pet = speedyPet();
    // There is nothing to collect while the pet runs or carries no goods.
    if (!pet || pet->getCurMotion() == kMotionRunA || pet->getCurMotion() == kMotionRunB || !pet->getSpeedyObj())
        return;
    const int kind = pet->getSpeedyObj()->getInven();
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // Only a storage that is already at its limit stops the request: 100 of 100 is refused, 99 of
    // 100 goes out.
    if (storage && storage->getStorageCount(kind) >= storage->getStorageMaxCount(kind)) {
        CZQWndControler::messageBox(kTextFullTitle, kind == kMaterialKind ? kTextMaterialsFull : kTextProductsFull);
        return;
    }
    send(kCmdComplete, RequestParams(cafereq::playerCafeId()), this,
         httpresponse_selector(&CSNGSpeedyTalkWnd::recive_complete_quest_speedy));
}

void CSNGSpeedyTalkWnd::recive_complete_quest_speedy(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Until a success is read, the pet keeps its goods and a later call can try to collect them
    // again.
    if (!reply.passed())
        return;
    if (reply.result() == 1) {
        read_complete_quest_speedy(reply.text().c_str());
    } else if (static_cast<int>(reply.result()) == kResultCannotCollect) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZImageMessageBox(0, langText(kTextCannotCollect).c_str(), nullptr, nullptr);
    }
}

void CSNGSpeedyTalkWnd::read_complete_quest_speedy(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    if (!top || doc.result() == -1)
        return;
    std::string detail;
    if (AnswerDocument::Node* info = top->first_node("QuestSpeedyInfo")) {
        // The new use time starts the rest that poseAt and the countdown measure.
        if (UserData* r = record())
            r->setSpeedyUseTime(attributeAs<uint32_t>(info, "UT"));
        // Kind and count come from the answer, not from what the pet was holding locally.
        const int type = attributeAs<int>(info, "T"), subtype = attributeAs<int>(info, "ST"),
                  frame = attributeAs<int>(info, "F"), count = attributeAs<int>(info, "CNT");
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        // Goods missing from the table skip storage and flight, but the pet is still reset below
        // and the numbers still reach the log.
        ObjData* goods = table ? table->FindObjData(type, subtype, frame) : nullptr;
        detail = runDetail(type, subtype, frame, count, goods);
        CZQPet* pet = speedyPet();
        if (goods) {
            if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
                storage->AddStorage_Obj(goods, count, true);
            const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo
                                         ? CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(goods->getType(), goods->getSubtype())
                                         : std::string();
            // The flight is only the picture: the goods are in storage whether or not it loads.
            if (CZQBaseSprite* icon = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str())) {
                icon->ChangeFrame(goods->getSpriteframe());
                const engine::Node* parent = pet ? pet->getParent() : nullptr;
                // The pet's position is relative to its parent, so it is converted to world
                // coordinates. Without a parent the flight starts at the default point; parent is
                // null when pet is, so pet is not used then.
                const engine::Point from = parent ? parent->convertToWorldSpace(pet->getPosition()) : engine::Point();
                CZQEffectAction::GetInstance()->SetEffectActionUI_withErrand(icon, from, kFlyKind, kFlyTime, kFlyTime,
                                                                            count, goods->getInven());
            }
            worldApi().CSNGBaseMapMgr.setMenu();
        }
        // Ends the errand locally. The effect must be hidden, since setshow_SpeedyTalk takes a
        // visible one as goods waiting and would request the collection again.
        if (pet) {
            if (pet->getEffErrand())
                pet->getEffErrand()->setVisible(false);
            pet->setSpeedyObj(nullptr);
            pet->setSpeedyCnt(0);
            pet->ChangeMotion(static_cast<unsigned short>(kMotionRest));
            pet->fnStartUseSpeedyTick(true);
        }
    }
    // An answer without the info node is logged too, with an empty detail.
    CZQOrvaneLog::instance().SendLog(kCategory, kCmdComplete, detail);
}
