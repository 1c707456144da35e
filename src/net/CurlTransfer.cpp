#include "net/CurlTransfer.h"

#include <mutex>

namespace {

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

long CurlTransfer::status() const
{
    long code = 0;
    if (curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0)
        return -1;
    return code;
}
