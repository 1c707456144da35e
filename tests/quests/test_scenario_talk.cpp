// The tutorial talk window as a talk step opens it: its text box, the NPC's name, the
// illustration that holds the window until its "next" button shows, and the step called back
// when the player closes it.
#include "ScenarioQuestFixture.h"

#include "quests/CSNGNew_QuestNpcTalkWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace scenariotest {
namespace {

using W = CSNGNew_QuestNpcTalkWnd;

class ScenarioTalkTest : public ScenarioQuestTest {
protected:
    void SetUp() override
    {
        ScenarioQuestTest::SetUp();
        // A failed ASSERT in the base SetUp ends that function alone and control returns here.
        // Without this check the lines below would use a controller that may not have been made.
        if (HasFatalFailure())
            return;
        ctrl->GameCreateWnd();
        // The windows are loaded in portions, and 1 means that more are to come. The talk window
        // is looked up by the tests after this loop.
        while (ctrl->SetLodingUiList() == 1) {
        }
        frames(1);
    }
    W* talk() const { return W::shared(); }
    CZQBaseSpriteWnd* control(int index) const { return talk() ? talk()->WndAtIndex(index) : nullptr; }
    std::string label(int index) const
    {
        // A missing label gives a text of its own, so it cannot be mistaken for a label that is
        // there and empty.
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(control(index));
        return l ? l->getString() : std::string("<no label>");
    }
    bool shown(int index) const
    {
        // A control that does not exist counts as not shown, so a false answer covers both cases.
        CZQBaseSpriteWnd* c = control(index);
        return c && c->isVisible();
    }
};

TEST_F(ScenarioTalkTest, ATalkStepSpeaksAndATouchPassesIt)
{
    start(3, {.tutorial = 35});
    ASSERT_NE(talk(), nullptr);
    ASSERT_TRUE(talk()->isVisible());
    EXPECT_EQ(label(W::kText1), text(13600));
    EXPECT_FALSE(shown(W::kText2));
    EXPECT_EQ(label(W::kNpcName), text(13111)) << "NPC001.spr";
    EXPECT_FALSE(shown(W::kNext)) << "no illustration: no button";
    EXPECT_FALSE(shown(W::kTitle));

    // With no illustration a touch on the text is enough. It closes the window and calls the step
    // back, which ends the quest.
    tapControl(talk(), W::kText1);
    EXPECT_FALSE(talk()->isVisible());
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 0) << "the talk was the chain's last step";
}

TEST_F(ScenarioTalkTest, AnIllustrationHoldsTheWindowUntilNext)
{
    // The table already read is dropped first, so that starting the game reads the file written
    // next.
    CSNGNew_QuestData::destroyInstance();
    writeResource(CSNGNew_QuestData::kFile,
                  "<QuestData><QuestInfo QuestType=\"0\" QuestIndex=\"1\" ReqLevel=\"1\" NextQuestIndex=\"2\">"
                  "<Scenario SNType=\"1\" TextBox=\"2\" TitleNameIndex=\"13605\" TextIndex=\"13601\" "
                  "NPCImgName=\"NPC050.spr\" ImageName=\"board_ab.spr\"/></QuestInfo></QuestData>");
    start(3, {.tutorial = 1});
    ASSERT_TRUE(talk()->isVisible());
    EXPECT_EQ(label(W::kText2), text(13601));
    EXPECT_FALSE(shown(W::kText1));
    EXPECT_EQ(label(W::kTitle), text(13605));
    EXPECT_TRUE(shown(W::kFrame));
    EXPECT_TRUE(shown(W::kImage));
    EXPECT_FALSE(shown(W::kNext)) << "the illustration plays first";

    tapControl(talk(), W::kText2);
    EXPECT_TRUE(talk()->isVisible()) << "a touch beside the button does nothing";
    // Long enough for the one-second wait and the illustration; the button must not be looked for
    // earlier.
    frames(50);
    ASSERT_TRUE(shown(W::kNext)) << "shown after a second and the illustration";
    tapControl(talk(), W::kNext);
    EXPECT_FALSE(talk()->isVisible());
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 0);
}

TEST_F(ScenarioTalkTest, TheNpcNameComesFromItsSprite)
{
    struct Case {
        const char* sprite;
        int name;  // 0: the name before stays
    };
    const Case cases[] = {
        {"NPC052.spr", 13121}, {"NPC000.spr", 13110}, {"pet001_01.spr", 10289}, {"NPC008.spr", 13118},
        {"NPC050.spr", 13119}, {"other.spr", 0},
    };
    // Holds the name shown by the row before. "other.spr" stands last for that reason: it must
    // leave the name of NPC050.spr, text 13119, in place.
    std::string before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        talk()->setTutorialShow(c.sprite, 1, "", "words", "", nullptr, nullptr, 0, 0);
        EXPECT_EQ(label(W::kNpcName), c.name ? text(c.name) : before);
        before = label(W::kNpcName);
    }
}

TEST_F(ScenarioTalkTest, TextBoxThreeShowsTheWindowWithoutItsBoxesAndNoTextCloses)
{
    talk()->setTutorialShow("NPC001.spr", 3, "", "words", "", nullptr, nullptr, 0, 0);
    EXPECT_TRUE(talk()->isVisible()) << "open, so that the step can be touched on";
    EXPECT_FALSE(shown(W::kText1));
    EXPECT_FALSE(shown(W::kText2));
    // The window is still open from the call above, so this shows that an empty text closes it and
    // does not merely fail to open it.
    talk()->setTutorialShow("NPC001.spr", 1, "", "", "", nullptr, nullptr, 0, 0);
    EXPECT_FALSE(talk()->isVisible());
}

} // namespace
} // namespace scenariotest
