// A cancelled order whose guest sits at its table, against the local server's blocking cancel: the
// guest stands up, steps off its chair onto the first open tile of the eight around it and walks
// to the door and out; a refused cancel leaves it eating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuestWalkFixture.h"
#include "guests/FSG_Drink.h"
#include "net/CurlApi.h"
#include "world/CZQPathFinder.h"

namespace {

using walktest::GuestWalkTest;

constexpr int kGuest = 1;
constexpr const char* kCancel = "order/delete_cafe_order";

class CancelWalkTest : public GuestWalkTest {
protected:
    void SetUp() override
    {
        GuestWalkTest::SetUp();
        if (HasFatalFailure())
            return;
        serve();
        if (HasFatalFailure())
            return;
        CurlApi::LoginKeyInit();
    }
    void TearDown() override
    {
        CurlApi::LoginKeyInit();
        GuestWalkTest::TearDown();
    }

    // The guest eating at a chair, on the chair's tile, with a bread order in slot 3.
    CZQGuest* eatingAt(CSNGCatInnerChairObj* chair)
    {
        const engine::Point seat = chair->getObjInfo()->getMapPos();
        CZQGuest* guest = onMap(kGuest, seat);
        if (!guest)
            return nullptr;
        ODER_INFO order;
        order.guestIndex = kGuest;
        order.items[0] = 4;
        order.count = 1;
        mgr->insertOrder(order, 3);
        chair->setUsed(true);
        guest->setSitChair(chair);
        guest->changeState(FSG_DRINK);
        guest->setMapPos(seat);
        return guest;
    }
};

TEST_F(CancelWalkTest, ACancelledSeatedGuestStepsOffOntoTheFirstOpenTileAndWalksOutByTheDoor)
{
    server->setAnswer(kCancel, "<RSLT Result=\"1\" timestamp=\"1700000000\"><DT T=\"1700000600\"/></RSLT>");
    struct Case {
        std::string what;
        CSNGCatInnerChairObj* chair;
        engine::Point seat;
        engine::Point steppedTo;
    };
    std::vector<Case> cases;
    // On each chair of the sample cafe the first of the eight is open.
    for (CSNGCatInnerChairObj* chair : chairs()) {
        const engine::Point seat = chair->getObjInfo()->getMapPos();
        cases.push_back({"the chair at " + std::to_string(static_cast<int>(seat.x)) + ", " +
                             std::to_string(static_cast<int>(seat.y)),
                         chair, seat, seat + engine::Point(-1, -2)});
    }
    // Below the top wall the first two of the eight are wall: the third is taken.
    const CZQPathFinder* finder = CZQPathFinder::getInstance();
    ASSERT_EQ(finder->getTileState(stPOINT::of({9, 1})), CZQPathFinder::kBlocked);
    ASSERT_EQ(finder->getTileState(stPOINT::of({10, 1})), CZQPathFinder::kBlocked);
    ASSERT_NE(finder->getTileState(stPOINT::of({11, 2})), CZQPathFinder::kBlocked);
    cases.push_back({"below the wall", chairs().front(), {10, 3}, {11, 2}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(finder->getTileState(stPOINT::of(c.steppedTo)), CZQPathFinder::kBlocked);
        CZQGuest* guest = eatingAt(c.chair);
        ASSERT_NE(guest, nullptr);
        guest->setMapPos(c.seat);
        ASSERT_EQ(stateOf(guest), FSG_DRINK);

        ASSERT_TRUE(mgr->DeleteOrderList_AtGuestIndex(kGuest));
        EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 0) << "the slot waits";
        EXPECT_EQ(stateOf(guest), FSG_MOVE);
        EXPECT_EQ(guest->getState(), GUEST_TO_DOOR);
        EXPECT_EQ(guest->getMapPos(), c.steppedTo);
        EXPECT_TRUE(guest->getPosition().fuzzyEquals(guest_states::standPoint(guest, c.steppedTo), 0.01f));
        const auto& path = walk(guest)->path();
        ASSERT_FALSE(path.empty()) << "a way to the door";
        EXPECT_EQ(engine::Point(path.back().x, path.back().y), walktest::kDoorInside);

        // At the door the chair goes free and the guest walks out into the street (walked once).
        if (&c != &cases.front()) {
            guest->LeaveCafe();
            continue;
        }
        ASSERT_TRUE(until([&] { return stateOf(guest) == FSG_MOVECAFE; }, 40));
        EXPECT_EQ(guest->getSitChair(), nullptr);
        EXPECT_FALSE(c.chair->getUsed());
        guest->LeaveCafe();
    }
}

TEST_F(CancelWalkTest, ARefusedCancelLeavesTheGuestEatingAtItsChair)
{
    CSNGCatInnerChairObj* chair = chairs().front();
    const engine::Point seat = chair->getObjInfo()->getMapPos();
    for (const char* result : {"0", "-2"}) {
        SCOPED_TRACE(result);
        server->setAnswer(kCancel, std::string("<RSLT Result=\"") + result + "\" timestamp=\"1700000000\"/>");
        CZQGuest* guest = eatingAt(chair);
        ASSERT_NE(guest, nullptr);
        EXPECT_FALSE(mgr->DeleteOrderList_AtGuestIndex(kGuest));
        EXPECT_EQ(stateOf(guest), FSG_DRINK);
        EXPECT_EQ(guest->getMapPos(), seat);
        EXPECT_EQ(guest->getSitChair(), chair);
        EXPECT_TRUE(chair->getUsed());
        EXPECT_EQ(mgr->getSlotIndex_At_GuestIndex(kGuest), 3);
        guest->LeaveCafe();
    }
}

} // namespace
