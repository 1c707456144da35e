// The level news page: the sample table's row of the player's level (the first of two rows of
// one level), its frame, pictures and texts, the close stack entry, and what closing runs by
// level: the pendant offer at 13 unless a pendant still runs, the review prompt at 7 and above 10
// while the player was never asked, the monthly event at 7 otherwise, then the quest and story
// checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppApi.h"
#include "events/EventsApi.h"
#include "guests/GuestWindowGround.h"
#include "net/CZQTimer.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "shop/ShopWindowRows.h"
#include "shop/VAZNewsWnd.h"
#include "ui/CZQWndTable.h"
#include "ui/VAZReviewPopupWnd.h"
#include "ui/../../tests/ui/test_popups_fixture.h"

namespace {

using N = VAZNewsWnd;

// SetUp puts this into the timer as server time and the pendant dates are counted back from it, so
// the results don't depend on the clock of the machine.
constexpr uint32_t kNow = 1767225600;  // 2026-01-01 00:00 UTC
constexpr uint32_t kDay = 86400;
// The sample pendant 1 runs seven days from its start.
constexpr int kWeekPendant = 1;

// Fixture with a real page and a real review window; the other follow-ups are linked to recorders
// that append to calls. A test compares the whole vector, so the order of the follow-ups counts as
// well as their presence.
class NewsPage : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        user = CSNGUser::create();
        // The reference from new is given up once the user has the record, so record is a plain
        // pointer that is valid only as long as user holds it.
        record = new UserData();
        user->setUserData(record);
        record->release();
        // Reads the member at the time of the call, so after TearDown has cleared user the link
        // answers null and not an old pointer.
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        questsApi().CSNGNew_QuestMgr.updateQuest.link([note] { note("quest"); });
        questsApi().CSNGStoryMgr.updateStory.link([note] { note("story"); });
        // Any other pair of flags is recorded with a question mark, so a call with wrong arguments
        // fails the comparison.
        shopApi().VAZPackagePandentBWnd.fnPackagePandentB_Show.link(
            [note](bool show, bool fromHud) { note(show && fromHud ? "pendant list" : "pendant list?"); });
        // The bool prints as 0 or 1: "monthly event 0 0" is a call with blocking false and tab 0.
        eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent.link(
            [note](bool blocking, int tab) { note("monthly event " + std::to_string(blocking) + " " + std::to_string(tab)); });

        installShopWindowRows();
        ctrl = controller();
        ASSERT_TRUE(windowground::installTableRow(ctrl, WndSlot::NewsWnd, "Data/UI/package_newlevel.UI", 270))
            << "no window table row for the news page";
        review = windowground::install(ctrl, new VAZReviewPopupWnd(), WndSlot::ReviePopupWnd,
                                       VAZReviewPopupWnd::kLayout, VAZReviewPopupWnd::kIndex, 8);
    }
    void TearDown() override
    {
        ZQBuffData::deleteShareGameBuffData();
        CZQTimer::DeleteShareLocalizaion();
        user = nullptr;
        PopupTest::TearDown();
    }

    N* page() const { return N::shared(); }
    // The level has to be in the record before the show, because the page picks its row by it at
    // that moment.
    void showAt(int level)
    {
        record->setLevel(level);
        page()->setNewsShow(true);
    }
    bool reviewShows() const { return review->isVisible(); }
    // Gives the control index of the top close stack entry, or -100 both for an empty stack and
    // for a top entry of another window.
    int closeControl() const
    {
        const auto stack = ctrl->getCloseStack();
        return stack.empty() || stack.back().wnd != page() ? -100 : stack.back().index;
    }
    std::string imageOf(int index) const
    {
        CZQBaseSpriteWnd* w = page()->WndAtIndex(index);
        return w ? w->getSprFileName() : "<none>";
    }

    engine::RefPtr<CSNGUser> user;
    UserData* record = nullptr;  // held by the user
    CZQWndControler* ctrl = nullptr;
    VAZReviewPopupWnd* review = nullptr;
    std::vector<std::string> calls;
};

TEST_F(NewsPage, TheLevelsRowFillsThePageAndALevelWithoutOneStaysHidden)
{
    struct Case {
        const char* what;
        int level;
        bool shows;
        bool frameA = false;  // UIType 0
        int title = 0;
        int text = 0;
        int sub2Text = 0;
        std::string image1 = {};
    } cases[] = {
        {.what = "level 7", .level = 7, .shows = true, .frameA = true, .title = 15601, .text = 15602,
         .sub2Text = 15606, .image1 = "news_img_lv7.spr"},
        {.what = "level 12 uses the second frame", .level = 12, .shows = true, .frameA = false, .title = 15611,
         .text = 15612, .sub2Text = 15616, .image1 = "news_img_lv12.spr"},
        {.what = "two rows of level 13: the first", .level = 13, .shows = true, .frameA = true, .title = 15621,
         .text = 15622, .sub2Text = 15626, .image1 = "news_img_lv13.spr"},
        {.what = "level 8 has no row", .level = 8, .shows = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showAt(c.level);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->isVisible(), c.shows);
        if (!c.shows)
            continue;
        EXPECT_EQ(page()->getType(), WND_TYPE_POPUP);
        EXPECT_EQ(windowground::shownIn(page(), N::kFrameA), c.frameA);
        EXPECT_EQ(windowground::shownIn(page(), N::kFrameB), !c.frameA);
        EXPECT_EQ(windowground::labelOf(page(), N::kMainTitle), text(c.title));
        EXPECT_EQ(windowground::labelOf(page(), N::kMainTitle2), text(c.title));
        EXPECT_EQ(windowground::labelOf(page(), N::kMainText), text(c.text));
        EXPECT_EQ(windowground::labelOf(page(), N::kSubText2), text(c.sub2Text));
        EXPECT_EQ(windowground::labelOf(page(), N::kSubText2b), text(c.sub2Text));
        EXPECT_EQ(imageOf(N::kImage1), c.image1);
        EXPECT_EQ(closeControl(), N::kCloseBack);
        // Hides the page without a close button, so no follow-up runs. Level 8 relies on this: it
        // must find the page hidden after level 13 to show that it stays so.
        page()->setVisible(false);
    }
    EXPECT_TRUE(calls.empty()) << "showing runs no follow-up";
}

TEST_F(NewsPage, AMissingTableLeavesThePageWithoutRows)
{
    // The first show proves that level 7 has a row, so the hidden page at the end is down to the
    // table read in between, which has a header line and no rows.
    showAt(7);
    ASSERT_TRUE(page()->isVisible());
    page()->fnReadData("UIType,Level,MainTitle\n");
    page()->setVisible(false);
    showAt(7);
    EXPECT_FALSE(page()->isVisible());
    EXPECT_TRUE(page()->rows().empty());
}

TEST_F(NewsPage, ClosingRunsTheLevelsFollowUpsThenTheQuestAndStoryChecks)
{
    enum Pendant { kNone, kRunning, kEnded };
    // The review prompt is checked apart from calls because it is a real window here and has no
    // recorder. Level 7 gets the monthly event only when the prompt doesn't open; level 12 asked
    // before gets neither.
    struct Case {
        const char* what;
        int level;
        int reviews;
        Pendant pendant;
        bool review;
        std::vector<std::string> calls;
    } cases[] = {
        {.what = "13 without a pendant", .level = 13, .reviews = 0, .pendant = kNone, .review = false,
         .calls = {"pendant list", "quest", "story"}},
        {.what = "13 with a running pendant", .level = 13, .reviews = 0, .pendant = kRunning, .review = false,
         .calls = {"quest", "story"}},
        {.what = "13 with an ended pendant", .level = 13, .reviews = 3, .pendant = kEnded, .review = false,
         .calls = {"pendant list", "quest", "story"}},
        {.what = "12 never asked", .level = 12, .reviews = 0, .pendant = kNone, .review = true,
         .calls = {"quest", "story"}},
        {.what = "12 asked before", .level = 12, .reviews = 3, .pendant = kNone, .review = false,
         .calls = {"quest", "story"}},
        {.what = "7 never asked", .level = 7, .reviews = 0, .pendant = kNone, .review = true,
         .calls = {"quest", "story"}},
        {.what = "7 asked before", .level = 7, .reviews = 1, .pendant = kNone, .review = false,
         .calls = {"monthly event 0 0", "quest", "story"}},
        {.what = "15 never asked", .level = 15, .reviews = 0, .pendant = kNone, .review = true,
         .calls = {"quest", "story"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->setReviewCount(c.reviews);
        record->setLMI(c.pendant == kNone ? 0 : kWeekPendant);
        // With a run of seven days, a start six days ago ends a day from now and a start eight
        // days ago ended yesterday. kNone also gets the old date, but its id is 0.
        record->setLMET(c.pendant == kRunning ? kNow - 6 * kDay : kNow - 8 * kDay);
        showAt(c.level);
        ASSERT_TRUE(page()->isVisible());
        calls.clear();
        page()->EventPro(windowground::ended(N::kCloseBack));
        EXPECT_FALSE(page()->isVisible());
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(reviewShows(), c.review);
        // The prompt stays open after a case that expects it; without this line "12 never asked"
        // would leave it visible for "12 asked before", which expects it hidden.
        review->setVisible(false);
    }
}

TEST_F(NewsPage, EachCloseRoadRunsTheFollowUpsOnce)
{
    record->setReviewCount(1);
    showAt(7);
    ASSERT_TRUE(page()->isVisible());
    calls.clear();
    page()->EventPro(windowground::ended(N::kClose));
    // The first press has already hidden the page, so this second one must add nothing to calls.
    page()->EventPro(windowground::ended(N::kCloseBack));
    EXPECT_EQ(calls, (std::vector<std::string>{"monthly event 0 0", "quest", "story"}));

    showAt(7);
    calls.clear();
    // Works through the close stack, where the page's entry names kCloseBack, and has to end in
    // the same follow-ups as the buttons.
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();  // the back key
    EXPECT_FALSE(page()->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"monthly event 0 0", "quest", "story"}));
}

} // namespace
