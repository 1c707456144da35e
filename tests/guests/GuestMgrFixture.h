#pragma once
// Ground of the guest manager tests: the sample guest tables and NPC pack of the build tree, a
// running scene with a shown world view, a shown cafe map whose first layer answers a door and a
// number of chairs, a player of level 14, and the manager built as the game layer builds it.
// Tests may write their own tables (enciphered, as on the device) before building the manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppApi.h"
#include "app/SubsystemWiring.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CafeApi.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/AlertBox.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQTimer.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace guestmgrtest {

constexpr int kPlayerLevel = 14;
constexpr int kChairType = 11;
constexpr int kDoorType = 14;
constexpr engine::Point kDoorTile{1, 9};
constexpr uint32_t kNow = 1'000'000;

// Guest indices of the sample list.
constexpr int kVipRosa = 21;  // VIP 1, ReqLv 1
constexpr int kVipHale = 22;  // VIP 2, ReqLv 10
constexpr int kHighLevel = 5;  // ReqLv 20

inline std::string enciphered(std::string_view plain)
{
    auto packed =
        CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    EXPECT_TRUE(packed.has_value());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

class GuestMgrTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        installWorldApi();
        engine::AlertBox::clear();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = engine::RefPtr<CZQLoadingSpriteMemMgr>(new CZQLoadingSpriteMemMgr());
        m_registry->release();

        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        view = VAZPanZoomLayer::create();
        ASSERT_NE(view, nullptr);
        scene->addChild(view);
        ASSERT_EQ(VAZPanZoomLayer::current(), view);

        user = CSNGUser::create();
        auto* record = new UserData();
        record->setLevel(kPlayerLevel);
        user->setUserData(record);
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });

        map = std::make_unique<CSNGBaseMapMgr>(0);
        engine::RefPtr<CBaseMapInfo> info(new CBaseMapInfo());
        info->release();
        ASSERT_TRUE(map->CreateMapLayer(info.get()));
        CSNGBaseMapMgr::setShown(map.get());
        door = engine::RefPtr<engine::Node>(engine::Node::create());
        setChairs(8);
        cafeApi().CSNGCatInnerObjMgr.getObjects.link([this](int) { return objects(); });
        cafeApi().CSNGCatInnerObjMgr.getFreeChairs.link([this](engine::Node*) {
            std::vector<engine::Node*> free;
            for (auto& chair : chairs)
                if (!chair->getUsed())
                    free.push_back(chair.get());
            return free;
        });
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
    }

    void TearDown() override
    {
        // Orders the guests asked for may still be in flight; a later test's blocking request
        // would be refused while they are.
        AsyncHttpClient::destroyInstance();
        mgr = nullptr;
        chairs.clear();
        door = nullptr;
        CSNGBaseMapMgr::setShown(nullptr);
        map.reset();
        unwireSubsystems();
        user = nullptr;
        engine::AutoreleasePool::instance().drain();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = nullptr;
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::AlertBox::clear();
        testsupport::resetEngine();
        DataTest::TearDown();
    }

    // The manager as the game layer makes it: built, then its settings read through the table base.
    CZQGuestMgr* build()
    {
        mgr = nullptr;
        mgr = engine::RefPtr<CZQGuestMgr>(new CZQGuestMgr());
        mgr->release();
        mgr->Create(CZQGuestMgr::kGuestData);
        return mgr.get();
    }

    void writeTable(const std::string& rel, std::string_view plain) { writeResource(rel, enciphered(plain)); }

    // `n` free chairs on the map, on tiles (4 + i, 4).
    void setChairs(int n)
    {
        chairs.clear();
        for (int i = 0; i < n; ++i) {
            engine::RefPtr<CSNGCatInnerChairObj> chair(new CSNGCatInnerChairObj());
            chair->release();
            engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
            info->release();
            info->setObjType(kChairType);
            info->setMapPos(engine::Point(static_cast<float>(4 + i), 4));
            chair->CreateInnerObj(info.get());
            chairs.push_back(chair);
        }
    }

    std::vector<MapObjectView> objects() const
    {
        std::vector<MapObjectView> all;
        if (door) {
            MapObjectView d;
            d.type = kDoorType;
            d.mapPos = kDoorTile;
            d.node = door.get();
            all.push_back(d);
        }
        for (const auto& chair : chairs) {
            MapObjectView c;
            c.type = kChairType;
            c.mapPos = chair->getObjInfo()->getMapPos();
            c.node = chair.get();
            all.push_back(c);
        }
        return all;
    }

    CZQGuest* pooled(int index) const
    {
        for (const auto& guest : mgr->getGuestPool())
            if (guest->getGuestIndex() == index)
                return guest.get();
        return nullptr;
    }

    std::vector<int> poolIndices() const
    {
        std::vector<int> out;
        for (const auto& guest : mgr->getGuestPool())
            out.push_back(guest->getGuestIndex());
        return out;
    }

    bool onMap(const CZQGuest* guest) const
    {
        const auto& list = mgr->getCafeGuests();
        return std::find(list.begin(), list.end(), guest) != list.end();
    }

    engine::Scene* scene = nullptr;
    VAZPanZoomLayer* view = nullptr;
    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CSNGBaseMapMgr> map;
    engine::RefPtr<engine::Node> door;
    std::vector<engine::RefPtr<CSNGCatInnerChairObj>> chairs;
    engine::RefPtr<CZQGuestMgr> mgr;

private:
    engine::RefPtr<CZQLoadingSpriteMemMgr> m_registry;
};

} // namespace guestmgrtest
