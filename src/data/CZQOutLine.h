#pragma once
// Outline strokes around sprites and text labels: the node drawn 24 times around a circle into
// a render texture placed just below it in its parent. The records hold references to the node
// and its stroke, so a record never points at a freed node; a record whose node has left its
// parent is purged (its stroke removed) at the start of the next operation.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

class COutLineInfo {
public:
    engine::RefPtr<engine::Node> node;            // the outlined sprite or label
    engine::RefPtr<engine::RenderTexture> stroke; // a child of the node's parent
    int width = 0;
    engine::Color3B colour{0, 0, 0};
    uint8_t opacity = 255;
};

class CZQOutLine {
public:
    // Tag and blend of the stroke node.
    static constexpr int kStrokeTag = 5555;
    static constexpr engine::BlendFunc kStrokeBlend{770, 1};  // GL_SRC_ALPHA, GL_ONE
    static constexpr int kCopies = 24;                         // every 15 degrees

    // The one list of the program, never destroyed.
    static CZQOutLine* const _OutLineInstance;

    // Draws the outline of `sprite` into a new render texture under it; null when the node shows
    // no texture. A second call on the same node replaces its stroke.
    engine::RenderTexture* createStroke(engine::Node* sprite, int width, const engine::Color3B& colour, uint8_t opacity);
    // Redraws the outline of a node (the outlined node or its stroke) after its frame changed.
    void changeOutLine(engine::Node* node);
    // Removes the stroke of a node (the outlined node or its stroke) and its record.
    void removeStroke(engine::Node* node);
    // Purges the records whose node has left its parent.
    void CleanUp_vtOutLanies();

    const std::vector<std::unique_ptr<COutLineInfo>>& records() const { return m_records; }
    // The record of a node or stroke, or null.
    COutLineInfo* find(const engine::Node* node) const;

    // Draws the 24 tinted copies of `sprite` around the centre of `target` (sized `size` plus
    // 2 x `width`), then gives the sprite back its position, colour, opacity, visibility and
    // blend. Without `additive` the sprite keeps its own blend while drawn. `shiftX` moves the
    // copies' centre sideways (a frame drawn off its box). Windows draw their outline textures
    // with it too.
    static void drawCopies(engine::RenderTexture* target, engine::Sprite* sprite, const engine::Size& size, int width,
                           const engine::Color3B& colour, uint8_t opacity, bool additive = true, float shiftX = 0);

private:
    CZQOutLine() = default;

    std::vector<std::unique_ptr<COutLineInfo>> m_records;
};
