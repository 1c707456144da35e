// One busy-cafe frame of guests against the engine's reference frame of 1,000 moving sprites,
// stepped by the same director in the same run; the ratios are the figures to read, as the
// machine is noisy.
//
// The busy cafe: 12 seated guests switching between sitting and eating (each switch frees the
// part sprites of the old motion and builds those of the new one from the cached sprite
// records), 8 guests walking paths on the 42 x 42 cafe grid, 20 walkers on the street, and the
// depth list re-sorted as they move. The guests are the sample's, dressed from the NPC pack.
//
// The seated guests' switch alone: one frame in which the 12 seated guests switch between sitting
// and eating, the other guests hidden and the clock standing, against the reference frame (`switch_vs_sprites`, target: at most 3).
//
// Target: the guests' frame under 10 % of the game's 25 ms frame on a phone five times slower than
// this machine, i.e. `busy_share_of_phone_frame` (5 x the frame over 25 ms) under 0.10.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "ActorStage.h"
#include "SceneFrames.h"
#include "app/SubsystemWiring.h"
#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "guests/CZQGuest.h"
#include "guests/FSG_Move.h"
#include "guests/GuestStates.h"
#include "ui/Updata_User_Info.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

constexpr float kFrame = 0.025f;
constexpr double kGameFrameSeconds = 0.025;
constexpr double kPhoneSlowdown = 5.0;
constexpr int kSide = 42;
constexpr int kSeated = 12;
constexpr int kWalking = 8;
constexpr int kStreet = 20;
// The sample guests' looks (pants, shirt, face, hair, cap, head) of the two ordinary stems.
struct Look {
    uint16_t part;
    uint16_t look;
};
constexpr Look kLooksA[] = {{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}, {8, 6}};
constexpr Look kLooksB[] = {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {8, 7}};

struct BusyCafe {
    std::optional<engine::ManualClock> clock;
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    engine::RefPtr<VAZPanZoomLayer> view;
    std::vector<engine::RefPtr<CZQGuest>> seated;
    std::vector<engine::RefPtr<CZQGuest>> walking;
    std::vector<engine::RefPtr<CZQGuest>> street;
    bool ok = false;

    BusyCafe()
    {
        clock.emplace();
        registry = bench::openSampleData("cafe-bench-guests");
        CZQSprPacker::getPacker()->ReadSprGamePacker(CZQGuest::kPack, false);
        view = bench::openWorldView(kSide);
        if (!view)
            return;
        // The guests' ticks run only once the player's data has loaded.
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        for (int i = 0; i < kSeated; ++i)
            seated.push_back(add(i, {static_cast<float>(4 + (i % 4) * 5), static_cast<float>(4 + (i / 4) * 5)}));
        for (int i = 0; i < kWalking; ++i)
            walking.push_back(add(i, {static_cast<float>(3 + i * 4), 30}));
        for (int i = 0; i < kStreet; ++i)
            street.push_back(add(i, {-7, static_cast<float>(50 - i)}));
        for (auto& g : seated) {
            g->EnterCafe(false);
            g->ChangeMotion(CZQGuest::kMotionSitFront);
        }
        for (auto& g : street) {
            g->MoveCafe();
        }
        ok = seated.back() && walking.back() && street.back() &&
             seated.front()->getPartSprite(CZQGuest::kMotionSitFront, 1) != nullptr;
    }

    ~BusyCafe()
    {
        if (Updata_User_Info* flag = Updata_User_Info::_instance)
            flag->setGameLodingEnd(false);
        for (auto* list : {&seated, &walking, &street})
            for (auto& g : *list)
                if (g)
                    g->removeFromParentAndCleanup(true);
        seated.clear();
        walking.clear();
        street.clear();
        if (view)
            view->removeFromParentAndCleanup(true);
        view.reset();
        CZQPathFinder::getInstance()->clear();
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry.reset();
    }

    engine::RefPtr<CZQGuest> add(int i, engine::Point tile)
    {
        engine::RefPtr<CZQGuest> guest(new CZQGuest());
        guest->release();
        guest->setGuestIndex(static_cast<uint8_t>(1 + i % 6));
        if (i % 2 == 0)
            for (const Look& l : kLooksA)
                guest->SetLooks(l.part, l.look);
        else
            for (const Look& l : kLooksB)
                guest->SetLooks(l.part, l.look);
        guest->Create(false);
        guest_states::placeAt(guest.get(), tile);
        view->addChild(guest.get(), 100);
        view->InsertZNode(guest.get(), tile, engine::Size(1, 1), false, 0, ZSortData::kGuest, false);
        return guest;
    }

    // A walking guest that arrived (or stands) is sent on a new path, outside the timing.
    void keepWalking(int frame)
    {
        for (std::size_t i = 0; i < walking.size(); ++i) {
            CZQGuest* g = walking[i].get();
            if (g->getStateId() == FSG_MOVE && !static_cast<FSG_Move*>(g->getStateMachine()->getState(FSG_MOVE))->path().empty())
                continue;
            const engine::Point to(static_cast<float>(3 + (i * 7 + static_cast<std::size_t>(frame)) % 36),
                                   static_cast<float>(3 + (i * 11 + static_cast<std::size_t>(frame) / 3) % 36));
            guest_states::walkTo(g, 0, GUEST_WALK_TO, to);
        }
    }
};

void BM_BusyCafeGuestsVsSprites(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto cafe = std::make_unique<BusyCafe>();
    if (!cafe->ok) {
        state.SkipWithError("the guests were not built");
        return;
    }
    double busyTotal = 0;
    double spriteTotal = 0;
    int frame = 0;
    bool eating = false;
    for (auto _ : state) {
        cafe->keepWalking(frame++);
        cafe->clock->advance(kFrame);
        eating = !eating;
        busyTotal += frames.frameOf(cafe->view.get(), [&] {
            for (auto& g : cafe->seated)
                g->ChangeMotion(eating ? CZQGuest::kMotionEatFront : CZQGuest::kMotionSitFront);
            cafe->view->ZOrderSorting(false);
        });
        spriteTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["busy_us"] = busyTotal / n * 1e6;
    state.counters["sprites_us"] = spriteTotal / n * 1e6;
    state.counters["busy_vs_sprites"] = busyTotal / spriteTotal;
    state.counters["busy_share_of_phone_frame"] = busyTotal / n * kPhoneSlowdown / kGameFrameSeconds;
    cafe.reset();
}
BENCHMARK(BM_BusyCafeGuestsVsSprites)->Unit(benchmark::kMicrosecond);

void BM_SeatedGuestsSwitchVsSprites(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto cafe = std::make_unique<BusyCafe>();
    if (!cafe->ok) {
        state.SkipWithError("the guests were not built");
        return;
    }
    // Only the seated guests are drawn; the clock does not advance, so nobody walks on.
    for (auto* list : {&cafe->walking, &cafe->street})
        for (auto& g : *list)
            g->setVisible(false);
    double switchTotal = 0;
    double spriteTotal = 0;
    bool eating = false;
    for (auto _ : state) {
        eating = !eating;
        switchTotal += frames.frameOf(cafe->view.get(), [&] {
            for (auto& g : cafe->seated)
                g->ChangeMotion(eating ? CZQGuest::kMotionEatFront : CZQGuest::kMotionSitFront);
        });
        spriteTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["switch_us"] = switchTotal / n * 1e6;
    state.counters["sprites_us"] = spriteTotal / n * 1e6;
    state.counters["switch_vs_sprites"] = switchTotal / spriteTotal;
    cafe.reset();
}
BENCHMARK(BM_SeatedGuestsSwitchVsSprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
