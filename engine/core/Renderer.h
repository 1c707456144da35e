#pragma once
// What one frame would draw. Visiting the running scene fills a list of draw commands that
// holds every piece of visual state a GL renderer needs, in painter's order. No pixels are
// produced here; a renderer can consume the list without touching game code.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;
class Texture2D;
class ShaderProgram;

struct DrawCommand {
    enum class Kind : uint8_t { Quad, SolidRect, Text, Custom };
    Kind kind = Kind::Quad;
    const Node* node = nullptr;
    AffineTransform transform;       // node space to world (design) space
    Size size;                       // the quad in node space, from (0, 0)
    const Texture2D* texture = nullptr;
    Rect textureRect;                // in texture pixels
    bool textureRotated = false;
    bool flipX = false, flipY = false;
    Color3B color;
    uint8_t opacity = 255;
    BlendFunc blend;
    const ShaderProgram* shader = nullptr;
    bool clipped = false;
    Rect clip;                       // world space scissor when clipped
    int globalZ = 0;                 // the node's local z as drawn
};

class Renderer {
public:
    void beginFrame();
    void submit(DrawCommand cmd);
    // Scissor rectangles nest by intersection.
    void pushClip(const Rect& worldRect);
    void popClip();
    bool hasClip() const { return !m_clips.empty(); }
    const Rect& currentClip() const { return m_clips.back(); }

    const std::vector<DrawCommand>& commands() const { return m_commands; }
    std::size_t frameCount() const { return m_frames; }

private:
    std::vector<DrawCommand> m_commands;
    std::vector<Rect> m_clips;
    std::size_t m_frames = 0;
};

} // namespace engine
