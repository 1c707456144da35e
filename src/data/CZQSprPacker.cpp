/*
 * Reads sprite packs: an entry count followed by named records of varying length. Reading a pack
 * only walks the records and gives the sprite cache, for each new name, the shared bytes and the
 * offset of its record, so the parsing can happen later. A single record can also be found by name
 * in a pack's bytes. Both ways step over records with the same walker, which has to consume
 * exactly the bytes that the full parse does.
 */
#include "data/CZQSprPacker.h"

#include <cstring>
#include <iterator>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

// The alert text went through a buffer of this size.
constexpr std::size_t kAlertBuffer = 512;
// Fixed bytes of one frame and of one hit rectangle in a record.
constexpr std::size_t kFramePadding = 2;
constexpr std::size_t kRectPadding = 1;

void alertEmptyPack(const std::string& path)
{
    std::string text = engine::formatString("Script Size = 0 FileName %s", path.c_str());
    // Leaves at most 511 characters, which fit the buffer size together with a terminator.
    if (text.size() >= kAlertBuffer)
        text.resize(kAlertBuffer - 1);
    engine::AlertBox::show(text, "CZQSprPacker");
}

void registerName(const std::string& pack, std::string_view name)
{
    // Without a registry the name is simply not recorded; the read goes on.
    if (auto* registry = CZQLoadingSpriteMemMgr::getInstance())
        registry->AddPackerMem(pack, name);
}

// A rectangle stored with a negative width or height names the same area from its other corner.
engine::Rect normalised(int left, int top, int width, int height)
{
    // Left 10 with width -4 becomes left 6 with width 4. The values come from 16-bit fields, so
    // negating them as int cannot overflow.
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(width), static_cast<float>(height)};
}

// Steps over one record with the checks of BinaryScriptContinue's read.
void skipRecord(ByteCursor& cursor)
{
    // A change to the record layout has to be made here and in BinaryScriptContinue together. If
    // the two differ by one byte, the names and offsets after that record are wrong.
    const uint8_t makeType = cursor.u8();
    cursor.skipText();
    // Types 0 and 1 carry the frame width and height, the width count and the total count; the
    // others carry a second file name and the total count.
    if (makeType <= 1) {
        cursor.skip(4 * sizeof(uint16_t));
    } else {
        cursor.skipText();
        cursor.skip(sizeof(uint16_t));
    }
    cursor.skip(sizeof(float) + 3 + 2 * sizeof(float));  // time, anchor type, repeat, effect, anchor
    // The sound path and delay are present only when this byte is exactly 1.
    if (cursor.u8() == 1) {
        cursor.skipText();
        cursor.skip(sizeof(uint16_t));
    }
    const uint8_t frameCount = cursor.u8();
    // Frame number, padding, delay, offsets, scales, rotation, alpha, rectangle count, padding.
    constexpr std::size_t kFrameFixed = 2 + kFramePadding + 4 + 2 + 2 + 4 + 4 + 4 + 1;
    // A rectangle takes 10 bytes and the fixed part of a frame 25. With the count byte and 2 bytes
    // of padding, a frame with 3 rectangles takes 25 + 1 + 2 + 30 = 58 bytes, plus the source name
    // for type 2.
    constexpr std::size_t kRectBytes = 4 * 2 + 1 + kRectPadding;
    for (unsigned i = 0; i < frameCount && cursor.ok(); ++i) {
        cursor.skip(kFrameFixed);
        const uint8_t rectCount = cursor.u8();
        cursor.skip(kFramePadding);
        if (makeType == 2)
            cursor.skipText();
        cursor.skip(rectCount * kRectBytes);
    }
}

} // namespace

CZQSprPacker* CZQSprPacker::getPacker()
{
    static CZQSprPacker packer;
    return &packer;
}

void CZQSprPacker::ReadSprGamePacker(const std::string& path, bool /*flag*/)
{
    // A pack the cache already reports as read is not loaded again.
    if (CZQSpriteReadMgr::SpriteReadMgr()->CheckReadPacker(path))
        return;
    ReadSprPackerEntries(path);
}

CZQSprPacker::PackRead CZQSprPacker::ReadSprPackerEntries(const std::string& path)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>(engine::FileUtils::instance().getFileData(path));
    if (bytes->empty()) {
        alertEmptyPack(path);
        return {};
    }
    return readEntries(path, std::move(bytes));
}

CZQSprPacker::PackRead CZQSprPacker::ReadSprPackerBytes(const std::string& path, const unsigned char* data,
                                                          std::size_t size)
{
    // Copies the data, so the caller may free its buffer once this returns.
    return readEntries(path, std::make_shared<const std::vector<unsigned char>>(data, data + size));
}

CZQSprPacker::PackRead CZQSprPacker::readEntries(const std::string& path,
                                                 std::shared_ptr<const std::vector<unsigned char>> bytes)
{
    PackRead result;
    CZQSpriteReadMgr* cache = CZQSpriteReadMgr::SpriteReadMgr();
    const unsigned char* begin = bytes->data();
    ByteCursor cursor(begin, bytes->size());
    result.declared = cursor.u32();
    if (cursor.failed()) {
        engine::logf("CZQSprPacker %s: no entry count", path.c_str());
        return result;
    }
    // The pack's records, looked up once, at its first entry.
    CZQSpriteReadMgr::PackRecords* records = nullptr;
    while (result.read < result.declared) {
        // Work on a copy so that nothing of an entry that does not fit is registered.
        ByteCursor entry = cursor;
        const std::string_view name = entry.textView();
        // The offset lies just behind the name, at the make type byte, which is where
        // BinaryScriptContinue expects to start.
        const std::size_t offset = static_cast<std::size_t>(entry.position() - begin);
        if (entry.ok())
            BinaryScriptContinue(entry, false);
        // Entries before this one stay registered, and `read` tells how many there were.
        // `complete` is set only after the loop.
        if (entry.failed()) {
            engine::logf("CZQSprPacker %s: entry %u of %u does not fit; the rest is dropped", path.c_str(),
                         result.read + 1, result.declared);
            return result;
        }
        // The entry fits, so the walk moves on to the byte behind it.
        cursor = entry;
        registerName(path, name);
        if (!records)
            records = &cache->PackerRecords(path);
        // A name read before keeps its record, and makes no node: the arena would keep it (the
        // login reads its pack again). A pack's names in order go at the end with one comparison.
        auto at = records->end();
        // With "a" and "b" stored, "c" sorts behind the last name and goes straight to the end. A
        // second "b" does not, so lower_bound finds the existing record and nothing is inserted.
        if (!records->empty() && !(std::prev(at)->first < name))
            at = records->lower_bound(name);
        if (at == records->end() || at->first != name)
            records->emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(name),
                                  std::forward_as_tuple(bytes, offset));
        // Names that were already known count too, since this is compared with the declared number
        // of entries.
        ++result.read;
    }
    // A pack that declares 0 entries is complete as well.
    result.complete = true;
    return result;
}

// Walks the entries in order, and the first match wins. On success `cursor` stands behind the name
// and points into `data`, which must outlive it; on failure it is left untouched.
bool CZQSprPacker::FindSprRecord(const unsigned char* data, std::size_t size, const std::string& name,
                                 ByteCursor& cursor)
{
    ByteCursor walk(data, size);
    uint32_t count = walk.u32();
    for (uint32_t i = 0; i < count && walk.ok(); ++i) {
        std::string entryName = walk.text();
        if (walk.failed())
            return false;
        if (entryName == name) {
            cursor = walk;
            return true;
        }
        getPacker()->BinaryScriptContinue(walk, false);
    }
    return false;
}

std::unique_ptr<unsigned char[]> CZQSprPacker::ReadSprBufferFromName(const std::string& path, const std::string& name,
                                                                     ByteCursor& cursor)
{
    std::vector<uint8_t> bytes = engine::FileUtils::instance().getFileData(path);
    if (bytes.empty()) {
        alertEmptyPack(path);
        return nullptr;
    }
    auto buffer = std::make_unique<unsigned char[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    ByteCursor found;
    // The search runs on the copy that is returned, not on the file bytes that die with this call.
    // The caller's cursor is therefore valid for as long as it keeps the buffer.
    if (!FindSprRecord(buffer.get(), bytes.size(), name, found)) {
        engine::logf("CZQSprPacker %s: no record %s", path.c_str(), name.c_str());
        return nullptr;
    }
    registerName(path, name);
    cursor = found;
    return buffer;
}

// With `parse` false the result is null even for a good record, so the caller has to ask the
// cursor whether the walk succeeded.
std::unique_ptr<CZQSpriteReadInfo> CZQSprPacker::BinaryScriptContinue(ByteCursor& cursor, bool parse)
{
    // A skipped record (already cached, or found by name) is walked without making anything.
    if (!parse) {
        skipRecord(cursor);
        return nullptr;
    }
    auto info = std::make_unique<CZQSpriteReadInfo>();
    uint8_t makeType = cursor.u8();
    info->setMakeType(makeType);
    info->setFileName(cursor.text());
    if (makeType <= 1) {
        uint16_t frameWidth = cursor.u16();
        uint16_t frameHeight = cursor.u16();
        info->setFrameSize({static_cast<float>(frameWidth), static_cast<float>(frameHeight)});
        info->setWidthCount(cursor.u16());
        info->setTotalCount(cursor.u16());
    } else {
        info->setRealFileName(cursor.text());
        info->setTotalCount(cursor.u16());
    }
    info->setAniTime(cursor.f32());
    info->setAnchoType(cursor.u8());
    info->setAniRepeat(cursor.u8() != 0);
    info->setScreenEffect(cursor.u8() != 0);
    float anchorX = cursor.f32();
    float anchorY = cursor.f32();
    info->setAnchorPoint({anchorX, anchorY});
    if (cursor.u8() == 1) {
        info->setSoundPath(cursor.text());
        info->setSoundDelay(cursor.u16());
    }
    uint8_t frameCount = cursor.u8();
    std::vector<SpriteFrameInfo>& frames = info->frames();
    frames.reserve(frameCount);
    // The cursor is tested on each round so that a cut-off record does not run through all the
    // frames it claims, up to 255.
    for (unsigned i = 0; i < frameCount && cursor.ok(); ++i) {
        SpriteFrameInfo& frame = frames.emplace_back();
        frame.frameNo = cursor.u16();
        cursor.skip(kFramePadding);
        frame.delay = cursor.f32();
        frame.offsetX = cursor.i16();
        frame.offsetY = cursor.i16();
        frame.scaleX = cursor.f32();
        frame.scaleY = cursor.f32();
        frame.rotation = cursor.f32();
        frame.alpha = cursor.u8();
        uint8_t rectCount = cursor.u8();
        cursor.skip(kFramePadding);
        if (makeType == 2)
            frame.sourceName = cursor.text();
        frame.rects.reserve(rectCount);
        frame.rectTypes.reserve(rectCount);
        for (unsigned r = 0; r < rectCount && cursor.ok(); ++r) {
            // Read into locals because the order in which function arguments are evaluated is not
            // fixed, while the bytes must be taken in this order.
            int left = cursor.i16();
            int top = cursor.i16();
            int width = cursor.i16();
            int height = cursor.i16();
            uint8_t type = cursor.u8();
            cursor.skip(kRectPadding);
            frame.rects.push_back(normalised(left, top, width, height));
            // Keeps the types parallel to the rectangles: entry r of one belongs to entry r of the
            // other.
            frame.rectTypes.push_back(type);
        }
    }
    // The reads above are not checked one by one; a failure in any of them discards the whole
    // record here.
    if (cursor.failed())
        return nullptr;
    return info;
}
