// The time-sale and pet-toy package popup: what a live sale shows and that an ended one does not
// open, the package's discount (and none without an original price), the refused close while a
// purchase is pending, the back key's question on the package layout, and the store purchase
// ending in the billing result.
#include "app/LoginFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "guests/GuestWindowGround.h"
#include "net/CZQTimer.h"
#include "player/CSNGUser.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "shop/VAZTimeSaleWnd.h"
#include "ui/CZQWndTable.h"

namespace {

using W = VAZTimeSaleWnd;

// The sample time-sale table: sale 1 lasts 86,400 s, 120 ribbons without bonus, for sale_01;
// sale 2 lasts 172,800 s, 330 ribbons and a bonus of 50.
constexpr int kSaleDay = 86400;

class TimeSaleTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::TimeSaleWnd, "Data/UI/package_discount.UI", 303))
            << "no window table row for the time-sale popup";
        user = playAs({.cafe = 4242, .account = 77, .level = 14, .gold = 100, .cash = 100});
        CZQTimer::getShareLocalizaion()->readTimeSales();
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow));
        java->clearCalls();
    }
    void TearDown() override
    {
        CZQTimer::getShareLocalizaion()->fnTimeSaleInfoInit();
        user = nullptr;
        LoginTest::TearDown();
    }
    W* popup() const { return W::shared(); }
    // The server announces sale `index`, started `ago` seconds before now.
    void announce(int index, int ago)
    {
        CZQTimer* clock = CZQTimer::getShareLocalizaion();
        const std::string pay = "<RSLT Result=\"1\"><PAY T=\"" + std::to_string(index) + "\" TS=\"" +
                                std::to_string(static_cast<long long>(clock->ServerTime) - ago) + "\"/></RSLT>";
        ASSERT_TRUE(clock->fnTimeSaleServerData(pay.c_str()));
    }
    std::vector<std::string> shopCodes() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->calls())
            if (c.method.name == "SendShopCode" && !c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }
    std::string label(int index) const { return windowground::labelOf(popup(), index); }
    std::string withName(int id, const std::string& name) const
    {
        std::string t = text(id);
        t.replace(t.find("%s"), 2, name);
        return t;
    }

    engine::RefPtr<CSNGUser> user;
};

TEST_F(TimeSaleTest, ALiveSaleShowsItsRewardPriceAndTimeAndAnEndedOneDoesNotOpen)
{
    layer->fnInAppData("sale_02", "$2.99");
    layer->fnInAppData("dia_04", "$5.99");
    struct Case {
        const char* what;
        int index;
        int ago;
        bool opens;
        std::string reward;
    } cases[] = {
        {.what = "a bonus of 50", .index = 2, .ago = 10, .opens = true, .reward = "330 + 50"},
        {.what = "no bonus", .index = 1, .ago = 10, .opens = true, .reward = "120"},
        {.what = "ended a second ago", .index = 1, .ago = kSaleDay + 1, .opens = false, .reward = ""},
        {.what = "ends this very second", .index = 1, .ago = kSaleDay, .opens = false, .reward = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        announce(c.index, c.ago);
        shopApi().VAZTimeSaleWnd.fnTimeSaleShow(true, false);
        frames(1);
        EXPECT_EQ(popup()->isVisible(), c.opens);
        if (!c.opens)
            continue;
        EXPECT_EQ(label(W::kReward), c.reward);
        EXPECT_TRUE(windowground::shownIn(popup(), W::kSaleGroup));
        EXPECT_FALSE(windowground::shownIn(popup(), W::kPackageGroup));
        shopApi().VAZTimeSaleWnd.fnTimeSaleShow(false, false);
        EXPECT_FALSE(popup()->isVisible());
    }
    announce(2, 10);
    shopApi().VAZTimeSaleWnd.fnTimeSaleShow(true, true);
    frames(1);
    EXPECT_EQ(label(W::kSalePrice), "$2.99");
    EXPECT_EQ(label(W::kSaleOriginal), "$5.99");
    // 172,800 - 10 s left: one day, 23 hours.
    std::string left = text(200);
    left.replace(left.find("%d"), 2, "1");
    left.replace(left.find("%d"), 2, "23");
    EXPECT_EQ(label(W::kSaleTime), left);
}

TEST_F(TimeSaleTest, TheSaleIsBoughtInTheStoreAndAPendingPurchaseHoldsThePopupOpen)
{
    announce(1, 10);
    shopApi().VAZTimeSaleWnd.fnTimeSaleShow(true, false);
    frames(1);
    tapControl(popup(), W::kSaleBuy);
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"sale_01"}));
    EXPECT_TRUE(popup()->getisInApp());
    EXPECT_TRUE(layer->getSleepModeTimeCal());
    tapControl(popup(), W::kSaleBuy);
    EXPECT_EQ(shopCodes().size(), 1u) << "no second purchase while one is pending";

    const std::string name = popup()->getInAppItemName();
    EXPECT_FALSE(name.empty());
    tapControl(popup(), W::kSaleClose);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(3149), withName(12179, name)));

    windowground::closeBox(ctrl);
    GameApplication app;
    app.responseBilling(1);
    frames(1);
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(12028), withName(12032, name)));
    EXPECT_FALSE(popup()->isVisible()) << "a success closes the sale";
    EXPECT_FALSE(popup()->getisInApp());
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->getSaleIndex(), 0) << "and the sale is over";
}

TEST_F(TimeSaleTest, ThePetToyPackageShowsItsDiscountAndAsksBeforeTheBackKeyClosesIt)
{
    struct Case {
        const char* what;
        int sale, original;
        bool discountShown;
        std::string discount;
    } cases[] = {
        {.what = "700 of 1000", .sale = 700, .original = 1000, .discountShown = true, .discount = "30"},
        {.what = "999 of 1000: the fraction is cut", .sale = 999, .original = 1000, .discountShown = true, .discount = "1"},
        {.what = "no original price", .sale = 700, .original = 0, .discountShown = false, .discount = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagPACKAGEINFO package;
        package.ItemType = 30;
        package.Coupling = 2;
        package.SalePrice = c.sale;
        package.OliginalPrice = c.original;
        package.PriceKey = "pkg_toys";
        shopApi().VAZTimeSaleWnd.fnPetToyPackage(true, &package);
        frames(1);
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_TRUE(windowground::shownIn(popup(), W::kPackageGroup));
        EXPECT_EQ(windowground::shownIn(popup(), W::kPackageDiscount), c.discountShown);
        if (c.discountShown) {
            std::string shown = text(777);
            shown.replace(shown.find("%d"), 2, c.discount);
            const std::size_t percent = shown.find("%%");
            if (percent != std::string::npos)
                shown.replace(percent, 2, "%");
            EXPECT_EQ(label(W::kPackageDiscount), shown);
        }
        EXPECT_EQ(label(W::kPackageNote), text(3662)) << "a package for pets";
        // The back key asks; no keeps the layout and the back key armed.
        ctrl->fnDeleteCloseUIInfo_ForBackSpace();
        frames(2);
        EXPECT_TRUE(windowground::boxShows(ctrl, 133, 3659));
        answerBox(false);
        EXPECT_TRUE(popup()->isVisible());
        ctrl->fnDeleteCloseUIInfo_ForBackSpace();
        frames(2);
        answerBox(true);
        EXPECT_FALSE(popup()->isVisible());
    }
}

// Both layouts grow in: half size at the screen centre, a 0.2 s wait, 1.1 after 0.3 s more, then
// 0.9 and 1.0 a tenth of a second apart.
TEST_F(TimeSaleTest, BothLayoutsPopInFromHalfSizeAtTheScreenCentre)
{
    announce(1, 10);
    tagPACKAGEINFO package;
    package.ItemType = 14;
    package.Coupling = 1;
    package.PriceKey = "pkg_toys";
    const struct {
        const char* what;
        int group;
        void (*open)(tagPACKAGEINFO*);
        void (*close)();
    } cases[] = {
        {.what = "time sale", .group = W::kSaleGroup,
         .open = [](tagPACKAGEINFO*) { shopApi().VAZTimeSaleWnd.fnTimeSaleShow(true, false); },
         .close = [] { shopApi().VAZTimeSaleWnd.fnTimeSaleShow(false, false); }},
        {.what = "pet-toy package", .group = W::kPackageGroup,
         .open = [](tagPACKAGEINFO* p) { shopApi().VAZTimeSaleWnd.fnPetToyPackage(true, p); },
         .close = [] { shopApi().VAZTimeSaleWnd.fnPetToyPackage(false, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open(&package);
        ASSERT_TRUE(popup()->isVisible());
        CZQBaseSpriteWnd* group = popup()->WndAtIndex(c.group);
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->getScale(), 0.5f);
        EXPECT_EQ(group->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
        ASSERT_NE(group->getParent(), nullptr);
        const engine::Point centre = group->getParent()->convertToWorldSpace(group->getPosition());
        EXPECT_NEAR(centre.x, 400, 0.5);
        EXPECT_NEAR(centre.y, 240, 0.5);
        frames(7); // 0.175 s: still waiting
        EXPECT_FLOAT_EQ(group->getScale(), 0.5f);
        // The largest scale, then the smallest one after it, frame by frame for 0.8 s.
        float largest = 0, smallestAfter = 2;
        for (int f = 0; f < 25; ++f) {
            frames(1);
            const float now = group->getScale();
            if (now > largest) {
                largest = now;
                smallestAfter = 2;
            }
            smallestAfter = std::min(smallestAfter, now);
        }
        EXPECT_NEAR(largest, 1.1f, 0.001f);
        EXPECT_NEAR(smallestAfter, 0.9f, 0.001f);
        EXPECT_FLOAT_EQ(group->getScale(), 1.0f);
        // Opened again, it starts over from half size at the same place.
        c.open(&package);
        EXPECT_FLOAT_EQ(group->getScale(), 0.5f);
        const engine::Point again = group->getParent()->convertToWorldSpace(group->getPosition());
        EXPECT_NEAR(again.x, 400, 0.5);
        EXPECT_NEAR(again.y, 240, 0.5);
        c.close();
        frames(1);
        EXPECT_FALSE(popup()->isVisible());
    }
}

} // namespace
