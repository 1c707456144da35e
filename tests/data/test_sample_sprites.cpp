// Sprites built from the packed sample data, animated by the director frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "data/AnimateEx.h"
#include "data/BinaryFrameList.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/SpriteFrameEx.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "test_spr_fixture.h"

namespace {

class SampleSpriteTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        BinaryFrameList::forgetLoaded();
        m_registry = new CZQLoadingSpriteMemMgr();
    }
    void TearDown() override
    {
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        BinaryFrameList::forgetLoaded();
        SpriteTest::TearDown();
    }

    CZQLoadingSpriteMemMgr* m_registry = nullptr;
};

} // namespace

TEST_F(SampleSpriteTest, EffectPackSpriteStepsThroughItsFramesOncePerDelay)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    BinaryFrameList::load("Data/Effect/acquire_eff.bplist");
    engine::SettingsStore::instance().setBool("IsFX", true);

    CZQBaseSprite* sprite = CZQBaseSprite::create("acquire_eff.spr");
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getAniFrames().size(), 4u);
    sprite->setNotCurling(true);
    runScene()->addChild(sprite);
    sprite->StartAnimation();

    // Four frames of 0.1 s at 40 ticks a second: frame by frame, never skipping, about four
    // ticks each (the boundary tick falls either side of a frame's end by rounding).
    std::vector<int> ticksPerFrame(4, 0);
    unsigned last = 0;
    for (int i = 0; i < 16; ++i) {
        tick(1);
        const unsigned index = sprite->getAnimation()->getIndex();
        ASSERT_LT(index, 4u);
        ASSERT_TRUE(index == last || index == last + 1) << "tick " << i << ": " << last << " -> " << index;
        last = index;
        ++ticksPerFrame[index];
    }
    for (int f = 0; f < 3; ++f) {
        EXPECT_GE(ticksPerFrame[f], 4) << "frame " << f;
        EXPECT_LE(ticksPerFrame[f], 5) << "frame " << f;
    }
    EXPECT_EQ(last, 3u);

    // The last frame's transparency (alpha 120) is what the player sees.
    EXPECT_EQ(sprite->getOpacity(), 255 - 120);
    const std::string dump = engine::SceneDump::running();
    EXPECT_NE(dump.find("opacity=135"), std::string::npos) << dump;

    // The sound of the pass plays once, after its moment of 0.1 s.
    int plays = 0;
    for (const auto& call : engine::AudioEngine::instance().calls())
        plays += call.op == "playEffect" && call.file.find("gain_exp.mp3") != std::string::npos;
    EXPECT_EQ(plays, 1);
}

TEST_F(SampleSpriteTest, UiPackRecordsBuildWithoutTheirPackBeingReadFirst)
{
    // The registry alone names the pack; the record is read from it on demand.
    for (const char* name : {"button_ok.spr", "search_board_a.spr", "MessageBG.spr"})
        m_registry->AddPackerMem("Data/Pack/UI_NEW2.Pack", name);
    for (const char* name : {"button_ok.spr", "search_board_a.spr", "MessageBG.spr"}) {
        CZQBaseSprite* sprite = CZQBaseSprite::create(name);
        EXPECT_NE(sprite, nullptr) << name;
    }
}
