#pragma once
// The interior objects of one map layer: registered under their record's ObjsId in registration
// order, plus the records read from the server lists and not yet built (one per loading step).
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "engine/core/Geometry.h"
#include "engine/core/IntDictionary.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

class CSNGCatInnerObjMgr : public engine::Ref {
public:
    // Temporary ids of objects the server does not know yet start here.
    static constexpr int kFirstTempId = 25100;

    // `layer`: the map layer node the built objects are added to (may be null).
    explicit CSNGCatInnerObjMgr(engine::Node* layer = nullptr, int layerIndex = 0);
    ~CSNGCatInnerObjMgr() override;

    // Registers an object; an object without an id takes a free temporary one.
    void AddObject(CSNGCatInnerObj* object);
    // Files an object again under its record's current ObjsId (after the server gave it one).
    void setReObjectKey(CSNGCatInnerObj* object);
    // Builds and registers one object from a record it takes over; false when none was made.
    bool CreateObject(CSNGObjectInfo* info);
    // Builds an order object (type 9) and hangs it on its machine; false when none was made.
    bool CreateCropObject(CSNGObjectInfo* info);
    // Builds the first pending record; false when none was pending.
    bool CreateLoadingObject();
    bool removeObject(int id);

    // The fixed system objects around the cafe, made or moved to their tiles once the layer's
    // objects are loaded; then their pixel offsets (each call adds them again).
    void CreateOutMapObjs();
    void fnFineTuning();
    CZQBaseSprite* getTourBusMarker() const { return m_tourBusMarker.get(); }
    CZQBaseSprite* getExtendMarker() const { return m_extendMarker.get(); }

    // The server lists (answer texts) and what they append to the pending records.
    bool ReadSeverScriptInfo(const char* text);
    void ReadSeverScriptInfo_Light(const char* text);
    void ReadServerScriptInfo_Landmark(const char* text);
    // The login product orders (RSLT / SysOrder) of the own cafe, kept for their machines.
    void ReadSeverScriptInfo_Product(const char* text);
    // Hands every kept product order to its machine (orders without one are dropped), then
    // starts the production state of every machine with queue slots.
    void CreateLoadingObject_Product();
    void InitMachines();
    const std::vector<engine::RefPtr<CProductInfo>>& getPendingProducts() const { return m_pendingProducts; }

    // The local layout file: written from the objects in registration order (each record takes
    // its position as Index), read back into new objects with temporary ids; false when the file
    // cannot be written, or is missing or empty.
    bool WriteScriptInfo(const char* fileName);
    bool ReadScriptInfo(const char* fileName);

    CSNGCatInnerObj* getInnerObj_atId(int id) const;
    // The same search under the names the other subsystems use.
    CSNGCatInnerObj* getInnerObj_at_DBIndex(int id) const { return getInnerObj_atId(id); }
    CSNGCatInnerObj* fnGetObjtForDBIndex(int id) const { return getInnerObj_atId(id); }
    // The ObjsId of the first object of a record type; 0 when none.
    int fnGetObjTypeToDBIndex(int type) const;
    // The record type of the object with that id; 0 when none.
    int getInnerObj_atType(int id) const;
    // The first pet toy or sofa (record type 2) of a subtype; null when none.
    CSNGCatInnerObj* fnGetPetObj(int subtype) const;
    // The expansion construction site (record type 53); null when none.
    CSNGCatInnerObj* fnGetConstruction() const;
    // Whether a billboard shows that VIP's picture in that frame.
    bool fnMountBillBoard(int vip, int frame) const;
    // An expansion tile asks nothing of the manager.
    void fnExpendTile(CSNGCatInnerObj* object) { (void)object; }
    // The landmark (the first object of record type 74); null when none.
    CSNGCatInnerObj* fnGetLandMarkPos() const;
    CSNGCatInnerObj* fnGetObjtForType(int type, int subtype, int frame) const;
    int fnSearchObjCount(int type, int subtype, int frame) const;
    // Seconds a product takes on the player's machine of its facility (upgrades, wear and the
    // level counted); -1 when the cafe has no such machine.
    float fnBuildTime(const ObjData* product, bool worn) const;
    // The object shown under a point of the layer: the highest z-order wins, the earlier on a tie.
    CSNGCatInnerObj* getInnerObj(engine::Point point) const;
    // The object anchored on a tile; type 0 any, else `sameType` only that type or only others.
    CSNGCatInnerObj* getInnerPosTileObj(engine::Point tile, int type, bool sameType, const CSNGCatInnerObj* skip) const;
    // The rug whose footprint covers the tile.
    CSNGCatInnerObj* getInnerPosTileRugObj(engine::Point tile, int skipId) const;

    const engine::IntDictionary<CSNGCatInnerObj>& getObjects() const { return m_objects; }
    const engine::IntDictionary<CSNGCatInnerObj>& getAttractionObjects() const { return m_attraction; }
    const std::deque<engine::RefPtr<CSNGObjectInfo>>& getPendingInfos() const { return m_pending; }
    int getTempIdCounter() const { return m_tempIdCounter; }
    // Whether the object filed under `key` waits for the server's id.
    bool isTempKey(int key) const { return m_tempKeys.count(key) != 0; }
    void setTempIdCounter(int value) { m_tempIdCounter = value; }
    // Floor and wall pieces bought before the server named them take local ids from here on.
    static constexpr int kFirstLocalTileId = 7001;
    int getBuyTileIndex() const { return m_buyTileIndex; }
    void setBuyTileIndex(int value) { m_buyTileIndex = value; }
    engine::Node* getLayer() const { return m_layer; }
    int getLayerIndex() const { return m_layerIndex; }

    // --- map-wide effects, billboards and look change (CSNGCatInnerObjMgrEffects.cpp) ---
    // Status effects, working animations and guide arrows on or off: mode 0 as asked, 1 hides
    // the effects of objects without a favour, 2 shows them only with the favour toggle on.
    void OffAllEffect(bool show, int mode);
    // Opacity of every movable object; timed objects of `keepType` stay at 255.
    void SetObjectAllOpacity(uint8_t opacity, int keepType);
    void SetObjectAllVisible(uint8_t opacity);
    // Every animated decoration plays or stops.
    void Control_AnimationObj_Action(bool play);
    // The floor and wall pieces along the expansion edge: the first call lists them, later calls
    // dim them (walls back to 255 with restoreWalls).
    void getInnerObjOpacity(int width, int height, uint8_t opacity, bool restoreWalls);
    void fnTileEffectStart();
    // Adds the seconds spent away to timed pet toys and the kitchen machines' orders.
    void setSpendTime_addObj(float dt);
    void setExtend_Show(bool show);
    void setTourBusIcon_Show(bool show);
    void fnFindLandMark(bool grow);
    // Puts the arrow over the first placed object of the kind (subtype 0 any); false when none.
    bool setSystemNavi(int type, int subtype, CZQBaseSprite* arrow);
    // NPC billboards: the column after an expansion, the VIP's picture on a row, its removal, and
    // whether a VIP may be mounted on a row with a frame.
    void fnExpendCafeMapWithNPCBillBoardMove();
    void fnNPCBillBoardLogin(int vip, engine::Point tile, int frame);
    void fnDeleteBillboardEffect(int vip);
    bool getNPCBillBoard_Able(int vip, engine::Point tile, int frame) const;
    void fnVisitNotFriendMap();
    // Billboards and favour marks once a cafe is shown (friendMap: a friend's).
    void fnVisitFriendMapGetFavor(bool friendMap);
    // The look change: candidates marked (or the change forgotten with clear), the tapped object
    // checked, and the swap once the server accepted it.
    void fnObjindicator(int type, int subtype, int frame, bool clear);
    bool fnChangeObjStart(CSNGCatInnerObj* object);
    void fnChangeObj(int unused = 0);
    // The look chosen in the shop; the manager holds one reference to it.
    virtual CSNGObjectInfo* getChangeObjInfo() const { return m_changeObjInfo.get(); }
    virtual void setChangeObjInfo(CSNGObjectInfo* info) { m_changeObjInfo = info; }
    virtual CSNGCatInnerObj* getChangeObj() const { return m_changeObj.get(); }
    virtual void setChangeObj(CSNGCatInnerObj* object) { m_changeObj = object; }
    const std::vector<engine::RefPtr<CSNGCatInnerObj>>& getEdgeTiles() const { return m_edgeTiles; }
    const std::vector<engine::RefPtr<CSNGCatInnerObj>>& getIndicatedObjects() const { return m_indicated; }

    // --- attraction objects (CSNGCatInnerObjMgrAttraction.cpp) ---
    // The pet and the attraction objects (mode 0 walking by, 1 dropped, 2 use ended, 3 use
    // resumed at login); non-zero when a use started, resumed or ended.
    int getAttractionObj(engine::Node* pet, int mode);
    // Lets the pet go from the object once it has no stage object any more.
    void CheckPetId(CSNGCatInnerObj* object, engine::Node* pet);
    // The attraction object under the id lets its pet go and leaves the attraction list.
    void RemoveAttrObj(int id);
    // The first object whose use runs on the server; the pet takes its index. Null when none.
    CSNGCatInnerObj* getAttrStateCheck(engine::Node* pet);
    // At login the pet goes back onto the object of its stage object id.
    void first_setup_ObjOnPet(engine::Node* pet);
    // The photo zones (type 2 without a charge time) of the pet's stage object id.
    std::vector<CSNGCatInnerObj*> photoZonesOf(engine::Node* pet) const;
    void Return_On_Potozone(engine::Node* pet);
    void TakeOut_Potozone(engine::Node* pet);
    // Edit mode: the pet toys in use and their pets stop (or play again).
    void All_pettoy_stop_by_Redsign(bool stop);
    // The first object of the type covering the tile; attraction kinds only for a pet that may
    // use it.
    CSNGCatInnerObj* isCollisonObj_TilePos(engine::Point tile, int type, engine::Node* pet) const;
    // The first timed pet toy no pet uses; null when none.
    CSNGCatInnerObj* getEmptyAttr() const;
    // The first attraction object used by the pet lets it go.
    void OutOfAttrPet(engine::Node* pet);
    // Every attraction object the pet of that record index uses lets it go (when the pet is on
    // the map) and clears its attraction flag.
    void AttrIconReset(int petIndex);
    // --- end of attraction objects ---

private:
    // The earliest registered object whose record matches; null when none.
    CSNGCatInnerObj* firstWhere(const std::function<bool(const CSNGObjectInfo&)>& match) const;
    int freeTempKey();
    bool makeFixed(int id, int type, int subtype, engine::Point tile, uint8_t mirror);
    void place(CSNGCatInnerObj* object);

    engine::IntDictionary<CSNGCatInnerObj> m_objects;
    engine::IntDictionary<CSNGCatInnerObj> m_attraction;
    std::deque<engine::RefPtr<CSNGObjectInfo>> m_pending;
    std::vector<engine::RefPtr<CProductInfo>> m_pendingProducts;
    // Keys handed out as temporary ids; a server id arriving on one of them moves its holder.
    std::set<int> m_tempKeys;
    int m_tempIdCounter = 0;
    int m_buyTileIndex = 0;
    engine::RefPtr<CZQBaseSprite> m_tourBusMarker;
    engine::RefPtr<CZQBaseSprite> m_extendMarker;
    engine::Node* m_layer = nullptr;
    int m_layerIndex = 0;

    // Map-wide effects and look change.
    void endChange();
    std::vector<engine::RefPtr<CSNGCatInnerObj>> m_edgeTiles;
    std::vector<engine::RefPtr<CSNGCatInnerObj>> m_indicated;
    engine::RefPtr<CSNGObjectInfo> m_changeObjInfo;
    engine::RefPtr<CSNGCatInnerObj> m_changeObj;
};
