// The rankings window against the local game server: the weekly cafe ranking of the opening with
// the own row, the period without a request, the by-country names, the own row from MR and MS,
// and the second tap on a row that visits the cafe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LoginFixture.h"

#include "data/CZQBaseSprite.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "social/CSNGRankingWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// Opens the rankings window against the local server and checks the requests it sends and the rows
// it fills. The fixture logs in cafe 1001 as "Mina" and makes the game windows; open then shows
// the window and waits for the weekly answer. From there the tests tap periods, scopes and rows,
// and read labels, medals and flags back by control index. A test that needs another answer must
// set it before open.
constexpr long kCafe = 1001;
using R = CSNGRankingWnd;
constexpr const char* kWeekly = "ranking/get_weekly_rank_cafe_exp";

// Holds the player and small readers for the window's controls. The readers return a stand-out
// value for a missing control, so a test fails on the comparison and not on a null pointer.
class RankingWindowTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        user = playAs({.cafe = kCafe, .account = 5001, .level = 14});
        user->getUserData()->setName("Mina");
        makeGameWindows();
        ASSERT_NE(wnd(), nullptr);
    }
    void TearDown() override
    {
        user = engine::RefPtr<CSNGUser>();
        LoginTest::TearDown();
    }
    static R* wnd() { return R::shared(); }
    void open()
    {
        // Counts the requests already made, so that a repeated opening waits for its own answer
        // and is not satisfied by an earlier one.
        const std::size_t before = server.requestsFor(kWeekly).size();
        wnd()->setVisible_Ranking(true);
        ASSERT_TRUE(answered(kWeekly, before + 1));
    }
    std::string labelText(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(wnd()->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    // A missing control reads as hidden, so an expectation of false does not prove that the
    // control exists.
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = wnd()->WndAtIndex(index);
        return w && w->isVisible();
    }
    int frameOf(int index) const
    {
        CZQBaseSpriteWnd* w = wnd()->WndAtIndex(index);
        return w && w->getWndSprite() ? w->getWndSprite()->getCurFrame() : -1;
    }
    engine::RefPtr<CSNGUser> user;
};

TEST_F(RankingWindowTest, OpeningAsksTheWeeklyCafeRankingAndFillsTheOwnRowFromItsEntry)
{
    open();
    // The first field is the player's cafe. The last one is the scope: it is 0 here and becomes 2
    // once the by-country button is tapped.
    EXPECT_EQ(fields(kWeekly), (std::vector<std::string>{"1001", "0", "0", "0"}));
    EXPECT_TRUE(wnd()->isVisible());
    const std::vector<Rank_Info> rows = wnd()->getvector_Rank();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Hana");
    EXPECT_EQ(wnd()->list()->gettotalItemCount(), 3u);
    EXPECT_TRUE(wnd()->list()->isVisible());
    // The device cafe is third in the sample.
    EXPECT_EQ(labelText(R::kRank), "3");
    EXPECT_EQ(labelText(R::kName), "Mina");
    EXPECT_EQ(labelText(R::kScore), "20118");
    EXPECT_TRUE(shown(R::kMedal));
    // Third place takes frame 2, as the medal frames start at 0 for the first rank.
    EXPECT_EQ(frameOf(R::kMedal), 2);
    EXPECT_EQ(frameOf(R::kOwnFlag), 29) << "an empty LC is South Korea";
}

TEST_F(RankingWindowTest, PeriodOneChangesTheLabelAndAsksNothing)
{
    open();
    tapControl(wnd(), R::kPeriodBtn);
    ASSERT_TRUE(shown(R::kPeriodMenu));
    tapControl(wnd(), R::kPeriod1);
    // Leaves time for a request that should not be sent; the counts below would otherwise prove
    // little.
    frames(20);
    EXPECT_EQ(wnd()->getMenu(), 1);
    EXPECT_EQ(labelText(R::kPeriodLabel), text(13312));
    EXPECT_FALSE(shown(R::kPeriodMenu));
    EXPECT_EQ(server.requestsFor(kWeekly).size(), 1u);
    EXPECT_TRUE(server.requestsFor("ranking/get_rank_cafe_level").empty());
    // Goes on to period 2 to show that the menu still opens and that a period with a command does
    // ask the server.
    tapControl(wnd(), R::kPeriodBtn);
    tapControl(wnd(), R::kPeriod2);
    ASSERT_TRUE(answered("ranking/get_rank_cafe_level"));
}

TEST_F(RankingWindowTest, ByCountryNamesEntriesByTheirCountry)
{
    open();
    tapControl(wnd(), R::kScope2);
    ASSERT_TRUE(answered(kWeekly, 2));
    // Index 1 picks the second weekly request; the first one belongs to the opening.
    EXPECT_EQ(fields(kWeekly, 1), (std::vector<std::string>{"1001", "0", "0", "2"}));
    const std::vector<Rank_Info> rows = wnd()->getvector_Rank();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "USA");
    EXPECT_EQ(rows[1].name, "South Korea");
    EXPECT_FALSE(shown(R::kScopeShown));
}

TEST_F(RankingWindowTest, OutsideTheListTheOwnRowComesFromMrAndMs)
{
    struct Case {
        const char* what;
        const char* ranks;
        const char* rank;
        const char* score;
        int medal;  // -1: hidden
    };
    // Neither list holds cafe 1001, so the own row depends on MR and MS alone. A score of 0 leaves
    // rank and score blank and hides the medal, while MR 2 gives medal frame 1.
    const Case cases[] = {
        {.what = "MS 0", .ranks = "<RANKS MR=\"0\" MS=\"0\"><RANK NO=\"1\" ID=\"1003\" SC=\"9\"/></RANKS>", .rank = "",
         .score = "", .medal = -1},
        {.what = "MS 150, MR 2", .ranks = "<RANKS MR=\"2\" MS=\"150\"><RANK NO=\"1\" ID=\"1003\" SC=\"900\"/></RANKS>",
         .rank = "2", .score = "150", .medal = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setAnswer(kWeekly, std::string("<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">") + c.ranks + "</RSLT>");
        // The window is hidden first so that open is a real opening and asks the server again,
        // this time for the case's answer.
        wnd()->setVisible_Ranking(false);
        open();
        EXPECT_EQ(labelText(R::kRank), c.rank);
        EXPECT_EQ(labelText(R::kScore), c.score);
        EXPECT_EQ(shown(R::kMedal), c.medal >= 0);
        if (c.medal >= 0) {
            EXPECT_EQ(frameOf(R::kMedal), c.medal);
        }
    }
}

TEST_F(RankingWindowTest, TheSecondTapOnARowVisitsItsCafe)
{
    open();
    ASSERT_FALSE(wnd()->list()->getSlots().empty());
    CZQBaseSpriteWnd* first = nullptr;
    // Slots are matched by the row they currently show, not by their place in the list, so the
    // test does not rely on the order in which the list keeps them.
    for (CZQBaseSpriteWnd* slot : wnd()->list()->getSlots())
        if (auto* row = dynamic_cast<CSNGRankingScrollItemWnd*>(slot); row && row->getCurrentIndex() == 0)
            first = row;
    ASSERT_NE(first, nullptr);
    tap(first);
    EXPECT_TRUE(first->WndAtIndex(CSNGRankingScrollItemWnd::kVisit)->isVisible());
    EXPECT_TRUE(server.requestsFor("friend/get_friend_info").empty()) << "the first tap only shows the button";
    // The same row must be tapped twice: the first tap only brought up its visit button. The
    // request then carries 1003, the cafe of the first entry.
    tap(first);
    frames(5);
    EXPECT_FALSE(wnd()->isVisible());
    ASSERT_FALSE(server.requestsFor("friend/get_friend_info").empty());
    EXPECT_EQ(fields("friend/get_friend_info"), std::vector<std::string>{"1003"});
}

} // namespace
