#pragma once
// The pet hotel's records: a lodger, a row of the hotel gacha's table (which also receives the
// values of a draw of that row) and a pet the card shop offers (which also receives the bought
// lodger). The result popups read the last two.
#include <array>
#include <cstdint>
#include <string>

// One lodger of the hotel, owned by the hotel window's list.
class HotelPetInfo {
public:
    int32_t id = 0;   // the server's id; names the room in every command about the lodger
    int32_t kind = 0; // pet kind
    std::array<uint8_t, 3> colours{}; // colour indices A, B, C (pet colour slots 1 to 3)
    std::string name{};
};

// One row of "Data/PetHotelGachaData.csv".
struct HotelGachaItemInfo {
    static constexpr int kKindPet = 1;
    static constexpr int kKindPetCards = 2;
    static constexpr uint32_t kPriceCards = 3; // price type of a row paid with NPC cards
    int32_t kind = 0;         // item type: kKindPet or kKindPetCards
    int32_t value = 0;        // "Kind": the pet kind, or the number of pet cards
    int32_t nameText = 0;     // text id of the row's name
    int32_t explainText = 0;  // text id of its description
    uint8_t gachaType = 0;    // 1 paid with currency, 2 paid with NPC cards
    uint32_t priceType = 0;   // frame of the price icon + 1; kPriceCards for cards
    int32_t price = 0;        // one draw, when not paid with cards
    uint32_t startKey = 0;
    uint32_t endKey = 0;
    // Up to three card needs; kind 0 is the special card.
    std::array<int16_t, 3> cardKinds{};
    std::array<int16_t, 3> cardCounts{};
    std::array<uint8_t, 3> colours{};
    int32_t id = 0;    // the last drawn lodger's id
    std::string name{}; // the last drawn lodger's name
};

// One row of "Data/PetBuyCouponData.csv".
struct HotelPetBuyInfo {
    int32_t petKind = 0;
    int32_t price = 0; // kept; the shop shows the pet table's gold price
    int32_t sortIndex = 0;
    uint32_t startKey = 0;
    uint32_t endKey = 0;
    std::array<uint8_t, 3> colours{};
    int32_t id = 0;
    std::string name{};
};
