#pragma once
// The Java side through JNI, for when a JVM has loaded the library and handed over its VM.
#include <jni.h>

#include "engine/platform/JavaSide.h"

namespace engine {

class JniJavaSide : public JavaSide {
public:
    explicit JniJavaSide(JavaVM* vm);
    ~JniJavaSide() override;
    JniJavaSide(const JniJavaSide&) = delete;
    JniJavaSide& operator=(const JniJavaSide&) = delete;

    // FindClass on a thread that native code started sees only the system classes. Called on a
    // JVM thread (at load time) with any class of the app, this keeps the app's class loader and
    // looks classes up through it from then on. False when the loader cannot be had.
    bool setClassLoaderFrom(JNIEnv* env, jclass appClass);

    // Strings cross as UTF-16, so any UTF-8 text survives; String results come back as UTF-8,
    // a null String as JavaNull. A Java exception is cleared and logged, and the call answers
    // the default of its result type.
    std::optional<JavaValue> callStatic(const JavaMethod& method, std::span<const JavaValue> args) override;

    // The calling thread's JNIEnv; a thread the JVM does not know yet is attached, and detached
    // again when it ends. Null when the VM refuses.
    JNIEnv* env();

private:
    // A local reference, or null with no exception pending.
    jclass findClass(JNIEnv* env, const std::string& slashName);

    JavaVM* m_vm;
    jobject m_classLoader = nullptr;  // global reference
    jmethodID m_loadClass = nullptr;
};

} // namespace engine
