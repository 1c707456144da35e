#include "engine/platform/XmlDepth.h"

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

    // Just past the first `terminator` at or after `p`; null when the text ends first.
    const char* skipPast(const char* p, std::string_view terminator) const
    {
        for (char c; (c = at(p)) != '\0'; ++p) {
            if (c == terminator.front() && startsWith(p, terminator))
                return p + terminator.size();
        }
        return nullptr;
    }

    // Just past the '>' that closes a tag, quoted values skipped; `bracketed` also skips a
    // declaration's internal subset in [ ]. Null when the text ends first.
    const char* skipTag(const char* p, bool bracketed) const
    {
        char quote = 0;
        std::size_t brackets = 0;
        for (char c; (c = at(p)) != '\0'; ++p) {
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (bracketed && c == '[') {
                ++brackets;
            } else if (bracketed && c == ']' && brackets > 0) {
                --brackets;
            } else if (c == '>' && brackets == 0) {
                return p + 1;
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
        char c;
        while ((c = text.at(p)) != '\0' && c != '<')
            ++p;
        if (c == '\0')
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
