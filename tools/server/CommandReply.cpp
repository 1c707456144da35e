/*
 * Builds answer texts by plain concatenation and encodes bytes as Base64; reply puts its body in
 * unescaped, so it must already be valid element content.
 */
#include "server/CommandReply.h"

namespace testserver {

std::string reply(int result, std::int64_t now, const std::string& body)
{
    return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"" + std::to_string(now) + "\">" + body +
           "</RSLT>";
}

std::string userNode(const XmlRecord& player) { return "<User>" + writeElement("UD", player) + "</User>"; }

std::string base64(const std::string& bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Without the cast, a byte from 0x80 up could sign-extend and spoil the group's other
        // bits.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2)
            v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // One leftover byte gives two characters and two pads: "M" becomes "TQ==".
        out += left > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
}

} // namespace testserver
