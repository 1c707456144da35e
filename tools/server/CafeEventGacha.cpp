// The premium shop's event gacha boxes bought with in-game currency
// (gift/buy_event_gacha_with_cash): the box is looked up in the event gacha table, must be on sale
// now and sold for the currency asked, is paid and counted for the cafe.
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// The player cannot pay.
constexpr int kCannotPay = -100;

constexpr const char* kGachaTable = "EventGachaList.csv";
// Boxes sold for gold (0) or ribbons (1); 2 and 3 are sold through the store.
constexpr std::int64_t kSellGold = 0;
constexpr std::int64_t kSellCash = 1;

} // namespace

std::string CafeState::buyEventGachaWithCash(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, the box's sell type, its kind.
    const std::int64_t sellType = a[1], kind = a[2];
    if (sellType != kSellGold && sellType != kSellCash)
        return reply(kRefused, now);
    const CsvTable& table = dataTable(kGachaTable);
    const std::size_t r = table.findRow("Kind", kind);
    if (r >= table.rows() || table.number(r, "SellType") != sellType)
        return reply(kRefused, now);
    if (now < table.number(r, "Start").value_or(0) || now > table.number(r, "End").value_or(0))
        return reply(kRefused, now);
    const std::int64_t price = table.number(r, "Price").value_or(-1);
    if (price < 0)
        return reply(kRefused, now);
    const char* purse = sellType == kSellGold ? "G" : "C";
    XmlRecord& player = c.content.player;
    if (player.number(purse) < price)
        return reply(kCannotPay, now);
    player.set(purse, player.number(purse) - price);
    c.playerChanged = true;
    ++c.content.eventGachasBought[kind];
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
