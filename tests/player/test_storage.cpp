/*
 * Checks the cafe's storage manager against a local test server: stock counts, capacity, the
 * reading of contents answers, and the upgrades and expansions that spend stock. StorageTest loads
 * a small item table. The tests then put stock in through AddStorage_Obj or a contents answer,
 * trigger an action, wait with answered() for the server where a request is sent, and compare
 * held() or single counts. Level, gold and upgrade steps live in record() and are read by the
 * manager during a call, so they are set beforehand. The calls, boxes and server logs pile up
 * within a test, so they are cleared or counted between steps.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ManagerFixture.h"
#include "hud/HudApi.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"
#include "engine/platform/AlertBox.h"
#include "player/CSNGStorageMgr.h"
#include "world/WorldApi.h"
#include "player/UserData.h"

namespace {

using playertest::ManagerTest;

class StorageTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The fourth and fifth fields are the subtype and frame that item() looks up, and the
        // sixth is the storage kind: 2 for the type 9 materials, 3 for the type 8 products. The
        // bolt row is therefore item(9, 32, 0) of kind 2.
        useItems({{"Material", 9, 1, 1, 0, 2, 20, 1, 0, 0, 0, "flour"},
                  {"-1", 9, 2, 1, 1, 2, 30, 1, 0, 0, 0, "sugar"},
                  {"-1", 9, 3, 32, 0, 2, 0, 1, 0, 0, 0, "bolt"},
                  {"-1", 9, 4, 32, 1, 2, 0, 1, 0, 0, 0, "nail"},
                  {"-1", 9, 5, 32, 2, 2, 0, 1, 0, 0, 0, "plank"},
                  {"-1", 9, 6, 5, 0, 2, 0, 1, 0, 0, 0, "spice"},
                  {"Product", 8, 1, 1, 0, 3, 120, 1, 3, 60, 0, "cookie"},
                  {"-1", 8, 2, 1, 1, 3, 260, 1, 3, 120, 0, "cake"},
                  {"-1", 8, 3, 2, 0, 3, 500, 1, 4, 60, 0, "juice"}});
        storage = CSNGStorageMgr::getStorageMgr();
        // The list of shown boxes is reached through static functions and outlives a test, so it
        // is emptied here. Otherwise the test that expects exactly one box could count an older
        // one.
        engine::AlertBox::clear();
    }
    ObjData* flour() const { return item(9, 1, 0); }
    ObjData* sugar() const { return item(9, 1, 1); }
    ObjData* cookie() const { return item(8, 1, 0); }
    ObjData* cake() const { return item(8, 1, 1); }
    ObjData* juice() const { return item(8, 2, 0); }
    // Wraps storage nodes in a successful answer that can be handed straight to setStorage, with
    // no server involved.
    static std::string contents(const std::string& nodes)
    {
        return "<RSLT Result=\"1\" timestamp=\"1\">" + nodes + "</RSLT>";
    }
    // The cafe id matters as much as the item: setStorage drops rows whose CID is not that of the
    // record's cafe. The name has to fit the enclosing node too, MT for materials and PT for
    // products.
    static std::string row(const char* name, long cid, int t, int s, int f, int c)
    {
        return std::string("<") + name + " CID=\"" + std::to_string(cid) + "\" T=\"" + std::to_string(t) + "\" S=\"" +
               std::to_string(s) + "\" F=\"" + std::to_string(f) + "\" C=\"" + std::to_string(c) + "\"/>";
    }
    // Entries are keyed by log name, so two entries of one item would show as the later one only.
    // An entry that stays in the list with count 0 still appears here with a 0.
    std::map<std::string, int> held() const
    {
        std::map<std::string, int> out;
        for (StorageInfo* e : storage->getStorageList())
            out[e->getItem()->getLogName()] = e->getCount();
        return out;
    }

    // Fetched anew for each test and never deleted by the fixture.
    CSNGStorageMgr* storage = nullptr;
};

TEST_F(StorageTest, CapacityFollowsTheStorageLevelsOfTheRecord)
{
    // Kind 2 is measured by the fridge level and kind 3 by the booth level. With fridge 3 and
    // booth 4, kind 3 gives 120, the value for booth 4, while fridge 3 would give kind 2 its 100.
    const struct {
        int fridge, booth, kind, capacity;
    } cases[] = {
        {0, 0, 2, 50},   // level 0 reads the first row
        {1, 0, 2, 50}, {3, 0, 2, 100}, {4, 0, 2, 150},
        {9, 0, 2, 0},    // no such row
        {0, 0, 3, 40}, {0, 2, 3, 60}, {3, 4, 3, 120},
        {3, 3, 1, 0}, {3, 3, 4, 0},  // no storage of that kind
    };
    for (const auto& c : cases) {
        // The setters take a uint8_t, so levels added to the table above must stay within 0 to 255
        // or the cast wraps them.
        record().setRefri_UpgradeCount(static_cast<uint8_t>(c.fridge));
        record().setSnackBooth_UpgradeCount(static_cast<uint8_t>(c.booth));
        EXPECT_EQ(storage->getStorageMaxCount(c.kind), c.capacity)
            << "fridge " << c.fridge << " booth " << c.booth << " kind " << c.kind;
    }
}

TEST_F(StorageTest, AddAndSubtractKeepCountsNonNegative)
{
    // A zero amount, a negative amount and a null item all leave the list without an entry.
    // Lowering a count is the work of SubStorage_Obj, not of a negative add.
    storage->AddStorage_Obj(flour(), 0, true);
    storage->AddStorage_Obj(flour(), -3, true);
    storage->AddStorage_Obj(nullptr, 3, true);
    EXPECT_TRUE(storage->getStorageList().size() == 0);
    EXPECT_TRUE(calls.empty()) << "nothing added, nothing reported";

    storage->AddStorage_Obj(flour(), 4, true);
    storage->AddStorage_Obj(flour(), 2, true);
    storage->AddStorage_Obj(cookie(), 5, true);
    // The second flour add raises the existing entry, 4 + 2 = 6. Only two entries exist at this
    // point, which the list size of 1 after flour is gone confirms.
    EXPECT_EQ(storage->getStorage_Obj_Count(flour()), 6);
    EXPECT_EQ(storage->getStorageCount(2), 6);
    EXPECT_EQ(storage->getStorageCount(3), 5);
    EXPECT_EQ(storage->getCreatedCount(), 2);
    EXPECT_TRUE(called("demand 6"));

    // Taking 10 from a stock of 6 stops at 0 instead of going to -4. Taking sugar, which is not
    // held, neither creates an entry nor disturbs the cookies.
    storage->SubStorage_Obj(flour(), 10);
    EXPECT_EQ(storage->getStorage_Obj_Count(flour()), 0);
    EXPECT_EQ(storage->getStorageList().size(), 1u) << "an emptied entry leaves the list";
    storage->SubStorage_Obj(sugar(), 1);
    EXPECT_EQ(storage->getStorageList().size(), 1u);
    // Links the player tables to the managers, so the count asked through the table must be the
    // same 5 cookies that the storage holds.
    installPlayerApi();
    EXPECT_EQ(playerApi().CSNGStorageMgr.getStorage_Obj_Count(*cookie()), 5) << "the tables ask the storage";
}

TEST_F(StorageTest, NegativeEntryCountsAsZeroButLowersTheSum)
{
    storage->AddStorage_Obj(flour(), 2, true);
    storage->AddStorage_Obj(sugar(), 5, true);
    // The count is set on the entry itself because AddStorage_Obj ignores negative amounts. The
    // positions 0 and 1 rely on entries keeping the order in which they were added.
    storage->getStorageList().at(0)->setCount(-3);
    EXPECT_EQ(storage->getStorage_Obj_Count(flour()), 0);
    // The single count is cut off at zero but the sum uses the raw value: -3 + 5 = 2. With sugar
    // lowered to 1 the sum would be -2, and only that final result is raised to 0.
    EXPECT_EQ(storage->getStorageCount(2), 2);
    storage->getStorageList().at(1)->setCount(1);
    EXPECT_EQ(storage->getStorageCount(2), 0);
}

TEST_F(StorageTest, ContentsAnswerReplacesOnlyTheKindsItCarries)
{
    storage->AddStorage_Obj(flour(), 9, true);
    storage->AddStorage_Obj(cookie(), 7, true);
    // The presence of a kind's node decides whether that kind is replaced. An empty node clears
    // its kind and a missing node leaves it alone. In the last case the product node clears the
    // cookies, but its MT row is not read as a product, so no juice arrives and only the flour
    // stays. Rows of one item are summed, 2 + 3 = 5, and one bad row does not stop the rows after
    // it.
    const struct {
        const char* name;
        std::string nodes;
        std::map<std::string, int> expected;
    } cases[] = {
        {"no storage node", "<Other/>", {{"flour", 9}, {"cookie", 7}}},
        {"empty material node", "<MaterialStorageInfo/>", {{"cookie", 7}}},
        {"materials of this and another cafe",
         "<MaterialStorageInfo>" + row("MT", 70, 9, 1, 1, 4) + row("MT", 71, 9, 1, 0, 8) + "</MaterialStorageInfo>",
         {{"sugar", 4}, {"cookie", 7}}},
        {"repeated row adds up",
         "<MaterialStorageInfo>" + row("MT", 70, 9, 1, 0, 2) + row("MT", 70, 9, 1, 0, 3) + "</MaterialStorageInfo>",
         {{"flour", 5}, {"cookie", 7}}},
        {"unknown and unreadable rows skipped",
         "<MaterialStorageInfo>" + row("MT", 70, 9, 7, 7, 2) + "<MT CID=\"70\" T=\"x\" S=\"1\" F=\"0\" C=\"2\"/>" +
             row("MT", 70, 9, 1, 0, 1) + "</MaterialStorageInfo>",
         {{"flour", 1}, {"cookie", 7}}},
        {"both kinds",
         "<MaterialStorageInfo/><ProductStorageInfo>" + row("PT", 70, 8, 2, 0, 3) + "</ProductStorageInfo>",
         {{"juice", 3}}},
        {"rows of the wrong name",
         "<ProductStorageInfo>" + row("MT", 70, 8, 2, 0, 3) + "</ProductStorageInfo>", {{"flour", 9}}},
    };
    for (const auto& c : cases) {
        // Puts back 9 flour and 7 cookies before each case, since the same storage is used
        // throughout. Both nodes are given so that nothing from the previous case survives.
        storage->setStorage(contents("<MaterialStorageInfo>" + row("MT", 70, 9, 1, 0, 9) +
                                     "</MaterialStorageInfo><ProductStorageInfo>" + row("PT", 70, 8, 1, 0, 7) +
                                     "</ProductStorageInfo>").c_str());
        ASSERT_TRUE(storage->setStorage(contents(c.nodes).c_str())) << c.name;
        EXPECT_EQ(held(), c.expected) << c.name;
    }
}

// For the same cafe a missing material node would keep the 9 flour. Once the cafe id has changed,
// the old contents belong to another cafe, so the product-only answer must clear the materials as
// well.
TEST_F(StorageTest, LoginOfAnotherCafeStartsFromEmptyStorage)
{
    ASSERT_TRUE(storage->setStorage(contents("<MaterialStorageInfo>" + row("MT", 70, 9, 1, 0, 9) +
                                             "</MaterialStorageInfo>").c_str()));
    // The retried login reads cafe 71, whose answer only carries products.
    record().setCafeId(71);
    ASSERT_TRUE(storage->setStorage(contents("<ProductStorageInfo>" + row("PT", 71, 8, 1, 0, 2) +
                                             "</ProductStorageInfo>").c_str()));
    EXPECT_EQ(held(), (std::map<std::string, int>{{"cookie", 2}}));
}

TEST_F(StorageTest, BrokenContentsAnswerChangesNothing)
{
    storage->AddStorage_Obj(flour(), 9, true);
    // The texts are empty, not XML, cut off before the closing tags, and well formed under the
    // wrong root. The last one holds an empty material node, which would clear the flour if the
    // root were not checked first.
    for (const char* text : {"", "no xml", "<RSLT Result=\"1\"><MaterialStorageInfo>", "<Other><MaterialStorageInfo/></Other>"}) {
        EXPECT_FALSE(storage->setStorage(text)) << text;
        EXPECT_EQ(storage->getStorage_Obj_Count(flour()), 9) << text;
    }
    EXPECT_FALSE(storage->setStorage(nullptr));
}

TEST_F(StorageTest, AllZeroMaterialRowRaisesTheSystemBox)
{
    // Both nodes carry a row with type, subtype and frame zero, yet a single box is expected: only
    // the material row raises it. The answer as a whole still counts as read, and neither row
    // makes an entry.
    ASSERT_TRUE(storage->setStorage(contents("<MaterialStorageInfo>" + row("MT", 70, 0, 0, 0, 2) +
                                             "</MaterialStorageInfo><ProductStorageInfo>" + row("PT", 70, 0, 0, 0, 2) +
                                             "</ProductStorageInfo>").c_str()));
    ASSERT_EQ(engine::AlertBox::shown().size(), 1u);
    EXPECT_EQ(engine::AlertBox::shown()[0].message, " type, subtype, frame zero ");
    EXPECT_EQ(engine::AlertBox::shown()[0].title, "Error");
    EXPECT_TRUE(storage->getStorageList().size() == 0);
}

TEST_F(StorageTest, ContentsRequestReadsTheAnswerOfTheServer)
{
    storage->AddStorage_Obj(flour(), 9, true);
    // The server fills in the placeholders when it answers. The row needs the id of the asking
    // cafe, because a row with another id would be skipped and the storage would end up empty.
    server.setAnswer("order/get_material_storage",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><MaterialStorageInfo>"
                     "<MT CID=\"{{cafe_id}}\" T=\"9\" S=\"1\" F=\"1\" C=\"12\"/></MaterialStorageInfo></RSLT>");
    // The node travels with the request and has to come out again at the storage window once the
    // answer is in, which the comparison with opened checks.
    engine::Node* target = engine::Node::create();
    engine::Ref* opened = nullptr;
    hudApi().CSNGStroageWnd.setShow_StroageWnd.link([&](engine::Ref* obj) { opened = obj; });
    ASSERT_TRUE(storage->setEach_Storage(2, target));
    ASSERT_TRUE(answered("order/get_material_storage"));
    EXPECT_EQ(server.requestsFor("order/get_material_storage")[0].P, "70");
    EXPECT_EQ(held(), (std::map<std::string, int>{{"sugar", 12}}));
    EXPECT_TRUE(called("setMenu"));
    EXPECT_TRUE(called("storageWnd"));
    EXPECT_EQ(opened, target);

    // A refused read leaves the contents; the window still refreshes.
    calls.clear();
    server.setAnswer("order/get_product_storage", "<RSLT Result=\"-3\" timestamp=\"{{timestamp}}\"><ProductStorageInfo/></RSLT>");
    storage->AddStorage_Obj(cookie(), 1, true);
    // The add just above makes reports of its own, so the log is emptied again. The checks below
    // then speak only of what the refused answer caused.
    calls.clear();
    ASSERT_TRUE(storage->setEach_Storage(3));
    ASSERT_TRUE(answered("order/get_product_storage"));
    EXPECT_EQ(storage->getStorage_Obj_Count(cookie()), 1);
    EXPECT_FALSE(called("setMenu"));
    EXPECT_TRUE(called("storageWnd"));

    // Kinds other than 2 and 3 are turned down before anything is sent, so the request total stays
    // at the two reads above.
    for (int kind : {0, 1, 4}) {
        EXPECT_FALSE(storage->setEach_Storage(kind)) << kind;
    }
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(StorageTest, FriendOrderPicksOnlyWellStockedItemsOfTheKind)
{
    // The argument picks the kind, true for materials and false for products, and null means that
    // nothing qualifies.
    EXPECT_EQ(storage->fnCreateRandomFriendOrder(true), nullptr);
    storage->AddStorage_Obj(flour(), 4, true);
    storage->AddStorage_Obj(item(9, 5, 0), 50, true);  // a subtype friends never ask for
    storage->AddStorage_Obj(cookie(), 9, true);
    // Still nothing to order: 4 flour are too few, the 50 planks are of subtype 32, and the 9
    // cookies are of the other kind. Five sugar then qualify, so the limit lies between 4 and 5.
    EXPECT_EQ(storage->fnCreateRandomFriendOrder(true), nullptr);
    storage->AddStorage_Obj(sugar(), 5, true);
    // The pick is random, so it is repeated to give a wrong candidate the chance to show up. With
    // one valid item of each kind the test cannot fail by luck.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(storage->fnCreateRandomFriendOrder(true), sugar());
        EXPECT_EQ(storage->fnCreateRandomFriendOrder(false), cookie());
    }
}

// The server's side of cafe 70: the player's level, the fridge's and the fridge materials it holds.
void serverHolds(testserver::LocalGameServer& server, int level, int fridge, const int (&parts)[3])
{
    server.seedCafe(70);
    auto state = server.cafeState(70);
    // A failed ASSERT returns from this helper alone, and the calling test goes on. The macro also
    // needs a function that returns void.
    ASSERT_TRUE(state);
    state->player.set("CL", level);
    state->player.set("CIG", fridge);
    state->player.set("G", 100000);
    for (int k = 0; k < 3; ++k)
        state->materials[testserver::CafeItem{9, 32, k}] = parts[k];
    // The edits above are made on the local state and count for the server only once they are
    // written back here.
    server.setCafeState(70, *state);
}

TEST_F(StorageTest, StorageUpgradeChecksAllThreeItemsAndGoldAfterAYoungCafesFreeFirstStep)
{
    // The map has a fridge and no snack booth, which the last part of the test depends on.
    worldApi().CSNGBaseMapMgr.hasStorageObject.link([](int kind) { return kind == 2; });
    ObjData* parts[3] = {item(9, 32, 0), item(9, 32, 1), item(9, 32, 2)};

    // Level 1 to 2 hands in nothing at player level 10, but the parts and 1500 gold at 11.
    record().setRefri_UpgradeCount(1);
    record().setGold(0);
    record().setLevel(11);
    EXPECT_FALSE(storage->Upgrade_StorageCapacity(2)) << "level 11 pays";
    record().setLevel(10);
    // The server judges the upgrade by its own state, so it gets the same level and fridge step as
    // the record. Zero parts are enough here because this step is free.
    serverHolds(server, 10, 1, {0, 0, 0});
    EXPECT_TRUE(storage->Upgrade_StorageCapacity(2));
    EXPECT_EQ(record().getRefri_UpgradeCount(), 1) << "the level waits for the answer";
    ASSERT_TRUE(answered("system_objs/upgrade_system_obj"));
    EXPECT_EQ(server.requestsFor("system_objs/upgrade_system_obj")[0].P, "70,0");
    EXPECT_EQ(record().getRefri_UpgradeCount(), 2);
    EXPECT_EQ(storage->getMaterialLevel(), 2);

    // Level 2 to 3 needs 5, 4 and 2 of the parts and 4000 gold; each part counts, the third too.
    storage->AddStorage_Obj(parts[0], 5, true);
    storage->AddStorage_Obj(parts[1], 3, true);
    storage->AddStorage_Obj(parts[2], 1, true);
    record().setGold(5000);
    EXPECT_FALSE(storage->Upgrade_StorageCapacity(2)) << "two parts short";
    // Brings the second part to its full 4 while the third stays at 1 of 2. The refusal that
    // follows can therefore come only from the third part.
    storage->AddStorage_Obj(parts[1], 1, true);
    EXPECT_FALSE(storage->Upgrade_StorageCapacity(2)) << "the third part short";
    storage->AddStorage_Obj(parts[2], 1, true);
    // One gold below the price of 4000, with all parts in place. The next attempt at exactly 4000
    // must pass.
    record().setGold(3999);
    EXPECT_FALSE(storage->Upgrade_StorageCapacity(2)) << "gold short";
    EXPECT_EQ(record().getRefri_UpgradeCount(), 2);
    record().setGold(4000);
    serverHolds(server, 11, 2, {5, 4, 2});
    EXPECT_TRUE(storage->Upgrade_StorageCapacity(2));
    EXPECT_EQ(storage->getStorage_Obj_Count(parts[0]), 5) << "the parts leave with the server's yes";
    // The 2 waits for the second upgrade answer, since the free step has already produced one.
    ASSERT_TRUE(answered("system_objs/upgrade_system_obj", 2));
    EXPECT_EQ(storage->getStorage_Obj_Count(parts[0]), 0);
    EXPECT_EQ(storage->getStorage_Obj_Count(parts[1]), 0);
    EXPECT_EQ(storage->getStorage_Obj_Count(parts[2]), 0);
    // SubStorage_Obj drops an entry that reaches zero, while the upgrade sets the count to 0 and
    // leaves the entry in the list.
    EXPECT_EQ(storage->getStorageList().size(), 3u) << "emptied parts keep their entries";
    EXPECT_EQ(record().getRefri_UpgradeCount(), 3);
    EXPECT_EQ(server.requestsFor("system_objs/upgrade_system_obj").size(), 2u) << "the refusals sent nothing";

    // Without a snack booth on the map nothing happens.
    EXPECT_TRUE(storage->Upgrade_StorageCapacity(3));
    // The call returned true although no request went out, so its result alone does not show that
    // an upgrade is under way.
    EXPECT_EQ(record().getSnackBooth_UpgradeCount(), 0);
    EXPECT_EQ(server.requestsFor("system_objs/upgrade_system_obj").size(), 2u);
}

TEST_F(StorageTest, ARefusedUpgradeAnswerKeepsTheLevelAndTheParts)
{
    worldApi().CSNGBaseMapMgr.hasStorageObject.link([](int kind) { return kind == 2; });
    record().setRefri_UpgradeCount(2);
    record().setGold(4000);
    // The record and storage meet the price of 5, 4 and 2 parts and 4000 gold, so the manager's
    // own check passes and the request is sent. The refusal can then come only from the server.
    storage->AddStorage_Obj(item(9, 32, 0), 5, true);
    storage->AddStorage_Obj(item(9, 32, 1), 4, true);
    storage->AddStorage_Obj(item(9, 32, 2), 2, true);
    // The server holds no parts: it refuses.
    serverHolds(server, 11, 2, {0, 0, 0});
    EXPECT_TRUE(storage->Upgrade_StorageCapacity(2));
    ASSERT_TRUE(answered("system_objs/upgrade_system_obj"));
    EXPECT_EQ(record().getRefri_UpgradeCount(), 2);
    EXPECT_EQ(storage->getStorage_Obj_Count(item(9, 32, 0)), 5);
    EXPECT_EQ(storage->getStorage_Obj_Count(item(9, 32, 2)), 2);
}

TEST_F(StorageTest, RefusedOrLostUpgradeShowsTheBoxAndReadsProductsAgain)
{
    worldApi().CSNGBaseMapMgr.hasStorageObject.link([](int) { return true; });
    const std::string failText = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(14);
    // The refused pass has to come first: the wait below expects one upgrade answer for it and two
    // for the lost one, counted over the whole test.
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "HTTP 500" : "refused");
        calls.clear();
        boxes.reset();  // one capture at a time: each restores the sink it found
        boxes = std::make_unique<testsupport::LogCapture>();
        if (lost)
            server.setFault("system_objs/upgrade_system_obj", testserver::Fault::httpStatus(500));
        else
            server.setAnswer("system_objs/upgrade_system_obj", "<RSLT Result=\"-2\" timestamp=\"{{timestamp}}\"> </RSLT>");
        record().setSnackBooth_UpgradeCount(1);
        // Level 10 with the booth at step 1 is the free first step, so the request goes out
        // without parts or gold.
        record().setLevel(10);
        // Earlier passes have already read the products, so the wait below asks for one read more
        // than this number.
        const std::size_t reads = server.requestsFor("order/get_product_storage").size();
        ASSERT_TRUE(storage->Upgrade_StorageCapacity(3));
        ASSERT_TRUE(answered("system_objs/upgrade_system_obj", lost ? 2 : 1));
        ASSERT_TRUE(answered("order/get_product_storage", reads + 1));
        EXPECT_TRUE(boxShown("", failText));
        EXPECT_TRUE(called("gauge"));
    }
}

TEST_F(StorageTest, RibbonPurchaseRowsSetTheServersTotals)
{
    storage->AddStorage_Obj(flour(), 3, true);
    storage->AddStorage_Obj(sugar(), 3, true);
    // CNT is a new total and not an increase: 3 flour become 10, not 13. A total of 0 leaves the 3
    // sugar alone, cookies not held before get an entry with 2, and the row 7/7/7 matches no item
    // and is skipped.
    server.setAnswer("cafe/expand_landmark_beds_with_ribbon",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ProductStorage T=\"9\" ST=\"1\" F=\"0\" CNT=\"10\"/>"
                     "<ProductStorage T=\"9\" ST=\"1\" F=\"1\" CNT=\"0\"/><ProductStorage T=\"8\" ST=\"1\" F=\"0\" CNT=\"2\"/>"
                     "<ProductStorage T=\"7\" ST=\"7\" F=\"7\" CNT=\"2\"/></RSLT>");
    storage->expand_landmark_beds_with_ribbon(flour());
    ASSERT_TRUE(answered("cafe/expand_landmark_beds_with_ribbon"));
    EXPECT_EQ(server.requestsFor("cafe/expand_landmark_beds_with_ribbon")[0].P, "70,9,1,0");
    EXPECT_EQ(held(), (std::map<std::string, int>{{"flour", 10}, {"sugar", 3}, {"cookie", 2}}));
}

TEST_F(StorageTest, RibbonUpgradeRefusedWithMinusFiveSetsTheRememberedItem)
{
    // The row names item 1/1/1, which is not in the table. Its total of 6 must still land on
    // sugar, the item passed to the call, and this refusal shows no failure box.
    server.setAnswer("system_objs/upgrade_system_obj_with_ribbon",
                     "<RSLT Result=\"-5\" timestamp=\"{{timestamp}}\"><ProductStorage T=\"1\" ST=\"1\" F=\"1\" CNT=\"6\"/></RSLT>");
    storage->upgrade_system_obj_with_ribbon(sugar(), 99, 3);
    ASSERT_TRUE(answered("system_objs/upgrade_system_obj_with_ribbon"));
    EXPECT_EQ(server.requestsFor("system_objs/upgrade_system_obj_with_ribbon")[0].P, "70,1,9,1,1");
    EXPECT_EQ(storage->getStorage_Obj_Count(sugar()), 6);
    EXPECT_FALSE(boxShown("", CZQLocalizaion::getShareLocalizaion()->getLocalizationText(14)));
}

TEST_F(StorageTest, MapExpansionNeedsItsItemsExceptForAYoungCafesFirstStep)
{
    // A 40 x 40 map is at step 24 of the sample expansion table: 2 and 1 of the items.
    worldApi().VAZPanZoomLayer.getCurMapSize.link([] { return engine::Size{40, 40}; });
    // The fixture's table has no items of subtype 34, so the test loads the two that the expansion
    // asks for.
    useItems({{"Material", 9, 1, 34, 0, 2, 0, 1, 0, 0, 0, "stone"}, {"-1", 9, 2, 34, 1, 2, 0, 1, 0, 0, 0, "brick"}});
    storage->AddStorage_Obj(item(9, 34, 0), 1, true);
    storage->AddStorage_Obj(item(9, 34, 1), 1, true);
    storage->expand_cafe_map(1);
    // One stone and one brick do not cover the price of 2 and 1, so no request is sent. The next
    // stone closes the gap, and both counts must be 0 after the answer.
    EXPECT_TRUE(server.requestsFor("cafe/expand_cafe_map").empty()) << "short of items";
    storage->AddStorage_Obj(item(9, 34, 0), 1, true);
    storage->expand_cafe_map(1);
    ASSERT_TRUE(answered("cafe/expand_cafe_map"));
    EXPECT_EQ(server.requestsFor("cafe/expand_cafe_map")[0].P, "70,1");
    EXPECT_EQ(storage->getStorage_Obj_Count(item(9, 34, 0)), 0);
    EXPECT_EQ(storage->getStorage_Obj_Count(item(9, 34, 1)), 0);
    // Stays 0 when items pay for the step. The ribbon expansion in the next test leaves a 1 here.
    EXPECT_EQ(storage->getExpandCash(), 0);
}

TEST_F(StorageTest, CashExpansionAsksTheCurrencyCheck)
{
    record().setLevel(40);
    worldApi().VAZPanZoomLayer.getCurMapSize.link([] { return engine::Size{40, 40}; });
    // The window controller checks the ribbons (currency 18) and offers the missing ones.
    int asked = 0;
    long long ribbons = 0;
    // Reads the local variable at each call, so the test can raise the ribbons later without
    // linking again.
    playerApi().UserData.getCash.link([&] { return ribbons; });
    // Leaves three outcomes to tell apart: 0 if no offer was made, -1 for an offer of another
    // kind, and otherwise the amount offered.
    shopApi().VAZCharge.fnChargeShow.link([&](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { asked = kind == 2 ? amount : -1; });
    storage->expand_cafe_map_with_cash(0);
    EXPECT_TRUE(server.requestsFor("cafe/expand_cafe_map_with_cash").empty());
    EXPECT_EQ(asked, 20) << "the step's ribbon price";
    // Exactly the price of 20 must be enough. The second call then sends the request instead of
    // making an offer.
    ribbons = 20;
    storage->expand_cafe_map_with_cash(0);
    ASSERT_TRUE(answered("cafe/expand_cafe_map_with_cash"));
    EXPECT_EQ(storage->getExpandCash(), 1);
}

} // namespace
