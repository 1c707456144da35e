// The interior object itself: its build state from the server clock, the refusal text shown as
// the language table writes it, and the pieces' tint.
#include <gtest/gtest.h>

#include "CafeFixture.h"
#include "cafe/CSNGCatInnerLightObj.h"
#include "engine/render/SpriteBatchNode.h"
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

// Fixture for objects bound to a hand-made record. The test bodies read back what the binding left
// on the object: build state, opacity, construction box, working animation and refusal label.
class ObjectTest : public CafeTest {
protected:
    // Binds a new object to a new record of the given type, subtype 1. A wrapped new object starts
    // with two references, the creator's and the RefPtr's. The record drops the creator's at once
    // through release(), while the object hands it to the pool, which gives it up later. The
    // checks are EXPECT because gtest's ASSERT macros return without a value, which a function
    // returning an object can't do. After a failure the object still comes back, so the caller's
    // own checks run too.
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
    // The registry is made before the pack is read and kept in a local until the last object is
    // checked, because the construction box is looked up among the packed scripts.
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry(new CZQLoadingSpriteMemMgr());
    registry->release();
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    // Every build time below is written relative to this clock, so the elapsed seconds can be read
    // off each row: now - 300 means 300 s elapsed of the counter's 600.
    const uint32_t now = testsupport::kServedClock;
    // The counter row builds in 600 s.
    const struct {
        const char* what;
        uint32_t buildTime;
        int buildCnk;
        // Expected states by elapsed time: 300 gives Building, exactly 600 gives Built, and 601
        // gives Unopened until the server confirms. The start ahead of the clock shows why the
        // difference must be signed: 50 s ahead is -50, which is below 600 and still Building,
        // while the same subtraction in uint32_t wraps to 4294967246 and would look long finished.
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
        // True for Unopened as well as Building. In both states the object itself is fully
        // transparent and the box stands in its place; the box's frame then tells the two apart.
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
    // The script manager is shared by the whole process and outlives this test, so the registry
    // reference is dropped and the scripts are cleared for whichever test runs next.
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
        // The mirror is set on the record after binding, so the object's own look was built
        // unmirrored. The animation started on the next line can therefore get its flip from the
        // record alone.
        o->getObjInfo()->setMirror(1);
        o->setObjDirect(2);
        // Working is a state of its own: the fridge and the snack booth report it too, although
        // they show no animation.
        EXPECT_TRUE(o->isWorking());
        CZQBaseSprite* working = o->getDirect();
        // Both must be null or both set. This also protects the search further down, since a
        // working sprite then implies a texture name that is not null.
        ASSERT_EQ(working != nullptr, c.texture != nullptr);
        if (!working)
            continue;
        std::string look;
        working->describe(look);
        EXPECT_NE(look.find(c.texture), std::string::npos) << look;
        EXPECT_EQ(working->getTag(), CSNGCatInnerObj::kTagDirect);
        EXPECT_TRUE(working->isFlipX()) << "mirrored like the record";
        // The record goes from 1 back to 0 here, and the animation turns with it. The plain flip
        // to 1 that follows leaves the animation unflipped, so the two kinds of call can be told
        // apart on the same sprite.
        o->setMirrorEffrct(-1);
        EXPECT_FALSE(working->isFlipX()) << "a toggle turns it with the object";
        o->setMirrorEffrct(1);
        EXPECT_FALSE(working->isFlipX()) << "a plain flip leaves it";
        o->setObjDirect(2);
        EXPECT_EQ(o->getChildrenCount(), 1u) << "a second start replaces the first";
        o->setObjDirect(4);
        EXPECT_EQ(o->getDirect(), nullptr);
        EXPECT_FALSE(o->isWorking());
        // Started again so that the value 0 has an animation to remove; after the 4 above there is
        // none left, and a null result would prove nothing.
        o->setObjDirect(2);
        o->setObjDirect(0);
        EXPECT_EQ(o->getDirect(), nullptr);
    }
}

TEST_F(ObjectTest, TheRefusalTextIsShownAsTheLanguageTableWritesIt)
{
    // The row holds %s, %d and a lone % at its end. Used as a format string it would ask for
    // arguments nobody passes, so the label must take it as plain text. Kind 1 shows entry 3466,
    // the one row of this table.
    writeResource("Data/Language_en.csv", cafetest::enciphered("Index,Text\r\n3466,%s cannot %d be reached 100%\r\n"));
    // Drops the shared language table so that the next lookup loads the file just written instead
    // of a table already in memory.
    CZQLocalizaion::DeleteShareLocalizaion();
    auto o = make(10, 0, 0);
    o->setDisableText(1);
    auto* label = dynamic_cast<engine::LabelTTF*>(o->getChildByTag(CSNGCatInnerObj::kTagDisableText));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "%s cannot %d be reached 100%");
    // Another text replaces it; a kind out of range shows an empty one.
    o->setDisableText(7);
    // The label is looked up again because setting another text replaces the child, so the earlier
    // pointer must not be used any more. The child count of 1 further down confirms that the first
    // label has gone.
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
    // Builds an object with a real picture and hangs it in the shared parent. The parent matters
    // because the outline is added beside the object, not inside it. Each caller takes its object
    // off the parent before the next case.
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
        // Order 7 is what the outline test measures against: the outline is expected at 6,
        // directly behind the object.
        parent->addChild(o.get(), 7);
        return o;
    }
    engine::RefPtr<engine::Node> parent{engine::Node::create()};
};

TEST_F(DrawnObjectTest, TheOutlineLivesInTheParentAndKeepsAHeightWhenTheFrameIsDrawnLow)
{
    const struct {
        int offsetY;
        // The outline adds its width of 4 on both sides of the 40 x 30 picture: 40 + 8 = 48 and 30
        // + 8 = 38. An offset of 6 makes the height 38 + 6 = 44. An offset of -38 would bring it
        // to 38 - 38 = 0, an empty texture, so the plain 38 is expected there.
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
        // The script's rectangle counts y from the top, the points from the bottom. In the 30 high
        // box the touch area therefore covers y 15 to 25, which holds 20. Unmirrored it covers x 5
        // to 15; mirrored in the 40 wide box it covers 40 - 15 = 25 to 40 - 5 = 35. The two points
        // swap roles accordingly.
        engine::Point inside, outside;
    } cases[] = {{0, {10, 20}, {30, 20}}, {1, {30, 20}, {10, 20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mirror));
        auto o = drawn(0, c.mirror);
        // With the anchor and the position at the origin, the parent's coordinates equal those of
        // the object's box, so the points above can be used as they are.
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
    engine::RefPtr<CSNGCatInnerObj> make(int type, int subtype) { return cafetest::boundObject(type, subtype); }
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
    // Opacity 0 is how a working animation is switched off. If the object's opacity were passed on
    // to it, the animation would reappear.
    offDirect->setOpacity(0);
    engine::Node* arrow = child(*o, new CZQBaseSprite(), CSNGCatInnerObj::kTagGuideArrow);
    engine::Node* plain = child(*o, engine::Sprite::create(), 44);
    engine::Node* node = child(*o, engine::Node::create(), 45);
    // The list holds the three children made with new, which still carry the creator's reference.
    // The other two came from create(), whose reference belongs to the pool, so releasing them
    // here would drop one too many.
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
        // Unforced, the call leaves the object and its children at 255. The forced call below goes
        // to the same object, so the changed flag alone accounts for the difference.
        o->setObjOpacity(100, false);
        EXPECT_EQ(o->getOpacity(), 255);
        EXPECT_EQ(plain->getOpacity(), 255);
        o->setObjOpacity(100, true);
        EXPECT_EQ(o->getOpacity(), 100);
        EXPECT_EQ(plain->getOpacity(), 100);
    }
}

} // namespace

namespace {

// A child sprite that counts the animation calls it gets, for the object's upgrade mark.
class CountedSprite : public CZQBaseSprite {
public:
    // Neither override calls the base class, so no animation really runs and the counters show
    // exactly the calls passed on by the object.
    void StartAnimation() override { ++starts; }
    void StopAnimation() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

class ObjectMembersTest : public cafetest::CafeTest {
protected:
    // The base fixture comes first, then the cleared script manager, the registry and the two
    // packs. TearDown goes the opposite way, so the scripts are gone before the base fixture ends.
    void SetUp() override
    {
        CafeTest::SetUp();
        // The construction box and the indicators are effect scripts.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = engine::RefPtr<CZQLoadingSpriteMemMgr>(new CZQLoadingSpriteMemMgr());
        registry->release();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
    }
    void TearDown() override
    {
        registry = nullptr;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CafeTest::TearDown();
    }
    static engine::RefPtr<CSNGCatInnerObj> bound(int type, int subtype, uint8_t mirror = 0, uint32_t buildTime = 0)
    {
        return cafetest::boundObject(type, subtype, mirror, buildTime);
    }
    // An object that is initialised but has no record yet, for tests that call a build themselves
    // or need an empty target to copy into.
    static engine::RefPtr<CSNGCatInnerObj> fresh()
    {
        engine::RefPtr<CSNGCatInnerObj> o(new CSNGCatInnerObj());
        o->handCreatorReferenceToPool();
        EXPECT_TRUE(o->init());
        return o;
    }
    // Adds a child made with new and gives up the creator's reference, so the returned pointer is
    // good only while the object keeps the child. The template returns the child's own type, which
    // lets a caller read the counters of a CountedSprite.
    template <class T>
    static T* hang(CSNGCatInnerObj& o, T* child, int tag)
    {
        o.addChild(child, 0, tag);
        child->release();  // the object holds it
        return child;
    }
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
};

TEST_F(ObjectMembersTest, AToggleTurnsEveryPartAndAPlainFlipOnlyTheObjectAndItsBox)
{
    // A counter half built carries its construction box.
    auto o = bound(4, 1, 0, testsupport::kServedClock - 300);
    ASSERT_NE(o->getEffectBox(), nullptr);
    auto* mark = hang(*o, new CZQBaseSprite(), CSNGCatInnerObj::kTagUpgradeMark);
    auto* direct = hang(*o, new CZQBaseSprite(), CSNGCatInnerObj::kTagDirect);
    auto* arrow = hang(*o, new CZQBaseSprite(), CSNGCatInnerObj::kTagGuideArrow);
    // Order of the values: object, construction box, working animation, upgrade mark, guide arrow.
    // Comparing the whole vector catches a part that turns when it should stay as well as one that
    // stays when it should turn.
    const auto flips = [&] {
        return std::vector<bool>{o->isFlipX(), o->getEffectBox()->isFlipX(), direct->isFlipX(), mark->isFlipX(),
                                 arrow->isFlipX()};
    };
    o->setMirrorEffrct(-1);
    EXPECT_EQ(o->getObjInfo()->getMirror(), 1);
    EXPECT_EQ(flips(), (std::vector<bool>{true, true, true, true, true}));
    o->setMirrorEffrct(-1);
    EXPECT_EQ(o->getObjInfo()->getMirror(), 0);
    EXPECT_EQ(flips(), (std::vector<bool>{false, false, false, false, false})) << "twice gives the first look";
    // A value of 0 or 1 sets the mirror instead of toggling it. The object, its box and the guide
    // arrow follow; the working animation and the upgrade mark, third and fourth in the list, keep
    // their side.
    o->setMirrorEffrct(1);
    EXPECT_EQ(flips(), (std::vector<bool>{true, true, false, false, true})) << "the working parts stay";
    o->setMirrorEffrct(0);
    EXPECT_EQ(o->getObjInfo()->getMirror(), 0);
    EXPECT_EQ(flips(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(ObjectMembersTest, AWallIsShadedUnmirroredAndLitMirroredWhicheverWayItIsBuilt)
{
    // The shade is read from the red channel: 240 for an unmirrored wall, 255 for a mirrored one.
    // The toggle, the plain set, the item-triple build and the light object must all agree on it.
    const auto shade = [](const engine::Sprite& s) { return int(s.getColor().r); };
    auto wall = bound(12, 1);
    EXPECT_EQ(shade(*wall), 240);
    wall->setMirrorEffrct(-1);
    EXPECT_EQ(shade(*wall), 255);
    wall->setMirrorEffrct(0);
    EXPECT_EQ(shade(*wall), 240);

    auto built = fresh();
    ASSERT_TRUE(built->CreateInnerObj("", 0, 12, 1, 1));
    EXPECT_EQ(shade(*built), 255);

    for (uint8_t mirror : {0, 1}) {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjType(12);
        info->setObjSubType(1);
        info->setMirror(mirror);
        engine::RefPtr<CSNGCatInnerLightObj> light(new CSNGCatInnerLightObj());
        light->handCreatorReferenceToPool();
        ASSERT_TRUE(light->init());
        ASSERT_TRUE(light->CreateInnerObj(info.get()));
        EXPECT_EQ(shade(*light), mirror ? 255 : 240);
        EXPECT_EQ(light->getObjInfo(), info.get()) << "the light object holds the record itself";
    }
    engine::RefPtr<CSNGCatInnerLightObj> none(new CSNGCatInnerLightObj());
    none->handCreatorReferenceToPool();
    // A null record and a record without a table row are both refused with false, without an
    // assertion or a crash.
    EXPECT_FALSE(none->CreateInnerObj(nullptr));
    engine::RefPtr<CSNGObjectInfo> unknown(new CSNGObjectInfo());
    unknown->release();
    unknown->setObjType(12);
    unknown->setObjSubType(9);
    EXPECT_FALSE(none->CreateInnerObj(unknown.get())) << "no table row";
}

// The item-triple build makes a record of its own and only the look its kind needs: no build
// state, no per-frame work for a machine, no garden pointer, where the bound road has them.
TEST_F(ObjectMembersTest, AnItemTripleBuildsANewRecordWithoutTheBoundLook)
{
    const struct {
        const char* what;
        int type;
    } cases[] = {{"a buildable counter", 4}, {"an oven", 8}, {"a garden", 56}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = fresh();
        ASSERT_TRUE(o->CreateInnerObj("", 0, c.type, 1, 1));
        const CSNGObjectInfo* info = o->getObjInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getObjType(), c.type);
        EXPECT_EQ(info->getMirror(), 1);
        EXPECT_EQ(info->getBuildTime(), testsupport::kServedClock) << "built now";
        EXPECT_TRUE(o->isFlipX());
        // The record says built now, which for a bound counter means 0 of 600 s elapsed and so a
        // construction box. This road skips that step: the state stays Built, the object is opaque
        // and no box is made.
        EXPECT_EQ(o->getBuildState(), CSNGCatInnerObj::BuildState::Built);
        EXPECT_EQ(o->getOpacity(), 255);
        EXPECT_EQ(o->getEffectBox(), nullptr);
        EXPECT_FALSE(o->isUpdateScheduled());
        EXPECT_EQ(o->getEffectGarden(), nullptr);
    }
    auto none = fresh();
    EXPECT_FALSE(none->CreateInnerObj("", 0, 4, 7, 0)) << "no table row";
    // A refused build must not leave a half-made record behind.
    EXPECT_EQ(none->getObjInfo(), nullptr);
    // Bound to records, the same kinds do show those looks: the two roads differ.
    EXPECT_NE(bound(4, 1, 0, testsupport::kServedClock)->getEffectBox(), nullptr);
    // The temporary object lives until the end of the statement, long enough for the check. The
    // oven bound to a record gets the per-frame work that the item-triple oven above lacks.
    EXPECT_TRUE(bound(8, 1)->isUpdateScheduled());
    EXPECT_NE(bound(56, 1)->getEffectGarden(), nullptr);
}

// An expired toy's broken mark stands its own draw offset off the middle, on the mirrored side
// once the toy turns.
TEST_F(ObjectMembersTest, TheBrokenMarkMovesToTheMirroredSide)
{
    const std::string png = (resourceDir() / "mark.png").string();
    SpriteFrameInfo frame;
    frame.offsetX = 6;
    frame.offsetY = 4;
    const CZQSpriteReadInfo script = cafetest::oneFrameScript(png, {10, 10}, frame, png);
    auto toy = bound(2, 1);
    // Fixes the middle at x = 20, the base of both expected positions.
    toy->setContentSize({40, 30});
    // The build hands the creator's reference to the pool; the toy keeps the mark.
    auto* mark = new CZQBaseSprite();
    mark->handCreatorReferenceToPool();
    toy->addChild(mark, 0, CSNGCatInnerObj::kTagBrokenMark);
    ASSERT_EQ(mark->AddSpriteScriptReadInfo("mark.spr", &script), 1);
    ASSERT_FALSE(mark->getAniFrames().empty());
    // The offset is read back from the built frame instead of assuming the 6 and 4 written into
    // the script. For a frame offset of (6, 4) the mirrored mark would stand at (14, -4) and the
    // unmirrored one at (26, 4): both axes change sign.
    const engine::Point offset = mark->getAniFrames().at(0)->getOffset();
    // With an x offset of 0 the mark would have the same x on either side, and the test could not
    // tell them apart.
    ASSERT_NE(offset.x, 0) << "the sample offset reaches the frame";
    toy->setMirrorEffrct(1);
    EXPECT_EQ(mark->getPosition(), engine::Point(20 - offset.x, 0 - offset.y));
    toy->setMirrorEffrct(0);
    EXPECT_EQ(mark->getPosition(), engine::Point(20 + offset.x, 0 + offset.y));
}

TEST_F(ObjectMembersTest, ACopyTakesAnUnsentRecordOfItsOwnAndTheRow)
{
    auto from = bound(10, 1, 1);
    from->getObjInfo()->setObjsId(77);
    from->getObjInfo()->setMapPos({4, 6});
    from->getObjInfo()->setFavorName("Mina");
    auto to = fresh();
    *to = *from;
    ASSERT_NE(to->getObjInfo(), nullptr);
    EXPECT_NE(to->getObjInfo(), from->getObjInfo());
    // The id is unsigned, so the unsent mark is 4294967295, which reads as -1 after the cast. The
    // copy must not keep 77, or two objects would claim one id.
    EXPECT_EQ(static_cast<int32_t>(to->getObjInfo()->getObjsId()), -1);
    EXPECT_EQ(from->getObjInfo()->getObjsId(), 77u) << "the original keeps its id";
    EXPECT_EQ(to->getObjInfo()->getMapPos(), engine::Point(4, 6));
    EXPECT_EQ(to->getObjInfo()->getFavorName(), "Mina");
    EXPECT_EQ(to->getObjInfo()->getMirror(), 1);
    // The table row is shared by pointer, unlike the record, which each object has for itself.
    EXPECT_EQ(to->getObjData(), from->getObjData());
    EXPECT_FALSE(to->isFlipX()) << "only the records are copied";
    // Moving the copy must not move the original, which shows that the two records share no
    // position.
    to->getObjInfo()->setMapPos({9, 9});
    EXPECT_EQ(from->getObjInfo()->getMapPos(), engine::Point(4, 6));
    CSNGCatInnerObj& self = *from;
    *from = self;
    // Had the copy really run, the record would have been replaced by an unsent one with id -1;
    // the kept 77 shows that it stops early.
    EXPECT_EQ(from->getObjInfo()->getObjsId(), 77u) << "a copy onto itself changes nothing";
}

TEST_F(ObjectMembersTest, TheUpgradeMarkAnimatesWithTheObject)
{
    auto o = bound(2, 1);
    o->StartAnimation();  // no mark: only the object
    auto* mark = hang(*o, new CountedSprite(), CSNGCatInnerObj::kTagUpgradeMark);
    o->StartAnimation();
    o->StopAnimation();
    o->StopAnimation();
    // The first start came before the mark was added, so one of the two is counted. Stops are
    // passed on each time, even when nothing runs any more, hence 2.
    EXPECT_EQ(mark->starts, 1);
    EXPECT_EQ(mark->stops, 2);
}

TEST_F(ObjectMembersTest, TheCallbacksTakeTheirNodeOffItsParent)
{
    auto o = bound(10, 1);
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        // Held here so that the node outlives its removal; without this reference, reading its
        // parent afterwards could touch a freed node.
        engine::RefPtr<engine::Node> effect(engine::Node::create());
        o->addChild(effect.get(), 0, 44);
        if (which == 0)
            o->CB_SelfKill(effect.get(), nullptr);
        else
            o->EndMaking_Production_Effect(effect.get());
        EXPECT_EQ(effect->getParent(), nullptr);
        EXPECT_EQ(o->getChildByTag(44), nullptr);
    }
    // A null node must be accepted without effect; the call has no result to check, so getting
    // past it is the test.
    o->EndMaking_Production_Effect(nullptr);
}

} // namespace

namespace {

// The batch node of a picture: its image, or the image beside a frame list, at capacity 29.
TEST_F(DrawnObjectTest, TheBatchNodeIsMadeOnceFromThePicturesImage)
{
    auto o = drawn(0);
    engine::SpriteBatchNode* batch = o->SetBatchNode();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 29u);
    EXPECT_EQ(o->SetBatchNode(), batch) << "the second call finds it";

    // A frame-list picture batches the image of the same name.
    const CZQSpriteReadInfo script = cafetest::oneFrameScript((resourceDir() / "tiles.plist").string(), {20, 20}, {},
                                                    (resourceDir() / "tiles.png").string());
    auto listed = engine::RefPtr<CSNGCatInnerObj>(new CSNGCatInnerObj());
    listed->handCreatorReferenceToPool();
    ASSERT_TRUE(listed->init());
    listed->AddSpriteScriptReadInfo("tiles.spr", &script);
    ASSERT_NE(listed->getSpriteInfo(), nullptr);
    ASSERT_NE(listed->SetBatchNode(), nullptr) << "the .png beside the .plist";
    // No script was ever added to this object, so it has no picture to take an image from, and the
    // answer is null instead of an empty batch.
    engine::RefPtr<CSNGCatInnerObj> bare(new CSNGCatInnerObj());
    bare->handCreatorReferenceToPool();
    EXPECT_EQ(bare->SetBatchNode(), nullptr) << "no picture, no batch";
}

} // namespace
