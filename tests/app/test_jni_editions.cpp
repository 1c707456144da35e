// The library's exported Java entry points, looked up by their JNI names as the JVM does: which
// class of which package binds which method, and that every binding of a method reaches the same
// operation of the application object.
#include <dlfcn.h>
#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "app/GameApplication.h"
#include "app/JniEntryPoints.h"
#include "engine/platform/FileUtils.h"
#include "shop/ShopApi.h"
#include "support/EngineFixture.h"

namespace {

// The seven editions in the order the library documents; a method bound by k editions is
// exported by the first k.
const char* const kEditions[] = {"org_petcafe_game",      "org_petcafe_game_lite", "org_petcafe_game_global",
                                 "org_petcafe_game_asia", "org_petcafe_game_kr",   "org_petcafe_game_tw",
                                 "org_petcafe_game_classic"};
constexpr const char* kVexmor = "Java_org_petcafe_game_partner_VexmorHelper_";
constexpr const char* kBilling = "Java_org_petcafe_game_billing_Yarrowinhelper_";
constexpr const char* kAssets = "Java_org_petcafe_game_assets_Yarrowinhelper_";
constexpr const char* kEngine = "Java_org_petcafe_engine_EngineHelper_";

std::string edition(int i) { return std::string("Java_") + kEditions[i] + "_Yarrowinhelper_"; }

template <class F>
F* exported(const std::string& name)
{
    return reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name.c_str()));
}

// Enough of a JNIEnv for string arguments: a jstring here is the address of its characters.
struct FakeEnv {
    FakeEnv()
    {
        table.GetStringUTFChars = [](JNIEnv*, jstring s, jboolean*) { return reinterpret_cast<const char*>(s); };
        table.ReleaseStringUTFChars = [](JNIEnv*, jstring, const char*) {};
        env.functions = &table;
    }
    static jstring str(const char* s) { return reinterpret_cast<jstring>(const_cast<char*>(s)); }
    JNINativeInterface_ table{};
    JNIEnv env{};
};

using IntMethod = void(JNIEnv*, jclass, jint);
using NoArgMethod = void(JNIEnv*, jclass);
using TextMethod = void(JNIEnv*, jclass, jstring);

class JniEditionsTest : public gltest::GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        CZQTimer::setGameLayer(nullptr);
        // Nothing answers there: the start callback ends at the quit dialog, without a scene.
        setenv("CAFE_CONFIG_URL", (server.baseUrl() + "conf/check_config.html").c_str(), 1);
    }
    void TearDown() override
    {
        resetEntryPointState();
        unsetenv("CAFE_CONFIG_URL");
        GameLayerTest::TearDown();
        CZQTimer::setGameLayer(nullptr);
    }

    std::vector<int> billing;
};

TEST_F(JniEditionsTest, EachEditionExportsTheMethodsItBinds)
{
    const std::map<std::string, int> boundBy = {
        {"nativeGetVerSion", 7}, {"nativeResponseBilling", 7}, {"nativeResponseBillingSuccess", 1},
        {"nativeResponseBillingFailure", 6}, {"nativeRegistCall", 7}, {"nativeVerifyCall", 7},
        {"nativeConsumeDataCall", 7}, {"nativeCancelTransactionCall", 7}, {"nativeSetProductInfo", 6},
        {"nativeShowLogIn", 7}, {"nativeFacebookLoginGuest", 7}, {"nativeSetFacebookStateChange", 7},
        {"nativeGetFacebookUserInfo", 7}, {"nativeGetFacebookFriendInfo", 7}, {"nativeINGameFacebookURL", 7},
        {"nativeGetGoogleUserInfo", 6}, {"nativegetUUID", 7}, {"nativeSetRID", 7}, {"nativeMacAddress", 7},
        {"nativeSetLocale", 6}, {"nativeOneDayNotyViewClose", 7}, {"nativePushDoGet", 5},
        {"nativePushCreateFriend", 5}, {"nativeBackKey", 5}, {"nativeLogOut", 1}, {"nativeAdsTime", 1},
        {"nativeUnityAdsResult", 6}, {"nativeAdMobState", 4}, {"nativeScreenShot", 3},
        {"nativeRestartCheckConfig", 2}, {"nativeGetPlayState", 1},
        // Bound elsewhere only.
        {"nativeSetExternalAssetPath", 0}, {"nativeGetPhoneNumber", 0}, {"nativeJavaCControl", 0},
        {"nativeClientPause", 0}, {"nativeClientResume", 0}, {"nativeInit", 0},
    };
    for (const auto& [method, count] : boundBy) {
        for (int e = 0; e < 7; ++e)
            EXPECT_EQ(exported<void>(edition(e) + method) != nullptr, e < count) << edition(e) + method;
    }

    const char* const vexmor[] = {"nativeResponseBilling", "nativeResponseBillingSuccess", "nativeResponseBillingFailure",
                                  "nativeGetPhoneNumber", "nativeJavaCControl", "nativeClientPause",
                                  "nativeClientResume"};
    for (const char* m : vexmor)
        EXPECT_NE(exported<void>(kVexmor + std::string(m)), nullptr) << m;
    EXPECT_EQ(exported<void>(kVexmor + std::string("nativeSetRID")), nullptr);

    EXPECT_NE(exported<void>(kBilling + std::string("nativeResponseBillingFailure")), nullptr);
    EXPECT_EQ(exported<void>(kBilling + std::string("nativeResponseBilling")), nullptr);
    EXPECT_NE(exported<void>(kAssets + std::string("nativeSetExternalAssetPath")), nullptr);
    EXPECT_EQ(exported<void>(kAssets + std::string("nativeGetVerSion")), nullptr);
    for (const char* m : {"nativeSetExternalAssetPath", "nativeInit", "nativeOnPause", "nativeOnResume", "nativeRender",
                          "nativeTouchesBegin", "nativeTouchesMove", "nativeTouchesEnd", "nativeTouchesCancel",
                          "networkErrorLog"})
        EXPECT_NE(exported<void>(kEngine + std::string(m)), nullptr) << m;
    EXPECT_NE(exported<void>("JNI_OnLoad"), nullptr);
}

TEST_F(JniEditionsTest, EveryBindingOfAPurchaseResultReachesTheSameOperation)
{
    onRenderSurfaceCreated(1280, 720);
    ASSERT_NE(sharedGameApplication(), nullptr);
    // The start wired the subsystems; the recorder links over the premium shop's end of a purchase.
    shopApi().VAZInAppUINew.fnBillingResult.link([this](bool success) { billing.push_back(success ? 1 : 0); });
    FakeEnv fake;

    exported<IntMethod>(edition(1) + "nativeResponseBilling")(&fake.env, nullptr, 1);
    exported<IntMethod>(kVexmor + std::string("nativeResponseBilling"))(&fake.env, nullptr, 0);
    // A code that is neither success nor failure ends nothing.
    exported<IntMethod>(kVexmor + std::string("nativeResponseBilling"))(&fake.env, nullptr, 7);
    EXPECT_EQ(billing, (std::vector<int>{1, 0}));

    billing.clear();
    exported<NoArgMethod>(edition(5) + "nativeResponseBillingFailure")(&fake.env, nullptr);
    exported<NoArgMethod>(kBilling + std::string("nativeResponseBillingFailure"))(&fake.env, nullptr);
    exported<NoArgMethod>(kVexmor + std::string("nativeResponseBillingFailure"))(&fake.env, nullptr);
    exported<NoArgMethod>(edition(0) + "nativeResponseBillingSuccess")(&fake.env, nullptr);
    exported<NoArgMethod>(kVexmor + std::string("nativeResponseBillingSuccess"))(&fake.env, nullptr);
    EXPECT_EQ(billing, (std::vector<int>{0, 0, 0, 1, 1}));

    // The video results under both names, from two editions, reach the ad manager.
    testsupport::LogCapture log;
    exported<IntMethod>(edition(3) + "nativeAdMobState")(&fake.env, nullptr, 3);
    exported<IntMethod>(edition(5) + "nativeUnityAdsResult")(&fake.env, nullptr, 3);
    const auto& lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("### ZQAd::UnityAdsResult 3 ###") != std::string::npos; }),
              2);
}

TEST_F(JniEditionsTest, TheTwoAssetPathSettersDifferOnlyInThePathTheyAdd)
{
    FakeEnv fake;
    exported<TextMethod>(kEngine + std::string("nativeSetExternalAssetPath"))(&fake.env, nullptr, FakeEnv::str("/ext/"));
    exported<TextMethod>(kAssets + std::string("nativeSetExternalAssetPath"))(&fake.env, nullptr, FakeEnv::str("/ext/"));
    EXPECT_EQ(externalSearchPaths(), (std::vector<std::string>{"/ext/", "assets/", "assets/"}));
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(), (std::vector<std::string>{"/ext/", "assets/", "assets/"}));
}

TEST_F(JniEditionsTest, TextsReachTheApplicationAlikeFromEveryEdition)
{
    onRenderSurfaceCreated(1280, 720);
    FakeEnv fake;
    for (int e = 0; e < 7; ++e) {
        SCOPED_TRACE(kEditions[e]);
        const std::string mac = "mac-" + std::to_string(e);
        exported<TextMethod>(edition(e) + "nativeMacAddress")(&fake.env, nullptr, FakeEnv::str(mac.c_str()));
        EXPECT_EQ(sharedGameApplication()->getMacAddress(), mac);
    }
}

} // namespace
