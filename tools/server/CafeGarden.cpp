// The secret garden's commands of CafeState: the garden record (six row texts S1 to S6, today's
// counters BC, MC, IC, the totals TBC, TMC, TIC, the entry count EC, the day's entry ET, the free
// auto-explore start AT, the rewards paid RC and the ad period's end ADT), digging by a skill or by
// auto-explore with the pets' HP, taking items, rewards, the paid entry and the ad.
#include <algorithm>
#include <sstream>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;       // too little cash
constexpr int kPaid = -8;        // the reward was paid today
constexpr int kNotMet = -9;      // too few targets met
constexpr int kColumns = 12;
constexpr int kRows = 6;
constexpr const char* kInfoKey = "secret_garden/get_secret_garden_info";
constexpr const char* kLevelTable = "UserInfo.csv";
// What a dig costs the pet by skill; auto-explore digs with skill 1.
constexpr std::int64_t kSkillCost[3] = {9, 12, 15};
constexpr std::int64_t kEntryCash = 100;
constexpr std::int64_t kAdPeriod = 3600;
constexpr int kOreType = 9;
constexpr int kOreSubtype = 23;
// A random box's prize: one upgrade material of frame 0.
constexpr CafeItem kBoxPrize{9, 24, 0};
constexpr std::int64_t kRewardGold = 100;
constexpr const char* kEmptyRow = "000000000000";

std::string rowName(int y) { return "S" + std::to_string(y + 1); }

bool validRow(const std::string& row)
{
    if (row.size() != static_cast<std::size_t>(kColumns))
        return false;
    return std::all_of(row.begin(), row.end(), [](char ch) {
        return ch == '0' || ch == '1' || ch == '2' || (ch >= 'a' && ch <= 'g') || (ch >= 'A' && ch <= 'G');
    });
}

// The rows as one grid of characters; a missing row reads as closed grass.
struct Rows {
    std::array<std::string, kRows> text;

    explicit Rows(const XmlRecord& garden)
    {
        for (int y = 0; y < kRows; ++y) {
            text[static_cast<std::size_t>(y)] = garden.text(rowName(y));
            if (!validRow(text[static_cast<std::size_t>(y)]))
                text[static_cast<std::size_t>(y)] = kEmptyRow;
        }
    }
    char& at(std::int64_t cell) { return text[static_cast<std::size_t>(cell / kColumns)][static_cast<std::size_t>(cell % kColumns)]; }
    void store(XmlRecord& garden) const
    {
        for (int y = 0; y < kRows; ++y)
            garden.set(rowName(y), text[static_cast<std::size_t>(y)]);
    }
    // Digs a closed grass cell open; false for a rock, an opened cell or a number off the grid.
    bool open(std::int64_t cell)
    {
        if (cell < 0 || cell >= kColumns * kRows)
            return false;
        char& ch = at(cell);
        if (ch == '0')
            ch = '2';
        else if (ch >= 'a' && ch <= 'g')
            ch = static_cast<char>(ch - 'a' + 'A');
        else
            return false;
        return true;
    }
    int farthestColumn() const
    {
        int far = -1;
        for (const std::string& row : text)
            for (int x = 0; x < kColumns; ++x)
                if (row[static_cast<std::size_t>(x)] == '2' || (row[static_cast<std::size_t>(x)] >= 'A' && row[static_cast<std::size_t>(x)] <= 'G'))
                    far = std::max(far, x);
        return far;
    }
};

// Cell numbers of a list joined by "^" (a trailing "^" allowed); false on anything else.
bool readCells(const std::string& list, std::vector<std::int64_t>& cells)
{
    std::stringstream in(list);
    for (std::string entry; std::getline(in, entry, '^');) {
        if (entry.empty() || !std::all_of(entry.begin(), entry.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return false;
        cells.push_back(std::stoll(entry));
    }
    return !cells.empty();
}

XmlRecord* findPet(CafeSnapshot& content, std::int64_t index)
{
    for (XmlRecord& p : content.pets)
        if (p.number("PID") == index)
            return &p;
    return nullptr;
}

void addCounts(XmlRecord& g, std::int64_t blocks, int farthest)
{
    g.set("BC", g.number("BC") + blocks);
    g.set("TBC", g.number("TBC") + blocks);
    g.set("MC", std::max<std::int64_t>(g.number("MC"), farthest + 1));
}

} // namespace

void CafeState::seedGarden(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    if (const auto file = files(kInfoKey)) {
        const auto records = readElements(fillPlaceholders(*file, context), "SGarden");
        if (!records.empty())
            c.content.garden = records.front();
    }
    Rows(c.content.garden).store(c.content.garden);
}

std::string CafeState::gardenInfo(Cafe& c, const Args&, std::int64_t now)
{
    std::string body = writeElement("SGarden", c.content.garden);
    for (const XmlRecord& p : c.content.pets) {
        XmlRecord hp;
        hp.set("ID", p.number("PID"));
        hp.set("HP", p.number("Hp"));
        body += writeElement("PHP", hp);
    }
    return reply(kOk, now, body);
}

// P: cafe, rows 0 to 5. The rows the client drew become the garden; a distance metre is added.
std::string CafeState::resetGarden(Cafe& c, const Args& a, std::int64_t now)
{
    for (int y = 0; y < kRows; ++y)
        if (!validRow(a.text[static_cast<std::size_t>(y + 1)]))
            return reply(kRefused, now);
    XmlRecord& g = c.content.garden;
    for (int y = 0; y < kRows; ++y)
        g.set(rowName(y), a.text[static_cast<std::size_t>(y + 1)]);
    g.set("MC", g.number("MC") + 1);
    g.set("TMC", g.number("TMC") + 1);
    return reply(kOk, now);
}

// P: cafe, cells joined by "^", pet index, skill 1 to 3. The pet pays the skill's HP; a listed
// cell that cannot be dug (a rock, already open) is skipped as the client skips it.
std::string CafeState::exploreGarden(Cafe& c, const Args& a, std::int64_t now)
{
    std::vector<std::int64_t> cells;
    XmlRecord* pet = findPet(c.content, a[2]);
    const std::int64_t skill = a[3];
    if (!readCells(a.text[1], cells) || pet == nullptr || skill < 1 || skill > 3)
        return reply(kRefused, now);
    const std::int64_t cost = kSkillCost[skill - 1];
    if (pet->number("Hp") < cost)
        return reply(kRefused, now);
    XmlRecord& g = c.content.garden;
    Rows rows(g);
    std::int64_t opened = 0;
    for (std::int64_t cell : cells)
        opened += rows.open(cell) ? 1 : 0;
    rows.store(g);
    addCounts(g, opened, rows.farthestColumn());
    pet->set("Hp", pet->number("Hp") - cost);
    c.petsChanged = true;
    return reply(kOk, now);
}

// P: cafe, "n#cells": n digs of skill 1, paid 9 HP each by the pets above 8 HP in list order.
std::string CafeState::exploreGardenAll(Cafe& c, const Args& a, std::int64_t now)
{
    const std::string& list = a.text[1];
    const std::size_t hash = list.find('#');
    std::vector<std::int64_t> cells;
    if (hash == std::string::npos || hash == 0 || !readCells(list.substr(hash + 1), cells))
        return reply(kRefused, now);
    const std::string count = list.substr(0, hash);
    if (!std::all_of(count.begin(), count.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return reply(kRefused, now);
    std::int64_t digs = std::stoll(count);
    std::int64_t able = 0;
    for (const XmlRecord& p : c.content.pets)
        able += p.number("Hp") > 8 ? p.number("Hp") / kSkillCost[0] : 0;
    if (digs < 1 || digs > able || digs > static_cast<std::int64_t>(cells.size()))
        return reply(kRefused, now);
    XmlRecord& g = c.content.garden;
    Rows rows(g);
    std::int64_t opened = 0;
    for (std::int64_t cell : cells)
        opened += rows.open(cell) ? 1 : 0;
    rows.store(g);
    addCounts(g, opened, rows.farthestColumn());
    std::string body;
    for (XmlRecord& p : c.content.pets) {
        if (digs == 0)
            break;
        if (p.number("Hp") <= 8)
            continue;
        const std::int64_t used = std::min(digs, p.number("Hp") / kSkillCost[0]);
        digs -= used;
        p.set("Hp", p.number("Hp") - used * kSkillCost[0]);
        XmlRecord hp;
        hp.set("ID", p.number("PID"));
        hp.set("HP", p.number("Hp"));
        body += writeElement("PETHP", hp);
    }
    c.petsChanged = true;
    return reply(kOk, now, body.empty() ? " " : body);
}

// P: cafe, take kind (1 ore, 2 food, 3 and 4 boxes), value, cell. The cell must be dug and hold
// an item of that kind; an ore goes to storage, a box gives the prize to storage.
std::string CafeState::takeGardenItem(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t kind = a[1];
    const std::int64_t cell = a[3];
    if (cell < 0 || cell >= kColumns * kRows)
        return reply(kRefused, now);
    XmlRecord& g = c.content.garden;
    Rows rows(g);
    char& ch = rows.at(cell);
    if (ch < 'A' || ch > 'G')
        return reply(kRefused, now);
    const int item = ch - 'A' + 1;
    const std::int64_t want = item <= 4 ? 1 : item == 5 ? 2 : item == 6 ? 3 : 4;
    if (kind != want || (kind == 1 && a[2] != item))
        return reply(kRefused, now);
    XmlRecord node;
    if (kind == 1) {
        putGoods(c, CafeItem{kOreType, kOreSubtype, item - 1}, 1);
        node.set("C", std::int64_t{1});
    } else if (kind >= 3) {
        putGoods(c, kBoxPrize, 1);
        node.set("IDX", std::int64_t{0});
        node.set("T", std::int64_t{kBoxPrize.type});
        node.set("ST", std::int64_t{kBoxPrize.subtype});
        node.set("F", std::int64_t{kBoxPrize.frame});
    }
    ch = '2';
    rows.store(g);
    g.set("IC", g.number("IC") + 1);
    g.set("TIC", g.number("TIC") + 1);
    return reply(kOk, now, writeElement("SGarden", node));
}

// P: cafe, reward 1 to 3. Reward n needs n of today's three targets met at the player's level.
std::string CafeState::rewardGarden(Cafe& c, const Args& a, std::int64_t now)
{
    const std::int64_t n = a[1];
    if (n < 1 || n > 3)
        return reply(kRefused, now);
    XmlRecord& g = c.content.garden;
    const std::int64_t bit = std::int64_t{1} << (n - 1);
    if (g.number("RC") & bit)
        return reply(kPaid, now);
    const CsvTable& levels = dataTable(kLevelTable);
    const std::size_t row = levels.findRow("Level", c.content.player.number("CL"));
    if (row >= levels.rows())
        return reply(kNotMet, now);
    int met = 0;
    const std::pair<const char*, const char*> targets[] = {{"BC", "GardenBlock"}, {"MC", "GardenLength"}, {"IC", "GardenItem"}};
    for (const auto& [count, limit] : targets) {
        const std::int64_t l = levels.number(row, limit).value_or(0);
        met += l > 0 && g.number(count) >= l ? 1 : 0;
    }
    if (met < n)
        return reply(kNotMet, now);
    g.set("RC", g.number("RC") | bit);
    XmlRecord& player = c.content.player;
    player.set("G", player.number("G") + kRewardGold);
    c.playerChanged = true;
    XmlRecord reward;
    reward.set("T", std::int64_t{0});
    reward.set("ST", std::int64_t{1});
    reward.set("F", std::int64_t{0});
    reward.set("C", kRewardGold);
    return reply(kOk, now, writeElement("RewardInfo", reward) + userNode(player));
}

// P: cafe. A second entry today for 100 cash.
std::string CafeState::enterGardenWithCash(Cafe& c, const Args&, std::int64_t now)
{
    XmlRecord& player = c.content.player;
    if (player.number("C") < kEntryCash)
        return reply(kShort, now);
    player.set("C", player.number("C") - kEntryCash);
    c.playerChanged = true;
    c.content.garden.set("ET", now);
    c.content.garden.set("EC", c.content.garden.number("EC") + 1);
    return reply(kOk, now, userNode(player));
}

// P: cafe. A watched video grants auto-explore for an hour.
std::string CafeState::gardenAd(Cafe& c, const Args&, std::int64_t now)
{
    c.content.garden.set("ADT", now + kAdPeriod);
    XmlRecord ad;
    ad.set("T", now + kAdPeriod);
    return reply(kOk, now, writeElement("SGAD", ad));
}

} // namespace testserver
