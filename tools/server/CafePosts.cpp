// The guest book of each cafe (post/get_posts, create_post, delete_post, notice_post and the
// login's PT2) and the board and trading forum every cafe shares (board/get_board_list,
// get_bs_board_list, create_board, create_bs_board, delete_board, delete_bs_board).
#include <algorithm>
#include <ctime>
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kLastPage = 0;
constexpr int kRefused = -1;
constexpr const char* kGuestBookKey = "post/get_posts";
// Posts a board page carries.
constexpr std::size_t kPageSize = 10;

// The time is given in UTC to the minute, so a now of 0 yields "1970-01-01 00:00". Posts made
// within the same minute share a text; their order comes from their place in the list, not from
// this field.
std::string createdAt(std::int64_t now)
{
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &utc);
    return buf;
}

// Writes the posts in held order inside Posts and the notice after it as a sibling PN. NC is "1"
// only when an owner's read meets the unread flag, so a visitor sees "0". The snapshot is const
// here: clearing the flag is left to the caller.
std::string bookBody(const CafeSnapshot& s, bool ownRead)
{
    std::string body = std::string("<Posts NC=\"") + (ownRead && s.guestUnread ? "1" : "0") + "\">";
    for (const XmlRecord& p : s.guestPosts)
        body += writeElement("PI", p);
    body += "</Posts>";
    if (!s.guestNotice.empty()) {
        XmlRecord notice;
        notice.set("TX", s.guestNotice);
        body += writeElement("PN", notice);
    }
    return body;
}

} // namespace

// Without a file the snapshot stays as it is; with one, the held posts are replaced, not added to.
// The unread flag and the notice change only if the text has a Posts or PN element, and the last
// such element wins.
void CafeState::seedGuestBook(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    const auto file = files(kGuestBookKey);
    if (!file)
        return;
    const std::string text = fillPlaceholders(*file, context);
    CafeSnapshot& s = c.content;
    s.guestPosts = readElements(text, "PI");
    for (const XmlRecord& r : readElements(text, "Posts"))
        s.guestUnread = r.number("NC") == 1;
    for (const XmlRecord& r : readElements(text, "PN"))
        s.guestNotice = r.text("TX");
}

// Guest books and both boards draw from one counter, so an id is unique across all of them. With a
// counter at 9, a guest post 7 and a board post 12, the next id is 13. The counter only rises
// here, so deleting the newest post does not free its id. No lock is taken here, although m_cafes
// and m_boards are walked.
std::int64_t CafeState::nextPostId()
{
    // Held posts (a test's state, a seed) keep their ids: new ones come after all of them.
    for (const auto& [id, cafe] : m_cafes)
        for (const XmlRecord& p : cafe->content.guestPosts)
            m_lastPostId = std::max(m_lastPostId, p.number("ID"));
    for (const auto& list : m_boards)
        for (const XmlRecord& p : list)
            m_lastPostId = std::max(m_lastPostId, p.number("IDX"));
    return ++m_lastPostId;
}

// cafe, 1 for the owner's read (which clears the new-post flag) or 0.
std::string CafeState::guestBook(Cafe& c, const Args& a, std::int64_t now)
{
    const bool own = a[1] == 1;
    std::string body = bookBody(c.content, own);
    // Cleared only after the body is built, so this read still reports the new posts and the next
    // one does not.
    if (own)
        c.content.guestUnread = false;
    return reply(kOk, now, body);
}

// Reports the unread flag as an owner's read does but leaves it set, so the owner's later
// guestBook call still shows it.
std::string CafeState::guestBookAtLogin(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, "<PT2>" + bookBody(c.content, true) + "</PT2>");
}

// book owner, writer, text, secret (0 or 1).
std::string CafeState::createPost(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] <= 0 || (a[3] != 0 && a[3] != 1) || a.text[2].empty())
        return reply(kRefused, now);
    XmlRecord post;
    post.set("ID", nextPostId());
    post.set("SCID", a[1]);
    // The writer's name is found only while that cafe is in m_cafes and its player record has one;
    // otherwise the post is kept without SNM.
    const auto writer = m_cafes.find(a[1]);
    if (writer != m_cafes.end() && writer->second->content.player.has("NM"))
        post.set("SNM", writer->second->content.player.text("NM"));
    post.set("TX", base64(a.text[2]));
    post.set("CT", createdAt(now));
    post.set("SE", a[3]);
    c.content.guestPosts.insert(c.content.guestPosts.begin(), std::move(post));
    // Owners writing in their own book do not raise the flag.
    if (a[1] != c.id)
        c.content.guestUnread = true;
    return reply(kOk, now);
}

// owner, post id (0 clears): the post's text becomes the book's notice.
std::string CafeState::noticePost(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] == 0) {
        c.content.guestNotice.clear();
        return reply(kOk, now);
    }
    // Only a post the owner wrote can become the notice. Its text is copied as stored, so the
    // notice outlives the deletion of that post.
    for (const XmlRecord& p : c.content.guestPosts)
        if (p.number("ID") == a[1] && p.number("SCID") == c.id) {
            c.content.guestNotice = p.text("TX");
            return reply(kOk, now);
        }
    return reply(kRefused, now);
}

// The posts after the one with the last id (0: from the newest); Result 0 once the page reaches
// the end of the list, or when the last id is not listed.
std::string CafeState::page(std::vector<XmlRecord>& list, const Args& a, std::int64_t now)
{
    std::size_t from = 0;
    if (a[1] != 0) {
        // Starting at the end makes an unlisted id give an empty last page. With 23 posts, a last
        // id at position 9 gives positions 10 to 19 and Result 1; one at position 19 gives the
        // last three and Result 0.
        from = list.size();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].number("IDX") == a[1])
                from = i + 1;
    }
    std::string body;
    const std::size_t to = std::min(list.size(), from + kPageSize);
    for (std::size_t i = from; i < to; ++i)
        body += writeElement("BI", list[i]);
    return reply(to >= list.size() ? kLastPage : kOk, now, body.empty() ? " " : body);
}

// Index 0 is the board and 1 the trading forum; the create and delete commands rely on the same
// order.
std::string CafeState::boardPage(Cafe&, const Args& a, std::int64_t now) { return page(m_boards[0], a, now); }
std::string CafeState::tradePage(Cafe&, const Args& a, std::int64_t now) { return page(m_boards[1], a, now); }

// writer, text.
std::string CafeState::addBoardPost(std::vector<XmlRecord>& list, Cafe& c, const Args& a, std::int64_t now)
{
    if (a.text[1].empty())
        return reply(kRefused, now);
    XmlRecord post;
    post.set("IDX", nextPostId());
    post.set("CID", c.id);
    if (c.content.player.has("NM"))
        post.set("NM", c.content.player.text("NM"));
    post.set("TX", base64(a.text[1]));
    post.set("CT", createdAt(now));
    // New posts go to the front, which is what lets page treat position 0 as the newest.
    list.insert(list.begin(), std::move(post));
    return reply(kOk, now);
}

std::string CafeState::createBoardPost(Cafe& c, const Args& a, std::int64_t now)
{
    return addBoardPost(m_boards[0], c, a, now);
}
std::string CafeState::createTradePost(Cafe& c, const Args& a, std::int64_t now)
{
    return addBoardPost(m_boards[1], c, a, now);
}

// An empty optional means the key is not one of the three delete commands; a malformed request for
// one of them is refused instead. The lock is taken here because the search runs over shared
// lists, not one given cafe.
std::optional<std::string> CafeState::deleteBoardPost(const std::string& key, const std::vector<std::string>& pFields,
                                                      std::int64_t now)
{
    if (key == "post/delete_post") {
        // writer, post id: the post of that writer leaves whichever book holds it.
        const auto writer = pFields.size() == 2 ? parseInteger(pFields[0]) : std::nullopt;
        // The id is parsed only if the writer was, so a held id also guarantees that the writer
        // can be dereferenced in the loop below. A missing id skips the loop and ends in the
        // refusal.
        const auto id = writer ? parseInteger(pFields[1]) : std::nullopt;
        std::lock_guard lock(m_mutex);
        for (auto& [cafeId, cafe] : m_cafes) {
            auto& posts = cafe->content.guestPosts;
            for (auto it = posts.begin(); id && it != posts.end(); ++it)
                if (it->number("ID") == *id && it->number("SCID") == *writer) {
                    // Erasing invalidates the iterator, so the function returns at once.
                    posts.erase(it);
                    return reply(kOk, now);
                }
        }
        return reply(kRefused, now);
    }
    const int which = key == "board/delete_board" ? 0 : key == "board/delete_bs_board" ? 1 : -1;
    if (which < 0)
        return std::nullopt;
    const auto id = pFields.size() == 1 ? parseInteger(pFields[0]) : std::nullopt;
    std::lock_guard lock(m_mutex);
    auto& list = m_boards[static_cast<std::size_t>(which)];
    for (auto it = list.begin(); id && it != list.end(); ++it)
        if (it->number("IDX") == *id) {
            list.erase(it);
            return reply(kOk, now);
        }
    return reply(kRefused, now);
}

} // namespace testserver
