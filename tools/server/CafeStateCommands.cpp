// The stateful commands of CafeState. Parameters arrive as numbers in the order the client sends
// them (the cafe id first, but for clear_incafe_obj_seed); each command checks the ids it is given
// against what the cafe holds and refuses with the Result the client reads.
#include <algorithm>
#include <utility>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShortage = -3;   // nothing of the item left in the inventory
constexpr int kSaleRefused = -4; // the item's row is not sellable
constexpr int kPriceShort = -100; // too little gold or ribbons for a bought object
// Durability one order uses on its machine (the Ribbon of the order answer).
constexpr std::int64_t kOrderWear = 1;
// The most queue slots an outside building holds.
constexpr std::int64_t kBuildingSlots = 9;

constexpr int kWall = 12;
constexpr int kFloor = 13;

std::string objectInfo(std::int64_t id, std::int64_t slots)
{
    XmlRecord info;
    info.set("IncafeObjsId", id);
    info.set("Index", id);
    info.set("Slots", slots);
    return writeElement("ObjectInfo", info);
}

std::string inventoryCount(int count)
{
    XmlRecord inven;
    inven.set("CNT", static_cast<std::int64_t>(count));
    return writeElement("Inven", inven);
}

int asInt(std::int64_t value) { return static_cast<int>(value); }
// A delivery truck.
constexpr std::int64_t kTruckType = 39;
constexpr std::int64_t kTableType = 10;
constexpr std::int64_t kChairType = 11;

// Look-ups and edits of one cafe's lists.
struct Layout {
    CafeSnapshot& content;

    XmlRecord* object(std::int64_t id)
    {
        for (XmlRecord& o : content.objects)
            if (o.number("OID") == id)
                return &o;
        return nullptr;
    }
    // An outside production building (smithy 62, alchemy workshop 68, tool works 69).
    XmlRecord* building(std::int64_t id)
    {
        for (XmlRecord& o : content.outsideObjects)
            if (o.number("OID") == id && (o.number("T") == 62 || o.number("T") == 68 || o.number("T") == 69))
                return &o;
        return nullptr;
    }
    CafeOrder* order(std::int64_t id)
    {
        for (CafeOrder& o : content.orders)
            if (o.id() == id)
                return &o;
        return nullptr;
    }
    // Removes the object and the orders of its machine.
    void removeObject(std::int64_t id)
    {
        auto& objects = content.objects;
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [id](const XmlRecord& o) { return o.number("OID") == id; }),
                      objects.end());
        auto& orders = content.orders;
        orders.erase(std::remove_if(orders.begin(), orders.end(),
                                    [id](const CafeOrder& o) { return o.machineId() == id; }),
                     orders.end());
    }
    // Removes the pieces of `type` at the tile (a floor or wall piece being replaced).
    void removePiecesAt(int type, std::int64_t x, std::int64_t y)
    {
        auto& objects = content.objects;
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [&](const XmlRecord& o) {
                                         return o.number("T") == type && o.number("X") == x && o.number("Y") == y;
                                     }),
                      objects.end());
    }
    void changeAll(int type, std::int64_t subtype, std::int64_t frame)
    {
        for (XmlRecord& o : content.objects)
            if (o.number("T") == type) {
                o.set("S", subtype);
                o.set("F", frame);
            }
    }
    int inWork(std::int64_t machineId, std::int64_t now) const
    {
        return static_cast<int>(std::count_if(content.orders.begin(), content.orders.end(), [&](const CafeOrder& o) {
            return o.machineId() == machineId && o.finishAt > now;
        }));
    }
    bool take(const CafeItem& item) { return takeInventoryCopy(content, item); }
    int put(const CafeItem& item) { return ++content.inventory[item]; }
};

std::string orderNode(const std::string& name, const CafeOrder& order, std::int64_t now)
{
    XmlRecord record = order.record;
    record.set("CT", order.ct(now));
    return writeElement(name, record);
}

// A placed object as the object list writes one.
XmlRecord newObject(std::int64_t id, std::int64_t x, std::int64_t y, std::int64_t type, std::int64_t subtype,
                           std::int64_t frame, std::int64_t mirror, const ObjectRow* row, std::int64_t now)
{
    XmlRecord o;
    o.set("OID", id);
    o.set("X", x);
    o.set("Y", y);
    o.set("T", type);
    o.set("S", subtype);
    o.set("F", frame);
    if (type != kFloor)
        o.set("M", mirror);
    o.set("COID", std::int64_t{-1});
    o.set("LS", std::int64_t{0});
    o.set("AT", std::int64_t{0});
    o.set("GAT", std::int64_t{0});
    o.set("DRB", std::int64_t{0});
    o.set("CT", now);
    // Rows of category 1 / subcategory 1 with a build time start as a construction.
    const bool builds = row != nullptr && row->category == 1 && row->subcategory == 1 && row->buildTime != -1;
    o.set("BC", std::int64_t{builds ? 0 : 1});
    o.set("CCS", std::int64_t{0});
    o.set("SL", row != nullptr ? row->basicQueue : 0);
    return o;
}

} // namespace

std::string CafeState::createOrder(Cafe& c, const Args& a, std::int64_t now)
{
    Layout layout{c.content};
    XmlRecord* machine = layout.object(a[1]);
    const bool outside = machine == nullptr;
    if (outside)
        machine = layout.building(a[1]);
    const ObjectRow* product = row(asInt(a[2]), asInt(a[3]), asInt(a[4]));
    if (machine == nullptr || product == nullptr || product->buildTime < 0)
        return reply(kRefused, now);
    // The machine's queue slots (SL) bound the products in work, as the client counts them.
    if (layout.inWork(a[1], now) >= machine->number("SL"))
        return reply(kRefused, now);

    CafeOrder order;
    order.record.set("Oid", a[1]);
    order.record.set("Cid", c.id);
    order.record.set("Sid", c.nextOrderId++);
    order.record.set("CT", std::int64_t{0});
    order.record.set("Type", a[2]);
    order.record.set("SubType", a[3]);
    order.record.set("Frame", a[4]);
    order.buildSeconds = product->buildTime;
    order.finishAt = now + product->buildTime;
    c.content.orders.push_back(order);
    // The ingredients leave storage; the client checked them (or pays what is short in
    // ribbons), so what is not held is not taken.
    takeIngredients(c, *product, 1);
    // The outside list names the used durability DV.
    const char* wornName = outside ? "DV" : "DRB";
    machine->set(wornName, machine->number(wornName) + kOrderWear);
    c.ordersChanged = true;
    (outside ? c.outsideChanged : c.objectsChanged) = true;

    XmlRecord made;
    made.set("SOid", order.id());
    made.set("CT", order.ct(now));
    made.set("BT", order.buildSeconds);
    XmlRecord wear;
    wear.set("Ribbon", kOrderWear);
    return reply(kOk, now, writeElement("SysOrder_" + std::to_string(machine->number("T")), made) +
                               writeElement("SysOrder", wear));
}

std::string CafeState::finishOrderNow(Cafe& c, const Args& a, std::int64_t now)
{
    Layout layout{c.content};
    CafeOrder* order = layout.order(a[2]);
    const XmlRecord* machine = order ? layout.object(order->machineId()) : nullptr;
    if (order != nullptr && machine == nullptr)
        machine = layout.building(order->machineId());
    if (order == nullptr || order->machineId() != a[3] || machine == nullptr || machine->number("T") != a[1] ||
        order->finishAt <= now)
        return reply(kRefused, now);
    order->finishAt = now;
    c.ordersChanged = true;
    return reply(kOk, now);
}

std::string CafeState::cancelOrder(Cafe& c, const Args& a, std::int64_t now)
{
    Layout layout{c.content};
    const CafeOrder* order = layout.order(a[2]);
    const XmlRecord* machine = order ? layout.object(order->machineId()) : nullptr;
    if (order != nullptr && machine == nullptr)
        machine = layout.building(order->machineId());
    // A finished product is collected, not cancelled.
    if (order == nullptr || machine == nullptr || machine->number("T") != a[1] || order->finishAt <= now)
        return reply(kRefused, now);
    const std::int64_t id = order->id();
    auto& orders = c.content.orders;
    orders.erase(std::remove_if(orders.begin(), orders.end(), [id](const CafeOrder& o) { return o.id() == id; }),
                 orders.end());
    c.ordersChanged = true;
    return reply(kOk, now);
}

std::string CafeState::machineOrders(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] == 62 || a[1] == 68 || a[1] == 69) // the outside buildings' types
        return buildingOrders(c, a, now);
    Layout layout{c.content};
    const std::string name = "SysOrder_" + std::to_string(a[1]);
    std::string body;
    for (const CafeOrder& order : c.content.orders) {
        const XmlRecord* machine = layout.object(order.machineId());
        if (machine != nullptr && machine->number("T") == a[1])
            body += orderNode(name, order, now);
    }
    return reply(kOk, now, body.empty() ? " " : body);
}

std::string CafeState::loginOrders(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.ordersChanged && c.orderFile && now == c.seedClock)
        return fillPlaceholders(*c.orderFile, AnswerContext{now, {std::to_string(c.id)}});
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RSLT Result=\"1\" timestamp=\"" +
                      std::to_string(now) + "\">\n";
    for (const CafeOrder& order : c.content.orders)
        out += "  " + orderNode("SysOrder", order, now) + "\n";
    return out + "</RSLT>\n";
}

std::string CafeState::addSlot(Cafe& c, const Args& a, std::int64_t now)
{
    Layout layout{c.content};
    if (XmlRecord* building = layout.object(a[1]) ? nullptr : layout.building(a[1])) {
        // An outside building's queue grows to nine slots.
        const std::int64_t slots = building->number("SL") + 1;
        if (slots > kBuildingSlots)
            return reply(kRefused, now);
        building->set("SL", slots);
        c.outsideChanged = true;
        XmlRecord added;
        added.set("Slots", slots);
        return reply(kOk, now, writeElement("AddSysSlot", added));
    }
    XmlRecord* machine = layout.object(a[1]);
    if (machine == nullptr)
        return reply(kRefused, now);
    const std::int64_t slots = machine->number("SL") + 1;
    const ObjectRow* r = row(asInt(machine->number("T")), asInt(machine->number("S")), asInt(machine->number("F")));
    if (r != nullptr && r->maxQueue > 0 && slots > r->maxQueue)
        return reply(kRefused, now);
    machine->set("SL", slots);
    c.objectsChanged = true;
    XmlRecord added;
    added.set("Slots", slots);
    return reply(kOk, now, writeElement("AddSysSlot", added));
}

std::string CafeState::createObject(Cafe& c, const Args& a, std::int64_t now)
{
    // The shop buys a truck at (0, 0): it joins the fleet, the map gets nothing.
    if (a[3] == kTruckType && a[1] == 0 && a[2] == 0)
        return buyTruck(c, a, now);
    const ObjectRow* r = row(asInt(a[3]), asInt(a[4]), asInt(a[5]));
    // The shop's price: ribbons for a cash item, else gold; each table or chair already standing
    // adds the row's IngIndex1 to it.
    std::int64_t price = r ? (r->cash != 0 ? r->cash : r->gold) : 0;
    if (r && (a[3] == kTableType || a[3] == kChairType))
        price += r->ingredients[0] * static_cast<std::int64_t>(std::count_if(
                     c.content.objects.begin(), c.content.objects.end(),
                     [&](const XmlRecord& placed) { return placed.number("T") == a[3]; }));
    XmlRecord& player = c.content.player;
    const char* purse = r && r->cash != 0 ? "C" : "G";
    if (price > 0) {
        if (player.number(purse) < price)
            return reply(kPriceShort, now);
        player.set(purse, player.number(purse) - price);
        c.playerChanged = true;
    }
    XmlRecord o = newObject(c.nextObjectId++, a[1], a[2], a[3], a[4], a[5], a[6], r, now);
    const std::int64_t id = o.number("OID");
    const std::int64_t slots = o.number("SL");
    c.content.objects.push_back(std::move(o));
    c.objectsChanged = true;
    return reply(kOk, now, objectInfo(id, slots) + (price > 0 ? userNode(player) : std::string()));
}

std::string CafeState::createTileOrWall(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[3] != kWall && a[3] != kFloor)
        return reply(kRefused, now);
    Layout{c.content}.removePiecesAt(asInt(a[3]), a[1], a[2]);
    // Walls along the top edge (tile y 1) are the mirrored series.
    const std::int64_t mirror = a[3] == kWall && a[2] <= 1 ? 1 : 0;
    XmlRecord o = newObject(c.nextObjectId++, a[1], a[2], a[3], a[4], a[5], mirror, nullptr, now);
    const std::int64_t id = o.number("OID");
    c.content.objects.push_back(std::move(o));
    c.objectsChanged = true;
    return reply(kOk, now, objectInfo(id, 0));
}

std::string CafeState::sellObject(Cafe& c, const Args& a, std::int64_t now)
{
    Layout layout{c.content};
    const XmlRecord* o = layout.object(a[1]);
    if (o == nullptr)
        return reply(kRefused, now);
    const ObjectRow* r = row(asInt(o->number("T")), asInt(o->number("S")), asInt(o->number("F")));
    if (r != nullptr && !r->sellable)
        return reply(kSaleRefused, now);
    layout.removeObject(a[1]);
    c.objectsChanged = true;
    c.ordersChanged = true;
    return reply(kOk, now);
}

std::string CafeState::changeAllTiles(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] != kFloor)
        return reply(kRefused, now);
    Layout{c.content}.changeAll(kFloor, a[2], a[3]);
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::changeAllObjects(Cafe& c, const Args& a, std::int64_t now)
{
    Layout{c.content}.changeAll(asInt(a[1]), a[2], a[3]);
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::clearSeed(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(a[0]);
    // Only an object with a running seed order (COID 0 or more) has one to clear.
    if (o == nullptr || o->number("COID") < 0 || (a[5] != 0 && a[5] != 1))
        return reply(kRefused, now);
    o->set("COID", std::int64_t{-1});
    // A collected mixer or oven order leaves the machine littered.
    const std::int64_t type = o->number("T");
    if (a[5] == 1 && (type == 6 || type == 8))
        o->set("LS", std::int64_t{1});
    c.objectsChanged = true;
    return reply(kOk, now);
}

// The two favour clears name the object at different places: the plain one third, the one with
// a seed second.
std::string CafeState::clearFavorOf(Cafe& c, std::int64_t objectId, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(objectId);
    if (o == nullptr)
        return reply(kRefused, now);
    if (o->has("FavoredFriendId"))
        o->set("FavoredFriendId", std::int64_t{0});
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::clearFavor(Cafe& c, const Args& a, std::int64_t now) { return clearFavorOf(c, a[2], now); }

std::string CafeState::clearFavorWithSeed(Cafe& c, const Args& a, std::int64_t now)
{
    return clearFavorOf(c, a[1], now);
}

std::string CafeState::objectList(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.objectsChanged && c.objectFile)
        return fillPlaceholders(*c.objectFile, AnswerContext{now, {std::to_string(c.id)}});
    return writeObjectList(now, "OBI", c.content.objects);
}

std::string CafeState::takeOutObject(Cafe& c, const Args& a, std::int64_t now)
{
    if (isOutsideType(a[2]))
        return takeOutOutsideObject(c, a, now);
    const CafeItem item{asInt(a[2]), asInt(a[3]), asInt(a[4])};
    Layout layout{c.content};
    if (!layout.take(item))
        return reply(kShortage, now);
    const ObjectRow* r = row(item.type, item.subtype, item.frame);
    XmlRecord o = newObject(c.nextObjectId++, a[6], a[7], a[2], a[3], a[4], a[5], r, now);
    const std::int64_t id = o.number("OID");
    const std::int64_t slots = o.number("SL");
    c.content.objects.push_back(std::move(o));
    c.objectsChanged = true;
    return reply(kOk, now, inventoryCount(c.content.count(item)) + objectInfo(id, slots));
}

std::string CafeState::takeOutTiles(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] != kFloor)
        return reply(kRefused, now);
    const CafeItem item{kFloor, asInt(a[2]), asInt(a[3])};
    Layout layout{c.content};
    if (!layout.take(item))
        return reply(kShortage, now);
    // One copy lays the floor everywhere.
    layout.changeAll(kFloor, a[2], a[3]);
    c.objectsChanged = true;
    return reply(kOk, now, inventoryCount(c.content.count(item)));
}

std::string CafeState::takeOutWall(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[3] != kWall)
        return reply(kRefused, now);
    const CafeItem item{kWall, asInt(a[4]), asInt(a[5])};
    Layout layout{c.content};
    if (!layout.take(item))
        return reply(kShortage, now);
    layout.removePiecesAt(kWall, a[1], a[2]);
    const std::int64_t mirror = a[2] <= 1 ? 1 : 0;
    XmlRecord o = newObject(c.nextObjectId++, a[1], a[2], kWall, a[4], a[5], mirror, nullptr, now);
    const std::int64_t id = o.number("OID");
    c.content.objects.push_back(std::move(o));
    c.objectsChanged = true;
    return reply(kOk, now, inventoryCount(c.content.count(item)) + objectInfo(id, 0));
}

std::string CafeState::storeFromShop(Cafe& c, const Args& a, std::int64_t now)
{
    const int count = Layout{c.content}.put(CafeItem{asInt(a[2]), asInt(a[3]), asInt(a[4])});
    return reply(kOk, now, inventoryCount(count));
}

std::string CafeState::storeFromCafe(Cafe& c, const Args& a, std::int64_t now)
{
    if (isOutsideType(a[3]) || c.content.outsideObject(a[1]) != nullptr)
        return storeOutsideObject(c, a, now);
    Layout layout{c.content};
    const XmlRecord* o = layout.object(a[1]);
    // The item named must be the object's own.
    if (o == nullptr || o->number("T") != a[3] || o->number("S") != a[4] || o->number("F") != a[5])
        return reply(kRefused, now);
    layout.removeObject(a[1]);
    const int count = layout.put(CafeItem{asInt(a[3]), asInt(a[4]), asInt(a[5])});
    c.objectsChanged = true;
    c.ordersChanged = true;
    return reply(kOk, now, inventoryCount(count));
}

// --- moves in edit mode ----------------------------------------------------------------------

namespace {

bool isPiece(std::int64_t type) { return type == kWall || type == kFloor; }
bool isMirror(std::int64_t value) { return value == 0 || value == 1; }

bool sameItem(const XmlRecord& o, std::int64_t type, std::int64_t subtype, std::int64_t frame)
{
    return o.number("T") == type && o.number("S") == subtype && o.number("F") == frame;
}

// The held piece of `type` anchored on the tile, other than the one with `exceptId`.
XmlRecord* pieceAt(CafeSnapshot& content, std::int64_t type, std::int64_t x, std::int64_t y, std::int64_t exceptId)
{
    for (XmlRecord& o : content.objects)
        if (o.number("T") == type && o.number("X") == x && o.number("Y") == y && o.number("OID") != exceptId)
            return &o;
    return nullptr;
}

void place(XmlRecord& o, std::int64_t x, std::int64_t y, std::int64_t mirror)
{
    o.set("X", x);
    o.set("Y", y);
    // Floors carry no mirror.
    if (o.number("T") != kFloor)
        o.set("M", mirror);
}

} // namespace

// P: cafe, id, x, y, type, subtype, frame, mirror, pet index, then four numbers: for a floor or
// wall piece traded with the piece on its new tile, the tile the traded piece goes to and that
// piece's subtype and frame; otherwise zeros. The pet index is the client's and not kept.
std::string CafeState::moveObject(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(a[1]);
    if (o == nullptr || !sameItem(*o, a[4], a[5], a[6]) || !isMirror(a[7]))
        return reply(kRefused, now);
    const bool exchange = isPiece(a[4]) && (a[9] != 0 || a[10] != 0);
    if (!exchange && (a[9] != 0 || a[10] != 0 || a[11] != 0 || a[12] != 0))
        return reply(kRefused, now);
    if (exchange) {
        // A generated piece is not held: only the moved one changes then.
        if (XmlRecord* other = pieceAt(c.content, asInt(a[4]), a[2], a[3], a[1])) {
            if (other->number("S") != a[11] || other->number("F") != a[12])
                return reply(kRefused, now);
            place(*other, a[9], a[10], other->number("M"));
        }
    }
    place(*o, a[2], a[3], a[7]);
    c.objectsChanged = true;
    return reply(kOk, now);
}

// P: cafe, x, y, type, subtype, frame, mirror. The piece of that look at the tile (the one held,
// else the generated one, now filed) takes the mirror under a fresh id.
std::string CafeState::rotatePiece(Cafe& c, const Args& a, std::int64_t now)
{
    const ObjectRow* r = row(asInt(a[3]), asInt(a[4]), asInt(a[5]));
    if (r == nullptr || !isMirror(a[6]))
        return reply(kRefused, now);
    XmlRecord* held = pieceAt(c.content, asInt(a[3]), a[1], a[2], 0);
    // The client names the look it shows; a held piece of another look there is not that piece.
    if (held != nullptr && !sameItem(*held, a[3], a[4], a[5]))
        return reply(kRefused, now);
    const std::int64_t id = c.nextObjectId++;
    if (held != nullptr) {
        held->set("OID", id);
        place(*held, a[1], a[2], a[6]);
    } else {
        XmlRecord o = newObject(id, a[1], a[2], a[3], a[4], a[5], a[6], r, now);
        // The piece stood there already: it is no construction.
        o.set("BC", std::int64_t{1});
        c.content.objects.push_back(std::move(o));
    }
    c.objectsChanged = true;
    XmlRecord info;
    info.set("Index", id);
    return reply(kOk, now, writeElement("ObjectInfo", info));
}

} // namespace testserver

namespace testserver {

namespace {

// The player's facility timer of each system kind of cafe/unlock_cafe_system: 0 locked, 1
// repaired, any other value the second the repair started.
const char* facilityTimer(std::int64_t kind)
{
    switch (kind) {
    case 0: return "BTS";
    case 1: return "SLTS";
    case 2: return "MTS";
    case 4: return "FTS";
    case 5: return "HTS";
    case 6: return "SGTS";
    case 7: return "DTS";
    case 8: return "USTS";
    default: return nullptr;
    }
}

constexpr std::int64_t kLocked = 0;
constexpr std::int64_t kRepaired = 1;
constexpr std::int64_t kStartRepair = 1;
constexpr std::int64_t kFinishRepair = 2;
// What a finished-at-once construction's start becomes: long past, as the client writes it.
constexpr std::int64_t kLongPast = 100;

} // namespace

std::string CafeState::clearLitter(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(a[1]);
    if (o == nullptr || o->number("T") != a[2] || o->number("S") != a[3] || o->number("F") != a[4] ||
        o->number("LS") == 0)
        return reply(kRefused, now);
    o->set("LS", std::int64_t{0});
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::friendFavor(Cafe& c, const Args& a, std::int64_t now) { return clearFavorOf(c, a[2], now); }

std::string CafeState::attraction(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(a[1]);
    if (o == nullptr)
        return reply(kRefused, now);
    // The pet's time at the object starts again.
    o->set("AT", std::int64_t{0});
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::petCollection(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.collectionChanged && c.collectionFile)
        return fillPlaceholders(*c.collectionFile, AnswerContext{now, {std::to_string(c.id)}});
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RSLT Result=\"1\" timestamp=\"" +
                      std::to_string(now) + "\">\n";
    for (const XmlRecord& r : c.content.collection)
        out += "  " + writeElement("COL", r) + "\n";
    return out + "</RSLT>\n";
}

namespace {

XmlRecord* collectionRecord(CafeSnapshot& content, std::int64_t subSpecies)
{
    for (XmlRecord& r : content.collection)
        if (r.number("SS") == subSpecies)
            return &r;
    return nullptr;
}

} // namespace

// An image reward is taken once per time its image was collected.
std::string CafeState::petCollectionReward(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* r = collectionRecord(c.content, a[1]);
    const std::string k = std::to_string(a[2]);
    if (!r || a[2] < 1 || !r->has("CS" + k) || r->number("CR" + k) >= r->number("CS" + k))
        return reply(kRefused, now);
    r->set("CR" + k, r->number("CR" + k) + 1);
    c.collectionChanged = true;
    return reply(kOk, now);
}

// The next total reward is due once every image was collected more often than the level.
std::string CafeState::petCollectionTotalReward(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* r = collectionRecord(c.content, a[1]);
    if (!r || !r->has("CS1"))
        return reply(kRefused, now);
    const std::int64_t level = r->number("RWD");
    for (int k = 1; r->has("CS" + std::to_string(k)); ++k)
        if (r->number("CS" + std::to_string(k)) <= level)
            return reply(kRefused, now);
    r->set("RWD", level + 1);
    c.collectionChanged = true;
    return reply(kOk, now);
}

std::string CafeState::petToyWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(a[1]);
    if (o == nullptr)
        return reply(kRefused, now);
    o->set("GAT", now);
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::completeSystemObject(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(a[1]);
    if (o == nullptr || o->number("BC") != 0)
        return reply(kRefused, now);
    o->set("BC", std::int64_t{1});
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::completeSystemObjectWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = Layout{c.content}.object(a[1]);
    if (o == nullptr || o->number("BC") != 0)
        return reply(kRefused, now);
    o->set("CT", kLongPast);
    c.objectsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::unlockSystem(Cafe& c, const Args& a, std::int64_t now)
{
    const char* timer = facilityTimer(a[1]);
    if (timer == nullptr)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t value = player.number(timer);
    if (a[2] == kStartRepair) {
        if (value != kLocked)
            return reply(kRefused, now);
        player.set(timer, now);
    } else if (a[2] == kFinishRepair) {
        const ObjectRow* r = row(asInt(a[3]), asInt(a[4]), asInt(a[5]));
        const std::int64_t buildSeconds = r != nullptr && r->buildTime > 0 ? r->buildTime : 0;
        // Only a running repair whose time is up is finished.
        if (value == kLocked || value == kRepaired || now - value < buildSeconds)
            return reply(kRefused, now);
        player.set(timer, kRepaired);
    } else {
        return reply(kRefused, now);
    }
    c.playerChanged = true;
    // The User node refreshes the client's player record with the new timer.
    return playerRecord(c, a, now);
}

std::string CafeState::unlockSystemWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    const char* timer = facilityTimer(a[1]);
    if (timer == nullptr)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t value = player.number(timer);
    if (value == kLocked || value == kRepaired)
        return reply(kRefused, now);
    player.set(timer, kRepaired);
    c.playerChanged = true;
    // The User node refreshes the client's player record with the new timer.
    return playerRecord(c, a, now);
}

std::string CafeState::playerRecord(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, "<User>" + writeElement("UD", c.content.player) + "</User>");
}

bool takeInventoryCopy(CafeSnapshot& content, const CafeItem& item)
{
    const auto it = content.inventory.find(item);
    if (it == content.inventory.end() || it->second < 1)
        return false;
    if (--it->second == 0)
        content.inventory.erase(it);
    return true;
}

} // namespace testserver
