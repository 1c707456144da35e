#pragma once
// The pieces every stateful command's answer is made of.
#include <cstdint>
#include <string>

#include "server/XmlRecords.h"

namespace testserver {

// `<RSLT Result=".." timestamp="..">body</RSLT>`; the body is never empty, as the client's
// parser wants something between the tags.
std::string reply(int result, std::int64_t now, const std::string& body = " ");

// The player record as the client reads it back after a change.
std::string userNode(const XmlRecord& player);

// Standard Base64 with padding, the way names travel.
std::string base64(const std::string& bytes);

} // namespace testserver
