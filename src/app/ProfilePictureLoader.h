#pragma once
// Profile pictures fetched off the main thread: a few worker threads take queued URLs, download
// each beside its place (".part") and move it in whole, so the main thread only ever sees a
// missing or a complete file. What the main thread reads of the workers' state passes the mutex.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "net/CurlApi.h"

class ProfilePictureLoader {
public:
    // How a fetch ended that did not leave the picture in place.
    enum class Failure {
        None,       // none to report (still running, stored, or never fetched)
        Transfer,   // the transfer failed, was refused or went past a limit
        TooSmall,   // the body arrived but is too small to be a picture
    };
    struct Report {
        Failure failure = Failure::None;
        std::uintmax_t size = 0;  // the body's size for TooSmall
    };

    // A body of `minBytes` or fewer is not kept.
    ProfilePictureLoader(CurlApi::DownloadLimits limits, std::uintmax_t minBytes);
    // Stops the transfers and joins the workers: no thread writes once it returns.
    ~ProfilePictureLoader();
    ProfilePictureLoader(const ProfilePictureLoader&) = delete;
    ProfilePictureLoader& operator=(const ProfilePictureLoader&) = delete;

    // Queues `url` for `path`; false (and nothing queued) while a fetch of `url` is pending.
    bool fetch(const std::string& url, const std::string& path);
    // True while a fetch of `url` is queued or running.
    bool pending(const std::string& url) const;
    // Fetches queued or running.
    std::size_t pendingCount() const;
    // The failure of the last finished fetch of `url`, reported once.
    Report takeReport(const std::string& url);

private:
    struct Task {
        std::string url;
        std::string path;
    };

    void run();
    Report download(const Task& task);

    const CurlApi::DownloadLimits m_limits;
    const std::uintmax_t m_minBytes;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_queue;
    std::set<std::string> m_pending;
    std::map<std::string, Report> m_reports;
    std::vector<std::thread> m_workers;
};
