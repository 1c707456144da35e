/*
 * Shows text in an engine label that is a child of this window. The number setters build a string
 * and pass it to setString, which keeps the unconverted text and gives the label the text with its
 * digits converted for the current language. Changing the font converts the kept text again. Many
 * setters also write to the window's record, so record and label change together. Until CreateWnd
 * has made the label, the setters have nothing to draw on and touch only stored values.
 */
#include "ui/CZQLabelTTFWnd.h"

#include "data/CZQLocalizaion.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "ui/CZQLabelWnd.h"
#include "data/CZQLocalizaion.h"
#include "data/PersianNumber.h"

namespace {

// An align value other than 0, 1 or 2 leaves the label's alignment as it was.
void applyAlignment(engine::LabelTTF* label, int align)
{
    if (!label) return;
    if (align == 0) label->setHorizontalAlignment(engine::TextHAlignment::Left);
    else if (align == 1) label->setHorizontalAlignment(engine::TextHAlignment::Center);
    else if (align == 2) label->setHorizontalAlignment(engine::TextHAlignment::Right);
}

} // namespace

CZQLabelTTFWnd::CZQLabelTTFWnd() { m_windType = WND_KIND_LABELTTF; }

uint8_t CZQLabelTTFWnd::FontSizeFor(uint8_t scriptSize, const std::string& language)
{
    if (scriptSize == 0) return kDefaultFontSize;
    int size = scriptSize;
    if (language == "Language_ja") {
        size -= 1;
    } else if (language == "Language_in") {
        size -= 1;
        // The test looks at the script size, not the reduced one: 12 becomes 10, and 11 also
        // becomes 10.
        if (scriptSize > 11) size -= 1;
    }
    return static_cast<uint8_t>(size);
}

bool CZQLabelTTFWnd::CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    if (!info) return false;
    setWindInfo(info);
    // r refers to the record the window holds, so clearing FileName further down changes that
    // record.
    stWndInfo& r = *m_windInfo;
    const std::string language = CZQLocalizaion::getCurrentLanguageName();
    const uint8_t fontSize = FontSizeFor(r.FixWidth, language);
    setIsEnable(r.IsEnable);
    m_comma = r.UseComma;
    // A full-size label, or one at (0, 0), goes to the parent's upper left corner: in a parent 400
    // high it is placed at (0, 400), and the anchor (0, 1) makes it hang down from there.
    const bool top = r.FullSize || (r.PosX == 0 && r.PosY == 0);
    const float screenH = engine::Director::instance().getWinSize().height;
    if (top) {
        setPosition(0, parent ? parent->getContentSize().height : screenH);
        setContentSize({r.RectW, r.RectH});
    } else {
        setPosition(r.PosX, r.PosY);
        // If either side is 0 the size is left alone. The size has to be settled before the label
        // is created, because the label takes its text box from getContentSize.
        if (r.RectW != 0 && r.RectH != 0) setContentSize({r.RectW, r.RectH});
    }
    if (language == "Language_zh") {
        const auto at = r.FileName.find("NotoSans-Bold");
        // The name is cleared only when something, such as a folder, stands before the match; a
        // name that starts with it is kept.
        if (at != std::string::npos && at > 0) r.FileName.clear();
    }
    m_label = engine::LabelTTF::create("", r.FileName, fontSize, getContentSize(), engine::TextHAlignment::Left,
                                       engine::TextVAlignment::Center);
    // A failed creation does not fail CreateWnd; the other methods test m_label for this reason.
    if (m_label) {
        m_align = r.Align;
        applyAlignment(m_label, r.Align);
        m_label->setAnchorPoint({0, 0});
        m_label->setPosition(0, 0);
        m_label->setColor({r.ColorR, r.ColorG, r.ColorB});
        addChild(m_label, 0, WND_TAG_IMAGE);
    }
    setAnchorPoint({0, 1});
    // Without a parent nothing is released, so the caller keeps its reference.
    if (parent) {
        m_ownerWnd = parent;
        parent->addChild(this, r.Index);
        release();  // the parent holds the label now
    }
    if (r.UseStroke) setLableStroke(r.sr_ColorR, r.sr_ColorG, r.sr_ColorB, r.sr_Weight);
    m_index = r.Index;
    m_wndRect = boundingBox();
    // This is the script's size before the language reduction, and fnResizeFontSize counts from
    // it.
    m_originalFontSize = r.FixWidth;
    if (r.MaxFontCount > 0) {
        const std::string text = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(r.MaxFontCount);
        setString(text.c_str());
    }
    setVisible(r.Show);
    return true;
}

bool CZQLabelTTFWnd::CreateWnd(CZQBaseSpriteWnd* parent, const char* file)
{
    (void)parent;
    (void)file;
    return true;
}

void CZQLabelTTFWnd::setContentSize(const engine::Size& size)
{
    CZQBaseSpriteWnd::setContentSize(size);
    // Keeps the text box equal to the window, so alignment works within the new size. The label
    // may not exist yet, as CreateWnd sets the size first.
    if (m_label) m_label->setDimensions(size);
}

void CZQLabelTTFWnd::setString(const char* text)
{
    if (!m_label || !text) return;
    // m_hasText tells an empty text that was given from no text at all; without it a first empty
    // string would count as a repeat. The comparison uses the unconverted text.
    if (m_hasText && m_text == text) return;
    m_text = text;
    m_hasText = true;
    m_label->setString(fnPersianNumberChange(m_text, CZQLocalizaion::getCurrentLanguageName()));
}

void CZQLabelTTFWnd::setInt(int n)
{
    m_signInt = n;
    std::string text = std::to_string(n);
    // Persian numbers are written without grouping.
    if (m_comma && CZQLocalizaion::getCurrentLanguageName() != "Language_fa") text = GroupWithCommas(text);
    setString(text.c_str());
}

void CZQLabelTTFWnd::setIntPlus(int n)
{
    m_signInt = n;
    setString(("+ " + std::to_string(n)).c_str());
}

void CZQLabelTTFWnd::setIntMinus(int n)
{
    // The number is kept as passed: setIntMinus(5) shows "- 5" while getSignInt returns 5.
    m_signInt = n;
    setString(("- " + std::to_string(n)).c_str());
}

void CZQLabelTTFWnd::setIntX(int n, const char* text, bool spaced)
{
    m_signInt = n;
    // A null prefix counts as empty; setIntX(3, "x", true) shows "x 3".
    std::string out = text ? text : "";
    if (spaced) out += ' ';
    out += std::to_string(n);
    setString(out.c_str());
}

void CZQLabelTTFWnd::setAlign(int align)
{
    if (m_windInfo) m_windInfo->Align = static_cast<uint8_t>(align);
    if (align >= 0 && align <= 2) {
        m_align = align;
        applyAlignment(m_label, align);
    }
}

void CZQLabelTTFWnd::setFontSize(uint8_t size)
{
    // m_originalFontSize is left alone here, which lets fnResizeFontSize get back to the first
    // size.
    if (m_windInfo) m_windInfo->FixWidth = size;
    if (!m_label) return;
    m_label->setFontSize(size);
    // Goes straight to the label, since this class's setString would return early for the same
    // text.
    m_label->setString(fnPersianNumberChange(m_text, CZQLocalizaion::getCurrentLanguageName()));
}

void CZQLabelTTFWnd::setFontName(const char* font)
{
    if (!font) return;
    if (m_windInfo) m_windInfo->FileName = font;
    if (!m_label) return;
    m_label->setFontName(font);
    m_label->setString(fnPersianNumberChange(m_text, CZQLocalizaion::getCurrentLanguageName()));
}

void CZQLabelTTFWnd::fnResizeFontSize(int a, int b)
{
    if (a < b) {
        engine::logf("### nOriginalSize = %d ###", m_originalFontSize);
        setFontSize(m_originalFontSize);
        return;
    }
    if (b == 0) return;  // no ratio to size by
    // The font loses one point for each digit of a / b: 50000 / 100 is 500, three digits, so a 14
    // point label drops to 11. The count starts from the original size, so repeated calls do not
    // add up.
    int q = a / b;
    int digits = 0;
    while (q > 0) {
        ++digits;
        q /= 10;
    }
    setFontSize(static_cast<uint8_t>(m_originalFontSize - digits));
}

void CZQLabelTTFWnd::setMaxCount(int n)
{
    if (m_windInfo) m_windInfo->MaxFontCount = n;
}

void CZQLabelTTFWnd::setLableColor(uint8_t r, uint8_t g, uint8_t b, bool store)
{
    // Without store the colour changes on screen only, and the record still has the earlier one.
    if (store && m_windInfo) {
        m_windInfo->ColorR = r;
        m_windInfo->ColorG = g;
        m_windInfo->ColorB = b;
    }
    if (m_label) m_label->setColor({r, g, b});
}

void CZQLabelTTFWnd::setLableStroke(uint8_t r, uint8_t g, uint8_t b, uint8_t weight)
{
    if (m_windInfo) {
        m_windInfo->sr_ColorR = r;
        m_windInfo->sr_ColorG = g;
        m_windInfo->sr_ColorB = b;
        m_windInfo->UseStroke = true;
        // The weight goes to the record only, where refreshStorke reads it; the label's own
        // outline below has a fixed width.
        m_windInfo->sr_Weight = weight;
    }
    if (!m_label) return;
    if (m_label->getTexture()) m_label->getTexture()->setAntiAliasTexParameters();
    m_label->enableStroke({r, g, b}, 2.0f);
    m_label->enableShadow({1, -1}, 255, 0.3f);
}

void CZQLabelTTFWnd::refreshStorke()
{
    // The old stroke goes first, or strokes would pile up as children. A weight of 0 therefore
    // just removes it.
    removeStroke();
    if (m_windInfo && m_windInfo->sr_Weight != 0 && m_label) {
        m_stroke = createStroke(m_label, m_windInfo->sr_Weight,
                                {m_windInfo->sr_ColorR, m_windInfo->sr_ColorG, m_windInfo->sr_ColorB}, 255);
    }
}

void CZQLabelTTFWnd::removeStroke()
{
    if (m_stroke) removeChild(m_stroke, true);
    // The removed child may be gone, so the pointer is cleared before anything can use it again.
    m_stroke = nullptr;
}

void CZQLabelTTFWnd::Hide(bool fadeOut)
{
    if (!m_label) return;
    // Passing false does not hide the text at once: it fades the label in.
    if (fadeOut) m_label->runAction(engine::FadeOut::create(1.0f));
    else m_label->runAction(engine::FadeIn::create(0.3f));
}

void CZQLabelTTFWnd::TouchBegin(const engine::Point& point) { sendEvent(WND_KIND_LABELTTF, WND_MSG_BEGAN, m_index, point); }
void CZQLabelTTFWnd::TouchEnded(const engine::Point& point) { sendEvent(WND_KIND_LABELTTF, WND_MSG_ENDED, m_index, point); }
