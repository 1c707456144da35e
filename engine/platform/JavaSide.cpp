/*
 * Holds the Java side in use and turns the results of callStatic into plain C++ types. The typed
 * calls that return a value give the same default for a missing method and for a result of an
 * unsuitable type.
 */
#include "engine/platform/JavaSide.h"

#include "engine/platform/RecordingJavaSide.h"

namespace engine {
namespace {

std::unique_ptr<JavaSide>& current()
{
    static std::unique_ptr<JavaSide> side = std::make_unique<RecordingJavaSide>();
    return side;
}

} // namespace

bool JavaSide::callVoid(const JavaMethod& m, std::span<const JavaValue> args)
{
    // True means the method was found, whatever it returned: a void result is a monostate inside
    // the optional and still counts.
    return callStatic(m, args).has_value();
}

int JavaSide::callInt(const JavaMethod& m, std::span<const JavaValue> args)
{
    const auto r = callStatic(m, args);
    if (!r)
        return 0;
    if (const int* v = std::get_if<int>(&*r))
        return *v;
    if (const bool* b = std::get_if<bool>(&*r))
        return *b ? 1 : 0;
    return 0;
}

bool JavaSide::callBool(const JavaMethod& m, std::span<const JavaValue> args)
{
    const auto r = callStatic(m, args);
    if (!r)
        return false;
    if (const bool* v = std::get_if<bool>(&*r))
        return *v;
    if (const int* i = std::get_if<int>(&*r))
        return *i != 0;
    return false;
}

double JavaSide::callDouble(const JavaMethod& m, std::span<const JavaValue> args)
{
    const auto r = callStatic(m, args);
    if (!r)
        return 0.0;
    if (const double* v = std::get_if<double>(&*r))
        return *v;
    // An int widens to double here, but callInt has no reverse case and gives 0 for a double.
    if (const int* i = std::get_if<int>(&*r))
        return *i;
    return 0.0;
}

std::string JavaSide::callString(const JavaMethod& m, std::span<const JavaValue> args)
{
    const auto r = callStatic(m, args);
    if (!r)
        return {};
    if (const std::string* v = std::get_if<std::string>(&*r))
        return *v;
    return {};  // a Java null reads as empty
}

JavaSide& javaSide()
{
    return *current();
}

// Never left empty: without a side of its own, the game talks to a fresh recording one.
std::unique_ptr<JavaSide> setJavaSide(std::unique_ptr<JavaSide> side)
{
    if (!side)
        side = std::make_unique<RecordingJavaSide>();
    // The swap leaves the previous side in the parameter, which passes to the caller; references
    // taken from javaSide() before last only as long as the caller keeps it.
    std::swap(side, current());
    return side;
}

} // namespace engine
