#pragma once
// A label in a bitmap font (a text font description plus its page images). The pen advances by
// each glyph's xadvance plus the kerning with the glyph before it on the line; a code point the
// font lacks takes no room. The content size is (widest line, lines × lineHeight), in points;
// each glyph is one quad of its page image.
#include <map>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

class LabelBMFont : public Node {
public:
    // Null when the font file is missing or malformed, or a page image does not load.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);

    ~LabelBMFont() override;
    bool initWithString(const std::string& text, const std::string& fntFile);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFntFile() const { return m_fntFile; }
    const BMFontConfiguration& getConfiguration() const { return m_config; }
    Texture2D* getTexture(int page = 0) const;

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_shader; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string_view kindName() const override { return "LabelBMFont"; }
    void describe(std::string& out) const override;

private:
    struct Quad {
        Point origin;  // bottom left in node space
        const BMFontGlyph* glyph = nullptr;
    };
    void layout();

    std::string m_text;
    std::string m_fntFile;
    BMFontConfiguration m_config;
    std::map<int, RefPtr<Texture2D>> m_pages;
    std::vector<Quad> m_quads;
    ShaderProgram* m_shader = nullptr;  // retained
    BlendFunc m_blend;
};

} // namespace engine
