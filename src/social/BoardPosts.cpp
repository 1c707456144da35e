/*
 * Turns answer nodes into post and notice records and keeps no state between calls: the lists and
 * the Paging flags belong to the caller. Both kinds of post go through readPost, which hands the
 * look list to applyLooks; readGuestBook builds a fresh result, while appendPage adds to the list
 * it is given. wantsPage is asked before a request, and its fresh flag matters to the caller
 * because appendPage never clears the list. Reading an attribute removes it from its node, so a
 * node gives its values only once.
 */
#include "social/BoardPosts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/XmlAttr.h"
#include "player/UserData.h"

namespace board {

namespace {

constexpr int kFirstLookKind = 19;
constexpr int kLookStep = 1000;
// A page that brings a list past this many entries is its last.
constexpr std::size_t kMostListed = 100;
constexpr int64_t kNewNoticeSeconds = 259200;

std::string decoded(AnswerDocument::Node* n, const char* name)
{
    // A missing and an empty attribute both give an empty string.
    const char* v = first_attributeChar(n, name);
    return v && *v ? userdata_xml::base64Decode(v) : std::string();
}

} // namespace

void applyLooks(std::string_view list, tagBOARDMESSAGE& post)
{
    std::size_t at = 0;
    // "<=" with the cut limited to the list's size lets the last item, which has no "^" after it,
    // be read; `at` then becomes size + 1 and ends the loop.
    while (at <= list.size()) {
        const std::size_t cut = std::min(list.find('^', at), list.size());
        const std::string item(list.substr(at, cut - at));
        at = cut + 1;
        if (item.empty())
            continue;
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 10);
        // An item with no leading number, or a negative one, is skipped and the rest of the list
        // still applies.
        if (end == item.c_str() || v < 0)
            continue;
        // For "1004", 1004 / 1000 + 19 is kind 20 and 1004 % 1000 is look 4, so the first slot
        // gets look 4.
        const long kind = v / kLookStep + kFirstLookKind;
        for (std::size_t i = 0; i < post.kinds.size(); ++i)
            if (post.kinds[i] == kind)
                post.looks[i] = static_cast<int>(v % kLookStep);
    }
}

tagBOARDMESSAGE readPost(AnswerDocument::Node* n, bool guestBook)
{
    tagBOARDMESSAGE p;
    p.id = attributeAs<uint32_t>(n, guestBook ? "ID" : "IDX");
    p.writer = attributeAs<uint32_t>(n, guestBook ? "SCID" : "CID");
    // Without an AI attribute the post keeps the default looks; with one, only the slots it names
    // change.
    if (const char* ai = first_attributeChar(n, "AI"))
        applyLooks(ai, p);
    // Read once: a read takes the attribute off the element.
    if (const char* name = first_attributeChar(n, guestBook ? "SNM" : "NM"))
        p.name = *name ? userdata_xml::base64Decode(name) : std::string();
    p.text = decoded(n, "TX");
    if (const char* ct = first_attributeChar(n, "CT"))
        p.created = ct;
    p.secret = guestBook && attributeAs<int64_t>(n, "SE") != 0;
    return p;
}

GuestBookRead readGuestBook(AnswerDocument::Node* parent, bool friendCafe, uint32_t player)
{
    GuestBookRead out;
    if (!parent)
        return out;
    if (AnswerDocument::Node* posts = parent->first_node("Posts")) {
        out.newPosts = attributeAs<int64_t>(posts, "NC") == 1;
        for (AnswerDocument::Node* n = posts->first_node("PI"); n; n = n->next_sibling("PI")) {
            tagBOARDMESSAGE p = readPost(n, true);
            // A dropped post never reaches the result, so the row count made from it leaves no
            // gap.
            if (friendCafe && p.secret && p.writer != player)
                continue;
            out.posts.push_back(std::move(p));
        }
    }
    if (AnswerDocument::Node* pn = parent->first_node("PN"))
        out.notice = decoded(pn, "TX");
    return out;
}

std::size_t guestRowCount(std::size_t posts, const std::string& notice)
{
    return posts + (notice.empty() ? 0 : 1);
}

int languageId(std::string_view name)
{
    struct Entry {
        std::string_view name;
        int id;
    };
    static constexpr Entry kIds[] = {{"Language_ko", 6}, {"Language_en", 1}, {"Language_zh", 5}, {"Language_tw", 3},
                                     {"Language_vi", 4}, {"Language_in", 2}, {"Language_ja", 7}};
    for (const Entry& e : kIds)
        if (e.name == name)
            return e.id;
    // An unknown name falls back to the id of "Language_en".
    return 1;
}

bool wantsPage(Paging& paging, uint32_t lastId, std::size_t listSize)
{
    if (lastId == 0) {
        paging.fresh = true;
        paging.end = false;
        return true;
    }
    paging.fresh = false;
    // Once set, `end` refuses each later page until a request for the first page clears it.
    if (paging.end)
        return false;
    // A list of 100 entries still asks for a page; one of 101 sets `end`.
    if (listSize > kMostListed) {
        paging.end = true;
        return false;
    }
    return true;
}

std::size_t appendPage(AnswerDocument::Node* root, std::vector<tagBOARDMESSAGE>& list)
{
    std::size_t added = 0;
    if (!root)
        return added;
    for (AnswerDocument::Node* n = root->first_node("BI"); n; n = n->next_sibling("BI")) {
        tagBOARDMESSAGE p = readPost(n, false);
        // Posts of this same page are already in the list by now, so an id repeated within one
        // answer is dropped too.
        const bool held = std::any_of(list.begin(), list.end(), [&](const tagBOARDMESSAGE& q) { return q.id == p.id; });
        if (held)
            continue;
        list.push_back(std::move(p));
        ++added;
    }
    return added;
}

bool isNewNotice(int64_t now, int64_t registered)
{
    // The limit is 3 * 86400 seconds: an age of 259199 is new, 259200 is not, and a notice 60
    // seconds ahead gives -60 and is new.
    return now - registered < kNewNoticeSeconds;
}

bool readNotices(AnswerDocument::Node* root, std::vector<tagNOTICEINFO>& list)
{
    bool fresh = false;
    // A filled list stays as it is and the answer is false, so a caller that wants a reload must
    // empty it first.
    if (!root || !list.empty())
        return fresh;
    // The answer's own timestamp serves as the present, so the device's clock does not decide what
    // is new.
    const int64_t now = attributeAs<int64_t>(root, "timestamp");
    for (AnswerDocument::Node* n = root->first_node("NT"); n; n = n->next_sibling("NT")) {
        tagNOTICEINFO notice;
        notice.category = attributeAs<int>(n, "C");
        notice.registered = attributeAs<int64_t>(n, "R");
        if (const char* t = first_attributeChar(n, "T"))
            notice.title = t;
        if (const char* l = first_attributeChar(n, "L"))
            notice.link = l;
        fresh = fresh || isNewNotice(now, notice.registered);
        list.push_back(std::move(notice));
    }
    // A stable sort keeps notices with equal times in the order the server sent them.
    std::stable_sort(list.begin(), list.end(),
                     [](const tagNOTICEINFO& a, const tagNOTICEINFO& b) { return a.registered > b.registered; });
    return fresh;
}

std::optional<Colour> titleColour(int category)
{
    switch (category) {
    case 1: return Colour{255, 255, 255};
    case 2: return Colour{160, 240, 75};
    case 3: return Colour{247, 204, 101};
    default: return std::nullopt;
    }
}

std::string noticeDate(int64_t registered)
{
    const std::time_t t = static_cast<std::time_t>(registered);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return std::string();
    char buf[32];
    // tm_year counts from 1900 and tm_mon from 0; nothing is padded, so 5 March 2024 reads
    // "2024-3-5".
    std::snprintf(buf, sizeof buf, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buf;
}

bool openableLink(std::string_view link)
{
    auto startsWith = [&](std::string_view scheme) {
        if (link.size() <= scheme.size())
            return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace board
