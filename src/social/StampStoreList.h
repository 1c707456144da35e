#pragma once
// The stamp store's entries as the server deals them, and its reward table.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct tagSTAMPSTORE {
    int32_t number = 0;  // N: sent when buying
    int32_t kind = 0;    // C: reward kind
    int32_t type = 0;    // T
    int32_t subtype = 0; // S
    int32_t frame = 0;   // F
    int32_t amount = 0;  // A
    int32_t price = 0;   // SL: stamps; 0 once sold
};

namespace stampstore {

struct Deal {
    std::vector<tagSTAMPSTORE> entries;
    int64_t renewedAt = 0; // SUT
    int64_t interval = 0;  // TM
};
// RSLT/StampStore gives SUT and TM; each S directly under RSLT is an entry, in document order.
// nullopt when the text has no RSLT.
std::optional<Deal> readDeal(const char* xml);

// Seconds to the next renewal, signed: below 0 once it is due.
inline int64_t untilRenewal(const Deal& d, int64_t now) { return d.renewedAt + d.interval - now; }

// One record of the reward table: RewardType, Type, SubType, Frame, Amount.
using Reward = std::array<int32_t, 5>;
constexpr std::size_t kRewardRows = 4;

} // namespace stampstore
