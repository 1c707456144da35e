// The monthly event's server side of CafeState: the cafe's DEvent (points, point rewards taken,
// the shown missions and the type-2 slots), the rewards, the slots' gold reset and wait skip, the
// monthly ranking and the mileage shop. The event's definitions come from the answer file
// event/get_monthly_event_info, the cafe's starting state from event/get_cafe_monthly_event.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr const char* kStateKey = "event/get_cafe_monthly_event";
constexpr const char* kDefinitionKey = "event/get_monthly_event_info";
constexpr const char* kMileageTable = "MileageShop.csv";
constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShortOfGold = -2;
constexpr int kShortOfMileage = -2;
constexpr int kShown = 3;
constexpr int kSlots = 3;
// A slot's gold reset costs more each time: this much times the resets done plus one.
// A slot's fresh start costs this much gold, and this much more for each one before it.
constexpr std::int64_t kResetGold = 1000;
constexpr std::int64_t kResetGoldStep = 500;

std::vector<std::string> fields(const std::string& line, char separator)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = line.find(separator, from);
        out.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

std::int64_t numberAt(const std::vector<std::string>& f, std::size_t i)
{
    return i < f.size() ? parseInteger(f[i]).value_or(0) : 0;
}

std::string numbered(const char* name, std::int64_t n) { return name + std::to_string(n); }

} // namespace

void CafeState::seedMonthlyEvent(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    if (const auto state = files(kStateKey))
        for (const XmlRecord& r : readElements(fillPlaceholders(*state, context), "DEvent"))
            c.content.monthlyEvent = r;
    const auto definitions = files(kDefinitionKey);
    if (!definitions)
        return;
    const std::string text = fillPlaceholders(*definitions, context);
    XmlRecord& rules = c.content.monthlyRules;
    std::int64_t rewards = 0;
    for (const XmlRecord& r : readElements(text, "MP")) {
        const auto f = fields(r.text("D"), ',');
        rules.set(numbered("T", numberAt(f, 3)), numberAt(f, 4));
        ++rewards;
    }
    rules.set("N", rewards);
    for (const XmlRecord& r : readElements(text, "MM")) {
        const auto f = fields(r.text("D"), ',');
        rules.set(numbered("G", numberAt(f, 3)), numberAt(f, 6));
        rules.set(numbered("P", numberAt(f, 3)), numberAt(f, 12));
    }
}

std::string CafeState::monthlyEventState(Cafe& c, const Args&, std::int64_t now)
{
    if (c.content.monthlyEvent.attributes.empty())
        return reply(kOk, now);
    return reply(kOk, now, writeElement("DEvent", c.content.monthlyEvent));
}

// cafe, position: 0 the total mission, 1 to 3 a shown one; taken once, when its goal is reached.
std::string CafeState::rewardMonthlyMission(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& e = c.content.monthlyEvent;
    const std::int64_t at = a[1];
    if (e.attributes.empty() || at < 0 || at > kShown)
        return reply(kRefused, now);
    const std::int64_t id = e.number(numbered("M", at));
    const XmlRecord& rules = c.content.monthlyRules;
    if (id == 0 || e.number(numbered("R", at)) != 0 || e.number(numbered("C", at)) < rules.number(numbered("G", id)))
        return reply(kRefused, now);
    e.set(numbered("R", at), std::int64_t{1});
    e.set("SC", e.number("SC") + rules.number(numbered("P", id)));
    // A shown position takes the chain's next mission (one past the largest shown) while the
    // event defines one; the last ones stay taken.
    if (at >= 1) {
        std::int64_t largest = 0;
        for (int k = 1; k <= kShown; ++k)
            largest = std::max(largest, e.number(numbered("M", k)));
        if (rules.number(numbered("G", largest + 1)) > 0) {
            e.set(numbered("M", at), largest + 1);
            e.set(numbered("C", at), std::int64_t{0});
            e.set(numbered("R", at), std::int64_t{0});
        }
    }
    return reply(kOk, now);
}

// cafe, the 1-based number of the next point reward, reached by the points held.
std::string CafeState::rewardMonthlyPoints(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& e = c.content.monthlyEvent;
    const XmlRecord& rules = c.content.monthlyRules;
    const std::int64_t n = a[1];
    if (e.attributes.empty() || n != e.number("PRC") + 1 || n > rules.number("N") ||
        e.number("SC") < rules.number(numbered("T", n)))
        return reply(kRefused, now);
    e.set("PRC", n);
    return reply(kOk, now);
}

// cafe, slot 1 to 3: its points once its goal ("RC2<k>" second part) is reached.
std::string CafeState::rewardMonthlySlot(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& e = c.content.monthlyEvent;
    const std::int64_t k = a[1];
    if (e.number("F") != 2 || k < 1 || k > kSlots || e.number(numbered("R2", k)) != 0)
        return reply(kRefused, now);
    const auto rc = fields(e.text(numbered("RC2", k)), '_');
    if (e.number(numbered("C2", k)) < numberAt(rc, 1))
        return reply(kRefused, now);
    e.set(numbered("R2", k), std::int64_t{1});
    e.set("SC", e.number("SC") + numberAt(rc, 3));
    return reply(kOk, now);
}

// cafe, slot 1 to 3: a fresh start of the slot for gold; refused when the gold is short.
std::string CafeState::resetMonthlySlotWithGold(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& e = c.content.monthlyEvent;
    const std::int64_t k = a[1];
    if (e.number("F") != 2 || k < 1 || k > kSlots)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t cost = kResetGold + kResetGoldStep * e.number("GC");
    if (player.number("G") < cost)
        return reply(kShortOfGold, now);
    player.set("G", player.number("G") - cost);
    c.playerChanged = true;
    e.set("GC", e.number("GC") + 1);
    e.set(numbered("C2", k), std::int64_t{0});
    e.set(numbered("R2", k), std::int64_t{0});
    e.set(numbered("TS", k), now);
    return reply(kOk, now, userNode(player));
}

std::string CafeState::skipMonthlySlotWait(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& e = c.content.monthlyEvent;
    const std::int64_t k = a[1];
    if (e.number("F") != 2 || k < 1 || k > kSlots)
        return reply(kRefused, now);
    e.set(numbered("TS", k), std::int64_t{0});
    return reply(kOk, now);
}

// cafe, first, last, 0: the cafe alone, first with its points.
std::string CafeState::monthlyRanking(Cafe& c, const Args&, std::int64_t now)
{
    const std::int64_t score = c.content.monthlyEvent.number("SC");
    XmlRecord own;
    own.set("NO", std::int64_t{1});
    own.set("ID", c.id);
    own.set("CL", c.content.player.number("CL"));
    own.set("SC", score);
    own.set("NM", c.content.player.text("NM"));  // Base64 already
    own.set("LC", std::string("KR"));
    return reply(kOk, now, "<RANKS MR=\"1\" MS=\"" + std::to_string(score) + "\">" + writeElement("RANK", own) + "</RANKS>");
}

// cafe, the mileage shop row's Index: its Price in mileage ("CM"); refused when short.
std::string CafeState::buyWithMileage(Cafe& c, const Args& a, std::int64_t now)
{
    const CsvTable& table = dataTable(kMileageTable);
    const std::size_t r = table.findRow("Index", a[1]);
    if (r >= table.rows())
        return reply(kRefused, now);
    const std::int64_t price = table.number(r, "Price").value_or(0);
    XmlRecord& player = c.content.player;
    if (player.number("CM") < price)
        return reply(kShortOfMileage, now);
    player.set("CM", player.number("CM") - price);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
