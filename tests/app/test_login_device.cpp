// A whole login against the local server's sample answers: the command order, what the login
// answer leaves behind (key, secret, device key, ids, clock), the kept answer texts and the
// flags of the small readers; then the rules that choose the login id and the sign-in kind.
#include <fstream>
#include <sstream>

#include "LoginFixture.h"
#include "server/AnswerTemplate.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "support/EngineFixture.h"

namespace logintest {
namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// An answer file of the sample folder as the server fills it for a fixed clock.
std::string sampleAnswer(const std::string& rel)
{
    return testserver::fillPlaceholders(readFile(testserver::LocalGameServer::defaultAnswerFolder() / rel),
                                        testserver::AnswerContext{kNow, {}});
}

TEST_F(LoginTest, StartButtonConfirmedAsGuestRunsEveryCommandInOrderAndHandsOverNextFrame)
{
    testsupport::LogCapture log;
    pressStart();
    EXPECT_FALSE(start()->isVisible());
    ASSERT_TRUE(boxShows(text(CZQHudLoginBtnWnd::kTextGuestTitle)));
    EXPECT_TRUE(keys().empty()) << "nothing is sent before the player confirms";
    answerBox(true);

    // The hand-over step runs on the next frame: the attendance requests, then the game layer's
    // login reads that start its loading chain, and the loading tip.
    EXPECT_EQ(keys(), deviceLoginAndHandOverKeys());
    EXPECT_EQ(handOvers(), 1);
    EXPECT_TRUE(loadingTipShown());
    EXPECT_EQ(fields("cafe/get_cafe_login_info"), std::vector<std::string>{"1001"});
    EXPECT_FALSE(layer->getget_cafe_login_info().empty()) << "the game layer kept its first read";
    EXPECT_FALSE(layer->getIsLoging());
    EXPECT_TRUE(spinnerOn()) << "the loading chain hides the spinner, not the login";

    // First start: nothing remembered, so an empty id with the device kind and the push id.
    const std::vector<std::string> login = fields("auth/login");
    ASSERT_EQ(login.size(), 7u);
    EXPECT_EQ(login[0], "");
    EXPECT_EQ(login[1], "Language_en");
    EXPECT_EQ(login[2], "KR^" + std::to_string(layer->getMemorySize()) + "^" + layer->getstrPhoneName());
    EXPECT_EQ(login[3], "111");
    EXPECT_EQ(login[4], "1");
    EXPECT_EQ(login[5], "1");

    // What the login answer left behind.
    EXPECT_EQ(CurlApi::getLoginKey(), "tok-1001-a61c3e");
    EXPECT_EQ(layer->getCafeId(), 1001);
    EXPECT_EQ(layer->getUKey(), "dev-0f3a9c5e21");
    EXPECT_EQ(readSetting(settings_keys::kLoginAccoutId), 5001);
    EXPECT_EQ(readSetting(settings_keys::kSaveUKey), "dev-0f3a9c5e21");
    EXPECT_EQ(readSetting(settings_keys::kseckey), "sec-1001-94d2b7");
    EXPECT_TRUE(readSetting(settings_keys::kIsLogin));
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->getMidNightTime(), 43200) << "seconds left until the server's midnight";
    EXPECT_TRUE(layer->getRewardCheck());
    EXPECT_FALSE(layer->getTwoWeeksLogin());

    // Every later request carries the new key; the cafe commands the player's cafe id.
    EXPECT_EQ(server.requestsFor("cafe/get_cafe_map").at(0).L, "tok-1001-a61c3e");
    EXPECT_EQ(fields("cafe/get_cafe"), std::vector<std::string>{"1001"});
    EXPECT_EQ(fields("bill/set_push_event_gift"), (std::vector<std::string>{"1001", "1"}));
    EXPECT_EQ(fields("friend/get_followers", 0), (std::vector<std::string>{"1001", "0"}));
    EXPECT_EQ(fields("friend/get_followers", 1), (std::vector<std::string>{"1001", "1"}));
    EXPECT_EQ(fields("board/get_notice_list"), std::vector<std::string>{"1"});

    // The player object of cafe 1001.
    ASSERT_NE(layer->getUser(), nullptr);
    ASSERT_NE(layer->getUser()->getUserData(), nullptr);
    EXPECT_EQ(layer->getUser()->getUserData()->getCafeId(), 1001);
    EXPECT_EQ(layer->getUser()->getUserData()->getName(), "Mina");

    // The map texts are kept exactly as the server sent them; the product text twice.
    KeptLoginAnswers& kept = keptLoginAnswers();
    ASSERT_NE(kept.getServerMap(), nullptr);
    EXPECT_EQ(kept.getServerMap(), sampleAnswer("cafe/get_cafe_map.xml"));
    EXPECT_EQ(kept.getServerPet(), sampleAnswer("pet/get_pets.xml"));
    EXPECT_EQ(kept.getServerObject(), sampleAnswer("incafe_objs/get_incafe_objs_with_compress.xml"));
    EXPECT_EQ(kept.getServerLandmarkInfo(), sampleAnswer("incafe_objs/get_landmark_objs.xml"));
    EXPECT_EQ(kept.getServerOutObject(), sampleAnswer("outcafe_objs/get_outcafe_objs.xml"));
    EXPECT_EQ(kept.getServerLightObject(), sampleAnswer("cafe/get_tile_wall.xml"));
    EXPECT_EQ(kept.getServerObject_Products(), sampleAnswer("system_objs/get_sys_objs_order_for_login.xml"));
    EXPECT_EQ(kept.getOutObjProducts(), sampleAnswer("system_objs/get_sys_objs_order_for_login.xml"));

    // The small readers: two posts, a gift, a notice from yesterday.
    EXPECT_TRUE(layer->getisMail());
    EXPECT_TRUE(layer->getisPresent());
    EXPECT_TRUE(layer->getNoty());

    // The analytics records of the login and of its end, for cafe 1001.
    const auto records = logRecords();
    auto has = [&](const std::string& fragment) {
        for (const auto& r : records)
            if (r.find(fragment) != std::string::npos)
                return true;
        return false;
    };
    // auth / login_ is record 1.1, start_login / Login_End record 20.2 (ids as the log encodes them).
    EXPECT_TRUE(has("%22I_LogId%22%3A1%2C%22I_LogDetailId%22%3A1%2C"));
    EXPECT_TRUE(has("%22I_LogId%22%3A20%2C%22I_LogDetailId%22%3A2%2C"));

    // Secrets never reach a log line or the plain settings file.
    for (const std::string secret : {"tok-1001-a61c3e", "sec-1001-94d2b7", "dev-0f3a9c5e21"}) {
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const auto& record : records)
            EXPECT_EQ(record.find(secret), std::string::npos) << record;
    }
    engine::SettingsStore::instance().flush();
    const std::string plain = readFile(engine::SettingsStore::instance().filePath());
    EXPECT_EQ(plain.find("sec-1001-94d2b7"), std::string::npos);
    EXPECT_EQ(plain.find("dev-0f3a9c5e21"), std::string::npos);
    EXPECT_EQ(plain.find("seckey"), std::string::npos);
}

// The login id and the kind the login request carries, from what is stored and the kind asked for.
struct IdCase {
    const char* name;
    const char* kind;        // passed to Login
    const char* remembered;  // "TestLoginID"
    const char* deviceKey;   // "SaveUKey"
    const char* googleId;
    const char* sentId;
    const char* sentKind;
};

class LoginIdRules : public LoginTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(LoginIdRules, LoginCarriesTheChosenIdAndKind)
{
    const IdCase c = GetParam();
    writeSetting(settings_keys::kTestLoginID, std::string(c.remembered));
    writeSetting(settings_keys::kSaveUKey, std::string(c.deviceKey));
    layer->setGoogleId(c.googleId);
    EXPECT_TRUE(start()->Login(c.kind));
    EXPECT_TRUE(server.requestsFor("auth/pre_login").empty());
    const auto login = fields("auth/login");
    ASSERT_EQ(login.size(), 7u);
    EXPECT_EQ(login[0], c.sentId);
    EXPECT_EQ(login[3], c.sentKind);
    EXPECT_EQ(start()->getLoginId(), c.sentId);
    if (std::string(c.kind) == "101") {
        EXPECT_EQ(readSetting(settings_keys::kTestLoginID), c.sentId) << "a Google login remembers its id";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LoginIdRules,
    ::testing::Values(IdCase{"first start", "111", "", "", "", "", "111"},
                      IdCase{"device key stored", "111", "", "dev-0f3a9c5e21", "", "dev-0f3a9c5e21", "111"},
                      IdCase{"remembered id wins", "111", "g-77 ", "dev-0f3a9c5e21", "", "g-77 ", ""},
                      IdCase{"google without ids", "101", "", "", "", "", "101"},
                      IdCase{"google id equals device key", "101", "", "g-4242", "g-4242", "g-4242", "101"},
                      IdCase{"other kind", "999", "x", "y", "", "", "999"}));

TEST_F(LoginTest, DeviceKeyIsKeptOnlyForLoginIdsOutsideFifteenToThirtyCharacters)
{
    struct Case {
        std::string id;
        bool kept;
    };
    const Case cases[] = {
        {std::string(14, 'a'), true},
        {std::string(15, 'a'), false},
        {std::string(30, 'a'), false},
        {std::string(31, 'a'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.size());
        writeSetting(settings_keys::kSaveUKey, std::string("before"));
        writeSetting(settings_keys::kTestLoginID, c.id);
        start()->Login("111");
        EXPECT_EQ(readSetting(settings_keys::kSaveUKey), c.kept ? "dev-0f3a9c5e21" : "before");
    }
}

TEST_F(LoginTest, PushIdIsSentOnAFirstLoginAndLaterOnlyWithTheSocialSwitch)
{
    layer->setRID("rid-abc");
    struct Case {
        bool loggedIn;
        bool social;
        const char* sent;
    };
    for (const Case c : {Case{false, false, "rid-abc"}, Case{true, false, ""}, Case{true, true, "rid-abc"}}) {
        SCOPED_TRACE(std::to_string(c.loggedIn) + std::to_string(c.social));
        writeSetting(settings_keys::kIsLogin, c.loggedIn);
        writeSetting(settings_keys::kpushSocial, c.social);
        server.clearRequests();
        start()->Login("111");
        ASSERT_EQ(fields("auth/login").size(), 7u);
        EXPECT_EQ(fields("auth/login")[6], c.sent);
    }
}

TEST_F(LoginTest, StoredCountryAndLanguageNameTheDeviceTextAndTheNoticeLanguage)
{
    writeSetting(settings_keys::kInGameCountry, std::string("TW"));
    layer->setLanguage("Language_ja");
    start()->Login("111");
    EXPECT_EQ(layer->getCountry(), "TW");
    EXPECT_EQ(fields("auth/login").at(2).substr(0, 3), "TW^");
    EXPECT_EQ(fields("board/get_notice_list"), std::vector<std::string>{"7"});
}

} // namespace
} // namespace logintest
