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
