/*
 * Keeps the placed objects of one map layer in a registry keyed by object id, and turns queued
 * records into live, attached objects. CreateLoadingObject takes one record per call and sends it
 * to CreateObject, which registers and places the result, or to CreateCropObject, which hangs an
 * order on a machine that must already be registered. AddObject settles the keys: a record with id
 * 0 gets a temporary key, which is given up when a record arrives with that same id. The remaining
 * lookups walk the registry and answer with the first match in its order, a count or a default,
 * while fnBuildTime combines machine, upgrade, buff and user data into a production time.
 */
#include "cafe/CSNGCatInnerObjMgr.h"

#include <cmath>
#include <iterator>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerKinds.h"
#include "net/ServerTime.h"
#include "data/CZQObjectTables.h"
#include "data/CellConvert.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "net/CZQTimer.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

constexpr int kTypeAttraction = 2;
constexpr int kTypeAttraction2 = 73;
constexpr int kTypeRug = 78;
constexpr int kTypeBalloonAdvert = 81;
constexpr int kFloorZ = 500;
constexpr int kEditFloorAndWallMode = 4;
constexpr int kTagOrder = 2;
// The stand buff that lowers the ribbons of product making, and the level up to which a machine
// always makes at half speed.
constexpr int kStandBuffRibbons = 4;
constexpr int kFullSpeedLevel = 12;

bool isAttraction(int type) { return type == kTypeAttraction || type == kTypeAttraction2; }

// The landmark factory is asked first, so a type it accepts never reaches the switch. Whatever
// neither of them knows becomes a plain CSNGCatInnerObj, so callers need no null check.
CSNGCatInnerObj* makeOfType(int type)
{
    if (CSNGCatInnerObj* piece = outsideApi().CSNGCatInnerLandMarkObj.makeOfType(type))
        return piece;
    switch (type) {
    case CSNGCatInnerObj::kTypeTable: return new CSNGCatInnerTableObj();
    case CSNGCatInnerObj::kTypeChair: return new CSNGCatInnerChairObj();
    case 44: return new CSNGCatInnerMenuObj();
    case 45: return new CSNGCatInnerTourBusObj();
    case 49: return new CSNGCatInnerMagicObj();
    case 77: return new CSNGCatInnerAnimationObj();
    default: return new CSNGCatInnerObj();
    }
}

// Sets the record's sprite file from the category table; false when the table has no entry.
bool takeFileName(CSNGObjectInfo& info)
{
    const CZQObjectInfo* table = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = table ? table->getObjInfo(info.getObjType(), info.getObjSubType()) : nullptr;
    if (!entry)
        return false;
    info.setFileName(std::string(entry->getFileName()));
    return true;
}

// Whether an anchored footprint covers a tile: W by H back from the anchor, swapped when mirrored.
bool covers(const CSNGCatInnerObj& object, engine::Point tile)
{
    const CSNGObjectInfo* info = object.getObjInfo();
    const ObjData* row = object.getObjData();
    if (!info || !row)
        return false;
    const int ax = static_cast<int>(info->getMapPos().x);
    const int ay = static_cast<int>(info->getMapPos().y);
    // The footprint runs towards lower coordinates from the anchor. With the anchor at (10,10) and
    // a 2 by 3 workspace, the unmirrored object covers x 9 to 10 and y 8 to 10, the mirrored one x
    // 8 to 10 and y 9 to 10. Tile (8,9) is therefore covered only when mirrored.
    for (int i = 0; i < row->getWorkspaceX(); ++i)
        for (int j = 0; j < row->getWorkspaceY(); ++j) {
            const int x = info->getMirror() == 0 ? ax - i : ax - j;
            const int y = info->getMirror() == 0 ? ay - j : ay - i;
            // The comparison is exact, so a tile point with a fractional part matches nothing.
            if (static_cast<float>(x) == tile.x && static_cast<float>(y) == tile.y)
                return true;
        }
    return false;
}

} // namespace

CSNGCatInnerObjMgr::CSNGCatInnerObjMgr(engine::Node* layer, int layerIndex) : m_layer(layer), m_layerIndex(layerIndex) {}

CSNGCatInnerObjMgr::~CSNGCatInnerObjMgr()
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        // An attached object would stay in the scene after its manager is gone. One placed while
        // there was no layer may have no parent to leave.
        if (object->getParent())
            object->removeFromParent();
    }
}

// The counter stays on the key it returns, so a second call gives the same key again until an
// object is registered under it. If the first two temporary keys are taken, the answer is
// kFirstTempId + 2.
int CSNGCatInnerObjMgr::freeTempKey()
{
    // No cap on the search: a taken key would overwrite a registered object.
    while (m_objects.contains(m_tempIdCounter + kFirstTempId))
        ++m_tempIdCounter;
    return m_tempIdCounter + kFirstTempId;
}

// Registers the object under its record's id and mirrors attractions into m_attraction under the
// same key. A null object, or one without a record, is ignored.
void CSNGCatInnerObjMgr::AddObject(CSNGCatInnerObj* object)
{
    CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
    if (!info)
        return;
    int key = static_cast<int>(info->getObjsId());
    if (key == 0) {
        key = freeTempKey();
        // The key is written back so that the record's id and the registry key agree; lookups that
        // read the record depend on it.
        info->setObjsId(static_cast<uint32_t>(key));
        m_tempKeys.insert(key);
    } else if (CSNGCatInnerObj* holder = m_objects.get(key); holder && holder != object && m_tempKeys.count(key)) {
        // A server id that equals a temporary one: the temporary holder moves to a free key.
        engine::RefPtr<CSNGCatInnerObj> keep(holder);
        // The holder has to leave both maps before the newcomer takes the key, since the newcomer
        // may not be an attraction and would then leave the holder's m_attraction entry standing.
        m_objects.remove(key);
        m_attraction.remove(key);
        m_tempKeys.erase(key);
        m_objects.set(key, object);
        if (isAttraction(info->getObjType()))
            m_attraction.set(key, object);
        // An id of 0 sends the nested call into the first branch, so the recursion goes one level
        // deep. The newcomer is already registered by then, which makes freeTempKey pass over the
        // contested key.
        holder->getObjInfo()->setObjsId(0);
        AddObject(holder);
        return;
    } else {
        // A key that came with the record no longer counts as temporary, so a later object with
        // the same id replaces this entry instead of moving it.
        m_tempKeys.erase(key);
    }
    m_objects.set(key, object);
    if (isAttraction(info->getObjType()))
        m_attraction.set(key, object);
}

// Moves an object to the key its record holds now. Entries are found by pointer, not by id,
// because the record's id may already differ from the key the object is stored under.
void CSNGCatInnerObjMgr::setReObjectKey(CSNGCatInnerObj* object)
{
    if (!object)
        return;
    // Keeps the object alive between its removal from the maps and the AddObject call below.
    engine::RefPtr<CSNGCatInnerObj> keep(object);
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        const int key = it->first;
        // Steps past the entry before it may be removed, so the loop never advances from an erased
        // one.
        ++it;
        if (m_objects.get(key) == object) {
            m_objects.remove(key);
            m_attraction.remove(key);
            m_tempKeys.erase(key);
        }
    }
    AddObject(object);
}

// Builds, registers and places one object from its record. The failure returns all come before
// AddObject, so a failed call leaves nothing in the registry or on the layer.
bool CSNGCatInnerObjMgr::CreateObject(CSNGObjectInfo* info)
{
    if (!info)
        return false;
    engine::RefPtr<CSNGObjectInfo> record(info);
    if (!takeFileName(*info))
        return false;
    CSNGCatInnerObj* made = makeOfType(info->getObjType());
    // The pool takes the creator's reference, as a sprite build would.
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerObj> object(made);
    if (!object->init() || !object->CreateInnerObj(info))
        return false;
    object->Create();
    AddObject(object.get());
    // Must come before place, which passes the object's current z order to addChild.
    if (info->getObjType() == CSNGCatInnerObj::kTypeFloor)
        object->setZOrder(kFloorZ);
    place(object.get());
    if (info->getObjType() == CSNGCatInnerObj::kTypeWall)
        if (CSNGBaseMapMgr* shown = CSNGBaseMapMgr::getShown())
            shown->getWall(static_cast<int>(info->getObjsId()), info->getMapPos());
    if (info->getObjType() == kTypeBalloonAdvert)
        shopApi().ZQBollonAdMgr.fnSetBallonObj(object.get());
    return true;
}

// An order becomes a child of its machine and is not entered in m_objects, so the registry lookups
// do not find it. False means that nothing was attached.
bool CSNGCatInnerObjMgr::CreateCropObject(CSNGObjectInfo* info)
{
    if (!info || info->getObjType() != CSNGCatInnerObj::kTypeOrder)
        return false;
    engine::RefPtr<CSNGObjectInfo> record(info);
    if (!takeFileName(*info))
        return false;
    auto* made = new CSNGCatInnerOrderObj();
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerOrderObj> order(made);
    if (!order->init() || !order->CreateInnerObj(info))
        return false;
    const uint32_t now = server_time::serverNow();
    order->setCompleteFlag(false);
    order->setTouchSelect(false);
    order->setAnchorPoint({0, 0});
    order->ElapsedTime = static_cast<float>(info->getTime());
    // These two subtypes finish at the server's current time plus the row's charge time; the
    // others take the duration from the record.
    if (info->getObjSubType() == 1 || info->getObjSubType() == 3) {
        order->FinishTime = static_cast<int32_t>(now) + order->getObjData()->getChargeTime();
    } else {
        order->FinishTime = clampTo<int32_t>(info->getDurationTime());
        // A row without a feed has no steps; dividing by it would give infinity.
        const int steps = order->Feed > 0 ? clampTo<int>(info->getDurationTime() / order->Feed) : 0;
        // The old Feed served as the divisor above, so it may be replaced only now. With a
        // duration of 600, a Feed of 100 and a time of 120 there are 6 steps, and Feed becomes 480
        // / 6 + 1 = 81. With no steps, both fields keep their values.
        if (steps > 0) {
            order->StepCount = steps;
            order->Feed = clampTo<int>((info->getDurationTime() - info->getTime()) / steps) + 1;
        }
    }
    // The machine's record has to be ahead of the order's in the queue; otherwise the order is
    // dropped here.
    CSNGCatInnerObj* machine = m_objects.get(info->getCropObjId());
    if (!machine)
        return false;
    machine->addChild(order.get(), 1, kTagOrder);
    machine->setCompleteFlag(false);
    machine->setCompleteGrow(true);
    return true;
}

// The result tells whether a record was taken, not whether an object came of it, so a caller can
// repeat the call until it returns false.
bool CSNGCatInnerObjMgr::CreateLoadingObject()
{
    if (m_pending.empty())
        return false;
    // Takes its own reference, because pop_front destroys the one in the list.
    engine::RefPtr<CSNGObjectInfo> info = m_pending.front();
    // The list advances whatever becomes of the record.
    m_pending.pop_front();
    if (info->getObjType() == CSNGCatInnerObj::kTypeOrder)
        CreateCropObject(info.get());
    else
        CreateObject(info.get());
    return true;
}

// Belongs after the machines have been created: a product whose machine is not found is discarded
// with the rest when the list is cleared.
void CSNGCatInnerObjMgr::CreateLoadingObject_Product()
{
    for (const auto& product : m_pendingProducts)
        if (CSNGCatInnerObj* machine = getInnerObj_atId(product->getMachine_Id()))
            machine->AddProduct(product.get());
    m_pendingProducts.clear();
}

void CSNGCatInnerObjMgr::InitMachines()
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (object->getObjInfo()->getCurrent_Slot() > 0)
            object->InitProduct();
    }
}

bool CSNGCatInnerObjMgr::removeObject(int id)
{
    CSNGCatInnerObj* object = m_objects.get(id);
    if (!object)
        return false;
    // The maps may give up their references before removeFromParent runs, so this one keeps the
    // object valid until the end.
    engine::RefPtr<CSNGCatInnerObj> keep(object);
    m_objects.remove(id);
    m_attraction.remove(id);
    m_tempKeys.erase(id);
    object->removeFromParent();
    return true;
}

// Compares the id in each record rather than the map key, so it also finds an object whose record
// has a new id but which setReObjectKey has not moved yet. The price is a walk over the registry.
CSNGCatInnerObj* CSNGCatInnerObjMgr::getInnerObj_atId(int id) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (static_cast<int>(object->getObjInfo()->getObjsId()) == id)
            return object;
    }
    return nullptr;
}

CSNGCatInnerObj* CSNGCatInnerObjMgr::firstWhere(const std::function<bool(const CSNGObjectInfo&)>& match) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (match(*object->getObjInfo()))
            return object;
    }
    return nullptr;
}

// Returns 0 when there is no object of the type. The id may be a temporary one if the object was
// registered without an id.
int CSNGCatInnerObjMgr::fnGetObjTypeToDBIndex(int type) const
{
    const CSNGCatInnerObj* object = firstWhere([type](const CSNGObjectInfo& info) { return info.getObjType() == type; });
    return object ? static_cast<int>(object->getObjInfo()->getObjsId()) : 0;
}

// The argument is an object id and the result is that object's type, or 0 when the id is unknown.
int CSNGCatInnerObjMgr::getInnerObj_atType(int id) const
{
    const CSNGCatInnerObj* object = getInnerObj_atId(id);
    return object ? object->getObjInfo()->getObjType() : 0;
}

CSNGCatInnerObj* CSNGCatInnerObjMgr::fnGetPetObj(int subtype) const
{
    return firstWhere([subtype](const CSNGObjectInfo& info) {
        return info.getObjType() == CSNGCatInnerObj::kTypePetToy && info.getObjSubType() == subtype;
    });
}

CSNGCatInnerObj* CSNGCatInnerObjMgr::fnGetConstruction() const
{
    return firstWhere([](const CSNGObjectInfo& info) { return info.getObjType() == CSNGCatInnerObj::kTypeConstructionSite; });
}

bool CSNGCatInnerObjMgr::fnMountBillBoard(int vip, int frame) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        // A billboard without a picture shows no VIP, not VIP 0.
        if (object->getObjInfo()->getObjType() == CSNGCatInnerObj::kTypeBillboard && object->getNPCBillBoardEffect() &&
            object->getNPCBillBoardVIPNum() == vip && object->getNPCBillBoardFrame() == frame)
            return true;
    }
    return false;
}

// Without a layer only the layer index is set, and the object stays unattached. Objects that keep
// their own place are attached without having their position recomputed from the map tile.
void CSNGCatInnerObjMgr::place(CSNGCatInnerObj* object)
{
    object->setLayerIndex(m_layerIndex);
    if (!m_layer)
        return;
    if (!object->keepsOwnPlace())
        object->setPosition(worldApi().VAZPanZoomLayer.getLocationFromTilePos(object->getObjInfo()->getMapPos()));
    m_layer->addChild(object, object->getZOrder());
}

CSNGCatInnerObj* CSNGCatInnerObjMgr::fnGetLandMarkPos() const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (object->getObjInfo()->getObjType() == CSNGCatInnerObj::kTypeLandmark)
            return object;
    }
    return nullptr;
}

CSNGCatInnerObj* CSNGCatInnerObjMgr::fnGetObjtForType(int type, int subtype, int frame) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        if (info->getObjType() != type)
            continue;
        // Subtype 0 accepts any object of the type and ignores the frame; any other subtype must
        // match together with the frame.
        if (subtype == 0 || (info->getObjSubType() == subtype && info->getObjSpriteFrame() == frame))
            return object;
    }
    return nullptr;
}

// Gives the time to make a product on the machine type it requires, or -1 when there is no
// product, no such machine is placed or the machine has no data row.
float CSNGCatInnerObjMgr::fnBuildTime(const ObjData* product, bool worn) const
{
    CSNGCatInnerObj* machine = product ? fnGetObjtForType(product->getReqFacil(), 0, 0) : nullptr;
    if (!machine || !machine->getObjData())
        return -1;
    auto& upgrades = outsideApi().ZQUpgradeObjectData;
    const int facility = machine->getObjData()->getType();
    const int t = product->getBuildTime();
    // The cut is rounded up in the player's favour: a build time of 90 with a 15 percent reduction
    // loses 14 rather than 13.5, leaving 76.
    const float cut = std::ceil(static_cast<float>(t) * static_cast<float>(upgrades.fnObjUpgradeTimeReduction(facility)) / 100.0f);
    const float reduced = static_cast<float>(t) - cut;
    if (worn)
        return 2 * reduced;
    const int used = upgrades.fnDurabilityValue(machine, 0);
    const int max = upgrades.fnDurabilityValueMax(facility);
    const CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    const int ribbons = CZQObjectTables::getObjTables()->getNeedRibbonAtOrderTime(t) - (buffs ? buffs->getActiveValue(kStandBuffRibbons) : 0);
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    // Up to the level limit, without a user record, or once the durability is used up, the time is
    // doubled as for a worn machine.
    if (record && record->getLevel() > kFullSpeedLevel && used < max) {
        // The slowdown grows as the machine wears within its last ribbons' worth of durability;
        // a ribbon count of 0 or less (an empty table, a large buff) has no such stretch.
        if (ribbons > 0 && static_cast<long long>(used) + ribbons >= max)
            return reduced * (1.0f + static_cast<float>(ribbons + used - max) / static_cast<float>(ribbons));
        return reduced;
    }
    return 2 * reduced;
}

// Matches against the object's data row, not its record, and leaves out objects without a row. A
// frame of -1 accepts any frame of the subtype; a subtype of -1 acts as a wildcard only when the
// frame is -1 too.
int CSNGCatInnerObjMgr::fnSearchObjCount(int type, int subtype, int frame) const
{
    int count = 0;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const ObjData* row = object->getObjData();
        if (!row || row->getType() != type)
            continue;
        const bool subtypeOk = row->getSubtype() == subtype;
        if ((subtypeOk && row->getSpriteframe() == frame) || (subtypeOk && frame == -1) ||
            (subtype == -1 && frame == -1))
            ++count;
    }
    return count;
}

// Picks the topmost touched object among those the current map mode lets the user select, or null
// when there is none.
CSNGCatInnerObj* CSNGCatInnerObjMgr::getInnerObj(engine::Point point) const
{
    const int mode = worldApi().VAZPanZoomLayer.getCurrent_MapMode();
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    const bool redesign = view && view->getReDesign();
    CSNGCatInnerObj* answer = nullptr;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const int type = object->getObjInfo()->getObjType();
        if (mode == kEditFloorAndWallMode) {
            if (type != kTypeRug && type != CSNGCatInnerObj::kTypeWall)
                continue;
        } else {
            if (type == CSNGCatInnerObj::kTypeFloor || type == CSNGCatInnerObj::kTypeWall || type == kTypeRug)
                continue;
            // Objects with this put type can be picked only while the view is in redesign.
            if (!redesign && object->getObjData()->getPuttype() == 1)
                continue;
        }
        if (!object->IsTouch(point))
            continue;
        // The strict comparison keeps the earlier object in registry order when two share a z
        // order.
        if (!answer || object->getZOrder() > answer->getZOrder())
            answer = object;
    }
    return answer;
}

// Looks only at the tile an object is anchored on, not at its whole footprint. Type 0 accepts
// anything; otherwise sameType chooses between objects of the type and objects of every other
// type.
CSNGCatInnerObj* CSNGCatInnerObjMgr::getInnerPosTileObj(engine::Point tile, int type, bool sameType,
                                                       const CSNGCatInnerObj* skip) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        // The object to skip is recognised by id, so a separate instance carrying the same id is
        // passed over as well.
        if (skip && skip->getObjInfo() && info->getObjsId() == skip->getObjInfo()->getObjsId())
            continue;
        if (!(info->getMapPos() == tile))
            continue;
        if (type == 0 || (sameType ? info->getObjType() == type : info->getObjType() != type))
            return object;
    }
    return nullptr;
}

// Unlike getInnerPosTileObj, this tests the whole footprint, so a rug is found from any tile it
// lies on.
CSNGCatInnerObj* CSNGCatInnerObjMgr::getInnerPosTileRugObj(engine::Point tile, int skipId) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        if (info->getObjType() == kTypeRug && static_cast<int>(info->getObjsId()) != skipId && covers(*object, tile))
            return object;
    }
    return nullptr;
}
