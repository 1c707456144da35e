#pragma once
// Calls of static Java methods, looked up by (class, method, JNI signature).
// Two implementations stand behind this interface: real JNI when a JVM has loaded the library
// (`JniJavaSide`), and a recording one with scriptable results for the host and the tests
// (`RecordingJavaSide`).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A Java null where a String is expected.
struct JavaNull {
    bool operator==(const JavaNull&) const = default;
};

// An argument or a result. `std::monostate` is the result of a void method.
using JavaValue = std::variant<std::monostate, bool, int, double, std::string, JavaNull>;

struct JavaMethod {
    std::string className;  // slash form, "org/example/Helper"
    std::string name;
    std::string signature;  // "(Ljava/lang/String;I)V"
    bool operator==(const JavaMethod&) const = default;
};

class JavaSide {
public:
    virtual ~JavaSide() = default;

    // nullopt when the class or the method cannot be found; nothing is called then.
    virtual std::optional<JavaValue> callStatic(const JavaMethod& method, std::span<const JavaValue> args) = 0;

    // Typed forms: the default value (false, 0, 0.0, empty) when the method is missing.
    bool callVoid(const JavaMethod& m, std::span<const JavaValue> args = {});
    int callInt(const JavaMethod& m, std::span<const JavaValue> args = {});
    bool callBool(const JavaMethod& m, std::span<const JavaValue> args = {});
    double callDouble(const JavaMethod& m, std::span<const JavaValue> args = {});
    std::string callString(const JavaMethod& m, std::span<const JavaValue> args = {});
};

// The Java side in use; a recording one until a JVM hands over its VM.
JavaSide& javaSide();
// Installs another Java side; returns the previous one.
std::unique_ptr<JavaSide> setJavaSide(std::unique_ptr<JavaSide> side);

} // namespace engine
