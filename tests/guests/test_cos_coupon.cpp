// The costume shop's coupon page: the offer table and its periods, the page of today, choosing an
// offer, and cafe/buy_avata_item_with_coupon over real HTTP with its failures.
#include "CosCouponFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/CZQEffectAction.h"

namespace coupontest {
namespace {

// The text ids the window shows.
constexpr int kTextRefusedTitle = 2876;  // a costume that cannot be had
// Both refusals share the title above and differ in the message, so the tests check the pair.
constexpr int kTextOffSale = 640;
constexpr int kTextAboveLevel = 641;

using Entry = std::tuple<int, int, int>;  // part, look, count

// Offers 7, 8, 10 and 11 share one period although 9 falls between them by number, because
// grouping goes by the dates alone.
TEST_F(CouponTest, RowsOfEqualDatesFormOnePeriodInFileOrder)
{
    open();
    const auto& periods = shop()->getCouponPeriods();
    ASSERT_EQ(periods.size(), 2u);
    const tagAVATACOUPONDATA& nov = *periods[0];
    EXPECT_EQ((std::vector<int>{nov.startYear, nov.startMonth, nov.startDay, nov.endYear, nov.endMonth, nov.endDay}),
              (std::vector<int>{2023, 11, 1, 2023, 11, 30}));
    std::vector<int> novOffers;
    for (const auto& cell : nov.cells)
        novOffers.push_back(cell.index);
    EXPECT_EQ(novOffers, (std::vector<int>{7, 8, 10, 11}));
    ASSERT_EQ(periods[1]->cells.size(), 1u);
    EXPECT_EQ(periods[1]->cells[0].index, 9);
    EXPECT_EQ(periods[1]->startMonth, 3);

    // Part 20 and look 2 are the pair the trade tests expect in the inventory after offer 7 is
    // traded.
    const tagAVATACOUPONCELL& first = nov.cells[0];
    EXPECT_EQ((std::vector<int>{first.gType, first.type, first.part(), first.look()}),
              (std::vector<int>{4, 1002, 20, 2}));
    // Coupon kinds count from 1, and a kind the offer does not ask for reads 0. Offer 7 costs one
    // of kind 1 and two of kind 2, exactly what the player holds by default.
    EXPECT_EQ((std::vector<int>{first.needOf(1), first.needOf(2), first.needOf(3), first.needOf(6)}),
              (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(CouponTest, TheOpenedShopShowsTodaysOffersAndCoupons)
{
    // Set before the shop opens, since the page takes its counts and gray pictures from the player
    // at that point. The other kinds keep their default, kind k having k coupons.
    player()->setAvataCouponCount(5, 0);
    open();
    EXPECT_EQ(currentOffers(), (std::vector<int>{7, 8, 10, 11}));
    std::vector<int> listed;
    for (Row* row : rows())
        listed.push_back(row->getCell()->index);
    EXPECT_EQ(listed, (std::vector<int>{7, 8, 10, 11}));
    EXPECT_EQ(labelText(W::kPeriodLabel), "Until 30.11");
    const std::vector<std::string> counts = {"X 1", "X 2", "X 3", "X 4", "X 0", "X 6"};
    // Kinds run from 1 but the label and count arrays from 0, hence k - 1; the picture ids follow
    // each other from the first.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(labelText(W::kCouponCountLabel[static_cast<std::size_t>(k - 1)]), counts[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(gray(W::kCouponPicture1 + k - 1), k == 5) << "grayed only without coupons of the kind";
    }
    EXPECT_TRUE(gray(W::kCouponTrade)) << "one kind has none";
    EXPECT_FALSE(shown(W::kChosenPicture));
    // -1 stands for no chosen offer.
    EXPECT_EQ(chosen(), -1);
}

// The period changes only when the clock falls inside one. Both its first and its last second
// belong to it; outside every period the former one stays.
TEST_F(CouponTest, TheCurrentPeriodFollowsLocalDaysAndStaysOutsideEveryPeriod)
{
    open();
    struct Step {
        const char* what;
        uint32_t clock;
        std::vector<int> offers;
    } steps[] = {
        // Each bound is reached from the other period, so keeping the last one cannot pass it.
        {"November", kInNovember, {7, 8, 10, 11}},
        // Already 1 March here, still 28 February in UTC.
        {"first second of March", kMarchFirst, {9}},
        {"the last day until 23:59:59", kNovLast, {7, 8, 10, 11}},
        {"last second of March", kMarchLast, {9}},
        {"a second after March keeps it", kMarchLast + 1, {9}},
        {"first second of November", kNovFirst, {7, 8, 10, 11}},
        {"a second after November keeps it", kNovLast + 1, {7, 8, 10, 11}},
        {"the second before March keeps November", kMarchFirst - 1, {7, 8, 10, 11}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        CZQTimer::getShareLocalizaion()->ServerTime = s.clock;
        // The shop stays open across the steps, so each call starts from the period the step
        // before left. That makes the order of the table part of the test.
        shop()->fnSettingCouponData();
        EXPECT_EQ(currentOffers(), s.offers);
        // Guards against rows left over from the period before: going from November to March must
        // shrink the list from four to one.
        EXPECT_EQ(rows().size(), s.offers.size());
    }
    // The last step lies outside both periods, so the label still gives the last day of the
    // November one that was kept.
    EXPECT_EQ(labelText(W::kPeriodLabel), "Until 30.11");
}

// The clock is the one of the last step in the test before, but here the shop opens on it and has
// no former period to keep, so the current one is null.
TEST_F(CouponTest, WithoutAPeriodOfTodayThePageHasNoRowsAndNoLastDay)
{
    CZQTimer::getShareLocalizaion()->ServerTime = kMarchFirst - 1;
    open();
    EXPECT_EQ(shop()->getCouponPeriods().size(), 2u);
    EXPECT_EQ(shop()->getCurrentCouponPeriod(), nullptr);
    EXPECT_EQ(shop()->fnGetCouponData(0), nullptr);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(labelText(W::kPeriodLabel), "");
    EXPECT_EQ(labelText(W::kCouponCountLabel[0]), "X 1") << "the coupons show all the same";
}

TEST_F(CouponTest, AMissingOrBrokenTableLeavesNoPeriods)
{
    // Opened with a good table first, so an empty list afterwards proves that a failed read drops
    // the old periods and does not leave them standing.
    open();
    ASSERT_FALSE(shop()->getCouponPeriods().empty());
    const engine::AlertBox::Alert failure{" --MagicShopDataRetry CSV Read Fail--", "CSV Read Fail"};
    struct Case {
        const char* what;
        std::optional<std::string> table;
        bool failureBox;
    } cases[] = {
        {"no file", std::nullopt, false},
        {"an empty file", std::string(), false},
        {"only the column names", std::string("index,Stime,Etime,gType,Type\n"), false},
        {"not the offer table", std::string("Number,Start\n1,20231101\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AlertBox::clear();
        // The case's place in the array gives each its own file name, so the first case, which
        // writes nothing, cannot find a table from another. It relies on c being a reference into
        // the array.
        const std::string path = std::string("Data/Coupons_") + std::to_string(&c - cases) + ".csv";
        if (c.table)
            writeTable(path, *c.table);
        shop()->fnReadCouponData(path.c_str());
        EXPECT_TRUE(shop()->getCouponPeriods().empty());
        // Staying on the former period applies only while the table holds it: once the table is
        // gone, the offers and rows go too.
        shop()->fnSettingCouponData();
        EXPECT_TRUE(currentOffers().empty());
        EXPECT_TRUE(rows().empty());
        const auto& shown = engine::AlertBox::shown();
        // Counts the exact title and message, so an alert about something else does not disturb
        // the check.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), failure), c.failureBox ? 1 : 0);
    }
}

TEST_F(CouponTest, ThePersianLastDayReadsMonthFirst)
{
    writeTable("Data/Language_fa.csv", "Index,Text\n15,%d/%d\n");
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_fa");
    // Drops the shared text table so that it is built anew with the language just set. This has to
    // come before open(), which fills the label.
    CZQLocalizaion::DeleteShareLocalizaion();
    open();
    EXPECT_EQ(labelText(W::kPeriodLabel), "11/30");
}

TEST_F(CouponTest, ChoosingAnOfferChecksItsCostume)
{
    player()->setAvataCouponCount(3, 2);  // offer 8 needs 3
    open();
    // The cases run in one open shop. Offer 7 is chosen when 10 is touched, so the -1 there shows
    // that a refusal also clears the earlier choice.
    struct Case {
        const char* what;
        int offer;
        int chosen;
        int refusal;    // message text, 0 none
        bool tradeGray;
    } cases[] = {
        {"on sale, enough coupons", 7, 7, 0, false},
        {"off sale", 10, -1, kTextOffSale, false},
        {"above the player's level", 11, -1, kTextAboveLevel, false},
        {"too few coupons of a kind", 8, 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        touch(c.offer);
        EXPECT_EQ(chosen(), c.chosen);
        if (c.refusal) {
            EXPECT_TRUE(boxShows(kTextRefusedTitle, c.refusal));
            // The box has to go before the next offer is touched, and a refused offer has no
            // chosen panel to check.
            closeBox();
            continue;
        }
        EXPECT_TRUE(shown(W::kChosenPicture));
        for (int hidden = W::kChosenHidden1; hidden <= W::kChosenHidden4; ++hidden)
            EXPECT_FALSE(shown(hidden)) << hidden;
        EXPECT_FALSE(shown(W::kCouponOwned));
        // Too few coupons is no refusal: offer 8 is chosen and shown with two of the three coupons
        // it needs, and only the trade button turns gray.
        EXPECT_EQ(gray(W::kCouponTrade), c.tradeGray);
        EXPECT_EQ(labelText(W::kChosenName), c.offer == 7 ? "Blue Top" : "Red Trousers");
        // Only the touched row carries the focus mark.
        for (Row* row : rows()) {
            CZQBaseSpriteWnd* focus = row->WndAtIndex(Row::kFocus);
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->isVisible(), row->getCell()->index == c.offer) << row->getCell()->index;
        }
    }
}

TEST_F(CouponTest, AnOwnedOfferIsMarkedGrayedAndStillTraded)
{
    // The costume of offer 7, put in before the shop opens so that its row is built as owned.
    avata()->addAvataInven({20, 2, 1});
    open();
    Row* row = rowOf(7);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isOwned());
    EXPECT_TRUE(row->WndAtIndex(Row::kPicture)->getWndSprite()->isGray());
    EXPECT_FALSE(rowOf(8)->isOwned());
    touch(7);
    EXPECT_EQ(chosen(), 7);
    EXPECT_TRUE(shown(W::kCouponOwned));
    EXPECT_TRUE(gray(W::kCouponTrade));

    server.setAnswer(kTrade, tradeAnswer("1", "<AC C1=\"0\" C2=\"0\" C3=\"3\" C4=\"4\" C5=\"5\" C6=\"6\" />"));
    // The gray button is a mark, not a lock: the press still sends the request for offer 7.
    pressTrade();
    ASSERT_TRUE(answered(kTrade, 1));
    EXPECT_EQ(lastP(kTrade), "1001,7");
}

// Three presses, each stopped for another reason: nothing chosen, one coupon short, and the gate
// closed.
TEST_F(CouponTest, TheTradeButtonSendsNothingWithoutAChoiceACouponOrThePass)
{
    open();
    pressTrade();
    touch(8);
    ASSERT_EQ(chosen(), 8);
    // Lowered after offer 8 was chosen with enough coupons, so the count must be checked at the
    // press and not only at the touch.
    player()->setAvataCouponCount(3, 2);
    pressTrade();
    player()->setAvataCouponCount(3, 3);
    gateOpen = false;
    pressTrade();
    // Gives a request sent by mistake time to reach the server before the count is read.
    for (int i = 0; i < 10; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(sent(kTrade), 0u);
    // The gate was asked at every press, even the first, where no offer was chosen.
    EXPECT_EQ(gates, (std::vector<std::string>(3, W::kCouponGate)));
    EXPECT_EQ(coupons(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(CouponTest, ATradeStoresTheCountsOwnsTheCostumeAndLogs)
{
    open();
    // The shop stands off the origin, so its world position is a point the trade alone can leave.
    shop()->setPosition(engine::Point(30, 20));
    const engine::Point shopAt = shop()->getParent()->convertToWorldSpace(shop()->getPosition());
    ASSERT_NE(shopAt, engine::Point());
    (void)CZQEffectAction::GetInstance()->getLast_Effect_Pos();
    touch(7);
    server.setAnswer(kTrade, tradeAnswer("1", "<AC C1=\"0\" C2=\"0\" C3=\"3\" C4=\"4\" C6=\"9\" />"));
    pressTrade();
    ASSERT_TRUE(answered(kTrade, 1));
    EXPECT_EQ(lastP(kTrade), "1001,7");
    EXPECT_EQ(CZQEffectAction::GetInstance()->getLast_Effect_Pos(), shopAt) << "the reward came from the shop";
    // The answer carries new totals, not changes: C6 of 9 replaces the 6 held.
    EXPECT_EQ(coupons(), (std::vector<int>{0, 0, 3, 4, 0, 6 + 3})) << "C5 is absent: 0";
    EXPECT_EQ(inven(), (std::vector<Entry>{{20, 2, 0}}));
    const std::vector<std::string> logs = tradeLogs();
    ASSERT_EQ(logs.size(), 1u);
    // The log gives the change for each kind, new total less old: 0 - 1 = -1 for kind 1, 0 - 5 =
    // -5 for the absent kind 5, and 9 - 6 = 3 for kind 6.
    EXPECT_NE(logs[0].find("HairCP:1 HairCPNum:-1 HairCP:2 HairCPNum:-2 HairCP:3 HairCPNum:0 HairCP:4 HairCPNum:0 "
                           "HairCP:5 HairCPNum:-5 HairCP:6 HairCPNum:3 Part:20 Look:2"),
              std::string::npos)
        << logs[0];
    // The page is refreshed: the row shows the costume as owned, nothing is chosen.
    EXPECT_TRUE(rowOf(7)->isOwned());
    EXPECT_EQ(chosen(), -1);
    EXPECT_EQ(labelText(W::kCouponCountLabel[0]), "X 0");
    EXPECT_TRUE(gray(W::kCouponTrade));
}

TEST_F(CouponTest, TheAnswerAppliesToTheOfferAskedNotToTheOneChosenSince)
{
    open();
    touch(7);
    server.setAnswer(kTrade, tradeAnswer("1", "<AC C1=\"0\" C2=\"0\" C3=\"3\" C4=\"4\" C5=\"5\" C6=\"6\" />"));
    pressTrade();
    // Changes the choice while the request for offer 7 is under way. Reading the current choice on
    // arrival would add offer 8's costume, part 21, in place of part 20.
    touch(8);
    ASSERT_TRUE(answered(kTrade, 1));
    EXPECT_EQ(inven(), (std::vector<Entry>{{20, 2, 0}}));
}

TEST_F(CouponTest, TheCostumeIsOwnedEvenWhenItsPictureDoesNotLoad)
{
    open();
    touch(8);
    struct Case {
        const char* what;
        std::string picture;
    } cases[] = {
        {"no picture file", ""},
        {"a picture that is not there", "no_such_costume.spr"},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        costumePicture = c.picture;
        touch(8);
        ASSERT_EQ(chosen(), 8);
        // The totals equal what the player already holds, so three coupons of kind 3 remain and
        // the second case can trade offer 8 again.
        server.setAnswer(kTrade, tradeAnswer("1", "<AC C1=\"1\" C2=\"2\" C3=\"3\" C4=\"4\" C5=\"5\" C6=\"6\" />"));
        pressTrade();
        ASSERT_TRUE(answered(kTrade, ++asked));
        // The second trade is for a costume already owned and still adds an entry, so the
        // inventory grows with each request.
        ASSERT_EQ(inven().size(), asked);
        EXPECT_EQ(inven().back(), (Entry{21, 2, 0}));
        EXPECT_EQ(tradeLogs().size(), asked);
        EXPECT_TRUE(rowOf(8)->isOwned()) << "the page was refreshed";
    }
}

TEST_F(CouponTest, AFailedTradeChangesNothingAndTheNextOneWorks)
{
    open();
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        touch(7);
        ASSERT_EQ(chosen(), 7);
        // Each failed answer still carries zero totals, which would show in the counts if the
        // result were not checked first.
        server.setAnswer(kTrade, tradeAnswer(c.result, "<AC C1=\"0\" C2=\"0\" />"));
        if (c.drop)
            server.setFault(kTrade, testserver::Fault::closedWithoutAnswer());
        pressTrade();
        ASSERT_TRUE(answered(kTrade, ++asked));
        // A fault left in place could also cut off the next case or the final trade.
        server.clearFaults();
        EXPECT_EQ(coupons(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(inven().empty());
        EXPECT_TRUE(tradeLogs().empty());
        EXPECT_EQ(chosen(), 7) << "the choice stays";
    }
    server.setAnswer(kTrade, tradeAnswer("1", "<AC C1=\"0\" C2=\"0\" C3=\"3\" C4=\"4\" C5=\"5\" C6=\"6\" />"));
    // Pressed without touching the offer again: the choice that survived the failures is enough
    // for the retry.
    pressTrade();
    ASSERT_TRUE(answered(kTrade, ++asked));
    EXPECT_EQ(coupons(), (std::vector<int>{0, 0, 3, 4, 5, 6}));
    EXPECT_EQ(inven(), (std::vector<Entry>{{20, 2, 0}}));
}

TEST_F(CouponTest, TheShippedTableTradesWithTheServersOwnState)
{
    // The table of the data folder, which the local server reads too; its clock is the sample
    // login's, and the server holds the coupons of the cafe's login answer (1 to 6).
    std::ifstream in(testserver::LocalGameServer::defaultObjectData().parent_path() / "AvataCouponData.csv");
    ASSERT_TRUE(in.good());
    std::stringstream shipped;
    shipped << in.rdbuf();
    writeTable("Data/AvataCouponData.csv", shipped.str());
    constexpr uint32_t kSampleClock = 1700000000;
    // The shop picks the period by this clock and the server has its own, so both are set to the
    // same time.
    CZQTimer::getShareLocalizaion()->ServerTime = kSampleClock;
    server.setClock(kSampleClock);
    server.clearAnswers();
    open();
    ASSERT_EQ(shop()->getCouponPeriods().size(), 2u);
    ASSERT_EQ(currentOffers(), (std::vector<int>{1, 2}));
    touch(1);
    ASSERT_EQ(chosen(), 1);
    pressTrade();
    ASSERT_TRUE(answered(kTrade, 1));
    // Offer 1 takes one coupon of kind 1 and two of kind 2, so the starting counts of 1 to 6
    // become 0, 0 and then 3 to 6 unchanged.
    EXPECT_EQ(coupons(), (std::vector<int>{0, 0, 3, 4, 5, 6}));
    EXPECT_EQ(inven(), (std::vector<Entry>{{20, 2, 0}}));
    EXPECT_EQ(currentOffers(), (std::vector<int>{1, 2})) << "the answer's clock is still in the period";
}

} // namespace
} // namespace coupontest
