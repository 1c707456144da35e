// The pet tables: the pet kinds with their defaults and derived fields, the lookups by kind,
// sub-species and level, the default names, the salon grades, and damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/CZQPetData.h"
#include "data/CZQSpriteReadMgr.h"
#include "support/EngineFixture.h"
#include "TableFixture.h"

namespace {

constexpr const char* kPetFile = "Data/PetData.csv";
constexpr const char* kNameFile = "Data/PetInitName.xml";
constexpr const char* kSalonFile = "Data/SalonGrowth.csv";
using tabletest::crlf;
using LOOK = PetData::LOOK;

class PetTables : public tabletest::TableTest {
protected:
    void readFixture(const std::string& rows)
    {
        writeTable(kPetFile, crlf(rows));
        ASSERT_TRUE(pets.Create(kPetFile));
    }

    CZQPetData pets;
};

TEST_F(PetTables, SamplePetsCarryTheirColumnsAndDerivedFields)
{
    CZQSpriteReadMgr* cache = CZQSpriteReadMgr::SpriteReadMgr();
    cache->Clear();
    ASSERT_TRUE(pets.Create(kPetFile));

    PetData* cat = pets.getPetData(101);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(std::vector<int>({cat->getSpecies(), cat->getSubSpecies(), cat->getRare(), cat->getGold(),
                                cat->getReqLevel(), cat->getMoveTime(), cat->getInterBelTime(), cat->getSortIndex(),
                                cat->getChargeTime(), cat->getSellCost(), cat->getErrand(), cat->getHP(),
                                static_cast<int>(cat->getBabyHp()), static_cast<int>(cat->getBasicSkill()),
                                static_cast<int>(cat->getBasicGrace()), static_cast<int>(cat->getBasicCharming()),
                                static_cast<int>(cat->getUpgradeCost()), cat->getUpgradeCostKind(), cat->getSell(),
                                cat->getSleepTime()}),
              std::vector<int>({1, 1, 0, 1000, 3, 5, 8, 3, 900, 300, 2, 100, 50, 5, 4, 3, 2000, 1, 1, 600}));
    EXPECT_FLOAT_EQ(cat->getSpeed(), 3.0f);
    EXPECT_EQ(cat->getReadSprname(), "cat_a.spr");
    EXPECT_EQ(cat->getPack(), "cat_a.Pack");
    EXPECT_EQ(cat->getPetImage_FileName(), "peticon0001.spr");
    EXPECT_EQ(cat->getLooks(), std::vector<LOOK>({{1, 7}, {2, 8}, {3, 9}}));
    EXPECT_EQ(pets.getPetData(301)->getPetImage_FileName(), "peticon0012.spr");

    // Speed and charge time 0 take their defaults; a negative errand becomes 0; a "-1" pack is none.
    PetData* dog = pets.getPetData(201);
    ASSERT_NE(dog, nullptr);
    EXPECT_FLOAT_EQ(dog->getSpeed(), 2.5f);
    EXPECT_EQ(dog->getChargeTime(), 600);
    EXPECT_EQ(dog->getErrand(), 0);
    EXPECT_EQ(dog->getPack(), "");
    EXPECT_EQ(dog->getLooks(), std::vector<LOOK>({{1, 7}, {2, 8}})); // the third part has no look

    EXPECT_EQ(pets.getPetData(999), nullptr); // species 0
    // Each pet's pack is registered in the sprite cache.
    std::vector<std::string> packs;
    for (const auto& [name, records] : cache->packs())
        packs.push_back(name);
    cache->Clear();
    EXPECT_EQ(packs, std::vector<std::string>({"bird.Pack", "cat_a.Pack", "cat_b.Pack", "rabbit.Pack"}));
    EXPECT_EQ(std::vector<int>({pets.getMaxSpecies(), pets.getMaxSubSpecies(), pets.getMaxSortIndex()}),
              std::vector<int>({4, 13, 5}));
}

TEST_F(PetTables, LookupsBySubSpeciesAndLevel)
{
    ASSERT_TRUE(pets.Create(kPetFile));
    struct Case {
        const char* what;
        PetData* got;
        int kind; // 0: none
    } cases[] = {
        {"common pet of a sub-species", pets.getPetData_SubSpecies(1), 101},
        {"sub-species 0", pets.getPetData_SubSpecies(0), 0},
        {"sub-species without pets", pets.getPetData_SubSpecies(5), 0},
        {"visible pet at the level", pets.getPetData_Level(3), 101},
        {"hidden pet at 5, falls back to 3", pets.getPetData_Level(5), 101},
        {"level 8", pets.getPetData_Level(8), 301},
        {"nothing from 2 down, the level-1 pet stays out", pets.getPetData_Level(2), 0},
        {"level 1", pets.getPetData_Level(1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got ? c.got->getKind() : 0, c.kind) << c.what;
}

TEST_F(PetTables, ALaterKindReplacesTheEarlierAndMovesToTheEnd)
{
    testsupport::LogCapture log;
    readFixture("Species,Kind,SubSpecies,isRare,Gold\n"
                "1,1,4,0,10\n"
                "1,2,4,0,20\n"
                "1,1,4,0,30\n"
                "1,40000,4,0,40\n"
                "1,7\n"); // a short row still makes a pet
    EXPECT_EQ(pets.getPetData(1)->getGold(), 30);
    EXPECT_EQ(pets.getPetData_SubSpecies(4)->getKind(), 2);
    EXPECT_EQ(pets.getPetData(static_cast<int16_t>(40000)), nullptr);
    EXPECT_TRUE(log.contains("kind 40000 does not fit 16 bits; row skipped"));
    ASSERT_NE(pets.getPetData(7), nullptr);
    EXPECT_FLOAT_EQ(pets.getPetData(7)->getSpeed(), 2.5f);
    EXPECT_TRUE(pets.getPetData(7)->getLooks().empty());
}

TEST_F(PetTables, LookListsHoldAtMostTwentyValues)
{
    std::string many;
    for (int i = 1; i <= 25; ++i)
        many += (i > 1 ? "," : "") + std::to_string(i);
    readFixture("Species,Kind,part,look\n1,1,\"" + many + "\",\"" + many + "\"\n");
    const auto& looks = pets.getPetData(1)->getLooks();
    ASSERT_EQ(looks.size(), CZQPetData::kMaxLooks);
    EXPECT_EQ(looks.back(), (LOOK{20, 20}));
}

TEST_F(PetTables, DefaultNamesAreDrawnFromTheNameList)
{
    EXPECT_EQ(pets.getPetInitName(), "");
    writeEnglish("70101,Coco\n70102,Momo\n70103,Toto\n");
    ASSERT_TRUE(pets.ReadPetInitName(kNameFile));
    ASSERT_EQ(pets.getPetInitNameList().size(), 3u);
    EXPECT_EQ(pets.getPetInitNameList()[1]->getInitName(), "Momo");
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i)
        seen.insert(pets.getPetInitName());
    EXPECT_TRUE(seen.size() > 1);
    for (const auto& name : seen)
        EXPECT_TRUE(name == "Coco" || name == "Momo" || name == "Toto") << name;
}

TEST_F(PetTables, SalonGradesConvertTheirExperienceToALevel)
{
    ASSERT_TRUE(pets.ReadPetSalonData(kSalonFile));
    struct Case {
        int type, grade, expected;
    } cases[] = {
        {0, 1, 10}, {1, 1, 2}, {2, 1, 50}, // grade 1: exp 300 is below the 700 of level row 4
        {1, 0, 2},  {1, -3, 2},            // grades below 1 count as 1
        {1, 3, 3},  {2, 3, 90},
        {0, 4, 0},  {3, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pets.getPetSalonData_Grade(c.type, c.grade), c.expected) << c.type << "/" << c.grade;
}

TEST_F(PetTables, RarityGradesMapToTheirTexts)
{
    std::vector<std::pair<int, int>> cases = {{0, 466}, {1, 52},   {5, 52}, {6, 472}, {8, 472}, {9, 53},
                                              {11, 53}, {12, 478}, {13, 0}, {-1, 0}};
    for (auto [grade, id] : cases)
        EXPECT_EQ(PetData::getRareTextId(grade), id) << grade;
    writeEnglish("472,Rare\n");
    EXPECT_EQ(PetData::getRareText_Normal(7), "Rare");
    EXPECT_EQ(PetData::getRareText_Normal(13), "");
}

TEST_F(PetTables, DamagedFilesFailTheirReader)
{
    using tabletest::Damage;
    struct Reader {
        const char* file;
        std::vector<Damage> damages;
        std::function<bool(CZQPetData&)> read;
        std::function<bool(const CZQPetData&)> hasRecords;
    } readers[] = {
        {kPetFile, {Damage::Garbage, Damage::CutShort, Damage::WrongKey},
         [](CZQPetData& p) { return p.Create(kPetFile); },
         [](const CZQPetData& p) { return p.getPetData(101) != nullptr; }},
        {kNameFile, {Damage::Garbage, Damage::CutShort, Damage::CutBlocks, Damage::WrongKey},
         [](CZQPetData& p) { return p.ReadPetInitName(kNameFile); },
         [](const CZQPetData& p) { return !p.getPetInitNameList().empty(); }},
        {kSalonFile, {Damage::Garbage, Damage::CutShort, Damage::WrongKey},
         [](CZQPetData& p) { return p.ReadPetSalonData(kSalonFile); },
         [](const CZQPetData& p) { return !p.getPetSalonDataList().empty(); }},
    };
    for (const auto& r : readers) {
        for (Damage damage : r.damages) {
            writeDamaged(r.file, damage);
            CZQPetData damaged;
            EXPECT_FALSE(r.read(damaged)) << r.file << ", " << tabletest::damageName(damage);
            EXPECT_FALSE(r.hasRecords(damaged)) << r.file << ", " << tabletest::damageName(damage);
        }
        removeResource(r.file);
        CZQPetData shipped;
        EXPECT_TRUE(r.read(shipped)) << r.file;
        EXPECT_TRUE(r.hasRecords(shipped)) << r.file;
    }
}

} // namespace
