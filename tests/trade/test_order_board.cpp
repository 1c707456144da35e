// The order board over the order ground, against the local game server: its pages (capped by the
// chairs, placed on a grid of four columns by slot), the detail panel's medals, the satisfaction
// over time, the completion's readiness with the pet check, and the ad order's pending flag.
#include "guests/GuestOrderFixture.h"
#include "guests/GuestWindowGround.h"
#include "guests/GuestWindowsFixture.h"

#include <cmath>
#include <memory>

#include "data/CZQBaseSprite.h"
#include "data/PetData.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "guests/CZQGuest.h"
#include "hud/CSNGPopUp_Lake.h"
#include "hud/HudApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "trade/CSNGOrderPageWnd.h"
#include "trade/TradeApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndTable.h"

namespace {

using B = CSNGOrderBoardWnd;
using ordertest::kBread;
using ordertest::kCake;
using Slots = std::map<int, std::map<std::string, std::string>>;

// Path of the completion request for goods orders; tests pass it to the server to set answers or
// faults and to count requests. An ad order goes to the separate path below.
constexpr const char* kComplete = "order/complete_cafe_order";
constexpr const char* kCompleteAd = "order/complete_cafe_ad";

// Builds one slot's row the way the server sends it, with each value as text. A nonzero `special`
// fills idx_5 and also sets cnt_s to 1, so the two cannot disagree; with 0 the order has no
// special good. The order time lies ten seconds before the test clock.
std::map<std::string, std::string> goodsOrder(int guest, int item, int count, int special = 0)
{
    return {{"npc_idx", std::to_string(guest)}, {"idx_1", std::to_string(item)}, {"idx_5", std::to_string(special)},
            {"cnt_n", std::to_string(count)},   {"cnt_s", special ? "1" : "0"},
            {"gold_n", "30"},                   {"exp_n", "4"},
            {"utime", std::to_string(guestmgrtest::kNow - 10)}};
}

// Puts the board and the popups it opens into one window table and replaces the outside calls with
// recorders. A test holds orders, calls open(), selects a page and releases a control, then reads
// the labels, the recorded calls or the requests the server received.
class OrderBoardTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked
        // here before the scene is used.
        if (HasFatalFailure())
            return;
        CSNGStorageMgr::deleteDelivery();
        installHudApi();
        installTradeApi();
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        windowground::installMessageBox(windows->ctrl);
        windowground::installRows(windows->ctrl, {WndSlot::OrderBoardWnd, WndSlot::PopUp_LakeWnd}, 20);
        windowground::install(windows->ctrl, new CSNGImageMessageBox(), WndSlot::ImageMessageBox,
                              CSNGImageMessageBox::kLayout, CSNGImageMessageBox::kIndex, 30);
        ASSERT_NE(board(), nullptr) << "no window table row for the order board";
        ASSERT_NE(CSNGPopUp_Lake::shared(), nullptr);
        // The argument indexes an array of two, so it has to be 0 or 1. The lambda reads `events`
        // at call time, so a test can change an event between two openings.
        eventsApi().CSNGEventMgr.getCafeEvent.link([this](int which) -> std::optional<CafeEventRecord> {
            return events[which];
        });
        // Only counts the video and drops its callback, so no video ever reports its end in these
        // tests.
        shopApi().ZQAd.fnADShow.link([this](engine::Ref*, engine::SEL_CallFunc) { ++videos; });
        appApi().CZQGameLayer.setNetworkCheckAD.link([this](bool on) { pendingAd.push_back(on); });
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest.link([this] { calls.push_back("quest completion"); });
        eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData.link(
            [this](bool show, int page) { calls.push_back("monthly help " + std::to_string(show) + "," + std::to_string(page)); });
        // Joins the four arguments with commas, the flags as 0 or 1. Showing guest 9 sealed and
        // without the pet list would be logged as "order window 1,9,1,0".
        tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder.link([this](bool show, int guest, bool sealed, bool petList) {
            calls.push_back("order window " + std::to_string(show) + "," + std::to_string(guest) + "," +
                            std::to_string(sealed) + "," + std::to_string(petList));
        });
        CZQLocalizaion::DeleteShareLocalizaion();
    }
    void TearDown() override
    {
        // The windows go first, while the scene and view of the base fixture still exist. The view
        // then lets go of the pet manager before this fixture drops its own pointer, and the base
        // is torn down last.
        windows.reset();
        if (pets)
            view->setPetMgr(nullptr);
        pets.reset();
        OrderTest::TearDown();
    }

    B* board() const { return B::shared(); }
    void open() { board()->setShow_OrderBoard(true); }
    // Looks up a page by its slot number, which starts at 1 while the vector starts at 0. The
    // result is null for a slot past the end, an empty entry or a hidden page. Slot 0 also gives
    // null, because -1 becomes the largest size_t.
    CSNGOrderPageWnd* page(int slot) const
    {
        const auto& pages = board()->getPages();
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        return i < pages.size() && pages[i] && pages[i]->isVisible() ? pages[i] : nullptr;
    }
    // Lists the visible slots in ascending order, so tests can compare the result directly with a
    // sorted list.
    std::vector<int> shownSlots() const
    {
        std::vector<int> out;
        for (int s = 1; s <= 12; ++s)
            if (page(s))
                out.push_back(s);
        return out;
    }
    // Selects an order by releasing the touch on the page's gold control. The ASSERT leaves only
    // this helper: the calling test records the failure but runs on.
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
        // Each call builds a new manager, pet and data, so a test can call this again with other
        // hit points and nothing carries over.
        pets = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(pets);
        petRow = engine::RefPtr<PetData>(new PetData());
        // The new object starts with one reference and the RefPtr adds its own; this drops the
        // first, leaving the RefPtr as the owner. The info and the pet below follow the same
        // pattern.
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

    // The first frame of newly run actions: it starts them and moves no time.
    static void startActions() { engine::Director::instance().getActionManager().update(0); }
    // Steps the running actions by `seconds`, a few frames at a time.
    static void play(float seconds)
    {
        // The small margin absorbs the rounding error of adding 0.01 repeatedly. Without it, a sum
        // that lands just under 0.2 after 20 frames would run a 21st, and the scales and angles
        // measured afterwards would be off.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f)
            engine::Director::instance().getActionManager().update(0.01f);
    }
    void setLevel(int level) { user->getUserData()->setLevel(static_cast<uint16_t>(level)); }
    // Puts a guest on a seat and marks it as seated. A null from seat() is passed on, so the
    // caller has to check the result.
    CZQGuest* seatGuest(int index)
    {
        CZQGuest* guest = seat(index, 0);
        if (guest)
            guest->setState(GUEST_SEATED);
        return guest;
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    std::vector<std::string> calls;
    // Answers for getCafeEvent by its argument; an empty entry means no event. The countdown test
    // fills entry 0, while the medal and gold badge tests fill entry 1.
    std::optional<CafeEventRecord> events[2];
    int videos = 0;
    // Every value passed to setNetworkCheckAD, in call order.
    std::vector<bool> pendingAd;
    // Null unless the test called petWithHp(); TearDown uses that to tell whether the view has a
    // manager to detach.
    std::shared_ptr<CZQPetMgr> pets;
    engine::RefPtr<PetData> petRow;
    engine::RefPtr<PetInfo> petInfo;
    engine::RefPtr<CZQPet> pet;
};

TEST_F(OrderBoardTest, GuestPagesAreCappedByTheChairsButCoolDownsAreNot)
{
    // Slot 3 has guest -1 and a time 300 seconds ahead of the clock, which makes it a cool down;
    // the other three slots hold guests.
    const Slots slots = {{1, goodsOrder(3, kBread, 1)},
                         {2, goodsOrder(4, kBread, 1)},
                         {3, {{"npc_idx", "-1"}, {"utime", std::to_string(guestmgrtest::kNow + 300)}}},
                         {4, goodsOrder(5, kBread, 1)}};
    // With 2 chairs the guests of slots 1 and 2 use up the cap, so slot 4 is dropped while the
    // cool down in slot 3 still shows. With no chairs only the cool down is left.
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
    // Column is (slot - 1) % 4 and row is (slot - 1) / 4, with steps of 95 across and 91 down.
    // Slot 6 gives column 1, row 1, so (150, 306.5); slot 12 gives column 3, row 2, so (340,
    // 215.5). The 45 and 22.5 are half the width and a quarter of the height, which fits an anchor
    // of (0.5, 0.75).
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
    // Slot 1 is a plain order worth 5 medals; slot 2 also has a special good and is worth 10.
    holdOrders({{1, goodsOrder(3, kBread, 1)}, {2, goodsOrder(18, kBread, 1, kCake)}});
    CafeEventRecord medals;
    medals.type = 10;
    medals.value = 1.5f;
    // The event value multiplies the medals and the fraction is cut off: 5 * 1.5 = 7.5 shows as 7,
    // and 10 * 1.5 shows as 15.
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
        // Set before opening and selecting, so the panel is filled under this case's event.
        events[1] = c.second;
        open();
        select(c.slot);
        EXPECT_EQ(windowground::labelOf(board(), B::kMedals), c.shown);
    }
}

TEST_F(OrderBoardTest, SatisfactionIsFullAtTheOrderHalfAtTheDeadlineAndGoneTenMinutesLater)
{
    // The order time is 1000 and the deadline is 1000 + longest. The percentage falls in a
    // straight line from 100 to 50 up to the deadline, then to 0 over the next 600 seconds: at
    // 1150 it is 100 - 50 * 150 / 300 = 75, at 1600 it is 50 - 50 * 300 / 600 = 25. Both flags
    // turn true exactly on their limit, at 1300 and at 1900.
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
    // Adds a part for pet 301. Its last number is the hit points the pet needs, so 4 falls short
    // and 5 is just enough.
    order["pord"] = "301#1#2#5";
    struct Case {
        int hp;
        bool ready;
    } cases[] = {{4, false}, {5, true}};
    server.setAnswer(kComplete, ordertest::rslt("-1"));
    // Running count of completions expected at the server. The server's count is not reset between
    // cases, so it is compared with this total.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        petWithHp(c.hp);
        holdOrders({{1, order}});
        // Switches on the pet part for guest 5, the guest of this order.
        mgr->fnPetOrderPassSave(5, true);
        // Hidden again in each round, so finding it visible later proves that this round's release
        // opened it.
        CSNGPopUp_Lake::shared()->setVisible(false);
        open();
        ASSERT_NE(page(1), nullptr);
        // The cake is in stock in both cases, so only the pet decides whether the check mark
        // shows.
        EXPECT_EQ(windowground::shownIn(page(1), CSNGOrderPageWnd::kCheck), c.ready);
        select(1);
        release(B::kComplete);
        // The board closes on the button either way; what differs is whether a request or the
        // shortage popup follows.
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

// A refused, failed or dropped completion from the board puts the order step back, hides the bill
// and reloads the goods; the order stays, and the next completion goes out again.
TEST_F(OrderBoardTest, AFailedCompletionPutsTheStepBackAndTheNextOneIsSent)
{
    stock(kCake, 5);
    holdOrders({{1, goodsOrder(5, kCake, 1)}});
    std::size_t asked = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        // Cleared so that the comparison below sees only this round's step going up and back down.
        orderStep.clear();
        // Taken before the completion, since earlier rounds have already reloaded the goods; this
        // round has to add one more.
        const std::size_t reloads = sent("order/get_material_storage");
        server.setAnswer(kComplete, ordertest::rslt(c.result));
        // A dropped connection is a fault laid over the prepared answer. It is cleared after both
        // waits, so it cannot reach the next round.
        if (c.drop)
            server.setFault(kComplete, testserver::Fault::closedWithoutAnswer());
        open();
        ASSERT_NE(page(1), nullptr);
        select(1);
        release(B::kComplete);
        ASSERT_TRUE(answered(kComplete, ++asked));
        ASSERT_TRUE(answered("order/get_material_storage", reloads + 1));
        server.clearFaults();
        // The step is raised when the completion goes out and lowered again when it fails.
        EXPECT_EQ(orderStep, (std::vector<bool>{true, false}));
        EXPECT_FALSE(windows->bill()->isVisible());
        EXPECT_EQ(slot(1).guestIndex, 5) << "the order stays";
    }
}

TEST_F(OrderBoardTest, AnAdOrderWithoutAVideoGoesAtOnceAndLeavesTheGateOpen)
{
    // An ad order: good number 0 and no special good.
    holdOrders({{1, {{"npc_idx", "6"}, {"idx_1", "0"}, {"gold_n", "2"}, {"cnt_n", "1"}, {"utime", "1000"}}}});
    // No video can be offered, so the completion has to go out without waiting for one.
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
    // Two days and three hours ahead; the countdown shows only the two largest units.
    gold.end = static_cast<uint32_t>(guestmgrtest::kNow + 2 * 86400 + 3 * 3600);
    events[0] = gold;
    open();
    EXPECT_TRUE(windowground::shownIn(board(), B::kEventText));
    EXPECT_EQ(windowground::labelOf(board(), B::kEventText), windowground::text(1050));
    EXPECT_EQ(windowground::labelOf(board(), B::kEventTime), "2 days 3 hours");
    // 11040 seconds give hours and minutes, 306 give minutes and seconds, and below a minute only
    // seconds remain. In Persian the two numbers change places while the unit words stay, so 306
    // reads "6 minutes 5 seconds".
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
    // The settings store is one shared instance, so the language would otherwise stay Persian for
    // whatever runs next.
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
    // Over: the countdown hides.
    events[0]->end = static_cast<uint32_t>(guestmgrtest::kNow);
    // The end now equals the clock, which already counts as over. The tick is called by hand, as
    // no frames run here.
    board()->tick_for_EventTime(0);
    EXPECT_FALSE(windowground::shownIn(board(), B::kEventTime));
}

TEST_F(OrderBoardTest, TheSelectedOrdersGoldCarriesTheGoldEventBadge)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    CafeEventRecord gold;
    gold.type = 2;
    gold.value = 0.2f;
    // An event value of 0.2 becomes the text "+20%".
    events[1] = gold;
    open();
    select(1);
    CZQLabelTTFWnd* label = board()->label(B::kGold);
    ASSERT_NE(label, nullptr);
    bool found = false;
    // The badge is a child of the gold label, so the children are searched for a visible text
    // label with exactly this string.
    for (engine::Node* child : label->getChildren())
        if (auto* text = dynamic_cast<engine::LabelTTF*>(child); text && text->isVisible() && text->getString() == "+20%")
            found = true;
    EXPECT_TRUE(found) << "+20 % on the gold label";
}

TEST_F(OrderBoardTest, TheCloseAndMonthlyHelpButtonsReachTheirWindows)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    struct Case {
        int control;
        std::vector<std::string> calls;
        bool stillOpen;
    } cases[] = {
        {B::kClose, {"quest completion"}, false},
        {B::kMonthlyHelp, {"monthly help 1,1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Opened in each round because the close button of the first case has hidden the board.
        open();
        ASSERT_TRUE(board()->isVisible());
        // Cleared after opening, so only calls caused by the button are compared.
        calls.clear();
        release(c.control);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(board()->isVisible(), c.stillOpen);
    }
}

TEST_F(OrderBoardTest, ASealedSpecialOrderSendsNothingAndItsMessageOpensTheOrderWindow)
{
    // Both goods are in stock, so a shortage cannot be the reason that nothing is sent.
    stock(kBread, 1);
    stock(kCake, 1);
    setLevel(20);
    holdOrders({{1, goodsOrder(guestmgrtest::kVipRosa, kBread, 1, kCake)}});
    CZQGuest* guest = seatGuest(guestmgrtest::kVipRosa);
    ASSERT_NE(guest, nullptr);
    // The test keeps its own reference next to the guest's, so it can still ask the effect whether
    // it is visible.
    engine::RefPtr<CZQBaseSprite> effect(CZQBaseSprite::create("event_marka.spr"));
    ASSERT_NE(effect.get(), nullptr);
    guest->addChild(effect.get());
    guest->setSpecialOrderEff(effect.get());
    // Showing the effect on the seated guest is the step that sets up the sealed state; the check
    // below makes sure it took hold.
    mgr->setSpecialEff_Visible_AtIndex(guestmgrtest::kVipRosa, true);
    ASSERT_TRUE(effect->isVisible());

    open();
    select(1);
    EXPECT_FALSE(windowground::shownIn(board(), B::kSlotA + 4)) << "the sealed good stays hidden";
    EXPECT_TRUE(windowground::shownIn(board(), B::kSlotA));
    calls.clear();
    release(B::kComplete);
    CSNGImageMessageBox* box = windows->ctrl->getImageMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const std::string name = mgr->getGuestName_At_GuestIndex(guestmgrtest::kVipRosa);
    ASSERT_FALSE(name.empty());
    ASSERT_NE(box->getInnerMsg(), nullptr);
    EXPECT_EQ(box->getInnerMsg()->getString(), name + " is still waiting for the sealed special order.");
    EXPECT_EQ(sent(kComplete), 0u);
    EXPECT_TRUE(calls.empty()) << "the order window waits for the message to close";

    // Releasing the message's panel closes it, and only then does the order window open: shown,
    // for this guest, sealed, without the pet list. Still no completion is sent.
    box->EventPro(windowground::ended(CSNGImageMessageBox::kTalkPanel));
    EXPECT_EQ(calls, (std::vector<std::string>{"order window 1," + std::to_string(guestmgrtest::kVipRosa) + ",1,0"}));
    EXPECT_EQ(sent(kComplete), 0u);
}

TEST_F(OrderBoardTest, TheVipCardShowsTheGoodsIconOfTheGuestsVip)
{
    std::vector<std::pair<int, int>> asked;
    shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.link([&asked](int kind, int index, int, int) {
        asked.push_back({kind, index});
        return std::string("hud_icon.spr");
    });
    // Rosa is VIP 1: the card of subtype 0.
    holdOrders({{1, goodsOrder(guestmgrtest::kVipRosa, kBread, 1, kCake)}, {2, goodsOrder(3, kBread, 1)}});
    open();
    select(1);
    // Exactly one lookup, with index 0: the guest's VIP number 1 less one.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 0}}));
    EXPECT_TRUE(windowground::shownIn(board(), B::kCard));
    EXPECT_EQ(windowground::frameOf(board()->WndAtIndex(B::kCard)), 3u);
    // Without a special good there is no card.
    asked.clear();
    select(2);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(windowground::shownIn(board(), B::kCard));
    EXPECT_FALSE(windowground::shownIn(board(), B::kCardCount));
}

TEST_F(OrderBoardTest, AnAdOrdersRewardsAreOneKindWithAVideoAndThreeWithout)
{
    // Returns ten times the reward kind, so each count label reveals the kind it was filled from:
    // "20" can only come from kind 2.
    shopApi().ZQAd.fnUnityAdsCafeOrderRewardCount.link([](int kind) { return 10 * kind; });
    holdOrders({{1, {{"npc_idx", "6"}, {"idx_1", "0"}, {"gold_n", "2"}, {"cnt_n", "1"}, {"utime", "1000"}}}});
    struct Case {
        bool video;
        bool threeShown;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.video);
        adOffered = c.video;
        open();
        select(1);
        EXPECT_TRUE(windowground::shownIn(board(), B::kAdPanel));
        EXPECT_TRUE(windowground::shownIn(board(), B::kAdMarkA));
        // The first mark shows in both cases; these four appear only when all three rewards are
        // listed.
        for (int i : {B::kAdMarkB, B::kAdMarkC, B::kAdMarkD, B::kAdMarkE})
            EXPECT_EQ(windowground::shownIn(board(), i), c.threeShown) << i;
        EXPECT_EQ(windowground::labelOf(board(), B::kAdCountA), "10");
        EXPECT_EQ(windowground::frameOf(board()->WndAtIndex(B::kAdIconA)), 0u);
        if (!c.threeShown)
            continue;
        EXPECT_EQ(windowground::labelOf(board(), B::kAdCountB), "20");
        EXPECT_EQ(windowground::labelOf(board(), B::kAdCountC), "30");
        // The icon frames do not follow the order of the kinds: kinds 1, 2 and 3 use frames 0, 2
        // and 1.
        EXPECT_EQ(windowground::frameOf(board()->WndAtIndex(B::kAdIconB)), 2u);
        EXPECT_EQ(windowground::frameOf(board()->WndAtIndex(B::kAdIconC)), 1u);
    }
}

TEST_F(OrderBoardTest, PetMarksShowFromLevelFourteenAndGreyWhileThePetPartIsOff)
{
    auto order = goodsOrder(5, kCake, 1);
    order["pord"] = "301#1#2#5";
    // Level 13 hides the marks even with the pet part on. At 14 they show, in colour with the part
    // on and grey with it off.
    struct Case {
        int level;
        bool petPart;
        bool shown, grey;
    } cases[] = {
        {13, true, false, false},
        {14, true, true, false},
        {14, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        holdOrders({{1, order}, {2, goodsOrder(3, kBread, 1)}});
        mgr->fnPetOrderPassSave(5, c.petPart);
        open();
        select(1);
        // Called by hand with no time passing, because nothing else advances the board here.
        board()->fnSatisfactionTick(0);
        EXPECT_EQ(windowground::shownIn(board(), B::kPetMarkA), c.shown);
        EXPECT_EQ(windowground::shownIn(board(), B::kPetMarkB), c.shown);
        CZQBaseSpriteWnd* mark = board()->WndAtIndex(B::kPetMarkB);
        ASSERT_TRUE(mark && mark->getWndSprite());
        EXPECT_EQ(mark->getWndSprite()->isGray(), c.grey);
        // An order without a pet shows no marks.
        select(2);
        board()->fnSatisfactionTick(0);
        EXPECT_FALSE(windowground::shownIn(board(), B::kPetMarkA));
    }
}

TEST_F(OrderBoardTest, TheCompleteButtonPulsesOnlyForAReadyOrder)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    // One cycle lasts 0.8 s: 0.2 s up to 1.2, 0.2 s back to 1.0, then 0.4 s of rest, so 1.0 s is
    // at the peak of the second pulse. The case without goods has to come first, because stock
    // added in one round stays for the next.
    struct Case {
        int held;
        float at02, at04, at08, at10;  // the button's scale after these many seconds
    } cases[] = {
        {0, 1.0f, 1.0f, 1.0f, 1.0f},
        {1, 1.2f, 1.0f, 1.0f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        if (c.held > 0)
            stock(kBread, c.held);
        open();
        select(1);
        CZQBaseSpriteWnd* button = board()->WndAtIndex(B::kComplete);
        ASSERT_NE(button, nullptr);
        // Without this the first frame of play() would only start the pulse, and every reading
        // would come one frame early.
        startActions();
        play(0.2f);
        EXPECT_NEAR(button->getScaleX(), c.at02, 1e-3f);
        play(0.2f);
        EXPECT_NEAR(button->getScaleX(), c.at04, 1e-3f);
        play(0.4f);
        EXPECT_NEAR(button->getScaleX(), c.at08, 1e-3f) << "the pause after each pulse";
        play(0.2f);
        EXPECT_NEAR(button->getScaleX(), c.at10, 1e-3f) << "the pulse repeats";
    }
}

TEST_F(OrderBoardTest, ASelectedPageWobblesInPlaceAndTheIconsPop)
{
    stock(kBread, 1);
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    open();
    CSNGOrderPageWnd* p = page(1);
    ASSERT_NE(p, nullptr);
    // Noted before selecting, to show that the wobble's anchor leaves the page where it stood.
    const engine::Point at = p->getPosition();
    select(1);
    EXPECT_FLOAT_EQ(p->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(p->getAnchorPoint().y, 0.75f);
    EXPECT_FLOAT_EQ(p->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(p->getPositionY(), at.y);
    CZQBaseSpriteWnd* icon = board()->WndAtIndex(B::kIconA);
    ASSERT_NE(icon, nullptr);
    startActions();
    // The page and the icon both peak at 1.2 after 0.07 s and are back to 1.0 by 0.28 s.
    play(0.07f);
    EXPECT_NEAR(p->getScaleX(), 1.2f, 1e-3f);
    EXPECT_NEAR(icon->getScaleX(), 1.2f, 1e-3f);
    play(0.07f * 3);
    EXPECT_NEAR(p->getScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(icon->getScaleX(), 1.0f, 1e-3f);
    // The swing, in either direction: 10 degrees at 0.4 s, 13 at 0.6 s, -2.1 at 0.9 s, -5 at 1.1 s, 0 at 1.5 s.
    play(0.4f - 0.28f);
    // The direction is read once, at the first measured swing; all later angles of this wobble
    // have to agree with it.
    const float side = p->getRotation() > 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(p->getRotation(), 10 * side, 1e-2f);
    play(0.2f);
    EXPECT_NEAR(p->getRotation(), 13 * side, 1e-2f);
    play(0.3f);
    EXPECT_NEAR(p->getRotation(), -2.1f * side, 1e-2f);
    play(0.2f);
    EXPECT_NEAR(p->getRotation(), -5 * side, 1e-2f);
    play(0.4f);
    EXPECT_NEAR(p->getRotation(), 0, 1e-2f);

    // Opening again stops a wobble half way and stands the page straight.
    select(1);
    play(0.4f);
    // Makes sure the page is really tilted, or the zero after reopening would prove nothing.
    ASSERT_GT(std::abs(p->getRotation()), 1.0f);
    open();
    EXPECT_FLOAT_EQ(p->getRotation(), 0);
    // Plays on to show that the wobble itself was stopped; an action still running would tilt the
    // page again.
    play(0.4f);
    EXPECT_FLOAT_EQ(p->getRotation(), 0);
}

} // namespace
