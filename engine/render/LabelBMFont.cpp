/*
 * Lays out text in a bitmap font and draws a textured quad for each visible glyph. initWithString
 * parses the font file and loads its page images, and only then replaces the members and calls
 * layout; setString repeats the layout alone. layout computes in font pixels and stores its quads
 * in points, which draw submits without measuring again. The quads keep glyph pointers handed out
 * by m_config, so layout must run again whenever m_config is replaced.
 */
#include "engine/render/LabelBMFont.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Utf8.h"

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont::~LabelBMFont()
{
    if (m_shader)
        m_shader->release();
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile)
{
    FileUtils& files = FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(fntFile);
    const std::vector<uint8_t> data = files.getFileData(fntFile);
    if (fullPath.empty() || data.empty()) {
        logf("LabelBMFont: font file not found: %s", fntFile.c_str());
        return false;
    }
    auto config = BMFontConfiguration::parse({reinterpret_cast<const char*>(data.data()), data.size()});
    if (!config) {
        logf("LabelBMFont: malformed font file: %s", fntFile.c_str());
        return false;
    }
    // Pages gather in a local map, so one that fails to load leaves the label's previous font
    // untouched.
    std::map<int, RefPtr<Texture2D>> pages;
    for (const auto& [id, file] : config->pages) {
        // Page names are resolved against the font file's own full path.
        Texture2D* texture = TextureCache::instance().addImage(files.fullPathFromRelativeFile(file, fullPath));
        if (!texture) {
            logf("LabelBMFont: page image of %s does not load: %s", fntFile.c_str(), file.c_str());
            return false;
        }
        pages.emplace(id, texture);
    }
    m_fntFile = fntFile;
    m_config = std::move(*config);
    m_pages = std::move(pages);
    if (!m_shader)
        setShaderProgram(ShaderCache::instance().programForKey(ShaderCache::kPositionTextureColor));
    m_anchorPoint = {0.5f, 0.5f};
    m_text = text;
    layout();
    return true;
}

Texture2D* LabelBMFont::getTexture(int page) const
{
    auto it = m_pages.find(page);
    return it == m_pages.end() ? nullptr : it->second.get();
}

void LabelBMFont::setShaderProgram(ShaderProgram* program)
{
    // Retain comes before release in case the program is the one already held.
    if (program)
        program->retain();
    if (m_shader)
        m_shader->release();
    m_shader = program;
}

void LabelBMFont::setString(const std::string& text)
{
    m_text = text;
    layout();
}

void LabelBMFont::layout()
{
    const float toPoints = 1.0f / Director::instance().getContentScaleFactor();
    const auto cps = utf8::decode(m_text);
    m_quads.clear();
    // Empty text gets a zero size, not the height of one empty line.
    if (cps.empty()) {
        setContentSize({});
        return;
    }

    // Pen positions in pixels; lines counted from the top, placed once the height is known.
    struct Placed {
        int x = 0;
        int line = 0;
        const BMFontGlyph* glyph = nullptr;
    };
    std::vector<Placed> placed;
    int line = 0, pen = 0, widest = 0;
    char32_t previous = 0;
    for (char32_t c : cps) {
        if (c == U'\n') {
            ++line;
            pen = 0;
            // Clearing this stops kerning between the last glyph of a line and the first of the
            // next.
            previous = 0;
            continue;
        }
        const BMFontGlyph* g = m_config.glyph(c);
        // Skipping leaves previous unchanged, so the next glyph is kerned against the last one
        // that was placed.
        if (!g)
            continue;
        if (previous)
            pen += m_config.kerningAmount(previous, c);
        placed.push_back({pen, line, g});
        pen += g->xAdvance;
        // The width follows the pen, not the glyph images, and is taken after each glyph so that
        // the longest line wins.
        widest = std::max(widest, pen);
        previous = c;
    }
    // A trailing newline counts: "a\n" is two lines high.
    const int lines = line + 1;
    const float height = static_cast<float>(lines * m_config.lineHeight);
    for (const Placed& p : placed) {
        const float top = height - static_cast<float>(p.line * m_config.lineHeight);
        const float x = static_cast<float>(p.x + p.glyph->xOffset);
        const float y = top - static_cast<float>(p.glyph->yOffset) - p.glyph->rect.size.height;
        m_quads.push_back({{x * toPoints, y * toPoints}, p.glyph});
    }
    setContentSize({static_cast<float>(widest) * toPoints, height * toPoints});
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& world)
{
    const float toPoints = 1.0f / Director::instance().getContentScaleFactor();
    for (const Quad& q : m_quads) {
        if (q.glyph->rect.size.width <= 0 || q.glyph->rect.size.height <= 0)
            continue;  // a space
        DrawCommand cmd = drawCommand(DrawCommand::Kind::Quad, world.concat(AffineTransform{1, 0, 0, 1, q.origin.x, q.origin.y}));
        // The quad's size is in points, while textureRect below stays in page pixels.
        cmd.size = {q.glyph->rect.size.width * toPoints, q.glyph->rect.size.height * toPoints};
        cmd.texture = getTexture(q.glyph->page);
        cmd.textureRect = q.glyph->rect;
        cmd.blend = m_blend;
        cmd.shader = m_shader;
        renderer.submit(cmd);
    }
}

void LabelBMFont::describe(std::string& out) const
{
    out += "text=\"" + m_text + "\"";
}

} // namespace engine
