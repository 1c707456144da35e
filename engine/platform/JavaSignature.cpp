#include "engine/platform/JavaSignature.h"

namespace engine {
namespace {

// One field type at s[i]; advances i past it.
std::optional<JavaType> parseType(std::string_view s, std::size_t& i, bool allowVoid)
{
    if (i >= s.size())
        return std::nullopt;
    const char c = s[i++];
    switch (c) {
    case 'V': return allowVoid ? std::optional(JavaType::Void) : std::nullopt;
    case 'Z': return JavaType::Boolean;
    case 'B': return JavaType::Byte;
    case 'C': return JavaType::Char;
    case 'S': return JavaType::Short;
    case 'I': return JavaType::Int;
    case 'J': return JavaType::Long;
    case 'F': return JavaType::Float;
    case 'D': return JavaType::Double;
    case 'L': {
        const auto end = s.find(';', i);
        if (end == std::string_view::npos || end == i)
            return std::nullopt;
        const std::string_view name = s.substr(i, end - i);
        i = end + 1;
        return name == "java/lang/String" ? JavaType::String : JavaType::Object;
    }
    case '[': {
        while (i < s.size() && s[i] == '[')
            ++i;
        if (!parseType(s, i, false))
            return std::nullopt;
        return JavaType::Object;
    }
    default: return std::nullopt;
    }
}

} // namespace

std::optional<JavaSignature> JavaSignature::parse(std::string_view s)
{
    if (s.empty() || s[0] != '(')
        return std::nullopt;
    JavaSignature sig;
    std::size_t i = 1;
    while (i < s.size() && s[i] != ')') {
        auto t = parseType(s, i, false);
        if (!t)
            return std::nullopt;
        sig.params.push_back(*t);
    }
    if (i >= s.size())
        return std::nullopt;
    ++i;  // ')'
    auto r = parseType(s, i, true);
    if (!r || i != s.size())
        return std::nullopt;
    sig.result = *r;
    return sig;
}

bool JavaSignature::accepts(std::span<const JavaValue> args) const
{
    if (args.size() != params.size())
        return false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const JavaValue& a = args[k];
        bool ok = false;
        switch (params[k]) {
        case JavaType::Void: break;
        case JavaType::Boolean: ok = std::holds_alternative<bool>(a); break;
        case JavaType::Byte:
        case JavaType::Char:
        case JavaType::Short:
        case JavaType::Int:
        case JavaType::Long: ok = std::holds_alternative<int>(a); break;
        case JavaType::Float:
        case JavaType::Double: ok = std::holds_alternative<double>(a) || std::holds_alternative<int>(a); break;
        case JavaType::String: ok = std::holds_alternative<std::string>(a) || std::holds_alternative<JavaNull>(a); break;
        case JavaType::Object: ok = std::holds_alternative<JavaNull>(a); break;
        }
        if (!ok)
            return false;
    }
    return true;
}

JavaValue JavaSignature::defaultResult() const
{
    switch (result) {
    case JavaType::Void: return std::monostate{};
    case JavaType::Boolean: return false;
    case JavaType::Byte:
    case JavaType::Char:
    case JavaType::Short:
    case JavaType::Int:
    case JavaType::Long: return 0;
    case JavaType::Float:
    case JavaType::Double: return 0.0;
    case JavaType::String: return std::string();
    case JavaType::Object: return JavaNull{};
    }
    return std::monostate{};
}

std::u16string utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        std::size_t len = 0;
        if (c < 0x80) { cp = c; len = 1; }
        else if (c >= 0xC2 && c < 0xE0) { cp = c & 0x1F; len = 2; }
        else if (c >= 0xE0 && c < 0xF0) { cp = c & 0x0F; len = 3; }
        else if (c >= 0xF0 && c < 0xF5) { cp = c & 0x07; len = 4; }
        bool valid = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (valid && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                      (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone half of a pair
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
