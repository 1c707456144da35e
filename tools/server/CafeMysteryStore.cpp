// The mystery store's goods bought from its own shop page or the premium shop's special tab
// (mystery_store/buy_mystery_store_item): the good is looked up in the store's goods table, paid
// in the currency the table names, and booked to the cafe's storage or its NPC billboards.
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// The player cannot pay: the client shows its portrait box for this one.
constexpr int kCannotPay = -100;

constexpr const char* kGoodsTable = "MagicShopItemData.csv";
constexpr std::int64_t kMinCount = 1;
// Billboards go 1 to 10 at a time; the store's own page sells objects up to 100.
constexpr std::int64_t kMaxBillboards = 10;
constexpr std::int64_t kMaxObjects = 100;
constexpr std::int64_t kObjectGoods = 0;
constexpr std::int64_t kFirstBillboardGoods = 200;
constexpr std::int64_t kFirstVip = 1;
constexpr std::int64_t kLastVip = 8;
constexpr std::int64_t kTopGrade = 10;
constexpr int kMaterialKind = 2;
constexpr int kProductKind = 3;

} // namespace

std::string CafeState::buyMysteryStoreItem(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, type, subtype, frame, count, price type, goods type.
    const std::int64_t type = a[1], subtype = a[2], frame = a[3], count = a[4], priceType = a[5], gtype = a[6];
    const bool billboard = gtype >= kFirstBillboardGoods;
    if (count < kMinCount || count > (billboard ? kMaxBillboards : kMaxObjects))
        return reply(kRefused, now);
    const CsvTable& table = dataTable(kGoodsTable);
    std::size_t r = 0;
    for (; r < table.rows(); ++r)
        if (table.number(r, "Type") == type &&
            table.number(r, "SubType") == subtype && table.number(r, "Frame") == frame &&
            table.number(r, "gtype") == gtype && table.number(r, "PriceType") == priceType)
            break;
    if (r >= table.rows())
        return reply(kRefused, now);
    if (gtype != kObjectGoods && !billboard)
        return reply(kRefused, now);
    if (billboard && (type < kFirstVip || type > kLastVip || subtype < 1 || subtype > kTopGrade))
        return reply(kRefused, now);
    const ObjectRow* object = billboard ? nullptr : row(static_cast<int>(type), static_cast<int>(subtype), static_cast<int>(frame));
    if (!billboard && !object)
        return reply(kRefused, now);
    const std::int64_t price = table.number(r, "Amount").value_or(0) * count;
    const char* purse = priceType == 0 ? "G" : priceType == 1 ? "C" : nullptr;
    if (!purse || price < 0)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number(purse) < price)
        return reply(kCannotPay, now);
    player.set(purse, player.number(purse) - price);
    c.playerChanged = true;
    if (billboard) {
        XmlRecord& npcs = c.content.npcs;
        const std::string key = "NB" + std::to_string(type) + "_" + std::to_string(subtype);
        npcs.set(key, npcs.number(key) + count);
        c.npcsChanged = true;
    } else {
        const CafeItem item{static_cast<int>(type), static_cast<int>(subtype), static_cast<int>(frame)};
        // Storage goods go to the fridge or the snack booth, others to the inventory.
        if (object->inven == kMaterialKind || object->inven == kProductKind) {
            putGoods(c, item, static_cast<int>(count));
        } else {
            c.content.inventory[item] += static_cast<int>(count);
        }
    }
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
