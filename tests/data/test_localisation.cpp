// The localisation table: language choice, the English fallback, the reload road and the drop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/JavaCalls.h"
#include "app/SubsystemWiring.h"
#include "net/NetApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQXMLEncryptHelper.h"
#include "data/DataKey.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"

namespace {

// Answers the two locale methods of the engine helper class and records every call.
class FakeJava : public engine::JavaSide {
public:
    std::optional<engine::JavaValue> callStatic(const engine::JavaMethod& m, std::span<const engine::JavaValue>) override
    {
        calls.push_back(m);
        if (m.className != kEngineHelperClass || m.signature != "()Ljava/lang/String;")
            return std::nullopt;
        if (m.name == "getLanguage" && language)
            return engine::JavaValue(*language);
        if (m.name == "getContry" && country)
            return engine::JavaValue(*country);
        return std::nullopt;
    }

    std::optional<std::string> language;
    std::optional<std::string> country;
    std::vector<engine::JavaMethod> calls;
};

std::string encipher(const std::string& plain)
{
    CZQXMLEncryptHelper helper(chooseDataKeyFromEnvironment().key);
    auto packed = helper.encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

class Localisation : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        CZQLocalizaion::DeleteShareLocalizaion();
        auto fake = std::make_unique<FakeJava>();
        java = fake.get();
        m_previousJava = engine::setJavaSide(std::move(fake));
        installNetApi();  // the table asks the device through the server link's Java calls
    }
    void TearDown() override
    {
        CZQLocalizaion::DeleteShareLocalizaion();
        unwireSubsystems();
        engine::setJavaSide(std::move(m_previousJava));
        DataTest::TearDown();
    }

    void device(const char* language, const char* country)
    {
        java->language = language;
        java->country = country;
    }
    // A language file of this test, enciphered like the shipped ones.
    void writeLanguage(const std::string& name, const std::string& rowsCrlf)
    {
        writeResource("Data/" + name + ".csv", encipher("\xEF\xBB\xBFIndex,Text\r\n" + rowsCrlf));
    }
    static std::string stored(const char* key) { return engine::SettingsStore::instance().getString(key); }

    FakeJava* java = nullptr;

private:
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

TEST_F(Localisation, ChoosesTheLanguageAtFirstUse)
{
    writeLanguage("Language_en", "1,en one\r\n");
    writeLanguage("Language_ko", "1,ko one\r\n");
    writeLanguage("Language_zt", "1,zt one\r\n");
    writeLanguage("Language_zh", "1,zh one\r\n");
    struct Case {
        const char* storedBefore; // null: nothing stored
        const char* language;
        const char* country;
        const char* storedAfter;
        const char* loaded;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, "ko", "KR", "Language_ko", "Language_ko", "ko one"},
        {nullptr, "zh", "TW", "Language_zt", "Language_zt", "zt one"},
        {nullptr, "zh", "CN", "Language_zh", "Language_zh", "zh one"},
        {nullptr, "zh", "HK", "Language_zh", "Language_zh", "zh one"},
        // A language without its own file is stored as asked and read from the English file.
        {nullptr, "fr", "FR", "Language_fr", "Language_en", "en one"},
        {nullptr, "e", "US", "Language_en", "Language_en", "en one"},
        {nullptr, "", "", "Language_en", "Language_en", "en one"},
        // A stored choice wins over the device.
        {"Language_ko", "en", "US", "Language_ko", "Language_ko", "ko one"},
        {"Language_xx", "ko", "KR", "Language_xx", "Language_en", "en one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country);
        CZQLocalizaion::DeleteShareLocalizaion();
        auto& settings = engine::SettingsStore::instance();
        settings.remove("InGameLanguage");
        settings.remove("InGameCountry");
        if (c.storedBefore)
            settings.setString("InGameLanguage", c.storedBefore);
        device(c.language, c.country);

        CZQLocalizaion* table = CZQLocalizaion::getShareLocalizaion();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(stored("InGameLanguage"), c.storedAfter);
        EXPECT_EQ(stored("InGameCountry"), c.country);
        EXPECT_EQ(table->getLanguageFileName(), c.loaded);
        EXPECT_EQ(CZQLocalizaion::getCurrentLanguageName(), c.loaded);
        EXPECT_EQ(text(1), c.text);
    }
    // The choice was flushed: a restart reads it back.
    engine::SettingsStore::instance().reload();
    EXPECT_EQ(stored("InGameLanguage"), "Language_xx");
}

TEST_F(Localisation, LookupsAndTheEnglishFallback)
{
    writeLanguage("Language_en", "1,One\r\n2,Two\r\n5,Five\r\n5,Five again\r\n0,Zero\r\n-4,Minus\r\n9,Only English\r\n");
    writeLanguage("Language_ko",
                  "1,Hana\r\n3,Set\r\n3,Set again\r\n2,\r\n4,-1\r\n0,Yeong\r\n6,Line1%nLine2\r\n7,\"a, b\"\r\n");
    device("ko", "KR");
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {1, "Hana"},
        {3, "Set again"},      // the later row of the current language wins
        {2, "Two"},            // an empty cell is skipped, English stands in
        {4, ""},               // "-1" is no text, and English has none
        {5, "Five"},           // the earlier English row wins
        {9, "Only English"},
        {6, "Line1\nLine2"},
        {7, "a, b"},
        {8, ""},               // in neither file
        {0, ""},               // ids below 1 never look up
        {-4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.id), c.text) << c.id;
}

TEST_F(Localisation, AMissingLanguageFileFallsBackToEnglish)
{
    writeLanguage("Language_en", "1,One\r\n2,Two\r\n");
    device("ja", "JP");
    testsupport::LogCapture log;
    EXPECT_EQ(text(1), "One");
    EXPECT_EQ(text(2), "Two");
    EXPECT_EQ(CZQLocalizaion::getShareLocalizaion()->getLanguageFileName(), "Language_ja");
    EXPECT_TRUE(log.contains("/////////////////////////Data/Language_ja.csv"));
    EXPECT_TRUE(log.contains("Data/Language_ja.csv missing"));
}

TEST_F(Localisation, WithoutAnyFileEveryTextIsEmpty)
{
    setSearchBuildTree(false);
    device("ko", "KR");
    CZQLocalizaion* table = CZQLocalizaion::getShareLocalizaion();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getLocalizationText(1), "");
    EXPECT_FALSE(table->ReadSpareEng());
}

TEST_F(Localisation, TheReloadFlagReadsTheFileAgainIntoTheSameTable)
{
    writeLanguage("Language_en", "1,One\r\n3,Three\r\n");
    writeLanguage("Language_ko", "1,Hana\r\n2,Dul\r\n");
    device("ko", "KR");
    CZQLocalizaion* table = CZQLocalizaion::getShareLocalizaion();
    EXPECT_EQ(table->getLocalizationText(2), "Dul");

    writeLanguage("Language_en", "1,One\r\n3,Three new\r\n");
    writeLanguage("Language_ko", "1,Hana new\r\n");
    // Without the flag nothing is read again.
    EXPECT_EQ(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(1), "Hana");

    table->setReload(true);
    // The stored setting is not read again on this road.
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
    testsupport::LogCapture log;
    EXPECT_EQ(CZQLocalizaion::getShareLocalizaion(), table);
    EXPECT_TRUE(log.contains("CZQLocalizaion::getShareLocalizaion() Path2 = Data/Language_ko.csv"));
    EXPECT_FALSE(table->getReload());
    EXPECT_EQ(table->getLocalizationText(1), "Hana new");
    EXPECT_EQ(table->getLocalizationText(2), "Dul");         // kept from the first read
    EXPECT_EQ(table->getLocalizationText(3), "Three new");   // the fallback was read again
    EXPECT_EQ(table->getLanguageFileName(), "Language_ko");
}

// The login stage asks for a reload at every start: files that did not change since the table
// read them are not read again, and a change to the language's file or to the English fallback
// is.
TEST_F(Localisation, AReloadReadsTheFilesAgainOnlyWhenOneChanged)
{
    writeLanguage("Language_en", "1,One\r\n");
    writeLanguage("Language_ko", "1,Hana\r\n");
    device("ko", "KR");
    CZQLocalizaion* table = CZQLocalizaion::getShareLocalizaion();
    struct Step {
        const char* what;
        const char* english;  // rows written before the reload, or null
        const char* korean;
        bool read;
        int id;
        const char* text;
    };
    const Step steps[] = {
        {"nothing changed", nullptr, nullptr, false, 1, "Hana"},
        // Longer texts, so that each change shows in the file's size too.
        {"the fallback changed", "1,One\r\n3,Three of the fallback\r\n", nullptr, true, 3, "Three of the fallback"},
        {"nothing changed again", nullptr, nullptr, false, 3, "Three of the fallback"},
        {"the language's file changed", nullptr, "1,Hana renamed for the test\r\n", true, 1, "Hana renamed for the test"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.english)
            writeLanguage("Language_en", step.english);
        if (step.korean)
            writeLanguage("Language_ko", step.korean);
        table->setReload(true);
        testsupport::LogCapture log;
        EXPECT_EQ(CZQLocalizaion::getShareLocalizaion(), table);
        EXPECT_FALSE(table->getReload());
        EXPECT_EQ(log.contains("CZQLocalizaion: Data/Language_ko.csv unchanged, not read again"), !step.read);
        EXPECT_EQ(table->getLocalizationText(step.id), step.text);
    }
}

TEST_F(Localisation, DroppingTheTableChoosesAgainFromTheSetting)
{
    writeLanguage("Language_en", "1,One\r\n");
    writeLanguage("Language_ko", "1,Hana\r\n");
    device("ko", "KR");
    EXPECT_EQ(text(1), "Hana");
    // The options store a new language and drop the table.
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
    CZQLocalizaion::DeleteShareLocalizaion();
    EXPECT_TRUE(CZQLocalizaion::getCurrentLanguageName().empty());
    EXPECT_EQ(text(1), "One");
    EXPECT_EQ(CZQLocalizaion::getCurrentLanguageName(), "Language_en");
}

TEST_F(Localisation, TheSampleLanguageFiles)
{
    ASSERT_FALSE(testsupport::buildDir().empty()) << "CAFE_BUILD_DIR is not set";
    device("ko", "KR");
    // 12160 exists only in English; 585 has a line break.
    EXPECT_EQ(text(12160), "Connected");
    EXPECT_NE(text(12161), "Connect");
    EXPECT_FALSE(text(12161).empty());
    EXPECT_NE(text(585).find('\n'), std::string::npos);
    CZQLocalizaion::DeleteShareLocalizaion();
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
    EXPECT_EQ(text(12161), "Connect");
    EXPECT_EQ(text(585), "The network connection was lost.\nThe game will restart.");
}

TEST_F(Localisation, TheLocaleWrappersAskTheEngineHelperClass)
{
    device("ko", "KR");
    EXPECT_EQ(getLanguage(), "ko");
    EXPECT_EQ(getContry(), "KR");
    ASSERT_EQ(java->calls.size(), 2u);
    EXPECT_EQ(java->calls[0], (engine::JavaMethod{"org/petcafe/engine/EngineHelper", "getLanguage", "()Ljava/lang/String;"}));
    EXPECT_EQ(java->calls[1], (engine::JavaMethod{"org/petcafe/engine/EngineHelper", "getContry", "()Ljava/lang/String;"}));
    // A missing method gives an empty text.
    java->language.reset();
    java->country.reset();
    EXPECT_EQ(getLanguage(), "");
    EXPECT_EQ(getContry(), "");
}

} // namespace
