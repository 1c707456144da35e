#pragma once
// What other subsystems may call on data files, tables, localisation, sprites and effects. Each
// call names the class and method that answer it and the absent default: what the game does before
// this subsystem holds state.
#include <string>

#include "engine/core/Link.h"

struct DataApi : engine::LinkTable {
    DataApi() : LinkTable("data") {}

    // CZQSpriteReadThread: the sprite read worker.
    struct CZQSpriteReadThreadLinks : engine::LinkGroup {
        // Reads the sprite records of a pack, on the read worker's thread; not built. Absent:
        // nothing is read.
        engine::Link<void(const std::string& packName)> ReadSpriteInfo{this, "ReadSpriteInfo"};
    } CZQSpriteReadThread{{this, "CZQSpriteReadThread"}};
};

DataApi& dataApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installDataApi();
