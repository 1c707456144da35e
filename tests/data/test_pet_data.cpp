// The pet tables: the pet kinds with their defaults and derived fields, the lookups by kind,
// sub-species and level, the default names, the salon grades, and damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "player/CSNGColorMgr.h"
#include "data/CZQSpriteReadMgr.h"
#include "support/EngineFixture.h"
#include "TableFixture.h"

namespace {

// A test that writes a fixture under one of these paths covers the sample file of the same path; a
// test that writes nothing reads the shipped sample.
constexpr const char* kPetFile = "Data/PetData.csv";
constexpr const char* kNameFile = "Data/PetInitName.xml";
constexpr const char* kSalonFile = "Data/SalonGrowth.csv";
using tabletest::crlf;
using LOOK = PetData::LOOK;

// GoogleTest builds a new fixture object for every test, so no pet table carries over. The sprite
// cache, the texts and the colour manager are shared singletons, which the tests that use them
// clear or delete themselves.
class PetTables : public tabletest::TableTest {
protected:
    // The rows start with the header line, so each test picks just the columns it needs. A failed
    // ASSERT leaves only this helper: the calling test still runs on.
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
    // The cache is shared by the whole process. Clearing it before Create makes the pack list
    // checked further down come from this table alone.
    cache->Clear();
    ASSERT_TRUE(pets.Create(kPetFile));

    PetData* cat = pets.getPetData(101);
    ASSERT_NE(cat, nullptr);
    // The values are compared by position, so a getter added here needs its number at the same
    // place in the expected list. The casts keep the braced int list free of narrowing
    // conversions, which would not compile.
    EXPECT_EQ(std::vector<int>({cat->getSpecies(), cat->getSubSpecies(), cat->getRare(), cat->getGold(),
                                cat->getReqLevel(), cat->getMoveTime(), cat->getInterBelTime(), cat->getSortIndex(),
                                cat->getChargeTime(), cat->getSellCost(), cat->getErrand(), cat->getHP(),
                                static_cast<int>(cat->getBabyHp()), static_cast<int>(cat->getBasicSkill()),
                                static_cast<int>(cat->getBasicGrace()), static_cast<int>(cat->getBasicCharming()),
                                static_cast<int>(cat->getUpgradeCost()), cat->getUpgradeCostKind(), cat->getSell(),
                                cat->getSleepTime()}),
              std::vector<int>({1, 8, 0, 1000, 3, 5, 8, 3, 900, 300, 2, 100, 50, 5, 4, 3, 2000, 1, 1, 600}));
    EXPECT_FLOAT_EQ(cat->getSpeed(), 3.0f);
    EXPECT_EQ(cat->getReadSprname(), "cat_a.spr");
    EXPECT_EQ(cat->getPack(), "Data/Pack/pet_cat_a.Pack");
    EXPECT_EQ(cat->getCos(), "Data/Pack/pet_cat_cos.Pack");
    EXPECT_EQ(cat->getFrameNumber(), 1);
    EXPECT_FLOAT_EQ(cat->getConstSpeed(), 1.0f);
    // The number in the icon name equals the cat's sub-species, 8, padded to four digits.
    EXPECT_EQ(cat->getPetImage_FileName(), "peticon0008.spr");
    // Body, head, tail, ear, the two dyed coats and the costume hat.
    EXPECT_EQ(cat->getLooks(), std::vector<LOOK>({{6, 1}, {8, 1}, {7, 1}, {9, 1}, {28, 1}, {34, 1}, {14, 1}}));
    // The last argument counts from 1, so this asks for the second look listed for part 7.
    EXPECT_EQ(pets.getRandomPartsLooks(101, 7, 2), 2);
    EXPECT_EQ(pets.getPetData(301)->getPetImage_FileName(), "peticon0012.spr");

    // Speed and charge time 0 take their defaults; a negative errand becomes 0; a "-1" text is none.
    PetData* dog = pets.getPetData(201);
    ASSERT_NE(dog, nullptr);
    EXPECT_FLOAT_EQ(dog->getSpeed(), 2.5f);
    EXPECT_EQ(dog->getChargeTime(), 600);
    EXPECT_EQ(dog->getErrand(), 0);
    EXPECT_EQ(dog->getSound(), "");
    EXPECT_EQ(std::vector<int>({dog->getSpecies(), dog->getSubSpecies(), dog->getNumber()}), std::vector<int>({2, 2, 3}));
    EXPECT_EQ(dog->getLooks(), std::vector<LOOK>({{6, 4}, {8, 4}, {7, 4}, {9, 4}, {28, 4}, {34, 4}}));
    // Kind 102 is the rare pet of sub-species 6. Its rarity is why a lookup of that sub-species
    // finds nothing in the next test.
    PetData* rare = pets.getPetData(102);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(std::vector<int>({rare->getSubSpecies(), rare->getRare()}), std::vector<int>({6, 6}));
    EXPECT_EQ(rare->getCos(), "");
    EXPECT_EQ(pets.getRandomPartsLooks(102, 7, 1), 0);

    EXPECT_EQ(pets.getPetData(999), nullptr); // species 0
    // Each pet's pack is registered in the sprite cache.
    std::vector<std::string> packs;
    // The names are copied out before the cache is cleared, since the comparison comes after that.
    // Kinds that share a pack, as 13 and 201 may with dog_a, add no second entry to the expected
    // list.
    for (const auto& [name, records] : cache->packs())
        packs.push_back(name);
    cache->Clear();
    // The order is part of the check: names sort by byte value, so the upper-case "Data/" paths
    // come before "bird.Pack" and "rabbit.Pack".
    EXPECT_EQ(packs, std::vector<std::string>({"Data/Pack/pet_cat_a.Pack", "Data/Pack/pet_cat_b.Pack",
                                               "Data/Pack/pet_dog_a.Pack", "bird.Pack", "rabbit.Pack"}));
    // The highest sub-species, 29, belongs to the hidden basic kind 193, so hidden pets count
    // towards the maxima too.
    EXPECT_EQ(std::vector<int>({pets.getMaxSpecies(), pets.getMaxSubSpecies(), pets.getMaxSortIndex()}),
              std::vector<int>({4, 29, 19}));

    // The basic kinds a player keeps, free, hidden from the level lookup, wearing the packs the
    // sample ships: 13 and 61 share the sub-species of dog_a and cat_a, which stay first.
    struct Basic {
        // The struct serves the decoration pets below as well, but there reqLevel is not compared.
        int kind, species, subSpecies, reqLevel;
    };
    for (const Basic& b : {Basic{13, 2, 2, 1}, Basic{61, 1, 8, 1}, Basic{85, 1, 18, 2}, Basic{205, 1, 11, 3},
                           Basic{121, 2, 17, 5}, Basic{169, 2, 4, 7}, Basic{349, 1, 16, 9}, Basic{553, 2, 15, 11},
                           Basic{433, 1, 21, 13}, Basic{193, 2, 29, 15}}) {
        SCOPED_TRACE(b.kind);
        PetData* basic = pets.getPetData(b.kind);
        // A missing kind ends the whole test here, not just this pass, because the lines below
        // dereference the pointer.
        ASSERT_NE(basic, nullptr);
        EXPECT_EQ(std::vector<int>({basic->getSpecies(), basic->getSubSpecies(), basic->getRare(), basic->getReqLevel(),
                                    basic->getGold(), basic->getCash(), basic->getSVisible()}),
                  std::vector<int>({b.species, b.subSpecies, 0, b.reqLevel, 0, 0, 0}));
        // The pack follows the species: 2 wears the dog's pack, 1 the cat's.
        EXPECT_EQ(basic->getPack(), b.species == 2 ? "Data/Pack/pet_dog_a.Pack" : "Data/Pack/pet_cat_a.Pack");
    }

    // The speedy pet's kind 0, which the express delivery builds: in a shipped pack, and neither
    // sold nor answering a sub-species lookup (the lookups take common pets only).
    PetData* speedy = pets.getPetData(0);
    // Kind 0 is a real key of the table, so getPetData(0) yields a pet and must not be taken to
    // mean "no pet".
    ASSERT_NE(speedy, nullptr);
    EXPECT_EQ(speedy->getPack(), "Data/Pack/pet_dog_a.Pack");
    EXPECT_NE(speedy->getRare(), 0);
    EXPECT_EQ(speedy->getSVisible(), 0);

    // The hotel gacha's two decoration pets: rare and hidden, so that no list or lookup offers them.
    for (const Basic& d : {Basic{241, 1, 6, 3}, Basic{97, 2, 4, 7}}) {
        SCOPED_TRACE(d.kind);
        PetData* deco = pets.getPetData(d.kind);
        ASSERT_NE(deco, nullptr);
        EXPECT_EQ(std::vector<int>({deco->getSpecies(), deco->getSubSpecies(), deco->getSVisible()}),
                  std::vector<int>({d.species, d.subSpecies, 0}));
        EXPECT_NE(deco->getRare(), 0);
        // The pointers are compared because the sub-species alone would not tell the pets apart:
        // sub-species 4 is also that of the common basic kind 169, which a lookup may rightly
        // return.
        EXPECT_NE(pets.getPetData_SubSpecies(d.subSpecies), deco);
    }
}

TEST_F(PetTables, LookupsBySubSpeciesAndLevel)
{
    ASSERT_TRUE(pets.Create(kPetFile));
    // The level lookup searches downwards and passes over hidden pets. For level 5, kind 121 fits
    // but is hidden, so the search drops to level 3; there 205 is hidden too, and 101 is the
    // answer.
    struct Case {
        const char* what;
        // The lookups run while the array is being built, so the table must be loaded before it.
        PetData* got;
        int kind; // 0: none
    } cases[] = {
        {"common pet of a sub-species", pets.getPetData_SubSpecies(8), 101},
        {"another", pets.getPetData_SubSpecies(2), 201},
        {"only a rare pet of the sub-species", pets.getPetData_SubSpecies(6), 0},
        {"sub-species 0", pets.getPetData_SubSpecies(0), 0},
        {"sub-species without pets", pets.getPetData_SubSpecies(5), 0},
        {"a basic kind's own sub-species", pets.getPetData_SubSpecies(18), 85},
        {"visible pet at the level", pets.getPetData_Level(3), 101},
        {"hidden pet at 5, falls back to 3", pets.getPetData_Level(5), 101},
        {"level 8", pets.getPetData_Level(8), 301},
        {"nothing from 2 down, the level-1 pet stays out", pets.getPetData_Level(2), 0},
        {"level 1", pets.getPetData_Level(1), 0},
    };
    // A null result is turned into 0 before getKind is called, so a failed lookup shows as a
    // mismatch and not as a crash.
    for (const auto& c : cases)
        EXPECT_EQ(c.got ? c.got->getKind() : 0, c.kind) << c.what;
}

TEST_F(PetTables, ALaterKindReplacesTheEarlierAndMovesToTheEnd)
{
    // The capture has to exist before the table is read, or the message about the skipped row
    // would be missed.
    testsupport::LogCapture log;
    readFixture("Species,Kind,SubSpecies,isRare,Gold\n"
                "1,1,4,0,10\n"
                "1,2,4,0,20\n"
                "1,1,4,0,30\n"
                "1,40000,4,0,40\n"
                "1,7\n"); // a short row still makes a pet
    EXPECT_EQ(pets.getPetData(1)->getGold(), 30);
    // The sub-species lookup returns the first match in table order. Kinds 1 and 2 both have
    // sub-species 4; when the third row replaces kind 1 it goes behind kind 2, so 2 is now found
    // first. Replacing it in place would give 1.
    EXPECT_EQ(pets.getPetData_SubSpecies(4)->getKind(), 2);
    // Narrowed to 16 bits, 40000 becomes -25536. Looking up that key shows that the row was not
    // stored under the wrapped number.
    EXPECT_EQ(pets.getPetData(static_cast<int16_t>(40000)), nullptr);
    EXPECT_TRUE(log.contains("kind 40000 does not fit 16 bits; row skipped"));
    ASSERT_NE(pets.getPetData(7), nullptr);
    // This fixture has no Speed column at all, and the default is the same 2.5 that a speed of 0
    // gets in the sample.
    EXPECT_FLOAT_EQ(pets.getPetData(7)->getSpeed(), 2.5f);
    EXPECT_TRUE(pets.getPetData(7)->getLooks().empty());
}

TEST_F(PetTables, LookListsHoldAtMostTwentyValues)
{
    std::string many;
    for (int i = 1; i <= 25; ++i)
        many += (i > 1 ? "," : "") + std::to_string(i);
    // The quotes keep each comma-separated list in one CSV field. Both columns get the same list,
    // so the pair at position n is {n, n}.
    readFixture("Species,Kind,part,look\n1,1,\"" + many + "\",\"" + many + "\"\n");
    const auto& looks = pets.getPetData(1)->getLooks();
    // The size is asserted first because back() on an empty vector is undefined. Of the 25 pairs
    // the first 20 stay and the rest are dropped.
    ASSERT_EQ(looks.size(), CZQPetData::kMaxLooks);
    EXPECT_EQ(looks.back(), (LOOK{20, 20}));
}

TEST_F(PetTables, LaterColumnsAreReadWhenPresentAndKeepTheirDefaultsOtherwise)
{
    // In RandomLooks "^" parts the entries, ":" follows the part and "#" parts its looks. So
    // "7:2#3^9:1#2" gives part 7 the looks 2 and 3, and part 9 the looks 1 and 2.
    readFixture("Species,Kind,part,look,Cos,FrameNumber,ConstSpeed,RandomLooks\n"
                "1,1,\"1,2,3\",\"7,8\",Data/Pack/c.Pack,4,1.5,7:2#3^9:1#2\n"
                "1,2,,,-1,,0,\"8:x#0#4^:5^9\"\n"
                "1,3,,,,,-2,6:1^6:9#8\n");
    PetData* first = pets.getPetData(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLooks(), std::vector<LOOK>({{1, 7}, {2, 8}}));  // the third part has no look
    EXPECT_EQ(first->getCos(), "Data/Pack/c.Pack");
    EXPECT_EQ(first->getFrameNumber(), 4);
    EXPECT_FLOAT_EQ(first->getConstSpeed(), 1.5f);
    // A factor of 0 or below keeps 1.0.
    EXPECT_FLOAT_EQ(pets.getPetData(2)->getConstSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(pets.getPetData(3)->getConstSpeed(), 1.0f);
    EXPECT_EQ(pets.getPetData(2)->getCos(), "");
    struct Case {
        // Here n is the position in the part's list, from 1, and a look of 0 means none. In
        // "8:x#0#4" both x and 0 are dropped, which moves 4 up to position 1.
        int kind, part, n, look;
    } cases[] = {
        {1, 7, 1, 2}, {1, 7, 2, 3}, {1, 9, 2, 2},
        {1, 7, 3, 0}, {1, 7, 0, 0}, {1, 7, -1, 0},  // past either end of the list
        {1, 6, 1, 0},                              // a part without a list
        {2, 8, 1, 4}, {2, 8, 2, 0},                // bad looks are left out
        {2, 9, 1, 0},                              // an entry without looks
        {3, 6, 1, 9}, {3, 6, 2, 8},                // a later entry of a part replaces the earlier
        {4, 7, 1, 0},                              // a kind the table does not hold
    };
    for (const Case& c : cases)
        EXPECT_EQ(pets.getRandomPartsLooks(c.kind, c.part, c.n), c.look) << c.kind << "/" << c.part << "/" << c.n;

    // A table without the columns reads as before.
    CZQPetData older;
    // This replaces the fixture written above under the same path, and a second table object reads
    // it, so nothing already held in pets can fill the gaps.
    writeTable(kPetFile, crlf("Species,Kind,Speed\n1,1,2\n"));
    ASSERT_TRUE(older.Create(kPetFile));
    EXPECT_EQ(older.getPetData(1)->getCos(), "");
    EXPECT_EQ(older.getPetData(1)->getFrameNumber(), 0);
    EXPECT_FLOAT_EQ(older.getPetData(1)->getConstSpeed(), 1.0f);
    EXPECT_EQ(older.getRandomPartsLooks(1, 7, 1), 0);
}

TEST_F(PetTables, SamplePetFilesHoldWhatTheirReadersNeed)
{
    ASSERT_TRUE(pets.Create(kPetFile));
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    for (int kind : {101, 102, 201, 13, 61, 85, 205, 121, 169, 349, 553, 433, 193})
        EXPECT_FALSE(pets.getPetData(kind)->getName().empty()) << kind;
    // The gauge formats the level into text 3272 itself: it must hold exactly one integer.
    EXPECT_TRUE(isSingleIntFormat(texts->getLocalizationText(3272))) << texts->getLocalizationText(3272);

    // The talk table: enciphered, rows with and without their count entries, every talk a text.
    std::optional<CsvReader> talk = ReadCsvTable("Data/pet_talk.csv", {"TalkIndex", "ReqLevelMin", "ReqLevelMax", "SpriteFrame"});
    ASSERT_TRUE(talk);
    // Row 0 is the header, so five rows mean four talks: two with counts and two without. The loop
    // below starts at 1 for the same reason.
    ASSERT_EQ(talk->getRowCount(), 5);
    int withCounts = 0, without = 0;
    for (int row = 1; row < talk->getRowCount(); ++row) {
        EXPECT_FALSE(texts->getLocalizationText(talk->getDataInt(row, "TalkIndex")).empty()) << row;
        EXPECT_LE(talk->getDataInt(row, "ReqLevelMin"), talk->getDataInt(row, "ReqLevelMax")) << row;
        // The cell may come back as null or as an empty string, and both count as a row without
        // counts.
        const char* counts = talk->getDataChar(row, "CountInfo");
        (counts && *counts ? withCounts : without) += 1;
    }
    EXPECT_EQ(withCounts, 2);
    EXPECT_EQ(without, 2);

    // The plain files: energy bands that cover 0 to 100 % in order, the walk and play times, and
    // a local pet list of kinds the table holds.
    std::unique_ptr<XmlTable> state = XmlTable::read("Data/PhysicalState.xml", false);
    ASSERT_TRUE(state);
    auto* root = state->root("PhysicalState");
    ASSERT_NE(root, nullptr);
    // Holds the percentage at which the next band has to start. LOW must start at 0, and every
    // later band one above the end of the band before it, so a gap or an overlap fails. Ending at
    // 100 leaves 101 here.
    int next = 0;
    for (const char* band : {"LOW", "NOMAL", "HIGH"}) {
        auto* node = root->first_node(band);
        ASSERT_NE(node, nullptr) << band;
        EXPECT_EQ(attributeAs<int>(node, "StartPer"), next) << band;
        next = attributeAs<int>(node, "EndPer") + 1;
    }
    EXPECT_EQ(next, 101);
    for (const char* time : {"WT", "PT"}) {
        ASSERT_NE(root->first_node(time), nullptr) << time;
        EXPECT_GT(attributeAs<int>(root->first_node(time), "Time"), 0) << time;
    }
    std::unique_ptr<XmlTable> local = XmlTable::read("Data/Org_PetInfo.xml", false);
    ASSERT_TRUE(local);
    ASSERT_NE(local->root("PetMgr"), nullptr);
    int localPets = 0;
    // The walk starts at the first "PI" but next_sibling() takes siblings of any name, so another
    // element after it would also be counted and looked up by its "K".
    for (auto* pet = local->root("PetMgr")->first_node("PI"); pet; pet = pet->next_sibling(), ++localPets)
        EXPECT_NE(pets.getPetData(attributeAs<int>(pet, "K")), nullptr) << localPets;
    EXPECT_EQ(localPets, 2);
    // Drops the shared texts so that later tests do not go on with this instance.
    CZQLocalizaion::DeleteShareLocalizaion();
}

TEST_F(PetTables, SampleColoursGiveEveryDefaultDyeItsOwnColour)
{
    // An instance left by an earlier test may hold other colours, so it is destroyed and the next
    // getInstance builds a new one.
    CSNGColorMgr::destroyInstance();
    CSNGColorMgr* colors = CSNGColorMgr::getInstance();
    // The first five colours are as they were.
    const std::vector<std::vector<int>> first = {{255, 255, 255}, {240, 90, 90}, {90, 150, 240}, {250, 210, 80}, {120, 200, 110}};
    for (int i = 1; i <= 5; ++i) {
        engine::Color3B c = colors->getColor_at_ColorIndex(i);
        // Colour indexes start at 1 and the vector at 0, hence the i - 1.
        EXPECT_EQ(std::vector<int>({c.r, c.g, c.b}), first[static_cast<std::size_t>(i - 1)]) << i;
    }
    std::map<std::vector<int>, int> seen;
    for (int dye : {3, 11, 12, 15, 16, 17, 18, 19, 21, 33, 73, 96, 106, 108, 111}) {
        engine::Color3B c = colors->getColor_at_ColorIndex(dye);
        std::vector<int> rgb{c.r, c.g, c.b};
        EXPECT_GT(c.r + c.g + c.b, 60) << dye;  // a colour the table lacks reads as black
        // emplace leaves an existing entry alone, so on a duplicate colour at->second is the
        // earlier dye, and the message can name both.
        auto [at, fresh] = seen.emplace(rgb, dye);
        EXPECT_TRUE(fresh) << dye << " looks like " << at->second;
    }
    // The table holds the palette's 120 colours; the next index is black.
    EXPECT_GT(colors->getColor_at_ColorIndex(120).r + colors->getColor_at_ColorIndex(120).g +
                  colors->getColor_at_ColorIndex(120).b,
              0);
    engine::Color3B beyond = colors->getColor_at_ColorIndex(121);
    EXPECT_EQ(beyond.r + beyond.g + beyond.b, 0);
    CSNGColorMgr::destroyInstance();
}

TEST_F(PetTables, DefaultNamesAreDrawnFromTheNameList)
{
    // Before a name list is read there is nothing to draw from, and the result is an empty string.
    EXPECT_EQ(pets.getPetInitName(), "");
    // The shipped name list takes its names from the text table, so these three texts decide what
    // is drawn below.
    writeEnglish("70101,Coco\n70102,Momo\n70103,Toto\n");
    ASSERT_TRUE(pets.ReadPetInitName(kNameFile));
    ASSERT_EQ(pets.getPetInitNameList().size(), 3u);
    EXPECT_EQ(pets.getPetInitNameList()[1]->getInitName(), "Momo");
    std::set<std::string> seen;
    // The draw is random, so the test asks only for more than one name and for none outside the
    // list. With three equally likely names, 40 equal draws have a chance of about 1 in 3^39.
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
        // The two ends of the grade range differ: 0 and -3 give the value of grade 1, while 14 is
        // not cut back to 13 but gives 0, as does the unknown type 3.
        int type, grade, expected;
    } cases[] = {
        {0, 1, 10}, {1, 1, 2}, {2, 1, 50}, // grade 1: exp 300 is below the 700 of level row 4
        {1, 0, 2},  {1, -3, 2},            // grades below 1 count as 1
        {1, 3, 3},  {2, 3, 90},
        {0, 13, 70}, {2, 13, 250}, // the thirteenth grade is the last row
        {0, 14, 0},  {3, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pets.getPetSalonData_Grade(c.type, c.grade), c.expected) << c.type << "/" << c.grade;
}

TEST_F(PetTables, RarityGradesMapToTheirTexts)
{
    // The pairs test the edges of each band: grades 1 to 5 share text 52, 6 to 8 text 472 and 9 to
    // 11 text 53, while 0 and 12 have their own. Outside 0 to 12 the id is 0.
    std::vector<std::pair<int, int>> cases = {{0, 466}, {1, 52},   {5, 52}, {6, 472}, {8, 472}, {9, 53},
                                              {11, 53}, {12, 478}, {13, 0}, {-1, 0}};
    for (auto [grade, id] : cases)
        EXPECT_EQ(PetData::getRareTextId(grade), id) << grade;
    writeEnglish("472,Rare\n");
    // Grade 7 lies in the band of text 472, written just above. Grade 13 has no text id and so
    // gives an empty string.
    EXPECT_EQ(PetData::getRareText_Normal(7), "Rare");
    EXPECT_EQ(PetData::getRareText_Normal(13), "");
}

TEST_F(PetTables, DamagedFilesFailTheirReader)
{
    using tabletest::Damage;
    // Each entry ties a file to the damages it is tried with, the call that reads it and a check
    // for stored records. That check shows that a failed read leaves no records behind.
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
            // A new table for each damage keeps the records of one read from affecting the check
            // of the next.
            CZQPetData damaged;
            EXPECT_FALSE(r.read(damaged)) << r.file << ", " << tabletest::damageName(damage);
            EXPECT_FALSE(r.hasRecords(damaged)) << r.file << ", " << tabletest::damageName(damage);
        }
        // Removing the damaged copy uncovers the shipped file again. Reading that one must
        // succeed, or a reader that rejects everything would pass the checks above.
        removeResource(r.file);
        CZQPetData shipped;
        EXPECT_TRUE(r.read(shipped)) << r.file;
        EXPECT_TRUE(r.hasRecords(shipped)) << r.file;
    }
}

} // namespace
