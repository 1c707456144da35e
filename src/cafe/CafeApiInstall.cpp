#include "cafe/CafeApi.h"

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "world/MapObjectView.h"

namespace {

MapObjectView viewOf(const CSNGCatInnerObj& object)
{
    MapObjectView v;
    const CSNGObjectInfo* info = object.getObjInfo();
    v.id = static_cast<int>(info->getObjsId());
    v.type = info->getObjType();
    v.subtype = info->getObjSubType();
    v.frame = info->getObjSpriteFrame();
    v.mirror = info->getMirror();
    v.mapPos = info->getMapPos();
    v.visible = object.isVisible();
    v.inInventory = object.getInven();
    v.data = object.getObjData();
    v.node = const_cast<CSNGCatInnerObj*>(&object);
    return v;
}

// The first object of the shown cafe's layer 0 of that kind; -1 matches any subtype or frame.
CSNGCatInnerObj* firstOfKind(int type, int subtype, int frame)
{
    const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
    if (!m)
        return nullptr;
    for (const auto& [key, object] : m->getObjects()) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        if (info->getObjType() == type && (subtype == -1 || info->getObjSubType() == subtype) &&
            (frame == -1 || info->getObjSpriteFrame() == frame))
            return object;
    }
    return nullptr;
}

} // namespace

void installCafeApi()
{
    CafeApi& api = cafeApi();
    // Managers of an earlier wiring belong to layers that are gone.
    cafe_layers::dropAll();

    auto& mgr = api.CSNGCatInnerObjMgr;
    // The wall list is the first a layer build reads: it starts the layer's manager afresh.
    mgr.ReadSeverScriptInfo_Light.link([](engine::Node* layer, const std::string& text) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::fresh(layer))
            m->ReadSeverScriptInfo_Light(text.c_str());
    });
    mgr.ReadSeverScriptInfo.link([](engine::Node* layer, const std::string& text) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer, true))
            m->ReadSeverScriptInfo(text.c_str());
    });
    mgr.ReadServerScriptInfo_Landmark.link([](engine::Node* layer, const std::string& text) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer, true))
            m->ReadServerScriptInfo_Landmark(text.c_str());
    });
    mgr.release.link([](engine::Node* layer) { cafe_layers::drop(layer); });
    mgr.CreateLoadingObject.link([](int layer) {
        CSNGCatInnerObjMgr* m = cafe_layers::shown(layer);
        return m && m->CreateLoadingObject();
    });
    mgr.getObjects.link([](int layer) {
        std::vector<MapObjectView> out;
        if (const CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            for (const auto& [key, object] : m->getObjects()) {
                (void)key;
                out.push_back(viewOf(*object));
            }
        return out;
    });
    mgr.removeObject.link([](int layer, int id) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->removeObject(id);
    });
    mgr.getInnerObj_atId.link([](int id) -> engine::Node* {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->getInnerObj_atId(id) : nullptr;
    });
    mgr.getObjectInfo_atId.link([](int id) -> CSNGObjectInfo* {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        const CSNGCatInnerObj* object = m ? m->getInnerObj_atId(id) : nullptr;
        return object ? object->getObjInfo() : nullptr;
    });
    mgr.getChoiceObject.link([](engine::Point point) -> engine::Node* {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->getInnerObj(point) : nullptr;
    });

    mgr.CreateOutMapObjs.link([](int layer) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->CreateOutMapObjs();
    });
    mgr.fnFineTuning.link([](int layer) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->fnFineTuning();
    });
    mgr.getObject.link([](int type, int subtype, int frame) -> engine::Node* { return firstOfKind(type, subtype, frame); });

    api.CSNGCatInnerObj.setFrameZero.link([](int type, int subtype, int frame) {
        if (CSNGCatInnerObj* object = firstOfKind(type, subtype, frame))
            object->ChangeFrame(0);
    });
    api.CSNGCatInnerObj.getObjType.link([](engine::Node* node) {
        const auto* object = dynamic_cast<const CSNGCatInnerObj*>(node);
        return object && object->getObjInfo() ? object->getObjInfo()->getObjType() : 0;
    });
}
