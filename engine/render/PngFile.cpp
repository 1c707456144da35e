/*
 * Reads the pixel size of a PNG from its header alone, and writes a PNG of one solid colour
 * through libpng. The readSize that takes a path opens the file and passes the descriptor to the
 * other overload, which checks the signature, header chunk, checksum and field values before
 * returning a size.
 */
#include "engine/render/PngFile.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>

#include <cstring>
#include <limits>
#include <vector>

namespace engine::png {

namespace {

// The signature, then the header chunk, which must come first: length 13, "IHDR", width,
// height, bit depth, colour type, compression, filter, interlace, CRC.
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// 33 bytes: signature, chunk length, chunk type, header data and CRC.
constexpr std::size_t kHeadBytes = 8 + 4 + 4 + 13 + 4;

// Each byte is widened before its shift, and the result does not depend on the machine's byte
// order: 00 00 01 00 gives 256.
uint32_t bigEndian(const unsigned char* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool validDepth(unsigned colourType, unsigned depth)
{
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

} // namespace

std::optional<PixelSize> readSize(const std::string& fullPath)
{
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<PixelSize> size = readSize(fd);
    ::close(fd);
    return size;
}

// The descriptor stays open for the caller to close. Reading starts at its current offset, so it
// must stand at the start of the file.
std::optional<PixelSize> readSize(int fd)
{
    if (fd < 0)
        return std::nullopt;
    // Only the first 33 bytes: a texture needs its size, and a start-up opens hundreds.
    unsigned char head[kHeadBytes];
    std::size_t got = 0;
    // read may return fewer bytes than asked for, so the pieces are added up; an early end or an
    // error leaves got short and is refused below.
    while (got < kHeadBytes) {
        const ssize_t n = ::read(fd, head + got, kHeadBytes - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got < kHeadBytes || std::memcmp(head, kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    const unsigned char* chunk = head + 8;
    if (bigEndian(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        return std::nullopt;
    const unsigned char* data = chunk + 8;
    // The checksum covers the chunk type and its 13 data bytes but not the length field.
    if (crc32(0L, chunk + 4, 4 + 13) != bigEndian(data + 13))
        return std::nullopt;
    const uint32_t width = bigEndian(data);
    const uint32_t height = bigEndian(data + 4);
    const unsigned depth = data[8], colourType = data[9];
    // This limit keeps the casts to int below from turning negative.
    constexpr uint32_t kMaxSide = std::numeric_limits<int32_t>::max();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || !validDepth(colourType, depth) ||
        data[10] != 0 || data[11] != 0 || data[12] > 1)
        return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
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
    // libpng expects the unused fields of this struct to be zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means that rows are tightly packed, as they are in buffer.
    const int ok = png_image_write_to_file(&image, fullPath.c_str(), 0, buffer.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

} // namespace engine::png
