// The sell stand of CafeState: each cafe's listings by slot (the player record's SSSL + 1 slots),
// which visitors buy for gold and the owner collects; a computer buyer takes a day-old listing
// without a lock code whose good is not on the not-for-sale table. Lock codes are judged here and
// shown only to the stand's owner (visitors read "****"). The computer-run stand sells materials
// restocked every four hours, and the catalogue lists the advertised listings of the other cafes
// with one discounted offer of the computer stand.
#include <algorithm>
#include <cmath>

#include "server/AnswerTemplate.h"
#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;
constexpr const char* kSeedKey = "sell_stand/get_sell_stand_login_info";
constexpr const char* kNotForSaleTable = "itemNotSellForFabien.csv";
constexpr const char* kAddQueueTable = "AddQueue.csv";
constexpr const char* kRibbonTable = "RibbonInfo.csv";
// The wait between two advertised listings.
constexpr std::int64_t kAdWait = 300;
constexpr int kGoodsType = 9;
constexpr int kStandType = 42;
constexpr int kStandSubtype = 8;
// The computer buyer takes a listing once it has waited a day.
constexpr std::int64_t kComputerBuyerWait = 86400;
constexpr std::int64_t kComputerBuyer = 1;
constexpr const char* kComputerBuyerName = "fabian";
constexpr const char* kComputerBuyerPhoto = "Data/images/aUI/profile_npc01_pic.png";
// What visitors read in place of a lock code: not empty, so the client still asks for one.
constexpr const char* kMaskedCode = "****";
// The computer stand: its first slot count, most slots, restock period (half while laboratory
// buff 3 runs), units per good and the share of the goods' gold it asks.
constexpr std::int64_t kStandGoodsSlots = 8;
constexpr std::int64_t kMostStandGoodsSlots = 15;
constexpr std::int64_t kRestockSeconds = 14400;
constexpr std::int64_t kBuffedRestockSeconds = 7200;
constexpr std::int64_t kUnitsPerGood = 5;
constexpr double kStandPriceShare = 0.5;
// The catalogue's offer: cream (9/5/2), offer id 1, three units at 30 % off.
constexpr int kOfferItem[3] = {9, 5, 2};
constexpr std::int64_t kOfferId = 1;
constexpr std::int64_t kOfferUnits = 3;
constexpr std::int64_t kOfferDiscount = 30;
// A cancelled listing costs one cash.
constexpr std::int64_t kCancelCash = 1;

bool fourDigits(const std::string& code)
{
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

CafeItem itemOf(const std::vector<std::int64_t>& a, std::size_t first)
{
    return CafeItem{static_cast<int>(a[first]), static_cast<int>(a[first + 1]), static_cast<int>(a[first + 2])};
}

CafeListing listingFrom(const XmlRecord& r)
{
    CafeListing l;
    l.item = CafeItem{static_cast<int>(r.number("T")), static_cast<int>(r.number("S")), static_cast<int>(r.number("F"))};
    l.count = r.number("CNT");
    l.price = r.number("PRICE");
    l.advertised = r.number("AD") != 0;
    l.code = r.text("PW");
    l.listedAt = r.number("CT");
    l.buyer = r.number("BY");
    l.buyerName = r.text("BYN");
    l.buyerPhoto = r.text("BYU");
    l.looks = r.text("AI");
    return l;
}

std::string listingNode(std::int64_t slot, const CafeListing& l, bool owner)
{
    XmlRecord r;
    r.set("SL", slot);
    r.set("T", std::int64_t{l.item.type});
    r.set("S", std::int64_t{l.item.subtype});
    r.set("F", std::int64_t{l.item.frame});
    r.set("CNT", l.count);
    r.set("PRICE", l.price);
    r.set("PW", l.code.empty() ? std::string() : owner ? l.code : std::string(kMaskedCode));
    r.set("AD", std::int64_t{l.advertised ? 1 : 0});
    r.set("AI", l.looks);
    r.set("BYN", l.buyerName);
    r.set("BYU", l.buyerPhoto);
    r.set("CT", l.listedAt);
    r.set("BY", l.buyer);
    return writeElement("SellStand", r);
}

// The buyer's looks as a listing keeps them: the avatar's worn IDX1 to IDX7, "^"-joined.
std::string looksOf(const XmlRecord& avatar)
{
    std::string out;
    for (int k = 1; k <= 7; ++k) {
        const std::int64_t v = avatar.number("IDX" + std::to_string(k));
        if (v <= 0)
            continue;
        if (!out.empty())
            out += '^';
        out += std::to_string(v);
    }
    return out;
}

} // namespace

void CafeState::seedSellStand(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    c.content.standGoodsSlots = kStandGoodsSlots;
    const auto file = files ? files(kSeedKey) : std::nullopt;
    if (!file)
        return;
    const std::string text = fillPlaceholders(*file, context);
    for (const XmlRecord& r : readElements(text, "Seller"))
        m_standSeeds[r.number("CID")].name = r.text("NM");
    for (const XmlRecord& r : readElements(text, "SellStand")) {
        const std::int64_t slot = r.number("SL");
        if (slot < 1 || r.number("CNT") < 1 || r.number("PRICE") < 1)
            continue;
        m_standSeeds[r.number("CID")].listings[slot] = listingFrom(r);
        if (r.number("CID") == c.id)
            c.content.listings[slot] = listingFrom(r);
    }
}

bool CafeState::computerBuys(const CafeListing& l, std::int64_t now)
{
    if (!l.code.empty() || l.buyer != 0 || now - l.listedAt < kComputerBuyerWait)
        return false;
    const CsvTable& list = dataTable(kNotForSaleTable);
    for (std::size_t r = 0; r < list.rows(); ++r)
        if (list.number(r, "Type") == l.item.type && list.number(r, "SubType") == l.item.subtype &&
            list.number(r, "Frame") == l.item.frame)
            return false;
    return true;
}

CafeListing* CafeState::listingOf(Cafe& c, const Args& a)
{
    const auto it = c.content.listings.find(a[1]);
    if (it == c.content.listings.end() || !(it->second.item == itemOf(a, 2)))
        return nullptr;
    return &it->second;
}

std::string CafeState::standNode(Cafe& c, bool owner, std::int64_t now)
{
    std::string out;
    for (auto& [slot, l] : c.content.listings) {
        // The computer buyer's purchase is the server's: the owner collects it like any other.
        if (computerBuys(l, now)) {
            l.buyer = kComputerBuyer;
            l.buyerName = base64(kComputerBuyerName);
            l.buyerPhoto = kComputerBuyerPhoto;
        }
        out += listingNode(slot, l, owner);
    }
    return out;
}

// --- sell_stand/get_sell_stand_login_info -------------------------------------------------------

// The own stand in SS1, the catalogue in SS3.
std::string CafeState::sellStandLogin(Cafe& c, const Args&, std::int64_t now)
{
    m_standOwner = c.id;
    restockStand(c, now);
    return reply(kOk, now, "<SS1>" + standNode(c, true, now) + "</SS1><SS3>" + catalogNodes(c) + "</SS3>");
}

// --- sell_stand/get_sell_stand_objs --------------------------------------------------------------

// A stand's listings, directly under RSLT for the asynchronous road and in SS1 for the blocking one.
std::string CafeState::sellStandObjects(Cafe& c, const Args&, std::int64_t now)
{
    const std::string nodes = standNode(c, c.id == m_standOwner, now);
    return reply(kOk, now, nodes + "<SS1>" + nodes + "</SS1>");
}

// --- sell_stand/get_sell_stand_npc_objs ----------------------------------------------------------

void CafeState::restockStand(Cafe& c, std::int64_t now)
{
    const bool buffed = c.content.lab.number("MS3_1") > now;
    const std::int64_t period = buffed ? kBuffedRestockSeconds : kRestockSeconds;
    if (!c.content.standGoods.empty() && now - c.content.standRestock < period &&
        static_cast<std::int64_t>(c.content.standGoods.size()) == c.content.standGoodsSlots)
        return;
    // The materials with a gold value, in index order, dealt over the slots.
    std::vector<const ObjectRow*> goods;
    for (int index = 1; index < 100; ++index)
        if (const ObjectRow* r = table().findByIndex(kGoodsType, index); r && r->inven == 2 && r->gold > 0)
            goods.push_back(r);
    const bool restock = c.content.standGoods.empty() || now - c.content.standRestock >= period;
    if (restock) {
        c.content.standGoods.clear();
        c.content.standRestock = now;
    }
    while (!goods.empty() && static_cast<std::int64_t>(c.content.standGoods.size()) < c.content.standGoodsSlots) {
        const ObjectRow* r = goods[c.content.standGoods.size() % goods.size()];
        const auto price = static_cast<std::int64_t>(std::lround(static_cast<double>(r->gold * kUnitsPerGood) * kStandPriceShare));
        c.content.standGoods.push_back({r->index, kUnitsPerGood, price});
    }
}

std::string CafeState::sellStandNpcObjects(Cafe& c, const Args&, std::int64_t now)
{
    m_standOwner = c.id;
    restockStand(c, now);
    XmlRecord r;
    const auto& goods = c.content.standGoods;
    r.set("SL", static_cast<std::int64_t>(goods.size()));
    for (std::size_t k = 0; k < goods.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        r.set("I" + n, goods[k].index);
        r.set("C" + n, goods[k].count);
        r.set("P" + n, goods[k].price);
    }
    r.set("UT", c.content.standRestock);
    return reply(kOk, now, writeElement("SellStandNpc", r));
}

// --- sell_stand/set_sell_stand_obj ---------------------------------------------------------------

// cafe, slot, T, S, F, count, price, advertised, lock code: the units leave storage.
std::string CafeState::setSellStandObject(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    const std::int64_t slots = c.content.player.number("SSSL") + 1;
    const CafeItem item = itemOf(a, 2);
    const std::string& code = a.text[8];
    if (a[1] < 1 || a[1] > slots || c.content.listings.count(a[1]) || !row(item.type, item.subtype, item.frame) ||
        a[5] < 1 || a[6] < 1 || (!code.empty() && !fourDigits(code)))
        return reply(kRefused, now);
    if (c.content.stored(item) < a[5])
        return reply(kShort, now);
    takeGoods(c, item, static_cast<int>(a[5]));
    CafeListing& l = c.content.listings[a[1]];
    l.item = item;
    l.count = a[5];
    l.price = a[6];
    // A locked listing is never advertised.
    l.advertised = a[7] != 0 && code.empty();
    l.code = code;
    l.listedAt = now;
    if (l.advertised) {
        c.content.player.set("AT", now);
        c.playerChanged = true;
    }
    return reply(kOk, now, userNode(c.content.player));
}

// --- sell_stand/cancel_sell_stand_obj ------------------------------------------------------------

// cafe, slot, T, S, F, count: an unsold listing is given up for one cash; its units are gone.
std::string CafeState::cancelSellStandObject(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    CafeListing* l = listingOf(c, a);
    if (!l || l->buyer != 0 || computerBuys(*l, now))
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("C") < kCancelCash)
        return reply(kShort, now);
    player.set("C", player.number("C") - kCancelCash);
    c.playerChanged = true;
    c.content.listings.erase(a[1]);
    return reply(kOk, now, userNode(player));
}

// --- sell_stand/earn_sell_stand_obj --------------------------------------------------------------

// cafe, slot, T, S, F, count, buyer: a sold listing's gold goes to the owner.
std::string CafeState::earnSellStandObject(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    CafeListing* l = listingOf(c, a);
    if (l && l->buyer == 0 && computerBuys(*l, now))
        l->buyer = kComputerBuyer;
    if (!l || l->buyer == 0 || l->buyer != a[6])
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    player.set("G", player.number("G") + l->price);
    c.playerChanged = true;
    c.content.listings.erase(a[1]);
    return reply(kOk, now, userNode(player));
}

// --- sell_stand/recall_sell_stand_obj ------------------------------------------------------------

// cafe, slot, T, S, F, count: an unsold listing's units go back to storage.
std::string CafeState::recallSellStandObject(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    CafeListing* l = listingOf(c, a);
    if (!l || l->buyer != 0 || computerBuys(*l, now))
        return reply(kRefused, now);
    putGoods(c, l->item, static_cast<int>(l->count));
    c.content.listings.erase(a[1]);
    return reply(kOk, now);
}

// --- sell_stand/update_sell_stand_obj, reset_sell_stand_obj_price -------------------------------

// cafe, slot, T, S, F, count, price, advertised.
std::string CafeState::updateSellStandObject(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    CafeListing* l = listingOf(c, a);
    if (!l || l->buyer != 0 || a[6] < 1)
        return reply(kRefused, now);
    const bool advertise = a[7] != 0 && l->code.empty();
    if (advertise && !l->advertised) {
        c.content.player.set("AT", now);
        c.playerChanged = true;
    }
    l->price = a[6];
    l->advertised = advertise;
    return reply(kOk, now, userNode(c.content.player));
}

// cafe, slot, T, S, F, price.
std::string CafeState::resetSellStandPrice(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    CafeListing* l = listingOf(c, a);
    if (!l || l->buyer != 0 || a[5] < 1)
        return reply(kRefused, now);
    l->price = a[5];
    return reply(kOk, now);
}

// --- sell_stand/buy_sell_stand_obj ---------------------------------------------------------------

// buyer cafe, slot, T, S, F, count, seller cafe (`c`), lock code: the buyer pays the price and
// takes the units; the listing waits, sold, for its owner to collect.
std::string CafeState::buySellStandObject(Cafe& c, const Args& a, std::int64_t now)
{
    if (!m_sender)
        return reply(kRefused, now);
    Cafe& buyer = *m_sender;
    m_standOwner = buyer.id;
    CafeListing* l = listingOf(c, a);
    if (!l || l->buyer != 0 || l->count != a[5] || computerBuys(*l, now) || l->code != a.text[7])
        return reply(kRefused, now);
    XmlRecord& player = buyer.content.player;
    if (player.number("G") < l->price)
        return reply(kShort, now);
    player.set("G", player.number("G") - l->price);
    buyer.playerChanged = true;
    putGoods(buyer, l->item, static_cast<int>(l->count));
    l->buyer = buyer.id;
    l->buyerName = player.text("NM");
    l->buyerPhoto.clear();
    l->looks = looksOf(buyer.content.avatar);
    return reply(kOk, now, userNode(player));
}

// --- sell_stand/buy_sell_stand_npc_obj -----------------------------------------------------------

// cafe, slot: a good of the computer stand, bought whole.
std::string CafeState::buySellStandNpcObject(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    auto& goods = c.content.standGoods;
    if (a[1] < 1 || a[1] > static_cast<std::int64_t>(goods.size()))
        return reply(kRefused, now);
    CafeStandGood& g = goods[static_cast<std::size_t>(a[1] - 1)];
    const ObjectRow* r = table().findByIndex(kGoodsType, static_cast<int>(g.index));
    if (!r || g.count < 1)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("G") < g.price)
        return reply(kShort, now);
    player.set("G", player.number("G") - g.price);
    c.playerChanged = true;
    putGoods(c, CafeItem{r->type, r->subtype, r->frame}, static_cast<int>(g.count));
    g.count = 0;
    g.price = 0;
    return reply(kOk, now, userNode(player));
}

// --- sell_stand/add_sell_stand_slot, add_sell_stand_npc_slot -------------------------------------

// cafe, stand T, S, F: the position the stand offers (SSSL + 1, the game's own slot count) for
// AddQueue.csv's ribbons of step position - BasicQueue, the price the stand shows.
std::string CafeState::addSellStandSlot(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    const ObjectRow* stand = row(kStandType, kStandSubtype, 0);
    if (a[1] != kStandType || a[2] != kStandSubtype || !stand)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    const std::int64_t wanted = player.number("SSSL") + 1;
    if (wanted > stand->maxQueue)
        return reply(kRefused, now);
    const CsvTable& prices = dataTable(kAddQueueTable);
    const std::size_t r = prices.findRow("AddQueue", wanted - stand->basicQueue);
    const auto cost = r < prices.rows() ? prices.number(r, "NeedRibon") : std::nullopt;
    if (!cost)
        return reply(kRefused, now);
    if (player.number("C") < *cost)
        return reply(kShort, now);
    player.set("C", player.number("C") - *cost);
    player.set("SSSL", player.number("SSSL") + 1);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// cafe: the computer stand shows one more good, for twice the own stand's step price.
std::string CafeState::addSellStandNpcSlot(Cafe& c, const Args&, std::int64_t now)
{
    m_standOwner = c.id;
    const std::int64_t wanted = c.content.standGoodsSlots + 1;
    const ObjectRow* stand = row(kStandType, kStandSubtype, 0);
    if (wanted > kMostStandGoodsSlots || !stand)
        return reply(kRefused, now);
    const CsvTable& prices = dataTable(kAddQueueTable);
    const std::size_t r = prices.findRow("AddQueue", wanted - stand->basicQueue);
    const auto step = r < prices.rows() ? prices.number(r, "NeedRibon") : std::nullopt;
    if (!step)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("C") < *step * 2)
        return reply(kShort, now);
    player.set("C", player.number("C") - *step * 2);
    c.playerChanged = true;
    c.content.standGoodsSlots = wanted;
    restockStand(c, now);
    return reply(kOk, now, userNode(player));
}

// --- sell_stand/update_ad_time_with_ribbon -------------------------------------------------------

// cafe: the advertisement wait ends now for the time coupons (CP) of the seconds left.
std::string CafeState::endSellStandAdWait(Cafe& c, const Args&, std::int64_t now)
{
    m_standOwner = c.id;
    XmlRecord& player = c.content.player;
    const std::int64_t left = player.number("AT") + kAdWait - now;
    if (left <= 0)
        return reply(kRefused, now);
    std::int64_t price = 0;
    const CsvTable& prices = dataTable(kRibbonTable);
    for (std::size_t r = 0; r < prices.rows(); ++r)
        if (prices.number(r, "MinOrder").value_or(0) <= left && left < prices.number(r, "MaxOrder").value_or(0)) {
            price = prices.number(r, "NeedRibbon").value_or(0);
            break;
        }
    if (player.number("CP") < price)
        return reply(kShort, now);
    player.set("CP", player.number("CP") - price);
    player.set("AT", now - kAdWait);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// --- sell_stand/get_sell_stand_catalog, buy_sell_stand_ad_obj ------------------------------------

std::string CafeState::catalogNodes(const Cafe& c)
{
    std::string out;
    if (!c.content.standOfferBought) {
        XmlRecord offer;
        offer.set("T", std::int64_t{kOfferItem[0]});
        offer.set("ST", std::int64_t{kOfferItem[1]});
        offer.set("F", std::int64_t{kOfferItem[2]});
        offer.set("I", kOfferId);
        offer.set("A", kOfferUnits);
        offer.set("D", kOfferDiscount);
        out += writeElement("CatalogAD", offer);
    }
    // Every other cafe's advertised, unsold listings: the held ones of cafes met, else the seed's.
    // A met cafe's record comes from the shared player template, so the seed's seller name wins.
    std::map<std::int64_t, std::pair<std::string, const std::map<std::int64_t, CafeListing>*>> sellers;
    for (const auto& [id, seed] : m_standSeeds)
        sellers[id] = {seed.name, &seed.listings};
    for (const auto& [id, other] : m_cafes) {
        if (!other)
            continue;
        const auto seed = m_standSeeds.find(id);
        const bool named = seed != m_standSeeds.end() && !seed->second.name.empty();
        sellers[id] = {named ? seed->second.name : other->content.player.text("NM"), &other->content.listings};
    }
    for (const auto& [id, seller] : sellers) {
        if (id == c.id || id <= 1)
            continue;
        for (const auto& [slot, l] : *seller.second) {
            if (!l.advertised || l.buyer != 0)
                continue;
            XmlRecord r;
            r.set("T", std::int64_t{l.item.type});
            r.set("S", std::int64_t{l.item.subtype});
            r.set("F", std::int64_t{l.item.frame});
            r.set("Cid", id);
            r.set("CNT", l.count);
            r.set("PRICE", l.price);
            r.set("Name", seller.first);
            r.set("FVRC", std::int64_t{0});
            out += writeElement("Catalog", r);
        }
    }
    return out;
}

std::string CafeState::sellStandCatalog(Cafe& c, const Args&, std::int64_t now)
{
    m_standOwner = c.id;
    return reply(kOk, now, catalogNodes(c));
}

// cafe, offer id: the offer's units for the discounted ribbons.
std::string CafeState::buySellStandAdObject(Cafe& c, const Args& a, std::int64_t now)
{
    m_standOwner = c.id;
    const ObjectRow* r = row(kOfferItem[0], kOfferItem[1], kOfferItem[2]);
    if (a[1] != kOfferId || c.content.standOfferBought || !r)
        return reply(kRefused, now);
    const std::int64_t full = r->needRibbon * kOfferUnits;
    // The discounted price rounded to the nearest whole, halves up: the price the catalogue shows.
    const auto cash = static_cast<std::int64_t>(
        std::floor(static_cast<double>(full) * (1.0 - static_cast<double>(kOfferDiscount) / 100.0) + 0.5));
    XmlRecord& player = c.content.player;
    if (player.number("C") < cash)
        return reply(kShort, now);
    player.set("C", player.number("C") - cash);
    c.playerChanged = true;
    putGoods(c, CafeItem{r->type, r->subtype, r->frame}, static_cast<int>(kOfferUnits));
    c.content.standOfferBought = true;
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
