// The whole busy cafe in one frame against the engine's reference frame of 1,000 moving sprites,
// stepped by the same director in the same run, alone just before the scene is built and after it
// is gone; the ratios are the figures to read, as the machine is noisy.
//
// The scene: the furnished cafe of CafeStage.h (400 interior objects, two trucks driving) shown
// on the world map, 30 wandering pets of the sample cat, 12 seated guests all switching between
// sitting and eating in the frame, 8 guests walking paths on the cafe grid, 20 walkers on the
// street, the avatar turning as it walks, and the depth re-sort of the whole list. The HUD is not
// in it: it does not stand yet.
//
// BM_BusyCafe/0 is the whole scene; 1 to 4 are its parts alone on the same stage (the objects,
// the pets, the guests, the avatar), 5 the empty stage (the world map and its view), which each
// part's frame holds too. Target: the whole frame under 10 % of the game's 25 ms frame on a phone
// five times slower than this machine (`share_of_phone_frame` under 0.10).
// BM_BusyCafeActors/n is the whole scene with n pets and n guests. BM_BusyCafeGrowth sweeps 10 to
// 100 pets and as many guests and reports, for each part, how much its frame grew (in sprite
// frames, so that the machine's drift cancels; the pets' and guests' above the empty stage's) against
// the n log n bound of 10 log 100 / log 10 = 20 (`*_growth_vs_nlogn` at most 1; 0 when the
// part's frame at 10 was not above the empty stage).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "CafeStage.h"
#include "SceneFrames.h"
#include "data/CZQPetData.h"
#include "engine/platform/Clock.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuest.h"
#include "guests/FSG_Move.h"
#include "guests/GuestStates.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "ActorStage.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "world/CZQPathFinder.h"
#include "world/ZSortData.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 0.025f;
constexpr double kGameFrameSeconds = 0.025;
constexpr double kPhoneSlowdown = 5.0;
constexpr int kCat = 101;

// Who stands in the cafe.
struct Mix {
    bool objects = true;
    int pets = 30;
    int seated = 12;
    int walking = 8;
    int street = 20;
    bool avatar = true;

    // n pets and n guests, the guests split as in the busy cafe (3 : 2 : 5), with the objects
    // and the avatar.
    static Mix actors(int n) { return {true, n, n * 3 / 10, n / 5, n - n * 3 / 10 - n / 5, true}; }
};

// The sample guests' looks (pants, shirt, face, hair, cap, head) of the two ordinary stems.
struct Look {
    uint16_t part;
    uint16_t look;
};
constexpr Look kLooksA[] = {{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}, {8, 6}};
constexpr Look kLooksB[] = {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {8, 7}};
// The sample's costume looks: the top with its cape, hair, hands, tail, face, neck, extra.
constexpr Look kAvatarLooks[] = {{20, 31}, {21, 2}, {22, 1}, {23, 1}, {24, 2}, {25, 2}, {26, 1}};

// The first tile at or after `tile` along its row (wrapping to the next rows) that the path grid
// does not block, so that walkers are sent where they can go.
engine::Point freeTile(engine::Point tile)
{
    const CZQPathFinder& finder = *CZQPathFinder::getInstance();
    const int side = bench::Cafe::kSide;
    int at = static_cast<int>(tile.x) + side * static_cast<int>(tile.y);
    for (int k = 0; k < side * side; ++k, ++at) {
        const int cell = at % (side * side);
        const stPOINT p{static_cast<uint8_t>(cell % side), static_cast<uint8_t>(cell / side)};
        if (finder.getTileState(p) != CZQPathFinder::kBlocked)
            return {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    return tile;
}

bool onPath(CZQGuest* guest)
{
    return guest->getStateId() == FSG_MOVE &&
           !static_cast<FSG_Move*>(guest->getStateMachine()->getState(FSG_MOVE))->path().empty();
}

struct BusyCafe {
    std::optional<engine::ManualClock> clock;
    std::unique_ptr<bench::Cafe> cafe;
    std::unique_ptr<CZQPetData> petTable;
    std::vector<engine::RefPtr<CZQPet>> pets;
    std::vector<engine::RefPtr<CZQGuest>> seated;
    std::vector<engine::RefPtr<CZQGuest>> walking;
    std::vector<engine::RefPtr<CZQGuest>> street;
    engine::RefPtr<CZQAvata> avatar;
    bool ok = false;

    explicit BusyCafe(const Mix& mix)
    {
        clock.emplace();
        cafe = std::make_unique<bench::Cafe>(bench::CafeOptions{mix.objects, true});
        if (!cafe->ok)
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker(CZQGuest::kPack, false);
        CZQSprPacker::getPacker()->ReadSprGamePacker(CZQAvata::kPack, false);
        petTable = std::make_unique<CZQPetData>();
        if (!petTable->Create("Data/PetData.csv") || !petTable->getPetData(kCat))
            return;
        for (int i = 0; i < mix.pets; ++i)
            if (!addPet(i))
                return;
        for (int i = 0; i < mix.seated; ++i) {
            seated.push_back(addGuest(i, {static_cast<float>(4 + (i % 6) * 6), static_cast<float>(3 + (i / 6) * 4)}));
            seated.back()->EnterCafe(false);
            seated.back()->ChangeMotion(CZQGuest::kMotionSitFront);
        }
        for (int i = 0; i < mix.walking; ++i)
            walking.push_back(
                addGuest(i, freeTile({static_cast<float>(3 + (i % 10) * 4), static_cast<float>(30 + i / 10)})));
        for (int i = 0; i < mix.street; ++i) {
            street.push_back(addGuest(i, {-7, static_cast<float>(50 - i)}));
            street.back()->MoveCafe();
        }
        if (mix.avatar && !addAvatar())
            return;
        ok = seated.empty() || seated.front()->getPartSprite(CZQGuest::kMotionSitFront, 1) != nullptr;
    }

    ~BusyCafe()
    {
        for (auto& pet : pets)
            pet->removeFromParentAndCleanup(true);
        pets.clear();
        for (auto* list : {&seated, &walking, &street})
            for (auto& g : *list)
                g->removeFromParentAndCleanup(true);
        seated.clear();
        walking.clear();
        street.clear();
        if (avatar)
            avatar->removeFromParentAndCleanup(true);
        avatar.reset();
        cafe.reset();
        petTable.reset();
        CSNGColorMgr::destroyInstance();
    }

    VAZPanZoomLayer* view() const { return cafe->view.get(); }

    bool addPet(int i)
    {
        const engine::Point tile =
            freeTile({static_cast<float>(2 + (i % 10) * 4), static_cast<float>(2 + (i / 10) * 4)});
        const engine::RefPtr<PetInfo> record = bench::benchPetRecord(i, tile);
        CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(kCat, record.get());
        if (!pet)
            return false;
        engine::Point at = view()->getLocationFromTilePos(tile, true);
        at.y -= 50 * pet->getLevelScale();
        pet->setPosition(at);
        view()->addChild(pet);
        view()->InsertZNode(pet, tile, engine::Size(1, 1), false, 0, ZSortData::kPet, false);
        pets.emplace_back(pet);
        return true;
    }

    engine::RefPtr<CZQGuest> addGuest(int i, engine::Point tile)
    {
        engine::RefPtr<CZQGuest> guest(new CZQGuest());
        guest->release();
        guest->setGuestIndex(static_cast<uint8_t>(1 + i % 6));
        const std::span<const Look> looks =
            i % 2 == 0 ? std::span<const Look>(kLooksA) : std::span<const Look>(kLooksB);
        for (const Look& l : looks)
            guest->SetLooks(l.part, l.look);
        guest->Create(false);
        guest_states::placeAt(guest.get(), tile);
        view()->addChild(guest.get(), 100);
        view()->InsertZNode(guest.get(), tile, engine::Size(1, 1), false, 0, ZSortData::kGuest, false);
        return guest;
    }

    bool addAvatar()
    {
        avatar = engine::RefPtr<CZQAvata>(new CZQAvata());
        avatar->release();
        avatar->setAvataType(AVATA_FRIEND);
        for (const Look& l : kAvatarLooks)
            avatar->SetLooks(l.part, l.look);
        avatar->Create_Dumy();
        avatar->ChangeMotion(CZQAvata::kMotionWalkFront);
        const engine::Point tile = freeTile({20, 25});
        avatar->setPosition(view()->getLocationFromTilePos(tile, true));
        view()->addChild(avatar.get(), 100);
        view()->InsertZNode(avatar.get(), tile, engine::Size(1, 1), false, 0, ZSortData::kGuest, false);
        return avatar->getPartSprite(CZQAvata::kMotionWalkFront, 20) != nullptr;
    }

    // Outside the timing: a pet that sat down or stood up is sent walking again, and a walking
    // guest that arrived (or stands) on a new path to a tile it can reach.
    void keepWalking(int frame)
    {
        for (auto& pet : pets)
            if (pet->getState() != PET_FS_MOVE)
                pet->getStateMachine()->changeState(PET_FS_MOVE);
        for (std::size_t i = 0; i < walking.size(); ++i) {
            CZQGuest* g = walking[i].get();
            if (onPath(g))
                continue;
            const engine::Point to(static_cast<float>(3 + (i * 7 + static_cast<std::size_t>(frame)) % 36),
                                   static_cast<float>(3 + (i * 11 + static_cast<std::size_t>(frame) / 3) % 36));
            guest_states::walkTo(g, 0, GUEST_WALK_TO, freeTile(to));
        }
    }

    int petsWalking() const
    {
        int n = 0;
        for (const auto& pet : pets)
            n += pet->getState() == PET_FS_MOVE ? 1 : 0;
        return n;
    }
    int guestsOnPath() const
    {
        int n = 0;
        for (const auto& g : walking)
            n += onPath(g.get()) ? 1 : 0;
        return n;
    }

    // Inside the frame: the seated guests' motion switches, the avatar's turn (front and back
    // walks swap every part) and the depth re-sort, whose seconds are returned.
    double inFrame(int frame)
    {
        const bool eating = frame % 2 == 1;
        for (auto& g : seated)
            g->ChangeMotion(eating ? CZQGuest::kMotionEatFront : CZQGuest::kMotionSitFront);
        if (avatar)
            avatar->ChangeDirection(eating ? 3 : 2);
        const auto t0 = Clock::now();
        view()->ZOrderSorting(false);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

// Seconds of the scene's frame, of its depth re-sort and of the sprite frame over `frames`
// frames stepped in turn, summed.
struct Timing {
    double scene = 0;
    double sort = 0;
    double sprites = 0;
};

Timing stepFrames(bench::SceneFrames& frames, BusyCafe& cafe, int count, int& frame)
{
    Timing t;
    for (int k = 0; k < count; ++k, ++frame) {
        if (frame % 40 == 0)
            ++CZQTimer::getShareLocalizaion()->ServerTime;
        cafe.keepWalking(frame);
        cafe.clock->advance(kFrame);
        t.scene += frames.frameOf(cafe.view(), [&] { t.sort += cafe.inFrame(frame); });
        t.sprites += frames.spriteFrame();
    }
    return t;
}

// Mean seconds of the 1,000-sprite frame with no scene built: the reference the fractions are
// read against. A sprite frame stepped right after a scene frame is slower and grows with the
// scene (the detached scene's paused entries stay in the scheduler and the action manager, and
// its memory has left the caches), so the frames stepped in turn are reported beside it only.
double spritesAlone(bench::SceneFrames& frames)
{
    constexpr int kFrames = 100;
    double total = 0;
    for (int k = 0; k < kFrames; ++k)
        total += frames.spriteFrame();
    return total / kFrames;
}

Mix partOf(int part)
{
    switch (part) {
    case 1:
        return {true, 0, 0, 0, 0, false};
    case 2:
        return {false, 30, 0, 0, 0, false};
    case 3:
        return {false, 0, 12, 8, 20, false};
    case 4:
        return {false, 0, 0, 0, 0, true};
    case 5:
        return {false, 0, 0, 0, 0, false};
    default:
        return {};
    }
}

constexpr const char* kPartNames[] = {"whole", "objects", "pets", "guests", "avatar", "empty"};

void timeScene(benchmark::State& state, const Mix& mix)
{
    bench::SceneFrames frames;
    const double aloneBefore = spritesAlone(frames);
    auto cafe = std::make_unique<BusyCafe>(mix);
    if (!cafe->ok) {
        state.SkipWithError("the busy cafe was not built");
        return;
    }
    int frame = 0;
    stepFrames(frames, *cafe, 10, frame);  // the first switches and paths settle
    Timing total;
    for (auto _ : state) {
        const Timing t = stepFrames(frames, *cafe, 1, frame);
        total.scene += t.scene;
        total.sort += t.sort;
        total.sprites += t.sprites;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["depth_entries"] = static_cast<double>(cafe->view()->getDepthList().size());
    // That the actors do move: pets walking and walking guests on a path after the last frame.
    state.counters["pets_walking"] = cafe->petsWalking();
    state.counters["guests_on_path"] = cafe->guestsOnPath();
    cafe.reset();
    const double sprites = (aloneBefore + spritesAlone(frames)) / 2;
    const double scene = total.scene / n;
    state.counters["scene_us"] = scene * 1e6;
    state.counters["sort_us"] = total.sort / n * 1e6;
    state.counters["sprites_us"] = sprites * 1e6;
    state.counters["scene_vs_sprites"] = scene / sprites;
    state.counters["sort_vs_sprites"] = total.sort / n / sprites;
    state.counters["share_of_phone_frame"] = scene * kPhoneSlowdown / kGameFrameSeconds;
    state.counters["sprites_in_turn_us"] = total.sprites / n * 1e6;
    state.counters["scene_vs_sprites_in_turn"] = total.scene / total.sprites;
}

void BM_BusyCafe(benchmark::State& state)
{
    const int part = static_cast<int>(state.range(0));
    state.SetLabel(kPartNames[part]);
    timeScene(state, partOf(part));
}
BENCHMARK(BM_BusyCafe)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The whole scene with n pets and n guests, for the curve between the growth's two ends.
void BM_BusyCafeActors(benchmark::State& state) { timeScene(state, Mix::actors(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_BusyCafeActors)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Each part's frame in sprite frames at n actors of each kind.
struct Fractions {
    double empty = 0;
    double whole = 0;
    double sort = 0;
    double pets = 0;
    double guests = 0;
};

bool measure(bench::SceneFrames& frames, int n, int frameCount, Fractions& out)
{
    const auto run = [&](const Mix& mix, double* scene, double* sort) {
        const double before = spritesAlone(frames);
        auto cafe = std::make_unique<BusyCafe>(mix);
        if (!cafe->ok)
            return false;
        int frame = 0;
        stepFrames(frames, *cafe, 10, frame);
        const Timing t = stepFrames(frames, *cafe, frameCount, frame);
        cafe.reset();
        const double sprites = (before + spritesAlone(frames)) / 2 * frameCount;
        *scene = t.scene / sprites;
        if (sort)
            *sort = t.sort / sprites;
        return true;
    };
    const Mix whole = Mix::actors(n);
    Mix pets{false, n, 0, 0, 0, false};
    Mix guests{false, 0, whole.seated, whole.walking, whole.street, false};
    return run(partOf(5), &out.empty, nullptr) && run(whole, &out.whole, &out.sort) && run(pets, &out.pets, nullptr) &&
           run(guests, &out.guests, nullptr);
}

void BM_BusyCafeGrowth(benchmark::State& state)
{
    constexpr int kFew = 10;
    constexpr int kMany = 100;
    constexpr int kFramesEach = 100;
    const double bound = kMany / kFew * std::log(kMany) / std::log(kFew);
    bench::SceneFrames frames;
    Fractions few;
    Fractions many;
    for (auto _ : state) {
        if (!measure(frames, kFew, kFramesEach, few) || !measure(frames, kMany, kFramesEach, many)) {
            state.SkipWithError("the busy cafe was not built");
            return;
        }
    }
    // The pets' and guests' frames grow from the empty stage's, which they hold.
    const auto report = [&](const std::string& name, double a, double b, double floor) {
        state.counters[name + "_at_10"] = a;
        state.counters[name + "_at_100"] = b;
        const double growth = a > floor ? (b - floor) / (a - floor) : 0;
        state.counters[name + "_growth"] = growth;
        state.counters[name + "_growth_vs_nlogn"] = growth / bound;
    };
    report("whole", few.whole, many.whole, 0);
    report("sort", few.sort, many.sort, 0);
    report("pets", few.pets, many.pets, (few.empty + many.empty) / 2);
    report("guests", few.guests, many.guests, (few.empty + many.empty) / 2);
    state.counters["empty_stage"] = (few.empty + many.empty) / 2;
    state.counters["nlogn_bound"] = bound;
}
BENCHMARK(BM_BusyCafeGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
