// Every button of the sample layouts, in the state its script opens it, takes a tap at its centre:
// an enabled image or panel later in the same parent would take the touch for itself (a window
// offers a touch to its children topmost first), and the player's tap would do nothing.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_basewnd_fixture.h"

namespace {

using wndtest::RecordingWnd;
using wndtest::WndTest;

bool isButton(const CZQBaseSpriteWnd* w)
{
    return w->getWindType() == WND_KIND_BUTTON || w->getWindType() == WND_KIND_RADIO;
}

// Images, labels and gauges that hold no windows: nothing a player means to tap.
bool isLeafDecoration(CZQBaseSpriteWnd* w)
{
    const uint8_t kind = w->getWindType();
    if (kind < WND_KIND_IMAGE || kind > WND_KIND_PROGRESS)
        return false;
    for (engine::Node* child : w->getChildren())
        if (dynamic_cast<CZQBaseSpriteWnd*>(child))
            return false;
    return true;
}

// Images meant to take the touch from the buttons below them while they show.
bool blocksOnPurpose(const std::string& layout, const std::string& name)
{
    static const std::pair<const char*, const char*> kBlockers[] = {
        {"pet_collect_new03.UI", "preview_back"},  // the pet preview's backdrop keeps the page still
        {"garden_c.UI", "help_picture"},           // a tap on the help picture only hides it
        {"mailbox_new.UI", "taken"},               // a taken gift's mark leaves its take button dead
    };
    for (const auto& [file, image] : kBlockers)
        if (layout == file && name == image)
            return true;
    return false;
}

// Each decoration that takes touches and lies over a button's centre later in the same parent,
// so above it, whatever the two are shown as.
void coveredButtons(engine::Node* parent, const std::string& layout, std::vector<std::string>& out)
{
    std::vector<CZQBaseSpriteWnd*> windows;
    for (engine::Node* child : parent->getChildren())
        if (auto* w = dynamic_cast<CZQBaseSpriteWnd*>(child))
            windows.push_back(w);
    for (std::size_t b = 0; b < windows.size(); ++b) {
        CZQBaseSpriteWnd* button = windows[b];
        if (!isButton(button))
            continue;
        const engine::Rect box = button->boundingBox();
        const engine::Point centre(box.midX(), box.midY());
        for (std::size_t d = b + 1; d < windows.size(); ++d) {
            CZQBaseSpriteWnd* over = windows[d];
            if (isLeafDecoration(over) && over->getIsEnable() && over->boundingBox().containsPoint(centre)
                && !blocksOnPurpose(layout, over->getWindInfo()->Name))
                out.push_back(layout + ": " + over->getWindInfo()->Name + " (" + std::to_string(over->getIndex()) + ") over "
                              + button->getWindInfo()->Name + " (" + std::to_string(button->getIndex()) + ")");
        }
    }
    for (CZQBaseSpriteWnd* w : windows)
        coveredButtons(w, layout, out);
}

// Each button whose centre lies outside a window around it: the touch never gets past that
// window. A scroll list places its rows itself, so a row starts the windows around afresh.
void buttonsOutsideTheirWindows(CZQBaseSpriteWnd* w, std::vector<CZQBaseSpriteWnd*> around, const std::string& layout,
                                std::vector<std::string>& out)
{
    const uint8_t kind = w->getWindType();
    if (isButton(w)) {
        const engine::Size size = w->getContentSize();
        const engine::Point centre = w->convertToWorldSpace({size.width / 2, size.height / 2});
        for (CZQBaseSpriteWnd* outer : around) {
            engine::Node* parent = outer->getParent();
            const engine::Point inParent = parent ? parent->convertToNodeSpace(centre) : centre;
            if (!outer->boundingBox().containsPoint(inParent)) {
                out.push_back(layout + ": " + w->getWindInfo()->Name + " (" + std::to_string(w->getIndex()) + ") outside "
                              + outer->getWindInfo()->Name + " (" + std::to_string(outer->getIndex()) + ")");
                break;
            }
        }
    }
    if (kind == WND_KIND_SCROLL || kind == WND_KIND_SCROLL_OPT)
        around.clear();
    else if (kind == WND_KIND_SCROLLITEM)
        around.assign(1, w);
    else
        around.push_back(w);
    for (engine::Node* child : w->getChildren())
        if (auto* c = dynamic_cast<CZQBaseSpriteWnd*>(child))
            buttonsOutsideTheirWindows(c, around, layout, out);
}

std::vector<std::string> sampleLayouts()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::buildDir() / "Data" / "UI"))
        if (entry.path().extension() == ".UI")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const char* const kOpen = "<UI><BASEWND FullSize=\"1\" RectW=\"800\" RectH=\"480\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">";
const char* const kClosing = "</BASEWND></UI>";

class SampleLayoutTapsTest : public WndTest {};

TEST_F(SampleLayoutTapsTest, NoImageOrLabelTakesTheTapOfAButtonBelowIt)
{
    const std::vector<std::string> layouts = sampleLayouts();
    ASSERT_GT(layouts.size(), 100u);
    std::vector<std::string> covered;
    for (const std::string& name : layouts) {
        RecordingWnd* w = build("Data/UI/" + name);
        if (m_ok)
            coveredButtons(w, name, covered);
        w->removeFromParent();
    }
    for (const std::string& line : covered)
        ADD_FAILURE() << line;
}

TEST_F(SampleLayoutTapsTest, EveryButtonLiesInsideTheWindowsAroundIt)
{
    std::vector<std::string> outside;
    for (const std::string& name : sampleLayouts()) {
        RecordingWnd* w = build("Data/UI/" + name);
        if (m_ok)
            buttonsOutsideTheirWindows(w, {}, name, outside);
        w->removeFromParent();
    }
    for (const std::string& line : outside)
        ADD_FAILURE() << line;
}

TEST_F(SampleLayoutTapsTest, AButtonUnderAnEnabledImageLosesItsTapAndUnderADisabledOneKeepsIt)
{
    for (const bool imageEnabled : {true, false}) {
        RecordingWnd* w = buildText(std::string(kOpen) +
            "<BUTTON Index=\"3\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\" PosX=\"10\" PosY=\"60\" RectW=\"40\" RectH=\"40\"/>"
            "<IMAGE Index=\"4\" IsEnable=\"" + std::string(imageEnabled ? "1" : "0") + "\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\" PosX=\"10\" PosY=\"60\" RectW=\"40\" RectH=\"40\"/>" + kClosing);
        ASSERT_TRUE(m_ok);
        std::vector<std::string> covered;
        coveredButtons(w, "case", covered);
        EXPECT_EQ(covered.size(), imageEnabled ? 1u : 0u);
        const engine::Point centre = w->WndAtIndex(3)->convertToWorldSpace({20, 20});
        w->MessageProc(WND_MSG_BEGAN, centre);
        w->MessageProc(WND_MSG_ENDED, centre);
        const auto ended = w->of(WND_MSG_ENDED);
        EXPECT_EQ(std::count(ended.begin(), ended.end(), std::pair<int, int>{WND_KIND_BUTTON, 3}), imageEnabled ? 0 : 1);
        w->removeFromParent();
    }
}

} // namespace
