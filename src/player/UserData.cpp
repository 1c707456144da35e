#include "player/UserData.h"

#include "data/XmlAttr.h"

int32_t UserData::getGuestFriendly(int number) const
{
    if (number < 1 || number > kGuestFriendlyCount)
        return 0;
    return m_guestFriendly[static_cast<std::size_t>(number - 1)];
}

void UserData::setGuestFriendly(int number, int32_t value)
{
    if (number < 1 || number > kGuestFriendlyCount)
        return;
    m_guestFriendly[static_cast<std::size_t>(number - 1)] = value;
}

namespace userdata_xml {

double number(rapidxml::xml_node<char>* element, const char* name)
{
    return first_attributeVal(element, name);
}

std::string text(rapidxml::xml_node<char>* element, const char* name)
{
    const char* value = first_attributeChar(element, name);
    return value ? std::string(value) : std::string();
}

std::string base64Text(rapidxml::xml_node<char>* element, const char* name)
{
    const char* value = first_attributeChar(element, name);
    if (!value)
        return {};
    bool ok = false;
    std::string decoded = base64Decode(value, &ok);
    return ok ? decoded : std::string();
}

std::string base64Decode(const std::string& in, bool* ok)
{
    auto sextet = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : in) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = sextet(c);
        if (v < 0 || padded) {
            if (ok)
                *ok = false;
            return {};
        }
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    if (ok)
        *ok = true;
    return out;
}

} // namespace userdata_xml
