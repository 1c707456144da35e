/*
 * Reads attributes out of XML text and writes them back, without building a tree. readElements
 * scans the text once and returns a flat list of the elements with a given name, each as an
 * XmlRecord of decoded attributes; nesting and text content are dropped. Records can then be
 * queried or changed by attribute name, and writeElement and writeObjectList turn them into text
 * again. parseInteger and parseDecimal are the strict number readers behind XmlRecord::number, and
 * they accept a text only as a whole.
 */
#include "server/XmlRecords.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "server/AnswerTemplate.h"

namespace testserver {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Encodes one code point in one to four bytes, the lead byte holding the top bits and each later
// byte six more. 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9. The caller
// keeps the code at or below 0x10FFFF, which four bytes can hold.
void appendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// An entity the reader does not know stays as written.
std::string decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        const std::size_t end = text.find(';', i);
        // The longest valid references, such as &#x10FFFF;, fit in this limit. A stray ampersand
        // with a semicolon far behind it is kept, and the characters after it are copied one by
        // one.
        if (end == std::string_view::npos || end - i > 10) {
            out.push_back('&');
            continue;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (name == "amp") out.push_back('&');
        else if (name == "lt") out.push_back('<');
        else if (name == "gt") out.push_back('>');
        else if (name == "quot") out.push_back('"');
        else if (name == "apos") out.push_back('\'');
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // strtoul stops at the first character that is not a digit of the base, so anything
            // left over means a malformed reference, which stays as written.
            if (digits.empty() || *stop != '\0' || code == 0 || code > 0x10FFFF) {
                out.push_back('&');
                continue;
            }
            appendUtf8(out, code);
        } else {
            out.push_back('&');
            continue;
        }
        // Continues behind the semicolon, so decoded text is not decoded again: &amp;lt; becomes
        // &lt; and not a less-than sign.
        i = end;
    }
    return out;
}

} // namespace

// Names are compared case-sensitively, and the first of duplicate attributes wins. The pointer
// refers into this record and must not outlive it.
const std::string* XmlRecord::find(std::string_view name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
}

// An absent attribute and an empty one both give an empty string; find tells them apart.
std::string XmlRecord::text(std::string_view name) const
{
    const std::string* value = find(name);
    return value ? *value : std::string();
}

std::int64_t XmlRecord::number(std::string_view name) const
{
    const std::string* value = find(name);
    if (value == nullptr)
        return 0;
    // Whole numbers are tried first because a double cannot hold every integer above 2^53 exactly.
    if (auto whole = parseInteger(*value))
        return *whole;
    // Decimals are cut toward zero, so 12.7 gives 12 and -12.7 gives -12. The bound stays below
    // 2^63, about 9.22e18, since converting a double outside the integer's range is undefined.
    if (auto decimal = parseDecimal(*value); decimal && std::fabs(*decimal) < 9.0e18)
        return static_cast<std::int64_t>(*decimal);
    return 0;
}

// A replaced value keeps its attribute's place and a new attribute goes last, which is the order
// writeElement writes.
void XmlRecord::set(std::string_view name, std::string value)
{
    for (auto& [key, old] : attributes)
        if (key == name) {
            old = std::move(value);
            return;
        }
    attributes.emplace_back(std::string(name), std::move(value));
}

// Elements come in document order, at whatever depth they stand. Malformed markup ends the scan,
// and the records gathered up to there are returned.
std::vector<XmlRecord> readElements(std::string_view text, std::string_view name)
{
    std::vector<XmlRecord> out;
    std::size_t i = 0;
    // Moves i behind the closing mark. Without one, i becomes the text's size, the next find fails
    // and the scan ends.
    auto skipPast = [&](std::string_view close) {
        const std::size_t at = text.find(close, i);
        i = at == std::string_view::npos ? text.size() : at + close.size();
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        // Comments and CDATA are tested before the general "<!" case, which would stop at the
        // first ">" inside them and read the rest as elements.
        if (rest.substr(0, 4) == "<!--") {
            skipPast("-->");
            continue;
        }
        if (rest.substr(0, 9) == "<![CDATA[") {
            skipPast("]]>");
            continue;
        }
        if (rest.substr(0, 2) == "<?") {
            skipPast("?>");
            continue;
        }
        if (rest.substr(0, 2) == "<!" || rest.substr(0, 2) == "</") {
            skipPast(">");
            continue;
        }
        std::size_t p = i + 1;
        const std::size_t nameStart = p;
        while (p < text.size() && !isSpace(text[p]) && text[p] != '/' && text[p] != '>')
            ++p;
        const std::string_view element = text.substr(nameStart, p - nameStart);
        if (element.empty())
            return out;
        XmlRecord record;
        // Attributes are read for every element so a ">" inside a quoted value never ends one.
        for (;;) {
            while (p < text.size() && isSpace(text[p]))
                ++p;
            if (p >= text.size())
                return out;
            if (text[p] == '>' || text[p] == '/') {
                const std::size_t close = text.find('>', p);
                if (close == std::string_view::npos)
                    return out;
                p = close + 1;
                break;
            }
            const std::size_t keyStart = p;
            while (p < text.size() && !isSpace(text[p]) && text[p] != '=' && text[p] != '>' && text[p] != '/')
                ++p;
            const std::string_view key = text.substr(keyStart, p - keyStart);
            while (p < text.size() && isSpace(text[p]))
                ++p;
            // An attribute needs an equals sign and a quoted value; a bare name such as checked
            // ends the scan.
            if (key.empty() || p >= text.size() || text[p] != '=')
                return out;
            ++p;
            while (p < text.size() && isSpace(text[p]))
                ++p;
            if (p >= text.size() || (text[p] != '"' && text[p] != '\''))
                return out;
            const char quote = text[p++];
            const std::size_t end = text.find(quote, p);
            if (end == std::string_view::npos)
                return out;
            record.attributes.emplace_back(std::string(key), decodeEntities(text.substr(p, end - p)));
            p = end + 1;
        }
        // The name is compared only after the whole tag has been read, as the scan needs the tag's
        // end in either case.
        if (element == name)
            out.push_back(std::move(record));
        // Resumes right behind the start tag, so the children of a matching element are scanned
        // too.
        i = p;
    }
    return out;
}

// Only the values are escaped; the element and attribute names go out as they are and must already
// be valid XML names.
std::string writeElement(std::string_view name, const XmlRecord& record)
{
    std::string out = "<";
    out += name;
    for (const auto& [key, value] : record.attributes) {
        out += ' ';
        out += key;
        out += "=\"";
        out += escapeXml(value);
        out += '"';
    }
    out += " />";
    return out;
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    // from_chars takes a leading minus but no plus.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    // Trailing characters, as in 12a or 12.5, and values outside 64 bits are refused rather than
    // cut short.
    if (text.empty() || ec != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text)
{
    // Plain decimal notation only: strtod would also take "0x1p3", "inf" or leading blanks.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
        return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The character filter lets 1.2.3 and 1e999 through; the first fails here on its unread rest,
    // the second because it overflows to infinity.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Wraps the records in a success answer stamped with now, one element per line. With no records
// the ObjectMgr element is still written, just empty.
std::string writeObjectList(std::int64_t now, std::string_view element, const std::vector<XmlRecord>& records)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RSLT Result=\"1\" timestamp=\"" +
                      std::to_string(now) + "\">\n  <ObjectMgr>\n";
    for (const XmlRecord& o : records)
        out += "    " + writeElement(element, o) + "\n";
    return out + "  </ObjectMgr>\n</RSLT>\n";
}

} // namespace testserver
