// The village quest window and the shared reward popup: what a quest's page shows, its buttons,
// and the popup's modes.
#include "QuestFixture.h"

#include "events/EventsApi.h"
#include "data/CZQSprPacker.h"
#include "quests/VillageQuestIcons.h"
#include "ui/CSNGMessageBox.h"

namespace questtest {
namespace {

using W = CSNGVillageQuestWnd;
using Row = CSNGVillageQuestItemWnd;
using P = CSNGVillageQuestRewardPopupWnd;

class VillageQuestWindowTest : public QuestTest {
protected:
    // A failed ASSERT in a helper leaves only the helper, not the test that called it. Tests
    // therefore check the window or the number of rows themselves before indexing into the page.
    void open(int line, int index)
    {
        ASSERT_NE(window(), nullptr);
        ASSERT_NE(quest(line, index), nullptr);
        window()->setShow_VillageQuestWnd(true, quest(line, index));
        frames(1);
    }
    // Reads the list anew on each call, so progress() taken after an answer sees the page as it
    // was refreshed and not the rows of an earlier look.
    std::vector<Row*> subRows() const { return rowsOf<Row>(window()->getSubList()); }
    std::vector<std::string> progress() const
    {
        std::vector<std::string> out;
        for (Row* r : subRows())
            out.push_back(labelOf(r, Row::kProgress));
        return out;
    }
    // A press of a control as its window hears it: a touch begun and ended on it.
    static void press(CZQBaseSpriteWnd* wnd, int index)
    {
        ASSERT_NE(wnd, nullptr);
        stWndEventPrc e;
        e.index = index;
        // One event object serves both halves of the press, so the begin and the end carry the
        // same control index and differ only in the message.
        e.message = WND_MSG_BEGAN;
        wnd->EventPro(e);
        e.message = WND_MSG_ENDED;
        wnd->EventPro(e);
    }
    bool pulsing() const
    {
        // The pulse is recognised by the button having running actions. A missing button counts as
        // not pulsing.
        CZQBaseSpriteWnd* button = window()->WndAtIndex(W::kComplete);
        return button && button->numberOfRunningActions() > 0;
    }
    // Works for the window's reward list and for the popup's alike, since the rows of both carry
    // the count in the label with index 3.
    std::vector<std::string> rewardCounts(CZQScrollWnd_Optimization* list) const
    {
        std::vector<std::string> out;
        for (CZQScrollItemWnd* r : rowsOf<CZQScrollItemWnd>(list))
            out.push_back(labelOf(r, 3));
        return out;
    }
};

TEST_F(VillageQuestWindowTest, ThePageShowsProgressCappedAtTheTargetAndPulsesOnlyWhenComplete)
{
    // The stored counter stays at 5 and only the display is capped, so row 0 reads 2/2 and counts
    // as done.
    mgr()->AddQuestCount(1, 0, 5);  // above its target of 2
    open(1, 1);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(labelOf(window(), W::kTitle), text(14001));
    // Four rows; the fourth has no counter.
    EXPECT_EQ(progress(), (std::vector<std::string>{"2/2", "0/1", "0/3", "0/1"}));
    const auto rows = subRows();
    ASSERT_EQ(rows.size(), 4u);
    // A done row carries the check mark and loses its pay button, while an open row has no check
    // mark and shows the price of its pass.
    EXPECT_TRUE(rows[0]->WndAtIndex(Row::kCheck)->isVisible());
    EXPECT_FALSE(rows[0]->WndAtIndex(Row::kPay)->isVisible());
    EXPECT_FALSE(rows[1]->WndAtIndex(Row::kCheck)->isVisible());
    EXPECT_EQ(labelOf(rows[1], Row::kPrice), "4");
    // One done row out of four is not enough: the pulse and isQuestComplete both wait for the
    // other rows.
    EXPECT_FALSE(pulsing());
    EXPECT_FALSE(window()->isQuestComplete());

    // Pressing complete on an open quest sends nothing.
    press(window(), W::kComplete);
    // The frames give a request time to reach the server. Without them the empty list below would
    // prove little.
    frames(3);
    EXPECT_TRUE(server.requestsFor("cafe/complete_quest").empty());
    EXPECT_TRUE(window()->isVisible());
}

// Line 2's gold quest: its description "Save 50000 gold" has no conversion and shows as it is.
TEST_F(VillageQuestWindowTest, ADescriptionWithoutAConversionShowsAsItStands)
{
    record()->setLevel(20);
    open(2, 1);
    const auto rows = subRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(labelOf(rows[1], Row::kText), "Save 50000 gold");
}

TEST_F(VillageQuestWindowTest, ACompleteQuestPulsesAndItsButtonCompletesItWithTheServer)
{
    // Line 1 at quest 2 on both sides, its one row done.
    record()->setVillageQuestIndex(1, 2);
    // The server refuses a quest that is not its current one, so its copy of Q1 must be moved to 2
    // as well as the player record. The changed state takes effect once it is handed back with
    // setCafeState.
    auto state = server.cafeState(kCafe);
    state->quests.set("Q1", std::int64_t{2});
    server.setCafeState(kCafe, *state);
    // A rebuilt manager takes its quest numbers from the player record, so it has to be dropped
    // after the record was set to 2. The counter is added afterwards, to the new instance.
    CSNGVillageQuestMgr::destroyInstance();
    mgr()->AddQuestCount(1, 0, 1);
    open(1, 2);
    EXPECT_EQ(progress(), std::vector<std::string>{"1/1"});
    EXPECT_TRUE(pulsing());
    // Quest 2's reward row fills only its second reward: experience and that reward are listed.
    EXPECT_EQ(rewardCounts(window()->getRewardList()), (std::vector<std::string>{"60", "5"}));

    press(window(), W::kComplete);
    // The window closes on the press itself, before any answer has been waited for. The popup
    // follows only with the server's answer.
    EXPECT_FALSE(window()->isVisible());
    ASSERT_TRUE(answered("cafe/complete_quest"));
    EXPECT_EQ(server.requestsFor("cafe/complete_quest")[0].P, "4343,1,2");
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(rewardCounts(popup()->getList()), (std::vector<std::string>{"60", "5"}));
    // Line 1 has no quest 3: confirming only closes the popup.
    press(popup(), P::kConfirm);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(VillageQuestWindowTest, ThePayButtonAsksForThePassOnlyWithEnoughRibbons)
{
    open(1, 1);
    auto rows = subRows();
    ASSERT_EQ(rows.size(), 4u);
    // Both cash values are put one below the price, so the player is short by a single ribbon.
    record()->setCash(3);  // row 1 costs 4
    record()->setRealCash(3);
    press(rows[1], Row::kPay);
    // The currency check's prompt for the missing ribbon (kind 2), not the pass (kind 10).
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, 2);
    frames(3);
    EXPECT_TRUE(server.requestsFor("cafe/complete_quest_with_ribbon").empty());
    EXPECT_EQ(mgr()->getClearQuestData(), nullptr);

    record()->setCash(kRibbons);
    record()->setRealCash(kRibbons);
    press(rows[1], Row::kPay);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1].kind, 10);
    EXPECT_EQ(prompts[1].amount, 4);
    ASSERT_TRUE(answered("cafe/complete_quest_with_ribbon"));
    // The last field is the row's number counted from one, so the row at index 1 goes out as 2.
    EXPECT_EQ(server.requestsFor("cafe/complete_quest_with_ribbon")[0].P, "4343,1,1,2");
    EXPECT_EQ(progress(), (std::vector<std::string>{"0/2", "1/1", "0/3", "0/1"})) << "the page is refreshed";
}

TEST_F(VillageQuestWindowTest, TheTruckKindShowsTheTruckMaximumOnceItReachesTheTarget)
{
    VQuestData trucks;
    trucks.QuestMainType = 1;
    trucks.Kind = 94;
    trucks.Count = 3;
    const struct {
        const char* what;
        // The maximum replaces the counter only from the target upwards. With a target of 3, a
        // counter of 1 and a maximum of 2 show 1, not 2. A maximum of 5 with a counter of 0 shows
        // 3, because the result is capped.
        int counter;
        uint8_t maximum;
        int shown;
    } cases[] = {
        {"the maximum below the target: the counter", 1, 2, 1},
        {"the maximum at the target", 0, 3, 3},
        {"the maximum above the target: capped", 0, 5, 3},
        {"a counter above the target: capped", 7, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts add up over the cases. Without the reset, the second case would start from the
        // first one's 1 instead of 0.
        mgr()->ResetQuestCount(1);
        mgr()->AddQuestCount(1, 0, c.counter);
        record()->setMaxTruckCount(c.maximum);
        EXPECT_EQ(Row::shownProgress(trucks, 0), c.shown);
    }
}

TEST_F(VillageQuestWindowTest, TheRewardPopupReopensTheWindowOnTheLinesNextQuest)
{
    // No row of quest 1 has been counted here, yet the completion goes out: the manager does not
    // look at the rows, that check belongs to the window's button.
    mgr()->sendserver_complete_quest(quest(1, 1));
    ASSERT_TRUE(answered("cafe/complete_quest"));
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(labelOf(popup(), P::kTitle), text(14001));
    EXPECT_EQ(labelOf(popup(), P::kSubtitle), text(287));
    // Experience, then both rewards of the row.
    EXPECT_EQ(rewardCounts(popup()->getList()), (std::vector<std::string>{"40", "150", "3"}));
    // The answer has already moved the line to quest 2, and level 1 of the chain continues there,
    // so confirming leads on to that quest's page.
    press(popup(), P::kConfirm);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getQuest(), quest(1, 2));
}

TEST_F(VillageQuestWindowTest, LookIconsComeFromThePartsLooksAndMissingObjectsSayWhichRecord)
{
    // The look icons live in the avatar pack.
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/avata.Pack", false);
    open(1, 1);
    ASSERT_FALSE(subRows().empty());
    // Opening the page may leave a message box up. It is answered first, because each case below
    // compares the box's visibility with what that case alone should cause.
    if (box()->isVisible())
        answerBox(true);
    ASSERT_FALSE(box()->isVisible());
    // A single icon from the open page serves all the cases, so each must first put its picture
    // back to kBefore.
    CZQBaseSpriteWnd* icon = subRows()[0]->WndAtIndex(Row::kIcon);
    ASSERT_NE(icon, nullptr);
    constexpr const char* kBefore = "quest_npc1.spr";
    // The sample parts: 21 and 24 have looks "av_a" then "av_b", 22 one look, 20's fifth look no sprite.
    const struct {
        const char* what;
        bool reward;
        // For pet look rewards the type holds two numbers: the thousands give the part before 19
        // is added, the rest gives the look. So 2002 is part 2 + 19 = 21 with look 2, and 3002 is
        // part 22 with look 2, which that part lacks.
        int kind, type, subtype, frame;
        const char* icon;     // the icon after; kBefore when left as it was
        const char* message;  // the message box's text; null for none
        village_icons::MissingRecordText wording = village_icons::MissingRecordText::Plain;
    } cases[] = {
        {"costume sub-quest: look 2 of part 21", false, 80, 21, 2, 0, "av_b_icon.spr", nullptr},
        {"avatar items sub-quest: look 1 of part 24", false, 81, 24, 1, 0, "av_a_icon.spr", nullptr},
        {"a look without a sprite", false, 80, 20, 5, 0, kBefore, nullptr},
        {"a look the part lacks", false, 81, 22, 2, 0, kBefore, nullptr},
        {"look 0", false, 80, 21, 0, 0, kBefore, nullptr},
        {"pet look reward: part 2 + 19, look 2", true, 400, 2002, 0, 0, "av_b_icon.spr", nullptr},
        {"pet look reward: part 5 + 19, look 1", true, 400, 5001, 0, 0, "av_a_icon.spr", nullptr},
        {"pet look reward: look 0", true, 400, 2000, 0, 0, kBefore, nullptr},
        {"pet look reward: a look the part lacks", true, 400, 3002, 0, 0, kBefore, nullptr},
        {"sub-quest object without a record", false, 1, 77, 7, 7, kBefore, "Type77 subType7 Frame7 \nObjectData.xmlno data  "},
        {"popup reward object without a record", true, 0, 77, 7, 7, kBefore, "Type77 subType7 Frame7 \nObjectData.xml no data  "},
        {"window reward object without a record", true, 0, 77, 7, 7, kBefore,
         "Type77 subType7 Frame7 에 해당하는 \nObjectData.xml에 데이타가 없습니다.  ", village_icons::MissingRecordText::Korean},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a case that expects no change would see the icon of the case before it.
        ASSERT_TRUE(icon->setWndImage(kBefore, 0, true));
        if (c.reward) {
            const VQuestReward r{.kind = c.kind, .type = c.type, .subtype = c.subtype, .frame = c.frame, .count = 1};
            // The return value tells whether the icon was set, so it is expected to be true
            // exactly when the case names a picture other than kBefore. The std::string makes this
            // a comparison of text; two char pointers would compare addresses.
            EXPECT_EQ(village_icons::setRewardIcon(icon, r, c.wording), std::string(c.icon) != kBefore);
        } else {
            VQuestData sub;
            // The sub-quest's fields are narrower than the table's ints. The kinds used on this
            // road, up to 81, fit in eight bits; 400 would wrap to 144, but it appears only in
            // reward cases, which keep it as an int.
            sub.Kind = static_cast<uint8_t>(c.kind);
            sub.Type = static_cast<uint16_t>(c.type);
            sub.SubType = static_cast<uint8_t>(c.subtype);
            sub.Frame = static_cast<uint8_t>(c.frame);
            village_icons::setSubQuestIcon(icon, sub);
        }
        EXPECT_EQ(icon->getSprFileName(), c.icon);
        EXPECT_EQ(box()->isVisible(), c.message != nullptr);
        if (c.message && box()->isVisible()) {
            ASSERT_NE(box()->getInnerMsg(), nullptr);
            // The whole text is compared, with its spaces and line break, so the sub-quest wording
            // and the two reward wordings each need their own expected string.
            EXPECT_EQ(box()->getInnerMsg()->getString(), c.message);
            ASSERT_NE(box()->getTitleMsg(), nullptr);
            EXPECT_EQ(box()->getTitleMsg()->getString(), text(12043));
            // The box is closed before the next case, which may expect none to be visible.
            answerBox(true);
        }
    }
}

TEST_F(VillageQuestWindowTest, TheRewardPopupsOtherModes)
{
    ASSERT_NE(popup(), nullptr);
    // Mode 4 with a count of 0 neither shows nor hides.
    popup()->setShow_ADViewReward(true, 1, 0);
    EXPECT_FALSE(popup()->isVisible());
    popup()->setShow_ADViewReward(true, 1, 30);
    ASSERT_TRUE(popup()->isVisible());
    popup()->setShow_ADViewReward(true, 3, 0);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getMode(), REWARD_AD_VIEW);
    EXPECT_EQ(rewardCounts(popup()->getList()), std::vector<std::string>{"30"});

    // Mode 7 lists the counts above 0 in kind order; all zero hides.
    popup()->setShow_send_gifts_to_inven(true, 0, 5, 0, 2, 0);
    ASSERT_TRUE(popup()->isVisible());
    ASSERT_EQ(popup()->getCells().size(), 2u);
    EXPECT_EQ(popup()->getCells()[0].kind, 2);
    EXPECT_EQ(popup()->getCells()[1].kind, 8);
    popup()->setShow_send_gifts_to_inven(true, 0, 0, 0, 0, 0);
    EXPECT_FALSE(popup()->isVisible());

    // Mode 2 for an event of type 2: one item with the mission's points.
    auto& monthly = eventsApi().CZQMonthEventAdmin;
    // Three shown missions make 0 to 2 the valid indexes, so 3 is the first one past the end.
    monthly.fnShowMissionCount.link([] { return 3; });
    monthly.getCurrentEventType.link([] { return 2; });
    monthly.getMissionReward.link([](int index) -> std::optional<MonthMissionReward> {
        // The points depend on the index, so the 41 listed below proves that mission 1 was asked
        // for. The item's own count of 100 must not appear for this event type.
        return MonthMissionReward{.item = {.kind = 2, .count = 100}, .points = 40 + index};
    });
    // The popup was hidden by the all-zero call above, so this check shows that an index out of
    // range does not open it.
    popup()->setShow_MonthlyEventMissionRewardWnd(true, 3);
    EXPECT_FALSE(popup()->isVisible()) << "index 3 is past the shown missions";
    popup()->setShow_MonthlyEventMissionRewardWnd(true, 1);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(rewardCounts(popup()->getList()), std::vector<std::string>{"41"});
    EXPECT_EQ(popup()->getMissionRewardPoints(), 41);
    EXPECT_EQ(popup()->getQuest(), nullptr) << "another mode clears the village quest";
}

} // namespace
} // namespace questtest
