// The storage as the local game server keeps it per cafe: seeded from order/get_storage_for_login,
// read back by the two storage reads, spent by machine orders, raised by the storage upgrades
// (three materials and gold, free for a young cafe's first step) and their ribbon purchases; the
// landmark grades of the flower bed and the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using servertest::element;
using servertest::resultOf;
using testserver::CafeItem;
using testserver::XmlRecord;

namespace {

constexpr std::int64_t kClock = 1700000000;
constexpr const char* kLogin = "order/get_storage_for_login";
constexpr const char* kMaterials = "order/get_material_storage";
constexpr const char* kProducts = "order/get_product_storage";
constexpr const char* kUpgrade = "system_objs/upgrade_system_obj";
constexpr const char* kUpgradeRibbon = "system_objs/upgrade_system_obj_with_ribbon";

// Fridge materials 9/32/0-2 (4, 5 and 6 ribbons), snack booth materials 9/33/0-2, flour (index 1)
// and sugar (index 2) for a cake (9/4/0) of 3 flour and 1 sugar, made by the oven 501.
const std::string kTable =
    "type,index,subtype,spriteframe,inven,NeedRibon,IngIndex1,Amount1,IngIndex2,Amount2,BuildTime,BasicQueue,MaxQueue\n"
    "9,1,1,0,2,2,0,0,0,0,0,0,0\n"
    "9,2,1,1,2,3,0,0,0,0,0,0,0\n"
    "9,3,4,0,3,0,1,3,2,1,60,0,0\n"
    "9,10,32,0,2,4,0,0,0,0,0,0,0\n"
    "9,11,32,1,2,5,0,0,0,0,0,0,0\n"
    "9,12,32,2,2,6,0,0,0,0,0,0,0\n"
    "9,13,33,0,2,4,0,0,0,0,0,0,0\n"
    "9,14,33,1,2,5,0,0,0,0,0,0,0\n"
    "9,15,33,2,2,6,0,0,0,0,0,0,0\n"
    "9,20,34,0,2,9,0,0,0,0,0,0,0\n"
    "8,1,1,0,0,0,0,0,0,0,0,2,3\n";

// Level 2 takes 3, 2 and 1 materials and 1500 gold; level 3 takes 5, 4, 2 and 4000.
const std::string kCapacity = "Level,R_Capacity,S_Capacity,IngredientNo_1,IngredientNo_2,IngredientNo_3,Gold\n"
                              "1,50,40,0,0,0,0\n"
                              "2,75,60,3,2,1,1500\n"
                              "3,100,80,5,4,2,4000\n";

const std::string kObjects = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <ObjectMgr>
    <OBI OID="501" X="4" Y="12" T="8" S="1" F="0" M="0" COID="-1" DRB="0" SL="2" />
  </ObjectMgr>
</RSLT>
)";

const std::string kMap = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <BaseMapInfo Index="0" CafeId="{{cafe_id}}" BExpand="2" TExpand="0" />
</RSLT>
)";

struct Seed {
    int level = 11;                 // the player's level (CL)
    int fridgeLevel = 1;            // CIG
    std::int64_t gold = 2000;
    std::int64_t ribbons = 30;
    std::string materials;          // extra MT rows of cafe 1001
};

std::string player(const Seed& s)
{
    return R"(<RSLT Result="1" timestamp="{{timestamp}}"><UD CID="{{cafe_id}}" CL=")" + std::to_string(s.level) +
           R"(" G=")" + std::to_string(s.gold) + R"(" C=")" + std::to_string(s.ribbons) + R"(" CIG=")" +
           std::to_string(s.fridgeLevel) + R"(" CSG="1" /></RSLT>)";
}

std::string mt(int subtype, int frame, int count, int cafe = 1001)
{
    return "<MT CID=\"" + std::to_string(cafe) + "\" T=\"9\" S=\"" + std::to_string(subtype) + "\" F=\"" +
           std::to_string(frame) + "\" C=\"" + std::to_string(count) + "\" />";
}

std::string storage(const std::string& materials)
{
    return R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <TruckStorageInfo><TS CID="1001" T="9" S="4" F="0" C="2" /></TruckStorageInfo>
  <MaterialStorageInfo>)" +
           mt(1, 0, 12) + mt(1, 1, 5) + mt(1, 0, 40, 2002) + materials + R"(</MaterialStorageInfo>
  <ProductStorageInfo><PT CID="1001" T="9" S="4" F="2" C="3" /></ProductStorageInfo>
</RSLT>
)";
}

// All three fridge materials of level 2, exactly.
const std::string kLevelTwoMaterials = mt(32, 0, 3) + mt(32, 1, 2) + mt(32, 2, 1);

class CafeStorageTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { start(Seed{}); }
    void start(const Seed& s)
    {
        if (server)
            TearDown();
        startServer({{"answers/order/get_storage_for_login.xml", storage(s.materials)},
                     {"answers/cafe/get_cafe.xml", player(s)},
                     {"answers/cafe/get_cafe_map.xml", kMap},
                     {"answers/incafe_objs/get_incafe_objs_with_compress.xml", kObjects},
                     {"ObjectData.csv", kTable},
                     {"Capacity.csv", kCapacity}},
                    kClock);
        if (server)
            server->setDataTable("Capacity.csv", m_root / "Capacity.csv");
    }
    // Units of an item in a storage read's rows (T, S, F, C); 0 when it is not listed.
    static int listed(const std::string& answer, const char* row, int subtype, int frame)
    {
        int units = 0;
        for (const XmlRecord& r : testserver::readElements(answer, row))
            if (r.number("T") == 9 && r.number("S") == subtype && r.number("F") == frame)
                units += static_cast<int>(r.number("C"));
        return units;
    }
    int fridge(int subtype, int frame) { return listed(body(kMaterials, "1001"), "MT", subtype, frame); }
    XmlRecord user() { return element(body("cafe/get_cafe", "1001"), "UD"); }
};

TEST_F(CafeStorageTest, TheReadsListTheCafesOwnSeedRowsAndTheLoginReadIsTheFileUntilAChange)
{
    const std::string materials = body(kMaterials, "1001");
    EXPECT_EQ(resultOf(materials), "1");
    EXPECT_EQ(testserver::readElements(materials, "MT").size(), 2u) << "another cafe's row is not this cafe's";
    EXPECT_EQ(listed(materials, "MT", 1, 0), 12);
    EXPECT_EQ(listed(materials, "MT", 1, 1), 5);
    const std::string products = body(kProducts, "1001");
    EXPECT_EQ(listed(products, "PT", 4, 2), 3);
    EXPECT_TRUE(testserver::readElements(products, "MT").empty());
    EXPECT_EQ(body(kLogin, "1001"), servertest::filled(storage(""), kClock));

    // A cake takes 3 flour and 1 sugar out of the storage; the login read follows.
    ASSERT_EQ(resultOf(body("system_objs/create_sys_objs_order", "1001,501,9,4,0,0,0")), "1");
    EXPECT_EQ(fridge(1, 0), 9);
    EXPECT_EQ(fridge(1, 1), 4);
    const std::string login = body(kLogin, "1001");
    EXPECT_EQ(listed(login, "MT", 1, 0), 9);
    EXPECT_EQ(listed(login, "PT", 4, 2), 3);
    EXPECT_EQ(testserver::readElements(login, "TS").size(), 1u) << "the truck goods stay";
}

// The storage upgrade from fridge level 1 to 2, by the player's level, the materials held and
// the gold; the answer and what it leaves.
TEST_F(CafeStorageTest, TheFridgeUpgradeTakesAllThreeMaterialsAndTheGoldUnlessItIsAYoungCafesFirstStep)
{
    const struct {
        const char* name;
        Seed seed;
        const char* result;
        std::int64_t level;    // CIG after
        std::int64_t gold;     // G after
        int left[3];           // units of 9/32/0-2 after
    } cases[] = {
        {"a level 10 cafe's first step is free", {10, 1, 2000, 30, ""}, "1", 2, 2000, {0, 0, 0}},
        {"at level 10 the materials held stay", {10, 1, 2000, 30, kLevelTwoMaterials}, "1", 2, 2000, {3, 2, 1}},
        {"at level 11 all three and the gold are paid", {11, 1, 2000, 30, kLevelTwoMaterials}, "1", 2, 500, {0, 0, 0}},
        {"the third material missing", {11, 1, 2000, 30, mt(32, 0, 3) + mt(32, 1, 2)}, "-3", 1, 2000, {3, 2, 0}},
        {"the third held too few", {11, 1, 2000, 30, mt(32, 0, 9) + mt(32, 1, 9) + mt(32, 2, 0)}, "-3", 1, 2000, {9, 9, 0}},
        {"gold short by one", {11, 1, 1499, 30, kLevelTwoMaterials}, "-2", 1, 1499, {3, 2, 1}},
        {"no row for the level after the last", {10, 3, 2000, 30, kLevelTwoMaterials}, "-1", 3, 2000, {3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.seed);
        EXPECT_EQ(resultOf(body(kUpgrade, "1001,0")), c.result);
        const XmlRecord after = user();
        EXPECT_EQ(after.number("CIG"), c.level);
        EXPECT_EQ(after.number("CSG"), 1) << "the snack booth keeps its level";
        EXPECT_EQ(after.number("G"), c.gold);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(held().stored(CafeItem{9, 32, k}), c.left[k]) << "material " << k;
    }
}

TEST_F(CafeStorageTest, TheSnackBoothUpgradesOnItsOwnMaterialsAndOtherStoragesAreRefused)
{
    start(Seed{11, 1, 5000, 30, kLevelTwoMaterials + mt(33, 0, 3) + mt(33, 1, 2) + mt(33, 2, 1)});
    ASSERT_EQ(resultOf(body(kUpgrade, "1001,1")), "1");
    EXPECT_EQ(user().number("CSG"), 2);
    EXPECT_EQ(user().number("CIG"), 1);
    EXPECT_EQ(held().stored(CafeItem{9, 33, 0}), 0);
    EXPECT_EQ(held().stored(CafeItem{9, 32, 0}), 3) << "the fridge's materials stay";
    for (const char* p : {"1001,2", "1001,-1"})
        EXPECT_EQ(resultOf(body(kUpgrade, p)), "-1") << p;
    EXPECT_EQ(user().number("G"), 3500);
}

TEST_F(CafeStorageTest, ARibbonPurchaseBuysTheMissingUnitsOfOneMaterial)
{
    start(Seed{11, 1, 2000, 30, mt(32, 0, 1)});
    // 2 of 9/32/0 missing at 4 ribbons: 8 ribbons, and the answer gives the new count.
    const std::string answer = body(kUpgradeRibbon, "1001,0,9,32,0");
    ASSERT_EQ(resultOf(answer), "1");
    const XmlRecord bought = element(answer, "ProductStorage");
    EXPECT_EQ(bought.number("ST"), 32);
    EXPECT_EQ(bought.number("CNT"), 3);
    EXPECT_EQ(user().number("C"), 22);
    EXPECT_EQ(fridge(32, 0), 3);

    const struct {
        const char* p;
        const char* result;
    } refused[] = {
        {"1001,0,9,32,0", "-1"}, // nothing missing any more
        {"1001,0,9,33,0", "-1"}, // the snack booth's material for the fridge
        {"1001,0,9,32,3", "-1"}, // no fourth material
        {"1001,2,9,32,1", "-1"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(resultOf(body(kUpgradeRibbon, c.p)), c.result) << c.p;
    // 9/32/2: 1 missing at 6 ribbons; 9/32/1: 2 at 5 = 10; with 22 - 6 = 16 left both go.
    ASSERT_EQ(resultOf(body(kUpgradeRibbon, "1001,0,9,32,2")), "1");
    ASSERT_EQ(resultOf(body(kUpgradeRibbon, "1001,0,9,32,1")), "1");
    EXPECT_EQ(user().number("C"), 6);
    // Now the upgrade itself goes through on what was bought.
    ASSERT_EQ(resultOf(body(kUpgrade, "1001,0")), "1");
    EXPECT_EQ(user().number("CIG"), 2);
}

TEST_F(CafeStorageTest, TooFewRibbonsBuyNothing)
{
    start(Seed{11, 1, 2000, 7, ""});
    // 3 of 9/32/0 at 4 ribbons: 12, with 7 held.
    EXPECT_EQ(resultOf(body(kUpgradeRibbon, "1001,0,9,32,0")), "-4");
    EXPECT_EQ(user().number("C"), 7);
    EXPECT_EQ(held().stored(CafeItem{9, 32, 0}), 0);
}

TEST_F(CafeStorageTest, TheLandmarkGradesRiseFromTheMapAndABedMaterialCostsItsRibbons)
{
    const XmlRecord beds = element(body("cafe/expand_landmark_beds", "1001"), "LandMark");
    EXPECT_EQ(beds.number("BExpand"), 3) << "the map's flower bed is at grade 2";
    EXPECT_EQ(element(body("cafe/expand_landmark_beds", "1001"), "LandMark").number("BExpand"), 4);
    EXPECT_EQ(element(body("cafe/expand_landmark_tree", "1001"), "LandMark").number("TExpand"), 1);
    EXPECT_EQ(element(body("cafe/expand_landmark_tree", "2002"), "LandMark").number("TExpand"), 1)
        << "another cafe has its own grades";

    const std::string bought = body("cafe/expand_landmark_beds_with_ribbon", "1001,9,34,0");
    ASSERT_EQ(resultOf(bought), "1");
    EXPECT_EQ(element(bought, "ProductStorage").number("CNT"), 1);
    EXPECT_EQ(user().number("C"), 21);
    EXPECT_EQ(resultOf(body("cafe/expand_landmark_beds_with_ribbon", "1001,9,99,0")), "-1") << "no such item";
}

} // namespace
