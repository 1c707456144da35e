// The cafe-data tool, run as a program: round trips with the openssl command-line tool, the
// build of a data tree, and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/CZQXMLEncryptHelper.h"
#include "data/DataFile.h"
#include "data/DataKey.h"
#include "support/DataFixture.h"

namespace fs = std::filesystem;

namespace {

// 16 bytes, different from the built-in key so that a test cannot pass on the default by luck.
constexpr const char* kTestKey = "T3st-Key_0f-16B!";

std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spit(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class DataTool : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_tool = testsupport::buildDir() / "tools" / "data" / "cafe-data";
        if (!fs::exists(m_tool))
            GTEST_SKIP() << "cafe-data not built at " << m_tool;
    }

    // Runs the tool through the shell; `env` is put in front (e.g. "CAFE_DATA_KEY=...").
    ToolRun tool(const std::string& args, const std::string& env = std::string("CAFE_DATA_KEY=") + kTestKey)
    {
        return shell("env -u CAFE_DATA_KEY " + env + " '" + m_tool.string() + "' " + args);
    }
    ToolRun shell(const std::string& command)
    {
        fs::path out = tempDir() / "stdout.txt";
        fs::path err = tempDir() / "stderr.txt";
        int status = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
        ToolRun r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
    fs::path file(const std::string& name) const { return tempDir() / name; }
    std::string q(const fs::path& p) const { return "'" + p.string() + "'"; }

    fs::path m_tool;
};

TEST_F(DataTool, PackedFilesDecipherWithOpenssl)
{
    for (std::size_t length : {1u, 15u, 16u, 17u, 100u}) {
        SCOPED_TRACE(length);
        std::string plain;
        for (std::size_t i = 0; i < length; ++i)
            plain.push_back(static_cast<char>('A' + i % 26));
        spit(file("plain.txt"), plain);
        ToolRun r = tool("pack " + q(file("plain.txt")) + " " + q(file("packed.bin")));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string packed = slurp(file("packed.bin"));
        EXPECT_EQ(packed.size(), (length + 15) / 16 * 16);

        ToolRun o = shell("openssl enc -d -aes-128-ecb -nopad -K " + hex(kTestKey) + " -in " + q(file("packed.bin"))
                      + " -out " + q(file("openssl.txt")));
        ASSERT_EQ(o.exitCode, 0) << o.err;
        std::string expected = plain + std::string(packed.size() - length, '\0');
        EXPECT_EQ(slurp(file("openssl.txt")), expected);
    }
}

TEST_F(DataTool, OpensslCipherTextUnpacks)
{
    const std::string plain = "Index,Text\r\n1,Hello%nWorld\r\n";
    spit(file("padded.txt"), plain + std::string(16 - plain.size() % 16, '\0'));
    ToolRun o = shell("openssl enc -e -aes-128-ecb -nopad -K " + hex(kTestKey) + " -in " + q(file("padded.txt"))
                  + " -out " + q(file("cipher.bin")));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    ToolRun r = tool("unpack " + q(file("cipher.bin")) + " " + q(file("out/plain.csv")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The zero padding is cut at the first NUL.
    EXPECT_EQ(slurp(file("out/plain.csv")), plain);
}

TEST_F(DataTool, PackThenUnpackRoundTrips)
{
    for (const std::string& plain : {std::string(), std::string("x"), std::string(16, 'y'), std::string(33, 'z')}) {
        spit(file("in.txt"), plain);
        ASSERT_EQ(tool("pack " + q(file("in.txt")) + " " + q(file("p.bin"))).exitCode, 0);
        ToolRun r = tool("unpack " + q(file("p.bin")) + " " + q(file("back.txt")));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(slurp(file("back.txt")), plain);
    }
}

TEST_F(DataTool, TheKeyComesFromTheEnvironment)
{
    spit(file("in.txt"), "same text");
    // Default key when the variable is unset: the library's reader (same environment) reads it.
    ASSERT_EQ(tool("pack " + q(file("in.txt")) + " " + q(file("default.bin")), "").exitCode, 0);
    ASSERT_EQ(tool("pack " + q(file("in.txt")) + " " + q(file("test.bin"))).exitCode, 0);
    EXPECT_NE(slurp(file("default.bin")), slurp(file("test.bin")));
    CZQXMLEncryptHelper defaultHelper(defaultDataKey());
    std::string viaDefault = slurp(file("default.bin"));
    auto buffer = std::make_unique<unsigned char[]>(viaDefault.size() + 1);
    std::memcpy(buffer.get(), viaDefault.data(), viaDefault.size());
    defaultHelper.decodeBuffer(buffer, static_cast<int>(viaDefault.size()));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer.get()), "same text");

    // --key-env names another variable.
    ASSERT_EQ(tool("--key-env MY_KEY pack " + q(file("in.txt")) + " " + q(file("named.bin")),
                   std::string("MY_KEY=") + kTestKey)
                  .exitCode,
              0);
    EXPECT_EQ(slurp(file("named.bin")), slurp(file("test.bin")));
}

TEST_F(DataTool, RefusesBadInput)
{
    spit(file("in.txt"), "text");
    spit(file("odd.bin"), std::string(17, 'x'));
    fs::create_directories(file("srcdir"));
    struct Case {
        const char* name;
        std::string args;
        std::string env;
        int exitCode;
        std::string message;
    };
    const std::string key = std::string("CAFE_DATA_KEY=") + kTestKey;
    const Case cases[] = {
        {"missing input", "pack " + q(file("none.txt")) + " " + q(file("o.bin")), key, 1, "no such file"},
        {"unpack missing", "unpack " + q(file("none.bin")) + " " + q(file("o.txt")), key, 1, "no such file"},
        {"partial block", "unpack " + q(file("odd.bin")) + " " + q(file("o.txt")), key, 1, "16-byte blocks"},
        {"missing folder", "build " + q(file("nodir")) + " " + q(file("out")), key, 1, "not a folder"},
        {"file as folder", "build " + q(file("in.txt")) + " " + q(file("out")), key, 1, "not a folder"},
        {"unwritable output", "pack " + q(file("in.txt")) + " " + q(file("srcdir")), key, 1, "srcdir"},
        {"short key", "pack " + q(file("in.txt")) + " " + q(file("o.bin")), "CAFE_DATA_KEY=short-secret", 2,
         "needs exactly 16"},
        {"long key", "pack " + q(file("in.txt")) + " " + q(file("o.bin")), "CAFE_DATA_KEY=much-too-long-secret", 2,
         "needs exactly 16"},
        {"unset named key", "--key-env NOT_SET_ANYWHERE pack " + q(file("in.txt")) + " " + q(file("o.bin")), key, 2,
         "NOT_SET_ANYWHERE is not set"},
        {"no command", "", key, 2, "usage"},
        {"unknown command", "shuffle a b", key, 2, "usage"},
        {"missing argument", "pack " + q(file("in.txt")), key, 2, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun r = tool(c.args, c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // No key, given or built in, is ever printed.
        for (const std::string& secret : {std::string("short-secret"), std::string("much-too-long-secret"),
                                          std::string(kTestKey), defaultDataKey()}) {
            EXPECT_EQ(r.err.find(secret), std::string::npos);
            EXPECT_EQ(r.out.find(secret), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(file("o.bin")));
    }
}

TEST_F(DataTool, AnUnreadableFolderFailsTheBuild)
{
    // Root reads every folder: run the tool as nobody when we can.
    std::string asUser;
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "running as root without setpriv";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        fs::permissions(tempDir(), fs::perms::all);
    }
    fs::create_directories(file("src/locked"));
    spit(file("src/locked/a.csv"), "x");
    spit(file("src/b.csv"), "y");
    fs::permissions(file("src/locked"), fs::perms::none);
    ToolRun r = shell(asUser + "env CAFE_DATA_KEY=" + kTestKey + " '" + m_tool.string() + "' build " + q(file("src")) + " "
                      + q(file("out")));
    fs::permissions(file("src/locked"), fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("locked"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
}

TEST_F(DataTool, BuildEnciphersTablesAndCopiesPlainFiles)
{
    struct Case {
        const char* rel;
        bool plain;
    };
    const Case cases[] = {
        {"Language_en.csv", false},     {"ObjectData.csv", false},     {"UI/Main_HUD.UI", false},
        {"UI/ActionInfo.xml", false},   {"BadWord.word", false},       {"motions.mod", false},
        {"Object.xml", false},          {"images/icon.png", true},     {"Pack/Object.Pack", true},
        {"Pack/PackInfo.xml", true},    {"sprites/pet.spr", true},     {"fonts/main.ttf", true},
        {"Sound/10.mp3", true},         {"BaseMap0001_002.xml", true}, {"BaseMap01.xml", false},
        {"HelpData/pethotel_Help.csv", true}, {"StoryData/page1.csv", true}, {"go.csv", true},
        {"CheckQuest.csv", true},       {"touchObjRedesign.xml", true}, {"DummyObject.csv", true},
        {"PhysicalState.xml", true},    {"Org_PetInfo.xml", true},     {"pet_talk.csv", false},
        {"GuestList.csv", false},       {"GuestData.xml", false},      {"GuestText.xml", false},
        {"TalkText.csv", true},         {"TalkTextManager.csv", true},
    };
    for (const Case& c : cases)
        spit(file(std::string("src/") + c.rel), std::string("content of ") + c.rel);
    spit(file("src/.DS_Store"), "junk");
    spit(file("src/.git/config"), "junk");

    ToolRun r = tool("build " + q(file("src")) + " " + q(file("Data")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(file("Data/.DS_Store")));
    EXPECT_FALSE(fs::exists(file("Data/.git")));

    CZQXMLEncryptHelper helper(kTestKey);
    std::string classifyArgs = "classify";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rel);
        classifyArgs += std::string(" ") + c.rel;
        std::string source = std::string("content of ") + c.rel;
        std::string built = slurp(file(std::string("Data/") + c.rel));
        if (c.plain) {
            EXPECT_EQ(built, source);
            continue;
        }
        ASSERT_EQ(built.size() % 16, 0u);
        EXPECT_NE(built, source);
        auto buffer = std::make_unique<unsigned char[]>(built.size() + 1);
        std::memcpy(buffer.get(), built.data(), built.size());
        helper.decodeBuffer(buffer, static_cast<int>(built.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get())), source);
    }

    // classify tells the same story.
    ToolRun cl = tool(classifyArgs);
    ASSERT_EQ(cl.exitCode, 0);
    for (const Case& c : cases)
        EXPECT_NE(cl.out.find(std::string(c.plain ? "plain " : "cipher ") + c.rel + "\n"), std::string::npos) << c.rel;
}

TEST_F(DataTool, TheSampleDataWasBuiltForTheReaders)
{
    // The build tree's Data/ came from data/ through the same tool, under the build's key.
    auto en = ReadDataFile("Data/Language_en.csv", true);
    auto ko = ReadDataFile("Data/Language_ko.csv", true);
    ASSERT_TRUE(en && ko);
    EXPECT_NE(en->text().find("12160,Connected\r\n"), std::string::npos);
    EXPECT_EQ(ko->text().find("12160,"), std::string::npos);
}

} // namespace
