/*
 * Bounds-checked access to the numbered guest values, and the text and Base64 reads used on the
 * record's XML. Guest numbers start at 1 and are shifted to array positions, so 10 is slot 9,
 * while 0 and 11 are refused. The XML reads turn a missing attribute into an empty text, never a
 * null.
 */
#include "player/UserData.h"

#include <algorithm>

#include "data/XmlAttr.h"
#include "net/CurlApi.h"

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
    // Stored files may wrap or indent the text; "=" may only close it. The decoding itself
    // is the network layer's.
    std::string compact;
    compact.reserve(in.size());
    for (char c : in) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            compact += c;
    }
    // Position of the first "=", or the full length when there is none, since npos is larger.
    // Before it only alphabet characters may stand, from it on only "=". "QUI=" gives 3 and
    // passes; "QU=I" gives 2 and fails, because "I" follows the padding.
    const std::size_t data = std::min(compact.find('='), compact.size());
    const bool valid = compact.find_first_not_of(
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") >= data &&
                       compact.find_first_not_of('=', data) == std::string::npos;
    if (ok)
        *ok = valid;
    return valid ? CurlApi::base64_decode(compact) : std::string();
}

} // namespace userdata_xml
