#pragma once
// One server request with its reply: URL building, the asynchronous and the blocking road, and
// the central check that every answer passes before a feature reads it.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "net/AsyncHttpRequest.h"
#include "net/RequestParams.h"

class AsyncHttpResponse;

class CurlApi {
public:
    using XmlNode = rapidxml::xml_node<char>;

    // Message text ids of the boxes the check opens (their wording lives in the language tables).
    enum MessageText {
        kTextNoNetworkTitle = 584,
        kTextNoNetworkBody = 585,
        kTextSessionEndTitle = 223,
        kTextSessionEndBody = 18,
        kTextBlockedTitle = 12060,      // result -20031
        kTextBlockedBody = 12061,
        kTextForcedOutTitle = 12062,    // results -20032 .. -20034
        kTextForcedOutBody = 12063,
    };

    CurlApi();
    CurlApi(std::string category, std::string command, std::string parameters);
    virtual ~CurlApi() = default;

    void setClass(std::string category) { m_class = std::move(category); }
    const std::string& getClass() const { return m_class; }
    void setMethod(std::string command) { m_method = std::move(command); }
    const std::string& getMethod() const { return m_method; }
    void setParams(std::string parameters) { m_params = std::move(parameters); }
    void setParams(const RequestParams& parameters) { m_params = parameters.text(); }
    const std::string& getParams() const { return m_params; }

    const std::string& getResponseXml() const { return m_reply; }
    void setResponseXml(std::string text) { m_reply = std::move(text); }
    uint32_t getResponseXmlSize() const { return m_replySize; }
    void setResponseXmlSize(uint32_t n) { m_replySize = n; }
    double getResult() const { return m_result; }
    void setResult(double result) { m_result = result; }
    const std::string& fnGetErrorLog() const { return m_errorLog; }

    // The session login key: stored once, kept until LoginKeyInit. Never logged.
    static const std::string& getLoginKey();
    static void setLoginKey(const std::string& key);
    static void LoginKeyInit();

    // Fields travel as plain (form-encoded) text.
    static std::string encryptAES(const std::string& text) { return text; }
    // The answer from its first "<" on; empty when there is none.
    static std::string decryptAES(const std::string& text);

    // Server base + category + "/" + command + ".php". With no network it also opens the
    // restart box; the URL is returned all the same.
    static std::string getUrl(const std::string& category, const std::string& command);
    // The same without the network test.
    static std::string buildUrl(const std::string& category, const std::string& command);

    // The header list of every asynchronous game request.
    static std::vector<std::string> gameRequestHeaders();
    // A POST of a game command ready for AsyncHttpClient: URL, body (parameters first), headers,
    // the target's callback and the tag "POST <class>::<callback>". The caller releases it after send.
    static AsyncHttpRequest* makeGameRequest(const std::string& category, const std::string& command,
                                             const RequestParams& params, engine::Ref* target,
                                             SEL_HttpResponse callback, const std::string& tag);

    // Blocking road: true when the answer passed the central check.
    bool easyCmdCurlByPost();
    bool easyCmdCurlByPost(const std::string& category, const std::string& command, const std::string& parameters,
                           bool flag);

    // Asynchronous road: the central check of an answer; true when it passed.
    bool handleCurlData2(AsyncHttpResponse* response);

    // Blocking GET of a page; empty on failure. The total time-out grows with the attempt.
    std::string easyCmdCurl(const std::string& url, int attempt);
    // Blocking GET into a file; true when the transfer succeeded with a status below 400.
    bool downloadPatchFromServer(const char* url, const char* path);
    // What a bounded download may take.
    struct DownloadLimits {
        std::uint64_t maxBytes = 0;  // a longer body is refused mid-transfer
        long totalSeconds = 0;       // the whole transfer, connection included
        long connectSeconds = 0;
    };
    // Blocking GET into a file within the limits; true when the whole body arrived with a status
    // below 400. Given up soon after `stop` is set. It logs nothing, so a worker thread may call it.
    static bool downloadLimitedFromServer(const char* url, const char* path, const DownloadLimits& limits,
                                          const std::atomic<bool>& stop);

    // Standard Base64 into a new zero-terminated buffer (free with std::free); returns the
    // buffer size (encoded length + 1), 0 when out of memory.
    static int base64_encode(const unsigned char* bytes, unsigned length, char** out);
    static std::string base64_encode(const std::string& bytes);
    // Decoding stops at the first "=" or character outside the alphabet.
    static std::string base64_decode(const std::string& text);

    // Common answer nodes.
    void setUserUpdate(XmlNode* user, unsigned timestamp);
    void setUserAppeal(XmlNode* node);
    void setAttention_info(XmlNode* node);
    void setMapExapand(XmlNode* node);
    void setRareItem(XmlNode* node);

protected:
    // Steps shared by both roads once the body is in hand: keep the text, the two parse gates,
    // clock, common nodes, fatal codes.
    bool checkAnswerText(const std::string& body);
    void takeBeforeAnswerSnapshot();

private:
    char m_errorText[256] = {};
    double m_result = 0;
    std::string m_class;
    std::string m_method;
    std::string m_params;
    std::string m_reply;
    uint32_t m_replySize = 0;
    std::string m_errorLog;
};

// The opening every asynchronous answer handler shares: the central check of its response, then
// what the handler reads next. A handler that must act before the check builds it after doing so.
class CurlAnswer {
public:
    explicit CurlAnswer(AsyncHttpResponse* response) : m_passed(m_api.handleCurlData2(response)) {}
    CurlAnswer(const CurlAnswer&) = delete;
    CurlAnswer& operator=(const CurlAnswer&) = delete;

    // The answer passed the central check.
    bool passed() const { return m_passed; }
    // It passed with Result 1, the server's "done".
    bool succeeded() const { return m_passed && m_api.getResult() == 1; }
    // The Result of a passed answer; 0 when the check refused it.
    double result() const { return m_api.getResult(); }
    // The answer text as the check kept it (from its first "<" on).
    const std::string& text() const { return m_api.getResponseXml(); }

private:
    CurlApi m_api;
    bool m_passed;
};
