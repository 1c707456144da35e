/*
 * Turns plain C++ calls into calls of static Java methods through engine::javaSide(). A wrapper
 * picks the class, the Java method name and the JNI signature, and packs its arguments as
 * JavaValue in the order the signature lists them. The small helpers below cover the common
 * shapes: no argument, one required text, a text answer and a yes or no answer. Calls that end or
 * restart the app write out the pending settings first.
 */
#include "net/JavaCalls.h"

#include <initializer_list>
#include <vector>

#include "data/CellConvert.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/SettingsStore.h"

std::string AppVersion;

namespace {

using engine::JavaValue;

constexpr const char* kNoData = "no_data";

// The signature is a JNI descriptor: "(I)V" takes an int and returns nothing,
// "()Ljava/lang/String;" takes nothing and returns a text. Java methods are looked up by name and
// descriptor together, so a change to either has to be made on both sides.
engine::JavaMethod helper(const char* name, const char* signature)
{
    return {kEngineHelperClass, name, signature};
}

// Optional texts: null goes over as "no_data".
JavaValue textOrNoData(const char* text)
{
    // Null is replaced before the std::string is built, because building one from a null pointer
    // is undefined. An empty text is not null and goes over as it is.
    return std::string(text ? text : kNoData);
}

// False when the Java side lacks the method: nothing was called.
bool callVoid(const engine::JavaMethod& m, std::initializer_list<JavaValue> args = {})
{
    const std::vector<JavaValue> list(args);
    return engine::javaSide().callVoid(m, list);
}

// True tells that the Java method was there to call, not that what it started succeeded.
bool voidHelper(const char* name) { return callVoid(helper(name, "()V")); }

// A one-text method whose text is required.
void requiredText(const char* name, const char* text)
{
    // Only null stops the call; an empty text is still sent.
    if (!text)
        return;
    callVoid(helper(name, "(Ljava/lang/String;)V"), {std::string(text)});
}

std::string stringHelper(const char* name)
{
    return engine::javaSide().callString(helper(name, "()Ljava/lang/String;"));
}

// False has two meanings here: Java answered false, or the method was not found.
bool boolHelper(const char* name)
{
    return engine::javaSide().callBool(helper(name, "()Z"));
}

} // namespace

// --- app lifecycle and dialogs -----------------------------------------------------------
void showDialog_QuitJNI(const char* message, const char* title)
{
    if (!message)
        return;
    // The order is swapped against the C++ parameters. Both are strings, so the signature would
    // not catch a mix-up. A null title is sent as "no_data", while a null message shows no dialog.
    callVoid(helper("showDialog_Quit", "(Ljava/lang/String;Ljava/lang/String;)V"),
             {textOrNoData(title), std::string(message)});
}

void SetGameInitJNI() { voidHelper("SetGameInitJNI"); }
// The app ends (or starts over) without another frame: the settings of this one go first.
void RestartApp()
{
    engine::SettingsStore::flushAllPending();
    voidHelper("RestartApp");
}
void fnAppExit(int kind)
{
    // Flushed for every kind, before Java gets the call, since no later frame can be counted on to
    // save the settings.
    engine::SettingsStore::flushAllPending();
    callVoid(helper("fnExitApp", "(I)V"), {kind});
}
void fnKillApp()
{
    engine::SettingsStore::flushAllPending();
    voidHelper("KillApp");
}
void C_JavaControlType(int type) { callVoid(helper("C_JavaControlType", "(I)V"), {type}); }
void ReconnectWifi() { voidHelper("ReconnectWifi"); }
// Java has two methods without arguments here instead of one taking a flag, so the choice is made
// by name.
void fnShowProgressJNI(bool show) { voidHelper(show ? "fnStartProgress" : "fnStopProgress"); }
// Also called from the zip worker thread, around the unpacking of the patch archive, so it cannot
// be assumed to run on the main thread.
void StopVideoJNI(int state) { callVoid(helper("StopVideoJNI", "(I)V"), {state}); }
// A missing Java method also gives 0 and so reads as no network.
int getNetWorkState() { return engine::javaSide().callInt(helper("getConnectivityStatus", "()I")); }

// --- pages and pushes --------------------------------------------------------------------
void goUrlPage(const char* url, bool flag)
{
    if (!url)
        return;
    callVoid(helper("goUrlPage", "(Ljava/lang/String;Z)V"), {std::string(url), flag});
}

void goUrlUpdatePage(const char* url) { requiredText("goUrlUpdatePage", url); }
void goUrlPageReview(const char* url) { requiredText("goUrlPageReview", url); }
void SetLocalPush(const char* text) { requiredText("SetLocalPush", text); }
// The Java name lacks the JNI ending of the wrapper, whereas SetGameInitJNI is spelled the same on
// both sides. The quoted name is the one that must match Java.
void SetServerPushJNI(const char* text) { requiredText("SetServerPush", text); }

// --- analytics and attribution -----------------------------------------------------------
void SendPetLog(const char* record) { requiredText("SendPetLog", record); }

void sendPartyTrackJNI(int type, const char* text)
{
    callVoid(helper("sendPartyTrack", "(ILjava/lang/String;)V"), {type, textOrNoData(text)});
}

// --- store purchases ---------------------------------------------------------------------
void SendShopCode(const char* code) { requiredText("SendShopCode", code); }

void SendTID(const char* tid, const char* data)
{
    if (!tid)
        return;
    // SendTID("T1", nullptr) sends "T1" and "no_data"; a null tid sends nothing, whatever the
    // data.
    callVoid(helper("SendTID", "(Ljava/lang/String;Ljava/lang/String;)V"), {std::string(tid), textOrNoData(data)});
}

// The verdict is passed on unchanged, here and in the next two; none of them checks its letter.
void SendVerify(const char* verdict) { requiredText("SendVerify", verdict); }
void SendConsume(const char* verdict) { requiredText("SendConsume", verdict); }
void SendCnacel(const char* verdict) { requiredText("SendCnacel", verdict); }

// --- sign-in -----------------------------------------------------------------------------
void getUUIDJNI() { voidHelper("getUUID"); }
void FaceBookLoginButtonShowJNI() { voidHelper("FaceBookLoginButtonShow"); }
void FaceBookLoginJNI() { voidHelper("FaceBookLogin"); }
void GooglesignIn_Login() { voidHelper("GooglesignIn_Login"); }
void GooglesignIn() { voidHelper("GooglesignIn"); }
void GooglesignOut() { voidHelper("GooglesignOut"); }
void LogOut() { voidHelper("LogOut"); }

// --- Google Play Games -------------------------------------------------------------------
void setAddGoogleAchive(int number) { callVoid(helper("setAddGoogleAchive", "(I)V"), {number}); }
void setShowGoogleAchive() { voidHelper("setShowGoogleAchive"); }
void setAddGoogleLeaderboard(int board, int score)
{
    // Board first, then score: both are ints, so the signature cannot reveal a swap.
    callVoid(helper("setAddGoogleLeaderboard", "(II)V"), {board, score});
}
void setShowGoogleLeaderboard() { voidHelper("setShowGoogleLeaderboard"); }

// --- device facts ------------------------------------------------------------------------
std::string getPhoneName() { return stringHelper("getPhoneName"); }
int fnPhoneMemorySizeCheck()
{
    // Java answers with a double (the D). A plain cast of one outside the range of int would be
    // undefined, so the value goes through clampTo.
    return clampTo<int>(engine::javaSide().callDouble(helper("getMemorySizeCheck", "()D")));
}
std::string getPhoneNumber() { return stringHelper("getPhoneNumber"); }
std::string getPaste() { return stringHelper("getPaste"); }
std::string getContry() { return stringHelper("getContry"); }
std::string getLanguage() { return stringHelper("getLanguage"); }
std::string getWritablePath() { return stringHelper("getWritablePath"); }

// --- video ads -----------------------------------------------------------------------------
void fnAdmobRewardVideoInitJNI(const char* id) { requiredText("AdmobRewardVideoInitJNI", id); }
// Reports whether the call could be made, while fnIsAdmobRewardVideoJNI below returns Java's own
// answer. The other two ad networks follow the same split.
bool fnAdmobRewardVideoShowJNI() { return voidHelper("AdmobRewardVideoShowJNI"); }
bool fnIsAdmobRewardVideoJNI() { return boolHelper("isAdmobRewardVideoJNI"); }
void fnAdmobRewardReLoad() { voidHelper("AdmobRewardReloadJNI"); }
void fnUnityAdsInit(const char* id) { requiredText("UnityAdsInitJNI", id); }
bool fnUnityAdsShow() { return voidHelper("UnityAdsShowJNI"); }
bool fnIsUnityAds() { return boolHelper("isUnityAdsJNI"); }
void fnAppLovinInitJNI() { voidHelper("AppLovinInitJNI"); }
bool fnAppLovinWatchCheckJNI() { return boolHelper("isAppLovinWatchCheckJNI"); }
bool fnAppLovinShowJNI() { return voidHelper("AppLovinShowJNI"); }
void fnAppLovinReLoad() { voidHelper("AppLovinReloadJNI"); }

// --- community widget --------------------------------------------------------------------
void startImageWrite(int kind, const char* a, const char* b, const char* file)
{
    // Spelled out in full because helper() fills in the engine class and this method lives in the
    // widget class. All three texts are optional, so a null among them does not stop the call.
    callVoid({kCafeSdkClass, "startImageWrite", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
             {kind, textOrNoData(a), textOrNoData(b), textOrNoData(file)});
}

// Returns a copy, so a text fetched before the version was reported stays empty.
std::string GetVersionJNI() { return AppVersion; }
