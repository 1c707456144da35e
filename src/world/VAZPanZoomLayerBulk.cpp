// Two edit-mode actions that end in one server request each: the multi-selection stored in the
// inventory or sold at once (blocking), and the look change of a chair, table or landmark piece
// to a look the player chose (asynchronous, answered a frame later).
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/core/Selectors.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "pets/PetsApi.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "world/EditObjects.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Record types the two actions treat apart.
constexpr int kTypePhotoZone = 2; // with a charge time it is a timed pet toy instead
constexpr int kTypeTable = 10;
constexpr int kTypeChair = 11;
constexpr int kTypeLandmarkTile = 76;

// The server's fixed ids of the landmark pieces, plot 1 first.
constexpr int32_t kPlotIds[] = {-1028, -1029, -1030, -1031, -1032, -1027};

constexpr char kIdSeparator = '^';
constexpr const char* kGateTrace = "VAZPanZoomLayer:6902";
// The trace of the request in log lines (the road puts "POST " before it).
constexpr const char* kChangeTag = "VAZPanZoomLayer::CBchange_incafe_chair_table";
// The landmark plot command carries one more field, always 0.
constexpr int kLandmarkTail = 0;
// Both results apply the change.
constexpr double kChanged = 1;
constexpr double kChangedToo = 2;
// The monthly-event mission of a look change.
constexpr int kMissionLookChange = 7;
// Item names come from the reward kinds' lookup as plain items.
constexpr int kRewardKindItem = 0;
// The shortage confirm's kinds: the look's ribbon price, else its gold price.
constexpr int kChargeCash = 8;
constexpr int kChargeGold = 9;

using edit_mode::placeable;

bool isLandmarkPiece(int rowType)
{
    return rowType == VAZPanZoomLayer::kTypeLandmarkBack || rowType == VAZPanZoomLayer::kTypeLandmarkBase ||
           rowType == kTypeLandmarkTile;
}

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

long cafeId()
{
    const UserData* record = playerRecord();
    return record ? static_cast<long>(record->getCafeId()) : appApi().CZQGameLayer.getCafeId();
}

// The player's inventory record of a look; null when the inventory holds none.
CSNGObjectInfo* inventoryRecordOf(int type, int subtype, int frame)
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGInvenMgr* inventory = user ? user->getInvenMgr() : nullptr;
    if (!inventory)
        return nullptr;
    for (const InvenObject& entry : inventory->getObjectInven()) {
        CSNGObjectInfo* held = entry.info.get();
        if (held && held->getObjType() == type && held->getObjSubType() == subtype && held->getObjSpriteFrame() == frame)
            return held;
    }
    return nullptr;
}

std::string itemName(int type, int subtype, int frame)
{
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    return buffs ? buffs->setWndLBGtype(kRewardKindItem, type, subtype, frame, true) : std::string();
}

void hidePutBar()
{
    if (CZQWndControler* windows = CZQWndControler::sharedUIController())
        windows->SetPutObjectWnd(false, engine::Point(), nullptr, VAZPanZoomLayer::kPutNone, false);
}

} // namespace

// --- bulk store or sale ----------------------------------------------------------------------

bool VAZPanZoomLayer::ServerSend_SelectAllObjs_inInven()
{
    return sendSelectAll("inven_objs", "insert_incafe_objs_to_inven");
}

bool VAZPanZoomLayer::ServerSend_SelectAllObjs_Sell() { return sendSelectAll("incafe_objs", "sell_incafe_objs"); }

bool VAZPanZoomLayer::sendSelectAll(const char* category, const char* command)
{
    std::string ids;
    for (const auto& node : m_selectObjs) {
        const PlaceableObject* object = placeable(node.get());
        const CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
        if (!info)
            continue;
        if (!ids.empty())
            ids += kIdSeparator;
        // The fixed ids of system pieces are negative: the list carries them signed.
        ids += std::to_string(static_cast<int32_t>(info->getObjsId()));
    }
    if (ids.empty()) {
        SelectObjsArrayDelete_all();
        return false;
    }
    RequestParams params(cafeId());
    params.add(ids);
    CurlApi api;
    if (!api.easyCmdCurlByPost(category, command, params.text(), false) || api.getResult() != 1) {
        // The objects stay where they are; only the choice is let go.
        SelectObjsArrayDelete_all();
        return false;
    }

    const std::vector<engine::RefPtr<engine::Node>> selected = m_selectObjs;
    for (const auto& node : selected) {
        releasePetOf(node.get());
        // The level-up and fly-out checks of the next answer compare against these.
        if (const UserData* record = playerRecord()) {
            appApi().CZQGameLayer.setBeforeServerExp(static_cast<int>(record->getEXP()));
            appApi().CZQGameLayer.setBeforeServerLv(record->getLevel());
        }
    }
    DeleteObject_SelectAll();
    return true;
}

void VAZPanZoomLayer::releasePetOf(engine::Node* node)
{
    PlaceableObject* object = placeable(node);
    CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
    const ObjData* row = object ? object->getObjData() : nullptr;
    if (!info || !row || info->getObjType() != kTypePhotoZone || row->getChargeTime() != 0 || info->getCropObjId() <= 0)
        return;
    if (engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(info->getCropObjId())) {
        // The pet stands up where it lay before its zone disappears under it.
        petsApi().CZQPet.fnReleaseFromObject(pet);
        cafeApi().CSNGCatInnerObj.SendServerMsg_StageObj(node, pet, 0);
    }
    info->setCropObjId(0);
    cafeApi().CSNGCatInnerObj.setPossibleAttr(node, true);
}

// --- look change -------------------------------------------------------------------------------

int VAZPanZoomLayer::landmarkPlotOf(uint32_t objectId)
{
    const auto id = static_cast<int32_t>(objectId);
    for (std::size_t i = 0; i < std::size(kPlotIds); ++i)
        if (kPlotIds[i] == id)
            return static_cast<int>(i) + 1;
    return 0;
}

void VAZPanZoomLayer::change_incafe_chair_table()
{
    if (!appApi().CZQGameLayer.fnNetworkCountCheck(kGateTrace, false, false, false))
        return;
    auto& manager = cafeApi().CSNGCatInnerObjMgr;
    const CSNGObjectInfo* look = manager.getChangeObjInfo();
    engine::Node* target = manager.getChangeObj();
    const PlaceableObject* object = placeable(target);
    const CSNGObjectInfo* was = object ? object->getObjInfo() : nullptr;
    if (!look || !was)
        return;

    const ObjData* row = object->getObjData();
    RequestParams params(cafeId());
    const char* command = "change_incafe_chair_table";
    if (row && isLandmarkPiece(row->getType())) {
        const int plot = landmarkPlotOf(was->getObjsId());
        if (plot == 0) {
            // A piece the server knows by no plot cannot change.
            manager.setChangeObjInfo(nullptr);
            manager.setChangeObj(nullptr);
            endLookChangePick();
            return;
        }
        params.add(plot).add(look->getObjType()).add(look->getObjSubType()).add(look->getObjSpriteFrame());
        params.add(kLandmarkTail);
        command = "change_landmark_objs";
    } else {
        params.add(static_cast<int32_t>(was->getObjsId())).add(look->getObjType()).add(look->getObjSubType());
        params.add(look->getObjSpriteFrame());
    }
    AsyncHttpRequest* request = CurlApi::makeGameRequest(
        "incafe_objs", command, params, this,
        httpresponse_selector<VAZPanZoomLayer>(&VAZPanZoomLayer::CBchange_incafe_chair_table), kChangeTag);
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

void VAZPanZoomLayer::CBchange_incafe_chair_table(AsyncHttpClient* client, AsyncHttpResponse* response)
{
    (void)client;
    const CurlAnswer answer(response);
    if (!answer.passed() || (answer.result() != kChanged && answer.result() != kChangedToo))
        return;
    AnswerDocument doc;
    doc.parseFromFirstTag(answer.text());
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* inventory = root ? root->first_node("Inven") : nullptr;
    const int newInventoryId = inventory ? attributeAs<int>(inventory, "C") : 0;

    auto& manager = cafeApi().CSNGCatInnerObjMgr;
    // Held across the swap, which lets the manager's own references go.
    const engine::RefPtr<CSNGObjectInfo> look(manager.getChangeObjInfo());
    const PlaceableObject* object = placeable(manager.getChangeObj());
    const CSNGObjectInfo* was = object ? object->getObjInfo() : nullptr;
    if (look && was) {
        const ObjData* row = object->getObjData();
        const bool landmark = row && isLandmarkPiece(row->getType());
        const int t = was->getObjType(), s = was->getObjSubType(), f = was->getObjSpriteFrame();
        const int ct = look->getObjType(), cs = look->getObjSubType(), cf = look->getObjSpriteFrame();
        CZQOrvaneLog::instance().SendLog(
            "incafe_objs", landmark ? "change_landmark_objs" : "change_incafe_chair_table",
            engine::formatString("T:%d; S:%d; F:%d; Name:%s; CT:%d; CS:%d; CF:%d; CName:%s", t, s, f,
                                 itemName(t, s, f).c_str(), ct, cs, cf, itemName(ct, cs, cf).c_str()));
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionLookChange, 1, 0, 0, 0, 0, 0);
    }

    manager.fnChangeObj(newInventoryId);
    endLookChangePick();

    if (look && look->getObjType() == kTypeLandmarkTile) {
        // The last copy of a landmark tile went on the map: nothing is left to mark.
        const CSNGObjectInfo* held = inventoryRecordOf(look->getObjType(), look->getObjSubType(), look->getObjSpriteFrame());
        if (held && held->getCount() == 0) {
            manager.fnObjindicator(0, 0, 0, true);
            hudApi().CSNGRedsignIconsWnd.fnChoiseObjView(false, 0, 0, 0);
        }
    }
}

void VAZPanZoomLayer::fnBuyItemChairAndTable(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    change_incafe_chair_table();
    m_selectObject = nullptr;
    m_placementActive = false;
    RemoveStroke();
}

void VAZPanZoomLayer::startLookChange(engine::Node* object)
{
    auto& manager = cafeApi().CSNGCatInnerObjMgr;
    if (!manager.fnChangeObjStart(object))
        return;
    // Read again: a refused start may have let the pending look go.
    const CSNGObjectInfo* look = manager.getChangeObjInfo();
    if (!look)
        return;
    const CSNGObjectInfo* held = inventoryRecordOf(look->getObjType(), look->getObjSubType(), look->getObjSpriteFrame());
    if (held && held->getCount() >= 1) {
        change_incafe_chair_table();
        return;
    }
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* row = table ? table->FindObjData(look->getObjType(), look->getObjSubType(), look->getObjSpriteFrame())
                               : nullptr;
    if (!row) {
        engine::logf("VAZPanZoomLayer: no row for the look %d/%d/%d", look->getObjType(), look->getObjSubType(),
                     look->getObjSpriteFrame());
        return;
    }
    const auto paid = engine::callfuncND_selector(&VAZPanZoomLayer::fnBuyItemChairAndTable);
    if (row->getCash() != 0)
        shopApi().VAZCharge.fnChargeShow(true, kChargeCash, static_cast<int>(row->getCash()), this, paid, nullptr);
    else if (row->getGold() > 0)
        shopApi().VAZCharge.fnChargeShow(true, kChargeGold, row->getGold(), this, paid, nullptr);
}

void VAZPanZoomLayer::endLookChangePick()
{
    hidePutBar();
    ZOrderSorting(true);
    m_selectObject = nullptr;
    m_placementActive = false;
    RemoveStroke();
}
