#pragma once
// Plain decimals ("12", "-3.5"), which are nearly every number of the data's text forms, without
// the general readers' cost. When the digits fit the type's mantissa and the power of ten is exact
// in it, one division rounds exactly as std::from_chars and strtod would (both operands are
// exact), so the short path and the general one always agree.
#include <cstdint>
#include <limits>

namespace plaindecimal {

// Reads [-]digits[.digits] from p; the end of the number, or null when the text is anything else
// (a '+', an exponent, no digit, too many digits or places), for the caller's general reader.
template <typename Real>
const char* read(const char* p, const char* end, Real& out)
{
    static_assert(std::numeric_limits<Real>::radix == 2);
    constexpr uint64_t kMantissaLimit = uint64_t{1} << std::numeric_limits<Real>::digits;
    // 10^k is exact while 5^k fits the mantissa.
    constexpr int kMaxPlaces = std::numeric_limits<Real>::digits == 24 ? 10 : 22;
    const bool negative = p != end && *p == '-';
    const char* q = negative ? p + 1 : p;
    uint64_t digits = 0;
    int places = -1;
    bool any = false;
    for (; q != end; ++q) {
        if (*q >= '0' && *q <= '9') {
            digits = digits * 10 + static_cast<uint64_t>(*q - '0');
            if (digits >= kMantissaLimit)
                return nullptr;
            any = true;
            if (places >= 0 && ++places > kMaxPlaces)
                return nullptr;
        } else if (*q == '.' && places < 0) {
            places = 0;
        } else {
            break;
        }
    }
    if (!any || (q != end && (*q == 'e' || *q == 'E')))
        return nullptr;
    Real value = static_cast<Real>(digits);
    if (places > 0) {
        Real ten = 1;
        for (int i = 0; i < places; ++i)
            ten *= 10;
        value /= ten;
    }
    out = negative ? -value : value;
    return q;
}

} // namespace plaindecimal
