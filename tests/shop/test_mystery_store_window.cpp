// The mystery store window against the local server: the page it opens on, the page taps and the
// card-state rule of the exchange radio, the my-cards panel that takes a touch only to close, the
// buy popup's count bounds, and a billboard purchase booked on both sides.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/GuestWindowGround.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicShopItemData.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "support/AnswerWait.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"

namespace {

using Store = CSNGNewMagicShopWnd;

// Cafe, gold and cash are the starting values the money checks subtract from: two billboards at 50
// cash leave 300 of the 400.
constexpr long kCafe = 6566;
constexpr int kGold = 5000;
constexpr int kCash = 400;
constexpr const char* kBuy = "mystery_store/buy_mystery_store_item";

// Rows 0 and 1 are the store's own; the last belongs to the premium shop.
constexpr const char* kGoods =
    "Type,SubType,Frame,PriceType,Amount,gtype,Text,ShopKind\n"
    "3,2,0,1,50,200,13689,0\n"   // a grade-2 billboard of NPC 3 for 50 cash
    "49,1,0,0,10,0,64901,0\n"    // a magic lamp for 10 gold: inventory, no storage bound
    "9,1,0,0,200,0,50021,1\n";

// The store window and the NPC window are installed here, but not the result popup. Goods come
// from a small table written per test, so row numbers and prices are fixed by kGoods.
class MysteryStoreWindowTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // The client reads the enciphered file and the server its own copy of the same rows. Were
        // they to differ, the two sides could disagree on a good or its price.
        writeEnciphered("Data/MagicShopItemData.csv", kGoods);
        server.setDataTable("MagicShopItemData.csv", writeResource("server/MagicShopItemData.csv", kGoods));
        // Emptied after the file is written, so no rows read for an earlier test remain in place
        // of these.
        MagicShopItemTable::shared().clear();
        MagicStoreState::shared().reset();
        CZQObjectTables::DeleteObjTables();
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        CSNGStorageMgr::deleteDelivery();
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == WndSlot::NewMagicShopWnd)
                windowground::install(ctrl, row.make(), row.slot, row.layout, row.index, row.z);
        ASSERT_NE(store(), nullptr);
        avata = windowground::install(ctrl, new CSNGAvataWnd(), WndSlot::AvataWnd, "", 0, 0);
        avata->setting_NpcInfo();
        user = playAs({.cafe = kCafe, .account = 66, .level = 14, .gold = kGold, .cash = kCash});
    }
    void TearDown() override
    {
        MagicShopItemTable::shared().clear();
        MagicStoreState::shared().reset();
        user = nullptr;
        objects.reset();
        kinds.reset();
        CZQObjectTables::DeleteObjTables();
        CSNGStorageMgr::deleteDelivery();
        LoginTest::TearDown();
    }

    Store* store() const { return Store::shared(); }
    UserData* record() const { return user->getUserData(); }
    void open()
    {
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(true);
        frames(2);
        ASSERT_TRUE(store()->isVisible());
    }
    // Opens the buy popup on shop row `item` through the store.
    void choose(int item)
    {
        const auto goods = MagicShopItemTable::shared().fnMagicShopDataWhere(WHERE_MAGICSHOP_SHOP);
        ASSERT_LT(static_cast<std::size_t>(item), goods.size());
        store()->setting_BuyShopItem(goods[static_cast<std::size_t>(item)]);
        ASSERT_TRUE(store()->WndAtIndex(Store::kBuyPopup)->isVisible());
    }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> kinds;
    engine::RefPtr<CSNGUser> user;
    CSNGAvataWnd* avata = nullptr;
};

TEST_F(MysteryStoreWindowTest, ItOpensOnTheShopPageWithTheStoresOwnGoods)
{
    open();
    EXPECT_EQ(shopApi().CSNGNewMagicShopWnd.getCurrentTap(), 0) << "no remembered page opens page 0";
    auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(store()->WndAtIndex(Store::kShopList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->gettotalItemCount(), 2u) << "shop kind 0 only";
    EXPECT_TRUE(store()->WndAtIndex(Store::kShopFrame)->isVisible());
    EXPECT_FALSE(store()->WndAtIndex(Store::kBuyPopup)->isVisible());

    // A remembered page is the one the next opening shows.
    shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(false);
    // Set while the store is closed, since the page is picked up when the window opens.
    shopApi().CSNGNewMagicShopWnd.setShowPage(3);
    open();
    EXPECT_EQ(store()->getCurrentTap(), 3);
    EXPECT_TRUE(store()->WndAtIndex(Store::kGachaFrame)->isVisible());
    EXPECT_FALSE(store()->WndAtIndex(Store::kShopFrame)->isVisible());
}

TEST_F(MysteryStoreWindowTest, PageTapsAndTheStoreStateOfTheExchangeRadio)
{
    open();
    // The exchange radio, 319, is the control that depends on the card state: 1 leads to page 1,
    // while 0 and 3 lead to page 2. The titles 306 and 307 are tapped with states that would send
    // the radio to the other page.
    struct Case {
        const char* what;
        int control;
        int16_t state;
        int page;
    } cases[] = {
        {"the exchange radio with state 3 opens the card trade", 319, 3, 2},
        {"the exchange radio with state 0 opens the card trade", 319, 0, 2},
        {"the exchange radio with state 1 opens the exchange", 319, 1, 1},
        {"the exchange title opens the exchange whatever the state", 306, 3, 1},
        {"the trade title", 307, 1, 2},
        {"the gacha radio", 362, 1, 3},
        {"the fifth page", 321, 1, 5},
        {"the sixth page", 361, 1, 6},
        {"the shop radio", 317, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because the state would otherwise carry over from the one
        // before.
        MagicStoreState::shared().setCheckUI(c.state);
        tapControl(store(), c.control);
        EXPECT_EQ(store()->getCurrentTap(), c.page);
        EXPECT_EQ(store()->getShowPage(), c.page) << "the page is remembered for the next opening";
    }
}

TEST_F(MysteryStoreWindowTest, AnOpenMyCardsPanelTakesTheNextTouchOnlyToClose)
{
    open();
    tapControl(store(), 362);
    ASSERT_EQ(store()->getCurrentTap(), 3);
    CZQBaseSpriteWnd* panel = store()->WndAtIndex(Store::kMyCards);
    ASSERT_NE(panel, nullptr);
    // The closed position is kept as the reference: opening moves the panel down by 320, and
    // closing must bring it back exactly here.
    const float rest = panel->getPosition().y;
    tapControl(store(), Store::kMyCards);
    ASSERT_TRUE(store()->isMyCardOpen());
    EXPECT_FLOAT_EQ(panel->getPosition().y, rest + 320.0f);

    // The same radio is tapped twice. The first touch is used up by closing the panel and the page
    // stays 3; the second reaches the radio and opens page 0.
    tapControl(store(), 317);
    EXPECT_FALSE(store()->isMyCardOpen());
    EXPECT_FLOAT_EQ(panel->getPosition().y, rest);
    EXPECT_EQ(store()->getCurrentTap(), 3) << "the touch only closed the panel";
    tapControl(store(), 317);
    EXPECT_EQ(store()->getCurrentTap(), 0);
}

TEST_F(MysteryStoreWindowTest, BuyCountsStayWithinTheirBounds)
{
    open();
    choose(0);
    tapControl(store(), Store::kBuyMinus);
    EXPECT_EQ(store()->getBuyCount(), 1) << "a step down from 1 stays at 1";
    // Twelve steps from 1 would make 13, so the bound of 10 is really met. The cost follows the
    // bounded count, 10 times 50, and may exceed the 400 cash held: the popup limits the count,
    // not the money.
    for (int i = 0; i < 12; ++i)
        tapControl(store(), Store::kBuyPlus);
    EXPECT_EQ(store()->getBuyCount(), 10) << "billboards stop at 10";
    EXPECT_EQ(windowground::labelOf(store(), Store::kBuyCost), "500");

    choose(1);
    // Choosing another good starts the count at 1 again, not at the 10 left by the billboards.
    EXPECT_EQ(store()->getBuyCount(), 1);
    for (int i = 0; i < 99; ++i)
        tapControl(store(), Store::kBuyPlus);
    EXPECT_EQ(store()->getBuyCount(), 100);
    tapControl(store(), Store::kBuyPlus);
    // The lamp's upper end differs from the billboard's: one step beyond 100 falls back to 99
    // where billboards simply stay at 10.
    EXPECT_EQ(store()->getBuyCount(), 99) << "a step past 100 gives 99";
}

TEST_F(MysteryStoreWindowTest, TwoBillboardsAreBookedToTheNpcOnBothSides)
{
    open();
    choose(0);
    tapControl(store(), Store::kBuyPlus);
    tapControl(store(), Store::kBuySend);
    EXPECT_FALSE(store()->WndAtIndex(Store::kBuyPopup)->isVisible());
    ASSERT_TRUE(answerwait::answered(server, kBuy, 1));
    const auto sent = server.requestsFor(kBuy);
    ASSERT_EQ(sent.size(), 1u);
    // After the cafe come type 3, subtype 2 and frame 0, then the count 2, price type 1 and the
    // gtype 200 from the goods row.
    EXPECT_EQ(sent[0].P, std::to_string(kCafe) + ",3,2,0,2,1,200");
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - 100));
    EXPECT_EQ(avata->fnGetNPCBillBoardCount(3, 1), 2) << "grade 2 counted from 1 is index 1";
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    // The server's key counts the grade from 1, so NB3_2 is the same count the client holds at
    // index 1 for NPC 3.
    EXPECT_EQ(held->npcs.number("NB3_2"), 2);
    EXPECT_TRUE(store()->getisBuyNomalItem());
    EXPECT_EQ(store()->getBuyItem(), nullptr) << "a success clears the choice";

    // A refused answer books nothing and the next purchase goes through.
    answerWith(kBuy, -100);
    choose(0);
    tapControl(store(), Store::kBuySend);
    ASSERT_TRUE(answerwait::answered(server, kBuy, 2));
    handedBack();
    EXPECT_EQ(avata->fnGetNPCBillBoardCount(3, 1), 2);
    // The refusal has to be lifted here, or the lamp purchase would get it as well.
    server.clearAnswers();
    // The portrait box of -100 stands above the store, so the next purchase is sent directly.
    choose(1);
    store()->sendserver_buy_mystery_store_item();
    ASSERT_TRUE(answerwait::answered(server, kBuy, 3));
    // The lamp costs 10 gold, so 5000 becomes 4990. The cash isn't involved, as its price type is
    // 0.
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold - 10));
}

TEST_F(MysteryStoreWindowTest, AFailedPurchaseBooksNothingAndTheNextOneGoesThroughTheButton)
{
    open();
    // Failed requests reach the server and count too, so the total to wait for grows with each
    // pass and once more for the purchase after the loop.
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // A case either drops the connection with no answer or returns a refusal code. Both must
        // leave the billboard count at 0 and the cash at 400.
        if (c.drop)
            server.setFault(kBuy, testserver::Fault::closedWithoutAnswer());
        else
            answerWith(kBuy, std::stoi(c.result));
        choose(0);
        tapControl(store(), Store::kBuySend);
        ASSERT_TRUE(answerwait::answered(server, kBuy, ++asked));
        handedBack();
        server.clearFaults();
        server.clearAnswers();
        EXPECT_EQ(avata->fnGetNPCBillBoardCount(3, 1), 0);
        EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash));
        // The failure's message box would cover the store and take the next case's tap on the buy
        // button.
        windowground::closeBox(ctrl);
    }
    choose(0);
    tapControl(store(), Store::kBuySend);
    ASSERT_TRUE(answerwait::answered(server, kBuy, ++asked));
    handedBack();
    // One billboard for 50 cash, leaving 350. This shows that no failed try left the store waiting
    // or charged anything afterwards.
    EXPECT_EQ(avata->fnGetNPCBillBoardCount(3, 1), 1);
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - 50));
}

} // namespace
