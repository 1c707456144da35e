#pragma once
// The expert collection's records: one entry of "Data/Meister.csv" with the player's progress on
// it, and one reward row of "Data/MeisterReward.csv".
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The server's progress on an entry. The rating travels as one of five whole mask values.
struct MeisterProgress {
    uint32_t count = 0;
    uint32_t ratingMask = 0;
};

// The mask value of ratings 0 to 4 and the points each rating is worth.
inline constexpr std::array<uint32_t, 5> kMeisterMasks = {32, 33, 35, 39, 47};
inline constexpr std::array<int, 5> kMeisterPoints = {0, 1, 3, 6, 10};
inline constexpr int kMeisterTopRating = 4;

// The rating a mask encodes; nullopt for a value outside the five (compared whole, never as bits).
inline std::optional<int> meisterRatingOf(uint32_t mask)
{
    for (std::size_t r = 0; r < kMeisterMasks.size(); ++r)
        if (kMeisterMasks[r] == mask)
            return static_cast<int>(r);
    return std::nullopt;
}

// Points of a mask; 0 for a value outside the five.
inline int meisterPointsOf(uint32_t mask)
{
    const std::optional<int> r = meisterRatingOf(mask);
    return r ? kMeisterPoints[static_cast<std::size_t>(*r)] : 0;
}

struct MeisterInfo {
    uint16_t firstType = 0;   // 0 machines, 1 outside buildings, 2 NPCs, 3 pet species
    uint16_t secondType = 0;  // object type, NPC index or pet sub-species of the group
    uint16_t thirdType = 0;   // 0 on a group row; else the item (goods index, or 1-3)
    uint16_t category = 0;    // the sub-tab that lists the group
    std::array<uint16_t, 4> hurdle{};  // count that claims ratings 1..4
    std::array<uint16_t, 4> reward{};  // reward index paid when rating 0..3 rises
    std::optional<MeisterProgress> progress;
    MeisterInfo* parent = nullptr;
    std::vector<MeisterInfo*> children;

    bool isGroup() const { return thirdType == 0; }
};

struct MeisterRewardInfo {
    uint16_t index = 0;
    uint16_t Kind = 0;  // 1 an object, 2 a currency amount, 3 and 4 a text only
    uint16_t Type = 0;
    uint16_t Subtype = 0;
    uint16_t Frame = 0;
    uint16_t rewardcount = 0;
};
