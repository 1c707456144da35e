/*
 * Shows text, mainly numbers, with glyphs cut from one image strip. Each CreateWnd loads the strip
 * as m_wndSprite and has buildAtlas divide it into equal cells, hide it and add a glyph label in
 * its place. The number setters go through setString, which adds commas if wanted and gives label
 * and window the size of the text. If creation fails before the glyph label exists, m_atlas is
 * null and setString does nothing.
 */
#include "ui/CZQLabelWnd.h"

#include <cstdio>

#include "data/CZQBaseSprite.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelAtlas.h"

namespace {

// A sheet's image name may be a frame pattern; frame 1 is the glyph sheet.
std::string sheetImage(const std::string& name)
{
    if (name.find('%') == std::string::npos) return name;
    // A pattern that can't be formatted gives an empty name, which buildAtlas refuses.
    return formatSingleInt(name, 1, 256, "label glyph sheet").value_or(std::string());
}

} // namespace

std::string GroupWithCommas(const std::string& text)
{
    std::string out;
    const std::size_t n = text.size();
    out.reserve(n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where the characters left are a multiple of three: "1234567" gets one
        // before index 1 and one before index 4, giving "1,234,567". Index 0 is left out so that
        // "123456" gets no leading comma.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(text[i]);
    }
    return out;
}

CZQLabelWnd::CZQLabelWnd() { m_windType = WND_KIND_LABEL; }

void CZQLabelWnd::applyAnchor()
{
    // The anchor is on the top edge in all three cases, so only the horizontal side depends on the
    // alignment. Another value keeps the anchor as it is.
    if (m_align == ALIGN_LEFT) setAnchorPoint({0, 1});
    else if (m_align == ALIGN_CENTER) setAnchorPoint({0.5f, 1});
    else if (m_align == ALIGN_RIGHT) setAnchorPoint({1, 1});
}

float CZQLabelWnd::glyphWidth() const
{
    // With no strip or no glyph count to divide by, the cell width comes from the glyph label, or
    // is 0 without one.
    if (!m_wndSprite || !m_windInfo || m_windInfo->FrameCnt == 0) return m_atlas ? static_cast<float>(m_atlas->getItemWidth()) : 0;
    return static_cast<float>(static_cast<int>(m_wndSprite->getContentSize().width)) / m_windInfo->FrameCnt;
}

bool CZQLabelWnd::buildAtlas(const std::string& texture, int glyphs, char startChar)
{
    if (!m_wndSprite || glyphs <= 0 || texture.empty()) return false;
    // Whole-number division: a strip 185 wide with 18 glyphs gives cells 10 wide and leaves 5
    // unused. The test above keeps the count from being 0.
    const int w = static_cast<int>(m_wndSprite->getContentSize().width) / glyphs;
    const int h = static_cast<int>(m_wndSprite->getContentSize().height);
    // The cast keeps a start character above 127 from turning negative where char is signed.
    engine::LabelAtlas* atlas = engine::LabelAtlas::create("", texture, w, h, static_cast<unsigned char>(startChar));
    if (!atlas) return false;
    m_glyphImage = texture;
    // The strip is hidden, not removed, because glyphWidth still measures it.
    m_wndSprite->setVisible(false);
    addChild(atlas, 0, WND_TAG_IMAGE);
    m_atlas = atlas;
    return true;
}

bool CZQLabelWnd::CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    CZQBaseSpriteWnd::CreateWnd(parent, info);
    const stWndInfo& r = *m_windInfo;
    setIsEnable(r.IsEnable);
    m_startChar = r.StartChar;
    m_fixWidth = r.FixWidth;
    m_comma = r.UseComma;
    m_align = r.Align;
    // Reads m_align, so it has to come after the alignment is taken from the record.
    applyAnchor();
    if (!m_wndSprite || !m_wndSprite->getSpriteInfo()) return false;
    return buildAtlas(sheetImage(m_wndSprite->getSpriteInfo()->fileName), r.FrameCnt, r.StartChar);
}

bool CZQLabelWnd::CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& info)
{
    if (!CZQBaseSpriteWnd::CreateWnd(parent, info)) return false;
    const stWndInfo& r = *m_windInfo;
    m_align = r.Align;
    applyAnchor();
    if (!m_wndSprite || !m_wndSprite->getSpriteInfo()) return false;
    const std::string real = sheetImage(m_wndSprite->getSpriteInfo()->realFileName);
    // An empty name stays empty; with the folder in front it would get past buildAtlas's test for
    // an empty texture.
    return buildAtlas(real.empty() ? std::string() : "Data/images/UI/" + real, r.FrameCnt, info.StartChar);
}

bool CZQLabelWnd::CreateWnd(CZQBaseSpriteWnd* parent, const char* file, int align, uint8_t fixWidth)
{
    m_align = align;
    m_fixWidth = fixWidth;
    // There is no script record in this form, so a blank one is set to hold the start character
    // and glyph count chosen below.
    setWindInfo(new stWndInfo());
    applyAnchor();
    if (!file) return false;
    CZQBaseSprite* sprite = loadSprite(file, true);
    if (!sprite) return false;
    sprite->setVisible(false);
    addChild(sprite, 0, WND_TAG_IMAGE);
    m_wndSprite = sprite;
    m_sprFileName = file;
    setContentSize(sprite->getContentSize());
    const bool score = std::string(file).find("ScoreGray.spr") != std::string::npos;
    // The score strip has the ten glyphs '0' to '9'. Any other strip has 18 from '(' (code 40) to
    // '9' (code 57), which takes in the plus, comma, minus and slash besides the digits.
    m_windInfo->StartChar = score ? '0' : '(';
    m_windInfo->FrameCnt = score ? 10 : 18;
    m_startChar = m_windInfo->StartChar;
    const std::string image = sprite->getSpriteInfo() ? sheetImage(sprite->getSpriteInfo()->fileName) : std::string(file);
    if (!buildAtlas(image, m_windInfo->FrameCnt, m_windInfo->StartChar)) return false;
    // Until here the window had the size of the whole strip; from now on it has that of the glyph
    // label, whose upper left corner is then set on the window's.
    setContentSize(m_atlas->getContentSize());
    m_atlas->setAnchorPoint({0, 1});
    m_atlas->setPosition(0, getContentSize().height);
    const engine::Size s = getContentSize();
    if (parent) {
        m_ownerWnd = parent;
        parent->addChild(this, static_cast<int>(parent->getChildrenCount()));
        float x = getPositionX();
        // The rectangle needs the left edge: at x 200 with a width of 60 it starts at 140 for
        // right and at 170 for centre alignment.
        if (m_align == ALIGN_RIGHT) x -= s.width;
        else if (m_align == ALIGN_CENTER) x -= s.width / 2;
        m_wndRect = {x, getPositionY(), s.width, s.height};
    } else {
        m_wndRect = {getPositionX(), getPositionY(), s.width, s.height};
    }
    return true;
}

void CZQLabelWnd::setString(const std::string& text)
{
    if (!m_atlas) return;
    m_text = m_comma ? GroupWithCommas(text) : text;
    m_atlas->setString(m_text);
    engine::Size size = m_atlas->getContentSize();
    if (m_fixWidth != 0) {
        // With a fixed step of 12 and glyphs 20 wide, five characters take 5 * 12 + 8 = 68: the
        // last glyph counts with its full width.
        size.width = static_cast<float>(m_text.size()) * m_fixWidth + (glyphWidth() - m_fixWidth);
    }
    m_atlas->setContentSize(size);
    // The window takes the text's size too, so its anchor aligns the text just set and not the
    // previous one.
    setContentSize(size);
}

void CZQLabelWnd::setInt(int n)
{
    m_signInt = n;
    setString(std::to_string(n));
}

void CZQLabelWnd::setIntPlus(int n)
{
    m_signInt = n;
    setString("+" + std::to_string(n));
}

void CZQLabelWnd::setIntMinus(int n)
{
    m_signInt = n;
    setString("- " + std::to_string(n));
}

void CZQLabelWnd::setIntSlash(int n)
{
    m_signInt = n;
    // The slash is for the second half of a "have / need" display: setIntSlash(30) shows "/ 30".
    setString("/ " + std::to_string(n));
}

void CZQLabelWnd::setAlign(int align)
{
    m_align = align;
    applyAnchor();
}

void CZQLabelWnd::setMaxCount(int n)
{
    if (m_windInfo) m_windInfo->MaxFontCount = n;
    // Five characters at a fixed width of 12 give a size of 60 x 12, which lasts until the next
    // setString measures the text. A count below 1 changes the record only.
    if (n >= 1 && m_atlas) {
        const engine::Size s{static_cast<float>(m_fixWidth) * static_cast<float>(n), static_cast<float>(m_fixWidth)};
        m_atlas->setContentSize(s);
        setContentSize(s);
    }
}

void CZQLabelWnd::ReRectWnd()
{
    const engine::Size s = getContentSize();
    float shift = 0;
    if (m_align == ALIGN_LEFT) shift = 0;
    else if (m_align == ALIGN_CENTER) shift = s.width / 2;
    else if (m_align == ALIGN_RIGHT) shift = s.width;
    else return;
    const engine::Point o = m_ownerWnd ? m_ownerWnd->getWndRect().origin : engine::Point{};
    // The position is at the top edge, so the height is taken off. With the owner's origin at
    // (100, 50), a centred 60 x 20 label at (200, 300) gets its corner at (270, 330). Without an
    // owner the origin is (0, 0).
    m_wndRect = {o.x + getPositionX() - shift, o.y + getPositionY() - s.height, s.width, s.height};
}

void CZQLabelWnd::setWindInfo()
{
    if (m_windInfo) {
        // setAlign changes only the member, so the current values are copied to the record here
        // before the base method runs.
        m_windInfo->Align = static_cast<uint8_t>(m_align);
        m_windInfo->UseComma = m_comma;
        m_windInfo->FixWidth = m_fixWidth;
    }
    CZQBaseSpriteWnd::setWindInfo();
}

void CZQLabelWnd::Hide(bool fadeOut)
{
    if (!m_atlas) return;
    // The fade runs on the glyph label, as the strip is already invisible; false fades it in.
    if (fadeOut) m_atlas->runAction(engine::FadeOut::create(1.0f));
    else m_atlas->runAction(engine::FadeIn::create(0.3f));
}

void CZQLabelWnd::TouchBegin(const engine::Point& point) { sendEvent(WND_KIND_LABEL, WND_MSG_BEGAN, m_index, point); }
void CZQLabelWnd::TouchEnded(const engine::Point& point) { sendEvent(WND_KIND_LABEL, WND_MSG_ENDED, m_index, point); }
