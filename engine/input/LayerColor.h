#pragma once
// A layer filled with one colour.
#include "engine/input/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black over the design area.
    static LayerColor* create() { return engine::create<LayerColor>(); }
    static LayerColor* create(const Color4B& color) { return engine::create<LayerColor>(color); }
    static LayerColor* create(const Color4B& color, float width, float height)
    {
        return engine::create<LayerColor>(color, width, height);
    }

    bool init() override { return init(Color4B{0, 0, 0, 0}); }
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void changeWidth(float w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(float h) { setContentSize({getContentSize().width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // One solid rectangle of the content size, in the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& world) override;

    std::string_view kindName() const override { return "LayerColor"; }
    void describe(std::string& out) const override;

private:
    BlendFunc m_blend = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine
