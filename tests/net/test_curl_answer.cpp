#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "net/NetFixture.h"

namespace {

struct ReplyCase {
    const char* name;
    const char* body;
    bool delivered;  // the response is marked succeeded
    bool passed;
    bool succeeded;
    double result;
    const char* text;
};

const ReplyCase kReplies[] = {
    {"done", "ok\n<RSLT Result=\"1\"> </RSLT>", true, true, true, 1, "<RSLT Result=\"1\"> </RSLT>"},
    {"refused by the server", R"(<RSLT Result="-5"><B/></RSLT>)", true, true, false, -5, R"(<RSLT Result="-5"><B/></RSLT>)"},
    {"no Result", R"(<RSLT timestamp="5"> </RSLT>)", true, true, false, 0, R"(<RSLT timestamp="5"> </RSLT>)"},
    // A Result of 1 in a text the check refuses is never taken as done.
    {"refused by the check", R"(<RSLT Result="1"/>)", true, false, false, 0, R"(<RSLT Result="1"/>)"},
    {"not delivered", R"(<RSLT Result="1"> </RSLT>)", false, false, false, 0, ""},
};

} // namespace

class HandlerOpening : public NetTest {};

TEST_F(HandlerOpening, HandsBackTheCheckResultAndText)
{
    for (const ReplyCase& c : kReplies) {
        SCOPED_TRACE(c.name);
        auto* request = new AsyncHttpRequest();
        auto* response = new AsyncHttpResponse(request);
        response->setResponseCode(200);
        response->setSucceed(c.delivered);
        const std::string body = c.body;
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        const int connectFailsBefore = connectFailCalls;
        {
            const CurlAnswer reply(response);
            EXPECT_EQ(reply.passed(), c.passed);
            EXPECT_EQ(reply.succeeded(), c.succeeded);
            EXPECT_EQ(reply.result(), c.result);
            EXPECT_EQ(reply.text(), c.text);
        }
        EXPECT_EQ(connectFailCalls - connectFailsBefore, c.delivered ? 0 : 1);
        response->release();
        request->release();
    }
}

TEST_F(HandlerOpening, NoResponseIsRefused)
{
    const CurlAnswer reply(nullptr);
    EXPECT_FALSE(reply.passed());
    EXPECT_FALSE(reply.succeeded());
    EXPECT_EQ(reply.result(), 0);
    EXPECT_EQ(reply.text(), "");
}
