// The configuration page fetched from the local game server over HTTP, its retries and quit
// dialog, the parse of its answer and the notice actions, the version numbers, and the
// loading-time and ad-time records.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "app/SubsystemWiring.h"
#include "net/CZQConfig.h"
#include "ui/UiApi.h"
#include "net/JavaCalls.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "net/CZQOrvaneLog.h"
#include "server/LocalGameServer.h"
#include "support/DataFixture.h"
#include "support/DeepXml.h"
#include "support/EngineFixture.h"
#include "ui/CZQWndControler.h"

namespace {

// Compared word for word with the second argument of the Java dialog.
constexpr const char* kQuitMessage = "Network connection failure. Quit because the communication is not smooth.";

// The first argument goes into the opening tag as it stands and the second between the tags.
// Nothing is escaped, so a test can write broken or unusual attributes.
std::string page(const std::string& rslt, const std::string& children)
{
    return "<RSLT " + rslt + ">" + children + "</RSLT>";
}

// Turns %XX back into bytes and copies everything else, a plus sign included. From "a%2Cb" it
// takes the two digits 2C as hexadecimal, appends a comma and goes on at b.
std::string percentDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign; one cut off at the end of the text, as in
        // "%4", is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

class ConfigTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        ASSERT_TRUE(server.start());
        // The address is taken once the server has started, and it goes into the environment
        // before the reset and the first fetch, so that the page is asked of the local server.
        setenv("CAFE_CONFIG_URL", (server.baseUrl() + "conf/check_config.html").c_str(), 1);
        config().resetToInitial();
        // The notice box opens through the window controller's links.
        wireSubsystems();
        // Linked after the wiring, so that the wiring cannot replace the counter.
        appApi().CZQGameLayer.IsShowFacebookLoginPage.link([this] { ++loginChoices; });
        CZQOrvaneLog::instance().reset();

        auto recording = std::make_unique<engine::RecordingJavaSide>();
        // The raw pointer is taken before ownership moves to the engine. It stays usable until
        // TearDown puts the previous Java side back, which destroys the recording one.
        java = recording.get();
        java->setResult(kEngineHelperClass, "getLanguage", std::string("en"));
        m_previousJava = engine::setJavaSide(std::move(recording));
        // The installed version that a page's required version is compared with; tests that need
        // another one overwrite it.
        AppVersion = "1.0.5";
    }
    void TearDown() override
    {
        // Only tests that called makeController have one to release.
        if (controller)
            controller->release();
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::setJavaSide(std::move(m_previousJava));
        AppVersion.clear();
        unwireSubsystems();
        config().resetToInitial();
        unsetenv("CAFE_CONFIG_URL");
        server.stop();
        DataTest::TearDown();
    }

    static CZQConfig& config() { return CZQConfig::instance(); }

    // Fetches and parses the page as the start callback and the game layer do.
    void fetchAndRead(const std::string& text)
    {
        server.setConfigPage(text);
        // A failed ASSERT leaves this helper alone; the test that called it goes on to its own
        // checks.
        ASSERT_TRUE(config().fnCheckConfigCall());
        // True here means that the answer was processed, not that the page was valid: the rejected
        // pages further down pass this line as well.
        ASSERT_TRUE(config().ReadCheckVersion());
    }

    // A window controller without windows: its message service logs what it was asked to show.
    void makeController()
    {
        // Row 223 supplies the title of the maintenance box, which the notice test looks for in
        // the log.
        std::string csv = "Index,Text\n223,Server check\n";
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(csv.data()), csv.size());
        ASSERT_TRUE(packed.has_value());
        writeResource("Data/Language_en.csv", std::string(packed->begin(), packed->end()));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // A table loaded earlier would still be in use, so the singleton is dropped and the next
        // access reads the file just written.
        CZQLocalizaion::DeleteShareLocalizaion();
        // The fixture owns this reference and releases it in TearDown. A second call in the same
        // test would lose the first controller.
        controller = new CZQWndControler();
    }

    std::vector<std::string> quitDialogs() const
    {
        std::vector<std::string> out;
        // The title and the message are joined with a bar, so that one comparison covers both and
        // their order.
        for (const auto& c : java->callsTo(kEngineHelperClass, "showDialog_Quit"))
            out.push_back(std::get<std::string>(c.args[0]) + "|" + std::get<std::string>(c.args[1]));
        return out;
    }

    // Detail texts of the analytics records handed to the Java side.
    std::vector<std::string> sentRecords() const
    {
        std::vector<std::string> out;
        // The record arrives percent-encoded, so it is decoded here and the tests can search for
        // plain JSON text.
        for (const auto& c : java->callsTo(kEngineHelperClass, "SendPetLog"))
            out.push_back(percentDecoded(std::get<std::string>(c.args[0])));
        return out;
    }

    testserver::LocalGameServer server{testsupport::buildDir() / "no_answers"};
    engine::RecordingJavaSide* java = nullptr;
    CZQWndControler* controller = nullptr;
    int loginChoices = 0;

private:
    // Kept so that TearDown can hand the earlier Java side back to the engine.
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

TEST_F(ConfigTest, AGoodPageIsKeptAfterOneGet)
{
    const std::string text = page("Result=\"1\" aver=\"1.0.5\"", "");
    server.setConfigPage(text);
    EXPECT_TRUE(config().fnCheckConfigCall());
    EXPECT_EQ(config().getConfigAnswer(), text);
    // The counter counts attempts, not repeats, so a first success leaves 1. Reading the page
    // later sets it back to 0.
    EXPECT_EQ(config().getRetryCount(), 1);
    EXPECT_EQ(config().getCDNUrl(), server.baseUrl() + "conf/check_config.html");
    ASSERT_EQ(server.requestsFor(testserver::kConfigPageKey).size(), 1u);
    EXPECT_EQ(server.requestsFor(testserver::kConfigPageKey)[0].method, "GET");
    EXPECT_TRUE(quitDialogs().empty());
}

TEST_F(ConfigTest, AnEmptyAnswerIsRetriedAtOnce)
{
    // The queued answer is served before the page, so the first attempt gets an empty body and the
    // second the document, both within one call.
    server.queueAnswer(testserver::kConfigPageKey, "");
    server.setConfigPage(page("Result=\"1\"", ""));
    EXPECT_TRUE(config().fnCheckConfigCall());
    EXPECT_EQ(server.requestsFor(testserver::kConfigPageKey).size(), 2u);
    EXPECT_EQ(config().getRetryCount(), 2);
    EXPECT_TRUE(quitDialogs().empty());
}

TEST_F(ConfigTest, ThreeFailedAttemptsShowTheQuitDialog)
{
    testsupport::LogCapture log;
    // The fault has to be sticky to hit all three attempts; one that applied to a single request
    // would let the second attempt succeed.
    server.setFaultForAll(testserver::Fault::httpStatus(503).makeSticky());
    EXPECT_FALSE(config().fnCheckConfigCall());
    EXPECT_EQ(server.requestsFor(testserver::kConfigPageKey).size(), 3u);
    EXPECT_EQ(quitDialogs(), std::vector<std::string>{std::string("Network Connection|") + kQuitMessage});
    EXPECT_TRUE(log.contains("fnCheckConfig In str.empty == true, curle_ok"));
    EXPECT_TRUE(log.contains("fnCheckConfig In m_nRetryCount > 3"));

    // The Java dialog's retry starts the count again.
    server.clearFaults();
    server.setConfigPage(page("Result=\"1\"", ""));
    config().setRetryCount(0);
    EXPECT_TRUE(config().fnCheckConfigCall());
    // Still the one dialog from the failed round: the successful call adds none.
    EXPECT_EQ(quitDialogs().size(), 1u);
}

TEST_F(ConfigTest, AValidPageSetsVersionReviewStoreAndNotice)
{
    // With Korean as the platform language the notice text is taken from the page; other languages
    // get a fixed text and would hide whether TEXT was read.
    java->setResult(kEngineHelperClass, "getLanguage", std::string("ko"));
    fetchAndRead(page("Result=\"1\" iver=\"9\" aver=\"1.0.5\"",
                      "<CONFIG IR=\"1\" AR=\"0\" aurl=\"market://details?id=x\"/><NOTICE TYPE=\"0\" TEXT=\"점검\"/>"));
    EXPECT_EQ(config().getBundleVersion(), "1.0.5");
    EXPECT_TRUE(config().getRealConnect());
    EXPECT_FALSE(config().getUpdate());
    // IR and AR are given different values, so a mix-up of the two review flags would show.
    EXPECT_TRUE(config().getIsShow_Ios_Review());
    EXPECT_FALSE(config().getIsShow_Android_Review());
    EXPECT_EQ(config().getUseGamePage(), "market://details?id=x");
    EXPECT_EQ(config().getInspectType(), 0);
    EXPECT_EQ(config().getInspectText(), "점검");
    EXPECT_EQ(config().getRetryCount(), 0);
    EXPECT_EQ(loginChoices, 1);
    // The defaults come with the parse.
    EXPECT_EQ(config().getSomeServer(), 3);
    EXPECT_TRUE(config().getIPMode());
    EXPECT_EQ(config().getUseServerUrl(), CZQConfig::defaultServerBase());
    EXPECT_EQ(config().getLogServerURL(), CZQConfig::defaultLogServerUrl());
}

TEST_F(ConfigTest, RequiredVersionDecidesBetweenUpdateAndConnect)
{
    struct Case {
        const char* installed;
        const char* rslt;
        bool update;
    };
    // An update is asked for when the installed version is lower than the required one. Compared
    // as joined digits, 2.0 would be 20 against 105 and 1.10 would be 110 against 199, both
    // wrongly too old; by fields, 2 beats 1 and 10 beats 9.
    const Case cases[] = {
        {"1.0.4", "Result=\"1\" aver=\"1.0.5\"", true},
        {"1.0.5", "Result=\"1\" aver=\"1.0.5\"", false},
        {"1.1.0", "Result=\"1\" aver=\"1.0.5\"", false},
        {"0.0.1", "Result=\"1\"", false},  // no required version
        // Field by field, not the digits run together.
        {"2.0", "Result=\"1\" aver=\"1.0.5\"", false},
        {"1.0.0", "Result=\"1\" aver=\"2.0\"", true},
        {"1.10", "Result=\"1\" aver=\"1.9.9\"", false},
        {"1.9.9", "Result=\"1\" aver=\"1.10\"", true},
        {"1.2.10", "Result=\"1\" aver=\"1.2.9\"", false},
        // Missing fields count as 0.
        {"1.0", "Result=\"1\" aver=\"1.0.0\"", false},
        {"1", "Result=\"1\" aver=\"1.0.1\"", true},
        {"1.0.1", "Result=\"1\" aver=\"1\"", false},
        {"", "Result=\"1\" aver=\"0.0.1\"", true},
        {"0.0.1", "Result=\"1\" aver=\"\"", false},
        // Characters other than digits are skipped, as in the version number.
        {"v1.0.5-beta", "Result=\"1\" aver=\"1.0.5\"", false},
        {"1.0.4", "Result=\"1\" aver=\"r1.0.5\"", true},
        {"99999999999.0", "Result=\"1\" aver=\"1.0\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed + std::string(" ") + c.rslt);
        // The update flag of an earlier row would otherwise carry over into a row that expects a
        // connection.
        config().resetToInitial();
        AppVersion = c.installed;
        fetchAndRead(page(c.rslt, ""));
        EXPECT_EQ(config().getUpdate(), c.update);
        // A valid page sets exactly one of the two, so the second check is the opposite of the
        // first.
        EXPECT_EQ(config().getRealConnect(), !c.update);
    }
}

TEST_F(ConfigTest, AnInvalidPageChangesNothingButTheRetryCount)
{
    // The required version 9.9.9 lies above the installed 1.0.5, so a page wrongly accepted would
    // show up as an update. 4294967297 is 2 to the power of 32 plus 1, which cut down to 32 bits
    // would read as the valid result 1.
    const std::string pages[] = {
        "<RSLT Result=\"0\" aver=\"9.9.9\"><CONFIG IR=\"1\" AR=\"1\" aurl=\"x\"/><NOTICE TYPE=\"1\"/></RSLT>",
        // Results past the int range are no 1, whatever a cast would make of them.
        "<RSLT Result=\"1e23\" aver=\"9.9.9\"><CONFIG IR=\"1\" AR=\"1\" aurl=\"x\"/><NOTICE TYPE=\"1\"/></RSLT>",
        "<RSLT Result=\"4294967297\" aver=\"9.9.9\"><CONFIG IR=\"1\"/></RSLT>",
        "<RSLT Result=\"-inf\" aver=\"9.9.9\"><CONFIG IR=\"1\"/></RSLT>",
        "<OTHER Result=\"1\" aver=\"9.9.9\"/>",
        "Fatal error: not a document",
        "<RSLT Result=\"1\" aver=\"9.9",  // cut short
        // Nested too deeply to parse safely; read as it stands it would ask for an update.
        page("Result=\"1\" aver=\"9.9.9\"", "<CONFIG IR=\"1\" AR=\"1\" aurl=\"x\"/><NOTICE TYPE=\"1\"/>" +
                                               testsupport::nestedXml(testsupport::kHostileDepth)),
    };
    for (const std::string& text : pages) {
        // The deeply nested page is very long, so the trace shows only its beginning.
        SCOPED_TRACE(text.substr(0, 80));
        config().resetToInitial();
        loginChoices = 0;
        fetchAndRead(text);
        EXPECT_FALSE(config().getUpdate());
        EXPECT_FALSE(config().getRealConnect());
        EXPECT_FALSE(config().getIsShow_Ios_Review());
        EXPECT_FALSE(config().getIsShow_Android_Review());
        EXPECT_EQ(config().getUseGamePage(), "");
        // Stays 0 although several of the pages carry a notice of type 1.
        EXPECT_EQ(config().getInspectType(), 0);
        EXPECT_EQ(config().getRetryCount(), 0);
        EXPECT_EQ(loginChoices, 1);  // the kept notice type 0 lets login proceed
    }
}

TEST_F(ConfigTest, MissingConfigAndNoticeReadAsAbsent)
{
    java->setResult(kEngineHelperClass, "getLanguage", std::string("ko"));
    // Values left from earlier: a valid page without a CONFIG node empties the store address but
    // leaves a review flag that is already set.
    config().setIsShow_Android_Review(true);
    config().setUseGamePage("old");
    fetchAndRead(page("Result=\"1\" aver=\"1.0.0\"", ""));
    EXPECT_TRUE(config().getRealConnect());
    EXPECT_TRUE(config().getIsShow_Android_Review());  // never cleared by a page
    EXPECT_EQ(config().getUseGamePage(), "");
    EXPECT_EQ(config().getInspectType(), 0);
    EXPECT_EQ(config().getInspectText(), "");
}

TEST_F(ConfigTest, MaintenanceTextFollowsThePlatformLanguage)
{
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"ko", "서버 점검 중"},
        {"fa", "سرور های بازی در حال به روز رسانی است"},
        {"en", "Game server maintenance is scheduled."},
        {"", "Game server maintenance is scheduled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        java->setResult(kEngineHelperClass, "getLanguage", std::string(c.language));
        // The same page is served every time, so the difference in the text comes from the
        // language alone. Korean takes TEXT from the page, Persian has a fixed text of its own,
        // and the rest, an empty language included, fall back to English.
        fetchAndRead(page("Result=\"1\"", "<NOTICE TYPE=\"1\" TEXT=\"서버 점검 중\"/>"));
        EXPECT_EQ(config().getInspectText(), c.text);
    }
}

TEST_F(ConfigTest, NoticeTypesDecideWhetherLoginProceeds)
{
    // Needed for the rows that expect a box: without a window controller a maintenance notice
    // shows nothing.
    makeController();
    int loginStarts = 0;
    uiApi().CZQWndControler.CBStartLogin.link([&](engine::Node*, void*) { ++loginStarts; });
    struct Case {
        int type;
        int buildType;
        int loginChoices;
        bool box;
        bool noGameStart;
    };
    // Type 0 lets login proceed, 1 shows the box and blocks the game start, 2 shows the box
    // without blocking. Type 3 lets login proceed for build type 3 but not for 1, and the unknown
    // type 7 does nothing.
    const Case cases[] = {
        {0, 0, 1, false, false},
        {1, 0, 0, true, true},
        {2, 0, 0, true, false},
        {3, 3, 1, false, false},
        {3, 1, 0, false, false},
        {7, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " build " + std::to_string(c.buildType));
        // The block set by the type 1 row would otherwise still stand in the row after it.
        config().resetToInitial();
        loginChoices = 0;
        // The lambda refers to the current row, so it is linked anew on each pass.
        appApi().CZQGameLayer.getBuildType.link([&] { return c.buildType; });
        testsupport::LogCapture log;
        fetchAndRead(page("Result=\"1\"", "<NOTICE TYPE=\"" + std::to_string(c.type) + "\"/>"));
        EXPECT_EQ(loginChoices, c.loginChoices);
        EXPECT_EQ(config().getNoGameStart(), c.noGameStart);
        EXPECT_EQ(log.contains("VAZMessageBox without a message box: Server check / Game server maintenance is scheduled. (0)"),
                  c.box);
    }
    EXPECT_EQ(loginStarts, 0);  // only the box's close starts it
}

TEST_F(ConfigTest, NoticeTypesPastTheIntRangeSaturateAndActAsUnknownTypes)
{
    struct Case {
        const char* type;
        int held;
        int loginChoices;
    };
    // Values too large or too small stop at the ends of the int range. Cut down to 32 bits,
    // 4294967297 would become 1 and act as maintenance; held at INT_MAX it is an unknown type. A
    // NaN reads as 0, which lets login proceed.
    const Case cases[] = {
        {"1e23", INT_MAX, 0},
        {"-1e23", INT_MIN, 0},
        {"inf", INT_MAX, 0},
        {"-inf", INT_MIN, 0},
        {"1e400", INT_MAX, 0},
        {"4294967297", INT_MAX, 0},
        {"nan", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        config().resetToInitial();
        loginChoices = 0;
        fetchAndRead(page("Result=\"1\"", std::string("<NOTICE TYPE=\"") + c.type + "\"/>"));
        EXPECT_EQ(config().getInspectType(), c.held);
        EXPECT_EQ(loginChoices, c.loginChoices);
        EXPECT_FALSE(config().getNoGameStart());
    }
}

TEST_F(ConfigTest, WithoutAWindowControllerMaintenanceShowsNothing)
{
    testsupport::LogCapture log;
    for (int type : {1, 2}) {
        config().resetToInitial();
        fetchAndRead(page("Result=\"1\"", "<NOTICE TYPE=\"" + std::to_string(type) + "\"/>"));
        // Even type 1 leaves the game start unblocked here, so the block is tied to a box that can
        // be shown; login does not proceed either.
        EXPECT_FALSE(config().getNoGameStart());
        EXPECT_EQ(loginChoices, 0);
    }
    EXPECT_FALSE(log.contains("VAZMessageBox"));
}

TEST(ConfigVersionNumber, DigitsFormTheNumber)
{
    // The digits are joined into one number, so 1.10.2 gives 1102, leading zeros vanish and too
    // many digits stop at the largest int. The number does not order versions: 2.0 gives 20, less
    // than the 123 of 1.2.3.
    const std::pair<const char*, int> cases[] = {
        {"1.2.3", 123}, {"1.10.2", 1102}, {"2.0", 20}, {"", 0},  {"v1.0.5-beta", 105},
        {"abc", 0},     {"007", 7},       {"99999999999999", 2147483647},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(CZQConfig::fnVersionInt(text), number) << text;
}

TEST_F(ConfigTest, LoadingMarksAreSentAsOneRecordAtTheEnd)
{
    engine::ManualClock clock(100);
    // Step 0 starts the measurement at 100 and leaves no mark. Each later step notes the seconds
    // since the one before: 3 at 103, 7 at 110 and 20 at 130.
    config().fnLoadingTimeCheck(0, 0);
    clock.set(103);
    config().fnLoadingTimeCheck(2, 0);
    clock.set(110);
    config().fnLoadingTimeCheck(3, 0);
    EXPECT_TRUE(sentRecords().empty());
    clock.set(130);
    // Step 47 closes the measurement and sends the collected marks; until then nothing has gone to
    // the Java side.
    config().fnLoadingTimeCheck(47, 0);
    EXPECT_EQ(config().getLoadingTimeText(), "3,7,20,");
    const auto records = sentRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("\"I_LogId\":20,\"I_LogDetailId\":7"), std::string::npos) << records[0];
    EXPECT_NE(records[0].find("\"AddInfo\":\"3,7,20,\""), std::string::npos) << records[0];
}

TEST_F(ConfigTest, ASecondLoginStartDropsTheMarksSinceTheFirst)
{
    engine::ManualClock clock(100);
    config().fnLoadingTimeCheck(0, 0);
    clock.set(102);
    config().fnLoadingTimeCheck(2, 0);
    clock.set(105);
    config().fnLoadingTimeCheck(5, 0);
    config().fnLoadingTimeCheck(6, 9);  // a given number is the mark itself
    EXPECT_EQ(config().getLoadingTimeText(), "2,3,9,");
    clock.set(120);
    // Step 2 is the login start. Coming again, it cuts the list back to the mark of its first
    // time, the 2 from 100 to 102, and does not note the time that has passed since.
    config().fnLoadingTimeCheck(2, 0);
    EXPECT_EQ(config().getLoadingTimeText(), "2,");
    clock.set(124);
    // Measured from the repeated login start at 120, which gives 4; the dropped steps no longer
    // matter.
    config().fnLoadingTimeCheck(3, 0);
    EXPECT_EQ(config().getLoadingTimeText(), "2,4,");
}

TEST_F(ConfigTest, AdTimesGoOutOnceAllThreeNetworksReported)
{
    config().fnADLoadingTimeCheck(1, 4);
    // Number 0 is not among the three networks of the record, and its 9 does not appear in it.
    config().fnADLoadingTimeCheck(0, 9);
    config().fnADLoadingTimeCheck(3, 6);
    config().fnADLoadingTimeCheck(7, 1);  // no such network
    EXPECT_TRUE(sentRecords().empty());
    config().fnADLoadingTimeCheck(2, 5);
    // A repeated report after the record has gone out neither sends another nor changes the 5
    // already sent.
    config().fnADLoadingTimeCheck(2, 8);
    const auto records = sentRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("\"I_LogDetailId\":10"), std::string::npos) << records[0];
    // The times stand in the order of the network numbers 1, 2 and 3, not in the order of arrival,
    // which was 1, 3 and 2.
    EXPECT_NE(records[0].find("\"AddInfo\":\"4,5,6\""), std::string::npos) << records[0];
}

} // namespace
