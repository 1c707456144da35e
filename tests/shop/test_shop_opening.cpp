// Opening and closing the item shop: the scenario quests that refuse it or open it without a
// read, the inventory read behind the gate (a failed answer leaves it closed), and the badges
// and the HUD's shop badge on closing. Its rows: locks, limits, prices and selling a held copy.
#include "app/LoginFixture.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "guests/GuestWindowGround.h"
#include "hud/HudApi.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGShopScrollItemWnd.h"
#include "shop/CSNGShopWnd.h"
#include "shop/ShopItemInfo.h"
#include "data/ObjData.h"
#include "player/UserData.h"
#include "data/CZQLocalizaion.h"
#include "shop/ShopApi.h"
#include "support/AnswerWait.h"
#include "world/WorldApi.h"
#include "player/CSNGObjectInfo.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQWndTable.h"
#include "cafe/CafeApi.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "support/EngineFixture.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"
#include "outside/OutsideApi.h"

namespace {

// The cafe id shared by the player, the server's state and the expected request fields. The map
// script of a later fixture spells out the same number, so both change together.
constexpr long long kCafe = 5151;
constexpr const char* kRead = "inven_objs/get_inven_objs";

// Logs a player in against the test server and takes the shop window from the window table. The
// scenario quest and the HUD badge are fixture members behind links, so a test steers the shop by
// changing them.
class ShopOpening : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::ShopWnd, "Data/UI/Shop_new.UI", 85))
            << "no window table row for the shop";
        ASSERT_NE(shop(), nullptr);
        // The inventory keeps only items of the tables.
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        user = playAs({.cafe = kCafe, .level = 12});
        user->setInvenMgr(new CSNGInvenMgr());
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        // The three copies are put on the server only, while the player's own inventory starts
        // empty. held() can therefore give 3 only after a read has been answered and taken in.
        state->inventory[{15, 2, 0}] = 3;
        server.setCafeState(kCafe, *state);
        // The lambda reads `quest` when it is called, so a test sets the member and needs no new
        // link. Lines other than 0 report no quest.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int line) { return line == 0 ? quest : 0; });
        hudApi().CZQHudInfoLayer.getShopNewBtn.link([this] { return badge.get(); });
        // Making the node after the link is fine, because the link looks at the member only when
        // it is called.
        badge = engine::Node::create();
    }
    CSNGShopWnd* shop() const { return CSNGShopWnd::shared(); }
    std::size_t reads() const { return server.requestsFor(kRead).size(); }
    // Counts in the player's local inventory, not in the server's state, and gives 0 when the item
    // has no record.
    int held(int type, int subtype, int frame) const
    {
        for (const InvenObject& o : user->getInvenMgr()->getObjectInven())
            if (o.info && o.info->sameItem(type, subtype, frame))
                return static_cast<int>(o.info->getCount());
        return 0;
    }

    void TearDown() override
    {
        kinds.reset();
        objects.reset();
        LoginTest::TearDown();
    }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> kinds;
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<engine::Node> badge;
    int quest = 0;
};

TEST_F(ShopOpening, TheReadOpensItWithTheInventoryAndTheBackKeyClosesIt)
{
    shopApi().CSNGShopWnd.SetShow(true);
    // SetShow only starts the opening. The window and the inventory can be checked once the read
    // has been answered.
    ASSERT_TRUE(answerwait::answered(server, kRead, 1));
    EXPECT_TRUE(shop()->isVisible());
    EXPECT_EQ(held(15, 2, 0), 3) << "the answer reached the inventory";
    ASSERT_EQ(server.requestsFor(kRead).size(), 1u);
    EXPECT_EQ(server.requestsFor(kRead)[0].pFields, (std::vector<std::string>{std::to_string(kCafe)}));
    // The close stack may hold other windows too, so the whole of it is searched for the shop's
    // own entry, the one with index -1.
    bool armed = false;
    for (const tagCLOSEUIINFO& r : ctrl->getCloseStack())
        armed = armed || (r.wnd == shop() && r.index == -1);
    EXPECT_TRUE(armed);
}

TEST_F(ShopOpening, AFailedReadLeavesItClosed)
{
    // The failing answer is set before the opening, so the first read already meets it. Neither
    // the window nor the three copies may appear afterwards.
    server.setAnswer(kRead, R"(<RSLT Result="-1" timestamp="1700000000"></RSLT>)");
    shopApi().CSNGShopWnd.SetShow(true);
    ASSERT_TRUE(answerwait::answered(server, kRead, 1));
    EXPECT_FALSE(shop()->isVisible());
    EXPECT_EQ(held(15, 2, 0), 0);
}

TEST_F(ShopOpening, ScenarioQuestsRefuseItOrOpenItWithoutARead)
{
    struct Case {
        int quest;
        bool opens;
    };
    for (const Case c : {Case{5, false}, Case{3, true}, Case{20, true}}) {
        SCOPED_TRACE(c.quest);
        quest = c.quest;
        // Closing first gives each case a hidden window. Otherwise an opening from an earlier case
        // could pass for one of this case.
        shop()->SetShow(false);
        shop()->SetShow(true);
        EXPECT_TRUE(answerwait::handBack());
        EXPECT_EQ(shop()->isVisible(), c.opens);
        // The count runs over all the cases, so a single read in one of them would fail this check
        // for the cases after it as well.
        EXPECT_EQ(reads(), 0u);
    }
}

TEST_F(ShopOpening, ClosingDropsTheSeenBadgesAndTheHudBadgeSumsTheUnseen)
{
    // Under quest 3 the shop opens without a read, so this test has no answer to wait for.
    quest = 3;
    // The opening jumps to list 11's news, which are then seen; list 14's are not.
    for (int list : {11, 14})
        shop()->setNewItemUnseen(list, true);
    shop()->setNewItemCount(11, 2);
    shop()->setNewItemCount(14, 4);
    shop()->SetShow(true);
    EXPECT_EQ(shop()->getCategoryPage(), 69);
    EXPECT_TRUE(shop()->isBadgeShown(11));
    EXPECT_TRUE(shop()->isBadgeShown(14));
    // Tab 69's badge (98, 99) and sub-tab 76's (106, 107); the garden tab's total (104, 105).
    EXPECT_TRUE(windowground::shownIn(shop(), 98));
    EXPECT_EQ(windowground::labelOf(shop(), 99), "2");
    EXPECT_EQ(windowground::labelOf(shop(), 107), "4");
    EXPECT_TRUE(windowground::shownIn(shop(), 104));
    EXPECT_EQ(windowground::labelOf(shop(), 105), "4");
    EXPECT_FALSE(windowground::shownIn(shop(), 54)) << "no furnishing news";
    // Closing treats the two lists differently. List 11 was on show, so its badge and its count of
    // 2 go; list 14 was not, so its badge and its count of 4 stay, and the HUD badge stays on for
    // it.
    shop()->SetShow(false);
    EXPECT_FALSE(windowground::shownIn(shop(), 98));
    EXPECT_TRUE(windowground::shownIn(shop(), 106));
    EXPECT_FALSE(shop()->isBadgeShown(11));
    EXPECT_EQ(shop()->getNewItemCount(11), 0);
    EXPECT_TRUE(shop()->isBadgeShown(14)) << "list 14 was not looked at";
    EXPECT_EQ(shop()->getNewItemCount(14), 4);
    EXPECT_TRUE(badge->isVisible());
    // Once list 14's flag is off, nothing unseen is left. The second closing, on a window already
    // closed, must still work out the HUD badge again and hide it.
    shop()->setNewItemUnseen(14, false);
    shop()->SetShow(false);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(ShopOpening, OtherSubsystemsReachTheTabsAndTheBadgeReset)
{
    shopApi().CSNGShopWnd.ShowRadioBtnWnd(69);
    EXPECT_EQ(static_cast<int>(shop()->getemItemType()), 11);
    // One list from each side of the shop is given a badge, so the reset is seen to clear list 3
    // and to leave list 14 alone.
    shop()->setBadgeShown(3, true);
    shop()->setBadgeShown(14, true);
    shopApi().CSNGShopWnd.hideNewBadges();
    EXPECT_FALSE(shop()->isBadgeShown(3));
    EXPECT_TRUE(shop()->isBadgeShown(14)) << "the garden lists keep theirs";
}

// Texts that name their id.
constexpr const char* kTexts = "Index,Text\n1,L1:%d\n77,T77\n94,G:%s/%d\n95,C:%s/%d\n96,T96\n79,T79:%s/%d\n80,T80\n81,T81\n82,T82:%d\n99,T99\n100,T100\n"
                               "108,T108:%d\n114,T114\n133,T133\n839,T839\n2888,T2888\n3703,T3703\n6932,T6932\n"
                               "12091,S:%s/%d\n12092,T12092\n12096,T12096\n12097,T12097\n";

// Adds what a single row needs: texts that show their own id and arguments, the row template, and
// a level 10 player. The tests hand entries to the row directly, without filling a list first.
class ShopRows : public ShopOpening {
protected:
    void SetUp() override
    {
        ShopOpening::SetUp();
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/Language_en.csv", kTexts);
        // The shared text table is dropped after the new file is written, so that the next use
        // loads these texts in place of the ones read before.
        CZQLocalizaion::DeleteShareLocalizaion();
        shop()->setVisible(true);
        shop()->setVisible(false);
        row = dynamic_cast<CSNGShopScrollItemWnd*>(shop()->WndAtIndex(CSNGShopWnd::kRowTemplate));
        ASSERT_NE(row, nullptr) << "the row template";
        // Replaces the level 12 given at login. The lock and truck limits below are worked out for
        // level 10.
        user->getUserData()->setLevel(10);
    }
    // An entry of (type, subtype, frame) as the lists make it.
    engine::RefPtr<ShopItemInfo> entry(int type, int subtype, int frame, uint8_t kind, uint32_t price, int level = 1)
    {
        engine::RefPtr<ShopItemInfo> e(new ShopItemInfo());
        // The RefPtr took a reference of its own, so the one from new is given back here and the
        // returned pointer is the sole owner.
        e->release();
        // EXPECT is used because an ASSERT returns without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(e->Init("button_ok.spr", "Thing", 0, price, kind, static_cast<uint16_t>(frame), 1));
        e->setItemType(type);
        e->setItemSubType(subtype);
        e->setItemLevel(level);
        return e;
    }
    std::string label(int index) const { return windowground::labelOf(row, index); }
    bool shown(int index) const { return windowground::shownIn(row, index); }
    using W = CSNGShopScrollItemWnd;
    // Borrowed from the shop window, which owns the row, so it is not released here.
    CSNGShopScrollItemWnd* row = nullptr;
};

// Checks both sides of the limit for a level 10 player. An entry of level 12 is locked and shows
// that level in place of its price, while one of exactly 10 is open.
TEST_F(ShopRows, ALevelAboveThePlayersLocksTheRowAndHidesThePrice)
{
    auto e = entry(15, 1, 0, ShopItemInfo::kGold, 500, 12);
    row->SetItemInfo(e.get());
    EXPECT_TRUE(row->getisLocked());
    EXPECT_EQ(label(W::kText), "L1:12");
    EXPECT_FALSE(shown(W::kPrice));
    EXPECT_FALSE(shown(W::kCurrency));
    auto open = entry(15, 1, 0, ShopItemInfo::kGold, 500, 10);
    row->SetItemInfo(open.get());
    EXPECT_FALSE(row->getisLocked());
    EXPECT_EQ(label(W::kPrice), "500");
    EXPECT_TRUE(shown(W::kCurrency));
}

// Works through the fleet limit as (player level - required level) / step + 1. A case is full once
// the trucks owned reach the limit, and the row then locks and names the next level, if there is
// one.
TEST_F(ShopRows, TheTruckLimitGrowsByLevelStepsAndAStepOfZeroKeepsTheMaximum)
{
    ObjData* truck = objects->FindObjData(39, 1, 0);
    ASSERT_NE(truck, nullptr);
    truck->setMaxObjCount(4);
    // This is what the price rises by for each truck already owned. With two trucks the row shows
    // 100 x 2 + 1000 = 1200.
    truck->setIngIndex1(100);
    struct Case {
        const char* what;
        int reqLevel, addReqLevel, trucks;
        std::string count, text;
        bool full;
    };
    const Case cases[] = {
        // (10 - 5) / 5 + 1 = 2 trucks at level 10; the next at 2 x 5 + 5.
        {"two of two", 5, 5, 2, "2/2", "T82:15", true},
        {"one of two", 5, 5, 1, "1/2", "", false},
        // Below the first step: the next at 12 + 5.
        {"below the first step", 12, 5, 0, "0/0", "T82:17", true},
        // A step of 0 would divide by zero: the table's maximum of 4.
        {"step of zero", 5, 0, 3, "3/4", "", false},
        {"step of zero, full", 5, 0, 4, "4/4", "T81", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record belongs to the loaded table, so these setters change what the row looks up.
        // The table is loaded anew for each test, so the changes do not leak into others.
        truck->setReqLevel(static_cast<int16_t>(c.reqLevel));
        truck->setAddReqLevel(static_cast<uint8_t>(c.addReqLevel));
        // The number owned comes from the player's data, not from objects standing on a map.
        user->getUserData()->setMaxTruckCount(c.trucks);
        auto e = entry(39, 1, 0, ShopItemInfo::kGold, 1000);
        truck->setExplain("");
        row->SetItemInfo(e.get());
        EXPECT_EQ(label(W::kNumberCheck), c.count);
        EXPECT_EQ(row->getMaxCnt(), c.full);
        EXPECT_EQ(row->getisLocked(), c.full);
        // The text names what blocks the purchase, so it is compared only in the cases where the
        // fleet is full.
        if (c.full) {
            EXPECT_EQ(label(W::kText), c.text);
        }
        // The row shows the price of the next truck.
        EXPECT_EQ(label(W::kPrice), std::to_string(100 * c.trucks + 1000));
    }
}

// 999 stands for no limit worth showing, so the count is hidden. With a limit of 10 the same entry
// shows 0/10, as no clock stands.
TEST_F(ShopRows, ALimitOf999ShowsNoCount)
{
    ObjData* clock = objects->FindObjData(15, 2, 0);
    ASSERT_NE(clock, nullptr);
    clock->setMaxObjCount(999);
    auto e = entry(15, 2, 0, ShopItemInfo::kGold, 300);
    row->SetItemInfo(e.get());
    EXPECT_FALSE(shown(W::kNumberCheck));
    clock->setMaxObjCount(10);
    row->SetItemInfo(e.get());
    EXPECT_TRUE(shown(W::kNumberCheck));
    EXPECT_EQ(label(W::kNumberCheck), "0/10");
}

// Needs no fixture, since saleValue works from the entry alone. 30 cash gives 30 x 20 = 600 and 95
// gold gives 95 / 10 = 9, rounded down. Types 2 and 73 give 0 when priced in cash, but type 2
// priced in gold still gives 9.
TEST(ShopSaleValue, CashTwentyTimesGoldATenthAndARibbonPetToyNothing)
{
    struct Case {
        int type;
        uint8_t kind;
        uint32_t price;
        int value;
    };
    for (const Case c : {Case{15, ShopItemInfo::kCash, 30, 600}, Case{15, ShopItemInfo::kGold, 95, 9},
                         Case{2, ShopItemInfo::kCash, 30, 0}, Case{73, ShopItemInfo::kCash, 4, 0},
                         Case{2, ShopItemInfo::kGold, 95, 9}}) {
        SCOPED_TRACE(c.type);
        engine::RefPtr<ShopItemInfo> e(new ShopItemInfo());
        e->release();
        e->setItemType(c.type);
        e->setType(c.kind);
        e->setPrice(c.price);
        EXPECT_EQ(CSNGShopScrollItemWnd::saleValue(*e), c.value);
    }
}

// Goes through the sale in two steps: the touch on the sell button opens the panel and the
// question, then the sale itself is called directly for one copy, in place of answering the box.
TEST_F(ShopRows, SellingAHeldCopyAsksThenSendsAndTheRowCountsOneLess)
{
    auto e = entry(15, 2, 0, ShopItemInfo::kCash, 30);
    // The server has to know the copy by this id, because the request carries it instead of the
    // type and subtype.
    e->setInvenId(1150200);
    e->setInvenNum(3);
    row->SetItemInfo(e.get());
    EXPECT_EQ(label(W::kHeld), "3");
    stWndEventPrc touch;
    touch.kind = WND_KIND_BUTTON;
    touch.index = W::kSell;
    touch.message = WND_MSG_ENDED;
    row->EventPro(touch);
    EXPECT_TRUE(shown(W::kHeldPanel));
    // The entry costs 30 cash, so a copy sells for 30 x 20 = 600. The panel and the question must
    // show the same amount.
    EXPECT_EQ(label(W::kSalePrice), "600");
    EXPECT_TRUE(boxShows("S:Thing/600"));
    ASSERT_TRUE(row->SaleInvenObject(1));
    ASSERT_EQ(server.requestsFor("inven_objs/sell_inven_obj").size(), 1u);
    // The fields are the cafe id, the inventory id and the number sold, in that order.
    EXPECT_EQ(server.requestsFor("inven_objs/sell_inven_obj")[0].pFields,
              (std::vector<std::string>{std::to_string(kCafe), "1150200", "1"}));
    // The entry, the row's label and the server's state each keep a count, and each must fall from
    // 3 to 2.
    EXPECT_EQ(e->getInvenNum(), 2);
    EXPECT_EQ(label(W::kHeld), "2");
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->inventory.at({15, 2, 0}), 2) << "the server's next read sees it";
}

TEST_F(ShopRows, ARefusedSaleShowsItsBoxAndKeepsTheRow)
{
    auto e = entry(15, 2, 0, ShopItemInfo::kCash, 30);
    // An id other than the one the successful sales use. The sale must report failure, show text
    // 12097 and leave both counts at 3.
    e->setInvenId(999);
    e->setInvenNum(3);
    row->SetItemInfo(e.get());
    EXPECT_FALSE(row->SaleInvenObject(1));
    EXPECT_TRUE(boxShows("T12097"));
    EXPECT_EQ(e->getInvenNum(), 3);
    EXPECT_EQ(label(W::kHeld), "3");
}

// Result 0, a negative Result and a dropped transfer each keep the copy, its count and its row;
// the next sale goes out and is kept.
TEST_F(ShopRows, AFailedSaleKeepsTheCopyAndTheNextSaleGoes)
{
    constexpr const char* kSell = "inven_objs/sell_inven_obj";
    auto e = entry(15, 2, 0, ShopItemInfo::kCash, 30);
    e->setInvenId(1150200);
    e->setInvenNum(3);
    row->SetItemInfo(e.get());
    for (const auto& failure : windowground::kFailedAnswers) {
        SCOPED_TRACE(failure.what);
        // A dropped transfer brings no answer at all, while the other failures bring one with a
        // failing Result. The two are set up through different server calls.
        if (failure.drop)
            server.setFault(kSell, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(kSell, std::string("<RSLT Result=\"") + failure.result + "\" timestamp=\"1700000000\"></RSLT>");
        EXPECT_FALSE(row->SaleInvenObject(1));
        // Exactly one request per pass shows that a failed sale is not sent again. The count holds
        // because the requests are cleared at the end of each pass.
        EXPECT_EQ(server.requestsFor(kSell).size(), 1u);
        EXPECT_EQ(e->getInvenNum(), 3);
        EXPECT_EQ(label(W::kHeld), "3");
        // Answers and faults are both cleared, whichever of them was set, so the next pass and the
        // sale after the loop meet a normal server.
        server.clearAnswers();
        server.clearFaults();
        server.clearRequests();
    }
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state.has_value());
    // Checked before the last sale, so the fall to 2 that follows can come only from the sale that
    // worked.
    EXPECT_EQ(state->inventory.at({15, 2, 0}), 3) << "the server still holds three";
    ASSERT_TRUE(row->SaleInvenObject(1));
    EXPECT_EQ(e->getInvenNum(), 2);
    EXPECT_EQ(label(W::kHeld), "2");
}

// A truck purchase the server fails or drops changes nothing and leaves the shop open; the next
// one is bought.
TEST_F(ShopRows, AFailedTruckPurchaseChangesNothingAndTheNextIsBought)
{
    constexpr const char* kCreate = "incafe_objs/create_incafe_obj";
    // Gold is set twice, here for the client and below in the server's state. Either side could
    // turn the purchase down, and this test is about the server's answer failing.
    user->getUserData()->setGold(5000);
    auto rich = server.cafeState(kCafe);
    ASSERT_TRUE(rich.has_value());
    rich->player.set("G", std::int64_t{5000});
    server.setCafeState(kCafe, *rich);
    const auto before = server.cafeState(kCafe);
    ASSERT_TRUE(before.has_value());
    auto e = entry(39, 1, 0, ShopItemInfo::kGold, 0);
    shop()->setChoiceItemInfo(e.get());
    // Sets the box's answer to yes beforehand, since BuyTruck is called directly and looks at that
    // answer.
    ctrl->getMessageBox()->setOk(true);
    for (const auto& failure : windowground::kFailedAnswers) {
        SCOPED_TRACE(failure.what);
        if (failure.drop)
            server.setFault(kCreate, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(kCreate, std::string("<RSLT Result=\"") + failure.result + "\" timestamp=\"1700000000\"></RSLT>");
        // Shown again in each pass, so that finding it visible afterwards says something about
        // this purchase and not an earlier one.
        shop()->setVisible(true);
        shop()->BuyTruck(nullptr, nullptr);
        EXPECT_EQ(server.requestsFor(kCreate).size(), 1u);
        EXPECT_TRUE(shop()->isVisible());
        const auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->player.number("TC"), before->player.number("TC"));
        EXPECT_EQ(state->player.number("G"), 5000);
        server.clearAnswers();
        server.clearFaults();
        server.clearRequests();
    }
    shop()->BuyTruck(nullptr, nullptr);
    ASSERT_EQ(server.requestsFor(kCreate).size(), 1u);
    // A purchase that succeeds closes the shop, in contrast to the failed ones in the loop.
    EXPECT_FALSE(shop()->isVisible());
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->player.number("TC"), before->player.number("TC") + 1);
    // 5000 less the truck's 1000. The entry's own price was 0, so the amount charged is the
    // server's and not the one the client showed.
    EXPECT_EQ(state->player.number("G"), 4000);
}

TEST_F(ShopRows, ABoughtObjectGoesToPlacementOnlyWhenThePlayerHasThePrice)
{
    std::vector<std::pair<int, int>> placed;
    // Stands in for the map: it records what the shop hands over and places nothing. A missing
    // record would show up as type -1.
    worldApi().VAZPanZoomLayer.TakeOutInvenObject.link([&](CSNGObjectInfo* record, uint8_t putType, bool) {
        placed.emplace_back(record ? record->getObjType() : -1, putType);
    });
    user->getUserData()->setGold(400);
    shop()->setemItemType(CSNGShopWnd::kListFurniture);
    shop()->setVisible(true);
    auto e = entry(15, 2, 0, ShopItemInfo::kGold, 500);
    row->SetItemInfo(e.get());
    stWndEventPrc touch;
    touch.kind = WND_KIND_BUTTON;
    touch.index = W::kIcon;
    touch.message = WND_MSG_ENDED;
    // A touch on the icon is the purchase. It is sent twice for the same row, first with 400 gold
    // and then with exactly 500, which must be enough.
    row->EventPro(touch);
    EXPECT_TRUE(placed.empty()) << "400 gold is short of 500";
    EXPECT_TRUE(shop()->isVisible());
    user->getUserData()->setGold(500);
    row->EventPro(touch);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (std::pair<int, int>{15, 2})) << "placement kind 2: a purchase";
    EXPECT_FALSE(shop()->isVisible());
    // For an ordinary object the shop sends no request itself, unlike for a truck, which is bought
    // on the server at once.
    EXPECT_TRUE(server.requestsFor("incafe_objs/create_incafe_obj").empty()) << "the placed object sends it";
}

TEST_F(ShopRows, AConfirmedTruckIsBoughtOnTheServerAndTheShopCloses)
{
    user->getUserData()->setGold(5000);
    // The server charges the sample truck's 1000 gold.
    auto rich = server.cafeState(kCafe);
    ASSERT_TRUE(rich.has_value());
    rich->player.set("G", std::int64_t{5000});
    server.setCafeState(kCafe, *rich);
    shop()->setVisible(true);
    const auto before = server.cafeState(kCafe);
    ASSERT_TRUE(before.has_value());
    auto e = entry(39, 1, 0, ShopItemInfo::kGold, 0);
    shop()->setChoiceItemInfo(e.get());
    // The same entry is tried with no and then with yes, so the difference in requests comes from
    // the answer alone.
    ctrl->getMessageBox()->setOk(false);
    shop()->BuyTruck(nullptr, nullptr);
    EXPECT_TRUE(server.requestsFor("incafe_objs/create_incafe_obj").empty()) << "no yes, no purchase";
    ctrl->getMessageBox()->setOk(true);
    shop()->BuyTruck(nullptr, nullptr);
    ASSERT_EQ(server.requestsFor("incafe_objs/create_incafe_obj").size(), 1u);
    // The first field is the cafe id, and the fourth and fifth are the entry's type 39 and subtype
    // 1.
    EXPECT_EQ(server.requestsFor("incafe_objs/create_incafe_obj")[0].pFields,
              (std::vector<std::string>{std::to_string(kCafe), "0.000000", "0.000000", "39", "1", "0", "0", "0"}));
    EXPECT_FALSE(shop()->isVisible());
    const auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->player.number("TC"), before->player.number("TC") + 1) << "the fleet grew";
    EXPECT_EQ(state->player.number("G"), 4000) << "the truck's price was charged";
}

// Purchases that depend on what stands in the cafe: a one-layer map whose interior objects are
// the test's `standing` list.
class ShopBuying : public ShopRows {
protected:
    // The map has to be the shown one before a purchase is tried, which the assertion below
    // confirms. The links then feed it the test's objects and record what the shop places or
    // changes.
    void SetUp() override
    {
        ShopRows::SetUp();
        if (HasFatalFailure())
            return;
        map = std::make_unique<CSNGBaseMapMgr>();
        ASSERT_TRUE(map->ReadServerScriptInfo(
            "<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"5151\" X=\"0\" Y=\"0\" ObjFile=\"1\" "
            "FloorSub=\"1\" Frame=\"0\" WallSub=\"1\" WallFrame=\"0\" Width=\"20\" Height=\"20\" Type=\"1\"/>"
            "</BaseMap></RSLT>"));
        ASSERT_EQ(CSNGBaseMapMgr::getShown(), map.get());
        // Returns a copy of the list at each call, so objects a test adds or removes take effect
        // at once. Only map index 0 has objects.
        cafeApi().CSNGCatInnerObjMgr.getObjects.link([this](int index) {
            return index == 0 ? standing : std::vector<MapObjectView>{};
        });
        worldApi().VAZPanZoomLayer.TakeOutInvenObject.link([this](CSNGObjectInfo* record, uint8_t putType, bool) {
            placed.emplace_back(record ? record->getObjType() : -1, putType);
        });
        worldApi().VAZPanZoomLayer.ChangeObjectLook.link([this](CSNGObjectInfo* record, bool) {
            looks.push_back(record ? record->getObjType() : -1);
        });
    }
    void TearDown() override
    {
        // The map is taken down before the window and the login it was set up on top of.
        map.reset();
        ShopRows::TearDown();
    }
    // Adds to what already stands and does not replace it. Ids count up from 7000 by position, so
    // clearing the list starts them over.
    void stand(int type, int subtype, int n)
    {
        for (int i = 0; i < n; ++i) {
            MapObjectView v;
            v.id = 7000 + static_cast<int>(standing.size());
            v.type = type;
            v.subtype = subtype;
            standing.push_back(v);
        }
    }
    std::unique_ptr<CSNGBaseMapMgr> map;
    std::vector<MapObjectView> standing;
    // Pairs of object type and placement kind, one for each object handed to the map.
    std::vector<std::pair<int, int>> placed;
    // The types whose standing object was given a new look in place of a new object being placed.
    std::vector<int> looks;
};

TEST_F(ShopBuying, ATableIsCheckedAtItsRunningPriceWithTheTablesStanding)
{
    ObjData* table = objects->FindObjData(10, 1, 0);
    ASSERT_NE(table, nullptr);
    // What each standing table adds to the price of the next one.
    table->setIngIndex1(500);
    stand(10, 1, 4);
    shop()->setemItemType(CSNGShopWnd::kListFurniture);
    auto e = entry(10, 1, 0, ShopItemInfo::kGold, 1000);
    // 4 x 500 + 1000: 2999 gold is short, 3000 buys.
    for (const auto& [gold, bought] : {std::pair{2999, false}, std::pair{3000, true}}) {
        SCOPED_TRACE(gold);
        // The record of the pass before is dropped, so the number placed belongs to this amount of
        // gold.
        placed.clear();
        user->getUserData()->setGold(gold);
        // The purchase closes the shop, so it has to be shown again before each try.
        shop()->setVisible(true);
        shop()->setChoiceItemInfo(e.get());
        shop()->SetBuyItem(nullptr, nullptr);
        EXPECT_EQ(placed.size(), bought ? 1u : 0u);
        EXPECT_EQ(shop()->isVisible(), !bought);
    }
    // Looks at what the last pass left, the one with 3000 gold that bought the table.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (std::pair<int, int>{10, 2}));
}

TEST_F(ShopBuying, ADoorReplacesTheStandingDoorsLookOrIsPlacedWhenThereIsNone)
{
    struct Case {
        const char* what;
        bool doorStands;
        const char* title;
        std::vector<int> looks;
        std::size_t placed;
    };
    const Case cases[] = {
        {"a door stands: asked with 99 and 77, its look changes", true, "T99", {14}, 0},
        {"no door: asked with 100, a new one is placed", false, "T100", {}, 1},
    };
    user->getUserData()->setGold(5000);
    auto e = entry(14, 1, 0, ShopItemInfo::kGold, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box of the case before would otherwise still be open and could answer for this
        // case's texts.
        windowground::closeBox(ctrl);
        standing.clear();
        placed.clear();
        looks.clear();
        if (c.doorStands)
            stand(14, 1, 1);
        shop()->setemItemType(CSNGShopWnd::kListDoors);
        // Called after the list and the standing objects are set, so that it works with this
        // case's doors.
        shop()->SetOnly_One_Oject();
        shop()->setVisible(true);
        shop()->setChoiceItemInfo(e.get());
        shop()->SetBuyItem(nullptr, nullptr);
        EXPECT_TRUE(boxShows(c.title));
        if (c.doorStands) {
            EXPECT_TRUE(boxShows("T77"));
        }
        EXPECT_TRUE(placed.empty() && looks.empty()) << "nothing before the yes";
        // The choice alone must change nothing. Only after the yes does BuyChangeObject either
        // change the look of the standing door or hand over a new one.
        ctrl->getMessageBox()->setOk(true);
        shop()->BuyChangeObject(nullptr, nullptr);
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(placed.size(), c.placed);
        EXPECT_FALSE(shop()->isVisible());
    }
}

TEST_F(ShopBuying, ATruckTheServerFindsShortOpensThePremiumShopOnItsCurrencysTab)
{
    std::vector<int> tabs;
    // Records the tab only when the premium shop is being shown, so a call that hides it does not
    // count.
    shopApi().VAZInAppUINew.fnShowInApp.link([&](bool show, int tab, bool) {
        if (show)
            tabs.push_back(tab);
    });
    // The client sees enough, the server does not.
    user->getUserData()->setGold(5000);
    user->getUserData()->setCash(5000);
    auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state.has_value());
    // With both currencies at 0 on the server and 5000 on the client, the client's own check
    // passes and the shortage comes out only in the server's answer.
    state->player.set("G", std::int64_t{0});
    state->player.set("C", std::int64_t{0});
    server.setCafeState(kCafe, *state);
    struct Case {
        uint8_t kind;
        int tab;
    };
    // The currency of the entry decides the tab: gold leads to tab 1 and cash to tab 2.
    for (const Case c : {Case{ShopItemInfo::kGold, 1}, Case{ShopItemInfo::kCash, 2}}) {
        SCOPED_TRACE(c.tab);
        tabs.clear();
        shop()->setVisible(true);
        auto e = entry(39, 1, 0, c.kind, 10);
        shop()->setChoiceItemInfo(e.get());
        ctrl->getMessageBox()->setOk(true);
        shop()->BuyTruck(nullptr, nullptr);
        EXPECT_EQ(tabs, std::vector<int>{c.tab});
        EXPECT_TRUE(shop()->isVisible()) << "the shop stays open";
    }
}

TEST_F(ShopBuying, AListEighteenRowBuysAsAnOutsideObject)
{
    std::vector<std::pair<int, int>> outside;
    // List 18 must use this call with its own record type, not the interior one that the fixture
    // records in `placed`.
    worldApi().VAZPanZoomLayer.TakeOut_OutObject.link([&](CSNGOutObjectInfo* record, uint8_t putType, bool) {
        outside.emplace_back(record ? record->getObjType() : -1, putType);
    });
    user->getUserData()->setGold(5000);
    shop()->setemItemType(static_cast<CSNGShopWnd::ITEM_SUB_TYPE>(18));
    shop()->setVisible(true);
    auto e = entry(57, 3, 0, ShopItemInfo::kGold, 200);
    shop()->setChoiceItemInfo(e.get());
    shop()->SetBuyItem(nullptr, nullptr);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0], (std::pair<int, int>{57, 2}));
    EXPECT_FALSE(shop()->isVisible());
}

// A refused take-out leaves the held count, the row and the inventory record as they were; only
// a copy that leaves lowers them.
TEST_F(ShopBuying, ATakeOutRefusedAtTheObjectsMaximumKeepsTheCountAndTheRow)
{
    ObjData* clock = objects->FindObjData(15, 2, 0);
    ASSERT_NE(clock, nullptr);
    // A maximum of 2 with two clocks standing leaves no room, so the first take-out must be
    // refused even though two copies are held.
    clock->setMaxObjCount(2);
    engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
    record->release();
    record->setObjType(15);
    record->setObjSubType(2);
    record->setObjSpriteFrame(0);
    record->setObjsId(1150200);
    record->setCount(2);
    // The same record is in the inventory and is handed to the row, so a count lowered by mistake
    // would show in held().
    user->getInvenMgr()->AddObject(record.get());
    auto e = entry(15, 2, 0, ShopItemInfo::kGold, 300);
    e->setInvenId(1150200);
    e->setInvenNum(2);
    // In the furniture list a single standing clock already locks its row, so the maximum is tried
    // in another list.
    shop()->setemItemType(CSNGShopWnd::kListTrucks);
    shop()->setVisible(true);
    row->SetItemInfo(e.get());
    stand(15, 2, 2);
    row->TakeOutObject(record.get(), ShopItemInfo::kGold);
    // The refusal appears in the row's own text, with the object's name and its maximum of 2.
    EXPECT_EQ(label(W::kText), "T79:Thing/2");
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(label(W::kHeld), "2");
    EXPECT_EQ(e->getInvenNum(), 2);
    EXPECT_EQ(held(15, 2, 0), 2);
    EXPECT_TRUE(shop()->isVisible());
    // One fewer standing: the copy leaves and the count drops.
    standing.pop_back();
    // One clock standing is below the maximum of 2, so the same call now goes through, the held
    // count falls from 2 to 1 and the shop closes.
    row->TakeOutObject(record.get(), ShopItemInfo::kGold);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (std::pair<int, int>{15, 3})) << "placement kind 3: from the inventory";
    EXPECT_EQ(label(W::kHeld), "1");
    EXPECT_EQ(e->getInvenNum(), 1);
    EXPECT_FALSE(shop()->isVisible());
}

// Table faults the player must not see: logged with the entry's identity, no box.
TEST_F(ShopRows, AnEntryWithoutItsIconFrameOrARowWithoutAnEntryIsLoggedNotBoxed)
{
    // Has to exist before the row is filled, or the messages would be written with nothing
    // collecting them.
    testsupport::LogCapture log;
    auto e = entry(15, 2, 7, ShopItemInfo::kGold, 300);
    row->SetItemInfo(e.get());
    EXPECT_TRUE(log.contains("Thing (15, 2, 7) has no icon frame 7"));
    EXPECT_FALSE(box()->isVisible());
    shop()->setemItemType(CSNGShopWnd::kListFurniture);
    // Row 40 has no entry in the current list. The row must hide itself and log the number, where
    // going on would mean using an entry that is not there.
    row->setItemWnd(40);
    EXPECT_TRUE(log.contains("no entry for row 40"));
    EXPECT_FALSE(box()->isVisible());
    EXPECT_FALSE(row->isVisible()) << "the row stays empty";
}

// A pet is asked for with its name and price, checked against the pet table's price in the
// entry's currency, and comes onto the map as a new pet once edit mode has ended.
TEST_F(ShopBuying, APetIsAskedForThenCheckedAtThePetTablesPriceAndCreated)
{
    writeEnciphered("Data/PetData.csv", "Species,Kind,SubSpecies,isRare,Gold,Cash,ReqLevel,Visible,NewPet,SortIndex,"
                                        "FrameNumber\n1,101,1,0,500,0,1,1,0,2,0\n1,104,4,0,0,5,1,1,0,1,0\n");
    // A local table that lives until the end of the test, so both kinds can be looked up during
    // the purchases below.
    CZQPetData pets;
    ASSERT_TRUE(pets.Create("Data/PetData.csv"));
    std::vector<std::pair<int, int>> created;
    int ended = 0;
    worldApi().VAZPanZoomLayer.CreatePet.link([&](int kind, int mode, const std::string&) {
        created.emplace_back(kind, mode);
        // Reports that the pet was created, so the shop can go on to close.
        return true;
    });
    // Edit mode is reported as on throughout, so every pet that is created should first end it.
    worldApi().VAZPanZoomLayer.getReDesign.link([] { return true; });
    worldApi().VAZPanZoomLayer.EndRedesignMode.link([&] { ++ended; });
    struct Case {
        int kind;
        uint8_t currency;
        uint32_t price;
        const char* prompt;
        int shortBy1Gold, shortBy1Cash;
    };
    // The last two numbers are the purse for the refused try. Only the entry's own currency is one
    // short: 499 of 500 gold for kind 101, and 4 of 5 cash for kind 104, where 100000 gold must
    // not help.
    const Case cases[] = {
        // The entry shows 1; the table's 500 gold and 5 cash are what is checked.
        {101, ShopItemInfo::kGold, 1, "G:Thing/1", 499, 100},
        {104, ShopItemInfo::kCash, 1, "C:Thing/1", 100000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        windowground::closeBox(ctrl);
        created.clear();
        shop()->setemItemType(CSNGShopWnd::kListPets);
        shop()->setVisible(true);
        auto e = entry(c.kind, 0, 0, c.currency, c.price);
        shop()->setChoiceItemInfo(e.get());
        shop()->SetBuyItem(nullptr, nullptr);
        EXPECT_TRUE(boxShows("T96"));
        EXPECT_TRUE(boxShows(c.prompt));
        ctrl->getMessageBox()->setOk(true);
        user->getUserData()->setGold(static_cast<uint32_t>(c.shortBy1Gold));
        user->getUserData()->setCash(static_cast<uint32_t>(c.shortBy1Cash));
        shop()->BuyPet(nullptr, nullptr);
        // Both purses could pay the entry's price of 1, so the refusal shows that the table's
        // price was used.
        EXPECT_TRUE(created.empty()) << "one short of the price";
        EXPECT_TRUE(shop()->isVisible());
        user->getUserData()->setGold(static_cast<uint32_t>(c.shortBy1Gold + 1));
        user->getUserData()->setCash(static_cast<uint32_t>(c.shortBy1Cash + 1));
        // The refused try may have left a box open. It is closed and the yes is set again before
        // the second try.
        windowground::closeBox(ctrl);
        ctrl->getMessageBox()->setOk(true);
        shop()->BuyPet(nullptr, nullptr);
        EXPECT_EQ(created, (std::vector<std::pair<int, int>>{{c.kind, 0}}));
        EXPECT_FALSE(shop()->isVisible());
    }
    // Four tries were made and two succeeded, so the refused ones must leave edit mode alone.
    EXPECT_EQ(ended, 2) << "edit mode ends before each new pet";
}

} // namespace

// Looks changed in edit mode instead of bought: the box asks, its yes enters edit mode on the look.
class ShopDesign : public ShopBuying {
protected:
    // Replaces the calls into the map, the edit bar and the objects inside and outside the cafe
    // with recorders, so a test can tell which of them a look reached.
    void SetUp() override
    {
        ShopBuying::SetUp();
        if (HasFatalFailure())
            return;
        auto& view = worldApi().VAZPanZoomLayer;
        view.setPutType.link([this](uint8_t t) { putType = t; });
        view.setMapMode.link([this](int m) { mapMode = m; });
        view.change_incafe_chair_table.link([this] { ++allChanged; });
        auto& inner = cafeApi().CSNGCatInnerObjMgr;
        inner.setChangeObjInfo.link([this](CSNGObjectInfo* r) { innerChange = r ? r->getObjType() : 0; });
        inner.setChangeObj.link([this](engine::Node* n) { changeObj = n; });
        inner.fnObjindicator.link([this](int t, int, int, bool) { innerMarked = t; });
        hudApi().CSNGRedsignIconsWnd.fnChoiseObjView.link([this](bool, int t, int st, int) { chooser = {t, st}; });
        auto& outside = outsideApi().CSNGCatOutObjMgr;
        // Only a search for type 79, the pet house, finds anything, and as many as
        // `matchingHouses` says. The tests switch between one and none.
        outside.fnSearchOutObjCount.link([this](int t, int, int) { return t == 79 ? matchingHouses : 0; });
        outside.setChangeOutObjInfo.link([this](CSNGObjectInfo* r) { outsideChange = r ? r->getObjType() : 0; });
        outside.fnObjIndecator.link([this](int kind, bool focus, int t, int st, int f) {
            outsideMarked = {kind, focus ? 1 : 0, t, st, f};
        });
        user->getUserData()->setGold(5000);
    }
    // Offers a look costing 100 gold, which the player's 5000 covers, and touches its icon. It
    // stops at the question; the test gives the answer itself.
    void touch(int type, int subtype, int list)
    {
        e = entry(type, subtype, 0, ShopItemInfo::kGold, 100);
        shop()->setemItemType(static_cast<CSNGShopWnd::ITEM_SUB_TYPE>(list));
        shop()->setVisible(true);
        row->SetItemInfo(e.get());
        row->EventPro(windowground::ended(W::kIcon));
    }
    // Kept as a member because the entry has to live on after touch() returns, and so that a test
    // can change it afterwards.
    engine::RefPtr<ShopItemInfo> e;
    // The recorders start at 0, which reads as not called in the checks.
    int putType = 0, mapMode = 0, allChanged = 0, innerChange = 0, innerMarked = 0, outsideChange = 0;
    int matchingHouses = 1;
    engine::Node* changeObj = nullptr;
    std::pair<int, int> chooser{0, 0};
    std::vector<int> outsideMarked;
};

TEST_F(ShopDesign, ALookIsAskedForThenChangedInEditModeNotBought)
{
    engine::RefPtr<engine::Node> first = engine::Node::create(), second = engine::Node::create();
    // Two pieces of type 74 stand, so the test can tell that the change starts from the first of
    // them and not just from some piece.
    for (engine::Node* n : {first.get(), second.get()}) {
        MapObjectView v;
        v.type = 74;
        v.subtype = 1;
        v.node = n;
        standing.push_back(v);
    }
    struct Case {
        const char* what;
        int type;
        bool shopStaysOpen;
        int innerChange, outsideChange, allChanged;
        std::pair<int, int> chooser;
        engine::Node* changeObj;
        std::vector<int> outsideMarked;
    };
    const Case cases[] = {
        {"74 changes every piece, from the first standing", 74, true, 74, 0, 1, {0, 0}, first.get(), {}},
        {"75 with none standing changes every piece", 75, true, 75, 0, 1, {0, 0}, nullptr, {}},
        {"76 goes to the edit bar's chooser", 76, true, 76, 0, 0, {76, 2}, nullptr, {}},
        {"a pet house waits by the matching houses; the shop closes", 80, false, 0, 80, 0, {80, 2}, nullptr,
         {9, 1, 79, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windowground::closeBox(ctrl);
        // The recorders are shared by the cases, so a value left from one look would pass for a
        // call made by the next.
        putType = mapMode = allChanged = innerChange = outsideChange = innerMarked = 0;
        changeObj = nullptr;
        chooser = {0, 0};
        outsideMarked.clear();
        touch(c.type, 2, 19);
        EXPECT_TRUE(boxShows("T2888"));
        EXPECT_TRUE(boxShows("T114"));
        // Checked before the box is answered: for the pet house the shop already closes with the
        // touch, while for the interior looks it stays open.
        EXPECT_EQ(shop()->isVisible(), c.shopStaysOpen);
        EXPECT_EQ(mapMode, 0) << "nothing before the yes";
        answerBox(true);
        EXPECT_EQ(putType, 1);
        EXPECT_EQ(mapMode, 3);
        EXPECT_EQ(innerChange, c.innerChange);
        EXPECT_EQ(outsideChange, c.outsideChange);
        EXPECT_EQ(allChanged, c.allChanged);
        EXPECT_EQ(chooser, c.chooser);
        EXPECT_EQ(changeObj, c.changeObj);
        EXPECT_EQ(outsideMarked, c.outsideMarked);
        // Interior looks mark their standing pieces through this recorder. The pet house marks
        // houses outside the cafe, so here it must leave 0.
        EXPECT_EQ(innerMarked, c.type == 80 ? 0 : c.type) << "the standing pieces of the look are pointed at";
        EXPECT_TRUE(placed.empty()) << "a look is not placed as a purchase";
    }
}

TEST_F(ShopDesign, AHeldLookTakenOutChangesInEditModeAndClosesTheShop)
{
    // Used only to build the entry and fill the row. The box it opens is closed without a yes, so
    // it starts no edit mode.
    touch(76, 3, 19);
    windowground::closeBox(ctrl);
    e->setInvenNum(1);
    row->SetItemInfo(e.get());
    // Once a copy is held, taking it out goes straight to edit mode without a question. The shop
    // closes here, though a touch on the same type left it open.
    row->EventPro(windowground::ended(W::kTakeOut));
    EXPECT_EQ(mapMode, 3);
    EXPECT_EQ(chooser, (std::pair<int, int>{76, 3}));
    EXPECT_FALSE(shop()->isVisible());
    EXPECT_EQ(e->getInvenNum(), 1) << "a look change takes no copy out";
}

TEST_F(ShopDesign, APetHouseWithoutAMatchingHouseLeadsToOne)
{
    // With no house to match, the yes must guide the player to one instead of entering edit mode.
    // The steps below change one condition at a time and follow where it leads.
    matchingHouses = 0;
    ObjData* building = objects->FindObjData(42, 5, 0);
    ASSERT_NE(building, nullptr);
    std::vector<engine::Node*> searched;
    questsApi().CSNGIndicatorMgr.Serch_Object.link([&](engine::Node* n) { searched.push_back(n); });
    std::vector<int> pages;
    shopApi().CSNGNewMagicShopWnd.setShowPage.link([&](int page) { pages.push_back(page); });
    int storeOpened = 0;
    // Counts only calls that do not block and that show the window, so other uses of this call are
    // left out.
    shopApi().CSNGMedalWnd.get_card_info.link([&](bool blocking, bool show) { storeOpened += !blocking && show; });
    engine::RefPtr<CSNGCatOutObj> site(new CSNGCatOutObj());
    site->release();
    engine::RefPtr<CSNGOutObjectInfo> siteInfo(new CSNGOutObjectInfo());
    siteInfo->release();
    site->setVazObjInfo(siteInfo.get());
    std::vector<MapObjectView> outside;
    // Captures the list by reference, so the building pushed further down is seen without linking
    // again.
    outsideApi().CSNGCatOutObjMgr.getObjects.link([&](int index) { return index == 0 ? outside : std::vector<MapObjectView>{}; });

    // No building (42, 5, 0) on the map and no house held: the yes leads nowhere.
    touch(80, 2, 19);
    EXPECT_TRUE(boxShows("T133"));
    EXPECT_TRUE(boxShows("T3703"));
    EXPECT_EQ(ctrl->getMessageBox()->getMakeType(), MSGBOX_YES2687);
    answerBox(true);
    EXPECT_EQ(mapMode, 0) << "no edit mode without a matching house";
    EXPECT_TRUE(shop()->isVisible());

    // The building stands but the player is below its level.
    MapObjectView v;
    v.type = 42;
    v.subtype = 5;
    v.node = site.get();
    v.data = building;
    outside.push_back(v);
    // One above the player's level of 10, so the answer must be a message and not a pointer on the
    // map.
    building->setReqLevel(11);
    touch(80, 2, 19);
    answerBox(true);
    EXPECT_TRUE(boxShows("T6932"));
    EXPECT_TRUE(boxShows("T839"));
    windowground::closeBox(ctrl);

    // At its level, unfinished: the map points at it.
    building->setReqLevel(8);
    touch(80, 2, 19);
    answerBox(true);
    EXPECT_EQ(searched, (std::vector<engine::Node*>{site.get()}));
    EXPECT_TRUE(pages.empty());

    // Finished: the mystery store opens on its page 6.
    siteInfo->setisBuilding(true);
    touch(80, 2, 19);
    answerBox(true);
    EXPECT_EQ(pages, (std::vector<int>{6}));
    EXPECT_EQ(storeOpened, 1);
    // Still the single search from the unfinished building; opening the store must not search
    // again.
    EXPECT_EQ(searched.size(), 1u);
    pages.clear();
    storeOpened = 0;

    // Held: the shop reads the inventory again and opens pointed at the house.
    auto state = server.cafeState(kCafe);
    ASSERT_TRUE(state.has_value());
    // The house is added on the server only, so the shop has to be opened and read once before the
    // player's own inventory holds it.
    state->inventory[{79, 1, 0}] = 1;
    server.setCafeState(kCafe, *state);
    shopApi().CSNGShopWnd.SetShow(true);
    ASSERT_TRUE(answerwait::answered(server, kRead, 1));
    ASSERT_EQ(held(79, 1, 0), 1);
    // The reopening's read is held back a while, so the pointer is seen set before its answer.
    server.setFault(kRead, testserver::Fault::delayed(std::chrono::milliseconds(300)));
    touch(80, 2, 19);
    answerBox(true);
    EXPECT_EQ(shop()->getIndicateObjData(), objects->FindObjData(79, 1, 0));
    // The second answer belongs to the reopening started by the yes. Only after it can the window
    // be open and the pointer used up.
    ASSERT_TRUE(answerwait::answered(server, kRead, 2));
    server.clearFaults();
    EXPECT_TRUE(shop()->isVisible());
    EXPECT_EQ(shop()->getIndicateObjData(), nullptr) << "cleared after the opening";
    // Holding the house leads to the shop and not to edit mode, nor to the store, as the next
    // check shows.
    EXPECT_EQ(mapMode, 0);
    EXPECT_EQ(storeOpened, 0);
}

TEST_F(ShopRows, AnEntryTheGuidePointsAtCarriesThePointerOnItsIcon)
{
    // Outside this view a mark on an entry is dropped when the list is filled, so it has to be on
    // before the opening.
    shop()->setisIndicateView(true);
    shopApi().CSNGShopWnd.SetShow(true);
    ASSERT_TRUE(answerwait::answered(server, kRead, 1));
    // The tab fills list 1. The clock the read brought in is held and so comes first, which makes
    // it row 0 below.
    shop()->ShowRadioBtnWnd(21);
    shop()->setShopItemInfo_Indicate(1, 15, 2, 0);
    const auto& list = shop()->getList(1);
    ASSERT_FALSE(list.empty());
    ASSERT_TRUE(list[0]->getItemType() == 15 && list[0]->getItemSubType() == 2) << "the held clock comes first";
    ASSERT_EQ(list[0]->getIndicate(), 1);
    CZQBaseSpriteWnd* icon = row->WndAtIndex(W::kIcon);
    ASSERT_NE(icon, nullptr);
    engine::RefPtr<engine::Node> questPointer = engine::Node::create();
    engine::RefPtr<engine::Node> oldParent = engine::Node::create();
    // Giving the pointer a parent beforehand means it has to be moved: a node that still belongs
    // to another parent cannot simply be added to the icon.
    oldParent->addChild(questPointer.get());
    struct Case {
        const char* what;
        engine::Node* questPointer;
    };
    for (const Case& c : {Case{"the row's own pointer", nullptr}, Case{"the scenario's pointer moves here", questPointer.get()}}) {
        SCOPED_TRACE(c.what);
        // Linked anew in each pass. With no pointer from the scenario the row makes its own,
        // otherwise it takes the scenario's.
        questsApi().CSNGNew_QuestMgr.getIndicator.link([&](int kind) { return kind == 0 ? c.questPointer : nullptr; });
        list[0]->setIndicate(1);
        row->setItemWnd(0);
        // The row keeps its pointer under tag 1 of the icon, which is how it can be found and
        // removed again.
        engine::Node* pointer = icon->getChildByTag(1);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->getZOrder(), 1001);
        if (c.questPointer) {
            EXPECT_EQ(pointer, c.questPointer);
        } else {
            auto* own = dynamic_cast<CZQBaseSprite*>(pointer);
            ASSERT_NE(own, nullptr) << "made from Indicator.spr";
            EXPECT_TRUE(own->isFlipY());
        }
        // Not pointed: the pointer goes.
        list[0]->setIndicate(0);
        row->setItemWnd(0);
        EXPECT_EQ(icon->getChildByTag(1), nullptr);
    }
}

TEST_F(ShopRows, DuringAScenarioQuestATouchOnTheRowAreaMovesTheGuideOnFromTheIconsPointer)
{
    CZQBaseSpriteWnd* icon = row->WndAtIndex(W::kIcon);
    CZQBaseSpriteWnd* shine = row->WndAtIndex(W::kSaleMark);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(shine, nullptr);
    // Registers a hidden window with the controller, so the test can see whether the touch turns
    // the shine windows on.
    ctrl->addShineWnd(shine);
    std::vector<engine::Node*> moved;
    questsApi().CSNGNew_QuestMgr.setNextScenario.link([&](engine::Node* p) { moved.push_back(p); });
    struct Case {
        const char* what;
        int quest, control;
        bool pointer, moves;
    };
    // The first case meets all three conditions: a scenario quest, the row area and a pointer on
    // the icon. Each of the others takes one away, and then nothing may move.
    const Case cases[] = {
        {"a scenario quest, the row area, a pointer on the icon", 7, W::kRowArea, true, true},
        {"no scenario quest", 0, W::kRowArea, true, false},
        {"another control", 7, W::kName, true, false},
        {"no pointer on the icon", 7, W::kRowArea, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moved.clear();
        shine->setVisible(false);
        quest = c.quest;
        auto e = entry(15, 2, 0, ShopItemInfo::kGold, 100);
        row->SetItemInfo(e.get());
        // Filling the row may have changed the icon's children, so tag 1 is cleared first and the
        // pointer is added only if the case asks for it, with the tag and order the row itself
        // uses.
        icon->removeChildByTag(1, true);
        engine::RefPtr<engine::Node> pointer = engine::Node::create();
        if (c.pointer)
            icon->addChild(pointer.get(), 1001, 1);
        row->EventPro(windowground::ended(c.control));
        EXPECT_EQ(moved, c.moves ? std::vector<engine::Node*>{pointer.get()} : std::vector<engine::Node*>{});
        EXPECT_EQ(shine->isVisible(), c.moves) << "the shine windows come on with it";
        windowground::closeBox(ctrl);
    }
    icon->removeChildByTag(1, true);
}

// A selection can come from a tab or from a sub-tab, and both bars must follow it. In each case
// the first expected button is the tab and the second its sub-tab.
TEST_F(ShopRows, ASelectionChecksItsTabAndSubTabOnTheirBars)
{
    struct Case {
        const char* what;
        bool subTab;
        int id;
        std::vector<int> checked;
    };
    const Case cases[] = {
        {"tab 22 with its first sub-tab", false, 22, {22, 26}},
        {"a furniture sub-tab with its tab", false, 138, {19, 138}},
        {"the truck tab's second sub-tab", false, 121, {21, 121}},
        {"a furnishing sub-tab under tab 22", true, 29, {22, 29}},
        {"the last garden sub-tab under tab 72", true, 79, {72, 79}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another selection first, so the marks move.
        shop()->ShowRadioBtnWnd(c.checked[0] == 19 ? 20 : 19);
        if (c.subTab)
            shop()->SetCatergory(c.id);
        else
            shop()->ShowRadioBtnWnd(c.id);
        for (int id : c.checked) {
            auto* button = dynamic_cast<CZQRadioButtonWnd*>(shop()->WndAtIndex(id));
            ASSERT_NE(button, nullptr) << id;
            // Each button holds the number checked on its bar, so it is the checked one when that
            // number equals its own.
            EXPECT_EQ(button->getCheckedNumber(), button->getNumber()) << id;
        }
    }
}

// One piece of the same type and subtype as the entry stands in each case. That alone locks the
// clock, while tables and chairs may stand more than once and go by their maximum.
TEST_F(ShopBuying, InTheFurnitureListOneStandingLocksItsIdentityButNotATableOrChair)
{
    struct Case {
        const char* what;
        int type;
        bool locked;
    };
    const Case cases[] = {
        {"a wall clock that stands", 15, true},
        {"a table that stands: its count limit rules", 10, false},
        {"a chair that stands", 11, false},
    };
    shop()->setemItemType(CSNGShopWnd::kListFurniture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared in each pass, so that only this case's piece stands when the row is filled.
        standing.clear();
        stand(c.type, 1, 1);
        auto e = entry(c.type, 1, 0, ShopItemInfo::kGold, 100);
        row->SetItemInfo(e.get());
        EXPECT_EQ(row->getisLocked(), c.locked);
    }
}
