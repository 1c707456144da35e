// The premium shop's server side of CafeState: gold and time coupons bought with ribbons
// (bill/buy_gold_with_cash) and the check before a sale package is bought with real money
// (bill/check_cash_package), which counts the packages the store purchases booked.
#include <array>
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// check_cash_package: the package is not sold, or was bought as often as it may be.
constexpr int kNoSuchPackage = -1;
constexpr int kSoldOut = -2;

constexpr const char* kUserTable = "UserInfo.csv";
constexpr const char* kPackageTable = "BuyPackageInfo.csv";
constexpr const char* kTimeSaleTable = "time_sale_data.csv";

// The goods bought with ribbons: gold packs (the gold of the player's level the user table names,
// in the pack's order) and time coupons (as many as the row's reward gold).
constexpr int kGoldPack = 19;
constexpr int kTimeCoupon = 72;
struct GoldPack {
    int subtype;
    const char* column;
};
constexpr std::array<GoldPack, 3> kGoldPacks{{{2, "BuyGold55"}, {4, "BuyGold165"}, {5, "BuyGold550"}}};

} // namespace

std::string CafeState::buyGoldWithCash(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, type, subtype, frame of the pack.
    const ObjectRow* pack = row(static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]));
    if (!pack || pack->cash <= 0)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("C") < pack->cash)
        return reply(kRefused, now);
    if (pack->type == kGoldPack) {
        const CsvTable& table = dataTable(kUserTable);
        std::int64_t gold = 0;
        for (const GoldPack& g : kGoldPacks)
            if (g.subtype == pack->subtype)
                gold = table.number(table.findRow("Level", player.number("CL")), g.column).value_or(0);
        if (gold <= 0)
            return reply(kRefused, now);
        player.set("G", player.number("G") + gold);
    } else if (pack->type == kTimeCoupon && pack->rewardGold > 0) {
        player.set("CP", player.number("CP") + pack->rewardGold);
    } else {
        return reply(kRefused, now);
    }
    player.set("C", player.number("C") - pack->cash);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

std::string CafeState::checkCashPackage(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, the package's ItemType.
    const CsvTable& table = dataTable(kPackageTable);
    const std::size_t r = table.findRow("ItemType", a[1]);
    if (r >= table.rows())
        return reply(kNoSuchPackage, now);
    const std::int64_t limit = table.number(r, "BuyCount").value_or(0);
    const bool limited = table.number(r, "BuyType").value_or(0) != 0;
    const auto bought = c.content.packagesBought.find(a[1]);
    if (limited && bought != c.content.packagesBought.end() && bought->second >= limit)
        return reply(kSoldOut, now);
    return reply(kOk, now);
}

std::int64_t CafeState::packageOfProduct(const std::string& code)
{
    if (code.empty())
        return 0;
    const CsvTable& table = dataTable(kPackageTable);
    for (std::size_t r = 0; r < table.rows(); ++r)
        if (table.text(r, "PriceKey") == code)
            return table.number(r, "ItemType").value_or(0);
    return 0;
}

std::int64_t CafeState::saleRibbons(const std::string& code)
{
    if (code.empty())
        return 0;
    const CsvTable& table = dataTable(kTimeSaleTable);
    for (std::size_t r = 0; r < table.rows(); ++r)
        if (table.text(r, "pricekey") == code)
            return table.number(r, "reward").value_or(0) + table.number(r, "bonusReward").value_or(0);
    return 0;
}

} // namespace testserver
