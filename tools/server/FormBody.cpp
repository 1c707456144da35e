/*
 * Turns a form body into fields: parseForm cuts the raw text at "&", then at "=", and decodes each
 * piece last, so an encoded "%26" or "%3D" stays data instead of becoming a separator.
 */
#include "server/FormBody.h"

namespace testserver {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string decodeFormComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Skips the two digits just used, so output is never decoded again: "%2541" ends as
            // "%41".
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<FormField> parseForm(std::string_view body)
{
    std::vector<FormField> fields;
    for (const std::string& segment : splitAt(body, '&')) {
        if (segment.empty())
            continue;
        // Only the first "=" separates: "a=b=c" is field "a" with value "b=c".
        const auto eq = segment.find('=');
        if (eq == std::string::npos)
            fields.push_back({decodeFormComponent(segment), {}});
        else
            fields.push_back({decodeFormComponent(std::string_view(segment).substr(0, eq)),
                              decodeFormComponent(std::string_view(segment).substr(eq + 1))});
    }
    return fields;
}

std::vector<std::string> splitAt(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    // The loop below would turn empty text into one empty part.
    if (text.empty())
        return parts;
    std::size_t start = 0;
    while (true) {
        const auto pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, pos - start));
        // After a trailing separator, start equals the size, which substr accepts, giving the last
        // empty part.
        start = pos + 1;
    }
}

} // namespace testserver
