// The premium shop as the player meets it: the tab it opens on (tutorial, low level, event button,
// a friend's map), the refused close while a store purchase is pending, the gold tab's purchases
// with cash against the local server, and the cash tab's store purchase ending in the billing
// result.
#include "app/LoginFixture.h"

#include <optional>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "app/GameApplication.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "events/EventsApi.h"
#include "events/MonthEventRecords.h"
#include "guests/GuestWindowGround.h"
#include "player/CSNGFriend.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "net/CZQTimer.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZInAppUINew_GoldCash.h"
#include "shop/VAZInAppUINew_Package.h"
#include "shop/VAZPackageComponentsWnd.h"
#include "support/AnswerWait.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"

namespace {

// What the monthly event link hands out while an event runs.
const tagMONTHEVENTDATA kMonthEventRunning;

using W = VAZInAppUINew;
using Row = VAZInAppUINew_GoldCash;

// The cafe number is the first field the purchase and package-check requests are expected to
// carry, so the tests compare request fields against it.
constexpr long kCafe = 4242;
constexpr int kAccount = 77;
// This must be a level that has a row in the table written by SetUp; the gold amounts the packs
// are expected to give come from that row.
constexpr int kLevel = 14;
constexpr int kGold = 12500;
// The cash covers one 55 ribbon gold pack and one 45 ribbon coupon pack in the same test, leaving
// 600 - 55 - 45 = 500.
constexpr int kCash = 600;
constexpr const char* kBuyGold = "bill/buy_gold_with_cash";
// The user table of the test: level 14's three gold packs give 550, 1600 and 5600 gold.
constexpr int kLevelGold[3] = {550, 1600, 5600};
// The sample object table's packs: gold packs (19, 2/4/5) for 55, 165 and 550 ribbons, five
// time coupons (72, 2) for 45 ribbons.
constexpr int kGoldPackCash[3] = {55, 165, 550};
constexpr int kCouponPackCash = 45;
constexpr int kCouponPackCount = 5;

// The common ground of the shop tests. SetUp builds the tables, the shop window and the player;
// the tests then steer the tutorial and event answers through quest and eventRuns, which the
// linked functions read at the moment the shop asks. Touches are sent straight to the rows, frames
// are stepped by hand, and results are read from the player's record, the server's record and the
// recorded Java calls.
class PremiumShopTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this check keeps the
        // rest from running on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Two levels are listed: 14 for the purchases and 3 for the refusals. Their 55 ribbon
        // packs differ, 500 against 550 gold, so a price read from the wrong level's row would
        // show in the gold pack test.
        const std::string table =
            "Level,Popularity,BonusBus,IntimateExp,GardenBlock,GardenLength,GardenItem,RemoveAllow,"
            "EnduCost,TechCost,SincCost,BuyGold55,BuyGold165,BuyGold550\n"
            "3,10,1,100,4,3,2,0,10,20,30,500,1600,5600\n"
            "14,10,1,100,4,3,2,0,10,20,30,550,1600,5600\n";
        writeEnciphered("Data/UserInfo.csv", table);
        // The same text goes to the client's enciphered file and to the server's table. Both sides
        // must give the same gold for a pack, or the totals compared after a purchase would drift
        // apart.
        server.setDataTable("UserInfo.csv", writeResource("server/UserInfo.csv", table));
        // The object tables are shared state, so those of an earlier test are dropped before this
        // fixture's object data is created.
        CZQObjectTables::DeleteObjTables();
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));

        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::InAppUINew, "Data/UI/premiumshop.UI", 255))
            << "no window table row for the premium shop";
        user = playAs({.cafe = kCafe, .account = kAccount, .level = kLevel, .gold = kGold, .cash = kCash});
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int line) { return line == 0 ? quest : 0; });
        // A null pointer means that no event runs. The running case hands out the address of a
        // constant that outlives the fixture.
        eventsApi().CZQMonthEventAdmin.getCurrentEvent.link([this] { return eventRuns ? &kMonthEventRunning : nullptr; });
        // The clock is set to the same kNow from which the package tests compute their sale
        // periods and event windows, so the remaining times are known numbers.
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow));
        // The shared buff data outlives a single test, so its gacha list is emptied first and ends
        // up with just the entry added below.
        ZQBuffData::getShareGameBuffData()->fnClearEventGachaList();
        // One event gacha running now, so the event button shows while the month event runs.
        const std::string gacha = "1,4000000000,0,7,6,1,100";
        ZQBuffData::getShareGameBuffData()->fnFromServerEventGachaList(gacha.c_str());
        // Java calls made while logging in are forgotten, so that shopCodes sees only what the
        // test itself causes.
        java->clearCalls();
    }
    void TearDown() override
    {
        // The gacha entry sits in shared data and would otherwise still be there for the next
        // test.
        ZQBuffData::getShareGameBuffData()->fnClearEventGachaList();
        if (layer)
            layer->setFriend(nullptr);
        // The layer was given a raw pointer to the friend, so it is detached above before this
        // reference is let go.
        visited = nullptr;
        user = nullptr;
        // The object data goes before the shared tables it was created with, and both go before
        // the base class takes the application down.
        objects.reset();
        CZQObjectTables::DeleteObjTables();
        LoginTest::TearDown();
    }

    W* shop() const { return W::shared(); }
    UserData* record() const { return user->getUserData(); }
    // Opens the shop the way other screens do, through the linked entry point, so the refusals and
    // the choice of tab are part of what is tested. With stay set, a running event does not move
    // the request for the package tab to the event tab.
    void open(int tab, bool stay = false)
    {
        shopApi().VAZInAppUINew.fnShowInApp(true, tab, stay);
        frames(2);
    }
    // The tab's radio shows checked and no other does.
    bool radioChecked(int tab) const
    {
        // The comparison fails in both directions: the asked tab must stand on frame 1 and the
        // other four must not. For tab 2, radio 2 on frame 0 fails, and so does radio 3 on frame
        // 1. A missing radio fails as well.
        for (int t = 1; t <= 5; ++t) {
            CZQRadioButtonWnd* r = shop()->radioOf(t);
            if (!r || (windowground::frameOf(r) == 1) != (t == tab))
                return false;
        }
        // The pictures alone are not enough; the shop's own idea of the checked tab has to agree
        // with them.
        return shop()->getCheckedTab() == tab;
    }
    // The shown row of the gold and cash list bound to an item.
    Row* row(int item) const
    {
        // A row is found by the item it is bound to and not by its slot position. The result is
        // null when the list is absent or no visible slot holds the item, so callers assert on it
        // before use.
        CZQScrollWnd_Optimization* list = shop()->getGoldCashScroll();
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* r = dynamic_cast<Row*>(slot); r && r->getCurrentIndex() == item && r->isVisible())
                return r;
        return nullptr;
    }
    // Collects the product codes handed to the store, in the order of the calls. A call without
    // arguments, or whose first argument is not a string, is passed over.
    std::vector<std::string> shopCodes() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->calls())
            if (c.method.name == "SendShopCode" && !c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }
    // Builds the expected text by putting the value in place of the first "%s" only. A text
    // without "%s" comes back unchanged, and a text with two needs both replaced by the test
    // itself.
    std::string formatted(int id, const std::string& value) const
    {
        const std::string pattern = text(id);
        const std::size_t at = pattern.find("%s");
        return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 2);
    }

    std::unique_ptr<CZQObjectData> objects;
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<CSNGFriend> visited;
    int quest = -1;
    // Read by the event link on each call, so it has to be set before the shop is opened.
    bool eventRuns = false;
};

TEST_F(PremiumShopTest, ItOpensOnTheTabItsCallerAsksUnlessATutorialOrTheLevelRefuses)
{
    // One row is one attempt to open the shop. An empty opensOn expects it to stay closed, and
    // boxTitle then tells whether the refusal is spoken or silent.
    struct Case {
        const char* what;
        int quest;
        int level;
        int tab;
        bool event;
        bool stay;
        std::optional<int> opensOn; // none: stays closed
        int boxTitle;               // the refusal's box (0 none)
    } cases[] = {
        {.what = "package tab, event running", .quest = -1, .level = 14, .tab = 4, .event = true, .stay = false, .opensOn = 5, .boxTitle = 0},
        {.what = "package tab, event running, stay", .quest = -1, .level = 14, .tab = 4, .event = true, .stay = true, .opensOn = 4, .boxTitle = 0},
        {.what = "package tab, no event", .quest = -1, .level = 14, .tab = 4, .event = false, .stay = false, .opensOn = 4, .boxTitle = 0},
        {.what = "default tab, no event", .quest = -1, .level = 14, .tab = 0, .event = false, .stay = false, .opensOn = 1, .boxTitle = 0},
        {.what = "default tab, event running", .quest = -1, .level = 14, .tab = 0, .event = true, .stay = false, .opensOn = 5, .boxTitle = 0},
        {.what = "default tab, event running, stay", .quest = -1, .level = 14, .tab = 0, .event = true, .stay = true, .opensOn = 4, .boxTitle = 0},
        {.what = "cash tab, event running", .quest = -1, .level = 14, .tab = 2, .event = true, .stay = false, .opensOn = 2, .boxTitle = 0},
        {.what = "special tab", .quest = -1, .level = 14, .tab = 3, .event = false, .stay = true, .opensOn = 3, .boxTitle = 0},
        {.what = "a tutorial quest runs", .quest = 5, .level = 14, .tab = 1, .event = false, .stay = false, .opensOn = {}, .boxTitle = 0},
        {.what = "level 3, gold tab", .quest = -1, .level = 3, .tab = 1, .event = false, .stay = false, .opensOn = {}, .boxTitle = 3259},
        {.what = "level 3, cash tab", .quest = -1, .level = 3, .tab = 2, .event = false, .stay = false, .opensOn = {}, .boxTitle = 3262},
        {.what = "level 3, package tab: silent", .quest = -1, .level = 3, .tab = 4, .event = false, .stay = false, .opensOn = {}, .boxTitle = 0},
        {.what = "level 3 with quest index 0 skips both checks", .quest = 0, .level = 3, .tab = 1, .event = false, .stay = false, .opensOn = 1, .boxTitle = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Quest, event and level are all put in place before open, since the shop decides on its
        // tab while it opens.
        quest = c.quest;
        eventRuns = c.event;
        record()->setLevel(static_cast<uint16_t>(c.level));
        // A box left by the previous refusal would pass for this case's box, so it is closed
        // first.
        windowground::closeBox(ctrl);
        open(c.tab, c.stay);
        EXPECT_EQ(shop()->isVisible(), c.opensOn.has_value());
        if (c.opensOn) {
            // While an event runs, tab 4 becomes 5 unless stay is set, and tab 0 becomes 5, or 4
            // with stay. Without an event tab 0 becomes 1. An explicit cash tab is kept even
            // during an event.
            EXPECT_EQ(shop()->getCurrentTap(), *c.opensOn);
            EXPECT_TRUE(radioChecked(*c.opensOn));
            // The event tab's control follows the running event and not the opened tab: it is also
            // shown when the shop opens on cash.
            EXPECT_EQ(windowground::shownIn(shop(), W::kTabEvent), c.event);
        }
        // The refusal's title depends on the tab, 3259 for gold and 3262 for cash, while both
        // share the body 628. The package tab is refused without a box, which the next branch
        // checks.
        if (c.boxTitle) {
            EXPECT_TRUE(windowground::boxShows(ctrl, c.boxTitle, 628));
        } else if (!c.opensOn && c.quest <= 0) {
            EXPECT_FALSE(windowground::boxOpen(ctrl)) << "refused without a word";
        }
        // A tutorial refuses with a fading text in the scene instead of a box, so it is looked for
        // in the dump of the running scene.
        if (c.quest > 0) {
            EXPECT_NE(engine::SceneDump::running().find(text(85)), std::string::npos) << "the tutorial's fading text";
        }
        // The same shop window serves all the cases, so it is hidden again here; otherwise a
        // refused case could find it still visible from the one before.
        shopApi().VAZInAppUINew.fnShowInApp(false, 0, false);
        frames(1);
    }
}

TEST_F(PremiumShopTest, OnAFriendsMapOnlyTheCashTabShowsAtTheGoldTabsPlace)
{
    auto* info = new FriendInfo();
    info->setCafeId(5151);
    info->setName("Mira");
    visited = engine::RefPtr<CSNGFriend>(CSNGFriend::Create(info));
    // The friend and the map flag are both set before the shop opens, since the shop lays out its
    // tabs for the place the player is in.
    layer->setFriend(visited.get());
    layer->setisFriendMap(true);
    open(2);
    ASSERT_TRUE(shop()->isVisible());
    EXPECT_EQ(shop()->getCurrentTap(), 2);
    for (int tab : {1, 3, 4, 5})
        EXPECT_FALSE(shop()->radioOf(tab)->isVisible()) << tab;
    ASSERT_TRUE(shop()->radioOf(2)->isVisible());
    // The positions are compared with each other, so the test holds for any layout of the window
    // file.
    EXPECT_EQ(shop()->radioOf(2)->getPosition(), shop()->radioOf(1)->getPosition());
    // Any other tab only re-checks the cash radio.
    shop()->fnChangeTap(1);
    EXPECT_EQ(shop()->getCurrentTap(), 2);
    EXPECT_TRUE(radioChecked(2));

    // The cash row asks with the gift texts, naming the friend.
    Row* first = row(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getObjData(), nullptr);
    // A touch end sent directly to the row, without going through screen coordinates.
    first->EventPro(windowground::ended(0));
    frames(1);
    const std::string name = first->getObjData()->getName();
    std::string body = text(12033);
    // This text has two "%s". Replacing the first turns the friend's place into the first one
    // left, so the order must stay item name, then friend name.
    body.replace(body.find("%s"), 2, name);
    body.replace(body.find("%s"), 2, "Mira");
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(3119), body));
    answerBox(true);
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"dia_01"}));
    // The bought cash is the friend's: the success sends the friend its push. (The application
    // wires the subsystems again; the recorders link over them.)
    GameApplication app;
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int line) { return line == 0 ? quest : 0; });
    std::vector<std::vector<int>> pushes;
    // The recorder notes cafe, kind and text number of each push, so one comparison checks both
    // the count and the contents.
    appApi().CZQGameLayer.fnGetRID.link([&pushes](unsigned cafe, int kind, int textId) {
        pushes.push_back({static_cast<int>(cafe), kind, textId});
    });
    // An answer of 1 is the store's success and 0 its failure; the success alone closes the shop.
    app.responseBilling(1);
    frames(1);
    // The push goes to cafe 5151, the friend's, and not to the player's own 4242.
    EXPECT_EQ(pushes, (std::vector<std::vector<int>>{{5151, 12, 9117}}));
    EXPECT_FALSE(shop()->isVisible());
    layer->setisFriendMap(false);
    // Back home the cash button stands at its own place again.
    open(2);
    ASSERT_TRUE(shop()->isVisible());
    EXPECT_NE(shop()->radioOf(2)->getPosition(), shop()->radioOf(1)->getPosition());
}

TEST_F(PremiumShopTest, AGoldPackIsAskedForThenBoughtWithCashAndTheServerKeepsIt)
{
    open(1);
    // Rows 0 to 2 are the gold packs. The price comes from the object table and the gold from the
    // player's level row, so row 0 must show 55 and 550.
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        Row* r = row(item);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->getObjData(), nullptr);
        EXPECT_EQ(windowground::labelOf(r, Row::kPrice), std::to_string(kGoldPackCash[item]));
        EXPECT_EQ(windowground::labelOf(r, Row::kLevelGold), std::to_string(kLevelGold[item]));
        EXPECT_TRUE(windowground::shownIn(r, Row::kLevelGoldGroup));
        EXPECT_FALSE(windowground::shownIn(r, Row::kBonusImage));
    }
    // Row 4 is the coupon pack. Its content does not depend on the level, so the level gold group
    // stays hidden.
    Row* coupons = row(4);
    ASSERT_NE(coupons, nullptr);
    EXPECT_EQ(windowground::labelOf(coupons, Row::kPrice), std::to_string(kCouponPackCash));
    EXPECT_FALSE(windowground::shownIn(coupons, Row::kLevelGoldGroup));

    // The coupons the server holds for the cafe before (its record reaches the player's).
    const auto before = server.cafeState(kCafe);
    ASSERT_TRUE(before.has_value());
    // The starting count is read from the server instead of being assumed, and the later checks
    // add five to it.
    const int couponsBefore = static_cast<int>(before->player.number("CP"));
    Row* first = row(0);
    first->EventPro(windowground::ended(0));
    frames(1);
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(103), formatted(101, first->getObjData()->getName())));
    answerBox(true);
    // The count is that of this path's answers since the test began: 1 here, 2 after the coupons.
    ASSERT_TRUE(answerwait::answered(server, kBuyGold, 1));
    // After the cafe come 19 and 2, the pair that names the first gold pack in the object table.
    // The coupon pack below is sent as 72 and 2 in the same places.
    EXPECT_EQ(fields(kBuyGold), (std::vector<std::string>{std::to_string(kCafe), "19", "2", "0"}));
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold + kLevelGold[0]));
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - kGoldPackCash[0]));

    coupons->EventPro(windowground::ended(0));
    frames(1);
    answerBox(true);
    ASSERT_TRUE(answerwait::answered(server, kBuyGold, 2));
    // The index 1 picks the second request, as the first is still the gold pack's.
    EXPECT_EQ(fields(kBuyGold, 1), (std::vector<std::string>{std::to_string(kCafe), "72", "2", "0"}));
    EXPECT_EQ(record()->getTimeCoupon(), couponsBefore + kCouponPackCount);
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    // The server's own record must agree with the client's: 600 - 55 - 45 = 500. This catches a
    // purchase that was booked on the player's side alone.
    EXPECT_EQ(held->player.number("C"), kCash - kGoldPackCash[0] - kCouponPackCash);
    EXPECT_EQ(held->player.number("CP"), couponsBefore + kCouponPackCount);

    // "No" sends nothing; a pack the player cannot pay opens the charge prompt and asks nothing.
    first->EventPro(windowground::ended(0));
    frames(1);
    answerBox(false);
    // The record keeps two cash values, and both are set below the pack's 55 so that whichever is
    // consulted cannot pay.
    record()->setCash(10);
    record()->setRealCash(10);
    first->EventPro(windowground::ended(0));
    frames(3);
    // Still the two requests from above, so neither the "No" nor the unaffordable tap reached the
    // server.
    EXPECT_EQ(server.requestsFor(kBuyGold).size(), 2u);
}

// A gold pack refused or lost on the way changes neither the gold nor the cash, on either side,
// and the next purchase of it goes through.
TEST_F(PremiumShopTest, AFailedGoldPackPurchaseChangesNothingAndTheNextOneGoesThrough)
{
    open(1);
    Row* first = row(0);
    ASSERT_NE(first, nullptr);
    // Counts the purchases sent so far. Failed attempts count too, because the wait below goes by
    // the total for this path.
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // A failure comes in two forms: the connection closes without an answer, or the server
        // answers with a refusing result code. The answer is queued for a single purchase.
        if (c.drop)
            server.setFault(kBuyGold, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kBuyGold, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        first->EventPro(windowground::ended(0));
        frames(1);
        answerBox(true);
        ASSERT_TRUE(answerwait::answered(server, kBuyGold, ++asked));
        // The fault would otherwise still be in force for the next case and for the purchase that
        // has to succeed at the end.
        server.clearFaults();
        EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold));
        EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash));
        // The client could be right while the server had already taken the cash, so the server's
        // 600 is checked after each failure as well.
        const auto held = server.cafeState(kCafe);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->player.number("C"), kCash);
        // A failure may leave a message open. It is answered here, since the next answerBox is
        // meant for the purchase question.
        if (box()->isVisible())
            answerBox(true);
    }
    // No fault or pinned answer is left, so the same row object now buys normally: 13050 gold and
    // 545 cash. A pending mark left over from a failure would stop this purchase.
    first->EventPro(windowground::ended(0));
    frames(1);
    answerBox(true);
    ASSERT_TRUE(answerwait::answered(server, kBuyGold, ++asked));
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold + kLevelGold[0]));
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - kGoldPackCash[0]));
}

TEST_F(PremiumShopTest, ACashPackGoesToTheStoreAndThePendingPurchaseHoldsTheShopOpen)
{
    // The store's price has to be known before the rows are bound. Only the first product gets
    // one, so the second row shows what happens without.
    layer->fnInAppData("dia_01", "$0.99");
    open(2);
    Row* first = row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(windowground::labelOf(first, Row::kPrice), "$0.99");
    Row* second = row(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(windowground::labelOf(second, Row::kPrice), "") << "a product the store never reported";
    // The store's price text brings its own currency sign, so the ribbon icon is hidden.
    EXPECT_FALSE(windowground::shownIn(first, Row::kCurrencyIcon));

    first->EventPro(windowground::ended(0));
    frames(1);
    const std::string name = first->getObjData()->getName();
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(102), formatted(101, name)));
    answerBox(true);
    // The product code goes out only after the question is answered with yes, and from then on the
    // shop counts as having a purchase pending.
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"dia_01"}));
    EXPECT_TRUE(shop()->getisInApp());
    EXPECT_EQ(shop()->getInAppItemName(), name);
    EXPECT_TRUE(layer->getSleepModeTimeCal());
    // A second purchase does not start while one is pending.
    first->EventPro(windowground::ended(0));
    frames(1);
    answerBox(true);
    // The code of the first purchase is still the only one sent.
    EXPECT_EQ(shopCodes().size(), 1u);

    // The close control and the back key are refused with the item's name.
    windowground::closeBox(ctrl);
    tapControl(shop(), W::kClose);
    EXPECT_TRUE(shop()->isVisible());
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(3149), formatted(12179, name)));

    // The failed store purchase ends it: box 12098 with the item's name, and the shop closes.
    windowground::closeBox(ctrl);
    GameApplication app;
    // The failure ends the pending state but leaves the shop visible; the close control, refused a
    // moment ago, works again afterwards.
    app.responseBilling(0);
    frames(1);
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(12098), formatted(12031, name)));
    EXPECT_FALSE(shop()->getisInApp());
    EXPECT_TRUE(shop()->isVisible()) << "a failure leaves the shop open";
    tapControl(shop(), W::kClose);
    EXPECT_FALSE(shop()->isVisible());
    // Once the shop has closed, the pending item's name is empty, so a later refusal could not
    // name an old item.
    EXPECT_EQ(shop()->getInAppItemName(), "");
}

TEST_F(PremiumShopTest, TheWholeStoreRoadBooksTheCashAndClosesTheShop)
{
    layer->fnInAppData("dia_01", "$0.99");
    open(2);
    Row* first = row(0);
    ASSERT_NE(first, nullptr);
    first->EventPro(windowground::ended(0));
    frames(1);
    answerBox(true);
    const std::string name = first->getObjData()->getName();
    GameApplication app;
    // The call that sent the shop code is already made; the record starts afresh for the billing
    // steps.
    java->clearCalls();
    // Registration comes first and verification second. Both carry the same purchase and receipt
    // strings, "purchase-4" and "receipt-6", which tie them to one purchase.
    app.registCall("token-1", "dia_01", "order-9", "purchase-4", "sig-5", "receipt-6");
    app.verifyCall("v1", "unused2", "unused3", "purchase-4", "unused5", "receipt-6", "v7");
    frames(1);
    // One purchase must be consumed on the server once; a second request could book the cash
    // twice.
    EXPECT_EQ(server.requestsFor("bill/consume_bill").size(), 1u);
    EXPECT_FALSE(shop()->isVisible()) << "a success closes the shop";
    EXPECT_FALSE(shop()->getisInApp());
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(12028), formatted(12032, name)));
    // The local store's first pack is 10 ribbons.
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash + 10));
}

// A cash row bound to a live bonus package: the package's own product, asked the server first.
class PremiumBonusTest : public PremiumShopTest {
protected:
    // The package table is written after the base SetUp, which prepares the server and the clock
    // this table relies on.
    void SetUp() override
    {
        PremiumShopTest::SetUp();
        if (HasFatalFailure())
            return;
        writeBonus(3600);
    }
    void TearDown() override
    {
        // The base TearDown still clears the gacha list in the shared buff data, so that object
        // may be deleted only after it.
        PremiumShopTest::TearDown();
        // The next reader takes the packages from its own table.
        ZQBuffData::deleteShareGameBuffData();
    }
    // Package 21 on the cash tab, bound to row 0 (Coupling 100), once only, its event window
    // from 100 s ago to `left` seconds from now.
    void writeBonus(long left)
    {
        // The sale period runs from 1000 s ago to a day ahead, so the event window alone decides
        // whether the bonus lives. The table carries two product keys, which lets a test see which
        // of them is bought.
        const long now = static_cast<long>(logintest::kNow);
        const std::string csv =
            "BuyType,EventType,ClaTap,ItemType,Start,end,SalePrice,OliginalPrice,PriceKey,Date,SortIndex,NameIndex,"
            "ExplainIndex,Coupling,OliginalPriceKey,BuyCount,EventStart,EventEnd,ItemList\n"
            "1,1,2,21," + std::to_string(now - 1000) + "," + std::to_string(now + 86400) +
            ",100,200,pkg_ribbon_a,0,3,2203,2253,100,pkg_ribbon_full,1," + std::to_string(now - 100) + "," +
            std::to_string(now + left) + ",50#1#0#0#0\n";
        writeEnciphered("Data/BuyPackageInfo.csv", csv);
        server.setDataTable("BuyPackageInfo.csv", writeResource("server/BuyPackageInfo.csv", csv));
        // Writing the files does not change packages already loaded, so the table is read again
        // here. The ended bonus test calls this a second time and relies on the new window
        // replacing the 3600 s one.
        ZQBuffData::getShareGameBuffData()->fnSetPackageInfo_ForCSV();
    }
};

TEST_F(PremiumBonusTest, ARowWithALiveBonusAsksTheServerFirstAndBuysThePackagesProduct)
{
    // The allowed case must stay last: the purchase question it leaves open is the one answered
    // after the loop. A body of 0 marks that question, whose text is built from the item name.
    struct Case {
        const char* what;
        std::optional<int> result; // pinned answer; none: the server's own (1)
        int title, body;           // the box that follows
    } cases[] = {
        {.what = "not on sale", .result = -1, .title = 236, .body = 237},
        {.what = "bought before", .result = -2, .title = 236, .body = 238},
        {.what = "allowed", .result = std::nullopt, .title = 102, .body = 0},
    };
    open(2);
    Row* first = row(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getBonusPackage(), nullptr);
    frames(1);
    EXPECT_TRUE(windowground::shownIn(first, Row::kBonusGroup));
    EXPECT_EQ(windowground::frameOf(first->WndAtIndex(Row::kBonusImage)), 12u) << "the bonus frame, row + 12";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A pinned answer stays until it is cleared, so the allowed case removes it to let the
        // server decide for itself.
        if (c.result)
            server.setAnswer("bill/check_cash_package",
                             "<RSLT Result=\"" + std::to_string(*c.result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        else
            server.clearAnswers();
        windowground::closeBox(ctrl);
        // Emptied for each case, so that waiting for one answered request means this tap's request
        // and not an earlier one.
        server.clearRequests();
        first->EventPro(windowground::ended(0));
        // Answers are handled on a frame: none has run yet.
        EXPECT_FALSE(windowground::boxOpen(ctrl)) << "no question before the server's answer";
        ASSERT_TRUE(answerwait::answered(server, "bill/check_cash_package", 1));
        EXPECT_EQ(fields("bill/check_cash_package"), (std::vector<std::string>{std::to_string(kCafe), "21"}));
        // The answer has arrived, but it takes a frame for the client to act on it and open the
        // box.
        frames(1);
        if (c.body)
            EXPECT_TRUE(windowground::boxShows(ctrl, c.title, c.body));
        else
            EXPECT_TRUE(windowground::boxShowsText(ctrl, text(c.title), formatted(101, first->getObjData()->getName())));
    }
    answerBox(true);
    // The package's sale key is sent, neither the row's ordinary "dia_01" nor the full price key
    // "pkg_ribbon_full".
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"pkg_ribbon_a"}));
    EXPECT_EQ(shop()->getBuyPackage(), first->getBonusPackage());
    EXPECT_EQ(shop()->getInAppItemName(), first->getObjData()->getName());
    // The purchase's success counts the package once: bought as often as it may be.
    tagPACKAGEINFO* bought = shop()->getBuyPackage();
    GameApplication app;
    app.responseBilling(1);
    frames(1);
    // BuyCount is 1 in the table, so a single purchase uses the package up: the count becomes 1
    // and the bought mark is set.
    EXPECT_EQ(bought->boughtCount, 1);
    EXPECT_NE(bought->bought, 0);
    EXPECT_FALSE(shop()->isVisible());
}

TEST_F(PremiumBonusTest, AnEndedBonusHidesItsCountdownAndTheRowShowsThePlainFrames)
{
    // The window is cut to two seconds, but at kNow it is still open, so the shop first shows the
    // bonus.
    writeBonus(2);
    open(2);
    Row* first = row(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getBonusPackage(), nullptr);
    frames(1);
    EXPECT_TRUE(windowground::shownIn(first, Row::kBonusGroup));
    // Past the window's end by the signed clock: the countdown ends instead of wrapping.
    CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow + 3));
    frames(2);
    EXPECT_FALSE(windowground::shownIn(first, Row::kBonusGroup));
    // Hiding the countdown is not enough: the row also has to let go of the package, since a tap
    // decides by it whether to ask the server.
    EXPECT_EQ(first->getBonusPackage(), nullptr);
    EXPECT_EQ(windowground::frameOf(first->WndAtIndex(Row::kBonusImage)), 6u) << "the plain frame, row + 6";
    // A tap now asks at once, without the server.
    first->EventPro(windowground::ended(0));
    frames(1);
    EXPECT_TRUE(windowground::boxShowsText(ctrl, text(102), formatted(101, first->getObjData()->getName())));
    EXPECT_TRUE(server.requestsFor("bill/check_cash_package").empty());
}

// The package tab's rows over a small package table.
class PremiumPackageTest : public PremiumShopTest {
protected:
    // One line of the package table, with defaults for an ordinary package on sale. Start and end
    // are seconds from now unless start is 0, in which case both are written as they are.
    struct PackageRow {
        int itemType;
        int salePrice, original;
        int eventType = 0;
        long start = -10; // from now; 0: no sale period
        long end = 86400;
        int date = 0;
        // The event times are finished text and not offsets, so that leaving them empty gives
        // empty columns.
        std::string eventStart = {};
        std::string eventEnd = {};
        std::string items = "50#1#0#0#0";
    };
    void SetUp() override
    {
        PremiumShopTest::SetUp();
        if (HasFatalFailure())
            return;
        const long now = static_cast<long>(logintest::kNow);
        const auto at = [now](long offset) { return std::to_string(now + offset); };
        // Eight entries with second fields 201 to 208 are joined by "^" and followed by three
        // others. The last of these also begins with 1, so counting by the first field alone would
        // give nine and not the eight the layout needs.
        std::string eightBillboards;
        for (int k = 201; k <= 208; ++k)
            eightBillboards += "1#" + std::to_string(k) + "#1#0#0^";
        eightBillboards += "50#1#0#0#0^3000#2#0#0#0^1#0#1#3#0";
        // Each package stands for one rule: 41 a plain discount, 42 no original price, 43 an event
        // window that closed 500 s ago while the sale runs on, 44 the billboards, 45 no sale
        // period.
        const PackageRow rows[] = {
            {.itemType = 41, .salePrice = 700, .original = 1000},
            {.itemType = 42, .salePrice = 700, .original = 0},
            {.itemType = 43, .salePrice = 700, .original = 1000, .end = 7200, .date = 2, .eventStart = at(-1000),
             .eventEnd = at(-500)},
            {.itemType = 44, .salePrice = 700, .original = 1000, .items = eightBillboards},
            {.itemType = 45, .salePrice = 700, .original = 1000, .start = 0, .end = 1},
        };
        std::string csv = "BuyType,EventType,ClaTap,ItemType,Start,end,SalePrice,OliginalPrice,PriceKey,Date,SortIndex,"
                          "NameIndex,ExplainIndex,Coupling,OliginalPriceKey,BuyCount,EventStart,EventEnd,ItemList\n";
        int sort = 0;
        for (const PackageRow& r : rows) {
            // A start of 0 must reach the table as 0. Shifted like the others it would become the
            // present time and turn package 45 into an ordinary sale.
            const bool level = r.start == 0;
            // The columns must follow the order of the header above. The sort index counts up from
            // 1, and the product key is made from the package number, so package 41 is sold as
            // "key41".
            csv += "0," + std::to_string(r.eventType) + ",4," + std::to_string(r.itemType) + "," +
                   (level ? "0" : at(r.start)) + "," + (level ? std::to_string(r.end) : at(r.end)) + "," +
                   std::to_string(r.salePrice) + "," + std::to_string(r.original) + ",key" + std::to_string(r.itemType) +
                   "," + std::to_string(r.date) + "," + std::to_string(++sort) + ",2201,2251,1,full,0," + r.eventStart +
                   "," + r.eventEnd + "," + r.items + "\n";
        }
        writeEnciphered("Data/BuyPackageInfo.csv", csv);
        server.setDataTable("BuyPackageInfo.csv", writeResource("server/BuyPackageInfo.csv", csv));
        ZQBuffData::getShareGameBuffData()->fnSetPackageInfo_ForCSV();
        // Instead of opening a popup, this notes the package and at once calls the buy function it
        // was given, as if the player had pressed buy. The row's check and purchase can so be
        // tested without the popup window.
        shopApi().VAZPackageComponentsWnd.setShow.link(
            [this](bool show, tagPACKAGEINFO* package, engine::Ref* target, engine::SEL_CallFuncND buy) {
                if (show && package)
                    contents.push_back(package->ItemType);
                // The function is a member pointer and needs its target, so both must be present
                // before the call.
                if (target && buy)
                    (target->*buy)(nullptr, nullptr);
            });
    }
    void TearDown() override
    {
        // The base class still uses the shared buff data here; deleting it afterwards makes the
        // next test load its own packages.
        PremiumShopTest::TearDown();
        ZQBuffData::deleteShareGameBuffData();
    }
    // The shown package row of a package, after the tab moved to the packages.
    VAZInAppUINew_Package* packageRow(int itemType) const
    {
        CZQScrollWnd_Optimization* list = shop()->getPackageScroll();
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* r = dynamic_cast<VAZInAppUINew_Package*>(slot);
                r && r->isVisible() && r->getPackage() && r->getPackage()->ItemType == itemType)
                return r;
        return nullptr;
    }
    void openPackages()
    {
        // Stay is set so that the package tab itself opens, even if a test lets an event run.
        open(4, true);
        // The page is taken from the number of loaded packages, so the move follows the table when
        // rows are added. Tests look up rows only after the two frames that follow.
        shop()->fnMovePackagePage(ZQBuffData::getShareGameBuffData()->fnGetBuffDataCount());
        frames(2);
    }
    // The numbers of the packages whose contents were asked for, in order. It stays empty once the
    // real popup is linked.
    std::vector<int> contents;
};

TEST_F(PremiumPackageTest, APackageRowShowsItsDiscountAndItsCountdownByTheRulesOfItsRecord)
{
    openPackages();
    using P = VAZInAppUINew_Package;
    struct Case {
        const char* what;
        int itemType;
        bool badge;
        // The expected percentage: 700 of 1000 saves 300, so 30. Without an original price there
        // is nothing to compare with, and the label must be empty.
        std::string discount;
    } cases[] = {
        {.what = "700 of 1000", .itemType = 41, .badge = true, .discount = "30"},
        {.what = "no original price: no discount, no badge", .itemType = 42, .badge = false, .discount = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VAZInAppUINew_Package* r = packageRow(c.itemType);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(windowground::shownIn(r, P::kBadge), c.badge);
        std::string shown;
        // The text is a format string, so the expected label is made by hand: the number goes in
        // for "%d", and a doubled percent sign becomes a single one, as formatting would do.
        if (!c.discount.empty()) {
            shown = text(777);
            shown.replace(shown.find("%d"), 2, c.discount);
            if (const std::size_t percent = shown.find("%%"); percent != std::string::npos)
                shown.replace(percent, 2, "%");
        }
        EXPECT_EQ(windowground::labelOf(r, P::kDiscount), shown);
    }
    // Date 2 after its event window ended: the countdown runs to the package's own end.
    VAZInAppUINew_Package* countdown = packageRow(43);
    ASSERT_NE(countdown, nullptr);
    frames(1);
    EXPECT_TRUE(windowground::shownIn(countdown, P::kTime));
    // The clock stands at kNow and the package ends at kNow + 7200, so the whole 7200 s must show.
    // Using the closed event window instead would give -500.
    EXPECT_EQ(windowground::labelOf(countdown, P::kTime), W::countdownText(7200));
    EXPECT_FALSE(windowground::shownIn(countdown, P::kSaleNote));
    // Exactly eight billboards take the billboard layout.
    VAZInAppUINew_Package* billboards = packageRow(44);
    ASSERT_NE(billboards, nullptr);
    // The three layouts exclude each other, so the other two are checked to be hidden.
    EXPECT_TRUE(windowground::shownIn(billboards, P::kBillboardLayout));
    EXPECT_FALSE(windowground::shownIn(billboards, P::kCouplingLayout));
    EXPECT_FALSE(windowground::shownIn(billboards, P::kPlainLayout));
    // Without a sale period the note says so.
    VAZInAppUINew_Package* level = packageRow(45);
    ASSERT_NE(level, nullptr);
    // Package 45 was written with start 0, which is what makes the row show this note.
    EXPECT_EQ(windowground::labelOf(level, P::kSaleNote), text(1110));
}

TEST_F(PremiumPackageTest, APackageRowAsksTheServerThenItsContentsBuyItInTheStore)
{
    openPackages();
    VAZInAppUINew_Package* r = packageRow(41);
    ASSERT_NE(r, nullptr);
    // The touch lands on the picture, the part of the row that starts the purchase.
    r->EventPro(windowground::ended(VAZInAppUINew_Package::kPicture));
    ASSERT_TRUE(answerwait::answered(server, "bill/check_cash_package", 1));
    frames(1);
    EXPECT_EQ(fields("bill/check_cash_package"), (std::vector<std::string>{std::to_string(kCafe), "41"}));
    // The linked function buys as soon as it is called, so by now both the contents request and
    // the store call have happened, without a question box between them.
    EXPECT_EQ(contents, (std::vector<int>{41}));
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"key41"}));
    EXPECT_TRUE(shop()->getisInApp());
    EXPECT_EQ(shop()->getBuyPackage(), r->getPackage());
    // The contents button of a package row never buys.
    r->EventPro(windowground::ended(VAZInAppUINew_Package::kContents));
    frames(1);
    // The count is still 1 from the picture's tap, so this button sent no check of its own.
    EXPECT_EQ(server.requestsFor("bill/check_cash_package").size(), 1u);
}

// The contents popup the package check opens, installed from the window table.
class PremiumContentsTest : public PremiumPackageTest {
protected:
    void SetUp() override
    {
        PremiumPackageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::PackageComponents, "Data/UI/popup_package.UI", 256))
            << "no window table row for the package contents";
        // This has to follow the base SetUp, which links its own recorder to the same place. From
        // here on the real popup opens, and nothing is bought until one of its controls is used.
        shopApi().VAZPackageComponentsWnd.setShow.linkMember(&VAZPackageComponentsWnd::shared,
                                                             &VAZPackageComponentsWnd::setShow);
    }
    VAZPackageComponentsWnd* popup() const { return VAZPackageComponentsWnd::shared(); }
    // The package row's check answered yes: its contents popup shows.
    void checkAllowed(int itemType)
    {
        openPackages();
        VAZInAppUINew_Package* r = packageRow(itemType);
        ASSERT_NE(r, nullptr);
        // Without this, the wait below would be satisfied by the request of an earlier call in the
        // same test.
        server.clearRequests();
        r->EventPro(windowground::ended(VAZInAppUINew_Package::kPicture));
        ASSERT_TRUE(answerwait::answered(server, "bill/check_cash_package", 1));
        frames(2);
        ASSERT_TRUE(popup()->isVisible());
    }
};

TEST_F(PremiumContentsTest, TheContentsShowThePackageAndOnlyTheBuyButtonBuys)
{
    using C = VAZPackageComponentsWnd;
    // The price is reported under the package's own key before the popup opens, since the popup
    // shows the store's price text and not the table's 700.
    layer->fnInAppData("key41", "$4.99");
    checkAllowed(41);
    EXPECT_EQ(windowground::labelOf(popup(), C::kSale), "$4.99");
    EXPECT_TRUE(windowground::shownIn(popup(), C::kDiscountMark));
    std::string shown = text(777);
    shown.replace(shown.find("%d"), 2, "30");
    if (const std::size_t percent = shown.find("%%"); percent != std::string::npos)
        shown.replace(percent, 2, "%");
    EXPECT_EQ(windowground::labelOf(popup(), C::kDiscount), shown);
    // A touch elsewhere closes it without buying.
    popup()->EventPro(windowground::ended(C::kName));
    frames(2);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(shopCodes().empty());

    // The buy button hands the purchase back to the row on the next step, and closes.
    checkAllowed(41);
    // Package 41 has a discount, so the buy button of the discount layout is the one to press.
    tapControl(popup(), C::kDiscountBuy);
    frames(2);
    EXPECT_FALSE(popup()->isVisible());
    // The popup was opened twice but a single code was sent, which confirms that the first closing
    // left no purchase behind.
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"key41"}));
    EXPECT_TRUE(shop()->getisInApp());
}

TEST_F(PremiumContentsTest, APackageWithoutAnOriginalPriceShowsNoDiscount)
{
    using C = VAZPackageComponentsWnd;
    // Package 42 has an original price of 0, so the popup must leave the discount out just as the
    // row does, without dividing by that price.
    checkAllowed(42);
    EXPECT_FALSE(windowground::shownIn(popup(), C::kDiscountMark));
    EXPECT_EQ(windowground::labelOf(popup(), C::kDiscount), "");
}

} // namespace
