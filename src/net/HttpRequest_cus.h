#pragma once
// The studio's request workers: slow work (the patch archive) runs on two worker threads, and
// each result comes back on the main thread, one a frame, to the member callback the task named,
// called with (runner, result). A sprite pack is read on the main thread as its task comes back,
// since the sprite read cache takes no lock.
#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include <semaphore.h>

#include "engine/core/Node.h"
#include "net/HttpRequestPacket.h"

class HttpRequest_cus : public engine::Node {
public:
    static HttpRequest_cus* sharedHttpRequest();

    void setPatchEnd(bool v) { m_patchEnd.store(v); }
    bool getPatchEnd() const { return m_patchEnd.load(); }
    void setUpdataFail(bool v) { m_updataFail.store(v); }
    bool getUpdataFail() const { return m_updataFail.load(); }
    // Entries of the last patch archive unpacked; 0 when it did not arrive or was refused.
    int getPatchFileCount() const { return m_patchFileCount.load(); }

    // Queues a patch task on the zip worker; the text is not used.
    void unzipFileTask(const std::string& text, engine::Ref* target, engine::SEL_CallFuncND callback);
    // Queues the reading of a sprite pack: read, then called back, in its frame.
    void StartReadFile(const std::string& packName, engine::Ref* target, engine::SEL_CallFuncND callback);

    // Main-thread pollers, one result per frame while their worker has pending tasks.
    void httpRequestCallbackForZip(float dt);
    void httpRequestCallbackForReadFile(float dt);

    // Pending tasks of each worker (main thread).
    int pendingZip() const { return m_zip.pending; }
    int pendingRead() const { return m_read.pending; }
    // Results the read worker finished that wait for their frame.
    int readyRead()
    {
        std::lock_guard<std::mutex> lock(m_read.resultMutex);
        return static_cast<int>(m_read.results.size());
    }

    struct Worker {
        const char* name = "";
        bool started = false;
        sem_t semaphore{};
        std::mutex taskMutex;
        std::deque<HttpRequestPacket*> tasks;
        std::mutex resultMutex;
        std::deque<HttpResponsePacket*> results;
        int pending = 0;
    };

private:
    HttpRequest_cus();
    bool init() override { return true; }
    friend HttpRequest_cus* engine::create<HttpRequest_cus>();

    void queue(Worker& worker, engine::SEL_SCHEDULE poller, HttpRequestPacket* task);
    void poll(Worker& worker, engine::SEL_SCHEDULE poller);
    void runWorker(Worker* worker);
    void doPatch(HttpResponsePacket* result);
    // Main thread: reads the task's sprite pack into the sprite read cache.
    void doReadFile(HttpResponsePacket* result);

    std::atomic<bool> m_patchEnd{false};
    std::atomic<bool> m_updataFail{false};
    std::atomic<int> m_patchFileCount{0};
    Worker m_zip;
    Worker m_read;
};
