#pragma once
// One costume piece of the manager's avatar: one look of one body part.
#include <cstdint>

#include "data/GameProperty.h"
#include "engine/core/Ref.h"

class AvataCosData : public engine::Ref {
public:
    AvataCosData() = default;

    CZQ_GAME_PROPERTY(uint16_t, ItemParts) = 0;
    CZQ_GAME_PROPERTY(uint16_t, ItemLooks) = 0;
    CZQ_GAME_PROPERTY(uint8_t, ItemReqLv) = 0;
    CZQ_GAME_PROPERTY(uint16_t, ItemSkillValue) = 0;
    CZQ_GAME_PROPERTY(uint16_t, ItemStaminaValue) = 0;
    CZQ_GAME_PROPERTY(uint8_t, ItemUpgradeSkill) = 0;
    CZQ_GAME_PROPERTY(uint8_t, ItemUpgradeStamina) = 0;
    // Priced in the premium currency.
    CZQ_GAME_PROPERTY(bool, IsCash) = false;
    CZQ_GAME_PROPERTY(int32_t, ItemPrice) = 0;
    // Text ids.
    CZQ_GAME_PROPERTY(int32_t, ItemNameIndex) = 0;
    CZQ_GAME_PROPERTY(int32_t, ItemExplainIndex) = 0;
    // Which avatar may wear it.
    CZQ_GAME_PROPERTY(uint8_t, Sex) = 0;
    CZQ_GAME_PROPERTY(bool, IsShopVisible) = false;
    // Order in the costume shop.
    CZQ_GAME_PROPERTY(int32_t, SortIndex) = 0;

protected:
    ~AvataCosData() override = default;
};
