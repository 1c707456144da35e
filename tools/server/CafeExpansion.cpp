// The cafe map expansion of CafeState, by the client's CafeExpand.csv: the step is the map's half
// width plus half height plus 1 less 17; a start pays the step's gold and materials (or its cash)
// and keeps the start, the direction and the wait, which is the Time of the map's current step
// (one below), as the client's countdown counts it; the completion is taken once it is over and
// grows the map in the kept direction.
#include <optional>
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
constexpr int kTooEarly = -5;
constexpr const char* kExpandTable = "CafeExpand.csv";
// The expansion materials: type 9, subtype 34, frames 0 to 2 (IngredientNo_1 to _3).
constexpr int kGoodsType = 9;
constexpr int kExpandItems = 34;
constexpr int kMaterials = 3;
// The first expansion of a young cafe (step 2, player level 10 or below) hands in nothing.
constexpr std::int64_t kFirstStep = 2;
constexpr std::int64_t kYoungCafeLevel = 10;
// One step adds a strip two tiles deep to the side it grows.
constexpr std::int64_t kGrowth = 2;
constexpr const char* kMapKey = "cafe/get_cafe_map";

std::int64_t nextStep(const CafeSnapshot& content) { return content.mapWidth / 2 + content.mapHeight / 2 + 1 - 17; }

std::string itemRow(const CafeItem& item, int units)
{
    XmlRecord r;
    r.set("T", std::int64_t{item.type});
    r.set("ST", std::int64_t{item.subtype});
    r.set("F", std::int64_t{item.frame});
    r.set("CNT", std::int64_t{units});
    return writeElement("ProductStorage", r);
}

// The wait the client counts down: the Time of the row one step below the next.
std::int64_t waitOf(const CsvTable& table, std::int64_t step)
{
    const std::size_t r = table.findRow("Level", step - 1);
    return r < table.rows() ? table.number(r, "Time").value_or(0) : 0;
}

// The step a start in `direction` would take: its row of the table, and whether a young cafe's
// first step hands in nothing. None for a bad direction, a running expansion or no row.
struct StepStart {
    std::int64_t step = 0;
    std::size_t row = 0;
    bool free = false;
};

std::optional<StepStart> stepToStart(const CafeSnapshot& content, std::int64_t direction, const CsvTable& table)
{
    if ((direction != 0 && direction != 1) || content.expansion)
        return std::nullopt;
    const std::int64_t step = nextStep(content);
    const std::size_t r = table.findRow("Level", step);
    if (r >= table.rows())
        return std::nullopt;
    return StepStart{step, r, step == kFirstStep && content.player.number("CL") <= kYoungCafeLevel};
}

} // namespace

// cafe, direction (0 or 1): the step's level, gold and materials are checked and paid.
std::string CafeState::expandMap(Cafe& c, const Args& a, std::int64_t now)
{
    const CsvTable& table = dataTable(kExpandTable);
    const std::optional<StepStart> start = stepToStart(c.content, a[1], table);
    if (!start)
        return reply(kRefused, now);
    const std::size_t r = start->row;
    XmlRecord& player = c.content.player;
    if (!start->free) {
        if (player.number("CL") < table.number(r, "CafeLevel").value_or(0))
            return reply(kRefused, now);
        const std::int64_t gold = table.number(r, "Gold").value_or(0);
        if (player.number("G") < gold)
            return reply(kGoldShort, now);
        for (int k = 0; k < kMaterials; ++k)
            if (c.content.stored(CafeItem{kGoodsType, kExpandItems, k}) <
                table.number(r, "IngredientNo_" + std::to_string(k + 1)).value_or(0))
                return reply(kItemsShort, now);
        for (int k = 0; k < kMaterials; ++k)
            takeGoods(c, CafeItem{kGoodsType, kExpandItems, k},
                      static_cast<int>(table.number(r, "IngredientNo_" + std::to_string(k + 1)).value_or(0)));
        player.set("G", player.number("G") - gold);
        c.playerChanged = true;
    }
    c.content.expansion = CafeSnapshot::Expansion{now, a[1], waitOf(table, start->step), false};
    return reply(kOk, now, userNode(player));
}

// cafe, direction: the step's cash instead of its materials and gold.
std::string CafeState::expandMapWithCash(Cafe& c, const Args& a, std::int64_t now)
{
    const CsvTable& table = dataTable(kExpandTable);
    const std::optional<StepStart> start = stepToStart(c.content, a[1], table);
    if (!start)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (!start->free) {
        const std::int64_t cash = table.number(start->row, "Cash").value_or(0);
        if (player.number("C") < cash)
            return reply(kRibbonsShort, now);
        player.set("C", player.number("C") - cash);
        c.playerChanged = true;
    }
    c.content.expansion = CafeSnapshot::Expansion{now, a[1], waitOf(table, start->step), true};
    return reply(kOk, now, userNode(player));
}

// cafe, item type, subtype, frame: the missing units of one of the step's materials for ribbons.
std::string CafeState::expandMapWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] != kGoodsType || a[2] != kExpandItems || a[3] < 0 || a[3] >= kMaterials)
        return reply(kRefused, now);
    const CsvTable& table = dataTable(kExpandTable);
    const std::size_t r = table.findRow("Level", nextStep(c.content));
    if (r >= table.rows())
        return reply(kRefused, now);
    const CafeItem item{kGoodsType, kExpandItems, static_cast<int>(a[3])};
    const std::int64_t need = table.number(r, "IngredientNo_" + std::to_string(a[3] + 1)).value_or(0);
    const std::int64_t missing = need - c.content.stored(item);
    const ObjectRow* goods = row(item.type, item.subtype, item.frame);
    if (missing < 1 || goods == nullptr)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t price = missing * goods->needRibbon;
    if (player.number("C") < price)
        return reply(kRibbonsShort, now);
    player.set("C", player.number("C") - price);
    c.playerChanged = true;
    putGoods(c, item, static_cast<int>(missing));
    return reply(kOk, now, itemRow(item, c.content.stored(item)) + userNode(player));
}

// The map grows by the finished expansion: two tiles along its direction (1 the height, 0 the
// width), which the client reads from CafeMapInfo as it does on every answer.
std::string CafeState::growMap(Cafe& c, std::int64_t now)
{
    const CafeSnapshot::Expansion e = *c.content.expansion;
    c.content.expansion.reset();
    (e.direction == 1 ? c.content.mapHeight : c.content.mapWidth) += kGrowth;
    c.mapChanged = true;
    XmlRecord size;
    size.set("CurrentMapWidth", c.content.mapWidth);
    size.set("CurrentMapHeight", c.content.mapHeight);
    return reply(kOk, now, writeElement("CafeMapInfo", size));
}

// cafe: an expansion started here ends once its wait is over. Without one the seed map's own
// pending expansion (its Expand attribute) is taken as due.
std::string CafeState::completeExpansion(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.content.expansion)
        return reply(kOk, now);
    if (now - c.content.expansion->started < c.content.expansion->seconds)
        return reply(kTooEarly, now);
    return growMap(c, now);
}

// cafe: the ribbons pay for the rest of the wait of a running expansion.
std::string CafeState::completeExpansionWithRibbon(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.content.expansion)
        return reply(kRefused, now);
    return growMap(c, now);
}

// cafe/get_cafe_map of a cafe whose map grew: the file's layers with the main one's held size.
std::optional<std::string> CafeState::grownMap(const std::vector<std::string>& pFields, std::int64_t now,
                                               const FileReader& files)
{
    const auto id = pFields.size() == 1 ? parseInteger(pFields[0]) : std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto it = id ? m_cafes.find(*id) : m_cafes.end();
    const auto file = files ? files(kMapKey) : std::nullopt;
    if (it == m_cafes.end() || !it->second->mapChanged || !file)
        return std::nullopt;
    const Cafe& c = *it->second;
    std::string layers;
    for (XmlRecord r : readElements(fillPlaceholders(*file, AnswerContext{now, pFields}), "BaseMapInfo")) {
        if (r.number("Index") == 0) {
            r.set("Width", c.content.mapWidth);
            r.set("Height", c.content.mapHeight);
        }
        layers += writeElement("BaseMapInfo", r);
    }
    return reply(kOk, now, "<BaseMap>" + layers + "</BaseMap>");
}

} // namespace testserver
