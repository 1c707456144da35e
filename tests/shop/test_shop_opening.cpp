// Opening and closing the item shop: the scenario quests that refuse it or open it without a
// read, the inventory read behind the gate (a failed answer leaves it closed), and the badges
// and the HUD's shop badge on closing.
#include "app/LoginFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "guests/GuestWindowGround.h"
#include "hud/HudApi.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGShopWnd.h"
#include "shop/ShopApi.h"
#include "support/AnswerWait.h"
#include "ui/CZQWndTable.h"

namespace {

constexpr long long kCafe = 5151;
constexpr const char* kRead = "inven_objs/get_inven_objs";

class ShopOpening : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == WndSlot::ShopWnd) {
                EXPECT_EQ(row.layout, "Data/UI/Shop_new.UI");
                EXPECT_EQ(row.index, 85);
                windowground::install(ctrl, row.make(), row.slot, row.layout, row.index, row.z);
            }
        ASSERT_NE(shop(), nullptr) << "no window table row for the shop";
        // The inventory keeps only items of the tables.
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        user = playAs({.cafe = kCafe, .level = 12});
        user->setInvenMgr(new CSNGInvenMgr());
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->inventory[{15, 2, 0}] = 3;
        server.setCafeState(kCafe, *state);
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int line) { return line == 0 ? quest : 0; });
        hudApi().CZQHudInfoLayer.getShopNewBtn.link([this] { return badge.get(); });
        badge = engine::Node::create();
    }
    CSNGShopWnd* shop() const { return CSNGShopWnd::shared(); }
    std::size_t reads() const { return server.requestsFor(kRead).size(); }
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
    ASSERT_TRUE(answerwait::answered(server, kRead, 1));
    EXPECT_TRUE(shop()->isVisible());
    EXPECT_EQ(held(15, 2, 0), 3) << "the answer reached the inventory";
    ASSERT_EQ(server.requestsFor(kRead).size(), 1u);
    EXPECT_EQ(server.requestsFor(kRead)[0].pFields, (std::vector<std::string>{std::to_string(kCafe)}));
    bool armed = false;
    for (const tagCLOSEUIINFO& r : ctrl->getCloseStack())
        armed = armed || (r.wnd == shop() && r.index == -1);
    EXPECT_TRUE(armed);
}

TEST_F(ShopOpening, AFailedReadLeavesItClosed)
{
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
        shop()->SetShow(false);
        shop()->SetShow(true);
        EXPECT_TRUE(answerwait::handBack());
        EXPECT_EQ(shop()->isVisible(), c.opens);
        EXPECT_EQ(reads(), 0u);
    }
}

TEST_F(ShopOpening, ClosingDropsTheSeenBadgesAndTheHudBadgeSumsTheUnseen)
{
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
    shop()->SetShow(false);
    EXPECT_FALSE(windowground::shownIn(shop(), 98));
    EXPECT_TRUE(windowground::shownIn(shop(), 106));
    EXPECT_FALSE(shop()->isBadgeShown(11));
    EXPECT_EQ(shop()->getNewItemCount(11), 0);
    EXPECT_TRUE(shop()->isBadgeShown(14)) << "list 14 was not looked at";
    EXPECT_EQ(shop()->getNewItemCount(14), 4);
    EXPECT_TRUE(badge->isVisible());
    shop()->setNewItemUnseen(14, false);
    shop()->SetShow(false);
    EXPECT_FALSE(badge->isVisible());
}

} // namespace
