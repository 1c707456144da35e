#include "net/CurlTransfer.h"

#include <mutex>

namespace {

// How long a stoppable transfer waits on its sockets before looking at the stop flag again.
constexpr int kStopCheckMs = 50;
constexpr long kKeptConnectionIdleSeconds = 4;
// Easy handles a pool keeps for later transfers: one per road that runs at a time is plenty.
constexpr std::size_t kKeptHandles = 4;

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlConnectionPool::CurlConnectionPool()
{
    globalInit();
    m_share = curl_share_init();
    if (!m_share)
        return;
    curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &CurlConnectionPool::lock);
    curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &CurlConnectionPool::unlock);
    curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

CurlConnectionPool::~CurlConnectionPool()
{
    // The kept handles first: a share is not cleaned up while a handle still uses it.
    for (CURL* handle : m_idle)
        curl_easy_cleanup(handle);
    m_idle.clear();
    if (m_share)
        curl_share_cleanup(m_share);
}

CURL* CurlConnectionPool::takeHandle()
{
    {
        std::lock_guard lock(m_idleMutex);
        if (!m_idle.empty()) {
            CURL* handle = m_idle.back();
            m_idle.pop_back();
            return handle;
        }
    }
    return curl_easy_init();
}

void CurlConnectionPool::giveHandle(CURL* handle)
{
    if (!handle)
        return;
    curl_easy_reset(handle);
    {
        std::lock_guard lock(m_idleMutex);
        if (m_idle.size() < kKeptHandles) {
            m_idle.push_back(handle);
            return;
        }
    }
    curl_easy_cleanup(handle);
}

void CurlConnectionPool::lock(CURL*, curl_lock_data data, curl_lock_access, void* self)
{
    static_cast<CurlConnectionPool*>(self)->m_locks[data].lock();
}

void CurlConnectionPool::unlock(CURL*, curl_lock_data data, void* self)
{
    static_cast<CurlConnectionPool*>(self)->m_locks[data].unlock();
}

CurlTransfer::CurlTransfer(CurlConnectionPool* pool)
{
    globalInit();
    const bool pooled = pool && pool->share();
    m_curl = pooled ? pool->takeHandle() : curl_easy_init();
    if (!m_curl)
        return;
    if (pooled) {
        m_pool = pool;
        m_pooled = true;
        curl_easy_setopt(m_curl, CURLOPT_SHARE, pool->share());
        // Only connections idle for a few seconds are used again: servers close idle ones after
        // as little as five, and one closed just as a request goes out fails that request (the
        // resend is refused, below). The login's run of requests follows one another closely.
        curl_easy_setopt(m_curl, CURLOPT_MAXAGE_CONN, kKeptConnectionIdleSeconds);
        curl_easy_setopt(m_curl, CURLOPT_PREREQFUNCTION, &CurlTransfer::beforeRequest);
        curl_easy_setopt(m_curl, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(m_curl, CURLOPT_SOCKOPTFUNCTION, &CurlTransfer::newSocket);
        curl_easy_setopt(m_curl, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &CurlTransfer::headerSeen);
        curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    }
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    // A server answer must not steer the client to file:// or other schemes.
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_curl, CURLOPT_MAXREDIRS, 5L);
}

CurlTransfer::~CurlTransfer()
{
    if (m_headerList)
        curl_slist_free_all(m_headerList);
    if (m_pool)
        m_pool->giveHandle(m_curl);
    else if (m_curl)
        curl_easy_cleanup(m_curl);
}

std::size_t CurlTransfer::toString(char* data, std::size_t size, std::size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

std::size_t CurlTransfer::toFile(char* data, std::size_t size, std::size_t count, void* out)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(out)) * size;
}

std::size_t CurlTransfer::toCappedFile(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t n = size * count;
    // Refused whole: a short count makes libcurl end the transfer.
    if (n > t->m_maxBytes - t->m_written)
        return 0;
    const std::size_t wrote = std::fwrite(data, 1, n, t->m_cappedFile);
    t->m_written += wrote;
    return wrote;
}

std::size_t CurlTransfer::headerSeen(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* t = static_cast<CurlTransfer*>(self);
    t->m_answerSeen = true;
    if (t->m_collectHeaders)
        t->m_headers.append(data, size * count);
    return size * count;
}

int CurlTransfer::beforeRequest(void* self, char*, char*, int, int)
{
    auto* t = static_cast<CurlTransfer*>(self);
    t->m_requestSent = true;
    t->m_answerSeen = false;
    return CURL_PREREQFUNC_OK;
}

int CurlTransfer::newSocket(void* self, curl_socket_t, curlsocktype)
{
    auto* t = static_cast<CurlTransfer*>(self);
    // A new connection after a request went out and nothing came back is libcurl sending the
    // request again because the kept connection died; a redirect has seen its answer first.
    if (t->m_requestSent && !t->m_answerSeen) {
        t->m_resendRefused = true;
        return CURL_SOCKOPT_ERROR;
    }
    return CURL_SOCKOPT_OK;
}

void CurlTransfer::collectBody(bool withHeaders)
{
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::toString);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_body);
    if (withHeaders) {
        m_collectHeaders = true;
        // Pooled transfers already watch the headers; they collect them there.
        if (!m_pooled) {
            curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &CurlTransfer::toString);
            curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &m_headers);
        }
    }
}

void CurlTransfer::writeBodyTo(std::FILE* file)
{
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::toFile);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, file);
}

void CurlTransfer::writeBodyTo(std::FILE* file, std::uint64_t maxBytes)
{
    m_cappedFile = file;
    m_maxBytes = maxBytes;
    m_written = 0;
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::toCappedFile);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    // Refused before the body when the length is announced.
    curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
}

void CurlTransfer::setHeaders(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        m_headerList = curl_slist_append(m_headerList, line.c_str());
    if (m_headerList)
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headerList);
}

CURLcode CurlTransfer::perform()
{
    m_error[0] = '\0';
    m_requestSent = m_answerSeen = m_resendRefused = false;
    const CURLcode code = curl_easy_perform(m_curl);
    return settle(code);
}

CURLcode CurlTransfer::settle(CURLcode code)
{
    if (!m_resendRefused)
        return code;
    // What the same request reports on a connection of its own that closes without an answer.
    std::snprintf(m_error, sizeof m_error, "%s", "Empty reply from server");
    return CURLE_GOT_NOTHING;
}

CURLcode CurlTransfer::perform(const std::atomic<bool>& stop)
{
    m_error[0] = '\0';
    // The multi interface, so that the wait on the sockets can be cut into short slices.
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(multi, m_curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    m_requestSent = m_answerSeen = m_resendRefused = false;
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    while (!stop.load()) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running) {
            int left = 0;
            const CURLMsg* message = curl_multi_info_read(multi, &left);
            result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kStopCheckMs, nullptr);
    }
    curl_multi_remove_handle(multi, m_curl);
    curl_multi_cleanup(multi);
    return settle(result);
}

long CurlTransfer::status() const
{
    long code = 0;
    if (curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0)
        return -1;
    return code;
}
