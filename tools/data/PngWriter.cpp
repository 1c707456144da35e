/*
 * Turns a text manifest into a list of checked image descriptions, and writes one such description
 * as a single-colour RGBA PNG through libpng. Parsing opens no file: it splits lines into fields,
 * checks size, path and colour, and stops at the first bad line with a message that carries its
 * number. Writing does no range checks of its own before it sizes its row from the width, so a
 * description built without the parser must keep the same limits.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <map>
#include <sstream>

namespace {

// Reads two hex digits of either case at `at` and `at + 1`, both of which must lie inside s: "fF"
// gives 15 * 16 + 15 = 255. On a bad digit `out` keeps its old value.
bool hexByte(const std::string& s, std::size_t at, unsigned char& out)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    int hi = digit(s[at]), lo = digit(s[at + 1]);
    if (hi < 0 || lo < 0)
        return false;
    out = static_cast<unsigned char>(hi * 16 + lo);
    return true;
}

// Larger placeholders are a typo; the biggest real image is the 800 x 480 screen.
constexpr int kMaxSide = 4096;

} // namespace

bool parseImageManifest(std::string_view text, std::vector<PlaceholderImage>& out, std::string& error)
{
    std::istringstream in{std::string(text)};
    int lineNo = 0;
    // A path listed twice is written twice, the later size winning unseen: refused.
    std::map<std::string, int> firstLine;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::istringstream fields(line);
        std::string path, colour, extra;
        long width = 0, height = 0;
        // Extraction skips whitespace, so blank lines end here and a CR before the line end does
        // no harm. Just the first field is tested for '#', which leaves the colour's own '#'
        // alone.
        if (!(fields >> path) || path[0] == '#')
            continue;
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(lineNo) + ": " + message;
            return false;
        };
        if (!(fields >> width >> height >> colour) || (fields >> extra))
            return fail("an image is: PATH WIDTH HEIGHT #RRGGBB[AA]");
        if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
            return fail("width and height must be 1.." + std::to_string(kMaxSide));
        // ".pvr" names the map's background cells; the engine reads them as PNG by content.
        if (path.front() == '/' || path.find("..") != std::string::npos || path.size() < 5 ||
            (path.compare(path.size() - 4, 4, ".png") != 0 && path.compare(path.size() - 4, 4, ".pvr") != 0))
            return fail("\"" + path + "\" must be a relative .png or .pvr path without \"..\"");
        PlaceholderImage image;
        image.path = path;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        // Only lengths 7 and 9 get as far as the loop, which keeps hexByte inside the string.
        // Seven characters give i = 0..2 and leave alpha at its default 255; nine add i = 3, read
        // at offset 7.
        bool ok = colour.size() == 7 || colour.size() == 9;
        ok = ok && colour[0] == '#';
        for (std::size_t i = 0; ok && i * 2 + 1 < colour.size(); ++i)
            ok = hexByte(colour, 1 + i * 2, image.rgba[i]);
        if (!ok)
            return fail("colour \"" + colour + "\" is not #RRGGBB or #RRGGBBAA");
        if (const auto [at, added] = firstLine.emplace(path, lineNo); !added)
            return fail("\"" + path + "\" is already listed on line " + std::to_string(at->second));
        out.push_back(image);
    }
    return true;
}

bool writePlainPng(const std::filesystem::path& path, const PlaceholderImage& image, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = path.string() + ": cannot be written";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    // All rows are alike, so one is built and reused: width 2 gives 8 bytes, the four colour bytes
    // twice. It is created before setjmp because libpng reports an error by jumping back there,
    // and a jump past a live vector would skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 4);
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = image.rgba[i % 4];
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = path.string() + ": libpng write error";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
