// The pet hotel's commands of CafeState: the lodgers (PHT records ID, K, A, B, C, N), room packs
// (the player record's PHTC, five rooms each, at most five), pet cards (PCP) and the free-draw
// count (PHT: 0 until the first draw). The draws are the server's: the first row of the gacha
// table that fits the request; a draw into a full hotel is refused.
#include <algorithm>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;  // too little cash, gold or pet cards
constexpr int kFull = -3;   // no free room
constexpr int kNoCards = -102;
constexpr const char* kInfoKey = "pet_hotel/get_pet_hotel_info";
constexpr const char* kGachaTable = "PetHotelGachaData.csv";
constexpr const char* kPetTable = "PetData.csv";
constexpr std::int64_t kRoomsPerPack = 5;
constexpr std::int64_t kMaxPacks = 5;
constexpr std::int64_t kPackGold = 25000;
constexpr std::int64_t kTenDraws = 10;
constexpr std::int64_t kPetItem = 1;
constexpr std::int64_t kCurrencyGacha = 1;
constexpr std::int64_t kCardGacha = 2;
constexpr const char* kDrawnName = "Lucky";

XmlRecord* lodger(CafeSnapshot& c, std::int64_t id)
{
    for (XmlRecord& r : c.hotel)
        if (r.number("ID") == id)
            return &r;
    return nullptr;
}

std::int64_t nextLodgerId(const CafeSnapshot& c)
{
    std::int64_t id = 0;
    for (const XmlRecord& r : c.hotel)
        id = std::max(id, r.number("ID"));
    return id + 1;
}

// A record without a pet (K 0) holds no room.
std::int64_t freeRooms(const CafeSnapshot& c)
{
    const auto held = std::count_if(c.hotel.begin(), c.hotel.end(), [](const XmlRecord& r) { return r.number("K") != 0; });
    return c.player.number("PHTC") * kRoomsPerPack - static_cast<std::int64_t>(held);
}

std::string decode64(const std::string& in)
{
    const auto value = [](char ch) -> int {
        if (ch >= 'A' && ch <= 'Z')
            return ch - 'A';
        if (ch >= 'a' && ch <= 'z')
            return ch - 'a' + 26;
        if (ch >= '0' && ch <= '9')
            return ch - '0' + 52;
        return ch == '+' ? 62 : ch == '/' ? 63 : -1;
    };
    std::string out;
    int bits = 0;
    int buffer = 0;
    for (char ch : in) {
        const int v = value(ch);
        if (v < 0)
            break;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

} // namespace

void CafeState::seedHotel(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    if (const auto file = files(kInfoKey))
        c.content.hotel = readElements(fillPlaceholders(*file, context), "PHT");
}

std::string CafeState::hotelInfo(Cafe& c, const Args&, std::int64_t now)
{
    std::string body;
    for (const XmlRecord& r : c.content.hotel)
        body += writeElement("PHT", r);
    return reply(kOk, now, body.empty() ? " " : body);
}

// P: cafe, the moved lodger's id, the touched one's. The ids stay with their rooms.
std::string CafeState::exchangeHotelPets(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* moved = lodger(c.content, a[1]);
    XmlRecord* target = lodger(c.content, a[2]);
    if (!moved || !target)
        return reply(kRefused, now);
    XmlRecord keep = *moved;
    for (const char* field : {"K", "A", "B", "C", "N"}) {
        moved->set(field, target->text(field));
        target->set(field, keep.text(field));
    }
    return reply(kOk, now);
}

// The drawn rows of a gacha type: the pet rows first, so a run of draws fills rooms.
std::vector<std::size_t> CafeState::hotelRows(std::int64_t gachaType)
{
    const CsvTable& t = dataTable(kGachaTable);
    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < t.rows(); ++r)
        if (t.number(r, "GachaType").value_or(0) == gachaType && t.number(r, "StartTime").value_or(0) == 0)
            rows.push_back(r);
    return rows;
}

std::string CafeState::drawHotelRow(Cafe& c, std::size_t row, std::int64_t draw)
{
    const CsvTable& t = dataTable(kGachaTable);
    XmlRecord pht;
    pht.set("GT", t.number(row, "GachaType").value_or(0));
    const std::int64_t item = t.number(row, "ItemType").value_or(0);
    const std::int64_t kind = t.number(row, "Kind").value_or(0);
    pht.set("IT", item);
    pht.set("K", kind);
    pht.set("A", t.number(row, "ColorA").value_or(0));
    pht.set("B", t.number(row, "ColorB").value_or(0));
    pht.set("C", t.number(row, "ColorC").value_or(0));
    if (item == kPetItem && freeRooms(c.content) < 1) {
        // A pet past the free rooms is named in the answer and kept nowhere.
        pht.set("ID", std::int64_t{0});
        pht.set("N", std::string(kDrawnName) + std::to_string(draw));
    } else if (item == kPetItem) {
        const std::int64_t id = nextLodgerId(c.content);
        pht.set("ID", id);
        pht.set("N", std::string(kDrawnName) + std::to_string(draw));
        XmlRecord kept;
        kept.set("ID", id);
        kept.set("K", kind);
        kept.set("A", pht.text("A"));
        kept.set("B", pht.text("B"));
        kept.set("C", pht.text("C"));
        kept.set("N", pht.text("N"));
        c.content.hotel.push_back(std::move(kept));
    } else {
        // A card row's kind is the number of pet cards it gives.
        c.content.player.set("PCP", c.content.player.number("PCP") + kind);
    }
    return writeElement("PHT", pht);
}

std::int64_t CafeState::hotelDrawCash()
{
    const std::vector<std::size_t> rows = hotelRows(kCurrencyGacha);
    return rows.empty() ? 0 : dataTable(kGachaTable).number(rows.front(), "Price").value_or(0);
}

// P: cafe, 1 (cash, free while PHT is 0) or 2 (the NPC cards the cafe holds in HCS). The n-th
// draw of the cafe takes row n of the type's rows.
std::string CafeState::drawHotelPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& player = c.content.player;
    const std::vector<std::size_t> rows = hotelRows(a[1]);
    if ((a[1] != kCurrencyGacha && a[1] != kCardGacha) || rows.empty())
        return reply(kRefused, now);
    if (freeRooms(c.content) < 1)
        return reply(kFull, now);
    const std::int64_t draws = player.number("HGD");
    if (a[1] == kCardGacha) {
        if (player.number("HCS") < 1)
            return reply(kNoCards, now);
        player.set("HCS", player.number("HCS") - 1);
    } else if (player.number("PHT") != 0) {
        const std::int64_t cash = hotelDrawCash();
        if (player.number("C") < cash)
            return reply(kShort, now);
        player.set("C", player.number("C") - cash);
    }
    player.set("PHT", player.number("PHT") + 1);
    player.set("HGD", draws + 1);
    c.playerChanged = true;
    const std::string body = drawHotelRow(c, rows[static_cast<std::size_t>(draws) % rows.size()], draws + 1);
    return reply(kOk, now, body + userNode(player));
}

// P: cafe, 1. Ten currency draws at ten times one draw's cash; the pets past the free rooms stay
// out of the hotel (the answer still names them, with ID 0).
std::string CafeState::drawHotelPets(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord& player = c.content.player;
    const std::vector<std::size_t> rows = hotelRows(kCurrencyGacha);
    if (a[1] != kCurrencyGacha || rows.empty())
        return reply(kRefused, now);
    if (freeRooms(c.content) < 1)
        return reply(kFull, now);
    const std::int64_t cash = hotelDrawCash() * kTenDraws;
    if (player.number("C") < cash)
        return reply(kShort, now);
    player.set("C", player.number("C") - cash);
    std::string body;
    std::int64_t draws = player.number("HGD");
    for (std::int64_t n = 0; n < kTenDraws; ++n, ++draws)
        body += drawHotelRow(c, rows[static_cast<std::size_t>(draws) % rows.size()], draws + 1);
    player.set("HGD", draws);
    player.set("PHT", player.number("PHT") + kTenDraws);
    c.playerChanged = true;
    return reply(kOk, now, body + userNode(player));
}

// P: cafe, pet kind. The pet costs its gold price in pet cards.
std::string CafeState::buyHotelPet(Cafe& c, const Args& a, std::int64_t now)
{
    const CsvTable& pets = dataTable(kPetTable);
    const std::size_t row = pets.findRow("Kind", a[1]);
    if (a[1] == 0 || row >= pets.rows())
        return reply(kRefused, now);
    if (freeRooms(c.content) < 1)
        return reply(kFull, now);
    XmlRecord& player = c.content.player;
    const std::int64_t price = pets.number(row, "Gold").value_or(0);
    if (player.number("PCP") < price)
        return reply(kShort, now);
    player.set("PCP", player.number("PCP") - price);
    c.playerChanged = true;
    XmlRecord pht;
    pht.set("ID", nextLodgerId(c.content));
    pht.set("K", a[1]);
    pht.set("A", std::int64_t{1});
    pht.set("B", std::int64_t{1});
    pht.set("C", std::int64_t{1});
    pht.set("N", std::string(kDrawnName));
    c.content.hotel.push_back(pht);
    return reply(kOk, now, writeElement("PHT", pht) + userNode(player));
}

// P: cafe, lodger id, name (a text).
std::string CafeState::renameHotelPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* r = lodger(c.content, a[1]);
    if (!r || a.text[2].empty())
        return reply(kRefused, now);
    r->set("N", a.text[2]);
    return reply(kOk, now);
}

// P: cafe, lodger id. A fifth of the kind's gold, cut toward zero.
std::string CafeState::sellHotelPet(Cafe& c, const Args& a, std::int64_t now)
{
    const auto found = std::find_if(c.content.hotel.begin(), c.content.hotel.end(),
                                    [&](const XmlRecord& r) { return r.number("ID") == a[1]; });
    if (found == c.content.hotel.end())
        return reply(kRefused, now);
    const CsvTable& pets = dataTable(kPetTable);
    const std::size_t row = pets.findRow("Kind", found->number("K"));
    const std::int64_t gold = row < pets.rows() ? pets.number(row, "Gold").value_or(0) : 0;
    c.content.hotel.erase(found);
    XmlRecord& player = c.content.player;
    player.set("G", player.number("G") + gold / 5);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// P: cafe. One more pack of five rooms for packs × 25000 gold, up to five packs.
std::string CafeState::buyHotelRooms(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord& player = c.content.player;
    const std::int64_t packs = player.number("PHTC");
    if (packs >= kMaxPacks)
        return reply(kRefused, now);
    const std::int64_t price = packs * kPackGold;
    if (player.number("G") < price)
        return reply(kShort, now);
    player.set("G", player.number("G") - price);
    player.set("PHTC", packs + 1);
    c.playerChanged = true;
    return reply(kOk, now, userNode(player));
}

// P: cafe, the cafe pet's index, the lodger's id. The cafe pet takes the lodger's look (PSK),
// colours and name; the lodger the pet's worn kind (its own kind without a skin), colours and
// name. Index, kind and place of the cafe pet stay.
std::string CafeState::swapHotelPet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    XmlRecord* r = lodger(c.content, a[2]);
    if (!pet || !r)
        return reply(kRefused, now);
    const std::int64_t worn = pet->number("PSK") != 0 ? pet->number("PSK") : pet->number("K");
    const std::string colours[3] = {pet->text("C1"), pet->text("C2"), pet->text("C3")};
    const std::string name = decode64(pet->text("PN"));
    pet->set("PSK", r->number("K"));
    pet->set("C1", r->number("A"));
    pet->set("C2", r->number("B"));
    pet->set("C3", r->number("C"));
    pet->set("PN", base64(r->text("N")));
    r->set("K", worn);
    r->set("A", colours[0].empty() ? "0" : colours[0]);
    r->set("B", colours[1].empty() ? "0" : colours[1]);
    r->set("C", colours[2].empty() ? "0" : colours[2]);
    r->set("N", name);
    c.petsChanged = true;
    return reply(kOk, now);
}

} // namespace testserver
