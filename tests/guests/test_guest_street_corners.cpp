// The street's corners: where a walker turns at each of the four corners, by the way it came, the
// parity of the WELL512a draw there and whether it is on its way out. Walkers make whole tours of
// the street (quickened: the corner rules do not depend on the pace), with the draw steered at each
// corner and the new end read as soon as the corner is reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuestWalkFixture.h"

namespace {

using walktest::GuestWalkTest;
using Street = FSG_MoveCafe;

constexpr int kGuest = 1;
// Street tiles as the street walk names them.
constexpr engine::Point kSouthEnd{-7, 50}, kEastEnd{44, -7};
constexpr engine::Point kSouthWest{-7, 46}, kNorthWest{-7, -7}, kNorthEast{40, -7}, kSouthEast{40, 46};

enum class Draw { Odd, Even, None };

// One corner of a tour: the draw taken there, whether the walker has turned into a leaver just
// before it, and the end it walks to from there.
struct Turn {
    engine::Point corner;
    Draw draw;
    bool leaving;
    engine::Point end;
};

struct Tour {
    const char* name;
    engine::Point start;
    uint8_t direction;
    std::vector<Turn> turns;
    engine::Point exit;  // where the tour leaves the street after its last turn
};

TEST_F(GuestWalkTest, AtEachCornerTheWalkerTurnsByTheWayItCameTheDrawAndWhetherItIsLeaving)
{
    const std::vector<Tour> tours = {
        {"round from the east, out at the south",
         kEastEnd,
         1,
         {
             {kNorthEast, Draw::Even, false, kSouthEast},   // from the east
             {kSouthEast, Draw::None, false, kSouthWest},   // from the north
             {kSouthWest, Draw::Even, false, kNorthWest},   // from the east
             {kNorthWest, Draw::None, false, kNorthEast},   // from the south
             {kNorthEast, Draw::Even, false, kSouthEast},   // from the west
             {kSouthEast, Draw::None, false, kSouthWest},
             {kSouthWest, Draw::Odd, false, kSouthEnd},     // from the east, odd: out
         },
         kSouthEnd},
        {"round from the south, out at the east",
         kSouthEnd,
         0,
         {
             {kSouthWest, Draw::Even, false, kSouthEast},   // from the south
             {kSouthEast, Draw::None, false, kNorthEast},   // from the west
             {kNorthEast, Draw::Even, false, kNorthWest},   // from the south
             {kNorthWest, Draw::None, false, kSouthWest},   // from the east
             {kSouthWest, Draw::Even, false, kSouthEast},   // from the north
             {kSouthEast, Draw::None, false, kNorthEast},
             {kNorthEast, Draw::Odd, false, kEastEnd},      // from the south, odd: out
         },
         kEastEnd},
        {"odd draws lead out",
         kSouthEnd,
         0,
         {
             {kSouthWest, Draw::Odd, false, kNorthWest},    // from the south
             {kNorthWest, Draw::None, false, kNorthEast},
             {kNorthEast, Draw::Odd, false, kEastEnd},      // from the west
         },
         kEastEnd},
        {"an odd draw from the north leads out",
         kEastEnd,
         1,
         {
             {kNorthEast, Draw::Odd, false, kNorthWest},    // from the east
             {kNorthWest, Draw::None, false, kSouthWest},
             {kSouthWest, Draw::Odd, false, kSouthEnd},     // from the north
         },
         kSouthEnd},
        {"a leaver coming along the south row goes out at its even draw too",
         kEastEnd,
         1,
         {
             {kNorthEast, Draw::Even, false, kSouthEast},
             {kSouthEast, Draw::None, false, kSouthWest},
             {kSouthWest, Draw::Even, true, kSouthEnd},
         },
         kSouthEnd},
        {"a leaver coming up the east column goes out at its even draw too",
         kSouthEnd,
         0,
         {
             {kSouthWest, Draw::Even, false, kSouthEast},
             {kSouthEast, Draw::None, false, kNorthEast},
             {kNorthEast, Draw::Even, true, kEastEnd},
         },
         kEastEnd},
    };
    // No free chair: a walker at the approach tile goes by.
    for (CSNGCatInnerChairObj* chair : chairs())
        chair->setUsed(true);
    for (const Tour& tour : tours) {
        SCOPED_TRACE(tour.name);
        CZQGuest* guest = pooled(kGuest);
        ASSERT_NE(guest, nullptr);
        // A street step takes 0.05 s.
        guest->setVelocity(0.25f);
        guest = onStreet(kGuest, tour.start, tour.direction);
        ASSERT_NE(guest, nullptr);
        ASSERT_EQ(guest->getState(), GUEST_STREET);
        std::size_t turn = 0;
        bool steered = false;
        const auto atTurn = [&] {
            if (turn >= tour.turns.size() || stateOf(guest) != FSG_MOVECAFE)
                return;
            const Turn& t = tour.turns[turn];
            if (!steered && street(guest)->next() == t.corner) {
                if (t.draw != Draw::None)
                    walktest::steerNextDraw(t.draw == Draw::Odd);
                if (t.leaving)
                    guest->setState(GUEST_LEAVING_STREET);
                mgr->setenterCounterGuest(true);
                steered = true;
            }
            if (steered && street(guest)->current() == t.corner) {
                SCOPED_TRACE("turn " + std::to_string(turn + 1));
                EXPECT_EQ(street(guest)->end(), t.end);
                EXPECT_FALSE(mgr->getenterCounterGuest()) << "a corner clears the counter-guest flag";
                ++turn;
                steered = false;
            }
        };
        engine::Point last = guest->getMapPos();
        ASSERT_TRUE(until([&] { return !guest->getUsed(); }, 60, [&] {
            atTurn();
            if (stateOf(guest) == FSG_MOVECAFE)
                last = guest->getMapPos();
        }));
        EXPECT_EQ(turn, tour.turns.size()) << "turns reached";
        EXPECT_EQ(stateOf(guest), FSG_STANDBY);
        // Out one tile before the exit: the step onto the exit hands the guest back.
        EXPECT_LE(std::abs(last.x - tour.exit.x) + std::abs(last.y - tour.exit.y), 1.0f);
        ASSERT_FALSE(mgr->getRecentLeavers().empty());
        EXPECT_EQ(mgr->getRecentLeavers().back(), kGuest);
        guest->setVelocity(0.7f);
    }
}

} // namespace
