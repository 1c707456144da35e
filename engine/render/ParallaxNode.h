#pragma once
// Children that move at their own rate as the node moves: in the node's parent space a child
// sits at offset + position × ratio (per axis), recomputed at every visit. Ratio (1, 1) moves with
// the node, (0, 0) stays put. A child added without a ratio gets (1, 1) and its position as the
// offset, so it behaves as a plain child.
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    static ParallaxNode* create() { return engine::create<ParallaxNode>(); }

    using Node::addChild;
    void addChild(Node* child, int zOrder, const Point& ratio, const Point& offset);
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // The ratio and offset a child was added with; false for a node that is not a child.
    bool parallaxOf(const Node* child, Point& ratio, Point& offset) const;
    // Places every child for the node's current position (visit does it too).
    void updateChildPositions();

    void visit(Renderer& renderer, const VisitState& parent) override;
    std::string_view kindName() const override { return "ParallaxNode"; }

private:
    struct Entry {
        Node* child = nullptr;  // held by the children array
        Point ratio;
        Point offset;
    };
    std::vector<Entry> m_entries;
};

} // namespace engine
