// The outside object itself: building from a record or a file, its footprint and depth, touch
// rectangles, the touch handling, mirror, opacity, the construction look and tick, the repair
// effect and its copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "data/CZQObjectTables.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderTexture.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "social/SocialApi.h"
#include "world/CZQPathFinder.h"

namespace {

using outsidetest::kCafe;
// The ground's clock, narrowed to the 32 bits a create time has, so that a case can write a start
// as a plain offset from it.
constexpr uint32_t kNow = static_cast<uint32_t>(logintest::kNow);
constexpr const char* kComplete = "outcafe_objs/complete_system_obj";
// Seconds the sample alchemy works (68/1) take to build.
constexpr uint32_t kAlchemyBuild = 7200;

// The three numbers pick the table row and the file names the script. They are kept apart so that
// a case can pair a real row with a bad script, or a real script with numbers that have no row.
struct Identity {
    int type, subtype, frame;
    const char* file;
};
constexpr Identity kSmithy{62, 1, 0, "out_smithy.spr"};
constexpr Identity kAlchemy{68, 1, 0, "out_alchemy_works.spr"};
constexpr Identity kToolWorks{69, 1, 0, "out_tool_works.spr"};
// The sample decoration: it answers touches like a finished building and shows no scaffold, even
// when its record says it is not built.
constexpr Identity kSign{61, 31, 0, "out_cafe_sign.spr"};

// Each object is held twice, by the scene as a child and by the fixture's list, so a test can take
// one off its parent and still look at it. The grid, the tables and the alert list are shared
// between tests and are reset around each one.
class OutsideObjectTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be asked for here before the rest relies on its work.
        if (HasFatalFailure())
            return;
        // Footprints are written into one shared grid. Tiles left blocked by an earlier test would
        // spoil the checks for free ones.
        CZQPathFinder::getInstance()->clear();
        // The ribbon prices expected by the construction cases are read from this table.
        ASSERT_TRUE(CZQObjectTables::getObjTables()->CSV_ReadScriptInfo(OBJTABLE_RIBBON_FACILITY));
        engine::AlertBox::clear();
    }
    void TearDown() override
    {
        // Detaching with cleanup stops actions and schedules while the fixture's reference still
        // keeps the object alive. The list is emptied after that, and the tables with the objects'
        // rows go last.
        for (auto& o : objects)
            o->removeFromParentAndCleanup(true);
        objects.clear();
        CZQObjectTables::DeleteObjTables();
        CZQPathFinder::getInstance()->clear();
        OutsideTest::TearDown();
    }

    static engine::RefPtr<CSNGOutObjectInfo> info(const Identity& id, engine::Point tile = {-30, 4}, uint8_t mirror = 0,
                                                  uint32_t createTime = 0, bool built = true, int objsId = 8001)
    {
        engine::RefPtr<CSNGOutObjectInfo> r(new CSNGOutObjectInfo());
        // The record starts with the reference of its creation and the RefPtr adds its own.
        // Dropping the first one leaves the RefPtr as sole owner.
        r->release();
        r->setObjsId(objsId);
        r->setObjType(id.type);
        r->setObjSubType(id.subtype);
        r->setObjSpriteFrame(id.frame);
        r->setFileName(id.file);
        r->setMapPos(tile);
        r->setMirror(mirror);
        r->setCreateTime(createTime);
        r->setisBuilding(built);
        return r;
    }
    CSNGCatOutObj* blank()
    {
        // Gives an object in the scene with neither record nor row, for tests that create, fail or
        // copy into it themselves.
        auto* raw = new CSNGCatOutObj();
        // Hands the creation reference to the pool, so that the fixture's list and the scene are
        // what keep the object alive afterwards.
        raw->handCreatorReferenceToPool();
        objects.emplace_back(raw);
        scene->addChild(raw);
        return raw;
    }
    // An object built from a record; the test fails when it does not build.
    CSNGCatOutObj* built(CSNGOutObjectInfo* record)
    {
        CSNGCatOutObj* o = blank();
        // EXPECT instead of ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value. The object comes back even when building failed.
        EXPECT_TRUE(o->CreateOutObj(record));
        return o;
    }
    // An alchemy works under construction with `left` seconds to go (negative: over since).
    CSNGCatOutObj* construction(int64_t left, int objsId = 8002)
    {
        // The sum is done in 64 signed bits, so a negative `left` does not wrap before the cast.
        // With 4000 s left the start lies 3200 s before now, since 7200 - 4000 = 3200.
        const auto start = static_cast<uint32_t>(static_cast<int64_t>(kNow) - kAlchemyBuild + left);
        // The temporary RefPtr lives until this statement ends, which covers the whole creation.
        // After that the object's own hold on the record has to carry it.
        return built(info(kAlchemy, {-38, 4}, 0, start, false, objsId).get());
    }
    // Sets the server time directly. Running frames drives the schedules, while the seconds left
    // follow this value, so tests move the two separately.
    static void setClock(uint32_t seconds) { CZQTimer::getShareLocalizaion()->ServerTime = seconds; }

    // Kept in order of creation. The copy test counts on the first entry being the object it built
    // first.
    std::vector<engine::RefPtr<CSNGCatOutObj>> objects;
};

// --- creation ---

TEST_F(OutsideObjectTest, CreationFailsWithoutRowOrScript)
{
    // `fromFile` chooses the overload under test. `alert` says whether the failure must also be
    // shown to the player, which holds only for a record whose script does not load.
    struct Case {
        const char* name;
        bool fromFile;
        Identity id;
        bool alert;
    };
    // The cases fail at two different steps: 62/9 has no row although its script exists, while
    // 62/1 has a row but names a script that cannot be loaded.
    const Case cases[] = {
        {"record without a row", false, {62, 9, 0, "out_smithy.spr"}, false},
        {"record whose script does not load", false, {62, 1, 0, "out_missing.spr"}, true},
        {"file without a row", true, {62, 9, 0, "out_smithy.spr"}, false},
        {"file whose script does not load", true, {62, 1, 0, "out_missing.spr"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AlertBox::clear();
        CZQPathFinder::getInstance()->clear();
        CSNGCatOutObj* o = blank();
        const bool made = c.fromFile ? o->CreateOutObj(c.id.file, c.id.type, c.id.subtype, c.id.frame, 0, true)
                                     : o->CreateOutObj(info(c.id).get());
        EXPECT_FALSE(made);
        // A failed creation must not leave half an object behind: both the record and the row have
        // to be null again, even where the row had been found.
        EXPECT_EQ(o->getVazObjInfo(), nullptr);
        EXPECT_EQ(o->getVazObjData(), nullptr);
        // Nothing of the failed object stays on the grid.
        EXPECT_EQ(CZQPathFinder::getInstance()->getTileState_OutMap(-31, 3), CZQPathFinder::kFree);
        if (c.alert) {
            // ASSERT, because the next lines index the first alert and would read past the end of
            // an empty list.
            ASSERT_EQ(engine::AlertBox::shown().size(), 1u);
            EXPECT_EQ(engine::AlertBox::shown()[0].message, "outobjinfo error");
            EXPECT_EQ(engine::AlertBox::shown()[0].title, "outobjinfo error");
        } else {
            EXPECT_TRUE(engine::AlertBox::shown().empty());
        }
    }
    // A null record is refused with false and must not be dereferenced.
    EXPECT_FALSE(blank()->CreateOutObj(nullptr));
}

TEST_F(OutsideObjectTest, RecordWritesFootprintDepthAndFlip)
{
    // `blocked` lists tiles inside the footprint, mostly its corners. `free` lists tiles just
    // outside it, so a footprint one tile too large or shifted is caught.
    struct Case {
        const char* name;
        Identity id;
        engine::Point tile;
        uint8_t mirror;
        std::vector<std::pair<int, int>> blocked, free;
    };
    // Footprints run from the anchor tile towards lower x and y; a mirror swaps the sides.
    const Case cases[] = {
        {"3 x 3 smithy", kSmithy, {-30, 4}, 0, {{-30, 4}, {-32, 2}, {-31, 3}}, {{-33, 4}, {-30, 1}, {-29, 4}, {-30, 5}}},
        {"2 x 3 tool works", kToolWorks, {-40, 10}, 0, {{-40, 10}, {-41, 8}}, {{-42, 10}, {-40, 7}}},
        {"2 x 3 tool works mirrored", kToolWorks, {-40, 10}, 1, {{-40, 10}, {-42, 9}}, {{-40, 8}, {-43, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQPathFinder* grid = CZQPathFinder::getInstance();
        // The tool works cases share an anchor, so the plain footprint has to be gone before the
        // mirrored one is checked.
        grid->clear();
        CSNGCatOutObj* o = built(info(c.id, c.tile, c.mirror).get());
        ASSERT_NE(o->getVazObjData(), nullptr);
        // For the tool works at (-40, 10) the plain footprint is x -41 to -40 and y 8 to 10.
        // Mirrored it is x -42 to -40 and y 9 to 10, so (-40, 8) becomes free and (-42, 9) is
        // taken.
        for (auto [x, y] : c.blocked)
            EXPECT_EQ(grid->getTileState_OutMap(x, y), CZQPathFinder::kBlocked) << x << "," << y;
        for (auto [x, y] : c.free)
            EXPECT_EQ(grid->getTileState_OutMap(x, y), CZQPathFinder::kFree) << x << "," << y;
        // Depth is the sum of the anchor's coordinates plus 143: the smithy at (-30, 4) gets 117,
        // the tool works at (-40, 10) gets 113. The mirror does not enter into it.
        EXPECT_EQ(o->getZOrder(), static_cast<int>(c.tile.x + c.tile.y) + 143);
        EXPECT_EQ(o->isFlipX(), c.mirror != 0);
        EXPECT_EQ(o->tileX(), static_cast<int>(c.tile.x));
        EXPECT_EQ(o->tileY(), static_cast<int>(c.tile.y));
    }
}

TEST_F(OutsideObjectTest, FileMakesItsOwnRecord)
{
    CSNGCatOutObj* o = blank();
    // The last two arguments are the mirror and the built flag. They have to arrive in the record
    // the object makes for itself, as no caller's record exists here.
    ASSERT_TRUE(o->CreateOutObj("out_smithy.spr", 62, 1, 0, 1, false));
    const CSNGOutObjectInfo* r = o->getVazObjInfo();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getFileName(), "out_smithy.spr");
    EXPECT_TRUE(r->sameItem(62, 1, 0));
    EXPECT_EQ(r->getMirror(), 1);
    EXPECT_FALSE(r->getisBuilding());
    EXPECT_TRUE(o->isFlipX());
    // No depth here: the world view places a bought object itself.
    EXPECT_EQ(o->getZOrder(), 0);
}

TEST_F(OutsideObjectTest, FavourBalloonOnlyOnTheOwnMap)
{
    struct Case {
        const char* name;
        bool friendMap;
        int check;
        eOUTOBJEFFECT expected;
    };
    // Only the answer 1 puts up the balloon. The last case gives that same answer on a friend's
    // map, so there the map alone must suppress it.
    const Case cases[] = {
        {"own map, favour possible", false, 1, kOutEffectFavor},
        {"own map, favour waits", false, 2, kOutEffectNone},
        {"own map, none", false, 0, kOutEffectNone},
        {"friend's map", true, 1, kOutEffectNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> askedIds;
        // Both hooks have to be linked before the object is built, because the creation itself
        // decides on the balloon.
        appApi().CZQGameLayer.getisFriendMap.link([&c] { return c.friendMap; });
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([&](int mode, int id, CSNGCatInnerObj*, CSNGCatOutObj*, int) {
            EXPECT_EQ(mode, 1);
            askedIds.push_back(id);
            return c.check;
        });
        CSNGCatOutObj* o = built(info(kSmithy, {-30, 4}, 0, 0, true, 8123).get());
        EXPECT_EQ(o->getEffectType(), c.expected);
        // On a friend's map only the missing balloon is required. Whether the check was asked
        // there is left open.
        if (!c.friendMap) {
            ASSERT_FALSE(askedIds.empty());
            // Only the first question is compared, so creation may ask more than once.
            EXPECT_EQ(askedIds.front(), 8123);
        }
    }
}

// --- touch rectangles ---

TEST_F(OutsideObjectTest, TouchRectanglesFollowTheMirror)
{
    // The sign's one rectangle: 100 from the left, 220 wide, 60 from the top, 200 high, in a
    // 400 x 300 frame.
    struct Case {
        const char* name;
        uint8_t mirror;
        float dx, dy; // from the bounding box's bottom left
        bool touched;
    };
    // Across, the plain rectangle covers 100 to 320; mirrored in a width of 400 it covers 80 to
    // 300. So 90 is hit only mirrored and 310 only plain. Upwards it covers 300 - 60 - 200 = 40 to
    // 240, which puts 30 below it and 250 above it.
    const Case cases[] = {
        {"left part, plain", 0, 90, 150, false},   {"left part, mirrored", 1, 90, 150, true},
        {"right part, plain", 0, 310, 150, true},  {"right part, mirrored", 1, 310, 150, false},
        {"below the rectangle", 0, 200, 30, false}, {"above the rectangle", 0, 200, 250, false},
        {"inside", 0, 200, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSNGCatOutObj* o = built(info(kSign, {-22, 1}, c.mirror).get());
        // Points are taken relative to the box, so the cases do not depend on where the tile lies
        // or how the object is scaled.
        const engine::Rect box = o->boundingBox();
        EXPECT_EQ(o->IsTouch({box.origin.x + c.dx, box.origin.y + c.dy}), c.touched);
        // The same point is tried again on the hidden object, which must refuse it even where the
        // visible one accepted.
        o->setVisible(false);
        EXPECT_FALSE(o->IsTouch({box.origin.x + c.dx, box.origin.y + c.dy}));
    }
}

TEST_F(OutsideObjectTest, FrameWithoutRectanglesIsNeverTouched)
{
    // A single-picture script: its frame carries no touch rectangle, only a bounding box.
    CSNGCatOutObj* o = built(info({61, 31, 0, "icon_stamp_a.spr"}, {-22, 1}).get());
    const auto& frames = o->getAniFrames();
    ASSERT_TRUE(frames.size() == 0 || frames.at(o->getCurFrame())->hitRects().empty());
    const engine::Rect box = o->boundingBox();
    // Guards the check below: with an empty box the touch would miss for the wrong reason.
    ASSERT_GT(box.size.width, 0);
    EXPECT_FALSE(o->IsTouch({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}));
}

// --- touch handling ---

TEST_F(OutsideObjectTest, TouchHandlingByKindAndState)
{
    // `left` gives the start of construction and `favour` the answer of the favour check at the
    // time of the touch. The last three are the exact numbers of calls or requests one touch may
    // cause.
    struct Case {
        const char* name;
        Identity id;
        bool built;
        int64_t left; // seconds of construction left
        bool friendMap;
        int favour;
        int result;
        int gauges, completions, favoursDone;
    };
    // The cases fix the order of the decisions. A friend's map wins over everything, even a
    // finished construction. A waiting favour (2) comes before the completion, while an answer of
    // 1 does not hold the completion back. The result is 1 only when nothing was handled for the
    // building.
    const Case cases[] = {
        {"friend's map", kAlchemy, false, -10, true, 0, 0, 0, 0, 0},
        {"decoration", kSign, true, 0, false, 0, 1, 0, 0, 0},
        {"built building", kSmithy, true, 0, false, 0, 1, 0, 0, 0},
        {"favour waits", kAlchemy, false, -10, false, 2, 0, 0, 0, 1},
        {"construction over", kAlchemy, false, 0, false, 0, 0, 0, 1, 0},
        {"construction over long ago", kAlchemy, false, -5000, false, 1, 0, 0, 1, 0},
        // One ribbon finishes the last minute: still time left, so the gauge.
        {"a few seconds left", kAlchemy, false, 30, false, 0, 0, 1, 0, 0},
        // The ribbon table asks none above an hour: still time left.
        {"two hours left", kAlchemy, false, 7000, false, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int gauges = 0;
        int favoursDone = 0;
        // Completions are counted as a difference, because earlier cases in this loop have already
        // sent some.
        const std::size_t completionsBefore = sent(kComplete);
        // While the object is built the hooks give neutral answers. The case's own answers are
        // linked afterwards, so only the touch sees them.
        appApi().CZQGameLayer.getisFriendMap.link([] { return false; });
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return 0; });
        const auto start = static_cast<uint32_t>(static_cast<int64_t>(kNow) - kAlchemyBuild + c.left);
        CSNGCatOutObj* o = built(info(c.id, {-38, 4}, 0, start, c.built, 8002).get());
        appApi().CZQGameLayer.getisFriendMap.link([&c] { return c.friendMap; });
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([&c](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return c.favour; });
        socialApi().CZQFavorInfoAdmin.fnDone_favor_sys_obj.link([&](int mode, engine::Node* object) {
            EXPECT_EQ(mode, 1);
            EXPECT_EQ(object, o);
            ++favoursDone;
        });
        hudApi().CSNGBuildGageWnd.ShowOutObjBuildGage.link([&](bool show, engine::Node* object) {
            EXPECT_TRUE(show);
            EXPECT_EQ(object, o);
            ++gauges;
        });
        EXPECT_EQ(o->IsTouchedEvent(view, {0, 0}), c.result);
        // Lets the bounce start, so that the scale is above its base when it is compared.
        frames(2);
        // The bounce plays for every touch that is not ignored.
        EXPECT_EQ(o->getScale() > o->getBaseScale(), !c.friendMap);
        // An expected completion is waited for until it has been answered. Otherwise settle() runs
        // first, so that the counts below are not taken straight after the touch.
        if (c.completions > 0)
            EXPECT_TRUE(answered(kComplete, completionsBefore + 1));
        else
            settle();
        EXPECT_EQ(gauges, c.gauges);
        EXPECT_EQ(favoursDone, c.favoursDone);
        EXPECT_EQ(sent(kComplete) - completionsBefore, static_cast<std::size_t>(c.completions));
        if (c.completions > 0) {
            // The completion names the cafe first and then the object, by its id and not by type
            // or tile.
            EXPECT_EQ(lastP(kComplete), std::to_string(kCafe) + ",8002");
        }
    }
}

TEST_F(OutsideObjectTest, TouchBouncesAndPlaysTheRowSound)
{
    // Effects are switched on here so that the result does not hang on a stored setting. The
    // cleared call list makes the single sound below belong to this touch.
    engine::SettingsStore::instance().setBool("IsFX", true);
    engine::AudioEngine::instance().clearCalls();
    CSNGCatOutObj* o = built(info(kSmithy).get());
    const float base = o->getBaseScale();
    EXPECT_EQ(o->IsTouchedEvent(view, {0, 0}), 1);
    frames(2);
    EXPECT_GT(o->getScale(), base);
    // Two frames catch the object while enlarged; twenty more must bring it back exactly to its
    // base scale, or repeated touches would make it grow.
    frames(20);
    EXPECT_FLOAT_EQ(o->getScale(), base);
    const auto played = engine::AudioEngine::instance().playedEffects();
    ASSERT_EQ(played.size(), 1u);
    // Looks only for the file's name, since the recorded path may carry a folder in front.
    EXPECT_NE(played[0].find("smithy.mp3"), std::string::npos);
}

// --- construction ---

TEST_F(OutsideObjectTest, BuildTimeIsNeverNegative)
{
    struct Case {
        const char* name;
        uint32_t createTime;
        int seconds, ribbons;
    };
    // With half an hour left the start is 5400 s ago, and 7200 - 5400 = 1800. A start 90000 s ago
    // would give -82800 and must come out as 0. A start ahead of the clock is not cut down to the
    // build time: it gives 7300.
    const Case cases[] = {
        {"just started", kNow, 7200, 0},
        {"started ahead of the clock", kNow + 100, 7300, 0},
        {"half an hour left", kNow - kAlchemyBuild + 1800, 1800, 5},
        {"one second left", kNow - kAlchemyBuild + 1, 1, 1},
        {"ends now", kNow - kAlchemyBuild, 0, 0},
        {"ended long ago", kNow - 90000, 0, 0},
        // A ribbon finish zeroes the start.
        {"finished with ribbons", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSNGCatOutObj* o = built(info(kAlchemy, {-38, 4}, 0, c.createTime, false).get());
        // The flag chooses the unit, false for seconds and true for ribbons. Zero ribbons does not
        // mean finished: the first case still has 7200 s to go.
        EXPECT_EQ(o->fnCheckBuildTime(false), c.seconds);
        EXPECT_EQ(o->fnCheckBuildTime(true), c.ribbons);
        // Hidden under its scaffold while not built.
        EXPECT_EQ(o->getOpacity(), 0);
    }
    // An object without a record has no construction, so the answer is 0 and not a crash.
    EXPECT_EQ(blank()->fnCheckBuildTime(false), 0);
}

TEST_F(OutsideObjectTest, BuildEffectShowsScaffoldAndLowersTheFocus)
{
    struct Case {
        const char* name;
        Identity id;
        bool built;
        int64_t left;
        int focus;
        eOUTOBJEFFECT effect;
        bool timer;
        std::vector<int> focusSet;
    };
    // The focus is lowered to 16 only when the time is over and it stands higher; 9 is left alone.
    // Time left, a built object and a decoration do not touch it.
    const Case cases[] = {
        {"time over, focus above 16", kAlchemy, false, 0, 20, kOutEffectBuilt, false, {16}},
        {"time over, focus below 16", kAlchemy, false, -100, 9, kOutEffectBuilt, false, {}},
        {"time left", kAlchemy, false, 600, 20, kOutEffectBuilding, true, {}},
        {"built", kAlchemy, true, 600, 20, kOutEffectNone, false, {}},
        {"no construction for decorations", kSign, false, 600, 20, kOutEffectNone, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> focusSet;
        // This hook goes on answering the case's focus even after 16 was set. The expected {16}
        // therefore also demands that creation and the explicit check together lower it just once.
        appApi().CZQGameLayer.getFocusIndex.link([&c] { return c.focus; });
        appApi().CZQGameLayer.setFocusIndex.link([&focusSet](int i) { focusSet.push_back(i); });
        const auto start = static_cast<uint32_t>(static_cast<int64_t>(kNow) - kAlchemyBuild + c.left);
        CSNGCatOutObj* o = built(info(c.id, {-38, 4}, 0, start, c.built).get());
        o->fnCheckBuildEffect(true);
        EXPECT_EQ(o->getEffectType(), c.effect);
        EXPECT_EQ(o->isBuildTimerRunning(), c.timer);
        // The flag and the real schedule are checked separately, since either could be left over
        // when the other is cleared.
        EXPECT_EQ(o->isScheduled(engine::schedule_selector(&CSNGCatOutObj::fnBuildTime)), c.timer);
        EXPECT_EQ(focusSet, c.focusSet);
        // The object stays invisible under its scaffold both while building and when the time is
        // over but it has not been opened yet.
        EXPECT_EQ(o->getOpacity(), c.effect == kOutEffectNone ? 255 : 0);
    }
}

TEST_F(OutsideObjectTest, BuildTickEndsWithTheSecondsNotTheRibbons)
{
    // 4000 s left costs no ribbon by the table, yet the building is far from done.
    CSNGCatOutObj* o = construction(4000);
    o->fnCheckBuildEffect(true);
    ASSERT_TRUE(o->isBuildTimerRunning());
    // The last step leaves 10 s, so stopping a little early would be noticed as well.
    for (uint32_t t : {kNow + 1, kNow + 3000, kNow + 3990}) {
        // The clock is moved first; the 41 frames then give the scheduled tick the chance to read
        // the new time.
        setClock(t);
        frames(41);
        EXPECT_TRUE(o->isBuildTimerRunning()) << t;
        EXPECT_EQ(o->getEffectType(), kOutEffectBuilding) << t;
    }
    // Exactly 0 s left already counts as finished.
    setClock(kNow + 4000);
    frames(41);
    EXPECT_FALSE(o->isBuildTimerRunning());
    EXPECT_FALSE(o->isScheduled(engine::schedule_selector(&CSNGCatOutObj::fnBuildTime)));
    EXPECT_EQ(o->getEffectType(), kOutEffectBuilt);
    // The clock going on changes nothing more.
    o->setEffectType(kOutEffectNone);
    // The effect type was cleared by hand as a marker: a tick that was still running would set it
    // to kOutEffectBuilt again.
    setClock(kNow + 4100);
    frames(41);
    EXPECT_EQ(o->getEffectType(), kOutEffectNone);
}

TEST_F(OutsideObjectTest, OpenEventShowsTheBuilding)
{
    // The time is over but the building has not been opened, which is the state the open event
    // starts from.
    CSNGCatOutObj* o = construction(0);
    o->fnCheckBuildEffect(false);
    ASSERT_EQ(o->getOpacity(), 0);
    // A plain sprite with the builder's tag is enough, because the open event has to find the
    // builder by tag.
    auto* builder = engine::Sprite::create();
    o->addChild(builder, 0, kOutTagBuilder);
    o->fnOpenEvent();
    EXPECT_EQ(o->getChildByTag(kOutTagBuilder), nullptr);
    EXPECT_EQ(o->getEffectType(), kOutEffectNone);
    EXPECT_EQ(o->getOpacity(), 255);
}

// --- mirror, opacity, repair, copy ---

TEST_F(OutsideObjectTest, MirrorModesAndWallShade)
{
    struct Case {
        uint8_t start;
        int m;
        uint8_t mirror;
        uint8_t wallShade; // 0: unchanged
    };
    // Mode -1 turns the present mirror round, 1 sets it and 0 clears it, whatever the start. Only
    // the two fixed modes shade a wall, 255 when mirrored and 240 when not.
    const Case cases[] = {
        {0, -1, 1, 0}, {1, -1, 0, 0}, {0, 1, 1, 255}, {1, 1, 1, 255}, {1, 0, 0, 240}, {0, 0, 0, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << int(c.start) << " m " << c.m);
        // Type 12 takes the wall shade; 61 runs through the same modes and must keep its colour.
        for (int type : {12, 61}) {
            CSNGCatOutObj* o = blank();
            auto r = info({type, 1, 0, ""}, {0, 0}, c.start);
            o->setVazObjInfo(r.get());
            // An odd colour that no mode sets, so an untouched object can be told from a shaded
            // one.
            o->setColor({7, 7, 7});
            auto* arrow = engine::Sprite::create();
            o->addChild(arrow, 0, CSNGCatOutObj::kTagNaviArrow);
            o->setMirrorEffrct(c.m);
            EXPECT_EQ(r->getMirror(), c.mirror);
            EXPECT_EQ(o->isFlipX(), c.mirror != 0);
            EXPECT_EQ(arrow->isFlipX(), c.mirror != 0);
            const uint8_t shade = type == 12 && c.wallShade ? c.wallShade : 7;
            EXPECT_EQ(o->getColor().r, shade) << type;
        }
    }
}

TEST_F(OutsideObjectTest, MirrorRelaysTheSignOnlyWhenItTurns)
{
    CSNGCatOutObj* sign = built(info(kSign, {-22, 1}).get());
    // The sign is already unmirrored, so mode 0 changes nothing and its label must not be laid
    // again.
    sign->setMirrorEffrct(0);
    EXPECT_EQ(sign->getEffectType(), kOutEffectNone);
    sign->setMirrorEffrct(1);
    EXPECT_EQ(sign->getEffectType(), kOutEffectSign);
    CSNGCatOutObj* smithy = built(info(kSmithy).get());
    smithy->setMirrorEffrct(1);
    EXPECT_EQ(smithy->getEffectType(), kOutEffectNone);
}

TEST_F(OutsideObjectTest, MirrorRedrawsThePlacementOutline)
{
    showCafe();
    // The outline is looked for in this view, so it has to be the current one before the object is
    // placed in it.
    ASSERT_EQ(VAZPanZoomLayer::current(), view);
    CSNGCatOutObj* o = built(info(kSmithy, {-30, 4}).get());
    // Without cleanup, because the object is only moving to another parent; the fixture's
    // reference keeps it alive in between.
    o->removeFromParentAndCleanup(false);
    view->addChild(o);
    view->setSelectOutObject(o);
    // Lifted: its own footprint no longer counts.
    CZQPathFinder::getInstance()->clear();

    // Without a placement outline nothing is drawn.
    o->setMirrorEffrct(1);
    EXPECT_EQ(view->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);

    struct Case {
        const char* name;
        bool blockFirst;
        engine::Color3B colour;
    };
    // The free place has to come first, since the tile blocked for the second case stays blocked.
    const Case cases[] = {
        {"free place", false, {0, 255, 0}},
        {"taken place", true, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tile (-31, 3) is the middle of the 3 x 3 footprint anchored at (-30, 4), so it lies
        // under the object whichever way it is turned.
        if (c.blockFirst)
            CZQPathFinder::getInstance()->setMapDisAble_OutMap(-31, 3, 1, 1, 0, CZQPathFinder::kBlocked, 0);
        auto* old = engine::Node::create();
        view->addChild(old, 0, VAZPanZoomLayer::kTagPickOutline);
        // Turning the object removes the old outline. This reference keeps the node alive, so that
        // its missing parent can be checked afterwards.
        const engine::RefPtr<engine::Node> keepOld(old);
        o->setMirrorEffrct(-1);
        EXPECT_EQ(old->getParent(), nullptr);
        auto* drawn = dynamic_cast<engine::RenderTexture*>(view->getChildByTag(VAZPanZoomLayer::kTagPickOutline));
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(drawn->getSprite(), nullptr);
        EXPECT_EQ(drawn->getSprite()->getColor(), c.colour);
        // Taken away so that the next case starts with just the one outline it adds.
        view->removeChildByTag(VAZPanZoomLayer::kTagPickOutline, true);
    }
    // The view must not keep the object selected once the fixture takes it down.
    view->setSelectOutObject(nullptr);
}

TEST_F(OutsideObjectTest, OpacityReachesChildrenExceptKeptTags)
{
    CSNGCatOutObj* o = built(info(kSmithy).get());
    auto makeChild = [o](int tag) {
        CZQBaseSprite* s = CZQBaseSprite::create("acquire_eff.spr");
        EXPECT_NE(s, nullptr);
        o->addChild(s, 0, tag);
        return s;
    };
    CZQBaseSprite* overlay = makeChild(7);
    CZQBaseSprite* kept = makeChild(6);
    CZQBaseSprite* arrow = makeChild(CSNGCatOutObj::kTagNaviArrow);
    auto* plain = engine::Sprite::create();
    // Shares tag 6 with the kept sprite but is not a CZQBaseSprite. It does fade, so the exception
    // depends on the class as well as the tag.
    o->addChild(plain, 0, 6);
    o->setObjOpacity(40, false);
    EXPECT_EQ(o->getOpacity(), 40);
    EXPECT_EQ(overlay->getOpacity(), 40);
    EXPECT_EQ(plain->getOpacity(), 40);
    EXPECT_EQ(kept->getOpacity(), 255);
    EXPECT_EQ(arrow->getOpacity(), 255);
    // Already at that opacity: the children are left alone.
    overlay->setOpacity(200);
    // Asking for the opacity the object already has must return early, so the 200 set on the
    // overlay survives.
    o->setObjOpacity(40, false);
    EXPECT_EQ(overlay->getOpacity(), 200);
}

TEST_F(OutsideObjectTest, RepairEffectPlaysAndCleansUp)
{
    CSNGCatOutObj* o = built(info(kSmithy).get());
    const engine::Size size = o->getContentSize();
    o->fnRepairObj();
    auto* glow = o->getChildByTag(CSNGCatOutObj::kTagRepairGlow);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getZOrder(), 100000);
    EXPECT_FLOAT_EQ(glow->getPosition().x, size.width / 2);
    // The glow sits two thirds of the way up: a height of 300 would give 300 - 100 = 200.
    EXPECT_FLOAT_EQ(glow->getPosition().y, size.height - size.height / 3);
    // The glow and two sparks. The sparks are then found as whatever is not the glow.
    ASSERT_EQ(o->getChildrenCount(), 3u);
    std::vector<engine::Node*> sparks;
    for (engine::Node* child : o->getChildren())
        if (child != glow)
            sparks.push_back(child);
    // The sparks wait hidden below the object's lower edge and appear only after a delay.
    for (engine::Node* s : sparks) {
        EXPECT_FALSE(s->isVisible());
        EXPECT_FLOAT_EQ(s->getPosition().y, -20);
    }
    frames(24);
    for (engine::Node* s : sparks)
        EXPECT_TRUE(s->isVisible());
    // Long enough for the whole effect, after which glow and sparks must have removed themselves.
    // Any left over would pile up with each repair.
    frames(200);
    EXPECT_EQ(o->getChildrenCount(), 0u);
}

TEST_F(OutsideObjectTest, CopyOwnsItsOwnRecord)
{
    CSNGCatOutObj* original = built(info(kSmithy, {-30, 4}, 1).get());
    CSNGCatOutObj* copy = blank();
    *copy = *original;
    ASSERT_NE(copy->getVazObjInfo(), nullptr);
    // A shared record would make both objects move and turn together, so the copy needs a record
    // with equal contents but its own address.
    EXPECT_NE(copy->getVazObjInfo(), original->getVazObjInfo());
    EXPECT_TRUE(copy->getVazObjInfo()->sameItem(62, 1, 0));
    EXPECT_EQ(copy->getVazObjInfo()->getMirror(), 1);
    // The table row, unlike the record, is shared by both objects.
    EXPECT_EQ(copy->getVazObjData(), original->getVazObjData());
    EXPECT_TRUE(copy->isFlipX());
    EXPECT_EQ(copy->getAniFrames().size(), original->getAniFrames().size());
    // Moving the copy leaves the original where it stands.
    copy->getVazObjInfo()->setMapPos({-20, 9});
    EXPECT_EQ(original->tileX(), -30);
    // Releasing the original leaves the copy's record alive.
    original->removeFromParentAndCleanup(true);
    // Drops the fixture's reference to the original, which was built first and so stands at the
    // front. The frame after it lets pending releases happen before the copy is read.
    objects.erase(objects.begin());
    frames(1);
    EXPECT_EQ(copy->tileX(), -20);
}

} // namespace
