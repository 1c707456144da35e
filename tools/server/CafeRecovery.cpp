// The recovery commands of CafeState: a machine's or an outside building's wear taken back, the
// manager's HP and a pet's HP raised, each with a stored recovery item (taken out of storage) or
// after a watched advertisement. Each writes what it changed, so later reads see it.
#include <algorithm>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShortage = -3; // no such item left in storage

constexpr int kRecoveryType = 9;
constexpr int kDurabilityItems = 27;
constexpr int kHpItems = 35;
constexpr const char* kPetTable = "PetData.csv";
// What an advertisement gives the manager: more than any maximum, the client caps it.
constexpr std::int64_t kManagerAdHp = 999;
constexpr std::int64_t kPetHpFallback = 100;

XmlRecord* findRecord(std::vector<XmlRecord>& list, std::int64_t id, const char* key)
{
    for (XmlRecord& r : list)
        if (r.number(key) == id)
            return &r;
    return nullptr;
}

// An object's wear lives in DRB inside the cafe and DV outside; the flag tells which list held it.
struct WornObject {
    XmlRecord* record = nullptr;
    bool outside = false;
    const char* wearName() const { return outside ? "DV" : "DRB"; }
};

WornObject findWorn(CafeSnapshot& content, std::int64_t id)
{
    if (XmlRecord* inside = findRecord(content.objects, id, "OID"))
        return {inside, false};
    return {findRecord(content.outsideObjects, id, "OID"), true};
}

} // namespace

// P: cafe, item frame, object id, object type, subtype, frame, time ordering. NUM is the wear
// taken back: the item's amount, no more than the object has worn (0 on an unworn object, which
// keeps the item).
std::string CafeState::raiseDurability(Cafe& c, const Args& a, std::int64_t now)
{
    const WornObject obj = findWorn(c.content, a[2]);
    const ObjectRow* item = table().find(kRecoveryType, kDurabilityItems, static_cast<int>(a[1]));
    if (obj.record == nullptr || item == nullptr)
        return reply(kRefused, now);
    const std::int64_t wear = obj.record->number(obj.wearName());
    const std::int64_t num = std::clamp<std::int64_t>(item->maxQueue, 0, std::max<std::int64_t>(wear, 0));
    // An unworn object takes nothing back and keeps the item, as the client keeps its count.
    if (num > 0 && takeGoods(c, CafeItem{item->type, item->subtype, item->frame}, 1) < 1)
        return reply(kShortage, now);
    if (num == 0 && c.content.stored(CafeItem{item->type, item->subtype, item->frame}) < 1)
        return reply(kShortage, now);
    obj.record->set(obj.wearName(), wear - num);
    (obj.outside ? c.outsideChanged : c.objectsChanged) = true;
    XmlRecord node;
    node.set("NUM", num);
    return reply(kOk, now, writeElement("Durability", node));
}

// P: cafe, object id, object type, time ordering. The object is worn no more.
std::string CafeState::raiseDurabilityWithAd(Cafe& c, const Args& a, std::int64_t now)
{
    const WornObject obj = findWorn(c.content, a[1]);
    if (obj.record == nullptr)
        return reply(kRefused, now);
    obj.record->set(obj.wearName(), std::int64_t{0});
    (obj.outside ? c.outsideChanged : c.objectsChanged) = true;
    return reply(kOk, now);
}

// P: cafe, item type, subtype, frame. CHP is the item's amount; the player record's HP rises by
// it (the client caps what it shows at the manager's maximum).
std::string CafeState::chargeManagerHp(Cafe& c, const Args& a, std::int64_t now)
{
    const ObjectRow* item = table().find(static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]));
    if (item == nullptr || item->type != kRecoveryType || item->subtype != kHpItems)
        return reply(kRefused, now);
    if (takeGoods(c, CafeItem{item->type, item->subtype, item->frame}, 1) < 1)
        return reply(kShortage, now);
    XmlRecord& player = c.content.player;
    player.set("HP", player.number("HP") + item->maxQueue);
    c.playerChanged = true;
    XmlRecord node;
    node.set("CHP", item->maxQueue);
    return reply(kOk, now, writeElement("CHP", node) + userNode(player));
}

std::string CafeState::chargeManagerHpWithAd(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord& player = c.content.player;
    player.set("HP", player.number("HP") + kManagerAdHp);
    c.playerChanged = true;
    XmlRecord node;
    node.set("CHP", kManagerAdHp);
    return reply(kOk, now, writeElement("CHP", node));
}

// The kind's HP column bounds a pet's HP; a kind the table lacks has the sample kinds' 100.
std::int64_t CafeState::petHpMax(const XmlRecord& pet)
{
    const CsvTable& kinds = dataTable(kPetTable);
    const std::size_t row = kinds.findRow("Kind", pet.number("K"));
    return row < kinds.rows() ? kinds.number(row, "HP").value_or(kPetHpFallback) : kPetHpFallback;
}

// P: cafe, pet index, item type, subtype, frame. HP is the pet's new HP.
std::string CafeState::chargePetHp(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = findRecord(c.content.pets, a[1], "PID");
    const ObjectRow* item = table().find(static_cast<int>(a[2]), static_cast<int>(a[3]), static_cast<int>(a[4]));
    if (pet == nullptr || item == nullptr || item->type != kRecoveryType || item->subtype != kHpItems)
        return reply(kRefused, now);
    if (takeGoods(c, CafeItem{item->type, item->subtype, item->frame}, 1) < 1)
        return reply(kShortage, now);
    pet->set("Hp", std::min(petHpMax(*pet), pet->number("Hp") + item->maxQueue));
    c.petsChanged = true;
    XmlRecord node;
    node.set("HP", pet->number("Hp"));
    return reply(kOk, now, writeElement("PHP", node));
}

// P: cafe, pet index. The pet is rested in full.
std::string CafeState::chargePetHpWithAd(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = findRecord(c.content.pets, a[1], "PID");
    if (pet == nullptr)
        return reply(kRefused, now);
    pet->set("Hp", std::max(pet->number("Hp"), petHpMax(*pet)));
    c.petsChanged = true;
    XmlRecord node;
    node.set("HP", pet->number("Hp"));
    return reply(kOk, now, writeElement("PHP", node));
}

} // namespace testserver
