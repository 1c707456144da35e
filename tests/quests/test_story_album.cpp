// The story album: tabs by story type, spreads of four with their page buttons and numbers, the
// swipe, the story to open, the condition panel's texts, zoom and replay (the intro from tab 1,
// kind 69 from tab 2).
#include "StoryFixture.h"

#include "data/CZQLocalizaion.h"
#include "quests/CSNGAlbum.h"
#include "quests/CSNGIntroWnd.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace storytest {
namespace {

using A = CSNGAlbum;

// Five cafe stories (types 0 and 2), two pet entries (a pet story and the intro's type 7), one
// guest story and one of type 5, which no tab lists.
std::vector<Story> albumTable()
{
    // The mix is chosen for the counts: tab 0 gets five entries, one more than a spread holds, tab
    // 1 gets two and tab 2 one. Story 9 is there to be left out.
    return {{.SI = 1, .STI = 3801, .ST = 0, .STN = "one", .ILT = 3821},
            {.SI = 2, .STI = 3802, .ST = 2, .CI = 1, .STN = "one", .ILT = 3822},
            {.SI = 3, .STI = 3803, .ST = 1, .REQLV = 8, .CD1 = 8, .CD3 = 3831, .STN = "one", .ILT = 3823},
            {.SI = 4, .STI = 3804, .ST = 0, .REQLV = 30, .STN = "one", .ILT = 3824},
            {.SI = 5, .STI = 3805, .ST = 3, .DMT = 3, .STN = "one", .ILT = 3825},
            {.SI = 6, .STI = 3806, .ST = 7, .ILIMG = "album_intro", .ILT = 3826},
            {.SI = 7, .STI = 3807, .ST = 0, .STN = "one", .ILT = 3827},
            {.SI = 8, .STI = 3808, .ST = 0, .STN = "one", .ILT = 3827},
            {.SI = 9, .STI = 3809, .ST = 5, .STN = "one", .ILT = 3827}};
}

class StoryAlbumTest : public StoryTest {
protected:
    // Stories 1, 3 (delivered) and 5 seen; the album filled and opened.
    void openAlbum(std::vector<std::pair<std::string, unsigned long long>> states = {{"C1", 0b10001}, {"R1", 0b100}})
    {
        // The stories and their states are in place before the album is shown, so that its tabs
        // and marks reflect them.
        useStories(albumTable(), {{"one", plainPages(1)}});
        readStates(states);
        ASSERT_NE(album(), nullptr);
        album()->fnAlbumShow(true);
        ASSERT_TRUE(album()->isVisible());
    }
    CSNGAlbum* album() const { return CSNGAlbum::shared(); }
    bool shows(int index) const
    {
        CZQBaseSpriteWnd* w = album()->WndAtIndex(index);
        return w && w->isVisible();
    }
    std::string label(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(album()->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    // Goes straight to the album's event handler, which gives the swipe tests exact x positions.
    // The height stays the same, so the movement is purely sideways.
    void send(WND_MSG_TYPE message, float x)
    {
        stWndEventPrc e;
        e.message = message;
        e.index = 0;
        e.point = {x, 240};
        album()->EventPro(e);
    }
};

TEST_F(StoryAlbumTest, TabsListTheStoriesByTypeAndTheFirstOpeningShowsTab1)
{
    openAlbum();
    EXPECT_EQ(album()->getTab(), 1);
    std::vector<int> tab0;
    for (const auto& e : album()->entries(0))
        tab0.push_back(e.story.SI);
    // Types 0 and 2 share the tab and keep the order of the table; story 9 is missing from it.
    EXPECT_EQ(tab0, (std::vector<int>{1, 2, 4, 7, 8}));
    ASSERT_EQ(album()->entries(1).size(), 2u);
    EXPECT_EQ(album()->entries(1)[1].story.SI, 6);
    ASSERT_EQ(album()->entries(2).size(), 1u);
    EXPECT_EQ(album()->entries(2)[0].story.SI, 5);
    // Tab 1's two entries: no page buttons; a delivered pet story can be replayed.
    EXPECT_TRUE(shows(A::kFrame) && shows(A::kFrame + 5));
    // The controls of a slot lie five apart: + 0 is the first entry, + 5 the second, and + 10 the
    // third, which this tab does not have.
    EXPECT_FALSE(shows(A::kFrame + 10));
    EXPECT_FALSE(shows(A::kNextSpread));
    EXPECT_FALSE(shows(A::kPrevSpread));
    EXPECT_TRUE(shows(A::kReplay));
}

TEST_F(StoryAlbumTest, FiveEntriesMakeTwoSpreadsWithTheirButtons)
{
    openAlbum();
    tapControl(album(), A::kTab0);
    ASSERT_EQ(album()->getTab(), 0);
    // Five entries at four a spread round up to two spreads.
    EXPECT_EQ(album()->spreadCount(), 2);
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(shows(A::kFrame + 5 * s)) << s;
    EXPECT_TRUE(shows(A::kNextSpread));
    EXPECT_FALSE(shows(A::kPrevSpread));
    // Spread s carries pages 2s + 1 and 2s + 2: 1 and 2 on the first, 3 and 4 on the second.
    EXPECT_EQ(label(A::kPageLeft), "- 1 -");
    EXPECT_EQ(label(A::kPageRight), "- 2 -");
    // Seen story 1 replays; unseen 2 does not, and its panel says what it waits for.
    EXPECT_TRUE(shows(A::kReplay));
    EXPECT_FALSE(shows(A::kReplay + 5));
    // The condition panel has a stride of its own: its controls lie 14 apart per slot, not 5, so +
    // 14 is again the second entry.
    EXPECT_EQ(label(A::kCondTitle + 14), text(3822));
    EXPECT_EQ(label(A::kCondBefore + 14), text(3801)) << "its prerequisite, seen";

    tapControl(album(), A::kNextSpread);
    EXPECT_EQ(album()->getSpread(), 1);
    // The second spread reuses the controls of the first. Story 8 now fills slot 0, and the other
    // slots have to be hidden.
    EXPECT_TRUE(shows(A::kFrame));
    EXPECT_FALSE(shows(A::kFrame + 5));
    EXPECT_FALSE(shows(A::kNextSpread));
    EXPECT_TRUE(shows(A::kPrevSpread));
    EXPECT_EQ(label(A::kPageLeft), "- 3 -");
    EXPECT_EQ(label(A::kPageRight), "- 4 -");
    // The button is hidden here, so the move is called directly to check that the album itself
    // stops at the last spread.
    album()->fnPageMove(1, false);
    EXPECT_EQ(album()->getSpread(), 1) << "no spread past the last";
    tapControl(album(), A::kPrevSpread);
    EXPECT_EQ(album()->getSpread(), 0);
}

TEST_F(StoryAlbumTest, ASwipeOf51PointsTurnsTheSpreadAnd50DoesNot)
{
    openAlbum();
    tapControl(album(), A::kTab0);
    send(WND_MSG_BEGAN, 400);
    // The distance counts from where the touch began: 400 - 350 = 50 is not enough, while 400 -
    // 349 = 51 turns the spread.
    send(WND_MSG_MOVED, 350);
    EXPECT_EQ(album()->getSpread(), 0);
    send(WND_MSG_MOVED, 349);
    EXPECT_EQ(album()->getSpread(), 1) << "leftwards is the next spread";
    // Another 149 points in the same touch. Without the limit of one turn a long swipe would run
    // through several spreads.
    send(WND_MSG_MOVED, 200);
    EXPECT_EQ(album()->getSpread(), 1) << "one turn a swipe";
    send(WND_MSG_ENDED, 200);
    send(WND_MSG_BEGAN, 300);
    // A new touch, 51 points to the right: 351 - 300. It turns back to the first spread.
    send(WND_MSG_MOVED, 351);
    EXPECT_EQ(album()->getSpread(), 0);
}

TEST_F(StoryAlbumTest, TheStoryToOpenPicksItsTabAndSpread)
{
    useStories(albumTable(), {{"one", plainPages(1)}});
    readStates({});
    // Story 8 is the fifth entry of tab 0, at position 4, and 4 / 4 puts it on spread 1. The
    // request overrides the tab 1 of a first opening.
    album()->setOpenStoryData(8);
    album()->fnAlbumShow(true);
    EXPECT_EQ(album()->getTab(), 0);
    EXPECT_EQ(album()->getSpread(), 1);
    // The request is used up by the opening; if it stayed, later openings would jump to the same
    // story again.
    EXPECT_FALSE(album()->getOpenStoryData().has_value());
    album()->fnAlbumShow(false);
    album()->setOpenStoryData(9);
    tapControl(album(), A::kTab1);
    album()->fnAlbumShow(true);
    EXPECT_EQ(album()->getTab(), 0) << "a story in no list is forgotten, the tab stays";
    EXPECT_FALSE(album()->getOpenStoryData().has_value());
}

TEST_F(StoryAlbumTest, APetStoryPanelFormatsThePetsName)
{
    // An empty list replaces the default states, so no story is seen or delivered and the panel
    // shows its condition.
    openAlbum({});
    // Tab 1, slot 0: the pet story, unseen.
    EXPECT_EQ(label(A::kCondDemand), "Meet " + text(3831));
    EXPECT_EQ(label(A::kCondHow), text(3894));
    EXPECT_FALSE(shows(A::kReplay));
}

TEST_F(StoryAlbumTest, AConditionTextWhoseFormatDoesNotFitItsNameIsNotPrinted)
{
    // Text 3896 asks for a number where the pet's name goes; 3895 for two names.
    writeEnciphered("Data/Language_en.csv", "\xEF\xBB\xBFIndex,Text\r\n3831,a rabbit\r\n3894,By the mailbox\r\n"
                                            "3895,%s and %s\r\n3896,Meet %d\r\n");
    // The texts already loaded are dropped so that the next lookup reads the file just written.
    // The assertion below makes sure it did before the album is tested.
    CZQLocalizaion::DeleteShareLocalizaion();
    ASSERT_EQ(text(3896), "Meet %d");
    openAlbum({});
    // A %d given a name, or a second %s with no name to fill it, would make a printf-style call
    // read a wrong or absent argument. The label therefore stays empty.
    EXPECT_EQ(label(A::kCondDemand), "") << "refused, not printed with a text for a number";
    EXPECT_EQ(label(A::kCondHow), "By the mailbox");
    tapControl(album(), A::kTab2);
    EXPECT_EQ(label(A::kCondDemand), "");
}

TEST_F(StoryAlbumTest, ASeenPhotoZoomsAndATouchElsewhereUndoesIt)
{
    openAlbum();
    tapControl(album(), A::kTab0);
    // Slot 1 is story 2. A touch on the photo of an unseen story must not zoom it.
    tapControl(album(), A::kFrame + 5);
    EXPECT_FALSE(album()->isZoomed()) << "story 2 is not seen";
    tapControl(album(), A::kFrame);
    EXPECT_TRUE(album()->isZoomed());
    CZQBaseSpriteWnd* photo = album()->WndAtIndex(A::kPicture);
    ASSERT_NE(photo, nullptr);
    // The zoom grows over several frames, so its final scale is read after it has had time to
    // finish.
    frames(20);
    EXPECT_FLOAT_EQ(photo->getScale(), 2.5f);
    // One touch does two things: it takes the zoom back and still reaches the tab under it.
    tapControl(album(), A::kTab2);
    EXPECT_FALSE(album()->isZoomed());
    EXPECT_FLOAT_EQ(photo->getScale(), 1.0f);
    EXPECT_EQ(album()->getTab(), 2) << "a tab touched while zoomed also switches";
}

TEST_F(StoryAlbumTest, ReplayingTheIntroOpensItAndItsCloseAtLevel3StartsNothing)
{
    std::vector<std::string> started;
    // Recorders are linked in place of the quest and story updates. They share one list, so the
    // order of the calls is checked too.
    questsApi().CSNGNew_QuestMgr.updateQuest.link([&] { started.push_back("quest"); });
    questsApi().CSNGStoryMgr.updateStory.link([&] { started.push_back("story"); });
    struct Case {
        int level;
        std::vector<std::string> started;
    };
    // The level decides what closing the intro does: at 3 nothing starts, at 2 the quest update
    // comes first and the story update second.
    const Case cases[] = {{3, {}}, {2, {"quest", "story"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        started.clear();
        user->getUserData()->setLevel(c.level);
        openAlbum();
        ASSERT_EQ(album()->getTab(), 1);
        // The intro is the second entry of tab 1, hence the replay button of slot 1.
        tapControl(album(), A::kReplay + 5);
        CSNGIntroWnd* intro = CSNGIntroWnd::shared();
        ASSERT_NE(intro, nullptr);
        ASSERT_TRUE(intro->isVisible());
        // The number of taps is bounded, so an intro that does not close fails the check below and
        // does not hang the test.
        for (int i = 0; i < 5 && intro->isVisible(); ++i)
            tap(intro);
        EXPECT_FALSE(intro->isVisible());
        // Gives updates that come after the close time to arrive; without it the empty list at
        // level 3 would prove little.
        frames(20);
        EXPECT_EQ(started, c.started);
        album()->fnAlbumShow(false);
    }
}

TEST_F(StoryAlbumTest, ReplayingAGuestStoryRaisesKind69AndPlaysIt)
{
    std::vector<std::vector<int>> reported;
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
        [&](int kind, int a, int b, int c, int d, int e, int f, int g) { reported.push_back({kind, a, b, c, d, e, f, g}); });
    // Bit 4 of R1 is story 5, the guest story: delivered, but not yet marked seen in C1.
    openAlbum({{"R1", 0b10000}});
    tapControl(album(), A::kTab2);
    ASSERT_TRUE(shows(A::kReplay)) << "delivered counts as seen";
    tapControl(album(), A::kReplay);
    // One report is expected: kind 69, the story's number 5, and zeros for the remaining six
    // values.
    EXPECT_EQ(reported, (std::vector<std::vector<int>>{{69, 5, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(shown(), 5);
    // The entry is read from the album again, since playing the story changes its state, and tab 2
    // must then carry no new mark.
    EXPECT_EQ(album()->entries(2)[0].state, 2);
    EXPECT_FALSE(shows(A::kNewTab2));
}

TEST_F(StoryAlbumTest, ReplayingASeenStoryPlaysItAgainWithoutClearingIt)
{
    openAlbum();
    tapControl(album(), A::kTab0);
    // Cleared after the opening, so that requests made on the way here are not counted against the
    // replay.
    server.clearRequests();
    tapControl(album(), A::kReplay);
    EXPECT_EQ(shown(), 1);
    // A request may go out a few frames later, so some are run before its absence is checked.
    frames(5);
    EXPECT_TRUE(server.requestsFor(kSetStory).empty()) << "a seen story is not cleared again";
}

} // namespace
} // namespace storytest
