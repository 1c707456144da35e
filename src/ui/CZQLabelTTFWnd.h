#pragma once
// The TrueType text label (kind 4). Its record's FileName is the font, FixWidth the font size
// and MaxFontCount the text id of the initial text.
#include "ui/CZQBaseSpriteWnd.h"

namespace engine {
class LabelTTF;
}

class CZQLabelTTFWnd : public CZQBaseSpriteWnd {
public:
    // Font size of a label whose script gives none.
    static constexpr uint8_t kDefaultFontSize = 11;

    CZQLabelTTFWnd();

    using CZQBaseSpriteWnd::CreateWnd;
    bool CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info) override;
    // Does nothing.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file);
    void setContentSize(const engine::Size& size) override;
    virtual engine::LabelTTF* getLabelTTF() const { return m_label; }
    virtual void setLabelTTF(engine::LabelTTF* label) { m_label = label; }
    virtual bool getComma() const { return m_comma; }
    virtual void setComma(bool on) { m_comma = on; }
    virtual int getSignInt() const { return m_signInt; }
    virtual void setSignInt(int n) { m_signInt = n; }
    virtual uint8_t getOriginalFontSize() const { return m_originalFontSize; }
    virtual void setOriginalFontSize(uint8_t size) { m_originalFontSize = size; }

    void Hide(bool fadeOut) override;
    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;

    // The font size a script size gives in a language (one less in Japanese; in "Language_in"
    // one less, and one less again above 11; 11 for a size of 0).
    static uint8_t FontSizeFor(uint8_t scriptSize, const std::string& language);

    // Shows the text through the game layer's digit conversion; the same text again or null
    // does nothing.
    void setString(const char* text);
    void setInt(int n);
    void setIntPlus(int n);
    void setIntMinus(int n);
    void setIntX(int n, const char* text, bool spaced);
    void setAlign(int align);
    void setFontSize(uint8_t size);
    void setFontName(const char* font);
    void fnResizeFontSize(int a, int b);
    void setMaxCount(int n);
    void setLableColor(uint8_t r, uint8_t g, uint8_t b, bool store);
    void setLableStroke(uint8_t r, uint8_t g, uint8_t b, uint8_t weight);
    void refreshStorke();
    void removeStroke();
    // The text given last (before the digit conversion).
    const std::string& getString() const { return m_text; }
    std::string_view kindName() const override { return "CZQLabelTTFWnd"; }

private:
    engine::LabelTTF* m_label = nullptr;        // child with tag 0
    bool m_comma = false;
    int m_signInt = 0;
    uint8_t m_originalFontSize = 0;
    int m_align = 0;
    engine::RenderTexture* m_stroke = nullptr;  // child, or null
    std::string m_text;
    bool m_hasText = false;
};
