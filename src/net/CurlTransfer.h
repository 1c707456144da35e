#pragma once
// One libcurl easy transfer with the settings every road shares: http and https only (also
// after a redirect), certificate checks left on, no signals, the body collected in memory or
// written to a file.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <curl/curl.h>

// The open connections of one road (the blocking requests, the asynchronous client's network
// thread), kept alive between its transfers so that a run of requests to the server shares one
// TCP connection instead of a handshake each. Transfers of several threads may use one pool.
class CurlConnectionPool {
public:
    CurlConnectionPool();
    ~CurlConnectionPool();
    CurlConnectionPool(const CurlConnectionPool&) = delete;
    CurlConnectionPool& operator=(const CurlConnectionPool&) = delete;

    CURLSH* share() const { return m_share; }
    // An easy handle of a finished transfer, reset to the defaults, or a new one: a handle
    // keeps the machinery libcurl builds on its first transfer (a socket pair among it).
    CURL* takeHandle();
    // A finished transfer's handle, reset, for the next one; a few are kept, the rest cleaned up.
    void giveHandle(CURL* handle);

private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self);
    static void unlock(CURL*, curl_lock_data data, void* self);

    CURLSH* m_share = nullptr;
    std::mutex m_locks[CURL_LOCK_DATA_LAST];
    std::mutex m_idleMutex;
    std::vector<CURL*> m_idle;
};

class CurlTransfer {
public:
    // `pool` null: a connection of its own, closed with the transfer.
    explicit CurlTransfer(CurlConnectionPool* pool = nullptr);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    bool valid() const { return m_curl != nullptr; }
    CURL* handle() const { return m_curl; }

    // Collects the body (and the headers when asked) in memory.
    void collectBody(bool withHeaders = false);
    // Writes the body to an open file instead.
    void writeBodyTo(std::FILE* file);
    // The same, refusing the body past `maxBytes`: the transfer then fails with CURLE_WRITE_ERROR.
    void writeBodyTo(std::FILE* file, std::uint64_t maxBytes);
    void setHeaders(const std::vector<std::string>& lines);

    CURLcode perform();
    // The same, given up (CURLE_ABORTED_BY_CALLBACK) soon after `stop` is set from another thread.
    CURLcode perform(const std::atomic<bool>& stop);
    // The HTTP status, -1 when none was read.
    long status() const;

    const std::string& body() const { return m_body; }
    std::string& body() { return m_body; }
    const std::string& headers() const { return m_headers; }
    const char* errorText() const { return m_error; }

private:
    static std::size_t toString(char* data, std::size_t size, std::size_t count, void* out);
    static std::size_t toFile(char* data, std::size_t size, std::size_t count, void* out);
    static std::size_t toCappedFile(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t headerSeen(char* data, std::size_t size, std::size_t count, void* self);
    static int beforeRequest(void* self, char*, char*, int, int);
    static int newSocket(void* self, curl_socket_t, curlsocktype);

    CURL* m_curl = nullptr;
    curl_slist* m_headerList = nullptr;
    std::string m_body;
    std::string m_headers;
    std::FILE* m_cappedFile = nullptr;
    std::uint64_t m_maxBytes = 0;
    std::uint64_t m_written = 0;
    char m_error[CURL_ERROR_SIZE] = {};
    // A kept connection that the server closed before answering is not tried again with the same
    // request: the request may have reached the server, and the game's requests are not to be
    // sent twice. The transfer fails as it would have on a connection of its own.
    CURLcode settle(CURLcode code);
    CurlConnectionPool* m_pool = nullptr;  // set when the handle came from a pool
    bool m_pooled = false;
    bool m_collectHeaders = false;
    bool m_requestSent = false;
    bool m_answerSeen = false;
    bool m_resendRefused = false;
};
