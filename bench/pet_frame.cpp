// The pets against the engine's reference frame of 1,000 moving sprites, stepped by the same
// director in the same run; the ratios are the figures to read, as the machine is noisy.
//
// - Motion churn: 30 map pets of the sample cat, each wearing 20 body parts, all switch between
//   standing and walking in one frame: every part sprite of the old motion is put aside and the
//   kept one of the new motion taken back (built from the cached records the first time), then
//   the frame is stepped and drawn.
// - Walking: one frame of 30 pets wandering the 42 x 42 grid of a world view (their state
//   machines, step moves, part draw order and the drawing).
// - Ticking: one frame of 40 map pets with their per-frame ticks and the icon touch search over
//   them, against the same scene with the ticks unscheduled; the difference is read against the
//   25 ms frame the game runs at.
//
// The sample cat wears six parts; the benchmark dresses twenty by giving the catalogue's other
// parts the names of the cat's six, so that every part finds a record of the body pack.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "ActorStage.h"
#include "SceneFrames.h"
#include "app/SubsystemWiring.h"
#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "ui/Updata_User_Info.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

constexpr float kFrame = 0.025f;
constexpr int kPets = 30;
constexpr int kSide = 42;
constexpr int kCat = 101;
constexpr unsigned short kStand = 1;
constexpr unsigned short kWalk = 5;
// Twenty parts outside the costume range (14 to 26, which come from the costume pack).
constexpr unsigned short kWornParts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 27, 28, 29, 30, 31, 32};
// The cat's own parts and the stem of its looks.
constexpr unsigned short kCatParts[] = {6, 7, 8, 9, 28, 34};

struct Pets {
    std::optional<engine::ManualClock> clock;
    std::unique_ptr<CZQPetData> table;
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    engine::RefPtr<VAZPanZoomLayer> view;
    std::vector<engine::RefPtr<CZQPet>> pets;
    std::vector<std::string> savedNames;
    int parts = 0;  // part sprites of the current motion, over all pets
    bool ok = false;

    explicit Pets(bool walking, int count = kPets)
    {
        clock.emplace();
        registry = bench::openSampleData("cafe-bench-pets");
        table = std::make_unique<CZQPetData>();
        if (!table->Create("Data/PetData.csv") || !table->getPetData(kCat))
            return;
        dressTwentyParts();
        view = bench::openWorldView(kSide);
        if (!view)
            return;
        // The pets' ticks run only once the player's data has loaded.
        Updata_User_Info::GetInstance()->setGameLodingEnd(walking);
        for (int i = 0; i < count; ++i)
            if (!addPet(i))
                return;
        ok = parts == count * static_cast<int>(std::size(kWornParts));
    }

    ~Pets()
    {
        if (Updata_User_Info* flag = Updata_User_Info::_instance)
            flag->setGameLodingEnd(false);
        for (auto& pet : pets)
            pet->removeFromParentAndCleanup(true);
        pets.clear();
        if (view)
            view->removeFromParentAndCleanup(true);
        view.reset();
        CZQPathFinder::getInstance()->clear();
        CLoadData* catalogue = CLoadData::getInstance();
        for (std::size_t p = 0; p < savedNames.size(); ++p)
            catalogue->m_vtPartName[p] = savedNames[p];
        for (unsigned short part : kWornParts) {
            auto [first, last] = catalogue->m_mmLookSpr.equal_range(part);
            if (first != last)
                catalogue->m_mmLookSpr.erase(std::prev(last));
        }
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        table.reset();
        CSNGColorMgr::destroyInstance();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry.reset();
    }

    // Every worn part takes the name of one of the cat's parts and a look of the cat's stem.
    void dressTwentyParts()
    {
        CLoadData* catalogue = CLoadData::getInstance();
        savedNames = catalogue->m_vtPartName;
        int n = 0;
        for (unsigned short part : kWornParts) {
            const unsigned short as = kCatParts[n++ % std::size(kCatParts)];
            catalogue->m_vtPartName[part] = savedNames[as];
            catalogue->m_mmLookSpr.emplace(part, _PETSPRINFO{"cat_a", "cat_a", "pet_cat_a"});
        }
    }

    bool addPet(int i)
    {
        const engine::Point tile(static_cast<float>(4 + (i % 6) * 6), static_cast<float>(4 + (i / 6) * 5));
        const engine::RefPtr<PetInfo> record = bench::benchPetRecord(i, tile);
        CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(kCat, record.get());
        if (!pet)
            return false;
        // Exactly the twenty: the cat's spot and hat come off.
        pet->ChangeLooks(34, 0);
        pet->ChangeLooks(CZQPet::kFirstCostumePart, 0);
        for (unsigned short part : kWornParts)
            pet->ChangeLooks(part, static_cast<unsigned short>(CLoadData::getInstance()->m_mmLookSpr.count(part)));
        engine::Point at = view->getLocationFromTilePos(tile, true);
        at.y -= 50 * pet->getLevelScale();
        pet->setPosition(at);
        view->addChild(pet);
        view->InsertZNode(pet, tile, engine::Size(1, 1), false, 0, ZSortData::kPet, false);
        pets.emplace_back(pet);
        for (unsigned short part : kWornParts)
            parts += pet->getPartSprite(pet->getCurMotion(), part) ? 1 : 0;
        return true;
    }
};

void BM_PetMotionChurnVsSprites(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto pets = std::make_unique<Pets>(false);
    if (!pets->ok) {
        state.SkipWithError("the pets were not built");
        return;
    }
    double churnTotal = 0;
    double spriteTotal = 0;
    bool walking = false;
    for (auto _ : state) {
        walking = !walking;
        churnTotal += frames.frameOf(pets->view.get(), [&] {
            for (auto& pet : pets->pets)
                pet->ChangeMotion(walking ? kWalk : kStand);
        });
        spriteTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["churn_us"] = churnTotal / n * 1e6;
    state.counters["sprites_us"] = spriteTotal / n * 1e6;
    state.counters["churn_vs_sprites"] = churnTotal / spriteTotal;
    state.counters["part_sprites"] = pets->parts;
    pets.reset();
}
BENCHMARK(BM_PetMotionChurnVsSprites)->Unit(benchmark::kMicrosecond);

void BM_WalkingPetsVsSprites(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto pets = std::make_unique<Pets>(true);
    if (!pets->ok) {
        state.SkipWithError("the pets were not built");
        return;
    }
    double petTotal = 0;
    double spriteTotal = 0;
    long walkingFrames = 0;
    for (auto _ : state) {
        // A pet that sat down or stood up is sent walking again, outside the timing.
        for (auto& pet : pets->pets)
            if (pet->getState() != PET_FS_MOVE)
                pet->getStateMachine()->changeState(PET_FS_MOVE);
        pets->clock->advance(kFrame);
        petTotal += frames.frameOf(pets->view.get(), [] {});
        for (auto& pet : pets->pets)
            walkingFrames += pet->getState() == PET_FS_MOVE ? 1 : 0;
        spriteTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pets_us"] = petTotal / n * 1e6;
    state.counters["sprites_us"] = spriteTotal / n * 1e6;
    state.counters["pets_vs_sprites"] = petTotal / spriteTotal;
    state.counters["walking_share"] = static_cast<double>(walkingFrames) / (n * kPets);
    pets.reset();
}
BENCHMARK(BM_WalkingPetsVsSprites)->Unit(benchmark::kMicrosecond);

constexpr int kTickingPets = 40;
constexpr double kGameFrameSeconds = 0.025;

// The icon touch search of a tap: every pet's icons in turn, the topmost hit wins.
CZQPet* iconSearch(const std::vector<engine::RefPtr<CZQPet>>& pets, engine::Point at)
{
    CZQPet* top = nullptr;
    for (const auto& pet : pets)
        if (pet->isVisible() && pet->IsTouchIcon(at) && (!top || pet->getZOrder() > top->getZOrder()))
            top = pet.get();
    return top;
}

void BM_FortyTickingPetsVsUnscheduled(benchmark::State& state)
{
    bench::SceneFrames frames;
    auto ticking = std::make_unique<Pets>(true, kTickingPets);
    if (!ticking->ok) {
        state.SkipWithError("the pets were not built");
        return;
    }
    const engine::Point tap = ticking->pets.front()->getPosition();
    double tickTotal = 0;
    double quietTotal = 0;
    long hits = 0;
    for (auto _ : state) {
        ticking->clock->advance(kFrame);
        for (auto& pet : ticking->pets)
            pet->schedule(engine::schedule_selector(&CZQPet::tick));
        tickTotal += frames.frameOf(ticking->view.get(), [&] { hits += iconSearch(ticking->pets, tap) ? 1 : 0; });
        for (auto& pet : ticking->pets)
            pet->unschedule(engine::schedule_selector(&CZQPet::tick));
        quietTotal += frames.frameOf(ticking->view.get(), [] {});
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ticking_us"] = tickTotal / n * 1e6;
    state.counters["unscheduled_us"] = quietTotal / n * 1e6;
    state.counters["ticking_vs_unscheduled"] = tickTotal / quietTotal;
    // What the ticks and the search add, as a share of the game's 25 ms frame (target: under 0.05).
    state.counters["added_share_of_frame"] = (tickTotal - quietTotal) / n / kGameFrameSeconds;
    state.counters["icon_hits"] = static_cast<double>(hits) / n;
    ticking.reset();
}
BENCHMARK(BM_FortyTickingPetsVsUnscheduled)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
