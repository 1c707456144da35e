#pragma once
// The resource patch archive: a zip unpacked into a folder. Nothing of a refused or broken
// archive reaches the folder: the entries are unpacked into a scratch folder beside them and
// moved in only once the whole archive has been read.
#include <cstdint>
#include <string>

class ZipFile {
public:
    // All entries together may unpack to at most this many bytes; a patch is far smaller, so
    // more means a broken or hostile archive filling the device.
    static constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{256} << 20;
    // Scratch folders inside the target folder start with this; one left by a killed run is
    // removed by the next unpacking.
    static constexpr const char* kScratchPrefix = ".unpack-";

    // Opens the zip archive at `path` and unpacks all its entries into `folder`, which is made
    // when missing. Refused: an entry named with "..", an absolute name, a link leaving the
    // folder, an entry written through a link, a device or pipe entry, more than
    // kMaxUnpackedBytes, and any archive that cannot be read to its end.
    ZipFile(const std::string& path, const std::string& folder);

    // True when every entry was unpacked into the folder.
    bool IsOk() const { return m_ok; }
    // The archive's entries (directories and links included); 0 when it was refused.
    int GetFileCount() const { return m_count; }
    // Why the archive was refused; empty when it was unpacked.
    const std::string& GetError() const { return m_error; }

private:
    bool m_ok = false;
    int m_count = 0;
    std::string m_error;
};
