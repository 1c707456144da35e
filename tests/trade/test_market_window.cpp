// The market order window against the local game server: which goods a market lists, the pages,
// the cargo's price and travel time, loading by a held drag, no free truck, and the dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade/TradeFixture.h"
#include "player/CSNGDeliveryMgr.h"
#include "trade/CProduct_Icon.h"
#include "trade/CProducts_Display.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using cafetest::row;
using tradetest::kPlayerLevel;
using W = CSNGMarket_OrderWnd;

// One market good: table index, market, required level, gold and order time.
struct Good {
    int index;
    int market = 1;
    int level = 1;
    int gold = 10;
    int orderTime = 0;
    int subtype = W::kGoodsSubtype;
};

class MarketWindowTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (HasFatalFailure())
            return;
        // Market 1: level 1, 600 s, three quarters of the gold; market 2 pays in full.
        writeResource("Data/MartDiscount.csv",
                      cafetest::enciphered("Index,ReqLevel,MoveTime,Discount\r\n1,1,600,0.75\r\n2,1,300,1\r\n"
                                           "3,30,900,1.5\r\n"));
        useTexts("30,T30\r\n31,T31\r\n32,T32\r\n85,T85\r\n12185,%d/%d\r\n");
        user->getUserData()->setMaxTruckCount(2);
        window = install<W>(WndSlot::Market_OrderWnd);
        // Only whether an object was touched matters to the window.
        stand = engine::Node::create();
    }

    void useGoods(const std::vector<Good>& goods)
    {
        std::string csv;
        bool first = true;
        for (const Good& g : goods) {
            csv += row({{"groupname", first ? "Goods" : "-1"}, {"type", "9"}, {"index", std::to_string(g.index)},
                        {"subtype", std::to_string(g.subtype)}, {"spriteframe", std::to_string(g.index)},
                        {"inven", "3"}, {"reqlevel", std::to_string(g.level)}, {"gold", std::to_string(g.gold)},
                        {"MaxQueue", std::to_string(g.market)}, {"OrderTime", std::to_string(g.orderTime)}});
            first = false;
        }
        useTable(csv);
    }
    ObjData* good(int index) const { return table->FindObjData(9, index); }

    std::vector<int> listed() const
    {
        std::vector<int> out;
        for (const MarketInfo& m : window->getProducts())
            out.push_back(m.product ? m.product->getIndex() : -1);
        return out;
    }
    CProducts_Display* page() const { return window->activeDisplay(); }
    std::vector<int> shownIcons() const
    {
        std::vector<int> out;
        for (int k = 1; k <= CProducts_Display::kPerPage; ++k)
            if (CProduct_Icon* i = page() ? page()->icon(k) : nullptr; i && i->isVisible())
                out.push_back(k);
        return out;
    }
    void pressNextPage()
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = CProducts_Display::kNextPage;
        e.message = WND_MSG_ENDED;
        page()->EventPro(e);
    }
    void release(int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        e.message = WND_MSG_ENDED;
        window->EventPro(e);
    }

    W* window = nullptr;
    engine::RefPtr<engine::Node> stand;
};

// Goods of the market up to three levels ahead, by level; the locked one without its arrow.
TEST_F(MarketWindowTest, ListsGoodsOfTheMarketUpToThreeLevelsAhead)
{
    useGoods({{.index = 1, .level = kPlayerLevel + 3}, {.index = 2, .level = kPlayerLevel + 4},
              {.index = 3, .level = 2}, {.index = 4, .market = 2}, {.index = 5, .subtype = 4}});
    window->setShow(stand.get(), W::kMarket1);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(listed(), (std::vector<int>{3, 1}));
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getIndex(), 5) << "the page for two goods";
    CZQBaseSpriteWnd* lockedArrow = page()->icon(2)->WndAtName("arrow");
    CZQBaseSpriteWnd* openArrow = page()->icon(1)->WndAtName("arrow");
    ASSERT_NE(lockedArrow, nullptr);
    ASSERT_NE(openArrow, nullptr);
    EXPECT_FALSE(lockedArrow->isVisible());
    EXPECT_TRUE(openArrow->isVisible());
}

// Nine goods in market 2: seven on the first page, two on the next, then the first again.
TEST_F(MarketWindowTest, NineGoodsPageSevenThenTwoThenWrap)
{
    std::vector<Good> nine;
    for (int i = 1; i <= 9; ++i)
        nine.push_back({.index = i, .market = 2});
    useGoods(nine);
    window->setShow(stand.get(), W::kMarket1);
    release(W::kTab2);
    ASSERT_EQ(window->getMarketType(), W::kMarket2);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getIndex(), W::kPageMany);
    EXPECT_EQ(shownIcons(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    pressNextPage();
    EXPECT_EQ(shownIcons(), (std::vector<int>{1, 2}));
    pressNextPage();
    EXPECT_EQ(page()->getPage(), 0);
    EXPECT_EQ(shownIcons().size(), 7u);
}

// Unit prices are rounded each (10 x 0.75 shows 8, two make 16, not 15); a cargo earns at least
// 1; a good slower than the market's 600 s adds a sixth of the difference.
TEST_F(MarketWindowTest, CargoPriceAndTravelTime)
{
    useGoods({{.index = 1, .gold = 10}, {.index = 2, .gold = 0}, {.index = 3, .gold = 10, .orderTime = 1200},
              {.index = 4, .gold = 10, .orderTime = 500}});
    window->setShow(stand.get(), W::kMarket1);
    ASSERT_TRUE(window->isVisible());
    const struct {
        const char* what;
        std::vector<int> cargo;
        int price;
        int time;
    } cases[] = {
        {"one of gold 10", {1}, 8, 600},
        {"two of gold 10", {1, 1}, 16, 600},
        {"gold 0", {2}, 1, 600},
        {"order time 1200", {3}, 8, 700},
        {"order time under the move time", {4}, 8, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->setShow(nullptr, W::kMarket1);
        for (int index : c.cargo)
            EXPECT_FALSE(window->AddDeliveryObj(good(index)));
        EXPECT_EQ(window->getPrice(), c.price);
        EXPECT_EQ(window->getTravelTime(), c.time);
        EXPECT_EQ(window->label(W::kPrice)->getString(), std::to_string(c.price));
    }
}

// A held drag loads one at once, the next 0.7 s later, then one every 0.2 s, up to six.
TEST_F(MarketWindowTest, HeldDragLoadsOneThenAfterPointSevenThenEveryPointTwoUpToSix)
{
    useGoods({{.index = 1}});
    window->setShow(stand.get(), W::kMarket1);
    ASSERT_NE(page(), nullptr);
    const engine::Point start = centreOf(page()->icon(1));
    down(start);
    EXPECT_EQ(page()->getDragIndex(), 1) << "the finger is on the first good";
    move({start.x + 20, start.y});
    EXPECT_TRUE(window->getCargo().empty()) << "20 points is not yet a drag";
    move({start.x + 35, start.y});
    EXPECT_EQ(window->getCargo().size(), 1u);
    const struct {
        float at;
        std::size_t loaded;
    } steps[] = {{0.65f, 1}, {0.75f, 2}, {0.85f, 2}, {0.95f, 3}, {1.55f, 6}, {3.0f, 6}};
    float now = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        while (now + 1e-4f < s.at) {
            frames(1, 0.01f);
            now += 0.01f;
        }
        EXPECT_EQ(window->getCargo().size(), s.loaded);
    }
    up({start.x + 35, start.y});
    EXPECT_EQ(window->getCargo().size(), 6u);
}

// No free truck and none on the road: text 31 floats and the window stays closed.
TEST_F(MarketWindowTest, NoTruckFloatsThirtyOneAndStaysClosed)
{
    useGoods({{.index = 1}});
    user->getUserData()->setMaxTruckCount(0);
    window->setShow(stand.get(), W::kMarket1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fadedText(), "T31");
}

// The send button hands the cargo to the delivery manager, which sends create_truck_order with
// the market and the goods' indices.
TEST_F(MarketWindowTest, SendPostsTheCargo)
{
    useGoods({{.index = 1}, {.index = 2}});
    window->setShow(stand.get(), W::kMarket1);
    window->AddDeliveryObj(good(1));
    window->AddDeliveryObj(good(2));
    release(W::kSend);
    ASSERT_TRUE(server.waitForRequests("order/create_truck_order", 1, std::chrono::seconds(2)));
    const auto sent = server.requestsFor("order/create_truck_order");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,1,1^2");
}

} // namespace
