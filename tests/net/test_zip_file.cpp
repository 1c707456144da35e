// The patch archive unpacker: a good archive lands whole; anything it refuses leaves the folder
// exactly as it was, with nothing outside it touched.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "net/PatchArchive.h"
#include "net/ZipFile.h"

namespace fs = std::filesystem;
using testpatch::dir;
using testpatch::file;
using testpatch::linkEntry;

namespace {

// Each test gets its own temporary root with the target folder and the archive side by side in it,
// so an entry that escapes, such as "../x", would land next to the folder where listing(root) sees
// it. A test builds archive bytes with testpatch::zip, stores them with writeArchive and
// constructs a ZipFile. It then reads the outcome from the object and compares the names and
// contents on disk with what SetUp put there.
class ZipFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the six X's in place, so the pattern must be a
        // mutable string and root may be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "cafe-zip-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "writable";
        archive = (root / "Data.zip").string();
        // What an earlier install left.
        put("Data/keep.txt", "old");
        put("top.txt", "old");
    }
    void TearDown() override
    {
        // With an error_code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void put(const std::string& rel, const std::string& bytes)
    {
        fs::create_directories((folder / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before an unpacker runs.
        std::ofstream(folder / rel, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& p)
    {
        // A file that cannot be opened reads as an empty string, so a missing file shows up as a
        // mismatch with "old" or "new".
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeArchive(const std::string& bytes) { std::ofstream(archive, std::ios::binary) << bytes; }

    // Every path below `p`, links marked with "@", not followed.
    static std::vector<std::string> listing(const fs::path& p)
    {
        std::vector<std::string> out;
        // The iterator does not descend into linked directories by default, so what lies behind a
        // link is never listed as part of the folder.
        for (auto it = fs::recursive_directory_iterator(p); it != fs::recursive_directory_iterator(); ++it)
            out.push_back(it->path().lexically_relative(p).string() + (it->is_symlink() ? "@" : ""));
        // Directory order is unspecified; sorting makes two listings comparable.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path root;
    fs::path folder;
    std::string archive;
};

// Bytes deflate cannot shrink, so a cut lands inside an entry's data.
std::string noise(std::size_t n)
{
    std::string s(n, '\0');
    // The fixed seed gives the same bytes on every run, and the unsigned multiplication wraps by
    // definition. The top byte is used because the low bits of such a generator repeat quickly.
    std::uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

} // namespace

TEST_F(ZipFileTest, GoodArchiveLandsWholeAndCountsEveryEntry)
{
    // The explicit length keeps the leading zero byte, at which a plain C string would end: three
    // raw bytes, a space and "zip" make 7.
    const std::string binary("\0\x01\xff zip", 7);
    writeArchive(testpatch::zip({
        dir("Data/"),
        file("Data/img/b.bin", binary),
        linkEntry("Data/alias", "img/b.bin"),
        file("top.txt", "new"),
        file("Data/Language_en.csv", "id,text\n"),
    }));
    const ZipFile zip(archive, folder.string() + "/");
    ASSERT_TRUE(zip.IsOk()) << zip.GetError();
    EXPECT_TRUE(zip.GetError().empty());
    // The directory and the link count as entries too. Data/img has no entry of its own, so it
    // appears in the listing but not in the count.
    EXPECT_EQ(zip.GetFileCount(), 5);
    // The scratch folder is gone, the earlier file beside the new ones is kept.
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"Data", "Data/Language_en.csv", "Data/alias@", "Data/img",
                                                         "Data/img/b.bin", "Data/keep.txt", "top.txt"}));
    EXPECT_EQ(read(folder / "Data/img/b.bin"), binary);
    EXPECT_EQ(read(folder / "top.txt"), "new");
    EXPECT_EQ(read(folder / "Data/keep.txt"), "old");
    // The target is relative to the link's own folder, so Data/alias leads to Data/img/b.bin.
    EXPECT_EQ(fs::read_symlink(folder / "Data/alias"), "img/b.bin");
    EXPECT_EQ(read(folder / "Data/alias"), binary);
}

TEST_F(ZipFileTest, ScratchLeftByAKilledRunIsRemoved)
{
    // The leftover holds a half-written top.txt under the scratch prefix; neither the scratch
    // folder nor anything in it may remain after the next run.
    put(std::string(ZipFile::kScratchPrefix) + "Ab12Cd/top.txt", "half");
    writeArchive(testpatch::zip({file("top.txt", "new")}));
    const ZipFile zip(archive, folder.string());
    ASSERT_TRUE(zip.IsOk()) << zip.GetError();
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"Data", "Data/keep.txt", "top.txt"}));
}

TEST_F(ZipFileTest, RefusedArchiveLeavesTheFolderAsItWasAndNothingOutside)
{
    // The noise makes up nearly the whole archive, so half of its length ends inside Data/big.bin,
    // after the complete top.txt entry.
    const std::string good = testpatch::zip({file("top.txt", "new"), file("Data/big.bin", noise(64 * 1024))});
    struct Case {
        const char* label;
        std::string bytes;
        const char* why = nullptr;  // our own refusals say why; libarchive's wording is its own
    };
    // Each starts with a sound entry, which must not land either.
    const std::vector<Case> cases = {
        {"dot-dot", testpatch::zip({file("top.txt", "new"), file("../x", "evil")}), "unsafe entry name"},
        {"dot-dot inside the name", testpatch::zip({file("top.txt", "new"), file("Data/../../x", "evil")}), "unsafe entry name"},
        {"absolute name", testpatch::zip({file("top.txt", "new"), file((root / "x").string(), "evil")}), "unsafe entry name"},
        {"link leaving the folder", testpatch::zip({file("top.txt", "new"), linkEntry("Data/out", "../../x")}), "leaves the folder"},
        {"link to an absolute path", testpatch::zip({file("top.txt", "new"), linkEntry("Data/etc", root.string())}), "leaves the folder"},
        {"entry written through a link",
         testpatch::zip({file("top.txt", "new"), linkEntry("Data/l", "img"), file("Data/l/x", "evil")}), "symlink"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not a zip", "PK\x03\x04 not really a zip"},
        {"empty", ""},
        // Each entry alone fits; together they are one byte over.
        {"over the size limit",
         testpatch::zip({file("top.txt", "new"), file("Data/a", "a"),
                         {"Data/zeros", "", testpatch::Entry::kFile, "", ZipFile::kMaxUnpackedBytes - 1}}), "size limit"},
        {"a folder where a file is", testpatch::zip({file("top.txt", "new"), file("Data/keep.txt/x", "new")}), "in the way"},
    };
    // Taken once, so each case is held against the same starting state and damage done by one
    // refusal cannot become the baseline of the next.
    const std::vector<std::string> before = listing(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No bytes from the archive builder would also be refused, and the case would pass without
        // testing its entry; only the "empty" case may have none.
        ASSERT_TRUE(c.label == std::string("empty") || !c.bytes.empty()) << "the archive could not be written";
        writeArchive(c.bytes);
        const ZipFile zip(archive, folder.string());
        EXPECT_FALSE(zip.IsOk());
        EXPECT_FALSE(zip.GetError().empty());
        if (c.why) {
            EXPECT_NE(zip.GetError().find(c.why), std::string::npos) << zip.GetError();
        }
        // The sound first entry is not counted either.
        EXPECT_EQ(zip.GetFileCount(), 0);
        // A listing holds names only, so an overwritten file needs the content checks that follow.
        EXPECT_EQ(listing(folder), before);
        EXPECT_EQ(read(folder / "top.txt"), "old");
        EXPECT_EQ(read(folder / "Data/keep.txt"), "old");
        EXPECT_EQ(listing(root), (std::vector<std::string>{"Data.zip", "writable", "writable/Data",
                                                           "writable/Data/keep.txt", "writable/top.txt"}));
    }
}
