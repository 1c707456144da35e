/*
 * Turns each byte of a string into one quad cut from a grid texture. initWithString loads the
 * texture and stores the cell size and start character, setString derives the content size from
 * them, and draw asks cellFor where each byte lies in the texture. Item sizes are held in points
 * and become pixels only in cellFor, through the content scale factor.
 */
#include "engine/render/LabelAtlas.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               unsigned char startChar)
{
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas()
{
    if (m_texture)
        m_texture->release();
    if (m_shader)
        m_shader->release();
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                unsigned char startChar)
{
    // Checked before any member changes, so a refused init leaves the label as it was. cellFor
    // also divides by these sizes.
    if (itemWidth <= 0 || itemHeight <= 0)
        return false;
    Texture2D* texture = TextureCache::instance().addImage(charMapFile);
    if (!texture)
        return false;
    // Retained before the old texture is released, so loading the same image again cannot drop its
    // last reference in between.
    texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
    if (!m_shader)
        setShaderProgram(ShaderCache::instance().programForKey(ShaderCache::kPositionTextureColor));
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    m_text.clear();
    // The item size must already be stored, since setString multiplies by it.
    setString(text);
    return true;
}

void LabelAtlas::setShaderProgram(ShaderProgram* program)
{
    // Retaining first keeps the program alive when it is the one already held.
    if (program)
        program->retain();
    if (m_shader)
        m_shader->release();
    m_shader = program;
}

void LabelAtlas::setString(const std::string& text)
{
    m_text = text;
    setContentSize({static_cast<float>(m_text.size()) * static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight)});
}

bool LabelAtlas::cellFor(unsigned char c, Rect& cellInPixels) const
{
    const float scale = Director::instance().getContentScaleFactor();
    const float w = static_cast<float>(m_itemWidth) * scale;
    const float h = static_cast<float>(m_itemHeight) * scale;
    // The cast drops a partial cell at the right edge: 100 pixels with cells 16 wide give 6
    // columns.
    const int columns = static_cast<int>(static_cast<float>(m_texture->getPixelsWide()) / w);
    const int rows = static_cast<int>(static_cast<float>(m_texture->getPixelsHigh()) / h);
    const int index = static_cast<int>(c) - static_cast<int>(m_startChar);
    if (columns <= 0 || index < 0 || index >= columns * rows)
        return false;
    // With start character 32 and 16 columns, 'A' (65) has index 33, so column 1, row 2.
    cellInPixels = {static_cast<float>(index % columns) * w, static_cast<float>(index / columns) * h, w, h};
    return true;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world)
{
    const Size cell{static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight)};
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        DrawCommand cmd = drawCommand(DrawCommand::Kind::Quad, world.concat(AffineTransform{1, 0, 0, 1, static_cast<float>(i) * cell.width, 0}));
        if (!cellFor(static_cast<unsigned char>(m_text[i]), cmd.textureRect))
            continue;
        cmd.size = cell;
        cmd.texture = m_texture;
        cmd.blend = m_blend;
        cmd.shader = m_shader;
        renderer.submit(cmd);
    }
}

void LabelAtlas::describe(std::string& out) const
{
    out += "text=\"" + m_text + "\"";
}

} // namespace engine
