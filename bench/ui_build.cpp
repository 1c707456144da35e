// Building a 200-control window from its layout script, as a window does on its first show.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "ui/CZQBaseSpriteWnd.h"

namespace {

// Ten panels of twenty controls: buttons, labels, images and gauges without images, so the time
// is the reader's and the factory's, not the image decoder's.
std::string makeScript()
{
    // Taken in turn by c % 4, so the 19 controls of a panel are five buttons, five labels, five
    // images and four plain windows.
    const char* kinds[] = {"BUTTON", "LABELTTF", "IMAGE", "BASEWND"};
    std::string xml = "<UI><BASEWND FullSize=\"1\" RectW=\"800\" RectH=\"480\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">";
    // One counter runs through panels and controls alike, so no index repeats: the first panel is
    // 1, its controls 2 to 20, the second panel 21, and the last control 200.
    int index = 1;
    for (int p = 0; p < 10; ++p) {
        xml += "<BASEWND Index=\"" + std::to_string(index++) + "\" PosX=\"" + std::to_string(p * 70 + 10) +
               "\" PosY=\"470\" RectW=\"60\" RectH=\"400\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">";
        // Nineteen, as the panel itself is the twentieth control.
        for (int c = 0; c < 19; ++c) {
            const char* kind = kinds[c % 4];
            // PosY falls by 20 a control, from 390 to 30, which leaves 2 between controls 18 high.
            xml += std::string("<") + kind + " Name=\"c" + std::to_string(index) + "\" Index=\"" +
                   std::to_string(index) + "\" PosX=\"2\" PosY=\"" + std::to_string(390 - c * 20) +
                   "\" RectW=\"56\" RectH=\"18\" FixWidth=\"12\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>";
            ++index;
        }
        xml += "</BASEWND>";
    }
    return xml + "</BASEWND></UI>";
}

void BM_BuildWindowFromScript(benchmark::State& state)
{
    const std::string plain = makeScript();
    auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cafe_ui_build_bench";
    std::filesystem::create_directories(dir / "Data/UI");
    {
        // The inner block closes the stream, so the file is complete before the first
        // ReadScriptInfo.
        std::ofstream out(dir / "Data/UI/Bench.UI", std::ios::binary);
        out.write(reinterpret_cast<const char*>(packed->data()), static_cast<std::streamsize>(packed->size()));
    }
    engine::FileUtils::instance().addSearchPath(dir.string(), true);
    for (auto _ : state) {
        auto* w = new CZQBaseSpriteWnd();
        const bool ok = w->ReadScriptInfo("Data/UI/Bench.UI");
        benchmark::DoNotOptimize(ok);
        // Only the ten panels count as direct children: the outermost BASEWND describes w itself,
        // and the other 190 controls sit inside the panels.
        if (!ok || w->getChildrenCount() != 10) state.SkipWithError("the script did not build");
        // Gives up the reference from new, then drains the pool so autoreleased objects don't pile
        // up from one iteration to the next. Both are inside the timing, so the figure includes
        // taking the window down.
        w->release();
        engine::AutoreleasePool::instance().drain();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildWindowFromScript)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
