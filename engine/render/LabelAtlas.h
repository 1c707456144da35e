#pragma once
// A label drawn from a char map: an image of equal cells, row by row, the first cell showing
// `startChar` and each next cell the next character code. Each byte of the text is one cell, so
// the content size is (bytes × item width, item height). A character outside the map keeps its
// place but draws nothing.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

class LabelAtlas : public Node {
public:
    // Item size in points; null when the image does not load or the item size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              unsigned char startChar);

    ~LabelAtlas() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        unsigned char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Texture2D* getTexture() const { return m_texture; }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }
    unsigned char getStartChar() const { return m_startChar; }
    // The cell of a character in texture pixels; false when the map has no such cell.
    bool cellFor(unsigned char c, Rect& cellInPixels) const;

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_shader; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string_view kindName() const override { return "LabelAtlas"; }
    void describe(std::string& out) const override;

private:
    std::string m_text;
    Texture2D* m_texture = nullptr;     // retained
    ShaderProgram* m_shader = nullptr;  // retained
    int m_itemWidth = 0, m_itemHeight = 0;
    unsigned char m_startChar = 0;
    BlendFunc m_blend;
};

} // namespace engine
