// One-time feature hints: the arrow of a type (once, from its first row's level), the hint
// window's pages turned by touches, a page above the player's level passed over, and the states
// as the settings store keeps them over a rebuild of the manager.
#include "ScenarioQuestFixture.h"

#include "net/SettingsKeys.h"
#include "quests/CSNGCheckQuestMgr.h"
#include "quests/CSNGCheckQuestWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace scenariotest {
namespace {

// Type 1: two pages; type 2: three pages, the middle one from level 30; type 19: one page;
// type 4: from level 8.
constexpr const char* kHints =
    "CheckType,SortIndex,ReqLv,UI_Name,UI_Index,TouchIndex,IsIndicator,IsText,PosX,PosY,NpcKind,NpcTextIndex\n"
    "1,1,1,Stroage_a.UI,15,0,1,1,200,200,0,13620\n"
    "1,2,1,Stroage_a.UI,18,0,2,1,200,300,0,13621\n"
    "2,1,1,Stroage_a.UI,15,0,1,1,200,200,0,13620\n"
    "2,2,30,Stroage_a.UI,15,0,1,1,200,200,0,13621\n"
    "2,3,1,Stroage_a.UI,18,0,0,1,200,200,0,13622\n"
    "19,1,1,Stroage_a.UI,15,0,0,1,200,200,0,13622\n"
    "4,1,8,Stroage_a.UI,15,0,0,1,200,200,0,13620\n"
    "4,2,8,Stroage_a.UI,15,0,0,1,200,200,0,13620\n";

class FeatureHintTest : public ScenarioQuestTest {
protected:
    void SetUp() override
    {
        ScenarioQuestTest::SetUp();
        if (HasFatalFailure())
            return;
        writeResource(CSNGCheckQuestMgr::kFile, kHints);
        CSNGCheckQuestMgr::destroyInstance();
        user = playAs({.cafe = kCafe, .account = 1, .level = 5});
        ctrl->GameCreateWnd();
        while (ctrl->SetLodingUiList() == 1) {
        }
        frames(1);
    }
    void TearDown() override
    {
        CSNGCheckQuestMgr::destroyInstance();
        ScenarioQuestTest::TearDown();
    }
    CSNGCheckQuestMgr* hints() const { return CSNGCheckQuestMgr::getInstance(); }
    CSNGCheckQuestWnd* window() const { return CSNGCheckQuestWnd::shared(); }
    std::string pageText() const
    {
        auto* l = window() ? dynamic_cast<CZQLabelTTFWnd*>(window()->WndAtIndex(CSNGCheckQuestWnd::kText)) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }
    void touchWindow() { tapControl(window(), CSNGCheckQuestWnd::kText); }
    // The manager made again, as at the next start of the game.
    void rebuild()
    {
        CSNGCheckQuestMgr::destroyInstance();
        engine::SettingsStore::instance().reload();
    }
};

TEST_F(FeatureHintTest, TheArrowThenTheExplanationOnceEachOverRestarts)
{
    EXPECT_EQ(hints()->getCheckQuest_State(1), 0);
    EXPECT_TRUE(hints()->CheckQuestIndicator_AtType(1));
    EXPECT_EQ(hints()->getCheckQuest_State(1), 1);
    EXPECT_FALSE(hints()->CheckQuestIndicator_AtType(1)) << "once";
    EXPECT_EQ(engine::SettingsStore::instance().getInt("CQ_Stoage_1"), 1) << "written to the store";

    rebuild();
    EXPECT_EQ(hints()->getCheckQuest_State(1), 1) << "kept over a restart";
    hints()->startTutorial(1);
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getZOrder(), 1000);
    EXPECT_EQ(pageText(), text(13620));
    EXPECT_EQ(hints()->getCheckQuest_State(1), 2);
    touchWindow();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(pageText(), text(13621));
    touchWindow();
    EXPECT_FALSE(window()->isVisible()) << "the last page closes";

    rebuild();
    EXPECT_EQ(hints()->getCheckQuest_State(1), 2);
    hints()->startTutorial(1);
    EXPECT_FALSE(window()->isVisible()) << "explained once per device";
    EXPECT_FALSE(hints()->CheckQuestIndicator_AtType(1));
}

TEST_F(FeatureHintTest, StatesOfOtherTypes)
{
    struct Case {
        const char* what;
        int type;
        int state;
    };
    const Case cases[] = {
        {"beyond the 25 types", 26, 2}, {"type 30", 30, 2}, {"a negative type counts as 0", -3, 0}, {"type 25", 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hints()->getCheckQuest_State(c.type), c.state);
    }
    // One row: no arrow, but its one page shows and the first touch closes it.
    EXPECT_FALSE(hints()->CheckQuestIndicator_AtType(19));
    EXPECT_EQ(hints()->getCheckQuest_State(19), 0);
    hints()->startTutorial(19);
    ASSERT_TRUE(window()->isVisible());
    touchWindow();
    EXPECT_FALSE(window()->isVisible());
    // The first row's level gates the arrow.
    EXPECT_FALSE(hints()->CheckQuestIndicator_AtType(4)) << "level 5 of 8";
    EXPECT_EQ(hints()->getCheckQuest_State(4), 0);
}

TEST_F(FeatureHintTest, APageAboveThePlayersLevelIsPassedOver)
{
    hints()->startTutorial(2);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(pageText(), text(13620));
    touchWindow();
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(pageText(), text(13622)) << "the level-30 page is passed";
    touchWindow();
    EXPECT_FALSE(window()->isVisible());

    // Open already: a second start leaves it and the state as they are.
    hints()->startTutorial(19);
    const int shownType = window()->getHintType();
    hints()->startTutorial(1);
    EXPECT_EQ(window()->getHintType(), shownType);
    EXPECT_EQ(hints()->getCheckQuest_State(1), 0);
}

} // namespace
} // namespace scenariotest
