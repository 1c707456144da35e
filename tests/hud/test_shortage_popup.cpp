// The shortage popup and the timer gauge over the guest order ground, against the local game
// server: what a recipe or an order lacks against a storage seed and its ribbon price, the row of
// slots, what OK sends (or keeps back) for ribbons; the gauge's time text and finish-now; which
// touches in a friend's cafe the favour entry hands on.
#include "hud/ShortageFixture.h"

#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "net/CZQTimer.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideLayers.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/ZQBuffData.h"

namespace {

using namespace shortagetest;
using ordertest::kCafe;

// A recipe's price is the sum over its ingredients of the units missing times that ingredient's
// ribbon price. With 2 flour and no sugar held, the cake lacks 5 - 2 = 3 flour at 3 and 1 sugar at
// 7, so 9 + 7 = 16.
TEST_F(ShortagePopupTest, ARecipeIsPricedByEachMissingIngredient)
{
    struct Case {
        const char* what;
        int recipe;
        int flour, sugar;  // held
        bool opens;
        int price;
        // The three lists run in parallel: entry i of missing, held and need describes the same
        // ingredient. An ingredient held in full has no entry, so with 5 of 5 flour held the sugar
        // moves up to entry 0.
        std::vector<int> missing;
        std::vector<int> held;
        std::vector<int> need;
    };
    const Case cases[] = {
        {.what = "both short: 3 x 3 + 7 x 1", .recipe = kCakeRecipe, .flour = 2, .sugar = 0, .opens = true,
         .price = 16, .missing = {kFlour, kSugar}, .held = {2, 0}, .need = {5, 1}},
        {.what = "only sugar short", .recipe = kCakeRecipe, .flour = 5, .sugar = 0, .opens = true, .price = 7,
         .missing = {kSugar}, .held = {0}, .need = {1}},
        {.what = "all held", .recipe = kCakeRecipe, .flour = 6, .sugar = 1, .opens = false, .price = 0,
         .missing = {}, .held = {}, .need = {}},
        {.what = "an ingredient the table lacks is skipped", .recipe = kBroken, .flour = 0, .sugar = 0,
         .opens = true, .price = 3, .missing = {kFlour}, .held = {0}, .need = {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // store adds to what is already held, so the storage is emptied for each row. Without this
        // the last row would start with 2 + 5 + 6 = 13 flour, and its one needed flour would not
        // be missing.
        CSNGStorageMgr::deleteDelivery();
        store(kFlour, c.flour);
        store(kSugar, c.sugar);
        EXPECT_EQ(popup()->CheckLake(machine.get(), goods(c.recipe)), c.opens);
        EXPECT_EQ(popup()->isVisible(), c.opens);
        // Price and lists belong to the latest check even when the popup stays closed: the row
        // with all held follows one priced at 7 and must read 0 with empty lists.
        EXPECT_EQ(popup()->getPrice(), c.price);
        std::vector<int> missing;
        for (ObjData* item : popup()->getMissing())
            missing.push_back(item->getIndex());
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(popup()->getHeld(), c.held);
        EXPECT_EQ(popup()->getNeed(), c.need);
        if (c.opens) {
            EXPECT_EQ(windowground::labelOf(popup(), P::kPrice), std::to_string(c.price));
            EXPECT_EQ(shownSlots().size(), c.missing.size());
        }
        // Closing between rows makes the next row start hidden, so its visibility comes from its
        // own check alone.
        press(P::kClose);
    }
}

// The row's shift depends on how many slots are shown: here 2 of 5 flour and 0 of 1 sugar give two
// slots.
TEST_F(ShortagePopupTest, TheRowIsCentredOnTheSlotsShown)
{
    store(kFlour, 2);
    ASSERT_TRUE(popup()->CheckLake(machine.get(), goods(kCakeRecipe)));
    const float d = slotStep();
    // A step of 0 would make the offset below 0 as well, and the comparison would then hold
    // without proving anything.
    ASSERT_GT(d, 0);
    // Two slots: 1.5 slot steps, truncated.
    EXPECT_EQ(popup()->getRowOffset(), static_cast<float>(static_cast<int>(1.5f * d)));
    CZQBaseSpriteWnd* rowWnd = popup()->WndAtIndex(P::kRow);
    ASSERT_NE(rowWnd, nullptr);
    // The expected place is counted from the layout's own PosX: plus the offset, less a fixed 20.
    EXPECT_FLOAT_EQ(rowWnd->getPositionX(), rowWnd->getWindInfo()->PosX + popup()->getRowOffset() - 20);
    const auto slots = popup()->getSlots();
    // All five slots exist however few are shown. The first two carry flour and sugar, and each
    // has its own pair of label indexes for held and needed: 43 and 44 in the first, 45 and 46 in
    // the second.
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(windowground::labelOf(slots[0], 43), "2");
    EXPECT_EQ(windowground::labelOf(slots[0], 44), "5");
    EXPECT_EQ(windowground::labelOf(slots[1], 45), "0");
    EXPECT_EQ(windowground::labelOf(slots[1], 46), "1");
}

// Ordinary goods draw on the storage first and the special good gets the rest, so the same tea is
// not counted twice. Compared with the full 4 held, the special 3 would wrongly look covered.
TEST_F(ShortagePopupTest, ASpecialGoodAlsoAskedAsAGoodCountsWhatTheGoodsLeave)
{
    store(kTea, 4);
    ODER_INFO order;
    order.guestIndex = ordertest::kGuest;
    order.items[0] = kTea;
    order.count = 2;
    order.specialItem = kTea;
    order.specialCount = 3;
    order.petOrderPass = 0;
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(order, 1));
    // The good is held (4 of 2); the special good counts 4 - 2 = 2 of 3.
    ASSERT_EQ(popup()->getMissing().size(), 1u);
    EXPECT_EQ(popup()->getHeld(), std::vector<int>{2});
    EXPECT_EQ(popup()->getNeed(), std::vector<int>{3});
    // One tea is missing at 2 ribbons each.
    EXPECT_EQ(popup()->getPrice(), 2);
    // For a guest order the id is the guest's, while for a product it is the product's index.
    EXPECT_EQ(popup()->getId(), ordertest::kGuest);
    // Not truncated: one slot sits two slot steps in.
    EXPECT_FLOAT_EQ(popup()->getRowOffset(), 2 * slotStep());

    // A special count the goods leave nothing of is not below 0.
    CSNGStorageMgr::deleteDelivery();
    // With 1 tea the good lacks 1 of 2. The special good would be left 1 - 2 = -1, which would
    // price 4 units; held at 0 it lacks 3, so the price is 2 + 6 = 8.
    store(kTea, 1);
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(order, 1));
    EXPECT_EQ(popup()->getHeld(), (std::vector<int>{1, 0}));
    EXPECT_EQ(popup()->getPrice(), 2 * 1 + 2 * 3);

    // Guest 0 stands for no guest, so the check fails although the storage is still short.
    order.guestIndex = 0;
    EXPECT_FALSE(popup()->CheckLake_GuestOrder(order, 1));
}

// Two teas at 2 ribbons cost 4. With 3 in hand OK must ask for the difference of 1, not for the
// whole price, and leave the popup open so the player can press OK again after charging.
TEST_F(ShortagePopupTest, OkWithTooFewRibbonsOpensTheChargePromptAndStaysOpen)
{
    holdTeaOrder(ordertest::kGuest, 2);
    ODER_INFO order = slot(1);
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(order, 1));
    ASSERT_EQ(popup()->getPrice(), 4);
    setCash(3);
    press(P::kOk);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{{2, 1}})) << "the ribbon prompt for the one missing";
    // Settling lets a request already on its way arrive first; counted straight after the press, 0
    // would not prove that nothing was sent.
    settle();
    EXPECT_EQ(sent("order/complete_cafe_order_with_ribbon"), 0u);
}

// This is the boundary of the charge prompt: ribbons equal to the price are enough, and one fewer
// opens the prompt.
TEST_F(ShortagePopupTest, OkWithExactlyThePriceCompletesTheOrderOnTheServer)
{
    holdTeaOrder(ordertest::kGuest, 2);
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(slot(1), 1));
    setCash(4);
    press(P::kOk);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(answered("order/complete_cafe_order_with_ribbon", 1));
    EXPECT_EQ(lastP("order/complete_cafe_order_with_ribbon"), "1001,1," + std::to_string(ordertest::kGuest) + ",0");
    // The order step is recorded as switched on once and then off once, in that order. An
    // unfinished completion would leave a lone true.
    EXPECT_EQ(orderStep, (std::vector<bool>{true, false}));
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state);
    // Slot 1 of the client is entry 0 in the server's list.
    EXPECT_EQ(state->guestOrders[0].guest, 0) << "the slot is empty";
    EXPECT_TRUE(charges.empty());
}

// A refused or dropped ribbon completion leaves the slot on the server, the order step off and the
// bill hidden; the next completion of the same order goes through.
TEST_F(ShortagePopupTest, AFailedRibbonCompletionChangesNothingAndTheNextOneWorks)
{
    const std::string key = "order/complete_cafe_order_with_ribbon";
    holdTeaOrder(ordertest::kGuest, 2);
    setCash(4);
    // answered waits for a running total for its request, not for a count per row, so this goes on
    // through the loop and into the retry after it.
    std::size_t asked = 0;
    // The failures come in two forms: a connection closed without an answer, and an answer whose
    // result is a refusal. Both must end in the same state.
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(key, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        // The recorded steps pile up over the whole test, so they are cleared for each row to
        // compare with one on and off pair.
        orderStep.clear();
        ASSERT_TRUE(popup()->CheckLake_GuestOrder(slot(1), 1));
        press(P::kOk);
        ASSERT_TRUE(answered(key, ++asked));
        // The fault must be gone before the next row, or it would also hit a row that queues a
        // refusal.
        server.clearFaults();
        EXPECT_EQ(orderStep, (std::vector<bool>{true, false}));
        const auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->guestOrders[0].guest, ordertest::kGuest) << "the order is still there";
        // The bill window may not have been made at all, and a missing one counts as hidden too.
        const VAZReceiptWnd* bill = VAZReceiptWnd::shared();
        EXPECT_TRUE(!bill || !bill->isVisible()) << "the bill is put away";
    }
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(slot(1), 1));
    press(P::kOk);
    ASSERT_TRUE(answered(key, ++asked));
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->guestOrders[0].guest, 0) << "the slot is empty";
}

// The order can vanish between the opening of the popup and OK, so OK has to look the guest up
// again instead of using the order it was opened with. The 100 ribbons cover the price of 4, which
// rules out the charge prompt as the reason nothing is sent.
TEST_F(ShortagePopupTest, AGuestWhoseOrderIsGoneByOkGetsNothingSent)
{
    holdTeaOrder(ordertest::kGuest, 2);
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(slot(1), 1));
    holdOrders({});
    setCash(100);
    press(P::kOk);
    // The popup stays open here, unlike the one for a machine that has gone.
    EXPECT_TRUE(popup()->isVisible());
    settle();
    EXPECT_EQ(sent("order/complete_cafe_order_with_ribbon"), 0u);
}

// With an empty storage the cake costs 5 x 3 + 7 = 22 ribbons, well within the 100 held. OK finds
// the machine by its id, 500, at the moment of the press and not when the popup opens.
TEST_F(ShortagePopupTest, OkOrdersTheRecipeOnTheMachineFoundAgain)
{
    setCash(100);
    ASSERT_TRUE(popup()->CheckLake(machine.get(), goods(kCakeRecipe)));
    press(P::kOk);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(answered("system_objs/create_sys_objs_order_with_ribbon", 1));
    // A result of 0 from rfind with start 0 means the text begins with this prefix. The rest of
    // the parameters is left open.
    EXPECT_EQ(lastP("system_objs/create_sys_objs_order_with_ribbon").rfind("1001,500,", 0), 0u)
        << lastP("system_objs/create_sys_objs_order_with_ribbon");

    // A machine stored or sold while the popup was open gets nothing.
    ASSERT_TRUE(popup()->CheckLake(machine.get(), goods(kCakeRecipe)));
    // The fixture still holds the machine object after this, so only a fresh search of the layer
    // can tell that it has left the map.
    ASSERT_TRUE(layer0->removeObject(500));
    press(P::kOk);
    EXPECT_FALSE(popup()->isVisible());
    settle();
    // The count is for the whole test: the 1 is the order from before the machine was removed.
    EXPECT_EQ(sent("system_objs/create_sys_objs_order_with_ribbon"), 1u);
}

// A check that finds nothing missing leaves the price at 0 and the popup closed, so the test shows
// the window by hand to reach OK. With price 0 and no ribbons the press must neither prompt nor
// order.
TEST_F(ShortagePopupTest, OkWithoutAPriceOnlyCloses)
{
    store(kFlour, 6);
    store(kSugar, 1);
    EXPECT_FALSE(popup()->CheckLake(machine.get(), goods(kCakeRecipe)));
    popup()->setVisible(true);
    setCash(0);
    press(P::kOk);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(charges.empty());
}

// Other parts of the game reach the popup through the linked api entries. These calls must end in
// the same shared popup that the other tests call directly.
TEST_F(ShortagePopupTest, TheLinksReachThePopup)
{
    EXPECT_TRUE(uiApi().CZQWndControler.check_Lake(machine.get(), goods(kCakeRecipe)));
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getMode(), P::kModeMachine);
    // Another mode than a random friend's is left open by a friend's leave.
    hudApi().CSNGPopUp_Lake.fnRandomFriendCheck(77);
    EXPECT_TRUE(popup()->isVisible());
}


// building takes the length of the build and the seconds already gone. Exactly 86400 s left is on
// the day side of the text choice, so it reads as 1 day and not as 24 hours.
TEST_F(TimerGaugeTest, ABuildOfADayLeftShowsOneDayAndNoHours)
{
    building(86400, 0);
    gauge()->ShowBuildGage(machine.get(), "", true);
    ASSERT_TRUE(gauge()->isVisible());
    // The sample texts: 3 is "%d d %d h", 4 is "%d h %d min".
    EXPECT_EQ(windowground::labelOf(gauge(), CSNGBuildGageWnd::kTime), "1 d 0 h");
    EXPECT_EQ(gauge()->getProgressPercent(), 0.0f);

    // Half done: 12 h left.
    building(86400, 43200);
    // The tick is given a step of 0 and still moves the gauge, because the time left comes from
    // the clock and not from adding up steps. 43200 of 86400 s is 50 percent.
    gauge()->tick(0);
    EXPECT_EQ(windowground::labelOf(gauge(), CSNGBuildGageWnd::kTime), "12 h 0 min");
    EXPECT_FLOAT_EQ(gauge()->getProgressPercent(), 50.0f);

    // One second past the end: the gauge hides in that tick.
    building(86400, 86401);
    gauge()->tick(0);
    EXPECT_FALSE(gauge()->isVisible());
}

// A length of 0 offers no share to show, so the build counts as finished and the gauge does not
// stay open.
TEST_F(TimerGaugeTest, ABuildWithoutADurationIsOverAtOnce)
{
    building(0, 0);
    gauge()->ShowBuildGage(machine.get(), "", true);
    EXPECT_FALSE(gauge()->isVisible());
}

// Finishing early is paid in time coupons, prompt kind 7, while the shortage popup asks for
// ribbons with kind 2. The request goes out only after the prompt is accepted and the coupons
// cover the gauge's price.
TEST_F(TimerGaugeTest, FinishNowAcceptedWithTheCouponsCompletesTheBuild)
{
    building(3600, 60);
    accept = true;
    coupons = 1000;
    gauge()->ShowBuildGage(machine.get(), "", true);
    gauge()->EventPro(windowground::ended(CSNGBuildGageWnd::kFinish, 1));
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].first, 7) << "the prompt that spends time coupons";
    // The prompt must name the same price the gauge shows.
    EXPECT_EQ(charges[0].second, gauge()->getPrice());
    ASSERT_TRUE(answered("incafe_objs/complete_system_obj_with_ribbon", 1));
    EXPECT_EQ(lastP("incafe_objs/complete_system_obj_with_ribbon"), "1001,500");
    EXPECT_FALSE(gauge()->isVisible());
}

// Accepting with too few coupons is a different end from declining: nothing is sent, and the gauge
// is locked so that later calls to show or hide it have no effect.
TEST_F(TimerGaugeTest, TooFewCouponsOnAcceptLockTheGaugeAndSendNothing)
{
    building(3600, 60);
    accept = true;
    coupons = 0;
    gauge()->ShowBuildGage(machine.get(), "", true);
    // With a price of 0 even 0 coupons would be enough, and the test would no longer reach the
    // lock.
    ASSERT_GT(gauge()->getPrice(), 0) << "the sample ribbon table prices the last hour";
    gauge()->EventPro(windowground::ended(CSNGBuildGageWnd::kFinish, 1));
    EXPECT_TRUE(gauge()->getUILock());
    settle();
    EXPECT_EQ(sent("incafe_objs/complete_system_obj_with_ribbon"), 0u);
    // Locked: a show for the build does nothing, nor does a hide.
    gauge()->ShowBuildGage(nullptr, "", false);
    EXPECT_TRUE(gauge()->isVisible());
}

// Favours go through two links. fnFavorCheck answers with the test's state, and fnDo_favor_sys_obj
// records each favour handed on with its kind and target, so an empty record means the window
// refused.
class FavourGateTest : public ShortagePopupTest {
protected:
    void SetUp() override
    {
        ShortagePopupTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(VAZFavorWnd::shared(), nullptr);
        // visit stores the visited friend in this manager, so it has to exist before the first
        // visit.
        user->setFriendMgr(new CSNGFriendMgr());
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([this](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return state; });
        socialApi().CZQFavorInfoAdmin.fnDo_favor_sys_obj.link(
            [this](int kind, engine::Node* target, ObjData*, bool) { done.push_back({kind, target}); });
    }
    // Puts the player in another cafe with a number of favours already done there. It also
    // switches friendMap on, so a test that wants the own cafe must switch it off after this call.
    void visit(int cafe, int favours)
    {
        engine::RefPtr<CSNGFriend> visited(new CSNGFriend());
        // The reference that came with new is given up here, which leaves the RefPtr as this
        // function's only hold on the object.
        visited->release();
        auto* info = new FriendInfo();
        info->setCafeId(cafe);
        info->setFVC(favours);
        visited->setFriendInfo(info);
        user->getFriendMgr()->setVisitFriend(visited.get());
        friendMap = true;
    }
    // The link reads this at the time of the call, so a test can change the answer without linking
    // again.
    int state = 1;
    std::vector<std::pair<int, engine::Node*>> done;
};

// Three things decide: the map must be a friend's, fewer than 5 favours may have been done there,
// and the favour state must fit. State 1 is accepted, while state 0 passes in cafe 1 but not in
// cafe 2002.
TEST_F(FavourGateTest, AMachineTakesAFavourOnlyInAFriendsCafeThatHasFavoursLeft)
{
    struct Case {
        const char* what;
        bool friendCafe;
        int cafe, favours, state;
        bool taken;
    };
    // The rows with 4 and 5 favours stand on both sides of the limit, and the two rows with state
    // 0 differ only in the cafe.
    const Case cases[] = {
        {.what = "a friend with 4 favours, state 1", .friendCafe = true, .cafe = 2002, .favours = 4, .state = 1, .taken = true},
        {.what = "the own cafe", .friendCafe = false, .cafe = 2002, .favours = 0, .state = 1, .taken = false},
        {.what = "a friend with 5 favours", .friendCafe = true, .cafe = 2002, .favours = 5, .state = 1, .taken = false},
        {.what = "state 0 in another friend's cafe", .friendCafe = true, .cafe = 2002, .favours = 0, .state = 0, .taken = false},
        {.what = "state 0 in cafe 1", .friendCafe = true, .cafe = 1, .favours = 0, .state = 0, .taken = true},
        {.what = "state 2 in cafe 1", .friendCafe = true, .cafe = 1, .favours = 0, .state = 2, .taken = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        done.clear();
        visit(c.cafe, c.favours);
        // This has to follow visit, which sets the flag to true; the other way round the own cafe
        // row would run as a friend's cafe.
        friendMap = c.friendCafe;
        state = c.state;
        hudApi().VAZFavorWnd.fnShow_Favor_IncafeObj(true, machine.get());
        if (c.taken) {
            ASSERT_EQ(done.size(), 1u);
            EXPECT_EQ(done[0].first, 0);
            EXPECT_EQ(done[0].second, machine.get());
        } else {
            EXPECT_TRUE(done.empty());
        }
        // Either way the window is closed again and holds no target.
        EXPECT_FALSE(VAZFavorWnd::shared()->isVisible());
        // A target left behind could be taken for the next favour, so a refused call must clear it
        // just as an accepted one does.
        EXPECT_EQ(VAZFavorWnd::shared()->getInnerObj(), nullptr);
        EXPECT_EQ(VAZFavorWnd::shared()->geteFavorType(), FAVOR_NONE);
    }
}

// The visit has 0 favours done and the state is still 1, which a machine would pass. The refusal
// can therefore only come from the stand's missing VIP.
TEST_F(FavourGateTest, AStandWithoutAVipTakesNoFavour)
{
    visit(2002, 0);
    // The stand shows no VIP picture: its number is 0.
    hudApi().VAZFavorWnd.fnShow_Favor_Npc(true, machine.get());
    EXPECT_TRUE(done.empty());
}

TEST_F(TimerGaugeTest, APetToyPastItsEndIsOverNotFarAway)
{
    engine::RefPtr<CSNGCatInnerObj> toy(new CSNGCatInnerObj());
    toy->release();
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    info->release();
    info->setObjsId(501);
    info->setObjType(2);
    info->setObjSubType(1);
    toy->CreateInnerObj(info.get());
    ASSERT_NE(toy->getObjData(), nullptr);
    // 200 s of play left: a third done.
    info->setGoAttrTime(static_cast<int32_t>(ordertest::kNow + 200));
    gauge()->ShowPetToyGage(toy.get(), true);
    ASSERT_TRUE(gauge()->isVisible());
    // The percentage is the share already played: 200 s left are a third of 600 s, so 400 / 600 =
    // 66.67.
    EXPECT_NEAR(gauge()->getProgressPercent(), 66.67f, 0.01f);
    // Ended a second ago: over, whatever the sign of the subtraction.
    info->setGoAttrTime(static_cast<int32_t>(ordertest::kNow - 1));
    // End minus now is -1 here. Taken as an unsigned 32 bit number that would be 4294967295 s,
    // about 136 years of play left, and the gauge would stay open.
    gauge()->tick(0);
    EXPECT_FALSE(gauge()->isVisible());
}

// The links fix what the popup reads from outside: the player's level comes from a field that
// tests may change, facility 62 alone cuts build times, by 10 percent, and the greatest durability
// is 100.
class DetailPopupTest : public ShortagePopupTest {
protected:
    using D = CSNGPopUp_Detail;
    void SetUp() override
    {
        ShortagePopupTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(detail(), nullptr) << "no window table row for the detail popup";
        playerApi().UserData.getLevel.link([this] { return level; });
        outsideApi().ZQUpgradeObjectData.fnObjUpgradeTimeReduction.link([](int facility) { return facility == 62 ? 10 : 0; });
        outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax.link([](int) { return 100; });
    }
    D* detail() const { return D::shared(); }
    // A missing label gives a text that names its index, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string labelText(int index) const
    {
        CZQLabelTTFWnd* l = detail()->label(index);
        return l ? l->getString() : "<no label " + std::to_string(index) + ">";
    }
    // A window that does not exist counts as not shown, so a false result here does not prove that
    // the layout has such a window.
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = detail()->WndAtIndex(index);
        return w && w->isVisible();
    }
    // Expected times go through the controller's own formatter, so the tests check the seconds and
    // do not depend on the wording of the texts.
    static std::string timeText(int seconds) { return CZQWndControler::sharedUIController()->getTimeText(seconds); }
    int level = 20;
};

// The popup goes 110 points to the side of the finger that has more room and is anchored on its
// edge nearest the finger. The height of the touch is kept, and only the vertical anchor changes
// in the upper half.
TEST_F(DetailPopupTest, ATouchOnTheRightHalfPlacesThePopupToItsLeft)
{
    struct Case {
        engine::Point touch;
        float x, anchorX, anchorY;
    };
    const engine::Size screen{800, 480};
    // The exact middle belongs to the left and lower halves: x 400 gives 400 + 110 = 510, while
    // 401 gives 401 - 110 = 291, and y 240 still has anchor 0.
    const Case cases[] = {
        {{600, 100}, 490, 1, 0},
        {{200, 100}, 310, 0, 0},
        {{400, 300}, 510, 0, 1},
        {{401, 240}, 291, 1, 0},
    };
    for (const Case& c : cases) {
        engine::Point position, anchor;
        D::placement(c.touch, screen, position, anchor);
        EXPECT_FLOAT_EQ(position.x, c.x) << c.touch.x;
        EXPECT_FLOAT_EQ(position.y, c.touch.y) << c.touch.x;
        EXPECT_FLOAT_EQ(anchor.x, c.anchorX) << c.touch.x;
        EXPECT_FLOAT_EQ(anchor.y, c.anchorY) << c.touch.x;
    }
}

// The normal time is the build time less the cut, and the worn time is twice that: 600 - 60 = 540
// and 1080. Up to level 12, or with no durability left, the worn time takes the place of the
// normal one.
TEST_F(DetailPopupTest, AFacilityProductTakesTheUpgradeCutAndTheWear)
{
    struct Case {
        const char* what;
        int build, cut, level, left, need;
        int normal, worn;
    };
    // With durability 2 for an order that needs 4, half runs at normal speed and half at double
    // time: (540 + 1080) / 2 = 810. In the last row it is the cut that loses its fraction: 10
    // percent of 605 is 60.5, taken as 60, so 545 remains and not 544.
    const Case cases[] = {
        {"level 13 with durability left", 600, 10, 13, 50, 0, 540, 1080},
        {"level 12 always worn", 600, 10, 12, 50, 0, 1080, 1080},
        {"level 13 worn out", 600, 10, 13, 0, 0, 1080, 1080},
        {"durability short of one order stretches", 600, 10, 13, 2, 4, 810, 1080},
        {"durability enough for the order", 600, 10, 13, 4, 4, 540, 1080},
        {"no cut", 601, 0, 13, 9, 0, 601, 1202},
        {"the cut truncates", 605, 10, 13, 9, 0, 545, 1090},
    };
    for (const Case& c : cases) {
        const D::Times t = D::facilityTimes(c.build, c.cut, c.level, c.left, c.need);
        EXPECT_EQ(t.normal, c.normal) << c.what;
        EXPECT_EQ(t.worn, c.worn) << c.what;
    }
}

TEST_F(DetailPopupTest, AFacilityProductShowsTheLongTimeAndTheNormalOneInGreenAboveLevel12)
{
    ObjData* cake = goods(kCakeRecipe);
    cake->setBuildTime(600);
    // Facility 62 is the one the fixture gives a 10 percent cut, hence 540 and 1080 below.
    cake->setReqFacil(62);
    struct Case {
        int level;
        bool comparison;
    };
    // Both levels show the long time. Level 12 gets no comparison because the normal time cannot
    // be reached there: facilityTimes gives the worn time for both.
    for (const Case c : {Case{13, true}, Case{12, false}}) {
        level = c.level;
        detail()->setShow(cake, false, nullptr, nullptr, 0, 10, 0);
        ASSERT_TRUE(detail()->isVisible()) << c.level;
        EXPECT_TRUE(shown(D::kTimePanel)) << c.level;
        EXPECT_EQ(labelText(D::kTime), timeText(1080)) << c.level;
        EXPECT_EQ(shown(D::kNormalImage), c.comparison) << c.level;
        if (c.comparison) {
            EXPECT_EQ(labelText(D::kNormalTime), timeText(540));
            const engine::Color3B green{0, 165, 30};
            EXPECT_EQ(detail()->label(D::kNormalTime)->getLabelTTF()->getColor(), green);
        }
        // No item and no explanation mode means hide, so the next level starts from a closed
        // popup.
        detail()->setShow(nullptr, false, nullptr, nullptr, 0, 0, 0);
        EXPECT_FALSE(detail()->isVisible());
    }
}

// Both ways to a price below 1 are covered: the ribbon price is exactly 0, and the energy price
// falls below 0 once the upgrade's 99 is taken off. The pictures stay, so only the figures tell
// the player.
TEST_F(DetailPopupTest, PricesBelowOneShowAsMinusOne)
{
    ObjData* cake = goods(kCakeRecipe);
    // Past every row of the ribbon table the price is 0; the upgrade saves more energy than it costs.
    cake->setBuildTime(20000000);
    cake->setReqFacil(62);
    outsideApi().ZQUpgradeObjectData.fnObjUpgradeAvataHP.link([](int) { return 99; });
    detail()->setShow(cake, false, nullptr, nullptr, 0, 10, 0);
    ASSERT_TRUE(detail()->isVisible());
    // Each figure is drawn twice, as a label and its shadow, and the two must change together.
    for (int label : {D::kRibbon, D::kRibbonShadow, D::kEnergy, D::kEnergyShadow})
        EXPECT_EQ(labelText(label), "-1") << label;
    EXPECT_TRUE(shown(D::kRibbonImage));
    EXPECT_TRUE(shown(D::kEnergyImage));
}

// Each ingredient slot takes four window indexes from kIngFirst on, with the owned count at +1 and
// the needed count at +2. The third slot therefore starts at +8 and its counts are at +9 and +10.
TEST_F(DetailPopupTest, IngredientsShowOwnedAndNeededAndAShortCountIsRed)
{
    store(kFlour, 2);
    store(kSugar, 1);
    detail()->setShow(goods(kCakeRecipe), false, nullptr, nullptr, 0, 0, 0);
    ASSERT_TRUE(detail()->isVisible());
    // Slots 1 and 3 of the recipe hold flour (5) and sugar (1); 2 and 4 are empty.
    EXPECT_TRUE(shown(D::kIngFirst));
    EXPECT_FALSE(shown(D::kIngFirst + 4));
    EXPECT_TRUE(shown(D::kIngFirst + 8));
    EXPECT_FALSE(shown(D::kIngFirst + 12));
    EXPECT_EQ(labelText(D::kIngFirst + 1), "2");
    EXPECT_EQ(labelText(D::kIngFirst + 2), "5");
    EXPECT_EQ(labelText(D::kIngFirst + 9), "1");
    EXPECT_EQ(labelText(D::kIngFirst + 10), "1");
    const engine::Color3B red{255, 0, 0};
    EXPECT_EQ(detail()->label(D::kIngFirst + 1)->getLabelTTF()->getColor(), red);
    // Owning exactly what is needed, 1 of 1, is not short.
    EXPECT_NE(detail()->label(D::kIngFirst + 9)->getLabelTTF()->getColor(), red);
    // More flour arrives while the popup shows.
    store(kFlour, 3);
    // The recount updates the open popup without another setShow. The flour goes from 2 to 2 + 3 =
    // 5 of 5, so the red set at opening has to be taken back as well.
    hudApi().CSNGPopUp_Detail.fnDetailPopupCount(goods(kCakeRecipe));
    EXPECT_EQ(labelText(D::kIngFirst + 1), "5");
    EXPECT_NE(detail()->label(D::kIngFirst + 1)->getLabelTTF()->getColor(), red);
}

TEST_F(DetailPopupTest, AnIngredientTheDataLacksIsNeitherDrawnNorCounted)
{
    // Index 4 needs flour and row 60, which the table lacks.
    store(kFlour, 1);
    ObjData* broken = goods(kBroken);
    detail()->setShow(broken, false, nullptr, nullptr, 0, 0, 0);
    ASSERT_TRUE(detail()->isVisible());
    EXPECT_TRUE(shown(D::kIngFirst));
    // The slot's own window and both its counts must stay hidden, or leftover figures would stand
    // beside an empty place.
    EXPECT_FALSE(shown(D::kIngFirst + 4));
    EXPECT_FALSE(shown(D::kIngFirst + 5));
    EXPECT_FALSE(shown(D::kIngFirst + 6));
    // The recount goes through the ingredients again, so it has to skip the absent row for itself;
    // the skip made at opening does not cover it.
    hudApi().CSNGPopUp_Detail.fnDetailPopupCount(broken);
    EXPECT_EQ(labelText(D::kIngFirst + 1), "1");
}

// Ingredients decide about the time panel, not the build time: the flour is given 600 s here and
// still shows none. The label that held the caption in explanation mode carries the item's
// explanation.
TEST_F(DetailPopupTest, AnItemWithoutIngredientsShowsItsExplanationAndNoTimePanel)
{
    ObjData* flour = goods(kFlour);
    flour->setBuildTime(600);
    detail()->setShow(flour, false, nullptr, nullptr, 0, 0, 0);
    ASSERT_TRUE(detail()->isVisible());
    EXPECT_EQ(labelText(D::kLevelText), flour->getExplain());
    EXPECT_FALSE(shown(D::kTimePanel));
    EXPECT_FALSE(shown(D::kRibbonImage));
}

TEST_F(DetailPopupTest, ExplanationModeWithoutAnItemShowsTheCaptionAndAnEmptyCaptionHides)
{
    detail()->setShow(nullptr, true, "a caption", "a line", 0, 0, 0);
    ASSERT_TRUE(detail()->isVisible());
    EXPECT_EQ(labelText(D::kLevelText), "a caption");
    EXPECT_EQ(labelText(D::kName), "a line");
    EXPECT_FALSE(shown(D::kKindFrame));
    // The popup is open from the call before, so an empty caption must close it and not merely
    // fail to open it, even though a second line is given.
    detail()->setShow(nullptr, true, "", "a line", 0, 0, 0);
    EXPECT_FALSE(detail()->isVisible());
}

// The controller works out the place from the touch before it shows the popup: 600 lies on the
// right half, so the anchor is the right edge. A call without an item is its way to hide.
TEST_F(DetailPopupTest, TheControllerOpensThePopupAndItsHideWithoutAnItemClosesIt)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    ctrl->PopUp_Detail(goods(kCakeRecipe), {600, 100});
    ASSERT_TRUE(detail()->isVisible());
    EXPECT_EQ(detail()->shownItem(), goods(kCakeRecipe));
    EXPECT_FLOAT_EQ(detail()->getAnchorPoint().x, 1);
    ctrl->PopUp_Detail(nullptr, {10, 10});
    EXPECT_FALSE(detail()->isVisible());
}

// The delayed form is meant for a finger held on an item. No finger is down in this test, so the
// popup must not appear when the delay runs out.
TEST_F(DetailPopupTest, AHoldReleasedBeforeTheDelayShowsNothing)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    CZQBaseSpriteWnd* source = popup();
    ctrl->PopUp_Detail_Delay(source, 0.5f, goods(kCakeRecipe), {100, 100});
    EXPECT_FALSE(detail()->isVisible());
    // Four steps of 0.25 s make 1 s, twice the delay, so the moment to show has certainly passed.
    for (int i = 0; i < 4; ++i)
        engine::Director::instance().getScheduler().update(0.25f);
    EXPECT_FALSE(detail()->isVisible());
    // Without a delay it shows at once.
    ctrl->PopUp_Detail_Delay(source, 0, goods(kCakeRecipe), {100, 100});
    EXPECT_TRUE(detail()->isVisible());
}

// The touch goes straight to the slot's EventPro with the picture's own index, which is how the
// slot tells a touch on the item from one on its other windows.
TEST_F(DetailPopupTest, ATouchOnAShortageSlotsItemExplainsIt)
{
    ASSERT_TRUE(popup()->CheckLake(machine.get(), goods(kCakeRecipe)));
    CSNGSlot_LakeWnd* slot = popup()->getSlots().front();
    ASSERT_NE(slot->getItem(), nullptr);
    ASSERT_NE(slot->getItemImage(), nullptr);
    stWndEventPrc touch;
    touch.message = WND_MSG_BEGAN;
    touch.index = slot->getItemImage()->getIndex();
    touch.point = {100, 100};
    slot->EventPro(touch);
    ASSERT_TRUE(detail()->isVisible());
    EXPECT_EQ(detail()->shownItem(), slot->getItem());
    CZQWndControler::sharedUIController()->PopUp_Detail(nullptr, {100, 100});
    EXPECT_FALSE(detail()->isVisible());
}

// The controller hides the detail when any finger lifts, wherever it lifts.
TEST_F(DetailPopupTest, TheControllerHidesThePopupAtEveryTouchEnd)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    // Tests give points in the game's coordinates, while a Touch carries UI coordinates, so each
    // point is converted before it reaches the controller.
    const auto finger = [ctrl](bool down, engine::Point at) {
        engine::RefPtr<engine::Touch> t(new engine::Touch(1, engine::Director::instance().convertToUI(at)));
        t->release();
        if (down)
            ctrl->touchBegan(t.get(), nullptr);
        else
            ctrl->touchEnded(t.get(), nullptr);
    };
    ctrl->PopUp_Detail(goods(kCakeRecipe), {600, 100});
    ASSERT_TRUE(detail()->isVisible());
    finger(true, {5, 470});
    EXPECT_TRUE(detail()->isVisible()) << "a finger down leaves it";
    finger(false, {5, 470});
    EXPECT_FALSE(detail()->isVisible());
    // The item is forgotten together with the window, so a hidden popup no longer points at it.
    EXPECT_EQ(detail()->shownItem(), nullptr);

    // Opened by a touch on a shortage slot's picture, it closes at the lift; the popup under it
    // stays. (The lift is away from the popup's buttons.)
    ASSERT_TRUE(popup()->CheckLake(machine.get(), goods(kCakeRecipe)));
    CSNGSlot_LakeWnd* slot = popup()->getSlots().front();
    stWndEventPrc touch;
    touch.message = WND_MSG_BEGAN;
    touch.index = slot->getItemImage()->getIndex();
    touch.point = {100, 100};
    slot->EventPro(touch);
    ASSERT_TRUE(detail()->isVisible());
    // Only the lift is sent: the controller saw no finger go down, because the slot got its touch
    // directly, and it still has to hide the detail.
    finger(false, {5, 470});
    EXPECT_FALSE(detail()->isVisible());
    EXPECT_TRUE(popup()->isVisible()) << "the shortage popup stays";
}

// Buff 1 of the sample buff table: bonuses of kinds 2 (3), 10 (1) and 1 (5), over 7 days after its
// buff time.
class BuffDetailTest : public DetailPopupTest {
protected:
    void SetUp() override
    {
        DetailPopupTest::SetUp();
        if (HasFatalFailure())
            return;
        useTexts("40,%d days %d h\n41,%d h %d min\n752,Recharge +%d\n753,Level %d and below\n757,Medals x%d\n"
                 "1111,Week buff\n");
        // The buff table is shared by the whole process. Dropping it here makes the next access
        // build it anew for this test, and TearDown drops it again so that later tests do not
        // inherit it.
        ZQBuffData::deleteShareGameBuffData();
        ASSERT_NE(ZQBuffData::getShareGameBuffData()->fnGetBuffData_At_Index(1), nullptr);
        // Bought 5 days and 2 hours ago: 1 day 22 hours left.
        user->getUserData()->setLMI(1);
        // 7 days less 5 days and 2 hours leaves 1 day and 22 hours, the figure the first test
        // expects.
        user->getUserData()->setLMET(static_cast<uint32_t>(ordertest::kNow - 5 * 86400 - 2 * 3600));
    }
    void TearDown() override
    {
        ZQBuffData::deleteShareGameBuffData();
        DetailPopupTest::TearDown();
    }
};

TEST_F(BuffDetailTest, TheActiveBuffShowsItsNameBonusesAndTheTimeLeftAsTheClockRuns)
{
    CZQWndControler::sharedUIController()->fnDeyailPupupBuffWND({200, 100});
    ASSERT_TRUE(detail()->isVisible());
    EXPECT_TRUE(shown(D::kBuffPart));
    EXPECT_FALSE(shown(D::kItemPart));
    EXPECT_EQ(labelText(D::kBuffName), "Week buff");
    // The lines keep the order of the buff's bonuses, kinds 2, 10 and 1, and each kind picks its
    // own text: 752, 757 and 753.
    EXPECT_EQ(labelText(D::kBuffFirst), "Recharge +3");
    EXPECT_EQ(labelText(D::kBuffFirst + 1), "Medals x1");
    EXPECT_EQ(labelText(D::kBuffFirst + 2), "Level 5 and below");
    EXPECT_EQ(labelText(D::kBuffTime), "1 days 22 h");
    // Left of the middle: 50 points right and 20 up.
    EXPECT_FLOAT_EQ(detail()->getPositionX(), 250);
    EXPECT_FLOAT_EQ(detail()->getPositionY(), 120);
    EXPECT_FLOAT_EQ(detail()->getAnchorPoint().x, 0);

    // A day later the next half-second tick shows the hours left.
    CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(ordertest::kNow + 86400);
    // 46 hours less 24 leaves 22. Below one day the text changes from days and hours to hours and
    // minutes.
    engine::Director::instance().getScheduler().update(0.5f);
    EXPECT_EQ(labelText(D::kBuffTime), "22 h 0 min");

    // An item show takes the popup back and stops the tick.
    detail()->setShow(goods(kCakeRecipe), false, nullptr, nullptr, 0, 0, 0);
    EXPECT_FALSE(shown(D::kBuffPart));
    EXPECT_TRUE(shown(D::kItemPart));
    // An hour later a running tick would show 21 h, so the unchanged label below proves that the
    // item show stopped it.
    CZQTimer::getShareLocalizaion()->ServerTime = static_cast<uint32_t>(ordertest::kNow + 86400 + 3600);
    engine::Director::instance().getScheduler().update(0.5f);
    EXPECT_EQ(labelText(D::kBuffTime), "22 h 0 min");
}

// Buff 1's bonus of kind 1 reaches level 5: up to there a product's ribbon price is not shown.
TEST_F(BuffDetailTest, ABuffThatCoversThePlayersLevelHidesTheRibbonPrice)
{
    ObjData* cake = goods(kCakeRecipe);
    cake->setBuildTime(600);
    cake->setReqFacil(62);
    struct Case {
        int level;
        int lmi;
        bool ribbonShown;
    };
    // Level 5 is still covered and 6 is not. The last row is level 5 again without a buff, which
    // shows that the level alone does not hide the price.
    for (const Case c : {Case{5, 1, false}, Case{6, 1, true}, Case{5, 0, true}}) {
        level = c.level;
        user->getUserData()->setLMI(static_cast<int16_t>(c.lmi));
        detail()->setShow(cake, false, nullptr, nullptr, 0, 10, 0);
        ASSERT_TRUE(detail()->isVisible());
        EXPECT_EQ(shown(D::kRibbonImage), c.ribbonShown) << "level " << c.level << ", buff " << c.lmi;
        // The buff touches only the ribbon price; the energy price stays in every row.
        EXPECT_TRUE(shown(D::kEnergyImage));
    }
}

// On the right half the buff popup follows the same placement as an item, 600 - 110 = 490 at the
// touch's height. The 50 and 20 point shift applies on the left.
TEST_F(BuffDetailTest, OnTheRightHalfItSitsToTheLeftAndWithoutABuffItHides)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    ctrl->fnDeyailPupupBuffWND({600, 300});
    ASSERT_TRUE(detail()->isVisible());
    EXPECT_FLOAT_EQ(detail()->getPositionX(), 490);
    EXPECT_FLOAT_EQ(detail()->getPositionY(), 300);
    EXPECT_FLOAT_EQ(detail()->getAnchorPoint().x, 1);
    EXPECT_FLOAT_EQ(detail()->getAnchorPoint().y, 1);
    // Buff number 0 means none is active, and the call then has to close the popup that is still
    // open from the touch before.
    user->getUserData()->setLMI(0);
    ctrl->fnDeyailPupupBuffWND({600, 300});
    EXPECT_FALSE(detail()->isVisible());
}

// --- the pet's part of an order and the ribbon feeding ------------------------------------------

// Pet 301, a grown cat of the sample pets (the local server holds it too), on the shown cafe's
// map with skill level 4 and 30 HP.
class PetShortageTest : public ShortagePetTest {
protected:
    static constexpr int kPetIndex = 301;
    void SetUp() override
    {
        ShortagePetTest::SetUp();
        if (HasFatalFailure())
            return;
        placeCat(kPetIndex, 4, 30, engine::Point(6, 9));
        // A failed ASSERT inside placeCat leaves only that helper, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        server.seedCafe(kCafe);
    }
    // An order of one tea (held) with a pet part on pet 301: skill (kind 1) and HP needed.
    ODER_INFO petOrder(int skillNeed, int hpNeed) const
    {
        ODER_INFO order;
        order.guestIndex = ordertest::kGuest;
        order.items[0] = kTea;
        order.count = 1;
        // This switches the pet part on. With 0, as in the special good test, only the goods are
        // checked.
        order.petOrderPass = 1;
        order.petIndex = kPetIndex;
        order.petStatKind = 1;
        order.petStatNeed = skillNeed;
        order.petHpNeed = hpNeed;
        return order;
    }
    bool villageFired(int kind) const
    {
        return std::any_of(villages.begin(), villages.end(), [kind](const auto& v) { return v.first == kind; });
    }

};

// Each missing point costs one ribbon, skill and HP alike: 7 - 4 = 3 and 32 - 30 = 2 make 5.
// Having exactly what is asked is enough, and the pet part counts from player level 14 on.
TEST_F(PetShortageTest, APetShortOfItsPointsAloneOpensThePopupAtARibbonAPoint)
{
    store(kTea, 1);
    struct Case {
        const char* what;
        int level;  // the player's
        int skillNeed, hpNeed;
        bool opens;
        int price;
    };
    const Case cases[] = {
        {"3 skill and 2 HP short", 14, 7, 32, true, 5},
        {"only HP short", 14, 4, 31, true, 1},
        {"the pet has what is asked", 14, 4, 30, false, 0},
        {"at level 13 no pet is asked for", 13, 7, 32, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        EXPECT_EQ(popup()->CheckLake_GuestOrder(petOrder(c.skillNeed, c.hpNeed), 1), c.opens);
        EXPECT_EQ(popup()->isVisible(), c.opens);
        EXPECT_EQ(popup()->getPrice(), c.price);
        EXPECT_TRUE(popup()->getMissing().empty()) << "the tea is held";
        if (c.opens) {
            EXPECT_TRUE(shownSlots().empty()) << "no goods slot";
            EXPECT_EQ(windowground::labelOf(popup(), P::kPrice), std::to_string(c.price));
            EXPECT_TRUE(windowground::shownIn(popup(), P::kPetSlot));
        }
        press(P::kClose);
    }
}

// A refused or dropped ribbon feeding leaves the pet's state and errand time as they were and
// fires no quest; the next one feeds it.
TEST_F(PetShortageTest, AFailedRibbonFeedingChangesNothingAndTheNextOneFeeds)
{
    const std::string key = "pet/feed_pet_with_ribbon";
    setCash(100);
    // Both values start at 0, so any change made by a failed feeding would show.
    record->setPetState(0);
    record->setErrandTime(0);
    std::size_t asked = 0;
    // One feeding from opening to answer. The ASSERTs leave only the lambda, so a failure in here
    // does not stop the rest of the test.
    const auto feed = [&] {
        ASSERT_TRUE(popup()->CheckLake_At_OneObj(pet.get(), goods(kTea), 1, P::kModePet));
        press(P::kOk);
        ASSERT_TRUE(answered(key, ++asked));
        server.clearFaults();
    };
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(key, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        // Only the quest counts of this feeding matter, so those of earlier rows are cleared.
        villages.clear();
        feed();
        // The request names pet 301 and the tile (6, 9) where the fixture placed it.
        EXPECT_EQ(lastP(key), "1001,301,6,9,101");
        EXPECT_EQ(record->getPetState(), 0);
        EXPECT_EQ(record->getErrandTime(), 0u);
        EXPECT_FALSE(villageFired(14));
        // The popup closes on a failure too, so a new attempt has to open it again, as feed does.
        EXPECT_FALSE(popup()->isVisible());
    }
    villages.clear();
    feed();
    EXPECT_EQ(record->getPetState(), 2) << "grown, as the server answers";
    EXPECT_EQ(record->getErrandTime(), static_cast<uint32_t>(ordertest::kNow));
    EXPECT_TRUE(villageFired(14));
    EXPECT_TRUE(villageFired(58));
}

// --- the ribbon clearing of an obstacle -----------------------------------------------------------

// Obstacle 9 of the sample grounds, standing on the shown cafe's outside layer and needing one
// flour as its tool (3 ribbons).
class ClearingShortageTest : public ShortagePopupTest {
protected:
    static constexpr int kClearing = 9;
    void SetUp() override
    {
        ShortagePopupTest::SetUp();
        if (HasFatalFailure())
            return;
        // entry is a member of the fixture because the obstacle is given its address; it has to
        // live as long as the obstacle does.
        entry.clearingIndex = kClearing;
        entry.hurdleSubtype = 9;
        entry.needToolAmount = 1;
        entry.tile = {-20, 6};
        obstacle = engine::RefPtr<CSNGCatOut_DummyObj>(new CSNGCatOut_DummyObj());
        obstacle->release();
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        // On the map an obstacle's object id is its clearing index moved up by kFirstId. The
        // server is told the plain index.
        info->setObjsId(CSNGCatOut_DummyObj::kFirstId + kClearing);
        info->setObjType(57);
        info->setObjSubType(entry.hurdleSubtype);
        info->setMapPos(entry.tile);
        obstacle->setVazObjInfo(info.get());
        obstacle->setDummy_Info(&entry);
        obstacle->setNeedRemoveObj(goods(kFlour));
        obstacle->Create();
        outside = outside_layers::of(map->getMapLayer(0), true);
        ASSERT_NE(outside, nullptr);
        outside->AddObject(obstacle.get());
        ASSERT_EQ(outside_layers::shown(0), outside);
        // 50 energy is enough to clear, so tests that do not change it are not stopped by the
        // energy check.
        user->getUserData()->setUserHp(50);
        server.seedCafe(kCafe);
    }
    void TearDown() override
    {
        // The obstacle and the outside layers go before the base fixture takes down the map they
        // stand on.
        obstacle = nullptr;
        outside_layers::dropAll();
        ShortagePopupTest::TearDown();
    }
    // The server keeps one character per obstacle, with 0 for one still standing, so obstacle 9 is
    // at position 8. The length is checked first, and a short text or a missing cafe state reads
    // as not standing.
    bool standsOnTheServer() const
    {
        const auto state = server.cafeState(kCafe);
        return state && state->clearing.size() >= kClearing && state->clearing[kClearing - 1] == '0';
    }

    DummyObj_Info entry;
    engine::RefPtr<CSNGCatOut_DummyObj> obstacle;
    CSNGCatOutObjMgr* outside = nullptr;
};

TEST_F(ClearingShortageTest, AFailedRibbonClearingLeavesTheObstacleAndTheNextOneClearsIt)
{
    const std::string key = "outcafe_objs/update_clearing_obj_with_ribbon";
    const std::string storage = "order/get_product_storage";
    setCash(100);
    ASSERT_TRUE(standsOnTheServer());
    // The clearing and the storage read are counted apart, and each must go up by one per attempt,
    // whether it failed or not.
    std::size_t asked = 0, refreshed = 0;
    const auto clear = [&] {
        popup()->fnDummyObjDeleteRepairitem(obstacle.get(), goods(kFlour));
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(popup()->getPrice(), 3);
        press(P::kOk);
        EXPECT_FALSE(popup()->isVisible());
        ASSERT_TRUE(answered(key, ++asked));
        server.clearFaults();
        ASSERT_TRUE(answered(storage, ++refreshed)) << "the product storage is read again";
    };
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(key, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        clear();
        // The index 9 is sent, not the object id with kFirstId added.
        EXPECT_EQ(lastP(key), "1001,9");
        // The obstacle starts to go only on a good answer. Begun at the press, its removal would
        // take it from the screen while the server still has it standing.
        EXPECT_FALSE(obstacle->getIsDeleteAction());
        EXPECT_EQ(user->getClearingCount(), 0);
        EXPECT_TRUE(standsOnTheServer());
    }
    clear();
    EXPECT_TRUE(obstacle->getIsDeleteAction());
    EXPECT_EQ(user->getClearingCount(), 1);
    EXPECT_FALSE(standsOnTheServer());
}

// Energy and level are checked when OK is pressed, not when the popup opens, which is why it opens
// in both rows. The 100 ribbons cover the price of 3, so ribbons are not what stops the request.
TEST_F(ClearingShortageTest, TooLittleEnergyOrALevelBelow10SendsNothing)
{
    CZQWndControler* ctrl = windows->ctrl;
    windowground::installMessageBox(ctrl);
    int energyPopups = 0;
    uiApi().CZQWndControler.fnLackAvataHP.link([&] { ++energyPopups; });
    setCash(100);
    struct Case {
        const char* what;
        int level, energy;
        bool box, energyPopup, stays;
    };
    // Each row fails one condition only: level 14 is high enough while the energy is 9, and 50
    // energy is enough while the level is 9.
    const Case cases[] = {
        {"energy 9: the energy popup, the shortage popup stays", 14, 9, false, true, true},
        {"level 9: box 632/633", 9, 50, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        energyPopups = 0;
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        user->getUserData()->setUserHp(static_cast<int16_t>(c.energy));
        popup()->fnDummyObjDeleteRepairitem(obstacle.get(), goods(kFlour));
        ASSERT_TRUE(popup()->isVisible());
        press(P::kOk);
        // The two refusals end differently: lack of energy keeps the popup open for another try,
        // while a level too low closes it behind the message box.
        EXPECT_EQ(popup()->isVisible(), c.stays);
        EXPECT_EQ(energyPopups, c.energyPopup ? 1 : 0);
        EXPECT_EQ(windowground::boxShows(ctrl, 632, 633), c.box);
        // The first row leaves the popup open, so it is closed here before the next one.
        press(P::kClose);
    }
    // One wait after both rows is enough, because the count covers the whole test.
    settle();
    EXPECT_EQ(sent("outcafe_objs/update_clearing_obj_with_ribbon"), 0u);
    EXPECT_FALSE(obstacle->getIsDeleteAction());
}

} // namespace
