// Textures: size from the PNG header, files that do not load, sharing by full path and dropping
// the textures nothing else holds.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using engine::TextureCache;

namespace {

class TextureTest : public rendertest::RenderTest {};

TEST_F(TextureTest, SizeComesFromTheHeaderInPixelsAndPoints)
{
    struct Case {
        int w, h;
        float scale;
        engine::Size points;
    };
    const Case cases[] = {
        {1, 1, 1, {1, 1}},
        {3, 5, 1, {3, 5}},
        {640, 2, 1, {640, 2}},
        {64, 32, 2, {32, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at scale " << c.scale);
        engine::Director::instance().setContentScaleFactor(c.scale);
        const std::string name = "t" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        writePng(name, c.w, c.h);
        engine::Texture2D* t = TextureCache::instance().addImage(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelsWide(), c.w);
        EXPECT_EQ(t->getPixelsHigh(), c.h);
        EXPECT_EQ(t->getContentSize(), c.points);
        EXPECT_EQ(t->getFileName(), name);
    }
}

TEST_F(TextureTest, FilesThatAreNotImagesDoNotMakeTextures)
{
    const std::string good = writePng("good.png", 8, 8);
    std::string header;
    {
        std::ifstream in(good, std::ios::binary);
        header.assign(std::istreambuf_iterator<char>(in), {});
    }
    writeText("text.png", "not an image at all");
    writeText("cut.png", header.substr(0, 12));  // signature and part of the header chunk
    writeText("empty.png", "");
    std::string damaged = header;
    damaged[19] = static_cast<char>(damaged[19] ^ 1);  // the width's low byte; the header's CRC no longer fits
    writeText("damaged.png", damaged);

    for (const char* name : {"missing.png", "text.png", "cut.png", "empty.png", "damaged.png"}) {
        SCOPED_TRACE(name);
        testsupport::LogCapture log;
        EXPECT_EQ(TextureCache::instance().addImage(name), nullptr);
        EXPECT_EQ(engine::Texture2D::createWithFile(folder() + name), nullptr);
        EXPECT_EQ(engine::Sprite::create(name), nullptr);
        EXPECT_TRUE(log.contains(name));
    }
    EXPECT_EQ(TextureCache::instance().count(), 0u);
}

TEST_F(TextureTest, NamesOfTheSameFileShareOneTexture)
{
    writePng("ui/icon.png", 4, 4);
    auto& cache = TextureCache::instance();
    engine::Texture2D* byName = cache.addImage("ui/icon.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache.addImage("ui/./icon.png"), byName);
    EXPECT_EQ(cache.addImage("ui/../ui/icon.png"), byName);
    EXPECT_EQ(cache.addImage("ui//icon.png"), byName);
    EXPECT_EQ(cache.addImage("./ui/icon.png"), byName);
    EXPECT_EQ(cache.addImage("ui/icon.png/."), nullptr);
    EXPECT_EQ(cache.addImage(folder() + "ui/icon.png"), byName);
    EXPECT_EQ(cache.textureForKey("ui/icon.png"), byName);
    EXPECT_EQ(cache.count(), 1u);

    cache.removeTextureForKey("./ui/icon.png");
    EXPECT_EQ(cache.textureForKey("ui/icon.png"), nullptr);
}

// A name that found a texture finds it again without a look at the files, but only while the
// search paths and the texture stay: an order change finds the other file, and a texture that
// left the cache is loaded anew rather than handed out after it is gone.
TEST_F(TextureTest, ANameFindsItsTextureAgainWhileThePathsAndTheTextureStay)
{
    writePng("one/pic.png", 4, 4);
    writePng("two/pic.png", 8, 8);
    auto& files = engine::FileUtils::instance();
    auto& cache = TextureCache::instance();
    files.setSearchPaths({folder() + "one", folder() + "two"});
    engine::Texture2D* first = cache.addImage("pic.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 4);
    EXPECT_EQ(cache.addImage("pic.png"), first);

    files.addSearchPath(folder() + "two", true);
    engine::Texture2D* second = cache.addImage("pic.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPixelsWide(), 8);

    // A name found nowhere is looked for again once its file is there.
    EXPECT_EQ(cache.addImage("late.png"), nullptr);
    writePng("two/late.png", 2, 2);
    ASSERT_NE(cache.addImage("late.png"), nullptr);

    using Drop = void (*)(TextureCache&);
    const std::pair<const char*, Drop> drops[] = {
        {"unused ones", [](TextureCache& c) { c.removeUnusedTextures(); }},
        {"by key", [](TextureCache& c) { c.removeTextureForKey("pic.png"); }},
        {"the texture", [](TextureCache& c) { c.removeTexture(c.textureForKey("pic.png")); }},
        {"all", [](TextureCache& c) { c.removeAllTextures(); }},
    };
    for (const auto& [label, drop] : drops) {
        SCOPED_TRACE(label);
        ASSERT_NE(cache.addImage("pic.png"), nullptr);
        engine::AutoreleasePool::instance().drain();
        drop(cache);
        EXPECT_EQ(cache.textureForKey("pic.png"), nullptr);
        engine::Texture2D* again = cache.addImage("pic.png");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getPixelsWide(), 8);
        EXPECT_EQ(cache.textureForKey("pic.png"), again);
    }
}

TEST_F(TextureTest, TexturesWithoutFilesLiveUnderTheirKey)
{
    auto& cache = TextureCache::instance();
    engine::Texture2D* t = cache.addTexture("target#1", 16, 8);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->getPath().empty());
    EXPECT_EQ(cache.addTexture("target#1", 99, 99), t);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_EQ(cache.textureForKey("target#1"), t);
    EXPECT_EQ(cache.addTexture("empty", 0, 8), nullptr);
}

TEST_F(TextureTest, UnusedTexturesGoAndHeldOnesStay)
{
    writePng("held.png", 4, 4);
    writePng("loose.png", 4, 4);
    writePng("framed.png", 4, 4);
    auto& cache = TextureCache::instance();
    engine::Sprite* sprite = engine::Sprite::create("held.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    ASSERT_NE(cache.addImage("loose.png"), nullptr);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFrames({{"f", {0, 0, 4, 4}}}, "framed.png"));

    // Still in the autorelease pool: not unused yet.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 3u);

    engine::AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("loose.png"), nullptr);
    EXPECT_NE(cache.textureForKey("held.png"), nullptr);
    EXPECT_NE(cache.textureForKey("framed.png"), nullptr);

    // Dropping unused frames first frees their textures, as the game's clean-up does.
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("framed.png"), nullptr);

    sprite->release();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("held.png"), nullptr);
    EXPECT_EQ(cache.count(), 0u);
}

// The one sweep of both caches: a texture whose only other holder was an unused frame goes with
// it. A sprite holds its texture, not the frame it was made from: that frame goes, the texture
// stays.
TEST_F(TextureTest, OneSweepTakesUnusedFramesAndTheTexturesOnlyTheyHeld)
{
    writePng("framed.png", 4, 4);
    writePng("shown.png", 4, 4);
    auto& frames = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFrames({{"framed", {0, 0, 4, 4}}}, "framed.png"));
    ASSERT_TRUE(frames.addSpriteFrames({{"shown", {0, 0, 4, 4}}}, "shown.png"));
    const engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrameName("shown"));
    ASSERT_NE(sprite.get(), nullptr);
    engine::AutoreleasePool::instance().drain();

    engine::removeUnusedSpriteFramesAndTextures();
    EXPECT_EQ(frames.spriteFrameByName("framed"), nullptr);
    EXPECT_EQ(TextureCache::instance().textureForKey("framed.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("shown"), nullptr);
    EXPECT_EQ(TextureCache::instance().textureForKey("shown.png"), sprite->getTexture());
    EXPECT_NE(sprite->getTexture(), nullptr);
}

} // namespace
