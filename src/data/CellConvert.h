#pragma once
// Conversions of table cells into record fields. Cells are doubles from the CSV and XML readers;
// out-of-range, infinite or NaN cells must not reach a plain cast.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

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
