#pragma once
// The digit conversion every number label goes through: for the language "Language_fa" each
// ASCII digit becomes the Persian digit of the same value (U+06F0..U+06F9); every other byte, and
// every text in another language, is kept as it is.
#include <string>
#include <string_view>

std::string fnPersianNumberChange(std::string_view text, std::string_view language);
