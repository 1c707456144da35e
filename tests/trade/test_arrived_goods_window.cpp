// The arrived-goods window against the local game server: taps unloaded within the report's
// wait make one stock_truck_order, take-all stops at the free capacity and opens the expansion
// popup, the energy each item costs, the gauge's needle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade/TradeFixture.h"
#include "outside/OutsideApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "trade/CDeliveryItemsWnd.h"
#include "trade/CDelivery_SlotBtn.h"
#include "trade/CSNGMarket_Delivery.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/UiApi.h"

namespace {

using cafetest::row;
using W = CSNGMarket_Delivery;

constexpr int kCapacity = 100;
constexpr const char* kStock = "order/stock_truck_order";

class ArrivedGoodsTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (HasFatalFailure())
            return;
        writeResource("Data/Capacity.csv",
                      cafetest::enciphered("Level,R_Capacity,S_Capacity\r\n1,100,100\r\n2,150,150\r\n"));
        useTexts("12185,%d/%d\r\n");
        // Flour and milk go to the fridge (storage kind 2), cake to the snack booth.
        useTable(row({{"groupname", "Goods"}, {"type", "9"}, {"index", "1"}, {"subtype", "1"}, {"inven", "2"}}) +
                 row({{"type", "9"}, {"index", "2"}, {"subtype", "1"}, {"spriteframe", "1"}, {"inven", "2"}}) +
                 row({{"type", "9"}, {"index", "3"}, {"subtype", "4"}, {"inven", "3"}}));
        outsideApi().CSNGPopUp_Extend.setShow_Lake.link(
            [this](int kind, engine::Ref*, engine::SEL_CallFunc, bool) { expansions.push_back(kind); });
        uiApi().CZQWndControler.fnLackAvataHP.link([this] { ++energyPopups; });
        window = install<W>(WndSlot::Market_Delivery);
        ASSERT_EQ(W::capacity(), kCapacity);
    }

    ObjData* flour() const { return table->FindObjData(9, 1); }
    ObjData* milk() const { return table->FindObjData(9, 2); }
    // Goods waiting at the stand and goods already stored.
    void arrive(ObjData* item, int n) { CSNGDeliveryMgr::getDeleiveryMgr()->AddCompletDeliverty(item, n); }
    void store(ObjData* item, int n) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(item, n, false); }

    CDelivery_SlotBtn* button(int k) const
    {
        CDeliveryItemsWnd* r = window->rowOf(0);
        return r ? r->button(k) : nullptr;
    }
    void tap(int k)
    {
        CDelivery_SlotBtn* b = button(k);
        ASSERT_NE(b, nullptr);
        const engine::Point at = centreOf(b);
        down(at);
        up(at);
    }
    std::vector<std::string> reports() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor(kStock))
            out.push_back(r.P);
        return out;
    }
    // Steps `seconds` of frames, then lets a report sent by then arrive and be handled.
    void play(float seconds)
    {
        frames(static_cast<int>(seconds / testsupport::kFrameDt + 0.5f));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        frames(2);
    }
    int energy() const { return user->getUserData()->getUserHp(); }

    W* window = nullptr;
    std::vector<int> expansions;
    int energyPopups = 0;
};

// Three taps within the report's wait are one report of three; each item costs 4 energy.
TEST_F(ArrivedGoodsTest, ThreeQuickTapsMakeOneReportOfThree)
{
    arrive(flour(), 5);
    window->setShow(true);
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(window->getEntries().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        tap(1);
        frames(4);  // 0.1 s between taps
    }
    EXPECT_TRUE(reports().empty()) << "the report waits for the last tap";
    EXPECT_EQ(energy(), 40 - 3 * 4);
    ASSERT_EQ(window->getEntries().size(), 1u);
    EXPECT_EQ(window->getEntries()[0].count, 2);
    play(0.6f);
    ASSERT_TRUE(server.waitForRequests(kStock, 1, std::chrono::seconds(2)));
    play(1.0f);
    EXPECT_EQ(reports(), (std::vector<std::string>{"1001,9#1#0#3"}));
}

// Ten items and four free places: take-all moves four, opens the expansion popup for the
// fridge storage and reports the four.
TEST_F(ArrivedGoodsTest, TakeAllStopsAtTheFreeCapacity)
{
    store(milk(), kCapacity - 4);
    arrive(flour(), 10);
    window->setShow(true);
    stWndEventPrc e;
    e.kind = WND_KIND_BUTTON;
    e.index = W::kTakeAll;
    e.message = WND_MSG_BEGAN;
    window->EventPro(e);
    ASSERT_TRUE(window->isTakingAll());
    // A step every 0.1 s; past the one listed good a step only goes back to the first, so the
    // four items take seven steps and the eighth finds the storage full.
    frames(36);
    EXPECT_FALSE(window->isTakingAll());
    EXPECT_EQ(expansions, (std::vector<int>{2}));
    ASSERT_EQ(window->getEntries().size(), 1u);
    EXPECT_EQ(window->getEntries()[0].count, 6);
    EXPECT_EQ(W::freeCapacity(), 0);
    EXPECT_TRUE(reports().empty()) << "the report waits 0.5 s after the last step";
    play(0.6f);
    ASSERT_TRUE(server.waitForRequests(kStock, 1, std::chrono::seconds(2)));
    play(0.2f);
    EXPECT_EQ(reports(), (std::vector<std::string>{"1001,9#1#0#4"}));
}

// Too little energy for one item: the energy popup, the window closes, nothing is reported.
TEST_F(ArrivedGoodsTest, TooLittleEnergyOpensTheEnergyPopup)
{
    user->getUserData()->setUserHp(3);
    arrive(flour(), 5);
    window->setShow(true);
    tap(1);
    play(1.0f);
    EXPECT_EQ(energyPopups, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(energy(), 3);
}

// The needle turns with the stored share of the capacity; a capacity of 0 stands it at full.
TEST_F(ArrivedGoodsTest, NeedleFollowsTheStoredShare)
{
    window->setShow(true);
    const struct {
        int stored;
        int refrigeratorLevel;
        float angle;
    } cases[] = {{50, 1, 90.0f}, {0, 1, 0.0f}, {0, 9, 180.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refrigeratorLevel);
        CSNGStorageMgr::deleteDelivery();
        user->getUserData()->setRefri_UpgradeCount(static_cast<uint8_t>(c.refrigeratorLevel));
        if (c.stored)
            store(flour(), c.stored);
        window->updataGage(0);
        EXPECT_FLOAT_EQ(window->getNeedleAngle(), c.angle);
    }
}

// An expansion from 100 to 150 counts the shown capacity up over 1.3 s, then stands at 150.
TEST_F(ArrivedGoodsTest, AGrownCapacityCountsUpOverOnePointThreeSeconds)
{
    store(flour(), 50);
    window->setShow(true);
    ASSERT_EQ(window->getShownCapacity(), 100.0f);
    user->getUserData()->setRefri_UpgradeCount(2);
    ASSERT_EQ(W::capacity(), 150);
    window->updataGage_Expend();
    const struct {
        float at;
        float low, high;
    } steps[] = {{0.65f, 120.0f, 130.0f}, {1.25f, 145.0f, 150.0f}, {1.5f, 150.0f, 150.0f}};
    float now = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        while (now + 1e-4f < s.at) {
            frames(1);
            now += testsupport::kFrameDt;
        }
        EXPECT_GE(window->getShownCapacity(), s.low);
        EXPECT_LE(window->getShownCapacity(), s.high + 2.0f);
    }
    EXPECT_EQ(window->label(W::kStorageCount)->getString(), "50/150");
    EXPECT_FLOAT_EQ(window->getNeedleAngle(), 60.0f);
}

} // namespace
