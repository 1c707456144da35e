// The system-object upgrade data: its tables, the upgraded values, the lists of the own and a
// friend's cafe, and the two upgrade commands over real HTTP.
#include "outside/OutsideGround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "data/ObjData.h"
#include "engine/platform/AlertBox.h"
#include "net/AnswerDocument.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGStorageMgr.h"
#include "support/PercentDecoded.h"

namespace {

using outsidetest::kCafe;
using outsidetest::rslt;

// Each name is the command group and the command. The same string keys the scripted answers and
// faults, the count of requests sent and the last parameters received, so one constant ties a
// test's setup to its checks.
constexpr const char* kUpgrade = "system_objs/upgrade_sys_obj";
constexpr const char* kRibbon = "system_objs/upgrade_sys_obj_with_ribbon";
constexpr const char* kLevels = "system_objs/get_sys_objs_info";
constexpr int kMachine = 29;    // the bakery machine: Feed 400, reqlevel 2
constexpr unsigned kMachineId = 7022;
constexpr int kOven = 8;        // reqlevel 1

// The answers a request must survive: nothing of them may stick.
const struct {
    // The label SCOPED_TRACE prints, so that a failure inside the loop names its case.
    const char* what;
    // The Result number the scripted answer carries. The dropped case holds "1", which would count
    // as success if it arrived, so only the lost transfer can make that case fail.
    const char* result;
    // When set, the server closes the connection without answering and the client sees a transport
    // failure instead of a Result.
    bool drop;
} kFailedAnswers[] = {
    {"Result 0", "0", false},
    {"a negative Result", "-2", false},
    {"a dropped transfer", "1", true},
};

// An analytics record as the log service reads it (the upload is percent-encoded).
std::string decoded(const std::string& text) { return testsupport::percentDecoded(text, false); }

// The upgrade data and the storage are shared objects that outlive a single test, so the fixture
// rebuilds them around each one. The helpers place machines and buildings, make their own-list
// entries and read back storage, log records and server levels. Entry pointers they return belong
// to the list and last only until it is read again or destroyed.
class UpgradeDataTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // code below would go on with a half-built ground.
        if (HasFatalFailure())
            return;
        // The tables are read when the shared object is created, so dropping it first makes this
        // test read the files as they stand now.
        ZQUpgradeObjectData::destroyShared();
        CSNGStorageMgr::deleteDelivery();
        up = ZQUpgradeObjectData::getShareUpgradeObjectData();
    }
    void TearDown() override
    {
        // The entries hold references to machines and buildings, so the list goes first, then the
        // map, then the fixture's own references, and the base ground last.
        ZQUpgradeObjectData::destroyShared();
        CSNGStorageMgr::deleteDelivery();
        // Not every test shows a cafe, so there may be no first layer to drop.
        if (firstLayer())
            cafe_layers::drop(firstLayer());
        buildings.clear();
        OutsideTest::TearDown();
    }

    // A machine placed on the shown cafe's first layer.
    CSNGCatInnerObj* machine(int type, unsigned id)
    {
        showCafe();
        CSNGCatInnerObjMgr* mgr = cafe_layers::of(firstLayer(), true);
        // The record starts with one reference of its own. The release after CreateObject gives
        // that one up, whether or not the object was made.
        auto* info = new CSNGObjectInfo();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(1);
        // The column follows from the id so that machines do not overlap: 7022 % 7 is 1 and gives
        // column 5, 7030 % 7 is 2 and gives column 8. Ids that differ by a multiple of 7 would
        // land on the same spot.
        info->setMapPos({static_cast<float>(2 + (id % 7) * 3), 6});
        const bool made = mgr->CreateObject(info);
        info->release();
        // The machine is looked up again by id, and a refused placement gives null, which callers
        // have to check before using it.
        return made ? mgr->getInnerObj_atId(static_cast<int>(id)) : nullptr;
    }
    // An outside production building with its record and row, of a rank among its kind.
    CSNGSlotOutObj* building(int type, int id, int16_t order)
    {
        // The RefPtr adds its own reference to the one from new; the release that follows drops
        // the latter, leaving the RefPtr as sole owner. The record below is handled the same way.
        engine::RefPtr<CSNGSlotOutObj> b(new CSNGSlotOutObj());
        b->release();
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(1);
        b->setVazObjInfo(info.get());
        b->setVazObjData(rows->FindObjData(type, 1, 0));
        // The rank decides the key a tool works gets: 0 gives "69", 1 gives "69_1", and -1 stands
        // for no rank and gives an empty key.
        b->setTimeOrdering(order);
        // Kept here so that the raw pointer handed back stays valid until TearDown.
        buildings.push_back(b);
        return b.get();
    }
    // The own entry of a machine, made as its construction completes.
    tagUPGRADEITEMINFO* ownMachine(int type, unsigned id)
    {
        if (!machine(type, id))
            return nullptr;
        // The call takes only the type, so the new entry is then searched by the machine's id.
        // Null means that no entry was made for this very machine.
        up->fnAddCreateObjInfo(type);
        for (const auto& e : up->getOwnItems())
            if (e->innerObj && e->innerObj->getObjInfo()->getObjsId() == id)
                return e.get();
        return nullptr;
    }
    tagUPGRADEITEMINFO* ownBuilding(CSNGSlotOutObj* b)
    {
        // The entry is matched by the building's address, not its id or rank. If the list refuses
        // the building as a duplicate, the search finds nothing and returns null.
        up->fnAddCreateOutObjInfo(b);
        for (const auto& e : up->getOwnItems())
            if (e->outerObj.get() == b)
                return e.get();
        return nullptr;
    }
    // Some record sent carries all the parts.
    bool logged(std::initializer_list<const char*> parts) const
    {
        // The parts must all stand in the same record, in any order; parts spread over several
        // records do not count.
        for (const std::string& r : logRecords()) {
            const std::string plain = decoded(r);
            if (std::all_of(parts.begin(), parts.end(), [&](const char* p) { return plain.find(p) != std::string::npos; }))
                return true;
        }
        return false;
    }
    // Materials share type 9, subtype 24 and differ by frame: frame 0 is the iron and frame 1 the
    // copper of the price rows.
    ObjData* material(int frame) const { return rows->FindObjData(9, 24, frame); }
    // The count in the player's local storage, which the upgrade answer lowers and the ribbon
    // purchase raises.
    int held(int frame) const { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(material(frame)); }
    void stock(int frame, int count) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(material(frame), count, true); }
    // The levels the server holds for the cafe, read on the blocking road.
    std::string serverLevel(const char* name)
    {
        // A separate request object, so the read leaves the lists and the pending entry of the
        // upgrade data alone.
        CurlApi api;
        EXPECT_TRUE(api.easyCmdCurlByPost("system_objs", "get_sys_objs_info", std::to_string(kCafe), false));
        AnswerDocument doc(api.getResponseXml());
        auto* info = doc.top() ? doc.top()->first_node("SysInfo") : nullptr;
        auto* attr = info ? info->first_attribute(name) : nullptr;
        // A missing SysInfo or attribute gives an empty string, which fails the comparison with a
        // number instead of crashing the test.
        return attr ? attr->value() : std::string();
    }

    // Not owned: it points to the shared object and has to be fetched again after destroyShared.
    ZQUpgradeObjectData* up = nullptr;
    // Owns the buildings made by building(), since they are not placed on the map.
    std::vector<engine::RefPtr<CSNGSlotOutObj>> buildings;
};

// --- tables -------------------------------------------------------------------------------------

TEST_F(UpgradeDataTest, TablesAreReadByIndexSkippingIndexZeroAndRefuseForeignStatKinds)
{
    // The five rows left are levels 1 to 5, which is why levels 0 and 6 are both expected to
    // answer 0 below.
    ASSERT_EQ(up->getUpgradeData().size(), 5u) << "the row of index 0 is skipped";
    ASSERT_EQ(up->getMaterials().size(), 10u);
    EXPECT_EQ(up->fnUpgradeavilityAddValue(kStatEX, 3), 20);
    EXPECT_EQ(up->fnUpgradeavilityAddValue(kStatDurability, 1), 20);
    EXPECT_EQ(up->fnUpgradeAvilityLimitLevel(kStatTime, 2), 3);
    EXPECT_EQ(up->fnUpgradeAvilityLimitLevel(kStatAvataHP, 2), 2);
    // Level 0 has no row: the skipped row must not answer for it.
    EXPECT_EQ(up->fnUpgradeavilityAddValue(kStatDurability, 0), 0);
    EXPECT_EQ(up->fnUpgradeAvilityLimitLevel(kStatTime, 0), 0);
    EXPECT_EQ(up->fnUpgradeavilityAddValue(kStatDurability, 6), 0);
    // The four stats are numbered 0 to 3, so 4 is the first kind past the end and -1 the one
    // before the start. They are tried at valid levels too, so that the kind alone must cause the
    // 0.
    for (int kind : {-1, 4, 1000})
        for (int level : {0, 1, 3}) {
            EXPECT_EQ(up->fnUpgradeavilityAddValue(kind, level), 0) << kind;
            EXPECT_EQ(up->fnUpgradeAvilityLimitLevel(kind, level), 0) << kind;
        }
    // The argument is the sum of the levels already reached, and the row returned is the next
    // step: sum 0 gives Index 1. With ten rows, sums 0 to 9 have a price and 10 has none.
    const tagGOODSNEEDFORUPGRADEOBJ* first = up->fnGetNeedMatInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Index, 1);
    EXPECT_EQ(first->material[0], 2);
    EXPECT_EQ(first->Gold, 100);
    EXPECT_EQ(up->fnGetNeedMatInfo(4)->material[2], 1);
    EXPECT_EQ(up->fnGetNeedMatInfo(10), nullptr);
    EXPECT_EQ(up->fnGetNeedMatInfo(-1), nullptr);
}

TEST_F(UpgradeDataTest, ColumnsAreFoundByNameAndAnUnreadableTableTellsThePlayer)
{
    // The columns stand in another order than their usual one, with EX before index. Read by
    // position, the level would come out as 33; read by name, row 1 has EX 33, limit 4 and
    // Durability 7.
    writeEnciphered("Data/UpgradeData_Object.csv",
                    "EX,index,EX_LimitLV,Durability,Durability_LimitLV,Create_Time,UpgradeLimitLV,AvataHP,AvataHP_LimitLV\n"
                    "33,1,4,7,0,0,0,0,0\n");
    // Written without enciphering, so reading it fails. The other table must still load, and the
    // material list must stay empty.
    writeResource("Data/UpgradeMat_Object.csv", "not a cipher block");
    // Alerts from earlier reads are dropped so that the check below sees exactly the one this
    // reload raises.
    engine::AlertBox::clear();
    // Replacing the files has no effect on tables already read; only a new shared object reads
    // them again.
    ZQUpgradeObjectData::destroyShared();
    up = ZQUpgradeObjectData::getShareUpgradeObjectData();
    EXPECT_EQ(up->fnUpgradeavilityAddValue(kStatEX, 1), 33);
    EXPECT_EQ(up->fnUpgradeavilityAddValue(kStatDurability, 1), 7);
    EXPECT_EQ(up->fnUpgradeAvilityLimitLevel(kStatEX, 1), 4);
    EXPECT_TRUE(up->getMaterials().empty());
    EXPECT_EQ(engine::AlertBox::shown(),
              (std::vector<engine::AlertBox::Alert>{{" --UpgradeData CSV Read Fail--", "CSV Read Fail"}}));
}

// --- values ------------------------------------------------------------------------------------

TEST_F(UpgradeDataTest, LoginLevelsGiveTheMachineItsValuesByPositionAndItsExBonus)
{
    CSNGCatInnerObj* bakery = machine(kMachine, kMachineId);
    ASSERT_NE(bakery, nullptr);
    ASSERT_NE(machine(kOven, 7030), nullptr);
    // The layer keeps the login answer as text and get_sys_objs_info builds the list from it. The
    // oven has only an L attribute, so its three other levels become 0.
    layer->setget_sys_objs_info(rslt("1", "<SysInfo L29=\"1\" T29=\"2\" G29=\"3\" E29=\"3\" L8=\"4\" />"));
    up->get_sys_objs_info();
    ASSERT_EQ(up->getOwnItems().size(), 2u);
    // Ascending required level: the oven (1) before the bakery machine (2), though listed after.
    EXPECT_EQ(up->getOwnItems()[0]->innerObj->getObjData()->getType(), kOven);
    EXPECT_EQ(up->getOwnItems()[1]->innerObj.get(), bakery);
    // The levels stand in the order L, T, G, E: durability, time, avatar HP and EX. Distinct
    // neighbours here would expose a swapped pair among the first three.
    EXPECT_EQ(up->getOwnItems()[1]->level, (std::array<uint8_t, 4>{1, 2, 3, 3}));
    // The result is the entry's position in the sorted list, not its position in the text.
    EXPECT_EQ(up->fnUpgradeItemInfoFindData(up->getOwnItems()[1].get()), 1);

    EXPECT_EQ(up->fnObjUpgradeDurability(kMachine, 0), 20);
    EXPECT_EQ(up->fnObjUpgradeTimeReduction(kMachine, 0), 10);
    EXPECT_EQ(up->fnObjUpgradeAvataHP(kMachine, 0), 2);
    // Level 4 of the oven, at the 80 its row gives, shows that the type picks the entry, as the
    // bakery machine has 20.
    EXPECT_EQ(up->fnObjUpgradeDurability(kOven, 0), 80);
    EXPECT_EQ(up->fnObjUpgradeTimeReduction(kOven, 0), 0) << "level 0 reads no row";
    EXPECT_EQ(up->fnObjUpgradeDurability(30, 0), 0) << "no such machine";
    EXPECT_EQ(up->fnDurabilityValueMax(kMachine), 400 + 20);

    // EX level 3 with an EX of 20: a fifth more; a product worth 7 shows 7 + ceil(1.4).
    EXPECT_FLOAT_EQ(up->fnUpgradeEXAddValue(static_cast<int>(kMachineId)), 0.2f);
    EXPECT_EQ(7 + static_cast<int>(std::ceil(7 * up->fnUpgradeEXAddValue(static_cast<int>(kMachineId)))), 9);
    EXPECT_EQ(up->fnUpgradeEXAddValue(7030), 0.0f) << "EX level 0";
    EXPECT_EQ(up->fnUpgradeEXAddValue(1), 0.0f);

    // The links the interior objects call answer the same.
    EXPECT_EQ(outsideApi().ZQUpgradeObjectData.fnObjUpgradeTimeReduction(kMachine), 10);
    EXPECT_EQ(outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax(kMachine), 420);
    // This call changes the machine as well as reading it: its stored durability starts at 0 and
    // becomes 5.
    EXPECT_EQ(outsideApi().ZQUpgradeObjectData.fnDurabilityValue(bakery, 5), 5);
}

TEST_F(UpgradeDataTest, AnEmptyLoginTextKeepsTheListAndOneWithoutSysInfoEmptiesIt)
{
    ASSERT_NE(machine(kMachine, kMachineId), nullptr);
    layer->setget_sys_objs_info(rslt("1", "<SysInfo L29=\"2\" />"));
    up->get_sys_objs_info();
    ASSERT_EQ(up->getOwnItems().size(), 1u);
    // An empty text counts as no answer, so the entry and its level 2 must survive the call.
    layer->setget_sys_objs_info("");
    up->get_sys_objs_info();
    ASSERT_EQ(up->getOwnItems().size(), 1u);
    EXPECT_EQ(up->getOwnItems()[0]->level[kStatDurability], 2);
    // This text can be parsed but has no SysInfo, so the old list is emptied and nothing replaces
    // it.
    layer->setget_sys_objs_info(rslt("1", "<Other L29=\"2\" />"));
    up->get_sys_objs_info();
    EXPECT_TRUE(up->getOwnItems().empty());
}

TEST_F(UpgradeDataTest, DurabilityStaysWithinZeroAndTheUpgradedMaximum)
{
    tagUPGRADEITEMINFO* entry = ownMachine(kMachine, kMachineId);
    ASSERT_NE(entry, nullptr);
    entry->level[kStatDurability] = 1; // maximum 400 + 20
    CSNGCatInnerObj* m = entry->innerObj.get();
    // Each step starts from the value the one before it stored: 0 - 5 stops at 0, then 100, a
    // change of 0 only reads, 100 - 30 is 70, 70 + 1000 stops at 420, and 420 - 500 stops at 0.
    // The steps cannot be reordered without new expected values.
    const struct {
        int change;
        int expected;
    } steps[] = {{-5, 0}, {100, 100}, {0, 100}, {-30, 70}, {1000, 420}, {0, 420}, {-500, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(up->fnDurabilityValue(m, s.change), s.expected) << s.change;
        EXPECT_EQ(m->getObjInfo()->getDRB(), s.expected) << "stored";
    }
    // Without a machine there is nothing to change, and the answer is 0.
    EXPECT_EQ(up->fnDurabilityValue(nullptr, 5), 0);

    CSNGSlotOutObj* smithy = building(CSNGCatOutObj::kTypeForge, 8001, 0);
    tagUPGRADEITEMINFO* out = ownBuilding(smithy);
    ASSERT_NE(out, nullptr);
    out->level[kStatDurability] = 2; // Feed 100 + 40
    EXPECT_EQ(up->fnDurabilityValueMax_Out(smithy), 140);
    EXPECT_EQ(up->fnDurabilityValue_Out(smithy, 500), 140);
    EXPECT_EQ(up->fnDurabilityValue_Out(smithy, -200), 0);
    EXPECT_EQ(smithy->getVazObjInfo()->getDRB(), 0);
    // Another building with the same id is the same entry.
    CSNGSlotOutObj* copy = building(CSNGCatOutObj::kTypeForge, 8001, 0);
    EXPECT_EQ(up->fnDurabilityValueMax_Out(copy), 140);
    // An id without an entry gives a maximum of 0, not the plain Feed of 100.
    EXPECT_EQ(up->fnDurabilityValueMax_Out(building(CSNGCatOutObj::kTypeForge, 9999, 1)), 0);
}

TEST_F(UpgradeDataTest, OnAFriendsMapDurabilityComesFromTheFriendListAndExFromTheOwn)
{
    CSNGCatInnerObj* bakery = machine(kMachine, kMachineId);
    ASSERT_NE(bakery, nullptr);
    layer->setget_sys_objs_info(rslt("1", "<SysInfo L29=\"1\" E29=\"3\" />"));
    up->get_sys_objs_info();
    // The friend's levels differ from the own ones in both stats, 2 against 1 and 0 against 3, so
    // each value below shows which list it was read from.
    server.setAnswer(kLevels, rslt("1", "<SysInfo L29=\"2\" E29=\"0\" />"));
    // The read is finished when the call returns, so the list can be checked without waiting for
    // an answer.
    up->friend_get_sys_objs_info(2002);
    EXPECT_EQ(lastP(kLevels), "2002");
    ASSERT_EQ(up->getFriendItems().size(), 1u);
    EXPECT_EQ(up->getFriendItems()[0]->level[kStatDurability], 2);

    EXPECT_EQ(up->fnDurabilityValueMax(kMachine), 420) << "own list at home";
    layer->setisFriendMap(true);
    // Feed 400 plus 40 for the friend's level 2; the own level 1 would give 420.
    EXPECT_EQ(up->fnDurabilityValueMax(kMachine), 440);
    EXPECT_EQ(up->fnObjUpgradeDurability(kMachine, 0), 40);
    EXPECT_FLOAT_EQ(up->fnUpgradeEXAddValue(static_cast<int>(kMachineId)), 0.2f);

    up->fnFriendDestroyData();
    EXPECT_TRUE(up->getFriendItems().empty());
    // Still on the friend's map, so the emptied friend list is asked and the own entry does not
    // step in.
    EXPECT_EQ(up->fnDurabilityValueMax(kMachine), 0);
    layer->setisFriendMap(false);

    // A refused friend read leaves the friend list empty.
    server.setAnswer(kLevels, rslt("-1", "<SysInfo L29=\"2\" />"));
    up->friend_get_sys_objs_info(2002);
    EXPECT_TRUE(up->getFriendItems().empty());
}

TEST_F(UpgradeDataTest, ToolWorksAreKeyedByTheirRank)
{
    CSNGSlotOutObj* first = building(CSNGCatOutObj::kTypeToolWorks, 8101, 0);
    CSNGSlotOutObj* second = building(CSNGCatOutObj::kTypeToolWorks, 8102, 1);
    CSNGSlotOutObj* unranked = building(CSNGCatOutObj::kTypeToolWorks, 8103, -1);
    // L69_-1 is bait: a key made from the rank -1 without a check would find it and read 9 for the
    // unranked building, which is expected to read zeros.
    AnswerDocument doc(rslt("1", "<SysInfo L69=\"1\" T69=\"2\" G69=\"3\" E69=\"4\" L69_1=\"5\" T69_1=\"1\" "
                                 "G69_1=\"0\" E69_1=\"2\" L69_-1=\"9\" />"));
    auto* sysInfo = doc.top()->first_node("SysInfo");
    const struct {
        CSNGSlotOutObj* b;
        const char* key;
        std::array<uint8_t, 4> levels;
    } cases[] = {
        {first, "69", {1, 2, 3, 4}},
        {second, "69_1", {5, 1, 0, 2}},
        {unranked, "", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        tagUPGRADEITEMINFO entry;
        entry.outerObj = c.b;
        // Starting from 7 shows that every level is written: one left alone for lack of an
        // attribute would keep its 7 instead of becoming 0.
        entry.level = {7, 7, 7, 7};
        ZQUpgradeObjectData::fnReadLevels(entry, sysInfo);
        EXPECT_EQ(entry.level, c.levels);
        EXPECT_EQ(ZQUpgradeObjectData::objectKey(entry), c.key);
    }
    ASSERT_NE(ownBuilding(first), nullptr);
    ASSERT_NE(ownBuilding(second), nullptr);
    // The id 8104 is new, but rank 1 is taken by 8102, so for tool works the rank and not the id
    // decides what is a duplicate.
    up->fnAddCreateOutObjInfo(building(CSNGCatOutObj::kTypeToolWorks, 8104, 1));
    EXPECT_EQ(up->getOwnItems().size(), 2u) << "a second building of the same rank is not added";
    EXPECT_EQ(up->fnGetObjFindTypeTimeOrder(CSNGCatOutObj::kTypeToolWorks, 1)->outerObj.get(), second);
    EXPECT_EQ(up->fnGetObjFindTypeTimeOrder(CSNGCatOutObj::kTypeToolWorks, 0)->outerObj.get(), first);
    EXPECT_EQ(up->fnGetObjFindTypeTimeOrder(CSNGCatOutObj::kTypeToolWorks, 2), nullptr);
}

TEST_F(UpgradeDataTest, EntriesSortByRequiredLevelMachinesBeforeBuildings)
{
    // Tool works (reqlevel 6) before the smithy (5) as added; the bakery machine (2) after the oven (1).
    ASSERT_NE(ownMachine(kMachine, kMachineId), nullptr);
    // Added in the order machine, tool works, smithy, machine, so the expected order cannot come
    // about by appending alone.
    ownBuilding(building(CSNGCatOutObj::kTypeToolWorks, 8101, 0));
    ownBuilding(building(CSNGCatOutObj::kTypeForge, 8001, 0));
    ASSERT_NE(ownMachine(kOven, 7030), nullptr);
    std::vector<int> order;
    for (const auto& e : up->getOwnItems())
        order.push_back(e->innerObj ? e->innerObj->getObjData()->getType() : e->outerObj->getVazObjInfo()->getObjType());
    // The oven (1) and the bakery machine (2) come first, then the smithy 62 (5) and the tool
    // works 69 (6).
    EXPECT_EQ(order, (std::vector<int>{kOven, kMachine, 62, 69}));
    // The machine completing again is not a second entry.
    up->fnAddCreateObjInfo(kMachine);
    up->fnAddCreateObjInfo(kOven);
    EXPECT_EQ(up->getOwnItems().size(), 4u);
    // Nothing is added for a type the map does not hold.
    up->fnAddCreateObjInfo(30);
    EXPECT_EQ(up->getOwnItems().size(), 4u);
}

// --- payability -----------------------------------------------------------------------------------

TEST_F(UpgradeDataTest, TheNextStepIsPricedByTheLevelSum)
{
    tagUPGRADEITEMINFO* entry = ownMachine(kMachine, kMachineId);
    ASSERT_NE(entry, nullptr);
    // Row 1: 2 iron, 100 gold.
    const struct {
        const char* what;
        int iron;
        uint32_t gold;
        bool payable;
    } cases[] = {
        {"enough", 2, 100, true},
        {"an iron short", 1, 100, false},
        {"a gold short", 2, 99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Storage is emptied for each case because stock adds to what is held; otherwise the
        // second case would have 2 + 1 = 3 iron and be payable.
        CSNGStorageMgr::deleteDelivery();
        stock(0, c.iron);
        record()->setGold(c.gold);
        EXPECT_EQ(up->fnObjUpgradeCheck(entry), c.payable);
        // With one entry in the list, the check over all entries has to agree with the check of
        // that entry.
        EXPECT_EQ(up->fnAllObjUpgradeCheck(), c.payable);
    }
    EXPECT_FALSE(up->fnObjUpgradeCheck(nullptr));
    entry->level = {5, 5, 0, 0}; // step 11 has no row
    EXPECT_FALSE(up->fnObjUpgradeCheck(entry));
}

TEST_F(UpgradeDataTest, UpgradeOpensWithTheLabsRequiredLevel)
{
    record()->setLevel(9); // the upgrade lab 42/16 asks for 9
    EXPECT_TRUE(up->fnUpgradeObjLevelCheck());
    record()->setLevel(8);
    EXPECT_FALSE(up->fnUpgradeObjLevelCheck());
}

// --- the upgrade command -----------------------------------------------------------------------------

TEST_F(UpgradeDataTest, AnUpgradeRaisesTheStatTakesTheMaterialsAndRepricesTheNextStep)
{
    tagUPGRADEITEMINFO* entry = ownMachine(kMachine, kMachineId);
    ASSERT_NE(entry, nullptr);
    stock(0, 5);
    record()->setGold(1000);
    std::vector<int> shown;
    // The lambda stands in for the result window and notes the stat of each call, so a call too
    // many would show up in the list.
    outsideApi().CSNGUpgradeResultWnd.fnUpgradeResultShow.link(
        [&](bool show, const tagUPGRADEITEMINFO* e, int stat) {
            EXPECT_TRUE(show);
            EXPECT_EQ(e, entry);
            shown.push_back(stat);
        });
    ASSERT_EQ(up->fnGetNeedMatInfo(0)->Index, 1);
    // Only sends the request. The level, the storage and the window change when the answer is
    // handled, and until then the entry is pending.
    up->upgrade_sys_obj(entry, kStatDurability, up->fnGetNeedMatInfo(0));
    EXPECT_EQ(up->getPendingItem(), entry);
    ASSERT_TRUE(answered(kUpgrade, 1));
    // The parameters are the cafe, the object key and the server's number for the stat, which runs
    // against the level order: durability 4, time 3, avatar HP 2, EX 1.
    EXPECT_EQ(lastP(kUpgrade), "1001,29,4");
    EXPECT_EQ(up->getPendingItem(), nullptr);
    EXPECT_EQ(entry->level, (std::array<uint8_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(held(0), 3) << "row 1 took 2 iron";
    EXPECT_EQ(shown, std::vector<int>{kStatDurability});
    EXPECT_TRUE(logged({"\"I_LogId\":10,\"I_LogDetailId\":9,", "OD:7022; OT:29; TL:1; K:0; KL:1; Name:"}))
        << "system_objs / upgrade_sys_obj with the upgrade";
    // Whichever stat rises next, the price is row 2.
    EXPECT_EQ(up->fnGetNeedMatInfo(1)->Index, 2);
    EXPECT_FALSE(up->fnObjUpgradeCheck(entry)) << "row 2 asks a copper";
    stock(1, 1);
    EXPECT_TRUE(up->fnObjUpgradeCheck(entry));

    // The server keeps the raised level: the next read shows it.
    EXPECT_EQ(serverLevel("L29"), "2");
    up->upgrade_sys_obj(entry, kStatEX, up->fnGetNeedMatInfo(1));
    ASSERT_TRUE(answered(kUpgrade, 2));
    EXPECT_EQ(lastP(kUpgrade), "1001,29,1");
    EXPECT_EQ(entry->level, (std::array<uint8_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(serverLevel("E29"), "4");
    // Row 2 took the 3 iron left from 5 - 2 and the one copper.
    EXPECT_EQ(held(0), 0);
    EXPECT_EQ(held(1), 0);
}

TEST_F(UpgradeDataTest, TheTimeStatFromLevelTwoWaitsForTheLevelSum)
{
    tagUPGRADEITEMINFO* entry = ownMachine(kMachine, kMachineId);
    ASSERT_NE(entry, nullptr);
    // Row 2's UpgradeLimitLV is 3: the time stat leaves level 2 once the four levels sum to 3.
    const struct {
        // The time level counts towards the sum itself: {0, 2, 1, 0} sums to 3 and goes, while {0,
        // 2, 0, 0} stays at 2 and does not.
        std::array<uint8_t, 4> levels;
        bool sent;
    } cases[] = {
        {{0, 2, 0, 0}, false},
        {{0, 2, 1, 0}, true},
        {{1, 2, 0, 0}, true},
        {{0, 1, 0, 0}, true},  // level 1's limit is 0
        {{0, 3, 0, 0}, false}, // row 3 asks 5
        {{1, 3, 1, 0}, true},
    };
    std::size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.levels.begin(), c.levels.end())));
        entry->level = c.levels;
        // The same price row serves every case, since here only the levels decide whether the
        // request goes.
        up->upgrade_sys_obj(entry, kStatTime, up->getMaterials().front().get());
        if (c.sent) {
            // The counter is the total of requests so far, and a refused case leaves it unchanged,
            // so the same number is checked in the other branch.
            ASSERT_TRUE(answered(kUpgrade, ++asked));
            EXPECT_EQ(lastP(kUpgrade), "1001,29,3");
            EXPECT_EQ(entry->level[kStatTime], c.levels[kStatTime] + 1);
        } else {
            settle();
            EXPECT_EQ(sent(kUpgrade), asked);
            EXPECT_EQ(up->getPendingItem(), nullptr);
        }
    }
}

TEST_F(UpgradeDataTest, UpgradesThatCannotGoSendNothing)
{
    tagUPGRADEITEMINFO* entry = ownMachine(kMachine, kMachineId);
    ASSERT_NE(entry, nullptr);
    // An unranked building does get an entry, but its key is empty, so there is nothing to name it
    // by in a request.
    tagUPGRADEITEMINFO* unranked = ownBuilding(building(CSNGCatOutObj::kTypeToolWorks, 8103, -1));
    ASSERT_NE(unranked, nullptr);
    // An entry with neither a machine nor a building.
    tagUPGRADEITEMINFO empty;
    const tagGOODSNEEDFORUPGRADEOBJ* price = up->getMaterials().front().get();
    // Each call breaks one condition and keeps the rest valid: the stat above and below its range,
    // no price, no entry, no key, and no object.
    up->upgrade_sys_obj(entry, static_cast<eUPGRADE_STAT_KIND>(4), price);
    up->upgrade_sys_obj(entry, static_cast<eUPGRADE_STAT_KIND>(-1), price);
    up->upgrade_sys_obj(entry, kStatDurability, nullptr);
    up->upgrade_sys_obj(nullptr, kStatDurability, price);
    up->upgrade_sys_obj(unranked, kStatDurability, price);
    up->upgrade_sys_obj(&empty, kStatDurability, price);
    // Gives a request sent by mistake the time to reach the server before the count is taken.
    settle();
    EXPECT_EQ(sent(kUpgrade), 0u);
    EXPECT_EQ(up->getPendingItem(), nullptr);
    EXPECT_EQ(entry->level, (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(UpgradeDataTest, TheSecondToolWorksIsUpgradedUnderItsRankedKey)
{
    tagUPGRADEITEMINFO* second = ownBuilding(building(CSNGCatOutObj::kTypeToolWorks, 8102, 1));
    ASSERT_NE(second, nullptr);
    // The first tool works is not in the list, so the key "69_1" must come from the building's own
    // rank and not from its place in the list.
    up->upgrade_sys_obj(second, kStatAvataHP, up->getMaterials().front().get());
    ASSERT_TRUE(answered(kUpgrade, 1));
    EXPECT_EQ(lastP(kUpgrade), "1001,69_1,2");
    EXPECT_EQ(second->level[kStatAvataHP], 1);
    EXPECT_EQ(serverLevel("G69_1"), "1");
}

TEST_F(UpgradeDataTest, AFailedUpgradeChangesNothingAndTheNextOneWorks)
{
    tagUPGRADEITEMINFO* entry = ownMachine(kMachine, kMachineId);
    ASSERT_NE(entry, nullptr);
    stock(0, 4);
    int results = 0;
    // Counts the calls of the result window, which must open for the one success and for none of
    // the failures.
    outsideApi().CSNGUpgradeResultWnd.fnUpgradeResultShow.link([&](bool, const tagUPGRADEITEMINFO*, int) { ++results; });
    std::size_t asked = 0;
    for (const auto& c : kFailedAnswers) {
        SCOPED_TRACE(c.what);
        server.setAnswer(kUpgrade, rslt(c.result));
        if (c.drop)
            server.setFault(kUpgrade, testserver::Fault::closedWithoutAnswer());
        up->upgrade_sys_obj(entry, kStatDurability, up->fnGetNeedMatInfo(0));
        ASSERT_TRUE(answered(kUpgrade, ++asked));
        // The fault is lifted after each case, while the scripted answer stays until clearAnswers
        // hands the command back to the server's own handling.
        server.clearFaults();
        EXPECT_EQ(entry->level, (std::array<uint8_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(held(0), 4);
        EXPECT_EQ(up->getPendingItem(), nullptr);
        EXPECT_EQ(results, 0);
        // A failure may bring up a message box a little later. It is answered here so that it does
        // not stand open during the next case.
        frames(2);
        if (box()->isVisible())
            answerBox(true);
    }
    server.clearAnswers();
    up->upgrade_sys_obj(entry, kStatDurability, up->fnGetNeedMatInfo(0));
    ASSERT_TRUE(answered(kUpgrade, ++asked));
    EXPECT_EQ(entry->level[kStatDurability], 1);
    EXPECT_EQ(held(0), 2);
    EXPECT_EQ(results, 1);
}

TEST_F(UpgradeDataTest, ThePendingEntryNeverOutlivesItsList)
{
    CSNGCatInnerObj* bakery = machine(kMachine, kMachineId);
    ASSERT_NE(bakery, nullptr);
    layer->setget_sys_objs_info(rslt("1", "<SysInfo L29=\"1\" />"));
    up->get_sys_objs_info();
    ASSERT_EQ(up->getOwnItems().size(), 1u);
    // The machine is at level 1 in total, so the price is the one for sum 1, row 2.
    up->upgrade_sys_obj(up->getOwnItems()[0].get(), kStatDurability, up->fnGetNeedMatInfo(1));
    ASSERT_NE(up->getPendingItem(), nullptr);
    // The list is read again while the answer is on its way.
    up->get_sys_objs_info();
    // Reading the list replaces its entries, so a pending pointer kept from before would point to
    // a destroyed one. It has to be cleared together with the list.
    EXPECT_EQ(up->getPendingItem(), nullptr);
    ASSERT_TRUE(answered(kUpgrade, 1));
    // The late answer reports success but finds no pending entry, so the new entry keeps the 1
    // from the login text instead of rising to 2.
    EXPECT_EQ(up->getOwnItems()[0]->level[kStatDurability], 1) << "the new entry is not the one sent";

    // The entry keeps its machine alive after the map let it go.
    cafe_layers::drop(firstLayer());
    EXPECT_EQ(up->getOwnItems()[0]->innerObj->getObjInfo()->getObjsId(), kMachineId);
}

// --- materials with ribbons --------------------------------------------------------------------------

TEST_F(UpgradeDataTest, RibbonsBuyMaterialsIntoStorage)
{
    record()->setCash(10);
    int refreshed = 0;
    // The upgrade window is made to look open, so that the purchase refreshes its material display
    // once.
    outsideApi().VAZUpgradeNewWnd.isVisible.link([] { return true; });
    outsideApi().VAZUpgradeNewWnd.fnNeedMatSettingUI.link([&] { ++refreshed; });
    up->upgrade_sys_obj_with_ribbon(0, 3); // 3 x 2 ribbons
    // Frame 0 is a real material, so the idle value is -1 and not 0.
    EXPECT_EQ(up->getPendingRibbonFrame(), 0);
    EXPECT_EQ(up->getPendingRibbonCount(), 3);
    ASSERT_TRUE(answered(kRibbon, 1));
    EXPECT_EQ(lastP(kRibbon), "1001,0,3");
    EXPECT_EQ(held(0), 3);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(up->getPendingRibbonFrame(), -1);
    EXPECT_EQ(up->getPendingRibbonCount(), 0);
    EXPECT_TRUE(logged({"\"I_LogId\":10,\"I_LogDetailId\":10,"})) << "system_objs / upgrade_sys_obj_with_ribbon";

    // Too few ribbons, no count, no such material: nothing goes.
    up->upgrade_sys_obj_with_ribbon(3, 2); // 2 x 6 > 10
    // Zero and negative counts would cost nothing or less, so a check of the price against the
    // ribbons alone would let them through.
    up->upgrade_sys_obj_with_ribbon(0, 0);
    up->upgrade_sys_obj_with_ribbon(0, -4);
    up->upgrade_sys_obj_with_ribbon(7, 1);
    settle();
    EXPECT_EQ(sent(kRibbon), 1u);
    EXPECT_EQ(up->getPendingRibbonFrame(), -1);
}

TEST_F(UpgradeDataTest, AFailedPurchaseReadsStorageAgainAndTheNextOneWorks)
{
    // Enough ribbons for every attempt, so that each request goes out and the failure comes from
    // the answer.
    record()->setCash(100);
    const std::string storageRead = "order/get_product_storage";
    std::size_t asked = 0;
    for (const auto& c : kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // Counted anew for each case, because other steps may have read the storage before and
        // only one more read is waited for.
        const std::size_t reads = sent(storageRead);
        server.setAnswer(kRibbon, rslt(c.result));
        if (c.drop)
            server.setFault(kRibbon, testserver::Fault::closedWithoutAnswer());
        up->upgrade_sys_obj_with_ribbon(1, 2);
        ASSERT_TRUE(answered(kRibbon, ++asked));
        server.clearFaults();
        // After a failure the client asks the server for the storage again. With a dropped
        // transfer it cannot tell from the answer whether the purchase was booked.
        ASSERT_TRUE(answered(storageRead, reads + 1));
        EXPECT_EQ(held(1), 0);
        EXPECT_EQ(up->getPendingRibbonFrame(), -1);
        EXPECT_EQ(up->getPendingRibbonCount(), 0);
        frames(2);
        if (box()->isVisible())
            answerBox(true);
    }
    server.clearAnswers();
    up->upgrade_sys_obj_with_ribbon(1, 2);
    ASSERT_TRUE(answered(kRibbon, ++asked));
    // Exactly the 2 of this purchase: none of the three failed ones left anything behind.
    EXPECT_EQ(held(1), 2);
}

} // namespace
