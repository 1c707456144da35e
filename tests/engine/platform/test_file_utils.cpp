// Finding files through the ordered search paths, and reading them whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/platform/FileUtils.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public platformtest::FolderTest {
protected:
    FileUtils& fu() { return FileUtils::instance(); }
};

} // namespace

TEST_F(FileUtilsTest, EarlierSearchPathsWin)
{
    const std::string packaged = (root() / "assets").string();
    const std::string patched = (root() / "writable").string();
    write("assets/Data/UI/Main_HUD.UI", "old");
    write("assets/Data/only_packaged.csv", "p");
    write("writable/Data/UI/Main_HUD.UI", "new");

    fu().setSearchPaths({packaged});
    EXPECT_EQ(fu().fullPathForFilename("Data/UI/Main_HUD.UI"), packaged + "/Data/UI/Main_HUD.UI");
    // The patch folder, added in front, overrides the packaged file and falls back to it.
    fu().addSearchPath(patched, true);
    EXPECT_EQ(fu().searchPaths(), (std::vector<std::string>{patched + "/", packaged + "/"}));
    EXPECT_EQ(fu().fullPathForFilename("Data/UI/Main_HUD.UI"), patched + "/Data/UI/Main_HUD.UI");
    EXPECT_EQ(fu().fullPathForFilename("Data/only_packaged.csv"), packaged + "/Data/only_packaged.csv");
    fu().addSearchPath(packaged + "/Data");  // appended: last
    EXPECT_EQ(fu().fullPathForFilename("only_packaged.csv"), packaged + "/Data/only_packaged.csv");

    EXPECT_EQ(fu().fullPathForFilename("Data/nowhere.png"), "");
    EXPECT_EQ(fu().fullPathForFilename("Data/UI"), "");  // a folder is not a file
    EXPECT_EQ(fu().fullPathForFilename(""), "");
    // An absolute path is taken as it is, when it exists.
    const std::string absolute = patched + "/Data/UI/Main_HUD.UI";
    EXPECT_EQ(fu().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(fu().fullPathForFilename(patched + "/missing"), "");

    // Reading follows the same order; a folder of that name in front is passed over.
    auto read = [this](const std::string& name) {
        const std::vector<uint8_t> data = fu().getFileData(name);
        return std::string(data.begin(), data.end());
    };
    write("assets/Data/shadowed.csv", "file");
    write("writable/Data/shadowed.csv/inside", "x");
    EXPECT_EQ(read("Data/UI/Main_HUD.UI"), "new");
    EXPECT_EQ(read("Data/only_packaged.csv"), "p");
    EXPECT_EQ(read("Data/shadowed.csv"), "file");
    EXPECT_EQ(read(absolute), "new");
    EXPECT_EQ(read(patched + "/Data/UI"), "");
}

TEST_F(FileUtilsTest, WholeFileReadsSizesAndExistence)
{
    const std::string bytes("PK\x03\x04\0\0binary\xff", 13);
    write("pack/Data/sprites.Pack", bytes);
    write("pack/Data/empty.csv", "");
    fu().setSearchPaths({(root() / "pack").string()});

    const std::vector<uint8_t> data = fu().getFileData("Data/sprites.Pack");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(fu().fileSize("Data/sprites.Pack"), 13u);
    EXPECT_TRUE(fu().isFileExist("Data/sprites.Pack"));

    // An empty file reads as nothing, like a missing one, but it exists and has size 0.
    EXPECT_TRUE(fu().getFileData("Data/empty.csv").empty());
    EXPECT_EQ(fu().fileSize("Data/empty.csv"), 0u);
    EXPECT_TRUE(fu().getFileData("Data/missing.csv").empty());
    EXPECT_FALSE(fu().isFileExist("Data/missing.csv"));
    EXPECT_EQ(fu().fileSize("Data/missing.csv"), std::nullopt);

    // The told-apart read: an empty file is there, a missing one is not, and a FIFO or a folder
    // of the name is passed over for the file behind it without waiting for a writer.
    EXPECT_EQ(fu().findFileData("Data/empty.csv"), std::vector<uint8_t>{});
    EXPECT_EQ(fu().findFileData("Data/missing.csv"), std::nullopt);
    write("behind/Data/fifo.csv", "behind");
    write("behind/Data/folder.csv", "behind too");
    ASSERT_EQ(::mkfifo((root() / "pack/Data/fifo.csv").c_str(), 0600), 0);
    std::filesystem::create_directories(root() / "pack/Data/folder.csv");
    fu().setSearchPaths({(root() / "pack").string(), (root() / "behind").string()});
    const auto fifo = fu().findFileData("Data/fifo.csv");
    ASSERT_TRUE(fifo);
    EXPECT_EQ(std::string(fifo->begin(), fifo->end()), "behind");
    const auto folder = fu().findFileData("Data/folder.csv");
    ASSERT_TRUE(folder);
    EXPECT_EQ(std::string(folder->begin(), folder->end()), "behind too");
}

TEST_F(FileUtilsTest, PathsBesideAnotherFileAndTheWritableFolder)
{
    struct Case {
        const char* file;
        const char* relativeTo;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"frame.png", "Data/UI/window.spr", "Data/UI/frame.png"},
        {"frame.png", "/sd/patch/Data/window.spr", "/sd/patch/Data/frame.png"},
        {"frame.png", "window.spr", "frame.png"},
        {"/abs/frame.png", "Data/UI/window.spr", "/abs/frame.png"},
        {"../img/frame.png", "Data/UI/window.spr", "Data/UI/../img/frame.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fu().fullPathFromRelativeFile(c.file, c.relativeTo), c.expected) << c.file << " beside " << c.relativeTo;

    fu().setWritablePath("/data/data/app/files");
    EXPECT_EQ(fu().writablePath(), "/data/data/app/files/");
    fu().setWritablePath("/data/data/app/files/");
    EXPECT_EQ(fu().writablePath(), "/data/data/app/files/");
}

// The look-up that opens: the same file the path search names, already open; a folder or FIFO of
// the name is passed over without waiting, and a missing file gives neither path nor descriptor.
TEST_F(FileUtilsTest, OpeningForReadingFindsWhatThePathSearchFinds)
{
    write("front/Data/a.png", "front");
    write("back/Data/a.png", "back");
    write("back/Data/b.png", "only back");
    std::filesystem::create_directories(root() / "front/Data/b.png");
    ASSERT_EQ(::mkfifo((root() / "front/Data/c.png").c_str(), 0600), 0);
    write("back/Data/c.png", "fifo passed");
    fu().setSearchPaths({(root() / "front").string(), (root() / "back").string()});
    auto contents = [](const FileUtils::OpenedFile& file) {
        char buffer[64] = {};
        const ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    };
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"Data/a.png", "front"}, Case{"Data/b.png", "only back"}, Case{"Data/c.png", "fifo passed"}}) {
        SCOPED_TRACE(c.name);
        const FileUtils::OpenedFile file = fu().openForReading(c.name);
        EXPECT_EQ(file.path(), fu().fullPathForFilename(c.name));
        ASSERT_GE(file.fd(), 0);
        EXPECT_EQ(contents(file), c.text);
    }
    const FileUtils::OpenedFile absolute = fu().openForReading((root() / "back/Data/a.png").string());
    EXPECT_EQ(contents(absolute), "back");
    const FileUtils::OpenedFile missing = fu().openForReading("Data/missing.png");
    EXPECT_EQ(missing.fd(), -1);
    EXPECT_EQ(missing.path(), "");
    EXPECT_EQ(fu().openForReading("").fd(), -1);
}
