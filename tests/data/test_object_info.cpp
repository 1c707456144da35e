// The object categories: the index file and its category files, lookups by (type, subtype), and
// index or category files that are missing, duplicated, misplaced or damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CZQObjectInfo.h"
#include "support/EngineFixture.h"
#include "TableFixture.h"

namespace {

// Tests that write their own table here replace the sample index, so the same Create call then
// reads the test's data instead.
constexpr const char* kIndexFile = "Data/Object.xml";

class ObjectInfo : public tabletest::TableTest {
protected:
    // The index and the category files share one shape, Object_Info elements under an Object root,
    // so this one wrapper serves both.
    static std::string index(const std::string& elements) { return "<Object>" + elements + "</Object>"; }
};

TEST_F(ObjectInfo, SampleCategoriesResolveSpriteFilesAndFootprints)
{
    CZQObjectInfo info;
    ASSERT_TRUE(info.Create(kIndexFile));

    struct Case {
        int type, subtype;
        const char* file;
        float sx, sy;
        const char* name;
        int entryType; // the Index of the category element
    } cases[] = {
        {10, 1, "obj_table.spr", 2, 2, "Table", 10},
        {11, 1, "obj_chair_front.spr", 1, 1, "Chair", 11},
        {2, 22, "toy_mouse.spr", 1, 1, "", 2},
        {2, 23, "toy_tower.spr", 2, 3, "Cat tower", 2},
        {4, 1, "obj_counter.spr", 2, 1, "Counter", 4},
        {5, 1, "machine_fridge.spr", 2, 2, "Fridge", 5},
        {8, 1, "machine_oven.spr", 2, 3, "Oven", 8},
        {29, 1, "machine_bakery.spr", 2, 2, "Bakery machine", 29},
        {9, 1, "goods_material.spr", 1, 1, "Materials", 9},
        {9, 4, "goods_product.spr", 1, 1, "Baked goods", 9},
        {12, 2, "wall_stripe.spr", 1, 2, "Striped wall", 12},
        {13, 1, "floor_wood.spr", 2, 2, "Wooden floor", 13},
        {14, 1, "door_wood.spr", 1, 2, "Wooden door", 14},
    };
    // In the sample data the lookup type and entryType agree in every row, so this loop cannot
    // tell the two apart. LaterElementsReplaceEarlierOnesOfTheSameKey does, with Type 4 and Index
    // 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(info.getFilename(c.type, c.subtype), c.file);
        ObjCategory* entry = info.getObjInfo(c.type, c.subtype);
        // A null entry ends the whole test here, since the lines below dereference it.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getTileSize(), engine::Size(c.sx, c.sy));
        EXPECT_EQ(entry->getName(), c.name);
        EXPECT_EQ(entry->getIndex(), c.subtype);
        EXPECT_EQ(entry->getType(), c.entryType);
    }
    // A kitchen machine of type 5 to 8 hands its running order over through entry 9/1 to 9/4; the
    // order is built with the entry's type, which must be the order type 9.
    for (int kind = 1; kind <= 4; ++kind) {
        ObjCategory* order = info.getObjInfo(9, kind);
        ASSERT_NE(order, nullptr) << kind;
        EXPECT_EQ(order->getType(), 9) << kind;
        EXPECT_FALSE(order->getFileName().empty()) << kind;
    }
}

TEST_F(ObjectInfo, UnknownTypesSubtypesAndDroppedElementsAreNotFound)
{
    CZQObjectInfo info;
    ASSERT_TRUE(info.Create(kIndexFile));
    struct Case {
        const char* what;
        int type, subtype;
    } cases[] = {
        {"unknown type", 7, 1},
        {"unknown subtype", 10, 9},
        {"entry without a sprite file", 29, 2},
        {"category with an empty file name", 10000, 1},
    };
    for (const auto& c : cases) {
        // An absent entry shows in two ways: an empty name from getFilename and a null pointer
        // from getObjInfo.
        EXPECT_EQ(info.getFilename(c.type, c.subtype), "") << c.what;
        EXPECT_EQ(info.getObjInfo(c.type, c.subtype), nullptr) << c.what;
    }
    // An empty file name in the index drops the category itself, while type 29 below stays
    // registered although its entry 2 was dropped.
    EXPECT_EQ(info.getCategory(10000), nullptr);
    ASSERT_NE(info.getCategory(29), nullptr);
    // For a category getFileName gives the path of its category file; for an entry it gives a
    // sprite file.
    EXPECT_EQ(info.getCategory(29)->getFileName(), "Data/Object_Machine.xml");
}

TEST_F(ObjectInfo, LaterElementsReplaceEarlierOnesOfTheSameKey)
{
    // Categories are keyed by Type, not Index: both elements carry Type 4, so the second replaces
    // the first along with its entries.
    writeTable(kIndexFile, index(R"(<Object_Info Index="1" Type="4" ObJectFile="Data/cat_a.xml"/>)"
                                 R"(<Object_Info Index="2" Type="4" ObJectFile="Data/cat_b.xml"/>)"));
    writeTable("Data/cat_a.xml", index(R"(<Object_Info Index="1" ObJectFile="a.spr"/>)"));
    writeTable("Data/cat_b.xml", index(R"(<Object_Info Index="3" ObJectFile="b3.spr"/>)"
                                       R"(<Object_Info Index="3" ObJectFile="b3_later.spr" sx="4"/>)"));
    CZQObjectInfo info;
    ASSERT_TRUE(info.Create(kIndexFile));
    EXPECT_EQ(info.getObjInfo(4, 1), nullptr); // the first category is gone
    EXPECT_EQ(info.getFilename(4, 3), "b3_later.spr");
    // The lookup goes by Type 4, but the entry reports 2, the Index of the category element that
    // won.
    EXPECT_EQ(info.getObjInfo(4, 3)->getType(), 2);
    // The width 4 comes from the later duplicate; sy is not given and reads 0, not 1.
    EXPECT_EQ(info.getObjInfo(4, 3)->getTileSize(), engine::Size(4, 0));
    EXPECT_EQ(info.getCategory(4)->getEntries().size(), 1u);
}

TEST_F(ObjectInfo, AnEntrysSpritePartsAreItsPartsListWithoutEmptyNames)
{
    writeTable(kIndexFile, index(R"(<Object_Info Index="1" Type="4" ObJectFile="Data/cat_a.xml"/>)"));
    // Splitting at each ^ gives l.spr, an empty name, r.spr and another empty name; the two empty
    // ones must not reach the list.
    writeTable("Data/cat_a.xml", index(R"(<Object_Info Index="1" ObJectFile="a.spr" Parts="l.spr^^r.spr^"/>)"
                                       R"(<Object_Info Index="2" ObJectFile="b.spr"/>)"));
    CZQObjectInfo info;
    ASSERT_TRUE(info.Create(kIndexFile));
    ASSERT_NE(info.getObjInfo(4, 1), nullptr);
    ASSERT_NE(info.getObjInfo(4, 2), nullptr);
    EXPECT_EQ(info.getObjInfo(4, 1)->getSpriteParts(), (std::vector<std::string>{"l.spr", "r.spr"}));
    EXPECT_TRUE(info.getObjInfo(4, 2)->getSpriteParts().empty());
}

TEST_F(ObjectInfo, AnUnreadableCategoryFileLeavesOnlyThatCategoryEmpty)
{
    // Turns off the fallback to the sample files, so the files this test writes are the ones that
    // can be found.
    setSearchBuildTree(false);
    writeTable(kIndexFile, index(R"(<Object_Info Index="1" Type="1" ObJectFile="Data/missing.xml"/>)"
                                 R"(<Object_Info Index="2" Type="2" ObJectFile="Data/broken.xml"/>)"
                                 R"(<Object_Info Index="3" Type="3" ObJectFile="Data/good.xml"/>)"));
    // The text stops inside the first element's tag, so not even the entry it had begun may be
    // kept.
    writeTable("Data/broken.xml", "<Object><Object_Info Index=\"1\" ObJectFile=\"x.spr\"");
    writeTable("Data/good.xml", index(R"(<Object_Info Index="1" ObJectFile="good.spr"/>)"));
    CZQObjectInfo info;
    // The result of Create speaks for the index file alone; a category file that fails to load
    // does not turn it false.
    EXPECT_TRUE(info.Create(kIndexFile));
    ASSERT_NE(info.getCategory(1), nullptr);
    EXPECT_TRUE(info.getCategory(1)->getEntries().empty());
    ASSERT_NE(info.getCategory(2), nullptr);
    EXPECT_TRUE(info.getCategory(2)->getEntries().empty());
    EXPECT_EQ(info.getFilename(3, 1), "good.spr");
}

TEST_F(ObjectInfo, CategoryFilesOutsideTheDataFolderAreNotRead)
{
    // The third path leads back into Data and is refused all the same, so where a path ends up
    // does not decide it.
    writeTable(kIndexFile, index(R"(<Object_Info Index="1" Type="1" ObJectFile="../outside.xml"/>)"
                                 R"(<Object_Info Index="2" Type="2" ObJectFile="/etc/hostname"/>)"
                                 R"(<Object_Info Index="3" Type="3" ObJectFile="Data/../Data/Object_Table.xml"/>)"));
    // The capture has to exist before Create, which is when the message is logged.
    testsupport::LogCapture log;
    CZQObjectInfo info;
    EXPECT_TRUE(info.Create(kIndexFile));
    // A refused path registers no category at all, unlike a missing or broken file, which leaves
    // an empty one.
    EXPECT_EQ(info.getCategory(1), nullptr);
    EXPECT_EQ(info.getCategory(2), nullptr);
    EXPECT_EQ(info.getCategory(3), nullptr);
    EXPECT_TRUE(log.contains("is outside the data folder"));
}

TEST_F(ObjectInfo, AnIndexFileThatCannotBeReadFailsTheLoad)
{
    using tabletest::Damage;
    for (Damage damage : {Damage::Garbage, Damage::CutShort, Damage::CutBlocks, Damage::WrongKey}) {
        writeDamaged(kIndexFile, damage);
        CZQObjectInfo info;
        EXPECT_FALSE(info.Create(kIndexFile)) << tabletest::damageName(damage);
        // Lookups stay usable after a failed load and simply find nothing.
        EXPECT_EQ(info.getObjInfo(1, 1), nullptr) << tabletest::damageName(damage);
    }
    // Without this, removing the damaged index would bring the sample index back into reach and
    // the load would succeed.
    setSearchBuildTree(false);
    removeResource(kIndexFile);
    CZQObjectInfo missing;
    EXPECT_FALSE(missing.Create(kIndexFile));
    writeResource(kIndexFile, "");
    CZQObjectInfo empty;
    EXPECT_FALSE(empty.Create(kIndexFile));
}

TEST_F(ObjectInfo, TheFirstTableBuiltIsTheSharedOne)
{
    // This needs every earlier table to be gone: one still alive from another test would hold the
    // shared pointer and fail the check.
    ASSERT_EQ(CZQObjectInfo::_sm_SharedGameObjInfo, nullptr);
    {
        CZQObjectInfo first;
        CZQObjectInfo second;
        // Construction alone sets the pointer, as Create is not called, and a second table does
        // not take it over.
        EXPECT_EQ(CZQObjectInfo::_sm_SharedGameObjInfo, &first);
    }
    // Locals are destroyed in reverse order, second before first, so this checks the pointer once
    // both are gone.
    EXPECT_EQ(CZQObjectInfo::_sm_SharedGameObjInfo, nullptr);
}

} // namespace
