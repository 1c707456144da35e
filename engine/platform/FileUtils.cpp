#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

std::string FileUtils::withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    ++m_searchPathsEpoch;
    m_searchPaths.clear();
    for (auto& p : paths)
        m_searchPaths.push_back(withSlash(std::move(p)));
}

void FileUtils::addSearchPath(std::string path, bool front)
{
    ++m_searchPathsEpoch;
    path = withSlash(std::move(path));
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), std::move(path));
    else
        m_searchPaths.push_back(std::move(path));
}

// A plain stat: a filesystem path would split the name into its parts on every look-up.
static bool isRegularFile(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return {};
    if (filename.front() == '/')
        return isRegularFile(filename) ? filename : std::string();
    for (const auto& dir : m_searchPaths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

FileUtils::OpenedFile::~OpenedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {
// The candidate opened when it is a regular file; -1 and `found` false when it is not there or
// is no regular file (the search goes on); -1 and `found` true when it is there but will not open.
int openRegular(const std::string& path, bool& found, uint64_t* size = nullptr)
{
    found = false;
    // Without blocking, so that a FIFO cannot hold the game; fstat tells what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        found = errno != ENOENT && errno != ENOTDIR && errno != EISDIR && isRegularFile(path);
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    found = true;
    if (size)
        *size = static_cast<uint64_t>(st.st_size);
    return fd;
}
} // namespace

FileUtils::OpenedFile FileUtils::openForReading(const std::string& filename) const
{
    if (filename.empty())
        return {};
    bool found = false;
    if (filename.front() == '/') {
        const int fd = openRegular(filename, found);
        return found ? OpenedFile(fd, filename) : OpenedFile();
    }
    for (const auto& dir : m_searchPaths) {
        std::string candidate = dir + filename;
        const int fd = openRegular(candidate, found);
        if (found)
            return OpenedFile(fd, std::move(candidate));
    }
    return {};
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeToFile) const
{
    if (!filename.empty() && filename.front() == '/')
        return filename;
    auto slash = relativeToFile.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : relativeToFile.substr(0, slash + 1);
    return folder + filename;
}

namespace {

// The whole regular file at the path; nullopt when there is none there (the search goes on);
// an empty vector when it is there but unreadable or empty.
std::optional<std::vector<uint8_t>> readRegularFile(const std::string& path)
{
    bool found = false;
    uint64_t size = 0;
    const int fd = openRegular(path, found, &size);
    if (!found)
        return std::nullopt;
    if (fd < 0)
        return std::vector<uint8_t>{};
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    std::vector<uint8_t> data(static_cast<size_t>(size));
    size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::vector<uint8_t>{};
        got += static_cast<size_t>(n);
    }
    return data;
}

} // namespace

// One open and one fstat per candidate: no separate existence check, no stream.
std::optional<std::vector<uint8_t>> FileUtils::findFileData(const std::string& filename) const
{
    if (filename.empty())
        return std::nullopt;
    if (filename.front() == '/')
        return readRegularFile(filename);
    for (const auto& dir : m_searchPaths)
        if (std::optional<std::vector<uint8_t>> data = readRegularFile(dir + filename))
            return data;
    return std::nullopt;
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& filename) const
{
    return findFileData(filename).value_or(std::vector<uint8_t>{});
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

std::optional<uint64_t> FileUtils::fileSize(const std::string& filename) const
{
    std::string path = fullPathForFilename(filename);
    if (path.empty())
        return std::nullopt;
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return n;
}

void FileUtils::setWritablePath(std::string path)
{
    m_writablePath = withSlash(std::move(path));
}

} // namespace engine
