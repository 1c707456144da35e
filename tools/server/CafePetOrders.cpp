// The pet matching houses' orders (category pet_order): each house keeps its ordered pet kind in
// DV, its state in SL (0 open, 1 matched, 2 failed), the start of its cool time in CT and its
// skin in F, so that a later outcafe_objs/get_outcafe_objs shows them. A house asks for kinds in
// turn from the list below; a delivery matches when the cafe keeps a pet of the ordered kind.
#include <algorithm>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr std::int64_t kHouseType = 79;
constexpr std::int64_t kSkinType = 80;
// The pet kinds asked for, in turn by the house's orders so far.
constexpr std::int64_t kKinds[] = {101, 102, 201, 202};
constexpr std::int64_t kOpen = 0, kMatched = 1, kFailed = 2;
// A match pays the row's gold, a failure a consolation of 50 gold: reward kind 2 is the currency
// drawn as the gold icon (kind 1 would fly the cash icon).
constexpr const char* kGoldReward = "2,0,0,0";
constexpr std::int64_t kConsolation = 50;
constexpr std::int64_t kMonthPoints = 10;

XmlRecord* house(CafeSnapshot& content, std::int64_t id)
{
    for (XmlRecord& o : content.outsideObjects)
        if (o.number("OID") == id && o.number("T") == kHouseType)
            return &o;
    return nullptr;
}

} // namespace

// cafe, house
std::string CafeState::createPetOrder(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* h = house(c.content, a[1]);
    if (h == nullptr || h->number("BC") != 1)
        return reply(kRefused, now);
    const ObjectRow* r = row(static_cast<int>(kHouseType), static_cast<int>(h->number("ST")), 0);
    // A house still resting asks too early; one with an open order keeps it.
    if (h->number("SL") != kOpen && now < h->number("CT") + (r != nullptr ? r->chargeTime : 0))
        return reply(kRefused, now);
    if (h->number("SL") == kOpen && h->number("DV") > 0)
        return reply(kRefused, now);
    const std::int64_t asked = h->number("PON");
    const std::int64_t kind = kKinds[static_cast<std::size_t>(asked) % std::size(kKinds)];
    h->set("PON", asked + 1);
    h->set("DV", kind);
    h->set("SL", kOpen);
    c.outsideChanged = true;
    XmlRecord po;
    po.set("P", kind);
    return reply(kOk, now, writeElement("PO", po));
}

// cafe, house
std::string CafeState::createPetOrderWithCoupon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* h = house(c.content, a[1]);
    if (h == nullptr || h->number("SL") == kOpen)
        return reply(kRefused, now);
    const ObjectRow* r = row(static_cast<int>(kHouseType), static_cast<int>(h->number("ST")), 0);
    h->set("CT", now - (r != nullptr ? r->chargeTime : 0));
    c.outsideChanged = true;
    return reply(kOk, now);
}

// cafe, house
std::string CafeState::rewardPetOrder(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* h = house(c.content, a[1]);
    if (h == nullptr || h->number("SL") != kOpen || h->number("DV") <= 0)
        return reply(kRefused, now);
    const std::int64_t kind = h->number("DV");
    const bool matched = std::any_of(c.content.pets.begin(), c.content.pets.end(),
                                     [kind](const XmlRecord& p) { return p.number("K") == kind; });
    const ObjectRow* r = row(static_cast<int>(kHouseType), static_cast<int>(h->number("ST")), 0);
    const std::int64_t gold = matched ? (r != nullptr ? r->rewardGold : 0) : kConsolation;
    h->set("SL", matched ? kMatched : kFailed);
    h->set("CT", now);
    c.outsideChanged = true;
    XmlRecord& player = c.content.player;
    std::string body;
    if (player.has("G")) {
        player.set("G", player.number("G") + gold);
        c.playerChanged = true;
        body += userNode(player);
    }
    XmlRecord po;
    po.set("T", matched ? kMatched : kFailed);
    po.set("R", std::string(kGoldReward));
    po.set("C", gold);
    XmlRecord me;
    me.set("P", kMonthPoints);
    return reply(kOk, now, body + writeElement("PO", po) + writeElement("ME", me));
}

// cafe, house, skin type, subtype, frame
std::string CafeState::buyPetHouseSkin(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* h = house(c.content, a[1]);
    if (h == nullptr || a[2] != kSkinType || row(static_cast<int>(a[2]), static_cast<int>(a[3]), static_cast<int>(a[4])) == nullptr)
        return reply(kRefused, now);
    h->set("F", a[3]);
    c.outsideChanged = true;
    return reply(kOk, now);
}

// cafe, inventory index of the skin, house
std::string CafeState::wearPetHouseSkin(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* h = house(c.content, a[2]);
    if (h == nullptr)
        return reply(kRefused, now);
    // The skin items are held by kind: the first skin copy held is the one worn.
    for (const auto& [item, count] : c.content.inventory) {
        if (item.type != kSkinType || count < 1)
            continue;
        const CafeItem worn = item;
        if (!takeInventoryCopy(c.content, worn))
            break;
        h->set("F", worn.subtype);
        c.outsideChanged = true;
        return reply(kOk, now);
    }
    return reply(kRefused, now);
}

} // namespace testserver
