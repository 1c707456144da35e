#pragma once
// One scenario quest: its place in its chain, its steps and its completion condition, which reads
// the live game (isCompletQuest).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "quests/CSNGSubScenario_Base.h"

// The events a quest can wait for (the Demand's DMType), 1 to 34.
enum QUEST_DEMAND_TYPE : uint16_t {
    QDT_NONE = 0,
    QDT_TRUCK_LOADED = 1,
    QDT_TRUCKS_OUT = 2,
    QDT_TRUCKS_OWNED = 3,
    QDT_OBJECTS_PLACED = 4,
    QDT_OBJECT_BUILT = 5,
    QDT_STORAGE = 6,
    QDT_PRODUCED = 7,
    QDT_PRODUCING = 8,
    QDT_PET_ERRAND = 9,
    QDT_PET_FED = 10,
    QDT_PET_CUTE = 11,
    QDT_BILL = 12,
    QDT_PET_NAMED = 13,
    QDT_PET_TOY_REWARD = 14,
    QDT_PET_ATTRACTION = 15,
    QDT_PET_TOY_START = 16,
    QDT_FRIEND_VISIT = 17,
    QDT_REPAIR = 18,
    QDT_SYSTEM_OBJECT = 19,
    QDT_PET_SLEEP = 20,
    QDT_DURABILITY = 21,
    QDT_ALWAYS = 22,
    QDT_PET_RECOVERY = 23,
    QDT_EXPANSION = 24,
    QDT_EXPANSION_STEP = 25,
    QDT_FRIDGE_UPGRADE = 26,
    QDT_OBSTACLE = 27,
    QDT_OUTSIDE_OBJECTS = 28,
    QDT_PET_PLAY = 29,
    QDT_BILLBOARD = 30,
    QDT_FAVOUR = 31,
    QDT_SNACK_UPGRADE = 32,
    QDT_FAVOUR_VISIT = 33,
    QDT_OWN_CAFE = 34,
};

// The condition of a quest. T, S, F name an item (or, for pet demands, a sub-species in T); N is
// the amount asked for.
class CDemandData {
public:
    virtual ~CDemandData() = default;
    virtual uint16_t getDemandType() const { return m_demandType; }
    virtual void setDemandType(uint16_t v) { m_demandType = v; }
    virtual uint16_t getItemType() const { return m_itemType; }
    virtual void setItemType(uint16_t v) { m_itemType = v; }
    virtual uint16_t getItemSubType() const { return m_itemSubType; }
    virtual void setItemSubType(uint16_t v) { m_itemSubType = v; }
    virtual int16_t getItemFrame() const { return m_itemFrame; }
    virtual void setItemFrame(int16_t v) { m_itemFrame = v; }
    virtual uint16_t getItemCount() const { return m_itemCount; }
    virtual void setItemCount(uint16_t v) { m_itemCount = v; }

private:
    uint16_t m_demandType = 0;
    uint16_t m_itemType = 0;
    uint16_t m_itemSubType = 0;
    int16_t m_itemFrame = 0;
    uint16_t m_itemCount = 0;
};

// A placed interior object as the object demands read it.
struct DemandObject {
    int buildCnk = 0;         // 1 when built
    uint32_t buildTime = 0;   // 0 locked, 1 built, else the construction's start
    bool effectBoxShown = false;
    int repairState = 0;      // 1 while repairing
};

// The pet of a sub-species as the pet demands read it.
struct DemandPet {
    int petState = 0;             // 2 ready for an errand
    bool special = false;
    int hp = 0;
    bool sleeping = false;
    bool attrMatchShown = false;  // the attribute-match effect
    int toyPlayLeft = -1;         // the pet-toy play time still to run
    uint32_t toyStart = 0;        // the pet-toy play's start, a server second
};

// What the completion rule reads of the game, one reader per question. A reader left empty
// answers "not met" for the demands that need it; live() reads the running game.
struct QuestDemandState {
    std::function<int()> level;
    std::function<int(int t, int s, int f)> deliveryOrders;      // 1: the item in delivery orders
    std::function<int()> maxTrucks;                              // 1, 3
    std::function<bool()> truckInUse;                            // 1
    std::function<int()> trucksOnRoad;                           // 2
    std::function<std::optional<DemandObject>(int t, int s, int f)> object;  // 5, 18, 19
    std::function<std::optional<DemandPet>(int subSpecies)> pet;              // 9-16, 20, 23
    std::function<std::optional<bool>()> errandWindowHidden;     // 9: none without the window
    std::function<bool()> vipOrderWaiting;                       // 11
    std::function<bool(int guestIndex)> orderCompleted;          // 12
    std::function<uint32_t()> serverNow;                         // 16
    std::function<bool(int t, int s, int f)> itemExists;         // 23: a row of the object table
    std::function<bool()> recoveryTutorialPetHp;                 // 23
    std::function<int()> expansionCountdown;                     // 24, 25: seconds left
    std::function<bool()> expansionPending;                      // 24, 25: map layer 0's flag
    std::function<engine::Size()> mapSize;                       // 25: tiles
    std::function<int()> fridgeUpgrades;                         // 26
    std::function<bool(int kind)> obstacleCleared;               // 27: none of that kind stands
    std::function<bool()> petPlayChecked;                        // 29
    std::function<bool()> billboardMounted;                      // 30
    std::function<bool()> favourGiven;                           // 31
    std::function<int()> boothUpgrades;                          // 32
    std::function<int(int t, int s, int f)> placedObjects;       // 4
    std::function<int(int t, int s, int f)> storageCount;        // 6
    std::function<int(int t, int s, int f)> finishedAtMachine;   // 7, 8: finished at the item's machine
    std::function<int(int t, int s, int f)> makingAtMachine;     // 8: in making there
    std::function<std::optional<int>(int t, int s, int f)> durability;  // 21: none without the object
    std::function<int(int t, int s, int f)> outsideObjects;      // 28
    std::function<bool()> ownCafeShown;                          // 34, 33
    std::function<long()> friendCafeId;                          // 17, 33: 0 on the own map

    static QuestDemandState live();
};

class CSNGQuestData : public engine::Ref {
public:
    ~CSNGQuestData() override;

    virtual uint16_t getQuestIndex() const { return m_questIndex; }
    virtual void setQuestIndex(uint16_t v) { m_questIndex = v; }
    virtual uint16_t getQuestType() const { return m_questType; }
    virtual void setQuestType(uint16_t v) { m_questType = v; }
    virtual uint16_t getReqLevel() const { return m_reqLevel; }
    virtual void setReqLevel(uint16_t v) { m_reqLevel = v; }
    virtual uint16_t getMaxLevel() const { return m_maxLevel; }
    virtual void setMaxLevel(uint16_t v) { m_maxLevel = v; }
    virtual uint16_t getNextQuestIndex() const { return m_nextQuestIndex; }
    virtual void setNextQuestIndex(uint16_t v) { m_nextQuestIndex = v; }
    virtual float getNextDelay() const { return m_nextDelay; }
    virtual void setNextDelay(float v) { m_nextDelay = v; }
    virtual bool getCompletSN() const { return m_completSN; }
    virtual void setCompletSN(bool v) { m_completSN = v; }

    // The steps in file order.
    const engine::RefArray<CSNGSubScenario_Base>& getSteps() const { return m_steps; }
    void addStep(CSNGSubScenario_Base* step) { m_steps.push_back(step); }
    CDemandData* getDemand() const { return m_demand.get(); }
    void setDemand(std::unique_ptr<CDemandData> demand) { m_demand = std::move(demand); }

    // The quest's condition holds now. atStep true (a re-evaluation on entry) never meets
    // demand 14 and leaves a quest without a demand incomplete.
    bool isCompletQuest(bool atStep) const;
    bool isCompletQuest(bool atStep, const QuestDemandState& state) const;

    // The readers every quest's rule uses; tests put their own world here.
    static QuestDemandState& demandState();

private:
    bool expansionStepReached(const QuestDemandState& state) const;

    uint16_t m_questIndex = 0;
    uint16_t m_questType = 0;
    uint16_t m_reqLevel = 0;
    uint16_t m_maxLevel = 0;
    uint16_t m_nextQuestIndex = 0;
    float m_nextDelay = 0;
    bool m_completSN = false;
    engine::RefArray<CSNGSubScenario_Base> m_steps;
    std::unique_ptr<CDemandData> m_demand;
};
