// The landmark favour window over the outside ground with the sample bear landmark (74/6) on the
// first layer and a stand-in of the favour manager: two friends did a favour (Jun of cafe 1002,
// Hana of cafe 1003), the counters and the reset time are the test's. Texts of its own name each
// text id and its numbers: "D%d/%d" for 3, "H%d/%d" for 4, "M%d/%d" for 5, "S%d" for 6.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutsideGround.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "data/ObjData.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "guests/GuestWindowGround.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "outside/VAZLandMarkFavorWnd.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "server/LocalGameServer.h"
#include "social/SocialApi.h"

namespace {

using W = VAZLandMarkFavorWnd;
using Row = VAZLandMarkFavorItemWnd;

// The formats carry a letter for the unit, so a label such as H2/1 reveals both the text chosen
// and the order of its numbers. The other rows feed the captions and the landmark's name.
const std::string kTexts = "Index,Text\n"
                           "3,D%d/%d\n4,H%d/%d\n5,M%d/%d\n6,S%d\n"
                           "883,points %d\n884,friends\n885,reset %s\n886,helpers %d\n10642,buff\n"
                           "67406,Bear\n";

class LandmarkFavorWindowTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so the failure
        // has to be asked for here before building on a half-made fixture.
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/Language_en.csv", kTexts);
        // The shared texts are dropped after the file is written, so that the next use reads the
        // new rows.
        CZQLocalizaion::DeleteShareLocalizaion();
        // The object rows take their names from the texts as they load.
        rows.reset();
        // The old object rows are released first and new ones loaded from the same data, now with
        // the test's texts in place.
        rows = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(rows->Create("Data/ObjectData.csv"));
        showCafe();
        // The links read the fixture's fields when they are called, not when they are set up. A
        // test can change a counter or time later and the window sees it at its next request.
        auto& favours = socialApi().CZQFavorInfoAdmin;
        favours.getLandMarkFavorDoneList.link([this] { return done; });
        favours.fnGetDoneFaverCount.link([this] { return waiting; });
        favours.getLandMarkFavorHelpers.link([this] { return helpers; });
        favours.fnGetLandMarkInitTime.link([this] { return resetIn; });
        favours.fnDoneFavorLandmark.link([this] { ++collects; });
        socialApi().CZQFavorInfoAdmin.fnGetFavorLandMark.link([this](bool blocking, bool flag) {
            reloads.push_back({blocking, flag});
        });
        eventsApi().CZQMonthEventAdmin.fnLandBuffTimer.link([this] { return buffLeft; });
        // Just the quest kind is recorded; the remaining arguments do not matter to these tests.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { village.push_back(kind); });
        hudApi().CSNGRewardListWnd.setShow_Explanation_For_LandMarkFavor.link(
            [this](bool show) { explanations.push_back(show); });
        ASSERT_EQ(windowground::installRows(ctrl, {WndSlot::LandMarkFavor}, 30), 1);
    }
    void TearDown() override
    {
        // One test switches the stored language to Persian. Restoring it and dropping the texts
        // keeps that choice from reaching later tests.
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        CZQLocalizaion::DeleteShareLocalizaion();
        OutsideTest::TearDown();
    }

    static W* window() { return W::shared(); }
    // The sample bear landmark on its plot of the first layer.
    void placeLandmark()
    {
        auto* info = new CSNGObjectInfo();
        // The negative id wraps into the unsigned field: -1027 becomes 4294966269.
        info->setObjsId(static_cast<uint32_t>(-1027));
        info->setObjType(74);
        info->setObjSubType(6);
        info->setObjSpriteFrame(0);
        info->setMapPos({20, 20});
        // The result is kept so that the release below runs before the assertion, which would
        // otherwise return early on failure and leave this reference held.
        const bool made = cafe_layers::of(firstLayer(), true)->CreateObject(info);
        info->release();
        ASSERT_TRUE(made);
        CSNGCatInnerObj* landmark = cafe_layers::of(firstLayer(), true)->fnGetLandMarkPos();
        ASSERT_TRUE(landmark && landmark->getObjData());
        // The sample row gives no points: the favour's points of the test's own.
        landmark->getObjData()->setAmount4(12);
    }
    void setClock(int64_t second) { CZQTimer::getShareLocalizaion()->ServerTime = static_cast<unsigned>(second); }
    std::string reset() { return windowground::labelOf(window(), W::kResetTime); }
    // Rows are matched by their current index and must be visible, so a hidden row that still
    // carries an index does not count. Null means that no such row is shown.
    Row* rowOf(int index)
    {
        for (Row* r : window()->rows())
            if (r->getCurrentIndex() == index && r->isVisible())
                return r;
        return nullptr;
    }
    static void release(Row* r) { r->EventPro(windowground::ended(0)); }

    // Each entry gives the friend's cafe id, level and name; the id is what a visit must send to
    // the server.
    std::vector<LandMarkFavorEntry> done{{1002, 9, "Jun"}, {1003, 22, "Hana"}};
    int waiting = 2;
    int helpers = 2;
    // Seconds until the reset. Zero or less means that it has run out, which is why the type is
    // signed.
    std::optional<int64_t> resetIn = 3600;
    int64_t buffLeft = 0;
    int collects = 0;
    std::vector<std::pair<bool, bool>> reloads;
    std::vector<int> village;
    std::vector<bool> explanations;
};

TEST_F(LandmarkFavorWindowTest, OpeningListsTheFriendsTheWaitingFavoursAndTheLandmark)
{
    placeLandmark();
    // One waiting favour against two listed friends: the label can show 1 just by using the
    // counter, not the length of the list.
    waiting = 1;
    window()->fnSetShow(true);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(village, std::vector<int>{108});
    EXPECT_EQ(windowground::labelOf(window(), W::kWaiting), "1");
    Row* jun = rowOf(0);
    Row* hana = rowOf(1);
    ASSERT_TRUE(jun && hana);
    EXPECT_EQ(windowground::labelOf(jun, Row::kFriendName), "Jun");
    EXPECT_EQ(windowground::labelOf(jun, Row::kFriendLevel), "9");
    EXPECT_EQ(windowground::labelOf(hana, Row::kFriendName), "Hana");
    EXPECT_EQ(windowground::labelOf(hana, Row::kFriendLevel), "22");
    EXPECT_FALSE(windowground::shownIn(jun, Row::kMark));
    EXPECT_EQ(rowOf(2), nullptr) << "two friends, two rows";

    CZQBaseSpriteWnd* icon = window()->WndAtIndex(W::kIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getSprFileName(), "landmark_stage_icon.spr") << "the landmark_stage.spr of the bear theme";
    EXPECT_EQ(windowground::labelOf(window(), W::kName), "Bear") << "the row's name text 67406";
    EXPECT_EQ(windowground::labelOf(window(), W::kPoints), "points 12");
    EXPECT_EQ(windowground::labelOf(window(), W::kFriendsCaption), "friends");
    EXPECT_EQ(windowground::labelOf(window(), W::kHelpers), "helpers 2");
}

TEST_F(LandmarkFavorWindowTest, MoreCollectedThanDoneShowsNoneWaiting)
{
    waiting = -2;  // a manager that counted CR 3 against CS 1
    window()->fnSetShow(true);
    // A negative difference is shown as zero and not as -2.
    EXPECT_EQ(windowground::labelOf(window(), W::kWaiting), "0");
}

TEST_F(LandmarkFavorWindowTest, WithoutALandmarkOnlyTheListAndTheCountShow)
{
    window()->fnSetShow(true);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_TRUE(rowOf(0));
    EXPECT_EQ(windowground::labelOf(window(), W::kWaiting), "2");
    EXPECT_EQ(windowground::labelOf(window(), W::kHelpers), "");
    // Three one-second frames would be enough for a countdown to appear: the default 3600 seconds
    // would show as H1/0.
    for (int i = 0; i < 3; ++i)
        engine::Director::instance().mainLoop(1.0f);
    EXPECT_EQ(reset(), "") << "no countdown runs";
}

// Two units at most are shown and the rest is cut off. 90061 seconds are 86400 + 3600 + 60 + 1,
// one of each unit, yet the label stops at D1/1.
TEST_F(LandmarkFavorWindowTest, TheResetCountdownShowsTheLargestUnitAndTheNext)
{
    placeLandmark();
    struct Case {
        const char* what;
        int64_t seconds;
        const char* language;
        const char* shown;
    } const cases[] = {
        {.what = "a day, an hour, a minute and a second", .seconds = 90061, .language = "Language_en",
         .shown = "reset D1/1"},
        {.what = "exactly one hour", .seconds = 3600, .language = "Language_en", .shown = "reset H1/0"},
        {.what = "59 seconds", .seconds = 59, .language = "Language_en", .shown = "reset S59"},
        {.what = "two hours and a minute", .seconds = 7260, .language = "Language_en", .shown = "reset H2/1"},
        {.what = "Persian swaps the two numbers", .seconds = 7260, .language = "Language_fa", .shown = "reset H1/2"},
        {.what = "Persian leaves the seconds alone", .seconds = 59, .language = "Language_fa", .shown = "reset S59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SettingsStore::instance().setString("InGameLanguage", c.language);
        // The texts are dropped after the language changes, so the next label is made under the
        // new setting.
        CZQLocalizaion::DeleteShareLocalizaion();
        resetIn = c.seconds;
        window()->fnSetShow(true);
        // Showing the window does not fill the label by itself, so the tick is called directly.
        window()->fnTick(1.0f);
        EXPECT_EQ(reset(), c.shown);
        window()->fnSetShow(false);
    }
    // All the cases lie before the reset, so none of them may ask for a reload.
    EXPECT_TRUE(reloads.empty());
}

TEST_F(LandmarkFavorWindowTest, TheCountdownTicksEverySecondWhileShownAndStopsOnceHidden)
{
    placeLandmark();
    window()->fnSetShow(true);
    EXPECT_EQ(reset(), "") << "the first tick comes a second later";
    engine::Director::instance().mainLoop(1.0f);
    EXPECT_EQ(reset(), "reset H1/0");
    resetIn = 59;
    engine::Director::instance().mainLoop(1.0f);
    EXPECT_EQ(reset(), "reset S59");
    window()->fnSetShow(false);
    // The time changes after hiding. If a tick still ran, the label would turn to S30 and not keep
    // S59.
    resetIn = 30;
    engine::Director::instance().mainLoop(1.0f);
    engine::Director::instance().mainLoop(1.0f);
    EXPECT_EQ(reset(), "reset S59");
}

TEST_F(LandmarkFavorWindowTest, ARunOutResetAsksForOneReloadAtATime)
{
    placeLandmark();
    // The clock is fixed before the first tick, because the wait between reloads is measured in
    // server time and not in ticks.
    setClock(logintest::kNow);
    resetIn = -5;  // past the reset: a signed time, not a wrapped one
    window()->fnSetShow(true);
    for (int i = 0; i < 5; ++i)
        window()->fnTick(1.0f);
    ASSERT_EQ(reloads.size(), 1u) << "one reload, not one a second";
    EXPECT_EQ(reloads[0], std::make_pair(false, false));
    EXPECT_EQ(reset(), "") << "no countdown of a wrapped time";

    setClock(logintest::kNow + 9);
    window()->fnTick(1.0f);
    EXPECT_EQ(reloads.size(), 1u) << "its answer may still come";
    // Nine seconds after the first request nothing is sent; at ten the request is repeated.
    setClock(logintest::kNow + 10);
    window()->fnTick(1.0f);
    EXPECT_EQ(reloads.size(), 2u) << "no answer brought a new day: asked again";

    // A positive time ends the wait for an answer. 86390 seconds give 23 hours and 3590 left over,
    // which is 59 whole minutes.
    resetIn = 86390;
    window()->fnTick(1.0f);
    EXPECT_EQ(reset(), "reset H23/59");
    // Zero already counts as run out. The clock has not moved since the second request, so the
    // third shows that the ten-second wait was cleared by the new day.
    resetIn = 0;
    window()->fnTick(1.0f);
    EXPECT_EQ(reloads.size(), 3u) << "the next run-out asks at once";
}

TEST_F(LandmarkFavorWindowTest, TheBuffLinesShowOnlyWhileTheBuffRuns)
{
    placeLandmark();
    const int captionsAndTimes[] = {W::kBuffCaptionA, W::kBuffCaptionB, W::kBuffTimeA, W::kBuffTimeB};
    struct Case {
        int64_t left;
        bool shown;
        const char* time;
    } const cases[] = {{3661, true, "H1/1"}, {1, true, "S1"}, {0, false, nullptr}, {-30, false, nullptr}};
    // The window stays open through all cases, so the lines have to disappear again after being
    // shown, not merely start hidden.
    window()->fnSetShow(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        buffLeft = c.left;
        window()->fnTick(1.0f);
        for (int index : captionsAndTimes)
            EXPECT_EQ(windowground::shownIn(window(), index), c.shown) << index;
        // The hidden cases carry a null time, so the labels are compared just where the lines are
        // shown. 3661 seconds read H1/1, with the last second dropped.
        if (c.shown) {
            EXPECT_EQ(windowground::labelOf(window(), W::kBuffCaptionA), "buff");
            EXPECT_EQ(windowground::labelOf(window(), W::kBuffCaptionB), "buff");
            EXPECT_EQ(windowground::labelOf(window(), W::kBuffTimeA), c.time);
            EXPECT_EQ(windowground::labelOf(window(), W::kBuffTimeB), c.time);
        }
    }
}

TEST_F(LandmarkFavorWindowTest, ASecondTouchOnARowVisitsItsFriend)
{
    window()->fnSetShow(true);
    Row* jun = rowOf(0);
    Row* hana = rowOf(1);
    ASSERT_TRUE(jun && hana);
    // The first touch on a row selects it; neither a visit nor a closing follows from it.
    release(jun);
    EXPECT_TRUE(windowground::shownIn(jun, Row::kMark));
    release(hana);
    EXPECT_FALSE(windowground::shownIn(jun, Row::kMark)) << "the selection moves";
    EXPECT_TRUE(windowground::shownIn(hana, Row::kMark));
    EXPECT_TRUE(window()->isVisible());
    // Two touches have been made by now, but on different rows, so no visit may have been
    // requested.
    EXPECT_TRUE(server.requestsFor("friend/get_friend_info").empty());

    release(hana);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(windowground::shownIn(hana, Row::kMark));
    const auto asked = server.requestsFor("friend/get_friend_info");
    ASSERT_EQ(asked.size(), 1u);
    // The request carries Hana's cafe id, which ties the touched row to its own entry and not to
    // the first one in the list.
    EXPECT_EQ(asked[0].P, "1003");
}

TEST_F(LandmarkFavorWindowTest, TheButtonsCollectExplainAndClose)
{
    window()->fnSetShow(true);
    window()->EventPro(windowground::ended(W::kCollect));
    EXPECT_EQ(collects, 1);
    window()->EventPro(windowground::ended(W::kExplain));
    EXPECT_EQ(explanations, std::vector<bool>{true});
    // Collecting and explaining leave the window open; the close button is the one of the three
    // that hides it.
    EXPECT_TRUE(window()->isVisible());
    window()->EventPro(windowground::ended(W::kClose));
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(LandmarkFavorWindowTest, TheFavourManagerOpensItThroughTheOutsideLinks)
{
    // The call goes through the link table that other parts use, so it checks that the link is
    // connected to this same window for both showing and hiding.
    outsideApi().VAZLandMarkFavorWnd.fnSetShow(true);
    EXPECT_TRUE(window()->isVisible());
    outsideApi().VAZLandMarkFavorWnd.fnSetShow(false);
    EXPECT_FALSE(window()->isVisible());
}

} // namespace
