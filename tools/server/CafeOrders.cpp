// The guest order commands of CafeState: the twelve order slots of a cafe, read whole by the list
// commands and changed slot by slot by the create, complete, cancel and ad commands. A slot holds a
// guest's order (guest index above 0), is empty (0), waits after a cancel (-1, until its time) or
// after an ad order (-2, until the ad cool time after ADUT). Every command names the slot (1 to 12)
// and, where the client knows it, the guest; a slot that does not hold what the request says is
// refused and nothing changes.
#include <algorithm>
#include <regex>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

// The daily mission index a paid cafe order counts under.
constexpr std::int64_t kPaidOrderMission = 1;

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kListFull = -3;

constexpr int kGoodsType = 9;
constexpr int kGoodsSubtype = 4;    // the goods guests order (bread, cake, pie)
constexpr std::int64_t kMaxGuest = 255; // guest indices are one byte
constexpr std::int64_t kCancelWaitSeconds = 600;
constexpr std::int64_t kAdCoolSeconds = 50;
constexpr std::int64_t kLateSeconds = 600; // past full satisfaction, a guest is still content this long
constexpr std::int64_t kSpecialPetExp = 5;
constexpr std::int64_t kExpPerLevel = 100;
// A random friend asks for up to this many units, and pays this experience.
constexpr std::int64_t kMaxFriendOrderCount = 99;
constexpr std::int64_t kFriendOrderExp = 5;

// The ad values that travel with the order list, in the order the client reads them.
constexpr const char* kAdKeys[] = {"T", "ADCT", "ADUT", "ADC", "LC", "LL", "SGC", "SGT"};

using Slot = CafeGuestOrder;

bool validSlot(std::int64_t slot) { return slot >= 1 && slot <= 12; }
bool validGuest(std::int64_t guest) { return guest >= 1 && guest <= kMaxGuest; }
bool validFlag(std::int64_t flag, std::int64_t highest) { return flag >= 0 && flag <= highest; }

// "kinds^indices", each a "#"-separated list of numbers, as the client writes its pets.
bool validPetKinds(const std::string& text)
{
    static const std::regex pattern(R"((\d+(#\d+)*)?(\^(\d+(#\d+)*)?)?)");
    return std::regex_match(text, pattern);
}

Slot& slotOf(CafeSnapshot& content, std::int64_t slot)
{
    return content.guestOrders[static_cast<std::size_t>(slot - 1)];
}

// A slot that holds this guest's order of goods.
bool holdsGoodsOrder(const Slot& s, std::int64_t guest) { return s.guest == guest && s.holdsGuest() && !s.isAd(); }
bool holdsAdOrder(const Slot& s, std::int64_t guest) { return s.guest == guest && s.isAd(); }

bool guestHoldsSlot(const CafeSnapshot& content, std::int64_t guest)
{
    return std::any_of(content.guestOrders.begin(), content.guestOrders.end(),
                       [guest](const Slot& s) { return s.guest == guest; });
}

std::int64_t unitGold(const ObjectRow& goods) { return goods.rewardGold > 0 ? goods.rewardGold : goods.gold / 4; }

std::string dueTime(std::int64_t at)
{
    XmlRecord due;
    due.set("T", at);
    return writeElement("DT", due);
}

} // namespace

void CafeState::seedGuestOrders(Cafe& c, const std::optional<std::string>& orderFile,
                                const std::optional<std::string>& adFile, std::int64_t now)
{
    const AnswerContext context{now, {std::to_string(c.id)}};
    if (adFile) {
        const auto records = readElements(fillPlaceholders(*adFile, context), "CafeOrder");
        if (!records.empty()) {
            for (const char* key : kAdKeys)
                if (records.front().has(key))
                    c.content.adInfo.set(key, records.front().text(key));
            if (records.front().has("R"))
                c.content.adInfo.set("R", records.front().text("R"));
        }
    }
    if (!orderFile)
        return;
    // The seed names the one cafe it belongs to; every other cafe starts with empty slots.
    for (const XmlRecord& list : readElements(fillPlaceholders(*orderFile, context), "CafeOrder")) {
        if (list.number("CID") != c.id)
            continue;
        for (int n = 1; n <= 12; ++n) {
            const std::string k = std::to_string(n);
            Slot& s = slotOf(c.content, n);
            s.guest = list.number("npc_idx_" + k);
            for (int i = 0; i < 4; ++i)
                s.items[static_cast<std::size_t>(i)] = list.number("idx_" + k + "_" + std::to_string(i + 1));
            s.specialItem = list.number("idx_" + k + "_5");
            s.exp = list.number("exp_n_" + k);
            s.specialExp = list.number("exp_s_" + k);
            s.gold = list.number("gold_n_" + k);
            s.specialGold = list.number("gold_s_" + k);
            s.count = list.number("cnt_n_" + k);
            s.specialCount = list.number("cnt_s_" + k);
            // A seed gives the order's age ("age_%d", seconds before the seed) where a fixed
            // second would go stale.
            s.time = list.has("utime_" + k) ? list.number("utime_" + k) : now - list.number("age_" + k);
            s.adWatched = list.number("ad_" + k) == 1;
            s.petOrder = list.text("pord_" + k);
        }
        return;
    }
}

int CafeState::freeGuestSlot(const Cafe& c, std::int64_t now)
{
    const std::int64_t adUsed = c.content.adInfo.number("ADUT");
    for (int n = 1; n <= 12; ++n) {
        const Slot& s = c.content.guestOrders[static_cast<std::size_t>(n - 1)];
        // Differences of server seconds, signed: a wait that ends ahead of the clock still blocks.
        const bool free = s.guest == Slot::kEmpty || (s.guest == Slot::kCancelled && now - s.time >= 0) ||
                          (s.guest == Slot::kAdEnded && now - (adUsed + kAdCoolSeconds) >= 0);
        if (free)
            return n;
    }
    return 0;
}

const ObjectRow* CafeState::goodsFor(std::int64_t guest, int step)
{
    const auto goods = table().rowsOf(kGoodsType, kGoodsSubtype);
    if (goods.empty())
        return nullptr;
    // Most guests ask for the first goods (bread); every fifth guest index the second, every
    // seventh the third.
    const std::size_t pick = guest % 5 == 0 ? 1 : guest % 7 == 0 ? 2 : 0;
    return goods[(pick + static_cast<std::size_t>(step)) % goods.size()];
}

std::string CafeState::guestOrderList(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord list;
    for (int n = 1; n <= 12; ++n) {
        const Slot& s = c.content.guestOrders[static_cast<std::size_t>(n - 1)];
        const std::string k = std::to_string(n);
        list.set("npc_idx_" + k, s.guest);
        for (int i = 0; i < 4; ++i)
            list.set("idx_" + k + "_" + std::to_string(i + 1), s.items[static_cast<std::size_t>(i)]);
        list.set("idx_" + k + "_5", s.specialItem);
        list.set("exp_n_" + k, s.exp);
        list.set("exp_s_" + k, s.specialExp);
        list.set("gold_n_" + k, s.gold);
        list.set("gold_s_" + k, s.specialGold);
        list.set("cnt_n_" + k, s.count);
        list.set("cnt_s_" + k, s.specialCount);
        list.set("utime_" + k, s.time);
        list.set("ad_" + k, std::int64_t{s.adWatched ? 1 : 0});
        // No pet part: no text, which the client reads as none.
        if (!s.petOrder.empty())
            list.set("pord_" + k, s.petOrder);
    }
    for (const char* key : kAdKeys)
        list.set(key, c.content.adInfo.number(key));
    if (c.content.adInfo.has("R"))
        list.set("R", c.content.adInfo.text("R"));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RSLT Result=\"1\" timestamp=\"" + std::to_string(now) +
           "\">\n  " + writeElement("CafeOrder", list) + "\n</RSLT>\n";
}

// cafe, guest, tutorial flag (0 or 2), pet kinds
std::string CafeState::createGuestOrder(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t guest = a[1];
    if (!validGuest(guest) || (a[2] != 0 && a[2] != 2) || !validPetKinds(a.text[3]) ||
        guestHoldsSlot(c.content, guest))
        return reply(kRefused, now);
    const ObjectRow* goods = goodsFor(guest, 0);
    if (goods == nullptr)
        return reply(kRefused, now);
    const int n = freeGuestSlot(c, now);
    if (n == 0)
        return reply(kListFull, now);

    Slot order;
    order.guest = guest;
    order.items[0] = goods->index;
    order.count = 1 + guest % 2;
    order.gold = unitGold(*goods) * order.count;
    order.exp = goods->rewardExp * order.count;
    order.time = now;
    slotOf(c.content, n) = order;

    XmlRecord made;
    made.set("npc_idx", guest);
    for (int i = 0; i < 4; ++i)
        made.set("idx_" + std::to_string(i + 1), order.items[static_cast<std::size_t>(i)]);
    made.set("idx_5", order.specialItem);
    made.set("order_exp_n", order.exp);
    made.set("order_exp_s", order.specialExp);
    made.set("order_gold_n", order.gold);
    made.set("order_gold_s", order.specialGold);
    made.set("order_cnt_n", order.count);
    made.set("slot_idx", std::int64_t{n});
    made.set("pord", order.petOrder);
    return reply(kOk, now, writeElement("CafeOrder", made));
}

// cafe, slot, guest, pet flag (0 or 1), serve mode (0 plain, 1 spiced, 2 tutorial)
std::string CafeState::completeGuestOrder(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]) || !validGuest(a[2]) || !validFlag(a[3], 1) || !validFlag(a[4], 2))
        return reply(kRefused, now);
    return payGuestOrder(c, a, now);
}

// cafe, slot, guest, pet flag (0 or 1): the goods the player lacked are paid in ribbons, the
// order pays as a served one.
std::string CafeState::completeGuestOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]) || !validGuest(a[2]) || !validFlag(a[3], 1))
        return reply(kRefused, now);
    return payGuestOrder(c, a, now);
}

// The slot a[1] of guest a[2] empties and its payment is answered.
std::string CafeState::payGuestOrder(Cafe& c, const Args& a, std::int64_t now)
{
    Slot& s = slotOf(c.content, a[1]);
    if (!holdsGoodsOrder(s, a[2]))
        return reply(kRefused, now);

    // Full satisfaction lasts the longest build time of the items, times the count and a half.
    std::int64_t longest = 0;
    for (const std::int64_t item : s.items)
        if (item > 0)
            if (const ObjectRow* goods = table().findByIndex(kGoodsType, static_cast<int>(item)))
                longest = std::max(longest, goods->buildTime);
    const std::int64_t patience = longest * s.count * 3 / 2;
    const std::int64_t waited = now - s.time;
    const std::int64_t satisfaction = waited <= patience ? 2 : waited <= patience + kLateSeconds ? 1 : 0;
    // A special order pays one card of the guest's kind; ordinary orders none.
    const bool special = s.specialItem > 0;
    // The order's gold goes to the player, whose record comes back with the answer.
    // The goods served leave storage; with ribbons what was short is paid for, so only what is
    // held is taken.
    for (const std::int64_t item : s.items)
        if (item > 0)
            if (const ObjectRow* goods = table().findByIndex(kGoodsType, static_cast<int>(item)))
                takeGoods(c, CafeItem{goods->type, goods->subtype, goods->frame}, static_cast<int>(s.count));
    if (s.specialItem > 0)
        if (const ObjectRow* goods = table().findByIndex(kGoodsType, static_cast<int>(s.specialItem)))
            takeGoods(c, CafeItem{goods->type, goods->subtype, goods->frame}, static_cast<int>(s.specialCount));
    XmlRecord& player = c.content.player;
    player.set("G", player.number("G") + s.gold + s.specialGold);
    c.playerChanged = true;
    s = Slot{};
    // A paid order counts towards the day's order mission.
    countDailyMission(c, kPaidOrderMission, 1, now);

    XmlRecord card;
    card.set("CN", std::int64_t{special ? 1 : 0});
    card.set("CC", std::int64_t{special ? 1 : 0});
    XmlRecord rating;
    rating.set("CNT", satisfaction);
    rating.set("PHP", std::int64_t{0});
    rating.set("NF", std::int64_t{0});
    XmlRecord event;
    event.set("P", std::int64_t{0});
    return reply(kOk, now,
                 writeElement("CafeOrder", card) + writeElement("STF", rating) + writeElement("ME", event) +
                     userNode(player));
}

// cafe, type, subtype, frame, count: a visiting random friend takes the goods it asked for (the
// ones the player lacked paid in the client's ribbons). The visitor pays the gold its window shows,
// 3/10 of the row's gold rounded (at least 1) per unit, and 5 experience.
std::string CafeState::completeFriendOrder(Cafe& c, const Args& a, std::int64_t now)
{
    const ObjectRow* goods = row(static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]));
    if (goods == nullptr || a[4] < 1 || a[4] > kMaxFriendOrderCount)
        return reply(kRefused, now);
    const std::int64_t perUnit = std::max<std::int64_t>(1, (goods->gold * 3 + 5) / 10);
    XmlRecord& player = c.content.player;
    player.set("G", player.number("G") + perUnit * a[4]);
    player.set("E", player.number("E") + kFriendOrderExp);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// cafe, slot, guest: the order is dropped and the slot waits before it takes a guest again.
std::string CafeState::deleteGuestOrder(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]) || !validGuest(a[2]))
        return reply(kRefused, now);
    Slot& s = slotOf(c.content, a[1]);
    if (!holdsGoodsOrder(s, a[2]))
        return reply(kRefused, now);
    s = Slot{};
    s.guest = Slot::kCancelled;
    s.time = now + kCancelWaitSeconds;
    return reply(kOk, now, dueTime(s.time));
}

// cafe, slot: a cancelled slot's wait is paid off.
std::string CafeState::deleteGuestOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]))
        return reply(kRefused, now);
    Slot& s = slotOf(c.content, a[1]);
    if (s.guest != Slot::kCancelled)
        return reply(kRefused, now);
    s = Slot{};
    return reply(kOk, now);
}

// cafe, guest: an order that asks for an ad instead of goods.
std::string CafeState::createGuestAd(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t guest = a[1];
    if (!validGuest(guest) || guestHoldsSlot(c.content, guest))
        return reply(kRefused, now);
    const int n = freeGuestSlot(c, now);
    if (n == 0)
        return reply(kListFull, now);
    Slot order;
    order.guest = guest;
    order.time = now;
    slotOf(c.content, n) = order;
    XmlRecord made;
    made.set("S", std::int64_t{n});
    return reply(kOk, now, writeElement("CAD", made));
}

// cafe, slot, guest, 1 when the ad was not watched else 0. The ended ad order holds its slot
// through the ad cool time, which starts now.
std::string CafeState::completeGuestAd(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]) || !validGuest(a[2]) || !validFlag(a[3], 1))
        return reply(kRefused, now);
    Slot& s = slotOf(c.content, a[1]);
    if (!holdsAdOrder(s, a[2]))
        return reply(kRefused, now);
    s = Slot{};
    s.guest = Slot::kAdEnded;
    s.time = now + kAdCoolSeconds;
    XmlRecord& ad = c.content.adInfo;
    ad.set("ADUT", now);
    if (a[3] == 0)
        ad.set("ADC", ad.number("ADC") + 1);
    return reply(kOk, now);
}

// cafe, slot: the guest turned the ad down.
std::string CafeState::cancelGuestAd(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]))
        return reply(kRefused, now);
    Slot& s = slotOf(c.content, a[1]);
    if (!s.isAd())
        return reply(kRefused, now);
    s = Slot{};
    s.guest = Slot::kAdEnded;
    s.time = now + kAdCoolSeconds;
    c.content.adInfo.set("ADUT", now);
    return reply(kOk, now, dueTime(s.time));
}

// cafe, slot, guest: the player watched an ad to double the order's payment, once per order.
std::string CafeState::watchGuestAd(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]) || !validGuest(a[2]))
        return reply(kRefused, now);
    Slot& s = slotOf(c.content, a[1]);
    if (!holdsGoodsOrder(s, a[2]) || s.adWatched)
        return reply(kRefused, now);
    s.adWatched = true;
    XmlRecord& ad = c.content.adInfo;
    ad.set("SGC", ad.number("SGC") + 1);
    return reply(kOk, now);
}

// cafe, slot, guest, pet index, pet kind, tutorial flag (0 or 1): the pet brought to the guest
// adds a special part to its order and gains experience.
std::string CafeState::createSpecialOrder(Cafe& c, const Args& a, std::int64_t now)
{
    if (!validSlot(a[1]) || !validGuest(a[2]) || a[3] < 1 || a[4] < 1 || !validFlag(a[5], 1))
        return reply(kRefused, now);
    Slot& s = slotOf(c.content, a[1]);
    XmlRecord* pet = c.content.pet(a[3]);
    if (!holdsGoodsOrder(s, a[2]) || s.specialItem > 0 || pet == nullptr || pet->number("K") != a[4])
        return reply(kRefused, now);
    const ObjectRow* goods = goodsFor(a[2], 1);
    if (goods == nullptr)
        return reply(kRefused, now);

    s.specialItem = goods->index;
    s.specialCount = 1;
    s.specialGold = unitGold(*goods) * 2;
    s.specialExp = goods->rewardExp * 2;
    std::int64_t exp = pet->number("E") + kSpecialPetExp;
    std::int64_t level = pet->number("L");
    for (; exp >= kExpPerLevel; exp -= kExpPerLevel)
        ++level;
    pet->set("E", exp);
    pet->set("L", level);
    c.petsChanged = true;

    XmlRecord part;
    part.set("idx_5", s.specialItem);
    part.set("order_exp_s", s.specialExp);
    part.set("order_gold_s", s.specialGold);
    part.set("order_cnt_s", s.specialCount);
    part.set("slot_idx", a[1]);
    XmlRecord petGain;
    petGain.set("PExp", kSpecialPetExp);
    petGain.set("PRate", exp);
    petGain.set("BS", pet->number("BS"));
    petGain.set("PLv", level);
    return reply(kOk, now, writeElement("CafeOrderSpecial", part) + writeElement("CafeOrder", petGain));
}

} // namespace testserver
