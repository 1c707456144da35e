#pragma once
// One entry of the item shop's lists: an object or a pet with its icon, name, prices, marks and
// what the inventory holds of it. The lists are rebuilt from the tables on every selection.
#include <cstdint>
#include <string>

#include "data/DataField.h"
#include "data/GameProperty.h"
#include "engine/core/Ref.h"

#include "data/CZQBaseSprite.h"

class ShopItemInfo : public engine::Ref {
public:
    // Price kinds.
    enum PriceKind : uint8_t {
        kGold = 0,
        kCash = 1,
        kGoldFrame23 = 23,  // object types 18 and 19: gold, shown with currency icon frame 23
    };
    // Marks.
    enum Mark : uint8_t { kMarkNone = 0, kMarkNew = 1, kMarkSale = 2 };

    ShopItemInfo() = default;

    // Builds the icon from the sprite script `file` and keeps the values; false, and no icon,
    // when the script does not load.
    bool Init(const std::string& file, const std::string& name, uint16_t crownPrice, uint32_t price, uint8_t type,
              uint16_t frame, uint16_t sort);
    // A many-frame icon of a shop row plays, every frame at the icon's scale.
    void SetAnimate();

    CZQBaseSprite* getItemsprite() const { return m_itemsprite.get(); }

    CZQ_GAME_PROPERTY(uint8_t, Indicate) = 0;
    CZQ_GAME_PROPERTY(uint8_t, UIType) = 0;
    DATA_TEXT_FIELD(BundleName)
    DATA_TEXT_FIELD(Name)
    CZQ_GAME_PROPERTY(uint16_t, CrownPrice) = 0;
    CZQ_GAME_PROPERTY(uint32_t, Price) = 0;
    CZQ_GAME_PROPERTY(uint16_t, Frame) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Type) = 0;
    CZQ_GAME_PROPERTY(uint16_t, Sort) = 0;
    CZQ_GAME_PROPERTY(int32_t, ItemType) = 0;
    CZQ_GAME_PROPERTY(int32_t, ItemSubType) = 0;
    CZQ_GAME_PROPERTY(int32_t, ItemLevel) = 0;
    CZQ_GAME_PROPERTY(int32_t, Time) = 0;
    CZQ_GAME_PROPERTY(int32_t, Exp) = 0;
    CZQ_GAME_PROPERTY(int32_t, RewardGold) = 0;
    CZQ_GAME_PROPERTY(int32_t, RewardCash) = 0;
    CZQ_GAME_PROPERTY(int32_t, InvenId) = 0;
    CZQ_GAME_PROPERTY(int32_t, InvenNum) = 0;
    CZQ_GAME_PROPERTY(int32_t, InvenType) = 0;
    CZQ_GAME_PROPERTY(int32_t, ShopInven) = 0;
    CZQ_GAME_PROPERTY(int32_t, SVisible) = 0;
    CZQ_GAME_PROPERTY(uint8_t, IconVisible) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Fream_IconVisible) = 0;

public:
    // Neither mark is set.
    bool unmarked() const { return getIconVisible() == kMarkNone && getFream_IconVisible() == kMarkNone; }

protected:
    ~ShopItemInfo() override;

private:
    engine::RefPtr<CZQBaseSprite> m_itemsprite;
};
