// The optimised list driven by touches and frames: rows cover the view while the strip moves,
// start items, jumps, the end call-back, the page indicator and the one-finger rule.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/CZQBaseSprite.h"
#include "engine/render/SceneDump.h"
#include "test_popups_fixture.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// Control indices of the test script.
enum TestListCtrl {
    // The script below writes these numbers as literals, so a change here has to be made there
    // too.
    kList = 5,       // the optimised list
    kIndicator = 6,  // its page indicator (ConnectionIndex)
    kRow = 10,       // the template row
    kRowBtn = 11,    // a button on each row
};

const char* kCommon = " ScaleX=\"1\" ScaleY=\"1\" IsEnable=\"1\" Show=\"1\"";

// A list of `listW` x 100 at (100, 400), horizontal unless `mode` says otherwise, with rows of
// 100 x 100 unless given and an indicator that is either a dot image or a text label.
std::string script(int listW, bool dots, int rowW = 100, int rowH = 100, int mode = SCROLLWND_MODE_HORIZONTAL)
{
    // Windows are placed by their top-left corner with y pointing up, so the root at y 480 fills
    // the screen. The list at (100, 400) covers y 300 to 400 and starts at x 100, which is why the
    // touches in these tests use y 350.
    std::string s = "<UI><BASEWND Name=\"root\" Index=\"1\" PosX=\"0\" PosY=\"480\" RectW=\"800\" RectH=\"480\"";
    s += kCommon;
    s += ">";
    if (dots)
        s += "<IMAGE Index=\"6\" FileName=\"guagebar_frame.spr\" PosX=\"300\" PosY=\"250\" RectW=\"120\" RectH=\"20\"" +
             std::string(kCommon) + "/>";
    else
        s += "<LABELTTF Index=\"6\" PosX=\"300\" PosY=\"250\" RectW=\"120\" RectH=\"20\" FixWidth=\"16\"" +
             std::string(kCommon) + "/>";
    // ConnectionIndex ties the list to the indicator with Index 6, which is a sibling of the list
    // and not its child.
    s += "<SCLORRLWND_OPT Index=\"5\" PosX=\"100\" PosY=\"400\" RectW=\"" + std::to_string(listW) +
         "\" RectH=\"100\" Scroll_Mode=\"" + std::to_string(mode) + "\" ConnectionIndex=\"6\"" + kCommon + ">";
    s += "<SCLORRLITEMWND Index=\"10\" RectW=\"" + std::to_string(rowW) + "\" RectH=\"" + std::to_string(rowH) + "\"" +
         std::string(kCommon) + ">";
    s += "<BUTTON Index=\"11\" FileName=\"button_ok.spr\" PosX=\"10\" PosY=\"90\" RectW=\"80\" RectH=\"80\"" +
         std::string(kCommon) + "/>";
    s += "</SCLORRLITEMWND></SCLORRLWND_OPT></BASEWND></UI>";
    return s;
}

// A feature's row: remembers what it was bound to.
class BoundRow : public CZQScrollItemWnd {
public:
    void setItemWnd(int index) override
    {
        ++binds;
        CZQScrollItemWnd::setItemWnd(index);
    }
    int binds = 0;
};

// A feature window that makes its rows and counts the list's call-backs.
class ListOwnerWnd : public popuptest::RecordingWnd {
public:
    // Called for the children while the script is read. Only the scroll rows are replaced by the
    // test's class; every other kind goes to the base.
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override
    {
        if (kind == WND_KIND_SCROLLITEM)
            return new BoundRow();
        return CZQBaseSpriteWnd::getReadChildWnd(kind, index);
    }
    void onEnd() { ++ends; }
    void onJump() { ++jumps; }
    int ends = 0;
    int jumps = 0;
};

class ScrollOptTest : public popuptest::PopupTest {
protected:
    void open(int listW, unsigned items, bool dots = true)
    {
        owner = openWindow<ListOwnerWnd>("Data/UI/list_test.UI", script(listW, dots));
        list = dynamic_cast<CZQScrollWnd_Optimization*>(owner->WndAtIndex(kList));
        ASSERT_NE(list, nullptr);
        // The item count has to be in place before the update, which binds the rows from it.
        list->settotalItemCount(items);
        list->updateScrollWnd(true, 0);
    }
    // The strip moves left as the list advances, so with rows 100 wide item k is at the left edge
    // when this is -100 * k.
    float stripX() const { return list->getMoveWnd()->getPositionX(); }
    // Items of the visible rows that sit where their item belongs.
    std::set<int> shownItems() const
    {
        std::set<int> items;
        for (CZQBaseSpriteWnd* slot : list->getSlots()) {
            auto* row = dynamic_cast<CZQScrollItemWnd*>(slot);
            // A row counts only if it is visible, hangs on the strip and stands at 100 times its
            // item number. A row bound to a new item but left at its old place is therefore
            // missing from the set.
            if (row && row->isVisible() && row->getParent() == list->getMoveWnd() &&
                row->getPositionX() == static_cast<float>(row->getCurrentIndex()) * 100)
                items.insert(row->getCurrentIndex());
        }
        return items;
    }
    // Every item that the list's rectangle shows has its row in place.
    void expectViewCovered(const char* when) const
    {
        const std::set<int> items = shownItems();
        // With the strip at -150 and a view of 400, first is 1 and last is 549 / 100 = 5. The 1
        // taken off matters when rows fit exactly: at -600 the last item is 999 / 100 = 9, not 10.
        const int first = static_cast<int>(-stripX()) / 100;
        const int last = static_cast<int>(-stripX() + list->getContentSize().width - 1) / 100;
        for (int k = first; k <= last; ++k)
            EXPECT_TRUE(items.count(k)) << when << ": item " << k << " at strip x " << stripX();
    }

    ListOwnerWnd* owner = nullptr;
    CZQScrollWnd_Optimization* list = nullptr;
};

TEST_F(ScrollOptTest, ItemsThatFitDoNotScroll)
{
    // Three rows take 300 of the 500 points, so the drag of 150 points below has nowhere to go and
    // the strip must end at 0.
    open(500, 3);
    EXPECT_EQ(shownItems(), (std::set<int>{0, 1, 2}));
    touchDown({450, 350});
    touchMove({420, 350});
    touchMove({300, 350});
    touchUp({300, 350});
    frames(30);
    EXPECT_FLOAT_EQ(stripX(), 0);
}

TEST_F(ScrollOptTest, DragAndGlideKeepTheViewCoveredWithAHandfulOfRows)
{
    open(400, 40);
    EXPECT_EQ(list->getSlots().size(), 6u);  // 4 rows in view + 2
    expectViewCovered("start");
    touchDown({450, 350});
    touchMove({439, 350});
    // The finger travels 300 points in steps of 30, with the view checked after each one, since a
    // row has to be moved over before its gap comes into sight.
    for (float x = 420; x >= 150; x -= 30) {
        touchMove({x, 350});
        expectViewCovered("drag");
    }
    touchUp({150, 350});
    for (int i = 0; i < 120; ++i) {
        frames(1);
        expectViewCovered("glide");
    }
    // The drag alone accounts for 300 points; anything beyond that is the glide after the release.
    EXPECT_LT(stripX(), -300);
    // Still the same six rows for 40 items, as rows leaving the view are bound again to the items
    // coming in.
    EXPECT_EQ(list->getSlots().size(), 6u);
    EXPECT_EQ(list->getCurrentPageNum(), static_cast<int>(-stripX()) / 100);
}

TEST_F(ScrollOptTest, StartItemIsHeldSoThatTheViewStaysFull)
{
    // Ten rows of 100 in a view of 400 let the strip go no further than -600. Start item 7 would
    // need -700 and leave a gap at the end, so it is held at item 6; item 3 fits and is taken as
    // given.
    struct Case {
        int first;
        float stripX;
        std::set<int> shown;
    } cases[] = {
        {7, -600, {6, 7, 8, 9}},  // 10 - 4 rows in view
        {3, -300, {3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        open(400, 10);
        list->updateScrollWnd(false, c.first);
        EXPECT_FLOAT_EQ(stripX(), c.stripX) << c.first;
        std::set<int> shown = shownItems();
        for (int k : c.shown)
            EXPECT_TRUE(shown.count(k)) << c.first << ": " << k;
        EXPECT_EQ(list->getCurrentPageNum(), -static_cast<int>(c.stripX) / 100);
        owner->removeFromParent();
    }
}

TEST_F(ScrollOptTest, KeepsTheFirstVisibleItemWhenTheCountChanges)
{
    open(400, 10);
    list->MoveToPage(3, false, nullptr, nullptr, true);
    frames(3);
    ASSERT_EQ(list->getCurrentPageNum(), 3);
    list->settotalItemCount(12);
    // A start item of 0 with the first argument false leaves the list where it is, so page 3 has
    // to survive the new count.
    list->updateScrollWnd(false, 0);
    EXPECT_EQ(list->getCurrentPageNum(), 3);
    expectViewCovered("after update");
}

TEST_F(ScrollOptTest, LongJumpRebindsNearTheTargetThenAnimatesAndCallsBack)
{
    open(400, 50);
    // The cast to the base's member-pointer type holds only because the target passed with it,
    // owner, really is a ListOwnerWnd.
    list->MoveToPage(35, false, owner, static_cast<engine::SEL_CallFunc>(&ListOwnerWnd::onJump), false);
    // The jump from item 0 to 35 does not run through all the rows between. The strip is first set
    // ten items short of the target, at -2500, and only the last 1000 points are animated.
    EXPECT_FLOAT_EQ(stripX(), -2500);  // rebuilt from item 25 first
    EXPECT_TRUE(shownItems().count(25));
    EXPECT_TRUE(list->isJumping() || list->getState() == SCROLLWND_IDLE);
    frames(10);
    EXPECT_LT(stripX(), -2500);
    EXPECT_GT(stripX(), -3500);
    expectViewCovered("jumping");
    frames(120);
    EXPECT_FLOAT_EQ(stripX(), -3500);
    EXPECT_EQ(list->getCurrentPageNum(), 35);
    // The call-back comes once for the whole jump, not again for the rebuild before it.
    EXPECT_EQ(owner->jumps, 1);
    expectViewCovered("landed");
}

TEST_F(ScrollOptTest, TouchDuringAJumpIsRefused)
{
    open(400, 50);
    list->MoveToPage(15, false, nullptr, nullptr, false);
    frames(5);
    ASSERT_TRUE(list->isJumping());
    const float before = stripX();
    touchDown({450, 350});
    touchMove({380, 350});
    touchMove({300, 350});
    frames(1);
    EXPECT_LT(stripX(), before);  // still heading for item 15, not following the finger
    touchUp({300, 350});
    frames(150);
    // The strip lands exactly on item 15, so the refused touch has neither stopped the jump nor
    // shifted its target.
    EXPECT_FLOAT_EQ(stripX(), -1500);
}

TEST_F(ScrollOptTest, PullingPastTheLastRowCallsTheEndCallbackAfterSpringingBack)
{
    open(400, 10);
    list->fnSettingCBInfo(owner, static_cast<engine::SEL_CallFunc>(&ListOwnerWnd::onEnd));
    list->MoveToPage(6, false, nullptr, nullptr, true);
    frames(2);
    // This is the far end for ten items, 6 rows past the start with 4 in view, so any further pull
    // to the left goes over the edge.
    ASSERT_FLOAT_EQ(stripX(), -600);
    touchDown({450, 350});
    touchMove({439, 350});
    touchMove({350, 350});
    // The finger moved 100 points from where it went down, but beyond the end the strip follows at
    // a quarter of that, so -600 becomes -625.
    EXPECT_FLOAT_EQ(stripX(), -625);  // a quarter past the end
    touchUp({350, 350});
    // Letting go is not enough: the call-back waits for the strip to spring back, which needs
    // frames to run.
    EXPECT_EQ(owner->ends, 0);
    frames(40);
    EXPECT_EQ(owner->ends, 1);
    EXPECT_NEAR(stripX(), -600, 1);
}

TEST_F(ScrollOptTest, SecondFingerDoesNotTakeOverTheDrag)
{
    open(400, 40);
    touchDown({450, 350}, 1);
    touchMove({439, 350}, 1);
    touchMove({300, 350}, 1);
    // The offset is measured from where the finger went down: 300 - 450 = -150.
    ASSERT_FLOAT_EQ(stripX(), -150);
    touchDown({150, 350}, 2);
    touchMove({290, 350}, 1);
    // Finger 1 is still measured from its own start at 450, and 290 - 450 gives -160. Had the
    // second touch at 150 become the new start, the strip would be elsewhere.
    EXPECT_FLOAT_EQ(stripX(), -160);
}

TEST_F(ScrollOptTest, RowTapReachesTheFeatureAndASlideDoesNot)
{
    open(400, 10);
    // The point lies on the button of row 0, which covers x 110 to 190 and y 310 to 390.
    touchDown({150, 350});
    touchUp({150, 350});
    EXPECT_EQ(owner->endedOf(kRowBtn), 1);
    touchDown({150, 350});
    touchMove({120, 350});
    // The finger comes back to where it started, so the release is over the button again. It must
    // still count as a slide, because the finger had moved 30 points in between.
    touchMove({150, 350});
    touchUp({150, 350});
    EXPECT_EQ(owner->endedOf(kRowBtn), 1);
}

TEST_F(ScrollOptTest, DotIndicatorShowsOneDotPerItemWithTheCurrentLit)
{
    open(400, 12);
    CZQBaseSpriteWnd* indicator = owner->WndAtIndex(kIndicator);
    ASSERT_NE(indicator, nullptr);
    std::vector<CZQBaseSprite*> dots;
    // Dots are the indicator's sprite children; hidden ones are left out so that only those on
    // show are counted. Frame 1 is the lit dot and frame 0 an unlit one.
    for (engine::Node* child : indicator->getChildren())
        if (auto* dot = dynamic_cast<CZQBaseSprite*>(child); dot && dot->isVisible())
            dots.push_back(dot);
    ASSERT_EQ(dots.size(), 12u);
    for (std::size_t i = 0; i < dots.size(); ++i)
        EXPECT_EQ(dots[i]->getCurFrame(), i == 0 ? 1 : 0) << i;
    EXPECT_TRUE(indicator->isVisible());
}

TEST_F(ScrollOptTest, TextIndicatorFollowsTheJump)
{
    open(400, 12, false);
    // The dump shows what is in the running scene, so a frame is run first to bring the text up to
    // date.
    frames(1);
    EXPECT_NE(engine::SceneDump::running().find("1 / 12"), std::string::npos);
    list->MoveToPage(5, false, nullptr, nullptr, false);
    frames(100);
    // The text counts from 1 while items count from 0, so item 5 reads as 6.
    EXPECT_NE(engine::SceneDump::running().find("6 / 12"), std::string::npos) << engine::SceneDump::running();
}

TEST_F(ScrollOptTest, DeleteAllEmptiesTheStripAndHidesTheIndicator)
{
    open(400, 12);
    list->deleteAll();
    // The rows are taken off the strip but not lost, which is what lets the later fill use them
    // again.
    EXPECT_EQ(list->getMoveWnd()->getChildrenCount(), 0u);
    EXPECT_FALSE(list->getTemplateRow()->isVisible());
    EXPECT_FALSE(owner->WndAtIndex(kIndicator)->isVisible());
    // A later fill reuses the rows.
    list->settotalItemCount(5);
    list->updateScrollWnd(true, 0);
    expectViewCovered("refilled");
    EXPECT_EQ(shownItems(), (std::set<int>{0, 1, 2, 3, 4}));
}

// A row of no size along the scrolling axis fits any number of times into the view: the list
// binds its margin of rows from item 0 and has nothing to page.
TEST_F(ScrollOptTest, ARowOfNoSizeBindsTheFirstRowsAndNeverPages)
{
    // Only the size along the scrolling axis matters, so the mode decides whether a width or a
    // height of 0 is the special case.
    const struct {
        const char* what;
        int rowW, rowH, mode;
    } cases[] = {{"horizontal, no width", 0, 100, SCROLLWND_MODE_HORIZONTAL},
                 {"vertical, no height", 100, 0, SCROLLWND_MODE_VERTICAL},
                 {"no size at all", 0, 0, SCROLLWND_MODE_VERTICAL}};
    for (const auto& c : cases) {
        owner = openWindow<ListOwnerWnd>("Data/UI/list_test.UI", script(400, true, c.rowW, c.rowH, c.mode));
        list = dynamic_cast<CZQScrollWnd_Optimization*>(owner->WndAtIndex(kList));
        ASSERT_NE(list, nullptr) << c.what;
        list->settotalItemCount(30);
        list->updateScrollWnd(true, 0);
        std::set<int> bound;
        for (CZQBaseSpriteWnd* slot : list->getSlots()) {
            auto* row = dynamic_cast<CZQScrollItemWnd*>(slot);
            if (row && row->isVisible())
                bound.insert(row->getCurrentIndex());
        }
        // The usual number of rows is those in view plus two. With no size to divide the view by,
        // just the two extra rows remain, bound to items 0 and 1.
        EXPECT_EQ(bound, (std::set<int>{0, 1})) << c.what;
        EXPECT_EQ(list->getCurrentPageNum(), 0) << c.what;
        list->MoveToPage(12, false, owner, engine::callfunc_selector(&ListOwnerWnd::onJump), false);
        // No frame has run since the call, so the call-back was made inside MoveToPage itself. A
        // caller waiting for it is not left hanging although the page stays 0.
        EXPECT_EQ(owner->jumps, 1) << c.what << ": the jump is over at once";
        EXPECT_EQ(list->getCurrentPageNum(), 0) << c.what;
        owner->removeFromParent();
    }
}

TEST_F(ScrollOptTest, ClipsToItsRectangleAndNotWhenSwitchedOff)
{
    open(400, 12);
    frames(1);
    // A horizontal list clips along its scrolling axis only: x 100 and width 400 are the list's
    // own, while the height is the whole screen.
    EXPECT_NE(engine::SceneDump::running().find("scissor=(100,0,400,480)"), std::string::npos)
        << engine::SceneDump::running();
    bool clipped = false;
    for (const engine::DrawCommand& cmd : engine::Director::instance().getRenderer().commands())
        clipped = clipped || cmd.clipped;
    EXPECT_TRUE(clipped);
    // The sense is reversed: passing true turns the clipping off. The draw commands belong to the
    // last frame, so another has to run before they are read again.
    list->setClippingUse(true);
    frames(1);
    for (const engine::DrawCommand& cmd : engine::Director::instance().getRenderer().commands())
        EXPECT_FALSE(cmd.clipped);
}

} // namespace
