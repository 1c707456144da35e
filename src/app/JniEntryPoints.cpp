// Entry points of the Java side. The main class is org.petcafe.game.GameActivity; the other
// editions (org.petcafe.game.lite, org.petcafe.game.global) would bind the same names under their
// own package, and the engine's helper class org.petcafe.engine.EngineHelper binds the asset path
// setter. Every entry point logs on entry and on exit, and reaches the application object only
// when it exists.
#include "app/JniEntryPoints.h"

#include <jni.h>

#include <memory>
#include <utility>

#include "app/GameApplication.h"
#include "app/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniJavaSide.h"
#include "engine/platform/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "net/NetLinks.h"

namespace {

std::unique_ptr<GameApplication> s_application;
std::vector<std::string> m_vectorPath;
int PlayState = 0;

constexpr const char* kAssetsFolder = "assets/";

// UTF-8 characters of a Java string for the life of the call; null for a null string.
class Utf {
public:
    Utf(JNIEnv* env, jstring s) : m_env(env), m_string(s)
    {
        if (s)
            m_chars = env->GetStringUTFChars(s, nullptr);
    }
    ~Utf()
    {
        if (m_chars)
            m_env->ReleaseStringUTFChars(m_string, m_chars);
    }
    Utf(const Utf&) = delete;
    Utf& operator=(const Utf&) = delete;
    const char* get() const { return m_chars; }

private:
    JNIEnv* m_env;
    jstring m_string;
    const char* m_chars = nullptr;
};

// Calls `op` on the application object, or writes the "NULL" line; the closing line either way.
template <class Op>
void reach(const char* name, Op&& op)
{
    if (GameApplication* app = s_application.get())
        std::forward<Op>(op)(*app);
    else
        engine::logf("%s NULL", name);
    engine::logf("%s end", name);
}

} // namespace

GameApplication* sharedGameApplication() { return s_application.get(); }

void onRenderSurfaceCreated(int width, int height)
{
    if (!s_application) {
        engine::Director::instance().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        s_application = std::make_unique<GameApplication>();
        netLinks().networkLog = [](const std::string& category, const std::string& action, const std::string& detail) {
            if (s_application)
                s_application->fnNetworkLog(category.c_str(), action.c_str(), detail.c_str());
        };
        s_application->run();
        return;
    }
    // The GL context was recreated: everything it held is gone.
    // Textures keep their pixels on this side, so only the shaders need building again.
    engine::ShaderCache::instance().reloadDefaultShaders();
    engine::NotificationCenter::instance().postNotification("event_come_to_foreground");
}

void onEnginePause()
{
    if (s_application)
        s_application->applicationDidEnterBackground();
}

void onEngineResume()
{
    if (s_application)
        s_application->applicationWillEnterForeground();
}

const std::vector<std::string>& externalSearchPaths() { return m_vectorPath; }

void appendExternalAssetPath(const char* path)
{
    if (path)
        m_vectorPath.emplace_back(path);
    m_vectorPath.emplace_back(kAssetsFolder);
    engine::FileUtils::instance().setSearchPaths(m_vectorPath);
}

int playState() { return PlayState; }

void resetEntryPointState()
{
    s_application.reset();
    m_vectorPath.clear();
    PlayState = 0;
}

#define GAME_ENTRY(name) JNIEXPORT void JNICALL Java_org_petcafe_game_GameActivity_##name

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved)
{
    (void)reserved;
    auto side = std::make_unique<engine::JniJavaSide>(vm);
    if (JNIEnv* env = side->env()) {
        // Threads the engine starts later see only the system classes without the app's loader.
        if (jclass helper = env->FindClass(kEngineHelperClass)) {
            side->setClassLoaderFrom(env, helper);
            env->DeleteLocalRef(helper);
        } else {
            env->ExceptionClear();
        }
    }
    engine::setJavaSide(std::move(side));
    return JNI_VERSION_1_4;
}

// --- engine glue ---------------------------------------------------------------------------
GAME_ENTRY(nativeInit)(JNIEnv*, jclass, jint width, jint height)
{
    engine::logf("nativeInit %d %d", width, height);
    onRenderSurfaceCreated(width, height);
    engine::logf("nativeInit end");
}

GAME_ENTRY(nativeOnPause)(JNIEnv*, jclass)
{
    engine::logf("nativeOnPause");
    onEnginePause();
    engine::logf("nativeOnPause end");
}

GAME_ENTRY(nativeOnResume)(JNIEnv*, jclass)
{
    engine::logf("nativeOnResume");
    onEngineResume();
    engine::logf("nativeOnResume end");
}

GAME_ENTRY(networkErrorLog)(JNIEnv* env, jclass, jstring category, jstring action, jstring detail)
{
    engine::logf("networkErrorLog");
    Utf c(env, category), a(env, action), d(env, detail);
    reach("networkErrorLog", [&](GameApplication& app) { app.fnNetworkLog(c.get(), a.get(), d.get()); });
}

JNIEXPORT void JNICALL Java_org_petcafe_engine_EngineHelper_nativeSetExternalAssetPath(JNIEnv* env, jclass,
                                                                                        jstring path)
{
    engine::logf("nativeSetExternalAssetPath");
    Utf p(env, path);
    appendExternalAssetPath(p.get());
    engine::logf("nativeSetExternalAssetPath end");
}

// --- values kept without the application object ----------------------------------------------
GAME_ENTRY(nativeGetVerSion)(JNIEnv* env, jclass, jstring version)
{
    engine::logf("nativeGetVerSion");
    Utf v(env, version);
    AppVersion = v.get() ? v.get() : "";
    engine::logf("nativeGetVerSion end");
}

JNIEXPORT jint JNICALL Java_org_petcafe_game_GameActivity_nativeGetPlayState(JNIEnv*, jclass)
{
    engine::logf("nativeGetPlayState");
    engine::logf("nativeGetPlayState end");
    return PlayState;
}

// --- purchases -------------------------------------------------------------------------------
GAME_ENTRY(nativeResponseBilling)(JNIEnv*, jclass, jint code)
{
    engine::logf("nativeResponseBilling");
    reach("nativeResponseBilling", [&](GameApplication& app) { app.responseBilling(code); });
}

GAME_ENTRY(nativeResponseBillingSuccess)(JNIEnv*, jclass)
{
    engine::logf("nativeResponseBillingSuccess");
    reach("nativeResponseBillingSuccess", [](GameApplication& app) { app.responseBilling(1); });
}

GAME_ENTRY(nativeResponseBillingFailure)(JNIEnv*, jclass)
{
    engine::logf("nativeResponseBillingFailure");
    reach("nativeResponseBillingFailure", [](GameApplication& app) { app.responseBilling(0); });
}

GAME_ENTRY(nativeRegistCall)(JNIEnv* env, jclass, jstring s1, jstring s2, jstring s3, jstring s4, jstring s5,
                             jstring s6)
{
    engine::logf("nativeRegistCall");
    Utf a(env, s1), b(env, s2), c(env, s3), d(env, s4), e(env, s5), f(env, s6);
    reach("nativeRegistCall",
          [&](GameApplication& app) { app.registCall(a.get(), b.get(), c.get(), d.get(), e.get(), f.get()); });
}

GAME_ENTRY(nativeVerifyCall)(JNIEnv* env, jclass, jstring s1, jstring s2, jstring s3, jstring s4, jstring s5,
                             jstring s6, jstring s7)
{
    engine::logf("nativeVerifyCall");
    Utf a(env, s1), b(env, s2), c(env, s3), d(env, s4), e(env, s5), f(env, s6), g(env, s7);
    reach("nativeVerifyCall", [&](GameApplication& app) {
        app.verifyCall(a.get(), b.get(), c.get(), d.get(), e.get(), f.get(), g.get());
    });
}

GAME_ENTRY(nativeConsumeDataCall)(JNIEnv* env, jclass, jstring s1, jstring s2)
{
    engine::logf("nativeConsumeDataCall");
    Utf a(env, s1), b(env, s2);
    reach("nativeConsumeDataCall", [&](GameApplication& app) { app.consumeDataCall(a.get(), b.get()); });
}

GAME_ENTRY(nativeCancelTransactionCall)(JNIEnv* env, jclass, jstring s1, jstring s2)
{
    engine::logf("nativeCancelTransactionCall");
    Utf a(env, s1), b(env, s2);
    reach("nativeCancelTransactionCall", [&](GameApplication& app) { app.cancelTransactionCall(a.get(), b.get()); });
}

GAME_ENTRY(nativeSetProductInfo)(JNIEnv* env, jclass, jstring s1, jstring s2)
{
    engine::logf("nativeSetProductInfo");
    Utf a(env, s1), b(env, s2);
    reach("nativeSetProductInfo", [&](GameApplication& app) { app.fnSetProductData(a.get(), b.get()); });
}

// --- sign-in ---------------------------------------------------------------------------------
GAME_ENTRY(nativeShowLogIn)(JNIEnv*, jclass)
{
    engine::logf("nativeShowLogIn");
    reach("nativeShowLogIn", [](GameApplication& app) { app.ShowLoginBtn(); });
}

GAME_ENTRY(nativeFacebookLoginGuest)(JNIEnv*, jclass)
{
    engine::logf("nativeFacebookLoginGuest");
    reach("nativeFacebookLoginGuest", [](GameApplication& app) { app.FacebookLogin_Guest(); });
}

GAME_ENTRY(nativeSetFacebookStateChange)(JNIEnv*, jclass, jboolean state)
{
    engine::logf("nativeSetFacebookStateChange");
    reach("nativeSetFacebookStateChange", [&](GameApplication& app) { app.setFacebookStateChange(state != 0); });
}

GAME_ENTRY(nativeGetFacebookUserInfo)(JNIEnv* env, jclass, jstring id, jstring name, jstring url)
{
    engine::logf("nativeGetFacebookUserInfo");
    Utf i(env, id), n(env, name), u(env, url);
    reach("nativeGetFacebookUserInfo", [&](GameApplication& app) { app.getFacebookUserInfo(i.get(), n.get(), u.get()); });
}

GAME_ENTRY(nativeGetFacebookFriendInfo)(JNIEnv* env, jclass, jstring id, jstring name, jstring url)
{
    engine::logf("nativeGetFacebookFriendInfo");
    Utf i(env, id), n(env, name), u(env, url);
    reach("nativeGetFacebookFriendInfo",
          [&](GameApplication& app) { app.getFacebookFriendInfo(i.get(), n.get(), u.get()); });
}

GAME_ENTRY(nativeINGameFacebookURL)(JNIEnv* env, jclass, jstring s1, jstring s2, jstring s3)
{
    engine::logf("nativeINGameFacebookURL");
    Utf a(env, s1), b(env, s2), c(env, s3);
    reach("nativeINGameFacebookURL", [&](GameApplication& app) { app.setGameFriendFacebookURL(a.get(), c.get()); });
}

GAME_ENTRY(nativeGetGoogleUserInfo)(JNIEnv* env, jclass, jstring s1, jstring s2, jstring s3)
{
    engine::logf("nativeGetGoogleUserInfo");
    Utf a(env, s1), b(env, s2), c(env, s3);
    reach("nativeGetGoogleUserInfo", [&](GameApplication& app) { app.getGoogleUserInfo(a.get(), b.get(), c.get()); });
}

GAME_ENTRY(nativegetUUID)(JNIEnv* env, jclass, jstring uuid)
{
    engine::logf("nativegetUUID");
    Utf u(env, uuid);
    reach("nativegetUUID", [&](GameApplication& app) { app.setUUID(u.get()); });
}

GAME_ENTRY(nativeSetRID)(JNIEnv* env, jclass, jstring rid)
{
    engine::logf("nativeSetRID");
    Utf r(env, rid);
    reach("nativeSetRID", [&](GameApplication& app) { app.setRID(r.get()); });
}

GAME_ENTRY(nativeMacAddress)(JNIEnv* env, jclass, jstring address)
{
    engine::logf("nativeMacAddress");
    Utf a(env, address);
    reach("nativeMacAddress", [&](GameApplication& app) { app.andoirdMacAddress(a.get()); });
}

GAME_ENTRY(nativeSetLocale)(JNIEnv* env, jclass, jstring country, jstring language)
{
    engine::logf("nativeSetLocale");
    Utf c(env, country), l(env, language);
    reach("nativeSetLocale", [&](GameApplication& app) { app.SetLocale(c.get(), l.get()); });
}

GAME_ENTRY(nativeLogOut)(JNIEnv*, jclass)
{
    engine::logf("nativeLogOut");
    reach("nativeLogOut", [](GameApplication& app) { app.fnLogOut(true); });
}

// --- notices, pushes and keys ----------------------------------------------------------------
GAME_ENTRY(nativeOneDayNotyViewClose)(JNIEnv*, jclass)
{
    engine::logf("nativeOneDayNotyViewClose");
    reach("nativeOneDayNotyViewClose", [](GameApplication& app) { app.fnOneDayNotyClose(); });
}

GAME_ENTRY(nativePushDoGet)(JNIEnv*, jclass)
{
    engine::logf("nativePushDoGet");
    reach("nativePushDoGet", [](GameApplication& app) { app.ShowPushDoGet(); });
}

GAME_ENTRY(nativePushCreateFriend)(JNIEnv*, jclass)
{
    engine::logf("nativePushCreateFriend");
    reach("nativePushCreateFriend", [](GameApplication& app) { app.PushCreateFriend(); });
}

GAME_ENTRY(nativeBackKey)(JNIEnv*, jclass)
{
    engine::logf("nativeBackKey");
    reach("nativeBackKey", [](GameApplication& app) { app.fnBackKey(); });
}

GAME_ENTRY(nativeRestartCheckConfig)(JNIEnv*, jclass)
{
    engine::logf("nativeRestartCheckConfig");
    reach("nativeRestartCheckConfig", [](GameApplication& app) { app.fnCheckConfigResume(); });
}

// --- ads and the community widget -------------------------------------------------------------
GAME_ENTRY(nativeAdsTime)(JNIEnv*, jclass, jint network, jint value)
{
    engine::logf("nativeAdsTime");
    reach("nativeAdsTime", [&](GameApplication& app) { app.fnADTimer(network, value); });
}

GAME_ENTRY(nativeUnityAdsResult)(JNIEnv*, jclass, jint result)
{
    engine::logf("nativeUnityAdsResult");
    reach("nativeUnityAdsResult", [&](GameApplication& app) { app.fnUnityAdsResult(result); });
}

// Some editions report the same video result under this name.
GAME_ENTRY(nativeAdMobState)(JNIEnv*, jclass, jint state)
{
    engine::logf("nativeAdMobState");
    reach("nativeAdMobState", [&](GameApplication& app) { app.fnUnityAdsResult(state); });
}

GAME_ENTRY(nativeScreenShot)(JNIEnv*, jclass)
{
    engine::logf("nativeScreenShot");
    reach("nativeScreenShot", [](GameApplication& app) { app.onCafeSdkWidgetScreenshotClick(); });
}

// --- the second helper's extras ---------------------------------------------------------------
GAME_ENTRY(nativeGetPhoneNumber)(JNIEnv* env, jclass, jstring number)
{
    engine::logf("nativeGetPhoneNumber");
    Utf n(env, number);
    reach("nativeGetPhoneNumber", [&](GameApplication& app) { app.GetPhoneNumber(n.get()); });
}

GAME_ENTRY(nativeJavaCControl)(JNIEnv*, jclass)
{
    engine::logf("nativeJavaCControl");
    reach("nativeJavaCControl", [](GameApplication&) {});
}

GAME_ENTRY(nativeClientPause)(JNIEnv*, jclass)
{
    engine::logf("nativeClientPause");
    engine::logf("nativeClientPause end");
}

GAME_ENTRY(nativeClientResume)(JNIEnv*, jclass)
{
    engine::logf("nativeClientResume");
    engine::logf("nativeClientResume end");
}

} // extern "C"
