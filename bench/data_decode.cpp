// Decode + parse (and tear-down) of a 1 MB enciphered CSV table, beside OpenSSL's raw AES decrypt
// of the same buffer and a memchr line scan of the deciphered text. The ratios come from one run,
// so machine speed cancels out.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/CZQXMLEncryptHelper.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/DataKey.h"

namespace {

constexpr std::size_t kTableBytes = 1 << 20;

// A table shaped like the object data: a header, numeric columns, a quoted text, a "%n".
std::string makeTable()
{
    std::string t = "\xEF\xBB\xBFIndex,Type,SubType,Frame,Gold,Cash,Name,Text\r\n";
    char row[200];
    for (int i = 1; t.size() < kTableBytes - sizeof(row); ++i) {
        std::snprintf(row, sizeof(row), "%d,%d,%d,%d,%d,-1,Item %d,\"Made in the kitchen, %d%%nfresh\"\r\n", i, i % 90,
                      i % 7, i % 13, i * 3, i, i);
        t += row;
    }
    return t;
}

struct Fixture {
    Fixture()
    {
        plain = makeTable();
        key = chooseDataKeyFromEnvironment().key;
        CZQXMLEncryptHelper helper(key);
        auto p = helper.encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
        packed.assign(p->begin(), p->end());
    }
    std::string plain;
    std::string key;
    std::vector<unsigned char> packed;
};

const Fixture& fixture()
{
    static Fixture f;
    return f;
}

// As the table reads do it: the reader takes the deciphered buffer over.
void decodeAndParse(const Fixture& f)
{
    auto text = DecodeDataBytes(f.packed.data(), f.packed.size(), true);
    CsvReader csv(",");
    csv.CSVRead(std::move(*text));
    benchmark::DoNotOptimize(csv.getRowCount());
}

void rawAes(const Fixture& f, std::vector<unsigned char>& out)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(f.key.data()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0;
    EVP_DecryptUpdate(ctx, out.data(), &n, f.packed.data(), static_cast<int>(f.packed.size()));
    EVP_CIPHER_CTX_free(ctx);
    benchmark::DoNotOptimize(out.data());
}

std::size_t memchrScan(const std::string& text)
{
    std::size_t lines = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(hit) + 1;
    }
    return lines;
}

void BM_DecodeAndParseCsv(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        decodeAndParse(f);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.packed.size()));
}
BENCHMARK(BM_DecodeAndParseCsv)->Unit(benchmark::kMillisecond);

void BM_OpenSslAesDecrypt(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::vector<unsigned char> out(f.packed.size());
    for (auto _ : state)
        rawAes(f, out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.packed.size()));
}
BENCHMARK(BM_OpenSslAesDecrypt)->Unit(benchmark::kMillisecond);

void BM_MemchrScan(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(memchrScan(f.plain));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.packed.size()));
}
BENCHMARK(BM_MemchrScan)->Unit(benchmark::kMillisecond);

// All three in each iteration, timed apart (the road also split into decode and parse); the
// counters are the ratios of their totals.
void BM_DecodeRatios(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Fixture& f = fixture();
    std::vector<unsigned char> out(f.packed.size());
    double road = 0;
    double decode = 0;
    double aes = 0;
    double scan = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto tDecoded = t0;
        {
            auto text = DecodeDataBytes(f.packed.data(), f.packed.size(), true);
            tDecoded = Clock::now();
            CsvReader csv(",");
            csv.CSVRead(std::move(*text));
            benchmark::DoNotOptimize(csv.getRowCount());
        } // the table torn down inside the road's time
        auto t1 = Clock::now();
        rawAes(f, out);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(memchrScan(f.plain));
        auto t3 = Clock::now();
        road += std::chrono::duration<double>(t1 - t0).count();
        decode += std::chrono::duration<double>(tDecoded - t0).count();
        aes += std::chrono::duration<double>(t2 - t1).count();
        scan += std::chrono::duration<double>(t3 - t2).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["road_ms"] = road / n * 1e3;
    state.counters["decode_ms"] = decode / n * 1e3;
    state.counters["aes_ms"] = aes / n * 1e3;
    state.counters["memchr_ms"] = scan / n * 1e3;
    state.counters["road_vs_aes"] = road / aes;
    state.counters["road_vs_memchr"] = road / scan;
    state.counters["aes_vs_memchr"] = aes / scan;
    // The figure with a target: the road's throughput over that of decrypt plus line scan.
    state.counters["throughput_ratio"] = (aes + scan) / road;
}
BENCHMARK(BM_DecodeRatios)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
