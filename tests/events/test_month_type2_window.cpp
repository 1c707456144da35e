// The type-2 monthly event window: a changed normal mission waits its hand-out time plus the
// event's wait, the remaining time's text, the change's price in gold that grows with the changes
// made, and the point bar over the first four rewards.
#include "MonthWindowFixture.h"

#include "events/VAZMonthEventType2Wnd.h"
#include "net/SettingsKeys.h"
#include "shop/ShopApi.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using namespace monthwnd;
using Row = VAZMonthEventType2MissionScrollItem;

TEST(MonthSlotWait, AChangedMissionWaitsItsHandOutPlusTheWait)
{
    constexpr uint32_t t = 1700000000;
    struct Case {
        uint32_t now;
        int64_t left;
    } cases[] = {{t, 1200}, {t + 1199, 1}, {t + 1200, 0}, {t + 5000, -3800}};
    for (const Case& c : cases)
        EXPECT_EQ(monthSlotWaitLeft(t, 1200, c.now), c.left) << c.now;
    // The clock before the hand-out (a skewed device) is more wait, not a wrapped huge number.
    EXPECT_EQ(monthSlotWaitLeft(t, 1200, t - 10), 1210);
}

TEST(MonthPointBar, TheBarFillsAQuarterPerRewardAndSharesOfTheNext)
{
    struct Case {
        const char* what;
        int thresholds[4];
        int points;
        float percent;
    } cases[] = {
        {.what = "halfway to the third", .thresholds = {100, 200, 300, 400}, .points = 250, .percent = 62.5f},
        {.what = "nothing yet", .thresholds = {100, 200, 300, 400}, .points = 0, .percent = 0.0f},
        {.what = "all passed", .thresholds = {100, 200, 300, 400}, .points = 900, .percent = 100.0f},
        {.what = "a first reward needing nothing", .thresholds = {0, 200, 300, 400}, .points = 0, .percent = 25.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(monthPointBarPercent(c.thresholds, c.points), c.percent) << c.what;
}

class MonthType2Window : public MonthWindowTest {
protected:
    // A type-2 event whose slot 1 was changed `ago` seconds before now, with `changes` made.
    void openType2(int ago, int changes)
    {
        admin->get_monthly_event_info_XML(rslt(mm(10, 2, "0", 10) + mm(1, 2, "0", 3) + mp(1, 100, 2)).c_str());
        const std::string state = dEvent(2, 0, 0, "M0=\"10\" M1=\"1\" GC=\"" + std::to_string(changes) +
                                                        "\" M21=\"4\" C21=\"0\" RC21=\"x_10_0_20\" TS1=\"" +
                                                        std::to_string(kNow - ago) + "\" M22=\"4\" RC22=\"x_5_0_10\"");
        admin->fnGetCafeMonthlyEvent_XML(rslt(state).c_str());
        ASSERT_NE(VAZMonthEventType2Wnd::shared(), nullptr);
        VAZMonthEventType2Wnd::shared()->setShow_MonthlyEventType2(true, kTapMissions);
        frames(2);
    }
    Row* slotRow(int slot) { return rowFor<Row>(VAZMonthEventType2Wnd::shared()->getNormalScroll(), slot); }
};

TEST_F(MonthType2Window, AChangedSlotShowsItsWaitUntilTheWaitIsOver)
{
    openType2(300, 0);
    Row* row = slotRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isWaiting());
    EXPECT_TRUE(shown(row, Row::kWaiting));
    EXPECT_FALSE(shown(row, Row::kChange));
    frames(70, 1.0f / 60);
    const std::string left = label(row, Row::kWaitLeft);
    EXPECT_EQ(left.rfind(text(50) + " 1", 0), 0u) << left;  // text 50, then about 15 minutes
    EXPECT_NE(left.find(" min "), std::string::npos) << left;
    ASSERT_NE(slotRow(1), nullptr);
    EXPECT_FALSE(slotRow(1)->isWaiting()) << "a slot never changed does not wait";

    // At hand-out + 1200 the row turns back to its mission.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow - 300 + 1200;
    frames(70, 1.0f / 60);
    EXPECT_FALSE(row->isWaiting());
    EXPECT_TRUE(shown(row, Row::kChange));
}

TEST_F(MonthType2Window, AChangeCostsMoreWithEveryChangeMade)
{
    std::vector<std::pair<int, int>> charges;
    shopApi().VAZCharge.fnChargeShow.link(
        [&](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { charges.emplace_back(kind, amount); });
    for (int changes : {0, 2}) {
        openType2(5000, changes);
        Row* row = slotRow(0);
        ASSERT_NE(row, nullptr);
        press(row, Row::kChange);
    }
    EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{{11, 1000}, {11, 2000}}));
}

TEST_F(MonthType2Window, TheWaitReadsHoursAndMinutesThenMinutesThenSeconds)
{
    struct Case {
        int64_t left;
        std::string shown;
    } cases[] = {{3725, "1 h 2 min"}, {125, "2 min 5 s"}, {59, "59 s left"}};
    for (const Case& c : cases)
        EXPECT_EQ(monthSlotWaitText(c.left), c.shown) << c.left;
    writeSetting(settings_keys::kInGameLanguage, std::string("Language_fa"));
    EXPECT_EQ(monthSlotWaitText(3725), "2 h 1 min") << "the values come reversed";
}

} // namespace
