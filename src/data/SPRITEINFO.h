#pragma once
// The header of a sprite script, owned by the sprite built from it.
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

struct SPRITEINFO {
    uint8_t makeType = 0;        // 0 one image, 1 grid of cells, 2 frames from the frame cache
    std::string fileName;        // the image; for make type 2 the base of the frame list's name
    std::string realFileName;    // make type 2: frame-name pattern, one integer conversion
    float frameTime = 0;         // when > 0, replaces every frame's delay
    uint16_t widthCount = 0;     // grid cells per row
    uint16_t totalCount = 0;     // grid cells
    uint8_t anchorType = 5;
    engine::Size frameSize;
    engine::Point anchorPoint;
    engine::Point offsetPoint;
    std::string scriptName;
    bool repeat = false;
    std::string sound;
    uint16_t soundDelay = 0;     // milliseconds after the start
    bool screenEffect = false;   // drawn with blend (GL_SRC_COLOR, GL_ONE)

    void clear() { *this = SPRITEINFO(); }
};
