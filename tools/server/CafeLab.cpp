// The laboratory commands of CafeState: starting a buff with a coupon or with NPC cards. The
// buffs and coupons are one MysStore element, MS<k>_1 the end second of kind k and MS<k>_2 its
// coupons, read back through mystery_store/get_mystery_store_info_for_login.
#include <array>
#include <string>
#include <string_view>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kUnknownKind = -2;
constexpr int kNoCoupon = -3;
constexpr int kNoCards = -4;
constexpr int kRunning = -6;

constexpr const char* kStoreKey = "mystery_store/get_mystery_store_info_for_login";
constexpr const char* kElement = "MysStore";
constexpr const char* kEntriesElement = "MSD";
constexpr const char* kHistoryElement = "MysStoreHis";
constexpr int kSpeedyKind = 5;

// The running time of each kind 1 to 6, as data/LabData.csv has it (the client's table is
// enciphered, so the server keeps its own copy), and whether the kind can be started with cards.
struct LabKind {
    std::int64_t seconds;
    bool takesCards;
};
constexpr std::array<LabKind, 6> kKinds = {{
    {3600, true},
    {7200, true},
    {10800, true},
    {14400, true},
    {1800, true},
    {86400, false},
}};

const LabKind* labKind(std::int64_t kind)
{
    return kind >= 1 && kind <= static_cast<std::int64_t>(kKinds.size()) ? &kKinds[static_cast<std::size_t>(kind - 1)]
                                                                          : nullptr;
}

std::string endName(std::int64_t kind) { return "MS" + std::to_string(kind) + "_1"; }
std::string couponName(std::int64_t kind) { return "MS" + std::to_string(kind) + "_2"; }

// The started buff: its end second, and for the speedy-delivery kind the use time reset.
std::string started(XmlRecord& lab, std::int64_t kind, const LabKind& row, std::int64_t now)
{
    lab.set(endName(kind), now + row.seconds);
    const std::string body = kind == kSpeedyKind ? "<Lab UT=\"" + std::to_string(now) + "\" />" : std::string(" ");
    return reply(kOk, now, body);
}

// Replaces the answer's element `name` by the held record, or adds it at the end of RSLT.
void putElement(std::string& text, const std::string& name, const XmlRecord& record, std::int64_t now)
{
    const std::string element = writeElement(name, record);
    // "<MysStore" must not stop at "<MysStoreHis".
    std::size_t open = text.find("<" + name);
    while (open != std::string::npos && open + 1 + name.size() < text.size() &&
           std::string_view(" \t\r\n/>").find(text[open + 1 + name.size()]) == std::string_view::npos)
        open = text.find("<" + name, open + 1);
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find('>', open);
    if (close != std::string::npos) {
        // A self-closed element ends at its first '>'; a paired one at its closing tag.
        std::size_t end = close + 1;
        if (text[close - 1] != '/') {
            const std::string closing = "</" + name + ">";
            const std::size_t at = text.find(closing, close);
            end = at == std::string::npos ? end : at + closing.size();
        }
        text.replace(open, end - open, element);
        return;
    }
    const std::size_t root = text.rfind("</RSLT>");
    if (root == std::string::npos) {
        text = reply(kOk, now, element);
        return;
    }
    text.insert(root, element);
}

} // namespace

void CafeState::seedLab(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    c.labFile = files(kStoreKey);
    if (!c.labFile)
        return;
    const std::string text = fillPlaceholders(*c.labFile, context);
    const auto records = readElements(text, kElement);
    if (!records.empty())
        c.content.lab = records.front();
    if (const auto entries = readElements(text, kEntriesElement); !entries.empty())
        c.content.storeEntries = entries.front();
    if (const auto history = readElements(text, kHistoryElement); !history.empty())
        c.content.storeHistory = history.front();
}

std::string CafeState::resetLabBuffWithCoupon(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t kind = a[1];
    const LabKind* row = labKind(kind);
    if (!row)
        return reply(kUnknownKind, now);
    XmlRecord& lab = c.content.lab;
    if (lab.number(endName(kind)) > now)
        return reply(kRunning, now);
    const std::int64_t coupons = lab.number(couponName(kind));
    if (coupons < 1)
        return reply(kNoCoupon, now);
    lab.set(couponName(kind), coupons - 1);
    c.labChanged = true;
    return started(lab, kind, *row, now);
}

std::string CafeState::resetLabBuffWithCards(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t kind = a[1];
    const LabKind* row = labKind(kind);
    if (!row)
        return reply(kUnknownKind, now);
    XmlRecord& lab = c.content.lab;
    if (lab.number(endName(kind)) > now)
        return reply(kRunning, now);
    // The cards are counted by the mystery store, not here: only a kind without card needs is
    // refused for cards.
    if (!row->takesCards)
        return reply(kNoCards, now);
    c.labChanged = true;
    return started(lab, kind, *row, now);
}

std::string CafeState::mysteryStoreInfo(Cafe& c, const Args&, std::int64_t now)
{
    const AnswerContext context{now, {std::to_string(c.id)}};
    if (!c.labChanged && c.labFile)
        return fillPlaceholders(*c.labFile, context);
    // The rest of the file goes out as it stands, with the held elements in place of its own;
    // without the file (a test's own state) they are all the answer.
    std::string text = c.labFile ? fillPlaceholders(*c.labFile, context) : reply(kOk, now);
    putElement(text, kElement, c.content.lab, now);
    if (!c.content.storeEntries.attributes.empty())
        putElement(text, kEntriesElement, c.content.storeEntries, now);
    if (!c.content.storeHistory.attributes.empty())
        putElement(text, kHistoryElement, c.content.storeHistory, now);
    return text;
}

} // namespace testserver
