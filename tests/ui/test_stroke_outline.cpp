// Outline textures of windows: the tinted copies drawn around the image into a render texture
// that sits just above it in the window, and the sprite's own state given back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "test_basewnd_fixture.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// Checks the outline code by reading back the draw commands a render texture recorded, so no
// pixels are compared. windowWithSprite builds a window of a given kind and leaves its sprite and
// texture in the fixture's fields; a test then calls createStroke on them and inspects the
// returned texture, its commands and the sprite. The label test goes through refreshStorke instead
// and counts results with strokesIn. The fields refer to the last window built, so a test must
// finish with one window before building the next.
class StrokeTest : public wndtest::WndTest {
protected:
    // A window of `kind` holding a 100 x 50 sprite at (30, 20) with z 2.
    CZQBaseSpriteWnd* windowWithSprite(uint8_t kind)
    {
        auto* w = newWindow();
        w->setWindType(kind);
        texture = engine::Texture2D::createWithSize(100, 50);
        sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(30, 20);
        // Tint, opacity, visibility and position all differ from what the copies are drawn with,
        // so a value left over from drawing shows up in the checks that follow createStroke.
        sprite->setColor({10, 20, 30});
        sprite->setOpacity(90);
        sprite->setVisible(false);
        sprite->setBlendFunc({1, 771});
        w->addChild(sprite, 2, 10001);
        return w;
    }
    // Looks at direct children only and picks them by their runtime type, so two outlines left in
    // one window count as two.
    std::vector<engine::RenderTexture*> strokesIn(CZQBaseSpriteWnd* w) const
    {
        std::vector<engine::RenderTexture*> out;
        for (engine::Node* child : w->getChildren())
            if (auto* rt = dynamic_cast<engine::RenderTexture*>(child))
                out.push_back(rt);
        return out;
    }

    engine::Texture2D* texture = nullptr;
    engine::Sprite* sprite = nullptr;
};

TEST_F(StrokeTest, DrawsTwentyFourTintedCopiesAroundTheCentreAndRestoresTheSprite)
{
    struct Case {
        const char* name;
        uint8_t kind;
        bool additive;
        engine::Point at;  // where the outline sits in the window
    } cases[] = {
        {"image window", WND_KIND_IMAGE, true, {30, 20}},
        // A text label hangs from its corner; the outline texture shows centred on its position.
        {"text label", WND_KIND_LABELTTF, false, {80, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQBaseSpriteWnd* w = windowWithSprite(c.kind);
        engine::RenderTexture* stroke = w->createStroke(sprite, 4, {255, 0, 0}, 200);
        ASSERT_NE(stroke, nullptr);
        // The weight is added on both sides: 100 + 2 * 4 = 108 and 50 + 2 * 4 = 58.
        EXPECT_EQ(stroke->getWidth(), 108);
        EXPECT_EQ(stroke->getHeight(), 58);
        EXPECT_EQ(stroke->getParent(), w);
        EXPECT_EQ(stroke->getTag(), WND_TAG_IMAGE);
        EXPECT_EQ(stroke->getZOrder(), 3);
        // The image window's outline shares the sprite's position. For the label it moves by half
        // the sprite's size: 30 + 50 = 80 and 20 + 25 = 45.
        EXPECT_FLOAT_EQ(stroke->getPosition().x, c.at.x);
        EXPECT_FLOAT_EQ(stroke->getPosition().y, c.at.y);

        const auto& copies = stroke->commands();
        // 24 copies make a full turn in steps of 15 degrees, which is why copy 6 is the one at 90
        // degrees.
        ASSERT_EQ(copies.size(), 24u);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const engine::DrawCommand& d = copies[i];
            EXPECT_EQ(d.node, sprite);
            // Tint and opacity come from the recorded command, not from d.node: that is the sprite
            // itself, which has its old values back by now.
            EXPECT_EQ(d.color, (engine::Color3B{255, 0, 0}));
            EXPECT_EQ(d.opacity, 200);
            // The label's copies keep the sprite's own blend, while the image window's copies
            // replace it.
            const engine::BlendFunc want = c.additive ? engine::BlendFunc{770, 1} : engine::BlendFunc{1, 771};
            EXPECT_EQ(d.blend.src, want.src);
            EXPECT_EQ(d.blend.dst, want.dst);
        }
        // Copy 0 is straight up, copy 6 (90 degrees) to the right, each 4 points from the
        // centre of the 108 x 58 target; the sprite's anchor is its centre.
        EXPECT_NEAR(copies[0].transform.tx + 50, 54, 0.01);
        // The transform places the sprite's lower-left corner, so half its height, 25, is added to
        // reach the centre. 29 is half of 58.
        EXPECT_NEAR(copies[0].transform.ty + 25, 29 + 4, 0.01);
        EXPECT_NEAR(copies[6].transform.tx + 50, 54 + 4, 0.01);
        EXPECT_NEAR(copies[6].transform.ty + 25, 29, 0.01);

        EXPECT_FLOAT_EQ(sprite->getPosition().x, 30);
        EXPECT_FLOAT_EQ(sprite->getPosition().y, 20);
        EXPECT_EQ(sprite->getColor(), (engine::Color3B{10, 20, 30}));
        EXPECT_EQ(sprite->getOpacity(), 90);
        // The sprite went in hidden and 24 draws were still recorded, so hiding it again is part
        // of the restoring.
        EXPECT_FALSE(sprite->isVisible());
        EXPECT_EQ(sprite->getBlendFunc().src, 1u);
        EXPECT_EQ(sprite->getBlendFunc().dst, 771u);
        EXPECT_TRUE(stroke->getTexture()->isAntiAlias());
    }
}

TEST_F(StrokeTest, NothingIsMadeWithoutATexture)
{
    CZQBaseSpriteWnd* w = newWindow();
    engine::Sprite* bare = engine::Sprite::create();
    w->addChild(bare, 0, 10001);
    // The sprite is already a child of the window here, so the missing texture is what makes this
    // return null.
    EXPECT_EQ(w->createStroke(bare, 2, {0, 0, 0}, 255), nullptr);
    EXPECT_EQ(w->createStroke(nullptr, 2, {0, 0, 0}, 255), nullptr);
    EXPECT_TRUE(strokesIn(w).empty());
}

TEST_F(StrokeTest, LabelOutlineFollowsItsWeightAndIsReplacedNotStacked)
{
    CZQBaseSpriteWnd* w = buildText(
        "<UI><BASEWND IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\" Index=\"1\" PosX=\"0\" PosY=\"100\" "
        "RectW=\"300\" RectH=\"100\"><LABELTTF IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\" Index=\"2\" "
        "PosX=\"10\" PosY=\"90\" RectW=\"200\" RectH=\"40\" FixWidth=\"18\" /></BASEWND></UI>");
    auto* label = dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(2));
    ASSERT_NE(label, nullptr);
    label->setString("Cafe");
    ASSERT_NE(label->getLabelTTF(), nullptr);

    label->setLableStroke(0, 0, 0, 2);
    label->refreshStorke();
    // The second refresh must remove the first outline before adding its own, otherwise strokesIn
    // would find two.
    label->refreshStorke();
    const auto strokes = strokesIn(label);
    ASSERT_EQ(strokes.size(), 1u);
    const engine::Size text = label->getLabelTTF()->getTexture()->getContentSize();
    // The text's width loses its fraction first, then gains the weight of 2 on each side.
    EXPECT_EQ(strokes[0]->getWidth(), static_cast<int>(text.width) + 4);
    EXPECT_EQ(strokes[0]->getZOrder(), label->getLabelTTF()->getZOrder() + 1);

    label->setLableStroke(0, 0, 0, 0);
    // A weight of 0 makes the refresh take the old outline away without making a new one.
    label->refreshStorke();
    EXPECT_TRUE(strokesIn(label).empty());
}

} // namespace
