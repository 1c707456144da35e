#include "data/CZQSpriteReadInfo.h"

#include <atomic>

uint64_t CZQSpriteReadInfo::Stamp::next()
{
    // Packs are read on the main thread, but a stamp costs nothing to make safe anywhere.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
