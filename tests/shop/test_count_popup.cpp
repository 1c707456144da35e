// The quantity chooser as a shop opens it before a purchase: the count it starts at and keeps
// between the limits, the total price, the currency icon of each kind, and the one count it hands
// back on OK (none on close or the back key).
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "guests/GuestWindowGround.h"
#include "shop/VAZCountPopupWnd.h"
#include "ui/CZQWndTable.h"

namespace {

using P = VAZCountPopupWnd;

// A shop row that keeps the counts it is handed.
class Shop : public engine::Node {
public:
    // The node comes back autoreleased, so a caller that wants it past the current frame has to
    // hold a reference of its own, as the fixture does.
    static Shop* create()
    {
        auto* s = new Shop();
        s->autorelease();
        return s;
    }
    // Each delivery is appended and not just flagged, so a count handed over twice shows as a
    // second element.
    void bought(int count) { counts.push_back(count); }
    std::vector<int> counts;
};

class CountPopupTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failure in the base set-up
        // has to be looked for here before ctrl is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::CountPopupWnd, "Data/UI/popup_magicitem_num.UI", 260))
            << "no window table row for the quantity chooser";
        ASSERT_NE(popup(), nullptr);
        shop = engine::RefPtr<Shop>(Shop::create());
    }
    void TearDown() override
    {
        // The test framework runs TearDown after a failed SetUp too, so ctrl and the window may
        // both be missing here.
        if (ctrl)
            if (CZQBaseSpriteWnd* w = ctrl->getWnd(WndSlot::CountPopupWnd)) {
                // The slot is emptied before the window is removed, so the controller does not
                // name a window that has left the tree. The pointer was fetched first because the
                // slot no longer gives it afterwards.
                ctrl->setWnd(WndSlot::CountPopupWnd, nullptr);
                w->removeFromParentAndCleanup(true);
            }
        shop = nullptr;
        LoginTest::TearDown();
    }

    P* popup() const { return P::shared(); }
    // The premium shop's special row: 1 to 10 pieces at 30 ribbons.
    void open(int count, int minimum = 1, int maximum = 10, int kind = 18, int price = 30,
              const char* icon = nullptr, int frame = 0)
    {
        // The popup gets the shop as a bare pointer together with the member to call on OK; the
        // fixture's own reference keeps that target alive while the window is open.
        popup()->setShow(true, count, minimum, maximum, kind, price, icon, frame, shop.get(),
                         P::countChosen(&Shop::bought));
        frames(1);
    }
    bool isOpen() const { return popup()->isVisible(); }
    std::string labelText(int index) const { return windowground::labelOf(popup(), index); }
    unsigned frameOf(int index) const { return windowground::frameOf(popup()->WndAtIndex(index)); }
    // With times at 0 nothing is tapped, which lets a table case leave a button out.
    void press(int index, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            tapControl(popup(), index);
    }

    engine::RefPtr<Shop> shop;
};

TEST_F(CountPopupTest, TheCountStaysBetweenTheLimitsAndPricesTheTotal)
{
    struct Case {
        const char* what;
        int start;
        int minimum;
        int maximum;
        int price;
        int minus;
        int plus;
        const char* count;
        const char* total;
    } cases[] = {
        {.what = "a counter of 0 starts at the minimum", .start = 0, .minimum = 1, .maximum = 10, .price = 30,
         .minus = 0, .plus = 0, .count = "X 1", .total = "30"},
        {.what = "plus raises it", .start = 1, .minimum = 1, .maximum = 10, .price = 30, .minus = 0, .plus = 3,
         .count = "X 4", .total = "120"},
        {.what = "plus at the maximum stays", .start = 9, .minimum = 1, .maximum = 10, .price = 30, .minus = 0,
         .plus = 3, .count = "X 10", .total = "300"},
        {.what = "minus at the minimum stays", .start = 2, .minimum = 1, .maximum = 10, .price = 30, .minus = 3,
         .plus = 0, .count = "X 1", .total = "30"},
        {.what = "a start above the maximum is cut to it", .start = 50, .minimum = 1, .maximum = 10, .price = 7,
         .minus = 0, .plus = 0, .count = "X 10", .total = "70"},
        {.what = "limits that cross leave the minimum", .start = 4, .minimum = 3, .maximum = 2, .price = 5,
         .minus = 1, .plus = 1, .count = "X 3", .total = "15"},
        {.what = "a total past the int range", .start = 10, .minimum = 1, .maximum = 10, .price = 400000000,
         .minus = 0, .plus = 0, .count = "X 10", .total = "4000000000"},
    };
    // Every case opens the window afresh, so the start count goes through the limits each time: 50
    // with limits 1 to 10 becomes 10, and 10 pieces at 7 give 70.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.start, c.minimum, c.maximum, 18, c.price);
        ASSERT_TRUE(isOpen());
        // Minus is pressed before plus. With the crossed limits 3 and 2, the start of 4 becomes 3
        // and neither button moves it, so the total is 3 * 5 = 15.
        press(P::kMinus, c.minus);
        press(P::kPlus, c.plus);
        EXPECT_EQ(labelText(P::kCount), c.count);
        // Ten pieces at 400000000 make 4000000000, above the 2147483647 a 32-bit int can hold, so
        // the product has to be formed in a wider type.
        EXPECT_EQ(labelText(P::kTotal), c.total);
        press(P::kClose);
    }
    // All the cases above ended with the close button, so a single count in the list would mean
    // that closing had delivered one.
    EXPECT_TRUE(shop->counts.empty());
}

TEST_F(CountPopupTest, OkHandsTheChosenCountOnceAndCloseOrTheBackKeyHandsNothing)
{
    // The start of 0 is raised to the minimum of 1, and two taps on plus make it 3.
    open(0);
    press(P::kPlus, 2);
    press(P::kOk);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(shop->counts, (std::vector<int>{3}));
    // Further frames give a delayed or repeated callback the time to show up in the list.
    frames(3);
    EXPECT_EQ(shop->counts, (std::vector<int>{3})) << "delivered once";

    open(5);
    press(P::kClose);
    EXPECT_FALSE(isOpen());
    // The window is opened again because the close button has just shut it, and the back key needs
    // an open window to act on.
    open(5);
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    frames(2);
    EXPECT_FALSE(isOpen());
    // Closing forgets the caller: a later OK of another opening names only its own.
    popup()->setShow(true, 2, 1, 10, 18, 30, nullptr, 0, nullptr, nullptr);
    frames(1);
    // This opening has a count of 2 and no target. Had the popup kept the shop from before, the
    // list would now read 3, 2.
    press(P::kOk);
    EXPECT_EQ(shop->counts, (std::vector<int>{3}));
}

TEST_F(CountPopupTest, TheCurrencyIconShowsTheKindAndTheItemIconTheCallersPicture)
{
    struct Case {
        const char* what;
        int kind;
        unsigned frame;
    } cases[] = {
        {.what = "gold", .kind = 19, .frame = 1},
        {.what = "ribbons", .kind = 18, .frame = 2},
        {.what = "time coupons", .kind = 72, .frame = 6},
    };
    // The order of the cases matters: the last one, time coupons, leaves frame 6 on the icon, and
    // the check after the loop builds on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(1, 1, 10, c.kind);
        EXPECT_EQ(frameOf(P::kCurrencyIcon), c.frame);
        press(P::kClose);
    }
    // Another kind leaves the frame the last opening set.
    open(1, 1, 10, 5);
    EXPECT_EQ(frameOf(P::kCurrencyIcon), 6u);
    press(P::kClose);

    // The frame of 3 goes with the caller's picture and lands on the item icon, a different
    // control from the currency icon checked above.
    open(1, 1, 10, 18, 30, "charge_icon.spr", 3);
    EXPECT_EQ(frameOf(P::kItemIcon), 3u);
}

} // namespace
