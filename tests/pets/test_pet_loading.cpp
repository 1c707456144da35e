// The pets' loading step of a world view: the manager the view holds, filled from the kept
// pet-list answer (served by the local game server) or from the reset file, and the pets built
// one per step onto the view's map.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "app/SubsystemWiring.h"
#include "engine/render/TMXTiledMap.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetFixture.h"
#include "pets/PetsApi.h"
#include "server/LocalGameServer.h"
#include "support/EngineFixture.h"
#include "support/ServedGame.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

// Runs the loading step through the wired links on a real view and map. The kept answers and the
// reset flag belong to the fixture, so each test chooses the source of its pets before calling
// initLoadinPet.
class PetLoadingTest : public pettest::PetTest {
protected:
    void SetUp() override
    {
        PetTest::SetUp();
        if (HasFatalFailure())
            return;
        // Wiring comes first so that it cannot replace the two links set below, which lead to this
        // fixture's own values.
        wireSubsystems();
        CZQTimer::getShareLocalizaion()->ServerTime = testsupport::kServedClock;
        hudApi().CSNGOptionWnd.getKeptAnswers.link([this] { return &kept; });
        appApi().CZQGameLayer.getIsReset.link([this] { return reset; });
        view = VAZPanZoomLayer::create();
        view->setMapSize(20, 20);
        engine::TMXTiledMap* map = engine::TMXTiledMap::create("Data/CafeMap.tmx");
        ASSERT_NE(map, nullptr);
        view->setTileMap(map);
    }

    void TearDown() override
    {
        // The view is null when SetUp stopped early. Otherwise the manager goes first, then the
        // children, then the view, while the subsystems are still wired.
        if (view) {
            view->setPetMgr(nullptr);
            view->removeAllChildrenWithCleanup(true);
        }
        view = nullptr;
        unwireSubsystems();
        // Drops the shared timer, so the server time set here does not reach the next test.
        CZQTimer::DeleteShareLocalizaion();
        PetTest::TearDown();
    }

    // The login's read of pet/get_pets, kept as the login keeps it.
    void keepServedPets()
    {
        // The ASSERT below leaves only this helper, not the test that called it.
        const std::string list = pettest::servedPetList();
        ASSERT_FALSE(list.empty());
        kept.setPetScript(list.c_str());
    }

    // Looks the node up by address. Null means the map no longer sorts it, or never did, which is
    // how a test sees that a pet has left the map.
    const ZSortData* depthEntry(const engine::Node* node) const
    {
        for (const ZSortData& entry : view->getDepthList())
            if (entry.node == node)
                return &entry;
        return nullptr;
    }

    KeptLoginAnswers kept;
    bool reset = false;
    engine::RefPtr<VAZPanZoomLayer> view;
};

TEST_F(PetLoadingTest, ServedListLoadsOnePetPerStepOntoTheMap)
{
    keepServedPets();
    kept.setPetCosinfo("<RSLT Result=\"1\"/>");
    ASSERT_TRUE(petsApi().CZQPetMgr.initLoadinPet(view.get()));
    CZQPetMgr* pets = CZQPetMgr::forView(view.get());
    ASSERT_NE(pets, nullptr);
    EXPECT_EQ(CZQPetMgr::shown(), pets);
    // Both kept answers are used up by the step, so a later load cannot read them again.
    EXPECT_EQ(kept.getServerPet(), nullptr);
    EXPECT_EQ(kept.getServerPetCosInfo(), nullptr);
    // An unread manager would answer 0 here, so the 2 shows that the step also read the
    // physical-state bands.
    EXPECT_EQ(pets->fnGetPetPhysicalSteta(50, 100), 2);
    ASSERT_EQ(pets->getLoadingList().size(), 5u);

    testsupport::LogCapture log;
    // Takes the first record off the queue and builds its pet: the list goes from 5 to 4 and pet
    // 301 appears.
    ASSERT_TRUE(pets->CreateLoadingPet());
    EXPECT_EQ(pets->getLoadingList().size(), 4u);
    ASSERT_EQ(pets->getPets().size(), 1u);
    CZQPet* first = pets->getSearchPetAtIndex(301);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), view.get());
    // A loaded pet stands below its tile's location by 50 times its level scale. The depth entry
    // keeps the tile itself, (6, 9), and not one worked out from the lowered position.
    engine::Point expected = view->getLocationFromTilePos({6, 9}, true);
    expected.y -= 50 * first->getLevelScale();
    EXPECT_EQ(first->getPosition(), expected);
    const ZSortData* entry = depthEntry(first);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->tilePos, engine::Point(6, 9));
    EXPECT_EQ(entry->kind, ZSortData::kPet);
    EXPECT_EQ(entry->size, engine::Size(1, 1));
    EXPECT_TRUE(log.contains("CZQPetMgr: placed pet 301 kind 101 at tile (6, 9)"));

    // The loading chain's steps build the rest, one each, through the view.
    for (std::size_t left : {3u, 2u, 1u}) {
        EXPECT_EQ(view->CreatePet(), 1);
        EXPECT_EQ(pets->getLoadingList().size(), left);
    }
    // The step that builds the last pet still answers 1. Only the next call, which finds the queue
    // empty, answers 0, so the chain makes one call more than there are pets.
    EXPECT_EQ(view->CreatePet(), 1);
    EXPECT_TRUE(pets->getLoadingList().empty());
    EXPECT_EQ(view->CreatePet(), 0);
    ASSERT_EQ(pets->getPets().size(), 5u);
    EXPECT_EQ(pets->getSearchPetAtIndex(304), nullptr);
    for (int index : {302, 303, 305, 306}) {
        CZQPet* pet = pets->getSearchPetAtIndex(index);
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->getParent(), view.get());
        EXPECT_NE(depthEntry(pet), nullptr);
    }
    EXPECT_EQ(depthEntry(pets->getSearchPetAtIndex(303))->tilePos, engine::Point(13, 14));
    // The lower layers find them through the links.
    EXPECT_EQ(petsApi().CZQPetMgr.getSearchPetAtIndex(302), pets->getSearchPetAtIndex(302));
    EXPECT_EQ(petsApi().CZQPetMgr.fnFindPetMaxLevel(-1), pets->getSearchPetAtIndex(301));
    // The answer is an optional: pet 304 was in the list but was never built, so asking for it
    // gives an empty one and not zeroed stats.
    const std::optional<PetOrderStats> stats = petsApi().CZQPetMgr.fnFindPetForDBIndex(301);
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->hp, 80);
    EXPECT_EQ(stats->skill, 1);
    EXPECT_FALSE(petsApi().CZQPetMgr.fnFindPetForDBIndex(304).has_value());
    EXPECT_FALSE(petsApi().CZQPetMgr.fnRatingUpPetCheck());
}

TEST_F(PetLoadingTest, RefusedListDropsTheManagerAndTheAnswer)
{
    kept.setPetScript("<RSLT Result=\"-1\"/>");
    // Counted before the refused load and compared afterwards, to show that nothing was left on
    // the view.
    const std::size_t children = view->getChildrenCount();
    EXPECT_FALSE(petsApi().CZQPetMgr.initLoadinPet(view.get()));
    EXPECT_EQ(CZQPetMgr::forView(view.get()), nullptr);
    EXPECT_EQ(kept.getServerPet(), nullptr);
    // The view's later steps find no pets rather than a half-read manager.
    EXPECT_EQ(view->CreatePet(), 0);
    EXPECT_EQ(petsApi().CZQPetMgr.getSearchPetAtIndex(301), nullptr);
    EXPECT_EQ(view->getChildrenCount(), children);
}

// No kept list is not a failure, unlike a refused one: the view gets a manager with nothing to
// load, and its bands are read, so 80 of 100 gives 3.
TEST_F(PetLoadingTest, WithoutAKeptListTheCafeLoadsWithoutPets)
{
    ASSERT_TRUE(petsApi().CZQPetMgr.initLoadinPet(view.get()));
    CZQPetMgr* pets = CZQPetMgr::forView(view.get());
    ASSERT_NE(pets, nullptr);
    EXPECT_TRUE(pets->getLoadingList().empty());
    EXPECT_FALSE(pets->CreateLoadingPet());
    EXPECT_EQ(pets->fnGetPetPhysicalSteta(80, 100), 3);
}

// The reset pets are on the map as soon as initLoadinPet returns, without passing through the
// loading queue. The kept list is not read, so pet 301 is absent, but it is dropped all the same.
TEST_F(PetLoadingTest, ResetReadsTheResetFileEvenWithAKeptList)
{
    keepServedPets();
    reset = true;
    ASSERT_TRUE(petsApi().CZQPetMgr.initLoadinPet(view.get()));
    CZQPetMgr* pets = CZQPetMgr::forView(view.get());
    ASSERT_NE(pets, nullptr);
    EXPECT_TRUE(pets->getLoadingList().empty());
    EXPECT_EQ(pets->getSearchPetAtIndex(301), nullptr);
    for (int index : {9001, 9002}) {
        CZQPet* pet = pets->getSearchPetAtIndex(index);
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->getParent(), view.get());
        EXPECT_NE(depthEntry(pet), nullptr);
    }
    const PetInfo* second = pets->getSearchPetAtIndex(9002)->getPetInfo();
    EXPECT_EQ(second->getUserName(), "Yuna");
    EXPECT_EQ(second->getPetCharacter(), 1);
    ASSERT_FALSE(second->wornCostumes().empty());
    EXPECT_EQ(second->wornCostumes()[0], 14);
    EXPECT_EQ(kept.getServerPet(), nullptr);
}

TEST_F(PetLoadingTest, ResetWithoutItsFileFails)
{
    reset = true;
    // Turned off only now because SetUp has already loaded the map and the tables; from here on
    // just the reset file is looked for.
    setSearchBuildTree(false);
    testsupport::LogCapture log;
    EXPECT_FALSE(petsApi().CZQPetMgr.initLoadinPet(view.get()));
    EXPECT_EQ(CZQPetMgr::forView(view.get()), nullptr);
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/Org_PetInfo.xml"));
}

TEST_F(PetLoadingTest, TouchSearchFindsALoadedPetUnlessTouchIsOff)
{
    keepServedPets();
    ASSERT_TRUE(petsApi().CZQPetMgr.initLoadinPet(view.get()));
    CZQPetMgr* pets = CZQPetMgr::forView(view.get());
    ASSERT_NE(pets, nullptr);
    ASSERT_TRUE(pets->CreateLoadingPet());
    CZQPet* pet = pets->getSearchPetAtIndex(301);
    ASSERT_NE(pet, nullptr);
    // A point of the pet's body, searched around where it stands.
    std::optional<engine::Point> body;
    const engine::Point at = pet->getPosition();
    // Tries points up to 200 to each side in steps of 4, at most 101 by 101 of them, because the
    // touchable body need not include the pet's position. Both loops stop once a point is found.
    for (float dy = -200; dy <= 200 && !body; dy += 4)
        for (float dx = -200; dx <= 200 && !body; dx += 4)
            if (pet->IsTouch({at.x + dx, at.y + dy}))
                body = engine::Point(at.x + dx, at.y + dy);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(pets->getSearchPetAtTouch(*body), pet);
    pets->setTouchPet(false);
    EXPECT_EQ(pets->getSearchPetAtTouch(*body), nullptr);
    EXPECT_EQ(pets->getSearchPetIconAtTouch(*body), nullptr);
    // Touch goes back on before the pet is hidden, so the last null comes from the visibility
    // alone.
    pets->setTouchPet(true);
    pet->setVisible(false);
    EXPECT_EQ(pets->getSearchPetAtTouch(*body), nullptr);
}

// A speedy kind (0) of the test's own, apart from the sample's.
TEST_F(PetLoadingTest, SpeedyPetsStandAtTheirFixedPlace)
{
    // Kind 0 must be in the table before settingSpeedy builds the pet. The release gives up the
    // reference made by new and leaves the row to the dictionary.
    auto* speedyRow = new PetData();
    speedyRow->setKind(0);
    table->getDictionary()->set(0, speedyRow);
    speedyRow->release();
    ASSERT_TRUE(petsApi().CZQPetMgr.initLoadinPet(view.get()));
    CZQPetMgr* pets = CZQPetMgr::forView(view.get());
    ASSERT_NE(pets, nullptr);

    pets->settingSpeedy();
    CZQPet* speedy = pets->getSearchPetAtIndex(CZQPetMgr::kSpeedyIndex);
    ASSERT_NE(speedy, nullptr);
    EXPECT_EQ(pets->getSpeedy(), speedy);
    EXPECT_EQ(speedy->getParent(), view.get());
    EXPECT_EQ(speedy->getPosition(), engine::Point(3340, 1940));
    EXPECT_TRUE(speedy->getSellLock());
    EXPECT_EQ(speedy->getPetInfo()->getLevel(), 100);
    // The position is fixed and the tile follows from it, the reverse of a loaded pet, whose
    // position is worked out from its tile.
    const engine::Point tile = view->getTilePosFromLocation({3340, 1940}, true);
    EXPECT_EQ(speedy->getPetInfo()->getMapPos(), tile);
    ASSERT_NE(depthEntry(speedy), nullptr);
    EXPECT_EQ(depthEntry(speedy)->tilePos, tile);
    // The speedy pet adds to the pet count, but its kind does not appear in the text of kinds.
    EXPECT_EQ(pets->fnAllPetKindString(), "^");
    EXPECT_EQ(pets->getPetCount(), 1);

    // A friend's speedy pet is the view's only: a second one replaces the first on the map.
    pets->fnSetFriendSpeedy();
    // Without this extra reference the replaced pet could be freed, and the checks on its parent
    // and depth entry would touch a dead object.
    engine::RefPtr<CZQPet> first(pets->getFriendSpeedy());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), view.get());
    pets->fnSetFriendSpeedy();
    EXPECT_NE(pets->getFriendSpeedy(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(depthEntry(first.get()), nullptr);
    // The friend's pet is not in the manager's list, which still holds just the speedy pet made
    // first.
    EXPECT_EQ(pets->getPets().size(), 1u);
    engine::RefPtr<CZQPet> second(pets->getFriendSpeedy());
    pets->fnFriendSpeedyRemove();
    EXPECT_EQ(pets->getFriendSpeedy(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
}

} // namespace
