#pragma once
// The image files a part of the scene draws from: what a sweep of the engine's unused sprite
// caches must keep.
#include <set>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace testsupport {

// The files of the textures the sprites under `node` draw, leaving out the subtree `skip` and the
// textures of labels, which have no file.
inline void drawnImages(const engine::Node* node, const engine::Node* skip, std::set<std::string>& out)
{
    if (!node || node == skip)
        return;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node))
        if (sprite->getTexture() && !sprite->getTexture()->getFileName().empty())
            out.insert(sprite->getTexture()->getFileName());
    for (const engine::Node* child : node->getChildren())
        drawnImages(child, skip, out);
}

inline std::set<std::string> drawnImages(const engine::Node* node)
{
    std::set<std::string> out;
    drawnImages(node, nullptr, out);
    return out;
}

} // namespace testsupport
