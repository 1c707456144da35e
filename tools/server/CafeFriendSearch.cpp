// Finding other cafes by name (friend/search_friend), asking one for friendship
// (friend/reqeust_friend) and linking an SNS friend (friend/create_sns_friend). The cafes a search
// can find are the FI rows of the friend/cafe_directory file, names in Base64 as they travel.
#include <algorithm>
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kAlreadyAsked = -1;
constexpr const char* kDirectoryKey = "friend/cafe_directory";
constexpr const char* kNoSocialId = "no_Id";

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Stops at the padding or the first character outside the alphabet.
std::string fromBase64(const std::string& text)
{
    std::string out;
    unsigned bits = 0;
    int held = 0;
    for (char c : text) {
        const int v = base64Value(c);
        if (v < 0)
            break;
        bits = (bits << 6) | static_cast<unsigned>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    return out;
}

bool holdsCafe(const std::vector<XmlRecord>& rows, std::int64_t id)
{
    return std::any_of(rows.begin(), rows.end(), [id](const XmlRecord& r) { return r.number("CID") == id; });
}

} // namespace

void CafeState::seedCafeDirectory(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    if (const auto file = files(kDirectoryKey))
        c.content.knownCafes = readElements(fillPlaceholders(*file, context), "FI");
}

// cafe, text: the known cafes other than the sender whose name holds the text.
std::string CafeState::searchFriend(Cafe& c, const Args& a, std::int64_t now)
{
    const std::string& wanted = a.text[1];
    std::string body = "<Friend>";
    for (const XmlRecord& r : c.content.knownCafes) {
        if (r.number("CID") == c.id || wanted.empty())
            continue;
        if (fromBase64(r.text("FN")).find(wanted) != std::string::npos)
            body += writeElement("FI", r);
    }
    return reply(kOk, now, body + "</Friend>");
}

// cafe, social id: the known cafe of that id becomes a friend and is named in SNS; an id no
// cafe holds is kept for later and names none.
std::string CafeState::createSnsFriend(Cafe& c, const Args& a, std::int64_t now)
{
    const std::string& id = a.text[1];
    if (id.empty() || id == kNoSocialId)
        return reply(kAlreadyAsked, now);
    for (const XmlRecord& r : c.content.knownCafes) {
        if (r.text("FB") != id || r.number("CID") == c.id)
            continue;
        if (!holdsCafe(c.content.friends, r.number("CID")))
            c.content.friends.push_back(r);
        XmlRecord sns;
        sns.set("CID", r.number("CID"));
        return reply(kOk, now, writeElement("SNS", sns));
    }
    return reply(kOk, now);
}

} // namespace testserver
