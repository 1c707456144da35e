// Building windows from layout scripts: order, index scopes, attribute defaults, bad scripts and
// reading on the first show.
#include <gtest/gtest.h>

#include <limits>

#include "support/DeepXml.h"
#include "support/EngineFixture.h"
#include "test_basewnd_fixture.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQLabelWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQWndControler.h"

using namespace wndtest;

namespace {

// Tests that build from this path rely on the packed sample script using the indices of the enum
// below; the inline scripts in other tests carry their own indices.
constexpr const char* kAll = "Data/UI/Test_Controls.UI";

// Control indices of the sample script.
enum TestControlIndex {
    kClose = 1,      // top-level button (also the panel's own button index)
    kPanel = 2,      // nested panel
    kGold = 3,       // bitmap label inside the panel
    kBoard = 4,      // image
    kTitle = 5,      // TrueType label
    kGauge = 6,      // gauge
    kTabs = 7,       // radio container
    kTab1 = 8,       // first radio button
    kTab3 = 10,      // third radio button
    kList = 11,      // scroll list
    kRow = 12,       // scroll item inside the list
    kFastList = 13,  // optimised scroll list
};

// The attributes are spelled out because an absent one reads as zero: without ScaleX, ScaleY and
// Show the window would be hidden at scale 0. Index is left out, so the top-level window itself
// has index 0, which WndAtIndex never returns.
const char* const kOpen = "<UI><BASEWND FullSize=\"1\" RectW=\"800\" RectH=\"480\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">";
const char* const kClosing = "</BASEWND></UI>";

// Wraps the body as children of one top-level window. The result is still plain XML; buildText and
// writeScript encipher it, while a direct writeResource needs encipher first.
std::string script(const std::string& body) { return std::string(kOpen) + body + kClosing; }

} // namespace

// Adds nothing to WndTest; it only gives these tests their own suite name, with the fixture's
// SetUp and TearDown run around each of them.
class LayoutTest : public WndTest {};

TEST_F(LayoutTest, SampleScriptBuildsEveryKindWithItsClass)
{
    // build keeps the result of ReadScriptInfo in m_ok and returns the window even when reading
    // failed, so m_ok has to be checked before any control is looked up.
    RecordingWnd* w = build(kAll);
    ASSERT_TRUE(m_ok);
    EXPECT_TRUE(w->getPreLoad());
    // A null name means the class name is not checked for that row, only the kind. The kind and
    // the class are separate facts: the radio container has its own kind but is a plain
    // CZQBaseSpriteWnd.
    struct Case { int index; uint8_t kind; const char* name; };
    const Case cases[] = {
        {kClose, WND_KIND_BUTTON, "CZQButtonWnd"},     {kPanel, WND_KIND_BASE, "CZQBaseSpriteWnd"},
        {kBoard, WND_KIND_IMAGE, "CZQImageWnd"},        {kTitle, WND_KIND_LABELTTF, "CZQLabelTTFWnd"},
        {kGauge, WND_KIND_PROGRESS, "CZQProgressWnd"},  {kTabs, WND_KIND_RADIOWND, "CZQBaseSpriteWnd"},
        {kTab1, WND_KIND_RADIO, "CZQRadioButtonWnd"},   {kList, WND_KIND_SCROLL, nullptr},
        {kRow, WND_KIND_SCROLLITEM, nullptr},           {kFastList, WND_KIND_SCROLL_OPT, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CZQBaseSpriteWnd* found = w->WndAtIndex(c.index);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getWindType(), c.kind);
        if (c.name) {
            EXPECT_EQ(found->kindName(), c.name);
        }
    }
    // Two lookups are needed because the panel is an index scope of its own; asking the top window
    // for kGold gives null.
    EXPECT_EQ(w->WndAtIndex(kPanel)->WndAtIndex(kGold)->getWindType(), WND_KIND_LABEL);
    // SetUp clears the recorded alerts, so an empty list here means that building the sample
    // raised none.
    EXPECT_TRUE(engine::AlertBox::shown().empty());
}

TEST_F(LayoutTest, PanelsAreCreatedBeforeButtonsAndZFollowsIndex)
{
    // The body lists its elements as 9, 1, 5, 4, an order that matches neither the creation order
    // nor the z order expected below, so neither check can pass by accident.
    RecordingWnd* w = buildText(script(
        "<BUTTON Index=\"9\" PosX=\"10\" PosY=\"400\" RectW=\"50\" RectH=\"50\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
        "<BUTTON Index=\"1\" PosX=\"20\" PosY=\"400\" RectW=\"50\" RectH=\"50\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
        "<LABELTTF Index=\"5\" PosX=\"20\" PosY=\"300\" RectW=\"50\" RectH=\"20\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
        "<BASEWND Index=\"4\" PosX=\"5\" PosY=\"200\" RectW=\"50\" RectH=\"50\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"));
    ASSERT_TRUE(m_ok);
    // The panel, written last, is requested first. The rest keep their script order, so button 9
    // comes before button 1. The top-level window does not appear, since it is not requested from
    // the factory.
    const std::vector<std::pair<int, int>> order = {{WND_KIND_BASE, 4}, {WND_KIND_BUTTON, 9}, {WND_KIND_BUTTON, 1},
                                                    {WND_KIND_LABELTTF, 5}};
    EXPECT_EQ(w->made, order);
    std::vector<int> drawn;
    // The child list is read in z order, and each z equals the control's index: creation order 4,
    // 9, 1, 5 becomes 1, 4, 5, 9.
    for (engine::Node* c : w->getChildren()) drawn.push_back(c->getZOrder());
    EXPECT_EQ(drawn, (std::vector<int>{1, 4, 5, 9}));
}

TEST_F(LayoutTest, IndexScopes)
{
    RecordingWnd* w = build(kAll);
    ASSERT_TRUE(m_ok);
    CZQBaseSpriteWnd* panel = w->WndAtIndex(kPanel);
    CZQBaseSpriteWnd* row = w->WndAtIndex(kList)->WndAtIndex(kRow);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(row, nullptr);
    // Index 1 exists in three scopes (close, panelOk, rowOk), so a non-null result proves little;
    // the script name tells which control was found. A null name means that nothing may be found.
    struct Case { CZQBaseSpriteWnd* from; int index; const char* name; };
    const Case cases[] = {
        {w, 0, nullptr},                // 0 is never a control
        {w, kClose, "close"},           // the top-level 1, not the panel's
        {panel, kClose, "panelOk"},     // the panel's own 1
        {w, kGold, nullptr},            // inside a panel: not from the top
        {panel, kGold, "gold"},
        {w, kTab3, "tab3"},             // a radio container is searched through
        {w, kRow, "row"},               // a list is searched through ...
        {row, kClose, "rowOk"},         // ... but its item is its own scope
        {w, 99, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CZQBaseSpriteWnd* found = c.from->WndAtIndex(c.index);
        if (!c.name) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->getWindInfo()->Name, c.name);
        }
    }
    // Fresh indices continue above the highest of the top scope (the panel's 3 is not in it).
    EXPECT_EQ(w->getTotalCount(), kFastList + 1);
}

TEST_F(LayoutTest, ChildControlsByIndex)
{
    RecordingWnd* w = build(kAll);
    ASSERT_TRUE(m_ok);
    // The cast gives null both for a missing index and for a control of another class, so the
    // assertion below covers either case.
    auto* title = dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(kTitle));
    CZQBaseSpriteWnd* board = w->WndAtIndex(kBoard);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(w->label(kTitle), title);
    // Only a TrueType label is a label; a bitmap label inside a panel is not found from the top.
    const int notLabels[] = {0, kClose, kBoard, kGold, 99};
    for (int index : notLabels)
        EXPECT_EQ(w->label(index), nullptr) << index;

    // setLabel takes either text or a number. A number is looked up as a text entry, not printed:
    // 12160 shows as "Connected", not as its digits.
    w->setLabel(kTitle, "Hello");
    EXPECT_EQ(title->getString(), "Hello");
    w->setLabel(kTitle, 12160);
    EXPECT_EQ(title->getString(), "Connected");
    // Controls that are not labels, and missing ones, are left alone.
    w->setLabel(kClose, "x");
    // Missing indices and non-label controls are ignored without an error; the title keeping its
    // last text shows that the calls did not land on it.
    w->setLabel(99, "x");
    w->setLabel(kBoard, 12160);
    EXPECT_EQ(title->getString(), "Connected");

    w->setShown(kBoard, false);
    EXPECT_FALSE(board->isVisible());
    w->setShown(kBoard, true);
    EXPECT_TRUE(board->isVisible());
    // A missing index must not fall back to the window itself, which would hide the whole window.
    w->setShown(99, false);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LayoutTest, AbsentAttributesReadZero)
{
    // ScaleX, ScaleY, IsEnable, Show and ConnectionIndex are all left out, so each check below
    // sees what reading stores for an absent attribute.
    RecordingWnd* w = buildText(script("<BUTTON Index=\"3\" PosX=\"10\" PosY=\"100\" RectW=\"40\" RectH=\"40\"/>"));
    ASSERT_TRUE(m_ok);
    CZQBaseSpriteWnd* b = w->WndAtIndex(3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getScaleX(), 0);
    EXPECT_EQ(b->getScaleY(), 0);
    EXPECT_FALSE(b->getIsEnable());
    EXPECT_FALSE(b->isVisible());
    // Reading overwrites the record's default of -1 with 0, so code cannot tell an absent
    // ConnectionIndex from one written as 0.
    EXPECT_EQ(b->getWindInfo()->ConnectionIndex, 0);
    // A window made in code keeps the record defaults.
    stWndInfo fresh;
    EXPECT_EQ(fresh.ScaleX, 1.0f);
    EXPECT_TRUE(fresh.IsEnable);
    EXPECT_EQ(fresh.ConnectionIndex, -1);
}

TEST_F(LayoutTest, EveryAttributeReachesItsFieldAndTheFirstOfARepeatWins)
{
    // Names that extend or end another name (Frame, FrameCnt, Frames; Index, ConnectionIndex) and
    // an order of their own: each value must land in its own field.
    RecordingWnd* w = buildText(script(
        "<BASEWND Scroll_Mode=\"3\" ConnectionIndex=\"28\" Frames=\"9\" FrameCnt=\"17\" Frame=\"2\" Index=\"21\" "
        "Index=\"99\" sr_Weight=\"27\" sr_ColorB=\"26\" sr_ColorG=\"25\" sr_ColorR=\"24\" UseStroke=\"1\" "
        "ColorB=\"23\" ColorG=\"22\" ColorR=\"20\" ColorRR=\"5\" MaxFontCount=\"19\" FixWidth=\"18\" "
        "UseComma=\"1\" StartChar=\"48\" Align=\"2\" ScaleY=\"0.25\" ScaleX=\"0.5\" Ani=\"1\" Show=\"1\" "
        "PosY=\"16\" PosX=\"15\" FullSize=\"1\" RectH=\"14\" RectW=\"13\" RectY=\"12\" RectX=\"11\" "
        "IsEnable=\"1\" Name=\"panel\" Radio_First=\"1\" IsScroll=\"1\" name=\"lower\"/>"));
    ASSERT_TRUE(m_ok);
    // Found under 21, the first of the two Index values; the repeated Index="99" is ignored.
    CZQBaseSpriteWnd* p = w->WndAtIndex(21);
    ASSERT_NE(p, nullptr);
    const stWndInfo& r = *p->getWindInfo();
    EXPECT_EQ(r.Name, "panel");
    EXPECT_EQ(r.FileName, "");
    EXPECT_TRUE(r.IsEnable);
    EXPECT_EQ(r.RectX, 11.0f);
    EXPECT_EQ(r.RectY, 12.0f);
    EXPECT_EQ(r.RectW, 13.0f);
    EXPECT_EQ(r.RectH, 14.0f);
    EXPECT_TRUE(r.FullSize);
    EXPECT_EQ(r.PosX, 15.0f);
    EXPECT_EQ(r.PosY, 16.0f);
    // Frames="9" and FrameCnt="17" come earlier in the script, so a match on the beginning of the
    // name would store 9 or 17 here instead of 2.
    EXPECT_EQ(r.Frame, 2);
    EXPECT_EQ(r.Index, 21);
    EXPECT_TRUE(r.Show);
    EXPECT_TRUE(r.Ani);
    EXPECT_EQ(r.ScaleX, 0.5f);
    EXPECT_EQ(r.ScaleY, 0.25f);
    EXPECT_EQ(r.FrameCnt, 17);
    EXPECT_EQ(r.Align, 2);
    // StartChar is written as a character code, not as the character: 48 is '0'.
    EXPECT_EQ(r.StartChar, '0');
    EXPECT_TRUE(r.UseComma);
    EXPECT_EQ(r.FixWidth, 18);
    EXPECT_EQ(r.MaxFontCount, 19);
    // A match on the end of the name would take sr_ColorR="24", which comes first in the script;
    // the longer ColorRR="5" must not count either.
    EXPECT_EQ(r.ColorR, 20);
    EXPECT_EQ(r.ColorG, 22);
    EXPECT_EQ(r.ColorB, 23);
    EXPECT_TRUE(r.UseStroke);
    EXPECT_EQ(r.sr_ColorR, 24);
    EXPECT_EQ(r.sr_ColorG, 25);
    EXPECT_EQ(r.sr_ColorB, 26);
    EXPECT_EQ(r.sr_Weight, 27);
    EXPECT_TRUE(r.Radio_First);
    EXPECT_TRUE(r.IsScroll);
    EXPECT_EQ(r.Scroll_Mode, 3);
    // ConnectionIndex ends in Index and is written before it, yet 28 stays here and 21 goes to
    // Index.
    EXPECT_EQ(r.ConnectionIndex, 28);
    EXPECT_EQ(w->WndAtIndex(99), nullptr);
}

TEST_F(LayoutTest, OddNumbersAreTruncatedAndKeptToTheFieldWidth)
{
    RecordingWnd* w = buildText(script(
        "<BASEWND Index=\"7.9\" Frame=\"65537\" Align=\"-1\" ScaleX=\"1e300\" ScaleY=\"nan\" MaxFontCount=\"1e20\" "
        "PosX=\"1\" PosY=\"1\" Show=\"1\" IsEnable=\"2\"/>"));
    ASSERT_TRUE(m_ok);
    // The fraction is cut off, not rounded: 7.9 becomes index 7, where rounding would give 8.
    CZQBaseSpriteWnd* p = w->WndAtIndex(7);
    ASSERT_NE(p, nullptr);
    const stWndInfo& r = *p->getWindInfo();
    EXPECT_EQ(r.Frame, 1);                  // 65537 kept to 16 bits
    EXPECT_EQ(r.Align, 255);                // -1 kept to 8 bits
    // 1e300 is beyond the range of float and is held at the largest finite value instead of
    // becoming infinity.
    EXPECT_EQ(r.ScaleX, std::numeric_limits<float>::max());
    EXPECT_EQ(r.ScaleY, 0.0f);              // not a number reads 0
    // Values beyond 32 bits are clamped, unlike the narrower fields above, which wrap: 1e20
    // becomes 2147483647, while 65537 in Frame becomes 1.
    EXPECT_EQ(r.MaxFontCount, std::numeric_limits<int32_t>::max());
    // Any non-zero number counts as true for a flag, here 2.
    EXPECT_TRUE(r.IsEnable);
}

TEST_F(LayoutTest, BadScriptsReportFailureAndBuildNothing)
{
    // The enciphered flag decides how far a case gets: raw bytes test the decoding step, while
    // enciphered ones decode properly and must be rejected for their XML or structure.
    struct Case { const char* what; std::string bytes; bool enciphered; };
    const Case cases[] = {
        {"empty file", "", false},
        {"not enciphered", "<UI><BASEWND/></UI>", false},
        {"garbled XML", "<UI><BASEWND Index=\"1\"><BUTTON></UI>", true},
        {"two top-level windows", "<UI><BASEWND Show=\"1\"/><BASEWND Show=\"1\"/></UI>", true},
        {"nested too deeply", script(testsupport::nestedXml(testsupport::kHostileDepth)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case rewrites the same path and then builds a new window, so no state of an
        // earlier window can hide a failure.
        writeResource("Data/UI/Bad.UI", c.enciphered ? encipher(c.bytes) : c.bytes);
        RecordingWnd* w = build("Data/UI/Bad.UI");
        EXPECT_FALSE(m_ok);
        EXPECT_FALSE(w->getPreLoad());
        // Failure leaves no partly built window, even where valid elements come before the fault,
        // as in the garbled case.
        EXPECT_EQ(w->getChildrenCount(), 0u);
    }
    RecordingWnd* missing = build("Data/UI/NoSuchWindow.UI");
    EXPECT_FALSE(m_ok);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
}

TEST_F(LayoutTest, UnknownElementsAndMissingRootAreSkipped)
{
    // The capture must exist before the script is read, since the skip message is logged during
    // reading.
    testsupport::LogCapture log;
    RecordingWnd* w = buildText(script(
        "<WIDGET Index=\"3\"><BUTTON Index=\"4\" Show=\"1\"/></WIDGET>"
        "<BUTTON Index=\"5\" PosX=\"1\" PosY=\"1\" Show=\"1\"/>"));
    EXPECT_TRUE(m_ok);
    // Button 4 goes with its unknown parent and is not moved up to the window; its sibling, button
    // 5, is still built.
    EXPECT_EQ(w->WndAtIndex(4), nullptr);
    EXPECT_NE(w->WndAtIndex(5), nullptr);
    EXPECT_TRUE(log.contains("element WIDGET skipped"));

    RecordingWnd* noRoot = buildText("<LAYOUT><BASEWND/></LAYOUT>");
    // A well-formed script without a UI root counts as read, with nothing to build. This differs
    // from the bad scripts, which leave both m_ok and getPreLoad false.
    EXPECT_TRUE(m_ok);
    EXPECT_TRUE(noRoot->getPreLoad());
    EXPECT_EQ(noRoot->getChildrenCount(), 0u);
}

TEST_F(LayoutTest, FactoryThatDropsAnElementSkipsItsSubtree)
{
    // Returning null from the factory is how a window refuses an element; other indices go on to
    // the recording base.
    struct Dropping : RecordingWnd {
        CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override
        {
            return index == 2 ? nullptr : RecordingWnd::getReadChildWnd(kind, index);
        }
    };
    // newWindow creates only a RecordingWnd, so its steps are repeated here: the scene takes its
    // own reference, then release gives up the one from new.
    auto* w = new Dropping();
    m_scene->addChild(w);
    w->release();
    writeScript("Data/UI/Case.UI", script("<BASEWND Index=\"2\" PosX=\"1\" PosY=\"1\" Show=\"1\">"
                                          "<BUTTON Index=\"3\" Show=\"1\"/></BASEWND>"
                                          "<BUTTON Index=\"4\" PosX=\"1\" PosY=\"1\" Show=\"1\"/>"));
    ASSERT_TRUE(w->ReadScriptInfo("Data/UI/Case.UI"));
    EXPECT_EQ(w->WndAtIndex(2), nullptr);
    EXPECT_NE(w->WndAtIndex(4), nullptr);
    // One child means that button 3 was dropped with its refused parent and not attached to the
    // window instead.
    EXPECT_EQ(w->getChildrenCount(), 1u);
}

TEST_F(LayoutTest, MissingImageAlertsAndTheWindowStaysWithoutOne)
{
    RecordingWnd* w = buildText(script("<IMAGE Index=\"3\" FileName=\"Data/UI/nothing_here.png\" PosX=\"1\" PosY=\"1\" Show=\"1\"/>"));
    // A missing image does not fail the script; the control is still created, only without a
    // sprite.
    ASSERT_TRUE(m_ok);
    ASSERT_NE(w->WndAtIndex(3), nullptr);
    EXPECT_EQ(w->WndAtIndex(3)->getWndSprite(), nullptr);
    ASSERT_EQ(engine::AlertBox::shown().size(), 1u);
    EXPECT_EQ(engine::AlertBox::shown()[0],
              (engine::AlertBox::Alert{"CZQBaseSpriteWnd CreateWnd FileName Data/UI/nothing_here.png", "CZQBaseSprite"}));
}

TEST_F(LayoutTest, ShineWindowsRegisterOnceAtCreation)
{
    // Must be created before the script is read, because windows register with the shared
    // controller as they are created.
    auto* ctrl = new CZQWndControler();  // the shared controller, its windows not built
    buildText(script("<BASEWND Name=\"shine\" Index=\"2\" PosX=\"1\" PosY=\"1\" Show=\"1\"/>"
                     "<BASEWND Name=\"shineStar\" Index=\"3\" PosX=\"1\" PosY=\"1\" Show=\"1\"/>"
                     "<BASEWND Name=\"shin\" Index=\"4\" PosX=\"1\" PosY=\"1\" Show=\"1\"/>"));
    // The names are copied out before the controller is released, and the assertions come after
    // that release, so a failed one cannot return early and skip it.
    std::vector<std::string> shines;
    for (CZQBaseSpriteWnd* s : ctrl->getShineWnds())
        shines.push_back(s->getWindInfo()->Name);
    ctrl->release();
    ASSERT_TRUE(m_ok);
    // "shin" falls short of the needed name and stays out, while the longer "shineStar" is
    // accepted. Each appears once, in script order.
    EXPECT_EQ(shines, (std::vector<std::string>{"shine", "shineStar"}));
}

class LazyLoadTest : public WndTest {};

TEST_F(LazyLoadTest, ScriptIsReadOnTheFirstShowOnly)
{
    testsupport::LogCapture log;
    RecordingWnd* w = newWindow();
    w->SetIndex(42);
    // Only sets the path; nothing is read until the window is shown, as the child count of 0
    // confirms.
    w->setUILoadingFileName(kAll);
    EXPECT_EQ(w->getChildrenCount(), 0u);
    w->setVisible(true);
    EXPECT_TRUE(w->getPreLoad());
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->WndAtIndex(kClose), nullptr);
    // The index given before loading survives the read, although the script carries its own
    // attributes for the top-level window.
    EXPECT_EQ(w->getIndex(), 42);
    EXPECT_TRUE(log.contains("Open Load Data/UI/Test_Controls.UI"));
    // A second read would add the controls again, so an unchanged count after hiding and showing
    // proves that the script was read once.
    const std::size_t built = w->getChildrenCount();
    w->setVisible(false);
    w->setVisible(true);
    EXPECT_EQ(w->getChildrenCount(), built);
}

TEST_F(LazyLoadTest, FailedFirstShowIsRetriedOnTheNext)
{
    RecordingWnd* w = newWindow();
    w->setUILoadingFileName("Data/UI/Later.UI");
    // The file does not exist yet, so this show fails to load and getPreLoad stays false, which
    // lets a later show try again.
    w->setVisible(true);
    EXPECT_FALSE(w->getPreLoad());
    EXPECT_EQ(w->getChildrenCount(), 0u);
    writeScript("Data/UI/Later.UI", script("<BUTTON Index=\"3\" PosX=\"1\" PosY=\"1\" Show=\"1\"/>"));
    // No hide is needed in between: another setVisible(true) is enough to retry the read.
    w->setVisible(true);
    EXPECT_TRUE(w->getPreLoad());
    EXPECT_NE(w->WndAtIndex(3), nullptr);
}

TEST_F(LazyLoadTest, OpenAnimationSkipsTheFirstShow)
{
    // Written without script(), because ActionInfo has to stand beside BASEWND under UI and the
    // helper places its body inside BASEWND.
    writeScript("Data/UI/Anim.UI", "<UI><ActionInfo ActionInfo_Index=\"2\"/><BASEWND FullSize=\"1\" Show=\"1\"/></UI>");
    RecordingWnd* w = newWindow();
    w->setUILoadingFileName("Data/UI/Anim.UI");
    w->setVisible(true);
    EXPECT_FALSE(w->isAnimating());
    EXPECT_TRUE(w->isVisible());  // shown at once, without the animation
    w->setVisible(false);
    w->setVisible(true);
    // No frame runs after setVisible, so the animation has only been started and cannot have
    // finished yet.
    EXPECT_TRUE(w->isAnimating()) << "the second show plays open animation 2";
}
