// The cafe event window against the local game server over real HTTP: the gauge page of the
// sample's delivery event (tiers 10, 30 and 50 of flour and milk), the gauge and arrow by the
// delivered count, the boxes moved by the finger, counting, and a delivery whose items leave
// storage only once the request went out and come back when the server refuses it.
#include "app/LoginFixture.h"

#include <cmath>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQSprPacker.h"
#include "engine/input/TouchDispatcher.h"
#include "events/CSNGEvent2Wnd.h"
#include "events/CSNGEventMgr.h"
#include "events/CSNGEventWnd.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using W = CSNGEventWnd;
// The cafe of the server's sample data. It comes back as the first field of the P strings compared
// below and as the own entry of the ranking.
constexpr long kCafe = 1001;
// This is the server command. W::kDeliver is something else, the index of the window's deliver
// button, and both appear side by side in the tests.
constexpr const char* kDeliver = "cafe/reward_cafe_event";

// Logs in against the local server with the game windows built and gives the client the same stock
// as the server's sample, 12 flour and 5 milk. The delivered count lives on the server, so a test
// sets it with delivered() before open(), which fetches the event anew. Touches go through the
// real dispatcher, and the helpers run frames afterwards so that the window can react before a
// check.
class CafeEventWindowTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before going on without a login.
        if (HasFatalFailure())
            return;
        objects = std::make_unique<CZQObjectData>();
        // Flour and milk are looked up in this table, so it has to be loaded before the storage is
        // filled.
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        makeGameWindows();
        user = playAs({.cafe = kCafe, .account = 5001, .level = 10});
        // The tier marks are effect sprites.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        // The delivery state is static and outlives a window, so it is cleared at both ends of a
        // test.
        CSNGStorageMgr::deleteDelivery();
        // The client's storage as the server's sample holds it.
        storage()->AddStorage_Obj(flour(), 12, false);
        storage()->AddStorage_Obj(milk(), 5, false);
        ASSERT_NE(window(), nullptr);
    }
    void TearDown() override
    {
        CSNGStorageMgr::deleteDelivery();
        objects.reset();
        LoginTest::TearDown();
    }
    static W* window() { return W::shared(); }
    static CSNGStorageMgr* storage() { return CSNGStorageMgr::getStorageMgr(); }
    // The key 9, 1, 0 is the same triple the delivery command sends after the cafe number.
    ObjData* flour() const { return objects->FindObjData(9, 1, 0); }
    ObjData* milk() const { return objects->FindObjData(9, 1, 1); }
    int stock(ObjData* item) const { return storage()->getStorage_Obj_Count(item); }
    // The server's delivered count for the cafe.
    void delivered(int n)
    {
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        // ECT is the server's delivered count. The tests read it back after a delivery to see
        // whether the server counted it.
        state->player.set("ECT", std::int64_t{n});
        server.setCafeState(kCafe, *state);
    }
    void open()
    {
        // Requests are counted from the start of the test, so a second opening has to wait for one
        // more than were there before. Waiting for the first would succeed at once on the old
        // answer.
        const std::size_t asked = server.requestsFor("cafe/get_cafe_event").size();
        window()->setShow_Event(true);
        ASSERT_TRUE(answered("cafe/get_cafe_event", asked + 1));
        frames(2);
        ASSERT_TRUE(window()->isVisible());
    }
    std::string label(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(window()->WndAtIndex(index));
        // The marker text keeps a missing label apart from an empty one in a failure message.
        return l ? l->getString() : "<no label>";
    }
    bool shown(int index) const
    {
        const CZQBaseSpriteWnd* w = window()->WndAtIndex(index);
        return w && w->isVisible();
    }
    // A finger on box n moved `dy` points (up is positive) over a few steps, held `hold` seconds
    // at the end, then lifted.
    void dragBox(int n, float dy, float hold = 0) { dragBoxOf(window(), n, dy, hold); }
    // Takes the window as a parameter so that the delivery window, which shares this base and its
    // box numbers, can be driven the same way.
    void dragBoxOf(W* w, int n, float dy, float hold = 0)
    {
        CEventItemBtn* b = w->box(n);
        ASSERT_NE(b, nullptr);
        const stWndInfo* info = b->getWindInfo();
        ASSERT_NE(info, nullptr);
        // PosY is the upper edge and y grows upwards, so the middle of the box lies at half its
        // width to the right and half its height down.
        const engine::Point rest(info->PosX + info->RectW / 2, info->PosY - info->RectH / 2);
        const engine::Point at = b->getParent()->convertToWorldSpace(rest);
        auto& touches = engine::TouchDispatcher::instance();
        // Touches arrive with y growing downwards on a view 480 high, so a world y of 100 is sent
        // as 380.
        const auto view = [](engine::Point p) { return engine::Point(p.x, 480 - p.y); };
        touches.handleTouchesBegan({1}, {view(at)});
        frames(1);
        // The path is cut into four moves, so -60 goes through -15, -30 and -45 before it arrives,
        // one frame each.
        for (int step = 1; step <= 4; ++step) {
            touches.handleTouchesMoved({1}, {view({at.x, at.y + dy * step / 4})});
            frames(1);
        }
        // The hold is run in frames of 1/60 s, so 0.25 s is 15 frames and 0.45 s is 27. The finger
        // stays down meanwhile, which lets the window count up.
        if (hold > 0)
            frames(static_cast<int>(std::lround(hold * 60)), 1.0f / 60);
        touches.handleTouchesEnded({1}, {view({at.x, at.y + dy})});
        frames(2);
    }
    // n is the total number of delivery requests since the test began, not the number of new ones.
    void deliverAndWait(std::size_t n = 1)
    {
        tapControl(window(), W::kDeliver);
        ASSERT_TRUE(answered(kDeliver, n));
        frames(30);
    }

    std::unique_ptr<CZQObjectData> objects;
    engine::RefPtr<CSNGUser> user;
};

TEST_F(CafeEventWindowTest, TheGaugeFollowsTheDeliveredCount)
{
    // Each tier fills a third of the gauge, 33.3 percent, in proportion to the way from the
    // previous goal. 20 delivered is 33.3 + (20 - 10) / (30 - 10) * 33.3 = 49.95. The arrow
    // follows the percentage in a straight line: x = 15 - 0.25 * 49.95 = 2.51 and y = 40 + 2.45 *
    // 49.95 = 162.38. A mark shows as soon as its goal is reached, so 50 shows the third.
    struct Case {
        int delivered;
        double percent;
        float arrowX, arrowY;
        const char* progress;
        bool marks[3];
    } cases[] = {
        {.delivered = 20, .percent = 49.95, .arrowX = 2.51f, .arrowY = 162.38f, .progress = "20/50", .marks = {true, false, false}},
        {.delivered = 8, .percent = 26.64, .arrowX = 8.34f, .arrowY = 105.27f, .progress = "8/50", .marks = {false, false, false}},
        {.delivered = 40, .percent = 83.25, .arrowX = -5.81f, .arrowY = 243.96f, .progress = "40/50", .marks = {true, true, false}},
        {.delivered = 50, .percent = 99.9, .arrowX = -9.98f, .arrowY = 284.76f, .progress = "50/50", .marks = {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        delivered(c.delivered);
        open();
        EXPECT_NEAR(window()->getGaugePercent(), c.percent, 0.01);
        const engine::Point arrow = window()->WndAtIndex(W::kArrow)->getPosition();
        EXPECT_NEAR(arrow.x, c.arrowX, 0.01);
        EXPECT_NEAR(arrow.y, c.arrowY, 0.01);
        EXPECT_EQ(label(W::kProgressText), c.progress);
        for (int tier = 1; tier <= 3; ++tier) {
            ASSERT_NE(window()->clearMark(tier), nullptr);
            EXPECT_EQ(window()->clearMark(tier)->isVisible(), c.marks[tier - 1]) << "tier " << tier;
        }
        // Closing lets the next open() fetch the event again with the new count.
        window()->setShow_Event(false);
    }

    // A first goal of 0 at 0 delivered: that third counts as filled, nothing is divided by 0.
    server.setAnswer("cafe/get_cafe_event",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><EV T=\"3\" CMP=\"9#1#0\" "
                     "RWD=\"0#1#0#9#4#2^30#2#0#9#31#0^50#1#0#9#34#0\" ST=\"{{timestamp-10}}\" ET=\"{{timestamp+9000}}\" /></RSLT>");
    // The fixed answer brings no delivered count, so it is set on the client's player record, from
    // which the manager takes it.
    user->getUserData()->setEventCount(0);
    open();
    EXPECT_TRUE(std::isfinite(window()->getGaugePercent()));
    // The first third is full and the second adds 0 / 30 of its share, which leaves 33.3.
    EXPECT_NEAR(window()->getGaugePercent(), 33.3, 0.01);
    EXPECT_EQ(label(W::kProgressText), "0/50");
}

TEST_F(CafeEventWindowTest, TheGaugePageShowsTheRequiredItemsWithTheirStock)
{
    open();
    EXPECT_TRUE(shown(W::kGaugeFrame));
    EXPECT_TRUE(shown(W::kBoxPanel));
    EXPECT_FALSE(shown(W::kTitle));
    EXPECT_FALSE(shown(W::kOwnRow));
    // Two items take the outer boxes.
    EXPECT_TRUE(shown(W::kBox1));
    EXPECT_FALSE(shown(W::kBox2));
    EXPECT_TRUE(shown(W::kBox3));
    // The boxes hold the items in the order of the event's list, and with two items the middle box
    // is skipped.
    EXPECT_EQ(window()->box(1)->getpObjData(), flour());
    EXPECT_EQ(window()->box(3)->getpObjData(), milk());
    EXPECT_EQ(label(W::kBox1Count), "12");
    EXPECT_EQ(label(W::kBox3Count), "5");
    EXPECT_EQ(label(W::kGaugeTitle), text(7001));
    EXPECT_EQ(label(W::kProgressText), "8/50") << "the sample cafe has delivered 8";
    EXPECT_EQ(label(W::kFixedText), text(7000));
    EXPECT_FALSE(shown(W::kSelectedIcon));
    EXPECT_FALSE(shown(W::kMinus));
    // Minus and plus stay hidden until this control is tapped, which is why the counting tests tap
    // it first.
    tapControl(window(), W::kAdjusters);
    EXPECT_TRUE(shown(W::kMinus));
    EXPECT_TRUE(shown(W::kPlus));
}

TEST_F(CafeEventWindowTest, BoxesMovedByTheFinger)
{
    open();
    dragBox(1, 60);
    EXPECT_EQ(window()->getnSelectBox(), 0) << "a box dragged up goes back unselected";
    const stWndInfo* info = window()->box(1)->getWindInfo();
    // The box is back at its rest position, the same middle point from which the drag started.
    EXPECT_NEAR(window()->box(1)->getPositionY(), info->PosY - info->RectH / 2, 0.01);
    EXPECT_EQ(window()->getpDragBox(), nullptr);

    dragBox(1, -60);
    EXPECT_EQ(window()->getnSelectBox(), 1) << "a box dragged down is selected";
    EXPECT_EQ(window()->getnSelectCount(), 1);
    EXPECT_TRUE(shown(W::kSelectedIcon));
    EXPECT_EQ(label(W::kSelectedCount), "1");

    // Held: one more every 0.1 s once 0.3 s passed; milk's stock of 5 is the end.
    dragBox(3, -60, 0.25f);
    EXPECT_EQ(window()->getnSelectBox(), 3);
    EXPECT_EQ(window()->getnSelectCount(), 1) << "nothing is added in the first 0.3 s";
    // Dragging the selected box again raises 1 to 2, and the hold adds the third at 0.4 s. The
    // next would be due at 0.5 s, after the finger has gone.
    dragBox(3, -60, 0.45f);
    EXPECT_EQ(window()->getnSelectCount(), 3) << "the same box again adds one, then one after 0.4 s";
    // Two seconds would be enough for far more steps, but the drag makes 4 and the first step
    // makes 5, where milk runs out. The box turns gray once its whole stock is selected.
    dragBox(3, -60, 2.0f);
    EXPECT_EQ(window()->getnSelectCount(), 5) << "never past the stock";
    EXPECT_TRUE(window()->box(3)->getGray());
    EXPECT_FALSE(window()->getisStraight()) << "a lifted finger ends the hold";
}

TEST_F(CafeEventWindowTest, CountingStopsAtTheStockAndDeliveringTakesOnlyWhatTheGoalLeaves)
{
    delivered(45);
    open();
    tapControl(window(), W::kAdjusters);
    dragBox(3, -60);
    // One from the drag and six taps would make 7, but milk ends at 5.
    for (int i = 0; i < 6; ++i)
        tapControl(window(), W::kPlus);
    EXPECT_EQ(window()->getnSelectCount(), 5) << "stock equal to the count ignores plus";
    tapControl(window(), W::kMinus);
    EXPECT_EQ(window()->getnSelectCount(), 4);

    // Choosing the other box starts its count at 1 again, so 11 taps reach the flour stock of 12.
    dragBox(1, -60);
    for (int i = 0; i < 11; ++i)
        tapControl(window(), W::kPlus);
    ASSERT_EQ(window()->getnSelectCount(), 12);
    deliverAndWait();
    const auto sent = server.requestsFor(kDeliver);
    ASSERT_EQ(sent.size(), 1u);
    // The fields are the cafe, the item's type, subtype and frame, and the amount. 12 were
    // selected, but 50 - 45 = 5 are sent, and the storage loses the same 5: 12 - 5 = 7.
    EXPECT_EQ(sent[0].P, "1001,9,1,0,5") << "45 of 50 delivered leaves room for 5";
    EXPECT_EQ(stock(flour()), 7);
    EXPECT_EQ(label(W::kProgressText), "50/50");
    EXPECT_NEAR(window()->getGaugePercent(), 99.9, 0.01);
    EXPECT_EQ(window()->getnSelectBox(), 0);
    EXPECT_EQ(server.cafeState(kCafe)->player.number("ECT"), 50);
}

TEST_F(CafeEventWindowTest, ARefusedGateOrAFailedAnswerLeavesStorageAndGaugeAsTheyWere)
{
    delivered(20);
    open();
    tapControl(window(), W::kAdjusters);
    struct Case {
        const char* what;
        bool gate;
        int result;  // 0: the connection closes without an answer
    } cases[] = {
        {.what = "refused gate", .gate = false, .result = 1},
        {.what = "refused by the server", .gate = true, .result = -1},
        {.what = "no answer", .gate = true, .result = 0},
    };
    // Counts the deliveries that reached the server over the whole loop. The refused gate adds
    // none, so the number stays as it was for that case.
    std::size_t sends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda holds the loop's case by reference, so it is unlinked before the iteration
        // ends.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([&c](const std::string&, bool, bool, bool) { return c.gate; });
        if (c.result == 0)
            server.setFault(kDeliver, testserver::Fault::closedWithoutAnswer());
        else if (c.result != 1)
            answerWith(kDeliver, c.result);
        dragBox(1, -60);
        tapControl(window(), W::kPlus);
        // One from the drag and one from plus, which also shows that the reopened window began
        // without the previous selection.
        ASSERT_EQ(window()->getnSelectCount(), 2);
        tapControl(window(), W::kDeliver);
        if (c.gate) {
            ASSERT_TRUE(answered(kDeliver, ++sends));
            frames(30);
        } else {
            frames(10);
            EXPECT_EQ(server.requestsFor(kDeliver).size(), sends) << "nothing is sent";
            EXPECT_EQ(stock(flour()), 12) << "nothing leaves storage before the gate passes";
        }
        // Once the gate has passed, the 2 selected items leave for the request. Stock would stay
        // at 10 if the failed answer did not bring them back.
        EXPECT_EQ(stock(flour()), 12);
        EXPECT_EQ(label(W::kProgressText), "20/50");
        EXPECT_NEAR(window()->getGaugePercent(), 49.95, 0.01);
        EXPECT_EQ(label(W::kBox1Count), "12");
        // Faults, fixed answers and the gate link are taken away before the window reopens, so
        // that the next case starts from the server's own event with 20 delivered.
        server.clearFaults();
        server.clearAnswers();
        appApi().CZQGameLayer.fnNetworkCountCheck.unlink();
        window()->setShow_Event(false);
        open();
        tapControl(window(), W::kAdjusters);
    }
    EXPECT_EQ(server.cafeState(kCafe)->player.number("ECT"), 20);
}

TEST_F(CafeEventWindowTest, TimeLeftTexts)
{
    // The largest unit present picks the pair: days with hours, hours with minutes, minutes with
    // seconds, or seconds alone. Smaller units are dropped. Under Language_fa the two numbers
    // change places while the unit words stay, so 2 days and 5 hours reads "5 days 2 hours".
    struct Case {
        const char* language;
        int64_t seconds;
        const char* shown;
    } cases[] = {
        {"Language_en", 2 * 86400 + 5 * 3600, "2 days 5 hours"},
        {"Language_fa", 2 * 86400 + 5 * 3600, "5 days 2 hours"},
        {"Language_en", 3 * 3600 + 7 * 60, "3 hours 7 minutes"},
        {"Language_en", 4 * 60 + 9, "4 minutes 9 seconds"},
        {"Language_fa", 4 * 60 + 9, "9 minutes 4 seconds"},
        {"Language_en", 42, "42 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The setting is written before each call because the text follows the language in force
        // at that moment.
        writeSetting(settings_keys::kInGameLanguage, std::string(c.language));
        EXPECT_EQ(W::timeLeftText(c.seconds), c.shown);
    }
}

// An answer of cafe/get_cafe_event whose events are `body`, running for a day.
std::string eventsAnswer(const std::string& body)
{
    // The timestamp marks stay in the text for the local server to fill in, so the event is
    // running whenever the test asks.
    return "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">" + body + "</RSLT>";
}

std::string eventNode(const char* name, int type, const char* compare)
{
    // The event began 10 seconds before the answer and ends 86400 seconds after it, with tiers at
    // 10, 20 and 40.
    return std::string("<") + name + " T=\"" + std::to_string(type) + "\" CMP=\"" + compare +
           "\" RWD=\"10#1#0#9#4#2^20#1#0#9#31#1^40#1#0#9#34#1\" ST=\"{{timestamp-10}}\" ET=\"{{timestamp+86400}}\" TT=\"7003\" EP=\"7004\" />";
}

TEST_F(CafeEventWindowTest, TheRankingPageListsTheServersEntriesAndTheOwnRank)
{
    server.setAnswer("cafe/get_cafe_event", eventsAnswer(eventNode("EV", 6, "9#1#0")));
    open();
    ASSERT_TRUE(answered("ranking/get_rank_for_event"));
    frames(4);
    // Type 6 makes the window ask for the ranking on its own once the event has arrived, so there
    // are two answers to wait for.
    EXPECT_EQ(server.requestsFor("ranking/get_rank_for_event").front().P, "1001,0,0,0");
    EXPECT_TRUE(shown(W::kHeader6));
    EXPECT_FALSE(shown(W::kHeader4));
    EXPECT_FALSE(shown(W::kGaugeFrame));
    EXPECT_TRUE(shown(W::kTitle));
    ASSERT_TRUE(window()->getRankList() && window()->getRankList()->isVisible());
    // The sample's rivals score 120 and 5; the cafe has delivered 8.
    const auto& ranks = window()->getRanks();
    // Ordered by score, 120, 8 and 5 put the own cafe at index 1, which is rank 2.
    ASSERT_EQ(ranks.size(), 3u);
    EXPECT_EQ(ranks[0].cafeId, 2002);
    EXPECT_EQ(ranks[0].name, "Pastry Palace");
    EXPECT_EQ(ranks[1].cafeId, 1001);
    EXPECT_TRUE(shown(W::kOwnRow));
    EXPECT_EQ(label(W::kOwnRank), "2");
    EXPECT_EQ(label(W::kOwnScore), "8");
    ASSERT_NE(window()->WndAtIndex(W::kOwnMedal)->getWndSprite(), nullptr);
    // Medal frames count from 0, so rank 2 uses frame 1.
    EXPECT_EQ(window()->WndAtIndex(W::kOwnMedal)->getWndSprite()->getCurFrame(), 1) << "rank 2's medal";

    // A first tap on a row shows its visit button alone; a second visits that cafe.
    const auto row = [](int k) -> CSNGEventItemWnd* {
        for (CZQBaseSpriteWnd* slot : window()->getRankList()->getSlots())
            if (auto* r = dynamic_cast<CSNGEventItemWnd*>(slot); r && r->isVisible() && r->getCurrentIndex() == k)
                return r;
        return nullptr;
    };
    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(2), nullptr);
    EXPECT_EQ(row(0)->getCafeId(), 2002);
    const auto visitShown = [&](int k) { return row(k)->WndAtIndex(CSNGEventItemWnd::kVisit)->isVisible(); };
    EXPECT_FALSE(visitShown(0));
    tap(row(0));
    EXPECT_TRUE(visitShown(0));
    tap(row(2));
    EXPECT_TRUE(visitShown(2));
    EXPECT_FALSE(visitShown(0)) << "one visit button at a time";
    EXPECT_TRUE(window()->isVisible());
    // Row 2 already shows its button from the tap before, so this tap counts as its second. Row 0
    // had one tap too, but lost its button when row 2 was chosen.
    tap(row(2));
    EXPECT_FALSE(window()->isVisible()) << "the second tap leaves for the friend's cafe";

    // Own rank 1 with score 0 hides the own row.
    window()->setMyRankInfo(1, 0);
    EXPECT_FALSE(shown(W::kOwnRow));
}

TEST_F(CafeEventWindowTest, TheDeliveryWindowShowsTheSecondEventAndSendsItsOwnCommand)
{
    CSNGEvent2Wnd* w2 = CSNGEvent2Wnd::shared();
    ASSERT_NE(w2, nullptr);
    const auto open2 = [&] {
        // As in open(), the wait is for one request more than before, since the loop below opens
        // the window several times.
        const std::size_t asked = server.requestsFor("cafe/get_cafe_event").size();
        w2->setShow_Event(true);
        ASSERT_TRUE(answered("cafe/get_cafe_event", asked + 1));
        frames(2);
    };
    open2();
    ASSERT_TRUE(w2->isVisible());
    // The sample's second event asks for milk alone: the middle box.
    EXPECT_FALSE(w2->WndAtIndex(W::kBox1)->isVisible());
    ASSERT_TRUE(w2->WndAtIndex(W::kBox2)->isVisible());
    EXPECT_EQ(w2->box(2)->getpObjData(), milk());
    EXPECT_FALSE(w2->WndAtIndex(W::kRewardList)->isVisible());
    EXPECT_FALSE(window()->isVisible()) << "the cafe event window stays shut";
    tapControl(w2, W::kAdjusters);
    dragBoxOf(w2, 2, -60);
    ASSERT_EQ(w2->getnSelectCount(), 1);
    tapControl(w2, W::kDeliver);
    ASSERT_TRUE(answered("cafe/reward_cafe_event2"));
    frames(20);
    // The same field order as the other window's command, here one milk: type 9, subtype 1, frame
    // 1, amount 1.
    EXPECT_EQ(server.requestsFor("cafe/reward_cafe_event2").front().P, "1001,9,1,1,1");
    EXPECT_TRUE(server.requestsFor(kDeliver).empty());
    EXPECT_EQ(stock(milk()), 4);

    // Types 4 and 6 lead to the ranking, type 5 to the gauge, and type 8 shows neither.
    struct Case {
        int type;
        bool gauge, ranking;
    } cases[] = {{.type = 4, .gauge = false, .ranking = true}, {.type = 6, .gauge = false, .ranking = true},
                 {.type = 8, .gauge = false, .ranking = false}, {.type = 5, .gauge = true, .ranking = false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        w2->setShow_Event(false);
        // Taken before opening, so that the check can demand exactly one new ranking request or
        // none at all.
        const std::size_t ranked = server.requestsFor("ranking/get_rank_special_order_event").size();
        server.setAnswer("cafe/get_cafe_event", eventsAnswer(eventNode("EV2", c.type, "9#1#1")));
        open2();
        // The ranking request follows the event answer, so it needs further frames before it can
        // be counted.
        frames(10);
        EXPECT_EQ(w2->WndAtIndex(W::kGaugeFrame)->isVisible(), c.gauge);
        EXPECT_EQ(server.requestsFor("ranking/get_rank_special_order_event").size(), ranked + (c.ranking ? 1 : 0));
        if (c.ranking) {
            // Type 6 uses kHeader4 here as well, while the cafe event window shows kHeader6 for
            // that type.
            EXPECT_TRUE(w2->WndAtIndex(W::kHeader4)->isVisible()) << "the one header of this window";
            // The last request is the one of this round; the first would still be that of type 4.
            EXPECT_EQ(server.requestsFor("ranking/get_rank_special_order_event").back().P, "1001,0,0,0");
        }
    }
}

} // namespace
