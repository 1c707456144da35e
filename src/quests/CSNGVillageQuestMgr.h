#pragma once
// The village quests' progress: the current quest of each of the seven lines and the counters of
// its first three sub-quests. Features report what the player did through CheckVillageQuest; the
// manager turns each report into counter changes, recounts the state-based sub-quests, completes
// a quest with the server and passes one sub-quest for ribbons.
//
// Files:
//   CSNGVillageQuestMgr.cpp          counters, the hook, the recount pass, the login state
//   CSNGVillageQuestMgrKinds.cpp     the rule of each event kind and the game state it reads
//   CSNGVillageQuestMgrRequests.cpp  cafe/complete_quest and cafe/complete_quest_with_ribbon
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "net/AsyncHttpRequest.h"
#include "quests/QuestsApi.h"

class AsyncHttpClient;
class AsyncHttpResponse;
struct NpcInfo;

// What the state-based rules read of the game. Each reader answers nullopt where the rule leaves
// the counter as it is (no such pet, NPC or record); the default readers read the live game.
struct VillageQuestState {
    std::function<std::optional<int>(int type, int subtype, int frame)> placedObjects;   // kind 5
    std::function<std::optional<int>(int subSpecies, int stat)> petStat;                 // 22: stat 1 skill, 2 grace, 3 charm; 64: 0 level
    std::function<bool(int subSpecies)> hasPet;                                          // 65
    std::function<std::optional<int>(int type, int subtype, int frame)> facilityTime;    // 26
    std::function<int(int kind)> storageCount;                                           // 27
    std::function<int(int kind)> storageMax;                                             // 28, 79
    std::function<const NpcInfo*(int vip)> npc;                                          // 29, 31, 32
    std::function<bool()> speedyRunning;                                                 // 41
    std::function<int(int stat)> managerStat;                                            // 42: 1 health, 2 skill, 3 kindness
    std::function<int()> expansions;                                                     // 52
    std::function<int()> gold;                                                           // 71
    std::function<std::optional<int>(int part)> avatarLook;                              // 80, 81
    std::function<bool(int part, int look)> ownsCostume;                                 // 80: the avatar window's owned costumes
    std::function<float()> appeal;                                                       // 89
    std::function<int()> truckMax;                                                       // 94
    std::function<bool(int title)> titleOpen;                                            // 101
    std::function<int()> titleIndex;                                                     // 102
    std::function<int()> bestFriend;                                                     // 103
    std::function<int()> titlesOwned;                                                    // 107
    std::function<int(int type)> upgradeGrade;                                           // 112
    std::function<int()> petGachaCount;                                                  // 113
    std::function<int(int type, int subtype)> housesHeld;                                // 117
    std::function<std::optional<int>(int type, int subtype, int frame)> constructionDone; // 100: 1 built, 0 not, none without the object
    std::function<bool()> expansionRunning;                                              // 52 in the recount pass
    std::function<bool()> mapExpanded;

    static VillageQuestState live();
};

class CSNGVillageQuestMgr : public engine::Node {
public:
    static constexpr int kLines = 7;
    static constexpr int kSubQuests = 3;
    // The kinds the recount pass visits with all arguments 0.
    // 117 is a recount of the houses held here, so the pass visits it too.
    static constexpr int kRecountKinds[] = {5,  22, 26, 27, 28, 29,  31,  32,  41,  42,  64,  65,  71,  79,
                                            80, 81, 89, 94, 97, 100, 101, 102, 103, 107, 112, 113, 117};
    static constexpr const char* kCategory = "cafe";
    static constexpr const char* kCompleteCommand = "complete_quest";
    static constexpr const char* kRibbonCommand = "complete_quest_with_ribbon";
    static constexpr const char* kCompleteGate = "CSNGVillageQuestMgr:1241";
    static constexpr const char* kRibbonGate = "CSNGVillageQuestMgr:1315";
    static constexpr int kChargeQuestPass = 10;

    static CSNGVillageQuestMgr* getInstance();
    // The manager if it was made; never makes it.
    static CSNGVillageQuestMgr* existing();
    // Drops the manager; the next getInstance builds it again from the player record and the store.
    static void destroyInstance();

    // --- counters (CSNGVillageQuestMgr.cpp) ---
    void LoadQuestCount();
    void AddQuestCount(int line, int sub, int amount);
    void ResetQuestCount(int line);
    void fnQuestCountInit();
    // The counter of a line 1 to 7 and sub-quest 0 to 2; 0 outside.
    int getQuestCount(int line, int sub) const;
    // The manager's copy of a line's quest number; 0 outside 1 to 7.
    int getCurrentQuestIndex(int line) const;
    // The player record's copy.
    static int getUserQuestIndex(int line);
    static std::string countKey(int line, int sub);

    // --- the hook and the recount pass ---
    void CheckVillageQuest(int kind, int p1, int p2, int p3, int p4, int p5, int p6, int p7);
    void CheckVillageQuest_Detail(const VQuestData& sub, int subNumber, int kind, int p1, int p2, int p3, int p4,
                                  int p5, int p6, int p7);
    void UpdateVillageQuest();
    void Complete_VillageQuest(int line, int questIndex);
    // Reads CF4 of the kept login answer.
    void sendserver_get_quests();
    void ReadServer_get_quests_Data(const std::string& answer);

    // --- server steps (CSNGVillageQuestMgrRequests.cpp) ---
    void sendserver_complete_quest(const VQuestData* quest);
    void Recive_complete_quest(AsyncHttpClient* client, AsyncHttpResponse* response);
    void sendserver_complete_quest_with_ribbon(const VQuestData* sub, int subNumberPlus1, int ribbons);
    void complete_quest_with_ribbon(engine::Node* sender, void* data);
    void Recive_complete_quest_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void init_Clear_QuestData();

    const VQuestData* getCompletingQuest() const { return m_completing; }
    const VQuestData* getClearQuestData() const { return m_clearQuestData; }
    int getClearQuestNumber() const { return m_clearQuestNumber; }

    void setState(VillageQuestState state) { m_state = std::move(state); }

    std::string_view kindName() const override { return "CSNGVillageQuestMgr"; }

    ~CSNGVillageQuestMgr() override;

private:
    CSNGVillageQuestMgr();
    void setCount(int line, int sub, int value);
    void refreshHud() const;
    // The counter a state-based rule gives, or nullopt to leave it.
    std::optional<int> recount(const VQuestData& sub, int kind, int p1, int p2) const;

    std::array<int, kLines> m_quest{};
    std::array<std::array<int, kSubQuests>, kLines> m_count{};
    const VQuestData* m_completing = nullptr;
    const VQuestData* m_clearQuestData = nullptr;
    int m_clearQuestNumber = 0;
    VillageQuestState m_state;
};
