// The tourist bus against the local game server: the order answer's slot records, the bus here or
// away by the departure time, the board's pages and help counter, a delivery answered and refused,
// the send-off's bonus and the landmark's extra gold, the waiting popup's goods and its call-back,
// and the score popup's count-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guests/GuestWindowGround.h"
#include "support/AnswerWait.h"
#include "trade/TradeFixture.h"

#include "data/CZQSpriteReadMgr.h"
#include "engine/platform/RecordingJavaSide.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "server/CafeState.h"
#include "trade/BUSODER_INFO.h"
#include "trade/CSNGBusPageWnd.h"
#include "trade/CSNGBusPopupAfter_Wnd.h"
#include "trade/CSNGBusPopupBefore_Wnd.h"
#include "trade/CSNGTourBusScoreWnd.h"
#include "trade/CSNGTouristBusWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using cafetest::row;
using B = CSNGTouristBusWnd;
using P = CSNGBusPageWnd;
constexpr uint32_t kNow = testsupport::kServedClock;
constexpr int kFlour = 1, kMilk = 2;

// Twelve slots: slot 1 asks help, slot 2 was filled by cafe 1002 (Jun, looks 1005 and 7012),
// slot 3 by the player (compl 2), the rest open; flour in the odd slots, milk in the even.
std::string twelveSlotAnswer(uint32_t restart)
{
    std::string a = "<RSLT Result=\"1\" timestamp=\"" + std::to_string(kNow) + "\"><BusOrder";
    for (int n = 1; n <= 12; ++n) {
        const std::string k = std::to_string(n);
        a += " idx_" + k + "=\"" + std::to_string(n % 2 ? kFlour : kMilk) + "\" exp_" + k + "=\"" +
             std::to_string(10 * n) + "\" gold_" + k + "=\"" + std::to_string(20 + n) + "\" cnt_" + k + "=\"" +
             std::to_string(n == 4 ? 9 : 1) + "\"";
    }
    a += " help_1=\"1\" help_2=\"1002\" compl_2=\"1\" help_name_2=\"SnVu\" av_2=\"1005^7012^3001^99999\""
         " help_url_2=\"http://x/p.jpg\" compl_3=\"2\" restart_time=\"" + std::to_string(restart) + "\" /></RSLT>";
    return a;
}

class TouristBusTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (HasFatalFailure())
            return;
        // The UI pack read afresh: a cache left by an earlier case does not build the sprites.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        useTable(row({{"groupname", "Goods"}, {"type", "9"}, {"index", "1"}, {"subtype", "1"}, {"spriteframe", "0"},
                      {"inven", "2"}, {"gold", "20"}}) +
                 row({{"groupname", "-1"}, {"type", "9"}, {"index", "2"}, {"subtype", "1"}, {"spriteframe", "1"},
                      {"inven", "2"}, {"gold", "10"}}));
        useTexts("205,%dh %dm\r\n206,%dm %ds\r\n210,%ds\r\n220,Help %d/3\r\n221,Friends\r\n");
        board = install<B>(WndSlot::TouristBusWnd);
        waiting = install<CSNGBusPopupBefore_Wnd>(WndSlot::BusPopupBeforeWnd);
        sendOff = install<CSNGBusPopupAfter_Wnd>(WndSlot::BusPopupAfterWnd);
        score = install<CSNGTourBusScoreWnd>(WndSlot::TourBusScoreWnd);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { questKinds.push_back(kind); });
        java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
    }
    void TearDown() override
    {
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.unlink();
        TradeTest::TearDown();
    }

    // The server holds cafe 1001's bus as the twelve-slot answer has it, left at `departure`, and
    // the storage holds these units of flour and milk.
    void serveBus(uint32_t departure, int flour, int milk)
    {
        testserver::CafeSnapshot s;
        for (int n = 1; n <= 12; ++n) {
            testserver::CafeBusOrder& o = s.busOrders[static_cast<std::size_t>(n - 1)];
            o.idx = n % 2 ? kFlour : kMilk;
            o.exp = 10 * n;
            o.gold = 20 + n;
            o.cnt = n == 4 ? 9 : 1;
        }
        s.busOrders[0].help = 1;
        s.busOrders[1].help = 1002;
        s.busOrders[1].filled = 1;
        s.busOrders[1].helpName = "SnVu";
        s.busOrders[1].looks = "1005^7012";
        s.busOrders[2].filled = 2;
        s.busDeparture = departure;
        s.materials[testserver::CafeItem{9, 1, 0}] = flour;
        s.materials[testserver::CafeItem{9, 1, 1}] = milk;
        s.player.set("CID", std::int64_t{1001});
        s.player.set("G", std::int64_t{100});
        server.setCafeState(1001, s);
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        storage->AddStorage_Obj(table->FindObjData(9, kFlour), flour, false);
        storage->AddStorage_Obj(table->FindObjData(9, kMilk), milk, false);
    }
    // Opens the board and waits for its order answer.
    void open()
    {
        const std::size_t asked = server.requestsFor("order/get_bus_order").size();
        board->setShow_BusOrderBoard(true);
        ASSERT_TRUE(answerwait::answered(server, "order/get_bus_order", asked + 1));
    }
    int held(int idx) const { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(table->FindObjData(9, idx)); }
    void release(int control) { board->EventPro(windowground::ended(control)); }
    void tapPage(int slot)
    {
        P* page = board->pageOf(slot);
        ASSERT_NE(page, nullptr) << "slot " << slot << " has no page";
        page->EventPro(windowground::ended(P::kCount));
    }
    std::vector<std::string> logsWith(const std::string& needle) const
    {
        return java ? windowground::petLogsWith(*java, needle) : std::vector<std::string>{};
    }

    B* board = nullptr;
    CSNGBusPopupBefore_Wnd* waiting = nullptr;
    CSNGBusPopupAfter_Wnd* sendOff = nullptr;
    CSNGTourBusScoreWnd* score = nullptr;
    engine::RecordingJavaSide* java = nullptr;
    std::vector<int> questKinds;
};

TEST_F(TouristBusTest, AnOrderAnswerGivesTwelveRecordsWithTheirHelpAndLooksAndKeepsTheDeparture)
{
    ASSERT_TRUE(board->ReadServer_TouristBusInfo(twelveSlotAnswer(kNow - 30000).c_str()));
    const auto& list = board->getOrderList();
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(user->getUserData()->getTourBusTime(), kNow - 30000);
    EXPECT_EQ(list[0].idx, kFlour);
    EXPECT_EQ(list[0].help, 1);
    EXPECT_EQ(list[3].cnt, 9);
    EXPECT_EQ(list[11].gold, 32);
    const BUSODER_INFO& byFriend = list[1];
    EXPECT_EQ(byFriend.help, 1002);
    EXPECT_TRUE(byFriend.filledByFriend());
    EXPECT_EQ(byFriend.helpName, "Jun");
    EXPECT_EQ(byFriend.helpUrl, "http://x/p.jpg");
    // 1005: part 20 look 5; 7012: part 26 look 12; 3001 part 22 look 1; 99999 names no part.
    const std::array<int32_t, 7> looks{5, 2, 1, 2, 2, 2, 12};
    EXPECT_EQ(byFriend.avLook, looks);
    EXPECT_EQ(byFriend.avPart, (std::array<int32_t, 7>{20, 21, 22, 23, 24, 25, 26}));
    // A slot without those attributes keeps the defaults.
    const BUSODER_INFO& plain = list[4];
    EXPECT_EQ(plain.helpUrl, "Data/images/aUI/profile_default_pic.png");
    EXPECT_EQ(plain.helpName, "");
    EXPECT_EQ(plain.avLook, (std::array<int32_t, 7>{4, 2, 2, 2, 2, 2, 2}));
    EXPECT_TRUE(board->getCheckHelp()) << "slot 1 asks and is open";

    // Without a BusOrder the list empties and the departure stays; Result -1 reads as a refusal.
    EXPECT_TRUE(board->ReadServer_TouristBusInfo("<RSLT Result=\"1\"> </RSLT>"));
    EXPECT_TRUE(board->getOrderList().empty());
    EXPECT_EQ(user->getUserData()->getTourBusTime(), kNow - 30000);
    EXPECT_FALSE(board->ReadServer_TouristBusInfo("<RSLT Result=\"-1\"> <BusOrder idx_1=\"1\" /></RSLT>"));
    EXPECT_TRUE(board->getOrderList().empty());
}

TEST_F(TouristBusTest, TheBusIsBackSixHoursAfterItLeftAndOverdueAfterSixteenAndAFutureDepartureIsAway)
{
    const struct {
        int64_t since; // now - departure
        B::Phase phase;
    } cases[] = {
        {21599, B::Phase::Away}, {21600, B::Phase::Here},    {57600, B::Phase::Here},
        {57601, B::Phase::Overdue}, {-1, B::Phase::Away},    {-40000, B::Phase::Away},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        const uint32_t departure = static_cast<uint32_t>(static_cast<int64_t>(kNow) - c.since);
        EXPECT_EQ(B::phaseAt(departure, kNow), c.phase);
        // The order answer's reader settles the flag by the same rule.
        user->getUserData()->setTourBusTime(departure);
        board->setting_TourBusTime(false);
        EXPECT_EQ(board->getBusHere(), c.phase == B::Phase::Away ? 0 : 1);
    }
}

TEST_F(TouristBusTest, TheBoardLaysTwelveOrdersOutInThreeRowsOfFourAndCountsTheHelpsUsed)
{
    serveBus(kNow - 25200, 5, 5);
    open();
    ASSERT_TRUE(board->isVisible());
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_NE(board->pageOf(slot), nullptr) << slot;
    // The template is 100 x 90 at (14, 416); pages stand 2 apart across and 4 down.
    P* five = board->pageOf(5);
    ASSERT_NE(five, nullptr);
    EXPECT_FLOAT_EQ(five->getPositionX(), 14 + 102);
    EXPECT_FLOAT_EQ(five->getPositionY(), 416 - 94);
    EXPECT_FLOAT_EQ(board->pageOf(11)->getPositionX(), 14 + 3 * 102);
    EXPECT_FLOAT_EQ(board->pageOf(11)->getPositionY(), 416 - 2 * 94);
    // Slot 1 asked, slot 2 filled by a friend, slot 3 at compl 2: three used, the button grey.
    EXPECT_EQ(windowground::labelOf(board, B::kHelpCounter), "Help 3/3");
    ASSERT_NE(board->WndAtIndex(B::kHelp)->getWndSprite(), nullptr);
    EXPECT_TRUE(board->WndAtIndex(B::kHelp)->getWndSprite()->isGray());
    // Each page's state.
    EXPECT_TRUE(windowground::shownIn(board->pageOf(0), P::kHelpMark));
    EXPECT_TRUE(board->pageOf(1)->pictureShown()) << "the friend's picture";
    EXPECT_EQ(windowground::labelOf(board->pageOf(1), P::kFriendName), "Jun") << "SnVu would be its Base64";
    EXPECT_TRUE(board->pageOf(2)->stampShown());
    EXPECT_FALSE(board->pageOf(4)->stampShown());
}

TEST_F(TouristBusTest, ADeliveryAnsweredOneFillsTheOrderAndTakesTheGoodsAndAFailurePutsTheSelectionBack)
{
    serveBus(kNow - 25200, 3, 1);
    open();
    tapPage(4);
    ASSERT_EQ(board->getSelectPage(), board->pageOf(4));
    EXPECT_EQ(windowground::labelOf(board, B::kNeed), "1");
    EXPECT_EQ(windowground::labelOf(board, B::kHeld), "3");
    release(B::kDeliver);
    ASSERT_TRUE(answerwait::answered(server, "order/complete_bus_order", 1));
    const auto sent = server.requestsFor("order/complete_bus_order");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,5,1");
    EXPECT_EQ(board->getOrderList()[4].compl_, 1);
    EXPECT_EQ(held(kFlour), 2);
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 105), 1);
    EXPECT_EQ(logsWith("MP:0").size(), 1u);
    // The board reloads: slot 5 now carries the stamp, and nothing is selected.
    ASSERT_TRUE(answerwait::answered(server, "order/get_bus_order", 2));
    EXPECT_TRUE(board->pageOf(4)->stampShown());
    EXPECT_EQ(board->getSelectPage(), nullptr);
    EXPECT_EQ(board->getCompletePage(), nullptr);

    // Refused or lost: the page goes back as the selection and the order stays open.
    std::size_t deliveries = 1;
    for (const auto& f : windowground::kFailedAnswers) {
        SCOPED_TRACE(f.what);
        server.clearAnswers();
        server.clearFaults();
        if (f.drop)
            server.setFault("order/complete_bus_order", testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer("order/complete_bus_order", std::string("<RSLT Result=\"") + f.result + "\"> </RSLT>");
        tapPage(6);
        release(B::kDeliver);
        ASSERT_TRUE(answerwait::answered(server, "order/complete_bus_order", ++deliveries));
        EXPECT_EQ(board->getSelectPage(), board->pageOf(6));
        EXPECT_EQ(board->getCompletePage(), nullptr);
        EXPECT_EQ(board->getOrderList()[6].compl_, 0);
        EXPECT_EQ(held(kFlour), 2);
        EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 105), 1);
    }
    // The next delivery of that page goes through.
    server.clearAnswers();
    server.clearFaults();
    tapPage(6);
    release(B::kDeliver);
    ASSERT_TRUE(answerwait::answered(server, "order/complete_bus_order", ++deliveries));
    EXPECT_EQ(board->getOrderList()[6].compl_, 1);
    EXPECT_EQ(std::count(questKinds.begin(), questKinds.end(), 105), 2);
}

TEST_F(TouristBusTest, TheFriendsPictureTapLeavesNoPageLockedAndSendsNothing)
{
    serveBus(kNow - 25200, 3, 1);
    open();
    const std::size_t before = server.requests().size();
    tapPage(1);
    EXPECT_EQ(board->getCompletePage(), nullptr);
    EXPECT_EQ(server.requests().size(), before);
    // Another page's hold still arms its detail: it is not refused as busy.
    P* other = board->pageOf(4);
    stWndEventPrc began = windowground::ended(P::kCount);
    began.message = WND_MSG_BEGAN;
    other->EventPro(began);
    tapPage(4);
    EXPECT_EQ(board->getSelectPage(), other);
}

TEST_F(TouristBusTest, TheSendOffBonusTheLandmarksExtraGoldAndTheLeaveTimeFollowTheirRules)
{
    // 1200 experience, 10 % bonus and kindness 15: 120, and 18 of it.
    EXPECT_EQ(B::bonusText(1200, 10, 15.0f), "120(+18)");
    EXPECT_EQ(B::bonusText(0, 10, 15.0f), "0(+0)");
    // Event reward 2 on 50 gold with a landmark buff of 10 %: base 100, extra 10.
    EXPECT_EQ(B::landmarkExtra(2 * 50, 10), 10);
    EXPECT_EQ(B::landmarkExtra(100, 0), 0);
    const struct {
        int64_t r;
        const char* shown;
    } times[] = {{2 * 3600 + 5 * 60, "2h 5m"}, {59, "59s"}, {61, "1m 1s"}, {0, ""}, {-5, ""}};
    for (const auto& t : times)
        EXPECT_EQ(B::leaveTimeText(t.r), t.shown) << t.r;
}

TEST_F(TouristBusTest, WhileTheBusIsAwayTheWaitingPopupShowsOrdersZeroKAndTwoKAndTheCallBackBringsItNow)
{
    struct Case {
        int used;
        std::vector<int> shown; // slots of the three goods
    } cases[] = {{12, {0, 4, 8}}, {7, {0, 2, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        // Slot n (0-based) wants flour when n is one of the shown, milk otherwise.
        testserver::CafeSnapshot s;
        for (int n = 0; n < c.used; ++n) {
            s.busOrders[static_cast<std::size_t>(n)].idx =
                std::find(c.shown.begin(), c.shown.end(), n) != c.shown.end() ? kFlour : kMilk;
            s.busOrders[static_cast<std::size_t>(n)].cnt = 1;
        }
        s.busDeparture = kNow - 100;
        server.setCafeState(1001, s);
        open();
        EXPECT_FALSE(board->isVisible());
        ASSERT_TRUE(waiting->isVisible());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(waiting->getGoods(i), table->FindObjData(9, kFlour)) << i;
        EXPECT_EQ(windowground::labelOf(waiting, CSNGBusPopupBefore_Wnd::kTime), "5h 58m");
        waiting->setshow_PopupBefore(false, nullptr, nullptr, nullptr);
    }
    waiting->CBCompletedSoon(nullptr, nullptr);
    EXPECT_EQ(user->getUserData()->getTourBusTime(), kNow - 21600);
    EXPECT_EQ(server.cafeState(1001)->busDeparture, static_cast<int64_t>(kNow) - 21600);
    EXPECT_EQ(B::phaseAt(user->getUserData()->getTourBusTime(), kNow), B::Phase::Here);
}

TEST_F(TouristBusTest, AWaitingPopupClosesOnceTheReturnTimeIsReached)
{
    user->getUserData()->setTourBusTime(kNow - 21600);
    waiting->setshow_PopupBefore(true, nullptr, nullptr, nullptr);
    EXPECT_FALSE(waiting->isVisible());
    user->getUserData()->setTourBusTime(kNow - 21599);
    waiting->setshow_PopupBefore(true, nullptr, nullptr, nullptr);
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_EQ(windowground::labelOf(waiting, CSNGBusPopupBefore_Wnd::kTime), "1s");
}

TEST_F(TouristBusTest, ACloseClosesTheBoardEvenWhenTheBusNeverLeft)
{
    user->getUserData()->setTourBusTime(0);
    board->setVisible(true);
    board->setShow_BusOrderBoard(false);
    EXPECT_FALSE(board->isVisible());
}

TEST_F(TouristBusTest, TheScorePopupCountsUpFromTheScoreBeforeTheGainAndClosesAfterSixSeconds)
{
    user->getUserData()->setTourBusCount(10);
    score->setshow_TourBusScore(true, 3);
    // The send-off adds the gain right after the popup opens.
    user->getUserData()->setTourBusCount(13);
    ASSERT_TRUE(score->isVisible());
    EXPECT_EQ(windowground::labelOf(score, CSNGTourBusScoreWnd::kScore), "10");
    std::vector<int> counted;
    std::vector<bool> fading;
    for (int i = 0; i < 12 && score->isVisible(); ++i) {
        score->tick(0.8f);
        counted.push_back(score->getCounter());
        fading.push_back(score->getFading());
    }
    // Still for 3 s (ticks 1-3), one a tick up to 13, fading past 5 s, shut at the first tick past 6 s.
    EXPECT_EQ(counted, (std::vector<int>{10, 10, 10, 11, 12, 13, 13, 13}));
    EXPECT_EQ(fading, (std::vector<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_FALSE(score->isVisible());
}

// On a friend's cafe the board opens only when some order asks help, only the asked orders can
// be chosen, and the help fills the friend's order from the visitor's storage.
TEST_F(TouristBusTest, OnAFriendsCafeOnlyAnAskedOrderIsChosenAndTheHelpFillsItUnderTheVisitor)
{
    user->setFriendMgr(new CSNGFriendMgr());
    engine::RefPtr<CSNGFriend> visited(new CSNGFriend());
    visited->release();
    auto* info = new FriendInfo();
    info->setCafeId(1002);
    visited->setFriendInfo(info);
    user->getFriendMgr()->setVisitFriend(visited.get());
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(table->FindObjData(9, kFlour), 2, false);

    testserver::CafeSnapshot s;
    for (int n = 0; n < 12; ++n) {
        s.busOrders[static_cast<std::size_t>(n)].idx = kFlour;
        s.busOrders[static_cast<std::size_t>(n)].cnt = 1;
    }
    s.busDeparture = kNow - 25200;
    server.setCafeState(1002, s);
    const auto openVisit = [this](std::size_t n) {
        board->setShow_BusOrderBoard(true);
        ASSERT_TRUE(answerwait::answered(server, "order/get_bus_order_no_reset", n));
    };
    openVisit(1);
    EXPECT_FALSE(board->isVisible()) << "no order asks help";
    EXPECT_EQ(server.requestsFor("order/get_bus_order_no_reset")[0].P, "1002");

    s.busOrders[3].help = 1;
    server.setCafeState(1002, s);
    // Seeded for the visitor's storage: the help takes his flour.
    testserver::CafeSnapshot visitor;
    visitor.materials[testserver::CafeItem{9, 1, 0}] = 2;
    server.setCafeState(1001, visitor);
    openVisit(2);
    ASSERT_TRUE(board->isVisible());
    EXPECT_EQ(windowground::labelOf(board, B::kHelpCounter), "Friends");
    EXPECT_FALSE(windowground::shownIn(board, B::kDeliver));
    tapPage(0);
    EXPECT_EQ(board->getSelectPage(), nullptr) << "an order nobody asked help for";
    tapPage(3);
    ASSERT_EQ(board->getSelectPage(), board->pageOf(3));
    release(B::kHelp);
    ASSERT_TRUE(answerwait::answered(server, "order/help_bus_order", 1));
    EXPECT_EQ(server.requestsFor("order/help_bus_order")[0].P, "1001,4,1,1002");
    EXPECT_EQ(server.cafeState(1002)->busOrders[3].help, 1001);
    EXPECT_EQ(server.cafeState(1002)->busOrders[3].filled, 1);
    EXPECT_EQ(server.cafeState(1001)->stored(testserver::CafeItem{9, 1, 0}), 1);
    EXPECT_EQ(board->getOrderList()[3].compl_, 1);
    EXPECT_EQ(board->getOrderList()[3].help, 1001);
    EXPECT_EQ(board->getCompletePage(), nullptr);
    EXPECT_TRUE(score->isVisible()) << "the help's bonus";
}

} // namespace
