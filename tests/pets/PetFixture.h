#pragma once
// Ground of the pet tests: the sample pet table, body-part catalogue, colour table and pet packs
// of the build tree, the sprite-name registry the part builds look up, and the pets a test made
// (unscheduled and dropped at the end).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/JavaSide.h"
#include "net/CurlApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "server/LocalGameServer.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "support/ServedGame.h"

namespace pettest {

// The sample pet list of cafe 1001 as the local game server serves it, fetched over HTTP the way
// the login fetches it; empty when the request failed.
inline std::string servedPetList()
{
    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    if (!testsupport::serveGame(server))
        return {};
    std::unique_ptr<engine::JavaSide> previousJava;
    testsupport::installConnectedJavaSide(previousJava);
    CurlApi api;
    const bool sent = api.easyCmdCurlByPost("pet", "get_pets", "1001", false);
    engine::setJavaSide(std::move(previousJava));
    testsupport::stopServing(server);
    return sent ? api.getResponseXml() : std::string();
}

// Sample kinds of "Data/PetData.csv".
constexpr int kCatA = 101;  // sub-species 8, rarity 0, wears 6, 8, 7, 9, 28, 34 and costume 14
constexpr int kCatB = 102;  // sub-species 6, rarity 6, looks 3
constexpr int kDogA = 201;  // species 2, sub-species 2, baby time 3600 in 3 steps, looks 4

// Part indices the tests look at.
constexpr unsigned short kBody = 6;
constexpr unsigned short kTail = 7;
constexpr unsigned short kHead = 8;
constexpr unsigned short kEar = 9;
constexpr unsigned short kFur = 28;   // dyed with type 1
constexpr unsigned short kSpot = 34;  // dyed with type 2
constexpr unsigned short kHat = 14;   // costume

class PetTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = engine::RefPtr<CZQLoadingSpriteMemMgr>(new CZQLoadingSpriteMemMgr());
        m_registry->release();
        table = std::make_unique<CZQPetData>();
        ASSERT_TRUE(table->Create("Data/PetData.csv"));
        ASSERT_EQ(CZQPetData::_sm_SharedPetData, table.get());
        CSNGColorMgr::destroyInstance();
        // The catalogue the sample packs are drawn for.
        ASSERT_GE(CLoadData::getInstance()->m_vtMotionName.size(), 45u);
        ASSERT_GE(CLoadData::getInstance()->m_vtPartName.size(), 38u);
    }

    void TearDown() override
    {
        for (auto& pet : m_pets) {
            pet->cleanup();
            pet->removeFromParentAndCleanup(true);
        }
        m_pets.clear();
        engine::AutoreleasePool::instance().drain();
        table.reset();
        CSNGColorMgr::destroyInstance();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry.reset();
        engine::AlertBox::clear();
        testsupport::resetEngine();
        DataTest::TearDown();
    }

    // A record of the server's list: index, level and name (a named pet keeps its record).
    static engine::RefPtr<PetInfo> record(int index = 301, int level = 5, const std::string& name = "Momo")
    {
        engine::RefPtr<PetInfo> info(new PetInfo());
        info->release();
        info->setIndex(index);
        info->setLevel(level);
        info->setUserName(name);
        return info;
    }

    // Keeps a made pet for the test's life; the pet is cleaned up at the end.
    CZQPet* keep(CZQPet* pet)
    {
        if (pet)
            m_pets.emplace_back(pet);
        return pet;
    }

    CZQPet* mapPet(int kind, PetInfo* info) { return keep(CZQPetCreator::getInstance()->PetCreate(kind, info)); }
    CZQPet* windowPet(int kind, PetInfo* info)
    {
        return keep(CZQPetCreator::getInstance()->PetCreateStandard_Light(kind, info));
    }

    PetData* row(int kind) const { return table->getPetData(kind); }

    // The part sprites of a motion that are children of the pet, by part.
    static std::vector<unsigned short> shownParts(const CZQPet* pet, unsigned short motion)
    {
        std::vector<unsigned short> parts;
        for (unsigned short part = 0; part < 38; ++part)
            if (CZQBaseSprite* s = pet->getPartSprite(motion, part); s && s->getParent() == pet)
                parts.push_back(part);
        return parts;
    }

    // The frame-name pattern a part sprite was built with.
    static std::string framesOf(const CZQBaseSprite* sprite)
    {
        return sprite && sprite->getSpriteInfo() ? sprite->getSpriteInfo()->realFileName : std::string();
    }

    std::unique_ptr<CZQPetData> table;

private:
    engine::RefPtr<CZQLoadingSpriteMemMgr> m_registry;
    std::vector<engine::RefPtr<CZQPet>> m_pets;
};

} // namespace pettest
