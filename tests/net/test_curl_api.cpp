#include <gtest/gtest.h>

#include "net/CZQConfig.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "net/CurlApi.h"
#include "app/AppApi.h"
#include "events/EventsApi.h"
#include "pets/PetsApi.h"
#include "player/PlayerApi.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/platform/XmlDepth.h"
#include "net/NetFixture.h"
#include "support/DeepXml.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kKey = "cafe/check";

struct AnswerCase {
    const char* name;
    const char* answer;
    bool accepted;
    double result;     // kept result (0: the previous value)
    const char* kept;  // kept reply text
};

const AnswerCase kAnswers[] = {
    {"plain", R"(<RSLT Result="1" timestamp="100"> </RSLT>)", true, 1, R"(<RSLT Result="1" timestamp="100"> </RSLT>)"},
    {"stray prefix", "\xEF\xBB\xBFok\n<RSLT Result=\"1\"><A/></RSLT>", true, 1, "<RSLT Result=\"1\"><A/></RSLT>"},
    {"negative result", R"(<RSLT Result="-5"><X/></RSLT>)", true, -5, R"(<RSLT Result="-5"><X/></RSLT>)"},
    {"no markup", "Fatal error: database gone", false, 0, ""},
    {"childless root", R"(<RSLT Result="1"/>)", false, 0, R"(<RSLT Result="1"/>)"},
    {"root without attributes", "<RSLT><A/></RSLT>", false, 0, "<RSLT><A/></RSLT>"},
    {"root is not RSLT", R"(<ERR Result="1"> </ERR>)", false, 0, R"(<ERR Result="1"> </ERR>)"},
    {"not well formed", R"(<RSLT Result="1"><A></RSLT>)", false, 0, R"(<RSLT Result="1"><A></RSLT>)"},
    {"missing Result reads 0", R"(<RSLT timestamp="5"> </RSLT>)", true, 0, R"(<RSLT timestamp="5"> </RSLT>)"},
    {"a comment is a child", R"(<RSLT Result="1"><!-- x --></RSLT>)", true, 1, R"(<RSLT Result="1"><!-- x --></RSLT>)"},
    {"a namespace is no attribute", R"(<RSLT xmlns="urn:x"> </RSLT>)", false, 0, R"(<RSLT xmlns="urn:x"> </RSLT>)"},
    {"markup after the root", R"(<RSLT Result="1"> </RSLT><X/>)", false, 0, R"(<RSLT Result="1"> </RSLT><X/>)"},
    // Past the int range the Result saturates: never the 1 its low bits would make.
    {"result past the int range", R"(<RSLT Result="4294967297"> </RSLT>)", true, 2147483647,
     R"(<RSLT Result="4294967297"> </RSLT>)"},
    {"result far below the int range", R"(<RSLT Result="-99999999999"> </RSLT>)", true, -2147483648.0,
     R"(<RSLT Result="-99999999999"> </RSLT>)"},
};

} // namespace

class CentralCheck : public NetTest {};

TEST_F(CentralCheck, AnswersOnTheBlockingRoad)
{
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.name);
        server.setAnswer(kKey, c.answer);
        CurlApi api("cafe", "check", "1");
        api.setResult(0);
        EXPECT_EQ(api.easyCmdCurlByPost(), c.accepted);
        EXPECT_EQ(api.getResult(), c.result);
        EXPECT_EQ(api.getResponseXml(), c.kept);
        EXPECT_EQ(api.getResponseXmlSize(), std::string(c.kept).size());
    }
}

TEST_F(CentralCheck, RefusedAnswerKeepsThePreviousResult)
{
    server.setAnswer(kKey, R"(<NOPE a="1"> </NOPE>)");
    CurlApi api("cafe", "check", "1");
    api.setResult(-7);
    EXPECT_FALSE(api.easyCmdCurlByPost());
    EXPECT_EQ(api.getResult(), -7);
}

TEST_F(CentralCheck, ADeeplyNestedAnswerIsRefusedLikeOneThatDoesNotParse)
{
    const std::string deep = "<RSLT Result=\"1\">" + testsupport::nestedXml(testsupport::kHostileDepth) + "</RSLT>";
    server.setAnswer(kKey, deep);
    CurlApi api("cafe", "check", "1");
    api.setResult(-7);
    EXPECT_FALSE(api.easyCmdCurlByPost());
    EXPECT_EQ(api.getResult(), -7);
    EXPECT_EQ(api.getResponseXml(), deep);

    // As deep as allowed, the root counted, the answer passes.
    server.setAnswer(kKey, "<RSLT Result=\"2\">" + testsupport::nestedXml(engine::kMaxXmlDepth - 1) + "</RSLT>");
    CurlApi atLimit("cafe", "check", "1");
    EXPECT_TRUE(atLimit.easyCmdCurlByPost());
    EXPECT_EQ(atLimit.getResult(), 2);
}

TEST_F(CentralCheck, SessionEndAndFatalCodesOpenTheRestartBoxYetAccept)
{
    struct Case {
        const char* answer;
        std::vector<std::pair<int, int>> boxes;
        double result;
        bool backdrop;  // the dim backdrop goes up ahead of the box
    };
    const Case cases[] = {
        {R"(<RSLT Result="1" timestamp="100" estamp="101"> </RSLT>)", {{223, 18}}, 1, true},
        {R"(<RSLT Result="1" timestamp="100" estamp="100"> </RSLT>)", {}, 1, false},
        {R"(<RSLT Result="-20031" timestamp="100"> </RSLT>)", {{12060, 12061}}, -20031, false},
        {R"(<RSLT Result="-20032" timestamp="100"> </RSLT>)", {{12062, 12063}}, -20032, false},
        {R"(<RSLT Result="-20033" timestamp="100"> </RSLT>)", {{12062, 12063}}, -20033, false},
        {R"(<RSLT Result="-20034" timestamp="100"> </RSLT>)", {{12062, 12063}}, -20034, false},
        {R"(<RSLT Result="-20035" timestamp="100"> </RSLT>)", {}, -20035, false},
    };
    engine::RefPtr<engine::Node> backdrop(engine::Node::create());
    uiApi().CZQWndControler.getMessageBG.link([&backdrop] { return backdrop.get(); });
    gameLayer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        messageBoxes.clear();
        backdrop->setVisible(false);
        server.setAnswer(kKey, c.answer);
        CurlApi api("cafe", "check", "1");
        EXPECT_TRUE(api.easyCmdCurlByPost());
        EXPECT_EQ(api.getResult(), c.result);
        EXPECT_EQ(messageBoxes, c.boxes);
        EXPECT_EQ(backdrop->isVisible(), c.backdrop);
        EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, 100u);
    }
    uiApi().CZQWndControler.getMessageBG.unlink();
    CZQTimer::DeleteShareLocalizaion();
}

TEST_F(CentralCheck, ClockIsSetOnlyOnceTheGameLayerExists)
{
    CZQTimer::getShareLocalizaion()->ServerTime = 5;
    server.setAnswer(kKey, R"(<RSLT Result="1" timestamp="1234.9" estamp="99999"> </RSLT>)");
    CurlApi api("cafe", "check", "1");
    EXPECT_TRUE(api.easyCmdCurlByPost());
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, 5u);
    EXPECT_TRUE(messageBoxes.empty());

    gameLayer = true;
    EXPECT_TRUE(api.easyCmdCurlByPost());
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, 1234u);
    CZQTimer::DeleteShareLocalizaion();
}

TEST_F(CentralCheck, CommonNodesReachTheirOwnersFirstNodeOnly)
{
    std::vector<std::string> seen;
    using XmlNode = CurlApi::XmlNode;
    worldApi().VAZPanZoomLayer.SetMapResize.link(
        [&](int w, int h) { seen.push_back("map " + std::to_string(w) + "x" + std::to_string(h)); });
    playerApi().CSNGRareItemDrop.setRareItems.link([&](int t, int st, int f) {
        seen.push_back("rare " + std::to_string(t) + "," + std::to_string(st) + "," + std::to_string(f));
    });
    eventsApi().CZQMonthEventAdmin.fnMonthlyRankRewardShow.link(
        [&](XmlNode* n) { seen.push_back(std::string("RR ") + n->first_attribute("R")->value()); });
    petsApi().CSNGPetCollectionMgr.fnPetColsAdd.link(
        [&](XmlNode* n) { seen.push_back(std::string("PETCOL ") + n->first_attribute("N")->value()); });
    appApi().CZQGameLayer.setShowDaily.link([&](bool show) { seen.push_back(show ? "daily on" : "daily off"); });

    server.setAnswer(kKey, R"(<RSLT Result="1" timestamp="9">)"
                           R"(<PETCOL N="p"/><RR R="r1"/><RR R="r2"/>)"
                           R"(<RareItem T="3" ST="4" F="5"/><RareItem T="9" ST="9" F="9"/>)"
                           R"(<CafeMapInfo BeforeMapWidth="1" BeforeMapHeight="1" CurrentMapWidth="30.7" CurrentMapHeight="28"/>)"
                           R"(<DailyAttention CafeId="1" CheckCount="3" CheckStatus="1"/></RSLT>)");
    CurlApi api("cafe", "check", "1");
    ASSERT_TRUE(api.easyCmdCurlByPost());
    const std::vector<std::string> expected = {"daily off", "map 30x28", "rare 3,4,5", "RR r1", "PETCOL p"};
    EXPECT_EQ(seen, expected);

    seen.clear();
    server.setAnswer(kKey, R"(<RSLT Result="1"><DailyAttention CheckStatus="0"/></RSLT>)");
    ASSERT_TRUE(api.easyCmdCurlByPost());
    EXPECT_EQ(seen, std::vector<std::string>{"daily on"});
}

TEST_F(CentralCheck, CommonNodeNumbersPastTheirRangeSaturate)
{
    std::vector<std::string> seen;
    worldApi().VAZPanZoomLayer.SetMapResize.link(
        [&](int w, int h) { seen.push_back("map " + std::to_string(w) + "x" + std::to_string(h)); });
    playerApi().CSNGRareItemDrop.setRareItems.link([&](int t, int st, int f) {
        seen.push_back("rare " + std::to_string(t) + "," + std::to_string(st) + "," + std::to_string(f));
    });
    server.setAnswer(kKey, R"(<RSLT Result="1" timestamp="9">)"
                           R"(<RareItem T="1e30" ST="-inf" F="nan"/>)"
                           R"(<CafeMapInfo CurrentMapWidth="inf" CurrentMapHeight="-5e300"/></RSLT>)");
    CurlApi api("cafe", "check", "1");
    ASSERT_TRUE(api.easyCmdCurlByPost());
    const std::vector<std::string> expected = {"map 2147483647x-2147483648", "rare 2147483647,-2147483648,0"};
    EXPECT_EQ(seen, expected);
}

TEST_F(CentralCheck, ClockTimesPastTheirRangeSaturate)
{
    gameLayer = true;
    struct Case {
        const char* stamps;
        unsigned serverTime;
        bool sessionEnd;
    };
    const Case cases[] = {
        {R"(timestamp="-5e300")", 0u, false},
        {R"(timestamp="inf" estamp="1e400")", 4294967295u, false},
        {R"(timestamp="nan" estamp="1e30")", 0u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamps);
        CZQTimer::getShareLocalizaion()->ServerTime = 5;
        messageBoxes.clear();
        server.setAnswer(kKey, std::string("<RSLT Result=\"1\" ") + c.stamps + "> </RSLT>");
        CurlApi api("cafe", "check", "1");
        EXPECT_TRUE(api.easyCmdCurlByPost());
        EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, c.serverTime);
        EXPECT_EQ(!messageBoxes.empty(), c.sessionEnd);
    }
    CZQTimer::DeleteShareLocalizaion();
}

TEST_F(CentralCheck, BlockingBodyPutsTheKeyFirstAndEncodesEveryField)
{
    CurlApi::setLoginKey("key+/=&1");
    const std::string params = "12,Caf\xC3\xA9 & Co=1,50%,a+b";
    CurlApi api;
    EXPECT_TRUE(api.easyCmdCurlByPost("cafe", "check", params, true));
    const auto recorded = server.requestsFor(kKey);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].body, "L=key%2B%2F%3D%261&P=12%2CCaf%C3%A9+%26+Co%3D1%2C50%25%2Ca%2Bb&S=A");
    EXPECT_EQ((std::vector<std::string>{"L", "P", "S"}), recorded[0].fieldOrder);
    EXPECT_EQ(recorded[0].P, params);
    EXPECT_EQ(recorded[0].L, "key+/=&1");
    EXPECT_EQ(recorded[0].S, "A");
    EXPECT_EQ(recorded[0].pFields.size(), 4u);
    EXPECT_EQ(recorded[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_NE(recorded[0].acceptEncoding.find("gzip"), std::string::npos);
}

TEST_F(CentralCheck, TransportFailuresAreRefusedWithTheErrorLog)
{
    struct Case {
        testserver::Fault fault;
        const char* logStart;  // null: the transport passed and the check refused the text
    };
    const Case cases[] = {
        {testserver::Fault::httpStatus(400), "CCurlApi::Error::CURL-CODE=0::HTTP-CODE=400::outputBuffer="},
        {testserver::Fault::httpStatus(500), "CCurlApi::Error::CURL-CODE=0::HTTP-CODE=500::outputBuffer="},
        {testserver::Fault::nonXml(""), "CCurlApi::Error::CURL-CODE=0::HTTP-CODE=200::outputBuffer="},
        {testserver::Fault::closedWithoutAnswer(), "CCurlApi::Error::CURL-CODE=52::HTTP-CODE=-1::"},
        {testserver::Fault::httpStatus(399), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logStart ? c.logStart : "399");
        server.setFault(kKey, c.fault);
        CurlApi api("cafe", "check", "1");
        EXPECT_FALSE(api.easyCmdCurlByPost());
        if (c.logStart)
            EXPECT_EQ(api.fnGetErrorLog().rfind(c.logStart, 0), 0u) << api.fnGetErrorLog();
        else
            EXPECT_EQ(api.fnGetErrorLog(), "");
    }
}

// The login's run of blocking requests goes over one kept connection. One the server drops before
// answering is not used again, and the request on it is not sent a second time behind the
// caller's back: it fails as on a connection of its own, and the next request opens a new one.
TEST_F(CentralCheck, BlockingRequestsShareOneConnection)
{
    testserver::LocalGameServer own;
    ASSERT_TRUE(own.start());
    own.setAnswer(kKey, R"(<RSLT Result="1" timestamp="100"> </RSLT>)");
    CZQConfig::instance().setUseServerUrl(own.baseUrl());
    for (int i = 0; i < 8; ++i) {
        CurlApi api("cafe", "check", std::to_string(i));
        EXPECT_TRUE(api.easyCmdCurlByPost()) << i;
    }
    EXPECT_EQ(own.connectionsAccepted(), 1u);
    ASSERT_EQ(own.requestsFor(kKey).size(), 8u);
    EXPECT_EQ(own.requestsFor(kKey)[7].pFields, std::vector<std::string>{"7"});

    own.setFault(kKey, testserver::Fault::closedWithoutAnswer());
    CurlApi dropped("cafe", "check", "8");
    EXPECT_FALSE(dropped.easyCmdCurlByPost());
    EXPECT_EQ(dropped.fnGetErrorLog().rfind("CCurlApi::Error::CURL-CODE=52::HTTP-CODE=-1::", 0), 0u)
        << dropped.fnGetErrorLog();
    EXPECT_EQ(own.requestsFor(kKey).size(), 9u);
    EXPECT_EQ(own.connectionsAccepted(), 1u);

    // The failure moved the client to its default base; back to this server.
    CZQConfig::instance().setUseServerUrl(own.baseUrl());
    CurlApi next("cafe", "check", "9");
    EXPECT_TRUE(next.easyCmdCurlByPost()) << next.fnGetErrorLog();
    EXPECT_EQ(own.requestsFor(kKey).size(), 10u);
    EXPECT_EQ(own.connectionsAccepted(), 2u);
}

TEST_F(CentralCheck, FailedBlockingRequestFallsBackToTheDefaultBase)
{
    CZQConfig& config = CZQConfig::instance();
    config.setUseServerUrl(server.baseUrl() + "elsewhere/");
    CurlApi api("cafe", "check", "1");
    EXPECT_FALSE(api.easyCmdCurlByPost());
    EXPECT_EQ(config.getUseServerUrl(), server.baseUrl());
    EXPECT_TRUE(config.getIPMode());
    EXPECT_TRUE(api.easyCmdCurlByPost());
}

TEST_F(CentralCheck, NoNetworkOpensTheRestartBoxAndSendsNothing)
{
    java->setResult(kEngineHelperClass, "getConnectivityStatus", 0);
    CurlApi api("cafe", "check", "1");
    EXPECT_FALSE(api.easyCmdCurlByPost());
    EXPECT_EQ(CurlApi::getUrl("a", "b"), server.baseUrl() + "a/b.php");
    EXPECT_EQ(messageBoxes, (std::vector<std::pair<int, int>>{{584, 585}, {584, 585}}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CentralCheck, LogsNeverCarryTheBodyOrTheKey)
{
    testsupport::LogCapture log;
    CurlApi::setLoginKey("SECRETKEY42");
    server.setAnswer(kKey, R"(<RSLT Result="1"> </RSLT>)");
    CurlApi api("cafe", "check", "1,PRIVATEPARAM");
    EXPECT_TRUE(api.easyCmdCurlByPost());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_FALSE(log.contains("SECRETKEY42"));
    EXPECT_FALSE(log.contains("PRIVATEPARAM"));
}

TEST(LoginKey, IsStoredOnceUntilCleared)
{
    CurlApi::LoginKeyInit();
    CurlApi::setLoginKey("first");
    CurlApi::setLoginKey("second");
    EXPECT_EQ(CurlApi::getLoginKey(), "first");
    CurlApi::LoginKeyInit();
    EXPECT_EQ(CurlApi::getLoginKey(), "");
    CurlApi::setLoginKey("second");
    EXPECT_EQ(CurlApi::getLoginKey(), "second");
    CurlApi::LoginKeyInit();
}

TEST(ServerBase, HttpsBaseBuildsHttpsUrls)
{
    CZQConfig::instance().setUseServerUrl("https://game.example.org/api/");
    EXPECT_EQ(CurlApi::buildUrl("cafe", "set_coupon_gift"), "https://game.example.org/api/cafe/set_coupon_gift.php");
    CZQConfig::instance().resetToInitial();
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet)
{
    struct Case {
        std::string plain;
        const char* encoded;
    };
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                          {"\xFB\xFF", "+/8="}, {"Mint Caf\xC3\xA9", "TWludCBDYWbDqQ=="}};
    for (const Case& c : cases) {
        char* out = nullptr;
        const int size = CurlApi::base64_encode(reinterpret_cast<const unsigned char*>(c.plain.data()),
                                                static_cast<unsigned>(c.plain.size()), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_STREQ(out, c.encoded);
        EXPECT_EQ(size, static_cast<int>(std::string(c.encoded).size() + 1));
        std::free(out);
        EXPECT_EQ(CurlApi::base64_decode(c.encoded), c.plain);
    }
    EXPECT_EQ(CurlApi::base64_decode("Zm9v!Zm9v"), "foo");
    EXPECT_EQ(CurlApi::base64_decode("Zg==Zm9v"), "f");
}

TEST(Base64, PadsTheLastGroupAndDecodesItWithOrWithoutPadding)
{
    // After whole groups: 0, 2 and 1 "=" for 0, 1 and 2 bytes left over.
    struct Case {
        std::string plain;
        std::string encoded;
        std::string unpadded;
    };
    const Case cases[] = {
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {"foob", "Zm9vYg==", "Zm9vYg"},
        {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {std::string("\0\0\0", 3), "AAAA", "AAAA"},
        {std::string("\0", 1), "AA==", "AA"},
        {"\xFF\xFF\xFF\xFF\xFF", "//////8=", "//////8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(CurlApi::base64_encode(c.plain), c.encoded);
        EXPECT_EQ(CurlApi::base64_decode(c.encoded), c.plain);
        EXPECT_EQ(CurlApi::base64_decode(c.unpadded), c.plain);
    }
}

TEST(Base64, DecodingKeepsWhatCameBeforeTheFirstForeignCharacter)
{
    struct Case {
        std::string encoded;
        std::string plain;
    };
    const Case cases[] = {
        {"Zm9vY", "foo"},          // a lone last character carries no whole byte
        {"Zh==", "f"},             // bits below the last whole byte are dropped
        {"Zm9v Zm9v", "foo"},      // no whitespace skipping
        {"Zm9v\r\n", "foo"},
        {"\nZm9v", ""},
        {" Zm9v", ""},
        {"Zm=9v", "f"},
        {"-_8", ""},               // the URL-safe alphabet is foreign
        {std::string("Zm\0v", 4), "f"},
        {"=", ""},
        {"\xC3\xA9Zm9v", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurlApi::base64_decode(c.encoded), c.plain) << c.encoded;
}

TEST(Base64, LongTextsRoundTrip)
{
    // Several megabytes, so that the text goes through the library in more than one piece.
    std::string plain(3u * 1024 * 1024 + 4, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    const std::string encoded = CurlApi::base64_encode(plain);
    ASSERT_EQ(encoded.size(), (plain.size() + 2) / 3 * 4);
    EXPECT_EQ(encoded.find('='), encoded.size() - 2);
    EXPECT_EQ(encoded.substr(0, 8), CurlApi::base64_encode(plain.substr(0, 6)));
    EXPECT_EQ(CurlApi::base64_decode(encoded), plain);
    EXPECT_EQ(CurlApi::base64_decode(encoded.substr(0, encoded.size() - 2)), plain);
}

TEST_F(CentralCheck, PageGetReturnsTheBodyOrNothing)
{
    server.setConfigPage("<RSLT Result=\"1\" aver=\"1.0\"/>");
    CurlApi api;
    const std::string page = server.baseUrl() + "conf/check_config.html";
    EXPECT_EQ(api.easyCmdCurl(page, 1), "<RSLT Result=\"1\" aver=\"1.0\"/>");
    server.setFault(testserver::kConfigPageKey, testserver::Fault::httpStatus(404));
    EXPECT_EQ(api.easyCmdCurl(page, 3), "");
}
