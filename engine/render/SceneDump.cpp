/*
 * Writes a node tree as text by walking it depth first, a parent's line before its children's. The
 * function of chooses the starting transform, opacity and clip; dumpNode works out a node's own
 * from its parent's and passes them down without changing the parent's, so siblings do not affect
 * each other. The lines are all appended to one string.
 */
#include "engine/render/SceneDump.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/ClippingRect.h"

namespace engine {

namespace {

// -0.004 prints as 0.00, while -0.006 prints as -0.01.
std::string number(float v)
{
    // No "-0.00" for values that round to zero.
    if (std::fabs(v) < 0.005f)
        v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string rect(const Rect& r)
{
    return "(" + number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "," + number(r.size.height) + ")";
}

// One line per node whatever its description holds.
std::string oneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

void dumpNode(const Node& node, const AffineTransform& parentToWorld, uint8_t parentOpacity, const std::optional<Rect>& parentClip,
              int depth, bool withHidden, std::string& out)
{
    if (!node.isVisible()) {
        if (!withHidden)
            return;
        // Built but not shown: one line, nothing under it.
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += node.kindName();
        out += " tag=" + std::to_string(node.getTag()) + " hidden";
        std::string description;
        node.describe(description);
        if (!description.empty())
            out += " " + oneLine(description);
        out += '\n';
        return;
    }
    const AffineTransform toWorld = parentToWorld.concat(node.nodeToParentTransform());
    // A node at 128 under a parent at 128 shows 128 * 128 / 255 = 64.
    const auto opacity = static_cast<uint8_t>(node.getOpacity() * parentOpacity / 255);
    std::optional<Rect> clip = parentClip;
    if (const auto* clipper = dynamic_cast<const ClippingRect*>(&node); clipper && clipper->isClippingEnabled()) {
        // Merged before the line is written, so a clipping node's line includes its own clip. A
        // parent clip of (0,0,100,100) with (50,50,100,100) leaves (50,50,50,50).
        const Rect mine = clipper->worldClip(toWorld);
        clip = clip ? clip->intersection(mine) : mine;
    }

    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.kindName();
    out += " tag=" + std::to_string(node.getTag());
    out += " rect=" + rect(toWorld.apply(Rect{{0, 0}, node.getContentSize()}));
    out += " z=" + std::to_string(node.getZOrder());
    out += " opacity=" + std::to_string(opacity);
    // Collected apart from out, so that an empty description adds no space and line breaks can be
    // escaped.
    std::string description;
    node.describe(description);
    if (!description.empty())
        out += " " + oneLine(description);
    if (clip)
        out += " clip=" + rect(*clip);
    out += '\n';

    // A node that does not cascade passes 255, which cuts off its ancestors' opacity as well as
    // its own.
    const uint8_t childOpacity = node.isCascadeOpacityEnabled() ? opacity : 255;
    for (const Node* child : node.getChildren())
        dumpNode(*child, toWorld, childOpacity, clip, depth + 1, withHidden, out);
}

} // namespace

std::string SceneDump::running(bool withHidden)
{
    const Scene* scene = Director::instance().getRunningScene();
    return scene ? of(scene, withHidden) : std::string();
}

std::string SceneDump::of(const Node* root, bool withHidden)
{
    std::string out;
    if (root) {
        const Node* parent = root->getParent();
        // The parent's world transform keeps a subtree's rectangles in world space, but ancestors'
        // opacity and clips are not looked up: the root starts at 255 with no clip.
        dumpNode(*root, parent ? parent->nodeToWorldTransform() : AffineTransform::identity(), 255, std::nullopt, 0,
                 withHidden, out);
    }
    return out;
}

} // namespace engine
