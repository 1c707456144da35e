/*
 * Joins parameters with commas, then percent-encodes the joined text as one form field beside the
 * login key. The parameters stay raw until buildFormBody runs, so limit() counts unencoded bytes.
 */
#include "net/RequestParams.h"

#include <cstdio>

void RequestParams::separator()
{
    // Counts parameters rather than testing the text, so an empty one keeps its place: 1, "", 2
    // gives "1,,2".
    if (m_count++ > 0)
        m_text += ',';
}

RequestParams& RequestParams::add(long long value)
{
    separator();
    m_text += std::to_string(value);
    return *this;
}

RequestParams& RequestParams::add(unsigned long long value)
{
    separator();
    m_text += std::to_string(value);
    return *this;
}

RequestParams& RequestParams::add(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", value);
    separator();
    m_text += buf;
    return *this;
}

RequestParams& RequestParams::add(std::string_view text)
{
    separator();
    m_text.append(text);
    return *this;
}

RequestParams& RequestParams::limit(std::size_t maxBytes)
{
    if (m_text.size() <= maxBytes)
        return *this;
    // m_text[cut] exists because the text is longer than maxBytes. With "ab" plus the bytes C3 A9
    // and a limit of 3, A9 is a continuation byte, so the cut moves to 2 and leaves "ab".
    std::size_t cut = maxBytes;
    // Step back over continuation bytes so a name is not left with half a character.
    while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80)
        --cut;
    m_text.resize(cut);
    return *this;
}

std::string formEncode(std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() + value.size() / 4);
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            // A real plus sign takes the branch below and becomes %2B, so the two stay distinct.
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string buildFormBody(std::initializer_list<std::pair<std::string_view, std::string_view>> fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty first field leaves "=" behind, so an empty body does mean the first field.
        if (!body.empty())
            body += '&';
        body += formEncode(name);
        body += '=';
        body += formEncode(value);
    }
    return body;
}

std::string buildGameRequestBody(GameFieldOrder order, std::string_view params, std::string_view loginKey)
{
    if (order == GameFieldOrder::KeyFirst)
        return buildFormBody({{"L", loginKey}, {"P", params}, {"S", "A"}});
    // Parameters "7,3" with key "k" give "P=7%2C3&L=k&S=A".
    return buildFormBody({{"P", params}, {"L", loginKey}, {"S", "A"}});
}
