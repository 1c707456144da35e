/*
 * Sends HTTP requests one after another on a single background thread and hands the answers back
 * when the scheduler calls dispatchResponse(). send() queues a Job and a waiting AsyncHttpResponse
 * in the same order; networkThread() performs the jobs and queues a Done for them;
 * dispatchResponse() pairs the oldest Done with the oldest waiting response and calls the sender's
 * selector. The threads exchange plain copies through the Shared block, which both sides own
 * together so that either may finish first.
 */
#include "net/AsyncHttpClient.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "net/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "net/CurlTransfer.h"
#include "net/NetworkErrorLog.h"

namespace {

AsyncHttpClient* s_client = nullptr;

// What the network thread works on: plain copies, so it never touches reference counts.
struct Job {
    std::uint64_t id = 0;
    AsyncHttpRequest::Type type = AsyncHttpRequest::Type::GET;
    std::string url;
    std::string data;
    std::vector<std::string> headers;
};

struct Done {
    std::uint64_t id = 0;
    bool ok = false;
    int status = -1;
    std::string body;
    std::string headers;
    std::string error;
};

void reportDropped(const std::string& detail)
{
    networkErrorLog("network", "network_error", detail);
    fnShowProgressJNI(false);
}

bool endsWith(const std::string& text, const char* suffix)
{
    const std::string s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

} // namespace

struct AsyncHttpClient::Shared {
    // Where sleepMutex and this one are both needed, sleepMutex is taken first, in send() and
    // networkThread() alike; the opposite order in one of them could deadlock.
    std::mutex requestMutex;
    std::deque<Job> requests;
    std::mutex responseMutex;
    std::deque<Done> responses;
    std::condition_variable answered;  // with responseMutex: an answer was queued
    std::mutex sleepMutex;
    std::condition_variable wake;
    std::atomic<bool> stop{false};
    long connectTimeout = 10;
    long readTimeout = 30;
    // The network thread's kept connections; they close when the thread's last user lets go.
    CurlConnectionPool connections;
};

namespace {

Done perform(const Job& job, long connectTimeout, long readTimeout, CurlConnectionPool& connections)
{
    Done done;
    done.id = job.id;
    CurlTransfer t(&connections);
    if (!t.valid()) {
        // ok stays false and status -1, which dispatchResponse() treats as a failed answer.
        done.error = "curl_easy_init failed";
        return done;
    }
    CURL* c = t.handle();
    curl_easy_setopt(c, CURLOPT_TIMEOUT, readTimeout);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    t.setHeaders(job.headers);
    curl_easy_setopt(c, CURLOPT_URL, job.url.c_str());
    t.collectBody(true);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip,deflate");
    switch (job.type) {
    case AsyncHttpRequest::Type::POST:
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy
        // CURLOPT_POSTFIELDS, so job has to stay alive until the transfer returns.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.data.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, job.data.c_str());
        break;
    case AsyncHttpRequest::Type::PUT:
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.data.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, job.data.c_str());
        break;
    case AsyncHttpRequest::Type::DELETE:
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    case AsyncHttpRequest::Type::GET:
        break;
    }
    const CURLcode code = t.perform();
    done.status = static_cast<int>(t.status());
    // Only 200 counts as success, so a 204 gives ok false even when the transfer itself worked.
    done.ok = code == CURLE_OK && done.status == 200;
    if (!done.ok)
        done.error = t.errorText();
    done.body = std::move(t.body());
    done.headers = t.headers();
    return done;
}

void networkThread(std::shared_ptr<AsyncHttpClient::Shared> shared);

} // namespace

namespace {

void networkThread(std::shared_ptr<AsyncHttpClient::Shared> shared)
{
    while (!shared->stop.load()) {
        Job job;
        {
            std::unique_lock<std::mutex> sleep(shared->sleepMutex);
            // The condition is checked under sleepMutex, which send() and dropEverything() also
            // take before they notify, so a wake-up cannot fall between the check and the wait.
            shared->wake.wait(sleep, [&] {
                if (shared->stop.load())
                    return true;
                std::lock_guard<std::mutex> lock(shared->requestMutex);
                return !shared->requests.empty();
            });
            if (shared->stop.load())
                return;
            std::lock_guard<std::mutex> lock(shared->requestMutex);
            job = std::move(shared->requests.front());
            shared->requests.pop_front();
        }
        // No mutex is held during the transfer, so send() can go on queueing meanwhile.
        Done done = perform(job, shared->connectTimeout, shared->readTimeout, shared->connections);
        if (shared->stop.load())
            return;
        {
            std::lock_guard<std::mutex> lock(shared->responseMutex);
            shared->responses.push_back(std::move(done));
        }
        shared->answered.notify_all();
    }
}

} // namespace

AsyncHttpClient* AsyncHttpClient::getInstance()
{
    if (!s_client)
        s_client = new AsyncHttpClient();
    return s_client;
}

AsyncHttpClient* AsyncHttpClient::existingInstance()
{
    return s_client;
}

void AsyncHttpClient::destroyInstance()
{
    if (!s_client)
        return;
    AsyncHttpClient* client = s_client;
    // Cleared before the rest, so a dispatchResponse() whose callback led here can see that its
    // client is gone, and the next getInstance() makes a new one.
    s_client = nullptr;
    client->stopDispatch();
    client->dropEverything();
    client->release();
}

AsyncHttpClient::AsyncHttpClient() = default;

AsyncHttpClient::~AsyncHttpClient()
{
    dropEverything();
}

// Tells the thread to stop without waiting for it; a transfer in progress goes on with the
// thread's own share of Shared, and its answer is discarded. Responses still waiting are released
// without a callback. The destructor calls this again after destroyInstance(), and that second
// call finds nothing left to drop.
void AsyncHttpClient::dropEverything()
{
    if (m_shared) {
        m_shared->stop.store(true);
        {
            // Taking and releasing the mutex ensures the thread is either still before its check
            // of stop or already waiting; without this the notify could be missed and the thread
            // would sleep on.
            std::lock_guard<std::mutex> sleep(m_shared->sleepMutex);
        }
        m_shared->wake.notify_all();
        m_shared.reset();
    }
    for (AsyncHttpResponse* r : m_waiting)
        r->release();
    m_waiting.clear();
    m_inFlight = 0;
}

bool AsyncHttpClient::startNetworkThread()
{
    if (m_shared)
        return true;
    try {
        // m_shared is set last, so when creating the block or starting the thread throws, it stays
        // null and the next send() tries again.
        auto shared = std::make_shared<Shared>();
        shared->connectTimeout = m_connectTimeout;
        shared->readTimeout = m_readTimeout;
        std::thread(networkThread, shared).detach();
        m_shared = std::move(shared);
    } catch (const std::exception& e) {
        engine::logf("AsyncHttpClient: network thread not started: %s", e.what());
        return false;
    }
    return true;
}

int AsyncHttpClient::getAnswersQueued() const
{
    if (!m_shared)
        return 0;
    std::lock_guard<std::mutex> lock(m_shared->responseMutex);
    return static_cast<int>(m_shared->responses.size());
}

bool AsyncHttpClient::waitForAnswers(int count, std::chrono::steady_clock::time_point until) const
{
    if (!m_shared)
        return count <= 0;
    std::unique_lock<std::mutex> lock(m_shared->responseMutex);
    // Answers stay queued here; dispatchResponse() takes them out. At the deadline the result
    // tells whether count was reached.
    return m_shared->answered.wait_until(lock, until,
                                         [&] { return static_cast<int>(m_shared->responses.size()) >= count; });
}

bool AsyncHttpClient::isDispatching() const
{
    return engine::Director::instance().getScheduler().isScheduled(
        engine::schedule_selector(&AsyncHttpClient::dispatchResponse), const_cast<AsyncHttpClient*>(this));
}

void AsyncHttpClient::ensureDispatch()
{
    if (!isDispatching())
        engine::Director::instance().getScheduler().schedule(
            engine::schedule_selector(&AsyncHttpClient::dispatchResponse), this, 0.0f, false);
}

void AsyncHttpClient::stopDispatch()
{
    engine::Director::instance().getScheduler().unschedule(
        engine::schedule_selector(&AsyncHttpClient::dispatchResponse), this);
}

void AsyncHttpClient::send(AsyncHttpRequest* request)
{
    if (!startNetworkThread())
        return;

    std::string detail;
    if (!request) {
        detail = "requst send NULL";
    } else {
        // Each problem is appended, so one report names them all: an empty URL with no target
        // gives "URL:NULL, Target:NULL::send".
        if (request->getUrl().empty())
            detail += "URL:NULL";
        else if (!endsWith(request->getUrl(), ".php"))
            detail += "PHP:" + request->getUrl();
        if (!request->getTarget())
            detail += ", Target:NULL";
        if (!request->getSelector())
            detail += ", getSelector:NULL";
        if (!detail.empty())
            detail += "::send";
    }
    if (!detail.empty()) {
        reportDropped(detail);
        return;
    }

    m_lastUrl = request->getUrl();
    ++m_inFlight;
    auto* response = new AsyncHttpResponse(request);
    // Pushed in the same order as the job below, because dispatchResponse() pairs the two by
    // position alone.
    m_waiting.push_back(response);

    Job job;
    job.id = m_nextId++;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    job.data.assign(request->getRequestData().begin(), request->getRequestData().end());
    job.headers = request->getHeaders();
    {
        std::lock_guard<std::mutex> sleep(m_shared->sleepMutex);
        std::lock_guard<std::mutex> lock(m_shared->requestMutex);
        m_shared->requests.push_back(std::move(job));
    }
    m_shared->wake.notify_one();
    ensureDispatch();
}

void AsyncHttpClient::dispatchResponse(float)
{
    if (!m_shared || m_waiting.empty()) {
        if (m_inFlight <= 0)
            stopDispatch();
        return;
    }
    // One answer is taken per call; later ones wait for the next call. The lock ends before the
    // callback runs, so the network thread can go on queueing answers.
    Done done;
    {
        std::lock_guard<std::mutex> lock(m_shared->responseMutex);
        if (m_shared->responses.empty())
            return;
        done = std::move(m_shared->responses.front());
        m_shared->responses.pop_front();
    }
    // One thread performs the requests in order, so the answer belongs to the oldest waiting one.
    AsyncHttpResponse* response = m_waiting.front();
    // Taken off the list before the callback, so a dropEverything() inside it does not release
    // this response as well.
    m_waiting.pop_front();
    --m_inFlight;

    response->setResponseCode(done.status);
    response->setSucceed(done.ok);
    response->setResponseData(std::vector<char>(done.body.begin(), done.body.end()));
    response->setResponseHeader(std::vector<char>(done.headers.begin(), done.headers.end()));
    response->setErrorBuffer(done.error);

    // A failed answer is reported, and still reaches its sender, which must put its state back;
    // the central answer check refuses it there.
    if (done.status != 200)
        reportDropped(engine::formatString("getResponseCode():%d", done.status));
    if (!response->getHttpRequest() || !response->getTarget() || !response->getSelector()) {
        std::string detail;
        if (!response->getHttpRequest()) {
            detail = "request recv NULL";
        } else {
            if (!response->getTarget())
                detail += ", Target:NULL";
            if (!response->getSelector())
                detail += ", getSelector:NULL";
            detail += "::Callbacks";
        }
        reportDropped(detail);
    } else {
        // The callback may destroy the client (logout); keep it alive until it returns.
        retain();
        (response->getTarget()->*response->getSelector())(this, response);
        // Read before release(), while this object still occupies its address, so a new client
        // made inside the callback cannot be mistaken for it.
        const bool destroyed = s_client != this;
        release();
        // The object may be deleted by now, so this path touches no member.
        if (destroyed) {
            response->release();
            return;
        }
    }
    response->release();

    // The callback may have sent again and raised m_inFlight, in which case dispatching goes on.
    if (m_inFlight <= 0)
        stopDispatch();
}
