// The store purchase steps of CafeState. A registration gives a transaction id; the verification
// books the product's ribbons once (a booked transaction verified again answers 2); the consume
// closes a booked transaction and the cancel drops one that was never booked.
#include <array>
#include <string>
#include <string_view>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
// A second verification of a booked transaction, a second consume of a consumed one.
constexpr int kAlreadyBooked = 2;
constexpr int kAlreadyConsumed = 3;

// The ribbon packs the local store sells, by product code.
struct Pack {
    std::string_view code;
    std::int64_t ribbons;
};
constexpr std::array<Pack, 6> kPacks{{
    {"dia_01", 10},
    {"dia_02", 55},
    {"dia_03", 120},
    {"dia_04", 330},
    {"dia_05", 700},
    {"dia_06", 1500},
}};

std::int64_t ribbonsOf(std::string_view code)
{
    for (const Pack& p : kPacks)
        if (p.code == code)
            return p.ribbons;
    return 0;
}

} // namespace

std::string CafeState::registBill(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, store value 3, store name, product code, platform, store values 1, 4, 5, 6,
    // a tail text, the gift target.
    const std::string& product = a.text[3];
    // The local store sells the ribbon packs and the sale packages of the package table.
    if ((ribbonsOf(product) == 0 && saleRibbons(product) == 0 && packageOfProduct(product) == 0) || a[10] < 0)
        return reply(kRefused, now);
    std::string id;
    do
        id = "T" + std::to_string(c.id) + "-" + std::to_string(c.nextBill++);
    while (c.content.bills.count(id));
    c.content.bills[id] = CafeBill{product, a[10], CafeBill::Step::Registered};
    XmlRecord registration;
    registration.set("CafeId", c.id);
    registration.set("TID", id);
    registration.set("AID", std::to_string(c.content.player.number("AID")));
    return reply(kOk, now, writeElement("RegistResult", registration));
}

std::string CafeState::verifyBill(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, store value 1, account id, store values 7 and 4, transaction id, Base64 of
    // store value 6.
    const auto bill = c.content.bills.find(a.text[5]);
    if (bill == c.content.bills.end() || bill->second.step == CafeBill::Step::Cancelled)
        return reply(kRefused, now);
    if (bill->second.step != CafeBill::Step::Registered)
        return reply(kAlreadyBooked, now);
    // Ribbons bought on a friend's map go to that friend, when the server holds the cafe.
    Cafe* receiver = &c;
    if (bill->second.giftTarget != 0 && bill->second.giftTarget != c.id) {
        const auto held = m_cafes.find(bill->second.giftTarget);
        receiver = held == m_cafes.end() ? nullptr : held->second.get();
    }
    if (receiver) {
        XmlRecord& player = receiver->content.player;
        player.set("C", player.number("C") + ribbonsOf(bill->second.product) + saleRibbons(bill->second.product));
        receiver->playerChanged = true;
    }
    if (const std::int64_t package = packageOfProduct(bill->second.product))
        ++c.content.packagesBought[package];
    bill->second.step = CafeBill::Step::Booked;
    return reply(kOk, now, userNode(c.content.player));
}

std::string CafeState::consumeBill(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, platform, store value 1, Base64 of the transaction id.
    for (auto& [id, bill] : c.content.bills) {
        if (base64(id) != a.text[3])
            continue;
        if (bill.step == CafeBill::Step::Consumed)
            return reply(kAlreadyConsumed, now);
        if (bill.step != CafeBill::Step::Booked)
            return reply(kRefused, now);
        bill.step = CafeBill::Step::Consumed;
        return reply(kOk, now);
    }
    return reply(kRefused, now);
}

std::string CafeState::cancelBill(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, platform, store value 1 ("0" without one), transaction id. A booked purchase
    // is the player's and is not cancelled.
    const auto bill = c.content.bills.find(a.text[3]);
    if (bill == c.content.bills.end() || bill->second.step != CafeBill::Step::Registered)
        return reply(kRefused, now);
    bill->second.step = CafeBill::Step::Cancelled;
    return reply(kOk, now);
}

} // namespace testserver
