// The market order window against the local game server: which goods a market lists, the pages,
// the cargo's price and travel time, loading by a held drag, no free truck, the dispatch, and the
// trucks view's rows counting down by the server clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade/TradeFixture.h"
#include "guests/GuestWindowGround.h"
#include "quests/QuestsApi.h"
#include "ui/CSNGMessageBox.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGObjectInfo.h"
#include "trade/CProduct_Icon.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQTimer.h"
#include "trade/CProducts_Display.h"
#include "trade/CSNGDeliveryTruckItemWnd.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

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
        useTexts("5,%dm %ds\r\n6,%ds\r\n30,T30\r\n31,T31\r\n32,T32\r\n85,T85\r\n86,T86\r\n927,Load %s\r\n"
                 "3007,T3007\r\n12185,%d/%d\r\n");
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

// The first opening with the market's mark on object -1003 starts hints 3 and 4 when either is
// due, and takes the mark off; with neither due, or no mark, nothing starts.
TEST_F(MarketWindowTest, TheMarkedMarketStartsItsTwoHintsWhenOneIsDue)
{
    struct Case {
        const char* what;
        int state3, state4;
        bool marked;
        std::vector<int> started;
    };
    const Case cases[] = {
        {"hint 3 due", 1, 2, true, {3, 4}},
        {"hint 4 due", 2, 1, true, {3, 4}},
        {"neither due", 2, 2, true, {}},
        {"no mark", 1, 1, false, {}},
    };
    useTable(row({{"groupname", "Goods"}, {"type", "9"}, {"index", "1"}, {"subtype", "5"}, {"spriteframe", "1"},
                  {"inven", "3"}, {"reqlevel", "1"}, {"gold", "10"}, {"MaxQueue", "1"}}) +
             row({{"groupname", "Marked"}, {"type", "4"}, {"index", "1"}, {"subtype", "1"}, {"spriteframe", "0"}}));
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    info->release();
    info->setObjsId(W::kHintObjectId);
    // Only the id matters; type 4 is one the ground has map pictures for.
    info->setObjType(4);
    info->setObjSubType(1);
    info->setMapPos({2, 2});
    ASSERT_TRUE(manager()->CreateObject(info.get()));
    CSNGCatInnerObj* marked = manager()->getInnerObj_atId(W::kHintObjectId);
    ASSERT_NE(marked, nullptr);
    auto& hints = questsApi().CSNGCheckQuestMgr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> started;
        hints.getCheckQuest_State.link([&](int hint) { return hint == 3 ? c.state3 : hint == 4 ? c.state4 : 0; });
        hints.startTutorial.link([&](int hint) { started.push_back(hint); });
        marked->removeChildByTag(W::kHintMarkTag, true);
        if (c.marked)
            marked->addChild(engine::Node::create(), 0, W::kHintMarkTag);
        window->setShow(nullptr, 0);
        window->setShow(stand.get(), W::kMarket1);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(marked->getChildByTag(W::kHintMarkTag) != nullptr, c.marked && c.started.empty());
    }
    hints.getCheckQuest_State.unlink();
    hints.startTutorial.unlink();
}

// During the truck tutorials (quests 4, 51, 56) a truck leaves only full: a short one is held back
// with a box naming the goods the quest asks for; a format text that would read past its argument
// opens nothing; other tutorial quests refuse with texts 86 and 85.
TEST_F(MarketWindowTest, TutorialSendShortOfAFullTruckNamesTheQuestGoods)
{
    useGoods({{.index = 1}});
    ASSERT_NE(good(1), nullptr);
    good(1)->setName("Butter");
    CSNGMessageBox* box = windowground::installMessageBox(controller);
    ASSERT_NE(box, nullptr);
    using Item = QuestsApi::CSNGNew_QuestMgrLinks::DemandItem;
    questsApi().CSNGNew_QuestMgr.getCurrentQuestDemandItem.link([](int) { return std::optional<Item>(Item{9, 5, 1}); });
    const struct {
        const char* what;
        int quest;
        const char* body927;
        std::string title;
        std::string body;
    } cases[] = {
        {"truck tutorial", 4, "Load %s", "T3007", "Load Butter"},
        {"another truck tutorial", 56, "Load %s", "T3007", "Load Butter"},
        {"a format asking two texts", 51, "Load %s %s", "", ""},
        {"another tutorial", 7, "Load %s", "T86", "T85"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useTexts(std::string("86,T86\r\n85,T85\r\n3007,T3007\r\n927,") + c.body927 + "\r\n");
        box->setVisible(false);
        quest = 0;
        window->setShow(stand.get(), W::kMarket1);
        ASSERT_TRUE(window->isVisible());
        window->AddDeliveryObj(good(1));
        quest = c.quest;
        release(W::kSend);
        EXPECT_EQ(box->isVisible(), !c.title.empty());
        if (box->isVisible()) {
            EXPECT_EQ(windowground::labelOf(box, CSNGMessageBox::kTitle), c.title);
            EXPECT_EQ(windowground::labelOf(box, CSNGMessageBox::kBody), c.body);
        }
    }
    EXPECT_TRUE(server.requestsFor("order/create_truck_order").empty()) << "no short truck leaves";
}

// Trucks on the road, each row counting down its own truck by the server clock: two trucks sent
// 20 s apart to market 1 (the server's sample market drives 60 s), the trucks view opened 5 s
// after the second left.
class TruckRowsTest : public MarketWindowTest {
protected:
    static constexpr std::int64_t kStart = 1700000000;

    void SetUp() override
    {
        MarketWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        useGoods({{.index = 1}, {.index = 2}});
        // The client's clock moves only where the test moves it.
        server.setClock(kStart);
        setClock(kStart);
        sendTruck({1});
        server.setClock(kStart + 20);
        setClock(kStart + 20);
        sendTruck({2, 2});
        ASSERT_EQ(CSNGDeliveryMgr::getDeleiveryMgr()->getDelivering_Truck_Count(), 2);
        setClock(kStart + 25);
    }

    void sendTruck(const std::vector<int>& goods)
    {
        const std::size_t before = server.requestsFor("order/create_truck_order").size();
        window->setShow(stand.get(), W::kMarket1);
        ASSERT_TRUE(window->isVisible());
        for (int index : goods)
            window->AddDeliveryObj(good(index));
        release(W::kSend);
        ASSERT_TRUE(server.waitForRequests("order/create_truck_order", before + 1, std::chrono::seconds(2)));
        settle();
    }
    // Lets an answer sent by now arrive and be handled.
    // Two frames at least, and more while an answer is still on its way (a loaded machine).
    void settle()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int stepped = 0;
        while (stepped < 2 || (AsyncHttpClient::getInstance()->getRequestsInFlight() != 0 &&
                               std::chrono::steady_clock::now() < deadline)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(stepped == 0 ? 150 : 10));
            frames(1);
            ++stepped;
        }
    }
    static void setClock(std::int64_t t) { CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(t); }

    std::vector<std::string> rowTimes() const
    {
        std::vector<std::string> out;
        for (CSNGDeliveryTruckItemWnd* r : window->truckRows())
            out.push_back(r->label(CSNGDeliveryTruckItemWnd::kTime)->getString());
        return out;
    }
    std::vector<bool> rowMarks() const
    {
        std::vector<bool> out;
        for (CSNGDeliveryTruckItemWnd* r : window->truckRows())
            out.push_back(r->isSelected());
        return out;
    }
    void tapRow(std::size_t i)
    {
        const auto rows = window->truckRows();
        ASSERT_LT(i, rows.size());
        const engine::Point at = centreOf(rows[i]->WndAtIndex(CSNGDeliveryTruckItemWnd::kPicture));
        down(at);
        up(at);
    }
};

TEST_F(TruckRowsTest, RowsCountDownTheirOwnTrucks)
{
    release(W::kTrucksView);
    ASSERT_EQ(window->getMarketType(), W::kTrucks);
    ASSERT_NE(window->getTruckList(), nullptr);
    EXPECT_TRUE(window->getTruckList()->isVisible());
    EXPECT_EQ(rowTimes(), (std::vector<std::string>{"35s", "55s"}));
    EXPECT_EQ(rowMarks(), (std::vector<bool>{false, false})) << "no row is selected at opening";
    setClock(kStart + 45);
    frames(1);
    EXPECT_EQ(rowTimes(), (std::vector<std::string>{"15s", "35s"}));
    // The first truck is due: its row has nothing left to show, the second counts on.
    setClock(kStart + 60);
    frames(1);
    EXPECT_EQ(rowTimes(), (std::vector<std::string>{"", "20s"}));
}

// A tapped row shows its truck's cargo and alone carries the marker; the time label follows the
// selected truck every frame.
TEST_F(TruckRowsTest, TappedRowShowsItsCargoAndTime)
{
    release(W::kTrucksView);
    tapRow(1);
    EXPECT_EQ(rowMarks(), (std::vector<bool>{false, true}));
    ASSERT_EQ(window->getCargo().size(), 2u);
    EXPECT_EQ(window->getCargo()[0], good(2));
    EXPECT_EQ(window->label(W::kTime)->getString(), "55s");
    setClock(kStart + 35);
    frames(1);
    EXPECT_EQ(window->label(W::kTime)->getString(), "45s");
    tapRow(0);
    EXPECT_EQ(rowMarks(), (std::vector<bool>{true, false}));
    ASSERT_EQ(window->getCargo().size(), 1u);
    EXPECT_EQ(window->getCargo()[0], good(1));
    EXPECT_EQ(window->label(W::kTime)->getString(), "25s");
}

// The truck list's answer selects the first truck: the server also lists the sample login's truck
// (goods 1 and 2, due 300 s after the server first read the cafe), first. With no truck left on
// the road text 30 floats.
TEST_F(TruckRowsTest, TruckListAnswerSelectsTheFirstRow)
{
    release(W::kTrucksView);
    server.setClock(kStart + 25);
    CSNGDeliveryMgr::getDeleiveryMgr()->getTruck_Oder(false, nullptr);
    ASSERT_TRUE(server.waitForRequests("order/get_truck_order", 1, std::chrono::seconds(2)));
    settle();
    EXPECT_EQ(rowMarks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(window->getCargo(), (std::vector<ObjData*>{good(1), good(2)}));

    // All three arrive: the server lists none, the manager takes them off the road.
    server.setClock(kStart + 400);
    setClock(kStart + 400);
    CSNGDeliveryMgr::getDeleiveryMgr()->getTruck_Oder(false, nullptr);
    ASSERT_TRUE(server.waitForRequests("order/get_truck_order", 2, std::chrono::seconds(2)));
    settle();
    EXPECT_EQ(CSNGDeliveryMgr::getDeleiveryMgr()->getDelivering_Truck_Count(), 0);
    EXPECT_EQ(fadedText(), "T30");
}

} // namespace
