// The interior object itself: its build state from the server clock, the refusal text shown as
// the language table writes it, and the pieces' tint.
#include <gtest/gtest.h>

#include "CafeFixture.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadInfo.h"
#include "data/CZQSpriteReadMgr.h"

namespace {

using cafetest::CafeTest;
using BuildState = CSNGCatInnerObj::BuildState;

class ObjectTest : public CafeTest {
protected:
    engine::RefPtr<CSNGCatInnerObj> make(int type, uint32_t buildTime, int buildCnk)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjType(type);
        info->setObjSubType(1);
        info->setBuildTime(buildTime);
        info->setBuildCnk(static_cast<int8_t>(buildCnk));
        engine::RefPtr<CSNGCatInnerObj> o(new CSNGCatInnerObj());
        o->handCreatorReferenceToPool();
        EXPECT_TRUE(o->init());
        EXPECT_TRUE(o->CreateInnerObj(info.get()));
        return o;
    }
};

TEST_F(ObjectTest, ABuildablesStateComesFromTheSignedElapsedTime)
{
    // The construction box is an effect script.
    CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry(new CZQLoadingSpriteMemMgr());
    registry->release();
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    const uint32_t now = testsupport::kServedClock;
    // The counter row builds in 600 s.
    const struct {
        const char* what;
        uint32_t buildTime;
        int buildCnk;
        BuildState want;
    } cases[] = {
        {"no build recorded", 0, 0, BuildState::Built},
        {"elapsed exactly the build time", now - 600, 0, BuildState::Built},
        {"half way", now - 300, 0, BuildState::Building},
        {"a start ahead of the clock", now + 50, 0, BuildState::Building},
        {"past the build time, not opened", now - 601, 0, BuildState::Unopened},
        {"confirmed by the server", now - 300, 1, BuildState::Built},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = make(4, c.buildTime, c.buildCnk);
        EXPECT_EQ(o->getBuildState(), c.want);
        const bool building = c.want != BuildState::Built;
        EXPECT_EQ(o->getOpacity(), building ? 0 : 255);
        EXPECT_EQ(o->getEffectBox() != nullptr, building) << "the construction box";
        // The finished box (frame 1) is what the tap that opens the build looks for.
        if (o->getEffectBox()) {
            EXPECT_EQ(o->getEffectBox()->getCurFrame(), c.want == BuildState::Unopened ? 1u : 0u);
        }
    }
    // Not buildable (a table row has category 0): a build time changes nothing.
    EXPECT_EQ(make(10, now - 300, 0)->getBuildState(), BuildState::Built);
    registry = nullptr;
    CZQSpriteReadMgr::SpriteReadMgr()->Clear();
}

// The working animation by machine type: the oven's own script, none for the storages, the oven's
// for a type the table does not name; mirrored with the record, turned with a toggle, and gone
// with any value but 2.
TEST_F(ObjectTest, AMachinesWorkingAnimationFollowsItsType)
{
    const struct {
        const char* what;
        int type;
        const char* texture;  // null: no working animation
    } cases[] = {
        {"the oven", 8, "cafe_oven_ani"},
        {"the fridge", 5, nullptr},
        {"the snack booth", 7, nullptr},
        {"the mixer, whose script is not in the sample", 6, nullptr},
        {"a type the table does not name", 45, "cafe_oven_ani"},
    };
    // The game layer keeps the registry of packed scripts and reads the effect pack at start.
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry(new CZQLoadingSpriteMemMgr());
    registry->release();
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = make(c.type, 0, 0);
        o->getObjInfo()->setMirror(1);
        o->setObjDirect(2);
        EXPECT_TRUE(o->isWorking());
        CZQBaseSprite* working = o->getDirect();
        ASSERT_EQ(working != nullptr, c.texture != nullptr);
        if (!working)
            continue;
        std::string look;
        working->describe(look);
        EXPECT_NE(look.find(c.texture), std::string::npos) << look;
        EXPECT_EQ(working->getTag(), CSNGCatInnerObj::kTagDirect);
        EXPECT_TRUE(working->isFlipX()) << "mirrored like the record";
        o->setMirrorEffrct(-1);
        EXPECT_FALSE(working->isFlipX()) << "a toggle turns it with the object";
        o->setMirrorEffrct(1);
        EXPECT_FALSE(working->isFlipX()) << "a plain flip leaves it";
        o->setObjDirect(2);
        EXPECT_EQ(o->getChildrenCount(), 1u) << "a second start replaces the first";
        o->setObjDirect(4);
        EXPECT_EQ(o->getDirect(), nullptr);
        EXPECT_FALSE(o->isWorking());
        o->setObjDirect(2);
        o->setObjDirect(0);
        EXPECT_EQ(o->getDirect(), nullptr);
    }
}

TEST_F(ObjectTest, TheRefusalTextIsShownAsTheLanguageTableWritesIt)
{
    writeResource("Data/Language_en.csv", cafetest::enciphered("Index,Text\r\n3466,%s cannot %d be reached 100%\r\n"));
    CZQLocalizaion::DeleteShareLocalizaion();
    auto o = make(10, 0, 0);
    o->setDisableText(1);
    auto* label = dynamic_cast<engine::LabelTTF*>(o->getChildByTag(CSNGCatInnerObj::kTagDisableText));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "%s cannot %d be reached 100%");
    // Another text replaces it; a kind out of range shows an empty one.
    o->setDisableText(7);
    label = dynamic_cast<engine::LabelTTF*>(o->getChildByTag(CSNGCatInnerObj::kTagDisableText));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(o->getChildrenCount(), 1u);
    o->EndDisableText();
    EXPECT_EQ(o->getChildByTag(CSNGCatInnerObj::kTagDisableText), nullptr);
}

} // namespace

namespace {

// An object drawn from a one-frame grid script of a 40 x 30 picture whose frame is drawn with
// the given offset and carries one touch rectangle (5, 5, 10, 10).
class DrawnObjectTest : public cafetest::CafeTest {
protected:
    engine::RefPtr<CSNGCatInnerObj> drawn(int offsetY, uint8_t mirror = 0)
    {
        const CZQSpriteReadInfo script =
            cafetest::oneFrameScript((resourceDir() / "obj.png").string(), 40, 30, engine::Rect(5, 5, 10, 10), offsetY);

        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjType(10);
        info->setObjSubType(1);
        info->setMirror(mirror);
        engine::RefPtr<CSNGCatInnerObj> o(new CSNGCatInnerObj());
        o->handCreatorReferenceToPool();
        EXPECT_TRUE(o->init());
        EXPECT_TRUE(o->CreateInnerObj(info.get()));
        EXPECT_EQ(o->AddSpriteScriptReadInfo("obj.spr", &script), 1);
        parent->addChild(o.get(), 7);
        return o;
    }
    engine::RefPtr<engine::Node> parent{engine::Node::create()};
};

TEST_F(DrawnObjectTest, TheOutlineLivesInTheParentAndKeepsAHeightWhenTheFrameIsDrawnLow)
{
    const struct {
        int offsetY;
        int width, height;
    } cases[] = {{0, 48, 38}, {6, 48, 44}, {-38, 48, 38}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsetY);
        auto o = drawn(c.offsetY);
        ASSERT_NE(o->getTexture(), nullptr);
        engine::RenderTexture* stroke = o->createStroke(4, engine::Color3B{255, 255, 255}, 130);
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(stroke->getWidth(), c.width);
        EXPECT_EQ(stroke->getHeight(), c.height);
        EXPECT_EQ(stroke->getParent(), parent.get());
        EXPECT_EQ(stroke->getTag(), CSNGCatInnerObj::kTagStroke);
        EXPECT_EQ(stroke->getZOrder(), 6);
        EXPECT_EQ(stroke->commands().size(), 24u) << "the object drawn around itself";
        EXPECT_EQ(o->getColor().g, 255) << "the object's own look is restored";
        o->RemoveStroke();
        EXPECT_EQ(parent->getChildByTag(CSNGCatInnerObj::kTagStroke), nullptr);
        o->removeFromParent();
    }
}

TEST_F(DrawnObjectTest, TouchRectanglesAreMirroredInsideTheBox)
{
    const struct {
        uint8_t mirror;
        engine::Point inside, outside;
    } cases[] = {{0, {10, 20}, {30, 20}}, {1, {30, 20}, {10, 20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mirror));
        auto o = drawn(0, c.mirror);
        o->setAnchorPoint({0, 0});
        o->setPosition({0, 0});
        EXPECT_TRUE(o->IsTouch(c.inside));
        EXPECT_FALSE(o->IsTouch(c.outside));
        o->setVisible(false);
        EXPECT_FALSE(o->IsTouch(c.inside));
        o->removeFromParent();
    }
}

} // namespace

namespace {

class OpacityTest : public cafetest::CafeTest {
protected:
    engine::RefPtr<CSNGCatInnerObj> make(int type, int subtype)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjType(type);
        info->setObjSubType(subtype);
        engine::RefPtr<CSNGCatInnerObj> o(new CSNGCatInnerObj());
        o->handCreatorReferenceToPool();
        EXPECT_TRUE(o->init());
        EXPECT_TRUE(o->CreateInnerObj(info.get()));
        return o;
    }
    static engine::Node* child(CSNGCatInnerObj& o, engine::Node* c, int tag)
    {
        o.addChild(c, 0, tag);
        return c;
    }
};

TEST_F(OpacityTest, ChildrenFollowTheObjectExceptAnOffWorkingAnimation)
{
    auto o = make(10, 1);
    engine::Node* mark = child(*o, new CZQBaseSprite(), CSNGCatInnerObj::kTagUpgradeMark);
    engine::Node* offDirect = child(*o, new CZQBaseSprite(), CSNGCatInnerObj::kTagDirect);
    offDirect->setOpacity(0);
    engine::Node* arrow = child(*o, new CZQBaseSprite(), CSNGCatInnerObj::kTagGuideArrow);
    engine::Node* plain = child(*o, engine::Sprite::create(), 44);
    engine::Node* node = child(*o, engine::Node::create(), 45);
    for (engine::Node* c : {mark, offDirect, arrow})
        c->release();  // the object holds them
    o->setObjOpacity(100, false);
    EXPECT_EQ(o->getOpacity(), 100);
    EXPECT_EQ(mark->getOpacity(), 100);
    EXPECT_EQ(offDirect->getOpacity(), 0);
    EXPECT_EQ(arrow->getOpacity(), 100) << "the arrow takes the plain sprite opacity";
    EXPECT_EQ(plain->getOpacity(), 100);
    EXPECT_EQ(node->getOpacity(), 255) << "not a sprite";
}

TEST_F(OpacityTest, SystemBuildingsAndGardensKeepTheirOpacityUnlessForced)
{
    for (const auto& [type, subtype] : {std::pair{42, 3}, std::pair{56, 1}}) {
        SCOPED_TRACE(type);
        auto o = make(type, subtype);
        engine::Node* plain = child(*o, engine::Sprite::create(), 44);
        o->setObjOpacity(100, false);
        EXPECT_EQ(o->getOpacity(), 255);
        EXPECT_EQ(plain->getOpacity(), 255);
        o->setObjOpacity(100, true);
        EXPECT_EQ(o->getOpacity(), 100);
        EXPECT_EQ(plain->getOpacity(), 100);
    }
}

} // namespace
