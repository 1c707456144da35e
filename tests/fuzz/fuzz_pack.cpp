// Any bytes as a sprite pack: the whole-pack read into the cache and the walk to one name must
// stay inside the buffer, and every entry the read reports must be in the cache.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CZQLoadingSpriteMemMgr* registry = new CZQLoadingSpriteMemMgr();
    CZQSpriteReadMgr* cache = CZQSpriteReadMgr::SpriteReadMgr();
    cache->Clear();

    CZQSprPacker* packer = CZQSprPacker::getPacker();
    auto read = packer->ReadSprPackerBytes("fuzz.Pack", data, size);
    if (read.read > read.declared || (read.complete && read.read != read.declared))
        std::abort();
    auto pack = cache->packs().find("fuzz.Pack");
    if (pack != cache->packs().end()) {
        if (pack->second.size() > read.read)
            std::abort();
        for (const auto& [name, record] : pack->second) {
            // A record whose bytes the read checked always parses.
            if (!record.get() || name.size() >= ByteCursor::kTextLimit || !registry->getPackerName(name))
                std::abort();
        }
    }

    // The direct road: a found cursor lies inside the buffer, and its record parses or fails cleanly.
    for (const char* name : {"a.spr", ""}) {
        ByteCursor cursor;
        if (CZQSprPacker::FindSprRecord(data, size, name, cursor)) {
            if (cursor.position() < data || cursor.position() > data + size)
                std::abort();
            auto info = packer->BinaryScriptContinue(cursor, true);
            if (info && cursor.failed())
                std::abort();
        }
    }
    return 0;
}
