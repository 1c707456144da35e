// The favour entries of a cafe (friend/get_favors): the owner asks friends for a favour on a
// target, a visiting friend does it and the owner collects it. Each entry is four FAVOR
// attributes named by the kind's letter (I machine, O building, N NPC stand, P pet), the field (C
// state, O object id, T time, I amount) and the target type; a building type has three entries,
// "_1" to "_3". State 1 is an open request, above 1 the cafe id of the friend who did it.
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr const char* kFavorsKey = "friend/get_favors";
constexpr char kLetters[] = {'I', 'O', 'N', 'P'};
constexpr int kKindBuilding = 1;
constexpr int kKindNpc = 2;
constexpr int kBuildingsPerType = 3;
// What a done favour is worth: an NPC favour 1, any other 5.
constexpr std::int64_t kNpcAmount = 1;
constexpr std::int64_t kAmount = 5;

std::string field(int kind, char which, std::int64_t type, int n)
{
    std::string name{kLetters[kind], which};
    name += std::to_string(type);
    if (kind == kKindBuilding)
        name += "_" + std::to_string(n);
    return name;
}

bool validKind(std::int64_t kind) { return kind >= 0 && kind < 4; }

void clearEntry(XmlRecord& entries, int kind, std::int64_t type, int n)
{
    for (char which : {'C', 'O', 'T', 'I'})
        entries.set(field(kind, which, type, n), std::int64_t{0});
}

} // namespace

void CafeState::seedFavorEntries(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    const auto file = files(kFavorsKey);
    if (!file)
        return;
    const std::string text = fillPlaceholders(*file, context);
    for (const XmlRecord& r : readElements(text, "FAVOR"))
        c.content.favorEntries = r;
    c.content.favorUsers = readElements(text, "UserId");
}

std::string CafeState::favorEntryList(Cafe& c, const Args&, std::int64_t now)
{
    std::string users = "<UserIds>";
    for (const XmlRecord& u : c.content.favorUsers)
        users += writeElement("UserId", u);
    return reply(kOk, now, users + "</UserIds>" + writeElement("FAVOR", c.content.favorEntries));
}

std::string CafeState::askFavor(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t kind = a[1], type = a[2], id = a[3], mode = a[4];
    if (!validKind(kind) || mode < 0 || mode > 1)
        return reply(kRefused, now);
    const int k = static_cast<int>(kind);
    XmlRecord& e = c.content.favorEntries;
    const int entries = k == kKindBuilding ? kBuildingsPerType : 1;
    for (int n = 1; n <= entries; ++n) {
        const bool match = mode == 1 ? e.number(field(k, 'C', type, n)) == 0 : e.number(field(k, 'O', type, n)) == id;
        if (!match)
            continue;
        if (mode == 0) {
            clearEntry(e, k, type, n);
            return reply(kOk, now, "<REQFV IDX=\"" + std::to_string(n) + "\"/>");
        }
        e.set(field(k, 'C', type, n), std::int64_t{1});
        e.set(field(k, 'O', type, n), id);
        e.set(field(k, 'T', type, n), now);
        return reply(kOk, now, "<REQFV IDX=\"" + std::to_string(n) + "\"/>");
    }
    return reply(kRefused, now);
}

std::string CafeState::doFavor(Cafe& host, const Args& a, std::int64_t now)
{
    if (!m_sender || !validKind(a[1]))
        return reply(kRefused, now);
    Cafe& doer = *m_sender;
    const int k = static_cast<int>(a[1]);
    const std::int64_t type = a[2], id = a[4];
    XmlRecord& e = host.content.favorEntries;
    const int entries = k == kKindBuilding ? kBuildingsPerType : 1;
    int slot = 0;
    for (int n = 1; n <= entries && slot == 0; ++n)
        if (k == kKindBuilding && e.number(field(k, 'O', type, n)) == id && e.number(field(k, 'C', type, n)) <= 1)
            slot = n;
    for (int n = 1; n <= entries && slot == 0; ++n)
        if (e.number(field(k, 'C', type, n)) <= 1)
            slot = n;
    if (slot == 0)
        return reply(kRefused, now);
    e.set(field(k, 'C', type, slot), doer.id);
    e.set(field(k, 'O', type, slot), id);
    e.set(field(k, 'T', type, slot), now);
    e.set(field(k, 'I', type, slot), k == kKindNpc ? kNpcAmount : kAmount);
    bool known = false;
    for (const XmlRecord& u : host.content.favorUsers)
        known = known || u.number("C") == doer.id;
    if (!known) {
        XmlRecord u;
        u.set("C", doer.id);
        u.set("U", doer.content.player.number("AID"));
        host.content.favorUsers.push_back(u);
    }
    // The doer's count of the day: a new day starts it again.
    XmlRecord& player = doer.content.player;
    const bool sameDay = player.number("LFT") / 86400 == now / 86400;
    player.set("FC", (sameDay ? player.number("FC") : 0) + 1);
    player.set("LFT", now);
    return reply(kOk, now, userNode(player) + "<Stamp CNT=\"1\"/><ME P=\"0\"/>");
}

std::string CafeState::collectFavor(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validKind(a[1]))
        return reply(kRefused, now);
    const int k = static_cast<int>(a[1]);
    const std::int64_t type = a[2], favouring = a[3], id = a[4];
    XmlRecord& e = c.content.favorEntries;
    const int entries = k == kKindBuilding ? kBuildingsPerType : 1;
    for (int n = 1; n <= entries; ++n) {
        if (e.number(field(k, 'C', type, n)) != favouring || favouring <= 1)
            continue;
        if (k == kKindBuilding && e.number(field(k, 'O', type, n)) != id)
            continue;
        const std::int64_t value = e.number(field(k, 'I', type, n));
        clearEntry(e, k, type, n);
        return reply(kOk, now, "<Favor ODD=\"" + std::to_string(value) + "\" B=\"0\" L=\"0\"/>");
    }
    return reply(kRefused, now);
}

} // namespace testserver
