// The object table: groups and their key order, every lookup by item identity, the shop, pet-toy,
// factory and ingredient queries, the column-to-field mapping, and rows or files that must not
// corrupt the table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/CZQObjectData.h"
#include "player/PlayerApi.h"
#include "quests/QuestsApi.h"
#include "support/EngineFixture.h"
#include "TableFixture.h"

namespace {

// One name for both the sample table and the rows a test writes itself. The fixture's table has
// been read in SetUp, so a file written later does not change it.
constexpr const char* kObjectFile = "Data/ObjectData.csv";
using tabletest::crlf;

// Names in list order, so that a failed comparison prints something readable instead of pointers.
std::vector<std::string> logNames(const engine::RefArray<ObjData>& list)
{
    std::vector<std::string> names;
    for (ObjData* r : list)
        names.push_back(r->getLogName());
    return names;
}

// A null group gives an empty list, the same as a group without records. Where the difference
// matters, compare the pointer itself.
std::vector<std::string> logNames(const CZQObjectData::Group* group)
{
    std::vector<std::string> names;
    if (group) {
        for (const auto& entry : *group)
            names.push_back(entry.second->getLogName());
    }
    return names;
}

// Reads the sample object table anew for each test. Tests that need special rows build a second
// table through readFixture and leave this one alone.
class ObjectData : public tabletest::TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        ASSERT_TRUE(table.Create(kObjectFile));
    }

    // A table of its own from a header and rows, read from the private folder.
    void readFixture(CZQObjectData& fixture, const std::string& rows)
    {
        // The rows are written with plain line feeds in the tests and turned into CRLF here. A
        // failed ASSERT in this helper leaves the helper alone; the calling test runs on.
        writeTable(kObjectFile, crlf(rows));
        ASSERT_TRUE(fixture.Create(kObjectFile));
    }

    CZQObjectData table;
};

TEST_F(ObjectData, GroupsKeepFileOrderAndATypelessRowStillOpensOne)
{
    EXPECT_EQ(table.getGroupNames(),
              std::vector<std::string>({"Table", "Chair", "PetToy", "Counter", "Fridge", "Oven", "Machine", "Reserved",
                                        "Goods", "MagicGacha", "Wall", "Floor", "Door", "System", "Outside",
                                        "Decor", "OutsideObj", "Landmark", "Redesign", "GoldPack", "CashPack",
                                        "TimeCoupon"}));
    // Positions run from 0 to 21, which is why 22 is already past the end below.
    EXPECT_EQ(table.getGroupCount(), 22);
    EXPECT_EQ(table.getObjData(7, 0), nullptr); // "Reserved" holds no record
    // The group number stored in a record counts from 1, while getObjData counts groups from 0:
    // the gacha goods are the group at position 9 and report 10.
    EXPECT_EQ(table.FindObjData(71, 1)->getGroupNumber(), 10);
    // The first argument is the group's position, not the item type. Chairs are type 11 but sit in
    // group 1.
    EXPECT_EQ(table.getObjData(1, 1)->getLogName(), "chair_wood");
    EXPECT_EQ(table.getObjData(1, 9), nullptr);
    EXPECT_EQ(table.getObjData(10, 1)->getLogName(), "wall_brick");
    EXPECT_EQ(table.getObjData(13, 2)->getLogName(), "bus_stop");
    EXPECT_EQ(table.getObjData(15, 201)->getLogName(), "magic_lamp"); // the magic table's object index
    EXPECT_EQ(table.getObjData(16, 8)->getLogName(), "smithy");
    EXPECT_EQ(table.getObjData(17, 6)->getLogName(), "landmark_bear");
    EXPECT_EQ(table.getObjData(18, 1)->getLogName(), "corner_sofa");
    EXPECT_EQ(table.getObjData(19, 2)->getLogName(), "goldpack_2"); // the premium shop's packs, by subtype
    EXPECT_EQ(table.getObjData(21, 3)->getLogName(), "timecoupon_3");
    EXPECT_EQ(table.getObjData(22, 1), nullptr); // past the last group
    EXPECT_EQ(table.getObjData(-1, 1), nullptr);
    // The static pointer leads to the table this test has read, so code that is not handed a table
    // can still reach it.
    EXPECT_EQ(CZQObjectData::_sm_SharedGameObjData, &table);
}

TEST_F(ObjectData, TheWallListsIndicesAndThePlacedPiecesFindTheirRows)
{
    // The wall list names a wall by its row's index among the rows of type 12.
    const struct {
        // Two arguments to FindObjData mean type and index, three mean type, subtype and frame.
        // The panel walls show why both are needed: indices 3 and 4 share subtype 3 and differ in
        // the frame.
        int type, index, subtype, frame;
        const char* logName;
        int workX, workY;
    } rows[] = {{12, 1, 1, 0, "wall_brick", 1, 2},  {12, 2, 2, 0, "wall_stripe", 1, 2}, {13, 1, 1, 0, "floor_wood", 2, 2},
                {13, 2, 2, 0, "floor_check", 2, 2}, {13, 3, 3, 0, "floor_stone", 2, 2}, {14, 1, 1, 0, "door_wood", 1, 2},
                // The redesign looks: one wall and one floor in two frames each.
                {12, 3, 3, 0, "wall_panel", 1, 2},  {12, 4, 3, 1, "wall_panel_dark", 1, 2},
                {13, 5, 4, 0, "floor_tile", 2, 2},  {13, 6, 4, 1, "floor_tile_dark", 2, 2}};
    for (const auto& r : rows) {
        ObjData* byIndex = table.FindObjData(r.type, r.index);
        ASSERT_NE(byIndex, nullptr) << r.logName;
        // Pointer equality: both roads must end at the same record, not at two rows that look
        // alike.
        EXPECT_EQ(byIndex, table.FindObjData(r.type, r.subtype, r.frame)) << r.logName;
        EXPECT_EQ(byIndex->getLogName(), r.logName);
        EXPECT_EQ(byIndex->getWorkspaceX(), r.workX) << r.logName;
        EXPECT_EQ(byIndex->getWorkspaceY(), r.workY) << r.logName;
    }
    // Index 5 exists for the floors of type 13 but not for the walls, so the search must not run
    // on into another type.
    EXPECT_EQ(table.FindObjData(12, 5), nullptr);
}

TEST_F(ObjectData, ItemIdentitiesResolveToTheFirstMatchingRecord)
{
    // Type, subtype and frame must all match. A frame of -1 is no wildcard here, and type 10 with
    // frame 2 finds nothing although frames 0 and 1 exist.
    struct Triple {
        int type, subtype, frame;
        const char* logName; // null: not found
    } triples[] = {
        {10, 1, 0, "table_wood"}, {10, 1, 1, "table_round"}, {11, 1, 1, "chair_velvet"}, {9, 1, 2, "sugar"},
        {9, 4, 2, "pie"},         {8, 1, 0, "oven"},         {10, 1, 2, nullptr},        {3, 0, 0, nullptr},
        {10, 1, -1, nullptr},     {-1, 1, 0, nullptr},
    };
    for (const auto& t : triples) {
        ObjData* r = table.FindObjData(t.type, t.subtype, t.frame);
        if (!t.logName) {
            EXPECT_EQ(r, nullptr) << t.type << "/" << t.subtype << "/" << t.frame;
            continue;
        }
        ASSERT_NE(r, nullptr) << t.logName;
        EXPECT_EQ(r->getLogName(), t.logName);
    }
    // The second number is an index: 9/6 is the same pie that 9/4/2 names above.
    struct Pair {
        int type, index;
        const char* logName;
    } pairs[] = {{9, 2, "milk"}, {71, 2, "gacha_moon"}, {9, 6, "pie"}, {10, 9, nullptr}, {2, -1, nullptr}};
    for (const auto& p : pairs) {
        ObjData* r = table.FindObjData(p.type, p.index);
        // A dash stands in for a null record on both sides, so a missing row can be compared
        // without reading through a null pointer.
        EXPECT_EQ(r ? r->getLogName() : std::string("-"), p.logName ? p.logName : "-") << p.type << "/" << p.index;
    }
    // With the type alone the first record of that type answers, here the first of several pet
    // toys.
    EXPECT_EQ(table.FindObjData_OnlyType(2)->getLogName(), "toy_ball");
    EXPECT_EQ(table.FindObjData_OnlyType(6), nullptr);
    // Compares the whole group in file order, so a goods row added to or moved in the sample table
    // must be entered here too.
    EXPECT_EQ(logNames(table.FindObjDataDictionary(9)),
              std::vector<std::string>({"flour", "milk", "sugar", "bread", "cake", "pie", "iron", "copper", "silver",
                                        "bullion", "axe", "pickaxe", "shovel", "bucket", "elixir", "bolt",
                                        "hinge", "panel", "shelf_board", "glass_pane", "lamp", "butter", "cheese",
                                        "cream", "brick", "timber", "oil_can", "toolbox", "spanner", "tonic",
                                        "feast", "dye_free", "dye_salon", "dye_2", "dye_3", "dye_4", "dye_5",
                                        "dye_6", "dye_7", "dye_8", "dye_9", "dye_10"}));
    EXPECT_EQ(table.FindObjDataDictionary(6), nullptr);
    // The market goods: type 9, subtype 5, one for each market (MaxQueue 1 to 3), with a delivery
    // time, kept in the fridge (Inven 2), reached by the index a truck order sends.
    const struct {
        // The frames 0 to 2 go with the indices 22 to 24, and the market number is the frame plus
        // one.
        int frame, index, market;
        const char* logName;
    } market[] = {{0, 22, 1, "butter"}, {1, 23, 2, "cheese"}, {2, 24, 3, "cream"}};
    for (const auto& m : market) {
        SCOPED_TRACE(m.logName);
        ObjData* r = table.FindObjData(9, 5, m.frame);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getLogName(), m.logName);
        EXPECT_EQ(r->getMaxQueue(), m.market);
        EXPECT_GT(r->getOrderTime(), 0.0f);
        EXPECT_EQ(r->getInven(), 2);
        // The index a truck order sends must lead to the very record that the subtype and frame
        // find.
        EXPECT_EQ(table.FindObjData(9, m.index), r);
    }
}

TEST_F(ObjectData, EveryColumnReachesItsField)
{
    ObjData* oven = table.FindObjData(8, 1, 0);
    ASSERT_NE(oven, nullptr);
    // Keyed by column name, so a failure names the field that differs.
    std::map<std::string, int> got = {
        {"GroupNumber", oven->getGroupNumber()}, {"Index", oven->getIndex()},
        {"Puttype", oven->getPuttype()},         {"Category", oven->getCategory()},
        {"SubCategory", oven->getSubCategory()}, {"Sellable", oven->getSellable()},
        {"Inven", oven->getInven()},             {"Gold", oven->getGold()},
        {"Cash", oven->getCash()},               {"ReqLevel", oven->getReqLevel()},
        {"Exp", oven->getExp()},                 {"IconFrame", oven->getIconFrame()},
        {"MaxObjCount", oven->getMaxObjCount()}, {"Feed", oven->getFeed()},
        {"AniObject", oven->getAniObject()},     {"WorkspaceX", oven->getWorkspaceX()},
        {"WorkspaceY", oven->getWorkspaceY()},   {"Connect", oven->getConnect()},
        {"QScore", oven->getQScore()},           {"SVisible", oven->getSVisible()},
        {"SortIndex", oven->getSortIndex()},     {"BuildTime", oven->getBuildTime()},
        {"BasicQueue", oven->getBasicQueue()},   {"MaxQueue", oven->getMaxQueue()},
        {"Timer", oven->getTimer()},
    };
    std::map<std::string, int> want = {
        {"GroupNumber", 6}, {"Index", 1},       {"Puttype", 4},      {"Category", 2},     {"SubCategory", 1},
        {"Sellable", 0},    {"Inven", 1},       {"Gold", 2000},      {"Cash", 0},         {"ReqLevel", 1},
        {"Exp", 20},        {"IconFrame", 41},  {"MaxObjCount", 1},  {"Feed", 300},       {"AniObject", 1},
        {"WorkspaceX", 2},  {"WorkspaceY", 3},  {"Connect", 1},      {"QScore", 6},       {"SVisible", 1},
        {"SortIndex", 1},   {"BuildTime", 600}, {"BasicQueue", 0},   {"MaxQueue", 6},     {"Timer", 0},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(oven->getObjSoundFile(), "oven.mp3");
    // Row masks 5 and 7 over three columns.
    std::vector<int> cells;
    // Rows run over WorkspaceX, 2 here, and columns over WorkspaceY, 3 here. Bit j of a row's mask
    // is column j, so 5, binary 101, gives 1, 0, 1 and 7 gives three ones.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            cells.push_back(oven->getWorkspaceCell(i, j));
    EXPECT_EQ(cells, std::vector<int>({1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(oven->getWorkspaceRowMask(1), 7);
    // A row past the workspace reads as 0 instead of failing.
    EXPECT_EQ(oven->getWorkspaceCell(2, 0), 0);

    // Two arguments, so 5 is the index of the cake and not the subtype of the market goods.
    ObjData* cake = table.FindObjData(9, 5);
    ASSERT_NE(cake, nullptr);
    // The ingredient pairs read as 3 of index 1, 2 of index 2 and 1 of index 3. The 0 in the
    // fourth place marks an unused slot.
    EXPECT_EQ(std::vector<int>({cake->getRewardExp(), cake->getReqFacil(), cake->getNeedRibbon(), cake->getIngIndex1(),
                                cake->getAmount1(), cake->getIngIndex2(), cake->getAmount2(), cake->getIngIndex3(),
                                cake->getAmount3(), cake->getIngIndex4(), cake->getOrderAllowed()}),
              std::vector<int>({8, 29, 6, 1, 3, 2, 2, 3, 1, 0, 1}));
    // The order time keeps its fraction, unlike the whole-number columns above.
    EXPECT_FLOAT_EQ(table.FindObjData(9, 4)->getOrderTime(), 30.5f);
    EXPECT_EQ(table.FindObjData(9, 6)->getAddReqLevel(), 1);
    ObjData* ball = table.FindObjData(2, 1);
    EXPECT_EQ(std::vector<int>({ball->getChargeTime(), ball->getReactionMotion(), ball->getNewObj()}),
              std::vector<int>({600, 3, 0}));
    // One cell can hold several pet ids, which come out as a list in the order written.
    EXPECT_EQ(table.FindObjData(2, 2)->getReactionPets(), std::vector<int>({101, 102}));
    // The mouse's play: int(ReqFacil 13 x (200 - level 3) x 0.125 - 300) + 5 = 25 s.
    const ObjData* mouse = table.FindObjData(2, 22, 0);
    ASSERT_NE(mouse, nullptr);
    // With these inputs 13 x 197 x 0.125 is 320.125; less 300 and cut to a whole number that is
    // 20, and 5 more make 25. Changing either cell in the sample table changes the play time.
    EXPECT_EQ(std::vector<int>({mouse->getReqFacil(), mouse->getReqLevel(), mouse->getWorkspaceX(), mouse->getWorkspaceY()}),
              std::vector<int>({13, 3, 1, 1}));
    EXPECT_TRUE(table.FindObjData(10, 1)->getObjSoundFile().empty()); // "-1"
}

TEST_F(ObjectData, NamesComeFromTheLanguageTable)
{
    writeEnglish("50041,Oven\n50141,Bakes bread\n50201,Machines\n");
    // A second table, read after the language rows exist; the fixture's own was read in SetUp,
    // before they were written.
    CZQObjectData named;
    ASSERT_TRUE(named.Create(kObjectFile));
    ObjData* oven = named.FindObjData(8, 1, 0);
    EXPECT_EQ(oven->getName(), "Oven");
    EXPECT_EQ(oven->getExplain(), "Bakes bread");
    EXPECT_EQ(oven->getTitleName(), "Machines");
    // The log name comes from the object table itself and does not follow the language, which is
    // why the other tests identify records by it.
    EXPECT_EQ(oven->getLogName(), "oven");
    EXPECT_EQ(named.FindObjData(10, 1)->getTitleName(), ""); // "-1"
}

TEST_F(ObjectData, ShopCategoriesHidePetToysDuringTheTutorial)
{
    EXPECT_EQ(logNames(table.getGropIndexShopCategory(4, 1)),
              std::vector<std::string>({"toy_ball", "toy_mouse", "toy_tower", "pet_sofa", "pet_swing"}));
    CZQObjectData::Group* tables = table.getGropIndexShopCategory(1, 1);
    // The shop's first category holds what is built on the spot, the counter look 2 too.
    EXPECT_EQ(logNames(tables), std::vector<std::string>({"table_wood", "table_round", "counter_built"}));
    // logNames accepts a null group, the direct call below does not.
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->get(1)->getLogName(), "table_round"); // keys count up from 0
    // An unknown category gives null and not an empty group, so callers must check before they
    // walk it.
    EXPECT_EQ(table.getGropIndexShopCategory(99, 1), nullptr);

    // Reports a running quest of kind 0, the state in which category 4 shrinks from five entries
    // to the ball. The chairs queried afterwards are still listed, so the filter leaves that
    // category alone.
    questsApi().CSNGNew_QuestMgr.getCurrentQuest.link([](int kind) { return kind == 0; });
    EXPECT_EQ(logNames(table.getGropIndexShopCategory(4, 1)), std::vector<std::string>({"toy_ball"}));
    EXPECT_EQ(logNames(table.getGropIndexShopCategory(1, 2)), std::vector<std::string>({"chair_wood", "chair_velvet"}));
}

TEST_F(ObjectData, PetReactionsMatchTheListOrEveryPet)
{
    // An empty list and the list "0" are opposites: without a list no reaction follows, while "0"
    // accepts even pet 555. An object that does not exist, such as 7/7, answers false as well.
    struct Case {
        int type, subtype, pet;
        bool reacts;
    } cases[] = {
        {2, 21, 555, true},  // list "0": every pet
        {2, 22, 102, true},  {2, 22, 103, false}, {2, 23, 201, true},
        {73, 1, 101, true},  {73, 1, 102, false}, // the photo zone: cat_a only
        {10, 1, 101, false}, // no list
        {7, 7, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.isReactionObject(c.type, c.subtype, c.pet), c.reacts) << c.type << "/" << c.subtype << "/" << c.pet;
}

TEST_F(ObjectData, PetToyThresholdNeverAnswersTheLargest)
{
    // Pet-toy thresholds: 10, 30, 60.
    std::map<int, int> cases = {{5, 10}, {10, 10}, {11, 30}, {30, 30}, {31, 0}, {60, 0}};
    // The answer is the smallest threshold not below the given value, so 10 stays 10 and 11 goes
    // up to 30. From 31 on, only 60 would fit, and being the largest it gives 0.
    for (auto [exp, expected] : cases)
        EXPECT_EQ(table.getPettoyExp(exp), expected) << exp;

    CZQObjectData single;
    readFixture(single, "groupname,type,index,BasicQueue\nToys,2,1,50\n");
    // A lone threshold is also the largest one, so even 10 against 50 gives 0.
    EXPECT_EQ(single.getPettoyExp(10), 0);
}

TEST_F(ObjectData, GachaFactoryAndCollectQueries)
{
    // A gacha good is found by its MaxQueue value, and a matching value in a row of another kind
    // must not answer.
    EXPECT_EQ(table.fnGetMagicGachaData(1002)->getLogName(), "gacha_moon");
    EXPECT_EQ(table.fnGetMagicGachaData(6), nullptr); // the oven's MaxQueue, but not a gacha good

    // An item appears once the player's level reaches its own: the cake joins the bread at level
    // 2, and the pie of facility 8 is there at 6 but not at 5.
    struct Case {
        int facility, level;
        std::vector<std::string> items;
    } factory[] = {{29, 1, {"bread"}}, {29, 2, {"bread", "cake"}}, {8, 6, {"pie"}}, {8, 5, {}}};
    for (const auto& c : factory) {
        playerApi().UserData.getLevel.link([&] { return c.level; });
        // A new list each round, so that a result cannot contain items of the case before.
        engine::RefArray<ObjData> list;
        table.fnSetOutFactoryItem(c.facility, list);
        EXPECT_EQ(logNames(list), c.items) << c.facility << " at level " << c.level;
    }

    engine::RefArray<ObjData> list;
    // Here a frame of -1 does take every frame of the subtype, unlike in FindObjData, so both
    // tables are collected.
    table.fnCollectObjData(10, 1, -1, list);
    table.fnCollectObjData(11, 1, 1, list); // appends
    EXPECT_EQ(logNames(list), std::vector<std::string>({"table_wood", "table_round", "chair_velvet"}));
}

TEST_F(ObjectData, MissingIngredientsCostTheirRibbons)
{
    // Bread needs flour x2 (2 ribbons each) and milk x1 (1 ribbon).
    std::map<std::string, int> stock;
    // The link holds the stock map by reference, so each new assignment below takes effect at the
    // next query. A material without an entry counts as 0.
    playerApi().CSNGStorageMgr.getStorage_Obj_Count.link([&](const ObjData& item) { return stock[item.getLogName()]; });
    // With an empty store all pieces are missing: 2 x 2 + 1 x 1 = 5.
    EXPECT_EQ(table.fnMaterialsNeedForProduct(9, 4, 0), 5);
    stock = {{"flour", 1}};
    // One flour in store leaves one flour and one milk to pay for, 2 + 1 = 3.
    EXPECT_EQ(table.fnMaterialsNeedForProduct(9, 4, 0), 3);
    stock = {{"flour", 5}, {"milk", 1}};
    // Five flour exceed the two needed; the surplus counts as nothing missing and does not lower
    // the price of other materials.
    EXPECT_EQ(table.fnMaterialsNeedForProduct(9, 4, 0), 0);
    // An unknown product gives -1, which keeps it apart from 0, the answer when nothing is
    // missing.
    EXPECT_EQ(table.fnMaterialsNeedForProduct(9, 9, 9), -1);

    // An ingredient index without a material record is skipped.
    CZQObjectData fixture;
    readFixture(fixture, "groupname,type,index,subtype,NeedRibon,IngIndex1,Amount1,IngIndex2,Amount2\n"
                         "M,9,1,0,4,0,0,0,0\n"
                         "P,10,1,1,0,7,3,1,2\n");
    stock.clear();
    // Index 7 has no record, so its 3 pieces cost nothing. Index 1 is missing twice at 4 ribbons,
    // which makes 8.
    EXPECT_EQ(fixture.fnMaterialsNeedForProduct(10, 1, 0), 8);
}

TEST_F(ObjectData, RecipesAndTheirIngredientsAreGoodsOfGroupEight)
{
    // Production names a recipe and each of its ingredients by its index in group 8, so the goods
    // must be that group, materials in storage kind 2 and products in kind 3.
    struct Recipe {
        // The index is that of the goods group, and machine is an item type: 29 makes bread and
        // cake, 8 makes the pie.
        int index;
        const char* product;
        int machine, buildTime;
        std::vector<std::pair<std::string, int>> ingredients;
    } recipes[] = {
        {4, "bread", 29, 10, {{"flour", 2}, {"milk", 1}}},
        {5, "cake", 29, 900, {{"flour", 3}, {"milk", 2}, {"sugar", 1}}},
        {6, "pie", 8, 1800, {{"sugar", 2}}},
    };
    // Ties the fixed 8 used below to the name of the group. A group inserted earlier in the file
    // would shift the position and make each recipe lookup read the wrong group.
    EXPECT_EQ(table.getGroupNames().at(8), "Goods");
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.product);
        const ObjData* product = table.getObjData(8, r.index);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->getLogName(), r.product);
        EXPECT_EQ(product->getType(), 9);
        EXPECT_EQ(product->getInven(), 3);
        EXPECT_EQ(product->getReqFacil(), r.machine);
        EXPECT_EQ(product->getBuildTime(), r.buildTime);
        EXPECT_GT(product->getExp(), 0);
        // The machine window lists a machine's recipes by its type.
        EXPECT_NE(table.FindObjData_OnlyType(r.machine), nullptr);
        std::vector<std::pair<std::string, int>> ingredients;
        for (int slot = 0; slot < 4; ++slot) {
            // An index of 0 or less marks an unused slot. The pie fills one slot and the cake
            // three.
            if (product->getIngIndex(slot) <= 0)
                continue;
            const ObjData* material = table.getObjData(8, product->getIngIndex(slot));
            ASSERT_NE(material, nullptr) << "slot " << slot;
            EXPECT_EQ(material->getType(), 9);
            EXPECT_EQ(material->getInven(), 2) << material->getLogName();
            // Collected in slot order and compared in that order, so swapped ingredient slots fail
            // even when the amounts are right.
            ingredients.emplace_back(material->getLogName(), product->getAmount(slot));
        }
        EXPECT_EQ(ingredients, r.ingredients);
    }
    // The products are the oven's order kind (subtype 4), so its running seed order of the object
    // list, order 9/4/frame, names a product row.
    EXPECT_EQ(table.FindObjData(9, 4, 2), table.getObjData(8, 6));
}

TEST_F(ObjectData, RowsThatCannotBeKeyedDoNotReplaceOthers)
{
    // Set up before the read, because the messages about skipped rows are written while the file
    // is being read.
    testsupport::LogCapture log;
    CZQObjectData fixture;
    // A group name opens a group and "-1" continues the current one, so the first row has no group
    // to join. Indices must fit one byte: 256 cut to a byte would be 0 and would overwrite the row
    // named zero.
    readFixture(fixture, "groupname,type,index,subtype,spriteframe,name\n"
                         "-1,1,1,1,0,before_any_group\n"
                         "A,1,0,1,0,zero\n"
                         "-1,1,256,1,1,wraps_onto_zero\n"
                         "-1,1,-1,1,2,negative\n"
                         "-1,1,2,1,-1,frame_minus_one\n"
                         "-1,1,1,1,3,first_one\n"
                         "-1,1,1,1,4,second_one\n");
    EXPECT_EQ(fixture.FindObjData(1, 0)->getLogName(), "zero");
    // Frames 1 and 2 belong to the two rows with bad indices, so finding nothing here shows that
    // the rows were dropped and not stored under another key.
    EXPECT_EQ(fixture.FindObjData(1, 1, 1), nullptr);
    EXPECT_EQ(fixture.FindObjData(1, 1, 2), nullptr);
    EXPECT_TRUE(log.contains("index 256 does not fit 0..255; row skipped"));
    EXPECT_TRUE(log.contains("index -1 does not fit 0..255; row skipped"));
    // A "-1" frame is stored as 0, so no negative frame ever matches.
    EXPECT_EQ(fixture.FindObjData(1, 1, -1), nullptr);
    // Index 2 itself is valid, so this row is kept and only its frame changes.
    EXPECT_EQ(fixture.FindObjData(1, 2)->getSpriteframe(), 0);
    // The record before the first group is gone; the later of two index-1 rows is found and has
    // moved behind the group's other records.
    EXPECT_EQ(fixture.FindObjData(1, 1)->getLogName(), "second_one");
    // The order is that of insertion, not of the keys: index 0, then 2, then 1.
    EXPECT_EQ(logNames(fixture.FindObjDataDictionary(1)), std::vector<std::string>({"zero", "frame_minus_one", "second_one"}));
    // Two records now have subtype 1 and frame 0, the rows zero and frame_minus_one; the first in
    // the group answers.
    EXPECT_EQ(fixture.FindObjData(1, 1, 0)->getLogName(), "zero");
}

TEST_F(ObjectData, WorkspacesStayInsideTheirGrid)
{
    testsupport::LogCapture log;
    CZQObjectData fixture;
    // The rows try one limit each: a mask of ten bits, a size of 12 where 10 is the most, and a
    // size of 0 with masks filled in.
    readFixture(fixture, "groupname,type,index,workspacex,workspacey,workspace0,workspace1,ReactionPets\n"
                         "W,3,1,1,10,1023,0,\"4,,9\"\n"
                         "-1,3,2,12,2,3,3,\n"
                         "-1,3,3,0,4,15,15,-1\n");
    ObjData* wide = fixture.FindObjData(3, 1);
    std::vector<int> row;
    for (int j = 0; j < 10; ++j)
        row.push_back(wide->getWorkspaceCell(0, j));
    EXPECT_EQ(row, std::vector<int>({1, 1, 1, 1, 1, 1, 1, 1, 0, 0})); // bits 8 and 9 never land
    // The mask keeps its low eight bits: 1023 becomes 255, which is why the last two of the ten
    // columns read 0.
    EXPECT_EQ(wide->getWorkspaceRowMask(0), 255);
    // The empty part between the two commas is skipped and does not become a pet id of 0, which as
    // a list would mean every pet.
    EXPECT_EQ(wide->getReactionPets(), std::vector<int>({4, 9}));

    ObjData* tall = fixture.FindObjData(3, 2);
    // The size is cut to 10 and the row is kept, so its masks still apply: 3 in row 1 sets columns
    // 0 and 1.
    EXPECT_EQ(tall->getWorkspaceX(), 10);
    EXPECT_EQ(tall->getWorkspaceCell(1, 1), 1);
    EXPECT_TRUE(log.contains("workspace 12x2 is larger than 10x10; cut to it"));
    EXPECT_TRUE(tall->getReactionPets().empty());

    // The masks of 15 do not matter here: both sizes must be above 0 for an object to have a
    // workspace.
    EXPECT_FALSE(fixture.FindObjData(3, 3)->hasWorkspace()); // one size is 0
}

TEST_F(ObjectData, DamagedFilesLeaveTheTableEmpty)
{
    using tabletest::Damage;
    // Each kind of damage gets a new table. Create must report the failure and leave no half-read
    // groups behind, so the queries answer as they do for an empty table: null for a record and -1
    // for a price.
    for (Damage damage : {Damage::Garbage, Damage::CutShort, Damage::WrongKey}) {
        writeDamaged(kObjectFile, damage);
        CZQObjectData damaged;
        EXPECT_FALSE(damaged.Create(kObjectFile)) << tabletest::damageName(damage);
        EXPECT_EQ(damaged.getGroupCount(), 0);
        EXPECT_EQ(damaged.FindObjData(10, 1, 0), nullptr);
        EXPECT_EQ(damaged.fnMaterialsNeedForProduct(9, 4, 0), -1);
    }
    // Both steps are needed. Removing the file takes away the damaged copy this test wrote, and
    // with the build tree still searched the sample table would be found in its place.
    setSearchBuildTree(false);
    removeResource(kObjectFile);
    CZQObjectData missing;
    EXPECT_FALSE(missing.Create(kObjectFile));
    // The shop query can be called on a table that was never filled and returns null.
    EXPECT_EQ(missing.getGropIndexShopCategory(1, 1), nullptr);
}

} // namespace
