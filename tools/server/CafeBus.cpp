// The tourist bus of CafeState: twelve orders and the second the bus last left. The bus is at the
// cafe from 21600 s after it left; its orders are filled one by one from storage (or with
// ribbons), up to three are offered to friends, and a visitor fills an offered one from his own
// storage. Sending it off (every order filled) or away (cancel) deals the next set and starts the
// wait again; an early call-back ends the wait for time coupons. A shortfall filled with ribbons
// is paid per missing unit.
#include <algorithm>
#include <vector>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kGoodsShort = -3;
constexpr int kPayShort = -2;  // too few ribbons for the shortfall, or time coupons for the call-back
constexpr int kGoodsType = 9;
// The bus is back this long after it left.
constexpr std::int64_t kAwaySeconds = 21600;
// A new cafe's bus came back ten minutes ago: a friend may still help its orders for 50 minutes
// (seven hours after it left).
constexpr std::int64_t kSeedDeparture = kAwaySeconds + 600;
constexpr int kMostHelpAsked = 3;
// Each order wants one unit and pays these; the send-off pays this score per order.
constexpr std::int64_t kOrderExp = 10;
constexpr std::int64_t kOrderGold = 20;
constexpr std::int64_t kScorePerOrder = 5;
constexpr std::int64_t kCardsPerSendOff = 1;
constexpr std::int64_t kHelpBonus = 3;
// The friend of the sample who filled slot 2 of a new cafe's bus: cafe 1002, Jun, in looks
// 1005 (part 20, look 5) and 7012 (part 26, look 12).
constexpr std::int64_t kSeedHelper = 1002;
constexpr const char* kSeedHelperName = "Jun";
constexpr const char* kSeedHelperLooks = "1005^7012";
// The call-back's time coupons by the seconds still to wait, from the table the client prices it by.
constexpr const char* kRibbonTable = "RibbonInfo.csv";
// Goods a cafe with an empty storage is asked for: flour and milk.
constexpr int kFallbackGoods[] = {1, 2};

using Bus = std::array<CafeBusOrder, 12>;

bool validSlot(std::int64_t slot) { return slot >= 1 && slot <= 12; }
bool busHere(const CafeSnapshot& content, std::int64_t now) { return now - content.busDeparture >= kAwaySeconds; }

int helpsUsed(const Bus& bus)
{
    return static_cast<int>(
        std::count_if(bus.begin(), bus.end(), [](const CafeBusOrder& o) { return o.help != 0 || o.filled == 2; }));
}

// The goods indices a set is dealt from: what the cafe's storage holds, else flour and milk.
std::vector<std::int64_t> dealtGoods(const CafeSnapshot& content, const ObjectTable& table)
{
    std::vector<std::int64_t> goods;
    for (const auto* kind : {&content.materials, &content.products})
        for (const auto& [item, units] : *kind)
            if (const ObjectRow* r = table.find(item.type, item.subtype, item.frame); r && r->index > 0 && units > 0)
                goods.push_back(r->index);
    if (goods.empty())
        goods.assign(std::begin(kFallbackGoods), std::end(kFallbackGoods));
    return goods;
}

void deal(CafeSnapshot& content, const ObjectTable& table)
{
    const std::vector<std::int64_t> goods = dealtGoods(content, table);
    for (std::size_t i = 0; i < content.busOrders.size(); ++i) {
        CafeBusOrder& o = content.busOrders[i];
        o = CafeBusOrder{};
        o.idx = goods[i % goods.size()];
        o.cnt = 1;
        o.exp = kOrderExp;
        o.gold = kOrderGold;
    }
}

// The bus's twelve slots; for a friend asked to help, only the slots that ask or asked for help
// (the others read as empty).
std::string busNode(const CafeSnapshot& content, bool askedOnly = false)
{
    XmlRecord r;
    for (std::size_t i = 0; i < content.busOrders.size(); ++i) {
        const CafeBusOrder& o = askedOnly && content.busOrders[i].help == 0 ? CafeBusOrder{} : content.busOrders[i];
        const std::string n = "_" + std::to_string(i + 1);
        r.set("idx" + n, o.idx);
        r.set("exp" + n, o.exp);
        r.set("gold" + n, o.gold);
        r.set("cnt" + n, o.cnt);
        r.set("help" + n, o.help);
        r.set("compl" + n, o.filled);
        if (!o.helpName.empty())
            r.set("help_name" + n, o.helpName);
        if (!o.looks.empty())
            r.set("av" + n, o.looks);
    }
    r.set("restart_time", content.busDeparture);
    return writeElement("BusOrder", r);
}

// The ribbons (C) of the units missing from storage, each at the goods' ribbon price; false when
// the player holds too few. Nothing missing costs nothing.
bool payShortfall(XmlRecord& player, const ObjectRow& goods, std::int64_t missing)
{
    const std::int64_t price = std::max<std::int64_t>(missing, 0) * goods.needRibbon;
    if (player.number("C") < price)
        return false;
    player.set("C", player.number("C") - price);
    return true;
}

std::string pointsNode()
{
    XmlRecord event;
    event.set("P", std::int64_t{0});
    return writeElement("ME", event);
}

} // namespace

void CafeState::seedBus(Cafe& c, const ObjectTable& goods, std::int64_t now)
{
    deal(c.content, goods);
    c.content.busDeparture = now - kSeedDeparture;
    // One order offered to friends, one filled by a friend.
    c.content.busOrders[0].help = 1;
    CafeBusOrder& filled = c.content.busOrders[1];
    filled.help = kSeedHelper;
    filled.filled = 1;
    filled.helpName = base64(kSeedHelperName);
    filled.looks = kSeedHelperLooks;
}

void CafeState::dealBusOrders(Cafe& c, std::int64_t now)
{
    deal(c.content, table());
    c.content.busDeparture = now;
}

// get_bus_order, _no_reset (a visitor's read) and _for_login: the held set as it stands.
std::string CafeState::busOrders(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, busNode(c.content));
}

// The orders of the cafe that ask its friends for help.
std::string CafeState::busHelpOrders(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, busNode(c.content, true));
}

std::string CafeState::completeBusOrder(Cafe& c, const Args& a, std::int64_t now)
{
    return fillBusOrder(c, a, now, true);
}

std::string CafeState::completeBusOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    return fillBusOrder(c, a, now, false);
}

// cafe, slot, goods index: an open order of the bus at the cafe is filled and paid.
std::string CafeState::fillBusOrder(Cafe& c, const Args& a, std::int64_t now, bool fromStorage)
{
    if (!validSlot(a[1]) || !busHere(c.content, now))
        return reply(kRefused, now);
    CafeBusOrder& o = c.content.busOrders[static_cast<std::size_t>(a[1] - 1)];
    if (o.idx == 0 || o.idx != a[2] || o.filled != 0)
        return reply(kRefused, now);
    const ObjectRow* goods = table().findByIndex(kGoodsType, static_cast<int>(o.idx));
    if (!goods)
        return reply(kRefused, now);
    const CafeItem item{goods->type, goods->subtype, goods->frame};
    if (fromStorage && c.content.stored(item) < o.cnt)
        return reply(kGoodsShort, now);
    XmlRecord& player = c.content.player;
    // With ribbons the shortfall is bought: only what is held leaves storage.
    if (!payShortfall(player, *goods, o.cnt - c.content.stored(item)))
        return reply(kPayShort, now);
    takeGoods(c, item, static_cast<int>(o.cnt));
    o.filled = 1;
    player.set("G", player.number("G") + o.gold);
    player.set("E", player.number("E") + o.exp);
    c.playerChanged = true;
    XmlRecord pay;
    pay.set("UExp", o.exp);
    pay.set("Gold", o.gold);
    pay.set("EventReward", std::int64_t{1});
    return reply(kOk, now, pointsNode() + writeElement("BusOrder", pay) + userNode(player));
}

std::string CafeState::helpBusOrder(Cafe& c, const Args& a, std::int64_t now)
{
    if (m_sender)
        return helpFriendBus(c, a, now, true);
    // The own cafe asks friends: the last field is 1.
    if (a[3] != 1 || !validSlot(a[1]) || !busHere(c.content, now))
        return reply(kRefused, now);
    CafeBusOrder& o = c.content.busOrders[static_cast<std::size_t>(a[1] - 1)];
    if (o.idx == 0 || o.idx != a[2] || o.filled != 0 || o.help != 0 || helpsUsed(c.content.busOrders) >= kMostHelpAsked)
        return reply(kRefused, now);
    o.help = 1;
    return reply(kOk, now);
}

std::string CafeState::helpBusOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now)
{
    if (!m_sender)
        return reply(kRefused, now);
    return helpFriendBus(c, a, now, false);
}

// visitor cafe, slot, goods index, visited cafe (`c`): an order the visited cafe offered is
// filled from the visitor's storage (or with his ribbons) under the visitor's id.
std::string CafeState::helpFriendBus(Cafe& c, const Args& a, std::int64_t now, bool fromStorage)
{
    Cafe& visitor = *m_sender;
    if (!validSlot(a[1]) || !busHere(c.content, now))
        return reply(kRefused, now);
    CafeBusOrder& o = c.content.busOrders[static_cast<std::size_t>(a[1] - 1)];
    if (o.idx == 0 || o.idx != a[2] || o.filled != 0 || o.help != 1)
        return reply(kRefused, now);
    const ObjectRow* goods = table().findByIndex(kGoodsType, static_cast<int>(o.idx));
    if (!goods)
        return reply(kRefused, now);
    const CafeItem item{goods->type, goods->subtype, goods->frame};
    if (fromStorage && visitor.content.stored(item) < o.cnt)
        return reply(kGoodsShort, now);
    XmlRecord& player = visitor.content.player;
    if (!payShortfall(player, *goods, o.cnt - visitor.content.stored(item)))
        return reply(kPayShort, now);
    takeGoods(visitor, item, static_cast<int>(o.cnt));
    o.filled = 1;
    o.help = visitor.id;
    o.helpName = visitor.content.player.text("NM");
    player.set("G", player.number("G") + o.gold);
    player.set("E", player.number("E") + o.exp);
    visitor.playerChanged = true;
    XmlRecord pay;
    pay.set("Exp", o.exp);
    pay.set("Gold", o.gold);
    pay.set("Bonus", kHelpBonus);
    // The same pay as a visiting friend's bus order reads it (the friend who walked in).
    XmlRecord visit;
    visit.set("UExp", o.exp);
    visit.set("Gold", o.gold);
    visit.set("EventReward", std::int64_t{1});
    return reply(kOk, now,
                 pointsNode() + writeElement("HelpOrder", pay) + writeElement("BusOrder", visit) + userNode(player));
}

// Each friend whose bus is at its cafe with orders asking help, and how many.
std::string CafeState::busHelpAskers(Cafe& c, const Args&, std::int64_t now)
{
    std::string body;
    for (const XmlRecord& row : c.content.friends) {
        const std::int64_t id = row.number("CID");
        if (id <= 1 || id == c.id || !m_files)
            continue;
        const Cafe& other = cafe(id, now, *m_files);
        const Bus& bus = other.content.busOrders;
        const auto asking = busHere(other.content, now) ? std::count_if(bus.begin(), bus.end(), [](const CafeBusOrder& o) {
            return o.idx != 0 && o.help == 1 && o.filled == 0;
        })
                                                         : 0;
        XmlRecord r;
        r.set("CID", id);
        r.set("HC", static_cast<std::int64_t>(asking));
        body += writeElement("BHC", r);
    }
    // An answer names a child even when the cafe has no friend.
    return reply(kOk, now, body.empty() ? "<BusHelp/>" : body);
}

// Every order filled: the bus leaves with its pay, and the next set waits for its return.
std::string CafeState::sendBusOff(Cafe& c, const Args&, std::int64_t now)
{
    const Bus& bus = c.content.busOrders;
    if (!busHere(c.content, now) ||
        std::any_of(bus.begin(), bus.end(), [](const CafeBusOrder& o) { return o.idx != 0 && o.filled == 0; }))
        return reply(kRefused, now);
    std::int64_t exp = 0;
    std::int64_t orders = 0;
    for (const CafeBusOrder& o : bus)
        if (o.idx != 0) {
            exp += o.exp;
            ++orders;
        }
    const std::int64_t score = orders * kScorePerOrder;
    XmlRecord& player = c.content.player;
    player.set("E", player.number("E") + exp);
    // The client adds the score to its record itself: the answer's record carries the old one.
    const std::string user = userNode(player);
    player.set("BS", player.number("BS") + score);
    c.playerChanged = true;
    dealBusOrders(c, now);
    XmlRecord pay;
    pay.set("UExp", exp);
    pay.set("BusScore", score);
    pay.set("MSJ", kCardsPerSendOff);
    return reply(kOk, now, pointsNode() + writeElement("BusOrders", pay) + user);
}

// The bus at the cafe leaves unfinished, paying nothing.
std::string CafeState::cancelBus(Cafe& c, const Args&, std::int64_t now)
{
    if (!busHere(c.content, now))
        return reply(kRefused, now);
    dealBusOrders(c, now);
    return reply(kOk, now);
}

// The bus that is away comes back at once for the time coupons (CP) of the wait left.
std::string CafeState::callBusBack(Cafe& c, const Args&, std::int64_t now)
{
    if (busHere(c.content, now))
        return reply(kRefused, now);
    const std::int64_t left = c.content.busDeparture + kAwaySeconds - now;
    std::int64_t price = 0;
    const CsvTable& prices = dataTable(kRibbonTable);
    for (std::size_t r = 0; r < prices.rows(); ++r)
        if (prices.number(r, "MinOrder").value_or(0) <= left && left < prices.number(r, "MaxOrder").value_or(0)) {
            price = prices.number(r, "NeedRibbon").value_or(0);
            break;
        }
    XmlRecord& player = c.content.player;
    if (player.number("CP") < price)
        return reply(kPayShort, now);
    player.set("CP", player.number("CP") - price);
    c.playerChanged = true;
    c.content.busDeparture = now - kAwaySeconds;
    return reply(kOk, now, busNode(c.content) + userNode(player));
}

} // namespace testserver
