// The layout-script reader on arbitrary (already deciphered) text: it must build or refuse
// without crashing, leaking or reading past the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "ui/CZQBaseSpriteWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    auto* w = new CZQBaseSpriteWnd();
    w->ReadScriptText(text.data(), "fuzz.UI");
    w->WndAtIndex(1);
    w->getTotalCount();
    w->release();
    engine::AutoreleasePool::instance().drain();
    engine::AlertBox::clear();
    return 0;
}
