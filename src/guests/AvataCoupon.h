#pragma once
// The costume shop's coupon offers: one cell per offer, grouped into dated periods as the coupon
// table lists them.
#include <array>
#include <cstdint>
#include <vector>

// One offer: what it costs in coupons of kinds 1 to 6 and the good it gives.
struct tagAVATACOUPONCELL {
    static constexpr int kKinds = 6;
    // Goods type of an avatar costume.
    static constexpr int kCostumeGoods = 4;
    // A costume's type is (part - 19) x 1000 + look.
    static constexpr int kPartBase = 19;
    static constexpr int kPartStep = 1000;

    std::array<uint8_t, kKinds> need{};  // by kind - 1
    int gType = -1;
    int type = 0;
    int subtype = 0;
    int frame = 0;
    int count = 0;
    uint16_t index = 0;  // the offer number the server knows

    // Need of a kind 1..6; 0 outside.
    int needOf(int kind) const { return kind >= 1 && kind <= kKinds ? need[static_cast<std::size_t>(kind - 1)] : 0; }
    int part() const { return type / kPartStep + kPartBase; }
    int look() const { return type % kPartStep; }
};

// The offers of one date range, first to last day inclusive, in file order.
struct tagAVATACOUPONDATA {
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    int endYear = 0;
    int endMonth = 0;
    int endDay = 0;
    std::vector<tagAVATACOUPONCELL> cells;

    bool sameDates(const tagAVATACOUPONDATA& o) const
    {
        return startYear == o.startYear && startMonth == o.startMonth && startDay == o.startDay &&
               endYear == o.endYear && endMonth == o.endMonth && endDay == o.endDay;
    }
};
