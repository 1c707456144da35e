// The package offer window and the costume package offer: what a package shows (its discount,
// none without a regular price, neither layout for a package sharing another's period), the
// product it is bought with, the refused close while a purchase is pending, the hand-on to the
// costume offer, the costume offer's countdown, its greyed bought side, its once-a-day flag with
// the quest follow-up, and the store purchase ending in the billing response; the landmark-buff
// offer and its hand-on to the time sale; the offer popups that are only built hidden.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "events/EventsApi.h"
#include "events/MonthEventRecords.h"
#include "guests/GuestWindowGround.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGPackage_CosWnd.h"
#include "shop/VAZPackageLandMarkBuffWnd.h"
#include "shop/ShopApi.h"
#include "shop/VAZPackageWnd.h"
#include "shop/VAZPackageWndLayout.h"

namespace {

// What the monthly event link hands out while an event runs.
const tagMONTHEVENTDATA kMonthEventRunning;

using Cos = CSNGPackage_CosWnd;

// Fills the first "%d" of a text, then the second.
std::string withNumbers(std::string t, std::initializer_list<int> numbers)
{
    // Each pass searches from the start again, and a filled place no longer matches, so the
    // numbers land in reading order: {1, 2} turns "%d:%d" into "1:2". A text with fewer places
    // than numbers makes replace throw std::out_of_range, as find then returns npos.
    for (int n : numbers)
        t.replace(t.find("%d"), 2, std::to_string(n));
    // A doubled percent sign stands for one in printf-style texts, so "40%%" has to become "40%"
    // before it can equal the label. The first pair is replaced and a later one would stay.
    const std::size_t percent = t.find("%%");
    if (percent != std::string::npos)
        t.replace(percent, 2, "%");
    return t;
}

// Builds the sentence a message box is expected to show by putting the package name in place of
// the first "%s". A text without "%s" ends the test with std::out_of_range, which points at a
// wrong text id.
std::string withName(int id, const std::string& name)
{
    std::string t = windowground::text(id);
    t.replace(t.find("%s"), 2, name);
    return t;
}

// Fixture for both package windows. It loads their layouts, signs a player in at a fixed time and
// reloads the shared package records, so that a test may change a sale's end or its bought mark
// without affecting the next one.
class PackageOfferTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone. Without this check
        // the lines below would go on with a login that did not come up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::PackageWnd, "Data/UI/package_hello.UI", 341));
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::Package_CosWnd, "Data/UI/package_costume.UI", 342));
        user = playAs({.cafe = 4242, .account = 77, .level = 14, .gold = 100, .cash = 100});
        // Sale ends are written as kNow plus or minus some seconds, so the timer needs the same
        // starting point for the countdown texts to come out exactly.
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow));
        // The records are dropped first and then read anew. A bought mark or a moved end left by
        // an earlier test would otherwise decide what is on sale here.
        ZQBuffData::deleteShareGameBuffData();
        ZQBuffData::getShareGameBuffData()->fnSetPackageInfo_ForCSV();
        // The quest follow-up is replaced by a counter, which lets a test tell a chained call,
        // which leaves it alone, from an unchained one, which runs it once.
        questsApi().CSNGNew_QuestMgr.updateQuest.link([this] { ++questUpdates; });
        writeSetting(settings_keys::kpackageonday, false);
        // The login may have made platform calls of its own. Clearing them last means that
        // shopCodes() reports what the test itself set off.
        java->clearCalls();
    }
    // The shared records outlive the fixture object, so they are removed here too, and the player
    // reference is let go before the base takes the login down.
    void TearDown() override
    {
        ZQBuffData::deleteShareGameBuffData();
        user = nullptr;
        LoginTest::TearDown();
    }
    VAZPackageWnd* offer() const { return VAZPackageWnd::shared(); }
    Cos* costume() const { return Cos::shared(); }
    // Finds a layout inside the package window, such as 2 or 102. The result is null while the
    // window does not exist, and buttons and labels are then looked up inside the layout, not in
    // the window.
    CZQBaseSpriteWnd* layout(int id) const { return offer() ? offer()->WndAtIndex(id) : nullptr; }
    // Gives a pointer to the record itself and not a copy. The countdown test relies on this when
    // it writes a new end through it before showing the offer.
    tagPACKAGEINFO* costumePackage(int itemType) const
    {
        return ZQBuffData::getShareGameBuffData()->getPackageInfo(itemType);
    }
    // Collects the product codes handed to the platform, in call order and with repeats kept, so a
    // retry shows up as the same code twice. Calls with another name, no argument or a first
    // argument that is not a string are passed over.
    std::vector<std::string> shopCodes() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->calls())
            if (c.method.name == "SendShopCode" && !c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }
    // Makes an unsold package of item type 50 with one cell. The prices are numbers for the
    // discount, while the two keys lead to the price texts of the store. The layout kind is
    // narrowed to 16 bits, so small values are expected.
    static tagPACKAGEINFO package(int sale, int original, int layoutKind)
    {
        tagPACKAGEINFO p;
        p.ItemType = 50;
        p.SalePrice = sale;
        p.OliginalPrice = original;
        p.layoutKind = static_cast<int16_t>(layoutKind);
        p.PriceKey = "pkg_sale";
        p.OliginalPriceKey = "pkg_full";
        p.cells.push_back({});
        return p;
    }
    // Reads the grey state from the button's sprite. A missing control or sprite counts as not
    // greyed, so a false result alone does not show that the button exists.
    bool greyed(int control) const
    {
        CZQBaseSpriteWnd* button = costume()->WndAtIndex(control);
        return button && button->getWndSprite() && button->getWndSprite()->isGray();
    }

    engine::RefPtr<CSNGUser> user;
    // Runs of the quest follow-up since SetUp; it is not reset between the steps of a test, so
    // expectations give running totals.
    int questUpdates = 0;
};

TEST_F(PackageOfferTest, APackageShowsItsLayoutPricesAndDiscount)
{
    // Labels show the store's own price text, found by key, and not a text made from the numbers:
    // "$3.30" is expected even in the row whose sale price is 5300.
    layer->fnInAppData("pkg_sale", "$3.30");
    layer->fnInAppData("pkg_full", "$5.50");
    // The discount is the part taken off the regular price: 3300 of 5500 leaves 2200 off, which is
    // 40 percent. For 5300 of 10000 exact arithmetic gives 47, yet 48 is expected, so changing the
    // calculation to double or integer arithmetic can break this row. Equal prices and a regular
    // price of 0 expect no discount at all.
    struct Case {
        const char* what;
        int sale, original, layoutKind;
        int shownLayout;  // 0: neither
        bool discountShown;
        int discount;
    } cases[] = {
        {.what = "3300 of 5500", .sale = 3300, .original = 5500, .layoutKind = 1, .shownLayout = 2, .discountShown = true, .discount = 40},
        {.what = "5300 of 10000 in single precision", .sale = 5300, .original = 10000, .layoutKind = 2, .shownLayout = 102, .discountShown = true, .discount = 48},
        {.what = "3300 of 3300", .sale = 3300, .original = 3300, .layoutKind = 1, .shownLayout = 2, .discountShown = false, .discount = 0},
        {.what = "no regular price", .sale = 3300, .original = 0, .layoutKind = 1, .shownLayout = 2, .discountShown = false, .discount = 0},
        {.what = "a shared period", .sale = 3300, .original = 5500, .layoutKind = 3, .shownLayout = 0, .discountShown = false, .discount = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagPACKAGEINFO p = package(c.sale, c.original, c.layoutKind);
        shopApi().VAZPackageWnd.fnPackageShow(true, &p, false);
        frames(1);
        // The window itself is expected to be visible in each row, the shared period included,
        // where neither layout inside it is shown.
        ASSERT_TRUE(offer()->isVisible());
        // Both layouts are checked in each row, so one left showing from the row before is
        // noticed: kind 1 expects layout 2, kind 2 expects layout 102 and kind 3 expects neither.
        EXPECT_EQ(windowground::shownIn(offer(), 2), c.shownLayout == 2);
        EXPECT_EQ(windowground::shownIn(offer(), 102), c.shownLayout == 102);
        if (c.shownLayout != 0) {
            // The four-cell layout's controls are 100 higher.
            const int up = c.shownLayout == 102 ? 102 : 0;
            CZQBaseSpriteWnd* shown = layout(c.shownLayout);
            EXPECT_EQ(windowground::shownIn(shown, 28 + up), c.discountShown);
            // This label moves by 100 while the others move by 102. In layout 102 the sale price
            // is control 116, and the controls 28, 29 and 25 become 130, 131 and 127.
            EXPECT_EQ(windowground::labelOf(shown, 16 + (up ? 100 : 0)), "$3.30");
            if (c.discountShown) {
                EXPECT_EQ(windowground::labelOf(shown, 29 + up), withNumbers(windowground::text(777), {c.discount}));
                EXPECT_EQ(windowground::labelOf(shown, 25 + up), "$5.50");
            }
        }
        // Hidden again so that the next row has to open the window itself to pass the visibility
        // check.
        offer()->setVisible(false);
    }
}

// Follows one purchase from the tap to the billing answer. In between the purchase is pending, and
// that state is what makes the close button answer with a box instead of closing.
TEST_F(PackageOfferTest, BuyingStartsTheSaleProductAndAPendingPurchaseHoldsTheWindowOpen)
{
    tagPACKAGEINFO p = package(4400, 5500, 1);
    shopApi().VAZPackageWnd.fnPackageShow(true, &p, true);
    frames(1);
    tapControl(layout(2), VAZPackageWnd_Type5::kBuy);
    // The product code carries the sale price, so a package sold at 4400 is bought as
    // "package_4400"; the price key "pkg_sale" plays no part in it.
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"package_4400"}));
    EXPECT_TRUE(layer->getSleepModeTimeCal());

    // The refusal names the package being bought, so the expected name is looked up by the item
    // type 50 that package() sets.
    const std::string name = ZQBuffData::getShareGameBuffData()->fnGetPackageName(50);
    tapControl(layout(2), VAZPackageWnd_Type5::kClose);
    EXPECT_TRUE(offer()->isVisible());
    EXPECT_TRUE(windowground::boxShowsText(ctrl, windowground::text(3149), withName(12179, name)));
    windowground::closeBox(ctrl);
    EXPECT_FALSE(costume()->isVisible()) << "nothing is handed on while the window stays";

    GameApplication app;
    // An answer of 1 reports the purchase as done. It has to clear the pending package as well as
    // close the window, since a package left pending would keep refusing the close.
    app.responseBilling(1);
    frames(1);
    EXPECT_FALSE(offer()->isVisible());
    EXPECT_EQ(offer()->getBuyPackageInfo(), nullptr);
}

// Three packages the window must turn down: none at all, one already bought, and one of item type
// 4 that is otherwise like a sellable package. Turning one down still has to move the chain along
// to the costume offer.
TEST_F(PackageOfferTest, WhatCannotBeOfferedHandsOnToTheCostumeOfferWithTheChainFlag)
{
    tagPACKAGEINFO bought = package(3300, 5500, 1);
    bought.bought = 1;
    tagPACKAGEINFO kindFour = package(3300, 5500, 1);
    kindFour.ItemType = 4;
    struct Case {
        const char* what;
        tagPACKAGEINFO* package;
        bool chained;
    } cases[] = {
        {.what = "no package, chained", .package = nullptr, .chained = true},
        {.what = "bought", .package = &bought, .chained = false},
        {.what = "item type 4, chained", .package = &kindFour, .chained = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The costume offer is hidden before each call, otherwise the row before would already
        // satisfy the check that it is visible.
        costume()->setVisible(false);
        shopApi().VAZPackageWnd.fnPackageShow(true, c.package, c.chained);
        frames(1);
        EXPECT_FALSE(offer()->isVisible());
        EXPECT_TRUE(costume()->isVisible()) << "the costume packages of the sample are on sale";
        // The rows pass true, false and true in turn, so a flag kept from the call before would
        // fail in the second or third row.
        EXPECT_EQ(costume()->getChained(), c.chained);
    }
}

// Two units are named at most: days and hours, hours and minutes, or minutes and seconds, and
// below a minute the seconds alone. For example 90061 is 86400 + 3600 + 60 + 1, and the minute and
// second are left out. In the "Language_fa" row the smaller unit fills the first place, so 2 days
// 1 hour expects {1, 2}.
TEST_F(PackageOfferTest, TheCostumeCountdownNamesTheLargestUnits)
{
    struct Case {
        const char* what;
        long left;
        int text;
        std::initializer_list<int> numbers;
        const char* language;
    } cases[] = {
        {.what = "1 d 1 h 1 min 1 s", .left = 90061, .text = 204, .numbers = {1, 1}, .language = "Language_en"},
        {.what = "59 s", .left = 59, .text = 210, .numbers = {59}, .language = "Language_en"},
        {.what = "61 s", .left = 61, .text = 206, .numbers = {1, 1}, .language = "Language_en"},
        {.what = "1 h 2 min", .left = 3720, .text = 205, .numbers = {1, 2}, .language = "Language_en"},
        {.what = "2 d 1 h, reversed", .left = 2 * 86400 + 3600, .text = 204, .numbers = {1, 2}, .language = "Language_fa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The language is set before the offer is shown because it decides the order in which the
        // numbers fill the text.
        writeSetting(settings_keys::kInGameLanguage, std::string(c.language));
        costumePackage(10)->end = static_cast<uint32_t>(logintest::kNow + c.left);
        // Shown as a chain step, so none of these rounds runs the quest follow-up and the count at
        // the end of the test can be exactly 1.
        shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, true);
        frames(1);
        ASSERT_TRUE(costume()->isVisible());
        EXPECT_EQ(windowground::labelOf(costume(), Cos::kTimeLeft), withNumbers(windowground::text(c.text), c.numbers));
        costume()->setVisible(false);
    }
    writeSetting(settings_keys::kInGameLanguage, std::string("Language_en"));
    // A sale that ended a second ago does not show, and its pending package is forgotten.
    costumePackage(10)->end = static_cast<uint32_t>(logintest::kNow - 1);
    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, false);
    frames(1);
    // Package 11 was left untouched here, yet the window stays away: the end of package 10 decides
    // for the whole offer. Package 10 being bought does not have that effect, as the store
    // purchase test shows.
    EXPECT_FALSE(costume()->isVisible());
    EXPECT_EQ(questUpdates, 1) << "outside the chain the quest follow-up runs";
}

// Covers a whole costume purchase: the price on show, the single pending purchase, the refused
// close, the answer from billing, and the second showing with one side already bought.
TEST_F(PackageOfferTest, TheCostumeOfferIsBoughtInTheStoreAndThenShowsThatSideGreyed)
{
    // The same string is the key of the price text and the product code sent to the store, which
    // is why it appears again in the expected shop codes.
    layer->fnInAppData("pkg_costume_spring", "$9.90");
    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, true);
    frames(1);
    ASSERT_TRUE(costume()->isVisible());
    EXPECT_EQ(windowground::labelOf(costume(), Cos::kFirstPrice), "$9.90");
    EXPECT_EQ(windowground::labelOf(costume(), Cos::kFirstCount), "x 1");
    EXPECT_FALSE(greyed(Cos::kFirstBuy));

    tapControl(costume(), Cos::kFirstBuy);
    // The second side is tapped while the first purchase is still pending, and the list below
    // shows that no code for it went out.
    tapControl(costume(), Cos::kSecondBuy);
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"pkg_costume_spring"})) << "one purchase at a time";
    tapControl(costume(), Cos::kClose);
    EXPECT_TRUE(costume()->isVisible());
    const std::string name = ZQBuffData::getShareGameBuffData()->fnGetPackageName(10);
    EXPECT_TRUE(windowground::boxShowsText(ctrl, windowground::text(3149), withName(12179, name)));
    windowground::closeBox(ctrl);

    GameApplication app;
    app.responseBilling(1);
    frames(1);
    EXPECT_FALSE(costume()->isVisible());
    EXPECT_EQ(costume()->getBuyPackageInfo(), nullptr);
    // The mark is set on the shared record and not just in the window, so it is still there when
    // the offer is built again below.
    EXPECT_TRUE(costumePackage(10)->bought);
    EXPECT_TRUE(layer->getisPresent());

    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, true);
    frames(1);
    ASSERT_TRUE(costume()->isVisible()) << "the other package is still on sale";
    EXPECT_TRUE(greyed(Cos::kFirstBuy));
    EXPECT_FALSE(greyed(Cos::kSecondBuy));
    tapControl(costume(), Cos::kFirstBuy);
    // The platform calls pile up over the whole test, so a size of 1 means the spring purchase
    // above is still the only one.
    EXPECT_EQ(shopCodes().size(), 1u) << "a bought package is not sold again";
}

TEST_F(PackageOfferTest, AFailedPurchaseKeepsTheCostumeOfferAndTheNextPurchaseGoesThrough)
{
    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, true);
    frames(1);
    tapControl(costume(), Cos::kSecondBuy);
    GameApplication app;
    app.responseBilling(0);
    frames(1);
    EXPECT_TRUE(costume()->isVisible());
    EXPECT_FALSE(costumePackage(11)->bought);
    // This is what makes the retry possible: with a package still pending, the next tap on a buy
    // button would send nothing.
    EXPECT_EQ(costume()->getBuyPackageInfo(), nullptr);
    // The message about the failed purchase is closed first so that the next tap is meant for the
    // offer and not for the box.
    windowground::closeBox(ctrl);
    tapControl(costume(), Cos::kSecondBuy);
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"pkg_costume_winter", "pkg_costume_winter"}));
}

// The stored flag suppresses the offer but not what comes after it: an unchained call still runs
// the quest follow-up, a chained one still leaves it alone.
TEST_F(PackageOfferTest, NotTodayHidesTheCostumeOfferUntilTheFlagIsCleared)
{
    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, true);
    frames(1);
    tapControl(costume(), Cos::kNotToday);
    EXPECT_FALSE(costume()->isVisible());
    EXPECT_TRUE(readSetting(settings_keys::kpackageonday));
    EXPECT_EQ(questUpdates, 0) << "a chain step hands on, the quest follow-up is not its part";

    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, false);
    frames(1);
    EXPECT_FALSE(costume()->isVisible());
    EXPECT_EQ(questUpdates, 1) << "outside the chain the quest follow-up still runs";
    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, true);
    frames(1);
    EXPECT_EQ(questUpdates, 1);

    // Clearing the setting is enough to bring the offer back, so nothing else remembers the
    // choice.
    writeSetting(settings_keys::kpackageonday, false);
    shopApi().CSNGPackage_CosWnd.fnPackage_CosShow(true, false);
    frames(1);
    EXPECT_TRUE(costume()->isVisible());
}

// Fixture for the landmark-buff popup. The linked event functions read the fields below when they
// are called, so a test changes the event by assigning a field and need not link anything again.
class LandMarkBuffOfferTest : public logintest::LoginTest {
protected:
    using L = VAZPackageLandMarkBuffWnd;
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::PackageLandMarkBuffWnd,
                                                  "Data/UI/package_landmarkbuff.UI", 343));
        writeSetting(settings_keys::kpackageLandMark, false);
        auto& month = eventsApi().CZQMonthEventAdmin;
        // The popup gets the address of a constant record or null; the record has no contents set,
        // as it merely stands for an event that is running.
        month.getCurrentEvent.link([this] { return eventRuns ? &kMonthEventRunning : nullptr; });
        month.fnCurrentEventaggregationTime.link([this] { return aggregation; });
        month.getLandMarkBuffOffer.link([this] { return offer; });
        month.fnGetCafeMonthlyEvent.link([this](bool, int tab) { eventTabs.push_back(tab); });
        // Counts the hand-on only when it both shows the time sale and carries the chain flag, so
        // a call lacking either leaves the count where it was.
        shopApi().VAZTimeSaleWnd.fnTimeSaleShow.link([this](bool show, bool chained) {
            if (show && chained)
                ++timeSales;
        });
    }
    L* popup() const { return L::shared(); }

    bool eventRuns = true;
    // Zero still counts as running and -1 as over; the first row of the table uses 0 to hold that
    // boundary.
    long aggregation = 100;
    // A picture name and a list of text ids separated by "^". The test reads the labels of 930,
    // 934 and 2714.
    std::optional<MonthLandMarkBuffOffer> offer = MonthLandMarkBuffOffer{"premium_img_package.spr", "930^934^2714^1208"};
    std::vector<int> eventTabs;
    int timeSales = 0;
};

// Each refused row breaks one condition and keeps the others met, so a failure tells which check
// is wrong. A refusal must hand on exactly once and a shown popup must not hand on yet.
TEST_F(LandMarkBuffOfferTest, ShowsOnlyForARunningEventsOfferAndOtherwiseHandsOnToTheTimeSale)
{
    struct Case {
        const char* what;
        bool eventRuns;
        long aggregation;
        bool hasOffer;
        bool notToday;
        bool shows;
    } cases[] = {
        {.what = "a running event's offer", .eventRuns = true, .aggregation = 0, .hasOffer = true, .notToday = false, .shows = true},
        {.what = "no event", .eventRuns = false, .aggregation = 100, .hasOffer = true, .notToday = false, .shows = false},
        {.what = "the event's count is over", .eventRuns = true, .aggregation = -1, .hasOffer = true, .notToday = false, .shows = false},
        {.what = "no offer in the record", .eventRuns = true, .aggregation = 100, .hasOffer = false, .notToday = false, .shows = false},
        {.what = "not today", .eventRuns = true, .aggregation = 100, .hasOffer = true, .notToday = true, .shows = false},
    };
    // The loop overwrites the field, in one row with no offer at all, so the original is kept here
    // for the rows that need it back.
    const MonthLandMarkBuffOffer shown = *offer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eventRuns = c.eventRuns;
        aggregation = c.aggregation;
        offer = c.hasOffer ? std::optional(shown) : std::nullopt;
        writeSetting(settings_keys::kpackageLandMark, c.notToday);
        timeSales = 0;
        shopApi().VAZPackageLandMarkBuffWnd.fnPackageLandMarkBuffShow(true);
        frames(1);
        EXPECT_EQ(popup()->isVisible(), c.shows);
        EXPECT_EQ(timeSales, c.shows ? 0 : 1);
        if (c.shows) {
            // The first three ids of the list, each in two labels.
            EXPECT_EQ(windowground::labelOf(popup(), 15), windowground::text(930));
            EXPECT_EQ(windowground::labelOf(popup(), 18), windowground::text(934));
            EXPECT_EQ(windowground::labelOf(popup(), 20), windowground::text(2714));
        }
        popup()->setVisible(false);
    }
}

TEST_F(LandMarkBuffOfferTest, NotTodayStoresTheFlagAndTheEventButtonOpensTheEventWithoutTheTimeSale)
{
    shopApi().VAZPackageLandMarkBuffWnd.fnPackageLandMarkBuffShow(true);
    frames(1);
    ASSERT_TRUE(popup()->isVisible());
    tapControl(popup(), L::kNotToday);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(readSetting(settings_keys::kpackageLandMark));
    EXPECT_EQ(timeSales, 1);

    // The first half left the flag stored, and with it set the popup would not open a second time.
    writeSetting(settings_keys::kpackageLandMark, false);
    shopApi().VAZPackageLandMarkBuffWnd.fnPackageLandMarkBuffShow(true);
    frames(1);
    tapControl(popup(), L::kGoToEvent);
    EXPECT_FALSE(popup()->isVisible());
    // The event window is asked for once, on tab 0. The time sale count stays at the 1 left by the
    // first half of the test.
    EXPECT_EQ(eventTabs, (std::vector<int>{0}));
    EXPECT_EQ(timeSales, 1) << "the event window follows instead";
}

class HiddenOfferPopupsTest : public logintest::LoginTest {};

// Five offer popups no feature shows: each is built from its own layout as a modal popup and
// stays hidden once the layout is read.
TEST_F(HiddenOfferPopupsTest, EachReadsItsLayoutAsAModalPopupAndStaysHidden)
{
    struct Case {
        const char* what;
        WndSlot slot;
        const char* layout;
        int index;
    } cases[] = {
        {.what = "special", .slot = WndSlot::NewItemPopupWnd, .layout = "Data/UI/package_special.UI", .index = 347},
        {.what = "pet salon", .slot = WndSlot::SystemUpdateSalongWnd, .layout = "Data/UI/package_petsalong.UI", .index = 348},
        {.what = "event shop", .slot = WndSlot::PopupEventShop, .layout = "Data/UI/package_event.UI", .index = 349},
        {.what = "pendant pair", .slot = WndSlot::PackagePandent, .layout = "Data/UI/package_pendant.UI", .index = 350},
        {.what = "costume draw", .slot = WndSlot::PackageCostumeGachaWnd, .layout = "Data/UI/package_costume_gacha.UI", .index = 351},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row has to be in place before the window is asked for, because it ties the slot to
        // the layout file to read.
        ASSERT_TRUE(windowground::installTableRow(ctrl, c.slot, c.layout, c.index));
        CZQBaseSpriteWnd* popup = ctrl->getWnd(c.slot);
        ASSERT_NE(popup, nullptr);
        // Hidden before the frame runs, so the last check shows that reading the layout does not
        // make the popup visible again.
        popup->setVisible(false);
        frames(1);
        EXPECT_TRUE(popup->getPreLoad()) << "the layout was read";
        EXPECT_NE(popup->WndAtIndex(4), nullptr) << "its close button";
        EXPECT_EQ(popup->getType(), WND_TYPE_POPUP);
        EXPECT_FALSE(popup->isVisible());
    }
}

} // namespace
