#pragma once
// What other subsystems may call on outside objects, landmarks, upgrades, the laboratory and
// expansion. Each call names the class and method that answer it and the absent default: what the
// game does before this subsystem holds state.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"

struct MapObjectView;
struct PutObjectSelection;

namespace engine {
class Node;
}

struct OutsideApi : engine::LinkTable {
    OutsideApi() : LinkTable("outside") {}

    // CSNGPopUp_Extend: the storage and map expansion popup.
    struct CSNGPopUp_ExtendLinks : engine::LinkGroup {
        // The tutorial step of its scenario child. Absent: nothing happens.
        engine::Link<void()> setNextScenario{this, "setNextScenario"};
        // Opens the storage-full popup for a storage kind. Absent: nothing opens.
        engine::Link<void(int inven, int a, int b, engine::Node* target, bool show)> setShow_Lake{this, "setShow_Lake"};
        // Refreshes its buttons. Absent: nothing happens.
        engine::Link<void()> check_ExtendBtn{this, "check_ExtendBtn"};
        // Refreshes its slot view with the slot count. Absent: nothing happens.
        engine::Link<void()> fnSlotViewEmend{this, "fnSlotViewEmend"};
    } CSNGPopUp_Extend{{this, "CSNGPopUp_Extend"}};

    // VAZNewCafeExtendWnd: the cafe expansion window and the end of an expansion.
    struct VAZNewCafeExtendWndLinks : engine::LinkGroup {
        // Shows the window. Absent: nothing happens.
        engine::Link<void()> fnNewCafeExtendShow{this, "fnNewCafeExtendShow"};
        // The expansion is done: layer 0 expands, the countdown stops, the outside objects and
        // the background follow. Absent: nothing happens.
        engine::Link<void()> fnExpendCafeMapComplete{this, "fnExpendCafeMapComplete"};
    } VAZNewCafeExtendWnd{{this, "VAZNewCafeExtendWnd"}};

    // VAZUpgradeNewWnd: the upgrade and laboratory window.
    struct VAZUpgradeNewWndLinks : engine::LinkGroup {
        // Opens or closes it on a tab and an item. Absent: nothing opens.
        engine::Link<void(bool show, int tab, int item)> fnUpgradeAndLabUIShow{this, "fnUpgradeAndLabUIShow"};
    } VAZUpgradeNewWnd{{this, "VAZUpgradeNewWnd"}};

    // VAZLandMarkWnd: the landmark flower-bed window.
    struct VAZLandMarkWndLinks : engine::LinkGroup {
        // Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> fnShow{this, "fnShow"};
    } VAZLandMarkWnd{{this, "VAZLandMarkWnd"}};

    // CSNGCatOutObj: one outside object.
    struct CSNGCatOutObjLinks : engine::LinkGroup {
        // The object's records for the edit-mode bar; false when the node is no such object.
        // Absent: false.
        engine::Link<bool(engine::Node* object, PutObjectSelection& out)> describePutObject{this, "describePutObject"};
        // A tap on the object; false when it did nothing. Absent: false.
        engine::Link<bool(engine::Node* object, engine::Point point)> IsTouchedEvent{this, "IsTouchedEvent"};
        // The map position of a moving object (CSNGOutObjectInfo). Absent: nullopt.
        engine::Link<std::optional<engine::Point>(engine::Node* object)> getMapPos{this, "getMapPos"};
    } CSNGCatOutObj{{this, "CSNGCatOutObj"}};

    // CSNGCatOutObjMgr: the outside objects of the own map.
    struct CSNGCatOutObjMgrLinks : engine::LinkGroup {
        // The outside objects give favours on a friend's visit (on) or stop. Absent: nothing
        // happens.
        engine::Link<void(bool on)> fnVisitFriendMapGetFavor{this, "fnVisitFriendMapGetFavor"};
        // Reads the layer's outside object list text. Absent: nothing is read.
        engine::Link<void(int layer, const std::string& text)> ReadSeverScriptInfo{this, "ReadSeverScriptInfo"};
        // The manager's objects in key order. Absent: none.
        engine::Link<std::vector<MapObjectView>(int layer)> getObjects{this, "getObjects"};
        // Drops the layer's manager. Absent: nothing happens.
        engine::Link<void(int layer)> release{this, "release"};
        // Builds one pending object; false when none was pending. Absent: false.
        engine::Link<bool(int layer)> CreateLoadingObject{this, "CreateLoadingObject"};
        // Places the layer's dummies. Absent: nothing happens.
        engine::Link<void(int layer)> Create_OutMap_Dummy{this, "Create_OutMap_Dummy"};
        // The layer's new edge pieces play their appearing effect. Absent: nothing happens.
        engine::Link<void(int layer)> fnTileEffectStart{this, "fnTileEffectStart"};
        // The outside object under a point. Absent: null.
        engine::Link<engine::Node*(engine::Point point)> getChoiceObject_OutObj{this, "getChoiceObject_OutObj"};
    } CSNGCatOutObjMgr{{this, "CSNGCatOutObjMgr"}};

    // CZQLabData: the laboratory's data.
    struct CZQLabDataLinks : engine::LinkGroup {
        // Makes the singleton. Absent: nothing happens.
        engine::Link<void()> getInstance{this, "getInstance"};
        // The laboratory name text of a kind. Absent: empty.
        engine::Link<std::string(int kind)> fnGetLabName{this, "fnGetLabName"};
    } CZQLabData{{this, "CZQLabData"}};

    // CZQUpgradeData: the system objects' upgrades.
    struct CZQUpgradeDataLinks : engine::LinkGroup {
        // The upgrade states from the server. Absent: nothing is sent.
        engine::Link<void()> get_sys_objs_info{this, "get_sys_objs_info"};
    } CZQUpgradeData{{this, "CZQUpgradeData"}};

    // ZQUpgradeObjectData: the facility upgrades.
    struct ZQUpgradeObjectDataLinks : engine::LinkGroup {
        // Some own object can take its next upgrade now. Absent: false, none can.
        engine::Link<bool()> fnAllObjUpgradeCheck{this, "fnAllObjUpgradeCheck"};
        // The build-time cut of a facility, a percentage. Absent: 0.
        engine::Link<int(int facility)> fnObjUpgradeTimeReduction{this, "fnObjUpgradeTimeReduction"};
        // The avatar HP saved per order of a facility. Absent: 0.
        engine::Link<int(int facility)> fnObjUpgradeAvataHP{this, "fnObjUpgradeAvataHP"};
        // A machine's used durability after adding `add` (kept within 0 and the maximum).
        // Absent: 0, no wear counted.
        engine::Link<int(engine::Node* machine, int add)> fnDurabilityValue{this, "fnDurabilityValue"};
        // The durability a facility type wears out at. Absent: the largest int, nothing wears out.
        engine::Link<int(int facility)> fnDurabilityValueMax{this, "fnDurabilityValueMax",
                                                             [](int) { return std::numeric_limits<int>::max(); }};
        // The experience bonus of a machine's upgrades, a fraction of the product's. Absent: 0.
        engine::Link<float(int objectId)> fnUpgradeEXAddValue{this, "fnUpgradeEXAddValue"};
        // Drops the upgrades read for a visited friend. Absent: nothing happens.
        engine::Link<void()> fnFriendDestroyData{this, "fnFriendDestroyData"};
        // A system object of that row type was built: its upgrade record starts. Absent: none is kept.
        engine::Link<void(int type)> fnAddCreateObjInfo{this, "fnAddCreateObjInfo"};
    } ZQUpgradeObjectData{{this, "ZQUpgradeObjectData"}};
};

OutsideApi& outsideApi();
