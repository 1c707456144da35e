#pragma once
// Placeholders in answer texts, filled when the answer is sent:
//   {{timestamp}}  the server clock in seconds since the epoch
//   {{timestamp-N}}, {{timestamp+N}}  that many seconds before or after it
//   {{P0}}, {{P1}} ... the fields of the request's P text split at commas ("" past the last one)
//   {{cafe_id}}    the same as {{P0}}
// Values from the request are XML-escaped, so a P field holding "&" or "<" cannot break the
// document. Any other {{name}} is left as written, which makes a typo visible in the answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

struct AnswerContext {
    std::int64_t timestamp = 0;
    std::vector<std::string> pFields;
    // The server's fixed moment for times that name one thing in several answers (an event's
    // start): "started", "started-86400"; 0 takes the timestamp.
    std::int64_t started = 0;
};

std::string fillPlaceholders(std::string_view text, const AnswerContext& context);

// &, <, >, " and ' as entities.
std::string escapeXml(std::string_view text);

} // namespace testserver
