// The help window: the file named after the caller's layout and page set, its pages turned by
// touches until the last or control 6, texts drawn only when used, and files that hold no page.
#include "ScenarioQuestFixture.h"

#include "engine/render/LabelTTF.h"
#include "quests/CSNGHelpWnd.h"

namespace scenariotest {
namespace {

// Drives the shared help window with CSV files built from kColumns and one page() row per page. A
// test writes the file first, opens the window with the layout name that leads to it, then reads
// back pages, texts and visibility. text1() tells which page is up, since the rows of a file
// differ only in picture and text 1. SetUp runs the whole window loading before a test uses
// help().
constexpr const char* kColumns =
    "ImageFileName,ImageScale,SubImageUse,SubImageFileName,SubImageScale,SubImagePos_X,SubImagePos_Y,"
    "T1_Use,T1_Pos_X,T1_Pos_Y,T1_Type,T1_Index,T1_PontSize,T1_Width,T1_Height,T1_Color_R,T1_Color_G,T1_Color_B,"
    "T2_Use,T2_Pos_X,T2_Pos_Y,T2_Type,T2_Index,T2_PontSize,T2_Width,T2_Height,T2_Color_R,T2_Color_G,T2_Color_B,"
    "T3_Use,T3_Pos_X,T3_Pos_Y,T3_Type,T3_Index,T3_PontSize,T3_Width,T3_Height,T3_Color_R,T3_Color_G,T3_Color_B\n";
// A page with text 1 of `text`; text 2 filled in but not used; text 3 used with text 13642.
std::string page(const char* image, int text)
{
    // The values match kColumns by position: 7 for the picture and sub-image, then 11 for each
    // text. Text 2 has T2_Use 0 but a filled index, so a reader that ignored the flag would show
    // it.
    return std::string(image) + ",1,0,,1,0,0,1,400,80,1," + std::to_string(text) +
           ",18,600,60,60,40,20,0,400,200,1,13641,18,600,60,1,2,3,1,400,300,0,13642,16,600,40,9,8,7\n";
}

class HelpWindowTest : public ScenarioQuestTest {
protected:
    void SetUp() override
    {
        ScenarioQuestTest::SetUp();
        // A fatal assert in the base SetUp only returns from that function, so this check stops
        // before ctrl is used.
        if (HasFatalFailure())
            return;
        user = playAs({.cafe = kCafe, .account = 1, .level = 5});
        ctrl->GameCreateWnd();
        // Loading advances one step a call, and 1 means there is more to do.
        while (ctrl->SetLodingUiList() == 1) {
        }
        frames(1);
    }
    CSNGHelpWnd* help() const { return CSNGHelpWnd::shared(); }
    void touch() { tap(help()); }
    std::string text1() const
    {
        engine::LabelTTF* l = help() ? help()->getText(0) : nullptr;
        return l ? l->getString() : std::string("<none>");
    }
};

TEST_F(HelpWindowTest, TheFileComesFromTheCallersLayoutAndPageSet)
{
    struct Case {
        const char* layout;
        int pageSet;
        const char* path;
    };
    // Sets 1, 2 and 7 put their number in the name, while 0, 8 and 9 fall back to the plain one.
    // Folder and extension are cut if present.
    const Case cases[] = {
        {"Data/UI/Event3_tooltip.UI", 2, "Data/HelpData/Event3_tooltip_2_Help.csv"},
        {"Data/UI/Event3_tooltip.UI", 0, "Data/HelpData/Event3_tooltip_Help.csv"},
        {"Data/UI/Event3_tooltip.UI", 9, "Data/HelpData/Event3_tooltip_Help.csv"},
        {"Data/UI/pethotel.UI", 7, "Data/HelpData/pethotel_7_Help.csv"},
        {"Data/UI/pethotel.UI", 8, "Data/HelpData/pethotel_Help.csv"},
        {"pethotel.UI", 0, "Data/HelpData/pethotel_Help.csv"},
        {"Data/UI/pethotel", 0, "Data/HelpData/pethotel_Help.csv"},
        {"pethotel", 1, "Data/HelpData/pethotel_1_Help.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.pageSet));
        EXPECT_EQ(CSNGHelpWnd::helpPath(c.layout, c.pageSet), c.path);
    }
    // Opened for real: the page set picks the file.
    writeResource("Data/HelpData/Event3_tooltip_2_Help.csv", std::string(kColumns) + page("a", 13640));
    // Two rows here against one above, so the page count as well as the text shows which file was
    // read.
    writeResource("Data/HelpData/Event3_tooltip_Help.csv", std::string(kColumns) + page("a", 13650) + page("b", 13651));
    help()->setShow_Help(true, "Data/UI/Event3_tooltip.UI", 2);
    EXPECT_EQ(help()->getPages().size(), 1u);
    EXPECT_EQ(text1(), text(13640));
    help()->setShow_Help(false, nullptr, 0);
    help()->setShow_Help(true, "Data/UI/Event3_tooltip.UI", 9);
    EXPECT_EQ(help()->getPages().size(), 2u);
    EXPECT_EQ(text1(), text(13650));
}

TEST_F(HelpWindowTest, ThreePagesTakeThreeTouchesOrOneOnClose)
{
    writeResource("Data/HelpData/three_Help.csv",
                  std::string(kColumns) + page("p1", 13640) + page("p2", 13641) + page("p3", 13642));
    help()->setShow_Help(true, "Data/UI/three.UI", 0);
    ASSERT_TRUE(help()->isVisible());
    EXPECT_EQ(text1(), text(13640));
    EXPECT_EQ(help()->getText(1), nullptr) << "text 2 is filled in but not used";
    ASSERT_NE(help()->getText(2), nullptr);
    EXPECT_EQ(help()->getText(2)->getString(), text(13642));
    touch();
    EXPECT_EQ(text1(), text(13641));
    touch();
    EXPECT_EQ(text1(), text(13642));
    EXPECT_TRUE(help()->isVisible());
    touch();
    EXPECT_FALSE(help()->isVisible()) << "the last page closes";
    EXPECT_TRUE(help()->getPages().empty());

    // The run before ended on the third page, so this shows that the position is not carried over.
    help()->setShow_Help(true, "Data/UI/three.UI", 0);
    EXPECT_EQ(help()->getPage(), 0) << "every opening starts at page 0";
    tapControl(help(), CSNGHelpWnd::kClose);
    EXPECT_FALSE(help()->isVisible());
}

TEST_F(HelpWindowTest, AFileWithoutPagesKeepsTheWindowHidden)
{
    writeResource("Data/HelpData/empty_Help.csv", kColumns);
    help()->setShow_Help(true, "Data/UI/empty.UI", 0);
    EXPECT_FALSE(help()->isVisible()) << "column names only";
    help()->setShow_Help(true, "Data/UI/nothing.UI", 0);
    EXPECT_FALSE(help()->isVisible()) << "no file";
}

TEST_F(HelpWindowTest, TheProfilesHelpButtonRoadOpensItsThreePages)
{
    ctrl->showWndController_HelpWnd(true, "Data/UI/avata_new02.UI");
    ASSERT_TRUE(help()->isVisible());
    EXPECT_EQ(help()->getPages().size(), 3u);
    EXPECT_NE(help()->getImage(), nullptr) << "the page's picture";
    // Two touches turn to the second and third page, and the last one closes.
    for (int i = 0; i < 3; ++i)
        touch();
    EXPECT_FALSE(help()->isVisible());
}

} // namespace
} // namespace scenariotest
