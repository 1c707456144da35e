#pragma once
// One task of a request worker and its result.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Selectors.h"

struct HttpRequestPacket {
    enum Kind { kPatch = 2, kReadFile = 3 };

    int kind = 0;
    // The pack name of a read task; the patch archive address of a patch task.
    std::string url;
    engine::Ref* target = nullptr;  // retained while the task lives
    engine::SEL_CallFuncND callback = nullptr;
};

struct HttpResponsePacket {
    HttpRequestPacket* request = nullptr;  // owned
    std::string text;
    int status = 0;
    bool success = true;
};
