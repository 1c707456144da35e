/*
 * Gives each rendering test a temp folder and emptied caches, then offers helpers to write inputs,
 * pick out the draw commands of one node and read images back. Setup saves the shared file
 * settings before pointing them at the folder, and teardown puts them back before deleting it. PNG
 * files are written and read through libpng's simplified API, apart from the engine's own image
 * loading. The printing functions at the end let GoogleTest show geometry and colours in failures.
 */
#include "RenderFixture.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace rendertest {

namespace {
// The caches are shared by the process, so entries of one test would still be there in the next.
// Default shaders are loaded anew at the end, which leaves them ready for drawing.
void clearCaches()
{
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::ShaderCache::instance().removeCustomPrograms();
    engine::ShaderCache::instance().reloadDefaultShaders();
}
} // namespace

void RenderTest::SetUp()
{
    EngineTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "render-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and `pattern` holds
    // the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern + "/";
    auto& files = engine::FileUtils::instance();
    // Must be read before the setters below replace them; teardown restores from these copies.
    m_savedSearchPaths = files.searchPaths();
    m_savedWritablePath = files.writablePath();
    files.setSearchPaths({m_folder});
    files.setWritablePath(m_folder);
    clearCaches();
}

void RenderTest::TearDown()
{
    EngineTest::TearDown();
    clearCaches();
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths(m_savedSearchPaths);
    files.setWritablePath(m_savedWritablePath);
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the teardown.
    fs::remove_all(m_folder, ec);
}

std::string RenderTest::writePng(const std::string& name, int width, int height, engine::Color4B color)
{
    const fs::path path = fs::path(m_folder) / name;
    fs::create_directories(path.parent_path());
    // Four bytes a pixel, multiplied as size_t so that the product is not formed in int: 64 x 16
    // needs 4096 bytes.
    std::vector<png_byte> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    png_image image;
    // libpng wants the struct zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows. A failed write marks the test as failed, but
    // the path is still returned.
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) << path;
    png_image_free(&image);
    return path.string();
}

std::string RenderTest::writeText(const std::string& name, const std::string& content)
{
    const fs::path path = fs::path(m_folder) / name;
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends as given. The temporary stream closes at the end of this
    // statement, so the text is written out before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

// Returns copies in the order of submission, so the result is not a view into the renderer's list.
std::vector<engine::DrawCommand> RenderTest::commandsOf(const engine::Node* node)
{
    std::vector<engine::DrawCommand> out;
    for (const auto& cmd : engine::Director::instance().getRenderer().commands())
        if (cmd.node == node)
            out.push_back(cmd);
    return out;
}

std::optional<PngPicture> readPng(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    // Chosen between the two read calls: it asks libpng to convert any PNG to 8-bit RGBA, and the
    // buffer size below is computed from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    PngPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // Leaves the defaults in place if there is not even one whole pixel.
    if (pixels.size() >= 4) {
        picture.firstPixel = {pixels[0], pixels[1], pixels[2], pixels[3]};
        picture.allPixelsEqual = true;
        // Compares each byte with the same channel of the first pixel: byte 6, the blue of the
        // second pixel, is held against byte 2. A single pixel counts as all equal.
        for (std::size_t i = 4; i < pixels.size(); ++i)
            if (pixels[i] != pixels[i % 4])
                picture.allPixelsEqual = false;
    }
    return picture;
}

void expectNear(const engine::Rect& actual, const engine::Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

void expectNear(const engine::Point& actual, const engine::Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

engine::Point quadOrigin(const engine::DrawCommand& cmd)
{
    return cmd.transform.apply(engine::Point{0, 0});
}

} // namespace rendertest

namespace engine {
// GoogleTest finds these by the namespace of their argument, so they have to be in `engine`.
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
void PrintTo(const Rect& r, std::ostream* os) { *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")"; }
// The channels go through int so that they print as numbers, not as characters.
void PrintTo(const Color3B& c, std::ostream* os) { *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")"; }
} // namespace engine
