// The charge prompt as the features open it: the price of missing gold at the player's level,
// what each kind shows and which callback its buttons hand back on the next action step, the
// currency checks of the paying kinds, and bill/buy_gold against the local server's per-cafe
// player record.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/CZQObjectTables.h"
#include "guests/GuestWindowGround.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "shop/VAZCharge.h"
#include "support/AnswerWait.h"
#include "ui/CZQWndTable.h"

namespace {

using C = VAZCharge;

// The cafe number is also the key under which the local server keeps the player's record, and the
// first field of the purchase request.
constexpr long kCafe = 4242;
constexpr int kAccount = 77;
constexpr const char* kBuyGold = "bill/buy_gold";
// The player on both sides: level 14, 12,500 gold, 140 ribbons.
constexpr int kLevel = 14;
// Chosen to lie between the amounts the tests ask for: enough for a change of 1,500 gold, too
// little for one of 20,000.
constexpr int kGold = 12500;
// Enough for the 100 ribbons that 1,000 gold cost, but 60 short of the 200 that 2,000 gold cost.
constexpr int kCash = 140;

// A target that counts the callbacks it is handed.
class Caller : public engine::Node {
public:
    static Caller* create()
    {
        // The object is handed out autoreleased, so whoever wants it beyond the current frame must
        // retain it. The fixture does so with a RefPtr.
        auto* c = new Caller();
        c->autorelease();
        return c;
    }
    void yes(engine::Node*, void*) { ++yesCalls; }
    void no(engine::Node*, void*) { ++noCalls; }
    int yesCalls = 0;
    int noCalls = 0;
};

// Puts one player on both sides, the game and the local server, and installs the charge prompt in
// its window slot. Tests open the prompt as a feature would, press its buttons by control index
// and read the outcome from the callback counters, the linked shop and quest calls and the
// server's requests.
class ChargePromptTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A failed ASSERT in the base's SetUp only returns from that function, so without this
        // check the set-up would carry on with a half-built login.
        if (HasFatalFailure())
            return;
        // Level 14 sells 550 gold for 55 ribbons, level 15 fewer than 55, level 16 has no row.
        const std::string table =
            "Level,Popularity,BonusBus,IntimateExp,GardenBlock,GardenLength,GardenItem,RemoveAllow,"
            "EnduCost,TechCost,SincCost,BuyGold55,BuyGold165,BuyGold550\n"
            "14,10,1,100,4,3,2,0,10,20,30,550,1600,5600\n"
            "15,10,1,100,4,3,2,0,10,20,30,54,1600,5600\n";
        // The same rows go to the game, enciphered, and to the server, plain. Both sides work out
        // the price of gold for themselves, so different tables would make the ribbons shown and
        // the ribbons charged disagree.
        writeEnciphered("Data/UserInfo.csv", table);
        server.setDataTable("UserInfo.csv", writeResource("server/UserInfo.csv", table));
        // Drops tables that are already loaded, so the next lookup reads the rows just written.
        CZQObjectTables::DeleteObjTables();

        user = playAs({.cafe = kCafe, .account = kAccount, .level = kLevel, .gold = kGold, .cash = kCash});

        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::Charge, "Data/UI/PopUp_charge.UI", 239))
            << "no window table row for the charge prompt";
        ASSERT_NE(prompt(), nullptr);

        // The RefPtr keeps the target alive across frames, since the prompt calls it back some
        // time after it was opened.
        caller = engine::RefPtr<Caller>(Caller::create());
        // The quest and shop calls are replaced by recorders, so a test can see that a button
        // reached them without those features being present.
        questsApi().CSNGVillageQuestMgr.init_Clear_QuestData.link([this] { ++questsForgotten; });
        shopApi().VAZInAppUINew.fnShowInApp.link([this](bool show, int tab, bool) {
            if (show)
                shopTabs.push_back(tab);
        });
    }
    void TearDown() override
    {
        // SetUp may have stopped before there was a controller or a prompt, and TearDown still
        // runs then, so both are checked.
        if (ctrl)
            if (CZQBaseSpriteWnd* w = ctrl->getWnd(WndSlot::Charge)) {
                // The slot is emptied before the window is removed, so the controller is not left
                // pointing at a window that is gone.
                ctrl->setWnd(WndSlot::Charge, nullptr);
                w->removeFromParentAndCleanup(true);
            }
        // The references are let go before the base takes down the login they came from.
        caller = nullptr;
        user = nullptr;
        // The tables read from this test's rows must not stay loaded for the tests that follow.
        CZQObjectTables::DeleteObjTables();
        LoginTest::TearDown();
    }

    VAZCharge* prompt() const { return VAZCharge::shared(); }
    UserData* record() const { return user->getUserData(); }
    void open(int kind, int amount, bool withYes = true, bool withNo = true)
    {
        // Goes through the same entry the features use, not straight to the window. A missing
        // answer is passed as a null selector while the target stays set, which is how the refusal
        // of unanswerable prompts is tested.
        shopApi().VAZCharge.fnChargeShow(true, kind, amount, caller.get(),
                                         withYes ? engine::callfuncND_selector(&Caller::yes) : nullptr,
                                         withNo ? engine::callfuncND_selector(&Caller::no) : nullptr);
        frames(1);
    }
    bool isOpen() const { return prompt()->isVisible(); }
    bool shows(int index) const { return windowground::shownIn(prompt(), index); }
    std::string labelText(int index) const { return windowground::labelOf(prompt(), index); }
    unsigned iconFrame(int index) const { return windowground::frameOf(prompt()->WndAtIndex(index)); }
    // A button, then the action step that delivers a callback.
    void press(int index)
    {
        tapControl(prompt(), index);
        // Two frames, because the callback is not delivered in the frame of the tap but on the
        // next action step.
        frames(2);
    }

    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<Caller> caller;
    int questsForgotten = 0;
    std::vector<int> shopTabs;
};

// The price is the missing gold times 55, divided by what the level sells for 55 ribbons. At level
// 14 that makes 1000 * 55 / 550 = 100 and 50 * 55 / 550 = 5, while 5 gold come to half a ribbon
// and cost 1. Level 15 sells only 54 and level 16 has no row, so neither has a price.
TEST_F(ChargePromptTest, GoldIsPricedInRibbonsAtThePlayersLevel)
{
    struct Case {
        const char* what;
        int level;
        int missing;
        std::optional<int> ribbons;
    } cases[] = {
        {.what = "1,000 gold at 550 per 55", .level = 14, .missing = 1000, .ribbons = 100},
        {.what = "50 gold", .level = 14, .missing = 50, .ribbons = 5},
        {.what = "5 gold cost at least one ribbon", .level = 14, .missing = 5, .ribbons = 1},
        {.what = "fewer than 55 gold per 55 ribbons", .level = 15, .missing = 1000, .ribbons = std::nullopt},
        {.what = "a level without a row", .level = 16, .missing = 1000, .ribbons = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is changed on the player's record because the price takes it from there and
        // not from an argument.
        record()->setLevel(c.level);
        EXPECT_EQ(C::goldPrice(c.missing), c.ribbons);
        open(CHARGE_GOLD, c.missing);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(labelText(C::kAmount), std::to_string(c.missing));
        // A missing price must show as an empty label, not as 0, which would read as free gold.
        EXPECT_EQ(labelText(C::kPrice), c.ribbons ? std::to_string(*c.ribbons) : std::string());
        // Without a price there is nothing to buy.
        EXPECT_EQ(shows(C::kBuy), c.ribbons.has_value());
        EXPECT_TRUE(shows(C::kClose));
        press(C::kClose);
        EXPECT_FALSE(isOpen());
    }
    // Each case was closed with the close button, so no purchase may have gone out.
    EXPECT_TRUE(server.requestsFor(kBuyGold).empty());
}

TEST_F(ChargePromptTest, EachKindShowsItsSectionTextsAndButtons)
{
    struct Case {
        const char* what;
        int kind;
        int section;
        int title;
        int firstLine;
        int icon;     // control whose frame is checked; 0 none
        unsigned frame;
        bool buy;     // buy and close, else go and cancel
    } cases[] = {
        {.what = "gold", .kind = 1, .section = 18, .title = 2888, .firstLine = 90, .icon = 4, .frame = 1, .buy = true},
        {.what = "ribbons", .kind = 2, .section = 18, .title = 2888, .firstLine = 92, .icon = 4, .frame = 2, .buy = false},
        {.what = "favour item", .kind = 4, .section = 18, .title = 2888, .firstLine = 651, .icon = 4, .frame = 5, .buy = true},
        {.what = "other favour item", .kind = 5, .section = 18, .title = 2888, .firstLine = 651, .icon = 4, .frame = 4,
         .buy = true},
        {.what = "time coupons short", .kind = 6, .section = 19, .title = 2888, .firstLine = 92, .icon = 21, .frame = 1,
         .buy = false},
        {.what = "spend time coupons", .kind = 7, .section = 19, .title = 3191, .firstLine = 3001, .icon = 21, .frame = 1,
         .buy = false},
        {.what = "change for ribbons", .kind = 8, .section = 18, .title = 3191, .firstLine = 795, .icon = 4, .frame = 2,
         .buy = false},
        {.what = "change for gold", .kind = 9, .section = 18, .title = 3191, .firstLine = 795, .icon = 4, .frame = 1,
         .buy = false},
        {.what = "quest pass", .kind = 10, .section = 18, .title = 3191, .firstLine = 287, .icon = 4, .frame = 2, .buy = false},
        {.what = "mission change", .kind = 11, .section = 18, .title = 3191, .firstLine = 3644, .icon = 4, .frame = 1,
         .buy = false},
    };
    // All kinds share one window, so every pass also checks that nothing is left from the kind
    // before: the other section and the other pair of buttons must be hidden again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The amount only has to be positive for the prompt to open; the controls checked here do
        // not depend on it.
        open(c.kind, 30);
        ASSERT_TRUE(isOpen());
        EXPECT_TRUE(shows(c.section));
        EXPECT_FALSE(shows(c.section == 18 ? 19 : 18));
        EXPECT_EQ(labelText(C::kTitle), text(c.title));
        EXPECT_EQ(labelText(C::kFirstLine), text(c.firstLine));
        EXPECT_EQ(iconFrame(c.icon), c.frame);
        EXPECT_EQ(shows(C::kBuy), c.buy);
        EXPECT_EQ(shows(C::kClose), c.buy);
        EXPECT_EQ(shows(C::kGo), !c.buy);
        EXPECT_EQ(shows(C::kCancel), !c.buy);
        // Closes the prompt without pressing a button, so that no callback or shop call is set off
        // between the cases.
        shopApi().VAZCharge.fnChargeShow(false, c.kind, 0, nullptr, nullptr, nullptr);
    }
}

TEST_F(ChargePromptTest, AmountsAndCountLabelsOfTheFavourAndCouponKinds)
{
    open(CHARGE_FAVOR_ITEM, 4);
    EXPECT_EQ(labelText(C::kAmount), "X 4");
    EXPECT_EQ(labelText(C::kPrice), "12") << "three ribbons a unit";
    // Set before the prompt opens, so that the labels can show it. The same three coupons serve
    // both coupon kinds below.
    record()->setTimeCoupon(3);
    open(CHARGE_TIME_COUPON, 8);
    EXPECT_EQ(labelText(C::kCouponHave), "3 /");
    EXPECT_EQ(labelText(C::kCouponNeed), "8");
    open(CHARGE_USE_COUPON, 2);
    // The slash changes sides between the two kinds: it follows the held count when coupons are
    // short and precedes the needed count when they are to be spent.
    EXPECT_EQ(labelText(C::kCouponHave), "3");
    EXPECT_EQ(labelText(C::kCouponNeed), "/ 2");
}

TEST_F(ChargePromptTest, PromptsThatCannotBeAnsweredNeverStayOpen)
{
    struct Case {
        const char* what;
        int kind;
        int amount;
        bool yes;
        bool no;
    } cases[] = {
        {.what = "no amount", .kind = 1, .amount = 0, .yes = true, .no = true},
        {.what = "a negative amount", .kind = 2, .amount = -5, .yes = true, .no = true},
        {.what = "a favour item without its no", .kind = 4, .amount = 3, .yes = true, .no = false},
        {.what = "the other favour item without its no", .kind = 5, .amount = 3, .yes = true, .no = false},
        {.what = "a favour item without its yes", .kind = 4, .amount = 3, .yes = false, .no = true},
        {.what = "time coupons to spend without a yes", .kind = 7, .amount = 3, .yes = false, .no = false},
        {.what = "a ribbon change without a yes", .kind = 8, .amount = 3, .yes = false, .no = false},
        {.what = "a quest pass without a yes", .kind = 10, .amount = 3, .yes = false, .no = false},
        {.what = "a mission change without a yes", .kind = 11, .amount = 3, .yes = false, .no = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.kind, c.amount, c.yes, c.no);
        EXPECT_FALSE(isOpen());
    }
    // A refused prompt is silent: it does not count as a no, so a caller gets nothing back from
    // it.
    EXPECT_EQ(caller->yesCalls + caller->noCalls, 0);
}

TEST_F(ChargePromptTest, ButtonsHandBackOneCallbackAfterTheirChecks)
{
    // Buttons are given by control index: 13 buys and 12 closes on the favour prompts, 10 goes on
    // and 8 cancels on the others. Gold and cash are what the player holds when the button is
    // pressed. For example, kind 8 with amount 200 against 140 ribbons gives no callback and shows
    // kind 2 instead, and kind 9 with 20,000 against 12,500 gold shows kind 1.
    struct Case {
        const char* what;
        int kind;
        int amount;
        int button;
        int gold;
        int cash;
        int yes;
        int no;
        int shopTab;       // the premium shop tab opened; 0 none
        int reprompt;      // the kind the prompt shows again after a refused check; 0 closed
        int forgotten;
    } cases[] = {
        {.what = "favour item bought", .kind = 4, .amount = 3, .button = 13, .gold = kGold, .cash = kCash, .yes = 1,
         .no = 0, .shopTab = 0, .reprompt = 0, .forgotten = 0},
        {.what = "favour item refused", .kind = 5, .amount = 3, .button = 12, .gold = kGold, .cash = kCash, .yes = 0,
         .no = 1, .shopTab = 0, .reprompt = 0, .forgotten = 0},
        {.what = "ribbons short: to the shop's ribbon tab", .kind = 2, .amount = 9, .button = 10, .gold = kGold,
         .cash = kCash, .yes = 0, .no = 0, .shopTab = 2, .reprompt = 0, .forgotten = 0},
        {.what = "time coupons short: to the gold tab", .kind = 6, .amount = 9, .button = 10, .gold = kGold,
         .cash = kCash, .yes = 0, .no = 0, .shopTab = 1, .reprompt = 0, .forgotten = 0},
        {.what = "time coupons spent", .kind = 7, .amount = 2, .button = 10, .gold = kGold, .cash = kCash, .yes = 1,
         .no = 0, .shopTab = 0, .reprompt = 0, .forgotten = 0},
        {.what = "ribbon change paid", .kind = 8, .amount = 100, .button = 10, .gold = kGold, .cash = kCash, .yes = 1,
         .no = 0, .shopTab = 0, .reprompt = 0, .forgotten = 0},
        {.what = "ribbon change short of ribbons", .kind = 8, .amount = 200, .button = 10, .gold = kGold, .cash = kCash,
         .yes = 0, .no = 0, .shopTab = 0, .reprompt = 2, .forgotten = 0},
        {.what = "gold change short of gold", .kind = 9, .amount = 20000, .button = 10, .gold = kGold, .cash = kCash,
         .yes = 0, .no = 0, .shopTab = 0, .reprompt = 1, .forgotten = 0},
        {.what = "mission change checks gold, not ribbons", .kind = 11, .amount = 1500, .button = 10, .gold = kGold,
         .cash = 0, .yes = 1, .no = 0, .shopTab = 0, .reprompt = 0, .forgotten = 0},
        {.what = "quest pass checks nothing", .kind = 10, .amount = 500, .button = 10, .gold = 0, .cash = 0, .yes = 1,
         .no = 0, .shopTab = 0, .reprompt = 0, .forgotten = 0},
        {.what = "quest pass cancelled forgets the quest", .kind = 10, .amount = 500, .button = 8, .gold = kGold,
         .cash = kCash, .yes = 0, .no = 0, .shopTab = 0, .reprompt = 0, .forgotten = 1},
        {.what = "a ribbon change cancelled", .kind = 8, .amount = 100, .button = 8, .gold = kGold, .cash = kCash,
         .yes = 0, .no = 0, .shopTab = 0, .reprompt = 0, .forgotten = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One caller and one set of recorders serve all cases, so the counts start from zero each
        // time.
        caller->yesCalls = caller->noCalls = 0;
        questsForgotten = 0;
        shopTabs.clear();
        record()->setGold(static_cast<uint32_t>(c.gold));
        record()->setCash(static_cast<uint32_t>(c.cash));
        open(c.kind, c.amount);
        ASSERT_TRUE(isOpen());
        tapControl(prompt(), c.button);
        // Not in the button's own frame: on the next action step.
        frames(2);
        EXPECT_EQ(caller->yesCalls, c.yes);
        EXPECT_EQ(caller->noCalls, c.no);
        // The whole list is compared, so a second opening of the shop fails as surely as a wrong
        // tab.
        EXPECT_EQ(shopTabs, c.shopTab ? std::vector<int>{c.shopTab} : std::vector<int>{});
        EXPECT_EQ(questsForgotten, c.forgotten);
        EXPECT_EQ(isOpen(), c.reprompt != 0);
        if (c.reprompt) {
            EXPECT_EQ(prompt()->getKind(), c.reprompt);
        }
        // Some cases leave a new prompt open. It is closed here, and the extra frames then show
        // that neither the close nor a later action step hands back the yes again.
        shopApi().VAZCharge.fnChargeShow(false, 0, 0, nullptr, nullptr, nullptr);
        frames(3);
        EXPECT_EQ(caller->yesCalls, c.yes) << "delivered once";
    }
}

TEST_F(ChargePromptTest, TheBackKeyAnswersNoForAFavourItem)
{
    open(CHARGE_FAVOR_ITEM2, 2);
    ASSERT_TRUE(isOpen());
    // The back key goes through the controller and not through the prompt's own button, yet the
    // caller must still get its no, or it would go on waiting for an answer.
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    frames(2);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(caller->noCalls, 1);
    EXPECT_EQ(caller->yesCalls, 0);
}

TEST_F(ChargePromptTest, BuyingTheMissingGoldChangesTheServersRecordAndThePlayers)
{
    // 1,000 gold cost 100 ribbons at level 14, which the 140 held cover, so the request goes out.
    open(CHARGE_GOLD, 1000);
    press(C::kBuy);
    ASSERT_TRUE(answerwait::answered(server, kBuyGold, 1));
    EXPECT_FALSE(isOpen());
    // Only the cafe and the amount of gold are sent. The price is not among the fields, so the 100
    // ribbons taken below come from the server's own table.
    EXPECT_EQ(fields(kBuyGold), (std::vector<std::string>{std::to_string(kCafe), "1000"}));
    // The answer's record sets the true values; the shown ones count up to them on the HUD.
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold + 1000));
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - 100));
    EXPECT_EQ(windowground::petLogsWith(*java, "NeedGold:1000").size(), 1u);

    // The server keeps the purchase for a later read of the record.
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    // The stored record ends at 13,500 gold and 40 ribbons, the same values the player got from
    // the answer.
    EXPECT_EQ(held->player.number("G"), kGold + 1000);
    EXPECT_EQ(held->player.number("C"), kCash - 100);
}

TEST_F(ChargePromptTest, RibbonsShortOfTheGoldPriceTurnIntoTheRibbonPromptAndSendNothing)
{
    // 2000 * 55 / 550 makes 200 ribbons. With 140 held the prompt switches to asking for the
    // missing 60, not for the full price.
    open(CHARGE_GOLD, 2000);
    press(C::kBuy);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(prompt()->getKind(), CHARGE_CASH);
    EXPECT_EQ(prompt()->getAmount(), 60) << "200 ribbons asked, 140 held";
    EXPECT_EQ(labelText(C::kAmount), "60");
    // Leaves time for a request sent by mistake to reach the server before the list is checked.
    frames(5);
    EXPECT_TRUE(server.requestsFor(kBuyGold).empty());
}

TEST_F(ChargePromptTest, ARefusedPurchaseChangesNothing)
{
    // Result 0, a negative Result, and a transfer the server drops.
    for (const char* result : {"0", "-1", "dropped"}) {
        SCOPED_TRACE(result);
        // The dropped transfer comes last because a fault stays set until it is cleared, and the
        // two canned answers have to be received before it.
        if (std::string(result) == "dropped")
            server.setFault(kBuyGold, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(kBuyGold, "<RSLT Result=\"" + std::string(result) + "\" timestamp=\"" +
                                           std::to_string(logintest::kNow) + "\"> </RSLT>");
        // Forgets the Java calls of the round before, so the log check below speaks for this
        // purchase only.
        java->clearCalls();
        // 50 gold cost 5 ribbons, well within the 140 held, so a refusal here can only come from
        // the server and not from the prompt's own check.
        open(CHARGE_GOLD, 50);
        press(C::kBuy);
        ASSERT_TRUE(answerwait::answered(server, kBuyGold, 1));
        EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold));
        EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash));
        EXPECT_TRUE(windowground::petLogsWith(*java, "NeedGold").empty());
        // answered() waits for one request, so the list is emptied each round; otherwise the
        // request of the round before would already satisfy it.
        server.clearRequests();
        // Steps back out of whatever the refusal left open, so the next round begins without it.
        ctrl->fnDeleteCloseUIInfo_ForBackSpace();
        frames(2);
    }
    // The next purchase goes out and is kept.
    server.clearAnswers();
    // With the canned answers and the fault gone, the server works out the purchase itself again.
    // The totals, 12,550 gold and 135 ribbons, also show that none of the three refused rounds was
    // charged later.
    server.clearFaults();
    open(CHARGE_GOLD, 50);
    press(C::kBuy);
    ASSERT_TRUE(answerwait::answered(server, kBuyGold, 1));
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold + 50));
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - 5));
}

} // namespace
