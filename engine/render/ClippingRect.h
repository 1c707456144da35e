#pragma once
// A node that clips everything it and its subtree draw to a rectangle in its own space. At visit
// it pushes that rectangle, taken to world space, on the renderer's clip stack and pops it after,
// so clips nest by intersection and siblings stay unclipped. Under rotation the clip is the
// world-space box around the rectangle (a scissor cannot turn).
#include "engine/core/Node.h"

namespace engine {

class ClippingRect : public Node {
public:
    static ClippingRect* create(const Rect& region);

    bool init() override { return true; }
    bool init(const Rect& region);

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    // Off, the node draws as a plain node.
    void setClippingEnabled(bool on) { m_enabled = on; }
    bool isClippingEnabled() const { return m_enabled; }
    // The clip in world space for the node's current world transform.
    Rect worldClip(const AffineTransform& nodeToWorld) const { return nodeToWorld.apply(m_region); }

    void visit(Renderer& renderer, const VisitState& parent) override;
    std::string_view kindName() const override { return "ClippingRect"; }

private:
    Rect m_region;
    bool m_enabled = true;
};

} // namespace engine
