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
};

std::string fillPlaceholders(std::string_view text, const AnswerContext& context);

// &, <, >, " and ' as entities.
std::string escapeXml(std::string_view text);

} // namespace testserver
