/*
 * Turns the gift-list answer into four tabs of gifts and the remaining seconds into display text.
 * readGiftList drops gifts that are too old, picks each one's message and tab, and sorts the tabs
 * at the end. The text lookup and the random draw are passed in by the caller. The two time
 * functions only choose a text number and its values, which formTime then puts into the format.
 */
#include "social/MailboxGifts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "data/FormatCheck.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "player/UserData.h"

namespace mailbox {

namespace {

constexpr int kTextQuoted = 1606;  // "%s": a message of reason 57
constexpr int kReasonQuoted = 57;
constexpr int kTextFriendFirst = 151; // five greetings replace "FR"
constexpr const char* kFriendMark = "FR";
constexpr std::size_t kTextCapacity = 512;
constexpr int kFirstPart = 20;
constexpr int kPartOffset = 19;

struct Reason {
    int code;
    int text;
};
// Reason 57 has no row: its message is quoted through kTextQuoted, and when it comes without one
// it gets kTextOtherReason like any unlisted code.
constexpr Reason kReasonTexts[] = {
    {3, 643},   {7, 586},   {12, 648},  {14, 686},  {20, 654},  {21, 784},  {28, 782},  {29, 783},
    {31, 655},  {32, 656},  {33, 653},  {34, 653},  {41, 659},  {42, 659},  {43, 659},  {47, 659},
    {44, 796},  {45, 791},  {46, 791},  {48, 790},  {50, 1600}, {51, 1601}, {52, 1602}, {54, 1603},
    {55, 1604}, {56, 1605}, {58, 1607}, {59, 1608}, {60, 1608}, {61, 1609}, {62, 1610}, {63, 1611},
    {64, 1612}, {65, 1613}, {66, 1614}, {67, 3741},
};
constexpr int kTextOtherReason = 642;

// A missing and an empty attribute both give an empty string, which readGiftList takes as no
// message.
std::string decoded(AnswerDocument::Node* n, const char* name)
{
    const char* v = first_attributeChar(n, name);
    return v && *v ? userdata_xml::base64Decode(v) : std::string();
}

// "^"-separated numbers v: part v / 1000 + 19 takes look v % 1000 when it is one of the seven.
void applyLooks(const char* list, MailItemInfo& gift)
{
    if (!list)
        return;
    const std::string text(list);
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('^', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(from, end - from);
        // Moved on before the checks below, since their continue would otherwise repeat the same
        // item for ever.
        from = end + 1;
        char* stop = nullptr;
        const long v = std::strtol(item.c_str(), &stop, 10);
        // The empty test is needed because strtol on an empty string also stops at the terminator
        // and would pass as 0. Items with trailing characters, such as 12x, are skipped whole.
        if (item.empty() || *stop != '\0' || v < 0)
            continue;
        // 3012 gives part 22, so index 2 takes look 12. A value below 1000 gives part 19 and is
        // dropped.
        const long part = v / 1000 + kPartOffset;
        if (part < kFirstPart || part >= kFirstPart + static_cast<long>(gift.looks.size()))
            continue;
        gift.looks[static_cast<std::size_t>(part - kFirstPart)].second = static_cast<int32_t>(v % 1000);
    }
}

} // namespace

bool isCoupon(int kind) { return kind >= 300 && kind <= 399; }
bool isBillboard(int kind) { return kind >= 201 && kind <= 208; }
// What remains is 12 to 200, 209 to 299 and 400 upwards, less kAvatarLook.
bool isNpcCard(int kind) { return kind >= 12 && !isBillboard(kind) && !isCoupon(kind) && kind != kAvatarLook; }

ePRESENT_TAP tabOfKind(int kind)
{
    switch (kind) {
    case 1: case 2: case 4: case 8: case 9: return PRESENT_TAP_MONEY;
    case 3: case 5: return PRESENT_TAP_STAMP;
    case 6: return PRESENT_TAP_GACHA;
    // Billboards, NPC cards and unknown kinds all land in the item tab.
    default: return isCoupon(kind) ? PRESENT_TAP_GACHA : PRESENT_TAP_ITEM;
    }
}

int defaultMessageText(int reason)
{
    for (const Reason& r : kReasonTexts)
        if (r.code == reason)
            return r.text;
    return kTextOtherReason;
}

// Longest remaining time first. Equal times may change places: with 2a, 2b, 3 the 3 swaps with 2a
// and leaves 3, 2b, 2a.
void sortByRemaining(Tab& tab)
{
    for (std::size_t p = 0; p < tab.size(); ++p)
        for (std::size_t q = p + 1; q < tab.size(); ++q)
            if (tab[q].remaining > tab[p].remaining)
                std::swap(tab[p], tab[q]);
}

// A tie goes to the lower tab, and four empty tabs give 0.
int fullestTab(const std::array<std::size_t, 4>& sizes)
{
    int best = 0;
    for (int t = 1; t < 4; ++t)
        if (sizes[static_cast<std::size_t>(t)] > sizes[static_cast<std::size_t>(best)])
            best = t;
    return best;
}

int untaken(const Tab& tab)
{
    int n = 0;
    for (const MailItemInfo& g : tab)
        n += g.taken ? 0 : 1;
    return n;
}

// The read flag stays false for null or unreadable text, another root element or no InvenMgr. An
// InvenMgr without gifts sets it, so an empty mailbox can be told from a failed answer.
ListRead readGiftList(const char* xml, const std::function<std::string(int)>& textOf, const std::function<int()>& draw)
{
    ListRead out;
    AnswerDocument doc;
    AnswerDocument::Node* root = xml && doc.parseFromFirstTag(xml) ? doc.top() : nullptr;
    if (!root || std::strcmp(root->name(), "RSLT") != 0)
        return out;
    // Ages are measured against the answer's own timestamp, so the device clock has no effect.
    const int64_t now = static_cast<int64_t>(first_attributeVal(root, "timestamp"));
    AnswerDocument::Node* inven = root->first_node("InvenMgr");
    if (!inven)
        return out;
    out.read = true;
    for (AnswerDocument::Node* n = inven->first_node("GiftInfo"); n; n = n->next_sibling("GiftInfo")) {
        // Signed: a creation stamp ahead of the answer's clock is a young gift, not an ancient one.
        const int64_t age = now - static_cast<int64_t>(first_attributeVal(n, "CTM"));
        if (age >= kMaxAge)
            continue;
        // Set after the age cut, so dropped gifts do not count, but gifts already taken do.
        if (!out.oldestAge || age > *out.oldestAge)
            out.oldestAge = age;
        MailItemInfo g;
        // Held between 0 and INT32_MAX. A stamp 100 seconds ahead gives age -100 and so kLife +
        // 100 seconds left.
        g.remaining = static_cast<int32_t>(kLife - age > 0 ? std::min<int64_t>(kLife - age, INT32_MAX) : 0);
        g.kind = attributeAs<int32_t>(n, "CL");
        g.type = attributeAs<int32_t>(n, "T");
        g.subtype = attributeAs<int32_t>(n, "ST");
        g.giftIndex = attributeAs<int32_t>(n, "IDX");
        g.senderId = attributeAs<int32_t>(n, "SID");
        g.frame = attributeAs<int32_t>(n, "F");
        if (const char* su = first_attributeChar(n, "SU"))
            g.senderPicture = su;
        g.senderName = decoded(n, "SNID");
        g.reason = attributeAs<uint8_t>(n, "RT");
        // A message of its own wins over the reason's default text. If the quoting format does not
        // pass its check, the plain message is shown.
        const std::string message = decoded(n, "MM");
        if (message.empty())
            g.message = textOf(defaultMessageText(g.reason));
        else if (g.reason == kReasonQuoted)
            g.message = formatChecked(textOf(kTextQuoted), kTextCapacity, "mail message", message.c_str()).value_or(message);
        else
            g.message = message;
        // Compared last, so it applies to whichever text was chosen above. The draw has to lie
        // between 0 and 4 to stay within texts 151 to 155.
        if (g.message == kFriendMark)
            g.message = textOf(kTextFriendFirst + draw());
        g.count = attributeAs<int32_t>(n, "CT");
        g.taken = attributeAs<int32_t>(n, "NC") != 0;
        applyLooks(first_attributeChar(n, "AI"), g);
        out.tabs[static_cast<std::size_t>(tabOfKind(g.kind))].push_back(std::move(g));
    }
    for (Tab& tab : out.tabs)
        sortByRemaining(tab);
    return out;
}

// Shows the two largest units: 90061 seconds is 1 day, 1 hour, 1 minute and 1 second, and gives
// text 3 with 1 and 1. Negative time counts as 0. Seconds alone return early, as there is no
// second value for the Persian order to swap.
TimeText giftTimeLeft(int64_t r, bool persian)
{
    if (r < 0)
        r = 0;
    const int d = static_cast<int>(r / 86400);
    const int h = static_cast<int>((r - 86400LL * d) / 3600);
    const int m = static_cast<int>((r - 86400LL * d - 3600LL * h) / 60);
    const int s = static_cast<int>(r % 60);
    TimeText t;
    if (d > 0)
        t = {3, d, h, 2};
    else if (h > 0)
        t = {4, h, m, 2};
    else if (m > 0)
        t = {5, m, s, 2};
    else
        return {6, s, 0, 1};
    if (persian)
        std::swap(t.first, t.second);
    return t;
}

// Days are folded into hours here, so 90061 seconds gives text 211 with 25 and 1.
TimeText storeCountdown(int64_t r)
{
    const int d = static_cast<int>(r / 86400);
    const int h = static_cast<int>((r - 86400LL * d) / 3600);
    const int m = static_cast<int>((r - 86400LL * d - 3600LL * h) / 60);
    const int s = static_cast<int>(r % 60);
    if (d > 0)
        return {211, 24 * d + h, m, 2};
    if (h > 0)
        return {211, h, m, 2};
    if (m > 0)
        return {212, m, s, 2};
    return {217, s, 0, 1};
}

std::string formTime(const std::string& format, const TimeText& t)
{
    constexpr std::size_t kCapacity = 64;
    // The number of arguments must match the format's placeholders, hence the two calls. A format
    // that fails the check gives an empty string.
    const std::optional<std::string> out = t.values == 1
                                               ? formatChecked(format, kCapacity, "time left", t.first)
                                               : formatChecked(format, kCapacity, "time left", t.first, t.second);
    return out.value_or(std::string());
}

} // namespace mailbox
