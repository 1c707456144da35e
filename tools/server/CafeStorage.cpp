// The storage of CafeState: materials and products held per cafe, read by the storage commands
// and changed by the goods commands (orders spend ingredients, collected products come in,
// served guest orders take their goods); the capacity upgrades of the fridge and the snack booth
// by the client's Capacity.csv, and the grades of the landmark flower bed and tree.
#include <algorithm>
#include <string>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kGoldShort = -2;
constexpr int kItemsShort = -3;
constexpr int kRibbonsShort = -4;
constexpr const char* kStorageKey = "order/get_storage_for_login";
constexpr const char* kMapKey = "cafe/get_cafe_map";
constexpr const char* kCapacityTable = "Capacity.csv";
constexpr int kProductKind = 3;
// The storage upgrade materials: type 9, subtype 32 for the fridge, 33 for the snack booth,
// frames 0 to 2 (the table's IngredientNo_1 to _3).
constexpr int kGoodsType = 9;
constexpr int kFridgeItems = 32;
constexpr int kBoothItems = 33;
constexpr int kUpgradeItems = 3;
// The first upgrade (to level 2) is free for a player of level 10 or below (the record's CL).
constexpr std::int64_t kFreeLevel = 2;
constexpr std::int64_t kYoungCafeLevel = 10;

// The player record's level attribute of a storage: 0 the fridge, 1 the snack booth.
const char* levelAttribute(std::int64_t kind) { return kind == 0 ? "CIG" : "CSG"; }

std::string storageRows(const std::map<CafeItem, int>& held, const char* row, std::int64_t cafe)
{
    std::string body;
    for (const auto& [item, units] : held) {
        if (units < 1)
            continue;
        XmlRecord r;
        r.set("CID", cafe);
        r.set("T", std::int64_t{item.type});
        r.set("S", std::int64_t{item.subtype});
        r.set("F", std::int64_t{item.frame});
        r.set("C", std::int64_t{units});
        body += writeElement(row, r);
    }
    return body;
}

std::string storageNode(const std::map<CafeItem, int>& held, const char* node, const char* row, std::int64_t cafe)
{
    return std::string("<") + node + ">" + storageRows(held, row, cafe) + "</" + node + ">";
}

std::string boughtRow(const CafeItem& item, int units)
{
    XmlRecord r;
    r.set("T", std::int64_t{item.type});
    r.set("ST", std::int64_t{item.subtype});
    r.set("F", std::int64_t{item.frame});
    r.set("CNT", std::int64_t{units});
    return writeElement("ProductStorage", r);
}

} // namespace

void CafeState::seedStorage(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    c.storageFile = files(kStorageKey);
    if (c.storageFile) {
        const std::string text = fillPlaceholders(*c.storageFile, context);
        auto take = [&](const char* row, std::map<CafeItem, int>& into) {
            for (const XmlRecord& r : readElements(text, row)) {
                const std::int64_t units = r.number("C");
                if (r.number("CID") != c.id || units < 1 || units > 999999)
                    continue;
                into[CafeItem{static_cast<int>(r.number("T")), static_cast<int>(r.number("S")),
                              static_cast<int>(r.number("F"))}] += static_cast<int>(units);
            }
        };
        take("MT", c.content.materials);
        take("PT", c.content.products);
        // The goods off the trucks wait at the stand, which the truck commands change.
        for (const XmlRecord& r : readElements(text, "TS")) {
            const std::int64_t units = r.number("C");
            if (r.number("CID") != c.id || units < 1 || units > 999999)
                continue;
            c.trucks.stand[{static_cast<int>(r.number("T")), static_cast<int>(r.number("S")),
                            static_cast<int>(r.number("F"))}] += units;
        }
    }
    if (const auto map = files(kMapKey))
        for (const XmlRecord& r : readElements(fillPlaceholders(*map, context), "BaseMapInfo"))
            if (r.number("Index") == 0) {
                c.content.bedGrade = r.number("BExpand");
                c.content.treeGrade = r.number("TExpand");
                c.content.mapWidth = r.number("Width");
                c.content.mapHeight = r.number("Height");
                break;
            }
}

void CafeState::putGoods(Cafe& c, const CafeItem& item, int units)
{
    if (units < 1)
        return;
    const ObjectRow* r = row(item.type, item.subtype, item.frame);
    auto& kind = r && r->inven == kProductKind ? c.content.products : c.content.materials;
    kind[item] += units;
    c.storageChanged = true;
}

int CafeState::takeGoods(Cafe& c, const CafeItem& item, int units)
{
    for (auto* kind : {&c.content.materials, &c.content.products}) {
        const auto it = kind->find(item);
        if (it == kind->end())
            continue;
        const int taken = std::clamp(units, 0, it->second);
        it->second -= taken;
        if (it->second < 1)
            kind->erase(it);
        c.storageChanged = true;
        return taken;
    }
    return 0;
}

void CafeState::takeIngredients(Cafe& c, const ObjectRow& product, int times)
{
    for (int k = 0; k < 4; ++k) {
        if (product.ingredients[k] <= 0 || product.amounts[k] <= 0)
            continue;
        if (const ObjectRow* part = table().findByIndex(kGoodsType, static_cast<int>(product.ingredients[k])))
            takeGoods(c, CafeItem{part->type, part->subtype, part->frame},
                      static_cast<int>(std::min<std::int64_t>(product.amounts[k] * times, 1 << 20)));
    }
}

// --- reads ------------------------------------------------------------------------------------

std::string CafeState::storageLogin(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.storageChanged && c.storageFile)
        return fillPlaceholders(*c.storageFile, AnswerContext{now, {std::to_string(c.id)}});
    std::string trucks = "<TruckStorageInfo>";
    for (const auto& [item, count] : c.trucks.stand) {
        if (count <= 0)
            continue;
        XmlRecord ts;
        ts.set("CID", c.id);
        ts.set("T", std::get<0>(item));
        ts.set("S", std::get<1>(item));
        ts.set("F", std::get<2>(item));
        ts.set("C", count);
        trucks += writeElement("TS", ts);
    }
    trucks += "</TruckStorageInfo>";
    return reply(kOk, now,
                 trucks + storageNode(c.content.materials, "MaterialStorageInfo", "MT", c.id) +
                     storageNode(c.content.products, "ProductStorageInfo", "PT", c.id));
}

std::string CafeState::materialStorage(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, storageNode(c.content.materials, "MaterialStorageInfo", "MT", c.id));
}

std::string CafeState::productStorage(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, storageNode(c.content.products, "ProductStorageInfo", "PT", c.id));
}

// --- system_objs/upgrade_system_obj -----------------------------------------------------------

// cafe, storage (0 the fridge, 1 the snack booth): the next level's three materials and gold are
// spent (none for a young cafe's first step) and the level rises.
std::string CafeState::upgradeStorage(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] != 0 && a[1] != 1)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const char* attribute = levelAttribute(a[1]);
    const std::int64_t next = std::max<std::int64_t>(1, player.number(attribute)) + 1;
    const CsvTable& capacity = dataTable(kCapacityTable);
    const std::size_t r = capacity.findRow("Level", next);
    if (r >= capacity.rows())
        return reply(kRefused, now);
    const int subtype = a[1] == 0 ? kFridgeItems : kBoothItems;
    if (next != kFreeLevel || player.number("CL") > kYoungCafeLevel) {
        const std::int64_t gold = capacity.number(r, "Gold").value_or(0);
        for (int k = 0; k < kUpgradeItems; ++k) {
            const std::int64_t need = capacity.number(r, "IngredientNo_" + std::to_string(k + 1)).value_or(0);
            if (c.content.stored(CafeItem{kGoodsType, subtype, k}) < need)
                return reply(kItemsShort, now);
        }
        if (player.number("G") < gold)
            return reply(kGoldShort, now);
        for (int k = 0; k < kUpgradeItems; ++k)
            takeGoods(c, CafeItem{kGoodsType, subtype, k},
                      static_cast<int>(capacity.number(r, "IngredientNo_" + std::to_string(k + 1)).value_or(0)));
        player.set("G", player.number("G") - gold);
    }
    player.set(attribute, next);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// cafe, storage, item type, subtype, frame: the units of one of the next level's materials that
// are missing are bought for their ribbons; the answer gives the new count.
std::string CafeState::upgradeStorageWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] != 0 && a[1] != 1)
        return reply(kRefused, now);
    const int subtype = a[1] == 0 ? kFridgeItems : kBoothItems;
    if (a[2] != kGoodsType || a[3] != subtype || a[4] < 0 || a[4] >= kUpgradeItems)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t next = std::max<std::int64_t>(1, player.number(levelAttribute(a[1]))) + 1;
    const CsvTable& capacity = dataTable(kCapacityTable);
    const std::size_t r = capacity.findRow("Level", next);
    if (r >= capacity.rows())
        return reply(kRefused, now);
    const CafeItem item{kGoodsType, subtype, static_cast<int>(a[4])};
    const std::int64_t need = capacity.number(r, "IngredientNo_" + std::to_string(a[4] + 1)).value_or(0);
    const std::int64_t missing = need - c.content.stored(item);
    const ObjectRow* goods = row(item.type, item.subtype, item.frame);
    if (missing < 1 || goods == nullptr)
        return reply(kRefused, now);
    const std::int64_t price = missing * goods->needRibbon;
    if (player.number("C") < price)
        return reply(kRibbonsShort, now);
    player.set("C", player.number("C") - price);
    c.playerChanged = true;
    putGoods(c, item, static_cast<int>(missing));
    return reply(kOk, now, boughtRow(item, c.content.stored(item)) + userNode(player));
}

// --- cafe/expand_landmark_beds, _tree ---------------------------------------------------------

// The grades rise by one; what a grade asks is the client's landmark table, not held here.
std::string CafeState::expandBeds(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord grade;
    grade.set("BExpand", ++c.content.bedGrade);
    return reply(kOk, now, writeElement("LandMark", grade));
}

std::string CafeState::expandTree(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord grade;
    grade.set("TExpand", ++c.content.treeGrade);
    return reply(kOk, now, writeElement("LandMark", grade));
}

// cafe, item type, subtype, frame: one more unit of a flower-bed material for its ribbons.
std::string CafeState::expandBedsWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    const CafeItem item{static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
    const ObjectRow* goods = row(item.type, item.subtype, item.frame);
    if (goods == nullptr || item.type != kGoodsType || goods->needRibbon < 1)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("C") < goods->needRibbon)
        return reply(kRibbonsShort, now);
    player.set("C", player.number("C") - goods->needRibbon);
    c.playerChanged = true;
    putGoods(c, item, 1);
    return reply(kOk, now, boughtRow(item, c.content.stored(item)) + userNode(player));
}

} // namespace testserver
