// The dye salon's commands of CafeState: a pet's colour part dyed with a material (or a free dye,
// the player record's DCP) and dye materials bought for gold. The colour is the server's draw
// among the colour-gacha rows of the material's frame; the pet record keeps it (C1 to C3).
#include <sstream>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;    // too little gold
constexpr int kShortage = -3; // no material or free dye left

constexpr int kDyeType = 9;
constexpr int kDyeSubtype = 39;
constexpr int kFreeDyeFrame = 0;
constexpr const char* kGachaTable = "ColorGachaData.csv";

XmlRecord* findPet(CafeSnapshot& content, std::int64_t index)
{
    for (XmlRecord& p : content.pets)
        if (p.number("PID") == index)
            return &p;
    return nullptr;
}

} // namespace

// P: cafe, pet index, part 1 to 3, material type, subtype, frame. The draw is the first colour of
// the frame's rows that the part does not wear yet, so every dye shows a change.
std::string CafeState::dyePetPart(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = findPet(c.content, a[1]);
    const std::int64_t part = a[2];
    if (pet == nullptr || part < 1 || part > 3 || a[3] != kDyeType || a[4] != kDyeSubtype)
        return reply(kRefused, now);
    const int frame = static_cast<int>(a[5]);
    const std::string colourName = "C" + std::to_string(part);
    const std::int64_t worn = pet->number(colourName);
    const CsvTable& gacha = dataTable(kGachaTable);
    std::int64_t drawn = 0;
    for (std::size_t r = 0; r < gacha.rows(); ++r) {
        if (gacha.number(r, "FrameIndex").value_or(-1) != frame)
            continue;
        const std::int64_t colour = gacha.number(r, "GetColorIndex").value_or(0);
        if (drawn == 0)
            drawn = colour;
        if (colour != worn) {
            drawn = colour;
            break;
        }
    }
    if (drawn == 0)
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (frame == kFreeDyeFrame) {
        if (player.number("DCP") < 1)
            return reply(kShortage, now);
        player.set("DCP", player.number("DCP") - 1);
        c.playerChanged = true;
    } else if (takeGoods(c, CafeItem{kDyeType, kDyeSubtype, frame}, 1) < 1) {
        return reply(kShortage, now);
    }
    pet->set(colourName, drawn);
    c.petsChanged = true;
    XmlRecord dye;
    dye.set("IDX", drawn);
    return reply(kOk, now, writeElement("PetDye", dye) + userNode(player));
}

// P: cafe, item text "type#subtype#frame#count" joined by "^". Every entry must name a dye
// material and a count above 0; the gold of all of them is paid at once.
std::string CafeState::buyDyeMaterials(Cafe& c, const Args& a, std::int64_t now)
{
    struct Entry {
        const ObjectRow* row;
        int count;
    };
    std::vector<Entry> entries;
    std::int64_t price = 0;
    std::stringstream items(a.text[1]);
    std::string entry;
    while (std::getline(items, entry, '^')) {
        int type = 0, subtype = 0, frame = 0, count = 0;
        char s1 = 0, s2 = 0, s3 = 0;
        std::istringstream in(entry);
        if (!(in >> type >> s1 >> subtype >> s2 >> frame >> s3 >> count) || s1 != '#' || s2 != '#' || s3 != '#')
            return reply(kRefused, now);
        const ObjectRow* row = table().find(type, subtype, frame);
        if (row == nullptr || type != kDyeType || subtype != kDyeSubtype || count < 1)
            return reply(kRefused, now);
        entries.push_back({row, count});
        price += row->gold * count;
    }
    if (entries.empty())
        return reply(kRefused, now);
    XmlRecord& player = c.content.player;
    if (player.number("G") < price)
        return reply(kShort, now);
    player.set("G", player.number("G") - price);
    c.playerChanged = true;
    for (const Entry& e : entries)
        putGoods(c, CafeItem{e.row->type, e.row->subtype, e.row->frame}, e.count);
    return reply(kOk, now, userNode(player));
}

} // namespace testserver
