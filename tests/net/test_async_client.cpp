/*
 * Exercises the asynchronous HTTP road from the sender's side. A test builds a request through
 * CurlApi, hands it to the shared AsyncHttpClient and runs frames; the answer is fetched on the
 * network thread, waits in a queue and reaches the receiver's callback on a later frame, where the
 * central check accepts or refuses it. Results are read from the receiver's lists, from the local
 * server's record of requests and from the counters of the base fixture. Answers are delivered
 * while frames run, so a test that waits without frames sees them collect in the queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "engine/core/Node.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "net/CZQPacketSender.h"
#include "net/NetFixture.h"

namespace {

// A feature object that keeps what its callback saw.
class Receiver : public engine::Node {
public:
    static Receiver* create() { return engine::create<Receiver>(); }
    bool init() override { return true; }

    // The in-flight count is read inside the callback, so it shows that the request being answered
    // has already been taken off: after two sends the first callback sees 1 and the second 0.
    void recive(AsyncHttpClient* client, AsyncHttpResponse* response)
    {
        // A new CurlApi for each answer keeps the result and text of an earlier answer out of this
        // one. A failed answer therefore leaves 0 and an empty text, recorded as "refused 0 " with
        // its trailing space.
        CurlApi api;
        const bool ok = api.handleCurlData2(response);
        answers.push_back(std::string(ok ? "ok " : "refused ") + std::to_string(static_cast<int>(api.getResult())) + " " +
                          api.getResponseXml());
        inFlightSeen.push_back(client->getRequestsInFlight());
    }

    std::vector<std::string> answers;
    std::vector<int> inFlightSeen;
};

} // namespace

class AsyncRoad : public NetTest {
protected:
    void send(const std::string& category, const std::string& command, const RequestParams& params)
    {
        AsyncHttpRequest* request = CurlApi::makeGameRequest(
            category, command, params, receiver, httpresponse_selector(&Receiver::recive), "Receiver::recive");
        AsyncHttpClient::getInstance()->send(request);
        // The caller gives up its reference right after the send, so the client has to hold its
        // own until the answer is delivered.
        request->release();
    }
    AsyncHttpClient* client() { return AsyncHttpClient::getInstance(); }

    void SetUp() override
    {
        NetTest::SetUp();
        receiver = Receiver::create();
        // The extra reference keeps the raw pointer valid over the frames a test runs; TearDown
        // gives it back.
        receiver->retain();
    }
    void TearDown() override
    {
        // The base goes down first, while the receiver still exists, so a request left pending by
        // a test does not point at a freed target.
        NetTest::TearDown();
        receiver->release();
    }

    Receiver* receiver = nullptr;
};

TEST_F(AsyncRoad, BodyPutsTheParametersFirstWithTheFormHeader)
{
    CurlApi::setLoginKey("k&1");
    send("cafe", "ping", RequestParams(42L).add("a=b&c"));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
    const auto recorded = server.requestsFor("cafe/ping");
    ASSERT_EQ(recorded.size(), 1u);
    // The number and the added text are joined by a comma and encoded as one value: "42,a=b&c"
    // becomes 42%2Ca%3Db%26c, and the key k&1 becomes k%261. Left unencoded, either & would start
    // a new field.
    EXPECT_EQ(recorded[0].body, "P=42%2Ca%3Db%26c&L=k%261&S=A");
    EXPECT_EQ(recorded[0].P, "42,a=b&c");
    EXPECT_EQ(recorded[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(client()->getLastUrl(), server.baseUrl() + "cafe/ping.php");
}

TEST_F(AsyncRoad, TwoSendsAreAnsweredInOrderOnTwoFrames)
{
    server.setAnswer("cafe/first", R"(<RSLT Result="1"><A/></RSLT>)");
    // A negative result is still an accepted answer: the check lets -5 through and leaves it
    // readable in getResult.
    server.setAnswer("cafe/second", R"(<RSLT Result="-5"><B/></RSLT>)");
    send("cafe", "first", RequestParams(1L));
    send("cafe", "second", RequestParams(1L));
    EXPECT_EQ(client()->getRequestsInFlight(), 2);
    // No frame runs during these two waits, so neither answer can be delivered early, and the
    // single frames below can be counted against one answer each.
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(5)));
    // Both answers in the response queue, then see them leave one a frame.
    ASSERT_TRUE(testsupport::waitUntil([&] { return client()->getAnswersQueued() == 2; }));
    frames(1);
    ASSERT_EQ(receiver->answers.size(), 1u);
    frames(1);
    ASSERT_EQ(receiver->answers.size(), 2u);
    EXPECT_EQ(receiver->answers[0], "ok 1 <RSLT Result=\"1\"><A/></RSLT>");
    EXPECT_EQ(receiver->answers[1], "ok -5 <RSLT Result=\"-5\"><B/></RSLT>");
    EXPECT_EQ(receiver->inFlightSeen, (std::vector<int>{1, 0}));
    EXPECT_FALSE(client()->isDispatching());
}

TEST_F(AsyncRoad, FailedAnswersAreReportedAndReachTheirSenderRefused)
{
    // The sender learns of every failure, so that it can put its state back; the central check
    // refuses the answer and tells the player.
    const struct {
        const char* label;
        testserver::Fault fault;
        // Code expected in the error report; -1 is reported when the connection closes before
        // there is an HTTP status. 201 is in the table because it counts as a failure although it
        // is a 2xx code.
        int status;
    } cases[] = {
        {"201", testserver::Fault::httpStatus(201), 201},
        {"404", testserver::Fault::httpStatus(404), 404},
        {"500", testserver::Fault::httpStatus(500), 500},
        {"connection dropped", testserver::Fault::closedWithoutAnswer(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The recorders add up over the whole test, so each case empties them before it compares
        // exact lists and counts.
        networkErrors.clear();
        receiver->answers.clear();
        connectFailCalls = 0;
        java->clearCalls();
        server.setFault("cafe/ping", c.fault);
        send("cafe", "ping", RequestParams(1L));
        ASSERT_EQ(client()->getRequestsInFlight(), 1);
        ASSERT_TRUE(framesUntil([&] { return client()->getRequestsInFlight() == 0; }));
        EXPECT_EQ(receiver->answers, std::vector<std::string>{"refused 0 "});
        EXPECT_EQ(connectFailCalls, 1);
        EXPECT_EQ(networkErrors,
                  std::vector<std::string>{"network|network_error|getResponseCode():" + std::to_string(c.status)});
        EXPECT_EQ(javaCalls("fnStopProgress"), 1u);
    }
    // The next request of the same sender goes through.
    server.clearFaults();
    receiver->answers.clear();
    send("cafe", "ping", RequestParams(1L));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
    // rfind with position 0 looks at the start alone, so this tests the prefix and leaves the body
    // of the answer open.
    EXPECT_EQ(receiver->answers[0].rfind("ok 1 ", 0), 0u) << receiver->answers[0];
}

// The network thread keeps its connection for the next request, also after a failed answer; one
// the server drops is replaced, and its request is not sent twice.
TEST_F(AsyncRoad, RequestsShareOneConnection)
{
    // A server of its own starts with no connections counted, so the totals below belong to this
    // test's requests alone.
    testserver::LocalGameServer own;
    ASSERT_TRUE(own.start());
    CZQConfig::instance().setUseServerUrl(own.baseUrl());
    // The argument is the total number of answers expected so far, since the receiver's list is
    // not cleared between requests.
    auto sendAndWait = [&](std::size_t answers) {
        send("cafe", "ping", RequestParams(1L));
        return framesUntil([&] { return receiver->answers.size() == answers; });
    };
    ASSERT_TRUE(sendAndWait(1));
    own.setFault("cafe/ping", testserver::Fault::httpStatus(500));
    ASSERT_TRUE(sendAndWait(2));
    ASSERT_TRUE(sendAndWait(3));
    EXPECT_EQ(own.connectionsAccepted(), 1u);

    own.setFault("cafe/ping", testserver::Fault::closedWithoutAnswer());
    ASSERT_TRUE(sendAndWait(4));
    ASSERT_TRUE(sendAndWait(5));
    ASSERT_FALSE(receiver->answers.empty());
    EXPECT_EQ(receiver->answers[0].rfind("ok 1 ", 0), 0u) << receiver->answers[0];
    EXPECT_EQ(receiver->answers[1], "refused 0 ");
    EXPECT_EQ(receiver->answers[3], "refused 0 ");
    EXPECT_EQ(receiver->answers[4].rfind("ok 1 ", 0), 0u) << receiver->answers[4];
    // Five sends and five requests: had the dropped fourth one been repeated on the new
    // connection, the server would have seen six.
    EXPECT_EQ(own.requestsFor("cafe/ping").size(), 5u);
    EXPECT_EQ(own.connectionsAccepted(), 2u);
}

TEST_F(AsyncRoad, MalformedRequestsAreRefusedWithTheirDetail)
{
    struct Case {
        const char* url;
        bool target;
        bool selector;
        // Null marks the case of a page that is not a .php one; its text contains the server's
        // base, so it is put together in the loop.
        const char* detail;
    };
    const std::string base = server.baseUrl();
    const std::string page = base + "cafe/page.html";
    // Each missing part adds its own piece, and the pieces after the URL bring their comma along,
    // so a lone missing target reads ", Target:NULL::send" with the comma in front.
    const Case cases[] = {
        {page.c_str(), true, true, nullptr},
        {"", true, true, "URL:NULL::send"},
        {"", false, false, "URL:NULL, Target:NULL, getSelector:NULL::send"},
        {"x.php", false, true, ", Target:NULL::send"},
        {"x.php", true, false, ", getSelector:NULL::send"},
    };
    for (const Case& c : cases) {
        const std::string detail = c.detail ? c.detail : "PHP:" + page + "::send";
        SCOPED_TRACE(detail);
        networkErrors.clear();
        java->clearCalls();
        auto* request = new AsyncHttpRequest();
        request->setRequestType(AsyncHttpRequest::Type::POST);
        request->setUrl(c.url);
        request->setResponseCallback(c.target ? receiver : nullptr,
                                     c.selector ? httpresponse_selector(&Receiver::recive) : nullptr);
        client()->send(request);
        request->release();
        EXPECT_EQ(networkErrors, std::vector<std::string>{"network|network_error|" + detail});
        EXPECT_EQ(javaCalls("fnStopProgress"), 1u);
        // A refused request must leave the count at 0: no answer will come to take it down again,
        // and the blocking road refuses to run while a request is in flight.
        EXPECT_EQ(client()->getRequestsInFlight(), 0);
        EXPECT_EQ(client()->getLastUrl(), "");
    }
    networkErrors.clear();
    client()->send(nullptr);
    EXPECT_EQ(networkErrors, std::vector<std::string>{"network|network_error|requst send NULL"});
    frames(3);
    EXPECT_TRUE(receiver->answers.empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AsyncRoad, BlockingRoadRefusesWhileARequestIsInFlight)
{
    // The delay keeps the request in flight while both blocking calls below are made; a quick
    // answer could let them through.
    server.setFault("cafe/slow", testserver::Fault::delayed(std::chrono::milliseconds(300)));
    send("cafe", "slow", RequestParams(1L));
    ASSERT_EQ(client()->getRequestsInFlight(), 1);

    CurlApi api("cafe", "blocking", "1");
    EXPECT_FALSE(api.easyCmdCurlByPost());
    EXPECT_FALSE(CZQPacketSender::getPacketSender()->get_collections(1)->getSucceeded());
    EXPECT_EQ(progressOnCalls, 2);

    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
    // Looked up after the delayed answer has arrived, which shows that the refused calls were
    // dropped and not merely postponed.
    EXPECT_TRUE(server.requestsFor("cafe/blocking").empty());
    EXPECT_TRUE(server.requestsFor("collection/get_collections").empty());
    // Once the answer is in, the blocking road runs again.
    EXPECT_TRUE(api.easyCmdCurlByPost());
}

TEST_F(AsyncRoad, FailedAnswerOpensTheConnectFailWindow)
{
    // A 200 whose transfer failed midway is marked failed as well.
    auto* request = new AsyncHttpRequest();
    auto* response = new AsyncHttpResponse(request);
    response->setResponseCode(200);
    // The failure flag outweighs the code: the check refuses this answer although it carries a
    // 200.
    response->setSucceed(false);
    CurlApi api;
    EXPECT_FALSE(api.handleCurlData2(response));
    EXPECT_EQ(connectFailCalls, 1);
    EXPECT_FALSE(api.handleCurlData2(nullptr));
    // Both objects were made with new, so the test gives back its own references.
    response->release();
    request->release();
}

TEST_F(AsyncRoad, DestroyingTheClientDropsQueuedAnswers)
{
    send("cafe", "ping", RequestParams(1L));
    // Only an answer already in the queue shows the drop; one still on its way proves nothing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return client()->getAnswersQueued() == 1; }));
    AsyncHttpClient::destroyInstance();
    frames(3);
    EXPECT_TRUE(receiver->answers.empty());
    // client() asks for the instance again after it was destroyed, so this count belongs to a new
    // client, and the send below shows that it works.
    EXPECT_EQ(client()->getRequestsInFlight(), 0);
    send("cafe", "ping", RequestParams(1L));
    ASSERT_TRUE(framesUntil([&] { return receiver->answers.size() == 1; }));
}
