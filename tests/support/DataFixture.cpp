#include "support/DataFixture.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace testsupport {

// The variable wins so a test binary can be pointed at another build; by default it reads the
// build tree it was built in.
fs::path buildDir()
{
    const char* dir = std::getenv("CAFE_BUILD_DIR");
    return dir ? fs::path(dir) : fs::path(CAFE_DEFAULT_BUILD_DIR);
}

// Not __FILE__: a compiler cache may make that relative to wherever the build ran.
fs::path sourceDir()
{
    return fs::path(CAFE_SOURCE_DIR);
}

void DataTest::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "cafe-data-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    m_resources = m_root / "res";
    m_writable = m_root / "writable";
    fs::create_directories(m_resources);
    fs::create_directories(m_writable);

    auto& files = engine::FileUtils::instance();
    m_savedSearchPaths = files.searchPaths();
    m_savedWritable = files.writablePath();
    setSearchBuildTree(true);
    files.setWritablePath(m_writable.string());
    // The store reads its file from the new writable folder on next use.
    engine::SettingsStore::instance().reload();
}

void DataTest::TearDown()
{
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths(m_savedSearchPaths);
    files.setWritablePath(m_savedWritable);
    engine::SettingsStore::instance().reload();
    std::error_code ec;
    if (!m_root.empty())
        fs::remove_all(m_root, ec);
}

void DataTest::setSearchBuildTree(bool on)
{
    std::vector<std::string> paths{m_resources.string()};
    if (on && !buildDir().empty())
        paths.push_back(buildDir().string());
    engine::FileUtils::instance().setSearchPaths(paths);
}

fs::path DataTest::writeResource(const std::string& rel, std::string_view bytes)
{
    fs::path path = m_resources / rel;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
    return path;
}

void DataTest::removeResource(const std::string& rel)
{
    std::error_code ec;
    fs::remove(m_resources / rel, ec);
}

} // namespace testsupport
