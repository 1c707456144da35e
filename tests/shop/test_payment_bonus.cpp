// The payment bonus window against the local server: the period's countdown, the gifts a tier
// shows, tier numbers the window has no place for, the claim (refused below the threshold, by the
// server or on a lost answer, taken on Result 1), the openings it refuses and the failed refresh.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "guests/GuestWindowGround.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGInAppBonusWnd.h"
#include "shop/ShopApi.h"

namespace {

using B = CSNGInAppBonusWnd;

constexpr long kCafe = 4242;
// These two paths serve as keys as well: faults, queued answers and the recorded requests are all
// looked up by them.
constexpr const char* kHistory = "bill/get_payment_history";
constexpr const char* kClaim = "bill/reward_gift_for_payment";

// A gift line: tier, kind, item, count, threshold and the period's end.
std::string line(int tier, int kind, int count, int threshold, long long end)
{
    // Fields are joined by commas without spaces and their order matters. line(1, 2, 3000, 1000,
    // end) starts with "1,2,0,0,0,3000,1000", so the count is the sixth field and the threshold
    // the seventh.
    return std::to_string(tier) + "," + std::to_string(kind) + ",0,0,0," + std::to_string(count) + "," +
           std::to_string(threshold) + ",1690000000," + std::to_string(end) + ",premium_img_package.spr,0,0";
}

std::string withNumbers(std::string t, std::initializer_list<int> numbers)
{
    // Numbers go in from left to right, one place each. A text with too few places makes replace
    // throw std::out_of_range, and a "%%" is left as it stands.
    for (int n : numbers)
        t.replace(t.find("%d"), 2, std::to_string(n));
    return t;
}

// Fixture for the payment bonus window. It controls both the answer kept from the login and the
// server's own state, because an opening first relies on the one and then refreshes from the
// other.
class PaymentBonusTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // An ASSERT failing in the base set-up does not stop this function by itself, so it leaves
        // here before touching windows or the player.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::InAppBonusWnd, "Data/UI/package_pay.UI", 346));
        user = playAs({.cafe = kCafe, .account = 77, .level = 14, .gold = 100, .cash = 100});
        CZQTimer::getShareLocalizaion()->fnSetServerTime(static_cast<unsigned>(logintest::kNow));
        // Stored settings can carry over from earlier tests. A remembered "not again" would refuse
        // automatic openings, and another language would swap the numbers of the countdown.
        writeSetting(settings_keys::kinappbonus, false);
        writeSetting(settings_keys::kInGameLanguage, std::string("Language_en"));
        hudApi().CZQHudInfoLayer.Banner_Controll.link([this](bool on) { banner = on; });
        shopApi().VAZTimeSaleWnd.fnTimeSaleShow.link([this](bool show, bool chained) {
            if (show && chained)
                ++timeSales;
        });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int line) { return line == 0 ? scenario : 0; });
    }
    void TearDown() override
    {
        user = nullptr;
        LoginTest::TearDown();
    }
    B* bonus() const { return B::shared(); }

    // The history both sides hold: the server's state and the answer the login kept; then the
    // login's read of it.
    void history(const std::vector<std::string>& lines, std::vector<int> flags, long long paid)
    {
        // The state is changed locally and reaches the server with setCafeState further down. The
        // gifts are emptied first so that lines of an earlier case do not linger.
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        state->paymentGifts = {};
        std::string paydt = "<PAYDT";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Names count from 1, so lines[0] becomes DT1 on the server and in the login answer
            // alike.
            const std::string name = "DT" + std::to_string(i + 1);
            state->paymentGifts.set(name, lines[i]);
            paydt += " " + name + "=\"" + lines[i] + "\"";
        }
        // Brings the list to five entries, one for each tier from R1 to R5: {1, 1, 1} becomes 1,
        // 1, 1, 0, 0 and an empty list means that nothing is taken.
        flags.resize(5, 0);
        std::string pay = "<PAY";
        for (int r = 1; r <= 5; ++r) {
            state->payment.set("R" + std::to_string(r), std::int64_t{flags[static_cast<std::size_t>(r - 1)]});
            pay += " R" + std::to_string(r) + "=\"" + std::to_string(flags[static_cast<std::size_t>(r - 1)]) + "\"";
        }
        state->payment.set("AMT", std::int64_t{paid});
        server.setCafeState(kCafe, *state);
        // The login answer has to be stored before the two calls below, since they make the window
        // read it. It is built from the same lines, flags and amount as the server state, so both
        // sides agree until a test changes one of them.
        layer->setget_payment_history("<RSLT Result=\"1\" timestamp=\"1700000000\">" + paydt + "/>" + pay + " AMT=\"" +
                                      std::to_string(paid) + "\"/></RSLT>");
        shopApi().CSNGInAppBonusWnd.setIsLogin(true);
        shopApi().CSNGInAppBonusWnd.sendserver_get_inapp_bonus_info(true);
    }
    // The three tiers of a running period: 1,000, 5,000 and 10,000, one gift each.
    void threeTiers(std::vector<int> flags, long long paid, long long endsIn = 90000)
    {
        // The end is counted from the fixed test time. The default of 90000 seconds is one day and
        // one hour, and a negative value gives a period that is already over.
        const long long end = logintest::kNow + endsIn;
        history({line(1, 2, 3000, 1000, end), line(2, 2, 6000, 5000, end), line(3, 2, 9000, 10000, end)},
                std::move(flags), paid);
    }
    // Opens the window and waits for its refresh.
    void open(bool fromHud)
    {
        // Meant for openings that are expected to go through: it waits for one more history answer
        // than before. A refused opening sends no request, so tests for those call the window
        // directly.
        shopApi().CSNGInAppBonusWnd.setShow_InAppBonus(true, fromHud);
        ASSERT_TRUE(answered(kHistory, ++reads));
        // Gives the window time to take in the answer before a test looks at its controls.
        frames(2);
    }
    // Tells whether a claim button is drawn grey; a button or sprite that is missing reads as not
    // grey.
    bool greyed(int control) const
    {
        CZQBaseSpriteWnd* button = bonus()->WndAtIndex(control);
        return button && button->getWndSprite() && button->getWndSprite()->isGray();
    }

    engine::RefPtr<CSNGUser> user;
    // Empty until the banner is switched for the first time, so a comparison with true or false
    // also fails when no call came.
    std::optional<bool> banner;
    int timeSales = 0;
    int scenario = 0;
    // History answers waited for so far in this test. It keeps growing over several openings,
    // because the server's requests are counted from the start.
    std::size_t reads = 0;
};

TEST_F(PaymentBonusTest, TheCountdownNamesTheLargestUnitsLeft)
{
    // 90000 is 86400 + 3600, so one day and one hour, and 61 is one minute and one second. The
    // "Language_fa" row expects the hours ahead of the days. A period over by 5 seconds still
    // opens the window and shows 0, not a negative number.
    struct Case {
        const char* what;
        long long left;
        int text;
        std::initializer_list<int> numbers;
        const char* language;
    } cases[] = {
        {.what = "90,000 s", .left = 90000, .text = 200, .numbers = {1, 1}, .language = "Language_en"},
        {.what = "2 d 1 h, reversed", .left = 2 * 86400 + 3600, .text = 200, .numbers = {1, 2}, .language = "Language_fa"},
        {.what = "1 h 2 min", .left = 3720, .text = 201, .numbers = {1, 2}, .language = "Language_en"},
        {.what = "61 s", .left = 61, .text = 202, .numbers = {1, 1}, .language = "Language_en"},
        {.what = "59 s", .left = 59, .text = 210, .numbers = {59}, .language = "Language_en"},
        {.what = "ended 5 s ago", .left = -5, .text = 210, .numbers = {0}, .language = "Language_en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSetting(settings_keys::kInGameLanguage, std::string(c.language));
        threeTiers({}, 0, c.left);
        open(true);
        ASSERT_TRUE(bonus()->isVisible());
        EXPECT_EQ(windowground::labelOf(bonus(), B::kTimeLeft), withNumbers(windowground::text(c.text), c.numbers));
        // Closed as opened from the HUD, which keeps the offer chain out of this test and lets the
        // next row open the window afresh.
        shopApi().CSNGInAppBonusWnd.setShow_InAppBonus(false, true);
    }
}

TEST_F(PaymentBonusTest, ATierShowsItsFirstGiftAndOnlyASecondOfExactlyTwo)
{
    const long long end = logintest::kNow + 1000;
    // The controls of a tier lie 10 above those of the tier before: its first count label is 6, 16
    // or 26, with the picture one below it. A second gift appears when there are exactly two; with
    // three the tier shows just the first, here "x70". A gift of kind 10 reads "x1" even though
    // its line says 3.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int count, second, secondCount;
        const char* first;
        bool secondShown;
        const char* secondText;
    } cases[] = {
        {.what = "one gift",
         .lines = {line(1, 2, 3000, 1000, end)},
         .count = 6, .second = 9, .secondCount = 12, .first = "x3000", .secondShown = false, .secondText = " "},
        {.what = "two gifts",
         .lines = {line(1, 2, 3000, 1000, end), line(1, 1, 10, 1000, end)},
         .count = 6, .second = 9, .secondCount = 12, .first = "x3000", .secondShown = true, .secondText = "x10"},
        {.what = "a pet is one piece",
         .lines = {line(1, 2, 3000, 1000, end), line(2, 10, 3, 5000, end)},
         .count = 16, .second = 19, .secondCount = 22, .first = "x1", .secondShown = false, .secondText = " "},
        {.what = "three gifts show the first",
         .lines = {line(1, 2, 3000, 1000, end), line(2, 2, 1, 5000, end), line(3, 2, 70, 10000, end),
                   line(3, 1, 30, 10000, end), line(3, 4, 5, 10000, end)},
         .count = 26, .second = 29, .secondCount = 32, .first = "x70", .secondShown = false, .secondText = " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history(c.lines, {}, 0);
        open(true);
        ASSERT_TRUE(bonus()->isVisible());
        EXPECT_TRUE(windowground::shownIn(bonus(), c.count - 1)) << "the first gift's picture";
        EXPECT_EQ(windowground::labelOf(bonus(), c.count), c.first);
        EXPECT_EQ(windowground::shownIn(bonus(), c.second), c.secondShown);
        // An unused second label holds a single blank and not an empty text, so the comparison has
        // to use " ".
        EXPECT_EQ(windowground::labelOf(bonus(), c.secondCount), c.secondText);
        shopApi().CSNGInAppBonusWnd.setShow_InAppBonus(false, true);
    }
}

TEST_F(PaymentBonusTest, TierNumbersOutsideOneToFiveAreSkippedAndMissingTiersOfferNothing)
{
    const long long end = logintest::kNow + 1000;
    // The thresholds are 0 and 50000 is paid, so the amount cannot be why a button is grey. What
    // remains is whether a tier was named: 1 and 3 were, while 9, 0 and -2 have no place in the
    // window.
    history({line(1, 2, 3000, 0, end), line(9, 2, 1, 0, end), line(0, 2, 1, 0, end), line(3, 2, 9000, 0, end),
             line(-2, 2, 1, 0, end)},
            {}, 50000);
    open(true);
    ASSERT_TRUE(bonus()->isVisible());
    EXPECT_EQ(bonus()->getTiers().size(), 3u) << "tiers up to the highest named, none for 9, 0 or -2";
    EXPECT_TRUE(windowground::shownIn(bonus(), 5));
    EXPECT_FALSE(windowground::shownIn(bonus(), 15)) << "tier 2 was never named";
    EXPECT_TRUE(windowground::shownIn(bonus(), 25));
    EXPECT_FALSE(greyed(B::kClaimFirst));
    // Buttons follow the tier numbers from kClaimFirst on, so adding 1 gives tier 2. It sits
    // between two named tiers and must offer nothing.
    EXPECT_TRUE(greyed(B::kClaimFirst + 1));
    tapControl(bonus(), B::kClaimFirst + 1);
    // Several frames pass so that a request sent by mistake would have had time to reach the
    // server before the list is checked.
    frames(5);
    EXPECT_TRUE(server.requestsFor(kClaim).empty());
}

TEST_F(PaymentBonusTest, AClaimBelowItsThresholdSendsNothingAndAFailedOneLeavesNoMark)
{
    // With 2000 paid, tier 1 at 1000 can be claimed and tier 2 at 5000 cannot, so one set-up
    // serves both halves of the test.
    threeTiers({}, 2000);
    open(true);
    ASSERT_TRUE(bonus()->isVisible());
    EXPECT_TRUE(greyed(B::kClaimFirst + 1)) << "2,000 paid of 5,000";
    tapControl(bonus(), B::kClaimFirst + 1);
    frames(5);
    EXPECT_TRUE(server.requestsFor(kClaim).empty());
    // The taken marks are numbered 50 plus the tier: 52 belongs to tier 2 and 51, used below, to
    // tier 1.
    EXPECT_FALSE(windowground::shownIn(bonus(), 52));

    // Claims that reached the server, failed ones included; the refused tap on tier 2 above is not
    // among them.
    std::size_t claims = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(kClaim, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kClaim, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        tapControl(bonus(), B::kClaimFirst);
        ASSERT_TRUE(answered(kClaim, ++claims));
        // The fault must be gone before the next round, or it would also catch that claim and the
        // one that has to succeed after the loop.
        server.clearFaults();
        windowground::closeBox(ctrl);
        EXPECT_FALSE(windowground::shownIn(bonus(), 51));
        EXPECT_EQ(bonus()->getTaken(1), 0);
        EXPECT_FALSE(greyed(B::kClaimFirst)) << "the claim may be tried again";
    }

    tapControl(bonus(), B::kClaimFirst);
    ASSERT_TRUE(answered(kClaim, ++claims));
    const auto sent = server.requestsFor(kClaim);
    // The number of requests equals the number of counted taps, so no failed claim was repeated
    // behind the player's back.
    ASSERT_EQ(sent.size(), claims);
    // The claim names the cafe and the tier, in that order and as text.
    EXPECT_EQ(sent.back().pFields, (std::vector<std::string>{"4242", "1"}));
    EXPECT_TRUE(windowground::shownIn(bonus(), 51));
    EXPECT_TRUE(greyed(B::kClaimFirst));
    EXPECT_TRUE(windowground::boxShows(ctrl, 3177, 3646));
    windowground::closeBox(ctrl);
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->payment.number("R1"), 1);

    // The next opening reads tier 1 as taken from the server, not from the window's memory.
    shopApi().CSNGInAppBonusWnd.setShow_InAppBonus(false, true);
    // This puts both sides back to nothing taken, and the 0 below shows that the window took over
    // that answer instead of keeping its own mark.
    threeTiers({}, 2000);
    EXPECT_EQ(bonus()->getTaken(1), 0);
    auto taken = server.cafeState(kCafe);
    ASSERT_TRUE(taken);
    // Tier 1 is marked on the server alone, while the answer kept from the login still says 0. The
    // 1 seen after opening can therefore only come from the refresh.
    taken->payment.set("R1", std::int64_t{1});
    server.setCafeState(kCafe, *taken);
    open(true);
    EXPECT_EQ(bonus()->getTaken(1), 1);
    EXPECT_TRUE(windowground::shownIn(bonus(), 51));
    tapControl(bonus(), B::kClaimFirst);
    frames(5);
    EXPECT_EQ(server.requestsFor(kClaim).size(), claims) << "a taken tier is not claimed again";
}

TEST_F(PaymentBonusTest, OpeningsAreRefusedByTheQuestTheTakenTiersAndTheStoredChoice)
{
    // An automatic opening can be stopped by the stored choice or by tiers 1 to 3 being taken, and
    // then the time sale follows at once. From the HUD the stored choice does not matter, but a
    // running scenario quest does.
    struct Case {
        const char* what;
        int scenario;
        std::vector<int> flags;
        bool notAgain;
        bool fromHud;
        bool opens;
        int timeSales;  // the offer chain goes on from an automatic opening only
    } cases[] = {
        {.what = "automatic", .scenario = 0, .flags = {}, .notAgain = false, .fromHud = false, .opens = true, .timeSales = 0},
        {.what = "a scenario quest runs", .scenario = 3, .flags = {}, .notAgain = false, .fromHud = true, .opens = false, .timeSales = 0},
        {.what = "tiers 1 to 3 taken", .scenario = 0, .flags = {1, 1, 1}, .notAgain = false, .fromHud = false, .opens = false, .timeSales = 1},
        {.what = "not again, automatic", .scenario = 0, .flags = {}, .notAgain = true, .fromHud = false, .opens = false, .timeSales = 1},
        {.what = "not again, from the HUD", .scenario = 0, .flags = {}, .notAgain = true, .fromHud = true, .opens = true, .timeSales = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario = c.scenario;
        timeSales = 0;
        writeSetting(settings_keys::kinappbonus, c.notAgain);
        threeTiers(c.flags, 2000);
        // The banner is already decided by the login's read in threeTiers, before any opening. The
        // one row with flags has tiers 1 to 3 taken, so an empty list is the same as expecting the
        // banner on.
        EXPECT_EQ(banner, std::optional<bool>(c.flags.empty()));
        // Taken after the set-up and just before the opening, so a difference of one is the
        // refresh and no difference is a refusal.
        const std::size_t before = server.requestsFor(kHistory).size();
        shopApi().CSNGInAppBonusWnd.setShow_InAppBonus(true, c.fromHud);
        if (c.opens) {
            ASSERT_TRUE(answered(kHistory, before + 1));
            reads = before + 1;
            EXPECT_TRUE(bonus()->isVisible());
            // The check box shows the stored choice when the window opens: frame 1 if it was set,
            // frame 0 if not.
            EXPECT_EQ(windowground::frameOf(bonus()->WndAtIndex(B::kCheck)), c.notAgain ? 1u : 0u);
            shopApi().CSNGInAppBonusWnd.setShow_InAppBonus(false, c.fromHud);
        } else {
            frames(5);
            EXPECT_FALSE(bonus()->isVisible());
            EXPECT_EQ(server.requestsFor(kHistory).size(), before) << "a refused opening asks nothing";
        }
        // An automatic opening that succeeded hands on when it is closed, so the first row expects
        // 1 although its table value is 0. The other rows use the table value as it is.
        EXPECT_EQ(timeSales, c.opens && !c.fromHud ? 1 : c.timeSales);
    }
}

TEST_F(PaymentBonusTest, TheCheckStoresTheChoiceAndClosesAndTheNextAutomaticOpeningIsRefused)
{
    threeTiers({}, 2000);
    open(false);
    ASSERT_TRUE(bonus()->isVisible());
    tapControl(bonus(), B::kCheck);
    EXPECT_FALSE(bonus()->isVisible());
    EXPECT_TRUE(readSetting(settings_keys::kinappbonus));
    EXPECT_EQ(timeSales, 1);
    // Called directly and not through open(), which would wait for a history answer that a refused
    // opening does not ask for.
    shopApi().CSNGInAppBonusWnd.setShow_InAppBonus(true, false);
    frames(2);
    EXPECT_FALSE(bonus()->isVisible());
    // The choice is still stored at this point, so this opening shows that the HUD gets past it.
    open(true);
    EXPECT_TRUE(bonus()->isVisible());
}

TEST_F(PaymentBonusTest, AFailedRefreshClosesTheWindowAndARefusalAlsoHidesTheBanner)
{
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        threeTiers({}, 2000);
        // The banner has to be on before the failed refresh; otherwise finding it off afterwards
        // would say nothing about the refusal.
        ASSERT_EQ(banner, std::optional<bool>(true));
        if (c.drop)
            server.setFault(kHistory, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kHistory, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        open(true);
        // Cleared in each round, since a fault left in place would also hit the history request of
        // the next one.
        server.clearFaults();
        EXPECT_FALSE(bonus()->isVisible());
        // Result "-1" is expected to switch the banner off, and any other failure leaves it on
        // although the window closes just the same.
        EXPECT_EQ(banner, std::optional<bool>(std::string(c.result) != "-1")) << "only a refusal ends the offer";
        EXPECT_EQ(bonus()->getTiers().size(), 3u) << "the tiers known stay";
    }
}

} // namespace
