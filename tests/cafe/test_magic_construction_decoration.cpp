// Three object kinds with their own looks: the magic object's table-driven effect, the
// construction site on the expansion edge, and the animated decorations' moving parts.
#include <gtest/gtest.h>

#include <string>

#include "MapObjectsFixture.h"
#include "cafe/CSNGCatInnerAnimationObj.h"
#include "cafe/CSNGCatInnerMagicObj.h"
#include "cafe/CafeApi.h"
#include "cafe/VAZCatInnerConstruction.h"
#include "engine/render/TMXTiledMap.h"
#include "quests/QuestsApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using cafetest::MapObjectsTest;

// Checks three kinds of object that draw more than one plain sprite, on the shared map fixture
// with its scene, user and object manager. The magic object is built directly and takes its effect
// and animation from a small table written here. The construction site is created against a real
// world view, since it finds its place from the map size and dims the edge around it. The
// decorations are placed through the manager and then started, stopped and ticked, to see that
// their parts move and come back to the saved place.
class MagicObjectTest : public MapObjectsTest {
protected:
    void SetUp() override
    {
        MapObjectsTest::SetUp();
        // Rows 201 to 203 of the sample table: animated only; an effect without a file name;
        // both, with an effect script.
        writeResource("Data/MagicCafeObject.csv", cafetest::enciphered("IsAni,IsEffect,ObjectIndex,EffectName\r\n"
                                                                       "1,0,201,\r\n0,1,202,\r\n1,1,203,magic_eff02.spr\r\n"));
        // Drops the tables already read, so that the next lookup takes in the file just written.
        CZQObjectTables::DeleteObjTables();
    }

    // Builds the object without the manager. With subtype 1, frames 0, 1 and 2 lead to rows 201,
    // 202 and 203. The result goes into `made` because the object is returned even when its
    // creation failed, so a test must look at `made` before using it.
    engine::RefPtr<CSNGCatInnerMagicObj> make(int frame, bool inven, uint8_t mirror = 0)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(77);
        info->setObjType(49);
        info->setObjSubType(1);
        info->setObjSpriteFrame(frame);
        info->setMirror(mirror);
        info->setMapPos({4, 5});
        info->setFileName("obj_magic.spr");
        auto* raw = new CSNGCatInnerMagicObj();
        raw->handCreatorReferenceToPool();
        engine::RefPtr<CSNGCatInnerMagicObj> o(raw);
        EXPECT_TRUE(o->init());
        // Must be set before CreateInnerObj(), which decides there whether to read the effect and
        // start the animation.
        o->setInven(inven);
        made = o->CreateInnerObj(info.get());
        if (made) {
            EXPECT_NE(o->getObjInfo(), info.get()) << "the object keeps a record of its own";
        }
        return o;
    }
    bool made = false;
};

// An effect needs both the flag and a file name: row 202 has the flag alone, and its object is
// still made, only without an effect. In the inventory even row 203, which has everything, stays a
// still picture.
TEST_F(MagicObjectTest, TheTableDecidesEffectAndAnimation)
{
    const struct {
        const char* what;
        int frame;
        bool inven;
        bool effect, animated, running;
    } cases[] = {
        {"animated only", 0, false, false, true, true},
        {"an effect flag without a file name", 1, false, false, false, false},
        {"effect and animation", 2, false, true, true, true},
        {"in the inventory", 2, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = make(c.frame, c.inven);
        ASSERT_TRUE(made);
        // A running animation changes the frame by itself, so the frame is compared only for
        // objects that stand still.
        if (!c.running) {
            EXPECT_EQ(o->getCurFrame(), c.frame) << "the sprite shows its frame";
        }
        EXPECT_EQ(o->getMagicEffect() != nullptr, c.effect);
        EXPECT_EQ(o->getAnimated(), c.animated);
        EXPECT_EQ(o->numberOfRunningActions() > 0, c.running);
        if (o->getMagicEffect()) {
            EXPECT_EQ(o->getMagicEffect()->getParent(), o.get());
            EXPECT_EQ(o->getMagicEffect()->getPosition().x, o->getContentSize().width / 2);
            EXPECT_GT(o->getMagicEffect()->numberOfRunningActions(), 0u);
        }
    }
}

// A file name that leads nowhere is not treated like an empty one: it makes the creation fail. The
// same row passes in the inventory, where the effect is not looked up.
TEST_F(MagicObjectTest, AnEffectThatDoesNotLoadFailsTheObject)
{
    writeResource("Data/MagicCafeObject.csv",
                  cafetest::enciphered("IsAni,IsEffect,ObjectIndex,EffectName\r\n0,1,201,no_such_effect.spr\r\n"));
    CZQObjectTables::DeleteObjTables();
    make(0, false);
    EXPECT_FALSE(made);
    make(0, true);
    EXPECT_TRUE(made) << "the inventory reads no effect";
}

// The effect is a sprite of its own, so it has to be flipped along with the object: at creation,
// on a turn by -1 and on a direction given as a value.
TEST_F(MagicObjectTest, TheEffectTurnsWithTheObject)
{
    auto o = make(2, false, 1);
    ASSERT_TRUE(made);
    ASSERT_NE(o->getMagicEffect(), nullptr);
    EXPECT_TRUE(o->isFlipX());
    EXPECT_TRUE(o->getMagicEffect()->isFlipX());
    o->setMirrorEffrct(-1);
    EXPECT_FALSE(o->isFlipX());
    EXPECT_FALSE(o->getMagicEffect()->isFlipX());
    o->setMirrorEffrct(1);
    EXPECT_TRUE(o->getMagicEffect()->isFlipX());

    // One call stops both the object's actions and those of its effect.
    o->StopAnimation();
    EXPECT_EQ(o->getMagicEffect()->numberOfRunningActions(), 0u);
    EXPECT_EQ(o->numberOfRunningActions(), 0u);
}

class ConstructionTest : public MapObjectsTest {
protected:
    void SetUp() override
    {
        MapObjectsTest::SetUp();
        // Only quest kind 5 has an entry, and only while questOn is set; the scene merely makes
        // the list non-empty. The demands reported are collected in order.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestInfo.link([this](int kind) {
            return kind == 5 && questOn ? std::vector<engine::Node*>{scene} : std::vector<engine::Node*>{};
        });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([this](int demand) { demands.push_back(demand); });
    }

    // Sets the map size before the tile map is attached, and keeps the view in a member so that
    // tests can change the size later.
    VAZPanZoomLayer* showView(int width, int height)
    {
        view = VAZPanZoomLayer::create();
        scene->addChild(view.get());
        view->setMapSize(width, height);
        engine::TMXTiledMap* map = engine::TMXTiledMap::create("Data/CafeMap.tmx");
        EXPECT_NE(map, nullptr);
        view->setTileMap(map);
        return view.get();
    }

    engine::RefPtr<VAZPanZoomLayer> view;
    bool questOn = true;
    std::vector<int> demands;
};

// With 24 x 24 tiles the site stands at (23, 24 / 2 + 1) = (23, 13). The floor piece on the same
// edge is first moved until its picture covers its own tile, and is then expected to dim to 150.
TEST_F(ConstructionTest, TheSiteStandsOnTheMiddleOfTheGrowingEdge)
{
    showView(24, 24);
    CSNGCatInnerObj* edge = put(13, 1, 0, {23, 20}, 5);
    ASSERT_NE(edge, nullptr);
    ASSERT_TRUE(drawOverTile(edge));
    engine::RefPtr<VAZCatInnerConstruction> site(VAZCatInnerConstruction::create(true));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->getParent(), view.get());
    EXPECT_EQ(site->getTag(), VAZCatInnerConstruction::kTagSite);
    EXPECT_EQ(site->getPosition(), view->getLocationFromTilePos({23, 13}, true)) << "tile (w - 1, h / 2 + 1)";
    EXPECT_EQ(site->getObjInfo()->getMapPos(), view->getTilePosFromLocation(site->getPosition(), true));
    EXPECT_EQ(site->getObjInfo()->getMirror(), 1);
    EXPECT_TRUE(site->isVisible());
    EXPECT_EQ(mgr->fnGetObjtForType(53, 0, 0), site.get()) << "filed with the layer's objects";
    EXPECT_EQ(demands, std::vector<int>{24});
    ASSERT_EQ(mgr->getEdgeTiles().size(), 1u);
    EXPECT_EQ(edge->getOpacity(), 150) << "the edge dims while the site stands";

    // The map grew: the same site moves.
    view->setMapSize(24, 30);
    // The site does not follow the new size by itself; this call works out the place again, (23,
    // 30 / 2 + 1) = (23, 16).
    site->fnSetPosition(true);
    EXPECT_EQ(site->getPosition(), view->getLocationFromTilePos({23, 16}, true));

    site->fnRemoveChild();
    EXPECT_EQ(edge->getOpacity(), 150) << "floors stay dimmed; only walls come back";
    // 45 frames of 0.025 s are 1.125 s, enough for the fade to end. The RefPtr keeps the site
    // alive so that it can still be looked at.
    frames(45);
    EXPECT_EQ(site->getOpacity(), 0) << "faded out";
    EXPECT_EQ(site->numberOfRunningActions(), 0u);
}

// Without a view the site is still built but gets no parent. The false side uses the other edge:
// 24 x 20 gives (24 / 2 + 1, 19) = (13, 19), with mirror 0. No quest is on, so no demand is
// reported.
TEST_F(ConstructionTest, TheOtherSideAndNoWorldView)
{
    questOn = false;
    engine::RefPtr<VAZCatInnerConstruction> unplaced(VAZCatInnerConstruction::create(false));
    ASSERT_NE(unplaced, nullptr) << "built without a world view";
    EXPECT_EQ(unplaced->getParent(), nullptr);
    EXPECT_TRUE(demands.empty());

    showView(24, 20);
    engine::RefPtr<VAZCatInnerConstruction> site(VAZCatInnerConstruction::create(false));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->getPosition(), view->getLocationFromTilePos({13, 19}, true)) << "tile (w / 2 + 1, h - 1)";
    EXPECT_EQ(site->getObjInfo()->getMirror(), 0);

    // The path finder reaches the site through the cafe's links.
    auto& links = cafeApi().VAZCatInnerConstruction;
    // The true side of the same 24 x 20 map: (23, 20 / 2 + 1) = (23, 11).
    engine::RefPtr<engine::Node> linked(links.fnCreate(true));
    auto* made = dynamic_cast<VAZCatInnerConstruction*>(linked.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPosition(), view->getLocationFromTilePos({23, 11}, true));
    links.fnRemoveChild(made);
    EXPECT_GT(made->numberOfRunningActions(), 0u) << "fading out";
}

// Decorations are of type 77: subtype 1 is the reindeer, 2 and 3 are trains. Both flags are read
// through links at each call, so a test can switch them halfway.
class DecorationTest : public MapObjectsTest {
protected:
    void SetUp() override
    {
        MapObjectsTest::SetUp();
        appApi().CZQGameLayer.getbInitEnd.link([this] { return initEnd; });
        worldApi().VAZPanZoomLayer.getReDesign.link([this] { return redesign; });
    }
    CSNGCatInnerAnimationObj* decoration(int subtype, engine::Point tile, unsigned id, uint8_t mirror = 0)
    {
        return dynamic_cast<CSNGCatInnerAnimationObj*>(put(77, subtype, 0, tile, id, mirror));
    }
    bool initEnd = true;
    bool redesign = false;
};

// The squash and dust parts are children of the wagon, so their positions are relative to it and
// they travel along. What is saved is the wagon's place inside the train, (162, 130), not the
// train's own (500, 300).
TEST_F(DecorationTest, ATrainAtTheOriginDoesNotMoveAndStopsAtTheSavedPlace)
{
    CSNGCatInnerAnimationObj* train = decoration(2, {0, 0}, 1);
    ASSERT_NE(train, nullptr);
    CZQBaseSprite* wagon = train->getPart(0);
    CZQBaseSprite* squash = train->getPart(1);
    CZQBaseSprite* dust = train->getPart(2);
    ASSERT_TRUE(wagon && squash && dust);
    EXPECT_EQ(squash->getParent(), wagon);
    EXPECT_EQ(dust->getParent(), wagon);
    EXPECT_FALSE(dust->isVisible());
    EXPECT_EQ(wagon->getPosition(), engine::Point(162, 132));
    EXPECT_EQ(squash->getPosition(), engine::Point(92, 123));
    EXPECT_EQ(dust->getPosition(), engine::Point(165 - squash->getContentSize().width / 2, squash->getContentSize().height + 178));
    ASSERT_EQ(train->getPosition(), engine::Point(0, 0));

    train->Play_Animation();
    EXPECT_EQ(wagon->numberOfRunningActions(), 0u) << "standing at (0, 0) it does not start";
    train->Stop_Animation();
    EXPECT_EQ(wagon->getPosition(), train->getSavedPosition());

    // Away from (0, 0) the train may start, and starting saves the place that stopping goes back
    // to.
    train->setPosition({500, 300});
    mgr->Control_AnimationObj_Action(true);
    EXPECT_EQ(train->getSavedPosition(), engine::Point(162, 130));
    EXPECT_EQ(wagon->getPosition(), engine::Point(162, 130));
    EXPECT_GT(wagon->numberOfRunningActions(), 0u);
    EXPECT_GT(squash->numberOfRunningActions(), 0u);
    frames(20);
    // Leaves the part stretched, as if caught in the middle of its movement, to show that stopping
    // puts the scale back to 1.
    squash->setScale(1.2f);
    mgr->Control_AnimationObj_Action(false);
    EXPECT_EQ(wagon->numberOfRunningActions(), 0u);
    EXPECT_EQ(wagon->getPosition(), engine::Point(162, 130));
    EXPECT_EQ(squash->getScaleY(), 1.0f);
}

// The parts have separate places for the two facings, so a flip moves them as well: the wagon goes
// between x = 80 and x = 162.
TEST_F(DecorationTest, TheTrainsPartsFollowAFlip)
{
    CSNGCatInnerAnimationObj* train = decoration(3, {6, 6}, 2, 1);
    ASSERT_NE(train, nullptr);
    CZQBaseSprite* wagon = train->getPart(0);
    CZQBaseSprite* squash = train->getPart(1);
    ASSERT_TRUE(wagon && squash);
    EXPECT_EQ(wagon->getPosition(), engine::Point(80, 132));
    EXPECT_EQ(squash->getPosition(), engine::Point(155, 120));
    EXPECT_TRUE(wagon->isFlipX());
    EXPECT_FALSE(train->getPart(2)->isFlipX()) << "the dust puff faces the other way";

    // A flip while editing: the tick puts the parts right.
    redesign = true;
    // The flip alone does not touch the parts; the next tick, with the redesign flag on, sees the
    // change and places them again.
    train->setFlipX(false);
    train->tick_for_AnimationObj(0.025f);
    EXPECT_EQ(wagon->getPosition(), engine::Point(162, 132));
    EXPECT_FALSE(wagon->isFlipX());
    train->setMirrorEffrct(1);
    EXPECT_EQ(squash->getPosition(), engine::Point(155, 120));
}

// Unlike the train, the reindeer saves its own position, and does so on starting: tile (5, 5) at
// 100 points a tile is (500, 500). Stopping puts back both that position and the rotation.
TEST_F(DecorationTest, TheReindeersLampsSwapFramesEverySecond)
{
    CSNGCatInnerAnimationObj* reindeer = decoration(1, {5, 5}, 3);
    ASSERT_NE(reindeer, nullptr);
    ASSERT_NE(reindeer->getMainPart(), nullptr);
    EXPECT_EQ(reindeer->getMainPart()->getPosition(), engine::Point(75, 70));
    EXPECT_EQ(reindeer->getSavedPosition(), engine::Point(0, 0)) << "made before it was placed";
    mgr->Control_AnimationObj_Action(true);
    EXPECT_EQ(reindeer->getSavedPosition(), engine::Point(500, 500));
    reindeer->setPosition({510, 505});
    reindeer->setRotation(15);
    mgr->Control_AnimationObj_Action(false);
    EXPECT_EQ(reindeer->getPosition(), engine::Point(500, 500)) << "back where it was saved";
    EXPECT_EQ(reindeer->getRotation(), 0);
    for (int i = 0; i < CSNGCatInnerAnimationObj::kLamps; ++i) {
        ASSERT_NE(reindeer->getPart(i), nullptr);
        EXPECT_TRUE(reindeer->getPart(i)->isFlipX());
    }
    EXPECT_EQ(reindeer->getPart(8)->getPosition(), engine::Point(144, 80));
    // Joins the current frames of the first two lamps, so "01" turning into "10" shows that they
    // swapped.
    const auto frames = [&] {
        return std::to_string(reindeer->getPart(0)->getCurFrame()) + std::to_string(reindeer->getPart(1)->getCurFrame());
    };
    // The timer adds up to 0.6 and 1.0, which is not yet past 1. At 1.01 the lamps swap and the
    // phase is 1; at 1.99 nothing changes; at 2.01 they swap back and the phase is 2. The next
    // tick sets the timer to 0 without adding its 0.01, so the last step ends at 1.01 and not
    // 1.02.
    const struct {
        float dt;
        const char* frames;  // lamps 1 and 2
        int phase;
    } steps[] = {
        {0.6f, "01", 0}, {0.4f, "01", 0},  // exactly 1 s: not yet
        {0.01f, "10", 1}, {0.98f, "10", 1}, {0.02f, "01", 2},
        {0.01f, "01", 0},  // the frame after the second change starts the cycle again
        {1.01f, "10", 1},
    };
    for (const auto& s : steps) {
        reindeer->tick_for_AnimationObj(s.dt);
        EXPECT_EQ(frames(), s.frames) << reindeer->getTimer();
        EXPECT_EQ(reindeer->getBlinkPhase(), s.phase) << reindeer->getTimer();
    }
    EXPECT_FLOAT_EQ(reindeer->getTimer(), 1.01f);

    // The tick returns before it adds the time, so even a step of 5 s leaves the timer as it was.
    initEnd = false;
    reindeer->tick_for_AnimationObj(5);
    EXPECT_FLOAT_EQ(reindeer->getTimer(), 1.01f) << "nothing runs before the start-up ends";
}

} // namespace
