// The plain scroll list driven by touches through the window controller: tap versus slide,
// dragging, edge damping, glide and spring back, and the clip.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SceneDump.h"
#include "test_popups_fixture.h"
#include "ui/CZQScrollWnd.h"

namespace {

// Control indices of the test script.
enum TestScrollCtrl {
    kList = 5,       // the scroll list
    kUnderList = 4,  // a button below the list, same place
    kFirstPage = 10, // pages 10, 11, ...
    kFirstBtn = 20,  // one button per page: 20, 21, ...
};

const char* kCommon = " ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"1\"";

// A root of 800 x 480 holding one list at (100, 400) (top-left) with `pages` pages of w x h,
// each with a centred button of (w - 20) x (h - 20).
std::string script(int mode, int listW, int listH, int pages, int w, int h, bool buttonUnder = false)
{
    std::string s = "<UI><BASEWND Name=\"root\" Index=\"1\" PosX=\"0\" PosY=\"480\" RectW=\"800\" RectH=\"480\"";
    s += kCommon;
    s += ">";
    if (buttonUnder)
        s += "<BUTTON Index=\"4\" PosX=\"100\" PosY=\"400\" RectW=\"400\" RectH=\"100\"" + std::string(kCommon) + "/>";
    s += "<SCLORRLWND Index=\"5\" PosX=\"100\" PosY=\"400\" RectW=\"" + std::to_string(listW) + "\" RectH=\"" +
         std::to_string(listH) + "\" Scroll_Mode=\"" + std::to_string(mode) + "\"" + kCommon + ">";
    for (int i = 0; i < pages; ++i) {
        s += "<BASEWND Index=\"" + std::to_string(kFirstPage + i) + "\" RectW=\"" + std::to_string(w) + "\" RectH=\"" +
             std::to_string(h) + "\"" + kCommon + ">";
        s += "<BUTTON Index=\"" + std::to_string(kFirstBtn + i) + "\" PosX=\"10\" PosY=\"" + std::to_string(h - 10) +
             "\" RectW=\"" + std::to_string(w - 20) + "\" RectH=\"" + std::to_string(h - 20) + "\"" + kCommon + "/>";
        s += "</BASEWND>";
    }
    s += "</SCLORRLWND></BASEWND></UI>";
    return s;
}

class ScrollPlainTest : public popuptest::PopupTest {
protected:
    popuptest::RecordingWnd* open(const std::string& text)
    {
        root = openWindow<popuptest::RecordingWnd>("Data/UI/scroll_test.UI", text);
        list = dynamic_cast<CZQScrollWnd*>(root->WndAtIndex(kList));
        EXPECT_NE(list, nullptr);
        return root;
    }
    float stripX() const { return list->getMoveWnd()->getPositionX(); }
    float stripY() const { return list->getMoveWnd()->getPositionY(); }
    // A drag: down at `from`, then each point in turn.
    void drag(engine::Point from, std::initializer_list<engine::Point> path)
    {
        touchDown(from);
        for (const engine::Point& p : path)
            touchMove(p);
    }

    popuptest::RecordingWnd* root = nullptr;
    CZQScrollWnd* list = nullptr;
};

TEST_F(ScrollPlainTest, PagesAreLaidOutOnTheStripAndFoundByIndex)
{
    open(script(SCROLLWND_HORIZONTAL, 400, 100, 6, 100, 100));
    ASSERT_EQ(list->getPages().size(), 6u);
    EXPECT_FLOAT_EQ(list->getMoveWnd()->getContentSize().width, 600);
    // Page 3's top-left lies 300 points right of the list's.
    CZQBaseSpriteWnd* page = root->WndAtIndex(kFirstPage + 3);
    ASSERT_NE(page, nullptr);
    const engine::Point world = page->getParent()->convertToWorldSpace(page->getPosition());
    EXPECT_FLOAT_EQ(world.x, 400);
    EXPECT_FLOAT_EQ(world.y, 400);
}

TEST_F(ScrollPlainTest, ShortDragIsATapAndLongerOneSlides)
{
    struct Case {
        float dx, dy;
        bool tap;
    } cases[] = {{9, 0, true}, {0, 19, true}, {11, 0, false}, {0, 21, false}};
    for (const Case& c : cases) {
        open(script(SCROLLWND_HORIZONTAL, 400, 100, 6, 100, 100));
        const engine::Point button0{150, 350};
        drag(button0, {{button0.x + c.dx, button0.y + c.dy}});
        touchUp({button0.x + c.dx, button0.y + c.dy});
        frames(20);
        EXPECT_EQ(root->endedOf(kFirstBtn), c.tap ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(stripX(), 0) << c.dx << "," << c.dy;
        root->removeFromParent();
    }
}

TEST_F(ScrollPlainTest, DragMovesTheStripAndPastTheStartOnlyAQuarter)
{
    open(script(SCROLLWND_HORIZONTAL, 400, 100, 6, 100, 100));
    // The move that passes 10 points only starts the slide; the next one moves by its distance
    // from the touch-down point.
    drag({450, 350}, {{439, 350}, {410, 350}});
    EXPECT_FLOAT_EQ(stripX(), -40);
    touchMove({400, 350});
    EXPECT_FLOAT_EQ(stripX(), -50);
    touchUp({400, 350});
    frames(60);

    // The first window rose when it was touched; the second takes its place.
    root->removeFromParent();
    open(script(SCROLLWND_HORIZONTAL, 400, 100, 6, 100, 100));
    drag({200, 350}, {{215, 350}, {240, 350}});
    EXPECT_FLOAT_EQ(stripX(), 10);  // 40 points pulled past 30: a quarter
    touchMove({280, 350});
    EXPECT_FLOAT_EQ(stripX(), 20);
    touchUp({280, 350});
    frames(60);
    // Springs back to the start; the correction is taken in whole points.
    EXPECT_NEAR(stripX(), 0, 1);
}

TEST_F(ScrollPlainTest, FlingGlidesAtMostRootOfWidthPerFrameAndSettlesAtTheEnd)
{
    open(script(SCROLLWND_HORIZONTAL, 400, 100, 6, 100, 100));
    drag({450, 350}, {{439, 350}, {300, 350}});
    ASSERT_FLOAT_EQ(stripX(), -150);
    touchUp({300, 350});
    frames(1);
    EXPECT_FLOAT_EQ(stripX(), -170);  // 150 per frame capped to sqrt(400)
    float last = stripX();
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_LE(std::fabs(stripX() - last), 20.0f);
        last = stripX();
    }
    frames(200);
    EXPECT_NEAR(stripX(), -200, 1);  // the last page's right edge on the list's
    EXPECT_EQ(list->getState(), SCROLLWND_IDLE);
}

TEST_F(ScrollPlainTest, StripSmallerThanItsListSpringsBackToTheStart)
{
    struct Case {
        int mode;
        engine::Point from, via, to;
    } cases[] = {
        // two 100-wide pages in a 400-wide list, pushed left
        {SCROLLWND_HORIZONTAL, {350, 350}, {330, 350}, {300, 350}},
        // two 50-tall pages in a 200-tall list, pushed up
        {SCROLLWND_VERTICAL, {150, 250}, {150, 275}, {150, 300}},
    };
    for (const Case& c : cases) {
        open(c.mode == SCROLLWND_HORIZONTAL ? script(c.mode, 400, 100, 2, 100, 100) : script(c.mode, 100, 200, 2, 100, 50));
        const engine::Point start = list->getMoveWnd()->getPosition();
        drag(c.from, {c.via, c.to});
        EXPECT_NE(list->getMoveWnd()->getPosition(), start) << c.mode;
        touchUp(c.to);
        frames(120);
        EXPECT_NEAR(stripX(), start.x, 1) << c.mode;
        EXPECT_NEAR(stripY(), start.y, 1) << c.mode;
        root->removeFromParent();
    }
}

TEST_F(ScrollPlainTest, ListWithoutPagesLeavesTheTouchToWhatLiesBelow)
{
    open(script(SCROLLWND_HORIZONTAL, 400, 100, 0, 100, 100, true));
    touchDown({300, 350});
    touchUp({300, 350});
    EXPECT_EQ(root->endedOf(kUnderList), 1);
}

TEST_F(ScrollPlainTest, ListClipsToItsRectangleOnTheScrollingAxis)
{
    struct Case {
        int mode;
        const char* scissor;
    } cases[] = {
        {SCROLLWND_HORIZONTAL, "scissor=(100,0,400,480)"},
        {SCROLLWND_VERTICAL, "scissor=(0,200,800,200)"},
    };
    for (const Case& c : cases) {
        open(c.mode == SCROLLWND_HORIZONTAL ? script(c.mode, 400, 100, 6, 100, 100) : script(c.mode, 100, 200, 6, 100, 50));
        frames(1);
        EXPECT_NE(engine::SceneDump::running().find(c.scissor), std::string::npos)
            << c.mode << "\n" << engine::SceneDump::running();
        root->removeFromParent();
    }
}

TEST_F(ScrollPlainTest, ListPlacedPastTheIntRangeClipsAtTheRangesEnd)
{
    std::string text = script(SCROLLWND_HORIZONTAL, 400, 100, 6, 100, 100);
    const std::string placed = "<SCLORRLWND Index=\"5\" PosX=\"100\"";
    ASSERT_NE(text.find(placed), std::string::npos);
    text.replace(text.find(placed), placed.size(), "<SCLORRLWND Index=\"5\" PosX=\"1e30\"");
    open(text);
    frames(1);
    EXPECT_EQ(list->getScrollX(), 2147483647);
    EXPECT_EQ(list->getScrollW(), 400);
    root->removeFromParent();
}

} // namespace
