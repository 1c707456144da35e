// The spawn cycle of the guest manager: the timetable, who comes (reserved and called VIPs, the
// rotating pick, the last leavers, levels and opened NPCs), the room rule, letting a walker in,
// seating, one guest at the door, leaving and the bulk operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "GuestMgrFixture.h"
#include "GuestWindowsFixture.h"
#include "guests/CZQAvata.h"
#include "engine/core/Selectors.h"
#include "engine/platform/JavaSide.h"
#include "guests/GuestStates.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "net/SettingsKeys.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"

namespace {

using guestmgrtest::GuestMgrTest;
using guestmgrtest::kHighLevel;
using guestmgrtest::kNow;
using guestmgrtest::kVipHale;
using guestmgrtest::kVipRosa;

// One short frame. Added to a timer that stands at a limit it tips it over: after 5.0 seconds it
// makes 5.025, which is past an entry of 5.
constexpr float kDt = 0.025f;
// The two ends of the street. A new walker may start on either, so the walker test accepts both.
constexpr engine::Point kStreetEast{44, -7};
constexpr engine::Point kStreetWest{-7, 50};

// Every guest the pick hands out, each taken out of the pool as letting it in does.
std::vector<int> drainPicks(CZQGuestMgr* mgr)
{
    std::vector<int> picked;
    // The loop ends when the pick has nobody left and returns null.
    while (CZQGuest* guest = mgr->getAbleGuestFromArray()) {
        picked.push_back(guest->getGuestIndex());
        // A guest in use is not eligible, so this is what makes the next call move on. Without it
        // the pool would never run dry.
        guest->setUsed(true);
        // Stops after 21 picks, more than the pool holds, so a pick that keeps handing out guests
        // fails the caller's comparison and does not hang the run.
        if (picked.size() > 20)
            break;
    }
    return picked;
}

// --- the room rule ----------------------------------------------------------------------------------

// Eight ordinary guests (1 to 8) and five VIPs (11 to 15): enough to fill every limit.
constexpr const char* kCrowdList =
    "Index,Sex,IsVip,Pants_Looks,Shirt_Looks,Face_Looks,Eye_Looks,Hair_Looks,Ear_Looks,Cap_Looks,Tail_Looks,"
    "Head_Looks,Ani_Looks,ReqLv,NameIndex\n"
    "1,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n2,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n3,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n"
    "4,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n5,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n6,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n"
    "7,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n8,0,0,1,1,1,0,1,0,0,0,6,0,1,0\n"
    "11,0,1,3,3,3,0,3,0,0,0,8,0,1,0\n12,0,2,3,3,3,0,3,0,0,0,8,0,1,0\n13,0,3,3,3,3,0,3,0,0,0,8,0,1,0\n"
    "14,0,4,3,3,3,0,3,0,0,0,8,0,1,0\n15,0,5,3,3,3,0,3,0,0,0,8,0,1,0\n";

// Ordinary guests and VIPs have separate limits, and both follow from the number of chairs on the
// map. The VIP limits expected here, 4, 1 and 0 for 8, 3 and 1 chairs, are half the chairs rounded
// down.
TEST_F(GuestMgrTest, RoomRuleByChairCount)
{
    // The list has to be written before build(), because the pool is made from it there.
    writeTable("Data/GuestList.csv", kCrowdList);
    build();
    struct Case {
        int chairs;
        int seatedOrdinary;
        int seatedVip;
        bool ordinaryFits;  // for guest 8, never seated here
        bool vipFits;       // for guest 15, never seated here
    };
    // Each limit is tried just below and at its edge. The row with 4 seated VIPs still has room
    // for an ordinary guest, and the row with 6 ordinary guests still has room for a VIP, so
    // neither kind uses up the other's places.
    const Case cases[] = {
        // 8 chairs: 6 ordinary guests (8 - 2), 4 VIPs.
        {8, 5, 0, true, true}, {8, 6, 0, false, true}, {8, 0, 3, true, true}, {8, 0, 4, true, false},
        // 3 chairs: 2 ordinary (3 - floor(1.25)), 1 VIP.
        {3, 1, 0, true, true}, {3, 2, 0, false, true}, {3, 0, 1, true, false},
        // 1 chair: 1 ordinary (1 - floor(0.75)), no VIP.
        {1, 0, 0, true, false}, {1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chairs << " chairs, " << c.seatedOrdinary << " + " << c.seatedVip);
        setChairs(c.chairs);
        // The pool lives through all the cases, so everyone is unseated first. Otherwise the six
        // guests seated by the second case would still count in the third.
        for (const auto& guest : mgr->getGuestPool())
            guest->setSitChair(nullptr);
        // All of them get the same chair. The rule counts guests that have a chair, not chairs
        // that are taken, so sharing one is enough. At most 1 to 6 are seated, which leaves guest
        // 8 free to be asked about.
        for (int i = 0; i < c.seatedOrdinary; ++i)
            pooled(1 + i)->setSitChair(chairs[0].get());
        // At most 11 to 14 are seated, so 15 stays without a chair.
        for (int i = 0; i < c.seatedVip; ++i)
            pooled(11 + i)->setSitChair(chairs[0].get());
        EXPECT_EQ(mgr->SerchGuest_InCafeAble(8), c.ordinaryFits);
        EXPECT_EQ(mgr->SerchGuest_InCafeAble(15), c.vipFits);
    }
    // A guest without an actor never fits.
    EXPECT_FALSE(mgr->SerchGuest_InCafeAble(99));
}

// --- the pick -------------------------------------------------------------------------------------------

TEST_F(GuestMgrTest, ReservedVipComesOnceItsLastCallIsFiveMinutesBack)
{
    build();
    struct Case {
        int64_t callOffset;  // the stored call time, relative to the server clock
        bool comes;
    };
    // The edge is inclusive: 300 seconds back comes, 299 does not. A call time in the future does
    // not count as elapsed, and a call a whole day old is still honoured.
    const Case cases[] = {{-300, true}, {-299, false}, {-1, false}, {0, false}, {+60, false}, {-86400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callOffset);
        // A successful pick marks the VIP as called, so the mark is cleared or the -300 case would
        // leak into the -299 one. The picked guest is never set to used, so the rest of the pool
        // is the same for each case.
        pooled(kVipRosa)->setIsCall(false);
        ASSERT_TRUE(writeSetting(settings_keys::NpcCallTime(1), static_cast<int>(kNow + c.callOffset)));
        // Takes the NPC number, not the guest index: NPC 1 is the guest kVipRosa. The call time is
        // stored under the same number.
        mgr->setReservationVipNpc(1);
        CZQGuest* guest = mgr->getAbleGuestFromArray();
        // A reservation that is not due does not block the pick. It falls through to another
        // guest, so null would be wrong in each case.
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(guest->getGuestIndex() == kVipRosa, c.comes) << int(guest->getGuestIndex());
        EXPECT_EQ(pooled(kVipRosa)->getIsCall(), c.comes);
    }
}

TEST_F(GuestMgrTest, ReservedVipNeedsAFreeChair)
{
    build();
    // 1000 seconds is well past the five minutes, so only the chairs can hold the VIP back.
    ASSERT_TRUE(writeSetting(settings_keys::NpcCallTime(1), static_cast<int>(kNow - 1000)));
    mgr->setReservationVipNpc(1);
    for (auto& chair : chairs)
        chair->setUsed(true);
    // With no free chair the pick still returns someone. The chair is a condition for the reserved
    // VIP, not for the pick as a whole.
    CZQGuest* guest = mgr->getAbleGuestFromArray();
    ASSERT_NE(guest, nullptr);
    EXPECT_NE(guest->getGuestIndex(), kVipRosa);
}

TEST_F(GuestMgrTest, CalledVipsComeLastCalledFirst)
{
    build();
    // These are NPC numbers in the order of the calls. The pick takes from the back, so 2
    // (kVipHale) comes before 1 (kVipRosa).
    mgr->calledVips() = {1, 2};
    CZQGuest* first = mgr->getAbleGuestFromArray();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getGuestIndex(), kVipHale);
    EXPECT_TRUE(first->getIsCall());
    // The pick itself removes the entry. A caller that drops the returned guest has therefore used
    // up the call.
    EXPECT_EQ(mgr->calledVips(), (std::vector<int32_t>{1}));
    first->setUsed(true);
    CZQGuest* second = mgr->getAbleGuestFromArray();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getGuestIndex(), kVipRosa);
    EXPECT_TRUE(mgr->calledVips().empty());
}

TEST_F(GuestMgrTest, OrdinaryPickRotatesThroughTheEligibleGuests)
{
    build();
    // Level 14, no NPC opened: guest 5 (level 20) and both VIPs stay out; 25 is not pooled.
    std::vector<int> picked = drainPicks(mgr.get());
    // Built in pool order and compared without sorting, because the order of the rotation is part
    // of what is checked.
    std::vector<int> expected;
    for (int index : poolIndices())
        if (index != kHighLevel && index != kVipRosa && index != kVipHale)
            expected.push_back(index);
    EXPECT_EQ(picked, expected);
}

TEST_F(GuestMgrTest, LevelAndOpenedNpcOpenThePick)
{
    // Guest 5 asks for level 20, so a level equal to the requirement is enough.
    user->getUserData()->setLevel(20);
    guestwindows::GuestWindows windows(scene);
    // Only NPC 2 is opened, which lets kVipHale into the ordinary pick while kVipRosa stays out.
    windows.npc(2).opened = 1;
    build();
    std::vector<int> picked = drainPicks(mgr.get());
    // Sorted, because only who is eligible matters here, not the turn in which each one comes.
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{1, 2, 3, 4, 5, 6, kVipHale}));
}

TEST_F(GuestMgrTest, LastThreeLeaversAreNotPickedAgain)
{
    build();
    std::vector<int> eligible;
    for (int index : poolIndices())
        if (index != kHighLevel && index != kVipRosa && index != kVipHale)
            eligible.push_back(index);
    // Five are needed: four that leave, and one that never came, so that the end result holds both
    // kinds of eligible guest.
    ASSERT_EQ(eligible.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        CZQGuest* guest = pooled(eligible[static_cast<std::size_t>(i)]);
        // Put in use first, as a guest in the cafe would be, so that DeleteGuest has a visit to
        // end.
        guest->setUsed(true);
        mgr->DeleteGuest(guest);
    }
    // The oldest of four leavers dropped out.
    const std::deque<uint8_t> leavers(mgr->getRecentLeavers());
    EXPECT_EQ(std::vector<int>(leavers.begin(), leavers.end()),
              (std::vector<int>{eligible[1], eligible[2], eligible[3]}));
    std::vector<int> picked = drainPicks(mgr.get());
    std::sort(picked.begin(), picked.end());
    // The first leaver is eligible again and the fifth guest never left. The three between are
    // barred even after these two are taken: the pick then returns null and does not fall back on
    // a recent leaver.
    std::vector<int> expected = {eligible[0], eligible[4]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(picked, expected);
}

// --- the timetable -----------------------------------------------------------------------------------------

TEST_F(GuestMgrTest, LaterTimetableCyclesArePermutations)
{
    build();
    const std::vector<uint8_t> fileOrder = {5, 12, 20, 9};
    // A shuffle may give the file order by chance, so no single cycle is required to differ, only
    // one out of the twenty.
    bool reordered = false;
    for (int i = 0; i < 20; ++i) {
        mgr->setGuestEnterOrder();
        std::vector<uint8_t> now = mgr->getEnterSeconds();
        // A new cycle starts from its first entry.
        EXPECT_EQ(mgr->getEnterIndex(), 0);
        reordered = reordered || now != fileOrder;
        // Sorting the copy shows that no entry was lost or doubled, whatever the order.
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, (std::vector<uint8_t>{5, 9, 12, 20}));
    }
    EXPECT_TRUE(reordered);
}

TEST_F(GuestMgrTest, EntryWaitsForItsSecondsAndOneGuestAtATime)
{
    build();
    // The comparison is strict: exactly 5 seconds is still too early, and the next short frame
    // lets the guest in.
    mgr->tick(5.0f);  // not past the first entry's 5 seconds yet
    EXPECT_TRUE(mgr->getCafeGuests().empty());
    mgr->tick(kDt);
    ASSERT_EQ(mgr->getCafeGuests().size(), 1u);
    EXPECT_TRUE(mgr->getenterCounterGuest());
    EXPECT_EQ(mgr->getEnterIndex(), 1);
    // The timer restarts with each entry, so the seconds in the timetable are gaps between guests,
    // not times since the start.
    EXPECT_FLOAT_EQ(mgr->getEnterTimer(), 0);
    EXPECT_EQ(mgr->getenterCntSnd(), 1);

    // While the last one has not finished entering, no one else comes.
    mgr->tick(60);
    EXPECT_EQ(mgr->getCafeGuests().size(), 1u);
    // Stands in for the guest finishing its way in. The timer ran on during the 60 seconds of
    // waiting, so the second entry's 12 seconds are long over and one short frame is enough.
    mgr->setenterCounterGuest(false);
    mgr->tick(kDt);
    EXPECT_EQ(mgr->getCafeGuests().size(), 2u);
    EXPECT_EQ(mgr->getEnterIndex(), 2);
}

TEST_F(GuestMgrTest, NoEntryInEditModeAndTheEntryOnTheFirstFrameAfter)
{
    build();
    view->setReDesignFlag(true);
    for (int i = 0; i < 10; ++i)
        mgr->tick(1);
    EXPECT_TRUE(mgr->getCafeGuests().empty());
    // Edit mode holds back the entry but not the clock. With 10 seconds counted against an entry
    // of 5, the first frame after it lets a guest in.
    EXPECT_FLOAT_EQ(mgr->getEnterTimer(), 10);
    view->setReDesignFlag(false);
    mgr->tick(kDt);
    EXPECT_EQ(mgr->getCafeGuests().size(), 1u);
}

TEST_F(GuestMgrTest, TimetableWraps)
{
    build();
    for (int entry = 0; entry < 4; ++entry) {
        // Each admitted guest sets this flag again, so it is cleared before every entry or only
        // the first would get in.
        mgr->setenterCounterGuest(false);
        // 30 seconds is more than the longest entry, 20, so each tick lets in one guest in
        // whatever order the cycle has.
        mgr->tick(30);
    }
    EXPECT_EQ(mgr->getCafeGuests().size(), 4u);
    // The fourth entry brings the index back to 0, and the timetable then holds a full cycle of
    // the same four values.
    EXPECT_EQ(mgr->getEnterIndex(), 0);
    std::vector<uint8_t> now = mgr->getEnterSeconds();
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, (std::vector<uint8_t>{5, 9, 12, 20}));
}

TEST_F(GuestMgrTest, EmptyTimetableLetsNoGuestIn)
{
    writeTable("Data/GuestData.xml",
               "<GuestReward><EnterTimes normal=\"1\" counter=\"0\" snack=\"0\"/>"
               "<WaitTime RatingWait=\"4\" drinkWait=\"5\" matchWait=\"6\" snackWait=\"7\"/></GuestReward>");
    build();
    EXPECT_TRUE(mgr->getEnterSeconds().empty());
    // Shows that the file was read, so the timetable is empty because the file has no entries and
    // not because loading failed.
    EXPECT_EQ(mgr->getratingWait(), 4);
    for (int i = 0; i < 20; ++i)
        mgr->tick(100);
    EXPECT_TRUE(mgr->getCafeGuests().empty());
    EXPECT_EQ(mgr->getEnterIndex(), 0);
}

// --- letting a guest in -----------------------------------------------------------------------------------------

TEST_F(GuestMgrTest, WhatKeepsAGuestOut)
{
    build();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    int quest = 0;
    bool largeMemory = true;
    // The linked answers read these locals by reference, so changing quest or largeMemory in
    // arrange changes what the manager sees at its next call.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([&quest](int) { return quest; });
    appApi().CZQGameLayer.getMemorySizeCheck.link([&largeMemory] { return largeMemory; });
    // Holds the door node while the case sets door to null, so that undo can put the same node
    // back.
    engine::RefPtr<engine::Node> keptDoor = door;
    const Case cases[] = {
        {"tutorial quest", [&] { quest = 5; }, [&] { quest = 0; }},
        {"no door", [&] { door = nullptr; }, [&] { door = keptDoor; }},
        {"no chair, small memory",
         [&] {
             // Both conditions are needed: with large memory a guest without a chair is still let
             // in, as a walker.
             largeMemory = false;
             for (auto& c : chairs)
                 c->setUsed(true);
         },
         [&] {
             largeMemory = true;
             for (auto& c : chairs)
                 c->setUsed(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_FALSE(mgr->CreateGuest());
        // Tries the same obstacle through the timetable. The waiting time is not lost when the
        // entry is refused, which is why one short frame is enough once all the cases are undone.
        mgr->tick(30);
        EXPECT_TRUE(mgr->getCafeGuests().empty());
        c.undo();
    }
    // Each cleared, the next frame lets the guest in.
    mgr->tick(kDt);
    EXPECT_EQ(mgr->getCafeGuests().size(), 1u);
}

TEST_F(GuestMgrTest, WalkerWithNoChairOnALargeMemoryDevice)
{
    build();
    for (auto& c : chairs)
        c->setUsed(true);
    ASSERT_TRUE(mgr->CreateGuest());
    ASSERT_EQ(mgr->getCafeGuests().size(), 1u);
    CZQGuest* guest = mgr->getCafeGuests().front();
    EXPECT_EQ(guest->getParent(), view);
    EXPECT_EQ(guest->getZOrder(), 100);
    EXPECT_TRUE(guest->isVisible());
    EXPECT_TRUE(guest->getUsed());
    // The guest counts as one in the cafe's list and is in use, but it holds no chair and only
    // walks the street.
    EXPECT_EQ(guest->getSitChair(), nullptr);
    EXPECT_EQ(guest->getState(), GUEST_STREET);
    EXPECT_EQ(guest->getStateId(), FSG_MOVECAFE);
    // No order request is open for a walker, so nothing is left pending on it.
    EXPECT_EQ(mgr->getCreatingGuest(), nullptr);
    const engine::Point tile = guest->getMapPos();
    EXPECT_TRUE(tile == kStreetEast || tile == kStreetWest) << tile.x << ", " << tile.y;
    if (tile == kStreetWest) {
        EXPECT_EQ(guest->getDirection(), 0);
    }
}

TEST_F(GuestMgrTest, EnterSoundCountCyclesOneToTen)
{
    build();
    // Starting from 9 reaches the wrap in two guests: 9 goes to 10, and 10 goes to 1, not to 0 or
    // 11.
    mgr->setenterCntSnd(9);
    ASSERT_TRUE(mgr->CreateGuest());
    EXPECT_EQ(mgr->getenterCntSnd(), 10);
    mgr->setenterCounterGuest(false);
    ASSERT_TRUE(mgr->CreateGuest());
    EXPECT_EQ(mgr->getenterCntSnd(), 1);
}

// --- seating, the door, leaving ------------------------------------------------------------------------------------

TEST_F(GuestMgrTest, SeatingAGuestOfAnOpenOrder)
{
    build();
    // Takes a guest index and seats that guest at once, without the street or the door.
    mgr->CreateGuestSit(3);
    CZQGuest* guest = pooled(3);
    ASSERT_TRUE(onMap(guest));
    CSNGCatInnerChairObj* chair = guest->getSitChair();
    ASSERT_NE(chair, nullptr);
    EXPECT_TRUE(chair->getUsed());
    EXPECT_EQ(guest->getMapPos(), chair->getObjInfo()->getMapPos());
    EXPECT_EQ(guest->getParent(), view);
    EXPECT_TRUE(guest->isVisible());
    EXPECT_TRUE(guest->getUsed());
    EXPECT_EQ(guest->getStateId(), FSG_SIT);

    // The same guest again, or any guest without a free chair: nothing.
    mgr->CreateGuestSit(3);
    EXPECT_EQ(mgr->getCafeGuests().size(), 1u);
    // Guest 4 is free, so the lack of a chair is the only thing that stops it.
    for (auto& c : chairs)
        c->setUsed(true);
    mgr->CreateGuestSit(4);
    EXPECT_FALSE(onMap(pooled(4)));
    // A failed seating must not leave the guest marked as in use, or the pick would pass it over
    // from then on.
    EXPECT_FALSE(pooled(4)->getUsed());
    // 100 takes the next pick.
    chairs[5]->setUsed(false);
    mgr->CreateGuestSit(100);
    EXPECT_EQ(mgr->getCafeGuests().size(), 2u);
    ASSERT_FALSE(mgr->getCafeGuests().empty());
    EXPECT_EQ(mgr->getCafeGuests().back()->getSitChair(), chairs[5].get());
}

TEST_F(GuestMgrTest, SeatingTheGuestsOfTheOpenOrdersAtMapLoad)
{
    build();
    // Only the guest and the first item differ between the orders; the other fields keep their
    // defaults.
    auto order = [](int guest, int16_t firstItem) {
        ODER_INFO o;
        o.guestIndex = guest;
        o.items[0] = firstItem;
        return o;
    };
    mgr->insertOrder(order(3, 4), 1);                         // an order
    mgr->insertOrder(order(4, 0), 2);                         // an advertisement order
    mgr->insertOrder(order(ODER_INFO::kTimedEntry, 0), 3);    // a cancelled slot
    mgr->insertOrder(order(ODER_INFO::kAdGuest, 0), 4);       // an ended advertisement
    mgr->insertOrder(order(0, 0), 5);                         // empty
    mgr->insertOrder(order(6, 5), 6);
    mgr->CreateDefaultGuests();
    std::vector<int> seated;
    for (const CZQGuest* guest : mgr->getCafeGuests()) {
        seated.push_back(guest->getGuestIndex());
        EXPECT_NE(guest->getSitChair(), nullptr);
    }
    // An order with no item still seats its guest, as guest 4 shows. The two special guest values
    // and 0 seat nobody, and the rest are seated in slot order.
    EXPECT_EQ(seated, (std::vector<int>{3, 4, 6}));
    // Three used chairs for three guests: none of them share one.
    EXPECT_EQ(std::count_if(chairs.begin(), chairs.end(), [](const auto& c) { return c->getUsed(); }), 3);
}

TEST_F(GuestMgrTest, OneGuestAtTheDoor)
{
    int quest = 33;
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([&quest](int) { return quest; });
    build();
    // 99 is not in the pool.
    EXPECT_EQ(mgr->CreateGuest_AtIndex(99, false), nullptr);
    CZQGuest* guest = mgr->CreateGuest_AtIndex(3, false);
    ASSERT_EQ(guest, pooled(3));
    EXPECT_TRUE(onMap(guest));
    EXPECT_EQ(guest->getParent(), view);
    EXPECT_EQ(guest->getMapPos(), (engine::Point{1, 8}));
    EXPECT_TRUE(guest->getFocus_NPC());
    // The guest starts at the door already entered and skips the street walk.
    EXPECT_EQ(guest->getState(), GUEST_ENTERED);
    EXPECT_TRUE(guest->getUsed());
    EXPECT_TRUE(guest->isVisible());
    // The door is now taken, so the timetable waits until this flag is cleared.
    EXPECT_TRUE(mgr->getenterCounterGuest());
    EXPECT_EQ(mgr->getenterCntSnd(), 1);
    // In use now: not again.
    EXPECT_EQ(mgr->CreateGuest_AtIndex(3, false), nullptr);
    // Without a door nobody comes.
    door = nullptr;
    EXPECT_EQ(mgr->CreateGuest_AtIndex(4, false), nullptr);
}

TEST_F(GuestMgrTest, LeavingDropsEveryHoldOnTheGuest)
{
    build();
    ASSERT_TRUE(mgr->CreateGuest());
    ASSERT_FALSE(mgr->getCafeGuests().empty());
    CZQGuest* guest = mgr->getCafeGuests().front();
    mgr->setmatchGuest(guest);
    auto* indicator = engine::Node::create();
    // The indicator hangs on the guest, but the flag that one is showing belongs to the manager.
    // DeleteGuest has to clear both sides, or the flag would outlive the guest it was set for.
    guest->addChild(indicator, 0, CZQGuest::kTagIndicator);
    mgr->setAlreadyIndicate(true);
    mgr->DeleteGuest(guest);
    EXPECT_TRUE(mgr->getCafeGuests().empty());
    EXPECT_EQ(mgr->getmatchGuest(), nullptr);
    EXPECT_FALSE(mgr->getAlreadyIndicate());
    EXPECT_FALSE(guest->getUsed());
    ASSERT_FALSE(mgr->getRecentLeavers().empty());
    EXPECT_EQ(mgr->getRecentLeavers().back(), guest->getGuestIndex());
}

// A visit does not build a guest: the one that left comes back as the same pooled actor, dressed
// as before, and its chair is free for the next guest in between.
TEST_F(GuestMgrTest, AGuestThatLeftComesBackAsTheSamePooledActor)
{
    build();
    const std::size_t pool = mgr->getGuestPool().size();
    CZQGuest* guest = pooled(3);
    const std::vector<uint16_t> looks = {guest->GetLooks(0), guest->GetLooks(1), guest->GetLooks(8)};
    mgr->CreateGuestSit(3);
    CSNGCatInnerChairObj* chair = guest->getSitChair();
    ASSERT_NE(chair, nullptr);
    mgr->DeleteGuest(guest);
    // DeleteGuest frees the chair as well as the guest's link to it. If only the link went, the
    // chair would stay taken with nobody on it.
    EXPECT_FALSE(chair->getUsed());
    EXPECT_EQ(guest->getSitChair(), nullptr);

    // Guest 3 is a recent leaver now. That list bars it from the pick, but not from being seated
    // by its index.
    mgr->CreateGuestSit(3);
    ASSERT_EQ(mgr->getCafeGuests().size(), 1u);
    EXPECT_EQ(mgr->getCafeGuests().front(), guest);
    EXPECT_EQ(mgr->getGuestPool().size(), pool);
    EXPECT_EQ((std::vector<uint16_t>{guest->GetLooks(0), guest->GetLooks(1), guest->GetLooks(8)}), looks);
    EXPECT_NE(guest->getPartSprite(guest->getCurMotion(), 1), nullptr) << "the shirt is drawn again";
}

TEST_F(GuestMgrTest, AGuestSentOutElsewhereIsLetGoOnTheNextTick)
{
    build();
    ASSERT_TRUE(mgr->CreateGuest());
    ASSERT_FALSE(mgr->getCafeGuests().empty());
    CZQGuest* guest = mgr->getCafeGuests().front();
    mgr->setmatchGuest(guest);
    // LeaveCafe drops the match guest at once, while the entry in the cafe list goes only with the
    // manager's next tick. Code that runs between the two can still meet the guest in the list.
    guest->LeaveCafe();
    EXPECT_EQ(mgr->getmatchGuest(), nullptr);
    mgr->tick(kDt);
    EXPECT_TRUE(mgr->getCafeGuests().empty());
}

TEST_F(GuestMgrTest, ResetSendsEveryoneOutAndPutsTheStaffBack)
{
    // A counter (not mirrored) on (6, 6), so the manager NPC has its place behind it.
    cafeApi().CSNGCatInnerObjMgr.getObjects.link([this](int) {
        std::vector<MapObjectView> all = objects();
        MapObjectView desk;
        desk.type = 4;
        desk.mapPos = engine::Point(6, 6);
        all.push_back(desk);
        return all;
    });
    build();
    // Hidden first, so that finding them visible at the end proves that reset did it.
    mgr->getManager()->setVisible(false);
    mgr->getAvata()->setVisible(false);
    ASSERT_TRUE(mgr->CreateGuest());
    // The rotating pick chose the walker and it may be guest 3. Seating a guest that is in use
    // does nothing, so guest 4 is taken in that case and the count of two holds.
    mgr->CreateGuestSit(pooled(3)->getUsed() ? 4 : 3);
    ASSERT_EQ(mgr->getCafeGuests().size(), 2u);
    mgr->reset(true);
    EXPECT_TRUE(mgr->getCafeGuests().empty());
    for (const auto& guest : mgr->getGuestPool()) {
        EXPECT_FALSE(guest->getUsed()) << int(guest->getGuestIndex());
        EXPECT_FALSE(guest->isVisible()) << int(guest->getGuestIndex());
    }
    EXPECT_FALSE(mgr->getenterCounterGuest());
    EXPECT_EQ(mgr->getenterCntSnd(), 0);
    EXPECT_EQ(mgr->getCreatingGuest(), nullptr);
    CZQGuest* manager = mgr->getManager();
    // The desk is on (6, 6), and the manager's place is two rows before it in y.
    EXPECT_EQ(manager->getMapPos(), engine::Point(6, 4));
    EXPECT_EQ(manager->getParent(), view);
    EXPECT_TRUE(manager->isVisible());
    CZQAvata* avatar = mgr->getAvata();
    // The avatar goes back to the tile one row past the door in y.
    EXPECT_EQ(avatar->getMapPos(), engine::Point(guestmgrtest::kDoorTile.x, guestmgrtest::kDoorTile.y + 1));
    EXPECT_EQ(avatar->getParent(), view);
    EXPECT_TRUE(avatar->isVisible());
    // The chairs they held are free again.
    for (const auto& chair : chairs)
        EXPECT_FALSE(chair->getUsed());
}

TEST_F(GuestMgrTest, ResumeStopsAndSendsOutEveryGuest)
{
    build();
    ASSERT_TRUE(mgr->CreateGuest());
    ASSERT_FALSE(mgr->getCafeGuests().empty());
    // The list is emptied below, so the guest is fetched first. The pointer stays good because the
    // actor remains in the pool.
    CZQGuest* walker = mgr->getCafeGuests().front();
    mgr->setmatchGuest(walker);
    mgr->ResumeGuest();
    EXPECT_TRUE(mgr->getCafeGuests().empty());
    EXPECT_EQ(mgr->getmatchGuest(), nullptr);
    EXPECT_FALSE(walker->getUsed());
    // Being taken off the list is not enough: a guest whose own tick stayed scheduled would go on
    // acting after it was sent out.
    EXPECT_FALSE(walker->isScheduled(engine::schedule_selector(&CZQGuest::tick)));
}

TEST_F(GuestMgrTest, OpacityReachesThePoolAndTheManager)
{
    build();
    mgr->setGuestOpacity(90);
    for (const auto& guest : mgr->getGuestPool())
        EXPECT_EQ(guest->getAppliedOpacity(), 90) << int(guest->getGuestIndex());
    // The manager NPC is not one of the pooled guests, so the loop above does not cover it.
    ASSERT_NE(mgr->getManager(), nullptr);
    EXPECT_EQ(mgr->getManager()->getAppliedOpacity(), 90);
}

TEST_F(GuestMgrTest, FigureForAWindow)
{
    build();
    EXPECT_EQ(mgr->fnCreateGuest(99), nullptr);
    CZQGuest* figure = mgr->fnCreateGuest(kVipHale);
    ASSERT_NE(figure, nullptr);
    // The window gets an actor of its own. The pooled guest is left alone and the pool does not
    // grow, so showing a figure cannot disturb a visit.
    EXPECT_NE(figure, pooled(kVipHale));
    EXPECT_EQ(figure->getCurMotion(), CZQGuest::kMotionServedFront);
    EXPECT_EQ(figure->GetLooks(8), 8);
    EXPECT_EQ(mgr->getGuestPool().size(), 8u);
}

// --- a visitor: the guest asks for its order ------------------------------------------------------------------

// The local game server behind the requests, empty order slots, and a recorded network gate.
class VisitorTest : public GuestMgrTest {
protected:
    void SetUp() override
    {
        GuestMgrTest::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // has to be looked up here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();
        // The client's clock is set to the same moment the local server is started with.
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        user->getUserData()->setCafeId(1001);
        // Replaces the network check: it notes the tag of each request that asks and answers with
        // gateOpen. The tests read gates to see whether a request was tried at all.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gates.push_back(tag);
            return gateOpen;
        });
        build();
        mgr->insertOrder(ODER_INFO{}, 1);  // twelve free slots
    }
    void TearDown() override
    {
        // The client goes before the server it talks to, so that it has no requests left when the
        // server stops.
        AsyncHttpClient::destroyInstance();
        testsupport::stopServing(server);
        // Empty when SetUp ended before the Java side was replaced; then there is nothing to put
        // back.
        if (previousJava)
            engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        GuestMgrTest::TearDown();
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    std::vector<std::string> gates;
    bool gateOpen = true;
};

TEST_F(VisitorTest, RequestGoingOutTakesTheChair)
{
    ASSERT_TRUE(mgr->CreateGuest());
    ASSERT_EQ(mgr->getCafeGuests().size(), 1u);
    CZQGuest* guest = mgr->getCafeGuests().front();
    // The tag is noted once, so a single guest asks for its order once.
    EXPECT_EQ(std::count(gates.begin(), gates.end(), "CZQGuestMgr:3557"), 1);
    // Unlike a walker, the guest stays the one being created while its request is open.
    EXPECT_EQ(mgr->getCreatingGuest(), guest);
    EXPECT_EQ(mgr->getDoorGuest(), guest->getGuestIndex());
    ASSERT_NE(guest->getSitChair(), nullptr);
    EXPECT_TRUE(guest->getSitChair()->getUsed());
    EXPECT_NE(guest->getState(), GUEST_STREET);
    EXPECT_TRUE(mgr->getenterCounterGuest());
}

TEST_F(VisitorTest, RefusedRequestMakesAWalkerAndLeavesTheChairFree)
{
    // The gate refuses, but CreateGuest still succeeds: the guest is turned into a walker and not
    // dropped.
    gateOpen = false;
    ASSERT_TRUE(mgr->CreateGuest());
    ASSERT_EQ(mgr->getCafeGuests().size(), 1u);
    CZQGuest* guest = mgr->getCafeGuests().front();
    EXPECT_EQ(guest->getSitChair(), nullptr);
    // The chair is looked for before the request is made, so a refusal must leave none of them
    // taken.
    for (const auto& chair : chairs)
        EXPECT_FALSE(chair->getUsed());
    EXPECT_EQ(guest->getState(), GUEST_STREET);
    EXPECT_EQ(mgr->getCreatingGuest(), nullptr);
    EXPECT_EQ(mgr->getDoorGuest(), 0);
}

TEST_F(VisitorTest, NoVisitorWhereTheCafeIsFullOrAFriends)
{
    // A friend's map: a walker, no request.
    bool friendMap = true;
    appApi().CZQGameLayer.getisFriendMap.link([&friendMap] { return friendMap; });
    ASSERT_TRUE(mgr->CreateGuest());
    // The gate was not even asked, which sets this case apart from a refused request.
    EXPECT_TRUE(gates.empty());
    ASSERT_FALSE(mgr->getCafeGuests().empty());
    EXPECT_EQ(mgr->getCafeGuests().back()->getState(), GUEST_STREET);

    // One chair on the map and one guest already seated: a free chair but no room, a walker.
    friendMap = false;
    // Clears away the first walker and the entering flag before the second half.
    mgr->reset(false);
    // One chair allows one ordinary guest and no VIP, so a single seated guest fills the cafe.
    setChairs(1);
    engine::RefPtr<CSNGCatInnerChairObj> elsewhere(new CSNGCatInnerChairObj());
    // The RefPtr holds its own reference, so the one that came from new is given up and the chair
    // goes when the RefPtr does.
    elsewhere->release();
    // Keeps guest 3 out of the pick, so the new walker is someone else.
    pooled(3)->setUsed(true);
    // Guest 3 counts as seated, but on a chair that is not on the map. The map's only chair stays
    // free, so only the room rule can refuse a visitor.
    pooled(3)->setSitChair(elsewhere.get());
    ASSERT_TRUE(mgr->CreateGuest());
    EXPECT_TRUE(gates.empty());
    ASSERT_FALSE(mgr->getCafeGuests().empty());
    EXPECT_EQ(mgr->getCafeGuests().back()->getState(), GUEST_STREET);
    EXPECT_FALSE(chairs[0]->getUsed());
    // Taken back before elsewhere goes out of scope, so that the teardown does not meet a guest
    // still tied to a chair local to this test.
    pooled(3)->setSitChair(nullptr);
}

} // namespace
