// The tourist bus's orders: the order answer and its slot records, the bus state by the departure
// time, and the order commands (category "order") with their answers. A command remembers the
// page it acts on in CompletePage; every failed answer puts that page back as the selection.
#include "trade/CSNGTouristBusWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerTourBusObj.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/CSNGBusPageWnd.h"
#include "trade/CSNGBusPopupBefore_Wnd.h"
#include "trade/CSNGTourBusScoreWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

constexpr const char* kCategory = "order";
// The player's own cafe is loaded with this command and a friend's with the next one;
// get_bus_order() chooses between them and tags both requests with this name.
constexpr const char* kCmdLoad = "get_bus_order";
constexpr const char* kCmdLoadVisit = "get_bus_order_no_reset";
constexpr const char* kCmdLoadLogin = "get_bus_order_for_login";
constexpr const char* kCmdFill = "complete_bus_order";
constexpr const char* kCmdFillRibbon = "complete_bus_order_with_ribbon";
constexpr const char* kCmdHelpRibbon = "help_bus_order_with_ribbon";
constexpr const char* kCmdHelp = "help_bus_order";
constexpr const char* kCmdSendOff = "complete_bus_orders";
constexpr const char* kCmdCancel = "cancel_bus_order";
constexpr const char* kGateLoad = "CSNGTouristBusWnd:1657";
constexpr const char* kGateFill = "CSNGTouristBusWnd:2469";
constexpr const char* kGateRibbon = "CSNGTouristBusWnd:2640";
constexpr const char* kGateHelp = "CSNGTouristBusWnd:2995";
constexpr const char* kGateSendOff = "CSNGTouristBusWnd:2752";
constexpr const char* kGateCancel = "CSNGTouristBusWnd:2915";
constexpr int kGoodsType = 9;
// The computer-run cafe has no bus.
constexpr long kComputerCafe = 1;
// Object id under which get_bus_order_for_login() finds the bus stop among the inner objects in
// order to move it.
constexpr int kBusStopId = -1007;
// The bus stop stands this far left and up of its file place once the orders are read.
constexpr float kStopShift = 10;
// A departure this long ago, with the camera past the bus stop, brings the camera to it.
constexpr int64_t kFocusFrom = 3601, kFocusTo = 3719;
// The camera is moved only when its focus index is above this value; at 18 or below it stays where
// it is.
constexpr int kBusStopFocus = 18;
// Village quest kinds: an order filled, the bus sent off.
constexpr int kQuestOrderFilled = 105, kQuestSentOff = 104;
constexpr int kDailyFriendBus = 19;
// Monthly event actions and missions.
constexpr int kPointsOwnOrder = 6, kPointsSentOff = 7, kPointsFriendOrder = 8;
constexpr int kMissionFriendHelp = 6, kType2FriendBus = 12;
constexpr int kLandmarkGoldBuff = 12;
// Fly-outs: reward kinds, colour and times.
constexpr int kFlyExp = 13, kFlyGold = 0;
constexpr float kFlyTime = 0.3f;
constexpr int kTextR = 71, kTextG = 200, kTextB = 62;
constexpr int kCardReward = 100;
constexpr int kCardFly = 22;
constexpr float kCardShift = 100;
// Start point of the send-off effects when the bus object or its parent node can't be found, and
// the fixed point for the event points of a send-off.
constexpr engine::Point kSentOffPoint{400, 240};

// Commands ask this before they send. On false nothing goes out, so a caller must not have moved
// the selection yet, or must put it back as help_bus_order() does.
bool passed(const char* trace) { return cafereq::passGate(trace); }

void send(const char* command, const RequestParams& params, CSNGTouristBusWnd* target, SEL_HttpResponse callback,
          const char* tag)
{
    cafereq::send(kCategory, command, params, target, callback, tag);
}

// Gives null for an index of zero or less and when the table isn't loaded, so callers test the
// result before they touch the storage.
ObjData* goodsRecord(int idx)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return idx > 0 && table ? table->FindObjData(kGoodsType, idx) : nullptr;
}

// The bus is looked up again on each use instead of being kept. The result is null when no inner
// objects are shown, the id is absent or the object is of another type.
CSNGCatInnerTourBusObj* tourBus()
{
    CSNGCatInnerObjMgr* objects = cafe_layers::shown(0);
    return objects ? dynamic_cast<CSNGCatInnerTourBusObj*>(objects->getInnerObj_atId(CSNGCatInnerTourBusObj::kServerId))
                   : nullptr;
}

void sendLog(const char* command, const std::string& detail) { CZQOrvaneLog::instance().SendLog(kCategory, command, detail); }

// When the localized text can't be formatted with the number, the result is an empty string, and
// the counter label is then set to that.
std::string helpsText(int helps)
{
    const auto shown = formatChecked(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(CSNGTouristBusWnd::kTextHelps),
                                     64, "one number", helps);
    return shown ? *shown : std::string();
}

std::string pointsDetail(int points) { return "MP:" + std::to_string(points); }

void flyText(engine::Point from, int text, int amount)
{
    CZQEffectAction::GetInstance()->SetEffect_TextIcon_Ani(nullptr, from, 0, kFlyTime, kFlyTime,
                                                           CZQLocalizaion::getShareLocalizaion()->getLocalizationText(text).c_str(),
                                                           amount, kTextR, kTextG, kTextB);
}

void flyReward(engine::Point from, int kind, int amount)
{
    CZQEffectAction::GetInstance()->SetEffectActionUI(from, kind, kFlyTime, kFlyTime, amount);
}

} // namespace

// --- the order answer ---------------------------------------------------------------------------

bool CSNGTouristBusWnd::ReadServer_TouristBusInfo(const char* answer)
{
    // The list is emptied before the answer is parsed, so a rejected answer leaves no old orders
    // behind. orderOf() and getCheckHelp() both cope with the empty list.
    m_orderList.clear();
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    // Only a result of -1 counts as a failed read. An answer without a BusOrder node still returns
    // true, with an empty list and the stored departure time left as it was.
    if (doc.result() == -1)
        return false;
    AnswerDocument::Node* bus = top ? top->first_node("BusOrder") : nullptr;
    if (!bus)
        return true;
    // The answer numbers its slots from 1 and the list from 0, so slot 1 lands at index 0.
    // orderOf() relies on this order, and the commands add the 1 back when they send a slot.
    for (int n = 1; n <= kSlots; ++n)
        m_orderList.push_back(BUSODER_INFO::fromAnswer(bus, n));
    const uint32_t restart = attributeAs<uint32_t>(bus, "restart_time");
    const int64_t since = server_time::elapsed(server_time::serverNow(), restart);
    // Both ends count: 3601 and 3719 elapsed move the camera, 3600 and 3720 don't.
    if (since >= kFocusFrom && since <= kFocusTo && appApi().CZQGameLayer.getFocusIndex() > kBusStopFocus)
        appApi().CZQGameLayer.setFocusIndex(kBusStopFocus);
    // Written at a friend's cafe as well, so after a load the record holds the departure time of
    // the cafe whose orders were read last. departure() and setting_TourBusTime() work from this
    // value.
    if (UserData* record = cafereq::playerRecord())
        record->setTourBusTime(restart);
    // The bus icon is touched only at a friend's cafe, where it tells the visitor whether some
    // order still waits for help.
    if (onFriendCafe())
        if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
            objects->setTourBusIcon_Show(getCheckHelp());
    return true;
}

// An order waits for help while help is set and it isn't filled. Both fields are needed: help is 1
// after a request, but becomes the helper's cafe id once a friend has filled the order, and then
// compl_ is 1 too.
bool CSNGTouristBusWnd::getCheckHelp() const
{
    return std::any_of(m_orderList.begin(), m_orderList.end(),
                       [](const BUSODER_INFO& o) { return o.help != 0 && o.compl_ == 0; });
}

// Derives m_busHere from the stored departure time. During the Away phase the bus object is left
// alone; in the other phases it is set driving, with the flag handed on. Without a player record
// the time counts as 0.
void CSNGTouristBusWnd::setting_TourBusTime(bool drive)
{
    const UserData* record = cafereq::playerRecord();
    const uint32_t d = record ? record->getTourBusTime() : 0;
    if (phaseAt(d, server_time::serverNow()) == Phase::Away) {
        m_busHere = 0;
        return;
    }
    m_busHere = 1;
    if (CSNGCatInnerTourBusObj* bus = tourBus())
        bus->setStartDriving(drive);
}

// Returns 0 at the player's own cafe and also when any link from user to friend info is missing,
// so 0 alone doesn't prove that the player is at home. Callers ask onFriendCafe() for that.
long CSNGTouristBusWnd::friendCafeId()
{
    if (!onFriendCafe())
        return 0;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    CSNGFriend* visited = friends ? friends->getVisitFriend() : nullptr;
    const FriendInfo* info = visited ? visited->getFriendInfo() : nullptr;
    return info ? static_cast<long>(info->getCafeId()) : 0;
}

// --- loads --------------------------------------------------------------------------------------

void CSNGTouristBusWnd::get_bus_order_for_login()
{
    // Two sources feed the same reader: a friend's orders come from a request that blocks here,
    // while the player's own answer is taken from the game layer without sending anything.
    std::string answer;
    if (onFriendCafe()) {
        CurlApi api;
        RequestParams params(friendCafeId());
        if (!api.easyCmdCurlByPost(kCategory, kCmdLoadLogin, params.text(), false) || api.getResult() != 1)
            return;
        answer = api.getResponseXml();
    } else {
        answer = appApi().CZQGameLayer.getget_bus_order_for_login();
    }
    // The bus and the stop are touched only after a good read, so an empty or rejected answer
    // leaves both in place.
    if (answer.empty() || !ReadServer_TouristBusInfo(answer.c_str()))
        return;
    setting_TourBusTime(true);
    // The shift is relative to the present position: a stop at (100, 200) goes to (90, 210). Each
    // further successful call on the same object would move it again.
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        if (CSNGCatInnerObj* stop = objects->getInnerObj_atId(kBusStopId))
            stop->setPosition({stop->getPositionX() - kStopShift, stop->getPositionY() + kStopShift});
}

// With blocking set, the answer is read before this returns and the gate isn't asked; otherwise
// the work ends in one of two callbacks. quiet means that the orders and the bus state are updated
// but the board isn't refreshed.
void CSNGTouristBusWnd::get_bus_order(bool quiet, bool blocking)
{
    const long visited = friendCafeId();
    if (onFriendCafe() && visited == kComputerCafe)
        return;
    const char* command = onFriendCafe() ? kCmdLoadVisit : kCmdLoad;
    RequestParams params(onFriendCafe() ? visited : cafereq::playerCafeId());
    if (blocking) {
        CurlApi api;
        if (!api.easyCmdCurlByPost(kCategory, command, params.text(), false) || api.getResult() != 1)
            return;
        ReadServer_TouristBusInfo(api.getResponseXml().c_str());
        setting_TourBusTime(false);
        if (!quiet)
            refreshBoard();
        return;
    }
    if (!passed(kGateLoad))
        return;
    // The callback carries the quiet choice, since the answer itself doesn't tell which kind of
    // load asked for it.
    send(command, params, this,
         quiet ? httpresponse_selector(&CSNGTouristBusWnd::recive_get_bus_order_timeout)
               : httpresponse_selector(&CSNGTouristBusWnd::recive_get_bus_order),
         kCmdLoad);
}

void CSNGTouristBusWnd::recive_get_bus_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !ReadServer_TouristBusInfo(reply.text().c_str()))
        return;
    // Only the flag is set here. The quiet callback goes through setting_TourBusTime() instead,
    // which also sets the bus object driving.
    m_busHere = phaseAt(departure(), server_time::serverNow()) == Phase::Away ? 0 : 1;
    refreshBoard();
}

void CSNGTouristBusWnd::recive_get_bus_order_timeout(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !ReadServer_TouristBusInfo(reply.text().c_str()))
        return;
    setting_TourBusTime(false);
}

// Gives 0 when there is no player record, the same fallback as in setting_TourBusTime().
uint32_t CSNGTouristBusWnd::departure()
{
    const UserData* record = cafereq::playerRecord();
    return record ? record->getTourBusTime() : 0;
}

// --- one order filled -----------------------------------------------------------------------------

void CSNGTouristBusWnd::putBack()
{
    // The copy must come before the clearing, or the page would be lost. With no page remembered,
    // this clears the selection as well.
    m_selectPage = m_completePage;
    m_completePage = nullptr;
}

void CSNGTouristBusWnd::CompleteOrder_Ones()
{
    CSNGBusPageWnd* page = m_selectPage;
    if (!page || !passed(kGateFill))
        return;
    RequestParams params(cafereq::playerCafeId());
    // The server counts slots from 1, so the page in slot 0 is sent as 1. The order's goods index
    // follows it.
    params.add(static_cast<int>(page->getSlot()) + 1).add(static_cast<int>(page->getOrder().idx));
    send(kCmdFill, params, this, httpresponse_selector(&CSNGTouristBusWnd::recive_CompleteOrder_Ones), kCmdFill);
    // The page moves from the selection to m_completePage, where the answer handler looks for it;
    // it must still exist when the answer comes. With the selection empty, another call returns at
    // the top until a page is selected again or a failed answer puts this one back.
    m_completePage = page;
    m_selectPage = nullptr;
}

// Closes the detail and reopens the board after a filled order. It clears m_completePage, so it
// has to run after readserver_CompleteOrder_Ones(), which takes its page from that member.
void CSNGTouristBusWnd::afterFilled(CSNGBusPageWnd* page)
{
    setShown(kDetail, false);
    if (page)
        page->Completa_Action();
    m_completePage = nullptr;
    m_reLoad = true;
    setShow_BusOrderBoard(true);
}

void CSNGTouristBusWnd::recive_CompleteOrder_Ones(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    CSNGBusPageWnd* page = acceptedPage(reply);
    if (!page)
        return;
    // The local record is marked at once, so the list shows the order as filled without waiting
    // for another load.
    if (BUSODER_INFO* order = orderOf(page))
        order->compl_ = 1;
    // Must come before afterFilled(), while m_completePage is still set; otherwise the rewards and
    // the storage change would be skipped.
    const int points = readserver_CompleteOrder_Ones(reply.text().c_str());
    sendLog(kCmdFill, pointsDetail(points));
    afterFilled(page);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestOrderFilled, 0, 0, 0, 1, 0, 0, 0);
}

// Common entry check of the handlers that act on a page. It returns the page only if the answer
// succeeded and a page was remembered; in the other cases it calls putBack() and returns null, and
// the handler just leaves.
CSNGBusPageWnd* CSNGTouristBusWnd::acceptedPage(const CurlAnswer& reply)
{
    CSNGBusPageWnd* page = m_completePage;
    if (reply.succeeded() && page)
        return page;
    putBack();
    return nullptr;
}

// A slot outside the list gives null, which also covers a list emptied by a failed load. The
// pointer goes into m_orderList and is invalid after the next read of the orders.
BUSODER_INFO* CSNGTouristBusWnd::orderOf(const CSNGBusPageWnd* page)
{
    const auto slot = static_cast<std::size_t>(page->getSlot());
    return slot < m_orderList.size() ? &m_orderList[slot] : nullptr;
}

// Fills the selected order with ribbons. The argument isn't used; the page comes from the
// selection, which stays set here while the same page is remembered for the answer.
void CSNGTouristBusWnd::End_CheckLake_OK(int)
{
    CSNGBusPageWnd* page = m_selectPage;
    if (!page || !passed(kGateRibbon))
        return;
    m_completePage = page;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(page->getSlot()) + 1).add(static_cast<int>(page->getOrder().idx));
    if (onFriendCafe()) {
        // A friend's order needs a third parameter, the friend's cafe id, and its own command. Tag
        // and handler are the same as at home, so the handler tells the two cases apart by
        // onFriendCafe().
        params.add(friendCafeId());
        send(kCmdHelpRibbon, params, this, httpresponse_selector(&CSNGTouristBusWnd::recive_End_CheckLake_OK), kCmdFillRibbon);
    } else {
        send(kCmdFillRibbon, params, this, httpresponse_selector(&CSNGTouristBusWnd::recive_End_CheckLake_OK), kCmdFillRibbon);
    }
}

void CSNGTouristBusWnd::recive_End_CheckLake_OK(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    CSNGBusPageWnd* page = acceptedPage(reply);
    if (!page)
        return;
    // As with a plain filling, mark the record first, then read the rewards, then let
    // afterFilled() forget the page.
    if (BUSODER_INFO* order = orderOf(page))
        order->compl_ = 1;
    const int points = readserver_CompleteOrder_Ones(reply.text().c_str());
    afterFilled(page);
    if (onFriendCafe()) {
        const std::string visited = std::to_string(friendCafeId());
        CZQOrvaneLog::instance().setGiveFavorID(visited);
        sendLog(kCmdHelpRibbon, visited);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyFriendBus, 1);
    } else {
        sendLog(kCmdFillRibbon, pointsDetail(points));
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestOrderFilled, 0, 0, 0, 1, 0, 0, 0);
    }
}

// Start point for reward effects. Without a page it is the window's own position.
engine::Point CSNGTouristBusWnd::flyFrom(const CSNGBusPageWnd* page) const
{
    if (!page)
        return getPosition();
    float x = page->getPositionX() + getPositionX();
    // Any horizontal anchor other than the centre is handled as the left edge, so half the width
    // is added. With page x 100, window x 50 and width 80, x is 190; with anchor 0.5 it stays 150.
    if (page->getAnchorPoint().x != 0.5f)
        x += page->getContentSize().width / 2;
    const engine::Node* parent = page->getParent();
    const engine::Point world = parent ? parent->convertToWorldSpace(page->getPosition()) : page->getPosition();
    return {x, world.y};
}

// Shows and books the rewards of a filled order and returns the event points for the log, or 0 if
// the answer can't be read. The page comes from m_completePage, not from a parameter.
int CSNGTouristBusWnd::readserver_CompleteOrder_Ones(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    if (!top || doc.result() == -1)
        return 0;
    CSNGBusPageWnd* page = m_completePage;
    int points = 0;
    // The event node is optional and independent of the payment below: its points are credited
    // even if no BusOrder node follows.
    if (AnswerDocument::Node* event = top->first_node("ME")) {
        points = attributeAs<int>(event, "P");
        const engine::Node* parent = page ? page->getParent() : nullptr;
        // Without a page or a parent node, the points fly from the default point.
        const engine::Point at = parent ? parent->convertToWorldSpace(page->getPosition()) : engine::Point();
        auto& month = eventsApi().CZQMonthEventAdmin;
        if (onFriendCafe()) {
            month.fnPointFromAction(kPointsFriendOrder, at, points, 0, false);
            month.fnCurrentMissionCountUp(kMissionFriendHelp, 1, 0, 0, 0, 0, 0);
            month.fnType2CurrentMissionCountUp(kType2FriendBus, 1, 0);
        } else {
            month.fnPointFromAction(kPointsOwnOrder, at, points, 0, false);
        }
    }
    // From here on the page is needed for the start point, the order's gold and the goods, so
    // without it only the points are returned.
    AnswerDocument::Node* pay = top->first_node("BusOrder");
    if (!pay || !page)
        return points;
    const int exp = attributeAs<int>(pay, "UExp");
    const int gold = attributeAs<int>(pay, "Gold");
    const int eventReward = attributeAs<int>(pay, "EventReward");
    const engine::Point from = flyFrom(page);
    // The landmark's extra is worked out from the order's own gold times the event factor: factor
    // 2 and 100 gold give a base of 200.
    const int base = eventReward * page->getOrder().gold;
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const UserData* record = cafereq::playerRecord();
    // Each cell of the matching kind gets its own text. If the buff table, the record or the entry
    // is missing, no text is shown and the rest goes on.
    if (const tagBUFFITEMDATA* buff = buffs && record ? buffs->fnGetBuffData_At_Index(record->getLMI()) : nullptr)
        for (const tagBUFFCELL& cell : buff->buffs)
            if (cell.type == kLandmarkGoldBuff) {
                flyText(from, kTextLandmark, landmarkExtra(base, cell.value));
            }
    // The text shows the gold divided by the factor in whole numbers: 250 gold with factor 2 shows
    // 125. The test also keeps a factor of 0 out of the division.
    if (eventReward > 1)
        flyText(from, kTextEvent, gold / eventReward);
    // The fly-outs carry the full amounts from the answer; the texts above add nothing to them.
    flyReward(from, kFlyExp, exp);
    flyReward(from, kFlyGold, gold);
    // The delivered goods are taken out of the local storage by the order's count. Goods without a
    // record in the table are skipped.
    if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
        if (ObjData* goods = goodsRecord(page->getOrder().idx))
            storage->SubStorage_Obj(goods, page->getOrder().cnt);
    return points;
}

// --- help -----------------------------------------------------------------------------------------

void CSNGTouristBusWnd::help_bus_order(bool fromPicture)
{
    // At home this asks friends for help with an order; at a friend's cafe it fills the friend's
    // order. The page comes from m_completePage in the first case, so the caller must have put it
    // there, and from m_selectPage in the second.
    if (!onFriendCafe()) {
        // The friend's picture on a filled order: its tap is left open and sends nothing.
        if (fromPicture)
            return;
        CSNGBusPageWnd* page = m_completePage;
        // The page has already left the selection at this point, so a refusal must put it back. In
        // the friend's branch below nothing has moved yet, and a plain return is enough.
        if (!page || !passed(kGateHelp)) {
            putBack();
            return;
        }
        RequestParams params(cafereq::playerCafeId());
        // The last parameter differs by case: a fixed 1 for a request at home, the friend's cafe
        // id when helping.
        params.add(static_cast<int>(page->getSlot()) + 1).add(static_cast<int>(page->getOrder().idx)).add(1);
        send(kCmdHelp, params, this, httpresponse_selector(&CSNGTouristBusWnd::recive_help_bus_order), kCmdHelp);
        return;
    }
    CSNGBusPageWnd* page = m_selectPage;
    if (!page || !passed(kGateHelp))
        return;
    m_completePage = page;
    m_selectPage = nullptr;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(page->getSlot()) + 1).add(static_cast<int>(page->getOrder().idx)).add(friendCafeId());
    send(kCmdHelp, params, this, httpresponse_selector(&CSNGTouristBusWnd::recive_help_bus_order_forfriend), kCmdHelp);
}

void CSNGTouristBusWnd::recive_help_bus_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    CSNGBusPageWnd* page = acceptedPage(reply);
    if (!page)
        return;
    // 1 marks the order as waiting for help, which getCheckHelp() looks for together with an
    // unfilled order.
    if (BUSODER_INFO* order = orderOf(page))
        order->help = 1;
    m_reLoad = true;
    setShow_BusOrderBoard(true);
    settingMenuPage();
    const int helps = helpsUsed();
    // Removes the child with tag 2 from the page's picture; a page without the picture or the mark
    // is left as it is.
    if (CZQBaseSpriteWnd* picture = page->WndAtIndex(CSNGBusPageWnd::kPicture))
        if (engine::Node* mark = picture->getChildByTag(2))
            mark->removeFromParent();
    setLabel(kHelpCounter, helpsText(helps));
    // One count drives both the label and the button, which turns grey once kMostHelps is reached.
    if (CZQBaseSpriteWnd* help = WndAtIndex(kHelp))
        help->setGray(helps >= kMostHelps, true);
    m_completePage = nullptr;
    sendLog(kCmdHelp, "");
}

void CSNGTouristBusWnd::recive_help_bus_order_forfriend(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    CSNGBusPageWnd* page = acceptedPage(reply);
    if (!page)
        return;
    if (BUSODER_INFO* order = orderOf(page)) {
        order->compl_ = 1;
        const UserData* record = cafereq::playerRecord();
        const std::string own = record ? record->getFacebookUrl() : std::string();
        // The player's picture is used only if its address contains ".jpg"; with another address
        // or no record, the default picture stands in.
        order->helpUrl = own.find(".jpg") != std::string::npos ? own : BUSODER_INFO::kDefaultPicture;
        // The helper's cafe id replaces the 1 of the request. compl_ was set above, so
        // getCheckHelp() no longer counts this order.
        order->help = static_cast<int32_t>(cafereq::playerCafeId());
    }
    // Has to run before m_completePage is cleared below, because the effects take their start
    // point from that page.
    readserver_help_bus_order_forfriend(reply.text().c_str());
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyFriendBus, 1);
    setShown(kDetail, false);
    m_reLoad = true;
    m_completePage = nullptr;
    setShow_BusOrderBoard(true);
    // The local pointer still names the page although the member is cleared. Here the action
    // starts after the board is shown again, whereas afterFilled() starts it before.
    page->Completa_Action();
}

void CSNGTouristBusWnd::readserver_help_bus_order_forfriend(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    if (!top || doc.result() == -1)
        return;
    CSNGBusPageWnd* page = m_completePage;
    const engine::Point from = flyFrom(page);
    // The points and the payment are separate nodes, and either may be absent without stopping the
    // other.
    if (AnswerDocument::Node* event = top->first_node("ME"); event && onFriendCafe()) {
        auto& month = eventsApi().CZQMonthEventAdmin;
        month.fnPointFromAction(kPointsFriendOrder, from, attributeAs<int>(event, "P"), 0, false);
        month.fnCurrentMissionCountUp(kMissionFriendHelp, 1, 0, 0, 0, 0, 0);
        month.fnType2CurrentMissionCountUp(kType2FriendBus, 1, 0);
    }
    if (AnswerDocument::Node* pay = top->first_node("HelpOrder")) {
        flyReward(from, kFlyExp, attributeAs<int>(pay, "Exp"));
        flyReward(from, kFlyGold, attributeAs<int>(pay, "Gold"));
        if (CSNGTourBusScoreWnd* score = CSNGTourBusScoreWnd::shared())
            score->setshow_TourBusScore(true, attributeAs<int>(pay, "Bonus"));
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr()) {
            storage->setEach_Storage(2);
            storage->setEach_Storage(3);
        }
    }
}

// --- the send-off and the cancel --------------------------------------------------------------------

void CSNGTouristBusWnd::complete_bus_orders()
{
    // The send-off concerns the whole bus, so no page is remembered and a failed answer has
    // nothing to put back.
    if (!passed(kGateSendOff))
        return;
    send(kCmdSendOff, RequestParams(cafereq::playerCafeId()), this,
         httpresponse_selector(&CSNGTouristBusWnd::recive_complete_bus_orders), kCmdSendOff);
}

void CSNGTouristBusWnd::recive_complete_bus_orders(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    Action_ScaleBtn(WndAtIndex(kSendOff), false);
    readserver_complete_bus_orders(reply.text().c_str());
    // The departure is set to the present server time and the flag cleared, so the local state
    // shows the bus as gone without a new load.
    if (UserData* record = cafereq::playerRecord())
        record->setTourBusTime(server_time::serverNow());
    m_busHere = 0;
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestSentOff, 0, 0, 0, 1, 0, 0, 0);
}

void CSNGTouristBusWnd::readserver_complete_bus_orders(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    if (!top || doc.result() == -1)
        return;
    int points = 0;
    if (AnswerDocument::Node* event = top->first_node("ME")) {
        points = attributeAs<int>(event, "P");
        if (!onFriendCafe())
            eventsApi().CZQMonthEventAdmin.fnPointFromAction(kPointsSentOff, kSentOffPoint, points, 0, false);
    }
    AnswerDocument::Node* pay = top->first_node("BusOrders");
    if (!pay)
        return;
    const int exp = attributeAs<int>(pay, "UExp");
    const int score = attributeAs<int>(pay, "BusScore");
    const int cards = attributeAs<int>(pay, "MSJ");
    // The count is taken before the new cards are added, because the log reports it before and
    // after: 40 held and 3 won give BJC:40, JC:3 and AJC:43.
    const int cardsBefore = shopApi().CSNGNewMagicShopWnd.getHansCardCount();
    setShow_BusOrderBoard(false);
    CSNGCatInnerTourBusObj* bus = tourBus();
    engine::Point at = kSentOffPoint;
    if (bus) {
        // Effects start at the bus when its place on screen can be worked out; otherwise they keep
        // the fixed point.
        if (const engine::Node* parent = bus->getParent())
            at = parent->convertToWorldSpace(bus->getPosition());
        bus->setEndDriving();
        bus->StartCompleteAni();
    }
    flyReward(at, kFlyExp, exp);
    if (CSNGTourBusScoreWnd* popup = CSNGTourBusScoreWnd::shared())
        popup->setshow_TourBusScore(true, score);
    UserData* record = cafereq::playerRecord();
    // The total is raised before the log is written, so the log holds the new sum: 120 plus a
    // score of 15 is logged as 135. Without a record only the score is logged.
    if (record)
        record->setTourBusCount(record->getTourBusCount() + score);
    if (cards > 0) {
        CZQBaseSprite* icon = nullptr;
        if (ZQBuffData* buffs = ZQBuffData::getShareGameBuffData())
            buffs->setWndImgGtype_for_sprite(&icon, kCardReward, 0, 0, 0, 1);
        // The icon serves the effect only. If none could be made, the card count below is still
        // raised.
        if (icon)
            CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage(
                icon, {at.x + kCardShift, at.y - kCardShift}, kCardFly, kFlyTime, kFlyTime, cards, 0, false, 1.0f,
                nullptr, kTextR, kTextG, kTextB);
        shopApi().CSNGNewMagicShopWnd.setHansCardCount(cardsBefore + cards);
    }
    char detail[128];
    // The fixed text has 34 characters and the five numbers at most 11 each, 89 in all, so the
    // line fits the buffer.
    std::snprintf(detail, sizeof detail, "AddBusScore:%d/ JC:%d; BJC:%d; AJC:%d; MP:%d",
                  record ? record->getTourBusCount() : score, cards, cardsBefore, cardsBefore + cards, points);
    sendLog(kCmdSendOff, detail);
}

void CSNGTouristBusWnd::cancel_bus_order()
{
    if (!passed(kGateCancel))
        return;
    send(kCmdCancel, RequestParams(cafereq::playerCafeId()), this,
         httpresponse_selector(&CSNGTouristBusWnd::recive_cancel_bus_order), kCmdCancel);
}

void CSNGTouristBusWnd::recive_cancel_bus_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    // A cancel starts the absence just like a send-off, with the departure set to now, but brings
    // no score, cards or farewell animation.
    if (UserData* record = cafereq::playerRecord())
        record->setTourBusTime(server_time::serverNow());
    m_busHere = 0;
    sendLog(kCmdCancel, "");
    if (CSNGCatInnerTourBusObj* bus = tourBus())
        bus->setEndDriving();
    Action_ScaleBtn(WndAtIndex(kSendOff), false);
}
