/*
 * Turns a list of entries into the bytes of a zip archive held in memory. The helpers file(),
 * dir() and linkEntry() make the entries, and zip() writes them in list order through a callback
 * that appends to a string. The first failed write stops the loop, and the result is then an empty
 * string instead of a partial archive.
 */
#pragma once
// Zip archives written in the test with libarchive's writer, as the patch server would send them
// (or as a hostile one might).
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testpatch {

// The helpers fill this by position, so the field order is part of their contract: name, data,
// kind, target, zeros.
struct Entry {
    enum Kind { kFile, kDir, kSymlink };
    std::string name;
    std::string data;         // a file's bytes
    Kind kind = kFile;
    std::string target;       // a link's target
    // Lets a test declare a very large file without holding it in memory.
    std::uint64_t zeros = 0;  // zero bytes appended to a file's data, written in blocks
};

inline Entry file(std::string name, std::string data) { return {std::move(name), std::move(data), Entry::kFile, {}, 0}; }
inline Entry dir(std::string name) { return {std::move(name), {}, Entry::kDir, {}, 0}; }
inline Entry linkEntry(std::string name, std::string target)
{
    return {std::move(name), {}, Entry::kSymlink, std::move(target), 0};
}

// The whole archive's bytes; empty when libarchive refuses to write it.
inline std::string zip(const std::vector<Entry>& entries)
{
    std::string bytes;
    archive* w = archive_write_new();
    archive_write_set_format_zip(w);
    auto onWrite = [](archive*, void* out, const void* data, size_t size) -> la_ssize_t {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        // libarchive takes the returned count as the bytes written, so the full size reports
        // success.
        return static_cast<la_ssize_t>(size);
    };
    bool ok = archive_write_open(w, &bytes, nullptr, onWrite, nullptr) == ARCHIVE_OK;
    for (const Entry& e : entries) {
        if (!ok)
            break;
        archive_entry* a = archive_entry_new();
        archive_entry_set_pathname(a, e.name.c_str());
        switch (e.kind) {
        case Entry::kFile:
            archive_entry_set_filetype(a, AE_IFREG);
            archive_entry_set_perm(a, 0644);
            // The size must be set before the header is written and must count both parts, since
            // libarchive accepts no more data than declared.
            archive_entry_set_size(a, static_cast<la_int64_t>(e.data.size() + e.zeros));
            break;
        case Entry::kDir:
            archive_entry_set_filetype(a, AE_IFDIR);
            archive_entry_set_perm(a, 0755);
            break;
        case Entry::kSymlink:
            archive_entry_set_filetype(a, AE_IFLNK);
            archive_entry_set_perm(a, 0777);
            archive_entry_set_symlink(a, e.target.c_str());
            break;
        }
        ok = archive_write_header(w, a) == ARCHIVE_OK;
        if (ok && !e.data.empty())
            ok = archive_write_data(w, e.data.data(), e.data.size()) == static_cast<la_ssize_t>(e.data.size());
        const std::string block(1 << 20, '\0');
        // Writes at most 1 MiB a turn: 3,000,000 zeros go out as 1,048,576, 1,048,576 and 902,848.
        for (std::uint64_t left = e.zeros; ok && left > 0;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
            ok = archive_write_data(w, block.data(), n) == static_cast<la_ssize_t>(n);
            left -= n;
        }
        archive_entry_free(a);
    }
    // Close stands first in the condition so that it runs even after a failure. It also writes the
    // zip's central directory into bytes, so the string is complete only after it.
    ok = archive_write_close(w) == ARCHIVE_OK && ok;
    archive_write_free(w);
    return ok ? bytes : std::string();
}

} // namespace testpatch
