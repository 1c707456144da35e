#pragma once
// An off-screen target. Between begin() and end(), render(node) visits a node into the target's
// own command list, with the node placed relative to the target's bottom left; the list grows
// across begin/end pairs until clear() empties it (as pixels would stay in a texture). The target
// is shown by its sprite, a child centred on the node's position whatever its anchor, flipped on
// y as render targets are stored bottom-up.
//
// Captured commands point at the nodes that made them without holding them.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture : public Node {
public:
    // Size in points; null for an empty size.
    static RenderTexture* create(int width, int height);

    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(const Color4B& color);
    // Outside begin/end nothing is captured.
    void render(Node* node);
    void end();
    bool isCapturing() const { return m_capturing; }

    // Drops what was captured; the target now holds only the colour.
    void clear(const Color4B& color);
    const Color4B& getClearColor() const { return m_clearColor; }
    const std::vector<DrawCommand>& commands() const { return m_capture.commands(); }

    // Writes a PNG of the target's size in pixels, filled with the clear colour (no pixels are
    // drawn here). A relative name goes into the writable folder; it may not climb out of it.
    bool saveToFile(const std::string& fileName) const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture.get(); }

    std::string_view kindName() const override { return "RenderTexture"; }

private:
    int m_width = 0, m_height = 0;
    RefPtr<Texture2D> m_texture;
    Sprite* m_sprite = nullptr;  // a child
    Renderer m_capture;
    Color4B m_clearColor{0, 0, 0, 0};
    bool m_capturing = false;
};

} // namespace engine
