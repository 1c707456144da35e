#include <gtest/gtest.h>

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
    void link()
    {
        appApi().CZQGameLayer.fnSetLocalPushWin.link(
            [this](int kind, long seconds, const std::string&) { pushes.push_back({kind, seconds}); });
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
    frames(80);
    EXPECT_EQ(clock().ServerTime, 0u);
    EXPECT_EQ(clock().getParent(), nullptr);

    clock().fnSetServerTime(1000);
    EXPECT_EQ(clock().getParent(), scene);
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
    const Case cases[] = {
        {500, 2.7f, 1002, 498, 0},
        {1, 1.0f, 1001, 86400, 1},
        {2, 2.9f, 1002, 86400, 1},
        {100, 0.6f, 1000, 100, 0},
    };
    for (const Case& c : cases) {
        links.midnights = 0;
        clock().fnSetServerTime(1000);
        clock().setMidNightTime(c.midnight);
        clock().fnServerTimeTick(c.dt);
        EXPECT_EQ(clock().ServerTime, c.time) << c.dt;
        EXPECT_EQ(clock().getMidNightTime(), c.midnightAfter) << c.midnight;
        EXPECT_EQ(links.midnights, c.midnights) << c.midnight;
    }
}

TEST_F(ClockTest, NextDayCheckUsesTheServerDay)
{
    struct Case {
        unsigned now;
        int midnight;
        unsigned stamp;
        bool nextDay;
    };
    const Case cases[] = {
        {1000, 500, 1500, true},
        {1000, 500, 1499, false},
        {1000, 500, 0, false},
        {200000, 500, 200500 - 86400, false},
        {200000, 500, 200499 - 86400, true},
        // Before the login sets midnight, today starts 86400 s before now.
        {200000, 0, 200000 - 86400, false},
        {200000, 0, 200000, true},
    };
    for (const Case& c : cases) {
        clock().ServerTime = c.now;
        clock().setMidNightTime(c.midnight);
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
        const std::string csv =
            "index,time,name,salevalue,ImgFrame,reward,bonusReward,pricekey,OriginPricekey\r\n"
            "3,7200,900,30,2,100,20,sale_3,regular_3\r\n"
            "5,600,901,50,1,10,0,sale_5,regular_5\r\n";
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
    EXPECT_EQ(links.pushes[1].seconds, -100);
    clock.fnRegistPush();
    EXPECT_EQ(links.pushes.size(), 2u);
}

TEST_F(TimeSaleTest, MissingTableFindsNoSale)
{
    removeResource("Data/time_sale_data.csv");
    setSearchBuildTree(false);
    CZQTimer& clock = *CZQTimer::getShareLocalizaion();
    EXPECT_TRUE(clock.getTimeSales().empty());
    clock.fnTimeSaleServerData("<RSLT><PAY T=\"3\" TS=\"10000\"/></RSLT>");
    EXPECT_FALSE(clock.getisFront());
}

} // namespace
