#pragma once
// What other subsystems may call on the pets (state machine, pet actor, creator, manager,
// collection book). Each call names the class and method that answer it and the absent default:
// what the game does before this subsystem holds state.
#include <cstdint>
#include <array>
#include <optional>
#include <string>
#include <vector>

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

// The bubbles over a pet that a tap on the map tells apart.
enum class PetBubble {
    Favor,        // the favour mark of the own cafe
    AttrMatch,    // the attraction-match icon
    Care,         // the care icon
    BabyCare,     // the breeding heart of a grown baby
    Errand,       // back from an errand
    UpStatus,     // stat points to spend
    FriendFavor,  // a friend's favour on the pet
};

// What the inventory placement of a new pet sends of its record.
struct PetPlacementFields {
    std::string name;            // UserName, the name the player gave the pet
    int level = 0;
    int exp = 0;
    int breedTime = 0;           // BreedTime in whole seconds
    int errand = 0;              // RunErrand
    int character = 0;           // PetCharacter
    std::array<int, 5> stats{};  // Skill, Grace, Charming, Loyal, BonusStat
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
        // The HUD's edit-mode entry: the shown map's pets that left their sofa for a guest go
        // back to it. Absent: nothing happens.
        engine::Link<void()> fnRedesignReturnPetSofa{this, "fnRedesignReturnPetSofa"};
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
        // The pet whose icon is under the point. Absent: null.
        engine::Link<engine::Node*(engine::Point point)> getSearchPetIconAtTouch{this, "getSearchPetIconAtTouch"};
        // The pet whose body is under the point. Absent: null.
        engine::Link<engine::Node*(engine::Point point)> getSearchPetAtTouch{this, "getSearchPetAtTouch"};
        // Every map pet's attraction-match icon hides again. Absent: nothing happens.
        engine::Link<void()> ReturnEffVisibleAttrIcon{this, "ReturnEffVisibleAttrIcon"};
        // The pet of an index. Absent: null.
        engine::Link<engine::Node*(int index)> getSearchPetAtIndex{this, "getSearchPetAtIndex"};
        // Logs the health and level of the pet of an index. Absent: nothing is logged.
        engine::Link<void(int index, int a, int b)> fnPetHpLvLog{this, "fnPetHpLvLog"};
        // A random free pet that reacts to pet toys of that kind. Absent: null, no pet.
        engine::Link<engine::Node*(int toyKind)> getSearchPetAtPettoyRandom{this, "getSearchPetAtPettoyRandom"};
        // Switches the pets' effects off. Absent: nothing happens.
        engine::Link<void(bool flag, int kind)> OffAllEffect{this, "OffAllEffect"};
        // Shows or hides the gauges of every map pet. Absent: nothing happens.
        engine::Link<void(bool visible)> AllPetGageVisible{this, "AllPetGageVisible"};
        // The stats of the pet with that server index when it is on the map (the map's pets
        // only). Absent: nullopt, no such pet on the map.
        engine::Link<std::optional<PetOrderStats>(int petIndex)> fnFindPetForDBIndex{this, "fnFindPetForDBIndex"};
        // The pet that plays with a pet toy now. Absent: null, none plays.
        engine::Link<engine::Node*(engine::Node* toy)> fnGetPetToyPlayPet{this, "fnGetPetToyPlayPet"};
        // --- redesign (the world view's AllPetStateChange) ---
        // The pets of a world view's manager, in key order. Absent: none.
        engine::Link<std::vector<engine::Node*>(engine::Node* view)> getPets{this, "getPets"};
        // The pets of a world view's manager drop their stage, table and match waits (the
        // argument is not read). Absent: nothing happens.
        engine::Link<void(engine::Node* view, bool show)> AllPetStateChange{this, "AllPetStateChange"};
        // --- the world view's new pets (installed by CZQPetPlacingLinks.cpp) ---
        // Files a pet in a world view's manager; false when the view holds none. Absent: false,
        // the pet is not filed.
        engine::Link<bool(engine::Node* view, engine::Node* pet)> AddObject{this, "AddObject"};
        // (called by VAZCatOut_PetMatchingHouse) A pet of that skin kind on the shown map.
        // Absent: null, none.
        engine::Link<engine::Node*(int kind)> getSearch_At_PetSkinKind{this, "getSearch_At_PetSkinKind"};
    } CZQPetMgr{{this, "CZQPetMgr"}};

    // CSNGPetCollectionWnd: the pet collection window.
    struct CSNGPetCollectionWndLinks : engine::LinkGroup {
        // The login-time read of the collection. Absent: nothing is sent.
        engine::Link<void(bool blocking)> get_pet_cols{this, "get_pet_cols"};
    } CSNGPetCollectionWnd{{this, "CSNGPetCollectionWnd"}};

    // CZQPet: one pet actor.
    struct CZQPetLinks : engine::LinkGroup {
        // --- the world view's tap on a pet (installed by CZQPetTapLinks.cpp) ---
        // The bubble is shown over the pet. Absent: false.
        engine::Link<bool(engine::Node* pet, PetBubble bubble)> isBubbleShown{this, "isBubbleShown"};
        // Hides the bubble. Absent: nothing happens.
        engine::Link<void(engine::Node* pet, PetBubble bubble)> hideBubble{this, "hideBubble"};
        // The pet waits for a guest match. Absent: false.
        engine::Link<bool(engine::Node* pet)> getWaitNPC{this, "getWaitNPC"};
        // The red matching text (0: pet found, 1: match made). Absent: nothing shows.
        engine::Link<void(engine::Node* pet, int n)> setMatchText{this, "setMatchText"};
        // The record is marked cared for. Absent: nothing is kept.
        engine::Link<void(engine::Node* pet, bool on)> setCare{this, "setCare"};
        // The server wait gauge stands over the pet. Absent: false.
        engine::Link<bool(engine::Node* pet)> hasWaitGauge{this, "hasWaitGauge"};
        // The pet is locked against sale and taps, and a welcome is pending. Absent: false.
        engine::Link<bool(engine::Node* pet)> getSellLock{this, "getSellLock"};
        engine::Link<bool(engine::Node* pet)> getWelcome{this, "getWelcome"};
        // The record's baby-care step asked for (SubCareState). Absent: 0.
        engine::Link<int(engine::Node* pet)> getSubCareState{this, "getSubCareState"};
        // Clears the record's baby-care start time. Absent: nothing changes.
        engine::Link<void(engine::Node* pet)> clearBabyCareStart{this, "clearBabyCareStart"};
        // The kind row's kind (0 for the express-delivery pet). Absent: -1.
        engine::Link<int(engine::Node* pet)> getDataKind{this, "getDataKind", [](engine::Node*) { return -1; }};
        // The server wait gauge (kind 6), then the care request. Absent: nothing is sent.
        engine::Link<void(engine::Node* pet)> ServerPostCareAfterGauge{this, "ServerPostCareAfterGauge"};
        // The server wait gauge (kind 16), then the attraction object's use. Absent: nothing.
        engine::Link<void(engine::Node* pet)> ActionAttrAfterGauge{this, "ActionAttrAfterGauge"};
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
        // --- the world view's carry, drop and new pets (installed by CZQPetPlacingLinks.cpp) ---
        // The lifted flag of a carried pet. Absent: nothing is kept.
        engine::Link<void(engine::Node* pet, bool on)> setPickup{this, "setPickup"};
        // The state machine changes to a state. Absent: nothing happens.
        engine::Link<void(engine::Node* pet, int state)> changeState{this, "changeState"};
        // The kind row's sub-species. Absent: 0.
        engine::Link<int(engine::Node* pet)> getDataSubSpecies{this, "getDataSubSpecies"};
        // The height of the pet's centre rectangle; effects sit at half of it. Absent: 0.
        engine::Link<float(engine::Node* pet)> getCenterHeight{this, "getCenterHeight"};
        // Where a pet being placed comes from: the shop, a collection, a social view or the
        // inventory; a map pet holds none. Absent: false, a map pet, and setting does nothing.
        engine::Link<bool(engine::Node* pet)> getShop{this, "getShop"};
        engine::Link<bool(engine::Node* pet)> getCollection{this, "getCollection"};
        engine::Link<bool(engine::Node* pet)> getSocial{this, "getSocial"};
        engine::Link<bool(engine::Node* pet)> getInven{this, "getInven"};
        engine::Link<void(engine::Node* pet, bool on)> setShop{this, "setShop"};
        engine::Link<void(engine::Node* pet, bool on)> setCollection{this, "setCollection"};
        engine::Link<void(engine::Node* pet, bool on)> setInven{this, "setInven"};
        // The looks a collection pet is bought with, and the record's looks text. Absent:
        // nothing is kept.
        engine::Link<void(engine::Node* pet, const std::string& looks)> setCollectLooks{this, "setCollectLooks"};
        engine::Link<void(engine::Node* pet, const std::string& looks)> setLooks{this, "setLooks"};
        // The record's values the inventory placement sends. Absent: all empty.
        engine::Link<PetPlacementFields(engine::Node* pet)> getPlacementFields{this, "getPlacementFields"};
        // The server wait gauge (kind 8), then the new pet's creation request. Absent: nothing
        // is sent.
        engine::Link<void(engine::Node* pet)> ServerPostBuyPetAfterGauge{this, "ServerPostBuyPetAfterGauge"};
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
        // --- the interior objects' calls (installed by CZQPetToy.cpp) ---
        // The record's stage object (server id; 0 none). Absent: 0, and setting it does nothing.
        engine::Link<int(engine::Node* pet)> getStageObjId{this, "getStageObjId"};
        engine::Link<void(engine::Node* pet, int id)> setStageObjId{this, "setStageObjId"};
        // The record's tile. Absent: (0, 0), and setting it does nothing.
        engine::Link<engine::Point(engine::Node* pet)> getPetMapPos{this, "getPetMapPos"};
        engine::Link<void(engine::Node* pet, engine::Point tile)> setPetMapPos{this, "setPetMapPos"};
        // The record's care state. Absent: 0.
        engine::Link<int(engine::Node* pet)> getCareState{this, "getCareState"};
        // The pet is held by a paid toy use. Absent: false.
        engine::Link<bool(engine::Node* pet)> getPettoyUse{this, "getPettoyUse"};
        // The toy flags and timer of the actor. Absent: false / 0, and setting them does nothing.
        engine::Link<bool(engine::Node* pet)> getPetToyFreePlay{this, "getPetToyFreePlay"};
        engine::Link<void(engine::Node* pet, bool on)> setPetToyFreePlay{this, "setPetToyFreePlay"};
        engine::Link<int(engine::Node* pet)> getPetToyPlayTime{this, "getPetToyPlayTime"};
        engine::Link<void(engine::Node* pet, int seconds)> setPetToyPlayTime{this, "setPetToyPlayTime"};
        engine::Link<void(engine::Node* pet, bool on)> setPettoyUsing{this, "setPettoyUsing"};
        // The pet's effect sprites shown or hidden. Absent: nothing happens.
        engine::Link<void(engine::Node* pet, bool show)> EffectVisible{this, "EffectVisible"};
        // The care mark and the shadow. Absent: null, none shown.
        engine::Link<engine::Node*(engine::Node* pet)> getEffCare{this, "getEffCare"};
        engine::Link<engine::Node*(engine::Node* pet)> getShadow{this, "getShadow"};
        // The scale of the pet's level. Absent: 1.
        engine::Link<float(engine::Node* pet)> getLevelScale{this, "getLevelScale", [](engine::Node*) { return 1.0f; }};
        // Facing and motion. Absent: 2 (front), and changing them does nothing.
        engine::Link<int(engine::Node* pet)> getDirection{this, "getDirection", [](engine::Node*) { return 2; }};
        engine::Link<void(engine::Node* pet, int direction)> ChangeDirection{this, "ChangeDirection"};
        engine::Link<void(engine::Node* pet, int motion)> ChangeMotion{this, "ChangeMotion"};
        // The motion the pet plays now. Absent: 0.
        engine::Link<int(engine::Node* pet)> getCurMotion{this, "getCurMotion"};
        // The motion state plays (code, mode): the event, then the change to that state. Absent:
        // nothing happens.
        engine::Link<void(engine::Node* pet, int code, int mode)> ChangeMotionState{this, "ChangeMotionState"};
        // Every part animation stops or starts again. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> StopAllAnimation{this, "StopAllAnimation"};
        engine::Link<void(engine::Node* pet)> StartAllAnimation{this, "StartAllAnimation"};
        // The pet is selected by the object it uses. Absent: nothing happens.
        engine::Link<void(engine::Node* pet)> select{this, "select"};
        // The pet manager shows its pets' attraction-match marks again. Absent: nothing happens.
        engine::Link<void()> ReturnEffVisibleAttrMatch{this, "ReturnEffVisibleAttrMatch"};
    } CZQPet{{this, "CZQPet"}};

    // CZQPetCreator: builds pet actors.
    struct CZQPetCreatorLinks : engine::LinkGroup {
        // A map pet of a kind with a new record of its own, autoreleased and on no parent; null
        // when the kind cannot be built. Absent: null, no pet is made.
        engine::Link<engine::Node*(int kind)> PetCreate{this, "PetCreate"};
    } CZQPetCreator{{this, "CZQPetCreator"}};
};

PetsApi& petsApi();
// Links the pets' own answers to the calls above.
void installPetsApi();
