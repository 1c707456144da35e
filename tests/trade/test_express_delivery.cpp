// The express delivery against the local game server: the talk state and the speedy pet's pose
// by the period's end and the last collection, the rest countdown, buying a period, and the
// picker's count, estimate, cost, storage check and gauge, and the run it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guests/GuestWindowGround.h"
#include "support/AnswerWait.h"
#include "trade/TradeFixture.h"

#include "data/CZQPetData.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/platform/Log.h"
#include "engine/render/TMXTiledMap.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "server/CafeState.h"
#include "trade/CSNGSpeedyTalkWnd.h"
#include "trade/CSNGSpeedyWnd.h"
#include "trade/CSNGSpeedy_Stroage.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using cafetest::row;
using T = CSNGSpeedyTalkWnd;
using W = CSNGSpeedyWnd;
// Test times are written as offsets from this clock, which the test server also serves, so ends
// and use times can be compared exactly instead of within a tolerance.
constexpr uint32_t kNow = testsupport::kServedClock;

// The rows bracket a rest of 7200 seconds: a use 7200 seconds ago is rested and gives the picker,
// while 7199 is still resting. The period's end counts as inside the period, since offset 0 gives
// the picker and -1 the offer.
TEST(ExpressPose, ThePeriodAndTheRestDecideTheTalkStateAndThePetsMotion)
{
    const struct {
        const char* what;
        // Signed offsets, so that past moments can be written as negative numbers.
        int64_t end, used; // relative to now
        bool login;
        // A state of -1 means that the talk state is left as it is. Both login rows expect it,
        // because at login at most the pet's motion and the rest timer are set.
        int state, motion;
        bool timer;
    } cases[] = {
        {"no period", -1, -100000, false, T::kOffer, 0, false},
        {"no period at login changes nothing", -1, -100000, true, -1, 0, false},
        {"the period ends this second", 0, -7200, false, T::kPicker, 1, false},
        {"rested: the picker", 3600, -7200, false, T::kPicker, 1, false},
        {"resting a second more", 3600, -7199, false, T::kResting, 24, true},
        {"resting at login: the motion only", 3600, -600, true, -1, 24, true},
        {"a use time ahead of the clock rests", 3600, 50, false, T::kResting, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sum is made in 64 bits and narrowed afterwards, so a negative offset steps back from
        // the clock instead of wrapping.
        const T::Pose p = T::poseAt(static_cast<uint32_t>(kNow + c.end), static_cast<uint32_t>(kNow + c.used), kNow, c.login);
        EXPECT_EQ(p.state, c.state);
        EXPECT_EQ(p.motion, c.motion);
        EXPECT_EQ(p.restTimer, c.timer);
    }
}

// These helpers are static and work on plain numbers, so no window, server or storage is set up.
// The estimate adds its half after multiplying by the count, but the cost rounds the price of one
// piece first: 2.5 becomes 3, and three pieces cost 9, not 8.
TEST(ExpressPicker, TheEstimateTheCostTheRoomAndTheGaugeFollowTheGoodsGold)
{
    // Goods of 10 gold, three: 1.5 x 3 + 0.5 = 5, 2.5 x 3 + 0.5 = 8; (2 + 0.5 -> 3) x 3 = 9.
    EXPECT_EQ(W::estimateFor(10, 3).low, 5);
    EXPECT_EQ(W::estimateFor(10, 3).high, 8);
    EXPECT_EQ(W::costFor(10, 3), 9);
    // Worth nothing: both factors become 1, the estimate shows the count twice, the cost is 0.
    EXPECT_EQ(W::estimateFor(0, 4).low, 4);
    EXPECT_EQ(W::estimateFor(0, 4).high, 4);
    EXPECT_EQ(W::costFor(0, 4), 0);
    // Filling the storage exactly is allowed: 95 held plus 5 makes 100. With 6 it would be 101,
    // one over the limit.
    EXPECT_TRUE(W::fits(95, 100, 5));
    EXPECT_FALSE(W::fits(95, 100, 6));
    // The gauge is a half circle, so full is 180 degrees. 150 of 100 is capped there instead of
    // giving 270, and 50 of 100 gives half, 90.
    EXPECT_FLOAT_EQ(CSNGSpeedy_Stroage::gaugeDegrees(150, 100), 180.0f);
    EXPECT_FLOAT_EQ(CSNGSpeedy_Stroage::gaugeDegrees(50, 100), 90.0f);
    // A storage without places gives no angle instead of a division by zero.
    EXPECT_FLOAT_EQ(CSNGSpeedy_Stroage::gaugeDegrees(5, 0), 0.0f);
}

// Fixture with both windows installed and one kind of goods in the table. A test calls serve()
// first and opens the talk afterwards, because the opening asks the server for the state that
// serve() has put there.
class ExpressTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before anything is built on it.
        if (HasFatalFailure())
            return;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        // Flour (9/1/0) of 10 gold in the materials, level 1.
        useTable(row({{"groupname", "Goods"}, {"type", "9"}, {"index", "1"}, {"subtype", "1"}, {"spriteframe", "0"},
                      {"inven", "2"}, {"gold", "10"}, {"reqlevel", "1"}}));
        // The expected labels come from these formats: the day and hour text gives "1d 0h" for a
        // bought day, and text 203 gives the estimate "15-25".
        useTexts("200,%dd %dh\r\n201,%dh %dm\r\n202,%dm %ds\r\n203,%d-%d\r\n205,%dh %dm\r\n206,%dm %ds\r\n"
                 "207,Resting\r\n208,Offer\r\n209,Bye\r\n210,%ds\r\n2892,10\r\n2893,25\r\n2894,50\r\n"
                 "270,Storage\r\n271,Materials full\r\n272,Products full\r\n273,Cannot collect\r\n");
        // Both windows are needed even where a test is about the talk, since a purchase or a
        // rested pet hides the talk and shows the picker.
        talk = install<T>(WndSlot::SpeedyTalkWnd);
        picker = install<W>(WndSlot::SpeedyWnd);
    }
    // Sets the state on both sides. The coupons go to the server's snapshot and to the game's user
    // data, the gold to the user data alone. Each call stores a new snapshot, so anything a test
    // adds to the old one is gone.
    void serve(int64_t endFromNow, int64_t usedFromNow, int coupons, int gold)
    {
        testserver::CafeSnapshot s;
        s.speedy.end = static_cast<int64_t>(kNow) + endFromNow;
        s.speedy.used = static_cast<int64_t>(kNow) + usedFromNow;
        s.player.set("CID", std::int64_t{1001});
        s.player.set("C", std::int64_t{100});
        s.player.set("G", std::int64_t{1000});
        s.player.set("QCP", std::int64_t{coupons});
        server.setCafeState(1001, s);
        user->getUserData()->setSpeedyCoupon(coupons);
        user->getUserData()->setGold(static_cast<uint32_t>(gold));
    }
    // Opens the talk and waits until its state request is answered. It suits only openings that
    // send this request; a pet with a bubble to collect sends a different one first.
    void openTalk()
    {
        // Counted before the opening, so the wait is for the new request. In a test that opens the
        // talk twice, an earlier answer cannot pass for the second one.
        const std::size_t asked = server.requestsFor("quest_speedy/get_quest_speedy").size();
        talk->setshow_SpeedyTalk(true);
        ASSERT_TRUE(answerwait::answered(server, "quest_speedy/get_quest_speedy", asked + 1));
    }
    // Gives false for a missing button or sprite as well as for a coloured one.
    bool grey(CZQBaseSpriteWnd* w, int index)
    {
        CZQBaseSpriteWnd* c = w->WndAtIndex(index);
        return c && c->getWndSprite() && c->getWndSprite()->isGray();
    }

    T* talk = nullptr;
    W* picker = nullptr;
};

TEST_F(ExpressTest, WithoutAPeriodTheOfferShowsAndTheCouponButtonNeedsTenCoupons)
{
    // Nine and ten stand on either side of the price, so the grey state and the refusal are
    // checked right at the limit.
    for (int coupons : {9, 10}) {
        SCOPED_TRACE(coupons);
        serve(-10, -100000, coupons, 500);
        openTalk();
        ASSERT_TRUE(talk->isVisible());
        EXPECT_EQ(talk->getTalkState(), T::kOffer);
        EXPECT_EQ(windowground::labelOf(talk, T::kText), "Offer");
        EXPECT_EQ(windowground::labelOf(talk, T::kCouponsHeld), std::to_string(coupons));
        EXPECT_EQ(windowground::labelOf(talk, T::kCouponsOf), "/ 10");
        EXPECT_TRUE(windowground::shownIn(talk, T::kBuyShort));
        EXPECT_FALSE(windowground::shownIn(talk, T::kRestTime));
        EXPECT_EQ(grey(talk, T::kBuyCoupons), coupons < 10);
        talk->EventPro(windowground::ended(T::kBuyCoupons));
        EXPECT_EQ(talk->getOption() == T::kCoupons, coupons == 10) << "nine coupons leave the option alone";
        // Closed so that the next round starts with a real opening and a new state request.
        talk->setshow_SpeedyTalk(false);
    }
}

TEST_F(ExpressTest, BuyingTheShortPeriodSetsTheEndAndOpensThePicker)
{
    serve(-10, -100000, 0, 500);
    openTalk();
    talk->EventPro(windowground::ended(T::kBuyShort));
    EXPECT_EQ(talk->getOption(), T::kShort) << "the price of label 10 is held";
    // The test calls the popup's callback itself, with null arguments, so no box has to be
    // answered. The option chosen by the button must be held by then.
    talk->CBset_quest_speedy_Popup(nullptr, nullptr);
    ASSERT_TRUE(answerwait::answered(server, "quest_speedy/set_quest_speedy", 1));
    EXPECT_EQ(server.requestsFor("quest_speedy/set_quest_speedy")[0].P, "1001,0");
    // The day is counted from the clock and not from the old end, which passed ten seconds
    // earlier.
    EXPECT_EQ(user->getUserData()->getSpeedyEndTime(), kNow + 86400);
    EXPECT_FALSE(talk->isVisible());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(windowground::labelOf(picker, W::kTime), "1d 0h");
}

// Each kind of failure must leave the end time and both windows as they were. The last purchase
// then shows that a failure does not block later requests.
TEST_F(ExpressTest, AFailedPeriodPurchaseKeepsTheTalkAndTheNextPurchaseGoesThrough)
{
    serve(-10, -100000, 0, 500);
    openTalk();
    // Read after the opening, so the baseline includes whatever the state answer has stored.
    const uint32_t endBefore = user->getUserData()->getSpeedyEndTime();
    const std::string key = "quest_speedy/set_quest_speedy";
    std::size_t sent = 0;
    for (const auto& f : windowground::kFailedAnswers) {
        SCOPED_TRACE(f.what);
        // Clears what the previous round set, so that just one kind of failure is in force: a
        // closed connection or a failing result code.
        server.clearAnswers();
        server.clearFaults();
        if (f.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(key, std::string("<RSLT Result=\"") + f.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        talk->EventPro(windowground::ended(T::kBuyShort));
        talk->CBset_quest_speedy_Popup(nullptr, nullptr);
        // The count runs on through the rounds, because dropped and refused requests are counted
        // too and the server's list is not emptied between them.
        ASSERT_TRUE(answerwait::answered(server, key, ++sent));
        EXPECT_EQ(user->getUserData()->getSpeedyEndTime(), endBefore);
        EXPECT_TRUE(talk->isVisible());
        EXPECT_FALSE(picker->isVisible());
    }
    // With no prepared answer or fault left, the server handles the last purchase itself.
    server.clearAnswers();
    server.clearFaults();
    talk->EventPro(windowground::ended(T::kBuyShort));
    talk->CBset_quest_speedy_Popup(nullptr, nullptr);
    ASSERT_TRUE(answerwait::answered(server, key, ++sent));
    EXPECT_EQ(user->getUserData()->getSpeedyEndTime(), kNow + 86400);
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(ExpressTest, APeriodWithThePetRestingShowsItsCountdownAndARestedPetOpensThePicker)
{
    // The used offset works out to -(7200 - 7170) = -30, so the pet set out 30 seconds ago and
    // 7170 seconds of rest remain.
    serve(86400, -(7200 - 1 * 3600 - 59 * 60 - 30), 0, 500);
    openTalk();
    EXPECT_EQ(talk->getTalkState(), T::kResting);
    EXPECT_EQ(windowground::labelOf(talk, T::kText), "Resting");
    // The countdown label is read after a tick. 7170 seconds are one hour and 3570 seconds, which
    // is 59 whole minutes; the odd 30 seconds are not shown.
    talk->tick(0.8f);
    // 1 h 59 min 30 s left: text 205 with 1 and 59.
    EXPECT_EQ(windowground::labelOf(talk, T::kRestTime), "1h 59m");
    talk->setshow_SpeedyTalk(false);

    // Exactly 7200 seconds after the use the rest is over, and opening the talk leads straight to
    // the picker.
    serve(86400, -7200, 0, 500);
    openTalk();
    EXPECT_EQ(talk->getTalkState(), T::kPicker);
    EXPECT_FALSE(talk->isVisible());
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(ExpressTest, ThePickerCountsOneToTenAndSendsTheRunOnlyWithTheGoldAndTheRoom)
{
    // Eight gold is one short of the 9 that three pieces cost, which sets up the refusal below.
    serve(86400, -100000, 0, 8);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(table->FindObjData(9, 1), 3, false);
    picker->setshow_Speedy(true);
    SpeedyObjInfo entry{table->FindObjData(9, 1), 3};
    picker->setSelectObj(&entry);
    EXPECT_EQ(windowground::labelOf(picker, W::kCount), "1");
    picker->EventPro(windowground::ended(W::kMinus));
    EXPECT_EQ(picker->getCount(), 1);
    // Twelve steps up from 1 would reach 13, so the count has to stop at 10. The estimate is then
    // 1.5 x 10 + 0.5 = 15.5 and 2.5 x 10 + 0.5 = 25.5, both cut to whole numbers.
    for (int i = 0; i < 12; ++i)
        picker->EventPro(windowground::ended(W::kPlus));
    EXPECT_EQ(picker->getCount(), 10);
    EXPECT_EQ(windowground::labelOf(picker, W::kEstimate), "15-25");
    for (int i = 0; i < 7; ++i)
        picker->EventPro(windowground::ended(W::kMinus));
    ASSERT_EQ(picker->getCount(), 3);
    // 9 gold for three, 8 held: nothing is sent.
    picker->EventPro(windowground::ended(W::kSend));
    // Gives a wrongly sent request time to arrive; without the wait the empty list would prove
    // nothing.
    answerwait::settle();
    EXPECT_TRUE(server.requestsFor("quest_speedy/create_quest_speedy").empty());
    // Gold equal to the cost is enough.
    user->getUserData()->setGold(9);
    picker->EventPro(windowground::ended(W::kSend));
    ASSERT_TRUE(answerwait::answered(server, "quest_speedy/create_quest_speedy", 1));
    // The player's id, then the goods' type, subtype and frame, then the count.
    EXPECT_EQ(server.requestsFor("quest_speedy/create_quest_speedy")[0].P, "1001,9,1,0,3");
    EXPECT_FALSE(picker->isVisible()) << "a run sent closes the picker";
}

// The speedy pet back from a run: built from the sample's speedy kind on a world view, carrying
// three flour under its bubble, as the server holds the run.
class ExpressCollectTest : public ExpressTest {
protected:
    void SetUp() override
    {
        ExpressTest::SetUp();
        if (HasFatalFailure())
            return;
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is gone.
        previousLog = engine::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        windowground::installMessageBox(controller);
        // The bubble's sprite, as the game reads the effect pack at start.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        pets = std::make_unique<CZQPetData>();
        ASSERT_TRUE(pets->Create("Data/PetData.csv"));
        view = VAZPanZoomLayer::create();
        view->setMapSize(20, 20);
        engine::TMXTiledMap* map = engine::TMXTiledMap::create("Data/CafeMap.tmx");
        ASSERT_NE(map, nullptr);
        view->setTileMap(map);
        // The manager gets a plain pointer to the view while the view shares ownership of the
        // manager. TearDown has to undo both links.
        manager = std::make_shared<CZQPetMgr>(view.get());
        view->setPetMgr(manager);
        manager->settingSpeedy();
        speedy = manager->getSpeedy();
        ASSERT_NE(speedy, nullptr) << "the sample's speedy kind builds";
        ASSERT_EQ(CZQPetMgr::shown(), manager.get());
        serve(86400, -100000, 0, 500);
        // The run is added to a copy of the snapshot and stored back. This must come after
        // serve(), which would overwrite it.
        auto s = server.cafeState(1001);
        ASSERT_TRUE(s.has_value());
        s->speedy.type = 9;
        s->speedy.subtype = 1;
        s->speedy.frame = 0;
        s->speedy.count = 3;
        server.setCafeState(1001, *s);
        // Loads three pieces onto the pet, then stops the movement at once, so that it stands idle
        // with its bubble without the test waiting for a run.
        speedy->goSpeedyMovingAction(1, 3);
        speedy->stopAllActions();
        speedy->ChangeMotion(T::kMotionIdle);
        speedy->SetPetEffect(PET_EFFECT_SPEEDY_ITEM);
        ASSERT_NE(speedy->getEffErrand(), nullptr);
        ASSERT_TRUE(speedy->getEffErrand()->isVisible());
    }
    // Runs even when SetUp stopped early, hence the check of the view. The view lets go of the
    // manager and its children first, then the manager goes while the view it points to still
    // exists, and the pet data goes last.
    void TearDown() override
    {
        if (view) {
            view->setPetMgr(nullptr);
            view->removeAllChildrenWithCleanup(true);
        }
        manager.reset();
        view = nullptr;
        pets.reset();
        engine::setLogSink(previousLog);
        ExpressTest::TearDown();
    }
    // Counts the game's own storage; what the server holds is checked separately.
    int flour() { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(table->FindObjData(9, 1)); }
    // The picture message box shows the text (or, without one loaded, the controller logs it).
    bool pictureBox(const std::string& text) const
    {
        // With a box present its visible text must match exactly and the log is not consulted.
        // Without one, a single log line must hold both the box's name and the text.
        if (const CSNGImageMessageBox* box = controller->getImageMessageBox())
            return box->isVisible() && box->getInnerMsg() && box->getInnerMsg()->getString() == text;
        for (const std::string& line : log)
            if (line.find("VAZImageMessageBox") != std::string::npos && line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<CZQPetData> pets;
    engine::RefPtr<VAZPanZoomLayer> view;
    std::shared_ptr<CZQPetMgr> manager;
    // Not owned here; it is fetched from the manager and must not be used after TearDown resets
    // that.
    CZQPet* speedy = nullptr;
    engine::LogSink previousLog;
    std::vector<std::string> log;
};

TEST_F(ExpressCollectTest, ATouchOnTheBubbleCollectsTheRunIntoStorageAndThePetRests)
{
    const int before = flour();
    // The talk's opening is where the pet's bubble is collected.
    talk->setshow_SpeedyTalk(true);
    // openTalk() would not do here, because it waits for the state request, which this opening
    // must not send.
    ASSERT_TRUE(answerwait::answered(server, "quest_speedy/complete_quest_speedy", 1));
    EXPECT_TRUE(server.requestsFor("quest_speedy/get_quest_speedy").empty()) << "the bubble comes first";
    EXPECT_EQ(flour(), before + 3);
    EXPECT_FALSE(speedy->getEffErrand()->isVisible());
    EXPECT_EQ(speedy->getCurMotion(), 24) << "the pet rests";
    // The served use time lay 100000 seconds back, so a value equal to the clock shows that the
    // collection has set it.
    EXPECT_EQ(user->getUserData()->getSpeedyUseTime(), kNow) << "the rest counts from the collection";
    EXPECT_EQ(server.cafeState(1001)->stored(testserver::CafeItem{9, 1, 0}), 3);
}

// Two refusals: first the game's own storage check, which sends nothing, then the server's result.
// In both cases the goods and the bubble stay, so the player can collect later.
TEST_F(ExpressCollectTest, AFullStorageKeepsTheGoodsAndTheBubbleAndResultMinus100ShowsItsPicture)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // Places left in storage 2, the one the flour's table row names. Filling exactly these leaves
    // no place for the run's three pieces.
    const int room = storage->getStorageMaxCount(2) - storage->getStorageCount(2);
    ASSERT_GT(room, 0);
    storage->AddStorage_Obj(table->FindObjData(9, 1), room, false);
    talk->complete_quest_speedy();
    answerwait::settle();
    EXPECT_TRUE(server.requestsFor("quest_speedy/complete_quest_speedy").empty());
    EXPECT_TRUE(windowground::boxShowsText(controller, "Storage", "Materials full"));
    EXPECT_TRUE(speedy->getEffErrand()->isVisible());
    EXPECT_NE(speedy->getSpeedyObj(), nullptr);

    windowground::closeBox(controller);
    // Frees the same number of places, so the local check passes and the request reaches the
    // server.
    storage->SubStorage_Obj(table->FindObjData(9, 1), room);
    const int before = flour();
    server.setAnswer("quest_speedy/complete_quest_speedy",
                     "<RSLT Result=\"-100\" timestamp=\"{{timestamp}}\"><QuestSpeedyInfo /></RSLT>");
    talk->complete_quest_speedy();
    // This is request number one, since the attempt with the full storage sent none.
    ASSERT_TRUE(answerwait::answered(server, "quest_speedy/complete_quest_speedy", 1));
    EXPECT_TRUE(pictureBox("Cannot collect"));
    EXPECT_EQ(flour(), before);
    EXPECT_TRUE(speedy->getEffErrand()->isVisible()) << "the pet keeps its goods";
    EXPECT_NE(speedy->getSpeedyObj(), nullptr);
}

} // namespace
