// Grey looks and outline strokes: one shader slot shared by two switches, strokes sized and
// placed around their node, one stroke per node, and no stroke outliving its node.
#include <gtest/gtest.h>

#include "data/CZQBaseSprite.h"
#include "data/CZQOutLine.h"
#include "data/SpriteShaders.h"
#include "engine/render/ShaderCache.h"
#include "test_spr_fixture.h"

namespace {

class OutlineTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        writePng("Data/img/box.png", 100, 50);
        writeResource("box.spr", "<Sprite><I MakeType=\"0\" SpriteName=\"Data/img/box.png\" FrameWidth=\"100\" "
                                 "FrameHeight=\"50\" AnchorType=\"4\"/></Sprite><Frames/>");
        m_parent = engine::Node::create();
        runScene()->addChild(m_parent);
    }
    void TearDown() override
    {
        while (!outline().records().empty())
            outline().removeStroke(outline().records().front()->node.get());
        SpriteTest::TearDown();
    }
    static CZQOutLine& outline() { return *CZQOutLine::_OutLineInstance; }
    CZQBaseSprite* boxIn(engine::Node* parent)
    {
        CZQBaseSprite* s = CZQBaseSprite::create("box.spr");
        parent->addChild(s, 3);
        s->setPosition(200, 100);
        return s;
    }
    engine::Node* m_parent = nullptr;
};

TEST_F(OutlineTest, GreySwitchesShareOneShaderSlot)
{
    CZQBaseSprite* s = boxIn(m_parent);
    const std::string& standard = engine::ShaderCache::positionTextureColorFragmentSource();
    EXPECT_EQ(s->getShaderProgram()->fragmentSource(), standard);

    s->setGray(true);
    engine::ShaderProgram* grey = s->getShaderProgram();
    EXPECT_EQ(grey->fragmentSource(), spriteshaders::greyFragmentSource());
    EXPECT_TRUE(grey->isLinked());
    EXPECT_TRUE(grey->hasStandardUniforms());
    EXPECT_EQ(grey->attributeLocation("a_position"), 0);
    EXPECT_EQ(grey->attributeLocation("a_color"), 1);
    EXPECT_EQ(grey->attributeLocation("a_texCoord"), 2);
    s->setGray(true);  // unchanged: no new program
    EXPECT_EQ(s->getShaderProgram(), grey);

    struct Step {
        bool green;
        bool on;
        const std::string* fragment;
    };
    const Step steps[] = {
        {true, true, &spriteshaders::blueGreyFragmentSource()},
        {true, false, &standard},  // grey is still on, but the last call decides
        {false, false, &standard},
        {false, true, &spriteshaders::greyFragmentSource()},
    };
    for (const Step& st : steps) {
        if (st.green)
            s->setGreen(st.on);
        else
            s->setGray(st.on);
        EXPECT_EQ(s->getShaderProgram()->fragmentSource(), *st.fragment) << st.green << st.on;
    }
    EXPECT_NE(spriteshaders::greyFragmentSource().find("vec3(0.299, 0.587, 0.114)"), std::string::npos);
    EXPECT_NE(spriteshaders::blueGreyFragmentSource().find("vec3(0.1, 0.1, 0.5)"), std::string::npos);
}

TEST_F(OutlineTest, AStrokeIsSizedPlacedAndDrawnAroundItsNode)
{
    CZQBaseSprite* s = boxIn(m_parent);
    s->setColor({1, 2, 3});
    engine::RenderTexture* stroke = outline().createStroke(s, 4, {255, 0, 0}, 200);
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->getWidth(), 108);
    EXPECT_EQ(stroke->getHeight(), 58);
    EXPECT_EQ(stroke->getParent(), m_parent);
    EXPECT_EQ(stroke->getTag(), CZQOutLine::kStrokeTag);
    EXPECT_EQ(stroke->getZOrder(), 2);
    EXPECT_EQ(stroke->getPosition(), (engine::Point{200, 100}));  // centred anchor: no shift

    const auto& copies = stroke->commands();
    ASSERT_EQ(copies.size(), 24u);
    for (const auto& c : copies) {
        EXPECT_EQ(c.color, (engine::Color3B{255, 0, 0}));
        EXPECT_EQ(c.opacity, 200);
        EXPECT_EQ(c.blend, CZQOutLine::kStrokeBlend);
    }
    // The sprite is left as it was.
    EXPECT_EQ(s->getPosition(), (engine::Point{200, 100}));
    EXPECT_EQ(s->getColor(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc{});

    // A second stroke replaces the first: one record, one stroke in the parent.
    engine::RenderTexture* again = outline().createStroke(s, 4, {255, 0, 0}, 200);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(outline().records().size(), 1u);
    int strokes = 0;
    for (engine::Node* child : m_parent->getChildren())
        strokes += child->getTag() == CZQOutLine::kStrokeTag;
    EXPECT_EQ(strokes, 1);

    // Redrawing by the stroke itself refills the same texture.
    outline().changeOutLine(again);
    EXPECT_EQ(again->commands().size(), 24u);
    EXPECT_EQ(again->getAnchorPoint(), s->getAnchorPoint());

    // A node that shows no texture gets no stroke.
    EXPECT_EQ(outline().createStroke(engine::Node::create(), 2, {0, 0, 0}, 255), nullptr);
    EXPECT_EQ(outline().records().size(), 1u);
}

TEST_F(OutlineTest, RemovingAndPurgingStrokes)
{
    CZQBaseSprite* s = boxIn(m_parent);
    CZQBaseSprite* other = boxIn(m_parent);
    outline().createStroke(s, 2, {0, 0, 0}, 255);
    outline().createStroke(other, 2, {0, 0, 0}, 255);
    ASSERT_EQ(m_parent->getChildrenCount(), 4u);

    outline().removeStroke(engine::Node::create());  // no record: nothing changes
    EXPECT_EQ(outline().records().size(), 2u);
    outline().removeStroke(s);
    EXPECT_EQ(outline().records().size(), 1u);
    EXPECT_EQ(m_parent->getChildrenCount(), 3u);

    // The node leaves without removeStroke: the record keeps it alive (no dangling pointer),
    // and the next operation purges it together with its stroke.
    engine::RefPtr<engine::Node> watch(other);
    other->removeFromParent();
    tick(1);
    EXPECT_GT(watch->referenceCount(), 1u);
    outline().CleanUp_vtOutLanies();
    EXPECT_TRUE(outline().records().empty());
    EXPECT_EQ(m_parent->getChildrenCount(), 1u);
    EXPECT_EQ(watch->referenceCount(), 1u);
}

} // namespace
