#pragma once
// The sprite pack reader. A pack (".Pack", plain, little-endian) is a uint32 entry count followed
// by that many entries, each a name (uint16 length + bytes, below 128 bytes, no folder) and the
// binary sprite record of that name. There is no index: finding an entry walks every record
// before it. Every length and count is checked against the buffer; a pack is read up to the
// first entry that does not fit and the rest is dropped with a log line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ByteCursor.h"
#include "data/CZQSpriteReadInfo.h"

class CZQSprPacker {
public:
    // What one pass over a pack's entries found.
    struct PackRead {
        uint32_t declared = 0;  // the entry count the file claims
        uint32_t read = 0;      // entries that fitted, in file order
        bool complete = false;  // every declared entry fitted
    };

    static CZQSprPacker* getPacker();

    // Files every record of the pack in the sprite read cache (checked now, parsed on first use)
    // and registers each name for the pack. Nothing happens when the cache already holds records of that pack. `flag` does not
    // change the read. A missing or empty file shows the alert "Script Size = 0 FileName <path>"
    // with the caption "CZQSprPacker".
    void ReadSprGamePacker(const std::string& path, bool flag);
    // The same entry loop without the already-read test (the login's UI-pack step).
    PackRead ReadSprPackerEntries(const std::string& path);
    // The entry loop over bytes already in memory (copied), filed under `path`.
    PackRead ReadSprPackerBytes(const std::string& path, const unsigned char* data, std::size_t size);

    // Reads the whole pack and positions `cursor` at the record named `name` (byte-wise match),
    // registering the name for the pack. Returns the pack buffer the cursor points into; keep it
    // alive while building from the cursor. Null (cursor unchanged) when the file is missing or
    // empty, or when no entry that fits has that name, so a caller never builds from a stale
    // cursor.
    std::unique_ptr<unsigned char[]> ReadSprBufferFromName(const std::string& path, const std::string& name,
                                                           ByteCursor& cursor);
    // The walk of ReadSprBufferFromName over bytes in memory; no registration. True with `cursor`
    // at the record when found.
    static bool FindSprRecord(const unsigned char* data, std::size_t size, const std::string& name,
                              ByteCursor& cursor);

    // Reads one record at the cursor and advances past it. With `parse` a new record owned by the
    // caller, else null after skipping it. A record that does not fit (or holds a text of 128
    // bytes or more) gives null and leaves `cursor.failed()` set.
    std::unique_ptr<CZQSpriteReadInfo> BinaryScriptContinue(ByteCursor& cursor, bool parse);

private:
    CZQSprPacker() = default;
    PackRead readEntries(const std::string& path, std::shared_ptr<const std::vector<unsigned char>> bytes);
};
