#pragma once
// The client of the asynchronous game requests: one network thread performs them in order and
// the answers come back on the main thread, one a frame, to the sender's member callback.
// Only HTTP 200 answers reach a callback; every dropped request or answer is reported as a
// network error and hides the progress spinner.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "net/AsyncHttpResponse.h"

class AsyncHttpClient : public engine::Ref {
public:
    // Made on first use.
    static AsyncHttpClient* getInstance();
    // The quit and logout step: the dispatch stops, queued answers are dropped without their
    // callbacks, the network thread ends after its current transfer. The next use makes a new client.
    static void destroyInstance();
    // The client if it exists, without making one.
    static AsyncHttpClient* existingInstance();

    // Queues the request or refuses it; the caller keeps its own reference.
    void send(AsyncHttpRequest* request);

    // Read by the network gate and the watchdogs (main thread only).
    int getRequestsInFlight() const { return m_inFlight; }
    const std::string& getLastUrl() const { return m_lastUrl; }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    int getTimeoutForRead() const { return m_readTimeout; }
    // Answers the network thread finished that wait for the per-frame dispatch.
    int getAnswersQueued() const;
    // Blocks until the network thread holds `count` answers or the time has come; true when it
    // holds them. For a driver that steps frames in virtual time (the host, the tests).
    bool waitForAnswers(int count, std::chrono::steady_clock::time_point until) const;

    // True while the per-frame dispatch is scheduled.
    bool isDispatching() const;

    // The per-frame dispatch: delivers at most one answer.
    void dispatchResponse(float dt);

    // The queues shared with the network thread (defined with the thread).
    struct Shared;

private:
    AsyncHttpClient();
    ~AsyncHttpClient() override;
    bool startNetworkThread();
    void ensureDispatch();
    void stopDispatch();
    void dropEverything();

    int m_connectTimeout = 10;
    int m_readTimeout = 30;
    int m_inFlight = 0;
    std::string m_lastUrl;

    std::shared_ptr<Shared> m_shared;                  // shared with the network thread
    std::deque<AsyncHttpResponse*> m_waiting;          // accepted, in order; retained
    std::uint64_t m_nextId = 1;
};
