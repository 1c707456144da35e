#include "app/ProfilePictureLoader.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// A friend list asks for many pictures at once; two transfers keep the link busy without
// crowding out the game's own requests.
constexpr std::size_t kWorkers = 2;

} // namespace

ProfilePictureLoader::ProfilePictureLoader(CurlApi::DownloadLimits limits, std::uintmax_t minBytes)
    : m_limits(limits), m_minBytes(minBytes)
{
}

ProfilePictureLoader::~ProfilePictureLoader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop.store(true);
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

bool ProfilePictureLoader::fetch(const std::string& url, const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_pending.insert(url).second)
            return false;
        m_reports.erase(url);
        m_queue.push_back(Task{url, path});
        // Started on first use, so a layer that never shows a picture runs no thread.
        if (m_workers.size() < kWorkers && m_workers.size() < m_pending.size())
            m_workers.emplace_back(&ProfilePictureLoader::run, this);
    }
    m_wake.notify_one();
    return true;
}

bool ProfilePictureLoader::pending(const std::string& url) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.count(url) != 0;
}

std::size_t ProfilePictureLoader::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

ProfilePictureLoader::Report ProfilePictureLoader::takeReport(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_reports.find(url);
    if (found == m_reports.end())
        return Report{};
    const Report report = found->second;
    m_reports.erase(found);
    return report;
}

void ProfilePictureLoader::run()
{
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop.load() || !m_queue.empty(); });
            if (m_stop.load())
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const Report report = download(task);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.erase(task.url);
        if (report.failure != Failure::None)
            m_reports[task.url] = report;
    }
}

ProfilePictureLoader::Report ProfilePictureLoader::download(const Task& task)
{
    // Fetched beside its place and moved in whole, so a failed transfer leaves nothing that a
    // later look for the file would take for the picture.
    const std::string part = task.path + ".part";
    std::error_code error;
    const bool ok = CurlApi::downloadLimitedFromServer(task.url.c_str(), part.c_str(), m_limits, m_stop);
    const std::uintmax_t size = ok ? std::filesystem::file_size(part, error) : 0;
    Report report;
    if (!ok || error)
        report.failure = Failure::Transfer;
    else if (size <= m_minBytes)
        report = Report{Failure::TooSmall, size};
    else {
        std::filesystem::rename(part, task.path, error);
        if (error)
            report.failure = Failure::Transfer;
    }
    if (report.failure != Failure::None)
        std::filesystem::remove(part, error);
    return report;
}
