// The gauge and the clipping image control.
#include <gtest/gtest.h>

#include "data/CZQBaseSprite.h"
#include "engine/render/PngFile.h"
#include "engine/render/ProgressTimer.h"
#include "test_basewnd_fixture.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd.h"

using namespace wndtest;

namespace {

// Controls of the sample script used here.
enum ImageIndex {
    // These numbers are the controls' indices in Test_Controls.UI and have to change along with
    // that script.
    kBoard = 4,  // image control
    kGauge = 6,  // gauge
};

} // namespace

class ImageTest : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        w = build("Data/UI/Test_Controls.UI");
        // Stops a test before its body runs if the layout did not load, since the tests use w
        // without checking it.
        ASSERT_TRUE(m_ok);
    }
    RecordingWnd* w = nullptr;
};

TEST_F(ImageTest, GaugePercentAndModes)
{
    auto* g = dynamic_cast<CZQProgressWnd*>(w->WndAtIndex(kGauge));
    ASSERT_NE(g, nullptr);
    // The same pointer is checked after every mode change below, so setProgressMode has to alter
    // this timer and not replace it.
    engine::ProgressTimer* p = g->getProgressTimer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getType(), engine::ProgressTimer::Type::Bar);
    // The gauge starts as a bar anchored at its left end, so it fills towards the right.
    EXPECT_EQ(p->getMidpoint(), (engine::Point{0, 0}));
    g->setProgress(0, 50);
    EXPECT_FLOAT_EQ(p->getPercentage(), 0);
    g->setProgress(50, 50);
    EXPECT_FLOAT_EQ(p->getPercentage(), 100);
    g->setProgress(10, 0);  // no maximum: unchanged, not infinite
    EXPECT_FLOAT_EQ(p->getPercentage(), 100);

    struct Case { uint8_t mode; engine::ProgressTimer::Type type; engine::Point mid, rate; };
    // The midpoint is the edge the bar grows from, and the rate names the axis that changes: {1,
    // 0} with {1, 0} grows leftwards from the right edge, {0, 1} with {0, 1} downwards from the
    // top.
    const Case cases[] = {
        {PROGRESS_RIGHT, engine::ProgressTimer::Type::Bar, {1, 0}, {1, 0}},
        {PROGRESS_TOP, engine::ProgressTimer::Type::Bar, {0, 1}, {0, 1}},
        {PROGRESS_BOTTOM, engine::ProgressTimer::Type::Bar, {0, 0}, {0, 1}},
        {PROGRESS_RADIAL, engine::ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}},
        {9, engine::ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}},  // unknown: unchanged
    };
    // The order of the rows matters. Mode 9 must leave the gauge as it was, so it expects the
    // radial values set by the row before it.
    for (const Case& c : cases) {
        g->setProgressMode(c.mode);
        EXPECT_EQ(p->getType(), c.type) << int(c.mode);
        EXPECT_EQ(p->getMidpoint(), c.mid) << int(c.mode);
        EXPECT_EQ(p->getBarChangeRate(), c.rate) << int(c.mode);
    }
}

TEST_F(ImageTest, GaugeWithoutImageReportsFailure)
{
    auto* g = new CZQProgressWnd();
    stWndInfo* info = new stWndInfo();
    // The information is left at its defaults and names no image, so creation reports failure.
    EXPECT_FALSE(g->CreateWnd(w, info));
    // The object exists although its creation failed, so setting progress must cope with having no
    // timer.
    g->setProgress(1, 2);
    EXPECT_EQ(g->getProgressTimer(), nullptr);
}

TEST_F(ImageTest, ClippingDrawsThroughTheRequestedRectangle)
{
    auto* img = dynamic_cast<CZQImageWnd*>(w->WndAtIndex(kBoard));
    ASSERT_NE(img, nullptr);
    img->fnSetClipping(0, 10, 50, 30, false, nullptr, nullptr, nullptr);
    // The clip is checked in the renderer's commands, so a frame has to be drawn after each
    // change.
    frames(1);
    // World position (400, 300), content height 75: y = 300 - 75 + 10.
    EXPECT_EQ(img->getClipX(), 400);
    EXPECT_EQ(img->getClipY(), 235);
    EXPECT_EQ(img->getClipW(), 50);
    EXPECT_EQ(img->getClipH(), 30);
    // An unclipped command is recorded as a rectangle of -1s, which no real clip here equals.
    // Comparing whole lists also checks that the sprite was drawn exactly once.
    auto clipsOfImage = [img] {
        std::vector<engine::Rect> out;
        for (const engine::DrawCommand& c : engine::Director::instance().getRenderer().commands())
            if (c.node == img->getWndSprite()) out.push_back(c.clipped ? c.clip : engine::Rect{-1, -1, -1, -1});
        return out;
    };
    EXPECT_EQ(clipsOfImage(), (std::vector<engine::Rect>{{400, 235, 50, 30}}));
    img->fnCloseClipping();
    frames(1);
    EXPECT_EQ(clipsOfImage(), (std::vector<engine::Rect>{{-1, -1, -1, -1}}));
}

// A control placed past the int range (a layout script's position of 1e30) clips at the range's ends.
TEST_F(ImageTest, ClippingPastTheIntRangeSaturates)
{
    auto* img = dynamic_cast<CZQImageWnd*>(w->WndAtIndex(kBoard));
    ASSERT_NE(img, nullptr);
    // Converting a float beyond the int range to int is undefined in C++, so the code has to limit
    // the value before the conversion.
    img->setPosition({1e30f, -1e30f});
    img->fnSetClipping(0, 10, 50, 30, false, nullptr, nullptr, nullptr);
    frames(1);
    EXPECT_EQ(img->getClipX(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written directly as an int literal.
    EXPECT_EQ(img->getClipY(), -2147483647 - 1);
    // Only the position saturates. The requested size is kept as it is.
    EXPECT_EQ(img->getClipW(), 50);
    EXPECT_EQ(img->getClipH(), 30);
    img->fnCloseClipping();
}

// An image control inside a vertical list is cut to the list's visible band.
TEST_F(ImageTest, NestedInAVerticalListTheScissorIsCutToTheVisibleBand)
{
    auto* img = dynamic_cast<CZQImageWnd*>(w->WndAtIndex(kBoard));
    ASSERT_NE(img, nullptr);
    // The list is never added to the scene. It serves only to supply the visible band, which the
    // cases set directly instead of scrolling.
    auto* list = new CZQScrollWnd();
    auto* info = new stWndInfo();
    info->Scroll_Mode = SCROLLWND_VERTICAL;
    list->CreateWnd(nullptr, info);

    struct Case {
        const char* what;
        int bandY, bandH;     // the list's visible band
        engine::Rect clip;    // the image's top is at y 300, the request 100 high
    };
    // The request covers y 200 to 300. A band of 100 to 250 leaves 200 to 250, height 50, and one
    // of 250 to 280 lies inside it and becomes the clip. A band of 320 to 370 does not meet it,
    // which must give height 0 and not a negative one.
    const Case cases[] = {
        {"reaches past both ends", 250, 30, {400, 250, 60, 30}},
        {"wholly below the band", 320, 50, {400, 200, 60, 0}},
        {"wholly inside", 100, 300, {400, 200, 60, 100}},
        {"top cut off", 100, 150, {400, 200, 60, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->setScrollY(c.bandY);
        list->setScrollH(c.bandH);
        // With the list flag on, y is 300 - 100 = 200, taken from the requested height and not
        // from the content height of 75 used in the plain case.
        img->fnSetClipping(0, 0, 60, 100, true, nullptr, list, nullptr);
        frames(1);
        std::vector<engine::Rect> clips;
        for (const engine::DrawCommand& cmd : engine::Director::instance().getRenderer().commands())
            if (cmd.node == img->getWndSprite())
                clips.push_back(cmd.clip);
        EXPECT_EQ(clips, (std::vector<engine::Rect>{c.clip}));
    }
    // The image was handed the list's pointer, so clipping ends before the list is released.
    img->fnCloseClipping();
    list->release();
}

// An image taken from another sprite sits where that sprite shows its current frame.
TEST_F(ImageTest, ImageFromASpriteIsShiftedByItsCurrentFrameOffset)
{
    writeResource("Data/img/grid.png", "");
    // 64 x 32 holds four columns and two rows of 16 x 16, the eight frames that src.spr declares.
    ASSERT_TRUE(engine::png::writePlain((resourceDir() / "Data/img/grid.png").string(), 64, 32, {255, 255, 255, 255}));
    writeResource("src.spr",
                  "<Sprite><Info MakeType=\"1\" SpriteName=\"Data/img/grid.png\" WidthCount=\"4\" TotalCount=\"8\" "
                  "FrameWidth=\"16\" FrameHeight=\"16\"/></Sprite><Frames>"
                  "<F FrameNo=\"0\" FrameDelay=\"0.1\" ScaleX=\"1\" ScaleY=\"1\"/>"
                  "<F FrameNo=\"1\" FrameDelay=\"0.1\" ScaleX=\"1\" ScaleY=\"1\" OffsetX=\"10\" OffsetY=\"-6\"/></Frames>");
    // The source has no parent node, so the RefPtr is what keeps it alive.
    engine::RefPtr<CZQBaseSprite> source = CZQBaseSprite::create("src.spr");
    ASSERT_TRUE(source);
    auto* board = w->WndAtIndex(kBoard);
    ASSERT_NE(board, nullptr);
    const engine::Size size = board->getContentSize();

    source->ChangeFrame(0);
    ASSERT_TRUE(board->setWndImage(source.get(), false));
    EXPECT_EQ(board->getWndSprite()->getPosition(), (engine::Point{size.width / 2, size.height / 2}));

    source->ChangeFrame(1);
    // The image is set again because the offset is taken from the frame current at the time of the
    // call.
    ASSERT_TRUE(board->setWndImage(source.get(), false));
    // The sprite moves by half the frame's offset in the opposite direction: OffsetX 10 puts it 5
    // left of the centre, OffsetY -6 puts it 3 above.
    EXPECT_EQ(board->getWndSprite()->getPosition(), (engine::Point{(size.width - 10) / 2, (size.height + 6) / 2}));
}
