// Finding a friend who asks for help with a bus order, loading that order and sending the help,
// against the local game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "FavourFixture.h"
#include "engine/platform/SettingsStore.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "support/AnswerWait.h"

namespace {

using favourtest::BusHelpTest;

constexpr const char* kCount = "order/get_bus_order_for_help_count";
constexpr const char* kOrder = "order/get_bus_order_for_help";
constexpr const char* kHelp = "order/help_bus_order";
// Chosen by the argument of fnVisitFriend_help_bus_order: true sends the help here, false sends it
// to kHelp.
constexpr const char* kHelpRibbon = "order/help_bus_order_with_ribbon";
// The server time written into the pinned answers, and the moment against which the ends of stays
// are measured.
constexpr uint32_t kNow = favourtest::kBusNow;

// A bus answer whose slots are all filled but those given as (slot, attributes).
std::string busAnswer(const std::vector<std::pair<int, std::string>>& open, int restart = 1699990000)
{
    std::string order = "<BusOrder restart_time=\"" + std::to_string(restart) + "\"";
    for (int n = 1; n <= 12; ++n) {
        std::string slot;
        // The number only picks the place in the order. The attribute text must name the same slot
        // itself, such as {3, "idx_3=..."}; with an empty text the slot counts as filled.
        for (const auto& [at, attributes] : open)
            if (at == n)
                slot = attributes;
        const std::string s = std::to_string(n);
        // A filled slot carries compl_n="1", which is what makes the client pass over it when it
        // looks for an open one.
        order += slot.empty() ? " idx_" + s + "=\"2\" exp_" + s + "=\"1\" gold_" + s + "=\"1\" cnt_" + s + "=\"1\" compl_" + s +
                                    "=\"1\""
                              : " " + slot;
    }
    return order + "/>";
}

// Replaces the help popup by links that record its use: popupShown is what the code is told about
// its visibility, popupOpened lists the calls to show it, and filled counts how often it was
// filled. The tests work on the help record directly.
class BusHelpExchangeTest : public BusHelpTest {
protected:
    void SetUp() override
    {
        BusHelpTest::SetUp();
        if (HasFatalFailure())
            return;
        // The lowest level at which the help works; the cases with 28 show the other side.
        user->getUserData()->setLevel(29);
        auto& popup = socialApi().VAZBusOrderHelpFriendWnd;
        popup.isVisible.link([this] { return std::optional<bool>(popupShown); });
        popup.fnBusOrderHelpFriendShow.link([this](bool show) { popupOpened.push_back(show); });
        popup.fnSettingUI.link([this] { ++filled; });
    }
    void TearDown() override
    {
        // The linked functions capture this fixture, so they are taken off before it is destroyed.
        auto& popup = socialApi().VAZBusOrderHelpFriendWnd;
        popup.isVisible.unlink();
        popup.fnBusOrderHelpFriendShow.unlink();
        popup.fnSettingUI.unlink();
        BusHelpTest::TearDown();
    }
    // A reference to the record the game code itself works on. Assigning a fresh
    // tagFRIENDBUSHELPINFO to it resets the state between cases.
    tagFRIENDBUSHELPINFO& record() { return *favours().busHelpRecord(); }
    // Sets one fixed answer for a request until it is replaced. The result is a parameter, so the
    // same body can be served as a success or as a failure.
    void pin(const char* key, const std::string& body, int result = 1)
    {
        server.setAnswer(key, "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"" + std::to_string(kNow) + "\">" +
                                  body + "</RSLT>");
    }
    // The parameters of each request as sent, still joined by commas.
    std::vector<std::string> sentP(const char* key) const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor(key))
            out.push_back(r.P);
        return out;
    }
    static std::string stored() { return readSetting(settings_keys::kFriendBusOrderHelp); }

    bool popupShown = false;
    std::vector<bool> popupOpened;
    int filled = 0;
};

TEST_F(BusHelpExchangeTest, TheSearchDrawsAnAskingFriendOnlyAboveLevelTwentyEightAndLoadsItsOrder)
{
    struct Case {
        const char* what;
        int level;
        int32_t requester;
        int32_t slot;
        const char* answer;
        int result;
        bool searched;
        int32_t requesterAfter;
    } cases[] = {
        {"level 29 draws the one friend asking", 29, 0, 0, "<BHC CID=\"1003\" HC=\"0\"/><BHC CID=\"1002\" HC=\"2\"/>", 1,
         true, 1002},
        {"level 28 never draws", 28, 0, 0, "<BHC CID=\"1002\" HC=\"2\"/>", 1, true, 0},
        {"a requester already drawn stays", 29, 1003, 0, "<BHC CID=\"1002\" HC=\"2\"/>", 1, true, 1003},
        {"a chosen slot sends no search", 29, 0, 4, "<BHC CID=\"1002\" HC=\"2\"/>", 1, false, 0},
        {"Result -1 changes nothing", 29, 0, 0, "<BHC CID=\"1002\" HC=\"2\"/>", -1, true, 0},
        {"Result 0 draws nothing", 29, 0, 0, "<BHC CID=\"1002\" HC=\"2\"/>", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the counts again at 0, so each case can wait for answer 1.
        server.clearRequests();
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        record() = tagFRIENDBUSHELPINFO{};
        record().requester = c.requester;
        record().slot = c.slot;
        pin(kCount, c.answer, c.result);
        // Slot 5 is the only open one. The record shows 5 only if the order was really loaded
        // after the draw.
        pin(kOrder, busAnswer({{5, "idx_5=\"4\" exp_5=\"30\" gold_5=\"120\" cnt_5=\"6\" compl_5=\"0\""}}));
        favours().get_bus_order_for_help_count();
        if (!c.searched) {
            // There is no answer to wait for, so the exchange is given time to run before the
            // absence of a request is checked.
            answerwait::settle();
            EXPECT_TRUE(sentP(kCount).empty());
            continue;
        }
        ASSERT_TRUE(answerwait::answered(server, kCount, 1));
        EXPECT_EQ(sentP(kCount), std::vector<std::string>{"1001"});
        EXPECT_EQ(record().requester, c.requesterAfter);
        // Only a friend drawn in this case brings data and a load. A requester who was there
        // before keeps the record as it is.
        if (c.requesterAfter == 1002 && c.requester == 0) {
            EXPECT_EQ(record().name, "Jun") << "the friend's data is copied from the friend list";
            EXPECT_EQ(record().friendLevel, 9);
            ASSERT_TRUE(answerwait::answered(server, kOrder, 1));
            EXPECT_EQ(sentP(kOrder), std::vector<std::string>{"1002"});
            EXPECT_EQ(record().slot, 5);
            EXPECT_EQ(filled, 0) << "the search's load is quiet";
        } else {
            answerwait::settle();
            EXPECT_TRUE(sentP(kOrder).empty());
        }
    }
}

TEST_F(BusHelpExchangeTest, TheOrderFillsTheRecordFromItsSlotAndIsStored)
{
    record().requester = 1002;
    pin(kOrder, busAnswer({{3, "idx_3=\"4\" exp_3=\"30\" gold_3=\"120\" cnt_3=\"6\" compl_3=\"0\""}}, 1699990000));
    // The first argument asks for a quiet load that leaves the popup alone, the second for one
    // that blocks. Here it is neither, so the answer is awaited and the popup filled.
    favours().get_bus_order_for_help(false, false);
    ASSERT_TRUE(answerwait::answered(server, kOrder, 1));
    EXPECT_EQ(record().slot, 3) << "the only open slot";
    EXPECT_EQ(record().orderItem, 4);
    EXPECT_EQ(record().experience, 30);
    EXPECT_EQ(record().gold, 120);
    EXPECT_EQ(record().neededCount, 6);
    EXPECT_EQ(record().completed, 0);
    // 25200 s are 7 times 3600, so the deadline is 1700015200.
    EXPECT_EQ(record().helpDeadline, 1699990000 + 25200) << "seven hours after the bus came back";
    EXPECT_FALSE(stored().empty());
    // The stored text begins with the requester's id and a ^ after it.
    EXPECT_EQ(stored().substr(0, 5), "1002^");
    EXPECT_EQ(filled, 1) << "a load that is not quiet fills the popup";

    // With the slot chosen the same slot is read again, even when it is done now.
    pin(kOrder, busAnswer({{3, "idx_3=\"4\" exp_3=\"30\" gold_3=\"120\" cnt_3=\"6\" compl_3=\"1\""}}));
    favours().get_bus_order_for_help(true, true);
    EXPECT_EQ(sentP(kOrder).size(), 2u) << "the blocking road answers before it returns";
    EXPECT_EQ(record().slot, 3);
    EXPECT_EQ(record().completed, 1);
    // Still 1 from the first load, because this one was quiet.
    EXPECT_EQ(filled, 1);
}

TEST_F(BusHelpExchangeTest, TwelveFilledSlotsResetTheRecord)
{
    record().requester = 1002;
    record().name = "Jun";
    pin(kOrder, busAnswer({}));
    favours().get_bus_order_for_help(true, false);
    ASSERT_TRUE(answerwait::answered(server, kOrder, 1));
    // With nothing left to help with, the requester is dropped along with the slot and the stored
    // text, so a later search can draw another friend.
    EXPECT_EQ(record().requester, 0);
    EXPECT_EQ(record().slot, 0);
    EXPECT_EQ(record().name, "");
    EXPECT_EQ(record().helpDeadline, 1699990000 + 25200) << "the reset keeps the deadline";
    EXPECT_TRUE(stored().empty());
}

TEST_F(BusHelpExchangeTest, NoLoadOrHelpForCafeOneThePlayerAPassedStayOrLevelTwentyEight)
{
    struct Case {
        const char* what;
        int level;
        int32_t requester;
        int64_t stayEnd;
        bool sent;
    } cases[] = {
        {"cafe 1", 29, 1, 0, false},
        {"the player", 29, 1001, 0, false},
        {"level 28", 28, 1002, 0, false},
        {"the stay ended a second ago", 29, 1002, kNow - 1, false},
        {"the stay ends now", 29, 1002, kNow, true},
        {"no stay yet", 29, 1002, 0, true},
    };
    // Running totals, as the requests are not cleared between cases. After the six cases both
    // stand at 3.
    std::size_t loads = 0, helps = 0;
    pin(kOrder, busAnswer({{3, "idx_3=\"4\" exp_3=\"30\" gold_3=\"120\" cnt_3=\"6\" compl_3=\"0\""}}));
    pin(kHelp, "<BusOrder UExp=\"30\" Gold=\"120\" EventReward=\"1\"/><ME P=\"0\"/>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        record() = tagFRIENDBUSHELPINFO{};
        record().requester = c.requester;
        record().stayEnd = static_cast<int32_t>(c.stayEnd);
        // Slot and item are set by hand, so that the help has an order to name even though it is
        // called without waiting for the load.
        record().slot = 3;
        record().orderItem = 4;
        favours().get_bus_order_for_help(true, false);
        favours().fnVisitFriend_help_bus_order(false);
        if (c.sent) {
            ASSERT_TRUE(answerwait::answered(server, kOrder, ++loads));
            ASSERT_TRUE(answerwait::answered(server, kHelp, ++helps));
        }
        // Runs for the sent cases too, so that a second request arriving late would also break the
        // totals.
        answerwait::settle();
        EXPECT_EQ(server.requestsFor(kOrder).size(), loads);
        EXPECT_EQ(server.requestsFor(kHelp).size(), helps);
    }
}

TEST_F(BusHelpExchangeTest, TheHelpGoesToTheRequestersBusAndMarksTheOrderDone)
{
    // Jun's bus as the server holds it: slot 1 asks friends for help.
    record().requester = 1002;
    record().slot = 1;
    // No answer is pinned in this test. The server answers from its own state, so the help below
    // really changes Jun's bus.
    favours().get_bus_order_for_help(true, false);
    ASSERT_TRUE(answerwait::answered(server, kOrder, 1));
    ASSERT_GT(record().orderItem, 0);
    ASSERT_EQ(record().completed, 0);

    favours().fnVisitFriend_help_bus_order(false);
    ASSERT_TRUE(answerwait::answered(server, kHelp, 1));
    // The helper's cafe, the slot, the item and the requester, in this order.
    EXPECT_EQ(sentP(kHelp), std::vector<std::string>{"1001,1," + std::to_string(record().orderItem) + ",1002"});
    EXPECT_EQ(record().completed, 1);
    EXPECT_EQ(std::count(gates.begin(), gates.end(), "CZQFavorInfoAdmin:2513"), 1);

    // Read back: Jun's slot 1 is filled now under the player's id.
    record().completed = 0;
    favours().get_bus_order_for_help(true, false);
    ASSERT_TRUE(answerwait::answered(server, kOrder, 2));
    EXPECT_EQ(record().completed, 1);
    // A second help of the same order is refused and changes nothing.
    record().completed = 0;
    favours().fnVisitFriend_help_bus_order(true);
    ASSERT_TRUE(answerwait::answered(server, kHelpRibbon, 1));
    EXPECT_EQ(record().completed, 0);
}

TEST_F(BusHelpExchangeTest, AFailedHelpReopensTheShownPopupAndARetryGoesThrough)
{
    record().requester = 1002;
    record().slot = 2;
    record().orderItem = 4;
    // Tells the code that the popup is up when the help is sent, the case in which a failure must
    // show it again.
    popupShown = true;
    struct Case {
        const char* what;
        bool lost;
        int result;
    } failures[] = {{"lost", true, 0}, {"Result 0", false, 0}, {"Result -1", false, -1}};
    std::size_t sent = 0;
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        // Takes away the lost connection of the first round; otherwise the rounds with Result 0
        // and -1 would not get their answers.
        server.clearFaults();
        if (c.lost)
            server.setFault(kHelp, testserver::Fault::closedWithoutAnswer());
        else
            pin(kHelp, "<BusOrder UExp=\"30\" Gold=\"120\" EventReward=\"1\"/>", c.result);
        popupOpened.clear();
        favours().fnVisitFriend_help_bus_order(false);
        ASSERT_TRUE(answerwait::answered(server, kHelp, ++sent));
        answerwait::settle();
        EXPECT_EQ(record().completed, 0);
        // Exactly one call, with true. The list is emptied before each try, so calls of earlier
        // rounds do not count.
        EXPECT_EQ(popupOpened, std::vector<bool>{true});
    }
    server.clearFaults();
    pin(kHelp, "<BusOrder UExp=\"30\" Gold=\"120\" EventReward=\"1\"/><ME P=\"7\"/>");
    popupOpened.clear();
    favours().fnVisitFriend_help_bus_order(false);
    // The fourth request with the same record: the three failures left slot, item and requester in
    // place, so the retry needs no new load.
    ASSERT_TRUE(answerwait::answered(server, kHelp, ++sent));
    answerwait::settle();
    EXPECT_EQ(record().completed, 1);
    EXPECT_TRUE(popupOpened.empty());
}

} // namespace
