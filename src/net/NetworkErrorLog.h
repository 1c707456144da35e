#pragma once
// Network errors of the HTTP client, handed to the application's analytics log.
#include <string>

// Logs the error (category, action and detail: URLs and codes, never a body) and passes it to
// the application's network log when the application is running.
void networkErrorLog(const std::string& category, const std::string& action, const std::string& detail);
