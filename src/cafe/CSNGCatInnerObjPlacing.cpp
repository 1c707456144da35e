// Placing and storing interior objects: buying, look changes, taking out of and putting into the
// inventory, selling, and buying a floor or wall look for the whole map. The world view puts the
// object on the map first; the replies confirm it under the server's id or take it off again.
#include "cafe/CSNGCatInnerObj.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerKinds.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeFlyOut.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjCategory.h"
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
#include "pets/PetsApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/WorldApi.h"

namespace {

// Covers both pet toys and sofas. The row's charge time tells them apart: above 0 is a timed toy,
// and freeSofa takes 0 as a sofa.
constexpr int kTypePetToy = 2;
constexpr int kTypeCounter = 4;
constexpr int kTypeRug = 78;
// The tag under which a kitchen machine holds its running order as a child; finding the order and
// attaching a new one must use the same tag.
constexpr int kTagOrder = 2;
constexpr int kEffectBuilding = 12;
// Ribbons refund this much gold each; a gold price refunds a tenth.
constexpr int kGoldPerRibbon = 20;
constexpr int kMissionPlaced = 7;
constexpr int kTutorialPlaced = 4;
constexpr int kShopInvenTab = 19;

using cafereq::messageBox;
using cafereq::playerRecord;
uint32_t now() { return server_time::serverNow(); }

// One flag on the game layer serves all objects. It is raised only after a purchase or an
// inventory take-out has really been sent, and lowered when sending fails or an answer arrives.
void setTileCheck(bool on) { appApi().CZQGameLayer.setTileChangeConnectCheck(on); }

// Clears the in-flight flag of floor, wall and inventory requests on every way out of a reply:
// once an answer is in, no floor, wall or inventory request is in flight any more.
struct TileCheckClear {
    TileCheckClear() = default;
    // Copying is ruled out because the destructor of a copy would lower the flag while the reply
    // is still being handled.
    TileCheckClear(const TileCheckClear&) = delete;
    TileCheckClear& operator=(const TileCheckClear&) = delete;
    ~TileCheckClear() { setTileCheck(false); }
};

// The gauge the caller put over the object, shown full and taken down.
void endGauge(engine::Node* object)
{
    // With no gauge on the object there is nothing to do, so the reply handlers can call this
    // without knowing whether one was shown.
    engine::Node* fill = object->getChildByTag(ZQSeverLodingBar::kTagFill);
    if (!fill)
        return;
    if (auto* bar = dynamic_cast<engine::ProgressTimer*>(fill))
        bar->setPercentage(100);
    ZQSeverLodingBar::getSeverLodingBar()->EndLodingBar(fill);
}

void village(int kind, int type, int subtype, int frame, int count)
{
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, type, subtype, frame, count, 0, 0, 0);
}

void logRecord(const char* category, const char* action) { CZQOrvaneLog::instance().SendLog(category, action, ""); }

// Callers run this or rowText before logRecord, so that the item is set by the time the record
// goes out.
void objectText(int type, int subtype, int frame) { CZQOrvaneLog::instance().fnObjLogSetting(type, subtype, frame, 1); }

void rowText(const ObjData* row)
{
    if (row)
        objectText(row->getType(), row->getSubtype(), row->getSpriteframe());
}

void flyOut(const engine::Node* object, int kind, int amount)
{
    // The reward starts from the object's place in the world, so this has to run while the object
    // is still on the map; SellObject calls it before removing itself.
    cafe_fly::reward(cafe_fly::worldPosition(*object), kind, amount);
}

// The map may hold the last reference to the object. Methods that remove themselves through this
// therefore hold a RefPtr to themselves first, or they would go on running in a deleted object.
void removeFromMap(engine::Node* object) { worldApi().VAZPanZoomLayer.DeleteObject(object); }

// A placed timed pet toy looks for its ready time once a second (an update already running
// takes that interval).
void scheduleToyUpdate(CSNGCatInnerObj* toy)
{
    toy->schedule(engine::schedule_selector(&CSNGCatInnerObj::Update), 1.0f);
}

// Relies on the numeric order of the type constants: whatever lies between the fridge and the oven
// counts as a kitchen machine.
bool kitchenMachine(int type) { return type >= CSNGCatInnerObj::kTypeFridge && type <= CSNGCatInnerObj::kTypeOven; }

// The floor or wall piece of the same type that the object stands over.
CSNGCatInnerObj* replacedPiece(CSNGCatInnerObj* object)
{
    const CSNGObjectInfo* info = object->getObjInfo();
    // The result is null when nothing lies there and also when the node found is of another class.
    // The request methods treat null as a reason not to send.
    return dynamic_cast<CSNGCatInnerObj*>(
        worldApi().VAZPanZoomLayer.getObjectAtPosition(info->getMapPos(), info->getObjType(), true, object));
}

// The piece a placed floor or wall piece replaces leaves the map; a generated one the layer drops
// itself.
void removeOldPiece(CSNGCatInnerObj* object)
{
    const CSNGObjectInfo* info = object->getObjInfo();
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (!map)
        return;
    // Stays empty for types other than wall and floor, so calling this for any other object
    // removes nothing.
    std::optional<MapObjectView> old;
    if (info->getObjType() == CSNGCatInnerObj::kTypeWall)
        old = map->getWall(static_cast<int>(info->getObjsId()), info->getMapPos());
    else if (info->getObjType() == CSNGCatInnerObj::kTypeFloor)
        old = map->getTile(static_cast<int>(info->getObjsId()), info->getMapPos());
    // Once the new piece is filed under its id, the lookup can return that very piece; without the
    // comparison it would take itself off the map.
    if (old && old->node && old->node != object)
        removeFromMap(old->node);
}

// The object a new look or a replacing take-out stands in for: the first of its kind on the shown
// layer 0 (by type alone for the kinds listed, else by type, subtype and frame), never the new
// object itself, which may already be filed there.
CSNGCatInnerObj* replacedObject(const CSNGCatInnerObj* object, bool byTypeAlone)
{
    const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
    if (!m)
        return nullptr;
    const CSNGObjectInfo* info = object->getObjInfo();
    for (const auto& [key, other] : m->getObjects()) {
        (void)key;
        if (other == object)
            continue;
        const CSNGObjectInfo* o = other->getObjInfo();
        if (o->getObjType() != info->getObjType())
            continue;
        if (byTypeAlone || o->sameItem(info->getObjType(), info->getObjSubType(), info->getObjSpriteFrame()))
            return other;
    }
    return nullptr;
}

bool lookKindByType(int type)
{
    // These kinds are matched by type alone because a new look differs in subtype or frame: a new
    // oven has to find the old one although their looks are not the same item.
    return type == kTypeCounter || kitchenMachine(type) || type == CSNGCatInnerObj::kTypeDoor;
}

// A free local id for a floor or wall piece: 7001 + BuyTileIndex of layer 0's manager, moved on
// past keys the layer already holds (a server id there would otherwise be overwritten).
uint32_t takeLocalTileId()
{
    CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
    // 0 means that no id could be given, the same value the callers read as "has no id yet".
    if (!m)
        return 0;
    int index = m->getBuyTileIndex();
    // With the index at 2 and id 7003 taken, the loop moves on to 3 and hands out 7004; the index
    // stored is then 4. Both the object keys and the lookup by id must be free of the number.
    while (m->getObjects().contains(CSNGCatInnerObjMgr::kFirstLocalTileId + index) ||
           m->getInnerObj_atId(CSNGCatInnerObjMgr::kFirstLocalTileId + index))
        ++index;
    m->setBuyTileIndex(index + 1);
    return static_cast<uint32_t>(CSNGCatInnerObjMgr::kFirstLocalTileId + index);
}

// The running order of the old kitchen machine moves to the new one: same time, steps and state.
void moveRunningOrder(CSNGCatInnerObj* oldMachine, CSNGCatInnerObj* machine)
{
    const CSNGObjectInfo* info = machine->getObjInfo();
    // A negative CropObjId means that the machine has no order running, so there is nothing to
    // move.
    if (info->getCropObjId() < 0 || !oldMachine)
        return;
    // The order is a child of the old machine, so this has to run before that machine is taken off
    // the map. A machine without such a child ends the move here.
    auto* running = dynamic_cast<CSNGCatInnerOrderObj*>(oldMachine->getChildByTag(kTagOrder));
    if (!running)
        return;
    const CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    // The order's subtype is the machine type less 4, the same mapping the server list reader
    // uses: type 5 gives 1 and type 8 gives 4.
    const ObjCategory* entry = categories ? categories->getObjInfo(CSNGCatInnerObj::kTypeOrder, info->getObjType() - 4) : nullptr;
    if (!entry)
        return;
    auto* made = new CSNGCatInnerOrderObj();
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerOrderObj> order(made);
    // If the order cannot be built, the method returns before anything on the new machine has
    // changed.
    if (!order->init() ||
        !order->CreateInnerObj(entry->getFileName().c_str(), info->getCropObjId(), entry->getType(), entry->getIndex(), 0))
        return;
    order->setTouchSelect(false);
    order->setAnchorPoint({0, 0});
    // The running values are copied after the order has been created, so that they replace those
    // of a fresh order and the product goes on from where it was.
    order->ElapsedTime = running->ElapsedTime;
    order->setSoldeTime(running->getSoldeTime());
    order->setCompleteFlag(running->getCompleteFlag());
    order->setDieTimeOver(running->getDieTimeOver());
    order->StepCount = running->StepCount;
    order->FinishTime = running->FinishTime;
    // The machine keeps completion flags of its own beside those of the order, so both sets have
    // to move.
    machine->setCompleteFlag(oldMachine->getCompleteFlag());
    machine->setCompleteGrow(oldMachine->getCompleteGrow());
    machine->addChild(order.get(), 1, kTagOrder);
    order->setMateralEffect(false);
}

// A pet lying on a sofa that leaves the map gets up; the sofa is free again.
void freeSofa(CSNGCatInnerObj* object)
{
    CSNGObjectInfo* info = object->getObjInfo();
    const ObjData* row = object->getObjData();
    // On a sofa CropObjId is the index of the pet lying on it, and 0 or less means that it is
    // free. Timed toys have a charge time and are left alone.
    if (info->getObjType() != kTypePetToy || !row || row->getChargeTime() != 0 || info->getCropObjId() <= 0)
        return;
    engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(info->getCropObjId());
    if (!pet)
        return;
    petsApi().CZQPet.fnReleaseFromObject(pet);
    // Cleared only after the pet has been found and released, so the record does not call the sofa
    // free while a pet still lies on it.
    info->setCropObjId(0);
}

// A store the server did not take: an object the server holds (it has the server's id) stays on
// the map, since taking it off would lose it for the session; one the server never had goes.
// Either way the player learns that it was not stored.
void keepUnlessNew(CSNGCatInnerObj* object)
{
    const uint32_t id = object->getObjInfo()->getObjsId();
    const CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    // Three signs of an object the server never had: no id, an id too large for an int, such as a
    // negative plot id stored unsigned, or a temporary key. The range test comes first so that the
    // cast for isTempKey keeps the value.
    if (id == 0 || id > static_cast<uint32_t>(std::numeric_limits<int>::max()) ||
        (layer && layer->isTempKey(static_cast<int>(id))))
        removeFromMap(object);
    messageBox(352, 343);
}

// The object, now known under its id, as the edit mode holds a look just placed.
void holdForEditing(CSNGCatInnerObj* object)
{
    const CSNGObjectInfo* info = object->getObjInfo();
    const ObjData* row = object->getObjData();
    // Doors and counters are placed once and for all here; they are not handed back to the player
    // as the selected object.
    if (info->getObjType() == CSNGCatInnerObj::kTypeDoor || (row && row->getType() == kTypeCounter))
        return;
    auto& view = worldApi().VAZPanZoomLayer;
    // Without a table row the object is taken to cover a single tile.
    const engine::Size size(row ? row->getWorkspaceX() : 1, row ? row->getWorkspaceY() : 1);
    view.InsertZNode(object, info->getMapPos(), size, false, 0, 1, false);
    view.setPutType(1);
    view.setMapMode(3);
    view.SetSelectObject(object);
    view.setSelectObjectHeld(true);
}

// The id, slots and remaining copies of an answer's ObjectInfo and Inven nodes.
struct PlacedAnswer {
    // Tells an answer without an ObjectInfo node from one whose Slots is 0; takeSlots leaves the
    // record alone in the first case and stores the 0 in the second.
    bool hasObjectInfo = false;
    // 0 means that the server named no object.
    uint32_t id = 0;
    int slots = 0;
    int copiesLeft = 0;
};

PlacedAnswer readPlaced(const char* xml)
{
    // An answer that cannot be read returns the starting values, which callers see as no id and no
    // copies left.
    PlacedAnswer out;
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    if (!root)
        return out;
    if (AnswerDocument::Node* node = root->first_node("ObjectInfo")) {
        out.hasObjectInfo = true;
        // Attributes are taken off as they are read: read each name once.
        const double objsId = first_attributeVal(node, "IncafeObjsId");
        const double index = first_attributeVal(node, "Index");
        // IncafeObjsId wins and Index is the fallback: 0 and 512 give id 512. Reading them as
        // double loses nothing, since a double holds any 32-bit whole number exactly.
        out.id = clampTo<uint32_t>(objsId != 0 ? objsId : index);
        out.slots = attributeAs<int>(node, "Slots");
    }
    if (AnswerDocument::Node* node = root->first_node("Inven"))
        out.copiesLeft = attributeAs<int>(node, "CNT");
    return out;
}

// A purchase the server took without naming the new object: the object list, read again, names
// it as the one of that item on that tile that the layer does not hold yet. 0 when the list
// cannot be read or holds no such object.
uint32_t idFromObjectList(const CSNGObjectInfo& info)
{
    const CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    CurlApi read;
    // This request is not posted with a callback: its result is read in the same condition, so the
    // caller waits here for the list.
    if (!layer || !read.easyCmdCurlByPost("incafe_objs", "get_incafe_objs_with_compress",
                                          RequestParams(cafereq::playerCafeId()).text(), false) ||
        read.getResult() != 1)
        return 0;
    AnswerDocument doc(read.getResponseXml().c_str());
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* list = root ? root->first_node("ObjectMgr") : nullptr;
    const int x = static_cast<int>(info.getMapPos().x);
    const int y = static_cast<int>(info.getMapPos().y);
    for (AnswerDocument::Node* e = list ? list->first_node("OBI") : nullptr; e; e = e->next_sibling("OBI")) {
        // Taken into a local because reading removes the attribute, and the id is needed several
        // times below.
        const uint32_t id = attributeAs<uint32_t>(e, "OID");
        const bool item = info.sameItem(attributeAs<int>(e, "T"), attributeAs<int>(e, "S"), attributeAs<int>(e, "F"));
        const bool here = attributeAs<int>(e, "X") == x && attributeAs<int>(e, "Y") == y;
        // An id the layer already holds belongs to an object known before the purchase and cannot
        // be the new one. The range test guards the cast to int in the lookup.
        if (id != 0 && item && here && id <= static_cast<uint32_t>(std::numeric_limits<int>::max()) &&
            !layer->getInnerObj_atId(static_cast<int>(id)))
            return id;
    }
    return 0;
}

void takeSlots(CSNGObjectInfo& info, const PlacedAnswer& answer)
{
    // Without an ObjectInfo node the slots read as 0 only by default, and storing that would wipe
    // the record's real value.
    if (!answer.hasObjectInfo)
        return;
    info.setCurrent_Slot(answer.slots);
    if (answer.slots > 0)
        info.setDRB(0);
}

} // namespace

// --- buying ----------------------------------------------------------------------------------

bool CSNGCatInnerObj::ServerPostBuyObject()
{
    // Returns true only when the request is on its way; the outcome then arrives in BuyObject. The
    // object is already on the map at this point.
    if (!m_info || !m_row)
        return false;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const CSNGObjectInfo& info = *m_info;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<double>(info.getMapPos().x)).add(static_cast<double>(info.getMapPos().y));
    params.add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
    // Floor and wall pieces have a command of their own, because buying one swaps an existing
    // piece instead of adding an object.
    const bool piece = m_row->getType() == kTypeWall || m_row->getType() == kTypeFloor;
    if (piece) {
        const CSNGCatInnerObj* old = replacedPiece(this);
        // The server is told which look is being replaced, so without an old piece on the tile
        // there is no valid request and nothing is sent.
        if (!old || !old->getObjInfo())
            return false;
        // The parameters are positional, so their order is part of the request: after tile and
        // item come the old subtype and frame for a piece, but the mirror and a quest flag for
        // other objects.
        params.add(old->getObjInfo()->getObjSubType()).add(old->getObjInfo()->getObjSpriteFrame());
    } else {
        params.add(static_cast<int>(info.getMirror()));
        params.add(questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == 28 ? 1 : 0);
    }
    if (cafereq::post("CSNGCatInnerObj:4085", "incafe_objs", piece ? "create_incafe_tile_wall" : "create_incafe_obj",
                      params, this, httpresponse_selector<CSNGCatInnerObj>(&CSNGCatInnerObj::BuyObject),
                      "CSNGCatInnerObj::BuyObject")) {
        setTileCheck(true);
        return true;
    }
    // Nothing was sent, so no reply will come to clean up: the gauge, the object and the flag are
    // dealt with here.
    endGauge(this);
    removeFromMap(this);
    setTileCheck(false);
    return false;
}

void CSNGCatInnerObj::BuyObject(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Removing the object from the map below could otherwise delete it in the middle of its own
    // handler.
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const TileCheckClear clearOnReturn;
    endGauge(this);
    if (!m_info || !m_row)
        return;
    // Affordability is judged on the player record as it was before this answer.
    const UserData* before = playerRecord();
    // With no player record both amounts count as 0, so a failed purchase is reported as lack of
    // money if the item has a price.
    const uint32_t cash = before ? before->getCash() : 0;
    const uint32_t gold = before ? before->getGold() : 0;
    // A ribbon price takes precedence: gold is compared only when the row's ribbon price is 0. An
    // item for 5 ribbons is never reported as short of gold.
    const bool shortOfCash = m_row->getCash() != 0 && cash < m_row->getCash();
    const bool shortOfGold =
        m_row->getCash() == 0 && m_row->getGold() > 0 && gold < static_cast<uint32_t>(m_row->getGold());
    // The answer is always checked, so the player's money is the server's whatever follows.
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        if (shortOfCash)
            messageBox(276, 277);
        else if (shortOfGold)
            messageBox(289, 347);
        else
            messageBox(342, 343);
        removeFromMap(this);
        return;
    }
    // The server took the purchase and charged for it: the object is placed as the server
    // holds it, even when the player seemed unable to pay before the answer.

    CSNGObjectInfo& info = *m_info;
    const int type = info.getObjType();
    const int subtype = info.getObjSubType();
    const int frame = info.getObjSpriteFrame();
    const bool piece = m_row->getType() == kTypeWall || m_row->getType() == kTypeFloor;
    village(1, type, subtype, frame, 1);
    village(5, type, subtype, frame, 1);
    village(89, 0, 0, 0, 0);

    bool withoutId = false;
    // These two types get a message instead of a place on the map; the mission count and the log
    // record further down still apply to them.
    if (type == 3 || type == 22) {
        // Bought, not placed.
        messageBox(348, 349);
    } else {
        if (type == kTypeWall || type == kTypeFloor) {
            // The answer is not read for floor and wall pieces; they get a local id instead. The
            // object is then filed again so that the map finds it under that id.
            if (info.getObjsId() == 0) {
                info.setObjsId(takeLocalTileId());
                worldApi().CSNGBaseMapMgr.setReObjectKey(this);
            }
        } else {
            // ReadObjId files the object itself when the answer names an id, so only the fallback
            // through the object list has to file it again.
            info.setObjsId(static_cast<uint32_t>(ReadObjId(reply.text().c_str())));
            // The server holds the object it charged for: taking it off the map would lose it for
            // the session.
            if (info.getObjsId() == 0) {
                info.setObjsId(idFromObjectList(info));
                if (info.getObjsId() != 0)
                    worldApi().CSNGBaseMapMgr.setReObjectKey(this);
            }
        }
        withoutId = info.getObjsId() == 0;
        if (!withoutId) {
            auto& view = worldApi().VAZPanZoomLayer;
            if (type == kTypeDoor)
                if (CSNGUser* user = appApi().CZQGameLayer.getUser())
                    user->setDoorCount(static_cast<uint8_t>(user->getDoorCount() + 1));
            // The old piece goes only now that the new one has an id; a purchase without an id
            // skips this whole branch.
            if (type == kTypeWall || type == kTypeFloor)
                removeOldPiece(this);
            if (type == kTypeRug)
                view.InsertZNode(this, info.getMapPos(), engine::Size(m_row->getWorkspaceX(), m_row->getWorkspaceY()),
                                 false, info.getMirror(), 1, false);
            if (m_row->getExp() > 0)
                flyOut(this, cafe_fly::kExp, m_row->getExp());
            // A build time of -1 marks an item with nothing to wait for. The others start hidden
            // behind the building effect until their time has passed.
            if (m_row->getCategory() == 1 && m_row->getSubCategory() == 1 && m_row->getBuildTime() != -1) {
                m_buildState = BuildState::Building;
                SetObjEffect(kEffectBuilding);
                setOpacity(0);
                // The per-frame update shows the finished box once the build time has passed.
                scheduleUpdate(true);
            }
            if (m_row->getType() == kTypePetToy && m_row->getChargeTime() > 0) {
                setTouchSelect(true);
                // The moment the toy is ready, as a point in server time: bought at 1000 with a
                // build time of 300, it is ready at 1300.
                info.setGoAttrTime(static_cast<int32_t>(now()) + m_row->getBuildTime());
                scheduleToyUpdate(this);
            }
            view.SetPutObjectPanLayer(this);
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(kTutorialPlaced);
        }
    }
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionPlaced, 1, 0, 0, 0, 0, 0);
    objectText(type, subtype, frame);
    logRecord("incafe_objs", piece ? "create_incafe_tile_wall" : "create_incafe_obj");
    // Handled last, so the quest steps, the mission count and the log record of a purchase the
    // server has taken stay in place although the object leaves the map.
    if (withoutId) {
        messageBox(342, 343);
        removeFromMap(this);
    }
}

// Takes id and slots from the answer into the record, files the object under the id and returns
// it, or 0 if none was named. Purchases, look changes and single take-outs share it.
int CSNGCatInnerObj::ReadObjId(const char* xml)
{
    if (!m_info)
        return 0;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    if (m_info->getObjType() == kTypeWall || m_info->getObjType() == kTypeFloor)
        removeOldPiece(this);
    const PlacedAnswer answer = readPlaced(xml);
    takeSlots(*m_info, answer);
    m_info->setObjsId(answer.id);
    // Building counts from the moment the answer is handled, in server time, not from a time in
    // the answer.
    m_info->setBuildTime(now());
    // Without an id there is nothing to file it under; re-filing would hand it a temporary id.
    if (answer.id != 0)
        worldApi().CSNGBaseMapMgr.setReObjectKey(this);
    return static_cast<int>(answer.id);
}

// --- look change -----------------------------------------------------------------------------

void CSNGCatInnerObj::ServerPostChangeLook()
{
    if (!m_info)
        return;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const CSNGObjectInfo& info = *m_info;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<double>(info.getMapPos().x)).add(static_cast<double>(info.getMapPos().y));
    params.add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
    // The command is the one a purchase uses, but here CropObjId stands where the purchase sends
    // its quest flag, so a kitchen machine's running product goes along with the new look.
    params.add(static_cast<int>(info.getMirror())).add(info.getCropObjId());
    if (cafereq::post("CSNGCatInnerObj:4379", "incafe_objs", "create_incafe_obj", params, this,
                      httpresponse_selector<CSNGCatInnerObj>(&CSNGCatInnerObj::ChangeLook),
                      "CSNGCatInnerObj::ChangeLook"))
        return;
    // The new look was already on the map and no reply will follow, so it is taken off here; the
    // old object was not touched.
    endGauge(this);
    removeFromMap(this);
    setTileCheck(false);
}

void CSNGCatInnerObj::ChangeLook(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const TileCheckClear clearOnReturn;
    endGauge(this);
    if (!m_info)
        return;
    const int type = m_info->getObjType();
    // Looked up before the answer is handled and held by a RefPtr, because the old object is still
    // needed for its running order and for its removal. It may be null.
    engine::RefPtr<CSNGCatInnerObj> old(replacedObject(this, lookKindByType(type)));
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // Only the new look leaves; the old object stays on the map as it was.
        removeFromMap(this);
        messageBox(352, 343);
        return;
    }
    if (kitchenMachine(type)) {
        village(1, type, m_info->getObjSubType(), m_info->getObjSpriteFrame(), 1);
        village(89, 0, 0, 0, 0);
        // Must come before the old machine is removed, since the order is read from its child.
        moveRunningOrder(old.get(), this);
    }
    if (old)
        removeFromMap(old.get());
    // ReadObjId has already stored and filed the id, so this assignment repeats the same value.
    m_info->setObjsId(static_cast<uint32_t>(ReadObjId(reply.text().c_str())));
    holdForEditing(this);
    worldApi().VAZPanZoomLayer.SetPutObjectPanLayer(this);
    shopApi().CSNGShopWnd.SetOnly_One_Oject();
}

// --- out of the inventory --------------------------------------------------------------------

void CSNGCatInnerObj::ServerPostOutInvenObjectOnlyOne()
{
    if (!m_info)
        return;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const CSNGObjectInfo& info = *m_info;
    RequestParams params(cafereq::playerCafeId());
    // Parameters are matched by position: a leading 0, the item, the mirror, the tile and then
    // CropObjId, which hands over a machine's running product.
    params.add(0).add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
    params.add(static_cast<int>(info.getMirror()));
    params.add(static_cast<double>(info.getMapPos().x)).add(static_cast<double>(info.getMapPos().y));
    params.add(info.getCropObjId());
    if (cafereq::post("CSNGCatInnerObj:4581", "inven_objs", "delete_inven_obj", params, this,
                      httpresponse_selector<CSNGCatInnerObj>(&CSNGCatInnerObj::OutInvenObjectOnlyOne),
                      "CSNGCatInnerObj::OutInvenObjectOnlyOne"))
        return;
    const int type = info.getObjType();
    // The object being replaced is hidden while the request runs, so when sending fails it has to
    // be found and shown again.
    engine::RefPtr<CSNGCatInnerObj> old(replacedObject(this, type == kTypeDoor || type == kTypeCounter));
    endGauge(this);
    removeFromMap(this);
    setTileCheck(false);
    if (old)
        old->setVisible(true);
}

void CSNGCatInnerObj::OutInvenObjectOnlyOne(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const TileCheckClear clearOnReturn;
    endGauge(this);
    if (!m_info)
        return;
    const int type = m_info->getObjType();
    engine::RefPtr<CSNGCatInnerObj> old(replacedObject(this, type == kTypeDoor || type == kTypeCounter));
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        removeFromMap(this);
        messageBox(352, 343);
        // The replaced object was only hidden, not removed, so a refusal brings it back just by
        // showing it.
        if (old)
            old->setVisible(true);
        return;
    }
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionPlaced, 1, 0, 0, 0, 0, 0);
    rowText(m_row);
    logRecord("inven_objs", "delete_inven_obj");
    village(5, type, m_info->getObjSubType(), m_info->getObjSpriteFrame(), 1);
    // As with a look change, the order moves while the old machine still exists; the removal
    // follows.
    if (kitchenMachine(type))
        moveRunningOrder(old.get(), this);
    if (old)
        removeFromMap(old.get());
    m_info->setObjsId(static_cast<uint32_t>(ReadObjId(reply.text().c_str())));
    holdForEditing(this);
    worldApi().VAZPanZoomLayer.SetPutObjectPanLayer(this);
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kTutorialPlaced);
}

void CSNGCatInnerObj::ServerPostOutInvenObject()
{
    if (!m_info || !m_row)
        return;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const CSNGObjectInfo& info = *m_info;
    RequestParams params(cafereq::playerCafeId());
    const char* command = "delete_inven_obj";
    bool ready = true;
    if (m_row->getType() == kTypeFloor) {
        command = "delete_inven_tiles";
        // A floor request does not say which piece it replaces, yet it is sent only if there is
        // one on the tile.
        ready = replacedPiece(this) != nullptr;
        params.add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
    } else if (m_row->getType() == kTypeWall) {
        command = "delete_inven_tile_wall";
        const CSNGCatInnerObj* old = replacedPiece(this);
        ready = old && old->getObjInfo();
        params.add(static_cast<int>(info.getMapPos().x)).add(static_cast<int>(info.getMapPos().y));
        params.add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
        // Read only when the old piece exists. Otherwise the list stays incomplete, which does no
        // harm because an unready request is not sent.
        if (ready)
            params.add(old->getObjInfo()->getObjSubType()).add(old->getObjInfo()->getObjSpriteFrame());
    } else {
        params.add(0).add(info.getObjType()).add(info.getObjSubType()).add(info.getObjSpriteFrame());
        params.add(static_cast<int>(info.getMirror()));
        params.add(static_cast<double>(info.getMapPos().x)).add(static_cast<double>(info.getMapPos().y));
        params.add(info.getObjsId());
    }
    // A request that is not ready is never posted and takes the same way out as one that could not
    // be sent.
    if (ready && cafereq::post("CSNGCatInnerObj:4879", "inven_objs", command, params, this,
                               httpresponse_selector<CSNGCatInnerObj>(&CSNGCatInnerObj::OutInvenObject),
                               "CSNGCatInnerObj::OutInvenObject")) {
        setTileCheck(true);
        return;
    }
    endGauge(this);
    removeFromMap(this);
    worldApi().VAZPanZoomLayer.SetSelectObject(nullptr);
    setTileCheck(false);
}

void CSNGCatInnerObj::OutInvenObject(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const TileCheckClear clearOnReturn;
    endGauge(this);
    const CurlAnswer reply(response);
    if (!m_info || !m_row)
        return;
    if (!reply.succeeded()) {
        // Result -3 has its own pair of texts. The result is consulted only for an answer that
        // passed, so a broken answer always gets the general pair.
        messageBox(reply.passed() && reply.result() == -3 ? 353 : 352, reply.passed() && reply.result() == -3 ? 354 : 343);
        removeFromMap(this);
        return;
    }
    CSNGObjectInfo& info = *m_info;
    const int type = info.getObjType();
    const int subtype = info.getObjSubType();
    const int frame = info.getObjSpriteFrame();
    auto& view = worldApi().VAZPanZoomLayer;
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionPlaced, 1, 0, 0, 0, 0, 0);
    rowText(m_row);
    logRecord("inven_objs", "delete_inven_obj");
    village(5, type, subtype, frame, 1);
    village(89, 0, 0, 0, 0);

    const PlacedAnswer answer = readPlaced(reply.text().c_str());
    int copiesLeft = 0;
    if (type == kTypeFloor) {
        // A floor look from the inventory is applied to the whole map. The number of copies stays
        // 0, so no further piece is offered afterwards.
        view.AllBuyObjs();
    } else if (type == kTypeWall) {
        if (info.getObjsId() == 0) {
            info.setObjsId(takeLocalTileId());
            worldApi().CSNGBaseMapMgr.setReObjectKey(this);
        }
        copiesLeft = answer.copiesLeft;
    } else {
        takeSlots(info, answer);
        info.setObjsId(answer.id);
        copiesLeft = answer.copiesLeft;
        if (m_row->getType() == kTypePetToy && m_row->getChargeTime() > 0) {
            setTouchSelect(true);
            info.setGoAttrTime(static_cast<int32_t>(now()) + m_row->getBuildTime());
            scheduleToyUpdate(this);
        }
        info.setBuildTime(now());
        if (answer.id != 0)
            worldApi().CSNGBaseMapMgr.setReObjectKey(this);
    }
    // Without an id the placing ends here: no old piece is removed and no next copy is taken out.
    if (info.getObjsId() == 0)
        return;
    if (type == kTypeWall || type == kTypeFloor)
        removeOldPiece(this);
    view.SetPutObjectPanLayer(this);

    // The next copy, while the map still takes one.
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    // With no map shown the count is 0. Chairs are counted with -1 for subtype and frame, so that
    // the limit covers chairs of all looks together.
    const auto placedCount = [map](int t, int s, int f) { return map ? map->getObjectCount(t, s, f) : 0; };
    // Chairs stop at the map's allowance, tables while chairs are lacking, anything else at its
    // own most or when no copy is left.
    bool full = false;
    if (m_row->getType() == kTypeChair) {
        const engine::Size size = view.getCurMapSize();
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        // The table row comes from half the map's height, rounded down, less 1: heights 20 and 21
        // both give 9. Without the tables the allowance is 0, so no further chair is offered.
        const int allowed =
            tables ? tables->getCafeExpend_MaxCount(static_cast<int>(std::floor(size.height * 0.5f)) - 1, 1) : 0;
        full = placedCount(kTypeChair, -1, -1) >= allowed;
    } else if (m_row->getType() == kTypeTable) {
        full = view.CheckChairCnt();
    }
    bool more = false;
    // A chair or table that passed its own limit above still has to pass the general one: a copy
    // left and fewer placed than the item's maximum. With a maximum of 5, the next copy is offered
    // while at most 4 stand.
    if (!full && copiesLeft >= 1) {
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* item = table ? table->FindObjData(type, subtype, frame) : nullptr;
        more = item && item->getMaxObjCount() != 0 && placedCount(type, subtype, frame) < item->getMaxObjCount();
    }
    if (more)
        view.TakeOutInvenObject(&info, 3, true);
    else
        view.DeleteObject(nullptr);
}

// --- selling ---------------------------------------------------------------------------------

void CSNGCatInnerObj::ServerPostSellObject()
{
    if (!m_info)
        return;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    RequestParams params(cafereq::playerCafeId());
    // The id alone names the object to sell; the refund shown later is worked out from the table
    // row.
    params.add(m_info->getObjsId());
    if (!cafereq::post("CSNGCatInnerObj:5172", "incafe_objs", "delete_incafe_obj", params, this,
                       httpresponse_selector<CSNGCatInnerObj>(&CSNGCatInnerObj::SellObject),
                       "CSNGCatInnerObj::SellObject")) {
        endGauge(this);
        setTileCheck(false);
    }
}

void CSNGCatInnerObj::SellObject(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const TileCheckClear clearOnReturn;
    endGauge(this);
    const CurlAnswer reply(response);
    // Three kinds of failure: a broken answer and result -4 each have their text, any other
    // refusal stays silent. In all of them the object is not removed.
    if (!reply.passed()) {
        messageBox(355, 357);
        return;
    }
    if (reply.result() == -4) {
        messageBox(355, 356);
        return;
    }
    if (!reply.succeeded() || !m_info)
        return;
    // An item priced at 5 ribbons shows 100 gold. One for 1259 gold shows 125, since the
    // whole-number division drops the rest.
    if (m_row)
        flyOut(this, cafe_fly::kGold, m_row->getCash() != 0 ? kGoldPerRibbon * m_row->getCash() : m_row->getGold() / 10);
    // Has to come before the removal, as a pet still lying on the sofa would otherwise be tied to
    // an object that is gone.
    freeSofa(this);
    rowText(m_row);
    logRecord("incafe_objs", "delete_incafe_obj");
    removeFromMap(this);
}

void CSNGCatInnerObj::CBPetToyAndSofaDeleteObj(engine::Node*, void*)
{
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    auto& view = worldApi().VAZPanZoomLayer;
    view.SetSelectObject(this);
    // The sale goes out once the gauge has filled.
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(2, this, engine::callfunc_selector(&CSNGCatInnerObj::ServerPostSellObject),
                                                        true);
    // Hidden at once, though the object leaves the map only when SellObject gets a good answer.
    setVisible(false);
    view.setPutType(0);
    view.SetSelectObject(nullptr);
    view.DeleteObject(nullptr);
    view.SetPathFinderAll();
}

void CSNGCatInnerObj::CBPetToyAndSofaTimeOver_GoShop(engine::Node* node, void* data)
{
    // The sale is started first; the shop opens while the gauge is still running and does not wait
    // for the server.
    CBPetToyAndSofaDeleteObj(node, data);
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // The item to point at is set before the shop is shown. Without the object table the shop
    // opens with nothing pointed at.
    shopApi().CSNGShopWnd.setIndicateObjData(table ? table->FindObjData(73, 1, 0) : nullptr);
    shopApi().CSNGShopWnd.SetShow(true);
}

// --- into the inventory ----------------------------------------------------------------------

void CSNGCatInnerObj::InInvenObject_FromShop()
{
    if (!m_info)
        return;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    endGauge(this);
    const int type = m_info->getObjType();
    const int subtype = m_info->getObjSubType();
    const int frame = m_info->getObjSpriteFrame();
    CZQOrvaneLog::instance().setAddInfo(engine::formatString("\"T%d,S%d,F%d\"", type, subtype, frame));
    // The sender's result is read directly after the call, so no reply handler is needed and the
    // object is settled within this method.
    CZQPacketSender* sender = CZQPacketSender::getPacketSender()->create_inven_obj(
        static_cast<int>(cafereq::playerCafeId()), type, subtype, frame);
    if (sender->getSucceeded() && sender->getResult() == 1) {
        objectText(type, subtype, frame);
        logRecord("friend", "create_inven_obj");
        removeFromMap(this);
    } else {
        // Clears the item text set above, so that the next log record does not carry an item that
        // was not stored.
        CZQOrvaneLog::instance().setAddInfo("");
        keepUnlessNew(this);
    }
    worldApi().VAZPanZoomLayer.AllPetStateChange();
}

void CSNGCatInnerObj::InInvenObject_FromRedesign()
{
    if (!m_info)
        return;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    endGauge(this);
    const int type = m_info->getObjType();
    const int subtype = m_info->getObjSubType();
    const int frame = m_info->getObjSpriteFrame();
    CZQOrvaneLog::instance().setAddInfo(engine::formatString("\"T%d,S%d,F%d\"", type, subtype, frame));
    // Sends the object's id along with the item, unlike the store from the shop, because here an
    // object standing in the cafe is moved.
    CZQPacketSender* sender = CZQPacketSender::getPacketSender()->insert_incafe_obj_to_inven(
        static_cast<int>(cafereq::playerCafeId()), static_cast<int>(m_info->getObjsId()), type, subtype, frame);
    if (sender->getSucceeded() && sender->getResult() == 1) {
        // The pet has to get up while the sofa is still there; after a refused store it stays
        // lying, since the sofa may stay too.
        freeSofa(this);
        objectText(type, subtype, frame);
        logRecord("inven_objs", "insert_incafe_obj_to_inven");
        removeFromMap(this);
        shopApi().CSNGShopWnd.ShowRadioBtnWnd(kShopInvenTab);
        return;
    }
    CZQOrvaneLog::instance().setAddInfo("");
    keepUnlessNew(this);
}

// --- the whole map at once -------------------------------------------------------------------

void CSNGCatInnerObj::ServerPostAllBuy()
{
    if (!m_info)
        return;
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    RequestParams params(cafereq::playerCafeId());
    params.add(m_info->getObjType()).add(m_info->getObjSubType()).add(m_info->getObjSpriteFrame());
    // Floors have a command of their own; any other type goes out as a change of objects. No
    // position is sent, because the look applies to the whole map.
    const char* command = m_info->getObjType() == kTypeFloor ? "change_all_incafe_tiles" : "change_all_incafe_objs";
    if (!cafereq::post("CSNGCatInnerObj:7343", "incafe_objs", command, params, this,
                       httpresponse_selector<CSNGCatInnerObj>(&CSNGCatInnerObj::AllBuy), "CSNGCatInnerObj::AllBuy")) {
        endGauge(this);
        setTileCheck(false);
    }
}

void CSNGCatInnerObj::AllBuy(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    const TileCheckClear clearOnReturn;
    endGauge(this);
    const CurlAnswer reply(response);
    // The map changes only on a good answer; after a refusal just the gauge and the flag are
    // cleared.
    if (reply.succeeded())
        worldApi().VAZPanZoomLayer.AllBuyObjs();
}

// --- in the world view's edit mode ---

namespace {

constexpr int kTypeMenu = 44;
constexpr int kTypeMagic = 49;
constexpr int kTypeAnimated = 77;
// The copy that follows the finger is half transparent.
constexpr uint8_t kMoveCopyOpacity = 150;

CSNGCatInnerObj* makeCopyOfKind(int type)
{
    // The copy must be of the same class as its original, because CreateMoveCopy asks for the
    // chair and menu classes to finish it. The caller takes over the creator's reference.
    switch (type) {
    case CSNGCatInnerObj::kTypeTable: return new CSNGCatInnerTableObj();
    case CSNGCatInnerObj::kTypeChair: return new CSNGCatInnerChairObj();
    case kTypeMenu: return new CSNGCatInnerMenuObj();
    case kTypeMagic: return new CSNGCatInnerMagicObj();
    case kTypeAnimated: return new CSNGCatInnerAnimationObj();
    default: return new CSNGCatInnerObj();
    }
}

} // namespace

engine::Node* CSNGCatInnerObj::CreateMoveCopy()
{
    if (!m_info || !m_row)
        return nullptr;
    CSNGCatInnerObj* made = makeCopyOfKind(m_info->getObjType());
    // The pool takes the creator's reference and keeps the copy alive after the local RefPtr is
    // gone. The caller gets a plain pointer and must attach or retain the node if it is to last.
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerObj> copy(made);
    // A record of its own: turning or moving the copy leaves the object's record alone.
    engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
    record->release();
    record->setObjsId(m_info->getObjsId());
    record->setFileName(m_info->getFileName());
    record->setObjType(m_info->getObjType());
    record->setObjSubType(m_info->getObjSubType());
    record->setObjSpriteFrame(m_info->getObjSpriteFrame());
    record->setMirror(m_info->getMirror());
    record->setMapPos(m_info->getMapPos());
    // Built as the shop builds its pictures: no status effects shown and no per-frame work.
    copy->setInven(true);
    // The inventory setting above has to be made before this call, which builds the object. If
    // building fails, the caller gets null and the half-built copy is freed.
    if (!copy->init() || !copy->CreateInnerObj(record.get()))
        return nullptr;
    copy->scheduleUpdate(false);
    // Shows the same animation frame as the object; the index is checked against the list because
    // it may point past its end.
    if (getCurFrame() < getAniFrames().size())
        copy->ChangeFrame(getCurFrame());
    auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(copy.get());
    auto* menu = dynamic_cast<CSNGCatInnerMenuObj*>(copy.get());
    if (chair) {
        // The chair's copy parts show the record's direction half transparent themselves.
        chair->CreateCopy();
    } else {
        // A menu needs this extra step after the general creation, and it is the one kind that is
        // not made half transparent here.
        if (menu)
            menu->Create();
        copy->setMirrorEffrct(m_info->getMirror());
        if (!menu)
            copy->setObjOpacity(kMoveCopyOpacity, true);
    }
    // Put on a tile's position it covers the object exactly.
    copy->setAnchorPoint(getAnchorPoint());
    copy->setPosition(getPosition());
    // Handed over hidden, so the caller decides when it appears.
    copy->setVisible(false);
    return copy.get();
}

engine::Node* CSNGCatInnerObj::CreatePlaceholder()
{
    // A plain sprite without a record or game behaviour: it only looks like the object and cannot
    // be mistaken for a second one.
    auto* made = new CZQBaseSprite();
    made->handCreatorReferenceToPool();
    engine::RefPtr<CZQBaseSprite> look(made);
    if (!look->CopySprite(this))
        return nullptr;
    look->setAnchorPoint(getAnchorPoint());
    look->setPosition(getPosition());
    look->setFlipX(isFlipX());
    look->setColor(getColor());
    // The qualified call goes directly to the engine's version and passes by any override in the
    // sprite's own class, so exactly the object's opacity is set.
    look->engine::Sprite::setOpacity(getOpacity());
    return look.get();
}
