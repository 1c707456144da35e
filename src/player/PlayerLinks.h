#pragma once
// Where the inventory, friend, storage and truck managers reach subsystems built above them:
// interior objects and trucks on the map, the map layers, quests, events, buffs and windows.
// Each entry is named after the called side; an empty entry is skipped exactly as when that
// object does not exist. Owners fill their entries when they start. Calls the window framework
// already links (CSNGNew_QuestMgr::updateQuest, VAZPanZoomLayer::ExtendObj_CheckItem) go
// through UiLinks.
#include <functional>
#include <string>

class CSNGFriend;
class CSNGObjectInfo;
class DeliveryInfo;
class FriendInfo;
class KeptLoginAnswers;
class ObjData;
namespace engine {
class Ref;
}

struct PlayerLinks {
    // --- quests, missions, events ---
    // CSNGVillageQuestMgr::CheckVillageQuest(kind, a .. g)
    std::function<void(int kind, int a, int b, int c, int d, int e, int f, int g)> checkVillageQuest;
    // CSNGNew_QuestMgr::checkCompletQuest(demand), when the tutorial quest manager exists
    std::function<void(int demand)> checkCompletQuest;
    // VAZDailyMissionWnd::fnDailyMissionUpdate(kind, n), when the window exists
    std::function<void(int kind, int n)> dailyMissionUpdate;
    // VAZDailyMissionWnd::setUpdateCountTmp(n) (adds), when the window exists
    std::function<void(int n)> dailyMissionAddTmp;
    // CZQMonthEventAdmin::fnCurrentMissionCountUp(kind, count, index)
    std::function<void(int kind, int count, int index)> monthMissionCountUp;
    // CZQMonthEventAdmin::fnType2CurrentMissionCountUp(mission, count, index)
    std::function<void(int mission, int count, int index)> monthType2MissionCountUp;
    // CZQMonthEventAdmin::fnSettingLandMarkBuffData(text)
    std::function<void(const std::string& text)> monthLandMarkBuffData;

    // --- buffs and upgrades ---
    // CSNGStandPopBuffMgr: the active value of a bonus type (6 stock, 7 delivery HP reduction)
    std::function<int(int bonusType)> standBuffValue;
    // ZQUpgradeObjectData::fnObjUpgradeTimeReduction(facility, 0): a percentage
    std::function<int(int facility)> upgradeTimeReduction;
    // ZQUpgradeObjectData::fnObjUpgradeAvataHP(facility, 0)
    std::function<int(int facility)> upgradeAvataHP;
    // ZQUpgradeObjectData::fnFriendDestroyData
    std::function<void()> friendDestroyUpgradeData;

    // --- windows ---
    // CZQWndControler::VAZMessageBox with a title and a body text (texts already looked up).
    // Filled with the controller's own box; replaced by whoever shows boxes another way.
    std::function<void(const std::string& title, const std::string& body)> messageBox;
    // CZQWndControler::fnCheckCashGold(currency, need); unlinked: no window to check, refused
    std::function<bool(int currency, int need)> checkCashGold;

    // --- inventory and interior objects ---
    // CSNGCatInnerObj marked as inventory, initialised and built from the record
    // (CreateInnerObj); null when building fails. Returned with a reference for the caller.
    std::function<engine::Ref*(CSNGObjectInfo* info)> createInvenObject;

    // --- friends and visits ---
    // CSNGNewFriendWnd: the current tab while the window is visible on the own map; -1 hidden
    std::function<int()> friendsWindowTab;
    // CSNGNewFriendWnd::set_serch_friend, CSNGMailBoxWnd::setVisitFriendInfo
    std::function<void(FriendInfo* record)> searchFriendResult;
    std::function<void(FriendInfo* record)> mailboxVisitFriend;
    // CSNGFriendvisit::setBeforeFriend / setAfterFriend, and the sell-stand window's neighbours
    std::function<void(CSNGFriend* before, CSNGFriend* after)> visitArrows;
    std::function<void(FriendInfo* left, FriendInfo* right)> sellStandNeighbours;
    // CSNGOptionWnd's store of kept answers for the map building
    std::function<KeptLoginAnswers*()> keptAnswers;
    // CZQFavorInfoAdmin::fnGetfavorsToServer(cafeId, mode)
    std::function<void(int cafeId, int mode)> getFavorsToServer;
    // CSNGAvataWnd::fnNpcBillboardInit and fnGetFriendNpcInfo(id)
    std::function<void(int cafeId)> friendNpcInfo;
    // CZQGameLayer::FriendLoding: the friend-map build
    std::function<void()> friendLoading;
    // CSNGFriendvisit::setFriendInfo(record, name, level, picture), then the overlay hides
    std::function<void(FriendInfo* record, const std::string& name, int level, const std::string& picture)> friendVisitInfo;
    // CZQHudInfoLayer::setFriendInfo(true)
    std::function<void(bool)> hudFriendInfo;
    // CZQWndControler's sell-stand return flag
    std::function<void(bool)> sellStandReturn;

    // --- storage and map ---
    // CSNGRareItemDrop::setStorage
    std::function<void()> rareItemStorage;
    // CZQEffectAction::SetEffectActionUI_RareItem: a rare item's effect at a screen point
    std::function<void(ObjData* item, float x, float y)> rareItemEffect;
    // CSNGBaseMapMgr::setMenu
    std::function<void()> mapSetMenu;
    // The first visible of VAZSpiceWnd::fnSetSlot, VAZPopupRecovery::fnUpdateSlot,
    // CSNGPopUp_Extend::check_ExtendBtn(false); then CSNGMarket_Delivery::updataGage(0) when visible
    std::function<void()> storagePopupsRefresh;
    // CSNGStroageWnd::updateWnd, and setShow_StroageWnd(obj)
    std::function<void()> storageWndUpdate;
    std::function<void(engine::Ref* obj)> showStorageWnd;
    // CSNGStroageWnd::updateGage and CSNGMarket_Delivery::updataGage_Expend
    std::function<void()> storageGaugeRefresh;
    // CSNGBaseMapMgr::getFridge (kind 2) / getSnackBooth (kind 3) is on the map
    std::function<bool(int kind)> storageObjectOnMap;
    // The world view's stock tick: schedule (true) or unschedule
    std::function<void(bool on)> scheduleStockTick;
    // The object record of map layer 0's interior object with that id; null when the layer,
    // its manager or the object is missing
    std::function<CSNGObjectInfo*(int objectId)> findMapObject;
    // CSNGCatInnerObj::get_products of that machine
    std::function<void(int objectId)> machineTakeBack;
    // CZQEffectAction::SetEffectActionUI_withStorage: a product flies from its machine
    std::function<void(ObjData* product, int machineId)> productFly;
    // CZQEffectAction::SetEffectAction_UpAni kind 14 over the manager's avatar
    std::function<void(int value)> avatarNumberEffect;
    // Map expansion done: layer 0's setisExpand(0), CZQGameLayer::fnExpentTimeStart(false),
    // VAZPanZoomLayer::OutObject_controller(false) and SetBackGround
    std::function<void()> expandCafeMapDone;
    // CSNGPopUp_Extend: the tutorial step of its tag-17 child, check_ExtendBtn(false),
    // fnSlotViewEmend with its slot count
    std::function<void()> extendPopupScenario;
    std::function<void()> extendPopupButtons;
    std::function<void()> extendPopupSlots;
    // VAZNewCafeExtendWnd::fnNewCafeExtendShow(true), when it exists
    std::function<void()> newCafeExtendShow;
    // VAZPanZoomLayer::AllPetStateChange(true, 1)
    std::function<void()> allPetStateChange;

    // --- trucks and the delivery windows ---
    // CSNGCatInnerTruckObj: createTruck for an order (returned with a reference for the
    // caller), setDuration + elapsed 0 (+ setStartDriving when start), timer run out,
    // Commit_Delivery (the actor then calls CSNGDeliveryMgr::CompletDelivery), removal from the
    // scene, and an arrived truck ended without animation at the stand (EndDelivery(false))
    std::function<engine::Ref*(DeliveryInfo* order)> createTruck;
    std::function<void(engine::Ref* truck, int seconds, bool start)> truckDrive;
    std::function<bool(engine::Ref* truck)> truckTimeOver;
    std::function<void(engine::Ref* truck)> truckCommit;
    std::function<void(engine::Ref* truck)> truckRemove;
    std::function<void()> standArrivedTruck;
    // The delivery stand (43, 0, any frame): update_StendTruck(boxes); hidden while loading
    std::function<void(bool boxes)> standBoxes;
    // The truck garage (42, 1, 0): setTruckNumber(-1), or shows 0 trucks
    std::function<void(bool none)> garageTruckNumber;
    // The move stand (43, 1, 0) visible again after a refused move
    std::function<void()> moveStandVisible;
    // CSNGMarket_OrderWnd: NoGoldEffect, no-truck effect, Updata_Truck_State, hide when
    // visible, leave the friend-map mode and refresh the delivery objects
    std::function<void()> marketNoGold;
    std::function<void()> marketNoTruck;
    std::function<void()> marketTruckState;
    std::function<void()> marketHide;
    std::function<void()> marketRefresh;
    // CZQWndControler::setShow_Market_OrderWnd(obj); obj may be null
    std::function<void(engine::Ref* obj)> showMarketOrderWnd;
    // CSNGMarket_Delivery (the arrival window): hide, open, refresh its rows, hide when the
    // recovery popup is visible
    std::function<void()> arrivalHide;
    std::function<void()> arrivalShow;
    std::function<void()> arrivalRefresh;
    std::function<void()> arrivalHideUnderRecovery;
    // CZQWndControler takes touches again
    std::function<void()> controllerTouchOn;
};

// The one set of links of the process.
PlayerLinks& playerLinks();
