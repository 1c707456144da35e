// The inventory read: every item the cafe holds copies of, as the shop's inventory page asks for
// them.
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

} // namespace testserver
