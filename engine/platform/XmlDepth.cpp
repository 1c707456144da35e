#include "engine/platform/XmlDepth.h"

#include <cstring>

namespace engine {

namespace {

// A text that ends at `end` or at its first NUL, whichever comes first; a null `end` means only
// the NUL ends it, so a C text is not walked once more to measure it.
struct Text {
    const char* end;

    char at(const char* p) const { return end && p >= end ? '\0' : *p; }

    bool startsWith(const char* p, std::string_view prefix) const
    {
        for (char c : prefix) {
            if (at(p++) != c)
                return false;
        }
        return true;
    }

    // The first of the characters of `set` at or after `p`; null when the text ends first. A C
    // text is searched by the library's vectorised scan: layouts are read by the hundred.
    const char* findFirst(const char* p, const char* set) const
    {
        if (!end)
            return set[0] != '\0' && set[1] == '\0' ? std::strchr(p, set[0]) : std::strpbrk(p, set);
        if (set[0] != '\0' && set[1] == '\0') {
            // One character: the library's scan, then no NUL may come before it.
            const auto* hit = static_cast<const char*>(std::memchr(p, set[0], static_cast<std::size_t>(end - p)));
            const char* stop = hit ? hit : end;
            return std::memchr(p, '\0', static_cast<std::size_t>(stop - p)) ? nullptr : hit;
        }
        for (; p < end && *p != '\0'; ++p) {
            for (const char* c = set; *c != '\0'; ++c)
                if (*p == *c)
                    return p;
        }
        return nullptr;
    }

    // Just past the first `terminator` at or after `p`; null when the text ends first.
    const char* skipPast(const char* p, std::string_view terminator) const
    {
        const char first[2] = {terminator.front(), '\0'};
        while ((p = findFirst(p, first)) != nullptr) {
            if (startsWith(p, terminator))
                return p + terminator.size();
            ++p;
        }
        return nullptr;
    }

    // Just past the '>' that closes a tag, quoted values skipped; `bracketed` also skips a
    // declaration's internal subset in [ ]. Null when the text ends first.
    const char* skipTag(const char* p, bool bracketed) const
    {
        std::size_t brackets = 0;
        while ((p = findFirst(p, bracketed ? "\"'[]>" : "\"'>")) != nullptr) {
            const char c = *p++;
            if (c == '"' || c == '\'') {
                const char quote[2] = {c, '\0'};
                if ((p = findFirst(p, quote)) == nullptr)
                    return nullptr;
                ++p;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                if (brackets > 0)
                    --brackets;
            } else if (brackets == 0) {
                return p;
            }
        }
        return nullptr;
    }
};

std::size_t depthOf(const char* p, const Text& text, std::size_t stopAbove)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    while (p) {
        if ((p = text.findFirst(p, "<")) == nullptr)
            break;
        if (text.startsWith(p, "<!--")) {
            p = text.skipPast(p + 4, "-->");
        } else if (text.startsWith(p, "<![CDATA[")) {
            p = text.skipPast(p + 9, "]]>");
        } else if (text.startsWith(p, "<?")) {
            p = text.skipPast(p + 2, "?>");
        } else if (text.startsWith(p, "<!")) {
            p = text.skipTag(p + 2, true);
        } else if (text.startsWith(p, "</")) {
            p = text.skipTag(p + 2, false);
            if (depth > 0)
                --depth;
        } else {
            const char* after = text.skipTag(p + 1, false);
            // A start tag cut off by the end of the text still counts: over-counting only refuses
            // a text that the parser refuses anyway.
            if (!after || after[-2] != '/') {
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAbove)
                        return deepest;
                }
            }
            p = after;
        }
    }
    return deepest;
}

} // namespace

std::size_t xmlNestingDepth(std::string_view text, std::size_t stopAbove)
{
    if (text.empty())
        return 0;
    return depthOf(text.data(), Text{text.data() + text.size()}, stopAbove);
}

bool xmlDepthAllowed(std::string_view text)
{
    return xmlNestingDepth(text, kMaxXmlDepth) <= kMaxXmlDepth;
}

bool xmlDepthAllowed(const char* text)
{
    return !text || depthOf(text, Text{nullptr}, kMaxXmlDepth) <= kMaxXmlDepth;
}

} // namespace engine
