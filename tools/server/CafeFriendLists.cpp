// The friend lists of a cafe: its friends (friend/get_friends) and the friend requests it sent
// and received (friend/get_followers with 0 or 1), held so that a test's state shows in them.
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr std::int64_t kSent = 0;
constexpr std::int64_t kReceived = 1;
constexpr const char* kLoginFriendsKey = "friend/get_friends_for_login";
constexpr const char* kFollowersKey = "friend/get_followers";

std::string rows(const std::vector<XmlRecord>& list)
{
    std::string body = "<Friend>";
    for (const XmlRecord& r : list)
        body += writeElement("FI", r);
    return body + "</Friend>";
}

} // namespace

void CafeState::seedFriendLists(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    CafeSnapshot& s = c.content;
    if (const auto file = files(kLoginFriendsKey)) {
        const std::string text = fillPlaceholders(*file, context);
        for (const XmlRecord& r : readElements(text, "FF"))
            s.friendCounter = r;
        s.friends = readElements(text, "FI");
    }
    if (const auto file = files(kFollowersKey)) {
        s.requestsSent = readElements(fillPlaceholders(*file, context), "FI");
        s.requestsReceived = s.requestsSent;
    }
}

std::string CafeState::friendList(Cafe& c, const Args&, std::int64_t now)
{
    const std::string counter = c.content.friendCounter.attributes.empty() ? std::string() : writeElement("FF", c.content.friendCounter);
    return reply(kOk, now, counter + rows(c.content.friends));
}

// cafe, flag: 0 the requests the cafe sent, 1 the ones it received.
std::string CafeState::followerList(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] == kSent)
        return reply(kOk, now, rows(c.content.requestsSent));
    if (a[1] == kReceived)
        return reply(kOk, now, rows(c.content.requestsReceived));
    return reply(kRefused, now);
}

} // namespace testserver
