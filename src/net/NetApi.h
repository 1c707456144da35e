#pragma once
// What other subsystems may call on the server link and the platform services (configuration,
// server clock, Java calls, analytics log). Each call names the class and method that answer it and
// the absent default: what the game does before this subsystem holds state.
#include <string>

#include "engine/core/Link.h"

struct NetApi : engine::LinkTable {
    NetApi() : LinkTable("net") {}

    // CZQTimer: the server clock.
    struct CZQTimerLinks : engine::LinkGroup {
        // The server time in seconds. Absent: 0, the clock before the first answer.
        engine::Link<unsigned()> ServerTime{this, "ServerTime"};
    } CZQTimer{{this, "CZQTimer"}};

    // JavaCalls: the device facts the Java side reports.
    struct JavaCallsLinks : engine::LinkGroup {
        // The device language code ("en", "zh" ...). Absent: empty, no device answer.
        engine::Link<std::string()> getLanguage{this, "getLanguage"};
        // The device country code ("KR", "TW" ...). Absent: empty.
        engine::Link<std::string()> getContry{this, "getContry"};
    } JavaCalls{{this, "JavaCalls"}};
};

NetApi& netApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installNetApi();
