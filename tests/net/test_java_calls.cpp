// The native wrappers of the Java side: which static method each one calls, with which JNI
// signature and arguments, how null texts travel, and what a missing method answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/JavaCalls.h"
#include "engine/platform/RecordingJavaSide.h"

namespace {

using engine::JavaValue;

// Each test runs against its own RecordingJavaSide, installed in SetUp and replaced in TearDown by
// the side that was there before. The wrappers under test are free functions that take no Java
// object, so swapping the installed side is how a test gets to see their calls.
class JavaCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the move, because the unique_ptr is null once it has
        // been handed to setJavaSide.
        auto recording = std::make_unique<engine::RecordingJavaSide>();
        java = recording.get();
        // setJavaSide answers the side it replaces. Keeping that side alive here lets TearDown put
        // it back.
        m_previous = engine::setJavaSide(std::move(recording));
    }
    void TearDown() override
    {
        // From here on the recording side is no longer the installed one, so java must not be used
        // after this line.
        engine::setJavaSide(std::move(m_previous));
        // AppVersion is a global that outlives the test. Without the reset, a version text set by
        // one test would still be there for the next one in the same process, and the version test
        // begins by expecting an empty text.
        AppVersion.clear();
    }
    // A non-owning view of the installed side, used to script results and read the recorded calls.
    // It is valid between SetUp and TearDown.
    engine::RecordingJavaSide* java = nullptr;

private:
    std::unique_ptr<engine::JavaSide> m_previous;
};

// The JNI descriptor of a Java String. Inside a signature the descriptors stand next to each other
// with no separator, which is why the tables can join them with plain +.
constexpr const char* S = "Ljava/lang/String;";
// Puts the parameter descriptors in parentheses and the result descriptor after them: sig("I" + s,
// "V") gives "(ILjava/lang/String;)V", and sig("", S) gives "()Ljava/lang/String;".
std::string sig(const std::string& params, const char* result) { return "(" + params + ")" + result; }

// One row of the wrapper table: a call to make, and the single Java call it must lead to.
struct CallCase {
    const char* label;
    // The wrapper call is stored as a closure, so wrappers with different parameters and result
    // types fit one table. Any result is dropped here; the results test looks at those.
    std::function<void()> call;
    const char* className;
    const char* method;
    // Owned text, not a pointer, because sig() builds most of the signatures at run time.
    std::string signature;
    // Expected arguments in the order Java receives them, which can differ from the wrapper's own
    // parameter order.
    std::vector<JavaValue> args;
};

// Builds the table. Two rules show up in its rows. A null text that the wrapper tolerates travels
// as "no_data", while an empty text stays empty, as the two screenshot rows show side by side. The
// quit dialog swaps its parameters: showDialog_QuitJNI("msg", "ttl") must arrive as "ttl", "msg".
// Both are strings, so the signature alone would not reveal a wrong order.
std::vector<CallCase> callCases()
{
    const char* H = kEngineHelperClass;
    const std::string s = S;
    // Texts are spelled std::string so that each one is held as JavaValue's text alternative; the
    // comparison with the recorded arguments looks at the kind of value as well as its content.
    // The method column is the Java name, which is not always the wrapper's: fnAppExit calls
    // fnExitApp, and fnShowProgressJNI picks fnStartProgress or fnStopProgress by its flag instead
    // of passing the flag on.
    return {
        {"quit dialog, title first", [] { showDialog_QuitJNI("msg", "ttl"); }, H, "showDialog_Quit", sig(s + s, "V"),
         {std::string("ttl"), std::string("msg")}},
        {"quit dialog, null title", [] { showDialog_QuitJNI("msg", nullptr); }, H, "showDialog_Quit", sig(s + s, "V"),
         {std::string("no_data"), std::string("msg")}},
        {"game init", [] { SetGameInitJNI(); }, H, "SetGameInitJNI", "()V", {}},
        {"restart", [] { RestartApp(); }, H, "RestartApp", "()V", {}},
        {"exit", [] { fnAppExit(1); }, H, "fnExitApp", "(I)V", {1}},
        {"kill", [] { fnKillApp(); }, H, "KillApp", "()V", {}},
        {"control type", [] { C_JavaControlType(6); }, H, "C_JavaControlType", "(I)V", {6}},
        {"reconnect wifi", [] { ReconnectWifi(); }, H, "ReconnectWifi", "()V", {}},
        {"spinner on", [] { fnShowProgressJNI(true); }, H, "fnStartProgress", "()V", {}},
        {"spinner off", [] { fnShowProgressJNI(false); }, H, "fnStopProgress", "()V", {}},
        {"video state", [] { StopVideoJNI(2); }, H, "StopVideoJNI", "(I)V", {2}},
        {"network state", [] { getNetWorkState(); }, H, "getConnectivityStatus", "()I", {}},
        {"url page", [] { goUrlPage("http://a/", true); }, H, "goUrlPage", sig(s + "Z", "V"), {std::string("http://a/"), true}},
        {"update page", [] { goUrlUpdatePage("u"); }, H, "goUrlUpdatePage", sig(s, "V"), {std::string("u")}},
        {"review page", [] { goUrlPageReview("r"); }, H, "goUrlPageReview", sig(s, "V"), {std::string("r")}},
        {"local push", [] { SetLocalPush("60:1:hi"); }, H, "SetLocalPush", sig(s, "V"), {std::string("60:1:hi")}},
        {"server push", [] { SetServerPushJNI("p"); }, H, "SetServerPush", sig(s, "V"), {std::string("p")}},
        {"pet log", [] { SendPetLog("rec"); }, H, "SendPetLog", sig(s, "V"), {std::string("rec")}},
        {"party track", [] { sendPartyTrackJNI(3, "q"); }, H, "sendPartyTrack", sig("I" + s, "V"), {3, std::string("q")}},
        {"party track, null text", [] { sendPartyTrackJNI(1, nullptr); }, H, "sendPartyTrack", sig("I" + s, "V"),
         {1, std::string("no_data")}},
        {"uuid", [] { getUUIDJNI(); }, H, "getUUID", "()V", {}},
        {"social button", [] { FaceBookLoginButtonShowJNI(); }, H, "FaceBookLoginButtonShow", "()V", {}},
        {"social login", [] { FaceBookLoginJNI(); }, H, "FaceBookLogin", "()V", {}},
        {"google login page", [] { GooglesignIn_Login(); }, H, "GooglesignIn_Login", "()V", {}},
        {"google sign-in", [] { GooglesignIn(); }, H, "GooglesignIn", "()V", {}},
        {"google sign-out", [] { GooglesignOut(); }, H, "GooglesignOut", "()V", {}},
        {"logout", [] { LogOut(); }, H, "LogOut", "()V", {}},
        {"achievement", [] { setAddGoogleAchive(7); }, H, "setAddGoogleAchive", "(I)V", {7}},
        {"achievements screen", [] { setShowGoogleAchive(); }, H, "setShowGoogleAchive", "()V", {}},
        {"leaderboard", [] { setAddGoogleLeaderboard(2, 900); }, H, "setAddGoogleLeaderboard", "(II)V", {2, 900}},
        {"leaderboard screen", [] { setShowGoogleLeaderboard(); }, H, "setShowGoogleLeaderboard", "()V", {}},
        {"phone name", [] { getPhoneName(); }, H, "getPhoneName", sig("", S), {}},
        {"memory size", [] { fnPhoneMemorySizeCheck(); }, H, "getMemorySizeCheck", "()D", {}},
        {"phone number", [] { getPhoneNumber(); }, H, "getPhoneNumber", sig("", S), {}},
        {"paste", [] { getPaste(); }, H, "getPaste", sig("", S), {}},
        {"country", [] { getContry(); }, H, "getContry", sig("", S), {}},
        {"language", [] { getLanguage(); }, H, "getLanguage", sig("", S), {}},
        {"admob init", [] { fnAdmobRewardVideoInitJNI("unit"); }, H, "AdmobRewardVideoInitJNI", sig(s, "V"), {std::string("unit")}},
        {"admob show", [] { fnAdmobRewardVideoShowJNI(); }, H, "AdmobRewardVideoShowJNI", "()V", {}},
        {"admob ready", [] { fnIsAdmobRewardVideoJNI(); }, H, "isAdmobRewardVideoJNI", "()Z", {}},
        {"admob reload", [] { fnAdmobRewardReLoad(); }, H, "AdmobRewardReloadJNI", "()V", {}},
        {"unity init", [] { fnUnityAdsInit("game"); }, H, "UnityAdsInitJNI", sig(s, "V"), {std::string("game")}},
        {"unity show", [] { fnUnityAdsShow(); }, H, "UnityAdsShowJNI", "()V", {}},
        {"unity ready", [] { fnIsUnityAds(); }, H, "isUnityAdsJNI", "()Z", {}},
        {"applovin init", [] { fnAppLovinInitJNI(); }, H, "AppLovinInitJNI", "()V", {}},
        {"applovin ready", [] { fnAppLovinWatchCheckJNI(); }, H, "isAppLovinWatchCheckJNI", "()Z", {}},
        {"applovin show", [] { fnAppLovinShowJNI(); }, H, "AppLovinShowJNI", "()V", {}},
        {"applovin reload", [] { fnAppLovinReLoad(); }, H, "AppLovinReloadJNI", "()V", {}},
        {"store purchase", [] { SendShopCode("package_3"); }, H, "SendShopCode", sig(s, "V"), {std::string("package_3")}},
        {"transaction id", [] { SendTID("T-77", "gold_55"); }, H, "SendTID", sig(s + s, "V"),
         {std::string("T-77"), std::string("gold_55")}},
        {"transaction id, no product text", [] { SendTID("T-77", nullptr); }, H, "SendTID", sig(s + s, "V"),
         {std::string("T-77"), std::string("no_data")}},
        {"verify verdict", [] { SendVerify("Y"); }, H, "SendVerify", sig(s, "V"), {std::string("Y")}},
        {"consume verdict", [] { SendConsume("N"); }, H, "SendConsume", sig(s, "V"), {std::string("N")}},
        {"cancel verdict", [] { SendCnacel("E"); }, H, "SendCnacel", sig(s, "V"), {std::string("E")}},
        {"screenshot", [] { startImageWrite(-1, "", "", "screenshot.png"); }, kCafeSdkClass, "startImageWrite",
         sig("I" + s + s + s, "V"), {-1, std::string(), std::string(), std::string("screenshot.png")}},
        {"screenshot, null texts", [] { startImageWrite(-1, nullptr, nullptr, nullptr); }, kCafeSdkClass, "startImageWrite",
         sig("I" + s + s + s, "V"), {-1, std::string("no_data"), std::string("no_data"), std::string("no_data")}},
    };
}

// Runs each row on the same recording side and compares class, method, signature and arguments
// with the one recorded call. A new wrapper is covered by adding a row to callCases().
TEST_F(JavaCallsTest, EachWrapperCallsItsMethodWithItsSignatureAndArguments)
{
    for (const CallCase& c : callCases()) {
        SCOPED_TRACE(c.label);
        // Drops the preceding row's call, so that the count of one below speaks about this row
        // alone.
        java->clearCalls();
        c.call();
        // Checked before the count, because a call that does not fit its signature ends up as a
        // failed lookup, and this message then explains why no call was recorded.
        EXPECT_TRUE(java->failedLookups().empty()) << "arguments did not fit the signature";
        // An ASSERT, since the next line reads element 0. It leaves the whole test, so rows after
        // a failing one are not run.
        ASSERT_EQ(java->calls().size(), 1u);
        const auto& call = java->calls()[0];
        EXPECT_EQ(call.method.className, c.className);
        EXPECT_EQ(call.method.name, c.method);
        EXPECT_EQ(call.method.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
}

// Covers the texts a wrapper cannot do without. With null there, it must give up before touching
// Java, so neither a call nor a failed lookup is recorded. The other argument being present does
// not help: a quit dialog with a title but no message is dropped, whereas a message with no title
// is sent with "no_data".
TEST_F(JavaCallsTest, RequiredTextsThatAreNullCallNothing)
{
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"quit dialog", [] { showDialog_QuitJNI(nullptr, "title"); }},
        {"url page", [] { goUrlPage(nullptr, false); }},
        {"update page", [] { goUrlUpdatePage(nullptr); }},
        {"review page", [] { goUrlPageReview(nullptr); }},
        {"local push", [] { SetLocalPush(nullptr); }},
        {"server push", [] { SetServerPushJNI(nullptr); }},
        {"pet log", [] { SendPetLog(nullptr); }},
        {"admob init", [] { fnAdmobRewardVideoInitJNI(nullptr); }},
        {"unity init", [] { fnUnityAdsInit(nullptr); }},
        {"store purchase", [] { SendShopCode(nullptr); }},
        {"transaction id", [] { SendTID(nullptr, "gold_55"); }},
        {"verify verdict", [] { SendVerify(nullptr); }},
        {"consume verdict", [] { SendConsume(nullptr); }},
        {"cancel verdict", [] { SendCnacel(nullptr); }},
    };
    // The lists are not cleared between rows, as they must stay empty throughout. A call let
    // through by one row therefore makes the following rows fail too, and the first label reported
    // is the one to look at.
    for (const auto& [label, call] : cases) {
        SCOPED_TRACE(label);
        call();
        EXPECT_TRUE(java->calls().empty());
        EXPECT_TRUE(java->failedLookups().empty());
    }
}

// Reads each wrapper twice: once with a scripted Java result, to check the conversion, and once
// with the method marked missing, to check the fallback of 0, false or an empty text.
TEST_F(JavaCallsTest, ResultsComeBackConvertedAndMissingMethodsAnswerTheirDefault)
{
    const char* H = kEngineHelperClass;
    struct ResultCase {
        const char* method;
        JavaValue scripted;
        // Printing the result lets int, bool and text wrappers share one table. A bool goes
        // through std::to_string, so true reads "1" and false "0".
        std::function<std::string()> read;  // the wrapper's result, printed
        std::string expected;
        std::string whenMissing;
    };
    // The memory size arrives as a Java double and is cut, not rounded, to an int: 2047.9 reads
    // 2047. A Java null for a text reads as an empty text, the same answer as a missing method
    // gives.
    const std::vector<ResultCase> cases = {
        {"getConnectivityStatus", 2, [] { return std::to_string(getNetWorkState()); }, "2", "0"},
        {"getPhoneName", std::string("Pixel"), [] { return getPhoneName(); }, "Pixel", ""},
        {"getPhoneNumber", std::string("010"), [] { return getPhoneNumber(); }, "010", ""},
        {"getPaste", std::string("CODE1"), [] { return getPaste(); }, "CODE1", ""},
        {"getContry", std::string("TW"), [] { return getContry(); }, "TW", ""},
        {"getLanguage", std::string("ko"), [] { return getLanguage(); }, "ko", ""},
        {"getLanguage", engine::JavaNull{}, [] { return getLanguage(); }, "", ""},
        {"getMemorySizeCheck", 2047.9, [] { return std::to_string(fnPhoneMemorySizeCheck()); }, "2047", "0"},
        // A Java side's size past the int range saturates; not a number reads 0.
        {"getMemorySizeCheck", 1e30, [] { return std::to_string(fnPhoneMemorySizeCheck()); }, "2147483647", "0"},
        {"getMemorySizeCheck", std::nan(""), [] { return std::to_string(fnPhoneMemorySizeCheck()); }, "0", "0"},
        {"isAdmobRewardVideoJNI", true, [] { return std::to_string(fnIsAdmobRewardVideoJNI()); }, "1", "0"},
        {"isUnityAdsJNI", true, [] { return std::to_string(fnIsUnityAds()); }, "1", "0"},
        {"isAppLovinWatchCheckJNI", true, [] { return std::to_string(fnAppLovinWatchCheckJNI()); }, "1", "0"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.method);
        java->setResult(H, c.method, c.scripted);
        // Needed because getLanguage and getMemorySizeCheck have several rows, and the row before
        // left the method marked missing.
        java->setMissing(H, c.method, false);
        EXPECT_EQ(c.read(), c.expected);
        java->setMissing(H, c.method);
        // The successful read above was recorded as a call. Clearing it makes the empty check
        // below apply to the read of the missing method.
        java->clearCalls();
        EXPECT_EQ(c.read(), c.whenMissing);
        EXPECT_TRUE(java->calls().empty());
    }
}

// Takes one method from each of the two Java classes. The wrappers must return normally when the
// lookup fails, although they have no result to report it with.
TEST_F(JavaCallsTest, MissingVoidMethodsCallNothing)
{
    java->setMissing(kEngineHelperClass, "showDialog_Quit");
    java->setMissing(kCafeSdkClass, "startImageWrite");
    showDialog_QuitJNI("m", "t");
    startImageWrite(-1, "", "", "screenshot.png");
    EXPECT_TRUE(java->calls().empty());
    // One failed lookup for each wrapper shows that both did try, unlike a null required text,
    // which ends before the lookup.
    EXPECT_EQ(java->failedLookups().size(), 2u);
}

// GetVersionJNI answers the AppVersion global, despite its name. Until something assigns that
// global, the version is an empty text.
TEST_F(JavaCallsTest, VersionIsTheReportedTextWithoutAJavaCall)
{
    EXPECT_EQ(GetVersionJNI(), "");
    AppVersion = "1.0.7";
    EXPECT_EQ(GetVersionJNI(), "1.0.7");
    EXPECT_TRUE(java->calls().empty());
}

} // namespace
