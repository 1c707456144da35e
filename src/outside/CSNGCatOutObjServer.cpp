// The server commands of one outside object and their answers, side by side: creating a placed
// object, moving it, selling it, finishing its construction (with or without ribbons), taking it
// out of the inventory and storing it back. Every answer passes the central check first; every
// placement command (create, move, take-out) ends in exactly one purchase result on the world view.
#include "outside/CSNGCatOutObj.h"

#include <cstdint>
#include <limits>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeFlyOut.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "engine/render/ProgressTimer.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CZQPacketSender.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "outside/CSNGCatOut_WindmillObj.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "outside/ZQUpgradeObjectData.h"
#include "quests/QuestsApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CZQPathFinder.h"
#include "world/WorldApi.h"

namespace {

// Fly-out kinds and the size both arguments of an object's fly-out take.
constexpr int kFlyGold = 0;
constexpr int kFlyExp = 13;
constexpr float kFlyScale = 0.3f;
// A sale pays back part of the price: ribbons times this, or gold divided by this.
constexpr int kSaleCashFactor = 20;
constexpr int kSaleGoldDivisor = 10;

// Message box texts.
constexpr int kTextSellTitle = 355;
constexpr int kTextSellFailed = 357;
constexpr int kTextSellRefused = 356;
constexpr int kTextNoCopyTitle = 353;
constexpr int kTextNoCopyBody = 354;
constexpr int kTextInvenTitle = 352;
constexpr int kTextInvenFailed = 343;

// Server Results read here.
constexpr int kResultNoCopy = -3;
constexpr int kResultNotSellable = -4;

// Tutorial demand, village quest events and the monthly mission of these answers.
constexpr int kDemandOutsidePlaced = 4;
constexpr int kVillagePlaced = 5;
constexpr int kVillageBuilt = 100;
constexpr int kMissionPlaced = 7;

void village(int kind, const ObjData* row)
{
    if (row)
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, row->getType(), row->getSubtype(),
                                                           row->getSpriteframe(), 1, 0, 0, 0);
}

void logRow(const ObjData* row, const char* category, const char* action)
{
    if (row)
        CZQOrvaneLog::instance().fnObjLogSetting(row->getType(), row->getSubtype(), row->getSpriteframe(), 1);
    CZQOrvaneLog::instance().SendLog(category, action, "");
}

// The world view's side of a placement. A late answer that finds another object picked leaves
// that pick alone: its own object was settled when it was committed.
void placementResult(const CSNGCatOutObj* object, int result)
{
    auto& view = worldApi().VAZPanZoomLayer;
    if (result >= 1)
        if (const engine::Node* picked = view.getSelectOutObject(); picked && picked != object)
            return;
    view.OutObjectBuyResult(result);
}
void takeOff(CSNGCatOutObj* object) { worldApi().VAZPanZoomLayer.DeleteOutObject(object); }

// The half-placed object leaves the map and the placement fails.
void failPlacement(CSNGCatOutObj* object)
{
    takeOff(object);
    appApi().CZQGameLayer.setTileChangeConnectCheck(false);
    placementResult(object, 0);
}

// The server wait gauge on the object, when one runs, ends full.
void endServerGauge(CSNGCatOutObj* object)
{
    engine::Node* fill = object->getChildByTag(CSNGCatOutObj::kTagWaitGauge);
    if (!fill)
        return;
    if (auto* bar = dynamic_cast<engine::ProgressTimer*>(fill))
        bar->setPercentage(100);
    ZQSeverLodingBar::getSeverLodingBar()->EndLodingBar(fill);
}

// An id of an answer, kept within the record's range; ids past it read as none.
int32_t idOf(double value)
{
    if (!(value > 0) || value > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int32_t>(value);
}

uint32_t secondOf(double value)
{
    if (!(value > 0) || value > static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return 0;
    return static_cast<uint32_t>(value);
}

// What a placement answer tells: the answer's second and the object's id (its own id attribute,
// else Index), and the ObjectInfo's Slots when the element is there.
struct PlacedOut {
    uint32_t timestamp = 0;
    int32_t id = 0;
    bool hasInfo = false;
    int32_t slots = 0;
};

PlacedOut readPlaced(const std::string& answer, const char* idName)
{
    PlacedOut out;
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* root = doc.top();
    if (!root)
        return out;
    out.timestamp = secondOf(first_attributeVal(root, "timestamp"));
    AnswerDocument::Node* info = root->first_node("ObjectInfo");
    if (!info)
        return out;
    out.hasInfo = true;
    // Each attribute is read once: the read takes it off its element.
    const int32_t own = idOf(first_attributeVal(info, idName));
    const int32_t index = idOf(first_attributeVal(info, "Index"));
    out.id = own != 0 ? own : index;
    out.slots = attributeAs<int32_t>(info, "Slots");
    return out;
}

} // namespace

// --- create --------------------------------------------------------------------------------

void CSNGCatOutObj::ServerPostBuyObject()
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    if (!m_info) {
        failPlacement(this);
        return;
    }
    const CSNGOutObjectInfo& info = *m_info;
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<double>(info.getMapPos().x)).add(static_cast<double>(info.getMapPos().y));
    p.add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
    p.add(static_cast<int>(info.getMirror())).add(0);
    if (!cafereq::post("CSNGCatOutObj:1282", "outcafe_objs", "create_outcafe_obj", p, this,
                       httpresponse_selector(&CSNGCatOutObj::BuyObject), "CSNGCatOutObj::BuyObject"))
        failPlacement(this);
}

void CSNGCatOutObj::BuyObject(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !m_info) {
        failPlacement(this);
        return;
    }
    // Without an id the object could only be filed under 0: it is no placement.
    if (ReadObjId(reply.text().c_str()) <= 0) {
        failPlacement(this);
        return;
    }
    if (m_row) {
        if (m_row->getExp() > 0)
            CZQEffectAction::GetInstance()->SetEffectActionUI(cafe_fly::worldPosition(*this), kFlyExp, kFlyScale,
                                                              kFlyScale, m_row->getExp(), false);
        CZQPathFinder::getInstance()->setting_Map_Area(false);
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandOutsidePlaced);
        logRow(m_row, "outcafe_objs", "create_outcafe_obj");
        village(kVillagePlaced, m_row);
    }
    placementResult(this, 1);
}

int CSNGCatOutObj::ReadObjId(const char* answer)
{
    const PlacedOut placed = readPlaced(answer ? answer : "", "OutCafeObjsId");
    if (!m_info || placed.id <= 0)
        return placed.id;
    if (placed.hasInfo) {
        m_info->setSlotCount(placed.slots);
        if (placed.slots > 0)
            m_info->setDRB(0);
    }
    m_info->setObjsId(placed.id);
    m_info->setisBuilding(false);
    m_info->setCreateTime(placed.timestamp);
    fnCheckBuildEffect(true);
    worldApi().CSNGBaseMapMgr.setReOutObjectKey(this);
    return placed.id;
}

// --- move ----------------------------------------------------------------------------------

void CSNGCatOutObj::update_outcafe_obj()
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    if (!m_info) {
        placementResult(this, 0);
        return;
    }
    const CSNGOutObjectInfo& info = *m_info;
    RequestParams p(cafereq::playerCafeId());
    p.add(info.getObjsId());
    p.add(static_cast<double>(info.getMapPos().x)).add(static_cast<double>(info.getMapPos().y));
    p.add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
    p.add(static_cast<int>(info.getMirror()));
    if (!cafereq::post("CSNGCatOutObj:1420", "outcafe_objs", "update_outcafe_obj", p, this,
                       httpresponse_selector(&CSNGCatOutObj::UpdateObject), "CSNGCatOutObj::update_outcafe_obj"))
        placementResult(this, 0);
}

void CSNGCatOutObj::UpdateObject(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    const CurlAnswer reply(response);
    placementResult(this, reply.succeeded() ? 1 : 0);
}

// --- sell ----------------------------------------------------------------------------------

void CSNGCatOutObj::ServerPostSellObject()
{
    if (!m_info)
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(m_info->getObjsId());
    cafereq::post("CSNGCatOutObj:1506", "outcafe_objs", "delete_outcafe_obj", p, this,
                  httpresponse_selector(&CSNGCatOutObj::SellObject), "CSNGCatOutObj::SellObject");
}

void CSNGCatOutObj::SellObject(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    const CurlAnswer reply(response);
    if (!reply.passed()) {
        cafereq::messageBox(kTextSellTitle, kTextSellFailed);
        return;
    }
    if (reply.result() == kResultNotSellable) {
        cafereq::messageBox(kTextSellTitle, kTextSellRefused);
        return;
    }
    if (reply.result() != 1)
        return;
    if (m_row) {
        const int payout = m_row->getCash() > 0 ? static_cast<int>(m_row->getCash()) * kSaleCashFactor
                                                : m_row->getGold() / kSaleGoldDivisor;
        if (payout > 0)
            CZQEffectAction::GetInstance()->SetEffectActionUI(cafe_fly::worldPosition(*this), kFlyGold, kFlyScale,
                                                              kFlyScale, payout, false);
        logRow(m_row, "incafe_objs", "delete_outcafe_obj");
    }
    takeOff(this);
}

// --- construction --------------------------------------------------------------------------

void CSNGCatOutObj::fnComplete_system_obj()
{
    if (!m_info)
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(m_info->getObjsId());
    cafereq::post("CSNGCatOutObj:1695", "outcafe_objs", "complete_system_obj", p, this,
                  httpresponse_selector(&CSNGCatOutObj::CBComplete_system_obj), "complete_system_obj");
}

void CSNGCatOutObj::CBComplete_system_obj(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    const CurlAnswer reply(response);
    // A failure leaves the building as it was, so the next touch tries again.
    if (!reply.succeeded() || !m_info)
        return;
    fnSetObjEffectStartTag(kOutTagComplete, false);
    m_info->setisBuilding(true);
    m_info->setCreateTime(CZQTimer::getShareLocalizaion()->ServerTime);
    if (CSNGCatOutObjMgr* mgr = outside_layers::shown(0))
        mgr->fnSlotObjTimeOrdering();
    const int type = m_info->getObjType();
    if (type == kTypeForge || type == kTypeAlchemy || type == kTypeToolWorks)
        if (auto* building = dynamic_cast<CSNGSlotOutObj*>(this))
            ZQUpgradeObjectData::getShareUpgradeObjectData()->fnAddCreateOutObjInfo(building);
    village(kVillageBuilt, m_row);
}

void CSNGCatOutObj::fnComplete_system_obj_with_ribbon()
{
    if (!m_info)
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(m_info->getObjsId());
    cafereq::post("CSNGCatOutObj:1644", "outcafe_objs", "complete_system_obj_with_ribbon", p, this,
                  httpresponse_selector(&CSNGCatOutObj::CBComplete_system_obj_with_ribbon),
                  "complete_system_obj_with_ribbon");
}

void CSNGCatOutObj::CBComplete_system_obj_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    const CurlAnswer reply(response);
    // The construction counts as over at the timer's next tick; the player's touch opens it.
    if (reply.succeeded() && m_info)
        m_info->setCreateTime(0);
}

// --- out of the inventory and back -----------------------------------------------------------

void CSNGCatOutObj::ServerPostOutInvenObject()
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    if (m_info) {
        const CSNGOutObjectInfo& info = *m_info;
        RequestParams p(cafereq::playerCafeId());
        p.add(0).add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
        p.add(static_cast<int>(info.getMirror()));
        p.add(static_cast<double>(info.getMapPos().x)).add(static_cast<double>(info.getMapPos().y));
        p.add(0);
        if (cafereq::post("CSNGCatOutObj:1950", "inven_objs", "delete_inven_obj", p, this,
                          httpresponse_selector(&CSNGCatOutObj::OutInvenObject), "ServerPostOutInvenObject"))
            return;
    }
    endServerGauge(this);
    takeOff(this);
    placementResult(this, 0);
}

void CSNGCatOutObj::OutInvenObject(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    endServerGauge(this);
    const CurlAnswer reply(response);
    const auto fail = [this](int title, int body) {
        cafereq::messageBox(title, body);
        takeOff(this);
        placementResult(this, 0);
    };
    if (!reply.passed() || !m_info) {
        fail(kTextInvenTitle, kTextInvenFailed);
        return;
    }
    if (reply.result() == kResultNoCopy) {
        fail(kTextNoCopyTitle, kTextNoCopyBody);
        return;
    }
    if (reply.result() != 1) {
        fail(kTextInvenTitle, kTextInvenFailed);
        return;
    }
    const PlacedOut placed = readPlaced(reply.text(), "IncafeObjsId");
    // Without an id the object could only be filed under 0: it is no placement.
    if (placed.id <= 0) {
        fail(kTextInvenTitle, kTextInvenFailed);
        return;
    }
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionPlaced, 1, 0, 0, 0, 0, 0);
    logRow(m_row, "inven_objs", "delete_inven_obj");
    if (m_info->getObjType() == kTypePetHouse)
        outsideApi().VAZCatOut_PetMatchingHouse.create_pet_order_XML(this, reply.text());
    m_info->setObjsId(placed.id);
    if (m_info->getObjType() == kTypePetHouse) {
        m_info->setisBuilding(false);
        m_info->setCreateTime(placed.timestamp);
        fnCheckBuildEffect(true);
    }
    worldApi().CSNGBaseMapMgr.setReOutObjectKey(this);
    worldApi().VAZPanZoomLayer.SetPutOutObjectPanLayer();
    village(kVillagePlaced, m_row);
    placementResult(this, 1);
}

bool CSNGCatOutObj::InInvenOutObject()
{
    engine::RefPtr<CSNGCatOutObj> keep(this);
    endServerGauge(this);
    if (!m_info)
        return false;
    const int type = m_info->getObjType();
    const int subtype = m_info->getObjSubType();
    const int frame = m_info->getObjSpriteFrame();
    CZQOrvaneLog::instance().setAddInfo(engine::formatString("\"T%d,S%d,F%d\"", type, subtype, frame));
    CZQPacketSender* sender = CZQPacketSender::getPacketSender()->insert_incafe_obj_to_inven(
        static_cast<int>(cafereq::playerCafeId()), m_info->getObjsId(), type, subtype, frame);
    if (!sender->getSucceeded() || sender->getResult() != 1) {
        CZQOrvaneLog::instance().setAddInfo("");
        cafereq::messageBox(kTextInvenTitle, kTextInvenFailed);
        return false;
    }
    logRow(m_row, "inven_objs", "insert_incafe_obj_to_inven");
    if (type == kTypeWindmill && eventsApi().CZQMonthEventAdmin.fnLandMarkBuffObjectCheck(type, subtype, frame))
        if (auto* windmill = dynamic_cast<CSNGCatOut_WindmillObj*>(this))
            windmill->fnLandMarkBuffTimeDestroy();
    takeOff(this);
    return true;
}

// removeSprite and removeTagged are in CSNGCatOutObj.cpp.
