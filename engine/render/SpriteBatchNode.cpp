/*
 * Builds a batch node around one retained texture and filters its children by it. Both creators
 * end in initWithTexture, and addChild asks accepts before handing the child to Node. The capacity
 * is only recorded; addChild sets no limit by it.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    // A failed load arrives here as a null texture, which initWithTexture refuses, so the caller
    // gets null.
    return createWithTexture(TextureCache::instance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode()
{
    if (m_texture)
        m_texture->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity)
{
    if (!texture)
        return false;
    // Retained before the old one is released, so passing the texture already held cannot drop its
    // last reference.
    texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
    m_capacity = capacity;
    return true;
}

bool SpriteBatchNode::accepts(const Node* child) const
{
    // The cast gives null for a null node or another type; textures are compared by pointer, not
    // by file name.
    const auto* sprite = dynamic_cast<const Sprite*>(child);
    return sprite && sprite->getTexture() == m_texture;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    if (!child)
        return;
    if (!accepts(child)) {
        // The kind name is a view with no promised terminator, so its length is passed along.
        logf("SpriteBatchNode: refused a child (%.*s) that is not a sprite of the batch texture %s",
             static_cast<int>(child->kindName().size()), child->kindName().data(), m_texture->getFileName().c_str());
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::describe(std::string& out) const
{
    out += "texture=\"" + m_texture->getFileName() + "\"";
}

} // namespace engine
