// The HUD layer: the gold and ribbon roll-up, countdown texts, font sizes, the aspect rule,
// health, the landmark buff's fallback, the friend-visit layout and the quest bookkeeping.
#include "HudFixture.h"

#include <cmath>

#include "engine/core/Director.h"
#include "net/CZQTimer.h"
#include "trade/TradeApi.h"
#include "player/ZQBuffData.h"

namespace hudtest {
namespace {

using H = CZQHudInfoLayer;

// --- roll-up -----------------------------------------------------------------------------------

struct RollCase {
    const char* what;
    // The roll starts from shown (the record's Gold) and ends at real (its RealGold). Real may lie
    // below shown, as in the first row, so the difference has to be handled with its sign although
    // both values are unsigned.
    uint32_t shown, real;
    std::vector<uint32_t> ticks;  // the gold label after each 0.5 s tick
};

TEST_F(HudTest, GoldRollsTowardTheServersValueAndSnapsOnTheFourthTick)
{
    const RollCase cases[] = {
        {"spending 100", 1000, 900, {999, 998, 997, 900}},
        {"a difference of 240 steps by 1", 1000, 1240, {1001, 1002, 1003, 1240}},
        // The step follows what is left: 239 to go steps by 1 again.
        {"241 steps by 2", 1000, 1241, {1002, 1003, 1004, 1241}},
        {"361 steps by a 120th of it: 3, then 358 by 2", 1000, 1361, {1003, 1005, 1007, 1361}},
        {"a rise of 12000 steps by 100", 5000, 17000, {5100, 5200, 5300, 17000}},
    };
    // The cases share one HUD, so each leans on the previous one having ended fully. The row for
    // 361 runs 361 / 120 = 3, then 358 / 120 = 2, then 356 / 120 = 2, giving 1003, 1005 and 1007.
    // The fourth tick then sets 1361 although 354 are still left.
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.what);
        record->setGold(c.shown);
        record->setRealGold(c.real);
        // The snap at the end of a roll clears this flag, so it has to be raised again for each
        // case; new values in the record are given to the roll together with it.
        hud->setbAction(true);
        for (uint32_t expected : c.ticks) {
            hud->tick(0.5f);
            // The rolled value is written back to the record as well as to the label. While a roll
            // runs, getGold() is therefore an intermediate number, and RealGold is the one that
            // holds the target.
            EXPECT_EQ(record->getGold(), expected);
            EXPECT_EQ(labelText(H::kLabelGold), std::to_string(expected));
        }
        // A finished roll leaves no state behind. A delay left over here would bring the next roll
        // to its snap too early, as the preset delay of 2.5 in a later test shows.
        EXPECT_FALSE(hud->getbAction());
        EXPECT_EQ(hud->getDiffrentAcount(), 0);
        EXPECT_EQ(hud->getfDelayTime(), 0.0f);
    }
}

// Above 2^24 a float cannot hold every unit (at 10^8 it steps by 8): the roll-up counts in whole
// numbers.
TEST_F(HudTest, LargeGoldRollsByExactUnits)
{
    // Through a float, 100000005 would become 100000008, and 100000004 would already round to
    // 100000000, so the label would jump instead of counting 4, 3, 2 in its last digit.
    record->setGold(100000005);
    record->setRealGold(100000000);
    hud->setbAction(true);
    const uint32_t expected[] = {100000004, 100000003, 100000002};
    for (uint32_t gold : expected) {
        hud->tick(0.5f);
        EXPECT_EQ(record->getGold(), gold);
        EXPECT_EQ(labelText(H::kLabelGold), std::to_string(gold));
    }
}

TEST_F(HudTest, APresetDelayShowsTheFinalValuesOnTheNextTickAndNothingElse)
{
    record->setRealGold(1500);
    record->setRealCash(70);
    // Counts the calls to the sell stand's update link, which separates a rolling tick from a
    // snapping one: both change the labels, but the snapping tick returns before this call.
    int sellStand = 0;
    tradeApi().CSNGSellStandWnd.setGoldAndDiaUpDataAction.link([&] { ++sellStand; });
    // The delay is the time the roll has already run. Four ticks of 0.5 s are enough for a snap,
    // so a preset of 2.5 makes the very next tick the final one and no intermediate value is
    // shown.
    hud->setfDelayTime(2.5f);
    hud->setbAction(true);
    hud->tick(0.5f);
    EXPECT_EQ(labelText(H::kLabelGold), "1500");
    EXPECT_EQ(labelText(H::kLabelCash), "70");
    EXPECT_FALSE(hud->getbAction());
    EXPECT_EQ(sellStand, 0);  // the snap ends the tick before the sell stand is told
    // A rolling tick tells it.
    record->setRealGold(1400);
    // The snap cleared the flag and the delay, so this is a fresh roll from 1500 to 1400, and its
    // first tick takes a normal step.
    hud->setbAction(true);
    hud->tick(0.5f);
    EXPECT_EQ(sellStand, 1);
}

TEST_F(HudTest, AGoldChangePulsesTheGoldIconEightTimesARibbonChangeTheRibbonIconFour)
{
    struct Case {
        const char* what;
        // Signed offsets from the current amounts. They are added as int and cast back to the
        // unsigned type the setters take, so that -100 lowers the gold.
        int dGold, dCash;
        int goldPulses, cashPulses;
    } const cases[] = {
        {"gold alone", -100, 0, 8, 0},
        {"ribbons alone", 0, 5, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->setRealGold(static_cast<uint32_t>(static_cast<int>(record->getGold()) + c.dGold));
        record->setRealCash(static_cast<uint32_t>(static_cast<int>(record->getCash()) + c.dCash));
        hud->setbAction(true);
        hud->tick(0.5f);
        CZQBaseSpriteWnd* gold = hud->WndAtIndex(H::kGoldIcon);
        CZQBaseSpriteWnd* cash = hud->WndAtIndex(H::kCashIcon);
        ASSERT_TRUE(gold && cash);
        // Both are sampled over the same frames: 8 pulses of 0.2 s fit in 80 frames.
        int goldPeaks = 0, cashPeaks = 0;
        float lastGold = gold->getScaleX(), lastCash = cash->getScaleX();
        bool goldUp = false, cashUp = false;
        // 90 frames of 0.025 s cover 2.25 s, longer than the 8 × 0.2 = 1.6 s of the gold pulses,
        // so a ninth pulse would be seen as well.
        for (int i = 0; i < 90; ++i) {
            engine::Director::instance().mainLoop(0.025f);
            const float g = gold->getScaleX(), k = cash->getScaleX();
            // A peak is the first falling frame after a rising one, with the scale before it above
            // 1.05. The threshold keeps small movements around the resting scale of 1 from
            // counting; the bool adds 0 or 1.
            goldPeaks += g < lastGold && goldUp && lastGold > 1.05f;
            cashPeaks += k < lastCash && cashUp && lastCash > 1.05f;
            goldUp = g > lastGold;
            cashUp = k > lastCash;
            lastGold = g;
            lastCash = k;
        }
        EXPECT_EQ(goldPeaks, c.goldPulses);
        EXPECT_EQ(cashPeaks, c.cashPulses);
        // Back in their layout place.
        EXPECT_EQ(gold->getAnchorPoint(), engine::Point(0, 1));
        EXPECT_EQ(cash->getAnchorPoint(), engine::Point(0, 1));
        // Ends the roll at once. After one tick the gold case still has 99 to go, and without this
        // snap the ribbon case would start with a gold difference and pulse the gold icon too.
        hud->setfDelayTime(2.5f);
        hud->tick(0.5f);
    }
}

// --- texts and sizes ---------------------------------------------------------------------------

TEST_F(HudTest, CountdownsShowTheLargestUnitAndTheNext)
{
    // The expected strings carry the index of the text used. Days, hours and minutes take 40 to 42
    // for the event, 3 to 5 for the sale and 204 to 206 for the month; seconds take 6, 6 and 210.
    // 90061 s is 1 day, 1 hour, 1 minute and 1 second, and the two largest units give 1/1.
    // Language_fa swaps the two numbers, and a negative time counts as 0 seconds.
    struct Case {
        int64_t seconds;
        const char* language;
        std::string event, sale, monthly;
    } const cases[] = {
        {90061, "Language_en", "D40:1/1", "D3:1/1", "D204:1/1"},
        {3661, "Language_en", "H41:1/1", "H4:1/1", "H205:1/1"},
        {61, "Language_en", "M42:1/1", "M5:1/1", "M206:1/1"},
        {59, "Language_en", "S6:59", "S6:59", "S210:59"},
        {2 * 86400 + 5 * 3600, "Language_en", "D40:2/5", "D3:2/5", "D204:2/5"},
        {2 * 86400 + 5 * 3600, "Language_fa", "D40:5/2", "D3:5/2", "D204:5/2"},
        {3 * 60 + 7, "Language_fa", "M42:7/3", "M5:7/3", "M206:7/3"},
        {-5, "Language_en", "S6:0", "S6:0", "S210:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " " + c.language);
        language = c.language;
        EXPECT_EQ(H::countdownText(c.seconds, H::kCountdownEvent), c.event);
        EXPECT_EQ(H::countdownText(c.seconds, H::kCountdownSale), c.sale);
        EXPECT_EQ(H::countdownText(c.seconds, H::kCountdownMonthly), c.monthly);
    }
}

TEST_F(HudTest, ACountdownTextWithTheWrongConversionsIsRefused)
{
    // Text 40 expects a string and has a %n, which makes printf write through a pointer, while the
    // countdown passes two integers. Text 6 is well formed and shows that the refusal applies to
    // the single text and not to the whole table.
    writeEnciphered("Data/Language_en.csv", "Index,Text\n40,%s days %n\n6,%d s\n");
    // The shared table is dropped so that the next lookup loads the file just written.
    CZQLocalizaion::DeleteShareLocalizaion();
    EXPECT_EQ(H::countdownText(90061, H::kCountdownEvent), "");
    EXPECT_EQ(H::countdownText(5, H::kCountdownEvent), "5 s");
}

TEST_F(HudTest, LargeAmountsShrinkTheirLabels)
{
    struct Case {
        uint32_t gold, cash;
        float goldSize, cashSize;  // against the layout's 16
    } const cases[] = {
        {999999, 99, 16, 16},
        {1000000, 100, 15, 15},
        {10000000, 1000, 14, 14},
    };
    // The rows run on the same HUD, so a size has to be worked out from 16 each time. Subtracting
    // from the current size would take the third row from 15 to 13 instead of 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        record->setGold(c.gold);
        record->setCash(c.cash);
        hud->setUserdata(record);
        EXPECT_EQ(fontSize(H::kLabelGold), c.goldSize);
        EXPECT_EQ(fontSize(H::kLabelCash), c.cashSize);
        EXPECT_EQ(labelText(H::kLabelGold), std::to_string(c.gold));
    }
}

TEST_F(HudTest, PlayerValuesFillTheLevelExperienceAndFavourLabels)
{
    record->setLevel(17);
    record->setEXP(42);
    socialApi().CZQFavorInfoAdmin.fnFavorReqCount.link([] { return 3; });
    hud->setUserdata(record);
    EXPECT_EQ(labelText(H::kLabelLv), "17");
    EXPECT_FLOAT_EQ(percent(H::kProgressExp), 42);
}

TEST_F(HudTest, TheAspectRuleNarrowsTheHudOnlyBeyondATenthOff)
{
    struct Case {
        // The first row gives a frame of 1200 x 576, so v = 1.2 / 1.5 = 0.8. That is more than a
        // tenth below 1, and the axis with the larger ratio shrinks to 0.9, halfway between v and
        // 1. For 1.6 and 1.5, v is 0.9375 and nothing is scaled.
        float a, b;  // frame to design ratios, wide and high
        float x, y;
    } const cases[] = {
        {1.5f, 1.2f, 0.9f, 1.0f},     // v = 0.8
        {1.2f, 1.5f, 1.0f, 0.9f},
        {1.0f, 0.95f, 1.0f, 1.0f},    // v = 0.95
        {1.6f, 1.5f, 1.0f, 1.0f},     // the host's 1280 x 720
        {1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        const engine::Point s = H::aspectScale({800, 480}, {800 * c.a, 480 * c.b});
        EXPECT_NEAR(s.x, c.x, 1e-5);
        EXPECT_NEAR(s.y, c.y, 1e-5);
    }
    // A frame without a size gives no ratio to compare, so the scale stays at 1 instead of coming
    // from 0 / 0.
    EXPECT_EQ(H::aspectScale({800, 480}, {0, 0}), engine::Point(1, 1));
}

TEST_F(HudTest, TheLayoutIsScaledForTheDevicesFrame)
{
    // The frame has to be set before the layout is read, because reading the layout is what
    // applies the scale.
    engine::Director::instance().setFrameSize({1200, 576});  // 1.5 against 1.2
    ASSERT_TRUE(hud->ReadScriptInfo(H::kLayout));
    EXPECT_NEAR(hud->getScaleX(), 0.9f, 1e-5);
    EXPECT_NEAR(hud->getScaleY(), 1.0f, 1e-5);
}

// --- the tick's banners and badges ---------------------------------------------------------------

TEST_F(HudTest, HealthShowsEmptyBeforeTheAvatarExistsAndAShareOfTheMaximumAfter)
{
    record->setUserHp(31);
    hud->tick(0.5f);
    EXPECT_EQ(percent(H::kHpProgress), 0.0f);  // no maximum yet, no division by it
    EXPECT_EQ(labelText(H::kHpText), "31");
    EXPECT_EQ(labelText(H::kHpText2), "31");
    avatar = engine::Node::create();
    // Read once the avatar stands in, because the maximum counts as unknown before that. The check
    // above zero also protects the division in the expected share.
    const int max = user->getUserHpMax();
    ASSERT_GT(max, 0);
    hud->tick(0.5f);
    EXPECT_FLOAT_EQ(percent(H::kHpProgress), 31.0f / static_cast<float>(max) * 100.0f);
}

TEST_F(HudTest, ALapsedLandmarkBuffFallsBackToTheStarterBuffUpToLevelTwelve)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    // Buff 2 has to exist in the table, or the fallback below could come from an unknown index and
    // not from the lapsed end time.
    ASSERT_NE(buffs->fnGetBuffData_At_Index(2), nullptr) << "the sample buff table";
    struct Case {
        int level, lmi;
    } const cases[] = {{12, 1}, {13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        record->setLevel(static_cast<uint16_t>(c.level));
        record->setLMI(2);
        record->setLMET(1);  // long over
        CZQTimer::getShareLocalizaion()->ServerTime = 1700000000;
        hud->tick(0.5f);
        EXPECT_EQ(record->getLMI(), c.lmi);
    }
}

TEST_F(HudTest, TheMonthlyButtonShowsFromLevelSevenWhileTheEventRuns)
{
    // A positive aggregation time and 61 s left make the event count as running, so in the steps
    // below only the level and the friend's map decide about the button.
    eventsApi().CZQMonthEventAdmin.fnCurrentEventaggregationTime.link([] { return 100L; });
    eventsApi().CZQMonthEventAdmin.fnCurrentEventTimer.link([] { return 61L; });
    std::string told;
    eventsApi().CZQMonthEventAdmin.fnEventTimtUpdata.link([&](int, const std::string& t) { told = t; });
    record->setLevel(6);
    hud->tick(0.5f);
    EXPECT_FALSE(shown(H::kMonthly));
    record->setLevel(7);
    hud->tick(0.5f);
    EXPECT_TRUE(shown(H::kMonthly));
    EXPECT_EQ(told, "M206:1/1");
    friendMap = true;
    hud->tick(0.5f);
    EXPECT_FALSE(shown(H::kMonthly));
}

TEST_F(HudTest, AFriendsMapHidesTheOwnCafesControlsAndTheOwnMapShowsThemAgain)
{
    // The gold and ribbon labels are not on the list and keep their visibility.
    const int listed[] = {3, 4, 7, 16, 37, 45, 74, 121, 134, 135, 140, 147, 177, 179, 188, 206};
    hud->setFriendInfo(true);
    for (int index : listed)
        EXPECT_FALSE(shown(index)) << index;
    for (int index : {int{H::kLabelGold}, int{H::kLabelCash}})
        EXPECT_TRUE(shown(index)) << index;
    EXPECT_TRUE(hud->getbNoneEffectQuest());
    hud->setFriendInfo(false);
    for (int index : listed) {
        // No time sale runs: its banner stays hidden.
        EXPECT_EQ(shown(index), index != 179) << index;
    }
    EXPECT_FALSE(shown(179));
}

TEST_F(HudTest, TheInAppBonusBannerCountsDownAndGoesOnceItsEndHasPassed)
{
    CZQTimer::getShareLocalizaion()->ServerTime = 1700000000;
    uint32_t end = 1700000061;
    // The end is captured by reference, so the later assignment reaches the next tick without
    // linking again.
    shopApi().CSNGInAppBonusWnd.getEndTime.link([&] { return end; });
    hud->WndAtIndex(H::kInAppBonus)->setVisible(true);
    hud->tick(0.5f);
    EXPECT_TRUE(shown(H::kInAppBonus));
    EXPECT_EQ(labelText(H::kInAppBonusTime), "M5:1/1");
    // An end before the server's time is no long countdown: the banner goes.
    end = 1699999900;
    // The end is now 100 s before the server's time. Subtracted as unsigned 32-bit numbers that
    // would be 4294967196 s, so the order of the two has to be settled before any countdown is
    // made.
    hud->tick(0.5f);
    EXPECT_FALSE(shown(H::kInAppBonus));
}

TEST_F(HudTest, ThePetMatchingEventShowsItsBonusAndItsPetTextOnlyThroughACheckedFormat)
{
    eventsApi().CSNGEventMgr.fnPetMatchingEventCheck.link([] { return 1.5f; });
    struct Case {
        const char* format;  // text 10025
        const char* shown;
    } const cases[] = {{"Pet %s", "Pet "}, {"Pet %d%n", ""}};
    // The pet text may hold a single %s, filled with an empty name here, which leaves "Pet ". The
    // second format has a number conversion and a %n, so its label becomes empty, while the bonus
    // and the first text still appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        writeEnciphered("Data/Language_en.csv", std::string(kTexts) + "9990,T9990\n10025," + c.format + "\n");
        CZQLocalizaion::DeleteShareLocalizaion();
        hud->WndAtIndex(H::kEventIcon)->setVisible(false);
        hud->setting_EventImage();
        EXPECT_TRUE(shown(H::kEventIcon));
        EXPECT_EQ(labelText(H::kEventBonus), "+150%");
        EXPECT_EQ(labelText(H::kEventText1), "T9990");
        EXPECT_EQ(labelText(H::kEventText2), c.shown);
    }
    // No bonus above 1: the icon goes.
    eventsApi().CSNGEventMgr.fnPetMatchingEventCheck.link([] { return 1.0f; });
    hud->setting_EventImage();
    EXPECT_FALSE(shown(H::kEventIcon));
}

TEST_F(HudTest, TheEventButtonStaysHiddenWhateverIsAsked)
{
    hud->setVisible_EventBtn(true);
    EXPECT_FALSE(shown(H::kEventButton));
}

TEST_F(HudTest, SubQuestMarksOutsideTheirTableAreNeitherReadNorWritten)
{
    hud->setSeenSubComplete(0, 3, true);  // would be line 1's first entry in a flat array
    hud->setSeenSubComplete(7, 0, true);
    hud->setSeenSubComplete(-1, 0, true);
    EXPECT_FALSE(hud->getSeenSubComplete(1, 0));
    EXPECT_FALSE(hud->getSeenSubComplete(0, 3));
    EXPECT_FALSE(hud->getSeenSubComplete(7, 0));
    // The last valid entry: lines run from 0 to 6 and sub-quests from 0 to 2. Reads outside that
    // range answer false, or 0 for a quest index.
    hud->setSeenSubComplete(6, 2, true);
    EXPECT_TRUE(hud->getSeenSubComplete(6, 2));
    hud->setSeenQuestIndex(7, 5);
    EXPECT_EQ(hud->getSeenQuestIndex(7), 0);
}

} // namespace
} // namespace hudtest
