#pragma once
// Wrappers of the static Java methods the game calls. A method that cannot be found is not
// called and its wrapper returns 0, false or an empty text. Wrappers whose text is required
// skip the call on a null text; the others send "no_data" in its place.
#include <string>

// The engine's Java helper class, extended with the game's static methods.
inline constexpr const char* kEngineHelperClass = "org/petcafe/engine/EngineHelper";
// The community widget class.
inline constexpr const char* kCafeSdkClass = "com/Feltrane/Corvada/CafeSdk";

// The app version the Java side reported (nativeGetVerSion sets it); empty until then.
extern std::string AppVersion;

// --- app lifecycle and dialogs -----------------------------------------------------------
// The Java quit dialog (it ends the app or offers a retry). Java receives the title first.
void showDialog_QuitJNI(const char* message, const char* title);
void SetGameInitJNI();
void RestartApp();
// Window controller: asks the activity to quit (0), or to show the exit advertisement first (1).
void fnAppExit(int kind);
void fnKillApp();
void C_JavaControlType(int type);
void ReconnectWifi();
// Shows (fnStartProgress) or hides (fnStopProgress) the native progress spinner.
void fnShowProgressJNI(bool show);
// The intro video state the Java side polls: 1 while the patch archive is unpacked, 2 after.
void StopVideoJNI(int state);
// The connectivity state; 0 means no network.
int getNetWorkState();

// --- pages and pushes --------------------------------------------------------------------
void goUrlPage(const char* url, bool flag);
void goUrlUpdatePage(const char* url);
void goUrlPageReview(const char* url);
// "%d:%d:%s": alarm second, channel, message.
void SetLocalPush(const char* text);
void SetServerPushJNI(const char* text);

// --- analytics and attribution -----------------------------------------------------------
// Hands one analytics upload text to the Java side; a null text is not sent.
void SendPetLog(const char* record);
// An install-attribution event; a null text is sent as "no_data".
void sendPartyTrackJNI(int type, const char* text);

// --- sign-in -----------------------------------------------------------------------------
// The answers come back later through the JNI entry points.
void getUUIDJNI();
void FaceBookLoginButtonShowJNI();
void FaceBookLoginJNI();
void GooglesignIn_Login();
void GooglesignIn();
void GooglesignOut();
void LogOut();

// --- Google Play Games -------------------------------------------------------------------
void setAddGoogleAchive(int number);
void setShowGoogleAchive();
void setAddGoogleLeaderboard(int board, int score);
void setShowGoogleLeaderboard();

// --- device facts (empty or 0 when unknown) ----------------------------------------------
std::string getPhoneName();
// The memory size the Java side reports, truncated.
int fnPhoneMemorySizeCheck();
std::string getPhoneNumber();
std::string getPaste();
// The device's country code ("KR", "TW" ...).
std::string getContry();
// The device's language code ("ko", "zh" ...).
std::string getLanguage();
// The app's own files folder, where settings and downloads are written.
std::string getWritablePath();

// --- video ads -----------------------------------------------------------------------------
// The shows are false when the Java side has no such method: no video comes, nor any result.
void fnAdmobRewardVideoInitJNI(const char* id);
bool fnAdmobRewardVideoShowJNI();
bool fnIsAdmobRewardVideoJNI();
void fnAdmobRewardReLoad();
void fnUnityAdsInit(const char* id);
bool fnUnityAdsShow();
bool fnIsUnityAds();
void fnAppLovinInitJNI();
bool fnAppLovinWatchCheckJNI();
bool fnAppLovinShowJNI();
void fnAppLovinReLoad();

// --- store purchases ---------------------------------------------------------------------
// Each step of a real-money purchase handed to the platform store; the Java side answers later
// through the billing entry points. A null first text calls nothing.
void SendShopCode(const char* code);
// The registration's transaction id and the product text ("no_data" for null).
void SendTID(const char* tid, const char* data);
// The server's verdict on a step: "Y" accepted, "N" refused, "E" no answer.
void SendVerify(const char* verdict);
void SendConsume(const char* verdict);
// The Java side declares this name as it stands.
void SendCnacel(const char* verdict);

// --- community widget --------------------------------------------------------------------
void startImageWrite(int kind, const char* a, const char* b, const char* file);

// The reported app version (no Java call).
std::string GetVersionJNI();
