/*
 * Carries one request's method, address, body, headers and tag, together with the object and
 * member function to call with the answer. The sender fills it in through the setters; an
 * AsyncHttpResponse copies the target and selector out of it when it is constructed, so a callback
 * set later does not change that answer's. The target is reference-counted here, while the user
 * data pointer is only stored and its owner must keep it valid.
 */
#pragma once
// One asynchronous request as a feature fills it in.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// The answer callback: a member function of the sending object taking (client, response).
using SEL_HttpResponse = void (engine::Ref::*)(AsyncHttpClient*, AsyncHttpResponse*);

template <class T>
constexpr SEL_HttpResponse httpresponse_selector(void (T::*f)(AsyncHttpClient*, AsyncHttpResponse*))
{
    // Compiles only when T derives from engine::Ref. The result no longer names T, so it must be
    // called only on an object that really is a T.
    return static_cast<SEL_HttpResponse>(f);
}

class AsyncHttpRequest : public engine::Ref {
public:
    enum class Type { GET, POST, PUT, DELETE };

    AsyncHttpRequest() = default;
    // Passing nulls releases the retained target.
    ~AsyncHttpRequest() override { setResponseCallback(nullptr, nullptr); }

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& getUrl() const { return m_url; }
    void setRequestData(const char* data, std::size_t size) { m_data.assign(data, data + size); }
    void setRequestData(const std::string& data) { m_data.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return m_data; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& getTag() const { return m_tag; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

    // The target is retained while the request lives.
    void setResponseCallback(engine::Ref* target, SEL_HttpResponse selector)
    {
        // Retaining first matters when the same object is set again: if this request held its last
        // reference, releasing first would destroy it.
        if (target)
            target->retain();
        if (m_target)
            m_target->release();
        m_target = target;
        m_selector = selector;
    }
    engine::Ref* getTarget() const { return m_target; }
    SEL_HttpResponse getSelector() const { return m_selector; }

private:
    Type m_type = Type::GET;
    std::string m_url;
    std::vector<char> m_data;
    std::string m_tag;
    engine::Ref* m_target = nullptr;
    SEL_HttpResponse m_selector = nullptr;
    void* m_userData = nullptr;
    std::vector<std::string> m_headers;
};
