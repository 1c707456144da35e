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
#include "engine/core/Selectors.h"

class CSNGCatInnerObj;
class CSNGObjectInfo;
class CSNGOutObjectInfo;
class ObjData;
struct MapObjectView;
struct PutObjectSelection;
struct tagLABORATORYDATA;
struct tagUPGRADEITEMINFO;

namespace engine {
class Node;
class Ref;
}

struct OutsideApi : engine::LinkTable {
    OutsideApi() : LinkTable("outside") {}

    // CSNGPopUp_Extend: the expansion popup (storage capacity, landmark flower bed and tree).
    struct CSNGPopUp_ExtendLinks : engine::LinkGroup {
        // The tutorial step of its scenario child. Absent: nothing happens.
        engine::Link<void()> setNextScenario{this, "setNextScenario"};
        // Opens the capacity upgrade of storage kind 2 or 3 (0 or below closes); the callback runs
        // on the target once when it closes; withName picks the description. Absent: nothing opens.
        engine::Link<void(int kind, engine::Ref* target, engine::SEL_CallFunc callback, bool withName)> setShow_Lake{
            this, "setShow_Lake"};
        // Refreshes the slots and the expand button of an open storage upgrade. Absent: nothing
        // happens.
        engine::Link<void(bool flag)> check_ExtendBtn{this, "check_ExtendBtn"};
        // Lays out the slots for n requirements. Absent: nothing happens.
        engine::Link<void(int n)> fnSlotViewEmend{this, "fnSlotViewEmend"};
        // The number of requirements of the landmark upgrade shown. Absent: 0.
        engine::Link<int()> getRequirementCount{this, "getRequirementCount"};
        // Whether it is open. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
    } CSNGPopUp_Extend{{this, "CSNGPopUp_Extend"}};

    // VAZNewCafeExtendWnd: the cafe expansion window and the end of an expansion.
    struct VAZNewCafeExtendWndLinks : engine::LinkGroup {
        // Opens the window with its checks, or closes it. Absent: nothing happens.
        engine::Link<void(bool show)> fnNewCafeExtendShow{this, "fnNewCafeExtendShow"};
        // An expansion has started on the server: layer 0 waits for its new strip, the countdown
        // starts, the outside objects and the background follow. Absent: nothing happens.
        engine::Link<void()> fnExpendCafeMapComplete{this, "fnExpendCafeMapComplete"};
    } VAZNewCafeExtendWnd{{this, "VAZNewCafeExtendWnd"}};

    // VAZUpgradeNewWnd: the upgrade and laboratory window.
    struct VAZUpgradeNewWndLinks : engine::LinkGroup {
        // Opens or closes it on a tab and an item. Absent: nothing opens.
        engine::Link<void(bool show, int tab, int item)> fnUpgradeAndLabUIShow{this, "fnUpgradeAndLabUIShow"};
        // Whether it is open. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Plays the upgrade effect. Absent: nothing plays.
        engine::Link<void()> fnUpgradeEffect{this, "fnUpgradeEffect"};
        // Refreshes the needed materials. Absent: nothing happens.
        engine::Link<void()> fnNeedMatSettingUI{this, "fnNeedMatSettingUI"};
        // The owned-cash and owned-gold labels. Absent: null.
        engine::Link<engine::Node*()> getHaveCashLB{this, "getHaveCashLB"};
        engine::Link<engine::Node*()> getHaveGoldLB{this, "getHaveGoldLB"};
        // Re-sets the buttons of a laboratory row. Absent: nothing happens.
        engine::Link<void(const tagLABORATORYDATA* row)> fnLabUIBtnSetting{this, "fnLabUIBtnSetting"};
        // (called by VAZMagicCardPurchase) The laboratory entry it shows. Absent: null, none.
        engine::Link<const tagLABORATORYDATA*()> getLabData{this, "getLabData"};
        // Refreshes the remaining time of the chosen buff. Absent: nothing happens.
        engine::Link<void()> fnChoseTimeShow{this, "fnChoseTimeShow"};
        // The rows of its laboratory list (VAZLabScrollItem). Absent: none.
        engine::Link<std::vector<engine::Node*>()> getLabScroll{this, "getLabScroll"};
    } VAZUpgradeNewWnd{{this, "VAZUpgradeNewWnd"}};

    // VAZLabScrollItem: a row of the laboratory list.
    struct VAZLabScrollItemLinks : engine::LinkGroup {
        // Refreshes the row's remaining-time text. Absent: nothing happens.
        engine::Link<void(engine::Node* row)> fnSetLabTimer{this, "fnSetLabTimer"};
        // Refreshes the row's coupon count. Absent: nothing happens.
        engine::Link<void(engine::Node* row)> fnCouponCountUpdate{this, "fnCouponCountUpdate"};
    } VAZLabScrollItem{{this, "VAZLabScrollItem"}};

    // VAZLabPopupWnd: the running-buff popup.
    struct VAZLabPopupWndLinks : engine::LinkGroup {
        // Opens or closes the popup. Absent: nothing opens.
        engine::Link<void(bool show)> fnLabPopupShow{this, "fnLabPopupShow"};
        // Whether it is open. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // The rows of its list (VAZLabPopupScrollItem). Absent: none.
        engine::Link<std::vector<engine::Node*>()> getScroll{this, "getScroll"};
    } VAZLabPopupWnd{{this, "VAZLabPopupWnd"}};

    // VAZLabPopupScrollItem: a row of the running-buff popup.
    struct VAZLabPopupScrollItemLinks : engine::LinkGroup {
        // Refreshes the row's remaining time. Absent: nothing happens.
        engine::Link<void(engine::Node* row)> fnSetLabTimer{this, "fnSetLabTimer"};
    } VAZLabPopupScrollItem{{this, "VAZLabPopupScrollItem"}};

    // CSNGUpgradeResultWnd: the result of one stat upgrade.
    struct CSNGUpgradeResultWndLinks : engine::LinkGroup {
        // Shows (or hides) the result of a stat of an entry. Absent: nothing shows.
        engine::Link<void(bool show, const tagUPGRADEITEMINFO* entry, int stat)> fnUpgradeResultShow{
            this, "fnUpgradeResultShow"};
    } CSNGUpgradeResultWnd{{this, "CSNGUpgradeResultWnd"}};

    // CSNGOutFactoryWnd: the production window of an outside building.
    struct CSNGOutFactoryWndLinks : engine::LinkGroup {
        // Whether the window exists, and whether it is open. Absent: false.
        engine::Link<bool()> exists{this, "exists"};
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Opens or refreshes it for a building. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* building)> fnOutFactoryShow{this, "fnOutFactoryShow"};
        // Refreshes its queue slots for a building. Absent: nothing happens.
        engine::Link<void(engine::Node* building)> fnSetSlot{this, "fnSetSlot"};
        // Refreshes its durability gauge. Absent: nothing happens.
        engine::Link<void(bool flag)> fnSettingDurability{this, "fnSettingDurability"};
        // Stores the avatar-stamina shortage mark. Absent: nothing is shown.
        engine::Link<void(bool lack)> setLackAvataHP{this, "setLackAvataHP"};
        // Orders one product at the building shown (the ribbon form when the shortage popup paid
        // the missing materials). Absent: nothing is sent.
        engine::Link<void(ObjData* product, bool withRibbon)> create_sys_objs_order{this, "create_sys_objs_order"};
    } CSNGOutFactoryWnd{{this, "CSNGOutFactoryWnd"}};

    // CSNGDummyObjectWnd: the obstacle clearing popup.
    struct CSNGDummyObjectWndLinks : engine::LinkGroup {
        // Whether the popup exists, and whether it is open. Absent: false.
        engine::Link<bool()> exists{this, "exists"};
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Shows the popup for an obstacle, or hides it. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* obstacle)> setShow{this, "setShow"};
    } CSNGDummyObjectWnd{{this, "CSNGDummyObjectWnd"}};

    // VAZCatOut_PetMatchingHouse: the pet matching house (type 79).
    struct VAZCatOut_PetMatchingHouseLinks : engine::LinkGroup {
        // Applies a bought skin. Absent: nothing changes.
        engine::Link<void(engine::Node* house)> create_pet_house_outcafe_obj{this, "create_pet_house_outcafe_obj"};
        // Applies a skin from the inventory. Absent: nothing changes.
        engine::Link<void(engine::Node* house)> delete_pet_house_inven_obj{this, "delete_pet_house_inven_obj"};
        // Reads the house's pet orders from a take-out answer. Absent: none are read.
        engine::Link<void(engine::Node* house, const std::string& answer)> create_pet_order_XML{
            this, "create_pet_order_XML"};
        // The point hits the house's balloon or effect. Absent: false.
        engine::Link<bool(engine::Node* house, engine::Point point)> fnPetMatchingEffectTouch{
            this, "fnPetMatchingEffectTouch"};
        // A matching result waits. Absent: false.
        engine::Link<bool(engine::Node* house)> fnGetPetMatchingCheck{this, "fnGetPetMatchingCheck"};
        // The skin sprite shown in place of the house. Absent: null, the house shows itself.
        engine::Link<engine::Node*(engine::Node* house)> getSkinSprite{this, "getSkinSprite"};
        // Seconds left of the house's cool time after a delivery (0 or less once over). Absent:
        // 0, the house is rested.
        engine::Link<long long(engine::Node* house)> fnCoolTime{this, "fnCoolTime"};
        // Ends the cool time for time coupons (the timer gauge's finish-now) and asks for the next
        // order. Absent: nothing is sent.
        engine::Link<void(engine::Node* house)> create_pet_order_with_coupon{this, "create_pet_order_with_coupon"};
    } VAZCatOut_PetMatchingHouse{{this, "VAZCatOut_PetMatchingHouse"}};

    // VAZLandMarkWnd: the landmark grade window (the tree and the flower bed).
    struct VAZLandMarkWndLinks : engine::LinkGroup {
        // Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> fnShow{this, "fnShow"};
        // The tree or the flower bed could rise now (the to-do list asks). Absent: false.
        engine::Link<bool()> Check_Upgrade_LandMark{this, "Check_Upgrade_LandMark"};
    } VAZLandMarkWnd{{this, "VAZLandMarkWnd"}};

    // VAZLandMarkFavorWnd: the landmark favour window (the favour manager opens it).
    struct VAZLandMarkFavorWndLinks : engine::LinkGroup {
        // Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> fnSetShow{this, "fnSetShow"};
    } VAZLandMarkFavorWnd{{this, "VAZLandMarkFavorWnd"}};

    // CSNGCatInnerLandMarkObj and its pieces: the classes of the landmark set.
    struct CSNGCatInnerLandMarkObjLinks : engine::LinkGroup {
        // A new object of the landmark set's class for a record type (74 the landmark, 75 the
        // ground tile, 76 a side piece), not yet initialised, or null for any other type.
        // Absent: null; the pieces are plain interior objects, with no plot and no theme.
        engine::Link<CSNGCatInnerObj*(int type)> makeOfType{this, "makeOfType"};
    } CSNGCatInnerLandMarkObj{{this, "CSNGCatInnerLandMarkObj"}};

    // CSNGCatOutObj: one outside object.
    struct CSNGCatOutObjLinks : engine::LinkGroup {
        // The object's records for the edit-mode bar; false when the node is no such object.
        // Absent: false.
        engine::Link<bool(engine::Node* object, PutObjectSelection& out)> describePutObject{this, "describePutObject"};
        // A tap on the object; false when it did nothing. Absent: false.
        engine::Link<bool(engine::Node* object, engine::Point point)> IsTouchedEvent{this, "IsTouchedEvent"};
        // The map position of a moving object (CSNGOutObjectInfo). Absent: nullopt.
        engine::Link<std::optional<engine::Point>(engine::Node* object)> getMapPos{this, "getMapPos"};
        // Stores the tile a dragged object now stands on in its record. Absent: nothing happens,
        // the record keeps its tile.
        engine::Link<void(engine::Node* object, engine::Point tile)> setMapPos{this, "setMapPos"};
        // The object's record (tile, identity, mirror) and its object-data row, as the map reads
        // them: footprint, type and frame of a picked object; false when the node is no such
        // object. Absent: false, the object is not picked.
        engine::Link<bool(engine::Node* object, MapObjectView& out)> getMapObjectView{this, "getMapObjectView"};
        // Sets the record's mirror and the mirrored look. Absent: nothing happens.
        engine::Link<void(engine::Node* object, int mirror)> setMirrorEffrct{this, "setMirrorEffrct"};
        // The placement requests of the world view's commit: the purchase of a bought object and
        // the move of a placed one; each answer ends in the view's OutObjectBuyResult. Absent:
        // nothing is sent.
        engine::Link<void(engine::Node* object)> ServerPostBuyObject{this, "ServerPostBuyObject"};
        engine::Link<void(engine::Node* object)> update_outcafe_obj{this, "update_outcafe_obj"};
        // ServerPostOutInvenObject as a callback member of the object's class, for the
        // server-wait gauge that calls it on the object. Absent: null, the gauge only runs.
        engine::Link<engine::SEL_CallFunc()> getOutInvenCallback{this, "getOutInvenCallback"};
        // An outside object taken out of the inventory or a shop, built by type (62 forge, 63
        // windmill, 67 upgrade building, 68 alchemy works, 69 tool works, 79 the pet matching
        // house when `petHouse` allows it, any other the base) from (file, type, subtype, frame,
        // mirror, not built) with its creation step run. Returned with a reference for the
        // caller; null when building fails. Absent: null, nothing is taken out.
        engine::Link<engine::Ref*(const std::string& file, int type, int subtype, int frame, int mirror, bool petHouse)>
            CreateOutObj{this, "CreateOutObj"};
        // The same from an outside record's identity (file, type, subtype, frame, mirror), the
        // pet matching house as its own class. Absent: null, nothing is taken out.
        engine::Link<engine::Ref*(CSNGOutObjectInfo* record)> CreateOutObjOf{this, "CreateOutObjOf"};
        // Stores a tile in an outside record. Absent: nothing happens, the record keeps its tile.
        engine::Link<void(CSNGOutObjectInfo* record, engine::Point tile)> setRecordMapPos{this, "setRecordMapPos"};
    } CSNGCatOutObj{{this, "CSNGCatOutObj"}};

    // CSNGCatOutObjMgr: the outside objects of the own map.
    struct CSNGCatOutObjMgrLinks : engine::LinkGroup {
        // The outside objects give favours on a friend's visit (on) or stop. Absent: nothing
        // happens.
        engine::Link<void(bool on)> fnVisitFriendMapGetFavor{this, "fnVisitFriendMapGetFavor"};
        // Reads the layer's outside object list text. Absent: nothing is read.
        engine::Link<void(engine::Node* layer, const std::string& text)> ReadSeverScriptInfo{this, "ReadSeverScriptInfo"};
        // The manager's objects in key order. Absent: none.
        engine::Link<std::vector<MapObjectView>(int layer)> getObjects{this, "getObjects"};
        // Drops the layer's manager. Absent: nothing happens.
        engine::Link<void(engine::Node* layer)> release{this, "release"};
        // Builds one pending object; false when none was pending. Absent: false.
        engine::Link<bool(int layer)> CreateLoadingObject{this, "CreateLoadingObject"};
        // Places the layer's dummies. Absent: nothing happens.
        engine::Link<void(int layer)> Create_OutMap_Dummy{this, "Create_OutMap_Dummy"};
        // The outside object under a point. Absent: null.
        engine::Link<engine::Node*(engine::Point point)> getChoiceObject_OutObj{this, "getChoiceObject_OutObj"};
        // Layer 0's outside objects of (type, subtype, frame). Absent: 0.
        engine::Link<int(int type, int subtype, int frame)> fnSearchOutObjCount{this, "fnSearchOutObjCount"};
        // Files an outside object again under its record's current id in the layer's manager.
        // Absent: nothing happens, the object keeps its old key.
        engine::Link<void(engine::Node* layer, engine::Node* object)> setReOutObjectKey{this, "setReOutObjectKey"};
        // Files an outside object placed at run time (bought or taken out) in the layer's
        // manager; one that a manager already holds stays filed where it is. Absent: nothing
        // happens, the object is on no manager's list.
        engine::Link<void(engine::Node* layer, engine::Node* object)> AddObject{this, "AddObject"};
        // Takes an outside object out of the manager that holds it: dictionary and lists, its
        // footprint freed, its node removed. Absent: nothing happens.
        engine::Link<void(engine::Node* object)> removeObject{this, "removeObject"};
        // The pending outside look change of map layer 0 (a pet house skin, type 80, waiting to
        // be put on); its type and subtype are read. Absent: null, no change is pending.
        engine::Link<CSNGObjectInfo*()> getChangeOutObjInfo{this, "getChangeOutObjInfo"};
        // Sets that pending change (null drops it). Absent: nothing happens, none is pending.
        engine::Link<void(CSNGObjectInfo* item)> setChangeOutObjInfo{this, "setChangeOutObjInfo"};
        // Marks (focus) or unmarks layer 0's objects of (type, subtype, frame), -1 for any, with
        // an effect kind. Absent: nothing is marked.
        engine::Link<void(int kind, bool focus, int type, int subtype, int frame)> fnObjIndecator{this,
                                                                                                 "fnObjIndecator"};
        // (called by the world view's first-production script) The building of map layer 0
        // that has just finished its construction, and the one waiting for pet matching.
        // Absent: null, none.
        engine::Link<engine::Node*()> getFindBuildComplateObj{this, "getFindBuildComplateObj"};
        engine::Link<engine::Node*()> fnPetMatchingCheck{this, "fnPetMatchingCheck"};
    } CSNGCatOutObjMgr{{this, "CSNGCatOutObjMgr"}};

    // CZQLaboratoryData: the laboratory's timed buffs.
    struct CZQLaboratoryDataLinks : engine::LinkGroup {
        // Makes the singleton. Absent: nothing happens.
        engine::Link<void()> getShareLocalizaion{this, "getShareLocalizaion"};
        // The name text id of a buff kind. Absent: 0, no name.
        engine::Link<int(int kind)> fnGetLabName{this, "fnGetLabName"};
        // Whether a buff of that kind runs now. Absent: false, none runs.
        engine::Link<bool(int kind)> fnGetApplyLabInfo{this, "fnGetApplyLabInfo"};
        // A truck order's travel time with the buffs. Absent: the seconds unchanged.
        engine::Link<int(int seconds)> fnCreateTruckOrderTimeCheck{this, "fnCreateTruckOrderTimeCheck",
                                                                   [](int seconds) { return seconds; }};
        // The sell stand's NPC refresh period in seconds. Absent: 14400.
        engine::Link<int()> fnGetSellStandNpcObjsUpdateTime{this, "fnGetSellStandNpcObjsUpdateTime",
                                                            [] { return 14400; }};
        // Laboratory coupons held of a kind. Absent: 0.
        engine::Link<int(int kind)> fnLabCouponCount{this, "fnLabCouponCount"};
        // A laboratory coupon was received or spent. Absent: nothing is counted.
        engine::Link<void(int kind, int change)> fnUpdateLabCouponCount{this, "fnUpdateLabCouponCount"};
        // Reads the running buffs and coupons of a mystery-store answer. Absent: nothing is read.
        engine::Link<void(const std::string& text)> fnRecvServerData{this, "fnRecvServerData"};
    } CZQLaboratoryData{{this, "CZQLaboratoryData"}};

    // VAZUpgradeNewPopupWnd: the upgrade popup of one machine.
    struct VAZUpgradeNewPopupWndLinks : engine::LinkGroup {
        // (called by CSNGMachineWnd) Opens or closes the popup for a machine. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* machine)> fnInObjUpgradePopupShow{this, "fnInObjUpgradePopupShow"};
        // (called by CSNGOutFactoryWnd) The same for an outside building. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* building)> fnOutObjUpgradePopupShow{this, "fnOutObjUpgradePopupShow"};
    } VAZUpgradeNewPopupWnd{{this, "VAZUpgradeNewPopupWnd"}};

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
        // The shown level of a facility type's upgrade entry: 1 plus its four stat levels.
        // Absent: nullopt, no entry (the level label keeps its layout text).
        engine::Link<std::optional<int>(int facility)> fnShownLevel{this, "fnShownLevel"};
        // The durability a facility type wears out at. Absent: the largest int, nothing wears out.
        engine::Link<int(int facility)> fnDurabilityValueMax{this, "fnDurabilityValueMax",
                                                             [](int) { return std::numeric_limits<int>::max(); }};
        // The experience bonus of a machine's upgrades, a fraction of the product's. Absent: 0.
        engine::Link<float(int objectId)> fnUpgradeEXAddValue{this, "fnUpgradeEXAddValue"};
        // Drops the upgrades read for a visited friend. Absent: nothing happens.
        engine::Link<void()> fnFriendDestroyData{this, "fnFriendDestroyData"};
        // A system object of that row type was built: its upgrade record starts. Absent: none is kept.
        engine::Link<void(int type)> fnAddCreateObjInfo{this, "fnAddCreateObjInfo"};
        // Reads the own levels from the login answer. Absent: nothing is read.
        engine::Link<void()> get_sys_objs_info{this, "get_sys_objs_info"};
        // Reads a visited friend's levels. Absent: none are read.
        engine::Link<void(long cafeId)> friend_get_sys_objs_info{this, "friend_get_sys_objs_info"};
    } ZQUpgradeObjectData{{this, "ZQUpgradeObjectData"}};
};

OutsideApi& outsideApi();
void installOutsideApi();
