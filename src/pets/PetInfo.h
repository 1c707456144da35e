#pragma once
// The record of one pet of the player or of a visited friend: identity and looks, growth, stats,
// care and activity, place, timed activities, pet toys, the favour mark a friend left and the
// server's counters. It holds no logic; the pet manager fills it from the server's answers and
// the pet actor and the pet windows read and write it. Holders retain and release it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class PetInfo : public engine::Ref {
public:
    PetInfo() = default;

    // The pet's id on the server; the pet manager keys its pets by it.
    CZQ_GAME_PROPERTY(int32_t, Index) = 1;
    // Row of the pet table giving species, stats and sprites; -1 none.
    CZQ_GAME_PROPERTY(int16_t, Kind) = -1;
    // The player's name for the pet, decoded from the server's Base64.
    CZQ_GAME_PROPERTY(std::string, UserName) = std::string();
    CZQ_GAME_PROPERTY(int32_t, Level) = 0;
    // Experience toward the next level.
    CZQ_GAME_PROPERTY(int32_t, EXP) = 0;
    // Progress toward the next level in percent, as the server sends it.
    CZQ_GAME_PROPERTY(uint8_t, Rate) = 0;
    CZQ_GAME_PROPERTY(float, BreedTime) = 0;
    // Away on an errand.
    CZQ_GAME_PROPERTY(bool, RunErrand) = false;
    // Character code; the server's list sets 0.
    CZQ_GAME_PROPERTY(uint8_t, PetCharacter) = 7;
    // Tile on the cafe map.
    CZQ_GAME_PROPERTY(engine::Point, MapPos) = engine::Point();
    // The friend who left a favour mark; 0 none, 1 the built-in NPC friend.
    CZQ_GAME_PROPERTY(int32_t, FavorId) = 0;
    CZQ_GAME_PROPERTY(std::string, FavorName) = std::string();
    CZQ_GAME_PROPERTY(std::string, FavorFriend_url) = std::string();
    CZQ_GAME_PROPERTY(int32_t, FavorFriendType) = 0;
    CZQ_GAME_PROPERTY(std::string, FavorFacebookId) = std::string();
    // Length of the current timed activity, seconds.
    CZQ_GAME_PROPERTY(int32_t, DurationTime) = 0;
    // Server second that activity started.
    CZQ_GAME_PROPERTY(int32_t, StartTime) = 0;
    // Time bought with ribbons for it.
    CZQ_GAME_PROPERTY(int32_t, GoRibonTime) = 0;
    CZQ_GAME_PROPERTY(uint8_t, CareState) = 1;
    CZQ_GAME_PROPERTY(uint8_t, SubCareState) = 0;
    CZQ_GAME_PROPERTY(int32_t, ActionState) = 1;
    CZQ_GAME_PROPERTY(bool, Care) = false;
    // Worn looks per body part, as the server's text.
    CZQ_GAME_PROPERTY(std::string, Looks) = std::string();
    CZQ_GAME_PROPERTY(float, BuffTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, CosSetNumber) = 0;
    CZQ_GAME_PROPERTY(uint8_t, PicnicIndex) = 0;
    CZQ_GAME_PROPERTY(float, PicnicTime) = 0;
    // Server id of the object the pet is placed on; 0 none.
    CZQ_GAME_PROPERTY(int32_t, StageObjId) = 0;
    CZQ_GAME_PROPERTY(uint32_t, PetToyPlayStartTime) = 0;
    // Server id of the pet toy it plays with; 0 none.
    CZQ_GAME_PROPERTY(int32_t, PetToy_Index) = 0;
    CZQ_GAME_PROPERTY(int32_t, HP_Current) = 0;
    CZQ_GAME_PROPERTY(int32_t, HP_Max) = 0;
    CZQ_GAME_PROPERTY(int32_t, InVillaTime) = 0;
    // 5 marks a baby in baby care.
    CZQ_GAME_PROPERTY(uint8_t, PetState) = 0;
    CZQ_GAME_PROPERTY(uint32_t, ErrandTime) = 0;
    CZQ_GAME_PROPERTY(bool, Cute) = false;
    CZQ_GAME_PROPERTY(bool, Sleeping) = false;
    // Length of the baby-care period, seconds.
    CZQ_GAME_PROPERTY(uint32_t, Duration_BabyTime) = 0;
    CZQ_GAME_PROPERTY(uint16_t, Loyal) = 0;
    CZQ_GAME_PROPERTY(int32_t, Start_BabyTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, Start_PetToy) = 0;
    // The baby-care flags; the record keeps its own copy.
    CZQ_GAME_PROPERTY(std::vector<bool>, IsCares) = std::vector<bool>();
    CZQ_GAME_PROPERTY(int32_t, PetToy_Match_Count) = 0;
    CZQ_GAME_PROPERTY(int32_t, TourBusScore) = 0;
    CZQ_GAME_PROPERTY(int32_t, Skill) = 0;
    CZQ_GAME_PROPERTY(int32_t, Grace) = 0;
    CZQ_GAME_PROPERTY(int32_t, Charming) = 0;
    CZQ_GAME_PROPERTY(int32_t, Skill_Level) = 1;
    CZQ_GAME_PROPERTY(int32_t, Grace_Level) = 1;
    CZQ_GAME_PROPERTY(int32_t, Charming_Level) = 1;
    CZQ_GAME_PROPERTY(bool, Skill_Ready) = false;
    CZQ_GAME_PROPERTY(bool, Grace_Ready) = false;
    CZQ_GAME_PROPERTY(bool, Charming_Ready) = false;
    // Stat points not yet spent.
    CZQ_GAME_PROPERTY(int32_t, BonusStat) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC1) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC2) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC3) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC4) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC5) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC6) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC7) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC8) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC9) = 0;
    CZQ_GAME_PROPERTY(int32_t, NPC10) = 0;
    CZQ_GAME_PROPERTY(int32_t, SOrder_Count) = 0;
    CZQ_GAME_PROPERTY(int32_t, UExp_Count) = 0;
    CZQ_GAME_PROPERTY(int32_t, Status1) = 0;
    CZQ_GAME_PROPERTY(int32_t, Status2) = 0;
    CZQ_GAME_PROPERTY(int32_t, Status3) = 0;
    CZQ_GAME_PROPERTY(int32_t, Status4) = 0;
    CZQ_GAME_PROPERTY(int32_t, WT) = 0;
    CZQ_GAME_PROPERTY(int32_t, PT) = 0;
    CZQ_GAME_PROPERTY(std::string, strSkill_1) = std::string();
    CZQ_GAME_PROPERTY(std::string, strSkill_2) = std::string();
    CZQ_GAME_PROPERTY(std::string, strSkill_3) = std::string();
    // Dye colours of the three colourable part groups.
    CZQ_GAME_PROPERTY(int16_t, Type_1_Color) = 0;
    CZQ_GAME_PROPERTY(int16_t, Type_2_Color) = 0;
    CZQ_GAME_PROPERTY(int16_t, Type_3_Color) = 0;
    // The kind whose look the pet wears.
    CZQ_GAME_PROPERTY(int32_t, SkinKindIndex) = 0;
    CZQ_GAME_PROPERTY(uint32_t, PetOrderCount) = 0;

public:
    // The costume slots, 0 for an empty one.
    static constexpr std::size_t kCostumeSlots = 5;
    std::array<int32_t, kCostumeSlots>& wornCostumes() { return m_wornCostumes; }
    const std::array<int32_t, kCostumeSlots>& wornCostumes() const { return m_wornCostumes; }

private:
    std::array<int32_t, kCostumeSlots> m_wornCostumes{};
};
