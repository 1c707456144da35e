// The review prompt as the game batch makes it and the controller opens it: the store-page face
// and the in-app face, the rate and close buttons, the checks that run when it closes, and the
// Java call that opens the store page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/CZQConfig.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "app/AppApi.h"
#include "events/EventsApi.h"
#include "player/PlayerApi.h"
#include "quests/QuestsApi.h"
#include "world/WorldApi.h"
#include "test_controller_fixture.h"
#include "ui/VAZReviewPopupWnd.h"

namespace {

using Review = VAZReviewPopupWnd;

// Button centres of "Data/UI/popup_review.UI" on the screen.
constexpr engine::Point kRateAt{330, 160};
constexpr engine::Point kCloseAt{470, 160};

// This is exactly midnight, so adding n * 86400 and a few seconds lands on day n + 1 of the month,
// which the once-a-day test relies on.
constexpr uint32_t kJanuaryFirst = 1767225600;  // 2026-01-01 00:00 UTC
constexpr const char* kStorePage = "market://details?id=petcafe";

// The game layer's player of the test.
struct GamePlayer {
    CSNGUser* user = nullptr;
};

class ReviewTest : public ctrltest::ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        CZQConfig& config = CZQConfig::instance();
        // The configuration is a singleton shared with other tests, so both values are kept here
        // and put back in TearDown.
        savedInApp = config.getIsShow_Android_Review();
        savedPage = config.getUseGamePage();
        config.setIsShow_Android_Review(false);
        config.setUseGamePage(kStorePage);
        CZQTimer::getShareLocalizaion()->ServerTime = kJanuaryFirst;

        player.user = CSNGUser::create();
        // The fixture holds its own reference for the length of the test, because the linked
        // getUser call hands out the bare pointer. TearDown releases it.
        player.user->retain();
        player.user->setUserData(UserData::create());
        record = player.user->getUserData();
        // The prompt reads and writes the record through the player's links.
        installPlayerApi();
        CSNGUser* user = player.user;
        appApi().CZQGameLayer.getUser.link([user] { return user; });

        // Each linked call adds a word to checks instead of doing its work, so a test can compare
        // which calls ran and in what order.
        eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent.link([this](bool, int) { checks.push_back("month"); });
        questsApi().CSNGNew_QuestMgr.updateQuest.link([this] { checks.push_back("quest"); });
        questsApi().CSNGStoryMgr.updateStory.link([this] { checks.push_back("story"); });
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem.link([this] { checks.push_back("extend"); });
        appApi().CZQGameLayer.SenReview.link([this] { checks.push_back("in-app review"); });
        appApi().CZQGameLayer.setSleepModeTimeCal.link([this](bool on) { checks.push_back(on ? "sleep on" : "sleep off"); });

        ASSERT_NE(makeController(), nullptr);
        m_ctrl->GameCreateWnd();
        // The controller builds its windows in steps, one per call, until the call returns false.
        // The prompt is fetched only after the last step.
        while (m_ctrl->SetLodingUiList()) {
        }
        review = m_ctrl->getReviePopupWnd();
        ASSERT_NE(review, nullptr);
        frames(1);
    }
    void TearDown() override
    {
        CZQConfig::instance().setIsShow_Android_Review(savedInApp);
        CZQConfig::instance().setUseGamePage(savedPage);
        CZQTimer::DeleteShareLocalizaion();
        player.user->release();
        ControllerTest::TearDown();
    }

    bool shown(int index) const
    {
        // A child keeps its own visible flag while its parent is hidden, so the prompt itself has
        // to be visible too.
        CZQBaseSpriteWnd* w = review->WndAtIndex(index);
        return w && w->isVisible() && review->isVisible();
    }
    int closeControl() const
    {
        // Gives the control that the top entry of the close stack names, or -100 when the stack is
        // empty or another window is on top. The value -100 cannot be mistaken for the close
        // button.
        const auto stack = m_ctrl->getCloseStack();
        return stack.empty() || stack.back().wnd != review ? -100 : stack.back().index;
    }
    std::vector<std::string> storeCalls() const
    {
        std::vector<std::string> urls;
        // A call with the wrong number of arguments is listed as "?", so it fails the comparison
        // instead of being dropped.
        for (const auto& call : m_java->callsTo(kEngineHelperClass, "goUrlPageReview"))
            urls.push_back(call.args.size() == 1 ? std::get<std::string>(call.args[0]) : "?");
        return urls;
    }
    // The order counts, since the tests compare whole vectors.
    const std::vector<std::string> kClosedChecks{"quest", "story", "extend"};

    Review* review = nullptr;
    UserData* record = nullptr;
    std::vector<std::string> checks;
    GamePlayer player;
    bool savedInApp = false;
    std::string savedPage;
};

TEST_F(ReviewTest, StoreFaceShowsUntilThePlayerWentToTheStore)
{
    EXPECT_FALSE(review->isVisible());
    EXPECT_FALSE(review->getPreLoad());  // read on first show
    m_ctrl->fnReviePopup(true);
    ASSERT_TRUE(review->isVisible());
    EXPECT_EQ(review->getType(), WND_TYPE_POPUP);
    EXPECT_TRUE(shown(Review::kStoreImage));
    EXPECT_FALSE(shown(Review::kInAppImage));
    EXPECT_FALSE(shown(Review::kInAppText));
    EXPECT_EQ(closeControl(), Review::kClose);
    // The count goes up with each request to open, whether or not the prompt then shows; the
    // second half of this test resets it to 0 and again expects 1.
    EXPECT_EQ(record->getReviewCount(), 1);
    EXPECT_TRUE(checks.empty());  // held back while the prompt shows

    review->setVisible(false);
    // With this mark set the store face has no more reason to show, and fnReviePopup(true) goes
    // straight on to the checks.
    writeSetting(settings_keys::kisReview, true);
    record->setReviewCount(0);
    m_ctrl->fnReviePopup(true);
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(record->getReviewCount(), 1);
    EXPECT_EQ(checks, kClosedChecks);  // not shown: the held checks run at once
}

TEST_F(ReviewTest, RateOpensTheStorePageOnceAndRemembersIt)
{
    m_ctrl->fnReviePopup(true);
    tap(kRateAt);
    EXPECT_FALSE(review->isVisible());
    EXPECT_TRUE(readSetting(settings_keys::kisReview));
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{kStorePage}));
    std::vector<std::string> expected = kClosedChecks;
    // The sleep call comes after the closing checks, so it is expected last.
    expected.push_back("sleep on");
    EXPECT_EQ(checks, expected);

    // The first tap left the mark set, so a second request neither shows the prompt nor adds a
    // store call.
    m_ctrl->fnReviePopup(true);
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(storeCalls().size(), 1u);
}

TEST_F(ReviewTest, RateWithoutAConfiguredStorePageCallsNothing)
{
    // An empty page address only suppresses the Java call; the tap still closes the prompt.
    CZQConfig::instance().setUseGamePage("");
    m_ctrl->fnReviePopup(true);
    tap(kRateAt);
    EXPECT_FALSE(review->isVisible());
    EXPECT_TRUE(storeCalls().empty());
}

TEST_F(ReviewTest, ClosingRunsTheHeldChecksAndTheMonthlyEventAtLevelSeven)
{
    // The monthly event belongs to level 7 alone, so the levels on both sides, 6 and 8, are tried
    // as well. Level 7 is closed once by the button and once by the back key, which must lead to
    // the same calls.
    struct Case {
        int level;
        bool backKey;
        bool monthly;
    } cases[] = {{7, false, true}, {7, true, true}, {8, false, false}, {6, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The mark is cleared for each case, as a set one would keep the prompt from opening.
        writeSetting(settings_keys::kisReview, false);
        record->setLevel(static_cast<uint16_t>(c.level));
        m_ctrl->fnReviePopup(true);
        ASSERT_TRUE(review->isVisible());
        // Cleared after opening, so that what is compared below comes from the closing alone.
        checks.clear();
        if (c.backKey)
            m_ctrl->fnDeleteCloseUIInfo_ForBackSpace();
        else
            tap(kCloseAt);
        EXPECT_FALSE(review->isVisible());
        std::vector<std::string> expected = kClosedChecks;
        // The monthly event is asked for before the three other checks.
        if (c.monthly)
            expected.insert(expected.begin(), "month");
        EXPECT_EQ(checks, expected);
        EXPECT_TRUE(storeCalls().empty());
        EXPECT_FALSE(readSetting(settings_keys::kisReview));
    }
}

TEST_F(ReviewTest, InAppFaceAsksAtMostOnceADayAndRatesInTheApp)
{
    CZQConfig::instance().setIsShow_Android_Review(true);
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    // The day of the last request decides. At 01:00 on day 1 the prompt shows and day 1 is stored,
    // so 02:00 is refused; one minute into day 2 the stored day differs and it shows again, and a
    // minute later it is refused.
    struct Step {
        const char* name;
        uint32_t time;
        bool shows;
    } steps[] = {
        {"never asked", kJanuaryFirst + 3600, true},
        {"later that day", kJanuaryFirst + 7200, false},
        {"next day", kJanuaryFirst + 86400 + 60, true},
        {"same day again", kJanuaryFirst + 86400 + 120, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        clock->ServerTime = s.time;
        checks.clear();
        m_ctrl->fnReviePopup(true);
        EXPECT_EQ(review->isVisible(), s.shows);
        // After a refused request the stored day still equals the current one.
        EXPECT_EQ(readSetting(settings_keys::kInt_ReviewDay), Review::dayOfMonth(s.time));
        if (s.shows) {
            EXPECT_TRUE(shown(Review::kInAppImage));
            EXPECT_TRUE(shown(Review::kInAppText));
            EXPECT_FALSE(shown(Review::kStoreImage));
            EXPECT_TRUE(checks.empty());
            // Closed again here, so that the next step's visibility comes from its own request.
            m_ctrl->fnReviePopup(false);
        } else {
            EXPECT_EQ(checks, kClosedChecks);
        }
    }
    EXPECT_EQ(Review::dayOfMonth(kJanuaryFirst + 86400 + 60), 2);

    // Rating in the app leaves the store page and the "went to the store" mark alone.
    clock->ServerTime = kJanuaryFirst + 2 * 86400;
    // The clock now stands at the start of day 3 while day 2 is stored, so the prompt may show
    // once more.
    m_ctrl->fnReviePopup(true);
    ASSERT_TRUE(review->isVisible());
    checks.clear();
    tap(kRateAt);
    EXPECT_FALSE(review->isVisible());
    // The in-app review is requested before the closing checks run, and unlike the store path no
    // sleep call follows.
    std::vector<std::string> expected{"in-app review"};
    expected.insert(expected.end(), kClosedChecks.begin(), kClosedChecks.end());
    EXPECT_EQ(checks, expected);
    EXPECT_TRUE(storeCalls().empty());
    EXPECT_FALSE(readSetting(settings_keys::kisReview));
}

} // namespace
