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

// What a pet order asks of the pet: its stat levels and current HP.
struct PetOrderStats {
    int skill = 0;     // getSkill_Level
    int grace = 0;     // getGrace_Level
    int charming = 0;  // getCharming_Level
    int hp = 0;        // getHP_Current
};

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
        // An image reward, or a total reward, of the book is due. Absent: false, nothing is due.
        engine::Link<bool()> fnAllCheckImgPetCollectReward{this, "fnAllCheckImgPetCollectReward"};
        engine::Link<bool()> fnAllCheckImgPetCollectRewardTotal{this, "fnAllCheckImgPetCollectRewardTotal"};
    } CSNGPetCollectionMgr{{this, "CSNGPetCollectionMgr"}};

    // CZQPetMgr: the pets of the own map.
    struct CZQPetMgrLinks : engine::LinkGroup {
        // A pet of the own map starts to talk; true when one did. Absent: false.
        engine::Link<bool()> fnPetTalkSetting{this, "fnPetTalkSetting"};
        // A pet of the own map may take its next rating. Absent: false, no pet can.
        engine::Link<bool()> fnRatingUpPetCheck{this, "fnRatingUpPetCheck"};
        // The pet sleeping on the pet toy of a kind on layer 0 of the own map (with
        // CSNGCatInnerObjMgr::fnGetPetObj). Absent: none.
        engine::Link<std::optional<PetToySleep>(int kind)> fnSearchPlayPettoyPet{this, "fnSearchPlayPettoyPet"};
        // The shown map's pets take their stage objects. Absent: nothing happens.
        engine::Link<void()> set_StageObj_TakeOn{this, "set_StageObj_TakeOn"};
        // The own map's pets give favours on a friend's visit (on) or stop. Absent: nothing happens.
        engine::Link<void(bool on)> fnVisitFriendMapGetFavor{this, "fnVisitFriendMapGetFavor"};
        // Builds the next pet read for the world view's map and puts it on the map; false when
        // none is left. Absent: false, the map loads without pets.
        engine::Link<bool(engine::Node* view)> CreateLoadingPet{this, "CreateLoadingPet"};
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
        // Logs the health and level of the pet of an index. Absent: nothing is logged.
        engine::Link<void(int index, int a, int b)> fnPetHpLvLog{this, "fnPetHpLvLog"};
        // A random free pet that reacts to pet toys of that kind. Absent: null, no pet.
        engine::Link<engine::Node*(int toyKind)> getSearchPetAtPettoyRandom{this, "getSearchPetAtPettoyRandom"};
        // Switches the pets' effects off. Absent: nothing happens.
        engine::Link<void(bool flag, int kind)> OffAllEffect{this, "OffAllEffect"};
        // The stats of the pet with that server index when it is on the map (the map's pets
        // only). Absent: nullopt, no such pet on the map.
        engine::Link<std::optional<PetOrderStats>(int petIndex)> fnFindPetForDBIndex{this, "fnFindPetForDBIndex"};
        // The pet that plays with a pet toy now. Absent: null, none plays.
        engine::Link<engine::Node*(engine::Node* toy)> fnGetPetToyPlayPet{this, "fnGetPetToyPlayPet"};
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
        // The pet is taken by a pet toy (or let go). Absent: nothing happens.
        engine::Link<void(engine::Node* pet, bool on)> setPettoyUse{this, "setPettoyUse"};
        // The pet collects its pet-toy reward. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> RewardPetToy{this, "RewardPetToy"};
        // The pet's record index. Absent: 0, no pet.
        engine::Link<int(engine::Node* pet)> getIndex{this, "getIndex"};
        // The species of the pet's look (its skin pet data's). Absent: -1, a species no object
        // asks for.
        engine::Link<int(engine::Node* pet)> getSpecies{this, "getSpecies", [](engine::Node*) { return -1; }};
        // Sets the seconds the pet still plays with its toy (0 ends the play at once). Absent:
        // nothing happens.
        engine::Link<void(engine::Node* pet, int seconds)> setPetToyPlayTime_During{this, "setPetToyPlayTime_During"};
        // The pet is using a toy. Absent: false.
        engine::Link<bool(engine::Node* pet)> getPettoyUsing{this, "getPettoyUsing"};
        // The pet's record kind. Absent: 0.
        engine::Link<int(engine::Node* pet)> getKind{this, "getKind"};
        // The pet's attraction-match effect. Absent: null, none shown.
        engine::Link<engine::Node*(engine::Node* pet)> getEffAttrMatch{this, "getEffAttrMatch"};
        // The record's level, loyalty (0 to 100) and bonus stat points. Absent: 0, and setting
        // them does nothing.
        engine::Link<int(engine::Node* pet)> getLevel{this, "getLevel"};
        engine::Link<void(engine::Node* pet, int level)> setLevel{this, "setLevel"};
        engine::Link<int(engine::Node* pet)> getLoyal{this, "getLoyal"};
        engine::Link<void(engine::Node* pet, int loyal)> setLoyal{this, "setLoyal"};
        engine::Link<int(engine::Node* pet)> getBonusStat{this, "getBonusStat"};
        engine::Link<void(engine::Node* pet, int points)> setBonusStat{this, "setBonusStat"};
        // The pet lies down on (true) or gets up from its bed: the record's Sleeping flag, the
        // actor's SellLock, and the second its play started. Absent: nothing happens.
        engine::Link<void(engine::Node* pet, bool on)> setSleeping{this, "setSleeping"};
        engine::Link<void(engine::Node* pet, bool on)> setSellLock{this, "setSellLock"};
        engine::Link<void(engine::Node* pet, uint32_t second)> setPetToyPlayStartTime{this, "setPetToyPlayStartTime"};
        // The pet's menu does not open on its next tap. Absent: nothing happens.
        engine::Link<void(engine::Node* pet, bool on)> setNotOpenPetMenu{this, "setNotOpenPetMenu"};
        // The sleep and wake-up looks. Absent: nothing shows.
        engine::Link<void(engine::Node* pet)> EffectPetSleep{this, "EffectPetSleep"};
        engine::Link<void(engine::Node* pet)> EffectPetWakeUp{this, "EffectPetWakeUp"};
        // A gauge of the pet set to a value (type 2: its health). Absent: nothing happens.
        engine::Link<void(engine::Node* pet, int type, int value)> SetGage_At_Type{this, "SetGage_At_Type"};
        // Experience gained, with its look. Absent: nothing is added.
        engine::Link<void(engine::Node* pet, int exp, int mode)> AddExp_and_Action{this, "AddExp_and_Action"};
        // The level-up animation and the health maximum of the new level. Absent: nothing happens.
        engine::Link<void(engine::Node* pet, bool quiet)> StartLevelUpAni{this, "StartLevelUpAni"};
        engine::Link<void(engine::Node* pet, bool full)> setHP_Max{this, "setHP_Max"};
        // The pet is on its way back to its sofa. Absent: false.
        engine::Link<bool(engine::Node* pet)> getComeBackPetSofa{this, "getComeBackPetSofa"};
        // The pet's level-up and errand marks. Absent: null, none shown.
        engine::Link<engine::Node*(engine::Node* pet)> getEffUpStatus{this, "getEffUpStatus"};
        engine::Link<engine::Node*(engine::Node* pet)> getEffErrand{this, "getEffErrand"};
        // The errand the pet is on (0: the common one). Absent: 0.
        engine::Link<int(engine::Node* pet)> getErrand{this, "getErrand"};
        // Sends the pet's errand completion. Absent: nothing is sent.
        engine::Link<void(engine::Node* pet)> send_complete_errand_pet{this, "send_complete_errand_pet"};
        // The pet has something to say, and says it. Absent: false, and nothing is said.
        engine::Link<bool(engine::Node* pet)> getPetTalkState{this, "getPetTalkState"};
        engine::Link<void(engine::Node* pet)> fnPetTalkEffectSetting{this, "fnPetTalkEffectSetting"};
        // --- the server operations (installed by CZQPetServer.cpp) ---
        // The world view dropped a new pet (after its wait gauge): the server creates it. Absent:
        // nothing is sent and the pet is not placed.
        engine::Link<void(engine::Node* pet)> ServerPostBuyPet{this, "ServerPostBuyPet"};
        // The world view dropped a placed pet on another tile. Absent: nothing is sent.
        engine::Link<void(engine::Node* pet)> ServerPostSetPetPosition{this, "ServerPostSetPetPosition"};
        // The pet info window sells the pet (after its wait gauge). Absent: nothing is sent.
        engine::Link<void(engine::Node* pet)> ServerPostSellPet{this, "ServerPostSellPet"};
        // A tap on the pet asks for its care (after its wait gauge). Absent: nothing is sent.
        engine::Link<void(engine::Node* pet)> ServerPostCare{this, "ServerPostCare"};
        // The pet menu puts the pet to sleep or wakes it. Absent: nothing is sent.
        engine::Link<void(engine::Node* pet, bool sleep)> setRestMotion{this, "setRestMotion"};
        // The world view placed a pet from the inventory or a friend with the server's index.
        // Absent: the pet is not filed.
        engine::Link<void(engine::Node* pet, int index)> CreatePet_Social_Inven{this, "CreatePet_Social_Inven"};
        // --- growth (installed by CZQPetGrowth.cpp) ---
        // A baby-care step or the grow-up (the lake pop-up with true). Absent: nothing is sent.
        engine::Link<void(engine::Node* pet, bool lake)> Reward_BabyCare{this, "Reward_BabyCare"};
        // --- interior objects (installed by CZQPetToy.cpp) ---
        // The pet meets an attraction object; true when it took the object (placed on it, or the
        // toy's start asked of the server). Absent: false, the pet stays.
        engine::Link<bool(engine::Node* pet, int direction, engine::Node* object)> CollisionAttObj{this,
                                                                                                 "CollisionAttObj"};
        // The pet goes back to the sofa it left. Absent: false, no return pending.
        engine::Link<bool(engine::Node* pet)> fnComeBackPetSofaPlay{this, "fnComeBackPetSofaPlay"};
    } CZQPet{{this, "CZQPet"}};

    // CSNGNew_PetInfo: the pet info window.
    struct CSNGNew_PetInfoLinks : engine::LinkGroup {
        // Opens the window for a pet on its rating page. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> fnRatingBtnAction{this, "fnRatingBtnAction"};
        // Opens the window for a pet. Absent: nothing opens.
        engine::Link<void(engine::Node* pet)> setShow{this, "setShow"};
    } CSNGNew_PetInfo{{this, "CSNGNew_PetInfo"}};
};

PetsApi& petsApi();
// Links the pets' own answers to the calls above.
void installPetsApi();
