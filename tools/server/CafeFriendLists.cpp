// The friend lists of a cafe: its friends (friend/get_friends) and the friend requests it sent
// and received (friend/get_followers with 0 or 1), held so that a test's state shows in them.
#include <string>
#include <vector>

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
// The friend request's refusals as the client reads them.
constexpr int kAlreadyAsked = -1;
// The same number as kNotAsked below, so a -2 has a meaning only together with the command it
// answers: requestFriend or acceptFriend.
constexpr int kAskedCafeFull = -2;
constexpr int kListFull = -3;
// An accept or refusal of a request that is not waiting.
constexpr int kNotAsked = -2;
// Tested with >= before a row is added: a list of 98 may grow to 99, a list of 99 takes no more.
constexpr std::size_t kMaxFriends = 99;

// Removes every row with this CID, duplicates included, and tells by the change in size whether
// there was one.
bool drop(std::vector<XmlRecord>& list, std::int64_t cafeId)
{
    const auto before = list.size();
    std::erase_if(list, [cafeId](const XmlRecord& r) { return r.number("CID") == cafeId; });
    return list.size() != before;
}

bool holds(const std::vector<XmlRecord>& list, std::int64_t cafeId)
{
    for (const XmlRecord& r : list)
        if (r.number("CID") == cafeId)
            return true;
    return false;
}

// The FI row another cafe's lists show of this one.
XmlRecord rowOf(std::int64_t cafeId, const XmlRecord& player, std::int64_t now)
{
    XmlRecord r;
    r.set("CID", cafeId);
    r.set("CL", player.number("CL"));
    r.set("FT", now);
    return r;
}

// An empty list still gives the enclosing Friend element, with no FI rows in it.
std::string rows(const std::vector<XmlRecord>& list)
{
    std::string body = "<Friend>";
    for (const XmlRecord& r : list)
        body += writeElement("FI", r);
    return body + "</Friend>";
}

} // namespace

// A file that is absent leaves its part of the snapshot as it was. Of several FF elements the last
// one stays.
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
        // One file seeds both directions, so at the start followerList gives the same rows for
        // flag 0 and flag 1.
        s.requestsReceived = s.requestsSent;
    }
}

std::string CafeState::friendList(Cafe& c, const Args&, std::int64_t now)
{
    // Without a seeded FF record the element is left out altogether, not written empty.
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

// The row `viewer` shows of cafe `id`: its directory row (name and looks) when the viewer's
// search knows it, else the bare row of its player record.
XmlRecord CafeState::friendRowFor(const Cafe& viewer, const Cafe& other, std::int64_t now)
{
    for (const XmlRecord& r : viewer.content.knownCafes)
        if (r.number("CID") == other.id)
            return r;
    return rowOf(other.id, other.content.player, now);
}

// Runs on the asked cafe, with the asking one in m_sender. One request is written to both cafes,
// as sent on one side and received on the other.
std::string CafeState::requestFriend(Cafe& asked, const Args&, std::int64_t now)
{
    if (!m_sender || m_sender == &asked)
        return reply(kRefused, now);
    Cafe& asker = *m_sender;
    // A request waiting from the other side counts too: if B has asked A, A's own request to B
    // gets -1, and A has to answer B's through acceptFriend.
    if (holds(asker.content.friends, asked.id) || holds(asker.content.requestsSent, asked.id) ||
        holds(asker.content.requestsReceived, asked.id))
        return reply(kAlreadyAsked, now);
    // The asker's own limit is tested first, so when both lists are full the answer is -3, not -2.
    if (asker.content.friends.size() >= kMaxFriends)
        return reply(kListFull, now);
    if (asked.content.friends.size() >= kMaxFriends)
        return reply(kAskedCafeFull, now);
    asker.content.requestsSent.push_back(friendRowFor(asker, asked, now));
    asked.content.requestsReceived.push_back(friendRowFor(asked, asker, now));
    return reply(kOk, now);
}

// The mirror of requestFriend: m_sender is the cafe that received the request, the parameter the
// one that sent it. A third argument of 0 accepts, any other value only removes the request.
std::string CafeState::acceptFriend(Cafe& asker, const Args& a, std::int64_t now)
{
    if (!m_sender)
        return reply(kRefused, now);
    Cafe& own = *m_sender;
    // The result is kept because the removal itself proves that a request was waiting; a repeated
    // accept finds no row and gets -2.
    const bool asked = drop(own.content.requestsReceived, asker.id);
    drop(asker.content.requestsSent, own.id);
    if (!asked)
        return reply(kNotAsked, now);
    if (a[2] == 0) {
        // Tested again here because either list may have grown since the request was sent. Both
        // need room, as each side gains a row.
        if (own.content.friends.size() >= kMaxFriends || asker.content.friends.size() >= kMaxFriends)
            return reply(kListFull, now);
        XmlRecord mine = rowOf(asker.id, asker.content.player, now);
        // Replaces the time rowOf put in FT; for a friend the time goes in CT.
        mine.set("FT", std::int64_t{1});
        mine.set("CT", now);
        own.content.friends.push_back(mine);
        XmlRecord theirs = rowOf(own.id, own.content.player, now);
        theirs.set("FT", std::int64_t{1});
        theirs.set("CT", now);
        asker.content.friends.push_back(theirs);
    }
    return reply(kOk, now);
}

std::string CafeState::deleteFriend(Cafe& other, const Args&, std::int64_t now)
{
    if (!m_sender)
        return reply(kRefused, now);
    Cafe& own = *m_sender;
    bool gone = false;
    // drop stands left of the || so that it runs for each list; with gone first, a hit in friends
    // would skip the two request lists.
    for (auto* list : {&own.content.friends, &own.content.requestsSent, &own.content.requestsReceived})
        gone = drop(*list, other.id) || gone;
    // The other side is cleared as well, but the answer depends only on what the sender's lists
    // held.
    for (auto* list : {&other.content.friends, &other.content.requestsSent, &other.content.requestsReceived})
        drop(*list, own.id);
    return reply(gone ? kOk : kRefused, now);
}

std::string CafeState::setBestFriend(Cafe& c, const Args& a, std::int64_t now)
{
    // BF is a field of the player record, so the answer carries the user node and no friend rows.
    c.content.player.set("BF", a[1]);
    return reply(kOk, now, userNode(c.content.player));
}

} // namespace testserver
