// The mailbox's commands of CafeState: the gifts put aside for the cafe in four tabs by reward
// kind (GiftInfo records, a taken one dropped), taking one or a whole tab 1 or 2 into the player
// record, the coupon draw that spends a mystery-store coupon gift, and the stamp store with its
// purchase and its early renewal for time coupons.
//
// Paid into the player record: kind 1 ribbons (C), 2 gold (G), 3 stamps (FS), 5 time coupons
// (CP); other kinds are the client's to count. A look gift (400) the cafe already owns is paid
// as gold instead, its Result the amount.
#include <algorithm>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kSoldOut = -2;
constexpr int kShort = -3;
constexpr const char* kGiftsKey = "gift/get_gifts";
constexpr const char* kStoreKey = "stamp_store/get_stamp_shop_info";
constexpr const char* kRibbonTable = "RibbonInfo.csv";
constexpr std::int64_t kOwnedLookGold = 250;
constexpr std::int64_t kLookKind = 400;
constexpr std::int64_t kEventGachaKind = 6;
constexpr const char* kEventGachaTable = "EventGachaData.csv";
constexpr std::int64_t kNumberStep = 100;

// The tab a reward kind lands in: 1 currencies, pet cards and mileage; 2 stamps and coupons.
int tabOf(std::int64_t kind)
{
    if (kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 9)
        return 1;
    if (kind == 3 || kind == 5)
        return 2;
    if (kind == 6 || (kind >= 300 && kind <= 399))
        return 3;
    return 0;
}

const char* payField(std::int64_t kind)
{
    switch (kind) {
    case 1: return "C";
    case 2: return "G";
    case 3: return "FS";
    case 5: return "CP";
    default: return nullptr;
    }
}

void pay(XmlRecord& player, std::int64_t kind, std::int64_t amount)
{
    if (const char* field = payField(kind))
        player.set(field, player.number(field) + amount);
}

std::string storeBody(const CafeSnapshot& c)
{
    std::string body = writeElement("StampStore", c.stampStore);
    for (const XmlRecord& e : c.stampEntries)
        body += writeElement("S", e);
    return body;
}

} // namespace

void CafeState::seedMailbox(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    if (const auto file = files(kGiftsKey))
        c.content.gifts = readElements(fillPlaceholders(*file, context), "GiftInfo");
    if (const auto file = files(kStoreKey)) {
        const std::string text = fillPlaceholders(*file, context);
        const auto store = readElements(text, "StampStore");
        if (!store.empty())
            c.content.stampStore = store.front();
        c.content.stampEntries = readElements(text, "S");
        c.content.stampDeal = c.content.stampEntries;
    }
}

std::string CafeState::giftList(Cafe& c, const Args&, std::int64_t now)
{
    std::string body = "<InvenMgr>";
    for (const XmlRecord& g : c.content.gifts)
        body += writeElement("GiftInfo", g);
    return reply(kOk, now, body + "</InvenMgr>");
}

// P: cafe, gift index.
std::string CafeState::takeGift(Cafe& c, const Args& a, std::int64_t now)
{
    auto& gifts = c.content.gifts;
    const auto it = std::find_if(gifts.begin(), gifts.end(), [&](const XmlRecord& g) { return g.number("IDX") == a[1]; });
    if (it == gifts.end() || it->number("NC") != 0)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t kind = it->number("CL");
    int result = kOk;
    if (kind == kLookKind) {
        const std::int64_t type = it->number("T");
        if (c.content.costume(static_cast<int>(type / 1000 + 19), static_cast<int>(type % 1000)) > 0) {
            player.set("G", player.number("G") + kOwnedLookGold);
            result = static_cast<int>(kOwnedLookGold);
        }
    } else {
        pay(player, kind, it->number("CT"));
    }
    // An event gacha box opens into goods: this server hands every content row of the box (T).
    std::string goods;
    if (kind == kEventGachaKind) {
        const CsvTable& t = dataTable(kEventGachaTable);
        for (std::size_t r = 0; r < t.rows(); ++r) {
            if (t.number(r, "kind").value_or(-1) != it->number("T"))
                continue;
            XmlRecord good;
            good.set("G", t.number(r, "gtype").value_or(0));
            good.set("T", t.number(r, "type").value_or(0));
            good.set("S", t.number(r, "subtype").value_or(0));
            good.set("F", t.number(r, "frame").value_or(0));
            good.set("C", t.number(r, "count").value_or(0));
            goods += writeElement("EV", good);
        }
    }
    gifts.erase(it);
    c.playerChanged = true;
    return reply(result, now, userNode(player) + goods);
}

// P: cafe, tab (1 or 2): every gift of that tab.
std::string CafeState::takeGiftTab(Cafe& c, const Args& a, std::int64_t now)
{
    if (a[1] != 1 && a[1] != 2)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    auto& gifts = c.content.gifts;
    for (const XmlRecord& g : gifts)
        if (tabOf(g.number("CL")) == a[1] && g.number("NC") == 0)
            pay(player, g.number("CL"), g.number("CT"));
    std::erase_if(gifts, [&](const XmlRecord& g) { return tabOf(g.number("CL")) == a[1]; });
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// P: cafe, the coupon row's queue value, type, subtype, frame, gift index. The draw gives the
// coupon row's own item back as its good.
std::string CafeState::drawWithGiftCoupon(Cafe& c, const Args& a, std::int64_t now)
{
    auto& gifts = c.content.gifts;
    const auto it = std::find_if(gifts.begin(), gifts.end(), [&](const XmlRecord& g) { return g.number("IDX") == a[5]; });
    if (it == gifts.end() || it->number("CL") < 300 || it->number("CL") > 399)
        return reply(kRefused, now);
    gifts.erase(it);
    XmlRecord gacha;
    gacha.set("GT", std::int64_t{0});
    gacha.set("T", a[2]);
    gacha.set("ST", a[3]);
    gacha.set("F", a[4]);
    gacha.set("B", std::int64_t{0});
    return reply(kOk, now, writeElement("Gacha", gacha));
}

// The store is dealt again once its interval has run out.
std::string CafeState::stampStoreInfo(Cafe& c, const Args&, std::int64_t now)
{
    CafeSnapshot& s = c.content;
    if (s.stampStore.number("TM") > 0 && s.stampStore.number("SUT") + s.stampStore.number("TM") <= now) {
        s.stampStore.set("SUT", now);
        s.stampEntries = s.stampDeal;
    }
    return reply(kOk, now, storeBody(s));
}

// P: cafe, entry number.
std::string CafeState::buyStampStoreEntry(Cafe& c, const Args& a, std::int64_t now)
{
    auto& entries = c.content.stampEntries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const XmlRecord& e) { return e.number("N") == a[1]; });
    if (it == entries.end())
        return reply(kRefused, now);
    const std::int64_t price = it->number("SL");
    if (price == 0)
        return reply(kSoldOut, now);
    XmlRecord& player = c.content.player;
    if (player.number("FS") < price)
        return reply(kShort, now);
    player.set("FS", player.number("FS") - price);
    pay(player, it->number("C"), it->number("A"));
    it->set("SL", std::int64_t{0});
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// P: cafe. Costs the time coupons of the time left (RibbonInfo.csv's MinShop < left < MaxShop);
// the new deal carries new entry numbers.
std::string CafeState::renewStampStore(Cafe& c, const Args&, std::int64_t now)
{
    CafeSnapshot& s = c.content;
    const std::int64_t left = s.stampStore.number("SUT") + s.stampStore.number("TM") - now;
    const CsvTable& t = dataTable(kRibbonTable);
    std::int64_t cost = 0;
    for (std::size_t r = 0; r < t.rows(); ++r)
        if (t.number(r, "MinShop").value_or(0) < left && left < t.number(r, "MaxShop").value_or(0)) {
            cost = t.number(r, "NeedRibbon").value_or(0);
            break;
        }
    XmlRecord& player = s.player;
    if (player.number("CP") < cost)
        return reply(kShort, now);
    player.set("CP", player.number("CP") - cost);
    ++s.stampRenewals;
    s.stampStore.set("SUT", now);
    s.stampEntries = s.stampDeal;
    for (XmlRecord& e : s.stampEntries)
        e.set("N", e.number("N") + kNumberStep * s.stampRenewals);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player) + storeBody(s));
}

} // namespace testserver
