/*
 * Fills a layer's rectangle with one colour by submitting a single draw command, with colour,
 * opacity and size kept in the node's own properties.
 */
#include "engine/input/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

bool LayerColor::init(const Color4B& color)
{
    const Size win = Director::instance().getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height)
{
    if (!Layer::init())
        return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Has to follow Layer::init, which sets the content size to the whole design area and would
    // overwrite this one.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world)
{
    DrawCommand cmd = drawCommand(DrawCommand::Kind::SolidRect, world);
    cmd.blend = m_blend;
    renderer.submit(cmd);
}

void LayerColor::describe(std::string& out) const
{
    Layer::describe(out);
    out += " color=" + std::to_string(m_color.r) + "," + std::to_string(m_color.g) + "," + std::to_string(m_color.b);
    out += " opacity=" + std::to_string(m_opacity);
}

} // namespace engine
