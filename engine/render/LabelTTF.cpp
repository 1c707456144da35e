/*
 * Measures and places text with a fixed advance per code point, then submits it as one Text
 * command. Changes to the text, font size, box or alignment go through layout, which splits the
 * text at newlines, has LineBreaker wrap each paragraph, aligns the lines and resizes the texture
 * and content to match. layout writes to m_texture, so initWithString has to create that texture
 * before any layout runs. draw relies on the results of the last layout.
 */
#include "engine/render/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Slack for comparing widths that are sums of float advances.
constexpr float kEpsilon = 1e-3f;

// A run of code points without spaces, kept as indexes so that no text is copied until a line is
// built.
struct Word {
    std::size_t first = 0;  // index into the code points
    std::size_t count = 0;
};

// Fills each line with as many words as fit before starting the next. It holds a view of the text
// and a reference to the code points, so both must outlive it and must describe the same string.
class LineBreaker {
public:
    LineBreaker(std::string_view text, const std::vector<utf8::CodePoint>& cps, float advance, float boxWidth)
        : m_text(text), m_cps(cps), m_advance(advance), m_boxWidth(boxWidth) {}

    // Lines of one paragraph, the code points [first, last).
    void paragraph(std::size_t first, std::size_t last, std::vector<std::string>& out)
    {
        // Without a box width the paragraph is copied as it stands, so runs of spaces survive
        // here.
        if (m_boxWidth <= 0) {
            out.push_back(bytes(first, last - first));
            return;
        }
        std::string line;
        std::size_t lineCount = 0;
        for (const Word& w : words(first, last)) {
            // The extra 1 is the joining space. With advance 6 and a box of 60, "hello" and
            // "world" need 5 + 1 + 5 = 11 code points, or 66, so "world" starts a new line.
            if (lineCount > 0 && fits(lineCount + 1 + w.count)) {
                line += ' ';
                line += bytes(w.first, w.count);
                lineCount += 1 + w.count;
                continue;
            }
            if (lineCount > 0) {
                out.push_back(std::move(line));
                line.clear();
                lineCount = 0;
            }
            // A word wider than the box alone is cut; at least one code point per line.
            Word rest = w;
            // The minimum of 1 also ends the loop below: with 0, a box narrower than one advance
            // would never shorten the word.
            const auto perLine = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor((m_boxWidth + kEpsilon) / m_advance)));
            while (rest.count > perLine) {
                out.push_back(bytes(rest.first, perLine));
                rest.first += perLine;
                rest.count -= perLine;
            }
            // The tail of a cut word stays open for the next word to join. A word of 12 code
            // points at 5 per line emits two full pieces and leaves 2 here.
            line = bytes(rest.first, rest.count);
            lineCount = rest.count;
        }
        // Runs even when the paragraph held no words, so a blank paragraph still takes up one
        // line.
        out.push_back(std::move(line));
    }

private:
    bool fits(std::size_t count) const { return static_cast<float>(count) * m_advance <= m_boxWidth + kEpsilon; }

    std::vector<Word> words(std::size_t first, std::size_t last) const
    {
        std::vector<Word> out;
        for (std::size_t i = first; i < last;) {
            if (m_cps[i].value == U' ') {
                ++i;
                continue;
            }
            Word w{i, 0};
            while (i < last && m_cps[i].value != U' ') {
                ++i;
                ++w.count;
            }
            out.push_back(w);
        }
        return out;
    }

    std::string bytes(std::size_t first, std::size_t count) const
    {
        if (count == 0)
            return {};
        const std::size_t begin = m_cps[first].offset;
        // The end comes from the last code point's offset plus its length, so multi-byte
        // characters are copied whole. In "aé" the last one has offset 1 and length 2, which gives
        // 3.
        const std::size_t end = m_cps[first + count - 1].offset + m_cps[first + count - 1].length;
        return std::string(m_text.substr(begin, end - begin));
    }

    std::string_view m_text;
    const std::vector<utf8::CodePoint>& m_cps;
    float m_advance;
    float m_boxWidth;
};

} // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, {}, TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

// Gives a label created without text its texture and a first layout, so the setters can be used at
// once.
bool LabelTTF::init()
{
    return initWithString("", "", 12, {}, TextHAlignment::Left, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                              TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    // A positive size keeps the advance above zero, which LineBreaker divides by.
    if (fontSize <= 0)
        return false;
    // The 1 × 1 size is a placeholder that layout replaces; a second init reuses the texture.
    if (!m_texture)
        setTexture(Texture2D::createWithSize(1, 1));
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    layout();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    // The same text would give the same lines, so the layout and texture resize are skipped.
    if (text == m_text)
        return;
    m_text = text;
    layout();
}

void LabelTTF::setFontSize(float fontSize)
{
    // A size that is not positive is ignored and the previous one stays.
    if (fontSize <= 0)
        return;
    m_fontSize = fontSize;
    layout();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    m_dimensions = dimensions;
    layout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a)
{
    m_hAlignment = a;
    layout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a)
{
    m_vAlignment = a;
    layout();
}

void LabelTTF::enableStroke(const Color3B& color, float size)
{
    m_strokeEnabled = true;
    m_strokeColor = color;
    m_strokeSize = size;
}

void LabelTTF::enableShadow(const Size& offset, uint8_t opacity, float blur)
{
    m_shadowEnabled = true;
    m_shadowOffset = offset;
    m_shadowOpacity = opacity;
    m_shadowBlur = blur;
}

void LabelTTF::layout()
{
    const float advance = m_fontSize * kAdvancePerFontSize;
    const float lineHeight = m_fontSize * kLineHeightPerFontSize;
    const auto cps = utf8::split(m_text);

    std::vector<std::string> texts;
    if (!cps.empty()) {
        LineBreaker breaker(m_text, cps, advance, m_dimensions.width);
        std::size_t start = 0;
        // Runs one step past the last code point to close the final paragraph, which has no
        // newline after it. "a\n" therefore yields the ranges [0, 1) and [2, 2), two lines.
        for (std::size_t i = 0; i <= cps.size(); ++i) {
            if (i == cps.size() || cps[i].value == U'\n') {
                breaker.paragraph(start, i, texts);
                start = i + 1;
            }
        }
    }

    m_lines.clear();
    float widest = 0;
    for (auto& t : texts) {
        // Counted from the finished line, since wrapping may have dropped spaces, and before t is
        // moved from below.
        const float width = static_cast<float>(utf8::split(t).size()) * advance;
        widest = std::max(widest, width);
        m_lines.push_back({std::move(t), {}, width});
    }
    const float textHeight = static_cast<float>(m_lines.size()) * lineHeight;
    const Size size{m_dimensions.width > 0 ? m_dimensions.width : widest, m_dimensions.height > 0 ? m_dimensions.height : textHeight};

    // y runs upwards, so top is the upper edge of the text block. With a box 100 high and 40 of
    // text, Center gives 70 and the block spans 30 to 70; Bottom gives 40.
    float top = size.height;
    if (m_vAlignment == TextVAlignment::Center)
        top = (size.height + textHeight) / 2;
    else if (m_vAlignment == TextVAlignment::Bottom)
        top = textHeight;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        float x = 0;
        if (m_hAlignment == TextHAlignment::Center)
            x = (size.width - line.width) / 2;
        else if (m_hAlignment == TextHAlignment::Right)
            x = size.width - line.width;
        // Uses i + 1 because the origin is the bottom of the line, one line height below its top.
        line.origin = {x, top - static_cast<float>(i + 1) * lineHeight};
    }

    const float scale = Director::instance().getContentScaleFactor();
    // Rounded up so the texture covers the whole content, and at least 1 because empty text
    // without a box has zero size.
    m_texture->resize(std::max(1, static_cast<int>(std::ceil(size.width * scale))),
                      std::max(1, static_cast<int>(std::ceil(size.height * scale))));
    applyTextureRect(Rect{{0, 0}, size}, false, size);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& world)
{
    if (m_lines.empty() || m_contentSize.width <= 0 || m_contentSize.height <= 0)
        return;
    // The sprite's quad command is the starting point; its kind is then changed and its rect set
    // to the whole texture in pixels.
    DrawCommand cmd = quadCommand(world);
    cmd.kind = DrawCommand::Kind::Text;
    cmd.textureRect = {0, 0, static_cast<float>(m_texture->getPixelsWide()), static_cast<float>(m_texture->getPixelsHigh())};
    renderer.submit(cmd);
}

void LabelTTF::describe(std::string& out) const
{
    out += "text=\"" + m_text + "\"";
    const Color3B& c = getColor();
    // White is left out, so a colour appears only when the label is tinted.
    if (c.r != 255 || c.g != 255 || c.b != 255)
        out += " color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

} // namespace engine
