#pragma once
// A private folder for each test, set as the writable folder and as the only search path for
// the length of the test; the file utilities' previous paths come back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace platformtest {

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cafe-platform-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        auto& fu = engine::FileUtils::instance();
        m_savedPaths = fu.searchPaths();
        m_savedWritable = fu.writablePath();
        fu.setWritablePath(m_root.string());
        fu.setSearchPaths({});
    }
    void TearDown() override
    {
        auto& fu = engine::FileUtils::instance();
        fu.setSearchPaths(m_savedPaths);
        fu.setWritablePath(m_savedWritable);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Writes a file under the test's folder (folders made as needed); its full path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::vector<std::string> m_savedPaths;
    std::string m_savedWritable;
};

} // namespace platformtest
