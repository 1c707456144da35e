#pragma once
// What completing one sub-species of the pet collection gives: gold, cash, experience and one
// object reward (an item identity with a count).
#include <cstdint>

#include "data/GameProperty.h"
#include "engine/core/Ref.h"

class CollectionData : public engine::Ref {
public:
    CollectionData() = default;

    CZQ_GAME_PROPERTY(int, SubSpecies) = 0;
    CZQ_GAME_PROPERTY(int, RewardGold) = 0;
    CZQ_GAME_PROPERTY(int, RewardCash) = 0;
    CZQ_GAME_PROPERTY(int, RewardExp) = 0;
    // Not filled by the reward file.
    CZQ_GAME_PROPERTY(int, RewardItemObj) = 0;
    CZQ_GAME_PROPERTY(int, RewardItemCosNum) = 0;
    CZQ_GAME_PROPERTY(int, RewardPetKind) = 0;
    // The object reward.
    CZQ_GAME_PROPERTY(int, nType) = 0;
    CZQ_GAME_PROPERTY(int, Frame) = 0;
    CZQ_GAME_PROPERTY(int, Index) = 0;
    CZQ_GAME_PROPERTY(int, Count) = 0;
    CZQ_GAME_PROPERTY(int, SubType) = 0;
    CZQ_GAME_PROPERTY(uint8_t, IconVisible) = 0;

protected:
    ~CollectionData() override = default;
};
