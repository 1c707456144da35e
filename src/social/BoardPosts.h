#pragma once
// The records of the board window: posts of the guest book, the board and the trading forum, the
// operator's notices, and the rules that read, page and show them apart from any window.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/AnswerDocument.h"

// One post of any of the three post lists.
struct tagBOARDMESSAGE {
    uint32_t id = 0;       // guest book ID, board IDX
    uint32_t writer = 0;   // writer cafe id: guest book SCID, board CID
    std::array<int, 7> kinds{20, 21, 22, 23, 24, 25, 26};
    std::array<int, 7> looks{4, 2, 2, 2, 2, 2, 2};
    std::string name = "No_Name";
    std::string text;
    std::string created;   // shown as received
    bool secret = false;
};

// One operator notice.
struct tagNOTICEINFO {
    int category = 0;      // 1, 2 or 3 pick the title colour
    int64_t registered = 0;
    std::string title;
    std::string link;
};

namespace board {

// Each number v of the "^" list sets the look of kind v / 1000 + 19 to v % 1000; kinds that match
// no slot are ignored.
void applyLooks(std::string_view list, tagBOARDMESSAGE& post);

// A PI (guest book) or BI (board) element.
tagBOARDMESSAGE readPost(AnswerDocument::Node* element, bool guestBook);

struct GuestBookRead {
    std::vector<tagBOARDMESSAGE> posts;
    std::string notice;                // PN's TX; empty: no notice
    std::optional<bool> newPosts;      // Posts' NC is 1; none without a Posts node
};
// The Posts and PN nodes under `parent` (RSLT of post/get_posts, PT2 of the login read). On a
// friend's cafe a secret post is listed only when the player wrote it.
GuestBookRead readGuestBook(AnswerDocument::Node* parent, bool friendCafe, uint32_t player);

// Rows of the guest-book list: the posts and, under a notice, one empty row at the end.
std::size_t guestRowCount(std::size_t posts, const std::string& notice);

// The language id the list requests carry.
int languageId(std::string_view languageName);

// The paging flags of the board and trading-forum lists.
struct Paging {
    bool fresh = false;  // the next answer replaces the list
    bool end = false;    // no further page is asked for
};
// Whether the page after `lastId` (0: the first page) is asked for, setting the flags on the way.
bool wantsPage(Paging& paging, uint32_t lastId, std::size_t listSize);
// The BI children of RSLT appended to `list`, skipping ids it holds; how many came in.
std::size_t appendPage(AnswerDocument::Node* root, std::vector<tagBOARDMESSAGE>& list);

// A notice posted less than three days before `now` is new (signed: a notice ahead of the clock
// is new, not ancient).
bool isNewNotice(int64_t now, int64_t registered);
// The NT children of RSLT into an empty list, newest first; true when one of them is new.
bool readNotices(AnswerDocument::Node* root, std::vector<tagNOTICEINFO>& list);

struct Colour {
    uint8_t r, g, b;
    bool operator==(const Colour&) const = default;
};
// The title colour of a notice category; none keeps the layout's colour.
std::optional<Colour> titleColour(int category);
// The registration time as a local date "year-month-day".
std::string noticeDate(int64_t registered);
// Links from the server open only as web addresses.
bool openableLink(std::string_view link);

} // namespace board
