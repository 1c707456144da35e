// A pet at the interior objects that attract it: the pet-toy request over the local server with
// its failures (each lets the toy and the pet go), the free tile a pet steps off to, the facing
// of the object rows, a toy already running, and the layer manager's side (the ring of a toy a
// wandering pet takes, a drop with its refusals, the end of a use, login, the tile lookup).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PetObjectGround.h"
#include "PetServerFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/render/LabelAtlas.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetsApi.h"
#include "quests/QuestsApi.h"
#include "petcare/PetcareApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"

namespace {

using cafetest::row;
using pettest::rslt;
using testserver::Fault;

// The request for a toy play. Its parameters, as in "1001,301,501,0", carry the pet's index
// second, the toy's id third and the tutorial flag last.
constexpr const char* kGo = "pettoy/go_pettoy_objs";
// The request that binds a pet to a stage object. In "1001,301,0,503" the pet's index comes second
// and the object's id last.
constexpr const char* kStage = "pet/go_sleeping_pet";
constexpr int kCatA = 101;
constexpr int kCatB = 102;
// Tag of the pet's children that hold the popped-up numbers; `pops` and `clearPops` find them by
// it.
constexpr int kTagPop = 20200;
// The tests reckon play times from this clock value: a play of 17 s ends at `kNow + 17`.
constexpr uint32_t kNow = testsupport::kServedClock;

// Object ids of this file's objects.
constexpr int kToy = 501;    // timed toy 2/1: 1 x 1, play 17 s, base 3, Amount4 40
constexpr int kBigToy = 502; // timed toy 2/2: 2 x 3
constexpr int kZone = 503;   // photo zone 73/1: 2 x 2, faces by DefaultDiction 0
constexpr int kSofa = 504;   // sofa 2/29 (no charge time), DefaultDiction 0

// The fixture swaps the base's object table and categories for its own rows, shows its own map and
// files pets with a manager on the view. The tests then place objects and pets, queue server
// answers and compare both sides of a use: the pet's record and the object's.
class PetToyTest : public pettest::PetServerTest {
protected:
    void SetUp() override
    {
        PetServerTest::SetUp();
        // A fatal failure in the base only returns from the base's function, so it has to be
        // checked here before anything is built on it.
        if (HasFatalFailure())
            return;
        std::string csv = cafetest::kHeader;
        // ReqFacil 25 at level 100: int(25 x 100 x 0.125 - 300) + 5 = 17 s of play.
        csv += row({{"groupname", "Toys"}, {"type", "2"}, {"index", "1"}, {"subtype", "1"}, {"chargetime", "60"},
                    {"ReactionPets", "\"101,102\""}, {"ReqFacil", "25"}, {"reqlevel", "100"}, {"BasicQueue", "3"},
                    {"Amount4", "40"}, {"ReactionMotion", "13"}, {"workspacex", "1"}, {"workspacey", "1"},
                    {"workspace0", "1"}});
        // The 2 x 3 size matters to the ring and tile lookup tests, whose coordinates are worked
        // out from it.
        csv += row({{"type", "2"}, {"index", "2"}, {"subtype", "2"}, {"chargetime", "60"}, {"ReactionPets", "101"},
                    {"workspacex", "2"}, {"workspacey", "3"}, {"workspace0", "7"}, {"workspace1", "7"}});
        // This row has no charge time. The tests use it as an object a pet stays bound to by its
        // stage id, not as a timed play.
        csv += row({{"type", "2"}, {"index", "3"}, {"subtype", "29"}, {"ReactionPets", "101"}, {"DefaultDiction", "0"},
                    {"workspacex", "1"}, {"workspacey", "1"}, {"workspace0", "1"}});
        csv += row({{"type", "2"}, {"index", "4"}, {"subtype", "30"}, {"ReactionPets", "101"}, {"DefaultDiction", "1"},
                    {"workspacex", "1"}, {"workspacey", "1"}, {"workspace0", "1"}});
        csv += row({{"groupname", "Zones"}, {"type", "73"}, {"index", "5"}, {"subtype", "1"}, {"ReactionPets", "101"},
                    {"DefaultDiction", "0"}, {"workspacex", "2"}, {"workspacey", "2"}, {"workspace0", "3"},
                    {"workspace1", "3"}});
        // This row and the next differ from the first zone in `DefaultDiction` (1 and 2), which
        // gives the facing test one zone for each rule.
        csv += row({{"type", "73"}, {"index", "6"}, {"subtype", "2"}, {"ReactionPets", "101"}, {"DefaultDiction", "1"},
                    {"workspacex", "1"}, {"workspacey", "1"}, {"workspace0", "1"}});
        csv += row({{"type", "73"}, {"index", "7"}, {"subtype", "3"}, {"ReactionPets", "101"}, {"DefaultDiction", "2"},
                    {"workspacex", "1"}, {"workspacey", "1"}, {"workspace0", "1"}});
        // The chair names no reacting pets; it serves only as the 1 x 1 obstacle of `blockTiles`.
        csv += row({{"groupname", "Chairs"}, {"type", "11"}, {"index", "8"}, {"subtype", "1"}, {"workspacex", "1"},
                    {"workspacey", "1"}, {"workspace0", "1"}});
        // The file must be in place before `Create` below reads it.
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // The old table is destroyed first. Plain assignment would build the new one while the old
        // one still lives and run the old destructor last.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        for (const auto& [file, bytes] : pettest::categoryFiles({2, 11, 73}, {1, 2, 3, 29, 30}, "errand_bubble.spr"))
            writeResource(file, bytes);
        categories.reset();
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        // The layers of the own map must exist and that map must be the shown one, because
        // `objects()` asks for the shown map's layer.
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
        CSNGBaseMapMgr::setShown(own.get());

        // The view and the fixture share the manager, so `TearDown` has to drop both references.
        mgr = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(mgr);
        // The window controller's HP shortage opens the recovery popup for the pet.
        controller = new CZQWndControler();
        controller->init();
        scene->addChild(controller);
        petcareApi().VAZPopupRecovery.fnSetShow_RecoveryPet.link(
            [this](bool show, int type, int subtype, engine::Node* pet, bool, int, bool) {
                // Only requests to show the popup with type 9 and subtype 35 are recorded; other
                // calls pass unnoticed.
                if (show && type == 9 && subtype == 35)
                    lackHp.push_back({0, pet});
            });
    }
    void TearDown() override
    {
        // The linked function holds `this`, so it must be gone before the fixture is.
        petcareApi().VAZPopupRecovery.fnSetShow_RecoveryPet.unlink();
        // `SetUp` may have stopped early, in which case there may be no view to detach from.
        if (view)
            view->setPetMgr(nullptr);
        mgr.reset();
        CSNGBaseMapMgr::setShown(nullptr);
        PetServerTest::TearDown();
    }

    // The layer is looked up on each call, so it follows whichever map is shown.
    CSNGCatInnerObjMgr* objects() const { return cafe_layers::shown(0); }

    // Objects are built at `kNow`. Callers check the result for null before they use it.
    CSNGCatInnerObj* place(int id, int type, int subtype, engine::Point tile, uint8_t mirror = 0)
    {
        return pettest::placeObject(
            objects(), {.id = id, .type = type, .subtype = subtype, .tile = tile, .mirror = mirror, .buildTime = kNow});
    }
    // A filed map pet of a kind at a tile.
    CZQPet* pet(engine::Point tile, int kind = kCatA, int index = 301)
    {
        CZQPet* p = placePet(kind, tile, index);
        // Filing with the manager is what lets searches by pet index find the pet. A failed
        // placement is handed back as null without being filed.
        if (p)
            mgr->AddObject(p);
        return p;
    }
    // Prepares the next answer to the toy request; a null result drops the connection instead. The
    // drop is set as a fault, not queued, so the caller clears it afterwards.
    void next(const char* result, const std::string& nodes = " ")
    {
        if (result)
            server.queueAnswer(kGo, rslt(result, nodes));
        else
            server.setFault(kGo, Fault::closedWithoutAnswer());
    }
    // Collects the label texts of the popped-up numbers in child order, so a test can compare both
    // the values and their sequence.
    static std::vector<std::string> pops(CZQPet* p)
    {
        std::vector<std::string> out;
        for (engine::Node* child : p->getChildren()) {
            if (child->getTag() != kTagPop)
                continue;
            for (engine::Node* part : child->getChildren())
                if (auto* label = dynamic_cast<engine::LabelAtlas*>(part))
                    out.push_back(label->getString());
        }
        return out;
    }
    // The tag lookup yields one child at a time, so it is repeated until none is left. Each round
    // removes the child it found, which is what ends the loop.
    static void clearPops(CZQPet* p)
    {
        while (engine::Node* pop = p->getChildByTag(kTagPop))
            pop->removeFromParentAndCleanup(true);
    }
    // Blocks exactly these tiles of the 20 x 20 path grid (one 1 x 1 chair on each).
    void blockTiles(const std::vector<engine::Point>& tiles)
    {
        std::vector<MapObjectView> chairs;
        for (engine::Point t : tiles) {
            MapObjectView v;
            v.type = 11;
            v.mapPos = t;
            v.visible = true;
            v.data = table->FindObjData(11, 8);  // by row index
            chairs.push_back(v);
        }
        // The whole grid is set from this list, so an empty list leaves every tile free and
        // nothing remains of an earlier call.
        CZQPathFinder::getInstance()->SetMapData(chairs, 20, 20, 64, 32);
    }

    std::shared_ptr<CZQPetMgr> mgr;
    // One entry for each recovery popup asked for; the tests look at how many there are.
    std::vector<std::pair<int, engine::Node*>> lackHp;
    CZQWndControler* controller = nullptr; // owned by the scene
};

// --- the pet-toy request -------------------------------------------------------------------

TEST_F(PetToyTest, EveryAnswerOfThePetToyRequestEndsWithTheToyFreeOrPlayedAndTheNextPlayWorks)
{
    // The pet starts beside the toy, and each case below then moves it onto the toy's tile.
    CZQPet* p = pet({6, 12});
    CSNGCatInnerObj* toy = place(kToy, 2, 1, {7, 12});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(toy, nullptr);
    PetInfo* info = p->getPetInfo();
    CSNGObjectInfo* record = toy->getObjInfo();
    // The two pops of a success add up to the `PExp` of 7: the toy's base of 3 first, then the
    // remaining 4.
    const std::string played = "<Pettoy PLv=\"5\" PExp=\"7\" BS=\"2\" CT=\"1700000100\" PRate=\"0.4\" SK=\"3\" GL=\"2\" "
                               "CH=\"1\" Loyal=\"33\"/>";
    struct Case {
        const char* name;
        const char* result;  // null: a dropped transfer
        std::string nodes;
        bool played;
        int32_t goAttrTime;  // the toy's after the answer
        bool lackHp;
    };
    // The success comes last because it leaves the pet holding the toy. Each failure before it
    // must free the toy, or the next case could not start a play.
    const std::vector<Case> cases = {
        {"success without its node", "1", " ", false, 0, false},
        {"result -4 with the toy's time", "-4", "<PTOY CGT=\"1700000050\"/>", false, 1700000050, false},
        {"result -6, no energy", "-6", " ", false, 0, false},
        {"result 0", "0", " ", false, 0, false},
        {"dropped transfer", nullptr, "", false, 0, false},
        {"success", "1", played, true, 1700000100, false},
    };
    // The count runs on across the cases, as `answered` waits for the n-th answer of the whole
    // test and not of one case.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A time still ahead of the clock would make the toy count as running, and the pet would
        // then play without a request. The cases with a time in their answer leave one behind.
        record->setGoAttrTime(0);
        // Starting at 50 makes the drop to 0 after result -6 visible.
        info->setHP_Current(50);
        info->setMapPos({7, 12});  // dropped on the toy
        clearPops(p);
        next(c.result, c.nodes);
        // Its start is asked of the server.
        EXPECT_EQ(objects()->getAttractionObj(p, 1), 1);
        // The 1 above only says that the play was started; whether the server agreed shows after
        // the answer. The gate is asked before the request goes out.
        ASSERT_FALSE(gates.empty());
        EXPECT_EQ(gates.back(), "CZQPet:4370");
        ASSERT_TRUE(answered(kGo, ++asked));
        // Without this the dropped connection of one case could hit the next one too.
        server.clearFaults();
        EXPECT_EQ(lastP(kGo), "1001,301,501,0");
        // Two answers bring a time for the toy: the refusal -4 through `CGT` and the success
        // through `CT`. After the others it stays 0.
        EXPECT_EQ(record->getGoAttrTime(), c.goAttrTime);
        if (c.played) {
            EXPECT_EQ(pops(p), (std::vector<std::string>{"+3", "+4"}));
            // The pet's fields are taken from the node: `BS` is the bonus stat, `SK` the skill
            // level and `Loyal` the loyalty.
            EXPECT_EQ(info->getBonusStat(), 2);
            EXPECT_EQ(info->getSkill_Level(), 3);
            EXPECT_EQ(info->getLoyal(), 33);
            EXPECT_EQ(info->getPetToy_Index(), kToy);
            // Exactly one report of demand 16 after all six cases: the failures before the success
            // did not count as a toy use.
            EXPECT_EQ(std::count(demands.begin(), demands.end(), 16), 1);
            continue;
        }
        EXPECT_TRUE(pops(p).empty());
        // Let go: the toy is free again and the pet holds no toy.
        EXPECT_EQ(info->getPetToy_Index(), 0);
        // A crop id of -1 marks the toy as free; a used toy holds the pet's index there.
        EXPECT_EQ(record->getCropObjId(), -1);
        EXPECT_TRUE(toy->getPossibleAttr());
        EXPECT_FALSE(toy->getUseAttr());
        EXPECT_FALSE(p->getPetToyFreePlay());
        // The null check comes first because a string cannot be built from a null pointer. Result
        // -6 alone empties the pet's energy, from 50 to 0, and opens the recovery popup once.
        EXPECT_EQ(info->getHP_Current(), c.result && std::string(c.result) == "-6" ? 0 : 50);
        EXPECT_EQ(lackHp.size(), c.result && std::string(c.result) == "-6" ? 1u : 0u);
        lackHp.clear();
    }
}

TEST_F(PetToyTest, TheRequestFlagsATutorialQuestStillWaitingForAPetToyUse)
{
    // The pet stands on the toy from the start, and the test calls the collision directly instead
    // of going through the layer manager.
    CZQPet* p = pet({7, 12});
    CSNGCatInnerObj* toy = place(kToy, 2, 1, {7, 12});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(toy, nullptr);
    // The flag is "1" only if there is a current quest, it demands 16 and it is not complete; each
    // other case breaks one of these.
    struct Case {
        const char* what;
        bool current;
        int demand;
        bool complete;
        const char* flag;
    };
    const Case cases[] = {
        {.what = "no current quest", .current = false, .demand = 16, .complete = false, .flag = "0"},
        {.what = "waiting for a pet-toy use", .current = true, .demand = 16, .complete = false, .flag = "1"},
        {.what = "already complete", .current = true, .demand = 16, .complete = true, .flag = "0"},
        {.what = "another demand", .current = true, .demand = 18, .complete = false, .flag = "0"},
    };
    auto& quests = questsApi().CSNGNew_QuestMgr;
    // The current quest of line 0 is a tutorial quest: its quest type is 0 whatever it demands.
    quests.getCurrentQuestType.link([](int) { return 0; });
    // The links read the case through this pointer, so it must be set before each collision; until
    // then it is null.
    const Case* now = nullptr;
    quests.getCurrentQuest.link([&](int line) { return line == 0 && now->current; });
    quests.getCurrentQuestDemandType.link([&](int line) { return line == 0 ? now->demand : -1; });
    quests.isCurrentQuestComplet.link([&](int line) { return line == 0 && now->complete; });
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        now = &c;
        // Result 0 lets the toy go again, so the same pet and toy can serve the next case.
        next("0");
        EXPECT_TRUE(p->CollisionAttObj(0, toy, 0));
        ASSERT_TRUE(answered(kGo, ++asked));
        EXPECT_EQ(lastP(kGo), std::string("1001,301,501,") + c.flag);
    }
}

TEST_F(PetToyTest, ThePopBaseIsZeroWhenTheToyIsGoneByTheAnswer)
{
    CZQPet* p = pet({7, 12});
    CSNGCatInnerObj* toy = place(kToy, 2, 1, {7, 12});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(toy, nullptr);
    next("1", "<Pettoy PLv=\"5\" PExp=\"7\" BS=\"0\" CT=\"1700000100\" PRate=\"0\"/>");
    EXPECT_TRUE(p->CollisionAttObj(0, toy, 0));
    // Play seconds from the row: 17.
    EXPECT_EQ(p->getPetInfo()->getStart_PetToy(), static_cast<int32_t>(kNow + 17));
    // The toy goes while its request is still under way, so the answer can no longer read the base
    // from it. The pointer `toy` must not be used from here on.
    objects()->removeObject(kToy);
    ASSERT_TRUE(answered(kGo, 1));
    // With a base of 0 the whole `PExp` of 7 goes into the second pop, where a standing toy gives
    // 3 and 4.
    EXPECT_EQ(pops(p), (std::vector<std::string>{"+0", "+7"}));
}

TEST_F(PetToyTest, ARefusedGateSendsNothingAndLetsTheToyGo)
{
    CZQPet* p = pet({7, 12});
    CSNGCatInnerObj* toy = place(kToy, 2, 1, {7, 12});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(toy, nullptr);
    // A closed gate stops the play before anything is sent. The toy and the pet must still end up
    // unbound, or the toy would stay taken with no answer to free it.
    gateOpen = false;
    EXPECT_EQ(objects()->getAttractionObj(p, 1), 0);
    EXPECT_EQ(sent(kGo), 0u);
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), -1);
    EXPECT_TRUE(toy->getPossibleAttr());
    EXPECT_EQ(p->getPetInfo()->getPetToy_Index(), 0);
}

TEST_F(PetToyTest, AToyAlreadyRunningPlaysForItsAmountWithoutARequest)
{
    CZQPet* p = pet({7, 12});
    CSNGCatInnerObj* toy = place(kToy, 2, 1, {7, 12});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(toy, nullptr);
    // A time ahead of the clock is what makes the toy count as running.
    toy->getObjInfo()->setGoAttrTime(static_cast<int32_t>(kNow + 100));
    EXPECT_TRUE(p->CollisionAttObj(0, toy, 0));
    PetInfo* info = p->getPetInfo();
    EXPECT_EQ(sent(kGo), 0u);
    // The play lasts the row's `Amount4` of 40 s, not the 100 s the toy still has to run.
    EXPECT_EQ(info->getStart_PetToy(), static_cast<int32_t>(kNow + 40));
    EXPECT_EQ(p->getPetToyPlayTime_During(), 40);
    EXPECT_EQ(info->getPetToy_Index(), kToy);
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), 301);
    EXPECT_TRUE(p->getPettoyUsing());
    // No answer will come for this play, so the use is reported at its start.
    EXPECT_EQ(std::count(demands.begin(), demands.end(), 16), 1);
    EXPECT_EQ(stateOf(p), PET_FS_CHANGEMOTION);

    // Its time run out, the pet that touches it again steps off to a free tile.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow + 41;
    // Every tile is free, so the pet takes the first one in its order.
    blockTiles({});
    EXPECT_FALSE(p->CollisionAttObj(0, toy, 0));
    // The first choice lies one tile back in x and two in y: from (7, 12) that is (6, 10). The toy
    // itself runs until `kNow + 100`; it is the pet's own 40 s that are over.
    EXPECT_EQ(info->getMapPos(), engine::Point(6, 10));
}

TEST_F(PetToyTest, ABabyAndAPetOfAnotherKindAreRefused)
{
    CZQPet* p = pet({7, 12});
    CSNGCatInnerObj* toy = place(kToy, 2, 1, {7, 12});
    CSNGCatInnerObj* zone = place(kZone, 73, 1, {4, 4});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(zone, nullptr);
    // Level 0 is refused with a message before any request goes out, even though the toy is free
    // and reacts to the pet's kind.
    p->getPetInfo()->setLevel(0);
    EXPECT_FALSE(p->CollisionAttObj(0, toy, 0));
    EXPECT_EQ(boxes, std::vector<std::string>{box(12101, 12103)});
    EXPECT_EQ(sent(kGo), 0u);
    boxes.clear();

    // A zone taken by another pet.
    p->getPetInfo()->setLevel(5);
    // The level is valid again, so the refusal comes from the other pet's index on the zone.
    zone->getObjInfo()->setCropObjId(777);
    EXPECT_FALSE(p->CollisionAttObj(0, zone, 0));
    EXPECT_EQ(boxes, std::vector<std::string>{box(121, 123)});
    boxes.clear();

    CZQPet* other = pet({4, 4}, kCatB, 303);
    ASSERT_NE(other, nullptr);
    // The zone is freed first, so that only the pet's kind can cause this refusal, which comes
    // without a message.
    zone->getObjInfo()->setCropObjId(-1);
    EXPECT_FALSE(other->CollisionAttObj(0, zone, 0)) << "the zone reacts to kind 101 only";
    EXPECT_TRUE(boxes.empty());
}

// --- stepping off --------------------------------------------------------------------------

TEST_F(PetToyTest, APetSteppingOffTakesTheFirstFreeTileInItsOrderOrKeepsItsOwn)
{
    CZQPet* p = pet({10, 10});
    ASSERT_NE(p, nullptr);
    // These eight tiles are tried in this order. They border the 2 x 2 block from (9, 9) to (10,
    // 10) along its sides and leave out the corners of the ring.
    const std::vector<engine::Point> around = {{9, 8}, {10, 8}, {11, 9}, {11, 10}, {10, 11}, {9, 11}, {8, 10}, {8, 9}};
    struct Case {
        std::vector<int> free;  // positions in `around` left free
        engine::Point expected;
    };
    // With positions 3 and 6 free, 3 comes first and the pet lands on (11, 10). With nothing free
    // it stays on (10, 10).
    const std::vector<Case> cases = {
        {{}, {10, 10}},     {{0, 1, 2, 3, 4, 5, 6, 7}, {9, 8}}, {{7}, {8, 9}}, {{3, 6}, {11, 10}},
        {{5}, {9, 11}},     {{1, 4}, {10, 8}},                   {{2}, {11, 9}},
    };
    for (const Case& c : cases) {
        std::vector<engine::Point> blocked;
        // Each tile of the ring that the case does not list as free is blocked.
        for (std::size_t i = 0; i < around.size(); ++i)
            if (std::find(c.free.begin(), c.free.end(), static_cast<int>(i)) == c.free.end())
                blocked.push_back(around[i]);
        blockTiles(blocked);
        // The previous case may have moved the pet, and the tiles in `around` are only right for
        // (10, 10).
        p->getPetInfo()->setMapPos({10, 10});
        change(p, PET_FS_STOP);
        p->stepOffToy();
        EXPECT_EQ(tileOf(p), c.expected) << c.free.size();
        // The motion changes even when no tile was free and the pet stayed where it was.
        EXPECT_EQ(stateOf(p), PET_FS_CHANGEMOTION);
    }
}

// --- facing --------------------------------------------------------------------------------

TEST_F(PetToyTest, TheObjectRowDecidesWhichWayThePetFaces)
{
    struct Case {
        int type, subtype;
        uint8_t mirror;
        int expected;  // the argument is 1
    };
    // `DefaultDiction` 0 gives 2, or 1 when mirrored; 1 gives 3, or 0 when mirrored; any other
    // value passes the argument on. Sofa 2/29 has 0 in its row and still faces 3 and 0.
    const Case cases[] = {
        {73, 1, 0, 2}, {73, 1, 1, 1},  // DefaultDiction 0
        {73, 2, 0, 3}, {73, 2, 1, 0},  // DefaultDiction 1
        {73, 3, 0, 1}, {73, 3, 1, 1},  // any other: the argument
        {2, 29, 0, 3}, {2, 29, 1, 0},  // the sofa 2/29 swaps the rules: 0 faces as 1
        {2, 30, 0, 3}, {2, 30, 1, 0},  // DefaultDiction 1 on another sofa
    };
    // One id serves as both the object's id and its pet's index, starting at 601, so the objects
    // and pets left from earlier cases cannot be mistaken for the current ones.
    int id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.subtype) + " mirror " + std::to_string(c.mirror));
        CSNGCatInnerObj* object = place(++id, c.type, c.subtype, {12, 12}, c.mirror);
        ASSERT_NE(object, nullptr);
        CZQPet* p = pet({12, 12}, kCatA, id);
        ASSERT_NE(p, nullptr);
        // Starting from 2 shows that the argument is really applied where the row has no rule:
        // those cases must end at 1.
        p->ChangeDirection(2);
        EXPECT_TRUE(p->CollisionAttObj(1, object, 0));
        EXPECT_EQ(static_cast<int>(p->getDirection()), c.expected);
        EXPECT_EQ(object->getObjInfo()->getCropObjId(), id);
        // Zones and sofas bind the pet without starting a timed toy play.
        EXPECT_FALSE(p->getPettoyUsing());
    }
}

// --- the sofa a pet returns to -------------------------------------------------------------

TEST_F(PetToyTest, APetReturnsToItsSofaOnlyWhileTheSofaStands)
{
    CZQPet* p = pet({3, 3});
    CSNGCatInnerObj* sofa = place(kSofa, 2, 29, {3, 3});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(sofa, nullptr);
    EXPECT_FALSE(p->fnComeBackPetSofaPlay()) << "no return pending";

    // The pet owns its pending return; it is moved in and gone once the return has been taken or
    // given up.
    auto pending = std::make_unique<tagCOMEBACKPETSOFA>();
    pending->sofaId = 999;  // removed meanwhile
    p->setComeBackPetSofa(std::move(pending));
    // A return to a sofa that no longer stands answers false and is dropped, so it is not tried
    // again.
    EXPECT_FALSE(p->fnComeBackPetSofaPlay());
    EXPECT_EQ(p->getComeBackPetSofa(), nullptr);
    EXPECT_EQ(p->getPetInfo()->getStageObjId(), 0);

    pending = std::make_unique<tagCOMEBACKPETSOFA>();
    pending->sofaId = kSofa;
    // The return itself goes through in state 4. The state matters at the end of a greeting, where
    // only state 1 brings the pet back.
    pending->state = 4;
    p->setComeBackPetSofa(std::move(pending));
    EXPECT_TRUE(petsApi().CZQPet.fnComeBackPetSofaPlay(p));
    EXPECT_EQ(p->getComeBackPetSofa(), nullptr);
    EXPECT_EQ(p->getPetInfo()->getStageObjId(), kSofa);
    EXPECT_EQ(sofa->getObjInfo()->getCropObjId(), 301);
}

// A pet with a sofa to return to goes back to it once its toy play, its greeting or its errand
// ends; a greeting whose return was already taken walks on instead.
TEST_F(PetToyTest, APetGoesBackToItsSofaWhenItsPlayGreetingOrErrandEnds)
{
    const auto owesSofa = [](CZQPet* p, int sofaId, int state) {
        auto pending = std::make_unique<tagCOMEBACKPETSOFA>();
        pending->sofaId = sofaId;
        pending->state = state;
        p->setComeBackPetSofa(std::move(pending));
    };
    // With every tile free, no leftover obstacle from the path grid can get in the way of the
    // walks below.
    blockTiles({});
    const auto playMotion = [](CZQPet* p, uint16_t motion, int mode) {
        // The message with the motion and its mode goes first, so that it is already there when
        // the state is entered.
        p->getStateMachine()->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, static_cast<uint16_t>(mode)});
        p->getStateMachine()->changeState(PET_FS_CHANGEMOTION);
    };
    // A return has three sides that must agree: nothing pending any more, the pet's stage id
    // naming the sofa, and the sofa holding the pet's index.
    const auto backOnSofa = [](CZQPet* p, CSNGCatInnerObj* sofa, int sofaId, int index) {
        EXPECT_EQ(p->getComeBackPetSofa(), nullptr);
        EXPECT_EQ(p->getPetInfo()->getStageObjId(), sofaId);
        EXPECT_EQ(sofa->getObjInfo()->getCropObjId(), index) << "the sofa holds the pet";
    };

    {
        SCOPED_TRACE("the end of a toy play");
        // The blocks share one map, so each uses its own sofa id and pet index.
        CSNGCatInnerObj* sofa = place(701, 2, 29, {3, 3});
        CSNGCatInnerObj* toy = place(kToy, 2, 1, {7, 12});
        CZQPet* p = pet({7, 12}, kCatA, 311);
        ASSERT_TRUE(sofa && toy && p);
        // A running toy is played without a request, so this block needs no server answer.
        toy->getObjInfo()->setGoAttrTime(static_cast<int32_t>(kNow + 100));
        ASSERT_TRUE(p->CollisionAttObj(0, toy, 0));
        ASSERT_EQ(stateOf(p), PET_FS_CHANGEMOTION);
        owesSofa(p, 701, 1);
        // The clock has not moved from `kNow`, so frames alone do not end the play.
        frames(4);
        EXPECT_NE(p->getComeBackPetSofa(), nullptr) << "still playing";
        // The play ends at `kNow + 40`; one second later the pet lets go of the toy and turns to
        // its sofa.
        CZQTimer::getShareLocalizaion()->ServerTime = kNow + 41;
        frames(4);
        EXPECT_EQ(toy->getObjInfo()->getCropObjId(), -1) << "the toy is free";
        EXPECT_EQ(p->getPetInfo()->getPetToy_Index(), 0);
        backOnSofa(p, sofa, 701, 311);
        // The timer is shared, so the clock is put back for the blocks that follow.
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
    }
    for (int mode : {2, 6}) {
        SCOPED_TRACE("the end of a greeting, mode " + std::to_string(mode));
        // Mode 2 gives sofa 720 and pet 322, mode 6 gives sofa 760 and pet 326.
        const int sofaId = 700 + 10 * mode;
        const int index = 320 + mode;
        CSNGCatInnerObj* sofa = place(sofaId, 2, 29, {3.0f, 5.0f + static_cast<float>(mode)});
        CZQPet* p = pet({12, 12}, kCatA, index);
        ASSERT_TRUE(sofa && p);
        owesSofa(p, sofaId, 1);
        p->setCuteNpcIndex(17);
        playMotion(p, 14, mode);
        // The greeting is still on after 7.9 s and over after 8.2 s. At its end the pet drops its
        // guest and takes the return.
        seconds(7.9);
        EXPECT_NE(p->getComeBackPetSofa(), nullptr) << "still greeting";
        seconds(0.3);
        EXPECT_EQ(p->getCuteNpcIndex(), 0);
        backOnSofa(p, sofa, sofaId, index);
    }
    {
        SCOPED_TRACE("a greeting whose return is not in state 1");
        CSNGCatInnerObj* sofa = place(730, 2, 29, {16, 3});
        CZQPet* p = pet({12, 14}, kCatA, 330);
        ASSERT_TRUE(sofa && p);
        // In state 2 the end of the greeting leaves the return pending, and the pet walks on
        // without being bound to a sofa.
        owesSofa(p, 730, 2);
        p->setCuteNpcIndex(17);
        playMotion(p, 14, 2);
        seconds(8.2);
        EXPECT_EQ(stateOf(p), PET_FS_MOVE);
        EXPECT_NE(p->getComeBackPetSofa(), nullptr);
        EXPECT_EQ(p->getPetInfo()->getStageObjId(), 0);
    }
    {
        SCOPED_TRACE("home from an errand");
        // The reference keeps the door node alive for the whole walk; it is released at the end of
        // this block.
        engine::RefPtr<engine::Node> doorNode(engine::Node::create());
        showDoor(doorNode.get());
        CSNGCatInnerObj* sofa = place(740, 2, 29, {16, 16});
        CZQPet* p = pet({5, 12}, kCatA, 340);
        ASSERT_TRUE(sofa && p);
        owesSofa(p, 740, 1);
        p->getPetInfo()->setPetState(3);
        p->getStateMachine()->changeState(PET_FS_INGUESTMOVE);
        bool walkedOut = false;
        // The loop ends as soon as the return has been taken. The limit of 4000 frames turns a pet
        // that never comes home into a failure instead of an endless test.
        for (int i = 0; i < 4000 && p->getComeBackPetSofa(); ++i) {
            frames(1);
            // The walk is one state among several on the way, so having seen it once is
            // remembered.
            walkedOut = walkedOut || stateOf(p) == PET_FS_WALKINGMOVE;
        }
        EXPECT_TRUE(walkedOut);
        EXPECT_EQ(p->getPetInfo()->getPetState(), 4) << "it came home";
        backOnSofa(p, sofa, 740, 340);
        // The object list is unlinked while the door node still lives, before the block releases
        // it.
        cafeApi().CSNGCatInnerObjMgr.getObjects.unlink();
    }
}

// Entering edit mode sends back to its sofa only a pet that both owes a return and serves a guest.
TEST_F(PetToyTest, EditModeSendsAPetServingAGuestBackToItsSofa)
{
    CSNGCatInnerObj* sofa = place(750, 2, 29, {4, 4});
    CSNGCatInnerObj* other = place(751, 2, 29, {6, 4});
    // The three pets cover the combinations: a guest and a sofa owed, a sofa owed without a guest,
    // and a guest without a sofa owed.
    CZQPet* serving = pet({10, 10}, kCatA, 351);
    CZQPet* idle = pet({12, 10}, kCatA, 352);
    CZQPet* noSofa = pet({14, 10}, kCatA, 353);
    ASSERT_TRUE(sofa && other && serving && idle && noSofa);
    const auto owes = [](CZQPet* p, int sofaId) {
        auto pending = std::make_unique<tagCOMEBACKPETSOFA>();
        pending->sofaId = sofaId;
        pending->state = 1;
        p->setComeBackPetSofa(std::move(pending));
    };
    owes(serving, 750);
    serving->setCuteNpcIndex(17);
    owes(idle, 751);
    noSofa->setCuteNpcIndex(18);

    // The call names no pet, so it has to pick the right one from the pets filed with the manager.
    petsApi().CZQPetMgr.fnRedesignReturnPetSofa();

    EXPECT_EQ(serving->getCuteNpcIndex(), 0);
    EXPECT_EQ(serving->getComeBackPetSofa(), nullptr);
    EXPECT_EQ(serving->getPetInfo()->getStageObjId(), 750);
    EXPECT_EQ(sofa->getObjInfo()->getCropObjId(), 351);
    EXPECT_NE(idle->getComeBackPetSofa(), nullptr) << "no guest: it stays where it is";
    EXPECT_EQ(idle->getPetInfo()->getStageObjId(), 0);
    EXPECT_NE(other->getObjInfo()->getCropObjId(), 352);
    EXPECT_EQ(noSofa->getCuteNpcIndex(), 18) << "no sofa owed: its guest is kept";
    EXPECT_EQ(noSofa->getPetInfo()->getStageObjId(), 0);
}

// --- the manager's side --------------------------------------------------------------------

TEST_F(PetToyTest, AWanderingPetTakesAToyFromItsRingOnceFreeLongEnough)
{
    // W 2, H 3 at (10, 10): the ring runs from (8, 8), a = 3 and b = 4.
    CSNGCatInnerObj* toy = place(kBigToy, 2, 2, {10, 10});
    ASSERT_NE(toy, nullptr);
    CZQPet* p = pet({8, 8});
    ASSERT_NE(p, nullptr);
    PetInfo* info = p->getPetInfo();
    info->setLevel(1);  // answers whether it is next to it, without a use
    struct Case {
        engine::Point tile;
        int expected;
    };
    // The ring covers x from 8 to 8 + 3 and y from 8 to 8 + 4, edges only. So (11, 12) is its far
    // corner, (9, 9) lies inside it and (12, 12) just outside.
    const Case cases[] = {{{8, 8}, 1},  {{11, 12}, 1}, {{11, 8}, 1},  {{8, 12}, 1},  {{10, 12}, 1}, {{11, 10}, 1},
                          {{12, 12}, 0}, {{9, 9}, 0},   {{10, 10}, 0}, {{7, 8}, 0},   {{8, 13}, 0}};
    for (const Case& c : cases) {
        info->setMapPos(c.tile);
        EXPECT_EQ(objects()->getAttractionObj(p, 0), c.expected) << c.tile.x << "," << c.tile.y;
    }
    // Being next to the toy at level 1 must not have taken it, or the use below would start from a
    // toy that is already bound.
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), -1);
    EXPECT_TRUE(toy->getPossibleAttr());

    info->setLevel(5);
    // This tile was just shown to be on the ring, so only the waiting time can refuse the pet now.
    info->setMapPos({11, 12});
    p->setPetToyPlayTime(29);
    EXPECT_EQ(objects()->getAttractionObj(p, 0), 0);
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), -1);
    // The bound is 30 and counts as long enough: 29 is refused, 30 takes the toy.
    p->setPetToyPlayTime(30);
    info->setStart_PetToy(static_cast<int32_t>(kNow + 20));  // a play still running
    EXPECT_EQ(objects()->getAttractionObj(p, 0), 1);
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), 301);
    EXPECT_FALSE(toy->getPossibleAttr());
    EXPECT_TRUE(toy->getUseAttr());
    EXPECT_TRUE(p->getPetToyFreePlay());
    EXPECT_TRUE(p->getPettoyUsing());
    // The pet's earlier play ends at `kNow + 20`, so this one runs for the 20 s that remain.
    EXPECT_EQ(p->getPetToyPlayTime_During(), 20);
    EXPECT_EQ(sent(kGo), 0u) << "a free play asks nothing";

    // A second pet passing by finds it taken.
    CZQPet* second = pet({8, 8}, kCatA, 302);
    ASSERT_NE(second, nullptr);
    // (8, 8) is on the ring and this pet has the right kind, so the refusal comes from the toy
    // being taken.
    EXPECT_EQ(objects()->getAttractionObj(second, 0), 0);
}

TEST_F(PetToyTest, ADroppedPetIsRefusedWithItsMessageOrTakesTheZone)
{
    // The toy and the zone are far apart, so the tile alone decides which of the two the pet is
    // dropped on.
    CSNGCatInnerObj* toy = place(kToy, 2, 1, {14, 14});
    CSNGCatInnerObj* zone = place(kZone, 73, 1, {5, 5});
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(zone, nullptr);
    CZQPet* p = pet({14, 14});
    ASSERT_NE(p, nullptr);
    PetInfo* info = p->getPetInfo();

    // Busy timed toy.
    toy->setPossibleAttr(false);
    // The second argument picks the action: 1 is a drop by the player, 0 a pet wandering past and
    // 2 the end of a use.
    EXPECT_EQ(objects()->getAttractionObj(p, 1), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{box(12101, 12102)});
    boxes.clear();

    // Busy zone: a message only when a pet is on it.
    info->setMapPos({4, 4});
    zone->setPossibleAttr(false);
    // A crop id of 0 means no pet is on the zone, so the refusal is silent; with 5 there is one,
    // and the message appears.
    zone->getObjInfo()->setCropObjId(0);
    EXPECT_EQ(objects()->getAttractionObj(p, 1), 0);
    EXPECT_TRUE(boxes.empty());
    zone->getObjInfo()->setCropObjId(5);
    EXPECT_EQ(objects()->getAttractionObj(p, 1), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{box(121, 123)});
    boxes.clear();
    // The zone is made free again, so that the next refusals come from the pet and not from the
    // zone.
    zone->setPossibleAttr(true);
    zone->getObjInfo()->setCropObjId(-1);

    // A kind the zone does not react to.
    CZQPet* other = pet({5, 4}, kCatB, 303);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(objects()->getAttractionObj(other, 1), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{box(120, 12105)});
    boxes.clear();

    // A level-0 pet.
    info->setLevel(0);
    EXPECT_EQ(objects()->getAttractionObj(p, 1), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{box(121, 250)});
    // This refusal leaves 0 on the zone and not -1, which is why the id is set back by hand below.
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), 0);
    EXPECT_EQ(info->getStageObjId(), 0);
    boxes.clear();
    info->setLevel(5);

    // The server refuses the stage: the pet comes off the zone again.
    zone->getObjInfo()->setCropObjId(-1);
    zone->setPossibleAttr(true);
    server.queueAnswer(kStage, rslt("-1"));
    // No wait is needed: the server's refusal already shows in the result of this call, unlike the
    // toy request, which answers 1 before its answer is in.
    EXPECT_EQ(objects()->getAttractionObj(p, 1), 0);
    EXPECT_EQ(info->getStageObjId(), 0);
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), -1);
    // The binding is undone on both sides, so the same zone can accept the pet in the next step.
    EXPECT_TRUE(zone->getPossibleAttr());
    EXPECT_FALSE(p->getSellLock());

    // Accepted.
    server.queueAnswer(kStage, rslt("1"));
    EXPECT_EQ(objects()->getAttractionObj(p, 1), 1);
    EXPECT_EQ(info->getStageObjId(), kZone);
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), 301);
    // The accepted drop sent the pet's index and the zone's id, matching the binding now held on
    // both sides.
    EXPECT_EQ(lastP(kStage), "1001,301,0,503");
}

TEST_F(PetToyTest, TheEndOfAUseClearsEveryVisitedObjectAndFreesThePetsOwn)
{
    // This object belongs to pet 999 and is marked as in use, to show what the end of another
    // pet's use does to it.
    CSNGCatInnerObj* first = place(kBigToy, 2, 2, {15, 15});
    CSNGCatInnerObj* mine = place(kToy, 2, 1, {7, 12});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(mine, nullptr);
    CZQPet* p = pet({7, 12});
    ASSERT_NE(p, nullptr);
    first->setUseAttr(true);
    first->getObjInfo()->setCropObjId(999);
    mine->setUseAttr(true);
    mine->setbAttr(true);
    mine->setPossibleAttr(false);
    mine->getObjInfo()->setCropObjId(301);
    mine->getObjInfo()->setActionState(2);
    p->setPettoyUse(true);
    p->setSellLock(true);
    p->setPetToyPlayTime(12);
    // The end of a use clears the use flag on both objects, but only the one holding this pet's
    // index is unbound and made available again.
    EXPECT_EQ(objects()->getAttractionObj(p, 2), 1);
    EXPECT_FALSE(first->getUseAttr());
    EXPECT_EQ(first->getObjInfo()->getCropObjId(), 999) << "another pet's";
    EXPECT_FALSE(mine->getUseAttr());
    EXPECT_FALSE(mine->getbAttr());
    EXPECT_TRUE(mine->getPossibleAttr());
    EXPECT_EQ(mine->getObjInfo()->getCropObjId(), -1);
    EXPECT_EQ(mine->getObjInfo()->getActionState(), 0);
    EXPECT_FALSE(p->getPettoyUse());
    EXPECT_FALSE(p->getSellLock());
    // The waiting time starts again from 0, so a wandering pet cannot take the next toy at once.
    EXPECT_EQ(p->getPetToyPlayTime(), 0);
    // Nothing of the pet's left: another end finds nothing.
    EXPECT_EQ(objects()->getAttractionObj(p, 2), 0);
}

// The map's reset of a pet's attraction icons: every object that pet uses lets it go and drops
// its attraction flag; another pet's object and an object of a pet not on the map keep their pet.
TEST_F(PetToyTest, ResettingAPetsIconsFreesEveryObjectItUsesAndNoOther)
{
    CSNGCatInnerObj* mine = place(kToy, 2, 1, {7, 12});
    CSNGCatInnerObj* alsoMine = place(kBigToy, 2, 2, {15, 15});
    CSNGCatInnerObj* other = place(kBigToy + 1, 2, 2, {3, 3});
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(alsoMine, nullptr);
    ASSERT_NE(other, nullptr);
    CZQPet* p = pet({7, 12});
    ASSERT_NE(p, nullptr);
    // All three objects start with the same flags, so any difference afterwards comes from the pet
    // they hold.
    for (CSNGCatInnerObj* o : {mine, alsoMine, other}) {
        o->setbAttr(true);
        o->setUseAttr(true);
    }
    mine->getObjInfo()->setCropObjId(301);
    // One pet is put on two objects to show that the reset does not stop at the first match.
    alsoMine->getObjInfo()->setCropObjId(301);
    other->getObjInfo()->setCropObjId(999);
    p->setPettoyUse(true);

    objects()->AttrIconReset(301);
    for (CSNGCatInnerObj* o : {mine, alsoMine}) {
        EXPECT_FALSE(o->getbAttr());
        EXPECT_FALSE(o->getUseAttr());
        EXPECT_NE(o->getObjInfo()->getCropObjId(), 301) << "the pet is let go";
    }
    EXPECT_FALSE(p->getPettoyUse());
    EXPECT_TRUE(other->getbAttr());
    EXPECT_EQ(other->getObjInfo()->getCropObjId(), 999);

    // Pet 999 is not on the map: its object only drops the flag.
    objects()->AttrIconReset(999);
    // The flag falls, but the crop id keeps 999, since there is no pet on the map to let go.
    EXPECT_FALSE(other->getbAttr());
    EXPECT_EQ(other->getObjInfo()->getCropObjId(), 999);
}

TEST_F(PetToyTest, AtLoginAPetGoesBackOnItsStageOrLosesABindingToNothing)
{
    CSNGCatInnerObj* zone = place(kZone, 73, 1, {5, 5});
    ASSERT_NE(zone, nullptr);
    CZQPet* p = pet({9, 9});
    ASSERT_NE(p, nullptr);
    PetInfo* info = p->getPetInfo();

    // No object has this id, so the stored binding points to nothing and must be removed along
    // with the sell lock.
    info->setStageObjId(999);
    p->setSellLock(true);
    cafeApi().CSNGCatInnerObjMgr.first_setup_ObjOnPet(p);
    EXPECT_EQ(info->getStageObjId(), 0);
    EXPECT_FALSE(p->getSellLock());
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), -1);

    info->setStageObjId(kZone);
    cafeApi().CSNGCatInnerObjMgr.first_setup_ObjOnPet(p);
    EXPECT_EQ(info->getStageObjId(), kZone);
    // A valid stage binds both sides again: the zone holds the pet and is closed to others, and
    // the pet is locked against sale.
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), 301);
    EXPECT_FALSE(zone->getPossibleAttr());
    EXPECT_TRUE(zone->getUseAttr());
    EXPECT_TRUE(p->getSellLock());
}

TEST_F(PetToyTest, APetIsTakenOffItsPhotoZoneAndPutBackOnItAndNoOtherZoneMoves)
{
    // Both objects are sofas of type 2/29; the calls handle them in the same way as their names
    // say for photo zones.
    CSNGCatInnerObj* zone = place(kSofa, 2, 29, {5, 5});
    CSNGCatInnerObj* other = place(kSofa + 10, 2, 29, {9, 5});
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(other, nullptr);
    CZQPet* p = pet({5, 5});
    ASSERT_NE(p, nullptr);
    PetInfo* info = p->getPetInfo();
    info->setStageObjId(kSofa);
    // This local name hides the fixture's `objects()` for the rest of the test; the calls below go
    // through the linked interface.
    auto& objects = cafeApi().CSNGCatInnerObjMgr;

    // The zone is found through the pet's stage id, so the other sofa stays untouched.
    objects.Return_On_Potozone(p);
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), 301);
    EXPECT_FALSE(zone->getPossibleAttr());
    EXPECT_TRUE(zone->getUseAttr());
    EXPECT_TRUE(p->getSellLock());
    EXPECT_TRUE(other->getPossibleAttr()) << "a zone the pet is not bound to is left alone";
    EXPECT_FALSE(other->getUseAttr());

    const float y = p->getPositionY();
    objects.TakeOut_Potozone(p);
    // Taking the pet off lowers it by 60, which is why its height is read just before.
    EXPECT_FLOAT_EQ(p->getPositionY(), y - 60);
    // Here the crop id becomes 0, while the end of a toy use leaves -1.
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), 0);
    EXPECT_TRUE(zone->getPossibleAttr());
    EXPECT_FALSE(zone->getUseAttr());
    EXPECT_EQ(info->getStageObjId(), 0);
    EXPECT_FALSE(p->getSellLock());
    EXPECT_EQ(stateOf(p), PET_FS_CHANGEMOTION);

    // Unbound now, the pet is neither taken off nor put back again.
    objects.Return_On_Potozone(p);
    // The stage id is 0 now, so putting the pet back finds no zone and the crop id stays as it
    // was.
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), 0);
}

TEST_F(PetToyTest, APetGettingUpFromItsBedStandsFreeAgain)
{
    CZQPet* p = pet({5, 5});
    ASSERT_NE(p, nullptr);
    PetInfo* info = p->getPetInfo();
    // No sofa is placed in this test: the release works on the pet alone and does not need the
    // object to exist.
    info->setStageObjId(kSofa);
    p->setSellLock(true);
    change(p, PET_FS_CHANGEMOTION);
    ASSERT_NE(p->getShadow(), nullptr);
    // The shadow is hidden by hand, so its being visible afterwards shows that the release brought
    // it back.
    p->getShadow()->setVisible(false);
    const float y = p->getPositionY();

    petsApi().CZQPet.fnReleaseFromObject(p);
    EXPECT_FLOAT_EQ(p->getPositionY(), y - 60);
    EXPECT_TRUE(p->getShadow()->isVisible());
    EXPECT_EQ(info->getStageObjId(), 0);
    EXPECT_FALSE(p->getSellLock());
    // Getting up ends in standby, whereas being taken off a zone ends in a change of motion.
    EXPECT_EQ(stateOf(p), PET_FS_STANDBY);
}

TEST_F(PetToyTest, TheUseInProgressOnTheServerIsHandedToThePet)
{
    CSNGCatInnerObj* idle = place(kToy, 2, 1, {5, 5});
    CSNGCatInnerObj* busy = place(kBigToy, 2, 2, {10, 10});
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(busy, nullptr);
    CZQPet* p = pet({9, 9});
    ASSERT_NE(p, nullptr);
    auto& objects = cafeApi().CSNGCatInnerObjMgr;
    // Objects on the map are not enough: without an action state showing a use, the lookup answers
    // null.
    EXPECT_EQ(objects.getAttrStateCheck(p), nullptr) << "no use in progress";

    // An action state of 2 marks the use in progress. The lookup does more than report it, as it
    // also writes the pet's index onto the object.
    busy->getObjInfo()->setActionState(2);
    EXPECT_EQ(objects.getAttrStateCheck(p), busy);
    EXPECT_EQ(busy->getObjInfo()->getCropObjId(), 301);
    EXPECT_EQ(p->getPetInfo()->getIndex(), 301) << "the pet keeps its own index";
    // The idle toy was placed first and still must not be bound to the pet.
    EXPECT_NE(idle->getObjInfo()->getCropObjId(), 301);
}

TEST_F(PetToyTest, TheTileLookupOffersAttractionObjectsOnlyToAPetThatMayUseThem)
{
    CSNGCatInnerObj* toy = place(kBigToy, 2, 2, {10, 10});
    ASSERT_NE(toy, nullptr);
    CZQPet* p = pet({3, 3});
    ASSERT_NE(p, nullptr);
    // The 2 x 3 object at (10, 10) reaches back to (9, 8), its far corner; one tile further, at
    // (8, 8), there is nothing.
    EXPECT_EQ(objects()->isCollisonObj_TilePos({9, 8}, 2, p), toy);
    EXPECT_EQ(objects()->isCollisonObj_TilePos({8, 8}, 2, p), nullptr) << "off the footprint";
    // Without a pet there is nobody to judge the object for, so the same tile finds nothing.
    EXPECT_EQ(objects()->isCollisonObj_TilePos({9, 8}, 2, nullptr), nullptr);
    // At level 0 the pet may not use the toy, so both ends of the footprint, which includes the
    // object's own tile, now come up empty.
    p->getPetInfo()->setLevel(0);
    EXPECT_EQ(objects()->isCollisonObj_TilePos({9, 8}, 2, p), nullptr);
    EXPECT_EQ(objects()->isCollisonObj_TilePos({10, 10}, 2, p), nullptr);
}

} // namespace
