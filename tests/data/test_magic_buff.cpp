// The magic cafe buff list: when a buff runs, which buffs apply to an object, how the total of a
// target is formed, and the texts the object windows show.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/CZQMagicCafeBuffData.h"
#include "data/CZQObjectData.h"
#include "net/NetApi.h"
#include "shop/ShopApi.h"
#include "world/WorldApi.h"
#include "TableFixture.h"

namespace {

// From the sample object table: two magic gacha goods as sources, bread and cake as targets.
constexpr int kStar[3] = {71, 1, 0};
// Differs from kStar in the frame alone, so a lookup that ignored the frame would confuse the two
// sources.
constexpr int kMoon[3] = {71, 1, 1};
constexpr int kBread[3] = {9, 4, 0};
constexpr int kCake[3] = {9, 4, 1};
// The fixed server second of these tests. End times are written relative to it, so kNow + 60 is a
// buff with a minute left.
constexpr int kNow = 100000;

// The buff list is one shared object that outlives a test, so the fixture empties it at both ends.
// Server time, placed counts and bought counts come from its own members.
class MagicBuff : public tabletest::TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        buffs().fnMagicCafeBuffDataInit();
        netApi().CZQTimer.ServerTime.link([this] { return now; });
        // The links read the members at call time, so a test may change a count after SetUp. A
        // triple nobody entered reads as 0, because operator[] inserts a zero.
        worldApi().CSNGBaseMapMgr.getObjectCount.link([this](int t, int s, int f) { return placed[{t, s, f}]; });
        shopApi().CSNGNewMagicShopWnd.fnGetHistoyBuyCount.link([this](int t, int s, int f) { return bought[{t, s, f}]; });
    }
    void TearDown() override
    {
        buffs().fnMagicCafeBuffDataInit();
        TableTest::TearDown();
    }

    static CZQMagicCafeBuffData& buffs() { return *CZQMagicCafeBuffData::getShareGameMagicShopBuff(); }

    // Builds one record and hands its ownership to the list. The returned pointer serves to
    // compare identity and to pass the record back in; use it only while the list still holds the
    // record.
    tagMAGICCAFEOBJBUFF* add(const int (&source)[3], const int (&target)[3], int value, int endTime = kNow + 60,
                             int kind = MAGIC_CAFE_OBJ_BUFF_PERCENT)
    {
        auto buff = std::make_unique<tagMAGICCAFEOBJBUFF>();
        buff->nEndTime = endTime;
        buff->nType = source[0];
        buff->nSubType = source[1];
        buff->nFrame = source[2];
        buff->nBuffType = kind;
        buff->nTargetType = target[0];
        buff->nTargetSubType = target[1];
        buff->nTargetFrame = target[2];
        buff->nValue = value;
        // Taken before the move, which leaves buff null.
        tagMAGICCAFEOBJBUFF* raw = buff.get();
        buffs().CSV_ReadScriptInfo(std::move(buff));
        return raw;
    }

    // Sets the count and does not add to it, so placing 0 takes the objects away again.
    void place(const int (&item)[3], int count) { placed[{item[0], item[1], item[2]}] = count; }

    int total(const int (&target)[3], eMAGIC_CAFE_OBJ_BUFF kind = MAGIC_CAFE_OBJ_BUFF_PERCENT)
    {
        return buffs().fnGetTotalBuffValue(kind, target[0], target[1], target[2]);
    }

    unsigned now = kNow;
    std::map<std::tuple<int, int, int>, int> placed;
    std::map<std::tuple<int, int, int>, int> bought;
    // Stays empty until a test calls Create. Totals and target names depend on that read, though
    // the table is never passed to the buff list.
    CZQObjectData objects;
};

TEST_F(MagicBuff, AnEmptyListNeedsARefillAndFindsNothing)
{
    ASSERT_TRUE(objects.Create("Data/ObjectData.csv"));
    EXPECT_TRUE(buffs().fnMagicCafeBuffDateCheck());
    EXPECT_EQ(buffs().fnGetMagicCafeBuffData(71, 1, 0), nullptr);
    // Filled beforehand with three nulls to show that the query clears the caller's list even when
    // it finds nothing.
    CZQMagicCafeBuffData::BuffList list(3, nullptr);
    buffs().fnGetBuffObjInfo(9, 4, 0, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(total(kBread), 0);
}

// Running needs an end after now and a refill needs an end before now. At exactly 100000 neither
// holds: the buff no longer answers, yet the list does not ask for new data.
TEST_F(MagicBuff, ABuffRunsUntilItsEndSecond)
{
    struct Case {
        int endTime;
        bool running, needsRefill;
    } cases[] = {
        {kNow + 1, true, false},
        {kNow, false, false}, // ended, yet not before now
        {kNow - 1, false, true},
    };
    for (const auto& c : cases) {
        // Emptied each round, as one ended record left from an earlier case would turn the refill
        // check true.
        buffs().fnMagicCafeBuffDataInit();
        tagMAGICCAFEOBJBUFF* buff = add(kStar, kBread, 10, c.endTime);
        EXPECT_EQ(buffs().fnGetMagicCafeBuffData(71, 1, 0), c.running ? buff : nullptr) << c.endTime;
        EXPECT_EQ(buffs().fnMagicCafeBuffDateCheck(), c.needsRefill) << c.endTime;
    }
}

TEST_F(MagicBuff, TheFirstRunningBuffOfASourceAnswers)
{
    add(kStar, kBread, 10, kNow - 5);
    // This one answers although its target is the cake, since the lookup goes by source. The ended
    // record ahead of it is passed over and the later running one is not reached.
    tagMAGICCAFEOBJBUFF* running = add(kStar, kCake, 20);
    add(kStar, kBread, 30);
    EXPECT_EQ(buffs().fnGetMagicCafeBuffData(71, 1, 0), running);
    EXPECT_EQ(buffs().fnGetMagicCafeBuffData(71, 1, 1), nullptr);
    EXPECT_TRUE(buffs().fnMagicCafeBuffDateCheck()); // one record has ended
}

TEST_F(MagicBuff, ObjectInfoListsRunningBuffsOfBoughtSources)
{
    tagMAGICCAFEOBJBUFF* star = add(kStar, kBread, 10);
    add(kMoon, kBread, 20);               // never bought
    add(kStar, kBread, 30, kNow - 1);     // ended
    add(kStar, kCake, 40);                // other target
    tagMAGICCAFEOBJBUFF* again = add(kStar, kBread, 50);
    // The moon has no entry and so counts as never bought. Two purchases of the star do not list
    // its buffs twice.
    bought[{71, 1, 0}] = 2;
    CZQMagicCafeBuffData::BuffList list;
    buffs().fnGetBuffObjInfo(9, 4, 0, list);
    EXPECT_EQ(list, CZQMagicCafeBuffData::BuffList({star, again}));
}

// A total is the buff's value times the placed sources, held at 50: 2 x 20 = 40, while 3 x 20 = 60
// gives 50.
TEST_F(MagicBuff, TheLastRunningBuffOfATargetDecidesItsTotal)
{
    ASSERT_TRUE(objects.Create("Data/ObjectData.csv"));
    struct Case {
        const char* what;
        int stars, moons, expected;
    } cases[] = {
        {"two stars at 20", 2, 0, 40},
        {"three stars at 20 is capped", 3, 0, 50},
        {"nothing placed", 0, 0, 0},
    };
    add(kStar, kBread, 20);
    for (const auto& c : cases) {
        place(kStar, c.stars);
        place(kMoon, c.moons);
        EXPECT_EQ(total(kBread), c.expected) << c.what;
    }

    add(kMoon, kBread, 5); // a later buff replaces the total, it does not add to it
    place(kStar, 2);
    place(kMoon, 3);
    // Three moons at 5 make 15. Adding the stars' 40 would give 55, capped to 50, so 15 proves the
    // replacement.
    EXPECT_EQ(total(kBread), 15);
    add(kStar, kBread, 7, kNow);                                  // ended
    add(kStar, kBread, 9, kNow + 9, MAGIC_CAFE_OBJ_BUFF_NONE);    // other kind
    add({99, 9, 9}, kBread, 25);                                  // source not in the object table
    // The skipped records stand last in the list, so they must leave the earlier total alone and
    // not reset it to 0.
    EXPECT_EQ(total(kBread), 15);
    // Each kind is totalled by itself: two stars at 9.
    EXPECT_EQ(total(kBread, MAGIC_CAFE_OBJ_BUFF_NONE), 18);
    EXPECT_EQ(total(kCake), 0);
}

TEST_F(MagicBuff, WithoutTheObjectTableNoSourceCounts)
{
    add(kStar, kBread, 20);
    place(kStar, 2);
    // Two stars at 20 would make 40, but a source that cannot be found in the object table adds
    // nothing.
    EXPECT_EQ(total(kBread), 0);
}

TEST_F(MagicBuff, TextsNameThePercentageBuffOnly)
{
    // The target text joins the bread's name from row 50031 and the word from row 391 with a
    // space.
    writeEnglish("50031,Bread\n391,sales\n");
    ASSERT_TRUE(objects.Create("Data/ObjectData.csv"));
    tagMAGICCAFEOBJBUFF* percent = add(kStar, kBread, 5);
    tagMAGICCAFEOBJBUFF* other = add(kStar, kBread, 5, kNow + 60, MAGIC_CAFE_OBJ_BUFF_NONE);
    // A target without an object row yields an empty text, not the second word alone.
    tagMAGICCAFEOBJBUFF* unknownTarget = add(kStar, {99, 9, 9}, 5);
    EXPECT_EQ(buffs().fnGetBuffTargetText(percent), "Bread sales");
    EXPECT_EQ(buffs().fnGetBuffTargetText(other), "");
    EXPECT_EQ(buffs().fnGetBuffTargetText(unknownTarget), "");
    EXPECT_EQ(buffs().fnGetBuffTargetText(nullptr), "");
    EXPECT_EQ(buffs().fnGetBuffInfoTargetText(percent), "+5%");
    EXPECT_EQ(buffs().fnGetBuffInfoTargetText(other), "");
    EXPECT_EQ(buffs().fnGetBuffInfoTargetText(nullptr), "");
}

TEST_F(MagicBuff, InitEmptiesTheList)
{
    add(kStar, kBread, 5);
    add(kMoon, kCake, 5);
    EXPECT_EQ(buffs().getBuffCount(), 2u);
    // A null record is ignored and takes no place in the list, so the count stays 2.
    buffs().CSV_ReadScriptInfo(nullptr);
    EXPECT_EQ(buffs().getBuffCount(), 2u);
    buffs().fnMagicCafeBuffDataInit();
    EXPECT_EQ(buffs().getBuffCount(), 0u);
    EXPECT_EQ(buffs().fnGetMagicCafeBuffData(71, 1, 0), nullptr);
}

} // namespace
