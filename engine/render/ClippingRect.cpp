/*
 * Limits a subtree's drawing by wrapping the ordinary visit in a clip push and pop.
 */
#include "engine/render/ClippingRect.h"

#include "engine/core/Renderer.h"

namespace engine {

ClippingRect* ClippingRect::create(const Rect& region)
{
    return engine::create<ClippingRect>(region);
}

bool ClippingRect::init(const Rect& region)
{
    m_region = region;
    return true;
}

void ClippingRect::visit(Renderer& renderer, const VisitState& parent)
{
    if (!m_visible || !m_enabled) {
        Node::visit(renderer, parent);
        return;
    }
    // The region is in this node's space, so its own transform joins the parent's first.
    renderer.pushClip(worldClip(parent.transform.concat(nodeToParentTransform())));
    Node::visit(renderer, parent);
    renderer.popClip();
}

} // namespace engine
