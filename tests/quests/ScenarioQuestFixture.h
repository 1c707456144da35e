#pragma once
// Ground of the scenario quest tests: the login ground (the local game server, the game layer and
// its controller), a player whose record holds the saved quest indexes, a small quest table of
// its own, and a stubbed world for the completion rule.
#include "app/LoginFixture.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/CSNGNew_QuestData.h"
#include "quests/CSNGNew_QuestMgr.h"
#include "quests/CSNGQuestData.h"

namespace scenariotest {

constexpr long kCafe = 4545;
constexpr const char* kSave = "cafe/reset_tutorial";

// Six quests over three types.
// Tutorial (0): 1 is met on entry (demand 22) and leads to 2; 2 has five pointer steps (the
// first to be touched three times more, the fifth rolling back to 2), waits for exactly two
// outside objects (9, 1, 0) and pauses 2.5 s before 35; 35 is one talk step leading to 40, which
// has no row. Bus (3): 1 and 2 from level 5. Type 9: one quest without steps, met at
// durability 48 or less.
inline std::string questTable(int rollbackTo = 2)
{
    const std::string pointer = "<Scenario SNType=\"2\" Target=\"1\" UIName=\"Data/UI/none.UI\" TgSubType=\"4\" ";
    return "<QuestData>"
           "<QuestInfo QuestType=\"0\" QuestIndex=\"1\" ReqLevel=\"1\" NextQuestIndex=\"2\"><Demand DMType=\"22\"/></QuestInfo>"
           "<QuestInfo QuestType=\"0\" QuestIndex=\"2\" ReqLevel=\"1\" NextQuestIndex=\"35\" EndDelayTime=\"2.5\">" +
           pointer + "RepetCount=\"3\"/>" + pointer + "/>" + pointer + "/>" + pointer + "/>" + pointer + "RBindex=\"" +
           std::to_string(rollbackTo) +
           "\"/>"
           "<Demand DMType=\"28\" ItemType=\"9\" ItemSubType=\"1\" ItemFrame=\"0\" ItemCount=\"2\"/></QuestInfo>"
           "<QuestInfo QuestType=\"0\" QuestIndex=\"35\" ReqLevel=\"1\" NextQuestIndex=\"40\">"
           "<Scenario SNType=\"1\" TextBox=\"1\" TextIndex=\"13600\" NPCImgName=\"NPC001.spr\"/></QuestInfo>"
           "<QuestInfo QuestType=\"3\" QuestIndex=\"1\" ReqLevel=\"5\" NextQuestIndex=\"2\"/>"
           "<QuestInfo QuestType=\"3\" QuestIndex=\"2\" ReqLevel=\"5\" NextQuestIndex=\"0\"/>"
           "<QuestInfo QuestType=\"9\" QuestIndex=\"1\" ReqLevel=\"1\" NextQuestIndex=\"0\">"
           "<Demand DMType=\"21\" ItemType=\"5\" ItemSubType=\"1\" ItemFrame=\"0\"/></QuestInfo>"
           "</QuestData>";
}

// What the stubbed world holds.
struct World {
    int outsideObjects = 0;
    std::optional<int> durability = std::nullopt;
};

class ScenarioQuestTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        CSNGNew_QuestMgr::destroyInstance();
        CSNGNew_QuestData::destroyInstance();
        writeResource(CSNGNew_QuestData::kFile, questTable());
        m_savedState = CSNGQuestData::demandState();
        stub(World{});
    }
    void TearDown() override
    {
        CSNGNew_QuestMgr::destroyInstance();
        CSNGNew_QuestData::destroyInstance();
        CSNGQuestData::demandState() = m_savedState;
        LoginTest::TearDown();
    }

    void stub(const World& w)
    {
        QuestDemandState s = QuestDemandState::live();
        s.outsideObjects = [this](int, int, int) { return world.outsideObjects; };
        s.durability = [this](int, int, int) { return world.durability; };
        world = w;
        CSNGQuestData::demandState() = s;
    }

    struct Saved {
        int tutorial = 1;
        int bus = 0;
    };
    // Plays as a player of that level whose record (on both sides) holds these indexes, and
    // makes the manager, which loads them.
    CSNGNew_QuestMgr* start(int level, Saved saved)
    {
        user = playAs({.cafe = kCafe, .account = 1, .level = level});
        record()->setQIdx_Tuto(saved.tutorial);
        record()->setQIdx_Bus(saved.bus);
        auto state = server.cafeState(kCafe);
        EXPECT_TRUE(state.has_value());
        if (state) {
            state->player.set("TQI", std::int64_t{saved.tutorial});
            state->player.set("BQI", std::int64_t{saved.bus});
            server.setCafeState(kCafe, *state);
        }
        return mgr();
    }
    // The player's level on both sides (every answer's record brings the server's).
    void setLevel(int level)
    {
        record()->setLevel(level);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->player.set("CL", std::int64_t{level});
        server.setCafeState(kCafe, *state);
    }
    UserData* record() const { return user->getUserData(); }
    CSNGNew_QuestMgr* mgr() const { return CSNGNew_QuestMgr::getInstance(); }
    CurrentQuestInfo* tutorial() const { return mgr()->getCurrentQuestInfo(0); }
    // A touch on what the tutorial's arrow marks.
    void touchMarked() { mgr()->setNextScenario(mgr()->getIndicator(0)); }
    int stepNumber() const
    {
        CurrentQuestInfo* r = tutorial();
        return r && r->getCurrentStep() ? r->getCurrentStep()->getNumber() : 0;
    }

    // The P fields of every reset_tutorial so far, once n have been answered.
    std::vector<std::string> saves(std::size_t n)
    {
        for (int i = 0; i < 400 && server.requestsFor(kSave).size() < n; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 20; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        handedBack();
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor(kSave))
            out.push_back(r.P);
        return out;
    }
    // The tutorial's saves among them, once n of those have gone out (or the wait ran out).
    std::vector<std::string> tutorialSaves(std::size_t n)
    {
        std::vector<std::string> out;
        for (int i = 0; i < 400; ++i) {
            out.clear();
            for (const auto& r : server.requestsFor(kSave))
                if (r.pFields.size() > 1 && r.pFields[1] == "0")
                    out.push_back(r.P);
            if (out.size() >= n)
                break;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(20);
        handedBack();
        return out;
    }

    static std::string save(int type, int index)
    {
        return std::to_string(kCafe) + "," + std::to_string(type) + "," + std::to_string(index);
    }

    engine::RefPtr<CSNGUser> user;
    World world;

private:
    QuestDemandState m_savedState;
};

} // namespace scenariotest
