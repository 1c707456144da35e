#pragma once
// Ground of the avatar walk tests: the sample cafe with its path grid on the pets' 20 x 20 stage,
// a manual wall clock and fixed-step frames (GuestStageTest), the guest manager, a player of
// level 29 and map avatars that tick on the world view. The log is captured, so the walk's
// timeline lines can be read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GuestStageFixture.h"
#include "app/AppApi.h"
#include "data/CLoadData.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "guests/AvatarStates.h"
#include "guests/CZQAvata.h"
#include "net/CZQTimer.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "social/SocialApi.h"
#include "world/ZSortData.h"

namespace avatarwalk {

constexpr uint32_t kServerNow = 1700000000;
// The figure stands this far below its tile's location on the own map.
constexpr float kStandDrop = 20.0f;

class AvatarWalkTest : public guesttest::GuestStageTest {
protected:
    void SetUp() override
    {
        GuestStageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GT(CLoadData::getInstance()->m_vtMotionName.size(), CZQAvata::kMotionWalkFront);
        user = CSNGUser::create();
        auto* record = new UserData();
        record->setLevel(29);
        user->setUserData(record);
        record->release();
        // The stamina minute stays quiet.
        CZQTimer::getShareLocalizaion()->ServerTime = kServerNow;
        record->setHpTime(static_cast<int32_t>(kServerNow));
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
        buildManager();
        if (HasFatalFailure())
            return;
        previousSink = engine::setLogSink([this](std::string_view line) { log.emplace_back(line); });
    }

    void TearDown() override
    {
        engine::setLogSink(std::move(previousSink));
        for (auto& avatar : avatars)
            if (avatar->getParent())
                avatar->removeFromParentAndCleanup(true);
        avatars.clear();
        SocialApi& social = socialApi();
        social.CZQFavorInfoAdmin.getBusOrderHelpFriend.unlink();
        social.CZQFavorInfoAdmin.fnFriendBusOrderHelpLoad.unlink();
        social.CZQFavorInfoAdmin.fnVisitFriendBusOrderHelpInfoInit.unlink();
        social.CZQFavorInfoAdmin.get_bus_order_for_help_count.unlink();
        appApi().CZQGameLayer.getUser.unlink();
        GuestStageTest::TearDown();
        user = nullptr;
    }

    // An avatar of a type on the world view, in its depth list, ticking, standing in motion 46
    // facing direction 2. The own manager stands 20 points below its tile; visitors on the tile.
    CZQAvata* placeAvatar(uint8_t type, engine::Point tile)
    {
        engine::RefPtr<CZQAvata> avatar(new CZQAvata());
        avatar->release();
        avatar->setAvataType(type);
        view->addChild(avatar.get(), 100);
        view->InsertZNode(avatar.get(), tile, {1, 1}, false, 0, 3, false);
        engine::Point at = view->getLocationFromTilePos(tile, type == AVATA_MINE);
        if (type == AVATA_MINE)
            at.y -= kStandDrop;
        avatar->setPosition(at);
        avatar->setMapPos(tile);
        avatar->fnRandomFriendTickPlay();
        avatars.push_back(avatar);
        return avatar.get();
    }

    // The world view's order: a floor tap that found a path.
    static void orderWalk(CZQAvata* avatar, engine::Point tile)
    {
        avatar->setTouchPos(tile);
        avatar->setMasterManagerTouchObj(nullptr);
        avatar->setMasterManagerEndPos(tile);
        avatar->setCurrentState(FSA_MOVE);
        avatar->setState(CZQAvata::kStateOrderedWalk);
        avatar->sendMsg(FSA_MOVE, fsm::stFSMEventMsg{4, 0});
    }

    engine::Point standPoint(engine::Point tile) const
    {
        engine::Point at = view->getLocationFromTilePos(tile, true);
        at.y -= kStandDrop;
        return at;
    }

    // Frames until `done` holds; false when `limit` seconds pass first. `each` runs after every
    // frame.
    bool until(const std::function<bool()>& done, double limit, const std::function<void()>& each = {})
    {
        for (int i = 0; i < static_cast<int>(limit / pettest::kDt + 0.5); ++i) {
            if (done())
                return true;
            frames(1);
            if (each)
                each();
        }
        return done();
    }

    // The captured lines that start with `prefix`.
    std::vector<std::string> lines(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    // The tile of the avatar's entry in the world view's depth list; (-100, -100) without one.
    engine::Point depthTile(const CZQAvata* avatar) const
    {
        for (const ZSortData& entry : view->getDepthList())
            if (entry.node == avatar)
                return entry.tilePos;
        return {-100, -100};
    }

    static uint16_t stateOf(const CZQAvata* avatar) { return static_cast<uint16_t>(avatar->getStateId()); }

    engine::RefPtr<CSNGUser> user;
    std::vector<engine::RefPtr<CZQAvata>> avatars;
    std::vector<std::string> log;
    engine::LogSink previousSink;
};

} // namespace avatarwalk
