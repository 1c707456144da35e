#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>
#include <limits>
#include <vector>

namespace engine::png {

std::optional<PixelSize> readSize(const std::string& fullPath)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read; the pixels stay in the file.
    if (!png_image_begin_read_from_file(&image, fullPath.c_str())) {
        png_image_free(&image);
        return std::nullopt;
    }
    PixelSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
    png_image_free(&image);
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    return size;
}

bool writePlain(const std::string& fullPath, int width, int height, const Color4B& color)
{
    if (width <= 0 || height <= 0)
        return false;
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels > std::numeric_limits<std::size_t>::max() / 4)
        return false;
    std::vector<png_byte> buffer(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        buffer[i * 4 + 0] = color.r;
        buffer[i * 4 + 1] = color.g;
        buffer[i * 4 + 2] = color.b;
        buffer[i * 4 + 3] = color.a;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const int ok = png_image_write_to_file(&image, fullPath.c_str(), 0, buffer.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

} // namespace engine::png
