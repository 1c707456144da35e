// The pendant list and the pendant upgrade: the list from the HUD without its checkbox and the
// automatic one skipped for the day, a row bought in the store with its product, the refused
// close while the purchase is pending, the billing response that clears it (and closes on
// success), and the upgrade offered only in the running pendant's last week, selling the double
// discount when the upgrade is the same pendant.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "guests/GuestWindowGround.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "shop/VAZPackagePandentBWnd.h"
#include "shop/VAZPendantUpgradeWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using List = VAZPackagePandentBWnd;
using Row = VAZPackagePendentBItemWnd;
using Up = VAZPendantUpgradeWnd;

// The sample pendants: 1 "buff_week" (upgrade 2, from level 10), 2 "buff_month" (upgrade 3,
// from level 20), 3 not on sale.
constexpr long kWeek = 604800;

// Each test starts with a logged-in level 14 player, gives that player a pendant through
// runPendant() where it matters, opens a window through its shopApi() link and taps its controls.
// Results are read back from the windows, from the Java calls recorded by java and from the
// timeSales counter.
class PendantOfferTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal failure in the base SetUp() ends just that function, so without this return the
        // windows would be installed on a login that never came up. GoogleTest still runs
        // TearDown() after such a failure.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::PendentBWnd, "Data/UI/package_pendant_b.UI", 344));
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::PendatnUpgradeWnd,
                                                  "Data/UI/package_pendant_upgrade.UI", 345));
        user = playAs({.cafe = 4242, .account = 77, .level = 14, .gold = 100, .cash = 100});
        // The clock is pinned to kNow, the same base that runPendant() adds its offset to, which
        // is what makes the seven-day edge testable to the second.
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow));
        // Dropping the shared table here and again in TearDown() keeps edits from leaking between
        // tests: the last test rewrites an UpgradeBuffIndex in it.
        ZQBuffData::deleteShareGameBuffData();
        // A day flag left set would suppress the automatic opening that the first test begins
        // with.
        writeSetting(settings_keys::kpackagepandentB, false);
        // Takes the place of the window that follows in the chain. Just the calls with both flags
        // true are counted, so an opening that is not chained leaves timeSales alone.
        shopApi().VAZTimeSaleWnd.fnTimeSaleShow.link([this](bool show, bool chained) {
            if (show && chained)
                ++timeSales;
        });
        // Calls made during login and setup are forgotten, so shopCodes() reports what the test
        // itself caused.
        java->clearCalls();
    }
    void TearDown() override
    {
        ZQBuffData::deleteShareGameBuffData();
        // The player reference is let go before the base class takes down the login it was made
        // in.
        user = nullptr;
        LoginTest::TearDown();
    }
    List* list() const { return List::shared(); }
    Up* upgrade() const { return Up::shared(); }
    UserData* record() const { return user->getUserData(); }
    // The first visible row of the list.
    Row* firstRow() const
    {
        CZQScrollWnd_Optimization* scroll = list() ? list()->getList() : nullptr;
        if (!scroll)
            return nullptr;
        // Slots of another type, hidden slots and rows without a pendant are passed over. The
        // result is null when nothing fits, so a caller has to check it before touching the row.
        for (CZQBaseSpriteWnd* slot : scroll->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getPendant())
                return row;
        return nullptr;
    }
    // Keeps the order and the repeats of the recorded SendShopCode calls, so comparing the whole
    // vector checks both which product was asked for and that it was asked for once. A call whose
    // first argument is no string is skipped.
    std::vector<std::string> shopCodes() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->calls())
            if (c.method.name == "SendShopCode" && !c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }
    // Builds the expected message by hand from text 12179. If that text had no "%s", find() would
    // give npos and replace() would throw std::out_of_range, failing the test instead of comparing
    // a wrong string.
    std::string pendingBody(const std::string& name) const
    {
        std::string t = windowground::text(12179);
        t.replace(t.find("%s"), 2, name);
        return t;
    }
    // The second argument is in seconds from kNow and may be negative: -1 stores a time one second
    // in the past, 604800 one exactly a week ahead. An id of 0 stands for no pendant.
    void runPendant(int id, long endsIn)
    {
        record()->setLMI(static_cast<int16_t>(id));
        record()->setLMET(static_cast<uint32_t>(logintest::kNow + endsIn));
    }

    engine::RefPtr<CSNGUser> user;
    int timeSales = 0;
};

TEST_F(PendantOfferTest, TheHudListShowsNoCheckboxAndTheAutomaticOneIsSkippedForTheDay)
{
    // The second argument separates the two ways in: false is the automatic opening, which obeys
    // the day flag, and true is the HUD, which ignores it.
    shopApi().VAZPackagePandentBWnd.fnPackagePandentB_Show(true, false);
    frames(1);
    ASSERT_TRUE(list()->isVisible());
    EXPECT_TRUE(windowground::shownIn(list(), List::kNotToday));
    tapControl(list(), List::kNotToday);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_TRUE(readSetting(settings_keys::kpackagepandentB));

    shopApi().VAZPackagePandentBWnd.fnPackagePandentB_Show(true, false);
    frames(1);
    EXPECT_FALSE(list()->isVisible()) << "the automatic offer obeys the flag";
    shopApi().VAZPackagePandentBWnd.fnPackagePandentB_Show(true, true);
    frames(1);
    ASSERT_TRUE(list()->isVisible()) << "the HUD does not";
    EXPECT_FALSE(windowground::shownIn(list(), List::kNotToday));
    EXPECT_FALSE(windowground::shownIn(list(), List::kNotTodayText));
}

TEST_F(PendantOfferTest, ARowIsBoughtInTheStoreAndTheBillingResponseEndsThePurchase)
{
    // The row is expected to show exactly this store string as its price.
    layer->fnInAppData("buff_week", "$2.99");
    shopApi().VAZPackagePandentBWnd.fnPackagePandentB_Show(true, true);
    frames(2);
    Row* row = firstRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getPendant()->nIndex, 1);
    EXPECT_EQ(windowground::labelOf(row, Row::kPrice), "$2.99");

    struct Case {
        const char* what;
        int code;
        bool closes;
    } cases[] = {
        {.what = "refused", .code = 0, .closes = false},
        {.what = "bought", .code = 1, .closes = true},
    };
    GameApplication app;
    // The order of the cases matters, because both use the same row of the same open list. The
    // refused purchase comes first since it leaves the list showing; the successful one closes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        java->clearCalls();
        tapControl(row, Row::kBuy);
        // The second tap falls while the first purchase is still pending and must not add a second
        // code.
        tapControl(row, Row::kBuy);
        EXPECT_EQ(shopCodes(), (std::vector<std::string>{"buff_week"})) << "one purchase at a time";
        ASSERT_TRUE(list()->getisInApp());
        // The name is copied now because the billing response empties it, and the message expected
        // below is built from it.
        const std::string name = list()->getInAppItemName();
        EXPECT_FALSE(name.empty());
        tapControl(list(), List::kClose);
        EXPECT_TRUE(list()->isVisible());
        EXPECT_TRUE(windowground::boxShowsText(ctrl, windowground::text(3149), pendingBody(name)));
        // The refusal box is put away before the billing response, so the checks after it start
        // without that box.
        windowground::closeBox(ctrl);

        app.responseBilling(c.code);
        frames(1);
        EXPECT_FALSE(list()->getisInApp());
        EXPECT_TRUE(list()->getInAppItemName().empty());
        EXPECT_EQ(list()->isVisible(), !c.closes);
        windowground::closeBox(ctrl);
    }
}

TEST_F(PendantOfferTest, TheUpgradeIsOfferedInTheRunningPendantsLastWeek)
{
    layer->fnInAppData("buff_month_up", "$5.99");
    struct Case {
        const char* what;
        int pendant;
        long endsIn;
        bool offered;
    } cases[] = {
        {.what = "ends in exactly 7 days", .pendant = 1, .endsIn = kWeek, .offered = true},
        {.what = "a second later", .pendant = 1, .endsIn = kWeek + 1, .offered = false},
        {.what = "already over", .pendant = 1, .endsIn = -1, .offered = false},
        {.what = "no pendant", .pendant = 0, .endsIn = 100, .offered = false},
    };
    // The limit is inclusive: 604800 seconds left is offered and 604801 is not. An end in the past
    // and pendant 0 are refused as well, and each refusal must pass the chain on exactly once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runPendant(c.pendant, c.endsIn);
        // Reset per case, so the expected 0 or 1 counts this opening alone.
        timeSales = 0;
        shopApi().VAZPendantUpgradeWnd.fnPendantUpgradeShow(true, true);
        frames(1);
        EXPECT_EQ(upgrade()->isVisible(), c.offered);
        EXPECT_EQ(timeSales, c.offered ? 0 : 1) << "a chained opening with nothing to show hands on";
        if (c.offered) {
            EXPECT_EQ(windowground::labelOf(upgrade(), Up::kNextPrice), "$5.99");
        }
        // Hidden by hand so that a window left over from one case cannot pass for an opening in
        // the next.
        upgrade()->setVisible(false);
    }
}

TEST_F(PendantOfferTest, TheUpgradeSellsItsDiscountOrTheDoubleDiscountForTheSamePendant)
{
    // With 1000 seconds left the pendant is well inside its last week, so the offer is certain to
    // appear and the cases differ only in the pendant it leads to.
    runPendant(1, 1000);
    struct Case {
        const char* what;
        int upgradeTo;
        std::string product;
    } cases[] = {
        {.what = "the next pendant", .upgradeTo = 2, .product = "buff_month_up"},
        {.what = "the same pendant again", .upgradeTo = 1, .product = "buff_week_up2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Edits the shared row of pendant 1 in place. Pointing it at 2 sells "buff_month_up", the
        // next pendant's own discount; pointing it at 1 itself sells "buff_week_up2".
        ZQBuffData::getShareGameBuffData()->fnGetBuffData_At_Index(1)->UpgradeBuffIndex = static_cast<uint16_t>(c.upgradeTo);
        java->clearCalls();
        shopApi().VAZPendantUpgradeWnd.fnPendantUpgradeShow(true, false);
        frames(1);
        ASSERT_TRUE(upgrade()->isVisible());
        tapControl(upgrade(), Up::kBuy);
        EXPECT_EQ(shopCodes(), (std::vector<std::string>{c.product}));
        ASSERT_TRUE(upgrade()->getisInApp());
        // With the purchase pending, the close button must leave the window up and explain itself
        // with a box naming the item.
        tapControl(upgrade(), Up::kClose);
        EXPECT_TRUE(upgrade()->isVisible());
        EXPECT_TRUE(windowground::boxShowsText(ctrl, windowground::text(3149), pendingBody(upgrade()->getInAppItemName())));
        windowground::closeBox(ctrl);
        GameApplication app;
        app.responseBilling(1);
        frames(1);
        EXPECT_FALSE(upgrade()->isVisible());
        EXPECT_FALSE(upgrade()->getisInApp());
        windowground::closeBox(ctrl);
    }
    EXPECT_EQ(timeSales, 0) << "an opening from the HUD is no chain step";
}

} // namespace
