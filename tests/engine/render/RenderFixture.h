#pragma once
// Engine tests with image files: a fresh temp folder as the only search path and the writable
// folder, small plain PNGs written on demand, and empty texture, frame and shader caches.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"
#include "support/EngineFixture.h"

namespace rendertest {

class RenderTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& folder() const { return m_folder; }
    // Writes a w x h PNG of one colour under the folder (sub-folders made as needed); returns its
    // full path.
    std::string writePng(const std::string& name, int width, int height, engine::Color4B color = {});
    std::string writeText(const std::string& name, const std::string& content);

    // The commands of the last frame that a node submitted.
    static std::vector<engine::DrawCommand> commandsOf(const engine::Node* node);

private:
    std::string m_folder;
    std::vector<std::string> m_savedSearchPaths;
    std::string m_savedWritablePath;
};

// A PNG read back whole (independently of the engine): size and the first pixel, RGBA.
struct PngPicture {
    int width = 0, height = 0;
    engine::Color4B firstPixel;
    bool allPixelsEqual = false;
};
std::optional<PngPicture> readPng(const std::string& path);

// Float sums of fractions are not exact; these compare within a thousandth.
void expectNear(const engine::Rect& actual, const engine::Rect& expected);
void expectNear(const engine::Point& actual, const engine::Point& expected);

// Where a command's quad starts in world space.
engine::Point quadOrigin(const engine::DrawCommand& cmd);

} // namespace rendertest

// Readable values in failure messages.
namespace engine {
void PrintTo(const Point& p, std::ostream* os);
void PrintTo(const Size& s, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);
void PrintTo(const Color3B& c, std::ostream* os);
} // namespace engine
