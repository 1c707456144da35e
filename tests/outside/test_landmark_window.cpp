// The landmark grade window over the outside ground with a table of its own: tree rows (Type 2)
// ask 10 NPC expert points a grade and gold from grade 3, bed rows (Type 1) 5 machine points a
// grade and 2 of each bed material; the grade pictures hold 8 frames, one per grade 1 to 8. The
// expansion popup takes the upgrade and sends it to the local game server.
#include <gtest/gtest.h>

#include <string>

#include "OutsideGround.h"
#include "data/CZQObjectData.h"
#include "guests/GuestWindowGround.h"
#include "outside/CSNGPopUp_Extend.h"
#include "outside/OutsideApi.h"
#include "outside/VAZLandMarkFlowerBed.h"
#include "outside/VAZLandMarkTreeWnd.h"
#include "outside/VAZLandMarkWnd.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "server/LocalGameServer.h"

namespace {

using Tree = VAZLandMarkTreeWnd;
using Bed = VAZLandMarkFlowerBed;

// Titles are the sample's grade names (3500 + grade for the tree, 3520 + grade for the bed).
const std::string kTable = "Type,grade,gradeIndex,titleIndex,explaintIndex,cond1,cond2,Goldbar,Silverbar,Bronzebar,Ironbar\n"
                           "2,0,3500,3500,3540,0,0,0,0,0,0\n"
                           "2,1,3501,3501,3540,10,0,0,0,0,0\n"
                           "2,2,3502,3502,3540,20,0,0,0,0,0\n"
                           "2,3,3503,3503,3540,30,3000,0,0,0,0\n"
                           "2,4,3504,3504,3540,40,5000,0,0,0,0\n"
                           "2,6,3506,3506,3540,0,100,0,0,0,0\n"
                           "2,7,3507,3507,3540,0,100,0,0,0,0\n"
                           "2,8,3508,3508,3540,0,100,0,0,0,0\n"
                           "2,9,3509,3509,3540,0,100,0,0,0,0\n"
                           "1,0,3520,3520,3541,0,0,0,0,0,0\n"
                           "1,1,3521,3521,3541,5,2,0,0,0,0\n"
                           "1,2,3522,3522,3541,10,2,0,0,0,0\n"
                           "1,3,3523,3523,3541,15,2,0,0,0,0\n"
                           "1,4,3524,3524,3541,20,2,0,0,0,0\n";

// Fixture that puts the landmark window and the expansion popup over a shown cafe, with the grade
// table, expert points and gold under the test's control. Tests set grades and points first, then
// call fnShow(true) and read the panels.
class LandmarkWindowTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it is asked for
        // here; going on would use a ground that was not built.
        if (HasFatalFailure())
            return;
        // The storage manager is shared between tests. Deleting it here and in TearDown keeps one
        // test's materials out of the next one's counts.
        CSNGStorageMgr::deleteDelivery();
        // Written before the windows are installed. A table changed later needs a call of
        // fnReadData(), as in the empty-table test.
        writeEnciphered("Data/LandMarkData.csv", kTable);
        showCafe();
        // Category 1 answers with the NPC points and any other with the machine points. The lambda
        // captures the fixture and reads its fields at each call, so a test can change them after
        // SetUp.
        questsApi().VAZExpertWnd.fnGetAllCount.link([this](int category) { return category == 1 ? npcPoints : machinePoints; });
        ASSERT_EQ(windowground::installRows(ctrl, {WndSlot::LandMark, WndSlot::PopUp_Extend}, 30), 2);
        record()->setGold(12500);
        server.seedCafe(outsidetest::kCafe);
    }
    void TearDown() override
    {
        CSNGStorageMgr::deleteDelivery();
        OutsideTest::TearDown();
    }
    static VAZLandMarkWnd* window() { return VAZLandMarkWnd::shared(); }
    static CSNGPopUp_Extend* popup() { return CSNGPopUp_Extend::shared(); }
    void grades(int tree, int bed)
    {
        // Both grades sit in the map info of layer 0 and are stored in 16 bits. Set them before
        // fnShow(true), as the tests here do, for the panels to show them.
        map->getMapLayer(0)->getMapInfo()->setLandMarkGrade(static_cast<uint16_t>(tree));
        map->getMapLayer(0)->getMapInfo()->setFlowerpotGrade(static_cast<uint16_t>(bed));
    }
    static bool grey(CZQBaseSpriteWnd* panel, int index)
    {
        // A missing panel, control or sprite counts as not grey.
        CZQBaseSpriteWnd* c = panel ? panel->WndAtIndex(index) : nullptr;
        return c && c->getWndSprite() && c->getWndSprite()->isGray();
    }
    static bool red(CZQBaseSpriteWnd* panel, int index)
    {
        // The panel itself must not be null here, unlike in grey(); a missing label counts as not
        // red.
        CZQLabelTTFWnd* l = panel->label(index);
        return l && l->getLabelTTF() && l->getLabelTTF()->getColor() == engine::Color3B{255, 0, 0};
    }
    static void store(int frame, int count)
    {
        // Type 9, subtype 34 are the bed materials, and `frame` tells the two apart. The popup's
        // requirements name them by the same three numbers.
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 34, frame),
                                                        count, true);
    }

    int npcPoints = 100;
    int machinePoints = 100;
};

TEST_F(LandmarkWindowTest, TheTwoPartsLeapfrogAndAMissingPictureGreysTheTree)
{
    // Tree 3 needs the 40 points of row 4 and bed 4, so 39 points are one short. Bed 3 needs the
    // 20 machine points of its row 4, so 19 are one short. Row 7 asks for no points, which is why
    // 0 are enough there. Grade 9 would need frame 8, while the pictures end at frame 7.
    struct Case {
        const char* what;
        int tree, bed, npc, machine;
        bool treeMay, bedMay, treePicture;
    } cases[] = {
        {.what = "3 and 3: the bed may, the tree needs bed 4", .tree = 3, .bed = 3, .npc = 100, .machine = 100,
         .treeMay = false, .bedMay = true, .treePicture = true},
        {.what = "tree 3, bed 4: the tree may, the bed waits", .tree = 3, .bed = 4, .npc = 100, .machine = 100,
         .treeMay = true, .bedMay = false, .treePicture = true},
        {.what = "too few NPC points", .tree = 3, .bed = 4, .npc = 39, .machine = 100, .treeMay = false,
         .bedMay = false, .treePicture = true},
        {.what = "too few machine points", .tree = 3, .bed = 3, .npc = 100, .machine = 19, .treeMay = false,
         .bedMay = false, .treePicture = true},
        {.what = "grade 7 asks for bed 0", .tree = 6, .bed = 0, .npc = 0, .machine = 100, .treeMay = true,
         .bedMay = false, .treePicture = true},
        {.what = "grade 9 has no picture of its own", .tree = 8, .bed = 0, .npc = 100, .machine = 100,
         .treeMay = false, .bedMay = false, .treePicture = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grades(c.tree, c.bed);
        npcPoints = c.npc;
        machinePoints = c.machine;
        window()->fnShow(true);
        ASSERT_TRUE(window()->isVisible());
        EXPECT_EQ(grey(window()->getTreePanel(), Tree::kUpgrade), !c.treeMay);
        // The bed button is compared only when the table has a row for the grade the bed holds.
        if (window()->fnGetFlowerpotData(c.bed)) {
            EXPECT_EQ(grey(window()->getBedPanel(), Bed::kUpgrade), !c.bedMay);
        }
        EXPECT_EQ(windowground::shownIn(window()->getTreePanel(), Tree::kNoPicture), !c.treePicture);
        // The notice and the next picture exclude each other, so both are checked against the same
        // flag.
        EXPECT_EQ(windowground::shownIn(window()->getTreePanel(), Tree::kNextPictureA), c.treePicture);
        // One raisable part is enough for the overall answer, whichever of the two it is.
        EXPECT_EQ(window()->Check_Upgrade_LandMark(), c.treeMay || c.bedMay);
        window()->fnShow(false);
    }
}

TEST_F(LandmarkWindowTest, TheTreePanelShowsTheNextGradesConditionsAndGoldDoesNotGrey)
{
    // With bed 4 and exactly 40 points the grade conditions are met, so gold is the one thing
    // short: 2999 against 5000.
    grades(3, 4);
    record()->setGold(2999);
    npcPoints = 40;
    window()->fnShow(true);
    Tree* tree = window()->getTreePanel();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(windowground::labelOf(tree, Tree::kNextGrade), "Next: grade 4");
    EXPECT_EQ(windowground::labelOf(tree, Tree::kPointsNeed), "/40");
    EXPECT_EQ(windowground::labelOf(tree, Tree::kPointsHeld), "40");
    // Holding exactly the number needed is enough, so 40 of 40 is not red.
    EXPECT_FALSE(red(tree, Tree::kPointsHeld));
    EXPECT_EQ(windowground::labelOf(tree, Tree::kGoldNeed), "/5000");
    EXPECT_TRUE(red(tree, Tree::kGoldHeld));
    // The title names the grade held, 3, while the conditions beside it are those of grade 4.
    EXPECT_EQ(windowground::labelOf(tree, Tree::kTitle), windowground::text(3503));
    EXPECT_FALSE(grey(tree, Tree::kUpgrade)) << "gold short, the button stays lit";
    EXPECT_EQ(windowground::frameOf(tree->WndAtIndex(Tree::kNextPictureA)), 3u) << "grade 4 is frame 3";
}

TEST_F(LandmarkWindowTest, GradePicturesRiseByTheOffsetsOfGradesOneToFiveAndStayPutOtherwise)
{
    struct Case {
        int grade;
        float rise;
        unsigned frame;
    } cases[] = {{1, 40, 0}, {2, 30, 1}, {3, 20, 2}, {6, 0, 5}, {0, 0, 0}};
    // Grade 4 moves nothing: its place is the layout's.
    grades(4, 4);
    window()->fnShow(true);
    ASSERT_NE(window()->getTreePanel(), nullptr);
    // Read while grade 4 is shown, because that grade leaves the picture where the layout put it.
    const float layoutY = window()->getTreePanel()->WndAtIndex(Tree::kPictureA)->getPositionY();
    window()->fnShow(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        // The bed follows the tree up to grade 4 and is 0 for tree grade 6, which keeps it within
        // the bed rows of the table, 0 to 4.
        grades(c.grade, c.grade < 5 ? c.grade : 0);
        window()->fnShow(true);
        Tree* tree = window()->getTreePanel();
        ASSERT_NE(tree, nullptr);
        CZQBaseSpriteWnd* picture = tree->WndAtIndex(Tree::kPictureA);
        ASSERT_NE(picture, nullptr);
        // The rise is measured from the layout each time and does not add up: grade 2 after grade
        // 1 gives layoutY + 30, not + 70.
        EXPECT_FLOAT_EQ(picture->getPositionY(), layoutY + c.rise);
        // The frame is the grade less one, except for grade 0, which stays on frame 0.
        EXPECT_EQ(windowground::frameOf(picture), c.frame);
        window()->fnShow(false);
    }
}

TEST_F(LandmarkWindowTest, TheTreeButtonHandsItsGoldToTheExpansionPopupEvenWhenGrey)
{
    struct Case {
        const char* what;
        int tree;
        std::size_t requirements;
        const char* title;
    } cases[] = {
        {.what = "grade 2 costs no gold", .tree = 1, .requirements = 0, .title = "Raise the landmark tree to grade 2: Young tree"},
        {.what = "grade 4 costs 5000 gold", .tree = 3, .requirements = 1, .title = "Raise the landmark tree to grade 4: Blossoming tree"},
    };
    npcPoints = 0; // the button is grey, and still answers
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grades(c.tree, c.tree);
        window()->fnShow(true);
        ASSERT_TRUE(grey(window()->getTreePanel(), Tree::kUpgrade));
        // The event goes straight to the panel, without a search for the control under a finger;
        // the tap test below covers that way.
        window()->getTreePanel()->EventPro(windowground::ended(Tree::kUpgrade));
        EXPECT_FALSE(window()->isVisible());
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(popup()->getSomePopup(), CSNGPopUp_Extend::kModeTree);
        // A cost of 0 gold makes no requirement at all, rather than one with a count of 0.
        ASSERT_EQ(popup()->getRequirements().size(), c.requirements);
        if (c.requirements == 1) {
            // Gold is asked for as type 19, and its count comes from the gold column of the next
            // grade's row.
            EXPECT_EQ(popup()->getRequirements()[0].type, 19);
            EXPECT_EQ(popup()->getRequirements()[0].count, 5000);
        } else {
            EXPECT_FALSE(grey(popup(), CSNGPopUp_Extend::kExpand)) << "nothing to hand in";
        }
        EXPECT_EQ(windowground::labelOf(popup(), CSNGPopUp_Extend::kDescription), c.title);
        // Closes the popup, so that the next case cannot find it still visible from this one.
        popup()->fnItemShow(false, 0, {});
    }
}

TEST_F(LandmarkWindowTest, TheBedButtonAsksForBothMaterialsAndTheNewGradeShowsAtTheNextTouch)
{
    grades(0, 0);
    // Two of each is exactly what row 1 of the bed asks for, so the popup's button is expected to
    // be lit.
    store(0, 2);
    store(1, 2);
    auto state = server.cafeState(outsidetest::kCafe);
    ASSERT_TRUE(state);
    // The server keeps a bed grade of its own, apart from the 0 set on the map. The result is
    // measured from this one, since the map takes over the grade the server answers with.
    const std::int64_t before = state->bedGrade;
    window()->fnShow(true);
    Bed* bed = window()->getBedPanel();
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(windowground::labelOf(bed, Bed::kMaterial1Need), "/2");
    EXPECT_EQ(windowground::labelOf(bed, Bed::kMaterial2Held), "2");
    bed->EventPro(windowground::ended(Bed::kUpgrade));
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->getSomePopup(), CSNGPopUp_Extend::kModeBeds);
    ASSERT_EQ(popup()->getRequirements().size(), 2u);
    // Both materials ask for the same count from one table column, and differ only in their frame,
    // 0 and 1.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto& r = popup()->getRequirements()[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.type, 9);
        EXPECT_EQ(r.subtype, 34);
        EXPECT_EQ(r.frame, k);
        EXPECT_EQ(r.count, 2);
    }
    EXPECT_FALSE(grey(popup(), CSNGPopUp_Extend::kExpand));
    popup()->EventPro(windowground::ended(CSNGPopUp_Extend::kExpand));
    // The map's grade is read only after the server's answer; the press alone does not stand for
    // the upgrade.
    ASSERT_TRUE(answered("cafe/expand_landmark_beds", 1));
    EXPECT_EQ(map->getMapLayer(0)->getMapInfo()->getFlowerpotGrade(), before + 1);
    // Showing the window again fills the panel anew, and its title then names the raised grade.
    window()->fnShow(true);
    EXPECT_EQ(windowground::labelOf(bed, Bed::kTitle), windowground::text(3520 + static_cast<int>(before) + 1));
}

// A finger on each panel's upgrade button, through the controller as a device delivers it.
TEST_F(LandmarkWindowTest, ATapOnEachUpgradeButtonReachesItsPanel)
{
    const struct {
        const char* what;
        bool bed;
        int mode;
    } cases[] = {{"the bed", true, CSNGPopUp_Extend::kModeBeds}, {"the tree", false, CSNGPopUp_Extend::kModeTree}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bed 3 beside tree 3 lets the bed rise, and bed 4 beside tree 3 lets the tree rise, so
        // the button tapped is lit in both cases.
        grades(3, c.bed ? 3 : 4);
        window()->fnShow(true);
        // The two panels have different types, so both branches are cast to their common base to
        // give the conditional one type.
        CZQBaseSpriteWnd* panel = c.bed ? static_cast<CZQBaseSpriteWnd*>(window()->getBedPanel())
                                        : static_cast<CZQBaseSpriteWnd*>(window()->getTreePanel());
        ASSERT_NE(panel, nullptr);
        CZQBaseSpriteWnd* button = panel->WndAtIndex(c.bed ? static_cast<int>(Bed::kUpgrade) : static_cast<int>(Tree::kUpgrade));
        ASSERT_NE(button, nullptr);
        const engine::Rect box = button->boundingBox();
        // boundingBox() is in the coordinates of the button's parent, so its centre is converted
        // through the parent and not through the button.
        const engine::Point at = button->getParent()->convertToWorldSpace(engine::Point(box.midX(), box.midY()));
        // A tap is a begin and an end at the same point, both sent through the controller.
        ctrl->TouchEventMsg(WND_MSG_BEGAN, at);
        ctrl->TouchEventMsg(WND_MSG_ENDED, at);
        EXPECT_TRUE(popup()->isVisible()) << "the tap reached the button";
        EXPECT_EQ(popup()->getSomePopup(), c.mode);
        EXPECT_FALSE(window()->isVisible());
        popup()->fnItemShow(false, 0, {});
    }
}

TEST_F(LandmarkWindowTest, AnEmptyTableLeavesThePanelsAloneAndNothingToRaise)
{
    writeEnciphered("Data/LandMarkData.csv", "Type,grade,gradeIndex,titleIndex,explaintIndex,cond1,cond2\n");
    // Reads the new table over the one loaded before. The counts of 0 show that the earlier rows
    // are dropped and not kept beside it.
    window()->fnReadData();
    EXPECT_EQ(window()->treeRows(), 0u);
    EXPECT_EQ(window()->bedRows(), 0u);
    EXPECT_FALSE(window()->Check_Upgrade_LandMark());
    window()->fnShow(true);
    EXPECT_TRUE(window()->isVisible());
    // With no row for the grade the label is left empty, and the window still opens.
    EXPECT_EQ(windowground::labelOf(window()->getTreePanel(), Tree::kGrade), "");
}

} // namespace
