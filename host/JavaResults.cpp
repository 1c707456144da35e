/*
 * Plays the Java entry points on the application object from a fixed table. Each row holds a
 * result's name, its argument words and kinds, the entry point and a deliver function. The
 * functions read their arguments by position, so the argument list has to fit the row's kinds
 * before deliver is called. Rows marked false for the application ignore the app pointer and work
 * on the reported version, the focused text field or the recording Java side instead. Lookup goes
 * by name, and the help text is printed from the same rows.
 */
#include "JavaResults.h"

#include <array>
#include <cstdlib>

#include "app/GameApplication.h"
#include "net/JavaCalls.h"
#include "engine/input/TextField.h"
#include "engine/platform/RecordingJavaSide.h"

namespace {

// Gives the argument as a C string, or nullptr for a Java null. The pointer borrows the string
// inside the argument vector, so it is valid only while that vector lives unchanged. The index is
// not range checked: i must be below a.size().
const char* text(const JavaArgs& a, std::size_t i) { return a[i] ? a[i]->c_str() : nullptr; }
// Numbers were checked when the script was read.
int number(const JavaArgs& a, std::size_t i) { return a[i] ? std::atoi(a[i]->c_str()) : 0; }

using Entry = JavaResults::Entry;

// Whether a video network has an ad ready is the Java side's answer to the game's question, not
// an entry point: on the recording Java side it becomes the scripted result of that question.
void setAdReady(int network, bool ready)
{
    // The position in this array is the network number minus one, so network 2 asks
    // isAdmobRewardVideoJNI. The range test below keeps the index inside these three names.
    static constexpr const char* kReadyMethods[] = {"isUnityAdsJNI", "isAdmobRewardVideoJNI", "isAppLovinWatchCheckJNI"};
    // On any other Java side the cast gives null and the call does nothing, since there is no
    // scripted answer to set there.
    auto* recording = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
    if (recording && network >= 1 && network <= 3)
        recording->setResult(kEngineHelperClass, kReadyMethods[network - 1], ready);
}

// Sign-in and device results first: those are what the start-up and the login wait for.
const std::array<Entry, 33> kEntries{{
    {"google-signin", "ID A B", "sss", "nativeGetGoogleUserInfo", true,
     [](GameApplication* app, const JavaArgs& a) { app->getGoogleUserInfo(text(a, 0), text(a, 1), text(a, 2)); }},
    {"guest-signin", "", "", "nativeFacebookLoginGuest", true,
     [](GameApplication* app, const JavaArgs&) { app->FacebookLogin_Guest(); }},
    {"show-login", "", "", "nativeShowLogIn", true, [](GameApplication* app, const JavaArgs&) { app->ShowLoginBtn(); }},
    {"facebook-user", "ID NAME URL", "sss", "nativeGetFacebookUserInfo", true,
     [](GameApplication* app, const JavaArgs& a) { app->getFacebookUserInfo(text(a, 0), text(a, 1), text(a, 2)); }},
    {"facebook-friend", "ID NAME URL", "sss", "nativeGetFacebookFriendInfo", true,
     [](GameApplication* app, const JavaArgs& a) { app->getFacebookFriendInfo(text(a, 0), text(a, 1), text(a, 2)); }},
    {"facebook-state", "0|1", "i", "nativeSetFacebookStateChange", true,
     [](GameApplication* app, const JavaArgs& a) { app->setFacebookStateChange(number(a, 0) != 0); }},
    {"locale", "COUNTRY LANGUAGE", "ss", "nativeSetLocale", true,
     [](GameApplication* app, const JavaArgs& a) { app->SetLocale(text(a, 0), text(a, 1)); }},
    {"uuid", "UUID", "s", "nativegetUUID", true, [](GameApplication* app, const JavaArgs& a) { app->setUUID(text(a, 0)); }},
    {"rid", "RID", "s", "nativeSetRID", true, [](GameApplication* app, const JavaArgs& a) { app->setRID(text(a, 0)); }},
    {"mac", "ADDRESS", "s", "nativeMacAddress", true,
     [](GameApplication* app, const JavaArgs& a) { app->andoirdMacAddress(text(a, 0)); }},
    {"version", "VERSION", "s", "nativeGetVerSion", false,
     [](GameApplication*, const JavaArgs& a) { AppVersion = a[0] ? *a[0] : std::string(); }},
    {"config-retry", "", "", "nativeRestartCheckConfig", true,
     [](GameApplication* app, const JavaArgs&) { app->fnCheckConfigResume(); }},
    {"back-key", "", "", "nativeBackKey", true, [](GameApplication* app, const JavaArgs&) { app->fnBackKey(); }},
    {"billing", "CODE", "i", "nativeResponseBilling", true,
     [](GameApplication* app, const JavaArgs& a) { app->responseBilling(number(a, 0)); }},
    // The store purchase steps: the store's values, as the Java side passes them.
    {"bill-regist", "V1 V2 V3 V4 V5 V6", "ssssss", "nativeRegistCall", true,
     [](GameApplication* app, const JavaArgs& a) {
         // Reads positions 0 to 5, so the list must hold six entries; a NULL word still fills its
         // place and arrives as nullptr.
         app->registCall(text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5));
     }},
    {"bill-verify", "V1 V2 V3 V4 V5 V6 V7", "sssssss", "nativeVerifyCall", true,
     [](GameApplication* app, const JavaArgs& a) {
         // One value more than the registration: positions 0 to 6 are read.
         app->verifyCall(text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5), text(a, 6));
     }},
    // The same steps under the store's own names (the store calls a cancel without values too).
    {"regist", "V1 V2 V3 V4 V5 V6", "ssssss", "nativeRegistCall", true,
     [](GameApplication* app, const JavaArgs& a) {
         // The same operation as bill-regist, so both names behave alike.
         app->registCall(text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5));
     }},
    {"verify", "V1 V2 V3 V4 V5 V6 V7", "sssssss", "nativeVerifyCall", true,
     [](GameApplication* app, const JavaArgs& a) {
         // The same operation as bill-verify, with the same seven positions.
         app->verifyCall(text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5), text(a, 6));
     }},
    {"consume", "V1 V2", "ss", "nativeConsumeDataCall", true,
     [](GameApplication* app, const JavaArgs& a) { app->consumeDataCall(text(a, 0), text(a, 1)); }},
    // Without values the cancel names the kept transaction.
    {"cancel", "[V1 V2]", "ss", "nativeCancelTransactionCall", true,
     [](GameApplication* app, const JavaArgs& a) {
         // The size is tested before each read because this list may be empty or short. With one
         // value the first is passed and the second is nullptr.
         app->cancelTransactionCall(a.size() > 0 ? text(a, 0) : nullptr, a.size() > 1 ? text(a, 1) : nullptr);
     }},
    {"bill-consume", "V1 V2", "ss", "nativeConsumeDataCall", true,
     [](GameApplication* app, const JavaArgs& a) { app->consumeDataCall(text(a, 0), text(a, 1)); }},
    {"bill-cancel", "V1 V2", "ss", "nativeCancelTransactionCall", true,
     [](GameApplication* app, const JavaArgs& a) { app->cancelTransactionCall(text(a, 0), text(a, 1)); }},
    {"product", "CODE DATA", "ss", "nativeSetProductInfo", true,
     [](GameApplication* app, const JavaArgs& a) { app->fnSetProductData(text(a, 0), text(a, 1)); }},
    {"noty-close", "", "", "nativeOneDayNotyViewClose", true,
     [](GameApplication* app, const JavaArgs&) { app->fnOneDayNotyClose(); }},
    {"push-get", "", "", "nativePushDoGet", true, [](GameApplication* app, const JavaArgs&) { app->ShowPushDoGet(); }},
    {"push-friend", "", "", "nativePushCreateFriend", true,
     [](GameApplication* app, const JavaArgs&) { app->PushCreateFriend(); }},
    {"ads-time", "NETWORK VALUE", "ii", "nativeAdsTime", true,
     [](GameApplication* app, const JavaArgs& a) { app->fnADTimer(number(a, 0), number(a, 1)); }},
    {"ads-result", "RESULT", "i", "nativeUnityAdsResult", true,
     [](GameApplication* app, const JavaArgs& a) { app->fnUnityAdsResult(number(a, 0)); }},
    {"ads-state", "STATE", "i", "nativeAdMobState", true,
     [](GameApplication* app, const JavaArgs& a) { app->fnUnityAdsResult(number(a, 0)); }},
    {"ads-ready", "NETWORK 0|1", "ii", "isUnityAdsJNI|isAdmobRewardVideoJNI|isAppLovinWatchCheckJNI", false,
     [](GameApplication*, const JavaArgs& a) { setAdReady(number(a, 0), number(a, 1) != 0); }},
    {"screenshot", "", "", "nativeScreenShot", true,
     [](GameApplication* app, const JavaArgs&) { app->onCafeSdkWidgetScreenshotClick(); }},
    {"logout", "", "", "nativeLogOut", true, [](GameApplication* app, const JavaArgs&) { app->fnLogOut(true); }},
    // The keyboard's text reaches the focused text field (a cafe's name at its creation).
    {"insert-text", "TEXT", "s", "nativeInsertText", false,
     [](GameApplication*, const JavaArgs& a) { engine::TextField::typeIntoFocused(a[0] ? *a[0] : std::string()); }},
}};

} // namespace

// A view of the static table, in table order; it stays valid for the whole run and owns nothing.
std::span<const JavaResults::Entry> JavaResults::entries() { return kEntries; }

// Compares the whole name, upper and lower case distinct, and returns a pointer into the static
// table that the caller must not free.
const JavaResults::Entry* JavaResults::find(const std::string& name)
{
    // A plain walk in table order, so with equal names the earlier row would win.
    for (const Entry& e : kEntries)
        if (name == e.name)
            return &e;
    // An unknown name is no error here; the caller has to test for null.
    return nullptr;
}

// Builds the list from the table itself, so a new row appears in the help without further work.
std::string JavaResults::helpText()
{
    std::string out;
    for (const Entry& e : kEntries) {
        // The first character of args tells an empty list from a filled one, so a name without
        // arguments gets no trailing blank here.
        std::string words = std::string(e.name) + (e.args[0] ? std::string(" ") + e.args : "");
        // Pads to a column of 30, but keeps at least one blank after longer words. "locale COUNTRY
        // LANGUAGE" has 23 characters and grows to 30; the seven values of bill-verify make 32 and
        // grow to 33.
        words.resize(std::max<std::size_t>(words.size() + 1, 30), ' ');
        out += "    " + words + e.entryPoint + "\n";
    }
    return out;
}
