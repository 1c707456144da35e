#pragma once
// Ground of the expert collection tests: the login ground with the game batch of windows, a player
// of level 10 in cafe 4343, and small expert tables of their own on both sides (the client's
// enciphered copy and the server's plain one): a bakery group (29) of five goods, an outside
// building group (70) of one, NPC 1 with its two items, pet species 8 with its three, and an
// entry of a kind the collection does not know (4).
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/LoginFixture.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "hud/CZQHudInfoLayer.h"
#include "player/CSNGTitleMgr.h"
#include "quests/QuestsApi.h"
#include "quests/VAZExpertReward.h"
#include "quests/VAZExpertWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace experttest {
constexpr long kCafe = 4343;
constexpr int kLevel = 10;

inline const char* kTable =
    "firstType,secondType,thirdType,category,hurdle0,hurdle1,hurdle2,hurdle3,reward0,reward1,reward2,reward3\n"
    "0,29,0,0,3,6,10,20,1,2,3,4\n"
    "0,29,1,0,3,10,30,60,1,2,3,4\n"
    "0,29,2,0,3,10,30,60,1,2,3,4\n"
    "0,29,3,0,3,10,30,60,1,2,3,4\n"
    "0,29,4,0,3,10,30,60,1,2,3,9\n"
    "0,29,5,0,3,10,30,60,1,2,3,4\n"
    "1,70,0,0,3,6,10,20,1,2,3,4\n"
    "1,70,6,0,2,4,6,8,1,2,3,4\n"
    "2,1,0,1,3,6,10,20,1,2,3,4\n"
    "2,1,1,1,1,2,3,4,1,2,3,4\n"
    "2,1,2,1,5,10,20,40,1,2,3,4\n"
    "3,8,0,1,3,6,10,20,1,2,3,4\n"
    "3,8,1,1,2,4,6,8,1,2,3,4\n"
    "3,8,2,1,5,10,20,40,1,2,3,4\n"
    "3,8,3,1,1,3,5,10,1,2,3,4\n"
    "4,1,0,0,1,1,1,1,1,2,3,4\n"
    "4,1,1,0,1,1,1,1,1,2,3,4\n";
// Reward 1: 100 gold; 2: five flour; 3: a special text; 4: a step text. No row 9.
inline const char* kRewards =
    "index,Kind,Type,Subtype,Frame,rewardcount\n"
    "1,2,0,0,0,100\n"
    "2,1,9,1,0,5\n"
    "3,3,0,0,0,0\n"
    "4,4,0,0,0,0\n";

class ExpertTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/Meister.csv", kTable);
        writeEnciphered("Data/MeisterReward.csv", kRewards);
        server.setDataTable("Meister.csv", writeResource("plain/Meister.csv", kTable));
        server.setDataTable("MeisterReward.csv", writeResource("plain/MeisterReward.csv", kRewards));
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        pets = std::make_unique<CZQPetData>();
        ASSERT_TRUE(pets->Create("Data/PetData.csv"));
        user = playAs({.cafe = kCafe, .account = 1, .level = kLevel, .gold = 1000, .cash = 20});
        makeGameWindows();
        ASSERT_NE(window(), nullptr);
        ASSERT_EQ(window()->getEntries().size(), 17u) << "the window read the test's table when it was made";
    }
    void TearDown() override
    {
        LoginTest::TearDown();
        objects.reset();
        pets.reset();
    }

    VAZExpertWnd* window() const { return VAZExpertWnd::shared(); }
    VAZExpertReward* popup() const { return VAZExpertReward::shared(); }
    MeisterInfo* entry(int first, int second, int third) const
    {
        for (const auto& e : window()->getEntries())
            if (e->firstType == first && e->secondType == second && e->thirdType == third)
                return e.get();
        return nullptr;
    }
    // Applies an Expert node with these attributes as the login record's CF2 brings it.
    void apply(const std::string& attributes)
    {
        window()->fnGetRewardExpertsData("<RSLT Result=\"1\" timestamp=\"1700000000\"><CF2><Expert " + attributes +
                                         " /></CF2></RSLT>");
    }
    // The server holds these attributes as the cafe's Expert element.
    void serverHolds(const std::string& attributes)
    {
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->experts = testserver::XmlRecord{};
        const auto records = testserver::readElements("<Expert " + attributes + " />", "Expert");
        ASSERT_FALSE(records.empty());
        state->experts = records.front();
        server.setCafeState(kCafe, *state);
    }
    bool badgeOn() const
    {
        const CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
        const CZQBaseSprite* twinkle = hud ? hud->getAchieveTwinkle() : nullptr;
        return twinkle && twinkle->isVisible();
    }
    static std::string labelOf(CZQBaseSpriteWnd* parent, int index)
    {
        auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }
    static uint32_t maskOf(const MeisterInfo* e) { return e && e->progress ? e->progress->ratingMask : 0; }
    static uint32_t countOf(const MeisterInfo* e) { return e && e->progress ? e->progress->count : 0; }

    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQPetData> pets;
};

} // namespace experttest
