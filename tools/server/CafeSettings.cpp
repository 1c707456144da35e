// The cafe setting commands of CafeState: cafe/set_cafe changes the player's gold and ribbons by
// the amounts it is sent (the slot building pays its new slot with it), and bill/buy_gold buys
// gold with ribbons at the player's level; the player record read later shows them.
#include <algorithm>
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr const char* kUserTable = "UserInfo.csv";
// The table gives the gold 55 ribbons buy at a level.
constexpr std::int64_t kRibbonUnit = 55;

} // namespace

std::string CafeState::setCafe(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, gold change, ribbon change, a third change the server keeps no value for.
    XmlRecord& player = c.content.player;
    const std::int64_t gold = player.number("G") + a[1];
    const std::int64_t ribbons = player.number("C") + a[2];
    // A purchase the player cannot pay, or a change of a value the server does not hold.
    if (gold < 0 || ribbons < 0 || a[3] != 0)
        return reply(kRefused, now);
    player.set("G", gold);
    player.set("C", ribbons);
    c.playerChanged = true;
    // The User node refreshes the client's player record with what it paid.
    return playerRecord(c, a, now);
}

std::string CafeState::buyGold(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, the gold to buy.
    XmlRecord& player = c.content.player;
    const CsvTable& table = dataTable(kUserTable);
    const std::int64_t perUnit =
        table.number(table.findRow("Level", player.number("CL")), "BuyGold55").value_or(0) / kRibbonUnit;
    // A level without a price sells no gold.
    if (a[1] <= 0 || perUnit <= 0)
        return reply(kRefused, now);
    const std::int64_t price = std::max<std::int64_t>(1, a[1] / perUnit);
    if (player.number("C") < price)
        return reply(kRefused, now);
    player.set("C", player.number("C") - price);
    player.set("G", player.number("G") + a[1]);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
