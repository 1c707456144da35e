/*
 * Writes and reads back files under the test's folder as raw bytes, so tests can lay out files and
 * compare their contents exactly.
 */
#include "PlatformFixture.h"

#include <fstream>
#include <iterator>

namespace platformtest {

std::string FolderTest::write(const std::string& relative, const std::string& bytes) const
{
    const auto path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path.string();
}

std::string FolderTest::read(const std::string& relative) const
{
    std::ifstream in(m_root / relative, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace platformtest
