// The pet the finger carries on the cafe map and where it comes down: lifted once the finger left
// the tiles around it, following the finger tile, put down where it was let go (with its new tile
// sent over real HTTP for a pet the server holds), moved to the nearest free tile along the axes
// from a blocked or off-map tile, and handed to the counter of the guest waiting for a match.
#include <optional>
#include <string>
#include <vector>

#include "PetGroundFixture.h"
#include "engine/input/Touch.h"

namespace pettest_world {
namespace {

using engine::Point;

const char* const kMove = "pet/update_pet";
// Sample pet 301 of cafe 1001 (tools/server/answers/pet/get_pets.xml).
constexpr int kServedPet = 301;

class PetDropTest : public PetGroundTest {};

TEST_F(PetDropTest, TheFingerLiftsThePetOnlyOffItsTilesAndThenCarriesIt)
{
    CZQPet* pet = mapPet(kCatA, {10, 10}, kServedPet);
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(pet->getShadow(), nullptr);
    const Point shadow = pet->getShadow()->getPosition();
    const std::optional<Point> body = bodyPoint(pet);
    ASSERT_TRUE(body.has_value());
    const Point start = windowPointOf(*body);
    fingersDown({1}, {start});
    ASSERT_EQ(cafe->getTouchedPetIndex(), kServedPet) << "a plain tap takes the pet up";

    // Within the tiles around the pet it stays put.
    const Point nearby = windowPointOf(cafe->getLocationFromTilePos({10, 10}) + Point(0, 2));
    fingersMove({1}, {nearby});
    EXPECT_FALSE(pet->getPickup());
    EXPECT_EQ(pet->getPosition(), standing(pet, {10, 10}));

    const auto fingerTile = [this](Point window) {
        engine::Touch t(0, engine::Director::instance().convertToUI(window));
        return cafe->GetTouchedTile(&t);
    };
    const Point far = windowPointOf(cafe->getLocationFromTilePos({14, 6}) + Point(0, 16));
    fingersMove({1}, {far});
    EXPECT_TRUE(pet->getPickup());
    EXPECT_EQ(pet->getPosition(), lifted(pet, {10, 10})) << "raised where it stood";
    EXPECT_FLOAT_EQ(pet->getShadow()->getPositionY(), shadow.y - 50 * pet->getLevelScale());
    ASSERT_NE(depthEntry(pet), nullptr);
    EXPECT_TRUE(depthEntry(pet)->top);
    EXPECT_EQ(pet->getState(), PET_FS_CHANGEMOTION);

    const Point further = windowPointOf(cafe->getLocationFromTilePos({15, 4}) + Point(0, 16));
    fingersMove({1}, {further});
    const Point tile = fingerTile(further);
    EXPECT_EQ(pet->getPetInfo()->getMapPos(), tile) << "the record follows the finger tile";
    EXPECT_EQ(pet->getPosition(), cafe->getLocationFromTilePos(tile, true));
    EXPECT_TRUE(cafe->SetSelectTouchMovedPet());
    fingersUp({1}, {further});
}

// Carried over a pet toy that would take it, the toy shows a green outline (a drop there hands
// the pet over); carried on, the outline goes.
TEST_F(PetDropTest, TheToyUnderACarriedPetIsOutlinedGreenUntilThePetMovesOn)
{
    const auto fingerTile = [this](Point window) {
        engine::Touch t(0, engine::Director::instance().convertToUI(window));
        return cafe->GetTouchedTile(&t);
    };
    const Point overToy = windowPointOf(cafe->getLocationFromTilePos({15, 4}) + Point(0, 16));
    const Point toyTile = fingerTile(overToy);
    // A toy the sample cat plays with, anchored on the tile the finger will reach.
    CSNGCatInnerObj* toy = put(2, 22, 0, toyTile, 7041);
    ASSERT_NE(toy, nullptr);
    settle();

    CZQPet* pet = mapPet(kCatA, {10, 10}, kServedPet);
    ASSERT_NE(pet, nullptr);
    const std::optional<Point> body = bodyPoint(pet);
    ASSERT_TRUE(body.has_value());
    fingersDown({1}, {windowPointOf(*body)});
    fingersMove({1}, {windowPointOf(cafe->getLocationFromTilePos({14, 8}) + Point(0, 16))});
    ASSERT_TRUE(pet->getPickup());
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr) << "no toy under the finger yet";

    fingersMove({1}, {overToy});
    ASSERT_NE(cafe->getCurrentStroke(), nullptr);
    EXPECT_EQ(cafe->getCurrentStroke()->getParent(), toy->getParent()) << "the outline stands with the toy";
    const engine::Color3B tint = cafe->getCurrentStroke()->getSprite()->getColor();
    EXPECT_EQ(tint.r, 0);
    EXPECT_EQ(tint.g, 255);
    EXPECT_EQ(tint.b, 0);

    fingersMove({1}, {windowPointOf(cafe->getLocationFromTilePos({6, 14}) + Point(0, 16))});
    EXPECT_EQ(cafe->getCurrentStroke(), nullptr) << "off the toy the outline goes";
    fingersUp({1}, {windowPointOf(cafe->getLocationFromTilePos({6, 14}) + Point(0, 16))});
}

// Drops on free tiles of the map: put down, tapped or not, sent or not by record index.
struct FreeDrop {
    const char* name;
    int index;
    bool tap;
    bool sends;
};

TEST_F(PetDropTest, APetPutDownOnAFreeTileStandsThereAndOnlyAServerPetSendsIt)
{
    startServer();
    // Index 0 and 1 first: the one request that arrives afterwards must be pet 301's.
    const FreeDrop cases[] = {
        {"a pet without a server index", 0, false, false},
        {"a new pet", 1, true, false},
        {"a placed pet", kServedPet, true, true},
    };
    const Point to{12, 8};
    for (const FreeDrop& c : cases) {
        SCOPED_TRACE(c.name);
        petInfos.clear();
        cafe->setPetInfoShown(false);
        CZQPet* pet = mapPet(kCatA, {6, 9}, c.index);
        ASSERT_NE(pet, nullptr);
        const Point shadow = pet->getShadow()->getPosition();
        carried(pet, to);
        const auto touch = touchAt(cafe->getLocationFromTilePos(to));
        cafe->CheckPutPet(touch.get(), c.tap);

        EXPECT_EQ(pet->getPetInfo()->getMapPos(), to);
        EXPECT_EQ(pet->getPosition(), standing(pet, to));
        EXPECT_EQ(pet->getShadow()->getPosition(), shadow) << "the shadow is raised back";
        EXPECT_FALSE(pet->getPickup());
        ASSERT_NE(depthEntry(pet), nullptr);
        EXPECT_EQ(depthEntry(pet)->tilePos, to);
        EXPECT_FALSE(depthEntry(pet)->top);
        EXPECT_EQ(pet->getState(), PET_FS_STANDBY);
        EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
        EXPECT_EQ(petInfos.size(), c.tap ? 1u : 0u) << "a tap opens the pet info";
        EXPECT_EQ(cafe->getPetInfoShown(), c.tap);
        if (c.sends) {
            ASSERT_TRUE(answered(kMove, 1));
            EXPECT_EQ(server.requestsFor(kMove).back().P, "1001,301,12,8");
            const auto held = server.cafeState(kCafe);
            ASSERT_TRUE(held.has_value());
            const testserver::XmlRecord* moved = held->pet(kServedPet);
            ASSERT_NE(moved, nullptr);
            EXPECT_EQ(moved->number("X"), 12);
            EXPECT_EQ(moved->number("Y"), 8);
        }
        manager->removePet(c.index);
    }
    EXPECT_EQ(sent(kMove), 1u) << "index 0 and 1 are never sent";
}

// Drops on blocked or off-map tiles: the nearest free tile along the axes, nearer first, ties to
// decreasing y, increasing x, increasing y, decreasing x.
struct Relocation {
    const char* name;
    Point drop;
    std::vector<Point> blocked;
    Point expected;
};

TEST_F(PetDropTest, ABlockedOrOffMapDropMovesToTheNearestFreeTileAlongTheAxes)
{
    startServer();
    const Relocation cases[] = {
        {"all four free: decreasing y first", {10, 10}, {{10, 10}}, {10, 9}},
        {"decreasing y farther: increasing x", {10, 10}, {{10, 10}, {10, 9}}, {11, 10}},
        {"then increasing y", {10, 10}, {{10, 10}, {10, 9}, {11, 10}}, {10, 11}},
        {"then decreasing x", {10, 10}, {{10, 10}, {10, 9}, {11, 10}, {10, 11}}, {9, 10}},
        {"the nearer wins over the order", {10, 10}, {{10, 10}, {10, 9}, {10, 8}, {11, 10}, {12, 10}, {10, 11}}, {9, 10}},
        {"two steps up beats three to the right", {10, 10}, {{10, 10}, {10, 9}, {11, 10}, {12, 10}, {10, 11},
                                                          {10, 12}, {9, 10}, {8, 10}}, {10, 8}},
        // Clamped to (19, 2): increasing x meets the edge, so the start itself is taken.
        {"outside the map, clamped from 2", {25, -3}, {}, {19, 2}},
        {"left of the map, clamped to x 2", {-5, 8}, {{2, 8}}, {2, 7}},
    };
    int index = 500;
    for (const Relocation& c : cases) {
        SCOPED_TRACE(c.name);
        petInfos.clear();
        unblock();
        block(c.blocked);
        if (HasFatalFailure())
            return;
        CZQPet* pet = mapPet(kCatA, {5, 15}, ++index);
        ASSERT_NE(pet, nullptr);
        carried(pet, c.drop);
        cafe->CheckPutPet(touchAt(cafe->getLocationFromTilePos({5, 15})).get(), true);

        EXPECT_EQ(pet->getPetInfo()->getMapPos(), c.expected);
        EXPECT_EQ(pet->getPosition(), standing(pet, c.expected));
        EXPECT_FALSE(pet->getPickup());
        ASSERT_NE(depthEntry(pet), nullptr);
        EXPECT_EQ(depthEntry(pet)->tilePos, c.expected);
        EXPECT_FALSE(depthEntry(pet)->top);
        EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
        EXPECT_EQ(petInfos.size(), 1u) << "a tap still opens the pet info";
        EXPECT_FALSE(cafe->getPetInfoShown());
        manager->removePet(index);
    }
    frames(10);
    EXPECT_EQ(sent(kMove), 0u) << "a relocation is not sent";
}

// A 7 x 7 cafe whose middle row and column are blocked wall to wall.
class PetDropSmallCafeTest : public PetGroundTest {
protected:
    PetDropSmallCafeTest()
    {
        mapWidth = 7;
        mapHeight = 7;
    }
};

TEST_F(PetDropSmallCafeTest, WithNoFreeTileOnAnyAxisThePetGoesToTheFallbackTile)
{
    std::vector<Point> cross;
    for (int i = 0; i < 7; ++i) {
        cross.push_back(Point(3, static_cast<float>(i)));
        if (i != 3)
            cross.push_back(Point(static_cast<float>(i), 3));
    }
    block(cross);
    if (HasFatalFailure())
        return;
    CZQPet* pet = mapPet(kCatA, {5, 5}, 600);
    ASSERT_NE(pet, nullptr);
    carried(pet, {3, 3});
    cafe->CheckPutPet(touchAt(cafe->getLocationFromTilePos({5, 5})).get(), false);
    EXPECT_EQ(pet->getPetInfo()->getMapPos(), Point(4, 4)) << "(width - 3, height - 3)";
    EXPECT_FALSE(pet->getPickup());
}

// The pet dropped on the waiting guest's tile while matching is on goes before the counter.
struct MatchDrop {
    const char* name;
    uint8_t counterMirror;
    bool matching;
    Point drop;
    Point expected;
    bool handed;
};

TEST_F(PetDropTest, ADropOnTheWaitingGuestHandsThePetToTheCounter)
{
    startServer();
    const Point guestTile{12, 12};
    const MatchDrop cases[] = {
        {"counter facing one way", 0, true, guestTile, {12, 13}, true},
        {"counter facing the other", 1, true, guestTile, {13, 12}, true},
        {"matching off", 0, false, guestTile, guestTile, false},
        {"another tile", 0, true, {11, 12}, {11, 12}, false},
    };
    engine::RefPtr<engine::Node> guest(engine::Node::create());
    std::vector<std::string> guestEvents;
    guestsApi().CZQGuestMgr.getmatchGuest.link([&guest] { return guest.get(); });
    guestsApi().CZQGuest.getMapPos.link([guestTile](engine::Node*) { return guestTile; });
    guestsApi().CZQGuest.sendMsg.link([&guestEvents](engine::Node*, int state, int code, int param) {
        guestEvents.push_back(std::to_string(state) + ":" + std::to_string(code) + ":" + std::to_string(param));
    });
    int index = 700;
    for (const MatchDrop& c : cases) {
        SCOPED_TRACE(c.name);
        guestEvents.clear();
        objects->removeObject(7021);
        ASSERT_NE(put(4, 1, 0, {15, 6}, 7021, c.counterMirror), nullptr);
        settle();
        cafe->setisPetMatchMode(c.matching);
        CZQPet* pet = mapPet(kCatA, {6, 9}, ++index);
        ASSERT_NE(pet, nullptr);
        carried(pet, c.drop);
        cafe->CheckPutPet(touchAt(cafe->getLocationFromTilePos(c.drop)).get(), false);

        EXPECT_EQ(pet->getPetInfo()->getMapPos(), c.expected);
        EXPECT_EQ(pet->getPosition(), standing(pet, c.expected));
        EXPECT_FALSE(pet->getPickup());
        ASSERT_NE(depthEntry(pet), nullptr);
        EXPECT_EQ(depthEntry(pet)->tilePos, c.expected);
        EXPECT_FALSE(depthEntry(pet)->top) << "a matched pet does not stay drawn over everything";
        EXPECT_EQ(cafe->getTouchedPetIndex(), 0);
        if (c.handed) {
            EXPECT_EQ(guestEvents, std::vector<std::string>{"6:1:0"});
            EXPECT_FALSE(cafe->getisPetMatchMode()) << "matching ends";
            EXPECT_EQ(pet->getState(), PET_FS_MATCH);
        } else {
            EXPECT_TRUE(guestEvents.empty());
            EXPECT_EQ(cafe->getisPetMatchMode(), c.matching);
            EXPECT_EQ(pet->getState(), PET_FS_STANDBY);
        }
        manager->removePet(index);
    }
}

} // namespace
} // namespace pettest_world
