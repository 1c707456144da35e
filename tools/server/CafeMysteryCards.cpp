// The mystery store's card side, per cafe: an exchange entry of the store's MSD element bought
// with NPC cards and its price (buy_mystery_store_item_with_card), common cards given after a
// watched ad (buy_mystery_store_item_with_ad), and NPC cards traded up or down a kind
// (exchange_mystery_store_item). The server keeps only the common cards (MS<npc>_4) it sends;
// the client counts the rarer kinds, so their needs are taken on trust.
#include <string>
#include <vector>

#include "server/CafeState.h"
#include "server/CommandReply.h"
#include "server/XmlRecords.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// The entry is at its buy limit.
constexpr int kAtLimit = -10;
constexpr int kCannotPay = -100;

constexpr std::int64_t kFirstNpc = 1;
constexpr std::int64_t kLastNpc = 8;
constexpr std::int64_t kRarestKind = 1;
constexpr std::int64_t kCommonKind = 4;
// An up-trade takes five cards for one of the next rarer kind; a down-trade one card for three.
constexpr std::int64_t kUpCost = 5;
constexpr std::int64_t kUpGain = 1;
constexpr std::int64_t kDownGain = 3;
// An ad brings this many common cards of the first NPC it may bring.
constexpr std::int64_t kAdCards = 1;
constexpr std::int64_t kTradeDown = 0;
constexpr std::int64_t kTradeUp = 1;
constexpr int kMaterialKind = 2;
constexpr int kProductKind = 3;

// Fields of an MSD entry: dates, the good, four needs, limit, gold, cash, buff end, the buff,
// the entry's index and goods type.
constexpr std::size_t kType = 2, kSubtype = 3, kFrame = 4, kFirstNeed = 5, kNeeds = 4;
constexpr std::size_t kLimit = 17, kGold = 18, kCash = 19, kBuffEnd = 20, kIndex = 26, kGoods = 27;
constexpr std::size_t kEntryFields = 28;
constexpr std::int64_t kObjectGoods = 0;

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> out(1);
    for (char ch : text) {
        if (ch == separator)
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

std::int64_t numberIn(const std::vector<std::string>& fields, std::size_t i)
{
    if (i >= fields.size())
        return 0;
    return parseInteger(fields[i]).value_or(0);
}

std::string commonCards(std::int64_t npc) { return "MS" + std::to_string(npc) + "_" + std::to_string(kCommonKind); }

// The history key of an entry: "type_subtype_frame_index_buffEnd".
std::string historyKey(const std::vector<std::string>& entry)
{
    std::string key;
    for (std::size_t i : {kType, kSubtype, kFrame, kIndex, kBuffEnd})
        key += (key.empty() ? "" : "_") + std::to_string(numberIn(entry, i));
    return key;
}

} // namespace

std::string CafeState::buyStoreEntryWithCards(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, the entry's index.
    const std::int64_t index = a[1];
    std::vector<std::string> entry;
    for (const auto& [name, value] : c.content.storeEntries.attributes) {
        std::vector<std::string> fields = split(value, ',');
        if (fields.size() >= kEntryFields && numberIn(fields, kIndex) == index) {
            entry = std::move(fields);
            break;
        }
    }
    if (entry.empty())
        return reply(kRefused, now);

    // The history: records "key^count" joined with "#".
    XmlRecord& history = c.content.storeHistory;
    std::vector<std::string> records;
    if (!history.text("O").empty())
        records = split(history.text("O"), '#');
    const std::string key = historyKey(entry);
    std::int64_t bought = 0;
    std::size_t at = records.size();
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::size_t caret = records[r].find('^');
        if (caret != std::string::npos && records[r].substr(0, caret) == key) {
            bought = parseInteger(records[r].substr(caret + 1)).value_or(0);
            at = r;
        }
    }
    const std::int64_t limit = numberIn(entry, kLimit);
    if (limit >= 1 && bought >= limit)
        return reply(kAtLimit, now);

    XmlRecord& store = c.content.lab;
    for (std::size_t n = 0; n < kNeeds; ++n) {
        const std::int64_t npc = numberIn(entry, kFirstNeed + n * 3), kind = numberIn(entry, kFirstNeed + n * 3 + 1);
        const std::int64_t need = numberIn(entry, kFirstNeed + n * 3 + 2);
        if (npc >= kFirstNpc && npc <= kLastNpc && kind == kCommonKind && store.number(commonCards(npc)) < need)
            return reply(kRefused, now);
    }
    XmlRecord& player = c.content.player;
    const std::int64_t gold = numberIn(entry, kGold), cash = numberIn(entry, kCash);
    if (player.number("G") < gold || player.number("C") < cash)
        return reply(kCannotPay, now);

    for (std::size_t n = 0; n < kNeeds; ++n) {
        const std::int64_t npc = numberIn(entry, kFirstNeed + n * 3), kind = numberIn(entry, kFirstNeed + n * 3 + 1);
        const std::int64_t need = numberIn(entry, kFirstNeed + n * 3 + 2);
        if (npc >= kFirstNpc && npc <= kLastNpc && kind == kCommonKind)
            store.set(commonCards(npc), store.number(commonCards(npc)) - need);
    }
    if (gold > 0 || cash > 0) {
        player.set("G", player.number("G") - gold);
        player.set("C", player.number("C") - cash);
        c.playerChanged = true;
    }
    if (numberIn(entry, kGoods) == kObjectGoods) {
        const CafeItem item{static_cast<int>(numberIn(entry, kType)), static_cast<int>(numberIn(entry, kSubtype)),
                            static_cast<int>(numberIn(entry, kFrame))};
        const ObjectRow* object = row(item.type, item.subtype, item.frame);
        if (object && (object->inven == kMaterialKind || object->inven == kProductKind))
            putGoods(c, item, 1);
        else
            c.content.inventory[item] += 1;
    }
    const std::string counted = key + "^" + std::to_string(bought + 1);
    if (at < records.size())
        records[at] = counted;
    else
        records.push_back(counted);
    std::string joined;
    for (const std::string& r : records)
        joined += (joined.empty() ? "" : "#") + r;
    history.set("O", joined);
    c.labChanged = true;
    return reply(kOk, now, userNode(player));
}

std::string CafeState::buyStoreEntryWithAd(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, the entry's index, the NPC numbers joined with "^".
    std::int64_t npc = 0;
    for (const std::string& number : split(a.text[2], '^')) {
        const std::int64_t n = parseInteger(number).value_or(0);
        if (n >= kFirstNpc && n <= kLastNpc) {
            npc = n;
            break;
        }
    }
    if (npc == 0)
        return reply(kRefused, now);
    XmlRecord& store = c.content.lab;
    store.set(commonCards(npc), store.number(commonCards(npc)) + kAdCards);
    c.labChanged = true;
    return reply(kOk, now, "<MS N=\"" + std::to_string(npc) + "\" C=\"" + std::to_string(kAdCards) + "\" />");
}

std::string CafeState::tradeNpcCards(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, NPC number, the chosen kind (1 rarest .. 4 common), 0 down or 1 up.
    const std::int64_t npc = a[1], kind = a[2], mode = a[3];
    if (npc < kFirstNpc || npc > kLastNpc || kind < kRarestKind || kind > kCommonKind)
        return reply(kRefused, now);
    if ((mode == kTradeUp && kind == kRarestKind) || (mode == kTradeDown && kind == kCommonKind) ||
        (mode != kTradeUp && mode != kTradeDown))
        return reply(kRefused, now);
    XmlRecord& store = c.content.lab;
    std::int64_t gained = 0;
    if (mode == kTradeUp) {
        if (kind == kCommonKind) {
            if (store.number(commonCards(npc)) < kUpCost)
                return reply(kRefused, now);
            store.set(commonCards(npc), store.number(commonCards(npc)) - kUpCost);
        }
        gained = kUpGain;
    } else {
        gained = kDownGain;
        if (kind + 1 == kCommonKind)
            store.set(commonCards(npc), store.number(commonCards(npc)) + gained);
    }
    c.labChanged = true;
    return reply(kOk, now, "<ExCard CNT=\"" + std::to_string(gained) + "\" />");
}

} // namespace testserver
