// The NPC story window: paging and its buttons, the page's colour, portraits with faces and focus,
// sounds by the options, the skip box, queueing while a story shows, a missing page file,
// cafe/set_story on the wire and its answers, and the pet a pet story brings.
#include "StoryFixture.h"

#include "data/CZQBaseSprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/LabelTTF.h"
#include "hud/CSNGOptionWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace storytest {
namespace {

using W = CSNGNpcStoryWnd;

class StoryWindowTest : public StoryTest {
protected:
    std::string label(int index) const
    {
        // dynamic_cast gives null both for an index without a control and for a control that is no
        // label, so either case fails a comparison with a readable text rather than crashing.
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(window()->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    bool buttonShown(int index) const
    {
        CZQBaseSpriteWnd* b = window()->WndAtIndex(index);
        return b && b->isVisible();
    }
    void press(int index) { tapControl(window(), index); }
};

TEST_F(StoryWindowTest, PagesTurnOnAndBackAndTheLastTouchEnds)
{
    useStories({{.SI = 1, .STI = 10, .STN = "three"}}, {{"three", plainPages(3)}});
    readStates({});
    mgr()->updateStory();
    ASSERT_EQ(shown(), 1);
    // plainPages gives page i, counted from 0, the text 3841 + i, so the label tells which page is
    // drawn apart from what getPage says.
    EXPECT_EQ(label(W::kText), text(3841));
    EXPECT_EQ(label(W::kTitle), text(3801));
    EXPECT_TRUE(buttonShown(W::kNext));
    EXPECT_FALSE(buttonShown(W::kPrev)) << "no page before the first";
    press(W::kNext);
    EXPECT_EQ(window()->getPage(), 1);
    EXPECT_TRUE(buttonShown(W::kPrev));
    EXPECT_EQ(label(W::kText), text(3842));
    press(W::kPrev);
    EXPECT_EQ(window()->getPage(), 0);
    press(W::kNext);
    press(W::kTitle);  // any control but skip and back turns the page
    EXPECT_EQ(window()->getPage(), 2);
    EXPECT_FALSE(buttonShown(W::kNext));
    EXPECT_TRUE(buttonShown(W::kPrev));
    press(W::kText);
    EXPECT_EQ(shown(), 0) << "a touch on the last page ends the story";

    // One page: it is the last, where the previous-page button shows and does nothing.
    useStories({{.SI = 2, .STI = 10, .STN = "single"}}, {{"single", plainPages(1)}});
    readStates({});
    mgr()->updateStory();
    ASSERT_EQ(shown(), 2);
    EXPECT_FALSE(buttonShown(W::kNext));
    ASSERT_TRUE(buttonShown(W::kPrev));
    // A touch on the last page normally ends the story, but the previous button is handled apart:
    // with no page before 0 it neither turns the page nor ends the story.
    press(W::kPrev);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(window()->getPage(), 0);
}

TEST_F(StoryWindowTest, ThePageColourIsReadAsRedGreenBlue)
{
    // The colour is a decimal number of three digits per channel: 255128004 splits into 255, 128
    // and 004. 9000 has no leading digits, so it is 000, 009, 000, which checks that short numbers
    // are filled up on the left and not read as red.
    useStories({{.SI = 1, .STI = 10, .STN = "colours"}},
               {{"colours", {{.text = 3841, .colour = 255128004}, {.text = 3842, .colour = 9000}}}});
    readStates({});
    mgr()->updateStory();
    ASSERT_EQ(shown(), 1);
    auto* l = dynamic_cast<CZQLabelTTFWnd*>(window()->WndAtIndex(W::kText));
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->getLabelTTF(), nullptr);
    EXPECT_EQ(l->getLabelTTF()->getColor(), (engine::Color3B{255, 128, 4}));
    press(W::kNext);
    EXPECT_EQ(l->getLabelTTF()->getColor(), (engine::Color3B{0, 9, 0}));
}

TEST_F(StoryWindowTest, PortraitsTakeFacesAndFocus)
{
    // The first page sets an NPC in focus beside a pet out of focus, the second has an unknown
    // name in the middle, the third has no portraits. The order matters, as each turn must also
    // clear what the page before left in the slots.
    useStories({{.SI = 1, .STI = 10, .STN = "faces"}},
               {{"faces",
                 {{.text = 3841,
                   .portraits = {{.name = "NPC_grandma", .focus = true, .face = 2},
                                 {.name = "story_pet_rabbit_a", .focus = false}}},
                  {.text = 3842, .portraits = {{.name = "NPC_boy"}, {.name = "no_such_portrait"}, {.name = "NPC_grandma"}}},
                  {.text = 3843}}}});
    readStates({});
    mgr()->updateStory();
    ASSERT_EQ(shown(), 1);
    CZQBaseSprite* npc = window()->getPortrait(0);
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(window()->getFace(0), nullptr) << "an NPC portrait wears its face";
    EXPECT_EQ(window()->getFace(0)->getParent(), npc);
    EXPECT_EQ(npc->getColor(), (engine::Color3B{255, 255, 255}));
    ASSERT_NE(window()->getPortrait(1), nullptr);
    EXPECT_EQ(window()->getFace(1), nullptr) << "a pet has no face";
    EXPECT_EQ(window()->getPortrait(1)->getColor(), (engine::Color3B{200, 200, 200}));

    // A missing second script: the first shows, the page stops before the third.
    press(W::kNext);
    ASSERT_NE(window()->getPortrait(0), nullptr);
    EXPECT_EQ(window()->getPortrait(1), nullptr);
    // NPC_grandma loaded on the first page, so slot 2 is empty because the page stopped at slot 1,
    // not because the name is unknown.
    EXPECT_EQ(window()->getPortrait(2), nullptr);
    EXPECT_FALSE(box()->isVisible()) << "no error box";

    // A page without portraits removes those left.
    press(W::kNext);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(window()->getPortrait(slot), nullptr) << slot;
}

TEST_F(StoryWindowTest, SoundsFollowTheOptions)
{
    struct Case {
        bool fx;
        bool bgm;
        bool effect;
        bool music;
    };
    // fx gates the page's sound and bgm its music, each without touching the other; the two mixed
    // rows prove that.
    const Case cases[] = {{true, true, true, true}, {false, true, false, true}, {true, false, true, false}};
    CSNGOptionWnd* options = CSNGOptionWnd::shared();
    ASSERT_NE(options, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fx) + std::to_string(c.bgm));
        useStories({{.SI = 1, .STI = 10, .STN = "sounds"}},
                   {{"sounds", {{.text = 3841, .sound = "story_bell", .music = "story_bgm01"}, {.text = 3842}}}});
        if (window()->isVisible())
            window()->setShow_Story(false);
        options->setIsFx(c.fx);
        options->setIsBgm(c.bgm);
        auto& audio = engine::AudioEngine::instance();
        // The reset comes after the close, which can bring the cafe's music back; the checks below
        // then see just what the story plays.
        audio.reset();
        readStates({});
        mgr()->updateStory();
        ASSERT_EQ(shown(), 1);
        const auto effects = audio.playedEffects();
        EXPECT_EQ(std::find(effects.begin(), effects.end(), "Data/Sound/story_bell.mp3") != effects.end(), c.effect);
        EXPECT_EQ(audio.musicFile() == "Data/Sound/story_bgm01.mp3", c.music);
        if (c.music) {
            EXPECT_TRUE(audio.isMusicLooping());
        }
        // Two presses: the first turns to the second page, the second ends the story. The cafe's
        // music is then expected only with bgm on, and since the reset came before the story, a
        // match means the music was started by the story's end.
        press(W::kNext);
        press(W::kNext);
        ASSERT_EQ(shown(), 0);
        EXPECT_EQ(audio.musicFile() == "Data/Sound/main_bgm001.mp3", c.bgm) << "the cafe's music comes back";
    }
}

TEST_F(StoryWindowTest, SkipAsksFirstAndTheBackKeyIsSkip)
{
    useStories({{.SI = 1, .STI = 10, .STN = "three"}}, {{"three", plainPages(3)}});
    readStates({});
    mgr()->updateStory();
    ASSERT_EQ(shown(), 1);
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    frames(2);
    ASSERT_TRUE(box()->isVisible()) << "the back key asks as the skip button does";
    EXPECT_TRUE(boxShows(text(196)));
    answerBox(false);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(window()->getPage(), 0) << "skip turns no page";
    press(W::kSkip);
    ASSERT_TRUE(box()->isVisible());
    answerBox(true);
    EXPECT_EQ(shown(), 0);
}

TEST_F(StoryWindowTest, StoriesDueWhileOneShowsWaitAndPlayInTurn)
{
    // REQLV 11 keeps stories 2 and 3 from being due by themselves, so they can show only by way of
    // the waiting list.
    useStories({{.SI = 1, .STI = 10, .STN = "one"},
                {.SI = 2, .STI = 20, .REQLV = 11, .STN = "one"},
                {.SI = 3, .STI = 30, .REQLV = 11, .STN = "one"}},
               {{"one", plainPages(1)}});
    readStates({});
    mgr()->updateStory();
    ASSERT_EQ(shown(), 1);
    // Cleared, so that its window's close does not find it due again.
    ASSERT_TRUE(answered(kSetStory));
    mgr()->PlayStory(*mgr()->storyAt(3));
    mgr()->PlayStory(*mgr()->storyAt(2));
    mgr()->PlayStory(*mgr()->storyAt(3));
    // Four requests, two entries: the second 3 is already waiting and 1 is on screen. The list
    // keeps the order of asking, so 3 plays before 2 although its title is higher.
    mgr()->PlayStory(*mgr()->storyAt(1));
    EXPECT_EQ(mgr()->getWaiting(), (std::vector<int>{3, 2})) << "each once, not the one shown";
    EXPECT_EQ(shown(), 1);
    press(W::kNext);
    EXPECT_EQ(shown(), 3);
    press(W::kNext);
    EXPECT_EQ(shown(), 2);
    press(W::kNext);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(mgr()->getWaiting().empty());
}

TEST_F(StoryWindowTest, AMissingPageFileOpensAndClosesAndTheNextPlays)
{
    useStories({{.SI = 1, .STI = 10, .STN = "one"}, {.SI = 2, .STI = 20, .STN = "lost"}, {.SI = 3, .STI = 30, .STN = "one"}},
               {{"one", plainPages(1)}});
    // Clearing story 1 makes story 2, the one whose file is lacking, the first due.
    readStates({{"C1", 0b001}});
    mgr()->updateStory();
    EXPECT_EQ(shown(), 0) << "story 2 has nothing to show";
    EXPECT_FALSE(window()->isVisible());
    // It still counts as played: its clearing went out, and the next call moves on.
    ASSERT_TRUE(answered(kSetStory));
    EXPECT_EQ(mgr()->getState(2), 2);
    // Without the state set by the answer, this call would find story 2 due again and never reach
    // story 3.
    mgr()->updateStory();
    ASSERT_EQ(shown(), 3);

    // Waiting behind the one shown: the lost one goes at once and the one after it plays.
    mgr()->PlayStory(*mgr()->storyAt(2));
    // Story 1 is cleared already and plays all the same: PlayStory is not held back by the state,
    // just by the story being shown or waiting.
    mgr()->PlayStory(*mgr()->storyAt(1));
    press(W::kNext);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(mgr()->getWaiting().empty());
}

TEST_F(StoryWindowTest, SetStoryGoesOutAndOnlyResultOneSetsTheState)
{
    struct Case {
        const char* what;
        int type;
        int result;
        int state;
        const char* sent;
    };
    // The second field sent is the story, the third is 1 to clear and 0 to deliver a pet story.
    // Result 1 stores 2 or 1 accordingly; 0 and -3 leave the story at 0.
    const Case cases[] = {
        {"a story is cleared", 0, 1, 2, "5858,1,1"},
        {"a pet story is delivered", 1, 1, 1, "5858,1,0"},
        {"refused", 0, 0, 0, "5858,1,1"},
        {"failed", 0, -3, 0, "5858,1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests are cleared per case, so the single one expected below belongs to this case,
        // and the answer is set before updateStory can send.
        server.clearRequests();
        answerWith(kSetStory, c.result);
        useStories({{.SI = 1, .STI = 10, .ST = c.type, .STN = "one"}},
                   {{"one", plainPages(1)}, {"story_pet", plainPages(1)}});
        if (window()->isVisible())
            window()->setShow_Story(false);
        readStates({});
        mgr()->updateStory();
        ASSERT_EQ(shown(), 1);
        ASSERT_TRUE(answered(kSetStory));
        const auto sent = server.requestsFor(kSetStory);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].P, c.sent);
        EXPECT_EQ(mgr()->getState(1), c.state);
    }
}

TEST_F(StoryWindowTest, AClearingSentWhileAnotherStoryShowsSetsTheStorySent)
{
    // The pet hotel clears a skin's story without showing it while story 1 is on screen.
    useStories({{.SI = 1, .STI = 10, .STN = "one"}, {.SI = 2, .STI = 20, .ST = 4, .REQLV = 50, .CD1 = 12}},
               {{"one", plainPages(2)}});
    readStates({});
    mgr()->updateStory();
    ASSERT_EQ(shown(), 1);
    ASSERT_TRUE(answered(kSetStory));
    ASSERT_EQ(mgr()->getState(1), 2);
    // Story 1 goes back to 0 by hand so that an answer applied to the story on screen would show
    // up as a 2 there.
    mgr()->set_story(1, 0);
    // Skin 12 finds story 2 by its CD1. REQLV 50 keeps updateStory away from that story but does
    // not stop this call.
    mgr()->fnUpdateStory_for_PetSkin_NoView(12);
    ASSERT_TRUE(answered(kSetStory, 2));
    EXPECT_EQ(server.requestsFor(kSetStory).back().P, "5858,2,1");
    EXPECT_EQ(mgr()->getState(2), 2);
    EXPECT_EQ(mgr()->getState(1), 0) << "the story shown is not the one answered";
    EXPECT_EQ(shown(), 1);
}

TEST_F(StoryWindowTest, APetStoryOfFivePagesBringsItsPetAndOfFourDoesNot)
{
    struct Case {
        int pages;
        std::vector<int> placed;
    };
    // Level 8's pet in the sample table is the rabbit (kind 301), which the cafe lacks.
    const Case cases[] = {{5, {301}}, {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        useStories({{.SI = 1, .STI = 10, .ST = 1, .REQLV = 8, .CD1 = 8, .STN = "pet"}}, {{"pet", plainPages(c.pages)}});
        if (window()->isVisible())
            window()->setShow_Story(false);
        world = World{};
        world.pets = {{8, 1}};
        // Delivered is the state this call plays from; updateStory would merely light the mailbox
        // for the same story.
        readStates({{"R1", 1}});
        mgr()->updateStory_forPet();
        ASSERT_EQ(shown(), 1);
        EXPECT_EQ(window()->getPageCount(), c.pages);
        // Each page takes one press: c.pages - 1 of them turn pages and the last one ends the
        // story.
        for (int i = 0; i < c.pages; ++i)
            press(W::kNext);
        EXPECT_EQ(shown(), 0);
        EXPECT_EQ(world.placed, c.placed);
        ASSERT_FALSE(world.mailbox.empty());
        EXPECT_FALSE(world.mailbox.back()) << "the mailbox effect ends";
    }
}

} // namespace
} // namespace storytest
