// The links of the outside objects and their per-layer managers. Each call finds the live
// manager of the shown cafe (or the object it is handed) on every call.
#include <optional>
#include <vector>

#include "data/ObjData.h"
#include "outside/VAZCatOut_PetMatchingHouse.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/CSNGCatOut_ToolWorks.h"
#include "outside/CSNGCatOut_UpgradeObj.h"
#include "outside/CSNGCatOut_WindmillObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "outside/OutsideLayers.h"
#include "outside/VAZCatOut_AlchemyObj.h"
#include "ui/CZQWndControler.h"
#include "world/MapObjectView.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Copies an object's state into a view, as it stands at the time of the call; a later move or hide
// doesn't show in it. The object must have its info, which is read here without a test, so both
// callers check getVazObjInfo() first.
MapObjectView viewOf(const CSNGCatOutObj& object)
{
    MapObjectView v;
    const CSNGOutObjectInfo* info = object.getVazObjInfo();
    v.id = info->getObjsId();
    v.type = info->getObjType();
    v.subtype = info->getObjSubType();
    v.frame = info->getObjSpriteFrame();
    v.mirror = info->getMirror();
    v.mapPos = info->getMapPos();
    v.visible = object.isVisible();
    // This can be null: an object may have its info but no data row, a case describePutObject also
    // allows for.
    v.data = object.getVazObjData();
    // The view points back at the live object. The const is cast away because the links that take
    // a node want a non-const one.
    v.node = const_cast<CSNGCatOutObj*>(&object);
    return v;
}

// An outside object taken out of the inventory or a shop, by its kind; returned with a reference
// for the caller. The pet matching house has no class of its own yet: it stands as the base.
engine::Ref* createTakenOut(const std::string& file, int type, int subtype, int frame, int mirror, bool petHouse)
{
    CSNGCatOutObj* made = nullptr;
    switch (type) {
    // The house is its own class only where the caller allows it; elsewhere the base stands.
    case CSNGCatOutObj::kTypePetHouse:
        made = petHouse ? static_cast<CSNGCatOutObj*>(new VAZCatOut_PetMatchingHouse()) : new CSNGCatOutObj();
        break;
    case CSNGCatOutObj::kTypeForge: made = new CSNGCatOut_ForgeObj(); break;
    case CSNGCatOutObj::kTypeWindmill: made = new CSNGCatOut_WindmillObj(); break;
    case CSNGCatOutObj::kTypeUpgrade: made = new CSNGCatOut_UpgradeObj(); break;
    case CSNGCatOutObj::kTypeAlchemy: made = new VAZCatOut_AlchemyObj(); break;
    case CSNGCatOutObj::kTypeToolWorks: made = new CSNGCatOut_ToolWorks(); break;
    // An unlisted type isn't refused here: it gets the base class, and only init() or
    // CreateOutObj() can still turn it down.
    default: made = new CSNGCatOutObj(); break;
    }
    // The pool takes over the reference that came with new, so the failure return below needs no
    // delete; the RefPtr holds the object while this function works on it.
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatOutObj> object(made);
    // The order matters: CreateOutObj() runs only if init() succeeded, and Create() only after
    // both. The mirror value is cut to one byte, so 1 stays 1 but 256 would become 0.
    if (!object->init() || !object->CreateOutObj(file.c_str(), type, subtype, frame, static_cast<unsigned char>(mirror), false))
        return nullptr;
    object->Create();
    // This is the caller's reference. It outlasts the local RefPtr, which lets go on return, and
    // the caller has to release it.
    object->retain();
    return object.get();
}

} // namespace

void installOutsideObjectLinks(OutsideApi& api)
{
    auto& mgr = api.CSNGCatOutObjMgr;
    mgr.ReadSeverScriptInfo.link([](engine::Node* layer, const std::string& text) {
        if (CSNGCatOutObjMgr* m = outside_layers::of(layer, true))
            m->ReadSeverScriptInfo(text.c_str());
    });
    mgr.getObjects.link([](int layer) {
        std::vector<MapObjectView> out;
        if (const CSNGCatOutObjMgr* m = outside_layers::shown(layer))
            for (const auto& [key, object] : m->getObjects()) {
                (void)key;
                // Objects without info are left out because viewOf() reads it untested, so the
                // list can be shorter than the manager's own. With no shown manager for the layer
                // the list is empty.
                if (object->getVazObjInfo())
                    out.push_back(viewOf(*object));
            }
        return out;
    });
    mgr.release.link([](engine::Node* layer) { outside_layers::drop(layer); });
    mgr.setReOutObjectKey.link([](engine::Node* layer, engine::Node* object) {
        // The layer has to be the one whose manager holds the object: if layer A's manager holds
        // it and layer B is passed, nothing happens.
        auto* outside = dynamic_cast<CSNGCatOutObj*>(object);
        CSNGCatOutObjMgr* m = outside_layers::of(layer);
        // Only the manager that holds the object files it again.
        if (outside && m && m == outside_layers::holding(outside))
            m->setReOutObjectKey(outside);
    });
    mgr.AddObject.link([](engine::Node* layer, engine::Node* object) {
        auto* outside = dynamic_cast<CSNGCatOutObj*>(object);
        // An object that some manager already holds stays where it is, so moving it to another
        // layer takes removeObject first.
        if (!outside || outside_layers::holding(outside))
            return;
        if (CSNGCatOutObjMgr* m = outside_layers::of(layer, true))
            m->AddObject(outside);
    });
    mgr.removeObject.link([](engine::Node* object) {
        auto* outside = dynamic_cast<CSNGCatOutObj*>(object);
        // No layer is needed, as the manager is found from the object. A failed cast passes null
        // to holding(), and the code relies on getting null back for it.
        if (CSNGCatOutObjMgr* m = outside_layers::holding(outside))
            m->removeObject(outside);
    });
    mgr.CreateLoadingObject.link([](int layer) {
        CSNGCatOutObjMgr* m = outside_layers::shown(layer);
        // False can mean that no manager is shown for the layer or that the manager itself said
        // false; the caller can't tell which.
        return m && m->CreateLoadingObject();
    });
    mgr.Create_OutMap_Dummy.link([](int layer) {
        if (CSNGCatOutObjMgr* m = outside_layers::shown(layer))
            m->Create_OutMap_Dummy();
    });
    mgr.getChoiceObject_OutObj.link([](engine::Point point) -> engine::Node* {
        // From here down to fnObjIndecator the links take no layer and always ask the manager
        // shown for layer 0.
        const CSNGCatOutObjMgr* m = outside_layers::shown(0);
        return m ? m->getInnerObj(point) : nullptr;
    });
    mgr.fnSearchOutObjCount.link([](int type, int subtype, int frame) {
        const CSNGCatOutObjMgr* m = outside_layers::shown(0);
        return m ? m->fnSearchOutObjCount(type, subtype, frame) : 0;
    });
    mgr.fnVisitFriendMapGetFavor.link([](bool visiting) {
        if (CSNGCatOutObjMgr* m = outside_layers::shown(0))
            m->fnVisitFriendMapGetFavor(visiting);
    });
    mgr.getFindBuildComplateObj.link([]() -> engine::Node* {
        const CSNGCatOutObjMgr* m = outside_layers::shown(0);
        return m ? m->getFindBuildComplateObj() : nullptr;
    });
    mgr.fnPetMatchingCheck.link([]() -> engine::Node* {
        const CSNGCatOutObjMgr* m = outside_layers::shown(0);
        return m ? m->fnPetMatchingCheck() : nullptr;
    });
    mgr.getChangeOutObjInfo.link([]() -> CSNGObjectInfo* {
        const CSNGCatOutObjMgr* m = outside_layers::shown(0);
        return m ? m->getChangeOutObjInfo() : nullptr;
    });
    mgr.setChangeOutObjInfo.link([](CSNGObjectInfo* item) {
        // With no shown manager the item is dropped without notice and getChangeOutObjInfo gives
        // null, so a set can't be relied on to be read back.
        if (CSNGCatOutObjMgr* m = outside_layers::shown(0))
            m->setChangeOutObjInfo(item);
    });
    mgr.fnObjIndecator.link([](int kind, bool focus, int type, int subtype, int frame) {
        if (CSNGCatOutObjMgr* m = outside_layers::shown(0))
            m->fnObjIndecator(static_cast<eOUTOBJEFFECT>(kind), focus, type, subtype, frame);
    });

    auto& object = api.CSNGCatOutObj;
    object.IsTouchedEvent.link([](engine::Node* node, engine::Point point) {
        auto* touched = dynamic_cast<CSNGCatOutObj*>(node);
        // The pan and zoom layer is looked up at the time of the touch, and the result is reduced
        // to yes or no. A node of another class counts as not touched.
        return touched && touched->IsTouchedEvent(VAZPanZoomLayer::current(), point) != 0;
    });
    object.getMapPos.link([](engine::Node* node) -> std::optional<engine::Point> {
        const auto* moving = dynamic_cast<const CSNGCatOutObj*>(node);
        const CSNGOutObjectInfo* info = moving ? moving->getVazObjInfo() : nullptr;
        // An empty result covers a null node, another class and an object without info, which
        // keeps a real position of 0,0 distinct from having none.
        if (!info)
            return std::nullopt;
        return info->getMapPos();
    });
    object.describePutObject.link([](engine::Node* node, PutObjectSelection& out) {
        const auto* selected = dynamic_cast<const CSNGCatOutObj*>(node);
        const CSNGOutObjectInfo* info = selected ? selected->getVazObjInfo() : nullptr;
        if (!info)
            return false;
        // The info is required but the data row isn't. Without a row the selection is still filled
        // and the result is true, with dataType and maxQueue 0 and sellable and inven false. When
        // the result is false, out is left as it was.
        const ObjData* row = selected->getVazObjData();
        out.objType = info->getObjType();
        out.dataType = row ? row->getType() : 0;
        out.sellable = row && row->getSellable() != 0;
        out.inven = row && row->getInven() != 0;
        out.maxQueue = row ? row->getMaxQueue() : 0;
        // Written out so that a selection used before doesn't keep an old true.
        out.effectBoxVisible = false;
        return true;
    });
    object.getMapObjectView.link([](engine::Node* node, MapObjectView& out) {
        const auto* picked = dynamic_cast<const CSNGCatOutObj*>(node);
        if (!picked || !picked->getVazObjInfo())
            return false;
        out = viewOf(*picked);
        return true;
    });
    // The world view's drag and put commit.
    object.setMapPos.link([](engine::Node* node, engine::Point tile) {
        auto* outside = dynamic_cast<CSNGCatOutObj*>(node);
        // Changes only the tile in the object's info. Nothing here moves the node or files it
        // again in its manager; setReOutObjectKey is a separate call.
        if (CSNGOutObjectInfo* info = outside ? outside->getVazObjInfo() : nullptr)
            info->setMapPos(tile);
    });
    object.setMirrorEffrct.link([](engine::Node* node, int mirror) {
        if (auto* outside = dynamic_cast<CSNGCatOutObj*>(node))
            outside->setMirrorEffrct(mirror);
    });
    object.ServerPostBuyObject.link([](engine::Node* node) {
        if (auto* outside = dynamic_cast<CSNGCatOutObj*>(node))
            outside->ServerPostBuyObject();
    });
    object.update_outcafe_obj.link([](engine::Node* node) {
        if (auto* outside = dynamic_cast<CSNGCatOutObj*>(node))
            outside->update_outcafe_obj();
    });
    // Hands out the member as a selector and calls nothing. Whoever runs it must do so on a
    // CSNGCatOutObj, since the member belongs to that class.
    object.getOutInvenCallback.link([] { return engine::callfunc_selector(&CSNGCatOutObj::ServerPostOutInvenObject); });
    object.CreateOutObj.link([](const std::string& file, int type, int subtype, int frame, int mirror, bool petHouse) {
        return createTakenOut(file, type, subtype, frame, mirror, petHouse);
    });
    object.CreateOutObjOf.link([](CSNGOutObjectInfo* record) -> engine::Ref* {
        // A null record and a failed creation both give null, so one test covers both. The
        // record's map position isn't passed on to the new object.
        if (!record)
            return nullptr;
        // A house placed from the inventory is a house.
        return createTakenOut(record->getFileName(), record->getObjType(), record->getObjSubType(),
                              record->getObjSpriteFrame(), record->getMirror(), true);
    });
    // The counterpart of setMapPos for a caller that holds the record and not the node.
    object.setRecordMapPos.link([](CSNGOutObjectInfo* record, engine::Point tile) {
        if (record)
            record->setMapPos(tile);
    });
}
