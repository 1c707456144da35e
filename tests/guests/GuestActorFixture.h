#pragma once
// Ground of the guest actor tests: the sample part table and the guests' body pack, the effect
// and object packs and tables of the build tree, guests dressed in the sample guest-list looks,
// and the chairs, tables and pets a test hands them. Everything made is cleaned up at the end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/platform/AlertBox.h"
#include "guests/CZQGuest.h"
#include "guests/GuestStates.h"
#include "guests/GuestsApi.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "trade/TradeApi.h"
#include "ui/Updata_User_Info.h"

namespace guesttest {

// Body parts the sample guests wear.
constexpr uint16_t kPants = 0;
constexpr uint16_t kShirt = 1;
constexpr uint16_t kFace = 2;
constexpr uint16_t kEye = 3;  // no guest look: never drawn
constexpr uint16_t kHair = 4;
constexpr uint16_t kCap = 5;  // one look only
constexpr uint16_t kHead = 8;  // looks 1-5 are the pets', 6-8 the guests'

using Looks = std::map<uint16_t, uint16_t>;

// Guest-list rows 1, 2 and 21 by part (the list's eye, ear, tail and animal columns are 0).
inline const Looks kGuest1{{kPants, 1}, {kShirt, 1}, {kFace, 1}, {kHair, 1}, {kCap, 1}, {kHead, 6}};
inline const Looks kGuest2{{kPants, 2}, {kShirt, 2}, {kFace, 2}, {kHair, 2}, {kHead, 7}};
inline const Looks kVip21{{kPants, 3}, {kShirt, 3}, {kFace, 3}, {kHair, 3}, {kHead, 8}};

// The motions the guests play; their rows are in the body pack.
inline const std::vector<uint16_t> kGuestMotions{1, 2, 3, 4, 5, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 39};

inline CLoadData& parts() { return *CLoadData::getInstance(); }

class GuestActorTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = engine::RefPtr<CZQLoadingSpriteMemMgr>(new CZQLoadingSpriteMemMgr());
        m_registry->release();
        for (const char* pack : {"Data/Pack/NPC.Pack", "Data/Pack/Effect.Pack", "Data/Pack/Object.Pack"})
            CZQSprPacker::getPacker()->ReadSprGamePacker(pack, false);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        ASSERT_GE(parts().m_vtMotionName.size(), 40u);
        ASSERT_GE(parts().m_vtPartName.size(), 9u);
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    }

    void TearDown() override
    {
        for (auto& guest : m_guests) {
            guest->LeaveCafe();
            guest->cleanup();
            guest->removeFromParentAndCleanup(true);
        }
        m_guests.clear();
        for (auto& node : m_nodes) {
            node->cleanup();
            node->removeFromParentAndCleanup(true);
        }
        m_nodes.clear();
        engine::AutoreleasePool::instance().drain();
        tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder.unlink();
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
        appApi().CZQGameLayer.getisFriendMap.unlink();
        appApi().CZQGameLayer.getFavorToggle.unlink();
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        categories.reset();
        objects.reset();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry.reset();
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::AlertBox::clear();
        testsupport::resetEngine();
        DataTest::TearDown();
    }

    // A pooled guest in these looks, built as the manager builds one (with icons unless it is
    // the manager NPC).
    CZQGuest* guest(const Looks& looks, uint8_t index = 1, bool manager = false)
    {
        engine::RefPtr<CZQGuest> made(new CZQGuest());
        made->release();
        made->setGuestIndex(index);
        for (const auto& [part, look] : looks)
            made->SetLooks(part, look);
        made->Create(manager);
        m_guests.push_back(made);
        return made.get();
    }

    // The parts of a motion whose sprites are children of the guest.
    static std::set<uint16_t> shownParts(const CZQGuest* g, uint16_t motion)
    {
        std::set<uint16_t> shown;
        for (uint16_t part = 0; part < parts().m_vtPartName.size(); ++part)
            if (CZQBaseSprite* s = g->getPartSprite(motion, part); s && s->getParent() == g)
                shown.insert(part);
        return shown;
    }

    // The motions other than `motion` that hold any part sprite.
    static std::vector<uint16_t> otherBuiltMotions(const CZQGuest* g, uint16_t motion)
    {
        std::vector<uint16_t> built;
        for (uint16_t m = 0; m < parts().m_vtMotionName.size(); ++m) {
            if (m == motion)
                continue;
            for (uint16_t part = 0; part < parts().m_vtPartName.size(); ++part)
                if (g->getPartSprite(m, part)) {
                    built.push_back(m);
                    break;
                }
        }
        return built;
    }

    static std::set<uint16_t> partsOf(const Looks& looks)
    {
        std::set<uint16_t> worn;
        for (const auto& [part, look] : looks)
            if (look != 0)
                worn.insert(part);
        return worn;
    }

    // The frame-name pattern a part sprite was built with.
    static std::string framesOf(const CZQBaseSprite* sprite)
    {
        return sprite && sprite->getSpriteInfo() ? sprite->getSpriteInfo()->realFileName : std::string();
    }

    // A placed interior object of the sample object table, held by the test.
    template <class T>
    T* object(int type, const char* file, engine::Point tile, int mirror = 0)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjType(type);
        info->setObjSubType(1);
        info->setObjSpriteFrame(0);
        info->setFileName(file);
        info->setMapPos(tile);
        info->setMirror(static_cast<uint8_t>(mirror));
        // Interior objects are sprites: their build hands the creator's reference to the pool.
        T* raw = new T();
        raw->handCreatorReferenceToPool();
        engine::RefPtr<T> made(raw);
        EXPECT_TRUE(made->CreateInnerObj(info.get())) << file;
        m_nodes.emplace_back(made.get());
        return made.get();
    }

    CSNGCatInnerChairObj* chair(engine::Point tile = {4, 4}, int mirror = 0)
    {
        return object<CSNGCatInnerChairObj>(11, "obj_chair_front.spr", tile, mirror);
    }
    CSNGCatInnerTableObj* table(engine::Point tile = {4, 6})
    {
        return object<CSNGCatInnerTableObj>(10, "obj_table.spr", tile);
    }

    // A bare map pet of a kind: enough for a match to name it and move it.
    CZQPet* pet(int kind = 101, int level = 5)
    {
        engine::RefPtr<PetInfo> info(new PetInfo());
        info->release();
        info->setIndex(301);
        info->setKind(static_cast<int16_t>(kind));
        info->setLevel(level);
        engine::RefPtr<CZQPet> made(new CZQPet(false));
        made->release();
        made->setPetInfo(info.get());
        m_nodes.emplace_back(made.get());
        return made.get();
    }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> categories;

private:
    engine::RefPtr<CZQLoadingSpriteMemMgr> m_registry;
    std::vector<engine::RefPtr<CZQGuest>> m_guests;
    std::vector<engine::RefPtr<engine::Node>> m_nodes;
};

} // namespace guesttest
