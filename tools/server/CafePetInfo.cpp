// The pet info commands of CafeState: spending a held stat point, the salon grade upgrade and
// renaming a pet. A pet is addressed by its index (PID), the field after the cafe id.
#include <fstream>
#include <iterator>

#include "server/CafeState.h"
#include "server/CommandReply.h"
#include "server/ObjectTable.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr int kShort = -2;             // the player cannot pay the upgrade
constexpr int kBadName = -20020;       // the name holds a listed bad word
constexpr int kTakenName = -20019;     // another pet of the cafe holds the name
constexpr const char* kPetTable = "PetData.csv";
constexpr const char* kBadWords = "BadWord.word";
// The cost kinds of the kind table: 1 cash, 2 gold, any other free.
constexpr std::int64_t kCostCash = 1;
constexpr std::int64_t kCostGold = 2;

} // namespace

std::string CafeState::applyPetStat(Cafe& c, const Args& a, std::int64_t now)
{
    static const char* const kLevels[] = {"SL", "GL", "CL"};
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr || a[2] < 1 || a[2] > 3 || pet->number("BS") < 1)
        return reply(kRefused, now);
    pet->set("BS", pet->number("BS") - 1);
    const char* level = kLevels[a[2] - 1];
    pet->set(level, pet->number(level) + 1);
    c.petsChanged = true;
    return reply(kOk, now);
}

std::string CafeState::upgradePetAtSalon(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    if (pet == nullptr)
        return reply(kRefused, now);
    const CsvTable& kinds = dataTable(kPetTable);
    const std::int64_t kind = pet->number("K");
    const std::size_t row = kinds.findRow("Kind", kind);
    // The line's next grade is the next kind number; the last grade of a line has none.
    if (row >= kinds.rows() || kinds.findRow("Kind", kind + 1) >= kinds.rows())
        return reply(kRefused, now);
    if (pet->number("L") < kinds.number(row, "BasicLoyal").value_or(0))
        return reply(kRefused, now);
    const std::int64_t cost = kinds.number(row, "ClassCost").value_or(0);
    const std::int64_t costKind = kinds.number(row, "CostKind").value_or(0);
    const char* purse = costKind == kCostCash ? "C" : costKind == kCostGold ? "G" : nullptr;
    XmlRecord& player = c.content.player;
    if (purse != nullptr) {
        if (player.number(purse) < cost)
            return reply(kShort, now);
        player.set(purse, player.number(purse) - cost);
        c.playerChanged = true;
    }
    pet->set("K", kind + 1);
    c.petsChanged = true;
    XmlRecord upgraded;
    upgraded.set("Kind", kind + 1);
    return reply(kOk, now, writeElement("UgradePet", upgraded) + userNode(player));
}

std::string CafeState::renamePet(Cafe& c, const Args& a, std::int64_t now)
{
    XmlRecord* pet = c.content.pet(a[1]);
    const std::string& name = a.text[4];
    if (pet == nullptr || name.empty())
        return reply(kRefused, now);
    for (const std::string& word : badWords())
        if (!word.empty() && name.find(word) != std::string::npos)
            return reply(kBadName, now);
    // Names are kept in Base64, so equal names are equal texts.
    const std::string encoded = base64(name);
    for (const XmlRecord& other : c.content.pets)
        if (other.number("PID") != a[1] && other.text("PN") == encoded)
            return reply(kTakenName, now);
    pet->set("PN", encoded);
    c.petsChanged = true;
    return reply(kOk, now);
}

const std::vector<std::string>& CafeState::badWords()
{
    if (!m_badWords) {
        m_badWords.emplace();
        std::ifstream in(m_defaultData / kBadWords, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const XmlRecord& w : readElements(text, "Word"))
            m_badWords->push_back(w.text("Name"));
    }
    return *m_badWords;
}

} // namespace testserver
