/*
 * Checks the table of settings keys and the two stores behind it, a plain one and a protected one
 * for secrets. A key carries its name, its value type and its store, so reading or writing through
 * it picks the right file. Writes stay in memory until a frame of the main loop ends, and each
 * store then writes its file on its own thread. The last tests cover keys formed from numbers and
 * the switches for push kinds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/SettingsStore.h"
#include "net/SettingsKeys.h"
#include "support/DataFixture.h"

namespace {

namespace sk = settings_keys;

// Reloads both stores after the data fixture is set up, because they are singletons and would
// otherwise still hold values from the preceding test.
class SettingsKeysTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        engine::SettingsStore::instance().reload();
        engine::ProtectedStore::instance().reload();
    }
    static std::string fileText(const std::string& path)
    {
        // Opened as binary to compare the bytes as stored. A file that does not exist reads as an
        // empty text.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SettingsKeysTest, EveryKeyReadsTheStoreDefaultWhenEmpty)
{
    std::size_t count = 0;
    const sk::KeyInfo* keys = sk::allKeys(&count);
    // The exact count makes a change to the table deliberate: adding or removing a key means
    // changing this number too.
    ASSERT_EQ(count, 84u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < count; ++i) {
        const sk::KeyInfo& k = keys[i];
        // insert() reports false for a name already seen. Two keys with one name in the same store
        // would overwrite each other's value.
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        // The type is known only at run time here, so each case builds a typed key from the
        // entry's name and store.
        switch (k.type) {
        case SettingsType::Bool: EXPECT_FALSE(readSetting(SettingsKey<bool>{k.name, k.store})) << k.name; break;
        case SettingsType::Int: EXPECT_EQ(readSetting(SettingsKey<int>{k.name, k.store}), 0) << k.name; break;
        case SettingsType::Double: EXPECT_EQ(readSetting(SettingsKey<double>{k.name, k.store}), 0.0) << k.name; break;
        case SettingsType::Text: EXPECT_EQ(readSetting(SettingsKey<std::string>{k.name, k.store}), "") << k.name; break;
        }
    }
    EXPECT_EQ(sk::kInGameLanguage.name, "InGameLanguage");
    EXPECT_EQ(sk::konedayclose.name, "onedayclose");
}

TEST_F(SettingsKeysTest, OnlyTheSecretsAreProtected)
{
    std::size_t count = 0;
    const sk::KeyInfo* keys = sk::allKeys(&count);
    std::set<std::string_view> protectedKeys;
    for (std::size_t i = 0; i < count; ++i)
        if (keys[i].store == SettingsStoreKind::Protected)
            protectedKeys.insert(keys[i].name);
    // An exact set: it fails when a secret moves to the plain store and also when another key
    // becomes protected.
    EXPECT_EQ(protectedKeys, (std::set<std::string_view>{"TestLoginID", "SaveUKey", "seckey", "LoginPw"}));
}

// A frame's writes cost one rewrite of each store's file, at the frame's end; a frame that wrote
// nothing writes no file.
TEST_F(SettingsKeysTest, WritesOfOneFrameAreFlushedOnceAtItsEnd)
{
    engine::SettingsStore& plain = engine::SettingsStore::instance();
    engine::SettingsStore& secret = engine::ProtectedStore::instance();
    // The counters belong to singletons and keep running across tests, so the checks compare with
    // the value at the start.
    const std::size_t plainBefore = plain.flushCount();
    const std::size_t secretBefore = secret.flushCount();
    ASSERT_TRUE(writeSetting(sk::kIsBGM, true));
    ASSERT_TRUE(writeSetting(sk::kIsLogin, true));
    ASSERT_TRUE(writeSetting(sk::kMonthlyRank, 17));
    ASSERT_TRUE(writeSetting(sk::kFriendBusOrderHelp, std::string("bus-help")));
    ASSERT_TRUE(writeSetting(sk::kseckey, std::string("frame-secret")));
    // Before the frame ends nothing has been flushed and the text is not in the file, though the
    // writes have already succeeded.
    EXPECT_EQ(plain.flushCount(), plainBefore);
    EXPECT_EQ(fileText(plain.filePath()).find("bus-help"), std::string::npos);

    engine::Director::instance().mainLoop(0.016f);
    // Four plain writes and one secret write cost one flush each.
    EXPECT_EQ(plain.flushCount(), plainBefore + 1);
    EXPECT_EQ(secret.flushCount(), secretBefore + 1);
    // The frame handed the writes to the stores' own threads.
    plain.waitForWrites();
    secret.waitForWrites();
    const std::string text = fileText(plain.filePath());
    for (const char* key : {"IsBGM", "IsLogin", "MonthlyRank", "bus-help"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    EXPECT_NE(fileText(secret.filePath()).find("frame-secret"), std::string::npos);

    // Nothing was written since the last frame, so neither counter may move.
    engine::Director::instance().mainLoop(0.016f);
    EXPECT_EQ(plain.flushCount(), plainBefore + 1);
    EXPECT_EQ(secret.flushCount(), secretBefore + 1);
}

TEST_F(SettingsKeysTest, SecretsNeverReachThePlainStoreFile)
{
    ASSERT_TRUE(writeSetting(sk::kIsBGM, true));
    ASSERT_TRUE(writeSetting(sk::kseckey, std::string("s3cr3t-session")));
    ASSERT_TRUE(writeSetting(sk::kSaveUKey, std::string("ukey-4242")));
    ASSERT_TRUE(writeSetting(sk::kTestLoginID, std::string("login-id-77")));

    // The writes were flushed: a restart reads them back.
    engine::SettingsStore::instance().reload();
    engine::ProtectedStore::instance().reload();
    EXPECT_TRUE(readSetting(sk::kIsBGM));
    EXPECT_EQ(readSetting(sk::kseckey), "s3cr3t-session");
    EXPECT_EQ(readSetting(sk::kSaveUKey), "ukey-4242");
    // The key itself has to be absent from the plain store, not just its value.
    EXPECT_FALSE(engine::SettingsStore::instance().contains("seckey"));

    const std::string plain = fileText(engine::SettingsStore::instance().filePath());
    EXPECT_NE(plain.find("IsBGM"), std::string::npos);
    // Looks for key names as well as values, so the plain file does not even show that a secret
    // exists.
    for (const char* secret : {"s3cr3t-session", "ukey-4242", "login-id-77", "seckey", "SaveUKey"})
        EXPECT_EQ(plain.find(secret), std::string::npos) << secret;
}

// The exact spelling matters, because values are stored under these names: a changed separator
// would no longer find what was saved. The forms differ, with an underscore in MissionHand_0 but
// none in RandomFriend1.
TEST_F(SettingsKeysTest, FormedKeys)
{
    EXPECT_EQ(sk::VSubQuest(6, 2).name, "VSubQuest6_2");
    EXPECT_EQ(sk::MissionHand(0).name, "MissionHand_0");
    EXPECT_EQ(sk::NpcCallTime(15).name, "NpcCallTime_15");
    EXPECT_EQ(sk::RandomFriend(1).name, "RandomFriend1");
    EXPECT_EQ(sk::ObjectSeen(42, 8, 0).name, "T42S8F0");
    ASSERT_TRUE(writeSetting(sk::NpcCallTime(15), 1234));
    EXPECT_EQ(readSetting(sk::NpcCallTime(15)), 1234);
    EXPECT_EQ(readSetting(sk::NpcCallTime(16)), 0);
    // The quest keys run from 1 to 25. Numbers on either side answer null, so a caller must check
    // before using the pointer.
    EXPECT_EQ(sk::checkQuestKey(1)->name, "CQ_Stoage_1");
    EXPECT_EQ(sk::checkQuestKey(25)->name, "CQ_USEBOSSTER");
    EXPECT_EQ(sk::checkQuestKey(0), nullptr);
    EXPECT_EQ(sk::checkQuestKey(26), nullptr);
}

TEST_F(SettingsKeysTest, PushKindsAndTheirSwitches)
{
    struct Case {
        int kind;
        const char* category;
    };
    // Several kinds can share one switch, such as 5, 6 and 8 for pushPet. The kinds with nullptr
    // lie in the gaps and just outside the range, and have no switch.
    const Case cases[] = {{2, "pushChar"}, {3, "pushObj"}, {4, "pushTruck"}, {5, "pushPet"}, {6, "pushPet"},
                          {8, "pushPet"}, {9, "pushSocial"}, {10, "pushSocial"}, {11, "pushBus"}, {13, "pushBus"},
                          {20, "pushBus"}, {14, "pushKiosk"}, {7, nullptr}, {15, nullptr}, {19, nullptr},
                          {1, nullptr}, {21, nullptr}};
    for (const Case& c : cases) {
        const SettingsKey<bool>* key = sk::pushCategoryKey(c.kind);
        if (!c.category) {
            EXPECT_EQ(key, nullptr) << c.kind;
            // A kind with no switch cannot be turned off.
            EXPECT_TRUE(sk::isPushKindAllowed(c.kind)) << c.kind;
            continue;
        }
        ASSERT_NE(key, nullptr) << c.kind;
        EXPECT_EQ(key->name, c.category);
        // An unset bool reads false, yet an unset switch counts as on, so isPushKindAllowed has to
        // tell an absent value from a stored false.
        EXPECT_TRUE(sk::isPushKindAllowed(c.kind)) << c.kind << ": a switch never touched is on";
        writeSetting(*key, false);
        EXPECT_FALSE(sk::isPushKindAllowed(c.kind)) << c.kind;
        writeSetting(*key, true);
        EXPECT_TRUE(sk::isPushKindAllowed(c.kind)) << c.kind;
        // Removed, not just set to true, because the next kind may share this key and starts by
        // checking a switch that was never touched.
        engine::SettingsStore::instance().remove(std::string(key->name));
    }
}

} // namespace
