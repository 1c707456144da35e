#include "net/ZipFile.h"

#include <archive.h>
#include <archive_entry.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

struct ReadFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
using ArchiveReader = std::unique_ptr<archive, ReadFree>;
using ArchiveWriter = std::unique_ptr<archive, WriteFree>;

std::string errorOf(archive* a, const char* fallback)
{
    const char* text = archive_error_string(a);
    return text && *text ? text : fallback;
}

// The checks ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS and _NODOTDOT make, made on the entry's own
// name: libarchive only sees the name with the (absolute) scratch folder in front of it.
bool isSafeName(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    std::size_t at = 0;
    while (at <= name.size()) {
        const std::size_t end = std::min(name.find('/', at), name.size());
        if (name.compare(at, end - at, "..") == 0)
            return false;
        at = end + 1;
    }
    return true;
}

// A link target read from the link's own folder must stay inside the unpacked folder.
bool linkStaysInside(const std::string& name, const std::string& target)
{
    if (target.empty() || target.front() == '/')
        return false;
    const fs::path resolved = (fs::path(name).parent_path() / target).lexically_normal();
    return resolved.empty() || *resolved.begin() != "..";
}

void removeStaleScratch(const fs::path& folder)
{
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(ZipFile::kScratchPrefix, 0) == 0 && it->symlink_status(ec).type() == fs::file_type::directory)
            stale.push_back(it->path());
    }
    for (const fs::path& p : stale)
        fs::remove_all(p, ec);
}

// Unpacks every entry of `path` into `scratch`; returns the refusal, empty on success.
std::string unpack(const std::string& path, const fs::path& scratch, int& count)
{
    ArchiveReader in(archive_read_new());
    ArchiveWriter out(archive_write_disk_new());
    if (!in || !out)
        return "out of memory";
    archive_read_support_format_zip(in.get());
    // The scratch folder is absolute, so the absolute-path flag would refuse every entry; the
    // entry names pass that check in isSafeName before the folder is put in front.
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    if (archive_read_open_filename(in.get(), path.c_str(), kReadBlock) != ARCHIVE_OK)
        return errorOf(in.get(), "cannot open the archive");

    std::uint64_t total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(in.get(), &entry);
        if (next == ARCHIVE_EOF)
            break;
        // A warning is about the name's character set; the data is still read strictly.
        if (next < ARCHIVE_WARN)
            return errorOf(in.get(), "broken entry header");
        const char* raw = archive_entry_pathname(entry);
        const std::string name = raw ? raw : "";
        if (!isSafeName(name))
            return "unsafe entry name \"" + name + "\"";

        const mode_t type = archive_entry_filetype(entry);
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
            return "\"" + name + "\" is neither a file, a folder nor a link";
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(entry);
            if (!target || !linkStaysInside(name, target))
                return "link \"" + name + "\" leaves the folder";
        }
        // A zip has no hard links; one would name its target outside the scratch folder.
        if (archive_entry_hardlink(entry))
            return "\"" + name + "\" is a hard link";
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0 &&
            static_cast<std::uint64_t>(archive_entry_size(entry)) > ZipFile::kMaxUnpackedBytes - total)
            return "the archive unpacks to more than the size limit";
        // Stored permissions are not trusted: a read-only folder would block the move and the
        // clean-up.
        if (type != AE_IFLNK)
            archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        archive_entry_set_pathname(entry, (scratch / name).c_str());

        if (archive_write_header(out.get(), entry) < ARCHIVE_WARN)
            return errorOf(out.get(), "cannot write an entry");
        std::uint64_t extent = 0;
        for (;;) {
            const void* block = nullptr;
            std::size_t size = 0;
            la_int64_t offset = 0;
            const int r = archive_read_data_block(in.get(), &block, &size, &offset);
            if (r == ARCHIVE_EOF)
                break;
            // Strict: a bad checksum is only a warning to libarchive.
            if (r != ARCHIVE_OK)
                return errorOf(in.get(), "broken entry data");
            // The extent, not the bytes read: a gap still takes room once written out.
            extent = std::max(extent, static_cast<std::uint64_t>(offset) + size);
            if (extent > ZipFile::kMaxUnpackedBytes - total)
                return "the archive unpacks to more than the size limit";
            if (archive_write_data_block(out.get(), block, size, offset) < ARCHIVE_OK)
                return errorOf(out.get(), "cannot write an entry");
        }
        total += extent;
        if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN)
            return errorOf(out.get(), "cannot write an entry");
        ++count;
    }
    if (archive_write_close(out.get()) < ARCHIVE_WARN)
        return errorOf(out.get(), "cannot finish the entries");
    return {};
}

// Moves the unpacked tree into the folder. Every clash is looked for first, so a clash leaves
// the folder as it was.
std::string moveIn(const fs::path& scratch, const fs::path& folder)
{
    struct Item {
        fs::path from, to;
        bool dir;
    };
    std::vector<Item> items;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(scratch, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code query;
        const bool dir = it->symlink_status(query).type() == fs::file_type::directory;
        // Lexically: resolving the path would follow a link entry to its target.
        const fs::path to = folder / it->path().lexically_relative(scratch);
        const bool toIsDir = fs::is_directory(to, query);
        const bool toExists = fs::exists(fs::symlink_status(to, query));
        if (dir ? toExists && !toIsDir : toIsDir)
            return "\"" + to.string() + "\" is in the way";
        items.push_back({it->path(), to, dir});
    }
    if (ec)
        return "cannot read the unpacked entries: " + ec.message();
    for (const Item& item : items) {
        if (item.dir) {
            if (!fs::is_directory(item.to, ec))
                fs::create_directory(item.to, ec);
        } else {
            fs::rename(item.from, item.to, ec);
        }
        // What was moved before is whole; the update is reported failed all the same.
        if (ec)
            return "cannot move \"" + item.to.string() + "\" in: " + ec.message();
    }
    return {};
}

} // namespace

ZipFile::ZipFile(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    if (folder.empty()) {
        m_error = "no folder to unpack into";
        return;
    }
    fs::create_directories(folder, ec);
    // Without links in the folder's own path, SECURE_SYMLINKS looks only at the archive's.
    const fs::path root = fs::canonical(folder, ec);
    if (ec) {
        m_error = "cannot open the folder: " + ec.message();
        return;
    }
    removeStaleScratch(root);
    std::string pattern = (root / (std::string(kScratchPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        m_error = "cannot make a scratch folder";
        return;
    }
    const fs::path scratch = pattern;
    int count = 0;
    m_error = unpack(path, scratch, count);
    if (m_error.empty())
        m_error = moveIn(scratch, root);
    fs::remove_all(scratch, ec);
    m_ok = m_error.empty();
    m_count = m_ok ? count : 0;
}
