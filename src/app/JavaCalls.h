#pragma once
// Wrappers of the static Java methods the game calls. A method that cannot be found is not
// called and its wrapper returns 0, false or an empty text.
#include <string>

// The engine's Java helper class, extended with the game's static methods.
inline constexpr const char* kEngineHelperClass = "org/petcafe/engine/EngineHelper";

// The device's language code ("ko", "zh" ...); empty when unknown.
std::string getLanguage();
// The device's country code ("KR", "TW" ...); empty when unknown.
std::string getContry();

// Shows (fnStartProgress) or hides (fnStopProgress) the native progress spinner.
void fnShowProgressJNI(bool show);
// The connectivity state; 0 means no network.
int getNetWorkState();

// Analytics, attribution and Google Play Games.
// Hands one analytics upload text to the Java side; a null text is not sent.
void SendPetLog(const char* record);
// An install-attribution event; a null text is sent as "no_data".
void sendPartyTrackJNI(int type, const char* text);
void setAddGoogleAchive(int number);
void setAddGoogleLeaderboard(int board, int score);

// Window controller: asks the activity to quit (0), or to show the exit advertisement first (1).
void fnAppExit(int kind);
