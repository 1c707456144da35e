// The outside manager's list, creation, registry, hit test and searches.
#include "outside/VAZCatOut_PetMatchingHouse.h"
#include "outside/CSNGCatOutObjMgr.h"

#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/KeptLoginAnswers.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/CSNGCatOut_ToolWorks.h"
#include "outside/CSNGCatOut_UpgradeObj.h"
#include "outside/CSNGCatOut_WindmillObj.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/VAZCatOut_AlchemyObj.h"
#include "player/CSNGObjectInfo.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

constexpr const char* kCreateError = "outobjinfo error";
constexpr int kPetHouse = CSNGCatOutObj::kTypePetHouse;
// An obstacle that asks for a higher tool subtype gets no tool row in CreateObject.
constexpr int kHighestToolSubtype = 3;

// Whole numbers of the list; anything out of range saturates instead of wrapping.
int32_t i32(XmlNode* e, const char* name) { return attributeAs<int32_t>(e, name); }
// The low bits of the whole number, as the server's unsigned fields are kept.
uint8_t low8(XmlNode* e, const char* name) { return static_cast<uint8_t>(attributeAs<int64_t>(e, name)); }
int16_t low16(XmlNode* e, const char* name)
{
    // The cast through uint16_t keeps the low 16 bits and the last cast reads them as signed:
    // 65541 becomes 5 and 65535 becomes -1.
    return static_cast<int16_t>(static_cast<uint16_t>(attributeAs<int64_t>(e, name)));
}

// The new object still carries its creator's reference, which CreateObject hands to the pool. A
// type without a class of its own becomes a plain CSNGCatOutObj, so an unknown type does not give
// null.
CSNGCatOutObj* makeOfType(int type)
{
    switch (type) {
    case CSNGCatOutObj::kTypeDummy: return new CSNGCatOut_DummyObj();
    case CSNGCatOutObj::kTypeForge: return new CSNGCatOut_ForgeObj();
    case CSNGCatOutObj::kTypeWindmill: return new CSNGCatOut_WindmillObj();
    case CSNGCatOutObj::kTypeUpgrade: return new CSNGCatOut_UpgradeObj();
    case CSNGCatOutObj::kTypeAlchemy: return new VAZCatOut_AlchemyObj();
    case CSNGCatOutObj::kTypeToolWorks: return new CSNGCatOut_ToolWorks();
    case kPetHouse: return new VAZCatOut_PetMatchingHouse();
    default: return new CSNGCatOutObj();
    }
}

// These are the types that read their orders from the login product text in CreateObject. A type
// added here must also get a class derived from CSNGSlotOutObj in makeOfType, or the cast there
// yields null and the text is skipped.
bool isSlotBuildingType(int type)
{
    return type == CSNGCatOutObj::kTypeForge || type == CSNGCatOutObj::kTypeAlchemy ||
           type == CSNGCatOutObj::kTypeToolWorks;
}

// A subtype of -1 is a wildcard only together with frame -1. So (type, -1, -1) takes the whole
// type and (type, 2, -1) takes each frame of subtype 2, but (type, -1, 3) compares the subtype
// with -1 itself.
bool matches(const CSNGOutObjectInfo& info, int type, int subtype, int frame)
{
    if (info.getObjType() != type)
        return false;
    if (subtype == -1 && frame == -1)
        return true;
    return info.getObjSubType() == subtype && (frame == -1 || info.getObjSpriteFrame() == frame);
}

// The object's cells on the outside grid: 1 blocks them, 0 frees them.
void markFootprint(const CSNGCatOutObj& object, uint8_t value)
{
    const CSNGOutObjectInfo* info = object.getVazObjInfo();
    const ObjData* row = object.getVazObjData();
    // Without a record or a row there is no position or size to mark, so the grid is left as it
    // is.
    if (!info || !row)
        return;
    // The cells follow from the record's current position and mirror. Freeing reaches the cells
    // that were blocked as long as neither has changed in between.
    CZQPathFinder::getInstance()->setMapDisAble_OutMap(static_cast<int>(info->getMapPos().x),
                                                       static_cast<int>(info->getMapPos().y), row->getWorkspaceX(),
                                                       row->getWorkspaceY(), info->getMirror(), value, row->getType());
}

void showCreateError() { engine::AlertBox::show(kCreateError, kCreateError); }

} // namespace

CSNGCatOutObjMgr::CSNGCatOutObjMgr(engine::Node* layer, int layerIndex) : m_layer(layer), m_layerIndex(layerIndex)
{
    ReadScript_DummyObject();
    ReadScript_ClearingObject();
}

CSNGCatOutObjMgr::~CSNGCatOutObjMgr()
{
    m_faded.clear();
    m_marked.clear();
    // The objects go with their manager: none stays drawn on a layer nobody manages.
    std::vector<engine::RefPtr<CSNGCatOutObj>> objects;
    // These references keep the objects alive after the dictionary is cleared, so the nodes can
    // leave their layers without a loop over the dictionary itself.
    for (const auto& [key, object] : m_objects) {
        (void)key;
        objects.emplace_back(object);
    }
    m_objects.clear();
    for (const auto& object : objects)
        if (object->getParent())
            object->removeFromParent();
}

// Fills the queue and builds nothing; CreateLoadingObject turns the records into objects later.
// Returns 0 for a reply without a root element or with Result 0, and 1 for an accepted reply even
// when its list is empty.
int CSNGCatOutObjMgr::ReadSeverScriptInfo(const char* reply)
{
    // The running number starts over before the reply is checked, so a refused reply resets it
    // too.
    m_counter = 1;
    AnswerDocument doc(reply);
    XmlNode* root = doc.top();
    if (!root || attributeAs<int64_t>(root, "Result") == 0)
        return 0;
    XmlNode* list = root->first_node("ObjectMgr");
    for (XmlNode* e = list ? list->first_node("ObjectInfo") : nullptr; e; e = e->next_sibling("ObjectInfo")) {
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        // The new record starts with one reference and the RefPtr adds its own. Releasing the
        // first leaves the RefPtr, and then the queue, as owner; without it the record would not
        // be freed.
        info->release();
        info->setObjsId(i32(e, "OID"));
        const int32_t x = i32(e, "X");
        const int32_t y = i32(e, "Y");
        info->setMapPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        info->setObjType(i32(e, "T"));
        info->setObjSubType(i32(e, "ST"));
        info->setObjSpriteFrame(i32(e, "F"));
        info->setMirror(low8(e, "M"));
        info->setSlotCount(i32(e, "SL"));
        info->setCreateTime(attributeAs<uint32_t>(e, "CT"));
        info->setDRB(low16(e, "DV"));
        info->setisBuilding(attributeAs<int64_t>(e, "BC") != 0);
        // Records line up behind those still waiting, as the queue is not emptied first.
        m_loading.push_back(std::move(info));
    }
    return 1;
}

// Takes one record per call, so a caller can spread the loading out and stop at false. True means
// that a record was used up, not that its object could be built.
bool CSNGCatOutObjMgr::CreateLoadingObject()
{
    if (m_loading.empty())
        return false;
    // The reference is taken before pop_front, which drops the queue's own hold on the record.
    engine::RefPtr<CSNGOutObjectInfo> info = m_loading.front();
    // The queue advances whatever becomes of the record.
    m_loading.pop_front();
    CreateObject(info.get(), nullptr);
    return true;
}

// Returns 0 when the record is null or its type and subtype have no category. Otherwise it returns
// 1, also when the object fails to build, so 1 does not prove that an object was listed.
int CSNGCatOutObjMgr::CreateObject(CSNGOutObjectInfo* info, DummyObj_Info* obstacle)
{
    if (!info)
        return 0;
    engine::RefPtr<CSNGOutObjectInfo> record(info);
    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* category = kinds ? kinds->getObjInfo(info->getObjType(), info->getObjSubType()) : nullptr;
    if (!category)
        return 0;
    info->setFileName(std::string(category->getFileName()));

    CSNGCatOutObj* made = makeOfType(info->getObjType());
    // The pool takes the creator's reference, as a sprite build would.
    made->handCreatorReferenceToPool();
    // The first reference now belongs to the pool, so this one holds the object until the
    // dictionary and the layer take theirs. After a failed build neither does, and the object is
    // left to the pool.
    engine::RefPtr<CSNGCatOutObj> object(made);
    const std::size_t alertsBefore = engine::AlertBox::shown().size();
    if (!object->init() || !object->CreateOutObj(info)) {
        // One alert per failure: the object may have shown it already.
        if (engine::AlertBox::shown().size() == alertsBefore)
            showCreateError();
        return 1;
    }
    object->Create();
    object->fnCheckBuildEffect(true);

    const int type = info->getObjType();
    // The obstacle entry is used for dummy objects alone; for other types the argument is ignored.
    if (type == CSNGCatOutObj::kTypeDummy && obstacle)
        if (auto* dummy = dynamic_cast<CSNGCatOut_DummyObj*>(object.get())) {
            dummy->setDummy_Info(obstacle);
            const CZQObjectData* rows = CZQObjectData::_sm_SharedGameObjData;
            // The tool row is looked up for subtypes up to 3 and when the object table is loaded;
            // otherwise this step is left out.
            if (obstacle->toolSubtype <= kHighestToolSubtype && rows)
                dummy->setNeedRemoveObj(rows->FindObjData(CSNGCatOut_DummyObj::kToolType,
                                                          CSNGCatOut_DummyObj::kToolSubtype, obstacle->toolSubtype));
        }

    if (isSlotBuildingType(type) && !appApi().CZQGameLayer.getisFriendMap()) {
        // The text is taken from the kept login answers when the first such building needs it,
        // then stays in m_productXml for the buildings that follow. If there was none to take, the
        // next building asks again.
        if (!m_productXml)
            if (KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers())
                if (auto text = kept->takeOutObjProducts())
                    m_productXml = std::make_unique<std::string>(std::move(*text));
        if (auto* building = dynamic_cast<CSNGSlotOutObj*>(object.get()); building && m_productXml)
            building->get_sys_objs_order_for_login_Xml(m_productXml->c_str());
    }

    // Listing comes before drawing, so an older object with the same id has left the map when this
    // one is added to the layer.
    AddObject(object.get());
    // An object that already sits on this layer is not added twice. With a null layer it is listed
    // but not drawn, and without a view it keeps the position it has.
    if (m_layer && object->getParent() != m_layer) {
        if (const VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            object->setPosition(view->getLocationFromTilePos(info->getMapPos()));
        m_layer->addChild(object.get(), object->getZOrder());
    }
    return 1;
}

void CSNGCatOutObjMgr::AddObject(CSNGCatOutObj* object)
{
    CSNGOutObjectInfo* info = object ? object->getVazObjInfo() : nullptr;
    if (!info)
        return;
    engine::RefPtr<CSNGCatOutObj> keep(object);
    ++m_counter;
    // The index comes from the running number, while the dictionary key is the object's id; the
    // two can differ.
    info->setIndex(m_counter);
    if (info->getObjsId() == 0) {
        // An object the server has not numbered yet takes a free key: a listed object under the
        // running number would otherwise be taken off the map as a duplicate.
        int key = m_counter;
        // With a counter of 12 and objects under 12 and 13 the search ends at 14. The counter
        // itself stays at 12, so the next object starts its own search from 13.
        while (m_objects.get(key))
            ++key;
        info->setObjsId(key);
    }
    const int key = info->getObjsId();
    // Comparing with the object itself lets the same object be registered again under its key
    // without being taken off the map.
    if (CSNGCatOutObj* old = m_objects.get(key); old && old != object) {
        // The same server object listed twice: the older one must not stay drawn on the map
        // with its footprint blocking the grid after the dictionary forgot it.
        removeObject(old);
        // Freeing the old footprint may have freed cells the new one stands on.
        markFootprint(*object, 1);
    }
    m_objects.set(key, object);

    const int type = info->getObjType();
    // The buff time is started for windmills whose type, subtype and frame the month event
    // accepts; the cast guards against an object of another class.
    if (type == CSNGCatOutObj::kTypeWindmill &&
        eventsApi().CZQMonthEventAdmin.fnLandMarkBuffObjectCheck(type, info->getObjSubType(), info->getObjSpriteFrame()))
        if (auto* windmill = dynamic_cast<CSNGCatOut_WindmillObj*>(object))
            windmill->fnLandMarkBuffTimeInit(windmill);
    // The cafe sign gets its text at registration. Registering it again leaves one label, because
    // that effect removes the previous one first.
    if (type == CSNGCatOutObj::kTypeSign && info->getObjSubType() == CSNGCatOutObj::kSubtypeCafeSign)
        object->fnSetObjEffect(kOutEffectSign);
}

// Moves an object to the key its record now holds, for example from a free key 14 to a server id
// 900. AddObject then gives it a new index and clears away another object found under that id.
void CSNGCatOutObjMgr::setReOutObjectKey(CSNGCatOutObj* object)
{
    if (!object || !object->getVazObjInfo())
        return;
    engine::RefPtr<CSNGCatOutObj> keep(object);
    std::vector<int> keys;
    // The search goes by pointer because the id in the record may already differ from the key. The
    // keys are gathered first, since removing inside the loop would change the dictionary being
    // walked.
    for (const auto& [key, held] : m_objects)
        if (held == object)
            keys.push_back(key);
    for (int key : keys)
        m_objects.remove(key);
    AddObject(object);
}

void CSNGCatOutObjMgr::removeObject(CSNGCatOutObj* object)
{
    if (!object)
        return;
    // The dictionary, the two lists and the layer each give up the object below; this reference
    // keeps it usable until the last step.
    engine::RefPtr<CSNGCatOutObj> keep(object);
    std::vector<int> keys;
    for (const auto& [key, held] : m_objects)
        if (held == object)
            keys.push_back(key);
    for (int key : keys)
        m_objects.remove(key);
    // The faded and marked lists hold references of their own. Left there, a removed object would
    // stay in memory, and fnCheckDummyObjectAlpha would still find its id among the faded ones.
    std::erase_if(m_faded, [object](const engine::RefPtr<CSNGCatOutObj>& o) { return o.get() == object; });
    std::erase_if(m_marked, [object](const engine::RefPtr<CSNGCatOutObj>& o) { return o.get() == object; });
    // The footprint is worked out from the record, so the record must still hold the position
    // where the cells were blocked.
    markFootprint(*object, 0);
    if (object->getParent())
        object->removeFromParent();
}

// Builds the objects at once instead of queueing them as the server list does. Returns 0 when the
// file name is null or the file yields no data, and 1 otherwise, even if no object list is found
// in it.
int CSNGCatOutObjMgr::ReadScriptInfo(const char* file)
{
    const std::vector<uint8_t> data = file ? engine::FileUtils::instance().getFileData(file) : std::vector<uint8_t>();
    if (data.empty()) {
        engine::logf("Script Size = 0 FileName %s", file ? file : "");
        return 0;
    }
    AnswerDocument doc(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    XmlNode* root = doc.top("ObjectMgr");
    // The list may be the top element itself or lie one level below another top element.
    if (!root)
        if (XmlNode* rslt = doc.top())
            root = rslt->first_node("ObjectMgr");
    for (XmlNode* e = root ? root->first_node("ObjectInfo") : nullptr; e; e = e->next_sibling("ObjectInfo")) {
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        const int32_t x = i32(e, "X");
        const int32_t y = i32(e, "Y");
        info->setMapPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        info->setObjType(i32(e, "Type"));
        info->setObjSubType(i32(e, "SubType"));
        // For an object that gets built, AddObject replaces this index with the running number.
        info->setIndex(i32(e, "Index"));
        info->setObjSpriteFrame(i32(e, "Frame"));
        info->setMirror(low8(e, "Mirror"));
        // The script gives no id, so a record whose id is 0 receives a free key in AddObject.
        CreateObject(info.get(), nullptr);
        // A built object moves the counter by two, once in AddObject and once here; a record that
        // fails to build moves it by one.
        ++m_counter;
    }
    return 1;
}

// Returns the touched object with the highest draw order, or null. On equal order the first one
// met stays the answer. Objects without a row or with put type 1 are not considered.
CSNGCatOutObj* CSNGCatOutObjMgr::getInnerObj(engine::Point point) const
{
    CSNGCatOutObj* answer = nullptr;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const ObjData* row = object->getVazObjData();
        if (!row || row->getPuttype() == 1)
            continue;
        if (object->IsTouch(point) && (!answer || object->getZOrder() > answer->getZOrder()))
            answer = object;
        // A touch on a pet house's matching effect ends the search at once, whatever the draw
        // order of the objects found so far.
        if (row->getType() == CSNGCatOutObj::kTypePetHouse &&
            outsideApi().VAZCatOut_PetMatchingHouse.fnPetMatchingEffectTouch(object, point))
            return object;
    }
    return answer;
}

// Returns the first match in dictionary order, so with several matches the caller cannot choose
// which one it gets.
CSNGCatOutObj* CSNGCatOutObjMgr::fnSearchOutObjInfo(int type, int subtype, int frame) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (const CSNGOutObjectInfo* info = object->getVazObjInfo(); info && matches(*info, type, subtype, frame))
            return object;
    }
    return nullptr;
}

int CSNGCatOutObjMgr::fnSearchOutObjCount(int type, int subtype, int frame) const
{
    int count = 0;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        if (const CSNGOutObjectInfo* info = object->getVazObjInfo(); info && matches(*info, type, subtype, frame))
            ++count;
    }
    return count;
}

// n counts from 1: 2 gives the second object of the type. With n of 0 or below, or above the
// number of such objects, the answer is null.
CSNGCatOutObj* CSNGCatOutObjMgr::fnSearchOutObjForType(int type, int n) const
{
    int seen = 0;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGOutObjectInfo* info = object->getVazObjInfo();
        if (info && info->getObjType() == type && ++seen == n)
            return object;
    }
    return nullptr;
}

// The subtype is not compared, so houses of different subtypes with the same frame are counted
// together.
int CSNGCatOutObjMgr::fnSearchOutObjPetHouseSkinCount(int frame) const
{
    int count = 0;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGOutObjectInfo* info = object->getVazObjInfo();
        if (info && info->getObjType() == CSNGCatOutObj::kTypePetHouse && info->getObjSpriteFrame() == frame)
            ++count;
    }
    return count;
}

// Answers 0 while the obstacle with this clearing index still stands, and 1 when it is gone, is
// being deleted or is not listed. The first dummy object with the index decides.
int CSNGCatOutObjMgr::fnSearchOutObjHudle(int index) const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGOutObjectInfo* info = object->getVazObjInfo();
        if (!info || info->getObjType() != CSNGCatOutObj::kTypeDummy)
            continue;
        const auto* dummy = dynamic_cast<const CSNGCatOut_DummyObj*>(object);
        const DummyObj_Info* entry = dummy ? dummy->getDummy_Info() : nullptr;
        if (!entry || entry->clearingIndex != index)
            continue;
        return entry->present != 0 && !dummy->getIsDeleteAction() ? 0 : 1;
    }
    return 1;
}

CSNGCatOutObj* CSNGCatOutObjMgr::getFindBuildComplateObj() const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const CSNGOutObjectInfo* info = object->getVazObjInfo();
        // Both conditions must hold: the record's flag is unset and the build time has come down
        // to 0 or less.
        if (info && !info->getisBuilding() && object->fnCheckBuildTime(false) < 1)
            return object;
    }
    return nullptr;
}

CSNGCatOutObj* CSNGCatOutObjMgr::fnPetMatchingCheck() const
{
    for (const auto& [key, object] : m_objects) {
        (void)key;
        const ObjData* row = object->getVazObjData();
        if (row && row->getType() == CSNGCatOutObj::kTypePetHouse &&
            outsideApi().VAZCatOut_PetMatchingHouse.fnGetPetMatchingCheck(object))
            return object;
    }
    return nullptr;
}

// Compares ids and not pointers, so another object with the same id as a faded one also gives 1. A
// null object or one without a record gives 0.
int CSNGCatOutObjMgr::fnCheckDummyObjectAlpha(const CSNGCatOutObj* object) const
{
    const CSNGOutObjectInfo* wanted = object ? object->getVazObjInfo() : nullptr;
    if (!wanted)
        return 0;
    for (const auto& faded : m_faded)
        if (const CSNGOutObjectInfo* info = faded->getVazObjInfo(); info && info->getObjsId() == wanted->getObjsId())
            return 1;
    return 0;
}

void CSNGCatOutObjMgr::setChangeOutObjInfo(CSNGObjectInfo* item) { m_changeItem = item; }

// The text is copied and used by slot buildings created afterwards; those already built are not
// touched. Null drops it, and the next slot building on the player's own map asks the kept login
// answers again.
void CSNGCatOutObjMgr::setProductXML(const char* text)
{
    if (text)
        m_productXml = std::make_unique<std::string>(text);
    else
        m_productXml.reset();
}
