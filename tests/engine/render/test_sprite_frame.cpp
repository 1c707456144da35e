// The sprite-frame cache: frames from an atlas description, look-up, and dropping the frames that
// nothing else holds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using engine::Rect;
using engine::SpriteFrameCache;

namespace {

// Each test here loads one small atlas texture, registers named rectangles of it and then checks
// what the cache answers for a name. Look-ups give raw pointers, so comparing addresses shows
// whether a frame was kept or replaced, and comparing rectangles shows which of two entries for
// one name won.
class SpriteFrameTest : public rendertest::RenderTest {
protected:
    engine::Texture2D* atlas()
    {
        // Large enough that the rectangles the tests cut out of it lie inside the image.
        writePng("atlas.png", 128, 64);
        return engine::TextureCache::instance().addImage("atlas.png");
    }
};

TEST_F(SpriteFrameTest, AtlasDescriptionBecomesFramesInPointsAndPixels)
{
    // With a factor of 1 pixels and points would be equal and a missing conversion would go
    // unnoticed. At 2, the 32 x 16 pixels of "plain" must read as 16 x 8 points.
    engine::Director::instance().setContentScaleFactor(2);
    auto& cache = SpriteFrameCache::instance();
    engine::Texture2D* texture = atlas();
    // Each entry gives name, rectangle, rotation, offset and original size, the measures in
    // pixels. "plain" leaves the original size empty and is expected to report its rectangle's
    // size instead; "trimmed" gives 40 x 30, which becomes 20 x 15 points. "turned" keeps width
    // and height as written, 16 x 32 to 8 x 16, because rotation is only reported as a flag.
    ASSERT_TRUE(cache.addSpriteFrames(
        {
            {"plain", {0, 0, 32, 16}, false, {}, {}},
            {"trimmed", {32, 0, 20, 10}, false, {4, -2}, {40, 30}},
            {"turned", {64, 0, 16, 32}, true, {}, {16, 32}},
        },
        texture));

    struct Case {
        const char* name;
        Rect points;
        bool rotated;
        engine::Point offsetPoints;
        engine::Size originalPoints;
    };
    const Case cases[] = {
        {"plain", {0, 0, 16, 8}, false, {0, 0}, {16, 8}},
        {"trimmed", {16, 0, 10, 5}, false, {2, -1}, {20, 15}},
        {"turned", {32, 0, 8, 16}, true, {0, 0}, {8, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteFrame* f = cache.spriteFrameByName(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getTexture(), texture);
        EXPECT_EQ(f->getRect(), c.points);
        EXPECT_EQ(f->isRotated(), c.rotated);
        EXPECT_EQ(f->getOffset(), c.offsetPoints);
        EXPECT_EQ(f->getOriginalSize(), c.originalPoints);
        EXPECT_EQ(f->getName(), c.name);
    }
    EXPECT_EQ(cache.spriteFrameByName("unknown"), nullptr);
    // The cast selects the overload that takes a texture; the next line goes through the one that
    // takes a file name. Both must fail without leaving "x" behind.
    EXPECT_FALSE(cache.addSpriteFrames({{"x", {0, 0, 1, 1}}}, static_cast<engine::Texture2D*>(nullptr)));
    EXPECT_FALSE(cache.addSpriteFrames({{"x", {0, 0, 1, 1}}}, "missing.png"));
    EXPECT_EQ(cache.spriteFrameByName("x"), nullptr);
}

TEST_F(SpriteFrameTest, AtlasKeepsCachedNamesWhileSingleAddReplaces)
{
    auto& cache = SpriteFrameCache::instance();
    engine::Texture2D* texture = atlas();
    cache.addSpriteFrames({{"a", {0, 0, 8, 8}}}, texture);
    // Looked up before the second atlas arrives, so the frame exists and its address can be
    // compared afterwards.
    engine::SpriteFrame* first = cache.spriteFrameByName("a");

    // The repeated "a" has another rectangle and is passed over, yet the rest of the batch still
    // goes in, so "b" must be found.
    cache.addSpriteFrames({{"a", {8, 8, 8, 8}}, {"b", {16, 0, 8, 8}}}, texture);
    EXPECT_EQ(cache.spriteFrameByName("a"), first);
    EXPECT_NE(cache.spriteFrameByName("b"), nullptr);

    // Adding a single frame follows the opposite rule to an atlas: the newcomer takes over the
    // name.
    engine::SpriteFrame* replacement = engine::SpriteFrame::create(texture, {0, 8, 4, 4});
    cache.addSpriteFrame(replacement, "a");
    EXPECT_EQ(cache.spriteFrameByName("a"), replacement);
    cache.removeSpriteFrameByName("a");
    EXPECT_EQ(cache.spriteFrameByName("a"), nullptr);
}

TEST_F(SpriteFrameTest, FramesNotYetAskedForAnswerAsMadeOnes)
{
    // Atlas frames are made on first look-up: before that they count, keep their name against a
    // later atlas, give way to a single add, and leave with a sweep as any unused frame.
    auto& cache = SpriteFrameCache::instance();
    engine::Texture2D* texture = atlas();
    // "a" appears twice in one atlas. The first entry wins, so its rectangle starts at x 0 and not
    // at 16.
    cache.addSpriteFrames({{"a", {0, 0, 8, 8}}, {"b", {8, 0, 8, 8}}, {"a", {16, 0, 8, 8}}, {"c", {24, 0, 8, 8}}}, texture);
    // "b" is still waiting from the first atlas and keeps x 8; only "d" is new. That leaves a, b,
    // c and d, four names, although no frame has been looked up yet.
    cache.addSpriteFrames({{"b", {32, 0, 8, 8}}, {"d", {40, 0, 8, 8}}}, texture);
    EXPECT_EQ(cache.count(), 4u);
    EXPECT_EQ(cache.spriteFrameByName("a")->getRectInPixels(), (Rect{0, 0, 8, 8}));
    EXPECT_EQ(cache.spriteFrameByName("b")->getRectInPixels(), (Rect{8, 0, 8, 8}));
    EXPECT_EQ(cache.spriteFrameByName("d")->getRectInPixels(), (Rect{40, 0, 8, 8}));
    EXPECT_EQ(cache.spriteFrameByName("a"), cache.spriteFrameByName("a"));
    // Turning waiting entries into frames must not count them a second time.
    EXPECT_EQ(cache.count(), 4u);

    // "c" still waits: replaced, then removed, it does not come back from its atlas.
    const std::size_t removalsBefore = cache.removals();
    engine::SpriteFrame* replacement = engine::SpriteFrame::create(texture, {0, 8, 4, 4});
    cache.addSpriteFrame(replacement, "c");
    EXPECT_EQ(cache.spriteFrameByName("c"), replacement);
    cache.removeSpriteFrameByName("c");
    EXPECT_EQ(cache.spriteFrameByName("c"), nullptr);
    // Two removals: one when the replacement displaced the waiting "c", one when the replacement
    // itself was removed by name.
    EXPECT_EQ(cache.removals(), removalsBefore + 2);

    cache.addSpriteFrames({{"e", {48, 0, 8, 8}}, {"f", {56, 0, 8, 8}}}, texture);
    cache.removeSpriteFrameByName("e");
    EXPECT_EQ(cache.spriteFrameByName("e"), nullptr);
    // Frames still in the autorelease pool count as held, so the sweep would spare them without
    // this drain.
    engine::AutoreleasePool::instance().drain();
    // Read after "e" has gone, so the difference covers the sweep alone: a, b and d, which were
    // made, and f, which was never looked up.
    const std::size_t beforeSweep = cache.removals();
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.spriteFrameByName("f"), nullptr);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.removals(), beforeSweep + 4);
}

TEST_F(SpriteFrameTest, AWaitingNameKeepsItsFrameOnceTheAtlasesBeforeAreUsedUp)
{
    // The first atlas is used up and leaves; the second's name still waits when a third atlas
    // names it again, next to a name made already and a new one.
    auto& cache = SpriteFrameCache::instance();
    engine::Texture2D* texture = atlas();
    cache.addSpriteFrames({{"x", {0, 0, 8, 8}}}, texture);
    // This look-up makes the first atlas's only frame, so nothing of that atlas is left waiting.
    ASSERT_NE(cache.spriteFrameByName("x"), nullptr);
    cache.addSpriteFrames({{"y", {8, 0, 8, 8}}}, texture);
    // Three situations in one batch: "y" waits and keeps x 8 rather than 16, "x" is made and keeps
    // x 0 rather than 24, and "z" is new and gets x 32.
    cache.addSpriteFrames({{"y", {16, 0, 8, 8}}, {"x", {24, 0, 8, 8}}, {"z", {32, 0, 8, 8}}}, texture);
    EXPECT_EQ(cache.count(), 3u);
    ASSERT_NE(cache.spriteFrameByName("y"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("y")->getRectInPixels(), (Rect{8, 0, 8, 8}));
    EXPECT_EQ(cache.spriteFrameByName("x")->getRectInPixels(), (Rect{0, 0, 8, 8}));
    ASSERT_NE(cache.spriteFrameByName("z"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("z")->getRectInPixels(), (Rect{32, 0, 8, 8}));
}

TEST_F(SpriteFrameTest, LooksUpExactlyTheViewedName)
{
    // Names are often formatted into a longer buffer and looked up through a view of part of it.
    auto& cache = SpriteFrameCache::instance();
    engine::Texture2D* texture = atlas();
    cache.addSpriteFrames({{"walk_0001.png", {0, 0, 8, 8}}, {"walk_0001", {8, 0, 8, 8}}}, texture);
    // The first 13 characters spell "walk_0001.png" and the first 9 "walk_0001", both registered;
    // the first 8 and the whole text are not. No terminator follows a partial view, so a look-up
    // that read on to the end of the buffer would miss the names.
    const std::string buffer = "walk_0001.png.tail";
    const std::string_view view(buffer);
    EXPECT_EQ(cache.spriteFrameByName(view.substr(0, 13)), cache.spriteFrameByName("walk_0001.png"));
    EXPECT_EQ(cache.spriteFrameByName(view.substr(0, 9))->getRectInPixels(), (Rect{8, 0, 8, 8}));
    EXPECT_EQ(cache.spriteFrameByName(view.substr(0, 8)), nullptr);
    EXPECT_EQ(cache.spriteFrameByName(view), nullptr);
    EXPECT_EQ(cache.spriteFrameByName(""), nullptr);
}

TEST_F(SpriteFrameTest, OnlyFramesHeldElsewhereSurviveTheUnusedSweep)
{
    auto& cache = SpriteFrameCache::instance();
    engine::Texture2D* texture = atlas();
    cache.addSpriteFrames({{"loose", {0, 0, 8, 8}}, {"animated", {8, 0, 8, 8}}}, texture);
    // One frame under two names, nothing else holding it; and one under two names that is held.
    engine::SpriteFrame* twice = engine::SpriteFrame::create(texture, {16, 0, 8, 8});
    // Two names make two holds by the cache itself. The sweep must not mistake the second for an
    // outside holder.
    cache.addSpriteFrame(twice, "twice.a");
    cache.addSpriteFrame(twice, "twice.b");
    engine::SpriteFrame* heldTwice = engine::SpriteFrame::create(texture, {24, 0, 8, 8});
    cache.addSpriteFrame(heldTwice, "held.a");
    cache.addSpriteFrame(heldTwice, "held.b");

    // The animation is the outside holder, of one frame from the atlas and one added singly.
    engine::Animation* animation = engine::Animation::create({cache.spriteFrameByName("animated"), heldTwice}, 0.1f);
    // Keeps the animation alive through the drain below, and its frames with it.
    animation->retain();
    engine::AutoreleasePool::instance().drain();

    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.spriteFrameByName("loose"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("twice.a"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("twice.b"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("animated"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("held.a"), heldTwice);
    EXPECT_EQ(cache.spriteFrameByName("held.b"), heldTwice);

    // The last hold on the animation goes, and its holds on the frames go too, so the second sweep
    // can empty the cache.
    animation->release();
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.count(), 0u);
}

} // namespace
