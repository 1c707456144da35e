// The ranking and mileage tabs of the type-1 window: the two ranking requests of the tab, the
// player's rank, medal and band, the rank reward rows' ranges, the category tabs and the question
// before a mileage purchase.
#include "MonthWindowFixture.h"

#include "events/MonthEventRows.h"
#include "player/UserData.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using namespace monthwnd;
using W = VAZMonthEventWnd;
using Reward = VAZMonthlyEventRankRewardScrollItem;

// A RANKS answer with my rank and score and the given entries (rank, cafe id).
std::string ranks(int myRank, int myScore, const std::vector<std::pair<int, int>>& entries)
{
    // CL, SC and NM are the same in each entry, so a test can tell entries apart by rank and cafe
    // id alone. With an empty list the answer still carries MR and MS.
    std::string body = "<RANKS MR=\"" + std::to_string(myRank) + "\" MS=\"" + std::to_string(myScore) + "\">";
    for (const auto& [rank, cafe] : entries)
        body += "<RANK NO=\"" + std::to_string(rank) + "\" ID=\"" + std::to_string(cafe) +
                "\" CL=\"12\" SC=\"500\" NM=\"QQ==\" />";
    return rslt(body + "</RANKS>");
}

// Puts three reward bands in place (1, 2 to 3, 4 to 10) and opens the window on the missions, so
// that in each test the press on a tab is what starts the tab's work.
class MonthRankingTab : public MonthWindowTest {
protected:
    void SetUp() override
    {
        MonthWindowTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the
        // lines below would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        // high_rank is the better end of a band and so the smaller number. The first field of the
        // reward text is the amount the row shows: 100 for the band 4 to 10.
        CsvReader bands;
        ASSERT_TRUE(bands.CSVRead("high_rank,low_rank,reward\n1,1,1#0#61#3#0\n2,3,300#4#0#0#0\n4,10,100#4#0#0#0\n"));
        admin->readRankTable(bands);
        load(mm(10, 2, "0", 10) + mp(1, 100), dEvent(1, 0, 0, "M0=\"10\""));
        wnd()->setShow_MonthlyEvent(true, kTapMissions);
    }
    // The reward row of a band; the last row (index 3) has no record.
    Reward* band(int index) { return rowFor<Reward>(wnd()->getRankRewardScroll(), index); }
};

TEST_F(MonthRankingTab, TheTabAsksForMyRankThenForTheListAroundIt)
{
    // One answer serves both requests. It must be set before the press, because the press sends
    // the first request.
    server.setAnswer("ranking/get_rank_for_monthly_event", ranks(7, 500, {{7, static_cast<int>(kCafe)}}));
    press(wnd(), W::kTabRanking);
    ASSERT_TRUE(answered("ranking/get_rank_for_monthly_event", 2));
    const auto asked = server.requestsFor("ranking/get_rank_for_monthly_event");
    // Both requests carry the same parameters when my rank is on the first page, so only their
    // number shows that the list was asked for after the rank.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].P, std::to_string(kCafe) + ",0,0,0");
    EXPECT_EQ(asked[1].P, std::to_string(kCafe) + ",0,0,0") << "rank 7 lies on the first page";
    EXPECT_EQ(wnd()->getMyRank(), 7);
    EXPECT_EQ(label(wnd(), W::kMyRank), "7");
    EXPECT_FALSE(shown(wnd(), W::kMyMedal));
    ASSERT_NE(band(2), nullptr);
    EXPECT_TRUE(shown(band(2), Reward::kHighlightA)) << "rank 7 lies in the band 4 to 10";
    EXPECT_FALSE(shown(band(1), Reward::kHighlightA));
}

TEST_F(MonthRankingTab, MyRankMedalAndBandFollowTheAnswer)
{
    // The medal's frame is the rank less one: rank 2 gives frame 1, and rank 4 has no medal. A
    // score of 0 overrides the rank in the answer, so rank 2 is shown as 0 and the last row lights
    // up. Rank 40 keeps its number but lies beyond 10, so it falls to the last row too.
    struct Case {
        const char* what;
        int myRank;
        int myScore;
        int shownRank;
        int medalFrame;  // -1: no medal
        int highlighted;
    } cases[] = {
        {.what = "no score: not ranked", .myRank = 2, .myScore = 0, .shownRank = 0, .medalFrame = -1, .highlighted = 3},
        {.what = "second", .myRank = 2, .myScore = 90, .shownRank = 2, .medalFrame = 1, .highlighted = 1},
        {.what = "fourth", .myRank = 4, .myScore = 80, .shownRank = 4, .medalFrame = -1, .highlighted = 2},
        {.what = "outside every band", .myRank = 40, .myScore = 5, .shownRank = 40, .medalFrame = -1, .highlighted = 3},
    };
    press(wnd(), W::kTabRanking);
    // The tab's own two requests first; later answers go straight to the display.
    ASSERT_TRUE(answered("ranking/get_rank_for_monthly_event", 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The only entry in the list has rank 1, which is none of the ranks expected here, so the
        // label must come from MR and MS.
        wnd()->fnGetMonthlyEventRank_XML(0, ranks(c.myRank, c.myScore, {{1, 99}}));
        EXPECT_EQ(label(wnd(), W::kMyRank), std::to_string(c.shownRank));
        EXPECT_EQ(shown(wnd(), W::kMyMedal), c.medalFrame >= 0);
        if (c.medalFrame >= 0) {
            ASSERT_NE(wnd()->WndAtIndex(W::kMyMedal)->getWndSprite(), nullptr);
            EXPECT_EQ(wnd()->WndAtIndex(W::kMyMedal)->getWndSprite()->getCurFrame(), c.medalFrame);
        }
        // Checks the rows that must stay dark as well. The window stays open between the cases, so
        // a highlight left over from the case before would fail here.
        for (int b = 0; b < 4; ++b) {
            ASSERT_NE(band(b), nullptr) << b;
            EXPECT_EQ(shown(band(b), Reward::kHighlightA), b == c.highlighted) << b;
        }
    }
}

TEST_F(MonthRankingTab, RewardRowsReadTheirRangeAndTheLastStandsForTheRest)
{
    press(wnd(), W::kTabRanking);
    frames(2);
    ASSERT_NE(band(0), nullptr);
    ASSERT_NE(band(2), nullptr);
    ASSERT_NE(band(3), nullptr);
    // A band whose two ends are equal reads as one number; otherwise both ends are written, with
    // two spaces on each side of the tilde.
    EXPECT_EQ(label(band(0), Reward::kRangeA), text(3325) + "\n1");
    EXPECT_EQ(label(band(2), Reward::kRangeA), text(3325) + "\n4  ~  10");
    EXPECT_EQ(label(band(2), Reward::kAmountA[0]), "x 100");
    // Only the row without a record shows the text for the others, and it has no reward icon,
    // since there is no reward to draw.
    EXPECT_FALSE(shown(band(2), Reward::kOthersA));
    EXPECT_TRUE(shown(band(3), Reward::kOthersA));
    EXPECT_FALSE(shown(band(3), Reward::kIcon[0]));
}

using MonthMileageTab = MonthRankingTab;

TEST_F(MonthMileageTab, CategoryTabsComeInRisingOrderAndThePriceAsksFirst)
{
    // The categories stand in the table as 3, 1, 7, so the expected 1, 3, 7 can't come from the
    // file's order. The table is read after the window opened but before the tab is pressed, which
    // fills the lists.
    CsvReader goods;
    ASSERT_TRUE(goods.CSVRead("Index,gType,Type,SubType,Frame,Count,Price,SortIndex,Sprite,Category,SizeFit\n"
                              "11,4,0,0,0,10,100,1,,3,0\n21,4,0,0,0,10,250,1,,1,0\n31,2,0,0,0,500,40,1,,7,0\n"));
    admin->readMileageTable(goods);
    press(wnd(), W::kTabMileage);
    frames(2);
    ASSERT_NE(wnd()->getMileageTabScroll(), nullptr);
    EXPECT_EQ(wnd()->getMileageTabScroll()->gettotalItemCount(), 3u);
    std::vector<int> categories;
    for (int i = 0; i < 3; ++i) {
        auto* tab = rowFor<VAZMonthEventMileageShopTap>(wnd()->getMileageTabScroll(), i);
        ASSERT_NE(tab, nullptr) << i;
        categories.push_back(tab->getCategory());
        // The separator stands before a tab, so the first one goes without.
        EXPECT_EQ(shown(tab, VAZMonthEventMileageShopTap::kSeparator), i != 0) << i;
    }
    EXPECT_EQ(categories, (std::vector<int>{1, 3, 7}));

    // Category 1 holds the goods of price 250.
    auto* row = rowFor<VAZMonthEventType2MileageShop>(wnd()->getMileageScroll(), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(label(row, VAZMonthEventType2MileageShop::kPrice), "250");
    // The price itself is enough: 249 against 250 gives a plain notice with OK, 250 gives the yes
    // or no question.
    struct Case {
        const char* what;
        int mileage;
        int makeType;
    } cases[] = {
        {.what = "one short", .mileage = 249, .makeType = MSGBOX_OK},
        {.what = "the price exactly", .mileage = 250, .makeType = MSGBOX_YESNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->getUserData()->setEventMileage(c.mileage);
        press(row, VAZMonthEventType2MileageShop::kName);
        ASSERT_TRUE(box()->isVisible());
        EXPECT_EQ(box()->getMakeType(), c.makeType);
        // Closes the box before the next case and, for the question, declines the purchase, which
        // the check after the loop relies on.
        answerBox(false);
    }
    EXPECT_TRUE(server.requestsFor("bill/buy_landmark_with_maileage").empty()) << "no was answered";
}

} // namespace
