#pragma once
// The outside objects of one map layer: the records of the layer's list waiting to be built (one
// per loading step), the built objects keyed by server id in insertion order, the obstacle layout,
// and the searches, touch fade, indicator marks, favour marks, age order and navigation arrow
// that other features ask of them.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/IntDictionary.h"
#include "engine/core/Ref.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/DummyObj_Info.h"

class CSNGObjectInfo;
class CZQBaseSprite;

class CSNGCatOutObjMgr : public engine::Ref {
public:
    // `layer`: the map layer node the built objects are added to (may be null).
    explicit CSNGCatOutObjMgr(engine::Node* layer = nullptr, int layerIndex = 0);
    ~CSNGCatOutObjMgr() override;

    engine::Node* getLayer() const { return m_layer; }
    int getLayerIndex() const { return m_layerIndex; }

    // --- the list, creation, adding, hit test, searches (CSNGCatOutObjMgr.cpp) ---
    // The server's outside object list into the loading queue; 0 when its Result is 0.
    int ReadSeverScriptInfo(const char* reply);
    // Builds the oldest queued record; false when the queue was empty.
    bool CreateLoadingObject();
    // 0 when nothing could be built, 1 after a failed sprite load, else the creation result.
    int CreateObject(CSNGOutObjectInfo* info, DummyObj_Info* obstacle);
    void AddObject(CSNGCatOutObj* object);
    // Files an object again under its record's current ObjsId.
    void setReOutObjectKey(CSNGCatOutObj* object);
    // Takes an object off the map: out of the dictionary and the lists, footprint freed, node
    // removed.
    void removeObject(CSNGCatOutObj* object);
    // A local list file; each object is built at once.
    int ReadScriptInfo(const char* file);
    CSNGCatOutObj* getInnerObj(engine::Point point) const;
    CSNGCatOutObj* getObject(int objsId) const { return m_objects.get(objsId); }
    const engine::IntDictionary<CSNGCatOutObj>& getObjects() const { return m_objects; }
    size_t getLoadingCount() const { return m_loading.size(); }
    const std::deque<engine::RefPtr<CSNGOutObjectInfo>>& getLoadingQueue() const { return m_loading; }
    int getCounter() const { return m_counter; }

    CSNGCatOutObj* fnSearchOutObjInfo(int type, int subtype, int frame) const;
    int fnSearchOutObjCount(int type, int subtype, int frame) const;
    CSNGCatOutObj* fnSearchOutObjForType(int type, int n) const;
    int fnSearchOutObjPetHouseSkinCount(int frame) const;
    int fnSearchOutObjHudle(int index) const;
    CSNGCatOutObj* getFindBuildComplateObj() const;
    CSNGCatOutObj* fnPetMatchingCheck() const;
    int fnCheckDummyObjectAlpha(const CSNGCatOutObj* object) const;
    // The inventory item chosen to be applied to a placed object (a pet house skin), or none.
    virtual CSNGObjectInfo* getChangeOutObjInfo() const { return m_changeItem.get(); }
    virtual void setChangeOutObjInfo(CSNGObjectInfo* item);
    virtual const char* getProductXML() const { return m_productXml ? m_productXml->c_str() : nullptr; }
    virtual void setProductXML(const char* text);

    // --- touch fade, marks, favours, age order, navigation (CSNGCatOutObjMgrMarks.cpp) ---
    void fnTouchOutObjAroundOutObjAlpha(CSNGCatOutObj* touched, engine::Point point, bool fade);
    void fnObjIndecator(eOUTOBJEFFECT kind, bool focus, int type, int subtype, int frame);
    void fnVisitFriendMapGetFavor(bool visiting);
    void fnSlotObjTimeOrdering();
    int setSystemNavi(int type, int subtype, CZQBaseSprite* arrow, int index);
    const std::vector<engine::RefPtr<CSNGCatOutObj>>& getFadedList() const { return m_faded; }
    const std::vector<engine::RefPtr<CSNGCatOutObj>>& getMarkedList() const { return m_marked; }

    // --- obstacles (CSNGCatOutObjMgrDummy.cpp) ---
    void ReadScript_DummyObject();
    void ReadScript_ClearingObject();
    // Blocking outcafe_objs/get_clearing_objs; true when its answer was read.
    bool get_clearing_objs();
    void ReadScript_get_clearing_objs(const char* answer);
    void Create_OutMap_Dummy();
    const std::vector<std::unique_ptr<DummyObj_Info>>& getDummyEntries() const { return m_dummies; }

private:
    engine::Node* m_layer = nullptr;
    int m_layerIndex = 0;
    engine::IntDictionary<CSNGCatOutObj> m_objects;
    std::deque<engine::RefPtr<CSNGOutObjectInfo>> m_loading;
    int m_counter = 0;
    // Retained, so that an object released meanwhile is never reached through them.
    std::vector<engine::RefPtr<CSNGCatOutObj>> m_faded;
    std::vector<std::unique_ptr<DummyObj_Info>> m_dummies;
    std::vector<engine::RefPtr<CSNGCatOutObj>> m_marked;
    engine::RefPtr<CSNGObjectInfo> m_changeItem;
    std::unique_ptr<std::string> m_productXml;
};
