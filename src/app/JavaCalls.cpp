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

void fnShowProgressJNI(bool show)
{
    static const engine::JavaMethod start{kEngineHelperClass, "fnStartProgress", "()V"};
    static const engine::JavaMethod stop{kEngineHelperClass, "fnStopProgress", "()V"};
    engine::javaSide().callVoid(show ? start : stop);
}

int getNetWorkState()
{
    static const engine::JavaMethod method{kEngineHelperClass, "getConnectivityStatus", "()I"};
    return engine::javaSide().callInt(method);
}

// Analytics, attribution and Google Play Games.
void SendPetLog(const char* record)
{
    if (!record)
        return;
    static const engine::JavaMethod method{kEngineHelperClass, "SendPetLog", "(Ljava/lang/String;)V"};
    const engine::JavaValue args[] = {std::string(record)};
    engine::javaSide().callVoid(method, args);
}

void sendPartyTrackJNI(int type, const char* text)
{
    static const engine::JavaMethod method{kEngineHelperClass, "sendPartyTrack", "(ILjava/lang/String;)V"};
    const engine::JavaValue args[] = {type, std::string(text ? text : "no_data")};
    engine::javaSide().callVoid(method, args);
}

void setAddGoogleAchive(int number)
{
    static const engine::JavaMethod method{kEngineHelperClass, "setAddGoogleAchive", "(I)V"};
    const engine::JavaValue args[] = {number};
    engine::javaSide().callVoid(method, args);
}

void setAddGoogleLeaderboard(int board, int score)
{
    static const engine::JavaMethod method{kEngineHelperClass, "setAddGoogleLeaderboard", "(II)V"};
    const engine::JavaValue args[] = {board, score};
    engine::javaSide().callVoid(method, args);
}

// Window controller.
void fnAppExit(int kind)
{
    static const engine::JavaMethod method{kEngineHelperClass, "fnExitApp", "(I)V"};
    const engine::JavaValue args[] = {kind};
    engine::javaSide().callVoid(method, args);
}
