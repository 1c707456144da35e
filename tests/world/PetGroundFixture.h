#pragma once
// Ground of the tests of pets on the map: the edit-mode cafe with the sample pet table and the
// effect and window sprite packs, a pet manager held by the view, real map pets filed in it, and
// what the pet side shows (message boxes, the network-delay window, the pet info popup).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EditFixture.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "guests/GuestsApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "pets/PetsApi.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "support/MapPetRecord.h"
#include "ui/UiApi.h"
#include "world/CZQPathFinder.h"
#include "world/ZSortData.h"
#include "support/AnswerWait.h"

namespace pettest_world {

// Sample kinds of "Data/PetData.csv".
constexpr int kCatA = 101;
constexpr int kCatB = 102;
constexpr long kCafe = 1001;
// A 1 x 1 object that blocks its tile.
constexpr int kCrateType = 16;
constexpr int kCrateSubtype = 3;

class PetGroundTest : public edittest::EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        if (HasFatalFailure())
            return;
        CurlApi::LoginKeyInit();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        petTable = std::make_unique<CZQPetData>();
        ASSERT_TRUE(petTable->Create("Data/PetData.csv"));
        manager = std::make_shared<CZQPetMgr>(cafe);
        cafe->setPetMgr(manager);
        ASSERT_EQ(CZQPetMgr::shown(), manager.get());

        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                boxes.push_back(title + "/" + body);
            });
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([this] { ++delayWindows; });
        hudApi().CZQWndControler.ChangeStatePetinfoWnd.link([this](engine::Node* pet, engine::Point) {
            if (pet)
                petInfos.push_back(pet);
        });
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gates.push_back(tag);
            return gateOpen;
        });
    }

    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        for (auto& pet : made)
            pet->cleanup();
        made.clear();
        if (cafe)
            cafe->setPetMgr(nullptr);
        manager.reset();
        petTable.reset();
        CurlApi::LoginKeyInit();
        CZQLocalizaion::DeleteShareLocalizaion();
        EditTest::TearDown();
    }

    // A map pet of a kind filed under an index, standing on a tile.
    CZQPet* mapPet(int kind, engine::Point tile, int index)
    {
        const engine::RefPtr<PetInfo> record = testsupport::activeMapPet(kind, tile, index);
        CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(kind, record.get());
        EXPECT_NE(pet, nullptr);
        if (!pet)
            return nullptr;
        made.emplace_back(pet);
        cafe->addChild(pet);
        cafe->InsertZNode(pet, tile, {1, 1}, false, 0, ZSortData::kPet, false);
        pet->setPosition(standing(pet, tile));
        manager->AddObject(pet);
        return pet;
    }

    // Where a pet stands on a tile, and where it is drawn while lifted there.
    engine::Point standing(const CZQPet* pet, engine::Point tile) const
    {
        return cafe->getLocationFromTilePos(tile, true) - engine::Point(0, 50 * pet->getLevelScale());
    }
    engine::Point lifted(const CZQPet* pet, engine::Point tile) const
    {
        return standing(pet, tile) + engine::Point(0, 50 * pet->getLevelScale());
    }

    // The pet as the finger left it over a tile: lifted (shadow lowered), on top, the carried pet.
    void carried(CZQPet* pet, engine::Point tile)
    {
        pet->getPetInfo()->setMapPos(tile);
        pet->setPosition(lifted(pet, tile));
        if (CZQBaseSprite* shadow = pet->getShadow())
            shadow->setPosition(shadow->getPosition() - engine::Point(0, 50 * pet->getLevelScale()));
        pet->setPickup(true);
        cafe->setZNodeTop(pet, true);
        cafe->setTouchedPetIndex(pet->getPetInfo()->getIndex());
    }

    // A touch over a point of the view.
    engine::RefPtr<engine::Touch> touchAt(engine::Point inView) const
    {
        engine::RefPtr<engine::Touch> touch(new engine::Touch(
            0, engine::Director::instance().convertToUI(cafe->convertToWorldSpace(inView))));
        touch->release();
        return touch;
    }

    // A point of the view on the pet's body.
    static std::optional<engine::Point> bodyPoint(CZQPet* pet)
    {
        const engine::Point at = pet->getPosition();
        for (float dy = 0; dy <= 200; dy += 4)
            for (float dx = -100; dx <= 100; dx += 4)
                if (pet->IsTouch(at + engine::Point(dx, dy)))
                    return at + engine::Point(dx, dy);
        return std::nullopt;
    }

    // Crates on tiles, placed with the path grid fed; each tile is blocked afterwards.
    void block(const std::vector<engine::Point>& tiles)
    {
        for (const engine::Point& tile : tiles) {
            ASSERT_NE(put(kCrateType, kCrateSubtype, 0, tile, ++m_nextCrate), nullptr);
            m_crates.push_back(m_nextCrate);
        }
        settle();
        for (const engine::Point& tile : tiles)
            ASSERT_TRUE(blocked(tile)) << tile.x << "," << tile.y;
    }
    // Every crate leaves the map and the path grid is fed again.
    void unblock()
    {
        for (unsigned id : m_crates)
            objects->removeObject(static_cast<int>(id));
        m_crates.clear();
        settle();
    }
    static bool blocked(engine::Point tile)
    {
        return CZQPathFinder::getInstance()->getTileState(stPOINT::of(tile)) == CZQPathFinder::kBlocked;
    }

    const ZSortData* depthEntry(const engine::Node* node) const
    {
        for (const ZSortData& entry : cafe->getDepthList())
            if (entry.node == node)
                return &entry;
        return nullptr;
    }

    // Frames until `key` was asked `n` times and no request is left in flight.
    bool answered(const std::string& key, std::size_t n)
    {
        bool arrived = false;
        for (int i = 0; i < 300 && !arrived; ++i) {
            frames(1);
            arrived = server.waitForRequests(key, n, std::chrono::milliseconds(10));
        }
        return answerwait::handBack(worldtest::kDt) && arrived;
    }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }

    static std::string box(int title, int body) { return text(title) + "/" + text(body); }

    std::unique_ptr<CZQPetData> petTable;
    std::shared_ptr<CZQPetMgr> manager;
    std::vector<engine::RefPtr<CZQPet>> made;
    std::vector<std::string> boxes;
    std::vector<engine::Node*> petInfos;
    std::vector<std::string> gates;
    int delayWindows = 0;
    bool gateOpen = true;

private:
    unsigned m_nextCrate = 8000;
    std::vector<unsigned> m_crates;
};

} // namespace pettest_world
