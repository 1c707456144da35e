#pragma once
// The gift records of the mailbox and the rules that need no window: which tab a reward kind
// lands in, reading the gift list answer into the four tabs, the time-left and store countdown
// texts. The mailbox owns the tabs by value; rows and the take-all batch name gifts by their
// server index (IDX), never by address, as every list answer replaces the records.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum ePRESENT_TAP : int {
    PRESENT_TAP_ITEM = 0,    // objects, pets, NPC cards, avatar looks
    PRESENT_TAP_MONEY = 1,   // currencies, pet cards, mileage
    PRESENT_TAP_STAMP = 2,   // stamps and coupons
    PRESENT_TAP_GACHA = 3,   // event gacha and mystery-store coupons
};

struct MailItemInfo {
    std::string senderName;     // SNID, decoded
    std::string senderPicture;  // SU
    std::string message;        // MM decoded, else the reason code's text
    int32_t giftIndex = 0;      // IDX
    int32_t senderId = 0;       // SID; 1 is the game itself
    int32_t count = 0;          // CT
    int32_t kind = 0;           // CL
    uint8_t reason = 0;         // RT
    int32_t type = 0;           // T
    int32_t subtype = 0;        // ST
    int32_t frame = 0;          // F
    bool taken = false;         // NC non-zero
    // Parts 20 to 26 in order, with their looks.
    std::array<std::pair<int32_t, int32_t>, 7> looks{{{20, 4}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {25, 2}, {26, 2}}};
    int32_t remaining = 0;      // seconds left, never below 0
};

namespace mailbox {

using Tab = std::vector<MailItemInfo>;
using Tabs = std::array<Tab, 4>;

// A gift this old or older is gone; a younger one has kLife - age seconds left.
constexpr int64_t kMaxAge = 2678400;
constexpr int64_t kLife = 2592000;

ePRESENT_TAP tabOfKind(int kind);
// Take-all is offered on the currency and stamp tabs only.
inline bool takesAll(int tab) { return tab == PRESENT_TAP_MONEY || tab == PRESENT_TAP_STAMP; }
bool isCoupon(int kind);
bool isBillboard(int kind);
// NPC cards are kinds 12 and above, apart from billboards, coupons and avatar looks.
bool isNpcCard(int kind);
constexpr int kAvatarLook = 400;

// The text id shown for an empty message by reason code.
int defaultMessageText(int reason);

struct ListRead {
    Tabs tabs;
    bool read = false;                // RSLT and InvenMgr were there
    std::optional<int64_t> oldestAge; // the largest age kept
};
// Texts are asked through `textOf`; `draw` picks one of the five "FR" replacements (0 to 4).
ListRead readGiftList(const char* xml, const std::function<std::string(int)>& textOf, const std::function<int()>& draw);
// Sorts longest remaining first by the swap-into-place rule the server lists expect.
void sortByRemaining(Tab& tab);
// First opening: the fullest tab, ties to the lower.
int fullestTab(const std::array<std::size_t, 4>& sizes);
int untaken(const Tab& tab);

// A text with up to two numbers.
struct TimeText {
    int text = 0;
    int first = 0;
    int second = 0;
    int values = 2;
};
// A gift row's time left; Persian takes the two numbers the other way round.
TimeText giftTimeLeft(int64_t seconds, bool persian);
// The stamp store's countdown to its next renewal.
TimeText storeCountdown(int64_t seconds);
// A time text formed, through the format check; empty when the text does not fit.
std::string formTime(const std::string& format, const TimeText& t);

} // namespace mailbox
