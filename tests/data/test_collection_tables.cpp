// The collection reward, quest alarm and unlock list tables: their sample files, the element
// rules of each, and files that are missing or damaged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQCollectionData.h"
#include "data/CZQQuestAlramData.h"
#include "data/CZQUnlockListData.h"
#include "support/EngineFixture.h"
#include "TableFixture.h"

namespace {

// Checks three table readers, each against its sample file and against small documents written in
// its place. A table is filled by Create and then asked through its getters, so each test builds
// its own and loads it before looking anything up. The last test puts all three through the same
// set of broken files.
constexpr const char* kCollectionFile = "Data/CollectionRewardData.xml";
constexpr const char* kQuestFile = "Data/QuestAlram.xml";
constexpr const char* kUnlockFile = "Data/UnlockItem_ShowList.xml";

using CollectionTables = tabletest::TableTest;

// sub-species, gold, cash, exp, then the object reward: type, frame, index, count, subtype, icon.
std::vector<int> fields(const CollectionData& r)
{
    // Flattening a record into ten integers lets one comparison cover the whole of it.
    return {r.getSubSpecies(), r.getRewardGold(), r.getRewardCash(), r.getRewardExp(), r.getnType(), r.getFrame(),
            r.getIndex(), r.getCount(), r.getSubType(), r.getIconVisible()};
}

TEST_F(CollectionTables, RewardsKeepFileOrderAndTheLastObjectChild)
{
    CZQCollectionData table;
    ASSERT_TRUE(table.Create(kCollectionFile));
    const auto& base = table.getBaseRewards();
    ASSERT_EQ(base.size(), 3u);
    EXPECT_EQ(fields(*base[0]), std::vector<int>({1, 500, 0, 50, 1, 0, 1, 1, 1, 1}));
    // Two object children: the second one stays, icon flag included.
    EXPECT_EQ(fields(*base[1]), std::vector<int>({2, 800, 2, 80, 2, 0, 2, 1, 22, 0}));
    EXPECT_EQ(fields(*base[2]), std::vector<int>({12, 2000, 10, 200, 0, 0, 0, 0, 0, 0}));
    const auto& plus = table.getPlusRewards();
    ASSERT_EQ(plus.size(), 2u);
    EXPECT_EQ(fields(*plus[0]), std::vector<int>({1, 1000, 5, 100, 71, 0, 1, 1, 1, 0}));
    EXPECT_EQ(fields(*plus[1]), std::vector<int>({2, 1600, 8, 160, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CollectionTables, PlusRewardsIgnoreTheIconFlagAndADocumentWithoutRootIsEmpty)
{
    // The written document takes the place of the sample under the same path.
    writeTable(kCollectionFile, R"(<Data><PlusRewardData SubSpecies="4"><RewardObjectInfo Type="3" iconvisible="1"/>)"
                                R"(</PlusRewardData></Data>)");
    CZQCollectionData plus;
    ASSERT_TRUE(plus.Create(kCollectionFile));
    ASSERT_EQ(plus.getPlusRewards().size(), 1u);
    EXPECT_EQ(plus.getPlusRewards()[0]->getnType(), 3);
    // Type 3 came through from the same element, so the 0 means that the flag was passed over, not
    // that the object was skipped.
    EXPECT_EQ(plus.getPlusRewards()[0]->getIconVisible(), 0);

    writeTable(kCollectionFile, R"(<Rewards><RewardData SubSpecies="4"/></Rewards>)");
    CZQCollectionData rootless;
    // A root not named Data yields no rewards, but the file itself is readable, so Create still
    // returns true. True therefore does not promise that there are records.
    EXPECT_TRUE(rootless.Create(kCollectionFile));
    EXPECT_TRUE(rootless.getBaseRewards().empty());
}

TEST_F(CollectionTables, QuestsHoldTheirSubQuestsInOrder)
{
    CZQQuestAlramData table;
    ASSERT_TRUE(table.Create(kQuestFile));
    // Quests are found by Index and not by place: three are held, yet 5 is found and 3 is not.
    EXPECT_EQ(table.getQuestCount(), 3);
    QuestAlramData* first = table.getQuestAlramData(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getSubQuests().size(), 2u);
    EXPECT_EQ(first->getSubQuests()[1].getIndex(), 2);
    EXPECT_EQ(first->getSubQuests()[1].getName(), "Serve a guest");
    EXPECT_EQ(first->getSubQuests()[1].getDurationTime(), 300);
    QuestAlramData* fifth = table.getQuestAlramData(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->getSubQuests()[0].getName(), "");         // no name attribute
    EXPECT_EQ(fifth->getSubQuests()[0].getDurationTime(), 90); // truncated
    EXPECT_EQ(table.getQuestAlramData(3), nullptr);
}

TEST_F(CollectionTables, QuestsStartAtTheFirstQuestElementAndLaterDuplicatesWin)
{
    // Reading begins at the first QuestInfor, so Intro is dropped. From there on the element name
    // no longer matters, and Note is kept as quest 3.
    writeTable(kQuestFile, R"(<Data><Intro Index="9"/>)"
                           R"(<QuestInfor Index="1"><SubQuestList SubQuestIndex="1" DurationTime="5"/></QuestInfor>)"
                           R"(<Note Index="3"/>)"
                           R"(<QuestInfor Index="1"><SubQuestList SubQuestIndex="7" DurationTime="6"/></QuestInfor>)"
                           R"(</Data>)");
    CZQQuestAlramData table;
    ASSERT_TRUE(table.Create(kQuestFile));
    EXPECT_EQ(table.getQuestAlramData(9), nullptr);
    EXPECT_NE(table.getQuestAlramData(3), nullptr);
    ASSERT_NE(table.getQuestAlramData(1), nullptr);
    // The later quest replaces the earlier one and is not merged with it; merging would leave two
    // sub-quests, 1 and 7.
    ASSERT_EQ(table.getQuestAlramData(1)->getSubQuests().size(), 1u);
    EXPECT_EQ(table.getQuestAlramData(1)->getSubQuests()[0].getIndex(), 7);
}

TEST_F(CollectionTables, UnlockListsSplitTheirSubList)
{
    CZQUnlockListData table;
    ASSERT_TRUE(table.Create(kUnlockFile));
    EXPECT_EQ(table.getListCount(), 3);
    struct Case {
        unsigned short index;
        int type;
        std::vector<int> subList;
    } cases[] = {
        {1, 1, {3, 5, 12}},
        {2, 2, {1, 2, 9}},
        {3, 1, {}},
    };
    for (const auto& c : cases) {
        UnlockListData* list = table.getUnLockListData(c.index);
        ASSERT_NE(list, nullptr) << c.index;
        EXPECT_EQ(list->getType(), c.type) << c.index;
        EXPECT_EQ(list->getSubList(), c.subList) << c.index;
    }
    // 0 and 4 lie just outside the indices 1 to 3. An unknown index gives null, whereas list 3
    // gives a record whose vector is empty.
    EXPECT_EQ(table.getUnLockListData(0), nullptr);
    EXPECT_EQ(table.getUnLockListData(4), nullptr);
}

TEST_F(CollectionTables, AnUnlockListWithoutSubListIsLoggedAndKeptEmpty)
{
    writeTable(kUnlockFile, R"(<ListData><List Index="2" Type="1"/><List Index="2" Type="2" SubList="4,,8"/>)"
                            R"(<List Index="300" Type="258" SubList="7"/></ListData>)");
    // The capture has to exist before Create, since the message is logged during the load.
    testsupport::LogCapture log;
    CZQUnlockListData table;
    ASSERT_TRUE(table.Create(kUnlockFile));
    EXPECT_TRUE(log.contains("Null"));
    ASSERT_NE(table.getUnLockListData(2), nullptr);
    EXPECT_EQ(table.getUnLockListData(2)->getType(), 2); // the later duplicate
    // The empty part of "4,,8" is passed over; read as a number it would give 4, 0, 8.
    EXPECT_EQ(table.getUnLockListData(2)->getSubList(), std::vector<int>({4, 8}));
    ASSERT_NE(table.getUnLockListData(300), nullptr);
    // The type keeps 258 - 256 = 2, while the index 300 stays whole: cut to eight bits it would be
    // 44.
    EXPECT_EQ(table.getUnLockListData(300)->getType(), 2); // 8-bit type
}

TEST_F(CollectionTables, UnreadableFilesFailTheirTable)
{
    using tabletest::Damage;
    // Each entry hides its table's type and its way of counting records behind one signature, so
    // the loop below can treat the three alike.
    struct Reader {
        const char* file;
        // Loads a fresh table; true when it loaded and holds records.
        std::function<std::pair<bool, bool>()> load;
    } readers[] = {
        {kCollectionFile,
         [] {
             CZQCollectionData t;
             // Create needs a statement of its own: the order in which function arguments are
             // evaluated is not fixed, so inside make_pair the records could be checked before the
             // load.
             bool ok = t.Create(kCollectionFile);
             return std::make_pair(ok, !t.getBaseRewards().empty());
         }},
        {kQuestFile,
         [] {
             CZQQuestAlramData t;
             bool ok = t.Create(kQuestFile);
             return std::make_pair(ok, t.getQuestCount() > 0);
         }},
        {kUnlockFile,
         [] {
             CZQUnlockListData t;
             bool ok = t.Create(kUnlockFile);
             return std::make_pair(ok, t.getListCount() > 0);
         }},
    };
    for (const auto& r : readers) {
        for (Damage damage : {Damage::Garbage, Damage::CutShort, Damage::CutBlocks, Damage::WrongKey}) {
            writeDamaged(r.file, damage);
            // A failed load has to return false and also leave no records from whatever was read
            // before the damage showed.
            EXPECT_EQ(r.load(), std::make_pair(false, false)) << r.file << ", " << tabletest::damageName(damage);
        }
        removeResource(r.file);
        // With the damaged copy removed the same path loads again, so the failures above come from
        // the damage and not from the loader or its path.
        EXPECT_EQ(r.load(), std::make_pair(true, true)) << r.file;
        writeResource(r.file, "");
        // An empty file is a failure, unlike a readable document with a foreign root.
        EXPECT_EQ(r.load(), std::make_pair(false, false)) << r.file << ", empty";
    }
}

} // namespace
