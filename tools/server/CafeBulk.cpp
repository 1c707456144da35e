// The edit mode's bulk commands and look changes: a list of objects stored in the inventory or
// sold at once, a chair or table given another look from the inventory, and the same for the
// piece of a landmark plot, with the plots' read that shows it.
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
constexpr int kShortage = -3;    // no copy of the new look in the inventory
constexpr int kSaleRefused = -4; // a listed object's row is not sellable

constexpr int kTypeTable = 10;
constexpr int kTypeChair = 11;
constexpr int kPlotCount = 6;
// A sold object pays a tenth of its gold price, or this much gold per ribbon of a ribbon price
// (what the client shows flying out of a sold object).
constexpr std::int64_t kSaleGoldDivisor = 10;
constexpr std::int64_t kSaleGoldPerRibbon = 20;

constexpr const char* kLandmarkListKey = "incafe_objs/get_landmark_objs";
constexpr char kIdSeparator = '^';

int asInt(std::int64_t value) { return static_cast<int>(value); }

XmlRecord* findObject(CafeSnapshot& content, std::int64_t id)
{
    for (XmlRecord& o : content.objects)
        if (o.number("OID") == id)
            return &o;
    return nullptr;
}

// The ids of a list "7001^7002", each a held interior object named once; nullopt refuses it.
std::optional<std::vector<std::int64_t>> listedObjects(const CafeSnapshot& content, const std::string& text)
{
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(kIdSeparator, begin);
        const auto id = parseInteger(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (!id || content.object(*id) == nullptr || !seen.insert(*id).second)
            return std::nullopt;
        ids.push_back(*id);
        if (end == std::string::npos)
            return ids;
        begin = end + 1;
    }
}

void removeObjects(CafeSnapshot& content, const std::vector<std::int64_t>& ids)
{
    const auto listed = [&ids](std::int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    auto& objects = content.objects;
    objects.erase(std::remove_if(objects.begin(), objects.end(), [&](const XmlRecord& o) { return listed(o.number("OID")); }),
                  objects.end());
    auto& orders = content.orders;
    orders.erase(std::remove_if(orders.begin(), orders.end(), [&](const CafeOrder& o) { return listed(o.machineId()); }),
                 orders.end());
}

std::string plotField(const char* name, std::int64_t plot) { return name + std::to_string(plot); }

} // namespace

// P: cafe, id list
std::string CafeState::storeSelection(Cafe& c, const Args& a, std::int64_t now)
{
    const auto ids = listedObjects(c.content, a.text[1]);
    if (!ids)
        return reply(kRefused, now);
    for (std::int64_t id : *ids) {
        const XmlRecord& o = *c.content.object(id);
        ++c.content.inventory[CafeItem{asInt(o.number("T")), asInt(o.number("S")), asInt(o.number("F"))}];
    }
    removeObjects(c.content, *ids);
    c.leftObjects.insert(ids->begin(), ids->end());
    c.objectsChanged = true;
    c.ordersChanged = true;
    return reply(kOk, now);
}

// P: cafe, id list
std::string CafeState::sellSelection(Cafe& c, const Args& a, std::int64_t now)
{
    const auto ids = listedObjects(c.content, a.text[1]);
    if (!ids)
        return reply(kRefused, now);
    std::int64_t paid = 0;
    for (std::int64_t id : *ids) {
        const XmlRecord& o = *c.content.object(id);
        const ObjectRow* r = row(asInt(o.number("T")), asInt(o.number("S")), asInt(o.number("F")));
        if (r == nullptr)
            continue;
        // One unsellable object keeps the whole list.
        if (!r->sellable)
            return reply(kSaleRefused, now);
        paid += r->cash != 0 ? kSaleGoldPerRibbon * r->cash : r->gold / kSaleGoldDivisor;
    }
    removeObjects(c.content, *ids);
    c.leftObjects.insert(ids->begin(), ids->end());
    c.objectsChanged = true;
    c.ordersChanged = true;
    XmlRecord& player = c.content.player;
    if (player.attributes.empty())
        return reply(kOk, now);
    player.set("G", player.number("G") + paid);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

namespace {

// The answer of a look change: the inventory record the new look came from.
std::string changedInventory(std::int64_t recordId)
{
    XmlRecord inven;
    inven.set("C", recordId);
    return writeElement("Inven", inven);
}

} // namespace

// P: cafe, object id, type, subtype, frame. The object keeps its id and place.
std::string CafeState::changeChairOrTable(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* o = findObject(c.content, a[1]);
    const std::int64_t type = o ? o->number("T") : 0;
    if (o == nullptr || (type != kTypeTable && type != kTypeChair) || a[2] != type)
        return reply(kRefused, now);
    if (!takeInventoryCopy(c.content, CafeItem{asInt(a[2]), asInt(a[3]), asInt(a[4])}))
        return reply(kShortage, now);
    o->set("S", a[3]);
    o->set("F", a[4]);
    c.objectsChanged = true;
    // The server numbers no inventory records: the look's record takes the next free id.
    return reply(kOk, now, changedInventory(c.nextObjectId++));
}

// P: cafe, plot (1 to 6), type, subtype, frame, 0
std::string CafeState::changeLandmark(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t plot = a[1];
    if (plot < 1 || plot > kPlotCount || plot > static_cast<std::int64_t>(c.content.landmarks.size()) || a[5] != 0)
        return reply(kRefused, now);
    XmlRecord& piece = c.content.landmarks[static_cast<std::size_t>(plot - 1)];
    if (piece.number(plotField("T", plot)) != a[2])
        return reply(kRefused, now);
    if (!takeInventoryCopy(c.content, CafeItem{asInt(a[2]), asInt(a[3]), asInt(a[4])}))
        return reply(kShortage, now);
    piece.set(plotField("S", plot), a[3]);
    piece.set(plotField("F", plot), a[4]);
    c.landmarksChanged = true;
    return reply(kOk, now, changedInventory(c.nextObjectId++));
}

std::string CafeState::landmarkList(Cafe& c, const Args&, std::int64_t now)
{
    if (!c.landmarksChanged && c.landmarkFile)
        return fillPlaceholders(*c.landmarkFile, AnswerContext{now, {std::to_string(c.id)}});
    std::string body;
    for (const XmlRecord& piece : c.content.landmarks)
        body += writeElement("LDO", piece);
    return reply(kOk, now, body.empty() ? " " : body);
}

void CafeState::seedLandmarks(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    c.landmarkFile = files(kLandmarkListKey);
    if (c.landmarkFile)
        c.content.landmarks = readElements(fillPlaceholders(*c.landmarkFile, context), "LDO");
}

} // namespace testserver
