#pragma once
// Ground of the village quest tests: the login ground (sample data, the local game server, the
// game layer and its controller) with the game batch of windows read in, a player of level 10,
// and two small quest tables of its own in place of the sample ones.
#include "app/LoginFixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <string>

#include "app/AppApi.h"
#include "data/CZQObjectData.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/CSNGVillageQuestData.h"
#include "quests/CSNGVillageQuestMgr.h"
#include "quests/CSNGVillageQuestRewardPopupWnd.h"
#include "quests/CSNGVillageQuestWnd.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace questtest {
constexpr long kCafe = 4343;
constexpr int kLevel = 10;
constexpr uint32_t kRibbons = 20;

// Line 1, quest 1: four sub-quests (collect bread 2, order bread 1, take a gift 3, and a fourth
// that has no counter); quest 2: one sub-quest, an event kind the recount pass must not visit. Line 2, quest 1 waits for level 20.
inline const char* kQuests =
    "QuestMainType,QuestSubType,QuestIndex,QuestRequestLv,Kind,Type,SubType,Frame,Count,TargetType,TargetSubType,"
    "TargetFrame,ShortCutImage,QuestTitleText,QuestText,PassCash,ShowNpc,GuideTitle,GuideText\n"
    "1,0,1,1,0,0,0,0,0,0,0,0,,14001,0,0,1,0,0\n"
    "1,1,0,0,95,9,4,0,2,0,0,0,,14011,0,3,0,0,0\n"
    "1,1,0,0,90,9,4,0,1,0,0,0,,14012,0,4,0,0,0\n"
    "1,1,0,0,4,0,0,0,3,0,0,0,,14013,0,5,0,0,0\n"
    "1,1,0,0,4,0,0,0,1,0,0,0,,14013,0,6,0,0,0\n"
    "1,0,2,1,0,0,0,0,0,0,0,0,,14003,0,0,2,0,0\n"
    "1,2,0,0,111,0,0,0,1,0,0,0,,14013,0,2,0,0,0\n"
    "2,0,1,20,0,0,0,0,0,0,0,0,,14005,0,0,3,0,0\n"
    "2,1,0,0,4,0,0,0,1,0,0,0,,14013,0,9,0,0,0\n"
    "2,1,0,0,71,0,0,0,500,0,0,0,,14014,0,9,0,0,0\n";
// Line 1 quest 1 with both rewards; quest 2 with only its second.
inline const char* kRewards =
    "Qtype,Qindex,RewardEXP,GType1,Type1,SubType1,Frame1,Count1,GType2,Type2,SubType2,Frame2,Count2\n"
    "1,1,40,2,0,0,0,150,0,9,1,0,3\n"
    "1,2,60,0,0,0,0,0,1,0,0,0,5\n";

class QuestTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/QuestData.csv", kQuests);
        writeEnciphered("Data/QuestRewardData.csv", kRewards);
        // The server reads its copy of the quests in plain text.
        server.setDataTable("QuestData.csv", writeResource("plain/QuestData.csv", kQuests));
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        CSNGVillageQuestData::destroyInstance();
        CSNGVillageQuestMgr::destroyInstance();
        user = playAs({.cafe = kCafe, .account = 1, .level = kLevel, .gold = 1000, .cash = kRibbons});
        // Both sides start with line 1 at quest 1 and line 2 at quest 1.
        record()->setVillageQuestIndex(1, 1);
        record()->setVillageQuestIndex(2, 1);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->quests.set("Q1", std::int64_t{1});
        state->quests.set("Q2", std::int64_t{1});
        server.setCafeState(kCafe, *state);
        makeGameWindows();
        // The charge prompt confirms at once, as a player pressing yes.
        shopApi().VAZCharge.fnChargeShow.link([this](bool show, int kind, int amount, engine::Ref* target,
                                                      engine::SEL_CallFuncND yes, engine::SEL_CallFuncND) {
            prompts.push_back({show, kind, amount});
            if (confirmPrompt && target && yes)
                (target->*yes)(nullptr, nullptr);
        });
    }
    void TearDown() override
    {
        CSNGVillageQuestMgr::destroyInstance();
        // The tables stay until the next ground: an answer still in flight may read their rows.
        LoginTest::TearDown();
        objects.reset();
    }

    UserData* record() const { return user->getUserData(); }
    CSNGVillageQuestMgr* mgr() const { return CSNGVillageQuestMgr::getInstance(); }
    CSNGVillageQuestData* data() const { return CSNGVillageQuestData::getInstance(); }
    CSNGVillageQuestWnd* window() const { return CSNGVillageQuestWnd::shared(); }
    CSNGVillageQuestRewardPopupWnd* popup() const { return CSNGVillageQuestRewardPopupWnd::shared(); }
    const VQuestData* quest(int line, int index) const { return data()->getQuestMainData(line, index); }

    static std::string labelOf(CZQBaseSpriteWnd* parent, int index)
    {
        auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }
    // The bound rows of a list, item 0 first.
    template <class Row>
    static std::vector<Row*> rowsOf(CZQScrollWnd_Optimization* list)
    {
        std::vector<Row*> rows;
        if (!list)
            return rows;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getParent() == list->getMoveWnd())
                rows.push_back(row);
        std::sort(rows.begin(), rows.end(), [](Row* a, Row* b) { return a->getCurrentIndex() < b->getCurrentIndex(); });
        return rows;
    }

    struct Prompt {
        bool show;
        int kind;
        int amount;
    };
    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQObjectData> objects;
    std::vector<Prompt> prompts;
    bool confirmPrompt = true;
};

} // namespace questtest
