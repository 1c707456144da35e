// The mystery store's gacha boxes (mystery_store/gacha_mystery_store_item with the box fields):
// the box object is paid for or taken from the use counter MSC, and the server picks the good
// from the box's rows of MagicGachaData.csv and books it to the cafe. The hat draw (the same
// command with the cafe id alone) takes one of each of its four materials, bought with
// charge_materials, and finished_gacha_mystery_store hands over the object it won.
#include <algorithm>
#include <string>
#include <vector>

#include "server/CafeState.h"
#include "server/CommandReply.h"
#include "server/XmlRecords.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// The use counter is below the box's need.
constexpr int kNotEnoughUses = -5;
constexpr int kCannotPay = -100;

constexpr const char* kGachaTable = "MagicGachaData.csv";
constexpr int kBoxType = 71;
// BasicQueue of the box object: 0 priced and counted, 1 paid from the counter, 2 priced only.
constexpr std::int64_t kCountedBox = 0;
constexpr std::int64_t kUseCountBox = 1;
constexpr std::int64_t kPricedBox = 2;
constexpr const char* kUseCounter = "MSC";

constexpr std::int64_t kObjectGoods = 0;
constexpr std::int64_t kCashGoods = 1;
constexpr std::int64_t kGoldGoods = 2;
constexpr std::int64_t kBillboardGoods = 3;
constexpr std::int64_t kCostumeGoods = 4;
constexpr std::int64_t kCardGoods = 5;
constexpr std::int64_t kCommonCard = 3;
constexpr std::int64_t kNpcs = 8;
constexpr int kMaterialKind = 2;
constexpr int kProductKind = 3;
// Ribbons for one of each hat material 1 to 4.
constexpr std::int64_t kMaterialPrices[] = {80, 50, 30, 15};

} // namespace

std::string CafeState::drawMysteryStoreBox(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, box kind, the box object's type, subtype, frame and BasicQueue.
    const std::int64_t kind = a[1], type = a[2], subtype = a[3], frame = a[4], queue = a[5];
    const ObjectRow* box = type == kBoxType ? row(kBoxType, static_cast<int>(subtype), static_cast<int>(frame)) : nullptr;
    if (!box || box->maxQueue != kind || box->basicQueue != queue)
        return reply(kRefused, now);
    if (queue != kCountedBox && queue != kUseCountBox && queue != kPricedBox)
        return reply(kRefused, now);

    // The box's window is on its first row; every row of the kind is a good it may give.
    const CsvTable& table = dataTable(kGachaTable);
    std::vector<std::size_t> goods;
    for (std::size_t r = 0; r < table.rows(); ++r)
        if (table.number(r, "kind") == kind)
            goods.push_back(r);
    if (goods.empty())
        return reply(kRefused, now);
    const std::int64_t start = table.number(goods.front(), "StartStemp").value_or(0);
    const std::int64_t end = table.number(goods.front(), "EndStemp").value_or(0);
    if (now - start < 0 || end - now < 0)
        return reply(kRefused, now);

    XmlRecord& player = c.content.player;
    XmlRecord& store = c.content.lab;
    const std::int64_t uses = store.number(kUseCounter);
    if (queue == kUseCountBox) {
        if (uses < box->cash)
            return reply(kNotEnoughUses, now);
        store.set(kUseCounter, uses - box->cash);
    } else {
        const char* purse = box->gold >= 1 ? "G" : "C";
        const std::int64_t price = box->gold >= 1 ? box->gold : box->cash;
        if (player.number(purse) < price)
            return reply(kCannotPay, now);
        player.set(purse, player.number(purse) - price);
        c.playerChanged = true;
        if (queue == kCountedBox && frame == 0)
            store.set(kUseCounter, uses + 1);
    }
    c.labChanged = true;

    // The server picks: the box's goods in turn, so a test knows the next one.
    std::int64_t& drawn = c.content.storeBoxesDrawn[kind];
    const std::size_t r = goods[static_cast<std::size_t>(drawn % static_cast<std::int64_t>(goods.size()))];
    ++drawn;
    const std::int64_t gtype = table.number(r, "gtype").value_or(-1);
    const std::int64_t t = table.number(r, "Type").value_or(0), s = table.number(r, "SubType").value_or(0);
    const std::int64_t f = table.number(r, "Frame").value_or(0), count = table.number(r, "Count").value_or(0);
    bool mailbox = false;
    if (gtype == kObjectGoods) {
        const ObjectRow* object = row(static_cast<int>(t), static_cast<int>(s), static_cast<int>(f));
        const CafeItem item{static_cast<int>(t), static_cast<int>(s), static_cast<int>(f)};
        if (object && (object->inven == kMaterialKind || object->inven == kProductKind))
            putGoods(c, item, static_cast<int>(count));
        else
            c.content.inventory[item] += static_cast<int>(count);
    } else if (gtype == kCashGoods || gtype == kGoldGoods) {
        const char* purse = gtype == kCashGoods ? "C" : "G";
        player.set(purse, player.number(purse) + count);
        c.playerChanged = true;
    } else if (gtype == kBillboardGoods) {
        const std::string key = "NB" + std::to_string(t) + "_1";
        c.content.npcs.set(key, c.content.npcs.number(key) + count);
        c.npcsChanged = true;
    } else if (gtype == kCostumeGoods) {
        // A costume comes as a gift; the gift list itself is the answer file's.
        mailbox = true;
    } else if (gtype == kCardGoods && f == kCommonCard && t >= 0 && t < kNpcs) {
        // Only the common cards are kept here; the client counts the rarer kinds.
        const std::string key = "MS" + std::to_string(t + 1) + "_4";
        store.set(key, store.number(key) + count);
    }
    const std::string body = "<Gacha GT=\"" + std::to_string(gtype) + "\" T=\"" + std::to_string(t) + "\" ST=\"" +
                             std::to_string(s) + "\" F=\"" + std::to_string(f) + "\" C=\"" + std::to_string(count) +
                             "\" B=\"" + (mailbox ? "1" : "0") + "\" />" + userNode(player);
    return reply(kOk, now, body);
}

std::string CafeState::chargeHatMaterial(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, material 1 to 4, its price in ribbons.
    const std::int64_t material = a[1], price = a[2];
    if (material < 1 || material > 4 || price != kMaterialPrices[material - 1])
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("C") < price)
        return reply(kCannotPay, now);
    player.set("C", player.number("C") - price);
    c.playerChanged = true;
    ++c.content.hatMaterials[static_cast<std::size_t>(material - 1)];
    return reply(kOk, now, userNode(player));
}

std::string CafeState::drawHat(Cafe& c, const Args&, std::int64_t now)
{
    auto& held = c.content.hatMaterials;
    if (std::any_of(held.begin(), held.end(), [](std::int64_t n) { return n < 1; }))
        return reply(kNotEnoughUses, now);
    // The prize is an object good of the boxes, in turn; it is handed over when the draw finishes.
    const CsvTable& table = dataTable(kGachaTable);
    std::vector<std::size_t> objects;
    for (std::size_t r = 0; r < table.rows(); ++r)
        if (table.number(r, "gtype") == kObjectGoods)
            objects.push_back(r);
    if (objects.empty())
        return reply(kRefused, now);
    for (std::int64_t& n : held)
        --n;
    const std::size_t r = objects[static_cast<std::size_t>(c.content.hatDraws % static_cast<std::int64_t>(objects.size()))];
    ++c.content.hatDraws;
    XmlRecord& prize = c.content.hatPrize;
    prize = {};
    for (const char* column : {"Type", "SubType", "Frame", "Count"})
        prize.set(std::string(1, column[0]), table.number(r, column).value_or(0));
    return reply(kOk, now,
                 "<MysteryStore RC=\"" + std::to_string(c.content.hatDraws) + "\" NIT=\"" + std::to_string(objects.size()) + "\" />");
}

std::string CafeState::finishHat(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord prize = std::move(c.content.hatPrize);
    c.content.hatPrize = {};
    if (prize.attributes.empty())
        return reply(kRefused, now);
    const CafeItem item{static_cast<int>(prize.number("T")), static_cast<int>(prize.number("S")),
                        static_cast<int>(prize.number("F"))};
    const int count = static_cast<int>(prize.number("C"));
    const ObjectRow* object = row(item.type, item.subtype, item.frame);
    if (object && (object->inven == kMaterialKind || object->inven == kProductKind))
        putGoods(c, item, count);
    else
        c.content.inventory[item] += count;
    return reply(kOk, now, writeElement("MysteryStore", prize));
}

} // namespace testserver
