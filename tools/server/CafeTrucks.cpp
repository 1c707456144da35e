// The delivery trucks of a cafe: an order sent to a market drives for the market's move time,
// is listed while it drives, can be finished with ribbons, and once collected leaves its goods at
// the truck stand, from which the client moves them into storage.
#include <algorithm>
#include <cstdio>
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kNoTruck = -7;
constexpr std::size_t kGoodsPerTruck = 6;
// The client names a truck's goods by their index in the goods group: object type 9.
constexpr int kProductType = 9;
// A market the table does not know drives this long.
constexpr std::int64_t kDefaultMoveTime = 60;
constexpr const char* kLoginTrucksKey = "order/get_truck_order_for_login";

// "4^4^5" as numbers; empty when a piece is not a whole number above 0.
std::vector<int> indexList(const std::string& text)
{
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('^', start), text.size());
        const std::string piece = text.substr(start, end - start);
        if (piece.empty() || piece.size() > 9 ||
            !std::all_of(piece.begin(), piece.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return {};
        const int n = std::stoi(piece);
        if (n <= 0)
            return {};
        out.push_back(n);
        start = end + 1;
    }
    return out;
}

std::string truckNode(std::int64_t cafeId, const TruckOrderState& t, std::int64_t now)
{
    XmlRecord node;
    node.set("Cid", cafeId);
    node.set("Oid", t.id);
    // The client reads a truck on the road as a negative time left.
    node.set("UT", -std::max<std::int64_t>(1, t.arriveAt - now));
    for (std::size_t s = 0; s < kGoodsPerTruck; ++s)
        node.set("S" + std::to_string(s + 1), s < t.goods.size() ? t.goods[s] : 0);
    return writeElement("TruckOrder", node);
}

std::string standNodes(std::int64_t cafeId, const TruckYard& yard)
{
    std::string body;
    for (const auto& [item, count] : yard.stand) {
        if (count <= 0)
            continue;
        XmlRecord ts;
        ts.set("CID", cafeId);
        ts.set("T", std::get<0>(item));
        ts.set("S", std::get<1>(item));
        ts.set("F", std::get<2>(item));
        ts.set("C", count);
        body += writeElement("TS", ts);
    }
    return "<TruckStorageInfo>" + body + "</TruckStorageInfo>";
}

} // namespace

void CafeState::seedTrucks(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    const auto file = files(kLoginTrucksKey);
    if (!file)
        return;
    for (const XmlRecord& r : readElements(fillPlaceholders(*file, context), "TruckOrder")) {
        // A truck on the road has a negative time left; one with none left has arrived.
        const std::int64_t left = -r.number("UT");
        if (r.number("Cid") != c.id || r.number("Oid") < 1 || left < 1)
            continue;
        TruckOrderState t;
        t.id = r.number("Oid");
        t.arriveAt = context.timestamp + left;
        for (std::size_t s = 0; s < kGoodsPerTruck; ++s)
            if (const std::int64_t index = r.number("S" + std::to_string(s + 1)); index > 0)
                t.goods.push_back(static_cast<int>(index));
        c.trucks.onRoad.push_back(t);
    }
}

std::string CafeState::truckOrders(Cafe& c, const Args&, std::int64_t now)
{
    std::string body;
    for (const TruckOrderState& t : c.trucks.onRoad)
        if (t.arriveAt > now)
            body += truckNode(c.id, t, now);
    return reply(kOk, now, body.empty() ? " " : body);
}

std::string CafeState::createTruckOrder(Cafe& c, const Args& a, std::int64_t now)
{
    const std::vector<int> goods = indexList(a.text.size() > 2 ? a.text[2] : std::string());
    if (goods.empty() || goods.size() > kGoodsPerTruck || a[1] < 1 || a[1] > 3)
        return reply(kRefused, now);
    for (int index : goods)
        if (table().findByIndex(kProductType, index) == nullptr)
            return reply(kRefused, now);
    const std::int64_t owned = c.content.player.number("TC");
    if (static_cast<std::int64_t>(c.trucks.onRoad.size()) >= owned)
        return reply(kNoTruck, now);
    std::int64_t move = kDefaultMoveTime;
    const CsvTable& markets = dataTable("MartDiscount.csv");
    const std::size_t r = markets.findRow("Index", a[1]);
    if (r < markets.rows())
        move = markets.number(r, "MoveTime").value_or(kDefaultMoveTime);
    TruckOrderState t;
    t.id = c.trucks.nextOrderId++;
    t.market = a[1];
    t.goods = goods;
    t.arriveAt = now + move;
    c.trucks.onRoad.push_back(t);
    XmlRecord node;
    node.set("Oid", t.id);
    node.set("UT", move);
    return reply(kOk, now, writeElement("TruckOrder", node));
}

std::string CafeState::finishTruckWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    for (TruckOrderState& t : c.trucks.onRoad) {
        if (t.id != a[1] || t.arriveAt <= now)
            continue;
        t.arriveAt = now;
        return reply(kOk, now);
    }
    return reply(kRefused, now);
}

std::string CafeState::collectTrucks(Cafe& c, const Args&, std::int64_t now)
{
    auto& road = c.trucks.onRoad;
    bool any = false;
    for (const TruckOrderState& t : road) {
        if (t.arriveAt > now)
            continue;
        any = true;
        for (int index : t.goods)
            if (const ObjectRow* row = table().findByIndex(kProductType, index))
                ++c.trucks.stand[{row->type, row->subtype, row->frame}];
    }
    // The storage login lists the stand, so it is no longer the seed file's.
    if (any)
        c.storageChanged = true;
    road.erase(std::remove_if(road.begin(), road.end(), [now](const TruckOrderState& t) { return t.arriveAt <= now; }),
               road.end());
    // Nothing arrived: Result 0, with what still waits at the stand.
    return reply(any ? kOk : 0, now, standNodes(c.id, c.trucks));
}

std::string CafeState::stockTruckGoods(Cafe& c, const Args& a, std::int64_t now)
{
    // "t#s#f#count" per good, joined by "^".
    const std::string text = a.text.size() > 1 ? a.text[1] : std::string();
    std::vector<std::pair<std::tuple<int, int, int>, std::int64_t>> moves;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('^', start), text.size());
        const std::string piece = text.substr(start, end - start);
        int t = 0, s = 0, f = 0, n = 0;
        char tail = 0;
        if (std::sscanf(piece.c_str(), "%d#%d#%d#%d%c", &t, &s, &f, &n, &tail) != 4 || n <= 0)
            return reply(kRefused, now);
        moves.push_back({{t, s, f}, n});
        start = end + 1;
    }
    for (const auto& [item, n] : moves) {
        const auto it = c.trucks.stand.find(item);
        if (it == c.trucks.stand.end() || it->second < n)
            return reply(kRefused, now);
    }
    for (const auto& [item, n] : moves) {
        c.trucks.stand[item] -= n;
        putGoods(c, CafeItem{std::get<0>(item), std::get<1>(item), std::get<2>(item)}, static_cast<int>(n));
    }
    return reply(kOk, now, standNodes(c.id, c.trucks));
}

} // namespace testserver
