#pragma once
// Ground of the guest visit tests: the sample cafe (a door at (1, 9), a counter at (5, 6), four
// tables and their chairs) on the pets' 20 x 20 stage with its manual wall clock and
// fixed-step frames, the sample NPC pack, and the guest manager built over the sample guest data,
// whose pooled guests walk through their visit states.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GuestStageFixture.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CafeLayers.h"
#include "data/CZQSprPacker.h"
#include "engine/core/Ref.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/FSG_Drink.h"
#include "guests/FSG_Enter.h"
#include "guests/FSG_Order.h"
#include "guests/GuestStates.h"
#include "player/CSNGObjectInfo.h"

namespace visittest {

using guesttest::kBehindDoor;
using guesttest::kChairs;
using guesttest::kCounter;
using guesttest::kDoor;

class GuestVisitTest : public guesttest::GuestStageTest {
protected:
    void SetUp() override
    {
        GuestStageTest::SetUp();
        if (HasFatalFailure())
            return;
        buildManager();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(chairs().size(), static_cast<std::size_t>(kChairs));
        // Whatever the check made of this stage's footprints, every chair is open to guests.
        for (CSNGCatInnerChairObj* chair : chairs())
            chair->setDisable(false);
    }

    void TearDown() override
    {
        for (CZQGuest* guest : entered)
            guest->LeaveCafe();
        entered.clear();
        mgr = {};
        GuestStageTest::TearDown();
    }

    // A pooled guest standing on a tile of the world view, ticking, not yet in any visit state.
    CZQGuest* onMap(int index, engine::Point tile)
    {
        CZQGuest* guest = pooled(index);
        if (!guest)
            return nullptr;
        if (!guest->getParent())
            view->addChild(guest, 100);
        guest_states::placeAt(guest, tile);
        guest->EnterCafe(false);
        entered.push_back(guest);
        return guest;
    }

    // A guest coming in behind the door: state 0.
    CZQGuest* enter(int index, engine::Point tile = kBehindDoor)
    {
        CZQGuest* guest = onMap(index, tile);
        if (guest)
            guest->changeState(FSG_ENTER);
        return guest;
    }

    // An order of the guest in a slot: one unit of each item given (a first 0 is an ad order).
    void orderFor(const CZQGuest* guest, int slot, int16_t firstItem)
    {
        ODER_INFO order;
        order.items[0] = firstItem;
        order.count = 1;
        order.guestIndex = guest->getGuestIndex();
        mgr->insertOrder(order, slot);
    }

    // The guest drinks at the first chair with an order in slot 2.
    void drinkingAtTheFirstChair(CZQGuest* guest)
    {
        orderFor(guest, 2, 4);
        CSNGCatInnerChairObj* chair = chairs().front();
        chair->setUsed(true);
        guest->setSitChair(chair);
        guest->changeState(FSG_DRINK);
    }

    template <class S>
    static S* state(const CZQGuest* guest, uint16_t id)
    {
        return dynamic_cast<S*>(guest->getStateMachine()->getState(id));
    }

    // Frames until the guest is in a state; false when `limit` seconds pass first.
    bool until(const CZQGuest* guest, uint16_t id, double limit)
    {
        for (int i = 0; i < static_cast<int>(limit / pettest::kDt + 0.5); ++i) {
            if (stateOf(guest) == id)
                return true;
            frames(1);
        }
        return stateOf(guest) == id;
    }

    // The guest is on its way out: walking to the door, or, where no path leads there, already put
    // on the door's tile for the street.
    static bool leavingByTheDoor(const CZQGuest* guest)
    {
        return (stateOf(guest) == FSG_MOVE && guest->getState() == GUEST_TO_DOOR) || stateOf(guest) == FSG_MOVECAFE;
    }

    // Frames until the guest has left a state; false when `limit` seconds pass first.
    bool untilLeft(const CZQGuest* guest, uint16_t id, double limit)
    {
        for (int i = 0; i < static_cast<int>(limit / pettest::kDt + 0.5) && stateOf(guest) == id; ++i)
            frames(1);
        return stateOf(guest) != id;
    }

    std::vector<CZQGuest*> entered;
};

} // namespace visittest
