#pragma once
// Ground for tests that read data files: the packed sample data of the build tree
// ($CAFE_BUILD_DIR, so "Data/Language_en.csv" resolves), a private resource folder searched before
// it for files a test writes itself, and a fresh writable folder with an empty settings store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The build tree named by CAFE_BUILD_DIR, or else the one these tests were built in.
std::filesystem::path buildDir();
// The source tree these tests were built from (for files read as they are checked in).
std::filesystem::path sourceDir();

class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` under the private resource folder (rel like "Data/Language_ko.csv"), which is
    // searched before the build tree; returns the full path.
    std::filesystem::path writeResource(const std::string& rel, std::string_view bytes);
    // Whether the build tree is searched after the private folder (it is by default); off for
    // tests that need a file to be missing everywhere.
    void setSearchBuildTree(bool on);
    // Removes a file written by writeResource.
    void removeResource(const std::string& rel);

    const std::filesystem::path& resourceDir() const { return m_resources; }
    const std::filesystem::path& writableDir() const { return m_writable; }
    const std::filesystem::path& tempDir() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_resources;
    std::filesystem::path m_writable;
    std::vector<std::string> m_savedSearchPaths;
    std::string m_savedWritable;
};

} // namespace testsupport
