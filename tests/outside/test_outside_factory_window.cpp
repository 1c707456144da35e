// The outside factory window over a smithy, against the local game server: the product pages,
// the drag that orders, the refusal past 50 finished products, the add-slot button and its price,
// the cancel of a queue slot's own order and the reload after it, the worn-out notice and the
// favour modes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "OutsideGround.h"
#include "data/CZQObjectTables.h"
#include "engine/input/TouchDispatcher.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/CSNGOutFactoryIcons.h"
#include "outside/CSNGOutFactorySlot.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGStorageMgr.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace outsidetest {
namespace {

using W = CSNGOutFactoryWnd;
using I = CSNGOutFactoryIcons;

constexpr const char* kCreate = "system_objs/create_sys_objs_order";
constexpr const char* kCancel = "system_objs/cancel_sys_obj_order";
constexpr const char* kReload = "system_objs/get_sys_objs_order";
constexpr int kSmithy = 8001;

// One order node of the smithy's login text: order id, iron frame, CT (positive: finished).
std::string order(int sid, int frame, long long ct)
{
    return "<SysOrder Oid=\"8001\" Cid=\"1001\" Sid=\"" + std::to_string(sid) + "\" CT=\"" + std::to_string(ct) +
           "\" Type=\"9\" SubType=\"24\" Frame=\"" + std::to_string(frame) + "\" />";
}

class OutsideFactoryTest : public OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        if (HasFatalFailure())
            return;
        CSNGStorageMgr::deleteDelivery();
        CZQObjectTables::DeleteObjTables();
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([this](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return favourState; });
        auto* w = new W();
        w->SetIndex(W::kIndex);
        ctrl->setWnd(WndSlot::OutFactoryWnd, w);
        ctrl->addChild(w);
        w->release();
        ASSERT_TRUE(w->ReadScriptInfo(W::kLayout));
        window = w;

        auto* made = new CSNGCatOut_ForgeObj();
        made->handCreatorReferenceToPool();
        smithy = made;
        ASSERT_TRUE(smithy->init());
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(kSmithy);
        info->setObjType(62);
        info->setObjSubType(1);
        info->setSlotCount(2);
        smithy->setVazObjInfo(info.get());
        smithy->setVazObjData(rows->FindObjData(62, 1, 0));
        smithy->setTimeOrdering(0);
        smithy->setContentSize({200, 160});
        scene->addChild(smithy.get());
        ZQUpgradeObjectData::getShareUpgradeObjectData()->fnAddCreateOutObjInfo(smithy.get());
    }
    void TearDown() override
    {
        if (smithy && smithy->getParent())
            smithy->removeFromParentAndCleanup(true);
        settle();
        smithy = nullptr;
        ZQUpgradeObjectData::destroyShared();
        CSNGStorageMgr::deleteDelivery();
        CZQObjectTables::DeleteObjTables();
        OutsideTest::TearDown();
    }

    void open(const std::string& orders = "")
    {
        smithy->get_sys_objs_order_for_login_Xml(rslt("1", orders.empty() ? " " : orders).c_str());
        window->fnOutFactoryShow(false, nullptr);
        window->fnOutFactoryShow(true, smithy.get());
        ASSERT_TRUE(window->isVisible());
    }
    I* icons() const { return window->activeIcons(); }
    std::vector<int> shownButtons() const
    {
        std::vector<int> out;
        for (int k = I::kProductFirst; k <= I::kProductLast; ++k)
            if (CZQBaseSpriteWnd* b = icons() ? icons()->WndAtIndex(k) : nullptr; b && b->isVisible())
                out.push_back(k);
        return out;
    }
    static engine::Point centreOf(CZQBaseSpriteWnd* w)
    {
        const engine::Rect box = w->boundingBox();
        return w->getParent()->convertToWorldSpace(engine::Point(box.midX(), box.midY()));
    }
    static engine::Point onView(const engine::Point& p) { return {p.x, 480 - p.y}; }
    // A finger from the first product's centre through the offsets, then lifted.
    void dragFirstProduct(const std::vector<engine::Point>& offsets)
    {
        CZQBaseSpriteWnd* product = icons() ? icons()->WndAtIndex(I::kProductFirst) : nullptr;
        ASSERT_NE(product, nullptr);
        const engine::Point start = centreOf(product);
        auto& touches = engine::TouchDispatcher::instance();
        touches.handleTouchesBegan({1}, {onView(start)});
        engine::Point last = start;
        for (const engine::Point& o : offsets) {
            last = {start.x + o.x, start.y + o.y};
            touches.handleTouchesMoved({1}, {onView(last)});
        }
        touches.handleTouchesEnded({1}, {onView(last)});
        frames(1);
    }
    // The answer of what is in flight, with its follow-ups.
    void answers()
    {
        for (int i = 0; i < 5; ++i) {
            settle();
            frames(2);
        }
    }

    W* window = nullptr;
    engine::RefPtr<CSNGCatOut_ForgeObj> smithy;
    int favourState = 0;
};

// Seven products: five on the first page, two on the second, then the first again.
TEST_F(OutsideFactoryTest, SevenProductsPageFiveThenTwoThenWrap)
{
    // Three goods of the bakery made by the smithy too, after its four metals.
    for (const auto& [subtype, frame] : {std::pair{4, 0}, {4, 1}, {4, 2}}) {
        ObjData* r = rows->FindObjData(9, subtype, frame);
        ASSERT_NE(r, nullptr);
        r->setReqFacil(62);
        r->setSortIndex(9);
    }
    open();
    ASSERT_EQ(window->getProducts().size(), 7u);
    ASSERT_NE(icons(), nullptr);
    EXPECT_EQ(icons()->getIndex(), W::kLayoutMany);
    const struct {
        const char* what;
        int page;
        std::vector<int> shown;
    } steps[] = {{"first page", 0, {1, 2, 3, 4, 5}}, {"second page", 1, {1, 2}}, {"back to the first", 0, {1, 2, 3, 4, 5}}};
    bool first = true;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (!first) {
            stWndEventPrc e;
            e.kind = WND_KIND_BUTTON;
            e.index = I::kNextPage;
            e.message = WND_MSG_ENDED;
            icons()->EventPro(e);
        }
        first = false;
        EXPECT_EQ(icons()->getPage(), s.page);
        EXPECT_EQ(shownButtons(), s.shown);
    }
    EXPECT_TRUE(window->isVisible()) << "paging keeps the window open";
}

// A drag of 40 points and back orders nothing; one of 50 over the window orders iron once, with
// the building, the item, count 1 and the building's order number.
TEST_F(OutsideFactoryTest, DragOrdersOncePastFortyNinePointsInsideTheWindow)
{
    open(order(9101, 1, -40));
    const struct {
        const char* what;
        std::vector<engine::Point> path;
        std::size_t orders;
    } cases[] = {
        {"40 and back", {{20, 0}, {40, 0}, {20, 0}, {0, 0}}, 0},
        {"50 and on", {{25, 0}, {50, 0}, {70, 0}, {90, 0}, {110, 0}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dragFirstProduct(c.path);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(sent(kCreate), c.orders);
    }
    EXPECT_EQ(lastP(kCreate), "1001,8001,9,24,0,1,0");
    answers();
    ASSERT_EQ(smithy->getOrders().size(), 2u) << "the server's new order joins the queue";
    EXPECT_NE(window->getSlots()[1]->getProduct(), nullptr) << "and the second slot shows it";
}

// With 50 finished products waiting an order still goes; with 51 it is refused with 133 / 3726.
TEST_F(OutsideFactoryTest, MoreThanFiftyFinishedProductsRefuseAnOrder)
{
    const struct {
        int finished;
        std::size_t sent;
    } cases[] = {{50, 1}, {51, 0}};
    ObjData* iron = rows->FindObjData(9, 24, 0);
    ASSERT_NE(iron, nullptr);
    std::size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finished);
        std::string nodes;
        for (int i = 0; i < c.finished; ++i)
            nodes += order(200 + i, 0, 10 + i);
        open(nodes);
        ASSERT_EQ(smithy->getProductItems().size(), static_cast<std::size_t>(c.finished));
        window->create_sys_objs_order(iron, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(sent(kCreate), before + c.sent);
        EXPECT_EQ(boxShows(text(W::kTextTooManyProducts)), c.sent == 0);
        before = sent(kCreate);
        answers();
        if (box()->isVisible())
            answerBox(true);
    }
}

// Nine slots hide the add-slot button; four put it on the fifth slot, priced by the add-queue row
// of index 3 (5 ribbons; index 4 would be 10).
TEST_F(OutsideFactoryTest, AddSlotSitsOnTheFirstHiddenSlotPricedByTheIndexBefore)
{
    const struct {
        int slots;
        bool shown;
        int price;
    } cases[] = {{9, false, 0}, {4, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slots);
        smithy->getVazObjInfo()->setSlotCount(c.slots);
        open();
        CZQBaseSpriteWnd* add = window->WndAtIndex(W::kAddSlot);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->isVisible(), c.shown);
        int shownSlots = 0;
        for (CSNGOutFactorySlot* s : window->getSlots())
            shownSlots += s->isVisible() ? 1 : 0;
        EXPECT_EQ(shownSlots, c.slots);
        if (c.shown) {
            EXPECT_EQ(window->label(W::kSlotPrice)->getString(), std::to_string(c.price));
            EXPECT_EQ(window->getSlotPrice(), c.price);
            EXPECT_EQ(add->getPosition(), window->getSlots()[4]->getPosition());
        }
    }
}

// Cancel on the third slot names the third order, not the running first; its answer, refused
// or not, reloads the queue.
TEST_F(OutsideFactoryTest, CancelOnASlotNamesThatSlotsOrderAndReloads)
{
    smithy->getVazObjInfo()->setSlotCount(4);
    open(order(9301, 0, -30) + order(9302, 1, -60) + order(9303, 2, -90));
    CSNGOutFactorySlot* third = window->getSlots()[2];
    ASSERT_NE(third->getProduct(), nullptr);
    EXPECT_EQ(third->getOrderId(), 9303u);
    stWndEventPrc e;
    e.kind = WND_KIND_BUTTON;
    e.index = CSNGOutFactorySlot::kCancel;
    e.message = WND_MSG_ENDED;
    third->EventPro(e);
    ASSERT_TRUE(box()->isVisible());
    answerBox(true);
    ASSERT_TRUE(answered(kCancel, 1));
    EXPECT_EQ(lastP(kCancel), "1001,62,9303");
    ASSERT_TRUE(answered(kReload, 1)) << "the queue is read again after the server's answer";
    EXPECT_EQ(lastP(kReload), "1001,62");
}

// Each request of the window that fails, by a dropped transfer or a refusal, leaves the smithy as
// the server keeps it: the same queue after the reload, the same slots, cash and time coupons;
// and the window still sends an order afterwards.
TEST_F(OutsideFactoryTest, EveryFailedRequestLeavesTheQueueSlotsAndPurseAsTheyStood)
{
    record()->setTimeCoupon(1000);
    record()->setCash(500);
    smithy->getVazObjInfo()->setSlotCount(4);
    open();
    ObjData* iron = rows->FindObjData(9, 24, 0);
    ASSERT_NE(iron, nullptr);
    window->create_sys_objs_order(iron, false);
    answers();
    smithy->get_sys_objs_order();
    answers();
    const auto queue = [this] {
        std::vector<uint32_t> ids;
        for (const auto& o : smithy->getOrders())
            ids.push_back(o->orderId);
        return ids;
    };
    const std::vector<uint32_t> before = queue();
    ASSERT_FALSE(before.empty()) << "the server holds the smithy's order";
    const uint32_t first = before[0];
    const struct {
        const char* key;
        std::function<void()> send;
    } commands[] = {
        {kCreate, [&] { window->create_sys_objs_order(iron, false); }},
        {"system_objs/stock_sys_obj_order_with_ribbon", [&] { window->stock_sys_obj_order_with_ribbon(); }},
        {kCancel, [&] { window->cancel_sys_obj_order(first); }},
        {"system_objs/add_system_obj_slot", [&] { window->fnSendAddOutFactorySlot(); }},
    };
    for (const auto& cmd : commands) {
        for (bool dropped : {true, false}) {
            SCOPED_TRACE(std::string(cmd.key) + (dropped ? " dropped" : " refused"));
            if (dropped)
                server.setFault(cmd.key, testserver::Fault::closedWithoutAnswer());
            else
                server.queueAnswer(cmd.key, rslt("-1"));
            const std::size_t asked = sent(cmd.key);
            cmd.send();
            ASSERT_TRUE(answered(cmd.key, asked + 1));
            server.clearFaults();
            answers();
            EXPECT_EQ(queue(), before);
            EXPECT_EQ(smithy->getVazObjInfo()->getSlotCount(), 4);
            EXPECT_EQ(window->getSlotPrice(), 5) << "the fifth slot's price, add-queue index 3";
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(window->getSlots()[i]->getProduct() != nullptr, i < before.size()) << "slot " << i;
            EXPECT_EQ(record()->getTimeCoupon(), 1000);
            EXPECT_EQ(record()->getCash(), 500u);
        }
    }
    const std::size_t orders = sent(kCreate);
    window->create_sys_objs_order(iron, false);
    EXPECT_TRUE(answered(kCreate, orders + 1)) << "the next order still goes";
}

// No durability left: the worn-out notice from level 13, not at 12, and the repair pulses.
TEST_F(OutsideFactoryTest, WornOutNoticeFromLevelThirteen)
{
    ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
    const int max = upgrades->fnDurabilityValueMax_Out(smithy.get());
    ASSERT_GT(max, 0);
    const struct {
        int level;
        bool notice;
    } cases[] = {{12, false}, {13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        record()->setLevel(static_cast<uint16_t>(c.level));
        smithy->getVazObjInfo()->setDRB(static_cast<int16_t>(max));
        open();
        EXPECT_EQ(window->getSecondNotice(), c.notice ? text(W::kTextWornOut) : std::string());
        EXPECT_EQ(window->getChildByTag(W::kSecondNoticeTag) != nullptr, c.notice);
    }
}

// The favour state and the used durability give the favour mode: 1 to repair, 0 to ask, -1 none.
TEST_F(OutsideFactoryTest, FavourModeFollowsStateAndWear)
{
    const struct {
        int state;
        int used;
        int mode;
    } cases[] = {{0, 5, 1}, {1, 0, 0}, {0, 0, -1}, {1, 5, -1}, {2, 5, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.used));
        favourState = c.state;
        smithy->getVazObjInfo()->setDRB(static_cast<int16_t>(c.used));
        open();
        EXPECT_EQ(window->getFavourMode(), c.mode);
    }
}

} // namespace
} // namespace outsidetest
