#pragma once
// The platform log. The host prints it; tests capture it through the sink.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink; returns the previous one so a test can restore it.
LogSink setLogSink(LogSink sink);
void logLine(std::string_view line);
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
