// The production orders of the outside buildings (smithy 62, alchemy workshop 68, tool works 69):
// the orders a building type holds, and the stock of a batch of finished products, which the
// machines inside the cafe send for their collected products too. The orders live in the cafe's
// order list beside the machines' ones, keyed by the building's or machine's OID.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// The stamina a harvest takes, by the product's build time.
constexpr const char* kRibbonTable = "RibbonInfo.csv";

const XmlRecord* outsideBuilding(const CafeSnapshot& content, std::int64_t id, std::int64_t type)
{
    const XmlRecord* o = content.outsideObject(id);
    return o != nullptr && o->number("T") == type ? o : nullptr;
}

// The interior machine of that id and type.
const XmlRecord* interiorMachine(const CafeSnapshot& content, std::int64_t id, std::int64_t type)
{
    for (const XmlRecord& o : content.objects)
        if (o.number("OID") == id && o.number("T") == type)
            return &o;
    return nullptr;
}

// "9003^9004" as ids; nullopt when a piece is empty or not a whole number.
std::optional<std::vector<std::int64_t>> idList(const std::string& text)
{
    std::vector<std::int64_t> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('^', start), text.size());
        const std::string piece = text.substr(start, end - start);
        if (piece.empty() || piece.size() > 18 || !std::all_of(piece.begin(), piece.end(), [](char ch) {
                return ch >= '0' && ch <= '9';
            }))
            return std::nullopt;
        ids.push_back(std::stoll(piece));
        start = end + 1;
    }
    return ids;
}

} // namespace

std::string CafeState::buildingOrders(Cafe& c, const Args& a, std::int64_t now)
{
    const std::string name = "SysOrder_" + std::to_string(a[1]);
    std::string body;
    for (const CafeOrder& order : c.content.orders) {
        if (outsideBuilding(c.content, order.machineId(), a[1]) == nullptr)
            continue;
        XmlRecord node;
        node.set("Oid", order.machineId());
        node.set("Sid", order.id());
        node.set("Type", order.record.number("Type"));
        node.set("SubType", order.record.number("SubType"));
        node.set("Frame", order.record.number("Frame"));
        node.set("CT", order.ct(now));
        body += writeElement(name, node);
    }
    return reply(kOk, now, body.empty() ? " " : body);
}

std::string CafeState::stockBuildingOrders(Cafe& c, const Args& a, std::int64_t now)
{
    if (outsideBuilding(c.content, a[3], a[1]) == nullptr && interiorMachine(c.content, a[3], a[1]) == nullptr)
        return reply(kRefused, now);
    const auto ids = idList(a.text.size() > 2 ? a.text[2] : std::string());
    if (!ids)
        return reply(kRefused, now);
    // Every listed order must be a finished one of this building, each listed once; otherwise
    // nothing is stocked.
    std::set<std::int64_t> taken;
    std::int64_t stamina = 0;
    const CsvTable& ribbons = dataTable(kRibbonTable);
    for (const std::int64_t id : *ids) {
        const CafeOrder* order = c.content.order(id);
        if (order == nullptr || order->machineId() != a[3] || order->finishAt > now || !taken.insert(id).second)
            return reply(kRefused, now);
        const ObjectRow* product = row(static_cast<int>(order->record.number("Type")),
                                       static_cast<int>(order->record.number("SubType")),
                                       static_cast<int>(order->record.number("Frame")));
        const std::int64_t t = product != nullptr ? product->buildTime : 0;
        for (std::size_t r = 0; t > 0 && r < ribbons.rows(); ++r)
            if (ribbons.number(r, "MinOrder").value_or(0) <= t && t < ribbons.number(r, "MaxOrder").value_or(0)) {
                stamina += ribbons.number(r, "NeedHP").value_or(0);
                break;
            }
    }
    auto& orders = c.content.orders;
    // Each collected product comes into storage.
    for (const CafeOrder& o : orders)
        if (taken.count(o.id()) > 0)
            putGoods(c,
                     CafeItem{static_cast<int>(o.record.number("Type")), static_cast<int>(o.record.number("SubType")),
                              static_cast<int>(o.record.number("Frame"))},
                     1);
    orders.erase(std::remove_if(orders.begin(), orders.end(), [&](const CafeOrder& o) { return taken.count(o.id()) > 0; }),
                 orders.end());
    c.ordersChanged = true;

    XmlRecord& player = c.content.player;
    if (!player.has("HP"))
        return reply(kOk, now);
    player.set("HP", std::max<std::int64_t>(0, player.number("HP") - stamina));
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
