/*
 * Checks the game's clock, which carries the server's time forward between answers, counts down to
 * the server's midnight, tells whether a time stamp lies in the current server day and manages the
 * sale on offer. Tests drive it either through engine frames, which exercise its timer, or by
 * calling the tick directly with a chosen frame time. The clock is a singleton, so the fixtures
 * throw it away before and after each test. Its calls into the game layer and the balloon are
 * linked to a recorder, which the tests then compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "net/CZQTimer.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQXMLEncryptHelper.h"
#include "app/AppApi.h"
#include "app/SubsystemWiring.h"
#include "shop/ShopApi.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"

namespace {

// The game layer's local pushes and the balloon's day count, recorded.
struct PushLinks {
    struct Push {
        int kind;
        long seconds;
    };
    std::vector<Push> pushes;
    int midnights = 0;
    // The lambdas hold this, so the recorder must live as long as the links do; both fixtures keep
    // it as a member and unwire the subsystems in TearDown.
    void link()
    {
        appApi().CZQGameLayer.fnSetLocalPushWin.link(
            [this](int kind, long seconds, const std::string&) { pushes.push_back({kind, seconds}); });
        // Only a day count of 0 is taken as a midnight; a call with another count leaves the
        // number unchanged.
        shopApi().ZQBollonAdMgr.setDayCount.link([this](int count) { midnights += count == 0 ? 1 : 0; });
    }
};

class ClockTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CZQTimer::DeleteShareLocalizaion();
        links.link();
    }
    void TearDown() override
    {
        // The layer is kept outside the clock instance, so deleting the clock does not forget it.
        // Without this line the next test would start with a pointer to this test's scene.
        CZQTimer::setGameLayer(nullptr);
        CZQTimer::DeleteShareLocalizaion();
        unwireSubsystems();
        EngineTest::TearDown();
    }
    CZQTimer& clock() { return *CZQTimer::getShareLocalizaion(); }
    PushLinks links;
};

TEST_F(ClockTest, TicksOnlyOnceSetAndHangingInTheRunningScene)
{
    engine::Scene* scene = runScene();
    CZQTimer::setGameLayer(scene);
    // Two seconds' worth of frames pass with the layer known but no time set: the clock is not in
    // the scene yet and stays at 0.
    frames(80);
    EXPECT_EQ(clock().ServerTime, 0u);
    EXPECT_EQ(clock().getParent(), nullptr);

    clock().fnSetServerTime(1000);
    EXPECT_EQ(clock().getParent(), scene);
    // Frames run at 40 a second by default. After 39 no second is complete, after 41 one is, and
    // after 121 three are; the checks stay a frame away from the exact boundary, where rounding
    // could decide.
    frames(39);
    EXPECT_EQ(clock().ServerTime, 1000u);
    frames(2);
    EXPECT_EQ(clock().ServerTime, 1001u);
    frames(80);
    EXPECT_EQ(clock().ServerTime, 1003u);
}

TEST_F(ClockTest, ASetRestartsTheSecondPhase)
{
    CZQTimer::setGameLayer(runScene());
    clock().fnSetServerTime(1000);
    frames(30);
    // Back from the background with 500 s away.
    clock().fnSetServerTime(clock().ServerTime + 500);
    // Counted from the first set this would be frame 60 and a second would have passed. The second
    // set starts the phase again, so only 30 frames count, and the tick comes with the 11 that
    // follow.
    frames(30);
    EXPECT_EQ(clock().ServerTime, 1500u);
    frames(11);
    EXPECT_EQ(clock().ServerTime, 1501u);
}

TEST_F(ClockTest, DetachedClockSurvivesItsLayer)
{
    engine::Scene* scene = runScene();
    CZQTimer::setGameLayer(scene);
    clock().fnSetServerTime(10);
    clock().fnDetach();
    EXPECT_EQ(clock().getParent(), nullptr);
    frames(50);
    EXPECT_EQ(clock().ServerTime, 10u);
    // Detaching takes the clock out of the scene but keeps the layer known, so the next set hangs
    // it back without another setGameLayer.
    clock().fnSetServerTime(20);
    EXPECT_EQ(clock().getParent(), scene);
}

TEST_F(ClockTest, TickCountsWholeSecondsAndWrapsMidnight)
{
    struct Case {
        int midnight;
        float dt;
        unsigned time;
        int midnightAfter;
        int midnights;
    };
    // Only whole seconds count: 2.7 moves the time by 2 and the countdown from 500 to 498. When
    // the countdown reaches 0 it restarts at 86400 and midnight is reported once, as with 2
    // seconds left and a tick of 2.9.
    const Case cases[] = {
        {500, 2.7f, 1002, 498, 0},
        {1, 1.0f, 1001, 86400, 1},
        {2, 2.9f, 1002, 86400, 1},
        {100, 0.6f, 1000, 100, 0},
    };
    for (const Case& c : cases) {
        links.midnights = 0;
        // The set also drops the fraction left by the row before. Otherwise the 0.7 of the first
        // row would still be there in the third and make 3.6 of its 2.9, three seconds instead of
        // two.
        clock().fnSetServerTime(1000);
        clock().setMidNightTime(c.midnight);
        clock().fnServerTimeTick(c.dt);
        EXPECT_EQ(clock().ServerTime, c.time) << c.dt;
        EXPECT_EQ(clock().getMidNightTime(), c.midnightAfter) << c.midnight;
        EXPECT_EQ(links.midnights, c.midnights) << c.midnight;
    }
}

TEST_F(ClockTest, FractionsOfASecondCarryToTheNextTick)
{
    clock().fnSetServerTime(1000);
    clock().setMidNightTime(500);
    // The remainder runs through the list: 0.6 gives nothing, 1.2 gives one second and leaves 0.2,
    // then 1.1 leaves 0.1, 2.8 gives two and leaves 0.8, and the last 0.2 completes a second.
    const struct {
        float dt;
        unsigned time;
    } ticks[] = {{0.6f, 1000}, {0.6f, 1001}, {0.9f, 1002}, {2.7f, 1004}, {0.2f, 1005}};
    for (const auto& t : ticks) {
        clock().fnServerTimeTick(t.dt);
        EXPECT_EQ(clock().ServerTime, t.time) << t.dt;
        EXPECT_EQ(clock().getMidNightTime(), 500 - static_cast<int>(t.time - 1000)) << t.dt;
    }
    // A broken frame time neither stops the clock nor turns it back.
    for (float bad : {std::nanf(""), HUGE_VALF, -3.0f})
        clock().fnServerTimeTick(bad);
    EXPECT_EQ(clock().ServerTime, 1005u);
    // An ordinary tick still counts after the bad ones, so neither the NaN nor the infinity has
    // stayed behind in the carried fraction.
    clock().fnServerTimeTick(1.0f);
    EXPECT_EQ(clock().ServerTime, 1006u);
    // A set starts the count afresh: the carried fraction goes with the old time.
    clock().fnServerTimeTick(0.5f);
    clock().fnSetServerTime(2000);
    // With the old 0.5 kept, this 0.6 would add up to 1.1 and the clock would show 2001.
    clock().fnServerTimeTick(0.6f);
    EXPECT_EQ(clock().ServerTime, 2000u);
}

TEST_F(ClockTest, KeepsRealTimeOverTenMinutesOfUnevenFrames)
{
    CZQTimer::setGameLayer(runScene());
    clock().fnSetServerTime(1000);
    clock().setMidNightTime(300);
    // Frame times of a device that does not hold its 40 fps.
    const float pattern[] = {0.016f, 0.034f, 0.025f, 0.041f, 0.009f, 0.050f, 0.021f};
    double elapsed = 0;
    double mostBehind = 0;
    double mostAhead = 0;
    // Stopping just past 600.5 s ends the run between two whole seconds, so the final count does
    // not hang on rounding.
    for (std::size_t i = 0; elapsed < 600.5; ++i) {
        const float dt = pattern[i % std::size(pattern)];
        frames(1, dt);
        elapsed += dt;
        // Positive while the clock lags behind the frames' time and negative when it runs ahead;
        // running ahead is tolerated only as rounding error.
        const double behind = elapsed - (clock().ServerTime - 1000.0);
        mostBehind = std::max(mostBehind, behind);
        mostAhead = std::max(mostAhead, -behind);
    }
    // Behind by the uncounted fraction plus the second the timer is still waiting out, no more:
    // the lag does not grow.
    EXPECT_LT(mostBehind, 2.0);
    EXPECT_LT(mostAhead, 1e-3);
    EXPECT_EQ(clock().ServerTime, 1600u) << elapsed;
    // Midnight came after 300 s; the next one is a day after it.
    EXPECT_EQ(clock().getMidNightTime(), 86400 - 300);
    EXPECT_EQ(links.midnights, 1);
}

TEST_F(ClockTest, MidnightCountdownHoldsForEveryStoredValue)
{
    struct Case {
        int midnight;
        float dt;
        int midnightAfter;
        int midnights;
    };
    // A countdown at or below 0 means midnight is due, even on a tick of 0.5 that counts no
    // second. It restarts at 86400 without making up for the time overdue, and the INT_MIN rows
    // would overflow an int if the seconds were simply subtracted.
    const Case cases[] = {
        {INT_MIN, 1.0f, 86400, 1},
        {INT_MIN + 1, 1.0f, 86400, 1},
        {INT_MIN, 0.5f, 86400, 1},
        {-86400, 2.0f, 86400, 1},
        {-1, 1.0f, 86400, 1},
        {0, 1.0f, 86400, 1},
        {1, 1.0f, 86400, 1},
        {2, 1.0f, 1, 0},
        {INT_MAX, 1.0f, INT_MAX - 1, 0},
        {INT_MAX, 3.5f, INT_MAX - 3, 0},
    };
    for (const Case& c : cases) {
        links.midnights = 0;
        clock().fnSetServerTime(5000);
        clock().setMidNightTime(c.midnight);
        clock().fnServerTimeTick(c.dt);
        EXPECT_EQ(clock().ServerTime, 5000u + static_cast<unsigned>(c.dt)) << c.midnight;
        EXPECT_EQ(clock().getMidNightTime(), c.midnightAfter) << c.midnight;
        EXPECT_EQ(links.midnights, c.midnights) << c.midnight;
    }
}

TEST_F(ClockTest, SameDayTestAtTheEndsOfTheStoredRange)
{
    const int midnights[] = {INT_MIN, INT_MIN + 1, -86401, -1, 0, 1, 86400, INT_MAX - 1, INT_MAX};
    const unsigned nows[] = {0u, 1000u, 200000u, UINT32_MAX};
    for (int midnight : midnights) {
        for (unsigned now : nows) {
            clock().ServerTime = now;
            clock().setMidNightTime(midnight);
            // Computed in 64 bits because UINT32_MAX plus INT_MAX fits neither 32-bit type. Today
            // runs from dayEnd - 86400 up to but not including dayEnd, and the four probes sit on
            // both sides of the two edges.
            const int64_t dayEnd = static_cast<int64_t>(now) + midnight;
            const struct {
                int64_t stamp;
                bool nextDay;
            } probes[] = {
                {dayEnd - 86401, true}, {dayEnd - 86400, false}, {dayEnd - 1, false}, {dayEnd, true},
            };
            for (const auto& p : probes) {
                if (p.stamp < 0 || p.stamp > UINT32_MAX)
                    continue;  // not a server time
                EXPECT_EQ(clock().fnTimeStampNextDayCheck(static_cast<unsigned>(p.stamp)), p.nextDay)
                    << "midnight " << midnight << " now " << now << " stamp " << p.stamp;
            }
        }
    }
}

TEST_F(ClockTest, NextDayCheckUsesTheServerDay)
{
    struct Case {
        unsigned now;
        int midnight;
        unsigned stamp;
        // True for a stamp outside the current server day on either side, so an earlier day gives
        // true as well.
        bool nextDay;
    };
    // With now 200000 and 500 s left the day ends at 200500 and began at 114100: that stamp is
    // today, 114099 is not. With now 1000 the day would begin below 0, so stamp 0 is still today.
    const Case cases[] = {
        {1000, 500, 1500, true},
        {1000, 500, 1499, false},
        {1000, 500, 0, false},
        {200000, 500, 200500 - 86400, false},
        {200000, 500, 200499 - 86400, true},
        // Before the login sets midnight, today starts 86400 s before now.
        {200000, 0, 200000 - 86400, false},
        {200000, 0, 200000, true},
        // Days that lie partly or wholly outside the server times.
        {1000, INT_MIN, 0, true},
        {1000, INT_MIN, UINT32_MAX, true},
        {0, 0, 0, true},
        {0, 1, 0, false},
        {UINT32_MAX, 1, UINT32_MAX, false},
        {UINT32_MAX, 1, 0, true},
        {UINT32_MAX, INT_MAX, UINT32_MAX, true},
        {0, INT_MAX, 0, true},
        {0, INT_MAX, INT_MAX - 86400, false},
    };
    for (const Case& c : cases) {
        clock().ServerTime = c.now;
        clock().setMidNightTime(c.midnight);
        // A new capture for each row keeps a line logged by an earlier row from satisfying the
        // check.
        testsupport::LogCapture log;
        EXPECT_EQ(clock().fnTimeStampNextDayCheck(c.stamp), c.nextDay) << c.now << " " << c.stamp;
        EXPECT_TRUE(log.contains(c.nextDay ? "### NextDay ###" : "### ToDay ###"));
    }
}

class TimeSaleTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        CZQTimer::DeleteShareLocalizaion();
        links.link();
        // The index column does not match the row's position, so a lookup by position would find
        // the wrong sale or none.
        const std::string csv =
            "index,time,name,salevalue,ImgFrame,reward,bonusReward,pricekey,OriginPricekey\r\n"
            "3,7200,900,30,2,100,20,sale_3,regular_3\r\n"
            "5,600,901,50,1,10,0,sale_5,regular_5\r\n";
        // The table is stored in encoded form, since that is how the data loader expects it.
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(csv.data()), csv.size());
        ASSERT_TRUE(packed.has_value());
        writeResource("Data/time_sale_data.csv", std::string(packed->begin(), packed->end()));
    }
    void TearDown() override
    {
        CZQTimer::DeleteShareLocalizaion();
        CZQLocalizaion::DeleteShareLocalizaion();
        unwireSubsystems();
        DataTest::TearDown();
    }
    PushLinks links;
};

TEST_F(TimeSaleTest, TableRowsAndSaleOnOffer)
{
    CZQTimer& clock = *CZQTimer::getShareLocalizaion();
    ASSERT_EQ(clock.getTimeSales().size(), 2u);
    EXPECT_EQ(clock.getTimeSales()[0].time, 7200u);
    EXPECT_EQ(clock.getTimeSales()[1].pricekey, "sale_5");
    EXPECT_FALSE(clock.getisFront());

    // T names the index of a row and TS the start of the sale; index 3 is the first row, hence
    // regular_3 below.
    ASSERT_TRUE(clock.fnTimeSaleServerData("<RSLT Result=\"1\"><PAY T=\"3\" TS=\"10000\"/></RSLT>"));
    EXPECT_TRUE(clock.getisFront());
    EXPECT_EQ(clock.getSaleIndex(), 3);
    ASSERT_TRUE(clock.getCurrentSale().has_value());
    EXPECT_EQ(clock.getCurrentSale()->OriginPricekey, "regular_3");

    // Missing nodes leave the sale as it is; an unknown index clears it.
    EXPECT_FALSE(clock.fnTimeSaleServerData("<RSLT Result=\"1\"/>"));
    EXPECT_EQ(clock.getSaleIndex(), 3);
    clock.fnTimeSaleServerData("<RSLT><PAY T=\"9\" TS=\"10000\"/></RSLT>");
    EXPECT_EQ(clock.getSaleIndex(), 0);
    EXPECT_EQ(clock.getSaleStart(), 0u);
    EXPECT_FALSE(clock.getisFront());
}

TEST_F(TimeSaleTest, EndOfSalePushTenMinutesBefore)
{
    CZQTimer& clock = *CZQTimer::getShareLocalizaion();
    clock.fnTimeSaleServerData("<RSLT><PAY T=\"3\" TS=\"10000\"/></RSLT>");
    // The sale ends at 17200 and the push is due 600 s earlier, at 16600. At 16599 one second is
    // left; at 16600, below, nothing is left and no push is registered.
    clock.ServerTime = 10000 + 7200 - 601;
    clock.fnRegistPush();
    ASSERT_EQ(links.pushes.size(), 1u);
    EXPECT_EQ(links.pushes[0].kind, 25);
    EXPECT_EQ(links.pushes[0].seconds, 1);

    clock.ServerTime = 10000 + 7200 - 600;
    clock.fnRegistPush();
    EXPECT_EQ(links.pushes.size(), 1u);

    clock.fnTimeSaleInfoInit();
    EXPECT_EQ(clock.getSaleIndex(), 0);
    ASSERT_EQ(links.pushes.size(), 2u);
    // Clearing the sale hands out a push of its own with a negative time; with no sale left,
    // registering again adds nothing.
    EXPECT_EQ(links.pushes[1].seconds, -100);
    clock.fnRegistPush();
    EXPECT_EQ(links.pushes.size(), 2u);
}

TEST_F(TimeSaleTest, MissingTableFindsNoSale)
{
    removeResource("Data/time_sale_data.csv");
    // With the build tree searched, a copy of the table there could be found in place of the
    // removed one.
    setSearchBuildTree(false);
    CZQTimer& clock = *CZQTimer::getShareLocalizaion();
    EXPECT_TRUE(clock.getTimeSales().empty());
    clock.fnTimeSaleServerData("<RSLT><PAY T=\"3\" TS=\"10000\"/></RSLT>");
    EXPECT_FALSE(clock.getisFront());
}

} // namespace
