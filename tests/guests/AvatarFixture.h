#pragma once
// Ground of the avatar tests: the sample part table with the avatar's pack, the effect, UI and
// object packs and tables of the build tree, a running scene with fixed-step frames, the player
// object with a record, and avatars dressed in the sample costume looks. Everything made is
// cleaned up at the end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppApi.h"
#include "app/SubsystemWiring.h"
#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/AlertBox.h"
#include "guests/CZQAvata.h"
#include "guests/GuestsApi.h"
#include "net/CZQTimer.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "ui/Updata_User_Info.h"

namespace avatartest {

// The costume parts of the sample table.
constexpr uint16_t kTop = 20;
constexpr uint16_t kHair = 21;
constexpr uint16_t kHand = 22;
constexpr uint16_t kTail = 23;
constexpr uint16_t kFace = 24;
constexpr uint16_t kNeck = 25;
constexpr uint16_t kExtra = 26;
constexpr uint16_t kCape = 38;
constexpr uint32_t kNow = 1700000000;

using Looks = std::map<uint16_t, uint16_t>;

// Every costume part worn; the top's look 2 brings no cape, 33 the cape's look 2.
inline const Looks kDressed{{kTop, 2}, {kHair, 1}, {kHand, 1}, {kTail, 1}, {kFace, 2}, {kNeck, 1}, {kExtra, 1}};
inline const Looks kCaped{{kTop, 33}, {kHair, 2}, {kFace, 1}};

inline CLoadData& parts() { return *CLoadData::getInstance(); }

inline std::string enciphered(std::string_view plain)
{
    auto packed =
        CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    EXPECT_TRUE(packed.has_value());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

class AvatarTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = engine::RefPtr<CZQLoadingSpriteMemMgr>(new CZQLoadingSpriteMemMgr());
        m_registry->release();
        for (const char* pack : {"Data/Pack/avata.Pack", "Data/Pack/Effect.Pack", "Data/Pack/UI_NEW2.Pack",
                                 "Data/Pack/Object.Pack"})
            CZQSprPacker::getPacker()->ReadSprGamePacker(pack, false);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        ASSERT_GT(parts().m_vtPartName.size(), kCape);
        ASSERT_GT(parts().m_vtMotionName.size(), CZQAvata::kMotionWalkFront);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        user = CSNGUser::create();
        auto* made = new UserData();
        made->setLevel(10);
        made->setName("Mina");
        user->setUserData(made);
        made->release();
        record = made;
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        // The stamina clock stays quiet unless a test winds it back.
        record->setHpTime(static_cast<int32_t>(kNow));
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    }

    void TearDown() override
    {
        for (auto& avatar : m_avatars) {
            avatar->cleanup();
            avatar->removeFromParentAndCleanup(true);
        }
        m_avatars.clear();
        if (scene)
            scene->removeAllChildrenWithCleanup(true);
        unwireSubsystems();
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        user = nullptr;
        record = nullptr;
        engine::AutoreleasePool::instance().drain();
        CSNGTitleMgr::destroyInstance();
        categories.reset();
        objects.reset();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry.reset();
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::AlertBox::clear();
        testsupport::resetEngine();
        DataTest::TearDown();
    }

    // An avatar of a type in these looks, built as the guest manager builds it (the own one with
    // Create, the others with Create_Dumy), standing in the scene at (100, 100).
    CZQAvata* avatar(const Looks& looks, uint8_t type = AVATA_MINE)
    {
        engine::RefPtr<CZQAvata> made(new CZQAvata());
        made->release();
        made->setAvataType(type);
        for (const auto& [part, look] : looks)
            made->SetLooks(part, look);
        if (type == AVATA_MINE)
            made->Create();
        else
            made->Create_Dumy();
        made->setPosition(100, 100);
        scene->addChild(made.get());
        m_avatars.push_back(made);
        return made.get();
    }

    void frames(int n, float dt = testsupport::kFrameDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }

    // The parts of a motion whose sprites are children of the avatar.
    static std::set<uint16_t> shownParts(const CZQAvata* a, uint16_t motion)
    {
        std::set<uint16_t> shown;
        for (uint16_t part = 0; part < parts().m_vtPartName.size(); ++part)
            if (CZQBaseSprite* s = a->getPartSprite(motion, part); s && s->getParent() == a)
                shown.insert(part);
        return shown;
    }
    // The parts of a motion that have a sprite, attached or not.
    static std::set<uint16_t> builtParts(const CZQAvata* a, uint16_t motion)
    {
        std::set<uint16_t> built;
        for (uint16_t part = 0; part < parts().m_vtPartName.size(); ++part)
            if (a->getPartSprite(motion, part))
                built.insert(part);
        return built;
    }
    // The motions that hold a sprite of the part.
    static std::set<uint16_t> rowsHolding(const CZQAvata* a, uint16_t part)
    {
        std::set<uint16_t> rows;
        for (uint16_t m = 0; m < parts().m_vtMotionName.size(); ++m)
            if (a->getPartSprite(m, part))
                rows.insert(m);
        return rows;
    }
    static std::set<uint16_t> partsOf(const Looks& looks)
    {
        std::set<uint16_t> worn;
        for (const auto& [part, look] : looks)
            if (look != 0)
                worn.insert(part);
        return worn;
    }
    static std::string framesOf(const CZQBaseSprite* sprite)
    {
        return sprite && sprite->getSpriteInfo() ? sprite->getSpriteInfo()->realFileName : std::string();
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<CSNGUser> user;
    UserData* record = nullptr;  // owned by the user
    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> categories;

private:
    engine::RefPtr<CZQLoadingSpriteMemMgr> m_registry;
    std::vector<engine::RefPtr<CZQAvata>> m_avatars;
};

} // namespace avatartest
