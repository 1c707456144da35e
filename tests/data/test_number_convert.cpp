// The one checked conversion of read numbers into integers: saturating at the target's range,
// NaN as 0, and the wrapping form the stored fields keep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "data/CellConvert.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr unsigned kUintMax = std::numeric_limits<unsigned>::max();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();

// One input with the expected result of each conversion. asInt serves both clampTo<int> and
// toIntField, which must agree.
struct Case {
    const char* what;
    double value;
    int asInt;
    unsigned asUnsigned;
    int64_t asInt64;
    uint16_t wrapped16;  // wrapTo<uint16_t>
    int32_t wrapped32;   // wrapTo<int32_t>
};

// wrapTo has two regimes. A value inside the int64 range loses its fraction and keeps its low
// bits, so 65537 becomes 1 in 16 bits and -3.9 becomes 65533. A value outside saturates at the
// target's own range: 2^63 gives 65535, while -2^63 still fits and wraps to 0.
TEST(NumberConvert, SaturatesAtTheTargetRangeAndWrapsOnlyWithinSixtyFourBits)
{
    // NaN compares false with every bound, so range checks alone would not catch it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"NaN", nan, 0, 0u, 0, 0, 0},
        {"+inf", inf, kIntMax, kUintMax, kI64Max, 65535, kIntMax},
        {"-inf", -inf, kIntMin, 0u, kI64Min, 0, kIntMin},
        {"1e23", 1e23, kIntMax, kUintMax, kI64Max, 65535, kIntMax},
        {"-5e300", -5e300, kIntMin, 0u, kI64Min, 0, kIntMin},
        {"4294967297", 4294967297.0, kIntMax, kUintMax, 4294967297, 1, 1},
        {"INT_MAX", 2147483647.0, kIntMax, 2147483647u, 2147483647, 65535, kIntMax},
        {"INT_MAX + 1", 2147483648.0, kIntMax, 2147483648u, 2147483648, 0, kIntMin},
        {"INT_MIN", -2147483648.0, kIntMin, 0u, -2147483648LL, 0, kIntMin},
        {"INT_MIN - 1", -2147483649.0, kIntMin, 0u, -2147483649LL, 65535, kIntMax},
        {"2^63", 9223372036854775808.0, kIntMax, kUintMax, kI64Max, 65535, kIntMax},
        {"-2^63", -9223372036854775808.0, kIntMin, 0u, kI64Min, 0, 0},
        {"fraction", 3.9, 3, 3u, 3, 3, 3},
        {"negative fraction", -3.9, -3, 0u, -3, 65533, -3},
        {"just below zero", -0.9, 0, 0u, 0, 0, 0},
        {"65537", 65537.0, 65537, 65537u, 65537, 1, 65537},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clampTo<int>(c.value), c.asInt);
        EXPECT_EQ(toIntField(c.value), c.asInt);
        EXPECT_EQ(clampTo<unsigned>(c.value), c.asUnsigned);
        // The largest int64 has no exact double and rounds up to 2^63, so the 2^63 row tests the
        // very edge where a careless comparison would let an overflowing cast through.
        EXPECT_EQ(clampTo<int64_t>(c.value), c.asInt64);
        EXPECT_EQ(wrapTo<uint16_t>(c.value), c.wrapped16);
        EXPECT_EQ(wrapTo<int32_t>(c.value), c.wrapped32);
    }
}

} // namespace
