/*
 * Hands tasks from the main thread to one detached worker thread for each of two queues and brings
 * the results back through the frame scheduler. queue() retains the target, stores the task and
 * posts the semaphore; runWorker() wraps the task in a result and runs doPatch() for the zip
 * queue; poll() then calls the target and frees both packets. The two deques of a worker each have
 * their own mutex, while the pending count belongs to the main thread. The patch outcome is shared
 * through atomics.
 */
#include "net/HttpRequest_cus.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "net/CZQConfig.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "net/ZipFile.h"
#include "data/DataApi.h"

namespace {

// The patch archive address fits the 255-character field it is kept in.
constexpr std::size_t kMaxPatchUrl = 255;

} // namespace

HttpRequest_cus::HttpRequest_cus()
{
    m_zip.name = "zip";
    m_read.name = "read";
}

HttpRequest_cus* HttpRequest_cus::sharedHttpRequest()
{
    // Kept for the whole run, like its detached workers.
    static HttpRequest_cus* runner = [] {
        auto* r = new HttpRequest_cus();
        r->init();
        return r;
    }();
    return runner;
}

// Takes ownership of the task. When the semaphore cannot be created, the task is deleted before
// its target is retained, so no release is owed and no callback follows.
void HttpRequest_cus::queue(Worker& worker, engine::SEL_SCHEDULE poller, HttpRequestPacket* task)
{
    if (!worker.started) {
        if (sem_init(&worker.semaphore, 0, 0) != 0) {
            engine::logLine("Init HttpRequest Semaphore failed");
            delete task;
            return;
        }
        worker.started = true;
        std::thread(&HttpRequest_cus::runWorker, this, &worker).detach();
    }
    // The pending count alone is not enough: a director reset drops every schedule.
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    // With two tasks pending when a reset drops the schedules, a third call finds pending at 2,
    // and only the isScheduled test starts the polling again.
    if (worker.pending == 0 || !scheduler.isScheduled(poller, this))
        scheduler.schedule(poller, this, 0.0f, false);
    ++worker.pending;
    // Keeps the target alive until poll() has called it, even if its other owners let go
    // meanwhile.
    if (task->target)
        task->target->retain();
    {
        std::lock_guard<std::mutex> lock(worker.taskMutex);
        worker.tasks.push_back(task);
    }
    // Posted after the push, once for each task, so a woken worker finds its task in the deque.
    sem_post(&worker.semaphore);
}

void HttpRequest_cus::unzipFileTask(const std::string&, engine::Ref* target, engine::SEL_CallFuncND callback)
{
    auto* task = new HttpRequestPacket();
    task->kind = HttpRequestPacket::kPatch;
    // Read here so the worker never touches the configuration the main thread writes.
    task->url = CZQConfig::instance().getUseResourceUrl().substr(0, kMaxPatchUrl);
    task->target = target;
    task->callback = callback;
    queue(m_zip, engine::schedule_selector(&HttpRequest_cus::httpRequestCallbackForZip), task);
}

void HttpRequest_cus::StartReadFile(const std::string& packName, engine::Ref* target, engine::SEL_CallFuncND callback)
{
    engine::logLine("StartFileRead");
    auto* task = new HttpRequestPacket();
    task->kind = HttpRequestPacket::kReadFile;
    task->url = packName;
    task->target = target;
    task->callback = callback;
    queue(m_read, engine::schedule_selector(&HttpRequest_cus::httpRequestCallbackForReadFile), task);
}

void HttpRequest_cus::runWorker(Worker* worker)
{
    for (;;) {
        if (sem_wait(&worker->semaphore) != 0) {
            if (errno == EINTR)
                continue;  // a signal is not a semaphore failure
            engine::logf("HttpRequest async thread semaphore error: %s\n", std::strerror(errno));
            return;
        }
        HttpRequestPacket* task = nullptr;
        {
            std::lock_guard<std::mutex> lock(worker->taskMutex);
            if (worker->tasks.empty())
                continue;
            // The lock ends with this block: a long download must not hold up queue() on the main
            // thread.
            task = worker->tasks.front();
            worker->tasks.pop_front();
        }
        auto* result = new HttpResponsePacket();
        result->request = task;
        // A read task has no work off the main thread: the pack is read when it is handed back.
        if (worker == &m_zip)
            doPatch(result);
        std::lock_guard<std::mutex> lock(worker->resultMutex);
        worker->results.push_back(result);
    }
}

// Runs on the zip worker. The outcome goes into the atomics, not into the response, and the count
// is stored before the flag, so a thread that sees the flag change also sees the matching count.
void HttpRequest_cus::doPatch(HttpResponsePacket* result)
{
    engine::logLine("requestThreadForZip Call1");
    if (getPatchEnd())
        return;
    const std::string path = engine::FileUtils::instance().writablePath() + "Data/Data.zip";
    CurlApi api;
    if (!api.downloadPatchFromServer(result->request->url.c_str(), path.c_str())) {
        m_patchFileCount.store(0);
        setUpdataFail(true);
        return;
    }
    StopVideoJNI(1);
    // The constructor does the unpacking, hence the state calls around it. State 2 goes out before
    // the check, so a refused archive ends state 1 too.
    const ZipFile zip(path, engine::FileUtils::instance().writablePath());
    StopVideoJNI(2);
    if (!zip.IsOk()) {
        engine::logf("Data.zip refused: %s", zip.GetError().c_str());
        // Nothing of it was unpacked; the next start downloads it again.
        std::error_code ignored;
        // The error_code form does not throw; an exception leaving a thread's function would end
        // the process.
        std::filesystem::remove(path, ignored);
        m_patchFileCount.store(0);
        setUpdataFail(true);
        return;
    }
    m_patchFileCount.store(zip.GetFileCount());
    engine::logf("Data.zip unpacked: %d entries", zip.GetFileCount());
    setUpdataFail(false);
}

void HttpRequest_cus::doReadFile(HttpResponsePacket* result)
{
    if (!result->request) {
        engine::logLine("Thread NULL");
        return;
    }
    // The sprite read cache takes no lock: the pack is read here, on the main thread.
    dataApi().CZQSprPacker.ReadSprGamePacker(result->request->url, false);
}

void HttpRequest_cus::poll(Worker& worker, engine::SEL_SCHEDULE poller)
{
    HttpResponsePacket* result = nullptr;
    {
        std::lock_guard<std::mutex> lock(worker.resultMutex);
        if (worker.results.empty())
            return;
        result = worker.results.front();
        worker.results.pop_front();
    }
    // Counted down before the callback, which may queue again: pending goes from 1 to 0, the
    // poller is dropped, and the new task finds 0 and schedules it afresh.
    if (--worker.pending <= 0) {
        worker.pending = 0;
        engine::Director::instance().getScheduler().unschedule(poller, this);
    }
    HttpRequestPacket* task = result->request;
    // Read before the callback, so the target finds the pack already loaded.
    if (&worker == &m_read)
        doReadFile(result);
    if (task && task->target && task->callback) {
        (task->target->*task->callback)(this, result);
        // Released only after the call, so the target outlives its own callback.
        task->target->release();
    } else if (task && task->target) {
        task->target->release();
    }
    // The response has no destructor that frees its request, so both are deleted here. A callback
    // must not keep either pointer.
    delete task;
    delete result;
}

// Has to name the same selector as unzipFileTask(), since poll() unschedules by it.
void HttpRequest_cus::httpRequestCallbackForZip(float)
{
    poll(m_zip, engine::schedule_selector(&HttpRequest_cus::httpRequestCallbackForZip));
}

void HttpRequest_cus::httpRequestCallbackForReadFile(float)
{
    poll(m_read, engine::schedule_selector(&HttpRequest_cus::httpRequestCallbackForReadFile));
}
