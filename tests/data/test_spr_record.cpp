// Sprites built from binary records: directly from a cursor, from a pack through the name
// registry, and from the parsed-record cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/CZQBaseSprite.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "test_spr_fixture.h"

namespace {

// Builds small binary sprite records in memory and checks the sprites made from them. Bytes writes
// the fields, gridRecord strings them into one record, and pack joins named records into a pack.
// The tests feed such a record straight to a ByteCursor, or write a pack to the resource folder
// and reach it through the registry by sprite name. The fixture gives each test a new registry and
// an empty record cache, since both are reached through global accessors and would otherwise carry
// over.
struct Bytes {
    std::string out;
    template <class T>
    Bytes& put(T v)
    {
        // Copies the value's bytes in the host's order, as wide as T. Callers name T because a
        // bare literal would deduce int and write four bytes, shifting every later field.
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Bytes& text(const std::string& s)
    {
        // The length prefix is 16 bits and no terminator follows, so a string must stay below
        // 65536 bytes.
        put<uint16_t>(static_cast<uint16_t>(s.size()));
        out += s;
        return *this;
    }
};

// A grid record of two frames: anchor type 4 with no explicit anchor, a sound, and on frame 1
// a rotation, an alpha and a rectangle with a negative width.
std::string gridRecord()
{
    Bytes b;
    b.put<uint8_t>(1).text("Data/img/grid.png");
    // Cells of 16 x 16, 4 to a row and 8 in all, which fill the 64 x 32 image that SetUp writes.
    b.put<uint16_t>(16).put<uint16_t>(16).put<uint16_t>(4).put<uint16_t>(8);
    b.put<float>(0).put<uint8_t>(4).put<uint8_t>(1).put<uint8_t>(0).put<float>(0).put<float>(0);
    b.put<uint8_t>(1).text("Data/Sound/pop.mp3").put<uint16_t>(100);
    b.put<uint8_t>(2);
    struct F {
        uint16_t no;
        float delay;
        float rotation;
        uint8_t alpha;
        bool rect;
    };
    for (const F& f : {F{2, 0.1f, 0, 0, false}, F{5, 0.2f, 30, 100, true}}) {
        b.put<uint16_t>(f.no).put<uint16_t>(0).put<float>(f.delay).put<int16_t>(0).put<int16_t>(0);
        // The flag before the last field tells whether a rectangle follows, so frame 2 ends here
        // and frame 5 has ten more bytes.
        b.put<float>(1).put<float>(1).put<float>(f.rotation).put<uint8_t>(f.alpha).put<uint8_t>(f.rect ? 1 : 0).put<uint16_t>(0);
        if (f.rect)
            b.put<int16_t>(10).put<int16_t>(10).put<int16_t>(-4).put<int16_t>(6).put<uint8_t>(7).put<uint8_t>(0);
    }
    return b.out;
}

// Entries lie back to back after a 32-bit count, with no record lengths or offsets: where a later
// entry starts follows only from where the one before it ends.
std::string pack(const std::vector<std::pair<std::string, std::string>>& entries)
{
    Bytes b;
    b.put<uint32_t>(static_cast<uint32_t>(entries.size()));
    for (const auto& [name, record] : entries) {
        b.text(name);
        b.out += record;
    }
    return b.out;
}

class SprRecordTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the resource folder and empties the texture cache
        // before the image is written.
        SpriteTest::SetUp();
        writePng("Data/img/grid.png", 64, 32);
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        // Constructing the registry also makes it the current instance, which the next line
        // confirms. The fixture owns this reference until TearDown releases it.
        m_registry = new CZQLoadingSpriteMemMgr();
        ASSERT_EQ(CZQLoadingSpriteMemMgr::getInstance(), m_registry);
    }
    void TearDown() override
    {
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        SpriteTest::TearDown();
    }
    CZQLoadingSpriteMemMgr* m_registry = nullptr;
};

TEST_F(SprRecordTest, ADirectRecordNormalisesRectanglesAndKeepsNoRotation)
{
    const std::string record = gridRecord() + "tail";
    ByteCursor cursor(reinterpret_cast<const unsigned char*>(record.data()), record.size());
    auto* s = new CZQBaseSprite(false);
    ASSERT_EQ(s->AddSpriteScriptBinary(cursor, "g.spr"), 1);
    // A successful build hands the creating reference to the pool, so the test takes its own to
    // release at the end.
    s->retain();
    EXPECT_EQ(cursor.remaining(), 4u);  // left just past the record
    EXPECT_EQ(s->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
    EXPECT_EQ(s->getSpriteInfo()->sound, "Data/Sound/pop.mp3");
    EXPECT_TRUE(s->getSpriteInfo()->repeat);
    EXPECT_EQ(s->getAniTime(), 300);
    ASSERT_EQ(s->getAniFrames().size(), 2u);
    const SpriteFrameEx* f1 = s->getAniFrames()[1];
    EXPECT_FLOAT_EQ(f1->getRotate(), 0.0f);
    ASSERT_EQ(f1->hitRects().size(), 1u);
    // The record holds x 10 and width -4: the left edge moves to 10 - 4 = 6 and the width becomes
    // 4.
    EXPECT_EQ(f1->hitRects()[0], (engine::Rect{6, 10, 4, 6}));
    ASSERT_FALSE(f1->hitRectTypes().empty());
    EXPECT_EQ(f1->hitRectTypes()[0], 7);
    s->release();  // the pool holds the build's reference
}

TEST_F(SprRecordTest, ATruncatedRecordFailsCleanly)
{
    const std::string record = gridRecord();
    // The cuts leave nothing, the type byte alone, 7 of the image name's 17 characters, the 66
    // bytes before the frame count (of 133), and all but the last byte.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{10}, record.size() / 2, record.size() - 1}) {
        ByteCursor cursor(reinterpret_cast<const unsigned char*>(record.data()), cut);
        auto* s = new CZQBaseSprite(false);
        EXPECT_EQ(s->AddSpriteScriptBinary(cursor, "g.spr"), 0) << cut;
        EXPECT_EQ(s->getAnimation(), nullptr) << cut;
        // After a failed build the creating reference is still the caller's, so it is released
        // here without a retain.
        s->release();
    }
}

TEST_F(SprRecordTest, TheRegistryRoadReadsThePackOrTheCache)
{
    // The wanted record is second, so finding it means getting past a whole record first.
    writeResource("Data/Pack/T.Pack", pack({{"a.spr", gridRecord()}, {"g.spr", gridRecord()}}));
    m_registry->AddPackerMem("Data/Pack/T.Pack", "g.spr");
    m_registry->AddPackerMem("Data/Pack/T.Pack", "gone.spr");

    // Not cached: the record is read straight from the pack, anchor from the type.
    CZQBaseSprite* direct = CZQBaseSprite::create("g.spr");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
    EXPECT_EQ(direct->getAniFrames().size(), 2u);

    // A name the pack does not hold fails rather than building from an old cursor.
    writeResource("gone.spr", "<Sprite><I MakeType=\"0\" SpriteName=\"Data/img/grid.png\"/></Sprite><Frames/>");
    EXPECT_EQ(CZQBaseSprite::create("gone.spr"), nullptr);

    // Cached: built from the parsed record, whose anchor is used as stored.
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/T.Pack", false);
    ASSERT_NE(CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo("Data/Pack/T.Pack", "g.spr"), nullptr);
    removeResource("Data/Pack/T.Pack");  // the cache alone must do
    CZQBaseSprite* cached = CZQBaseSprite::create("g.spr");
    ASSERT_NE(cached, nullptr);
    // The type is 4 here too, but the stored anchor of (0, 0) wins, unlike the centre the direct
    // read gave.
    EXPECT_EQ(cached->getAnchorPoint(), (engine::Point{0, 0}));
    ASSERT_EQ(cached->getAniFrames().size(), 2u);
    ASSERT_FALSE(cached->getAniFrames()[1]->hitRects().empty());
    EXPECT_EQ(cached->getAniFrames()[1]->hitRects()[0], (engine::Rect{6, 10, 4, 6}));

    // Frame changes with a cached record reach the frames.
    cached->setOpacity(128, true);
    EXPECT_EQ(cached->getOpacity(), 128);
    EXPECT_EQ(cached->getAniFrames()[0]->getAlpha(), 127);  // 255 - 255 x 128 / 255
    EXPECT_EQ(cached->getAniFrames()[1]->getAlpha(), 177);  // 255 - 155 x 128 / 255, truncated
    cached->setScale(2.0f, true);
    EXPECT_EQ(cached->getAniFrames()[1]->getScale(), (engine::Point{2, 2}));
    cached->setRotation(15.0f, true);
    EXPECT_FLOAT_EQ(cached->getAniFrames()[0]->getRotate(), 15.0f);
}

TEST_F(SprRecordTest, ACopyLooksLikeItsSource)
{
    const std::string record = gridRecord();
    ByteCursor cursor(reinterpret_cast<const unsigned char*>(record.data()), record.size());
    auto* source = new CZQBaseSprite(false);
    ASSERT_EQ(source->AddSpriteScriptBinary(cursor, "g.spr"), 1);
    source->retain();
    // Moves the source off frame 0, where a build ends, so the copy must take over the current
    // frame to match.
    source->ChangeFrame(1);
    auto* copy = new CZQBaseSprite(false);
    ASSERT_EQ(copy->CopySprite(source), 1);
    copy->retain();
    EXPECT_EQ(copy->getCurFrame(), 1);
    EXPECT_EQ(copy->getTextureRect(), source->getTextureRect());
    EXPECT_EQ(copy->getAniTime(), source->getAniTime());
    EXPECT_EQ(copy->getAnchorPoint(), source->getAnchorPoint());
    ASSERT_EQ(copy->getAniFrames().size(), 2u);
    EXPECT_EQ(copy->getAniFrames()[1]->hitRects(), source->getAniFrames()[1]->hitRects());
    // Equal contents but separate frame objects: the copy does not share the source's frames.
    EXPECT_NE(copy->getAniFrames()[0], source->getAniFrames()[0]);
    copy->release();
    source->release();
}

} // namespace
