/*
 * Loads the pet kinds, the default pet names and the salon grades, and answers lookups on them. A
 * row of the pet table becomes one record, stored in the inherited dictionary under its 16-bit
 * kind, while its optional random looks go to a separate map under the same kind. Pet names and
 * salon levels are resolved during the reads through the localization and object tables, so those
 * have to be filled first. The lookups leave the tables unchanged and answer an unknown key with
 * null, 0 or an empty string.
 */
#include "data/CZQPetData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/CWellRandom.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"

namespace {

constexpr float kDefaultSpeed = 2.5f;
constexpr int kDefaultChargeTime = 600;

// Pairs the two lists by position, and the look list sets the length. Parts 3, 5 with looks 10,
// 20, 30 give {3, 10}, {5, 20}, {0, 30}; parts beyond the last look are dropped.
std::vector<PetData::LOOK> readLooks(const char* parts, const char* looks)
{
    std::vector<int> partValues = parseIntList(parts, CZQPetData::kMaxLooks);
    std::vector<int> lookValues = parseIntList(looks, CZQPetData::kMaxLooks);
    std::vector<PetData::LOOK> result;
    for (std::size_t k = 0; k < lookValues.size(); ++k)
        result.push_back({k < partValues.size() ? partValues[k] : 0, lookValues[k]});
    return result;
}

// "part:look#look#..." entries joined by "^". An entry without a part, or a look that is not a
// positive number, is left out: the actor would otherwise try to wear a look that does not exist.
std::map<int, std::vector<int>> readRandomLooks(const char* text)
{
    std::map<int, std::vector<int>> lists;
    if (!text)
        return lists;
    // Accepts plain digits only, so signs and blanks are refused. The limit of 9 digits keeps
    // std::stoi from throwing: 999999999 still fits a 32-bit int.
    auto number = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(s);
        return true;
    };
    std::string all(text);
    std::size_t at = 0;
    // The text "2:11#12^3:7" gives part 2 the looks 11 and 12 and part 3 the look 7. The last
    // entry has no "^" after it and sets `at` to size + 1, which ends the loop; an empty text
    // makes one pass, finds no colon and yields no list.
    while (at <= all.size()) {
        std::size_t end = all.find('^', at);
        if (end == std::string::npos)
            end = all.size();
        std::string entry = all.substr(at, end - at);
        at = end + 1;
        std::size_t colon = entry.find(':');
        int part = 0;
        if (colon == std::string::npos || !number(entry.substr(0, colon), part))
            continue;
        std::vector<int> looks;
        std::size_t from = colon + 1;
        while (from <= entry.size()) {
            std::size_t hash = entry.find('#', from);
            if (hash == std::string::npos)
                hash = entry.size();
            int look = 0;
            // A refused look takes no place in the list, so the ones after it move up: in
            // "2:11#x#13" the second look is 13.
            if (number(entry.substr(from, hash - from), look) && look > 0)
                looks.push_back(look);
            from = hash + 1;
        }
        // A later entry for the same part replaces the earlier list, but one without a usable look
        // leaves it alone. The lists stored are therefore never empty.
        if (!looks.empty())
            lists[part] = std::move(looks);
    }
    return lists;
}

// Fills everything except the species, kind and sub-species, which the caller must set first
// because the icon name at the end is built from the sub-species.
void fillPet(PetData& p, const CsvReader& c, int row)
{
    auto u8 = [&](const char* column) { return toUnsignedField<uint8_t>(c.getDataVal(row, column)); };
    auto u16 = [&](const char* column) { return toUnsignedField<uint16_t>(c.getDataVal(row, column)); };
    auto u32 = [&](const char* column) { return toUnsignedField<uint32_t>(c.getDataVal(row, column)); };
    auto i16 = [&](const char* column) { return toSignedField<int16_t>(c.getDataVal(row, column)); };
    auto i32 = [&](const char* column) { return c.getDataInt(row, column); };
    auto text = [&](const char* column) {
        // A missing cell comes back as null, and building a std::string from null is undefined, so
        // it becomes an empty text here.
        const char* cell = c.getDataChar(row, column);
        return std::string(cell ? cell : "");
    };

    p.setRare(u8("isRare"));
    p.setName(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(i32("NameIndex")));
    // These three are set only when the cell exists; otherwise the record keeps the value it was
    // constructed with.
    if (const char* spr = c.getDataChar(row, "Spr"))
        p.setReadSprname(spr);
    if (const char* png = c.getDataChar(row, "Png"))
        p.setReadPngName(png);
    if (const char* plist = c.getDataChar(row, "Plist"))
        p.setReadPlistName(plist);
    p.setGold(i32("Gold"));
    p.setCash(i32("Cash"));
    p.setReqLevel(i32("ReqLevel"));
    p.setBreedTimer(i32("BreedTimer"));
    p.setPotoMotion(i32("PotoMotion"));
    float speed = static_cast<float>(c.getDataVal(row, "Speed"));
    // A speed of 0 stands for the default of 2.5, so a pet cannot be given speed 0 through the
    // table. ChargeTime below works the same way, with 600.
    p.setSpeed(speed == 0 ? kDefaultSpeed : speed);
    p.setMoveTime(i32("MoveTime"));
    p.setStayTime(i32("StayTime"));
    p.setInterBelTime(i32("InterbalTime"));
    p.setPack(text("Pack"));
    // Reading a pet also announces its pack to the sprite reader, so loading this table has an
    // effect outside it.
    if (!p.getPack().empty())
        CZQSpriteReadMgr::SpriteReadMgr()->AddPackerList(p.getPack());
    // Columns later tables added; a table without them keeps the defaults.
    p.setCos(text("Cos"));
    p.setFrameNumber(i16("FrameNumber"));
    // The cell's presence is tested first because a missing one has to leave the default factor in
    // place, just as 0 or a negative factor does.
    if (c.getDataChar(row, "ConstSpeed")) {
        // A factor of 0 would freeze the pet where it stands.
        float factor = static_cast<float>(c.getDataVal(row, "ConstSpeed"));
        if (factor > 0)
            p.setConstSpeed(factor);
    }
    p.setSound(text("Sound"));
    p.setExp(i32("Exp"));
    p.setSVisible(u8("Visible"));
    p.setNewPet(u8("NewPet"));
    p.setSortIndex(u16("SortIndex"));
    int charge = i32("ChargeTime");
    p.setChargeTime(charge == 0 ? kDefaultChargeTime : charge);
    p.setRewardExp(i32("RewardExp"));
    p.setQscore(i32("Qscore"));
    p.setIsEvent(i32("IsEvent"));
    p.setSocialReqLev(i32("SocialReqLev"));
    p.setSellCost(i32("SellCost"));
    p.setLooks(readLooks(c.getDataChar(row, "part"), c.getDataChar(row, "look")));
    p.setBreedType(u8("BreedType"));
    // Negative values are raised to 0; -3 is stored as 0.
    p.setErrand(std::max<int16_t>(i16("Errand"), 0));
    p.setFeed(i16("Feed"));
    p.setHP(i16("HP"));
    p.setAddHP(i16("AddHP"));
    p.setBabyTime(u32("BabyTime"));
    p.setNumber(u16("Number"));
    p.setEffectiveTime(u32("EffectiveTime"));
    p.setBabyHp(u32("BabyHP"));
    p.setBabyAddHP(u32("BabyAddHP"));
    p.setBasicLoyal(u32("BasicLoyal"));
    p.setAddLoyal(u32("AddLoyal"));
    p.setBasicSkill(u32("Skill"));
    p.setBasicGrace(u32("Elegance"));
    p.setBasicCharming(u32("Charm"));
    p.setBonus(u32("Bonus"));
    p.setUpgradeCost(u32("ClassCost"));
    p.setUpgradeCostKind(i16("CostKind"));
    p.setDyeMaterial(u32("DyeMaterial"));
    p.setSell(c.getDataVal(row, "Sell") != 0);
    p.setSleepTime(u16("Sleep"));
    // The number is padded to four digits: sub-species 7 gives "peticon0007.spr".
    p.setPetImage_FileName(engine::formatString("peticon%04d.spr", p.getSubSpecies()));
}

} // namespace

CZQPetData* CZQPetData::_sm_SharedPetData = nullptr;

// Only a table constructed while no shared one exists takes the role. A second table works on its
// own and leaves the stamp alone.
CZQPetData::CZQPetData()
{
    createDictionary();
    if (!_sm_SharedPetData) {
        _sm_SharedPetData = this;
        ++s_sharedStamp;
    }
}

CZQPetData::~CZQPetData()
{
    // Destroying a table that is not the shared one must not clear the pointer. After the shared
    // one goes, a second living table is not promoted; the next one constructed takes the role.
    if (_sm_SharedPetData == this) {
        _sm_SharedPetData = nullptr;
        ++s_sharedStamp;
    }
}

bool CZQPetData::ReadScriptInfo(const char* path)
{
    engine::logf("Read Petdata");
    std::optional<CsvReader> csv = ReadCsvTable(path, {"Species", "Kind"});
    if (!csv)
        return false;
    Dictionary& pets = createDictionary();
    // The stamp moves only once the file has been read and before records are stored. A failed
    // read has returned by now, so pointers into the table stay current.
    if (_sm_SharedPetData == this)
        ++s_sharedStamp;
    for (int row = 1; row < csv->getRowCount(); ++row) {
        uint8_t species = toUnsignedField<uint8_t>(csv->getDataVal(row, "Species"));
        // Rows without a species are passed over before the kind is checked, so they cause no log
        // line.
        if (species == 0)
            continue;
        // A kind past the 16-bit key would wrap onto another pet and replace it.
        int kind = csv->getDataInt(row, "Kind");
        // Kind 65537, for example, would become 1 in 16 bits.
        if (kind < std::numeric_limits<int16_t>::min() || kind > std::numeric_limits<int16_t>::max()) {
            engine::logf("%s row %d: kind %d does not fit 16 bits; row skipped", path, row, kind);
            continue;
        }
        engine::RefPtr<PetData> pet(new PetData());
        // The RefPtr holds its own reference, so the one from `new` is given up here. The
        // dictionary then keeps the record alive after the RefPtr leaves scope.
        pet->release();
        pet->setSpecies(species);
        pet->setKind(static_cast<int16_t>(kind));
        pet->setSubSpecies(toUnsignedField<uint8_t>(csv->getDataVal(row, "SubSpecies")));
        fillPet(*pet, *csv, row);
        // When a kind occurs twice, the later row wins. Its predecessor's random looks are dropped
        // first, so that a row without the column does not inherit them.
        m_randomLooks.erase(pet->getKind());
        std::map<int, std::vector<int>> lists = readRandomLooks(csv->getDataChar(row, "RandomLooks"));
        if (!lists.empty())
            m_randomLooks[pet->getKind()] = std::move(lists);
        m_maxSpecies = std::max<int>(m_maxSpecies, pet->getSpecies());
        m_maxSubSpecies = std::max<int>(m_maxSubSpecies, pet->getSubSpecies());
        m_maxSortIndex = std::max<int>(m_maxSortIndex, pet->getSortIndex());
        pets.set(pet->getKind(), pet.get());
    }
    return true;
}

bool CZQPetData::ReadPetInitName(const char* path)
{
    engine::logf("%s", path ? path : "");
    std::unique_ptr<XmlTable> xml = XmlTable::read(path);
    if (!xml)
        return false;
    rapidxml::xml_node<char>* root = xml->root("PetName");
    // A document without the "PetName" root adds no names but still counts as read.
    for (auto* node = root ? root->first_node("InitName") : nullptr; node; node = node->next_sibling("InitName")) {
        engine::RefPtr<PetInitName> name(new PetInitName());
        name->release();
        name->setInitName(
            CZQLocalizaion::getShareLocalizaion()->getLocalizationText(toIntField(first_attributeVal(node, "Name"))));
        m_initNames.push_back(name.get());
    }
    return true;
}

bool CZQPetData::ReadPetSalonData(const char* path)
{
    engine::logf("Read PetSalonData");
    std::optional<CsvReader> csv = ReadCsvTable(path, {"salon_hp_growth", "salon_level_max", "salon_stat_max"});
    if (!csv)
        return false;
    CZQObjectTables* levels = CZQObjectTables::getObjTables();
    for (int row = 1; row < csv->getRowCount(); ++row) {
        engine::RefPtr<PetSalonData> grade(new PetSalonData());
        grade->release();
        grade->setSalon_Hp(static_cast<uint8_t>(csv->getDataInt(row, "salon_hp_growth")));
        // The cell holds an experience value, not a level: the object tables turn it into the
        // level reached at that experience.
        int level = toIntField(levels->getPetinfo_Level_AtExp(csv->getDataInt(row, "salon_level_max")));
        // The casts keep the low 8 bits, so the level and the two other cells have to lie between
        // 0 and 255.
        grade->setSalon_Level(static_cast<uint8_t>(level));
        grade->setSalon_StatMax(static_cast<uint8_t>(csv->getDataInt(row, "salon_stat_max")));
        // No row is skipped, because the position in this list is the grade: the first entry
        // answers for grade 1.
        m_salonGrades.push_back(grade.get());
    }
    return true;
}

PetData* CZQPetData::getPetData(int kind) const
{
    return findRecord<PetData>(kind);
}

PetData* CZQPetData::getPetData_SubSpecies(int subSpecies) const
{
    if (subSpecies == 0 || !getDictionary())
        return nullptr;
    for (const auto& entry : *getDictionary()) {
        // Rare pets of the same sub-species are passed over, so a sub-species with rare pets only
        // gives null.
        auto* pet = dynamic_cast<PetData*>(entry.second);
        if (pet && pet->getSubSpecies() == subSpecies && pet->getRare() == 0)
            return pet;
    }
    return nullptr;
}

PetData* CZQPetData::getPetData_Level(int level) const
{
    if (!getDictionary())
        return nullptr;
    // For level 5 the whole dictionary is scanned for 5, then 4, 3 and 2, stopping at the first
    // visible match. A level below 2 gives null without a scan.
    for (int wanted = level; wanted >= 2; --wanted) {
        for (const auto& entry : *getDictionary()) {
            auto* pet = dynamic_cast<PetData*>(entry.second);
            if (pet && pet->getReqLevel() == wanted && pet->getSVisible() != 0)
                return pet;
        }
    }
    return nullptr;
}

std::string CZQPetData::getPetInitName() const
{
    // This test must stay ahead of the modulo, which would otherwise divide by zero. It also means
    // that an empty list draws no random number.
    if (m_initNames.empty())
        return {};
    std::size_t at = CWellRandom::getInstance()->WELLRNG512a() % m_initNames.size();
    return m_initNames[at]->getInitName();
}

int CZQPetData::getPetSalonData_Grade(int type, int grade) const
{
    // From here on the grade is at least 1, so the conversion to an unsigned size and the index
    // grade - 1 cannot wrap. With an empty list even grade 1 ends in the 0 below.
    if (grade <= 0)
        grade = 1;
    if (static_cast<std::size_t>(grade) > m_salonGrades.size())
        return 0;
    const PetSalonData* data = m_salonGrades[static_cast<std::size_t>(grade - 1)];
    switch (type) {
    case 0:
        return data->getSalon_Hp();
    case 1:
        return data->getSalon_Level();
    case 2:
        return data->getSalon_StatMax();
    default:
        return 0;
    }
}

int CZQPetData::getRandomPartsLooks(int kind, int part, int n) const
{
    // Uses find, not the index operator, so that asking for an unknown kind adds no entry. Since
    // only positive looks are stored, 0 always means that there is none: for looks 11 and 12, n =
    // 2 gives 12 and n = 3 gives 0.
    auto lists = m_randomLooks.find(kind);
    if (lists == m_randomLooks.end() || n < 1)
        return 0;
    auto looks = lists->second.find(part);
    if (looks == lists->second.end() || static_cast<std::size_t>(n) > looks->second.size())
        return 0;
    return looks->second[static_cast<std::size_t>(n - 1)];
}
