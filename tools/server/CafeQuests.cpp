// The village quest commands of CafeState: cafe/complete_quest moves a line from its current
// quest to the next, cafe/complete_quest_with_ribbon takes the ribbons a sub-quest's pass costs.
// The lines are the Quest element of the login record's CF4, which later logins read back.
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2; // fewer ribbons than the pass costs
constexpr int kLines = 7;
constexpr int kSubQuests = 3;
// Kept beside the object table: the client's copy is enciphered.
constexpr const char* kQuestTable = "QuestData.csv";

std::string lineName(std::int64_t line) { return "Q" + std::to_string(line); }

// The line names a current quest: line 1 to 7 at that quest number.
bool isCurrent(const XmlRecord& quests, std::int64_t line, std::int64_t quest)
{
    return line >= 1 && line <= kLines && quest >= 1 && quests.number(lineName(line)) == quest;
}

} // namespace

std::string CafeState::completeQuest(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, line, quest number.
    if (!isCurrent(c.content.quests, a[1], a[2]))
        return reply(kRefused, now);
    c.content.quests.set(lineName(a[1]), a[2] + 1);
    c.questsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::completeQuestWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, line, quest number, sub-quest number 1 to 3 (its place among the quest's rows).
    if (!isCurrent(c.content.quests, a[1], a[2]) || a[3] < 1 || a[3] > kSubQuests)
        return reply(kRefused, now);
    const CsvTable& table = dataTable(kQuestTable);
    std::int64_t seen = 0;
    std::optional<std::int64_t> price;
    for (std::size_t r = 0; r < table.rows() && !price; ++r)
        if (table.number(r, "QuestMainType") == a[1] && table.number(r, "QuestSubType") == a[2] && ++seen == a[3])
            price = table.number(r, "PassCash").value_or(0);
    if (!price)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("C") < *price)
        return reply(kShort, now);
    player.set("C", player.number("C") - *price);
    c.playerChanged = true;
    // The User node refreshes the client's ribbons.
    return playerRecord(c, a, now);
}

} // namespace testserver
