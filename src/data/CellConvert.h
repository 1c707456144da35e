#pragma once
// Conversions of read numbers (table cells, answer and file attributes) into record fields. They
// are doubles from the CSV and XML readers; out-of-range, infinite or NaN ones must not reach a
// plain cast.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

// Truncated toward zero and saturated at T's range; NaN gives 0, infinities saturate. Every
// integer read of a number from an answer, a table or a file comes through here: a plain cast of
// an out-of-range double is undefined.
template <class T>
T clampTo(double value)
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (std::isnan(value))
        return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
    // max + 1 is a power of two and so exact; max itself may not be (64-bit types).
    constexpr double beyond = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (value <= lowest)
        return std::numeric_limits<T>::min();
    if (value >= beyond)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// Fields whose stored form keeps the low bits of the 64-bit integer (a 16-bit level of 65537 is 1):
// truncated, then wrapped into T. Only numbers past the 64-bit range, which have no low bits to
// keep, saturate at T's range.
template <class T>
T wrapTo(double value)
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        return clampTo<T>(value);
    return static_cast<T>(static_cast<int64_t>(value));
}

// Truncated toward zero, saturating at the int range; NaN gives 0.
int toIntField(double value);

// Unsigned fields: truncated toward zero, a negative value becomes 0, then the field keeps the
// low bits of its width.
template <class T>
T toUnsignedField(double value)
{
    static_assert(std::is_unsigned_v<T>);
    if (!(value > 0) || std::isinf(value))
        return 0;
    constexpr double modulus = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    return static_cast<T>(std::fmod(std::trunc(value), modulus));
}

// Signed fields narrower than int: truncated toward zero, low bits taken, sign-extended.
template <class T>
T toSignedField(double value)
{
    static_assert(std::is_signed_v<T> && sizeof(T) < sizeof(long long));
    if (std::isnan(value) || std::isinf(value))
        return 0;
    using U = std::make_unsigned_t<T>;
    constexpr double modulus = static_cast<double>(std::numeric_limits<U>::max()) + 1.0;
    double low = std::fmod(std::trunc(value), modulus);
    if (low < 0)
        low += modulus;
    return static_cast<T>(static_cast<U>(low));
}

// The leading decimal integer of a text as atoi reads it (white space, sign, digits), saturating
// instead of overflowing; 0 when there are no digits.
int parseLeadingInt(std::string_view text);

// A comma-separated list of integers, each piece read by parseLeadingInt. Empty pieces are
// skipped, so an empty text gives an empty list. At most `maxCount` values are kept.
std::vector<int> parseIntList(const char* text, std::size_t maxCount = std::numeric_limits<std::size_t>::max());
