// The costume shop and its purchase confirmation: opening, trying on and reverting, the list the
// confirmation gets, its totals and checks, the eight values of cafe/buy_avata_item over real
// HTTP, the refusals that send nothing, and what a purchase's answer does or leaves alone.
#include "CosShopFixture.h"

#include "engine/render/LabelTTF.h"

namespace cosshoptest {
namespace {

// The text ids the window shows.
constexpr int kTextNothingTitle = 612;  // nothing to buy
// Body text paired with 612 in the box that answers Buy when no part has a choice.
constexpr int kTextNothingBody = 613;
// Title shared by two refusals with different outcomes: 640 stops the whole purchase, while 641
// drops one costume and lets the rest go out.
constexpr int kTextRefusedTitle = 2876;  // a costume that cannot be had
constexpr int kTextOffSale = 640;
constexpr int kTextAboveLevel = 641;

using Looks = std::vector<uint16_t>;

// The real avatar as the staff builds it: every part in look 1.
const Looks kStart = {1, 1, 1, 1, 1, 1, 1};

// Three looks per part are compared: the worn one on the real avatar, the one the preview avatar
// has on, and the chosen one waiting to be bought. A chosen look of 0 means there is nothing to
// buy for that part.
TEST_F(CosShopTest, OpeningResetsThePreviewAndShowsTheShownMoneyAndNoTitle)
{
    player()->setTitleIndex(0);
    open();
    ASSERT_TRUE(shop()->isVisible());
    ASSERT_NE(shop()->getPreviewAvata(), nullptr);
    for (uint16_t part = 20; part <= 26; ++part) {
        EXPECT_EQ(shop()->getWornLook(part), real()->getLooks(part)) << part;
        EXPECT_EQ(shop()->getPreviewLook(part), real()->getLooks(part)) << part;
        EXPECT_EQ(shop()->getChosenLook(part), 0) << part;
    }
    // A part's revert button follows its choice, so with no choices none may be visible.
    for (int mark : W::kPartRevert)
        EXPECT_FALSE(shownIn(shop(), mark)) << mark;
    EXPECT_EQ(labelOf(shop(), W::kGoldLabel), "5000");
    EXPECT_EQ(labelOf(shop(), W::kCashLabel), "500");
    EXPECT_EQ(shop()->getCurrentPart(), 20);
    EXPECT_TRUE(shownIn(shop(), W::kCostumePanel));
    EXPECT_FALSE(shownIn(shop(), W::kCouponPanel));
    ASSERT_NE(shop()->getTitleBadge().label, nullptr);
    EXPECT_EQ(shop()->getTitleBadge().label->getString(), "No Title");
    EXPECT_EQ(shop()->getTitleBadge().label->getParent(), shop()->WndAtIndex(W::kTitleHost));
    // A close stack entry pairs a window with the index of its close control. The loop accepts the
    // shop's entry at any position, so other windows may have entries too.
    bool closable = false;
    for (const tagCLOSEUIINFO& info : ctrl->getCloseStack())
        closable = closable || (info.wnd == shop() && info.index == W::kClose);
    EXPECT_TRUE(closable) << "close control 44 is in the close stack";

    // A later opening starts over: what was tried on is gone.
    tryOn(20, 2);
    EXPECT_EQ(shop()->getChosenLook(20), 2);
    pressShop(W::kClose);
    EXPECT_FALSE(shop()->isVisible());
    // The choice is gone as soon as the shop closes, not just after the next opening.
    EXPECT_EQ(shop()->getChosenLook(20), 0);
    open();
    EXPECT_EQ(shop()->getPreviewLook(20), 1);
}

TEST_F(CosShopTest, MoneyButtonsCloseAndOpenThePremiumShopOnTheirTab)
{
    std::vector<int> tabs;
    // Hiding calls are filtered out, so tabs holds one number per opening, in the order of the
    // presses.
    shopApi().VAZInAppUINew.fnShowInApp.link([&tabs](bool show, int tab, bool) {
        if (show)
            tabs.push_back(tab);
    });
    // The button order gives the expected list: both cash buttons open tab 2, then both gold
    // buttons open tab 1. Each press closes the shop, so each round opens it and chooses again.
    for (int button : {W::kCashShop, W::kCashShop2, W::kGoldShop, W::kGoldShop2}) {
        SCOPED_TRACE(button);
        open();
        tryOn(20, 2);
        pressShop(button);
        EXPECT_FALSE(shop()->isVisible());
        EXPECT_EQ(shop()->getChosenLook(20), 0);
    }
    EXPECT_EQ(tabs, (std::vector<int>{2, 2, 1, 1}));
}

TEST_F(CosShopTest, CostumeRowsShowValuesPriceCurrencyAndMarks)
{
    open();
    selectPart(20);
    // A bonus above zero is written with a plus sign and a zero bonus as a bare 0, so look 2 reads
    // +3 and 0. The currency is checked as the frame number of its icon.
    struct Case {
        uint16_t look;
        std::string skill, stamina, price;
        unsigned currency;
        bool previewed;
    } cases[] = {
        {1, "0", "0", "100", CSNGAvataCosShopItemWnd::kFrameGold, true},
        {2, "+3", "0", "600", CSNGAvataCosShopItemWnd::kFrameGold, false},
        {3, "0", "+5", "40", CSNGAvataCosShopItemWnd::kFrameCash, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        CSNGAvataCosShopItemWnd* row = costumeRow(c.look);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(labelOf(row, CSNGAvataCosShopItemWnd::kSkill), c.skill);
        EXPECT_EQ(labelOf(row, CSNGAvataCosShopItemWnd::kStamina), c.stamina);
        EXPECT_EQ(labelOf(row, CSNGAvataCosShopItemWnd::kPrice), c.price);
        EXPECT_EQ(frameOf(row->WndAtIndex(CSNGAvataCosShopItemWnd::kCurrency)), c.currency);
        EXPECT_EQ(shownIn(row, CSNGAvataCosShopItemWnd::kPreviewMark), c.previewed);
        // Part 20 has no inventory entry: nothing counts as owned, not even the worn look.
        EXPECT_FALSE(row->getOwned());
        EXPECT_TRUE(shownIn(row, CSNGAvataCosShopItemWnd::kNotOwned));
    }
    EXPECT_EQ(labelOf(costumeRow(2), CSNGAvataCosShopItemWnd::kName), "Blue Top");

    // Part 24 has an entry (look 2): it and the worn look count as owned.
    selectPart(24);
    // The two looks are owned for different reasons: look 2 through its inventory entry, look 1
    // because the avatar wears it. Being worn is not enough under part 20, which has no entry.
    for (uint16_t look : {1, 2}) {
        SCOPED_TRACE(look);
        CSNGAvataCosShopItemWnd* row = costumeRow(look);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->getOwned());
        EXPECT_FALSE(shownIn(row, CSNGAvataCosShopItemWnd::kNotOwned));
        EXPECT_TRUE(shownIn(row, CSNGAvataCosShopItemWnd::kOwnedMark));
    }

    // Trying on moves the preview mark to the costume.
    tryOn(20, 3);
    EXPECT_TRUE(shownIn(costumeRow(3), CSNGAvataCosShopItemWnd::kPreviewMark));
    EXPECT_FALSE(shownIn(costumeRow(1), CSNGAvataCosShopItemWnd::kPreviewMark));
}

TEST_F(CosShopTest, TryingOnAnOwnedOrTheWornCostumeOnlyPreviews)
{
    open();
    tryOn(24, 2);
    EXPECT_EQ(shop()->getPreviewLook(24), 2);
    EXPECT_EQ(shop()->getChosenLook(24), 0);
    // kPartRevert is indexed by part minus 20, so index 4 is part 24. Its preview did move from
    // look 1 to 2, yet the button stays hidden because no choice was recorded.
    EXPECT_FALSE(shownIn(shop(), W::kPartRevert[4]));
    tryOn(20, 1);
    EXPECT_EQ(shop()->getChosenLook(20), 0) << "the worn look";

    pressShop(W::kBuy);
    EXPECT_TRUE(boxShows(kTextNothingTitle, kTextNothingBody));
    EXPECT_FALSE(confirm()->isVisible());
    EXPECT_EQ(sent(kBuy), 0u);
}

TEST_F(CosShopTest, RevertingAPartDropsItsChoice)
{
    open();
    tryOn(20, 2);
    tryOn(21, 2);
    EXPECT_TRUE(shownIn(shop(), W::kPartRevert[1]));
    pressShop(W::kPartRevert[1]);
    EXPECT_EQ(shop()->getChosenLook(21), 0);
    // The preview must go back together with the choice, or the avatar would keep showing a
    // costume that is no longer being bought.
    EXPECT_EQ(shop()->getPreviewLook(21), 1);
    EXPECT_FALSE(shownIn(shop(), W::kPartRevert[1]));
    EXPECT_EQ(shop()->getChosenLook(20), 2) << "the other part keeps its choice";

    pressShop(W::kBuy);
    ASSERT_TRUE(confirm()->isVisible());
    EXPECT_EQ(listedParts(), std::vector<int>{20});
    pressConfirm(C::kBuy);
    ASSERT_TRUE(answered(kBuy, 1));
    // After the leading 1001 comes one value per part from 20 to 26. With n as part minus 19, a
    // bought look is sent as n times 1000 plus the look, and a kept one as that number times ten.
    // Part 20 bought in look 2 gives 1002; part 21 kept in look 1 gives 2001 times ten, 20010.
    EXPECT_EQ(lastP(kBuy), "1001,1002,20010,30010,40010,50010,60010,70010");

    // Revert all clears every choice and the preview.
    open();
    tryOn(20, 3);
    tryOn(25, 2);
    pressShop(W::kRevertAll);
    for (uint16_t part = 20; part <= 26; ++part) {
        EXPECT_EQ(shop()->getChosenLook(part), 0) << part;
        EXPECT_EQ(shop()->getPreviewLook(part), shop()->getWornLook(part)) << part;
    }
}

TEST_F(CosShopTest, APurchaseSendsBoughtKeptAndUntouchedPartsAndDressesTheAvatar)
{
    open();
    tryOn(20, 2);  // bought
    tryOn(21, 2);  // listed, then unticked: kept in the real look
    tryOn(24, 2);  // owned: previewed only, sent as the preview's look
    tryOn(25, 2);  // bought
    pressShop(W::kBuy);
    ASSERT_TRUE(confirm()->isVisible());
    // Part 24 is missing because the list follows the chosen looks, and trying on an owned costume
    // records none.
    EXPECT_EQ(listedParts(), (std::vector<int>{20, 21, 25}));
    untick(21);
    EXPECT_EQ(confirm()->getBuyFlag(21), 0);
    // 600 for part 20 plus 250 for part 25. Part 21 costs 30 cash, which left the cash total when
    // it was unticked.
    EXPECT_EQ(confirm()->getGoldTotal(), 850);
    EXPECT_EQ(confirm()->getCashTotal(), 0);
    // Gates recorded before the press are dropped, so the exact comparison below covers the
    // purchase and the reload alone.
    gates.clear();
    pressConfirm(C::kBuy);
    EXPECT_FALSE(confirm()->isVisible());
    ASSERT_TRUE(answered(kBuy, 1));
    // The purchase's gate, then the inventory reload's.
    EXPECT_EQ(gates, (std::vector<std::string>{"CSNGAvataCosShopWnd:1960", "CSNGAvataItemWnd:3723"}));
    // Part 24 is not bought, so it takes the kept form but with the previewed look: 5002 times ten
    // is 50020. The unticked part 21 falls back to the real look 1 and goes as 20010.
    EXPECT_EQ(lastP(kBuy), "1001,1002,20010,30010,40010,50020,6002,70010");

    // The answer dresses the avatar from what was asked, shows the confirmed money and reloads
    // the inventory; the shop closes.
    ASSERT_TRUE(answered(kInven, 1));
    // Part 24 changes too, so an owned costume that was only previewed is put on by the same
    // purchase.
    EXPECT_EQ(realLooks(), (Looks{2, 1, 1, 1, 2, 2, 1}));
    EXPECT_EQ(real()->getCurMotion(), CZQAvata::kMotionStandFront);
    // Subtracting the price would give 5000 - 850 = 4150. The label reads 4000, and cash falls to
    // 400 although none was spent, so neither amount is worked out locally.
    EXPECT_EQ(labelOf(shop(), W::kGoldLabel), "4000");
    EXPECT_EQ(labelOf(shop(), W::kCashLabel), "400");
    EXPECT_EQ(photos, 1);
    // There is one entry per listed part, including the unticked 21. Part 24 was never listed and
    // has none.
    EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{80, 20}, {80, 21}, {80, 25}}));
    EXPECT_FALSE(shop()->isVisible());
    const std::vector<std::string> logs = purchaseLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Part:20 Look:2 Part:21 Look:1 Part:22 Look:1 Part:23 Look:1 Part:24 Look:2 "
                           "Part:25 Look:2 Part:26 Look:1 "),
              std::string::npos)
        << logs[0];
}

TEST_F(CosShopTest, TotalsGoToTheFirstLabelGoldFirstAndTheSecondBox)
{
    // The first label takes gold whenever there is any. Cash uses it when the gold total is 0 and
    // goes to the second box otherwise. Gold only is 600 + 250 = 850 and cash only is 40 + 30 =
    // 70.
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint16_t>> looks;
        std::string first;
        unsigned firstIcon;
        bool box;
        std::string second;
        unsigned secondIcon;
    } cases[] = {
        {"gold only", {{20, 2}, {25, 2}}, "850", C::kFrameGold, false, "", 0},
        {"cash only", {{20, 3}, {21, 2}}, "70", C::kFrameCash, false, "", 0},
        {"gold and cash", {{21, 2}, {25, 2}}, "250", C::kFrameGold, true, "30", C::kFrameCash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        for (const auto& [part, look] : c.looks)
            tryOn(part, look);
        pressShop(W::kBuy);
        ASSERT_TRUE(confirm()->isVisible());
        EXPECT_EQ(labelOf(confirm(), C::kPrice), c.first);
        EXPECT_EQ(frameOf(confirm()->WndAtIndex(C::kPriceIcon)), c.firstIcon);
        EXPECT_EQ(shownIn(confirm(), C::kSecondBox), c.box);
        EXPECT_EQ(shownIn(confirm(), C::kSecondIcon), c.box);
        if (c.box) {
            EXPECT_EQ(labelOf(confirm(), C::kSecondPrice), c.second);
            EXPECT_EQ(frameOf(confirm()->WndAtIndex(C::kSecondIcon)), c.secondIcon);
        }
        // Closing the confirmation alone would leave the choices in the shop. Closing the shop as
        // well clears them, so the next case's total starts from nothing.
        pressConfirm(C::kClose);
        EXPECT_FALSE(confirm()->isVisible());
        pressShop(W::kClose);
    }
    EXPECT_EQ(sent(kBuy), 0u);
}

TEST_F(CosShopTest, ChecksTakeCostumesOutAndNothingCheckedSendsNothing)
{
    open();
    tryOn(21, 2);
    tryOn(25, 2);
    pressShop(W::kBuy);
    ASSERT_TRUE(confirm()->isVisible());
    // Listed costumes start ticked, so select-all starts on too. Frame 1 is the ticked state and
    // frame 0 the empty one.
    EXPECT_EQ(frameOf(confirm()->WndAtIndex(C::kSelectAll)), 1u);
    ASSERT_NE(confirmRow(25), nullptr);
    EXPECT_EQ(frameOf(confirmRow(25)->WndAtIndex(CSNGAvataCosShopConfirmItemWnd::kCheck)), 1u);

    untick(25);
    EXPECT_EQ(frameOf(confirmRow(25)->WndAtIndex(CSNGAvataCosShopConfirmItemWnd::kCheck)), 0u);
    EXPECT_EQ(frameOf(confirm()->WndAtIndex(C::kSelectAll)), 0u) << "one row off clears select-all";
    // With the 250 gold taken out, the 30 cash moves up to the first label and the second box
    // hides.
    EXPECT_EQ(labelOf(confirm(), C::kPrice), "30");
    EXPECT_EQ(frameOf(confirm()->WndAtIndex(C::kPriceIcon)), static_cast<unsigned>(C::kFrameCash));
    EXPECT_FALSE(shownIn(confirm(), C::kSecondBox));
    // The helper toggles the row's check, so a second call ticks it again. Select-all does not
    // follow: it stays at frame 0 with both rows ticked.
    untick(25);  // back on
    EXPECT_EQ(confirm()->getBuyFlag(25), 1);
    EXPECT_EQ(labelOf(confirm(), C::kPrice), "250");

    // Select-all (shown off) turns everything on, then off.
    pressConfirm(C::kSelectAll);
    EXPECT_EQ(frameOf(confirm()->WndAtIndex(C::kSelectAll)), 1u);
    pressConfirm(C::kSelectAll);
    EXPECT_EQ(frameOf(confirm()->WndAtIndex(C::kSelectAll)), 0u);
    EXPECT_EQ(confirm()->getBuyFlag(21), 0);
    EXPECT_EQ(confirm()->getBuyFlag(25), 0);
    EXPECT_EQ(frameOf(confirmRow(21)->WndAtIndex(CSNGAvataCosShopConfirmItemWnd::kCheck)), 0u);
    EXPECT_EQ(labelOf(confirm(), C::kPrice), "0");

    pressConfirm(C::kBuy);
    EXPECT_FALSE(confirm()->isVisible());
    // A count taken straight after the press would miss a request that goes out on a later frame.
    // Ten frames of 0.025 s give a stray one a quarter of a second to appear.
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(sent(kBuy), 0u);
    // A total of 0 must not be taken for a shortage either.
    EXPECT_TRUE(charges.empty());
}

TEST_F(CosShopTest, AShortageOffersTheChargeAndSendsNothing)
{
    // The two costumes cost 30 cash and 250 gold. With 20 cash, 10 is missing; with 200 gold, 50
    // is missing. When both fall short, one offer is made, for the cash.
    struct Case {
        const char* what;
        uint32_t gold, cash;
        std::pair<int, int> charge;  // kind, the missing amount
    } cases[] = {
        {"cash short", 5000, 20, {2, 10}},
        {"gold short", 200, 500, {1, 50}},
        {"both short: cash is checked first", 200, 20, {2, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        charges.clear();
        player()->setGold(c.gold);
        player()->setCash(c.cash);
        open();
        tryOn(21, 2);  // cash 30
        tryOn(25, 2);  // gold 250
        pressShop(W::kBuy);
        pressConfirm(C::kBuy);
        EXPECT_FALSE(confirm()->isVisible());
        EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{c.charge}));
        // The choice outlives the offer, so the player can charge and press Buy again without
        // trying the costume on anew.
        EXPECT_EQ(shop()->getChosenLook(25), 2);
        pressShop(W::kClose);
    }
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(sent(kBuy), 0u);
}

TEST_F(CosShopTest, ACostumeOffSaleStopsThePurchase)
{
    open();
    tryOn(25, 2);
    // Picked while it was on sale; the table no longer lists it.
    selectPart(20);
    ASSERT_EQ(costumeRow(4), nullptr);
    // With no row to press, the choice is set straight from the costume data, which can still be
    // looked up for look 4.
    shop()->setting_Now_Select_ItemInfo(costumes->getAvataCosData(20, 4));
    ASSERT_EQ(shop()->getChosenLook(20), 4);
    pressShop(W::kBuy);
    // The confirmation lists the costume all the same; the refusal comes when Buy is pressed
    // there.
    EXPECT_EQ(listedParts(), (std::vector<int>{20, 25}));
    pressConfirm(C::kBuy);
    EXPECT_TRUE(boxShows(kTextRefusedTitle, kTextOffSale));
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    // Part 25 could have been bought by itself, but one costume off sale holds back the whole
    // purchase.
    EXPECT_EQ(sent(kBuy), 0u);
    EXPECT_EQ(realLooks(), kStart);
}

TEST_F(CosShopTest, ACostumeAboveTheLevelIsDroppedAndTheRestIsSent)
{
    open();
    tryOn(21, 2);
    tryOn(20, 5);  // level 30
    pressShop(W::kBuy);
    ASSERT_TRUE(confirm()->isVisible());
    EXPECT_EQ(listedParts(), std::vector<int>{21}) << "the confirmation leaves it out";
    pressConfirm(C::kBuy);
    // Unlike the off-sale refusal, this box does not end the purchase: the request for part 21
    // still follows.
    EXPECT_TRUE(boxShows(kTextRefusedTitle, kTextAboveLevel));
    EXPECT_EQ(shop()->getChosenLook(20), 0);
    ASSERT_TRUE(answered(kBuy, 1));
    // Part 20 went back to the worn look and goes as that kept costume, never as the look
    // the player was refused.
    EXPECT_EQ(shop()->getPreviewLook(20), kStart[0]);
    // Part 21 is bought, 2002, and part 20 is kept in look 1, 10010. A refused look 5 left in
    // place would show up here as 1005 or 10050.
    EXPECT_EQ(lastP(kBuy), "1001,10010,2002,30010,40010,50010,60010,70010");
}

TEST_F(CosShopTest, AFailedPurchaseChangesNothingAndTheNextOneWorks)
{
    open();
    tryOn(20, 2);
    // Counts the purchase requests over the whole test, since each attempt that gets past the gate
    // adds one to the same total.
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        server.setAnswer(kBuy, ordertest::rslt(c.result));
        // The fault closes the connection with no answer, so the result set above does not arrive.
        // It is cleared after the case to let the next one be answered.
        if (c.drop)
            server.setFault(kBuy, testserver::Fault::closedWithoutAnswer());
        pressShop(W::kBuy);
        pressConfirm(C::kBuy);
        ASSERT_TRUE(answered(kBuy, ++asked));
        server.clearFaults();
        EXPECT_EQ(realLooks(), kStart);
        EXPECT_TRUE(shop()->isVisible());
        EXPECT_EQ(shop()->getChosenLook(20), 2);
        EXPECT_EQ(labelOf(shop(), W::kGoldLabel), "5000");
        EXPECT_EQ(photos, 0);
        closeBox();
    }
    EXPECT_EQ(sent(kInven), 0u);
    EXPECT_TRUE(purchaseLogs().empty());

    // A refused gate sends nothing and keeps the choice too.
    gateOpen = false;
    pressShop(W::kBuy);
    pressConfirm(C::kBuy);
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(sent(kBuy), asked);
    EXPECT_EQ(shop()->getChosenLook(20), 2);
    gateOpen = true;

    server.setAnswer(kBuy, ordertest::rslt("1"));
    // No new try-on is needed: look 2 is still chosen after each failure and the refused gate.
    pressShop(W::kBuy);
    pressConfirm(C::kBuy);
    ASSERT_TRUE(answered(kBuy, ++asked));
    ASSERT_TRUE(answered(kInven, 1));
    EXPECT_EQ(real()->getLooks(20), 2);
    EXPECT_FALSE(shop()->isVisible());
}

} // namespace
} // namespace cosshoptest
