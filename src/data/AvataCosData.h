#pragma once
// One costume piece of the manager's avatar: one look of one body part.
#include <cstdint>

#include "data/DataField.h"
#include "engine/core/Ref.h"

class AvataCosData : public engine::Ref {
public:
    AvataCosData() = default;

    DATA_FIELD(uint16_t, ItemParts, 0)
    DATA_FIELD(uint16_t, ItemLooks, 0)
    DATA_FIELD(uint8_t, ItemReqLv, 0)
    DATA_FIELD(uint16_t, ItemSkillValue, 0)
    DATA_FIELD(uint16_t, ItemStaminaValue, 0)
    DATA_FIELD(uint8_t, ItemUpgradeSkill, 0)
    DATA_FIELD(uint8_t, ItemUpgradeStamina, 0)
    // Priced in the premium currency.
    DATA_FIELD(bool, IsCash, false)
    DATA_FIELD(int32_t, ItemPrice, 0)
    // Text ids.
    DATA_FIELD(int32_t, ItemNameIndex, 0)
    DATA_FIELD(int32_t, ItemExplainIndex, 0)
    // Which avatar may wear it.
    DATA_FIELD(uint8_t, Sex, 0)
    DATA_FIELD(bool, IsShopVisible, false)
    // Order in the costume shop.
    DATA_FIELD(int32_t, SortIndex, 0)

protected:
    ~AvataCosData() override = default;
};
