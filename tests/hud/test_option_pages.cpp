// The settings pages opened from the settings window: the push list switches its stored category
// at once, the language list shows the languages in their row order and stores a new one before
// the app restarts.
#include "OptionFixture.h"

#include "hud/VAZLanguageScrollItem.h"
#include "hud/VAZPushScrollItem.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace optiontest {
namespace {

using P = VAZDeviceChangeWnd;

// Adds two helpers on top of OptionTest: openPage walks from the settings window to a page, and
// row then finds a list entry by its item number, so a test names an item and not a slot.
class OptionPagesTest : public OptionTest {
protected:
    // The bound row of an item, visible in the list.
    template <class Row>
    Row* row(CZQScrollWnd_Optimization* list, int item) const
    {
        // A missing list gives nullptr like a missing row, so the ASSERT_NE on the result covers
        // both.
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots()) {
            // All four conditions are needed: the slot must be of the asked row type, visible,
            // bound to this item and still attached to a parent. A slot that fails one of them
            // does not count as the item's row.
            auto* r = dynamic_cast<Row*>(slot);
            if (r && r->isVisible() && r->getCurrentIndex() == item && r->getParent())
                return r;
        }
        return nullptr;
    }
    void openPage(int control)
    {
        openOption();
        tapControl(option(), control);
        // The ASSERT macros return from the function they stand in, so this helper has to return
        // void.
        ASSERT_NE(pages(), nullptr);
        ASSERT_TRUE(pages()->isVisible());
    }
};

TEST_F(OptionPagesTest, PushPageShowsTheFirstSixCategoriesWithTheirStoredSwitches)
{
    // Both switches are stored before the page opens, so the rows take them up when they are
    // bound. The truck is one of the six rows; the kiosk is stored off as well but must not show
    // up anywhere.
    writeSetting(settings_keys::kpushTruck, false);
    writeSetting(settings_keys::kpushKiosk, false);
    openPage(CSNGOptionWnd::kPushPage);
    EXPECT_EQ(pages()->getPage(), DEVICE_CHANGE_PUSH);
    EXPECT_TRUE(pages()->WndAtIndex(P::kPushPanel)->isVisible());
    EXPECT_FALSE(pages()->WndAtIndex(P::kLanguagePanel)->isVisible());
    CZQScrollWnd_Optimization* list = pages()->getPushList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->gettotalItemCount(), 6u);
    const char* keys[] = {"pushChar", "pushObj", "pushTruck", "pushPet", "pushSocial", "pushBus"};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        auto* item = row<VAZPushScrollItem>(list, r);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->getKey(), nullptr);
        EXPECT_EQ(item->getKey()->name, keys[r]);
        EXPECT_EQ(labelText(item, VAZPushScrollItem::kName), text(VAZPushScrollItem::kTextFirstName + r));
        // Only row 2, pushTruck, was stored off. It expects switch frame 0 and row frame 1; the
        // other rows expect switch frame 1 and row frame 0.
        const int on = r == 2 ? 0 : 1;
        EXPECT_EQ(frameOf(item->getSwitchImage()), on);
        EXPECT_EQ(frameOf(item), 1 - on) << "the row shows the other frame";
    }
    EXPECT_EQ(row<VAZPushScrollItem>(list, 6), nullptr) << "the kiosk category has no row";
}

TEST_F(OptionPagesTest, TappingAPushRowFlipsItsStoredSwitchAndASecondTapRestoresIt)
{
    openPage(CSNGOptionWnd::kPushPage);
    auto* truck = row<VAZPushScrollItem>(pages()->getPushList(), 2);
    ASSERT_NE(truck, nullptr);
    tap(truck->getSwitchImage());
    // The store is restarted before the reading, so the value must have been written by the tap
    // itself and not be waiting for the page to close.
    restartStore();
    EXPECT_FALSE(readSetting(settings_keys::kpushTruck));
    EXPECT_EQ(frameOf(truck->getSwitchImage()), 0);
    EXPECT_EQ(frameOf(truck), 1);
    EXPECT_TRUE(readSetting(settings_keys::kpushObj)) << "only the tapped row changes";

    tap(truck->getSwitchImage());
    restartStore();
    EXPECT_TRUE(readSetting(settings_keys::kpushTruck));
    EXPECT_EQ(frameOf(truck->getSwitchImage()), 1);
    // The kiosk switch has no row, so neither tap may have touched its first-start value.
    EXPECT_TRUE(readSetting(settings_keys::kpushKiosk));
}

TEST_F(OptionPagesTest, SocialPushRowChangedWhileOpenRegistersThePushIdOnClose)
{
    openPage(CSNGOptionWnd::kPushPage);
    // Row 4 is pushSocial in the row order that the first test checks.
    auto* social = row<VAZPushScrollItem>(pages()->getPushList(), 4);
    ASSERT_NE(social, nullptr);
    tap(social->getSwitchImage());
    // The back key closes the pages first, then the settings window.
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    frames(2);
    EXPECT_FALSE(pages()->isVisible());
    EXPECT_EQ(pages()->getPage(), DEVICE_CHANGE_NONE);
    EXPECT_TRUE(option()->isVisible());
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    // The request is awaited only after the second back key, the one that closes the settings
    // window; closing the page alone has left that window visible.
    ASSERT_TRUE(framesUntilRequest("auth/set_rid"));
    EXPECT_FALSE(option()->isVisible());
}

TEST(LanguageRows, OrderCodesAndConfirmationTexts)
{
    const char* codes[] = {"ko", "en", "ja", "zh", "tw", "es", "zt", "in", "vi", "fa"};
    // Confirmation texts go by language number, so the rows after the fifth are not in text order.
    const int texts[] = {409, 408, 412, 410, 411, 415, 416, 413, 414, 417};
    // The row is turned into a language number first, and both lookups take that number. Row 5,
    // "es", has text 415 while row 7, "in", has 413, so passing the row itself would pick the
    // wrong entries.
    for (int r = 0; r < 10; ++r) {
        const int language = VAZLanguageScrollItem::languageOfRow(r);
        EXPECT_EQ(VAZLanguageScrollItem::codeOf(language), codes[r]) << r;
        EXPECT_EQ(VAZLanguageScrollItem::confirmTextOf(language), texts[r]) << r;
    }
    // Rows past either end give -1, and codeOf turns -1 into an empty code, so a bad row can be
    // passed along without a lookup out of range.
    EXPECT_EQ(VAZLanguageScrollItem::languageOfRow(10), -1);
    EXPECT_EQ(VAZLanguageScrollItem::languageOfRow(-1), -1);
    EXPECT_EQ(VAZLanguageScrollItem::codeOf(-1), "");
}

TEST_F(OptionPagesTest, LanguagePageShowsTenFlagsAndChecksTheStoredLanguage)
{
    // "fa" is the code of the last row, so the check mark is expected on row 9 alone.
    writeSetting(settings_keys::kInGameLanguage, std::string("Language_fa"));
    openPage(CSNGOptionWnd::kLanguagePage);
    EXPECT_EQ(pages()->getPage(), DEVICE_CHANGE_LANGUAGE);
    EXPECT_TRUE(pages()->WndAtIndex(P::kLanguagePanel)->isVisible());
    EXPECT_FALSE(pages()->WndAtIndex(P::kPushPanel)->isVisible());
    CZQScrollWnd_Optimization* list = pages()->getLanguageList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->gettotalItemCount(), 10u);
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        auto* item = row<VAZLanguageScrollItem>(list, r);
        ASSERT_NE(item, nullptr);
        // The flag's frame is the language number and not the row, which keeps the picture right
        // where the two orders differ.
        EXPECT_EQ(frameOf(item, VAZLanguageScrollItem::kFlag), VAZLanguageScrollItem::languageOfRow(r));
        EXPECT_EQ(frameOf(item, VAZLanguageScrollItem::kCheck), r == 9 ? 1 : 0);
    }
    // The stored language's row asks nothing.
    tap(row<VAZLanguageScrollItem>(list, 9)->WndAtIndex(VAZLanguageScrollItem::kFlag));
    // The choices in the settings window do ask even for the stored language; this list does not.
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(calls("RestartApp"), 0u);
}

TEST_F(OptionPagesTest, AnotherLanguageIsStoredAfterYesAndTheAppRestarts)
{
    // No language is written here. The start value is English, as the reading after the No answer
    // shows.
    openPage(CSNGOptionWnd::kLanguagePage);
    auto* japanese = row<VAZLanguageScrollItem>(pages()->getLanguageList(), 2);
    ASSERT_NE(japanese, nullptr);
    tap(japanese->WndAtIndex(VAZLanguageScrollItem::kFlag));
    ASSERT_TRUE(boxShows(text(412)));
    // No must leave both the setting and the app alone. The same row is tapped again below, so the
    // refusal must not have closed the page either.
    answerOnTop(false);
    EXPECT_EQ(readSetting(settings_keys::kInGameLanguage), "Language_en");
    EXPECT_EQ(calls("RestartApp"), 0u);

    tap(japanese->WndAtIndex(VAZLanguageScrollItem::kFlag));
    answerOnTop(true);
    // Reading after a store restart shows that the new language was written out along with the one
    // RestartApp call.
    restartStore();
    EXPECT_EQ(readSetting(settings_keys::kInGameLanguage), "Language_ja");
    EXPECT_EQ(frameOf(japanese, VAZLanguageScrollItem::kCheck), 1);
    EXPECT_EQ(calls("RestartApp"), 1u);
}

TEST_F(OptionPagesTest, CloseHidesTheWindowAndClearsThePage)
{
    openPage(CSNGOptionWnd::kLanguagePage);
    tapControl(pages(), P::kClose);
    EXPECT_FALSE(pages()->isVisible());
    EXPECT_EQ(pages()->getPage(), DEVICE_CHANGE_NONE);
    // These panels belong to the layout but to no page, so they must be hidden whichever page was
    // opened.
    for (int unused : {P::kUnusedPanelA, P::kUnusedPanelB, P::kUnusedPanelC})
        EXPECT_FALSE(pages()->WndAtIndex(unused)->isVisible()) << unused;
}

} // namespace
} // namespace optiontest
