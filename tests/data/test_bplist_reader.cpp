// Binary frame lists into the sprite-frame cache: the three layouts, the image choice, the
// loaded-once rule and the read again after a sweep of unused frames, and files with a wrong count or cut short.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "SpriteBytes.h"
#include "data/BinaryFrameList.h"
#include "engine/core/Ref.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/DataFixture.h"

namespace {

// Builds binary frame lists byte by byte with SpriteBytes and checks them at two levels:
// BinaryFrameList::parse on a buffer in memory, and BinaryFrameList::load on files written as
// resources. Loading touches state shared by all tests, the record of loaded lists and the
// engine's frame and texture caches, so the fixture empties these before and after each test. The
// load tests follow a list from its file through the choice of image to frames found by name, and
// on to a sweep and a second read.
class FrameListTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // A list recorded as loaded is not read again, so without this an earlier test's load of
        // the same path would leave this test's load with nothing to do.
        BinaryFrameList::forgetLoaded();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
    }
    void TearDown() override
    {
        BinaryFrameList::forgetLoaded();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        // New frames are autoreleased; no frame loop runs here to drain the pool.
        engine::AutoreleasePool::instance().drain();
        DataTest::TearDown();
    }
    void writeImage(const std::string& rel, int w, int h)
    {
        auto path = writeResource(rel, "");
        // The PNG replaces the empty file just written. A failed ASSERT here leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(engine::png::writePlain(path.string(), w, h, engine::Color4B{255, 0, 0, 255}));
    }
    engine::SpriteFrame* frame(const std::string& name)
    {
        return engine::SpriteFrameCache::instance().spriteFrameByName(name);
    }
};

SpriteBytes layout0(unsigned declared = 2)
{
    SpriteBytes b;
    // The header is the layout number, the texture's width and height, and a 16-bit frame count.
    // Two frames follow whatever the count says, so layout0(3) promises one frame too many.
    b.u32(0).u32(64).u32(32).u16(declared);
    // Eight floats follow each name: the rectangle's x, y, width and height, the offset, and the
    // source size.
    b.text("a.png").f32(0).f32(0).f32(16).f32(16).f32(1).f32(-1).f32(18).f32(-18);
    b.text("b.png").f32(16).f32(0).f32(16).f32(8).f32(0).f32(0).f32(16).f32(8);
    return b;
}

SpriteBytes layout2(unsigned rotatedByte, const std::string& texture)
{
    SpriteBytes b;
    b.u32(2).u16(1);
    b.text("r.png").text("{{2,4},{10,20}}").text("{1,-2}").text("{12,22}").u8(rotatedByte);
    // Four metadata texts close the list, and the texture name comes last. It differs from
    // real.png, so a test can tell which of the two names was used.
    b.text("real.png").text("{64,64}").text("stamp").text(texture);
    return b;
}

TEST_F(FrameListTest, Layout0GivesNumbersAndTextureSize)
{
    SpriteBytes b = layout0();
    FrameListData d = BinaryFrameList::parse(b.b.data(), b.size());
    EXPECT_TRUE(d.known);
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.textureWidth, 64u);
    EXPECT_EQ(d.textureHeight, 32u);
    EXPECT_FALSE(d.hasMetadata);
    auto desc = d.descriptions();
    ASSERT_EQ(desc.size(), 2u);
    EXPECT_EQ(desc[0].name, "a.png");
    EXPECT_EQ(desc[0].rect, engine::Rect(0, 0, 16, 16));
    EXPECT_EQ(desc[0].offset, engine::Point(1, -1));
    EXPECT_EQ(desc[0].sourceSize, engine::Size(18, 18));  // untrimmed size taken as absolute
    EXPECT_FALSE(desc[0].rotated);
}

TEST_F(FrameListTest, Layout2RotatedByteAndMetadata)
{
    // 5 stands for the bytes other than 0 and 1: any non-zero byte means rotated, which a
    // comparison with 1 would miss.
    for (unsigned byte : {0u, 1u, 5u}) {
        SCOPED_TRACE(byte);
        SpriteBytes b = layout2(byte, "atlas.png");
        FrameListData d = BinaryFrameList::parse(b.b.data(), b.size());
        ASSERT_TRUE(d.complete);
        auto desc = d.descriptions();
        ASSERT_EQ(desc.size(), 1u);
        EXPECT_EQ(desc[0].rotated, byte != 0);
        EXPECT_EQ(desc[0].rect, engine::Rect(2, 4, 10, 20));
        EXPECT_EQ(desc[0].offset, engine::Point(1, -2));
        EXPECT_EQ(desc[0].sourceSize, engine::Size(12, 22));
        EXPECT_EQ(d.realTextureFileName, "real.png");
        EXPECT_EQ(d.size, "{64,64}");
        EXPECT_EQ(d.smartUpdate, "stamp");
        EXPECT_EQ(d.textureFileName, "atlas.png");
    }
    // Layout 1 has no rotated byte: the metadata follows the source size directly.
    SpriteBytes one;
    one.u32(1).u16(1).text("s.png").text("{{0,0},{4,4}}").text("{0,0}").text("{4,4}");
    // Empty texts still take their places, so t.png must land in the fourth one, the texture name.
    one.text("").text("").text("").text("t.png");
    FrameListData d = BinaryFrameList::parse(one.b.data(), one.size());
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.textureFileName, "t.png");
}

TEST_F(FrameListTest, TextFormsReadLikeTheTextFrameList)
{
    EXPECT_EQ(BinaryFrameList::rectFromString("{{1.5,2},{3,4}}"), engine::Rect(1.5f, 2, 3, 4));
    EXPECT_EQ(BinaryFrameList::pointFromString("{-3,7}"), engine::Point(-3, 7));
    EXPECT_EQ(BinaryFrameList::sizeFromString("{ 8 , 9 }"), engine::Size(8, 9));
    // A text of the wrong shape gives the default value as a whole: 1, 2 and 3 are readable here,
    // yet none of them reaches the rectangle.
    EXPECT_EQ(BinaryFrameList::rectFromString("{{1,2},{3}}"), engine::Rect());
    EXPECT_EQ(BinaryFrameList::pointFromString("{x,1}"), engine::Point());
    EXPECT_EQ(BinaryFrameList::pointFromString("{1,2,3}"), engine::Point());
    // std::from_chars refuses a leading plus, so the reader has to accept this form by itself.
    EXPECT_EQ(BinaryFrameList::pointFromString("{+2,.5}"), engine::Point(2, 0.5f));
    EXPECT_EQ(BinaryFrameList::sizeFromString("{1e1,-0}"), engine::Size(10, 0));
    EXPECT_EQ(BinaryFrameList::sizeFromString(""), engine::Size());
}

TEST_F(FrameListTest, NumbersRoundAsTheStandardReaderRoundsThem)
{
    // The text forms' numbers are read by a short path for plain decimals; every form must give the
    // float std::from_chars gives, at the edges of that path too.
    const char* const texts[] = {"0",        "-0",       "7",         "-12",        "0.1",          "-3.25",
                                 "5.",       ".5",       "16777215",  "16777216",   "16777217",     "123456.789",
                                 "1.0000001", "0.30000001", "3.1415926535", "12.3456789012", "99999999999", "7.25e2",
                                 "-1E-3",    "0000000000012.5"};
    // 16777217 is 2^24 + 1, which a float cannot hold. It lies halfway between 16777216 and
    // 16777218, and the tie goes to the even one, 16777216.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        float expected = 0;
        const std::string_view view(text);
        const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), expected);
        ASSERT_EQ(ec, std::errc());
        // Had the standard reader stopped early, the expected value would be that of a mere
        // prefix.
        ASSERT_EQ(end, view.data() + view.size());
        const engine::Point read = BinaryFrameList::pointFromString("{" + std::string(text) + ",1}");
        // Bits are compared because -0 and 0 are equal as floats, so a lost sign would pass
        // unnoticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(read.x), std::bit_cast<uint32_t>(expected));
        EXPECT_EQ(read.y, 1.0f);
    }
}

TEST_F(FrameListTest, WrongCountsAndCutsKeepTheFramesThatFit)
{
    SpriteBytes overCounted = layout0(3);
    FrameListData d = BinaryFrameList::parse(overCounted.b.data(), overCounted.size());
    EXPECT_EQ(d.frames.size(), 2u);
    EXPECT_FALSE(d.complete);

    // Every cut of a layout-2 file: never more frames than fitted, metadata only when whole.
    SpriteBytes full = layout2(1, "atlas.png");
    // The buffer behind each cut still holds the whole list. A parse that read past the given size
    // would find the real bytes there and report a complete list, which the checks below would
    // catch.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        FrameListData part = BinaryFrameList::parse(full.b.data(), cut);
        EXPECT_FALSE(part.complete);
        EXPECT_FALSE(part.hasMetadata);
        EXPECT_LE(part.frames.size(), 1u);
    }
}

TEST_F(FrameListTest, UnknownLayoutLoadsImageButNoFrames)
{
    writeImage("Data/fx/odd.png", 8, 8);
    writeResource("Data/fx/odd.bplist", SpriteBytes().u32(7).u16(1).text("x.png").str());
    SpriteBytes b = SpriteBytes().u32(7);
    EXPECT_FALSE(BinaryFrameList::parse(b.b.data(), b.size()).known);
    BinaryFrameList::load("Data/fx/odd.bplist");
    // The list counts as loaded once its image is in, even though it gave no frames.
    EXPECT_TRUE(BinaryFrameList::isLoaded("Data/fx/odd.bplist"));
    EXPECT_EQ(frame("x.png"), nullptr);
    EXPECT_NE(engine::TextureCache::instance().textureForKey("Data/fx/odd.png"), nullptr);
}

TEST_F(FrameListTest, ImageBesideTheListByBaseName)
{
    writeImage("Data/fx/atlas0.png", 64, 32);
    writeResource("Data/fx/atlas0.bplist", layout0().str());
    // The count is compared as a difference, so reads made by earlier tests do not matter.
    std::size_t reads = BinaryFrameList::readCount();
    BinaryFrameList::load("Data/fx/atlas0.bplist");
    BinaryFrameList::load("Data/fx/atlas0.bplist");
    EXPECT_EQ(BinaryFrameList::readCount(), reads + 1);  // the second call finds it loaded
    ASSERT_NE(frame("a.png"), nullptr);
    // Layout 0 carries no texture name, so the image is the list's own path with .png in place of
    // .bplist.
    EXPECT_EQ(frame("a.png")->getTexture(), engine::TextureCache::instance().textureForKey("Data/fx/atlas0.png"));
}

TEST_F(FrameListTest, MetadataTextureIsBesideTheListAndAMissingImageIsRetried)
{
    writeResource("Data/fx/meta.bplist", layout2(5, "sheet.png").str());
    BinaryFrameList::load("Data/fx/meta.bplist");
    // Without sheet.png the load adds no frames and leaves no loaded mark, which lets the second
    // call below try again without forgetLoaded.
    EXPECT_FALSE(BinaryFrameList::isLoaded("Data/fx/meta.bplist"));
    EXPECT_EQ(frame("r.png"), nullptr);

    // real.png is never written, so the load cannot depend on that name.
    writeImage("Data/fx/sheet.png", 64, 64);
    BinaryFrameList::load("Data/fx/meta.bplist");
    EXPECT_TRUE(BinaryFrameList::isLoaded("Data/fx/meta.bplist"));
    ASSERT_NE(frame("r.png"), nullptr);
    EXPECT_TRUE(frame("r.png")->isRotated());
}

TEST_F(FrameListTest, SampleEffectAtlasLoads)
{
    BinaryFrameList::load("Data/Effect/acquire_eff.bplist");
    ASSERT_TRUE(BinaryFrameList::isLoaded("Data/Effect/acquire_eff.bplist"));
    for (const char* name : {"acquire_eff0001.png", "acquire_eff0002.png", "acquire_eff0003.png", "acquire_eff0004.png"})
        EXPECT_NE(frame(name), nullptr) << name;
    EXPECT_TRUE(frame("acquire_eff0004.png")->isRotated());
    EXPECT_FALSE(frame("acquire_eff0001.png")->isRotated());
}

// A sweep of unused frames takes a list's frames that nothing shows; the next sprite that needs
// the list reads it again. Frames still held keep their objects, and a list whose frames are all
// held is not read again.
TEST_F(FrameListTest, AListSweptOfUnusedFramesIsReadAgainOnItsNextLoad)
{
    writeImage("Data/fx/swept.png", 64, 32);
    writeResource("Data/fx/swept.bplist", layout0().str());
    writeImage("Data/fx/held.png", 64, 64);
    writeResource("Data/fx/held.bplist", layout2(0, "held.png").str());
    BinaryFrameList::load("Data/fx/swept.bplist");
    BinaryFrameList::load("Data/fx/held.bplist");
    ASSERT_NE(frame("a.png"), nullptr);
    ASSERT_NE(frame("r.png"), nullptr);
    // These references keep a.png and r.png in use through the sweep; b.png is left with no holder
    // but the cache.
    const engine::RefPtr<engine::SpriteFrame> shownA(frame("a.png"));
    const engine::RefPtr<engine::SpriteFrame> shownR(frame("r.png"));
    // Until the pool is drained it still holds the new frames, and b.png would count as used and
    // survive the sweep.
    engine::AutoreleasePool::instance().drain();

    engine::removeUnusedSpriteFramesAndTextures();
    EXPECT_EQ(frame("b.png"), nullptr);
    EXPECT_EQ(frame("a.png"), shownA.get());
    // Losing b.png alone is enough to unmark the list, though a.png is still cached.
    EXPECT_FALSE(BinaryFrameList::isLoaded("Data/fx/swept.bplist"));
    EXPECT_TRUE(BinaryFrameList::isLoaded("Data/fx/held.bplist"));

    const std::size_t reads = BinaryFrameList::readCount();
    BinaryFrameList::load("Data/fx/swept.bplist");
    BinaryFrameList::load("Data/fx/held.bplist");
    EXPECT_EQ(BinaryFrameList::readCount(), reads + 1) << "only the swept list is read again";
    ASSERT_NE(frame("b.png"), nullptr);
    EXPECT_EQ(frame("b.png")->getRectInPixels(), engine::Rect(16, 0, 16, 8));
    // The second read meets a.png already in the cache and must leave that object in place, or
    // holders of the old frame and later look-ups would no longer share one.
    EXPECT_EQ(frame("a.png"), shownA.get());
    EXPECT_EQ(frame("b.png")->getTexture(), shownA->getTexture()) << "the held frame kept its image";
    EXPECT_TRUE(BinaryFrameList::isLoaded("Data/fx/swept.bplist"));
}

} // namespace
