#pragma once
// What completing one sub-species of the pet collection gives: gold, cash, experience and one
// object reward (an item identity with a count).
#include <cstdint>

#include "data/DataField.h"
#include "engine/core/Ref.h"

class CollectionData : public engine::Ref {
public:
    CollectionData() = default;

    DATA_FIELD(int, SubSpecies, 0)
    DATA_FIELD(int, RewardGold, 0)
    DATA_FIELD(int, RewardCash, 0)
    DATA_FIELD(int, RewardExp, 0)
    // Not filled by the reward file.
    DATA_FIELD(int, RewardItemObj, 0)
    DATA_FIELD(int, RewardItemCosNum, 0)
    DATA_FIELD(int, RewardPetKind, 0)
    // The object reward.
    DATA_FIELD(int, nType, 0)
    DATA_FIELD(int, Frame, 0)
    DATA_FIELD(int, Index, 0)
    DATA_FIELD(int, Count, 0)
    DATA_FIELD(int, SubType, 0)
    DATA_FIELD(uint8_t, IconVisible, 0)

protected:
    ~CollectionData() override = default;
};
