#include "engine/platform/RecordingJavaSide.h"

#include "engine/platform/JavaSignature.h"
#include "engine/platform/Log.h"

namespace engine {

std::optional<JavaValue> RecordingJavaSide::callStatic(const JavaMethod& method, std::span<const JavaValue> args)
{
    const Key key{method.className, method.name};
    const auto sig = JavaSignature::parse(method.signature);
    if (m_missing.count(key) || !sig) {
        m_failed.push_back(method);
        return std::nullopt;
    }
    if (!sig->accepts(args)) {
        logf("JavaSide: arguments do not fit %s.%s%s", method.className.c_str(), method.name.c_str(), method.signature.c_str());
        m_failed.push_back(method);
        return std::nullopt;
    }
    m_calls.push_back({method, std::vector<JavaValue>(args.begin(), args.end())});
    auto it = m_results.find(key);
    if (it == m_results.end())
        return sig->defaultResult();
    // Copied: the handler may script itself anew.
    Handler handler = it->second;
    return handler(args);
}

void RecordingJavaSide::setResult(const std::string& className, const std::string& name, JavaValue result)
{
    m_results[{className, name}] = [result](std::span<const JavaValue>) { return result; };
}

void RecordingJavaSide::setHandler(const std::string& className, const std::string& name, Handler handler)
{
    m_results[{className, name}] = std::move(handler);
}

void RecordingJavaSide::clearResult(const std::string& className, const std::string& name)
{
    m_results.erase({className, name});
}

void RecordingJavaSide::setMissing(const std::string& className, const std::string& name, bool missing)
{
    if (missing)
        m_missing.insert({className, name});
    else
        m_missing.erase({className, name});
}

std::vector<RecordingJavaSide::Call> RecordingJavaSide::callsTo(const std::string& className, const std::string& name) const
{
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.method.className == className && c.method.name == name)
            out.push_back(c);
    return out;
}

std::size_t RecordingJavaSide::callCount(const std::string& className, const std::string& name) const
{
    std::size_t n = 0;
    for (const Call& c : m_calls)
        if (c.method.className == className && c.method.name == name)
            ++n;
    return n;
}

void RecordingJavaSide::clearCalls()
{
    m_calls.clear();
    m_failed.clear();
}

} // namespace engine
