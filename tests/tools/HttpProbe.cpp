/*
 * Sends one blocking HTTP request per call through a fresh libcurl easy handle and gathers the
 * answer into a Reply. Both public request functions end in perform, which sets the options, lets
 * two callbacks collect the body bytes and the Content-Encoding header during the transfer, then
 * copies out the result code and status. A transport failure is reported in Reply::code and not
 * thrown, and status stays 0 when no response arrived. The text helpers build the form string that
 * a caller hands to post.
 */
#include "tools/HttpProbe.h"

#include <cctype>
#include <cstdio>
#include <mutex>

namespace probe {

namespace {

void globalInit()
{
    // call_once makes a second thread wait until the set-up has finished, so no handle is created
    // before it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out)
{
    // A body can arrive in several pieces without a terminator, so each is appended by length.
    // Returning another count would make libcurl abort the transfer.
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

struct HeaderSink {
    std::string contentEncoding;
};

std::string headerValue(std::string_view line, std::string_view name)
{
    // The size test comes first so that reading the colon's place stays in bounds; a status line
    // gives an empty value.
    if (line.size() <= name.size() || line[name.size()] != ':')
        return {};
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return {};
    std::string_view value = line.substr(name.size() + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
        value.remove_suffix(1);
    return std::string(value);
}

std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* out)
{
    auto* sink = static_cast<HeaderSink*>(out);
    std::string value = headerValue(std::string_view(data, size * count), "Content-Encoding");
    // With a repeated header the last non-empty value wins.
    if (!value.empty())
        sink->contentEncoding = std::move(value);
    return size * count;
}

Reply perform(const std::string& url, const std::string* postBody, const Options& options)
{
    globalInit();
    Reply reply;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        reply.code = CURLE_FAILED_INIT;
        return reply;
    }
    HeaderSink headers;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);
    if (!options.acceptEncoding.empty())
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, options.acceptEncoding.c_str());
    if (!options.decode)
        curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    if (options.pathAsIs)
        curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (postBody != nullptr) {
        // libcurl keeps this pointer without copying, so the body must outlive the transfer; the
        // explicit size lets it contain null bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }
    reply.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.contentEncoding = headers.contentEncoding;
    curl_easy_cleanup(curl);
    return reply;
}

} // namespace

Reply post(const std::string& url, const std::string& body, const Options& options)
{
    return perform(url, &body, options);
}

Reply get(const std::string& url, const Options& options)
{
    return perform(url, nullptr, options);
}

std::string encode(std::string_view text)
{
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two digits and the terminator: a space becomes %20.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string body(std::string_view p, std::string_view l, bool loginKeyFirst)
{
    if (loginKeyFirst)
        return "L=" + encode(l) + "&P=" + encode(p) + "&S=A";
    return "P=" + encode(p) + "&L=" + encode(l) + "&S=A";
}

} // namespace probe
