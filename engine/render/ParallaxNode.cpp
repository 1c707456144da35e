/*
 * Keeps a ratio and an offset beside each child and rewrites the children's positions from them
 * before every visit. m_entries has to mirror the children array, so adding and removing update
 * both.
 */
#include "engine/render/ParallaxNode.h"

#include <algorithm>

namespace engine {

void ParallaxNode::addChild(Node* child, int zOrder, const Point& ratio, const Point& offset)
{
    // A refused child must not leave an entry behind.
    if (!child || child->getParent() || child == this)
        return;
    Node::addChild(child, zOrder, child->getTag());
    m_entries.push_back({child, ratio, offset});
    updateChildPositions();
}

void ParallaxNode::addChild(Node* child, int zOrder, int tag)
{
    if (!child || child->getParent() || child == this)
        return;
    const Point offset = child->getPosition();
    Node::addChild(child, zOrder, tag);
    m_entries.push_back({child, {1, 1}, offset});
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    // The entry goes first because it does not own the child, which may be destroyed by the
    // removal.
    std::erase_if(m_entries, [child](const Entry& e) { return e.child == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    m_entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

bool ParallaxNode::parallaxOf(const Node* child, Point& ratio, Point& offset) const
{
    for (const Entry& e : m_entries) {
        if (e.child == child) {
            ratio = e.ratio;
            offset = e.offset;
            return true;
        }
    }
    return false;
}

void ParallaxNode::updateChildPositions()
{
    const Point p = m_position;
    // Subtracting p cancels the node's own movement. At position 100 with ratio 0.5 and offset 10,
    // the child is set to 10 + 50 - 100 = -40, which is 60 in the parent.
    for (const Entry& e : m_entries)
        e.child->setPosition(Point{e.offset.x + p.x * e.ratio.x - p.x, e.offset.y + p.y * e.ratio.y - p.y});
}

void ParallaxNode::visit(Renderer& renderer, const VisitState& parent)
{
    updateChildPositions();
    Node::visit(renderer, parent);
}

} // namespace engine
