/*
 * Keeps one transfer's status, code, headers, body and error text beside the request they answer.
 * The constructor takes its references to the request and to the callback target, and the
 * destructor gives both back, so both outlive the answer.
 */
#pragma once
// The answer to one accepted asynchronous request, handed to the sender's callback.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"

class AsyncHttpResponse : public engine::Ref {
public:
    explicit AsyncHttpResponse(AsyncHttpRequest* request) : m_request(request)
    {
        // A null request is accepted and leaves request, target and selector null.
        if (m_request) {
            m_request->retain();
            m_target = m_request->getTarget();
            m_selector = m_request->getSelector();
            // A reference of its own, apart from the request's: the target stays alive even if the
            // request's callback is replaced or cleared meanwhile.
            if (m_target)
                m_target->retain();
        }
    }
    ~AsyncHttpResponse() override
    {
        if (m_target)
            m_target->release();
        if (m_request)
            m_request->release();
    }

    AsyncHttpRequest* getHttpRequest() const { return m_request; }
    engine::Ref* getTarget() const { return m_target; }
    SEL_HttpResponse getSelector() const { return m_selector; }

    bool isSucceed() const { return m_succeed; }
    void setSucceed(bool ok) { m_succeed = ok; }
    const std::vector<char>& getResponseData() const { return m_data; }
    void setResponseData(std::vector<char> data) { m_data = std::move(data); }
    const std::vector<char>& getResponseHeader() const { return m_header; }
    void setResponseHeader(std::vector<char> header) { m_header = std::move(header); }
    int getResponseCode() const { return m_code; }
    void setResponseCode(int code) { m_code = code; }
    const std::string& getErrorBuffer() const { return m_error; }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }

private:
    AsyncHttpRequest* m_request = nullptr;  // retained
    engine::Ref* m_target = nullptr;        // retained
    SEL_HttpResponse m_selector = nullptr;
    bool m_succeed = false;
    std::vector<char> m_data;
    std::vector<char> m_header;
    // -1 is no HTTP status, so it marks an answer whose code has not been set.
    int m_code = -1;
    std::string m_error;
};
