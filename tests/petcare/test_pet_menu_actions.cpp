// The pet menu's actions against the local game server: feeding with and without food, errands
// answered and refused, the coupon ends of the walk and play cooldowns, play and walk, and the
// three countdowns that run while the menu is open.
#include "PetMenuFixture.h"

#include "guests/GuestWindowGround.h"

#include "data/CZQObjectTables.h"
#include "net/CZQTimer.h"

namespace petcaretest {
namespace {

// The sample cafe's pets on the server: 301 is ready for an errand, 305 hungry.
constexpr int kReadyPet = 301;
constexpr int kHungryPet = 305;

// The pet's PI element in the server's pet list as it stands now; empty when it is not listed.
std::string servedRecord(int index)
{
    // Asks the server directly, past the menu and the client's own pet objects, so a test can tell
    // what was really stored. A failed request gives an empty string, the same as a pet that is
    // not listed.
    CurlApi api;
    if (!api.easyCmdCurlByPost("pet", "get_pets", "1001", false))
        return {};
    const std::string list = api.getResponseXml();
    // The closing quote in the search keeps index 30 from matching 305. The result runs from PID
    // up to the end of the element, so attributes written before PID are not in it.
    const std::size_t at = list.find("PID=\"" + std::to_string(index) + "\"");
    return at == std::string::npos ? std::string() : list.substr(at, list.find("/>", at) - at);
}

TEST_F(PetMenuTest, FeedingWithoutFoodOffersOneUnitAndSendsNothing)
{
    // No food is stored in this test, so the tap leads to the offer of one unit of item 10 and the
    // menu closes without a request.
    CZQPet* pet = cat(kHungryPet, M::kHungry, {9, 12});
    open(pet);
    tap(M::kFeed);
    EXPECT_TRUE(called("shortage 10 x1 mode 2 for the pet"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(sent("pet/feed_pet"), 0u);
}

TEST_F(PetMenuTest, FeedingWithFoodStampsTheWaitAndTakesOneUnit)
{
    CZQPet* pet = cat(kHungryPet, M::kHungry, {9, 12});
    storeFood(2);
    open(pet);
    tap(M::kFeed);
    EXPECT_TRUE(menu->isVisible()) << "open until the answer";
    ASSERT_TRUE(answeredNext("pet/feed_pet"));
    // The request carries the pet's index and the 9,12 that cat() was given above.
    EXPECT_EQ(lastP("pet/feed_pet"), "1001,305,9,12,101");
    EXPECT_EQ(gates.back(), "CSNGPetMenuWnd:2159");
    PetInfo* info = pet->getPetInfo();
    EXPECT_EQ(info->getPetState(), M::kDigesting);
    EXPECT_EQ(info->getErrandTime(), testsupport::kServedClock);
    // One of the two stored units is gone once the server has accepted the feed.
    EXPECT_EQ(storedFood(), 1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(has(demands, 10));
    // Village kind 14, then 58 with cat_a's sub-species.
    EXPECT_TRUE(follows(village, {14, 58}));
    // The server's pet list shows it digesting.
    const std::string listed = servedRecord(kHungryPet);
    // The leading space ties the match to an attribute named exactly S, not to a longer name that
    // ends in S.
    EXPECT_NE(listed.find(" S=\"1\""), std::string::npos) << listed;
}

TEST_F(PetMenuTest, AFeedRefusedByTheServerChangesNothingAndCloses)
{
    // The server's 301 is not hungry: it refuses.
    CZQPet* pet = cat(kReadyPet, M::kHungry);
    // With food in store and a pet the client holds to be hungry, the request does go out, so the
    // refusal can come from the server alone.
    storeFood(2);
    open(pet);
    tap(M::kFeed);
    ASSERT_TRUE(answeredNext("pet/feed_pet"));
    EXPECT_EQ(pet->getPetInfo()->getPetState(), M::kHungry);
    // Zero means no wait was stamped: the client writes neither state nor time for a feed the
    // server turned down.
    EXPECT_EQ(pet->getPetInfo()->getErrandTime(), 0u);
    EXPECT_EQ(storedFood(), 2);
    EXPECT_FALSE(has(demands, 10));
    EXPECT_FALSE(has(village, 14));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PetMenuTest, AFailedFeedKeepsTheFoodAndTheStateAndTheNextFeedGoesThrough)
{
    CZQPet* pet = cat(kHungryPet, M::kHungry, {9, 12});
    storeFood(2);
    // Covers two kinds of failure: a connection closed without any answer, and an answer that
    // carries a failing result.
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault("pet/feed_pet", testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer("pet/feed_pet", pettest::rslt(c.result));
        // A failed feed closes the menu, so each round has to open it again before tapping.
        open(pet);
        tap(M::kFeed);
        ASSERT_TRUE(answeredNext("pet/feed_pet"));
        // Cleared inside the loop, since a fault or canned answer left in place would also hit the
        // next round and the good feed at the end.
        server.clearFaults();
        server.clearAnswers();
        EXPECT_EQ(pet->getPetInfo()->getPetState(), M::kHungry);
        EXPECT_EQ(pet->getPetInfo()->getErrandTime(), 0u);
        EXPECT_EQ(storedFood(), 2);
        EXPECT_FALSE(has(demands, 10));
        EXPECT_FALSE(menu->isVisible());
    }
    // The gate is free again: the next feed is sent and answered.
    open(pet);
    tap(M::kFeed);
    ASSERT_TRUE(answeredNext("pet/feed_pet"));
    EXPECT_EQ(pet->getPetInfo()->getPetState(), M::kDigesting);
    EXPECT_EQ(storedFood(), 1);
}

TEST_F(PetMenuTest, AnErrandAnsweredOneSendsThePetOffAndCountsIt)
{
    CZQPet* pet = cat(kReadyPet, M::kReady);
    open(pet);
    tap(M::kErrand);
    EXPECT_EQ(menu->getSelectPet(), nullptr) << "the menu works on no pet until the answer";
    // While the request is under way the pet is held apart from the selected one, and the answer
    // is applied to this errand pet.
    EXPECT_EQ(menu->getErrandPet(), pet);
    ASSERT_TRUE(answeredNext("pet/go_errand_pet"));
    EXPECT_EQ(lastP("pet/go_errand_pet"), "1001,301");
    EXPECT_EQ(pet->getPetInfo()->getPetState(), M::kOnErrand);
    // The sell lock also makes the pet refuse the tap that opens this menu, so a pet out on an
    // errand cannot be picked from the map.
    EXPECT_TRUE(pet->getSellLock());
    // It runs out: state 6, which hands on to the walk out (7) once it starts.
    EXPECT_TRUE(stateOf(pet) == 6 || stateOf(pet) == 7) << stateOf(pet);
    EXPECT_TRUE(has(demands, 9));
    EXPECT_TRUE(follows(village, {16, 60}));
    EXPECT_TRUE(called("points 2:10"));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PetMenuTest, AnErrandRefusedSendsThePetToStandby)
{
    // Pet 301 is ready on the server, which would accept the errand, so the refusal has to be set
    // as a canned answer.
    server.setAnswer("pet/go_errand_pet", pettest::rslt("-1"));
    CZQPet* pet = cat(kReadyPet, M::kReady);
    open(pet);
    tap(M::kErrand);
    ASSERT_TRUE(answeredNext("pet/go_errand_pet"));
    EXPECT_EQ(pet->getPetInfo()->getPetState(), M::kReady);
    EXPECT_FALSE(pet->getSellLock());
    // The errand pet is let go on a refusal too, so a later answer cannot be applied to it.
    EXPECT_EQ(menu->getErrandPet(), nullptr);
    EXPECT_FALSE(has(demands, 9));
    EXPECT_FALSE(has(village, 16));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PetMenuTest, AnErrandAnswerForAPetThatLeftTouchesNothing)
{
    CZQPet* pet = cat(kReadyPet, M::kReady);
    open(pet);
    tap(M::kErrand);
    // This reference keeps the pet alive after the manager drops it, so the checks below read a
    // valid object.
    engine::RefPtr<CZQPet> held(pet);
    // The pet is removed between request and answer. Even a successful answer must then leave its
    // state and its sell lock as they were.
    petMgr->removePet(kReadyPet);
    ASSERT_TRUE(answeredNext("pet/go_errand_pet"));
    EXPECT_EQ(held->getPetInfo()->getPetState(), M::kReady);
    EXPECT_FALSE(held->getSellLock());
}

TEST_F(PetMenuTest, AnErrandRefusedAtTheGateKeepsThePetInTheOpenMenu)
{
    // With the gate shut the menu must not hand the pet over: it remains the selected pet and the
    // menu remains usable.
    gateOpen = false;
    CZQPet* pet = cat(kReadyPet, M::kReady);
    open(pet);
    tap(M::kErrand);
    // Two frames give a request, had one been started, the chance to go out before the count is
    // read.
    frames(2);
    EXPECT_EQ(sent("pet/go_errand_pet"), 0u);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getSelectPet(), pet);
}

struct CooldownCase {
    int kind;
    const char* stamped;
};

TEST_F(PetMenuTest, CouponsEndTheWalkOrThePlayCooldown)
{
    // The walk cooldown is 600 seconds and the play cooldown 300, in that order.
    petMgr->setfnPetPlayTime({600, 300});
    record()->setTimeCoupon(1000);
    // Stands in for the charge question and answers yes at once by calling the callback on its
    // target, so the tap leads straight to the request.
    shopApi().VAZCharge.fnChargeShow.link(
        [](bool, int, int, engine::Ref* target, engine::SEL_CallFuncND yes, engine::SEL_CallFuncND) {
            (static_cast<engine::Node*>(target)->*yes)(nullptr, nullptr);
        });
    CZQPet* pet = cat(kReadyPet, M::kReady);
    PetInfo* info = pet->getPetInfo();
    const int32_t now = static_cast<int32_t>(testsupport::kServedClock);
    // Both were taken 10 seconds ago, which leaves 590 seconds of the walk cooldown and 290 of the
    // play cooldown.
    info->setWT(now - 10);
    info->setPT(now - 10);
    open(pet);
    ASSERT_EQ(frameOf(M::kWalk), 1) << "cooling down";
    tap(M::kWalkNow);
    ASSERT_TRUE(answeredNext("pet/play_pet_with_ribbon"));
    EXPECT_EQ(lastP("pet/play_pet_with_ribbon"), "1001,301,0");
    // The cooldown is ended by moving the stamp back to one second past its length: 601 seconds
    // ago for the walk. The play stamp must not move with it; its own coupon later sets it 301
    // seconds back.
    EXPECT_EQ(info->getWT(), now - 600 - 1);
    EXPECT_EQ(info->getPT(), now - 10);
    tap(M::kPlayNow);
    ASSERT_TRUE(answeredNext("pet/play_pet_with_ribbon"));
    EXPECT_EQ(lastP("pet/play_pet_with_ribbon"), "1001,301,1");
    EXPECT_EQ(info->getPT(), now - 300 - 1);
    // The icons are read after one more frame, which lets the open menu's countdown take up the
    // new stamps.
    frames(1);
    EXPECT_EQ(frameOf(M::kWalk), 0);
    EXPECT_EQ(frameOf(M::kPlay), 0);
}

TEST_F(PetMenuTest, PlayDrawsACareGameAndWalkNeedsTenHp)
{
    CZQPet* pet = cat(kReadyPet, M::kReady);
    open(pet);
    tap(M::kPlay);
    // Fatal on purpose: the next lines read calls[0], which does not exist when nothing was
    // recorded.
    ASSERT_EQ(calls.size(), 1u);
    // The game is drawn at random, so the test takes the last digit of the recorded call and
    // accepts 1 to 4 instead of one fixed game.
    const int kind = calls[0].back() - '0';
    EXPECT_TRUE(calls[0].rfind("game ", 0) == 0 && kind >= 1 && kind <= 4) << calls[0];
    EXPECT_FALSE(menu->isVisible());

    const struct {
        int hp;
        // The two rows sit on either side of the limit: with 9 HP the walk tap brings the recovery
        // offer, with 10 it starts game 0.
        const char* effect;
    } walks[] = {{9, "recovery 9/35"}, {10, "game 0"}};
    for (const auto& w : walks) {
        SCOPED_TRACE(w.hp);
        calls.clear();
        pet->getPetInfo()->setHP_Current(w.hp);
        open(pet);
        tap(M::kWalk);
        EXPECT_TRUE(called(w.effect));
        EXPECT_FALSE(menu->isVisible());
    }
}

// The gauge is the elapsed share of the charge time: fed 30 seconds ago out of 120 gives 25
// percent, with 90 seconds left, shown as 1 minute 30. A charge time of 0 counts as finished, with
// a full gauge and nothing left to price.
struct WaitCase {
    const char* what;
    int chargeTime;
    int fedAgo;
    float gauge;
    const char* text;
    int remaining;   // the seconds priced
    uint8_t stateAfter;
};

TEST_F(PetMenuTest, TheErrandWaitShowsItsGaugeTextAndPrice)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    ASSERT_NE(tables, nullptr);
    const WaitCase cases[] = {
        {"a quarter of 120 s", 120, 30, 25, "M5:1/30", 90, M::kDigesting},
        {"over", 120, 120, 100, "S6:0", 0, M::kReady},
        {"a kind without a wait", 0, 0, 100, "S6:0", 0, M::kReady},
    };
    CZQPet* pet = cat(kReadyPet, M::kDigesting);
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        menu->setShow_PetMenu(false, nullptr, false);
        frames(1);
        pet->getPetData()->setChargeTime(c.chargeTime);
        // Set back in each round, because opening the menu on a finished wait turns the pet ready.
        pet->getPetInfo()->setPetState(M::kDigesting);
        pet->getPetInfo()->setErrandTime(testsupport::kServedClock - static_cast<uint32_t>(c.fedAgo));
        open(pet);
        EXPECT_FLOAT_EQ(percentOf(M::kGauge), c.gauge);
        EXPECT_EQ(labelOf(M::kTime), c.text);
        // The expected price comes from the same table, so what is tested is the number of seconds
        // priced, not the tariff.
        EXPECT_EQ(labelOf(M::kErrandPrice), std::to_string(tables->getNeedRibbonAtOrderTime(c.remaining)));
        EXPECT_EQ(pet->getPetInfo()->getPetState(), c.stateAfter);
    }
}

TEST_F(PetMenuTest, AWalkNeverTakenIsReadyAtOnce)
{
    petMgr->setfnPetPlayTime({600, 300});
    CZQPet* pet = cat(kReadyPet, M::kReady);
    ASSERT_EQ(pet->getPetInfo()->getWT(), 0);
    open(pet);
    EXPECT_EQ(frameOf(M::kWalk), 0);
    EXPECT_FALSE(shown(M::kWalkNow));
    // A stamp of 0 stands for a walk never taken. Opening the menu replaces it with one 601
    // seconds old, just past the 600-second cooldown, the same value a coupon leaves.
    EXPECT_EQ(pet->getPetInfo()->getWT(), static_cast<int32_t>(testsupport::kServedClock) - 600 - 1);
}

struct TimeTextCase {
    int64_t seconds;
    const char* language;
    const char* text;
};

TEST_F(PetMenuTest, RemainingTimeTexts)
{
    // The two largest units are shown and the rest is dropped: 3725 seconds is 1 hour, 2 minutes
    // and 5 seconds, shown as 1/2. Language_fa swaps the two numbers to 2/1. 90061 seconds is 1
    // day and 1 hour, and a negative time reads as 0 seconds.
    const TimeTextCase cases[] = {
        {3725, "Language_en", "H4:1/2"}, {3725, "Language_fa", "H4:2/1"}, {90061, "Language_en", "D3:1/1"},
        {61, "Language_en", "M5:1/1"},   {59, "Language_fa", "S6:59"},   {-5, "Language_en", "S6:0"},
    };
    for (const TimeTextCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::SettingsStore::instance().setString("InGameLanguage", c.language);
        // Dropped after the setting is written, so the next text is looked up in the row's
        // language and not in one loaded before.
        CZQLocalizaion::DeleteShareLocalizaion();
        EXPECT_EQ(M::remainingText(c.seconds), c.text);
    }
}

TEST_F(PetMenuTest, OnAFriendsMapThePlayTickClosesTheMenu)
{
    // Captured by reference, so the menu can open at home and the answer can change while it is
    // open; one frame must then be enough to close it.
    bool visiting = false;
    appApi().CZQGameLayer.getisFriendMap.link([&visiting] { return visiting; });
    CZQPet* pet = cat(kReadyPet, M::kReady);
    open(pet);
    ASSERT_TRUE(menu->isVisible());
    visiting = true;
    frames(1);
    EXPECT_FALSE(menu->isVisible());
}

} // namespace
} // namespace petcaretest
