/*
 * Looks at a post's text byte by byte, without decoding it or keeping any state.
 */
#include "social/PostText.h"

#include <algorithm>
#include <cstddef>

namespace posttext {

namespace {

constexpr unsigned char kLastSingleLead = 0xE2;
constexpr std::size_t kWideBytes = 3;

} // namespace

int countCharacters(std::string_view text)
{
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // never compare above 0xE2.
        const auto b = static_cast<unsigned char>(text[i]);
        // With two bytes left, a wide lead advances 2, not 3.
        i += b > kLastSingleLead ? std::min(kWideBytes, text.size() - i) : 1;
        ++count;
    }
    return count;
}

std::optional<int> forbiddenText(std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case ',': return 12073;
        case '<': return 12074;
        case '>': return 12075;
        case '&': return 12076;
        case '\'': return 12077;
        default: break;
        }
    }
    return std::nullopt;
}

} // namespace posttext
