// Number formatting of the labels: comma grouping, the Persian digits and font sizes.
#include <gtest/gtest.h>

#include "data/CZQLocalizaion.h"
#include "data/PersianNumber.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "support/EngineFixture.h"
#include "test_basewnd_fixture.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQLabelWnd.h"

using namespace wndtest;

namespace {

// Controls of the sample script used here.
enum LabelIndex {
    // Indices are looked up per parent: kPanel and kTitle belong to the window, whereas kGold is
    // found only through the panel.
    kPanel = 2,  // panel holding the bitmap label
    kGold = 3,   // bitmap label, commas on, fixed width 0
    kTitle = 5,  // TrueType label, commas on, size 14
};

// Each Persian digit takes two bytes in UTF-8, 0xDB followed by 0xB0 plus the digit, so 1 is DB
// B1.
const std::string kFaDigits123 = "\xDB\xB1\xDB\xB2\xDB\xB3";  // Persian 1 2 3

} // namespace

// Grouping works on characters, not on the value, so a minus sign takes a place: "-123" has four
// characters and becomes "-,123", while "-1234" gives "-1,234".
TEST(CommaGrouping, EveryCharacterCountsFromTheRight)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"7", "7"}, {"999", "999"}, {"1000", "1,000"}, {"1234567", "1,234,567"},
        {"-123", "-,123"}, {"-1234", "-1,234"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(GroupWithCommas(in), out) << in;
}

TEST(PersianDigits, OnlyPersianChangesOnlyDigits)
{
    // Letters and the blank pass through untouched; only the bytes of the two digits change.
    EXPECT_EQ(fnPersianNumberChange("ab 10", "Language_fa"), "ab \xDB\xB1\xDB\xB0");
    EXPECT_EQ(fnPersianNumberChange("0123456789", "Language_fa"),
              "\xDB\xB0\xDB\xB1\xDB\xB2\xDB\xB3\xDB\xB4\xDB\xB5\xDB\xB6\xDB\xB7\xDB\xB8\xDB\xB9");
    EXPECT_EQ(fnPersianNumberChange("ab 10", "Language_en"), "ab 10");
    EXPECT_EQ(fnPersianNumberChange("", "Language_fa"), "");
}

TEST(TrueTypeFontSize, FollowsTheLanguage)
{
    // A script size of 0 means the default of 11, even in Japanese, although a given 14 shrinks to
    // 13 there.
    struct Case { uint8_t script; const char* language; uint8_t size; };
    const Case cases[] = {
        {14, "Language_ja", 13}, {14, "Language_in", 12}, {11, "Language_in", 10}, {14, "Language_en", 14},
        {0, "Language_ja", 11},  {0, "Language_en", 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZQLabelTTFWnd::FontSizeFor(c.script, c.language), c.size) << int(c.script) << " " << c.language;
}

// Builds the sample window in English and finds one label of each kind. Tests may switch language
// afterwards, and the labels follow at their next text.
class LabelTest : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        // Chosen before the window is built, so that the labels start under a known language
        // whatever ran before.
        useLanguage("Language_en");
        w = build("Data/UI/Test_Controls.UI");
        ASSERT_TRUE(m_ok);
        title = dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(kTitle));
        gold = dynamic_cast<CZQLabelWnd*>(w->WndAtIndex(kPanel)->WndAtIndex(kGold));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(gold, nullptr);
    }
    void TearDown() override
    {
        // The shared table remembers its language, so a test that ended in Persian must not leave
        // it to the next one.
        CZQLocalizaion::DeleteShareLocalizaion();
        WndTest::TearDown();
    }
    // Reads the engine label inside the control, that is the text after grouping and digit change.
    std::string shown() const { return title->getLabelTTF()->getString(); }
    // The localisation table chooses the stored language again.
    static void useLanguage(const std::string& name)
    {
        // The table takes the stored name when it is created, so the old one has to go first and a
        // new one is made once the setting is written.
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::SettingsStore::instance().setString("InGameLanguage", name);
        CZQLocalizaion::getShareLocalizaion();
    }

    RecordingWnd* w = nullptr;
    CZQLabelTTFWnd* title = nullptr;
    CZQLabelWnd* gold = nullptr;
};

TEST_F(LabelTest, TrueTypeNumbersGroupWithCommasExceptInPersian)
{
    title->setInt(1234567);
    EXPECT_EQ(shown(), "1,234,567");
    // The number is kept apart from its text, so the commas don't get into it.
    EXPECT_EQ(title->getSignInt(), 1234567);
    useLanguage("Language_fa");
    title->setInt(123);
    EXPECT_EQ(shown(), kFaDigits123);
    title->setInt(1234);
    EXPECT_EQ(shown(), "\xDB\xB1\xDB\xB2\xDB\xB3\xDB\xB4");  // no grouping in Persian
}

TEST_F(LabelTest, TrueTypeTextTakesTheDigitsOfTheCurrentLanguage)
{
    title->setString("Lv 3");
    EXPECT_EQ(shown(), "Lv 3");
    useLanguage("Language_fa");
    title->setString("Lv 4");
    EXPECT_EQ(shown(), "Lv \xDB\xB4");
    title->setString(nullptr);  // no text: the shown one stays
    EXPECT_EQ(shown(), "Lv \xDB\xB4");
    title->setIntPlus(5);
    EXPECT_EQ(shown(), "+ \xDB\xB5");
    // The last argument decides whether a blank stands between prefix and number.
    title->setIntX(7, "x", true);
    EXPECT_EQ(shown(), "x \xDB\xB7");
    title->setIntX(7, "x", false);
    EXPECT_EQ(shown(), "x\xDB\xB7");
}

TEST_F(LabelTest, TrueTypeCreatedFromScriptUsesItsSizeAndColour)
{
    EXPECT_FLOAT_EQ(title->getLabelTTF()->getFontSize(), 14);
    EXPECT_EQ(title->getOriginalFontSize(), 14);
    EXPECT_EQ(title->getLabelTTF()->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(LabelTest, ResizeFontByDigitsOfTheRatio)
{
    // 250 / 10 = 25 has two digits, which takes the size from 14 to 12. The shrinking starts from
    // the original size, as the next call shows by returning to 14.
    title->fnResizeFontSize(250, 10);  // 25: two digits
    EXPECT_FLOAT_EQ(title->getLabelTTF()->getFontSize(), 12);
    title->fnResizeFontSize(5, 10);    // below: back to the original
    EXPECT_FLOAT_EQ(title->getLabelTTF()->getFontSize(), 14);
    // A ratio of 0 can't be divided by, so the call leaves the size alone.
    title->fnResizeFontSize(5, 0);     // no ratio: unchanged
    EXPECT_FLOAT_EQ(title->getLabelTTF()->getFontSize(), 14);
}

TEST_F(LabelTest, BitmapLabelGroupsAndSizesItsAtlas)
{
    ASSERT_NE(gold->getLabelAtlas(), nullptr);
    struct Case { int n; const char* text; };
    const Case cases[] = {{-123, "-,123"}, {1000, "1,000"}, {999, "999"}};
    for (const Case& c : cases) {
        gold->setInt(c.n);
        EXPECT_EQ(gold->getLabelAtlas()->getString(), c.text);
        EXPECT_EQ(gold->getSignInt(), c.n);
    }
    // ScoreGray: 200 wide, 10 glyphs of 20 x 24.
    gold->setInt(999);
    // Three glyphs of 200 / 10 = 20 pixels give 60.
    EXPECT_EQ(gold->getContentSize(), (engine::Size{60, 24}));
    gold->setFixWidth(12);
    gold->setString("999");
    // With a fixed width the glyphs advance by 12, but the last one still needs its full 20: 36 +
    // 8 = 44.
    EXPECT_EQ(gold->getContentSize(), (engine::Size{3 * 12 + (20 - 12), 24}));
    gold->setIntSlash(5);
    EXPECT_EQ(gold->getLabelAtlas()->getString(), "/ 5");
}

TEST_F(LabelTest, BitmapLabelWithoutSheetReportsFailureAndIgnoresText)
{
    auto* bare = new CZQLabelWnd();
    stWndInfo* info = new stWndInfo();
    // No such sheet exists, so creation fails and the label is left without an atlas. The later
    // calls must cope with that null.
    info->FileName = "Data/UI/nothing_here.spr";
    info->FrameCnt = 10;
    EXPECT_FALSE(bare->CreateWnd(w, info));
    bare->setInt(5);
    EXPECT_EQ(bare->getLabelAtlas(), nullptr);
    EXPECT_EQ(bare->getString(), "");
}
