// The settings store keeps typed values across a restart and keeps secrets to the owner.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <string>

#include "PlatformFixture.h"
#include "engine/platform/SettingsStore.h"
#include "support/EngineFixture.h"

using engine::ProtectedStore;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public platformtest::FolderTest {};

} // namespace

TEST_F(SettingsStoreTest, TypedValuesSurviveARestart)
{
    SettingsStore store;
    // Unset keys, and keys of another type, read the given default.
    EXPECT_TRUE(store.getBool("IsFX", true));
    EXPECT_EQ(store.getInt("IsFX", 7), 7);
    EXPECT_EQ(store.getString("Language", "Language_en"), "Language_en");

    store.setBool("IsFX", false);
    store.setInt("count", -2147483647 - 1);
    store.setDouble("ratio", 0.1);
    store.setDouble("tiny", std::numeric_limits<double>::denorm_min());
    store.setString("Language", "Language_ko");
    // Separators and escapes inside keys and values, and text that is not ASCII.
    store.setString("odd\tkey\\", "line1\nline2\ttab\\end\\");
    store.setString("name", "고양이 카페");
    store.setString("empty", "");
    store.setInt("gone", 1);
    store.remove("gone");
    ASSERT_TRUE(store.flush());

    store.reload();  // a restart
    EXPECT_FALSE(store.getBool("IsFX", true));
    EXPECT_EQ(store.getInt("count"), -2147483647 - 1);
    EXPECT_EQ(store.getDouble("ratio"), 0.1);
    EXPECT_EQ(store.getDouble("tiny"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(store.getString("Language"), "Language_ko");
    EXPECT_EQ(store.getString("odd\tkey\\"), "line1\nline2\ttab\\end\\");
    EXPECT_EQ(store.getString("name"), "고양이 카페");
    EXPECT_TRUE(store.contains("empty"));
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_FALSE(store.contains("gone"));
    EXPECT_EQ(store.getDouble("Language", 2.5), 2.5);

    // What was never flushed is lost at a restart.
    store.setInt("unsaved", 5);
    store.reload();
    EXPECT_FALSE(store.contains("unsaved"));
}

TEST_F(SettingsStoreTest, NumbersDoNotTakeTheHostsLocale)
{
    // Decimal comma and grouped thousands, as some device locales have.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    SettingsStore store;
    store.setInt("gold", 1234567);
    store.setDouble("ratio", 0.75);
    const bool flushed = store.flush();
    store.reload();
    const int gold = store.getInt("gold");
    const double ratio = store.getDouble("ratio");
    std::locale::global(previous);
    ASSERT_TRUE(flushed);
    EXPECT_EQ(gold, 1234567);
    EXPECT_EQ(ratio, 0.75);
}

TEST_F(SettingsStoreTest, DamagedLinesReadAsTheirDefaults)
{
    write("UserDefault.txt",
          "i\tgood\t42\n"
          "i\ttrailing\t12abc\n"       // a number with rubbish after it
          "i\thuge\t99999999999\n"     // out of range
          "d\tratio\t0.5x\n"
          "b\tflag\tyes\n"             // neither 0 nor 1
          "x\tkind\t1\n"               // unknown type
          "s\tnovalue\n"               // no value column
          "no tabs at all\n"
          "\n"
          "s\tlast\tcut off");         // no newline at the end: still a whole value
    SettingsStore store;
    EXPECT_EQ(store.getInt("good"), 42);
    EXPECT_EQ(store.getInt("trailing", -1), -1);
    EXPECT_EQ(store.getInt("huge", -1), -1);
    EXPECT_EQ(store.getDouble("ratio", -1.0), -1.0);
    EXPECT_TRUE(store.getBool("flag", true));
    EXPECT_FALSE(store.contains("kind"));
    EXPECT_FALSE(store.contains("novalue"));
    EXPECT_EQ(store.getString("last"), "cut off");

    // The next flush writes only what was read well.
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.getInt("good"), 42);
    EXPECT_FALSE(store.contains("trailing"));
}

TEST_F(SettingsStoreTest, AFlushThatCannotWriteSaysSo)
{
    engine::FileUtils::instance().setWritablePath((root() / "missing-folder").string());
    SettingsStore store;
    store.setInt("k", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("k"), 1);  // memory keeps it
}

TEST_F(SettingsStoreTest, TheProtectedStoreIsTheOwnersAloneAndNeverLogsAValue)
{
    testsupport::LogCapture log;
    const mode_t oldMask = ::umask(0);  // the mode must not depend on the process's mask
    ProtectedStore secrets;
    const std::string secret = "s3cr3t-Session-Key";
    secrets.setString("SessionSecret", secret);
    secrets.setString("Password", "hunter2");
    const bool flushed = secrets.flush();
    SettingsStore plain;
    plain.setInt("visible", 1);
    const bool plainFlushed = plain.flush();
    ::umask(oldMask);
    ASSERT_TRUE(flushed);
    ASSERT_TRUE(plainFlushed);

    struct stat st {};
    ASSERT_EQ(::stat(secrets.filePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(secrets.filePath(), plain.filePath());

    secrets.reload();
    EXPECT_EQ(secrets.getString("SessionSecret"), secret);
    EXPECT_EQ(secrets.getString("Password"), "hunter2");
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    }
}

TEST_F(SettingsStoreTest, AskedForFlushesWriteOnceAndAreCountedApart)
{
    SettingsStore store;
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.flushLater();
    store.flushLater();
    EXPECT_EQ(store.flushCount(), 0u);
    ASSERT_TRUE(store.flushPending());
    ASSERT_TRUE(store.flushPending());  // nothing left to write
    EXPECT_EQ(store.flushCount(), 1u);
    EXPECT_EQ(store.deferredFlushCount(), 1u);

    // A flush done at once is a write of its own and not an asked-for one.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.flushCount(), 2u);
    EXPECT_EQ(store.deferredFlushCount(), 1u);

    store.setInt("c", 3);
    store.flushLater();
    store.reload();  // a restart flushes what was asked for first
    EXPECT_EQ(store.getInt("c"), 3);
    EXPECT_EQ(store.deferredFlushCount(), 2u);
}

// A frame's end hands its flush to the store's writer thread: the file has it once the writes are
// waited for, a pause or a restart waits for them itself, a newer write always wins over an older
// one still queued, and a store that goes away finishes what it was handed.
TEST_F(SettingsStoreTest, FlushesHandedToTheWriterLandInOrderAndAreWaitedFor)
{
    const auto fileText = [](const SettingsStore& store) {
        std::string all;
        if (std::FILE* f = std::fopen(store.filePath().c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                all.append(buffer, n);
            std::fclose(f);
        }
        return all;
    };
    {
        SettingsStore store;
        store.setInt("gold", 1);
        store.flushPendingInBackground();  // nothing asked for: nothing written
        store.waitForWrites();
        EXPECT_EQ(store.flushCount(), 0u);
        EXPECT_EQ(fileText(store), "");

        store.flushLater();
        store.flushPendingInBackground();
        EXPECT_FALSE(store.hasPendingFlush());
        store.waitForWrites();
        EXPECT_EQ(fileText(store), "i\tgold\t1\n");
        EXPECT_EQ(store.flushCount(), 1u);
        EXPECT_EQ(store.deferredFlushCount(), 1u);

        // Handed on, then overtaken by a write at once: the newer value stays, whichever order
        // the two writes reach the disk in.
        store.setInt("gold", 2);
        store.flushLater();
        store.flushPendingInBackground();
        store.setInt("gold", 3);
        ASSERT_TRUE(store.flush());
        store.waitForWrites();
        EXPECT_EQ(fileText(store), "i\tgold\t3\n");

        // The pause's flush returns with the handed-on write in the file.
        store.setInt("gold", 4);
        store.flushLater();
        store.flushPendingInBackground();
        ASSERT_TRUE(store.flushPending());
        EXPECT_EQ(fileText(store), "i\tgold\t4\n");

        store.setInt("gold", 5);
        store.flushLater();
        store.flushPendingInBackground();
    }
    SettingsStore restarted;
    EXPECT_EQ(restarted.getInt("gold"), 5);
}
