// The premium shop's special tab against the local server: the rows the store's goods table
// places there, the count chooser in the row's own currency, the purchase booked to storage and to
// the NPC billboards on both sides, the refusals that send nothing and the server's -100.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "data/ObjData.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/GuestWindowGround.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/MagicGachaGoods.h"
#include "shop/MagicShopItemData.h"
#include "shop/ShopApi.h"
#include "shop/VAZCountPopupWnd.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZInAppUINew_Special.h"
#include "support/AnswerWait.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"
#include "ui/UiApi.h"

namespace {

using Row = VAZInAppUINew_Special;
using Count = VAZCountPopupWnd;

// The cafe id is sent as the first field of each purchase and also picks the server's copy of the
// cafe, so both sides of a test talk about the same player.
constexpr long kCafe = 4343;
constexpr int kAccount = 78;
// Chosen against the goods' prices: three flours at 200 cost 600 and leave 4400, one sugar at 4000
// could be paid, but two at 8000 could not.
constexpr int kGold = 5000;
// Two billboards at 50 cost 100 and leave 300, so a purchase booked twice or not at all would show
// in the balance.
constexpr int kCash = 400;
constexpr const char* kBuy = "mystery_store/buy_mystery_store_item";

// Rows 0..4 are placed in the premium shop; the last good belongs to the store's own tab.
constexpr const char* kGoods =
    "Type,SubType,Frame,PriceType,Amount,gtype,Text,ShopKind\n"
    "9,1,0,0,200,0,50021,1\n"     // flour for 200 gold
    "3,2,0,1,50,200,13689,1\n"    // a grade-2 billboard of NPC 3 for 50 ribbons
    "9,1,1,0,100,150,50022,1\n"   // a goods type the tab does not sell
    "9,1,2,0,4000,0,50023,1\n"    // sugar, dearer than ten pieces the server lets the cafe pay
    "49,1,0,1,30,0,64901,1\n"     // a magic lamp: inventory, no storage capacity
    "2,0,0,1,50,200,13690,1\n"    // a billboard of NPC 2 without a grade
    "9,1,1,0,100,0,50022,0\n";

// Fixture that puts one goods table in front of both the game and the local server, builds just
// the shop, the count chooser and the guest window, logs a player in and opens shop tab 3. Tests
// find a row by its item number, buy through the chooser or send directly, wait for the server's
// answer, then compare the game's record, storage and billboards with the server's cafe state.
// Purchases change shared singletons, so setup and teardown both drop them.
class PremiumSpecialTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal assertion in the base setup returns only from that function, so without this
        // check the lines below would run on a half-built scene.
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/MagicShopItemData.csv", kGoods);
        // The server reads the same rows as the game, in plain text where the game's copy is
        // enciphered. If the two differed, the price shown and the price charged would no longer
        // agree.
        server.setDataTable("MagicShopItemData.csv", writeResource("server/MagicShopItemData.csv", kGoods));
        // The goods table is shared by the whole process; it is emptied so that rows of an earlier
        // test cannot stand in for the ones just written.
        MagicShopItemTable::shared().clear();
        CZQObjectTables::DeleteObjTables();
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        // The goods' pictures.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", false);
        // The storage is a singleton as well. The tests expect absolute counts such as 3 or 1, so
        // pieces left by an earlier test would break them.
        CSNGStorageMgr::deleteDelivery();
        // The windows come from the game's own window table, so slot, layout, index and depth are
        // the real ones; the other rows are skipped and their windows stay unbuilt.
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == WndSlot::InAppUINew || row.slot == WndSlot::CountPopupWnd)
                windowground::install(ctrl, row.make(), row.slot, row.layout, row.index, row.z);
        ASSERT_NE(VAZInAppUINew::shared(), nullptr);
        ASSERT_NE(Count::shared(), nullptr);
        avata = windowground::install(ctrl, new CSNGAvataWnd(), WndSlot::AvataWnd, "", 0, 0);
        // The billboard counts checked later belong to the NPCs of this window, so the NPC data is
        // set up before any purchase.
        avata->setting_NpcInfo();
        user = playAs({.cafe = kCafe, .account = kAccount, .level = 14, .gold = kGold, .cash = kCash});
        // No quest window is built here; the linked answer of -1 stands for every quest asked
        // about.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return -1; });
        // The tab number 3 passed here is the one checked below. The tables and windows must be in
        // place before this call, because the rows are filled from them.
        shopApi().VAZInAppUINew.fnShowInApp(true, 3, false);
        frames(2);
        ASSERT_TRUE(VAZInAppUINew::shared()->isVisible());
        ASSERT_EQ(VAZInAppUINew::shared()->getCurrentTap(), 3);
    }
    // The fixture drops its own reference to the user and its data tables before the base teardown
    // takes the rest of the scene down.
    void TearDown() override
    {
        MagicShopItemTable::shared().clear();
        user = nullptr;
        objects.reset();
        kinds.reset();
        CZQObjectTables::DeleteObjTables();
        CSNGStorageMgr::deleteDelivery();
        LoginTest::TearDown();
    }

    // Finds the visible slot that currently shows the given item. It goes by the item number a
    // slot carries, not by the slot's place in the list, and returns null when there is no list or
    // no such slot, so callers assert the result first.
    Row* row(int item) const
    {
        CZQScrollWnd_Optimization* list = VAZInAppUINew::shared()->getBuffScroll();
        if (!list)
            return nullptr;
        // The cast skips slots that hold another kind of window.
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* r = dynamic_cast<Row*>(slot); r && r->getCurrentIndex() == item && r->isVisible())
                return r;
        return nullptr;
    }
    UserData* record() const { return user->getUserData(); }
    Count* popup() const { return Count::shared(); }
    // Taps the row, raises the chooser `more` times and confirms.
    void buy(Row* r, int more)
    {
        // The chooser opens at one piece, so `more` is the count less one: 2 buys three pieces. It
        // appears only after a frame has run.
        r->EventPro(windowground::ended(Row::kItemImage));
        frames(1);
        // Being in a helper, a failure here leaves only the helper; the calling test goes on to
        // its own checks.
        ASSERT_TRUE(popup()->isVisible());
        for (int i = 0; i < more; ++i)
            tapControl(popup(), Count::kPlus);
        tapControl(popup(), Count::kOk);
    }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> kinds;
    engine::RefPtr<CSNGUser> user;
    CSNGAvataWnd* avata = nullptr;
};

TEST_F(PremiumSpecialTest, RowsShowTheGoodsOfThePremiumShopOnly)
{
    // The table has seven rows; the last has shop kind 0 and is left out, which makes six.
    EXPECT_EQ(VAZInAppUINew::shared()->getBuffScroll()->gettotalItemCount(), 6u) << "shop kind 1 only";
    struct Case {
        const char* what;
        int item;
        std::string title, name, price, note;
        bool picture;
    } cases[] = {
        {"an object", 0, text(50021), "Flour", "200", "", true},
        {"a billboard names its NPC's billboard", 1, text(13689), text(13689), "50", text(785), true},
        {"goods type 150 shows no good", 2, text(50022), "", "", "", false},
    };
    // Row 2 keeps its place and title although its goods type is not sold, so the row must exist
    // while name, price, note and picture stay empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row* r = row(c.item);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(windowground::labelOf(r, Row::kTitle), c.title);
        EXPECT_EQ(windowground::labelOf(r, Row::kName), c.name);
        EXPECT_EQ(windowground::labelOf(r, Row::kPrice), c.price);
        EXPECT_EQ(windowground::labelOf(r, Row::kNote), c.note);
        EXPECT_EQ(windowground::shownIn(r, Row::kItemImage), c.picture);
    }
    // The billboard picture is the NPC's frame (NPC 3: frame 2).
    EXPECT_EQ(windowground::frameOf(row(1)->WndAtIndex(Row::kItemImage)), 2u);
}

TEST_F(PremiumSpecialTest, AGoldGoodIsCountedInGoldAndReachesStorageOnBothSides)
{
    Row* flour = row(0);
    ASSERT_NE(flour, nullptr);
    // The three numbers are type, subtype and frame, the same key as the first three columns of
    // the goods table.
    const ObjData* item = objects->FindObjData(9, 1, 0);
    ASSERT_NE(item, nullptr);
    flour->EventPro(windowground::ended(Row::kItemImage));
    frames(1);
    ASSERT_TRUE(popup()->isVisible());
    // Gold goods are priced in gold: the chooser's currency shows the gold frame (1), not ribbons (2).
    EXPECT_EQ(windowground::frameOf(popup()->WndAtIndex(Count::kCurrencyIcon)), 1u);
    tapControl(popup(), Count::kPlus);
    tapControl(popup(), Count::kPlus);
    // Two taps on plus raise the count from 1 to 3, and 3 * 200 = 600.
    EXPECT_EQ(windowground::labelOf(popup(), Count::kTotal), "600");
    tapControl(popup(), Count::kOk);
    // The last argument is the running number of answers to this command, not the number since the
    // previous wait.
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    // The fields are cafe, type, subtype, frame, count, price type and goods type. Count 3 lies
    // between the frame and the price type 0.
    EXPECT_EQ(fields(kBuy), (std::vector<std::string>{std::to_string(kCafe), "9", "1", "0", "3", "0", "0"}));
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold - 600));
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item), 3);
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    // The server booked the purchase by its own table, so equal balances show that game and server
    // charged the same 600.
    EXPECT_EQ(held->player.number("G"), kGold - 600);
    EXPECT_EQ(held->stored({9, 1, 0}), 3);
    EXPECT_EQ(flour->getCount(), 1) << "a success resets the count";
}

TEST_F(PremiumSpecialTest, ABillboardGoesToItsNpcAtTheGradeBelowItsSubtype)
{
    std::vector<int> standAsked;
    // The link records the NPC number of each stand popup asked for, so the test can tell both
    // which one was requested and how often.
    uiApi().CZQWndControler.fnGetStandPopOpenPopupWnd.link([&standAsked](int vip) { standAsked.push_back(vip); });
    Row* board = row(1);
    ASSERT_NE(board, nullptr);
    buy(board, 1);
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    // Count 2, price type 1 for ribbons and goods type 200 follow the key 3, 2, 0.
    EXPECT_EQ(fields(kBuy), (std::vector<std::string>{std::to_string(kCafe), "3", "2", "0", "2", "1", "200"}));
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - 100));
    EXPECT_EQ(avata->fnGetNPCBillBoardCount(3, 1), 2) << "grade 2 counted from 1 is index 1";
    // An index of -1 asks for the NPC's billboards without naming a grade. All eight NPCs are
    // checked so that a billboard booked to the wrong one is noticed too.
    for (int vip = 1; vip <= 8; ++vip)
        EXPECT_EQ(avata->fnGetNPCBillBoardCount(vip, -1), vip == 3 ? 2 : 0) << vip;
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    // The server's key names the grade from 1, so NB3_2 holds what the game keeps for NPC 3 at
    // index 1.
    EXPECT_EQ(held->npcs.number("NB3_2"), 2);
    EXPECT_EQ(standAsked, (std::vector<int>{3}));

    // A server that books a billboard without a grade: subtype 0 names no grade, nothing counts
    // and no stand popup is asked for.
    server.queueAnswer(kBuy, "<RSLT Result=\"1\" timestamp=\"" + std::to_string(logintest::kNow) + "\"> </RSLT>");
    Row* ungraded = row(5);
    ASSERT_NE(ungraded, nullptr);
    buy(ungraded, 0);
    ASSERT_TRUE(answerwait::answered(server, kBuy, 2));
    EXPECT_EQ(avata->fnGetNPCBillBoardCount(2, -1), 0);
    // The list still holds only the entry of the first purchase.
    EXPECT_EQ(standAsked, (std::vector<int>{3}));
}

TEST_F(PremiumSpecialTest, GoodsTheTabDoesNotSellOrThePlayerCannotPaySendNothing)
{
    Row* other = row(2);
    ASSERT_NE(other, nullptr);
    other->EventPro(windowground::ended(Row::kItemImage));
    frames(1);
    EXPECT_FALSE(popup()->isVisible()) << "goods type 150: a touch does nothing";
    // Calling the send directly goes around the touch handling, so this shows that the send itself
    // refuses the goods type as well.
    other->sendserver_buy_mystery_store_item();
    // Sugar at 4000 gold: three pieces are more than the player holds, so the charge prompt opens.
    Row* sugar = row(3);
    ASSERT_NE(sugar, nullptr);
    buy(sugar, 2);
    answerwait::handBack();
    // One check covers both goods: neither the direct send of row 2 nor the 12000 gold of three
    // sugars against a balance of 5000 produced a request.
    EXPECT_TRUE(server.requestsFor(kBuy).empty());
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold));
}

TEST_F(PremiumSpecialTest, TheServerRefusesWhatTheCafeCannotPay)
{
    // The game's record shows more gold than the server keeps: the server answers -100.
    record()->setGold(90000);
    // Both gold values are raised so that the game's own check lets 2 * 4000 = 8000 pass; the
    // server still holds 5000 and has to refuse.
    record()->setRealGold(90000);
    Row* sugar = row(3);
    ASSERT_NE(sugar, nullptr);
    buy(sugar, 1);
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    const ObjData* item = objects->FindObjData(9, 1, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item), 0);
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->player.number("G"), kGold);
    EXPECT_EQ(held->stored({9, 1, 2}), 0);
    // A success resets the count to 1, so the 2 left here also shows that the success path was not
    // taken.
    EXPECT_EQ(sugar->getCount(), 2) << "the chosen count stays after a refusal";
}

// A good answered 0, -1 or lost reaches no storage and takes no gold; the next purchase goes through.
TEST_F(PremiumSpecialTest, AFailedPurchaseBooksNothingAndTheNextOneGoesThrough)
{
    Row* flour = row(0);
    ASSERT_NE(flour, nullptr);
    const ObjData* item = objects->FindObjData(9, 1, 0);
    ASSERT_NE(item, nullptr);
    // Counts the answers over the whole loop, because the wait takes the running total; it is
    // raised before each wait.
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // A lost answer is made by closing the connection, the other failures by an answer with
        // their result code.
        if (c.drop)
            server.setFault(kBuy, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kBuy, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        buy(flour, 0);
        ASSERT_TRUE(answerwait::answered(server, kBuy, ++asked));
        // The fault has to go before the next round, or the following purchase would meet it as
        // well.
        server.clearFaults();
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item), 0);
        EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold));
        // Not every failure has to raise a message box; an open one is answered so that it does
        // not stay over the shop when the row is tapped again.
        if (box()->isVisible())
            answerBox(true);
    }
    buy(flour, 0);
    ASSERT_TRUE(answerwait::answered(server, kBuy, ++asked));
    EXPECT_GT(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item), 0);
    EXPECT_LT(record()->getRealGold(), static_cast<uint32_t>(kGold));
}

TEST_F(PremiumSpecialTest, AFullFridgeOpensItsUpgradeAndClosesTheShop)
{
    std::vector<int> opened;
    outsideApi().CSNGPopUp_Extend.setShow_Lake.link(
        [&opened](int kind, engine::Ref*, engine::SEL_CallFunc, bool) { opened.push_back(kind); });
    const ObjData* item = objects->FindObjData(9, 1, 0);
    ASSERT_NE(item, nullptr);
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const int room = storage->getStorageMaxCount(CSNGStorageMgr::kMaterial);
    ASSERT_GT(room, 0);
    // The table hands out const records while the storage takes a mutable one, hence the cast.
    // Adding exactly the maximum to an empty storage fills it to the last piece.
    storage->AddStorage_Obj(const_cast<ObjData*>(item), room, false);
    ASSERT_TRUE(storage->isFull(CSNGStorageMgr::kMaterial));
    // The row is tapped directly because the buying helper insists that the chooser opens, which
    // must not happen here.
    row(0)->EventPro(windowground::ended(Row::kItemImage));
    frames(1);
    EXPECT_EQ(opened, (std::vector<int>{CSNGStorageMgr::kMaterial}));
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_FALSE(VAZInAppUINew::shared()->isVisible());
}

TEST_F(PremiumSpecialTest, AGoodWhoseSpriteFailsStillReachesStorage)
{
    // The materials' sprite file is gone: the row shows no picture, the bought pieces still count.
    writeEnciphered("Data/Object_Goods.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Object>\n"
                    "\t<Object_Info Index=\"1\" ObJectFile=\"goods_gone.spr\" sx=\"1\" sy=\"1\" Name=\"Materials\"/>\n"
                    "</Object>\n");
    // The old table is destroyed before the new one is built; a plain assignment would build the
    // new one first and have both alive for a moment.
    kinds.reset();
    kinds = std::make_unique<CZQObjectInfo>();
    ASSERT_TRUE(kinds->Create("Data/Object.xml"));
    // Makes sure the missing file is really the one looked up, so that the absent picture below
    // has the intended cause.
    ASSERT_EQ(kinds->getFilename(9, 1), "goods_gone.spr");
    // Choosing the tab again refills the rows, which until now showed pictures from the old table.
    VAZInAppUINew::shared()->fnChangeTap(3);
    frames(1);
    Row* flour = row(0);
    ASSERT_NE(flour, nullptr);
    EXPECT_FALSE(windowground::shownIn(flour, Row::kItemImage));
    // Sends without the chooser, since there is no picture to tap; the row's count is still 1, so
    // one piece is bought.
    flour->sendserver_buy_mystery_store_item();
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    const ObjData* item = objects->FindObjData(9, 1, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item), 1);
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->stored({9, 1, 0}), 1);
}

TEST_F(PremiumSpecialTest, GoodsNamesFollowTheGoodsType)
{
    // Missing texts would make an expected name empty and let a broken lookup pass unnoticed, so
    // two of the texts are checked first.
    ASSERT_FALSE(text(13682).empty());
    ASSERT_FALSE(text(289).empty());
    struct Case {
        const char* what;
        int gtype, type, subtype, frame, count;
        std::string name;
    } cases[] = {
        {"gtype 1 with its count", 1, 0, 0, 0, 500, text(289) + " 500"},
        {"gtype 2 with its count", 2, 0, 0, 0, 7, text(3259) + " 7"},
        {"billboard of NPC 1", 3, 1, 0, 0, 0, text(13682)},
        {"billboard of NPC 8", 3, 8, 0, 0, 0, text(13676)},
        {"billboard of NPC 9", 3, 9, 0, 0, 0, ""},
        {"costume type 0", 4, 0, 2, 0, 0, ""},
        {"gtype 6", 6, 1, 1, 1, 1, ""},
        {"gtype -1", -1, 1, 1, 1, 1, ""},
    };
    // The names are asked for directly, without a row. Goods types and NPC numbers outside the
    // known ones must give an empty name: NPC 8 still has a text, NPC 9 has none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(magic_goods::fnGachaObjName(c.gtype, c.type, c.subtype, c.frame, c.count), c.name);
    }
}

} // namespace
