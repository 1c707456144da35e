#pragma once
// File access through ordered search paths, as the platform's asset manager offers it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // Earlier paths win. Each path is a folder; a trailing "/" is added when missing.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }
    // Changes with every change of the search paths, so that a name resolved before is known stale.
    uint64_t searchPathsEpoch() const { return m_searchPathsEpoch; }

    // The first existing file among the search paths; an absolute path is taken as it is.
    // Empty when the file is found nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    // The file fullPathForFilename finds, opened for reading in the same look-up (one open per
    // candidate instead of a stat and then an open). The descriptor closes with the object; it
    // is -1 with the path set for a file that is there but cannot be opened, and both are unset
    // when the file is found nowhere.
    class OpenedFile {
    public:
        OpenedFile() = default;
        OpenedFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
        OpenedFile(OpenedFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}
        OpenedFile& operator=(OpenedFile&&) = delete;
        ~OpenedFile();
        int fd() const { return m_fd; }
        const std::string& path() const { return m_path; }

    private:
        int m_fd = -1;
        std::string m_path;
    };
    OpenedFile openForReading(const std::string& filename) const;
    // A path beside `relativeToFile` (for an image named inside a script).
    std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeToFile) const;

    // Whole-file binary read through the search paths; empty for a missing or unreadable file.
    std::vector<uint8_t> getFileData(const std::string& filename) const;
    // The same read, told apart: nullopt when the file is found nowhere, the bytes (empty for a
    // file that is there but empty or unreadable) when it is. One look-up, no separate stat.
    std::optional<std::vector<uint8_t>> findFileData(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Size in bytes; nullopt when missing.
    std::optional<uint64_t> fileSize(const std::string& filename) const;

    // The folder the game may write to; set by the host (always ends in "/").
    void setWritablePath(std::string path);
    const std::string& writablePath() const { return m_writablePath; }

private:
    static std::string withSlash(std::string path);

    std::vector<std::string> m_searchPaths;
    uint64_t m_searchPathsEpoch = 0;
    std::string m_writablePath;
};

} // namespace engine
