// The avatar costume table: pieces by (part, look), the shop count and shop order of a part, the
// field widths, and files that are missing or damaged.
#include <gtest/gtest.h>

#include <vector>

#include "data/CZQAvataCosData.h"
#include "TableFixture.h"

namespace {

// Checks the costume table through its three ways in: a piece by part and look, the number of
// pieces a part shows in the shop, and the shop piece at a given position. The shop look-ups leave
// out hidden pieces and go by sort index, while the look-up by part and look finds hidden ones
// too. Nothing is found until Create has read a file, either the sample or a small CSV written in
// its place.
constexpr const char* kCostumeFile = "Data/AvataDress.csv";
using tabletest::crlf;

class CostumeTable : public tabletest::TableTest {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an unread table. It
    // exists before the test body runs, ahead of any table made there.
    CZQAvataCosData table;
};

TEST_F(CostumeTable, PiecesAreFoundByPartAndLookInFileOrder)
{
    ASSERT_TRUE(table.Create(kCostumeFile));
    AvataCosData* piece = table.getAvataCosData(1, 2);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(std::vector<int>({piece->getItemReqLv(), piece->getItemSkillValue(), piece->getItemStaminaValue(),
                                piece->getItemUpgradeSkill(), piece->getItemUpgradeStamina(), piece->getItemPrice(),
                                piece->getItemNameIndex(), piece->getItemExplainIndex(), piece->getSex(),
                                piece->getSortIndex()}),
              std::vector<int>({3, 8, 6, 1, 1, 1200, 60002, 60102, 0, 10}));
    EXPECT_FALSE(piece->getIsCash());
    EXPECT_TRUE(table.getAvataCosData(1, 3)->getIsCash());
    // Two rows share part 2, look 1: the earlier one answers.
    EXPECT_EQ(table.getAvataCosData(2, 1)->getItemPrice(), 400);
    // Hidden from the shop, still a piece.
    ASSERT_NE(table.getAvataCosData(1, 4), nullptr);
    EXPECT_FALSE(table.getAvataCosData(1, 4)->getIsShopVisible());
    EXPECT_EQ(table.getAvataCosData(9, 9), nullptr);
    EXPECT_EQ(table.getAvataCosData(-1, 1), nullptr);
}

TEST_F(CostumeTable, TheShopListsVisiblePiecesOfAPartBySortIndex)
{
    ASSERT_TRUE(table.Create(kCostumeFile));
    EXPECT_EQ(table.getCount_AvataCos_At_Parts(1), 3);
    EXPECT_EQ(table.getCount_AvataCos_At_Parts(2), 2);
    EXPECT_EQ(table.getCount_AvataCos_At_Parts(7), 0);

    // Part 1 in file order has sort indices 30, 10, 20 (and a hidden 5).
    std::vector<int> looks;
    // n is a place in the sorted order, not a row. The indices 30, 10, 20 belong to looks 1, 2, 3,
    // so going through 10, 20, 30 gives looks 2, 3, 1.
    for (int n = 0; n < table.getCount_AvataCos_At_Parts(1); ++n) {
        AvataCosData* piece = table.getAvataCosData_At_CosCount(1, n);
        ASSERT_NE(piece, nullptr) << n;
        looks.push_back(piece->getItemLooks());
    }
    EXPECT_EQ(looks, std::vector<int>({2, 3, 1}));
    // 3 equals the count, so it is the first place past the end.
    EXPECT_EQ(table.getAvataCosData_At_CosCount(1, 3), nullptr);
    EXPECT_EQ(table.getAvataCosData_At_CosCount(1, -1), nullptr);
    EXPECT_EQ(table.getAvataCosData_At_CosCount(7, 0), nullptr);
}

TEST_F(CostumeTable, PiecesSharingASortIndexBothResolveToTheEarlierOne)
{
    writeTable(kCostumeFile, crlf("Parts,Looks,IsShopVisible,SortIndex\n4,1,1,20\n4,2,1,10\n4,3,1,10\n"));
    ASSERT_TRUE(table.Create(kCostumeFile));
    EXPECT_EQ(table.getAvataCosData_At_CosCount(4, 0)->getItemLooks(), 2);
    // The sorted indices are 10, 10, 20. Place 1 gives index 10 again, and the first row with that
    // index is look 2, so look 3 is counted but not reached by place.
    EXPECT_EQ(table.getAvataCosData_At_CosCount(4, 1)->getItemLooks(), 2);
    EXPECT_EQ(table.getAvataCosData_At_CosCount(4, 2)->getItemLooks(), 1);
}

TEST_F(CostumeTable, CellsAreCutToTheirFieldWidths)
{
    writeTable(kCostumeFile, crlf("Parts,Looks,ReqLv,Skill,Price,IsCash,Sex\n65537,3,300,-4,-250,0.5,2\n"));
    ASSERT_TRUE(table.Create(kCostumeFile));
    AvataCosData* piece = table.getAvataCosData(1, 3); // part 65537 keeps its low 16 bits
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getItemReqLv(), 300 % 256);
    EXPECT_EQ(piece->getItemSkillValue(), 0); // unsigned: no negatives
    EXPECT_EQ(piece->getItemPrice(), -250);   // signed
    // As an integer 0.5 would become 0, so the flag has to be decided before any truncation.
    EXPECT_TRUE(piece->getIsCash());          // any value but 0
    EXPECT_EQ(piece->getItemStaminaValue(), 0); // no column
    EXPECT_EQ(piece->getSex(), 2);
}

TEST_F(CostumeTable, NothingIsFoundBeforeOrWithoutARead)
{
    EXPECT_EQ(table.getAvataCosData(1, 1), nullptr);
    EXPECT_EQ(table.getCount_AvataCos_At_Parts(1), 0);
    EXPECT_EQ(table.getAvataCosData_At_CosCount(1, 0), nullptr);
    EXPECT_FALSE(table.Create("Data/AvataDress.xml"));
    EXPECT_EQ(table.getPieces(), nullptr);
}

TEST_F(CostumeTable, DamagedFilesFailTheLoad)
{
    using tabletest::Damage;
    for (Damage damage : {Damage::Garbage, Damage::CutShort, Damage::WrongKey}) {
        writeDamaged(kCostumeFile, damage);
        // A new table for each round shows that the missing pieces are the result of this load
        // alone.
        CZQAvataCosData damaged;
        EXPECT_FALSE(damaged.Create(kCostumeFile)) << tabletest::damageName(damage);
        EXPECT_EQ(damaged.getPieces(), nullptr) << tabletest::damageName(damage);
        EXPECT_EQ(damaged.getAvataCosData(1, 1), nullptr) << tabletest::damageName(damage);
    }
    writeResource(kCostumeFile, "");
    CZQAvataCosData empty;
    EXPECT_FALSE(empty.Create(kCostumeFile));
}

TEST_F(CostumeTable, TheFirstTableBuiltIsTheSharedOne)
{
    EXPECT_EQ(CZQAvataCosData::_sm_SharedGameAvataCosData, &table);
    {
        // The second table must not take over the pointer when built, nor clear it when destroyed
        // at the end of this block.
        CZQAvataCosData second;
        EXPECT_EQ(CZQAvataCosData::_sm_SharedGameAvataCosData, &table);
    }
    EXPECT_EQ(CZQAvataCosData::_sm_SharedGameAvataCosData, &table);
}

} // namespace
