#pragma once
// JNI method signatures as both Java sides read them: the parameter and return types, and
// whether a list of arguments fits them.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaSide.h"

namespace engine {

enum class JavaType { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, String, Object };

struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;

    // nullopt for a malformed signature.
    static std::optional<JavaSignature> parse(std::string_view signature);
    // Each argument must fit its parameter: bool for Z, int for the other whole numbers, a
    // number for F and D, a string or JavaNull for String, JavaNull for other objects.
    bool accepts(std::span<const JavaValue> args) const;
    // What a method of this result type answers when nothing else is known: nothing, false,
    // 0, 0.0, "" or null.
    JavaValue defaultResult() const;
};

// Java strings are UTF-16; ours are UTF-8. Bytes that are not valid UTF-8 become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine
