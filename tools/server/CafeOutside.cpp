// The outside objects of a cafe: seeded from the outside list, placed, moved, sold, finished and
// moved between the grounds and the inventory. The list reads as its file until a command changed
// it; new objects take ids after every id the cafe holds, inside or outside.
#include <algorithm>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShortage = -3;    // nothing of the item left in the inventory
constexpr int kSaleRefused = -4; // the item's row is not sellable

constexpr const char* kOutsideListKey = "outcafe_objs/get_outcafe_objs";

int asInt(std::int64_t value) { return static_cast<int>(value); }

XmlRecord* findOutside(CafeSnapshot& content, std::int64_t id)
{
    for (XmlRecord& o : content.outsideObjects)
        if (o.number("OID") == id)
            return &o;
    return nullptr;
}

bool sameItem(const XmlRecord& o, std::int64_t type, std::int64_t subtype, std::int64_t frame)
{
    return o.number("T") == type && o.number("ST") == subtype && o.number("F") == frame;
}

// The next id after every object id the cafe holds.
std::int64_t takeId(std::int64_t& nextObjectId, const CafeSnapshot& content)
{
    std::int64_t next = nextObjectId;
    for (const XmlRecord& o : content.objects)
        next = std::max(next, o.number("OID") + 1);
    for (const XmlRecord& o : content.outsideObjects)
        next = std::max(next, o.number("OID") + 1);
    nextObjectId = next + 1;
    return next;
}

// A placed outside object as the list writes one. A row with a build time starts as a
// construction begun now.
XmlRecord newOutside(std::int64_t id, std::int64_t x, std::int64_t y, std::int64_t type, std::int64_t subtype,
                     std::int64_t frame, std::int64_t mirror, const ObjectRow* row, std::int64_t now)
{
    XmlRecord o;
    o.set("OID", id);
    o.set("X", x);
    o.set("Y", y);
    o.set("T", type);
    o.set("ST", subtype);
    o.set("F", frame);
    o.set("M", mirror);
    o.set("SL", row != nullptr ? row->basicQueue : 0);
    o.set("CT", now);
    o.set("DV", std::int64_t{0});
    o.set("BC", std::int64_t{row != nullptr && row->buildTime > 0 ? 0 : 1});
    return o;
}

std::string placedInfo(const char* idName, const XmlRecord& o)
{
    XmlRecord info;
    info.set(idName, o.number("OID"));
    info.set("Index", o.number("OID"));
    info.set("Slots", o.number("SL"));
    return writeElement("ObjectInfo", info);
}

// Takes the object off the grounds with the orders of its building.
void removeOutside(CafeSnapshot& content, std::int64_t id)
{
    std::erase_if(content.outsideObjects, [id](const XmlRecord& o) { return o.number("OID") == id; });
    std::erase_if(content.orders, [id](const CafeOrder& o) { return o.machineId() == id; });
}

} // namespace

void CafeState::seedOutsideObjects(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    c.outsideFile = files(kOutsideListKey);
    if (c.outsideFile)
        c.content.outsideObjects = readElements(fillPlaceholders(*c.outsideFile, context), "ObjectInfo");
}

bool CafeState::isOutsideType(std::int64_t type) { return type == 57 || (type >= 61 && type <= 69) || type == 79; }

std::string CafeState::outsideList(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.outsideChanged && c.outsideFile)
        return fillPlaceholders(*c.outsideFile, AnswerContext{now, {std::to_string(c.id)}});
    return writeObjectList(now, "ObjectInfo", c.content.outsideObjects);
}

// cafe, x, y, type, subtype, frame, mirror, 0
std::string CafeState::createOutsideObject(Cafe& c, const Args& a, std::int64_t now)
{
    if (!isOutsideType(a[3]))
        return reply(kRefused, now);
    const ObjectRow* r = row(asInt(a[3]), asInt(a[4]), asInt(a[5]));
    XmlRecord o = newOutside(takeId(c.nextObjectId, c.content), a[1], a[2], a[3], a[4], a[5], a[6], r, now);
    const std::string info = placedInfo("OutCafeObjsId", o);
    c.content.outsideObjects.push_back(std::move(o));
    c.outsideChanged = true;
    return reply(kOk, now, info);
}

// cafe, id, x, y, type, subtype, frame, mirror
std::string CafeState::moveOutsideObject(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = findOutside(c.content, a[1]);
    if (o == nullptr || !sameItem(*o, a[4], a[5], a[6]))
        return reply(kRefused, now);
    o->set("X", a[2]);
    o->set("Y", a[3]);
    o->set("M", a[7]);
    c.outsideChanged = true;
    return reply(kOk, now);
}

std::string CafeState::sellOutsideObject(Cafe& c, const Args& a, std::int64_t now)
{
    const XmlRecord* o = findOutside(c.content, a[1]);
    if (o == nullptr)
        return reply(kRefused, now);
    const ObjectRow* r = row(asInt(o->number("T")), asInt(o->number("ST")), asInt(o->number("F")));
    if (r != nullptr && !r->sellable)
        return reply(kSaleRefused, now);
    removeOutside(c.content, a[1]);
    c.outsideChanged = true;
    c.ordersChanged = true;
    return reply(kOk, now);
}

std::string CafeState::completeOutsideBuilding(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = findOutside(c.content, a[1]);
    if (o == nullptr || o->number("BC") != 0)
        return reply(kRefused, now);
    o->set("BC", std::int64_t{1});
    o->set("CT", now);
    c.outsideChanged = true;
    return reply(kOk, now);
}

// The construction counts as over: the player's next touch finishes it.
std::string CafeState::completeOutsideBuildingWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = findOutside(c.content, a[1]);
    if (o == nullptr || o->number("BC") != 0)
        return reply(kRefused, now);
    o->set("CT", std::int64_t{0});
    c.outsideChanged = true;
    return reply(kOk, now);
}

// cafe, 0, type, subtype, frame, mirror, x, y, 0
std::string CafeState::takeOutOutsideObject(Cafe& c, const Args& a, std::int64_t now)
{
    const CafeItem item{asInt(a[2]), asInt(a[3]), asInt(a[4])};
    const auto held = c.content.inventory.find(item);
    if (held == c.content.inventory.end() || held->second <= 0)
        return reply(kShortage, now);
    if (--held->second == 0)
        c.content.inventory.erase(held);
    const ObjectRow* r = row(item.type, item.subtype, item.frame);
    XmlRecord o = newOutside(takeId(c.nextObjectId, c.content), a[6], a[7], a[2], a[3], a[4], a[5], r, now);
    const std::string info = placedInfo("IncafeObjsId", o);
    c.content.outsideObjects.push_back(std::move(o));
    c.outsideChanged = true;
    return reply(kOk, now, info);
}

// cafe, id, 0, type, subtype, frame
std::string CafeState::storeOutsideObject(Cafe& c, const Args& a, std::int64_t now)
{
    const XmlRecord* o = findOutside(c.content, a[1]);
    // The item named must be the object's own.
    if (o == nullptr || !sameItem(*o, a[3], a[4], a[5]))
        return reply(kRefused, now);
    removeOutside(c.content, a[1]);
    const int count = ++c.content.inventory[CafeItem{asInt(a[3]), asInt(a[4]), asInt(a[5])}];
    c.outsideChanged = true;
    c.ordersChanged = true;
    XmlRecord inven;
    inven.set("CNT", static_cast<std::int64_t>(count));
    return reply(kOk, now, writeElement("Inven", inven));
}

} // namespace testserver
