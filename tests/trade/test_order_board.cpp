// The order board over the order ground, against the local game server: its pages (capped by the
// chairs, placed on a grid of four columns by slot), the detail panel's medals, the satisfaction
// over time, the completion's readiness with the pet check, and the ad order's pending flag.
#include "guests/GuestOrderFixture.h"
#include "guests/GuestWindowGround.h"
#include "guests/GuestWindowsFixture.h"

#include <memory>

#include "data/PetData.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "hud/CSNGPopUp_Lake.h"
#include "hud/HudApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "trade/CSNGOrderPageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndTable.h"

namespace {

using B = CSNGOrderBoardWnd;
using ordertest::kBread;
using ordertest::kCake;
using Slots = std::map<int, std::map<std::string, std::string>>;

constexpr const char* kComplete = "order/complete_cafe_order";
constexpr const char* kCompleteAd = "order/complete_cafe_ad";

std::map<std::string, std::string> goodsOrder(int guest, int item, int count, int special = 0)
{
    return {{"npc_idx", std::to_string(guest)}, {"idx_1", std::to_string(item)}, {"idx_5", std::to_string(special)},
            {"cnt_n", std::to_string(count)},   {"cnt_s", special ? "1" : "0"},
            {"gold_n", "30"},                   {"exp_n", "4"},
            {"utime", std::to_string(guestmgrtest::kNow - 10)}};
}

class OrderBoardTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        CSNGStorageMgr::deleteDelivery();
        installHudApi();
        installTradeApi();
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        windowground::installMessageBox(windows->ctrl);
        for (const WndTableRow& r : CZQWndTable::rows(WndBatch::Game))
            if (r.slot == WndSlot::OrderBoardWnd || r.slot == WndSlot::PopUp_LakeWnd)
                windowground::install(windows->ctrl, r.make(), r.slot, r.layout, r.index, 20);
        ASSERT_NE(board(), nullptr) << "no window table row for the order board";
        ASSERT_NE(CSNGPopUp_Lake::shared(), nullptr);
        eventsApi().CSNGEventMgr.getCafeEvent.link([this](int which) -> std::optional<CafeEventRecord> {
            return events[which];
        });
        shopApi().ZQAd.fnADShow.link([this](engine::Ref*, engine::SEL_CallFunc) { ++videos; });
        appApi().CZQGameLayer.setNetworkCheckAD.link([this](bool on) { pendingAd.push_back(on); });
        CZQLocalizaion::DeleteShareLocalizaion();
    }
    void TearDown() override
    {
        windows.reset();
        if (pets)
            view->setPetMgr(nullptr);
        pets.reset();
        OrderTest::TearDown();
    }

    B* board() const { return B::shared(); }
    void open() { board()->setShow_OrderBoard(true); }
    CSNGOrderPageWnd* page(int slot) const
    {
        const auto& pages = board()->getPages();
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        return i < pages.size() && pages[i] && pages[i]->isVisible() ? pages[i] : nullptr;
    }
    std::vector<int> shownSlots() const
    {
        std::vector<int> out;
        for (int s = 1; s <= 12; ++s)
            if (page(s))
                out.push_back(s);
        return out;
    }
    void select(int slot)
    {
        ASSERT_NE(page(slot), nullptr) << "slot " << slot << " has no page";
        page(slot)->EventPro(windowground::ended(CSNGOrderPageWnd::kGold));
    }
    void release(int control) { board()->EventPro(windowground::ended(control)); }
    void stock(int item, int n) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(goods(item), n, false); }
    // Pet 301 with `hp` and skill level 2, the only pet of the shown cafe.
    void petWithHp(int hp)
    {
        pets = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(pets);
        petRow = engine::RefPtr<PetData>(new PetData());
        petRow->release();
        petRow->setKind(13);
        petInfo = engine::RefPtr<PetInfo>(new PetInfo());
        petInfo->release();
        petInfo->setIndex(301);
        petInfo->setKind(13);
        petInfo->setHP_Current(hp);
        petInfo->setHP_Max(20);
        petInfo->setSkill_Level(2);
        pet = engine::RefPtr<CZQPet>(new CZQPet(false));
        pet->release();
        pet->setPetData(petRow.get());
        pet->setPetInfo(petInfo.get());
        pets->AddObject(pet.get());
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    std::optional<CafeEventRecord> events[2];
    int videos = 0;
    std::vector<bool> pendingAd;
    std::shared_ptr<CZQPetMgr> pets;
    engine::RefPtr<PetData> petRow;
    engine::RefPtr<PetInfo> petInfo;
    engine::RefPtr<CZQPet> pet;
};

TEST_F(OrderBoardTest, GuestPagesAreCappedByTheChairsButCoolDownsAreNot)
{
    const Slots slots = {{1, goodsOrder(3, kBread, 1)},
                         {2, goodsOrder(4, kBread, 1)},
                         {3, {{"npc_idx", "-1"}, {"utime", std::to_string(guestmgrtest::kNow + 300)}}},
                         {4, goodsOrder(5, kBread, 1)}};
    struct Case {
        int chairs;
        std::vector<int> shown;
    } cases[] = {
        {8, {1, 2, 3, 4}},
        {2, {1, 2, 3}},
        {0, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chairs);
        setChairs(c.chairs);
        holdOrders(slots);
        open();
        ASSERT_TRUE(board()->isVisible());
        EXPECT_EQ(shownSlots(), c.shown);
        EXPECT_EQ(board()->getSelectPage(), nullptr) << "the board opens with nothing selected";
    }
}

TEST_F(OrderBoardTest, APageStandsAtItsSlotsColumnAndRowEvenWithHiddenSlotsBefore)
{
    // Slots 2 to 5 empty, slot 6 in column 1 of row 1; the template is 90 x 90 at (10, 420).
    holdOrders({{1, goodsOrder(3, kBread, 1)}, {6, goodsOrder(4, kBread, 1)}, {12, goodsOrder(5, kBread, 1)}});
    open();
    EXPECT_EQ(shownSlots(), (std::vector<int>{1, 6, 12}));
    struct Case {
        int slot;
        float x, y;
    } cases[] = {
        {1, 10 + 45, 420 - 22.5f},
        {6, 10 + 45 + 95, 420 - 22.5f - 91},
        {12, 10 + 45 + 95 * 3, 420 - 22.5f - 91 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ASSERT_NE(page(c.slot), nullptr);
        EXPECT_FLOAT_EQ(page(c.slot)->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(page(c.slot)->getPositionY(), c.y);
        EXPECT_EQ(page(c.slot)->getSlotIndex(), c.slot);
    }
}

TEST_F(OrderBoardTest, MedalsAreFiveOrTenTimesTheMedalEvent)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}, {2, goodsOrder(18, kBread, 1, kCake)}});
    CafeEventRecord medals;
    medals.type = 10;
    medals.value = 1.5f;
    struct Case {
        std::optional<CafeEventRecord> second;
        int slot;
        std::string shown;
    } cases[] = {
        {std::nullopt, 1, "5"},
        {std::nullopt, 2, "10"},
        {medals, 1, "7"},
        {medals, 2, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        events[1] = c.second;
        open();
        select(c.slot);
        EXPECT_EQ(windowground::labelOf(board(), B::kMedals), c.shown);
    }
}

TEST_F(OrderBoardTest, SatisfactionIsFullAtTheOrderHalfAtTheDeadlineAndGoneTenMinutesLater)
{
    struct Case {
        const char* what;
        int64_t longest, now;
        float percent;
        bool firstPassed, secondPassed;
    } cases[] = {
        {"at the order time", 300, 1000, 100, false, false},
        {"half way to the deadline", 300, 1150, 75, false, false},
        {"at the deadline", 300, 1300, 50, true, false},
        {"five minutes after", 300, 1600, 25, true, false},
        {"ten minutes after", 300, 1900, 0, true, true},
        // Goods made at once: nothing to divide by before the order time.
        {"no production time, before the order", 0, 990, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const B::Satisfaction s = B::satisfactionAt(1000, c.longest, c.now);
        EXPECT_FLOAT_EQ(s.percent, c.percent);
        EXPECT_EQ(s.firstPassed, c.firstPassed);
        EXPECT_EQ(s.secondPassed, c.secondPassed);
    }
}

TEST_F(OrderBoardTest, CompletingNeedsTheSameReadinessAsTheCheckMarkPetIncluded)
{
    stock(kCake, 1);
    auto order = goodsOrder(5, kCake, 1);
    order["pord"] = "301#1#2#5";
    struct Case {
        int hp;
        bool ready;
    } cases[] = {{4, false}, {5, true}};
    server.setAnswer(kComplete, ordertest::rslt("-1"));
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        petWithHp(c.hp);
        holdOrders({{1, order}});
        mgr->fnPetOrderPassSave(5, true);
        CSNGPopUp_Lake::shared()->setVisible(false);
        open();
        ASSERT_NE(page(1), nullptr);
        EXPECT_EQ(windowground::shownIn(page(1), CSNGOrderPageWnd::kCheck), c.ready);
        select(1);
        release(B::kComplete);
        EXPECT_FALSE(board()->isVisible());
        if (!c.ready) {
            EXPECT_TRUE(CSNGPopUp_Lake::shared()->isVisible()) << "the pet is short: the shortage popup";
            EXPECT_EQ(sent(kComplete), asked);
            continue;
        }
        ASSERT_TRUE(answered(kComplete, ++asked));
        EXPECT_EQ(lastP(kComplete), "1001,1,5,1,0");
    }
}

TEST_F(OrderBoardTest, AnAdOrderWithoutAVideoGoesAtOnceAndLeavesTheGateOpen)
{
    holdOrders({{1, {{"npc_idx", "6"}, {"idx_1", "0"}, {"gold_n", "2"}, {"cnt_n", "1"}, {"utime", "1000"}}}});
    adOffered = false;
    open();
    select(1);
    release(B::kComplete);
    ASSERT_TRUE(answered(kCompleteAd, 1));
    EXPECT_EQ(lastP(kCompleteAd), "1001,1,6,1");
    EXPECT_EQ(videos, 0);
    // The pending ad is only cleared by the answer, never raised for a video that did not play.
    for (bool on : pendingAd)
        EXPECT_FALSE(on);
}

TEST_F(OrderBoardTest, TheGoldEventCountsDownOnTheBoardAndPersianSwapsItsNumbers)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    CafeEventRecord gold;
    gold.type = 2;
    gold.value = 0.2f;
    gold.end = static_cast<uint32_t>(guestmgrtest::kNow + 2 * 86400 + 3 * 3600);
    events[0] = gold;
    open();
    EXPECT_TRUE(windowground::shownIn(board(), B::kEventText));
    EXPECT_EQ(windowground::labelOf(board(), B::kEventText), windowground::text(1050));
    EXPECT_EQ(windowground::labelOf(board(), B::kEventTime), "2 days 3 hours");
    struct Case {
        const char* language;
        int64_t left;
        std::string shown;
    } cases[] = {
        {"Language_en", 3 * 3600 + 4 * 60, "3 hours 4 minutes"},
        {"Language_en", 5 * 60 + 6, "5 minutes 6 seconds"},
        {"Language_en", 7, "7 seconds"},
        {"Language_fa", 5 * 60 + 6, "6 minutes 5 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::SettingsStore::instance().setString("InGameLanguage", c.language);
        EXPECT_EQ(B::eventTimeText(c.left), c.shown);
    }
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
    // Over: the countdown hides.
    events[0]->end = static_cast<uint32_t>(guestmgrtest::kNow);
    board()->tick_for_EventTime(0);
    EXPECT_FALSE(windowground::shownIn(board(), B::kEventTime));
}

TEST_F(OrderBoardTest, TheSelectedOrdersGoldCarriesTheGoldEventBadge)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    CafeEventRecord gold;
    gold.type = 2;
    gold.value = 0.2f;
    events[1] = gold;
    open();
    select(1);
    CZQLabelTTFWnd* label = board()->label(B::kGold);
    ASSERT_NE(label, nullptr);
    bool found = false;
    for (engine::Node* child : label->getChildren())
        if (auto* text = dynamic_cast<engine::LabelTTF*>(child); text && text->isVisible() && text->getString() == "+20%")
            found = true;
    EXPECT_TRUE(found) << "+20 % on the gold label";
}

} // namespace
