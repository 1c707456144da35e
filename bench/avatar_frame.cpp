// The avatar's costly moments against the engine's reference frame of 1,000 moving sprites,
// measured by the same director in the same run; the ratios are the figures to read, as the
// machine is noisy.
//
// - A walk of 20 steps with turns: every step turns the avatar between facing away and facing
//   the player, which swaps its motion between the back and the front walk, so every worn part
//   (the seven costume parts and the cape) is rebuilt from its pack record; one frame is stepped
//   per step.
// - One turn: a frame in which the avatar turns once (a full rebuild of its worn parts), against
//   one reference frame (`turn_vs_sprite_frame`, target: at most 3).
// - A friend list's 50 portraits: each built from the seven costume parts and sorted once, as a
//   list row does.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "ActorStage.h"
#include "SceneFrames.h"
#include "data/CZQSprPacker.h"
#include "engine/core/Ref.h"
#include "guests/CZQAvata.h"
#include "guests/CZQAvataPhoto.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kSide = 42;
constexpr int kSteps = 20;
constexpr int kPortraits = 50;
// The sample's costume looks: the top with its cape, hair, hands, tail, face, neck, extra.
constexpr std::array<std::pair<uint16_t, uint16_t>, 7> kLooks = {
    {{20, 31}, {21, 2}, {22, 1}, {23, 1}, {24, 2}, {25, 2}, {26, 1}}};

struct Stage {
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    engine::RefPtr<VAZPanZoomLayer> view;
    engine::RefPtr<CZQAvata> avatar;
    bool ok = false;

    Stage()
    {
        registry = bench::openSampleData("cafe-bench-avatar");
        CZQSprPacker::getPacker()->ReadSprGamePacker(CZQAvata::kPack, false);
        view = bench::openWorldView(kSide);
        if (!view)
            return;
        avatar = engine::RefPtr<CZQAvata>(new CZQAvata());
        avatar->release();
        avatar->setAvataType(AVATA_FRIEND);
        for (const auto& [part, look] : kLooks)
            avatar->SetLooks(part, look);
        avatar->Create_Dumy();
        avatar->ChangeMotion(CZQAvata::kMotionWalkFront);
        view->addChild(avatar.get(), 100);
        ok = avatar->getPartSprite(CZQAvata::kMotionWalkFront, 20) != nullptr &&
             avatar->getPartSprite(CZQAvata::kMotionWalkFront, CZQAvata::kCompanionPart) != nullptr;
    }

    ~Stage()
    {
        if (avatar)
            avatar->removeFromParentAndCleanup(true);
        avatar.reset();
        if (view)
            view->removeFromParentAndCleanup(true);
        view.reset();
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry.reset();
    }
};

void BM_AvatarWalkWithTurnsVsSprites(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto stage = std::make_unique<Stage>();
    if (!stage->ok) {
        state.SkipWithError("the avatar was not dressed from the pack");
        return;
    }
    double walkTotal = 0;
    double spriteTotal = 0;
    for (auto _ : state) {
        walkTotal += frames.frameOf(stage->view.get(), [&] {
            for (int step = 0; step < kSteps; ++step) {
                // Turning between 2 (front) and 3 (back) swaps the walk motion: a full rebuild.
                stage->avatar->ChangeDirection(step % 2 == 0 ? 3 : 2);
                stage->avatar->setPosition(static_cast<float>(step * 32), static_cast<float>(step * 16));
            }
        });
        for (int step = 0; step < kSteps; ++step)
            spriteTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["walk_us"] = walkTotal / n * 1e6;
    state.counters["sprite_frames_us"] = spriteTotal / n * 1e6;
    state.counters["walk_vs_sprite_frames"] = walkTotal / spriteTotal;
    state.counters["walk_vs_one_sprite_frame"] = walkTotal / (spriteTotal / kSteps);
    stage.reset();
}
BENCHMARK(BM_AvatarWalkWithTurnsVsSprites)->Unit(benchmark::kMicrosecond);

void BM_AvatarTurnVsSprites(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto stage = std::make_unique<Stage>();
    if (!stage->ok) {
        state.SkipWithError("the avatar was not dressed from the pack");
        return;
    }
    double turnTotal = 0;
    double spriteTotal = 0;
    bool back = false;
    for (auto _ : state) {
        back = !back;
        turnTotal += frames.frameOf(stage->view.get(), [&] { stage->avatar->ChangeDirection(back ? 3 : 2); });
        spriteTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["turn_us"] = turnTotal / n * 1e6;
    state.counters["sprite_frame_us"] = spriteTotal / n * 1e6;
    state.counters["turn_vs_sprite_frame"] = turnTotal / spriteTotal;
    stage.reset();
}
BENCHMARK(BM_AvatarTurnVsSprites)->Unit(benchmark::kMicrosecond);

void BM_FriendListPortraitsVsSprites(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto stage = std::make_unique<Stage>();
    if (!stage->ok) {
        state.SkipWithError("the avatar was not dressed from the pack");
        return;
    }
    double buildTotal = 0;
    double spriteTotal = 0;
    for (auto _ : state) {
        engine::RefPtr<engine::Node> list(engine::Node::create());
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kPortraits; ++i) {
            auto* photo = new CZQAvataPhoto();
            for (const auto& [part, look] : kLooks)
                photo->ChangeLooks(part, static_cast<uint16_t>(i % 2 == 0 ? look : 1), false);
            photo->fnZSort();
            list->addChild(photo);
            photo->release();
        }
        buildTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        list->removeAllChildrenWithCleanup(true);
        spriteTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["portraits_us"] = buildTotal / n * 1e6;
    state.counters["sprite_frame_us"] = spriteTotal / n * 1e6;
    state.counters["portraits_vs_sprite_frame"] = buildTotal / spriteTotal;
    stage.reset();
}
BENCHMARK(BM_FriendListPortraitsVsSprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
