#pragma once
// Ground of the pet manager tests: the interior object ground (object table, shown map, wired
// subsystems), a world view in a running scene, a player record of level 14, and pets of the
// test's own (a table row and a record each, no sprites) filed in one manager. The talk ground
// adds language lines and a talk table of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeFixture.h"
#include "data/CZQLocalizaion.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "world/VAZPanZoomLayer.h"

namespace pettest {

// A pet of the manager tests: its record (index, level, care state) and its table row (kind,
// sub-species, species, loyalty bound).
struct ManagedPet {
    int index = 1;
    int level = 5;
    int kind = 101;
    int subSpecies = 8;
    uint8_t careState = 1;
    int species = 1;
    uint32_t basicLoyal = 0;
};

class PetManagerTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        if (HasFatalFailure())
            return;
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        view = VAZPanZoomLayer::create();
        scene->addChild(view.get());
        user = CSNGUser::create();
        user->retain();
        auto* record = new UserData();
        record->setLevel(14);
        user->setUserData(record);
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user; });
        mgr = std::make_unique<CZQPetMgr>(view.get());
    }

    void TearDown() override
    {
        mgr.reset();
        appApi().CZQGameLayer.getUser.unlink();
        if (user)
            user->release();
        if (view)
            view->removeFromParentAndCleanup(true);
        view = nullptr;
        for (auto& pet : pets)
            pet->removeFromParentAndCleanup(true);
        pets.clear();
        rows.clear();
        records.clear();
        CafeTest::TearDown();
    }

    // A map pet of its own row and record, a child of the view, filed in the manager.
    CZQPet* add(const ManagedPet& s)
    {
        CZQPet* pet = build(s);
        view->addChild(pet);
        view->InsertZNode(pet, pet->getPetInfo()->getMapPos(), engine::Size(1, 1), false, 0, 2, false);
        mgr->AddObject(pet);
        return pet;
    }

    CZQPet* build(const ManagedPet& s)
    {
        auto* row = new PetData();
        row->autorelease();
        row->setKind(static_cast<int16_t>(s.kind));
        row->setSubSpecies(static_cast<uint8_t>(s.subSpecies));
        row->setSpecies(static_cast<uint8_t>(s.species));
        row->setBasicLoyal(s.basicLoyal);
        rows.emplace_back(row);
        auto* info = new PetInfo();
        info->autorelease();
        info->setIndex(s.index);
        info->setKind(static_cast<int16_t>(s.kind));
        info->setLevel(s.level);
        info->setCareState(s.careState);
        info->setMapPos({4, 4});
        records.emplace_back(info);
        auto* pet = new CZQPet(false);
        pet->autorelease();
        pets.emplace_back(pet);
        pet->setPetData(row);
        pet->setPetInfo(info);
        return pet;
    }

    bool inDepthList(const engine::Node* node) const
    {
        for (const ZSortData& entry : view->getDepthList())
            if (entry.node == node)
                return true;
        return false;
    }

    static int indexOf(const CZQPet* pet) { return pet ? pet->getPetInfo()->getIndex() : 0; }

    engine::Scene* scene = nullptr;
    std::vector<engine::RefPtr<CZQPet>> pets;
    std::vector<engine::RefPtr<PetData>> rows;
    std::vector<engine::RefPtr<PetInfo>> records;
    engine::RefPtr<VAZPanZoomLayer> view;
    CSNGUser* user = nullptr;
    std::unique_ptr<CZQPetMgr> mgr;
};

class PetTalkTest : public PetManagerTest {
protected:
    void SetUp() override
    {
        PetManagerTest::SetUp();
        if (HasFatalFailure())
            return;
        writeResource("Data/Language_en.csv",
                      cafetest::enciphered("Index,Text\r\n72001,%d\r\n72002,Bring %s\r\n72003,Hello\r\n"));
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    void talkTable(const std::string& body)
    {
        writeResource("Data/pet_talk.csv",
                      cafetest::enciphered("TalkIndex,ReqLevelMin,ReqLevelMax,SpriteFrame,CountInfo\r\n" + body));
    }

    // A pet that may talk: of a kind, on the view, walking.
    CZQPet* talker(int index)
    {
        CZQPet* pet = add({index});
        pet->getPetInfo()->setPetState(1);
        return pet;
    }
};

} // namespace pettest
