#pragma once
// The two PNG operations the headless engine needs: the size from a file's header (no pixel
// decode) and writing a plain-colour image.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine::png {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Width and height in pixels from the header; nullopt for a missing file or one that is not a PNG.
std::optional<PixelSize> readSize(const std::string& fullPath);
// The same from a file opened for reading, read from its start; the caller closes it.
std::optional<PixelSize> readSize(int fd);

// Writes an RGBA image of width x height pixels, every pixel `color`. False when it cannot.
bool writePlain(const std::string& fullPath, int width, int height, const Color4B& color);

} // namespace engine::png
