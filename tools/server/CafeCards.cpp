// NPC cards bought for cash (bill/buy_card_with_cash): "card#count" items joined by "^", card 0
// the special card and 1 to 8 the NPCs' cards, paid from the held player record and counted in
// the mystery store's MysStore element (MS<card>_4, the special card MSJ), so the store's next read
// shows them.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kCannotPay = -100;
// Cash a card, by card number.
constexpr std::array<std::int64_t, 9> kPrices{10, 9, 4, 3, 7, 2, 6, 8, 5};
// The cards the client buys are its common kind, the fourth.
constexpr int kBoughtKind = 4;

// The items, or nullopt when one is malformed or names a card outside 0..8.
std::optional<std::vector<std::pair<std::int64_t, std::int64_t>>> parseItems(const std::string& text)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('^', from), text.size());
        const std::string item = text.substr(from, end - from);
        const std::size_t hash = item.find('#');
        if (hash == std::string::npos)
            return std::nullopt;
        const auto card = parseInteger(item.substr(0, hash));
        const auto count = parseInteger(item.substr(hash + 1));
        if (!card || !count || *card < 0 || *card >= static_cast<std::int64_t>(kPrices.size()) || *count < 0)
            return std::nullopt;
        out.emplace_back(*card, *count);
        from = end + 1;
    }
    return out;
}

} // namespace

std::string CafeState::buyCardWithCash(Cafe& c, const Args& a, std::int64_t now)
{
    const auto items = a.text.size() > 1 ? parseItems(a.text[1]) : std::nullopt;
    if (!items || items->empty())
        return reply(kRefused, now);
    std::int64_t price = 0;
    for (const auto& [card, count] : *items)
        price += count * kPrices[static_cast<std::size_t>(card)];
    XmlRecord& player = c.content.player;
    if (player.number("C") < price)
        return reply(kCannotPay, now);
    player.set("C", player.number("C") - price);
    c.playerChanged = true;
    XmlRecord& store = c.content.lab;
    for (const auto& [card, count] : *items) {
        const std::string key = card == 0 ? std::string("MSJ") : "MS" + std::to_string(card) + "_" + std::to_string(kBoughtKind);
        store.set(key, store.number(key) + count);
    }
    c.labChanged = true;
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
