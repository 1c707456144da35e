// The completion demands of a scenario quest against a small world: trucks, objects, pets,
// orders, the expansion, upgrades and the other features each demand reads. The player record's
// counts are also read through the live readers.
#include "ScenarioQuestFixture.h"

#include <memory>

namespace scenariotest {
namespace {

// What one case's world holds; a reader is left out when its field is unset.
struct DemandWorld {
    // Demand 1 is met by the orders alone when they reach the count, 3 of 3. Short of that, at 2
    // of 3, it takes a free truck.
    int ordersOfItem = 0;
    // Read by two demands. For demand 1 a single owned truck is enough if it is not in use; demand
    // 3 compares the number with its count, so 3 of 3 passes and 2 of 3 fails.
    int maxTrucks = 0;
    bool truckInUse = false;
    int trucksOnRoad = 0;
    std::optional<DemandObject> object = std::nullopt;
    std::optional<DemandPet> pet = std::nullopt;
    // Three answers: unset means there is no errand window, false means it shows, true means it is
    // hidden. Demand 9 accepts the last one alone, and then the pet must also have left its ready
    // state.
    std::optional<bool> errandWindowHidden = std::nullopt;
    // The way round the HP limit of demand 11. HP 9 passes by itself and HP 10 does not, unless a
    // VIP's order waits; without a pet the order does not help.
    bool vipOrder = false;
    // Zero stands for no guest, as the cases ask for guest 7.
    int completedGuest = 0;
    // Demand 16 wants a toy start later than this: 1060 against 1000 passes, 1000 against 1000
    // fails. Near the top of the 32-bit range a plain unsigned difference misleads: 100 -
    // 4294967000 wraps to 396 and would look like a start still ahead.
    uint32_t now = 1000;
    // On by default, so that a case of demand 23 fails for a missing item row just where it says
    // so.
    bool recoveryRow = true;
    // With none stored demand 23 is met even at HP 5. With 2 stored the HP must be above 10, so 11
    // passes and 10 fails, or the popup must hold the tutorial pet's HP.
    int recoveryStored = 0;
    bool recoveryPopupHp = false;
    int countdown = 0;
    // Demand 24 passes when nothing is pending or when a countdown runs, and fails when the
    // expansion is pending with the countdown at 0.
    bool expansionPending = false;
    // Demand 25 reads the expansion step from the size: 20 x 20 and 21 x 21 count as step 2, 20 x
    // 18 as step 1. A pending expansion blocks it even at 20 x 20. The exception is quest type 5,
    // index 2, which passes at 20 x 18 while the countdown runs.
    engine::Size mapSize{0, 0};
    // Demand 26 needs two upgrades although its cases leave the item count at 0, so the two comes
    // from the rule and not from the quest.
    int fridgeUpgrades = 0;
    int clearedObstacle = 0;
    bool petPlayChecked = false;
    bool billboard = false;
    bool favour = false;
    int boothUpgrades = 0;
    // Zero means the player's own cafe is shown. Demand 17 is met at cafe 1 and not at 1002, so
    // visiting just any cafe is not enough.
    long friendCafe = 0;
};

QuestDemandState stateOf(const DemandWorld& w)
{
    // The readers capture the world by value, so the returned state stays valid after the caller's
    // world is gone. An unset object or pet still has a reader here; it answers with an empty
    // optional.
    QuestDemandState s;
    s.level = [] { return 20; };
    // The arguments are ignored: the same number comes back whichever item the rule asks for.
    s.deliveryOrders = [w](int, int, int) { return w.ordersOfItem; };
    s.maxTrucks = [w] { return w.maxTrucks; };
    s.truckInUse = [w] { return w.truckInUse; };
    s.trucksOnRoad = [w] { return w.trucksOnRoad; };
    s.object = [w](int, int, int) { return w.object; };
    s.pet = [w](int) { return w.pet; };
    s.errandWindowHidden = [w] { return w.errandWindowHidden; };
    s.vipOrderWaiting = [w] { return w.vipOrder; };
    // The guest is compared, so demand 12 has to hand over its item type, 7 in the cases, as the
    // guest.
    s.orderCompleted = [w](int guest) { return guest == w.completedGuest; };
    s.serverNow = [w] { return w.now; };
    // The rule must ask for exactly item 9, 35, 0. For another item the row does not exist, and
    // the storage reader below answers 0.
    s.itemExists = [w](int t, int sub, int f) { return w.recoveryRow && t == 9 && sub == 35 && f == 0; };
    s.storageCount = [w](int t, int sub, int f) { return t == 9 && sub == 35 && f == 0 ? w.recoveryStored : 0; };
    s.recoveryTutorialPetHp = [w] { return w.recoveryPopupHp; };
    s.expansionCountdown = [w] { return w.countdown; };
    s.expansionPending = [w] { return w.expansionPending; };
    s.mapSize = [w] { return w.mapSize; };
    s.fridgeUpgrades = [w] { return w.fridgeUpgrades; };
    s.obstacleCleared = [w](int kind) { return kind == w.clearedObstacle; };
    s.petPlayChecked = [w] { return w.petPlayChecked; };
    s.billboardMounted = [w] { return w.billboard; };
    s.favourGiven = [w] { return w.favour; };
    s.boothUpgrades = [w] { return w.boothUpgrades; };
    s.friendCafeId = [w] { return w.friendCafe; };
    // Derived from the friend's cafe, so that the two readers cannot contradict each other within
    // a case.
    s.ownCafeShown = [w] { return w.friendCafe == 0; };
    return s;
}

// The rows are filled by position, so the order of the members is part of the table. In "25:
// expansion quest 2" the tail true, false, 5, 2 sets complete, atStep, questType and questIndex. A
// member put in the middle would shift the rows' values.
struct DemandCase {
    const char* what;
    int type;
    int t = 0;
    int n = 0;
    DemandWorld world{};
    bool complete = false;
    bool atStep = false;
    int questType = 1;
    int questIndex = 1;
};

engine::RefPtr<CSNGQuestData> questOf(const DemandCase& c)
{
    engine::RefPtr<CSNGQuestData> quest(new CSNGQuestData());
    // The RefPtr has taken its own reference, so the one that came with new is dropped here.
    // Otherwise the count would not reach zero and each case would leave a quest behind.
    quest->release();
    quest->setQuestType(static_cast<uint16_t>(c.questType));
    quest->setQuestIndex(static_cast<uint16_t>(c.questIndex));
    auto demand = std::make_unique<CDemandData>();
    demand->setDemandType(static_cast<uint16_t>(c.type));
    demand->setItemType(static_cast<uint16_t>(c.t));
    demand->setItemCount(static_cast<uint16_t>(c.n));
    // The quest takes ownership of the demand, so it has to be filled before this line; afterwards
    // the local pointer is empty.
    quest->setDemand(std::move(demand));
    return quest;
}

constexpr DemandObject kBuilt{.buildCnk = 1, .buildTime = 1};
// The repairing pair differs in the effect box alone, which is what decides demand 5. Demand 18
// accepts the shown one as a started repair, while demand 19 wants the object built.
constexpr DemandObject kRepairingShown{.buildCnk = 0, .buildTime = 5000, .effectBoxShown = true, .repairState = 1};
constexpr DemandObject kRepairingHidden{.buildCnk = 0, .buildTime = 5000, .effectBoxShown = false, .repairState = 1};
constexpr DemandObject kLocked{};
// The three pets differ in petState: 0 fails demand 10 as hungry, 1 passes it as fed, and 2 is
// still ready for an errand and so fails demand 9.
constexpr DemandPet kHungryPet{.petState = 0, .hp = 30};
constexpr DemandPet kFedPet{.petState = 1, .hp = 30};
constexpr DemandPet kReadyPet{.petState = 2, .hp = 30};

TEST(ScenarioQuestDemands, EachDemandAsTheGameStands)
{
    // Each row changes as little as it can from its neighbour, so a failure points at one
    // condition. Fields left out keep the defaults of DemandWorld, and the number before the colon
    // repeats the demand type for the trace.
    const DemandCase cases[] = {
        {"1: the delivery orders hold 3 of 3", 1, 9, 3, {.ordersOfItem = 3}, true},
        {"1: 2 of 3 and no truck", 1, 9, 3, {.ordersOfItem = 2}, false},
        {"1: a truck owned, none in use", 1, 9, 3, {.maxTrucks = 1}, true},
        {"1: the only truck in use", 1, 9, 3, {.maxTrucks = 1, .truckInUse = true}, false},
        {"2: two trucks out of two", 2, 0, 2, {.trucksOnRoad = 2}, true},
        {"2: one truck out of two", 2, 0, 2, {.trucksOnRoad = 1}, false},
        {"3: three trucks owned of three", 3, 0, 3, {.maxTrucks = 3}, true},
        {"3: two trucks owned of three", 3, 0, 3, {.maxTrucks = 2}, false},
        {"5: built", 5, 42, 0, {.object = kBuilt}, true},
        {"5: repairing, its box shown", 5, 42, 0, {.object = kRepairingShown}, true},
        {"5: repairing, its box hidden", 5, 42, 0, {.object = kRepairingHidden}, false},
        {"5: no such object", 5, 42, 0, {}, false},
        {"9: off on an errand, the window hidden", 9, 25, 0, {.pet = kFedPet, .errandWindowHidden = true}, true},
        {"9: still ready for the errand", 9, 25, 0, {.pet = kReadyPet, .errandWindowHidden = true}, false},
        {"9: the errand window still shows", 9, 25, 0, {.pet = kFedPet, .errandWindowHidden = false}, false},
        {"9: no errand window", 9, 25, 0, {.pet = kFedPet}, false},
        {"10: fed", 10, 25, 0, {.pet = kFedPet}, true},
        {"10: hungry", 10, 25, 0, {.pet = kHungryPet}, false},
        {"11: a special pet", 11, 25, 0, {.pet = DemandPet{.special = true, .hp = 30}}, true},
        {"11: HP 9", 11, 25, 0, {.pet = DemandPet{.hp = 9}}, true},
        {"11: HP 10, no VIP order", 11, 25, 0, {.pet = DemandPet{.hp = 10}}, false},
        {"11: HP 10 and a VIP's order", 11, 25, 0, {.pet = DemandPet{.hp = 10}, .vipOrder = true}, true},
        {"11: a VIP's order, no pet", 11, 25, 0, {.vipOrder = true}, false},
        {"12: guest 7's order completed", 12, 7, 0, {.completedGuest = 7}, true},
        {"12: another guest's completed", 12, 7, 0, {.completedGuest = 8}, false},
        {"13: the pet is there", 13, 25, 0, {.pet = kHungryPet}, true},
        {"13: no such pet", 13, 25, 0, {}, false},
        {"14: the toy's match effect gone", 14, 25, 0, {.pet = DemandPet{.attrMatchShown = false}}, true},
        {"14: on entry", 14, 25, 0, {.pet = DemandPet{.attrMatchShown = false}}, false, true},
        {"14: the match effect shows", 14, 25, 0, {.pet = DemandPet{.attrMatchShown = true}}, false},
        {"15: matched, the play over", 15, 25, 0, {.pet = DemandPet{.attrMatchShown = true, .toyPlayLeft = 0}}, true},
        {"15: matched, 5 s of play left", 15, 25, 0, {.pet = DemandPet{.attrMatchShown = true, .toyPlayLeft = 5}}, false},
        {"15: not matched", 15, 25, 0, {.pet = DemandPet{.attrMatchShown = false, .toyPlayLeft = 0}}, false},
        {"16: the toy play starts after now", 16, 25, 0, {.pet = DemandPet{.toyStart = 1060}, .now = 1000}, true},
        {"16: the toy play started now", 16, 25, 0, {.pet = DemandPet{.toyStart = 1000}, .now = 1000}, false},
        {"16: a start long past is not ahead (no unsigned wrap)", 16, 25, 0,
         {.pet = DemandPet{.toyStart = 100}, .now = 4294967000u}, false},
        {"17: visiting cafe 1", 17, 0, 0, {.friendCafe = 1}, true},
        {"17: visiting cafe 1002", 17, 0, 0, {.friendCafe = 1002}, false},
        {"18: repair started", 18, 42, 0, {.object = kRepairingShown}, true},
        {"18: locked", 18, 42, 0, {.object = kLocked}, false},
        {"19: built", 19, 42, 0, {.object = kBuilt}, true},
        {"19: still repairing", 19, 42, 0, {.object = kRepairingShown}, false},
        {"20: asleep", 20, 25, 0, {.pet = DemandPet{.sleeping = true}}, true},
        {"20: awake", 20, 25, 0, {.pet = DemandPet{.sleeping = false}}, false},
        {"23: no recovery item stored", 23, 25, 0, {.pet = DemandPet{.hp = 5}, .recoveryStored = 0}, true},
        {"23: items stored, HP 10", 23, 25, 0, {.pet = DemandPet{.hp = 10}, .recoveryStored = 2}, false},
        {"23: items stored, HP 11", 23, 25, 0, {.pet = DemandPet{.hp = 11}, .recoveryStored = 2}, true},
        {"23: items stored, the popup holds the tutorial pet's HP", 23, 25, 0,
         {.pet = DemandPet{.hp = 5}, .recoveryStored = 2, .recoveryPopupHp = true}, true},
        {"23: no recovery item row", 23, 25, 0, {.pet = DemandPet{.hp = 5}, .recoveryRow = false}, false},
        {"23: no such pet", 23, 25, 0, {.recoveryStored = 0}, false},
        {"24: a countdown runs", 24, 0, 0, {.countdown = 30, .expansionPending = true}, true},
        {"24: no expansion pending", 24, 0, 0, {.expansionPending = false}, true},
        {"24: pending, no countdown", 24, 0, 0, {.expansionPending = true}, false},
        {"25: a 20 x 20 map is step 2", 25, 0, 0, {.mapSize = {20, 20}}, true},
        {"25: 21 x 21 still counts as step 2", 25, 0, 0, {.mapSize = {21, 21}}, true},
        {"25: 20 x 18 is step 1", 25, 0, 0, {.mapSize = {20, 18}}, false},
        {"25: step 2 but pending", 25, 0, 0, {.expansionPending = true, .mapSize = {20, 20}}, false},
        {"25: expansion quest 2 building step 2", 25, 0, 0,
         {.countdown = 30, .expansionPending = true, .mapSize = {20, 18}}, true, false, 5, 2},
        {"25: another quest while step 2 builds", 25, 0, 0,
         {.countdown = 30, .expansionPending = true, .mapSize = {20, 18}}, false, false, 5, 3},
        {"26: the fridge upgraded twice", 26, 0, 0, {.fridgeUpgrades = 2}, true},
        {"26: the fridge upgraded once", 26, 0, 0, {.fridgeUpgrades = 1}, false},
        {"27: obstacle 4 cleared", 27, 4, 0, {.clearedObstacle = 4}, true},
        {"27: obstacle 4 stands", 27, 4, 0, {.clearedObstacle = 3}, false},
        {"29: the play was reported", 29, 0, 0, {.petPlayChecked = true}, true},
        {"29: no play reported", 29, 0, 0, {}, false},
        {"30: a billboard mounted", 30, 0, 0, {.billboard = true}, true},
        {"30: no billboard", 30, 0, 0, {}, false},
        {"31: the favour given", 31, 0, 0, {.favour = true}, true},
        {"31: no favour", 31, 0, 0, {}, false},
        {"32: the booth upgraded twice", 32, 0, 0, {.boothUpgrades = 2}, true},
        {"32: the booth upgraded once", 32, 0, 0, {.boothUpgrades = 1}, false},
    };
    for (const DemandCase& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::RefPtr<CSNGQuestData> quest = questOf(c);
        // The state is passed in, so the rule is judged on the case's world and needs no running
        // game or fixture.
        EXPECT_EQ(quest->isCompletQuest(c.atStep, stateOf(c.world)), c.complete);
    }
}

TEST(ScenarioQuestDemands, AWorldWithoutTheReadersMeetsNothing)
{
    // The range takes in types that have no row above, such as 4 and 33. Type 22 is left out
    // because it is met without a reader.
    for (int type = 1; type <= 34; ++type) {
        if (type == 22)
            continue;
        SCOPED_TRACE(type);
        // The count is 1 and not 0, or a demand such as "trucks owned" could be met by nothing at
        // all.
        DemandCase c{"", type, 0, 1};
        QuestDemandState bare;
        // The level is the one reader given. For the others the rule has to find the reader
        // missing and answer "not met" instead of calling it.
        bare.level = [] { return 20; };
        EXPECT_FALSE(questOf(c)->isCompletQuest(false, bare));
    }
}

// The record's truck and upgrade counts reach the rule through the live readers.
class ScenarioQuestRecordDemandTest : public ScenarioQuestTest {};

TEST_F(ScenarioQuestRecordDemandTest, TheRecordsCountsMeetTheirDemands)
{
    user = playAs({.cafe = kCafe, .account = 1, .level = 10});
    // Taken once, before the counts are set, and used again after they change. The second round
    // passes only if the readers look at the record when they are called and not when live() was.
    const QuestDemandState live = QuestDemandState::live();
    record()->setMaxTruckCount(2);
    record()->setRefri_UpgradeCount(1);
    record()->setSnackBooth_UpgradeCount(2);
    EXPECT_FALSE(questOf({"", 3, 0, 3})->isCompletQuest(false, live)) << "two trucks of three";
    EXPECT_FALSE(questOf({"", 26})->isCompletQuest(false, live)) << "the fridge upgraded once";
    EXPECT_TRUE(questOf({"", 32})->isCompletQuest(false, live)) << "the booth upgraded twice";
    // The same state object is asked again: trucks go from 2 to 3 of 3, and the fridge from 1 to 2
    // upgrades.
    record()->setMaxTruckCount(3);
    record()->setRefri_UpgradeCount(2);
    EXPECT_TRUE(questOf({"", 3, 0, 3})->isCompletQuest(false, live));
    EXPECT_TRUE(questOf({"", 26})->isCompletQuest(false, live));
}

} // namespace
} // namespace scenariotest
