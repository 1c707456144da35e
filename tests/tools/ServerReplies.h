#pragma once
// Reading the local game server's answers in the command tests: a temporary answer folder whose
// answers are read back as text, their Result, and their single elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

namespace servertest {

// An answer file as the server sends it at `clock`.
inline std::string filled(const std::string& text, std::int64_t clock)
{
    return std::regex_replace(text, std::regex(R"(\{\{timestamp\}\})"), std::to_string(clock));
}

// The Result of an answer; "none" when it has none.
inline std::string resultOf(const std::string& body)
{
    std::smatch m;
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

// The one element `name` of an answer; a failure when there is none or more than one.
inline testserver::XmlRecord element(const std::string& text, const std::string& name)
{
    const auto found = testserver::readElements(text, name);
    EXPECT_EQ(found.size(), 1u) << name << " in " << text;
    return found.empty() ? testserver::XmlRecord{} : found.front();
}

class ServerRepliesTest : public TempAnswerServer {
protected:
    // The body of a command's answer, which must come with status 200.
    std::string body(const std::string& key, const std::string& p)
    {
        const auto reply = send(key, p);
        EXPECT_EQ(reply.status, 200) << key;
        return reply.body;
    }
};

} // namespace servertest
