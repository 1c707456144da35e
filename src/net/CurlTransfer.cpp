#include "net/CurlTransfer.h"

#include <mutex>

namespace {

// How long a stoppable transfer waits on its sockets before looking at the stop flag again.
constexpr int kStopCheckMs = 50;

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlTransfer::CurlTransfer()
{
    globalInit();
    m_curl = curl_easy_init();
    if (!m_curl)
        return;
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
    if (m_curl)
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

void CurlTransfer::collectBody(bool withHeaders)
{
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::toString);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_body);
    if (withHeaders) {
        curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &CurlTransfer::toString);
        curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &m_headers);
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
    return curl_easy_perform(m_curl);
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
    return result;
}

long CurlTransfer::status() const
{
    long code = 0;
    if (curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0)
        return -1;
    return code;
}
