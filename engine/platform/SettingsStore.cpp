#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// One entry a line: type letter, tab, key, tab, value; tabs, newlines and backslashes escaped.
std::string escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[++i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: out += s[i];
        }
    }
    return out;
}

// The whole text must be the number: "12abc" is damage, not 12. Independent of the C locale,
// which would otherwise read "0.5" as 0 under a decimal comma, and exact for subnormals.
template <class T>
bool parseWhole(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

SettingsStore& SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

ProtectedStore& ProtectedStore::instance()
{
    static ProtectedStore store;
    return store;
}

SettingsStore::SettingsStore(std::string fileName, bool restricted)
    : m_fileName(std::move(fileName)), m_restricted(restricted)
{
}

std::string SettingsStore::filePath() const
{
    return FileUtils::instance().writablePath() + m_fileName;
}

void SettingsStore::loadIfNeeded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_values.clear();
    std::ifstream in(filePath());
    std::string line;
    while (std::getline(in, line)) {
        auto t1 = line.find('\t');
        auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t1 != 1 || t2 == std::string::npos)
            continue;
        std::string key = unescape(line.substr(t1 + 1, t2 - t1 - 1));
        std::string raw = unescape(line.substr(t2 + 1));
        // A damaged line is skipped; the key reads its default.
        switch (line[0]) {
        case 'b':
            if (raw == "0" || raw == "1")
                m_values[key] = raw == "1";
            break;
        case 'i':
            if (int v = 0; parseWhole(raw, v))
                m_values[key] = v;
            break;
        case 'd':
            if (double v = 0; parseWhole(raw, v))
                m_values[key] = v;
            break;
        case 's': m_values[key] = raw; break;
        default: break;
        }
    }
}

template <class T>
T SettingsStore::get(const std::string& key, T def)
{
    std::lock_guard lock(m_mutex);
    loadIfNeeded();
    auto it = m_values.find(key);
    if (it == m_values.end())
        return def;
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return def;
}

void SettingsStore::set(const std::string& key, Value v)
{
    std::lock_guard lock(m_mutex);
    loadIfNeeded();
    m_values[key] = std::move(v);
}

bool SettingsStore::getBool(const std::string& key, bool def) { return get<bool>(key, def); }
int SettingsStore::getInt(const std::string& key, int def) { return get<int>(key, def); }
double SettingsStore::getDouble(const std::string& key, double def) { return get<double>(key, def); }
std::string SettingsStore::getString(const std::string& key, const std::string& def) { return get<std::string>(key, def); }

void SettingsStore::setBool(const std::string& key, bool v) { set(key, v); }
void SettingsStore::setInt(const std::string& key, int v) { set(key, v); }
void SettingsStore::setDouble(const std::string& key, double v) { set(key, v); }
void SettingsStore::setString(const std::string& key, const std::string& v) { set(key, v); }

void SettingsStore::remove(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    loadIfNeeded();
    m_values.erase(key);
}

bool SettingsStore::contains(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    loadIfNeeded();
    return m_values.count(key) != 0;
}

SettingsStore::~SettingsStore()
{
    {
        std::lock_guard queue(m_queueMutex);
        m_stopWriter = true;
    }
    m_queueChanged.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

SettingsStore::Snapshot SettingsStore::takeSnapshot()
{
    std::lock_guard lock(m_mutex);
    loadIfNeeded();
    std::ostringstream out;
    out.imbue(std::locale::classic());  // no digit grouping or decimal comma from the host
    out.precision(17);
    for (const auto& [key, value] : m_values) {
        switch (value.index()) {
        case 0: out << "b\t" << escape(key) << '\t' << (std::get<bool>(value) ? "1" : "0"); break;
        case 1: out << "i\t" << escape(key) << '\t' << std::get<int>(value); break;
        case 2: out << "d\t" << escape(key) << '\t' << std::get<double>(value); break;
        case 3: out << "s\t" << escape(key) << '\t' << escape(std::get<std::string>(value)); break;
        }
        out << '\n';
    }
    m_flushPending = false;
    ++m_flushes;
    return Snapshot{++m_snapshots, filePath(), out.str()};
}

bool SettingsStore::write(const Snapshot& snapshot)
{
    std::lock_guard disk(m_diskMutex);
    if (snapshot.order <= m_written)
        return true;
    const std::string tmp = snapshot.path + ".tmp";
    // Written aside and renamed, so a crash mid-write keeps the previous file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, m_restricted ? 0600 : 0644);
    if (fd < 0)
        return false;
    if (m_restricted)
        ::fchmod(fd, 0600);
    const std::string& text = snapshot.text;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ok && ::fsync(fd) == 0;  // on disk before the rename makes it the file
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), snapshot.path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    m_written = snapshot.order;
    return true;
}

bool SettingsStore::flush() { return write(takeSnapshot()); }

void SettingsStore::writerLoop()
{
    std::unique_lock queue(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(queue, [this] { return m_queued || m_stopWriter; });
        if (!m_queued)
            return;
        const Snapshot snapshot = std::move(*m_queued);
        m_queued.reset();
        m_writing = true;
        queue.unlock();
        // A write that fails leaves the previous file; the next flush writes everything again.
        write(snapshot);
        queue.lock();
        m_writing = false;
        m_queueChanged.notify_all();
    }
}

void SettingsStore::flushPendingInBackground()
{
    std::lock_guard lock(m_mutex);
    if (!m_flushPending)
        return;
    ++m_deferredFlushes;
    Snapshot snapshot = takeSnapshot();
    bool handedOn = false;
    {
        std::lock_guard queue(m_queueMutex);
        if (!m_writer.joinable()) {
            try {
                m_writer = std::thread([this] { writerLoop(); });
            } catch (const std::system_error&) {
                // No thread to be had: written here, as a flush at once is.
            }
        }
        if (m_writer.joinable()) {
            // Every snapshot holds the whole store: a newer one makes an unwritten older one moot.
            m_queued = std::move(snapshot);
            handedOn = true;
        }
    }
    if (handedOn)
        m_queueChanged.notify_all();
    else
        write(snapshot);
}

void SettingsStore::flushAllPendingInBackground()
{
    SettingsStore::instance().flushPendingInBackground();
    ProtectedStore::instance().flushPendingInBackground();
}

void SettingsStore::waitForWrites()
{
    std::unique_lock queue(m_queueMutex);
    m_queueChanged.wait(queue, [this] { return !m_queued && !m_writing; });
}

void SettingsStore::flushLater()
{
    std::lock_guard lock(m_mutex);
    m_flushPending = true;
}

bool SettingsStore::hasPendingFlush()
{
    std::lock_guard lock(m_mutex);
    return m_flushPending;
}

bool SettingsStore::flushPending()
{
    std::lock_guard lock(m_mutex);
    waitForWrites();
    if (!m_flushPending)
        return true;
    ++m_deferredFlushes;
    return flush();
}

void SettingsStore::flushAllPending()
{
    SettingsStore::instance().flushPending();
    ProtectedStore::instance().flushPending();
}

std::size_t SettingsStore::flushCount()
{
    std::lock_guard lock(m_mutex);
    return m_flushes;
}

std::size_t SettingsStore::deferredFlushCount()
{
    std::lock_guard lock(m_mutex);
    return m_deferredFlushes;
}

void SettingsStore::reload()
{
    std::lock_guard lock(m_mutex);
    flushPending();
    m_loaded = false;
    m_values.clear();
}

} // namespace engine
