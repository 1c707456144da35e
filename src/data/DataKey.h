#pragma once
// The key of the data files is configuration: a built-in default that a build or a device can
// replace through the environment variable CAFE_DATA_KEY. The key itself is never logged.
#include <string>
#include <string_view>

inline constexpr std::size_t kDataKeyLength = 16;
inline constexpr const char* kDataKeyEnvironment = "CAFE_DATA_KEY";

struct DataKeyChoice {
    std::string key;            // always kDataKeyLength bytes
    bool fromEnvironment = false;
    bool rejected = false;      // the variable was set with a wrong length; the default is used
};

// The built-in key that the shipped data files are written with.
std::string defaultDataKey();

// Picks the key from `candidate` (the variable's value, null when unset). A candidate of the
// wrong length is refused with a log line naming only its length.
DataKeyChoice chooseDataKey(const char* candidate);

// chooseDataKey on the current value of CAFE_DATA_KEY.
DataKeyChoice chooseDataKeyFromEnvironment();

