#pragma once
// Ground of the staff and visitor tests: the guest manager's stage with a cafe of its own (a door
// and a counter whose tiles and mirror a test may change or take away), an open 20 x 20 path grid
// (only the rows and columns 0 and 1 are blocked, as the grid always blocks them), the sample
// costume table, a visited friend the test describes, and the part table widened with empty looks
// so the manager NPC's and grandfather's look numbers are kept as they are given.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GuestMgrFixture.h"
#include "data/CLoadData.h"
#include "data/CZQAvataCosData.h"
#include "guests/CZQAvata.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"
#include "server/LocalGameServer.h"
#include "world/CZQPathFinder.h"

namespace stafftest {

using guestmgrtest::kNow;

constexpr int kCounterType = 4;
constexpr engine::Point kDoor{3, 9};
constexpr engine::Point kCounter{6, 6};
// Looks the manager and the grandfather wear that the sample part table does not reach.
constexpr std::array<std::pair<uint16_t, std::size_t>, 6> kWideParts{
    {{0, 19}, {1, 21}, {4, 27}, {5, 15}, {7, 425}, {8, 373}}};

// The centre of the hit rectangle of an avatar's top (part 20), placed as the avatar's touch test
// places it: a tap that hits the avatar. Fails the test (and answers the origin) without one.
inline engine::Point avatarTapPoint(CZQAvata* avatar)
{
    CZQBaseSprite* top = avatar ? avatar->getPartSprite(avatar->getCurMotion(), 20) : nullptr;
    EXPECT_NE(top, nullptr);
    if (!top || top->getCurFrame() >= top->getAniFrames().size() ||
        top->getAniFrames()[top->getCurFrame()]->hitRects().empty()) {
        ADD_FAILURE() << "no hit rectangle on the avatar's top";
        return {};
    }
    const engine::Rect r = top->getAniFrames()[top->getCurFrame()]->hitRects().front();
    const engine::Point origin = avatar->boundingBox().origin;
    return {origin.x, origin.y + top->boundingBox().size.height - (r.origin.y + r.size.height) + r.size.height / 2};
}

// An answer file of the local server's folder, its timestamp filled.
inline std::string answerFile(const std::string& rel)
{
    std::ifstream in(testserver::LocalGameServer::defaultAnswerFolder() / rel, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    for (std::size_t at; (at = text.find("{{timestamp}}")) != std::string::npos;)
        text.replace(at, 13, std::to_string(kNow));
    return text;
}

class StaffTest : public guestmgrtest::GuestMgrTest {
protected:
    void SetUp() override
    {
        GuestMgrTest::SetUp();
        if (HasFatalFailure())
            return;
        CLoadData& parts = *CLoadData::getInstance();
        m_savedLooks = parts.m_mmLookSpr;
        for (const auto& [part, count] : kWideParts)
            while (parts.m_mmLookSpr.count(part) < count)
                parts.m_mmLookSpr.emplace(part, _PETSPRINFO{});
        costumes = std::make_unique<CZQAvataCosData>();
        ASSERT_TRUE(costumes->Create("Data/AvataDress.csv"));
        ASSERT_NE(CZQAvataCosData::_sm_SharedGameAvataCosData, nullptr);

        CZQPathFinder::getInstance()->clear();
        CZQPathFinder::getInstance()->SetMapData({}, 20, 20, 64, 32);
        counterNode = engine::RefPtr<engine::Node>(engine::Node::create());
        cafeApi().CSNGCatInnerObjMgr.getObjects.link([this](int) { return cafeObjects(); });
        appApi().CZQGameLayer.getisFriendMap.link([this] { return friendMap; });
        appApi().CZQGameLayer.getFriend.link([this]() -> engine::Node* { return visited.get(); });
    }

    void TearDown() override
    {
        mgr = nullptr;
        visited = nullptr;
        counterNode = nullptr;
        CZQPathFinder::getInstance()->clear();
        costumes.reset();
        CLoadData::getInstance()->m_mmLookSpr = m_savedLooks;
        GuestMgrTest::TearDown();
    }

    std::vector<MapObjectView> cafeObjects() const
    {
        std::vector<MapObjectView> all;
        if (doorTile) {
            MapObjectView d;
            d.type = guestmgrtest::kDoorType;
            d.mapPos = *doorTile;
            d.node = door.get();
            all.push_back(d);
        }
        if (counterTile) {
            MapObjectView c;
            c.type = kCounterType;
            c.mapPos = *counterTile;
            c.mirror = counterMirror;
            c.node = counterNode.get();
            all.push_back(c);
        }
        return all;
    }

    // The player visits the cafe of `cafeId`.
    void visit(int32_t cafeId)
    {
        auto* record = new FriendInfo();
        record->setCafeId(cafeId);
        record->setName("Host");
        visited = engine::RefPtr<CSNGFriend>(CSNGFriend::Create(record));
        ASSERT_NE(visited, nullptr);
        friendMap = true;
    }

    // Where a figure stands on a tile: the tile's location 20 points down.
    engine::Point standPoint(engine::Point tile) const
    {
        engine::Point at = view->getLocationFromTilePos(tile);
        at.y -= 20;
        return at;
    }

    std::optional<engine::Point> doorTile = kDoor;
    std::optional<engine::Point> counterTile = kCounter;
    int counterMirror = 0;
    bool friendMap = false;
    engine::RefPtr<CSNGFriend> visited;
    engine::RefPtr<engine::Node> counterNode;
    std::unique_ptr<CZQAvataCosData> costumes;

private:
    std::multimap<uint16_t, _PETSPRINFO> m_savedLooks;
};

} // namespace stafftest
