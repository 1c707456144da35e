#pragma once
// A parent for many sprites of one texture, drawn in child order with no state change between
// them. Only sprites of the batch's texture are taken as children; anything else is refused and
// logged, since a renderer would draw it with the wrong texture.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    // Null when the image does not load.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);

    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return m_texture; }
    unsigned getCapacity() const { return m_capacity; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // True when the node may become a child: a sprite of the batch's texture.
    bool accepts(const Node* child) const;

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    std::string_view kindName() const override { return "SpriteBatchNode"; }
    void describe(std::string& out) const override;

private:
    Texture2D* m_texture = nullptr;  // retained
    unsigned m_capacity = kDefaultCapacity;
    BlendFunc m_blend;
};

} // namespace engine
