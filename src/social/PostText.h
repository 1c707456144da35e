#pragma once
// The rules of a written post: how its characters are counted, how many it may hold and which
// characters it may not carry.
#include <optional>
#include <string_view>

namespace posttext {

// The most counted characters a post may hold.
constexpr int kMaxCharacters = 100;

// A byte above 0xE2 starts one character of three bytes; any other byte is one character. So a
// Hangul syllable counts 1, a two-byte character 2, one led by E0 to E2 3, a four-byte one 2. A
// lead near the end never steps past the text.
int countCharacters(std::string_view text);

// The refusal text of the first forbidden character (",", "<", ">", "&", "'"); none when the
// text holds none.
std::optional<int> forbiddenText(std::string_view text);

} // namespace posttext
