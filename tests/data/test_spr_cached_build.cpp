// Sprites built from cached records whose frames come from the sprite-frame cache: the frame
// names each pattern gives, and the build with the image file and pattern replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSpriteReadInfo.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Ref.h"
#include "support/EngineFixture.h"
#include "test_spr_fixture.h"

namespace {

class SprCachedBuildTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        writePng("Data/img/atlas.png", 64, 32);
        m_texture = engine::TextureCache::instance().addImage("Data/img/atlas.png");
        ASSERT_NE(m_texture, nullptr);
    }
    void TearDown() override
    {
        engine::AutoreleasePool::instance().drain();
        SpriteTest::TearDown();
    }

    // Caches a frame under the name, each at its own place in the atlas.
    void cacheFrame(const std::string& name)
    {
        const float x = static_cast<float>(m_cached++ % 8) * 8;
        engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(m_texture, {x, 0, 8, 8}), name);
    }

    static SpriteFrameInfo frameInfo(int no, const std::string& source = {})
    {
        SpriteFrameInfo f;
        f.frameNo = no;
        f.delay = 0.05f * static_cast<float>(no + 2);
        f.scaleX = 1;
        f.scaleY = 1;
        f.sourceName = source;
        return f;
    }

    static std::unique_ptr<CZQSpriteReadInfo> cacheRecord(const std::string& pattern, std::vector<SpriteFrameInfo> frames)
    {
        auto record = std::make_unique<CZQSpriteReadInfo>();
        record->setMakeType(2);
        record->setFileName("Data/img/atlas.bplist");
        record->setRealFileName(pattern);
        record->frames() = std::move(frames);
        return record;
    }

    // A new sprite whose build's reference the pool holds, as the actors make theirs.
    static CZQBaseSprite* newSprite()
    {
        auto* s = new CZQBaseSprite();
        s->handCreatorReferenceToPool();
        return s;
    }

    engine::Texture2D* m_texture = nullptr;
    int m_cached = 0;
};

TEST_F(SprCachedBuildTest, FramesAreNamedAsTheirPatternPrintsTheNumber)
{
    // The first frame is shown as frame number 1; the second is the case's frame (number no + 1).
    struct Case {
        std::string pattern;
        std::string first;
        int no;
        std::string source;
        std::string expected;
    };
    const std::string longStem(124, 'a');
    const Case cases[] = {
        {"w_%04d.png", "w_0001.png", 11, "", "w_0012.png"},
        {"w_%d.png", "w_1.png", 12344, "", "w_12345.png"},
        {"w_%i.png", "w_1.png", 9, "", "w_10.png"},
        {"w_%3d.png", "w_  1.png", 1233, "", "w_1234.png"},  // wider than the width
        {"w_%004d.png", "w_0001.png", 6, "", "w_0007.png"},
        {"w_%-3d.png", "w_1  .png", 11, "", "w_12 .png"},
        {"w_%+d.png", "w_+1.png", 11, "", "w_+12.png"},
        {"w_%.3d.png", "w_001.png", 11, "", "w_012.png"},
        {"w_%%_%02d.png", "w_%_01.png", 6, "", "w_%_07.png"},
        {"%d", "1", 11, "", "12"},
        {"w_%04d.png", "w_0001.png", -2, "", "w_-001.png"},
        {"w_%d%%", "w_1%", -6, "", "w_-5%"},
        // Cut where the fixed 128-byte name buffer ends.
        {longStem + "%d.png", longStem + "1.p", 12344, "", longStem + "123"},
        // A frame with a source name is named from it, whatever the pattern.
        {"w_%04d.png", "w_0001.png", 4, "src_", "src_0005.png"},
        {"w_%04d.png", "w_0001.png", -3, "src_", "src_-002.png"},
        {"w_%04d.png", "w_0001.png", 4, std::string(250, 's'), std::string(250, 's') + "0005."},
    };
    for (const Case& c : cases) {
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        cacheFrame(c.first);
        cacheFrame(c.expected);
        auto record = cacheRecord(c.pattern, {frameInfo(0), frameInfo(c.no, c.source)});
        CZQBaseSprite* s = newSprite();
        ASSERT_EQ(s->AddSpriteScriptReadInfo("w.spr", record.get()), 1) << c.pattern;
        ASSERT_EQ(s->getAniFrames().size(), 2u) << c.pattern << " " << c.no;
        EXPECT_EQ(s->getAniFrames()[0]->getName(), c.first) << c.pattern;
        EXPECT_EQ(s->getAniFrames()[1]->getName(), c.expected) << c.pattern << " " << c.no;
        EXPECT_EQ(s->getAniFrames()[1]->getSource(), c.source);
    }
}

TEST_F(SprCachedBuildTest, AFrameNotInTheCacheIsLeftOutAndAMissingFirstFrameFails)
{
    cacheFrame("w_0001.png");
    cacheFrame("w_0003.png");
    auto record = cacheRecord("w_%04d.png", {frameInfo(0), frameInfo(1), frameInfo(2)});
    CZQBaseSprite* s = newSprite();
    ASSERT_EQ(s->AddSpriteScriptReadInfo("w.spr", record.get()), 1);
    ASSERT_EQ(s->getAniFrames().size(), 2u);
    EXPECT_EQ(s->getAniFrames()[1]->getName(), "w_0003.png");
    EXPECT_EQ(s->getAniTime(), 100 + 200);

    engine::SpriteFrameCache::instance().removeSpriteFrameByName("w_0001.png");
    CZQBaseSprite* without = newSprite();
    EXPECT_EQ(without->AddSpriteScriptReadInfo("w.spr", record.get()), 0);
    EXPECT_EQ(without->AddSpriteScriptReadInfo("w.spr", nullptr), 0);
    EXPECT_EQ(without->AddSpriteScriptReadInfo("w.spr", nullptr, "Data/img/atlas.bplist", "w_%04d.png"), 0);
}

TEST_F(SprCachedBuildTest, ReplacedNamesBuildWhatAnEditedCopyOfTheRecordBuilds)
{
    for (const char* name : {"new_0001.png", "new_0002.png", "new_0004.png", "orig_0001.png"})
        cacheFrame(name);
    writePng("Data/img/grid.png", 32, 16);  // 2 x 1 cells of 16 x 16

    std::vector<SpriteFrameInfo> frames = {frameInfo(0), frameInfo(1), frameInfo(2), frameInfo(3)};
    frames[1].offsetX = -3;
    frames[1].offsetY = 7;
    frames[1].alpha = 90;
    frames[1].scaleX = 1.5f;
    frames[1].rects = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    frames[1].rectTypes = {2, 9};
    frames[3].rotation = 45;
    auto cached = cacheRecord("orig_%04d.png", frames);
    cached->setAnchorPoint({0.25f, 0.75f});
    cached->setAniRepeat(true);
    auto grid = cacheRecord("orig_%04d.png", {frameInfo(1), frameInfo(0)});
    grid->setMakeType(1);
    grid->setWidthCount(2);
    grid->setTotalCount(2);
    grid->setFrameSize({16, 16});
    grid->setFileName("Data/img/none.png");

    struct Case {
        const CZQSpriteReadInfo* record;
        const char* fileName;
        const char* pattern;
    };
    for (const Case& c : {Case{cached.get(), "Data/img/atlas.bplist", "new_%04d.png"},
                          Case{grid.get(), "Data/img/grid.png", "new_%04d.png"},
                          Case{cached.get(), nullptr, "new_%04d.png"}}) {
        CZQSpriteReadInfo copy = *c.record;
        if (c.fileName)
            copy.setFileName(c.fileName);
        copy.setRealFileName(c.pattern);
        CZQBaseSprite* fromCopy = newSprite();
        ASSERT_EQ(fromCopy->AddSpriteScriptReadInfo("c.spr", &copy), 1) << c.pattern;
        CZQBaseSprite* replaced = newSprite();
        ASSERT_EQ(replaced->AddSpriteScriptReadInfo("c.spr", c.record, c.fileName, c.pattern), 1) << c.pattern;

        // The shared record is left as it was.
        EXPECT_EQ(c.record->getRealFileName(), "orig_%04d.png");

        const SPRITEINFO& a = *fromCopy->getSpriteInfo();
        const SPRITEINFO& b = *replaced->getSpriteInfo();
        EXPECT_EQ(b.makeType, a.makeType);
        EXPECT_EQ(b.fileName, a.fileName);
        EXPECT_EQ(b.realFileName, a.realFileName);
        EXPECT_EQ(b.realFileName, c.pattern);
        EXPECT_EQ(b.anchorPoint, a.anchorPoint);
        EXPECT_EQ(b.repeat, a.repeat);
        EXPECT_EQ(replaced->getAnchorPoint(), fromCopy->getAnchorPoint());
        EXPECT_EQ(replaced->getTextureRect(), fromCopy->getTextureRect());
        EXPECT_EQ(replaced->getCurFrame(), fromCopy->getCurFrame());
        EXPECT_EQ(replaced->getAniTime(), fromCopy->getAniTime());
        ASSERT_EQ(replaced->getAniFrames().size(), fromCopy->getAniFrames().size());
        for (std::size_t i = 0; i < replaced->getAniFrames().size(); ++i) {
            const SpriteFrameEx* x = fromCopy->getAniFrames()[i];
            const SpriteFrameEx* y = replaced->getAniFrames()[i];
            EXPECT_EQ(y->getName(), x->getName()) << i;
            EXPECT_EQ(y->getFrameNo(), x->getFrameNo()) << i;
            EXPECT_FLOAT_EQ(y->getDelay(), x->getDelay()) << i;
            EXPECT_EQ(y->getOffset(), x->getOffset()) << i;
            EXPECT_EQ(y->getOffsetInPixels(), x->getOffsetInPixels()) << i;
            EXPECT_EQ(y->getScale(), x->getScale()) << i;
            EXPECT_EQ(y->getAlpha(), x->getAlpha()) << i;
            EXPECT_EQ(y->getRectInPixels(), x->getRectInPixels()) << i;
            EXPECT_EQ(y->hitRects(), x->hitRects()) << i;
            EXPECT_EQ(y->hitRectTypes(), x->hitRectTypes()) << i;
        }
    }

    // The cached-frame record above shows the new names; frame 3 (number 3) is not cached.
    CZQBaseSprite* s = newSprite();
    ASSERT_EQ(s->AddSpriteScriptReadInfo("c.spr", cached.get(), nullptr, "new_%04d.png"), 1);
    ASSERT_EQ(s->getAniFrames().size(), 3u);
    EXPECT_EQ(s->getAniFrames()[2]->getName(), "new_0004.png");
    EXPECT_EQ(s->getAniFrames()[1]->hitRects(), (std::vector<engine::Rect>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
}

TEST_F(SprCachedBuildTest, ARefusedReplacementPatternFailsWithALogLine)
{
    cacheFrame("w_0001.png");
    auto record = cacheRecord("w_%04d.png", {frameInfo(0)});
    for (const char* pattern : {"w_%s.png", "w_%d_%d.png", "w.png", "w_%n.png"}) {
        testsupport::LogCapture log;
        CZQBaseSprite* s = newSprite();
        EXPECT_EQ(s->AddSpriteScriptReadInfo("w.spr", record.get(), nullptr, pattern), 0) << pattern;
        EXPECT_TRUE(log.contains("refused")) << pattern;
    }
    testsupport::LogCapture log;
    EXPECT_EQ(newSprite()->AddSpriteScriptReadInfo("w.spr", record.get(), nullptr, "w_%04d.png"), 1);
    EXPECT_FALSE(log.contains("refused"));
}

// Sprites of one record and names share one list of frames; a sprite that changes its frames
// takes copies first, so neither the others nor later sprites of the record see the change.
TEST_F(SprCachedBuildTest, SpritesOfOneRecordShareFramesUntilOneChangesItsOwn)
{
    cacheFrame("w_0001.png");
    cacheFrame("w_0002.png");
    auto record = cacheRecord("w_%04d.png", {frameInfo(0), frameInfo(1)});
    struct Case {
        const char* what;
        void (*change)(CZQBaseSprite*);
        bool (*changed)(const SpriteFrameEx*);
    };
    const Case cases[] = {
        {"colour", [](CZQBaseSprite* s) { s->setAniColor({10, 20, 30}); },
         [](const SpriteFrameEx* f) { return f->getRGB_R() == 10 && f->getRGB_B() == 30; }},
        {"scale", [](CZQBaseSprite* s) { s->setAniScale(2); },
         [](const SpriteFrameEx* f) { return f->getScale() == engine::Point{2, 2}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQBaseSprite* kept = newSprite();
        CZQBaseSprite* changing = newSprite();
        ASSERT_EQ(kept->AddSpriteScriptReadInfo("w.spr", record.get()), 1);
        ASSERT_EQ(changing->AddSpriteScriptReadInfo("w.spr", record.get(), nullptr, nullptr), 1);
        ASSERT_EQ(kept->getAniFrames().size(), 2u);
        ASSERT_EQ(changing->getAniFrames().size(), 2u);
        EXPECT_EQ(changing->getAniFrames()[1], kept->getAniFrames()[1]) << "built once";

        changing->StartAnimation();
        c.change(changing);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(c.changed(changing->getAniFrames()[i])) << i;
            EXPECT_FALSE(c.changed(kept->getAniFrames()[i])) << i;
            // The running animation shows the sprite's own frames.
            EXPECT_EQ(changing->getAnimation()->getFrames()[i], changing->getAniFrames()[i]) << i;
        }
        EXPECT_EQ(changing->getAniFrames()[1]->getName(), "w_0002.png");
        EXPECT_FLOAT_EQ(changing->getAniFrames()[1]->getDelay(), 0.15f);

        CZQBaseSprite* later = newSprite();
        ASSERT_EQ(later->AddSpriteScriptReadInfo("w.spr", record.get()), 1);
        ASSERT_EQ(later->getAniFrames().size(), 2u);
        EXPECT_FALSE(c.changed(later->getAniFrames()[0]));
        engine::AutoreleasePool::instance().drain();
    }
}

// A packed sprite's opacity sets its frames' alphas from the record's. At full opacity they are
// the alphas the shared frames show already, and the frames stay shared; another opacity gives the
// sprite frames of its own and leaves the others' as they were.
TEST_F(SprCachedBuildTest, OpacityGivesASpriteOwnFramesOnlyWhenTheirAlphasChange)
{
    cacheFrame("w_0001.png");
    cacheFrame("w_0002.png");
    SpriteFrameInfo clear = frameInfo(0);
    SpriteFrameInfo half = frameInfo(1);
    half.alpha = 128;
    const engine::RefPtr<CZQLoadingSpriteMemMgr> registry(new CZQLoadingSpriteMemMgr());
    registry->release();
    ASSERT_EQ(CZQLoadingSpriteMemMgr::getInstance(), registry.get());
    registry->AddPackerMem("Data/Pack/w.Pack", "w.spr");
    CZQSpriteReadMgr::SpriteReadMgr()->AddReadPackerInfo("Data/Pack/w.Pack", "w.spr", cacheRecord("w_%04d.png", {clear, half}));
    const CZQSpriteReadInfo* record = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo("Data/Pack/w.Pack", "w.spr");
    ASSERT_NE(record, nullptr);

    CZQBaseSprite* kept = newSprite();
    CZQBaseSprite* faded = newSprite();
    ASSERT_EQ(kept->AddSpriteScriptReadInfo("w.spr", record), 1);
    ASSERT_EQ(faded->AddSpriteScriptReadInfo("w.spr", record), 1);
    ASSERT_EQ(faded->getAniFrames().size(), 2u);
    faded->setOpacity(255, true);
    EXPECT_EQ(faded->getAniFrames()[0], kept->getAniFrames()[0]) << "full opacity keeps them shared";
    EXPECT_EQ(faded->getAniFrames()[1]->getAlpha(), 128);

    faded->setOpacity(51, true);  // a fifth visible
    EXPECT_NE(faded->getAniFrames()[0], kept->getAniFrames()[0]);
    EXPECT_EQ(faded->getAniFrames()[0]->getAlpha(), 204);
    EXPECT_EQ(faded->getAniFrames()[1]->getAlpha(), 229);  // 127 visible of 255, a fifth: 25.4
    EXPECT_EQ(kept->getAniFrames()[0]->getAlpha(), 0);
    EXPECT_EQ(kept->getAniFrames()[1]->getAlpha(), 128);
    CZQSpriteReadMgr::SpriteReadMgr()->Clear();
}

// Frames a sprite built from may change: a changed record, a frame that left the cache, a list
// that missed frames and a sweep each make the next sprite build its frames again.
TEST_F(SprCachedBuildTest, SharedFramesHoldOnlyForTheRecordAndCacheTheyWereMadeFrom)
{
    cacheFrame("w_0001.png");
    cacheFrame("w_0002.png");
    auto record = cacheRecord("w_%04d.png", {frameInfo(0), frameInfo(1), frameInfo(2)});
    auto build = [&] {
        CZQBaseSprite* s = newSprite();
        EXPECT_EQ(s->AddSpriteScriptReadInfo("w.spr", record.get()), 1);
        return s;
    };
    // Frame 3 is not cached yet: nothing is kept, so a sprite built once it is has all three.
    EXPECT_EQ(build()->getAniFrames().size(), 2u);
    cacheFrame("w_0003.png");
    CZQBaseSprite* first = build();
    ASSERT_EQ(first->getAniFrames().size(), 3u);
    EXPECT_EQ(build()->getAniFrames()[2], first->getAniFrames()[2]);

    record->frames()[2].delay = 0.5f;
    CZQBaseSprite* edited = build();
    ASSERT_EQ(edited->getAniFrames().size(), 3u);
    EXPECT_NE(edited->getAniFrames()[2], first->getAniFrames()[2]);
    EXPECT_FLOAT_EQ(edited->getAniFrames()[2]->getDelay(), 0.5f);

    // Frame 2 is cached anew at another place of the atlas: the next sprite shows the new one.
    engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(m_texture, {40, 8, 8, 8}), "w_0002.png");
    CZQBaseSprite* recut = build();
    ASSERT_EQ(recut->getAniFrames().size(), 3u);
    EXPECT_EQ(recut->getAniFrames()[1]->getRect(), (engine::Rect{40, 8, 8, 8}));

    // Once no sprite shows them, a sweep frees the frames and their image.
    engine::AutoreleasePool::instance().drain();
    engine::removeUnusedSpriteFramesAndTextures();
    EXPECT_EQ(engine::SpriteFrameCache::instance().count(), 0u);
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("Data/img/atlas.png"), nullptr);
}

} // namespace
