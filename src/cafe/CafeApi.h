#pragma once
// What other subsystems may call on the cafe's interior objects and their per-layer managers. Each
// call names the class and method that answer it and the absent default: what the game does before
// this subsystem holds state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"
#include "engine/core/Selectors.h"

class CSNGObjectInfo;
class CZQBaseSprite;
class DeliveryInfo;
class ObjData;
struct MapObjectView;
struct PutObjectSelection;
struct RepairObjectInfo;

namespace engine {
class Node;
class Ref;
class RenderTexture;
class Sprite;
}

// An interior object in the hand of the world view's edit mode: its records, the looks and flags
// of a pick, and the requests that place it. CSNGCatInnerObj implements it; a node that does not
// is no interior object (dynamic_cast gives null).
class PlaceableObject {
public:
    virtual ~PlaceableObject() = default;

    // The instance record and its object-data row (null when the table has none).
    virtual CSNGObjectInfo* getObjInfo() const = 0;
    virtual ObjData* getObjData() const = 0;
    // Set by a placement check that passed; true from creation.
    virtual bool getMoveAble() const = 0;
    virtual void setMoveAble(bool on) = 0;
    // The index of the map layer that files the object.
    virtual int getLayerIndex() const = 0;
    virtual void setLayerIndex(int index) = 0;
    // Hit test in the parent's coordinates.
    virtual bool IsTouch(const engine::Point& point) = 0;
    // The normal or the placement opacity; a plain opacity.
    virtual void setPutSelectOpacity() = 0;
    virtual void setObjOpacity(uint8_t opacity, bool force) = 0;
    // Flips: a negative mode toggles (a chair turns on), 0 unflips, above 0 flips (a chair
    // faces that direction).
    virtual void setMirrorEffrct(int mode) = 0;
    // The object's own outline (multi-selection).
    virtual engine::RenderTexture* createStroke(int width, const engine::Color3B& colour, uint8_t opacity) = 0;
    virtual void RemoveStroke() = 0;
    // The copy that follows the finger: an object of the same class and look, invisible, with
    // the object's mirror, at opacity 150 (chairs and menu boards keep theirs); null when none
    // can be made.
    virtual engine::Node* CreateMoveCopy() = 0;
    // The look left where a floor or wall piece was picked up: same picture, frame, position,
    // anchor and mirror.
    virtual engine::Node* CreatePlaceholder() = 0;
    // The disabled look of a chair or table; nothing for other kinds.
    virtual void setDisableLock(bool on) = 0;
    // A chair faces a table it may join; true for other kinds.
    virtual bool checkChairCount() = 0;
    // The sprite the pick outline is drawn of instead of the object (a chair's shown back
    // half); null for the object itself.
    virtual engine::Sprite* getStrokeCompanion() const = 0;
    // The placement requests of a bought object and of one taken out of the inventory; the
    // purchase is false when it could not be sent.
    virtual bool ServerPostBuyObject() = 0;
    virtual void ServerPostOutInvenObject() = 0;
    // ServerPostOutInvenObject as a callback member of the object's own class, for the
    // server-wait gauge that calls it on the object.
    virtual engine::SEL_CallFunc getOutInvenCallback() const = 0;
};

struct CafeApi : engine::LinkTable {
    CafeApi() : LinkTable("cafe") {}

    // CSNGCatInnerObj: an object inside the cafe.
    struct CSNGCatInnerObjLinks : engine::LinkGroup {
        // The object's records for the edit-mode bar; false when the node is no such object.
        // Absent: false.
        engine::Link<bool(engine::Node* object, PutObjectSelection& out)> describePutObject{this, "describePutObject"};
        // The object's repair state; false when the node is no such object. Absent: false.
        engine::Link<bool(engine::Node* object, RepairObjectInfo& out)> describeRepairObject{this, "describeRepairObject"};
        // Starts a repair. Absent: nothing happens.
        engine::Link<void(engine::Node* object)> StartRepair{this, "StartRepair"};
        // Finishes a repair at once (paid). Absent: nothing happens.
        engine::Link<void(engine::Node* object)> unlock_cafe_system_with_ribbon{this, "unlock_cafe_system_with_ribbon"};
        // The mailbox object's effect, when a present arrived. Absent: nothing happens.
        engine::Link<void(engine::Node* mailbox)> fnMailBoxEffect{this, "fnMailBoxEffect"};
        // An inventory object built from its record; returned with a reference for the caller,
        // null when building fails. Absent: null.
        engine::Link<engine::Ref*(CSNGObjectInfo* info)> CreateInnerObj{this, "CreateInnerObj"};
        // An object taken out of the inventory or a shop, or a new look of a placed object, built
        // by the record's type: a chair, table, animated decoration or magic object (and any kind
        // when `wholeRecord`) from a copy of the whole record, any other kind from the record's
        // file, frame, type, subtype and mirror; its creation step run and its status effect
        // hidden. Returned with a reference for the caller; null when building fails. Absent:
        // null, nothing is taken out.
        engine::Link<engine::Ref*(CSNGObjectInfo* record, bool wholeRecord)> CreateTakeOutObj{this, "CreateTakeOutObj"};
        // The new look sends itself to the server (incafe_objs/create_incafe_obj). Absent: nothing
        // is sent.
        engine::Link<void(engine::Node* object)> ServerPostChangeLook{this, "ServerPostChangeLook"};
        // ServerPostOutInvenObjectOnlyOne as a callback member of the object's class, for the
        // server-wait gauge that calls it on the object. Absent: null, the gauge only runs.
        engine::Link<engine::SEL_CallFunc()> getOutInvenOnlyOneCallback{this, "getOutInvenOnlyOneCallback"};
        // The machine with that id takes its products back. Absent: nothing happens.
        engine::Link<void(int objectId)> get_products{this, "get_products"};
        // The record type of the object behind a depth-list node; 0 when it is not an object.
        // Absent: 0.
        engine::Link<int(engine::Node* object)> getObjType{this, "getObjType"};
        // A tap on the object; false when it did nothing. Absent: false.
        engine::Link<bool(engine::Node* object, engine::Point point)> IsTouchedEvent{this, "IsTouchedEvent"};
        // A tap on the product icons of a machine (harvest or take back, the machine window);
        // the icon's result, 0 when no icon takes it. Absent: 0.
        engine::Link<int(engine::Node* machine, engine::Point point)> fnProductIconTouch{this, "fnProductIconTouch"};
        // The first object of that type, subtype and frame (-1 any) shows sprite frame 0.
        // Absent: nothing happens.
        engine::Link<void(int type, int subtype, int frame)> setFrameZero{this, "setFrameZero"};
        // The garden object shows its garden effect and starts its animation. Absent: nothing.
        engine::Link<void()> fnGardenEffect{this, "fnGardenEffect"};
        // The gather effect over a construction site. Absent: nothing happens.
        engine::Link<void(engine::Node* site)> fnBallonEffeft{this, "fnBallonEffeft"};
        // The delivery stand shows its boxes (or none). Absent: nothing happens.
        engine::Link<void(bool boxes)> update_StendTruck{this, "update_StendTruck"};
        // The truck garage's truck number (or none). Absent: nothing happens.
        engine::Link<void(bool none)> setTruckNumber{this, "setTruckNumber"};
        // The move stand shows again after a refused move. Absent: nothing happens.
        engine::Link<void()> setMoveStandVisible{this, "setMoveStandVisible"};
        // The build-complete effect reached the object's end of building. Absent: nothing happens.
        engine::Link<void(engine::Node* object)> EndBuild_Ani{this, "EndBuild_Ani"};
        // Puts a status effect on the object (0 removes it). Absent: no effect shown.
        engine::Link<void(engine::Node* object, int effect)> SetObjEffect{this, "SetObjEffect"};
        // A tap on a kitchen machine's spoiled order (cancel) or done one (complete): the machine's
        // effect and the order hide and the wait gauge of that kind fills, then the machine sends
        // the clear request. Absent: nothing happens, the order stays as it is.
        engine::Link<void(engine::Node* machine, int gaugeKind)> ServerPostOrderCancel{this, "ServerPostOrderCancel"};
        engine::Link<void(engine::Node* machine, int gaugeKind)> ServerPostOrderComplet{this, "ServerPostOrderComplet"};
        // Hangs a machine's login product orders on it and starts its production state.
        // Absent: the machine stays idle.
        engine::Link<void(engine::Node* machine)> InitProduct{this, "InitProduct"};
        // Stores the map layer index the object stands on. Absent: nothing happens.
        engine::Link<void(engine::Node* object, int layerIndex)> setLayerIndex{this, "setLayerIndex"};
        // The wait gauge over a littered object ran full: sends the clear-litter request.
        // Absent: nothing is sent.
        engine::Link<void(engine::Node* object)> ServerPostClearTrash{this, "ServerPostClearTrash"};
        // --- the world view's bulk store or sale of its multi-selection ---
        // The pet lying on the object reports leaving it (n 0) or taking it (n 1); false when
        // nothing was sent or the server refused. Absent: false, nothing is sent.
        engine::Link<bool(engine::Node* object, engine::Node* pet, int n)> SendServerMsg_StageObj{
            this, "SendServerMsg_StageObj"};
        // The object takes pets again (true) or not. Absent: nothing happens.
        engine::Link<void(engine::Node* object, bool on)> setPossibleAttr{this, "setPossibleAttr"};
        // --- end of the bulk store or sale ---
    } CSNGCatInnerObj{{this, "CSNGCatInnerObj"}};

    // CSNGCatInnerObjMgr: the interior objects of the own map.
    struct CSNGCatInnerObjMgrLinks : engine::LinkGroup {
        // The effect of the interior object with an id on layer 0 (0: none). Absent: nothing
        // happens.
        engine::Link<void(int id, int effect)> setObjEffect{this, "setObjEffect"};
        // The interior objects give favours on a friend's visit (on) or stop. Absent: nothing
        // happens.
        engine::Link<void(bool on)> fnVisitFriendMapGetFavor{this, "fnVisitFriendMapGetFavor"};
        // The record of map layer 0's object with that id. Absent: null.
        engine::Link<CSNGObjectInfo*(int objectId)> getObjectInfo_atId{this, "getObjectInfo_atId"};
        // Map layer 0's object with that id. Absent: null.
        engine::Link<engine::Node*(int id)> getInnerObj_atId{this, "getInnerObj_atId"};
        // The record of map layer 0's pending look change (a chair, table or landmark tile look
        // waiting to be applied); while one is pending, redesign drops its picks. Absent: null,
        // no change is pending.
        engine::Link<CSNGObjectInfo*()> getChangeObjInfo{this, "getChangeObjInfo"};
        // --- the look change of a chair, table or landmark piece (the world view sends it) ---
        // The placed object of layer 0 whose look is to change. Absent: null, none.
        engine::Link<engine::Node*()> getChangeObj{this, "getChangeObj"};
        // Sets the pending look (null releases it) and the object to change (null clears it).
        // Absent: nothing happens.
        engine::Link<void(CSNGObjectInfo* info)> setChangeObjInfo{this, "setChangeObjInfo"};
        engine::Link<void(engine::Node* object)> setChangeObj{this, "setChangeObj"};
        // The tapped object may take the pending look and becomes the object to change; false
        // refuses (the change may end with it). Absent: false, no change starts.
        engine::Link<bool(engine::Node* object)> fnChangeObjStart{this, "fnChangeObjStart"};
        // The object to change takes the pending look in place (the server's new inventory record
        // id). Absent: nothing changes.
        engine::Link<void(int newInventoryId)> fnChangeObj{this, "fnChangeObj"};
        // The candidate marks of a look; with off every mark goes and the change is forgotten.
        // Absent: nothing happens.
        engine::Link<void(int type, int subtype, int frame, bool off)> fnObjindicator{this, "fnObjindicator"};
        // --- end of the look change ---
        // Reads the wall list, object list and landmark plots texts into the manager of that map
        // layer (the layer node, not its index: a friend's layer 0 is another layer). Absent:
        // nothing read.
        engine::Link<void(engine::Node* layer, const std::string& text)> ReadSeverScriptInfo_Light{
            this, "ReadSeverScriptInfo_Light"};
        engine::Link<void(engine::Node* layer, const std::string& text)> ReadSeverScriptInfo{this, "ReadSeverScriptInfo"};
        engine::Link<void(engine::Node* layer, const std::string& text)> ReadServerScriptInfo_Landmark{
            this, "ReadServerScriptInfo_Landmark"};
        // The manager's objects in key order. Absent: none.
        engine::Link<std::vector<MapObjectView>(int layer)> getObjects{this, "getObjects"};
        // The view of the layer's object that is this node, found without copying the list (at
        // once when it is filed under `idHint`); none when no such object stands there (the node is
        // only compared, never used). Absent: none.
        engine::Link<std::optional<MapObjectView>(int layer, const engine::Node* node, int idHint)> findObject{
            this, "findObject"};
        // Removes the object filed under an id and detaches it. Absent: nothing happens.
        engine::Link<void(int layer, int id)> removeObject{this, "removeObject"};
        // Drops the manager of that map layer node. Absent: nothing happens.
        engine::Link<void(engine::Node* layer)> release{this, "release"};
        // Builds one pending object (or product); false when none was pending. Absent: false.
        engine::Link<bool(int layer)> CreateLoadingObject{this, "CreateLoadingObject"};
        engine::Link<bool(int layer)> CreateLoadingObject_Product{this, "CreateLoadingObject_Product"};
        // The loading steps of the layer's machines and outside-map objects. Absent: nothing.
        engine::Link<void(int layer)> InitMachines{this, "InitMachines"};
        engine::Link<void(int layer)> CreateOutMapObjs{this, "CreateOutMapObjs"};
        engine::Link<void(int layer)> fnFineTuning{this, "fnFineTuning"};
        // Switches the main layer's object effects off. Absent: nothing happens.
        engine::Link<void(bool flag, int kind)> OffAllEffect{this, "OffAllEffect"};
        // Layer 0's billboards move with an expanded map. Absent: nothing happens.
        engine::Link<void()> fnExpendCafeMapWithNPCBillBoardMove{this, "fnExpendCafeMapWithNPCBillBoardMove"};
        // The interior object under a point. Absent: null.
        engine::Link<engine::Node*(engine::Point point)> getChoiceObject{this, "getChoiceObject"};
        // The object of that type, subtype and frame (-1 any). Absent: null.
        engine::Link<engine::Node*(int type, int subtype, int frame)> getObject{this, "getObject"};
        // The object of a map layer node's manager under a point of the layer. Absent: null.
        engine::Link<engine::Node*(engine::Node* layer, engine::Point point)> getInnerObj{this, "getInnerObj"};
        // The layer's object anchored on a tile: type 0 any, else that type (sameType) or any
        // other, never `except`. Absent: null.
        engine::Link<engine::Node*(engine::Node* layer, engine::Point tile, int type, bool sameType, engine::Node* except)>
            getInnerPosTileObj{this, "getInnerPosTileObj"};
        // Opens a pass of tile lookups on a layer for a check during which nothing moves: until the
        // token goes, getInnerPosTileObj on that layer answers from an index of its objects made
        // now. Absent: null, every lookup scans the layer's objects.
        engine::Link<std::shared_ptr<void>(engine::Node* layer)> openTilePass{this, "openTilePass"};
        // The layer's object of a record type (a pet toy, an attraction) covering a tile that would
        // take the pet dropped there. Absent: null, no object takes it.
        engine::Link<engine::Node*(engine::Node* layer, engine::Point tile, int type, engine::Node* pet)>
            isCollisonObj_TilePos{this, "isCollisonObj_TilePos"};
        // The layer's rug covering a tile, other than the one with that id. Absent: null.
        engine::Link<engine::Node*(engine::Node* layer, engine::Point tile, int exceptId)> getInnerPosTileRugObj{
            this, "getInnerPosTileRugObj"};
        // Files an object in the layer's manager. Absent: nothing happens.
        engine::Link<void(engine::Node* layer, engine::Node* object)> AddObject{this, "AddObject"};
        // Removes the object with that id from the layer's manager and detaches it. Absent:
        // nothing happens.
        engine::Link<void(engine::Node* layer, int id)> removeObjectOf{this, "removeObjectOf"};
        // Files an object of the layer again under its current id; an object the layer does not
        // hold is left alone. Absent: nothing happens.
        engine::Link<void(engine::Node* layer, engine::Node* object)> setReObjectKey{this, "setReObjectKey"};
        // The layer's chairs, then counters, then tables re-check whether guests can use them.
        // Absent: nothing happens.
        engine::Link<void(engine::Node* layer, bool showText)> CheckPossbleObject{this, "CheckPossbleObject"};
        // The layer's chairs are marked free and its tables reset with the flag. Absent: nothing.
        engine::Link<void(engine::Node* layer, bool flag)> updateObject{this, "updateObject"};
        // The opacity of the layer's movable objects (floors, walls, rugs and landmarks keep
        // theirs); timed objects of keepType (0 none) stay opaque. Absent: nothing happens.
        engine::Link<void(engine::Node* layer, int opacity, int keepType)> SetObjectAllOpacity{this,
                                                                                             "SetObjectAllOpacity"};
        // The status effects, direction marks and product icons of the layer's objects show or
        // hide (a pet toy's effect shows only while its play time runs). Absent: nothing happens.
        engine::Link<void(engine::Node* layer, bool visible)> setObj_IconVisible{this, "setObj_IconVisible"};
        // The animated decorations of a map layer's manager play or stop. Absent: nothing happens.
        engine::Link<void(int layer, bool play)> Control_AnimationObj_Action{this, "Control_AnimationObj_Action"};
        // Map layer 0's expansion marker and its quest indicator show or hide. Absent: nothing
        // shows.
        engine::Link<void(bool show)> setExtend_Show{this, "setExtend_Show"};
        // Map layer 0's objects whose row is of (type, subtype, frame); frame -1 any frame, both
        // -1 any look of the type.
        // Absent: 0.
        engine::Link<int(int type, int subtype, int frame)> fnSearchObjCount{this, "fnSearchObjCount"};
        // The layer's chairs that are neither disabled nor used, in key order. Absent: none.
        engine::Link<std::vector<engine::Node*>(engine::Node* layer)> getFreeChairs{this, "getFreeChairs"};
        // Layer 0's attraction object whose use is in progress on the server takes the pet;
        // returns the object. Absent: null, none waits.
        engine::Link<engine::Node*(engine::Node* pet)> getAttrStateCheck{this, "getAttrStateCheck"};
        // Layer 0's manager hands a pet bound to a stage object (its record's StageObjId) over to
        // that object, which places it. Absent: the pet stays where it stands, bound.
        engine::Link<void(engine::Node* pet)> first_setup_ObjOnPet{this, "first_setup_ObjOnPet"};
        // A pet leaving the map is taken off its photo zone. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> TakeOut_Potozone{this, "TakeOut_Potozone"};
        // A pet of a photo zone is put back on it after a match effect. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> Return_On_Potozone{this, "Return_On_Potozone"};
        // Layer 0's manager offers the pet its attraction objects (mode 0 a pet walking by, 1 a
        // drop, 2 the end of a use, 3 a use resumed); non-zero when a use started, resumed or
        // ended. Absent: 0, the pet stays.
        engine::Link<int(engine::Node* pet, int mode)> getAttractionObj{this, "getAttractionObj"};
        // --- attraction objects of a map layer (installed by CSNGCatInnerObjMgrAttraction.cpp) ---
        // The layer's manager offers the pet its attraction objects, as above. Absent: 0.
        engine::Link<int(engine::Node* layer, engine::Node* pet, int mode)> getAttractionObjOf{this, "getAttractionObjOf"};
        // The layer's attraction object used by the pet lets it go. Absent: nothing happens.
        engine::Link<void(engine::Node* layer, engine::Node* pet)> OutOfAttrPet{this, "OutOfAttrPet"};
        // Every attraction object of the layer that the pet of that record index uses lets it go
        // and clears its attraction flag. Absent: nothing happens, the objects stay taken.
        engine::Link<void(engine::Node* layer, int petIndex)> AttrIconReset{this, "AttrIconReset"};
        // The layer's first placed system object of that type (and subtype, 0 any) takes the
        // guidance arrow; true when it did. Absent: false, no object takes it.
        engine::Link<bool(engine::Node* layer, int type, int subtype, CZQBaseSprite* arrow)> setSystemNavi{this, "setSystemNavi"};
        // The layer's first timed pet toy no pet uses. Absent: null, none.
        engine::Link<engine::Node*(engine::Node* layer)> getEmptyAttr{this, "getEmptyAttr"};
        // The layer's attraction object with that id leaves the attraction list and lets its pet
        // go. Absent: nothing happens.
        engine::Link<void(engine::Node* layer, int id)> RemoveAttrObj{this, "RemoveAttrObj"};
        // The layer's pets playing on pet toys stop (true) or play on (false), toys with them.
        // Absent: nothing happens.
        engine::Link<void(engine::Node* layer, bool stop)> All_pettoy_stop_by_Redsign{this, "All_pettoy_stop_by_Redsign"};
    } CSNGCatInnerObjMgr{{this, "CSNGCatInnerObjMgr"}};

    // CSNGCatInnerTruckObj: the delivery trucks.
    struct CSNGCatInnerTruckObjLinks : engine::LinkGroup {
        // A truck for an order, returned with a reference for the caller. Absent: null.
        engine::Link<engine::Ref*(DeliveryInfo* order)> createTruck{this, "createTruck"};
        // Sets the drive duration (elapsed 0), starting the drive when asked. Absent: nothing.
        engine::Link<void(engine::Ref* truck, int seconds, bool start)> setDuration{this, "setDuration"};
        // The truck's timer ran out. Absent: false.
        engine::Link<bool(engine::Ref* truck)> isTimeOver{this, "isTimeOver"};
        // Commits the delivery (the truck then completes it). Absent: nothing happens.
        engine::Link<void(engine::Ref* truck)> Commit_Delivery{this, "Commit_Delivery"};
        // Takes the truck off the scene. Absent: nothing happens.
        engine::Link<void(engine::Ref* truck)> removeFromParent{this, "removeFromParent"};
        // A truck whose goods arrived while the cafe was away drives in to the stand with them.
        // Absent: nothing happens.
        engine::Link<void()> EndDelivery{this, "EndDelivery"};
    } CSNGCatInnerTruckObj{{this, "CSNGCatInnerTruckObj"}};

    // CSNGCatInnerMenuObj: the menu board of the shown cafe.
    struct CSNGCatInnerMenuObjLinks : engine::LinkGroup {
        // The board's memos follow the guest orders and the storage again. Absent: nothing happens.
        engine::Link<void(bool flag)> setting_MenuPage{this, "setting_MenuPage"};
    } CSNGCatInnerMenuObj{{this, "CSNGCatInnerMenuObj"}};

    // CSNGCatInnerTourBusObj: the tour bus.
    struct CSNGCatInnerTourBusObjLinks : engine::LinkGroup {
        // Upgrades the bus to a level. Absent: nothing happens.
        engine::Link<void(int level)> UpgradeTouristbus{this, "UpgradeTouristbus"};
    } CSNGCatInnerTourBusObj{{this, "CSNGCatInnerTourBusObj"}};

    // VAZCatInnerConstruction: the construction site of a map expansion (flag: the strip that grows the width).
    struct VAZCatInnerConstructionLinks : engine::LinkGroup {
        // Builds and places a site. Absent: null.
        engine::Link<engine::Node*(bool flag)> fnCreate{this, "fnCreate"};
        // Places a site again. Absent: nothing happens.
        engine::Link<void(engine::Node* site, bool flag)> fnSetPosition{this, "fnSetPosition"};
        // Fades a site out. Absent: nothing happens.
        engine::Link<void(engine::Node* site)> fnRemoveChild{this, "fnRemoveChild"};
    } VAZCatInnerConstruction{{this, "VAZCatInnerConstruction"}};
};

CafeApi& cafeApi();
// Links the calls that the interior objects answer; called from wireSubsystems().
void installCafeApi();
