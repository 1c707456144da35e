// What a device test framework gives a JVM test and the game never has: a local game server the
// game is pointed at, a clock that moves only when told, and where a named control is on the
// screen. Linked with the whole game into one library that a probe loads in place of
// libcafecore.so (which exports only its JNI entry points), so the process holds one engine.
#include <jni.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ScreenTargets.h"
#include "app/CZQGameLayer.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "shop/SNGADBallonWnd.h"
#include "server/LocalGameServer.h"

namespace {

std::unique_ptr<testserver::LocalGameServer> s_server;
double s_now = 0;

std::string text(JNIEnv* env, jstring s)
{
    if (!s)
        return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars)
        env->ReleaseStringUTFChars(s, chars);
    return out;
}

} // namespace

extern "C" {

// Starts the server on 127.0.0.1 with the answer folder and points the game's three addresses
// at it; the base address, or null when it did not start.
JNIEXPORT jstring JNICALL Java_org_petcafe_probe_ProbeSupport_startServer(JNIEnv* env, jclass, jstring answers)
{
    s_server = std::make_unique<testserver::LocalGameServer>(text(env, answers));
    if (!s_server->start()) {
        s_server.reset();
        return nullptr;
    }
    const std::string base = s_server->baseUrl();
    setenv("CAFE_CONFIG_URL", (base + "conf/check_config.html").c_str(), 1);
    setenv("CAFE_SERVER_BASE", base.c_str(), 1);
    setenv("CAFE_LOG_URL", (base + "_village/logging/upload_log.php").c_str(), 1);
    return env->NewStringUTF(base.c_str());
}

JNIEXPORT void JNICALL Java_org_petcafe_probe_ProbeSupport_stopServer(JNIEnv*, jclass)
{
    if (s_server)
        s_server->stop();
    s_server.reset();
}

JNIEXPORT void JNICALL Java_org_petcafe_probe_ProbeSupport_setAnswer(JNIEnv* env, jclass, jstring command, jstring body)
{
    if (s_server)
        s_server->setAnswer(text(env, command), text(env, body));
}

// The decoded P field of every request of the command so far, in order.
JNIEXPORT jobjectArray JNICALL Java_org_petcafe_probe_ProbeSupport_sentFields(JNIEnv* env, jclass, jstring command)
{
    const auto sent = s_server ? s_server->requestsFor(text(env, command)) : std::vector<testserver::RecordedRequest>{};
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(sent.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        jstring p = env->NewStringUTF(sent[i].P.c_str());
        env->SetObjectArrayElement(out, static_cast<jsize>(i), p);
        env->DeleteLocalRef(p);
    }
    return out;
}

// From now on the engine clock stands at the wall clock's present whole second and moves only
// by advanceClock, so frames are stepped exactly and time away costs no waiting.
JNIEXPORT void JNICALL Java_org_petcafe_probe_ProbeSupport_useVirtualClock(JNIEnv*, jclass)
{
    s_now = static_cast<double>(engine::Clock::nowMillis() / 1000);
    engine::Clock::setSource([] { return s_now; });
}

JNIEXPORT void JNICALL Java_org_petcafe_probe_ProbeSupport_advanceClock(JNIEnv*, jclass, jdouble seconds)
{
    s_now += seconds;
}

// The centre of a named control in view pixels, as a finger would touch it; null when the
// control is not on screen.
JNIEXPORT jfloatArray JNICALL Java_org_petcafe_probe_ProbeSupport_locate(JNIEnv* env, jclass, jstring name)
{
    const ScreenTargets::Target* target = ScreenTargets::find(text(env, name));
    const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
    if (!at)
        return nullptr;
    const engine::Point view = engine::Director::instance().convertToUI(*at);
    const jfloat xy[2] = {view.x, view.y};
    jfloatArray out = env->NewFloatArray(2);
    env->SetFloatArrayRegion(out, 0, 2, xy);
    return out;
}

// The loading chain has ended on the player's own cafe.
JNIEXPORT jboolean JNICALL Java_org_petcafe_probe_ProbeSupport_playing(JNIEnv*, jclass)
{
    CZQGameLayer* layer = CZQGameLayer::_sm_SharedGameLayer;
    return layer && layer->getbInitEnd() && !layer->getisFriendMap() ? JNI_TRUE : JNI_FALSE;
}

// What a touch on the balloon stand does; the stand is an interior object, which the game does
// not place yet.
JNIEXPORT void JNICALL Java_org_petcafe_probe_ProbeSupport_openBalloon(JNIEnv*, jclass)
{
    if (SNGADBallonWnd* popup = SNGADBallonWnd::shared())
        popup->fnShowADBallon(true);
}

JNIEXPORT jboolean JNICALL Java_org_petcafe_probe_ProbeSupport_balloonShown(JNIEnv*, jclass)
{
    SNGADBallonWnd* popup = SNGADBallonWnd::shared();
    return popup && ScreenTargets::onScreen(popup) ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
