// Reading a pack of 500 sprite records into the read cache, the way a whole family of sprites is
// read at once. The pack is written in setup with the pack writer into a temp folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SprPackWriter.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 500;

// A grid sprite of eight frames, two of them with hit rectangles: a typical map-object record.
CZQSpriteReadInfo sampleRecord(int i)
{
    // One sheet of 64 x 64 cells, four to a row and eight in all, so it makes two rows. The index
    // goes only into the file name; everything else is the same in each record.
    CZQSpriteReadInfo r;
    r.setMakeType(1);
    r.setFileName("Data/Object/object_" + std::to_string(i) + ".png");
    r.setFrameSize({64, 64});
    r.setWidthCount(4);
    r.setTotalCount(8);
    r.setAniRepeat(true);
    r.setSoundPath("Data/Sound/tap.mp3");
    for (int f = 0; f < 8; ++f) {
        SpriteFrameInfo frame;
        frame.frameNo = f;
        frame.delay = 0.1f;
        frame.scaleX = frame.scaleY = 1;
        // Frames 0 and 1 get one rectangle each and its type. The two lists are filled side by
        // side, so entry n of one belongs to entry n of the other.
        if (f < 2) {
            frame.rects.push_back({0, 0, 64, 32});
            frame.rectTypes.push_back(1);
        }
        r.frames().push_back(frame);
    }
    return r;
}

class PackFixture {
public:
    PackFixture()
    {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        m_dir = fs::temp_directory_path() / ("cafe_bench_pack_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "Data" / "Pack");
        std::vector<SprPackEntry> entries;
        for (int i = 0; i < kRecords; ++i)
            entries.push_back({"object_" + std::to_string(i) + ".spr", sampleRecord(i)});
        std::vector<unsigned char> bytes;
        std::string error;
        if (!writeSprPack(entries, bytes, error)) {
            std::fprintf(stderr, "sprite_pack: %s\n", error.c_str());
            std::abort();
        }
        // The stream is a temporary, closed at the end of this statement, so the pack is fully
        // written out before the benchmark opens it.
        std::ofstream(m_dir / "Data" / "Pack" / "Bench.Pack", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        engine::FileUtils::instance().setSearchPaths({m_dir.string()});
        m_bytes = bytes.size();
    }
    ~PackFixture()
    {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::size_t bytes() const { return m_bytes; }

private:
    fs::path m_dir;
    std::size_t m_bytes = 0;
};

void BM_ReadPackIntoCache(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; being
    // static, the pack is written once and its folder removed at exit.
    static PackFixture fixture;
    static CZQLoadingSpriteMemMgr* registry = new CZQLoadingSpriteMemMgr();
    (void)registry;
    auto* cache = CZQSpriteReadMgr::SpriteReadMgr();
    for (auto _ : state) {
        // Emptying the cache is left out of the time, so only the read is measured.
        state.PauseTiming();
        cache->Clear();
        state.ResumeTiming();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Bench.Pack", false);
    }
    if (cache->packs().at("Data/Pack/Bench.Pack").size() != kRecords)
        state.SkipWithError("the pack did not read whole");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.bytes()));
    state.counters["records"] = kRecords;
}
BENCHMARK(BM_ReadPackIntoCache)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
