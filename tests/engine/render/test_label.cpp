// Labels: the TrueType metric with wrapping and alignment, char-map cells, and bitmap-font widths
// and files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"

using engine::LabelTTF;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

// The fixture adds nothing of its own to RenderTest. Sizes and line breaks are read from a label
// straight after it is created or changed, while tests of drawing put the label in a running scene
// and call frames(1) before asking commandsOf for its quads.
class LabelTest : public rendertest::RenderTest {};

// Keeps the text of each line in order and drops its origin, so a whole wrapping result compares
// in one check; the origins are checked by the alignment test.
std::vector<std::string> lineTexts(const LabelTTF& label)
{
    std::vector<std::string> out;
    for (const auto& l : label.lines())
        out.push_back(l.text);
    return out;
}

// Font size 10: 6 points a code point, 12 a line.
TEST_F(LabelTest, TrueTypeSizeFollowsTheMetricAndWrapsInTheBox)
{
    struct Case {
        const char* name;
        std::string text;
        // A zero leaves that direction unbounded, so the text alone decides the size there.
        Size box;
        Size expected;
        std::vector<std::string> lines;
    };
    // The size is the widest line by the number of lines: "ab\ncdef\n" gives 4 x 6 = 24 by 3 x 12
    // = 36, since the last newline opens an empty third line. In a box 30 wide five code points
    // fit, so "aa bb" stays whole and "abcdefgh" is cut after "abcde"; "fgh ij" would need 36, so
    // "ij" moves down. A box 4 wide still takes one code point a line, and the size reports the
    // box's 4, not the 6 of the text.
    const Case cases[] = {
        {"one line", "abcd", {}, {24, 12}, {"abcd"}},
        {"new lines", "ab\ncdef\n", {}, {24, 36}, {"ab", "cdef", ""}},
        {"code points not bytes", "\xed\x95\x9c\xea\xb8\x80", {}, {12, 12}, {"\xed\x95\x9c\xea\xb8\x80"}},
        {"invalid bytes count one each", "a\xff\xfe", {}, {18, 12}, {"a\xff\xfe"}},
        {"empty", "", {}, {0, 0}, {}},
        {"words that fit exactly stay", "aa bb cc", {30, 0}, {30, 24}, {"aa bb", "cc"}},
        {"spaces at a break vanish", "aa   bb cc", {24, 0}, {24, 36}, {"aa", "bb", "cc"}},
        {"long word is cut", "abcdefgh ij", {30, 0}, {30, 36}, {"abcde", "fgh", "ij"}},
        {"box narrower than a code point", "abc", {4, 0}, {4, 36}, {"a", "b", "c"}},
        {"box height wins", "aa", {100, 50}, {100, 50}, {"aa"}},
        {"wrapping keeps paragraphs", "aa bb\ncc", {18, 0}, {18, 36}, {"aa", "bb", "cc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelTTF* label = LabelTTF::create(c.text, "Data/Font/Sans.ttf", 10, c.box, TextHAlignment::Left);
        // Fatal, because the next checks dereference the label. It ends the whole test, so the
        // cases after a null label do not run.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(lineTexts(*label), c.lines);
    }
}

TEST_F(LabelTest, TrueTypeAlignmentPlacesLinesInTheBox)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Point firstLine;
    };
    // Box 100 x 60; "abc" is 18 wide; two lines make a 24 high block.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {0, 48}},
        {TextHAlignment::Center, TextVAlignment::Center, {41, 30}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {82, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.h) << "/" << static_cast<int>(c.v));
        LabelTTF* label = LabelTTF::create("abc\nd", "Sans", 10, {100, 60}, c.h, c.v);
        ASSERT_EQ(label->lines().size(), 2u);
        EXPECT_EQ(label->lines()[0].origin, c.firstLine);
        // Only y is compared for the second line: it sits one line height of 12 lower, whichever
        // way the block is aligned.
        EXPECT_EQ(label->lines()[1].origin.y, c.firstLine.y - 12);
    }
}

TEST_F(LabelTest, TrueTypeDrawsOneTextCommandSizedToItsText)
{
    engine::Scene* scene = runScene();
    // An empty string still makes a label, which then submits no command; a font size of zero
    // makes none at all.
    LabelTTF* label = LabelTTF::create("", "Sans", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(LabelTTF::create("x", "Sans", 0), nullptr);
    scene->addChild(label);
    frames(1);
    EXPECT_TRUE(commandsOf(label).empty());

    // The same label is changed while it is in the scene, and the next frame has to pick up both
    // the new text and the colour.
    label->setString("hello");
    label->setColor({255, 0, 0});
    frames(1);
    auto cmds = commandsOf(label);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, engine::DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[0].size, (Size{60, 24}));
    EXPECT_EQ(cmds[0].textureRect, (Rect{0, 0, 60, 24}));
    EXPECT_EQ(cmds[0].texture, label->getTexture());
    EXPECT_EQ(cmds[0].color, (engine::Color3B{255, 0, 0}));

    // The new size and texture are expected at once, with no frame in between: 5 x 6 = 30 wide and
    // 12 high.
    label->setFontSize(10);
    EXPECT_EQ(label->getContentSize(), (Size{30, 12}));
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 30);
}

TEST_F(LabelTest, CharMapCellsAndSize)
{
    // 4 columns x 2 rows of 10 x 10 cells: '0' to '7'.
    writePng("digits.png", 40, 20);
    engine::Scene* scene = runScene();
    auto* label = engine::LabelAtlas::create("0479", "digits.png", 10, 10, '0');
    ASSERT_NE(label, nullptr);
    // The width counts every character of the string, 4 x 10, including the '9' that has no cell.
    EXPECT_EQ(label->getContentSize(), (Size{40, 10}));
    scene->addChild(label);
    frames(1);

    const auto cmds = commandsOf(label);
    ASSERT_EQ(cmds.size(), 3u);  // '9' is past the map and draws nothing
    // A cell's index is the character minus '0', counted along the rows: '4' is column 0 of row 1,
    // so (0, 10), and '7' is column 3 of row 1, so (30, 10). '9' would be index 9, and the map
    // ends at 7.
    const Rect cells[] = {{0, 0, 10, 10}, {0, 10, 10, 10}, {30, 10, 10, 10}};
    const float xs[] = {0, 10, 20};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cmds[i].textureRect, cells[i]) << i;
        EXPECT_EQ(rendertest::quadOrigin(cmds[i]).x, xs[i]) << i;
    }

    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), (Size{50, 10}));
    EXPECT_EQ(engine::LabelAtlas::create("1", "missing.png", 10, 10, '0'), nullptr);
    // A cell width of zero leaves no grid to cut the image into, so creation returns null as it
    // does for a missing image.
    EXPECT_EQ(engine::LabelAtlas::create("1", "digits.png", 0, 10, '0'), nullptr);
}

// Gives each test a small font on disk with the glyphs A (65), B (66) and space (32), and one
// kerning pair, A before B. The expected numbers in the tests below come from this table, so a
// change to an advance, offset or size here changes them too.
class BMFontTest : public LabelTest {
protected:
    // GoogleTest calls only the most derived SetUp, so the base one has to be called here, and
    // before the files are written.
    void SetUp() override
    {
        LabelTest::SetUp();
        // The page line names "font.png" without a folder, so the image lies beside the .fnt file
        // and is looked up from there.
        writePng("fonts/font.png", 64, 64);
        writeText("fonts/font.fnt",
                  "info face=\"Test Font\" size=20\n"
                  "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
                  "page id=0 file=\"font.png\"\n"
                  "chars count=3\n"
                  "char id=65 x=0 y=0 width=9 height=14 xoffset=1 yoffset=2 xadvance=10 page=0\n"
                  "char id=66 x=10 y=0 width=11 height=14 xoffset=0 yoffset=2 xadvance=12 page=0\n"
                  "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
                  "kernings count=1\n"
                  "kerning first=65 second=66 amount=-2\n");
    }
};

TEST_F(BMFontTest, WidthIsTheSumOfAdvancesAndKerning)
{
    struct Case {
        const char* text;
        Size size;
    };
    // The width is that of the widest line: "A\nBB" compares 10 with 12 + 12 = 24, and two lines
    // of 20 make 40. "A B" is 10 + 5 + 12 = 27. Empty text has no height either, not one line's
    // worth.
    const Case cases[] = {
        {"AB", {20, 20}},    // 10 - 2 + 12
        {"BA", {22, 20}},    // no kerning that way round
        {"A B", {27, 20}},   // the space breaks the pair
        {"A\nBB", {24, 40}},
        {"AxA", {20, 20}},   // unknown glyphs take no room
        {"", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* label = engine::LabelBMFont::create(c.text, "fonts/font.fnt");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size);
    }
}

TEST_F(BMFontTest, GlyphQuadsComeFromThePageImage)
{
    engine::Scene* scene = runScene();
    auto* label = engine::LabelBMFont::create("AB", "fonts/font.fnt");
    ASSERT_NE(label, nullptr);
    // With the anchor at the corner and the position left at the origin, quad origins read as
    // coordinates inside the label.
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    frames(1);
    const auto cmds = commandsOf(label);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].texture, label->getTexture());
    EXPECT_EQ(cmds[0].textureRect, (Rect{0, 0, 9, 14}));
    EXPECT_EQ(cmds[1].textureRect, (Rect{10, 0, 11, 14}));
    // Line top 20, glyph 2 below it and 14 high; B starts at the pen after kerning, 8.
    EXPECT_EQ(rendertest::quadOrigin(cmds[0]), (Point{1, 4}));
    // The glyph's xoffset is added to the pen: 1 for A at pen 0, and 0 for B at pen 10 - 2 = 8.
    // The height is 20 - 2 - 14 = 4 for both.
    EXPECT_EQ(rendertest::quadOrigin(cmds[1]), (Point{8, 4}));
}

TEST_F(BMFontTest, FontsThatDoNotLoadFail)
{
    // Each file has one defect, so a failure has one cause. Here the page image exists and only
    // the common line is absent.
    writeText("nocommon.fnt", "page id=0 file=\"fonts/font.png\"\nchar id=65 xadvance=10\n");
    // A number with trailing characters has to fail the load and not be read as 1.
    writeText("badnumber.fnt", "common lineHeight=20\npage id=0 file=\"fonts/font.png\"\nchar id=65 xadvance=1x\n");
    writeText("nopage.fnt", "common lineHeight=20\nchar id=65 xadvance=10\n");
    // The glyph points at page 3 while only page 0 is declared.
    writeText("strayglyph.fnt", "common lineHeight=20\npage id=0 file=\"fonts/font.png\"\nchar id=65 xadvance=10 page=3\n");
    writeText("noimage.fnt", "common lineHeight=20\npage id=0 file=\"gone.png\"\n");
    for (const char* file : {"missing.fnt", "nocommon.fnt", "badnumber.fnt", "nopage.fnt", "strayglyph.fnt", "noimage.fnt"}) {
        SCOPED_TRACE(file);
        // A new capture for each file, so a message logged for an earlier one cannot satisfy the
        // check.
        testsupport::LogCapture log;
        EXPECT_EQ(engine::LabelBMFont::create("A", file), nullptr);
        // The message has to name the font file itself, even when the page image is what could not
        // be found.
        EXPECT_TRUE(log.contains(file));
    }
}

} // namespace
