#pragma once
// The Java side without a JVM: every call is recorded, results are scripted per (class, method),
// and chosen methods can be made missing, as on an edition whose Java class lacks them.
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "engine/platform/JavaSide.h"

namespace engine {

class RecordingJavaSide : public JavaSide {
public:
    struct Call {
        JavaMethod method;
        std::vector<JavaValue> args;
    };
    using Handler = std::function<JavaValue(std::span<const JavaValue> args)>;

    // A recorded call with its scripted result, or the default of the signature's result type
    // when nothing is scripted. Missing methods, malformed signatures and arguments that do not
    // fit the signature fail the lookup: nothing is recorded as called, and a failure is noted.
    std::optional<JavaValue> callStatic(const JavaMethod& method, std::span<const JavaValue> args) override;

    // Results per (class, method), whatever the signature; a handler also sees the arguments.
    void setResult(const std::string& className, const std::string& name, JavaValue result);
    void setHandler(const std::string& className, const std::string& name, Handler handler);
    void clearResult(const std::string& className, const std::string& name);
    void setMissing(const std::string& className, const std::string& name, bool missing = true);

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> callsTo(const std::string& className, const std::string& name) const;
    std::size_t callCount(const std::string& className, const std::string& name) const;
    // Lookups that failed, oldest first.
    const std::vector<JavaMethod>& failedLookups() const { return m_failed; }
    // Forgets the record; scripted results and missing methods stay.
    void clearCalls();

private:
    using Key = std::pair<std::string, std::string>;
    std::vector<Call> m_calls;
    std::vector<JavaMethod> m_failed;
    std::map<Key, Handler> m_results;
    std::set<Key> m_missing;
};

} // namespace engine
