// Entry points of the Java side. Each Java method has one thin body below; every class that
// binds the method gets its own export reaching that body:
// - Yarrowinhelper in the seven edition packages, in this order:
//     1 org.petcafe.game          2 org.petcafe.game.lite     3 org.petcafe.game.global
//     4 org.petcafe.game.asia     5 org.petcafe.game.kr       6 org.petcafe.game.tw
//     7 org.petcafe.game.classic
//   a method bound by k editions is exported for the first k of them;
// - Yarrowinhelper of org.petcafe.game.billing: only nativeResponseBillingFailure;
// - Yarrowinhelper of org.petcafe.game.assets: only nativeSetExternalAssetPath, adding "assets/";
// - VexmorHelper of org.petcafe.game.partner: the purchase results and its own four methods;
// - the engine's glue class org.petcafe.engine.EngineHelper: the asset path setter, the render
//   surface, each frame, the touches, pause, resume and the HTTP client's error log.
// Every entry point but the frame and the touches logs on entry and on exit, and reaches the
// application object only when it exists.
#include "app/JniEntryPoints.h"

#include <jni.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/GameApplication.h"
#include "net/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniJavaSide.h"
#include "engine/platform/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ShaderCache.h"

namespace {

// Never destroyed at exit: its destructor reaches engine singletons (audio, director) that the
// exit's static destruction may already have freed. Tests drop it with resetEntryPointState.
std::unique_ptr<GameApplication>& s_application = *new std::unique_ptr<GameApplication>();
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
        // On a device only the Java side knows the app's files folder; a host sets its own.
        auto& files = engine::FileUtils::instance();
        if (files.writablePath().empty()) {
            const std::string folder = getWritablePath();
            if (!folder.empty()) {
                files.setWritablePath(folder);
                engine::SettingsStore::instance().reload();
                engine::ProtectedStore::instance().reload();
            }
        }
        engine::Director::instance().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        s_application = std::make_unique<GameApplication>();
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
    // Also without an application: the system may end a paused app without another frame.
    engine::SettingsStore::flushAllPending();
}

void onEngineResume()
{
    if (s_application)
        s_application->applicationWillEnterForeground();
}

void onRenderFrame() { engine::Director::instance().mainLoop(); }

void onTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<engine::Point>& viewPoints)
{
    auto& touches = engine::TouchDispatcher::instance();
    switch (phase) {
    case TouchPhase::Began: touches.handleTouchesBegan(ids, viewPoints); break;
    case TouchPhase::Moved: touches.handleTouchesMoved(ids, viewPoints); break;
    case TouchPhase::Ended: touches.handleTouchesEnded(ids, viewPoints); break;
    case TouchPhase::Cancelled: touches.handleTouchesCancelled(ids, viewPoints); break;
    }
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

// --- the thin bodies, one per Java method --------------------------------------------------
namespace {

void op_nativeInit(jint width, jint height)
{
    engine::logf("nativeInit %d %d", width, height);
    onRenderSurfaceCreated(width, height);
    engine::logf("nativeInit end");
}

void op_nativeOnPause()
{
    engine::logf("nativeOnPause");
    onEnginePause();
    engine::logf("nativeOnPause end");
}

void op_nativeOnResume()
{
    engine::logf("nativeOnResume");
    onEngineResume();
    engine::logf("nativeOnResume end");
}

// Frames and touches come many times a second, so they are not logged.
void op_nativeRender() { onRenderFrame(); }

void touchOne(TouchPhase phase, jint id, jfloat x, jfloat y) { onTouches(phase, {id}, {engine::Point(x, y)}); }

// The view reports every finger that moved or was cancelled at once; arrays of unequal length
// pair up to the shorter one.
void touchMany(JNIEnv* env, TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    if (!ids || !xs || !ys)
        return;
    const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    std::vector<jint> id(static_cast<std::size_t>(n));
    std::vector<jfloat> x(id.size()), y(id.size());
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    std::vector<int> touchIds(id.begin(), id.end());
    std::vector<engine::Point> points;
    points.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i)
        points.emplace_back(x[i], y[i]);
    onTouches(phase, touchIds, points);
}

void op_nativeTouchesBegin(jint id, jfloat x, jfloat y) { touchOne(TouchPhase::Began, id, x, y); }
void op_nativeTouchesEnd(jint id, jfloat x, jfloat y) { touchOne(TouchPhase::Ended, id, x, y); }
void op_nativeTouchesMove(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    touchMany(env, TouchPhase::Moved, ids, xs, ys);
}
void op_nativeTouchesCancel(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    touchMany(env, TouchPhase::Cancelled, ids, xs, ys);
}

void op_networkErrorLog(JNIEnv* env, jstring category, jstring action, jstring detail)
{
    engine::logf("networkErrorLog");
    Utf c(env, category), a(env, action), d(env, detail);
    reach("networkErrorLog", [&](GameApplication& app) { app.fnNetworkLog(c.get(), a.get(), d.get()); });
}

// The engine helper's setter puts the external folder before the packaged assets.
void op_nativeSetExternalAssetPath(JNIEnv* env, jstring path)
{
    engine::logf("nativeSetExternalAssetPath");
    Utf p(env, path);
    appendExternalAssetPath(p.get());
    engine::logf("nativeSetExternalAssetPath end");
}

// The assets edition's setter reads the path but adds only the packaged assets.
void op_assetsOnlySetExternalAssetPath(JNIEnv* env, jstring path)
{
    engine::logf("nativeSetExternalAssetPath");
    Utf p(env, path);
    appendExternalAssetPath(nullptr);
    engine::logf("nativeSetExternalAssetPath end");
}

void op_nativeGetVerSion(JNIEnv* env, jstring version)
{
    engine::logf("nativeGetVerSion");
    Utf v(env, version);
    AppVersion = v.get() ? v.get() : "";
    engine::logf("nativeGetVerSion end");
}

jint op_nativeGetPlayState()
{
    engine::logf("nativeGetPlayState");
    engine::logf("nativeGetPlayState end");
    return PlayState;
}

void op_nativeResponseBilling(jint code)
{
    engine::logf("nativeResponseBilling");
    reach("nativeResponseBilling", [&](GameApplication& app) { app.responseBilling(code); });
}

void op_nativeResponseBillingSuccess()
{
    engine::logf("nativeResponseBillingSuccess");
    reach("nativeResponseBillingSuccess", [](GameApplication& app) { app.responseBilling(1); });
}

void op_nativeResponseBillingFailure()
{
    engine::logf("nativeResponseBillingFailure");
    reach("nativeResponseBillingFailure", [](GameApplication& app) { app.responseBilling(0); });
}

void op_nativeRegistCall(JNIEnv* env, jstring s1, jstring s2, jstring s3, jstring s4, jstring s5, jstring s6)
{
    engine::logf("nativeRegistCall");
    Utf a(env, s1), b(env, s2), c(env, s3), d(env, s4), e(env, s5), f(env, s6);
    reach("nativeRegistCall",
          [&](GameApplication& app) { app.registCall(a.get(), b.get(), c.get(), d.get(), e.get(), f.get()); });
}

void op_nativeVerifyCall(JNIEnv* env, jstring s1, jstring s2, jstring s3, jstring s4, jstring s5, jstring s6,
                         jstring s7)
{
    engine::logf("nativeVerifyCall");
    Utf a(env, s1), b(env, s2), c(env, s3), d(env, s4), e(env, s5), f(env, s6), g(env, s7);
    reach("nativeVerifyCall", [&](GameApplication& app) {
        app.verifyCall(a.get(), b.get(), c.get(), d.get(), e.get(), f.get(), g.get());
    });
}

void op_nativeConsumeDataCall(JNIEnv* env, jstring s1, jstring s2)
{
    engine::logf("nativeConsumeDataCall");
    Utf a(env, s1), b(env, s2);
    reach("nativeConsumeDataCall", [&](GameApplication& app) { app.consumeDataCall(a.get(), b.get()); });
}

void op_nativeCancelTransactionCall(JNIEnv* env, jstring s1, jstring s2)
{
    engine::logf("nativeCancelTransactionCall");
    Utf a(env, s1), b(env, s2);
    reach("nativeCancelTransactionCall", [&](GameApplication& app) { app.cancelTransactionCall(a.get(), b.get()); });
}

void op_nativeSetProductInfo(JNIEnv* env, jstring s1, jstring s2)
{
    engine::logf("nativeSetProductInfo");
    Utf a(env, s1), b(env, s2);
    reach("nativeSetProductInfo", [&](GameApplication& app) { app.fnSetProductData(a.get(), b.get()); });
}

void op_nativeShowLogIn()
{
    engine::logf("nativeShowLogIn");
    reach("nativeShowLogIn", [](GameApplication& app) { app.ShowLoginBtn(); });
}

void op_nativeFacebookLoginGuest()
{
    engine::logf("nativeFacebookLoginGuest");
    reach("nativeFacebookLoginGuest", [](GameApplication& app) { app.FacebookLogin_Guest(); });
}

void op_nativeSetFacebookStateChange(jboolean state)
{
    engine::logf("nativeSetFacebookStateChange");
    reach("nativeSetFacebookStateChange", [&](GameApplication& app) { app.setFacebookStateChange(state != 0); });
}

void op_nativeGetFacebookUserInfo(JNIEnv* env, jstring id, jstring name, jstring url)
{
    engine::logf("nativeGetFacebookUserInfo");
    Utf i(env, id), n(env, name), u(env, url);
    reach("nativeGetFacebookUserInfo", [&](GameApplication& app) { app.getFacebookUserInfo(i.get(), n.get(), u.get()); });
}

void op_nativeGetFacebookFriendInfo(JNIEnv* env, jstring id, jstring name, jstring url)
{
    engine::logf("nativeGetFacebookFriendInfo");
    Utf i(env, id), n(env, name), u(env, url);
    reach("nativeGetFacebookFriendInfo",
          [&](GameApplication& app) { app.getFacebookFriendInfo(i.get(), n.get(), u.get()); });
}

void op_nativeINGameFacebookURL(JNIEnv* env, jstring s1, jstring s2, jstring s3)
{
    engine::logf("nativeINGameFacebookURL");
    Utf a(env, s1), b(env, s2), c(env, s3);
    reach("nativeINGameFacebookURL", [&](GameApplication& app) { app.setGameFriendFacebookURL(a.get(), c.get()); });
}

void op_nativeGetGoogleUserInfo(JNIEnv* env, jstring s1, jstring s2, jstring s3)
{
    engine::logf("nativeGetGoogleUserInfo");
    Utf a(env, s1), b(env, s2), c(env, s3);
    reach("nativeGetGoogleUserInfo", [&](GameApplication& app) { app.getGoogleUserInfo(a.get(), b.get(), c.get()); });
}

void op_nativegetUUID(JNIEnv* env, jstring uuid)
{
    engine::logf("nativegetUUID");
    Utf u(env, uuid);
    reach("nativegetUUID", [&](GameApplication& app) { app.setUUID(u.get()); });
}

void op_nativeSetRID(JNIEnv* env, jstring rid)
{
    engine::logf("nativeSetRID");
    Utf r(env, rid);
    reach("nativeSetRID", [&](GameApplication& app) { app.setRID(r.get()); });
}

void op_nativeMacAddress(JNIEnv* env, jstring address)
{
    engine::logf("nativeMacAddress");
    Utf a(env, address);
    reach("nativeMacAddress", [&](GameApplication& app) { app.andoirdMacAddress(a.get()); });
}

void op_nativeSetLocale(JNIEnv* env, jstring country, jstring language)
{
    engine::logf("nativeSetLocale");
    Utf c(env, country), l(env, language);
    reach("nativeSetLocale", [&](GameApplication& app) { app.SetLocale(c.get(), l.get()); });
}

void op_nativeLogOut()
{
    engine::logf("nativeLogOut");
    reach("nativeLogOut", [](GameApplication& app) { app.fnLogOut(true); });
}

void op_nativeOneDayNotyViewClose()
{
    engine::logf("nativeOneDayNotyViewClose");
    reach("nativeOneDayNotyViewClose", [](GameApplication& app) { app.fnOneDayNotyClose(); });
}

void op_nativePushDoGet()
{
    engine::logf("nativePushDoGet");
    reach("nativePushDoGet", [](GameApplication& app) { app.ShowPushDoGet(); });
}

void op_nativePushCreateFriend()
{
    engine::logf("nativePushCreateFriend");
    reach("nativePushCreateFriend", [](GameApplication& app) { app.PushCreateFriend(); });
}

void op_nativeBackKey()
{
    engine::logf("nativeBackKey");
    reach("nativeBackKey", [](GameApplication& app) { app.fnBackKey(); });
}

void op_nativeRestartCheckConfig()
{
    engine::logf("nativeRestartCheckConfig");
    reach("nativeRestartCheckConfig", [](GameApplication& app) { app.fnCheckConfigResume(); });
}

void op_nativeAdsTime(jint network, jint value)
{
    engine::logf("nativeAdsTime");
    reach("nativeAdsTime", [&](GameApplication& app) { app.fnADTimer(network, value); });
}

void op_nativeUnityAdsResult(jint result)
{
    engine::logf("nativeUnityAdsResult");
    reach("nativeUnityAdsResult", [&](GameApplication& app) { app.fnUnityAdsResult(result); });
}

// Some editions report the same video result under this name.
void op_nativeAdMobState(jint state)
{
    engine::logf("nativeAdMobState");
    reach("nativeAdMobState", [&](GameApplication& app) { app.fnUnityAdsResult(state); });
}

void op_nativeScreenShot()
{
    engine::logf("nativeScreenShot");
    reach("nativeScreenShot", [](GameApplication& app) { app.onCafeSdkWidgetScreenshotClick(); });
}

void op_nativeGetPhoneNumber(JNIEnv* env, jstring number)
{
    engine::logf("nativeGetPhoneNumber");
    Utf n(env, number);
    reach("nativeGetPhoneNumber", [&](GameApplication& app) { app.GetPhoneNumber(n.get()); });
}

void op_nativeJavaCControl()
{
    engine::logf("nativeJavaCControl");
    reach("nativeJavaCControl", [](GameApplication&) {});
}

void op_nativeClientPause()
{
    engine::logf("nativeClientPause");
    engine::logf("nativeClientPause end");
}

void op_nativeClientResume()
{
    engine::logf("nativeClientResume");
    engine::logf("nativeClientResume end");
}

} // namespace

// --- the export table ----------------------------------------------------------------------
// X(package, class, result, method, Java parameters, arguments of the body). A package is
// written as in a JNI name (dots as underscores; no package or method name here holds an
// underscore, which JNI would have to escape).
#define CAFE_JNI_EXPORT(pkg, cls, ret, method, params, args) \
    JNIEXPORT ret JNICALL Java_##pkg##_##cls##_##method params { return op_##method args; }

// Methods by the number of editions that bind them.
#define CAFE_BOUND_BY_7(X, pkg, cls)                                                                            \
    X(pkg, cls, void, nativeGetVerSion, (JNIEnv * env, jclass, jstring v), (env, v))                             \
    X(pkg, cls, void, nativeResponseBilling, (JNIEnv*, jclass, jint code), (code))                               \
    X(pkg, cls, void, nativeRegistCall,                                                                         \
      (JNIEnv * env, jclass, jstring a, jstring b, jstring c, jstring d, jstring e, jstring f),                  \
      (env, a, b, c, d, e, f))                                                                                  \
    X(pkg, cls, void, nativeVerifyCall,                                                                         \
      (JNIEnv * env, jclass, jstring a, jstring b, jstring c, jstring d, jstring e, jstring f, jstring g),       \
      (env, a, b, c, d, e, f, g))                                                                               \
    X(pkg, cls, void, nativeConsumeDataCall, (JNIEnv * env, jclass, jstring a, jstring b), (env, a, b))          \
    X(pkg, cls, void, nativeCancelTransactionCall, (JNIEnv * env, jclass, jstring a, jstring b), (env, a, b))    \
    X(pkg, cls, void, nativeShowLogIn, (JNIEnv*, jclass), ())                                                    \
    X(pkg, cls, void, nativeFacebookLoginGuest, (JNIEnv*, jclass), ())                                           \
    X(pkg, cls, void, nativeSetFacebookStateChange, (JNIEnv*, jclass, jboolean s), (s))                          \
    X(pkg, cls, void, nativeGetFacebookUserInfo, (JNIEnv * env, jclass, jstring i, jstring n, jstring u),        \
      (env, i, n, u))                                                                                           \
    X(pkg, cls, void, nativeGetFacebookFriendInfo, (JNIEnv * env, jclass, jstring i, jstring n, jstring u),      \
      (env, i, n, u))                                                                                           \
    X(pkg, cls, void, nativeINGameFacebookURL, (JNIEnv * env, jclass, jstring a, jstring b, jstring c),          \
      (env, a, b, c))                                                                                           \
    X(pkg, cls, void, nativegetUUID, (JNIEnv * env, jclass, jstring u), (env, u))                                \
    X(pkg, cls, void, nativeSetRID, (JNIEnv * env, jclass, jstring r), (env, r))                                 \
    X(pkg, cls, void, nativeMacAddress, (JNIEnv * env, jclass, jstring a), (env, a))                             \
    X(pkg, cls, void, nativeOneDayNotyViewClose, (JNIEnv*, jclass), ())
#define CAFE_BOUND_BY_6(X, pkg, cls)                                                                            \
    X(pkg, cls, void, nativeResponseBillingFailure, (JNIEnv*, jclass), ())                                       \
    X(pkg, cls, void, nativeSetProductInfo, (JNIEnv * env, jclass, jstring a, jstring b), (env, a, b))           \
    X(pkg, cls, void, nativeGetGoogleUserInfo, (JNIEnv * env, jclass, jstring a, jstring b, jstring c),          \
      (env, a, b, c))                                                                                           \
    X(pkg, cls, void, nativeSetLocale, (JNIEnv * env, jclass, jstring c, jstring l), (env, c, l))                \
    X(pkg, cls, void, nativeUnityAdsResult, (JNIEnv*, jclass, jint r), (r))
#define CAFE_BOUND_BY_5(X, pkg, cls)                                                                            \
    X(pkg, cls, void, nativePushDoGet, (JNIEnv*, jclass), ())                                                    \
    X(pkg, cls, void, nativePushCreateFriend, (JNIEnv*, jclass), ())                                             \
    X(pkg, cls, void, nativeBackKey, (JNIEnv*, jclass), ())
#define CAFE_BOUND_BY_4(X, pkg, cls) X(pkg, cls, void, nativeAdMobState, (JNIEnv*, jclass, jint s), (s))
#define CAFE_BOUND_BY_3(X, pkg, cls) X(pkg, cls, void, nativeScreenShot, (JNIEnv*, jclass), ())
#define CAFE_BOUND_BY_2(X, pkg, cls) X(pkg, cls, void, nativeRestartCheckConfig, (JNIEnv*, jclass), ())
#define CAFE_BOUND_BY_1(X, pkg, cls)                                                                            \
    X(pkg, cls, void, nativeResponseBillingSuccess, (JNIEnv*, jclass), ())                                       \
    X(pkg, cls, void, nativeLogOut, (JNIEnv*, jclass), ())                                                       \
    X(pkg, cls, void, nativeAdsTime, (JNIEnv*, jclass, jint n, jint v), (n, v))                                  \
    X(pkg, cls, jint, nativeGetPlayState, (JNIEnv*, jclass), ())

// Edition k exports every method bound by k or more editions.
#define CAFE_EDITION_7(pkg) CAFE_BOUND_BY_7(CAFE_JNI_EXPORT, pkg, Yarrowinhelper)
#define CAFE_EDITION_6(pkg) CAFE_EDITION_7(pkg) CAFE_BOUND_BY_6(CAFE_JNI_EXPORT, pkg, Yarrowinhelper)
#define CAFE_EDITION_5(pkg) CAFE_EDITION_6(pkg) CAFE_BOUND_BY_5(CAFE_JNI_EXPORT, pkg, Yarrowinhelper)
#define CAFE_EDITION_4(pkg) CAFE_EDITION_5(pkg) CAFE_BOUND_BY_4(CAFE_JNI_EXPORT, pkg, Yarrowinhelper)
#define CAFE_EDITION_3(pkg) CAFE_EDITION_4(pkg) CAFE_BOUND_BY_3(CAFE_JNI_EXPORT, pkg, Yarrowinhelper)
#define CAFE_EDITION_2(pkg) CAFE_EDITION_3(pkg) CAFE_BOUND_BY_2(CAFE_JNI_EXPORT, pkg, Yarrowinhelper)
#define CAFE_EDITION_1(pkg) CAFE_EDITION_2(pkg) CAFE_BOUND_BY_1(CAFE_JNI_EXPORT, pkg, Yarrowinhelper)

// The second helper: the purchase results and its own four methods.
#define CAFE_VEXMOR_HELPER(X, pkg, cls)                                                                         \
    X(pkg, cls, void, nativeResponseBilling, (JNIEnv*, jclass, jint code), (code))                               \
    X(pkg, cls, void, nativeResponseBillingSuccess, (JNIEnv*, jclass), ())                                       \
    X(pkg, cls, void, nativeResponseBillingFailure, (JNIEnv*, jclass), ())                                       \
    X(pkg, cls, void, nativeGetPhoneNumber, (JNIEnv * env, jclass, jstring n), (env, n))                         \
    X(pkg, cls, void, nativeJavaCControl, (JNIEnv*, jclass), ())                                                 \
    X(pkg, cls, void, nativeClientPause, (JNIEnv*, jclass), ())                                                  \
    X(pkg, cls, void, nativeClientResume, (JNIEnv*, jclass), ())

// The engine's glue class: the asset path setter and the engine hooks.
#define CAFE_ENGINE_HELPER(X, pkg, cls)                                                                         \
    X(pkg, cls, void, nativeSetExternalAssetPath, (JNIEnv * env, jclass, jstring p), (env, p))                   \
    X(pkg, cls, void, nativeInit, (JNIEnv*, jclass, jint w, jint h), (w, h))                                     \
    X(pkg, cls, void, nativeOnPause, (JNIEnv*, jclass), ())                                                      \
    X(pkg, cls, void, nativeOnResume, (JNIEnv*, jclass), ())                                                     \
    X(pkg, cls, void, nativeRender, (JNIEnv*, jclass), ())                                                       \
    X(pkg, cls, void, nativeTouchesBegin, (JNIEnv*, jclass, jint id, jfloat x, jfloat y), (id, x, y))            \
    X(pkg, cls, void, nativeTouchesEnd, (JNIEnv*, jclass, jint id, jfloat x, jfloat y), (id, x, y))              \
    X(pkg, cls, void, nativeTouchesMove, (JNIEnv * env, jclass, jintArray i, jfloatArray x, jfloatArray y),      \
      (env, i, x, y))                                                                                           \
    X(pkg, cls, void, nativeTouchesCancel, (JNIEnv * env, jclass, jintArray i, jfloatArray x, jfloatArray y),    \
      (env, i, x, y))                                                                                           \
    X(pkg, cls, void, networkErrorLog, (JNIEnv * env, jclass, jstring c, jstring a, jstring d), (env, c, a, d))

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

CAFE_EDITION_1(org_petcafe_game)
CAFE_EDITION_2(org_petcafe_game_lite)
CAFE_EDITION_3(org_petcafe_game_global)
CAFE_EDITION_4(org_petcafe_game_asia)
CAFE_EDITION_5(org_petcafe_game_kr)
CAFE_EDITION_6(org_petcafe_game_tw)
CAFE_EDITION_7(org_petcafe_game_classic)

CAFE_VEXMOR_HELPER(CAFE_JNI_EXPORT, org_petcafe_game_partner, VexmorHelper)
CAFE_ENGINE_HELPER(CAFE_JNI_EXPORT, org_petcafe_engine, EngineHelper)

JNIEXPORT void JNICALL Java_org_petcafe_game_billing_Yarrowinhelper_nativeResponseBillingFailure(JNIEnv*, jclass)
{
    op_nativeResponseBillingFailure();
}

JNIEXPORT void JNICALL Java_org_petcafe_game_assets_Yarrowinhelper_nativeSetExternalAssetPath(JNIEnv* env, jclass,
                                                                                              jstring path)
{
    op_assetsOnlySetExternalAssetPath(env, path);
}

} // extern "C"
