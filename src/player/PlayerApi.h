#pragma once
// What other subsystems may call on player data and storage (player object and record, inventories,
// storage, trucks, titles, friends, buffs). Each call names the class and method that answer it and
// the absent default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

class ObjData;
namespace rapidxml {
template <class Ch>
class xml_node;
}

struct PlayerApi : engine::LinkTable {
    PlayerApi() : LinkTable("player") {}

    // CSNGRareItemDrop: the rare items the server hands out.
    struct CSNGRareItemDropLinks : engine::LinkGroup {
        // Queues a rare item (type, subtype, frame) from an answer. Absent: nothing is queued.
        engine::Link<void(int type, int subtype, int frame)> setRareItems{this, "setRareItems"};
    } CSNGRareItemDrop{{this, "CSNGRareItemDrop"}};

    // CSNGStorageMgr: the storage of the player's items.
    struct CSNGStorageMgrLinks : engine::LinkGroup {
        // Pieces of an item in storage. Absent: 0.
        engine::Link<int(const ObjData& item)> getStorage_Obj_Count{this, "getStorage_Obj_Count"};
        // Capacity and pieces held of a storage kind (2 materials, 3 products). Absent: 0.
        engine::Link<int(int kind)> getStorageMaxCount{this, "getStorageMaxCount"};
        engine::Link<int(int kind)> getStorageCount{this, "getStorageCount"};
    } CSNGStorageMgr{{this, "CSNGStorageMgr"}};

    // UserData: the player record of the game layer's player object (CSNGUser::getUserData).
    struct UserDataLinks : engine::LinkGroup {
        // The player's level. Absent: 0.
        engine::Link<int()> getLevel{this, "getLevel"};
        // The game layer's player has a record. Absent: false, before login.
        engine::Link<bool()> exists{this, "exists"};
        // The record's cafe id. Absent: 0.
        engine::Link<int()> getCafeId{this, "getCafeId"};
        // The record's counters. Absent: 0.
        engine::Link<long long()> getEXP{this, "getEXP"};
        engine::Link<long long()> getREXP{this, "getREXP"};
        engine::Link<long long()> getGold{this, "getGold"};
        engine::Link<long long()> getCash{this, "getCash"};
        engine::Link<long long()> getTimeCoupon{this, "getTimeCoupon"};
        engine::Link<long long()> getUserHp{this, "getUserHp"};
        engine::Link<long long()> getStampCnt{this, "getStampCnt"};
        engine::Link<long long()> getFruiteCount{this, "getFruiteCount"};
        engine::Link<long long()> getPetBoxCount{this, "getPetBoxCount"};
        engine::Link<long long()> getVillaCount{this, "getVillaCount"};
        engine::Link<long long()> getCurrentDrinkCount{this, "getCurrentDrinkCount"};
        engine::Link<long long()> getCurrentMaxDrink{this, "getCurrentMaxDrink"};
        engine::Link<long long()> getMixer_UpgradeCount{this, "getMixer_UpgradeCount"};
        engine::Link<long long()> getRefri_UpgradeCount{this, "getRefri_UpgradeCount"};
        engine::Link<long long()> getSnackBooth_UpgradeCount{this, "getSnackBooth_UpgradeCount"};
        engine::Link<long long()> getOven_UpgradeCount{this, "getOven_UpgradeCount"};
        engine::Link<long long()> getFavoerCount{this, "getFavoerCount"};
        engine::Link<long long()> getVisitCount{this, "getVisitCount"};
        // The cafe's appeal. Absent: 0.
        engine::Link<float()> getCafeAppeal{this, "getCafeAppeal"};
        // Setters of an answer's values. Absent: nothing is kept.
        engine::Link<void(double appeal)> setCafeAppeal{this, "setCafeAppeal"};
        engine::Link<void(double count)> setAttentionCnt{this, "setAttentionCnt"};
        // How often the review prompt was answered. Absent: 0, and nothing is kept.
        engine::Link<int()> getReviewCount{this, "getReviewCount"};
        engine::Link<void(int count)> setReviewCount{this, "setReviewCount"};
    } UserData{{this, "UserData"}};

    // CSNGUser: the game layer's player object.
    struct CSNGUserLinks : engine::LinkGroup {
        // Applies an answer's `User` node to the record; true when it was this player's. Absent:
        // false, nothing applied.
        engine::Link<bool(rapidxml::xml_node<char>* userNode)> fnApplyUserNode{this, "fnApplyUserNode"};
        // The cafe appeal changed: its displays update. Absent: nothing happens.
        engine::Link<void()> setUserCafeAppealUpdate{this, "setUserCafeAppealUpdate"};
    } CSNGUser{{this, "CSNGUser"}};
};

PlayerApi& playerApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installPlayerApi();
