/*
 * Checks how the inventory manager turns the server's OBI entries into object and pet records and
 * keeps them current over several answers. Item and pet data are loaded first, since an entry
 * whose type or kind they lack gives no record. A valid answer stands for the whole inventory, so
 * records it does not mention are dropped, while a refused or unreadable answer changes nothing.
 * Many tests therefore start from the small stock of `fill` and compare it with what the next call
 * leaves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ManagerFixture.h"
#include "engine/core/Node.h"
#include "player/CSNGInvenMgr.h"

namespace {

using playertest::Item;
using playertest::ManagerTest;

class InventoryTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The tests name an item by type, subtype and frame: 10, 1, 0 is the table, 10, 1, 1 the
        // round table, 9, 1, 0 flour and 9, 1, 1 sugar.
        useItems({{"Table", 10, 1, 1, 0, 1, 300, 1, 0, 0, 0, "table"},
                  {"-1", 10, 2, 1, 1, 1, 200, 1, 0, 0, 0, "round_table"},
                  {"Material", 9, 1, 1, 0, 2, 20, 1, 0, 0, 0, "flour"},
                  {"-1", 9, 2, 1, 1, 2, 30, 1, 0, 0, 0, "sugar"}});
        useSampleCategoriesAndPets();
        // This call replaces the inventory manager, so the pointer is fetched after it; one taken
        // earlier would refer to the old manager.
        user->ReadAllMgr();
        inven = user->getInvenMgr();
    }
    static std::string answer(const std::string& rows, const std::string& result = "1")
    {
        return "<RSLT Result=\"" + result + "\" timestamp=\"1\"><InvenMgr>" + rows + "</InvenMgr></RSLT>";
    }
    static std::string obj(int oid, int count, int t, int s, int f)
    {
        return "<OBI CL=\"0\" OID=\"" + std::to_string(oid) + "\" C=\"" + std::to_string(count) + "\" T=\"" +
               std::to_string(t) + "\" S=\"" + std::to_string(s) + "\" F=\"" + std::to_string(f) + "\" IIT=\"55\"/>";
    }
    // For a pet, T is the pet kind and there is no subtype or frame. The tests use CL 1 and CL 3,
    // and both are read as pets.
    static std::string pet(int cl, int oid, int count, int kind)
    {
        return "<OBI CL=\"" + std::to_string(cl) + "\" OID=\"" + std::to_string(oid) + "\" C=\"" +
               std::to_string(count) + "\" T=\"" + std::to_string(kind) + "\" IIT=\"66\"/>";
    }
    // The inventory keeps ownership, so the pointer is good only while the record is held; null
    // means that no object has this id.
    CSNGObjectInfo* objectWithId(uint32_t id) const
    {
        for (const InvenObject& o : inven->getObjectInven()) {
            if (o.info->getObjsId() == id)
                return o.info.get();
        }
        return nullptr;
    }
    InvenPet* petWithId(uint32_t id) const
    {
        for (InvenPet* p : inven->getPetInven()) {
            if (p->getPetInveId() == id)
                return p;
        }
        return nullptr;
    }
    // The first read: a table (2), a round table (1), flour (3) and a pet of kind 101.
    void fill()
    {
        // Called again, it merges into what is held: the counts return to these values and dropped
        // records are made anew.
        ASSERT_TRUE(inven->ReadServerScriptInfo(
            answer(obj(1, 2, 10, 1, 0) + obj(2, 1, 10, 1, 1) + obj(3, 3, 9, 1, 0) + pet(1, 10, 1, 101)).c_str()));
    }

    CSNGInvenMgr* inven = nullptr;
};

TEST_F(InventoryTest, PlayerObjectOwnsItsManagers)
{
    EXPECT_NE(user->getFriendMgr(), nullptr);
    CSNGInvenMgr* before = user->getInvenMgr();
    user->ReadAllMgr();
    EXPECT_NE(user->getInvenMgr(), nullptr);
    EXPECT_NE(user->getInvenMgr(), before);
    EXPECT_TRUE(user->getInvenMgr()->getObjectInven().empty());
}

// Indices count from 0 in answer order, so the third object has 2 and the next one would get 3.
// The file name obj_table.spr comes from the name "table" in the item row.
TEST_F(InventoryTest, FirstAnswerBuildsRecordsInAnswerOrder)
{
    fill();
    const auto& objects = inven->getObjectInven();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].info->getObjsId(), 1u);
    EXPECT_EQ(objects[0].info->getCount(), 2u);
    EXPECT_EQ(objects[0].info->getInInvenTime(), 55);
    EXPECT_EQ(objects[0].info->getFileName(), "obj_table.spr");
    EXPECT_EQ(objects[2].info->getIndex(), 2);
    EXPECT_EQ(inven->getObjectIndex(), 3);
    ASSERT_EQ(inven->getPetInven().size(), 1u);
    EXPECT_EQ(inven->getPetInven().at(0)->getPetKind(), 101);
    EXPECT_EQ(inven->getPetInven().at(0)->getPetCharacter(), 0);
    EXPECT_EQ(inven->getPetInven().at(0)->getInInvenTime(), 66);
}

// Records are matched by OID. The table's count goes from 2 to 4 and then to 7 within one answer,
// and the objects left are 1, 3 and 4.
TEST_F(InventoryTest, LaterAnswerMergesKeepsUpdatesAndDrops)
{
    fill();
    CSNGObjectInfo* table = objectWithId(1);
    ASSERT_NE(table, nullptr);
    // The table comes twice (the second count wins), the round table is gone, sugar is new, the pet
    // changes its count and a second pet arrives.
    ASSERT_TRUE(inven->ReadServerScriptInfo(answer(obj(1, 4, 10, 1, 0) + obj(3, 3, 9, 1, 0) + obj(1, 7, 10, 1, 0) +
                                                   obj(4, 1, 9, 1, 1) + pet(1, 10, 2, 101) + pet(3, 11, 1, 102))
                                                .c_str()));
    EXPECT_EQ(objectWithId(1), table) << "a held object keeps its record";
    EXPECT_EQ(table->getCount(), 7u);
    EXPECT_EQ(objectWithId(2), nullptr);
    ASSERT_NE(objectWithId(4), nullptr);
    EXPECT_EQ(inven->getObjectInven().size(), 3u);
    ASSERT_EQ(inven->getPetInven().size(), 2u);
    ASSERT_NE(petWithId(10), nullptr);
    EXPECT_EQ(petWithId(10)->getPetCount(), 2u);
    ASSERT_NE(petWithId(11), nullptr);
    EXPECT_EQ(petWithId(11)->getPetCharacter(), 1);
}

// The first 40 characters end inside the InvenMgr start tag, just before its closing bracket, so
// the text cannot be parsed. Counts are checked as well as sizes, because a partly applied answer
// could keep the sizes and still change a record.
TEST_F(InventoryTest, RefusedOrBrokenAnswerLeavesEverythingAsItWas)
{
    fill();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"result -1", answer("", "-1")},
        {"not xml", "Fatal error: Call to a member function on null"},
        {"cut short", answer(obj(1, 9, 10, 1, 0)).substr(0, 40)},
        {"other root", "<ERR Result=\"1\"><InvenMgr/></ERR>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(inven->ReadServerScriptInfo(c.text.c_str())) << c.name;
        ASSERT_EQ(inven->getObjectInven().size(), 3u) << c.name;
        EXPECT_EQ(objectWithId(1)->getCount(), 2u) << c.name;
        EXPECT_EQ(inven->getPetInven().at(0)->getPetCount(), 1u) << c.name;
    }
    EXPECT_FALSE(inven->ReadServerScriptInfo(nullptr));
    EXPECT_EQ(inven->getObjectInven().size(), 3u);
}

TEST_F(InventoryTest, AnswerWithoutItsListEmptiesTheInventory)
{
    fill();
    for (const char* text : {"<RSLT Result=\"1\"/>", "<RSLT Result=\"1\"><InvenMgr/></RSLT>",
                             "<RSLT Result=\"1\"><InvenMgr>text</InvenMgr></RSLT>"}) {
        // Filled again for each text, since the one before has emptied the inventory.
        fill();
        ASSERT_TRUE(inven->ReadServerScriptInfo(text)) << text;
        EXPECT_TRUE(inven->getObjectInven().empty()) << text;
        EXPECT_EQ(inven->getPetInven().size(), 0u) << text;
    }
}

// The read succeeds although no entry becomes a record. Type 23 only feeds counters: the count 6
// with subtype 1 goes to quality and 2 with subtype 2 to unique. The village report lists type,
// subtype, frame and count, hence 79,3,0,4.
TEST_F(InventoryTest, EntriesThatAreNoObjectsAreSkipped)
{
    ASSERT_TRUE(inven->ReadServerScriptInfo(
        answer(obj(20, 5, 0, 1, 0)            // no type
               + obj(21, 6, 23, 1, 0)         // breed quality buff
               + obj(22, 2, 23, 2, 0)         // breed unique buff
               + obj(23, 9, 24, 1, 0)         // buff items of another kind
               + obj(24, 4, 79, 3, 0)         // village item: reported, then no category
               + obj(25, 1, 10, 1, 2)         // category known, no object-data row
               + obj(26, 1, 3, 1, 0)          // no category
               + "<OBI CL=\"2\" OID=\"27\" C=\"1\" T=\"10\" S=\"1\" F=\"0\"/>" // unknown entry kind
               + pet(1, 28, 1, 999)           // unknown pet kind
               + "<OBI CL=\"0\" OID=\"abc\" C=\"x\" T=\"10\" S=\"1\" F=\"0\"/>") // unreadable numbers
            .c_str()));
    EXPECT_TRUE(inven->getObjectInven().empty());
    EXPECT_EQ(inven->getPetInven().size(), 0u);
    EXPECT_EQ(inven->getBreedQualityBuff(), 6);
    EXPECT_EQ(inven->getBreedUniqueBuff(), 2);
    EXPECT_TRUE(called("village 117 79,3,0,4"));
    EXPECT_TRUE(boxShown("error", "Kind=999 \nPetData.xml NoData.  "));
}

// Ids and counts stop at 0 and 4294967295, times at the ends of int, and nan reads as 0. Of the
// five entries only the first two pass, so an id of 0 is accepted while a count of 0 is not.
TEST_F(InventoryTest, NumbersPastTheirRangeSaturate)
{
    ASSERT_TRUE(inven->ReadServerScriptInfo(
        answer(R"(<OBI CL="0" OID="1e30" C="inf" T="10" S="1" F="0" IIT="-5e300"/>)"  // the table, at the range's ends
               R"(<OBI CL="0" OID="-inf" C="2" T="10" S="1" F="1" IIT="1e400"/>)"     // the round table, id 0
               R"(<OBI CL="0" OID="9" C="nan" T="10" S="1" F="1"/>)"                  // a count of 0 is no object
               R"(<OBI CL="1e30" OID="5" C="1" T="10" S="1" F="0"/>)"                  // no entry kind of that number
               R"(<OBI CL="0" OID="6" C="1" T="-inf" S="1" F="0"/>)")                  // no category
            .c_str()));
    const auto& objects = inven->getObjectInven();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].info->getObjsId(), 4294967295u);
    EXPECT_EQ(objects[0].info->getCount(), 4294967295u);
    EXPECT_EQ(objects[0].info->getInInvenTime(), INT_MIN);
    EXPECT_EQ(objects[1].info->getObjsId(), 0u);
    EXPECT_EQ(objects[1].info->getCount(), 2u);
    EXPECT_EQ(objects[1].info->getInInvenTime(), INT_MAX);
}

// The counter belongs to a single answer: the 6 from the first is gone after the second, which has
// no buff entry.
TEST_F(InventoryTest, BuffCountersStartAgainWithEveryAnswer)
{
    ASSERT_TRUE(inven->ReadServerScriptInfo(answer(obj(21, 6, 23, 1, 0)).c_str()));
    ASSERT_TRUE(inven->ReadServerScriptInfo(answer(obj(1, 1, 10, 1, 0)).c_str()));
    EXPECT_EQ(inven->getBreedQualityBuff(), 0);
}

TEST_F(InventoryTest, ActorsComeFromTheInteriorObjects)
{
    int built = 0;
    cafeApi().CSNGCatInnerObj.CreateInnerObj.link([&](CSNGObjectInfo* info) -> engine::Ref* {
        ++built;
        // The round table's sprite cannot be built: the object is dropped.
        if (info->getObjSpriteFrame() == 1)
            return nullptr;
        return new engine::Node();
    });
    fill();
    EXPECT_EQ(built, 3);
    ASSERT_EQ(inven->getObjectInven().size(), 2u);
    engine::Ref* actor = inven->getObjectInven()[0].actor.get();
    ASSERT_NE(actor, nullptr);
    // A count of 1 means that the inventory took over the reference made by new and added none of
    // its own.
    EXPECT_EQ(actor->referenceCount(), 1u);
    // Table and flour are still held with their actors and need no build. The round table was
    // dropped, so it counts as new and causes the fourth call.
    fill();
    EXPECT_EQ(built, 4) << "only the round table is tried again";
    EXPECT_EQ(inven->getObjectInven()[0].actor.get(), actor);
}

TEST_F(InventoryTest, SearchesByIdentity)
{
    fill();
    EXPECT_EQ(inven->fnGetSearchObjectCount(9, 1, 0), 3);
    EXPECT_EQ(inven->fnGetSearchObjectCount(9, 1, 1), 0);
    EXPECT_EQ(inven->fnGetSearchObjectDBIndex(10, 1, 1), 2u);
    EXPECT_EQ(inven->fnGetSearchObjectDBIndex(10, 1, 2), 0u);
    // The last argument is a change, not a new count: 3 - 1 = 2. In the later call without an
    // exact match the result is the sum for type 10, 2 + 1 = 3.
    EXPECT_EQ(inven->fnSetSearchObjectCount(9, 1, 0, -1), 2);
    EXPECT_EQ(inven->fnGetSearchObjectCount(9, 1, 0), 2);
    // No exact match: the type's total, unchanged.
    EXPECT_EQ(inven->fnSetSearchObjectCount(10, 9, 9, -1), 3);
    EXPECT_EQ(objectWithId(1)->getCount(), 2u);
    // Any subtype and frame of the type finds its first object.
    EXPECT_EQ(inven->fnSetSearchObjectData(10, 2, 0), item(10, 1, 0));
    EXPECT_EQ(inven->fnSetSearchObjectData(5, 1, 0), nullptr);
}

// Kinds 3, 4 and -1 leave the record alone. Kind 2 takes out the whole record even though its
// count is 2, and a null object is ignored.
TEST_F(InventoryTest, RemoveObjectOnlyForTheTakingOutKinds)
{
    fill();
    for (int kind : {3, 4, -1}) {
        inven->RemoveObject(objectWithId(1), kind);
        EXPECT_NE(objectWithId(1), nullptr) << kind;
    }
    inven->RemoveObject(objectWithId(1), 2);
    EXPECT_EQ(objectWithId(1), nullptr);
    inven->RemoveObject(nullptr, 0);
    EXPECT_EQ(inven->getObjectInven().size(), 2u);
}

} // namespace
