// Any bytes as a binary frame list: parsing stays inside the buffer, never reports more frames
// than the file declares, and the frames convert to cache descriptions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/BinaryFrameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FrameListData list = BinaryFrameList::parse(data, size);
    if (!list.known && !list.frames.empty())
        std::abort();
    uint16_t declared = 0;
    std::size_t countAt = list.layout == 0 ? 12 : 4;
    if (list.known && size >= countAt + 2)
        std::memcpy(&declared, data + countAt, 2);
    if (list.frames.size() > declared)
        std::abort();
    if (list.complete && list.frames.size() != declared)
        std::abort();
    if (list.descriptions().size() != list.frames.size())
        std::abort();
    for (const FrameListEntry& e : list.frames) {
        (void)BinaryFrameList::rectFromString(e.frame);
        (void)BinaryFrameList::pointFromString(e.offset);
        (void)BinaryFrameList::sizeFromString(e.sourceSize);
    }
    return 0;
}
