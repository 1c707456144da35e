#pragma once
// The pet hotel's draw results and coupon offers as the result popups read them.
#include <cstdint>

// One drawn result of the pet hotel's gacha.
struct HotelGachaItemInfo {
    static constexpr int kKindPet = 1;
    static constexpr int kKindPetCards = 2;
    int32_t kind = 0;         // kKindPet or kKindPetCards
    int32_t value = 0;        // the pet kind, or the number of pet cards
    int32_t nameText = 0;     // text id of the result's name
    int32_t explainText = 0;  // text id of its description
};

// A pet the hotel sells for pet coupons.
struct HotelPetBuyInfo {
    int32_t petKind = 0;
};
