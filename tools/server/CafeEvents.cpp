// The cafe events' server side of CafeState: the cafe event (EV), the second event (EV2) and the
// pet-matching event (POD) as cafe/get_cafe_event answers them, seeded from that command's file;
// the delivered count is the held player record's ECT, which both events share. A delivery adds
// to the count, takes the items from storage and answers a Gift when it reaches a tier; one past
// the final goal, of an item the event does not ask for, or of more than is stored is refused.
#include <algorithm>
#include <string>
#include <vector>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr const char* kEventsKey = "cafe/get_cafe_event";
constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShortOfItems = -2;
constexpr int kTiers = 3;

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (!text.empty()) {
        const std::size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    return out;
}

std::int64_t numberAt(const std::vector<std::string>& f, std::size_t i)
{
    return i < f.size() ? parseInteger(f[i]).value_or(0) : 0;
}

struct Tier {
    std::int64_t goal = 0;
    std::int64_t count = 0;
    CafeItem item;
};

// RWD: tier 1 first, each goal#count#lead#type#subtype#frame.
std::vector<Tier> tiersOf(const XmlRecord& event)
{
    std::vector<Tier> tiers;
    for (const std::string& t : split(event.text("RWD"), '^')) {
        const auto f = split(t, '#');
        tiers.push_back({numberAt(f, 0), numberAt(f, 1),
                         CafeItem{static_cast<int>(numberAt(f, 3)), static_cast<int>(numberAt(f, 4)),
                                  static_cast<int>(numberAt(f, 5))}});
        if (tiers.size() == kTiers)
            break;
    }
    return tiers;
}

bool asksFor(const XmlRecord& event, const CafeItem& item)
{
    for (const std::string& i : split(event.text("CMP"), '^')) {
        const auto f = split(i, '#');
        if (numberAt(f, 0) == item.type && numberAt(f, 1) == item.subtype && numberAt(f, 2) == item.frame)
            return item.type != 0;
    }
    return false;
}

} // namespace

void CafeState::seedCafeEvents(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    const auto file = files(kEventsKey);
    if (!file)
        return;
    const std::string text = fillPlaceholders(*file, context);
    for (const XmlRecord& r : readElements(text, "EV"))
        c.content.cafeEvent = r;
    for (const XmlRecord& r : readElements(text, "EV2"))
        c.content.cafeEvent2 = r;
    for (const XmlRecord& r : readElements(text, "POD"))
        c.content.petMatchingEvent = r;
}

std::string CafeState::cafeEvents(Cafe& c, const Args&, std::int64_t now)
{
    std::string body;
    if (!c.content.cafeEvent.attributes.empty())
        body += writeElement("EV", c.content.cafeEvent);
    if (!c.content.cafeEvent2.attributes.empty())
        body += writeElement("EV2", c.content.cafeEvent2);
    if (!c.content.petMatchingEvent.attributes.empty())
        body += writeElement("POD", c.content.petMatchingEvent);
    return reply(kOk, now, body + userNode(c.content.player));
}

// cafe, type, subtype, frame, count.
std::string CafeState::deliverToEvent(Cafe& c, const XmlRecord& event, const Args& a, std::int64_t now)
{
    const CafeItem item{static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
    const std::int64_t count = a[4];
    const std::vector<Tier> tiers = tiersOf(event);
    const std::int64_t before = c.content.player.number("ECT");
    const std::int64_t after = before + count;
    const bool running = event.number("ST") <= now && now < event.number("ET");
    if (!running || tiers.empty() || count < 1 || !asksFor(event, item) || after > tiers.back().goal)
        return reply(kRefused, now);
    if (c.content.stored(item) < count)
        return reply(kShortOfItems, now);
    takeGoods(c, item, static_cast<int>(count));
    c.content.player.set("ECT", after);
    c.playerChanged = true;
    std::string gift;
    for (const Tier& t : tiers)
        if (before < t.goal && t.goal <= after) {
            putGoods(c, t.item, static_cast<int>(t.count));
            XmlRecord g;
            g.set("T", std::int64_t{t.item.type});
            g.set("ST", std::int64_t{t.item.subtype});
            g.set("F", std::int64_t{t.item.frame});
            g.set("C", t.count);
            gift = writeElement("Gift", g);
            break;
        }
    return reply(kOk, now, gift + userNode(c.content.player));
}

std::string CafeState::rewardCafeEvent(Cafe& c, const Args& a, std::int64_t now)
{
    return deliverToEvent(c, c.content.cafeEvent, a, now);
}

std::string CafeState::rewardCafeEvent2(Cafe& c, const Args& a, std::int64_t now)
{
    return deliverToEvent(c, c.content.cafeEvent2, a, now);
}

// The event ranking: the cafe itself by its delivered count, between two sample rivals.
std::string CafeState::cafeEventRanking(Cafe& c, const Args&, std::int64_t now)
{
    const std::int64_t score = c.content.player.number("ECT");
    struct Entry {
        std::int64_t id, level, score;
        std::string name;  // Base64
    };
    // The cafe comes first among equal scores.
    std::vector<Entry> entries = {{c.id, c.content.player.number("CL"), score, c.content.player.text("NM")},
                                  {2002, 30, 120, "UGFzdHJ5IFBhbGFjZQ=="},
                                  {2003, 12, 5, "Q29ybmVyIENhZmU="}};
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.score > y.score; });
    std::string rows;
    std::int64_t own = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        XmlRecord r;
        r.set("NO", static_cast<std::int64_t>(i + 1));
        r.set("ID", entries[i].id);
        r.set("CL", entries[i].level);
        r.set("SC", entries[i].score);
        r.set("NM", entries[i].name);
        r.set("LC", std::string("KR"));
        rows += writeElement("RANK", r);
        if (entries[i].id == c.id)
            own = static_cast<std::int64_t>(i + 1);
    }
    return reply(kOk, now,
                 "<RANKS MR=\"" + std::to_string(own) + "\" MS=\"" + std::to_string(score) + "\">" + rows + "</RANKS>");
}

} // namespace testserver
