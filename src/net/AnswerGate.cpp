/*
 * Decides whether an answer is a well-formed document whose root has an attribute and a child.
 * answerPassesGate() first runs the Recognizer, a single forward scan over a narrow subset of XML;
 * when that scan finishes, its yes or no is final. When it meets anything it does not cover, or
 * anything broken, the text goes from its start to the nesting check and then to libxml2. The scan
 * may therefore give up at any point, but it must never accept a text that libxml2 would refuse.
 */
#include "net/AnswerGate.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include "engine/platform/XmlDepth.h"

namespace {

// ---- libxml2 ----

// Streamed rather than built as a tree: the gate only needs the root's attributes and whether
// anything at all stands inside it, and building the tree cost most of the check's time.
struct GateState {
    // Number of elements open at the moment: 0 before the root's start tag, 1 directly inside the
    // root.
    int depth = 0;
    bool rootHasAttributes = false;
    bool rootHasChild = false;
};

void gateStart(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int nbAttributes,
               int, const xmlChar**)
{
    // The count is tested before it is raised, so 0 means this start tag is the root's and 1 means
    // a direct child's. libxml2 passes namespace declarations separately, so nbAttributes leaves
    // them out.
    auto* g = static_cast<GateState*>(ctx);
    if (g->depth == 0)
        g->rootHasAttributes = nbAttributes > 0;
    else if (g->depth == 1)
        g->rootHasChild = true;
    ++g->depth;
}

void gateEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    --static_cast<GateState*>(ctx)->depth;
}

// Text (white space too), CDATA, comments and processing instructions are child nodes as well.
void gateText(void* ctx, const xmlChar*, int)
{
    // Deeper text needs no note: the element around it has already set rootHasChild.
    auto* g = static_cast<GateState*>(ctx);
    if (g->depth == 1)
        g->rootHasChild = true;
}

void gateComment(void* ctx, const xmlChar*)
{
    gateText(ctx, nullptr, 0);
}

void gatePi(void* ctx, const xmlChar*, const xmlChar*)
{
    gateText(ctx, nullptr, 0);
}

// An error callback that does nothing keeps libxml2 from printing; failure is read from the return
// code and wellFormed instead.
void gateQuiet(void*, xmlErrorPtr) {}

// Entities are not expanded and nothing is fetched from the network.
bool libxmlGate(std::string_view text)
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // libxml2 uses the startElementNs and endElementNs handlers only when this magic number is
    // set; without it the flags in gate would stay false and no text would pass.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = gateStart;
    sax.endElementNs = gateEnd;
    sax.characters = gateText;
    sax.ignorableWhitespace = gateText;
    sax.cdataBlock = gateText;
    sax.comment = gateComment;
    sax.processingInstruction = gatePi;
    sax.serror = gateQuiet;
    GateState gate;
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, &gate, nullptr, 0, "answer.xml");
    if (!ctxt)
        return false;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The final 1 tells the parser that no more input follows, so a root left unclosed is an error
    // here.
    const int rc = xmlParseChunk(ctxt, text.data(), static_cast<int>(text.size()), 1);
    const bool wellFormed = rc == 0 && ctxt->wellFormed;
    // An internal subset's entities make libxml2 keep a document of its own even for SAX.
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return wellFormed && gate.rootHasAttributes && gate.rootHasChild;
}

// ---- the one-pass recognizer ----

// Far below libxml2's own limits on names, texts and the document.
constexpr std::size_t kQuickMaxText = 1 << 20;
constexpr std::size_t kQuickMaxName = 1000;

// ASCII only and without ':', so a prefixed or non-ASCII name ends the scan and is left to
// libxml2.
bool isNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(unsigned char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The character range of XML 1.0: surrogates D800 to DFFF, FFFE, FFFF and the control characters
// below 0x20 other than tab, line feed and carriage return are out.
bool isXmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Bytes that stand for themselves in text and attribute values: ASCII characters that open no
// markup, reference, quote or "]]>". Runs of them are skipped without a look at each one's role.
struct PlainBytes {
    bool table[256] = {};
    constexpr PlainBytes()
    {
        for (int c = 0x20; c < 0x80; ++c)
            table[c] = c != '<' && c != '&' && c != '"' && c != '\'' && c != ']';
        table[static_cast<int>('\t')] = table[static_cast<int>('\n')] = table[static_cast<int>('\r')] = true;
    }
};
constexpr PlainBytes kPlain;

class Recognizer {
public:
    explicit Recognizer(std::string_view text) : p(text.data()), end(text.data() + text.size()) {}

    // True: the text is a well-formed document of the subset. False: unsure.
    bool run()
    {
        if (static_cast<std::size_t>(end - p) > kQuickMaxText)
            return false;
        // A text that begins with these five bytes has to match one of declaration()'s two exact
        // spellings; single quotes or an added standalone give unsure.
        if (startsWith("<?xml")) {
            if (!declaration())
                return false;
        }
        if (!misc())
            return false;
        if (p == end || *p != '<')
            return false;
        if (!element())
            return false;
        return misc() && p == end;
    }

    // Largest number of elements open at once. A self-closed element is not pushed, so a root that
    // holds only self-closed children gives 1.
    std::size_t deepest = 0;
    bool rootHasAttributes = false;
    bool rootHasChild = false;

private:
    template <std::size_t N>
    bool startsWith(const char (&s)[N]) const
    {
        return startsWithAt(s);
    }
    void skipPlain()
    {
        while (p < end && kPlain.table[static_cast<unsigned char>(*p)])
            ++p;
    }
    template <std::size_t N>
    bool startsWithAt(const char (&s)[N]) const
    {
        constexpr std::size_t n = N - 1;
        if (static_cast<std::size_t>(end - p) < n)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != s[i])
                return false;
        return true;
    }

    bool declaration()
    {
        static constexpr char withEncoding[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        static constexpr char plain[] = "<?xml version=\"1.0\"?>";
        if (startsWith(withEncoding)) {
            p += sizeof withEncoding - 1;
            return true;
        }
        if (startsWith(plain)) {
            p += sizeof plain - 1;
            return true;
        }
        return false;
    }

    // White space and comments around the root.
    bool misc()
    {
        while (p < end) {
            if (isSpace(static_cast<unsigned char>(*p)))
                ++p;
            else if (startsWith("<!--")) {
                if (!comment())
                    return false;
            } else
                break;
        }
        return true;
    }

    // One character of text at p (UTF-8 checked); false for anything XML does not allow.
    bool character()
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++p;
            return true;
        }
        int length;
        std::uint32_t code;
        // C0 and C1 could only begin overlong two-byte forms, and F5 upwards would pass 10FFFF, so
        // none of them is accepted as a lead byte.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            const unsigned char k = static_cast<unsigned char>(p[i]);
            if ((k & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then
            // 0x20AC, the euro sign.
            code = (code << 6) | (k & 0x3F);
        }
        // Overlong forms and what XML does not allow.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || !isXmlChar(code))
            return false;
        p += length;
        return true;
    }

    bool comment()
    {
        p += 4;
        while (p < end) {
            if (*p == '-') {
                // XML allows two hyphens in a comment only as part of its end, so "a -- b" is
                // refused, and so is a comment that ends in three hyphens.
                if (end - p >= 2 && p[1] == '-') {
                    if (end - p >= 3 && p[2] == '>') {
                        p += 3;
                        return true;
                    }
                    return false;
                }
                ++p;
            } else if (!character()) {
                return false;
            }
        }
        return false;
    }

    bool cdata()
    {
        p += 9;
        while (p < end) {
            // With three closing brackets before the '>', the first is taken as data and the next
            // two end the section.
            if (*p == ']' && end - p >= 3 && p[1] == ']' && p[2] == '>') {
                p += 3;
                return true;
            }
            if (!character())
                return false;
        }
        return false;
    }

    // On success out points into the scanned text, so it is valid only as long as the caller's
    // text is; p then stands just behind the name.
    bool name(std::string_view& out)
    {
        const char* start = p;
        if (p == end || !isNameStart(static_cast<unsigned char>(*p)))
            return false;
        ++p;
        while (p < end && isNameChar(static_cast<unsigned char>(*p)))
            ++p;
        if (static_cast<std::size_t>(p - start) > kQuickMaxName)
            return false;
        out = std::string_view(start, static_cast<std::size_t>(p - start));
        return true;
    }

    // "&lt;" and its kin or a character reference to an allowed character.
    bool reference()
    {
        ++p;
        if (startsWith("lt;") || startsWith("gt;")) {
            p += 3;
            return true;
        }
        if (startsWith("amp;")) {
            p += 4;
            return true;
        }
        if (startsWith("apos;") || startsWith("quot;")) {
            p += 5;
            return true;
        }
        if (p == end || *p != '#')
            return false;
        ++p;
        const bool hex = p < end && *p == 'x';
        if (hex)
            ++p;
        std::uint32_t code = 0;
        int digits = 0;
        for (; p < end && *p != ';'; ++p, ++digits) {
            const char c = *p;
            int v;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            else
                return false;
            // Seven digits reach the highest character in decimal (1114111) and cannot overflow 32
            // bits even in hex; an eighth digit, leading zeros included, makes the answer unsure.
            if (digits >= 7)
                return false;
            // For the hex digits 41 the value runs 0, 4, 65, which is 'A'.
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
        }
        if (p == end || digits == 0 || !isXmlChar(code))
            return false;
        ++p;
        return true;
    }

    // Reads the attributes of one start tag up to '>' or '/', where p is left for element() to go
    // on. A repeated name, which XML forbids, gives false. So does a name that begins with xmlns:
    // a namespace declaration does not count as an attribute of the root, and libxml2 has to sort
    // that out.
    bool attributes(bool root)
    {
        std::vector<std::string_view>& names = m_attributeNames;
        names.clear();
        // A bit per (length, last byte): names compared in full only when their bits meet.
        std::uint64_t seenBits = 0;
        while (true) {
            const char* before = p;
            while (p < end && isSpace(static_cast<unsigned char>(*p)))
                ++p;
            if (p == end)
                return false;
            if (*p == '>' || *p == '/')
                return true;
            if (p == before)
                return false; // attributes are set apart by white space
            std::string_view attribute;
            if (!name(attribute) || attribute.substr(0, 5) == "xmlns")
                return false;
            // Equal names share a bit, so a clear bit proves the name new. "id" gives 2 * 7 + 100
            // = 114, which is bit 50; "Id" lands on the same bit, is compared in full and found
            // different.
            const std::uint64_t bit = std::uint64_t{1}
                                      << ((attribute.size() * 7 + static_cast<unsigned char>(attribute.back())) & 63);
            if (seenBits & bit) {
                for (std::string_view seen : names)
                    if (seen == attribute)
                        return false;
            }
            seenBits |= bit;
            names.push_back(attribute);
            while (p < end && isSpace(static_cast<unsigned char>(*p)))
                ++p;
            if (p == end || *p != '=')
                return false;
            ++p;
            while (p < end && isSpace(static_cast<unsigned char>(*p)))
                ++p;
            if (p == end || (*p != '"' && *p != '\''))
                return false;
            const char quote = *p++;
            while (true) {
                // Stops at both kinds of quote: the one that opened the value ends it, the other
                // is ordinary data that character() steps over.
                skipPlain();
                if (p == end)
                    return false;
                const char c = *p;
                if (c == quote) {
                    ++p;
                    break;
                }
                if (c == '<')
                    return false;
                if (c == '&') {
                    if (!reference())
                        return false;
                } else if (!character()) {
                    return false;
                }
            }
            if (root)
                rootHasAttributes = true;
        }
    }

    // From '<' of the root to past its end tag, without recursion.
    bool element()
    {
        // The names of the elements still open, outermost first, as views into the text. An end
        // tag has to match the last of them.
        std::vector<std::string_view>& open = m_open;
        open.clear();
        while (true) {
            // p is at '<' of a start tag.
            ++p;
            std::string_view tag;
            if (!name(tag))
                return false;
            const bool root = open.empty() && !m_rootSeen;
            m_rootSeen = true;
            if (!attributes(root))
                return false;
            if (*p == '/') {
                if (end - p < 2 || p[1] != '>')
                    return false;
                p += 2;
                // Only a self-closed root leaves the list empty here. It has no child, so the
                // gate's answer will be no.
                if (open.empty())
                    return true;
            } else {
                ++p; // '>'
                open.push_back(tag);
                if (open.size() > deepest)
                    deepest = open.size();
            }
            // Content up to the next start tag, or end tags up to the root's.
            while (true) {
                const char* contentStart = p;
                if (!content())
                    return false;
                // Anything that content() consumed directly under the root, even a single space,
                // is a child node.
                if (open.size() == 1 && p != contentStart)
                    rootHasChild = true;
                // content() also returns true at the end of the text; an element is still open
                // then, so the document is incomplete.
                if (p == end)
                    return false;
                // p at '<'
                if (startsWith("</")) {
                    p += 2;
                    std::string_view closing;
                    if (!name(closing) || closing != open.back())
                        return false;
                    while (p < end && isSpace(static_cast<unsigned char>(*p)))
                        ++p;
                    if (p == end || *p != '>')
                        return false;
                    ++p;
                    open.pop_back();
                    if (open.empty())
                        return true;
                    continue;
                }
                if (open.size() == 1)
                    rootHasChild = true;
                break; // a child's start tag
            }
        }
    }

    // Text, references, comments and CDATA until a start or end tag; p then at its '<'.
    bool content()
    {
        while (true) {
            skipPlain();
            if (p == end)
                break;
            const char c = *p;
            if (c == '<') {
                if (startsWith("<!--")) {
                    if (!comment())
                        return false;
                } else if (startsWith("<![CDATA[")) {
                    if (!cdata())
                        return false;
                } else if (end - p >= 2 && (p[1] == '/' || isNameStart(static_cast<unsigned char>(p[1])))) {
                    return true;
                } else {
                    return false; // processing instructions and the rest: libxml2 decides
                }
            } else if (c == '&') {
                if (!reference())
                    return false;
            } else if (c == ']' && end - p >= 3 && p[1] == ']' && p[2] == '>') {
                // XML forbids this sequence in text; a lone ']' falls through to character().
                return false;
            } else if (!character()) {
                return false;
            }
        }
        return true;
    }

    const char* p;
    const char* end;
    bool m_rootSeen = false;
    std::vector<std::string_view> m_open;
    std::vector<std::string_view> m_attributeNames;
};

} // namespace

std::optional<bool> answerPassesGateQuickly(std::string_view text)
{
    Recognizer r(text);
    // A finished scan gives a firm answer either way: a self-closed root with attributes comes out
    // as false, not as nullopt.
    if (!r.run())
        return std::nullopt;
    // Inside the subset the nesting count sees exactly the elements.
    return r.deepest <= engine::kMaxXmlDepth && r.rootHasAttributes && r.rootHasChild;
}

bool answerPassesGateByLibxml(std::string_view text)
{
    // The nesting check runs first, so a text it refuses does not reach libxml2.
    return engine::xmlDepthAllowed(text) && libxmlGate(text);
}

bool answerPassesGate(std::string_view text)
{
    // Tests whether there is an answer, not which one: a quick false is returned as it is and
    // libxml2 is not asked.
    if (std::optional<bool> quick = answerPassesGateQuickly(text))
        return *quick;
    return answerPassesGateByLibxml(text);
}
