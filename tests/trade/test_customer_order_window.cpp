// The guest order window over the order ground, against the local game server: the gates of its
// opening, what it shows of an order (held and needed counts, the special good out of the same
// stock, gold, medals and the event badges, the tape), the complete button's roads (the VIP
// question, the shortage popup, the completion and its failed answers), the ad order's two roads
// and the pet part's flag on the wire.
#include "guests/GuestOrderFixture.h"
#include "guests/GuestWindowGround.h"
#include "guests/GuestWindowsFixture.h"

#include <cstdio>

#include "data/CZQBaseSprite.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "guests/CZQGuest.h"
#include "hud/CSNGPopUp_Lake.h"
#include "hud/HudApi.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGCustomerOrderWnd.h"
#include "trade/CSNGPetSpecialItemWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "data/PetData.h"
#include "player/CSNGTitleMgr.h"
#include "player/ZQBuffData.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndTable.h"

namespace {

using W = CSNGCustomerOrderWnd;
using ordertest::kBread;
using ordertest::kCake;

constexpr const char* kComplete = "order/complete_cafe_order";
constexpr const char* kCompleteAd = "order/complete_cafe_ad";
constexpr const char* kMaterials = "order/get_material_storage";

// The fields of one order as the server names them. `idx_1` with `cnt_n` is the ordered good and
// `idx_5` with `cnt_s` the special one, where 0 stands for no special good. The tests overwrite or
// add single fields for what they check.
std::map<std::string, std::string> goodsOrder(int guest, int item, int count, int special = 0, int specialCount = 0)
{
    return {{"npc_idx", std::to_string(guest)}, {"idx_1", std::to_string(item)}, {"idx_5", std::to_string(special)},
            {"cnt_n", std::to_string(count)},   {"cnt_s", std::to_string(specialCount)},
            {"gold_n", "30"},                   {"exp_n", "4"},
            {"gold_s", "50"},                   {"exp_s", "8"},
            {"utime", "1000"}};
}

// Only type and value are set; the rest of the record keeps its defaults.
CafeEventRecord cafeEvent(int type, float value)
{
    CafeEventRecord e;
    e.type = type;
    e.value = value;
    return e;
}

// Puts the order window, the message box and the shortage popup on top of the order ground.
// Quests, events and videos are answered from the fixture's own members, so a test sets up a
// situation by changing `questIndex`, `events` or `adOffered` and then reads what was recorded.
class CustomerOrderWindowTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        // The storage is shared by the whole process, so goods left by an earlier test would
        // otherwise count as held here.
        CSNGStorageMgr::deleteDelivery();
        installHudApi();
        installTradeApi();
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        windowground::installMessageBox(windows->ctrl);
        windowground::installRows(windows->ctrl, {WndSlot::CustomerOrderWnd, WndSlot::PopUp_LakeWnd}, 20);
        // The helpers below use the window without a check, so a window that could not be made has
        // to stop the test here.
        ASSERT_NE(window(), nullptr) << "no window table row for the order window";
        EXPECT_STREQ(W::kLayout, "Data/UI/customer_order_new04.UI");
        ASSERT_NE(CSNGPopUp_Lake::shared(), nullptr);
        auto& quests = questsApi().CSNGNew_QuestMgr;
        // Both quest links hang on `questIndex`: 0 means no quest, any positive number a running
        // one, and its type is 0 throughout.
        quests.getCurrentQuest.link([this](int) { return questIndex > 0; });
        quests.getCurrentQuestType.link([](int) { return 0; });
        // `which` goes straight into an array of two, so only 0 and 1 may be asked for. An empty
        // element means that no event runs in that place.
        eventsApi().CSNGEventMgr.getCafeEvent.link([this](int which) -> std::optional<CafeEventRecord> {
            return events[which];
        });
        // Nothing plays. The target and callback are kept, and a test calls them itself when the
        // video is to count as watched.
        shopApi().ZQAd.fnADShow.link([this](engine::Ref* target, engine::SEL_CallFunc callback) {
            videos.push_back({engine::RefPtr<engine::Ref>(target), callback});
        });
        appApi().CZQGameLayer.setNetworkCheckAD.link([this](bool on) { pendingAd.push_back(on); });
        // Answers with the last step recorded, and with false before there is one, so the window
        // sees an order as under way only between its sending and its answer.
        appApi().CZQGameLayer.getCompleteCafeOrder.link([this] { return !orderStep.empty() && orderStep.back(); });
        useSampleTexts();
    }
    void TearDown() override
    {
        // The recorded videos hold references to their targets, so they are let go before the
        // windows, and the windows before the ground they stand on.
        videos.clear();
        windows.reset();
        OrderTest::TearDown();
    }
    // The sample language table (the order ground's own tests may replace it).
    void useSampleTexts() { CZQLocalizaion::DeleteShareLocalizaion(); }

    W* window() const { return W::shared(); }
    bool open() const { return window() && window()->isVisible(); }
    void show(int guest, bool sealed = false) { window()->ShowCustomerOrder(true, guest, sealed, false); }
    // Adds to what is stored and does not set it, so cases that need an exact number clear the
    // storage first.
    void stock(int item, int n) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(goods(item), n, false); }
    void setLevel(int level) { user->getUserData()->setLevel(static_cast<uint16_t>(level)); }
    // Sends the end of a tap straight to the window's event handler, so the control's position and
    // visibility play no part.
    void release(int control) { window()->EventPro(windowground::ended(control)); }
    std::string shown(int control) const { return windowground::labelOf(window(), control); }
    // Tells the warning colour from white by the green part: white also has red at 255, but its
    // green is 255 as well. A control without a label counts as not red.
    bool red(int control) const
    {
        CZQLabelTTFWnd* l = window()->label(control);
        return l && l->getLabelTTF() && l->getLabelTTF()->getColor().r == 255 && l->getLabelTTF()->getColor().g == 0;
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    std::optional<CafeEventRecord> events[2];
    // Holds its own reference to the target, so the callback can still be called safely after the
    // window has let the target go.
    struct Video {
        engine::RefPtr<engine::Ref> target;
        engine::SEL_CallFunc callback;
    };
    std::vector<Video> videos;
    std::vector<bool> pendingAd;
};

// Both guests have an order all the time, so only the quest number decides whether the window
// opens.
TEST_F(CustomerOrderWindowTest, TutorialStepsLetOnlySomeGuestsOpenIt)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}, {2, goodsOrder(5, kBread, 1)}});
    struct Case {
        const char* what;
        int quest;
        int guest;
        bool opens;
    } cases[] = {
        {"no tutorial: guest 3", 0, 3, true},
        {"quest 33: guest 5", 33, 5, true},
        {"quest 33: guest 3 is held back", 33, 3, false},
        {"quest 54: guest 3", 54, 3, true},
        {"quest 20: nobody", 20, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each case, so a window left open by the previous one can't pass for a
        // fresh opening.
        window()->setVisible(false);
        questIndex = c.quest;
        show(c.guest);
        EXPECT_EQ(open(), c.opens);
    }
    // The refusal of quest 20 is told in the fading notice.
    EXPECT_NE(engine::SceneDump::running().find(windowground::text(W::kTextTutorialFirst)), std::string::npos);
}

// The order wants 3 breads and 2 more of the same bread as its special good. The first count shows
// the whole stock and the second only the rest: 4 leaves 1 of 2, 5 leaves exactly 2, and 2 leaves
// 0, not -1. Counting the stock twice would let 4 breads pass as enough.
TEST_F(CustomerOrderWindowTest, TheSpecialGoodCountsWhatTheOrderedGoodsLeave)
{
    struct Case {
        int stocked;
        std::string heldA, heldE;
        bool redA, redE, allHeld;
    } cases[] = {
        {4, "4", "1", false, true, false},
        {5, "5", "2", false, false, true},
        {2, "2", "0", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stocked);
        CSNGStorageMgr::deleteDelivery();
        stock(kBread, c.stocked);
        holdOrders({{1, goodsOrder(18, kBread, 3, kBread, 2)}});
        show(18);
        ASSERT_TRUE(open());
        EXPECT_EQ(shown(W::kHeldA), c.heldA);
        EXPECT_EQ(shown(W::kNeedA), "3");
        EXPECT_EQ(shown(W::kHeldE), c.heldE);
        EXPECT_EQ(shown(W::kNeedE), "2");
        EXPECT_EQ(red(W::kHeldA), c.redA);
        EXPECT_EQ(red(W::kHeldE), c.redE);
        EXPECT_EQ(window()->getAllHeld(), c.allHeld);
        // The tick on the special good and its red count exclude each other.
        EXPECT_EQ(windowground::shownIn(window(), W::kCheckE), !c.redE);
    }
}

// The second good has number 999, which no record carries. Its panel and icon disappear, but the
// order must not pass as complete just because nothing is left to show for it.
TEST_F(CustomerOrderWindowTest, AGoodWithoutARecordIsHiddenAndNotHeld)
{
    stock(kBread, 5);
    auto order = goodsOrder(3, kBread, 1);
    order["idx_2"] = "999";
    holdOrders({{1, order}});
    show(3);
    ASSERT_TRUE(open());
    EXPECT_TRUE(windowground::shownIn(window(), W::kPanelA));
    EXPECT_FALSE(windowground::shownIn(window(), W::kPanelB));
    EXPECT_FALSE(windowground::shownIn(window(), W::kIconB));
    EXPECT_FALSE(window()->getAllHeld());
}

// Shows two guests one after the other in the same window. The second has much larger numbers, so
// values kept from the first or from the last order read would stand out.
TEST_F(CustomerOrderWindowTest, RewardsAreWrittenForEveryGuestAndMedalsFollowTheEvent)
{
    auto big = goodsOrder(3, kBread, 1);
    big["exp_n"] = "150000";
    big["gold_n"] = "900";
    holdOrders({{1, goodsOrder(5, kBread, 1)}, {2, big}});
    show(5);
    EXPECT_EQ(shown(W::kGold), "30");
    EXPECT_EQ(shown(W::kMedals), "5");
    // Large numbers are the guest's own, not the last guest's.
    events[1] = cafeEvent(10, 1.5f);
    show(3);
    EXPECT_EQ(shown(W::kExp), "150000");
    EXPECT_EQ(shown(W::kGold), "900");
    // 5 times 1.5 is 7.5, and the expected 7 is that number with its fraction dropped.
    EXPECT_EQ(shown(W::kMedals), "7");
}

// The gold event holds a fraction, shown as a percentage (0.2 becomes +20%), and the card event a
// factor, shown as it is without needless decimals (2.0 becomes x2). Values that change nothing, 0
// for gold and 1 for cards, show no badge. The events lie in either of the two places, so both
// have to be searched.
TEST_F(CustomerOrderWindowTest, EventBadgesShowTheBonusAndTheCardMultiplier)
{
    holdOrders({{1, goodsOrder(18, kBread, 1, kCake, 1)}});
    struct Case {
        const char* what;
        std::optional<CafeEventRecord> first, second;
        std::string gold;  // empty: no badge
        std::string card;
    } cases[] = {
        {"gold event 0.2", cafeEvent(2, 0.2f), std::nullopt, "+20%", ""},
        {"gold event 0", cafeEvent(2, 0), std::nullopt, "", ""},
        {"cards x1.5", std::nullopt, cafeEvent(11, 1.5f), "", "x1.5"},
        {"cards x2", cafeEvent(11, 2.0f), std::nullopt, "", "x2"},
        {"cards x1", cafeEvent(11, 1.0f), std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events[0] = c.first;
        events[1] = c.second;
        show(18);
        // The ordered and the special reward each have a gold label, and the two must agree in
        // every case.
        for (int k = 0; k < 2; ++k) {
            engine::LabelTTF* badge = window()->getGoldBadgeText(k);
            const bool visible = badge && badge->isVisible();
            EXPECT_EQ(visible, !c.gold.empty()) << "gold label " << k;
            // The text is read only behind this check, which also covers a badge that was never
            // made.
            if (visible) {
                EXPECT_EQ(badge->getString(), c.gold);
            }
        }
        engine::LabelTTF* card = window()->getCardBadgeText();
        const bool visible = card && card->isVisible();
        EXPECT_EQ(visible, !c.card.empty());
        if (visible) {
            EXPECT_EQ(card->getString(), c.card);
        }
    }
    // No gold event, a landmark buff of 5 % gold: +5 %.
    events[0] = events[1] = std::nullopt;
    // The buff's value is a whole percentage, so 5 has to appear as +5% without the multiplication
    // by 100 that an event's fraction needs.
    writeTable(ZQBuffData::kBuffFile, "nIndex,NameIndex,Text,Image,Price,Able,UpgradeBuffIndex,BuffType_1,BuffValue_1,"
                                      "EndType_1,EndValue_1\n"
                                      "1,0,0,buff.png,0,1,0,12,5,2,7\n");
    // Drops the buffs already loaded, so that the table just written is read. The same call at the
    // end keeps this table from reaching later tests.
    ZQBuffData::deleteShareGameBuffData();
    user->getUserData()->setLMI(1);
    user->getUserData()->setLMET(static_cast<uint32_t>(guestmgrtest::kNow));
    show(18);
    for (int k = 0; k < 2; ++k) {
        engine::LabelTTF* badge = window()->getGoldBadgeText(k);
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->getString(), "+5%");
    }
    ZQBuffData::deleteShareGameBuffData();
}

// The first half drives the wiggle by hand through tick with exact times, the second half the
// swipe through events, so neither depends on the frame rate.
TEST_F(CustomerOrderWindowTest, TheTapeTearsOnASwipeOfMoreThanNinetyPointsAndWiggles)
{
    holdOrders({{1, goodsOrder(18, kBread, 1, kCake, 1)}});
    show(18, true);
    ASSERT_TRUE(windowground::shownIn(window(), W::kTape));
    CZQBaseSprite* tape = window()->WndAtIndex(W::kTape)->getWndSprite();
    ASSERT_NE(tape, nullptr);
    // Frames of the wiggle: [0.3, 0.4) 1, [0.4, 0.5) 2; exactly 0.6 keeps the timer, past it restarts.
    window()->tick(0.35f);
    EXPECT_EQ(tape->getCurFrame(), 1);
    window()->tick(0.1f);
    EXPECT_EQ(tape->getCurFrame(), 2);
    // Showing the order again sets the timer back to 0. Without that it would stand at 0.45 and
    // the next tick of 0.6 would already run past the end.
    window()->ShowCustomerOrder(true, 18, true, false);
    window()->tick(0.6f);
    EXPECT_FLOAT_EQ(window()->getTapeTimer(), 0.6f);
    // 0.6 + 0.05 is past 0.6, so the timer goes back to 0 and does not carry the 0.05 over.
    window()->tick(0.05f);
    EXPECT_FLOAT_EQ(window()->getTapeTimer(), 0.0f);

    // The swipe starts on the complete button here and on the tape itself in the sealed order test
    // further down; the tape tears either way.
    stWndEventPrc e = windowground::ended(W::kComplete);
    e.message = WND_MSG_BEGAN;
    e.point = {100, 200};
    window()->EventPro(e);
    e.message = WND_MSG_MOVED;
    e.point = {190, 200};
    window()->EventPro(e);
    // The distance counts from the point where the touch began: 190 - 100 = 90 holds the tape, and
    // 191 - 100 = 91 tears it.
    EXPECT_FALSE(window()->getTapeTorn()) << "90 points is not enough";
    e.point = {191, 200};
    window()->EventPro(e);
    EXPECT_TRUE(window()->getTapeTorn());
}

// At level 7 the complete button only opens the question; at level 6 the same order is sent at
// once.
TEST_F(CustomerOrderWindowTest, TheVipQuestionComesFromLevelSeven)
{
    stock(kBread, 3);
    holdOrders({{1, goodsOrder(20, kBread, 1)}});
    struct Case {
        int level;
        bool asks;
    } cases[] = {{7, true}, {6, false}};
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        // Closes the box of the case before, which would otherwise still be open when level 6
        // expects none.
        windowground::closeBox(windows->ctrl);
        show(20);
        release(W::kComplete);
        EXPECT_EQ(windowground::boxShows(windows->ctrl, W::kTextInfoTitle, W::kTextVipQuestion), c.asks);
        if (!c.asks) {
            ASSERT_TRUE(answered(kComplete, ++asked));
            EXPECT_EQ(lastP(kComplete), "1001,1,20,0,0") << "slot 1, guest 20, completion kind 0";
        }
    }
    // The level 7 case comes first and a request sent there would be taken for the one level 6
    // waits for. Only this total reveals it.
    EXPECT_EQ(sent(kComplete), asked);
}

// No bread is stored, so the button has to give way to the shortage popup: the order window closes
// and the server hears nothing.
TEST_F(CustomerOrderWindowTest, WithoutTheGoodsTheShortagePopupOpensAndNothingIsSent)
{
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    show(3);
    release(W::kComplete);
    EXPECT_FALSE(open());
    EXPECT_TRUE(CSNGPopUp_Lake::shared()->isVisible());
    EXPECT_EQ(sent(kComplete), 0u);
}

// Runs one completion through each kind of failure, a refusing answer as well as a dropped
// connection. All of them must end alike: the step flag cleared, the bill hidden, the storage
// asked for again and the order still in its slot.
TEST_F(CustomerOrderWindowTest, AFailedCompletionHidesTheBillAndReloadsTheStorage)
{
    stock(kBread, 5);
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    std::size_t asked = 0, reloads = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        orderStep.clear();
        server.setAnswer(kComplete, ordertest::rslt(c.result));
        // The fault takes the place of the answer set above, so the client sees a closed
        // connection and no result at all.
        if (c.drop)
            server.setFault(kComplete, testserver::Fault::closedWithoutAnswer());
        show(3);
        release(W::kComplete);
        ASSERT_TRUE(answered(kComplete, ++asked));
        ASSERT_TRUE(answered(kMaterials, ++reloads));
        // Lifted before the next case, whose request would otherwise be dropped as well.
        server.clearFaults();
        // True when the request goes out, false once it has failed. A flag left at true would keep
        // the order looking as if it were still under way.
        EXPECT_EQ(orderStep, (std::vector<bool>{true, false}));
        EXPECT_FALSE(windows->bill()->isVisible());
        EXPECT_EQ(slot(1).guestIndex, 3) << "the order stays";
    }
}

// An order without a good (`idx_1` is 0) is completed by a video. The same order goes both ways,
// and only the last field on the wire tells them apart.
TEST_F(CustomerOrderWindowTest, AnAdOrderWaitsForItsVideoOrGoesAtOnceWithoutOne)
{
    holdOrders({{1, {{"npc_idx", "6"}, {"idx_1", "0"}, {"gold_n", "2"}, {"cnt_n", "1"}, {"utime", "1000"}}}});
    // With a video: nothing is sent until it was watched, then the last field says watched (0).
    adOffered = true;
    show(6);
    release(W::kComplete);
    // The window stays open while the video is pending and closes only after the callback's
    // request was answered.
    EXPECT_TRUE(open());
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(sent(kCompleteAd), 0u);
    (videos[0].target.get()->*videos[0].callback)();
    ASSERT_TRUE(answered(kCompleteAd, 1));
    EXPECT_EQ(lastP(kCompleteAd), "1001,1,6,0");
    EXPECT_FALSE(open());
    // Without one it goes at once, marked as not watched (1).
    adOffered = false;
    holdOrders({{1, {{"npc_idx", "6"}, {"idx_1", "0"}, {"gold_n", "2"}, {"cnt_n", "1"}, {"utime", "1000"}}}});
    show(6);
    release(W::kComplete);
    ASSERT_TRUE(answered(kCompleteAd, 2));
    EXPECT_EQ(lastP(kCompleteAd), "1001,1,6,1");
    // Still the one video of the first round, so the second order went without asking for another.
    EXPECT_EQ(videos.size(), 1u);
}

// The reward comes from the answer's CAD node and not from the order. The order's gold is 7 and
// its count 3, so a popup built from either would not match the expected {2, 20}.
TEST_F(CustomerOrderWindowTest, AnAdOrderAnswerShowsTheRewardItNames)
{
    std::vector<std::pair<int, int>> popups;
    questsApi().CSNGVillageQuestRewardPopupWnd.setShow_ADViewReward.link(
        [&](bool, int kind, int count) { popups.push_back({kind, count}); });
    // Ten times the kind, so a count of 20 can only have come from asking with kind 2.
    shopApi().ZQAd.fnUnityAdsCafeOrderRewardCount.link([](int kind) { return kind * 10; });
    struct Case {
        const char* what;
        std::string answer;
        std::vector<std::pair<int, int>> popups;
        bool reloads;  // a refusal asks for all orders again
    } cases[] = {
        {"reward kind 2", ordertest::rslt("1", "<CAD T=\"2\"/>"), {{2, 20}}, false},
        // The order's gold (7 here) is no reward kind: no popup at all.
        {"no reward node", ordertest::rslt("1"), {}, false},
        {"refused", ordertest::rslt("-1"), {}, true},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.clear();
        pendingAd.clear();
        holdOrders({{1, {{"npc_idx", "6"}, {"idx_1", "0"}, {"gold_n", "7"}, {"cnt_n", "3"}, {"utime", "1000"}}}});
        // Other calls for all orders may have gone out before, so the reload is measured against
        // the number at this point.
        const std::size_t reloadsBefore = sent("order/get_cafe_order");
        server.setAnswer(kCompleteAd, c.answer);
        adOffered = false;
        show(6);
        release(W::kComplete);
        ASSERT_TRUE(answered(kCompleteAd, ++asked));
        EXPECT_EQ(popups, c.popups);
        ASSERT_FALSE(pendingAd.empty());
        // A pending mark left behind by a refusal would make the game believe an ad is still being
        // waited for, so the last call has to be false in all three cases.
        EXPECT_FALSE(pendingAd.back()) << "the pending ad is cleared on every answer";
        if (c.reloads) {
            EXPECT_TRUE(answered("order/get_cafe_order", reloadsBefore + 1));
        }
    }
}

// The bonus ad is a button of its own beside the completion. With no video on offer the tap must
// leave no pending mark, because no callback would come to clear it.
TEST_F(CustomerOrderWindowTest, TheBonusAdMarksThePendingAdOnlyWhenAVideoPlays)
{
    stock(kBread, 1);
    holdOrders({{1, goodsOrder(3, kBread, 1)}});
    show(3);
    adOffered = false;
    release(W::kWatchAd);
    EXPECT_TRUE(pendingAd.empty());
    EXPECT_TRUE(videos.empty());
    adOffered = true;
    release(W::kWatchAd);
    EXPECT_EQ(pendingAd, std::vector<bool>{true});
    EXPECT_EQ(videos.size(), 1u);
}


// --- the VIP pet list -----------------------------------------------------------------------

// Pets of the shown cafe with their HP; the sub-species of the look record counts for the title bonus.
class OrderPetListTest : public CustomerOrderWindowTest {
protected:
    // The defaults describe a pet that can be sent, so a test names only the values it is about.
    // HP has no default, since each pet's HP decides its outcome.
    struct PetSpec {
        int index;
        int hp;
        int hpMax = 20;
        int kind = 13;
        int state = 0;
        int subSpecies = 1;
    };
    void SetUp() override
    {
        CustomerOrderWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        freshPets();
        // Records which pet would be sent without starting anything, so the order stays held and
        // can be shown again.
        petcareApi().CSNGSpecialResultWnd.setShow_SpecialResultWnd.link(
            [this](bool, int guest, engine::Node* pet, int number) { started.push_back({guest, indexOf(pet), number}); });
        petcareApi().VAZPopupRecovery.fnSetShow_RecoveryPet.link(
            [this](bool, int kind, int quest, engine::Node* pet, bool, int, bool) {
                recovered.push_back({kind, quest, indexOf(pet)});
            });
    }
    void TearDown() override
    {
        // The view shares the pet manager, so it is detached first. The base comes last because
        // the view belongs to the ground it takes down.
        view->setPetMgr(nullptr);
        pets.reset();
        petRows.clear();
        petRecords.clear();
        petObjects.clear();
        CustomerOrderWindowTest::TearDown();
    }
    // The shown cafe's pets start again with none.
    void freshPets()
    {
        // Only the manager is replaced. Pets of earlier cases stay alive in the vectors below
        // until TearDown, so a window row that still refers to one does not point at freed memory.
        pets = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(pets);
    }
    void addPet(const PetSpec& s)
    {
        engine::RefPtr<PetData> row(new PetData());
        // An object made with new already counts one reference and the RefPtr adds its own. Giving
        // up the first leaves the RefPtr as the owner; without it the object would never be freed.
        row->release();
        row->setKind(static_cast<int16_t>(s.kind));
        row->setSubSpecies(static_cast<uint8_t>(s.subSpecies));
        engine::RefPtr<PetInfo> info(new PetInfo());
        info->release();
        info->setIndex(s.index);
        info->setKind(static_cast<int16_t>(s.kind));
        info->setHP_Current(s.hp);
        info->setHP_Max(s.hpMax);
        info->setPetState(static_cast<uint8_t>(s.state));
        engine::RefPtr<CZQPet> pet(new CZQPet(false));
        pet->release();
        // One row serves both as the pet's data and as its look, so the sub-species is the same
        // from either side.
        pet->setPetData(row.get());
        pet->setSkinPetData(row.get());
        pet->setPetInfo(info.get());
        pets->AddObject(pet.get());
        petRows.push_back(row);
        petRecords.push_back(info);
        petObjects.push_back(pet);
    }
    // Gives 0 for a node that is no pet or has no record, so a wrong pet shows up as a failed
    // comparison and not as a crash.
    static int indexOf(engine::Node* node)
    {
        auto* pet = dynamic_cast<CZQPet*>(node);
        return pet && pet->getPetInfo() ? pet->getPetInfo()->getIndex() : 0;
    }
    // A pooled guest seated at chair 0, as the order window finds it.
    void seatGuest(int index)
    {
        if (CZQGuest* guest = seat(index, 0))
            guest->setState(GUEST_SEATED);
    }
    // The row of the pet list that shows list position `index`.
    CSNGPetSpecialItemWnd* row(int index) const { return findRow(window(), index); }
    // Searches the whole tree below the window, since the rows lie inside the list and not
    // directly under it, and compares the list position a row shows, not its place among the
    // children.
    static CSNGPetSpecialItemWnd* findRow(engine::Node* node, int index)
    {
        if (auto* r = dynamic_cast<CSNGPetSpecialItemWnd*>(node); r && r->getShownIndex() == index)
            return r;
        for (engine::Node* child : node->getChildren())
            if (CSNGPetSpecialItemWnd* found = findRow(child, index))
                return found;
        return nullptr;
    }
    // Walks the list by position until petAt returns null, so the result also fixes the order of
    // the pets.
    std::vector<int> listed() const
    {
        std::vector<int> out;
        for (int i = 0; window()->petAt(i); ++i)
            out.push_back(window()->petAt(i)->getPetInfo()->getIndex());
        return out;
    }

    struct Started {
        int guest, pet, number;
        bool operator==(const Started&) const = default;
    };
    struct Recovery {
        int kind, quest, pet;
        bool operator==(const Recovery&) const = default;
    };
    std::shared_ptr<CZQPetMgr> pets;
    std::vector<engine::RefPtr<PetData>> petRows;
    std::vector<engine::RefPtr<PetInfo>> petRecords;
    std::vector<engine::RefPtr<CZQPet>> petObjects;
    std::vector<Started> started;
    std::vector<Recovery> recovered;
};

// Five pets around the limits: two are left out altogether, and HP decides only what a tap on a
// listed one does. Pet 401 with 9 HP is listed like 402 with 10, but its row leads to recovery and
// not to the order.
TEST_F(OrderPetListTest, TheListOffersSendablePetsAndARowNeedsTenHp)
{
    // Kind 0 and state 3 are never offered; a maximum of 0 shows an empty gauge.
    addPet({.index = 401, .hp = 9});
    addPet({.index = 402, .hp = 10});
    addPet({.index = 403, .hp = 30, .kind = 0});
    addPet({.index = 404, .hp = 30, .state = 3});
    addPet({.index = 405, .hp = 0, .hpMax = 0});
    holdOrders({{1, goodsOrder(guestmgrtest::kVipRosa, kBread, 1)}});
    seatGuest(guestmgrtest::kVipRosa);
    show(guestmgrtest::kVipRosa);
    ASSERT_TRUE(open());
    EXPECT_EQ(listed(), (std::vector<int>{401, 402, 405})) << "a seated VIP without a special good gets the list";
    EXPECT_TRUE(windowground::shownIn(window(), W::kPetList));
    EXPECT_FALSE(windowground::shownIn(window(), W::kSpecialBtn));

    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(1), nullptr);
    ASSERT_NE(row(2), nullptr);
    EXPECT_EQ(windowground::labelOf(row(0), CSNGPetSpecialItemWnd::kHp), "9/20");
    ASSERT_NE(row(2)->getProgress(), nullptr);
    // Pet 405 has a maximum of 0, so its share can't be worked out by division and the gauge has
    // to stand at 0.
    EXPECT_FLOAT_EQ(row(2)->getProgress()->getPercent(), 0.0f);

    // HP 9: the recovery popup for that pet, the window stays.
    row(0)->EventPro(windowground::ended(1));
    EXPECT_EQ(recovered, (std::vector<Recovery>{{9, 35, 401}}));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(open());
    // The recovery button of a pet with HP 10 asks for recovery too.
    row(1)->EventPro(windowground::ended(CSNGPetSpecialItemWnd::kRecover));
    // The second recorded call comes from the row's own recovery button, which works even though
    // 10 HP would be enough to send the pet.
    ASSERT_EQ(recovered.size(), 2u);
    EXPECT_EQ(recovered[1].pet, 402);
    // HP 10 elsewhere on the row: the special order with that pet, the window closes.
    row(1)->EventPro(windowground::ended(1));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].guest, guestmgrtest::kVipRosa);
    EXPECT_EQ(started[0].pet, 402);
    EXPECT_FALSE(open());
}

// The row is still on screen when its pet is taken out of the manager. The tap must look the pet
// up again and do nothing; the fixture's own reference keeps the object alive, so the test shows
// whether it is still used.
TEST_F(OrderPetListTest, AListedPetThatLeftIsSkippedNotRead)
{
    addPet({.index = 401, .hp = 12});
    holdOrders({{1, goodsOrder(guestmgrtest::kVipRosa, kBread, 1)}});
    seatGuest(guestmgrtest::kVipRosa);
    show(guestmgrtest::kVipRosa);
    ASSERT_NE(row(0), nullptr);
    pets->removePet(401);
    row(0)->EventPro(windowground::ended(1));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(recovered.empty());
}

// A pet needs 10 HP less the bonus of the player's title. With the title's sub-species 7 the limit
// is 10 - 2 = 8 and the first pet, with 8, is taken. With sub-species 3 it stays 10, so that pet
// is passed over for the one with 12.
TEST_F(OrderPetListTest, TheVipQuestionTakesTheFirstPetWithEnoughHpLessItsTitleBonus)
{
    // Title 14 is a pet-kind title of sub-species 7 whose third link buff gives 2 HP.
    writeTable("Data/TitleData.csv",
               "TitleIndex,SortIndex,FirstType,SecondType,ThirdType,ClaHurdle,Link_Buff_Count_1,Link_Buff_Count_2,"
               "Link_Buff_Count_3,ExplainIndex_1,ExplainIndex_2,ExplainIndex_3,HaveExplainIndex,TitleNameIndex,"
               "TargetIndex,TitleGrade,TitleGradeTextIndex\r\n"
               "14,1,3,7,0,10,0,0,2,0,0,0,0,714,0,0,0\r\n");
    // Drops the titles already loaded, so the table written above is read. The same is done after
    // the cases, so the bonus does not outlive them.
    CSNGTitleMgr::destroyInstance();
    user->getUserData()->setTitleIndex(14);
    user->getUserData()->setBFCafeID(1001);
    struct Case {
        const char* what;
        int firstSub;  // sub-species of the HP 8 pet
        int taken;     // the pet sent; 0: none (text 854)
    } cases[] = {
        {"bonus 2 for the HP 8 pet: 8 >= 10 - 2", 7, 501},
        {"no bonus: the HP 12 pet", 3, 502},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshPets();
        started.clear();
        // The pet with 8 HP is added first on purpose: it comes first in the list, so only its HP
        // can be the reason for taking the other one.
        addPet({.index = 501, .hp = 8, .subSpecies = c.firstSub});
        addPet({.index = 502, .hp = 12, .subSpecies = 3});
        stock(kBread, 1);
        holdOrders({{1, goodsOrder(guestmgrtest::kVipRosa, kBread, 1)}});
        seatGuest(guestmgrtest::kVipRosa);
        show(guestmgrtest::kVipRosa);
        windowground::closeBox(windows->ctrl);
        release(W::kComplete);
        ASSERT_TRUE(windowground::boxShows(windows->ctrl, 133, 3679));
        // Calls the question's callback directly, as if the player had agreed.
        window()->fnGetSpecialOrderPetCute(nullptr, nullptr);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].pet, c.taken);
        EXPECT_FALSE(open());
    }
    CSNGTitleMgr::destroyInstance();
    // Nobody with enough HP: text 854.
    freshPets();
    started.clear();
    // Sub-species 3 gets no bonus, so the limit is the full 10, and 7 HP would fall short even of
    // a limit of 8.
    addPet({.index = 503, .hp = 7, .subSpecies = 3});
    show(guestmgrtest::kVipRosa);
    windowground::closeBox(windows->ctrl);
    window()->fnGetSpecialOrderPetCute(nullptr, nullptr);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(windowground::boxShows(windows->ctrl, 133, 854));
}

// While the tape is whole the complete button only explains, naming the guest. Tearing it also
// turns off the effect over the guest, and the same button then sends the order.
TEST_F(OrderPetListTest, ASealedSpecialOrderNamesTheGuestAndSendsNothingUntilTheTapeIsTorn)
{
    stock(kBread, 1);
    stock(kCake, 1);
    holdOrders({{1, goodsOrder(guestmgrtest::kVipRosa, kBread, 1, kCake, 1)}});
    seatGuest(guestmgrtest::kVipRosa);
    CZQGuest* guest = mgr->SerchGuest_atGuestIndex(guestmgrtest::kVipRosa);
    ASSERT_NE(guest, nullptr);
    CZQBaseSprite* effect = CZQBaseSprite::create("event_marka.spr");
    ASSERT_NE(effect, nullptr);
    guest->addChild(effect);
    guest->setSpecialOrderEff(effect);
    // Switched on and checked before the window opens, so that its absence after the swipe can
    // only come from the tearing.
    mgr->setSpecialEff_Visible_AtIndex(guestmgrtest::kVipRosa, true);
    ASSERT_TRUE(effect->isVisible());

    show(guestmgrtest::kVipRosa, true);
    ASSERT_TRUE(open());
    windowground::closeBox(windows->ctrl);
    release(W::kComplete);
    // Text 239 is a format: the guest's name goes into its %s.
    const std::string name = mgr->getGuestName_At_GuestIndex(guestmgrtest::kVipRosa);
    // With an empty name the expected sentence could match a text in which no name was put at all.
    ASSERT_FALSE(name.empty());
    char body[256];
    std::snprintf(body, sizeof body, "%s is still waiting for the sealed special order.", name.c_str());
    EXPECT_TRUE(windowground::boxShowsText(windows->ctrl, "", body));
    EXPECT_EQ(sent(kComplete), 0u);

    // A swipe of more than 90 points tears the tape and clears the effect: the completion goes on.
    stWndEventPrc e = windowground::ended(W::kTape);
    e.message = WND_MSG_BEGAN;
    e.point = {100, 200};
    window()->EventPro(e);
    e.message = WND_MSG_MOVED;
    e.point = {200, 200};
    window()->EventPro(e);
    // The swipe from 100 to 200 is 100 points, past the limit of 90.
    EXPECT_FALSE(effect->isVisible());
    release(W::kComplete);
    ASSERT_TRUE(answered(kComplete, 1));
}

// The guest wants a cake and also something of a pet. With the pet part on, both HP and skill
// level must be reached, and one of them short leads to the shortage popup. With it off the pet is
// ignored. The fourth field on the wire carries the choice, 1 for on and 0 for off.
TEST_F(OrderPetListTest, ThePetPartOnAsksThePetOffSendsZero)
{
    // Guest 5 wants a cake and asks pet 301 for skill level 2 and 5 HP.
    stock(kCake, 1);
    struct Case {
        const char* what;
        int hp, skill;
        bool switchOff;
        std::string sent;  // empty: the shortage popup instead
    } cases[] = {
        {"pet meets the ask", 5, 2, false, "1001,1,5,1,0"},
        {"HP short", 4, 2, false, ""},
        {"skill short", 5, 1, false, ""},
        {"HP short, pet part off", 4, 2, true, "1001,1,5,0,0"},
    };
    std::size_t asked = 0;
    server.setAnswer(kComplete, ordertest::rslt("-1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshPets();
        addPet({.index = 301, .hp = c.hp});
        // The last record is that of the pet just added; the records of earlier cases stay in the
        // vector before it.
        petRecords.back()->setSkill_Level(c.skill);
        // Hidden again, since the popup of an earlier short case would otherwise still count as
        // shown.
        CSNGPopUp_Lake::shared()->setVisible(false);
        auto order = goodsOrder(5, kCake, 1);
        order["pord"] = "301#1#2#5";
        holdOrders({{1, order}});
        show(5);
        ASSERT_TRUE(open());
        // Level 14 shows the pet part; it starts on.
        EXPECT_TRUE(windowground::shownIn(window(), W::kPetPanel));
        release(W::kPetSwitchOn);
        if (c.switchOff) {
            release(W::kPetSwitchOff);
            EXPECT_EQ(slot(1).petOrderPass, 0) << "the guest manager keeps the choice";
        }
        // True in all four cases, also with the pet short: this flag speaks of the goods alone, so
        // the completion has to check the pet separately.
        EXPECT_TRUE(window()->getAllHeld());
        release(W::kComplete);
        if (c.sent.empty()) {
            EXPECT_TRUE(CSNGPopUp_Lake::shared()->isVisible());
            // The popup must stand in place of the request, so the total stays where it was.
            EXPECT_EQ(sent(kComplete), asked);
            continue;
        }
        ASSERT_TRUE(answered(kComplete, ++asked));
        EXPECT_EQ(lastP(kComplete), c.sent);
    }
}

// The same held order is shown first at level 13 and then at 14, so the part's controls have to
// appear by the level alone.
TEST_F(OrderPetListTest, BelowLevelFourteenThePetPartIsHidden)
{
    addPet({.index = 301, .hp = 1});
    auto order = goodsOrder(5, kCake, 1);
    order["pord"] = "301#1#2#5";
    holdOrders({{1, order}});
    for (int level : {13, 14}) {
        SCOPED_TRACE(level);
        setLevel(level);
        show(5);
        // 110 panel, 114 details, 86 switch-off; 108 (off) shows with them, the order's flag being clear.
        for (int control : {110, 114, 86, 108})
            EXPECT_EQ(windowground::shownIn(window(), control), level == 14) << control;
        // Control 78 stays hidden on both sides of the limit, so it does not belong to what level
        // 14 brings out for this order.
        EXPECT_FALSE(windowground::shownIn(window(), 78));
    }
}

} // namespace
