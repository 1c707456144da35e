// Decode + parse (and tear-down) of a 1 MB enciphered CSV table, beside the raw AES decrypt
// of the same buffer and a memchr line scan of the deciphered text; and the parse alone of the
// deciphered bytes beside two other CSV readers, libcsv and fast-cpp-csv-parser. The ratios come
// from one run, so machine speed cancels out.
#include <benchmark/benchmark.h>

#include <csv.h>
#include <nettle/aes.h>

// The other reader's worker thread only hides file reads, and these bytes are in memory.
#define CSV_IO_NO_THREAD
#include <libfccp/csv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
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

// The cipher the road uses, called directly: key expansion and the whole buffer.
void rawAes(const Fixture& f, std::vector<unsigned char>& out)
{
    aes128_ctx ctx;
    aes128_set_decrypt_key(&ctx, reinterpret_cast<const uint8_t*>(f.key.data()));
    aes128_decrypt(&ctx, f.packed.size() / AES_BLOCK_SIZE * AES_BLOCK_SIZE, out.data(), f.packed.data());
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

// ---- the parse beside other CSV readers

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What every reader does with each cell it produces: count it and read its first byte, so no
// reader can skip a cell and none pays for more than the others.
struct CellSink {
    std::size_t cells = 0;
    unsigned seen = 0;
    void take(const char* text, std::size_t length)
    {
        ++cells;
        seen ^= length ? static_cast<unsigned char>(text[0]) : 0u;
    }
};

// Our reader on a buffer of its own, as the data road hands it the deciphered one; the header
// row is produced too.
void oursCells(const std::string& plain, CellSink& sink, std::vector<std::string>* keep = nullptr)
{
    auto bytes = std::make_unique<unsigned char[]>(plain.size() + 1);
    std::memcpy(bytes.get(), plain.c_str(), plain.size() + 1);
    CsvReader csv(",");
    csv.CSVRead(DataText(std::move(bytes), plain.size()));
    for (int r = 0; r < csv.getRowCount(); ++r)
        for (const std::string_view& cell : csv.rowCells(r)) {
            sink.take(cell.data(), cell.size());
            if (keep)
                keep->emplace_back(cell);
        }
}

struct LibCsvSink {
    CellSink* sink;
    std::vector<std::string>* keep;
};

// libcsv with no trimming (our dialect keeps spaces), on the text after the byte-order mark,
// which it would otherwise leave in the first cell.
void libcsvCells(const std::string& plain, CellSink& sink, std::vector<std::string>* keep = nullptr)
{
    csv_parser p;
    csv_init(&p, 0);
    csv_set_space_func(&p, [](unsigned char) { return 0; });
    LibCsvSink out{&sink, keep};
    const auto field = [](void* text, std::size_t length, void* data) {
        auto* o = static_cast<LibCsvSink*>(data);
        o->sink->take(static_cast<const char*>(text), length);
        if (o->keep)
            o->keep->emplace_back(static_cast<const char*>(text), length);
    };
    const std::string_view body = std::string_view(plain).substr(kByteOrderMark.size());
    csv_parse(&p, body.data(), body.size(), field, nullptr, &out);
    csv_fini(&p, field, nullptr, &out);
    csv_free(&p);
}

// fast-cpp-csv-parser reading the eight named columns as texts in place, no trimming, doubled
// quotes undone; its header row is read by name, so it is counted as eight cells.
void fccpCells(const std::string& plain, CellSink& sink, std::vector<std::string>* keep = nullptr)
{
    const std::string_view body = std::string_view(plain).substr(kByteOrderMark.size());
    io::CSVReader<8, io::trim_chars<>, io::double_quote_escape<',', '"'>> in("table", body.data(),
                                                                              body.data() + body.size());
    static constexpr const char* kHeader[] = {"Index", "Type", "SubType", "Frame", "Gold", "Cash", "Name", "Text"};
    in.read_header(io::ignore_no_column, kHeader[0], kHeader[1], kHeader[2], kHeader[3], kHeader[4], kHeader[5],
                   kHeader[6], kHeader[7]);
    for (const char* name : kHeader) {
        sink.take(name, std::strlen(name));
        if (keep)
            keep->emplace_back(name);
    }
    char* cells[8];
    while (in.read_row(cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7]))
        for (char* cell : cells) {
            const std::size_t length = std::strlen(cell);
            sink.take(cell, length);
            if (keep)
                keep->emplace_back(cell, length);
        }
}

// Our dialect also turns "%n" into a line feed; the others leave it.
std::string expandLineBreaks(std::string cell)
{
    for (std::size_t at = cell.find("%n"); at != std::string::npos; at = cell.find("%n", at + 1))
        cell.replace(at, 2, "\n");
    return cell;
}

// Empty when the three readers produce the same cells, else what differs.
std::string peersDisagree(const std::string& plain)
{
    CellSink ignored;
    std::vector<std::string> ours;
    std::vector<std::string> libcsv;
    std::vector<std::string> fccp;
    oursCells(plain, ignored, &ours);
    libcsvCells(plain, ignored, &libcsv);
    fccpCells(plain, ignored, &fccp);
    for (auto* peer : {&libcsv, &fccp})
        for (std::string& cell : *peer)
            cell = expandLineBreaks(std::move(cell));
    if (ours.size() < 16)
        return "our reader produced " + std::to_string(ours.size()) + " cells";
    const auto differs = [&](const char* name, const std::vector<std::string>& peer) -> std::string {
        if (peer.size() != ours.size())
            return std::string(name) + ": " + std::to_string(peer.size()) + " cells against our " +
                   std::to_string(ours.size());
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (peer[i] != ours[i])
                return std::string(name) + ": cell " + std::to_string(i) + " \"" + peer[i] + "\" against our \"" +
                       ours[i] + "\"";
        return {};
    };
    if (std::string why = differs("libcsv", libcsv); !why.empty())
        return why;
    return differs("fast-cpp-csv-parser", fccp);
}

// The three readers on the same deciphered bytes in each iteration, timed apart, each producing
// every cell (checked equal before timing). `ours_vs_best_peer` is our throughput over that of
// the faster of the other two.
void BM_CsvPeers(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Fixture& f = fixture();
    auto decoded = DecodeDataBytes(f.packed.data(), f.packed.size(), true);
    if (!decoded || decoded->text() != f.plain) {
        state.SkipWithError("the table does not decipher to its text");
        return;
    }
    if (const std::string why = peersDisagree(f.plain); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    double ours = 0;
    double libcsv = 0;
    double fccp = 0;
    double oursParse = 0;
    std::size_t cells = 0;
    for (auto _ : state) {
        CellSink a;
        CellSink b;
        CellSink c;
        const auto t0 = Clock::now();
        oursCells(f.plain, a);
        const auto t1 = Clock::now();
        libcsvCells(f.plain, b);
        const auto t2 = Clock::now();
        fccpCells(f.plain, c);
        const auto t3 = Clock::now();
        {
            // Where our time goes: the parse alone, without reading the cells back.
            auto bytes = std::make_unique<unsigned char[]>(f.plain.size() + 1);
            std::memcpy(bytes.get(), f.plain.c_str(), f.plain.size() + 1);
            CsvReader csv(",");
            csv.CSVRead(DataText(std::move(bytes), f.plain.size()));
            benchmark::DoNotOptimize(csv.getRowCount());
        }
        const auto t4 = Clock::now();
        benchmark::DoNotOptimize(a.seen + b.seen + c.seen);
        cells = a.cells;
        ours += std::chrono::duration<double>(t1 - t0).count();
        libcsv += std::chrono::duration<double>(t2 - t1).count();
        fccp += std::chrono::duration<double>(t3 - t2).count();
        oursParse += std::chrono::duration<double>(t4 - t3).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["libcsv_ms"] = libcsv / n * 1e3;
    state.counters["fccp_ms"] = fccp / n * 1e3;
    state.counters["ours_parse_only_ms"] = oursParse / n * 1e3;
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["ours_vs_libcsv"] = libcsv / ours;
    state.counters["ours_vs_fccp"] = fccp / ours;
    state.counters["ours_vs_best_peer"] = std::min(libcsv, fccp) / ours;
    // The same without our read-back of the cells (the others cannot produce one without theirs).
    state.counters["ours_parse_only_vs_best_peer"] = std::min(libcsv, fccp) / oursParse;
}
BENCHMARK(BM_CsvPeers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
