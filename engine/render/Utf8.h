#pragma once
// UTF-8 to code points for the labels. A byte that does not start a valid sequence counts as one
// code point (U+FFFD), so broken text still measures and never reads past its end.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

struct CodePoint {
    char32_t value = 0;
    std::size_t offset = 0;  // first byte in the text
    std::size_t length = 0;  // bytes
};

std::vector<CodePoint> split(std::string_view text);
std::vector<char32_t> decode(std::string_view text);

} // namespace engine::utf8
