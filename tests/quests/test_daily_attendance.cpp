// The daily attendance: the mascot scene's touch, the seven-day gift page's stamps and last-day
// gifts, and what its close hands back to the login flow.
#include <gtest/gtest.h>

#include "app/AppApi.h"
#include "app/LoginFixture.h"
#include "data/CLoadData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQSprPacker.h"
#include "hud/HudApi.h"
#include "quests/CSNGAttendanceResultWnd.h"
#include "quests/CSNGAttendanceWnd.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/VAZReviewPopupWnd.h"
#include "world/WorldApi.h"

namespace {

using Page = CSNGAttendanceResultWnd;

// Kind 1: a gift a day, one on day 7. Kind 2 (the new-player cycle): three on day 7.
const char* kGifts = "GiftKind,GiftType,GiftDaytIndex,Amount,Type,SubType,Frame\n"
                     "1,1,1,100,0,0,0\n1,2,2,1,0,0,0\n1,4,3,2,0,0,0\n1,5,4,1,0,0,0\n1,1,5,3,0,0,0\n1,2,6,20,0,0,0\n"
                     "1,1,7,500,0,0,0\n"
                     "2,1,1,300,0,0,0\n2,2,7,10,0,0,0\n2,1,7,1000,0,0,0\n2,4,7,7,0,0,0\n";

// Ground of the attendance tests: a level 10 player, a gift table of the test's own and the
// windows made. The linked HUD, world and quest calls only note a word each in calls, so a test
// can check which of them ran, how often and in what order.
class AttendanceTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it is checked here
        // before the rest builds on a ground that is not complete.
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/NewDailyGift.csv", kGifts);
        // The mascot's sprites.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        // Level 10 keeps two special cases out of the way: a level 1 player never sees the page,
        // and levels such as 7 or 12 can bring up the review popup on close.
        user = playAs({.cafe = 5858, .account = 1, .level = 10, .gold = 100, .cash = 5});
        makeGameWindows();
        // Linked after the windows are made, so nothing called while making them is noted. The
        // first level test relies on this, as it compares the whole list without clearing it.
        hudApi().CZQHudInfoLayer.setVisible.link([this](bool on) { calls.push_back(on ? "hud on" : "hud off"); });
        worldApi().VAZPanZoomLayer.fnFirstProductionStart.link(
            [this](bool white) { calls.push_back(white ? "first entry white" : "first entry"); });
        questsApi().CSNGNew_QuestMgr.updateQuest.link([this] { calls.push_back("quests"); });
        questsApi().CSNGStoryMgr.updateStory.link([this] { calls.push_back("stories"); });
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem.link([this] { calls.push_back("extension"); });
    }
    void TearDown() override
    {
        // The base takes its ground down first, so the object table outlives everything the base
        // removes.
        LoginTest::TearDown();
        objects.reset();
    }

    CSNGAttendanceWnd* mascot() const { return CSNGAttendanceWnd::shared(); }
    Page* page() const { return Page::shared(); }
    // Sets which gift cycle runs (the GiftKind column, 1 or 2) and which day of it is today. The
    // tests call it before opening the page or the mascot.
    void today(int kind, int day)
    {
        layer->setAttendanceKind(static_cast<char>(kind));
        layer->setAttendanceIndex(static_cast<char>(day));
    }
    // False means either hidden or no such control.
    bool shows(int index) const
    {
        CZQBaseSpriteWnd* w = page()->WndAtIndex(index);
        return w && w->isVisible();
    }
    // Gives -1 when the control or its sprite is missing, which matches neither frame 0 nor frame
    // 1 that the tests expect.
    int frameOf(int index) const
    {
        CZQBaseSpriteWnd* w = page()->WndAtIndex(index);
        return w && w->getWndSprite() ? w->getWndSprite()->getCurFrame() : -1;
    }
    // Today's stamp is told by its running action, not by being visible: it starts hidden and
    // shows only after a delay.
    bool stampRuns(int index) const
    {
        CZQBaseSpriteWnd* w = page()->WndAtIndex(index);
        return w && w->numberOfRunningActions() > 0;
    }
    // Controls repeat every five indexes per day, and days count from 1. Day 3 of a base is base +
    // 15, and day 1 is already base + 5.
    static int day(int base, int d) { return base + 5 * d; }
    std::string labelOf(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(page()->WndAtIndex(index));
        return l ? l->getString() : "<no label>";
    }

    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQObjectData> objects;
    std::vector<std::string> calls;
};

TEST_F(AttendanceTest, ThirdDayStampsTheTwoBeforeAndLandsTodaysStamp)
{
    today(1, 3);
    questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, true, false);
    ASSERT_TRUE(page()->isVisible());
    for (int d = 1; d <= 6; ++d) {
        SCOPED_TRACE(d);
        // Checked before any frame runs: days 1 and 2 are stamped at once, while day 3 is still
        // hidden although its action is running. Frame 1 of the back marks today's cell alone.
        EXPECT_EQ(shows(day(Page::kDayStamp, d)), d < 3);
        EXPECT_EQ(stampRuns(day(Page::kDayStamp, d)), d == 3);
        EXPECT_EQ(frameOf(day(Page::kDayBack, d)), d == 3 ? 1 : 0);
    }
    EXPECT_EQ(frameOf(Page::kLastBox), 0);
    EXPECT_FALSE(shows(Page::kLastStamp));
    EXPECT_EQ(labelOf(day(Page::kDayCount, 1)), "x100");
    EXPECT_EQ(labelOf(day(Page::kDayCount, 6)), "x20");
    EXPECT_FALSE(shows(Page::kNewPlayerMark));
    EXPECT_EQ(labelOf(Page::kCaption), text(2705));
    // Today's stamp shows a second later and settles at its size.
    frames(120);
    EXPECT_TRUE(shows(day(Page::kDayStamp, 3)));
    EXPECT_FLOAT_EQ(page()->WndAtIndex(day(Page::kDayStamp, 3))->getScale(), 1.0f);
}

TEST_F(AttendanceTest, SeventhDayStampsEveryCellAndTheLastDay)
{
    today(1, 7);
    questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, true, false);
    for (int d = 1; d <= 6; ++d) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(shows(day(Page::kDayStamp, d)));
        EXPECT_EQ(frameOf(day(Page::kDayBack, d)), 0);
    }
    // Day 7 has a box and stamp of its own outside the six cells, so today's mark moves there and
    // all six backs stay at frame 0.
    EXPECT_EQ(frameOf(Page::kLastBox), 1);
    EXPECT_TRUE(stampRuns(Page::kLastStamp));
    // One gift of kind 1 on day 7: the single frame.
    EXPECT_TRUE(shows(Page::kLastSingleFrame));
    EXPECT_EQ(labelOf(Page::kLastSingleCount), "x500");
    EXPECT_FALSE(shows(Page::kLastDoubleFrame));
}

TEST_F(AttendanceTest, NewPlayerCycleShowsTheLastTwoOfThreeLastDayGifts)
{
    today(2, 1);
    questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, true, false);
    EXPECT_TRUE(shows(Page::kNewPlayerMark));
    EXPECT_EQ(labelOf(Page::kCaption), text(2696));
    EXPECT_TRUE(shows(Page::kLastDoubleFrame));
    EXPECT_FALSE(shows(Page::kLastSingleFrame));
    // In file order 10, 1000, 7: the first is left out, the last goes to the first slot.
    EXPECT_TRUE(shows(Page::kLastIcon1));
    EXPECT_TRUE(shows(Page::kLastIcon2));
    EXPECT_EQ(labelOf(Page::kLastCount1), "x7");
    EXPECT_EQ(labelOf(Page::kLastCount2), "x1000");
    // The 300 comes from kind 2's own row for day 1; kind 1's row would give x100.
    EXPECT_EQ(labelOf(day(Page::kDayCount, 1)), "x300");
}

TEST_F(AttendanceTest, CloseHandsBackWhatItsOpenerAsked)
{
    today(1, 2);
    struct Case {
        const char* what;
        bool keepHud, resumeFlow;
        int level;
        std::vector<std::string> calls;
        bool review;
    };
    // Without keepHud the close turns the HUD on and starts the first entry. With resumeFlow it
    // goes on to quests, stories and extension, unless a review is asked first: then none of the
    // three has been called by the time of the check.
    const Case cases[] = {
        {.what = "after the login scene", .keepHud = false, .resumeFlow = false, .level = 10,
         .calls = {"hud on", "first entry"}, .review = false},
        {.what = "from the HUD", .keepHud = true, .resumeFlow = false, .level = 10, .calls = {}, .review = false},
        {.what = "from the quests at login", .keepHud = true, .resumeFlow = true, .level = 10,
         .calls = {"quests", "stories", "extension"}, .review = false},
        {.what = "a level above 10 not yet reviewed", .keepHud = true, .resumeFlow = true, .level = 12, .calls = {},
         .review = true},
        {.what = "level 7 not yet reviewed", .keepHud = true, .resumeFlow = true, .level = 7, .calls = {}, .review = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->getUserData()->setLevel(c.level);
        // With the count back at 0 in each round, the level alone decides whether a review is
        // asked.
        user->getUserData()->setReviewCount(0);
        if (VAZReviewPopupWnd* review = ctrl->getReviePopupWnd())
            review->setVisible(false);
        questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, c.keepHud, c.resumeFlow);
        ASSERT_TRUE(page()->isVisible());
        // Drops whatever the opening noted, so only the calls of the close are compared.
        calls.clear();
        tapControl(page(), Page::kClose);
        EXPECT_FALSE(page()->isVisible());
        EXPECT_EQ(calls, c.calls);
        VAZReviewPopupWnd* review = ctrl->getReviePopupWnd();
        EXPECT_EQ(review && review->isVisible(), c.review);
    }
}

TEST_F(AttendanceTest, FirstLevelPlayerNeverSeesThePageAndTheFlowGoesOnAtOnce)
{
    user->getUserData()->setLevel(1);
    today(1, 1);
    questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, false, true);
    EXPECT_FALSE(page()->isVisible());
    // With keepHud false and resumeFlow true, both groups of calls run during the opening itself,
    // the HUD and first entry before the quests, with no tap on close.
    EXPECT_EQ(calls, (std::vector<std::string>{"hud on", "first entry", "quests", "stories", "extension"}));
}

TEST_F(AttendanceTest, MascotTakesOneTouchOnlyOnceItCanBeTouched)
{
    today(1, 4);
    ASSERT_NE(mascot(), nullptr);
    questsApi().CSNGAttendanceWnd.setshow_AttendanceWnd(true);
    ASSERT_TRUE(mascot()->isVisible());
    EXPECT_EQ(calls.front(), "hud off");
    ASSERT_NE(mascot()->sprite(CSNGAttendanceWnd::kMascotA), nullptr);
    EXPECT_TRUE(mascot()->sprite(CSNGAttendanceWnd::kMascotA)->isVisible());
    EXPECT_FLOAT_EQ(mascot()->sprite(CSNGAttendanceWnd::kMascotA)->getPositionX(), 600.0f);
    // Before the twinkle a touch does nothing.
    tapControl(mascot(), CSNGAttendanceWnd::kButton);
    EXPECT_FALSE(mascot()->isTouched());
    // Waits for the twinkle that marks the mascot as ready, for at most 600 frames so that a scene
    // that never gets there fails instead of hanging.
    for (int i = 0; i < 600 && !(mascot()->touchTwinkle() && mascot()->touchTwinkle()->isVisible()); ++i)
        frames(1);
    ASSERT_NE(mascot()->touchTwinkle(), nullptr);
    EXPECT_TRUE(mascot()->sprite(CSNGAttendanceWnd::kMascotB)->isVisible());
    tapControl(mascot(), CSNGAttendanceWnd::kButton);
    EXPECT_TRUE(mascot()->isTouched());
    EXPECT_TRUE(mascot()->isReacting());
    EXPECT_TRUE(mascot()->sprite(CSNGAttendanceWnd::kMascotC)->isVisible());
    EXPECT_FALSE(mascot()->touchTwinkle()->isVisible());
    // A second touch changes nothing: c keeps playing.
    tapControl(mascot(), CSNGAttendanceWnd::kButton);
    EXPECT_TRUE(mascot()->sprite(CSNGAttendanceWnd::kMascotC)->isVisible());
    // c three times, d once, the slide out: then the gift page of the login scene.
    bool bowed = false;
    for (int i = 0; i < 1200 && mascot()->isVisible(); ++i) {
        frames(1);
        // Mascot d is visible for only part of the scene, so it is looked for after every frame
        // and the flag stays set once it was seen.
        bowed = bowed || mascot()->sprite(CSNGAttendanceWnd::kMascotD)->isVisible();
    }
    EXPECT_TRUE(bowed) << "mascot d plays after c";
    EXPECT_FALSE(mascot()->isVisible());
    ASSERT_TRUE(page()->isVisible());
    // Both flags off is the first case of the close test: closing this page would turn the HUD on
    // and start the first entry.
    EXPECT_FALSE(page()->getKeepHud());
    EXPECT_FALSE(page()->getResumeFlow());
    EXPECT_TRUE(stampRuns(day(Page::kDayStamp, 4)));
}

TEST_F(AttendanceTest, PetLookGiftPastTheLastRecordHasNoIcon)
{
    // The last part of the motion data that names a pet look (species + 19), and its looks.
    const auto& looks = CLoadData::getInstance()->m_mmLookSpr;
    ASSERT_FALSE(looks.empty());
    const uint16_t part = looks.rbegin()->first;
    // The species is the part less 19, so a part above 19 gives a species of at least 1.
    ASSERT_GT(part, 19);
    // The part is the greatest key, so counting on to the end of the table meets no looks of
    // another part.
    const int records = static_cast<int>(std::distance(looks.find(part), looks.end()));
    questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, true, false);
    CZQBaseSpriteWnd* icon = page()->WndAtIndex(day(Page::kDayIcon, 1));
    ASSERT_NE(icon, nullptr);
    DAILYGIFEINFO gift;
    gift.GiftType = 400;
    // Type holds species * 1000 + look number, with looks counted from 1. For part 24 with 6
    // records, 5006 is the last look and 5007 is one too many.
    gift.Type = static_cast<uint16_t>((part - 19) * 1000 + records);
    EXPECT_TRUE(page()->setting_ItemImage(icon, gift)) << "the last record";
    gift.Type = static_cast<uint16_t>((part - 19) * 1000 + records + 1);
    EXPECT_FALSE(page()->setting_ItemImage(icon, gift)) << "one past the table";
}

} // namespace
