#pragma once
// A text label in a TrueType font. No glyph is rasterised here, so the label measures its text by
// a fixed, deterministic metric that layout code and tests can rely on:
//
// - every UTF-8 code point advances 0.6 × font size (an invalid byte counts as one code point);
// - a line is 1.2 × font size high; "\n" starts a new line;
// - with a box width (dimensions.width > 0) each line is wrapped by words separated by spaces:
//   a word goes to the next line when the line, a space and the word would be wider than the
//   box; a word wider than the box alone is cut between code points; words on a wrapped line are
//   joined by one space, so runs of spaces and the spaces at a break vanish;
// - the content size is the box where the box gives a side, otherwise the widest line and the
//   sum of line heights; empty text has no lines;
// - lines are placed in the content by the horizontal alignment (left, centre, right) and the
//   block of lines by the vertical alignment (top, centre, bottom).
//
// The label is a sprite of its own texture (sized to the content) and draws one Text command;
// stroke and shadow settings are kept for the renderer and do not change the size.
#include <string>
#include <vector>

#include "engine/core/TextAlignment.h"
#include "engine/render/Sprite.h"

namespace engine {

class LabelTTF : public Sprite {
public:
    static constexpr float kAdvancePerFontSize = 0.6f;
    static constexpr float kLineHeightPerFontSize = 1.2f;

    // One laid-out line; origin is its bottom left in node space.
    struct Line {
        std::string text;
        Point origin;
        float width = 0;
    };

    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment = TextVAlignment::Top);

    LabelTTF() = default;
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // A font name or the path of a font file; kept for the renderer.
    void setFontName(const std::string& fontName) { m_fontName = fontName; }
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    // The box the text is laid out in; (0, 0) for none.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    void enableStroke(const Color3B& color, float size);
    void disableStroke() { m_strokeEnabled = false; }
    bool isStrokeEnabled() const { return m_strokeEnabled; }
    const Color3B& getStrokeColor() const { return m_strokeColor; }
    float getStrokeSize() const { return m_strokeSize; }

    // Opacity is 0 to 255 of the text's own; blur in points.
    void enableShadow(const Size& offset, uint8_t opacity, float blur);
    void disableShadow() { m_shadowEnabled = false; }
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    uint8_t getShadowOpacity() const { return m_shadowOpacity; }
    float getShadowBlur() const { return m_shadowBlur; }

    const std::vector<Line>& lines() const { return m_lines; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string_view kindName() const override { return "LabelTTF"; }
    void describe(std::string& out) const override;

private:
    void layout();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    bool m_strokeEnabled = false;
    Color3B m_strokeColor{0, 0, 0};
    float m_strokeSize = 1;
    bool m_shadowEnabled = false;
    Size m_shadowOffset;
    uint8_t m_shadowOpacity = 255;
    float m_shadowBlur = 0;
    std::vector<Line> m_lines;
};

} // namespace engine
