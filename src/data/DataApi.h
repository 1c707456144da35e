#pragma once
// What other subsystems may call on data files, tables, localisation, sprites and effects. Each
// call names the class and method that answer it and the absent default: what the game does before
// this subsystem holds state.
#include <string>

#include "engine/core/Link.h"

struct DataApi : engine::LinkTable {
    DataApi() : LinkTable("data") {}

    // CZQSprPacker: the sprite pack reader. The sprite read cache takes no lock, so every call
    // comes from the main thread.
    struct CZQSprPackerLinks : engine::LinkGroup {
        // Reads every record of a pack into the sprite read cache, unless the cache holds the
        // pack already; `flag` does not change the read. Absent: nothing is read.
        engine::Link<void(const std::string& path, bool flag)> ReadSprGamePacker{this, "ReadSprGamePacker"};
    } CZQSprPacker{{this, "CZQSprPacker"}};
};

DataApi& dataApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installDataApi();
