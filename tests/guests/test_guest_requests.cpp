// The order commands over real HTTP to the local server: creating an order for an entering guest,
// paying it on both roads, cancelling, the ribbon-paid wait and the watched ad.
#include "GuestOrderFixture.h"
#include "GuestWindowsFixture.h"

#include <algorithm>
#include <memory>

#include "guests/FSG_Drink.h"
#include "net/ServerTime.h"
#include "data/CZQObjectTables.h"
#include "engine/platform/Clock.h"
#include "guests/GuestStates.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"

namespace ordertest {
namespace {

// These paths are the keys for setting the server's answers as well as for counting requests and
// reading the last one sent.
constexpr const char* kCreate = "order/create_cafe_order";
constexpr const char* kComplete = "order/complete_cafe_order";
constexpr const char* kList = "order/get_cafe_order";

// A create answer for two pieces of item 4 at 30 gold. The slot is not checked here, so tests can
// ask for 0 or 13 to get an answer that the manager has to refuse.
std::string created(int guest, int slot)
{
    return rslt("1", "<CafeOrder npc_idx=\"" + std::to_string(guest) +
                         "\" idx_1=\"4\" order_cnt_n=\"2\" order_gold_n=\"30\" order_exp_n=\"5\" slot_idx=\"" +
                         std::to_string(slot) + "\"/>");
}

// One open order with the attributes it has in a list answer, placed ten seconds in the past. The
// two gold values of 30 and 20 add up to 50, which the watched ad later doubles.
std::map<std::string, std::string> breadOrder(int guest, int count = 2)
{
    return {{"npc_idx", std::to_string(guest)}, {"idx_1", "4"}, {"cnt_n", std::to_string(count)},
            {"gold_n", "30"}, {"gold_s", "20"}, {"utime", std::to_string(kNow - 10)}};
}

// --- creating ----------------------------------------------------------------------------------

TEST_F(OrderTest, CreateSendsTheGuestAndWritesTheAnswersSlotAndStore)
{
    CZQGuest* guest = seat(kGuest, 0);
    ASSERT_NE(guest, nullptr);
    server.setAnswer(kCreate, created(kGuest, 2));
    ASSERT_TRUE(mgr->create_cafe_order(kGuest));
    // The door guest is set as soon as the request is out. While it is set, a second create is
    // turned down without sending anything, as the count of one below confirms.
    EXPECT_EQ(mgr->getDoorGuest(), kGuest);
    EXPECT_FALSE(mgr->create_cafe_order(6)) << "one create request at a time";
    // The number is the running total of answers for that command, which is why the loops further
    // down carry a counter from case to case.
    ASSERT_TRUE(answered(kCreate, 1));
    EXPECT_EQ(sent(kCreate), 1u);
    // The cafe, the guest and a flag that is 0 for an ordinary visitor; the tutorial guest sends 2
    // there.
    EXPECT_EQ(lastP(kCreate), "1001,3,0,");
    EXPECT_EQ(gates, std::vector<std::string>{"CZQGuestMgr:3557+"});

    EXPECT_EQ(mgr->getDoorGuest(), 0);
    EXPECT_EQ(mgr->getCreatingGuest(), nullptr);
    ASSERT_EQ(mgr->getOrderSlots().size(), 12u);
    EXPECT_EQ(slot(2).guestIndex, kGuest);
    EXPECT_EQ(slot(2).items[0], kBread);
    EXPECT_EQ(slot(2).count, 2);
    // The answer names no time, so the slot is stamped with the current one.
    EXPECT_EQ(slot(2).time, static_cast<int32_t>(kNow));
    EXPECT_EQ(slot(2).petOrderPass, 0);
    EXPECT_FALSE(mgr->fnTemporaryStorageCheck(kGuest)) << "the order waits in the store until the guest sits";
    EXPECT_TRUE(chairs[0]->getUsed()) << "the guest keeps its chair";
}

TEST_F(OrderTest, TheTutorialGuestAsksWithTheTutorialFlag)
{
    questsApi().CSNGNew_QuestMgr.getCurrentQuest.link([](int) { return true; });
    questsApi().CSNGNew_QuestMgr.getCurrentQuestType.link([](int) { return 0; });
    // With a current quest reported and its type given as 0, guest 2 is the one whose request
    // carries the tutorial flag.
    seat(2, 0);
    server.setAnswer(kCreate, created(2, 1));
    ASSERT_TRUE(mgr->create_cafe_order(2));
    ASSERT_TRUE(answered(kCreate, 1));
    EXPECT_EQ(lastP(kCreate), "1001,2,2,");
}

TEST_F(OrderTest, AFailedCreateSendsTheGuestDownTheStreetAndFreesItsChair)
{
    // Each case breaks the create at another point: the Result, the transfer, the gate before
    // sending, the slot number in the answer, or the map being shown when the answer arrives. The
    // outcome must be the same for all.
    struct Case {
        const char* what;
        std::string answer;
        bool drop, refuseGate, friends;
    } cases[] = {
        {"Result 0", rslt("0"), false, false, false},
        {"a negative Result", rslt("-3"), false, false, false},
        {"a dropped transfer", created(kGuest, 1), true, false, false},
        {"a refused gate", created(kGuest, 1), false, true, false},
        {"slot 0", created(kGuest, 0), false, false, false},
        {"slot 13", created(kGuest, 13), false, false, false},
        {"a friend's map", created(kGuest, 1), false, false, true},
    };
    // Counts over all cases. Each one adds the create that works at its end, and each except the
    // refused gate also adds the one that fails.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots and temporary store are both emptied, so an order from the case before cannot be
        // taken for one written by the failed create.
        holdOrders({});
        mgr->fnTeporaryStorageAllDelete(true);
        CZQGuest* guest = seat(kGuest, 0);
        ASSERT_NE(guest, nullptr);
        server.setAnswer(kCreate, c.answer);
        if (c.drop)
            server.setFault(kCreate, testserver::Fault::closedWithoutAnswer());
        gateOpen = !c.refuseGate;
        friendMap = c.friends;
        // The return value only tells whether the request left. It is false for the refused gate
        // alone, where there is no answer to wait for, and true even when the answer then turns
        // out to be a failure.
        const bool went = mgr->create_cafe_order(kGuest);
        EXPECT_EQ(went, !c.refuseGate);
        if (went) {
            ASSERT_TRUE(answered(kCreate, ++asked));
        }
        server.clearFaults();
        EXPECT_EQ(mgr->getDoorGuest(), 0);
        EXPECT_FALSE(chairs[0]->getUsed());
        EXPECT_EQ(guest->getSitChair(), nullptr);
        EXPECT_EQ(guest->getState(), GUEST_STREET);
        EXPECT_EQ(guest->getStateId(), FSG_MOVECAFE);
        EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 0) << "no order was written";
        EXPECT_TRUE(mgr->fnTemporaryStorageCheck(kGuest));

        // The next create goes out and works.
        gateOpen = true;
        friendMap = false;
        // The failed guest is now walking the street. It has to leave before the same guest index
        // can be seated on the second chair.
        guest->LeaveCafe();
        seat(kGuest, 1);
        server.setAnswer(kCreate, created(kGuest, 1));
        ASSERT_TRUE(mgr->create_cafe_order(kGuest));
        ASSERT_TRUE(answered(kCreate, ++asked));
        EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 1);
        guest->LeaveCafe();
        // The create that worked kept this chair in use, and the next case seats its guest there
        // again.
        chairs[1]->setUsed(false);
    }
}

TEST_F(OrderTest, AStreetWalkerWhoseOrderFailsWalksOnAsALeaverWhereItIs)
{
    holdOrders({});
    CZQGuest* guest = pooled(kGuest);
    ASSERT_NE(guest, nullptr);
    // Builds a walker that is already on the street, part of the way along, with a chair reserved
    // for it while its order is asked for.
    guest->MoveCafe();
    guest_states::placeAt(guest, engine::Point(20, -7));
    guest->setSitChair(chairs[0].get());
    chairs[0]->setUsed(true);
    server.setAnswer(kCreate, rslt("-3"));
    ASSERT_TRUE(mgr->create_cafe_order(kGuest));
    ASSERT_TRUE(answered(kCreate, 1));
    // A seated guest whose order fails gets GUEST_STREET. One that is already walking outside gets
    // the leaving state instead and goes on from its present tile.
    EXPECT_EQ(guest->getState(), GUEST_LEAVING_STREET);
    EXPECT_EQ(guest->getStateId(), FSG_MOVECAFE);
    EXPECT_FALSE(chairs[0]->getUsed());
    EXPECT_EQ(guest->getSitChair(), nullptr);
    const engine::Point at = guest->getMapPos();
    // Being at neither of the two street ends is enough here; the exact tile depends on how far
    // the guest has walked meanwhile.
    EXPECT_TRUE(at != engine::Point(44, -7) && at != engine::Point(-7, 50)) << "not sent back to a street end";
}

TEST_F(OrderTest, ThroughTheSpawnTheCreatingGuestWalksByOnAFailureAndEntersOnSuccess)
{
    holdOrders({});
    server.setAnswer(kCreate, rslt("0"));
    ASSERT_TRUE(mgr->CreateGuest());
    // The spawn chooses the guest itself, so it has to be read here. Once the answer has been
    // handled, the manager no longer holds it.
    CZQGuest* first = mgr->getCreatingGuest();
    ASSERT_NE(first, nullptr) << "a visitor's order was asked for";
    ASSERT_TRUE(answered(kCreate, 1));
    EXPECT_EQ(mgr->getCreatingGuest(), nullptr);
    EXPECT_EQ(first->getSitChair(), nullptr);
    // The failure gives back the chair the spawn had reserved and turns the visitor into a
    // passer-by.
    EXPECT_EQ(first->getState(), GUEST_STREET);
    for (const auto& chair : chairs)
        EXPECT_FALSE(chair->getUsed());

    server.setAnswer(kCreate, created(kGuest, 1));
    // A second spawn right after the failure shows that nothing is left over from the first that
    // would block it.
    ASSERT_TRUE(mgr->CreateGuest());
    CZQGuest* second = mgr->getCreatingGuest();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getSitChair(), nullptr);
    ASSERT_TRUE(answered(kCreate, 2));
    EXPECT_EQ(mgr->getCreatingGuest(), nullptr);
    EXPECT_EQ(mgr->getDoorGuest(), 0);
    // The exact state is left open, because the guest may already have moved on from its entry by
    // the time the answer is seen.
    EXPECT_NE(second->getState(), GUEST_STREET) << "it came in";
    ASSERT_NE(second->getSitChair(), nullptr);
    EXPECT_TRUE(second->getSitChair()->getUsed()) << "and keeps its chair";
}

TEST_F(OrderTest, AnAdGuestAsksForAnAdOrderAndARefusedOneStopsThem)
{
    adOffered = true;
    adLimit = 5;
    // The last ad was 1000 s ago and the cool time is 300 s, so that wait is over and the guest
    // may be given an ad.
    adUsed = kNow - 1000;
    adCoolTime = 300;
    holdOrders({});
    CZQGuest* guest = seat(kGuest, 0);
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(mgr->fnADCheckView(guest));
    // The Result is good, but slot 13 lies outside 1 to 12. That alone makes the answer a refusal,
    // and it also blocks further ad orders.
    server.setAnswer("order/create_cafe_ad", rslt("1", "<CAD S=\"13\"/>"));
    ASSERT_TRUE(mgr->create_cafe_order(kGuest));
    ASSERT_TRUE(answered("order/create_cafe_ad", 1));
    EXPECT_EQ(lastP("order/create_cafe_ad"), "1001,3");
    EXPECT_EQ(sent(kCreate), 0u);
    EXPECT_TRUE(mgr->getadOrderBlocked());
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 0);
    EXPECT_EQ(guest->getState(), GUEST_STREET);
    EXPECT_FALSE(chairs[0]->getUsed());
    EXPECT_EQ(mgr->getDoorGuest(), 0);

    guest->LeaveCafe();
    // The same guest asks again under the same ad settings. Only the block set by the refusal now
    // turns the request into one for goods.
    seat(kGuest, 0);
    server.setAnswer(kCreate, created(kGuest, 1));
    ASSERT_TRUE(mgr->create_cafe_order(kGuest));
    ASSERT_TRUE(answered(kCreate, 1)) << "with ads stopped the guest asks for goods";
    EXPECT_EQ(sent("order/create_cafe_ad"), 1u);
}

TEST_F(OrderTest, AnAdOrderAnswerWritesAnEmptyOrderToItsSlot)
{
    adOffered = true;
    adLimit = 5;
    adUsed = kNow - 1000;
    holdOrders({});
    seat(kGuest, 0);
    server.setAnswer("order/create_cafe_ad", rslt("1", "<CAD S=\"5\"/>"));
    ASSERT_TRUE(mgr->create_cafe_order(kGuest));
    ASSERT_TRUE(answered("order/create_cafe_ad", 1));
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 5);
    // An ad order holds its guest and a time but no item. Such an entry is what the ad count below
    // picks up.
    EXPECT_EQ(slot(5).items[0], 0);
    EXPECT_EQ(slot(5).time, static_cast<int32_t>(kNow));
    EXPECT_EQ(mgr->fnOrderADCount(), 1);
    EXPECT_FALSE(mgr->getadOrderBlocked());
}

TEST_F(OrderTest, ASpecialOrderPutsItsEffectBackWhenRefused)
{
    engine::RefPtr<PetInfo> record(new PetInfo());
    // The RefPtr takes a reference of its own on top of the one from new. Releasing that first one
    // leaves the RefPtr as the only owner.
    record->release();
    record->setIndex(301);
    record->setKind(13);
    engine::RefPtr<CZQPet> pet(new CZQPet(false));
    pet->release();
    pet->setPetInfo(record.get());
    // A special order is added to an order the guest already has, so slot 2 must hold one before
    // the call.
    holdOrders({{2, breadOrder(guestmgrtest::kVipRosa)}});

    server.setAnswer("order/create_cafe_order_special", rslt("0"));
    // No wait is needed here: the call returns only after its answer has been dealt with, so the
    // slot can be checked at once.
    mgr->createSpeacialOrder(guestmgrtest::kVipRosa, pet.get());
    // The cafe, the slot and the guest come first, followed by the pet's index 301 and its kind
    // 13.
    EXPECT_EQ(lastP("order/create_cafe_order_special"), "1001,2,21,301,13,0");
    EXPECT_EQ(slot(2).specialEffect, 0);
    EXPECT_EQ(slot(2).specialItem, 0);

    server.setAnswer("order/create_cafe_order_special",
                     rslt("1", "<CafeOrderSpecial idx_5=\"6\" order_cnt_s=\"1\" order_gold_s=\"20\" "
                               "order_exp_s=\"3\" slot_idx=\"2\"/>"));
    mgr->createSpeacialOrder(guestmgrtest::kVipRosa, pet.get());
    EXPECT_EQ(slot(2).specialEffect, 1);
    EXPECT_EQ(slot(2).specialItem, 6);
    EXPECT_EQ(slot(2).specialGold, 20);
    EXPECT_EQ(slot(2).items[0], kBread) << "only the special part changes";

    // An answer naming another slot than one of 1 to 12 is refused and puts the effect back.
    holdOrders({{2, breadOrder(guestmgrtest::kVipRosa)}});
    // Slot 14 cannot exist, so the good Result is not enough. The order is set up anew above,
    // because the special part filled in by the previous call would hide a wrong result.
    server.setAnswer("order/create_cafe_order_special",
                     rslt("1", "<CafeOrderSpecial idx_5=\"6\" order_cnt_s=\"1\" slot_idx=\"14\"/>"));
    mgr->createSpeacialOrder(guestmgrtest::kVipRosa, pet.get());
    EXPECT_EQ(slot(2).specialEffect, 0);
    EXPECT_EQ(slot(2).specialItem, 0);
}

// A special order refused with a negative Result or dropped on the way puts the effect back and
// leaves the slot's special part empty; the special-order flag is cleared on every road; the next
// special order goes through.
TEST_F(OrderTest, ARefusedOrDroppedSpecialOrderChangesNothingAndTheNextOneWorks)
{
    std::vector<bool> specialFlag;
    // Each call of the setter is recorded, so the checks show that it is called exactly once per
    // order and with false, whatever the answer.
    appApi().CZQGameLayer.setCreateSpecialOrderCheck.link([&](bool on) { specialFlag.push_back(on); });
    engine::RefPtr<PetInfo> record(new PetInfo());
    record->release();
    record->setIndex(301);
    record->setKind(13);
    engine::RefPtr<CZQPet> pet(new CZQPet(false));
    pet->release();
    pet->setPetInfo(record.get());
    // The empty string stands for a transfer that is dropped without an answer.
    for (const char* result : {"-2", ""}) {
        SCOPED_TRACE(*result ? result : "dropped");
        specialFlag.clear();
        // Each round starts from a slot without a special part, so a value found afterwards could
        // only come from this call.
        holdOrders({{2, breadOrder(guestmgrtest::kVipRosa)}});
        if (*result)
            server.setAnswer("order/create_cafe_order_special", rslt(result));
        else
            server.setFault("order/create_cafe_order_special", testserver::Fault::closedWithoutAnswer());
        mgr->createSpeacialOrder(guestmgrtest::kVipRosa, pet.get());
        server.clearFaults();
        EXPECT_EQ(slot(2).specialEffect, 0);
        EXPECT_EQ(slot(2).specialItem, 0);
        EXPECT_EQ(specialFlag, std::vector<bool>{false}) << "the special-order flag is cleared";
    }
    specialFlag.clear();
    server.setAnswer("order/create_cafe_order_special",
                     rslt("1", "<CafeOrderSpecial idx_5=\"6\" order_cnt_s=\"1\" order_gold_s=\"20\" "
                               "order_exp_s=\"3\" slot_idx=\"2\"/>"));
    // The same pet and guest go through once the server agrees, so the failures before it left
    // nothing that stops a new request.
    mgr->createSpeacialOrder(guestmgrtest::kVipRosa, pet.get());
    EXPECT_EQ(slot(2).specialEffect, 1);
    EXPECT_EQ(slot(2).specialItem, 6);
    EXPECT_EQ(specialFlag, std::vector<bool>{false});
}

// --- paying ------------------------------------------------------------------------------------

TEST_F(OrderTest, PayingFromTheCustomerWindowSendsItsSlotPetFlagAndServeMode)
{
    // The text sent is the cafe, the slot, the guest, the pet flag and the serve mode. The mode
    // follows the spicy value, 0 or 1, but quests 54 and 59 make it 2, even with spicy set in the
    // last case.
    struct Case {
        int quest, spicy, pass;
        std::string p;
    } cases[] = {
        {0, 0, 1, "1001,1,3,1,0"},
        {0, 1, 0, "1001,1,3,0,1"},
        {54, 0, 1, "1001,1,3,1,2"},
        {59, 1, 1, "1001,1,3,1,2"},
    };
    std::size_t asked = 0;
    // A refusing answer is enough, as only the request is of interest. It also keeps the order
    // from being applied between the cases.
    server.setAnswer(kComplete, rslt("-1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        questIndex = c.quest;
        holdOrders({{1, breadOrder(kGuest)}});
        // The pet flag is kept in the guest's slot, so the order has to be there before it is
        // saved.
        mgr->fnPetOrderPassSave(kGuest, c.pass != 0);
        mgr->CompleteOrder_Guest(kGuest, c.spicy);
        ASSERT_TRUE(answered(kComplete, ++asked));
        EXPECT_EQ(lastP(kComplete), c.p);
    }
    ASSERT_FALSE(gates.empty());
    // Each of the two paying roads passes a gate with a name of its own; the board's is different.
    EXPECT_EQ(gates.back(), "CZQGuestMgr:6214");
}

TEST_F(OrderTest, PayingFromTheBoardDropsThePetPartUpToLevelThirteen)
{
    // At level 13 the saved pet flag goes out as 0, from 14 on as 1. Quest 54 does not change the
    // mode on this road, so the spicy value 1 stays, while quest 34 turns it into 2.
    struct Case {
        int level, quest, spicy;
        std::string p;
    } cases[] = {
        {13, 0, 0, "1001,1,3,0,0"},
        {14, 0, 0, "1001,1,3,1,0"},
        {14, 54, 1, "1001,1,3,1,1"},
        {14, 34, 0, "1001,1,3,1,2"},
    };
    std::size_t asked = 0;
    server.setAnswer(kComplete, rslt("-1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        questIndex = c.quest;
        holdOrders({{1, breadOrder(kGuest)}});
        // The flag is saved as true in all the cases, so the 0 sent at level 13 comes from the
        // level and not from the order.
        mgr->fnPetOrderPassSave(kGuest, true);
        mgr->CompleteOrder_Board(kGuest, c.spicy);
        ASSERT_TRUE(answered(kComplete, ++asked));
        EXPECT_EQ(lastP(kComplete), c.p);
    }
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CZQGuestMgr:6101");
}

TEST_F(OrderTest, APaidOrderWithoutAWindowIsAppliedByTheManager)
{
    ObjData* bread = goods(kBread);
    // Five breads against an order of two leave three, which tells a single delivery from none and
    // from a double one.
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(bread, 5, false);
    ASSERT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(bread), 5);
    holdOrders({{1, breadOrder(kGuest)}});
    CZQGuest* guest = seat(kGuest, 0);
    ASSERT_NE(guest, nullptr);
    int boards = 0;
    tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard.link([&] { ++boards; });
    server.setAnswer(kComplete, rslt("1", "<CafeOrder CN=\"0\" CC=\"0\"/><STF CNT=\"2\" PHP=\"0\" NF=\"0\"/><ME P=\"7\"/>"));
    // An empty list is prepared because a pay that succeeds reads the orders again.
    server.setAnswer(kList, orderList({}));
    mgr->CompleteOrder_Guest(kGuest, 0);
    ASSERT_TRUE(answered(kComplete, 1));
    ASSERT_TRUE(answered(kList, 1)) << "the list is read again";

    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(bread), 3) << "two breads served";
    EXPECT_TRUE(guest->getCompletOrder());
    // No bill to play: the guest gets up at once, and the list opens the board.
    auto* drink = dynamic_cast<FSG_Drink*>(guest->getStateMachine()->getState(FSG_DRINK));
    ASSERT_NE(drink, nullptr);
    // The leave time stays 0 until the guest is told to go, so a value above it means that the
    // guest was sent off.
    EXPECT_GT(drink->leaveTime(), 0);
    EXPECT_EQ(boards, 1);
    tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard.unlink();
    EXPECT_EQ(orderStep, (std::vector<bool>{true, false})) << "the order step opens and closes";
    EXPECT_TRUE(counted(1));
    EXPECT_TRUE(counted(2));
    EXPECT_TRUE(counted(3));
}

// The bill and the profile window of a bare controller; VIP 1's record at a friendliness level.
class BilledOrderTest : public OrderTest {
protected:
    // A fatal failure in the base set-up only returns from that function. It is checked here so
    // that no windows are built on a scene that may not be there.
    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        tables = CZQObjectTables::getObjTables();
        ASSERT_NE(tables, nullptr);
        ASSERT_NE(windows->bill(), nullptr);
        ASSERT_NE(windows->npcs(), nullptr);
    }
    // The windows go first, while the scene they were built on still exists.
    void TearDown() override
    {
        windows.reset();
        OrderTest::TearDown();
    }

    // Returns the live record, so a test can set the starting friendliness through it and read the
    // result from the same place.
    NpcInfo& rosa() const { return windows->npc(1); }
    // The friendliness total at which a level begins; the tests use these totals to land exactly
    // on a level or just past it.
    int expAt(int level) const { return tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(level); }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    CZQObjectTables* tables = nullptr;
};

TEST_F(BilledOrderTest, APaidOrderOpensTheBillWithTheAnswersValuesAndRaisesTheFriendliness)
{
    constexpr int kRosa = guestmgrtest::kVipRosa;
    const int e2 = expAt(2), e3 = expAt(3);
    ASSERT_GT(e3, e2);
    // The record starts exactly at level 2 and the answer brings the total for level 3. If those
    // were 100 and 250, the bill would show a gain of 150.
    rosa().friendlyExp = static_cast<uint32_t>(e2);
    rosa().friendlyLevel = 2;
    holdOrders({{1, breadOrder(kRosa)}});
    CZQGuest* guest = seat(kRosa, 0);
    ASSERT_NE(guest, nullptr);
    ASSERT_EQ(guest->getVipNumber(), 1);
    int boards = 0;
    tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard.link([&] { ++boards; });
    // NF is the new total, not the gain. CN and CC become the card kind and count on the bill, PHP
    // the pet cost, and P the event value.
    server.setAnswer(kComplete, rslt("1", "<CafeOrder CN=\"2\" CC=\"3\"/><STF CNT=\"2\" PHP=\"4\" NF=\"" +
                                              std::to_string(e3) + "\"/><ME P=\"7\"/>"));
    server.setAnswer(kList, orderList({}));
    mgr->CompleteOrder_Guest(kRosa, 0);
    ASSERT_TRUE(answered(kComplete, 1));
    ASSERT_TRUE(answered(kList, 1));
    tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard.unlink();

    VAZReceiptWnd* bill = windows->bill();
    EXPECT_TRUE(bill->isVisible());
    // The bill has to know its guest, since that guest stays in its seat for as long as the bill
    // plays.
    EXPECT_EQ(bill->getGuest(), guest);
    ASSERT_NE(bill->getReceiptInfo(), nullptr);
    EXPECT_EQ(bill->getReceiptInfo()->item[0], kBread);
    EXPECT_EQ(bill->getReceiptInfo()->grade, 2);
    EXPECT_EQ(bill->getGrade(), 2);
    EXPECT_EQ(bill->getPetCost(), 4);
    EXPECT_EQ(bill->getFriendlinessGain(), e3 - e2);
    EXPECT_EQ(bill->getEventValue(), 7);
    EXPECT_EQ(bill->getNPCCardKind(), 2);
    EXPECT_EQ(bill->getNPCCardCount(), 3);
    EXPECT_EQ(rosa().friendlyExp, static_cast<uint32_t>(e3));
    EXPECT_EQ(rosa().friendlyLevel, 3);
    // The bill plays first: the guest stays seated and the list answer leaves the board shut.
    auto* drink = dynamic_cast<FSG_Drink*>(guest->getStateMachine()->getState(FSG_DRINK));
    ASSERT_NE(drink, nullptr);
    EXPECT_EQ(drink->leaveTime(), 0);
    EXPECT_EQ(boards, 0);
}

TEST_F(BilledOrderTest, TheBillOffersThePackageOnAFriendlinessLevelOfThreeWhileABillboardGradeIsUnowned)
{
    constexpr int kRosa = guestmgrtest::kVipRosa;
    const int e2 = expAt(2), e3 = expAt(3), e4 = expAt(4);
    ASSERT_LT(e2, e3);
    // Leaves room for a total one above the start of level 3 that is still level 3, which the case
    // without a level-up relies on.
    ASSERT_LT(e3 + 1, e4);
    // The first two numbers are the record before the pay, the third is the new total from the
    // answer. The package is offered only on reaching level 3, and only while some grade is
    // unowned.
    struct Case {
        const char* name;
        int before, level, friendliness;
        bool allGraded;
        bool offered;
    } cases[] = {
        {"up to 3, a grade unowned", e2, 2, e3, false, true},
        {"up to 3, every grade owned", e2, 2, e3, true, false},
        {"up to 4", e3, 3, e4, false, false},
        {"no level-up", e3, 3, e3 + 1, false, false},
    };
    CZQGuest* guest = seat(kRosa, 0);
    ASSERT_NE(guest, nullptr);
    VAZReceiptWnd* bill = windows->bill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int vip = 1; vip <= CSNGAvataWnd::kVipCount; ++vip) {
            NpcInfo& record = windows->npc(vip);
            // Without a billboard record all grades count as unowned. Filling the counts with 1
            // marks each grade as owned, for every VIP guest and not just the one who pays.
            record.billboard.reset();
            if (c.allGraded) {
                record.billboard = std::make_unique<tagNPCBILLBOARDINFO>();
                record.billboard->count.fill(1);
            }
        }
        rosa().friendlyExp = static_cast<uint32_t>(c.before);
        rosa().friendlyLevel = static_cast<uint8_t>(c.level);
        // The order is written again for each case, because a pay that has been applied uses it
        // up.
        holdOrders({{1, breadOrder(kRosa)}});
        const std::string answer = rslt("1", "<STF CNT=\"1\" NF=\"" + std::to_string(c.friendliness) + "\"/>");
        // The answer is handed straight to the manager. Nothing goes over the network, so there is
        // nothing to wait for.
        ASSERT_TRUE(mgr->ComplateOrderList_AtGuestIndex(answer.c_str(), kRosa, "order", "complete_cafe_order"));
        EXPECT_TRUE(bill->isVisible());
        EXPECT_EQ(bill->getOpenPackage(), c.offered);
        EXPECT_EQ(bill->getFriendlinessGain(), c.friendliness - c.before);
        // The offer is taken back by hand, so a case that expects none cannot find the one made
        // before it.
        bill->setOpenPackage(false);
        bill->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
    }
}

TEST_F(BilledOrderTest, TheBillShowsWhileThePayIsOutAndHidesAgainWhenThePayFails)
{
    constexpr int kRosa = guestmgrtest::kVipRosa;
    CZQGuest* guest = seat(kRosa, 0);
    ASSERT_NE(guest, nullptr);
    VAZReceiptWnd* bill = windows->bill();
    std::size_t asked = 0;
    // "" stands for a transfer dropped without an answer.
    for (const bool board : {false, true})
        for (const char* result : {"0", "-1", ""}) {
            SCOPED_TRACE(std::string(board ? "board " : "window ") + result);
            // Hidden before each pay, so that being visible afterwards is the work of this pay.
            bill->setVisible(false);
            holdOrders({{1, breadOrder(kRosa)}});
            if (*result)
                server.setAnswer(kComplete, rslt(result, "<STF CNT=\"2\"/>"));
            else
                server.setFault(kComplete, testserver::Fault::closedWithoutAnswer());
            // Both roads must treat the bill alike, so the same three failures run through each.
            board ? mgr->CompleteOrder_Board(kRosa, 0) : mgr->CompleteOrder_Guest(kRosa, 0);
            // Checked before the answer is waited for, which makes this the state while the
            // request is still under way.
            EXPECT_TRUE(bill->isVisible()) << "shown while the pay is out";
            ASSERT_TRUE(answered(kComplete, ++asked));
            server.clearFaults();
            EXPECT_FALSE(bill->isVisible());
            // The bill is emptied as well as hidden, so it no longer points at a guest whose pay
            // did not go through.
            EXPECT_EQ(bill->getGuest(), nullptr);
        }
    // The next pay goes through and plays the bill for the guest.
    holdOrders({{1, breadOrder(kRosa)}});
    server.setAnswer(kComplete, rslt("1", "<STF CNT=\"2\"/>"));
    server.setAnswer(kList, orderList({}));
    mgr->CompleteOrder_Board(kRosa, 0);
    ASSERT_TRUE(answered(kComplete, ++asked));
    // With a good answer the bill stays up and now holds the guest, where a failed pay leaves it
    // hidden and without one.
    EXPECT_TRUE(bill->isVisible());
    EXPECT_EQ(bill->getGuest(), guest);
    bill->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
}

TEST_F(BilledOrderTest, AVipPayWithoutTheNewFriendlinessKeepsTheRecord)
{
    constexpr int kRosa = guestmgrtest::kVipRosa;
    const int kDailyFriendliness = 15;
    const int e2 = expAt(2);
    CZQGuest* guest = seat(kRosa, 0);
    ASSERT_NE(guest, nullptr);
    VAZReceiptWnd* bill = windows->bill();
    // The first answer has no STF element at all; the second has one that lacks the new total.
    for (const char* extra : {"", "<STF CNT=\"2\" PHP=\"1\"/>"}) {
        SCOPED_TRACE(*extra ? "no NF" : "no STF");
        // Five above the start of level 2, so a record set back to the level's start would show up
        // just as one set to 0 would.
        rosa().friendlyExp = static_cast<uint32_t>(e2 + 5);
        rosa().friendlyLevel = 2;
        dailies.clear();
        holdOrders({{1, breadOrder(kRosa)}});
        ASSERT_TRUE(mgr->ComplateOrderList_AtGuestIndex(rslt("1", extra).c_str(), kRosa, "order", "complete_cafe_order"));
        EXPECT_EQ(rosa().friendlyExp, static_cast<uint32_t>(e2 + 5));
        EXPECT_EQ(rosa().friendlyLevel, 2);
        EXPECT_EQ(bill->getFriendlinessGain(), 0);
        // The entry is looked up by its number, so its place among other daily reports does not
        // matter.
        const auto friendliness = std::find_if(dailies.begin(), dailies.end(),
                                               [&](const auto& d) { return d.first == kDailyFriendliness; });
        ASSERT_NE(friendliness, dailies.end());
        // The daily is still reported, but with no progress, because no friendliness was gained.
        EXPECT_EQ(friendliness->second, 0);
        bill->fnSetShow(false, nullptr, nullptr, 0, 0, 0, 0);
    }
}

TEST_F(OrderTest, ARefusedPayAnswerAppliesNothing)
{
    ObjData* bread = goods(kBread);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(bread, 5, false);
    std::size_t asked = 0;
    // "" stands for a transfer dropped without an answer.
    for (const char* result : {"0", "-1", "2", ""}) {
        SCOPED_TRACE(result);
        dailies.clear();
        orderStep.clear();
        holdOrders({{1, breadOrder(kGuest)}});
        // The count from before the pay. If it is unchanged afterwards, the refused pay did not
        // cause the list to be read again.
        const std::size_t lists = sent(kList);
        if (*result)
            server.setAnswer(kComplete, rslt(result, "<STF CNT=\"2\"/>"));
        else
            server.setFault(kComplete, testserver::Fault::closedWithoutAnswer());
        mgr->CompleteOrder_Guest(kGuest, 0);
        ASSERT_TRUE(answered(kComplete, ++asked));
        server.clearFaults();
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(bread), 5);
        EXPECT_TRUE(dailies.empty());
        EXPECT_EQ(sent(kList), lists);
        EXPECT_EQ(orderStep, (std::vector<bool>{true, false})) << "the order step is closed again";
    }
    // Applied directly, a guest that holds no slot takes nothing either.
    holdOrders({{1, breadOrder(6)}});
    EXPECT_FALSE(mgr->ComplateOrderList_AtGuestIndex(rslt("1").c_str(), kGuest, "order", "complete_cafe_order"));
    EXPECT_FALSE(mgr->ComplateOrderList_AtGuestIndex(rslt("1").c_str(), 0, "order", "complete_cafe_order"));
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(bread), 5);
    EXPECT_TRUE(dailies.empty());
    // The next payment goes through: the order's two breads leave the storage.
    orderStep.clear();
    holdOrders({{1, breadOrder(kGuest)}});
    server.setAnswer(kComplete, rslt("1", "<STF CNT=\"2\"/>"));
    mgr->CompleteOrder_Guest(kGuest, 0);
    ASSERT_TRUE(answered(kComplete, ++asked));
    // Still five after all the refusals, the stock now drops by the two breads of this one order.
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(bread), 3);
    EXPECT_EQ(orderStep, (std::vector<bool>{true, false}));
}

TEST_F(OrderTest, AWindowThatTakesThePayAnswerIsLeftToApplyIt)
{
    std::vector<std::string> taken;
    // Returning true tells the manager that the answer has been taken. It must then neither
    // deliver the goods nor close the order step.
    tradeApi().CSNGOrderBoardWnd.recive_complete_cafe_order.link([&](const std::string& answer, int guest, bool) {
        taken.push_back(std::to_string(guest) + (answer.find("Result=\"1\"") != std::string::npos ? " ok" : ""));
        return true;
    });
    ObjData* bread = goods(kBread);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(bread, 5, false);
    holdOrders({{1, breadOrder(kGuest)}});
    server.setAnswer(kComplete, rslt("1"));
    mgr->CompleteOrder_Board(kGuest, 0);
    ASSERT_TRUE(answered(kComplete, 1));
    EXPECT_EQ(taken, std::vector<std::string>{"3 ok"});
    // The window took the answer without serving anything, so a lower count could only mean that
    // the manager applied it as well.
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(bread), 5);
    EXPECT_EQ(orderStep, std::vector<bool>{true}) << "the board clears the order step itself";
}

TEST_F(OrderTest, WithoutABillThePaidGuestLeavesAtOnce)
{
    // The clock is fixed, so the leave time can be compared exactly: 1,800,000,000 s is
    // 1,800,000,000,000 ms.
    engine::ManualClock clock(1'800'000'000.0);
    holdOrders({{1, breadOrder(kGuest)}});
    CZQGuest* guest = seat(kGuest, 0);
    ASSERT_NE(guest, nullptr);
    // Eating seen from the back has to become paying seen from the back, so the guest keeps the
    // way it faces.
    guest->ChangeMotion(CZQGuest::kMotionEatBack);
    ASSERT_TRUE(mgr->ComplateOrderList_AtGuestIndex(rslt("1", "<STF CNT=\"1\"/>").c_str(), kGuest, "order",
                                                    "complete_cafe_order"));
    auto* drink = dynamic_cast<FSG_Drink*>(guest->getStateMachine()->getState(FSG_DRINK));
    ASSERT_NE(drink, nullptr);
    EXPECT_EQ(drink->leaveTime(), int64_t{1'800'000'000'000});
    EXPECT_EQ(guest->getCurMotion(), CZQGuest::kMotionPayBack);
}

// --- cancelling and the ribbon-paid wait -------------------------------------------------------

TEST_F(OrderTest, CancellingMarksTheSlotsWait)
{
    server.setAnswer("order/delete_cafe_order", rslt("1", "<DT T=\"" + std::to_string(kNow + 600) + "\"/>"));
    server.setAnswer("order/cancel_cafe_ad", rslt("1", "<DT T=\"5\"/>"));
    // Slot 2 has a guest but no item, which makes it an ad order, and so its cancel goes out under
    // another command than that of slot 1.
    holdOrders({{1, breadOrder(kGuest)}, {2, {{"npc_idx", "6"}, {"utime", std::to_string(kNow)}}}});
    // The cancel returns once its answer is in, so the slot can be read on the next lines without
    // waiting.
    ASSERT_TRUE(mgr->DeleteOrderList_AtGuestIndex(kGuest));
    EXPECT_EQ(lastP("order/delete_cafe_order"), "1001,1,3");
    // The slot does not become free: it turns into a timed entry that lasts until the time in the
    // answer, and the goods and gold of the order are wiped.
    EXPECT_EQ(slot(1).guestIndex, ODER_INFO::kTimedEntry);
    EXPECT_EQ(slot(1).time, static_cast<int32_t>(kNow + 600));
    EXPECT_EQ(slot(1).items[0], 0);
    EXPECT_EQ(slot(1).gold, 0);

    ASSERT_TRUE(mgr->DeleteOrderList_AtGuestIndex(6));
    EXPECT_EQ(lastP("order/cancel_cafe_ad"), "1001,2");
    EXPECT_EQ(slot(2).guestIndex, ODER_INFO::kAdGuest);
    // Cancelling an ad also moves the time of the last ad to now.
    EXPECT_EQ(adUsed, kNow);
    EXPECT_FALSE(mgr->SerchOrderList_enAble(2)) << "both slots wait";

    // A refused or dropped cancel leaves the order as it was ("" stands for the dropped one); the
    // next cancel goes through.
    for (const char* result : {"0", "-2", ""}) {
        SCOPED_TRACE(result);
        // A refusal must leave both guest and goods in place, so each round starts from a complete
        // order.
        holdOrders({{1, breadOrder(kGuest)}});
        if (*result)
            server.setAnswer("order/delete_cafe_order", rslt(result));
        else
            server.setFault("order/delete_cafe_order", testserver::Fault::closedWithoutAnswer());
        EXPECT_FALSE(mgr->DeleteOrderList_AtGuestIndex(kGuest));
        server.clearFaults();
        EXPECT_EQ(slot(1).guestIndex, kGuest);
        EXPECT_EQ(slot(1).items[0], kBread);
    }
    server.setAnswer("order/delete_cafe_order", rslt("1", "<DT T=\"" + std::to_string(kNow + 600) + "\"/>"));
    EXPECT_TRUE(mgr->DeleteOrderList_AtGuestIndex(kGuest));
    EXPECT_EQ(slot(1).guestIndex, ODER_INFO::kTimedEntry);
}

TEST_F(OrderTest, TheRibbonPaidWaitIsPutBackWhenItsRequestFails)
{
    const std::string waiting = std::to_string(kNow + 900);
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
        int32_t time;
    } cases[] = {
        {"paid", rslt("1"), false, 100},
        {"refused", rslt("-4"), false, static_cast<int32_t>(kNow + 900)},
        {"dropped", rslt("1"), true, static_cast<int32_t>(kNow + 900)},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An entry with guest -1 is a slot that is waiting until its time, here 900 s from now.
        holdOrders({{3, {{"npc_idx", "-1"}, {"utime", waiting}}}});
        server.setAnswer("order/delete_cafe_order_with_ribbon", c.answer);
        if (c.drop)
            server.setFault("order/delete_cafe_order_with_ribbon", testserver::Fault::closedWithoutAnswer());
        mgr->delete_cafe_order_with_ribbon(3);
        // The wait is lifted before the server has answered: the time goes from 900 s ahead to
        // 100, which is long past. If the request is refused or dropped, the old time comes back.
        EXPECT_EQ(slot(3).time, 100) << "free at once while the request is out";
        ASSERT_TRUE(answered("order/delete_cafe_order_with_ribbon", ++asked));
        server.clearFaults();
        EXPECT_EQ(lastP("order/delete_cafe_order_with_ribbon"), "1001,3");
        EXPECT_EQ(slot(3).time, c.time);
    }
    // Slots run from 1 to 12, so neither 13 nor 0 names one, and no request may go out for them.
    mgr->delete_cafe_order_with_ribbon(13);
    mgr->delete_cafe_order_with_ribbon(0);
    EXPECT_EQ(sent("order/delete_cafe_order_with_ribbon"), asked);
}

// --- against the server's own order list ------------------------------------------------------

TEST_F(OrderTest, AnOrdersLifeAgainstTheServersList)
{
    ObjData* bread = goods(kBread);
    // Three breads against an order of one, so two must be left once it is paid.
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(bread, 3, false);
    std::size_t lists = 0;
    // No answers are set in this test, so the local server replies from its own order list and
    // keeps it from one request to the next.
    mgr->multy_get_cafe_order();
    ASSERT_TRUE(answered(kList, ++lists));
    ASSERT_EQ(mgr->getOrderSlots().size(), 12u);
    EXPECT_EQ(slot(1).guestIndex, kGuest) << "the cafe starts with one open order";
    EXPECT_EQ(slot(1).items[0], kBread);
    EXPECT_EQ(slot(2).guestIndex, 0);

    // A new guest's order takes the first free slot.
    seat(6, 1);
    ASSERT_TRUE(mgr->create_cafe_order(6));
    ASSERT_TRUE(answered(kCreate, 1));
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(6), 2);
    EXPECT_EQ(mgr->getDoorGuest(), 0);

    // Paying the first order empties its slot on the server; the list read after it shows that.
    seat(kGuest, 0);
    mgr->CompleteOrder_Guest(kGuest, 0);
    ASSERT_TRUE(answered(kComplete, 1));
    ASSERT_TRUE(answered(kList, ++lists));
    // A slot index of 0 means that the guest holds none.
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 0);
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(6), 2);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(bread), 2)
        << "the one bread of the paid order left storage";

    // Cancelling the second makes its slot wait.
    ASSERT_TRUE(mgr->DeleteOrderList_AtGuestIndex(6));
    EXPECT_EQ(slot(2).guestIndex, ODER_INFO::kTimedEntry);
    // The server chooses how long the wait lasts, so the test only asks that it has not run out
    // yet.
    EXPECT_GT(server_time::remaining(kNow, static_cast<uint32_t>(slot(2).time)), 0);
    // The cancel marked the slot locally. Reading the list again replaces that mark with what the
    // server holds.
    mgr->multy_get_cafe_order();
    ASSERT_TRUE(answered(kList, ++lists));
    EXPECT_EQ(slot(2).guestIndex, ODER_INFO::kTimedEntry) << "the server holds the wait too";
    EXPECT_EQ(mgr->Serch_Cancel_Count(), 1);
}

// --- the list and the watched ad ---------------------------------------------------------------

TEST_F(OrderTest, ARefusedListGateClearsTheAdViewAndSendsNothing)
{
    // Raised first, so that the refused gate has something to clear.
    mgr->setADView(true);
    gateOpen = false;
    mgr->multy_get_cafe_order();
    EXPECT_FALSE(mgr->getADView());
    EXPECT_EQ(gates, std::vector<std::string>{"CZQGuestMgr:3443"});
    // With the gate open again the same call goes through, and the count of one answer shows that
    // the refused call never reached the server.
    gateOpen = true;
    int boards = 0;
    tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard.link([&] { ++boards; });
    server.setAnswer(kList, orderList({{1, breadOrder(kGuest)}}));
    mgr->multy_get_cafe_order();
    ASSERT_TRUE(answered(kList, 1));
    EXPECT_EQ(lastP(kList), "1001");
    EXPECT_EQ(slot(1).guestIndex, kGuest);
    EXPECT_EQ(boards, 1);
}

TEST_F(OrderTest, TheBlockingListReadsTheShownCafesOrdersAfresh)
{
    holdOrders({{1, breadOrder(kGuest)}});
    // Saved for the order that is about to be replaced. The new list's order must not take the
    // flag over.
    mgr->fnPetOrderPassSave(kGuest, true);
    server.setAnswer(kList, orderList({{2, breadOrder(6)}}));
    // This read returns only when the slots have been filled, so they can be checked directly.
    ASSERT_TRUE(mgr->get_cafe_order_for_BackMyMap());
    EXPECT_EQ(lastP(kList), "1001");
    // Slot 1 is missing from the new list and must be emptied; an entry left standing would be an
    // order the server does not know.
    EXPECT_EQ(slot(1).guestIndex, 0);
    EXPECT_EQ(slot(2).guestIndex, 6);
    EXPECT_EQ(slot(2).petOrderPass, 0);

    // On a friend's map the friend's cafe is asked for.
    auto* info = new FriendInfo();
    info->setCafeId(2002);
    // The hook below hands out a plain pointer, so this reference keeps the friend alive for as
    // long as the hook is used.
    engine::RefPtr<CSNGFriend> visited(CSNGFriend::Create(info));
    appApi().CZQGameLayer.getFriend.link([&]() -> engine::Node* { return visited.get(); });
    friendMap = true;
    ASSERT_TRUE(mgr->get_cafe_order_for_BackMyMap());
    EXPECT_EQ(lastP(kList), "2002");

    server.setAnswer(kList, rslt("-1"));
    EXPECT_FALSE(mgr->get_cafe_order_for_BackMyMap());
    EXPECT_EQ(slot(2).guestIndex, 6) << "a refused list keeps the slots";
}

TEST_F(OrderTest, AWatchedAdShowsTheDoubledGoldOnTheBoard)
{
    std::vector<std::pair<int, int>> shown;
    // The board is made to report itself as shown, and the calls it gets are recorded instead of
    // being drawn.
    tradeApi().CSNGOrderBoardWnd.isVisible.link([] { return true; });
    tradeApi().CSNGOrderBoardWnd.fnADWatched.link([&](int guest, int gold) { shown.push_back({guest, gold}); });
    int secondCount = 0;
    shopApi().ZQAd.addSecretGardenCount.link([&] { ++secondCount; });
    holdOrders({{4, breadOrder(kGuest)}});
    server.setAnswer("order/complete_watch_ad", rslt("1"));
    mgr->complete_watch_ad(kGuest);
    ASSERT_TRUE(answered("order/complete_watch_ad", 1));
    EXPECT_EQ(lastP("order/complete_watch_ad"), "1001,4,3");
    // The order's gold of 30 and 20 makes 50, which the ad doubles to 100.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{kGuest, 100}}));
    // The slot is marked as well, so the watched ad is held with the order and not only shown on
    // the board.
    EXPECT_EQ(slot(4).adWatched, 1);
    EXPECT_EQ(secondCount, 1);

    mgr->complete_watch_ad(6);
    EXPECT_EQ(sent("order/complete_watch_ad"), 1u) << "a guest without a slot sends nothing";
}

// A refused or dropped watched-ad report doubles nothing; the next report goes through.
TEST_F(OrderTest, ARefusedWatchedAdDoublesNothing)
{
    std::vector<std::pair<int, int>> shown;
    tradeApi().CSNGOrderBoardWnd.isVisible.link([] { return true; });
    tradeApi().CSNGOrderBoardWnd.fnADWatched.link([&](int guest, int gold) { shown.push_back({guest, gold}); });
    int secondCount = 0;
    shopApi().ZQAd.addSecretGardenCount.link([&] { ++secondCount; });
    std::size_t asked = 0;
    for (const char* result : {"0", "-1", ""}) {
        SCOPED_TRACE(result);
        // A new order for each round, so the mark for a watched ad starts at 0.
        holdOrders({{4, breadOrder(kGuest)}});
        if (*result)
            server.setAnswer("order/complete_watch_ad", rslt(result));
        else
            server.setFault("order/complete_watch_ad", testserver::Fault::closedWithoutAnswer());
        mgr->complete_watch_ad(kGuest);
        ASSERT_TRUE(answered("order/complete_watch_ad", ++asked));
        server.clearFaults();
        EXPECT_EQ(slot(4).adWatched, 0);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(secondCount, 0);
    }
    // The order of the last refused round is still in slot 4 and unmarked, so the same ad can be
    // reported again without setting anything up.
    server.setAnswer("order/complete_watch_ad", rslt("1"));
    mgr->complete_watch_ad(kGuest);
    ASSERT_TRUE(answered("order/complete_watch_ad", ++asked));
    EXPECT_EQ(slot(4).adWatched, 1);
    EXPECT_EQ(secondCount, 1);
}

// The end of an ad order, without a window to take its answer: the guest is done (it pays and
// gets up) and the list is read again; a refused or dropped end changes nothing, and the next end
// goes through.
TEST_F(OrderTest, TheEndOfAnAdOrderLetsItsGuestGoOnlyWhenTheServerTakesIt)
{
    // As in the test of a pay without a bill, a fixed clock lets the leave time be compared to the
    // millisecond.
    engine::ManualClock clock(1'800'000'000.0);
    // An entry with a guest and a time but no item is an ad order.
    const std::map<std::string, std::string> adOrder = {{"npc_idx", std::to_string(kGuest)},
                                                        {"utime", std::to_string(kNow)}};
    holdOrders({{2, adOrder}});
    CZQGuest* guest = seat(kGuest, 0);
    ASSERT_NE(guest, nullptr);
    // Eating at its table.
    guest->getStateMachine()->setCurrentState(FSG_DRINK);
    auto* drink = dynamic_cast<FSG_Drink*>(guest->getStateMachine()->getState(FSG_DRINK));
    ASSERT_NE(drink, nullptr);
    std::size_t asked = 0;
    for (const char* result : {"0", "-1", ""}) {
        SCOPED_TRACE(result);
        // Set in each round so that the check after the answer would notice a change to the paying
        // motion.
        guest->ChangeMotion(CZQGuest::kMotionEatFront);
        const std::size_t lists = sent(kList);
        if (*result)
            server.setAnswer("order/complete_cafe_ad", rslt(result));
        else
            server.setFault("order/complete_cafe_ad", testserver::Fault::closedWithoutAnswer());
        mgr->complete_cafe_ad(kGuest, false, true);
        ASSERT_TRUE(answered("order/complete_cafe_ad", ++asked));
        server.clearFaults();
        // Still 0, so the guest has not been told to leave, and the other checks confirm that it
        // goes on eating with its order open.
        EXPECT_EQ(drink->leaveTime(), 0);
        EXPECT_FALSE(guest->getCompletOrder());
        EXPECT_EQ(guest->getCurMotion(), CZQGuest::kMotionEatFront);
        EXPECT_EQ(sent(kList), lists);
    }
    server.setAnswer("order/complete_cafe_ad", rslt("1"));
    mgr->complete_cafe_ad(kGuest, false, true);
    ASSERT_TRUE(answered("order/complete_cafe_ad", ++asked));
    // Cafe, slot 2, the guest, 0 for a watched ad.
    EXPECT_EQ(lastP("order/complete_cafe_ad"), "1001,2,3,0");
    // The guest is sent off at the very moment the server agrees, and it pays facing front because
    // it was eating that way.
    EXPECT_EQ(drink->leaveTime(), int64_t{1'800'000'000'000});
    EXPECT_TRUE(guest->getCompletOrder());
    EXPECT_EQ(guest->getCurMotion(), CZQGuest::kMotionPayFront);
    EXPECT_TRUE(answered(kList, 1));
}

}  // namespace
}  // namespace ordertest
