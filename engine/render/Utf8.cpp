/*
 * Walks the text once from left to right, turning each valid sequence or bad byte into one entry;
 * decode keeps only the values.
 */
#include "engine/render/Utf8.h"

namespace engine::utf8 {

std::vector<CodePoint> split(std::string_view text)
{
    std::vector<CodePoint> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b0 < 0x80) {
            out.push_back({b0, i, 1});
            ++i;
            continue;
        }
        // The lead byte gives the length and the top bits; min is the smallest value that needs
        // that length. E2 82 AC builds 0x2, 0x82, then 0x20AC, which is not below 0x800 and
        // passes.
        if ((b0 & 0xE0) == 0xC0) {
            len = 2; cp = b0 & 0x1F; min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3; cp = b0 & 0x0F; min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4; cp = b0 & 0x07; min = 0x10000;
        }
        bool ok = len != 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.push_back({cp, i, len});
            i += len;
        } else {
            // Only one byte is skipped, so a good character after a broken lead survives: E2 41
            // gives U+FFFD, then "A".
            out.push_back({kReplacement, i, 1});
            ++i;
        }
    }
    return out;
}

std::vector<char32_t> decode(std::string_view text)
{
    std::vector<char32_t> out;
    for (const CodePoint& c : split(text))
        out.push_back(c.value);
    return out;
}

} // namespace engine::utf8
