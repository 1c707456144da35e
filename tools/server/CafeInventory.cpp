// The inventory read: every item the cafe holds copies of, as the shop's inventory page asks for
// them; the shop's sale of a held copy and its purchase of a delivery truck.
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"
#include "server/XmlRecords.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
// Entry kind of an object (CL 0) in the inventory list.
constexpr std::int64_t kObjectEntry = 0;
// The server keeps counts per item, no records: an item's id is made from its identity so that
// it stays the same from one read to the next.
constexpr std::int64_t kInventoryIdBase = 1000000;
constexpr std::int64_t kTypeWeight = 10000;
constexpr std::int64_t kSubtypeWeight = 100;
constexpr int kRefused = -1;
// The player lacks the truck's price.
constexpr int kShort = -100;
// A held copy sells for 20 gold per ribbon of its cash price, else a tenth of its gold price; a
// cash-priced pet toy for nothing.
constexpr std::int64_t kSaleGoldPerRibbon = 20;
constexpr std::int64_t kSaleGoldDivisor = 10;
constexpr int kPetToyTypes[] = {2, 73};

} // namespace

std::int64_t CafeState::inventoryId(const CafeItem& item)
{
    return kInventoryIdBase + item.type * kTypeWeight + item.subtype * kSubtypeWeight + item.frame;
}

std::string CafeState::inventoryList(Cafe& c, const Args&, std::int64_t now)
{
    std::string body = "<InvenMgr>";
    for (const auto& [item, count] : c.content.inventory) {
        if (count < 1)
            continue;
        XmlRecord r;
        r.set("CL", kObjectEntry);
        r.set("OID", inventoryId(item));
        r.set("C", static_cast<std::int64_t>(count));
        r.set("T", static_cast<std::int64_t>(item.type));
        r.set("S", static_cast<std::int64_t>(item.subtype));
        r.set("F", static_cast<std::int64_t>(item.frame));
        r.set("IIT", std::int64_t{0});
        body += writeElement("OBI", r);
    }
    body += "</InvenMgr>";
    return reply(kOk, now, body);
}

// P: cafe, inventory id, count (1).
std::string CafeState::sellInventoryObject(Cafe& c, const Args& a, std::int64_t now)
{
    auto held = c.content.inventory.end();
    for (auto it = c.content.inventory.begin(); it != c.content.inventory.end(); ++it)
        if (inventoryId(it->first) == a[1] && it->second > 0)
            held = it;
    if (held == c.content.inventory.end() || a[2] != 1)
        return reply(kRefused, now);
    const CafeItem item = held->first;
    if (--held->second < 1)
        c.content.inventory.erase(held);
    const ObjectRow* r = row(item.type, item.subtype, item.frame);
    std::int64_t paid = 0;
    if (r != nullptr) {
        const bool petToy = item.type == kPetToyTypes[0] || item.type == kPetToyTypes[1];
        paid = r->cash != 0 ? (petToy ? 0 : kSaleGoldPerRibbon * r->cash) : r->gold / kSaleGoldDivisor;
    }
    XmlRecord& player = c.content.player;
    if (player.attributes.empty())
        return reply(kOk, now);
    player.set("G", player.number("G") + paid);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// P: cafe, 0.0, 0.0, 39, subtype, frame, 0, 0. The price is charged in its currency.
std::string CafeState::buyTruck(Cafe& c, const Args& a, std::int64_t now)
{
    const ObjectRow* r = row(static_cast<int>(a[3]), static_cast<int>(a[4]), static_cast<int>(a[5]));
    XmlRecord& player = c.content.player;
    if (r == nullptr || player.attributes.empty())
        return reply(kRefused, now);
    const char* purse = r->cash != 0 ? "C" : "G";
    const std::int64_t price = r->cash != 0 ? r->cash : r->gold;
    if (player.number(purse) < price)
        return reply(kShort, now);
    player.set(purse, player.number(purse) - price);
    player.set("TC", player.number("TC") + 1);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
