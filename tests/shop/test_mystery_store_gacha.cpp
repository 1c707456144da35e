// The mystery store's gacha page against the local server: the rows' prices and use counter, the
// refusals that send nothing, draws booked on both sides, the reveal that locks the close stack
// until its result shows, and the coupon reveal that closes the store.
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/GuestWindowGround.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/CSNGMagicGachaItemWnd.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicShopItemData.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "support/AnswerWait.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"

namespace {

using Store = CSNGNewMagicShopWnd;
using Row = CSNGMagicGachaItemWnd;

constexpr long kCafe = 6567;
constexpr int kGold = 5000;
constexpr int kCash = 400;
constexpr const char* kDraw = "mystery_store/gacha_mystery_store_item";

// Boxes of the sample object table, all of type 71 subtype 1: star (frame 0, 30 ribbons,
// counted), moon (frame 1, 50 ribbons, counted only on frame 0), sun (frame 2, the use-count box
// needing 10) and cloud (frame 3, 500 gold, BasicQueue 2). Each box gives one good, so a test knows what it draws.
constexpr const char* kBoxes =
    "kind,StartStemp,EndStemp,gtype,Type,SubType,Frame,Count\n"
    "1001,0,2147483647,5,2,0,3,2\n"  // two common cards of NPC 3

    "1002,0,2147483647,2,0,0,0,300\n"
    "1003,0,2147483647,1,0,0,0,20\n"
    "1004,0,2147483647,2,0,0,0,300\n";

// The reveal's cards fly for 2.5 s, the rise follows 0.7 s later and the end 7 s after it.
constexpr float kToRise = 3.2f;
constexpr float kToEnd = 10.2f;

class MysteryStoreGachaTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/MagicGachaData.csv", kBoxes);
        server.setDataTable("MagicGachaData.csv", writeResource("server/MagicGachaData.csv", kBoxes));
        MagicShopItemTable::shared().clear();
        MagicStoreState::shared().reset();
        CZQObjectTables::DeleteObjTables();
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == WndSlot::NewMagicShopWnd || row.slot == WndSlot::NewMagicShopResult)
                windowground::install(ctrl, row.make(), row.slot, row.layout, row.index, row.z);
        ASSERT_NE(store(), nullptr);
        ASSERT_NE(VAZNewMagicShopResultWnd::shared(), nullptr);
        user = playAs({.cafe = kCafe, .account = 67, .level = 14, .gold = kGold, .cash = kCash});
        setUses(9);
    }
    void TearDown() override
    {
        MagicShopItemTable::shared().clear();
        MagicStoreState::shared().reset();
        user = nullptr;
        objects.reset();
        kinds.reset();
        CZQObjectTables::DeleteObjTables();
        LoginTest::TearDown();
    }

    Store* store() const { return Store::shared(); }
    VAZNewMagicShopResultWnd* result() const { return VAZNewMagicShopResultWnd::shared(); }
    UserData* record() const { return user->getUserData(); }
    // The same use count on both sides.
    void setUses(int uses)
    {
        MagicStoreState::shared().setMagicGachaUseCount(uses);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->lab.set("MSC", std::int64_t{uses});
        server.setCafeState(kCafe, *state);
    }
    std::int64_t serverUses() const
    {
        const auto state = server.cafeState(kCafe);
        return state ? state->lab.number("MSC") : -1;
    }
    void openGacha()
    {
        shopApi().CSNGNewMagicShopWnd.setShowPage(3);
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(true);
        frames(2);
        ASSERT_TRUE(store()->isVisible());
        ASSERT_EQ(store()->getCurrentTap(), 3);
    }
    // The shown row of the box whose object is (71, 1, frame).
    Row* rowOf(int frame) const
    {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(store()->WndAtIndex(Store::kGachaList));
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getBox() && row->getBox()->box &&
                                                      row->getBox()->box->getSpriteframe() == frame)
                return row;
        return nullptr;
    }
    // Taps a row's draw button and says yes to the question.
    void draw(int frame, std::size_t asked)
    {
        Row* row = rowOf(frame);
        ASSERT_NE(row, nullptr);
        tapControl(row, Row::kDraw);
        answerBox(true);
        ASSERT_TRUE(answerwait::answered(server, kDraw, asked));
        handedBack();
        frames(2);
    }
    // Lets a reveal run out and dismisses its result, as the player does before the next draw.
    void finishReveal()
    {
        waitSeconds(kToEnd);
        ASSERT_TRUE(result()->isVisible());
        tapControl(result(), VAZNewMagicShopResultWnd::kClose);
        ASSERT_FALSE(result()->isVisible());
    }
    bool locked() const { return ctrl->getCloseUILock(); }
    void waitSeconds(float seconds) { frames(static_cast<int>(seconds / 0.025f) + 1); }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> kinds;
    engine::RefPtr<CSNGUser> user;
};

TEST_F(MysteryStoreGachaTest, RowsShowThePriceOrTheUseCounterOfTheirBox)
{
    openGacha();
    struct Case {
        const char* what;
        int frame;
        bool counter;
        std::string shown;  // the price, or uses/need
        unsigned icon;      // the currency frame of a priced box
        int state;
    } cases[] = {
        {.what = "gold 0 and cash 30 is a cash box", .frame = 0, .counter = false, .shown = "30", .icon = 2, .state = 1},
        {.what = "a gold box", .frame = 3, .counter = false, .shown = "500", .icon = 1, .state = 1},
        {.what = "the use-count box below its need", .frame = 2, .counter = true, .shown = "9/10", .icon = 0, .state = 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row* row = rowOf(c.frame);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getState(), c.state);
        EXPECT_EQ(windowground::shownIn(row, Row::kCounter), c.counter);
        EXPECT_EQ(windowground::shownIn(row, Row::kCounterGauge), c.counter);
        EXPECT_EQ(windowground::shownIn(row, Row::kPrice), !c.counter);
        EXPECT_EQ(windowground::shownIn(row, Row::kPriceIcon), !c.counter);
        EXPECT_EQ(windowground::labelOf(row, c.counter ? Row::kCounter : Row::kPrice), c.shown);
        if (!c.counter) {
            EXPECT_EQ(windowground::frameOf(row->WndAtIndex(Row::kPriceIcon)), c.icon);
        }
    }

    // A purchase elsewhere leaves the player short: the rows say so once they are told to look.
    record()->setGold(100);
    record()->setCash(10);
    shopApi().CSNGMagicGachaItemWnd.fnUpdate();
    ASSERT_NE(rowOf(3), nullptr);
    ASSERT_NE(rowOf(0), nullptr);
    EXPECT_EQ(rowOf(3)->getState(), 2) << "short of gold";
    EXPECT_EQ(rowOf(0)->getState(), 3) << "short of cash";
}

TEST_F(MysteryStoreGachaTest, TheUseCountBoxRefusesBelowItsNeedAndATenthCountedDrawOpensIt)
{
    openGacha();
    tapControl(rowOf(2), Row::kDraw);
    EXPECT_TRUE(windowground::boxShows(ctrl, 769, 768));
    EXPECT_TRUE(server.requestsFor(kDraw).empty()) << "a refused box sends nothing";
    answerBox(true);

    draw(0, 1);
    auto sent = server.requestsFor(kDraw);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, std::to_string(kCafe) + ",1001,71,1,0,0");
    EXPECT_EQ(MagicStoreState::shared().getMagicGachaUseCount(), 10) << "a frame-0 priced draw adds a use";
    EXPECT_EQ(serverUses(), 10);
    EXPECT_EQ(record()->getRealCash(), static_cast<uint32_t>(kCash - 30));
    EXPECT_EQ(windowground::labelOf(store(), Store::kCashLabel), std::to_string(kCash - 30));
    ASSERT_NE(rowOf(2), nullptr);
    EXPECT_EQ(windowground::labelOf(rowOf(2), Row::kCounter), "10/10") << "the rows show the new count";
    finishReveal();

    draw(2, 2);
    sent = server.requestsFor(kDraw);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].P, std::to_string(kCafe) + ",1003,71,1,2,1");
    EXPECT_EQ(MagicStoreState::shared().getMagicGachaUseCount(), 0) << "the draw takes 10";
    EXPECT_EQ(serverUses(), 0);
    finishReveal();

    // A frame-1 box and a BasicQueue-2 box count no use.
    draw(1, 3);
    finishReveal();
    draw(3, 4);
    EXPECT_EQ(MagicStoreState::shared().getMagicGachaUseCount(), 0);
    EXPECT_EQ(serverUses(), 0);
    // The moon box gave 300 gold; the cloud box took 500 and gave 300.
    EXPECT_EQ(record()->getRealGold(), static_cast<uint32_t>(kGold + 300 - 500 + 300));
}

TEST_F(MysteryStoreGachaTest, TheRevealLocksTheCloseStackUntilItsResultShows)
{
    openGacha();
    draw(0, 1);
    EXPECT_TRUE(store()->isRevealing());
    EXPECT_TRUE(locked());
    EXPECT_FALSE(result()->isVisible()) << "the popup waits for the reveal";
    EXPECT_TRUE(windowground::shownIn(store(), Store::kHat));
    EXPECT_FALSE(windowground::shownIn(store(), Store::kMyCards));
    ASSERT_NE(store()->getRevealSprite(), nullptr);
    EXPECT_FALSE(store()->getRevealSprite()->isVisible()) << "the good hides until the rise";

    waitSeconds(kToRise);
    EXPECT_TRUE(store()->getRevealSprite()->isVisible());
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_TRUE(store()->isVisible()) << "the back key cannot cut the reveal";
    EXPECT_TRUE(store()->isRevealing());
    // The draw's answer took at most a second of frames: nine seconds on, the reveal still runs.
    waitSeconds(9.0f - kToRise);
    EXPECT_TRUE(store()->isRevealing()) << "the reveal runs past ten seconds";

    waitSeconds(1.5f);
    EXPECT_FALSE(store()->isRevealing());
    EXPECT_FALSE(locked());
    EXPECT_TRUE(result()->isVisible());
    EXPECT_EQ(result()->getGoodsType(), 5);
    EXPECT_EQ(result()->getCount(), 2);
    const auto stack = ctrl->getCloseStack();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back().wnd, result()) << "the back key closes the popup first";
    EXPECT_TRUE(store()->isVisible()) << "a draw in the store leaves it open";
    EXPECT_EQ(store()->getCurrentTap(), 3);
    EXPECT_FALSE(windowground::shownIn(store(), Store::kHat));
    EXPECT_TRUE(windowground::shownIn(store(), Store::kMyCards));
}

TEST_F(MysteryStoreGachaTest, ATapDuringTheRevealShowsTheResultAtOnce)
{
    openGacha();
    draw(3, 1);
    ASSERT_TRUE(store()->isRevealing());
    tapControl(store(), Store::kHiddenOnOpen);
    EXPECT_FALSE(store()->isRevealing());
    EXPECT_FALSE(locked());
    EXPECT_TRUE(result()->isVisible());
    EXPECT_EQ(store()->getRevealSprite(), nullptr);
    // The chain that was cut does not end a second time later.
    result()->setVisible(false);
    waitSeconds(kToEnd);
    EXPECT_FALSE(result()->isVisible());
}

TEST_F(MysteryStoreGachaTest, ACouponRevealClosesTheStoreAndADrawAfterItStaysOpen)
{
    shopApi().CSNGNewMagicShopWnd.fnGachaAniStartAtGachaBox(5, 2, 0, 3, 1);
    frames(2);
    ASSERT_TRUE(store()->isVisible());
    EXPECT_TRUE(locked());
    waitSeconds(kToEnd);
    EXPECT_FALSE(store()->isVisible()) << "the coupon reveal closes the store";
    EXPECT_TRUE(result()->isVisible());
    EXPECT_EQ(result()->getGoodsType(), 5);
    result()->setVisible(false);

    openGacha();
    draw(0, 1);
    waitSeconds(kToEnd);
    EXPECT_TRUE(store()->isVisible()) << "opening the store again keeps it after a reveal";
}

TEST_F(MysteryStoreGachaTest, AGiftInTheAnswerMarksTheMailbox)
{
    openGacha();
    server.setAnswer(kDraw, "<RSLT Result=\"1\" timestamp=\"1700000000\"><Gacha GT=\"4\" T=\"1003\" ST=\"0\" F=\"0\" "
                            "C=\"1\" B=\"1\" /></RSLT>");
    appApi().CZQGameLayer.setisPresent(false);
    draw(0, 1);
    EXPECT_TRUE(appApi().CZQGameLayer.getisPresent());
    EXPECT_EQ(MagicStoreState::shared().getMagicGachaUseCount(), 10);
}

TEST_F(MysteryStoreGachaTest, AFailedDrawChangesNoCounterAndStartsNoReveal)
{
    openGacha();
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(kDraw, testserver::Fault::closedWithoutAnswer());
        else
            answerWith(kDraw, std::stoi(c.result));
        draw(0, ++asked);
        server.clearFaults();
        server.clearAnswers();
        windowground::closeBox(ctrl);
        EXPECT_EQ(MagicStoreState::shared().getMagicGachaUseCount(), 9);
        EXPECT_FALSE(store()->isRevealing());
        EXPECT_FALSE(locked());
        EXPECT_EQ(store()->getDrawAsked(), nullptr);
    }
    draw(0, ++asked);
    EXPECT_TRUE(store()->isRevealing()) << "the next draw goes through";
    EXPECT_EQ(MagicStoreState::shared().getMagicGachaUseCount(), 10);
}

} // namespace
