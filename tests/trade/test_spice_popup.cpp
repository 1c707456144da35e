// The order spice popup: the spices an order needs summed per kind from its products' Feed, the
// slots filled in kind order and centred in their row, a short spice's red count, ribbon price,
// guide and greyed serve button, one purchase per shortfall until the storage is read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TradeFixture.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/ObjData.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "server/CafeState.h"
#include "support/AnswerWait.h"
#include "trade/TradeApi.h"
#include "trade/VAZSpiceWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using cafetest::row;
using S = VAZSpiceWnd;

// Bread (index 4) takes spice 167, cake (5) spice 166, iron (7) spice 168, pie (6) none; the spices 166 to 168 cost
// 3 ribbons a unit.
std::string goods()
{
    std::string rows;
    const struct {
        const char* index;
        const char* subtype;
        const char* frame;
        const char* feed;
    } products[] = {{"4", "4", "0", "167"}, {"5", "4", "1", "166"}, {"6", "4", "2", "0"}, {"7", "24", "0", "168"}};
    for (const auto& p : products)
        rows += row({{"groupname", rows.empty() ? "Goods" : "-1"}, {"type", "9"}, {"index", p.index}, {"subtype", p.subtype},
                     {"spriteframe", p.frame}, {"inven", "3"}, {"feed", p.feed}});
    for (int k = 0; k < 3; ++k)
        rows += row({{"type", "9"}, {"index", std::to_string(166 + k)}, {"subtype", "40"}, {"spriteframe", std::to_string(k)},
                     {"inven", "3"}, {"NeedRibon", "3"}});
    return rows;
}

ODER_INFO order(std::initializer_list<int16_t> items, uint8_t count)
{
    ODER_INFO o;
    int i = 0;
    for (int16_t item : items)
        o.items[i++] = item;
    o.count = count;
    o.guestIndex = 3;
    return o;
}

class SpicePopupTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (HasFatalFailure())
            return;
        // The UI pack read afresh: a cache left by an earlier case does not build the sprites.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        useTable(goods());
        installTradeApi();
        popup = install<S>(WndSlot::Spice);
        questsApi().CSNGIndicatorMgr.getBookMarkType_At_Index.link([](int index) { return index == 167 ? 2 : 0; });
        questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index.link([this](int index) { guided.push_back(index); });
    }
    void TearDown() override
    {
        questsApi().CSNGIndicatorMgr.getBookMarkType_At_Index.unlink();
        questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index.unlink();
        TradeTest::TearDown();
    }
    ObjData* spice(int k) const { return table->FindObjData(9, 166 + k); }
    void store(int k, int units) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(spice(k), units, false); }
    std::string rowLabel(int index)
    {
        CZQLabelTTFWnd* l = popup->getRow() ? popup->getRow()->label(index) : nullptr;
        return l ? l->getString() : "<none>";
    }
    bool rowShown(int index)
    {
        CZQBaseSpriteWnd* w = popup->getRow() ? popup->getRow()->WndAtIndex(index) : nullptr;
        return w && w->isVisible();
    }
    float rowX() const { return popup->getRow() ? popup->getRow()->getPositionX() : -1; }
    void release(int index)
    {
        stWndEventPrc e{};
        e.message = WND_MSG_ENDED;
        e.index = index;
        popup->EventPro(e);
    }

    S* popup = nullptr;
    std::vector<int> guided;
};

TEST_F(SpicePopupTest, TheNeededSpicesAreSummedPerKindAndTheFilledSlotsAreCentred)
{
    // The row's layout x is 20 and the slot frames stand 120 apart.
    const struct {
        const char* what;
        ODER_INFO o;
        int filled;
        std::vector<int> spices; // goods index per filled slot
        std::vector<std::string> needed;
        float x;
    } cases[] = {
        {"bread only: spice 167 in slot 0", order({4}, 1), 1, {167}, {"1"}, 140},
        {"two cakes of 2: 4 of spice 166", order({5, 5}, 2), 1, {166}, {"4"}, 140},
        {"a pie needs no spice", order({6}, 1), 0, {}, {}, 20},
        {"cake and bread: 166 then 167", order({4, 5, 6}, 1), 2, {166, 167}, {"1", "1"}, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        popup->fnSpiceView(true, &c.o);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->getFilled(), c.filled);
        for (int k = 0; k < 3; ++k) {
            const bool filled = k < c.filled;
            EXPECT_EQ(rowShown(S::kFrame + k), filled) << "slot " << k;
            if (!filled)
                continue;
            ASSERT_NE(popup->getSlot(k).spice, nullptr);
            EXPECT_EQ(popup->getSlot(k).spice, table->FindObjData(9, c.spices[static_cast<std::size_t>(k)]));
            EXPECT_EQ(rowLabel(S::kNeeded + 2 * k), c.needed[static_cast<std::size_t>(k)]);
        }
        if (c.filled > 0) {
            EXPECT_FLOAT_EQ(rowX(), c.x);
        }
        popup->fnSpiceView(false, nullptr);
    }
    // All three spices leave the row where the layout has it.
    const ODER_INFO all = order({7, 4, 5}, 1);
    popup->fnSpiceView(true, &all);
    EXPECT_EQ(popup->getFilled(), 3);
    EXPECT_EQ(popup->getSlot(2).spice, table->FindObjData(9, 168));
    EXPECT_FLOAT_EQ(rowX(), 20);
}

TEST_F(SpicePopupTest, AShortSpiceShowsRedWithItsRibbonsAndGuideAndGreysTheServeButton)
{
    store(1, 1);
    const ODER_INFO o = order({4, 4, 4}, 1);
    popup->fnSpiceView(true, &o);
    ASSERT_EQ(popup->getFilled(), 1);
    EXPECT_EQ(rowLabel(S::kStored), "1");
    EXPECT_EQ(rowLabel(S::kNeeded), "3");
    CZQLabelTTFWnd* stored = popup->getRow()->label(S::kStored);
    ASSERT_TRUE(stored && stored->getLabelTTF());
    EXPECT_EQ(stored->getLabelTTF()->getColor().r, 255);
    EXPECT_EQ(stored->getLabelTTF()->getColor().g, 0);
    EXPECT_EQ(popup->getSlot(0).missing, 2);
    EXPECT_EQ(rowLabel(S::kChargePrice), "6") << "2 short x 3 ribbons";
    EXPECT_TRUE(rowShown(S::kCharge));
    EXPECT_FALSE(rowShown(S::kCheck));
    EXPECT_TRUE(rowShown(S::kBookmark));
    CZQBaseSpriteWnd* serve = popup->WndAtIndex(S::kServe);
    ASSERT_TRUE(serve && serve->getWndSprite());
    EXPECT_TRUE(serve->getWndSprite()->isGray());
    release(S::kBookmark);
    EXPECT_EQ(guided, (std::vector<int>{167}));
    EXPECT_FALSE(popup->isVisible());

    // Enough in storage: the layout's colour, the check, no purchase, a normal serve button.
    store(1, 2);
    popup->fnSpiceView(true, &o);
    EXPECT_EQ(stored->getLabelTTF()->getColor().r, 80);
    EXPECT_TRUE(rowShown(S::kCheck));
    EXPECT_FALSE(rowShown(S::kCharge));
    EXPECT_FALSE(rowShown(S::kBookmark));
    EXPECT_FALSE(serve->getWndSprite()->isGray());
}

TEST_F(SpicePopupTest, ASecondPressBuysNothingUntilTheStorageIsReadAgain)
{
    const ODER_INFO o = order({5}, 2);
    popup->fnSpiceView(true, &o);
    ASSERT_EQ(popup->getSlot(0).missing, 2);
    // The server's storage once the two are bought.
    server.seedCafe(1001);
    auto held = server.cafeState(1001);
    ASSERT_TRUE(held);
    held->products[testserver::CafeItem{9, 40, 0}] = 2;
    server.setCafeState(1001, *held);

    release(S::kCharge);
    EXPECT_FALSE(rowShown(S::kCharge)) << "bought once";
    release(S::kCharge);
    ASSERT_TRUE(answerwait::answered(server, "order/get_product_storage", 1)) << "the storage is read again";
    ASSERT_EQ(server.requestsFor("order/charge_spice_with_ribbon").size(), 1u);
    EXPECT_EQ(server.requestsFor("order/charge_spice_with_ribbon")[0].P, "1001,9,40,0,2");
    // The storage read again holds the two spices: the slot is filled, without a tap.
    EXPECT_EQ(popup->getSlot(0).missing, 0);
    EXPECT_TRUE(rowShown(S::kCheck));
}

} // namespace
