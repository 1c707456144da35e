#pragma once
// What the world view asks of the subsystems that stand on it and are not built yet: the
// interior and outside objects and their managers, the pets, the guests and the avatar, the
// windows, the quests and the effects. Each owner fills its entries when it lands; an empty
// entry is skipped exactly as if that object did not exist.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Touch;
}

struct WorldViewHooks {
    // --- interior and outside objects (CSNGCatInnerObj / CSNGCatOutObj records) ------------
    // The record type of the object behind a depth-list node; 0 when it is not an object.
    std::function<int(engine::Node* object)> objectType;
    // CSNGOutObjectInfo's map position of a moving outside object; nullopt when unknown.
    std::function<std::optional<engine::Point>(engine::Node* outObject)> outObjectMapPos;
    // CSNGCatInnerObjMgr::getInnerObj_atId(id) of map layer 0; null when none.
    std::function<engine::Node*(int id)> innerObjectAtId;
    // CSNGCatInnerObj::IsTouchedEvent(worldView, point); false when it did nothing.
    std::function<bool(engine::Node* object, engine::Point point)> objectTouchedEvent;
    // CSNGCatOutObj::IsTouchedEvent(worldView, point).
    std::function<bool(engine::Node* object, engine::Point point)> outObjectTouchedEvent;
    // VAZPanZoomLayer::Serch_ProductTouch's hits for a machine: the first product icon under
    // the point (IsTouch), with the machine's current slot above 0 and type other than 42, runs
    // Havest, or else get_products, hides the effect box and opens CSNGMachineWnd::setShow;
    // the icon's result. 0 when no icon takes the tap.
    std::function<int(engine::Node* machine, engine::Point point)> productIconTap;

    // --- per-layer object managers (CSNGCatInnerObjMgr / CSNGCatOutObjMgr), by layer Index --
    // CreateLoadingObject of the layer's interior manager; false when it had nothing pending.
    std::function<bool(int layer)> innerCreateLoadingObject;
    // CreateLoadingObject of the layer's outside manager; false when it had nothing pending.
    std::function<bool(int layer)> outCreateLoadingObject;
    // Create_OutMap_Dummy of the layer's outside manager.
    std::function<void(int layer)> outCreateDummies;
    // CreateLoadingObject_Product of the layer's interior manager; false when none was pending.
    std::function<bool(int layer)> innerCreateProducts;
    // InitMachines, CreateOutMapObjs and fnFineTuning of the layer's interior manager.
    std::function<void(int layer)> innerInitMachines;
    std::function<void(int layer)> innerCreateOutMapObjs;
    std::function<void(int layer)> innerFineTuning;
    // OffAllEffect(flag, kind) of the main layer's interior manager and of the pet manager.
    std::function<void(bool flag, int kind)> innerOffAllEffect;
    std::function<void(bool flag, int kind)> petOffAllEffect;
    // fnExpendCafeMapWithNPCBillBoardMove of layer 0's interior manager.
    std::function<void()> billboardMove;
    // The first object (type, subtype, frame; -1 any) shows sprite frame 0.
    std::function<void(int type, int subtype, int frame)> objectFrameZero;
    // CSNGCatInnerTourBusObj::UpgradeTouristbus(level) of the tour bus (type 45).
    std::function<void(int level)> tourBusUpgrade;
    // VAZPanZoomLayer::ExtendObj_CheckItem (taking objects out at load).
    std::function<void()> extendObjCheckItem;

    // --- map layers (CSNGBaseMapMgr) -------------------------------------------------------
    // getChoiceObject(point) / getChoiceObject_OutObj(point) of the map manager.
    std::function<engine::Node*(engine::Point point)> innerObjectAt;
    std::function<engine::Node*(engine::Point point)> outObjectAt;
    // CSNGBaseMapMgr::SetMapLayerOpacity(opacity, 0): every map layer's opacity.
    std::function<void(int opacity)> mapLayerOpacity;
    // getObject(type, subtype, frame) through the world view's map manager; -1 frame = any.
    std::function<engine::Node*(int type, int subtype, int frame)> findObject;

    // --- pets (CZQPetMgr / CZQPet) ---------------------------------------------------------
    // CreateLoadingPet: the pets read at login.
    std::function<void()> createLoadingPets;
    // RePosPet: the pets stand again at their tiles after the map size changed.
    std::function<void()> petRePos;
    // setMatchMode(flag, value) of every pet whose care state is not 3.
    std::function<void(bool flag, int value)> petMatchMode;
    // CheckCareLoading: a care scene is loading.
    std::function<bool()> petCareLoading;
    // fnFindPetMaxLevel(n); null when none.
    std::function<engine::Node*(int maxLevel)> petMaxLevel;
    // getSearchPetIconAtTouch(point) found a pet icon.
    std::function<bool(engine::Point point)> petIconAt;
    // getSearchPetAtIndex(index); null when none.
    std::function<engine::Node*(int index)> petAtIndex;
    // CZQPet::IsTouchedEvent.
    std::function<void(engine::Node* pet)> petTouchedEvent;
    // CZQPet::getPickup.
    std::function<bool(engine::Node* pet)> petPickup;

    // --- guests and the avatar (CZQGuestMgr / CZQAvata) ------------------------------------
    // getSearchGuestAtTouch(point) took the tap; isAvataTouch(point).
    std::function<bool(engine::Point point)> guestTapAt;
    std::function<bool(engine::Point point)> avatarTouchAt;
    // getAvata(); null when there is none.
    std::function<engine::Node*()> avatar;
    std::function<void(engine::Point tile)> avatarSetMapPos;
    std::function<int()> avatarMotion;
    std::function<void(int motion)> avatarChangeMotion;
    std::function<void(int direction)> avatarChangeDirection;
    // CZQGuestMgr::setGuestOpacity: the avatar and every guest.
    std::function<void(int opacity)> guestOpacity;
    // CZQGuestMgr::reset(keep) and CreateDefaultGuests.
    std::function<void(bool keep)> guestReset;
    std::function<void()> guestCreateDefaults;

    // --- windows ---------------------------------------------------------------------------
    // CZQWndControler::getPutObjectWnd() is shown.
    std::function<bool()> placementBarVisible;
    // CZQWndControler::ChangeStatePetinfoWnd(pet, point).
    std::function<void(engine::Node* pet, engine::Point point)> petInfoWnd;
    // CSNGOptionWnd::getZoom: the settings' camera-zoom option (zoom moves are skipped).
    std::function<bool()> zoomOptionSet;
    // UserData::getMagicTime / getDressShopTime of the player record.
    std::function<int()> magicTime;
    std::function<int()> dressShopTime;
    // CSNGNewMagicShopWnd::setshow_MagicShop(true); CSNGAvataCosShopWnd::setshow_AvataCosShopWnd(true, 1).
    std::function<void()> showMagicShop;
    std::function<void()> showAvataCosShop;
    // CSNGNew_PetInfo::setShow(pet) then fnRatingBtnAction(true).
    std::function<void(engine::Node* pet)> showPetInfoRating;
    // The garden object (56, 1, 0) shows its garden effect and starts its animation.
    std::function<void()> gardenEffect;

    // --- game layer ------------------------------------------------------------------------
    // CZQGameLayer::getMemorySizeCheck: false loads the small background set. Unlinked: passes.
    std::function<bool()> memorySizeCheck;

    // --- quests, the first-production script and effects -----------------------------------
    // CSNGNew_QuestMgr::setNextScenario(node).
    std::function<void(engine::Node* marker)> setNextScenario;
    // A tutorial quest is current (CSNGNew_QuestMgr::getCurrentQuestInfo).
    std::function<bool()> tutorialQuestCurrent;
    // VAZPanZoomLayer::fnFirstProdutionMoveMap(duration, delta, 2, fnFirstProductionEnd, false).
    std::function<void(float duration, engine::Point delta)> firstProductionMoveMap;
    // CZQGameLayer::fnToLandMark.
    std::function<void()> toLandMark;
    // CZQEffectAction::SetEffectActionUI_withStorage_ForFileName(file, 0, point, 13, 0.3, 0.3, 0, 0).
    std::function<void(const std::string& file, engine::Point point)> playEffectFile;
};
