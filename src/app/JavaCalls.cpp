#include "app/JavaCalls.h"

#include "engine/platform/JavaSide.h"

std::string getLanguage()
{
    static const engine::JavaMethod method{kEngineHelperClass, "getLanguage", "()Ljava/lang/String;"};
    return engine::javaSide().callString(method);
}

std::string getContry()
{
    static const engine::JavaMethod method{kEngineHelperClass, "getContry", "()Ljava/lang/String;"};
    return engine::javaSide().callString(method);
}
