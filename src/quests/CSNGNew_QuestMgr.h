#pragma once
// The scenario quest chains: the running quest of every quest type, their steps on the hooks the
// game calls, the reached index saved with cafe/reset_tutorial, and the progress questions of
// other features (getCurrentQuestIndex(0) is the tutorial gate of the whole game).
//
// Files:
//   CSNGNew_QuestMgr.cpp          loading, hooks, questions, the save and its answer
//   CurrentQuestInfo.cpp          one type's quest and step, chain moves, arrows
#include <deque>
#include <map>
#include <string>

#include "engine/core/Node.h"
#include "net/AsyncHttpRequest.h"
#include "quests/CurrentQuestInfo.h"

class AsyncHttpClient;
class CSNGUser;
class CZQGuest;
class CZQPet;
class AsyncHttpResponse;

class CSNGNew_QuestMgr : public engine::Node {
public:
    // The tutorial has just ended on a save answer: the attendance scene goes, the errand window
    // shows its next pet or the day's gift page shows, and the attribution event is sent.
    void tutorialEnded();
    static constexpr const char* kCategory = "cafe";
    static constexpr const char* kSaveCommand = "reset_tutorial";
    static constexpr const char* kSaveGate = "CSNGNew_QuestMgr:157";
    static constexpr int kTutorial = 0;

    static CSNGNew_QuestMgr* getInstance();
    // The manager if it was made; never makes it.
    static CSNGNew_QuestMgr* existing();
    static void destroyInstance();

    void LoadQuestIndex();
    CurrentQuestInfo* getCurrentQuestInfo(int type) const;
    // The type's quest when the player's level has reached its ReqLevel.
    CSNGQuestData* getCurrentQuest(int type) const;
    // The type's quest index whatever the level; 0 without a quest (chain ended).
    int getCurrentQuestIndex(int type) const;
    CZQBaseSprite* getIndicator(int type) const;
    CZQBaseSprite* Create_Indicator(int type);
    // The tutorial NPC and pet of a type's record; null when the type has no current quest.
    CZQGuest* getSDNpc(int type, int npc);
    CZQPet* getSDPet(int type, int skin);
    void setNextScenario(CZQBaseSprite* marker);
    void rollbackScenario(CZQBaseSprite* marker);
    void checkCompletQuest(int demand);
    void updateQuest();
    bool isCurrentQuestComplate(CZQBaseSprite* marker) const;
    void InitTuto();
    const std::map<int, engine::RefPtr<CurrentQuestInfo>>& getQuests() const { return m_quests; }

    // --- cafe/reset_tutorial (CSNGNew_QuestMgr.cpp) ---
    void SaveQuestIndex(int type);
    void SaveQuestIndex_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The answer after the central check; the world view's own save hands its answers here too.
    void onSaveAnswer(bool succeeded);
    const std::deque<int>& getPendingSaves() const { return m_pending; }

private:
    void dropIfEnded(int type);
    // What tutorial quests 28 and 33 need before their save goes out.
    void prepareTutorialSave(int index);
    // What tutorial quests 24 and 26 do to the tutorial pet once saved.
    void tutorialPetAfterSave(int index);
    void nextPending();
    void retrySave(float dt);

    std::map<int, engine::RefPtr<CurrentQuestInfo>> m_quests;
    std::deque<int> m_pending;
    int m_lastType = 0;
    int m_lastIndex = 0;
    bool m_loaded = false;  // the player record was there to load from
    // Compared only: the game layer and player the quests belong to.
    const engine::Node* m_layer = nullptr;
    const CSNGUser* m_player = nullptr;
};
