// Edit-mode bar placement: where the bar goes and which button states it is given.
#include <gtest/gtest.h>

#include <string>

#include "cafe/CafeApi.h"
#include "outside/OutsideApi.h"
#include "test_controller_fixture.h"

namespace ctrltest {
namespace {

// The bar window's side of the contract, writing down each call.
class BarWnd : public RecordingWnd, public IPutObjectBar {
public:
    // Each button call appends a letter, its value and a space, so one string comparison checks
    // the values and also the order in which they were sent. The move button's position is kept
    // apart in moveBtn.
    std::string calls;
    void setMoveBtnPos(int h, float s) override { moveBtn = {h, s}; }
    void setBtnState(unsigned char st) override { calls += "S" + std::to_string(st) + " "; }
    void setBtnType(unsigned char t) override { calls += "T" + std::to_string(t) + " "; }
    void setRotateBuyBtn(bool on) override { calls += on ? "R1 " : "R0 "; }
    void setVisible_MoveIcon(bool on) override { calls += on ? "M1 " : "M0 "; }
    std::pair<int, float> moveBtn{-1, 0};
};

class PutObject : public ControllerTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: makeController adds to its scene, and addBox below
        // needs the m_ctrl that makeController sets.
        ControllerTest::SetUp();
        makeController();
        // The width of 200 feeds the expected positions below: the bar is centred by taking 100
        // off x, and its right limit is 800 - 200 = 600.
        bar = addBox<BarWnd>(WndSlot::PutObjectWnd, 0, 480, 200, 60, 53);
        // Hidden at the start, so a visible bar later proves that SetPutObjectWnd showed it.
        bar->setVisible(false);
        map = engine::Node::create();
        map->setScale(0.5f);
        scene()->addChild(map);
        object = engine::Node::create();
        object->setContentSize({40, 100});
        map->addChild(object);
        // The lambda reads sel when it is called, so a test changes the described object by
        // assigning sel, without linking again.
        auto describe = [this](engine::Node*, PutObjectSelection& out) {
            out = sel;
            return true;
        };
        // Inside and outside objects get the same description, which leaves the outside flag as
        // the only difference between the two routes.
        cafeApi().CSNGCatInnerObj.describePutObject.link(describe);
        outsideApi().CSNGCatOutObj.describePutObject.link(describe);
    }
    BarWnd* bar = nullptr;
    engine::Node* map = nullptr;
    engine::Node* object = nullptr;
    PutObjectSelection sel;
};

// calls is the exact log expected from one selection, including the trailing space.
struct StateCase {
    bool outside;
    PutObjectSelection sel;
    const char* calls;
};

class PutObjectStates : public PutObject, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PutObjectStates, ButtonStatesFollowTheObjectsRecords)
{
    const StateCase c = GetParam();
    sel = c.sel;
    // The fixture is built anew for each row, so the log holds the output of this single call.
    m_ctrl->SetPutObjectWnd(true, {300, 200}, object, 3, c.outside);
    EXPECT_EQ(bar->calls, c.calls);
}

// Fills PutObjectSelection by position, so the argument order must follow the order of its fields.
PutObjectSelection S(int objType, int dataType, bool sellable, bool inven, int maxQueue = 0, bool effect = false)
{
    return {objType, dataType, sellable, inven, maxQueue, effect};
}

// Each row opens with S6 and closes with T3, the 3 passed as the button type. Rows show one
// condition at a time: S(1, 0, false, true) gives "S0 S2" after S6, and clearing inven alone turns
// that into "S0 S1". An M entry appears in the inside rows and in none of the outside ones.
INSTANTIATE_TEST_SUITE_P(
    Table, PutObjectStates,
    ::testing::Values(StateCase{false, S(4, 0, true, true), "S6 S2 S1 M1 T3 "},
                      StateCase{false, S(14, 0, true, true), "S6 S2 S1 R0 M1 T3 "},
                      StateCase{false, S(1, 76, true, true), "S6 S3 S2 M1 T3 "},
                      StateCase{false, S(13, 0, true, true), "S6 S3 M0 T3 "},
                      StateCase{false, S(1, 0, false, true), "S6 S0 S2 M1 T3 "},
                      StateCase{false, S(1, 0, false, false), "S6 S0 S1 M1 T3 "},
                      StateCase{false, S(1, 0, true, false), "S6 S0 S5 M1 T3 "},
                      StateCase{false, S(1, 2, true, true, 2), "S6 S0 S5 M1 T3 "},
                      StateCase{false, S(20, 0, true, true), "S6 S2 S1 S1 M1 T3 "},
                      StateCase{false, S(52, 0, true, true, 0, true), "S6 S0 S1 R0 M1 T3 "},
                      StateCase{true, S(1, 62, true, true), "S6 S5 S1 T3 "},
                      StateCase{true, S(79, 0, false, false), "S6 S1 S1 T3 "},
                      StateCase{true, S(1, 0, false, true), "S6 S6 S2 T3 "}));

TEST_F(PutObject, BarSitsAboveTheObjectAndAnUnchangedReselectionKeepsItsStates)
{
    sel = S(1, 0, true, true);
    m_ctrl->SetPutObjectWnd(true, {300, 200}, object, 1, false);
    // 0.5 x 100 + 80 up, half the bar's 200 to the left.
    EXPECT_EQ(bar->getPosition(), (engine::Point{200, 330}));
    EXPECT_TRUE(bar->isVisible());
    // The object's own height of 100 and the map's scale of 0.5 arrive separately, not multiplied
    // to 50.
    EXPECT_EQ(bar->moveBtn, (std::pair<int, float>{100, 0.5f}));
    // The log only grows, so an equal string after the second call means that no button call at
    // all was made for the unchanged object.
    const std::string first = bar->calls;
    m_ctrl->SetPutObjectWnd(true, {300, 200}, object, 1, false);
    EXPECT_EQ(bar->calls, first);

    sel = S(13, 0, true, true);  // 15 points higher
    m_ctrl->SetPutObjectWnd(true, {300, 200}, object, 1, false);
    // 330 + 15 = 345. The object pointer is the same as before, so the position must be worked out
    // again from the new description.
    EXPECT_EQ(bar->getPosition().y, 345);

    m_ctrl->SetPutObjectWnd(false, {300, 200}, object, 1, false);
    EXPECT_FALSE(bar->isVisible());
}

// The points are written as left edge + 100, because the bar's left edge lands half its width left
// of the given x.
TEST_F(PutObject, ClampsDifferOnSelectAndOnDrag)
{
    sel = S(1, 0, true, true);
    // Starts 10 right of the edge: placed at W - bar width on select.
    m_ctrl->SetPutObjectWnd(true, {810 + 100, 0}, object, 1, false);
    EXPECT_EQ(bar->getPosition().x, 600);
    // Starts 10 left of the edge but overhangs: select keeps it, drag pulls it back.
    m_ctrl->SetPutObjectWnd(true, {790 + 100, 0}, object, 1, false);
    // The bar spans 790 to 990 on a screen 800 wide. Selecting looks only at where it starts,
    // while dragging also counts its width and gives 600.
    EXPECT_EQ(bar->getPosition().x, 790);
    m_ctrl->SetPutObjectWndMove({790 + 100, 0}, object, false);
    EXPECT_EQ(bar->getPosition().x, 600);
    m_ctrl->SetPutObjectWnd(true, {-50, 900}, object, 1, false);
    // The left edge would be -50 - 100 = -150 and the top 900 + 50 + 80 = 1030, so both axes are
    // clamped.
    EXPECT_EQ(bar->getPosition(), (engine::Point{0, 480}));

    // A kind the bar does not follow while dragged.
    sel = S(1, 14, true, true);
    // Taken after the clamp above, so the bar stands at (0, 480), far from where a followed drag
    // to (300, 100) would put it.
    const engine::Point before = bar->getPosition();
    m_ctrl->SetPutObjectWndMove({300, 100}, object, false);
    EXPECT_EQ(bar->getPosition(), before);
}

} // namespace
} // namespace ctrltest
