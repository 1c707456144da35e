/*
 * Checks how a colour index leads to a tint and a name, and how dye gacha frames and colours lead
 * to each other. Both lookups go through one shared manager, so a test puts its tables in place
 * first and then fetches the instance. The fixture destroys that instance before and after each
 * test, and the last test does so midway to have changed files read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TableFixture.h"
#include "player/CSNGColorMgr.h"
#include "support/EngineFixture.h"

namespace {

class ColorTest : public tabletest::TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // An instance left by an earlier test would still hold that test's tables.
        CSNGColorMgr::destroyInstance();
    }
    void TearDown() override
    {
        CSNGColorMgr::destroyInstance();
        TableTest::TearDown();
    }
    CSNGColorMgr* useTables(const char* colors, const char* gacha)
    {
        // Both files are written before getInstance, so that a fresh instance finds them.
        writeTable("Data/Color.csv", tabletest::crlf(colors));
        writeTable("Data/ColorGachaData.csv", tabletest::crlf(gacha));
        return CSNGColorMgr::getInstance();
    }
    // Collects the colour of each entry, in spite of its name; the order and repeats are kept.
    static std::vector<int> frames(const std::vector<ColorGachaInfo>& entries)
    {
        std::vector<int> out;
        for (const ColorGachaInfo& e : entries)
            out.push_back(e.GetColorIndex);
        return out;
    }
};

// Index -2 shows that negative indices are valid keys. Colour 7 appears twice to prove that the
// first row wins.
constexpr const char* kColors =
    "ColorIndex,Red,Green,Blue,TextIndex\n"
    "1,255,255,255,900\n"
    "7,10,20,30,907\n"
    "-2,1,2,3,902\n"
    "7,99,99,99,999\n";  // a second row of a colour is never reached

// Rows are deliberately not sorted by frame, and the pair 3,7 is repeated, so that order and
// repeats show in the results.
constexpr const char* kGacha =
    "FrameIndex,GetColorIndex\n"
    "1,7\n"
    "3,7\n"
    "3,7\n"
    "2,1\n"
    "5,7\n"
    "3,1\n"
    "1,1\n"
    "2,7\n";

// A missing colour gives the same black and name 0 whether the index is 0, 3 or far out of range.
// 65543 is 65536 + 7, which would turn into 7 if the index were cut to 16 bits.
TEST_F(ColorTest, TintAndNameOfAColourIndex)
{
    CSNGColorMgr* colors = useTables(kColors, kGacha);
    const struct {
        int index;
        engine::Color3B tint;
        int name;
    } cases[] = {
        {1, {255, 255, 255}, 900},
        {7, {10, 20, 30}, 907},
        {-2, {1, 2, 3}, 902},
        {0, {0, 0, 0}, 0},   // missing indices tint black, with no name
        {3, {0, 0, 0}, 0},
        {65543, {0, 0, 0}, 0},  // 7 plus the 16-bit range is no alias of 7
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colors->getColor_at_ColorIndex(c.index), c.tint) << c.index;
        EXPECT_EQ(colors->getColorName_at_ColorIndex(c.index), c.name) << c.index;
    }
}

TEST_F(ColorTest, DyeGachaFramesAndTheirColours)
{
    CSNGColorMgr* colors = useTables(kColors, kGacha);
    // From frame to colours, repeats stay: the rows of frame 3 give 7, 7 and 1 in table order.
    EXPECT_EQ(frames(colors->getColorGachaData_at_FrameIndex(3)), (std::vector<int>{7, 7, 1}));
    EXPECT_EQ(frames(colors->getColorGachaData_at_FrameIndex(1)), (std::vector<int>{7, 1}));
    EXPECT_TRUE(colors->getColorGachaData_at_FrameIndex(4).empty());

    // Frames 0 and 1 are not listed; each frame once, in order of first appearance.
    EXPECT_EQ(colors->getColorGachaDataFrameIndex_at_ColorIndex(7), (std::vector<int>{3, 5, 2}));
    // Colour 1 stands in frames 2, 3 and 1 in that order; frame 1 is left out.
    EXPECT_EQ(colors->getColorGachaDataFrameIndex_at_ColorIndex(1), (std::vector<int>{2, 3}));
    // Colour -2 exists in the colour table but in no gacha row, which gives an empty list.
    EXPECT_TRUE(colors->getColorGachaDataFrameIndex_at_ColorIndex(-2).empty());
}

TEST_F(ColorTest, SampleTablesAreReadThroughTheDataRoad)
{
    // No table is written in this test, so the values below belong to the sample files and change
    // with them.
    CSNGColorMgr* colors = CSNGColorMgr::getInstance();
    ASSERT_FALSE(colors->getColors().empty());
    ASSERT_FALSE(colors->getGachaEntries().empty());
    EXPECT_EQ(colors->getColor_at_ColorIndex(2), (engine::Color3B{240, 90, 90}));
    EXPECT_EQ(colors->getColorName_at_ColorIndex(3), 81003);
    EXPECT_EQ(colors->getColorGachaDataFrameIndex_at_ColorIndex(2), (std::vector<int>{2, 3}));
}

TEST_F(ColorTest, MissingOrDamagedTablesLeaveThemEmpty)
{
    // Keeps the sample tables from being found, so both files are really missing.
    setSearchBuildTree(false);
    {
        testsupport::LogCapture log;
        CSNGColorMgr* colors = CSNGColorMgr::getInstance();
        EXPECT_TRUE(colors->getColors().empty());
        EXPECT_TRUE(colors->getGachaEntries().empty());
        EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/Color.csv"));
        EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/ColorGachaData.csv"));
        EXPECT_EQ(colors->getColor_at_ColorIndex(1), (engine::Color3B{0, 0, 0}));
    }
    // Without this the next getInstance would return the empty tables read above.
    CSNGColorMgr::destroyInstance();
    // A colour table cut inside its last row is refused whole; the gacha table still reads.
    writeResource("Data/Color.csv", tabletest::encipher("ColorIndex,Red,Green,Blue,TextIndex\r\n1,255,25"));
    writeTable("Data/ColorGachaData.csv", tabletest::crlf(kGacha));
    CSNGColorMgr* colors = CSNGColorMgr::getInstance();
    EXPECT_TRUE(colors->getColors().empty());
    // All eight rows are stored, including the repeat and those of frame 1; leaving these out is
    // done by the lookup by colour.
    EXPECT_EQ(colors->getGachaEntries().size(), 8u);
}

} // namespace
