#pragma once
// What other subsystems may call on the pets (state machine, pet actor, creator, manager,
// collection book). Each call names the class and method that answer it and the absent default:
// what the game does before this subsystem holds state.
#include <cstdint>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"

namespace engine {
class Node;
}

namespace rapidxml {
template <class Ch>
class xml_node;
}

// A pet sleeping on a pet toy: what its wake-up time is made of.
struct PetToySleep {
    uint32_t playStartTime = 0;  // PetInfo::getPetToyPlayStartTime, a server second
    int basicQueue = 0;          // getBasicQueue of the toy's object data
    int sleepTime = 0;           // getSleepTime of the pet's data
};

struct PetsApi : engine::LinkTable {
    PetsApi() : LinkTable("pets") {}

    // CSNGPetCollectionMgr: the pet collection book.
    struct CSNGPetCollectionMgrLinks : engine::LinkGroup {
        // An answer's pet collection node. Absent: nothing is added.
        engine::Link<void(rapidxml::xml_node<char>* node)> fnPetColsAdd{this, "fnPetColsAdd"};
    } CSNGPetCollectionMgr{{this, "CSNGPetCollectionMgr"}};

    // CZQPetMgr: the pets of the own map.
    struct CZQPetMgrLinks : engine::LinkGroup {
        // A pet of the own map starts to talk; true when one did. Absent: false.
        engine::Link<bool()> fnPetTalkSetting{this, "fnPetTalkSetting"};
        // The pet sleeping on the pet toy of a kind on layer 0 of the own map (with
        // CSNGCatInnerObjMgr::fnGetPetObj). Absent: none.
        engine::Link<std::optional<PetToySleep>(int kind)> fnSearchPlayPettoyPet{this, "fnSearchPlayPettoyPet"};
        // The shown map's pets take their stage objects. Absent: nothing happens.
        engine::Link<void()> set_StageObj_TakeOn{this, "set_StageObj_TakeOn"};
        // The own map's pets give favours on a friend's visit (on) or stop. Absent: nothing happens.
        engine::Link<void(bool on)> fnVisitFriendMapGetFavor{this, "fnVisitFriendMapGetFavor"};
        // Builds the pets read at login. Absent: nothing happens.
        engine::Link<void()> CreateLoadingPet{this, "CreateLoadingPet"};
        // The pet half of a world view's pet loading step: the view's pet manager reads the kept
        // pet list (the reset file on a cafe reset) and the physical states; false when the list
        // does not read. Absent: true, the cafe loads without pets.
        engine::Link<bool(engine::Node* view)> initLoadinPet{this, "initLoadinPet", [](engine::Node*) { return true; }};
        // The pets stand again at their tiles after the map size changed. Absent: nothing.
        engine::Link<void()> RePosPet{this, "RePosPet"};
        // The match mode of every pet not in care. Absent: nothing happens.
        engine::Link<void(bool flag, int value)> setMatchMode{this, "setMatchMode"};
        // A care scene is loading. Absent: false.
        engine::Link<bool()> CheckCareLoading{this, "CheckCareLoading"};
        // A pet of at most that level. Absent: null.
        engine::Link<engine::Node*(int maxLevel)> fnFindPetMaxLevel{this, "fnFindPetMaxLevel"};
        // A pet icon is under the point. Absent: false.
        engine::Link<bool(engine::Point point)> getSearchPetIconAtTouch{this, "getSearchPetIconAtTouch"};
        // The pet of an index. Absent: null.
        engine::Link<engine::Node*(int index)> getSearchPetAtIndex{this, "getSearchPetAtIndex"};
        // Switches the pets' effects off. Absent: nothing happens.
        engine::Link<void(bool flag, int kind)> OffAllEffect{this, "OffAllEffect"};
    } CZQPetMgr{{this, "CZQPetMgr"}};

    // CSNGPetCollectionWnd: the pet collection window.
    struct CSNGPetCollectionWndLinks : engine::LinkGroup {
        // The login-time read of the collection. Absent: nothing is sent.
        engine::Link<void(bool blocking)> get_pet_cols{this, "get_pet_cols"};
    } CSNGPetCollectionWnd{{this, "CSNGPetCollectionWnd"}};

    // CZQPet: one pet actor.
    struct CZQPetLinks : engine::LinkGroup {
        // A tap on the pet. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> IsTouchedEvent{this, "IsTouchedEvent"};
        // The pet is picked up. Absent: false.
        engine::Link<bool(engine::Node* pet)> getPickup{this, "getPickup"};
        // The pet gets up from the object it lay on: 60 points down, its shadow shown under it,
        // re-sorted at its tile and off the top layer, state 0, StageObjId 0, SellLock cleared.
        // Absent: the pet stays as it lay.
        engine::Link<void(engine::Node* pet)> fnReleaseFromObject{this, "fnReleaseFromObject"};
    } CZQPet{{this, "CZQPet"}};

    // CSNGNew_PetInfo: the pet info window.
    struct CSNGNew_PetInfoLinks : engine::LinkGroup {
        // Opens the window for a pet on its rating page. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> fnRatingBtnAction{this, "fnRatingBtnAction"};
    } CSNGNew_PetInfo{{this, "CSNGNew_PetInfo"}};
};

PetsApi& petsApi();
