// The order slots: reading whole answers, the free-slot rule, satisfaction, the ad checks, the
// temporary store and the log text.
#include "GuestOrderFixture.h"

#include <algorithm>
#include <array>

#include <rapidxml/rapidxml.hpp>

#include "data/XmlAttr.h"

namespace ordertest {
namespace {

// Builds server answers as attribute maps, feeds them to the order manager and compares its slots,
// checks and log text with worked values. breadOrder supplies the plain paid order that most tests
// start from, with its numbers as text because they become answer attributes, and holdOrders
// brings such maps into the slots by slot number. Times are offsets in seconds from kNow, so each
// limit can be tried on both its sides. The ad tests also set fixture values such as adUsed and
// adViews, which must be in place before the manager is asked.
std::map<std::string, std::string> breadOrder(int guest, int time)
{
    return {{"npc_idx", std::to_string(guest)}, {"idx_1", "4"}, {"cnt_n", "1"}, {"gold_n", "30"},
            {"exp_n", "5"}, {"utime", std::to_string(time)}};
}

TEST_F(OrderTest, LoginReaderDropsPetPassesTheRefreshKeepsThemSlotBySlot)
{
    auto first = breadOrder(kGuest, kNow - 60);
    // The parts between the # signs are pet index, stat kind, stat needed and HP needed; the
    // checks on slot 1 below read them back as 301, 1, 2 and 10.
    first["pord"] = "301#1#2#10";
    holdOrders({{1, first}, {2, breadOrder(6, kNow)}});
    ASSERT_EQ(mgr->getOrderSlots().size(), 12u);
    // Neither answer below carries a pass, so a 1 found after the refresh can only have come from
    // the slot as it stood before.
    mgr->fnPetOrderPassSave(kGuest, true);
    EXPECT_EQ(slot(2).petOrderPass, 0) << "a slot nobody passed keeps 0 through a refresh";

    ASSERT_TRUE(mgr->readserverscript_get_cafe_order(orderList({{1, first}, {2, breadOrder(6, kNow)}}).c_str()));
    EXPECT_EQ(slot(1).petOrderPass, 1);
    EXPECT_EQ(slot(2).petOrderPass, 0);
    EXPECT_EQ(slot(1).petIndex, 301);
    EXPECT_EQ(slot(1).petStatKind, 1);
    EXPECT_EQ(slot(1).petStatNeed, 2);
    EXPECT_EQ(slot(1).petHpNeed, 10);
    EXPECT_EQ(slot(1).items[0], kBread);
    EXPECT_EQ(slot(1).gold, 30);
    EXPECT_EQ(slot(1).time, static_cast<int32_t>(kNow - 60));

    // This answer lists slot 1 alone. Slot 2 held guest 6 until now, so finding 0 there shows that
    // the login reader starts from empty slots.
    ASSERT_TRUE(mgr->readserverscript_get_cafe_order_for_login(orderList({{1, first}}).c_str()));
    EXPECT_EQ(slot(1).petOrderPass, 0);
    EXPECT_EQ(slot(2).guestIndex, 0) << "the login reader keeps nothing of the slots before";
}

TEST_F(OrderTest, AnswerFieldsAreCheckedAsTheyAreRead)
{
    // Each row adds fields to a plain order and gives what the slot should hold. The text 7#3 sets
    // index 7 and leaves the HP at 0, while junk in a later part also discards the 7 already read
    // before it.
    struct Case {
        const char* what;
        std::map<std::string, std::string> extra;
        int adWatched, petIndex, petHp;
    } cases[] = {
        {"watched", {{"ad", "1"}}, 1, 0, 0},
        {"an ad value of 2 is ignored", {{"ad", "2"}}, 0, 0, 0},
        {"a short pet text fills what it has", {{"pord", "7#3"}}, 0, 7, 0},
        {"a pet text with junk drops the pet order", {{"pord", "7#x#1#5"}}, 0, 0, 0},
        {"a pet number too wide for its field drops it", {{"pord", "99999999999#1#1#1"}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fields = breadOrder(kGuest, kNow);
        // A map's insert leaves existing keys alone, so extra can only add fields that breadOrder
        // does not set. That is why the negative count below is written with the index operator
        // instead.
        fields.insert(c.extra.begin(), c.extra.end());
        holdOrders({{1, fields}});
        EXPECT_EQ(slot(1).adWatched, c.adWatched);
        EXPECT_EQ(slot(1).petIndex, c.petIndex);
        EXPECT_EQ(slot(1).petHpNeed, c.petHp);
    }
    auto wide = breadOrder(kGuest, kNow);
    wide["cnt_n"] = "-5";
    holdOrders({{1, wide}});
    EXPECT_EQ(slot(1).count, 0) << "a negative count must not wrap into a large one";
}

TEST_F(OrderTest, RefusedOrEmptyAnswersLeaveTheSlots)
{
    holdOrders({{1, breadOrder(kGuest, kNow)}});
    // Three outcomes differ here: a refusal code returns false, a success code without an order
    // list returns true, and text that cannot be read as an answer returns false. None of them may
    // clear the order held in slot 1.
    EXPECT_FALSE(mgr->readserverscript_get_cafe_order(rslt("-1").c_str()));
    EXPECT_TRUE(mgr->readserverscript_get_cafe_order(rslt("1").c_str()));
    EXPECT_FALSE(mgr->readserverscript_get_cafe_order("not an answer"));
    EXPECT_EQ(slot(1).guestIndex, kGuest);
}

TEST_F(OrderTest, AdValuesOfTheListReachTheAdManager)
{
    // Starting at -1 keeps a hook that was never called apart from one that was handed zeros.
    double coolTime = -1, lastUse = -1;
    // The node belongs to the parsed document, so the recorder copies the two numbers out during
    // the call instead of keeping the pointer.
    shopApi().ZQAd.fnApplyCafeOrder.link([&](rapidxml::xml_node<char>* node) {
        coolTime = first_attributeVal(node, "T");
        lastUse = first_attributeVal(node, "ADUT");
    });
    ASSERT_TRUE(mgr->readserverscript_get_cafe_order(
        orderList({{1, breadOrder(kGuest, kNow)}}, "T=\"300\" ADUT=\"999000\"").c_str()));
    EXPECT_EQ(coolTime, 300);
    EXPECT_EQ(lastUse, 999000);
}

TEST_F(OrderTest, FreeSlotRule)
{
    // The chair count limits how many slots are searched. A cancelled slot (-1) is free once utime
    // is no later than now, and an ad slot (-2) once the last ad use plus 50 s is: a use at kNow -
    // 49 ends at kNow + 1 and still waits, one at kNow - 50 ends exactly now. The row with a use
    // ahead of the clock matters because an unsigned now minus use would wrap to a huge elapsed
    // time.
    struct Case {
        const char* what;
        int chairs;
        std::map<int, std::map<std::string, std::string>> slots;
        uint32_t adut;
        bool free;
    } cases[] = {
        {"three chairs look at slots 1-3 only",
         3, {{1, breadOrder(1, kNow)}, {2, breadOrder(2, kNow)}, {3, breadOrder(3, kNow)}}, 0, false},
        {"a fourth chair finds slot 4", 4, {{1, breadOrder(1, kNow)}, {2, breadOrder(2, kNow)}, {3, breadOrder(3, kNow)}}, 0, true},
        {"no chairs", 0, {}, 0, false},
        {"a cancelled slot waits until its time", 1, {{1, {{"npc_idx", "-1"}, {"utime", std::to_string(kNow + 1)}}}}, 0, false},
        {"and is free at its time", 1, {{1, {{"npc_idx", "-1"}, {"utime", std::to_string(kNow)}}}}, 0, true},
        {"an ad slot waits 50 s after its use", 1, {{1, {{"npc_idx", "-2"}}}}, kNow - 49, false},
        {"and is free then", 1, {{1, {{"npc_idx", "-2"}}}}, kNow - 50, true},
        {"an ad use ahead of the clock keeps it waiting", 1, {{1, {{"npc_idx", "-2"}}}}, kNow + 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        adUsed = c.adut;
        holdOrders(c.slots);
        EXPECT_EQ(mgr->SerchOrderList_enAble(c.chairs), c.free);
    }
}

TEST_F(OrderTest, CancelledSlotsStillWaitingHoldBackChairs)
{
    // Slots 1 and 3 end 30 s and 1 s from now and are counted; slot 2 ended a second ago and is
    // not, which leaves 2.
    holdOrders({{1, {{"npc_idx", "-1"}, {"utime", std::to_string(kNow + 30)}}},
                {2, {{"npc_idx", "-1"}, {"utime", std::to_string(kNow - 1)}}},
                {3, {{"npc_idx", "-1"}, {"utime", std::to_string(kNow + 1)}}}});
    EXPECT_EQ(mgr->Serch_Cancel_Count(), 2);
}

TEST_F(OrderTest, SatisfactionFollowsTheLongestItemCountAndKindness)
{
    // The stored stat 4 reads back as 10, and the expected time below depends on that 10, hence
    // the check before going on.
    user->getUserData()->setUserKindnessStat(4);
    ASSERT_EQ(user->getUser_KindnessStat(), 10);
    goods(kBread)->setBuildTime(60);
    goods(kCake)->setBuildTime(120);
    // The expected time agrees with the longest build time by the count, half as much again, plus
    // 10 percent: 120 * 3 = 360, then 540, then 594. Up to 594 s the rating is 2, for the next 600
    // s (to 1194) it is 1, and after that 0. A wait of -30 puts the order ahead of the clock and
    // still rates 2.
    struct Case {
        int waited, rating;
    } cases[] = {{0, 2}, {594, 2}, {595, 1}, {1194, 1}, {1195, 0}, {-30, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waited);
        holdOrders({{1, {{"npc_idx", "3"}, {"idx_1", "4"}, {"idx_2", "5"}, {"cnt_n", "3"},
                         {"utime", std::to_string(static_cast<int64_t>(kNow) - c.waited)}}}});
        EXPECT_EQ(mgr->fnFindOrderProductLongtime(kGuest), 594);
        EXPECT_EQ(mgr->fnCalculSatisfaction(kGuest), c.rating);
    }
}

TEST_F(OrderTest, AnAdOrderRatesTwoAtOnceThenOneForTenMinutes)
{
    for (auto [waited, rating] : std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {600, 1}, {601, 0}}) {
        SCOPED_TRACE(waited);
        // No goods are named, so the time allowed is 0. The steps of the ordinary rule then fall
        // at 0 and 600: one second late already rates 1, and 601 rates 0.
        holdOrders({{1, {{"npc_idx", "3"}, {"utime", std::to_string(kNow - waited)}}}});
        EXPECT_EQ(mgr->fnCalculSatisfaction(kGuest), rating);
    }
}

TEST_F(OrderTest, AGoodsIdWithoutARowCountsNoBuildTime)
{
    goods(kBread)->setBuildTime(10);
    holdOrders({{1, {{"npc_idx", "3"}, {"idx_1", "4"}, {"idx_2", "777"}, {"cnt_n", "2"}, {"utime", std::to_string(kNow)}}}});
    // Bread gives 10 * 2 = 20, half as much again is 30, and the unknown id 777 adds nothing. The
    // kindness share is computed from the live value because this test does not set it; at 10 the
    // result would be 33.
    EXPECT_EQ(mgr->fnFindOrderProductLongtime(kGuest), 30 + 30 * user->getUser_KindnessStat() / 100);
}

TEST_F(OrderTest, AdOrderChecks)
{
    CZQGuest* ordinary = pooled(kGuest);
    CZQGuest* vip = pooled(guestmgrtest::kVipRosa);
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(vip, nullptr);
    // The first row meets every condition and the others each spoil one. The cool time must be
    // exceeded, not just reached: 301 s passes against 300 and 300 s does not. Views are summed,
    // so 3 + 2 reaches the limit of 5. The last row sets the cool time to 0, so only the use ahead
    // of the clock can refuse it.
    struct Case {
        const char* what;
        CZQGuest* guest;
        int level;
        bool friends, offered, adOrderHeld;
        int views, second, limit;
        uint32_t lastUse;
        int coolTime;
        bool view;
    } cases[] = {
        {"all met", ordinary, 14, false, true, false, 1, 1, 5, kNow - 301, 300, true},
        {"cool time not over", ordinary, 14, false, true, false, 1, 1, 5, kNow - 300, 300, false},
        {"a VIP never asks", vip, 14, false, true, false, 1, 1, 5, kNow - 301, 300, false},
        {"a friend's map", ordinary, 14, true, true, false, 1, 1, 5, kNow - 301, 300, false},
        {"level 4", ordinary, 4, false, true, false, 1, 1, 5, kNow - 301, 300, false},
        {"no ad offered", ordinary, 14, false, false, false, 1, 1, 5, kNow - 301, 300, false},
        {"an ad order in the slots", ordinary, 14, false, true, true, 1, 1, 5, kNow - 301, 300, false},
        {"daily limit reached by both counts", ordinary, 14, false, true, false, 3, 2, 5, kNow - 301, 300, false},
        {"a last use ahead of the clock", ordinary, 14, false, true, false, 1, 1, 5, kNow + 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        friendMap = c.friends;
        adOffered = c.offered;
        adViews = c.views;
        adSecond = c.second;
        adLimit = c.limit;
        adUsed = c.lastUse;
        adCoolTime = c.coolTime;
        // Slot 2 is taken by guest 6 either way. An order without goods or gold stands for the ad
        // order, so the two branches differ only in the kind of order held.
        if (c.adOrderHeld)
            holdOrders({{2, {{"npc_idx", "6"}, {"utime", std::to_string(kNow)}}}});
        else
            holdOrders({{2, breadOrder(6, kNow)}});
        EXPECT_EQ(mgr->fnADCheckView(c.guest), c.view);
    }
    // An ad slot inside its 50 s blocks the cool-time check whatever the cool time.
    adUsed = kNow - 40;
    // With no cool time, 40 s since the last use would be enough, so the refusal has to come from
    // the ad slot.
    adCoolTime = 0;
    holdOrders({{1, {{"npc_idx", "-2"}}}});
    EXPECT_FALSE(mgr->fnADCoolTimeCheck());
    // The payment-doubling button needs one view more in hand.
    friendMap = false;
    adOffered = true;
    // The view still to come counts too: 3 + 1 stays below the limit of 5, while 4 + 1 reaches it
    // and is refused.
    adViews = 3, adSecond = 0, adLimit = 5;
    EXPECT_TRUE(mgr->fnADViewCheckAtCafeOrder());
    adViews = 4;
    EXPECT_FALSE(mgr->fnADViewCheckAtCafeOrder());
}

TEST_F(OrderTest, TemporaryStoreHoldsCreatedOrdersUntilTheGuestArrives)
{
    ODER_INFO order;
    order.guestIndex = kGuest;
    mgr->fnCreateOrderTemporaryStorage(order, 2);
    order.guestIndex = 0;
    mgr->fnCreateOrderTemporaryStorage(order, 3);
    EXPECT_EQ(mgr->getOrderStore().size(), 1u) << "an order without a guest is not kept";
    // The check answers whether the guest has nothing waiting: false means an order is stored. It
    // still finds kGuest after the local order was changed to guest 0, so the store keeps its own
    // copy.
    EXPECT_FALSE(mgr->fnTemporaryStorageCheck(kGuest));
    EXPECT_TRUE(mgr->fnTemporaryStorageCheck(6));
    mgr->fnTemporaryStorageDeleteOrder(kGuest);
    EXPECT_TRUE(mgr->fnTemporaryStorageCheck(kGuest));
}

TEST_F(OrderTest, SlotNumbersOutsideOneToTwelveWriteNothing)
{
    holdOrders({{1, breadOrder(kGuest, kNow)}});
    ODER_INFO order;
    order.guestIndex = 9;
    for (int bad : {0, 13, -1}) {
        mgr->insertOrder(order, bad);
        mgr->insertSpecialOrder(order, bad);
    }
    // Every slot is searched, since a bad number could also land in a neighbour's place.
    for (const ODER_INFO& held : mgr->getOrderSlots())
        EXPECT_NE(held.guestIndex, 9);
    mgr->insertOrder(order, 12);
    EXPECT_EQ(slot(12).guestIndex, 9);
}

TEST_F(OrderTest, LookupsNeverTakeAnEmptySlotForAGuest)
{
    // A cancelled slot keeps -1 as its guest and an empty one 0, so a plain comparison would match
    // lookups for those two values. Slots count from 1, which leaves 0 free to mean not found.
    holdOrders({{1, {{"npc_idx", "-1"}, {"utime", "5"}}}, {4, breadOrder(kGuest, kNow)}});
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 4);
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(0), 0);
    EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(-1), 0);
    EXPECT_TRUE(mgr->isOrder_At_GuestIndex(kGuest));
    EXPECT_FALSE(mgr->isOrder_At_GuestIndex(6));
    EXPECT_EQ(mgr->fnOrderADCount(), 0);
}

TEST_F(OrderTest, MenuBoardListHasTwelveSlotsAndNoneOnlyWhereNothingWasRead)
{
    EXPECT_EQ(mgr->getOrderList().size(), 12u);
    for (const auto& entry : mgr->getOrderList())
        EXPECT_FALSE(entry.has_value());
    holdOrders({{1, breadOrder(kGuest, kNow)}});
    const auto list = mgr->getOrderList();
    ASSERT_EQ(list.size(), 12u);
    // The list counts from 0 while slots count from 1, so list[0] is slot 1 and list[5] is slot 6.
    // The presence checks are fatal because the next line reads through the optional.
    ASSERT_TRUE(list[0].has_value());
    EXPECT_EQ(list[0]->guestIndex, kGuest);
    ASSERT_TRUE(list[5].has_value()) << "an empty slot is a record the board hides itself";
    EXPECT_EQ(list[5]->guestIndex, 0);
}

// The analytics text of an order: the first item bare, every later one after a comma, so a
// missing first item still shows where the others stand.
TEST_F(OrderTest, OrderLogText)
{
    // A satisfaction of -1 leaves that part out of the text, while 0 is a real rating and is
    // written. An item of 0 writes no number.
    struct Case {
        const char* what;
        std::array<int16_t, 4> items;
        int specialItem;
        int satisfaction;
        const char* log;
    } cases[] = {
        {.what = "paid, two items",
         .items = {4, 0, 6, 0},
         .specialItem = 0,
         .satisfaction = 2,
         .log = "npc:3; nSatisfaction:2/order:4,6; count:2; exp:5; gold:30/nope special/nope pet order/ spicy:1"},
        {.what = "created, with a special item",
         .items = {4, 0, 6, 0},
         .specialItem = 5,
         .satisfaction = -1,
         .log = "npc:3/order:4,6; count:2; exp:5; gold:30/ sorder:5; scount:1; sexp:7; sgold:20/nope pet order/ "
                "spicy:1"},
        {.what = "no first item: the later ones keep their commas",
         .items = {0, 4, 0, 6},
         .specialItem = 0,
         .satisfaction = 0,
         .log = "npc:3; nSatisfaction:0/order:,4,6; count:2; exp:5; gold:30/nope special/nope pet order/ spicy:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ODER_INFO order;
        order.guestIndex = 3;
        std::copy(c.items.begin(), c.items.end(), order.items);
        order.count = 2;
        order.exp = 5;
        order.gold = 30;
        order.spicy = 1;
        order.specialItem = c.specialItem;
        // These three are filled in for every row, yet the text says nope special when specialItem
        // is 0: the item alone decides whether the special part is written.
        order.specialCount = 1;
        order.specialExp = 7;
        order.specialGold = 20;
        EXPECT_EQ(mgr->fnOrderLog(order, c.satisfaction, true), c.log);
    }
}

}  // namespace
}  // namespace ordertest
