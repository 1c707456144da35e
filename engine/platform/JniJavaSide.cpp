#include "engine/platform/JniJavaSide.h"

#include <algorithm>
#include <climits>

#include "engine/platform/JavaSignature.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Detaches, at thread exit, a thread that this side attached.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher t_detacher;

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

jstring newString(JNIEnv* env, const std::string& utf8)
{
    const std::u16string text = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string fromString(JNIEnv* env, jstring s)
{
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    std::u16string text(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(n));
    env->ReleaseStringChars(s, chars);
    return utf16ToUtf8(text);
}

int narrowLong(jlong v)
{
    return static_cast<int>(std::clamp<jlong>(v, INT_MIN, INT_MAX));
}

} // namespace

JniJavaSide::JniJavaSide(JavaVM* vm) : m_vm(vm) {}

JniJavaSide::~JniJavaSide()
{
    if (!m_classLoader)
        return;
    if (JNIEnv* e = env())
        e->DeleteGlobalRef(m_classLoader);
}

JNIEnv* JniJavaSide::env()
{
    if (!m_vm)
        return nullptr;
    JNIEnv* e = nullptr;
    const jint rc = m_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (rc == JNI_OK)
        return e;
    if (rc != JNI_EDETACHED)
        return nullptr;
#ifdef __ANDROID__
    if (m_vm->AttachCurrentThread(&e, nullptr) != JNI_OK)
        return nullptr;
#else
    if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK)
        return nullptr;
#endif
    t_detacher.vm = m_vm;
    return e;
}

bool JniJavaSide::setClassLoaderFrom(JNIEnv* e, jclass appClass)
{
    if (!e || !appClass)
        return false;
    // No JNI call may follow a pending exception, so each step checks before the next.
    jclass classClass = e->GetObjectClass(appClass);
    jmethodID getLoader = classClass ? e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    if (clearException(e))
        getLoader = nullptr;
    jobject loader = getLoader ? e->CallObjectMethod(appClass, getLoader) : nullptr;
    if (clearException(e) && loader) {
        e->DeleteLocalRef(loader);
        loader = nullptr;
    }
    jclass loaderClass = loader ? e->FindClass("java/lang/ClassLoader") : nullptr;
    if (clearException(e) && loaderClass) {
        e->DeleteLocalRef(loaderClass);
        loaderClass = nullptr;
    }
    jmethodID loadClass = loaderClass ? e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    if (clearException(e))
        loadClass = nullptr;

    const bool ok = loader && loadClass;
    if (ok) {
        if (m_classLoader)
            e->DeleteGlobalRef(m_classLoader);
        m_classLoader = e->NewGlobalRef(loader);
        m_loadClass = loadClass;
    }
    if (loader)
        e->DeleteLocalRef(loader);
    if (loaderClass)
        e->DeleteLocalRef(loaderClass);
    if (classClass)
        e->DeleteLocalRef(classClass);
    if (!ok)
        logLine("JavaSide: the app's class loader is not available");
    return ok && m_classLoader;
}

jclass JniJavaSide::findClass(JNIEnv* e, const std::string& slashName)
{
    if (m_classLoader && m_loadClass) {
        std::string dotted = slashName;
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        jstring name = newString(e, dotted);
        jobject cls = name ? e->CallObjectMethod(m_classLoader, m_loadClass, name) : nullptr;
        if (name)
            e->DeleteLocalRef(name);
        if (clearException(e) && cls) {
            e->DeleteLocalRef(cls);
            cls = nullptr;
        }
        if (cls)
            return static_cast<jclass>(cls);
    }
    jclass cls = e->FindClass(slashName.c_str());
    if (clearException(e) && cls) {
        e->DeleteLocalRef(cls);
        cls = nullptr;
    }
    return cls;
}

std::optional<JavaValue> JniJavaSide::callStatic(const JavaMethod& method, std::span<const JavaValue> args)
{
    const auto sig = JavaSignature::parse(method.signature);
    if (!sig || !sig->accepts(args)) {
        logf("JavaSide: arguments do not fit %s.%s%s", method.className.c_str(), method.name.c_str(), method.signature.c_str());
        return std::nullopt;
    }
    JNIEnv* e = env();
    if (!e)
        return std::nullopt;
    jclass cls = findClass(e, method.className);
    if (!cls)
        return std::nullopt;
    jmethodID mid = e->GetStaticMethodID(cls, method.name.c_str(), method.signature.c_str());
    if (!mid) {
        clearException(e);
        e->DeleteLocalRef(cls);
        return std::nullopt;
    }

    std::vector<jvalue> jargs(args.size());
    std::vector<jobject> locals;
    auto dropLocals = [&] {
        for (jobject o : locals)
            e->DeleteLocalRef(o);
        e->DeleteLocalRef(cls);
    };
    for (std::size_t k = 0; k < args.size(); ++k) {
        const JavaValue& a = args[k];
        jvalue& v = jargs[k];
        const int whole = std::holds_alternative<int>(a) ? std::get<int>(a) : 0;
        switch (sig->params[k]) {
        case JavaType::Void: break;
        case JavaType::Boolean: v.z = std::get<bool>(a) ? JNI_TRUE : JNI_FALSE; break;
        case JavaType::Byte: v.b = static_cast<jbyte>(whole); break;
        case JavaType::Char: v.c = static_cast<jchar>(whole); break;
        case JavaType::Short: v.s = static_cast<jshort>(whole); break;
        case JavaType::Int: v.i = whole; break;
        case JavaType::Long: v.j = whole; break;
        case JavaType::Float:
            v.f = static_cast<jfloat>(std::holds_alternative<double>(a) ? std::get<double>(a) : whole);
            break;
        case JavaType::Double: v.d = std::holds_alternative<double>(a) ? std::get<double>(a) : whole; break;
        case JavaType::String:
            v.l = nullptr;
            if (const std::string* s = std::get_if<std::string>(&a)) {
                jstring js = newString(e, *s);
                if (!js) {
                    clearException(e);
                    dropLocals();
                    return std::nullopt;
                }
                locals.push_back(js);
                v.l = js;
            }
            break;
        case JavaType::Object: v.l = nullptr; break;
        }
    }

    JavaValue result;
    const jvalue* argv = jargs.data();
    switch (sig->result) {
    case JavaType::Void: e->CallStaticVoidMethodA(cls, mid, argv); break;
    case JavaType::Boolean: result = e->CallStaticBooleanMethodA(cls, mid, argv) != JNI_FALSE; break;
    case JavaType::Byte: result = static_cast<int>(e->CallStaticByteMethodA(cls, mid, argv)); break;
    case JavaType::Char: result = static_cast<int>(e->CallStaticCharMethodA(cls, mid, argv)); break;
    case JavaType::Short: result = static_cast<int>(e->CallStaticShortMethodA(cls, mid, argv)); break;
    case JavaType::Int: result = static_cast<int>(e->CallStaticIntMethodA(cls, mid, argv)); break;
    case JavaType::Long: result = narrowLong(e->CallStaticLongMethodA(cls, mid, argv)); break;
    case JavaType::Float: result = static_cast<double>(e->CallStaticFloatMethodA(cls, mid, argv)); break;
    case JavaType::Double: result = static_cast<double>(e->CallStaticDoubleMethodA(cls, mid, argv)); break;
    case JavaType::String: {
        jobject o = e->CallStaticObjectMethodA(cls, mid, argv);
        if (o && !e->ExceptionCheck())
            result = fromString(e, static_cast<jstring>(o));
        else
            result = JavaNull{};
        if (o)
            e->DeleteLocalRef(o);
        break;
    }
    case JavaType::Object: {
        // Objects do not cross; the caller learns only that the call ran.
        jobject o = e->CallStaticObjectMethodA(cls, mid, argv);
        if (o)
            e->DeleteLocalRef(o);
        result = JavaNull{};
        break;
    }
    }
    if (clearException(e)) {
        logf("JavaSide: %s.%s threw", method.className.c_str(), method.name.c_str());
        result = sig->defaultResult();
    }
    dropLocals();
    return result;
}

} // namespace engine
