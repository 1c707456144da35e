// The premium shop's event tab against the local server: what each box's row shows, its contents
// popup, a box bought with gold booked on both sides, the pending box cleared by every failed
// answer, a box sold through the store, the box the shop opens on, and sprite names that are no
// plain names.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "app/AppApi.h"
#include "app/GameApplication.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "events/EventsApi.h"
#include "events/MonthEventRecords.h"
#include "guests/GuestWindowGround.h"
#include "net/CZQTimer.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZInAppUINew_Event.h"
#include "shop/VAZPackageComponentsWnd.h"
#include "support/AnswerWait.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"

namespace {

// What the monthly event link hands out while an event runs.
const tagMONTHEVENTDATA kMonthEventRunning;

using Row = VAZInAppUINew_Event;
using Popup = VAZPackageComponentsWnd;

constexpr long kCafe = 4545;
// The balances the tests expect are worked out from this figure, for example 5000 - 100 after box
// 7.
constexpr int kGold = 5000;
constexpr int kCash = 400;
constexpr const char* kBuy = "gift/buy_event_gacha_with_cash";

// The boxes of the month, in the server's text fields (start, end, sell type, kind, gtype, amount,
// price, -, product code, sprite, name, explanation, second explanation, sort): 7 for 100 gold,
// 8 for 30 ribbons, 500 through the store (a bonus of 3 thousand), 9 with its event package 61.
const char* const kBoxes[] = {
    "1600000000,4000000000,0,7,6,1,100,-,,spring_box,7020,7021,7022,1",
    "1600000000,4000000000,1,8,6,1,30,-,,summer_box,7030,7031,7032,2",
    "1600000000,4000000000,2,500,6,3,0,-,evt_500,bonus_box,7040,7041,7042,3",
    "1600000000,4000000000,3,9,6,1,0,-,,pack_box,7050,7051,7052,4",
};
// The server's copy: the same boxes with their prices.
constexpr const char* kServerBoxes = "Start,End,SellType,Kind,gtype,Amount,Price\n"
                                     "1600000000,4000000000,0,7,6,1,100\n"
                                     "1600000000,4000000000,1,8,6,1,30\n";

// The client and the local server are given matching data, so a purchase can be followed through
// the row, the contents popup, the question box, the request and the booking of its answer. Calls
// to the mission counter and the mailbox mark are caught by links and kept in missions and
// present.
class PremiumEventTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // Old object tables are dropped before the new data is created. TearDown() goes the other
        // way, releasing the data first and then dropping the tables.
        CZQObjectTables::DeleteObjTables();
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        // The server holds boxes 7 and 8 alone, the two paid for with gold and ribbons. Box 500 is
        // sold through the store and box 9 as package 61.
        server.setDataTable("EventGachaList.csv", writeResource("server/EventGachaList.csv", kServerBoxes));
        // Package 61 of the event tab holds box 9 first; 700 for 1000, sold once.
        const long now = static_cast<long>(logintest::kNow);
        // The sale runs from 1000 seconds before kNow to a day after it, so it is open at the time
        // the clock is set to below.
        const std::string packages =
            "BuyType,EventType,ClaTap,ItemType,Start,end,SalePrice,OliginalPrice,PriceKey,Date,SortIndex,NameIndex,"
            "ExplainIndex,Coupling,OliginalPriceKey,BuyCount,EventStart,EventEnd,ItemList\n"
            "1,0,5,61," + std::to_string(now - 1000) + "," + std::to_string(now + 86400) +
            ",700,1000,pkg_box9,0,1,2201,2251,1,pkg_box9_full,1,,,1#6#9#0#0^50#1#0#0#0\n";
        // One string feeds both sides, enciphered for the client and plain for the server, so
        // price, product and item list cannot drift apart.
        writeEnciphered("Data/BuyPackageInfo.csv", packages);
        server.setDataTable("BuyPackageInfo.csv", writeResource("server/BuyPackageInfo.csv", packages));
        ZQBuffData::deleteShareGameBuffData();
        ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        // The package file has to be on disk before this call takes it in. The box list is then
        // emptied, filled line by line, and finished by fnReadEventGachaData() once all the boxes
        // are there.
        buffs->fnSetPackageInfo_ForCSV();
        buffs->fnClearEventGachaList();
        for (const char* box : kBoxes)
            buffs->fnFromServerEventGachaList(box);
        buffs->fnReadEventGachaData();
        // Installs two windows of the game batch, with layout, index and depth taken from the
        // window table itself. A missing table row would pass unnoticed in this loop, which is why
        // shared() is checked for both afterwards.
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == WndSlot::InAppUINew || row.slot == WndSlot::PackageComponents)
                windowground::install(ctrl, row.make(), row.slot, row.layout, row.index, row.z);
        ASSERT_NE(VAZInAppUINew::shared(), nullptr);
        ASSERT_NE(Popup::shared(), nullptr);
        user = playAs({.cafe = kCafe, .account = 79, .level = 14, .gold = kGold, .cash = kCash});
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return -1; });
        // The address handed out belongs to a constant at namespace scope, so it stays valid
        // however long a window holds on to it.
        eventsApi().CZQMonthEventAdmin.getCurrentEvent.link([] { return &kMonthEventRunning; });
        // Of the seven arguments just the first three are kept; they are what the tests compare.
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [this](int kind, int count, int index, int, int, int, int) { missions.push_back({kind, count, index}); });
        appApi().CZQGameLayer.setisPresent.link([this](bool on) { present = on; });
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow));
        layer->fnInAppData("evt_500", "$4.99");
        java->clearCalls();
    }
    void TearDown() override
    {
        // Also runs after a SetUp() that stopped early. The boxes are cleared before the shared
        // data that holds them is deleted.
        ZQBuffData::getShareGameBuffData()->fnClearEventGachaList();
        ZQBuffData::deleteShareGameBuffData();
        user = nullptr;
        objects.reset();
        CZQObjectTables::DeleteObjTables();
        LoginTest::TearDown();
    }

    VAZInAppUINew* shop() const { return VAZInAppUINew::shared(); }
    Popup* popup() const { return Popup::shared(); }
    UserData* record() const { return user->getUserData(); }
    void openEvents()
    {
        // Tab 5 is the event tab. The frames after it let the list fill before row() searches the
        // slots.
        shopApi().VAZInAppUINew.fnShowInApp(true, 5, false);
        frames(2);
    }
    // The shown row of a box.
    Row* row(int kind) const
    {
        CZQScrollWnd_Optimization* list = shop()->getEventScroll();
        if (!list)
            return nullptr;
        // Matched by the kind of the box, which is also the number sent when it is bought. The
        // result is null when no visible row shows that box, and the pointer has to be checked
        // before use.
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* r = dynamic_cast<Row*>(slot); r && r->isVisible() && r->getEntry() && r->getEntry()->kind == kind)
                return r;
        return nullptr;
    }
    // Taps the row, then the contents popup's buy button.
    void buyFromPopup(Row* r)
    {
        r->EventPro(windowground::ended(Row::kIcon));
        frames(1);
        ASSERT_TRUE(popup()->isVisible());
        tapControl(popup(), Popup::kEventBuy);
    }
    std::vector<std::string> shopCodes() const
    {
        // The list starts empty for each test because SetUp() clears the recorded calls last.
        std::vector<std::string> out;
        for (const auto& c : java->calls())
            if (c.method.name == "SendShopCode" && !c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }

    struct Mission {
        int kind, count, index;
        // The defaulted comparison is what lets whole vectors of missions be compared with ==.
        bool operator==(const Mission&) const = default;
    };
    std::unique_ptr<CZQObjectData> objects;
    engine::RefPtr<CSNGUser> user;
    std::vector<Mission> missions;
    bool present = false;
};

TEST_F(PremiumEventTest, EachBoxShowsItsPriceBadgeAndLimitByHowItIsSold)
{
    openEvents();
    ASSERT_EQ(shop()->getCurrentTap(), 5);
    struct Case {
        const char* what;
        int kind;
        std::string price;
        bool currency;
        unsigned currencyFrame;
        bool badge;
        std::string badgeText;
        bool bonus;
        bool limit;
    } cases[] = {
        {.what = "gold", .kind = 7, .price = "100", .currency = true, .currencyFrame = 2, .badge = false,
         .badgeText = "", .bonus = false, .limit = false},
        {.what = "ribbons", .kind = 8, .price = "30", .currency = true, .currencyFrame = 0, .badge = false,
         .badgeText = "", .bonus = false, .limit = false},
        {.what = "store, kind 500 with amount 3", .kind = 500, .price = "$4.99", .currency = false,
         .currencyFrame = 0, .badge = true, .badgeText = text(9964), .bonus = true, .limit = false},
        // 700 of 1000: 30 percent off; the package is sold once.
        {.what = "with its package", .kind = 9, .price = "", .currency = false, .currencyFrame = 0, .badge = true,
         .badgeText = "30% off", .bonus = false, .limit = true},
    };
    // The four ways of selling lead to four layouts: a gold price with currency frame 2, a ribbon
    // price with frame 0, a store price without a currency, and a package row that leaves the
    // price empty and shows a discount badge and a purchase limit instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row* r = row(c.kind);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(windowground::labelOf(r, Row::kPrice), c.price);
        EXPECT_EQ(windowground::shownIn(r, Row::kCurrency), c.currency);
        // The frame, like the badge, bonus and limit texts below, is compared only when the
        // control is expected to show; for a hidden one its content does not matter.
        if (c.currency) {
            EXPECT_EQ(windowground::frameOf(r->WndAtIndex(Row::kCurrency)), c.currencyFrame);
        }
        EXPECT_EQ(windowground::shownIn(r, Row::kBadge), c.badge);
        if (c.badge) {
            EXPECT_EQ(windowground::labelOf(r, Row::kBadgeText), c.badgeText);
            EXPECT_EQ(windowground::frameOf(r->WndAtIndex(Row::kBadge)), 1u);
        }
        EXPECT_EQ(windowground::shownIn(r, Row::kBonus), c.bonus);
        if (c.bonus) {
            // The amount of 3 is shown in thousands.
            EXPECT_EQ(windowground::labelOf(r, Row::kBonus), "+ 3000");
        }
        EXPECT_EQ(windowground::shownIn(r, Row::kLimit), c.limit);
        if (c.limit) {
            EXPECT_EQ(windowground::labelOf(r, Row::kLimit), text(1110));
        }
        // The explanation is filled the same way for all four boxes, from the text number in the
        // entry itself.
        EXPECT_EQ(windowground::labelOf(r, Row::kExplain), text(r->getEntry()->explainIndex));
    }
}

TEST_F(PremiumEventTest, TheContentsPopupShowsTheBoxsGoodsPriceAndCurrency)
{
    openEvents();
    Row* gold = row(7);
    ASSERT_NE(gold, nullptr);
    gold->EventPro(windowground::ended(Row::kIcon));
    frames(1);
    ASSERT_TRUE(popup()->isVisible());
    // The popup serves boxes and packages alike and tells them apart by which pointer is set: a
    // box here leaves the package null, and the package shown at the end leaves the box null.
    EXPECT_EQ(popup()->getEventGachaList(), gold->getEntry());
    EXPECT_EQ(popup()->getPackageData(), nullptr);
    EXPECT_EQ(windowground::labelOf(popup(), Popup::kEventPrice), "100");
    EXPECT_EQ(windowground::frameOf(popup()->WndAtIndex(Popup::kEventCurrency)), 2u);
    EXPECT_EQ(windowground::labelOf(popup(), Popup::kNote), text(1114));
    EXPECT_TRUE(windowground::shownIn(popup(), Popup::kEventBuy));
    for (int hidden : {Popup::kDiscountBuy, Popup::kTimedBuy, Popup::kEventMark, Popup::kDiscountMark}) {
        EXPECT_FALSE(windowground::shownIn(popup(), hidden)) << hidden;
    }
    // Box 7's goods (the contents table): a reward seen with counts 5 and 2, 100 gold, a costume.
    auto* goods = dynamic_cast<CZQScrollWnd_Optimization*>(popup()->WndAtIndex(Popup::kGoods));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->gettotalItemCount(), 3u);
    // Three rows are expected, not four: the reward listed twice becomes one row with its smallest
    // and largest count, written low to high as "2 ~ 5".
    const std::string expected[] = {"2 ~ 5", "100", "1"};
    int seen = 0;
    for (CZQBaseSpriteWnd* slot : goods->getSlots()) {
        auto* good = dynamic_cast<VAZPackageComponentsItemWnd*>(slot);
        // The row's index is used to look into expected, so anything outside 0 to 2 has to be
        // skipped before the comparison below.
        if (!good || !good->isVisible() || good->getCurrentIndex() < 0 || good->getCurrentIndex() > 2)
            continue;
        EXPECT_EQ(windowground::labelOf(good, VAZPackageComponentsItemWnd::kCount), expected[good->getCurrentIndex()]);
        ++seen;
    }
    // Without this count the loop would pass even if no goods were shown at all. It asks for two
    // and not three because a row out of view need not have a slot.
    EXPECT_GE(seen, 2) << "the rows in view";

    // A store box shows the store's price and no currency; the package shown next gets its own layout back.
    popup()->setShow_EventGacha(true, row(500)->getEntry(), nullptr, nullptr);
    EXPECT_EQ(windowground::labelOf(popup(), Popup::kEventPrice), "$4.99");
    EXPECT_FALSE(windowground::shownIn(popup(), Popup::kEventCurrency));
    tagPACKAGEINFO* package = row(9)->getPackage();
    ASSERT_NE(package, nullptr);
    // The popup is refilled while it is still open, so anything left over from the event layout
    // would show in the checks below.
    popup()->setShow(true, package, nullptr, nullptr);
    EXPECT_EQ(popup()->getEventGachaList(), nullptr);
    EXPECT_FALSE(windowground::shownIn(popup(), Popup::kEventBuy));
    EXPECT_FALSE(windowground::shownIn(popup(), Popup::kEventPrice));
    EXPECT_EQ(windowground::labelOf(popup(), Popup::kDiscount), "30% off");
}

TEST_F(PremiumEventTest, AGoldBoxIsAskedForBoughtAndBookedOnBothSides)
{
    openEvents();
    Row* gold = row(7);
    ASSERT_NE(gold, nullptr);
    buyFromPopup(gold);
    EXPECT_FALSE(popup()->isVisible());
    // The question is built from the name on the row, so it must name the box that was tapped.
    ASSERT_TRUE(windowground::boxShowsText(ctrl, text(103), "Buy " + windowground::labelOf(gold, Row::kName) + "?"));
    answerBox(true);
    EXPECT_EQ(shop()->getBuyEventGacha(), gold->getEntry()) << "pending until the answer";
    // The record, the mailbox mark and the mission are examined only after the answer to the first
    // request has come in; before that the box is merely pending.
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    EXPECT_EQ(fields(kBuy), (std::vector<std::string>{std::to_string(kCafe), "0", "7"}));
    EXPECT_EQ(shop()->getBuyEventGacha(), nullptr);
    // 5000 less the 100 of box 7 leaves 4900 on the client. The server's own state is read
    // separately below and must agree.
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold - 100));
    EXPECT_TRUE(present) << "the box waits in the mailbox";
    // One mission call is expected, with count 1 and the kind of the box, 7, as its index.
    EXPECT_EQ(missions, (std::vector<Mission>{{8, 1, 7}}));
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->player.number("G"), kGold - 100);
    // The count is asked for first because at() throws for a missing key; a box that was never
    // booked reads as 0 and fails as a plain mismatch.
    EXPECT_EQ(held->eventGachasBought.count(7) ? held->eventGachasBought.at(7) : 0, 1);

    // A "no" sends nothing; nor does a box whose price is more than the player holds.
    buyFromPopup(row(8));
    answerBox(false);
    // Both cash figures are lowered to 10, below the 30 that box 8 costs, so neither of them can
    // cover the price.
    record()->setCash(10);
    record()->setRealCash(10);
    buyFromPopup(row(8));
    answerwait::handBack();
    // The single request is still the one for the gold box; neither the "no" nor the unaffordable
    // try has added to it.
    EXPECT_EQ(server.requestsFor(kBuy).size(), 1u);
}

// A box answered 0, -1 or lost is no longer pending and takes nothing; the next purchase goes through.
TEST_F(PremiumEventTest, EveryFailedAnswerClearsThePendingBoxAndTheNextOneGoesThrough)
{
    openEvents();
    Row* gold = row(7);
    ASSERT_NE(gold, nullptr);
    // A running total across all the cases, because answered() is given the number of requests so
    // far and not one per case.
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // A lost answer is made by closing the connection; the other failures are ordinary answers
        // whose Result carries the failing value.
        if (c.drop)
            server.setFault(kBuy, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kBuy, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        buyFromPopup(gold);
        answerBox(true);
        ASSERT_TRUE(answerwait::answered(server, kBuy, ++asked));
        // The fault is lifted at once so that it cannot also hit the next purchase.
        server.clearFaults();
        EXPECT_EQ(shop()->getBuyEventGacha(), nullptr);
        // The balance has to be the full 5000 after each failure, which shows that nothing is
        // taken before a good answer.
        EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold));
        EXPECT_TRUE(missions.empty());
        // A failure may leave a message box open. It is answered only if it is there, since it
        // would stand in the way of the next purchase.
        if (box()->isVisible())
            answerBox(true);
    }
    // The same row is used once more after all the failures; this fifth step would stall if an
    // earlier box were still pending.
    buyFromPopup(gold);
    answerBox(true);
    ASSERT_TRUE(answerwait::answered(server, kBuy, ++asked));
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold - 100));
    EXPECT_EQ(missions.size(), 1u);
}

TEST_F(PremiumEventTest, APendingBoxStartsNoSecondPurchase)
{
    openEvents();
    Row* gold = row(7);
    Row* store = row(500);
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(store, nullptr);
    // The pending box is set by hand with no request under way, so the refusal must come from that
    // field alone. Both routes are then tried, the gold box with its question and the store box
    // with its code.
    shop()->setBuyEventGacha(store->getEntry());
    buyFromPopup(gold);
    EXPECT_FALSE(windowground::boxOpen(ctrl)) << "a second box while one is pending asks nothing";
    buyFromPopup(store);
    EXPECT_TRUE(shopCodes().empty());
}

TEST_F(PremiumEventTest, AStoreBoxGoesToTheStoreUnderItsOwnCode)
{
    openEvents();
    Row* store = row(500);
    ASSERT_NE(store, nullptr);
    // No question box is answered here: for a store box the code goes out straight from the
    // popup's buy button.
    buyFromPopup(store);
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"evt_500"}));
    EXPECT_TRUE(shop()->getisInApp());
    EXPECT_EQ(shop()->getBuyEventGacha(), store->getEntry());
    EXPECT_EQ(shop()->getInAppItemName(), windowground::labelOf(store, Row::kName));
    buyFromPopup(store);
    EXPECT_EQ(shopCodes().size(), 1u) << "one purchase at a time";
    // A failed store purchase clears the pending box.
    shopApi().VAZInAppUINew.fnBillingResult(false);
    // A refused billing result has to clear both the in-app flag and the pending box, since either
    // one would block the next purchase.
    EXPECT_FALSE(shop()->getisInApp());
    EXPECT_EQ(shop()->getBuyEventGacha(), nullptr);
}

TEST_F(PremiumEventTest, APackageBoxAsksThePackageCheckAndBuysThePackage)
{
    openEvents();
    Row* packaged = row(9);
    ASSERT_NE(packaged, nullptr);
    buyFromPopup(packaged);
    ASSERT_TRUE(answerwait::answered(server, "bill/check_cash_package", 1));
    // The check is asked under the package number 61 and not under the kind 9 of the box.
    EXPECT_EQ(fields("bill/check_cash_package"), (std::vector<std::string>{std::to_string(kCafe), "61"}));
    EXPECT_EQ(shopCodes(), (std::vector<std::string>{"pkg_box9"}));
    // What is pending is the package, taken from the row, and not the box entry as with the other
    // kinds.
    EXPECT_EQ(shop()->getBuyPackage(), packaged->getPackage());
}

TEST_F(PremiumEventTest, TheShopOpensTheContentsOfTheBoxItWasAskedForOnceAndPulsesItsIcon)
{
    // Set before the shop opens, because filling the event tab is what acts on it. It falls back
    // to 0 once used, so the popup comes up a single time.
    shop()->setEventGachaScrollGO(8);
    openEvents();
    ASSERT_TRUE(popup()->isVisible());
    ASSERT_NE(popup()->getEventGachaList(), nullptr);
    EXPECT_EQ(popup()->getEventGachaList()->kind, 8);
    EXPECT_EQ(shop()->getEventGachaScrollGO(), 0);
    Row* summer = row(8);
    ASSERT_NE(summer, nullptr);
    EXPECT_GT(summer->WndAtIndex(Row::kIcon)->numberOfRunningActions(), 0u) << "its icon pulses";
    // The row that was not asked for must stay still, so the pulse marks the wanted box alone.
    EXPECT_EQ(row(7)->WndAtIndex(Row::kIcon)->numberOfRunningActions(), 0u);
    popup()->EventPro(windowground::ended(Popup::kClose));
    // Fills the tab again with the popup closed and the request used up.
    shop()->fnChangeTap(5);
    frames(1);
    EXPECT_FALSE(popup()->isVisible()) << "a later fill does not open it again";
}

TEST_F(PremiumEventTest, ABoxSpriteThatIsNoPlainNameIsDropped)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    buffs->fnClearEventGachaList();
    const struct {
        const char* sprite;
        std::string kept;
    } cases[] = {
        {"spring_box", "spring_box"},
        {"../../cache/x", ""},
        {"Data/box", ""},
        {"box\\x", ""},
        {"box.png", ""},
    };
    // Counted up before use, so the five cases get kinds 21 to 25. Each line thus has its own box
    // and findGacha() cannot return that of an earlier case.
    int kind = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        // The sprite is the tenth field of the line, after the empty product code.
        const std::string line = "1600000000,4000000000,0," + std::to_string(++kind) + ",6,1,10,-,," + c.sprite + ",1,2,3,4";
        buffs->fnFromServerEventGachaList(line.c_str());
        const tagEVENTGACHALIST* box = buffs->findGacha(kind);
        ASSERT_NE(box, nullptr);
        // A name with a slash, a backslash or a dot is emptied, but the box itself stays in the
        // list; one bad field does not cost the player the whole entry.
        EXPECT_EQ(box->sprite, c.kept);
    }
}

} // namespace
