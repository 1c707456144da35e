// The local game server over real HTTP on 127.0.0.1, driven the way the game's client drives it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/LocalGameServer.h"
#include "support/EngineFixture.h"
#include "tools/HttpProbe.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testserver::Fault;
using testserver::LocalGameServer;

namespace {

constexpr std::int64_t kClock = 1700000000;
// Compared byte for byte, so the single space between the tags counts.
const std::string kMinimal = R"(<RSLT Result="1" timestamp="1700000000"> </RSLT>)";

class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and
        // it then holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "cafe-server-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The answers folder lies one level below the root, which leaves room for a test to put
        // files beside it that the server must not reach.
        m_answers = m_root / "answers";
        fs::create_directories(m_answers);
        m_server = std::make_unique<LocalGameServer>(m_answers);
        ASSERT_TRUE(m_server->start());
        // A fixed clock lets the tests compare whole answers, timestamp included.
        m_server->setClock(kClock);
    }

    void TearDown() override
    {
        // The server goes before its folder does, so no request can be reading answers while they
        // are removed. The error code overload keeps a failed removal from throwing.
        m_server.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before the next request. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    void writeAnswer(const std::string& rel, const std::string& text) { write(m_answers / rel, text); }

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_server->port()) + path;
    }
    // A key such as "cafe/other" is posted to "/cafe/other.php" with a fixed login key. Recorded
    // requests are looked up under the same key.
    probe::Reply command(const std::string& key, const std::string& p, const probe::Options& options = {})
    {
        return probe::post(url("/" + key + ".php"), probe::body(p, "login-key"), options);
    }

    fs::path m_root;
    fs::path m_answers;
    std::unique_ptr<LocalGameServer> m_server;
};

TEST_F(LocalServerTest, ListensOnLoopbackOnlyAndStopsCleanly)
{
    EXPECT_GT(m_server->port(), 0);
    EXPECT_EQ(m_server->baseUrl(), "http://127.0.0.1:" + std::to_string(m_server->port()) + "/");
    EXPECT_EQ(m_server->boundAddress(), "127.0.0.1");

    // A port that is taken cannot be had twice.
    LocalGameServer sameport({}, m_server->port());
    EXPECT_FALSE(sameport.start());

    // Taken before the stop, because the last part of the test asks a new server for this same
    // number.
    const int port = m_server->port();
    m_server->stop();
    // A second stop must do no harm.
    m_server->stop();
    EXPECT_FALSE(m_server->isRunning());
    EXPECT_EQ(probe::post(url("/auth/login.php"), "P=1").code, CURLE_COULDNT_CONNECT);

    // Once free, the given port is used as asked.
    LocalGameServer fixed({}, port);
    ASSERT_TRUE(fixed.start());
    EXPECT_EQ(fixed.port(), port);
    // This server has an empty answers path, yet a command without a file still gets status 200.
    EXPECT_EQ(probe::post(fixed.baseUrl() + "auth/login.php", "P=1").status, 200);
}

TEST_F(LocalServerTest, BothFieldOrdersAreDecodedAndRecorded)
{
    struct Case {
        bool loginKeyFirst;
        std::vector<std::string> order;
    };
    // The same three fields are sent in two orders. The decoded values must not depend on the
    // order, while fieldOrder must show it.
    for (const Case& c : {Case{false, {"P", "L", "S"}}, Case{true, {"L", "P", "S"}}}) {
        SCOPED_TRACE(c.loginKeyFirst ? "L first" : "P first");
        m_server->clearRequests();
        const auto reply = probe::post(url("/cafe/set_coupon_gift.php"), probe::body("1001,7,abc", "k3y/+=", c.loginKeyFirst));
        ASSERT_EQ(reply.code, CURLE_OK);
        EXPECT_EQ(reply.status, 200);

        const auto recorded = m_server->requestsFor("cafe/set_coupon_gift");
        ASSERT_EQ(recorded.size(), 1u);
        const auto& r = recorded[0];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/cafe/set_coupon_gift.php");
        EXPECT_EQ(r.category, "cafe");
        EXPECT_EQ(r.command, "set_coupon_gift");
        EXPECT_EQ(r.fieldOrder, c.order);
        EXPECT_EQ(r.P, "1001,7,abc");
        // The key contains "/", "+" and "=", which change or split a form value unless they are
        // encoded on the way out and decoded once on the way in.
        EXPECT_EQ(r.L, "k3y/+=");
        EXPECT_EQ(r.S, "A");
        EXPECT_EQ(r.pFields, (std::vector<std::string>{"1001", "7", "abc"}));
        // The raw body is kept beside the decoded fields, still encoded.
        EXPECT_EQ(r.body, probe::body("1001,7,abc", "k3y/+=", c.loginKeyFirst));
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
        EXPECT_LE(std::chrono::system_clock::now() - r.time, 5s);
    }
}

TEST_F(LocalServerTest, EncodedSeparatorsInPStayInsideTheirField)
{
    // Each tail would break if decoding came before splitting or happened twice. "&L=forged&S=B"
    // would add fields and replace the login key, and "%41" would turn into "A" on a second
    // decoding.
    for (const std::string tail : {"a&b", "x=y", "1+1", "100%", "&L=forged&S=B", "%41", "name with spaces"}) {
        SCOPED_TRACE(tail);
        m_server->clearRequests();
        ASSERT_EQ(command("pet/feed_pet", "1001," + tail).status, 200);
        const auto recorded = m_server->requestsFor("pet/feed_pet");
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].P, "1001," + tail);
        // P is cut at its comma after decoding, so the cafe number and the tail make two fields.
        EXPECT_EQ(recorded[0].pFields, (std::vector<std::string>{"1001", tail}));
        EXPECT_EQ(recorded[0].L, "login-key");
        EXPECT_EQ(recorded[0].fieldOrder, (std::vector<std::string>{"P", "L", "S"}));
    }
}

TEST_F(LocalServerTest, LongParameterTextsAreAccepted)
{
    // Well past the size at which the HTTP library refuses form bodies it parses itself.
    const std::string p = "1001," + std::string(20000, 'x');
    const auto reply = command("update/send_updates", p);
    EXPECT_EQ(reply.status, 200);
    ASSERT_EQ(m_server->requestsFor("update/send_updates").size(), 1u);
    // Comparing the full 20,005 characters shows that the text was not cut short on the way.
    EXPECT_EQ(m_server->requestsFor("update/send_updates")[0].P, p);
}

TEST_F(LocalServerTest, AnswerFileHasItsPlaceholdersFilled)
{
    // The request sends two P fields, so {{P7}} is past the end and becomes empty. {{P1}} is
    // escaped so that its angle brackets and ampersand cannot break the XML, and the unknown name
    // stays as it is.
    writeAnswer("cafe/get_cafe_info.xml",
                R"(<RSLT Result="1" timestamp="{{timestamp}}"><Cafe CID="{{cafe_id}}" A="{{P0}}" B="{{P1}}" C="{{P7}}" D="{{typo}}"/></RSLT>)");
    const auto reply = command("cafe/get_cafe_info", "1001,<b&c>");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body,
              R"(<RSLT Result="1" timestamp="1700000000"><Cafe CID="1001" A="1001" B="&lt;b&amp;c&gt;" C="" D="{{typo}}"/></RSLT>)");

    // A file is read at answer time, so a test can change it between requests.
    writeAnswer("cafe/get_cafe_info.xml", R"(<RSLT Result="-3" timestamp="{{timestamp}}"> </RSLT>)");
    m_server->setClock(kClock + 60);
    EXPECT_EQ(command("cafe/get_cafe_info", "1001").body, R"(<RSLT Result="-3" timestamp="1700000060"> </RSLT>)");
}

TEST_F(LocalServerTest, UnknownCommandGetsTheMinimalDocument)
{
    EXPECT_EQ(command("cafe/no_such_command", "1001").body, kMinimal);

    // On the real clock the timestamp is now.
    m_server->useRealClock();
    const auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // The two readings enclose the request, so the test holds even when the second changes while
    // it runs.
    const auto before = seconds();
    const auto body = command("cafe/no_such_command", "1001").body;
    const auto after = seconds();
    const auto start = body.find("timestamp=\"");
    ASSERT_NE(start, std::string::npos) << body;
    // The 11 skips the text timestamp=" itself, and stoll stops at the closing quote.
    const auto stamp = std::stoll(body.substr(start + 11));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(body, R"(<RSLT Result="1" timestamp=")" + std::to_string(stamp) + R"("> </RSLT>)");
}

TEST_F(LocalServerTest, PathsOutsideTheCommandShapeAre404AndReadNothing)
{
    // Files a careless join of path parts would reach.
    for (const char* rel : {"x.xml", "passwd.xml", "etc/passwd.xml", "answers.xml"})
        write(m_root / rel, "SECRET");
    // This one lies inside the answers folder, so "/a/b.c.php" has to be refused for the dot in
    // its name and not for want of a file.
    write(m_root / "answers" / "a" / "b.c.xml", "SECRET");
    writeAnswer("auth/login.xml", "SECRET-ANSWER");

    for (const std::string target : {"/../etc/passwd.php", "/a/..%2f..%2fx.php", "/a/..%2F..%2Fx.php", "/%2e%2e/x.php",
                                     "/auth/..%2f..%2fpasswd.php", "/a/b.c.php", "/auth//login.php", "/auth/login.php/",
                                     "/auth/login.xml", "/auth/log%20in.php", "/auth/login.php%00", "/auth/login",
                                     "/a/b/c.php", "/auth.php", "/%61uth/login.php%2f..%2f..%2fx"}) {
        SCOPED_TRACE(target);
        m_server->clearRequests();
        probe::Options asIs;
        // Without this, libcurl would resolve the "/../" parts itself and the server would not see
        // the path under test.
        asIs.pathAsIs = true;
        const auto reply = probe::post(url(target), probe::body("1001", "k"), asIs);
        ASSERT_EQ(reply.code, CURLE_OK);
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(reply.body.find("SECRET"), std::string::npos) << reply.body;
        const auto recorded = m_server->requests();
        ASSERT_EQ(recorded.size(), 1u);
        // A refused path is still recorded, with its target as sent but with an empty key, so it
        // cannot be mistaken for a command.
        EXPECT_EQ(recorded[0].key, "");
        EXPECT_EQ(recorded[0].target, target);
    }
    // Decoding that spells a valid name is fine: it is the same command.
    probe::Options asIs;
    asIs.pathAsIs = true;
    // The "%61" decodes to "a", so the path is matched after decoding and reaches the same answer
    // file as "/auth/login.php".
    EXPECT_EQ(probe::post(url("/%61uth/login.php"), "P=1", asIs).body, "SECRET-ANSWER");
}

TEST_F(LocalServerTest, EachFaultIsSeenByTheClientAsItShouldBe)
{
    const std::string answer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><User/></RSLT>)";
    const std::string filled = R"(<RSLT Result="1" timestamp="1700000000"><User/></RSLT>)";
    struct Case {
        const char* name;
        Fault fault;
        CURLcode code;
        long status;
        std::string body;
    };
    // Truncation and a close in mid-body deliver the same 12 bytes but look different to the
    // client. A truncated answer is complete as far as HTTP can tell and gives CURLE_OK, while a
    // closed one falls short of its announced length and gives CURLE_PARTIAL_FILE. A length past
    // the end of the answer changes nothing.
    const std::vector<Case> cases = {
        {"status 500", Fault::httpStatus(500), CURLE_OK, 500, "<html><body><h1>500</h1></body></html>"},
        {"status 503", Fault::httpStatus(503), CURLE_OK, 503, "<html><body><h1>503</h1></body></html>"},
        {"past the time-out", Fault::delayed(400ms), CURLE_OPERATION_TIMEDOUT, 0, ""},
        {"truncated", Fault::truncated(12), CURLE_OK, 200, filled.substr(0, 12)},
        {"truncated to nothing", Fault::truncated(0), CURLE_OK, 200, ""},
        {"truncated past the end", Fault::truncated(10000), CURLE_OK, 200, filled},
        {"closed mid-body", Fault::closedMidBody(12), CURLE_PARTIAL_FILE, 200, filled.substr(0, 12)},
        {"closed after the headers", Fault::closedMidBody(0), CURLE_PARTIAL_FILE, 200, ""},
        {"non-XML", Fault::nonXml("Warning: database connection failed"), CURLE_OK, 200, "Warning: database connection failed"},
        {"closed without answer", Fault::closedWithoutAnswer(), CURLE_GOT_NOTHING, 0, ""},
    };
    // Set once for the whole loop: a set answer is not used up, so every case can compare with the
    // same filled text.
    m_server->setAnswer("auth/login", answer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server->setFault("auth/login", c.fault);
        probe::Options options;
        // The 150 ms limit is well below the 400 ms delay, so that case must time out. The other
        // cases have no delay and get a generous limit.
        options.timeoutMs = c.fault.delay.count() > 0 ? 150 : 3000;
        const auto reply = command("auth/login", "1001", options);
        EXPECT_EQ(reply.code, c.code) << curl_easy_strerror(reply.code);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        // One-shot: the next request is answered normally (after the delay has passed).
        std::this_thread::sleep_for(c.fault.delay);
        const auto next = command("auth/login", "1001");
        EXPECT_EQ(next.code, CURLE_OK);
        EXPECT_EQ(next.body, filled);
    }
}

TEST_F(LocalServerTest, DelayHoldsTheAnswerBack)
{
    m_server->setFault("auth/login", Fault::delayed(250ms));
    const auto start = std::chrono::steady_clock::now();
    const auto reply = command("auth/login", "1001");
    // Only a lower bound is checked, since a busy machine may add to the delay. The steady clock
    // is not affected by changes to the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    EXPECT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.body, kMinimal);
    // A delay combines with another fault.
    m_server->setFault("auth/login", Fault::httpStatus(502).after(100ms));
    // The fault's own delay must be kept as well as its status: a 502 that came at once would fail
    // the second check.
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(command("auth/login", "1001").status, 502);
    EXPECT_GE(std::chrono::steady_clock::now() - again, 100ms);
}

TEST_F(LocalServerTest, OneShotAndStickyFaultsAndTheirScope)
{
    // One-shot for one command: only its next request, and only that command.
    m_server->setFault("auth/login", Fault::httpStatus(500));
    // This request comes between setting the fault and the login, so it shows that another command
    // does not use the fault up.
    EXPECT_EQ(command("cafe/other", "1").status, 200);
    EXPECT_EQ(command("auth/login", "1").status, 500);
    EXPECT_EQ(command("auth/login", "1").status, 200);

    // Sticky until cleared.
    m_server->setFault("auth/login", Fault::httpStatus(500).makeSticky());
    // A one-shot fault would be gone after the first round, so rounds two and three show that it
    // stays.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(command("auth/login", "1").status, 500);
    m_server->clearFaults();
    EXPECT_EQ(command("auth/login", "1").status, 200);

    // For all: every key, the config page too; a fault for one key wins over it.
    m_server->setConfigPage("<RSLT Result=\"1\"> </RSLT>");
    m_server->setFaultForAll(Fault::httpStatus(503).makeSticky());
    m_server->setFault("auth/login", Fault::nonXml("oops").makeSticky());
    EXPECT_EQ(command("cafe/other", "1").status, 503);
    EXPECT_EQ(probe::get(url("/conf/check_config.html")).status, 503);
    // Both sticky faults apply to this key. The body "oops" shows that the key's own fault was
    // chosen over the 503 meant for all.
    EXPECT_EQ(command("auth/login", "1").body, "oops");
    m_server->clearFaults();
    EXPECT_EQ(command("cafe/other", "1").status, 200);

    // A one-shot fault for all is used up by the first request, whichever it is.
    m_server->setFaultForAll(Fault::httpStatus(500));
    EXPECT_EQ(command("cafe/first", "1").status, 500);
    EXPECT_EQ(command("cafe/second", "1").status, 200);
}

TEST_F(LocalServerTest, QueuedAnswersComeInOrderBeforeTheSetOneAndTheFile)
{
    writeAnswer("pet/file_only_command.xml", "<file/>");
    EXPECT_EQ(command("pet/file_only_command", "1").body, "<file/>");
    // An answer comes from the queue first, then from the set answer, then from the file. The
    // checks below walk down that order as each source runs out or is cleared.
    m_server->setAnswer("pet/file_only_command", "<set P1=\"{{P1}}\"/>");
    m_server->queueAnswer("pet/file_only_command", "<first/>");
    m_server->queueAnswer("pet/file_only_command", "<second {{cafe_id}}/>");
    EXPECT_EQ(command("pet/file_only_command", "1001,9").body, "<first/>");
    EXPECT_EQ(command("pet/other", "1001,9").body, kMinimal); // queues are per command
    EXPECT_EQ(command("pet/file_only_command", "1001,9").body, "<second 1001/>");
    EXPECT_EQ(command("pet/file_only_command", "1001,9").body, "<set P1=\"9\"/>");
    // The set answer is filled anew for each request: P1 was 9 before and is 8 now.
    EXPECT_EQ(command("pet/file_only_command", "1001,8").body, "<set P1=\"8\"/>");

    // A fault that replaces the answer leaves the queued one for the retry; a truncation uses it.
    m_server->queueAnswer("pet/file_only_command", "<retry/>");
    m_server->queueAnswer("pet/file_only_command", "<after/>");
    m_server->setFault("pet/file_only_command", Fault::httpStatus(500));
    EXPECT_EQ(command("pet/file_only_command", "1").status, 500);
    // The 500 did not take "<retry/>" from the queue, so a client that tries again gets the answer
    // meant for it.
    EXPECT_EQ(command("pet/file_only_command", "1").body, "<retry/>");
    m_server->setFault("pet/file_only_command", Fault::truncated(3));
    // Truncation works on a real answer and therefore uses up "<after/>", whose first three bytes
    // are "<af".
    EXPECT_EQ(command("pet/file_only_command", "1").body, "<af");

    m_server->clearAnswers();
    // Clearing removes the set answer too, while the file on disk is untouched and is served
    // again.
    EXPECT_EQ(command("pet/file_only_command", "1").body, "<file/>");
}

TEST_F(LocalServerTest, ConfigPageFromFileOrScriptAnd404WhenMissing)
{
    EXPECT_EQ(probe::get(url("/conf/check_config.html")).status, 404);

    const std::string page = R"(<RSLT Result="1" iver="1.0.0" aver="1.0.{{timestamp}}"><CONFIG IR="0" AR="0" aurl="x"/><NOTICE TYPE="0"/></RSLT>)";
    writeAnswer("conf/check_config.html", page);
    auto reply = probe::get(url("/conf/check_config.html"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"(<RSLT Result="1" iver="1.0.0" aver="1.0.1700000000"><CONFIG IR="0" AR="0" aurl="x"/><NOTICE TYPE="0"/></RSLT>)");

    m_server->setConfigPage("<RSLT Result=\"0\"> </RSLT>");
    EXPECT_EQ(probe::get(url("/conf/check_config.html")).body, "<RSLT Result=\"0\"> </RSLT>");
    const auto recorded = m_server->requestsFor(testserver::kConfigPageKey);
    // Three fetches so far: the one that got 404, the one from the file and the one from the
    // script. A fetch without a page is recorded as well.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].method, "GET");

    // The page is fetched, commands are posted; the other way round is refused.
    EXPECT_EQ(probe::post(url("/conf/check_config.html"), "P=1").status, 405);
    EXPECT_EQ(probe::get(url("/auth/login.php")).status, 405);
    // The single record is the refused GET just above; a request with the wrong method is still
    // recorded under its command.
    EXPECT_EQ(m_server->requestsFor("auth/login").size(), 1u);
}

TEST_F(LocalServerTest, ScriptedFilesAreServedAsTheyAreAndNeverFromDisk)
{
    const std::string bytes("\x89PNG\r\n\x1a\n{{timestamp}}\0tail", 20);
    m_server->setFile("pic_1.png", bytes);
    // Written to the place where a lookup on disk would find it, so that the 404 below means the
    // folder is not consulted for files.
    writeAnswer("files/disk.png", "on disk");
    auto reply = probe::get(url("/files/pic_1.png?token=abc"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, bytes) << "placeholders are not filled, bytes stay whole";
    // The key is made from the file name without the query, which is recorded on its own.
    const auto recorded = m_server->requestsFor(std::string(testserver::kFileKeyPrefix) + "pic_1.png");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].query, "token=abc");

    EXPECT_EQ(probe::get(url("/files/disk.png")).status, 404) << "only scripted files are served";
    // A file name needs a non-empty stem, one dot and a plain extension. A further slash, encoded
    // or not, is refused too.
    for (const char* path : {"/files/..%2fanswers%2fx.png", "/files/a/b.png", "/files/.png", "/files/noext",
                             "/files/pic_1.png.png", "/files/pic_1.p_g", "/files/pic_1.", "/files/pic_1.png/"})
        EXPECT_EQ(probe::get(url(path)).status, 404) << path;

    // Faults for files use the same keys as the request records: the prefix and the file name.
    m_server->setFault("files/pic_1.png", testserver::Fault::truncated(4));
    EXPECT_EQ(probe::get(url("/files/pic_1.png")).body, bytes.substr(0, 4));
    m_server->setFault("files/pic_1.png", testserver::Fault::httpStatus(503));
    EXPECT_EQ(probe::get(url("/files/pic_1.png")).status, 503);

    // Clearing the answers drops the scripted files as well.
    m_server->clearAnswers();
    EXPECT_EQ(probe::get(url("/files/pic_1.png")).status, 404);
}

TEST_F(LocalServerTest, StarterAnswerFolderServesTheConfigPage)
{
    // Uses the answers folder named by the build and not the test's own, so editing that folder's
    // config page can fail this test.
    LocalGameServer starter(CAFE_SERVER_ANSWERS);
    ASSERT_TRUE(starter.start());
    const auto reply = probe::get(starter.baseUrl() + "conf/check_config.html");
    EXPECT_EQ(reply.status, 200);
    for (const char* part : {R"(<RSLT Result="1")", R"(aver="1.0.0")", R"(IR="0")", R"(AR="0")",
                             R"(aurl="https://example.invalid/store")", R"(<NOTICE TYPE="0")"})
        EXPECT_NE(reply.body.find(part), std::string::npos) << part;
    // The clock is fixed after the start, and the next answer must already show it.
    starter.setClock(kClock);
    const auto pre = probe::post(starter.baseUrl() + "auth/pre_login.php", probe::body("gid,devkey", ""));
    EXPECT_NE(pre.body.find(R"(timestamp="1700000000")"), std::string::npos) << pre.body;
}

TEST_F(LocalServerTest, LogUploadIsRecordedWithItsRawRecord)
{
    // The record is joined to the path with "&" and no "?", so an ordinary query parser would take
    // it for part of the path. The server has to cut there itself, and it keeps the record encoded
    // as sent.
    const std::string record = "1001&" + probe::encode(R"({"I_GameCode":"cafe","I_LogId":20})");
    auto reply = probe::get(url("/_village/logging/upload_log.php&" + record));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, kMinimal);
    // The posted form has no P field. The body is stored as it came, with "%7B" left undecoded.
    reply = probe::post(url("/_village/logging/upload_log.php"), "raw=record&x=%7B");
    EXPECT_EQ(reply.status, 200);

    const auto recorded = m_server->requestsFor(testserver::kLogUploadKey);
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].method, "GET");
    EXPECT_EQ(recorded[0].query, record);
    EXPECT_EQ(recorded[0].target, "/_village/logging/upload_log.php&" + record);
    EXPECT_EQ(recorded[1].method, "POST");
    EXPECT_EQ(recorded[1].body, "raw=record&x=%7B");

    // A look-alike path is not the upload.
    EXPECT_EQ(probe::get(url("/_village/logging/upload_log.phpx")).status, 404);
}

TEST_F(LocalServerTest, GzipFollowsTheSwitchTheClientsAcceptEncodingAndTheAnswersSize)
{
    // Repetitive, so compression shows in the size.
    std::string longAnswer = "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">";
    for (int i = 0; i < 200; ++i)
        longAnswer += "<Obj ID=\"" + std::to_string(i) + "\" X=\"10\" Y=\"20\"/>";
    longAnswer += "</RSLT>";
    // Short answers (most of a login's) stay plain: 1,023 bytes is under the 1 KB floor.
    std::string shortAnswer = "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Obj/></RSLT>";
    // The 13 is the length of the placeholder, which the ten digits of the clock replace. The
    // template has 56 bytes, so it fills to 53.
    const std::size_t shortFilled = shortAnswer.size() - 13 + std::to_string(kClock).size();
    // Adds 970 spaces in front of the closing tag, whose length is 7, to reach 1,023 bytes once
    // filled. The template itself is then 1,026 bytes long, so the floor has to be measured on the
    // filled answer.
    shortAnswer.insert(shortAnswer.size() - 7, 1023 - shortFilled, ' ');
    // One more space makes exactly 1,024 bytes, the smallest size that is compressed.
    std::string atFloor = shortAnswer;
    atFloor.insert(atFloor.size() - 7, 1, ' ');

    struct Case {
        const std::string* answer;
        bool gzip;
        const char* accept;
        bool compressed;
    };
    // Compression needs the switch on, a client that accepts gzip and enough bytes. The second,
    // third and fourth cases each take away one of these, and the last stands right on the floor.
    for (const Case& c : {Case{&longAnswer, true, "gzip,deflate", true}, Case{&longAnswer, false, "gzip,deflate", false},
                          Case{&longAnswer, true, "", false}, Case{&shortAnswer, true, "gzip,deflate", false},
                          Case{&atFloor, true, "gzip,deflate", true}}) {
        const std::string filled =
            std::string(*c.answer).replace(c.answer->find("{{timestamp}}"), 13, std::to_string(kClock));
        SCOPED_TRACE(std::to_string(filled.size()) + " bytes, " + (c.gzip ? "on" : "off") + " accept=" + c.accept);
        m_server->setAnswer("incafe_objs/get_objs", *c.answer);
        m_server->setGzip(c.gzip);
        probe::Options options;
        options.acceptEncoding = c.accept;
        const auto decoded = command("incafe_objs/get_objs", "1001", options);
        EXPECT_EQ(decoded.body, filled);
        EXPECT_EQ(decoded.contentEncoding, c.compressed ? "gzip" : "");

        // With decoding off the client hands over the bytes as they travelled, so the test can see
        // the compression itself and not just the header that announces it.
        options.decode = false;
        const auto raw = command("incafe_objs/get_objs", "1001", options);
        // A gzip stream begins with the bytes 1f 8b. The size check comes first, so a short body
        // is not read past its end.
        const bool gzipMagic = raw.body.size() > 2 && raw.body[0] == '\x1f' && raw.body[1] == '\x8b';
        EXPECT_EQ(gzipMagic, c.compressed);
        if (c.compressed)
            EXPECT_LT(raw.body.size(), filled.size() / 4);
        else
            EXPECT_EQ(raw.body, filled);
        EXPECT_EQ(m_server->requests().back().acceptEncoding, c.accept);
    }

    // A file's bytes go as they are, however long and however the client asks.
    const std::string file(4096, 'x');
    m_server->setFile("big_1.png", file);
    m_server->setGzip(true);
    probe::Options raw;
    raw.acceptEncoding = "gzip,deflate";
    raw.decode = false;
    const auto reply = probe::get(url("/files/big_1.png"), raw);
    EXPECT_EQ(reply.contentEncoding, "");
    EXPECT_EQ(reply.body, file);
}

TEST_F(LocalServerTest, ParallelClientsAreAllRecordedAndAnsweredWithTheirOwnFields)
{
    writeAnswer("order/complete_cafe_order.xml", R"(<RSLT Result="1" timestamp="{{timestamp}}"><Order CID="{{P0}}" N="{{P1}}"/></RSLT>)");
    constexpr int kClients = 12;
    // Each client's answer is held briefly so the requests overlap.
    m_server->setFault("order/complete_cafe_order", Fault::delayed(100ms).makeSticky());
    // Sized before the threads start, so each thread writes to its own element and the vector does
    // not move. That is why no lock is needed.
    std::vector<std::string> bodies(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([this, i, &bodies] {
            bodies[i] = command("order/complete_cafe_order", std::to_string(2000 + i) + "," + std::to_string(i)).body;
        });
    // The bodies may be read only after these joins.
    for (auto& t : clients)
        t.join();

    ASSERT_TRUE(m_server->waitForRequests("order/complete_cafe_order", kClients, 1s));
    std::set<std::string> seen;
    for (const auto& r : m_server->requestsFor("order/complete_cafe_order"))
        seen.insert(r.P);
    // Each client sends a different P, such as "2003,3", so twelve distinct texts mean that no
    // request was lost or mixed with another.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kClients));
    for (int i = 0; i < kClients; ++i) {
        EXPECT_EQ(seen.count(std::to_string(2000 + i) + "," + std::to_string(i)), 1u);
        // Client 3 must get CID 2003 and N 3; a context shared between requests would show up here
        // as another client's numbers.
        EXPECT_EQ(bodies[i], R"(<RSLT Result="1" timestamp="1700000000"><Order CID=")" + std::to_string(2000 + i) +
                                 R"(" N=")" + std::to_string(i) + R"("/></RSLT>)");
    }
}

TEST_F(LocalServerTest, WaitForRequestsSeesRequestsFromOtherThreads)
{
    // Nothing has been sent yet, so the wait has to run out and say so.
    EXPECT_FALSE(m_server->waitForRequests(1, 30ms));
    std::thread client([this] {
        // The pause lets the main thread begin waiting first, so that the wait is woken by
        // requests that arrive during it.
        std::this_thread::sleep_for(50ms);
        command("auth/login", "1");
        command("auth/login", "1");
    });
    EXPECT_TRUE(m_server->waitForRequests("auth/login", 2, 3s));
    // The wait ends once the second request is recorded, when the client may still be reading its
    // answer. The join lets it finish before the records are cleared.
    client.join();
    EXPECT_FALSE(m_server->waitForRequests("auth/login", 3, 30ms));
    m_server->clearRequests();
    EXPECT_TRUE(m_server->requests().empty());
}

TEST_F(LocalServerTest, StopCutsAWaitingAnswerShort)
{
    m_server->setFault("auth/login", Fault::delayed(10s));
    std::atomic<bool> done{false};
    std::thread client([this, &done] {
        probe::Options options;
        // Longer than the 10 s delay, so the client's own time-out cannot be what ends the
        // request.
        options.timeoutMs = 20000;
        command("auth/login", "1", options);
        done = true;
    });
    // The request is recorded before its delay is over, so this wait makes sure that the stop
    // falls while the answer is held back.
    ASSERT_TRUE(m_server->waitForRequests(1, 3s));
    const auto start = std::chrono::steady_clock::now();
    m_server->stop();
    // If the stop waited for the delay to pass, it would take about 10 s and miss this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    client.join();
    EXPECT_TRUE(done);
}

TEST_F(LocalServerTest, AccessLogNamesTheRouteButNeverTheBodyOrKey)
{
    // The log callback runs on the server's threads while the test reads the lines, so both sides
    // take this mutex.
    std::mutex mutex;
    std::vector<testserver::RequestLogLine> lines;
    m_server->setRequestLog([&](const testserver::RequestLogLine& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    probe::post(url("/auth/login.php"), probe::body("1001,secretparam", "SeCrEtKeY"));
    // One-shot, so it meets just the next login. That gives one login line with status 200 and one
    // with status 0.
    m_server->setFault("auth/login", Fault::closedWithoutAnswer());
    probe::post(url("/auth/login.php"), probe::body("1001", "SeCrEtKeY"));
    probe::get(url("/_village/logging/upload_log.php&1001&secretrecord"));
    probe::get(url("/bad%0Apath"));

    // The line of a request is written after its answer went out, so the client can be faster,
    // and the server's threads may write the lines of back-to-back requests in either order.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        // The lock is held for one check at a time, which leaves the server's threads free to add
        // lines between checks.
        std::lock_guard lock(mutex);
        return lines.size() >= 4;
    }));
    std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 4u);
    // Finds a line by path and status, not by position, since the order is not fixed. It points
    // into the vector, which the lock taken above keeps unchanged.
    const auto lineOf = [&](const std::string& path, int status) -> const testserver::RequestLogLine* {
        for (const auto& line : lines)
            if (line.path == path && line.status == status)
                return &line;
        return nullptr;
    };
    const testserver::RequestLogLine* answered = lineOf("/auth/login.php", 200);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->method, "POST");
    EXPECT_EQ(answered->fault, "");
    EXPECT_EQ(answered->result, "1");
    const testserver::RequestLogLine* closed = lineOf("/auth/login.php", 0);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->result, "") << "nothing was sent";
    EXPECT_EQ(closed->fault, "closed without answer");
    EXPECT_NE(lineOf("/_village/logging/upload_log.php", 200), nullptr);
    // The decoded line break is written as the text \x0A, so a request path cannot split a log
    // line in two.
    EXPECT_NE(lineOf("/bad\\x0Apath", 404), nullptr);
    // The capitalised text is from the login key; the other stands in both a P field and the
    // upload record. The record follows the path in the URL, so the logged path has to end before
    // it.
    for (const auto& line : lines)
        for (const char* secret : {"SeCrEt", "secret"})
            EXPECT_EQ((line.method + line.path + line.fault).find(secret), std::string::npos);
}

} // namespace
